#include "app/main/ComandosFixture.h"

#include "app/main/GuardasComandos.h"
#include "app/main/ModeloMenus.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "platform/ui/DialogHost.h"
#include "quality/JanelasQualidade.h"
#include "quality/data/EsquemaQualidade.h"
#include "support/Fixture.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

using ui::MsgAnswer;

namespace {

// Every menu item that opens a window of another area.
constexpr const char *modulosItens[] = {
    "mnucontrolecustos", "mapascomparativos", "menuauto", "mnutrabalhosamais", "mnuPlanoGeral", "planosemanal2",
    "mnuPlaneamentoCapitulos", "mnuControleConsultas", "mnucurvaABC", "mnuControleEncomendas",
    "mnuResultadosGlobal", "mnuResultadosPorObra", "mnuConfiguracoes", "mnudadosempresa", "mnuFObras", "mnuIVA",
    "mnulancamentos", "mnuClientes", "mnufaturasclientes", "mnufornecedores", "mnufornecimentos", "mnupagamentos",
    "mnuPR022", "mnutarefasob", "mnuregistomoeq", "mnulistagemobras", "mnulistagemgarantias",
    "mnulistagementidades", "custosmaoobra", "listarficheiros", "mnucorrclientes", "mnucanvas", "mnuscrum",
    "custos", "mnumostratutorial", "mnuobras", "mnucontroleproducao", "mnuPR01", "mnuPR02", "mnuPS01", "mnuPS02",
    "mnuPS03", "mnuMarketing", "mnuobjetivosmetas", "mnuBSC", "mnuespecialidades", "mnuListaFornecedores",
    "mnupotenciais", "mnuReclamacoes", "mnuAcoes", "mnuAcoesMelhoriaSistema", "mnuAcoesMelhoria",
    "mnutarefasobras", "mnuAc", "mnuResumo", "mnuArtigos", "mnuActividades", "mnuRecursos", "mnuGrupos",
    "mnuBDActividades", "mnuBDGrupos", "mnuBDRecursos", "mnuPropriedadesRUD", "mnuexportar",
    "mnuPrecosDirectos", "mnuMapasComparativos", "mnuquantidades", "mnuMargens", "mnuMargensCapitulos",
    "mnuSeguranca", "mnuActualizar",
};

// A window whose load asks a question and holds its own drawing meanwhile, as a list that
// fills itself does.
class JanelaQuePerguntaAoAbrir final : public ChildWindow
{
public:
    // The name matches the one the test registers the factory under, so WindowRegistry::find and
    // the command mnuControleConsultas both reach this window.
    JanelaQuePerguntaAoAbrir() : ChildWindow(QStringLiteral("frmControleConsultas")) {}

protected:
    // The question is asked from inside the show event, so whatever code is opening the window is
    // still on the stack while the message is up. That is the nesting the test is after.
    void showEvent(QShowEvent *evento) override
    {
        ChildWindow::showEvent(evento);
        CarregaUmaVez([this] {
            // The suspension lasts as long as this local object, so it spans the message below and
            // ends when the lambda returns. Moving it into a smaller scope would release the
            // drawing before the question and leave the overlap untested.
            const JanelaPrincipal::DesenhoSuspenso desenho(*this);
            ui::dialogHost().message(QStringLiteral("Sem consultas."), QString(), ui::MsgButtons::OkOnly,
                                     ui::MsgIcon::Information, ui::MsgDefault::Button1);
            return true;
        });
    }
};

} // namespace

// Adds nothing to ComandosTest; it only gives these tests a suite name of their own over the
// shared set-up.
class ModulosTest : public ComandosTest
{
};

TEST_F(ModulosTest, WithNothingRegisteredEveryModuleItemIsDisabledAndSaysWhy)
{
    // A budget is open, so the lack of one cannot be what disables the budget items; what remains
    // for every item in the list is the window that nobody registered.
    abreOrcamento(true);
    for (const char *item : modulosItens) {
        SCOPED_TRACE(item);
        const QAction *accao = m().Menus->accao(QString::fromLatin1(item));
        ASSERT_NE(accao, nullptr);
        EXPECT_FALSE(accao->isEnabled());
        EXPECT_EQ(accao->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        // A false result here means that no command ran at all. It differs from a command stopped
        // by its guard, which can return true and still open nothing, as the budget test below
        // shows.
        EXPECT_FALSE(executa(item)) << "the command does not run either";
    }

    // The item comes alive when its window registers.
    registaGravadora(QStringLiteral("frmControleCustos"));
    // The test calls no refresh between the registration and this check, so registering the window
    // has to be enough to change both the enabling and the tip.
    EXPECT_TRUE(m().Menus->accao(QStringLiteral("mnucontrolecustos"))->isEnabled());
    EXPECT_NE(m().Menus->accao(QStringLiteral("mnucontrolecustos"))->toolTip(),
              Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

// Three ways of opening are compared by running commands twice: a shared window is brought
// forward, an editor is reused for the same reference, and the curve is replaced by a fresh
// window.
TEST_F(ModulosTest, WindowsOpenThroughTheRegistryInTheirInstanceKind)
{
    abreOrcamento(true);
    registaGravadora(QStringLiteral("frmControleCustos"));
    // The policy would allow a second editor, yet two runs of menuauto must leave one. The reuse
    // therefore comes from the command, which looks for an editor of the same reference, here 0,
    // and not from the registry.
    registaGravadora(QStringLiteral("frmAutos2"), WindowRegistry::Policy::New);
    registaGravadora(QStringLiteral("frmCurvaABC"));

    for (int vez = 0; vez < 2; ++vez) {
        executa("mnucontrolecustos");
        executa("menuauto");
    }
    EXPECT_TRUE(ModoObras);
    EXPECT_EQ(abertas(QStringLiteral("frmControleCustos")), 1) << "shared: brought forward";
    ASSERT_EQ(abertas(QStringLiteral("frmAutos2")), 1) << "one editor per reference: brought forward";
    EXPECT_EQ(UltimoAuto, 0);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmAutos2"))->property("estareferencia").toInt(), 0);

    // The curve is reloaded: the open one goes, a new one comes.
    executa("mnucurvaABC");
    // A QPointer turns null when its window is destroyed. With a plain pointer, the new window
    // could be given the old one's address and the comparison below would wrongly call them the
    // same.
    QPointer<ChildWindow> primeira = WindowRegistry::find(QStringLiteral("frmCurvaABC"));
    executa("mnucurvaABC");
    // Deletions asked for with deleteLater wait for the event loop, which does not run here.
    // Sending them by hand removes the replaced window before the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(abertas(QStringLiteral("frmCurvaABC")), 1);
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmCurvaABC")), primeira.data());
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(ModulosTest, BudgetCommandsNeedAnOpenBudgetWhateverCallsThem)
{
    registaGravadora(QStringLiteral("frmControleCustos"));
    registaGravadora(QStringLiteral("frmResumo"));
    // The return value tells that the command was handled, not that a window opened: it is true
    // here although the guard refuses for want of a budget, so the counts below carry the real
    // check.
    EXPECT_TRUE(executa("mnucontrolecustos"));
    // The navigator's nodes run their items' commands the same way.
    EXPECT_TRUE(executa("mnuResumo"));
    EXPECT_EQ(abertas(QStringLiteral("frmControleCustos")), 0);
    EXPECT_EQ(abertas(QStringLiteral("frmResumo")), 0);
    // With a budget open these commands leave ModoObras set, so finding it still false shows that
    // the refusal came before the mode was changed.
    EXPECT_FALSE(ModoObras);
}

TEST_F(ModulosTest, RightsGuardTheWorksRegisterAndTheCommercialMenu)
{
    registaGravadora(QStringLiteral("frmControle"));
    // Hidden at the start, so that the menu showing again at the end can only be the work of the
    // commands run in between.
    m().Menus->setVisible(QStringLiteral("mnuf"), false);

    for (const char *item : {"custos", "mnuControleEncomendas", "mnuobras"})
        executa(item);
    EXPECT_EQ(abertas(QStringLiteral("frmControle")), 0) << "no right, no window";

    // This right alone must open the register: the next line sets the other two explicitly to 0.
    concede({"Obras-editardados"});
    concede({"Obras-acesso", "AcessoCarvelo"}, "0");
    executa("custos");
    EXPECT_EQ(abertas(QStringLiteral("frmControle")), 1);
    executa("mnuControleEncomendas");
    // The same window serves several items, and this flag tells the uses apart:
    // mnuControleEncomendas sets it and mnuobras, further down, clears it again.
    EXPECT_TRUE(ModoControloCustos);
    EXPECT_FALSE(m().Menus->isVisible(QStringLiteral("mnuf"))) << "the commercial menu keeps its own right";

    // The quality-system item also needs access to a firm of the group.
    principal->MDIArea->closeAllSubWindows();
    // The closed register has to be really gone, or the zero expected after mnuobras could not
    // tell a refusal from a leftover window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    executa("mnuobras");
    EXPECT_EQ(abertas(QStringLiteral("frmControle")), 0);
    concede({"AcessoCarvelo", "GestaoComercial"});
    executa("mnuobras");
    EXPECT_EQ(abertas(QStringLiteral("frmControle")), 1);
    EXPECT_FALSE(ModoControloCustos);
    // The commercial menu appears now because GestaoComercial was granted along with the firm's
    // access; the earlier run without that right left it hidden.
    EXPECT_TRUE(m().Menus->isVisible(QStringLiteral("mnuf")));
}

TEST_F(ModulosTest, TheLabourRegisterNeedsTheHrRightBesidesTheFirms)
{
    registaGravadora(QStringLiteral("frmACRegistos"), WindowRegistry::Policy::New);
    concede({"AcessoCarvelo", "Empresa"});
    // The guard is asked directly and answers from the rights as they stand. The menu's enabled
    // state follows only after AplicaAutorizacoes, which is why that call comes after each change
    // of rights that the menu is checked for.
    EXPECT_FALSE(GuardasComandos::Permite(QStringLiteral("mnuregistomoeq")));
    m().AplicaAutorizacoes();
    EXPECT_FALSE(m().Menus->isEnabled(QStringLiteral("mnuregistomoeq"))) << "a command that cannot run is disabled";
    // Run although the item is disabled: the guard has to stop the command by itself, since
    // callers other than the menu can run it by name.
    executa("mnuregistomoeq");
    EXPECT_EQ(abertas(QStringLiteral("frmACRegistos")), 0) << "salaries and sick leave: HR staff only";
    concede({"AcessoCarvelo", "Empresa", "RecursosHumanos"});
    m().AplicaAutorizacoes();
    EXPECT_TRUE(m().Menus->isEnabled(QStringLiteral("mnuregistomoeq")));
    executa("mnuregistomoeq");
    executa("mnuregistomoeq");
    EXPECT_EQ(abertas(QStringLiteral("frmACRegistos")), 2) << "a new register per use";
}

TEST_F(ModulosTest, SingleModuleCopiesStartWithTheKeywordAsTheirOnlyArgument)
{
    // Both commands are tried first without rights and must start nothing; copias collects the
    // command lines of the copies that would be started.
    executa("mnuORCAM");
    executa("mnutarefas");
    EXPECT_TRUE(copias.isEmpty());
    EXPECT_FALSE(GuardasComandos::PodeIniciarModulo(QStringLiteral("SGQTarefas")));

    concede({"AcessoTornevia", "Orcamentos-acesso", "Tarefas"});
    executa("mnuORCAM");
    executa("mnutarefas");
    const QString programa = QCoreApplication::applicationFilePath();
    // Each entry is the program's own path, a space and the module's keyword, in the order the
    // commands ran: mnuORCAM gives SGQPropostas and mnutarefas gives SGQTarefas.
    EXPECT_EQ(copias, (QStringList{programa + QStringLiteral(" SGQPropostas"), programa + QStringLiteral(" SGQTarefas")}));

    // The same rights decide a copy started from the shell.
    EXPECT_TRUE(GuardasComandos::PodeIniciarModulo(QStringLiteral("SGQTarefas")));
    EXPECT_TRUE(GuardasComandos::PodeIniciarModulo(QStringLiteral("SGQPropostas")));
    // Three different refusals follow: a module whose right was not granted, a granted keyword in
    // the wrong case, and a word that names no module. Keywords are compared exactly, unlike menu
    // item names, which ignore case.
    EXPECT_FALSE(GuardasComandos::PodeIniciarModulo(QStringLiteral("SGQAcoes")));
    EXPECT_FALSE(GuardasComandos::PodeIniciarModulo(QStringLiteral("sgqtarefas")));
    EXPECT_FALSE(GuardasComandos::PodeIniciarModulo(QStringLiteral("Qualquer")));
}

TEST_F(ModulosTest, RightsAreGrantedOnlyByTheWholeNumberOne)
{
    concede({});
    db::Database c = db::Database::open(controlo.path(QStringLiteral("carvelo.configur")));
    const QString eu = FuncoesPublicas::UtilizadorActual();
    // The right must read as exactly 1. A test for "not zero" would also let -1 and 2 through, and
    // both have to be refused here.
    const std::pair<const char *, bool> casos[] = {{"1", true}, {"0", false}, {"-1", false}, {"2", false}, {"x", false}};
    for (const auto &[valor, concedido] : casos) {
        FuncoesPublicas::GravaValorUtilizador(c, eu, QStringLiteral("Tarefas"), QString::fromLatin1(valor));
        // The configuration is closed after each write so that the check which follows reads the
        // stored value afresh and not one kept from the previous round.
        FuncoesPublicas::FechaConfiguracao();
        EXPECT_EQ(GuardasComandos::TemAutorizacao(QStringLiteral("Tarefas")), concedido) << valor;
    }
    // A firm's flag is any number but 0.
    FuncoesPublicas::GravaValorUtilizador(c, eu, QStringLiteral("AcessoCarvelo"), QStringLiteral("-1"));
    FuncoesPublicas::FechaConfiguracao();
    // The same text, -1, that TemAutorizacao refused in the loop is accepted here. The two
    // functions follow different rules, so one cannot replace the other.
    EXPECT_TRUE(GuardasComandos::TemAutorizacaoBooleana(QStringLiteral("AcessoCarvelo")));
    // The settings file grants nothing.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Acoes"), QStringLiteral("1"));
    EXPECT_FALSE(GuardasComandos::TemAutorizacao(QStringLiteral("Acoes")));
    c.close();
}

TEST_F(ModulosTest, PlanningSaysWhyItOpensNothing)
{
    registaGravadora(QStringLiteral("frmPlaneamentos"));
    registaGravadora(QStringLiteral("frmPlanoCapitulos"), WindowRegistry::Policy::New);

    // No budget open.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5127));
    // True although only the message is shown: telling the user why nothing opens counts as
    // running the command. The answer had to be queued beforehand, because the message is answered
    // while the command is still running.
    EXPECT_TRUE(executa("mnuPlanoGeral"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5127));
    // Called directly, past the menus and the guard they apply, so the handler must make its own
    // check for an open budget and give the same message.
    m().mnuPlaneamentoCapitulos_Click(); // the Ctrl+click on the frame
    EXPECT_EQ(abertas(QStringLiteral("frmPlaneamentos")), 0);
    EXPECT_EQ(abertas(QStringLiteral("frmPlanoCapitulos")), 0);

    // A budget without chapters.
    abreOrcamento(false);
    // The budget opened with false has no chapter rows, so the refusal changes from text 5127, no
    // budget, to text 538, no chapters.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(538));
    executa("mnuPlaneamentoCapitulos");
    EXPECT_EQ(abertas(QStringLiteral("frmPlanoCapitulos")), 0);

    // With one chapter row.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Bold = ?"), {db::Value(true)});
    // Bold is what marks a row of Artigos as a chapter, so the update above is all it takes for
    // the same command to pass.
    executa("mnuPlaneamentoCapitulos");
    ASSERT_EQ(abertas(QStringLiteral("frmPlanoCapitulos")), 1);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmPlanoCapitulos"))->property("PlaneamentoID").toInt(), 0);
}

TEST_F(ModulosTest, TheCompanyFolderCheckStopsTheGlobalResults)
{
    registaGravadora(QStringLiteral("frmControleMensalGlobal"));
    concede({"Obras-acesso"});
    // A folder set that cannot be reached stops them.
    TempDir empresa;
    // The folder Nenhuma is never created inside the temporary one, which makes this a path that
    // is set but cannot be reached. That differs from the empty path tried next, which skips the
    // check.
    PastaDadosEmpresa = empresa.path(QStringLiteral("Nenhuma")) + QLatin1Char('/');
    // Two dialogs come one after the other and are queued in that order: No declines another try,
    // then the message explains why the results do not open.
    scriptedHost().expectMessage(MsgAnswer::No);  // try again?
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5128));
    executa("mnuResultadosGlobal");
    EXPECT_EQ(abertas(QStringLiteral("frmControleMensalGlobal")), 0);
    // The refusal leaves the command early, and an override cursor left on the stack would keep
    // the wait pointer over the whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";

    // No outside program at all: the results come from the firm's own tables.
    PastaDadosEmpresa.clear();
    executa("mnuResultadosGlobal");
    EXPECT_EQ(abertas(QStringLiteral("frmControleMensalGlobal")), 1);
    m().MDIArea->closeAllSubWindows();
    // The window from the previous run is removed first, so that the last count of 1 can only come
    // from the command run with the folder in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Nothing is written to the file: with the folder reachable and an empty stk01.dbf in it, the
    // check is expected to pass without any message.
    QFile stock(empresa.path(QStringLiteral("stk01.dbf")));
    ASSERT_TRUE(stock.open(QIODevice::WriteOnly));
    stock.close();
    PastaDadosEmpresa = empresa.path() + QLatin1Char('/');
    executa("mnuResultadosGlobal");
    EXPECT_EQ(abertas(QStringLiteral("frmControleMensalGlobal")), 1);
}

TEST_F(ModulosTest, TheControlFolderMessageStillOpensTheTaskDefinitions)
{
    registaGravadora(QStringLiteral("frmSGQTarefas5"), WindowRegistry::Policy::New);
    // Defining the site tasks is the company's: the right is asked first.
    concede({"AcessoCarvelo", "Empresa"});
    // Unlike the company folder check, this message only informs: the task definitions must open
    // once it is answered.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5129));
    executa("mnutarefasobras");
    EXPECT_EQ(abertas(QStringLiteral("frmSGQTarefas5")), 1);
}

TEST_F(ModulosTest, AWindowWhoseOpeningAsksAQuestionLeavesTheMainWindowDrawing)
{
    abreOrcamento(true);
    concede({"Orcamentos-acesso"});
    // Registered with its own factory and not through registaGravadora, because the window must be
    // the one that asks its question while loading.
    WindowRegistry::registerWindow(QStringLiteral("frmControleConsultas"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new JanelaQuePerguntaAoAbrir; });
    // While the question is up another window opens, as a queued command would.
    registaGravadora(QStringLiteral("frmCurvaABC"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Sem consultas."));
    // Queued, so it does not run here but when events are next processed, which can be while the
    // question is up. The two openings, each with its own hold on the drawing, may then overlap.
    QMetaObject::invokeMethod(principal.get(), [this] { executa("mnucurvaABC"); }, Qt::QueuedConnection);
    ASSERT_TRUE(executa("mnuControleConsultas"));
    // Delivers the queued command if it has not run yet, so that both openings are over before the
    // drawing is checked.
    QCoreApplication::processEvents();
    ChildWindow *janela = WindowRegistry::find(QStringLiteral("frmControleConsultas"));
    ASSERT_TRUE(janela);
    // Each of the three must be drawing again. A suspension that put back the state it found,
    // while another one was still in force, could leave a widget frozen after both had ended.
    EXPECT_TRUE(m().updatesEnabled());
    EXPECT_TRUE(janela->updatesEnabled());
    EXPECT_TRUE(m().MDIArea->viewport()->updatesEnabled());
}

// A window opened from another and closed with its own Sair gives the front back to the window
// it was opened from, not to the tab that happens to come next.
TEST_F(ModulosTest, AWindowClosedByItsOwnExitGivesTheFrontBackToTheOneItWasOpenedFrom)
{
    abreGravadora(QStringLiteral("frmMapasComparativos"));
    // This window is the opener of the next one, and so the one expected in front at the end. The
    // window opened before it is there to give the front another place to go.
    JanelaGravadora *semanal = abreGravadora(QStringLiteral("frmPlanoSemanalObra"));
    JanelaGravadora *historico = abreGravadora(QStringLiteral("frmPlanoSemanalPPC"));
    ASSERT_EQ(m().FormActivo(), historico);
    historico->close();
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletions at this level, so they are sent
    // separately; the front window is then checked with the closed one really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m().FormActivo(), semanal);
}

TEST_F(ModulosTest, TheActionsRegisterOpensBesideTheOpenWindows)
{
    abreOrcamento(true);
    concede({"AcessoCarvelo", "Acoes"});
    // The register the program has, on a control folder of its own made by the creators.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"),
                          controlo.path());
    EsquemaQualidade::CriaFicheiro(EsquemaQualidade::Ficheiro::Acoes,
                                   EsquemaQualidade::Caminho(EsquemaQualidade::Ficheiro::Acoes, controlo.path()));
    registerQualityWindows();
    JanelaGravadora *lista = abreGravadora(QStringLiteral("frmArtigos"));
    // Both items lead to frmAcoes and differ in the tipoacao they hand it. On the second pass the
    // count must still be 1, now with AM, so the window left from AC may not stay beside it.
    for (const auto &[item, tipo] : {std::pair{"mnuAcoes", "AC"}, std::pair{"mnuAcoesMelhoriaSistema", "AM"}}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(executa(item));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmArtigos")), lista) << "the budget list stays open";
        ASSERT_EQ(abertas(QStringLiteral("frmAcoes")), 1);
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmAcoes"))->property("tipoacao").toString(), QString::fromLatin1(tipo));
    }
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(ModulosTest, TheTutorialAndTheReviewerViewToggle)
{
    registaGravadora(QStringLiteral("Tutorial"));
    JanelaGravadora *artigos = abreGravadora(QStringLiteral("frmArtigos"));
    // Two triggers make a full round: the first switches the tutorial on and stores True, the
    // second switches it off and stores False. The check mark has to agree with TutorialActivo
    // after each.
    for (const char *esperado : {"True", "False"}) {
        m().Menus->accao(QStringLiteral("mnumostratutorial"))->trigger();
        EXPECT_EQ(definicao(QStringLiteral("MostraTutorial")), QString::fromLatin1(esperado));
        EXPECT_EQ(m().Menus->isChecked(QStringLiteral("mnumostratutorial")), TutorialActivo);
    }
    EXPECT_FALSE(TutorialActivo);
    // Switching off hides the tutorial and does not close it: the registry must still find the
    // window, or this line would follow a null pointer.
    EXPECT_FALSE(WindowRegistry::find(QStringLiteral("Tutorial"))->isVisible());

    m().Menus->accao(QStringLiteral("mnuvistarevisor"))->trigger();
    EXPECT_FALSE(VistaRevisor) << "needs its right";
    concede({"ModoRevisao"});
    m().Menus->accao(QStringLiteral("mnuvistarevisor"))->trigger();
    EXPECT_TRUE(VistaRevisor);
    EXPECT_TRUE(m().Menus->isChecked(QStringLiteral("mnuvistarevisor")));
    // Exactly one call: the refused toggle before the right was granted must not refresh the
    // budget list, and neither may the two tutorial toggles.
    EXPECT_EQ(artigos->chamadas, QStringList{QStringLiteral("Actualizar")});
}

TEST_F(ModulosTest, ASingleModuleLayoutWithoutResizeKeepsTheGeometry)
{
    const QRect antes = m().geometry();
    // The second argument turns off the resizing; the title and the single-module flag must be set
    // all the same.
    m().ConfiguraJanelaModulo(QStringLiteral("Brevantix: Tarefas"), false);
    EXPECT_EQ(m().geometry(), antes);
    EXPECT_EQ(m().windowTitle(), QStringLiteral("Brevantix: Tarefas"));
    EXPECT_TRUE(JanelaModuloUnico);
}

TEST_F(ModulosTest, TheSummaryWithBarsNeedsAnOpenBudgetAndTheCompanyRight)
{
    registaGravadora(QStringLiteral("frmPlaneamento"));
    concede({"AcessoCarvelo", "Empresa"});
    executa("mnuscrum");
    EXPECT_EQ(abertas(QStringLiteral("frmPlaneamento")), 0) << "no budget open";
    // The rights were in place from the start, so the open budget is the one thing that changed. A
    // budget without chapters is enough for this command.
    abreOrcamento(false);
    executa("mnuscrum");
    EXPECT_EQ(abertas(QStringLiteral("frmPlaneamento")), 1);
}

TEST_F(ModulosTest, TheCostControlSettingsAndTheClientCorrectionsNeedTheFirmsRight)
{
    registaGravadora(QStringLiteral("frmCCConfiguracoes"), WindowRegistry::Policy::New);
    registaGravadora(QStringLiteral("frmControleLancamentosClientes"));
    const struct
    {
        const char *item;
        const char *janela;
        const char *outro; // the item's other right
    } casos[] = {
        {"mnuConfiguracoes", "frmCCConfiguracoes", "Obras-acesso"},
        {"mnucorrclientes", "frmControleLancamentosClientes", "AcessoCarvelo"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.item);
        concede({caso.outro});
        // Set to 0 explicitly because rights stay from one call of concede to the next: after the
        // first case Empresa is granted, and the second case would otherwise start with it.
        concede({"Empresa"}, "0");
        executa(caso.item);
        EXPECT_EQ(abertas(QString::fromLatin1(caso.janela)), 0);
        // Only the missing right is added; the item's other right, granted above, still holds, so
        // the window opening now is due to Empresa.
        concede({"Empresa"});
        executa(caso.item);
        EXPECT_EQ(abertas(QString::fromLatin1(caso.janela)), 1);
    }
    // The rights step disables the settings item without the firm's right.
    concede({"Empresa"}, "0");
    m().AplicaAutorizacoes();
    EXPECT_FALSE(m().Menus->isEnabled(QStringLiteral("mnuConfiguracoes")));
    concede({"Empresa"});
    m().AplicaAutorizacoes();
    EXPECT_TRUE(m().Menus->isEnabled(QStringLiteral("mnuConfiguracoes")));
}

// Whatever runs a row's command (a handler of the main window, the row's own opening, or the
// menus opening the window it names), its window stays shut while the row's guard stops it.
TEST_F(ModulosTest, NoGuardedRowOpensItsWindowWhileItsGuardStopsIt)
{
    // Keeps pointers into the menu table, so the table's rows must stay in place until the second
    // loop has finished with them.
    std::vector<const ModeloMenus::ItemMenu *> guardadas;
    for (const ModeloMenus::ItemMenu &d : ModeloMenus::ItensMenu())
        if (d.janela && (d.documentos != ModeloMenus::SemDocumento || d.direitos)) {
            registaGravadora(QString::fromLatin1(d.janela));
            guardadas.push_back(&d);
        }
    // The menus take in the newly registered windows first; otherwise a command could be stopped
    // because its window is missing, and the test would not show that the guard stopped it.
    m().Menus->ActualizaDisponibilidade();
    // With no guarded row found, the loop below would check nothing and still pass.
    ASSERT_FALSE(guardadas.empty());
    for (const ModeloMenus::ItemMenu *d : guardadas) {
        SCOPED_TRACE(d->nome);
        // No budget is open and no right has been granted in this test, so each guard must refuse.
        // A row that passes here would make the count below meaningless, hence the assertion.
        ASSERT_NE(GuardasComandos::Verifica(QString::fromLatin1(d->nome)), GuardasComandos::Recusa::Nenhuma);
        executa(d->nome);
        EXPECT_EQ(abertas(QString::fromLatin1(d->janela)), 0);
    }
}

// The side tables of the module starts and of the command line's windows name their menu items by
// name: a name no row has would start or open its window unguarded. A failure shows the pairs as
// they are written.
TEST(GuardasComandosPares, EveryPairOfTheSideTablesNamesAMenuRow)
{
    const auto semLinha = [](std::span<const GuardasComandos::Par> pares) {
        std::vector<std::string> texto;
        for (const QString &par : GuardasComandos::ParesSemLinha(pares))
            texto.push_back(par.toStdString());
        return texto;
    };
    using Textos = std::vector<std::string>;
    EXPECT_EQ(semLinha(GuardasComandos::ParesModulos()), Textos());
    EXPECT_EQ(semLinha(GuardasComandos::ParesLinhaComandos()), Textos());
    // An empty table would give an empty list of faults too, so the two checks above mean
    // something only if the tables hold pairs.
    EXPECT_FALSE(GuardasComandos::ParesModulos().empty());
    EXPECT_FALSE(GuardasComandos::ParesLinhaComandos().empty());

    // The first pair names a real row and must not be reported. The second has a doubled c and the
    // third a trailing space, so two of the three come back, in their order; names are not trimmed
    // before the comparison.
    const GuardasComandos::Par comErro[] = {{"SGQObras", "mnuobras"}, {"SGQAcoes", "mnuAccoes"}, {"frmAcoes", "mnuAcoes "}};
    EXPECT_EQ(semLinha(comErro), (Textos{"SGQAcoes -> mnuAccoes", "frmAcoes -> mnuAcoes "}));
}
