// The folder listing tool reading a supplies folder: 500 folders (25 first-level folders of 19
// subfolders each, plus themselves) holding 10,000 files. Target: the tree shown in under 1 s.

#include "help/frmListarFicheiros.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Builds a folder tree on disk once, then times the listing window filling its tree widget from
// it. main stores the temporary folder's path in listarBenchPasta, which the benchmark reads, so
// the path and the files must be in place before the benchmarks run.
constexpr int kListarPrimeiras = 25;
constexpr int kListarSubpastas = 19;
constexpr int kListarFicheirosPorPasta = 20;

// Returned by reference so that main can assign the path.
QString &listarBenchPasta()
{
    static QString pasta;
    return pasta;
}

void listarBenchPrepara(const QString &raiz)
{
    for (int i = 0; i < kListarPrimeiras; ++i) {
        // The number is padded to three digits, so folder 7 is "Fornecimento 007".
        const QString primeira = QStringLiteral("%1/Fornecimento %2").arg(raiz).arg(i, 3, 10, QLatin1Char('0'));
        // Runs from 0 to 19 inclusive: j = 0 is the first-level folder itself, which gets files
        // too. That makes 20 folders each time, 25 * 20 = 500 in all.
        for (int j = 0; j <= kListarSubpastas; ++j) {
            const QString pasta = j == 0 ? primeira : QStringLiteral("%1/processo %2").arg(primeira).arg(j);
            QDir().mkpath(pasta);
            for (int f = 0; f < kListarFicheirosPorPasta; ++f) {
                QFile ficheiro(QStringLiteral("%1/Documento %2.pdf").arg(pasta).arg(f));
                // A file that cannot be opened is skipped without a message, leaving fewer than
                // the 10,000 printed by main.
                if (ficheiro.open(QIODevice::WriteOnly))
                    ficheiro.write("%PDF-1.4\n");
            }
        }
    }
}

void BM_ListaPasta(benchmark::State &state)
{
    frmListarFicheiros janela;
    for (auto _ : state) {
        janela.CreateFolderTreeView(*janela.TreeView1, listarBenchPasta(), false, true, true);
        benchmark::DoNotOptimize(janela.TreeView1->topLevelItemCount());
    }
}
BENCHMARK(BM_ListaPasta)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    listarBenchPasta() = temporaria.path();
    listarBenchPrepara(listarBenchPasta());
    std::printf("Target: a folder of %d folders and %d files listed in under 1 s.\n",
                kListarPrimeiras * (kListarSubpastas + 1), kListarPrimeiras * (kListarSubpastas + 1) * kListarFicheirosPorPasta);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
