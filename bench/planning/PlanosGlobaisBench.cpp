// The all-sites plans. The weekly plans of 60 sites of 25 lines each, with 80 planned sites that
// have no plan that week, loaded in at most three statements. The newest eight-week plans over
// 7,200 rows of the four weeks, at three sizes so that the time can be seen to grow with the rows.

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/SemanaTodasObras.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/RowWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Reported as a counter beside the measured time; the run does not fail when it is exceeded.
constexpr double kAlvoSemanalMs = 200.0;
constexpr int kGlobObras = 60;
constexpr int kGlobLinhas = 25;
constexpr int kGlobSemPlano = 80;
// A Monday, with the current date two days later in the same week, so the plan loaded is the
// running week's.
const QDate kGlobSemana(2025, 3, 10);
const QDate kGlobHoje(2025, 3, 12);

// One cost-control database per size of the eight-week plans (rows over the four weeks).
QString globBase(int linhasOito)
{
    // Static, so each temporary folder lasts until the program ends and a size is built once,
    // whichever benchmark asks for it first. A new key yields a null pointer, which is what
    // triggers the build below.
    static std::map<int, std::unique_ptr<QTemporaryDir>> pastas;
    auto &pasta = pastas[linhasOito];
    if (!pasta) {
        pasta = std::make_unique<QTemporaryDir>();
        const QString caminho = BaseControlo::CaminhoFicheiro(pasta->path() + QLatin1Char('/'));
        BaseControlo::CriaBaseControlo(caminho, [linhasOito](db::Database &base) {
            db::RowWriter o(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Obras"), {QStringLiteral("obra"), QStringLiteral("Estado"), QStringLiteral("controleplaneamento")});
            // Sites O000 to O139. The first 60 get weekly lines below and the last 80 get none,
            // which makes them the planned sites without a plan. The zero-padded name must be
            // formed the same way in all three tables.
            for (int i = 0; i < kGlobObras + kGlobSemPlano; ++i)
                o.insert({QStringLiteral("O%1").arg(i, 3, 10, QLatin1Char('0')), true, true});
            db::RowWriter b(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanaB"),
                            {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"),
                             QStringLiteral("a1"), QStringLiteral("a1c")});
            // 60 sites of 25 lines give 1,500 rows, all in the one week, with Ordem running from 2
            // to 26 in each site.
            for (int i = 0; i < kGlobObras; ++i)
                for (int l = 0; l < kGlobLinhas; ++l)
                    b.insert({QStringLiteral("O%1").arg(i, 3, 10, QLatin1Char('0')), planosemanal::chaveSemana(kGlobSemana), l + 2,
                              QStringLiteral("Tarefa %1").arg(l), l % 2 == 0, qint64(l % 4)});
            db::RowWriter a(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanasA"),
                            {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"),
                             QStringLiteral("a11"), QStringLiteral("a2c")});
            // The size is split evenly over four weeks, then into blocks of 30 rows a site: 7200
            // gives 1,800 rows a week, or 60 sites; 1800 gives 450 rows, or 15 sites. A size
            // should divide by 4, since the integer division drops any remainder.
            const int porSemana = linhasOito / 4, porObra = 30;
            // Weeks run backwards from kGlobSemana, and each starts seven sites further on. With
            // 7200 rows, week 0 covers O000 to O059 and week 3 covers O021 to O080, so some sites
            // have rows in several weeks and others in only one.
            for (int w = 0; w < 4; ++w)
                for (int r = 0; r < porSemana; ++r)
                    a.insert({QStringLiteral("O%1").arg((r / porObra + w * 7) % (kGlobObras + kGlobSemPlano), 3, 10, QLatin1Char('0')),
                              planosemanal::chaveSemana(kGlobSemana.addDays(-7 * w)), r % porObra + 2, QStringLiteral("Tarefa %1").arg(r),
                              r % 3 == 0, qint64(r % 4)});
        });
    }
    return pasta->path() + QLatin1Char('/');
}

void BM_PlanosSemanaisTodasAsObras(benchmark::State &state)
{
    // Building the database happens here, ahead of the timed loop. The size is the largest one
    // used by the eight-week benchmark, so the two share a file.
    db::Database base = BaseControlo::Abre(globBase(7200));
    planosemanal::PlanosGlobais planos(base);
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // The statement count is a running total, so the cost of one load is the difference around
        // it. The counter shows the last pass.
        const quint64 antes = db::statementsPrepared();
        planos.carrega(kGlobSemana, kGlobHoje);
        instrucoes = db::statementsPrepared() - antes;
        // A site with a plan takes 25 lines and one more row, and a site without one takes a
        // single row: 60 * 26 + 80 = 1,640. As the same object is loaded on every pass, rows
        // piling up from one pass to the next would also trip this check.
        if (planos.linhas().size() != std::size_t(kGlobObras * (kGlobLinhas + 1) + kGlobSemPlano))
            state.SkipWithError("not every site listed");
    }
    state.counters["statements"] = double(instrucoes);
    state.counters["target_statements"] = 3;
    state.counters["target_ms"] = kAlvoSemanalMs;
}
BENCHMARK(BM_PlanosSemanaisTodasAsObras)->Unit(benchmark::kMillisecond);

void BM_PlanosOitoSemanasTotal(benchmark::State &state)
{
    db::Database base = BaseControlo::Abre(globBase(int(state.range(0))));
    planosemanal::PlanosOitoSemanas planos(base);
    for (auto _ : state) {
        planos.carrega(kGlobSemana, kGlobHoje, true);
        benchmark::DoNotOptimize(planos.linhas().size());
    }
    // Gives the row count to the complexity fit; without it the linear fit requested at
    // registration has no N to work with.
    state.SetComplexityN(state.range(0));
}
// Each size doubles the one before, so under linear growth the time should roughly double at each
// step.
BENCHMARK(BM_PlanosOitoSemanasTotal)->Arg(1800)->Arg(3600)->Arg(7200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
