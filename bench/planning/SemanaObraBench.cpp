// The site weekly board in a cost-control file holding 300,000 look-ahead and 300,000 plan rows of
// many sites and weeks: loading and drawing a 60-row week under 100 ms, one cell's commit under
// 30 ms (rollback journal), closing up four runs of empty rows of a 60-row plan under 50 ms in one
// transaction, and copying a 60-row week forward under 50 ms.

#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"
#include "platform/db/RowWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills a cost-control file with a hundred sites and times one site's weekly board on it: loading,
// one cell, closing up empty rows and copying a week. obraLoja builds the file once and hands the
// same store to each benchmark, so changes carry over from one to the next. The two benchmarks
// that use up their starting state put it back with the clock stopped before each pass.
constexpr double kAlvoCargaMsSemanaObra = 100.0;
constexpr double kAlvoCelulaMsSemanaObra = 30.0;
constexpr double kAlvoCompactacaoMs = 50.0;
constexpr double kAlvoCopiaMsSemanaObra = 50.0;
const QDate kSemanaSemanaObra(2025, 3, 10);
// Must equal the name that obraPrepara gives site 0, since the empty rows are seeded there and the
// store is opened for this site.
const QString kObra = QStringLiteral("OBRA-0");
constexpr int kLinhasSemanaObra = 60;

// 100 sites of 50 weeks of 60 rows each in both tables; the site measured has its week
// before kSemanaSemanaObra (to copy from) and kSemanaSemanaObra.
std::unique_ptr<planosemanal::RegistoPlanoSemanal> obraPrepara(const QString &pasta)
{
    // The rows are written by the callback while the file is being created; the store then works
    // on a connection opened afterwards.
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta), [](db::Database &base) {
        db::Transaction t(base);
        db::RowWriter a(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanasA"),
                        {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"),
                         QStringLiteral("a11"), QStringLiteral("a22"), QStringLiteral("a2c"), QStringLiteral("resultado"),
                         QStringLiteral("Observacoes")});
        db::RowWriter b(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanaB"),
                        {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"),
                         QStringLiteral("a1"), QStringLiteral("a3"), QStringLiteral("PPC"), QStringLiteral("ppcobs")});
        for (int s = 0; s < 100; ++s) {
            const QString obra = QStringLiteral("OBRA-%1").arg(s);
            // From -48 to 1 is 50 weeks, which gives 100 x 50 x 60 = 300,000 rows in each table.
            // Week 0 is the measured one and week 1 is the target of the copy.
            for (int w = -48; w <= 1; ++w) {
                const QString data = planosemanal::chaveSemana(kSemanaSemanaObra.addDays(7 * w));
                for (int i = 0; i < kLinhasSemanaObra; ++i) {
                    // Rows 0, 10, 20 and so on are chapter headings ending in a colon; the others
                    // are tasks.
                    a.insert({obra, data, i + 2, i % 10 == 0 ? QStringLiteral("Capítulo %1:").arg(i) : QStringLiteral("Tarefa %1").arg(i),
                              i % 2 == 0, i % 3 == 0, qint64(i % 4), qint64(i % 3 + 1), QStringLiteral("Grua")});
                    // The measured plan has four runs of empty rows to close up.
                    const bool vazia = s == 0 && w == 0 && i % 12 >= 8 && i < 48;
                    // An empty row holds a single space as its description. The condition picks
                    // rows 8-11, 20-23, 32-35 and 44-47: four runs of four, with filled rows after
                    // the last run.
                    b.insert({obra, data, i + 2, vazia ? QStringLiteral(" ") : QStringLiteral("Tarefa da semana %1").arg(i), i % 2 == 0,
                              i % 5 == 0, i % 3 == 0 ? QStringLiteral("0%") : QStringLiteral("100%"), QStringLiteral(" ")});
                }
            }
        }
        t.commit();
    });
    db::Database base = BaseControlo::Abre(pasta);
    BaseControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanoSemanal);
    // The store is bound to one site, so the rows of the other 99 are only bulk that its queries
    // have to cope with.
    return std::make_unique<planosemanal::RegistoPlanoSemanal>(base, kObra, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::Existentes);
}

planosemanal::RegistoPlanoSemanal &obraLoja()
{
    static QTemporaryDir pasta;
    // The folder is passed on with a trailing slash. It is declared before the store, so it is
    // destroyed after it, when the file is no longer in use.
    static std::unique_ptr<planosemanal::RegistoPlanoSemanal> loja = obraPrepara(pasta.path() + QLatin1Char('/'));
    return *loja;
}

void BM_QuadroObraCarregaSemana(benchmark::State &state)
{
    // The board is built and sized once, so the loop times only loading the week and showing it,
    // at the same size each time.
    planosemanal::QuadroSemanal quadro(planosemanal::PerfilQuadro::obra());
    quadro.resize(1600, 900);
    planosemanal::RegistoPlanoSemanal &loja = obraLoja();
    // SQLite's total_changes() counts the rows inserted, updated or deleted on this connection
    // since it was opened. The same figure before and after the loop shows that loading wrote
    // nothing.
    const qint64 antes = loja.base().scalar(QStringLiteral("SELECT total_changes()")).toLong();
    for (auto _ : state) {
        quadro.MostraSemana(loja.carregaSemana(kSemanaSemanaObra));
        benchmark::DoNotOptimize(quadro.UltimaLinhaPlano());
    }
    if (loja.base().scalar(QStringLiteral("SELECT total_changes()")).toLong() != antes)
        state.SkipWithError("loading a week changed rows");
    state.counters["target_ms"] = kAlvoCargaMsSemanaObra;
}
BENCHMARK(BM_QuadroObraCarregaSemana)->Unit(benchmark::kMillisecond);

void BM_QuadroObraGravaCelula(benchmark::State &state)
{
    planosemanal::RegistoPlanoSemanal &loja = obraLoja();
    // Row 30 is seeded as a filled one, since 30 % 12 = 6 is below 8. Its id is fetched before the
    // loop, outside the time.
    const qint64 id = loja.carregaSemana(kSemanaSemanaObra).plano.at(30).id;
    int n = 0;
    for (auto _ : state)
        loja.escreveEm(planosemanal::RegistoPlanoSemanal::Tabela::Plano, kSemanaSemanaObra, id, 30,
                     {{QStringLiteral("Equipa"), QStringLiteral("Equipa %1").arg(++n)}});
    state.counters["target_ms"] = kAlvoCelulaMsSemanaObra;
}
BENCHMARK(BM_QuadroObraGravaCelula)->Unit(benchmark::kMillisecond);

void BM_QuadroObraCompacta(benchmark::State &state)
{
    planosemanal::RegistoPlanoSemanal &loja = obraLoja();
    db::Database &base = loja.base();
    // Site first, then week key: the statement below binds the pair twice, once for the subquery
    // and once for the outer condition.
    const db::Params semana{kObra, planosemanal::chaveSemana(kSemanaSemanaObra)};
    for (auto _ : state) {
        // Closing up works only once on the same rows, so the gaps are restored before each pass.
        // A week's rows were inserted one after another, so their IDs are consecutive: the lowest
        // gets Ordem 2 and the row eight IDs later gets 10, as seeded.
        state.PauseTiming();
        // The runs back in their places: the rows were written in their order.
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("UPDATE PlanoSemanaB SET Ordem = ID - (SELECT MIN(ID) FROM PlanoSemanaB WHERE Obra = ? AND Data = ?) + 2 "
                                    "WHERE Obra = ? AND Data = ?"),
                     {semana[0], semana[1], semana[0], semana[1]});
        state.ResumeTiming();
        // A false result would mean that the pass timed a plan with nothing to close up.
        if (!loja.compactaPlano(kSemanaSemanaObra))
            state.SkipWithError("nothing was closed up");
    }
    state.counters["target_ms"] = kAlvoCompactacaoMs;
}
BENCHMARK(BM_QuadroObraCompacta)->Unit(benchmark::kMillisecond);

void BM_QuadroObraCopiaSemana(benchmark::State &state)
{
    planosemanal::RegistoPlanoSemanal &loja = obraLoja();
    const QDate seguinte = kSemanaSemanaObra.addDays(7);
    for (auto _ : state) {
        state.PauseTiming();
        // On the first pass this removes the rows seeded for week 1, on later ones the rows of the
        // last copy.
        loja.base().execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM PlanoSemanasA WHERE Obra = ? AND Data = ?"), {kObra, planosemanal::chaveSemana(seguinte)});
        // Seeding spread resultado over 1 to 3. One value on the whole source week gives each pass
        // the same rows to start from.
        loja.base().execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("UPDATE PlanoSemanasA SET resultado = 1 WHERE Obra = ? AND Data = ?"),
                                {kObra, planosemanal::chaveSemana(kSemanaSemanaObra)});
        state.ResumeTiming();
        if (loja.copiaSemanaAnterior(seguinte) == planosemanal::RegistoPlanoSemanal::ResultadoCopiaSemana::NaoVazia)
            state.SkipWithError("the copy was refused");
    }
    state.counters["target_ms"] = kAlvoCopiaMsSemanaObra;
}
BENCHMARK(BM_QuadroObraCopiaSemana)->Unit(benchmark::kMillisecond);

} // namespace
