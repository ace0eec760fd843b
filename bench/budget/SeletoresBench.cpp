// The resource picker on a price database of 20,000 resources: opening it with every type listed,
// and one key typed into its search box, which runs the whole search pass over the rows.
//
// Targets, on one core: the picker open in under 500 ms, one search key in under 50 ms (shown in
// each benchmark's label).

#include "GeradorOrcamento.h"

#include "budget/pickers/frmInserirRecursos.h"
#include "common/Globais.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct BaseRecursos
{
    QTemporaryDir pasta;
    QString caminho;
};

BaseRecursos &baseRecursos()
{
    static BaseRecursos b = [] {
        BaseRecursos g;
        g.caminho = g.pasta.filePath(QStringLiteral("Recursos20000.bdd"));
        std::fprintf(stderr, "Generating the price database (20,000 resources)...\n");
        GeradorOrcamento::GeraBaseDados(g.caminho, 100, 20000);
        return g;
    }();
    return b;
}

// The large price database open for the benchmark's time, every type listed; then as it was.
class ComRecursos
{
public:
    ComRecursos() : m_antes(DbBaseDados), m_caminhoAntes(CaminhoBaseDados), m_opcao(OpcaoFiltro)
    {
        DbBaseDados = db::Database::open(baseRecursos().caminho);
        CaminhoBaseDados = baseRecursos().caminho;
        OpcaoFiltro = 5;
    }
    ~ComRecursos()
    {
        DbBaseDados.close();
        DbBaseDados = m_antes;
        CaminhoBaseDados = m_caminhoAntes;
        OpcaoFiltro = m_opcao;
    }

private:
    db::Database m_antes;
    QString m_caminhoAntes;
    int m_opcao;
};

std::unique_ptr<frmInserirRecursos> abreSeletor()
{
    auto w = std::make_unique<frmInserirRecursos>();
    w->NomeBase = CaminhoBaseDados;
    w->grupoi = QStringLiteral("todos");
    w->show();
    QApplication::processEvents();
    return w;
}

void BM_AbreSeletorRecursos(benchmark::State &state)
{
    ComRecursos base;
    for (auto _ : state) {
        auto w = abreSeletor();
        benchmark::DoNotOptimize(w->Marcas().size());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetLabel("target < 500 ms");
}

void BM_TeclaPesquisaRecursos(benchmark::State &state)
{
    ComRecursos base;
    auto w = abreSeletor();
    const QString textos[] = {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("a")};
    int i = 0;
    for (auto _ : state) {
        w->Text1->setText(textos[i++ % 3]);
        w->Text1_KeyUp(65, 0);
        benchmark::DoNotOptimize(w->Marcas().size());
    }
    state.SetLabel("target < 50 ms");
}

} // namespace

BENCHMARK(BM_AbreSeletorRecursos)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TeclaPesquisaRecursos)->Unit(benchmark::kMillisecond)->MinTime(2);
