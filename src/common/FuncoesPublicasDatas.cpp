/*
 * Does the working-day arithmetic on plain day numbers and turns to QDate only at the edges. Sums
 * jump whole weeks and walk the rest, while counts subtract two closed-form totals.
 */
#include "common/FuncoesPublicasDatas.h"

#include <algorithm>

namespace FuncoesPublicas {

namespace {

// Day numbers count from a Monday (day 0), so the weekday is the number modulo 7, Monday = 0.
qint64 datasRestoSemana(qint64 dia)
{
    // % keeps the dividend's sign: day -1 gives -1, brought to 6, a Sunday.
    const qint64 r = dia % 7;
    return r < 0 ? r + 7 : r;
}

bool datasDiaUtil(qint64 dia)
{
    return datasRestoSemana(dia) < 5;
}

// Working days from day 0 up to dia excluded (negative before day 0).
qint64 datasUteisAte(qint64 dia)
{
    const qint64 resto = datasRestoSemana(dia);
    // dia - resto is a multiple of 7, so the division is exact below zero too: day -1 gives -5 + 5
    // = 0.
    return 5 * ((dia - resto) / 7) + std::min<qint64>(resto, 5);
}

} // namespace

QDate DataMinima()
{
    return QDate(100, 1, 1);
}

QDate DataMaxima()
{
    return QDate(9999, 12, 31);
}

qint64 SomaDiasUteisDia(qint64 n, qint64 dia)
{
    const qint64 passo = n > 0 ? 1 : -1;
    const qint64 semanas = n / 5; // toward zero: -7 gives -1
    qint64 contados = 5 * semanas;
    qint64 x = dia + 7 * semanas;
    // At most four working days remain. Friday with n = 7 jumps to the next Friday, walks to
    // Tuesday and returns Monday.
    while (contados != n) {
        x += passo;
        if (datasDiaUtil(x))
            contados += passo;
    }
    return x - passo;
}

QDate SomaDiasUteis(qint64 n, const QDate &d)
{
    // n is bounded first, as 7 * semanas could otherwise overflow.
    if (!d.isValid() || d < DataMinima() || d > DataMaxima() || n >= kLimiteDiasUteis || n <= -kLimiteDiasUteis)
        throw DataForaDoIntervalo("working-day sum out of the range of dates");
    const qint64 dia = SomaDiasUteisDia(n, d.toJulianDay());
    if (dia < DataMinima().toJulianDay() || dia > DataMaxima().toJulianDay())
        throw DataForaDoIntervalo("working-day sum out of the range of dates");
    return QDate::fromJulianDay(dia);
}

int ContaDiasUteis(const QDate &d1, const QDate &d2)
{
    if (!d1.isValid() || !d2.isValid())
        return 0;
    const qint64 a = d1.toJulianDay();
    const qint64 b = d2.toJulianDay();
    if (a < b)
        return int(datasUteisAte(b) - datasUteisAte(a) + 1);
    // The + 1 leaves b out and takes a in: Wednesday back to Monday is 3 - 1 - 1 = 1.
    return int(datasUteisAte(a + 1) - datasUteisAte(b + 1) - 1);
}

} // namespace FuncoesPublicas
