#pragma once

// The weekly delay register of planned sites: how far the plan's finish passes the contract
// deadline, how far it moves once the plan's progress is brought to today, the days left and the
// delay percentage, stored once a week per site in registosatrasos, with the row that sums the
// late consultations and purchases of all active planned sites.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace planosemanal {

// The figures of one site on one day. Each is nothing when what it needs is not known: no
// deadline (an unreadable start or term), no plan finish, or no finish after the progress update.
struct NumerosAtrasos
{
    std::optional<double> desvioPlanoActual;     // plan finish F1 − deadline, days
    std::optional<double> desvioPlanoBase;       // F2 − F1, days
    std::optional<double> diasParaTerminarPrazo; // deadline − today, days
    // The delay indicator: the deviations over the days left, 100 when none are left, at most 100.
    std::optional<double> percentagemAtraso;
    // What the row stores: the deviations over the days left as a whole number (halves to even),
    // 0 when none are left, capped only above 100.
    std::optional<qint64> atraso;
    // Translated, for the window to show: why no figure could be worked out (the deadline could not
    // be read). Empty: nothing to tell.
    QString aviso;

    // The values the program's indicators keep for their readers: −1 for a deviation to the plan
    // that is not known, 0 for the days and the percentage then.
    double indDesvioPlanoActual() const { return desvioPlanoActual.value_or(-1); }
    double indDesvioPlanoBase() const { return desvioPlanoBase.value_or(0); }
    double indDiasParaTerminarPrazo() const { return diasParaTerminarPrazo.value_or(0); }
    double indPercentagemAtraso() const { return percentagemAtraso.value_or(0); }
};

// The site's contract deadline from its row of the works register: start + term + extension;
// nothing when any of them is missing or the site is not there.
std::optional<QDate> prazoContratual(db::Database &base, const QString &obra);

// The figures from the deadline, the plan's finish before (f1) and after (f2) the progress
// update, and today. A deviation to the base plan that is not known counts 0 in the delay.
NumerosAtrasos numerosAtrasos(const std::optional<QDate> &prazo, const std::optional<QDate> &f1,
                          const std::optional<QDate> &f2, const QDate &hoje);

// What the site's purchase plan found late.
struct AtrasosCompras
{
    std::optional<double> consultasCompras; // late consultations and purchases
    QString compras;                        // names joined with "; "
    QString preparacoes;
};

// Stores the site's row of today's planning week (a new row when the week is later than its last
// row's, else that row edited) and the all-sites row of the same week, which sums the late
// consultations and purchases of the last row of every active planned site. One transaction:
// both rows or neither. Fields an older file lacks are not written.
void registaAtrasos(db::Database &base, const QString &obra, const NumerosAtrasos &figuras, const AtrasosCompras &compras,
                    const QDate &hoje);

// The weekly snapshot of a site: its deadline from the works register (when it cannot be read,
// no figure is worked out from it and aviso says so), the figures and
// both rows stored. f1 and f2 are the plan's finish before and after its progress is brought to
// today, nothing when not known.
NumerosAtrasos RegistarAtrasosObras(db::Database &base, const QString &obra, const std::optional<QDate> &f1,
                                  const std::optional<QDate> &f2, const AtrasosCompras &compras, const QDate &hoje);

// One site of a run over several: its code, its plan's finish before and after the progress
// update, and what its purchase plan found late.
struct PedidoAtrasos
{
    QString obra;
    std::optional<QDate> f1;
    std::optional<QDate> f2;
    AtrasosCompras compras;
};

// RegistarAtrasosObras for each of several sites, in order, with what it reads read for all of
// them at once: the deadlines and the last rows in one query each, the all-sites row written once
// after the sites' rows, all in one transaction. A site's row that would be written as it is
// stored is not written again. The figures of each site, in the order given. seguintes are the
// reads the caller makes next on base, none of the register's rows: a server answers them in the
// exchange of the register's own reads (Database::readAhead), or in one of their own after the
// register wrote.
std::vector<NumerosAtrasos> RegistarAtrasosVarias(db::Database &base, const std::vector<PedidoAtrasos> &pedidos, const QDate &hoje,
                                                  const std::vector<db::AheadRead> &seguintes = {});

// The name of the all-sites row's site.
inline const char *const ObraTodas = "totaltodasasobras";

} // namespace planosemanal
