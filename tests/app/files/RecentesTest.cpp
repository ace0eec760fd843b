#include "app/files/FicheirosFixture.h"

#include "app/files/FicheirosRecentes.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

QString recentesGuardado(int posicao)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Recent Files"),
                                QStringLiteral("RecentFile%1").arg(posicao), QStringLiteral("<none>"));
}

QStringList recentesAdicionaTodos(const QStringList &caminhos)
{
    QStringList legendas;
    for (const QString &c : caminhos)
        FicheirosRecentes::Adiciona(legendas, c);
    return legendas.mid(1);
}

// The texts of the navigator's nodes, top to bottom.
QStringList recentesNavegador(const frmMain &m)
{
    QStringList textos;
    for (QTreeWidgetItemIterator it(m.TreeView1); *it; ++it)
        textos << (*it)->text(0);
    return textos;
}

} // namespace

class RecentesTest : public FicheirosJanelaTest
{
};

TEST_F(RecentesTest, TheFirstBudgetStoresSevenPositions)
{
    EXPECT_TRUE(FicheirosRecentes::Ler().isEmpty());
    QStringList legendas;
    ASSERT_TRUE(FicheirosRecentes::Adiciona(legendas, QStringLiteral("/o/A.bvx")));
    EXPECT_EQ(recentesGuardado(1), QStringLiteral("/o/A.bvx"));
    for (int i = 2; i <= 7; ++i)
        EXPECT_EQ(recentesGuardado(i), QString()) << i;
    EXPECT_EQ(recentesGuardado(8), QStringLiteral("<none>"));
    EXPECT_EQ(FicheirosRecentes::Ler().size(), 7);
}

TEST_F(RecentesTest, AddingMovesToTheTopAndDropsTheSeventh)
{
    const QStringList sete = recentesAdicionaTodos({QStringLiteral("A.bvx"), QStringLiteral("B.bvx"), QStringLiteral("C.bvx"),
                                                    QStringLiteral("D.bvx"), QStringLiteral("E.bvx"), QStringLiteral("F.bvx"),
                                                    QStringLiteral("G.bvx")});
    EXPECT_EQ(sete, (QStringList{"G.bvx", "F.bvx", "E.bvx", "D.bvx", "C.bvx", "B.bvx", "A.bvx"}));

    QStringList legendas = QStringList{QString()} + sete;
    // The third moves to the top; the positions below it are not rewritten. The list moved is
    // the stored one, which another copy of the program may have changed since this menu was
    // read, and the menu then shows it.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Recent Files"), QStringLiteral("RecentFile4"), QStringLiteral("marca"));
    FicheirosRecentes::Adiciona(legendas, QStringLiteral("E.bvx"));
    EXPECT_EQ(legendas.mid(1), (QStringList{"E.bvx", "G.bvx", "F.bvx", "marca", "C.bvx", "B.bvx", "A.bvx"}));
    EXPECT_EQ(recentesGuardado(4), QStringLiteral("marca"));

    // One not listed pushes the seventh out.
    FicheirosRecentes::Adiciona(legendas, QStringLiteral("H.bvx"));
    EXPECT_EQ(legendas.mid(1), (QStringList{"H.bvx", "E.bvx", "G.bvx", "F.bvx", "marca", "C.bvx", "B.bvx"}));
    EXPECT_EQ(FicheirosRecentes::Ler(), legendas.mid(1));

    // Only budget files, the extension as written.
    for (const char *outro : {"X.BVX", "X.bdd", "X.bvx.txt", ""})
        EXPECT_FALSE(FicheirosRecentes::Adiciona(legendas, QString::fromLatin1(outro))) << outro;
    EXPECT_EQ(legendas.value(1), QStringLiteral("H.bvx"));
}

TEST_F(RecentesTest, GuardaAndRemoveKeepTheStoredList)
{
    FicheirosRecentes::Guarda(QStringLiteral("A.bvx"));
    FicheirosRecentes::Guarda(QStringLiteral("B.bvx"));
    FicheirosRecentes::Guarda(QStringLiteral("B.bvx"));
    EXPECT_EQ(FicheirosRecentes::Ler(), (QStringList{"B.bvx", "B.bvx", "A.bvx"}));

    // Remove takes the path out of the stored list however often it stands there, and the menu
    // shows what is left.
    FicheirosRecentes::Guarda(QStringLiteral("C.bvx"));
    QStringList legendas = {QString(), "A.bvx", "B.bvx"};
    FicheirosRecentes::Remove(legendas, QStringLiteral("B.bvx"));
    EXPECT_EQ(legendas.mid(1, 3), (QStringList{"C.bvx", "A.bvx", QString()}));
    EXPECT_EQ(recentesGuardado(2), QStringLiteral("A.bvx"));
    EXPECT_EQ(recentesGuardado(7), QString());
}

// The menu after a restart: the stored order, at most ten shown, the next update on seven.
TEST_F(RecentesTest, TheMenuKeepsOrderAndLimitAcrossARestart)
{
    frmMain &m = arranca();
    const QString exemplo = CaminhoOrcamento;
    ASSERT_EQ(recentesVisiveis(), QStringList{exemplo}) << "the start-up lists the budget it opened";
    EXPECT_FALSE(m.mnurecentfile[0]->isVisible());

    QStringList esperados;
    for (int i = 1; i <= 8; ++i) {
        const QString c = dados.path(QStringLiteral("P%1.bvx").arg(i));
        m.AdicionaFicheiroRecente(c);
        esperados.prepend(c);
    }
    esperados = esperados.mid(0, 7);
    EXPECT_EQ(recentesVisiveis(), esperados);

    reinicia();
    esperados.prepend(exemplo);
    esperados = esperados.mid(0, 7);
    EXPECT_EQ(recentesVisiveis(), esperados);

    // Ten stored values show as ten.
    for (int i = 8; i <= 10; ++i)
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Recent Files"), QStringLiteral("RecentFile%1").arg(i),
                              dados.path(QStringLiteral("Q%1.bvx").arg(i)));
    frmMain &n = reinicia();
    EXPECT_EQ(recentesVisiveis().size(), 10);
    n.AdicionaFicheiroRecente(dados.path(QStringLiteral("Novo.bvx")));
    EXPECT_EQ(recentesVisiveis().value(0), dados.path(QStringLiteral("Novo.bvx")));
    EXPECT_EQ(recentesVisiveis().value(7), dados.path(QStringLiteral("Q8.bvx"))) << "beyond seven nothing moves";
}

TEST_F(RecentesTest, ABudgetOpenedFromTheRecentFilesShowsTheNavigatorAndTitleOfTheStartUp)
{
    frmMain &m = arranca();
    const QString exemplo = CaminhoOrcamento;
    const QString titulo = m.windowTitle();
    const QStringList navegador = recentesNavegador(m);
    ASSERT_GT(navegador.size(), 3);
    EXPECT_NE(titulo, QFileInfo(exemplo).fileName()) << "the work's name, not the file's";

    // The price database's navigator in front, the budget closed, the example opened again
    // from the menu.
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("frmRecursosBD")));
    QCoreApplication::processEvents();
    m.CarregaNavegador();
    ASSERT_NE(recentesNavegador(m), navegador);
    m.mnuFileClose_Click();
    ASSERT_EQ(recentesVisiveis().value(0), exemplo);
    m.mnurecentfile[1]->trigger();
    EXPECT_EQ(CaminhoOrcamento, exemplo);
    EXPECT_EQ(m.windowTitle(), titulo);
    EXPECT_EQ(recentesNavegador(m), navegador);
}
