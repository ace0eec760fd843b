// The weekly board's writes a user waits on, on tables of 10,000 rows each (a hundred weeks of a
// hundred rows): one cell's commit under 5 ms; the copy of the previous week's 100 look-ahead
// rows and the clearing of a week's 100 rows under 30 ms each.

#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "platform/db/RowWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Seeds a temporary database with a hundred weeks in two tables and times three kinds of write on
// it. The database is built on the first call of edicaoLoja and then shared by the three
// benchmarks, so what one of them writes is still there for the next. Each benchmark works through
// RegistoPlanoSemanal and puts its target beside the measured time as a counter, which is reported
// but not enforced.
constexpr double kAlvoCelulaMs = 5.0;
constexpr double kAlvoCopiaMs = 30.0;
constexpr int kSemanas = 100;
constexpr int kLinhasSemanaEdicao = 100;
const QDate kPrimeira(2024, 1, 1);
// The last seeded week: 99 weeks, or 693 days, after 1 January 2024, which is 24 November 2025.
const QDate kMedida = kPrimeira.addDays(7 * (kSemanas - 1));

std::unique_ptr<planosemanal::RegistoPlanoSemanal> edicaoPrepara(const QString &caminho)
{
    db::Database base = db::Database::create(caminho);
    auto loja = std::make_unique<planosemanal::RegistoPlanoSemanal>(base, std::nullopt,
                                                              planosemanal::RegistoPlanoSemanal::PoliticaEsquema::TabelasDoOrcamento);
    loja->criaTabelasEmFalta();
    // The 20,000 inserts share one transaction; committed one by one, they would make the
    // preparation far slower.
    db::Transaction t(base);
    db::RowWriter a(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanasA"),
                    {QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"), QStringLiteral("a11"),
                     QStringLiteral("a23"), QStringLiteral("Resultado"), QStringLiteral("Observacoes")});
    db::RowWriter b(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanaB"),
                    {QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"), QStringLiteral("a1"),
                     QStringLiteral("ppc"), QStringLiteral("ppcobs")});
    for (int w = 0; w < kSemanas; ++w) {
        const QString data = planosemanal::chaveSemana(kPrimeira.addDays(7 * w));
        for (int i = 0; i < kLinhasSemanaEdicao; ++i) {
            // Ordem starts at 2, so a week runs from 2 to 101. The other values vary with i: row 4
            // gets Ordem 6, a11 true, a23 false and Resultado 2.
            a.insert({data, i + 2, QStringLiteral("Tarefa %1").arg(i), i % 2 == 0, i % 3 == 0, qint64(i % 3 + 1),
                      QStringLiteral("Grua")});
            b.insert({data, i + 2, QStringLiteral("Tarefa da semana %1").arg(i), i % 2 == 0, QStringLiteral("100%"),
                      QStringLiteral(" ")});
        }
    }
    t.commit();
    return loja;
}

planosemanal::RegistoPlanoSemanal &edicaoLoja()
{
    static QTemporaryDir pasta;
    // Statics are destroyed in reverse order, so the store goes before the folder that holds its
    // file.
    static std::unique_ptr<planosemanal::RegistoPlanoSemanal> loja = edicaoPrepara(pasta.filePath(QStringLiteral("Edicao.bvx")));
    return *loja;
}

void BM_GravaUmaCelula(benchmark::State &state)
{
    planosemanal::RegistoPlanoSemanal &loja = edicaoLoja();
    // Read before the loop, so that loading the week is not part of the time.
    const qint64 id = loja.carregaSemana(kMedida).plano.at(50).id;
    // The counter makes each written text differ from the one before, so no iteration writes the
    // value already stored.
    int n = 0;
    for (auto _ : state)
        loja.escreveEm(planosemanal::RegistoPlanoSemanal::Tabela::Plano, kMedida, id, 50,
                     {{QStringLiteral("Equipa"), QStringLiteral("Equipa %1").arg(++n)}});
    state.counters["target_ms"] = kAlvoCelulaMs;
}
BENCHMARK(BM_GravaUmaCelula)->Unit(benchmark::kMillisecond);

void BM_CopiaSemanaAnterior(benchmark::State &state)
{
    planosemanal::RegistoPlanoSemanal &loja = edicaoLoja();
    // The week after the last seeded one, so kMedida is the week before it.
    const QDate seguinte = kMedida.addDays(7);
    for (auto _ : state) {
        // The previous iteration filled the target week. It is emptied with the clock stopped, or
        // the next copy would meet rows already there.
        state.PauseTiming();
        loja.base().execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM PlanoSemanasA WHERE Data = ?"), {planosemanal::chaveSemana(seguinte)});
        state.ResumeTiming();
        if (loja.copiaSemanaAnterior(seguinte) != planosemanal::RegistoPlanoSemanal::ResultadoCopiaSemana::Copiada)
            state.SkipWithError("the copy was refused");
    }
    state.counters["target_ms"] = kAlvoCopiaMs;
}
BENCHMARK(BM_CopiaSemanaAnterior)->Unit(benchmark::kMillisecond);

void BM_ApagaPlanoAntecipacao(benchmark::State &state)
{
    // This works on the first week, away from the last one that the other two benchmarks use.
    planosemanal::RegistoPlanoSemanal &loja = edicaoLoja();
    for (auto _ : state)
        loja.limpaAntevisao(kPrimeira, kLinhasSemanaEdicao);
    state.counters["target_ms"] = kAlvoCopiaMs;
}
BENCHMARK(BM_ApagaPlanoAntecipacao)->Unit(benchmark::kMillisecond);

} // namespace
