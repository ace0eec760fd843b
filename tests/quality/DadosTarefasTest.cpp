/*
 * Covers planned tasks from their definitions to the reminder messages. Definitions are kept in
 * one file and the marks of months done in another, the latter by task, year and, for site
 * direction, work. The calendar model joins both with the list of people into lines of month
 * states, and the reminders turn the unfinished tasks of one month into a message per person.
 * Tests therefore add people and tasks first, then marks, and only then build lines and messages.
 * Sistema and Obras are the two views that run through all of these steps.
 */
#include "FixtureTarefas.h"

#include "common/Globais.h"
#include "quality/data/LembretesTarefas.h"
#include "quality/data/ModeloCalendarioTarefas.h"
#include "support/Fixture.h"

#include <QFile>

namespace {

using Estado = ModeloCalendarioTarefas::Estado;

// Adds nothing to the base; its own name gives these tests a suite of their own in GoogleTest.
class DadosTarefasTest : public FixtureTarefas
{
};

TEST_F(DadosTarefasTest, FlagsAnywhereElseAreRefusedNamingFileAndTable)
{
    // An older file whose first month sits where the ninth field should be.
    QFile::remove(ficheiro(Ficheiro::Tarefas));
    {
        db::Database f = db::Database::create(ficheiro(Ficheiro::Tarefas));
        // Creates just the first table of the layout. The table of the other view is missing on
        // purpose, which the last check of this test relies on.
        db::TableDef t = EsquemaQualidade::Tabelas(Ficheiro::Tarefas).front();
        // Positions count from 0, so these are the ninth and tenth fields. The names and types are
        // all still present, so a check that ignored the order would accept the table.
        std::swap(t.fields[8], t.fields[9]);
        f.createTable(t);
    }
    // A plain try block, because the text of the exception is examined as well as its type.
    try {
        DadosTarefas::Definicoes d(pasta, Vista::Sistema);
        FAIL() << "a table laid out otherwise was read";
    } catch (const EsquemaQualidade::FormatoInvalido &e) {
        const QString texto = QString::fromStdString(e.what());
        EXPECT_TRUE(texto.contains(QLatin1String("carvelo.tarefas"))) << e.what();
        EXPECT_TRUE(texto.contains(QLatin1String("tarefas"))) << e.what();
    }
    // The site-direction table, missing altogether, is refused the same way.
    EXPECT_THROW(DadosTarefas::Definicoes(pasta, Vista::Obras), EsquemaQualidade::FormatoInvalido);
}

TEST_F(DadosTarefasTest, DefinitionsAreListedInOrderAndWrittenFieldByField)
{
    DadosTarefas::Definicoes store(pasta, Vista::Sistema);
    // Added out of order: `b` has number 2, `a` number 1, and `c` has the lowest process but comes
    // last. The list is expected by process and then number, c, a, b, and not by Id.
    const qint64 b = tarefa(Vista::Sistema, QStringLiteral("PR05"), 2, QStringLiteral("Ana"), {3});
    const qint64 a = tarefa(Vista::Sistema, QStringLiteral("PR05"), 1, QStringLiteral("Rui"), {1, 12});
    const qint64 c = tarefa(Vista::Sistema, QStringLiteral("PR01"), 9, QString(), {});
    std::vector<qint64> ids;
    for (const auto &d : store.Lista())
        ids.push_back(d.id);
    EXPECT_EQ(ids, (std::vector<qint64>{c, a, b}));

    // Another user's change to a field this user did not touch survives this user's write.
    auto antes = *store.Le(a);
    auto depois = antes;
    depois.processo = QStringLiteral("PR00");
    // Months are indexed from 0, so this adds June to a task planned for January and December,
    // which are indexes 0 and 11.
    depois.meses[5] = true;
    {
        db::Database f = db::Database::open(ficheiro(Ficheiro::Tarefas));
        // Writes past the store after `antes` was read, as another user would. `antes` and
        // `depois` both hold the old registo, so the update must leave that field alone.
        f.execute(fixtureDoor(), QStringLiteral("UPDATE tarefas SET registo = 'outro' WHERE Id = ?"), {a});
    }
    ASSERT_TRUE(store.Actualiza(antes, depois).saved());
    const auto lido = *store.Le(a);
    EXPECT_EQ(lido.registo, QStringLiteral("outro"));
    EXPECT_EQ(lido.processo, QStringLiteral("PR00"));
    EXPECT_TRUE(lido.meses[0] && lido.meses[5] && lido.meses[11] && !lido.meses[1]);

    // Deleted: gone for reads and writes, and its Id never comes back to a new task.
    ASSERT_TRUE(store.Elimina(b));
    EXPECT_FALSE(store.Le(b));
    auto apagada = antes;
    apagada.id = b;
    // The row is sought by the Id of the first record: `apagada` carries the deleted Id, while
    // `depois` still carries that of `a`, whose row exists. The read after it makes sure the
    // update did not create the row again.
    EXPECT_EQ(store.Actualiza(apagada, depois).outcome, db::SaveResult::Outcome::Gone);
    EXPECT_FALSE(store.Le(b));
    EXPECT_FALSE(store.Elimina(b));
    const qint64 nova = tarefa(Vista::Sistema, QStringLiteral("PR09"), 1, QString(), {});
    ASSERT_TRUE(store.Elimina(nova));
    // `nova` had the highest Id when it was deleted, so numbering by "highest plus one" would hand
    // it out again. Marks refer to a task by its Id, and a new task with an old Id would take over
    // any marks still kept under it.
    EXPECT_GT(tarefa(Vista::Sistema, QStringLiteral("PR09"), 1, QString(), {}), nova);
}

TEST_F(DadosTarefasTest, MarksFindOrCreateOneRowPerKeyAndNeverDeleteIt)
{
    const qint64 id = tarefa(Vista::Obras, QStringLiteral("PR02"), 1, QString(), {1, 2});
    DadosTarefas::Marcas um(pasta, Vista::Obras);
    DadosTarefas::Marcas outro(pasta, Vista::Obras);
    // Two connections marking first, each having read no row: one row, both months kept.
    const DadosTarefas::MarcaMes janeiro = um.LeMes(id, 2025, QStringLiteral("OB1  "), 1);
    // Both reads come before either write, so each connection believes that there is no row yet.
    // The second write has to find the row made by the first and add its month to it. "OB1  " and
    // "OB1" must count as the same work for that to happen.
    const DadosTarefas::MarcaMes fevereiro = outro.LeMes(id, 2025, QStringLiteral("OB1"), 2);
    EXPECT_TRUE(um.DefineMes(janeiro, true).saved());
    EXPECT_TRUE(outro.DefineMes(fevereiro, true).saved());
    // Another work for the same task and year is another key, hence the second row counted below.
    um.DefineMes(um.LeMes(id, 2025, QStringLiteral("OB2"), 2), true);
    db::Database f = db::Database::open(ficheiro(Ficheiro::TarefasUtil));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM tarefasobras")).toLong(), 2);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM tarefasobras WHERE obra = 'OB1'")).toLong(), 1);

    // An older row that kept the works list's blanks is found and written.
    f.execute(fixtureDoor(), QStringLiteral("INSERT INTO tarefasobras (IDTarefa, ano, obra, mar) VALUES (?, 2024, 'OB1   ', 1)"), {id});
    // The stored work ends in three blanks and is asked for without them. December must go into
    // that same row, beside the March already there; a comparison of the exact text would add a
    // second row for 2024.
    um.DefineMes(um.LeMes(id, 2024, QStringLiteral("OB1"), 12), true);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM tarefasobras WHERE ano = 2024")).toLong(), 1);

    // Back to not done: the row stays with No.
    um.DefineMes(um.LeMes(id, 2025, QStringLiteral("OB1"), 1), false);
    const auto ano = um.Ano(2025);
    // The key uses the work without trailing blanks. A missing key makes at() throw, so a deleted
    // row would fail here and not pass as "not done".
    const auto ob1 = ano.at({id, QStringLiteral("OB1")});
    EXPECT_FALSE(ob1[0]);
    EXPECT_TRUE(ob1[1]);
    // Index 11 is the December marked through the store and index 2 the March written by the
    // direct insert.
    EXPECT_EQ(um.Le(id, 2024, QStringLiteral("OB1 "))[11], true);
    EXPECT_EQ(um.Le(id, 2024, QStringLiteral("OB1 "))[2], true);
    // The three rows are OB1 and OB2 for 2025 and OB1 for 2024. Taking back the January mark
    // removed none of them.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM tarefasobras")).toLong(), 3);
}

TEST_F(DadosTarefasTest, DueMonths)
{
    struct Caso { int ano; int mes; QDate hoje; bool devido; };
    // The current month opens between 22 and 23 March, while April stays closed on the 23rd. Past
    // months are open. The pairs around New Year need the year compared before the month: December
    // 2024 is past on 1 January 2025 although 12 is greater than 1, and January 2026 is still to
    // come on 31 December 2025.
    const Caso casos[] = {
        {2025, 3, QDate(2025, 3, 22), false}, {2025, 3, QDate(2025, 3, 23), true},
        {2025, 4, QDate(2025, 3, 23), false}, {2024, 12, QDate(2025, 1, 1), true},
        {2025, 2, QDate(2025, 3, 1), true},   {2026, 1, QDate(2025, 12, 31), false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ModeloCalendarioTarefas::MesMarcavel(c.ano, c.mes, c.hoje), c.devido) << c.ano << "/" << c.mes << " on " << c.hoje.toString().toStdString();
}

TEST_F(DadosTarefasTest, SystemViewColoursPeopleAndShowsStates)
{
    pessoa(QStringLiteral("ANA.SILVA"), QStringLiteral("Ana"), QStringLiteral("ana@firma.pt"), 200, 100, 50);
    // A second person with the same name but another address and colour, to show which of the two
    // a task is given.
    pessoa(QStringLiteral("outra"), QStringLiteral("Ana"), QStringLiteral("ana2@firma.pt"), 1, 1, 1);
    const qint64 t1 = tarefa(Vista::Sistema, QStringLiteral("PR01"), 1, QStringLiteral("Ana"), {1, 2});
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 2, QString(), {3});
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 3, QStringLiteral("Ana"), {3}, QStringLiteral("Diretor de Obra"));
    DadosTarefas::Marcas sistema(pasta, Vista::Sistema);
    sistema.DefineMes(sistema.LeMes(t1, 2025, QString(), 2), true);
    // May is not in this task's plan {1, 2}, so the mark stands for work done without being
    // planned.
    sistema.DefineMes(sistema.LeMes(t1, 2025, QString(), 5), true);

    db::Database controlo = db::Database::open(caminho());
    const auto pessoas = UtilizadoresControlo::Lista(controlo);
    // Finds the person by login without regard to case, since the list has "ANA.SILVA", and
    // returns the name that tasks use.
    const QString eu = ModeloCalendarioTarefas::ResponsavelDe(pessoas, QStringLiteral("ana.silva"));
    EXPECT_EQ(eu, QStringLiteral("Ana"));
    const auto linhas = ModeloCalendarioTarefas::Sistema(pasta, 2025, pessoas, eu);
    ASSERT_EQ(linhas.size(), 2u); // the directors' general task is not a system row
    // Plan {1, 2} and marks {2, 5} give January planned, February done, March neither, and May
    // done though not planned.
    EXPECT_EQ(linhas[0].meses[0], Estado::Planeado);
    EXPECT_EQ(linhas[0].meses[1], Estado::Feito);
    EXPECT_EQ(linhas[0].meses[2], Estado::NaoPlaneado);
    EXPECT_EQ(linhas[0].meses[4], Estado::FeitoNaoPlaneado);
    EXPECT_EQ(linhas[0].cor, (std::array<int, 3>{200, 100, 50})); // the first person of that name wins
    EXPECT_EQ(linhas[0].email, QStringLiteral("ana@firma.pt"));
    EXPECT_TRUE(linhas[0].minha);
    // An empty name is nobody's: no colour, no address, not the user's even without a name.
    EXPECT_FALSE(linhas[1].cor);
    EXPECT_TRUE(linhas[1].email.isEmpty());
    // Here both the user's name and the task's responsible are empty. Comparing them as they are
    // would make the task the user's own, so an empty name must not match.
    EXPECT_FALSE(ModeloCalendarioTarefas::Sistema(pasta, 2025, pessoas, QString())[1].minha);
    // Another year has no marks.
    EXPECT_EQ(ModeloCalendarioTarefas::Sistema(pasta, 2024, pessoas, eu)[0].meses[1], Estado::Planeado);
}

} // namespace

namespace {

class LembretesTest : public FixtureTarefas
{
protected:
    // Reads the list again on each call, so people added earlier in the test are in it, and the
    // connection ends with the function.
    ModeloCalendarioTarefas::Pessoas pessoas()
    {
        db::Database controlo = db::Database::open(caminho());
        return UtilizadoresControlo::Lista(controlo);
    }
};

TEST_F(LembretesTest, EachPersonGetsLastMonthsTasksNotDoneInBothViews)
{
    // Set before any message is built, so that the exact texts compared below do not depend on a
    // value left by earlier code.
    IdiomaActual = 1;
    pessoa(QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("ana@firma.pt"));
    pessoa(QStringLiteral("rui"), QStringLiteral("Rui"), QStringLiteral("rui@firma.pt"));
    // Sem has a task but no address, and Nada has an address but no task. Neither gets a message,
    // but only Sem is reported as lacking an address.
    pessoa(QStringLiteral("sem"), QStringLiteral("Sem"), QString());
    pessoa(QStringLiteral("nada"), QStringLiteral("Nada"), QStringLiteral("nada@firma.pt"));
    const qint64 a1 = tarefa(Vista::Sistema, QStringLiteral("PR01"), 1, QStringLiteral("Ana"), {4, 12});
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 2, QStringLiteral("Ana"), {4, 12});
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 3, QStringLiteral("Ana"), {5});  // not planned in April
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 4, QStringLiteral("Rui"), {4}, QStringLiteral("Diretor de Obra"));
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 5, QStringLiteral("Sem"), {4});
    DadosTarefas::Marcas sistema(pasta, Vista::Sistema);
    // Marks April as done for PR01.1, which leaves PR01.2 as Ana's only open task of that month.
    sistema.DefineMes(sistema.LeMes(a1, 2025, QString(), 4), true);

    // The variable is named after the month of the run and holds the month reported on, as its
    // first day: a run on 10 May gives 1 April. A run in January goes back to December of the year
    // before.
    const QDate maio = LembretesTarefas::MesReferencia(QDate(2025, 5, 10));
    EXPECT_EQ(maio, QDate(2025, 4, 1));
    EXPECT_EQ(LembretesTarefas::MesReferencia(QDate(2025, 1, 3)), QDate(2024, 12, 1));

    QStringList semEndereco;
    // The last argument brings in the tasks of the site directors, which the plain system view
    // leaves out. Rui's message depends on it.
    const auto linhas = ModeloCalendarioTarefas::Sistema(pasta, maio.year(), pessoas(), QString(), true);
    const auto mensagens = LembretesTarefas::Constroi(linhas, false, pessoas(), maio, semEndereco);
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].assunto.toStdString(), "SGQ: TAREFAS POR CONCLUIR - Ana (abril/2025)");
    // PR01.1 is done and PR01.3 is planned for May only, so PR01.2 is left and takes number 1. The
    // numbers count the lines of the message and are not those of the tasks.
    EXPECT_EQ(mensagens[0].corpo.toStdString(), "Ana:\r\n\r\n(1) - Ação PR01.2 ()");
    EXPECT_EQ(mensagens[1].corpo.toStdString(), "Rui:\r\n\r\n(1) - Ação PR01.4 ()"); // a director's row is reported too
    EXPECT_EQ(semEndereco, QStringList{QStringLiteral("Sem")});

    // January reports December of the year before, where everything of Ana's was planned.
    const QDate janeiro = LembretesTarefas::MesReferencia(QDate(2026, 1, 5));
    // The year comes from the reference month: the run in January 2026 needs the marks of 2025.
    // The April mark says nothing about December, so PR01.1 is back in the list.
    const auto dezembro = LembretesTarefas::Constroi(ModeloCalendarioTarefas::Sistema(pasta, janeiro.year(), pessoas(), QString(), true),
                                                     false, pessoas(), janeiro, semEndereco);
    EXPECT_EQ(dezembro[0].assunto.toStdString(), "SGQ: TAREFAS POR CONCLUIR - Ana (dezembro/2025)");
    EXPECT_EQ(dezembro[0].corpo.toStdString(), "Ana:\r\n\r\n(1) - Ação PR01.1 ()\r\n(2) - Ação PR01.2 ()");

    // Site direction: grouped by work, numbered from 1 in each, a work with all done keeps its heading.
    const qint64 o1 = tarefa(Vista::Obras, QStringLiteral("PR02"), 1, QString(), {4});
    // The Id of this task is used below as `o1 + 1`, so it has to be added directly after the one
    // above.
    tarefa(Vista::Obras, QStringLiteral("PR02"), 2, QString(), {4});
    DadosTarefas::Marcas m(pasta, Vista::Obras);
    // Both tasks are marked done for OB2 and none for OB1, although the task definitions are
    // shared by the works.
    m.DefineMes(m.LeMes(o1, 2025, QStringLiteral("OB2"), 4), true);
    m.DefineMes(m.LeMes(o1 + 1, 2025, QStringLiteral("OB2"), 4), true);
    // Each work comes with its director, who answers for the tasks, as these name nobody
    // themselves. The blank after "OB1 " must not reach the heading in the message.
    const auto obras = ModeloCalendarioTarefas::Obras(pasta, 2025, {{QStringLiteral("OB1 "), QStringLiteral("Rui")}, {QStringLiteral("OB2"), QStringLiteral("Rui")}},
                                                pessoas(), QString());
    const auto porObra = LembretesTarefas::Constroi(obras, true, pessoas(), maio, semEndereco);
    // Rui directs both works and still gets one message, with a section for each.
    ASSERT_EQ(porObra.size(), 1u);
    EXPECT_EQ(porObra[0].assunto.toStdString(), "SGQ: TAREFAS POR CONCLUIR - OBRAS - Rui (abril/2025)");
    // A blank line comes before each heading. OB1 lists its two open tasks; OB2 has nothing left
    // and ends the text with its heading alone.
    EXPECT_EQ(porObra[0].corpo.toStdString(), "Rui:\r\n\r\n\r\nOB1:\r\n(1) - Ação PR02.1 ()\r\n(2) - Ação PR02.2 ()\r\n\r\nOB2:");

    // Each message goes once; a refusal is told by person.
    std::vector<QString> vistos;
    // The sending step is handed in as a function, so the test sends no mail. An empty result
    // means sent; a text is the reason for the refusal.
    const auto r = LembretesTarefas::Envia({}, mensagens, [&](const LembretesTarefas::Conta &, const LembretesTarefas::Mensagem &msg) -> std::optional<QString> {
        vistos.push_back(msg.email);
        if (msg.nome == QLatin1String("Rui"))
            return QStringLiteral("recusado");
        return std::nullopt;
    });
    // Both people were tried, once each and in the order of the messages. The result then
    // separates them: a name alone when sent, and name with reason when refused.
    EXPECT_EQ(vistos, (std::vector<QString>{QStringLiteral("ana@firma.pt"), QStringLiteral("rui@firma.pt")}));
    EXPECT_EQ(r.enviados, QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(r.falhados, QStringList{QStringLiteral("Rui: recusado")});
}

} // namespace
