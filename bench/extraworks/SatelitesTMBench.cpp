// A proposal of 2,000 lines (the re-budgeting articles of a generated budget, with their
// compositions and chapters): its summary by chapter loaded (every line priced once, the
// chapters summed in one pass) and the margins by type applied to its lines (each line's cost
// split by type, one transaction). Each benchmark shows the SQL statements one run hands to the
// engine.
//
// Targets, on one core: the summary loaded in under 0.5 s; applying the margins is timed.

#include "GeradorOrcamento.h"

#include "budget/engine/MargensOrcamento.h"
#include "common/Globais.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmResumoTM.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSatelitesLinhas = 2000;

struct PropostaSatelites
{
    QTemporaryDir pasta;
    QString caminho;
    qint64 proposta = 0;
};

PropostaSatelites &propostaSatelites()
{
    static PropostaSatelites p = [] {
        PropostaSatelites g;
        g.caminho = g.pasta.filePath(QStringLiteral("Satelites.bvx"));
        std::fprintf(stderr, "Generating the budget (%d articles)...\n", kSatelitesLinhas);
        GeradorOrcamento::Dimensoes d;
        d.artigos = kSatelitesLinhas;
        GeradorOrcamento::Gera(g.caminho, g.pasta.filePath(QStringLiteral("Satelites.bdd")), d);
        GeradorOrcamento::OrcamentoAberto aberto(g.caminho);
        BasesDeDados::CriarTabelasReorcamentacao();
        BasesDeDados::CopiarDadosReorcamentacao();
        Propostas::CriaTabela();
        g.proposta = Propostas::Cria();
        // The proposal's lines are the re-budgeting articles under the same IDs, so that their
        // compositions copy as they stand.
        db::Transaction t(DbOrcamento);
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtigos"));
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtigos (ID, TMID, Ordem, Art, Descricao, Unidade, Quantidade, Margem, "
                                           "PrecoDirecto, TipoPrecoDirecto, Capitulo, Bold) SELECT ID, ?, Ordem, Art, Descricao, "
                                           "Unidade, Quantidade, Margem, PrecoDirecto, TipoPrecoDirecto, Capitulo, Bold FROM ROArtigos"),
                            {g.proposta});
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) "
                                           "SELECT Artigo, Actividade, QuantidadeActividade FROM ROArtgActividades"));
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) "
                                           "SELECT Artigo, Recurso, QuantidadeRecurso FROM ROArtgRecursos"));
        t.commit();
        return g;
    }();
    return p;
}

void BM_CarregaResumoTM(benchmark::State &state)
{
    PropostaSatelites &p = propostaSatelites();
    GeradorOrcamento::OrcamentoAberto aberto(p.caminho);
    auto w = std::make_unique<frmResumoTM>();
    w->TMId = p.proposta;
    w->show();
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        w->Actualizar();
        instrucoes = db::statementsPrepared() - antes;
        benchmark::DoNotOptimize(w->precoTotal());
    }
    state.counters["sql"] = double(instrucoes);
    state.counters["capitulos"] = w->MSFG->Rows() - 1;
    state.SetLabel("target < 500 ms");
}

void BM_AplicaMargensTM(benchmark::State &state)
{
    PropostaSatelites &p = propostaSatelites();
    GeradorOrcamento::OrcamentoAberto aberto(p.caminho);
    MargensTipo::Multiplicadores m = {1.1, 1.2, 1.05, 1.15, 1.3, 1.25};
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // Other multipliers each run, so that every line's margin changes.
        m[0] = m[0] == 1.1 ? 1.12 : 1.1;
        const MargensTipo::Multiplicadores lidos = MargensTipo::Le(DbOrcamento, m);
        const quint64 antes = db::statementsPrepared();
        MargensTipo::Aplica(DbOrcamento, lidos, m, {}, p.proposta);
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["sql"] = double(instrucoes);
}

BENCHMARK(BM_CarregaResumoTM)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AplicaMargensTM)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
