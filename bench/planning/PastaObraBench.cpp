// The purchase editor's lookup of a work folder among 300 group folders of 10 works each: the
// first search on the disk, and a repeated one from what was kept (under 1 ms).

#include "planning/siteplans/data/NucleoEdicaoCompras.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kGrupos = 300;
constexpr int kObrasPastaObra = 10;

struct Obras
{
    QTemporaryDir raiz;
    QString codigo; // the last work of the last group: the search goes through all of them
};

Obras &obras()
{
    static Obras o = [] {
        Obras o;
        for (int g = 0; g < kGrupos; ++g)
            for (int w = 0; w < kObrasPastaObra; ++w) {
                const QString pasta = o.raiz.filePath(QStringLiteral("G%1/O%1-%2").arg(g, 3, 10, QLatin1Char('0')).arg(w));
                QDir().mkpath(pasta);
                QFile(pasta + QStringLiteral("/W%1-%2.custos").arg(g).arg(w)).open(QIODevice::WriteOnly);
            }
        o.codigo = QStringLiteral("W%1-%2").arg(kGrupos - 1).arg(kObrasPastaObra - 1);
        return o;
    }();
    return o;
}

void BM_PastaObraFria(benchmark::State &state)
{
    Obras &o = obras();
    for (auto _ : state) {
        planocompras::EsquecePastasObra();
        benchmark::DoNotOptimize(planocompras::PastaObraGuardada(o.raiz.path(), o.codigo));
    }
}
BENCHMARK(BM_PastaObraFria)->Unit(benchmark::kMillisecond);

void BM_PastaObraGuardada(benchmark::State &state)
{
    Obras &o = obras();
    planocompras::EsquecePastasObra();
    if (planocompras::PastaObraGuardada(o.raiz.path(), o.codigo).isEmpty())
        state.SkipWithError("the work folder was not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(planocompras::PastaObraGuardada(o.raiz.path(), o.codigo));
}
BENCHMARK(BM_PastaObraGuardada)->Unit(benchmark::kMicrosecond);

} // namespace
