/*
 * Drives the budget article list through its works-plan view, checking each command by what it
 * leaves in three places: the article rows of the budget database, the grids on screen and the
 * plan's XML file on disk. A test writes a small plan into a temporary folder, stores its path in
 * the budget or lets the window ask for it, and then calls the window's handlers directly. Dialogs
 * are answered from a script queued beforehand, so the expected answers must be set before the
 * call that raises them. Results are read back through a freshly opened plan or a new query rather
 * than from the window's own copy. Global state such as the budget lock, the document opener and
 * the write-fault hook outlives a test and has to be put back.
 */
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/frmArtigos.h"
#include "budget/plan/frmEditarActvProject.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/ProjectPlan.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

using F = frmArtigos;
using ui::MsgAnswer;

// A small works plan: a summary over a summary and its task, a task an earlier export added
// (marked, never listed), and a milestone. Betão lasts 960 minutes (two 8-hour days) and is in
// phase 2; Cofragem is in phase 3.4 and follows Betão.
const char *const PlanoLista = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project">
  <MinutesPerDay>480</MinutesPerDay>
  <Tasks>
    <Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
    <Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Summary>1</Summary><Duration>PT24H0M0S</Duration></Task>
    <Task><UID>2</UID><ID>2</ID><Name>Betão</Name><OutlineLevel>2</OutlineLevel><Summary>1</Summary><Start>2026-03-02T08:00:00</Start><Duration>PT16H0M0S</Duration><ExtendedAttribute><FieldID>188743769</FieldID><Value>2</Value></ExtendedAttribute></Task>
    <Task><UID>3</UID><ID>3</ID><Name>Cofragem</Name><OutlineLevel>3</OutlineLevel><Summary>0</Summary><Start>2026-03-04T08:00:00</Start><Duration>PT8H0M0S</Duration><ExtendedAttribute><FieldID>188743769</FieldID><Value>3.4</Value></ExtendedAttribute><PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag><LagFormat>7</LagFormat></PredecessorLink></Task>
    <Task><UID>4</UID><ID>4</ID><Name>Exportada</Name><OutlineLevel>2</OutlineLevel><Summary>0</Summary><ExtendedAttribute><FieldID>188743731</FieldID><Value>brevantix</Value></ExtendedAttribute></Task>
    <Task><UID>5</UID><ID>5</ID><Name>Fim</Name><OutlineLevel>1</OutlineLevel><Milestone>1</Milestone><Summary>0</Summary><Duration>PT0H0M0S</Duration></Task>
  </Tasks>
</Project>
)";

// Gives an empty array when the file cannot be opened, so a plan that has vanished shows up as a
// failed comparison with the expected bytes.
QByteArray planoLe(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Shared ground for the plan tests: helpers to write a plan, store its path, read one article
// field and tie an article to a task. Grid rows count from 1 below the header, and the tests find
// art1, art2, art3 and art4 in rows 2 to 5; List1 has no header and counts from 0.
class frmArtigosPlanoTest : public ::testing::Test
{
protected:
    // The lock is a global, so it is released here or the next test would start on a locked
    // budget. An answer still pending means an expected dialog never appeared; the reset comes
    // after that check, so a leftover fails this test alone and does not answer a dialog in the
    // next one.
    void TearDown() override
    {
        OrcamentoBloqueado = false;
        EXPECT_TRUE(scriptedHost().pending().isEmpty());
        scriptedHost().reset();
    }

    // Opening for writing truncates, so a second call with the default name replaces the plan
    // under a window that already has it open; the tests of a changed plan rely on this. The file
    // is closed when the local QFile goes out of scope, before the caller uses the path.
    QString escrevePlano(const QByteArray &xml, const QString &nome = QStringLiteral("obra.xml"))
    {
        const QString caminho = m_dir.path(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        return caminho;
    }
    // Stores the plan's path as a budget property. It has to run before Planeamento, which asks
    // for a file when the stored path is empty.
    static void ligaPlano(const QString &caminho)
    {
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano, caminho);
    }
    // The column name is spliced into the SQL because an identifier cannot be a bound parameter;
    // only the ID is bound. The name is decoded as UTF-8 since columns such as PlanoDuração carry
    // accents.
    static db::Value campo(qint64 artigo, const char *nome)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Artigos WHERE ID = ?").arg(QString::fromUtf8(nome)), {artigo});
    }
    // The article of grid row linha tied to the listed task of list row tarefa, by the user's
    // two double-clicks.
    static void liga(frmArtigos &w, int linha, int tarefa)
    {
        // Each double-click handler is called right after its grid's selection is set, as it takes
        // no row argument. The second index is a list position and not a task UID: in PlanoLista,
        // list row 1 is Betão, whose UID is 2.
        w.MSFG->select(linha, F::ColPlanoNome, linha, F::ColPlanoNome);
        w.MSFG_DblClick();
        w.List1->select(tarefa, 0, tarefa, 1);
        w.List1_DblClick();
    }
    // The path is stored first so that no file dialog comes up. A failed ASSERT leaves only this
    // helper, not the calling test, so later failures in the same test may merely follow from a
    // plan that did not open here.
    void abre(frmArtigos &w, const QString &caminho)
    {
        ligaPlano(caminho);
        w.resize(1200, 700);
        w.Planeamento();
        ASSERT_EQ(w.vista, 4);
        ASSERT_TRUE(w.planoAberto());
    }

    FixtureSeisArtigos s;
    TempDir m_dir;
};

// The plan's cells are read apart from the rest of the row: each shows its own article's fields,
// written as the load writes them, wherever the rows have moved to.
TEST_F(frmArtigosPlanoTest, ThePlanCellsShowEachArticlesStoredPlanFieldsAfterTheRowsMove)
{
    // Written before the window is built, so that its load finds them. The values cover each way
    // of showing a field: a fraction, a date, texts, a positive number, a zero and a negative one.
    DbOrcamento.execute(fixtureDoor(),
                        QStringLiteral("UPDATE Artigos SET PlanoNome = ?, PlanoDuração = ?, PlanoDataInicio = ?, "
                                       "PlanoRecursos = ?, PlanoPredecessores = ?, PlanoID = ?, PlanoUniqueID = ?, "
                                       "PlanoSucessores = ?, PlanoIdArt = ? WHERE ID = ?"),
                        {QStringLiteral("Betão"), 2.5, QStringLiteral("2026-03-02 08:00:00"), QStringLiteral("Equipa"),
                         QStringLiteral("1"), qint64(7), qint64(0), QStringLiteral("3;4"), qint64(-1), s.f.art1});
    // A stored duration of zero is the counterpart of the 2.5 above: its cell has to be empty, not
    // "0".
    DbOrcamento.execute(fixtureDoor(),
                        QStringLiteral("UPDATE Artigos SET PlanoNome = ?, PlanoDuração = ? WHERE ID = ?"),
                        {QStringLiteral("Cofragem"), 0.0, s.f.art2});
    frmArtigos w;
    // Finds a row by the article ID kept as its row data, since positions change below. It gives
    // -1 when the article is not listed, which is why the callers assert a row above 0 before
    // reading cells.
    const auto linhaDe = [&w](qint64 artigo) {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == artigo)
                return r;
        return -1;
    };
    // The first row goes to the end: the rows below it move up.
    const int primeira = 1;
    // The ID must be read before the row goes. The row is added again with no text and only its
    // ID, so art1, listed second, moves up to row 1 and a cell tied to the old position would show
    // another article's plan.
    const qint64 dados = w.MSFG->RowData(primeira);
    w.MSFG->RemoveItem(primeira);
    w.MSFG->AddItem(QString());
    w.MSFG->setRowData(w.MSFG->Rows() - 1, dados);

    const int r1 = linhaDe(s.f.art1);
    ASSERT_GT(r1, 0);
    EXPECT_EQ(w.MSFG->TextMatrix(r1, F::ColPlanoNome), QStringLiteral("Betão"));
    // The decimal separator is a comma: 2.5 is shown as "2,5".
    EXPECT_EQ(w.MSFG->TextMatrix(r1, F::ColPlanoDuracao), QStringLiteral("2,5"));
    // Day before month: 2026-03-02 is shown starting with 02/03/. The way the year is written is
    // left open.
    EXPECT_TRUE(w.MSFG->TextMatrix(r1, F::ColPlanoDataInicio).startsWith(QStringLiteral("02/03/")));
    EXPECT_EQ(w.MSFG->TextMatrix(r1, F::ColPlanoRecursos), QStringLiteral("Equipa"));
    EXPECT_EQ(w.MSFG->TextMatrix(r1, F::ColPlanoPredecessores), QStringLiteral("1"));
    EXPECT_EQ(w.MSFG->TextMatrix(r1, F::ColPlanoId), QStringLiteral("7"));
    EXPECT_TRUE(w.MSFG->TextMatrix(r1, F::ColPlanoUniqueId).isEmpty()); // numbers show only above 0
    EXPECT_EQ(w.MSFG->TextMatrix(r1, F::ColPlanoSucessores), QStringLiteral("3;4"));
    EXPECT_TRUE(w.MSFG->TextMatrix(r1, F::ColPlanoIdArt).isEmpty());
    const int r2 = linhaDe(s.f.art2);
    ASSERT_GT(r2, 0);
    EXPECT_EQ(w.MSFG->TextMatrix(r2, F::ColPlanoNome), QStringLiteral("Cofragem"));
    EXPECT_TRUE(w.MSFG->TextMatrix(r2, F::ColPlanoDuracao).isEmpty());
    // Neither update touched art3, so its cell is compared with whatever its own row stores; text
    // carried over from a neighbour would differ.
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(s.f.art3), F::ColPlanoNome), campo(s.f.art3, "PlanoNome").toText());
}

TEST_F(frmArtigosPlanoTest, AnEmptyPathAsksForThePlanStoresItAndListsTheTasksTheExportDidNotAdd)
{
    const QString caminho = escrevePlano(PlanoLista);
    {
        // Cancelling the question goes back to the normal view, storing nothing.
        frmArtigos w;
        // An empty optional plays the user cancelling the file dialog. The window lives in its own
        // block, so it is gone before the second one starts from the same empty path.
        scriptedHost().expectOpenFile(std::nullopt, QStringLiteral("Abrir Project"));
        w.Planeamento();
        EXPECT_EQ(w.vista, 1);
        EXPECT_TRUE(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano).toText().trimmed().isEmpty());
    }
    frmArtigos w;
    // The same question, now answered with a file: the view changes to the plan and the chosen
    // path is stored, so later openings need not ask.
    scriptedHost().expectOpenFile(caminho, QStringLiteral("Abrir Project"));
    w.Planeamento();
    EXPECT_EQ(w.vista, 4);
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano).toText(), caminho);

    const ui::FlexGrid &l = *w.List1;
    // Six tasks are in the file; UID 0, the project's own summary, and the marked task 4 are left
    // out, which gives four rows.
    ASSERT_EQ(l.Rows(), 4);
    // Names are indented two spaces for each outline level below the first, so Cofragem at level 3
    // gets four. The number is the task's, not the row's: the fourth row is 5.
    const QStringList esperado = {QStringLiteral("1|Estrutura"), QStringLiteral("2|  Betão"),
                                  QStringLiteral("3|    Cofragem"), QStringLiteral("5|Fim")};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(l.TextMatrix(r, 0) + QLatin1Char('|') + l.TextMatrix(r, 1), esperado[r]);
    // A cell without formatting of its own may have no style object, so the pointer is checked
    // before the colours are read. Row 0 is the top-level summary.
    ASSERT_TRUE(l.cellStyle(0, 1));
    EXPECT_EQ(l.cellStyle(0, 1)->backColor, RGB(240, 240, 240));
    EXPECT_EQ(l.cellStyle(0, 1)->foreColor, RGB(181, 84, 0));
    EXPECT_EQ(l.cellStyle(0, 1)->bold, 1);
    EXPECT_EQ(l.cellStyle(1, 1)->backColor, -1); // a summary below the top level keeps the back colour
    // Row 3 is the milestone, which has its own darker grey.
    EXPECT_EQ(l.cellStyle(3, 0)->backColor, RGB(200, 200, 200));
    EXPECT_FALSE(l.cellStyle(2, 0) && l.cellStyle(2, 0)->bold == 1);
    // In the label the indent comes before the number, unlike the grid cell of a tied article,
    // which puts the number first.
    EXPECT_EQ(w.tarefasListadas()[2].rotulo, QStringLiteral("    3. Cofragem"));
    // Phases 2 and 3.4: the largest, rounded.
    EXPECT_EQ(w.NumeroFases, 3);
}

TEST_F(frmArtigosPlanoTest, ATieWritesOnlyThePlanFieldsFromTheTaskAndTheRefreshUntiesADeletedTask)
{
    const QString caminho = escrevePlano(PlanoLista);
    frmArtigos w;
    abre(w, caminho);
    // Read before the ties so that the comparison further down can show that a tie leaves the
    // article's quantity alone.
    const db::Value quantidade = campo(s.f.art1, "Quantidade");
    liga(w, 2, 1); // art1 to Betão
    liga(w, 3, 2); // art2 to Cofragem

    // UID and ID are both 2 for Betão in this plan, so these two checks cannot tell one field from
    // the other if they were swapped.
    EXPECT_EQ(campo(s.f.art1, "PlanoUniqueID").toLong(), 2);
    EXPECT_EQ(campo(s.f.art1, "PlanoID").toLong(), 2);
    // PT16H is 960 minutes, and at the plan's 480 minutes a day that is 2 days. The cell then
    // shows "2", with no decimals.
    EXPECT_DOUBLE_EQ(campo(s.f.art1, "PlanoDuração").toDouble(), 2.0);
    EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColPlanoDuracao), QStringLiteral("2"));
    // The cell is the task number, a point and a space, then the name with its list indent of two
    // spaces, hence three spaces before Betão.
    EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColPlanoNome), QStringLiteral("2.   Betão"));
    EXPECT_EQ(campo(s.f.art1, "PlanoDataInicio").toDate().date(), QDate(2026, 3, 2));
    EXPECT_TRUE(w.MSFG->TextMatrix(2, F::ColPlanoDataInicio).startsWith(QStringLiteral("02/03/")));
    EXPECT_EQ(campo(s.f.art2, "PlanoPredecessores").toText(), QStringLiteral("2"));
    EXPECT_EQ(campo(s.f.art1, "Quantidade"), quantidade);
    // The task tied last is marked in the list.
    EXPECT_EQ(w.UltimaLinhaTarefa, 2);
    // The mark moves with each tie: row 2 turns yellow and row 1, tied just before, must have lost
    // it. A missing style counts as unmarked.
    EXPECT_EQ(w.List1->cellStyle(2, 0)->backColor, RGB(255, 255, 0));
    EXPECT_NE(w.List1->cellStyle(1, 0) ? w.List1->cellStyle(1, 0)->backColor : -1, RGB(255, 255, 0));

    // Cofragem leaves the plan: only its article loses the tie; Betão's article keeps its own.
    {
        // The task is deleted through a separate plan object and saved to the same file, as
        // another program would do while the window still holds its own copy.
        office::ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
        plano.deleteTask(plano.taskByUid(3));
        ASSERT_TRUE(plano.save());
    }
    // The refresh reads the file again. No question is scripted, because one of the tied tasks is
    // still in the plan; the question belongs to a plan that has none of them.
    w.UserControl12_Click();
    EXPECT_EQ(campo(s.f.art2, "PlanoUniqueID").toLong(), 0);
    EXPECT_TRUE(w.MSFG->TextMatrix(3, F::ColPlanoNome).isEmpty());
    EXPECT_EQ(campo(s.f.art1, "PlanoUniqueID").toLong(), 2);
    // Cofragem was Betão's only successor, so the refresh must leave this field blank while the
    // tie itself stays.
    EXPECT_EQ(campo(s.f.art1, "PlanoSucessores").toText().trimmed(), QString());
    EXPECT_EQ(w.List1->Rows(), 3);

    // "Mostra Project" hands the plan file to the desktop.
    QString aberto;
    // The replacement opener only records the path and reports success, so no desktop program
    // starts. It captures a local by reference and must be taken out before that variable goes
    // away.
    shell::setDocumentOpener([&aberto](const QString &c) {
        aberto = c;
        return true;
    });
    w.UserControl15_Click();
    shell::setDocumentOpener({});
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(aberto).canonicalFilePath(), QFileInfo(caminho).canonicalFilePath());
}

TEST_F(frmArtigosPlanoTest, AnUnreadablePlanKeepsEveryTieAndAPlanWithoutTheTiedTasksAsksFirst)
{
    const QString caminho = escrevePlano(PlanoLista);
    frmArtigos w;
    abre(w, caminho);
    liga(w, 2, 1);

    // Saved in the planning program's binary format meanwhile.
    escrevePlano(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0'));
    // A file that cannot be read says nothing about which tasks still exist, so the refresh
    // reports it, closes the plan and leaves the tie to task 2 in place.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5978));
    w.UserControl12_Click();
    EXPECT_EQ(campo(s.f.art1, "PlanoUniqueID").toLong(), 2);
    EXPECT_FALSE(w.planoAberto());

    // Another plan, with none of the tied tasks: No leaves the ties.
    escrevePlano(QByteArrayLiteral(R"(<Project xmlns="http://schemas.microsoft.com/project"><Tasks>
        <Task><UID>9</UID><ID>1</ID><Name>Outra</Name><OutlineLevel>1</OutlineLevel></Task></Tasks></Project>)"));
    // The readable plan holds only UID 9, so going on would untie every article. Answering No
    // changes nothing, and that is why the same refresh asks again below, where Yes clears the
    // tie.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(5973));
    w.UserControl12_Click();
    EXPECT_EQ(campo(s.f.art1, "PlanoUniqueID").toLong(), 2);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5973));
    w.UserControl12_Click();
    EXPECT_EQ(campo(s.f.art1, "PlanoUniqueID").toLong(), 0);
}

TEST_F(frmArtigosPlanoTest, ClearingRemovesOnlyTheExportedLeafTasksAndKeepsTheOldFile)
{
    // Ten tasks, three of them added by an earlier export; task 10 follows an exported one.
    QByteArray xml = R"(<Project xmlns="http://schemas.microsoft.com/project"><Tasks>)";
    for (int i = 1; i <= 10; ++i) {
        // Tasks 3, 6 and 9 carry the export's mark. They are spread through the list, so removing
        // one shifts the tasks after it while others are still to be found, and 9 comes just
        // before the task that follows it.
        const bool marcada = i == 3 || i == 6 || i == 9;
        // %1 appears three times and one arg call fills them all; the later calls fill the mark
        // and the link, which are empty for the other tasks.
        xml += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><OutlineLevel>1</OutlineLevel>%2%3</Task>")
                   .arg(i)
                   .arg(marcada ? QStringLiteral("<ExtendedAttribute><FieldID>188743731</FieldID><Value>brevantix</Value></ExtendedAttribute>") : QString())
                   .arg(i == 10 ? QStringLiteral("<PredecessorLink><PredecessorUID>9</PredecessorUID><Type>1</Type></PredecessorLink>") : QString())
                   .toUtf8();
    }
    xml += "</Tasks></Project>";
    const QString caminho = escrevePlano(xml);
    frmArtigos w;
    abre(w, caminho);
    // Ten tasks less the three marked ones, already hidden before anything is cleared.
    EXPECT_EQ(w.List1->Rows(), 7);
    w.UserControl14_Click();

    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
    QStringList nomes;
    for (const office::PlanTask &t : plano.tasks())
        nomes << t.name();
    EXPECT_EQ(nomes.join(QLatin1Char(',')), QStringLiteral("T1,T2,T4,T5,T7,T8,T10"));
    // The link to UID 9 has to go together with task 9, or it would name a predecessor that is no
    // longer in the plan.
    EXPECT_TRUE(plano.taskByUid(10).links().isEmpty());
    // The backup is the earlier file byte for byte, not a plan written again from memory.
    EXPECT_EQ(planoLe(caminho + QStringLiteral(".bak")), xml);
    EXPECT_EQ(w.List1->Rows(), 7);
}

TEST_F(frmArtigosPlanoTest, APlanTheDiskCannotHoldIsRefusedWithWhyAndTheFileStaysAsItWas)
{
    const QString caminho = escrevePlano(PlanoLista);
    frmArtigos w;
    abre(w, caminho);
    // Only the flush step fails, with "no space left on device"; the other steps get an empty
    // fault and go through. PlanoLista has one marked task, so clearing does have something to
    // write.
    fs::setWriteFaultHookForTests([](fs::WriteStep p, const QString &) { return p == fs::WriteStep::Flush ? fs::WriteFault{ENOSPC} : fs::WriteFault{}; });
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5980));
    w.UserControl14_Click();
    // The hook is global, so it is removed before the assertions: an ASSERT that returns early
    // would otherwise leave later tests unable to save.
    fs::setWriteFaultHookForTests({});
    // Guards the back() calls below, which are undefined on an empty list.
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    EXPECT_TRUE(scriptedHost().asked().back().text.contains(Linguagens2::Traduz(12000))) << scriptedHost().asked().back().text.toStdString();
    EXPECT_EQ(planoLe(caminho), QByteArray(PlanoLista));
    EXPECT_FALSE(QFileInfo::exists(caminho + QStringLiteral(".bak")));
    // Hidden files are listed too, so a temporary file left by the failed write would be noticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("obra.xml")});
}

TEST_F(frmArtigosPlanoTest, OnALockedBudgetEveryPlanCommandRefusesAndWritesNothing)
{
    const QString caminho = escrevePlano(PlanoLista);
    frmArtigos w;
    abre(w, caminho);
    // One tie is made before the lock, so that the refresh and the export have an article to work
    // on and a refusal is not just a lack of work.
    liga(w, 2, 1);
    const QByteArray plano = planoLe(caminho);
    OrcamentoBloqueado = true;
    // The commands are kept as closures so that each one goes through the same checks. The tie
    // aims at art2, which is still free, so any write would show as a PlanoUniqueID other than 0.
    const std::pair<const char *, std::function<void()>> comandos[] = {
        {"abrir", [&] { w.MSProject(); }},
        {"escolher", [&] { w.EscolheFicheiroProject(); }},
        {"ligar", [&] { liga(w, 3, 2); }},
        {"actualizar", [&] { w.UserControl12_Click(); }},
        {"limpar", [&] { w.UserControl14_Click(); }},
        {"exportar", [&] { w.ExportarParaProject_Click(); }},
    };
    for (const auto &[nome, comando] : comandos) {
        SCOPED_TRACE(nome);
        // One refusal is scripted for each command, including the tie with its two double-clicks.
        // The pending list is checked inside the loop so that a command that said nothing is named
        // by the trace.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        comando();
        EXPECT_TRUE(scriptedHost().pending().isEmpty());
        EXPECT_EQ(planoLe(caminho), plano);
        EXPECT_EQ(campo(s.f.art2, "PlanoUniqueID").toLong(), 0);
        EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano).toText(), caminho);
    }
    EXPECT_FALSE(QFileInfo::exists(caminho + QStringLiteral(".bak")));
}

namespace {

// Twelve plain tasks; task 12 starts on 2 March 2026, lasts two days, follows task 5 two days
// later, and has a labourer and a machine assigned.
QByteArray planoDozeTarefas()
{
    // The text gives no minutes per day, so turning these times into days relies on the usual 480.
    // The link lag is in tenths of a minute: 9600 is 960 minutes, or two days.
    QByteArray xml = R"(<Project xmlns="http://schemas.microsoft.com/project"><Tasks>)";
    for (int i = 1; i <= 12; ++i)
        xml += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><OutlineLevel>1</OutlineLevel>"
                              "<Start>2026-03-02T08:00:00</Start><Finish>2026-03-03T17:00:00</Finish>"
                              "<Duration>PT16H0M0S</Duration>%2</Task>")
                   .arg(i)
                   .arg(i == 12 ? QStringLiteral("<PredecessorLink><PredecessorUID>5</PredecessorUID><Type>1</Type>"
                                                 "<LinkLag>9600</LinkLag><LagFormat>7</LagFormat></PredecessorLink>")
                                : QString())
                   .toUtf8();
    // The value m or e in the extended attribute decides whether the export lists a resource as
    // labour or as equipment. The name Pedreiro starts with a blank, yet the exported text must
    // have a single space after the units.
    xml += R"(</Tasks><Resources>
      <Resource><UID>1</UID><ID>1</ID><Name> Pedreiro</Name><ExtendedAttribute><FieldID>205520904</FieldID><Value>m</Value></ExtendedAttribute></Resource>
      <Resource><UID>2</UID><ID>2</ID><Name>Grua</Name><ExtendedAttribute><FieldID>205520904</FieldID><Value>e</Value></ExtendedAttribute></Resource>
    </Resources><Assignments>
      <Assignment><UID>1</UID><TaskUID>12</TaskUID><ResourceUID>1</ResourceUID><Units>2</Units></Assignment>
      <Assignment><UID>2</UID><TaskUID>12</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>
    </Assignments></Project>)";
    return xml;
}

// A list whose export is stopped, as Esc would, once it reached a given progress.
class frmArtigosParaEm : public frmArtigos
{
public:
    // Zero means the export is never stopped. It is set after construction and before the export
    // starts.
    int paraEm = 0;

protected:
    // The base class handles the progress first, then the flag is raised; nothing is thrown, so
    // the export ends where it next looks at the flag. The match is exact: a value that is never
    // reported would not stop it.
    void ProgressoCarga(int feito, int total) override
    {
        frmArtigos::ProgressoCarga(feito, total);
        if (paraEm > 0 && feito == paraEm)
            InterromperOperacao = true;
    }
};

} // namespace

TEST_F(frmArtigosPlanoTest, TheExportAddsATaskBelowTheTiedTaskAndGathersSubArticles)
{
    const QString caminho = escrevePlano(planoDozeTarefas());
    ligaPlano(caminho);
    // The chapter tied to task 5; art1 tied to task 12 alone; art2 and art3 sub-articles of art4,
    // tied to task 12 too.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '5. T5', PlanoUniqueID = 5 WHERE ID = ?"), {s.f.capitulo});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '12. T12', PlanoUniqueID = 12 WHERE ID IN (?, ?)"), {s.f.art1, s.art4});
    // PlanoSub marks art2 and art3 as parts to be gathered into art4. Their m2 against art4's m3
    // is what makes the group's units differ.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoSub = 1, Unidade = 'm2' WHERE ID IN (?, ?)"), {s.f.art2, s.f.art3});
    // The 7 is a leftover value that a completed export must clear; the stopped export in the next
    // test must keep it.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Unidade = 'm3', PlanoIdArt = 7 WHERE ID = ?"), {s.art4});
    frmArtigos w;
    w.resize(1200, 700);
    w.Planeamento();
    ASSERT_TRUE(w.planoAberto());
    const F::LinhaArtigo *a1 = w.linhaArtigo(2);
    const F::LinhaArtigo *a2 = w.linhaArtigo(3);
    const F::LinhaArtigo *a3 = w.linhaArtigo(4);
    const F::LinhaArtigo *a4 = w.linhaArtigo(5);
    // The row lookup can give null, and the sums further down use these pointers without checking
    // again.
    ASSERT_TRUE(a1 && a2 && a3 && a4);

    // Yes asks for the new system: the costs only, no task.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Novo sistema?"));
    w.ExportarParaProject_Click();
    {
        office::ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
        EXPECT_EQ(plano.tasks().size(), 12);
    }
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Novo sistema?"));
    w.ExportarParaProject_Click();

    // Opened only after the second export, since a plan object holds what the file had when it was
    // read.
    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
    // Twelve tasks and three new ones: one for the chapter, one for art1 and one for art4 with its
    // two sub-articles.
    ASSERT_EQ(plano.tasks().size(), 15);
    const office::PlanTask t12 = plano.taskByUid(12);
    // The chapter's task goes in right below task 5 and takes number 6, which pushes task 12 to
    // 13; its own two tasks then get 14 and 15. That is why task 12 is looked up by UID and the
    // new ones by number.
    const office::PlanTask n0 = plano.taskById(6);
    const office::PlanTask n1 = plano.taskById(14);
    const office::PlanTask n2 = plano.taskById(15);
    EXPECT_EQ(n0.text(office::PlanField::OriginMark), QStringLiteral("brevantix"));
    EXPECT_EQ(t12.id(), 13);
    // Task 12 follows task 5 two days later: its first article's task names the exported task
    // below task 5 with that link.
    EXPECT_EQ(n1.text(office::PlanField::ArticleLinks), QStringLiteral(";6CI2d"));
    EXPECT_EQ(n1.name(), w.MSFG->TextMatrix(2, F::ColDescricao));
    EXPECT_EQ(n1.text(office::PlanField::OriginMark), QStringLiteral("brevantix"));
    EXPECT_EQ(n1.start(), t12.start());
    EXPECT_EQ(n1.durationMinutes(), 960);
    EXPECT_EQ(n1.text(office::PlanField::Unit), w.MSFG->TextMatrix(2, F::ColUnidade));
    EXPECT_EQ(n1.text(office::PlanField::Quantity), QStringLiteral("10"));
    EXPECT_NEAR(n1.number(office::PlanField::PriceValue), 10 * a1->precoVenda() * 1000, 1e-6);
    // Units, name and a semicolon for each resource assigned to task 12, split between the two
    // fields by the kind of resource.
    EXPECT_EQ(n1.text(office::PlanField::Labour), QStringLiteral("2 Pedreiro;"));
    EXPECT_EQ(n1.text(office::PlanField::Equipment), QStringLiteral("1 Grua;"));
    EXPECT_TRUE(n1.flag(office::PlanField::Article));
    // The number is the article's row in the grid, where art1 is in row 2.
    EXPECT_EQ(n1.number(office::PlanField::RowNumber), 2);

    // The group: m2, m2 and m3 make a lump sum of one.
    EXPECT_EQ(n2.name(), QStringLiteral("(+2) - alvenaria de tijolo"));
    EXPECT_EQ(n2.text(office::PlanField::Unit), QStringLiteral("Vg"));
    EXPECT_EQ(n2.text(office::PlanField::Quantity), QStringLiteral("1"));
    EXPECT_TRUE(n2.text(office::PlanField::UnitPrice).isEmpty());
    const double subs = a2->quantidadeValor() * a2->precoVenda() + a3->quantidadeValor() * a3->precoVenda();
    EXPECT_NEAR(n2.number(office::PlanField::PriceValue), subs + 1000 * a4->quantidadeValor() * a4->precoVenda(), 1e-6);
    // The second task of the plan task follows the first.
    ASSERT_EQ(n2.links().size(), 1);
    EXPECT_EQ(n2.links()[0].predecessorUid, n1.uid());
    // Link type 3 is start-to-start: the group's task may begin together with art1's instead of
    // waiting for it to end.
    EXPECT_EQ(n2.links()[0].type, 3);

    EXPECT_EQ(campo(s.art4, "PlanoIdArt").toLong(), 0);
    // The exported tasks are not offered for a tie.
    EXPECT_EQ(w.List1->Rows(), 12);

    // A second export clears the first one's tasks.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Novo sistema?"));
    w.ExportarParaProject_Click();
    office::ProjectPlan outra;
    ASSERT_EQ(outra.open(caminho), office::PlanOpen::Opened);
    // The three earlier tasks go and three are added: 15 - 3 + 3 = 15. Without the clearing there
    // would be 18.
    EXPECT_EQ(outra.tasks().size(), 15);
}

TEST_F(frmArtigosPlanoTest, AStoppedExportKeepsTheTasksAddedAndWritesNoArticle)
{
    const QString caminho = escrevePlano(planoDozeTarefas());
    ligaPlano(caminho);
    // Both articles start with 7 in PlanoIdArt, so a write to either of them can be seen.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '12. T12', PlanoUniqueID = 12, PlanoIdArt = 7 WHERE ID IN (?, ?)"),
                        {s.f.art1, s.art4});
    frmArtigosParaEm w;
    w.paraEm = 3; // after the row of art1
    w.resize(1200, 700);
    w.Planeamento();
    // Two dialogs in the order they appear: the question at the start, then the notice that the
    // operation was cancelled.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Novo sistema?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Operação Cancelada"));
    w.ExportarParaProject_Click();
    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
    // Twelve tasks plus the one for art1; the export stopped before reaching art4. The task is in
    // the file, so stopping still saves what was added.
    EXPECT_EQ(plano.tasks().size(), 13);
    // Even art1, whose task was added, keeps its 7: a stopped export leaves the article fields as
    // they were, not just those of the rows it did not reach.
    EXPECT_EQ(campo(s.f.art1, "PlanoIdArt").toLong(), 7);
    EXPECT_EQ(campo(s.art4, "PlanoIdArt").toLong(), 7);
}

TEST_F(frmArtigosPlanoTest, TheCostUpdateSumsLineTotalsAndLabourAndGivesTheSameSumsTwice)
{
    const QString caminho = escrevePlano(planoDozeTarefas());
    ligaPlano(caminho);
    // Two articles share one task, so its cost has to be the sum of both and not the value of the
    // last one.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '12. T12', PlanoUniqueID = 12 WHERE ID IN (?, ?)"), {s.f.art1, s.f.art2});
    // A tie to a task the plan no longer has is counted and skipped.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '40. X', PlanoUniqueID = 40 WHERE ID = ?"), {s.f.art3});
    frmArtigos w;
    w.resize(1200, 700);
    w.Planeamento();
    const double total = w.linhaArtigo(2)->total() + w.linhaArtigo(3)->total();
    // With a total of zero the cost checks below would pass even if nothing had been written.
    ASSERT_GT(total, 0);
    // The second round starts from a file that already holds the sums. Adding to them instead of
    // replacing them would double the result.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Novo sistema?"));
        // The message ends with the number of ties skipped, here 1 for art3 and its absent task
        // 40.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5974) + QStringLiteral(" 1"));
        w.ExportarParaProject_Click();
        office::ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
        EXPECT_TRUE(plano.hasFieldDefinition(office::PlanField::TaskCost));
        const office::PlanTask t = plano.taskByUid(12);
        EXPECT_NEAR(t.cost(office::PlanField::TaskValue), total, 0.005);
        // Labour is expected at seven tenths of the total: a total of 100 would give 70.
        EXPECT_NEAR(t.cost(office::PlanField::LabourCost), total * 0.7, 0.005);
        // Task 1 has no article tied to it and must stay at zero.
        EXPECT_EQ(plano.taskByUid(1).cost(office::PlanField::TaskValue), 0);
    }
}

TEST_F(frmArtigosPlanoTest, TheMenuOpensTheTiedTaskInTheEditorAndThePlanIsSavedAfterItsOk)
{
    // The editor is created by name through the registry, so it has to be registered before the
    // menu command runs. The same name is used below to recognise the modal window.
    WindowRegistry::registerWindow(QStringLiteral("frmEditarActvProject"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmEditarActvProject(); });
    const QString caminho = escrevePlano(PlanoLista);
    frmArtigos w;
    abre(w, caminho);
    liga(w, 3, 2); // art2 to Cofragem
    QMenu menu;
    ASSERT_TRUE(PopUp::ConstroiMenu(QStringLiteral("Artigos_Autos"), menu));
    EXPECT_EQ(menu.actions().back()->data().toString(), QStringLiteral("EditarActvProject"));
    EXPECT_EQ(menu.actions().back()->text(), Linguagens2::Traduz(5984));

    // A row without a tie: nothing at all.
    w.MSFG->select(2, 1, 2, 1);
    w.ExecutaComandoMenu(QStringLiteral("EditarActvProject"));

    w.MSFG->select(3, 1, 3, 1);
    // The closure acts as the user while the editor is open, so it is queued before the command.
    // The cast is to a reference and throws if some other window was opened.
    scriptedHost().expectModal([](QWidget &janela) {
        auto &e = dynamic_cast<frmEditarActvProject &>(janela);
        EXPECT_EQ(e.ActvUniqueID, 3);
        e.RTBox->setPlainText(QStringLiteral("Cofragem metálica"));
        e.Ok_Click();
        return 0;
    }, QStringLiteral("frmEditarActvProject"));
    w.ExecutaComandoMenu(QStringLiteral("EditarActvProject"));
    // Read again from disk, which shows that the note was saved to the file and not only kept in
    // the plan the window holds.
    office::ProjectPlan gravado;
    ASSERT_EQ(gravado.open(caminho), office::PlanOpen::Opened);
    EXPECT_EQ(gravado.taskByUid(3).notes(), QStringLiteral("Cofragem metálica"));

    // A tie to a task the plan no longer has: told, nothing opens.
    w.MSFG->setTextMatrix(3, F::ColPlanoUniqueId, QStringLiteral("999"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5985));
    w.ExecutaComandoMenu(QStringLiteral("EditarActvProject"));
}

TEST_F(frmArtigosPlanoTest, TheMemorandumAsksForAFolderMakesThePicturesFolderAndOpensTheThreeDocuments)
{
    const QString caminho = escrevePlano(PlanoLista);
    frmArtigos w;
    abre(w, caminho);
    // The pictures folder is created beside this path, which is why it is pointed into the
    // temporary folder. The database file itself is not created.
    CaminhoBaseDados = m_dir.path(QStringLiteral("precos.bdd"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("memoria")));
    QStringList abertos;
    shell::setDocumentOpener([&abertos](const QString &c) {
        abertos << c;
        return true;
    });
    // The answers follow the order of the run: the notice about the new folder, the choice of the
    // destination, then the closing message. The destination has been created above.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("A pasta 'Imagens' foi criada em"));
    scriptedHost().expectFolder(m_dir.path(QStringLiteral("memoria")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("gráfico da mão de obra"));
    w.CriaMemoriaPlanoTrabalhos2();
    shell::setDocumentOpener({});
    EXPECT_TRUE(QFileInfo(m_dir.path(QStringLiteral("Imagens"))).isDir());
    // Checked with an ASSERT because the second entry is read next.
    ASSERT_EQ(abertos.size(), 3);
    EXPECT_TRUE(abertos[1].endsWith(QStringLiteral("Modo de Execução da Obra.docx")));
    EXPECT_EQ(w.Label2->text(), Linguagens2::Traduz(215));

    // Cancelling the folder writes nothing; the pictures folder is there now: no message.
    scriptedHost().expectFolder(std::nullopt);
    w.CriaMemoriaPlanoTrabalhos2();
    EXPECT_EQ(QDir(m_dir.path(QStringLiteral("memoria"))).entryList(QDir::Files).size(), 3);
}
