// The rights dialog's part that says where the firm's shared databases live, and its two
// commands, driven through the dialog's own handlers against the tests' database server.

#include "app/FixtureApp.h"

#include "app/main/frmMain.h"
#include "app/rights/AutorizacoesServidor.h"
#include "app/rights/frmAutorizacoes.h"
#include "app/startup/EmpresaExemploDados.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/MudancaServidor.h"
#include "platform/db/RowReader.h"
#include "platform/secrets/SecretStore.h"
#include "support/Fixture.h"
#include "support/Intermediario.h"
#include "support/ServidorBaseDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSslSocket>
#include <QTemporaryDir>

namespace {

class AutorizacoesServidorTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        const auto tipos = EmpresasGrupo::TiposPasta();
        for (std::size_t i = 0; i < tipos.size(); ++i)
            globaisAntes[i] = *tipos[i].global;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), carvelo.path() + QLatin1Char('/'));
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Carvelo/Tornevia"),
                              QStringLiteral("1"));
        BaseConfiguracao::CriaFicheiro(carvelo.path(QStringLiteral("carvelo.configur")));
    }
    void TearDown() override
    {
        BasesFirma::GuardaLugarEmpresa(0, {});
        const auto tipos = EmpresasGrupo::TiposPasta();
        for (std::size_t i = 0; i < tipos.size(); ++i)
            *tipos[i].global = globaisAntes[i];
        FixtureApp::TearDown();
    }

    static void escreve(AutorizacoesServidor &s, const db::ServerAddress &a, const QString &palavra = {})
    {
        s.OptionServidor->setChecked(true);
        s.TextServidor->setText(a.host);
        s.TextPorta->setText(QString::number(a.port));
        s.TextBaseDados->setText(a.database);
        s.TextUtilizador->setText(a.user);
        s.TextPalavraPasse->setText(palavra);
        s.TextCA->setText(a.caFile);
        // The loopback address goes without TLS only where the firm allowed it, as the box says.
        s.CheckSemCifra->setChecked(a.unencryptedAllowed);
    }

    // A server named in full whose name no network knows.
    static db::ServerAddress semResposta()
    {
        db::ServerAddress a;
        a.host = QStringLiteral("bd.carvelo.invalid");
        a.port = 6543;
        a.database = QStringLiteral("firma");
        a.user = QStringLiteral("gestor");
        return a;
    }

    TempDir carvelo;
    std::array<QString, 6> globaisAntes;
};

TEST_F(AutorizacoesServidorTest, OkRefusesAServerNamedIncompletelyOrThatCannotBeReached)
{
    const db::ServerAddress a = semResposta();
    frmAutorizacoes dialogo;
    ASSERT_TRUE(dialogo.Option1[0]->isChecked());
    EXPECT_TRUE(dialogo.BasesServidor->OptionPasta->isChecked());
    escreve(*dialogo.BasesServidor, a, QStringLiteral("segredo-42"));
    dialogo.BasesServidor->TextBaseDados->clear();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Indique o servidor, a base de dados e o utilizador."));
    dialogo.Ok_Click();
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    dialogo.BasesServidor->TextBaseDados->setText(a.database);
    dialogo.BasesServidor->TextPorta->setText(QStringLiteral("70000"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("A porta tem de ser um número de 1 a 65535."));
    dialogo.Ok_Click();
    dialogo.BasesServidor->TextPorta->setText(QStringLiteral("6543"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível ligar ao servidor gestor@bd.carvelo.invalid:6543/firma"));
    dialogo.Ok_Click();
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
}

// A keyring that fails as it is given the password keeps it for the run alone: saving it there
// said nothing. The user is told then, and the notice beside the box shows it from then on.
TEST_F(AutorizacoesServidorTest, APasswordAKeyringCouldNotKeepIsSaidToLastTheRunAsItIsSaved)
{
    class CofreQueFalha final : public secrets::SecretStore
    {
    public:
        std::optional<QString> read(const QString &key) override { return sessao.read(key); }
        bool write(const QString &key, const QString &value) override
        {
            falhou = true;
            return sessao.write(key, value);
        }
        bool remove(const QString &key) override { return sessao.remove(key); }
        bool persistent() const override { return !falhou; }

    private:
        bool falhou = false;
        secrets::MemorySecretStore sessao;
    };
    secrets::setSecretStore(std::make_unique<CofreQueFalha>());
    struct Repoe
    {
        ~Repoe() { secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>()); }
    } repoe;
    const db::ServerAddress a = semResposta();
    frmAutorizacoes dialogo;
    AutorizacoesServidor &s = *dialogo.BasesServidor;
    EXPECT_TRUE(s.LabelSemCofre->isHidden()) << "a keyring that answers";
    escreve(s, a, QStringLiteral("segredo-42"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(16207));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível ligar ao servidor gestor@bd.carvelo.invalid:6543/firma"));
    dialogo.Ok_Click();
    EXPECT_FALSE(s.LabelSemCofre->isHidden());
    EXPECT_EQ(secrets::secretStore().read(a.secretKey()), QStringLiteral("segredo-42"));
}

// A server is named for the firm only when it holds the firm's databases: one that answers and
// holds none is refused, saying what to do; one that holds them is stored, its password in the
// keyring alone, and shown at the next opening.
TEST_F(AutorizacoesServidorTest, OkNamesAServerOnlyWhenItHoldsTheFirmsDatabasesWithItsPasswordInTheKeyringAlone)
{
    BVX_PRECISA_SERVIDOR();
    db::ServerAddress vazia = *servidorteste::enderecoLoopback();
    vazia.database = servidorteste::baseDadosPropria(QStringLiteral("okvazia"))->database;
    db::ServerAddress a = *servidorteste::enderecoLoopback();
    a.database = servidorteste::baseDadosPropria(QStringLiteral("okfirma"), {BasesFirma::EsquemaDe(BaseConfiguracao::NomeFicheiro)})->database;
    {
        frmAutorizacoes dialogo;
        escreve(*dialogo.BasesServidor, vazia, servidorteste::palavraPasse());
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O servidor %1 não tem bases de dados desta empresa: mude-as primeiro")
                                                            .arg(MudancaServidor::NomeServidor(vazia)));
        dialogo.Ok_Click();
        EXPECT_NE(dialogo.result(), QDialog::Accepted);
        EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
        escreve(*dialogo.BasesServidor, a, servidorteste::palavraPasse());
        // A copy the settings do not name yet is taken only once the user says so.
        scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("O servidor %1 já tem as bases de dados desta empresa, que as "
                                                                       "definições deste computador ainda não indicam: carvelo.configur (0 linhas)")
                                                            .arg(MudancaServidor::NomeServidor(a)));
        dialogo.Ok_Click();
        EXPECT_NE(dialogo.result(), QDialog::Accepted);
        EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Usar de agora em diante as bases de dados do servidor?"));
        dialogo.Ok_Click();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    const BasesFirma::Lugar lugar = BasesFirma::LugarEmpresa(0);
    ASSERT_TRUE(lugar.noServidor());
    EXPECT_EQ(lugar.servidor->database, a.database);
    EXPECT_EQ(lugar.servidor->port, a.port);
    EXPECT_EQ(secrets::secretStore().read(a.secretKey()), servidorteste::palavraPasse());
    EXPECT_FALSE(definicao(EmpresasGrupo::ChavePastaEmpresa("BasesServidor", 0)).contains(servidorteste::palavraPasse()));

    // The next opening shows it, the password unseen; the folder chosen again forgets the server.
    frmAutorizacoes outro;
    EXPECT_TRUE(outro.BasesServidor->OptionServidor->isChecked());
    EXPECT_EQ(outro.BasesServidor->TextUtilizador->text(), a.user);
    EXPECT_TRUE(outro.BasesServidor->TextPalavraPasse->text().isEmpty());
    outro.BasesServidor->OptionPasta->setChecked(true);
    outro.Ok_Click();
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
}

// The firm's allowance of a connection without TLS to its server is a box of this part, its
// warning beside it while it is checked, kept with the server's address and shown again; a
// computer without a keyring says, here, that the password lasts until the program closes. The
// server holds the firm's databases and is reached through its socket, which needs no TLS.
TEST_F(AutorizacoesServidorTest, TheAllowanceWithoutTlsShowsItsWarningAndIsKeptWithTheServer)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> a =
        servidorteste::baseDadosPropria(QStringLiteral("semcifra"), {BasesFirma::EsquemaDe(BaseConfiguracao::NomeFicheiro)});
    ASSERT_TRUE(a);
    {
        frmAutorizacoes dialogo;
        AutorizacoesServidor &s = *dialogo.BasesServidor;
        EXPECT_FALSE(s.LabelSemCofre->isHidden()) << "the tests' store keeps passwords for the run alone";
        EXPECT_EQ(s.LabelSemCofre->text(), Linguagens2::Traduz(16207));
        escreve(s, *a);
        EXPECT_FALSE(s.CheckSemCifra->isChecked());
        EXPECT_TRUE(s.LabelAvisoSemCifra->isHidden());
        s.CheckSemCifra->setChecked(true);
        EXPECT_FALSE(s.LabelAvisoSemCifra->isHidden());
        EXPECT_EQ(s.LabelAvisoSemCifra->text(), Linguagens2::Traduz(16206));
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Usar de agora em diante as bases de dados do servidor?"));
        dialogo.Ok_Click();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_TRUE(BasesFirma::LugarEmpresa(0).servidor->unencryptedAllowed);
    {
        frmAutorizacoes dialogo;
        EXPECT_TRUE(dialogo.BasesServidor->CheckSemCifra->isChecked());
        EXPECT_FALSE(dialogo.BasesServidor->LabelAvisoSemCifra->isHidden());
        dialogo.BasesServidor->CheckSemCifra->setChecked(false);
        dialogo.Ok_Click();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).servidor->unencryptedAllowed);
}

// A move or a copy that a failure throws out of in its middle leaves neither the wait cursor nor
// the bar behind: the dialog stays usable.
TEST_F(AutorizacoesServidorTest, AFailureThrownFromTheMiddleOfAMovePutsTheCursorAndTheBarBack)
{
    frmAutorizacoes dialogo;
    AutorizacoesServidor &s = *dialogo.BasesServidor;
    const auto aMeio = [&](const MudancaServidor::Progresso &progresso) -> MudancaServidor::Resultado {
        progresso(1, 2);
        EXPECT_FALSE(s.Progresso->isHidden());
        EXPECT_EQ(s.Progresso->value(), 500);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw db::DbError(db::ErrorCode::ConnectionLost, QStringLiteral("The connection to the database server was lost."));
    };
    EXPECT_THROW(s.ComProgresso(aMeio), db::DbError);
    EXPECT_TRUE(s.Progresso->isHidden());
    EXPECT_FALSE(QApplication::overrideCursor());
}

// The firm presets run the dialog unseen and press Ok: a server the settings keep, whose CA file
// this computer does not have, is left as it is, and nothing is asked; that the rights kept there
// cannot be read is said once.
TEST_F(AutorizacoesServidorTest, OkLeavesAServerTheUserDidNotTouchAsItWasAndAsksNothing)
{
    db::ServerAddress a;
    a.host = QStringLiteral("bd.carvelo.example");
    a.database = QStringLiteral("firma");
    a.user = QStringLiteral("gestor");
    a.caFile = QStringLiteral("/nao/existe/ca.pem");
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {a}));
    frmAutorizacoes::AplicaEmpresa(0);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível ler os direitos do utilizador"));
    frmAutorizacoes dialogo;
    dialogo.Ok_Click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(BasesFirma::LugarEmpresa(0).servidor->caFile, a.caFile);
}

TEST_F(AutorizacoesServidorTest, TheFirmMovesToTheServerAndLeavesItForTheFolderItsCopyWentTo)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("dialogo"));
    ASSERT_TRUE(servidor);
    TempDir copia;
    {
        frmAutorizacoes dialogo;
        escreve(*dialogo.BasesServidor, *servidor);
        const QString nome = MudancaServidor::NomeServidor(*servidor);
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral(" da pasta %1 para o servidor %2? A pasta fica como está.")
                                                             .arg(QDir::toNativeSeparators(EmpresasGrupo::PastaControloEmpresa(0)), nome));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Foram mudadas 1 bases de dados"));
        dialogo.CommandMudar_Click();
        EXPECT_TRUE(dialogo.BasesServidor->Progresso->isHidden());
        ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor()) << "the move names the server at once";
        EXPECT_TRUE(BasesFirma::NoServidor(BasesFirma::Base(carvelo.path(), QStringLiteral("carvelo.configur"))));

        // Moving again, the question names the server the databases are on now, not the folder,
        // and the move finds the firm's databases there and says so.
        scriptedHost().expectMessage(ui::MsgAnswer::Yes,
                                     QStringLiteral(" do servidor %1 para o servidor %1? O servidor %1 fica como está.").arg(nome));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("já tem bases de dados desta empresa (carvelo.configur)"));
        dialogo.CommandMudar_Click();

        scriptedHost().expectFolder(copia.path(), QStringLiteral("Selecionar a pasta para a cópia das bases de dados"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Foram copiadas 1 bases de dados"));
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Deixar o servidor"));
        dialogo.CommandCopiar_Click();
        EXPECT_TRUE(dialogo.BasesServidor->OptionPasta->isChecked());
        EXPECT_EQ(QDir::cleanPath(dialogo.Text8->text()), QDir::cleanPath(copia.path()));
        dialogo.Ok_Click();
    }
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(QDir::cleanPath(EmpresasGrupo::PastaControloEmpresa(0)), QDir::cleanPath(copia.path()));
    EXPECT_TRUE(db::Database::open(copia.path(QStringLiteral("carvelo.configur"))).hasTable(BaseConfiguracao::TabelaParametros));
}

TEST_F(AutorizacoesServidorTest, AServerThatDoesNotAnswerIsNamedAndTheFirmStaysInItsFolder)
{
    BVX_PRECISA_SERVIDOR();
    db::ServerAddress longe = *servidorteste::endereco();
    longe.database = QStringLiteral("nenhuma");
    frmAutorizacoes dialogo;
    escreve(*dialogo.BasesServidor, longe);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("para o servidor"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível ligar ao servidor ") + longe.user + QLatin1Char('@'));
    dialogo.CommandMudar_Click();
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    // Ok after the move that was not done names no server either.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível ligar ao servidor ") + longe.user + QLatin1Char('@'));
    dialogo.Ok_Click();
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
}

// A move done is done whole: Cancel afterwards puts back the dialog's other changes and says the
// move stays, the firm's settings naming the server.
TEST_F(AutorizacoesServidorTest, CancelAfterAMoveSaysTheMoveStays)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("cancelar"));
    ASSERT_TRUE(servidor);
    frmAutorizacoes dialogo;
    escreve(*dialogo.BasesServidor, *servidor);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("para o servidor"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Foram mudadas 1 bases de dados"));
    dialogo.CommandMudar_Click();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("já foram mudadas para o servidor %1 e a empresa usa-o desde então: isso fica feito")
                                                        .arg(MudancaServidor::NomeServidor(*servidor)));
    dialogo.UserControl11_Click();
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(BasesFirma::LugarEmpresa(0).servidor->database, servidor->database);
}

// A move killed once the server had committed it, with the settings still naming the folder: the
// next start says so before it opens any of the firm's databases, and the user's choice of the
// server's copy is what the firm uses from then on.
TEST_F(AutorizacoesServidorTest, TheStartAfterAMoveKilledPastTheServersCommitAsksWhichCopyToUse)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("arranque"));
    ASSERT_TRUE(servidor);
    db::closeIdleServerConnections(0);
    ASSERT_TRUE(killedAtStep("move-committed", [&] { MudancaServidor::MudaParaServidor(0, *servidor); }));
    ASSERT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), carvelo.path() + QLatin1Char('/'));
    defineDefinicao(QStringLiteral("CarregarAuto"), QStringLiteral("False"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("A mudança das bases de dados de Carvelo para o servidor %1 foi interrompida")
                                                         .arg(MudancaServidor::NomeServidor(*servidor)));
    frmMain principal;
    principal.MDIForm_Load();
    EXPECT_TRUE(scriptedHost().drained());
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(BasesFirma::LugarEmpresa(0).servidor->database, servidor->database);
    EXPECT_TRUE(BasesFirma::NoServidor(BasesFirma::Base(carvelo.path(), QStringLiteral("carvelo.configur"))));
    principal.MDIForm_Unload();
}

// Every table of the firm's configuration as the folder's file holds it and as the firm's settings
// open it now, row for row, each row its fields' texts.
QStringList linhasConfiguracao(const QString &caminho)
{
    db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    QStringList linhas;
    for (const QString &t : base.tableNames()) {
        const std::optional<db::TableDef> def = base.tableDef(t);
        QStringList campos;
        for (const db::FieldDef &f : def->fields)
            campos << base.quotedField(def->name, f.name);
        QStringList daTabela;
        for (db::RowReader r(base, QStringLiteral("SELECT %1 FROM %2").arg(campos.join(QStringLiteral(", ")), base.quotedTable(def->name)));
             r.next();) {
            QString linha = def->name.toLower();
            for (int i = 0; i < int(def->fields.size()); ++i)
                linha += QLatin1Char('|') + (r.isNull(i) ? QStringLiteral("<null>") : r.toText(i));
            daTabela << linha;
        }
        daTabela.sort();
        linhas << daTabela;
    }
    linhas.sort();
    return linhas;
}

// A move killed once the server had committed it, the folder's copy kept at the start's question,
// which says what becomes of the server's; work goes on in the folder. Ok on that server then says
// it holds an older copy and offers to replace it, and the firm, replaced, is the folder's.
TEST_F(AutorizacoesServidorTest, AnOlderCopyLeftByAKilledMoveIsReplacedFromTheSettingsByTheFolders)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("antiga"));
    ASSERT_TRUE(servidor);
    const QString nome = MudancaServidor::NomeServidor(*servidor);
    const QString pasta = QDir::toNativeSeparators(EmpresasGrupo::PastaControloEmpresa(0));
    db::closeIdleServerConnections(0);
    ASSERT_TRUE(killedAtStep("move-committed", [&] { MudancaServidor::MudaParaServidor(0, *servidor); }));
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), carvelo.path() + QLatin1Char('/'));
    defineDefinicao(QStringLiteral("CarregarAuto"), QStringLiteral("False"));
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("A mudança das bases de dados de Carvelo para o servidor %1 foi interrompida").arg(nome));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("A empresa continua com as bases de dados de %1. A cópia que ficou no servidor %2 "
                                                                   "fica lá como estava quando a mudança foi interrompida, marcada como mais antiga")
                                                        .arg(pasta, nome));
    {
        frmMain principal;
        principal.MDIForm_Load();
        EXPECT_TRUE(scriptedHost().drained());
        principal.MDIForm_Unload();
    }
    ASSERT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    const QString ficheiro = carvelo.path(QStringLiteral("carvelo.configur"));
    {
        db::Database configuracao = db::Database::open(ficheiro);
        FuncoesPublicas::GravaValorUtilizador(configuracao, QStringLiteral("outro.utilizador"), QStringLiteral("RecursosHumanos"), QStringLiteral("1"));
    }
    FuncoesPublicas::FechaConfiguracao();
    const QStringList naPasta = linhasConfiguracao(ficheiro);
    ASSERT_TRUE(naPasta.join(QLatin1Char('\n')).contains(QStringLiteral("outro.utilizador")));

    {
        frmAutorizacoes dialogo;
        escreve(*dialogo.BasesServidor, *servidor);
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("O servidor %1 tem uma cópia mais antiga das bases de dados desta empresa, "
                                                                        "deixada lá em ")
                                                             .arg(nome));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Foram mudadas 1 bases de dados"));
        dialogo.Ok_Click();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    FuncoesPublicas::FechaConfiguracao();
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    const QString daEmpresa = BasesFirma::Base(carvelo.path(), QStringLiteral("carvelo.configur"));
    ASSERT_TRUE(BasesFirma::NoServidor(daEmpresa));
    EXPECT_EQ(linhasConfiguracao(daEmpresa), naPasta);
    EXPECT_FALSE(MudancaServidor::CopiaNoServidor(*servidor).deixadaEm) << "the copy there now is the firm's";
}

// Ok on a server holding an older copy says so, naming what it holds, and No changes nothing; the
// move to it offers the same, and No there changes nothing either.
TEST_F(AutorizacoesServidorTest, OkOnAServerHoldingAnOlderCopyAsksAndNoLeavesEverythingAsItWas)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("pergunta"));
    ASSERT_TRUE(servidor);
    const QString nome = MudancaServidor::NomeServidor(*servidor);
    db::closeIdleServerConnections(0);
    ASSERT_TRUE(killedAtStep("move-committed", [&] { MudancaServidor::MudaParaServidor(0, *servidor); }));
    const std::vector<MudancaServidor::MudancaInterrompida> achadas = MudancaServidor::MudancasInterrompidas();
    ASSERT_EQ(achadas.size(), 1u);
    ASSERT_TRUE(MudancaServidor::ResolveMudanca(achadas[0], false).feito);
    const qint64 linhas = db::Database::open(carvelo.path(QStringLiteral("carvelo.configur"))).scalar(QStringLiteral("SELECT count(*) FROM configur")).toLong();

    frmAutorizacoes dialogo;
    escreve(*dialogo.BasesServidor, *servidor);
    const QString pergunta = QStringLiteral("O servidor %1 tem uma cópia mais antiga das bases de dados desta empresa");
    scriptedHost().expectMessage(ui::MsgAnswer::No, pergunta.arg(nome));
    dialogo.Ok_Click();
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    const MudancaServidor::CopiaServidor copia = MudancaServidor::CopiaNoServidor(*servidor);
    EXPECT_EQ(copia.bases, QStringList{QStringLiteral("carvelo.configur")});
    EXPECT_EQ(copia.linhas, linhas);
    EXPECT_TRUE(copia.deixadaEm);
    EXPECT_TRUE(MudancaServidor::PerguntaSubstituir(copia, *servidor, QStringLiteral("P"))
                    .contains(QStringLiteral(": carvelo.configur (%1 linhas). Substituí-la pelas bases de dados de P?").arg(linhas)));

    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("para o servidor %1? A pasta fica como está.").arg(nome));
    scriptedHost().expectMessage(ui::MsgAnswer::No, pergunta.arg(nome));
    dialogo.CommandMudar_Click();
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_TRUE(MudancaServidor::CopiaNoServidor(*servidor).deixadaEm);
}

// The example firm's every database, as the first start makes it, goes to the server and comes
// back to a folder with every table's rows and content as they were in the files.
TEST_F(AutorizacoesServidorTest, TheExampleFirmsDatabasesGoToTheServerAndComeBackTableForTable)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("exemplo"));
    ASSERT_TRUE(servidor);
    TempDir firma;
    const QString controlo = firma.path(QStringLiteral("Controlo"));
    ASSERT_TRUE(QDir().mkpath(controlo));
    EmpresaExemploDados::CriaFicheiros(controlo, firma.path(QStringLiteral("Obras/OBR1")), QStringLiteral("OBR1"));
    QStringList naPasta;
    for (const QString &f : QDir(controlo).entryList(QDir::Files))
        if (BasesFirma::EBaseFirma(f))
            naPasta << f;
    ASSERT_GE(naPasta.size(), 10);

    const MudancaServidor::Resultado ida = MudancaServidor::CopiaParaServidor(controlo, *servidor);
    ASSERT_TRUE(ida.feito) << ida.erro.toStdString();
    QStringList movidas = ida.bases;
    movidas.sort(Qt::CaseInsensitive);
    naPasta.sort(Qt::CaseInsensitive);
    EXPECT_EQ(movidas, naPasta);

    TempDir volta;
    const MudancaServidor::Resultado copia = MudancaServidor::CopiaParaPasta(*servidor, volta.path());
    ASSERT_TRUE(copia.feito) << copia.erro.toStdString();
    ASSERT_EQ(copia.tabelas.size(), ida.tabelas.size());
    EXPECT_EQ(copia.linhas, ida.linhas);
    for (const MudancaServidor::TabelaCopiada &t : ida.tabelas) {
        const auto igual = std::find_if(copia.tabelas.begin(), copia.tabelas.end(), [&](const MudancaServidor::TabelaCopiada &c) {
            return c.base == t.base && c.tabela.compare(t.tabela, Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(igual, copia.tabelas.end()) << QString(t.base + QLatin1Char('/') + t.tabela).toStdString();
        EXPECT_EQ(igual->linhas, t.linhas) << t.tabela.toStdString();
        EXPECT_EQ(igual->soma, t.soma) << QString(t.base + QLatin1Char('/') + t.tabela).toStdString();
    }
}

} // namespace

namespace {

// A server no CA vouches for, on a cluster of the suite's own that takes TLS as a firm's does.
class CertificadoServidorTest : public AutorizacoesServidorTest
{
protected:
    static void SetUpTestSuite()
    {
        if (servidorteste::endereco())
            tls = servidorteste::ServidorProprio::inicia({}, porque, true).release();
    }
    static void TearDownTestSuite()
    {
        delete tls;
        tls = nullptr;
    }
    void TearDown() override
    {
        db::closeIdleServerConnections(0);
        AutorizacoesServidorTest::TearDown();
    }

    static QString onde(const db::ServerAddress &a) { return QStringLiteral("%1:%2/%3").arg(a.host).arg(a.port).arg(a.database); }

    // What opening the firm's configuration tells the user, or nothing where it opened.
    QString abreConfiguracao()
    {
        db::closeIdleServerConnections(0);
        try {
            return db::Database::open(BasesFirma::Base(carvelo.path(), QStringLiteral("carvelo.configur"))).hasTable(BaseConfiguracao::TabelaParametros)
                       ? QString()
                       : QStringLiteral("no parameters");
        } catch (const db::DbError &e) {
            return Linguagens2::TextoEntradaRecusada(e).value_or(e.text());
        }
    }

    static inline servidorteste::ServidorProprio *tls = nullptr;
    static inline QString porque;
};

#define BVX_PRECISA_SERVIDOR_TLS()                                                                                               \
    do {                                                                                                                         \
        BVX_PRECISA_SERVIDOR();                                                                                                  \
        ASSERT_TRUE(tls) << "the server that takes TLS did not start: " << porque.toStdString();                                 \
    } while (false)

// Before, a server no CA vouched for was taken on whatever certificate it showed. Now the first
// connection shows the administrator its fingerprint, which is what `openssl x509 -fingerprint
// -sha256` prints on the server, and asks to trust it; the move and Ok keep it beside the address
// in the firm's settings; every later login compares it; a renewed certificate is refused naming
// both fingerprints and how to accept it, and is accepted in the same dialog.
TEST_F(CertificadoServidorTest, TheCertificateIsAskedOnceKeptComparedAndARenewedOneAcceptedAgain)
{
    BVX_PRECISA_SERVIDOR_TLS();
    db::ServerAddress a = tls->loopback;
    const QString impressao = a.fingerprint;
    ASSERT_FALSE(impressao.isEmpty());
    a.fingerprint.clear();
    const QString nome = MudancaServidor::NomeServidor(a);
    {
        frmAutorizacoes dialogo;
        escreve(*dialogo.BasesServidor, a, tls->palavraPasse);
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(18411).arg(nome, impressao));
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("para o servidor"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Foram mudadas 1 bases de dados"));
        dialogo.CommandMudar_Click();
        EXPECT_EQ(dialogo.BasesServidor->TextCertificado->text(), impressao);
        dialogo.Ok_Click();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_TRUE(scriptedHost().drained()) << "asked once";
    }
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(BasesFirma::LugarEmpresa(0).servidor->fingerprint, impressao);
    EXPECT_EQ(abreConfiguracao(), QString());

    const QString nova = tls->renovaCertificado();
    ASSERT_FALSE(nova.isEmpty());
    ASSERT_NE(nova, impressao);
    EXPECT_EQ(abreConfiguracao(), Linguagens2::Traduz(18403).arg(a.user, onde(a), nova, impressao));
    {
        frmAutorizacoes dialogo;
        EXPECT_EQ(dialogo.BasesServidor->TextCertificado->text(), impressao);
        dialogo.BasesServidor->TextCertificado->clear();
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(18411).arg(nome, nova));
        dialogo.Ok_Click();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    EXPECT_EQ(BasesFirma::LugarEmpresa(0).servidor->fingerprint, nova);
    EXPECT_EQ(abreConfiguracao(), QString());
}

// Before, a go-between that ended the TLS channel with a certificate of its own and relayed to the
// server made the server refuse the login bound to the other channel, which the user read as a
// server that does not know the user. Now it is told as a connection something on the way
// intercepted.
TEST_F(CertificadoServidorTest, ARelayEndingTheTlsChannelIsToldAsAnInterceptedConnection)
{
    BVX_PRECISA_SERVIDOR_TLS();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const servidorteste::CertificadoProprio seu = servidorteste::fazCertificado(pasta, QStringLiteral("127.0.0.1"));
    ASSERT_FALSE(seu.impressao.isEmpty()) << "openssl made no certificate";
    const servidorteste::Intermediario meio(seu, tls->loopback.port);
    // Its certificate trusted at the first use, the go-between on the way already; the same where
    // the firm allows the server no TLS.
    for (const bool permitido : {false, true}) {
        SCOPED_TRACE(permitido ? "an unencrypted connection allowed" : "TLS required");
        db::ServerAddress a = tls->loopback;
        a.port = meio.porta();
        a.fingerprint = seu.impressao;
        a.unencryptedAllowed = permitido;
        ASSERT_TRUE(secrets::secretStore().write(a.secretKey(), tls->palavraPasse));
        const int ligacoes = meio.ligacoes();
        try {
            db::Database::openServer(a);
            ADD_FAILURE() << "the server let a login bound to another channel in";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.serverRefused().kind, db::ServerRefusal::Intercepted) << e.detail().toStdString();
            EXPECT_EQ(Linguagens2::TextoEntradaRecusada(e).value_or(QString()), Linguagens2::Traduz(18404).arg(a.user, onde(a)));
        }
        secrets::secretStore().remove(a.secretKey());
        db::closeIdleServerConnections(0);
        EXPECT_GT(meio.ligacoes(), ligacoes);
    }
}

// Before, under the firm's allowance without TLS, a go-between that took TLS with any certificate
// and asked for the password in clear received it, while the user read that it was not sent. Now a
// server that takes TLS is held to its certificate under the allowance too: Advanced Settings show
// its fingerprint before anything goes, and a workstation whose settings name it is refused.
TEST_F(AutorizacoesServidorTest, UnderTheAllowanceAGoBetweenTakingTlsIsAskedForItsCertificateAndGetsNothing)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "this machine's Qt has no TLS to play the go-between with";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const servidorteste::CertificadoProprio seu = servidorteste::fazCertificado(pasta, QStringLiteral("127.0.0.1"));
    ASSERT_FALSE(seu.impressao.isEmpty()) << "openssl made no certificate";
    const servidorteste::Intermediario meio(servidorteste::PedidoSenha::EmClaro, &seu);
    db::ServerAddress a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = meio.porta();
    a.database = QStringLiteral("firma");
    a.user = QStringLiteral("gestor");
    a.unencryptedAllowed = true;
    const QString senha = QStringLiteral("segredo-que-nao-passa");
    {
        frmAutorizacoes dialogo;
        escreve(*dialogo.BasesServidor, a, senha);
        EXPECT_EQ(dialogo.BasesServidor->LabelAvisoSemCifra->text(), Linguagens2::Traduz(16206));
        scriptedHost().expectMessage(ui::MsgAnswer::No, Linguagens2::Traduz(18411).arg(MudancaServidor::NomeServidor(a), seu.impressao));
        dialogo.Ok_Click();
        EXPECT_NE(dialogo.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {a}));
    try {
        db::Database::open(BasesFirma::Base(carvelo.path(), QStringLiteral("carvelo.configur")));
        ADD_FAILURE() << "opened the go-between's";
    } catch (const db::DbError &e) {
        EXPECT_EQ(Linguagens2::TextoEntradaRecusada(e).value_or(QString()),
                  Linguagens2::Traduz(18402).arg(a.user, QStringLiteral("127.0.0.1:%1/firma").arg(a.port), seu.impressao));
    }
    EXPECT_EQ(meio.pedidosFeitos(), 0);
    EXPECT_FALSE(meio.recebidoDepoisDoPedido().contains(senha.toUtf8()));
    secrets::secretStore().remove(a.secretKey());
}

} // namespace
