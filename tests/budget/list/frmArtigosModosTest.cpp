/*
 * Drives the article list through its views (margins, direct prices, planning, composition,
 * normal) and checks column widths, cell colours, the running sum and wheel scrolling on the real
 * grid. The tests call the list's commands directly and then read the grid back. Mouse presses are
 * imitated by selecting a cell and emitting the grid's own signal. The list reports its sum
 * through the registered main window services, which the fixture replaces with an object that
 * remembers the last label. View flags and the language are globals, so what a test changes has to
 * be put back before the next one.
 */
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/frmArtigos.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using F = frmArtigos;

// Gives -1 for a cell that has no style of its own, so a test can ask for "no tint" without
// touching a null pointer.
int modosFundo(const ui::FlexGrid &g, int linha, int coluna)
{
    const ui::FlexCellStyle *s = g.cellStyle(linha, coluna);
    return s ? s->backColor : -1;
}

// Every cell style of a row, to compare what a repaint leaves with what the fill drew.
std::vector<ui::FlexCellStyle> modosEstilos(const ui::FlexGrid &g, int linha)
{
    // A cell without a style is stored as a default one, which keeps one entry per column. Two
    // snapshots of a row can then be compared whole, index by index.
    std::vector<ui::FlexCellStyle> estilos;
    for (int c = 0; c < g.Cols(); ++c)
        estilos.push_back(g.cellStyle(linha, c) ? *g.cellStyle(linha, c) : ui::FlexCellStyle{});
    return estilos;
}

// The main window's sum label as the list sets it.
class ModosPrincipal final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool visivel) override
    {
        // A hidden sum is kept as an empty text, so a caption passed along with visivel = false
        // can't be mistaken for one on show.
        soma = visivel ? legenda : QString();
        somaVisivel = visivel;
    }
    QString soma;
    bool somaVisivel = false;
};

class frmArtigosModosTest : public ::testing::Test
{
protected:
    // The registered pointer is to a member of the fixture. It is withdrawn in TearDown, which
    // runs before the members are destroyed, so the registration never outlives the object.
    void SetUp() override { JanelaPrincipal::Regista(&principal); }
    void TearDown() override
    {
        JanelaPrincipal::Regista(nullptr);
        // Both flags are globals that single tests switch on. They are reset here because TearDown
        // runs even when an ASSERT has left the test body early.
        ModoVistaExpandida = false;
        VistaRevisor = false;
    }

    // A press on a cell, as the grid reports it once it has moved there.
    static void prime(frmArtigos &w, int linha, int coluna, int shift)
    {
        // The signal carries 0, 0 as its position, so the pressed cell is known only from the
        // selection. Selecting after the signal would report the press on the cell chosen before.
        w.MSFG->select(linha, coluna, linha, coluna);
        Q_EMIT w.MSFG->MouseDown(1, shift, 0, 0);
    }

    FixtureSeisArtigos s;
    ModosPrincipal principal;
};

TEST_F(frmArtigosModosTest, TheMarginsViewWithCostPricesSharesTheWidthAndTintsOnlyTheMargin)
{
    frmArtigos w;
    w.resize(1200, 700);
    ui::FlexGrid &g = *w.MSFG;
    // Ticked before the view is chosen, because the cost column's share is handed out when the
    // view lays out its columns.
    w.Check1->setChecked(true);
    w.VerMargens();
    EXPECT_EQ(w.vista, 2.0F);
    const double largura = w.larguraVista();
    ASSERT_GT(largura, 0);
    // Widths are rounded shares of the view's width. At 10000 the cost and unit price get 1000
    // each, the description 3200 and the margin 900.
    EXPECT_EQ(g.ColWidth(F::ColCusto), std::lround(0.10 * largura));
    EXPECT_EQ(g.ColWidth(F::ColDescricao), std::lround(0.32 * largura));
    EXPECT_EQ(g.ColWidth(F::ColPrecoUnitario), std::lround(0.10 * largura));
    EXPECT_EQ(g.ColWidth(F::ColMargem), std::lround(0.09 * largura));
    EXPECT_EQ(g.ColWidth(F::ColObservacoes), 0);
    // Row 0 is the header. The chapter in row 1 is included: in this view the margin tint also
    // covers its band, which is why the way back is checked for both a chapter and a plain row.
    for (int r = 1; r < g.Rows(); ++r)
        EXPECT_EQ(modosFundo(g, r, F::ColMargem), RGB(230, 180, 100)) << r;
    EXPECT_TRUE(w.Check1->isVisibleTo(&w));

    // Back to the normal view: the tint goes, the chapter keeps its band, the cost column hides.
    w.OcultarMargens();
    EXPECT_EQ(g.ColWidth(F::ColCusto), 0);
    EXPECT_EQ(modosFundo(g, 2, F::ColMargem), -1);
    EXPECT_EQ(modosFundo(g, 1, F::ColMargem), CorCapitulo);
}

// In the margins view the cost prices' box and the budget's total stand apart at every width a
// work area gives the list, in every language: the total is never drawn over the box.
TEST_F(frmArtigosModosTest, TheMarginsViewsTotalStandsClearOfTheCostPricesBox)
{
    // A total of six figures, as a real budget's.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 2000 WHERE ID = ?"), {s.f.art1});
    for (const int idioma : {1, 2, 3, 4}) {
        IdiomaActual = float(idioma);
        // In its frame in the work area, as the user sees it.
        QMdiArea area;
        area.resize(1200, 700);
        area.show();
        // Not deleted here: the subwindow takes the list as its child and the area owns the
        // subwindow, so both go when area leaves scope at the end of each language.
        auto *lista = new frmArtigos;
        frmArtigos &w = *lista;
        QMdiSubWindow *moldura = area.addSubWindow(lista);
        moldura->show();
        for (const int largura : {420, 480, 520, 640, 800, 1000}) {
            SCOPED_TRACE(testing::Message() << "language " << idioma << ", " << largura << " px");
            // The view chosen in a list laid out for the normal one.
            w.OcultarMargens();
            moldura->resize(largura, 600);
            // The new size reaches the list only once the pending events are handled. Without this
            // the margins view would be laid out for the previous width, and the second call lets
            // its own layout settle before geometry is read.
            QCoreApplication::processEvents();
            w.VerMargens();
            QCoreApplication::processEvents();
            ASSERT_TRUE(w.Check1->isVisible());
            const QRect caixa = w.Check1->geometry();
            // Guards against passing by shrinking: a box narrower than its hint would clear the
            // total only by cutting its own caption.
            EXPECT_GE(caixa.width(), w.Check1->sizeHint().width());
            for (const QLabel *total : {w.Label1, w.Label2, w.Label3}) {
                // A hidden label keeps a geometry, which may overlap the box without anything
                // being drawn there.
                if (total->isVisible()) {
                    EXPECT_FALSE(caixa.intersects(total->geometry())) << total->objectName().toStdString() << " \""
                                                                        << total->text().toStdString() << "\"";
                }
            }
        }
    }
    // TearDown leaves the language alone, so it goes back to 1 here for the tests that follow.
    IdiomaActual = 1;
}

TEST_F(frmArtigosModosTest, EachViewShowsItsColumnsAndTheReviewerColumnsOutsidePlanning)
{
    VistaRevisor = true;
    frmArtigos w;
    w.resize(1200, 700);
    ui::FlexGrid &g = *w.MSFG;
    // One line of the table per view: the command that opens it, the number it leaves in vista,
    // and what the columns should then show.
    struct Caso
    {
        void (frmArtigos::*comando)();
        float vista;
        int mostrada;   // a column only this view shows
        int revisor;    // width of the reviewer columns
    };
    // The views are entered one after another in the same list, so each line also checks that the
    // previous view's widths don't linger. The normal view comes last.
    const Caso casos[] = {{&frmArtigos::VerPrecosDirectos, 3, F::ColNomeTipoPrecoDirecto, 1000},
                          {&frmArtigos::MostraVistaPlaneamento, 4, F::ColPlanoNome, 0},
                          {&frmArtigos::VerMargens, 2, F::ColMargem, 1000},
                          {&frmArtigos::OcultarMargens, 1, F::ColObservacoes, 1000}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.vista);
        (w.*c.comando)();
        EXPECT_EQ(w.vista, c.vista);
        EXPECT_GT(g.ColWidth(c.mostrada), 0);
        EXPECT_EQ(g.ColWidth(F::ColUltimoUtilizador), c.revisor);
        EXPECT_EQ(g.ColWidth(F::ColVerificadoPor), c.revisor);
        EXPECT_EQ(g.ColWidth(F::ColSoma), 0);
    }
    // The direct-prices view reduces its columns by the reviewer's 2000 twips.
    w.VerPrecosDirectos();
    // This column bears 1000 of those 2000 twips. With a view 20000 wide it gets 0.148 * 20000 -
    // 1000 = 1960.
    EXPECT_EQ(g.ColWidth(F::ColNomeTipoPrecoDirecto), std::lround(0.148 * w.larguraVista() - 1000));
}

TEST_F(frmArtigosModosTest, TheDirectPricesViewSelectsTheLastRealCategoryAndWritesNothing)
{
    frmArtigos w;
    // Taken after the list is built, so the comparison at the end covers only what opening the
    // view does.
    const QByteArray antes = s.f.conteudo();
    w.VerPrecosDirectos();
    ASSERT_GE(w.Combo1->count(), 2);
    // The last entry of the combo is passed over: with five entries the selected index is 3. The
    // check for at least two entries keeps the expected index from going below 0.
    EXPECT_EQ(w.Combo1->currentIndex(), w.Combo1->count() - 2);
    EXPECT_TRUE(w.Combo1->isEnabled());
    EXPECT_TRUE(w.Combo1->isVisibleTo(&w));
    EXPECT_EQ(modosFundo(*w.MSFG, 2, F::ColPrecoDirecto), RGB(240, 240, 100));
    EXPECT_EQ(modosFundo(*w.MSFG, 2, F::ColNomeTipoPrecoDirecto), RGB(240, 240, 100));
    EXPECT_EQ(s.f.conteudo(), antes);
}

TEST_F(frmArtigosModosTest, TheFirstCompositionViewReadsTheListAgainForTheSummaries)
{
    // The docked summary panel, as it answers the list.
    WindowRegistry::registerWindow(QStringLiteral("frmArtgActvRec3"), QStringLiteral("BVX"), WindowRegistry::Policy::New, [] {
        auto *resumo = new ChildWindow(QStringLiteral("frmArtgActvRec3"));
        resumo->setProperty("StringArtigo", QStringLiteral("1 x Alvenaria"));
        return resumo;
    });
    frmArtigos w;
    w.resize(1200, 700);
    const auto mudaDescricao = [this](const char *texto) {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {QString::fromUtf8(texto), s.f.art1});
    };
    // Changed after the list has loaded, so the new text can appear in the grid only if opening
    // the view reads the articles again.
    mudaDescricao("lida de novo");
    w.VerComposicao();
    EXPECT_EQ(w.vista, 5.0F);
    EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColDescricao), QStringLiteral("lida de novo"));
    EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColComposicao), QStringLiteral("1 x Alvenaria"));
    EXPECT_EQ(w.MSFG->ColWidth(F::ColComposicao), std::lround(0.24 * w.larguraVista()));
    // The opposite probe: this text is stored too, but the second visit must still show the
    // earlier one, proving that the list wasn't read a second time.
    mudaDescricao("não lida");
    w.OcultarMargens();
    w.VerComposicao();
    EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColDescricao), QStringLiteral("lida de novo"));
    // The registry outlives the test, so the panel's factory is taken out again.
    WindowRegistry::clear();
}

TEST_F(frmArtigosModosTest, ATakenBackPriceDrawsTheObservationMarksAsTheNextLoadDoes)
{
    frmArtigos w;
    // The text holds both a question mark and an exclamation mark, so the row's colour shows which
    // of the two wins.
    w.AtualizaPrecoArtigo(4, 0, 1, QStringLiteral("confirmar? sim!"), QStringLiteral("x y"));
    // Built after the price was taken back, this list draws row 4 from its own load and serves as
    // the reference for what the first one repainted in place.
    frmArtigos recarregada;
    for (int c = F::ColOrdem; c <= F::ColObservacoes; ++c)
        EXPECT_EQ(modosFundo(*w.MSFG, 4, c), modosFundo(*recarregada.MSFG, 4, c)) << c;
    EXPECT_EQ(modosFundo(*w.MSFG, 4, F::ColDescricao), RGB(0, 255, 255)) << "a question outweighs an exclamation";
}

TEST_F(frmArtigosModosTest, AnExpandedViewRefusesTheMarginsViewButTheTotalsAreRecomputed)
{
    frmArtigos w;
    w.resize(1200, 700);
    ModoVistaExpandida = true;
    std::vector<int> larguras;
    for (int c = 0; c < w.MSFG->Cols(); ++c)
        larguras.push_back(w.MSFG->ColWidth(c));
    // Cleared so that the figure expected below has to come from the refused command's
    // recomputation, not from the list's first load. 5841.20 is 4963.00 + 818.35 + 59.85, the
    // amounts the drag test adds up.
    w.PrecoVenda = 0;
    w.VerMargens();
    EXPECT_EQ(w.vista, 1.0F);
    for (int c = 0; c < w.MSFG->Cols(); ++c)
        EXPECT_EQ(w.MSFG->ColWidth(c), larguras[std::size_t(c)]) << c;
    EXPECT_EQ(modosFundo(*w.MSFG, 2, F::ColMargem), -1);
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 5841.20);
}

TEST_F(frmArtigosModosTest, CtrlClickedQuantitiesAddUpOnceEachAndAPlainClickRestoresTheColours)
{
    frmArtigos w;
    ui::FlexGrid &g = *w.MSFG;
    // Captured before any mark is made. Comparing whole rows afterwards catches a style left
    // changed in some other column, not just in the one that was marked.
    const auto capitulo = modosEstilos(g, 1), art2 = modosEstilos(g, 3);
    // Row 6 has no quantity: marked, it adds nothing and stops nothing.
    for (int linha : {3, 5, 3, 6})
        prime(w, linha, F::ColQuantidade, ui::vbCtrlMask);
    // Rows 3 and 5 hold 2.50 each. Row 3 is pressed twice: counting it again would give 7.50, and
    // treating the second press as an unmark would leave 2.50.
    EXPECT_EQ(principal.soma, Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(5, 2));
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= 5,00"));
    EXPECT_EQ(modosFundo(g, 3, F::ColQuantidade), SomaSeleccao::CorMarca);
    // The hidden ColSoma column carries the mark as text, and clearing has to empty it along with
    // the colour.
    EXPECT_EQ(g.TextMatrix(3, F::ColSoma), QStringLiteral("S"));

    // Ctrl+click on the totals while summing quantities is no mark: it clears.
    prime(w, 4, F::ColTotal, ui::vbCtrlMask);
    EXPECT_FALSE(w.somaSeleccao().Activa());
    EXPECT_FALSE(principal.somaVisivel);
    EXPECT_EQ(modosEstilos(g, 3), art2);
    EXPECT_TRUE(g.TextMatrix(3, F::ColSoma).isEmpty());

    // A chapter row marked and cleared gets its band back.
    prime(w, 1, F::ColTotal, ui::vbCtrlMask);
    prime(w, 2, F::ColTotal, ui::vbCtrlMask);
    // The drag test starts its sum at row 2 and has this same 4963.00 as first term, so the marked
    // chapter brings no amount of its own and nothing is counted twice.
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(4963.00, 2) + QStringLiteral(" €"));
    prime(w, 2, F::ColDescricao, 0);
    EXPECT_EQ(modosEstilos(g, 1), capitulo);
    EXPECT_FALSE(principal.somaVisivel);
}

TEST_F(frmArtigosModosTest, ADragDownATotalsColumnSumsItsRowsInTheDisplayCurrency)
{
    frmArtigos w;
    ui::FlexGrid &g = *w.MSFG;
    // The press fixes the column being summed and the starting row. The selection then ends above
    // its start, so the range has to be put in order, 2 to 5, before the rows are added.
    prime(w, 5, F::ColTotal, 0);
    g.select(5, F::ColTotal, 2, F::ColTotal); // dragged upwards
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(4963.00 + 818.35 + 59.85, 2) + QStringLiteral(" €"));
    for (int r = 2; r <= 5; ++r)
        EXPECT_TRUE(w.somaSeleccao().Marcada(r)) << r;

    // Over two columns: the label hides and nothing more is marked.
    g.select(2, F::ColQuantidade, 6, F::ColTotal);
    EXPECT_FALSE(principal.somaVisivel);
    EXPECT_FALSE(w.somaSeleccao().Marcada(6));
}

TEST_F(frmArtigosModosTest, MarksFollowTheirArticlesThroughAReloadThatDropsRows)
{
    frmArtigos w;
    // Row 5 is art4 and row 6 is art5. Deleting art3, which stands in row 4, moves both up by one,
    // so marks kept by row number would land on the wrong articles.
    prime(w, 5, F::ColQuantidade, ui::vbCtrlMask);
    prime(w, 6, F::ColQuantidade, ui::vbCtrlMask);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {s.f.art3});
    w.Actualizar();
    // The header and the five articles left. The assertion stops the test here because the checks
    // below address rows by number.
    ASSERT_EQ(w.MSFG->Rows(), 6);
    // art4 moved up to row 4 and still counts; the clear touches only rows that exist.
    EXPECT_TRUE(w.somaSeleccao().Marcada(4));
    // Asks for the sum anew after the reload: 2.50 from art4 and nothing from art5, which has no
    // quantity.
    w.SomaSeleccao(F::ColQuantidade);
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= 2,50"));
    prime(w, 1, F::ColDescricao, 0);
    EXPECT_FALSE(w.somaSeleccao().Marcada(4));
    EXPECT_EQ(modosFundo(*w.MSFG, 4, F::ColQuantidade), -1);
}

TEST_F(frmArtigosModosTest, TheWheelScrollsTheGridThatLastHadTheFocus)
{
    frmArtigos w;
    // Room to scroll in: rows 0 to 99, with row 0 as header.
    w.MSFG->setRows(100);
    w.MSFG->setTopRow(98);
    // A notch is worth three rows, as the steps from 5 to 8 and 1 to 4 below show. From 98 it
    // would pass the end and stops at 99; upwards from 2 it stops at 1, the first row under the
    // header.
    w.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(w.MSFG->TopRow(), 99);
    w.MSFG->setTopRow(2);
    w.MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(w.MSFG->TopRow(), 1);

    w.Artgencolhidos = true;
    w.Frame1->show();
    w.List1->setRows(100);
    w.List1->setTopRow(5);
    // Emitted by hand instead of moving the real focus. The list notes which grid reported last
    // and sends the wheel there, so the main grid stays at row 1.
    Q_EMIT w.List1->GotFocus();
    w.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(w.List1->TopRow(), 8);
    EXPECT_EQ(w.MSFG->TopRow(), 1);
    EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
    // Focus back on the main grid redirects the wheel, and by the end of the step Frame1 is
    // closed.
    Q_EMIT w.MSFG->GotFocus();
    w.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(w.MSFG->TopRow(), 4);
    EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
}

} // namespace
