// The upkeep the works register runs on every opening, on a cost-control file that is already up
// to date, with the firm's configuration and supplier-evaluation files beside it. Target: under
// 50 ms.

#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kAlvoMs = 50.0;

QString &actualizacaoPasta()
{
    static QString pasta;
    return pasta;
}

void actualizacaoPrepara(const QString &pasta)
{
    BaseControlo::CriaBaseControlo(pasta + QStringLiteral("BREVANTIX.CCUSTOS"));
    BaseConfiguracao::CriaFicheiro(pasta + QStringLiteral("carvelo.configur"));
    db::Database aval = db::Database::create(pasta + QStringLiteral("carvelo.aval"));
    aval.createTable({QStringLiteral("Avaliacao"),
                      {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::boolean(QStringLiteral("atrasonacompra")),
                       db::FieldDef::boolean(QStringLiteral("atrasonaexecucao"))},
                      {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
}

void BM_ActualizaBaseControloEmDia(benchmark::State &state)
{
    for (auto _ : state) {
        const BaseControlo::Relatorio r = BaseControlo::ActualizaBaseControlo(actualizacaoPasta());
        if (!r.abre || !r.acrescentados.isEmpty())
            state.SkipWithError("the file was not up to date");
        benchmark::DoNotOptimize(r.acrescentados.size());
    }
    state.counters["target_ms"] = kAlvoMs;
}
BENCHMARK(BM_ActualizaBaseControloEmDia)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The record editor is opened off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    actualizacaoPasta() = temporaria.path() + QLatin1Char('/');
    actualizacaoPrepara(actualizacaoPasta());
    std::printf("Target: the upkeep of an up-to-date cost-control database in under %.0f ms.\n", kAlvoMs);
    std::printf("Target: opening a work's record with its retention over 500,000 postings in under 500 ms.\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
