// The weekly plan's two costs a user waits on. Loading a week of 100 look-ahead and 100 plan rows
// onto the board, in a file that holds fifty other weeks: under 30 ms, with no row changed. The
// PPC of 300 weeks of 40 tasks, by the board's rule and the history's: under 5 ms.

#include "planning/weeklyplan/CalculoPpc.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"
#include "platform/db/RowWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Both targets are only published as counters next to the measured times; passing them does not
// stop the run.
constexpr double kAlvoCargaMs = 30.0;
constexpr double kAlvoPpcMs = 5.0;
const QDate kSemana(2025, 3, 10);

// Fifty weeks of 40 rows each and the week measured with 100 rows in each table, marks and
// results spread over them; made at the first use.
std::unique_ptr<planosemanal::RegistoPlanoSemanal> semanaPrepara(const QString &caminho)
{
    db::Database base = db::Database::create(caminho);
    auto loja = std::make_unique<planosemanal::RegistoPlanoSemanal>(base, std::nullopt,
                                                              planosemanal::RegistoPlanoSemanal::PoliticaEsquema::TabelasDoOrcamento);
    // The file has just been created, so the tables must be made before the writers below insert
    // into them.
    loja->criaTabelasEmFalta();
    // One transaction covers the whole fill, about 4,200 rows, which spares a commit for each
    // insert. The rows are kept only by the commit at the end.
    db::Transaction t(base);
    db::RowWriter a(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanasA"),
                    {QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"), QStringLiteral("a11"),
                     QStringLiteral("a23"), QStringLiteral("a2c"), QStringLiteral("Resultado"), QStringLiteral("Observacoes")});
    db::RowWriter b(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanaB"),
                    {QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"), QStringLiteral("a1"),
                     QStringLiteral("a3"), QStringLiteral("ppc"), QStringLiteral("ppcobs")});
    // 25 weeks on each side of the measured one, which sits in the middle, so a load has to pick
    // its rows out from earlier and later weeks. Each table gets 50 * 40 + 100 = 2,100 rows.
    for (int w = -25; w <= 25; ++w) {
        const QString data = planosemanal::chaveSemana(kSemana.addDays(7 * w));
        const int linhas = w == 0 ? 100 : 40;
        for (int i = 0; i < linhas; ++i) {
            // Every tenth description is a chapter title ending in a colon. The marks follow i % 2
            // and i % 3, the a2c value cycles through 0 to 3 and Resultado through 1 to 3, so
            // neighbouring rows differ.
            a.insert({data, i + 2, i % 10 == 0 ? QStringLiteral("Capítulo %1:").arg(i) : QStringLiteral("Tarefa %1").arg(i),
                      i % 2 == 0, i % 3 == 0, qint64(i % 4), qint64(i % 3 + 1), QStringLiteral("Grua")});
            // Every third row is 0% and the rest 100%. The observation is a single space, not an
            // empty string.
            b.insert({data, i + 2, QStringLiteral("Tarefa da semana %1").arg(i), i % 2 == 0, i % 5 == 0,
                      i % 3 == 0 ? QStringLiteral("0%") : QStringLiteral("100%"), QStringLiteral(" ")});
        }
    }
    t.commit();
    return loja;
}

planosemanal::RegistoPlanoSemanal &semanaLoja()
{
    // The folder is declared before the store because statics are destroyed in reverse order: the
    // store goes first, and only then is the folder with its file removed.
    static QTemporaryDir pasta;
    static std::unique_ptr<planosemanal::RegistoPlanoSemanal> loja = semanaPrepara(pasta.filePath(QStringLiteral("Semana.bvx")));
    return *loja;
}

void BM_CarregaSemanaNoQuadro(benchmark::State &state)
{
    planosemanal::QuadroSemanal quadro(planosemanal::PerfilQuadro::orcamento());
    // A fixed size keeps the board's layout work the same from run to run.
    quadro.resize(1600, 900);
    planosemanal::RegistoPlanoSemanal &loja = semanaLoja();
    // SQLite counts the rows inserted, updated or deleted since the connection was opened, so this
    // must be asked on the store's own connection. The fill may already be in the total, hence the
    // comparison with a starting value.
    const qint64 antes = loja.base().scalar(QStringLiteral("SELECT total_changes()")).toLong();
    for (auto _ : state) {
        const planosemanal::LinhasSemana semana = loja.carregaSemana(kSemana);
        // The same board is reused, so passes after the first also include replacing the week
        // already shown.
        quadro.MostraSemana(semana);
        benchmark::DoNotOptimize(quadro.UltimaLinhaPlano());
    }
    // Checked once after the loop, which keeps the query out of the timing and still covers every
    // pass.
    if (loja.base().scalar(QStringLiteral("SELECT total_changes()")).toLong() != antes)
        state.SkipWithError("loading a week changed rows");
    state.counters["target_ms"] = kAlvoCargaMs;
}
BENCHMARK(BM_CarregaSemanaNoQuadro)->Unit(benchmark::kMillisecond);

void BM_Ppc300Semanas(benchmark::State &state)
{
    std::vector<std::vector<planosemanal::CalculoPpc::LinhaPpc>> semanas(300);
    // Each week has 40 lines with the first mark on even lines and the third on multiples of five.
    // Adding w shifts which lines are 0%: week 0 has them at 0, 3, up to 39 (14 lines), week 1 at
    // 2, 5, up to 38 (13 lines), so the weeks are not all alike.
    for (std::size_t w = 0; w < semanas.size(); ++w)
        for (int i = 0; i < 40; ++i)
            semanas[w].push_back({{i % 2 == 0, false, i % 5 == 0, false, false},
                                  (i + int(w)) % 3 == 0 ? QStringLiteral("0%") : QStringLiteral("100%")});
    for (auto _ : state) {
        double soma = 0;
        for (const auto &linhas : semanas) {
            // Both rules return an optional, empty when a week has no figure; -1 stands in so that
            // the sum can go on.
            soma += planosemanal::CalculoPpc::ppcSemanaQuadro(linhas).value_or(-1);
            soma += planosemanal::CalculoPpc::ppcSemanaHistorico(linhas).value_or(-1);
        }
        // Using the sum keeps the compiler from dropping the calculations as unused.
        benchmark::DoNotOptimize(soma);
    }
    state.counters["target_ms"] = kAlvoPpcMs;
}
BENCHMARK(BM_Ppc300Semanas)->Unit(benchmark::kMillisecond);

} // namespace
