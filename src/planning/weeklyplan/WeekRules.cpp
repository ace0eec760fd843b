#include "planning/weeklyplan/WeekRules.h"

namespace weeklyplan {

namespace {

// The day's weekday counted from Sunday = 1 to Saturday = 7.
int weekRulesDiaSemana(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
}

// d − back − w + 9, w the weekday of d − back: the Monday that follows the Sunday-to-Saturday week
// holding the day back days before d.
QDate weekRulesSegunda(const QDate &d, int back)
{
    if (!d.isValid())
        return {};
    const QDate antes = d.addDays(-back);
    return antes.addDays(9 - weekRulesDiaSemana(antes));
}

} // namespace

QDate planningMonday(const QDate &d)
{
    return weekRulesSegunda(d, 3);
}

QDate segundaFeiraActual(const QDate &d)
{
    return weekRulesSegunda(d, 6);
}

QString weekKey(const QDate &monday)
{
    return monday.toString(QStringLiteral("dd-MM-yyyy"));
}

QDate weekFromKey(const QString &key)
{
    return QDate::fromString(key.trimmed(), QStringLiteral("dd-MM-yyyy"));
}

} // namespace weeklyplan
