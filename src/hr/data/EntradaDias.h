#pragma once

// Writing the labour register's days, without any widget: one day from the pickers, a run of
// days from a drag, the unjustified-absence rule, and the month's hours by site that the
// "por obra" view shows and the posting of labour costs sends to the sites' months.

#include "hr/data/LinhaMostrada.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace EntradaDias {

struct Dia
{
    QDate data;
    QString horas;
    QString obra; // the site label; empty for a code or an erased day
    // The day's row (horas, obra) as the grid showed it; a day the grid did not show is written
    // as it comes.
    LinhaMostrada::Lida lida;
};

// What a write of days did: refused on the first day another user changed or deleted meanwhile,
// with nothing written.
struct Gravacao
{
    db::SaveResult resultado;
    QDate dia; // the day refused
};

// The stored row of an employee's day (the first by ID), if any.
std::optional<Dia> LeDia(db::Database &base, qint64 funcionario, const QDate &dia);

// Writes the days of one employee in one transaction: each day's row (the first by ID) is edited,
// or added when the day has none, never deleted, and only while it still holds what the grid
// showed; an employee or a row deleted meanwhile is gone. Hours that are no number are a code,
// stored as its first three letters with no site; a day given a site, a code's included, makes
// that site the employee's ultimaobra. Throws the database layer's error with nothing written.
Gravacao GravaDias(db::Database &base, qint64 funcionario, const std::vector<Dia> &dias);
Gravacao GravaDia(db::Database &base, qint64 funcionario, const QDate &dia, const QString &horas, const QString &obra);

// Writes an employee's vacation right of a year into the year's first row, as the grid showed it
// (its row and days; none when it had none).
db::SaveResult GravaDireito(db::Database &base, qint64 funcionario, int ano, const std::optional<qint64> &linha,
                            const std::optional<qint64> &lido, qint64 dias);

// The month whose pay period (26th to 25th) holds a day: its first day.
QDate MesDoDia(const QDate &dia);

// The days an unjustified absence on dia also marks: the weekend before a Monday, the weekend
// after a Friday, and a holiday just before or after it.
std::vector<QDate> DiasFaltaInjustificada(const QDate &dia, const QSet<QDate> &feriados);

// A day after the start of a drag along a row.
struct DiaArrasto
{
    QDate data;
    bool preenchido = false;
    bool descanso = false; // a Saturday, a Sunday or a holiday
};
// The days a fill from a filled start writes: working days only, filled ones only when
// overwriting.
std::vector<QDate> DiasAPreencher(const std::vector<DiaArrasto> &seguintes, bool sobrepor);
bool AlgumPreenchido(const std::vector<DiaArrasto> &seguintes);

// One site's labour of a month's pay period.
struct HorasObra
{
    QString rotulo;       // the site label as stored
    double horas = 0;     // a text that is no number counts 0
    int deslocacoes = 0;  // examined weeks with a row of the site
    QSet<int> semanas;    // those weeks, counted from 0
};
// The sites with a label in the register rows of the pay period of mes, in label order. The weeks
// examined run Sunday to Saturday from the period's first day, while their Saturday lies in the
// period.
std::vector<HorasObra> HorasPorObra(db::Database &base, const QDate &mes);

// The site code of a label; empty when it names no site.
QString CodigoObra(const QString &rotulo);

// Posts the labour of the pay period of mes from the register to the sites' month rows of the
// cost-control database, in one transaction there; a month before the register's start posts
// nothing. Throws the database layer's error with nothing changed.
void LancaCustosMaoObra(db::Database &registo, db::Database &controlo, const QDate &mes);

} // namespace EntradaDias
