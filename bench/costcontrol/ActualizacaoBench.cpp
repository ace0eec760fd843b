// The upkeep the works register runs on every opening, on a cost-control file that is already up
// to date, with the firm's configuration and supplier-evaluation files beside it. Target: under
// 50 ms (target_ms beside the time).

#include "BenchControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>


namespace {

constexpr double kAlvoMs = 50.0;

void actualizacaoPrepara(const QString &pasta)
{
    if (QFileInfo::exists(pasta + QStringLiteral("BREVANTIX.CCUSTOS")))
        return;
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
    const QString pasta = BenchControlo::Pasta(QStringLiteral("actualizacao"));
    actualizacaoPrepara(pasta);
    for (auto _ : state) {
        const BaseControlo::Relatorio r = BaseControlo::ActualizaBaseControlo(pasta);
        if (!r.abre || !r.acrescentados.isEmpty())
            state.SkipWithError("the file was not up to date");
        benchmark::DoNotOptimize(r.acrescentados.size());
    }
    state.counters["target_ms"] = kAlvoMs;
}
BENCHMARK(BM_ActualizaBaseControloEmDia)->Unit(benchmark::kMillisecond);

} // namespace
