// The article list's two large pastes, each one transaction, on a generated budget of 1,000
// articles: an article list of 5,000 lines copied from a spreadsheet (the first 1,000 over the
// existing articles, the rest new), and one article's composition carried to 500 others. No
// target is set: the figures are printed for comparison between versions.

#include "GeradorOrcamento.h"

#include "budget/list/ColagemArtigos.h"
#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

struct OrcamentoColagem
{
    QTemporaryDir pasta;
    QString caminho;
};

OrcamentoColagem &orcamentoColagem()
{
    static OrcamentoColagem o = [] {
        OrcamentoColagem g;
        g.caminho = g.pasta.filePath(QStringLiteral("Colagem.bvx"));
        std::fprintf(stderr, "Generating the budget to paste into (1,000 articles)...\n");
        GeradorOrcamento::Dimensoes d;
        d.artigos = 1000;
        GeradorOrcamento::Gera(g.caminho, g.pasta.filePath(QStringLiteral("Colagem.bdd")), d);
        return g;
    }();
    return o;
}

std::vector<qint64> colagemArtigos(db::Database &bd)
{
    std::vector<qint64> ids;
    db::RowReader rs(bd, QStringLiteral("SELECT ID FROM Artigos ORDER BY Ordem, ID"));
    while (rs.next())
        ids.push_back(rs.toLong(0));
    return ids;
}

void BM_ColaListaExcel(benchmark::State &state)
{
    QString texto;
    for (int i = 1; i <= 5000; ++i)
        texto += QStringLiteral("A%1\tParede de alvenaria de tijolo furado %1\tm2\t%2,5\r\n").arg(i).arg(i % 97);
    const std::vector<ColagemArtigos::LinhaExcel> linhas = ColagemArtigos::LeListaExcel(texto);
    db::Database bd = db::Database::open(orcamentoColagem().caminho);
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<qint64> existentes = colagemArtigos(bd);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ColagemArtigos::GravaListaExcel(bd, QStringLiteral("Artigos"), existentes, linhas));
    }
    bd.close();
}

void BM_ColaComposicao500(benchmark::State &state)
{
    db::Database bd = db::Database::open(orcamentoColagem().caminho);
    const std::vector<qint64> ids = colagemArtigos(bd);
    const qint64 origem = ids.front();
    const std::vector<qint64> alvos(ids.begin() + 1, ids.begin() + 501);
    for (auto _ : state)
        ColagemArtigos::ColaComposicao(bd, TabelasOrcamento::Conjunto::Base, origem, alvos, QStringLiteral("bench"),
                                       QStringLiteral("bench 01-01-2024"));
    bd.close();
}

} // namespace

BENCHMARK(BM_ColaListaExcel)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ColaComposicao500)->Unit(benchmark::kMillisecond)->MinTime(1);
