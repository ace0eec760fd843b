// The measurement sheet's paste of 500 lines from a spreadsheet onto a new sheet: the block is
// parsed, its lines computed and stored in one transaction, and the grid shown again. The
// benchmark shows the SQL statements one paste hands to the engine.
//
// Target, on one core: the 500 lines pasted in under 0.2 s.

#include "GeradorOrcamento.h"

#include "budget/quantities/frmMedicoes.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "storage/EsquemaFicheiros.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct OrcamentoMedicoes
{
    QTemporaryDir pasta;
    QString caminho;
};

OrcamentoMedicoes &orcamentoMedicoes()
{
    static OrcamentoMedicoes o = [] {
        OrcamentoMedicoes g;
        g.caminho = g.pasta.filePath(QStringLiteral("Medicoes100.bvx"));
        std::fprintf(stderr, "Generating the budget (100 articles)...\n");
        GeradorOrcamento::Dimensoes d;
        d.artigos = 100;
        d.actividades = 50;
        d.recursos = 100;
        GeradorOrcamento::Gera(g.caminho, g.pasta.filePath(QStringLiteral("Precos.bdd")), d);
        return g;
    }();
    return o;
}

void BM_ColaMedicoes(benchmark::State &state)
{
    GeradorOrcamento::OrcamentoAberto aberto(orcamentoMedicoes().caminho);
    if (!DbOrcamento.hasTable(QStringLiteral("Medicoes")))
        DbOrcamento.createTable(EsquemaFicheiros::TabelaMedicoes());
    const qint64 artigo = DbOrcamento.scalar(QStringLiteral("SELECT MIN(ID) FROM Artigos")).toLong();
    QStringList linhas;
    for (int i = 0; i < 500; ++i)
        linhas << QStringLiteral("Piso %1\t%2\t3\t2\t1").arg(i % 40).arg(1 + i % 7);
    const QString bloco = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    quint64 instrucoes = 0;
    int linhasGrelha = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM Medicoes WHERE Artigo = ?"), {artigo});
        auto w = std::make_unique<frmMedicoes>();
        w->numeroartigo = artigo;
        w->show();
        QGuiApplication::clipboard()->setText(bloco);
        w->MSFG->select(1, frmMedicoes::ColLocal, 1, frmMedicoes::ColLocal);
        const quint64 antes = db::statementsPrepared();
        state.ResumeTiming();
        w->colar_click();
        state.PauseTiming();
        instrucoes = db::statementsPrepared() - antes;
        linhasGrelha = w->MSFG->Rows() - 1;
        w.reset();
        state.ResumeTiming();
    }
    state.counters["sql"] = double(instrucoes);
    state.counters["linhas"] = double(linhasGrelha);
    state.SetLabel("target < 200 ms");
}

} // namespace

BENCHMARK(BM_ColaMedicoes)->Unit(benchmark::kMillisecond)->MinTime(2);
