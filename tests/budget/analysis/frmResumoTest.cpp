/*
 * Opens the chapter summary window on a small fixture budget and checks what it shows and does:
 * chapter totals, column widths, marking for the sum, copying and the jump to the article list.
 * Two tests go below the window and read ResumoCapitulos straight from the database, to pin down
 * rounding and exact addition. All tests work on the global DbOrcamento, so lines are written
 * first and reach the screen when a window is built or Actualizar runs. What the window tells the
 * main window is caught by a small recorder that has to be registered for as long as a window
 * lives.
 */
#include "budget/FixtureResumo.h"

#include "budget/engine/ResumoCapitulos.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/list/frmArtigos.h"
#include "budget/analysis/frmResumo.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "common/JanelaPrincipal.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using R = frmResumo;
using ui::MsgAnswer;

// Records the sum and the progress state that the summary sends to the main window; the other
// services do nothing, because no test here looks at them.
class ResumoPrincipal final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool visivel) override
    {
        // Hiding the sum also empties the text, so a test can tell that the sum was withdrawn by
        // finding the string empty.
        soma = visivel ? legenda : QString();
    }
    // A total of zero counts as the call that takes the progress bar away, so the flag is false
    // again once a load has ended properly.
    void MostraProgresso(int, int total) override { progressoVisivel = total > 0; }
    QString soma;
    bool progressoVisivel = false;
};

// Registers the recorder before each test and takes it away after it. The windows are locals of
// the test bodies, so they are gone before TearDown runs, and the global pointer is cleared before
// the recorder itself is destroyed.
class frmResumoTest : public ::testing::Test
{
protected:
    void SetUp() override { JanelaPrincipal::Regista(&principal); }
    void TearDown() override { JanelaPrincipal::Regista(nullptr); }

    // A press on a cell, as the grid reports it once it has moved there.
    static void prime(frmResumo &w, int linha, int coluna, int shift)
    {
        // The signal carries the same 0, 0 point for every cell, so the selection has to be made
        // first: it is all that tells one press from another.
        w.MSFG->select(linha, coluna, linha, coluna);
        Q_EMIT w.MSFG->MouseDown(1, shift, 0, 0);
    }

    FixtureResumo s;
    ResumoPrincipal principal;
};

TEST_F(frmResumoTest, EachHeadingTotalsItsChapterWithTheSubChaptersAndTheLabelTheBudget)
{
    frmResumo w;
    w.show();
    ui::FlexGrid &g = *w.MSFG;
    // Row 0 holds the column headings, so the four chapters fill rows 1 to 4; article lines get no
    // row.
    ASSERT_EQ(g.Rows(), 5);
    // Chapter 1 holds 75 from 1.1, 10 from 1.2 and 100 from lines directly under it. The budget is
    // therefore 185 + 5 = 190: adding up all four rows would count the sub-chapters twice.
    const std::pair<QString, double> esperados[] = {{"1", 185}, {"1.1", 75}, {"1.2", 10}, {"2", 5}};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.TextMatrix(r, R::ColArt).trimmed(), esperados[r - 1].first);
        EXPECT_EQ(g.TextMatrix(r, R::ColTotal).trimmed(), FuncoesPublicas::FormataNumero(esperados[r - 1].second, 2));
    }
    // The lead is a fixed number of spaces per level, 7 at the top and 19 one level down, whatever
    // the length of the figure. That is why the cells are trimmed above and compared whole here.
    EXPECT_EQ(g.TextMatrix(2, R::ColTotal), QString(19, QLatin1Char(' ')) + QStringLiteral("75,00"));
    EXPECT_EQ(g.TextMatrix(1, R::ColTotal), QString(7, QLatin1Char(' ')) + QStringLiteral("185,00"));
    EXPECT_EQ(g.TextMatrix(2, R::ColArt), QString(6, QLatin1Char(' ')) + QStringLiteral("1.1"));
    EXPECT_EQ(g.TextMatrix(2, R::ColOrdemArtigo), g.TextMatrix(2, R::ColOrdem));
    EXPECT_EQ(g.cellStyle(2, R::ColDescricao)->foreColor, RGB(128, 0, 0));
    // A top-level row keeps the grid's default colour, which shows either as no style at all or as
    // a style whose colour is -1.
    const ui::FlexCellStyle *nivel0 = g.cellStyle(1, R::ColDescricao);
    EXPECT_TRUE(!nivel0 || nivel0->foreColor == -1);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("190,00 €"));
    EXPECT_DOUBLE_EQ(w.property("PrecoTotal").toDouble(), 190);
    EXPECT_FALSE(principal.progressoVisivel);

    // A line above the first heading counts in the budget and in no chapter; a heading at the
    // end totals its own line only.
    s.linha(false, 0, QStringLiteral("0"), QStringLiteral("Estaleiro"), 7, 1);
    s.linha(true, 0, QStringLiteral("3"), QStringLiteral("Vazio"));
    // The window does not follow the database by itself; the two new lines appear only after this
    // call. The budget gains the 7 of the line above chapter 1, 190 + 7 = 197, while chapter 1
    // stays at 185.
    w.Actualizar();
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(1, R::ColTotal).trimmed(), QStringLiteral("185,00"));
    EXPECT_EQ(g.TextMatrix(5, R::ColTotal).trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("197,00 €"));
}

// The amounts step right by level: the column is as wide as its deepest step, whatever the
// window's size, so that no figure stands far from the edge it ends at; the description takes
// what the window adds.
TEST_F(frmResumoTest, TheAmountColumnFitsItsStepsAndTheDescriptionTakesTheRest)
{
    frmResumo w;
    w.show();
    ui::FlexGrid &g = *w.MSFG;
    int descricaoAntes = 0;
    for (const QSize tamanho : {QSize(520, 300), QSize(1400, 800)}) {
        SCOPED_TRACE(tamanho.width());
        w.resize(tamanho);
        const QFontMetrics medida(g.font());
        // Row 2 is one level down, so its 19 leading spaces make it the widest amount in this
        // budget. The margin is added twice, for the left and the right side of the cell.
        const int passoMaisFundo = medida.horizontalAdvance(g.TextMatrix(2, R::ColTotal)) + 2 * ui::FlexGrid::MargemTextoCelula;
        // Column widths are kept in twips and the font is measured in pixels, so they can be
        // compared only after conversion.
        EXPECT_GE(ui::twips::toPixelsX(g.ColWidth(R::ColTotal)), passoMaisFundo);
        EXPECT_LE(ui::twips::toPixelsX(g.ColWidth(R::ColTotal)), passoMaisFundo + 12);
        EXPECT_FALSE(g.CellShowsHashes(1, R::ColTotal));
        // Starting from 0, the first size only has to give some width; the second has to give
        // strictly more than the first.
        EXPECT_GT(g.ColWidth(R::ColDescricao), descricaoAntes);
        descricaoAntes = g.ColWidth(R::ColDescricao);
    }
}

// A refresh that brings longer figures widens the amount column to them: none is cut to its
// first digits, and the budget's total shows whole.
TEST_F(frmResumoTest, AfterARefreshTheAmountColumnAndTheTotalHoldTheirLongerFigures)
{
    frmResumo w;
    w.resize(900, 500);
    w.show();
    ui::FlexGrid &g = *w.MSFG;
    s.linha(true, 0, QStringLiteral("3"), QStringLiteral("Obra grande"));
    for (int i = 0; i < 30; ++i)
        s.linha(true, 1, QStringLiteral("3.%1").arg(i), QStringLiteral("Parte"));
    // The line is added after the last sub-chapter, so its amount shows both in chapter 3 and one
    // level down, where the deeper step leaves the least room for it.
    s.linha(false, 2, QStringLiteral("3.1"), QStringLiteral("Betão"), 7777777.77);
    w.Actualizar();
    const QFontMetrics medida(g.font());
    for (int r = 1; r < g.Rows(); ++r)
        EXPECT_LE(medida.horizontalAdvance(g.TextMatrix(r, R::ColTotal)) + 2 * ui::FlexGrid::MargemTextoCelula,
                  ui::twips::toPixelsX(g.ColWidth(R::ColTotal)))
            << g.TextMatrix(r, R::ColTotal).toStdString();
    EXPECT_GE(w.Label1->width(), w.Label1->fontMetrics().horizontalAdvance(w.Label1->text())) << w.Label1->text().toStdString();
}

TEST_F(frmResumoTest, TotalsFollowTheDisplayCurrencysDecimalsAndAnEmptyBudgetShowsZero)
{
    // The setting is global and outlives the window, so it is put back by hand below. The checks
    // in between are EXPECT and not ASSERT, so a failure there still reaches that line.
    DecimaisMoeda = 0;
    {
        frmResumo w;
        w.show();
        // The lead is the same 19 spaces as with two decimals; only the figure gets shorter.
        EXPECT_EQ(w.MSFG->TextMatrix(2, R::ColTotal), QString(19, QLatin1Char(' ')) + QStringLiteral("75"));
        EXPECT_EQ(w.Label1->text(), QStringLiteral("190 €"));
    }
    DecimaisMoeda = 2;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    frmResumo w;
    w.show();
    EXPECT_EQ(w.MSFG->Rows(), 1);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("0,00 €"));
    EXPECT_FALSE(principal.progressoVisivel);
}

// The article of the composed-cost example: own resources 500, activity A twice (its own
// resources 500, A -> B 3 with B's own 40, B -> C 0.5 with C's own 100), direct price 200,
// quantity 10, margin 1.25: cost 2240.
TEST(ResumoCapitulosTest, AComposedArticleIsPricedAtItsRoundedSalePriceAndTotalledUnrounded)
{
    RegionalPortugues regional;
    FixtureOrcamento f;
    using namespace EscritaOrcamento;
    db::Database &o = DbOrcamento;
    o.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    const qint64 r500 = NovoRecurso(o, f.grupo, Materiais, QStringLiteral("r500"), QStringLiteral("un"), 500, QStringLiteral("01-01-2024"));
    const qint64 r40 = NovoRecurso(o, f.grupo, MaoDeObra, QStringLiteral("r40"), QStringLiteral("un"), 40, QStringLiteral("01-01-2024"));
    const qint64 r100 = NovoRecurso(o, f.grupo, Equipamentos, QStringLiteral("r100"), QStringLiteral("un"), 100, QStringLiteral("01-01-2024"));
    const qint64 A = NovaActividade(o, f.grupo, QStringLiteral("A"), QStringLiteral("un"));
    const qint64 B = NovaActividade(o, f.grupo, QStringLiteral("B"), QStringLiteral("un"));
    const qint64 C = NovaActividade(o, f.grupo, QStringLiteral("C"), QStringLiteral("un"));
    // Quantities multiply down the chain: A costs 500 + 3 x (40 + 0.5 x 100) = 770, and the
    // article 500 + 2 x 770 + 200 = 2240.
    RecursoEmActividade(o, A, r500, 1);
    RecursoEmActividade(o, B, r40, 1);
    RecursoEmActividade(o, C, r100, 1);
    ActividadeEmActividade(o, A, B, 3);
    ActividadeEmActividade(o, B, C, 0.5);
    Artigo l;
    l.ordem = 1;
    l.art = QStringLiteral("1");
    l.descricao = QStringLiteral("x");
    l.quantidade = 10.0;
    l.margem = 1.25;
    l.precoDirecto = 200.0;
    l.tipoPrecoDirecto = f.categoria;
    const qint64 artigo = NovoArtigo(o, l);
    RecursoEmArtigo(o, artigo, r500, 1);
    ActividadeEmArtigo(o, artigo, A, 2);

    MotorPrecos motor(o, TabelasOrcamento::Conjunto::Base);
    ASSERT_DOUBLE_EQ(motor.CustoArtigo(artigo, 200.0), 2240);
    const ResumoCapitulos venda = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    // 2240 x 1.25 = 2800 escudos, at 200.482 to the euro, is 13.966, rounded to 13.97 before the
    // quantity is applied. The line is 139.70; rounding only at the end would give 139.66.
    EXPECT_DOUBLE_EQ(venda.Linhas().front().total, 10 * 13.97);
    EXPECT_DOUBLE_EQ(venda.PrecoTotal(), 10 * 13.97);
    const ResumoCapitulos custo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Custo);
    // At cost the margin is left out: 2240 escudos are 11.173 euros, rounded to 11.17, so the line
    // is 111.70.
    EXPECT_DOUBLE_EQ(custo.Linhas().front().total, 10 * 11.17);
}

// A hundred thousand lines of one cent: the summary adds the line totals as shown, in whole cents,
// and comes to 1 000,00 exactly (a double sum of 0,01 drifts).
TEST(ResumoCapitulosTest, AHundredThousandLinesOfOneCentTotalExactlyOneThousand)
{
    RegionalPortugues regional;
    FixtureOrcamento f;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    {
        db::Transaction t(DbOrcamento);
        // A thousand articles as the program writes them (1 x a direct price of 0,01, margin 1),
        // then the same rows copied 99 times over: one statement instead of 99 000.
        EscritaOrcamento::Artigo a;
        a.art = QStringLiteral("1");
        a.descricao = QStringLiteral("x");
        a.unidade = QStringLiteral("un");
        a.quantidade = 1.0;
        a.precoDirecto = 0.01 * DivisorMoeda;
        a.tipoPrecoDirecto = f.categoria;
        for (int i = 1; i <= 1000; ++i) {
            a.ordem = i;
            EscritaOrcamento::NovoArtigo(DbOrcamento, a);
        }
        QStringList campos;
        const std::optional<db::TableDef> tabela = DbOrcamento.tableDef(QStringLiteral("Artigos"));
        // ID is left out so that each copy gets a key of its own, and Ordem because the copy
        // computes it. Every other field is taken from the table definition, so a new column is
        // copied too.
        for (const db::FieldDef &c : tabela->fields)
            if (c.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 && c.name.compare(QLatin1String("Ordem"), Qt::CaseInsensitive) != 0)
                campos << db::Database::quoteIdentifier(c.name);
        const QString lista = campos.join(QStringLiteral(", "));
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, %1) WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL "
                                           "SELECT k + 1 FROM n WHERE k < 99) SELECT Ordem + k * 1000, %1 FROM Artigos, n")
                                .arg(lista));
        t.commit();
    }
    const ResumoCapitulos resumo = ResumoCapitulos::Le(DbOrcamento, ResumoCapitulos::Preco::Venda);
    ASSERT_EQ(resumo.Linhas().size(), 100000u);
    // Compared with EXPECT_EQ on purpose: EXPECT_DOUBLE_EQ would accept a result a few units off
    // in the last place, and the total has to be exact.
    EXPECT_EQ(resumo.PrecoTotal(), 1000.0);
    EXPECT_EQ(FuncoesPublicas::FormataNumero(resumo.PrecoTotal(), 2), FuncoesPublicas::FormataNumero(1000, 2));
}

// A line total on a half (0,5 x 19,95 = 9,975) is shown 9,98 by the list; the chapter adds the
// three lines as shown, 29,94, not their unrounded 29,925.
TEST_F(frmResumoTest, ChapterTotalsAddTheLineTotalsAsTheListShowsThem)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    s.linha(true, 0, QStringLiteral("1"), QStringLiteral("Metades"));
    for (int i = 0; i < 3; ++i) {
        const qint64 id = s.linha(false, 1, QStringLiteral("1.%1").arg(i), QStringLiteral("meio"), 19.95);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 0.5 WHERE ID = ?"), {id});
    }
    frmResumo w;
    w.show();
    EXPECT_EQ(w.MSFG->TextMatrix(1, R::ColTotal).trimmed(), QStringLiteral("29,94"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("29,94 €"));
    frmArtigos lista;
    // The list is never shown here, so its label has to be filled on construction, and with the
    // same sum of rounded lines as the summary.
    EXPECT_EQ(lista.Label1->text(), QStringLiteral("29,94 €"));
}

TEST_F(frmResumoTest, ALoopInTheActivityLinksIsReportedOnceNotAtEveryRefresh)
{
    // Puts A inside C to close the loop; the next call puts A into an article, so that pricing the
    // budget runs into it.
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, s.f.C, s.f.A, 1);
    EscritaOrcamento::ActividadeEmArtigo(DbOrcamento, s.b, s.f.A, 1);
    // Scripted before the window exists, because the prices are already read while it opens. Only
    // one answer is given, although Actualizar reads them again.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    frmResumo w;
    w.show();
    w.Actualizar();
    EXPECT_EQ(w.MSFG->Rows(), 5);
}

TEST_F(frmResumoTest, CtrlClickedChapterTotalsAddUpInTheMainWindowsSumAndASecondClickTakesOneOut)
{
    frmResumo w;
    w.show();
    prime(w, 2, R::ColTotal, ui::vbCtrlMask);
    prime(w, 4, R::ColTotal, ui::vbCtrlMask);
    // Rows 2 and 4 hold 75 and 5. The second click on row 4 takes its 5 out again and empties its
    // mark.
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= 80,00 €"));
    EXPECT_EQ(w.MSFG->TextMatrix(4, R::ColMarca), QStringLiteral("S"));
    prime(w, 4, R::ColTotal, ui::vbCtrlMask);
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= 75,00 €"));
    EXPECT_TRUE(w.MSFG->TextMatrix(4, R::ColMarca).isEmpty());
    // Ctrl with Shift is no toggle: it clears every mark.
    prime(w, 3, R::ColTotal, ui::vbCtrlMask | ui::vbShiftMask);
    EXPECT_TRUE(principal.soma.isEmpty());
    EXPECT_FALSE(w.somaSeleccao().Marcada(2));
    // Once unmarked, the row has to show the colour of its level, not the grid's default.
    EXPECT_EQ(w.MSFG->cellStyle(2, R::ColTotal)->foreColor, RGB(128, 0, 0));
}

TEST_F(frmResumoTest, ADragMarksTheRowsItCoversAndKeepsThemWhenItTurnsBackButCodeMarksNothing)
{
    // Seven chapters: the drag runs over rows 3 to 7.
    for (int i = 0; i < 3; ++i)
        s.linha(true, 0, QStringLiteral("9%1").arg(i), QStringLiteral("Extra"));
    frmResumo w;
    w.resize(900, 700);
    w.show();
    ui::FlexGrid &g = *w.MSFG;
    ASSERT_EQ(g.Rows(), 8);
    auto rato = [&](QEvent::Type tipo, int linha, Qt::MouseButtons botoes) {
        // cellRect counts from the grid's corner, while the event goes to the viewport, so the
        // viewport's offset is taken off.
        const QPointF ponto(g.cellRect(linha, R::ColTotal).center() - g.viewport()->geometry().topLeft());
        // A move has no button of its own and carries the held one in the button state; a release
        // names the button but no longer holds it.
        QMouseEvent e(tipo, ponto, g.viewport()->mapToGlobal(ponto), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      botoes, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &e);
    };
    rato(QEvent::MouseButtonPress, 3, Qt::LeftButton);
    // Jumps from row 3 straight to row 7, so rows 4 to 6 get no event of their own and still have
    // to be marked.
    rato(QEvent::MouseMove, 7, Qt::LeftButton);
    rato(QEvent::MouseMove, 5, Qt::LeftButton);
    rato(QEvent::MouseButtonRelease, 5, Qt::NoButton);
    for (int r = 3; r <= 7; ++r)
        EXPECT_TRUE(w.somaSeleccao().Marcada(r)) << r;
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= 15,00 €")); // rows 3 (10) and 4 (5)

    w.Actualizar();
    g.select(1, R::ColTotal, 4, R::ColTotal);
    // Row 1 lay outside the drag, so a mark on it could come only from the selection made by code.
    EXPECT_FALSE(w.somaSeleccao().Marcada(1));
}

TEST_F(frmResumoTest, CopyPutsTheSelectedCellsAsTabSeparatedLinesAndAnEmptyCellLeavesTheClipboard)
{
    frmResumo w;
    w.show();
    ui::FlexGrid &g = *w.MSFG;
    g.select(1, R::ColArt, 2, R::ColDescricao);
    w.Copiar();
    // Columns 2 and 3 are ColArt and ColDescricao. The text is copied as the cells hold it,
    // leading spaces included, and no line break follows the last row.
    const QString esperado = g.TextMatrix(1, 2) + "\t" + g.TextMatrix(1, 3) + "\r\n" + g.TextMatrix(2, 2) + "\t" + g.TextMatrix(2, 3);
    EXPECT_EQ(QApplication::clipboard()->text(), esperado);
    // Nothing has been marked, so this cell is empty and the clipboard has to keep the earlier
    // text.
    g.select(1, R::ColMarca, 1, R::ColMarca);
    w.Copiar();
    EXPECT_EQ(QApplication::clipboard()->text(), esperado);
}

TEST_F(frmResumoTest, GoToArticleBringsTheListToTheHeadingAndDoesNothingOffTheRows)
{
    WindowRegistry::registerWindow(QStringLiteral("frmArtigos"), QStringLiteral("BVX"), WindowRegistry::Policy::Shared,
                                   [] { return new frmArtigos(); });
    auto *artigos = qobject_cast<frmArtigos *>(WindowRegistry::open(QStringLiteral("frmArtigos")));
    ASSERT_NE(artigos, nullptr);
    frmResumo w;
    w.show();
    // Sets a known starting cell: row 1 shows that the first call moved nothing, and column 3 that
    // the second changes only the row.
    artigos->MSFG->select(1, 3, 1, 3);
    w.LinhaAlvo = 0; // the heading row
    w.IrParaArtigo();
    EXPECT_EQ(artigos->MSFG->Row(), 1);
    w.LinhaAlvo = 4;
    w.IrParaArtigo();
    // Compared by order and not by row number, because the list also has rows for articles and the
    // same heading stands further down there.
    EXPECT_EQ(artigos->MSFG->TextMatrix(artigos->MSFG->Row(), frmArtigos::ColOrdem), w.MSFG->TextMatrix(4, R::ColOrdem));
    EXPECT_EQ(artigos->MSFG->Col(), 3);
    artigos->close();
    // The registry is shared by the whole process, so the entry is removed for the tests that
    // follow.
    WindowRegistry::clear();
}

} // namespace
