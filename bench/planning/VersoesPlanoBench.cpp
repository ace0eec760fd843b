// A new plan version ("Criar Nova Versão") on a large budget: 20,000 articles, 2,000 sub-tasks,
// 10,000 links and 5,000 task resources copied in one transaction (target 1 s).

#include "common/Globais.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/VersoesPlano.h"
#include "platform/db/Database.h"
#include "storage/BasesDeDados.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a large budget in a temporary folder and times planning::criaVersao on it. The budget is
// made through the program's own creation routines, filled in one transaction and given its
// version register before it is closed. The benchmark then opens it again and creates the versions
// on a single connection, so each version is added to a file that already holds the earlier ones.
QString versoesOrcamento()
{
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Versoes.bvx"));
    // The folder is static, so a later call finds the finished file and skips the build.
    if (QFile::exists(caminho))
        return caminho;
    // The creation routines take no arguments, so each path has to be in its global before the
    // call.
    CaminhoBaseDados = pasta.filePath(QStringLiteral("Precos.bdd"));
    BasesDeDados::CriarBaseDados();
    CaminhoOrcamento = caminho;
    BasesDeDados::CriarOrcamento();
    db::Database o = db::Database::open(caminho);
    planning::garanteTabelas(o);
    db::Transaction t(o);
    for (int a = 0; a < 20000; ++a)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, datainicio, duracao) VALUES (?, ?, ?, 1, ?, ?, 5)"),
                  {qint64(a + 1), QString::number(a + 1), QStringLiteral("Artigo %1").arg(a + 1), a % 10 == 0, QDate(2024, 3, 4)});
    // IDArtigo goes 1, 11, 21 up to 19,991. With IDs counted from 1, these are the articles
    // inserted with Bold set.
    for (int s = 0; s < 2000; ++s)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO SubTarefas (Subtarefa, IDArtigo, ordem, datainicio, duracao) VALUES (?, ?, ?, ?, 3)"),
                  {QStringLiteral("Sub %1").arg(s), qint64(1 + 10 * (s % 2000)), qint64(s), QDate(2024, 3, 4)});
    // The links form a single chain: 1 to 2, 2 to 3, up to 10,000 to 10,001.
    for (int l = 0; l < 10000; ++l)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) VALUES (?, 0, ?, 0, 'CI', '0d')"),
                  {qint64(1 + l), qint64(2 + l)});
    for (int r = 1; r <= 50; ++r)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo, unidade, preco) VALUES (?, ?, 1, 'h', 10)"),
                  {qint64(r), QStringLiteral("Recurso %1").arg(r)});
    // One resource for each of the first 5,000 tasks, going round the 50 resources: task 50 gets
    // resource 50 and task 51 gets resource 1 again.
    for (int r = 0; r < 5000; ++r)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) VALUES (?, 0, ?, 1, 0)"),
                  {qint64(1 + r), qint64(1 + r % 50)});
    t.commit();
    planning::criaRegistoVersoes(o);
    o.close();
    return caminho;
}

void BM_CriaVersaoPlano(benchmark::State &state)
{
    db::Database o = db::Database::open(versoesOrcamento());
    for (auto _ : state)
        benchmark::DoNotOptimize(planning::criaVersao(o));
    o.close();
}
// The count is fixed because each pass leaves one more version in the file.
BENCHMARK(BM_CriaVersaoPlano)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
