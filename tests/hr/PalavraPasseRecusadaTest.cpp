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

// Before, a server whose messages are in Spanish refusing the password made the windows say a
// file could not be opened, or to try again when the database answers: the refusal is told by the
// server's code, in the user's language.
TEST_F(PalavraPasseRecusadaTest, AServerSpeakingSpanishRefusingThePasswordIsToldSoInEachWindow)
{
    QString porque;
    const std::unique_ptr<servidorteste::ServidorProprio> espanhol = servidorteste::ServidorProprio::inicia(QStringLiteral("es"), porque);
    ASSERT_TRUE(espanhol) << porque.toStdString();
    db::ServerAddress longe = espanhol->loopback;
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva()), {longe}));
    ASSERT_TRUE(secrets::secretStore().write(longe.secretKey(), QStringLiteral("errada")));
    FuncoesPublicas::FechaConfiguracao();
    cadaJanelaDiz(Linguagens2::Traduz(16470).arg(longe.user, QStringLiteral("%1:%2/%3").arg(longe.host).arg(longe.port).arg(longe.database)));
    secrets::secretStore().remove(longe.secretKey());
    db::closeIdleServerConnections(0);
}

// Before, a firm whose server lacks one of its databases read "The file postgresql://… does not
// exist" or "Could not open the file: postgresql://…": a database of that server is named, with
// the server and its user.
TEST_F(PalavraPasseRecusadaTest, EachWindowSaysTheServerLacksTheFirmsDatabase)
{
    const db::ServerAddress lugar = *motores.lugar.servidor;
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva()), {lugar}));
    FuncoesPublicas::FechaConfiguracao();
    const QString servidor = QStringLiteral("%1:%2/%3").arg(lugar.host).arg(lugar.port).arg(lugar.database);
    struct Caso
    {
        const char *janela;
        QString base;
    };
    const Caso casos[] = {
        {"frmControle", QStringLiteral("BREVANTIX.CCUSTOS")},
        {"frmACRegistos", EsquemaRecursosHumanos::NomeFicheiro()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        const QString esquema = BasesFirma::EsquemaDe(c.base);
        db::Database::openServer(lugar).executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(esquema));
        db::closeIdleServerConnections(0);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(17533).arg(lugar.user, servidor, esquema));
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QString::fromLatin1(c.janela)));
        EXPECT_FALSE(janela);
        EXPECT_TRUE(scriptedHost().drained());
        for (const auto &q : scriptedHost().asked())
            EXPECT_FALSE(q.text.contains(QLatin1String("postgresql://"))) << "said as a file: " << q.text.toStdString();
        scriptedHost().reset();
    }
}

} // namespace
