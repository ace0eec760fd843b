// The article list's works-plan task list on a generated budget of 3,000 articles, 2,000 of them
// tied to tasks of a 3,000-task plan: loading the list reads the plan, lists its tasks and
// compares every tied article's label with its task's. Then "Atualizar a partir do Project" on
// 5,000 articles tied to the tasks of a 5,000-task plan whose tasks are chained by links: every
// tied article takes its task's dates, predecessors and successors. No target is set: the figures
// are printed for comparison between versions.

#include "GeradorOrcamento.h"

#include "budget/list/frmArtigos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "storage/PropriedadesOrcamento.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTarefasPlano = 3000;
constexpr int kArtigosLigados = 2000;

// A generated budget of artigos articles whose first ligados are tied, in order, to the tasks of
// a plan of tarefas tasks; in a chained plan each task is linked to the one before it and every
// tenth also to the one ten rows up, with a lag.
struct OrcamentoPlano
{
    OrcamentoPlano(const QString &nome, int artigos, int tarefas, int ligados, bool encadeadas);

    QTemporaryDir pasta;
    QString caminho;
};

OrcamentoPlano::OrcamentoPlano(const QString &nome, int artigos, int tarefas, int ligados, bool encadeadas)
{
    caminho = pasta.filePath(nome + QStringLiteral(".bvx"));
    std::fprintf(stderr, "Generating the budget (%d articles) and its plan (%d tasks)...\n", artigos, tarefas);
    GeradorOrcamento::Dimensoes d;
    d.artigos = artigos;
    GeradorOrcamento::Gera(caminho, pasta.filePath(nome + QStringLiteral(".bdd")), d);

    const QString plano = pasta.filePath(nome + QStringLiteral(".xml"));
    QByteArray xml = R"(<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>)";
    for (int i = 1; i <= tarefas; ++i) {
        xml += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Tarefa %1</Name><OutlineLevel>1</OutlineLevel>"
                              "<Start>2026-03-02T08:00:00</Start><Duration>PT16H0M0S</Duration>")
                   .arg(i)
                   .toUtf8();
        if (encadeadas && i > 1)
            xml += QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>1</Type></PredecessorLink>")
                       .arg(i - 1)
                       .toUtf8();
        if (encadeadas && i > 10 && i % 10 == 0)
            xml += QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>3</Type><LinkLag>4800</LinkLag>"
                                  "</PredecessorLink>")
                       .arg(i - 10)
                       .toUtf8();
        xml += "</Task>";
    }
    xml += "</Tasks></Project>";
    QFile f(plano);
    if (f.open(QIODevice::WriteOnly))
        f.write(xml);
    f.close();

    db::Database bd = db::Database::open(caminho);
    db::Transaction t(bd);
    PropriedadesOrcamento::Gravar(bd, PropriedadesOrcamento::LinhaCaminhoPlano, plano);
    std::vector<qint64> ids;
    {
        db::RowReader rs(bd, QStringLiteral("SELECT ID FROM Artigos ORDER BY Ordem, ID"));
        while (int(ids.size()) < ligados && rs.next())
            ids.push_back(rs.toLong(0));
    }
    int n = 0;
    for (qint64 id : ids) {
        ++n;
        bd.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("UPDATE Artigos SET PlanoUniqueID = ?, PlanoNome = ? WHERE ID = ?"),
                   {qint64(n), QStringLiteral("%1. Tarefa %1").arg(n), id});
    }
    t.commit();
    bd.close();
}

OrcamentoPlano &orcamentoPlano()
{
    static OrcamentoPlano o(QStringLiteral("Plano3000"), 3000, kTarefasPlano, kArtigosLigados, false);
    return o;
}

void BM_CarregaTarefasPlano(benchmark::State &state)
{
    const db::Database antes = DbOrcamento;
    const QString caminhoAntes = CaminhoOrcamento;
    Linguagens2::CarregaTextos();
    CaminhoOrcamento = orcamentoPlano().caminho;
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    {
        auto lista = std::make_unique<frmArtigos>();
        lista->resize(1200, 700);
        lista->MostraVistaPlaneamento();
        lista->MSProject();
        for (auto _ : state)
            lista->CarregaTarefasProject();
        state.SetLabel(lista->planoAberto() ? "2,000 tied of 3,000 articles" : "the plan did not open");
    }
    DbOrcamento.close();
    DbOrcamento = antes;
    CaminhoOrcamento = caminhoAntes;
}

void BM_ActualizaDoPlano(benchmark::State &state)
{
    static OrcamentoPlano o(QStringLiteral("Ligado5000"), 5000, 5000, 5000, true);
    const db::Database antes = DbOrcamento;
    const QString caminhoAntes = CaminhoOrcamento;
    Linguagens2::CarregaTextos();
    CaminhoOrcamento = o.caminho;
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    {
        auto lista = std::make_unique<frmArtigos>();
        lista->resize(1200, 700);
        lista->MostraVistaPlaneamento();
        lista->MSProject();
        int ligados = 0;
        for (auto _ : state) {
            lista->UserControl12_Click();
            ligados = int(DbOrcamento.scalar(QStringLiteral("SELECT count(*) FROM Artigos WHERE PlanoSucessores > ' '")).toLong());
        }
        state.SetLabel(QStringLiteral("%1 tied rows with successors").arg(ligados).toStdString());
    }
    DbOrcamento.close();
    DbOrcamento = antes;
    CaminhoOrcamento = caminhoAntes;
}

} // namespace

BENCHMARK(BM_CarregaTarefasPlano)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ActualizaDoPlano)->Unit(benchmark::kMillisecond)->Iterations(3);
