// The all-works production report of the management mails over 100 works under planning control,
// each with three years of weekly delay rows and weekly plans (five lines a week): every work's
// status worked out once, with its delay row, purchases and PPC weeks. Target: under 1 s.

#include "costcontrol/data/BaseControlo.h"
#include "indicators/management/RelatoriosSGQ.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Fills a temporary control base with works, purchases, weekly delay rows and weekly plans, then
// times the production report over all of them. The base is built once, on the first use of a
// function-local static, before timing starts. Each pass makes a new context on that base and
// generates the HTML again, and its length is reported. Every date is counted back from one fixed
// day, so the data do not depend on when the benchmark runs.
constexpr int kObras = 100;
constexpr int kSemanas = 156;
const QDate kHoje(2025, 5, 12);

struct FirmaRelatorios
{
    // Owns the folder that controlo points into, so the base lasts as long as this object.
    QTemporaryDir dir;
    QString controlo;

    FirmaRelatorios()
    {
        controlo = dir.path() + QStringLiteral("/controlo/");
        QDir().mkpath(controlo);
        BaseControlo::CriaBaseControlo(controlo + QStringLiteral("BREVANTIX.CCUSTOS"), [](db::Database &b) {
            // Goes back to the Monday of the current week and then 155 weeks further. 12 May 2025
            // is itself a Monday, so the first week is 23 May 2022 and the last one starts on
            // kHoje.
            const QDate primeira = kHoje.addDays(1 - kHoje.dayOfWeek()).addDays(-7 * (kSemanas - 1));
            for (int o = 1; o <= kObras; ++o) {
                // Zero-padded to three digits, OB001 to OB100, so the names sort in numeric order.
                const QString obra = QStringLiteral("OB%1").arg(o, 3, 10, QLatin1Char('0'));
                b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, donoobra, datainicio, prazo, prazoprorrogacao, Estado, "
                                         "controleplaneamento) VALUES (?, ?, ?, 1200, 30, 1, 1)"),
                          {obra, QStringLiteral("Diretor %1").arg(o % 7), primeira});
                // Ten purchases a work, each awarded at 50 below its budget.
                for (int f = 0; f < 10; ++f)
                    b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Fornecimentos (obra, fornecedor, nencomenda, valororcamento, valoradjudicacao) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              {obra, f, f, 1000.0 + f, 950.0 + f});
                for (int w = 0; w < kSemanas; ++w) {
                    // The week is stored as day-first text, and the delay row and the plan lines
                    // share the same string. Its format must stay the same in both, and in the
                    // totals row below.
                    const QString dia = primeira.addDays(7 * w).toString(QStringLiteral("dd-MM-yyyy"));
                    // The remainders vary the delays from week to week. The last week, w = 155,
                    // gets deviations of 2 and 0, 3 late consultations and 145 days to the
                    // deadline.
                    b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO registosatrasos (obra, data, desvioaoplanoatual, desvioaoplanobase, "
                                             "atrasoconsultascompras, nomedecomprasatrasadas, nomedepreparacoesatrasadas, "
                                             "diasparaterminarprazo, datadeatualizacao) VALUES (?, ?, ?, ?, ?, 'Aço; Betão; ', 'Cofragem; ', ?, ?)"),
                              {obra, dia, w % 9, w % 5, w % 4, 300 - w, primeira.addDays(7 * w)});
                    for (int l = 0; l < 5; ++l)
                        b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PlanoSemanaB (obra, data, ordem, a1, PPC, suspenso) VALUES (?, ?, ?, 1, ?, 0)"),
                                  {obra, dia, l, l % 2 ? QStringLiteral("100%") : QStringLiteral("0%")});
                }
            }
            // One row stands for all the works together, under a reserved name in the obra column
            // and dated kHoje.
            b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO registosatrasos (obra, data, desvioaoplanoatual, desvioaoplanobase, "
                                     "atrasoconsultascompras) VALUES ('totaltodasasobras', ?, 0, 0, 40)"),
                      {kHoje.toString(QStringLiteral("dd-MM-yyyy"))});
        });
    }
};

// Built on the first call and kept until the program ends, so repeated runs share one base.
FirmaRelatorios &firmaRelatorios()
{
    static FirmaRelatorios f;
    return f;
}

void BM_RelatorioProducaoTodasAsObras(benchmark::State &state)
{
    FirmaRelatorios &f = firmaRelatorios();
    qsizetype tamanho = 0;
    for (auto _ : state) {
        // A new context for each pass, so nothing held in it carries over from one report to the
        // next.
        FuncoesPublicas::Contexto c(f.controlo, QString(), kHoje);
        const QString html = FuncoesPublicas::GeraRelatorioProducao(c, QString());
        tamanho = html.size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["caracteres"] = double(tamanho);
}
BENCHMARK(BM_RelatorioProducaoTodasAsObras)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // A core application is enough here: the report is produced as text and no window is opened.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // States the target for the reader to compare; the exit code does not depend on it.
    std::printf("Target: the production report of %d works with %d weeks of delay rows and weekly plans each < 1000 ms.\n", kObras,
                kSemanas);
    return 0;
}
