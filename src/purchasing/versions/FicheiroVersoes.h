#pragma once

// What the versions map writes out: the measurement file of the awarded version and the workbook
// of the budget lines. Both read the map's model, never the grid's text, and neither writes to the
// budget file.

#include <QString>

class ModeloMapaComparativo;

namespace FicheiroVersoes {

// A new measurement file at caminho, which must not exist: two heading rows (the map's name and
// the version's, Ordem 1), then one row per map row from Ordem 2, priced with the version's
// stored values in escudos. Built beside caminho and put in its place only when whole; on a
// failure nothing is left and the error goes to the caller.
void CriaFicheiroAutos(const ModeloMapaComparativo &modelo, int versao, const QString &nomeMapa, const QString &caminho);

// The lines' code, description, unit and quantity in a new workbook at caminho (replaced when it
// exists), with blank unit-price and amount columns in the display currency. Throws
// office::WorkbookError when it cannot be saved.
void ExportaLivro(const ModeloMapaComparativo &modelo, const QString &caminho);

} // namespace FicheiroVersoes
