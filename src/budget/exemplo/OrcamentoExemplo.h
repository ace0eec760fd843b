#pragma once

// The example budget and the test price database that come with the program, built from the
// example house's data through the program's own creators, so that a first start opens a real
// budget. Both are made in a folder of the user's, never in the program's folder.

#include <QString>

namespace Exemplo {

// The example budget and test price database file names for a language (IdiomaActual 1 to 4);
// empty for any other.
QString NomeOrcamentoExemplo(int idioma);
QString NomeBaseDadosTeste(int idioma);

// Builds the example budget at caminho, which must not exist: a new budget file with the
// example's groups, resources, activities, direct-price categories and bill of quantities, and
// the tables and columns the unit-price list adds. The file appears complete or not at all; the
// globals (CaminhoOrcamento, DbOrcamento, …) are left as they were. A refused step throws the
// layer's error (db::DbError).
void CriaOrcamentoExemplo(const QString &caminho);

// Builds the test price database at caminho, which must not exist: the example's groups,
// resources and activities with their compositions, and the default printout notes.
void CriaBaseDadosTeste(const QString &caminho);

} // namespace Exemplo
