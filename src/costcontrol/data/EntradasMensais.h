#pragma once

// The stored inputs of a site's months (measured values, payment plans, work percentages,
// classifications, labour and equipment) as the monthly results show them over the computed
// figures, with the running totals that follow from them. Read only: a month without a stored
// row shows what a new row would hold, and no row is made for it.

#include "costcontrol/data/ResultadosMensais.h"

#include <QString>

#include <vector>

namespace db {
class Database;
}

namespace EntradasMensais {

struct Celula
{
    int coluna = 0;
    QString texto;
};

// For each month of meses, in order, the cells its inputs write in the monthly grid's columns
// (0 the row's ID, 6 to 14, 17, 18, 20, 21 and 23), each formatted for display. One query over
// the site's rows; a month takes its first row by date, then ID.
std::vector<std::vector<Celula>> Calcula(const db::Database &base, const QString &obra, const std::vector<ResultadosMensais::Mes> &meses);

} // namespace EntradasMensais
