/*
 * Runs the budget's article list against a small fixture budget and compares three things: the
 * cells and totals the window shows, the values stored in the database, and the messages the user
 * gets. A typical test opens frmArtigos, which loads its rows while it is constructed, commits a
 * text through registar or through simulated keys, then reads the record back by SQL. Where shown
 * figures must equal those of a later load, a second window is opened and compared. DbOrcamento,
 * PilhaAnular, the currency divisor and the re-budgeting flags are globals shared by the windows,
 * and an expected message must be scripted before the call that raises it.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/list/frmArtigos.h"

#include "common/CommandB.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ui::MsgAnswer;
namespace Texto = ListaArtigosTexto;

// Amounts are expected as text with two decimals, formatted by the same function and regional
// settings as the list, so the comparisons depend on the value and not on how separators are
// written.
QString moeda(double v)
{
    return FuncoesPublicas::FormataNumero(v, 2);
}

// The fixture budget, shown in a list that reads numbers the Portuguese way.
class frmArtigosTest : public ::testing::Test
{
protected:
    // The regional settings come first because the tests type numbers such as 3,5 with a decimal
    // comma. The undo stack is a global, so it is emptied here and again in TearDown; the tests
    // that count its entries rely on starting from zero.
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        CorPrecosDirectos = true;
        FuncoesPublicas::EsqueceAnular();
    }
    void TearDown() override
    {
        FuncoesPublicas::EsqueceAnular();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }

    // Reads one field straight from the file, so a test sees what was stored and not what the list
    // shows. The column name is put into the SQL text because a placeholder can only stand for a
    // value; the ID is bound. The table is Artigos even in re-budgeting mode, which is how the
    // base tables are checked there.
    db::Value guardado(qint64 artigo, const char *campo)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Artigos WHERE ID = ?").arg(QString::fromUtf8(campo)), {artigo});
    }

    // Commits a text into a cell through the list's own commit.
    bool escreve(frmArtigos &w, int linha, int coluna, const QString &texto)
    {
        w.TXT->setText(texto);
        return w.registar(linha, coluna);
    }

    // Finds a row by the article ID kept as its row data, since a reload can move rows. The search
    // starts at 1 because row 0 holds the column headings, and -1 means the article is not listed.
    int linhaDe(const frmArtigos &w, qint64 artigo)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == artigo)
                return r;
        return -1;
    }

    // The user selects the quantity cells of rows primeira to ultima of a shown list, types one
    // digit and presses Enter; antesDoEnter runs while the value is being typed.
    void preenche(frmArtigos &w, int primeira, int ultima, char digito, const std::function<void()> &antesDoEnter)
    {
        ui::FlexGrid &g = *w.MSFG;
        g.select(primeira, frmArtigos::ColQuantidade, ultima, frmArtigos::ColQuantidade);
        g.setFocus();
        QApplication::processEvents();
        // The digit character is turned into its key code by its distance from '0', so '7' gives
        // Qt::Key_7; only the characters 0 to 9 work here.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_0 + (digito - '0'), Qt::NoModifier, QString(QChar::fromLatin1(digito)));
        QApplication::sendEvent(&g, &tecla);
        // An ASSERT in a helper returns from the helper alone. If the box did not open, the
        // calling test goes on and fails at its own checks of the stored values.
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setFocus();
        // Runs with the box already open and the digit in it, so whatever it writes to the file
        // lands between the start of the edit and its commit.
        antesDoEnter();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.TXT, &enter);
        // Lets work that the commit left in the event queue run before the caller looks at the
        // list or the file.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A member of the test class is built before SetUp and destroyed after TearDown, so the budget
    // is open for the whole test. It gives the IDs the tests use: the chapter on row 1, then art1,
    // art2 and art3 on rows 2 to 4.
    FixtureOrcamento f;
};

// A list that counts the times it reads the file again.
class ListaContada final : public frmArtigos
{
public:
    // Stays 0 after opening, although the window has loaded its rows by then: while the base
    // constructor runs, a virtual call reaches the base version and not the override below. The
    // count is therefore of later reads only.
    int cargas = 0;

protected:
    void AntesDeCarregar() override { ++cargas; }
};

// A line total is the rounded unit price times the quantity. For art1, 79600 x 1.25 / 200.482 is
// 496.3039, shown as 496.30, and ten of them make 4963.00; multiplying the unrounded price would
// give 4963.04. The budget total adds these line totals: 4963.00 + 818.35 + 59.85 = 5841.20.
TEST_F(frmArtigosTest, ShowsComposedPricesLineTotalsAndTheBudgetTotalToTheCent)
{
    frmArtigos w;
    ui::FlexGrid &g = *w.MSFG;
    // Five rows: the column headings, one chapter and three articles. It is an ASSERT because the
    // checks that follow address rows by number.
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(w.windowTitle(), Linguagens2::Traduz(120));
    EXPECT_EQ(g.TextMatrix(0, frmArtigos::ColPrecoUnitario), Linguagens2::Traduz(3011));

    // The chapter line: no price, bold on the chapter colour.
    EXPECT_EQ(g.TextMatrix(1, frmArtigos::ColArt), QStringLiteral("1"));
    EXPECT_TRUE(g.TextMatrix(1, frmArtigos::ColPrecoUnitario).isEmpty());
    // A cell may have no style of its own, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(g.cellStyle(1, frmArtigos::ColDescricao));
    EXPECT_EQ(g.cellStyle(1, frmArtigos::ColDescricao)->backColor, CorCapitulo);
    EXPECT_EQ(g.cellStyle(1, frmArtigos::ColDescricao)->bold, 1);

    struct Esperado { int linha; const char *art; double quantidade, preco, total; };
    const Esperado esperados[] = {{2, "»1.1", 10, 496.30, 4963.00}, {3, "»1.2", 2.5, 327.34, 818.35}, {4, "»1.3", 3, 19.95, 59.85}};
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.art);
        EXPECT_EQ(g.TextMatrix(e.linha, frmArtigos::ColArt), QString::fromUtf8(e.art));
        EXPECT_EQ(g.TextMatrix(e.linha, frmArtigos::ColQuantidade), Texto::Simples(e.quantidade));
        EXPECT_EQ(g.TextMatrix(e.linha, frmArtigos::ColPrecoUnitario), moeda(e.preco));
        EXPECT_EQ(g.TextMatrix(e.linha, frmArtigos::ColTotal), moeda(e.total));
        EXPECT_EQ(g.TextMatrix(e.linha, frmArtigos::ColMargem), FuncoesPublicas::FormataNumero(1.25, 3));
        EXPECT_DOUBLE_EQ(w.linhaArtigo(e.linha)->total(), e.total);
    }
    // The direct price in euros with its category, the price red since the composition adds to it.
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColPrecoDirecto), moeda(249.40));
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColTipoPrecoDirecto), QString::number(f.categoria));
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColNomeTipoPrecoDirecto), Linguagens2::Traduz(4111));
    ASSERT_TRUE(g.cellStyle(3, frmArtigos::ColPrecoUnitario));
    EXPECT_EQ(g.cellStyle(3, frmArtigos::ColPrecoUnitario)->foreColor, RGB(255, 0, 0));
    // The cost is kept in escudos and shown divided by the euro rate, through Simples and not
    // rounded to the cent by moeda.
    EXPECT_EQ(g.TextMatrix(2, frmArtigos::ColCusto), Texto::Simples(79600 / 200.482));

    EXPECT_DOUBLE_EQ(w.PrecoVenda, 5841.20);
    EXPECT_EQ(w.Label1->text(), moeda(5841.20) + QStringLiteral(" €"));
    EXPECT_EQ(w.Texto_StatusPicS2, QStringLiteral("3 artigos (completo)"));
    // isVisibleTo asks whether the control would show if its window did, so the answer holds
    // although w is never shown.
    EXPECT_FALSE(w.ColarExcel->isVisibleTo(&w));
}

// The columns that repeat what a line keeps (its ID, order, level, heading mark, cost and labour
// share) read as the line has them, after the load and after a commit and a level change.
TEST_F(frmArtigosTest, TheColumnsThatRepeatALineReadAsTheLineKeepsIt)
{
    frmArtigos w;
    ui::FlexGrid &g = *w.MSFG;
    ASSERT_EQ(g.Rows(), 5);
    // Compares the six repeated columns of each row with the line object behind it. Cost and
    // labour are blank on a line without a price, and labour is also blank when the quantity is 0;
    // otherwise labour is 0.7 of the line total. It is run after the load and after each change,
    // so a cell left behind by either shows up.
    const auto confere = [&](const char *quando) {
        SCOPED_TRACE(quando);
        for (int r = 1; r < g.Rows(); ++r) {
            SCOPED_TRACE(r);
            const frmArtigos::LinhaArtigo *l = w.linhaArtigo(r);
            ASSERT_TRUE(l);
            EXPECT_EQ(g.TextMatrix(r, frmArtigos::ColId), QString::number(l->id));
            EXPECT_EQ(g.TextMatrix(r, frmArtigos::ColOrdem), QString::number(l->ordem));
            EXPECT_EQ(g.TextMatrix(r, frmArtigos::ColBold), l->bold ? QStringLiteral("True") : QStringLiteral("False"));
            EXPECT_EQ(g.TextMatrix(r, frmArtigos::ColCapitulo), QString::number(l->capitulo));
            EXPECT_EQ(g.TextMatrix(r, frmArtigos::ColCusto), l->comPreco ? Texto::Simples(l->custo / DivisorMoeda) : QString());
            EXPECT_EQ(g.TextMatrix(r, frmArtigos::ColMaoObra),
                      l->comPreco && l->quantidadeValor() != 0 ? Texto::Simples(l->total() * 0.7) : QString());
        }
    };
    confere("loaded");
    EXPECT_EQ(g.TextMatrix(1, frmArtigos::ColBold), QStringLiteral("True"));
    EXPECT_EQ(g.TextMatrix(2, frmArtigos::ColMaoObra), Texto::Simples(4963.00 * 0.7));
    ASSERT_TRUE(escreve(w, 2, frmArtigos::ColQuantidade, QStringLiteral("7")));
    // The new total is 7 x 496.30 = 3474.10 and its labour share 2431.87. The old labour share,
    // 0.7 x 4963.00, happens to be 3474.10 as well, so that figure must not be taken for this one.
    EXPECT_EQ(g.TextMatrix(2, frmArtigos::ColMaoObra), Texto::Simples(3474.10 * 0.7));
    confere("after a commit");
    // AumentaNivel works on the selected rows, so the selection decides which article is moved;
    // row 3 goes from level 1 to level 2.
    g.select(3, frmArtigos::ColDescricao, 3, frmArtigos::ColDescricao);
    w.AumentaNivel();
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColCapitulo), QStringLiteral("2"));
    confere("after a level change");
}

// Goes through the keys instead of calling registar, to cover the way from the grid to the text
// box and back. The result 7 gives 7 x 496.30 = 3474.10 for the line, and the other two lines keep
// their totals.
TEST_F(frmArtigosTest, TypingAnExpressionInTheQuantityCellStoresItsValueForThatArticle)
{
    frmArtigos w;
    w.show();
    // The key handling depends on focus, and a widget can hold the keyboard focus only in an
    // active window, hence show and setActiveWindow before setFocus.
    QApplication::setActiveWindow(&w);
    ui::FlexGrid &g = *w.MSFG;
    g.select(2, frmArtigos::ColQuantidade, 2, frmArtigos::ColQuantidade);
    g.setFocus();
    QApplication::processEvents();

    // The user types 2*3,5 and presses Enter: the grid's key opens the box, Enter commits.
    QKeyEvent dois(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    QApplication::sendEvent(&g, &dois);
    ASSERT_TRUE(w.TXT->isVisibleTo(&w));
    w.TXT->setFocus();
    // The box already holds the 2 that opened it, so only the rest of the expression is inserted,
    // giving 2*3,5.
    w.TXT->insert(QStringLiteral("*3,5"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.TXT, &enter);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 7);
    EXPECT_DOUBLE_EQ(guardado(f.art2, "Quantidade").toDouble(), 2.5);
    EXPECT_EQ(g.TextMatrix(2, frmArtigos::ColQuantidade), QStringLiteral("7"));
    EXPECT_EQ(g.TextMatrix(2, frmArtigos::ColTotal), moeda(3474.10));
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 3474.10 + 818.35 + 59.85);
    EXPECT_EQ(w.Label1->text(), moeda(4352.30) + QStringLiteral(" €"));
}

// A refusal has three marks: registar returns false, the file and the cell keep the 10, and the
// undo stack gets no entry. The message is scripted first because it is answered while the commit
// is still running.
TEST_F(frmArtigosTest, AnExpressionThatCannotBeCalculatedIsRefusedAndTheStoredValueStays)
{
    frmArtigos w;
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*(3"));
    EXPECT_FALSE(escreve(w, 2, frmArtigos::ColQuantidade, QStringLiteral("2*(3")));
    EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 10);
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColQuantidade), QStringLiteral("10"));
    EXPECT_TRUE(PilhaAnular.empty());
}

// 1e300 reads as a number, and a quantity of 10^12 at this price makes an amount no total can hold
// to the cent: each is refused with a message and the file stays as it was.
TEST_F(frmArtigosTest, ANumberTooLargeForAnAmountIsRefusedAndNothingIsStored)
{
    frmArtigos w;
    const QByteArray antes = f.conteudo();
    const QString total = w.Label1->text();
    const std::pair<int, const char *> casos[] = {{frmArtigos::ColQuantidade, "1e300"},
                                                  {frmArtigos::ColPrecoDirecto, "1e300"},
                                                  {frmArtigos::ColQuantidade, "1000000000000"},
                                                  {frmArtigos::ColMargem, "1e11"}};
    // A double counts whole cents exactly up to 2^53, about 9.0 x 10^15. A quantity of 10^12 at
    // 496.30 is about 4.96 x 10^16 cents, and a margin of 10^11 on this line about 4 x 10^16, so
    // both go past it although each number typed is an ordinary one.
    for (const auto &[coluna, texto] : casos) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6920).arg(QString::fromUtf8(texto)));
        EXPECT_FALSE(escreve(w, 2, coluna, QString::fromUtf8(texto))) << texto;
    }
    EXPECT_TRUE(scriptedHost().drained());
    // Compares the whole content of the budget, so a write to another field or another record
    // would fail here too.
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColQuantidade), QStringLiteral("10"));
    EXPECT_EQ(w.Label1->text(), total);
    EXPECT_TRUE(PilhaAnular.empty());
}

// Anular puts the old value back in the file; the window is brought up to date by Actualizar,
// which is why the cell and the total are checked only after it. One commit leaves exactly one
// entry on the stack.
TEST_F(frmArtigosTest, UndoRestoresTheRecordAndTheListShowsItAfterRefresh)
{
    frmArtigos w;
    ASSERT_TRUE(escreve(w, 2, frmArtigos::ColQuantidade, QStringLiteral("7")));
    ASSERT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 7);
    ASSERT_EQ(PilhaAnular.size(), 1u);

    FuncoesPublicas::Anular();
    EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 10);
    w.Actualizar();
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColQuantidade), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 5841.20);
}

TEST_F(frmArtigosTest, ALockedBudgetRefusesEveryCommitAndTheFileStaysAsItWas)
{
    f.reabre(true);
    // Taken after the reopening, so that the comparison at the end covers only what the window
    // does.
    const QByteArray antes = f.conteudo();
    frmArtigos w;
    ASSERT_EQ(w.MSFG->Rows(), 5) << "a locked budget is still shown";
    for (int coluna : {int(frmArtigos::ColQuantidade), int(frmArtigos::ColPrecoDirecto), int(frmArtigos::ColMargem),
                       int(frmArtigos::ColDescricao)}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        EXPECT_FALSE(escreve(w, 2, coluna, QStringLiteral("7")));
    }
    // Taking back a composed price is a separate way of writing an article, so it has to meet the
    // lock as well. Closing the window is included because it must not write either.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w.AtualizaPrecoArtigo(2, 0, 1, QStringLiteral("obs"), QStringLiteral("x"));
    w.close();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColQuantidade), QStringLiteral("10"));
}

// The row is priced in place after a commit, and a second window prices it from the file; the
// cells and the budget total must agree, or the figures would jump at the next opening. The typed
// price is in euros and stored in escudos: 100 becomes 20048.2.
TEST_F(frmArtigosTest, ADirectPriceCommitPricesTheArticleAsTheNextLoadWill)
{
    frmArtigos w;
    // No category is chosen in the combo, which makes the commit pick one by itself.
    w.Combo1->setCurrentIndex(-1);
    ASSERT_TRUE(escreve(w, 4, frmArtigos::ColPrecoDirecto, QStringLiteral("100")));
    EXPECT_DOUBLE_EQ(guardado(f.art3, "PrecoDirecto").toDouble(), 100 * 200.482);
    EXPECT_EQ(guardado(f.art3, "TipoPrecoDirecto").toLong(), f.categoria) << "the first category when none is chosen";
    EXPECT_TRUE(guardado(f.art3, "ultimoutilizador").toText().startsWith(w.UtilizadorActual + QLatin1Char(' ')));
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColNomeTipoPrecoDirecto), Linguagens2::Traduz(4111));

    frmArtigos recarregada;
    for (int c : {int(frmArtigos::ColPrecoDirecto), int(frmArtigos::ColPrecoUnitario), int(frmArtigos::ColTotal),
                  int(frmArtigos::ColCusto)})
        EXPECT_EQ(w.MSFG->TextMatrix(4, c), recarregada.MSFG->TextMatrix(4, c)) << c;
    EXPECT_EQ(w.Label1->text(), recarregada.Label1->text());
    // (20048.2 + 3200) x 1.25 / 200.482 = 144.9519...
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColPrecoUnitario), moeda(144.95));

    // A direct price of 0 takes the category away.
    ASSERT_TRUE(escreve(w, 4, frmArtigos::ColPrecoDirecto, QStringLiteral("0")));
    // Without a direct price the category is stored as null and the price falls back to the
    // composition alone: 3200 x 1.25 / 200.482 = 19.95.
    EXPECT_TRUE(guardado(f.art3, "TipoPrecoDirecto").isNull());
    EXPECT_TRUE(w.MSFG->TextMatrix(4, frmArtigos::ColPrecoDirecto).isEmpty());
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColPrecoUnitario), moeda(19.95));
}

// Another window sets the line's quantity to 5 while the list still shows 3; a direct price typed
// in the list is saved, and the row and the budget's total are then those the file gives, with
// the user told what the other user had changed.
TEST_F(frmArtigosTest, ARowSavedAfterAnotherWindowChangedItShowsAsStoredAndSaysWhat)
{
    frmArtigos w;
    w.Combo1->setCurrentIndex(-1);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 5 WHERE ID = ?"), {f.art3});
    // The message names the column by its heading and gives the new value, so the heading is read
    // from the list itself, before the commit.
    const QString dito = Linguagens2::Traduz(2401).arg(w.MSFG->TextMatrix(0, frmArtigos::ColQuantidade).trimmed(), Texto::Simples(5));
    scriptedHost().expectMessage(MsgAnswer::Ok, dito);
    ASSERT_TRUE(escreve(w, 4, frmArtigos::ColPrecoDirecto, QStringLiteral("100")));
    // drained tells that the scripted message did come; without it, a save that said nothing would
    // pass.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_DOUBLE_EQ(guardado(f.art3, "Quantidade").toDouble(), 5);
    EXPECT_DOUBLE_EQ(guardado(f.art3, "PrecoDirecto").toDouble(), 100 * 200.482);
    frmArtigos recarregada;
    for (int c : {int(frmArtigos::ColQuantidade), int(frmArtigos::ColPrecoDirecto), int(frmArtigos::ColPrecoUnitario),
                  int(frmArtigos::ColTotal)})
        EXPECT_EQ(w.MSFG->TextMatrix(4, c), recarregada.MSFG->TextMatrix(4, c)) << c;
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColQuantidade), Texto::Simples(5));
    EXPECT_EQ(w.Label1->text(), recarregada.Label1->text());

    // A save on a row nobody else touched says nothing.
    ASSERT_TRUE(escreve(w, 4, frmArtigos::ColPrecoDirecto, QStringLiteral("90")));
    EXPECT_TRUE(scriptedHost().drained());
}

// A margin that is empty, zero or negative is stored as 1, which leaves the cost unchanged in the
// price. Each margin is followed by a quantity commit, because a save that took the margin from
// its formatted cell could alter it without anyone having edited it.
TEST_F(frmArtigosTest, MarginsAreStoredAsTypedAndNeverReadBackFromTheirText)
{
    frmArtigos w;
    struct Caso { const char *digitado; double guardada; };
    const Caso casos[] = {{"1,5", 1.5}, {"0", 1}, {"-2", 1}, {"", 1}, {"1000", 1000}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        ASSERT_TRUE(escreve(w, 2, frmArtigos::ColMargem, QString::fromUtf8(c.digitado)));
        EXPECT_DOUBLE_EQ(guardado(f.art1, "Margem").toDouble(), c.guardada);
        EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColMargem), FuncoesPublicas::FormataNumero(c.guardada, 3));
        // A quantity saved afterwards leaves the margin alone.
        ASSERT_TRUE(escreve(w, 2, frmArtigos::ColQuantidade, QStringLiteral("10")));
        EXPECT_DOUBLE_EQ(guardado(f.art1, "Margem").toDouble(), c.guardada);
    }
}

// The level mark » is only shown: it is taken off before storing and put back in the cell. An
// empty text is stored as a single space, and the unit is cut to five characters, so metros
// becomes metro.
TEST_F(frmArtigosTest, TextsAreStoredWithoutMarksAndNeverEmpty)
{
    frmArtigos w;
    ASSERT_TRUE(escreve(w, 2, frmArtigos::ColArt, QStringLiteral("»2.7")));
    EXPECT_EQ(guardado(f.art1, "Art").toText(), QStringLiteral("2.7"));
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColArt), QStringLiteral("»2.7"));
    ASSERT_TRUE(escreve(w, 2, frmArtigos::ColArt, QString()));
    EXPECT_EQ(guardado(f.art1, "Art").toText(), QStringLiteral(" "));
    ASSERT_TRUE(escreve(w, 2, frmArtigos::ColUnidade, QStringLiteral("metros")));
    EXPECT_EQ(guardado(f.art1, "Unidade").toText(), QStringLiteral("metro"));
    ASSERT_TRUE(escreve(w, 2, frmArtigos::ColDescricao, QString()));
    EXPECT_EQ(guardado(f.art1, "Descricao").toText(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 10) << "only the edited field is written";
}

// The added article has a quantity and no price, so it counts as one price missing and leaves its
// chapter incomplete. The quantity of -2 at 19.95 makes a line of -39.90, and Label3 then gives
// the positive and the negative parts of the total separately: 5781.35 and -39.90.
TEST_F(frmArtigosTest, TotalsCountMissingPricesNegativeQuantitiesAndIncompleteChapters)
{
    Linguagens2::CarregaTextos();
    EscritaOrcamento::Artigo a;
    a.ordem = 5;
    a.capitulo = 1;
    a.art = QStringLiteral("1.4");
    a.descricao = QStringLiteral("Sem preço");
    a.quantidade = 4.0;
    // Written before the window opens, so that the load itself has to find the missing price.
    EscritaOrcamento::NovoArtigo(DbOrcamento, a);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = -2 WHERE ID = ?"), {f.art3});

    frmArtigos w;
    EXPECT_EQ(w.Texto_StatusPicS2, QStringLiteral("4 artigos (1 preço em falta)"));
    EXPECT_TRUE(CapitulosIncompletos[1]) << "the chapter whose Ordem is 1";
    EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // 4963.00 + 818.35 - 39.90
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 5741.45);
    EXPECT_TRUE(w.Label3->isVisibleTo(&w));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("(+") + moeda(5781.35) + QStringLiteral(" €  ") + moeda(-39.90)
                                    + QStringLiteral(" €)"));
}

// The added link from B to A closes the loop A, B, A. It is the one named in the message and left
// out of the calculation, so art3 keeps its price of 19.95 and the load completes with a single
// loop recorded.
TEST_F(frmArtigosTest, ALoopAmongTheActivitiesIsReportedWithTheLinkLeftOutAndTheListStillLoads)
{
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.B, f.A, 1);
    // The link was inserted just before, so the highest ID is its own; the message has to quote
    // it.
    const qint64 ligacao = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM ActvActv")).toLong();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("%1 → %2 → %1  (").arg(f.A).arg(f.B)
                                                    + Linguagens2::Traduz(5655).arg(ligacao).arg(f.B).arg(f.A));
    frmArtigos w;
    EXPECT_EQ(w.MSFG->Rows(), 5);
    EXPECT_EQ(w.ciclosEncontrados().size(), 1u);
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColPrecoUnitario), moeda(19.95));
}

// Only art3 may take the note, the revision mark and the user stamp; art2 is read to prove that a
// neighbouring record keeps its own. The second window confirms that the price shown in place is
// the one the file gives.
TEST_F(frmArtigosTest, TakingBackAComposedPriceStoresTheMarksOfThatArticle)
{
    frmArtigos w;
    // The composition changed elsewhere: C's cement now costs twice as much.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET PrecoUnitario = 2000 WHERE ID = ?"), {f.R1});
    // These two globals tell the list that the composed price changed and that the article is not
    // yet reviewed. The first is set back straight after the call because it would outlast this
    // window.
    PrecoArtigoAlterado = true;
    ArtigoRevisto = false;
    // The current row is set to the same row as the one passed to the call, so both point at art3.
    w.MSFG->setRow(4);
    w.AtualizaPrecoArtigo(4, 0, 1, QStringLiteral("ver isto!"), QStringLiteral("01-01-2025 ana"));
    PrecoArtigoAlterado = false;
    // (4400 + 800) x 1.25 / 200.482 = 32.4219...
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColPrecoUnitario), moeda(32.42));
    EXPECT_EQ(guardado(f.art3, "Observacoes").toText(), QStringLiteral("ver isto!"));
    EXPECT_EQ(guardado(f.art3, "Revisao").toLong(), 1);
    EXPECT_EQ(guardado(f.art3, "ultimoutilizador").toText(), QStringLiteral("01-01-2025 ana"));
    EXPECT_EQ(guardado(f.art2, "Observacoes").toText(), QStringLiteral(" ")) << "no other article is touched";
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColRevisao), QStringLiteral("1"));
    ASSERT_TRUE(w.MSFG->cellStyle(4, frmArtigos::ColDescricao));
    EXPECT_EQ(w.MSFG->cellStyle(4, frmArtigos::ColDescricao)->backColor, RGB(0, 255, 0));

    frmArtigos recarregada;
    EXPECT_EQ(recarregada.MSFG->TextMatrix(4, frmArtigos::ColPrecoUnitario), moeda(32.42));
    EXPECT_EQ(recarregada.MSFG->TextMatrix(4, frmArtigos::ColTotal), w.MSFG->TextMatrix(4, frmArtigos::ColTotal));
}

TEST_F(frmArtigosTest, ReBudgetingKeepsTheFixedSaleTotalAndNeverDividesByZero)
{
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    ModoReorcamentacao = true;
    // Asks the next load to store each line's sale total in pvenda. The load clears the flag, so
    // later windows read the stored totals and do not fix them anew.
    GravarPVendaRO = true;
    {
        frmArtigos primeira;
        EXPECT_TRUE(primeira.windowTitle().endsWith(QStringLiteral(" (REORÇAMENTAÇÃO)")));
    }
    EXPECT_FALSE(GravarPVendaRO);
    // The sale total is stored in escudos, as every amount: 10 x 79600 x 1.25.
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT pvenda FROM ROArtigos WHERE ID = ?"), {f.art1}).toDouble(), 995000);

    // art3: cost 1000, quantity 3, a fixed total of 20,00 euros; art2: quantity 0 with a fixed total.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ROArtgActividades WHERE Artigo = ?"), {f.art3});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ROArtgRecursos SET QuantidadeRecurso = 2.5 WHERE Artigo = ?"), {f.art3});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ROArtigos SET pvenda = ? WHERE ID = ?"), {20 * 200.482, f.art3});
    // With a quantity of 0 there is nothing to divide the fixed total by, so the margin has to
    // stay at 1.25, the unit price at 327.34, and the total cell is left blank.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ROArtigos SET Quantidade = 0, pvenda = 5 WHERE ID = ?"), {f.art2});

    frmArtigos w;
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColMargem), FuncoesPublicas::FormataNumero(1.337, 3));
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColPrecoUnitario), moeda(6.67));
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColTotal), moeda(20.01));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM ROArtigos WHERE ID = ?"), {f.art3}).toDouble(), 1.337);
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM ROArtigos WHERE ID = ?"), {f.art2}).toDouble(), 1.25);
    EXPECT_EQ(w.MSFG->TextMatrix(3, frmArtigos::ColPrecoUnitario), moeda(327.34));
    EXPECT_TRUE(w.MSFG->TextMatrix(3, frmArtigos::ColTotal).isEmpty());
    // The base tables are left alone.
    EXPECT_DOUBLE_EQ(guardado(f.art3, "Margem").toDouble(), 1.25);
}

// Loading recalculates margins from the fixed totals, and that has to be done in escudos. If the
// display currency or its decimals entered the calculation, merely opening the list in another
// currency would rewrite the rows.
TEST_F(frmArtigosTest, ReBudgetingRowsStayAsStoredWhateverTheDisplayCurrency)
{
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    ModoReorcamentacao = true;
    GravarPVendaRO = true;
    // Opening the window is the whole step: the load in the constructor fixes the totals, and the
    // window is not needed afterwards. The second one, after the composition changed, stores the
    // margin that follows.
    delete new frmArtigos;
    // art3's composition changes after its total was fixed (3 x 3200 x 1.25 escudos): its margin
    // follows, 12000 / (3 x 3600).
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ROArtgRecursos SET QuantidadeRecurso = 3 WHERE Artigo = ?"), {f.art3});
    delete new frmArtigos;
    // Reads each field of each row into one flat list in ID order, so two readings can be compared
    // exactly and not only in the columns the test knows about.
    auto linhas = [] {
        std::vector<db::Value> v;
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM ROArtigos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i)
                v.push_back(rs.value(i));
        return v;
    };
    const std::vector<db::Value> antes = linhas();
    // 12000 / 10800 is 1.1111, kept to three decimals. This has to hold before the loop, or the
    // loop would compare rows whose margin had never been recalculated.
    ASSERT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM ROArtigos WHERE ID = ?"), {f.art3}).toDouble(), 1.111);

    struct Moeda { const char *nome; double divisor; int decimais; };
    // Both settings are globals. Euros come last, which leaves them on the currency the other
    // amounts here are expressed in.
    const Moeda moedas[] = {{"escudos", 1, 0}, {"dollars", EscudosPorDolar, 2}, {"euros", EscudosPorEuro, 2}};
    for (const Moeda &m : moedas) {
        SCOPED_TRACE(m.nome);
        DivisorMoeda = m.divisor;
        DecimaisMoeda = m.decimais;
        frmArtigos w;
        EXPECT_TRUE(linhas() == antes) << "the file's rows are as they were";
        EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColMargem), FuncoesPublicas::FormataNumero(1.25, 3));
        EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColMargem), FuncoesPublicas::FormataNumero(1.111, 3));
    }
}

// At 10^13 the nearest doubles are about 0.002 apart, so each addition of 0.01 would be rounded
// and the error would grow over 500 lines. Counted in cents the sum is 10^15 + 500, which is
// exact.
TEST_F(frmArtigosTest, TheBudgetTotalAddsTheShownLineTotalsInWholeCents)
{
    // One line of 10 000 000 000 000,00 euros and 500 lines of 0,01: a double holds no cent at
    // that size, so only whole cents add up to the total shown.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    {
        db::Transaction t(DbOrcamento);
        EscritaOrcamento::Artigo a;
        // A margin of 1 and direct prices written as euros times 200.482 make the shown unit
        // prices come out at exactly 10 000 000,00 and 0,01.
        a.margem = 1;
        a.unidade = QStringLiteral("un");
        a.ordem = 1;
        a.quantidade = 1e6;
        a.precoDirecto = 1e7 * 200.482;
        EscritaOrcamento::NovoArtigo(DbOrcamento, a);
        a.quantidade = 1.0;
        a.precoDirecto = 0.01 * 200.482;
        for (int i = 0; i < 500; ++i) {
            a.ordem = 2 + i;
            EscritaOrcamento::NovoArtigo(DbOrcamento, a);
        }
        t.commit();
    }
    frmArtigos w;
    ASSERT_EQ(w.MSFG->TextMatrix(1, frmArtigos::ColTotal), moeda(1e13));
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColTotal), moeda(0.01));
    EXPECT_EQ(w.Label1->text(), moeda(10000000000005.00) + QStringLiteral(" €"));
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 10000000000005.00);
}

// A commit adds the totals again only from the part of a long list it changed: whichever row it
// writes, every total and every incomplete chapter is what the list opened afresh shows, to the
// last bit of the quantities' sum.
TEST_F(frmArtigosTest, ACommitAnywhereInALongListGivesTheTotalsOfAFreshOpening)
{
    Linguagens2::CarregaTextos();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    constexpr int kArtigos = 9000;
    std::vector<qint64> capitulos;
    {
        db::Transaction t(DbOrcamento);
        EscritaOrcamento::Artigo a;
        a.unidade = QStringLiteral("m2");
        for (int i = 0; i < kArtigos; ++i) {
            a.ordem = i + 1;
            // Every hundredth line is a heading, so row i + 1 holds the line with Ordem i + 1 and
            // the headings are on rows 1, 101, 201 and so on. The unpriced line i = 8450 is row
            // 8451, under the heading whose Ordem is 8401.
            a.bold = i % 100 == 0;
            a.capitulo = a.bold ? 0 : 1;
            // Tenths and fractions such as 1/3 have no exact binary form, so the sum of the
            // quantities depends on the order of the additions. That lets the comparison below
            // notice a partial sum built in another order than a full one.
            a.quantidade = a.bold ? db::Value() : db::Value(0.1 * (i % 7) + 1.0 / (i % 13 + 3));
            // One unpriced line in the last block of rows leaves its chapter incomplete.
            a.precoDirecto = a.bold || i == 8450 ? db::Value() : db::Value((i % 17 + 1) * 200.482 / 3);
            if (a.bold)
                capitulos.push_back(a.ordem);
            EscritaOrcamento::NovoArtigo(DbOrcamento, a);
        }
        t.commit();
    }
    // Lists the Ordem of each heading marked incomplete, read from the global the windows fill.
    const auto incompletos = [&capitulos] {
        std::vector<qint64> v;
        for (const qint64 c : capitulos)
            if (CapitulosIncompletos[int(c)])
                v.push_back(c);
        return v;
    };
    frmArtigos w;
    ASSERT_EQ(w.MSFG->Rows(), kArtigos + 1);
    EXPECT_EQ(incompletos(), std::vector<qint64>{8401});
    struct Caso
    {
        int linha;
        const char *quantidade;
    };
    // Rows in the last block, the middle one and the first; the unpriced line loses its quantity
    // and has it again; a heading takes one.
    const Caso casos[] = {{8900, "3,3"}, {5000, "2,25"}, {7, "1/3"}, {8451, "0"}, {101, "4"}, {8451, "1,5"}, {4096, "7"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        ASSERT_TRUE(escreve(w, c.linha, frmArtigos::ColQuantidade, QString::fromUtf8(c.quantidade)));
        // Has to be taken before the second window opens: its load fills the same global, and the
        // comparison would otherwise be of the new window with itself.
        const std::vector<qint64> marcados = incompletos();
        frmArtigos novo;
        // EXPECT_EQ and not EXPECT_DOUBLE_EQ, since the latter would accept a difference in the
        // last bits.
        EXPECT_EQ(w.totalquantidade, novo.totalquantidade);
        EXPECT_EQ(w.PrecoVenda, novo.PrecoVenda);
        EXPECT_EQ(w.numeroartigos, novo.numeroartigos);
        EXPECT_EQ(w.numeroartigoscompreco, novo.numeroartigoscompreco);
        EXPECT_EQ(w.Texto_StatusPicS2, novo.Texto_StatusPicS2);
        EXPECT_EQ(marcados, incompletos());
    }
}

// The option is a global preference. It is set to false so that a load switching it on would be
// seen, and put back by hand at the end; the check is an EXPECT, so that last line runs even when
// it fails.
TEST_F(frmArtigosTest, OpeningTheListLeavesTheLoadLastBudgetOptionAsTheUserSetIt)
{
    const bool antes = CarregarUltimoOrcamento;
    CarregarUltimoOrcamento = false;
    delete new frmArtigos;
    EXPECT_FALSE(CarregarUltimoOrcamento);
    CarregarUltimoOrcamento = antes;
}

// The first fill shows the plain case: two rows written and one undo entry for each. The second
// proves that the rows form one unit: with one article gone, neither of the remaining two takes
// the 7.
TEST_F(frmArtigosTest, AValueTypedOverSeveralRowsReachesEveryRowOrNone)
{
    frmArtigos w;
    w.show();
    QApplication::setActiveWindow(&w);
    ui::FlexGrid &g = *w.MSFG;
    preenche(w, 2, 3, '7', [] {});
    EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 7);
    EXPECT_DOUBLE_EQ(guardado(f.art2, "Quantidade").toDouble(), 7);
    ASSERT_EQ(PilhaAnular.size(), 2u);

    // Someone else sets art1's quantity and removes art3 while the user types over art1 to art3:
    // art3 is said to be gone, and no row takes the value.
    preenche(w, 2, 4, '7', [&] {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 1 WHERE ID = ?"), {f.art1});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {f.art3});
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    });
    // The 1 written by the other user has to survive; a rollback that put back the values seen
    // when the typing began would leave 7 here.
    EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 1);
    EXPECT_DOUBLE_EQ(guardado(f.art2, "Quantidade").toDouble(), 7);
    EXPECT_EQ(PilhaAnular.size(), 2u) << "no undo step for a fill that was rolled back";
    EXPECT_EQ(g.Rows(), 4) << "the list shows what the file holds";
    EXPECT_EQ(g.TextMatrix(2, frmArtigos::ColQuantidade), QStringLiteral("1"));
}

// A value typed into one cell, or over several rows, on a full disk (a limit on the size of any
// file the process writes, in a child process) said only that the operation could not be done:
// it names the budget's file and why, and the file keeps what it held.
TEST_F(frmArtigosTest, AValueTypedOnAFullDiskSaysTheFileAndWhy)
{
    frmArtigos w;
    w.show();
    QApplication::setActiveWindow(&w);
    const double antes = guardado(f.art1, "Quantidade").toDouble();
    // Describes the failure the child is to meet, so that the expected message can be built by the
    // function that words write failures.
    fs::WriteResult cheio;
    cheio.reason = fs::WriteReason::NoRoom;
    cheio.error = EFBIG;
    cheio.path = DbOrcamento.path();
    for (const bool variasLinhas : {false, true}) {
        SCOPED_TRACE(variasLinhas ? "over several rows" : "one cell");
        // The size limit holds for a whole process, and a lowered hard limit cannot be raised
        // again without privilege, so it is set in a child. The child has its own copy of the
        // window and of the scripted messages, and what it expects leaves nothing behind in the
        // parent.
        const pid_t filho = fork();
        if (filho == 0) {
            // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored,
            // it makes the write fail with EFBIG instead, and the list gets the chance to report
            // it.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limite{512, 512};
            setrlimit(RLIMIT_FSIZE, &limite);
            scriptedHost().expectMessage(MsgAnswer::Ok, FalhaEscrita::Texto(cheio));
            if (variasLinhas)
                preenche(w, 2, 3, '9', [] {});
            else
                escreve(w, 2, frmArtigos::ColQuantidade, QStringLiteral("9"));
            // The result travels to the parent as the exit status, 0 when the expected message
            // came. The child leaves by _exit, because returning would carry on with the parent's
            // test run, and exit would run cleanup meant for the parent.
            const bool dito = scriptedHost().drained();
            for (const auto &pergunta : scriptedHost().asked())
                if (!dito)
                    std::fprintf(stderr, "%s\n", qPrintable(pergunta.text));
            ::_exit(dito ? 0 : 1);
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
        // Tells a child that finished from one ended by a signal, for which WEXITSTATUS would mean
        // nothing.
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0);
        // Read in the parent, whose process has no size limit, and compared with the quantity from
        // before the fork.
        EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), antes);
    }
}

// A fill's rows are the list's own writes: it reads nothing again after them, on a list of any
// length, unless another workstation wrote to the file meanwhile, whose change it then shows.
TEST_F(frmArtigosTest, AFillReadsTheListAgainOnlyWhenAnotherWorkstationWroteMeanwhile)
{
    // The fill alone must leave the count at 0, and the fill with a foreign write in the middle
    // must bring it to 1: a single read for the whole fill, not one for each row.
    ListaContada w;
    w.show();
    QApplication::setActiveWindow(&w);
    const qint64 artigos[] = {f.art1, f.art2, f.art3};
    preenche(w, 2, 4, '7', [] {});
    for (const qint64 a : artigos)
        EXPECT_DOUBLE_EQ(guardado(a, "Quantidade").toDouble(), 7) << a;
    EXPECT_EQ(w.cargas, 0);
    {
        // Since nothing was read again, the totals on screen were worked out in place; a window
        // opened now supplies the figures they have to match.
        frmArtigos aberta;
        for (int r = 2; r <= 4; ++r)
            EXPECT_EQ(w.MSFG->TextMatrix(r, frmArtigos::ColTotal), aberta.MSFG->TextMatrix(r, frmArtigos::ColTotal)) << r;
        EXPECT_EQ(w.Label1->text(), aberta.Label1->text());
    }

    // Another workstation renames the chapter while the user types the next fill.
    const QString capitulo = QStringLiteral("Estrutura, de outro posto");
    // A second connection to the same file stands for the other workstation, because a write
    // through DbOrcamento would not count as coming from elsewhere.
    db::Database outro = db::Database::open(f.caminho());
    preenche(w, 2, 4, '8', [&] {
        // The chapter is not among the filled rows, so its new text can reach the grid only
        // through a fresh read of the list.
        outro.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {capitulo, f.capitulo});
    });
    for (const qint64 a : artigos)
        EXPECT_DOUBLE_EQ(guardado(a, "Quantidade").toDouble(), 8) << a;
    EXPECT_EQ(w.cargas, 1);
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, f.capitulo), frmArtigos::ColDescricao), capitulo);
    EXPECT_TRUE(scriptedHost().drained());
}

// The list's commands that write rows and show them in place (a level step, the verified mark)
// leave the next commit nothing to read again; one that followed another workstation's write
// leaves it that write to show.
TEST_F(frmArtigosTest, ACommitAfterTheListsOwnRowWritesReadsNothingAgain)
{
    struct Caso
    {
        const char *nome;
        std::function<void(frmArtigos &)> comando;
        const char *campo;
    };
    const Caso casos[] = {
        {"level", [](frmArtigos &w) { w.MSFG->select(3, frmArtigos::ColDescricao, 4, frmArtigos::ColDescricao); w.AumentaNivel(); }, "Capitulo"},
        {"verified", [](frmArtigos &w) { w.MSFG->setRow(4); w.MarcaVerificado(); }, "verificadopor"},
    };
    // Four rounds run on one file, and each opens a new window so that its count starts at 0. The
    // texts carry the name of the case, so the chapter's description really changes in each round.
    for (const bool outroPosto : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (outroPosto ? ", after another workstation's write" : ""));
            ListaContada w;
            const QString capitulo = QStringLiteral("Capítulo de outro posto, ") + QLatin1String(c.nome);
            if (outroPosto) {
                // The second connection is closed at the end of this block, so its write is
                // complete before the command runs.
                db::Database outro = db::Database::open(f.caminho());
                outro.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {capitulo, f.capitulo});
            }
            // Earlier rounds have already changed this field, so the command's effect is judged
            // against the value just before it. It is an ASSERT because a command that wrote
            // nothing would make the count below meaningless.
            const db::Value antes = guardado(f.art3, c.campo);
            c.comando(w);
            ASSERT_NE(guardado(f.art3, c.campo).toText(), antes.toText());
            ASSERT_TRUE(escreve(w, 4, frmArtigos::ColQuantidade, QStringLiteral("5")));
            // Command and commit together may read the list once when another workstation wrote,
            // and not at all otherwise.
            EXPECT_EQ(w.cargas, outroPosto ? 1 : 0);
            if (outroPosto) {
                EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, f.capitulo), frmArtigos::ColDescricao), capitulo);
            }
        }
    }
    EXPECT_TRUE(scriptedHost().drained());
}

// The plan fields are filled through the cells and saved with a call of their own. Empty texts
// become a single space, a text that is no number becomes 0, and an empty date becomes 30 December
// 1899, the zero of the automation date scale. The quantity is read to show that the rest of the
// record is untouched.
TEST_F(frmArtigosTest, PlanColumnsAreWrittenBackWithBlanksAndZeros)
{
    frmArtigos w;
    w.MSFG->setTextMatrix(2, frmArtigos::ColPlanoNome, QString());
    w.MSFG->setTextMatrix(2, frmArtigos::ColPlanoDuracao, QStringLiteral("5"));
    w.MSFG->setTextMatrix(2, frmArtigos::ColPlanoDataInicio, QString());
    w.MSFG->setTextMatrix(2, frmArtigos::ColPlanoId, QStringLiteral("abc"));
    w.GravaPlaneamentoArtigo(2);
    EXPECT_EQ(guardado(f.art1, "PlanoNome").toText(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(guardado(f.art1, "PlanoDuração").toDouble(), 5);
    EXPECT_EQ(guardado(f.art1, "PlanoDataInicio").toDate().date(), QDate(1899, 12, 30));
    EXPECT_EQ(guardado(f.art1, "PlanoID").toLong(), 0);
    EXPECT_EQ(guardado(f.art1, "PlanoSucessores").toText(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(guardado(f.art1, "Quantidade").toDouble(), 10);
}

// The quantity is changed directly in the file, so the new total of 4 x 327.34 = 1309.36 proves
// that the list was read again while the current cell stayed where it was.
TEST_F(frmArtigosTest, RefreshKeepsThePlaceInTheList)
{
    frmArtigos w;
    w.MSFG->select(3, frmArtigos::ColQuantidade, 3, frmArtigos::ColQuantidade);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 4 WHERE ID = ?"), {f.art2});
    w.Actualizar();
    EXPECT_EQ(w.MSFG->Row(), 3);
    EXPECT_EQ(w.MSFG->Col(), int(frmArtigos::ColQuantidade));
    EXPECT_EQ(w.MSFG->TextMatrix(3, frmArtigos::ColTotal), moeda(1309.36));
}

// The list follows the articles' order and, where two share it, their IDs, whatever order they
// were written in, whether the file has its index of the order or not.
TEST_F(frmArtigosTest, TheListFollowsTheArticlesOrderThenTheirIdsWithOrWithoutTheOrdersIndex)
{
    std::vector<qint64> ids;
    for (db::RowReader r(DbOrcamento, QStringLiteral("SELECT ID FROM Artigos ORDER BY ID")); r.next();)
        ids.push_back(r.toLong(0));
    ASSERT_EQ(ids.size(), 4u);
    // Two articles share order 5, one has none and one has 1. A null sorts before the numbers, so
    // the expected sequence is the second ID, the fourth, then the first and the third, these two
    // settled by their IDs.
    const db::Value ordens[] = {qint64(5), db::Value(), qint64(5), qint64(1)};
    for (std::size_t i = 0; i < ids.size(); ++i)
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Ordem = ? WHERE ID = ?"), {ordens[i], ids[i]});
    const std::vector<qint64> esperada = {ids[1], ids[3], ids[0], ids[2]};
    // The round with the index has to come first, since the other one drops it from the file for
    // good.
    for (const bool comIndice : {true, false}) {
        SCOPED_TRACE(comIndice ? "through the index" : "without it");
        if (!comIndice)
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("DROP INDEX \"Artigos.ordem\""));
        frmArtigos w;
        std::vector<qint64> mostrada;
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            mostrada.push_back(w.MSFG->RowData(r));
        EXPECT_EQ(mostrada, esperada);
    }
}

// A plain TEST, so the fixture is made in the body and SetUp does not run. The toolbar flag is put
// back as soon as the window exists, before any check. With no articles the grid keeps its heading
// row alone, and the status text is empty instead of counting 0 articles.
TEST(frmArtigos, AnEmptyBudgetShowsOnlyItsHeadingAndOffersThePasteFromExcel)
{
    FixtureOrcamento f;
    const bool barra = BarraFerramentasVisivel;
    BarraFerramentasVisivel = true; // the strip's buttons show only with the toolbar
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    frmArtigos w;
    BarraFerramentasVisivel = barra;
    EXPECT_EQ(w.MSFG->Rows(), 1);
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 0);
    EXPECT_TRUE(w.Texto_StatusPicS2.isEmpty());
    EXPECT_TRUE(w.ColarExcel->isVisibleTo(&w));
}

// Creates the window by its name as the registry's callers do, holding it as a ChildWindow, and
// reads the status text by property name, which needs no knowledge of the concrete type.
TEST(frmArtigos, TheListIsRegisteredAsTheBudgetsOneWindowByName)
{
    FixtureOrcamento f;
    registerBudgetWindows();
    EXPECT_EQ(WindowRegistry::kind(QStringLiteral("frmArtigos")), QStringLiteral("BVX"));
    EXPECT_EQ(WindowRegistry::policy(QStringLiteral("frmArtigos")), WindowRegistry::Policy::Shared);
    std::unique_ptr<ChildWindow> w(WindowRegistry::create(QStringLiteral("frmArtigos")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmArtigos"));
    EXPECT_EQ(LePropriedade(w.get(), "Texto_StatusPicS2").toString(), QStringLiteral("3 artigos (completo)"));
    // The window is destroyed while its registration still exists; the registry is then emptied,
    // as it is global and would carry over into other tests.
    w.reset();
    WindowRegistry::clear();
}

} // namespace
