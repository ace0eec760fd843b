/*
 * Drives the task editor and its resources window against a small plan parsed from XML text, with
 * no user at the screen. Each test opens the editor on a task by its UID, moves the bars or types
 * in the boxes, calls the button handlers directly, and then reads the task again from the plan to
 * see what was written. Modal windows and message boxes are answered by a scripted host, so the
 * expectations have to be queued before the call that opens them. The PlanoAlterado flag is
 * checked beside the plan itself, as it reports whether the editor wrote anything.
 */
#include "budget/plan/frmEditarActvProjRec.h"
#include "budget/plan/frmEditarActvProject.h"

#include "budget/PlanoEscrito.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/office/ProjectPlan.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A chapter over a sub-chapter over a task of 2.4 days (1152 minutes of an 8-hour day), and a
// top-level task of its own.
const char *const PlanoEditor = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project">
  <StartDate>2026-03-02T08:00:00</StartDate>
  <MinutesPerDay>480</MinutesPerDay>
  <Tasks>
    <Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
    <Task><UID>10</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Summary>1</Summary><Duration>PT40H0M0S</Duration><Notes>Capítulo</Notes></Task>
    <Task><UID>11</UID><ID>2</ID><Name>Betão</Name><OutlineLevel>2</OutlineLevel><Summary>1</Summary><Duration>PT40H0M0S</Duration></Task>
    <Task><UID>12</UID><ID>3</ID><Name>Cofragem</Name><OutlineLevel>3</OutlineLevel><Summary>0</Summary><Start>2026-03-04T08:00:00</Start><Duration>PT19H12M0S</Duration><Notes>Texto antigo</Notes></Task>
    <Task><UID>13</UID><ID>4</ID><Name>Limpeza</Name><OutlineLevel>1</OutlineLevel><Summary>0</Summary><Duration>PT8H0M0S</Duration></Task>
  </Tasks>
</Project>
)";

} // namespace

// Owns the plan that the editors work on through a pointer. An editor made in a test body is
// destroyed before the fixture's members, so that pointer stays valid for the window's whole life.
class frmEditarActvProjectTest : public ::testing::Test
{
protected:
    // The ASSERT ends the set-up at once when the plan does not open, and the test body is then
    // not run on an empty plan.
    void SetUp() override
    {
        // The expected labels depend on this locale: a decimal comma as in 2,4 and dates as
        // 04/03/2026. Without it they would follow the settings of the machine.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        Linguagens2::CarregaTextos();
        ASSERT_EQ(abrePlanoEscrito(m_plano, m_dir.path(QStringLiteral("plano.xml")), PlanoEditor), office::PlanOpen::Opened);
        // The resources window is made through this factory, registered under its class name, with
        // a new window for each opening.
        WindowRegistry::registerWindow(QStringLiteral("frmEditarActvProjRec"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                       WindowRegistry::Policy::New, [] { return new frmEditarActvProjRec(); });
    }
    // Clears the locale that SetUp set, so it does not carry over into other tests. The pending
    // list is checked before the reset, since the reset would hide an expected dialog that did not
    // appear.
    void TearDown() override
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        EXPECT_TRUE(scriptedHost().pending().isEmpty());
        scriptedHost().reset();
    }

    // The editor over the task of uid, loaded as its opener shows it.
    std::unique_ptr<frmEditarActvProject> editor(qint64 uid)
    {
        // The unique_ptr owns the window, so deletion on close is switched off; otherwise close()
        // would delete it and the pointer would delete it a second time. The plan and the UID are
        // set before show(), because the editor loads the task as it is shown.
        auto w = std::make_unique<frmEditarActvProject>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setProperty("pjApplication", QVariant::fromValue(&m_plano));
        w->setProperty("ActvUniqueID", uid);
        w->show();
        return w;
    }
    // Looks the task up again at each call, so an expectation reads what the plan holds now and
    // not what a window holds.
    office::PlanTask tarefa(qint64 uid) const { return m_plano.taskByUid(uid); }

    // Declared before the plan, and so destroyed after it: the directory with the plan's file
    // outlives the plan.
    TempDir m_dir;
    office::ProjectPlan m_plano;
};


// Covers loading and the plain edit of a duration. The bar counts whole days while the label can
// show a fraction, so the two may differ until the bar is moved.
TEST_F(frmEditarActvProjectTest, ShowsTheTaskAndAMovedDurationBarWritesWholeDaysOfThePlan)
{
    auto w = editor(12);
    // The number shown is the task's ID, 3, and not the UID 12 by which it was opened.
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Atividade: 3 - Cofragem"));
    // 19 h 12 min are 1152 minutes, and 1152 / 480 is 2.4 days.
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Duração: 2,4 dia(s)"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Data de início: 04/03/2026"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Recursos: "));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("Nível  3"));
    EXPECT_EQ(w->RTBox->toPlainText(), QStringLiteral("Texto antigo"));
    // The bar holds 2 for the 2.4 days. Loading it must not count as an edit, or the label above
    // would already read 2,0.
    EXPECT_EQ(w->VScroll2->value(), 2);
    EXPECT_EQ(w->VScroll1->minimum(), 1);
    // The level bar runs from 1 to the outline level of the opened task, here 3.
    EXPECT_EQ(w->VScroll1->maximum(), 3);

    w->VScroll2->setValue(3);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Duração: 3,0 dia(s)"));
    w->Ok_Click();
    // 3 days x 480 minutes of the plan's own day. The notes were not touched and must come through
    // the same OK unchanged.
    EXPECT_EQ(tarefa(12).durationMinutes(), 1440);
    EXPECT_EQ(tarefa(12).notes(), QStringLiteral("Texto antigo"));
    EXPECT_TRUE(w->PlanoAlterado);
}

// Three ways of leaving without a write, each with a fresh editor on the same task, and then one
// real edit. The plan is compared after all three, so a write by any of them shows.
TEST_F(frmEditarActvProjectTest, OkWithNothingChangedAndCancelAfterEditsWriteNothing)
{
    {
        auto w = editor(12);
        // The bar stands at 2 while the task lasts 2.4 days. If OK wrote the bar without a move,
        // the 1152 minutes would become 960.
        w->Ok_Click();
        EXPECT_FALSE(w->PlanoAlterado);
    }
    {
        auto w = editor(12);
        // Both kinds of edit are made, so Cancel has a duration and a text to throw away.
        w->VScroll2->setValue(7);
        w->RTBox->setPlainText(QStringLiteral("outro"));
        w->Cancelar_Click();
        EXPECT_FALSE(w->PlanoAlterado);
    }
    {
        // The close box is Cancel.
        auto w = editor(12);
        w->RTBox->setPlainText(QStringLiteral("outro"));
        w->close();
        EXPECT_FALSE(w->PlanoAlterado);
    }
    EXPECT_EQ(tarefa(12).durationMinutes(), 1152);
    EXPECT_EQ(tarefa(12).notes(), QStringLiteral("Texto antigo"));
    // An emptied box clears the notes.
    auto w = editor(12);
    // Empty text is an edit like another, and must not be taken for a box that was left alone.
    w->RTBox->clear();
    w->Ok_Click();
    EXPECT_TRUE(tarefa(12).notes().isEmpty());
}

// The editor stays on one branch: from Cofragem the bar leads up to Betão and Estrutura and back
// to Cofragem. Edits made at different levels are kept apart and written by a single OK.
TEST_F(frmEditarActvProjectTest, TheLevelBarWalksUpToTheSummariesAndBackDownTheSameBranch)
{
    auto w = editor(12);
    // Made at the task's own level, so these 4 days belong to Cofragem and must survive the walk
    // up and down that follows.
    w->VScroll2->setValue(4);
    w->VScroll1->setValue(2);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Atividade: 2 - Betão"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("Nível  2"));
    // Up here the duration bar edits nothing, and the label shows the bar's value.
    w->VScroll2->setValue(9);
    // Still the 4 days set on Cofragem: neither the 9 just asked for nor the 5 days of Betão's own
    // 40 hours.
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Duração: 4,0 dia(s)"));
    w->VScroll1->setValue(1);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Atividade: 1 - Estrutura"));
    EXPECT_EQ(w->RTBox->toPlainText(), QStringLiteral("Capítulo"));
    // Jumps from level 1 to level 3 in one move, past Betão, and must still land on the task that
    // was opened.
    w->VScroll1->setValue(3);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Atividade: 3 - Cofragem"));
    w->VScroll1->setValue(1);
    w->RTBox->setPlainText(QStringLiteral("Método do capítulo"));
    // The bar stands at level 1 here, so the text goes to Estrutura, while the duration set
    // earlier goes to Cofragem.
    w->Ok_Click();
    EXPECT_EQ(tarefa(10).notes(), QStringLiteral("Método do capítulo"));
    // 40 hours x 60 minutes, as loaded: the chapter's duration is not overwritten by the 4 days.
    EXPECT_EQ(tarefa(10).durationMinutes(), 2400);
    // The duration moved at the task's own level goes to that task only.
    EXPECT_EQ(tarefa(12).durationMinutes(), 4 * 480);
    EXPECT_EQ(tarefa(12).notes(), QStringLiteral("Texto antigo"));
}

// At outline level 1 there is no summary to climb to, so both ends of the bar are 1. The resources
// label keeps its heading with nothing after it when there are no assignments.
TEST_F(frmEditarActvProjectTest, ATopLevelTaskHasALevelBarThatCannotMove)
{
    auto w = editor(13);
    EXPECT_EQ(w->VScroll1->minimum(), 1);
    EXPECT_EQ(w->VScroll1->maximum(), 1);
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Recursos: "));
}

// Opens the resources window three times from one editor: left with Esc, confirmed with edits, and
// confirmed after the plan changed underneath it. The state left by one round is the starting
// point of the next.
TEST_F(frmEditarActvProjectTest, TheResourcesWindowWritesOnlyEditedRowsRoundedByTheAssignmentUid)
{
    const qint64 pedreiro = m_plano.addResource(QStringLiteral("Pedreiro"), QStringLiteral("m"));
    const qint64 servente = m_plano.addResource(QStringLiteral("Servente"), QStringLiteral("m"));
    const qint64 grua = m_plano.addResource(QStringLiteral("Grua"), QStringLiteral("e"));
    const qint64 betoneira = m_plano.addResource(QStringLiteral("Betoneira"), QStringLiteral("e"));
    QList<qint64> atribuicoes;
    for (const auto &[recurso, unidades] : {std::pair{pedreiro, 1.0}, {servente, 1.0}, {grua, 1.0}, {betoneira, 0.5}})
        atribuicoes << m_plano.addAssignment(tarefa(12), recurso, unidades);
    // A stored width in twips, kept as text. The window must take it when it opens, which the
    // first round checks in pixels.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EditarActvProjRecW"), QStringLiteral("9000"));

    auto w = editor(12);
    // Each entry ends in "; ", the last one too, and units are written with the decimal comma.
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Recursos: Pedreiro (1); Servente (1); Grua (1); Betoneira (0,5); "));

    // Esc writes nothing.
    scriptedHost().expectModal([&](QWidget &janela) {
        auto &r = dynamic_cast<frmEditarActvProjRec &>(janela);
        // Four assignments and a heading row; the assignments take rows 1 to 4 in the order they
        // were added.
        EXPECT_EQ(r.MSFG->Rows(), 5);
        EXPECT_EQ(r.MSFG->TextMatrix(4, 2), QStringLiteral("Betoneira"));
        EXPECT_EQ(r.MSFG->TextMatrix(4, 3), QStringLiteral("0,5"));
        EXPECT_EQ(r.width(), ui::twips::toPixelsX(9000));
        // Puts an edit in the grid first, so that Esc has something to discard.
        r.GravaCelula(1, 3, QStringLiteral("2,5"));
        int esc = ui::vbKeyEscape;
        r.MSFG_KeyDown(esc, 0);
        return 0;
    });
    w->EditarRecursos_Click();
    EXPECT_FALSE(w->PlanoAlterado);
    EXPECT_DOUBLE_EQ(tarefa(12).assignments()[0].units, 1);

    // A text that is not a number is refused; the others are written whole.
    scriptedHost().expectModal([&](QWidget &janela) {
        auto &r = dynamic_cast<frmEditarActvProjRec &>(janela);
        // The units are rounded to whole numbers when written, a half going to the even neighbour:
        // 2,5 gives 2, 3,5 gives 4 and 1,4 gives 1.
        for (const auto &[linha, texto] : {std::pair{1, "2,5"}, {2, "3,5"}, {3, "1,4"}})
            EXPECT_TRUE(r.GravaCelula(linha, 3, QString::fromUtf8(texto)));
        EXPECT_FALSE(r.GravaCelula(4, 3, QStringLiteral("abc")));
        // A refused text leaves the cell with its former value. As the row then counts as not
        // edited, Betoneira keeps 0,5 in the plan instead of a rounded number.
        EXPECT_EQ(r.MSFG->TextMatrix(4, 3), QStringLiteral("0,5"));
        r.Ok_Click();
        return 0;
    });
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("abc"));
    w->EditarRecursos_Click();
    EXPECT_TRUE(w->PlanoAlterado);
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Recursos: Pedreiro (2); Servente (4); Grua (1); Betoneira (0,5); "));

    // Assignments changed in the plan meanwhile: told, nothing written.
    scriptedHost().expectModal([&](QWidget &janela) {
        auto &r = dynamic_cast<frmEditarActvProjRec &>(janela);
        // Adds an assignment while the window is open, so its rows no longer match the plan when
        // OK is pressed.
        m_plano.addAssignment(tarefa(12), pedreiro, 3);
        EXPECT_TRUE(r.GravaCelula(1, 3, QStringLiteral("7")));
        r.Ok_Click();
        r.Cancelar_Click();
        return 0;
    });
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("mudaram"));
    // The second round left the flag true; it is cleared so that the check below speaks of this
    // round alone.
    w->PlanoAlterado = false;
    w->EditarRecursos_Click();
    EXPECT_FALSE(w->PlanoAlterado);
    // Still the 2 from the second round and not the 7 typed here.
    EXPECT_DOUBLE_EQ(tarefa(12).assignments()[0].units, 2);
}
