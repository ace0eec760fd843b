// A firm whose server refuses the password kept for it: each window that needs the firm's
// databases says that the server refused that user's password, naming both, and opens on nothing;
// never that the user has no right, that a file does not exist, nor an empty record.

#include "hr/FixtureRH.h"

#include "costcontrol/JanelasControloCustos.h"
#include "platform/secrets/SecretStore.h"

#include <memory>

namespace {

class PalavraPasseRecusadaTest : public FixtureRH
{
protected:
    PalavraPasseRecusadaTest() { motor = Motor::Servidor; }

    void SetUp() override
    {
        FixtureRH::SetUp();
        if (IsSkipped())
            return;
        registerCostControlWindows();
        // The same databases, now over the network, where the server asks for a password.
        recusa = *servidorteste::enderecoLoopback();
        recusa.database = motores.lugar.servidor->database;
        ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva()), {recusa}));
        ASSERT_TRUE(secrets::secretStore().write(recusa.secretKey(), QStringLiteral("errada")));
        FuncoesPublicas::FechaConfiguracao();
    }
    void TearDown() override
    {
        db::setServerPasswordPrompt({});
        if (!recusa.host.isEmpty())
            secrets::secretStore().remove(recusa.secretKey());
        db::closeIdleServerConnections(0);
        FixtureRH::TearDown();
    }

    // Each window opened in turn says texto, and none opens.
    void cadaJanelaDiz(const QString &texto)
    {
        for (const char *nome : {"frmACRegistos", "frmAC", "frmACEditar", "frmControle"}) {
            SCOPED_TRACE(nome);
            scriptedHost().expectMessage(MsgAnswer::Ok, texto);
            std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QString::fromLatin1(nome)));
            EXPECT_FALSE(janela);
            EXPECT_TRUE(scriptedHost().drained());
            scriptedHost().reset();
        }
    }
    QString servidor() const { return QStringLiteral("%1:%2/%3").arg(recusa.host).arg(recusa.port).arg(recusa.database); }

    db::ServerAddress recusa;
};

// Before, the register and the employees said the rights could not be read and to try again, the
// record let the failure escape, and the cost control said the file could not be opened.
TEST_F(PalavraPasseRecusadaTest, EachWindowSaysTheServerRefusedTheUsersPassword)
{
    cadaJanelaDiz(Linguagens2::Traduz(16470).arg(recusa.user, servidor()));
}

// A computer without a keyring asks once; a password typed wrong is said as refused, a question
// cancelled as a password the server asked for and was not given.
TEST_F(PalavraPasseRecusadaTest, APasswordTypedWrongOrNotGivenIsSaidAsSuch)
{
    secrets::secretStore().remove(recusa.secretKey());
    int perguntas = 0;
    std::optional<QString> resposta = QStringLiteral("errada");
    db::setServerPasswordPrompt([&](const db::ServerAddress &) {
        ++perguntas;
        return resposta;
    });
    cadaJanelaDiz(Linguagens2::Traduz(16470).arg(recusa.user, servidor()));
    EXPECT_GE(perguntas, 4) << "asked again after each refusal";
    const int antes = perguntas;
    resposta.reset();
    cadaJanelaDiz(Linguagens2::Traduz(16471).arg(recusa.user, servidor()));
    EXPECT_EQ(perguntas, antes + 1) << "not asked again after the cancel";
}

} // namespace
