/*
 * Goes once through the equipment rows and adds them up by month, so that the average class and
 * average age of a month come later from the sums without another read. Carrega builds the map;
 * Classe and Idade only look a month up in it and divide. Classes and dates are counted apart,
 * because a row may have one and lack the other.
 */
#include "indicators/data/MesesEquipamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/MesTexto.h"
#include "indicators/data/ListaEquipamentos.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

namespace MesesEquipamentos {

namespace {

// A manufacture date as the list keeps it: day first, or ISO from another machine.
std::optional<QDate> equipamentosDia(const QString &texto)
{
    if (const auto dia = FuncoesPublicas::LeDataDia(texto.trimmed()))
        return dia;
    // The first ten characters are the whole ISO date, so a time after it, as in 2015-03-01
    // 00:00:00, does not spoil the reading.
    const QDate iso = QDate::fromString(texto.trimmed().left(10), Qt::ISODate);
    return iso.isValid() ? std::optional<QDate>(iso) : std::nullopt;
}

} // namespace

Meses Carrega(const QString &pastaControlo)
{
    Meses meses;
    const db::Database base = db::Database::open(ListaEquipamentos::Caminho(pastaControlo), db::Database::Mode::ReadOnly);
    db::RowReader r(base, QStringLiteral("SELECT data, Estado, datafb FROM listaeq"));
    while (r.next()) {
        if (r.isNull(0))
            continue;
        const std::optional<QDate> mes = FuncoesPublicas::LeMes(r.toText(0));
        if (!mes)
            continue;
        // This makes the month's entry even when the row adds neither a class nor a date, so an
        // entry found later can still have zero counts.
        Soma &s = meses[{mes->year(), mes->month()}];
        if (!r.isNull(1))
            if (const auto classe = FuncoesPublicas::LeNumero(r.toText(1))) {
                s.classes += *classe;
                ++s.nClasses;
            }
        if (!r.isNull(2))
            if (const auto dia = equipamentosDia(r.toText(2))) {
                s.dias += double(dia->toJulianDay());
                ++s.nDatas;
            }
    }
    return meses;
}

std::optional<double> Classe(const Meses &meses, const QDate &mes)
{
    const auto s = meses.find({mes.year(), mes.month()});
    if (s == meses.end() || s->second.nClasses == 0)
        return std::nullopt;
    return s->second.classes / s->second.nClasses;
}

std::optional<double> Idade(const Meses &meses, const QDate &mes)
{
    const auto s = meses.find({mes.year(), mes.month()});
    if (s == meses.end() || s->second.nDatas == 0)
        return std::nullopt;
    const double primeiro = double(QDate(mes.year(), mes.month(), 1).toJulianDay());
    // With two dates 365 and 730 days before the first of the month, the difference of the sums is
    // 1095; over 2 and then 365 it gives 1.5 years.
    return (primeiro * s->second.nDatas - s->second.dias) / s->second.nDatas / 365;
}

} // namespace MesesEquipamentos
