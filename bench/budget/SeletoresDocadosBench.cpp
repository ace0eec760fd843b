// The docked activity picker opened on a price database of 10,000 activities: the list with every
// activity's cost composed through its sub-activities, as the expanded view shows it on the price
// database's tab. No target is set for it; the figure stands beside the resource picker's.

#include "GeradorOrcamento.h"

#include "budget/pickers/frmInserirActividades2.h"
#include "common/Globais.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct BaseActividades
{
    QTemporaryDir pasta;
    QString caminho;
};

BaseActividades &baseActividades()
{
    static BaseActividades b = [] {
        BaseActividades g;
        g.caminho = g.pasta.filePath(QStringLiteral("Actividades10000.bdd"));
        std::fprintf(stderr, "Generating the price database (10,000 activities)...\n");
        GeradorOrcamento::GeraBaseDados(g.caminho, 10000, 5000);
        return g;
    }();
    return b;
}

void BM_AbreSeletorActividadesDocado(benchmark::State &state)
{
    const db::Database antes = DbBaseDados;
    const QString caminhoAntes = CaminhoBaseDados;
    DbBaseDados = db::Database::open(baseActividades().caminho);
    CaminhoBaseDados = baseActividades().caminho;
    for (auto _ : state) {
        auto w = std::make_unique<frmInserirActividades2>();
        w->NomeBase = CaminhoBaseDados;
        w->grupoi = QStringLiteral("todos");
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->Marcas().size());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    DbBaseDados.close();
    DbBaseDados = antes;
    CaminhoBaseDados = caminhoAntes;
    state.SetLabel("10,000 activities, costs composed");
}

} // namespace

BENCHMARK(BM_AbreSeletorActividadesDocado)->Unit(benchmark::kMillisecond)->MinTime(2);
