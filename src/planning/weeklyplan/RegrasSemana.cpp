#include "planning/weeklyplan/RegrasSemana.h"

namespace planosemanal {

namespace {

// The day's weekday counted from Sunday = 1 to Saturday = 7.
int regrasSemanaDiaSemana(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
}

// d − back − w + 9, w the weekday of d − back: the Monday that follows the Sunday-to-Saturday week
// holding the day back days before d.
QDate regrasSemanaSegunda(const QDate &d, int atras)
{
    if (!d.isValid())
        return {};
    const QDate antes = d.addDays(-atras);
    return antes.addDays(9 - regrasSemanaDiaSemana(antes));
}

} // namespace

QDate segundaFeiraPlaneamento(const QDate &d)
{
    return regrasSemanaSegunda(d, 3);
}

QDate segundaFeiraActual(const QDate &d)
{
    return regrasSemanaSegunda(d, 6);
}

QString chaveSemana(const QDate &segunda)
{
    return segunda.toString(QStringLiteral("dd-MM-yyyy"));
}

QDate semanaDaChave(const QString &chave)
{
    return QDate::fromString(chave.trimmed(), QStringLiteral("dd-MM-yyyy"));
}

} // namespace planosemanal
