/*
 * Checks the navigator tree of the main window: which nodes are built for the kind of the active
 * window, when the tree is rebuilt or left alone, and what a click on a node runs. The tests start
 * the frame, register or open test windows in WindowRegistry, call CarregaNavegador and then read
 * the nodes back by key. Captions are compared through Linguagens2, so they follow the language in
 * force.
 */
#include "app/main/NavegadorFixture.h"

#include "common/Linguagens2.h"

#include <QRadioButton>

namespace {

// A resource list with the type buttons the navigator sets.
NavegadorJanelaTeste *navegadorListaRecursos(const QString &nome)
{
    // The kind follows from the end of the name: "frmRecursosBD" gives BD and "frmRecursos" gives
    // BVX.
    auto *janela = new NavegadorJanelaTeste(nome, nome.endsWith(QLatin1String("BD")) ? QStringLiteral("BD") : QStringLiteral("BVX"), nome);
    for (int i = 0; i < 5; ++i) {
        auto *opcao = new QRadioButton(janela);
        opcao->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // QRadioButton emits clicked for a click but not for setChecked, so the property holds the
        // number of the last button really clicked.
        QObject::connect(opcao, &QRadioButton::clicked, janela, [janela, i] { janela->setProperty("tipoEscolhido", i); });
    }
    return janela;
}

} // namespace

TEST_F(NavegadorTest, WithNoWindowOpenTheBudgetTreeIsBuiltWithTheWindowsNotYetBuiltGreyed)
{
    frmMain &m = arranca();
    m.CarregaNavegador();

    EXPECT_EQ(m.TipoNavegador, QStringLiteral("BVX"));
    // The whole list is compared, so a missing, extra or moved node fails the test.
    EXPECT_EQ(chaves(*m.TreeView1),
              (QStringList{"root", "child0_root", "child1_root", "child1_child1", "child1_child2", "child1_child3", "child2_root",
                           "child3_root", "child3_child1", "child3_child2", "child3_child3", "child3_child4", "child3_child5",
                           "child4_root", "child5_root", "child6_root", "zero"}));
    EXPECT_EQ(no(*m.TreeView1, "root")->text(0),
              QStringLiteral("Orçamento [") + FicheirosPrograma::NomeFicheiro(CaminhoOrcamento) + QLatin1Char(']'));
    EXPECT_TRUE(no(*m.TreeView1, "child1_root")->isExpanded());
    EXPECT_TRUE(no(*m.TreeView1, "child3_root")->isExpanded());

    // No area registered the summary: its node is there, greyed, and says why.
    QTreeWidgetItem *resumo = no(*m.TreeView1, "child0_root");
    EXPECT_FALSE(resumo->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(resumo->toolTip(0), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    // CarregaNavegador is not called again here, so registering and opening the window must be
    // enough to enable the node. The node is looked up afresh because resumo would dangle if the
    // tree had been rebuilt.
    abre(QStringLiteral("frmResumo"), QStringLiteral("BVX"));
    EXPECT_TRUE(no(*m.TreeView1, "child0_root")->flags() & Qt::ItemIsEnabled);
}

TEST_F(NavegadorTest, TheTreeFollowsTheKindOfTheActiveWindowAndKeepsItForAWindowOfNoKind)
{
    frmMain &m = arranca();
    WindowRegistry::registerWindow(QStringLiteral("frmRecursosBD"), QStringLiteral("BD"), WindowRegistry::Policy::Shared,
                                   [] { return navegadorListaRecursos(QStringLiteral("frmRecursosBD")); });
    WindowRegistry::open(QStringLiteral("frmRecursosBD"));
    m.CarregaNavegador();
    ASSERT_EQ(m.TipoNavegador, QStringLiteral("BD"));
    EXPECT_EQ(chaves(*m.TreeView1),
              (QStringList{"root", "child2.2_root", "child3.2_root", "child3.2_child1", "child3.2_child2", "child3.2_child3",
                           "child3.2_child4", "child3.2_child5", "zero2", "zero3"}));
    EXPECT_EQ(no(*m.TreeView1, "root")->text(0),
              QStringLiteral("Base de Dados [") + FicheirosPrograma::NomeFicheiro(CaminhoBaseDados) + QLatin1Char(']'));

    // The same kind again keeps what the user did with the tree.
    no(*m.TreeView1, "child3.2_root")->setExpanded(false);
    m.CarregaNavegador();
    EXPECT_FALSE(no(*m.TreeView1, "child3.2_root")->isExpanded());

    // A window of no kind leaves the tree as it is.
    abre(QStringLiteral("frmAutos"), QString());
    m.CarregaNavegador();
    EXPECT_EQ(m.TipoNavegador, QStringLiteral("BD"));
    // Stops the test here if the tree was replaced, as the next line dereferences the node.
    ASSERT_NE(no(*m.TreeView1, "child3.2_root"), nullptr);
    EXPECT_FALSE(no(*m.TreeView1, "child3.2_root")->isExpanded());

    // After a change of language the same tree is built again in the new language.
    IdiomaActual = 2;
    // The kind is still BD, so the language alone has to cause this rebuild.
    m.CarregaNavegador();
    EXPECT_EQ(no(*m.TreeView1, "child3.2_child1")->text(0), Linguagens2::Traduz(3015));
    // Without this check, a translation equal to the Portuguese word would let the line above pass
    // on a tree that was never rebuilt.
    EXPECT_NE(Linguagens2::Traduz(3015), QStringLiteral("Materiais"));
}

TEST_F(NavegadorTest, AClickRunsTheNodesCommandOnceAndSetsTheResourceType)
{
    frmMain &m = arranca();
    WindowRegistry::registerWindow(QStringLiteral("frmRecursos"), QStringLiteral("BVX"), WindowRegistry::Policy::Shared,
                                   [] { return navegadorListaRecursos(QStringLiteral("frmRecursos")); });
    m.CarregaNavegador();
    m.Timer1_Timer(); // no window: the root is the current node
    EXPECT_EQ(m.NoNavegadorActual, QStringLiteral("root"));

    // frmRecursos is only registered so far; the click has to open it and then press its button.
    // Keys count from 1 and buttons from 0, so child4 goes with Option1(3).
    m.TreeView1_NodeClick(no(*m.TreeView1, "child3_child4"));
    ChildWindow *recursos = WindowRegistry::find(QStringLiteral("frmRecursos"));
    ASSERT_NE(recursos, nullptr);
    EXPECT_EQ(recursos->property("tipoEscolhido").toInt(), 3) << "subcontracts";
    EXPECT_EQ(m.NoNavegadorActual, QStringLiteral("child3_child4"));

    // A click on the current node does nothing.
    recursos->setProperty("tipoEscolhido", -1);
    m.TreeView1_NodeClick(no(*m.TreeView1, "child3_child4"));
    EXPECT_EQ(recursos->property("tipoEscolhido").toInt(), -1);

    // A node without an action only records itself.
    m.TreeView1_NodeClick(no(*m.TreeView1, "zero"));
    EXPECT_EQ(m.NoNavegadorActual, QStringLiteral("zero"));
    // The one window is frmRecursos: neither the repeated click nor "zero" opened another.
    EXPECT_EQ(WindowRegistry::loaded().size(), 1);
}
