/*
 * Turns the plan's resources into a list of purchases and judges each against hoje as late, due
 * within a week or neither. ClassificaCompras only reads the plan, while CarimbaConclusoes writes
 * missing completion dates into it; both pick purchases through eCompra, so they agree on what
 * counts as one. LeRegistosCompras is separate and reads rows stored earlier in the database. An
 * unset deadline travels through all of this as DataZero rather than as an invalid date, which
 * keeps sorting and day counts defined.
 */
#include "planning/siteplans/data/ComprasObra.h"

#include "common/RegraCodigoObra.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cmath>

namespace planocompras {

using office::ResourceField;

// The extern declaration in the header gives this const external linkage; without it the name
// would be private to this source.
const QDate DataZero(1899, 12, 30);

namespace {

bool eCompra(const office::PlanResource &r)
{
    // Exactly "c": a capital "C" marks no purchase; nor does one the plan does not use.
    return r.kindMark == QLatin1String("c") && r.usedUnits > 0;
}

} // namespace

QDate CompraPlano::dataInicio() const
{
    if (dataadjudicacao == DataZero)
        return {};
    // A working day counts 480 minutes and part days are dropped, but the result is added as
    // calendar days: 7200 minutes give 15 days, weekends included, and 700 minutes give 1.
    return dataadjudicacao.addDays(qint64(std::floor(prazoadjudicacaominutos / 480.0)));
}

QString TextoPrazo(const QDate &data)
{
    // The zero date stands for a deadline the plan does not give.
    return data == DataZero ? QString() : data.toString(QStringLiteral("dd/MM/yyyy"));
}

double ComprasObra::atrasoConsultasCompras() const
{
    // -1 keeps "nothing to judge" apart from 0, which means there are purchases and none is late.
    return !disponivel || compras.empty() ? -1 : double(comprasAtrasadas.size());
}

double ComprasObra::numeroConsultasAtrasadas() const
{
    return disponivel ? double(consultasAtrasadas.size()) : -1;
}

QString ComprasObra::Lista(const QStringList &nomes)
{
    QString texto;
    // The separator also follows the last name, so two names give "A; B; " and an empty list gives
    // an empty text.
    for (const QString &n : nomes)
        texto += n + QStringLiteral("; ");
    return texto;
}

ComprasObra ClassificaCompras(const office::ProjectPlan &plano, const QDate &hoje)
{
    ComprasObra obra;
    obra.disponivel = true;
    for (const office::PlanResource &r : plano.resources()) {
        if (!eCompra(r))
            continue;
        CompraPlano c;
        c.id = plano.resourceId(r.uid);
        c.uniqueid = r.uid;
        c.compra = r.name;
        // A missing deadline becomes the zero date, which sorts before every real one and lies far
        // in the past, so the step counts as late until it is done.
        c.dataadjudicacao = plano.resourceDate(r.uid, ResourceField::AwardDeadline).value_or(DataZero);
        c.dataconsulta = plano.resourceDate(r.uid, ResourceField::ConsultationDeadline).value_or(DataZero);
        c.dataconclusaoconsulta = plano.resourceDate(r.uid, ResourceField::ConsultationDoneOn);
        c.dataconclusaoadjudicacao = plano.resourceDate(r.uid, ResourceField::AwardDoneOn);
        c.prazoadjudicacaominutos = double(plano.resourceMinutes(r.uid, ResourceField::AwardLead));
        c.prazoconsultaminutos = double(plano.resourceMinutes(r.uid, ResourceField::ConsultationLead));
        c.consultaefetuada = plano.resourceFlag(r.uid, ResourceField::Consulted);
        c.adjudicacaoefetuada = plano.resourceFlag(r.uid, ResourceField::Awarded);
        obra.compras.push_back(std::move(c));
    }
    // Sorting comes before the judging loop, so the three name lists filled there also run by
    // award deadline.
    std::stable_sort(obra.compras.begin(), obra.compras.end(),
                     [](const CompraPlano &a, const CompraPlano &b) { return a.dataadjudicacao < b.dataadjudicacao; });
    for (CompraPlano &c : obra.compras) {
        // Days left until each deadline: 0 when it is today, 1 for tomorrow, negative once past. A
        // step therefore becomes late on the day of its deadline, not the day after.
        const qint64 dc = hoje.daysTo(c.dataconsulta);
        const qint64 da = hoje.daysTo(c.dataadjudicacao);
        if (dc < 1 && !c.consultaefetuada) {
            c.consultaAtrasada = true;
            // Once the award itself is late, the consultation counts no more on its own.
            if (da > 0) {
                c.consultaContada = true;
                obra.consultasAtrasadas << c.compra;
            }
        }
        if (da < 1 && !c.adjudicacaoefetuada) {
            c.compraAtrasada = true;
            obra.comprasAtrasadas << c.compra;
        }
        // Takes deadlines from tomorrow up to 7 days ahead. With hoje on the 10th, the 11th to the
        // 17th count and the 18th does not. The test excludes da < 1, so a purchase is never both
        // late and due next week.
        if (da > 0 && da <= 7 && !c.adjudicacaoefetuada) {
            c.proximaSemana = true;
            obra.comprasProximaSemana << c.compra;
        }
    }
    return obra;
}

bool CarimbaConclusoes(office::ProjectPlan &plano, const QDate &hoje)
{
    bool mudou = false;
    for (const office::PlanResource &r : plano.resources()) {
        if (!eCompra(r))
            continue;
        // Each pair joins a done flag to the date that records when it was done, so both steps
        // follow the same rule.
        const std::pair<ResourceField, ResourceField> passos[] = {{ResourceField::Consulted, ResourceField::ConsultationDoneOn},
                                                                  {ResourceField::Awarded, ResourceField::AwardDoneOn}};
        for (const auto &[feito, dia] : passos) {
            // A date already present is never overwritten, so a second run on the same plan
            // changes nothing and answers false.
            if (plano.resourceFlag(r.uid, feito) && !plano.resourceDate(r.uid, dia)) {
                plano.setResourceDate(r.uid, dia, hoje);
                mudou = true;
            }
        }
    }
    return mudou;
}

std::vector<RegistoCompra> LeRegistosCompras(db::Database &base, const QString &obra)
{
    std::vector<RegistoCompra> registos;
    db::Recordset r = base.openRecordset(
        QStringLiteral("SELECT compra, dataconsulta, dataadjudicacao, datainicio, prazoconsulta, prazoadjudicao, cor, cor2 "
                       "FROM registoscompras WHERE %1 ORDER BY ID")
            .arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
        {RegraCodigoObra::Parametro(obra)});
    // A null colour becomes -1 so that a stored 0 remains a colour of its own.
    const auto cor = [](const db::Value &v) { return v.isNull() ? -1 : int(v.toLong()); };
    // The values are listed in the member order of RegistoCompra; changing that order would put
    // them in the wrong fields without a compile error where the types match. Dates and lead times
    // stay db::Value, so a null in the table is still a null for the reader.
    for (; !r.eof(); r.moveNext())
        registos.push_back({r.value(QStringLiteral("compra")).toText(), r.value(QStringLiteral("dataconsulta")),
                            r.value(QStringLiteral("dataadjudicacao")), r.value(QStringLiteral("datainicio")),
                            r.value(QStringLiteral("prazoconsulta")), r.value(QStringLiteral("prazoadjudicao")),
                            cor(r.value(QStringLiteral("cor"))), cor(r.value(QStringLiteral("cor2")))});
    return registos;
}

} // namespace planocompras
