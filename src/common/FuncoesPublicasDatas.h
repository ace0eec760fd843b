#pragma once

#include <QDate>

#include <stdexcept>

// The chapter plan's calendar of working days: Monday to Friday are worked, Saturday and Sunday
// are not, and there are no holidays. Every plan date (finishes, link constraints, latest starts,
// chapter spans, payment spreads) is computed with these, on whole days.
namespace FuncoesPublicas {

// The first and last day a stored date can hold: the years 100 to 9999.
QDate DataMinima();
QDate DataMaxima();

// A working-day sum whose result falls outside DataMinima() to DataMaxima().
class DataForaDoIntervalo : public std::range_error
{
public:
    using std::range_error::range_error;
};

// Moves d by n working days the way plans count: whole weeks at once, then day by day up to the
// n-th working day, then one day back toward d. From a working day with n > 0 that is the day
// before the n-th working day after d, so a five-day span from a Monday ends on the Sunday; n = 0
// gives d + 1. Not the inverse of ContaDiasUteis in every case, and meant that way: plan finishes
// and spans are defined by the pair as they are. Throws DataForaDoIntervalo when the result (or d)
// is out of range.
QDate SomaDiasUteis(qint64 n, const QDate &d);

// Counts the working days from d1 to d2 the way plans count a span: for d1 < d2, those from d1
// included to d2 excluded, plus 1; otherwise those from d2 excluded to d1 included, minus 1 (equal
// dates give -1). Computed in closed form, whatever the distance. Invalid dates count 0.
int ContaDiasUteis(const QDate &d1, const QDate &d2);

// SomaDiasUteis on day numbers (QDate::toJulianDay) with no range check, for the scheduling loops
// that check the range themselves; |n| must stay below 2^42.
qint64 SomaDiasUteisDia(qint64 n, qint64 dia);
// The limit on |n| that SomaDiasUteisDia takes: any larger count leaves the range of dates anyway.
constexpr qint64 kLimiteDiasUteis = qint64(1) << 42;

} // namespace FuncoesPublicas
