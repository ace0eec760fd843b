/*
 * Checks how the article list raises and lowers the level of selected rows, and what that does to
 * headings, plan marks and stored data. Each test puts the six articles into a known state,
 * selects rows in the grid and calls AumentaNivel or DiminuiNivel. Results are read from the
 * database as well as the grid, since a refused step must leave both agreeing. Message boxes are
 * answered by a scripted host, so an expected message has to be queued before the command that
 * shows it.
 */
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/frmArtigos.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace {

using F = frmArtigos;
using ui::MsgAnswer;

// Gives -1 when the cell has no style, which the tests read as "not drawn as a heading or
// sub-task".
int niveisFundo(const ui::FlexGrid &g, int linha, int coluna)
{
    const ui::FlexCellStyle *s = g.cellStyle(linha, coluna);
    return s ? s->backColor : -1;
}

class frmArtigosNiveisTest : public ::testing::Test
{
protected:
    // Levels 0, 1, 1, 8, 1, 1 and only the chapter a heading.
    void repoe()
    {
        // The first update sets art3 to level 1 with the others, so the second has to come after
        // it. The chapter is left as the fixture stored it, at level 0.
        db::Transaction t(DbOrcamento);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = 1, Bold = 0, PlanoSub = 0 WHERE ID <> ?"), {s.f.capitulo});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = 8 WHERE ID = ?"), {s.f.art3});
        t.commit();
    }
    // In the order of the grid's rows: index 0 is row 1, so a level list reads from top to bottom.
    std::vector<qint64> ids() const { return {s.f.capitulo, s.f.art1, s.f.art2, s.f.art3, s.art4, s.art5}; }
    std::vector<int> niveis()
    {
        // Read from the database and not from the grid, to see what was really written.
        std::vector<int> v;
        for (qint64 id : ids())
            v.push_back(int(s.conta(QStringLiteral("SELECT Capitulo FROM Artigos WHERE ID = ?"), {id})));
        return v;
    }
    bool negrito(qint64 id) { return s.conta(QStringLiteral("SELECT Bold FROM Artigos WHERE ID = ?"), {id}) != 0; }

    FixtureSeisArtigos s;
};

TEST_F(frmArtigosNiveisTest, ALevelChangeStopsAtTheFirstRowOrAtTheLevelLimit)
{
    struct Caso
    {
        // The selection runs from row de to row ate and may go upwards. Only the sign of passo
        // counts: positive deepens, negative raises.
        int de, ate, passo;
        std::vector<int> niveis;
    };
    // Rows are handled from de towards ate until one can't move. In the second case row 5 goes
    // from 1 to 2, then row 4, already at 8, ends the run and rows 3 to 1 stay. In the fourth
    // nothing blocks: 1, 1, 8, 1, 1 become 0, 0, 7, 0, 0.
    const Caso casos[] = {
        {3, 6, 1, {0, 1, 2, 8, 1, 1}},  // row 4 is at the deepest level: it and the rows after it stay
        {5, 1, 1, {0, 1, 1, 8, 2, 1}},  // upwards, stopped by row 4 again
        {1, 3, 1, {0, 1, 1, 8, 1, 1}},  // a selection from the first row changes nothing
        {6, 2, -1, {0, 0, 0, 7, 0, 0}}, // upwards to row 2, every row one level higher
    };
    repoe();
    frmArtigos w;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.de);
        // The stored levels are reset behind the list's back, so it must load them again: a step
        // from a level that differs from the stored one is refused.
        repoe();
        w.Actualizar();
        w.MSFG->select(c.de, F::ColDescricao, c.ate, F::ColDescricao);
        c.passo > 0 ? w.AumentaNivel() : w.DiminuiNivel();
        EXPECT_EQ(niveis(), c.niveis);
    }
}

TEST_F(frmArtigosNiveisTest, DeepeningARowMakesTheRowAboveAStoredBoldHeading)
{
    repoe();
    frmArtigos w;
    ui::FlexGrid &g = *w.MSFG;
    w.MSFG->select(3, F::ColDescricao, 6, F::ColDescricao);
    w.AumentaNivel();
    // Row 3 goes from 1 to 2, row 4 is at the limit of 8 and stops the run, so rows 5 and 6 keep
    // level 1 although selected.
    EXPECT_EQ(niveis(), (std::vector<int>{0, 1, 2, 8, 1, 1}));
    // One » per level in front of the number, which itself doesn't change.
    EXPECT_EQ(g.TextMatrix(3, F::ColArt), QStringLiteral("»»1.2"));
    // Row 2 now heads row 3, and row 3 heads the deeper row 4.
    EXPECT_TRUE(negrito(s.f.art1));
    // A row is a heading when the one below it is deeper: row 2 at level 1 above 2, and row 3 at
    // level 2 above 8.
    EXPECT_TRUE(negrito(s.f.art2));
    EXPECT_EQ(g.TextMatrix(2, F::ColBold), QStringLiteral("True"));
    ASSERT_TRUE(g.cellStyle(2, F::ColDescricao));
    EXPECT_EQ(g.cellStyle(2, F::ColDescricao)->backColor, CorCapitulo);
    EXPECT_EQ(g.cellStyle(2, F::ColDescricao)->bold, 1);
    EXPECT_EQ(g.cellStyle(2, F::ColDescricao)->foreColor, RGB(128, 0, 0));
    // The selection survives the redraw, so the command can be repeated on the same rows.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowSel(), 6);

    // Raised back, row 2 is no heading any more.
    w.MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    w.DiminuiNivel();
    EXPECT_FALSE(negrito(s.f.art1));
    EXPECT_EQ(niveisFundo(g, 2, F::ColDescricao), -1);
}

TEST_F(frmArtigosNiveisTest, ThePlanningViewMarksSubTasksAndLeavesTheLevels)
{
    repoe();
    frmArtigos w;
    w.MostraVistaPlaneamento();
    w.MSFG->select(3, F::ColPlanoNome, 6, F::ColPlanoNome);
    w.AumentaNivel();
    EXPECT_EQ(niveis(), (std::vector<int>{0, 1, 1, 8, 1, 1}));
    // The same command writes PlanoSub here instead of Capitulo. Row 4's level of 8 is no limit in
    // this view, so the four selected rows are all marked.
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE PlanoSub = 1")), 4);
    for (int r = 3; r <= 6; ++r) {
        EXPECT_EQ(w.MSFG->TextMatrix(r, F::ColPlanoSub), QStringLiteral("1"));
        ASSERT_TRUE(w.MSFG->cellStyle(r, F::ColPlanoNome));
        EXPECT_EQ(w.MSFG->cellStyle(r, F::ColPlanoNome)->backColor, RGB(150, 150, 220));
    }
}

TEST_F(frmArtigosNiveisTest, AWriteRefusedOnTheSecondRowLeavesEveryRowAsItWas)
{
    repoe();
    // The trigger refuses only art2, in row 3. Row 2 comes first in the selection, so the refusal
    // arrives when the step has already begun and row 2 must be undone with it.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON Artigos WHEN NEW.ID = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END").arg(s.f.art2));
    frmArtigos w;
    w.MSFG->select(2, F::ColDescricao, 3, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w.AumentaNivel();
    EXPECT_EQ(niveis(), (std::vector<int>{0, 1, 1, 8, 1, 1}));
    EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColArt), QStringLiteral("»1.1"));
}

// Window A raises row 3 to level 0; window B, still showing it at level 1, deepens it: the step
// is refused, naming the row and its stored level, and B shows the stored list.
TEST_F(frmArtigosNiveisTest, AStepOnALevelAnotherWindowChangedIsRefusedNamingTheRow)
{
    repoe();
    // Both lists load the same levels. b isn't told of a's change and goes on showing row 3 at
    // level 1.
    frmArtigos a, b;
    a.MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    a.DiminuiNivel();
    ASSERT_EQ(niveis(), (std::vector<int>{0, 1, 0, 8, 1, 1}));
    // Taken after a's write, so any byte that differs later comes from b's refused step.
    const QByteArray antes = s.f.conteudo();

    b.MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7454).arg(Linguagens2::Traduz(9366),
                                                                             Linguagens2::Traduz(5351).arg(QStringLiteral("1.2"), QStringLiteral("0"))));
    b.AumentaNivel();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(s.f.conteudo(), antes) << "nothing written, not even the heading marks of the rows around it";
    EXPECT_EQ(b.MSFG->TextMatrix(3, F::ColCapitulo), QStringLiteral("0"));
    EXPECT_EQ(b.MSFG->TextMatrix(3, F::ColArt), QStringLiteral("1.2"));

    // Once it shows the stored level, the same step is taken from there.
    b.MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    // Now the level shown and the stored one are both 0, and the step takes row 3 to 1, which
    // brings back the levels repoe set.
    b.AumentaNivel();
    EXPECT_EQ(niveis(), (std::vector<int>{0, 1, 1, 8, 1, 1}));
}

TEST_F(frmArtigosNiveisTest, ALockedBudgetIsToldAndKeepsItsLevels)
{
    // Reopened as locked before the list is built, so the list works on a locked budget from its
    // first load.
    s.f.reabre(true);
    const QByteArray antes = s.f.conteudo();
    frmArtigos w;
    w.MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w.AumentaNivel();
    EXPECT_EQ(s.f.conteudo(), antes);
    EXPECT_EQ(w.MSFG->TextMatrix(3, F::ColArt), QStringLiteral("»1.2"));
}

TEST_F(frmArtigosNiveisTest, DeleteOnThePlanCellClearsThePlanAndRedrawsTheRowByItsLevel)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '3. Alvenarias', PlanoID = 3, PlanoSub = 1 WHERE ID = ?"),
                        {s.f.art1});
    frmArtigos w;
    ui::FlexGrid &g = *w.MSFG;
    // Confirms that the sub-task tint is there to begin with. Without this the check for -1 after
    // the key would prove nothing.
    ASSERT_EQ(niveisFundo(g, 2, F::ColPlanoNome), RGB(150, 150, 220));
    g.select(2, F::ColPlanoNome, 2, F::ColPlanoNome);
    w.msfg_keydown(ui::vbKeyDelete, 0);
    EXPECT_TRUE(g.TextMatrix(2, F::ColPlanoNome).isEmpty());
    // Row 2 is redrawn as a plain row at level 1, without a band. The chapter above must stay a
    // bold heading, since row 2 is still deeper than it.
    EXPECT_EQ(niveisFundo(g, 2, F::ColPlanoNome), -1);
    EXPECT_EQ(s.conta(QStringLiteral("SELECT PlanoSub FROM Artigos WHERE ID = ?"), {s.f.art1}), 0);
    EXPECT_EQ(g.TextMatrix(2, F::ColArt), QStringLiteral("»1.1"));
    EXPECT_EQ(niveisFundo(g, 1, F::ColDescricao), CorCapitulo);
    EXPECT_TRUE(negrito(s.f.capitulo));
}

} // namespace
