/*
 * Checks the budget report editor from three sides: the grid's text, the stored fields of Autos0
 * and the messages raised. A test either lets the window make the table or makes and fills it
 * beforehand, then edits through registar or through key events sent to the grid and its edit box.
 * Refusals are proved by comparing the file's content before and after. Expected messages must be
 * queued before the edit that raises them, and AutoActual, DbOrcamento and the window registry are
 * shared state outside the test class.
 */
#include "reports/FixtureAutos.h"

#include "common/Cores.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "reports/JanelasAutos.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// The main window's sum label as the editor sets it.
class SomaPrincipalAutos final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    // Only the sum is observed here, so the other services do nothing.
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool mostra) override
    {
        // Hiding also empties the text, so a legend left from an earlier selection cannot satisfy
        // a later check.
        soma = mostra ? legenda : QString();
        visivel = mostra;
    }
    QString soma;
    bool visivel = false;
};
using C = frmAutos2::Coluna;

class frmAutos2Test : public ::testing::Test
{
protected:
    // TearDown runs before the members are destroyed, so the registry is cleared while the fixture
    // still exists.
    void TearDown() override { WindowRegistry::clear(); }

    // The user types texto into a cell and leaves it (the edit box's commit).
    bool escreve(frmAutos2 &w, int linha, int coluna, const QString &texto)
    {
        // Goes straight to registar without key events; the result is true when the value was
        // accepted and false when it was refused.
        w.MSFG->select(linha, coluna, linha, coluna);
        w.TXT->setText(texto);
        return w.registar(linha, coluna);
    }
    // The report quantities of a budget line by its Ordem.
    void poeAutos(qint64 ordem, std::initializer_list<double> quantidades)
    {
        // The columns must exist before the updates name them. A list of {4, 7} asks for two
        // reports and stores 4 in Auto1 and 7 in Auto2; a zero in the list still gets its report's
        // columns.
        TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), int(quantidades.size()));
        int n = 1;
        for (double q : quantidades) {
            // A column name cannot be a bound parameter, so it is put into the SQL text, while the
            // quantity and the Ordem are bound.
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET %1 = ? WHERE Ordem = ?").arg(TabelaAutos::CampoAuto(n)), {q, ordem});
            ++n;
        }
    }

    FixtureAutos a;
};

// The first window lives in its own block so that it is closed before the budget is altered. The
// second opening then meets a table that already exists, and the quantity 10 it still holds proves
// that nothing was copied again from Artigos.
TEST_F(frmAutos2Test, OpeningMakesTheBudgetsTableOnceAndNeverRefillsIt)
{
    {
        auto w = a.abre();
        ASSERT_TRUE(w->carregada());
        EXPECT_EQ(CaminhoAutos, QStringLiteral("Autos0"));
        EXPECT_EQ(AutoActual, 1);
        ASSERT_EQ(w->MSFG->Rows(), 9);
        EXPECT_EQ(w->MSFG->TextMatrix(5, C::ColQuantidade), QStringLiteral("1,2346"));
        EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColPrecoUnitario), QStringLiteral("496,30"));
        // 496,30 times the quantity 10.
        EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColTotal), FuncoesPublicas::FormataNumero(4963, 2));
        EXPECT_EQ(w->MSFG->TextMatrix(2, C::ColArt), QStringLiteral("1"));
        EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColArt), QStringLiteral("»1.1"));
        EXPECT_EQ(w->MSFG->TextMatrix(0, C::ColAuto), Linguagens2::Traduz(4115) + QStringLiteral("1"));
        EXPECT_EQ(w->Combo1->count(), 1);
        // The total adds the line amounts as rounded to cents, so it agrees with the column the
        // user sees.
        EXPECT_DOUBLE_EQ(w->precoTotal(), 4963.00 + 818.35 + 24.63 + 46.77);
    }
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 99 WHERE ID = ?"), {a.f.art1});
    auto w = a.abre();
    EXPECT_EQ(w->MSFG->Rows(), 9);
    EXPECT_DOUBLE_EQ(a.campo(a.linhaAuto(2), QStringLiteral("Quantidade")).toDouble(), 10) << "an existing table is kept";
}

TEST_F(frmAutos2Test, OneEditorPerReferenceIsFoundByItsReference)
{
    // Windows are created by name, so the names are registered first.
    registerReportsWindows();
    ChildWindow *primeiro = WindowRegistry::create(QStringLiteral("frmAutos2"));
    // The lookup compares this dynamic property with the value given, both as qint64; 7 belongs to
    // no window and gives null.
    primeiro->setProperty("estareferencia", qint64(0));
    WindowRegistry::show(primeiro);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmAutos2"), "estareferencia", qint64(0)), primeiro);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmAutos2"), "estareferencia", qint64(7)), nullptr);
    EXPECT_EQ(WindowRegistry::kind(QStringLiteral("frmAutos2")), QStringLiteral("GO"));
}

TEST_F(frmAutos2Test, ARowShowsItsReportBalanceAndPercentageWithOverMeasurementInRed)
{
    // Made before the window opens so that the quantities are in place when it loads; the editor
    // keeps a table it finds.
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    poeAutos(2, {4, 7});
    auto w = a.abre();
    const ui::FlexGrid &g = *w->MSFG;
    // With a budget of 10 and reports of 4 and 7, the balance counts both reports, 10 - 11 = -1,
    // and so does the percentage, 11 / 10 = 110,0. The balance at this report leaves the later 7
    // out: 10 - 4 = 6.
    EXPECT_EQ(g.TextMatrix(3, C::ColAuto), QStringLiteral("4"));
    EXPECT_EQ(g.TextMatrix(3, C::ColSaldo), QStringLiteral("-1"));
    EXPECT_EQ(g.TextMatrix(3, C::ColSaldoEsteAuto), QStringLiteral("6"));
    EXPECT_EQ(g.TextMatrix(3, C::ColPercentagem), QStringLiteral("110,0"));
    // The pointer is asserted before its members are read, so a cell without a style fails the
    // test instead of crashing it.
    const ui::FlexCellStyle *saldo = g.cellStyle(3, C::ColSaldo);
    ASSERT_TRUE(saldo);
    EXPECT_EQ(saldo->foreColor, RGB(255, 0, 0));
    EXPECT_EQ(saldo->bold, 1);
    EXPECT_EQ(w->Combo1->count(), 3) << "reports 1 and 2 hold values: up to report 3";

    // The first switch reloads: report 2 is shown, its pair already there.
    w->MudaAuto(2);
    EXPECT_EQ(g.TextMatrix(3, C::ColAuto), QStringLiteral("7"));
    EXPECT_EQ(g.TextMatrix(0, C::ColAuto), Linguagens2::Traduz(4115) + QStringLiteral("2"));
    EXPECT_EQ(AutoActual, 2);
    // The selector stops one past the last report with values.
    w->MudaAuto(6);
    // Asking for 6 ends at 3: reports 1 and 2 hold values, and one empty report is allowed after
    // them.
    EXPECT_EQ(w->HScroll1->value(), 3);
    EXPECT_EQ(TabelaAutos::NumeroAutos(DbOrcamento, QStringLiteral("Autos0")), 3) << "report 3 gets its pair when shown";
}

TEST_F(frmAutos2Test, TypedQuantitiesAreEvaluatedAndOnlyTheEditedFieldIsWritten)
{
    auto w = a.abre();
    const qint64 id = a.linhaAuto(2);
    // Kept as database values, not as texts, so the later comparison would notice even a rewrite
    // with the rounded price of the grid.
    const db::Value precoAntes = a.campo(id, QStringLiteral("PrecoUnitario"));
    const db::Value quantidadeAntes = a.campo(id, QStringLiteral("Quantidade"));

    // The comma is the decimal mark: 2*3,5 gives 7, and 7 at 496,30 amounts to 3474.10. That is
    // the whole report, as no other line is measured.
    EXPECT_TRUE(escreve(*w, 3, C::ColAuto, QStringLiteral("2*3,5")));
    EXPECT_DOUBLE_EQ(a.campo(id, QStringLiteral("Auto1")).toDouble(), 7);
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColAuto), QStringLiteral("7"));
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColValorAuto), FuncoesPublicas::FormataNumero(3474.10, 2));
    EXPECT_DOUBLE_EQ(w->precoAuto(), 3474.10);

    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*"));
    EXPECT_FALSE(escreve(*w, 3, C::ColAuto, QStringLiteral("2*")));
    EXPECT_DOUBLE_EQ(a.campo(id, QStringLiteral("Auto1")).toDouble(), 7) << "an expression in error is refused";

    EXPECT_TRUE(escreve(*w, 3, C::ColAuto, QStringLiteral("0")));
    // Zero is stored as a number, not as NULL, yet the cell shows blank.
    EXPECT_EQ(a.campo(id, QStringLiteral("Auto1")), db::Value(0.0));
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColAuto), QString());

    EXPECT_TRUE(escreve(*w, 3, C::ColDescricao, QStringLiteral("Betão")));
    EXPECT_TRUE(escreve(*w, 3, C::ColUnidade, QStringLiteral("metros")));
    EXPECT_EQ(a.campo(id, QStringLiteral("Unidade")).toText(), QStringLiteral("metro"));
    EXPECT_EQ(a.campo(id, QStringLiteral("PrecoUnitario")), precoAntes) << "the stored price stays bit for bit";
    EXPECT_EQ(a.campo(id, QStringLiteral("Quantidade")), quantidadeAntes);

    EXPECT_TRUE(escreve(*w, 3, C::ColPrecoUnitario, QStringLiteral("500")));
    // The price typed is multiplied by 200.482 on its way to the table, so 500 is stored as
    // 100241.
    EXPECT_DOUBLE_EQ(a.campo(id, QStringLiteral("PrecoUnitario")).toDouble(), 500 * 200.482);
    // A negative price is taken as zero, not refused: the call returns true, 0.0 is stored and the
    // cell is blank.
    EXPECT_TRUE(escreve(*w, 3, C::ColPrecoUnitario, QStringLiteral("-3")));
    EXPECT_EQ(a.campo(id, QStringLiteral("PrecoUnitario")), db::Value(0.0));
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColPrecoUnitario), QString());
}

// A value whose amount could not be totalled to the cent (1e300 reads as a number) is refused with
// a message, and the file stays as it was.
TEST_F(frmAutos2Test, AValueTooLargeForAnAmountIsRefusedAndNothingIsStored)
{
    auto w = a.abre();
    // The whole content is compared, so a write anywhere in the file would be seen, not only one
    // to the edited field.
    const QByteArray antes = a.f.conteudo();
    // These texts are valid numbers, so the refusal comes from their size and not from the
    // evaluator; the plain 1000000000 shows that the exponent notation is not the cause.
    const std::pair<int, const char *> casos[] = {
        {C::ColAuto, "1e300"}, {C::ColAuto, "1000000000"}, {C::ColQuantidade, "1e12"}, {C::ColPrecoUnitario, "1e11"}};
    for (const auto &[coluna, texto] : casos) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6920).arg(QString::fromUtf8(texto)));
        EXPECT_FALSE(escreve(*w, 3, coluna, QString::fromUtf8(texto))) << texto;
    }
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(a.f.conteudo(), antes);
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColAuto), QString());
}

TEST_F(frmAutos2Test, APercentageInvoicedSetsTheReportQuantity)
{
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    // With a budget quantity of 100, a percentage equals a number of units.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Quantidade = 100 WHERE Ordem = 2"));
    poeAutos(2, {30, 10});
    auto w = a.abre();
    w->MudaAuto(2);
    const qint64 id = a.linhaAuto(2);
    // The percentage is the accumulated one, so report 1's 30 comes off first: 50 leaves 20 for
    // report 2. 20 is less than 30 and gives 0 instead of -10, 150 is held at 100 and gives 70,
    // and an empty text changes nothing. The cases share one window, so the last one depends on
    // the 70 stored before it.
    const struct
    {
        const char *texto;
        double auto2;
        const char *celula;
    } casos[] = {{"50", 20, "20"}, {"20", 0, ""}, {"150", 70, "70"}, {"", 70, "70"}};
    for (const auto &c : casos) {
        EXPECT_TRUE(escreve(*w, 3, C::ColPercentagem, QString::fromUtf8(c.texto))) << c.texto;
        EXPECT_DOUBLE_EQ(a.campo(id, QStringLiteral("Auto2")).toDouble(), c.auto2) << c.texto;
        EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColAuto), QString::fromUtf8(c.celula)) << c.texto;
    }
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColPercentagem), QStringLiteral("100,0"));
}

TEST_F(frmAutos2Test, HundredPerCentFinishesTheLineWhateverItsDecimals)
{
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Quantidade = 2.456 WHERE Ordem = 2"));
    // The zeros are there to get the columns of two reports; the loop sets the quantities.
    poeAutos(2, {0, 0});
    // Report 2 has to take 2.456, 1.356 and 2.123 in turn, fractions that binary numbers hold only
    // approximately, so their sums may miss 2.456 by a last bit.
    for (double outro : {0.0, 1.1, 0.333}) {
        SCOPED_TRACE(outro);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto1 = ?, Auto2 = 0 WHERE Ordem = 2"), {outro});
        // A new window for each pass, because the row was changed in the database behind the
        // editor.
        auto w = a.abre();
        w->MudaAuto(2);
        EXPECT_TRUE(escreve(*w, 3, C::ColPercentagem, QStringLiteral("100")));
        const LinhaAuto &l = *w->linha(3);
        // The amount must agree exactly once it is in units; the balance is rounded to nine
        // decimals first, since subtracting doubles can leave a tiny remainder.
        EXPECT_EQ(l.unidadesAte(2), l.unidades(2.456)) << "the accumulated amount is the budget's";
        EXPECT_EQ(LinhasAutos::ArredondaPar(l.saldo(), 9), 0.0);
        EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColPercentagem), QStringLiteral("100,0"));
        EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColSaldo), QStringLiteral("0"));
    }
}

// What 100 % leaves for the last report carries the binary remainder of the others' sum: it is
// stored as it is, so the line adds up, and shown as a quantity is shown.
TEST_F(frmAutos2Test, HundredPerCentShowsTheQuantityItLeavesRoundedForDisplay)
{
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Quantidade = 1.2346 WHERE Ordem = 2"));
    // The last 0 gives report 3 its columns, ready to be filled from the percentage.
    poeAutos(2, {0.5, 0.73456, 0});
    auto w = a.abre();
    w->MudaAuto(3);
    EXPECT_TRUE(escreve(*w, 3, C::ColPercentagem, QStringLiteral("100")));
    // The comparison is exact, so the expected value keeps the order of the calculation: the other
    // reports are summed first and then subtracted, as another order could differ in the last bit.
    // On paper it is 1.2346 - 1.23456 = 0.00004.
    EXPECT_EQ(a.campo(a.linhaAuto(2), QStringLiteral("Auto3")).toDouble(), 1.2346 - (0.5 + 0.73456));
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColAuto), QStringLiteral("0,00004"));
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColPercentagem), QStringLiteral("100,0"));
}

TEST_F(frmAutos2Test, ChangingAnOlderReportAsksOnceAndNoWritesNothing)
{
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    // Report 3 holds a value, so an edit made while report 2 is shown changes an older report.
    poeAutos(2, {1, 2, 3});
    auto w = a.abre();
    w->MudaAuto(2);
    const QByteArray antes = a.f.conteudo();
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(626) + QStringLiteral(" 3."));
    // A No makes registar return false, and the cell shows the stored 2 again.
    EXPECT_FALSE(escreve(*w, 3, C::ColAuto, QStringLiteral("5")));
    EXPECT_EQ(a.f.conteudo(), antes);
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColAuto), QStringLiteral("2"));

    // Article data never asks; after a Yes the window asks no more.
    EXPECT_TRUE(escreve(*w, 3, C::ColDescricao, QStringLiteral("Betão")));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(627) + QStringLiteral(" 2?"));
    EXPECT_TRUE(escreve(*w, 3, C::ColAuto, QStringLiteral("5")));
    EXPECT_TRUE(escreve(*w, 4, C::ColAuto, QStringLiteral("1")));
    EXPECT_DOUBLE_EQ(a.campo(a.linhaAuto(3), QStringLiteral("Auto2")).toDouble(), 1);
}

TEST_F(frmAutos2Test, EscapeAfterTypingLeavesTheRowAsItWas)
{
    auto w = a.abre();
    // Focus is given only to widgets of the active window, and the edit box is worked through
    // focus and keys.
    QApplication::setActiveWindow(w.get());
    ui::FlexGrid &g = *w->MSFG;
    g.select(3, C::ColArt, 3, C::ColArt);
    g.setFocus();
    const QByteArray antes = a.f.conteudo();
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&g, &f2);
    ASSERT_TRUE(w->TXT->isVisibleTo(w.get()));
    EXPECT_EQ(w->TXT->text(), QStringLiteral("1.1")) << "the code is edited without its level marks";
    w->TXT->setFocus();
    w->TXT->setText(QStringLiteral("9.9"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(w->TXT, &esc);
    // Work queued by the key, such as a change of focus, has to run before the checks; a late
    // commit of 9.9 would otherwise go unnoticed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(3, C::ColArt), QStringLiteral("»1.1"));
    EXPECT_EQ(a.f.conteudo(), antes);
}

TEST_F(frmAutos2Test, AValueTypedOverASelectionGoesIntoUpToFiveLines)
{
    auto w = a.abre();
    QApplication::setActiveWindow(w.get());
    ui::FlexGrid &g = *w->MSFG;
    // Rows 3 to 5 (three lines), then 3 to 8 (six: the current line alone).
    const struct
    {
        int ultima;
        double valor;
        int escritas;
    } casos[] = {{5, 2, 3}, {8, 5, 1}};
    // The two values differ so that the second COUNT finds only what its own pass wrote, though
    // lines from the first pass still hold 2.
    for (const auto &c : casos) {
        g.select(3, C::ColAuto, c.ultima, C::ColAuto);
        g.setFocus();
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(&g, &f2);
        ASSERT_TRUE(w->TXT->isVisibleTo(w.get()));
        w->TXT->setFocus();
        w->TXT->setText(QString::number(c.valor));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w->TXT, &enter);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const qint64 escritas = DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Autos0 WHERE Auto1 = ?"), {c.valor}).toLong();
        EXPECT_EQ(escritas, c.escritas) << c.ultima;
    }
}

TEST_F(frmAutos2Test, DownAfterAReportQuantityPassesOverLinesWithoutAValue)
{
    auto w = a.abre();
    QApplication::setActiveWindow(w.get());
    ui::FlexGrid &g = *w->MSFG;
    // Rows are looked up by Ordem: 4 and 6 are the articles on either side of the heading.
    const int art3 = a.linhaDe(*w, 4), art4 = a.linhaDe(*w, 6);
    ASSERT_EQ(art4, art3 + 2) << "the second chapter's heading lies between them";
    g.select(art3, C::ColAuto, art3, C::ColAuto);
    g.setFocus();
    // Typing a digit opens the edit box with that digit as its text, so nothing more is entered
    // before Down.
    QKeyEvent um(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(&g, &um);
    ASSERT_TRUE(w->TXT->isVisibleTo(w.get()));
    w->TXT->setFocus();
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // One Down does two things: it stores the 1 and moves the current cell two rows on, past the
    // heading.
    QApplication::sendEvent(w->TXT, &baixo);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_DOUBLE_EQ(a.campo(a.linhaAuto(4), QStringLiteral("Auto1")).toDouble(), 1);
    EXPECT_EQ(g.Row(), art4);
}

TEST_F(frmAutos2Test, SeveralRowsOfAFigureColumnShowTheirSumAndOtherSelectionsHideIt)
{
    SomaPrincipalAutos principal;
    JanelaPrincipal::Regista(&principal);
    auto w = a.abre();
    // Rows 3 to 8 take in a heading as well, which adds nothing to the sum.
    w->MSFG->select(3, C::ColTotal, 8, C::ColTotal);
    w->MostraSomaSeleccao();
    EXPECT_TRUE(principal.visivel);
    EXPECT_EQ(principal.soma, Linguagens2::Traduz(353) + QStringLiteral("= ")
                                  + FuncoesPublicas::FormataNumero(4963.00 + 818.35 + 24.63 + 46.77, 2));
    // A text column, or a single row, hides it.
    w->MSFG->select(3, C::ColArt, 8, C::ColArt);
    w->MostraSomaSeleccao();
    EXPECT_FALSE(principal.visivel);
    w->MSFG->select(3, C::ColTotal, 3, C::ColTotal);
    w->MostraSomaSeleccao();
    EXPECT_FALSE(principal.visivel);
    // The registered pointer refers to a local object and must be cleared before the test returns.
    // The checks above are EXPECTs, which do not leave early, so a failed one still reaches this
    // line.
    JanelaPrincipal::Regista(nullptr);
}

} // namespace
