// The cost-control benchmarks' entry: the run's folder, a dialog host that answers every message
// (the imports say what they made), the Portuguese texts, then the benchmarks. The work's record
// and the cost sheet are opened off screen. --pasta DIR keeps the generated files there between
// runs. --outra-arvore BIN times the works list from the firm's own tables beside that of another
// tree's bench_costcontrol, run by run in turn, and prints their ratio beside its target.

#include "BenchControlo.h"
#include "OutraArvore.h"

#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString &benchRaiz()
{
    static QString raiz;
    return raiz;
}

} // namespace

namespace BenchControlo {

QString Pasta(const QString &nome)
{
    const QString pasta = QDir(benchRaiz()).filePath(nome);
    QDir().mkpath(pasta);
    return pasta + QLatin1Char('/');
}

} // namespace BenchControlo

int main(int argc, char **argv)
{
    std::vector<char *> restantes{argv[0]};
    QString pasta, outraArvore;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pasta" && i + 1 < argc)
            pasta = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--outra-arvore" && i + 1 < argc)
            outraArvore = QString::fromLocal8Bit(argv[++i]);
        else
            restantes.push_back(argv[i]);
    }
    argc = int(restantes.size());
    argv = restantes.data();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    benchRaiz() = pasta.isEmpty() ? temporaria.path() : QDir(pasta).absolutePath();
    QDir().mkpath(benchRaiz());
    if (!outraArvore.isEmpty()) {
        // Each tree's runs keep their firm in a folder of their own, made by that tree's creators.
        constexpr int pares = 7;
        std::fprintf(stderr, "Timing the works list beside the other tree's, in turn...\n");
        const auto argumentos = [](const QString &pasta) {
            return QStringList{QStringLiteral("--pasta"), QDir(benchRaiz()).filePath(pasta), QStringLiteral("--benchmark_filter=^BM_ObrasTabelasProprias500$")};
        };
        const BenchPares p = benchAoPeDeOutra(QCoreApplication::applicationFilePath(), argumentos(QStringLiteral("esta")),
                                              QFileInfo(outraArvore).absoluteFilePath(), argumentos(QStringLiteral("outra")),
                                              QStringLiteral("BM_ObrasTabelasProprias500"), pares);
        if (p.pares == 0) {
            std::printf("%-70s %14s\n", "the works list from the own tables, x the other tree's", "not run");
            return 1;
        }
        std::printf("the works list from the own tables, 500 works: %.1f ms, the other tree's %.1f ms (medians of %d pairs)\n",
                    p.estaMs, p.outraMs, p.pares);
        std::printf("%-70s %9.3f x   <= %7.3f x    %s\n", "  the list, x the other tree's", p.razao, 1.0, p.razao <= 1.0 ? "met" : "NOT MET");
        return 0;
    }
    // The windows read and write settings: never the user's own. The cost sheet's files are made
    // new at every run.
    settings::setConfigFolder(temporaria.path() + QStringLiteral("/definicoes"));
    PreparaFolhaCustosBench(temporaria.path() + QStringLiteral("/folha/"));

    // Every message is answered OK: the benchmarks time the work, not a user.
    auto dialogos = std::make_unique<ui::ScriptedDialogHost>();
    dialogos->setFailureHandler([](const QString &) {});
    ui::setDialogHost(std::move(dialogos));
    Linguagens2::CarregaTextos();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::setDialogHost(nullptr);
    return 0;
}
