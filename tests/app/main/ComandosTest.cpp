#include "app/main/ComandosFixture.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "printing/RegistoRelatorios.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

struct ComandosRelay
{
    bool botao;            // a toolbar key, else a menu item
    const char *nome;
    const char *operacao;
};

// Every command whose whole work is to pass a call on to the window in front.
constexpr ComandosRelay comandosRelays[] = {
    {false, "mnuImprimir", "Imprimir"},           {false, "mnuEditCut", "Imprimir"},
    {false, "mnuEditCopy", "Copiar"},             {false, "mnuEditPaste", "colar"},
    {false, "mnuProcurar", "Procurar"},           {false, "mnuGoogle", "google"},
    {false, "mnuOcultarMargens", "OcultarMargens"}, {false, "mnuVistaComposicao", "VerComposicao"},
    {false, "mnuVerMargens", "VerMargens"},       {false, "mnuVerPrecosDirectos", "VerPrecosDirectos"},
    {false, "mnuAssinarPDF", "AssinarPDF"},       {false, "mnuUndo", "Actualizar"},
    {false, "mnuredo", "Actualizar"},
    {true, "Print", "Imprimir"},                  {true, "Cut", "Imprimir"},
    {true, "Copy", "Copiar"},                     {true, "Paste", "colar"},
    {true, "Undo", "Actualizar"},                 {true, "Redo", "Actualizar"},
    {true, "Procurar", "Procurar"},               {true, "Google", "google"},
    {true, "Actualizar", "Actualizar"},           {true, "Explodir", "MSFG_DblClick"},
    {true, "Ortografia", "VerificacaoOrtografica"}, {true, "DiminuiNivel", "DiminuiNivel"},
    {true, "AumentaNivel", "AumentaNivel"},       {true, "OcultarMargens", "OcultarMargens"},
    {true, "VerComposicao", "VerComposicao"},     {true, "VerMargens", "VerMargens"},
    {true, "VerPrecosDirectos", "VerPrecosDirectos"}, {true, "Precoemfalta", "Precoemfalta"},
};

constexpr const char *comandosVistas[] = {"mnuOcultarMargens", "mnuVistaComposicao", "mnuVerMargens",
                                          "mnuVerPrecosDirectos"};

} // namespace

TEST_F(ComandosTest, EachRelayCallsItsOperationOnceOnTheWindowInFront)
{
    JanelaGravadora *janela = abreGravadora(QStringLiteral("frmGravadora"));
    ASSERT_EQ(m().FormActivo(), janela);
    for (const ComandosRelay &r : comandosRelays) {
        SCOPED_TRACE(r.nome);
        janela->chamadas.clear();
        if (r.botao)
            m().tbToolBar_ButtonClick(QString::fromLatin1(r.nome));
        else
            ASSERT_TRUE(executa(r.nome));
        EXPECT_EQ(janela->chamadas, QStringList{QString::fromLatin1(r.operacao)});
    }

    // Print asks for the options; its neighbour prints at once.
    executa("mnuImprimir");
    EXPECT_FALSE(ImpressaoDirecta);
    m().tbToolBar_ButtonClick(QStringLiteral("Cut"));
    EXPECT_TRUE(ImpressaoDirecta);
}

TEST_F(ComandosTest, ARelayIsAvailableOnlyWhileTheWindowInFrontHasItsOperation)
{
    // Commands this version has: their tip says the window in front cannot take them.
    const QString naoSeAplica = Linguagens2::Traduz(12600);
    const auto disponivel = [this](const ComandosRelay &r) {
        if (r.botao) {
            const QAction *b = m().Menus->botao(QString::fromLatin1(r.nome));
            return b && b->isEnabled();
        }
        const QAction *a = m().Menus->accao(QString::fromLatin1(r.nome));
        return a && a->isEnabled();
    };
    // Undo and Redo are the frame's own commands: they refresh whatever window is in front.
    const auto proprio = [](const ComandosRelay &r) { return QByteArray(r.operacao) == "Actualizar" && QByteArray(r.nome) != "Actualizar"; };

    // No window, then a window without any of the operations: greyed, with the tip, and a run
    // from a shortcut or the command line does nothing.
    WindowRegistry::registerWindow(QStringLiteral("frmSimples"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new ChildWindow(QStringLiteral("frmSimples")); });
    for (bool comJanela : {false, true}) {
        SCOPED_TRACE(comJanela);
        if (comJanela) {
            WindowRegistry::open(QStringLiteral("frmSimples"));
            QCoreApplication::processEvents();
        }
        // Signing is hidden and kept off by its right: it is not one of the relays a user sees.
        for (const ComandosRelay &r : comandosRelays) {
            if (proprio(r) || QByteArray(r.nome) == "mnuAssinarPDF")
                continue;
            SCOPED_TRACE(r.nome);
            EXPECT_FALSE(disponivel(r));
            if (r.botao) {
                EXPECT_TRUE(m().Menus->botao(QString::fromLatin1(r.nome))->toolTip().contains(naoSeAplica));
                EXPECT_FALSE(m().Menus->executaBotao(QString::fromLatin1(r.nome)));
            } else {
                EXPECT_EQ(m().Menus->accao(QString::fromLatin1(r.nome))->toolTip(), naoSeAplica);
                EXPECT_FALSE(executa(r.nome));
            }
        }
    }
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << "nothing is reported";

    // A window that has them all makes every one available as soon as it comes to the front.
    JanelaGravadora *gravadora = abreGravadora(QStringLiteral("frmGravadora"));
    ASSERT_EQ(m().FormActivo(), gravadora);
    for (const ComandosRelay &r : comandosRelays) {
        SCOPED_TRACE(r.nome);
        if (!proprio(r) && QByteArray(r.nome) != "mnuAssinarPDF") {
            EXPECT_TRUE(disponivel(r));
        }
    }
}

TEST_F(ComandosTest, PrintWaitsForTheReportKeyTheWindowInFrontNames)
{
    JanelaGravadora *janela = abreGravadora(QStringLiteral("frmResumo"));
    ASSERT_EQ(m().FormActivo(), janela);
    janela->setProperty("TipoImpressao", QStringLiteral("Resumo"));
    m().Menus->DefineJanelaActiva(janela);
    for (const char *comando : {"mnuImprimir", "mnuEditCut"}) {
        EXPECT_FALSE(m().Menus->accao(QString::fromLatin1(comando))->isEnabled()) << comando;
        EXPECT_EQ(m().Menus->accao(QString::fromLatin1(comando))->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        EXPECT_FALSE(executa(comando));
    }
    EXPECT_TRUE(janela->chamadas.isEmpty());

    RegistoRelatorios::Regista(QStringLiteral("Resumo"), {{{{}, [](RegistoRelatorios::ContextoImpressao &) {}, {}}}, {}});
    m().Menus->DefineJanelaActiva(janela);
    for (const char *comando : {"mnuImprimir", "mnuEditCut"})
        EXPECT_TRUE(executa(comando)) << comando;
    EXPECT_EQ(janela->chamadas, (QStringList{QStringLiteral("Imprimir"), QStringLiteral("Imprimir")}));
    RegistoRelatorios::Limpa();
}

TEST_F(ComandosTest, TheViewGroupAlwaysLeavesExactlyOneMark)
{
    abreGravadora(QStringLiteral("frmGravadora"));
    const auto marcadas = [this] {
        QStringList lista;
        for (const char *vista : comandosVistas)
            if (m().Menus->isChecked(QString::fromLatin1(vista)))
                lista << QString::fromLatin1(vista);
        return lista;
    };
    // Clicked as the user would, the same item twice included: Qt flips a checkable item before
    // its command runs.
    for (const char *vista : {"mnuVerMargens", "mnuVerMargens", "mnuVistaComposicao", "mnuOcultarMargens",
                              "mnuVerPrecosDirectos", "mnuVerPrecosDirectos"}) {
        m().Menus->accao(QString::fromLatin1(vista))->trigger();
        EXPECT_EQ(marcadas(), QStringList{QString::fromLatin1(vista)});
    }
    // Without a window in front nothing changes view, and the mark stays where it was.
    principal->MDIArea->closeAllSubWindows();
    m().tbToolBar_ButtonClick(QStringLiteral("VerComposicao"));
    EXPECT_EQ(marcadas(), QStringList{QStringLiteral("mnuVerPrecosDirectos")});
}

// A window that shows its view in "vista": the mark follows the view it really took.
class JanelaComVista : public JanelaGravadora
{
    Q_OBJECT
    Q_PROPERTY(float vista MEMBER vista)

public:
    JanelaComVista() : JanelaGravadora(QStringLiteral("frmComVista")) {}
    float vista = 1;
    bool recusaMargens = true; // as the margins view refuses while an expanded view is shown

    Q_INVOKABLE void VerMargens() { vista = recusaMargens ? vista : 2; }
    Q_INVOKABLE void OcultarMargens() { vista = 1; }
};

TEST_F(ComandosTest, AViewSwitchMovesTheMarkOnlyWhenTheViewChanged)
{
    WindowRegistry::registerWindow(QStringLiteral("frmComVista"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new JanelaComVista; });
    auto *janela = qobject_cast<JanelaComVista *>(WindowRegistry::open(QStringLiteral("frmComVista")));
    ASSERT_NE(janela, nullptr);
    QCoreApplication::processEvents();
    const auto marcada = [this](const char *nome) { return m().Menus->isChecked(QString::fromLatin1(nome)); };

    m().Menus->accao(QStringLiteral("mnuOcultarMargens"))->trigger();
    EXPECT_TRUE(marcada("mnuOcultarMargens"));
    m().Menus->accao(QStringLiteral("mnuVerMargens"))->trigger();
    EXPECT_TRUE(marcada("mnuOcultarMargens")) << "the view was refused";
    EXPECT_FALSE(marcada("mnuVerMargens"));
    janela->recusaMargens = false;
    m().tbToolBar_ButtonClick(QStringLiteral("VerMargens"));
    EXPECT_TRUE(marcada("mnuVerMargens"));
    EXPECT_FALSE(marcada("mnuOcultarMargens"));
}

TEST_F(ComandosTest, TheExpandedViewsAreExclusiveAndToggleBackToTheNormalView)
{
    abreOrcamento(true);
    JanelaGravadora *artigos = abreGravadora(QStringLiteral("frmArtigos"));
    const auto estado = [this] {
        return QStringList{m().Menus->isChecked(QStringLiteral("mnuvistaexpandida2")) ? "V" : "-",
                           m().Menus->isChecked(QStringLiteral("mnuvistaexpandida")) ? "H" : "-",
                           m().Menus->botao(QStringLiteral("VistaExpandida2"))->isChecked() ? "v" : "-",
                           m().Menus->botao(QStringLiteral("VistaExpandida"))->isChecked() ? "h" : "-"}
            .join(QString());
    };

    m().Menus->accao(QStringLiteral("mnuvistaexpandida2"))->trigger();
    EXPECT_EQ(estado(), QStringLiteral("V-v-"));
    m().Menus->accao(QStringLiteral("mnuvistaexpandida"))->trigger();
    EXPECT_EQ(estado(), QStringLiteral("-H-h")) << "straight from one view to the other";
    m().Menus->accao(QStringLiteral("mnuvistaexpandida"))->trigger();
    EXPECT_EQ(estado(), QStringLiteral("----")) << "the marked view chosen again is left";
    EXPECT_EQ(artigos->chamadas, (QStringList{QStringLiteral("VistaExpandida2"), QStringLiteral("VistaExpandida"),
                                              QStringLiteral("VistaNormal")}));

    // The toolbar entries: pressed by the click, released by the other one.
    artigos->chamadas.clear();
    m().Menus->botao(QStringLiteral("VistaExpandida"))->trigger();
    EXPECT_EQ(estado(), QStringLiteral("-H-h"));
    m().Menus->botao(QStringLiteral("VistaExpandida2"))->trigger();
    EXPECT_EQ(estado(), QStringLiteral("V-v-"));
    m().Menus->botao(QStringLiteral("VistaExpandida2"))->trigger();
    EXPECT_EQ(estado(), QStringLiteral("----"));
    EXPECT_EQ(artigos->chamadas, (QStringList{QStringLiteral("VistaExpandida"), QStringLiteral("VistaExpandida2"),
                                              QStringLiteral("VistaNormal")}));

    // In re-budgeting mode only the menu items work.
    ModoReorcamentacao = true;
    artigos->chamadas.clear();
    m().Menus->botao(QStringLiteral("VistaExpandida"))->trigger();
    EXPECT_TRUE(artigos->chamadas.isEmpty());
    m().Menus->accao(QStringLiteral("mnuvistaexpandida"))->trigger();
    EXPECT_EQ(artigos->chamadas, QStringList{QStringLiteral("VistaExpandida")});
}

TEST_F(ComandosTest, CollapsedRowsReachTheMapEditorInFront)
{
    // Several map editors may be open: the one the user works in takes the toolbar's entry.
    registaGravadora(QStringLiteral("frmMapaCompEmpresas"), WindowRegistry::Policy::New);
    auto *primeiro = qobject_cast<JanelaGravadora *>(WindowRegistry::open(QStringLiteral("frmMapaCompEmpresas")));
    auto *segundo = qobject_cast<JanelaGravadora *>(WindowRegistry::open(QStringLiteral("frmMapaCompEmpresas")));
    ASSERT_TRUE(primeiro && segundo);
    m().MDIArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(primeiro->parentWidget()));
    QCoreApplication::processEvents();
    ASSERT_EQ(m().FormActivo(), primeiro);
    m().Menus->botao(QStringLiteral("ArtigosEncolhidos"))->trigger();
    EXPECT_EQ(primeiro->chamadas, QStringList{QStringLiteral("artigosencolhidos(false)")});
    EXPECT_TRUE(segundo->chamadas.isEmpty());
}

TEST_F(ComandosTest, TheToolbarsOwnEntries)
{
    JanelaGravadora *artigos = abreGravadora(QStringLiteral("frmArtigos"));

    // Collapsed rows: pressed shows the whole texts.
    m().Menus->botao(QStringLiteral("ArtigosEncolhidos"))->trigger();
    m().Menus->botao(QStringLiteral("ArtigosEncolhidos"))->trigger();
    EXPECT_EQ(artigos->chamadas, (QStringList{QStringLiteral("artigosencolhidos(false)"),
                                              QStringLiteral("artigosencolhidos(true)")}));

    // The lock entry stays pressed.
    m().Menus->botao(QStringLiteral("BloquearOrcamento"))->trigger();
    m().Menus->botao(QStringLiteral("BloquearOrcamento"))->trigger();
    EXPECT_TRUE(m().Menus->botao(QStringLiteral("BloquearOrcamento"))->isChecked());

    // The open budget's folder, and nothing without one.
    m().tbToolBar_ButtonClick(QStringLiteral("AbrePasta"));
    EXPECT_TRUE(pastas.isEmpty());
    abreOrcamento(false);
    m().tbToolBar_ButtonClick(QStringLiteral("AbrePasta"));
    EXPECT_EQ(pastas, QStringList{dados.path()});

    // A plain second copy, with no argument.
    m().tbToolBar_ButtonClick(QStringLiteral("Brevantix"));
    EXPECT_EQ(copias, QStringList{QCoreApplication::applicationFilePath()});

    // An empty favourites list is shown and focused but not dropped down.
    m().Combo2->clear();
    m().tbToolBar_ButtonClick(QStringLiteral("Favoritos"));
    EXPECT_TRUE(m().Combo2->isVisible());

    // The colour theme moves on and the grid in front takes its background.
    auto *grelha = new QWidget(artigos);
    grelha->setObjectName(QStringLiteral("MSFG"));
    const int esquema = EsquemaCores;
    EsquemaCores = 5;
    m().tbToolBar_ButtonClick(QStringLiteral("Cores"));
    EXPECT_EQ(EsquemaCores, 1);
    EXPECT_EQ(grelha->property("BackColor").toInt(), RGB(CorFundoR, CorFundoG, CorFundoB));
    EsquemaCores = esquema;
    FuncoesPublicas::AplicaCoresTema();
}

TEST_F(ComandosTest, ThePlanningViewNeedsItsRight)
{
    JanelaGravadora *janela = abreGravadora(QStringLiteral("frmGravadora"));
    m().tbToolBar_ButtonClick(QStringLiteral("VerPlaneamento"));
    EXPECT_TRUE(janela->chamadas.isEmpty());
    concede({"PTMD"});
    m().tbToolBar_ButtonClick(QStringLiteral("VerPlaneamento"));
    executa("mnuplaneamento");
    EXPECT_EQ(janela->chamadas, (QStringList{QStringLiteral("Planeamento"), QStringLiteral("Planeamento")}));
}

TEST_F(ComandosTest, OpeningTheBudgetMenuLeavesReBudgeting)
{
    ModoReorcamentacao = true;
    Q_EMIT m().Menus->menu(QStringLiteral("mnuOrcamentos"))->aboutToShow();
    EXPECT_FALSE(ModoReorcamentacao);
}

#include "ComandosTest.moc"
