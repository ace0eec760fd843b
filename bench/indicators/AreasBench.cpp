// The quality-system areas: the equipment averages of 180 months of 300 items each (one pass over
// the list, linear in its rows); the debts over 1,000,000 supplier and 1,000,000 client
// movements (rows per second and the process's peak memory); a full scorecard build over 15 years
// with every area registered, one goals load and its statement count.

#include "PicoMemoria.h"

#include "common/Globais.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/Metas.h"
#include "indicators/data/IndicadoresDividas.h"
#include "indicators/data/MesesEquipamentos.h"
#include "indicators/data/IndicadoresFirma.h"
#include "indicators/data/Scorecard.h"
#include "platform/db/Database.h"
#include "platform/xbase/TableWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using EsquemaControloCustos::Base;

// Writes one temporary data folder on first use and times three kinds of read over it. areasPasta
// fills the equipment list, the monthly figures and two movement tables, then hands the same path
// to each benchmark, so whichever runs first builds the data before its own timed loop starts. The
// equipment and scorecard runs also point the global PastaControlo at that folder, and the
// scorecard run sets the clock and registers goals before it builds.
constexpr int areasMeses = 180;
constexpr int areasItens = 300;
constexpr int areasMovimentos = 1000000;
// With areasMeses this spans January 2011 to December 2025; the month rows, the movement dates and
// the scorecard's years all count from here.
const QDate areasInicio(2011, 1, 1);

// The directory is a function static, so it outlives every benchmark and is removed when the
// program exits.
QTemporaryDir &areasRaiz()
{
    static QTemporaryDir raiz;
    return raiz;
}

QString areasPasta()
{
    static const QString pasta = [] {
        const QString p = areasRaiz().path() + QStringLiteral("/");
        for (const Base b : {Base::Outros, Base::Metas, Base::ListaEq})
            EsquemaControloCustos::CriaFicheiroFirma(b, p + EsquemaControloCustos::NomeFicheiro(b));
        db::Database lista = db::Database::open(p + EsquemaControloCustos::NomeFicheiro(Base::ListaEq));
        db::Database outros = db::Database::open(p + EsquemaControloCustos::NomeFicheiro(Base::Outros));
        // Each file needs its own transaction. Holding both open over the whole fill puts the
        // 54,000 list rows under one commit instead of one each.
        db::Transaction tl(lista), to(outros);
        for (int m = 0; m < areasMeses; ++m) {
            const QDate mes = areasInicio.addMonths(m);
            outros.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO outros (data, marketing, formacaoqualidade, formacaoSEGURANCA) VALUES (?, ?, '2', '3')"),
                           {mes, QString::number(100 + m)});
            // The same 300 names return each month, with dates stored as text. Item 25, for
            // example, is E25 with datafb 01/02/2005 (2000 + 5, month 1 + 1) and Estado 3 (2 + 1).
            for (int i = 0; i < areasItens; ++i)
                lista.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO listaeq (data, Tipo, nome, datafb, Estado) VALUES (?, 'V', ?, ?, ?)"),
                              {FuncoesPublicas::TextoMes(mes), QStringLiteral("E%1").arg(i),
                               QDate(2000 + i % 20, 1 + i % 12, 1).toString(QStringLiteral("dd/MM/yyyy")), QString::number(2 + i % 3)});
        }
        tl.commit();
        to.commit();
        const QString empresa = p + QStringLiteral("empresa");
        QDir().mkpath(empresa);
        xbase::TableWriter f(QDir(empresa).filePath(QStringLiteral("FORMOV1.DBF")),
                             {{QStringLiteral("DATA"), 'D'}, {QStringLiteral("TPDOC"), 'C', 2}, {QStringLiteral("VALOR"), 'N', 14, 2},
                              {QStringLiteral("CODIGO"), 'N', 6}});
        xbase::TableWriter c(QDir(empresa).filePath(QStringLiteral("CLIMOV1.DBF")),
                             {{QStringLiteral("DATA"), 'D'}, {QStringLiteral("TPDOC"), 'C', 2}, {QStringLiteral("VALOR"), 'N', 14, 2}});
        for (int i = 0; i < areasMovimentos; ++i) {
            // Spreads the movements evenly over 5,475 days, about 183 a day, in ascending order.
            // The qint64 cast comes first because the product reaches about 5.5 thousand million,
            // beyond a 32-bit int, before the division brings it back to at most 5,474.
            const QDateTime dia(areasInicio.addDays(qint64(i) * 365 * 15 / areasMovimentos), QTime(0, 0));
            f.addRow({dia, i % 3 ? QStringLiteral("FT") : QStringLiteral("PG"), double(100 + i % 50), double(i % 60)});
            c.addRow({dia, i % 3 ? QStringLiteral("FT") : QStringLiteral("RC"), double(120 + i % 40)});
        }
        f.finish();
        c.finish();
        return p;
    }();
    return pasta;
}

void BM_MesesEquipamentos(benchmark::State &state)
{
    const QString pasta = areasPasta();
    PastaControlo = pasta;
    std::size_t meses = 0;
    for (auto _ : state) {
        const MesesEquipamentos::Meses m = MesesEquipamentos::Carrega(pasta);
        const auto linhas = IndicadoresFirma::Linhas(IndicadoresFirma::Vista::Outros,
                                                   MesesFirma::Carrega(pasta, MesesFirma::Janela::Outros, areasInicio.addMonths(areasMeses - 1)), m);
        meses = linhas.size();
    }
    state.counters["months"] = double(meses);
    state.counters["rows"] = double(areasMeses * areasItens);
    state.counters["target_ms"] = 500;
}

void BM_IndicadoresDividas(benchmark::State &state)
{
    areasPasta();
    const QString empresa = areasPasta() + QStringLiteral("empresa");
    IndicadoresDividas::Leitura lidas;
    std::size_t meses = 0;
    // Read after the data is built, since a peak never falls: writing the tables may already have
    // set it, and only a rise above this figure belongs to the calculation.
    const double antes = benchPicoMiB();
    for (auto _ : state)
        meses = IndicadoresDividas::Calcula(empresa, &lidas).size();
    // Multiplies the row counts left in lidas by the iterations, which holds as long as Calcula
    // sets them afresh on each call instead of adding to them.
    state.SetItemsProcessed(state.iterations() * (lidas.fornecedores + lidas.clientes));
    state.counters["months"] = double(meses);
    state.counters["peak_MiB"] = benchPicoMiB();
    state.counters["peak_before_MiB"] = antes;
    state.counters["target_ms"] = 3000;
}

void BM_ScorecardBuild(benchmark::State &state)
{
    const QString pasta = areasPasta();
    PastaControlo = pasta;
    // Fixes the present at 9:00 on 1 December 2025, the last month with data, so the build covers
    // the same 15 years whatever day the benchmark runs.
    Relogio::DefineAgora(QDateTime(areasInicio.addMonths(areasMeses - 1), QTime(9, 0)));
    IndicadoresFirma::RegistaMetas();
    IndicadoresDividas::RegistaMetas();
    quint64 instrucoes = 0;
    int cargasMetas = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        // The build takes one goals store, read here, for every area and every colour.
        const Metas::GoalStore metas = Metas::GoalStore::Carrega(pasta);
        // Assigned, not measured: it states that the loop body loads one store. If the load moves
        // or multiplies, this figure must be changed by hand.
        cargasMetas = 1;
        const Scorecard::Tabela t = Scorecard::Constroi(areasInicio.year(), Relogio::Hoje(), metas);
        benchmark::DoNotOptimize(t.celulas.size());
        // Overwritten each round, so the counter shows the last build alone; the goals load is
        // included because the starting count was taken before it.
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["goal_loads"] = cargasMetas;
    state.counters["statements"] = double(instrucoes);
    state.counters["target_ms"] = 2000;
}

} // namespace

// A fixed iteration count stops the library from choosing its own number of repeats, which bounds
// the time spent on these long reads.
BENCHMARK(BM_MesesEquipamentos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IndicadoresDividas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ScorecardBuild)->Unit(benchmark::kMillisecond)->Iterations(2);
