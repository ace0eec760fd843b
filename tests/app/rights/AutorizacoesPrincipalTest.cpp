/*
 * Builds the real main window over a temporary rights database and checks which menu items,
 * buttons and panels the stored rights leave open. Tests grant rights by writing rows of
 * ConfUtilizadores, then have the window read them again and compare the widgets and globals with
 * what is expected. Gated items are usually forced open first, so that a closed one proves the
 * rights step closed it. Modal dialogs are answered by drivers queued before the command that
 * opens them. Firm folders, the active firm and the window registry are process-wide, so the
 * fixture resets them around each test.
 */
#include "app/FixtureApp.h"

#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "app/rights/AutorizacoesPrincipal.h"
#include "app/rights/frmAutorizacoes.h"
#include "common/AutorizacoesPedeSegredo.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BaseConfiguracao.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <array>
#include <set>

namespace {

// The enabled and shown gated items of the menus, the OKR button and panel included. The menu
// bar's blank spacer s1 opens nothing and shows whenever the rights have been read.
std::set<QString> principalAbertos(const frmMain &m)
{
    // Both conditions are needed because a refused item may be hidden or only disabled; either way
    // it counts as closed.
    std::set<QString> abertos;
    for (const QString &nome : AutorizacoesPrincipal::MenusControlados()) {
        if (nome != QLatin1String("s1") && m.Menus->isVisible(nome) && m.Menus->isEnabled(nome))
            abertos.insert(nome);
    }
    if (m.Menus->botao(QStringLiteral("VerPlaneamento"))->isVisible())
        abertos.insert(QStringLiteral("VerPlaneamento"));
    // isHidden reads the widget's own flag and ignores its parents, unlike isVisible above, which
    // also needs the main window on screen.
    if (!m.Command1->isHidden())
        abertos.insert(QStringLiteral("Command1"));
    if (!m.Picture1->isHidden())
        abertos.insert(QStringLiteral("Picture1"));
    return abertos;
}

// Gives the most open starting state. Without it a small set after AplicaAutorizacoes could simply
// mean that the items had never been opened.
void principalAbreTudo(frmMain &m)
{
    for (const QString &nome : AutorizacoesPrincipal::MenusControlados()) {
        m.Menus->setVisible(nome, true);
        m.Menus->setEnabled(nome, true);
    }
    m.Menus->setBotaoVisible(QStringLiteral("VerPlaneamento"), true);
    m.Command1->setVisible(true);
    m.Picture1->setVisible(true);
}

// A prompt for the code answered with what a user types.
ui::ScriptedDialogHost::ModalDriver principalEscreveCodigo(const QString &codigo, int resultado = QDialog::Accepted)
{
    // The captures are copies because the driver runs later, inside the modal call, when the
    // caller's temporary string is gone. The returned number stands as the dialog's result; no
    // button is pressed.
    return [codigo, resultado](QWidget &caixa) {
        auto *texto = caixa.findChild<QLineEdit *>(QStringLiteral("TXT"));
        EXPECT_EQ(texto->echoMode(), QLineEdit::Password) << "what is typed is hidden";
        texto->setText(codigo);
        return resultado;
    };
}

} // namespace

// The main window as built, the first firm's rights store holding the user's rows with every
// right refused.
class AutorizacoesPrincipalTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        WindowRegistry::clear();
        // Closed before the folder setting changes, so that the code under test opens this test's
        // store and not one still open from before.
        FuncoesPublicas::FechaConfiguracao();
        // Keeps the text behind each global pointer, in the order of TiposPasta; TearDown writes
        // it back by the same index. The array has six places, so a seventh folder type needs a
        // larger one.
        const auto tipos = EmpresasGrupo::TiposPasta();
        for (std::size_t i = 0; i < tipos.size(); ++i)
            globaisAntes[i] = *tipos[i].global;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), carvelo.path() + QLatin1Char('/'));
        BaseConfiguracao::CriaFicheiro(carvelo.path(QStringLiteral("carvelo.configur")));
        db::Database c = configuracao();
        FuncoesPublicas::CriaAutorizacoesUtilizador(c, FuncoesPublicas::UtilizadorActual());
        // The update reaches only rows that exist, so it must follow CriaAutorizacoesUtilizador.
        // From here a test holds just the rights it grants itself.
        c.execute(fixtureDoor(), QStringLiteral("UPDATE ConfUtilizadores SET valor = '0' WHERE campo NOT IN ('Utilizador', 'UtilizadorEmail')"));
        // Start-up and the preset read the active firm's control folder, which holds no
        // cost-control database: the works list is not part of these tests.
        PastaControlo = carvelo.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // Null when a test ends before constroi has run. The window goes first, while the registry
        // and the configuration it may use are still there.
        if (principal) {
            principal->MDIArea->closeAllSubWindows();
            // No event loop runs here, so deletions put off by deleteLater are delivered by hand
            // before the main window is destroyed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            principal.reset();
        }
        WindowRegistry::clear();
        FuncoesPublicas::FechaConfiguracao();
        const auto tipos = EmpresasGrupo::TiposPasta();
        for (std::size_t i = 0; i < tipos.size(); ++i)
            *tipos[i].global = globaisAntes[i];
        // The firm test expects this name to be empty at its start, so a firm chosen in one test
        // must not reach the next.
        NomeEmpresaActiva.clear();
        MostraProcedimentos = false;
        FixtureApp::TearDown();
    }

    // The window is shown and its events processed so that isVisible means something. The new
    // window is complete before the assignment destroys an old one, so a test that wants a second
    // window resets principal first. The reference dies with that window.
    frmMain &constroi()
    {
        principal = std::make_unique<frmMain>();
        principal->show();
        QCoreApplication::processEvents();
        return *principal;
    }
    db::Database configuracao() { return db::Database::open(carvelo.path(QStringLiteral("carvelo.configur"))); }
    // Adds to the rights already held and takes none away. Menu items do not follow the store by
    // themselves: they change when AplicaAutorizacoes next runs.
    void concede(std::initializer_list<const char *> chaves)
    {
        db::Database c = configuracao();
        for (const char *chave : chaves)
            FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QString::fromLatin1(chave),
                                                  QStringLiteral("1"));
    }

    TempDir carvelo;
    std::array<QString, 6> globaisAntes;
    std::unique_ptr<frmMain> principal;
};

TEST_F(AutorizacoesPrincipalTest, AUserHoldingTwoRightsSeesExactlyTheItemsTheyOpen)
{
    concede({"Acoes", "Compras"});
    frmMain &m = constroi();
    principalAbreTudo(m);
    m.AplicaAutorizacoes();
    // The whole set is compared, so an item opened in excess fails just as a missing one does.
    EXPECT_EQ(principalAbertos(m), (std::set<QString>{QStringLiteral("mnuAcoes"), QStringLiteral("mnuAcoesMelhoriaSistema"),
                                                       QStringLiteral("mnuindic"), QStringLiteral("mnuPS02")}));
    EXPECT_FALSE(m.Menus->isVisible(QStringLiteral("mnuEmpresa"))) << "no firm right: the quality menu stays hidden";
    EXPECT_FALSE(MostraProcedimentos);

    // A right of "-1" or "2" opens nothing; a firm's "-1" does.
    {
        // The block ends the connection before the rights are read again.
        db::Database c = configuracao();
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("PTMD"), QStringLiteral("-1"));
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Obras-acesso"),
                                              QStringLiteral("2"));
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("AcessoSolvarin"),
                                              QStringLiteral("-1"));
    }
    m.AplicaAutorizacoes();
    // Four items were open before. The firm's "-1" adds mnuSolvarin, mnuEmpresa and CT, making
    // seven, while PTMD at "-1" and Obras-acesso at "2" add none. Nothing was forced open this
    // time, so AplicaAutorizacoes has to open items as well as close them.
    EXPECT_EQ(principalAbertos(m), (std::set<QString>{QStringLiteral("mnuAcoes"), QStringLiteral("mnuAcoesMelhoriaSistema"),
                                                       QStringLiteral("mnuindic"), QStringLiteral("mnuPS02"),
                                                       QStringLiteral("mnuSolvarin"), QStringLiteral("mnuEmpresa"),
                                                       QStringLiteral("CT")}));
    EXPECT_FALSE(MostraProcedimentos) << "only the first firm's right shows the procedures";
}

// The cost-control menu opens the works register and its results: it shows for the rights they
// answer to, and for no other.
TEST_F(AutorizacoesPrincipalTest, TheCostControlMenuShowsForAUserWithAWorksRight)
{
    frmMain &m = constroi();
    principalAbreTudo(m);
    m.AplicaAutorizacoes();
    EXPECT_FALSE(m.Menus->isVisible(QStringLiteral("mnuControledeCustos"))) << "no right";
    for (const char *direito : {"Obras-acesso", "Obras-editardados"}) {
        SCOPED_TRACE(direito);
        concede({direito});
        m.AplicaAutorizacoes();
        EXPECT_TRUE(m.Menus->isVisible(QStringLiteral("mnuControledeCustos")));
        // The right is taken back, so that in the second pass Obras-editardados is the only one in
        // the store.
        configuracao().execute(fixtureDoor(), QStringLiteral("UPDATE ConfUtilizadores SET valor = '0' WHERE campo = ?"), {QString::fromLatin1(direito)});
    }
}

TEST_F(AutorizacoesPrincipalTest, WithoutTheConfigurationFileEveryGatedItemIsHiddenOrDisabled)
{
    concede({"Orcamentos-acesso", "PTMD", "Empresa", "AcessoCarvelo", "verOKR", "GestaoComercial"});
    frmMain &m = constroi();
    m.AplicaAutorizacoes();
    // Shows the rights working while the file is there; the empty set further down can then be put
    // down to the missing store.
    EXPECT_TRUE(m.Menus->isVisible(QStringLiteral("mnuPTMD")));
    EXPECT_TRUE(MostraProcedimentos);

    // After the rights dialog, with the store out of reach: nothing stays open.
    TempDir vazia;
    defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), vazia.path());
    // Must follow the change of folder: the next read then looks in the empty folder and does not
    // go on using a file already open.
    FuncoesPublicas::FechaConfiguracao();
    principalAbreTudo(m);
    m.AplicaAutorizacoes();
    EXPECT_TRUE(principalAbertos(m).empty());
    EXPECT_FALSE(MostraProcedimentos);

    // At start-up, with no file in the control folder, the rights step does not run, and every
    // gated item is closed all the same.
    principal.reset();
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), vazia.path());
    defineDefinicao(QStringLiteral("CarregarAuto"), QStringLiteral("False"));
    frmMain &arranque = constroi();
    // Opened between construction and MDIForm_Load, so that the load itself has to do the closing.
    principalAbreTudo(arranque);
    arranque.MDIForm_Load();
    EXPECT_TRUE(principalAbertos(arranque).empty());
    arranque.MDIForm_Unload();
}

TEST_F(AutorizacoesPrincipalTest, AWrongCodeOpensNothingAndTheRightOneOpensTheRightsDialog)
{
    frmMain &m = constroi();
    for (const char *errado : {"00000001", " 00000000", ""}) {
        scriptedHost().expectModal(principalEscreveCodigo(QString::fromLatin1(errado)), QStringLiteral("frmPedeSegredo"));
        // True tells that the command ran, not that the code was accepted.
        EXPECT_TRUE(m.Menus->executa(QStringLiteral("mnuConfigurar")));
    }
    // The same text is accepted further down; here only the dialog result differs, so a cancelled
    // prompt counts as a refusal whatever was typed.
    scriptedHost().expectModal(principalEscreveCodigo(QStringLiteral("00000000"), QDialog::Rejected),
                               QStringLiteral("frmPedeSegredo"));
    m.Menus->executa(QStringLiteral("mnuConfigurar"));
    // Three wrong codes and one cancelled prompt make four. A rights dialog opened behind one of
    // them would make a fifth.
    EXPECT_EQ(scriptedHost().asked().size(), 4) << "no dialog opened behind a wrong or cancelled code";

    // The right code opens the dialog; when it closes the rights are applied again.
    m.AplicaAutorizacoes();
    // Granted after the rights were applied, so the item is still disabled. Its change at the end
    // can then only come from the rights being applied again when the dialog closes.
    concede({"Tarefas"});
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnutarefas")));
    scriptedHost().expectModal(principalEscreveCodigo(QStringLiteral("00000000")), QStringLiteral("frmPedeSegredo"));
    // The second answer in the queue: the prompt comes first, then the dialog. It closes with
    // Rejected, so the rights are applied again even after a cancel.
    scriptedHost().expectModal(
        [](QWidget &dialogo) {
            EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Configuração de autorizações"));
            return int(QDialog::Rejected);
        },
        QStringLiteral("frmAutorizacoes"));
    m.Menus->executa(QStringLiteral("mnuConfigurar"));
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnutarefas")));
}

TEST_F(AutorizacoesPrincipalTest, ChoosingTheFourthFirmMakesItsSixFoldersTheActiveOnesAndClosesTheWindows)
{
    const auto tipos = EmpresasGrupo::TiposPasta();
    // The stated QString return type makes an owned string. Where operator+ gives a
    // QStringBuilder, a deduced type would hold references to temporaries already destroyed.
    const auto pastaDuravio = [](const EmpresasGrupo::TipoPasta &tipo) -> QString {
        return QStringLiteral("/duravio/") + QString::fromLatin1(tipo.chave) + QLatin1Char('/');
    };
    for (const EmpresasGrupo::TipoPasta &tipo : tipos) {
        // Firms are counted from zero, so 3 is the fourth. This key holds the firm's own folder,
        // the bare key below the active one; "/antes/" there makes an unchanged folder easy to
        // tell.
        defineDefinicao(EmpresasGrupo::ChavePastaEmpresa(tipo.chave, 3), pastaDuravio(tipo));
        defineDefinicao(QString::fromLatin1(tipo.chave), QStringLiteral("/antes/"));
    }
    concede({"AcessoDuravio"});
    frmMain &m = constroi();
    m.AplicaAutorizacoes();
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuDuravio")));
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnuSolvarin")));
    EXPECT_EQ(NomeEmpresaActiva, QString()) << "the stored firm, the first, is not the user's: no preset runs";
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), QStringLiteral("/antes/"));

    QPointer<ChildWindow> aberta = new ChildWindow(QStringLiteral("frmQualquer"));
    WindowRegistry::show(aberta);
    m.Menus->executa(QStringLiteral("mnuDuravio"));
    // Each folder has to change in two places, the stored setting and the global string.
    for (const EmpresasGrupo::TipoPasta &tipo : tipos) {
        EXPECT_EQ(definicao(QString::fromLatin1(tipo.chave)), pastaDuravio(tipo)) << tipo.chave;
        EXPECT_EQ(*tipo.global, pastaDuravio(tipo)) << tipo.chave;
    }
    // The stored name is in mixed case while NomeEmpresaActiva is in capitals, so a plain
    // comparison of the two fails.
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("CarveloTornevia")),
              QStringLiteral("Duravio"));
    EXPECT_EQ(NomeEmpresaActiva, QStringLiteral("DURAVIO"));
    EXPECT_TRUE(m.Menus->isChecked(QStringLiteral("mnuDuravio")));
    // Closed windows leave the list only once their deferred deletion is delivered, and no event
    // loop is running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.MDIArea->subWindowList().isEmpty()) << "every child window closes";

    // A firm the user may not enter is not switched to, whatever calls its command.
    m.Menus->executa(QStringLiteral("mnuSolvarin"));
    // Calling the handler directly passes by the disabled menu item, so the handler has to check
    // the right itself.
    m.mnuSolvarin_Click();
    EXPECT_EQ(NomeEmpresaActiva, QStringLiteral("DURAVIO"));
    // Expects "/duravio/NomePastaObras/", which holds as long as the third entry of TiposPasta has
    // that key.
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), pastaDuravio(tipos[2]));
}

TEST_F(AutorizacoesPrincipalTest, EachOptionSwitchInvertsItsGlobalAndItsMarkAndChoosingItTwiceRestoresBoth)
{
    frmMain &m = constroi();
    const std::pair<const char *, bool *> opcoes[] = {{"mnuCarregarAuto", &CarregarUltimoOrcamento},
                                                      {"mnuActualizarAuto", &ActualizacaoAutomatica},
                                                      {"mnuCorArtigos", &CorPrecosDirectos}};
    for (const auto &[item, global] : opcoes) {
        // Read and not assumed, so the test works from either state. The second choice also puts
        // the global back for later tests.
        const bool antes = *global;
        m.Menus->executa(QString::fromLatin1(item));
        EXPECT_EQ(*global, !antes) << item;
        EXPECT_EQ(m.Menus->isChecked(QString::fromLatin1(item)), !antes) << item;
        m.Menus->executa(QString::fromLatin1(item));
        EXPECT_EQ(*global, antes) << item;
        EXPECT_EQ(m.Menus->isChecked(QString::fromLatin1(item)), antes) << item;
    }
    // The font window opens beside the others, once however often it is asked for.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_TRUE(m.Menus->executa(QStringLiteral("mnuTamanhoLetra")));
    const QList<QMdiSubWindow *> abertas = m.MDIArea->subWindowList();
    // An assertion that stops the test, since front() below needs a list that is not empty.
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas.front()->widget()->objectName(), QStringLiteral("frmLetra"));
}

// The OKR button opens the panel on today's quarter and recomputes its rows; each step of the
// scroll bar moves one quarter and recomputes that one. Only a user who may edit the goals writes.
TEST_F(AutorizacoesPrincipalTest, TheOkrPanelStepsQuartersAndRecomputesOnlyForAGoalEditor)
{
    // 10 May falls in the second quarter, hence "T2/2025" below. The time is fixed for the whole
    // process until it is released at the end.
    Relogio::DefineAgora(QDateTime(QDate(2025, 5, 10), QTime(9, 0)));
    EsquemaControloCustos::CriaFicheiroFirma(EsquemaControloCustos::Base::Okr, carvelo.path(QStringLiteral("carvelo.okr")));
    // The stored result of 9 is a marker: a row still at 9 was not recomputed, and one that has
    // become Null was.
    const auto linha = [&](const char *trimestre) {
        db::Database f = db::Database::open(carvelo.path(QStringLiteral("carvelo.okr")));
        f.execute(fixtureDoor(), QStringLiteral("INSERT INTO okr (trimestre, resultadodosgq, processoSGQ, colunaSGQ, meta0, meta, resultado) "
                                 "VALUES (?, 1, 'Produção', 'Exclusões', '0', '1', 9)"),
                  {QString::fromLatin1(trimestre)});
        return f.lastInsertId();
    };
    // Opens the file anew on each call, so it reads what the panel has really written and not a
    // value held in memory.
    const auto resultado = [&](qint64 id) {
        db::Database f = db::Database::open(carvelo.path(QStringLiteral("carvelo.okr")));
        return f.scalar(QStringLiteral("SELECT resultado FROM okr WHERE ID = ?"), {id});
    };
    const qint64 t2 = linha("T2/2025"), t1 = linha("T1/2025"), t4 = linha("T4/2024"), t1seguinte = linha("T1/2026");

    concede({"VerOKR"});
    frmMain &m = constroi();
    m.AplicaAutorizacoes();
    EXPECT_FALSE(m.Command1->isHidden());
    // The button is a toggle: this click opens the panel, the next closes it, and the third opens
    // it again with the editing right.
    m.Command1_Click();
    EXPECT_FALSE(m.Picture1->isHidden());
    EXPECT_EQ(m.Text1->text(), QStringLiteral("T2/2025"));
    EXPECT_TRUE(m.Text1->font().bold());
    EXPECT_EQ(resultado(t2), db::Value(9.0)) << "seeing the panel writes nothing";
    m.Command1_Click();
    EXPECT_TRUE(m.Picture1->isHidden());

    // AplicaAutorizacoes is not called after this grant, yet the next click already recomputes.
    concede({"Empresa"});
    m.Command1_Click();
    EXPECT_TRUE(resultado(t2).isNull()) << "an indicator with no value stores Null";
    m.HScroll3->setValue(90); // one quarter back, however far the thumb moved
    EXPECT_EQ(m.Text1->text(), QStringLiteral("T1/2025"));
    EXPECT_FALSE(m.Text1->font().bold());
    EXPECT_TRUE(resultado(t1).isNull());
    // The quarter next in line keeps its 9, so a step recomputes the quarter it arrives at and no
    // other.
    EXPECT_EQ(resultado(t4), db::Value(9.0));
    // One step back from the first quarter crosses into the year before.
    m.HScroll3->setValue(89);
    EXPECT_EQ(m.Text1->text(), QStringLiteral("T4/2024"));
    EXPECT_TRUE(resultado(t4).isNull());
    // Five steps forward from T4/2024 pass T1, T2, T3 and T4 of 2025 and end at T1/2026. Each
    // value differs from the last, as a scroll bar signals nothing when its value stays the same.
    for (int v : {90, 91, 92, 93, 94})
        m.HScroll3->setValue(v);
    EXPECT_EQ(m.Text1->text(), QStringLiteral("T1/2026"));
    EXPECT_TRUE(resultado(t1seguinte).isNull());
    Relogio::DefineAgora(std::nullopt);
}

// The start reads the user's rights in one statement, not one a right, and the next start sees
// what another workstation changed since; so does a menu row's guard of several rights. Advanced
// Settings closed by Cancel reads them once for its boxes and once as the main window applies
// them again, and writes nothing.
TEST_F(AutorizacoesPrincipalTest, TheStartAndAdvancedSettingsReadTheRightsInAFewStatements)
{
    // The firm applied with them: its options are the same rows, read in the one statement.
    concede({"Obras-acesso", "Compras", "AcessoCarvelo", "Orcamentos-acesso"});
    frmMain &m = constroi();
    m.AplicaAutorizacoes();
    // The counter is a running total, so a cost is the difference of two readings. The rights were
    // applied once before, which keeps work done only the first time out of the count.
    quint64 antes = db::statementsPrepared();
    m.AplicaAutorizacoes();
    const quint64 arranque = db::statementsPrepared() - antes;
    EXPECT_EQ(arranque, 1u) << "one statement a right read, or the rows read again for the options " << arranque;
    antes = db::statementsPrepared();
    EXPECT_TRUE(GuardasComandos::Permite(QStringLiteral("mnuORCAM")));
    EXPECT_EQ(db::statementsPrepared() - antes, 1u) << "the tenders' row asks a firm's access and the tenders' right";
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnutarefas")));
    concede({"Tarefas"});
    m.AplicaAutorizacoes();
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnutarefas"))) << "a right another workstation granted";

    const auto linhas = [this] {
        db::Database c = configuracao();
        QStringList l;
        // The ID is part of each entry, so a row written again under a new ID shows even when its
        // field and value are the same.
        for (db::Recordset r = c.openRecordset(QStringLiteral("SELECT ID, campo, valor FROM ConfUtilizadores ORDER BY ID")); !r.eof(); r.moveNext())
            l << r.value(0).toText() + r.value(1).toText() + r.value(2).toText();
        return l;
    };
    const QStringList guardadas = linhas();
    scriptedHost().expectModal(principalEscreveCodigo(QStringLiteral("00000000")), QStringLiteral("frmPedeSegredo"));
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto &dialogo = static_cast<frmAutorizacoes &>(w);
            // Every box is flipped before the cancel, so a dialog that saved on closing would
            // change the rows. The array can hold null places, which are skipped.
            for (QCheckBox *caixa : dialogo.Check)
                if (caixa)
                    caixa->setChecked(!caixa->isChecked());
            return int(QDialog::Rejected);
        },
        QStringLiteral("frmAutorizacoes"));
    antes = db::statementsPrepared();
    m.Menus->executa(QStringLiteral("mnuConfigurar"));
    const quint64 configurar = db::statementsPrepared() - antes;
    // Proves that both dialogs really opened; otherwise a low count could just mean that nothing
    // had run.
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    // A ceiling and not an exact count: it leaves room for a few more statements but not for one
    // per right.
    EXPECT_LE(configurar, 10u) << configurar;
    EXPECT_EQ(linhas(), guardadas) << "Cancel writes no right";
}
