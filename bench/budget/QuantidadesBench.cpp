// The quantity map on generated budgets: opening the window (its whole load, priced by the one
// engine) at 1,000, 3,000 and 10,000 articles, which should grow about linearly, and inserting an
// article on the first row of 5,000 (renumbering every article after it, then the reload). No
// target is set: the figures are printed for comparison between versions.

#include "GeradorOrcamento.h"

#include "budget/quantities/frmQuantidades.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

struct OrcamentosMapa
{
    QTemporaryDir pasta;
    std::map<int, QString> caminhos;
};

const QString &orcamentoMapa(int artigos)
{
    static OrcamentosMapa o;
    auto it = o.caminhos.find(artigos);
    if (it == o.caminhos.end()) {
        std::fprintf(stderr, "Generating a budget of %d articles for the quantity map...\n", artigos);
        GeradorOrcamento::Dimensoes d;
        d.artigos = artigos;
        const QString caminho = o.pasta.filePath(QStringLiteral("Mapa%1.bvx").arg(artigos));
        GeradorOrcamento::Gera(caminho, o.pasta.filePath(QStringLiteral("Mapa%1.bdd").arg(artigos)), d);
        it = o.caminhos.emplace(artigos, caminho).first;
    }
    return it->second;
}

void BM_AbreMapaQuantidades(benchmark::State &state)
{
    DbOrcamento = db::Database::open(orcamentoMapa(int(state.range(0))));
    for (auto _ : state) {
        frmQuantidades w;
        benchmark::DoNotOptimize(w.MSFG->Rows());
    }
    DbOrcamento.close();
}

void BM_InsereNoMapa5000(benchmark::State &state)
{
    DbOrcamento = db::Database::open(orcamentoMapa(5000));
    OrcamentoBloqueado = false;
    frmQuantidades w;
    for (auto _ : state) {
        w.MSFG->select(1, frmQuantidades::ColDescricao, 1, frmQuantidades::ColDescricao);
        w.InserirArtigo_Click();
    }
    DbOrcamento.close();
}

} // namespace

BENCHMARK(BM_AbreMapaQuantidades)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_InsereNoMapa5000)->Unit(benchmark::kMillisecond)->MinTime(1);
