#pragma once

// A proposal's lines as other areas take them, priced by the pricing engine on the proposal's
// table set in one pass, without loading the proposal's list.

#include "platform/db/Database.h"
#include "reports/TabelaAutos.h"

#include <unordered_map>

namespace LinhasProposta {

// Each line's sale unit price as the list shows it (display currency, rounded to its decimals;
// 0 for a line without price), by the line's ID.
std::unordered_map<qint64, double> PrecosVenda(db::Database orcamento, qint64 proposta);

// The proposal's lines in Ordem, ID order as a measurement report takes them: number,
// description, unit, quantity, the sale unit price in escudos (Null without price), level, bold.
void Percorre(db::Database orcamento, qint64 proposta, const std::function<void(const TabelaAutos::LinhaFonte &)> &linha);

// The report source of a proposal's reference (its ID + 1000).
TabelaAutos::ReportLineSource Fonte(db::Database orcamento, qint64 referencia);
// Hands that source to the measurement reports.
void Regista();

} // namespace LinhasProposta
