// The budget's activity list on a large generated budget: 3,000 activities nested four levels
// deep with 10,000 sub-activity links, used by 10,000 articles. Loading the list prices every
// activity and works out the quantity of each that the budget uses.
//
// Target, on one core: the list loaded in under 0.3 s (shown in the benchmark's label).

#include "GeradorOrcamento.h"

#include "budget/activities/frmActividades.h"
#include "common/Globais.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int kActividadesLista = 3000;
constexpr int kLigacoesLista = 10000;

struct OrcamentoActividades
{
    QTemporaryDir pasta;
    QString caminho;
};

OrcamentoActividades &orcamentoActividades()
{
    static OrcamentoActividades o = [] {
        OrcamentoActividades g;
        g.caminho = g.pasta.filePath(QStringLiteral("Actividades3000.bvx"));
        std::fprintf(stderr, "Generating the budget (3,000 activities, 10,000 links)...\n");
        GeradorOrcamento::Dimensoes d;
        d.actividades = kActividadesLista;
        GeradorOrcamento::Gera(g.caminho, g.pasta.filePath(QStringLiteral("Precos.bdd")), d);
        // More links, each from a later activity to an earlier one, as every generated link goes:
        // the nesting stays free of loops.
        db::Database bd = db::Database::open(g.caminho);
        const qint64 primeira = bd.scalar(QStringLiteral("SELECT MIN(ID) FROM Actividades")).toLong();
        const qint64 ultima = bd.scalar(QStringLiteral("SELECT MAX(ID) FROM Actividades")).toLong();
        std::mt19937 rng(3000);
        db::Transaction t(bd);
        for (qint64 n = bd.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv")).toLong(); n < kLigacoesLista; ++n) {
            const qint64 pai = std::uniform_int_distribution<qint64>(primeira + 1, ultima)(rng);
            const qint64 filho = std::uniform_int_distribution<qint64>(primeira, pai - 1)(rng);
            bd.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 0.5)"),
                       {pai, filho});
        }
        t.commit();
        bd.close();
        return g;
    }();
    return o;
}

void BM_CarregaListaActividades(benchmark::State &state)
{
    const db::Database antes = DbOrcamento;
    const QString caminhoAntes = CaminhoOrcamento;
    CaminhoOrcamento = orcamentoActividades().caminho;
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    for (auto _ : state) {
        auto w = std::make_unique<frmActividades>();
        benchmark::DoNotOptimize(w->NRegistos);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    DbOrcamento.close();
    DbOrcamento = antes;
    CaminhoOrcamento = caminhoAntes;
    state.SetLabel("target < 300 ms");
}

} // namespace

BENCHMARK(BM_CarregaListaActividades)->Unit(benchmark::kMillisecond)->MinTime(2);
