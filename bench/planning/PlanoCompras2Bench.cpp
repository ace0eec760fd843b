// The second purchase plan's folder poll: a tick on a purchase folder of 2,000 entries that did
// not change (target under 2 ms), which is what the window does every three seconds while shown.

#include "common/controls/FileLV.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/plan2/frmPlanoCompras2.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntradas = 2000;

void BM_PlanoCompras2PastaSemAlteracao(benchmark::State &state)
{
    QTemporaryDir raiz;
    for (int i = 0; i < kEntradas; ++i) {
        if (i % 10 == 0)
            QDir().mkpath(raiz.filePath(QStringLiteral("Pasta %1").arg(i)));
        else
            QFile(raiz.filePath(QStringLiteral("Proposta %1.pdf").arg(i))).open(QIODevice::WriteOnly);
    }
    frmPlanoCompras2 j;
    j.Painel->FileLV1->setPath(raiz.path());
    j.Timer1_Timer();
    if (j.Painel->FileLV1->ListItems()->topLevelItemCount() < kEntradas)
        state.SkipWithError("the list does not show the folder");
    for (auto _ : state)
        j.Timer1_Timer();
}
BENCHMARK(BM_PlanoCompras2PastaSemAlteracao)->Unit(benchmark::kMillisecond);

} // namespace
