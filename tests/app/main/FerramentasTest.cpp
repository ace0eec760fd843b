#include "app/main/ComandosFixture.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "support/Fixture.h"

#include <QDir>
#include <QKeySequence>
#include <QPointer>

using ui::MsgAnswer;

class FerramentasTest : public ComandosTest
{
};

TEST_F(FerramentasTest, TheShortcutKeysKeepTheirThreeFixedLinesInEveryLanguage)
{
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("F2 - edit text"));
    executa("mnuAtalhos");
    ASSERT_EQ(scriptedHost().asked().size(), 1);
    const QStringList linhas = scriptedHost().asked().first().text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(linhas[8], QStringLiteral("Ctrl+E - Cria preço composto Mat+Mo"));
    EXPECT_EQ(linhas[10], QStringLiteral("Ctrl+T - Aumenta nível de capítulo "));
    EXPECT_TRUE(linhas[11].isEmpty());
    EXPECT_EQ(linhas[14], Linguagens2::Traduz(4107));
}

TEST_F(FerramentasTest, TheWebSiteFollowsTheLanguageAndTheMailGoesToSupport)
{
    executa("mnuHelpsite");
    IdiomaActual = 3;
    Linguagens2::CarregaTextos();
    executa("mnuHelpsite");
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("EnderecoSite"),
                          QStringLiteral("https://example.org/es"));
    executa("mnuHelpsite");
    executa("mnuHelpMail");
    EXPECT_EQ(enderecos, (QStringList{QStringLiteral("https://www.brevantix.com"), QStringLiteral("https://www.brevantix.com/en"),
                                      QStringLiteral("https://example.org/es"), QStringLiteral("mailto:suporte@brevantix.com")}));
}

TEST_F(FerramentasTest, TheImagesFolderIsMadeOnceBesideThePriceDatabase)
{
    abreOrcamento(true);
    concede({"PTMD"});
    const QString pasta = QDir(dados.path()).filePath(QStringLiteral("Imagens"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5130));
    executa("mnuPastaImagens");
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    executa("mnuPastaImagens"); // no message the second time
    EXPECT_EQ(pastas, (QStringList{pasta, pasta}));
}

TEST_F(FerramentasTest, TheFirmsFtpFolderOpensWithoutItsPassword)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"),
                          controlo.path() + QLatin1Char('/'));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5131));
    m().AbreFTP();

    {
        db::Database c = db::Database::create(controlo.path(QStringLiteral("carvelo.configur")));
        c.executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE configur (ID INTEGER PRIMARY KEY, filezilla_path TEXT, "
                                       "filezilla_user TEXT, filezilla_password TEXT, ftp_URL TEXT)"));
        c.execute(fixtureDoor(), QStringLiteral("INSERT INTO configur (filezilla_path, filezilla_user, filezilla_password, ftp_URL) "
                                 "VALUES (?, ?, ?, ?)"),
                  {db::Value(QStringLiteral("C:\\ftp\\cliente.exe")), db::Value(QStringLiteral("obras")),
                   db::Value(QStringLiteral("segredo")), db::Value(QStringLiteral("ftp.example.org/obras"))});
        c.close();
    }
    m().AbreFTP();
    ASSERT_EQ(enderecos.size(), 1);
    EXPECT_EQ(enderecos.first(), QStringLiteral("ftp://obras@ftp.example.org/obras"));
    EXPECT_FALSE(enderecos.first().contains(QStringLiteral("segredo")));
    EXPECT_TRUE(copias.isEmpty()) << "no program is started";
}

TEST_F(FerramentasTest, ToolWindowsOpenModallyThroughTheRegistry)
{
    abreOrcamento(true);
    registaGravadora(QStringLiteral("frmMargensCapitulos"));
    registaGravadora(QStringLiteral("frmSeguranca"));
    scriptedHost().expectModal([](QWidget &) { return 0; }, QStringLiteral("frmMargensCapitulos"));
    scriptedHost().expectModal([](QWidget &) { return 0; }, QStringLiteral("frmSeguranca"));
    executa("mnuMargensCapitulos");
    executa("mnuSeguranca");
    EXPECT_TRUE(scriptedHost().drained());

    // The price database's tools need one open.
    DbBaseDados.close();
    executa("mnuSeguranca");
}

// "Conteúdo", and F1 with it, open the program's own help window on the page of the window in
// front, or of the toolbar when none is; a build without the help window keeps the item off.
TEST_F(FerramentasTest, ContentsAndF1OpenTheHelpWindowOnTheWindowInFront)
{
    EXPECT_EQ(m().Menus->accao(QStringLiteral("mnuHelpContents"))->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_FALSE(m().Menus->disponivel(QStringLiteral("mnuHelpContents")));

    QList<QPointer<QWidget>> pedidas;
    WindowRegistry::registerWindow(QStringLiteral("Tutorial2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Reloaded, [&pedidas] {
                                       pedidas << FormTutorial;
                                       return new JanelaGravadora(QStringLiteral("Tutorial2"));
                                   });
    EXPECT_TRUE(m().Menus->disponivel(QStringLiteral("mnuHelpContents")));
    executa("mnuHelpContents");
    JanelaGravadora *resumo = abreGravadora(QStringLiteral("frmResumo"));
    executa("mnuHelpContents");
    ASSERT_EQ(pedidas.size(), 2);
    EXPECT_EQ(pedidas[0], nullptr) << "no window in front: the toolbar's page";
    EXPECT_EQ(pedidas[1], resumo);
    EXPECT_EQ(abertas(QStringLiteral("Tutorial2")), 1);
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << "no help file to be missing";
}

TEST_F(FerramentasTest, OnlyPagesMailAndRemoteFoldersWithoutAPasswordAreHandedToTheDesktop)
{
    const std::pair<const char *, bool> casos[] = {
        {"https://www.brevantix.com", true},    {"mailto:suporte@brevantix.com", true},
        {"ftp://obras@ftp.example.org", true},  {"ftp://obras:segredo@ftp.example.org", false},
        {"file:///usr/bin/env", false},         {"mailto:", false},
        {"javascript:alert(1)", false},
    };
    for (const auto &[endereco, aceite] : casos)
        EXPECT_EQ(ServicosExternos::AbreEndereco(QUrl(QString::fromLatin1(endereco))), aceite) << endereco;
    EXPECT_EQ(enderecos.size(), 3);
}
