// The budget summary, the margins by type and the ABC curve on a generated budget of 5,000
// articles: loading the summary window (every article priced once, the chapters summed in one
// pass), applying margins by resource type (every article's cost split by type, one
// transaction), loading the ABC curve window (quantities used through every nesting, sorted and
// classed) and one unit-price commit there (the field written, the curve read again). Each
// benchmark shows the SQL statements one run hands to the engine.
//
// Targets, on one core: the summary loaded in under 0.3 s, the margins applied in under 1 s, the
// ABC curve loaded in under 0.5 s and a unit-price commit done in under 0.6 s.

#include "GeradorOrcamento.h"

#include "budget/engine/MargensOrcamento.h"
#include "budget/analysis/frmCurvaABC.h"
#include "budget/analysis/frmResumo.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Times a window's refresh on the budget; total reads the figure the refresh computed.
template <class Janela, class Total>
void MedeActualizar(benchmark::State &state, Total total, const char *alvo)
{
    GeradorOrcamento::OrcamentoAberto aberto(orcamentoMargens().caminho);
    auto w = std::make_unique<Janela>();
    w->show();
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        w->Actualizar();
        instrucoes = db::statementsPrepared() - antes;
        benchmark::DoNotOptimize(total(*w));
    }
    state.counters["sql"] = double(instrucoes);
    state.SetLabel(alvo);
}

void BM_CarregaResumo(benchmark::State &state)
{
    MedeActualizar<frmResumo>(state, [](const frmResumo &w) { return w.precoTotal(); }, "target < 300 ms");
}

void BM_AplicaMargensTipo(benchmark::State &state)
{
    GeradorOrcamento::OrcamentoAberto aberto(orcamentoMargens().caminho);
    MargensTipo::Multiplicadores m = {1.1, 1.2, 1.05, 1.15, 1.3, 1.25};
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // Other multipliers each run, so that every article's margin changes.
        m[0] = m[0] == 1.1 ? 1.12 : 1.1;
        const MargensTipo::Multiplicadores lidos = MargensTipo::Le(DbOrcamento, m);
        const quint64 antes = db::statementsPrepared();
        MargensTipo::Aplica(DbOrcamento, lidos, m);
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["sql"] = double(instrucoes);
    state.SetLabel("target < 1 s");
}

void BM_CarregaCurvaABC(benchmark::State &state)
{
    MedeActualizar<frmCurvaABC>(state, [](const frmCurvaABC &w) { return w.ptotal(); }, "target < 500 ms");
}

void BM_GravaPrecoCurvaABC(benchmark::State &state)
{
    GeradorOrcamento::OrcamentoAberto aberto(orcamentoMargens().caminho);
    auto w = std::make_unique<frmCurvaABC>();
    w->show();
    quint64 instrucoes = 0;
    bool alterna = false;
    for (auto _ : state) {
        // The row in the middle of the list, its price typed as the user types it.
        const int linha = std::max(1, w->MSFG->Rows() / 2);
        if (w->MSFG->TextMatrix(linha, frmCurvaABC::ColNLinha).isEmpty())
            continue;
        w->MSFG->select(linha, frmCurvaABC::ColPreco, linha, frmCurvaABC::ColPreco);
        int f2 = 113;
        w->MSFG_KeyDown(f2, 0);
        w->TXT->setText(alterna ? QStringLiteral("12,5") : QStringLiteral("12,75"));
        alterna = !alterna;
        EdicaoCancelada = false;
        const quint64 antes = db::statementsPrepared();
        w->TXT_LostFocus();
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["sql"] = double(instrucoes);
    state.SetLabel("target < 600 ms");
}

} // namespace

BENCHMARK(BM_CarregaResumo)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AplicaMargensTipo)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CarregaCurvaABC)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GravaPrecoCurvaABC)->Unit(benchmark::kMillisecond)->MinTime(2);
