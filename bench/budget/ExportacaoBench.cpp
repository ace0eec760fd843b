// The budget's exports to workbooks on the generated 10,000-article budget: the unit-price list
// laid out and saved (sale and cost prices), and the resources with their quantities used.

#include "GeradorOrcamento.h"

#include "budget/ExportacaoExcel.h"
#include "budget/frmArtigos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct OrcamentoExportar
{
    QTemporaryDir pasta;
    QString caminho, caminhoBaseDados;
};

OrcamentoExportar &orcamentoExportar()
{
    static OrcamentoExportar o = [] {
        OrcamentoExportar g;
        g.caminho = g.pasta.filePath(QStringLiteral("Exportar10000.bvx"));
        g.caminhoBaseDados = g.pasta.filePath(QStringLiteral("Exportar10000.bdd"));
        std::fprintf(stderr, "Generating the budget to export (10,000 articles)...\n");
        GeradorOrcamento::Gera(g.caminho, g.caminhoBaseDados);
        return g;
    }();
    return o;
}

// The generated budget open as the program's budget, in euros, for the benchmark's time.
class ComOrcamentoExportar
{
public:
    ComOrcamentoExportar() : m_antes(DbOrcamento), m_caminhoAntes(CaminhoOrcamento)
    {
        Linguagens2::CarregaTextos();
        DivisorMoeda = EscudosPorEuro;
        DecimaisMoeda = 2;
        SimboloMoeda = QStringLiteral(" €");
        CaminhoOrcamento = orcamentoExportar().caminho;
        DbOrcamento = db::Database::open(CaminhoOrcamento);
    }
    ~ComOrcamentoExportar()
    {
        DbOrcamento.close();
        DbOrcamento = m_antes;
        CaminhoOrcamento = m_caminhoAntes;
    }

private:
    db::Database m_antes;
    QString m_caminhoAntes;
};

void BM_ExportaListaPrecos(benchmark::State &state)
{
    ComOrcamentoExportar orcamento;
    auto lista = std::make_unique<frmArtigos>();
    const bool custo = state.range(0) != 0;
    const QString destino = ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, custo);
    for (auto _ : state) {
        const office::WorkbookWriter livro = ExportacaoExcel::LivroOrcamento(*lista->MSFG, custo);
        livro.save(destino);
    }
    state.SetLabel(custo ? "cost prices" : "sale prices");
    lista.reset();
}

void BM_ExportaRecursos(benchmark::State &state)
{
    ComOrcamentoExportar orcamento;
    const QString destino = ExportacaoExcel::NomeLivroRecursos(CaminhoOrcamento);
    for (auto _ : state) {
        const office::WorkbookWriter livro = ExportacaoExcel::LivroRecursos();
        livro.save(destino);
    }
}

BENCHMARK(BM_ExportaListaPrecos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ExportaRecursos)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace
