#pragma once

// The lines a comparison map gives its measurement reports when their table is first made.

#include "reports/TabelaAutos.h"

namespace FonteAutosMapa {

// Two heading rows (the supply and the awarded supplier, in capitals), then the map's rows in
// their order with the purchase data and the awarded proposal's unit price in escudos.
TabelaAutos::ReportLineSource Fonte(db::Database orcamento, qint64 mapa);

// Hands the maker of these sources to the reports, once at start-up.
void Regista();

} // namespace FonteAutosMapa
