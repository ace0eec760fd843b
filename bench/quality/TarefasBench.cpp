// The site-direction view of the task calendar: 150 works by 40 tasks with three years of done
// marks, built on a local file (statements counted, and compared with a load of 10 works, which
// must take as many). Target: the model in under half a second.

#include "platform/db/Database.h"
#include "quality/data/EsquemaQualidade.h"
#include "quality/data/ModeloCalendarioTarefas.h"
#include "quality/data/DadosTarefas.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kObrasTarefas = 150;
constexpr int kTarefas = 40;
constexpr int kAno = 2025;

// The first n works always have the same codes, from OB0000 on, so the list of 10 is the start of
// the list of 150 and finds its marks in the same file. The 12 directors repeat: work 13 has
// Director 1.
std::vector<ModeloCalendarioTarefas::Obra> tarefasObras(int n)
{
    std::vector<ModeloCalendarioTarefas::Obra> obras;
    for (int i = 0; i < n; ++i)
        obras.push_back({QStringLiteral("OB%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Director %1").arg(i % 12)});
    return obras;
}

void tarefasPrepara(const QString &pasta)
{
    using EsquemaQualidade::Ficheiro;
    // The task definitions and the done marks live in two separate files.
    for (const Ficheiro f : {Ficheiro::Tarefas, Ficheiro::TarefasUtil})
        EsquemaQualidade::CriaFicheiro(f, pasta + EsquemaQualidade::NomeFicheiro(f));
    DadosTarefas::Definicoes definicoes(pasta, EsquemaQualidade::Vista::Obras);
    for (int t = 0; t < kTarefas; ++t) {
        DadosTarefas::Definicao d = DadosTarefas::Nova(EsquemaQualidade::Vista::Obras);
        d.ordem = t + 1;
        d.acao = QStringLiteral("Tarefa %1").arg(t);
        // Every task is planned for every month.
        d.meses.fill(true);
        definicoes.Insere(d);
    }
    db::Database util = db::Database::open(pasta + EsquemaQualidade::NomeFicheiro(Ficheiro::TarefasUtil));
    db::Transaction tr(util);
    // 150 works, 40 tasks and the years 2023 to 2025 make 18,000 rows. Tasks are referred to as 1
    // to 40, which relies on the new file numbering the definitions in the order they were
    // inserted. June is marked for even tasks only.
    for (const auto &o : tarefasObras(kObrasTarefas))
        for (int t = 1; t <= kTarefas; ++t)
            for (int ano = kAno - 2; ano <= kAno; ++ano)
                util.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO tarefasobras (IDTarefa, ano, obra, jan, mar, jun) VALUES (?, ?, ?, 1, 1, ?)"),
                             {t, ano, o.codigo, (t % 2) == 0});
    tr.commit();
}

void BM_VistaObras(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    tarefasPrepara(pasta);
    // Either 10 or 150 works are asked for, but the file always holds the marks of all 150, so
    // only the request changes.
    const int n = int(state.range(0));
    const auto obras = tarefasObras(n);
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // The difference of a running total; each run overwrites it and the last one is reported.
        const quint64 antes = db::statementsPrepared();
        const auto linhas = ModeloCalendarioTarefas::Obras(pasta, kAno, obras, {}, QString());
        instrucoes = db::statementsPrepared() - antes;
        benchmark::DoNotOptimize(linhas.size());
    }
    state.counters["statements"] = double(instrucoes);
    std::printf("site view of %d works x %d tasks: %llu statements (target: the same for any number of works; model < 0.5 s)\n",
                n, kTarefas, static_cast<unsigned long long>(instrucoes));
}
// The two sizes are run so that their statement counts can be compared: a query made per work
// would show as a higher count at 150.
BENCHMARK(BM_VistaObras)->Arg(10)->Arg(kObrasTarefas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The register windows are loaded too, on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before any window is built, and after the platform is chosen, since Qt reads that
    // variable when the application starts.
    QApplication app(argc, argv);
    // Takes the library's own options out of the arguments; the benchmarks have already registered
    // themselves before main begins.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
