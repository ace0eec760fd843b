/*
 * Exercises the weekly planning window against a throw-away cost-control database: tests write
 * rows through connections of their own, drive the window by calling its click and scroll
 * handlers, then compare the board's cells with what is stored. Four fixtures build on each other:
 * the first makes the database and opens the window, the next adds helpers for single rows and
 * fields, the third ordered and whole-file reads, the last a recording print surface. The site in
 * view follows the global ObraActual, so a test that sets it with the window open shows the tab
 * again before looking. Answers to dialogs are queued before the call that raises them.
 */
#include "AccoesQuadro.h"
#include "FixturePlanoSemanal.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "firm/BaseConfiguracao.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/windows/frmPlanoSemanal.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/db/RowReader.h"
#include "platform/office/PlanSession.h"
#include "platform/shell/Shell.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>

namespace {

namespace Col = planosemanal::Coluna;
using ui::MsgAnswer;

// A site plan with one purchase: "Estrutura" over "Lajes" (week of 10 March), "Acabamentos" (the
// week after), a finished task before the period and a site overhead inside it.
QByteArray planoObra(bool comCompra)
{
    // The dates are laid out around the planning week of 10 March: task 2 ends on the 7th and so
    // falls before it, tasks 3 and 5 start in its first and second weeks, and task 4 spans both
    // but is the overhead the import leaves out. Task 1 is the summary over tasks 2 and 3, which
    // the import turns into a heading. Moving a date here moves the rows and marks the import test
    // expects.
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Start>2025-03-03T08:00:00</Start><Finish>2025-03-14T17:00:00</Finish><Summary>1</Summary></Task>
<Task><UID>2</UID><ID>2</ID><Name>Pilares</Name><OutlineLevel>2</OutlineLevel><Start>2025-03-03T08:00:00</Start><Finish>2025-03-07T17:00:00</Finish></Task>
<Task><UID>3</UID><ID>3</ID><Name>Lajes</Name><OutlineLevel>2</OutlineLevel><Start>2025-03-10T08:00:00</Start><Finish>2025-03-14T17:00:00</Finish></Task>
<Task><UID>4</UID><ID>4</ID><Name>Estaleiro Geral</Name><OutlineLevel>1</OutlineLevel><Start>2025-03-10T08:00:00</Start><Finish>2025-03-21T17:00:00</Finish></Task>
<Task><UID>5</UID><ID>5</ID><Name>Acabamentos</Name><OutlineLevel>1</OutlineLevel><Start>2025-03-17T08:00:00</Start><Finish>2025-03-21T17:00:00</Finish></Task>
</Tasks><Resources>
<Resource><UID>1</UID><ID>1</ID><Name>Aço</Name><ExtendedAttribute><FieldID>205520904</FieldID><Value>MARCA</Value></ExtendedAttribute></Resource>
</Resources></Project>
)";
    // The resource's field value decides whether the import finds a purchase: "c" counts as one,
    // "m" does not. QByteArray::replace changes every occurrence, so the placeholder word must not
    // turn up anywhere else in the XML.
    return xml.replace("MARCA", comCompra ? "c" : "m");
}

// Two sites in a cost-control database made by its creator, today Wednesday 5 March 2025.
class frmPlanoSemanalTest : public FixturePlanoSemanal
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so what is done here rests on its
        // state. The two globals are saved before they are changed, because they outlive the test
        // object and the next test would otherwise start with this one's folder and site.
        FixturePlanoSemanal::SetUp();
        office::PlanSession::instance().clear();
        antesControlo = PastaControlo;
        antesObra = ObraActual;
        // The folder is given with a closing slash, as is each other value these tests put in
        // PastaControlo and PastaObras. It must exist before the database is created in it, hence
        // the mkpath first.
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        // The callback runs on the newly created database and registers the two sites. A1 is the
        // site under test; B2 is there to show that rows of another site are neither shown nor
        // changed.
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            for (const char *obra : {"A1", "B2"})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra) VALUES (?)"), {QString::fromLatin1(obra)});
        });
        ObraActual = QStringLiteral("A1");
    }
    void TearDown() override
    {
        // Most tests leave their window open, so the windows are deleted here, while the control
        // folder and the site they were opened with are still set. Only then are the plan session
        // emptied and the globals put back.
        for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")))
            delete j;
        office::PlanSession::instance().clear();
        PastaControlo = antesControlo;
        ObraActual = antesObra;
        FixturePlanoSemanal::TearDown();
    }

    // Opens the database anew on each call, from the current PastaControlo. What a test reads
    // through it therefore comes from the file and not from the window's memory, and a write made
    // through it is unknown to an open window until the week is read again.
    static db::Database base() { return BaseControlo::Abre(PastaControlo); }
    static qint64 contaObra(const char *tabela, const char *obra = "A1")
    {
        // A table name cannot be bound as a parameter, so it goes into the text, while the site's
        // code is bound. The count takes in every week of that site, not just the week on show.
        return base().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Obra = ?").arg(QString::fromLatin1(tabela)),
                             {QString::fromLatin1(obra)}).toLong();
    }
    static frmPlanoSemanal *abreSemanal()
    {
        // Gives null when the registry returns no window or one of another class, since
        // qobject_cast passes null through. Callers check the result before using it; the test
        // without a database relies on the null itself.
        return qobject_cast<frmPlanoSemanal *>(WindowRegistry::open(QStringLiteral("frmPlanoSemanal")));
    }
    // The window as the works strip leaves it: its plan file set and the week shown.
    frmPlanoSemanal *abreComPlano(bool comCompra = true)
    {
        // The file name is fixed and the file truncated, so a second call within a test replaces
        // the first plan instead of adding another. It is closed before the window opens, so the
        // whole text is on disk when the plan is read.
        const QString caminho = pasta.path(QStringLiteral("obra.xml"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(planoObra(comCompra));
        f.close();
        frmPlanoSemanal *j = abreSemanal();
        if (j) {
            // The link is set before the tab is shown, so the week is shown with its plan known.
            // setProperty raises no error on a name the class does not declare: it makes a dynamic
            // property instead, so a misspelt name would go unnoticed here.
            j->setProperty("link", caminho);
            j->TabStrip1_Click();
        }
        return j;
    }

    // gtest builds a new fixture object for each test, so each has a TempDir of its own. As a
    // member it outlives TearDown, which still has windows to delete whose files lie in it.
    TempDir pasta;
    QString antesControlo, antesObra;
};

TEST_F(frmPlanoSemanalTest, OpensOnThePlanningWeekOfEachDayTitledAndWritingNothing)
{
    // The expected labels carry the Portuguese month abbreviation, as in "10/mar/2025", so the
    // default locale is set for the loop and put back to C after it. The default is process-wide
    // and would otherwise reach the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    struct Caso
    {
        int hoje;
        int segunda;
        const char *rotulo;
    };
    // The week turns over on Wednesday. Monday 3 and Tuesday 4 March still plan the week of the
    // 3rd; from Wednesday 5 to Sunday 9 the window opens on the Monday to come, the 10th.
    const Caso casos[] = {{3, 3, "03/mar/2025"}, {4, 3, "03/mar/2025"}, {5, 10, "10/mar/2025"}, {6, 10, "10/mar/2025"},
                          {7, 10, "10/mar/2025"}, {8, 10, "10/mar/2025"}, {9, 10, "10/mar/2025"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.hoje);
        hoje(dia(c.hoje));
        // Windows left from the case before are removed, so the one examined was opened under this
        // case's date.
        for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")))
            delete j;
        frmPlanoSemanal *j = abreSemanal();
        ASSERT_TRUE(j);
        EXPECT_EQ(j->diasemana(), dia(c.segunda));
        EXPECT_EQ(j->Label1->text(), QString::fromLatin1(c.rotulo));
    }
    QLocale::setDefault(QLocale::c());
    // The date still stands at 9 March from the last case, so this is the planning week of the
    // 10th.
    frmPlanoSemanal *j = abreSemanal();
    j->setProperty("dirobra", QStringLiteral("Eng. Silva"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Planeamento: A1"));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("A1"));
    EXPECT_EQ(j->Label3->text(), QStringLiteral("Eng. Silva"));
    EXPECT_TRUE(Imprimir4Semanas);
    EXPECT_TRUE(j->Imprimir4sem->isChecked());
    // Rows 0 and 1 are headings and the plan's lines start at row 2, so 26 rows make 24 lines. The
    // same two-row offset is behind the row numbers and the Rows() - 2 counts in the tests below.
    EXPECT_EQ(j->MSFG->Rows(), 26);
    EXPECT_EQ(j->Combo1->count(), 14);
    EXPECT_TRUE(j->Combo1->itemText(0).startsWith(QStringLiteral("---Carvelo")));
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::Equipa), QStringLiteral("Equipa \r\nNºTrab."));
    EXPECT_EQ(j->MSFG2->TextMatrix(1, 45), QStringLiteral(" Q "));
    EXPECT_EQ(j->MSFG2->TextMatrix(0, Col::TarefaSemana), QStringLiteral("PLANO SEMANAL (PS)"));
    // The heading is compared untrimmed: 19 blanks after the text are part of it, and a change in
    // their number fails here.
    EXPECT_EQ(j->MSFG2->TextMatrix(0, Col::Tarefa), QStringLiteral("PLANO 5 SEMANAS (PTn)") + QString(19, QLatin1Char(' ')));
    EXPECT_EQ(frmPlanoSemanal::TamanhoMaximoCelula(Col::Requisitos), 27);
    // Opening and showing the week store nothing.
    j->TabStrip1_Click();
    // Counts cannot be negative, so a sum of zero means that both tables are empty for the site.
    EXPECT_EQ(contaObra("PlanoSemanasA") + contaObra("PlanoSemanaB"), 0);
}

TEST_F(frmPlanoSemanalTest, TheNumberOfWeeksIsKeptWithinTwoAndEight)
{
    // guardado is the setting found on opening, semanas the number the window uses, depois the
    // setting afterwards. Out of range, the value is both clamped and written back: "1" gives 2
    // weeks and leaves "2", "12" gives 8 and leaves "8". With no setting the window takes 5 and
    // stores nothing.
    struct Caso
    {
        QString guardado;
        int semanas;
        QString depois;
    };
    for (const Caso &c : {Caso{QString(), 5, QString()}, Caso{QStringLiteral("1"), 2, QStringLiteral("2")},
                          Caso{QStringLiteral("12"), 8, QStringLiteral("8")}}) {
        SCOPED_TRACE(c.guardado.toStdString());
        // An empty text stands for a setting that is absent, so the key is deleted rather than
        // saved empty. A value left by the case before would otherwise be read again.
        if (c.guardado.isEmpty())
            settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NSemanas"));
        else
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NSemanas"), c.guardado);
        for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")))
            delete j;
        frmPlanoSemanal *j = abreSemanal();
        ASSERT_TRUE(j);
        EXPECT_EQ(j->nsemanas(), c.semanas);
        EXPECT_EQ(nsemanasGuardado(), c.depois);
    }
}

TEST_F(frmPlanoSemanalTest, TheUpkeepAddsEachMissingFieldAloneAndTellsOnlyTheNewRegister)
{
    {
        // The inner block ends the test's connection before the window opens, so the upkeep alters
        // the tables with no other handle of this test on the file. The second change to the file
        // further down is wrapped the same way.
        db::Database b = base();
        b.execute(fixtureDoor(), QStringLiteral("ALTER TABLE PlanoSemanasA DROP COLUMN resultado"));
    }
    // Only the missing field, and no word about it.
    ASSERT_TRUE(abreSemanal());
    EXPECT_TRUE(base().tableDef(QStringLiteral("PlanoSemanasA"))->field(QStringLiteral("resultado")));
    EXPECT_TRUE(scriptedHost().drained());
    for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")))
        delete j;

    // A file an older program upgraded halfway gains the fields of weeks 7 and 8 alone; the
    // missing register is made and told once.
    {
        db::Database b = base();
        for (const char *c : {"a71", "a72", "a73", "a81", "a82", "a83"})
            b.execute(fixtureDoor(), QStringLiteral("ALTER TABLE PlanoSemanasA DROP COLUMN %1").arg(QString::fromLatin1(c)));
        b.execute(fixtureDoor(), QStringLiteral("DROP TABLE RegistoConsultas"));
    }
    ASSERT_TRUE(abreSemanal());
    EXPECT_TRUE(scriptedHost().drained());
    const auto def = base().tableDef(QStringLiteral("PlanoSemanasA"));
    // The list mixes fields that were dropped, a71 and a83, with two that were not, a61 and
    // importado. The upkeep must bring back the first pair without losing the second.
    for (const char *c : {"a61", "a71", "a83", "importado"})
        EXPECT_TRUE(def->field(QString::fromLatin1(c))) << c;
    // The definition is asked for after the window has opened, since opening is what makes the
    // missing table. The ASSERT guards the field lookup that follows from a definition that is not
    // there.
    const auto registo = base().tableDef(QStringLiteral("RegistoConsultas"));
    ASSERT_TRUE(registo);
    EXPECT_EQ(registo->field(QStringLiteral("utilizador"))->size, 255) << "a full login fits";
    // A row with every text empty is accepted.
    base().execute(fixtureDoor(), QStringLiteral("INSERT INTO RegistoConsultas (obra, uniqueid, especialidade, fornecedor, datapedido, "
                                  "datarecebido, observacoes, utilizador) VALUES ('', 1, '', '', '', '', '', '')"));
    for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")))
        delete j;
    ASSERT_TRUE(abreSemanal());
    EXPECT_TRUE(scriptedHost().drained()) << "an up-to-date file is told nothing";
}

TEST_F(frmPlanoSemanalTest, WithoutItsDatabaseTheWindowSaysWhyAndStaysClosed)
{
    // This folder is never created, so there is no database in it. The global is changed without
    // being restored here because TearDown puts back the value saved in SetUp.
    PastaControlo = pasta.path(QStringLiteral("nada")) + QLatin1Char('/');
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("base de dados de controlo de custos"));
    EXPECT_FALSE(abreSemanal());
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(frmPlanoSemanalTest, ColumnWidthsFollowTheNumberOfWeeks)
{
    // The two text columns pay for the weeks shown, 308 each per week. From 5 to 8 weeks is 3 x
    // 308 = 924, so 2700 becomes 1776 and 1300 becomes 376; from 5 down to 2 the same 924 is
    // added, giving 3624 and 2224.
    struct Caso
    {
        int semanas;
        int tarefa, requisitos;
        int ultimaSemana; // the last week shown
    };
    for (const Caso &c : {Caso{2, 3624, 2224, 2}, Caso{5, 2700, 1300, 5}, Caso{8, 1776, 376, 8}}) {
        SCOPED_TRACE(c.semanas);
        const planosemanal::LargurasQuadro l = planosemanal::largurasObra(15020, false, c.semanas);
        EXPECT_EQ(l[Col::Tarefa], c.tarefa);
        EXPECT_EQ(l[Col::Requisitos], c.requisitos);
        for (int k = 1; k <= 8; ++k) {
            // Weeks past the last one keep their columns at width 0, so column numbers do not
            // depend on the number of weeks. All eight are checked, since a week left with a width
            // would show beside the ones chosen.
            const int esperado = k <= c.ultimaSemana ? 200 : 0;
            EXPECT_EQ(l[std::size_t(Col::terco(k, 2))], esperado) << "week " << k;
            EXPECT_EQ(l[std::size_t(Col::separador(k))], k <= c.ultimaSemana ? 15 : 0) << "week " << k;
        }
        EXPECT_EQ(l[Col::TarefaSemana], 2400);
        EXPECT_EQ(l[Col::CalculoPpc], 0);
    }
    // A week under review shows the result and its reason.
    const planosemanal::LargurasQuadro revisao = planosemanal::largurasObra(15020, true, 5);
    // Under review the week's task column gives up 500, from 2400 to 1900, while the result, at
    // width 0 in planning, gets 600 and the reason 1000.
    EXPECT_EQ(revisao[Col::TarefaSemana], 1900);
    EXPECT_EQ(revisao[Col::CalculoPpc], 600);
    EXPECT_EQ(revisao[Col::Justificacao], 1000);
    // Too narrow for eight weeks: the texts keep the width they had.
    const planosemanal::LargurasQuadro estreito = planosemanal::largurasObra(7000, false, 8);
    // -1 is no width but the sign to leave the column as it is. Code that applies these widths has
    // to test for it before using the number.
    EXPECT_EQ(estreito[Col::Requisitos], -1);
}

TEST_F(frmPlanoSemanalTest, TheArrowsStepBackFreelyAndForwardToTheWeekAfterThePlanningWeekWritingNothing)
{
    frmPlanoSemanal *j = abreSemanal();
    ASSERT_TRUE(j);
    j->TabStrip1_Click();
    // The blue date label marks the planning week. The lambda reads the palette at each call, so
    // it can be asked again after every step.
    const auto azul = [j] { return j->Label1->palette().color(QPalette::WindowText) == QColor(0, 0, 255); };
    j->HScroll1_Change(1);
    EXPECT_EQ(j->diasemana(), dia(17));
    EXPECT_FALSE(azul());
    // The window is never shown in this test, so isVisible would be false for all its children.
    // isVisibleTo(j) tells instead whether the child would be seen if the window were.
    EXPECT_TRUE(j->LabelPPC->isVisibleTo(j));
    // The second step forward is the one under test: from the 10th the first goes to the 17th, and
    // this one must leave the date there. Steps back have no such limit.
    j->HScroll1_Change(1);
    EXPECT_EQ(j->diasemana(), dia(17));
    j->HScroll1_Change(-1);
    EXPECT_EQ(j->diasemana(), dia(10));
    EXPECT_TRUE(azul());
    EXPECT_FALSE(j->LabelPPC->isVisibleTo(j));
    EXPECT_FALSE(j->EditarPlano->isVisibleTo(j));
    j->HScroll1_Change(-1);
    EXPECT_EQ(j->diasemana(), dia(3));
    EXPECT_TRUE(j->EditarPlano->isVisibleTo(j));
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::terco(1, 2)), QStringLiteral("03/03 07/03"));

    // A week with more lines than the board, then a shorter one: the current cell stays inside.
    for (int o = 2; o <= 40; ++o)
        base().execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanasA (Obra, Data, Ordem, Descricao) VALUES ('A1', ?, ?, 'x')"),
                       {planosemanal::chaveSemana(dia(24, 2)), o});
    // The week of 24 February has orders 2 to 40, that is 39 lines against the 24 of a plain
    // board, so the grid has to grow to show it.
    j->HScroll1_Change(-1);
    EXPECT_GT(j->MSFG->Rows(), 26);
    // The current cell is put on the last row of the grown grid, a row that the weeks further back
    // do not have. If the grid shrank without moving it, the current row would lie past the end.
    j->MSFG->setRow(j->MSFG->Rows() - 1);
    // The baseline is taken after the test's own inserts, so a difference at the end can come only
    // from the stepping.
    const qint64 antes = contaObra("PlanoSemanasA") + contaObra("PlanoSemanaB");
    for (int i = 0; i < 10; ++i)
        j->HScroll1_Change(-1);
    EXPECT_EQ(j->MSFG->Rows(), 26);
    EXPECT_LT(j->MSFG->Row(), 26);
    EXPECT_EQ(contaObra("PlanoSemanasA") + contaObra("PlanoSemanaB"), antes) << "stepping through weeks writes nothing";
}

TEST_F(frmPlanoSemanalTest, TheImportFillsAnEmptyLookAheadFromThePlanAndTheClearEmptiesIt)
{
    // No purchase in the plan: refused, nothing stored.
    frmPlanoSemanal *j = abreComPlano(false);
    ASSERT_TRUE(j);
    // Two dialogs are queued in the order they come: the user agrees to the import, and then the
    // refusal is shown. The plan is thus found to have no purchase after the question, not before
    // it.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Vão ser importadas"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("não tem compras"));
    j->ImportarPT5_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(contaObra("PlanoSemanasA"), 0);
    // The second plan is written to the same path as the first, so the window is deleted and the
    // session emptied before it is opened.
    delete j;
    office::PlanSession::instance().clear();

    j = abreComPlano(true);
    ASSERT_TRUE(j);
    // A note of the other site's week is no bar; a note of this week is.
    base().execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanasA (Obra, Data, Ordem, Descricao, Observacoes) VALUES ('B2', ?, 2, ' ', 'nota')"),
                   {planosemanal::chaveSemana(dia(10))});
    // The insert and the query run on separate connections, so the new id is read as the highest
    // in the table. It is kept so that this one note can be deleted later while the other site's
    // stays: the import then succeeds with the B2 note still there, which shows that it is no bar.
    const qint64 nota = [&] {
        base().execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanasA (Obra, Data, Ordem, Descricao, Observacoes) VALUES ('A1', ?, 7, ' ', 'nota')"),
                       {planosemanal::chaveSemana(dia(10))});
        return base().scalar(QStringLiteral("SELECT MAX(ID) FROM PlanoSemanasA")).toLong();
    }();
    // The note went in behind the window's back, so the week is shown again to read it. The same
    // is done after the note is deleted.
    j->TabStrip1_Click();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Vão ser importadas"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("já existem dados"));
    j->ImportarPT5_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The one row is the note itself: the refused import added nothing to it.
    EXPECT_EQ(contaObra("PlanoSemanasA"), 1);
    base().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanasA WHERE ID = ?"), {nota});
    j->TabStrip1_Click();

    // The answer No changes nothing; Yes stores the plan's lines.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Vão ser importadas"));
    j->ImportarPT5_Click();
    EXPECT_EQ(contaObra("PlanoSemanasA"), 0);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Vão ser importadas"));
    j->ImportarPT5_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // A summary task arrives as a heading with a colon after its name, and the tasks follow in
    // plan order from row 2. Cells are trimmed because the board indents tasks.
    EXPECT_EQ(j->MSFG->TextMatrix(2, Col::Tarefa).trimmed(), QStringLiteral("Estrutura:"));
    EXPECT_EQ(j->MSFG->TextMatrix(3, Col::Tarefa).trimmed(), QStringLiteral("Lajes"));
    EXPECT_EQ(j->MSFG->TextMatrix(4, Col::Tarefa).trimmed(), QStringLiteral("Acabamentos"));
    EXPECT_TRUE(j->MSFG->TextMatrix(5, Col::Tarefa).trimmed().isEmpty()) << "Pilares ended before, the overhead is left out";
    EXPECT_TRUE(j->MSFG->TextMatrix(4, Col::terco(1, 1)).isEmpty());
    // Column helpers take the week and the third. The board's first week is that of 10 March, and
    // the task in row 4 starts on the 17th, so its mark falls in week 2 and week 1 stays empty.
    EXPECT_EQ(j->MSFG->TextMatrix(4, Col::terco(2, 1)), QString(QChar(220)));
    // The stored lines are the board's, and no line of the week's own plan was made.
    const db::Database b = base();
    db::Database leitura = base();
    const auto descricao = [&](int ordem) {
        return leitura.scalar(QStringLiteral("SELECT Descricao FROM PlanoSemanasA WHERE Obra = 'A1' AND Data = ? AND Ordem = ?"),
                              {planosemanal::chaveSemana(dia(10)), ordem}).toText().trimmed();
    };
    // Every line is compared, blank ones too, because the import stores a record for each row of
    // the board and not just for the three with text.
    for (int r = 2; r < j->MSFG->Rows(); ++r)
        EXPECT_EQ(descricao(r), j->MSFG->TextMatrix(r, Col::Tarefa).trimmed()) << r;
    EXPECT_EQ(contaObra("PlanoSemanasA"), j->MSFG->Rows() - 2);
    EXPECT_EQ(contaObra("PlanoSemanaB"), 0);
    EXPECT_EQ(contaObra("PlanoSemanasA", "B2"), 1);

    // The clear: every look-ahead line of the week blank with no result, the week's plan as it was.
    leitura.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, Descricao, a1) VALUES ('A1', ?, 2, 'Betonar', 1)"),
                    {planosemanal::chaveSemana(dia(10))});
    // The imported rows are given a result first, so that the clear has something to reset;
    // otherwise the check on resultado could pass without the clear touching it.
    leitura.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanasA SET resultado = 2 WHERE Obra = 'A1'"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Vão ser apagados"));
    j->ApagarPT5_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // Counts offenders, so the expected number is 0. A cleared description is a single blank, not
    // an empty text or null, and a21 stands for the marks: it belongs to the second week, where
    // the last imported task had one.
    EXPECT_EQ(leitura.scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoSemanasA WHERE Obra = 'A1' AND (Descricao <> ' ' OR a21 <> 0 "
                                            "OR resultado <> 0)")).toLong(),
              0);
    EXPECT_EQ(contaObra("PlanoSemanaB"), 1);
    EXPECT_EQ(leitura.scalar(QStringLiteral("SELECT Descricao FROM PlanoSemanaB WHERE Obra = 'A1'")).toText(), QStringLiteral("Betonar"));
    EXPECT_EQ(j->MSFG->TextMatrix(3, Col::Tarefa).trimmed(), QString());
    // This line was inserted without the window's knowledge, so its appearing here shows that the
    // clear also reads the week again.
    EXPECT_EQ(j->MSFG->TextMatrix(2, Col::TarefaSemana).trimmed(), QStringLiteral("Betonar"));
}


// The site board as the director uses it: each edit stores its one field, looking stores nothing.
class SiteBoardTest : public frmPlanoSemanalTest
{
protected:
    // A row of a week of a site, written as another program would.
    static qint64 linha(const char *tabela, const QDate &monday, qint64 ordem, const Campos &campos = {}, const char *obra = "A1")
    {
        // Names, values and placeholders grow side by side and must keep the same length and
        // order. With one extra field, Descricao, the statement becomes INSERT INTO PlanoSemanasA
        // (Obra,Data,Ordem,Descricao) VALUES (?,?,?,?). Fields not given are left to the table,
        // which lets a test tell a field never written from one stored blank.
        QStringList nomes{QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem")};
        db::Params valores{QString::fromLatin1(obra), planosemanal::chaveSemana(monday), ordem};
        QStringList marcas{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
        for (const auto &[nome, valor] : campos) {
            nomes << nome;
            valores.push_back(valor);
            marcas << QStringLiteral("?");
        }
        // The connection is held in a variable because the last inserted id belongs to the
        // connection that made the insert; a second call to base() would not know it.
        db::Database b = base();
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QString::fromLatin1(tabela), nomes.join(u','), marcas.join(u',')),
                  valores);
        return b.lastInsertId();
    }
    static db::Value valor(const char *tabela, qint64 id, const char *campo)
    {
        // Returns the raw value rather than text, so that a caller can tell null from a blank:
        // several tests rest on a field never having been written.
        return base().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QString::fromLatin1(campo), QString::fromLatin1(tabela)),
                             {id});
    }
    frmPlanoSemanal *mostra()
    {
        // Opens the window and shows the week in one go, with no plan file linked. Rows a test
        // adds after this call are not on the board until the week is read again.
        frmPlanoSemanal *j = abreSemanal();
        if (j)
            j->TabStrip1_Click();
        return j;
    }
};

TEST_F(SiteBoardTest, StoredRowsShowInOrderAndATypedMarkStoresItsOneRecord)
{
    // Inserted as 4, 2, 3, so the ids run in another order than Ordem. A board sorted by id would
    // show T4 first.
    for (qint64 o : {4, 2, 3})
        linha("PlanoSemanasA", dia(10), o, {{QStringLiteral("Descricao"), QStringLiteral("T%1").arg(o)}});
    linha("PlanoSemanaB", dia(10), 3, {{QStringLiteral("Descricao"), QStringLiteral("S3")}});
    linha("PlanoSemanaB", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("S2")}});
    // Same week and same order as a line of A1, so only the site tells them apart.
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("outra obra")}}, "B2");
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    for (int r : {2, 3, 4})
        EXPECT_EQ(accoes_quadro::texto(*j, r, Col::Tarefa).trimmed(), QStringLiteral("T%1").arg(r));
    EXPECT_EQ(accoes_quadro::texto(*j, 2, Col::TarefaSemana).trimmed(), QStringLiteral("S2"));
    EXPECT_EQ(accoes_quadro::texto(*j, 3, Col::TarefaSemana).trimmed(), QStringLiteral("S3"));
    EXPECT_TRUE(accoes_quadro::texto(*j, 5, Col::Tarefa).trimmed().isEmpty());
    EXPECT_EQ(contaObra("PlanoSemanasA"), 3);
    EXPECT_EQ(contaObra("PlanoSemanaB"), 2);

    // "x" typed on a look-ahead third of row 5: one record, the mark shown as the board's own.
    accoes_quadro::escreve(*j, 5, Col::terco(1, 2), QStringLiteral("x"));
    // The mark is on the look-ahead side, so that table gains one record and the week's own plan
    // none, although both halves share the row on the board.
    EXPECT_EQ(contaObra("PlanoSemanasA"), 4);
    EXPECT_EQ(contaObra("PlanoSemanaB"), 2);
    const qint64 id = j->Quadro->linhaAntecipacao(5)->id;
    // The field names follow the column: the third of week 1, number 2, is stored in a12. Its
    // neighbour a11 is checked as well, to show that one field was set and no more.
    EXPECT_EQ(valor("PlanoSemanasA", id, "Ordem").toLong(), 5);
    EXPECT_TRUE(valor("PlanoSemanasA", id, "a12").toBool());
    EXPECT_FALSE(valor("PlanoSemanasA", id, "a11").toBool());
    // Below the last described task a mark is kept, not shown, until the row is given its task.
    EXPECT_TRUE(accoes_quadro::texto(*j, 5, Col::terco(1, 2)).isEmpty());
    accoes_quadro::escreve(*j, 5, Col::Tarefa, QStringLiteral("T5"));
    // Still four records: giving the row its task fills in the record the mark had made, and does
    // not add a second one for the same line.
    EXPECT_EQ(contaObra("PlanoSemanasA"), 4);
    EXPECT_EQ(accoes_quadro::texto(*j, 5, Col::terco(1, 2)), QString(QChar(220)));
    EXPECT_EQ(j->MSFG->CheckMarkText(), QString(QChar(220))) << "the mark is drawn as a tick";
}

TEST_F(SiteBoardTest, EscStoresNothingAndDeleteStoresABlank)
{
    const qint64 b = linha("PlanoSemanaB", dia(10), 2,
                           {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}, {QStringLiteral("ppcobs"), QStringLiteral("Chuva")},
                            {QStringLiteral("Equipa"), QStringLiteral("3")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    // With the last argument true the typed text is given up instead of committed, so the stored
    // task must stay as it was.
    accoes_quadro::escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Cofrar"), true);
    EXPECT_EQ(valor("PlanoSemanaB", b, "Descricao").toText(), QStringLiteral("Betonar"));
    // Delete on the reason: a blank stored and shown, the rest of the row as it was.
    accoes_quadro::apaga(*j, 2, Col::Justificacao);
    // Deleting stores one blank, not null and not an empty text. Code that looks for an empty
    // reason has to trim first.
    EXPECT_EQ(valor("PlanoSemanaB", b, "ppcobs").toText(), QStringLiteral(" "));
    EXPECT_EQ(valor("PlanoSemanaB", b, "Equipa").toText(), QStringLiteral("3"));
    j->Actualizar();
    EXPECT_TRUE(accoes_quadro::texto(*j, 2, Col::Justificacao).trimmed().isEmpty());
    // The result column takes no typing.
    accoes_quadro::escreve(*j, 2, Col::CalculoPpc, QStringLiteral("5"));
    // The row was inserted without a result, so null here means that the field was never written,
    // not even with a blank.
    EXPECT_TRUE(valor("PlanoSemanaB", b, "PPC").isNull());
    // Another user's team in the same row survives a commit of the task.
    base().execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET Equipa = '7' WHERE ID = ?"), {b});
    // The board was last read when the team was "3", and the file now has "7". A commit that wrote
    // the whole row from the board would put the "3" back; writing the one field leaves the other
    // user's value alone.
    accoes_quadro::escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Cofrar"));
    EXPECT_EQ(valor("PlanoSemanaB", b, "Descricao").toText(), QStringLiteral("Cofrar"));
    EXPECT_EQ(valor("PlanoSemanaB", b, "Equipa").toText(), QStringLiteral("7"));
}

TEST_F(SiteBoardTest, ThePpcAndTheLookAheadResultComeFromTheStoredRows)
{
    struct Caso
    {
        std::vector<const char *> resultados; // one marked task each
        int tarefasNaoMarcadas;
        const char *rotulo;
    };
    // One task done of three is 33.3, shown as 33; one of eight is 12.5, shown as 13, so halves go
    // up here. In the last case a marked task still lacks its result, which makes the figure N/A,
    // and the two tasks with "0%" but no marked day do not count.
    const Caso casos[] = {{{"100%", "0%", "0%"}, 0, "PPC=33%"},
                          {{"100%", "0%", "0%", "0%", "0%", "0%", "0%", "0%"}, 0, "PPC=13%"},
                          {{"100%", " "}, 2, "PPC=N/A"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rotulo);
        base().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB"));
        qint64 o = 2;
        for (const char *r : c.resultados)
            linha("PlanoSemanaB", dia(3), o++, {{QStringLiteral("a2"), true}, {QStringLiteral("PPC"), QString::fromLatin1(r)}});
        for (int i = 0; i < c.tarefasNaoMarcadas; ++i)
            linha("PlanoSemanaB", dia(3), o++, {{QStringLiteral("PPC"), QStringLiteral("0%")}});
        for (ChildWindow *w : WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")))
            delete w;
        frmPlanoSemanal *j = mostra();
        ASSERT_TRUE(j);
        // The rows belong to 3 March while the window opens on the 10th, so it must step back to
        // show their percentage.
        j->HScroll1_Change(-1);
        EXPECT_EQ(j->LabelPPC->text(), QString::fromLatin1(c.rotulo));
    }
    // The look-ahead result: 1 counts whole, 2 half, 3 nothing, halves to even.
    const std::pair<std::vector<qint64>, const char *> resultados[] = {{{2, 3, 3, 3}, "12%"}, {{1, 1, 2}, "83%"}};
    // Codes 2, 3, 3, 3 give 0.5 of 4, or 12.5, shown as 12; 1, 1, 2 give 2.5 of 3, shown as 83.
    // The same 12.5 becomes 13 in the week's percentage above, so the two roundings cannot share
    // one function.
    for (const auto &[codigos, texto] : resultados) {
        SCOPED_TRACE(texto);
        base().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanasA"));
        qint64 o = 2;
        for (qint64 r : codigos)
            linha("PlanoSemanasA", dia(10), o++, {{QStringLiteral("Descricao"), QStringLiteral("t")}, {QStringLiteral("resultado"), r}});
        // The window left by the last case is used again, still standing on 3 March. MostraSemana
        // both moves it to the 10th and reads the rows just inserted.
        frmPlanoSemanal *j = qobject_cast<frmPlanoSemanal *>(WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")).front());
        j->MostraSemana(dia(10));
        for (int c = 3; c <= 5; ++c)
            EXPECT_EQ(accoes_quadro::texto(*j, 0, c), QString::fromLatin1(texto));
    }
}

TEST_F(SiteBoardTest, WeekHeadersHeadingsAndTheFridayGoal)
{
    // 15 December 2025 is a Monday, so the planning week starts on the day itself and its label
    // runs from the 15th to Friday the 19th.
    hoje(QDate(2025, 12, 15));
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::terco(1, 2)), QStringLiteral("15/12 19/12"));
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::terco(2, 1)), QStringLiteral("22/12 26/12"));
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::separador(1)), QStringLiteral("15-12-2025"));

    // A heading is stored as typed and shown bold and flush left; a task is indented.
    accoes_quadro::escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Estruturas:"));
    accoes_quadro::escreve(*j, 3, Col::TarefaSemana, QStringLiteral("Cofragem"));
    // The ids are taken from the board's own lines, since the records did not exist until the
    // texts were typed.
    const qint64 titulo = j->Quadro->linhaSemana(2)->id;
    const qint64 tarefa = j->Quadro->linhaSemana(3)->id;
    EXPECT_EQ(valor("PlanoSemanaB", titulo, "Descricao").toText(), QStringLiteral("Estruturas:"));
    EXPECT_EQ(valor("PlanoSemanaB", tarefa, "Descricao").toText(), QStringLiteral("Cofragem"));
    EXPECT_EQ(accoes_quadro::texto(*j, 2, Col::TarefaSemana), QStringLiteral("Estruturas:"));
    EXPECT_EQ(accoes_quadro::texto(*j, 2, Col::Bold2), QStringLiteral("True"));
    // The two leading blanks are put on for display only: the stored text has none. The colon at
    // the end is what spares a heading the indent and sets its bold flag, which the grid holds as
    // the text "True" or "False".
    EXPECT_EQ(accoes_quadro::texto(*j, 3, Col::TarefaSemana), QStringLiteral("  Cofragem"));
    EXPECT_EQ(accoes_quadro::texto(*j, 3, Col::Bold2), QStringLiteral("False"));

    // Friday marked with no goal stores the goal "100%" with it; unmarked, the goal goes.
    accoes_quadro::clica(*j, 3, Col::UltimoDia);
    // Friday is a5, and the goal is kept in the field Local. One click writes both, the next takes
    // both back, the goal to a single blank.
    EXPECT_TRUE(valor("PlanoSemanaB", tarefa, "a5").toBool());
    EXPECT_EQ(valor("PlanoSemanaB", tarefa, "Local").toText(), QStringLiteral("100%"));
    accoes_quadro::clica(*j, 3, Col::UltimoDia);
    EXPECT_FALSE(valor("PlanoSemanaB", tarefa, "a5").toBool());
    EXPECT_EQ(valor("PlanoSemanaB", tarefa, "Local").toText(), QStringLiteral(" "));
}

TEST_F(SiteBoardTest, ABlockCopiesToTheClipboardAsASpreadsheetTakesIt)
{
    for (int r : {3, 4})
        linha("PlanoSemanaB", dia(10), r,
              {{QStringLiteral("Descricao"), QStringLiteral("T%1").arg(r)}, {QStringLiteral("Local"), QStringLiteral("G%1").arg(r)}});
    // Row 2 has a task so that the selection from row 3 has something above it to leave out.
    linha("PlanoSemanaB", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("T2")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    j->MSFG->select(3, Col::TarefaSemana, 4, Col::Objetivo);
    // The board indents a task; the copy takes the cells as shown, trimmed of nothing but that.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    j->Copiar();
    // Cells are parted by a tab and rows by CR LF, with none after the last row. The indent of the
    // tasks is copied along.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("  T3\tG3\r\n  T4\tG4"));
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    j->MSFG->select(10, Col::TarefaSemana, 12, Col::Objetivo);
    j->Copiar();
    // A block with no text leaves the clipboard alone. The word put there beforehand is what makes
    // this visible, and in the first copy it shows that the text was replaced.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
}

TEST_F(SiteBoardTest, ABlockLongerThanTheBoardGrowsItAndStoresEveryLine)
{
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    // 40 lines against the 24 of a fresh board, so the paste cannot fit without more rows. The
    // checks are made inside the helper.
    accoes_quadro::colaBlocoLongo(*j, j->diasemana(), 40);
}

TEST_F(SiteBoardTest, AnotherSitesWeekLeavesNothingOfTheFirst)
{
    // The first site is given something of every kind the board shows: texts, a week status, a
    // marked day, a result and a reason. The two green cells asserted first prove that there was
    // colour to be cleared.
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Lajes")}, {QStringLiteral("a1c"), 1}});
    linha("PlanoSemanaB", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}, {QStringLiteral("a1"), true},
                                       {QStringLiteral("PPC"), QStringLiteral("100%")}, {QStringLiteral("ppcobs"), QStringLiteral("x")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    EXPECT_EQ(accoes_quadro::fundo(*j, 2, Col::terco(1, 1)), RGB(0, 255, 0));
    EXPECT_EQ(accoes_quadro::fundo(*j, 2, Col::PrimeiroDia), RGB(0, 255, 0));
    ObraActual = QStringLiteral("B2");
    // Setting the global alone changes nothing on the board; showing the tab reads the new site.
    j->TabStrip1_Click();
    EXPECT_EQ(j->ObraPDF(), QStringLiteral("B2"));
    for (int c = 1; c < Col::Bold1; ++c) {
        if (c == Col::Divisor || c == Col::OrdemAntecipacao || c == Col::OrdemSemana)
            continue;
        SCOPED_TRACE(c);
        EXPECT_TRUE(accoes_quadro::texto(*j, 2, c).trimmed().isEmpty());
        // Green and orange are the colours of a done and a missed result. The text alone would not
        // show a cell that was emptied but kept its old background.
        const int cor = accoes_quadro::fundo(*j, 2, c);
        EXPECT_TRUE(cor != RGB(0, 255, 0) && cor != RGB(255, 80, 20));
    }
}

TEST_F(SiteBoardTest, APastWeekTakesNoTypingUntilEditarPlanoIsTicked)
{
    const qint64 b = linha("PlanoSemanaB", dia(3), 2, {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    j->HScroll1_Change(-1);
    ASSERT_EQ(j->diasemana(), dia(3));
    accoes_quadro::escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Cofrar"));
    // The edit goes through the same helper as in the planning week, and is dropped because the
    // week is past. The same call succeeds once the box is ticked, so nothing but the box makes
    // the difference.
    EXPECT_EQ(valor("PlanoSemanaB", b, "Descricao").toText(), QStringLiteral("Betonar"));
    j->EditarPlano->setChecked(true);
    accoes_quadro::escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Cofrar"));
    EXPECT_EQ(valor("PlanoSemanaB", b, "Descricao").toText(), QStringLiteral("Cofrar"));
}

TEST_F(SiteBoardTest, AReadOnlyFileIsShownSaysSoOnceAndIsNeverWritten)
{
    linha("PlanoSemanaB", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}});
    const QString ficheiro = BaseControlo::CaminhoFicheiro(PastaControlo);
    // The file is read whole before the permissions change, as the yardstick for the last line of
    // the test.
    const QByteArray antes = [&] {
        QFile f(ficheiro);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Takes the owner's write permission away. On Unix this does not hold for root, who can write
    // all the same, so the test needs an ordinary user.
    QFile::setPermissions(ficheiro, QFile::ReadOwner);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("só pode ser lido"));
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível gravar"));
    accoes_quadro::escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Cofrar"));
    EXPECT_TRUE(scriptedHost().drained());
    // After the failed write the cell shows the stored text again, not the one typed, so the board
    // does not claim an edit that was not kept.
    EXPECT_EQ(accoes_quadro::texto(*j, 2, Col::TarefaSemana).trimmed(), QStringLiteral("Betonar"));
    // The window is deleted while the file is still read-only, so the comparison also covers what
    // closing does. Write permission is given back afterwards so that the temporary folder can be
    // removed.
    delete j;
    QFile::setPermissions(ficheiro, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(ficheiro);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
}

// The file another program keeps in a write-ahead log opens read-only as the registry makes the
// board: the board says so, and why, once.
TEST_F(SiteBoardTest, AFileAnotherProgramKeepsInAWriteAheadLogSaysWhyItIsReadOnlyOnce)
{
    const QString ficheiro = BaseControlo::CaminhoFicheiro(PastaControlo);
    // This connection has to stay open to the end of the test. When the last connection to a
    // SQLite database in this mode closes, the log is folded into the file and removed, and the
    // state under test would be gone.
    db::Database outro = db::Database::open(ficheiro);
    outro.executeScript(fixtureDoor(), QStringLiteral("PRAGMA journal_mode = WAL;"));
    // Reads once in the new mode, so that the other program has really used the database through
    // the log before the window opens it.
    outro.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("só pode ser lido"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7405).arg(QDir::toNativeSeparators(ficheiro)));
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    EXPECT_TRUE(scriptedHost().drained());
    // Two messages in all, the notice and its reason. Counting them catches a repetition, for
    // instance when the tab is shown after the window has opened.
    EXPECT_EQ(scriptedHost().asked().size(), 2);
}

} // namespace

namespace {

// The site board marked, copied forward and reordered.
class SiteBoardRowsTest : public SiteBoardTest
{
protected:
    static QStringList descricoes(const char *tabela, const QDate &monday)
    {
        QStringList d;
        db::Database b = base();
        // Rows with the same order are told apart by id, so the list is the same on each run.
        // Texts are trimmed, which makes a stored blank and an empty text both read as "", and the
        // site is always A1.
        db::RowReader r(b, QStringLiteral("SELECT Descricao FROM %1 WHERE Obra = 'A1' AND Data = ? ORDER BY Ordem, ID").arg(QString::fromLatin1(tabela)),
                        {planosemanal::chaveSemana(monday)});
        while (r.next())
            d << r.toText(0).trimmed();
        return d;
    }
    static QByteArray bytes()
    {
        // Comparing the whole file is stricter than comparing rows: outside write-ahead logging
        // SQLite raises a counter in the header with a committed change, so even a rewrite of
        // equal values would show.
        QFile f(BaseControlo::CaminhoFicheiro(PastaControlo));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(SiteBoardRowsTest, APastWeekTakesResultsAndWeekStatusesByClicks)
{
    const qint64 b = linha("PlanoSemanaB", dia(3), 2,
                           {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}, {QStringLiteral("a2"), true},
                            {QStringLiteral("PPC"), QStringLiteral(" ")}, {QStringLiteral("ppcobs"), QStringLiteral("Chuva")}});
    const qint64 a = linha("PlanoSemanasA", dia(3), 2, {{QStringLiteral("Descricao"), QStringLiteral("Lajes")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    j->HScroll1_Change(-1);
    // The days run from PrimeiroDia, so this column is the second day, stored in a2, the one day
    // marked in the row.
    const int dia2 = Col::PrimeiroDia + 1;
    accoes_quadro::clica(*j, 2, dia2);
    // Clicks on the marked day go round blank, "100%", "0%" and blank again. A done task needs no
    // reason, so "100%" blanks the one that was there; the percentage label follows with each
    // click.
    EXPECT_EQ(valor("PlanoSemanaB", b, "PPC").toText(), QStringLiteral("100%"));
    EXPECT_EQ(valor("PlanoSemanaB", b, "ppcobs").toText(), QStringLiteral(" "));
    EXPECT_EQ(accoes_quadro::fundo(*j, 2, dia2), RGB(0, 255, 0));
    EXPECT_EQ(j->LabelPPC->text(), QStringLiteral("PPC=100%"));
    // The first click removed the reason, so it is put back to show that "0%" keeps it. Actualizar
    // is needed for the board to know of a change made outside it.
    base().execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET ppcobs = 'Chuva' WHERE ID = ?"), {b});
    j->Actualizar();
    accoes_quadro::clica(*j, 2, dia2);
    EXPECT_EQ(valor("PlanoSemanaB", b, "PPC").toText(), QStringLiteral("0%"));
    EXPECT_EQ(valor("PlanoSemanaB", b, "ppcobs").toText(), QStringLiteral("Chuva"));
    EXPECT_EQ(accoes_quadro::fundo(*j, 2, dia2), RGB(255, 80, 20));
    EXPECT_EQ(j->LabelPPC->text(), QStringLiteral("PPC=0%"));
    accoes_quadro::clica(*j, 2, dia2);
    EXPECT_EQ(valor("PlanoSemanaB", b, "PPC").toText(), QStringLiteral(" "));
    // Going back to no result clears the reason too, and with the only marked task unjudged the
    // label says N/A instead of a number.
    EXPECT_EQ(valor("PlanoSemanaB", b, "ppcobs").toText(), QStringLiteral(" "));
    EXPECT_EQ(j->LabelPPC->text(), QStringLiteral("PPC=N/A"));
    // An unmarked day records nothing.
    accoes_quadro::clica(*j, 2, Col::PrimeiroDia);
    // The first day, a1, is not marked in this row, so a click there leaves the blank of the step
    // before.
    EXPECT_EQ(valor("PlanoSemanaB", b, "PPC").toText(), QStringLiteral(" "));

    // A look-ahead week's status cycles through its codes; a separator counts with the week
    // before it; the columns outside the weeks do nothing.
    for (qint64 esperado : {1, 2, 3, 0}) {
        // The status belongs to the week as a whole, in a2c, and the cycle runs 1, 2, 3, 0. It
        // ends at 0, so the click on the separator that follows must bring it to 1.
        accoes_quadro::clica(*j, 2, 9);
        EXPECT_EQ(valor("PlanoSemanasA", a, "a2c").toLong(), esperado);
    }
    accoes_quadro::clica(*j, 2, 10);
    EXPECT_EQ(valor("PlanoSemanasA", a, "a2c").toLong(), 1);
    accoes_quadro::clica(*j, 2, Col::terco(1, 1));
    EXPECT_EQ(valor("PlanoSemanasA", a, "a1c").toLong(), 1);
    EXPECT_EQ(valor("PlanoSemanasA", a, "resultado").toLong(), 1) << "the first week's status is the task's result";
    for (int c : {2, 34}) {
        accoes_quadro::clica(*j, 2, c);
        EXPECT_EQ(valor("PlanoSemanasA", a, "a1c").toLong(), 1);
        // a8c was never set, so null shows that the click did not reach the last week, while a1c
        // keeps the 1 from before.
        EXPECT_EQ(valor("PlanoSemanasA", a, "a8c").isNull(), true);
    }
    // Shift with Ctrl does nothing at all.
    accoes_quadro::clica(*j, 2, Col::terco(1, 1), 3);
    EXPECT_EQ(valor("PlanoSemanasA", a, "a1c").toLong(), 1);
}

TEST_F(SiteBoardRowsTest, ThePlanningWeekTakesMarksByClicksButNotTheClickThatReturnsTheFocus)
{
    const qint64 a = linha("PlanoSemanasA", dia(10), 4, {{QStringLiteral("Descricao"), QStringLiteral("Lajes")}});
    for (qint64 o : {2, 3})
        linha("PlanoSemanasA", dia(10), o, {{QStringLiteral("Descricao"), QStringLiteral("t")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    // Column 5 is the third part of week 1, stored in a13. In the planning week a click switches
    // the mark on and off, where in a past week it would record a status.
    accoes_quadro::clica(*j, 4, 5);
    EXPECT_TRUE(valor("PlanoSemanasA", a, "a13").toBool());
    accoes_quadro::clica(*j, 4, 5);
    EXPECT_FALSE(valor("PlanoSemanasA", a, "a13").toBool());
    // After the grid has lost the focus, the next click only gives it back. The mark is off at
    // this point, so a click that was taken would turn it on and fail the check.
    j->MSFG_LostFocus();
    accoes_quadro::clica(*j, 4, 5);
    EXPECT_FALSE(valor("PlanoSemanasA", a, "a13").toBool());
}

TEST_F(SiteBoardRowsTest, TheCopyOfTheWeekBeforeMovesEachMarkOneWeekNearerOrNothing)
{
    using Campos = std::vector<std::pair<QString, db::Value>>;
    struct Caso
    {
        const char *nome;
        Campos anterior;
        bool copia;
        std::vector<const char *> marcasEsperadas;
    };
    // Each mark moves from week k + 1 to week k and those of week 1 drop out: a22 becomes a12, and
    // a11, a21, a31 become a11, a21. A stored result of 0 means no progress was recorded and stops
    // the copy, while a row whose result was never written is copied, here with no marks since a13
    // was in week 1.
    const Caso casos[] = {
        {"executada", {{"a22", true}, {"a1c", 1}, {"resultado", 1}}, true, {"a12"}},
        {"parcial", {{"a11", true}, {"a21", true}, {"a31", true}, {"resultado", 2}}, true, {"a11", "a21"}},
        {"sem avanço", {{"a13", true}, {"resultado", 0}}, false, {}},
        {"por avaliar", {{"a13", true}}, true, {}},
    };
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        base().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanasA"));
        base().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB"));
        Campos campos = c.anterior;
        // The description is added to each case in one place, so that the rows differ in nothing
        // but marks and results.
        campos.push_back({QStringLiteral("Descricao"), QStringLiteral("Lajes")});
        linha("PlanoSemanasA", dia(3), 5, campos);
        j->Actualizar();
        scriptedHost().expectMessage(MsgAnswer::Ok, c.copia ? QStringLiteral("importados") : QStringLiteral("não têm registado o avanço"));
        j->ImportarSemanaAnterior(true);
        EXPECT_TRUE(scriptedHost().drained());
        if (!c.copia) {
            // The one row is that of the week before: the refusal left the new week without any.
            EXPECT_EQ(contaObra("PlanoSemanasA"), 1);
            continue;
        }
        ASSERT_TRUE(j->Quadro->linhaAntecipacao(2));
        const qint64 id = j->Quadro->linhaAntecipacao(2)->id;
        // The source row had order 5, the copy gets 2, the first line of the board. The copied
        // rows are numbered afresh and do not keep the gaps of the week before.
        EXPECT_EQ(valor("PlanoSemanasA", id, "Ordem").toLong(), 2);
        EXPECT_TRUE(valor("PlanoSemanasA", id, "importado").toBool());
        // All 24 marks are checked, not just the expected ones, so a mark left in its old place or
        // shifted to the wrong week fails under its own name.
        for (int k = 1; k <= 8; ++k)
            for (int t = 1; t <= 3; ++t) {
                const QByteArray nome = QStringLiteral("a%1%2").arg(k).arg(t).toLatin1();
                const bool esperado = std::any_of(c.marcasEsperadas.begin(), c.marcasEsperadas.end(),
                                                  [&](const char *m) { return nome == m; });
                EXPECT_EQ(valor("PlanoSemanasA", id, nome.constData()).toBool(), esperado) << nome.constData();
            }
    }

    // A week that already holds a mark, even in a hidden week, is never overwritten.
    base().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanasA WHERE Data = ?"), {planosemanal::chaveSemana(dia(10))});
    // a81 belongs to week 8, which a board of five weeks does not show. The guard therefore has to
    // look at the stored fields and not at the visible cells.
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("a81"), true}});
    j->Actualizar();
    const qint64 antes = contaObra("PlanoSemanasA");
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("já existem dados"));
    j->ImportarSemanaAnterior(true);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(contaObra("PlanoSemanasA"), antes);
}

TEST_F(SiteBoardRowsTest, ACopyThatFailsHalfwayLeavesTheFileAsItWas)
{
    // Eight rows, orders 2 to 9, so the copy is well under way when the sixth insert is refused
    // and would still have had two to go.
    for (qint64 o = 2; o < 10; ++o)
        linha("PlanoSemanasA", dia(3), o, {{QStringLiteral("Descricao"), QStringLiteral("T%1").arg(o)}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    // The sixth row the copy writes is refused.
    base().execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON PlanoSemanasA WHEN "
                                  "(SELECT COUNT(*) FROM PlanoSemanasA WHERE Data = '10-03-2025') >= 5 "
                                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    // Taken after the trigger is made, since creating it changes the file. RAISE(ABORT) undoes
    // just the failing insert and leaves the transaction open, so equal bytes mean that the copy
    // rolled back the five rows before it.
    const QByteArray antes = bytes();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("a semana ficou como estava"));
    j->ImportarSemanaAnterior(true);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(bytes(), antes);
}

TEST_F(SiteBoardRowsTest, RowsAreInsertedDeletedAndMovedInTheirOwnHalf)
{
    for (qint64 o = 2; o <= 24; ++o)
        linha("PlanoSemanasA", dia(10), o, {{QStringLiteral("Descricao"), QStringLiteral("T%1").arg(o)}});
    // The orders have a gap between 4 and 7 while the board shows the lines one below the other.
    // Once S3 is deleted, S7 stands in row 4, which is why the move further down starts there.
    for (qint64 o : {2, 3, 4, 7})
        linha("PlanoSemanaB", dia(10), o, {{QStringLiteral("Descricao"), QStringLiteral("S%1").arg(o)}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    const QStringList semanaAntes = descricoes("PlanoSemanaB", dia(10));
    accoes_quadro::vai(*j, 5, 12);
    j->Inserir_Click();
    QStringList esperado;
    // 23 tasks and one blank: T2 to T4 stay, the blank comes in at row 5, and T5 to T24 each go
    // down by one.
    for (int o = 2; o <= 24; ++o) {
        if (o == 5)
            esperado << QString();
        esperado << QStringLiteral("T%1").arg(o);
    }
    EXPECT_EQ(descricoes("PlanoSemanasA", dia(10)), esperado);
    EXPECT_TRUE(accoes_quadro::texto(*j, 5, Col::Tarefa).trimmed().isEmpty());
    EXPECT_EQ(accoes_quadro::texto(*j, 6, Col::Tarefa).trimmed(), QStringLiteral("T5"));
    // Column 12 is in the look-ahead half, so the week's own plan beside it must not move.
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), semanaAntes);

    // The result and reason columns belong to neither half.
    for (int c : {Col::CalculoPpc, Col::Justificacao}) {
        accoes_quadro::vai(*j, 3, c);
        j->Inserir_Click();
        j->Eliminar_Click();
    }
    // 24 is the 23 tasks inserted at the start and the blank line added above. Neither the
    // insertion nor the deletion in the two columns changed that.
    EXPECT_EQ(contaObra("PlanoSemanasA"), 24);
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), semanaAntes);

    // A task with text is deleted only when the user says so.
    accoes_quadro::vai(*j, 3, Col::TarefaSemana);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja Eliminar a linha 'S3'"));
    j->Eliminar_Click();
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), semanaAntes);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja Eliminar a linha 'S3'"));
    j->Eliminar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The line is gone from the stored plan and not merely blanked, as the list has three entries;
    // the look-ahead on the same row keeps its 24.
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), (QStringList{"S2", "S4", "S7"}));
    EXPECT_EQ(contaObra("PlanoSemanasA"), 24);

    // Up from the row whose key is 7 to the one whose key is 4: the two tasks change places.
    accoes_quadro::vai(*j, 4, Col::TarefaSemana);
    // The scroll bar rests at 100 and is used as a pair of arrows: 99 is one step up. It goes back
    // to 100 after the move, so the next step starts from the middle again.
    j->VScroll1_Change(99);
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), (QStringList{"S2", "S7", "S4"}));
    EXPECT_EQ(accoes_quadro::texto(*j, 3, Col::TarefaSemana).trimmed(), QStringLiteral("S7"));
    // The current cell goes along with the task, from row 4 to row 3, so repeated steps keep
    // moving the same task. The look-ahead task in row 3 stays where it is.
    EXPECT_EQ(j->MSFG->Row(), 3);
    EXPECT_EQ(accoes_quadro::texto(*j, 3, Col::Tarefa).trimmed(), QStringLiteral("T3"));
    // Nothing above the first row: nothing stored.
    accoes_quadro::vai(*j, 2, Col::TarefaSemana);
    j->VScroll1_Change(99);
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), (QStringList{"S2", "S7", "S4"}));
    EXPECT_EQ(j->VScroll1->value(), 100);
}

TEST_F(SiteBoardRowsTest, CompactionClosesUpRunsOfThreeOrMoreEmptyRows)
{
    // T, three empty, T, two empty, T, four empty, T
    const char *linhas[] = {"A", "", "", "", "B", "", "", "C", "", "", "", "", "D"};
    // Orders start at 2, the board's first line, so the thirteen texts fill rows 2 to 14.
    qint64 o = 2;
    for (const char *t : linhas)
        linha("PlanoSemanaB", dia(10), o++, {{QStringLiteral("Descricao"), *t ? QString::fromLatin1(t) : QStringLiteral(" ")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    j->CompactaLinhasVazias();
    // The runs of three and four shrink to one empty row each and the run of two stays, leaving
    // eight lines. The five freed ones are kept as blanks at the end, so the list still has
    // thirteen entries.
    QStringList esperado{"A", "", "B", "", "", "C", "", "D"};
    while (esperado.size() < 13)
        esperado << QString();
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), esperado);
    EXPECT_EQ(accoes_quadro::texto(*j, 4, Col::TarefaSemana).trimmed(), QStringLiteral("B"));
    // Runs of one or two stay: a second pass changes nothing.
    const QByteArray antes = bytes();
    j->CompactaLinhasVazias();
    // The second pass must not even rewrite the same values, so the whole file is compared.
    EXPECT_EQ(bytes(), antes);
}

TEST_F(SiteBoardRowsTest, EveryTabShowsTheWeekAndClosesTheSitesCostSheetAndPurchaseEditor)
{
    frmPlanoSemanal *j = abreSemanal();
    ASSERT_TRUE(j);
    // The editing buttons appear only once a tab has been shown. isHidden gives the state of the
    // widget itself, so it works although the window is not on screen.
    EXPECT_TRUE(j->Inserir->isHidden());
    for (int tab : {0, 1, 2}) {
        j->TabStrip1->setCurrentIndex(tab);
        j->TabStrip1_Click();
        EXPECT_TRUE(j->PlanoMostrado());
        EXPECT_EQ(j->ObraPDF(), QStringLiteral("A1"));
        // The casts bring the different button classes to one pointer type, which the initializer
        // list needs.
        for (QWidget *w : {static_cast<QWidget *>(j->Inserir), static_cast<QWidget *>(j->Eliminar), static_cast<QWidget *>(j->importar),
                           static_cast<QWidget *>(j->VScroll1)})
            EXPECT_FALSE(w->isHidden());
        EXPECT_TRUE(j->Check1->isHidden());
    }
    j->Check1_Click();
    EXPECT_EQ(j->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(contaObra("PlanoSemanasA") + contaObra("PlanoSemanaB"), 0);
}


// The planned sites, one of them with an apostrophe in its code.
TEST_F(SiteBoardRowsTest, TheArrowsStepThroughThePlannedSitesRoundTheEnds)
{
    db::Database b = base();
    // The code C'3 is doubled to C''3 in the literal SQL here and below. The window has to bind it
    // or double it in its own queries, or the apostrophe would end the string early.
    b.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, NomeObra, donoobra) VALUES ('C''3', 'Casa do Rio', 'Eng. Sousa')"));
    b.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra) VALUES ('D4')"));
    b.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET estado = 1, controleplaneamento = 1 WHERE obra <> 'D4'"));
    b.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET linkproject = 'C3\\plano.xml' WHERE obra = 'C''3'"));
    linha("PlanoSemanaB", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Casa")}}, "C'3");
    // D4 is left out because the UPDATE above does not switch on its planning; the others come in
    // order of their code.
    EXPECT_EQ(frmPlanoSemanal::ObrasPlaneadas(b), (QStringList{"A1", "B2", "C'3"}));
    PastaObras = pasta.path(QStringLiteral("obras")) + QLatin1Char('/');
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    // A1 is the first of the three, so a step back goes round to the last, C'3; the step forward
    // after it comes round to A1 again.
    j->HScroll3_Change(-1);
    EXPECT_EQ(j->obra(), QStringLiteral("C'3"));
    EXPECT_EQ(ObraActual, QStringLiteral("C'3"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Planeamento: C'3"));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("C'3"));
    EXPECT_EQ(j->Label3->text(), QStringLiteral("Eng. Sousa"));
    EXPECT_EQ(j->NomeObraPlano(), QStringLiteral("Casa do Rio"));
    EXPECT_EQ(j->ObraPDF(), QStringLiteral("C'3"));
    // The register holds the path relative to the works folder with a backslash; getLink gives it
    // with forward slashes, joined to that folder.
    EXPECT_TRUE(j->getLink().endsWith(QStringLiteral("C3/plano.xml"))) << j->getLink().toStdString();
    EXPECT_EQ(accoes_quadro::texto(*j, 2, Col::TarefaSemana).trimmed(), QStringLiteral("Casa"));
    j->HScroll3_Change(1);
    EXPECT_EQ(j->obra(), QStringLiteral("A1"));
    EXPECT_TRUE(accoes_quadro::texto(*j, 2, Col::TarefaSemana).trimmed().isEmpty());
    // A1 has no plan linked, so the link must be emptied on arrival and not keep that of the site
    // before.
    EXPECT_TRUE(j->getLink().isEmpty());
    // A site outside the list steps to the first or the last; a single site steps to itself.
    ObraActual = QStringLiteral("D4");
    j->TabStrip1_Click();
    j->HScroll3_Change(1);
    EXPECT_EQ(j->obra(), QStringLiteral("A1"));
    b.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET controleplaneamento = 0 WHERE obra <> 'B2'"));
    // Now B2 is the only planned site and the window stands on A1, which is no longer in the list.
    // The first step goes to B2, the second finds nowhere else to go.
    j->HScroll3_Change(1);
    EXPECT_EQ(j->obra(), QStringLiteral("B2"));
    j->HScroll3_Change(1);
    EXPECT_EQ(j->obra(), QStringLiteral("B2"));
    b.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET controleplaneamento = 0"));
    j->HScroll3_Change(1);
    // With no planned site at all, the step leaves the window where it is and the arrows are
    // disabled.
    EXPECT_EQ(j->obra(), QStringLiteral("B2"));
    EXPECT_FALSE(j->HScroll3->isEnabled());
}

// Another program stored the site's code in its own case with a blank, in the register and on the
// board: the window chosen on W5 shows that site's record and its rows all the same.
TEST_F(SiteBoardRowsTest, ASiteStoredByAnotherProgramInOtherCaseAndBlanksIsFoundByItsCode)
{
    // The register has lower case with a blank after it, the board a blank before it, and neither
    // equals the code asked for. Both lookups must ignore case and outer blanks.
    db::Database b = base();
    b.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, NomeObra) VALUES ('w5 ', 'Armazem')"));
    linha("PlanoSemanaB", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Cobertura")}}, " W5");
    ObraActual = QStringLiteral("W5");
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->NomeObraPlano(), QStringLiteral("Armazem"));
    EXPECT_EQ(accoes_quadro::texto(*j, 2, Col::TarefaSemana).trimmed(), QStringLiteral("Cobertura"));
}

TEST_F(SiteBoardRowsTest, ASuspendedWeekIsStoredOnItsFirstRowAndShownOnlyInThatWeek)
{
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->suspensa->isChecked());
    j->suspensa->setChecked(true);
    // setChecked does not send the signal of a user's click, so the handler is called by hand
    // after it. The handler takes the state from the box.
    j->suspensa_Click();
    // The week had no rows, so suspending it has to make one record to carry the flag.
    EXPECT_EQ(contaObra("PlanoSemanaB"), 1);
    EXPECT_TRUE(base().scalar(QStringLiteral("SELECT suspenso FROM PlanoSemanaB WHERE Obra = 'A1' AND Data = ?"),
                              {planosemanal::chaveSemana(dia(10))}).toBool());
    EXPECT_TRUE(j->suspensa->isChecked());
    j->HScroll1_Change(-1);
    // Stepping away and back shows that the box is set from the stored week each time and does not
    // keep its last state.
    EXPECT_FALSE(j->suspensa->isChecked());
    j->HScroll1_Change(1);
    EXPECT_TRUE(j->suspensa->isChecked());
    // The window's print command only points at its buttons.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Para imprimir, use os botões na parte inferior da janela."));
    j->Imprimir();
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(SiteBoardRowsTest, TheProcedureTextGoesWholeToTheUsersDataFolderAndOpens)
{
    DefinicoesPrograma::setPastaDados(pasta.path(QStringLiteral("dados")));
    QStringList abertos;
    // Replaces the call that would open the document in another program: the path is recorded and
    // success reported.
    shell::setDocumentOpener([&](const QString &caminho) {
        abertos << caminho;
        return true;
    });
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    // Run twice, since the second time the file is already there and must be replaced or reused
    // without failing.
    j->proc_Click();
    j->proc_Click();
    // The opener holds a reference to the local list, so it is removed before that list goes out
    // of scope. The data folder is put back for the tests after this one.
    shell::setDocumentOpener({});
    DefinicoesPrograma::setPastaDados(QString());
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_TRUE(abertos.front().startsWith(pasta.path(QStringLiteral("dados"))));
    QFile f(abertos.front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // The exact length and the number of CR LF pairs show that the text is neither cut nor altered
    // on its way to the file. Editing the procedure text means changing these figures too.
    EXPECT_EQ(conteudo.size(), 1523);
    EXPECT_EQ(conteudo.count("\r\n"), 24);
    EXPECT_TRUE(conteudo.startsWith("PROCEDIMENTO PARA PLANEAMENTO SEMANAL\r\n\r\nMENSALMENTE:"));
    EXPECT_EQ(frmPlanoSemanal::TextoProcedimento().size(), 1523);

    // The site's other windows say they are not there yet, or open.
    for (CommandB *b : {j->HistoricoPPC, j->Image1})
        EXPECT_EQ(b->isEnabled(), WindowRegistry::isRegistered(b == j->HistoricoPPC ? QStringLiteral("frmPlanoSemanalPPC")
                                                                                   : QStringLiteral("frmPlanoAtrasosGrafico")));
}

TEST_F(SiteBoardRowsTest, ThePlanFileIsStoredUnderTheWorksFolderOrRefused)
{
    const QString antesObras = PastaObras;
    PastaObras = pasta.path(QStringLiteral("Obras")) + QLatin1Char('/');
    QDir().mkpath(pasta.path(QStringLiteral("Obras/X")));
    // Reads the stored link afresh at each call, so it can be asked before and after the second
    // choice.
    const auto ligacao = [] { return base().scalar(QStringLiteral("SELECT linkproject FROM Obras WHERE obra = 'A1'")); };
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    // The first file lies beside the works folder, not under it, so it is refused, no link is
    // stored and the window stays open for another choice.
    scriptedHost().expectOpenFile(pasta.path(QStringLiteral("Y/p.mpp")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("pasta de obras"));
    j->UserControl13_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(ligacao().isNull() || ligacao().toText().trimmed().isEmpty());
    EXPECT_FALSE(WindowRegistry::loaded(QStringLiteral("frmPlanoSemanal")).isEmpty());
    scriptedHost().expectOpenFile(pasta.path(QStringLiteral("Obras/X/plano.mpp")));
    j->UserControl13_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // Stored relative to the works folder and with a backslash. The plan file itself does not
    // exist at this point, just its folder X, so the existence is left to be checked when the
    // project is opened.
    EXPECT_EQ(ligacao().toText(), QStringLiteral("X\\plano.mpp"));
    // Stored, the window closes; "Abrir Project" names a plan that is not there.
    QApplication::processEvents();
    // The earlier pointer belongs to a window that has closed, so a new one is opened and j is set
    // to it.
    j = mostra();
    ASSERT_TRUE(j);
    j->setLink(pasta.path(QStringLiteral("Obras/X/falta.mpp")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("não existe"));
    j->AbrirProject_Click();
    EXPECT_TRUE(scriptedHost().drained());
    PastaObras = antesObras;
}

TEST_F(SiteBoardRowsTest, ClosingOnTheThirdTabLeavesThePlanningWeeksPdfOfTheSiteShown)
{
    if (!QFileInfo::exists(BaseConfiguracao::CaminhoFicheiro(PastaControlo)))
        BaseConfiguracao::CriaFicheiro(BaseConfiguracao::CaminhoFicheiro(PastaControlo));
    const QString planeamento = pasta.path(QStringLiteral("planeamento"));
    QDir().mkpath(planeamento);
    db::Database configuracao = db::Database::open(BaseConfiguracao::CaminhoFicheiro(PastaControlo));
    // The table is used as a single row of settings: inserted if there is none, otherwise updated
    // without a condition.
    if (configuracao.scalar(QStringLiteral("SELECT COUNT(*) FROM configur")).toLong() == 0)
        configuracao.execute(fixtureDoor(), QStringLiteral("INSERT INTO configur (pastaplaneamento) VALUES (?)"), {planeamento});
    else
        configuracao.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET pastaplaneamento = ?"), {planeamento});
    // The planning week has a marked task, so there is something to print; the week before has one
    // of its own, for the case that closes on it.
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Lajes")}, {QStringLiteral("a11"), true}});
    linha("PlanoSemanasA", dia(3), 2, {{QStringLiteral("Descricao"), QStringLiteral("Antiga")}});
    struct Caso
    {
        int tab;
        int passos; // weeks back before closing
        bool escrito;
    };
    // The PDF depends on two things together: the third tab, and the planning week on show. The
    // first case fails the first, the second stands a week back, and only the last meets both.
    for (const Caso c : {Caso{0, 0, false}, Caso{2, 1, false}, Caso{2, 0, true}}) {
        SCOPED_TRACE(c.tab * 10 + c.passos);
        // A file left by an earlier case would make the existence check meaningless, so it is
        // removed before each.
        QFile::remove(planeamento + QStringLiteral("/A1.pdf"));
        frmPlanoSemanal *j = abreSemanal();
        ASSERT_TRUE(j);
        j->TabStrip1->setCurrentIndex(c.tab);
        j->TabStrip1_Click();
        for (int i = 0; i < c.passos; ++i)
            j->HScroll1_Change(-1);
        j->show();
        j->close();
        delete j;
        EXPECT_EQ(QFileInfo::exists(planeamento + QStringLiteral("/A1.pdf")), c.escrito);
    }
}

// The site board's print commands, drawn on a recording surface.
class SiteBoardPrintTest : public SiteBoardRowsTest
{
protected:
    static RecordingSurface *grava(frmPlanoSemanal &j)
    {
        auto s = std::make_unique<RecordingSurface>();
        // The window takes ownership of the surface and the caller keeps a bare pointer to read
        // the calls. That pointer is good until the next surface is set or the window is deleted,
        // so tests take a new one with each call to this helper.
        RecordingSurface *r = s.get();
        j.Doc = std::move(s);
        return r;
    }
    static bool escreveu(const RecordingSurface &s, const QString &texto)
    {
        // The text is the third argument of TextOut. It is trimmed before comparing, because tasks
        // are drawn from cells that may carry an indent.
        for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
            if (c.args.value(2).toString().trimmed() == texto)
                return true;
        return false;
    }
};

TEST_F(SiteBoardPrintTest, EachPrintoutTakesTheRowsOfItsOwnPlan)
{
    linha("PlanoSemanaB", dia(10), 12, {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}});
    // Empty lines in rows 2 to 11 put the one task in row 12. The two plans thus end in different
    // rows, 12 and 20, and a printout that used the other plan's end would give the wrong number.
    for (qint64 o = 2; o < 12; ++o)
        linha("PlanoSemanaB", dia(10), o);
    for (qint64 o = 2; o <= 20; ++o)
        linha("PlanoSemanasA", dia(10), o, {{QStringLiteral("Descricao"), o == 20 ? QStringLiteral("Lajes") : QStringLiteral(" ")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    RecordingSurface *s = grava(*j);
    struct Caso
    {
        void (frmPlanoSemanal::*comando)();
        int ultima;
        const char *texto;
    };
    for (const Caso &c : {Caso{&frmPlanoSemanal::ImprimirPSemanal_Click, 12, "Betonar"},
                          Caso{&frmPlanoSemanal::ImprimirComDetalhes_Click, 20, "Lajes"},
                          Caso{&frmPlanoSemanal::Imprimir2_Click, 20, "Lajes"}}) {
        SCOPED_TRACE(c.texto);
        s = grava(*j);
        // Reset before each command, so that the value checked was set by this run and not left by
        // the one before.
        UltimaLinhaImprimir = 0;
        (j->*c.comando)();
        EXPECT_EQ(UltimaLinhaImprimir, c.ultima);
        EXPECT_TRUE(escreveu(*s, QString::fromLatin1(c.texto)));
        EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 1);
    }
    // Rows 2 to 4 always print: a weekly task in row 3 alone prints to row 4.
    base().execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB"));
    linha("PlanoSemanaB", dia(10), 2);
    linha("PlanoSemanaB", dia(10), 3, {{QStringLiteral("Descricao"), QStringLiteral("Cofrar")}});
    j->Actualizar();
    j->ImprimirPSemanal_Click();
    // The last task is in row 3, yet the end is 4, the least a printout goes to.
    EXPECT_EQ(UltimaLinhaImprimir, 4);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoSemanaB")).toLong(), 2) << "printing writes nothing";
}

TEST_F(SiteBoardPrintTest, LastWeekPlannedWithoutResultsStopsTheWeeksPlanButNotTheLookAhead)
{
    // A marked day with a blank result is what holds up the printing. The second task of that week
    // is fully judged, so one missing result is enough.
    linha("PlanoSemanaB", dia(3), 2, {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}, {QStringLiteral("a2"), true},
                                      {QStringLiteral("PPC"), QStringLiteral(" ")}});
    linha("PlanoSemanaB", dia(3), 3, {{QStringLiteral("Descricao"), QStringLiteral("Cofrar")}, {QStringLiteral("a1"), true},
                                      {QStringLiteral("PPC"), QStringLiteral("100%")}});
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Lajes")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    RecordingSurface *s = grava(*j);
    for (void (frmPlanoSemanal::*comando)() : {&frmPlanoSemanal::ImprimirPSemanal_Click, &frmPlanoSemanal::Imprimir2_Click}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A1\nNão foi calculado o PPC da semana anterior.\nNão é possível imprimir."));
        (j->*comando)();
        EXPECT_TRUE(scriptedHost().drained());
        // Refused before anything is drawn. The window must also still stand on the 10th, although
        // the check concerned the week before.
        EXPECT_TRUE(s->calls().isEmpty());
        EXPECT_EQ(j->diasemana(), dia(10));
    }
    j->ImprimirComDetalhes_Click();
    EXPECT_TRUE(escreveu(*s, QStringLiteral("Lajes")));
    // A run straight to the printer does not ask; a result in lower case counts.
    s = grava(*j);
    // Set to print directly, the detailed plan goes through without the message, although the
    // result is still missing: none is queued for it.
    j->setImprimirdireto(true);
    j->ImprimirPlanoDetalhado();
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 1);
    base().execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET PPC = '0%' WHERE Descricao = 'Betonar'"));
    s = grava(*j);
    j->ImprimirPSemanal_Click();
    // The direct setting made above does not last: by the end of this ordinary run it is off
    // again.
    EXPECT_FALSE(j->Imprimirdireto());
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 1);
}

TEST_F(SiteBoardPrintTest, LastWeeksAnalysisPrintsTheWeekBeforeThePlanningWeekAndShowsIt)
{
    linha("PlanoSemanaB", dia(3), 2, {{QStringLiteral("Descricao"), QStringLiteral("Betonar")}, {QStringLiteral("a2"), true},
                                      {QStringLiteral("PPC"), QStringLiteral("100%")}});
    // Four empty lines between the two tasks, a run long enough to be closed up to one. The second
    // task then moves from row 7 to row 4, the last line printed.
    for (qint64 o = 3; o <= 6; ++o)
        linha("PlanoSemanaB", dia(3), o);
    linha("PlanoSemanaB", dia(3), 7, {{QStringLiteral("Descricao"), QStringLiteral("Cofrar")}});
    linha("PlanoSemanaB", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Actual")}});
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    RecordingSurface *s = grava(*j);
    // The first run leaves the window on 3 March. The second must print that week again, so the
    // week is worked out from the planning week and not from the one on show.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        s = grava(*j);
        j->ImprimirPSemAnt_Click();
        EXPECT_EQ(j->diasemana(), dia(3));
        EXPECT_TRUE(escreveu(*s, QStringLiteral("Betonar")));
        EXPECT_FALSE(escreveu(*s, QStringLiteral("Actual")));
    }
    // The run of empty rows was closed up before the week printed.
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(3)).first(3), (QStringList{"Betonar", "", "Cofrar"}));
    EXPECT_EQ(UltimaLinhaImprimir, 4);
}

TEST_F(SiteBoardPrintTest, PrintingEverySiteMakesOneDocumentOfTheSitesWithALookAhead)
{
    db::Database b = base();
    b.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra) VALUES ('C''3')"));
    b.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET estado = 1, controleplaneamento = 1"));
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Lajes A")}});
    // This site is planned and has a line, but a blank one, so it must be left out of the document
    // like a site with no lines.
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral(" ")}}, "B2");
    linha("PlanoSemanasA", dia(10), 2, {{QStringLiteral("Descricao"), QStringLiteral("Telhado C")}}, "C'3");
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    RecordingSurface *s = grava(*j);
    j->ImprimirTudo_Click();
    EXPECT_TRUE(escreveu(*s, QStringLiteral("Lajes A")));
    EXPECT_TRUE(escreveu(*s, QStringLiteral("Telhado C")));
    QStringList titulos;
    for (const RecordingSurface::Call &c : s->calls(QStringLiteral("WindowTitle")))
        titulos << c.args.value(0).toString();
    // One title per site, in order of their codes, and a single preview for all of them: the sites
    // share one document.
    EXPECT_EQ(titulos, (QStringList{"A1", "C'3"}));
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 1);
    // Printing goes through the other sites, so the window has to come back to the one it showed,
    // with its board read again.
    EXPECT_EQ(j->obra(), QStringLiteral("A1"));
    EXPECT_EQ(accoes_quadro::texto(*j, 2, Col::Tarefa).trimmed(), QStringLiteral("Lajes A"));
    // No planned site with a look-ahead task: said, and no document begun.
    b.execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanasA"));
    s = grava(*j);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Nenhuma obra planeada"));
    j->ImprimirTudo_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The surface has no calls at all, so the search for sites with a task comes before the
    // document is started.
    EXPECT_TRUE(s->calls().isEmpty());
}

TEST_F(SiteBoardPrintTest, FourWeeksOnPaperShowTheBoardOnSixtyRows)
{
    frmPlanoSemanal *j = mostra();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->Imprimir4sem->isChecked());
    // The box is ticked when the window opens, so the first case is a real change. With the two
    // heading rows, 62 makes sixty lines and 27 makes twenty-five; the third case checks that the
    // board shrinks again.
    for (const auto &[marcada, linhas] : {std::pair{false, 27}, std::pair{true, 62}, std::pair{false, 27}}) {
        j->Imprimir4sem->setChecked(marcada);
        j->Imprimir4sem_Click();
        // The choice is also kept in a global, so it must follow the box at each change.
        EXPECT_EQ(Imprimir4Semanas, marcada);
        EXPECT_EQ(j->MSFG->Rows(), linhas);
        j->HScroll1_Change(-1);
        EXPECT_EQ(j->MSFG->Rows(), linhas) << "every week shows on the chosen rows";
        j->HScroll1_Change(1);
    }
    EXPECT_EQ(contaObra("PlanoSemanasA") + contaObra("PlanoSemanaB"), 0);
}

} // namespace
