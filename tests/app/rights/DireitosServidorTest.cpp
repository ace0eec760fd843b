// The user's rights kept on the firm's server: a read that cannot be made is said and never taken
// as "no right" nor written back, and a right is written only when the administrator changes it.

#include "app/FixtureApp.h"

#include "app/rights/frmAutorizacoes.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "firm/BasesFirma.h"
#include "firm/Direitos.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <QCheckBox>
#include <QTcpServer>

#include <optional>

namespace {

class DireitosServidorTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        if (!servidorteste::endereco())
            GTEST_SKIP() << servidorteste::semServidor();
        const std::optional<db::ServerAddress> base =
            servidorteste::baseDadosPropria(QStringLiteral("direitos"), {BasesFirma::EsquemaDe(QStringLiteral("carvelo.configur"))});
        ASSERT_TRUE(base);
        servidor = *base;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta.path() + QLatin1Char('/'));
        aponta(servidor);
        db::Database c = configuracao();
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        FuncoesPublicas::CriaAutorizacoesUtilizador(c, utilizador);
        c.execute(fixtureDoor(), QStringLiteral("UPDATE ConfUtilizadores SET valor = '0' WHERE campo NOT IN ('Utilizador', 'UtilizadorEmail')"));
    }
    void TearDown() override
    {
        FuncoesPublicas::FechaConfiguracao();
        lugar.reset();
        FixtureApp::TearDown();
    }

    // The rights' folder keeps its databases on that server from now on.
    void aponta(const db::ServerAddress &onde)
    {
        FuncoesPublicas::FechaConfiguracao();
        lugar.reset();
        lugar.emplace(pasta.path(), BasesFirma::Lugar{onde});
    }
    // The same server's address at a port where nothing answers.
    db::ServerAddress semResposta() const
    {
        QTcpServer livre;
        EXPECT_TRUE(livre.listen(QHostAddress::LocalHost));
        db::ServerAddress a = servidor;
        a.host = QStringLiteral("127.0.0.1");
        a.port = livre.serverPort();
        return a;
    }
    db::Database configuracao()
    {
        return db::Database::open(BasesFirma::Base(pasta.path(), QStringLiteral("carvelo.configur")));
    }
    void concede(const char *chave, const QString &valor = QStringLiteral("1"))
    {
        db::Database c = configuracao();
        FuncoesPublicas::GravaValorUtilizador(c, utilizador, QString::fromLatin1(chave), valor);
    }
    QString naTabela(const QString &chave)
    {
        db::Database c = configuracao();
        return FuncoesPublicas::LeValorUtilizador(c, utilizador, chave).value_or(QStringLiteral("<none>"));
    }
    qint64 linhasDoUtilizador()
    {
        db::Database c = configuracao();
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfUtilizadores WHERE utilizador = ?"), {utilizador}).toLong();
    }
    // What a restart of the server does to the sessions open on the database: every one ends.
    void terminaSessoes()
    {
        db::Database c = db::Database::openServer(servidor);
        db::Recordset r = c.openRecordset(QStringLiteral("SELECT count(pg_catalog.pg_terminate_backend(pid)) FROM pg_catalog.pg_stat_activity "
                                                         "WHERE datname = pg_catalog.current_database() AND pid <> pg_catalog.pg_backend_pid()"));
        ASSERT_FALSE(r.eof());
        EXPECT_GE(r.value(0).toLong(), 1);
    }

    TempDir pasta;
    db::ServerAddress servidor;
    std::optional<BasesFirma::LugarEmConstrucao> lugar;
    const QString utilizador = FuncoesPublicas::UtilizadorActual();
};

TEST_F(DireitosServidorTest, ARightReadAfterTheServerRestartedIsTheServersAnswer)
{
    concede("RecursosHumanos");
    ASSERT_TRUE(Direitos::TemAutorizacao(QStringLiteral("RecursosHumanos")));
    terminaSessoes();
    EXPECT_TRUE(Direitos::TemAutorizacao(QStringLiteral("RecursosHumanos")));
    EXPECT_FALSE(Direitos::TemAutorizacao(QStringLiteral("Compras")));
}

// An unreachable server is no refusal: the reader says the rights could not be read, and the
// labour register says that, never that the user lacks the right.
TEST_F(DireitosServidorTest, ARightThatCannotBeReadIsSaidAndNeverTakenAsRefused)
{
    concede("RecursosHumanos");
    const db::ServerAddress morto = semResposta();
    aponta(morto);
    EXPECT_THROW(Direitos::TemAutorizacao(QStringLiteral("RecursosHumanos")), FuncoesPublicas::AutorizacaoIlegivel);
    EXPECT_THROW(Direitos::CumpreDireitos(QStringLiteral("Compras|RecursosHumanos")), FuncoesPublicas::AutorizacaoIlegivel);
    const EsquemaRecursosHumanos::Abertura abertura = EsquemaRecursosHumanos::AbreJanela(6763, 1, 10);
    EXPECT_FALSE(abertura.base);
    EXPECT_NE(abertura.erro, Linguagens2::Traduz(6763));
    EXPECT_TRUE(abertura.erro.startsWith(QStringLiteral("Não foi possível ler os direitos do utilizador"))) << abertura.erro.toStdString();
    // What is not a right (the user's name) still falls back to nothing.
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Utilizador"), QString()),
              QString());
}

// The rights dialog opened while the store cannot be read, and Ok pressed once it can again:
// the boxes of the rights show no answer and cannot be ticked, and no right is written.
TEST_F(DireitosServidorTest, TheDialogLoadedWithoutTheRightsWritesNoneOfThemWithOk)
{
    concede("Acoes");
    const qint64 linhas = linhasDoUtilizador();
    aponta(semResposta());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("as suas caixas ficam inactivas"));
    frmAutorizacoes dialogo;
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    ASSERT_TRUE(dialogo.Check[13]);
    EXPECT_FALSE(dialogo.Check[13]->isEnabled());
    EXPECT_FALSE(dialogo.Check[12]->isEnabled());
    aponta(servidor);
    dialogo.Ok_Click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(naTabela(QStringLiteral("Acoes")), QStringLiteral("1"));
    EXPECT_EQ(naTabela(QStringLiteral("Obras-acesso")), QStringLiteral("0"));
    EXPECT_EQ(linhasDoUtilizador(), linhas);
}

// Ok writes the rights the administrator ticked otherwise than they were read, and no other: a
// right another workstation changed meanwhile keeps that change.
TEST_F(DireitosServidorTest, OkWritesOnlyTheRightsTheAdministratorChanged)
{
    concede("Acoes");
    frmAutorizacoes dialogo;
    ASSERT_TRUE(dialogo.Check[13]->isChecked());
    concede("PTMD");
    concede("Acoes", QStringLiteral("0"));
    dialogo.Check[12]->setChecked(true);
    dialogo.Ok_Click();
    EXPECT_EQ(naTabela(QStringLiteral("Tarefas")), QStringLiteral("1"));
    EXPECT_EQ(naTabela(QStringLiteral("PTMD")), QStringLiteral("1")) << "another workstation's change stays";
    EXPECT_EQ(naTabela(QStringLiteral("Acoes")), QStringLiteral("0")) << "another workstation's change stays";
}

// The start of the program and the close of the dialog (Cancel as well) apply the firm: they
// read the rights and write none, so a user without rows still has none.
TEST_F(DireitosServidorTest, TheStartAndACancelledDialogWriteNoRight)
{
    {
        db::Database c = configuracao();
        c.execute(fixtureDoor(), QStringLiteral("DELETE FROM ConfUtilizadores WHERE utilizador = ?"), {utilizador});
    }
    frmAutorizacoes::AplicaEmpresa(0);
    EXPECT_EQ(linhasDoUtilizador(), 0);
    {
        frmAutorizacoes dialogo;
        dialogo.Check[12]->setChecked(true);
        dialogo.UserControl11_Click();
    }
    frmAutorizacoes::AplicaEmpresa(0);
    EXPECT_EQ(linhasDoUtilizador(), 0);
}

} // namespace
