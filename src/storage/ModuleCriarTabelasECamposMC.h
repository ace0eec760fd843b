#pragma once

// The comparison-map schema check: brings a budget file up to every table, field and index the
// maps use, silently, in one transaction. Run first thing by the windows that read the maps.

#include "common/MensagensUtilizador.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace ModuleCriarTabelasECamposMC {

// Creates what the map tables lack in orcamento (the base tables first, then the check's steps in
// their order) and answers what is still missing: nothing once it has run on a file open for
// writing. A file open read-only is only looked at: the answer lists what it lacks, as
// "table" or "table.field" or "table.index". An engine error leaves the file as it was and
// reaches the caller as the layer's error.
QStringList VerificaTabelasECampos(db::Database &orcamento);
// The same on the open budget, DbOrcamento.
QStringList VerificaTabelasECampos();

// For the windows that open on the maps: runs the check on DbOrcamento and answers whether every
// map table is there. When not, avisos receives why the window cannot open, for it to tell the user.
bool VerificaTabelasECamposParaAbrir(MensagensUtilizador::Mensagens &avisos);

// Runs one of the check's creators by name (CriarTabelaFaturas, CriarCamposMapaUnido, ...).
void ExecutaCriador(db::Database &orcamento, const QString &criador);

} // namespace ModuleCriarTabelasECamposMC
