#pragma once

#include <QString>

// The outside program's stock postings, generated once for the benchmarks that read them: a
// table of 500,000 postings over 400 works ("OB1" to "OB400"), about 70 % of them clients'.
namespace GeradorLancamentos {

constexpr int Lancamentos = 500000;
constexpr int Obras = 400;

// Writes "stkcc1.dbf" in folder unless it is already there; answers its path.
QString Gera(const QString &pasta);
// The same with that many postings (and document lines), over the same works.
QString Gera(const QString &pasta, int lancamentos);

} // namespace GeradorLancamentos
