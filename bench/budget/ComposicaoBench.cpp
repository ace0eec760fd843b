// The activity composition editor on a large price database: opening one activity's editor, and
// three editors nested one in the other as the user opens them down a composition; and the price
// database's activity list opened with every activity's composed price.
//
// Targets, on one core: an editor open in under 50 ms on a 20,000-activity price database, three
// nested opens in under 150 ms, the activity list in under 1 s (shown in each benchmark's label).

#include "GeradorOrcamento.h"

#include "budget/pricedb/frmActividBD.h"
#include "budget/activities/frmActvRec.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The generated price database, made once, and the activity at the top of its deepest nesting.
struct BaseGrande
{
    QTemporaryDir pasta;
    QString caminho;
    qint64 topo = 0;
};

BaseGrande &baseGrande()
{
    static BaseGrande b = [] {
        BaseGrande g;
        g.caminho = g.pasta.filePath(QStringLiteral("Precos20000.bdd"));
        std::fprintf(stderr, "Generating the price database (20,000 activities, 10,000 resources)...\n");
        GeradorOrcamento::GeraBaseDados(g.caminho);
        db::Database bd = db::Database::open(g.caminho);
        // The last activity made sits on the fourth level: its nesting goes three levels down.
        g.topo = bd.scalar(QStringLiteral("SELECT MAX(Actividade1) FROM ActvActv")).toLong();
        bd.close();
        return g;
    }();
    return b;
}

// DbBaseDados on the large database for the benchmark's time, then as it was.
class ComBaseGrande
{
public:
    ComBaseGrande() : m_antes(DbBaseDados), m_caminhoAntes(CaminhoBaseDados)
    {
        DbBaseDados = db::Database::open(baseGrande().caminho);
        CaminhoBaseDados = baseGrande().caminho;
    }
    ~ComBaseGrande()
    {
        DbBaseDados.close();
        DbBaseDados = m_antes;
        CaminhoBaseDados = m_caminhoAntes;
    }

private:
    db::Database m_antes;
    QString m_caminhoAntes;
};

std::unique_ptr<frmActvRec> abreEditor(qint64 actividade)
{
    auto w = std::make_unique<frmActvRec>();
    w->NumeroActividadeSeleccionada = actividade;
    w->ActividadeDeOrcamento = false;
    w->NomeBase = CaminhoBaseDados;
    w->show();
    QApplication::processEvents();
    return w;
}

void BM_AbreComposicaoBaseDados(benchmark::State &state)
{
    ComBaseGrande base;
    const qint64 topo = baseGrande().topo;
    for (auto _ : state) {
        auto w = abreEditor(topo);
        benchmark::DoNotOptimize(w->precoTotal());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetLabel("target < 50 ms");
}

void BM_TresComposicoesEncaixadas(benchmark::State &state)
{
    ComBaseGrande base;
    const qint64 topo = baseGrande().topo;
    for (auto _ : state) {
        std::vector<std::unique_ptr<frmActvRec>> abertas;
        qint64 actividade = topo;
        for (int nivel = 0; nivel < 3 && actividade; ++nivel) {
            abertas.push_back(abreEditor(actividade));
            const frmActvRec &w = *abertas.back();
            actividade = w.UltimaLinhaActividade > 0 ? w.linha(1)->componente : 0;
        }
        benchmark::DoNotOptimize(abertas.back()->precoTotal());
        state.PauseTiming();
        abertas.clear();
        state.ResumeTiming();
    }
    state.SetLabel("target < 150 ms");
}

void BM_AbreListaActividadesBD(benchmark::State &state)
{
    ComBaseGrande base;
    for (auto _ : state) {
        auto w = std::make_unique<frmActividBD>();
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->NRegistos);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetLabel("target < 1000 ms");
}

} // namespace

BENCHMARK(BM_AbreListaActividadesBD)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AbreComposicaoBaseDados)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TresComposicoesEncaixadas)->Unit(benchmark::kMillisecond)->MinTime(2);
