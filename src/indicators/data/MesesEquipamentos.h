#pragma once

// The equipment list summed up month by month (table listaeq of "carvelo.listaeq"), in one pass
// over the table: each month's condition classes and manufacture dates, from which the average
// class and the average age at any day follow.

#include <QDate>
#include <QString>

#include <map>
#include <optional>

namespace MesesEquipamentos {

struct Soma
{
    double classes = 0;
    int nClasses = 0;
    double dias = 0; // the manufacture dates as day numbers, summed
    int nDatas = 0;
};
using Meses = std::map<std::pair<int, int>, Soma>; // (year, month)

// Reads the list of a control folder once; a row whose month cannot be read belongs to none.
// Throws the layer's error when the file cannot be read.
Meses Carrega(const QString &pastaControlo);

// The month's average condition class; nothing when no row has a numeric class.
std::optional<double> Classe(const Meses &meses, const QDate &mes);
// The average age in years of 365 days at the month's first day; nothing when no row has a
// manufacture date.
std::optional<double> Idade(const Meses &meses, const QDate &mes);

} // namespace MesesEquipamentos
