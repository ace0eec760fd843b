/*
 * Builds the planning status of a work by reading four tables of the control database in three
 * independent steps: the latest delay row with the contract's end, the purchases' totals, and the
 * weekly PPC average. Nothing is read unless every table and field is present. Each step
 * overwrites only the texts it can work out, so the rest keep the defaults of EstadoObra. The span
 * of the PPC average comes from the dates of the delay rows, so a work without them has no
 * average.
 */
#include "indicators/management/EstadoObra.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/CreditosObra.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <map>

namespace FuncoesPublicas {

namespace {

QString semPlaneamento() { return Linguagens2::Traduz(6377, QStringLiteral("A obra não tem planeamento associado")); }
QString semCompras() { return Linguagens2::Traduz(6378, QStringLiteral("Não existem compras associadas ao planeamento")); }

} // namespace

EstadoObra CalculaEstadoObra(Contexto &c, const QString &obra)
{
    EstadoObra e;
    db::Database *base = c.Controlo();
    // Tem also refuses a null base, which makes the later uses of the pointer valid. The chain
    // stops at the first table that fails, and the context keeps the message for it.
    if (!c.Tem(base, QStringLiteral("registosatrasos"),
               {"obra", "data", "desvioaoplanoatual", "desvioaoplanobase", "atrasoconsultascompras", "nomedecomprasatrasadas",
                "nomedepreparacoesatrasadas", "diasparaterminarprazo", "datadeatualizacao"})
        || !c.Tem(base, QStringLiteral("Obras"), {"obra", "datainicio", "prazo", "prazoprorrogacao"})
        || !c.Tem(base, QStringLiteral("Fornecimentos"), {"obra", "valororcamento", "valoradjudicacao"})
        || !c.Tem(base, QStringLiteral("PlanoSemanaB"), {"obra", "data", "ordem", "PPC", "a1", "a2", "a3", "a4", "a5"})) {
        return e;
    }

    // The latest delay row.
    db::Recordset ra = base->openRecordset(
        QStringLiteral("SELECT desvioaoplanoatual, desvioaoplanobase, atrasoconsultascompras, nomedecomprasatrasadas, "
                       "nomedepreparacoesatrasadas, diasparaterminarprazo, datadeatualizacao FROM registosatrasos "
                       "WHERE %1 ORDER BY ID DESC LIMIT 1")
            .arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {CreditosObra::ParametroObra(obra)});
    // A Null desvioaoplanobase sets the whole row aside, including its lists, deadline and update
    // date.
    if (!ra.eof() && !ra.value(1).isNull()) {
        const db::Value actual = ra.value(0), compras = ra.value(2);
        // A current deviation of -1 is a marker for a work without a plan, not one day early; both
        // deviations and the count then stay at "--".
        const bool semPlano = !actual.isNull() && actual.toDouble() == -1;
        if (!semPlano) {
            e.DesvioActual = FormataNumero(actual.toDouble(), 0) + QStringLiteral(" d");
            e.DesvioBase = FormataNumero(ra.value(1).toDouble(), 0) + QStringLiteral(" d");
            e.ComprasAtrasadas = FormataNumero(compras.toDouble(), 0);
        }
        if (!ra.value(3).isNull())
            e.ListaCompras = ra.value(3).toText();
        if (!ra.value(4).isNull())
            e.ListaPreparacoes = ra.value(4).toText();
        // Here -1 marks that there are no purchases. This must come after the count was formatted
        // above, since it replaces the "-1" written there.
        if (!compras.isNull() && compras.toDouble() == -1) {
            e.ListaCompras = semCompras();
            e.ComprasAtrasadas = QStringLiteral("--");
        }
        // Placed last so that the missing plan is the message shown when both markers are present.
        if (semPlano)
            e.ListaCompras = semPlaneamento();
        if (!ra.value(5).isNull()) {
            e.DiasPrazo = ra.value(5).toText() + QStringLiteral(" d");
            // The end is the start plus both periods in days: 01/03/2024 with 90 and 10 gives
            // 09/06/2024. The lowest ID decides when several rows match.
            db::Recordset ob = base->openRecordset(
                QStringLiteral("SELECT datainicio, prazo, prazoprorrogacao FROM Obras WHERE %1 ORDER BY ID LIMIT 1").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                {CreditosObra::ParametroObra(obra)});
            // An empty period leaves the contract's end unknown rather than at its start.
            if (!ob.eof() && !ob.value(1).isNull() && !ob.value(2).isNull())
                if (const auto inicio = LeDia(ob.value(0)))
                    e.FimPrazo = TextoDataCurta(inicio->addDays(ob.value(1).toLong() + ob.value(2).toLong()));
        }
        if (const auto d = LeDia(ra.value(6)))
            e.DataActualizacao = *d;
    }

    // Negotiation gain of the work's purchases.
    db::Recordset fo = base->openRecordset(
        QStringLiteral("SELECT valororcamento, valoradjudicacao FROM Fornecimentos WHERE %1 AND valoradjudicacao IS NOT NULL")
            .arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {CreditosObra::ParametroObra(obra)});
    // Only purchases with both values other than zero count, so one without a budget cannot
    // distort the ratio. The result is the awarded total over the budgeted total: 90 and 180
    // awarded against 100 and 200 give 270 * 100 / 300, shown as "90%", and under 100% means
    // bought below budget.
    double a = 0, b = 0;
    for (; !fo.eof(); fo.moveNext()) {
        const double orc = fo.value(0).toDouble(), adj = fo.value(1).toDouble();
        if (orc != 0 && adj != 0) {
            a += adj;
            b += orc;
        }
    }
    if (b != 0)
        e.Vgn = FormataNumero(a * 100 / b, 0) + QStringLiteral("%");

    // Weekly PPC over the weeks the delay register spans.
    std::vector<QDate> dias;
    db::Recordset dr = base->openRecordset(QStringLiteral("SELECT data FROM registosatrasos WHERE %1").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                                           {CreditosObra::ParametroObra(obra)});
    for (; !dr.eof(); dr.moveNext())
        if (const auto d = LeDia(dr.value(0)))
            dias.push_back(*d);
    if (!dias.empty()) {
        const auto [menor, maior] = std::minmax_element(dias.begin(), dias.end());
        // Rows are grouped by their exact date, so one entry holds all the plan lines of a week.
        std::map<QDate, std::vector<std::vector<db::Value>>> semanas;
        db::Recordset pb = base->openRecordset(
            QStringLiteral("SELECT data, PPC, a1, a2, a3, a4, a5 FROM PlanoSemanaB WHERE %1 ORDER BY ordem, ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
            {CreditosObra::ParametroObra(obra)});
        for (; !pb.eof(); pb.moveNext())
            if (const auto d = LeDia(pb.value(0)))
                semanas[*d].push_back({pb.value(1), pb.value(2), pb.value(3), pb.value(4), pb.value(5), pb.value(6)});
        double soma = 0;
        int contadas = 0;
        // Goes in steps of seven days from the earliest delay row: with rows from 4 to 20 March it
        // looks up the 4th, 11th and 18th. A plan dated the 12th is not found, and weeks without a
        // plan are passed over.
        for (QDate d = *menor; d <= *maior; d = d.addDays(7)) {
            const auto it = semanas.find(d);
            if (it == semanas.end())
                continue;
            double pontos = 0;
            int avaliadas = 0;
            bool completa = true;
            for (const auto &l : it->second) {
                const bool planeada = Marcado(l[1]) || Marcado(l[2]) || Marcado(l[3]) || Marcado(l[4]) || Marcado(l[5]);
                // A line with any of a1 to a5 set but no PPC yet, Null or a single space, leaves
                // the whole week out of the average.
                if (planeada && (l[0].isNull() || l[0].toText() == QStringLiteral(" ")))
                    completa = false;
                // All or nothing: only "100%" earns points, while any other text but the single
                // space counts as rated with none. Lines of "100%", "100%" and "50%" give 200 / 3,
                // about 67. A rated line counts even with none of a1 to a5 set.
                if (!l[0].isNull()) {
                    if (l[0].toText().compare(QStringLiteral("100%"), Qt::CaseInsensitive) == 0)
                        pontos += 100;
                    if (l[0].toText() != QStringLiteral(" "))
                        ++avaliadas;
                }
            }
            // Requiring one rated line also keeps the division from being by zero. Weeks weigh the
            // same whatever their number of lines: 66.7 and 100 average to 83.3, shown as "83%".
            if (completa && avaliadas >= 1) {
                soma += pontos / avaliadas;
                ++contadas;
            }
        }
        if (contadas >= 1) {
            e.ppcMedio = soma / contadas;
            e.PPCMedio = FormataNumero(*e.ppcMedio, 0) + QStringLiteral("%");
            e.SemanasPPC = QString::number(contadas);
        }
    }
    return e;
}

} // namespace FuncoesPublicas
