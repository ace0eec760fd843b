// The site objectives: "Imprimir Tudo" of 40 planned sites with 30 lines each on the tests'
// recording surface, under 2 s; one month's load among 40 sites × 24 months, under 30 ms.

#include "costcontrol/data/BaseControlo.h"
#include "planning/objectives/ImprimirPlanoObjetivos.h"
#include "planning/objectives/MesObjectivos.h"
#include "support/RecordingSurface.h"

// The recording surface's variant lists need QSize whole in this file.
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times reading one site's month and printing a month of all the sites, both from one database
// generated on first use. The generator fills 40 sites with 24 months of 30 lines, 28,800 rows in
// all, plus one summary row for each site and month. The loading benchmark opens that file
// read-only; the printing one opens it in the default mode and checks that the connection's change
// count has not moved.
constexpr int kObrasObjetivos = 40;
constexpr int kMesesObjetivos = 24;
constexpr int kLinhasObjetivos = 30;
// The newest month; the data run back from it 23 months, to April 2022, so both benchmarks ask for
// a month that every site has.
const QDate kMes(2024, 3, 1);

struct Objetivos
{
    QTemporaryDir pasta;
    QString caminho;
};

// The database is created once, at the first call, and both benchmarks read the same file. Its
// folder goes when the static is destroyed at exit.
Objetivos &objetivos()
{
    static Objetivos o = [] {
        Objetivos o;
        o.caminho = o.pasta.filePath(QStringLiteral("BREVANTIX.CCUSTOS"));
        BaseControlo::CriaBaseControlo(o.caminho, [](db::Database &base) {
            for (int obra = 0; obra < kObrasObjetivos; ++obra) {
                // Padded to three digits, OB000 to OB039; BM_CarregaMes relies on this form when
                // it asks for OB020.
                const QString codigo = QStringLiteral("OB%1").arg(obra, 3, 10, QLatin1Char('0'));
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, donoobra) VALUES (?, 1, 1, ?)"),
                             {codigo, QStringLiteral("Director %1").arg(obra)});
                for (int m = 0; m < kMesesObjetivos; ++m) {
                    const QString mes = objectivos::TextoMes(kMes.addMonths(-m));
                    for (int l = 1; l <= kLinhasObjetivos; ++l)
                        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ObjetivosObra (obra, data, item, tarefa, resultado, obs, ordem) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                     {codigo, mes, QStringLiteral("%1.").arg(l),
                                      l % 10 == 1 ? QStringLiteral("Fase %1:").arg(l / 10 + 1)
                                                  : QStringLiteral("Objetivo %1 da obra, com o texto de uma atividade corrente").arg(l),
                                      QStringLiteral("%1%").arg((l % 5) * 25), QStringLiteral("observações"), qint64(l)});
                    base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data, compras1, compras2, bam1, bam2, compras) "
                                                "VALUES (?, ?, '4', '1', '2', '0', ?)"),
                                 {codigo, mes, QStringLiteral("Caixilharia\nVidros")});
                }
            }
        });
        return o;
    }();
    return o;
}

void BM_CarregaMes(benchmark::State &state)
{
    db::Database base = db::Database::open(objetivos().caminho, db::Database::Mode::ReadOnly);
    for (auto _ : state) {
        // A new object for each iteration, so every pass loads from the database and not from
        // lines already held.
        objectivos::MesObjectivos mes(base, QStringLiteral("OB020"), kMes);
        mes.carrega();
        benchmark::DoNotOptimize(mes.linhas().size());
    }
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_CarregaMes)->Unit(benchmark::kMillisecond);

void BM_ImprimirTudo(benchmark::State &state)
{
    db::Database base = db::Database::open(objetivos().caminho);
    // Printing must only read; the count taken here is compared after the loop.
    const qint64 antes = base.totalChanges();
    for (auto _ : state) {
        RecordingSurface s;
        ImprimirPlanoObjetivos::Impressao impressao(s, nullptr);
        // The sheets are gathered inside the loop, so the time covers the queries as well as the
        // drawing.
        for (const ImprimirPlanoObjetivos::Folha &f : ImprimirPlanoObjetivos::FolhasDoMes(base, kMes))
            impressao.acrescenta(f);
        impressao.termina(false);
        benchmark::DoNotOptimize(s.pageCount());
    }
    if (base.totalChanges() != antes)
        state.SkipWithError("printing changed rows");
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_ImprimirTudo)->Unit(benchmark::kMillisecond);

} // namespace
