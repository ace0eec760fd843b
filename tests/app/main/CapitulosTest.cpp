/*
 * Checks the chapter tree that frmMain shows in TreeView2 next to a list window. The tests write
 * rows straight into Artigos or into the list's grid, let frmMain build the tree, and compare its
 * node keys, texts and image numbers. Timer1_Timer carries the selection from grid to tree, and
 * TreeView2_NodeClick carries it back. The database, CapitulosIncompletos and OpcaoFiltro are
 * globals, so rows and marks must be in place before the tree is loaded.
 */
#include "app/main/NavegadorFixture.h"

#include "budget/JanelasOrcamento.h"
#include "support/Fixture.h"

namespace {

// One row for Artigos. The ordem value ends the key of the chapter's node, and only bold rows
// become chapters.
struct CapitulosLinha
{
    qint64 ordem;
    int capitulo;
    bool bold;
    QString descricao;
};

// Replaces the open budget's lines.
void capitulosEscreve(const std::vector<CapitulosLinha> &linhas)
{
    // The delete and the inserts share one transaction, so the new set of lines takes effect as a
    // whole at the commit.
    db::Transaction t(DbOrcamento);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    for (const CapitulosLinha &l : linhas)
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Capitulo, Bold, Descricao) VALUES (?, ?, ?, ?)"),
                            {db::Value(l.ordem), db::Value(l.capitulo), db::Value(l.bold), l.descricao.isEmpty() ? db::Value() : db::Value(l.descricao)});
    t.commit();
}

// Gives -1 when the chapter has no node, so a missing chapter cannot pass for one with an expected
// image.
int capitulosImagem(const QTreeWidget &arvore, const QString &chave)
{
    const QTreeWidgetItem *no = frmMain::NoPorChave(arvore, chave);
    return no ? no->data(0, Qt::UserRole + 3).toInt() : -1;
}

} // namespace

class CapitulosTest : public NavegadorTest
{
protected:
    void TearDown() override
    {
        // The marks are global and would otherwise colour the trees of later tests.
        CapitulosIncompletos.clear();
        NavegadorTest::TearDown();
    }
};

TEST_F(CapitulosTest, ChaptersNestByTheLastChapterOfTheLevelAboveWithTheirMarks)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    // Longer than the 400 characters a node text may have, so the cut shows in the size checked
    // below.
    const QString longa = QString(450, QLatin1Char('x'));
    // Row 6 is level 2 and comes after root.5, yet it hangs under child.2, the last level-1
    // chapter before it. Row 3 is not bold and row 8 is a level too deep, so neither gets a node.
    capitulosEscreve({
        {1, 0, true, QStringLiteral("ESTRUTURAS")},
        {2, 1, true, QStringLiteral("betão armado")},
        {3, 1, false, QStringLiteral("an article")},
        {5, 0, true, QStringLiteral("Alvenarias")},
        {6, 2, true, QStringLiteral("sob o capítulo 2")},
        {7, 3, true, longa},
        {8, 4, true, QStringLiteral("nível 4")},
        {9, 0, true, QString()},
    });
    // A level-1 chapter before any level-0 one cannot be placed: tested on its own below.
    CapitulosIncompletos.clear();
    CapitulosIncompletos.set(2, true);

    abre(QStringLiteral("frmArtigos"), QStringLiteral("BVX"));
    m.CarregaResumoTreeView();

    EXPECT_EQ(chaves(*m.TreeView2), (QStringList{"root.1", "child.2", "child_child.6", "child_child_child.7", "root.5", "root.9"}));
    EXPECT_EQ(no(*m.TreeView2, "root.1")->text(0), QStringLiteral("Estruturas"));
    EXPECT_EQ(no(*m.TreeView2, "child_child_child.7")->text(0).size(), 400);
    EXPECT_EQ(no(*m.TreeView2, "root.9")->text(0), QString());
    EXPECT_EQ(no(*m.TreeView2, "child_child.6")->parent(), no(*m.TreeView2, "child.2"));

    // Loaded fully expanded; the incomplete chapter 2 has its own marks.
    EXPECT_EQ(capitulosImagem(*m.TreeView2, "root.1"), 4);
    // Expanded and collapsed are 4 and 3 for a complete chapter, but 5 and 6 for an incomplete
    // one. A chapter with no children, such as root.5, has 1.
    EXPECT_EQ(capitulosImagem(*m.TreeView2, "child.2"), 5);
    EXPECT_EQ(capitulosImagem(*m.TreeView2, "root.5"), 1);
    no(*m.TreeView2, "child.2")->setExpanded(false);
    no(*m.TreeView2, "root.1")->setExpanded(false);
    EXPECT_EQ(capitulosImagem(*m.TreeView2, "child.2"), 6);
    EXPECT_EQ(capitulosImagem(*m.TreeView2, "root.1"), 3);

    // Chapters whose parent is missing get no node.
    capitulosEscreve({{1, 1, true, QStringLiteral("sem pai")}, {2, 2, true, QStringLiteral("neto")}, {3, 0, true, QStringLiteral("a")}});
    // Loading again replaces the old nodes. Row 2 is dropped as well, because its would-be parent,
    // row 1, was never placed.
    m.CarregaResumoTreeView();
    EXPECT_EQ(chaves(*m.TreeView2), QStringList{"root.3"});
}

TEST_F(CapitulosTest, TheTreeFollowsTheGridRowAndAClickBringsTheChapterRowIntoView)
{
    frmMain &m = arranca();
    capitulosEscreve({{1, 0, true, QStringLiteral("a")}, {12, 0, true, QStringLiteral("b")}, {30, 0, true, QStringLiteral("c")},
                      {45, 0, true, QStringLiteral("d")}});
    NavegadorJanelaTeste *lista = abre(QStringLiteral("frmArtigos"), QStringLiteral("BVX"));
    ui::FlexGrid &grelha = *lista->MSFG;
    // Row 0 is the heading, which leaves 60 rows whose column 1 holds an order number equal to the
    // row.
    grelha.setRows(61);
    for (int r = 1; r <= 60; ++r)
        grelha.setTextMatrix(r, 1, QString::number(r));
    grelha.setRow(37);
    // Order 37 lies between the chapters at 30 and 45, so the tick selects the last one not above
    // it, 30.
    m.Timer1_Timer();
    ASSERT_EQ(m.JanelaArvoreCapitulos, lista);
    ASSERT_NE(m.TreeView2->currentItem(), nullptr);
    EXPECT_EQ(m.TreeView2->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("root.30"));
    grelha.setRow(0 + 1);
    // Order 0 comes before every chapter, and the tree then falls back to the first.
    grelha.setTextMatrix(1, 1, QStringLiteral("0"));
    m.Timer1_Timer();
    EXPECT_EQ(m.TreeView2->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("root.1"));

    // A click goes to the row of that order number, in column 3.
    grelha.setTextMatrix(1, 1, QStringLiteral("1"));
    grelha.setRow(2);
    // Starts from the top, so that a scroll position left from earlier cannot satisfy the
    // visibility check.
    grelha.setTopRow(1);
    m.TreeView2_NodeClick(no(*m.TreeView2, "root.45"));
    EXPECT_EQ(grelha.Row(), 45);
    EXPECT_EQ(grelha.Col(), 3);
    EXPECT_TRUE(grelha.RowIsVisible(45));
    EXPECT_GT(grelha.RowPos(45), 0);

    // A chapter no row carries leaves the grid as it is.
    grelha.setTextMatrix(45, 1, QStringLiteral("x"));
    grelha.setRow(10);
    m.TreeView2_NodeClick(no(*m.TreeView2, "root.45"));
    EXPECT_EQ(grelha.Row(), 10);
}

TEST_F(CapitulosTest, AResourceListGetsOneGroupNodePerRunOfEqualTexts)
{
    frmMain &m = arranca();
    NavegadorJanelaTeste *recursos = abre(QStringLiteral("frmRecursos"), QStringLiteral("BVX"));
    ui::FlexGrid &grelha = *recursos->MSFG;
    grelha.setRows(5);
    const QStringList textos{"A", "A", "B", "A"};
    for (int r = 1; r <= 4; ++r)
        grelha.setTextMatrix(r, 1, textos[r - 1]);
    OpcaoFiltro = 0;
    // The tick alone builds this tree. Each key ends in the first grid row of its run: A, A, B, A
    // gives 1, 3 and 4.
    m.Timer1_Timer();
    EXPECT_EQ(chaves(*m.TreeView2), (QStringList{"root.1", "root.3", "root.4"}));

    grelha.setRow(3);
    // The click searches by text from the top, so the node of row 4 leads to row 1.
    m.TreeView2_NodeClick(no(*m.TreeView2, "root.4"));
    EXPECT_EQ(grelha.Row(), 1) << "the first row reading A";
    EXPECT_EQ(grelha.Col(), 2);
}
