#include "app/main/NavegadorFixture.h"

#include "app/main/BotaoImagem.h"
#include "app/main/MenuPrincipal.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"

#include <QLabel>

namespace {

// One window to open and what the refresh must show for it. Buttons in neither list are not
// checked.
struct EstadoCaso
{
    const char *nome;
    const char *tipo;
    // Set on the window by name after it opens and before the refresh; an empty list leaves the
    // window as it opened.
    std::vector<std::pair<const char *, QVariant>> membros;
    int opcaoFiltro;
    const char *chaveNavegador; // "" when the selection is left as it was
    QString titulo;
    QString detalhe;
    std::vector<int> activos;
    std::vector<int> inactivos;
};

// Looks the text up at the moment of the call, so an expected text must be built after the
// language is set.
QString estadoT(int n)
{
    return Linguagens2::Traduz(n);
}

} // namespace

class EstadoTest : public NavegadorTest
{
};

// Each kind of window, once active, gives the navigator its node, the toolbar its buttons and the
// status strip its texts.
TEST_F(EstadoTest, AnActiveWindowSetsTheNavigatorNodeTheToolbarAndTheStatusTexts)
{
    frmMain &m = arranca();
    // A divisor far from 1 exposes any conversion: 200482 divided by 200.482 would read 1000,
    // while the expected texts keep 200482.
    DivisorMoeda = 200.482;
    DecimaisMoeda = 2;
    SimboloMoeda = QStringLiteral(" €");
    // Differs from the OB7 and OB8 the cost sheets carry, so a strip that took the current work
    // instead of the sheet's own would fail.
    ObraActual = QStringLiteral("OB12");
    // The cost sheet hands over the firm's figures as it shows them: the strip converts none.
    const auto moeda = [](double v) { return FuncoesPublicas::FormataMoedaSistema(v, 0); };

    // Pairs of rows for one window pin a choice. A count of 1 takes text 339 and a count of 0
    // takes text 340; vista 2 selects a node and vista 4 leaves the selection alone. The invoiced
    // share is the clients' total over the contract value, rounded: 200482 of 802000 is 24.998,
    // shown as 25 %, and a contract value of 0 gives a dash instead of a division. The last row,
    // with an empty type, expects both labels blank.
    const std::vector<EstadoCaso> casos = {
        {"frmResumo", "BVX", {}, 0, "child0_root", estadoT(119), QString(), {6, 17}, {14, 15, 19, 35}},
        {"frmArtigos", "BVX", {{"vista", 2.0f}, {"Texto_StatusPicS2", QStringLiteral("12 artigos")}}, 0, "child1_child2",
         estadoT(120), QStringLiteral("12 artigos"), {14, 15, 25, 35, 42}, {}},
        {"frmArtigos", "BVX", {{"vista", 4.0f}, {"Texto_StatusPicS2", QString()}}, 0, "", estadoT(120), QString(), {14}, {}},
        {"frmActividBD", "BD", {{"NRegistos", 3}}, 0, "child2.2_root", estadoT(336) + QStringLiteral(" (base de dados)"),
         QStringLiteral("   3 ") + estadoT(336), {14, 17, 19}, {15, 25, 35}},
        {"frmRecursosBD", "BD", {{"NRegistos", 7}}, 1, "child3.2_child2", estadoT(338) + QStringLiteral(" (base de dados)"),
         QStringLiteral("   7 ") + estadoT(122) + QStringLiteral(" (") + estadoT(3016) + QLatin1Char(')'), {14, 17}, {15, 19}},
        {"frmRecursos", "BVX", {{"NRegistos", 2}}, 5, "", estadoT(338), QStringLiteral("   2 ") + estadoT(122), {14, 17}, {15}},
        {"frmPrecosDirectos", "BVX", {{"NRegistos", 1}}, 0, "child4_root", estadoT(120), QStringLiteral("   1 ") + estadoT(339),
         {14, 17}, {15}},
        {"frmPrecosDirectos", "BVX", {{"NRegistos", 0}}, 0, "child4_root", estadoT(120), QStringLiteral("   0 ") + estadoT(340),
         {14, 17}, {15}},
        // A percentage of nothing reads 0; "items" in the user's language.
        {"frmCurvaABC", "BVX", {{"NRegistos", 0}, {"NRegistosTotais", 0}}, 0, "child5_root", estadoT(323),
         QStringLiteral("   0 ") + estadoT(6930) + QStringLiteral(" (0%) ") + estadoT(342), {14, 17}, {15}},
        {"frmAutos2", "GO", {{"EstaReferenciaNome", QStringLiteral("R1")}, {"empresaadjudicadanome", QString()}}, 0, "",
         estadoT(134), QStringLiteral("(R1)"), {14, 16, 24, 35}, {15, 25, 34}},
        // The sheet's own work and contract value, not the current work's: none shows no share.
        {"frmControle2", "GO",
         {{"totalclientes", 200482.0}, {"totalfornecedores", 200482.0}, {"obra", QStringLiteral("OB7")}, {"ValorAdjudicacaoTotal", 0.0}},
         0, "", QStringLiteral("Controle de Custos"),
         QStringLiteral("(OB7)          Créditos: ") + moeda(200482) + QStringLiteral("          Débitos: ") + moeda(200482)
             + QStringLiteral("          Faturado: – % de ") + moeda(0),
         {14, 17}, {15}},
        {"frmControle2", "GO",
         {{"totalclientes", 200482.0}, {"totalfornecedores", 0.0}, {"obra", QStringLiteral("OB8")}, {"ValorAdjudicacaoTotal", 802000.0}},
         0, "", QStringLiteral("Controle de Custos"),
         QStringLiteral("(OB8)          Créditos: ") + moeda(200482) + QStringLiteral("          Débitos: ") + moeda(0)
             + QStringLiteral("          Faturado: 25 % de ") + moeda(802000),
         {14, 17}, {15}},
        {"frmPlanoSemanalObra", "", {}, 0, "", QString(), QString(), {14, 17}, {15}},
    };

    for (const EstadoCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Written for every case, so a filter left by the row before cannot reach the next one's
        // detail text.
        OpcaoFiltro = caso.opcaoFiltro;
        NavegadorJanelaTeste *janela = abre(QString::fromLatin1(caso.nome), QString::fromLatin1(caso.tipo));
        for (const auto &[membro, valor] : caso.membros)
            janela->setProperty(membro, valor);
        // The tree is loaded before the selection is noted, so the comparison below sees only what
        // the refresh changes.
        m.CarregaNavegador();
        const QString antes = m.TreeView1->currentItem() ? m.TreeView1->currentItem()->data(0, Qt::UserRole).toString() : QString();
        m.Timer1_Timer();

        const QString chave = QString::fromLatin1(caso.chaveNavegador);
        const QString depois = m.TreeView1->currentItem() ? m.TreeView1->currentItem()->data(0, Qt::UserRole).toString() : QString();
        // With no node named, the selection must equal the one noted just before the refresh,
        // whatever that was.
        EXPECT_EQ(depois, chave.isEmpty() ? antes : chave);
        EXPECT_EQ(m.LabelPicS1->text(), caso.titulo);
        EXPECT_EQ(m.LabelPicS2->text(), caso.detalhe);
        for (int p : caso.activos)
            EXPECT_TRUE(m.Menus->isBotaoEnabled(p)) << "button " << p;
        for (int p : caso.inactivos)
            EXPECT_FALSE(m.Menus->isBotaoEnabled(p)) << "button " << p;
        // Asked relative to the strip, so the answer does not depend on whether the frame itself
        // is on screen. Of the windows in the table, only frmArtigos may show this picture.
        EXPECT_EQ(m.Picture8[1]->isVisibleTo(m.PicS), caso.nome == QStringLiteral("frmArtigos"));
        // The window sits inside another widget, and it is that outer one that has to be closed.
        janela->parentWidget()->close();
        QCoreApplication::processEvents();
    }
}

// A marker text written by hand tells a skipped refresh from one that wrote the same words again:
// as long as "x" stands, nothing was written.
TEST_F(EstadoTest, TheRefreshRunsOncePerChangeOfWindowAndAgainAfterTheFrameIsRestored)
{
    frmMain &m = arranca();
    NavegadorJanelaTeste *resumo = abre(QStringLiteral("frmResumo"), QStringLiteral("BVX"));
    m.Timer1_Timer();
    EXPECT_EQ(m.LabelPicS1->text(), estadoT(119));

    // Staying on the window does not write the strip again.
    m.LabelPicS1->setText(QStringLiteral("x"));
    m.Timer1_Timer();
    EXPECT_EQ(m.LabelPicS1->text(), QStringLiteral("x"));

    // Another window becomes active while the frame is minimised: nothing until it is restored.
    m.showMinimized();
    QCoreApplication::processEvents();
    NavegadorJanelaTeste *grupos = abre(QStringLiteral("frmGrupos"), QStringLiteral("BVX"));
    grupos->setProperty("NRegistos", 4);
    // The change of window is held back here, not lost: the first refresh after the restore must
    // still notice it.
    m.Timer1_Timer();
    EXPECT_EQ(m.LabelPicS1->text(), QStringLiteral("x"));
    m.showNormal();
    QCoreApplication::processEvents();
    m.Timer1_Timer();
    EXPECT_EQ(m.LabelPicS1->text(), estadoT(341));
    EXPECT_EQ(m.LabelPicS2->text(), QStringLiteral("   4 ") + estadoT(205));

    // Back to the first window: its texts again; in re-budgeting mode with the suffix.
    ModoReorcamentacao = true;
    // The mode is switched on before the activation and off right after the refresh, ahead of the
    // check, so a failing check cannot leave it on for later tests.
    activa(m, resumo);
    m.Timer1_Timer();
    ModoReorcamentacao = false;
    EXPECT_EQ(m.LabelPicS1->text(), estadoT(119) + QStringLiteral(" (reorçamentação)"));
}

// At 1024 x 768 the cost control's figures read whole beside the help button, in every language.
TEST_F(EstadoTest, TheFiguresStayClearOfTheHelpButtonAtTheSmallestScreen)
{
    frmMain &m = arranca();
    m.resize(1024, 768);
    QCoreApplication::processEvents();
    // Measures where the title starts when the detail text is short, and closes its window so that
    // each measurement starts alike.
    const auto curta = [&] {
        NavegadorJanelaTeste *grupos = abre(QStringLiteral("frmGrupos"), QStringLiteral("BVX"));
        grupos->setProperty("NRegistos", 4);
        m.Timer1_Timer();
        const int x = m.LabelPicS1->x();
        grupos->parentWidget()->close();
        QCoreApplication::processEvents();
        return x;
    };
    // Taken before any long line is shown, as the position to compare with at the end.
    const int titulo = curta();
    for (const int idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "language " << idioma);
        IdiomaActual = float(idioma);
        NavegadorJanelaTeste *janela = abre(QStringLiteral("frmControleCustos"), QStringLiteral("GO"));
        // One amount for all four totals, so the check on the end of the text holds whichever
        // total is written last.
        for (const char *membro : {"TotalCreditos", "TotalDebitos", "TotalAdjudicacoes", "TotalOrcamentado"})
            janela->setProperty(membro, 123456.78);
        m.Timer1_Timer();
        const QString texto = m.LabelPicS2->text();
        // Ending in the complete amount shows that the text was not cut short; the two geometry
        // checks then show that the label holding it overlaps neither neighbour.
        EXPECT_TRUE(texto.endsWith(FuncoesPublicas::FormataMoedaSistema(123456.78, DecimaisMoeda))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(estadoT(346))) << texto.toStdString();
        EXPECT_LE(m.LabelPicS2->geometry().right(), m.Picture8[0]->geometry().left()) << texto.toStdString();
        EXPECT_GE(m.LabelPicS2->geometry().left(), m.LabelPicS1->geometry().right());
        janela->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    // The long lines may move the title to make room. Once they are gone, and the language is 1
    // again, it must be back at the first position.
    IdiomaActual = 1;
    EXPECT_EQ(curta(), titulo) << "a short line leaves the title where it stands";
}

// The strip shows every amount in the program's currency, the one budgets and reports show,
// whatever currency the system's regional settings name: the figure only is written as they
// write it.
TEST_F(EstadoTest, TheStripsAmountsAreInTheProgramsCurrencyWhateverTheRegionalSettings)
{
    frmMain &m = arranca();
    // Two of these regions use another currency, and the two euro ones write their figures
    // differently from each other.
    const QLocale locais[] = {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::English, QLocale::UnitedStates),
                              QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Portuguese, QLocale::Portugal)};
    for (const QLocale &local : locais) {
        SCOPED_TRACE(local.name().toStdString());
        FuncoesPublicas::setRegionalSettings(local);
        // Run again after each change of settings, since this is the step that could take up the
        // region's currency; the symbol must stay the euro.
        MoedaPrograma::DefineMoedaArranque();
        ASSERT_EQ(SimboloMoeda, QStringLiteral(" €"));
        NavegadorJanelaTeste *janela = abre(QStringLiteral("frmControleCustos"), QStringLiteral("GO"));
        for (const char *membro : {"TotalCreditos", "TotalDebitos", "TotalAdjudicacoes", "TotalOrcamentado"})
            janela->setProperty(membro, 185000.0);
        m.Timer1_Timer();
        const QString texto = m.LabelPicS2->text();
        EXPECT_TRUE(texto.contains(QStringLiteral("€"))) << texto.toStdString();
        // The digits follow the region: with two decimals, 185000 reads 185,000.00 under the
        // United Kingdom's settings.
        EXPECT_TRUE(texto.contains(local.toString(185000.0, 'f', DecimaisMoeda))) << texto.toStdString();
        for (const QString &outra : {QStringLiteral("£"), QStringLiteral("$"), QStringLiteral("GBP"), QStringLiteral("USD")})
            EXPECT_FALSE(texto.contains(outra)) << texto.toStdString();
        janela->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    // The settings outlive the test, so the Portuguese ones are put back for those that follow.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
}

// The strip's own words follow the language chosen, as the window titles beside them do: only
// what the window holds (a work's code, a client's name, the figures) reads as typed.
TEST_F(EstadoTest, TheStripsOwnWordsAreInTheLanguageChosen)
{
    frmMain &m = arranca();
    // Must come before the table below, whose expected texts are looked up as it is filled.
    IdiomaActual = 2;
    DecimaisMoeda = 2;
    ObraActual = QString();
    const auto moeda = [](double v) { return FuncoesPublicas::FormataMoedaSistema(v, 0); };
    // Only the two labels are compared here, so there is no node and no button list.
    struct Caso
    {
        const char *nome;
        const char *tipo;
        std::vector<std::pair<const char *, QVariant>> membros;
        bool reorcamentacao;
        QString titulo;
        QString detalhe;
    };
    // The words are spelled out in English where the strip supplies them, while OB8 and Cimentos
    // Lda must come through unchanged. The invoiced share is 200 of 800, hence 25 %. With ECliente
    // false the invoice list takes the supplier's title.
    const std::vector<Caso> casos = {
        {"frmActividBD", "BD", {{"NRegistos", 3}}, false, estadoT(336) + QStringLiteral(" (database)"),
         QStringLiteral("   3 ") + estadoT(336)},
        {"frmResumo", "BVX", {}, true, estadoT(119) + QStringLiteral(" (re-budgeting)"), QString()},
        {"frmControle2", "GO",
         {{"totalclientes", 200.0}, {"totalfornecedores", 50.0}, {"obra", QStringLiteral("OB8")}, {"ValorAdjudicacaoTotal", 800.0}},
         false, QStringLiteral("Cost Control"),
         QStringLiteral("(OB8)          Credits: ") + moeda(200) + QStringLiteral("          Debits: ") + moeda(50)
             + QStringLiteral("          Invoiced: 25 % of ") + moeda(800)},
        {"frmControleMensalGlobal", "GO", {}, false, QStringLiteral("Monthly Results"), QStringLiteral("(all works)")},
        {"frmFclientes", "GO", {}, false, QStringLiteral("Client List"), QString()},
        {"frmFListaFaturas", "GO", {{"ECliente", false}, {"nomefornecedor", QStringLiteral("Cimentos Lda")}}, false,
         QStringLiteral("Supplier Invoices"), QStringLiteral("(Cimentos Lda)")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ModoReorcamentacao = caso.reorcamentacao;
        NavegadorJanelaTeste *janela = abre(QString::fromLatin1(caso.nome), QString::fromLatin1(caso.tipo));
        for (const auto &[membro, valor] : caso.membros)
            janela->setProperty(membro, valor);
        m.Timer1_Timer();
        EXPECT_EQ(m.LabelPicS1->text(), caso.titulo);
        EXPECT_EQ(m.LabelPicS2->text(), caso.detalhe);
        janela->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    // Later tests expect the ordinary mode and language 1.
    ModoReorcamentacao = false;
    IdiomaActual = 1;
}
