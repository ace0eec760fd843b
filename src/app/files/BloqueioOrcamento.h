#pragma once

// The budget's lock flag: the text of row 12 of Propriedades, read as a Boolean. "True" (or a
// number other than 0, as older files may hold) locks the budget; anything else (empty, "False",
// a table too short to have the row) leaves it unlocked.

#include "platform/db/Database.h"

#include <QString>

namespace BloqueioOrcamento {

// The flag of a budget file open in orcamento; every opening of a budget reads it here.
bool LeBloqueioOrcamento(db::Database &orcamento);

// Writes the flag ("True" or "False") into row 12, first adding empty rows up to it when the
// table is shorter; one transaction. orcamento must be open for writing.
void GravaBloqueio(db::Database &orcamento, bool bloqueado);

// Where the unlocked copy of a locked budget goes: beside it, its name followed by
// " - cópia desbloqueada"; when a file of that name is there already (an earlier copy, perhaps
// edited since), the first free " (n)" variant, so that no copy is ever overwritten.
QString CaminhoCopiaDesbloqueada(const QString &caminhoOrcamento);

// Copies the budget open in orcamento to copia with its flag cleared. The copy takes its name
// only once whole and unlocked: at copia there is the finished copy or nothing.
void CriaCopiaDesbloqueada(db::Database &orcamento, const QString &copia);

} // namespace BloqueioOrcamento
