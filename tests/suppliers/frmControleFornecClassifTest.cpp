/*
 * Drives the window of monthly supplier figures: its grid of months, the goals above them, the
 * lists behind its figures and the button for the goals. A test writes purchases, evaluations and
 * goals to the fixture's files first, because the window reads them when it is shown, and then
 * looks at the grid's texts, colours and bold type. Language, the year filter and the settings are
 * shared by the whole program, so they have to be set before the window is opened. Lists and
 * editors open as modal windows, whose checks must be queued before the double click or button
 * press that opens them.
 */
#include "costcontrol/FixtureEncomendas.h"
#include "suppliers/FixtureFornecedores.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/JanelasControloCustos.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/sheet/frmControlefornecVGN.h"
#include "firm/Metas.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/register/frmControleFornecClassif.h"

#include <QCheckBox>
#include <QLabel>

using namespace IndicadoresPS02;

// The PS02 window over the register's control folder, today 10/05/2024, the cost-control windows
// registered as the program registers them.
class frmControleFornecClassifTest : public FixtureFornecedores
{
protected:
    void SetUp() override
    {
        // The base goes first: the paths used below belong to the folder it prepares.
        FixtureFornecedores::SetUp();
        registerCostControlWindows();
        // The global behind the window's check box. Off, the grid shows the older years too;
        // TearDown puts it back to true for the tests that follow.
        ApenasAnoActual = false;
        e.caminho = caminho();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
    }

    void TearDown() override
    {
        // abre returns plain pointers that the tests mostly leave alone, so windows still open are
        // deleted here, before the base clears up the files they read.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        ApenasAnoActual = true;
        FixtureFornecedores::TearDown();
    }

    frmControleFornecClassif *abre(bool cabecalhos = false)
    {
        auto *w = qobject_cast<frmControleFornecClassif *>(WindowRegistry::create(QStringLiteral("frmControleFornecClassif")));
        // Set before show(), which is when the window decides whether to read the files.
        w->setProperty("apenascabecalhos", cabecalhos);
        w->show();
        return w;
    }

    void concede(const QString &direito)
    {
        // The program's own hold on the configuration is closed first, so that its next question
        // about a right reads the value written here.
        FuncoesPublicas::FechaConfiguracao();
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), direito, QStringLiteral("1"));
    }

    // Row of the month with this label, or -1. The search starts below the goal rows, so their
    // texts cannot match.
    static int linhaDe(const ui::FlexGrid &g, const QString &rotulo)
    {
        for (int r = PrimeiraLinhaMes; r < g.Rows(); ++r)
            if (g.TextMatrix(r, ColData) == rotulo)
                return r;
        return -1;
    }

    static bool negrito(ui::FlexGrid &g, int r)
    {
        // A cell with no style of its own gives null; it counts as not bold here and as colour -1
        // in fundo.
        const ui::FlexCellStyle *s = g.model().style(r, ColTotalMes);
        return s && s->bold == 1;
    }
    static int fundo(ui::FlexGrid &g, int r, int c)
    {
        const ui::FlexCellStyle *s = g.model().style(r, c);
        return s ? s->backColor : -1;
    }

    // A goal of the goals file, made by its creator on first use.
    void meta(int ano, int coluna, double valor, double minimo, int casas, const QString &tipo, const QString &perspetiva = QStringLiteral("p1"))
    {
        db::Database f = metas();
        ::insere(f, QStringLiteral("metas"),
                 {{"area", AreaMetas}, {"ano", ano}, {"coluna", coluna}, {"meta", valor}, {"Minimo", minimo}, {"casasdecimais", casas},
                  {"ponderacao", 3}, {"tipometa", tipo}, {"perspetivabsc", perspetiva}});
    }
    void tipoMeta(int coluna, const QString &tipo)
    {
        db::Database f = metas();
        ::insere(f, QStringLiteral("tipometas"), {{"area", AreaMetas}, {"coluna", coluna}, {"tipometa", tipo}});
    }
    // The file is made on the first call and merely opened on later ones, so goals and goal types
    // can be added in any order.
    db::Database metas()
    {
        const QString caminho = Metas::CaminhoMetas(pasta);
        if (!QFile::exists(caminho))
            EsquemaControloCustos::CriaFicheiroFirma(EsquemaControloCustos::Base::Metas, caminho);
        return db::Database::open(caminho);
    }

    EncomendasTeste e;
};

TEST_F(frmControleFornecClassifTest, HeadersOnlyOpensNoFile)
{
    // A folder that holds nothing: any read would be told.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), raiz.path(QStringLiteral("nada")));
    frmControleFornecClassif *w = abre(true);
    ui::FlexGrid &g = *w->MSFG;
    // The header, the goal row and six empty rows. With no year read, row 1 says "META:" where a
    // full load writes "METAS 2024".
    EXPECT_EQ(g.Rows(), 8);
    EXPECT_EQ(g.TextMatrix(1, ColData), QStringLiteral("META:"));
    EXPECT_EQ(g.TextMatrix(0, ColVgnMes), QStringLiteral("VGN no Mês"));
    EXPECT_EQ(g.TextMatrix(0, 6), QString());
    for (int r = 2; r <= 7; ++r)
        for (int c = 0; c < NumeroColunas; ++c)
            EXPECT_EQ(g.TextMatrix(r, c), QString()) << r << " " << c;
    EXPECT_TRUE(scriptedHost().asked().empty());
}

TEST_F(frmControleFornecClassifTest, ADoubleClickOnAPurchaseFigureOpensTheMonthsOrders)
{
    // The purchases lie in different months, so a list for February that ignored the month would
    // show OB2 as well.
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 3), 10, 1, 1200.0, 1500.0);
    e.compra(QStringLiteral("OB2"), QDate(2024, 3, 3), 10, 2, 100.0, 150.0);
    // The month's label changes with the language, fev/2024 or feb/2024, yet a double click must
    // still lead to the same February.
    for (const auto &[idioma, rotulo] : {std::pair(1, QStringLiteral("fev/2024")), std::pair(2, QStringLiteral("feb/2024"))}) {
        IdiomaActual = idioma;
        FuncoesPublicas::setRegionalSettings(idioma == 1 ? QLocale(QLocale::Portuguese, QLocale::Portugal)
                                                         : QLocale(QLocale::English, QLocale::UnitedKingdom));
        // The texts are loaded after language and region are set and before the window is created,
        // as the window takes its texts from them.
        Linguagens2::CarregaTextos();
        frmControleFornecClassif *w = abre();
        ui::FlexGrid &g = *w->MSFG;
        const int r = linhaDe(g, rotulo);
        ASSERT_GT(r, 0) << rotulo.toStdString();
        // Both purchase columns open the same list.
        for (const int coluna : {int(ColVgnMes), int(ColComprasMes)}) {
            scriptedHost().expectModal([&](QWidget &janela) {
                EXPECT_EQ(janela.windowTitle(), (idioma == 1 ? QStringLiteral("Encomendas: ") : QStringLiteral("Orders: ")) + rotulo);
                auto *lista = qobject_cast<frmControlefornecVGN *>(&janela);
                EXPECT_NE(lista, nullptr);
                if (lista) {
                    // The header and OB1.
                    EXPECT_EQ(lista->MSFG->Rows(), 2);
                    EXPECT_EQ(lista->MSFG->TextMatrix(1, frmControlefornecVGN::ColObra), QStringLiteral("OB1"));
                }
                return 0;
            });
            g.select(r, coluna, r, coluna);
            w->MSFG_DblClick();
            EXPECT_TRUE(scriptedHost().drained());
        }
        // A figure with no list behind it opens nothing; the disqualifications open theirs.
        g.select(r, ColClassificacoesAno, r, ColClassificacoesAno);
        w->MSFG_DblClick();
        EXPECT_EQ(g.BackColorSel(), RGB(128, 128, 128));
        EXPECT_EQ(g.RowSel(), r);
        scriptedHost().expectModal([&](QWidget &janela) {
            EXPECT_EQ(janela.windowTitle(), (idioma == 1 ? QStringLiteral("Fornecedores Desclassificados: ")
                                                         : QStringLiteral("Disqualified Suppliers: "))
                                                + rotulo);
            EXPECT_EQ(janela.property("mes").toInt(), 2);
            return 0;
        });
        g.select(r, ColDesclassificadosAno, r, ColDesclassificadosAno);
        w->MSFG_DblClick();
        EXPECT_TRUE(scriptedHost().drained());
        scriptedHost().reset();
        // Deleted within the pass, so the next language starts with a new window.
        delete w;
    }
}

TEST_F(frmControleFornecClassifTest, TheBoxReloadsWithoutStaleValuesColoursOrBold)
{
    meta(2021, ColMediaMes, 3.2, 3.0, 1, QStringLiteral("Mensal"));
    meta(2024, ColTotalMes, 1200, 600, 0, QStringLiteral("Total do Ano"), QStringLiteral("p2"));
    tipoMeta(ColMediaMes, QStringLiteral("Mensal"));
    tipoMeta(ColTotalMes, QStringLiteral("Total do Ano"));
    avalia(1, db::Value(QDate(2021, 3, 2)), {B, B, B, B, B});
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 3), 10, 1, 150.0, 200.0);

    frmControleFornecClassif *w = abre();
    ui::FlexGrid &g = *w->MSFG;
    EXPECT_FALSE(w->Check1->isChecked());
    // The goals of this year in their column; the month cells graded against their year's goal.
    EXPECT_EQ(g.TextMatrix(1, ColData), QStringLiteral("METAS 2024"));
    EXPECT_EQ(g.TextMatrix(1, ColTotalMes), FuncoesPublicas::FormataNumero(1200, 0));
    EXPECT_EQ(g.TextMatrix(5, ColTotalMes), QStringLiteral("Total do Ano"));
    const int marco2021 = linhaDe(g, QStringLiteral("mar/2021"));
    // The evaluation of March 2021 is the oldest entry, so the months start there.
    ASSERT_EQ(marco2021, PrimeiraLinhaMes);
    EXPECT_EQ(fundo(g, marco2021, ColMediaMes), RGB(180, 255, 0));
    // February of a yearly goal of 1,200: 200 reached, 100 the minimum; 150 is half way.
    EXPECT_EQ(fundo(g, linhaDe(g, QStringLiteral("fev/2024")), ColTotalMes), RGB(180, 128, 0));
    // By March the goal has grown to 1200 x 3 / 12 = 300 and the minimum to 150. With no purchase
    // in March the figure does not rise above that minimum, so the green part is 0, against 128
    // for half way in February.
    EXPECT_EQ(fundo(g, linhaDe(g, QStringLiteral("mar/2024")), ColTotalMes), RGB(180, 0, 0));
    const int dezembro2021 = linhaDe(g, QStringLiteral("dez/2021"));
    EXPECT_TRUE(negrito(g, dezembro2021));

    w->Check1->click();
    EXPECT_TRUE(ApenasAnoActual);
    // With the box checked the grid starts in January of the year before the current one.
    EXPECT_EQ(g.TextMatrix(PrimeiraLinhaMes, ColData), QStringLiteral("jan/2023"));
    // The row that held March 2021 now holds January 2023; neither the old average nor its colour
    // may remain.
    EXPECT_EQ(g.TextMatrix(marco2021, ColMediaMes), QString());
    EXPECT_EQ(fundo(g, marco2021, ColMediaMes), -1);
    // December 2021 was nine rows below the first month. That row is now October 2023, which must
    // not keep the bold type.
    EXPECT_FALSE(negrito(g, dezembro2021));
    EXPECT_TRUE(negrito(g, linhaDe(g, QStringLiteral("dez/2023"))));
    EXPECT_EQ(fundo(g, linhaDe(g, QStringLiteral("fev/2024")), ColTotalMes), RGB(180, 128, 0));
}

TEST_F(frmControleFornecClassifTest, TheGoalsButtonNeedsTheRightAndTheEditor)
{
    frmControleFornecClassif *w = abre(true);
    EXPECT_FALSE(w->cmdMetas->isEnabled());
    concede(QStringLiteral("Metas"));
    // The right is looked up again on a reload. It is not enough by itself: with no window
    // registered under the editor's name the button stays off, and its tip says so.
    w->Actualizar();
    EXPECT_FALSE(w->cmdMetas->isEnabled());
    EXPECT_EQ(w->cmdMetas->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));

    // An empty window under the expected name is enough, as the button asks whether the editor is
    // registered.
    WindowRegistry::registerWindow(QStringLiteral("frmControleMetas"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmControleMetas")); });
    w->Actualizar();
    // Asserted, because the click below makes sense only with the button enabled.
    ASSERT_TRUE(w->cmdMetas->isEnabled());
    scriptedHost().expectModal([](QWidget &editor) {
        EXPECT_EQ(editor.windowTitle(), Linguagens2::Traduz(7163));
        return 0;
    });
    w->cmdMetas_Click();
    EXPECT_TRUE(scriptedHost().drained());
}
