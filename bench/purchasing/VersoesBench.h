#pragma once

#include "purchasing/maps/EdicaoMapa.h"

#include <QString>

#include <cstddef>

class ModeloMapaComparativo;

// The versions map's benchmarks, run with the map's on its generated budget (open in DbOrcamento):
// the load of 3,000 lines with 10 versions into the model and the grids, and one typed value
// committed with the row drawn again and the totals. The summary prints them beside the targets.
void VersoesBenchPrepara();
void VersoesBenchResumo();

// Proposal empresa's price of row linha of the model as last read: what a save is checked
// against, as the map's window hands it over, so that each save of a run is taken.
EdicaoMapa::PrecoLido BenchPrecoLido(const ModeloMapaComparativo &modelo, std::size_t linha, const QString &empresa);
