// A computer without a keyring keeps a firm server's password only for the run: at the next start
// the program asks for it once, when a firm database first needs it, hiding what is typed and
// saying why; a refused password is asked again, a cancelled question is not.

#include "app/startup/Module1.h"
#include "common/AutorizacoesPedeSegredo.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "support/ServidorBaseDados.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Types the password into the program's prompt, checking that it hides it and says why.
ui::ScriptedDialogHost::ModalDriver palavraPasseEscreve(const QString &palavra, const QString &pedido, int resultado = QDialog::Accepted)
{
    return [palavra, pedido, resultado](QWidget &caixa) {
        auto &segredo = dynamic_cast<frmPedeSegredo &>(caixa);
        EXPECT_EQ(segredo.TXT->echoMode(), QLineEdit::Password);
        EXPECT_EQ(segredo.Label1->text(), pedido);
        segredo.TXT->setText(palavra);
        return resultado;
    };
}

class PalavraPasseServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        ASSERT_FALSE(secrets::secretStore().persistent()) << "the tests' store lasts the run, as on a computer without a keyring";
        loopback = *servidorteste::enderecoLoopback();
        secrets::secretStore().remove(loopback.secretKey());
        db::closeIdleServerConnections(0);
        Module1::InstalaPedidoPalavraPasseServidor();
        pedido = Linguagens2::Traduz(16208).arg(loopback.user, QStringLiteral("%1:%2/%3").arg(loopback.host).arg(loopback.port).arg(loopback.database));
    }
    void TearDown() override
    {
        db::setServerPasswordPrompt({});
        secrets::secretStore().remove(loopback.secretKey());
        db::closeIdleServerConnections(0);
    }

    db::ServerAddress loopback;
    QString pedido;
};

// Before, every window failed with its own generic text and nothing said the password was missing.
TEST_F(PalavraPasseServidor, TheServersPasswordIsAskedOnceWhenFirstNeededAndKeptForTheRun)
{
    scriptedHost().expectModal(palavraPasseEscreve(servidorteste::palavraPasse(), pedido), QStringLiteral("frmPedeSegredo"));
    EXPECT_EQ(db::Database::openServer(loopback).scalar(QStringLiteral("SELECT 1 + 1")).toLong(), 2);
    EXPECT_EQ(secrets::secretStore().read(loopback.secretKey()), servidorteste::palavraPasse());
    db::closeIdleServerConnections(0);
    // Kept for the run: the next connection asks nothing.
    EXPECT_TRUE(db::Database::openServer(loopback).isOpen());
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
}

TEST_F(PalavraPasseServidor, ACancelledQuestionIsNotAskedAgainAndARefusedPasswordIs)
{
    scriptedHost().expectModal(palavraPasseEscreve(QStringLiteral("errada"), pedido), QStringLiteral("frmPedeSegredo"));
    EXPECT_THROW(db::Database::openServer(loopback), db::DbError);
    EXPECT_FALSE(secrets::secretStore().read(loopback.secretKey())) << "a refused password is not kept";
    scriptedHost().expectModal(palavraPasseEscreve(QString(), pedido, QDialog::Rejected), QStringLiteral("frmPedeSegredo"));
    EXPECT_THROW(db::Database::openServer(loopback), db::DbError);
    // Cancelled: the windows that follow fail without asking again.
    EXPECT_THROW(db::Database::openServer(loopback), db::DbError);
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
}

} // namespace
