#pragma once

// The outside program's stock postings the benchmarks read: 500,000 postings over 400 work codes
// ("OB1" to "OB400"), as the outside program keeps them in its table stkcc1, made once per folder.

#include <QString>

namespace LancamentosStock {

constexpr int Lancamentos = 500000;
constexpr int Obras = 400;

// The table stkcc1.dbf of pasta, written first when the folder has none.
QString Gera(const QString &pasta);

} // namespace LancamentosStock
