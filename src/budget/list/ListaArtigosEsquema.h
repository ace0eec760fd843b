#pragma once

// What the unit-price list adds to older files when it opens: five planning columns, the
// last-user and verified-by columns and the "bold" index of Artigos, the table FicheirosAutos
// in the budget file, and the printout notes (Notas) in the price database (with its default
// texts, in its administrator mode only) and in the budget file (copied from the price database).
// A file made by the creators has them all already. Each addition runs in one transaction and
// says nothing to the user; a file opened read-only gets none of them.

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QStringList>

namespace ListaArtigosEsquema {

// Each adds what it names; the caller has found it missing.
void CriaCampoUltimoUtilizador(db::Database &orcamento);
void CriaTabelaFicheirosAutos(db::Database &orcamento);
void CriaCampoVerificadoPor(db::Database &orcamento);
// The planning columns the file lacks (of datainicio, duracao, datainiciomaistarde,
// distribuicao_pagamentos as text, distribuicao_recursos) and the "bold" index.
void CriaCamposPlaneamento(db::Database &orcamento);
// distribuicao_pagamentos alone, as a Long.
void CriaCampoDistribuicaoPagamentos(db::Database &orcamento);

// Runs the tests and additions in the list's order: Notas in the price database, Notas in the
// budget, then ultimoutilizador, FicheirosAutos, verificadopor, distribuicao_recursos and
// distribuicao_pagamentos. Files that are not open, or open read-only, are left alone, and so is
// the price database outside its administrator mode (ModoAdministradorActivo). An
// addition that fails is rolled back and the others still run; the failures are returned (the
// layer's errors), for the caller to report.
QStringList ActualizaFicheiros(db::Database &orcamento, db::Database &baseDados);

} // namespace ListaArtigosEsquema
