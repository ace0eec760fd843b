#include "app/FixtureApp.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/ModeloMenus.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

class MenuPrincipalTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        WindowRegistry::clear();
        menus = std::make_unique<MenuPrincipal>(barraMenus, barra);
    }
    void TearDown() override
    {
        menus.reset();
        WindowRegistry::clear();
        FixtureApp::TearDown();
    }

    QStringList legendasDe(const QString &menu) const
    {
        QStringList legendas;
        for (QAction *a : menus->menu(menu)->actions())
            legendas.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        return legendas;
    }

    QMenuBar barraMenus;
    QToolBar barra;
    std::unique_ptr<MenuPrincipal> menus;
};

TEST_F(MenuPrincipalTest, EveryItemAndButtonExistsWithItsControlNameAndTextNumber)
{
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu()) {
        if (!item.nome)
            continue;
        const QAction *a = menus->accao(QString::fromLatin1(item.nome));
        ASSERT_NE(a, nullptr) << item.nome;
        EXPECT_EQ(a->objectName(), QString::fromLatin1(item.nome));
        EXPECT_EQ(menus->numeroTexto(QString::fromLatin1(item.nome)), item.texto) << item.nome;
    }
    EXPECT_EQ(menus->accao(QStringLiteral("MNUUNDO")), menus->accao(QStringLiteral("mnuUndo"))) << "names ignore case";
    EXPECT_NE(menus->menu(QStringLiteral("mnuopcoes(1)")), nullptr);
    EXPECT_EQ(menus->accao(QStringLiteral("mnuEditCopy"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(menus->accao(QStringLiteral("mnuProcurar"))->shortcut(), QKeySequence(Qt::Key_F3));

    ASSERT_EQ(menus->numeroBotoes(), 42);
    EXPECT_EQ(menus->chaveNaPosicao(1), QStringLiteral("New"));
    EXPECT_EQ(menus->chaveNaPosicao(4), QString()) << "a separator";
    EXPECT_EQ(menus->chaveNaPosicao(11), QStringLiteral("Undo"));
    EXPECT_EQ(menus->chaveNaPosicao(35), QStringLiteral("Precoemfalta"));
    EXPECT_EQ(menus->chaveNaPosicao(42), QStringLiteral("Brevantix"));
    EXPECT_FALSE(menus->botaoNaPosicao(30)->isVisible());
    EXPECT_TRUE(menus->botao(QStringLiteral("VistaExpandida"))->isCheckable());
}

TEST_F(MenuPrincipalTest, CaptionsFollowTheLanguageAndFixedCaptionsStay)
{
    IdiomaActual = 4;
    Linguagens2::CarregaTextos();
    menus->TraduzLegendas();
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuFile")), QStringLiteral("Fichiers"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuHelp")), QStringLiteral("Aide"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuvista")), Linguagens2::Traduz(322));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuMoeda")), QStringLiteral("Langue et devise"));
    EXPECT_EQ(menus->legenda(QStringLiteral("menuauto")), menus->legenda(QStringLiteral("mnuAutosMedicao")));

    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    menus->TraduzLegendas();
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuFile")), QStringLiteral("File"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuUndo")), QStringLiteral("Undo"));
    // Items built with a Portuguese caption of their own read in the user's language too.
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuvistarevisor")), QStringLiteral("Review View"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuPTMD")), QStringLiteral("Planning"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuplaneamento")), QStringLiteral("Planning View"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuPastaImagens")), QStringLiteral("Open Pictures Folder"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuCriarFicheiroAutos")), QStringLiteral("Create Measurement File"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuBloquearOrcamento")), QStringLiteral("Lock Budget"));
    // The menus of the firm-wide areas read in the user's language; the firm selector keeps its names.
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuControledeCustos")), QStringLiteral("Cost Control"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuEmpresa")), QStringLiteral("QMS"));
    EXPECT_EQ(menus->legenda(QStringLiteral("direcaoobra")), QStringLiteral("Works Management"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuf")), QStringLiteral("Commercial Management"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuAcoes")), QStringLiteral("Corrective Actions"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuCarvelo")), QStringLiteral("Carvelo"));
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuTamanhoLetra")), QStringLiteral("Font:"));
}

// Translated captions keep the Alt accelerator their built caption marks: the same letter when
// the translation has it, else the translation's first letter.
TEST_F(MenuPrincipalTest, TranslatedCaptionsKeepTheirAltAccelerators)
{
    struct Caso
    {
        float idioma;
        const char *nome;
        const char *texto;
    };
    const Caso casos[] = {
        {1, "mnuFile", "&Ficheiros"}, {1, "mnuOrcamentos", "&Orçamento"}, {1, "mnuEditCut", "C&ortar"},
        {2, "mnuFile", "&File"},      {2, "mnuOrcamentos", "&Budget"},    {2, "mnuHelp", "&Help"},
        {3, "mnuFile", "&Archivo"},   {4, "mnuFile", "&Fichiers"},        {4, "mnuEdit", "&Édition"},
        {2, "mnuvista", "View"}, // built without an accelerator
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        IdiomaActual = caso.idioma;
        Linguagens2::CarregaTextos();
        menus->TraduzLegendas();
        EXPECT_EQ(menus->accao(QString::fromLatin1(caso.nome))->text(), QString::fromUtf8(caso.texto));
    }
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}

TEST_F(MenuPrincipalTest, ReBudgetingMenuHasItsTenItemsHoweverOftenCaptionsAreSet)
{
    menus->TraduzLegendas();
    menus->TraduzLegendas();
    const QStringList legendas = legendasDe(QStringLiteral("mnureorcamentacao"));
    ASSERT_EQ(legendas.size(), 10);
    EXPECT_EQ(legendas.at(1), QStringLiteral("-"));
    EXPECT_EQ(legendas.at(5), QStringLiteral("-"));
    EXPECT_EQ(legendas.at(8), QStringLiteral("-"));
    EXPECT_EQ(legendas.at(0), Linguagens2::Traduz(120));
    EXPECT_EQ(legendas.at(6), Linguagens2::Traduz(323));
    EXPECT_EQ(legendas.at(9), Linguagens2::Traduz(332));
    EXPECT_NE(menus->accao(QStringLiteral("reorc(10)")), nullptr);
}

TEST_F(MenuPrincipalTest, ACommandWithoutItsWindowIsDisabledWithTheNotAvailableTip)
{
    DbOrcamento = db::Database::create(dados.path(QStringLiteral("Obra.bvx"))); // the summary's guard
    QAction *resumo = menus->accao(QStringLiteral("mnuResumo"));
    EXPECT_FALSE(menus->disponivel(QStringLiteral("mnuResumo")));
    EXPECT_FALSE(resumo->isEnabled());
    EXPECT_EQ(resumo->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    EXPECT_FALSE(menus->botao(QStringLiteral("New"))->isEnabled());
    EXPECT_TRUE(menus->botao(QStringLiteral("New"))->toolTip().endsWith(QStringLiteral("Não disponível nesta versão")));

    // The window registers: its command comes alive and opens it.
    int abertas = 0;
    WindowRegistry::registerWindow(QStringLiteral("frmResumo"), QStringLiteral("BVX"), WindowRegistry::Policy::Shared,
                                   [&abertas] {
                                       ++abertas;
                                       return new ChildWindow(QStringLiteral("frmResumo"));
                                   });
    EXPECT_TRUE(resumo->isEnabled());
    EXPECT_NE(resumo->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    resumo->trigger();
    EXPECT_EQ(abertas, 1);
    ASSERT_NE(WindowRegistry::find(QStringLiteral("frmResumo")), nullptr);
    WindowRegistry::find(QStringLiteral("frmResumo"))->close();

    // The program's logic still decides while the command exists.
    menus->setEnabled(QStringLiteral("mnuResumo"), false);
    EXPECT_FALSE(resumo->isEnabled());
    menus->setEnabled(QStringLiteral("mnuResumo"), true);
    EXPECT_TRUE(resumo->isEnabled());
}

// A row with no handler of the main window opens its window through the registry, and only once
// its guard lets it: the documents it needs, the rights it needs.
TEST_F(MenuPrincipalTest, ARowThatOnlyNamesItsWindowOpensItOnlyPastItsGuard)
{
    for (const char *janela : {"frmResumo", "frmListarFicheiros"}) {
        const QString nome = QString::fromLatin1(janela);
        WindowRegistry::registerWindow(nome, QString(), WindowRegistry::Policy::Shared,
                                       [nome] { return new ChildWindow(nome); });
    }
    const auto abertas = [](const char *janela) { return WindowRegistry::loaded(QString::fromLatin1(janela)).size(); };

    EXPECT_FALSE(menus->executa(QStringLiteral("mnuResumo"))) << "no budget open";
    EXPECT_FALSE(menus->executa(QStringLiteral("listarficheiros"))) << "no right granted";
    EXPECT_EQ(abertas("frmResumo"), 0);
    EXPECT_EQ(abertas("frmListarFicheiros"), 0);

    DbOrcamento = db::Database::create(dados.path(QStringLiteral("Obra.bvx")));
    EXPECT_TRUE(menus->executa(QStringLiteral("mnuResumo")));
    EXPECT_EQ(abertas("frmResumo"), 1);
    for (ChildWindow *janela : WindowRegistry::loaded(QStringLiteral("frmResumo")))
        janela->close();
}

// Print, with a window in front that prints nothing: the item and its toolbar button say the
// command does not apply to that window; only a command never built is "not available".
TEST_F(MenuPrincipalTest, ACommandTheWindowInFrontCannotTakeSaysSoNotThatItIsNotBuilt)
{
    menus->ligaComando(QStringLiteral("mnuImprimir"), [] {});
    menus->exigeOperacao(QStringLiteral("mnuImprimir"), "Imprimir");
    QObject semImprimir;
    menus->DefineJanelaActiva(&semImprimir);
    const QString naoSeAplica = Linguagens2::Traduz(12600);
    QAction *item = menus->accao(QStringLiteral("mnuImprimir"));
    QAction *botao = menus->botao(QStringLiteral("Print"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_EQ(item->toolTip(), naoSeAplica);
    EXPECT_TRUE(botao->toolTip().endsWith(naoSeAplica)) << botao->toolTip().toStdString();
    EXPECT_FALSE(botao->toolTip().contains(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel)));
    // A command without its window is still not in this version.
    EXPECT_EQ(menus->accao(QStringLiteral("mnuResumo"))->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    menus->DefineJanelaActiva(nullptr);
}

// In every language each menu's items, and the bar's, have Alt letters of their own: Alt+A opens
// one menu, never the first of two. An item that had a mnemonic keeps one while a letter is free.
TEST_F(MenuPrincipalTest, EveryMenusMnemonicsAreUniqueWithinItInEachLanguage)
{
    const auto marca = [](const QString &texto) -> std::optional<QChar> {
        for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
            if (texto.at(i) != QLatin1Char('&'))
                continue;
            if (texto.at(i + 1) != QLatin1Char('&'))
                return texto.at(i + 1).toCaseFolded();
            ++i;
        }
        return std::nullopt;
    };
    QList<QWidget *> menusDaBarra{&barraMenus};
    for (QMenu *m : barraMenus.findChildren<QMenu *>())
        menusDaBarra << m;
    for (int idioma = 1; idioma <= 4; ++idioma) {
        IdiomaActual = idioma;
        Linguagens2::CarregaTextos();
        menus->TraduzLegendas();
        for (QWidget *menu : std::as_const(menusDaBarra)) {
            QMap<QChar, QString> donos;
            for (const QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                const std::optional<QChar> letra = marca(a->text());
                if (!letra)
                    continue;
                EXPECT_FALSE(donos.contains(*letra)) << "language " << idioma << ", " << menu->objectName().toStdString() << ": "
                                                     << a->text().toStdString() << " and " << donos.value(*letra).toStdString();
                donos.insert(*letra, a->text());
            }
        }
        const QAction *ajuda = menus->accao(QStringLiteral("mnuHelp"));
        ASSERT_NE(ajuda, nullptr);
        EXPECT_TRUE(marca(ajuda->text())) << "language " << idioma << ": " << ajuda->text().toStdString();
    }
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}

TEST_F(MenuPrincipalTest, AConnectedCommandRunsFromItsItemAndFromItsToolbarButton)
{
    int vezes = 0;
    menus->ligaComando(QStringLiteral("mnuFilenew"), [&vezes] { ++vezes; });
    EXPECT_TRUE(menus->accao(QStringLiteral("mnuFilenew"))->isEnabled());
    EXPECT_TRUE(menus->botao(QStringLiteral("New"))->isEnabled());
    menus->accao(QStringLiteral("mnuFilenew"))->trigger();
    menus->botao(QStringLiteral("New"))->trigger();
    EXPECT_EQ(vezes, 2);

    // A toolbar button keeps its own enabling, apart from the menu item's.
    menus->setEnabled(QStringLiteral("mnuFilenew"), false);
    EXPECT_TRUE(menus->botao(QStringLiteral("New"))->isEnabled());
    menus->setBotaoEnabled(1, false);
    EXPECT_FALSE(menus->botao(QStringLiteral("New"))->isEnabled());
}

TEST_F(MenuPrincipalTest, ToolbarTipsComeFromTheTextTableWithTheirFixedParts)
{
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    menus->DefineDicasBarra();
    EXPECT_EQ(menus->dica(QStringLiteral("Undo")), QStringLiteral("Undo (ctrl + Z)"));
    EXPECT_EQ(menus->dica(QStringLiteral("Redo")), QStringLiteral("Redo (ctrl + Y)"));
    EXPECT_EQ(menus->dica(QStringLiteral("Google")), QStringLiteral("google"));
    EXPECT_EQ(menus->dica(QStringLiteral("Cut")), QStringLiteral("Print Preview"));
    EXPECT_EQ(menus->dica(QStringLiteral("ArtigosEncolhidos")), QStringLiteral("Shows the whole text of the items"));
    EXPECT_EQ(menus->dica(QStringLiteral("VerPlaneamento")), QStringLiteral("Planning View"));
    // A button's accessible name is its text, which reads as its tip does.
    EXPECT_EQ(menus->botao(QStringLiteral("Copy"))->text(), QStringLiteral("Copy"));
    EXPECT_EQ(menus->dica(QStringLiteral("Brevantix")), QStringLiteral("Opens a new instance of Brevantix"));
}

// An entry of the menu bar without a caption shows as an empty, nameless row in the bar's overflow
// ("»") on a small screen: the spacer between the firm's menus is a separator, which takes no room
// on the bar and is a line in the overflow.
TEST_F(MenuPrincipalTest, EveryEntryOfTheMenuBarHasACaptionOrIsASeparator)
{
    for (QAction *a : barraMenus.actions()) {
        a->setVisible(true);
        EXPECT_TRUE(a->isSeparator() || !a->text().trimmed().isEmpty()) << a->objectName().toStdString();
    }
    EXPECT_TRUE(menus->accao(QStringLiteral("s1")) && menus->accao(QStringLiteral("s1"))->isSeparator());
}

// The bar's items sit side by side, each its title's width and height with a margin of 3 round it,
// with no gap between them and none at the bar's edges; the menus under the bar take the
// application's style, not one of the bar's own.
TEST_F(MenuPrincipalTest, TheBarsItemsSitSideBySideInANarrowMarginOfTheirOwn)
{
    barraMenus.show();
    barraMenus.resize(4000, 40);
    QCoreApplication::processEvents();
    const QFontMetrics metricas(barraMenus.font());
    int seguinte = 0;
    int vistos = 0;
    for (QAction *a : barraMenus.actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        SCOPED_TRACE(a->text().toStdString());
        // The title's width as the bar measures it: its mnemonic marks taken off.
        const int largura = metricas.size(Qt::TextShowMnemonic, a->text()).width();
        const QRect r = barraMenus.actionGeometry(a);
        EXPECT_EQ(r.left(), seguinte);
        EXPECT_EQ(r.top(), 0);
        EXPECT_EQ(r.width(), largura + 6);
        EXPECT_EQ(r.height(), metricas.height() + 6);
        seguinte = r.right() + 1;
        ++vistos;
    }
    EXPECT_GT(vistos, 5);
    for (QMenu *menu : barraMenus.findChildren<QMenu *>())
        EXPECT_EQ(menu->style(), QApplication::style()) << menu->title().toStdString();
}

// A bar not yet on the screen keeps a long caption whole, whatever width it has meanwhile: the
// fitting is made once it shows.
TEST_F(MenuPrincipalTest, AHiddenBarFitsItsCaptionsOnceItShows)
{
    const QString inteira = QStringLiteral("Base de Dados [Base de Dados - TESTE]");
    barraMenus.resize(200, 24);
    menus->setLegenda(QStringLiteral("mnuBasesDados"), inteira);
    QAction *bd = menus->accao(QStringLiteral("mnuBasesDados"));
    EXPECT_EQ(bd->text().toStdString(), inteira.toStdString());

    barraMenus.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bd->text().toStdString(), QStringLiteral("Base de Dados [\u2026]").toStdString());
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuBasesDados")), inteira);
}

// A small screen shortens the price database's name in its menu's caption, as little as lets the
// bar hold every menu, and a wider one gives it back whole; the caption as the program reads it
// stays whole.
TEST_F(MenuPrincipalTest, TheDatabaseNameInItsCaptionGivesWayWhereTheBarHasNoRoomForEveryMenu)
{
    const QString inteira = QStringLiteral("Base de Dados [Base de Dados - TESTE]");
    menus->setLegenda(QStringLiteral("mnuBasesDados"), inteira);
    QAction *bd = menus->accao(QStringLiteral("mnuBasesDados"));
    const auto ultimaDireita = [this] {
        int direita = 0;
        for (QAction *a : barraMenus.actions())
            if (a->isVisible() && !a->isSeparator())
                direita = std::max(direita, barraMenus.actionGeometry(a).right());
        return direita;
    };
    const auto cabe = [&] {
        for (QAction *a : barraMenus.actions())
            if (a->isVisible() && !a->isSeparator() && barraMenus.actionGeometry(a).right() >= barraMenus.width())
                return false;
        return true;
    };

    barraMenus.show();
    barraMenus.resize(4000, 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(bd->text().toStdString(), inteira.toStdString());
    const int precisa = ultimaDireita() + 1;

    barraMenus.resize(precisa - 20, 24);
    QCoreApplication::processEvents(); // the bar's resize asks for the fitting
    EXPECT_TRUE(cabe());
    EXPECT_TRUE(bd->text().startsWith(QStringLiteral("Base de Dados [Base"))) << bd->text().toStdString();
    EXPECT_TRUE(bd->text().contains(QChar(0x2026)) && bd->text().endsWith(QLatin1Char(']'))) << bd->text().toStdString();
    EXPECT_EQ(menus->legenda(QStringLiteral("mnuBasesDados")), inteira);

    barraMenus.resize(200, 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(bd->text().toStdString(), QStringLiteral("Base de Dados [\u2026]").toStdString()) << "as short as it goes";

    barraMenus.resize(4000, 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(bd->text().toStdString(), inteira.toStdString());
}
