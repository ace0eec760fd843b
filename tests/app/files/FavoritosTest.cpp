#include "app/files/FicheirosFixture.h"

#include "app/files/Favoritos.h"
#include "common/Linguagens2.h"

#include <QComboBox>
#include <QDir>

using ui::MsgAnswer;

TEST(FavoritosCodigo, FoldersAreKeptRelativeToTheBudget)
{
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const struct
    {
        const char *orcamento;
        const char *pasta;
        const char *codigo;
        const char *movido;    // the budget after its folder moved
        const char *encontrada; // where the code then points
    } casos[] = {
        {"C:\\Obras\\O1\\Proposta.bvx", "C:\\Obras\\O1\\Desenhos\\", "0,012Desenhos\\", "D:\\Arquivo\\O1\\Proposta.bvx",
         "D:\\Arquivo\\O1\\Desenhos\\"},
        {"/srv/obras/O1/Proposta.bvx", "/srv/obras/O1/", "0,012", "/home/u/O1/Proposta.bvx", "/home/u/O1/"},
        {"/srv/obras/O1/Proposta.bvx", "/srv/obras/O2/pecas/", "0,014" "2/pecas/", "/srv/obras/O1/Proposta.bvx",
         "/srv/obras/O2/pecas/"},
        // Nothing shared (another drive): the folder is kept whole.
        {"C:\\O\\P.bvx", "D:\\Docs\\", "0,010D:\\Docs\\", "E:\\P.bvx", "D:\\Docs\\"},
    };
    for (const auto &c : casos) {
        const QString codigo = Favoritos::CodigoPasta(QString::fromUtf8(c.orcamento), QString::fromUtf8(c.pasta));
        EXPECT_EQ(codigo, QString::fromUtf8(c.codigo)) << c.pasta;
        EXPECT_EQ(Favoritos::DescodificaPasta(QString::fromUtf8(c.orcamento), codigo), QString::fromUtf8(c.pasta));
        EXPECT_EQ(Favoritos::DescodificaPasta(QString::fromUtf8(c.movido), codigo), QString::fromUtf8(c.encontrada));
    }
    // Written under other regional settings, read all the same; a text that is no code gives nothing.
    EXPECT_EQ(Favoritos::DescodificaPasta(QStringLiteral("/a/b/P.bvx"), QStringLiteral("0.005x/")), QStringLiteral("/a/b/x/"));
    EXPECT_EQ(Favoritos::DescodificaPasta(QStringLiteral("/a/P.bvx"), QStringLiteral("abc")), QString());
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

class FavoritosTest : public FicheirosJanelaTest
{
protected:
    // Opens a new budget in its own folder of the data folder.
    frmMain &comOrcamento()
    {
        frmMain &m = arranca();
        QDir(dados.path()).mkpath(QStringLiteral("O1/Desenhos"));
        scriptedHost().expectSaveFile(dados.path(QStringLiteral("O1/Proposta.bvx")));
        m.mnuFilenew_Click();
        return m;
    }

    int posicao(const QString &texto) const { return principal->Combo2->findText(texto); }
};

TEST_F(FavoritosTest, DocumentsAndFoldersAreAddedBelowTheirGroupAndComeBackAfterReopening)
{
    frmMain &m = comOrcamento();
    ASSERT_EQ(m.Combo2->count(), 11);
    EXPECT_EQ(m.Combo2->itemText(1), Favoritos::AdicionarFicheiro);

    const QString longo = QStringLiteral("Memoria descritiva e justificativa da obra.pdf");
    scriptedHost().expectOpenFile(dados.path(QStringLiteral("O1/Desenhos/planta.pdf")), QStringLiteral("Escolher ficheiro"));
    m.Combo2_Click(1);
    scriptedHost().expectOpenFile(dados.path(QStringLiteral("O1/Desenhos/") + longo));
    m.Combo2_Click(1);
    scriptedHost().expectFolder(dados.path(QStringLiteral("O1")), QStringLiteral("Escolher Pasta"));
    m.Combo2_Click(posicao(Favoritos::AdicionarPasta));
    EXPECT_FALSE(m.Combo2->isVisible());

    // The newest of a group first, right below its add entry.
    EXPECT_EQ(m.Combo2->itemText(2), longo);
    EXPECT_EQ(m.Combo2->itemText(3), QStringLiteral("planta.pdf"));
    EXPECT_EQ(m.Combo2->count(), 14);
    EXPECT_EQ(m.Combo3->count(), 14);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT caminho FROM Favoritos WHERE ficheiro = 'planta.pdf'")).toText(),
              QStringLiteral("0,012Desenhos/"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Favoritos WHERE caminho = ficheiro")).toLong(), 1);

    // Reopened: the same order, long names cut to their last 35 characters.
    const QString proposta = CaminhoOrcamento;
    m.mnuFileClose_Click();
    m.openfile(proposta);
    m.CarregaFavoritos();
    EXPECT_EQ(m.Combo2->itemText(2), longo.right(35));
    EXPECT_EQ(m.Combo2->itemText(3), QStringLiteral("planta.pdf"));
    EXPECT_EQ(m.Combo2->itemText(m.Combo2->count() - 1), dados.path(QStringLiteral("O1")).right(35));
}

// A favourite that does not open is removed only after the user agrees, and only documents and
// folders are opened: a program is not started.
TEST_F(FavoritosTest, AFavouriteThatDoesNotOpenIsRemovedOnlyWithTheUsersYes)
{
    frmMain &m = comOrcamento();
    const QString programa = dados.path(QStringLiteral("O1/instalar.sh"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$0.corrido\"\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    scriptedHost().expectOpenFile(dados.path(QStringLiteral("O1/Desenhos/apagado.pdf")));
    m.Combo2_Click(1);
    scriptedHost().expectOpenFile(programa);
    m.Combo2_Click(posicao(Favoritos::AdicionarFicheiro));
    ASSERT_EQ(m.Combo2->itemText(2), QStringLiteral("instalar.sh"));

    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(5143));
    m.Combo2_Click(2);
    EXPECT_FALSE(QFileInfo::exists(programa + QStringLiteral(".corrido")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Favoritos")).toLong(), 2);

    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5143));
    m.Combo2_Click(posicao(QStringLiteral("apagado.pdf")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Favoritos")).toLong(), 1);
    EXPECT_EQ(posicao(QStringLiteral("apagado.pdf")), -1);
    EXPECT_EQ(m.Combo3->count(), m.Combo2->count());

    // Titles and separators open nothing and ask nothing.
    m.Combo2_Click(0);
    m.Combo2_Click(posicao(QStringLiteral("PASTA")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Favoritos")).toLong(), 1);
}

TEST_F(FavoritosTest, ALockedBudgetGetsNoNewFavourites)
{
    frmMain &m = comOrcamento();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("irreversível"));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    m.mnuBloquearOrcamento_Click();
    m.CarregaFavoritos();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    m.Combo2_Click(1);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Favoritos")).toLong(), 0);
    EXPECT_EQ(m.Combo2->count(), 11);
}

// Counts the times the list is hidden after the main window's own part is gone, while the rest
// of it is being taken apart: a call into a window that no longer exists.
class FavoritosVigiaDestruicao final : public QObject
{
public:
    explicit FavoritosVigiaDestruicao(QWidget &principal) : m_principal(principal) {}
    int escondidaDepois = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // While the window is destroyed its class reads as what is left of it.
        if (event->type() == QEvent::HideToParent && m_principal.metaObject() != &frmMain::staticMetaObject)
            ++escondidaDepois;
        return false;
    }

private:
    QWidget &m_principal;
};

TEST_F(FavoritosTest, DestroyingTheMainWindowWithTheFocusOnTheListCallsNothingOnIt)
{
    frmMain &m = arranca();
    m.activateWindow();
    m.Combo2->setVisible(true);
    m.Combo2->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m.Combo2->hasFocus());

    FavoritosVigiaDestruicao vigia(m);
    m.Combo2->installEventFilter(&vigia);
    principal.reset();
    EXPECT_EQ(vigia.escondidaDepois, 0);
}
