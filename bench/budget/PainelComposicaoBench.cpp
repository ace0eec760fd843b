// The docked composition panel reloading one article of 40 composition rows (20 activities with
// a sub-activity each, 20 resources), as the list hands it a new article at every row change.
// Reported as the median and the 95th percentile of the repetitions; no target is set.

#include "budget/engine/EscritaOrcamento.h"
#include "budget/composition/frmArtgActvRec2.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "storage/BasesDeDados.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct OrcamentoPainel
{
    QTemporaryDir pasta;
    QString caminho;
    // The ID of the 40-row article, kept so that the panel can be pointed at it.
    qint64 artigo = 0;
};

OrcamentoPainel &orcamentoPainel()
{
    static OrcamentoPainel o = [] {
        using namespace EscritaOrcamento;
        OrcamentoPainel g;
        // CriarOrcamento takes no path, so the global is set to the new file for the call and put
        // back right after.
        const QString antes = CaminhoOrcamento;
        g.caminho = g.pasta.filePath(QStringLiteral("Painel.bvx"));
        CaminhoOrcamento = g.caminho;
        BasesDeDados::CriarOrcamento();
        CaminhoOrcamento = antes;
        db::Database bd = db::Database::open(g.caminho);
        // Every row below goes in with one commit, which must come before the close.
        db::Transaction t(bd);
        const qint64 grupo = bd.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
        Artigo a;
        a.ordem = 1;
        a.descricao = QStringLiteral("Artigo de 40 linhas");
        a.quantidade = 10.0;
        a.margem = 1.25;
        g.artigo = NovoArtigo(bd, a);
        // Each pass adds two rows to the article, an activity and a resource, so 20 passes make
        // the 40. The same resource is also used by the activity and by its sub-activity, which
        // gives the panel nested costs to follow.
        for (int k = 0; k < 20; ++k) {
            const qint64 r = NovoRecurso(bd, grupo, k % 5, QStringLiteral("Recurso %1").arg(k), QStringLiteral("un"), 100 + k, QString());
            const qint64 sub = NovaActividade(bd, grupo, QStringLiteral("Sub %1").arg(k), QStringLiteral("m2"));
            const qint64 act = NovaActividade(bd, grupo, QStringLiteral("Actividade %1").arg(k), QStringLiteral("m2"));
            RecursoEmActividade(bd, sub, r, 2);
            ActividadeEmActividade(bd, act, sub, 1.5);
            RecursoEmActividade(bd, act, r, 1);
            ActividadeEmArtigo(bd, g.artigo, act, 1 + k);
            RecursoEmArtigo(bd, g.artigo, r, 2 + k);
        }
        t.commit();
        bd.close();
        return g;
    }();
    return o;
}

// Sorts a copy and takes the value at 95% of the count. For 20 repetitions the index is 19, the
// last, so the figure is the slowest repetition.
double percentil95(const std::vector<double> &v)
{
    if (v.empty())
        return 0;
    std::vector<double> o = v;
    std::sort(o.begin(), o.end());
    return o[std::min(o.size() - 1, std::size_t(0.95 * double(o.size())))];
}

void BM_PainelRecarregaArtigo40Linhas(benchmark::State &state)
{
    // Kept so that the budget open before can be put back at the end.
    const db::Database antes = DbOrcamento;
    DbOrcamento = db::Database::open(orcamentoPainel().caminho);
    {
        // The panel lives in a block of its own, so that it is destroyed before the database it
        // reads is closed.
        frmArtgActvRec2 painel;
        painel.estenumeroartigo = orcamentoPainel().artigo;
        painel.Margem = 1.25;
        painel.show();
        // The first showing and painting happen here, outside the timed loop.
        QApplication::processEvents();
        for (auto _ : state) {
            painel.CarregaFlexGrid();
            benchmark::DoNotOptimize(painel.precoTotal());
        }
    }
    DbOrcamento.close();
    DbOrcamento = antes;
    state.SetLabel("no target");
}

} // namespace

// The p95 needs the separate repetitions: each gives one value to percentil95, and just the
// aggregates are printed.
BENCHMARK(BM_PainelRecarregaArtigo40Linhas)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", percentil95);
