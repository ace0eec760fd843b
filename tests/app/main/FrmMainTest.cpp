#include "app/FixturePrincipal.h"

#include "app/main/BotaoImagem.h"
#include "app/main/Icones.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "app/startup/Module1.h"
#include "app/startup/frmAbout.h"
#include "app/startup/frmMoeda.h"
#include "app/startup/frmSplash.h"
#include "budget/JanelasOrcamento.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/JanelaPrincipal.h"
#include "common/WindowRegistry.h"
#include "common/grid/PopUp.h"
#include "planning/JanelasPlaneamento.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>

namespace tw = ui::twips;

class FrmMainTest : public FixturePrincipal
{
};

TEST_F(FrmMainTest, AFirstStartOpensTheExampleFilesOfTheSystemsLanguage)
{
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::French, QLocale::France));
    frmMain &m = arranca();

    EXPECT_EQ(IdiomaActual, 4);
    EXPECT_EQ(definicao(QStringLiteral("Linguagem")), QStringLiteral("<none>")) << "the start-up stores no language";
    EXPECT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Construction Exemple.bvx")));
    ASSERT_TRUE(DbOrcamento.isOpen());
    ASSERT_TRUE(DbBaseDados.isOpen());
    EXPECT_FALSE(m.windowTitle().isEmpty());
    EXPECT_NE(m.windowTitle(), QStringLiteral("Brevantix"));
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuFile")), QStringLiteral("Fichiers"));
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuBasesDados")), QStringLiteral("Base de données [Base de données - TEST]"));
    EXPECT_EQ(m.Menus->dica(QStringLiteral("Undo")), QStringLiteral("Annuler (ctrl + Z)"));
    EXPECT_EQ(m.LabelPicS1->text(), QStringLiteral("PRÊT")) << "the status strip in the user's language";

    // What the first start gives the application state.
    EXPECT_EQ(FonteGeral, QStringLiteral("Kalinga"));
    EXPECT_EQ(TamanhoFonteGeral, 9);
    EXPECT_EQ(TamanhoFontePequena, 7);
    EXPECT_EQ(TipoMoeda, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(DivisorMoeda, 200.482);
    EXPECT_TRUE(CarregarUltimoOrcamento);
    EXPECT_EQ(NomeBaseControlo, QStringLiteral("BREVANTIX.CCUSTOS"));
    EXPECT_EQ(MsgOperacaoFalhou, QStringLiteral("L'opération demandée n'a pas pu être effectuée."));
    EXPECT_TRUE(m.Menus->isChecked(QStringLiteral("mnuCarregarAuto")));
    EXPECT_FALSE(m.Menus->isChecked(QStringLiteral("mnuActualizarAuto")));

    // Budget menus follow the open budget. The example firm set up beside the example files, with
    // its rights read as any firm's, opens every module.
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuArtigos")));
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuBDRecursos")));
    for (const char *aberto : {"mnuControleConsultas", "mnumapaversoes", "mnuMapasComparativos", "mnuPTMD",
                               "mnuvistarevisor", "direcaoobra", "mnuf", "mnuEmpresa", "CT", "mnuControledeCustos"})
        EXPECT_TRUE(m.Menus->isVisible(QString::fromLatin1(aberto))) << aberto;
    for (const char *activo : {"mnuobras", "mnuPR02", "mnucontroleproducao", "mnuORCAM", "mnuAcoes", "mnutarefas",
                               "mnuRH", "mnuPS02", "mnuCarvelo"})
        EXPECT_TRUE(m.Menus->isEnabled(QString::fromLatin1(activo))) << activo;
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnuTornevia"))) << "the group's other firms have no folders";
    for (const char *oculto : {"mnuBloquearOrcamento"})
        EXPECT_FALSE(m.Menus->isVisible(QString::fromLatin1(oculto))) << oculto;
    EXPECT_TRUE(m.Menus->botao(QStringLiteral("VerPlaneamento"))->isVisible());
    EXPECT_TRUE(m.Command1->isVisible());
    EXPECT_TRUE(m.Picture3->isVisible());
    EXPECT_EQ(NomeEmpresaActiva, QStringLiteral("CARVELO"));
    EXPECT_TRUE(QDir::cleanPath(PastaControlo).startsWith(QDir::cleanPath(dados.path())));
    NomeEmpresaActiva.clear();
}

namespace {

void frmMainTecla(QObject &alvo, QEvent::Type tipo, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QKeyEvent evento(tipo, tecla, modificadores);
    QCoreApplication::sendEvent(&alvo, &evento);
}

// Alt pressed and let go alone, as the platform delivers it to the window.
void frmMainAlt(QWidget &janela)
{
    frmMainTecla(janela, QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    frmMainTecla(janela, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    frmMainTecla(janela, QEvent::KeyRelease, Qt::Key_Alt);
}

} // namespace

// A keyboard user reaches every menu of the bar: Alt makes the first item current, the arrows go
// along the bar, and Down opens what a click on the item opens, its menu, or for Gestão de Obras
// the menu of the works dropping from it.
TEST_F(FrmMainTest, EveryMenuBarItemOpensFromTheKeyboardAsItsClickOpensIt)
{
    // A first start: the example firm opens every module, Gestão de Obras among them.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    registerPlanningWindows();
    ObraActual.clear(); // no work chosen yet: the menu of the works chooses none either
    frmMain &m = arranca();
    QMenuBar &barra = *m.menuBar();
    QList<QAction *> itens;
    for (QAction *a : barra.actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator())
            itens << a;
    QAction *obras = m.Menus->accao(QStringLiteral("direcaoobra"));
    ASSERT_TRUE(itens.contains(obras)) << "Gestão de Obras is on the bar";
    // The window manager may still move the frame while the test runs (its border and title come
    // after the first show), so the item's place is read when the menu is placed.
    QPoint lugarObras, itemObras;
    int menusObras = 0;
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        if (menu.objectName() == QLatin1String("PopUpDirecaoObra"))
            ++menusObras;
        return nullptr;
    });
    const QRect primeiro = barra.actionGeometry(itens.front());
    const QImage antesDeAlt = barra.grab(primeiro).toImage();
    for (qsizetype i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(itens[i]->text().toStdString());
        frmMainAlt(m);
        ASSERT_EQ(barra.activeAction(), itens.front()) << "after Alt the first item is current";
        if (i == 0) {
            EXPECT_NE(barra.grab(primeiro).toImage(), antesDeAlt) << "and shows as current";
        }
        for (qsizetype k = 0; k < i; ++k)
            frmMainTecla(barra, QEvent::KeyPress, Qt::Key_Right);
        ASSERT_EQ(barra.activeAction(), itens[i]);
        if (QMenu *menu = itens[i]->menu()) {
            frmMainTecla(barra, QEvent::KeyPress, Qt::Key_Down);
            EXPECT_TRUE(menu->isVisible()) << "Down opens the item's menu";
            frmMainTecla(*menu, QEvent::KeyPress, Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(menu->isVisible());
        } else {
            int corridas = 0;
            const auto ligacao = QObject::connect(itens[i], &QAction::triggered, [&corridas] { ++corridas; });
            if (itens[i] == obras)
                scriptedHost().expectModal([&](QWidget &janela) {
                    lugarObras = janela.property("lugarMenu").toPoint();
                    itemObras = barra.mapToGlobal(barra.actionGeometry(obras).bottomLeft());
                    janela.show();
                    QCoreApplication::processEvents();
                    return 0;
                });
            frmMainTecla(barra, QEvent::KeyPress, Qt::Key_Down);
            QCoreApplication::processEvents();
            QObject::disconnect(ligacao);
            EXPECT_EQ(corridas, 1) << "Down runs the item as its click does";
        }
        // Escape leaves the bar.
        frmMainTecla(barra, QEvent::KeyPress, Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_EQ(barra.activeAction(), nullptr);
    }
    PopUp::DefineExecutorMenu({});
    EXPECT_EQ(menusObras, 1) << "the works' menu shows";
    EXPECT_EQ(lugarObras, itemObras) << "under its item, not at the pointer";
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(FrmMainTest, WithoutAutomaticLoadingNoBudgetOpensAndTheBudgetMenusStayOff)
{
    defineDefinicao(QStringLiteral("CarregarAuto"), QStringLiteral("False"));
    frmMain &m = arranca();
    EXPECT_TRUE(DbBaseDados.isOpen());
    EXPECT_FALSE(DbOrcamento.isOpen());
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnuArtigos")));
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuBDRecursos")));
    EXPECT_FALSE(m.Picture3->isVisibleTo(&m));
}

TEST_F(FrmMainTest, TheFrameLaysOutItsBarsAtTheirSizes)
{
    frmMain &m = arranca();
    m.resize(1000, 700);
    QCoreApplication::processEvents();

    EXPECT_NEAR(tw::height(*m.PicS), 380, 15);
    EXPECT_NEAR(tw::width(*m.Picture3), 3000, 15);
    EXPECT_NEAR(tw::height(*m.Picb), 350, 15); // the tab bar after its first redraw
    EXPECT_GE(m.tbToolBar->height(), tw::toPixelsY(330));
    EXPECT_EQ(m.Picture3->geometry().left(), 0);
    EXPECT_EQ(m.MDIArea->geometry().left(), m.Picture3->geometry().right() + 1);
    EXPECT_EQ(m.PicS->geometry().bottom(), m.centralWidget()->height() - 1);
    EXPECT_EQ(m.MDIArea->geometry().bottom() + 1, m.PicS->geometry().top());

    // Status strip: the title after the open panel, the help button at the right end.
    EXPECT_NEAR(tw::left(*m.LabelPicS1), 3000, 15);
    EXPECT_NEAR(tw::left(*m.Picture8[0]), tw::fromPixelsX(m.width()) - 240 - 300, 15);
    EXPECT_NEAR(tw::left(*m.Picture6), tw::left(*m.Picture8[0]), 15);
    EXPECT_NEAR(tw::left(*m.LabelSoma),
                tw::left(*m.Picture8[0]) - tw::width(*m.Picture8[0]) - tw::width(*m.LabelSoma) - 300, 15);
    EXPECT_NEAR(tw::left(*m.Combo1), tw::fromPixelsX(m.width()) - 2500 - 600, 15);
    EXPECT_NEAR(AlturaPrincipal, tw::fromPixelsY(m.MDIArea->height()), 1);
    EXPECT_NEAR(LarguraPrincipal, tw::fromPixelsX(m.width()), 1);

    m.Picture5_Click();
    EXPECT_NEAR(tw::width(*m.Picture3), 170, 15);
    EXPECT_TRUE(m.Picture4->isVisibleTo(m.Picture3));
    EXPECT_FALSE(m.TreeView1->isVisibleTo(m.Picture3));
    EXPECT_EQ(definicao(QStringLiteral("treeview")), QStringLiteral("false"));
    EXPECT_NEAR(tw::left(*m.LabelPicS1), tw::left(*m.Picture8[2]) + tw::width(*m.Picture8[2]) + 150, 15);

    m.Picture4_Click();
    EXPECT_NEAR(tw::width(*m.Picture3), 3000, 15);
    EXPECT_EQ(definicao(QStringLiteral("treeview")), QStringLiteral("true"));
    EXPECT_NEAR(tw::left(*m.LabelPicS1), 3000, 15);

    m.EscondePainelLateral();
    EXPECT_FALSE(m.Picture3->isVisibleTo(&m));
}

TEST_F(FrmMainTest, AResizeWhileResizingIsIgnoredChangesNothing)
{
    frmMain &m = arranca();
    AlturaPrincipal = -1;
    m.IgnorarRedimensionamento = true;
    m.resize(m.width() + 40, m.height() + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(AlturaPrincipal, -1);
    m.IgnorarRedimensionamento = false;
}

TEST_F(FrmMainTest, ExpandedArrangementsGiveTheirRectangles)
{
    using R = FuncoesPublicas::RectanguloVista;
    const auto horizontal = FuncoesPublicas::RectangulosVistaExpandida(true, 12000, 9000);
    const R h[] = {{50, 0, 5950, 8980}, {6050, 0, 5900, 3400}, {6050, 3450, 2950, 5530}, {9050, 3450, 2900, 5530}};
    const auto vertical = FuncoesPublicas::RectangulosVistaExpandida(false, 12000, 9000);
    const R v[] = {{50, 0, 6450, 5975}, {50, 6025, 6450, 2950}, {6550, 0, 2700, 9000}, {9300, 0, 2700, 9000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(horizontal[i].left, h[i].left) << i;
        EXPECT_DOUBLE_EQ(horizontal[i].top, h[i].top) << i;
        EXPECT_DOUBLE_EQ(horizontal[i].width, h[i].width) << i;
        EXPECT_DOUBLE_EQ(horizontal[i].height, h[i].height) << i;
        EXPECT_DOUBLE_EQ(vertical[i].left, v[i].left) << i;
        EXPECT_DOUBLE_EQ(vertical[i].top, v[i].top) << i;
        EXPECT_DOUBLE_EQ(vertical[i].width, v[i].width) << i;
        EXPECT_DOUBLE_EQ(vertical[i].height, v[i].height) << i;
    }
}

TEST_F(FrmMainTest, StoredGeometryIsKeptWithinTheScreen)
{
    const QRect ecra = QGuiApplication::primaryScreen()->geometry();
    const int larguraEcra = tw::fromPixelsX(ecra.width());
    const int alturaEcra = tw::fromPixelsY(ecra.height());
    defineDefinicao(QStringLiteral("MainWidth"), QString::number(larguraEcra + 3000));
    defineDefinicao(QStringLiteral("MainHeight"), QString::number(alturaEcra + 3000));
    defineDefinicao(QStringLiteral("MainLeft"), QStringLiteral("600"));
    frmMain &m = arranca();
    EXPECT_NEAR(tw::width(m), 0.7 * larguraEcra, 15);
    EXPECT_NEAR(tw::height(m), 0.95 * alturaEcra, 15);
    EXPECT_NEAR(tw::fromPixelsX(m.x()), 600, 15);
}

TEST_F(FrmMainTest, AGeometryStoredOnALargerScreenOpensWhollyWithinTheAvailableScreen)
{
    // Stored on a screen larger than this one: placed below and right of where this one ends.
    const QRect disponivel = QGuiApplication::primaryScreen()->availableGeometry();
    defineDefinicao(QStringLiteral("MainLeft"), QString::number(tw::fromPixelsX(disponivel.right() - 50)));
    defineDefinicao(QStringLiteral("MainTop"), QString::number(tw::fromPixelsY(disponivel.bottom() - 50)));
    defineDefinicao(QStringLiteral("MainWidth"), QString::number(tw::fromPixelsX(disponivel.width() / 2)));
    defineDefinicao(QStringLiteral("MainHeight"), QString::number(tw::fromPixelsY(disponivel.height() / 2)));
    frmMain &m = arranca();
    // The frame as shown, its title bar and borders included.
    const QRect janela = m.frameGeometry();
    ASSERT_LE(janela.width(), disponivel.width()) << "this screen holds the main window at its smallest";
    ASSERT_LE(janela.height(), disponivel.height());
    EXPECT_TRUE(disponivel.contains(janela)) << janela.x() << "," << janela.y() << " " << janela.width() << "x"
                                             << janela.height();
}

TEST_F(FrmMainTest, ClosingStoresGeometryAndSettingsAndTheNextStartReadsThemUnderAnotherLocale)
{
    frmMain &m = arranca();
    m.move(90, 60);
    m.resize(500, 400);
    TamanhoLetraImpressao = 8.5;
    MargensOrcamento[2] = 1.25;
    TipoMoeda = QStringLiteral("0");
    EXPECT_TRUE(m.close());
    EXPECT_FALSE(DbOrcamento.isOpen());
    EXPECT_FALSE(DbBaseDados.isOpen());
    EXPECT_FALSE(m.isVisible());

    EXPECT_EQ(definicao(QStringLiteral("WindowState")), QStringLiteral("0"));
    EXPECT_EQ(definicao(QStringLiteral("MainLeft")), QString::number(tw::fromPixelsX(90)));
    EXPECT_EQ(definicao(QStringLiteral("MainWidth")), QString::number(tw::fromPixelsX(500)));
    EXPECT_EQ(definicao(QStringLiteral("MainHeight")), QString::number(tw::fromPixelsY(400)));
    EXPECT_EQ(definicao(QStringLiteral("TipoCambio")), QStringLiteral("0"));
    EXPECT_EQ(definicao(QStringLiteral("TamanhoLetra")), QStringLiteral("8.5"));
    EXPECT_EQ(definicao(QStringLiteral("Margem2")), QStringLiteral("1.25"));
    EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), dados.path(QStringLiteral("Edifício Exemplo.bvx")));
    principal.reset();

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::German, QLocale::Germany));
    TamanhoLetraImpressao = 0;
    frmMain &outra = arranca();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(outra.width(), 500);
    EXPECT_EQ(outra.height(), 400);
    EXPECT_EQ(outra.x(), 90);
    EXPECT_DOUBLE_EQ(TamanhoLetraImpressao, 8.5);
    EXPECT_DOUBLE_EQ(MargensOrcamento[2], 1.25);
    EXPECT_EQ(TipoMoeda, QStringLiteral("0"));
    EXPECT_EQ(IdiomaActual, 2) << "German: English interface";
}

TEST_F(FrmMainTest, AMaximisedOrSingleModuleWindowKeepsTheEarlierGeometry)
{
    defineDefinicao(QStringLiteral("MainWidth"), QStringLiteral("9000"));
    frmMain &m = arranca();
    m.showMaximized();
    QCoreApplication::processEvents();
    m.close();
    EXPECT_EQ(definicao(QStringLiteral("MainWidth")), QStringLiteral("9000"));
    EXPECT_EQ(definicao(QStringLiteral("WindowState")), QStringLiteral("<none>"));
    EXPECT_NE(definicao(QStringLiteral("TipoCambio")), QStringLiteral("<none>")) << "general settings still written";
    principal.reset();

    limpaDefinicoes();
    frmMain &modulo = arranca();
    ModuloSGQ = true;
    modulo.close();
    ModuloSGQ = false;
    EXPECT_EQ(definicao(QStringLiteral("TipoCambio")), QStringLiteral("<none>"));
    EXPECT_EQ(definicao(QStringLiteral("MainLeft")), QStringLiteral("<none>"));
    EXPECT_FALSE(DbOrcamento.isOpen()) << "the databases still close";
}

TEST_F(FrmMainTest, AnExpandedViewAtExitStoresItsOwnGeometry)
{
    defineDefinicao(QStringLiteral("MainLeft"), QStringLiteral("1500"));
    frmMain &m = arranca();
    ModoVistaExpandida = true;
    m.close();
    ModoVistaExpandida = false;
    EXPECT_EQ(definicao(QStringLiteral("MainLeft")), QStringLiteral("1500"));
    EXPECT_NE(definicao(QStringLiteral("MainLeftVExpandida")), QStringLiteral("<none>"));
}

TEST_F(FrmMainTest, SwitchingLanguageRecaptionsMenusAndTipsAndReopensTheExamplesOfTheLanguage)
{
    frmMain &m = arranca();
    ASSERT_EQ(m.Menus->legenda(QStringLiteral("mnuFile")), QStringLiteral("Ficheiros"));
    scriptedHost().expectModal([](QWidget &janela) {
        auto &moeda = dynamic_cast<frmMoeda &>(janela);
        moeda.Combo1->setCurrentIndex(3);
        moeda.Combo1_Click();
        moeda.Option1->setChecked(true);
        moeda.Ok_Click();
        return int(moeda.result());
    }, QStringLiteral("frmMoeda"));
    m.Menus->executa(QStringLiteral("mnuMoeda"));

    EXPECT_EQ(IdiomaActual, 4);
    EXPECT_EQ(definicao(QStringLiteral("Linguagem")), QStringLiteral("4"));
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuFile")), QStringLiteral("Fichiers"));
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuEdit")), QStringLiteral("Édition"));
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuUndo")), QStringLiteral("Annuler"));
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuf")), QStringLiteral("Gestion commerciale"));
    EXPECT_EQ(m.TabStrip1->tabText(3), QStringLiteral("Coûts et commandes"));
    EXPECT_EQ(m.Menus->dica(QStringLiteral("Procurar")), QStringLiteral("Rechercher"));
    EXPECT_EQ(m.Picture8[1]->toolTip(), QStringLiteral("Vue étendue verticale"));
    EXPECT_EQ(TipoMoeda, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(DivisorMoeda, 1);
    EXPECT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Construction Exemple.bvx")));
    EXPECT_EQ(DbOrcamento.path(), CaminhoOrcamento);
    // The work's name, as every budget opened shows it.
    EXPECT_EQ(m.windowTitle(), PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaObra).toText());
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuBasesDados")), QStringLiteral("Base de données [Base de données - TEST]"));
}

TEST_F(FrmMainTest, ExitAndAboutAreCommandsOfTheMenus)
{
    frmMain &m = arranca();
    EXPECT_TRUE(m.Menus->disponivel(QStringLiteral("mnuHelpAbout")));
    QString versao;
    scriptedHost().expectModal([&versao](QWidget &janela) {
        auto &acerca = dynamic_cast<frmAbout &>(janela);
        versao = acerca.lblVersion->text();
        acerca.Sair_Click();
        return int(acerca.result());
    }, QStringLiteral("frmAbout"));
    m.Menus->executa(QStringLiteral("mnuHelpAbout"));
    EXPECT_TRUE(versao.startsWith(QStringLiteral("Versão ")));

    m.Menus->executa(QStringLiteral("mnuFileExit"));
    EXPECT_FALSE(m.isVisible());
    EXPECT_NE(definicao(QStringLiteral("MainLeft")), QStringLiteral("<none>"));
}

TEST_F(FrmMainTest, AChildWindowThatRefusesToCloseKeepsTheProgramRunning)
{
    class Teimosa final : public ChildWindow
    {
    public:
        Teimosa() : ChildWindow(QStringLiteral("frmTeimosa")) {}
        bool fecha = false;

    protected:
        void closeEvent(QCloseEvent *e) override { fecha ? e->accept() : e->ignore(); }
    };
    frmMain &m = arranca();
    Teimosa *teimosa = nullptr;
    WindowRegistry::registerWindow(QStringLiteral("frmTeimosa"), {}, WindowRegistry::Policy::Shared,
                                   [&teimosa] { return teimosa = new Teimosa; });
    WindowRegistry::open(QStringLiteral("frmTeimosa"));
    EXPECT_FALSE(m.close());
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(definicao(QStringLiteral("MainLeft")), QStringLiteral("<none>"));
    teimosa->fecha = true;
    EXPECT_TRUE(m.close());
}

TEST_F(FrmMainTest, TheTimerFollowsTheUndoStacksAndPublishesTheGeometry)
{
    frmMain &m = arranca();
    NumAnular = 0;
    NumRefazer = 2;
    m.Timer1_Timer();
    EXPECT_FALSE(m.Menus->isBotaoEnabled(11));
    EXPECT_TRUE(m.Menus->isBotaoEnabled(12));
    NumRefazer = 0;
}

// A long load (the last budget's list) shows how far it has gone: on the splash while the
// start-up holds it, on the status strip afterwards; the end of the load hides the bar and
// gives the splash its own shape back.
// The data folder's message at the start comes while the top-most splash is up: it shows over
// everything, its OK button within reach, the splash stepping aside. The program's own message
// box is run; the check and the OK are made from inside its loop.
TEST_F(FrmMainTest, AMessageAtTheStartIsNeverUnderTheSplash)
{
    frmSplash2 splash;
    splash.ShowSplash();
    QCoreApplication::processEvents();
    ASSERT_TRUE(splash.isVisible());
    bool splashVisivel = true, caixaVisivel = false;
    QTimer::singleShot(0, [&] {
        QWidget *caixa = QApplication::activeModalWidget();
        caixaVisivel = caixa && caixa->isVisible();
        splashVisivel = splash.isVisible();
        if (auto *mensagem = qobject_cast<QMessageBox *>(caixa))
            mensagem->button(QMessageBox::Ok)->click();
        else if (caixa)
            caixa->close();
    });
    ui::QtDialogHost anfitriao;
    anfitriao.message(Linguagens2::Traduz(2250), QStringLiteral("Brevantix"), ui::MsgButtons::OkOnly, ui::MsgIcon::Exclamation,
                      ui::MsgDefault::Button1);
    EXPECT_TRUE(caixaVisivel);
    EXPECT_FALSE(splashVisivel) << "the splash steps aside for the message";
    // The start-up goes on and closes the splash as before.
    splash.SplashTimer_Timer();
    splash.ReadyToWork();
    EXPECT_TRUE(splash.fechado());
}

// A start after the first shows its window, the list maximised in it, without reading a picture
// file: the first one a process reads loads every image plugin it has, which none of its windows
// needs. (The first start writes the program's picture for its file kinds.)
TEST_F(FrmMainTest, AStartAndItsListReadNoPictureFile)
{
    registerBudgetWindows();
    arranca();
    ASSERT_NE(WindowRegistry::find(QStringLiteral("frmArtigos")), nullptr);
    fecha();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("BREVANTIX_FILHO_DADOS"), dados.path());
    ambiente.insert(QStringLiteral("BREVANTIX_FILHO_DEFINICOES"), settings::configFolder());
    EXPECT_EQ(failsInOwnProcess(QStringLiteral("FrmMainTest.DISABLED_ArrancaSemLerImagens"), ambiente), std::string());
}

// The second start of the test above, in a process of its own on that test's folders.
TEST_F(FrmMainTest, DISABLED_ArrancaSemLerImagens)
{
    const QString definicoes = settings::configFolder();
    const auto repoe = qScopeGuard([&] { settings::setConfigFolder(definicoes); });
    settings::setConfigFolder(qEnvironmentVariable("BREVANTIX_FILHO_DEFINICOES"));
    DefinicoesPrograma::setPastaDados(qEnvironmentVariable("BREVANTIX_FILHO_DADOS"));
    ASSERT_FALSE(processMaps("/imageformats/")) << "an image plugin was loaded before the start";
    Module1::InstalaEstilo();
    registerBudgetWindows();
    frmMain &m = arranca();
    const auto *lista = WindowRegistry::find(QStringLiteral("frmArtigos"));
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->parentWidget() && lista->parentWidget()->isMaximized());
    // Every part painted: the toolbar, the list with its window's buttons on the menu bar.
    m.grab();
    EXPECT_FALSE(processMaps("/imageformats/"));

    // The style's pictures the program draws itself are there to be seen, the overflow arrows of
    // a right-to-left bar pointing the other way.
    const QStyle &estilo = *QApplication::style();
    const auto imagem = [&](QStyle::StandardPixmap qual, Qt::LayoutDirection direccao = Qt::LeftToRight) {
        QStyleOption opcao;
        opcao.direction = direccao;
        return estilo.standardIcon(qual, &opcao).pixmap(16, 16).toImage();
    };
    // Where an arrow points along a row: its ink lies further that way at its middle rows than
    // at its top ones (1: right, -1: left).
    const auto sentido = [](const QImage &i) {
        const auto meioDaTinta = [&i](int y0, int y1) {
            double soma = 0, tinta = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < i.width(); ++x) {
                    soma += x * qAlpha(i.pixel(x, y));
                    tinta += qAlpha(i.pixel(x, y));
                }
            return tinta > 0 ? soma / tinta : 0;
        };
        const int h = i.height();
        return meioDaTinta(h * 7 / 16, h * 9 / 16) > meioDaTinta(h / 4, h * 3 / 8) ? 1 : -1;
    };
    for (const QStyle::StandardPixmap qual :
         {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarNormalButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(int(qual));
        const QImage i = imagem(qual);
        ASSERT_EQ(i.size(), QSize(16, 16));
        int tintas = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                tintas += qAlpha(i.pixel(x, y)) > 128;
        EXPECT_GT(tintas, 8);
    }
    EXPECT_EQ(sentido(imagem(QStyle::SP_ToolBarHorizontalExtensionButton)), 1);
    EXPECT_EQ(sentido(imagem(QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft)), -1);
    EXPECT_FALSE(processMaps("/imageformats/"));
}

TEST_F(FrmMainTest, ALongLoadShowsItsProgressOnTheSplashThenOnTheStatusStrip)
{
    frmMain &m = arranca();
    // The splash of a start-up still loading (the one of this start may have closed already).
    m.Splash = std::make_unique<frmSplash2>();
    m.Splash->ShowSplash();
    const QRegion forma = m.Splash->mask();
    // The shape leaves out the picture's pixels in the key colour, and only those.
    EXPECT_EQ(forma, QRegion(m.Splash->Image2->pixmap().createMaskFromColor(QColor::fromRgb(Icones::CorChaveSplash), Qt::MaskInColor)));
    EXPECT_FALSE(forma.contains(QPoint(0, 0)));
    JanelaPrincipal::MostraProgresso(2000, 10000);
    QProgressBar &barraSplash = *m.Splash->Progresso;
    EXPECT_TRUE(barraSplash.isVisible());
    EXPECT_EQ(barraSplash.value(), 2000);
    EXPECT_EQ(barraSplash.maximum(), 10000);
    EXPECT_TRUE(m.Splash->mask().contains(barraSplash.geometry().center()));
    EXPECT_FALSE(m.ProgressBar->isVisible());
    JanelaPrincipal::MostraProgresso(0, 0);
    EXPECT_FALSE(barraSplash.isVisible());
    EXPECT_EQ(m.Splash->mask(), forma);

    m.Splash->ReadyToWork();
    m.Splash->SplashTimer_Timer();
    ASSERT_TRUE(m.Splash->fechado());
    JanelaPrincipal::MostraProgresso(5, 10);
    EXPECT_TRUE(m.ProgressBar->isVisible());
    EXPECT_EQ(m.ProgressBar->value(), 5);
    JanelaPrincipal::MostraProgresso(0, 0);
    EXPECT_FALSE(m.ProgressBar->isVisible());
}

namespace {

// Counts the paint events a widget gets.
class PinturasContadas : public QObject
{
public:
    explicit PinturasContadas(QWidget &w) { w.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
    int pinturas = 0;
};

} // namespace

// A run of many steps paints the bar at once when it appears and then whenever its fill moves,
// on the splash and on the status strip alike, not at each step: a thousand steps over a bar a
// few hundred pixels wide.
TEST_F(FrmMainTest, ALongRunPaintsTheBarWhenItsFillMovesNotAtEachStep)
{
    frmMain &m = arranca();
    m.Splash = std::make_unique<frmSplash2>();
    m.Splash->ShowSplash();
    for (QProgressBar *barra : {m.Splash->Progresso, m.ProgressBar}) {
        PinturasContadas contadas(*barra);
        JanelaPrincipal::MostraProgresso(1, 1000);
        EXPECT_EQ(contadas.pinturas, 1) << "drawn as it appears, before the event loop turns";
        for (int passo = 2; passo <= 1000; ++passo)
            JanelaPrincipal::MostraProgresso(passo, 1000);
        EXPECT_EQ(barra->value(), 1000);
        EXPECT_GT(contadas.pinturas, 1) << "the fill moved";
        EXPECT_LE(contadas.pinturas, barra->width() + 1) << "at most once a pixel, not once a step";
        EXPECT_LT(contadas.pinturas, 500);
        JanelaPrincipal::MostraProgresso(0, 0);
        m.Splash->ReadyToWork();
        m.Splash->SplashTimer_Timer();
    }
}

class SplashTest : public FixtureApp
{
};

TEST_F(SplashTest, SplashClosesAtTheLaterOfItsMinimumTimeAndTheStartUpBeingReady)
{
    frmSplash2 cedo;
    cedo.ShowSplash();
    EXPECT_TRUE(cedo.isVisible());
    EXPECT_TRUE(cedo.SplashTimer.isActive());
    EXPECT_EQ(cedo.SplashTimer.interval(), 1500);
    cedo.ReadyToWork();
    EXPECT_TRUE(cedo.isVisible()) << "ready early: waits for its time";
    cedo.SplashTimer_Timer();
    EXPECT_FALSE(cedo.isVisible());
    EXPECT_FALSE(cedo.SplashTimer.isActive());

    frmSplash2 tarde;
    tarde.ShowSplash();
    tarde.SplashTimer_Timer();
    EXPECT_TRUE(tarde.isVisible()) << "time passed: waits for the start-up";
    tarde.ReadyToWork();
    EXPECT_FALSE(tarde.isVisible());
    tarde.ReadyToWork();
    EXPECT_FALSE(tarde.isVisible()) << "a second call shows nothing";

    // The key colour is see-through, the rest of the picture is not.
    EXPECT_FALSE(tarde.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(tarde.mask().contains(QPoint(tarde.width() / 2, tarde.height() / 2)));
}

TEST_F(SplashTest, BusyNoticeGradientStepsFromItsStartTowardsItsEnd)
{
    QVector<int> uma(1);
    frmSplash::PintaGradiente(uma, RGB(181, 84, 0), RGB(76, 76, 76));
    EXPECT_EQ(uma[0], RGB(181, 84, 0)) << "one band holds the start colour";

    QVector<int> bandas(106); // n = 105: each step is (-1, -8/105, +76/105)
    frmSplash::PintaGradiente(bandas, RGB(181, 84, 0), RGB(76, 76, 76));
    EXPECT_EQ(bandas[0], RGB(180, 84, 1));
    EXPECT_EQ(bandas[104], RGB(76, 76, 76));
    EXPECT_EQ(bandas[105], RGB(75, 76, 77)) << "the last band lies one step beyond the end";

    QVector<int> limite(3);
    frmSplash::PintaGradiente(limite, RGB(0, 255, 10), RGB(0, 255, 250));
    EXPECT_EQ(limite[2], RGB(0, 255, 255)) << "kept within 0..255";

    MensagemAviso = QStringLiteral("a enviar email Relatório Semanal");
    TamanhoMensagemAviso = 15;
    frmSplash aviso;
    EXPECT_EQ(aviso.CorInicio, RGB(181, 84, 0));
    EXPECT_FALSE(aviso.mask().isEmpty());
    EXPECT_FALSE(aviso.mask().contains(QPoint(2, 2))) << "only the letters belong to the notice";
    EXPECT_GE(aviso.mask().boundingRect().left(), 12);
}

TEST_F(SplashTest, AboutBoxShowsTheVersionInTheLanguageInForce)
{
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    frmAbout acerca;
    EXPECT_TRUE(acerca.lblVersion->text().startsWith(QStringLiteral("Version ")));
    EXPECT_EQ(acerca.Sair->Caption(), QStringLiteral("Close"));
    EXPECT_EQ(acerca.windowTitle(), QStringLiteral(" Brevantix"));
    EXPECT_EQ(acerca.size(), acerca.Picture1->size());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$")).match(acerca.lblVersion->text()).hasMatch());
}

// The pictures draw their letters in the windows' plain sans, spelt as Qt keeps the stand-ins of
// the windows' letter: spelt otherwise, Qt loads that face a second time for the pictures.
TEST_F(SplashTest, ThePicturesLetterIsSpeltAsTheWindowsStandIn)
{
    FuncoesPublicas::RegistaSubstituicoesFontes();
    const QStringList substitutas = QFont::substitutes(QStringLiteral("Kalinga"));
    if (substitutas.isEmpty())
        GTEST_SKIP() << "this system has the windows' letter itself";
    EXPECT_EQ(Icones::Letra(12, true).family(), substitutas.first());
}
