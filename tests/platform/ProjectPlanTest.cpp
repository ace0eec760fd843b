/*
 * Drives ProjectPlan, and the PlanSession built around it, through real XML files. The usual path
 * is to write plan bytes into the fixture's temporary directory, open them, change tasks, links,
 * resources or custom fields, save, and then judge the saved bytes or a second ProjectPlan that
 * reads them back. One sample plan, PlanoExemplo, serves as the base of many tests, which alter a
 * copy of it with text replacements; an edit to the sample can therefore break expected IDs, dates
 * and replacement patterns far from it. PlanSession is one shared instance, so the tests that use
 * it clear it before and after. The later tests compare the order of elements in the saved records
 * and run xmllint against the schema of the file's version.
 */
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/office/ProjectPlan.h"
#include "support/PlanoProfundo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using office::PlanField;
using office::PlanOpen;
using office::ProjectPlan;

namespace {

// A plan as the planning program writes it: the project's own summary, a summary with two
// tasks, a blank row, a milestone; links finish-start with a 2-day lag and start-start; two
// assignments; custom fields; and an element this program does not know.
const char *const PlanoExemplo = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Project xmlns="http://schemas.microsoft.com/project">
  <Name>Obra.xml</Name>
  <MinutesPerDay>480</MinutesPerDay>
  <ExtendedAttributes>
    <ExtendedAttribute><FieldID>188743731</FieldID><FieldName>Text1</FieldName></ExtendedAttribute>
  </ExtendedAttributes>
  <Calendars><Calendar><UID>1</UID><Name>Padrão</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar></Calendars>
  <Tasks>
    <Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
    <Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start><Duration>PT32H0M0S</Duration><Summary>1</Summary></Task>
    <Task><UID>2</UID><ID>2</ID><Name>Betão</Name><OutlineNumber>1.1</OutlineNumber><OutlineLevel>2</OutlineLevel><Start>2026-03-02T08:00:00</Start><Duration>PT16H0M0S</Duration><Summary>0</Summary><CalendarUID>1</CalendarUID><ExtendedAttribute><FieldID>188743731</FieldID><Value>brevantix</Value></ExtendedAttribute><ExtendedAttribute><FieldID>188743768</FieldID><Value>7</Value></ExtendedAttribute><Baseline><Number>0</Number></Baseline></Task>
    <Task><UID>3</UID><ID>3</ID><Name>Cofragem</Name><OutlineNumber>1.2</OutlineNumber><OutlineLevel>2</OutlineLevel><Duration>PT16H0M0S</Duration><Summary>0</Summary><PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type><CrossProject>0</CrossProject><LinkLag>9600</LinkLag><LagFormat>7</LagFormat></PredecessorLink><PredecessorLink><PredecessorUID>5</PredecessorUID><Type>3</Type><CrossProject>0</CrossProject><LinkLag>0</LinkLag><LagFormat>7</LagFormat></PredecessorLink></Task>
    <Task><UID>4</UID><ID>4</ID><IsNull>1</IsNull></Task>
    <Task><UID>5</UID><ID>5</ID><Name>Fim</Name><OutlineNumber>2</OutlineNumber><OutlineLevel>1</OutlineLevel><Duration>PT0H0M0S</Duration><Milestone>1</Milestone><Summary>0</Summary><PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type><CrossProject>0</CrossProject><LinkLag>0</LinkLag><LagFormat>7</LagFormat></PredecessorLink></Task>
  </Tasks>
  <Resources>
    <Resource><UID>1</UID><ID>1</ID><Name>Pedreiro</Name><ExtendedAttribute><FieldID>205520904</FieldID><Value>m</Value></ExtendedAttribute></Resource>
    <Resource><UID>2</UID><ID>2</ID><Name>Servente</Name></Resource>
  </Resources>
  <Assignments>
    <Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>2</Units></Assignment>
    <Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>
    <Assignment><UID>3</UID><TaskUID>5</TaskUID><ResourceUID>-65535</ResourceUID><Units>1</Units></Assignment>
  </Assignments>
  <Desconhecido attr="x">mantido</Desconhecido>
</Project>
)";

// The framework builds a new fixture for each TEST_F, so tests can all use the default file name
// without seeing one another's plans.
class ProjectPlanTest : public ::testing::Test
{
protected:
    // Opening with WriteOnly truncates, so a second call with the same name replaces the earlier
    // file. Tests rely on that to play another program changing an open plan, and to put a file
    // back as it was. The QFile closes when the function returns, so the bytes are written out
    // before the caller uses the path.
    QString escreve(const QByteArray &bytes, const QString &nome = QStringLiteral("plano.xml"))
    {
        const QString caminho = m_dir.path() + QLatin1Char('/') + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // A file that cannot be opened reads as an empty array, the same as an empty file. Callers
    // compare with expected content, so either case shows up as a failed comparison.
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Plans written by escreve land here, and a save leaves its .bak beside the plan, so tests
    // find both under this directory.
    TempDir m_dir;
};

// Each entry joins ID and name, as in "2:Betão", in the order tasks() gives them. One comparison
// of the list then checks which rows count as tasks, their order and their numbering together.
QStringList nomes(const ProjectPlan &plano)
{
    QStringList lista;
    for (const auto &t : plano.tasks())
        lista.append(QString::number(t.id()) + QLatin1Char(':') + t.name());
    return lista;
}


TEST_F(ProjectPlanTest, ReadsTasksLinksAssignmentsAndCustomFields)
{
    ProjectPlan plano;
    ASSERT_EQ(plano.open(escreve(PlanoExemplo)), PlanOpen::Opened);
    // The minutes in a day matter beyond this check: the link texts below show lags in days, which
    // are worked out from minutes.
    EXPECT_EQ(plano.minutesPerDay(), 480);
    // The project's own summary and the blank row are no tasks.
    EXPECT_EQ(nomes(plano), (QStringList{"1:Estrutura", "2:Betão", "3:Cofragem", "5:Fim"}));

    // Lookup by UID and lookup by ID are different things. The two happen to match in the sample,
    // but inserting or deleting a row moves IDs and leaves UIDs alone, so later tests hold on to a
    // task by its UID.
    const auto betao = plano.taskByUid(2);
    ASSERT_TRUE(betao);
    // PT16H0M0S is 16 × 60 = 960 minutes, two days at 480 minutes a day.
    EXPECT_EQ(betao.durationMinutes(), 960);
    EXPECT_EQ(betao.start(), QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    EXPECT_EQ(betao.text(PlanField::OriginMark), QStringLiteral("brevantix"));
    EXPECT_EQ(betao.number(PlanField::RowNumber), 7);
    // Units of 2 show as [200%], while a resource with 1 unit is named without brackets. The order
    // is that of the assignments in the file.
    EXPECT_EQ(betao.resourceNamesText(), QStringLiteral("Pedreiro[200%];Servente"));
    ASSERT_EQ(betao.assignments().size(), 2);
    // The mark comes from the custom value on the resource itself, not from the assignment:
    // Pedreiro carries "m" in the sample.
    EXPECT_EQ(betao.assignments()[0].kindMark, QStringLiteral("m"));
    EXPECT_EQ(betao.outlineParent().name(), QStringLiteral("Estrutura"));
    // Estrutura is at level 1, and above it stands only the project's own summary with UID 0. That
    // row is no task, so a top-level task has no parent.
    EXPECT_FALSE(plano.taskById(1).outlineParent());
    EXPECT_TRUE(plano.taskById(1).isSummary());
    EXPECT_TRUE(plano.taskById(5).isMilestone());
    // Fim does have an assignment, but to resource UID -65535, which no resource in the file has.
    // It adds nothing to the text, not even an empty entry.
    EXPECT_TRUE(plano.taskById(5).resourceNamesText().isEmpty());

    const auto cofragem = plano.taskById(3);
    // LinkLag is in tenths of a minute: 9600 is 960 minutes, or 2 days of 480. Type 1 prints as TI
    // and type 3 as II, and a lag of zero is left out.
    EXPECT_EQ(cofragem.predecessorsText(), QStringLiteral("2TI+2d;5II"));
    // Successors are worked out from the links the other tasks hold. A finish-start link without
    // lag is written as the bare ID, hence "5" for Fim, while the one with a lag needs its type
    // and lag spelled out.
    EXPECT_EQ(betao.successorsText(), QStringLiteral("3TI+2d;5"));
    // ID 4 belongs to the blank row. It uses up a number, which is why Fim is 5, but asking for it
    // yields no task.
    EXPECT_FALSE(plano.taskById(4));
}

// Successors are not stored with a task, they follow from the predecessor links of all the others.
// Any edit of rows or links must therefore show in the very next call, through handles taken
// before the edit as well.
TEST_F(ProjectPlanTest, SuccessorsFollowEveryChangeOfTheTasksAndLinks)
{
    ProjectPlan plano;
    ASSERT_EQ(plano.open(escreve(PlanoExemplo)), PlanOpen::Opened);
    const auto betao = plano.taskByUid(2);
    EXPECT_EQ(betao.successorsText(), QStringLiteral("3TI+2d;5"));
    EXPECT_TRUE(plano.taskByUid(3).successorsText().isEmpty());

    // A new row moves the IDs below it; a new link names its task among the successors, in task order.
    auto nova = plano.insertTaskBefore(3, QStringLiteral("Armaduras"), 2);
    // The new row takes ID 3, so Cofragem moves from 3 to 4, the blank row from 4 to 5 and Fim
    // from 5 to 6. The links themselves refer to UIDs and stay as they are; only the printed IDs
    // change.
    EXPECT_EQ(betao.successorsText(), QStringLiteral("4TI+2d;6"));
    // Without a type argument the link is start-start, seen as "3II" in the text; the call further
    // down passes 1 for finish-start. The new task is the one that waits and betao is its
    // predecessor.
    nova.addLink(betao);
    EXPECT_EQ(betao.successorsText(), QStringLiteral("3II;4TI+2d;6"));
    plano.taskByUid(5).addLink(nova, 1);
    EXPECT_EQ(nova.successorsText(), QStringLiteral("6"));

    // A deleted task takes its links with it, as a successor and as a predecessor.
    plano.deleteTask(plano.taskByUid(3));
    // With Cofragem at ID 4 gone, the blank row becomes 4 and Fim 5, and the entry for Cofragem
    // disappears instead of leaving a link to a task that no longer exists.
    EXPECT_EQ(betao.successorsText(), QStringLiteral("3II;5"));
    plano.deleteTask(plano.taskByUid(5));
    EXPECT_EQ(plano.taskByUid(2).successorsText(), QStringLiteral("3II"));
    // ID 3 is the inserted task, whose only successor was Fim. Deleting Fim must empty its list
    // too.
    EXPECT_TRUE(plano.taskById(3).successorsText().isEmpty());

    // Another plan opened in the same object answers for itself.
    ASSERT_EQ(plano.open(escreve(PlanoExemplo, QStringLiteral("outro.xml"))), PlanOpen::Opened);
    // The links and IDs of the first file, among them the "3II" added above, must not leak into
    // the second: opening replaces whatever had been worked out before.
    EXPECT_EQ(plano.taskByUid(2).successorsText(), QStringLiteral("3TI+2d;5"));
}

// A save killed at any of its steps leaves the plan whole, as it was or as saved, and a whole
// .bak beside it: the one before or the plan as it was (the old .bak was removed before its copy
// was made).
// A plan written in one run, as other programs write theirs, is saved so: no larger than it was
// read, so that a plan that opens opens again once saved; one written with its elements on lines
// of their own stays so.
TEST_F(ProjectPlanTest, APlanIsSavedInTheLayoutItWasReadNoLargerThanItWas)
{
    // The same plan is built in both layouts, so the check on size and the check on line breaks
    // hold each other in place: a save that always indents fails the first round and one that
    // never does fails the second.
    for (const bool indentado : {false, true}) {
        SCOPED_TRACE(indentado ? "on lines of their own" : "in one run");
        // Two spaces a level, as the program itself indents.
        const QByteArray tarefa = indentado ? "\n    " : "", quebra = indentado ? "\n      " : "";
        // The header elements stay in one run in both layouts; only the tasks get lines of their
        // own in the second. The layout has to be recognised from the records, not from the first
        // elements of the file.
        QByteArray bytes = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion>"
                           "<MinutesPerDay>480</MinutesPerDay><Tasks>";
        // The number of tasks makes a change of layout plain in the size. Line breaks and spaces
        // cost 52 bytes a task here (six of 7 bytes and two of 5), so indenting the plan written
        // in one run would add about 104,000 bytes.
        for (int i = 1; i <= 2000; ++i) {
            const QByteArray n = QByteArray::number(i);
            bytes += tarefa + "<Task>" + quebra + "<UID>" + n + "</UID>" + quebra + "<ID>" + n + "</ID>" + quebra + "<Name>Tarefa " + n + "</Name>" + quebra
                     + "<OutlineNumber>" + n + "</OutlineNumber>" + quebra + "<OutlineLevel>1</OutlineLevel>" + quebra + "<Duration>PT8H0M0S</Duration>" + tarefa + "</Task>";
        }
        bytes += "</Tasks></Project>";
        const QString caminho = escreve(bytes);
        ProjectPlan p;
        ASSERT_EQ(p.open(caminho), PlanOpen::Opened);
        p.taskByUid(7).setNotes(QStringLiteral("Nota"));
        ASSERT_TRUE(p.save());
        EXPECT_EQ(p.lastSaveRefusal(), ProjectPlan::SaveRefusal::None);
        const QByteArray gravado = le(caminho);
        // The new note costs 19 bytes as an element, 26 with a line break and six spaces. The 64
        // bytes leave room for that and little else, far below what new indentation would take.
        EXPECT_LE(gravado.size(), bytes.size() + 64);
        // Either depth counts as lines of their own, since the point is whether the records are
        // broken over lines and not how deep they sit. In the run layout neither may appear.
        EXPECT_EQ(gravado.contains("\n  <Task>") || gravado.contains("\n    <Task>"), indentado);
        ProjectPlan outra;
        ASSERT_EQ(outra.open(caminho), PlanOpen::Opened);
        EXPECT_EQ(outra.taskByUid(7).notes(), QStringLiteral("Nota"));
        // The last task is read as well, so a save that lost the end of the list would not pass.
        EXPECT_EQ(outra.taskByUid(2000).name(), QStringLiteral("Tarefa 2000"));
    }
}

// The first, complete save sets the scene: from then on there is both a plan holding "primeira"
// and a .bak holding the original. Each killed save then has two good files it could damage.
TEST_F(ProjectPlanTest, ASaveKilledAtAnyStepLeavesTheFileAndABackupWhole)
{
    const QString caminho = escreve(PlanoExemplo);
    {
        ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), PlanOpen::Opened);
        plano.taskByUid(2).setNotes(QStringLiteral("primeira"));
        ASSERT_TRUE(plano.save());
    }
    const QByteArray antes = le(caminho), bakAntes = le(caminho + QStringLiteral(".bak"));
    // The backup must be the bytes of the earlier file, not the old plan written out again, so it
    // is compared byte for byte with the sample.
    ASSERT_EQ(bakAntes, QByteArray(PlanoExemplo));
    // Each name is a point inside the save at which the process is ended. The names have to match
    // those the save itself announces, so renaming a step there means changing this list.
    for (const char *passo : {"office-new-written", "office-backup-written", "office-backup-kept"}) {
        SCOPED_TRACE(passo);
        const bool morto = killedAtStep(passo, [&] {
            ProjectPlan plano;
            // Leaving early means that save is never reached and no step can end the run, which
            // the assertion on morto then reports.
            if (plano.open(caminho) != PlanOpen::Opened)
                return;
            plano.taskByUid(2).setNotes(QStringLiteral("segunda"));
            plano.save();
        });
        // The checks below only mean something for a save that was cut short, so a run that was
        // not killed stops the test here.
        ASSERT_TRUE(morto);
        const QByteArray agora = le(caminho), bak = le(caminho + QStringLiteral(".bak"));
        // In all three steps the plan still holds its old bytes, never "segunda". Putting the new
        // file in the plan's place therefore has to come after the last of these steps; moving it
        // earlier would fail here.
        EXPECT_EQ(agora, antes);
        // Both contents are allowed because the kill can fall before or after the backup is
        // exchanged. What is not allowed is a missing, empty or half-written .bak, and the first
        // 200 bytes are printed to tell which it was.
        EXPECT_TRUE(bak == bakAntes || bak == antes) << bak.left(200).constData();
        // Back to the state before the kill for the next step.
        escreve(antes);
        // The .bak has to be put back along with the plan. Otherwise the next step would start
        // from a backup already equal to the plan, and the two allowed contents could no longer be
        // told apart.
        escreve(bakAntes, QStringLiteral("plano.xml.bak"));
    }
}

// The plan is saved without a single edit, so any difference in meaning between the two files
// comes from reading and writing alone.
TEST_F(ProjectPlanTest, ARoundTripKeepsWhatItDoesNotKnowAndTheOldFile)
{
    const QString caminho = escreve(PlanoExemplo);
    {
        ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), PlanOpen::Opened);
        EXPECT_FALSE(plano.changedOnDisk());
        // A save with no change made still writes the file and leaves a backup, as the next check
        // shows. Skipping unchanged plans is up to the session, not to ProjectPlan.
        ASSERT_TRUE(plano.save());
    }
    EXPECT_EQ(le(caminho + QStringLiteral(".bak")), QByteArray(PlanoExemplo));
    const QByteArray salvo = le(caminho);
    // The attribute, the text and the element all have to survive. The tree read from the file
    // must be kept and edited in place, not rebuilt from the fields the class understands.
    EXPECT_TRUE(salvo.contains("<Desconhecido attr=\"x\">mantido</Desconhecido>"));
    EXPECT_TRUE(salvo.contains("<Baseline>"));
    EXPECT_TRUE(salvo.contains("<IsBaseCalendar>1</IsBaseCalendar>"));

    ProjectPlan outra;
    ASSERT_EQ(outra.open(caminho), PlanOpen::Opened);
    EXPECT_EQ(nomes(outra), (QStringList{"1:Estrutura", "2:Betão", "3:Cofragem", "5:Fim"}));
    EXPECT_EQ(outra.taskById(3).predecessorsText(), QStringLiteral("2TI+2d;5II"));
    EXPECT_EQ(outra.taskByUid(2).resourceNamesText(), QStringLiteral("Pedreiro[200%];Servente"));
}

// The steps build on one another, and every expected ID depends on the edits before it. The blank
// row keeps taking part in the numbering all the way, which explains the gaps in the lists.
TEST_F(ProjectPlanTest, InsertAndDeleteRenumberAndCleanUp)
{
    ProjectPlan plano;
    ASSERT_EQ(plano.open(escreve(PlanoExemplo)), PlanOpen::Opened);

    // Under a summary a new task goes one level deeper so that it takes none of its children.
    const auto estrutura = plano.taskById(1);
    // Estrutura is a summary at level 1, so levelForNewTask() gives 2. At level 1 the new row
    // would sit between the summary and its children, and Betão and Cofragem would become children
    // of Escavação.
    auto nova = plano.insertTaskBefore(2, QStringLiteral("Escavação"), estrutura.levelForNewTask());
    // A new UID is the highest in use plus one: the sample's tasks go up to 5. The ID, in
    // contrast, is simply the place in the list.
    EXPECT_EQ(nova.uid(), 6);
    EXPECT_EQ(nova.id(), 2);
    EXPECT_EQ(nova.outlineLevel(), 2);
    nova.setText(PlanField::OriginMark, QStringLiteral("brevantix"));
    nova.setNumber(PlanField::PriceValue, 12500.5);
    nova.setFlag(PlanField::Article, true);
    nova.setCost(PlanField::LabourCost, 35);
    nova.anchorStart(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    nova.setDurationMinutes(960);
    nova.setManual(false);
    nova.addLink(plano.taskByUid(2));
    // The rows now run Estrutura, Escavação, Betão, Cofragem, blank, Fim. The blank row holds 5,
    // so the list jumps from 4 to 6.
    EXPECT_EQ(nomes(plano), (QStringList{"1:Estrutura", "2:Escavação", "3:Betão", "4:Cofragem", "6:Fim"}));
    EXPECT_TRUE(plano.taskById(1).isSummary());
    EXPECT_EQ(nova.cost(PlanField::LabourCost), 35);
    // The link was made to the task with UID 2, which the insertion moved to ID 3. The text shows
    // the current ID and, with no type given, start-start.
    EXPECT_EQ(nova.predecessorsText(), QStringLiteral("3II"));

    // Inserting past the end appends.
    auto ultima = plano.insertTaskBefore(99, QStringLiteral("Limpeza"), 1);
    // Six rows stood before it, the blank one included, so the appended task gets 7 and not the 99
    // that was asked for.
    EXPECT_EQ(ultima.id(), 7);

    // Deleting a linked task takes its links and assignments with it.
    plano.deleteTask(plano.taskByUid(2));
    EXPECT_EQ(nomes(plano), (QStringList{"1:Estrutura", "2:Escavação", "3:Cofragem", "5:Fim", "6:Limpeza"}));
    // Cofragem had two predecessors. Only the link to the deleted Betão goes, and the start-start
    // link to Fim stays, now showing Fim's new ID 5.
    EXPECT_EQ(plano.taskById(3).predecessorsText(), QStringLiteral("5II"));
    EXPECT_TRUE(plano.taskById(5).predecessorsText().isEmpty());
    // Escavação was linked to Betão through addLink, so links made in this session are removed
    // just as those read from the file are.
    EXPECT_TRUE(plano.taskById(2).links().isEmpty());

    // Right after a task, without its ID: the rows below are numbered again when next read.
    auto depois = plano.insertTaskAfter(plano.taskById(3), QStringLiteral("Remate"), 2);
    EXPECT_EQ(depois.id(), 4);
    // The new task takes 4, the blank row moves to 5 and Fim to 6. Reading an ID right after the
    // insertion has to give the new number, even if the numbering is put off until then.
    EXPECT_EQ(plano.taskByUid(5).id(), 6);

    plano.defineField(PlanField::LabourCost, QStringLiteral("Custo Mão de Obra"));
    // The third argument is the formula of the field. It is written into the field's definition,
    // which the last check of this test finds in the saved bytes.
    plano.defineField(PlanField::TaskCost, QStringLiteral("Custo da Tarefa"), QStringLiteral("[Cost]"));
    EXPECT_TRUE(plano.hasFieldDefinition(PlanField::TaskCost));
    ASSERT_TRUE(plano.save());

    // A separate object reads the file, so the values below can only come from what was saved and
    // not from anything the first object still holds.
    ProjectPlan relido;
    ASSERT_EQ(relido.open(plano.path()), PlanOpen::Opened);
    const auto escavacao = relido.taskById(2);
    EXPECT_EQ(escavacao.name(), QStringLiteral("Escavação"));
    EXPECT_EQ(escavacao.text(PlanField::OriginMark), QStringLiteral("brevantix"));
    EXPECT_EQ(escavacao.number(PlanField::PriceValue), 12500.5);
    EXPECT_TRUE(escavacao.flag(PlanField::Article));
    EXPECT_EQ(escavacao.durationMinutes(), 960);
    EXPECT_TRUE(relido.hasFieldDefinition(PlanField::LabourCost));
    // The search for the custom value starts at "Escava", which skips the field definitions near
    // the top of the file. The text stops before the first accented letter, so it is plain ASCII.
    const QByteArray bytes = le(plano.path());
    // The custom values stand before the baseline, the links before the custom values.
    EXPECT_LT(bytes.indexOf("<ConstraintType>4</ConstraintType>"), bytes.indexOf("<ExtendedAttribute>", bytes.indexOf("Escava")));
    EXPECT_TRUE(bytes.contains("<Formula>[Cost]</Formula>"));
}

// One object goes through all the failed opens in a row. Each refusal must give its own reason and
// leave nothing behind that would colour the next one or make the object look open.
TEST_F(ProjectPlanTest, RefusesWhatIsNoPlanWithItsReason)
{
    ProjectPlan plano;
    EXPECT_EQ(plano.open(m_dir.path() + QStringLiteral("/falta.xml")), PlanOpen::Missing);
    EXPECT_EQ(plano.open(escreve(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 binary", 16), QStringLiteral("a.mpp"))),
              PlanOpen::BinaryPlan);
    // The elements are never closed, so this is not well-formed XML. The next case is well formed
    // but has another root element, and the two are reported apart.
    EXPECT_EQ(plano.open(escreve("<Project><Tasks>", QStringLiteral("b.xml"))), PlanOpen::NotXml);
    EXPECT_EQ(plano.open(escreve("<Livro/>", QStringLiteral("c.xml"))), PlanOpen::NotAPlan);
    // A document type is refused, so no entity it declares is ever expanded.
    const QByteArray entidade = R"(<?xml version="1.0"?>
<!DOCTYPE Project [<!ENTITY x "expandida">]>
<Project><Name>&x;</Name></Project>)";
    EXPECT_EQ(plano.open(escreve(entidade, QStringLiteral("d.xml"))), PlanOpen::NotXml);
    // Numbers past what the schedule can compute with are refused, naming the element and its
    // value, never wrapped around or read as 0.
    const struct
    {
        // The text to find, the text put in its place, and the message expected from
        // openProblem(): the element's name, " = ", and the value exactly as it stands in the
        // file.
        const char *antes, *depois, *problema;
    } foraDosLimites[] = {
        {"<Duration>PT16H0M0S</Duration><Summary>0</Summary><CalendarUID>", "<Duration>PT99999999999999999999S</Duration><PercentComplete>40</PercentComplete><Summary>0</Summary><CalendarUID>", "Duration = PT99999999999999999999S"},
        {"<Duration>PT16H0M0S</Duration><Summary>0</Summary><CalendarUID>", "<Duration>PT1e308M</Duration><Summary>0</Summary><CalendarUID>", "Duration = PT1e308M"},
        {"<Duration>PT16H0M0S</Duration><Summary>0</Summary><CalendarUID>", "<Duration>PT16666667H0M0S</Duration><Summary>0</Summary><CalendarUID>", "Duration = PT16666667H0M0S"},
        {"<LinkLag>9600</LinkLag>", "<LinkLag>99999999999999999999</LinkLag>", "LinkLag = 99999999999999999999"},
    };
    // The pattern for a duration runs on to <CalendarUID> because Betão and Cofragem both last
    // PT16H0M0S; only Betão has a calendar after its summary mark, so only its record changes. In
    // the third case 16666667 hours are 1,000,000,020 minutes, whereas 16666666 hours, 999,999,960
    // minutes, still convert in the durations test below.
    for (const auto &c : foraDosLimites) {
        SCOPED_TRACE(c.problema);
        QByteArray bytes(PlanoExemplo);
        bytes.replace(c.antes, c.depois);
        EXPECT_EQ(plano.open(escreve(bytes, QStringLiteral("e.xml"))), PlanOpen::NumberOutOfRange);
        // The value is quoted as text. A converted number would already be wrapped around or cut
        // off, and the user could not find it in the file.
        EXPECT_EQ(plano.openProblem(), QLatin1String(c.problema));
    }
    // After a refusal the object is closed and a save fails, so a plan that could not be read can
    // never be written over a file.
    EXPECT_FALSE(plano.isOpen());
    EXPECT_FALSE(plano.save());
}

// Within the largest size read, a file of records so short that their tree would not fit in the
// memory a plan may take is refused for its size, before it takes that memory.
TEST_F(ProjectPlanTest, APlanOfMoreRecordsThanFitInMemoryIsRefusedAsTooLarge)
{
    QByteArray bytes = "<Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion><Tasks/>";
    // Each record is 4 bytes of text, 18,000,000 bytes in all, but becomes a node of the tree that
    // takes far more room than that. Such a file looks harmless by its size alone.
    bytes += QByteArray("<x/>").repeated(4'500'000);
    bytes += "</Project>";
    // This keeps the test honest: the file must pass the limit on bytes, so that TooLarge below
    // can only come from the estimate of the tree. If MaxFileBytes is ever lowered under this
    // size, the test stops here.
    ASSERT_LT(bytes.size(), ProjectPlan::MaxFileBytes);
    ProjectPlan plano;
    EXPECT_EQ(plano.open(escreve(bytes)), PlanOpen::TooLarge);
    EXPECT_FALSE(plano.isOpen());
}

// At the edge of the memory a plan may take: a plan whose tree the reader's estimate puts past it
// but which opened is saved as it was read, since it opens again; grown by a record it is
// refused and the file stays as it was. A plan well within it saves grown.
TEST_F(ProjectPlanTest, APlanAtTheEdgeOfMemorySavesAsReadButNotGrown)
{
    const QByteArray cabeca = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion><Tasks/>";
    // The small count is the control, a plan that may grow freely. The large one lies close to the
    // limit: it still opens, but the estimate made for a save has no room left for it. If the
    // limit or the estimate changes, this count has to be chosen again.
    for (const int registos : {1'000, 3'670'000}) {
        const bool noLimite = registos > 1'000;
        SCOPED_TRACE(registos);
        const QByteArray bytes = cabeca + QByteArray("<x/>").repeated(registos) + "</Project>";
        const QString caminho = escreve(bytes);
        ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), PlanOpen::Opened);
        // No edit was made, so the save must go through in both rounds, even though the estimate
        // for the large plan is past the limit.
        ASSERT_TRUE(plano.save());
        ASSERT_EQ(le(caminho).size(), bytes.size()); // written as read: the estimate is the read one's
        // One resource is enough to make the plan larger than it was when read. The small plan
        // takes it, the large one is refused on the next save.
        plano.addResource(QStringLiteral("Grua"), QStringLiteral("e"));
        EXPECT_EQ(plano.save(), !noLimite);
        // The reason belongs to the latest save: None after a success, TooLarge after this
        // refusal. The earlier save in the same round succeeded, so a stale reason would show.
        EXPECT_EQ(plano.lastSaveRefusal(), noLimite ? ProjectPlan::SaveRefusal::TooLarge : ProjectPlan::SaveRefusal::None);
        // Both sides are truth values: the size stays the same exactly when the save was refused.
        // For the small plan the added resource has to be in the file, for the large one the old
        // file has to be untouched.
        EXPECT_EQ(le(caminho).size() == bytes.size(), noLimite);
    }
}

// Text that is no duration gives 0 here, the same as a real PT0H0M0S, so this function cannot
// report an error. Opening a plan does report it: a value out of range is refused there with its
// element named.
TEST(ProjectPlanDurations, IsoDurationsInMinutes)
{
    struct Caso
    {
        const char *iso;
        qint64 minutos;
    };
    // A day counts 24 hours and not a working day: P1DT2H is 1440 + 120 = 1560. Seconds round to
    // the nearest minute, so 30 s and 89 s both give 1. Fractions, exponents, leading zeros and
    // outer spaces are accepted. Units out of order or repeated, hours without the T and days
    // after it give 0, as do values past the limit.
    for (const Caso c : {Caso{"PT8H0M0S", 480}, Caso{"PT16H30M0S", 990}, Caso{"PT0H0M0S", 0}, Caso{"P1DT2H", 1560},
                         Caso{"PT90M", 90}, Caso{"lixo", 0}, Caso{"PT99999999999999999999S", 0}, Caso{"P2D", 2880},
                         Caso{"P1DT", 1440}, Caso{"PT", 0}, Caso{"P", 0}, Caso{"", 0}, Caso{"PT30S", 1}, Caso{"PT89S", 1},
                         Caso{"PT0.5H", 30}, Caso{" PT8H ", 480}, Caso{"PT1e1M", 10}, Caso{"PT000000000000000000480M", 480},
                         Caso{"PT1S1M", 0}, Caso{"PT1H1H", 0}, Caso{"PTT1H", 0}, Caso{"P1H", 0}, Caso{"PT1D", 0},
                         Caso{"PT999999999999999M", 0}, Caso{"PT16666666H", 999999960}}) {
        EXPECT_EQ(ProjectPlan::durationToMinutes(QString::fromLatin1(c.iso)), c.minutos) << c.iso;
    }
    // 990 minutes are 16 whole hours and 30 minutes. All three parts are written, the zero seconds
    // too, and hours are not turned into days.
    EXPECT_EQ(ProjectPlan::minutesToDuration(990), QStringLiteral("PT16H30M0S"));
}

// All the setters run on one plan inside a block, and the checks run on another that reads the
// saved file, so every value has to travel through the XML. The plan's own element unknown to the
// program is checked once more at the end.
TEST_F(ProjectPlanTest, SitePlanRolesAssignmentsAndSplitsSurviveARoundTrip)
{
    using office::ResourceField;
    using office::WorkInterval;
    const QString caminho = escreve(PlanoExemplo);
    {
        ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), PlanOpen::Opened);
        auto betao = plano.taskByUid(2);
        betao.setText(PlanField::PlanCode, QStringLiteral("1.1"));
        betao.setText(PlanField::Observations, QStringLiteral("Pedir bomba"));
        betao.setText(PlanField::Preparation, QStringLiteral("Aprovar dosagem"));
        betao.setFlag(PlanField::PreparationDone, true);
        betao.setPercentComplete(40);

        // The second argument is the kind of the resource; it comes back below as the KindMark
        // text. The returned UID is the handle for all the resource calls that follow.
        const qint64 compra = plano.addResource(QStringLiteral("Aço A500"), QStringLiteral("c"));
        EXPECT_EQ(compra, 3); // the highest UID + 1
        plano.setResourceText(compra, ResourceField::Observation, QStringLiteral("Fornecedor habitual"));
        plano.setResourceNumber(compra, ResourceField::Pam, 2);
        plano.setResourceFlag(compra, ResourceField::Consulted, true);
        plano.setResourceFlag(compra, ResourceField::Critical, true);
        plano.setResourceDate(compra, ResourceField::AwardDeadline, QDate(2026, 3, 20));
        plano.setResourceMinutes(compra, ResourceField::ConsultationLead, 3360);
        // 6725 is 14 days of 480 minutes plus 5, so a lead time rounded to whole days on its way
        // through the file would be noticed.
        plano.setResourceMinutes(compra, ResourceField::AwardLead, 6725);
        // The return value says whether anything changed: assigning twice gives true and then
        // false, and unassigning behaves the same way. No second assignment is written for the
        // same pair.
        EXPECT_TRUE(plano.assign(betao, compra));
        EXPECT_FALSE(plano.assign(betao, compra)); // already on the task
        EXPECT_TRUE(plano.assign(plano.taskByUid(3), compra));
        EXPECT_TRUE(plano.unassign(plano.taskByUid(3), compra));
        EXPECT_FALSE(plano.unassign(plano.taskByUid(3), compra));
        ASSERT_TRUE(plano.save());
    }
    ProjectPlan relido;
    ASSERT_EQ(relido.open(caminho), PlanOpen::Opened);
    const auto betao = relido.taskByUid(2);
    EXPECT_EQ(betao.text(PlanField::PlanCode), QStringLiteral("1.1"));
    EXPECT_EQ(betao.text(PlanField::Observations), QStringLiteral("Pedir bomba"));
    EXPECT_EQ(betao.text(PlanField::Preparation), QStringLiteral("Aprovar dosagem"));
    EXPECT_TRUE(betao.flag(PlanField::PreparationDone));
    EXPECT_EQ(betao.percentComplete(), 40);
    EXPECT_EQ(relido.resourceNameOf(3), QStringLiteral("Aço A500"));
    EXPECT_EQ(relido.resourceText(3, ResourceField::KindMark), QStringLiteral("c"));
    EXPECT_EQ(relido.resourceText(3, ResourceField::Observation), QStringLiteral("Fornecedor habitual"));
    EXPECT_EQ(relido.resourceNumber(3, ResourceField::Pam), 2);
    EXPECT_TRUE(relido.resourceFlag(3, ResourceField::Consulted));
    // A flag that was never set reads as false and a date that was never set as no date, so an
    // absent value is not mistaken for a stored one.
    EXPECT_FALSE(relido.resourceFlag(3, ResourceField::Awarded));
    EXPECT_TRUE(relido.resourceFlag(3, ResourceField::Critical));
    EXPECT_EQ(relido.resourceDate(3, ResourceField::AwardDeadline), QDate(2026, 3, 20));
    EXPECT_FALSE(relido.resourceDate(3, ResourceField::CriticalDate)); // not set
    EXPECT_EQ(relido.resourceMinutes(3, ResourceField::ConsultationLead), 3360);
    EXPECT_EQ(relido.resourceMinutes(3, ResourceField::AwardLead), 6725);
    EXPECT_TRUE(relido.hasAssignment(betao, 3));
    // This resource was assigned to Cofragem and taken off again before the save. The assignment
    // must be gone from the file, not merely hidden.
    EXPECT_FALSE(relido.hasAssignment(relido.taskByUid(3), 3));
    // The new resource shows no brackets, so assign() gave it one unit, and it comes last because
    // its assignment was added last.
    EXPECT_EQ(betao.resourceNamesText(), QStringLiteral("Pedreiro[200%];Servente;Aço A500"));
    // Only direct children count, in list order: Betão and Cofragem. The blank row and Fim, which
    // is back at level 1, are not among them.
    const auto filhos = relido.taskByUid(1).outlineChildren();
    ASSERT_EQ(filhos.size(), 2);
    EXPECT_EQ(filhos[1].name(), QStringLiteral("Cofragem"));
    EXPECT_TRUE(betao.outlineChildren().isEmpty());
    EXPECT_TRUE(le(caminho).contains("<Desconhecido attr=\"x\">mantido</Desconhecido>"));
}

TEST_F(ProjectPlanTest, WorkIntervalsComeFromTimephasedWorkAGapBeingASplit)
{
    // Work on Monday 2 and Thursday 5 March, none in between; a second assignment on Friday 6.
    QByteArray plano(PlanoExemplo);
    // The first assignment gets three records: 8 hours on 2 March, zero hours spanning 3 and 4
    // March, and 8 hours on 5 March. The zero record covers the gap but holds no work, so it has
    // to count as a break and not join the days around it.
    plano.replace("<Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>2</Units></Assignment>",
                  "<Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>2</Units>"
                  "<TimephasedData><Type>1</Type><UID>1</UID><Start>2026-03-02T08:00:00</Start><Finish>2026-03-02T17:00:00</Finish><Unit>2</Unit><Value>PT8H0M0S</Value></TimephasedData>"
                  "<TimephasedData><Type>1</Type><UID>1</UID><Start>2026-03-03T08:00:00</Start><Finish>2026-03-04T17:00:00</Finish><Unit>2</Unit><Value>PT0H0M0S</Value></TimephasedData>"
                  "<TimephasedData><Type>1</Type><UID>1</UID><Start>2026-03-05T08:00:00</Start><Finish>2026-03-05T17:00:00</Finish><Unit>2</Unit><Value>PT8H0M0S</Value></TimephasedData>"
                  "</Assignment>");
    // The second assignment works on 6 March, the day after the first one ends. The intervals of a
    // task come from all its assignments taken together.
    plano.replace("<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>",
                  "<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units>"
                  "<TimephasedData><Type>1</Type><UID>2</UID><Start>2026-03-06T08:00:00</Start><Finish>2026-03-06T17:00:00</Finish><Unit>2</Unit><Value>PT4H0M0S</Value></TimephasedData>"
                  "</Assignment>");
    ProjectPlan p;
    ASSERT_EQ(p.open(escreve(plano)), PlanOpen::Opened);
    using office::WorkInterval;
    // Both ends of an interval are included and whole days are used. 2 March stands alone; 5 and 6
    // March, from different assignments, are adjacent and merge into one interval.
    EXPECT_EQ(p.taskByUid(2).workIntervals(),
              (QList<WorkInterval>{{QDate(2026, 3, 2), QDate(2026, 3, 2)}, {QDate(2026, 3, 5), QDate(2026, 3, 6)}}));
    // Without timephased work, the task's own start and finish.
    auto fim = p.taskByUid(5);
    fim.setStart(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    fim.setFinish(QDateTime(QDate(2026, 3, 10), QTime(17, 0)));
    EXPECT_EQ(fim.workIntervals(), (QList<WorkInterval>{{QDate(2026, 3, 9), QDate(2026, 3, 10)}}));
}

// The session's promise is that a change lands on the current content of the file. Had apply()
// worked on the plan it loaded at first, the other program's rename would be lost without a word.
TEST_F(ProjectPlanTest, TheSessionAppliesAChangeToWhatTheFileHoldsNowAndSavesIt)
{
    office::PlanSession &sessao = office::PlanSession::instance();
    // The instance is shared by the whole process, so a plan left active by another test would
    // make the next check meaningless.
    sessao.clear();
    const QString caminho = escreve(PlanoExemplo);
    // The function would report success, but with no active plan there is nothing to apply it to,
    // and the result must be false.
    EXPECT_EQ(sessao.apply([](ProjectPlan &) { return true; }), false) << "no plan, no success";
    ASSERT_EQ(sessao.activate(caminho), PlanOpen::Opened);
    EXPECT_TRUE(sessao.isCurrent(caminho));
    // Another program renames a task meanwhile (its size changes, so the file counts as changed).
    QByteArray outro(PlanoExemplo);
    outro.replace("<Name>Fim</Name>", "<Name>Fim da obra</Name>");
    // The same path is written again, as another program would do while the plan is active here.
    escreve(outro);
    // The check compares the file with what the session has loaded; the longer task name makes the
    // sizes differ. A rewrite within the same instant could leave the time stamp unchanged.
    EXPECT_FALSE(sessao.isCurrent(caminho));
    // apply() reads the changed file first, then runs the function on it, then saves. The task has
    // to be looked up inside the function, because a handle taken earlier would belong to the plan
    // as it was before.
    EXPECT_TRUE(sessao.apply([](ProjectPlan &p) {
        p.taskByUid(2).setPercentComplete(50);
        return true;
    }));
    ProjectPlan relido;
    ASSERT_EQ(relido.open(caminho), PlanOpen::Opened);
    // The other program's name and this program's percentage stand side by side in the file, which
    // proves both the reading before and the saving after.
    EXPECT_EQ(relido.taskByUid(5).name(), QStringLiteral("Fim da obra"));
    EXPECT_EQ(relido.taskByUid(2).percentComplete(), 50);
    // A change that changes nothing saves nothing.
    const QByteArray antes = le(caminho);
    // A function that returns false tells the session there is nothing to keep. apply() then
    // returns false as well and the file stays byte for byte the same.
    EXPECT_FALSE(sessao.apply([](ProjectPlan &) { return false; }));
    EXPECT_EQ(le(caminho), antes);
    sessao.clear();
}

// The rule is that a path lies inside a folder only if the folder's components come first, one by
// one. The result is the rest of the path with forward slashes, or nothing at all.
TEST(StoredPathInside, ComponentWisePrefixOnly)
{
    TempDir pasta;
    QDir().mkpath(pasta.path(QStringLiteral("Obras/2025")));
    const QString obras = pasta.path(QStringLiteral("Obras"));
    // The letter case differs, OBRAS against Obras, and the path still counts as inside. Only the
    // folders exist; p.xml does not need to.
    EXPECT_EQ(fs::relativeInside(obras, pasta.path(QStringLiteral("OBRAS/2025/p.xml"))), QStringLiteral("2025/p.xml"));
    EXPECT_EQ(fs::relativeInside(obras + QLatin1Char('/'), pasta.path(QStringLiteral("Obras/p.xml"))), QStringLiteral("p.xml"));
    // "Obras2" begins with the same letters as "Obras" but is another folder. A plain comparison
    // of text prefixes would accept it.
    EXPECT_FALSE(fs::relativeInside(obras, pasta.path(QStringLiteral("Obras2/p.xml"))));
    EXPECT_FALSE(fs::relativeInside(obras, pasta.path(QStringLiteral("x/Obras/p.xml"))));
    // A folder is not inside itself, and an empty base contains nothing; neither may come back as
    // an empty relative path.
    EXPECT_FALSE(fs::relativeInside(obras, obras));
    EXPECT_FALSE(fs::relativeInside(QString(), pasta.path(QStringLiteral("p.xml"))));
}

// A finished task, one half done, and unstarted ones behind it: finish-start with a day's lag,
// start-start, finish-finish with three days' lag.
TEST_F(ProjectPlanTest, RescheduledFinishMovesOnlyTheWorkNotDoneAndLeavesThePlanAsItWas)
{
    // Builds one task whose UID, ID and name share a number. It runs from 08:00 to 16:00, so every
    // 8 hours of duration are one whole day with no break, which keeps the expected dates easy to
    // count.
    const auto tarefa = [](int uid, const char *inicio, const char *fim, int horas, int feito, const char *ligacao = "") {
        return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>T%1</Name><OutlineLevel>1</OutlineLevel><Start>%2T08:00:00</Start>"
                              "<Finish>%3T16:00:00</Finish><Duration>PT%4H0M0S</Duration><PercentComplete>%5</PercentComplete>"
                              "<Summary>0</Summary>%6</Task>")
            .arg(uid)
            .arg(QLatin1String(inicio), QLatin1String(fim))
            .arg(horas)
            .arg(feito)
            .arg(QLatin1String(ligacao));
    };
    // The type is 0 for finish-finish, 1 for finish-start and 3 for start-start. The lag is in
    // tenths of a minute: 4800 is 480 minutes, one working day, and 14400 is three.
    const auto liga = [](int antes, int tipo, int lag) {
        return QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>%2</Type><LinkLag>%3</LinkLag>"
                              "<LagFormat>7</LagFormat></PredecessorLink>")
            .arg(antes)
            .arg(tipo)
            .arg(lag)
            .toLatin1();
    };
    // The text returned by liga is a temporary, and constData() points into it. That works because
    // tarefa copies the text within this same expression; a pointer kept in a variable would
    // dangle.
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?><Project><MinutesPerDay>480</MinutesPerDay><Tasks>")
                        + tarefa(1, "2026-11-30", "2026-12-04", 40, 100) + tarefa(2, "2026-12-07", "2026-12-10", 32, 50)
                        + tarefa(3, "2026-12-14", "2026-12-15", 16, 0, liga(2, 1, 4800).constData())
                        + tarefa(4, "2026-12-14", "2026-12-14", 8, 0, liga(3, 3, 0).constData())
                        + tarefa(5, "2026-12-17", "2026-12-17", 8, 0, liga(4, 0, 14400).constData())
                        + QStringLiteral("</Tasks></Project>");
    const QString caminho = escreve(xml.toUtf8());
    ProjectPlan plano;
    ASSERT_EQ(plano.open(caminho), PlanOpen::Opened);

    // On Wednesday 16/12: the half left of T2 takes the 16th and 17th; T3 a day later, 21st–22nd;
    // T4 with it on the 21st; T5 finishes three working days after T4, on the 24th.
    const std::optional<QDateTime> f2 = plano.rescheduledFinish(QDate(2026, 12, 16));
    // Asserted before the value is read, since reading an empty optional would be undefined and
    // take the whole test program down with it.
    ASSERT_TRUE(f2.has_value());
    EXPECT_EQ(f2->date(), QDate(2026, 12, 24));
    // Before any of it was due nothing moves: the plan's own last finish.
    EXPECT_EQ(plano.rescheduledFinish(QDate(2026, 11, 2))->date(), QDate(2026, 12, 17));
    // The calculation moved T3 to 21 December and T5 to 24 December, yet the tasks still state
    // their old dates. rescheduledFinish() only answers a question, so it must not work on the
    // tasks themselves.
    EXPECT_EQ(plano.taskByUid(3).start().date(), QDate(2026, 12, 14));
    EXPECT_EQ(plano.taskByUid(5).finish().date(), QDate(2026, 12, 17));
    EXPECT_FALSE(plano.changedOnDisk());
    // Nothing was saved either: the file holds the very bytes written at the start.
    EXPECT_EQ(le(caminho), xml.toUtf8());
}

// A plan nested a thousand levels deep and linked along its outline is rescheduled in time and room
// that grow with its tasks and links, not with the links times the depth; a link between a task
// and its own summary, which would have it wait for itself, binds nothing.
TEST_F(ProjectPlanTest, ADeepPlanLinkedAlongItsOutlineIsRescheduledInTimeAndRoomThatGrowWithIt)
{
    ProjectPlan plano;
    ASSERT_EQ(plano.open(escreve(planoprofundo::planoEmEscada(500))), PlanOpen::Opened);
    // Fixes the size the bounds below are meant for: 500 steps of the ladder make 2000 tasks.
    // Should the generator change, this fails first and not the limits on memory and time.
    ASSERT_EQ(plano.tasks().size(), 2000);
    // Every task of the first ladder on the 14th; the second's after it, on the 15th.
    EXPECT_EQ(runWithinBounds(qint64(100) << 20, 3, [&] {
                  // The limits given are 100 × 1,048,576 bytes and 3, and the run has to end as
                  // Done within both. The value is tested before its date is read, so a plan
                  // without a finish counts as a failure.
                  const std::optional<QDateTime> fim = plano.rescheduledFinish(QDate(2026, 12, 1));
                  return fim && fim->date() == QDate(2026, 12, 15);
              }),
              BoundedRun::Done);

    QByteArray proprio = planoprofundo::planoEmEscada(2);
    // The second ladder's top rung waits for its own task, and the first's lowest task for its
    // own summary: neither moves anything.
    proprio.replace("<PredecessorUID>1</PredecessorUID>", "<PredecessorUID>6</PredecessorUID>");
    // T4 keeps its name and level and gains a finish-start link to T3, the summary above it. A
    // summary ends when its children end, so taken literally T4 could never start.
    proprio.replace("<Name>T4</Name><OutlineLevel>3</OutlineLevel>",
                    "<Name>T4</Name><OutlineLevel>3</OutlineLevel><PredecessorLink><PredecessorUID>3</PredecessorUID><Type>1</Type>"
                    "<LinkLag>0</LinkLag><LagFormat>7</LagFormat></PredecessorLink>");
    ASSERT_EQ(plano.open(escreve(proprio, QStringLiteral("proprio.xml"))), PlanOpen::Opened);
    // The finish stays on the 15th as in the large plan. The calculation must also come to an end,
    // which following such a link round and round would prevent.
    EXPECT_EQ(plano.rescheduledFinish(QDate(2026, 12, 1))->date(), QDate(2026, 12, 15));
}

// A level says how many summaries stand above a task, so it can be at most one more than that of
// the task before it. The level read is cut down to that, whatever the file claims.
TEST_F(ProjectPlanTest, AStatedLevelDeeperThanThePlanGoesIsReadAsTheDeepestItCanBe)
{
    // The values are the largest 32-bit signed number, one that no longer fits it, a plain large
    // one, and the correct 3. All four have to end in the same plan, so the honest value shows
    // what the others should become.
    static const char *const niveis[] = {"2147483647", "4294967295", "100000000", "3"};
    for (const char *nivel : niveis) {
        SCOPED_TRACE(nivel);
        QByteArray bytes(PlanoExemplo);
        bytes.replace("<Name>Cofragem</Name><OutlineNumber>1.2</OutlineNumber><OutlineLevel>2</OutlineLevel>",
                      QByteArray("<Name>Cofragem</Name><OutlineNumber>1.2</OutlineNumber><OutlineLevel>").append(nivel).append("</OutlineLevel>"));
        const QString caminho = escreve(bytes);
        office::PlanSession &sessao = office::PlanSession::instance();
        // The file is written again under the same path in every round, so the session has to
        // forget the plan of the round before.
        sessao.clear();
        ASSERT_EQ(sessao.activate(caminho), PlanOpen::Opened);
        // The insertion at the top moves every row and has the outline numbered anew. This is
        // where a level taken at face value would do its harm.
        EXPECT_TRUE(sessao.apply([](ProjectPlan &p) { return p.insertTaskBefore(1, QStringLiteral("Nova"), 1).isValid(); }));
        sessao.clear();
        ProjectPlan relido;
        ASSERT_EQ(relido.open(caminho), PlanOpen::Opened);
        // Cofragem stands under Betão (level 2), so at most level 3.
        EXPECT_EQ(relido.taskByUid(3).outlineLevel(), 3);
        // An outline number has one part for each level. At level 100000000 a single number would
        // run to some 200 million characters, so the small bound on the file shows that the
        // reduced level was used.
        EXPECT_LT(le(caminho).size(), 8000);
        // Nova takes 1, so Estrutura becomes 2, Betão 2.1 and Cofragem 2.1.1: three parts for
        // level 3.
        EXPECT_TRUE(le(caminho).contains("<OutlineNumber>2.1.1</OutlineNumber>"));
    }
}

// A plan whose outline goes one level deeper at every task reads its levels past the bound as the
// bound: its first save stays of the size of its tasks and opens again.
TEST_F(ProjectPlanTest, AnOutlineDeeperThanTheBoundReadsAsTheBoundAndItsSaveOpensAgain)
{
    // Task i states level i, so no level is deeper than its predecessor allows and the rule of one
    // step at a time cuts nothing. The count has to stay above MaxOutlineLevel for the bound to
    // come into play.
    constexpr int tarefas = 10200;
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                       "<SaveVersion>14</SaveVersion><MinutesPerDay>480</MinutesPerDay><Tasks>";
    for (int i = 1; i <= tarefas; ++i)
        bytes += "<Task><UID>" + QByteArray::number(i) + "</UID><ID>" + QByteArray::number(i) + "</ID><Name>T</Name><OutlineLevel>"
                 + QByteArray::number(i) + "</OutlineLevel><Duration>PT8H0M0S</Duration></Task>";
    bytes += "</Tasks></Project>";
    const QString caminho = escreve(bytes);
    ProjectPlan plano;
    ASSERT_EQ(plano.open(caminho), PlanOpen::Opened);
    // Three points fix the bound exactly: far past it, right at it, and one below, where the
    // stated level must still be read unchanged.
    EXPECT_EQ(plano.taskById(tarefas).outlineLevel(), ProjectPlan::MaxOutlineLevel);
    EXPECT_EQ(plano.taskById(ProjectPlan::MaxOutlineLevel).outlineLevel(), ProjectPlan::MaxOutlineLevel);
    EXPECT_EQ(plano.taskById(ProjectPlan::MaxOutlineLevel - 1).outlineLevel(), ProjectPlan::MaxOutlineLevel - 1);
    // The level asked for is past the bound as well, so the bound has to hold for inserted tasks
    // and not only for those read. The new task takes ID 10200, which makes it the very one looked
    // up in the plan read back.
    ASSERT_TRUE(plano.insertTaskBefore(tarefas, QStringLiteral("Nova"), tarefas).isValid());
    ASSERT_TRUE(plano.save());
    // Eight times leaves room for what a save adds to each task. Text that grew with an unbounded
    // depth would go far past it: a number with 10200 parts of one digit is 20399 characters, for
    // a single task.
    EXPECT_LT(le(caminho).size(), 8 * bytes.size());
    ProjectPlan relido;
    ASSERT_EQ(relido.open(caminho), PlanOpen::Opened);
    EXPECT_EQ(relido.taskById(tarefas).outlineLevel(), ProjectPlan::MaxOutlineLevel);
    EXPECT_EQ(relido.tasks().size(), tarefas + 1);
}

// New UIDs are the highest plus one, and 9223372036854775807 is the largest signed 64-bit number.
// One more would overflow, so the request has to be refused instead.
TEST_F(ProjectPlanTest, NoNewUidIsGivenPastTheLargestNumber)
{
    QByteArray bytes(PlanoExemplo);
    // Tasks, resources and assignments each count their UIDs apart, so each list gets a record
    // with the largest number. Raising only one of them would leave the other two paths untested.
    bytes.replace("<UID>5</UID><ID>5</ID>", "<UID>9223372036854775807</UID><ID>9223372036854775807</ID>");
    bytes.replace("<Resource><UID>2</UID>", "<Resource><UID>9223372036854775807</UID>");
    bytes.replace("<Assignment><UID>3</UID>", "<Assignment><UID>9223372036854775807</UID>");
    ProjectPlan plano;
    ASSERT_EQ(plano.open(escreve(bytes)), PlanOpen::Opened);
    const int tarefas = int(plano.tasks().size());
    EXPECT_FALSE(plano.insertTaskBefore(1, QStringLiteral("Nova"), 1).isValid());
    // The refusal must come before any row is added: the count is unchanged, so no half-made task
    // stays in the list.
    EXPECT_EQ(plano.tasks().size(), tarefas);
    // -1 stands for no resource made, and addAssignment() below answers likewise. A caller has to
    // check for it before using the result as a UID.
    EXPECT_EQ(plano.addResource(QStringLiteral("Grua"), QStringLiteral("e")), -1);
    EXPECT_EQ(plano.resources().size(), 2);
    EXPECT_EQ(plano.addAssignment(plano.taskByUid(2), 1, 1), -1);
    // A sum that wrapped around would come out negative, so no task may carry such a UID.
    for (const auto &t : plano.tasks())
        EXPECT_GE(t.uid(), 0);
}

namespace {

// Lists the names of the elements directly under the first node the path finds, in file order and
// with repeats kept. Text between them is skipped, so indentation has no effect. If the XML does
// not load or the path finds nothing the list is empty, which then fails the caller's comparison.
QStringList filhos(const QByteArray &xml, const char *caminho)
{
    pugi::xml_document d;
    d.load_buffer(xml.constData(), size_t(xml.size()));
    QStringList nomes;
    for (pugi::xml_node c : d.select_node(caminho).node().children())
        if (c.type() == pugi::node_element)
            nomes << QString::fromLatin1(c.name());
    return nomes;
}

// Turns a list of names into elements with filler content: UID, ID and OutlineLevel get 1, Name
// gets a text and the rest 0. Only the order matters to the test, but these few have to make sense
// for the record to be read as a task.
QByteArray elementos(const QStringList &nomes)
{
    QByteArray xml;
    for (const QString &n : nomes) {
        const QByteArray e = n.toLatin1();
        xml += "<" + e + ">" + (e == "UID" || e == "ID" ? "1" : e == "Name" ? "Tarefa" : e == "OutlineLevel" ? "1" : "0") + "</" + e + ">";
    }
    return xml;
}

} // namespace

TEST_F(ProjectPlanTest, WhatThePlanWritesOnATaskStandsInTheSchemasSequenceForEveryVersionsRecords)
{
    // A task as the 2010 to 2016 versions write it, and as the 2019 version does, with a GUID, a
    // free-form duration format, a start text and an element this program does not know.
    const QString comum = QStringLiteral(
        "Type IsNull CreateDate WBS OutlineNumber OutlineLevel Priority Start Finish Duration ManualStart ManualFinish "
        "ManualDuration DurationFormat");
    // Kept apart from the first part because the two versions put different elements between them.
    // The expected lists are made from this same text by inserting names, so each insertion shows
    // where a new element belongs.
    const QString meio = QStringLiteral(
        "Work ResumeValid EffortDriven Recurring OverAllocated Estimated Milestone Summary DisplayAsSummary Critical "
        "IsSubproject IsSubprojectReadOnly ExternalTask EarlyStart EarlyFinish LateStart LateFinish StartVariance "
        "FinishVariance WorkVariance FreeSlack StartSlack FinishSlack FixedCost FixedCostAccrual PercentComplete "
        "PercentWorkComplete Cost OvertimeCost OvertimeWork ActualDuration ActualCost ActualOvertimeCost ActualWork "
        "ActualOvertimeWork RegularWork RemainingDuration RemainingCost RemainingWork RemainingOvertimeCost "
        "RemainingOvertimeWork ACWP CV ConstraintType CalendarUID LevelAssignments LevelingCanSplit LevelingDelay "
        "LevelingDelayFormat IgnoreResourceCalendar HideBar Rollup BCWS BCWP PhysicalPercentComplete EarnedValueMethod");
    struct Versao
    {
        const char *nome;
        // The names of the task's elements as the file has them before it is opened.
        QString lido;
        // The names expected after the edits and the save, in order. An element listed once in
        // both was there already and must be changed in place, not added again.
        QString escrito;
    };
    // The edits add TotalSlack after FreeSlack, ConstraintDate after CalendarUID and Notes after
    // IgnoreResourceCalendar, then the link and two custom values, the latter before Baseline.
    // meio is copied before each replacement because replace() changes the string it is called on.
    // In the 2019 record Futuro stays where it was and StartText follows the new link.
    const Versao versoes[] = {
        {"2010-2016", QStringLiteral("UID ID Name Active Manual ") + comum + u' ' + meio + QStringLiteral(" IsPublished CommitmentType Baseline"),
         QStringLiteral("UID ID Name Active Manual ") + comum + u' ' + QString(meio).replace(QStringLiteral("FreeSlack"), QStringLiteral("FreeSlack TotalSlack"))
             .replace(QStringLiteral("CalendarUID"), QStringLiteral("CalendarUID ConstraintDate"))
             .replace(QStringLiteral("IgnoreResourceCalendar"), QStringLiteral("IgnoreResourceCalendar Notes"))
             + QStringLiteral(" PredecessorLink IsPublished CommitmentType ExtendedAttribute ExtendedAttribute Baseline")},
        {"2019", QStringLiteral("UID GUID ID Name Active Manual Futuro ") + comum + QStringLiteral(" FreeformDurationFormat ") + meio
                     + QStringLiteral(" StartText IsPublished CommitmentType Baseline"),
         QStringLiteral("UID GUID ID Name Active Manual Futuro ") + comum + QStringLiteral(" FreeformDurationFormat ")
             + QString(meio).replace(QStringLiteral("FreeSlack"), QStringLiteral("FreeSlack TotalSlack"))
                   .replace(QStringLiteral("CalendarUID"), QStringLiteral("CalendarUID ConstraintDate"))
                   .replace(QStringLiteral("IgnoreResourceCalendar"), QStringLiteral("IgnoreResourceCalendar Notes"))
             + QStringLiteral(" PredecessorLink StartText IsPublished CommitmentType ExtendedAttribute ExtendedAttribute Baseline")},
    };
    for (const Versao &v : versoes) {
        SCOPED_TRACE(v.nome);
        // The first task carries the full sequence and is the one examined. The second is there to
        // be linked to, and being so short it teaches little about the order. The resource ends in
        // Baseline and Rates, so its custom value has something to stand before.
        const QByteArray plano = "<Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion><Tasks>"
                                 "<Task>" + elementos(v.lido.split(u' ')) + "</Task>"
                                 "<Task><UID>2</UID><ID>2</ID><Name>Outra</Name><OutlineLevel>1</OutlineLevel></Task></Tasks>"
                                 "<Resources><Resource><UID>1</UID><GUID>x</GUID><ID>1</ID><Name>Grua</Name><Type>1</Type>"
                                 "<CalendarUID>2</CalendarUID><IsGeneric>0</IsGeneric><Baseline/><Rates/></Resource></Resources></Project>";
        ProjectPlan p;
        const QString caminho = escreve(plano);
        ASSERT_EQ(p.open(caminho), PlanOpen::Opened);
        office::PlanTask t = p.taskByUid(1);
        // This text and the flag on the next line are two different custom fields, hence the two
        // ExtendedAttribute names in the expected order.
        t.setText(PlanField::Observations, QStringLiteral("Atraso"));
        t.setFlag(PlanField::PreparationDone, true);
        t.setNotes(QStringLiteral("Notas"));
        // A slack of zero is a value of its own and has to be written, since the expected order
        // includes TotalSlack.
        t.setTotalSlack(0);
        // ConstraintType is already in the record and only changes its value. ConstraintDate is
        // new and has to go to its own place.
        t.anchorStart(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
        t.addLink(p.taskByUid(2), 1);
        t.setManual(false);
        t.setPercentComplete(10);
        p.setResourceText(1, office::ResourceField::Observation, QStringLiteral("Alugada"));
        ASSERT_TRUE(p.save());
        const QByteArray gravado = le(caminho);
        EXPECT_EQ(filhos(gravado, "/Project/Tasks/Task[1]").join(u' '), v.escrito);
        // The custom value goes between IsGeneric and Baseline. Appending it at the end of the
        // resource would break the sequence.
        EXPECT_EQ(filhos(gravado, "/Project/Resources/Resource").join(u' '),
                  QStringLiteral("UID GUID ID Name Type CalendarUID IsGeneric ExtendedAttribute Baseline Rates"));
    }
}

// What the program writes into a plan, whatever version wrote the file: a new task, a custom
// value, a link, a note, a slack and a constraint on a task that had none, manual scheduling
// switched off, a resource and an assignment.
void escreveComoOPrograma(ProjectPlan &p)
{
    // The plan needs a task with ID 1 before this runs. The new row goes in at 2, so ID 1 still
    // names the file's own first task when it is looked up below.
    office::PlanTask nova = p.insertTaskBefore(2, QStringLiteral("Cofragem"), 1);
    // A fatal assertion in a helper leaves only the helper. The calling test carries on, and its
    // own checks then run on a plan that was only partly changed.
    ASSERT_TRUE(nova.isValid());
    nova.setStart(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    nova.setDurationMinutes(960);
    nova.setCost(PlanField::TaskValue, 1250);
    nova.setManual(false);
    office::PlanTask primeira = p.taskById(1);
    primeira.setText(PlanField::OriginMark, QStringLiteral("brevantix"));
    primeira.setNotes(QStringLiteral("Betonar de manhã"));
    primeira.setTotalSlack(0);
    primeira.anchorStart(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    primeira.setManual(false);
    nova.addLink(primeira, 1);
    // The resource has to exist before it can be assigned, and addResource() hands its new UID
    // straight to assign().
    p.assign(nova, p.addResource(QStringLiteral("Grua"), QStringLiteral("e")));
}

// The schema a test data file holds and the file it checks; empty when it validates.
QString problemasDeEsquema(const QString &esquema, const QString &plano)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A missing tool comes back as a problem and not as an empty text, so a machine without
    // xmllint fails these tests instead of passing them unchecked.
    if (xmllint.isEmpty())
        return QStringLiteral("xmllint is not installed (scripts/setup installs it)");
    QProcess p;
    // The arguments are passed as a list without a shell, so spaces in a path need no quoting. The
    // folder of the schemas is a string literal set by the build and joined to the slash at
    // compile time.
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                      QStringLiteral(BREVANTIX_ESQUEMAS_PLANO "/") + esquema, plano});
    // The wait is limited to one minute. It also fails if the program could not be started at all,
    // which gives the same message.
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    // xmllint ends with 0 only when the file validates. Otherwise its error text is returned, and
    // the failed comparison prints which element was wrong.
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
}

TEST_F(ProjectPlanTest, ANewPlanCarriesItsHeaderInTheSchemasOrderAndValidates)
{
    ProjectPlan p;
    // There is no file behind this plan, so the header must be made from nothing. The calls after
    // it fill in the start date, the field definitions and the lists that the check on the order
    // expects.
    p.createNew();
    p.setProjectStart(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    p.defineField(PlanField::OriginMark, QStringLiteral("Origem"));
    office::PlanTask t = p.insertTaskBefore(1, QStringLiteral("Betão"), 1);
    t.setDurationMinutes(480);
    // Comes after the duration is set, since work and finish are worked out from it.
    p.updateWorkAndFinish(t);
    p.addAssignment(t, p.addResource(QStringLiteral("Pedreiro"), QStringLiteral("m")), 1);
    escreveComoOPrograma(p);
    const QString caminho = m_dir.path() + QStringLiteral("/novo.xml");
    // A new plan has no path yet, so it is saved under a name given here.
    ASSERT_TRUE(p.saveAs(caminho));
    // The comparison covers the whole list of top-level elements, so one in the wrong place and
    // one too many both fail, even where the schema might allow the extra one.
    EXPECT_EQ(filhos(le(caminho), "/Project").join(u' '),
              QStringLiteral("SaveVersion StartDate CurrencyCode MinutesPerDay ProjectExternallyEdited ExtendedAttributes Tasks Resources Assignments"));
    EXPECT_EQ(problemasDeEsquema(QStringLiteral("plano-2010.xsd"), caminho), QString());
}

// Plans written into files in each version's published order validate against the schema of
// their version; an element the file's version lacks is not added.
TEST_F(ProjectPlanTest, ThePlansItWritesValidateAgainstTheSchemaOfTheirVersion)
{
    struct Versao
    {
        const char *nome, *esquema, *cabecalho, *tarefa;
        // Whether Manual is expected in the saved file. The helper switches manual scheduling off
        // on two tasks in all cases, but only the 2010 schema knows the element.
        bool temManual;
    };
    // The 2003 header has no SaveVersion, 2007 states 12 and 2010 states 14. In the 2010 task
    // Active and Manual come at the end, whereas the records of the sequence test above have them
    // right after Name; both orders have to survive a save.
    const Versao versoes[] = {
        {"2003", "plano-2003-2007.xsd", "<Name>Obra</Name><StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay>",
         "<Type>0</Type><IsNull>0</IsNull><OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start>"
         "<Finish>2026-03-02T17:00:00</Finish><Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat><Milestone>0</Milestone>"
         "<Summary>0</Summary><PercentComplete>0</PercentComplete><ConstraintType>0</ConstraintType><CalendarUID>-1</CalendarUID>"
         "<Rollup>0</Rollup><PhysicalPercentComplete>0</PhysicalPercentComplete><EarnedValueMethod>0</EarnedValueMethod>",
         false},
        {"2007", "plano-2003-2007.xsd",
         "<SaveVersion>12</SaveVersion><Name>Obra</Name><StartDate>2026-03-02T08:00:00</StartDate><CurrencyCode>EUR</CurrencyCode><MinutesPerDay>480</MinutesPerDay>",
         "<Type>0</Type><IsNull>0</IsNull><OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start>"
         "<Finish>2026-03-02T17:00:00</Finish><Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat><Milestone>0</Milestone>"
         "<Summary>0</Summary><PercentComplete>0</PercentComplete><ConstraintType>0</ConstraintType><CalendarUID>-1</CalendarUID>"
         "<Rollup>0</Rollup><EarnedValueMethod>0</EarnedValueMethod><Baseline><Number>0</Number></Baseline><IsPublished>1</IsPublished>"
         "<CommitmentType>0</CommitmentType>",
         false},
        {"2010", "plano-2010.xsd",
         "<SaveVersion>14</SaveVersion><Name>Obra</Name><StartDate>2026-03-02T08:00:00</StartDate><CurrencyCode>EUR</CurrencyCode><MinutesPerDay>480</MinutesPerDay>",
         "<Type>0</Type><IsNull>0</IsNull><OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel>"
         "<Start>2026-03-02T08:00:00</Start><Finish>2026-03-02T17:00:00</Finish><Duration>PT8H0M0S</Duration>"
         "<DurationFormat>7</DurationFormat><Milestone>0</Milestone><Summary>0</Summary><PercentComplete>0</PercentComplete>"
         "<ConstraintType>0</ConstraintType><CalendarUID>-1</CalendarUID><Rollup>0</Rollup><EarnedValueMethod>0</EarnedValueMethod>"
         "<Baseline><Number>0</Number></Baseline><IsPublished>1</IsPublished><CommitmentType>0</CommitmentType>"
         "<Active>1</Active><Manual>1</Manual><ManualStart>2026-03-02T08:00:00</ManualStart>",
         true},
    };
    for (const Versao &v : versoes) {
        SCOPED_TRACE(v.nome);
        const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\">")
                                 + v.cabecalho + "<Tasks><Task><UID>1</UID><ID>1</ID><Name>Betão</Name>" + v.tarefa + "</Task></Tasks></Project>";
        const QString caminho = escreve(bytes, QString::fromLatin1(v.nome) + QStringLiteral(".xml"));
        // The sample is validated before anything is changed. If the hand-written XML were wrong,
        // the later failure would be blamed on the save.
        ASSERT_EQ(problemasDeEsquema(QString::fromLatin1(v.esquema), caminho), QString()) << "as read";
        ProjectPlan p;
        ASSERT_EQ(p.open(caminho), PlanOpen::Opened);
        escreveComoOPrograma(p);
        ASSERT_TRUE(p.save());
        EXPECT_EQ(problemasDeEsquema(QString::fromLatin1(v.esquema), caminho), QString());
        // For 2003 and 2007 the request to switch manual scheduling off must leave no trace, as
        // the element would make the file invalid. For 2010 it was there and must still be.
        EXPECT_EQ(le(caminho).contains("<Manual>"), v.temManual);
    }
}

// A resource's custom value in a 2010 or later file: where the file's records follow the published
// sequence, or teach nothing, after the creation date; where they follow the versions' own order
// (a baseline after the budget mark), after the budget mark.
TEST_F(ProjectPlanTest, AResourcesCustomValueGoesWhereTheFilesResourcesTeachElseWhereTheSequenceIsPublished)
{
    const struct
    {
        // recursos is the XML of the resources as read. escrito is the expected order for the
        // first of them, the only one that gets a custom value; the second, where there is one,
        // serves as the example to learn from.
        const char *nome, *recursos, *escrito;
        // Whether the file is valid as read. The versions' own order departs from the published
        // schema, so that file cannot validate before the save nor after it.
        bool valida;
    } casos[] = {
        {"published", "<Resource><UID>1</UID><ID>1</ID><Name>Grua</Name><Type>1</Type><CreationDate>2026-03-02T08:00:00</CreationDate><IsBudget>0</IsBudget></Resource>"
                      "<Resource><UID>2</UID><ID>2</ID><Name>Betoneira</Name><Type>1</Type><CreationDate>2026-03-02T08:00:00</CreationDate><Baseline><Number>0</Number></Baseline><IsBudget>0</IsBudget></Resource>",
         "UID ID Name Type CreationDate ExtendedAttribute IsBudget", true},
        {"nothing taught", "<Resource><UID>1</UID><ID>1</ID><Name>Grua</Name><Type>1</Type><CreationDate>2026-03-02T08:00:00</CreationDate><IsBudget>0</IsBudget></Resource>",
         "UID ID Name Type CreationDate ExtendedAttribute IsBudget", true},
        {"the versions' own", "<Resource><UID>1</UID><ID>1</ID><Name>Grua</Name><Type>1</Type><CreationDate>2026-03-02T08:00:00</CreationDate><IsBudget>0</IsBudget></Resource>"
                              "<Resource><UID>2</UID><ID>2</ID><Name>Betoneira</Name><Type>1</Type><CreationDate>2026-03-02T08:00:00</CreationDate><IsBudget>0</IsBudget><Baseline><Number>0</Number></Baseline></Resource>",
         "UID ID Name Type CreationDate IsBudget ExtendedAttribute", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion>"
                                            "<Name>Obra</Name><StartDate>2026-03-02T08:00:00</StartDate><CurrencyCode>EUR</CurrencyCode><MinutesPerDay>480</MinutesPerDay>"
                                            "<Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name><OutlineLevel>1</OutlineLevel></Task></Tasks><Resources>")
                                 + c.recursos + "</Resources></Project>";
        const QString caminho = escreve(bytes);
        // Compared in both directions: the third file has to fail the schema. If it passed, it
        // would no longer stand for the case it is named after.
        ASSERT_EQ(problemasDeEsquema(QStringLiteral("plano-2010.xsd"), caminho).isEmpty(), c.valida) << "as read";
        ProjectPlan p;
        ASSERT_EQ(p.open(caminho), PlanOpen::Opened);
        // The first resource has neither a custom value nor a baseline, so its own elements give
        // no hint. The place has to come from the other resource or from the known sequence.
        p.setResourceText(1, office::ResourceField::Observation, QStringLiteral("Alugada"));
        ASSERT_TRUE(p.save());
        EXPECT_EQ(filhos(le(caminho), "/Project/Resources/Resource[1]").join(u' '), QString::fromLatin1(c.escrito));
        // Adding one value cannot mend an order that was invalid to begin with, so the schema is
        // asked only where the file followed it.
        if (c.valida) {
            EXPECT_EQ(problemasDeEsquema(QStringLiteral("plano-2010.xsd"), caminho), QString());
        }
    }
}

// A file whose records keep an element elsewhere than any sequence known here gets it where its
// other records have it.
TEST_F(ProjectPlanTest, AnElementGoesWhereTheFilesOtherRecordsPutIt)
{
    // The second task has Notes after its custom value, while the sequence test above expects
    // Notes well before it. The first task has no note yet, so the choice of place depends on
    // whether its neighbour or the built-in sequence is followed.
    const QByteArray bytes = "<Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion><Tasks>"
                             "<Task><UID>1</UID><ID>1</ID><Name>A</Name><OutlineLevel>1</OutlineLevel><ExtendedAttribute><FieldID>188743734</FieldID><Value>2</Value></ExtendedAttribute><Baseline><Number>0</Number></Baseline></Task>"
                             "<Task><UID>2</UID><ID>2</ID><Name>B</Name><OutlineLevel>1</OutlineLevel><ExtendedAttribute><FieldID>188743734</FieldID><Value>3</Value></ExtendedAttribute><Notes>n</Notes><Baseline><Number>0</Number></Baseline></Task>"
                             "</Tasks></Project>";
    const QString caminho = escreve(bytes);
    ProjectPlan p;
    ASSERT_EQ(p.open(caminho), PlanOpen::Opened);
    p.taskByUid(1).setNotes(QStringLiteral("Nota"));
    ASSERT_TRUE(p.save());
    // The note stands between the custom value and the baseline, just as in the second task: the
    // file's own habit wins over the built-in order.
    EXPECT_EQ(filhos(le(caminho), "/Project/Tasks/Task[1]").join(u' '),
              QStringLiteral("UID ID Name OutlineLevel ExtendedAttribute Notes Baseline"));
}

// Plans as other programs write them, in each version's published order: the project's summary
// without a name, a summary with notes, tasks with custom values, a baseline, links and a
// constraint, a calendar, a placeholder resource and timephased work. What the program writes into
// them validates against the version's schema and the file's own records keep their order; so it
// does once the notes and custom values are taken out of the file, when the records teach nothing
// of where those go.
TEST_F(ProjectPlanTest, WritesIntoPlansInThePublishedOrderKeepThatOrder)
{
    struct Caso
    {
        const char *ficheiro, *esquema;
    };
    const Caso casos[] = {
        {"moradia-2003.xml", "plano-2003-2007.xsd"},
        {"moradia-2007.xml", "plano-2003-2007.xsd"},
        {"moradia-2010.xml", "plano-2010.xsd"},
    };
    // These paths serve both to find the records and as the first half of their keys, so the same
    // UID in two lists does not clash.
    const char *const listas[] = {"Tasks/Task", "Resources/Resource", "Assignments/Assignment"};
    for (const Caso &c : casos)
        for (const bool semNotas : {false, true}) {
            // The message names the file and whether it was stripped, since both rounds of a file
            // are saved under the same name.
            SCOPED_TRACE(std::string(c.ficheiro) + (semNotas ? " without notes nor custom values" : ""));
            pugi::xml_document d;
            ASSERT_TRUE(d.load_file((QStringLiteral(BREVANTIX_PLANOS_EXEMPLO "/") + QLatin1String(c.ficheiro)).toLocal8Bit().constData()));
            // Removing a child ends the walk over its siblings, so the search starts again from
            // the first child after each removal and stops when it finds none. All the tasks are
            // stripped, as a single note left behind would still show where notes go.
            if (semNotas)
                for (pugi::xml_node t : d.document_element().child("Tasks").children("Task"))
                    while (pugi::xml_node n = t.find_child([](pugi::xml_node e) {
                               return qstrcmp(e.name(), "Notes") == 0 || qstrcmp(e.name(), "ExtendedAttribute") == 0;
                           }))
                        t.remove_child(n);
            // Each record's elements as read, repeats counted once.
            QHash<QString, QStringList> antes;
            // Maps each record, by a key such as "Tasks/Task#3", to the names of its elements.
            // Neighbours with the same name are counted once, because the edits may add a second
            // custom value beside the first, and that is no change of order.
            const auto registos = [&listas](const pugi::xml_document &doc) {
                QHash<QString, QStringList> r;
                for (const char *lista : listas)
                    for (pugi::xpath_node x : doc.select_nodes(QByteArray(QByteArray("/Project/") + lista).constData())) {
                        QStringList nomes;
                        for (pugi::xml_node e : x.node().children())
                            if (e.type() == pugi::node_element && (nomes.isEmpty() || nomes.last() != QLatin1String(e.name())))
                                nomes << QString::fromLatin1(e.name());
                        r.insert(QLatin1String(lista) + u'#' + QString::fromLatin1(x.node().child_value("UID")), nomes);
                    }
                return r;
            };
            // Taken after the stripping, so in that round notes and custom values are not among
            // the elements that have to be kept.
            antes = registos(d);
            const QString caminho = m_dir.path() + QStringLiteral("/moradia.xml");
            ASSERT_TRUE(d.save_file(caminho.toLocal8Bit().constData()));
            // The file checked is the one just written out, with the stripping applied. Taking
            // elements out must not have made it invalid before the plan is even opened.
            ASSERT_EQ(problemasDeEsquema(QLatin1String(c.esquema), caminho).toStdString(), "") << "as read";

            ProjectPlan p;
            ASSERT_EQ(p.open(caminho), PlanOpen::Opened);
            // The new task goes right behind this one, at the level that suits it, and gets its
            // start and a start-start link from it. pilares itself is not changed.
            const office::PlanTask pilares = p.taskByUid(3);
            office::PlanTask nova = p.insertTaskAfter(pilares, QStringLiteral("Cofragem"), pilares.levelForNewTask());
            ASSERT_TRUE(nova.isValid());
            nova.setText(PlanField::OriginMark, QStringLiteral("brevantix"));
            nova.setNumber(PlanField::PriceValue, 1250.5);
            nova.anchorStart(pilares.start());
            nova.setDurationMinutes(960);
            nova.setManual(false);
            nova.addLink(pilares);
            nova.setNotes(QStringLiteral("Nova"));
            // The helper's edits come on top, so the plan gets two new tasks from two ways of
            // inserting, at different places and levels.
            escreveComoOPrograma(p);
            // The tasks changed from here on come from the file. They cover records that may
            // already have notes or custom values, where a value has to be replaced or put beside
            // the others, and in the stripped round records that have none.
            office::PlanTask sapatas = p.taskByUid(2);
            sapatas.setText(PlanField::Observations, QStringLiteral("Atraso"));
            sapatas.setFlag(PlanField::PreparationDone, true);
            sapatas.setNotes(QStringLiteral("Terreno rijo"));
            office::PlanTask estrutura = p.taskByUid(1);
            estrutura.setNotes(QStringLiteral("Betão C30/37"));
            estrutura.setText(PlanField::PlanCode, QStringLiteral("1"));
            p.taskByUid(4).setTotalSlack(0);
            p.setResourceText(1, office::ResourceField::Observation, QStringLiteral("Alugada"));
            ASSERT_TRUE(p.save());
            EXPECT_EQ(problemasDeEsquema(QLatin1String(c.esquema), caminho).toStdString(), "");

            pugi::xml_document gravado;
            ASSERT_TRUE(gravado.load_file(caminho.toLocal8Bit().constData()));
            const QHash<QString, QStringList> depois = registos(gravado);
            // Only records that existed before are compared, since new ones have no earlier order.
            // One that vanished would give an empty list and fail.
            for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
                QStringList mantidos;
                // Names that were not in the record before are dropped and neighbours merged
                // afterwards. A record read as Name, ExtendedAttribute, Baseline and saved as
                // Name, Notes, ExtendedAttribute, ExtendedAttribute, Baseline comes out as the
                // first list again. An element that was lost or moved would leave a difference.
                for (const QString &n : depois.value(it.key()))
                    if (it.value().contains(n) && (mantidos.isEmpty() || mantidos.last() != n))
                        mantidos << n;
                EXPECT_EQ(mantidos.join(u' ').toStdString(), it.value().join(u' ').toStdString()) << qPrintable(it.key());
            }
        }
}

} // namespace
