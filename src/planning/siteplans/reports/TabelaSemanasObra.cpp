/*
 * Builds a site's week table in two steps: the Le functions read orders, delay rows and weekly
 * plans into DadosSemanas, and CalculaSemanas, which touches no database, turns them into weeks
 * and indicators. The order dates decide which weeks exist; the other data is only looked up for
 * those weeks, so a work without orders gets an empty table whatever plans it has. Lookups go by
 * the week's Monday, which is the key of both the delay and the plan maps. CustosDosMeses stands
 * apart and shapes monthly totals for the costs chart.
 */
#include "planning/siteplans/reports/TabelaSemanasObra.h"

#include "common/RegraCodigoObra.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/GraficosPpc.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDebug>

#include <algorithm>

namespace relatoriosobra {

namespace {

// How many of the sorted dates fall before dia.
int antes(const std::vector<QDate> &datas, const QDate &dia)
{
    // The dates must be sorted already. A date equal to dia is not counted: with days 3, 10, 10
    // and 12, asking for 10 gives 1.
    return int(std::lower_bound(datas.begin(), datas.end(), dia) - datas.begin());
}

void ordena(std::vector<QDate> &datas)
{
    std::sort(datas.begin(), datas.end());
}

} // namespace

QDate PrimeiraSegunda(const QDate &primeiraEncomenda)
{
    // Going back a day before rounding up to a Monday is what keeps a Tuesday order in its own
    // week. For Tuesday 5 March 2024 the eve is Monday the 4th and (8 - 1) % 7 adds 0; for
    // Wednesday the 6th the eve is a Tuesday and 6 days lead to the 11th.
    const QDate vespera = primeiraEncomenda.addDays(-1);
    return vespera.addDays((8 - vespera.dayOfWeek()) % 7);
}

TabelaSemanas CalculaSemanas(const DadosSemanas &dados, const QDate &hoje, bool producao)
{
    TabelaSemanas t;
    std::vector<QDate> encomendas;
    // Invalid dates must go before sorting: an invalid QDate compares less than a valid one, so it
    // would come first and leave the week loop without a real starting Monday.
    for (const QDate &d : dados.encomendas)
        if (d.isValid())
            encomendas.push_back(d);
    if (encomendas.empty())
        return t;
    ordena(encomendas);

    // An empty date counts for nothing; a step not yet done holds no completion date.
    std::vector<QDate> adjPrevistas, adjFeitas, conPrevistas, conFeitas;
    for (const planocompras::CompraPlano &c : dados.compras) {
        if (c.dataadjudicacao.isValid())
            adjPrevistas.push_back(c.dataadjudicacao);
        if (c.dataconsulta.isValid())
            conPrevistas.push_back(c.dataconsulta);
        if (c.dataconclusaoadjudicacao && c.dataconclusaoadjudicacao->isValid() && *c.dataconclusaoadjudicacao > planocompras::DataZero)
            adjFeitas.push_back(*c.dataconclusaoadjudicacao);
        if (c.dataconclusaoconsulta && c.dataconclusaoconsulta->isValid() && *c.dataconclusaoconsulta > planocompras::DataZero)
            conFeitas.push_back(*c.dataconclusaoconsulta);
    }
    ordena(adjPrevistas);
    ordena(adjFeitas);
    ordena(conPrevistas);
    ordena(conFeitas);

    // The three days open the next week from Friday on: on Friday 8 March 2024 the last Monday is
    // the 11th, so the week of the 4th already counts as completed, while on Thursday the 7th it
    // is still the current one.
    const QDate ultima = hoje.addDays(3);
    for (QDate segunda = PrimeiraSegunda(encomendas.front()); segunda <= ultima; segunda = segunda.addDays(7)) {
        Semana s;
        s.segunda = segunda;
        // upper_bound takes in an order dated on the Monday itself, unlike antes, which leaves out
        // the day it is given.
        s.encomendas = int(std::upper_bound(encomendas.begin(), encomendas.end(), segunda) - encomendas.begin());
        t.semanas.push_back(s);
    }

    Indicadores &ind = t.indicadores;
    if (!producao) {
        double somaCompras = 0, somaConsultas = 0, somaAtrasos = 0;
        int nCompras = 0, nConsultas = 0, nAtrasos = 0;
        for (Semana &s : t.semanas) {
            // Purchases and consultations are counted up to the week's Sunday, as cumulative
            // totals since the beginning and not as the week's own.
            const QDate seguinte = s.segunda.addDays(7);
            s.comprasPrevistas = antes(adjPrevistas, seguinte);
            s.comprasEfetuadas = antes(adjFeitas, seguinte);
            s.consultasPrevistas = antes(conPrevistas, seguinte);
            s.consultasEfetuadas = antes(conFeitas, seguinte);
            // A week with nothing planned or nothing done gets no percentage and stays out of the
            // mean, instead of pulling it down as 0. The figure is not capped: 3 done of 4 planned
            // gives 75, 6 done of 4 gives 150.
            if (s.comprasPrevistas > 0 && s.comprasEfetuadas > 0) {
                s.percentagemCompras = 100.0 * s.comprasEfetuadas / s.comprasPrevistas;
                somaCompras += *s.percentagemCompras;
                ++nCompras;
                // Overwritten at each week that has a percentage, so it ends as the latest known
                // one, which may be older than the current week.
                ind.percentagemComprasActual = *s.percentagemCompras;
                t.maiorPercentagem = std::max(t.maiorPercentagem, *s.percentagemCompras);
            }
            if (s.consultasPrevistas > 0 && s.consultasEfetuadas > 0) {
                s.percentagemConsultas = 100.0 * s.consultasEfetuadas / s.consultasPrevistas;
                somaConsultas += *s.percentagemConsultas;
                ++nConsultas;
                ind.percentagemConsultasActual = *s.percentagemConsultas;
                t.maiorPercentagem = std::max(t.maiorPercentagem, *s.percentagemConsultas);
            }
            // A week without its row repeats the last delay on the chart, but not in the mean.
            if (const auto a = dados.atrasos.find(s.segunda); a != dados.atrasos.end()) {
                s.atraso = a->second;
                somaAtrasos += a->second;
                ++nAtrasos;
                ind.atrasoUltimo = a->second;
            } else if (ind.atrasoUltimo > 0) {
                // A register reading 12, no row, 6 is drawn as 12, 12, 6 and has a mean of 9. A
                // last delay of 0 is not carried on: that week stays without a figure.
                s.atraso = ind.atrasoUltimo;
            }
        }
        if (nCompras > 0)
            ind.percentagemCompras = somaCompras / nCompras;
        if (nConsultas > 0)
            ind.percentagemConsultas = somaConsultas / nConsultas;
        // -1 tells a work without delay rows in these weeks from one whose mean delay is 0.
        ind.atrasoMedio = nAtrasos > 0 ? somaAtrasos / nAtrasos : -1;
    }

    // The current week is still running: its PPC is not known yet.
    const std::size_t concluidas = t.semanas.size() - 1;
    std::optional<double> p; // the last week's figure, which a week without a plan repeats
    double soma = 0;
    int m = 0;
    for (std::size_t i = 0; i < concluidas; ++i) {
        Semana &s = t.semanas[i];
        if (const auto linhas = dados.plano.find(s.segunda); linhas != dados.plano.end() && !linhas->second.empty())
            p = planosemanal::CalculoPpc::ppcSemanaObra(linhas->second);
        // Weeks before the first plan have no figure and stay out of the mean, but a repeated
        // figure counts again: no plan, 80, no plan, 60 gives (80 + 80 + 60) / 3, about 73.3.
        if (p) {
            soma += *p;
            ++m;
        }
        s.ppc = p.value_or(-1);
        s.ppcMedio = m > 0 ? soma / m : 0;
        // The window is the last six weeks, or as many as there are so far: at i = 0 it is that
        // week alone, at i = 7 it runs from 2 to 7.
        const std::size_t k = std::min<std::size_t>(6, i + 1);
        double soma6 = 0;
        // Here a week at -1 counts as 0 and still divides, unlike in the mean above: weeks of -1
        // and 80 give 40.
        for (std::size_t j = i + 1 - k; j <= i; ++j)
            soma6 += std::max(0.0, *t.semanas[j].ppc);
        s.ppcMedio6Semanas = soma6 / double(k);
        ind.ppcSemana = *s.ppc;
        ind.ppcMedio6Semanas = *s.ppcMedio6Semanas;
    }
    ind.ppcMedio = m > 0 ? soma / m : 0;
    return t;
}

DadosSemanas LeDadosSemanas(db::Database &base, const QString &obra, const std::vector<planocompras::CompraPlano> &compras)
{
    DadosSemanas d;
    d.compras = compras;
    if (const QString t = base.findTable(QStringLiteral("Encomendas")); !t.isEmpty() && base.hasField(t, QStringLiteral("data"))) {
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT data FROM \"%1\" WHERE %2 AND data IS NOT NULL").arg(t, RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(obra)});
        for (; !rs.eof(); rs.moveNext())
            d.encomendas.push_back(rs.value(0).toDate().date());
    }
    if (const QString t = base.findTable(QStringLiteral("registosatrasos")); !t.isEmpty()) {
        // The order by ID matters: emplace keeps the entry already there, so the lowest ID wins a
        // week that has several rows. Rows with a null delay are skipped and do not take the place
        // of a later one.
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT Data, Atraso FROM \"%1\" WHERE %2 ORDER BY ID").arg(t, RegraCodigoObra::Sql(QStringLiteral("Obra"))), {RegraCodigoObra::Parametro(obra)});
        for (; !rs.eof(); rs.moveNext()) {
            const QDate semana = planosemanal::semanaDaChave(rs.value(0).toText());
            if (semana.isValid() && !rs.value(1).isNull())
                d.atrasos.emplace(semana, rs.value(1).toDouble()); // the first row of a week holds
        }
    }
    d.plano = planosemanal::linhasPlanoPorSemana(base, obra);
    return d;
}

namespace {

// The orders' days of the works, in one read; none when the file lacks the table or its field.
std::optional<db::AheadRead> leituraEncomendasProducao(db::Database &base, const QStringList &obras)
{
    const QString t = base.findTable(QStringLiteral("Encomendas"));
    if (t.isEmpty() || !base.hasField(t, QStringLiteral("data")))
        return std::nullopt;
    // The work's code is selected with the date because one query serves several works and its
    // rows must be told apart afterwards.
    return db::AheadRead{QStringLiteral("SELECT data, obra FROM \"%1\" WHERE %2 AND data IS NOT NULL")
                             .arg(t, RegraCodigoObra::SqlEm(QStringLiteral("obra"), int(obras.size()))),
                         RegraCodigoObra::Parametros(obras)};
}

} // namespace

std::vector<db::AheadRead> LeiturasDadosProducao(db::Database &base, const QStringList &obras)
{
    std::vector<db::AheadRead> leituras;
    // The elements of an initializer list are const, so the loop takes copies and moves from
    // those. A read that does not apply is simply left out.
    for (std::optional<db::AheadRead> l : {leituraEncomendasProducao(base, obras), planosemanal::leituraPlanoPorObra(base, obras)})
        if (l)
            leituras.push_back(std::move(*l));
    return leituras;
}

std::map<QString, DadosSemanas> LeDadosProducao(db::Database &base, const QStringList &obras)
{
    std::map<QString, DadosSemanas> porObra;
    if (const std::optional<db::AheadRead> encomendas = leituraEncomendasProducao(base, obras)) {
        db::Recordset rs = base.openRecordset(encomendas->sql, encomendas->params);
        for (; !rs.eof(); rs.moveNext())
            porObra[RegraCodigoObra::Chave(rs.value(1).toText())].encomendas.push_back(rs.value(0).toDate().date());
    }
    // Both reads must give a work the same key, or its orders and its plans would land in two
    // entries and the week table would miss one of them.
    for (auto &[obra, linhas] : planosemanal::linhasPlanoPorObra(base, obras))
        porObra[obra].plano = std::move(linhas);
    return porObra;
}

PpcObra LePpcObra(const QString &pastaControlo, const QString &obra, const QDate &hoje)
{
    try {
        db::Database base = BaseControlo::Abre(pastaControlo);
        // The PPC does not depend on the plan's purchases, only on the weeks the orders open.
        const Indicadores i = CalculaSemanas(LeDadosSemanas(base, obra, {}), hoje, true).indicadores;
        // Once the file is read both values are set, even for a work without orders, which gives
        // the defaults 0 and -1. Empty values mean a failed read.
        return {i.ppcMedio, i.ppcSemana};
    } catch (const std::exception &erro) {
        qWarning() << "site PPC: the weekly plans of" << obra << "could not be read:" << erro.what();
        return {};
    }
}

std::vector<MesCustos> CustosDosMeses(const std::vector<MesResultado> &meses, double limiteMaoObra, const QDate &hoje)
{
    std::vector<MesCustos> l;
    double ultimoDebito = 0, ultimoCredito = 0;
    for (const MesResultado &m : meses) {
        MesCustos c;
        c.rotulo = m.primeiroDia.toString(QStringLiteral("MM/yyyy"));
        // A month not yet begun keeps its label but no figures, so it still has its place in the
        // list. The comparison is strict: on the 1st, the month starting that day has none yet.
        if (m.primeiroDia.isValid() && m.primeiroDia < hoje) {
            // Cumulative debits of 100, 0 and 250 become 100, 100 and 250; zeros before the first
            // figure stay 0. Labour cost is not carried over in this way.
            if (m.debitos != 0)
                ultimoDebito = m.debitos;
            if (m.creditos != 0)
                ultimoCredito = m.creditos;
            c.debitos = ultimoDebito;
            c.creditos = -ultimoCredito;
            c.maoObra = m.maoObra;
            c.limiteMaoObra = limiteMaoObra;
        }
        l.push_back(c);
    }
    return l;
}

} // namespace relatoriosobra
