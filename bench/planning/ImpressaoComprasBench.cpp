// The planning windows' task grid on paper: a run of 40 sites of 300 rows each into the tests'
// recording surface, under 1 s. The task plan of 40 sites of 600 tasks each, under 2 s.

#include "costcontrol/data/BaseControlo.h"
#include "planning/print/ImprimirAcoesObras.h"
#include "planning/print/ImprimirCompras2.h"
#include "support/RecordingSurface.h"

// The recording surface's variant lists need QSize whole in this file.
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times two printouts on RecordingSurface, each for 40 sites. The grid benchmark builds its rows
// in memory and sends them through one print run. The task benchmark reads a database that
// tarefas() fills once and keeps for later calls. Both prepare their data before the timed loop,
// and take a new surface on each pass so that pages do not pile up from one pass to the next.
constexpr int kObrasImpressaoCompras = 40;
constexpr int kLinhasImpressaoCompras = 300;

// Pads the site number to three digits, so 7 gives OB007. The result holds 301 rows: one of column
// titles, then the 300 tasks.
ImprimirCompras2::Obra obraGrelha(int o)
{
    ImprimirCompras2::Obra obra{QStringLiteral("OB%1").arg(o, 3, 10, QLatin1Char('0')), QStringLiteral("Director"), 75.0, 60.0, {}};
    obra.linhas.push_back({QStringLiteral("Tarefa"), QStringLiteral("Estado"), QStringLiteral("Consulta"), QStringLiteral("Adjudicação"),
                           QStringLiteral("Observações"), false, false, false});
    // The row number drives the variety: row 20 gets the text "2", with its first and last flags
    // set, while row 21 gets "0" and no flag.
    for (int l = 0; l < kLinhasImpressaoCompras; ++l)
        obra.linhas.push_back({QStringLiteral("Tarefa %1 da obra, com a descrição corrente de uma atividade").arg(l),
                               QString::number(l % 3), QStringLiteral("01/12/2026"), QStringLiteral("15/01/2027"),
                               QStringLiteral("nota"), l % 2 == 0, false, l % 10 == 0});
    return obra;
}

void BM_ImprimirGrelhasObras(benchmark::State &state)
{
    std::vector<ImprimirCompras2::Obra> obras;
    for (int o = 0; o < kObrasImpressaoCompras; ++o)
        obras.push_back(obraGrelha(o));
    for (auto _ : state) {
        RecordingSurface s;
        // One run object takes all the sites, and the last argument is true for site 39 alone, so
        // the run learns where it ends.
        ImprimirCompras2::ExecucaoImpressaoPlanoObra run(s, nullptr);
        for (int o = 0; o < kObrasImpressaoCompras; ++o)
            run.imprime(obras[std::size_t(o)], true, o == kObrasImpressaoCompras - 1);
        benchmark::DoNotOptimize(s.pageCount());
    }
    // The target is only reported beside the measured time; nothing here compares the two.
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_ImprimirGrelhasObras)->Unit(benchmark::kMillisecond);

constexpr int kTarefasImpressaoCompras = 600;

struct Tarefas
{
    // Owns the folder that caminho points into and deletes it when destroyed, so the two must live
    // equally long.
    QTemporaryDir pasta;
    QString caminho;
};

Tarefas &tarefas()
{
    // The library may call a benchmark several times while it settles the iteration count; the
    // static keeps the 24,000 inserts to one run.
    static Tarefas t = [] {
        Tarefas t;
        t.caminho = t.pasta.filePath(QStringLiteral("BREVANTIX.CCUSTOS"));
        BaseControlo::CriaBaseControlo(t.caminho, [](db::Database &base) {
            for (int o = 0; o < kObrasImpressaoCompras; ++o) {
                const QString obra = QStringLiteral("OB%1").arg(o, 3, 10, QLatin1Char('0'));
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES (?, 1, 1)"), {obra});
                // Limit dates cycle through 60 days from 1 December 2026. Against the print date
                // of 16 December, 150 of a site's 600 tasks have an earlier limit.
                for (int i = 0; i < kTarefasImpressaoCompras; ++i)
                    base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO AcoesObras (Obra, Data, Descricao, Datalimite, Responsavel, Concluido, ordem) "
                                                "VALUES (?, ?, ?, ?, 'todos', 0, ?)"),
                                 {obra, QDate(2026, 11, 1), QStringLiteral("Tarefa %1 da obra: rever as medições, pedir as propostas e "
                                                                           "marcar a reunião com o fiscal antes da betonagem").arg(i),
                                  QDate(2026, 12, 1).addDays(i % 60), qint64(i)});
            }
        });
        return t;
    }();
    return t;
}

void BM_PlanoAcoesObras(benchmark::State &state)
{
    // Calling tarefas() here keeps the filling of the database out of the timed loop.
    const db::Database base = db::Database::open(tarefas().caminho, db::Database::Mode::ReadOnly);
    for (auto _ : state) {
        RecordingSurface s;
        ImprimirAcoesObras::ImprimirPlanoAcoes(base, s, nullptr, QStringLiteral("todas"), true, false, QDate(2026, 12, 16));
        benchmark::DoNotOptimize(s.pageCount());
    }
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_PlanoAcoesObras)->Unit(benchmark::kMillisecond);

} // namespace
