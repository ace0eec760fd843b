// The chapter plan's task panel: loading one task with 50 resources and 20 predecessors as the
// grid enters its row (target 5 ms), and 1,000 consecutive row changes on a plan of 5,000
// chapters, timed per change.

#include "common/Globais.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/PainelTarefa.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the task panel through a real chapter-plan window over a generated budget file.
// painelOrcamento makes the file once, and JanelaPainel opens it in the global DbOrcamento and
// shows the window for the length of one benchmark. The first benchmark calls the panel's handler
// again and again on the heaviest chapter; the second only moves the grid's row and lets the panel
// follow.
constexpr int kCapitulos = 5000;
constexpr int kRecursosTarefa = 50;
constexpr int kPredecessoresTarefa = 20;
const QDate kInicioPainel(2024, 3, 4);

QTemporaryDir &painelPasta()
{
    // One folder for the whole process, so the file made by the first benchmark is there for the
    // second.
    static QTemporaryDir pasta;
    return pasta;
}

// 5,000 chapters in a finish-to-start chain with one resource each; the last one has 50
// resources and 20 predecessors.
QString painelOrcamento()
{
    const QString caminho = painelPasta().filePath(QStringLiteral("Painel.bvx"));
    // Generating takes thousands of inserts, so a file already made is used again.
    if (QFile::exists(caminho))
        return caminho;
    // The creators take no arguments: the paths reach them through these globals, which must be
    // set before each call.
    CaminhoBaseDados = painelPasta().filePath(QStringLiteral("Precos.bdd"));
    BasesDeDados::CriarBaseDados();
    CaminhoOrcamento = caminho;
    BasesDeDados::CriarOrcamento();
    db::Database o = db::Database::open(caminho);
    planning::garanteTabelas(o);
    // About 15,000 inserts go in as one transaction, with nothing kept until the commit.
    db::Transaction t(o);
    for (int r = 1; r <= kRecursosTarefa; ++r)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo, unidade, preco) VALUES (?, ?, ?, 'h', 10)"),
                  {qint64(r), QStringLiteral("Recurso %1").arg(r), qint64(r % 2 ? 1 : 4)});
    std::vector<qint64> ids;
    for (int c = 0; c < kCapitulos; ++c) {
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, datainicio, duracao) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                  {qint64(c + 1), QString::number(c + 1), QStringLiteral("Capítulo %1").arg(c + 1), true, kInicioPainel, qint64(5)});
        ids.push_back(o.lastInsertId());
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) VALUES (?, 0, ?, 1, 0)"),
                  {ids.back(), qint64(1 + c % kRecursosTarefa)});
        // The chain breaks at every 50th chapter: indexes 0, 50, 100 and so on have no
        // predecessor, which gives 100 runs of 50 and 4,900 links.
        if (c > 0 && c % 50 != 0)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) VALUES (?, 0, ?, 0, 'CI', '0d')"),
                      {ids[std::size_t(c - 1)], ids.back()});
    }
    const qint64 ultima = ids.back();
    // The last chapter already has resource 50 from the loop above; without this delete it would
    // be listed twice, making 51 rows.
    o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TarefasRecursos WHERE tarefa = ?"), {ultima});
    for (int r = 1; r <= kRecursosTarefa; ++r)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) VALUES (?, 0, ?, 2, 0)"),
                  {ultima, qint64(r)});
    // Gives 19 links, from indexes 200, 300 and so on to 2,000; with the chain's own link from the
    // chapter before, the last one has 20 predecessors.
    for (int p = 2; p <= kPredecessoresTarefa; ++p)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) VALUES (?, 0, ?, 0, 'CI', '1d')"),
                  {ids[std::size_t(p * 100)], ultima});
    t.commit();
    planning::escreveInicioProjecto(o, 0, kInicioPainel);
    o.close();
    return caminho;
}

struct JanelaPainel
{
    JanelaPainel()
    {
        // The database is open before the window is built, since the window receives no connection
        // from here.
        DbOrcamento = db::Database::open(painelOrcamento());
        janela = std::make_unique<frmPlanoCapitulos>();
        janela->resize(1920, 1000);
        janela->show();
    }
    ~JanelaPainel()
    {
        // The window goes before the database is replaced by an empty one, so it never outlives
        // the connection it was shown with.
        janela.reset();
        DbOrcamento = db::Database();
    }
    std::unique_ptr<frmPlanoCapitulos> janela;
};

void BM_PainelTarefaCarrega(benchmark::State &state)
{
    JanelaPainel j;
    ui::FlexGrid &g = *j.janela->MSFG;
    g.setCol(planning::ColTarefa);
    // The last row is the chapter with 50 resources and 20 predecessors. It is chosen before the
    // loop, so this first change is not timed.
    g.setRow(g.Rows() - 1);
    for (auto _ : state) {
        // The row stays the same between iterations, so the handler is called directly to make the
        // panel load again.
        j.janela->Painel().MSFG_EnterCell();
        benchmark::DoNotOptimize(j.janela->MSFGrecursos->Rows());
    }
    state.counters["resources"] = j.janela->MSFGrecursos->Rows() - 11;
    state.counters["predecessors"] = j.janela->MSFGpredecessores->Rows() - 11;
}
BENCHMARK(BM_PainelTarefaCarrega)->Unit(benchmark::kMillisecond);

// Each change of row, as the grid's own cursor moves down it: the panel follows every one.
void BM_PainelMudancaLinha(benchmark::State &state)
{
    JanelaPainel j;
    ui::FlexGrid &g = *j.janela->MSFG;
    g.setCol(planning::ColTarefa);
    int linha = 1;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Steps down one row and wraps to 1, never to row 0: with 5,001 rows, 1 gives 2 and
            // 5,000 gives 1. linha outlives the iteration, so the second thousand goes on at row
            // 1,002.
            linha = linha % (g.Rows() - 1) + 1;
            g.setRow(linha);
        }
    }
    // The rate would be changes per second; kInvert turns it into seconds per change, over 3,000
    // changes in the three iterations.
    state.counters["s_per_change"] = benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PainelMudancaLinha)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
