#pragma once

// The daily allowance sheet of one employee for one calendar month: one day a row with the
// site, the departure and the arrival hour, from which the day's percentage of the daily amount
// and its amount follow. The sheet is kept nowhere; only what it offers is read from the files.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace FolhaDiaria {

// The hours offered for a departure or an arrival, the empty item first. "0:pernoita" begins a
// day away after a night there, "24:pernoita" ends one with a night away.
const QStringList &Horas();
QString PernoitaChegada(); // "24:pernoita"
QString PernoitaSaida();   // "0:pernoita"

// The hour of an item, the number before its colon; nothing when it has no colon or no number.
std::optional<int> Hora(const QString &item);

// The day's percentage of the daily amount; nothing while the departure or the arrival is
// empty. An hour that is not one (no colon) earns nothing.
std::optional<int> Percentagem(const QString &saida, const QString &chegada);

// The amount of a percentage of the daily amount, both in cents, halves away from zero.
qint64 Valor(int percentagem, qint64 diaria);

struct Dia
{
    QDate data;
    QString obra;
    QString saida;
    QString chegada;
    bool fimDeSemana() const { return data.dayOfWeek() >= 6; }
    std::optional<int> percentagem() const { return Percentagem(saida, chegada); }
};

// Every day of the calendar month of mes, empty.
std::vector<Dia> Dias(const QDate &mes);

// The month's total in cents: the amounts of every day with both hours.
qint64 Total(const std::vector<Dia> &dias, qint64 diaria);

// The sites offered for a day, "site | locality": the employee's register sites of the calendar
// month, each once, in their order; without any, the active works that take allowances and have
// a code and a locality, in the works' order.
QStringList Obras(const db::Database &rh, const db::Database &obras, qint64 funcionario, const QDate &mes);

} // namespace FolhaDiaria
