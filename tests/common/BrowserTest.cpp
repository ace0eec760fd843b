#include "common/frmBrowser.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

// Stands in for the user's browser.
class BrowserTestNavegador : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void abre(const QUrl &url) { abertos << url; }

public:
    QList<QUrl> abertos;
};

TEST(Browser, OpensTheTaskBoardInTheUsersBrowser)
{
    // The messages come from the text table, in Portuguese.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    BrowserTestNavegador navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre");
    const QString app = QStringLiteral("VidAdud");

    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("quadro de tarefas"));
    EXPECT_FALSE(frmBrowser::Form_Load());

    settings::SaveSetting(app, QStringLiteral("Settings"), QLatin1String(frmBrowser::ChaveEndereco),
                          QStringLiteral("file:///usr/bin/env"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("quadro de tarefas"));
    EXPECT_FALSE(frmBrowser::Form_Load());

    settings::SaveSetting(app, QStringLiteral("Settings"), QLatin1String(frmBrowser::ChaveEndereco),
                          QStringLiteral("https://quadro.exemplo/equipa"));
    EXPECT_TRUE(frmBrowser::Form_Load());
    EXPECT_EQ(navegador.abertos, QList<QUrl>{QUrl(QStringLiteral("https://quadro.exemplo/equipa"))});

    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    settings::DeleteSetting(app, QStringLiteral("Settings"), QLatin1String(frmBrowser::ChaveEndereco));
}

#include "BrowserTest.moc"
