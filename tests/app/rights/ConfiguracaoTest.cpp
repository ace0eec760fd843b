#include "app/FixtureApp.h"

#include "app/rights/frmAutorizacoesConfig.h"
#include "app/rights/frmAutorizacoesUtilizadores.h"
#include "common/AutorizacoesPedeSegredo.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"
#include "platform/db/Recordset.h"
#include "platform/secrets/SecretStore.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

void configuracaoProcessa()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void configuracaoMostra(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    configuracaoProcessa();
}

// A key as the window system sends it, to the widget that has the focus.
void configuracaoTecla(Qt::Key tecla, const QString &texto = {})
{
    QWidget *alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    QKeyEvent prime(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &prime);
    if (QWidget *largar = QApplication::focusWidget()) {
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(largar, &solta);
    }
    configuracaoProcessa();
}

// Types text into the grid of a shown editor over rows linha..ultima of column coluna, and
// commits it with Enter.
void configuracaoEscreve(JanelaGrelha &janela, int linha, int ultima, int coluna, const QString &texto)
{
    janela.MSFG->setFocus();
    configuracaoProcessa();
    janela.MSFG->select(linha, coluna, ultima, coluna);
    configuracaoTecla(Qt::Key(texto.at(0).toUpper().unicode()), texto.left(1));
    ASSERT_TRUE(janela.TXT->isVisible());
    janela.TXT->setText(texto);
    configuracaoTecla(Qt::Key_Return, QStringLiteral("\r"));

}

int configuracaoLinha(const ui::FlexGrid &grelha, const QString &texto, int coluna = 0)
{
    for (int r = 1; r < grelha.Rows(); ++r)
        if (grelha.TextMatrix(r, coluna) == texto)
            return r;
    return -1;
}

} // namespace

// The group's first firm with its configuration database in its control folder.
class ConfiguracaoTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        FuncoesPublicas::FechaConfiguracao();
        secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>());
        pastaAntes = PastaControlo;
        dadosAntes = PastaDadosEmpresa;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), carvelo.path() + QLatin1Char('/'));
        defineDefinicao(QStringLiteral("NomePastaDados-Carvelo"), QStringLiteral("/dados/carvelo/"));
        caminho = carvelo.path(QStringLiteral("carvelo.configur"));
        BaseConfiguracao::CriaFicheiro(caminho);
    }
    void TearDown() override
    {
        FuncoesPublicas::FechaConfiguracao();
        secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>());
        PastaControlo = pastaAntes;
        PastaDadosEmpresa = dadosAntes;
        FixtureApp::TearDown();
    }

    db::Value valor(const QString &coluna)
    {
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        return base.openRecordset(QStringLiteral("SELECT * FROM configur ORDER BY ID")).value(coluna);
    }
    void defineValor(const QString &coluna, const db::Value &v)
    {
        db::Database base = db::Database::open(caminho);
        base.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET ") + base.quotedField(QStringLiteral("configur"), coluna)
                         + QStringLiteral(" = ? WHERE ID = (SELECT MIN(ID) FROM configur)"),
                     {v});
    }
    qint64 registos()
    {
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM configur")).toLong();
    }

    TempDir carvelo;
    QString caminho;
    QString pastaAntes;
    QString dadosAntes;
};

TEST_F(ConfiguracaoTest, ANewFileHoldsAValuesRecordAndTheDescribedColumnsAtTheirPlaces)
{
    db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    const std::optional<db::TableDef> tabela = base.tableDef(QStringLiteral("configur"));
    ASSERT_TRUE(tabela);
    for (const auto &[posicao, texto] : BaseConfiguracao::DescricoesConfigur())
        EXPECT_FALSE(texto.isEmpty()) << posicao;
    EXPECT_EQ(tabela->fields[5].name, QStringLiteral("email_compras_seguranca"));
    EXPECT_EQ(tabela->fields[6].name, QStringLiteral("email_compras"));
    EXPECT_EQ(tabela->fields[15].name, QStringLiteral("email_qualidade_nivel1"));
    EXPECT_EQ(tabela->fields[16].name, QStringLiteral("computador_que_envia_emails"));
    EXPECT_EQ(tabela->fields[18].name, QStringLiteral("email_qualidade_nivel2"));
    db::Recordset valores = base.openRecordset(QStringLiteral("SELECT * FROM configur"));
    ASSERT_EQ(valores.recordCount(), 1);
    EXPECT_EQ(valores.value(QStringLiteral("smtp")), db::Value(QString())) << "every reader finds a value";
    EXPECT_TRUE(base.hasTable(QStringLiteral("ConfUtilizadores")));
    base.close();
    EXPECT_THROW(BaseConfiguracao::CriaFicheiro(caminho), db::DbError) << "a file that exists is never replaced";
}

TEST_F(ConfiguracaoTest, TheEditorAddsTheDescriptionsOnceAndPointsTheProgramAtTheEditedFirm)
{
    {
        frmAutorizacoesConfig janela;
        janela.Carvelo = 0;
        janela.Form_Load();
        EXPECT_EQ(registos(), 2);
        ui::FlexGrid &g = *janela.MSFG;
        EXPECT_EQ(g.Rows(), 1 + int(BaseConfiguracao::TabelaConfigur().fields.size()) - 1);
        EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("smtp"));
        const int compras = configuracaoLinha(g, QStringLiteral("email_compras"));
        EXPECT_TRUE(g.TextMatrix(compras, 2).startsWith(QStringLiteral("utilizadores que recebem comunicações de compras")));
        EXPECT_EQ(g.TextMatrix(1, 2), QString());
        EXPECT_GT(g.RowHeight(compras), g.RowHeight(1)) << "a description decides its row's height";
        EXPECT_EQ(PastaControlo, carvelo.path() + QLatin1Char('/'));
        EXPECT_EQ(PastaDadosEmpresa, QStringLiteral("/dados/carvelo/"));
        janela.close();
    }
    frmAutorizacoesConfig outra;
    outra.Form_Load();
    EXPECT_EQ(registos(), 2) << "the descriptions record is added once";
}

// Sending the mail login in clear is the firm's choice for one server, named in its own row, off
// (empty) by default, with the warning beside it in the user's language.
TEST_F(ConfiguracaoTest, TheServerAllowedALoginInClearIsNamedBesideItsWarningAndNoneByDefault)
{
    EXPECT_EQ(BaseConfiguracao::LoginSemCifraPara(PastaControlo), QString());
    frmAutorizacoesConfig janela;
    janela.Form_Load();
    ui::FlexGrid &g = *janela.MSFG;
    const int linha = configuracaoLinha(g, QStringLiteral("smtp_login_sem_cifra"));
    ASSERT_GT(linha, 0);
    EXPECT_EQ(g.TextMatrix(linha, 1), QString());
    EXPECT_EQ(g.TextMatrix(linha, 2), Linguagens2::Traduz(12828));
    EXPECT_FALSE(g.TextMatrix(linha, 2).isEmpty());
    configuracaoMostra(janela);
    configuracaoEscreve(janela, linha, linha, 1, QStringLiteral(" mail.carvelo.pt "));
    EXPECT_EQ(BaseConfiguracao::LoginSemCifraPara(PastaControlo), QStringLiteral("mail.carvelo.pt"));
    EXPECT_EQ(g.TextMatrix(linha, 2), Linguagens2::Traduz(12828)) << "the warning stays beside the value";
    janela.close();
}

TEST_F(ConfiguracaoTest, AnOlderFileGainsTheLaterColumnsInOrderWithOneLogLineEach)
{
    QFile::remove(caminho);
    db::Database::createFile(caminho, [](db::Database &base) {
        base.createTable(BaseConfiguracao::TabelaConfigur(false));
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO configur (smtp) VALUES ('mail.carvelo.pt')"));
    });
    const RegistoCapturado registo;
    frmAutorizacoesConfig janela;
    janela.Form_Load();
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << "upkeep is not the user's business";
    QStringList adicionados;
    for (const QString &l : registo.linhas())
        if (l.contains(QStringLiteral("Configuration upkeep:")))
            adicionados << l.section(QLatin1Char(' '), -3, -3);
    EXPECT_EQ(adicionados, (QStringList{QStringLiteral("avisadadosdeobra"), QStringLiteral("pastaplaneamento"),
                                        QStringLiteral("pesquisa_nif_url"), QStringLiteral("pesquisa_nif_chave"),
                                        QStringLiteral("RemetenteSGQ"), QStringLiteral("NomeRemetenteSGQ"),
                                        QStringLiteral("DestinatarioRelatorioGeral"), QStringLiteral("smtp_login_sem_cifra")}));
    db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    const std::vector<db::FieldDef> campos = base.tableDef(QStringLiteral("configur"))->fields;
    ASSERT_GE(campos.size(), 8u);
    EXPECT_EQ(campos[campos.size() - 8].name, QStringLiteral("avisadadosdeobra"));
    EXPECT_EQ(campos[campos.size() - 7].name, QStringLiteral("pastaplaneamento"));
    EXPECT_EQ(campos[campos.size() - 6].name, QStringLiteral("pesquisa_nif_url"));
    EXPECT_EQ(campos[campos.size() - 5].name, QStringLiteral("pesquisa_nif_chave"));
    EXPECT_EQ(campos[campos.size() - 4].name, QStringLiteral("RemetenteSGQ"));
    EXPECT_EQ(campos[campos.size() - 3].name, QStringLiteral("NomeRemetenteSGQ"));
    EXPECT_EQ(campos[campos.size() - 2].name, QStringLiteral("DestinatarioRelatorioGeral"));
    EXPECT_EQ(campos.back().name, QStringLiteral("smtp_login_sem_cifra"));
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 1), QStringLiteral("mail.carvelo.pt"));
    EXPECT_FALSE(janela.Check1->isChecked());
}

TEST_F(ConfiguracaoTest, AValueTypedOverThreeRowsGoesIntoTheThreeColumnsAndEscapeWritesNothing)
{
    frmAutorizacoesConfig janela;
    janela.Form_Load();
    configuracaoMostra(janela);
    const int rodape1 = configuracaoLinha(*janela.MSFG, QStringLiteral("rodape_1"));
    ASSERT_EQ(janela.MSFG->TextMatrix(rodape1 + 2, 0), QStringLiteral("rodape_3"));

    configuracaoEscreve(janela, rodape1, rodape1 + 2, 1, QStringLiteral("Lisboa"));
    for (const char *coluna : {"rodape_1", "rodape_2", "rodape_3"})
        EXPECT_EQ(valor(QString::fromLatin1(coluna)).toText(), QStringLiteral("Lisboa")) << coluna;
    EXPECT_EQ(valor(QStringLiteral("rodape_4")).toText(), QString());
    EXPECT_EQ(janela.MSFG->TextMatrix(rodape1 + 1, 1), QStringLiteral("Lisboa"));

    janela.MSFG->select(rodape1 + 3, 1, rodape1 + 3, 1);
    configuracaoTecla(Qt::Key_X, QStringLiteral("x"));
    configuracaoTecla(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(valor(QStringLiteral("rodape_4")).toText(), QString());
}

TEST_F(ConfiguracaoTest, ATextThatIsNoValueOfItsColumnIsRefusedAndOkStoresTheCheckBoxAndTheSize)
{
    frmAutorizacoesConfig janela;
    janela.Form_Load();
    configuracaoMostra(janela);
    const int aviso = configuracaoLinha(*janela.MSFG, QStringLiteral("avisadadosdeobra"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("não é válido"));
    configuracaoEscreve(janela, aviso, aviso, 1, QStringLiteral("talvez"));
    EXPECT_FALSE(valor(QStringLiteral("avisadadosdeobra")).toBool());

    configuracaoEscreve(janela, aviso, aviso, 1, QStringLiteral("1"));
    EXPECT_TRUE(valor(QStringLiteral("avisadadosdeobra")).toBool());
    EXPECT_TRUE(janela.Check1->isChecked());

    // The check box has the last word.
    janela.Check1->setChecked(false);
    janela.resize(700, 400);
    janela.Ok_Click();
    EXPECT_FALSE(valor(QStringLiteral("avisadadosdeobra")).toBool());
    EXPECT_EQ(definicao(QStringLiteral("tarefas3H")), QString::number(700 * 15));
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(ConfiguracaoTest, TheWarningBoxShowsItsWholeCaptionInEveryLanguageAtTheStoredSize)
{
    const auto repoe = qScopeGuard([] {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    });
    for (const int idioma : {1, 2, 3, 4}) {
        IdiomaActual = idioma;
        Linguagens2::CarregaTextos();
        frmAutorizacoesConfig janela;
        janela.Form_Load();
        configuracaoMostra(janela);
        SCOPED_TRACE(janela.Check1->text().toStdString());
        EXPECT_GE(janela.Check1->width(), janela.Check1->sizeHint().width()) << "the caption runs off its box";
        EXPECT_TRUE(janela.rect().contains(janela.Check1->geometry()));
        EXPECT_FALSE(janela.Check1->geometry().intersects(janela.Ok->geometry()));
    }
}

TEST_F(ConfiguracaoTest, PasswordsShowAsDotsAndGoToTheKeyringNotToTheSharedTable)
{
    defineValor(QStringLiteral("smtp_password"), QStringLiteral("velha"));
    frmAutorizacoesConfig janela;
    janela.Form_Load();
    configuracaoMostra(janela);
    ui::FlexGrid &g = *janela.MSFG;
    const int senha = configuracaoLinha(g, QStringLiteral("smtp_password"));
    EXPECT_EQ(g.TextMatrix(senha, 1), frmAutorizacoesConfig::MascaraSegredo);
    EXPECT_EQ(configuracaoLinha(g, QStringLiteral("velha"), 1), -1);

    // F2 opens an empty, hidden box: the dots are never taken for the password.
    g.setFocus();
    g.select(senha, 1, senha, 1);
    configuracaoTecla(Qt::Key_F2);
    ASSERT_TRUE(janela.TXT->isVisible());
    EXPECT_EQ(janela.TXT->text(), QString());
    EXPECT_EQ(janela.TXT->echoMode(), QLineEdit::Password);
    configuracaoTecla(Qt::Key_Escape, QStringLiteral("\x1b"));

    // This machine's store keeps it for the session: the user is told.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("apenas até fechar o programa"));
    configuracaoEscreve(janela, senha, senha, 1, QStringLiteral("nova-senha"));
    EXPECT_EQ(valor(QStringLiteral("smtp_password")).toText(), QString()) << "no copy in the clear stays in the file";
    EXPECT_EQ(secrets::secretStore().read(BaseConfiguracao::ChaveSegredo(caminho, QStringLiteral("smtp_password"))),
              QStringLiteral("nova-senha"));
    EXPECT_EQ(g.TextMatrix(senha, 1), frmAutorizacoesConfig::MascaraSegredo);
    EXPECT_EQ(janela.TXT->echoMode(), QLineEdit::Normal);

    // A text typed over the user and the password rows reaches the user only.
    configuracaoEscreve(janela, senha - 1, senha, 1, QStringLiteral("conta@carvelo.pt"));
    EXPECT_EQ(valor(QStringLiteral("smtp_utilizador")).toText(), QStringLiteral("conta@carvelo.pt"));
    EXPECT_EQ(secrets::secretStore().read(BaseConfiguracao::ChaveSegredo(caminho, QStringLiteral("smtp_password"))),
              QStringLiteral("nova-senha"));
    janela.close();

    // A sender gets the kept one; with none kept and none in the file it asks, unseen, once, in the
    // user's language.
    EXPECT_EQ(BaseConfiguracao::PalavraPasse(carvelo.path(), QStringLiteral("smtp_password")), QStringLiteral("nova-senha"));
    IdiomaActual = 2;
    scriptedHost().expectModal(
        [](QWidget &caixa) {
            auto *texto = caixa.findChild<QLineEdit *>(QStringLiteral("TXT"));
            EXPECT_EQ(texto->echoMode(), QLineEdit::Password);
            EXPECT_EQ(static_cast<frmPedeSegredo &>(caixa).Label1->text(), QStringLiteral("Password (filezilla_password):"));
            EXPECT_EQ(caixa.windowTitle(), QStringLiteral("Settings"));
            texto->setText(QStringLiteral("ftp-1"));
            return int(QDialog::Accepted);
        },
        QStringLiteral("frmPedeSegredo"));
    EXPECT_EQ(BaseConfiguracao::PalavraPasse(carvelo.path(), QStringLiteral("filezilla_password")), QStringLiteral("ftp-1"));
    IdiomaActual = 1;
    EXPECT_EQ(BaseConfiguracao::PalavraPasse(carvelo.path(), QStringLiteral("filezilla_password")), QStringLiteral("ftp-1"));

    // Where nobody can be asked, a password none kept is none.
    BaseConfiguracao::DefinePedidoPalavraPasse({});
    secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>());
    EXPECT_EQ(BaseConfiguracao::PalavraPasse(carvelo.path(), QStringLiteral("filezilla_password")), std::nullopt);
}

// The users of the group: zeca's rows first, then ana's; ana comes first alphabetically.
class ConfiguracaoUtilizadoresTest : public ConfiguracaoTest
{
protected:
    void SetUp() override
    {
        ConfiguracaoTest::SetUp();
        db::Database base = db::Database::open(caminho);
        const char *const linhas[][3] = {
            {"zeca", "Obras-acesso", "1"}, {"zeca", "Acoes", "0"},     {"ana", "Acoes", "1"},
            {"ana", "Obras-acesso", "0"},  {"ana", "Compras", "1"},
        };
        for (const auto &l : linhas)
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO ConfUtilizadores (utilizador, campo, valor) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2])});
    }

    QStringList linhas()
    {
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        QStringList todas;
        for (db::Recordset r = base.openRecordset(QStringLiteral("SELECT ID, utilizador, campo, valor FROM ConfUtilizadores ORDER BY ID"));
             !r.eof(); r.moveNext())
            todas.append(QStringList{r.value(0).toText(), r.value(1).toText(), r.value(2).toText(), r.value(3).toText()}.join(
                QLatin1Char('|')));
        return todas;
    }
};

TEST_F(ConfiguracaoUtilizadoresTest, UsersAreColumnsInTheOrderTheyFirstAppearAndKeysFollowTheFirstUserByName)
{
    frmAutorizacoesUtilizadores janela;
    janela.Form_Load();
    ui::FlexGrid &g = *janela.MSFG;
    ASSERT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("zeca"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("ana"));
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Acoes"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("Obras-acesso"));
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("Compras"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(3, 2), QString()) << "zeca has no row for it";
    EXPECT_EQ(g.TextMatrix(3, 3), QStringLiteral("1"));
    EXPECT_EQ(PastaControlo, carvelo.path() + QLatin1Char('/'));
}

TEST_F(ConfiguracaoUtilizadoresTest, GrantingARightInTheMatrixWritesOneRow)
{
    frmAutorizacoesUtilizadores janela;
    janela.Form_Load();
    configuracaoMostra(janela);
    QStringList antes = linhas();
    configuracaoEscreve(janela, 1, 1, 2, QStringLiteral("1")); // zeca, Acoes
    QStringList depois = linhas();
    ASSERT_EQ(antes.size(), depois.size());
    int mudadas = 0;
    for (int i = 0; i < antes.size(); ++i)
        if (antes[i] != depois[i]) {
            ++mudadas;
            EXPECT_TRUE(depois[i].endsWith(QStringLiteral("|zeca|Acoes|1"))) << depois[i].toStdString();
        }
    EXPECT_EQ(mudadas, 1);
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 2), QStringLiteral("1"));

    // A key the user has no row for gets that one row.
    antes = linhas();
    configuracaoEscreve(janela, 3, 3, 2, QStringLiteral("0")); // zeca, Compras
    depois = linhas();
    ASSERT_EQ(depois.size(), antes.size() + 1);
    EXPECT_TRUE(depois.back().endsWith(QStringLiteral("|zeca|Compras|0")));
}

TEST_F(ConfiguracaoUtilizadoresTest, DeletingAUserAsksFirstThenRemovesEveryRowOfThatUser)
{
    frmAutorizacoesUtilizadores janela;
    janela.Form_Load();
    janela.MSFG->setCol(3);
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("eliminar o utilizador ana?"));
    janela.Eliminar_Click();
    EXPECT_EQ(linhas().size(), 5);

    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("eliminar o utilizador ana?"));
    janela.Eliminar_Click();
    const QStringList resto = linhas();
    EXPECT_EQ(resto.size(), 2);
    for (const QString &l : resto)
        EXPECT_TRUE(l.contains(QStringLiteral("|zeca|")));
    EXPECT_EQ(janela.MSFG->Cols(), 3);
}

TEST_F(ConfiguracaoUtilizadoresTest, WithoutTheFileTheMatrixKeepsWhatItShowedAndTheSizeIsKeptOnClosing)
{
    frmAutorizacoesUtilizadores janela;
    janela.Form_Load();
    TempDir vazia;
    defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), vazia.path());
    janela.Actualizar();
    EXPECT_EQ(janela.MSFG->Cols(), 4);
    EXPECT_EQ(janela.MSFG->TextMatrix(0, 3), QStringLiteral("ana"));

    configuracaoMostra(janela);
    janela.resize(500, 300);
    janela.close();
    EXPECT_EQ(definicao(QStringLiteral("AutoUtilW")), QString::number(500 * 15));
    EXPECT_EQ(definicao(QStringLiteral("AutoUtilH")), QString::number(300 * 15));
}
