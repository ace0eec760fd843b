// The budget summary and the margins by type on a generated budget of 5,000 articles: loading
// the summary window (every article priced once, the chapters summed in one pass) and applying
// margins by resource type (every article's cost split by type, one transaction). Each benchmark
// shows the SQL statements one run hands to the engine.
//
// Targets, on one core: the summary loaded in under 0.3 s, the margins applied in under 1 s.

#include "GeradorOrcamento.h"

#include "budget/MargensOrcamento.h"
#include "budget/frmResumo.h"
#include "common/Globais.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct OrcamentoMargens
{
    QTemporaryDir pasta;
    QString caminho;
};

OrcamentoMargens &orcamentoMargens()
{
    static OrcamentoMargens o = [] {
        OrcamentoMargens g;
        g.caminho = g.pasta.filePath(QStringLiteral("Margens5000.bvx"));
        std::fprintf(stderr, "Generating the budget (5,000 articles)...\n");
        GeradorOrcamento::Dimensoes d;
        d.artigos = 5000;
        GeradorOrcamento::Gera(g.caminho, g.pasta.filePath(QStringLiteral("Precos.bdd")), d);
        return g;
    }();
    return o;
}

void BM_CarregaResumo(benchmark::State &state)
{
    GeradorOrcamento::OrcamentoAberto aberto(orcamentoMargens().caminho);
    auto w = std::make_unique<frmResumo>();
    w->show();
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        w->Actualizar();
        instrucoes = db::statementsPrepared() - antes;
        benchmark::DoNotOptimize(w->precoTotal());
    }
    state.counters["sql"] = double(instrucoes);
    state.SetLabel("target < 300 ms");
}

void BM_AplicaMargensTipo(benchmark::State &state)
{
    GeradorOrcamento::OrcamentoAberto aberto(orcamentoMargens().caminho);
    MargensTipo::Multiplicadores m = {1.1, 1.2, 1.05, 1.15, 1.3, 1.25};
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // Other multipliers each run, so that every article's margin changes.
        m[0] = m[0] == 1.1 ? 1.12 : 1.1;
        const quint64 antes = db::statementsPrepared();
        MargensTipo::Aplica(DbOrcamento, m);
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["sql"] = double(instrucoes);
    state.SetLabel("target < 1 s");
}

} // namespace

BENCHMARK(BM_CarregaResumo)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AplicaMargensTipo)->Unit(benchmark::kMillisecond)->MinTime(2);
