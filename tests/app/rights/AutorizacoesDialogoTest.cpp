/*
 * Tests the rights window, from what it loads to what Ok or Cancel leaves behind. Each test has a
 * configuration database of its own in a temporary folder, and checks the places the window writes
 * to: the rights table, the program's settings and the globals that hold the folders in use.
 * Prompts, messages and modal windows are queued on the scripted host before the call that raises
 * them. Other tests cover the clipboard paste, the access code, the timing of the OKR panel and
 * the firm presets, which must store just what the window would.
 */
#include "app/FixtureApp.h"

#include "app/main/MenuPrincipal.h"
#include "app/rights/AutorizacoesColarCampo.h"
#include "app/rights/AutorizacoesNotasVersao.h"
#include "app/rights/AutorizacoesPrincipal.h"
#include "common/OpcoesCodigoAcesso.h"
#include "app/rights/frmAutorizacoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "firm/BaseConfiguracao.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/Recordset.h"
#include "platform/secrets/SecretHash.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QScreen>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>

#include <array>

namespace {

const QString dialogoTesteApp = QStringLiteral("VidAdud");
const QString dialogoTesteDireitos = QStringLiteral("Autorizacoes");

QString dialogoTesteAutorizacao(const QString &chave, const QString &omissao = QStringLiteral("<none>"))
{
    return settings::GetSetting(dialogoTesteApp, dialogoTesteDireitos, chave, omissao);
}

} // namespace

// The first firm's rights store, with the user's rows made, every right refused; the folder
// globals put back as they were at the end.
class AutorizacoesDialogoTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        // The program's shared configuration is closed before the folder setting changes, so that
        // the tests do not go on with a store opened earlier.
        FuncoesPublicas::FechaConfiguracao();
        // Each folder type pairs a settings key with a pointer to the global that holds the folder
        // in use. The values are copied here, since the window and the presets write through those
        // pointers.
        const auto tipos = EmpresasGrupo::TiposPasta();
        for (std::size_t i = 0; i < tipos.size(); ++i)
            globaisAntes[i] = *tipos[i].global;
        empresaAntes = NomeEmpresaActiva;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), carvelo.path() + QLatin1Char('/'));
        BaseConfiguracao::CriaFicheiro(carvelo.path(QStringLiteral("carvelo.configur")));
        db::Database c = configuracao();
        FuncoesPublicas::CriaAutorizacoesUtilizador(c, utilizador);
        // The rows are made first and then all set to 0, except the user's name and e-mail. A test
        // then grants by concede() just the rights it needs, whatever values the rows were created
        // with.
        c.execute(fixtureDoor(), QStringLiteral("UPDATE ConfUtilizadores SET valor = '0' WHERE campo NOT IN ('Utilizador', 'UtilizadorEmail')"));
    }
    void TearDown() override
    {
        // Closed while the temporary folder is still there: carvelo is a member of the fixture,
        // destroyed only after TearDown() has run.
        FuncoesPublicas::FechaConfiguracao();
        const auto tipos = EmpresasGrupo::TiposPasta();
        for (std::size_t i = 0; i < tipos.size(); ++i)
            *tipos[i].global = globaisAntes[i];
        NomeEmpresaActiva = empresaAntes;
        MostraProcedimentos = false;
        FixtureApp::TearDown();
    }

    // Opens the file by its path at each call and not through the folder setting, so a check reads
    // what the table really holds, even in a test that empties that setting.
    db::Database configuracao() { return db::Database::open(carvelo.path(QStringLiteral("carvelo.configur"))); }
    // Writes to the rights table only and leaves the settings alone. Despite the name it can also
    // refuse a right, with "0", or store an odd value such as "2".
    void concede(std::initializer_list<const char *> chaves, const QString &valor = QStringLiteral("1"))
    {
        db::Database c = configuracao();
        for (const char *chave : chaves)
            FuncoesPublicas::GravaValorUtilizador(c, utilizador, QString::fromLatin1(chave), valor);
    }
    QString naTabela(const QString &chave)
    {
        db::Database c = configuracao();
        return FuncoesPublicas::LeValorUtilizador(c, utilizador, chave).value_or(QStringLiteral("<none>"));
    }

    TempDir carvelo;
    // Read once when the fixture is built and fixed from then on, so a test that stores another
    // user name still looks up the rows SetUp() made.
    const QString utilizador = FuncoesPublicas::UtilizadorActual();
    // One place for each folder type. SetUp() fills it by the index of TiposPasta(), so a seventh
    // type would need a larger array.
    std::array<QString, 6> globaisAntes;
    QString empresaAntes;
};

namespace {

// The texts the window shows, in the order it holds them: its title, groups, boxes, labels and
// buttons.
QStringList dialogoTextos(const frmAutorizacoes &w)
{
    QStringList textos = {w.windowTitle()};
    // Radio buttons match none of the branches and are left out, so their captions are not
    // compared between languages. CommandB is asked for its Caption(), as it is not handled as a
    // QAbstractButton here.
    for (const QWidget *c : w.findChildren<const QWidget *>()) {
        if (const auto *g = qobject_cast<const QGroupBox *>(c))
            textos << g->title();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(c); b && !qobject_cast<const QRadioButton *>(c))
            textos << b->text();
        else if (const auto *l = qobject_cast<const QLabel *>(c))
            textos << l->text();
        else if (const auto *k = qobject_cast<const CommandB *>(c))
            textos << k->Caption();
    }
    // Controls without text are dropped. A text that one language lacks then makes its list
    // shorter, which the caller notices by the size.
    textos.removeAll(QString());
    return textos;
}

} // namespace

// In each language the window reads in that language, and on a 1024×768 or a 1600×900 screen it
// stands whole on the screen with its buttons in sight: what does not fit scrolls, nothing runs
// over another control, and on the wider screen nothing scrolls sideways.
TEST_F(AutorizacoesDialogoTest, TheWindowReadsInEachLanguageAndFitsTheScreensItIsUsedOn)
{
    // A failed ASSERT leaves the test at once, so the language is put back by a guard. The texts
    // must be loaded again too, as changing IdiomaActual alone does not reload them.
    const auto repoe = qScopeGuard([] {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    });
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    const QStringList portugues = dialogoTextos(frmAutorizacoes());
    // Words another language writes alike.
    const QStringList iguais = {QStringLiteral("Ok"), QStringLiteral("Ver OKR"), QStringLiteral("Cancelar"),
                                QStringLiteral("Servidor:")};
    // Portuguese takes part as well: it has nothing to be compared with, but its layout must fit
    // both screens like the others.
    for (const int idioma : {1, 2, 3, 4}) {
        IdiomaActual = idioma;
        Linguagens2::CarregaTextos();
        for (const QSize ecra : {QSize(1024, 768), QSize(1600, 900)}) {
            SCOPED_TRACE(QStringLiteral("language %1, %2x%3").arg(idioma).arg(ecra.width()).arg(ecra.height()).toStdString());
            frmAutorizacoes w;
            if (idioma != 1) {
                const QStringList textos = dialogoTextos(w);
                // The texts are compared by position, which makes sense only when both lists have
                // the same length; a different length therefore ends the test.
                ASSERT_EQ(textos.size(), portugues.size());
                for (qsizetype i = 0; i < textos.size(); ++i) {
                    if (!iguais.contains(textos[i])) {
                        EXPECT_NE(textos[i], portugues[i]) << textos[i].toStdString() << " left in Portuguese";
                    }
                }
            }
            // Room under a task bar.
            const QRect disponivel(QPoint(0, 0), ecra - QSize(0, 40));
            // On the 1024×768 screen the room is 1024×728. It is handed to AjustaAoEcra()
            // directly, so both sizes are tried whatever screen the test runs on.
            w.show();
            w.AjustaAoEcra(disponivel);
            QCoreApplication::processEvents();
            EXPECT_TRUE(disponivel.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
            // The two buttons must lie wholly inside the window. Their corners are mapped to the
            // window first, because a widget's own position is relative to its parent.
            for (const CommandB *b : {w.Ok, w.UserControl11})
                EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size())));
            if (ecra.width() >= 1600) {
                EXPECT_EQ(w.Rolagem->horizontalScrollBar()->maximum(), 0) << "the window scrolls sideways";
            }
            // No control runs over another.
            QList<const QWidget *> controlos;
            // Group boxes are not gathered, since they are meant to lie under the controls they
            // hold. Hidden controls are skipped, as they cover nothing.
            for (const QWidget *c : w.Conteudo->findChildren<const QWidget *>())
                if (c->isVisible() && (qobject_cast<const QLabel *>(c) || qobject_cast<const QAbstractButton *>(c)
                                       || qobject_cast<const QLineEdit *>(c) || qobject_cast<const CommandB *>(c)))
                    controlos << c;
            // Places are measured in the scrolled content, so controls from different group boxes
            // share one origin and the scroll position does not matter.
            const auto lugar = [&w](const QWidget *c) { return QRect(c->mapTo(w.Conteudo, QPoint(0, 0)), c->size()); };
            for (qsizetype i = 0; i < controlos.size(); ++i) {
                // Starting at i + 1 compares each pair once. A control inside another one
                // naturally lies over it, so such pairs are passed over. Neighbours may touch: one
                // 100 wide at 0 covers 0 to 99 and does not intersect one at 100.
                for (qsizetype j = i + 1; j < controlos.size(); ++j) {
                    if (!controlos[i]->isAncestorOf(controlos[j]) && !controlos[j]->isAncestorOf(controlos[i])) {
                        EXPECT_FALSE(lugar(controlos[i]).intersects(lugar(controlos[j])))
                            << controlos[i]->objectName().toStdString() << " over " << controlos[j]->objectName().toStdString();
                    }
                }
            }
        }
    }
}

// On a desktop the window manager frames the window once it shows: on a small screen (the suite
// runs it on 1024x768) the window with its frame stands within the screen's room, and every
// button under the scrolled boxes is in sight.
TEST_F(AutorizacoesDialogoTest, OnADesktopTheWindowWithItsFrameFitsTheScreenAndItsButtonsAreInSight)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "the frame is the window manager's: run on a display";
    const QScreen *ecra = QGuiApplication::primaryScreen();
    ASSERT_NE(ecra, nullptr);
    const QRect disponivel = ecra->availableGeometry();
    frmAutorizacoes w;
    w.show();
    // Until the frame is there, frameGeometry() has the same size as the window. The loop lets
    // events through in turns of up to 20 ms and gives up after five seconds, so a desktop that
    // frames nothing fails the next check and does not hang the test.
    const QDeadlineTimer moldura(5000);
    while (w.frameGeometry().size() == w.size() && !moldura.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_NE(w.frameGeometry().size(), w.size()) << "the window manager framed no window";
    // What the window does once framed.
    const QDeadlineTimer assenta(700);
    while (!assenta.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(disponivel.contains(w.frameGeometry()))
        << w.frameGeometry().y() << "+" << w.frameGeometry().height() << " on a screen of " << disponivel.height();
    int botoes = 0;
    for (const CommandB *b : w.findChildren<const CommandB *>()) {
        // Buttons inside the scrolled content may rightly be out of sight, so only those outside
        // it are checked.
        if (!b->isVisible() || w.Conteudo->isAncestorOf(b))
            continue;
        ++botoes;
        EXPECT_TRUE(disponivel.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
    // Without a count the loop would also pass if it had found no button at all.
    EXPECT_GT(botoes, 1);
}

TEST_F(AutorizacoesDialogoTest, ARightOfTheTableShowsTickedAndOkStoresEveryBoxInTheTableAndTheSettings)
{
    // The two stores are made to disagree about Acoes, 1 in the table and 0 in the settings, so
    // the loaded box shows which of them is read.
    concede({"Acoes"});
    settings::SaveSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("Acoes"), QStringLiteral("0"));
    settings::SaveSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("Carvelo/Tornevia"), QStringLiteral("3"));
    {
        frmAutorizacoes dialogo;
        EXPECT_TRUE(dialogo.Option1[3]->isChecked());
        EXPECT_TRUE(dialogo.Check[13]->isChecked()) << "the table decides";
        EXPECT_FALSE(dialogo.Check[12]->isChecked());
        EXPECT_TRUE(dialogo.Check[27]->isChecked()) << "the e-mail switches default to on";
        EXPECT_FALSE(dialogo.Check[29]->isChecked());
        EXPECT_EQ(dialogo.Text5->text(), QStringLiteral("2012"));
        EXPECT_EQ(dialogo.Text9->text(), QStringLiteral("39,83"));

        // Box 13 stands for Acoes, box 12 for Tarefas and box 29 for verOKR. One goes off and two
        // go on, so Ok has to write both a 0 over a 1 and a 1 over a 0.
        dialogo.Check[13]->setChecked(false);
        dialogo.Check[12]->setChecked(true);
        dialogo.Check[29]->setChecked(true);
        dialogo.Ok_Click();
    }
    EXPECT_EQ(naTabela(QStringLiteral("Acoes")), QStringLiteral("0"));
    EXPECT_EQ(naTabela(QStringLiteral("Tarefas")), QStringLiteral("1"));
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("Tarefas")), QStringLiteral("1"));
    EXPECT_EQ(naTabela(QStringLiteral("verOKR")), QStringLiteral("1")) << "the OKR flag takes effect where rights are read";
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("EmailObras")), QStringLiteral("1"));
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("Carvelo/Tornevia")), QStringLiteral("3"));
    // Options stored beside the rights: these values were not touched in the window, and Ok writes
    // them all the same.
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("MesIndicadores")), QStringLiteral("1"));
    EXPECT_EQ(definicao(QStringLiteral("Ajudas de Custo")), QStringLiteral("39,83"));

    frmAutorizacoes outro;
    EXPECT_TRUE(outro.Option1[3]->isChecked()) << "the next opening selects the fourth firm again";
    // The stored code is not always the button's index: button 3 is stored as "3", but button 1 as
    // "0".
    outro.Option1[1]->setChecked(true);
    outro.Ok_Click();
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("Carvelo/Tornevia")), QStringLiteral("0"));
}

TEST_F(AutorizacoesDialogoTest, WithTheStoreOutOfReachTheBoxesLoadClearAndOkStoresNoRight)
{
    // Only the folder setting is emptied; the file stays where it was. concede() and naTabela()
    // still reach it by its path and can show that the right keeps its 1.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), QString());
    concede({"Acoes"});
    frmAutorizacoes dialogo;
    for (QCheckBox *caixa : dialogo.Check) {
        // Some places of the array hold no box, so each pointer is tested before use.
        if (caixa) {
            EXPECT_FALSE(caixa->isChecked()) << caixa->objectName().toStdString();
        }
    }
    // A box ticked by hand must not be stored either: with the table unread, Ok would otherwise
    // overwrite rights the window never saw. The options that are no rights are still stored, as
    // the last check shows.
    dialogo.Check[13]->setChecked(true);
    dialogo.Ok_Click();
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("Acoes")), QStringLiteral("<none>"));
    EXPECT_EQ(naTabela(QStringLiteral("Acoes")), QStringLiteral("1"));
    EXPECT_EQ(definicao(QStringLiteral("Ajudas de Custo")), QStringLiteral("39,83"));
}

TEST_F(AutorizacoesDialogoTest, CancelLeavesTheFoldersAndTheFoldersChosenWithAlterarAsTheyWere)
{
    defineDefinicao(QStringLiteral("NomePastaObras-Tornevia"), QStringLiteral("/tornevia/obras/"));
    defineDefinicao(QStringLiteral("NomePastaDados-Tornevia"), QStringLiteral("/tornevia/dados/"));
    // The code "0" selects Tornevia, the firm whose two folders were just defined.
    settings::SaveSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("Carvelo/Tornevia"), QStringLiteral("0"));
    // The folders in use differ from the firm's, so the checks can tell whether the globals hold
    // what loading put there or what Cancel restored.
    PastaObras = QStringLiteral("/em-uso/obras/");
    PastaDadosEmpresa = QStringLiteral("/em-uso/dados/");
    {
        frmAutorizacoes dialogo;
        EXPECT_EQ(PastaObras, QStringLiteral("/tornevia/obras/")) << "loading points the program at the firm shown";
        scriptedHost().expectFolder(QStringLiteral("/novas/obras"), QStringLiteral("Selecionar a pasta raiz das Obras"));
        scriptedHost().expectFolder(QStringLiteral("/novos/modelos"), QStringLiteral("modelo dos novos orçamentos"));
        // 2 is the works folder and 4 the folder of the model for new budgets. The choice is
        // stored under the firm's key at once, before Ok, with a final slash added, so
        // "/novas/obras" becomes "/novas/obras/". Cancel therefore has something to undo.
        dialogo.AlteraPasta(2);
        dialogo.AlteraPasta(4);
        EXPECT_EQ(definicao(QStringLiteral("NomePastaObras-Tornevia")), QStringLiteral("/novas/obras/"));
        EXPECT_EQ(dialogo.Text2->text(), QStringLiteral("/novas/obras/"));
        dialogo.UserControl11_Click();
        EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    }
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras-Tornevia")), QStringLiteral("/tornevia/obras/"));
    // This key did not exist before the choice, so Cancel has to remove it; leaving it stored as
    // an empty text would not be the state found.
    EXPECT_EQ(definicao(QStringLiteral("NomePastaModeloOrcamentos-Tornevia")), QStringLiteral("<none>"));
    EXPECT_EQ(PastaObras, QStringLiteral("/em-uso/obras/"));
    EXPECT_EQ(PastaDadosEmpresa, QStringLiteral("/em-uso/dados/"));
    // The key without a firm's name is the active folder. Neither the choice nor Cancel writes it;
    // only Ok does, as the second dialog below shows.
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), QStringLiteral("<none>"));

    // A folder typed by hand is not stored; one chosen with "Alterar" is, with Ok.
    frmAutorizacoes dialogo;
    dialogo.Text3->setText(QStringLiteral("/escrita/a/mao/"));
    scriptedHost().expectFolder(QStringLiteral("/novas/obras"), QStringLiteral("Selecionar a pasta raiz das Obras"));
    dialogo.AlteraPasta(2);
    dialogo.Ok_Click();
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), QStringLiteral("/novas/obras/"));
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras-Tornevia")), QStringLiteral("/novas/obras/"));
    // The budgets folder typed in Text3 is ignored. Tornevia has none stored, so Ok leaves the
    // active one empty, while the data folder comes from the firm's own key.
    EXPECT_EQ(definicao(QStringLiteral("NomePastaOrcamentos")), QString());
    EXPECT_EQ(definicao(QStringLiteral("NomePastaDados")), QStringLiteral("/tornevia/dados/"));
}

TEST_F(AutorizacoesDialogoTest, TheUserNameIsStoredWithOkAndACancelledPromptChangesNothing)
{
    const auto nome = [] {
        return FuncoesPublicas::LerAutorizacao(dialogoTesteApp, QStringLiteral("Settings"), QStringLiteral("Utilizador"), QString());
    };
    {
        frmAutorizacoes dialogo;
        // std::nullopt is a prompt the user cancelled. Only the first prompt is queued, because
        // the e-mail must not be asked for once the name has been refused.
        scriptedHost().expectInput(std::nullopt, QStringLiteral("Utilizador: "));
        dialogo.UserControl22_Click();
        dialogo.Ok_Click();
    }
    EXPECT_EQ(nome(), QStringLiteral("utilizador"));
    {
        frmAutorizacoes dialogo;
        // The prompts come in this order, the name and then the e-mail. Both answers are only held
        // by the window until Ok, so the Cancel below drops them.
        scriptedHost().expectInput(QStringLiteral("Rui Matos"), QStringLiteral("Utilizador: "));
        scriptedHost().expectInput(QStringLiteral("rui@carvelo.pt"), QStringLiteral("Email do Utilizador: "));
        dialogo.UserControl22_Click();
        dialogo.UserControl11_Click();
    }
    EXPECT_EQ(nome(), QStringLiteral("utilizador")) << "Cancel stores nothing";
    {
        frmAutorizacoes dialogo;
        scriptedHost().expectInput(QStringLiteral("Rui Matos"), QStringLiteral("Utilizador: "));
        scriptedHost().expectInput(QStringLiteral("rui@carvelo.pt"), QStringLiteral("Email do Utilizador: "));
        dialogo.UserControl22_Click();
        dialogo.Ok_Click();
    }
    EXPECT_EQ(nome(), QStringLiteral("Rui Matos"));
    // The e-mail goes to the rights table, while the name is read back with LerAutorizacao() from
    // the Settings section.
    EXPECT_EQ(naTabela(QStringLiteral("UtilizadorEmail")), QStringLiteral("rui@carvelo.pt"));
}

TEST_F(AutorizacoesDialogoTest, ThePasteFillsTheChosenFieldRecordByRecordInIdOrder)
{
    TempDir pasta;
    // The paste works on the open budget, which is reached through globals. Their values are kept
    // here and put back at the end of the test.
    const QString caminhoAntes = CaminhoOrcamento, baseAntes = CaminhoBaseDados;
    CaminhoBaseDados = pasta.path(QStringLiteral("precos.bdd"));
    BasesDeDados::CriarBaseDados();
    CaminhoOrcamento = pasta.path(QStringLiteral("obra.bvx"));
    BasesDeDados::CriarOrcamento();
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    // Five records against three pasted lines, so the last two show that records beyond the
    // clipboard's lines stay as they were. Each starts with its own number as quantity.
    for (int i = 1; i <= 5; ++i)
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Quantidade) VALUES (?, ?, ?)"),
                            {i, QStringLiteral("art%1").arg(i), double(i)});
    // Builds the answer to the modal window: it picks the table and then the field by their combo
    // boxes and accepts. The field's name is captured as a pointer, so it must be a text that
    // lives until the window opens, as a literal does.
    const auto escolhe = [](const char *campo) {
        return [campo](QWidget &janela) {
            janela.findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("Artigos"));
            janela.findChild<QComboBox *>(QStringLiteral("Combo2"))->setCurrentText(QString::fromLatin1(campo));
            return int(QDialog::Accepted);
        };
    };
    // Reads the table in ID order, the order in which the paste fills it, and joins each pair as
    // in "A-1=1", so one comparison covers both fields.
    const auto arts = [] {
        QStringList r;
        for (db::Recordset a = DbOrcamento.openRecordset(QStringLiteral("SELECT Art, Quantidade FROM Artigos ORDER BY ID"));
             !a.eof(); a.moveNext())
            r.append(a.value(0).toText() + QLatin1Char('=') + a.value(1).toText());
        return r;
    };
    frmAutorizacoes dialogo;

    // Windows line breaks and the spaces around B-2 are both there on purpose: neither may end up
    // in the stored text.
    QGuiApplication::clipboard()->setText(QStringLiteral("A-1\r\n B-2 \r\nC-3"));
    scriptedHost().expectModal(escolhe("Art"), QStringLiteral("frmColarCampo"));
    dialogo.Command2_Click();
    EXPECT_EQ(arts(), (QStringList{"A-1=1", "B-2=2", "C-3=3", "art4=4", "art5=5"}));

    // A clipboard of one value and no line break is nothing to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("Z"));
    scriptedHost().expectModal(escolhe("Art"), QStringLiteral("frmColarCampo"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Nada a colar!"));
    dialogo.Command2_Click();

    // A line that is no number of a number field: the user is told and no record changes.
    QGuiApplication::clipboard()->setText(QStringLiteral("7\n8,5\nmuitos\n"));
    scriptedHost().expectModal(escolhe("Quantidade"), QStringLiteral("frmColarCampo"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("não é válido"));
    dialogo.Command2_Click();
    // The 7 and the 8,5 stand before the bad line and are valid by themselves, so unchanged
    // quantities show that the paste is kept whole or not at all.
    EXPECT_EQ(arts(), (QStringList{"A-1=1", "B-2=2", "C-3=3", "art4=4", "art5=5"}));

    // The decimal comma is understood: "8,5" is stored as the number 8.5.
    QGuiApplication::clipboard()->setText(QStringLiteral("7\n8,5\n"));
    scriptedHost().expectModal(escolhe("Quantidade"), QStringLiteral("frmColarCampo"));
    dialogo.Command2_Click();
    EXPECT_EQ(arts(), (QStringList{"A-1=7", "B-2=8.5", "C-3=3", "art4=4", "art5=5"})) << "a final line break adds no line";

    // The budget is closed before the paths are put back and the temporary folder that holds its
    // file goes away at the end of the test.
    DbOrcamento.close();
    CaminhoOrcamento = caminhoAntes;
    CaminhoBaseDados = baseAntes;
}

TEST_F(AutorizacoesDialogoTest, OnlyTheAdministratorsCodeExactlyIsAccepted)
{
    EXPECT_TRUE(OpcoesCodigoAcesso::CodigoCorrecto(QStringLiteral("00000000"))) << "the installation's default";
    // Once a code is stored, the default stops working. Nothing is trimmed or completed either: a
    // space before or after, a code one digit short and an empty text are all refused.
    defineDefinicao(OpcoesCodigoAcesso::ChaveCodigo, secrets::hashSecret(QStringLiteral("31415926")));
    EXPECT_TRUE(OpcoesCodigoAcesso::CodigoCorrecto(QStringLiteral("31415926")));
    for (const char *errado : {"00000000", " 31415926", "31415926 ", "3141592", ""})
        EXPECT_FALSE(OpcoesCodigoAcesso::CodigoCorrecto(QString::fromLatin1(errado))) << errado;
    defineDefinicao(OpcoesCodigoAcesso::ChaveCodigo, QStringLiteral("31415926"));
    EXPECT_FALSE(OpcoesCodigoAcesso::CodigoCorrecto(QStringLiteral("31415926"))) << "only a hash is taken as the code";
}

TEST_F(AutorizacoesDialogoTest, TheOKRPanelOpensAtMostOnceInThreeHours)
{
    concede({"abrirOKR"});
    // The time is passed in, so the test needs no waiting. With an opening at 10:00, 12:59 and
    // 13:00 exactly are refused and 13:01 is accepted. A refused attempt must not count as an
    // opening, or the one at 12:59 would hold back the one at 13:01.
    const QDateTime dez(QDate(2026, 3, 2), QTime(10, 0));
    EXPECT_TRUE(AutorizacoesPrincipal::AbrePainelOKR(dez)) << "never opened before";
    EXPECT_FALSE(AutorizacoesPrincipal::AbrePainelOKR(dez.addSecs(2 * 3600 + 59 * 60)));
    EXPECT_FALSE(AutorizacoesPrincipal::AbrePainelOKR(dez.addSecs(3 * 3600)));
    EXPECT_TRUE(AutorizacoesPrincipal::AbrePainelOKR(dez.addSecs(3 * 3600 + 60)));
    // A day later the three hours are long past, so the refusal can come only from the right that
    // was taken away.
    concede({"abrirOKR"}, QStringLiteral("0"));
    EXPECT_FALSE(AutorizacoesPrincipal::AbrePainelOKR(dez.addDays(1)));
}

// The firm presets, on the main window's menus.
TEST_F(AutorizacoesDialogoTest, AFirmsPresetMakesItsSixFoldersTheActiveOnes)
{
    const auto tipos = EmpresasGrupo::TiposPasta();
    // Each folder is named after its own key, as in "/duravio/NomePastaObras/", so two folder
    // types that were swapped would be noticed.
    for (const EmpresasGrupo::TipoPasta &tipo : tipos)
        defineDefinicao(EmpresasGrupo::ChavePastaEmpresa(tipo.chave, 3),
                        QStringLiteral("/duravio/") + QString::fromLatin1(tipo.chave) + QLatin1Char('/'));
    defineDefinicao(QStringLiteral("NomePastaObras-Solvarin"), QStringLiteral("/solvarin/obras/"));
    QMenuBar barraMenus;
    QToolBar barra;
    MenuPrincipal menus(barraMenus, barra);

    AutorizacoesPrincipal::AplicaEmpresa(3, &menus);
    for (const EmpresasGrupo::TipoPasta &tipo : tipos) {
        const QString esperada = QStringLiteral("/duravio/") + QString::fromLatin1(tipo.chave) + QLatin1Char('/');
        // A preset must change both the stored active folder and the global in use; if only one
        // changed, the program would work in another folder until it was started again.
        EXPECT_EQ(definicao(QString::fromLatin1(tipo.chave)), esperada) << tipo.chave;
        EXPECT_EQ(*tipo.global, esperada) << tipo.chave;
    }
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("Carvelo/Tornevia")), QStringLiteral("3"));
    EXPECT_TRUE(menus.isChecked(QStringLiteral("mnuDuravio")));
    EXPECT_EQ(menus.legenda(QStringLiteral("CT")), QStringLiteral("Duravio"));
    EXPECT_EQ(NomeEmpresaActiva, QStringLiteral("DURAVIO"));

    // Only the works folder was defined for this firm, so the other five must become empty and not
    // keep Duravio's paths.
    AutorizacoesPrincipal::AplicaEmpresa(2, &menus);
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), QStringLiteral("/solvarin/obras/"));
    EXPECT_EQ(definicao(QStringLiteral("NomePastaDados")), QString()) << "an empty firm folder empties the active one";
    for (const char *item : {"mnuCarvelo", "mnuTornevia", "mnuDuravio"})
        EXPECT_FALSE(menus.isChecked(QString::fromLatin1(item))) << item;
    EXPECT_TRUE(menus.isChecked(QStringLiteral("mnuSolvarin")));
}

// A firm's preset ends as the rights window run unseen with that firm selected and Ok pressed
// ends: every value it stores, in the settings and in the rights table, and the folders in use;
// from a stored firm of its own, another one or none, with rights ticked, refused and odd.
TEST_F(AutorizacoesDialogoTest, AFirmsPresetStoresWhatTheWindowWithThatFirmAndOkStores)
{
    const auto tipos = EmpresasGrupo::TiposPasta();
    // Every firm and folder type gets a path of its own, such as "/e2/NomePastaObras/", so a
    // folder taken from the wrong firm shows in the comparison.
    for (int e = 0; e < EmpresasGrupo::NumeroEmpresas; ++e)
        for (const EmpresasGrupo::TipoPasta &tipo : tipos)
            defineDefinicao(EmpresasGrupo::ChavePastaEmpresa(tipo.chave, e),
                            QStringLiteral("/e%1/").arg(e) + QString::fromLatin1(tipo.chave) + QLatin1Char('/'));
    QStringList chaves = frmAutorizacoes::ChavesDireitos();
    chaves << QStringLiteral("EmailObras") << QStringLiteral("EmailReclamacoes") << QStringLiteral("MesIndicadores")
           << QStringLiteral("AnoIndicadores") << QStringLiteral("Carvelo/Tornevia");
    // Writes down all that is compared as lines of text: for each key the setting and the table's
    // value, for each folder the stored path and the global, and last the option that is no right.
    // A difference is then printed with its key.
    const auto estado = [&] {
        QStringList e;
        for (const QString &c : chaves)
            e << c + QLatin1Char('=') + dialogoTesteAutorizacao(c) + QLatin1Char('/') + naTabela(c);
        for (const EmpresasGrupo::TipoPasta &tipo : tipos)
            e << definicao(QString::fromLatin1(tipo.chave)) + QLatin1Char('/') + *tipo.global;
        e << definicao(QStringLiteral("Ajudas de Custo"));
        return e;
    };
    // The firm stored beforehand: none, two codes that belong to firms, and "7", which belongs to
    // none.
    for (const char *guardada : {"<none>", "1", "3", "7"}) {
        for (int escolhida = 0; escolhida < EmpresasGrupo::NumeroEmpresas; ++escolhida) {
            SCOPED_TRACE(testing::Message() << "stored " << guardada << ", firm " << escolhida);
            // Sets the starting point, and has to run before each of the two ways: the first
            // leaves its results in the settings, the table and the globals, and the second would
            // otherwise start from them and agree too easily.
            const auto repoe = [&] {
                concede({"Acoes", "PTMD"});
                concede({"Tarefas"}, QStringLiteral("2"));
                concede({"Obras-acesso"}, QStringLiteral("0"));
                settings::SaveSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("EmailObras"), QStringLiteral("0"));
                if (QLatin1String(guardada) == QLatin1String("<none>"))
                    settings::DeleteSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("Carvelo/Tornevia"));
                else
                    settings::SaveSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("Carvelo/Tornevia"),
                                          QString::fromLatin1(guardada));
                // Deleted, not set, so that both ways have to supply the value from their own
                // defaults.
                for (const char *c : {"MesIndicadores", "AnoIndicadores"})
                    settings::DeleteSetting(dialogoTesteApp, dialogoTesteDireitos, QString::fromLatin1(c));
                settings::DeleteSetting(dialogoTesteApp, QStringLiteral("Settings"), QStringLiteral("Ajudas de Custo"));
                for (std::size_t i = 0; i < tipos.size(); ++i)
                    *tipos[i].global = QStringLiteral("/em-uso/%1/").arg(i);
            };
            repoe();
            {
                // The window lives in a block of its own, so it is gone before the starting point
                // is set again. It is never shown; selecting the firm and calling Ok_Click() is
                // enough.
                frmAutorizacoes dialogo;
                dialogo.Option1[std::size_t(escolhida)]->setChecked(true);
                dialogo.Ok_Click();
            }
            const QStringList pelaJanela = estado();
            repoe();
            frmAutorizacoes::AplicaEmpresa(escolhida);
            EXPECT_EQ(estado(), pelaJanela);
        }
    }
}

TEST_F(AutorizacoesDialogoTest, AStoredFirmCodeOfNoFirmSelectsNoneAndOkKeepsTheFoldersInUse)
{
    settings::SaveSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("Carvelo/Tornevia"), QStringLiteral("7"));
    PastaObras = QStringLiteral("/em-uso/obras/");
    frmAutorizacoes dialogo;
    // No firm is selected, which is given as -1. The window then shows the folders held by the
    // globals, and Ok stores those as the active ones and leaves the code 7 alone.
    EXPECT_EQ(dialogo.EmpresaSeleccionada(), -1);
    EXPECT_EQ(dialogo.Text2->text(), QStringLiteral("/em-uso/obras/"));
    dialogo.Ok_Click();
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), QStringLiteral("/em-uso/obras/"));
    EXPECT_EQ(dialogoTesteAutorizacao(QStringLiteral("Carvelo/Tornevia")), QStringLiteral("7"));

    frmUpdate notas;
    EXPECT_EQ(notas.windowTitle(), QStringLiteral("Actualizações"));
    EXPECT_TRUE(notas.Text1->toPlainText().startsWith(QStringLiteral("Versão 3:")));
    notas.show();
    notas.Sair_Click();
    EXPECT_FALSE(notas.isVisible());
}

TEST_F(AutorizacoesDialogoTest, TheFirmsEditorsOpenFromTheDialogOnTheirFirmsFiles)
{
    TempDir solvarin;
    // The folder exists but is empty, so the firm's configuration file cannot be opened and the
    // editor has to report it.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo-Solvarin"), solvarin.path() + QLatin1Char('/'));
    defineDefinicao(QStringLiteral("NomePastaDados-Solvarin"), QStringLiteral("/solvarin/dados/"));
    settings::SaveSetting(dialogoTesteApp, dialogoTesteDireitos, QStringLiteral("Carvelo/Tornevia"), QStringLiteral("2"));
    frmAutorizacoes dialogo;

    // The third firm has no configuration file yet: the editor says so and edits nothing.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível abrir o ficheiro"));
    // The expectations follow the order of events: first the message about the file, then the
    // editor itself. The title is checked inside the answer, while the window still exists.
    scriptedHost().expectModal(
        [](QWidget &janela) {
            EXPECT_EQ(janela.windowTitle(), QStringLiteral("Configuração Empresa - Solvarin"));
            return 0;
        },
        QStringLiteral("frmAutorizacoesConfig"));
    dialogo.UserControl20_Click();
    EXPECT_EQ(PastaControlo, solvarin.path() + QLatin1Char('/'));
    EXPECT_EQ(PastaDadosEmpresa, QStringLiteral("/solvarin/dados/"));

    // The users' matrix works on the first firm's file; afterwards the dialog points at its firm.
    scriptedHost().expectModal(
        [this](QWidget &) {
            // Checked while the users' matrix is open, because the control folder is switched to
            // the first firm only for that time and is back at Solvarin's when the command
            // returns.
            EXPECT_EQ(PastaControlo, carvelo.path() + QLatin1Char('/'));
            return 0;
        },
        QStringLiteral("frmAutorizacoesUtilizadores"));
    dialogo.Command1_Click();
    EXPECT_EQ(PastaControlo, solvarin.path() + QLatin1Char('/'));
    EXPECT_FALSE(dialogo.UserControl16->isEnabled()) << "the goals window is not part of this build yet";
}

// The window reads the user's rights and options in a few statements, not one a box, and Ok
// writes every right the administrator changed in one transaction: a statement a right, and the
// user's rows counted once.
TEST_F(AutorizacoesDialogoTest, TheWindowReadsTheUsersRowsOnceAndOkWritesTheChangedRightsTogether)
{
    concede({"Acoes"});
    // The counter runs on for the whole process, so only the difference between two readings means
    // anything.
    quint64 antes = db::statementsPrepared();
    frmAutorizacoes dialogo;
    const quint64 lidas = db::statementsPrepared() - antes;
    // The two boxes are checked along with the count, so that few statements cannot be had by
    // reading wrong values.
    EXPECT_TRUE(dialogo.Check[13]->isChecked());
    EXPECT_FALSE(dialogo.Check[12]->isChecked());
    EXPECT_LE(lidas, 10u) << lidas << ": the rights store and the options each read once";

    const QStringList chaves = frmAutorizacoes::ChavesDireitos();
    int mudadas = 0;
    for (QCheckBox *caixa : dialogo.Check) {
        if (caixa && caixa->isEnabled()) {
            // Every enabled box is turned over. Acoes was the only right granted, so it must end
            // as 0 and all the others as 1.
            caixa->setChecked(!caixa->isChecked());
            ++mudadas;
        }
    }
    antes = db::statementsPrepared();
    dialogo.Ok_Click();
    const quint64 escritas = db::statementsPrepared() - antes;
    // One statement a right and six more for everything else: 30 rights would allow 36. Counting
    // the user's rows anew for each right would go well over that.
    EXPECT_LE(escritas, quint64(chaves.size()) + 6) << escritas << " for " << chaves.size() << " rights";
    EXPECT_EQ(naTabela(QStringLiteral("Acoes")), QStringLiteral("0"));
    for (const QString &chave : chaves) {
        if (chave != QLatin1String("Acoes")) {
            EXPECT_EQ(naTabela(chave), QStringLiteral("1")) << chave.toStdString();
        }
    }
    EXPECT_GT(mudadas, chaves.size()) << "the e-mail switches, which are no rights, changed too";
}
