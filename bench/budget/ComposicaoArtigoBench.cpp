// The article composition editor on a large generated budget: opening it on the article with the
// most composition lines, and ten Ctrl+1 steps (open an article, Ctrl+1 closes it, the article
// priced again as the list prices it, on to the next priced article). No target is set for
// either: the figures are printed for comparison between versions.

#include "GeradorOrcamento.h"

#include "budget/engine/MotorPrecos.h"
#include "budget/composition/frmArtgActvRec.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The generated budget, made once: the article with the most lines, and priced articles in list
// order for the Ctrl+1 steps.
struct OrcamentoComposicoes
{
    QTemporaryDir pasta;
    QString caminho;
    qint64 maior = 0;
    std::vector<qint64> artigos;
};

OrcamentoComposicoes &orcamentoComposicoes()
{
    static OrcamentoComposicoes o = [] {
        OrcamentoComposicoes g;
        g.caminho = g.pasta.filePath(QStringLiteral("Composicoes.bvx"));
        std::fprintf(stderr, "Generating the budget (10,000 articles)...\n");
        GeradorOrcamento::Gera(g.caminho, g.pasta.filePath(QStringLiteral("Composicoes.bdd")));
        db::Database bd = db::Database::open(g.caminho);
        g.maior = bd.scalar(QStringLiteral(
                              "SELECT Artigo FROM (SELECT Artigo FROM ArtgActividades UNION ALL SELECT Artigo FROM ArtgRecursos) "
                              "GROUP BY Artigo ORDER BY COUNT(*) DESC, Artigo LIMIT 1"))
                      .toLong();
        db::Recordset rs = bd.openRecordset(QStringLiteral(
            "SELECT ID FROM Artigos WHERE ID IN (SELECT Artigo FROM ArtgActividades UNION SELECT Artigo FROM ArtgRecursos) "
            "ORDER BY Ordem, ID LIMIT 11"));
        for (; !rs.eof(); rs.moveNext())
            g.artigos.push_back(rs.value(0).toLong());
        bd.close();
        return g;
    }();
    return o;
}

// DbOrcamento on the generated budget for the benchmark's time, then as it was.
class ComOrcamentoComposicoes
{
public:
    ComOrcamentoComposicoes() : m_antes(DbOrcamento), m_caminhoAntes(CaminhoOrcamento)
    {
        DbOrcamento = db::Database::open(orcamentoComposicoes().caminho);
        CaminhoOrcamento = orcamentoComposicoes().caminho;
    }
    ~ComOrcamentoComposicoes()
    {
        DbOrcamento.close();
        DbOrcamento = m_antes;
        CaminhoOrcamento = m_caminhoAntes;
    }

private:
    db::Database m_antes;
    QString m_caminhoAntes;
};

// The editor as the list opens it: the article's members, the load, the window shown.
std::unique_ptr<frmArtgActvRec> abreArtigo(qint64 artigo)
{
    auto w = std::make_unique<frmArtgActvRec>();
    w->estenumeroartigo = artigo;
    w->Margem = 1.25;
    w->quantidadeartigo = 10;
    w->quantidadeUN = QStringLiteral("un");
    w->ACarregar = true;
    w->CarregaFlexGrid();
    w->show();
    QApplication::processEvents();
    return w;
}

void BM_AbreComposicaoArtigoMaior(benchmark::State &state)
{
    ComOrcamentoComposicoes orcamento;
    const qint64 artigo = orcamentoComposicoes().maior;
    for (auto _ : state) {
        auto w = abreArtigo(artigo);
        benchmark::DoNotOptimize(w->precoTotal());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetLabel("no target");
}

void BM_DezPassosCtrl1(benchmark::State &state)
{
    ComOrcamentoComposicoes orcamento;
    const std::vector<qint64> &artigos = orcamentoComposicoes().artigos;
    for (auto _ : state) {
        double soma = 0;
        for (std::size_t k = 0; k < 10 && k < artigos.size(); ++k) {
            auto w = abreArtigo(artigos[k]);
            int ctrl1 = 49;
            w->MSFG_KeyDown(ctrl1, 2);
            MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
            soma += motor.CustoArtigo(artigos[k], db::Value());
        }
        AbrirArtigoSeguinte = false;
        benchmark::DoNotOptimize(soma);
    }
    state.SetLabel("no target");
}

} // namespace

BENCHMARK(BM_AbreComposicaoArtigoMaior)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DezPassosCtrl1)->Unit(benchmark::kMillisecond)->MinTime(2);
