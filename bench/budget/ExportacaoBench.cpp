// The budget's exports to workbooks on the generated 10,000-article budget: the unit-price list
// laid out and saved (sale and cost prices), and the resources with their quantities used. Beside
// them, the quantities used of all five resource types as the resource list computes them, and
// the same sums from one recursive query, for comparison.

#include "GeradorOrcamento.h"

#include "budget/exchange/ExportacaoExcel.h"
#include "budget/engine/RecursosOrcamento.h"
#include "budget/list/frmArtigos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct OrcamentoExportar
{
    QTemporaryDir pasta;
    QString caminho, caminhoBaseDados;
};

// Generated on the first call and shared by the benchmarks below, which read the budget without
// changing its articles. That first call comes from a constructor ahead of the timing loop, so
// generation is not timed.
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
    // The initialisers copy the program's open budget and path before the body replaces them; the
    // destructor needs both copies.
    ComOrcamentoExportar() : m_antes(DbOrcamento), m_caminhoAntes(CaminhoOrcamento)
    {
        Linguagens2::CarregaTextos();
        // The generator multiplies its euro prices by EscudosPorEuro before storing them, so the
        // same constant as divisor brings them back to euros.
        DivisorMoeda = EscudosPorEuro;
        DecimaisMoeda = 2;
        SimboloMoeda = QStringLiteral(" €");
        CaminhoOrcamento = orcamentoExportar().caminho;
        DbOrcamento = db::Database::open(CaminhoOrcamento);
    }
    ~ComOrcamentoExportar()
    {
        // Closing must come before the assignment: afterwards DbOrcamento stands for the earlier
        // budget, and that one would be closed instead.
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
    // The list window is built once, after the budget is open and before the loop. Only laying out
    // its grid as a workbook and saving it are timed, not loading the list.
    auto lista = std::make_unique<frmArtigos>();
    const bool custo = state.range(0) != 0;
    const QString destino = ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, custo);
    for (auto _ : state) {
        // Each round lays the workbook out anew and saves it to the same path, so later rounds
        // write where the first one did.
        const office::WorkbookWriter livro = ExportacaoExcel::LivroOrcamento(*lista->MSFG, custo);
        livro.save(destino);
    }
    state.SetLabel(custo ? "cost prices" : "sale prices");
    // The window goes while the budget is still open; orcamento closes it only when the function
    // ends.
    lista.reset();
}

void BM_ExportaRecursos(benchmark::State &state)
{
    ComOrcamentoExportar orcamento;
    const QString destino = ExportacaoExcel::NomeLivroRecursos(CaminhoOrcamento);
    for (auto _ : state) {
        // LivroRecursos takes no database, so it relies on the global budget that orcamento has
        // opened.
        const office::WorkbookWriter livro = ExportacaoExcel::LivroRecursos();
        livro.save(destino);
    }
}

void BM_QuantidadesUtilizadas(benchmark::State &state)
{
    ComOrcamentoExportar orcamento;
    std::size_t recursos = 0;
    for (auto _ : state) {
        const auto q = RecursosOrcamento::QuantidadesUtilizadas(DbOrcamento, TabelasOrcamento::Conjunto::Base);
        // The number of resources goes into the label, where it can be set against the recursive
        // query's count.
        recursos = q.size();
        benchmark::DoNotOptimize(recursos);
    }
    state.SetLabel(std::to_string(recursos) + " resources used");
}

// Every path from an article line down the sub-activities, enumerated by the database itself.
void BM_QuantidadesCteRecursiva(benchmark::State &state)
{
    ComOrcamentoExportar orcamento;
    // Each row of uso is one path, with the quantities multiplied along it. An article of 10 using
    // 2 of an activity gives 20; 0.5 of a sub-activity gives 10; 3 of a resource in that gives 30.
    // UNION ALL matters: two paths may yield equal rows, and UNION would drop one and lose its
    // quantity. The recursion ends only because the generated links have no loops. The last SELECT
    // adds the resources placed directly on articles.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE uso(Actividade, Q) AS ("
        " SELECT L.Actividade, L.QuantidadeActividade * A.Quantidade FROM ArtgActividades L INNER JOIN Artigos A ON A.ID = L.Artigo"
        " UNION ALL"
        " SELECT V.Actividade2, uso.Q * V.QuantidadeActividade FROM uso INNER JOIN ActvActv V ON V.Actividade1 = uso.Actividade) "
        "SELECT Recurso, SUM(Q) FROM ("
        " SELECT R.Recurso, R.QuantidadeRecurso * uso.Q AS Q FROM uso INNER JOIN ActvRecursos R ON R.Actividade = uso.Actividade"
        " UNION ALL"
        " SELECT L.Recurso, L.QuantidadeRecurso * A.Quantidade FROM ArtgRecursos L INNER JOIN Artigos A ON A.ID = L.Artigo) "
        "GROUP BY Recurso");
    std::size_t recursos = 0;
    for (auto _ : state) {
        recursos = 0;
        // Reading to the end makes the query deliver every group; the count starts from zero each
        // round, so the label shows one round's total.
        for (db::Recordset rs = DbOrcamento.openRecordset(sql); !rs.eof(); rs.moveNext())
            ++recursos;
        benchmark::DoNotOptimize(recursos);
    }
    state.SetLabel(std::to_string(recursos) + " resources used");
}

// The argument picks the prices: 0 for sale, 1 for cost.
BENCHMARK(BM_ExportaListaPrecos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ExportaRecursos)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_QuantidadesUtilizadas)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_QuantidadesCteRecursiva)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace
