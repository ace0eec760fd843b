#pragma once

// The summary of a reference's measurement reports by chapter: for report n, each chapter line's
// budgeted value, the value measured in report n, the value accumulated over reports 1..n and the
// balance, with the same four figures for the whole reference. Computed from the editor's lines
// in one pass, so the summary reads the table once and nothing on a resize.

#include "reports/LinhasAutos.h"

#include <cstddef>
#include <vector>

namespace ResumoAutos {

struct Capitulo
{
    std::size_t linha = 0;  // the chapter line's position in the lines given
    double orcamento = 0;   // its own value and that of every line it spans
    double valorAuto = 0;   // report n over its span
    double acumulado = 0;   // reports 1..n over its span
    qint64 saldoUnidades = 0; // what is left, in units of the currency's last decimal
    double saldo() const;
};

struct Resumo
{
    double PrecoTotal = 0;
    double PrecoTotalAuto = 0;
    double PrecoTotalAutoAcumulado = 0;
    std::vector<Capitulo> capitulos; // in the lines' order
};

// A chapter spans the lines after it up to the next chapter line of its level or a higher one
// (a smaller or equal Capitulo), or to the end; sub-chapters lie inside it. Values are in the
// display currency (stored prices divided by DivisorMoeda); an empty quantity or price counts 0.
Resumo Calcula(const std::vector<LinhaAuto> &linhas, int n);

} // namespace ResumoAutos
