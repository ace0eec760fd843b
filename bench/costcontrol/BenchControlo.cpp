// The cost-control benchmarks' entry: the run's folder, a dialog host that answers every message
// (the imports say what they made), the Portuguese texts, then the benchmarks. The work's record
// and the cost sheet are opened off screen. --pasta DIR keeps the generated files there between
// runs.

#include "BenchControlo.h"

#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
    QString pasta;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pasta" && i + 1 < argc)
            pasta = QString::fromLocal8Bit(argv[++i]);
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
