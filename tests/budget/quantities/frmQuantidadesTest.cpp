/*
 * Checks the quantity map of a budget: the prices, marks and colours it loads, what its editing
 * commands store, and the reduction study that fills the K1 and K2 columns. A test prepares the
 * budget through DbOrcamento, builds the window, which loads its grid on construction, calls the
 * handlers directly and compares the cells with the stored Artigos fields. Data changed behind an
 * open window shows after Actualizar. Rows are looked up by article ID, as positions follow Ordem.
 * Answers to messages and inputs are queued on the scripted host before the command that asks, and
 * leftovers fail the test.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/quantities/frmQuantidades.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/VerificacaoOrtografica.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/spell/SpellChecker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using Q = frmQuantidades;

class frmQuantidadesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The typed and expected texts use the decimal comma, so the locale is fixed here and
        // released again in TearDown.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // These globals outlive a test. The locked-budget test leaves OrcamentoBloqueado set, so
        // each test has to start by clearing it.
        OrcamentoBloqueado = false;
        ModoReorcamentacao = false;
        // The load test checks the price colours, which this switch governs.
        CorPrecosDirectos = true;
    }
    void TearDown() override
    {
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        // Checked before reset, which would otherwise discard the evidence of a dialog that did
        // not come.
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(QStringLiteral("; ")).toStdString();
        scriptedHost().reset();
    }

    // Finds the grid row of an article. It returns 0, the header row, when the article is not
    // shown, so check the result where the row may be missing.
    static int linhaDe(const frmQuantidades &w, qint64 id)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == id)
                return r;
        return 0;
    }
    // Reads one stored field of an article; the value is null when the article no longer exists.
    // The column name is put into the SQL text, since a placeholder can bind values but not names,
    // so pass literal field names.
    static db::Value guardado(qint64 id, const char *campo)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Artigos WHERE ID = ?").arg(QLatin1String(campo)), {id});
    }
    // Returns -1 for a cell without a style of its own, a value that differs from each colour
    // compared here.
    static int fundo(const frmQuantidades &w, int r, int c)
    {
        const ui::FlexCellStyle *s = w.MSFG->cellStyle(r, c);
        return s ? s->backColor : -1;
    }
    static int letra(const frmQuantidades &w, int r, int c)
    {
        const ui::FlexCellStyle *s = w.MSFG->cellStyle(r, c);
        return s ? s->foreColor : -1;
    }
    // Types texto into column c of rows r to ate as the user does: F2, the text, Enter.
    static void escreve(frmQuantidades &w, int r, int c, const QString &texto, int ate = 0)
    {
        // With ate left at 0 the selection is the single cell in row r; otherwise it is a block
        // from r down to ate.
        w.MSFG->select(r, c, ate ? ate : r, c);
        int f2 = 113;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = false;
        // The commit is called directly, so it does not depend on the edit box having the focus.
        w.TXT_LostFocus();
    }
    // Adds an article through the budget engine and returns its ID. The default margin of 1 leaves
    // the price unchanged, and the default direct price is a null value, meaning none. The code
    // follows from the position: position 20 gives "X20".
    qint64 artigo(qint64 ordem, const db::Value &quantidade, double margem = 1, const db::Value &directo = {})
    {
        Artigo a;
        a.ordem = ordem;
        a.art = QStringLiteral("X%1").arg(ordem);
        a.descricao = QStringLiteral("artigo %1").arg(ordem);
        a.unidade = QStringLiteral("m2");
        a.quantidade = quantidade;
        a.margem = margem;
        a.precoDirecto = directo;
        return NovoArtigo(DbOrcamento, a);
    }

    // Built before SetUp runs, so DbOrcamento is open for each test body.
    FixtureOrcamento f;
};

// One row of each kind: a level-1 chapter, nested activities priced at any depth, direct prices,
// the unknown real quantity, measurement lines and a price too long for a narrow cell.
TEST_F(frmQuantidadesTest, LoadShowsComposedPricesMarksAndColours)
{
    // With a divisor of 1 the stored prices appear unconverted, which lets the expected amounts be
    // plain numbers.
    DivisorMoeda = 1;
    db::Database &o = DbOrcamento;
    db::Transaction t(o);
    o.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = 1 WHERE ID = ?"), {f.capitulo});
    const qint64 r5 = NovoRecurso(o, f.grupo, Materiais, QStringLiteral("cinco"), QStringLiteral("un"), 5, QString());
    const qint64 r10 = NovoRecurso(o, f.grupo, Materiais, QStringLiteral("dez"), QStringLiteral("un"), 10, QString());
    const qint64 a = NovaActividade(o, f.grupo, QStringLiteral("A"), QStringLiteral("un"));
    const qint64 b = NovaActividade(o, f.grupo, QStringLiteral("B"), QStringLiteral("un"));
    const qint64 c = NovaActividade(o, f.grupo, QStringLiteral("C"), QStringLiteral("un"));
    RecursoEmActividade(o, b, r5, 1);
    RecursoEmActividade(o, c, r10, 1);
    // One A holds 2 B and each B holds 3 C, so A contains 6 C. B costs 5 and C costs 10 in their
    // own resources: 2 x 5 + 6 x 10 = 70, and twice that for the article's quantity of 2.
    ActividadeEmActividade(o, a, b, 2);
    ActividadeEmActividade(o, b, c, 3);
    const qint64 aninhado = artigo(20, 2.0);
    ActividadeEmArtigo(o, aninhado, a, 1);
    const qint64 directo = artigo(21, 1.0, 1, 40.0);
    const qint64 caro = artigo(22, 1.0, 1, 25000000.0);
    const qint64 medido = artigo(23, db::Value());
    // -999 marks an unknown real quantity, which the grid shows as "e".
    o.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET QuantidadeReal = -999, Observacoes = ' ' WHERE ID = ?"), {medido});
    // The width of 0 counts as not given, so the line measures 2 x 3 = 6 and not 0.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP, Comprimento, Largura) VALUES (?, 'p', 2, 3, 0)"), {medido});
    // A measurement line worth 0 still colours the measured cell, but the cell stays empty.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP) VALUES (?, 'p', 0)"), {aninhado});
    t.commit();

    frmQuantidades w;
    // The header, the fixture's four articles and the four added above.
    ASSERT_EQ(w.MSFG->Rows(), 9);
    const int cap = linhaDe(w, f.capitulo);
    EXPECT_EQ(fundo(w, cap, Q::ColApresentar), CorCapitulo) << "a chapter shows no quantity colours";
    EXPECT_EQ(letra(w, cap, Q::ColArt), RGB(128, 0, 0));
    // One mark of this kind is put before the code for each chapter level; this chapter is at
    // level 1.
    EXPECT_EQ(w.MSFG->TextMatrix(cap, Q::ColArt).left(1), QString(QChar(0x00BB)));

    const int n = linhaDe(w, aninhado);
    EXPECT_EQ(w.MSFG->TextMatrix(n, Q::ColPreco), QStringLiteral("70,00")) << "1 x (2 x 5) + 1 x (6 x 10)";
    EXPECT_EQ(w.MSFG->TextMatrix(n, Q::ColTotal), QStringLiteral("140,00"));
    EXPECT_EQ(fundo(w, n, Q::ColApresentar), RGB(255, 255, 192));
    EXPECT_EQ(fundo(w, n, Q::ColMedida), RGB(255, 255, 32));
    EXPECT_EQ(w.MSFG->TextMatrix(n, Q::ColMedida), QString()) << "lines that sum to 0";
    EXPECT_EQ(fundo(w, n, Q::ColMarcador), RGB(128, 128, 128));

    EXPECT_EQ(letra(w, linhaDe(w, directo), Q::ColPreco), RGB(0, 0, 255)) << "direct price alone";
    EXPECT_EQ(letra(w, linhaDe(w, f.art2), Q::ColPreco), RGB(255, 0, 0)) << "composition above the direct price";
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, caro), Q::ColPreco), FuncoesPublicas::FormataNumero(25000000, 2));
    // Stripping everything but digits checks that no digit is lost, whatever separators the format
    // uses: 25 000 000.00 leaves ten digits.
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, caro), Q::ColPreco).remove(QRegularExpression(QStringLiteral("\\D"))),
              QStringLiteral("2500000000"));

    const int m = linhaDe(w, medido);
    EXPECT_EQ(w.MSFG->TextMatrix(m, Q::ColReal), QStringLiteral("e"));
    EXPECT_EQ(w.MSFG->TextMatrix(m, Q::ColMedida), QStringLiteral("6,00"));
    EXPECT_EQ(w.MSFG->TextMatrix(m, Q::ColPreco), QString()) << "no composition, no direct price";
    EXPECT_EQ(fundo(w, m, Q::ColMarcador), RGB(128, 128, 128)) << "a single blank is no observation";

    // The total adds each line as shown: quantity x the rounded unit price.
    qint64 centimos = 0;
    // The expected total is summed in whole cents, so no floating-point error builds up over the
    // rows. Rows for which linha returns null are skipped.
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (const auto *l = w.linha(r))
            centimos += MotorPrecos::EmCentimos(MotorPrecos::TotalLinha(l->quantidade, l->preco));
    EXPECT_EQ(w.Label1->text(), FuncoesPublicas::FormataNumero(MotorPrecos::DeCentimos(centimos), 2) + SimboloMoeda);
}

// With the prices of the differences, a row without a quantity to present is measured against
// its measurement lines; a row with neither shows nothing, one without a price a zero amount.
TEST_F(frmQuantidadesTest, DifferencesUseTheMeasuredQuantityWhenNoneIsToBePresented)
{
    // art1 has no quantity to present, so its lines count: 12 measured against 10 tendered, a
    // difference of 2.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP) VALUES (?, 'p', 12)"), {f.art1});
    // art3 has a quantity to present, 4 against 3, a difference of 1.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET QuantidadeEO = 4 WHERE ID = ?"), {f.art3});
    // This article has neither composition nor direct price, so its difference of 5 - 2 = 3 is
    // worth 0 and shows as 0,00.
    const qint64 semPreco = artigo(30, 2.0);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET QuantidadeEO = 5 WHERE ID = ?"), {semPreco});
    frmQuantidades w;
    w.Check1->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    w.Check1_Click();
    EXPECT_EQ(w.MSFG->TextMatrix(0, Q::ColTotal), Linguagens2::Traduz(5455));
    const auto *l1 = w.linha(linhaDe(w, f.art1));
    const auto *l3 = w.linha(linhaDe(w, f.art3));
    const double d1 = MotorPrecos::TotalLinha(12 - 10, l1->preco), d3 = MotorPrecos::TotalLinha(4 - 3, l3->preco);
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, f.art1), Q::ColTotal), FuncoesPublicas::FormataNumero(d1, 2));
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, f.art3), Q::ColTotal), FuncoesPublicas::FormataNumero(d3, 2));
    // With neither a quantity to present nor measurement lines there is nothing to compare; the
    // cell stays empty, which is not the same as a difference of 0.
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, f.art2), Q::ColTotal), QString());
    EXPECT_EQ(w.MSFG->TextMatrix(linhaDe(w, semPreco), Q::ColTotal), QStringLiteral("0,00"));
    EXPECT_EQ(w.Label1->text(), FuncoesPublicas::FormataNumero(d1 + d3, 2) + SimboloMoeda);
}

// What a typed quantity stores and shows, by column.
TEST_F(frmQuantidadesTest, TypedQuantitiesStoreTheirFieldOnly)
{
    // The column typed into, the text, the field it must reach, the value stored there and the
    // text the cell then shows.
    struct Caso { int coluna; const char *texto; const char *campo; double guardado; const char *mostrado; };
    // An expression is stored as its result, 2*3,5 as 7. A negative quantity is stored as 0, and 0
    // shows as an empty cell. In the real column "e" stands for unknown and is stored as -999. The
    // cases run in order on one row, so each starts from what the one before it left.
    const Caso casos[] = {
        {Q::ColApresentar, "2*3,5", "QuantidadeEO", 7, "7"},
        {Q::ColApresentar, "-5", "QuantidadeEO", 0, ""},
        {Q::ColApresentar, "", "QuantidadeEO", 0, ""},
        {Q::ColReal, "e", "QuantidadeReal", -999, "e"},
        {Q::ColReal, "1,25", "QuantidadeReal", 1.25, "1,25"},
        {Q::ColReal, "-2", "QuantidadeReal", 0, ""},
    };
    frmQuantidades w;
    const int r = linhaDe(w, f.art3);
    // Kept to prove that typing in the other quantity columns leaves this one alone.
    const db::Value quantidade = guardado(f.art3, "Quantidade");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        escreve(w, r, c.coluna, QString::fromUtf8(c.texto));
        EXPECT_DOUBLE_EQ(guardado(f.art3, c.campo).toDouble(), c.guardado);
        EXPECT_EQ(w.MSFG->TextMatrix(r, c.coluna), QString::fromUtf8(c.mostrado));
    }
    EXPECT_EQ(guardado(f.art3, "Quantidade"), quantidade) << "another quantity is never rewritten";
    EXPECT_EQ(guardado(f.art3, "Art").toText(), QStringLiteral("1.3"));

    // An expression the evaluator cannot read: its message, the old text and the stored value stay.
    escreve(w, r, Q::ColApresentar, QStringLiteral("3"));
    // The message names the refused text. The 3 typed just before gives the refusal a stored value
    // other than 0 to preserve.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5124).arg(QStringLiteral("2*")));
    escreve(w, r, Q::ColApresentar, QStringLiteral("2*"));
    EXPECT_DOUBLE_EQ(guardado(f.art3, "QuantidadeEO").toDouble(), 3);
    EXPECT_EQ(w.MSFG->TextMatrix(r, Q::ColApresentar), QStringLiteral("3"));

    // Reloads from the budget, so the check sees what was stored and not what the commit left in
    // the cell.
    w.Actualizar();
    EXPECT_EQ(w.MSFG->TextMatrix(r, Q::ColReal), QString()) << "-2 stored 0";
    // A capital E is accepted as well; after the reload it reads as the lower-case "e".
    escreve(w, r, Q::ColReal, QStringLiteral("E"));
    w.Actualizar();
    EXPECT_EQ(w.MSFG->TextMatrix(r, Q::ColReal), QStringLiteral("e"));
}

// Rows are their articles: two articles with the same position each keep their own values, and
// a level-2 chapter code keeps its marks out of the stored code.
TEST_F(frmQuantidadesTest, RowsAreWrittenByTheirArticle)
{
    // Both articles get position 7, so a write that looked its row up by Ordem would change the
    // two of them.
    const qint64 primeiro = artigo(7, 1.0);
    const qint64 segundo = artigo(7, 1.0);
    // Made a level-2 chapter behind the engine's back, before the window is built, so that its
    // code is shown with two marks.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = 2, Bold = 1, Art = 'C2' WHERE ID = ?"), {segundo});
    frmQuantidades w;
    ASSERT_EQ(linhaDe(w, segundo), linhaDe(w, primeiro) + 1) << "Ordem, then ID";
    const int r = linhaDe(w, segundo);
    EXPECT_EQ(w.MSFG->TextMatrix(r, Q::ColArt), QString(2, QChar(0x00BB)) + QStringLiteral("C2"));
    escreve(w, r, Q::ColApresentar, QStringLiteral("9"));
    EXPECT_DOUBLE_EQ(guardado(segundo, "QuantidadeEO").toDouble(), 9);
    // Null and 0 both mean that no quantity has reached the first article.
    EXPECT_TRUE(guardado(primeiro, "QuantidadeEO").isNull() || guardado(primeiro, "QuantidadeEO").toDouble() == 0);
    // Writing a quantity must not send the displayed code, marks included, back to the budget.
    EXPECT_EQ(guardado(segundo, "Art").toText(), QStringLiteral("C2"));
}

// A typed value fills a block of up to three rows; a longer block takes it in its first row only.
TEST_F(frmQuantidadesTest, BlockCommitFillsAtMostThreeRows)
{
    // Ten more articles, so that rows 10 to 13 exist.
    for (int i = 0; i < 10; ++i)
        artigo(20 + i, 1.0);
    frmQuantidades w;
    ASSERT_GE(w.MSFG->Rows(), 14);
    // Reads the budget through the row's article, because the grid alone would not show whether
    // the value was stored.
    auto eo = [&](int r) { return guardado(w.linha(r)->id, "QuantidadeEO").toDouble(); };
    // Rows 10 to 12 make three rows, the longest block that is filled whole.
    escreve(w, 10, Q::ColApresentar, QStringLiteral("2"), 12);
    for (int r = 10; r <= 12; ++r)
        EXPECT_DOUBLE_EQ(eo(r), 2) << r;
    // Rows 10 to 13 make four rows. The 5 goes into row 10, row 11 keeps the 2 from before and row
    // 13 stays without a quantity.
    escreve(w, 10, Q::ColApresentar, QStringLiteral("5"), 13);
    EXPECT_DOUBLE_EQ(eo(10), 5);
    EXPECT_DOUBLE_EQ(eo(11), 2);
    EXPECT_EQ(eo(13), 0);
}

TEST_F(frmQuantidadesTest, InsertTakesThePlaceOfTheCurrentArticle)
{
    artigo(5, 1.0);
    frmQuantidades w;
    ASSERT_EQ(w.MSFG->Rows(), 6);
    // ID and position of each article before the insertion, in grid order.
    std::vector<std::pair<qint64, qint64>> antes;
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        antes.emplace_back(w.linha(r)->id, w.linha(r)->ordem);
    w.MSFG->select(1, Q::ColDescricao, 1, Q::ColDescricao);
    w.InserirArtigo_Click();
    ASSERT_EQ(w.MSFG->Rows(), 7);
    // The new article takes the position the first one had, with a single blank as description and
    // a margin of 1.
    EXPECT_EQ(w.linha(1)->ordem, antes[0].second);
    EXPECT_EQ(w.linha(1)->descricao, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(guardado(w.linha(1)->id, "Margem").toDouble(), 1);
    // Each earlier article moves down one row and one position. The one at index i was in row i +
    // 1 and is now in row i + 2.
    for (std::size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(w.linha(int(i) + 2)->id, antes[i].first);
        EXPECT_EQ(guardado(antes[i].first, "Ordem").toLong(), antes[i].second + 1);
    }
}

TEST_F(frmQuantidadesTest, AppendCreatesUpToFortyArticlesAtTheEnd)
{
    frmQuantidades w;
    // Counts in the budget itself, so that an article created but not shown would still be
    // noticed.
    auto conta = [] { return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong(); };
    const qint64 n = conta();
    // Text that is not a number, a 0 and a cancelled input each create nothing, and none of them
    // raises a message.
    scriptedHost().expectInput(QStringLiteral("abc"));
    w.NovoArtigo_Click();
    scriptedHost().expectInput(QStringLiteral("0"));
    w.NovoArtigo_Click();
    scriptedHost().expectInput(std::nullopt);
    w.NovoArtigo_Click();
    EXPECT_EQ(conta(), n);
    // Asking for 50 creates 40, the most that one command adds.
    scriptedHost().expectInput(QStringLiteral("50"), Linguagens2::Traduz(2004));
    w.NovoArtigo_Click();
    EXPECT_EQ(conta(), n + 40);
    // The n old articles, the 40 new ones and the header.
    EXPECT_EQ(w.MSFG->Rows(), n + 41);
    EXPECT_EQ(w.MSFG->Row(), w.MSFG->Rows() - 1);
    // They follow the last article, at its level.
    const auto *ultimo = w.linha(w.MSFG->Rows() - 1);
    // Row 0 is the header, so row n holds the article that was last before the command.
    const auto *antes = w.linha(int(n));
    EXPECT_EQ(ultimo->ordem, antes->ordem + 40);
    EXPECT_EQ(ultimo->capitulo, antes->capitulo);
}

// A locked budget: every command says so before writing anything.
TEST_F(frmQuantidadesTest, LockedBudgetRefusesEveryCommand)
{
    // The window is loaded while the budget is still open for writing; the lock comes afterwards
    // and each command has to notice it when it is called.
    frmQuantidades w;
    f.reabre(true);
    OrcamentoBloqueado = true;
    const QByteArray antes = f.conteudo();
    const QString bloqueado = Linguagens2::Traduz(506);
    const int r = linhaDe(w, f.art1);
    const QString texto = w.MSFG->TextMatrix(r, Q::ColApresentar);
    // One refusal for each of the typed quantity, the insertion, the append and the removal. No
    // input is queued, so the append has to refuse before it asks how many articles to create.
    for (int i = 0; i < 4; ++i)
        scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    escreve(w, r, Q::ColApresentar, QStringLiteral("3"));
    w.MSFG->select(r, Q::ColDescricao, r, Q::ColDescricao);
    w.InserirArtigo_Click();
    w.NovoArtigo_Click();
    w.Remover_Click();
    EXPECT_EQ(f.conteudo(), antes);
    // The typed 3 does not stay in the cell either.
    EXPECT_EQ(w.MSFG->TextMatrix(r, Q::ColApresentar), texto);
}

// Removing asks only when the article has a composition; Cancel keeps it.
TEST_F(frmQuantidadesTest, RemoveAsksForArticlesWithAComposition)
{
    // A priced article without a composition, for the case that needs no question.
    const qint64 vazio = artigo(9, 1.0, 1, 500.0);
    // Gives art3 a measurement line, to check that it goes together with its article.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP) VALUES (?, 'p', 2)"), {f.art3});
    frmQuantidades w;
    const int n = w.MSFG->Rows();
    w.MSFG->select(linhaDe(w, f.art3), Q::ColDescricao, linhaDe(w, f.art3), Q::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1045));
    w.Remover_Click();
    EXPECT_FALSE(guardado(f.art3, "ID").isNull());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1045));
    w.Remover_Click();
    EXPECT_TRUE(guardado(f.art3, "ID").isNull());
    // Removing the article leaves no measurement lines behind that refer to it.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo = ?"), {f.art3}).toLong(), 0);
    // A direct price with no composition is no reason to ask.
    w.MSFG->select(linhaDe(w, vazio), Q::ColDescricao, linhaDe(w, vazio), Q::ColDescricao);
    // No answer is queued here, so a question would fail the test.
    w.Remover_Click();
    EXPECT_TRUE(guardado(vazio, "ID").isNull());
    EXPECT_EQ(w.MSFG->Rows(), n - 2);
    // linhaDe gives 0 when no row shows the article.
    EXPECT_EQ(linhaDe(w, f.art3), 0);
}

// The paste copies the remembered cell into the same column of another article, stored for that
// row's article; a unit price is never pasted.
TEST_F(frmQuantidadesTest, PasteStoresTheCopiedValueForTheTargetArticle)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET QuantidadeEO = 8 WHERE ID = ?"), {f.art1});
    frmQuantidades w;
    const int r1 = linhaDe(w, f.art1), r3 = linhaDe(w, f.art3);
    w.colar(); // nothing copied yet
    // Three rows by two columns: the clipboard text parts rows with CR LF and cells with a tab,
    // with no CR LF after the last row.
    w.MSFG->select(r1, Q::ColConcurso, r1 + 2, Q::ColApresentar);
    w.Copiar();
    const QStringList linhas = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].split(QLatin1Char('\t')).size(), 2);

    // This copy of a single cell replaces the block as the remembered one. The pastes into the
    // same row and into another column must then do nothing.
    w.MSFG->select(r1, Q::ColApresentar, r1, Q::ColApresentar);
    w.Copiar();
    w.colar(); // the same row
    w.MSFG->select(r3, Q::ColDescricao, r3, Q::ColDescricao);
    w.colar(); // another column
    EXPECT_TRUE(guardado(f.art3, "QuantidadeEO").isNull() || guardado(f.art3, "QuantidadeEO").toDouble() == 0);
    w.MSFG->select(r3, Q::ColApresentar, r3, Q::ColApresentar);
    w.colar();
    EXPECT_DOUBLE_EQ(guardado(f.art3, "QuantidadeEO").toDouble(), 8);
    EXPECT_EQ(w.MSFG->TextMatrix(r3, Q::ColApresentar), QStringLiteral("8"));

    w.MSFG->select(r1, Q::ColPreco, r1, Q::ColPreco);
    w.Copiar();
    const QString preco = w.MSFG->TextMatrix(r3, Q::ColPreco);
    // The refusal comes with a message even though source and target are both in the price column.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5466));
    w.MSFG->select(r3, Q::ColPreco, r3, Q::ColPreco);
    w.colar();
    EXPECT_EQ(w.MSFG->TextMatrix(r3, Q::ColPreco), preco);
}

// The measurement sheet, a stand-in here, hands back its total and the observation: the map
// shows the measured quantity and marks the row.
TEST_F(frmQuantidadesTest, TheSheetWritesTheMeasuredQuantityAndTheMarker)
{
    frmQuantidades w;
    // A plain ChildWindow registered under the sheet's name takes its place, so the test covers
    // just the exchange of properties between map and sheet.
    WindowRegistry::registerWindow(QStringLiteral("frmMedicoes"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmMedicoes")); });
    const int r = linhaDe(w, f.art3);
    w.MSFG->select(r, Q::ColDescricao, r, Q::ColDescricao);
    // Plays the sheet: it checks the origin and article it was given, then sets on the map the
    // properties through which a real sheet reports back.
    scriptedHost().expectModal([&w](QWidget &folha) {
        EXPECT_EQ(folha.property("FrameOrigem").toString(), QStringLiteral("frmQuantidades"));
        EXPECT_EQ(folha.property("numeroartigo").toLongLong(), w.linha(w.MSFG->Row())->id);
        w.setProperty("totalquantidade", 12.5);
        w.setProperty("Observacoes", QStringLiteral("ver planta"));
        return 0;
    });
    w.MSFG_DblClick();
    EXPECT_EQ(w.MSFG->TextMatrix(r, Q::ColMedida), QStringLiteral("12,50"));
    // A real observation turns the marker from grey to this colour; a row with a single blank
    // stays grey.
    EXPECT_EQ(fundo(w, r, Q::ColMarcador), RGB(192, 64, 0));
    // Having a measured quantity also colours the cell of the quantity to present, which is still
    // empty.
    EXPECT_EQ(fundo(w, r, Q::ColApresentar), RGB(255, 255, 192));
    EXPECT_EQ(guardado(f.art3, "Observacoes").toText(), QStringLiteral("ver planta"));
    EXPECT_EQ(guardado(f.art3, "Revisao").toLong(), 0);
}

// Prepares the reduction study: the base SetUp comes first, then the quantities, and the window
// last, because it reads the budget when it is built.
class EstudoReducao : public frmQuantidadesTest
{
protected:
    void SetUp() override
    {
        frmQuantidadesTest::SetUp();
        // The study refuses to run when an article has a margin other than 1, even a chapter, so
        // all of them are reset here.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Margem = 1"));
        // art1: 10 tendered, 8 real; art3: 3 tendered, real above it; art2: unknown real.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET QuantidadeReal = 8 WHERE ID = ?"), {f.art1});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET QuantidadeReal = 5 WHERE ID = ?"), {f.art3});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET QuantidadeReal = -999 WHERE ID = ?"), {f.art2});
        w = std::make_unique<frmQuantidades>();
        r1 = linhaDe(*w, f.art1);
        // The unit price as the map loaded it, which the expected amounts are worked out from.
        P1 = w->linha(r1)->preco;
    }
    // Text of the latest dialog the host was asked to show, which is the report after a finished
    // run; empty when nothing was asked.
    QString relatorio()
    {
        const auto &q = scriptedHost().asked();
        return q.isEmpty() ? QString() : q.back().text;
    }
    // A pointer, since the window can be built only after SetUp has stored the quantities. As a
    // member of the derived class it is destroyed before the budget fixture in the base.
    std::unique_ptr<frmQuantidades> w;
    int r1 = 0;
    double P1 = 0;
};

// With k = 1 the study gives two messages, first the compensation and then the report. K1 is the
// real quantity over the tendered one, 8 / 10 = 0,80, and K2 takes the value of k.
TEST_F(EstudoReducao, KOfOneNeedsNoMarginCompensation)
{
    // The answer uses a decimal point, which is accepted alongside the comma.
    scriptedHost().expectInput(QStringLiteral("1.0"), QStringLiteral("K1="));
    // The 2 units that will not be carried out, at art1's unit price, times its K1 of 0.8.
    const double CV = (10 - 8) * P1 * 0.8;
    scriptedHost().expectMessage(MsgAnswer::Ok, FuncoesPublicas::FormataNumero(CV, 2));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("k= 1"));
    w->CalcularK_Click();
    EXPECT_EQ(w->MSFG->TextMatrix(r1, Q::ColK1), QStringLiteral("0,80"));
    EXPECT_EQ(w->MSFG->TextMatrix(r1, Q::ColK2), QStringLiteral("1,00"));
    // For art3 the real 5 exceeds the tendered 3, so it has no reduction and its cell stays empty.
    EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, f.art3), Q::ColK1), QString()) << "real above tender";
    EXPECT_TRUE(relatorio().endsWith(FuncoesPublicas::FormataNumero(0, 2) + SimboloMoeda)) << "CM = 0";
}

TEST_F(EstudoReducao, KOfZeroDropsTheRowsFromTheChangedProposals)
{
    scriptedHost().expectInput(QStringLiteral("0,0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("k= 0"));
    w->CalcularK_Click();
    // The two entries are the input for k and the report.
    EXPECT_EQ(scriptedHost().asked().size(), 2) << "no compensation message";
    EXPECT_EQ(w->MSFG->TextMatrix(r1, Q::ColK2), QStringLiteral("0,00"));
    // V2 leaves art1 out: the total of the other rows only.
    double v2 = 0;
    // Adds the totals as the grid shows them, with art1 left out; a cell that holds no number
    // counts as 0.
    for (int r = 1; r < w->MSFG->Rows(); ++r)
        if (r != r1)
            v2 += FuncoesPublicas::LeNumero(w->MSFG->TextMatrix(r, Q::ColTotal)).value_or(0);
    EXPECT_TRUE(relatorio().contains(FuncoesPublicas::FormataNumero(v2, 2) + SimboloMoeda + QStringLiteral(" +")));
}

TEST_F(EstudoReducao, CancelAMarginOrABadAnswerChangeNothing)
{
    // A valid run first, so that both columns hold values which the refused runs below could
    // spoil.
    scriptedHost().expectInput(QStringLiteral("0,5"));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    scriptedHost().expectMessage(MsgAnswer::Ok);
    w->CalcularK_Click();
    const QString k1 = w->MSFG->TextMatrix(r1, Q::ColK1), k2 = w->MSFG->TextMatrix(r1, Q::ColK2);
    EXPECT_EQ(k2, QStringLiteral("0,50"));
    // A cancelled input, an empty answer and text that is not a number end the study in silence;
    // no message is queued for them.
    for (const std::optional<QString> &resposta : {std::optional<QString>(), std::optional<QString>(QString()),
                                                   std::optional<QString>(QStringLiteral("abc"))}) {
        scriptedHost().expectInput(resposta);
        w->CalcularK_Click();
    }
    // A k of 1,5 is a number but is refused, and unlike the answers above it gets a message.
    scriptedHost().expectInput(QStringLiteral("1,5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5460));
    w->CalcularK_Click();
    EXPECT_EQ(w->MSFG->TextMatrix(r1, Q::ColK1), k1);
    EXPECT_EQ(w->MSFG->TextMatrix(r1, Q::ColK2), k2);

    // One margin of 1.05 on the chapter is enough to block the study.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Margem = 1.05 WHERE ID = ?"), {f.capitulo});
    w->Actualizar();
    // No input is queued, so the margins must be checked before k is asked for. The argument fills
    // the line break into the message.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5458).arg(QStringLiteral("\r\n")));
    w->CalcularK_Click();
}

// The map checks the stored descriptions and a correction goes through its commit.
TEST_F(frmQuantidadesTest, ASpellingCorrectionIsStoredInTheArticle)
{
    // Selects the language first, since the dictionary looked up below depends on it.
    IdiomaActual = 1;
    if (!spell::SpellChecker::hasDictionary(VerificacaoOrtografica::LinguaActual()))
        GTEST_SKIP() << "no Portuguese spelling dictionary on this machine";
    // Words kept in the personal dictionary by an earlier run would hide mistakes, so it is
    // removed before the check and again at the end.
    QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = 'Parede de alvenarria' WHERE ID = ?"), {f.art1});
    frmQuantidades w;
    // A second checker on the same dictionaries predicts which words the window will stop at, so
    // the test does not depend on what the installed dictionary knows.
    spell::SpellChecker s(VerificacaoOrtografica::LinguaActual(), VerificacaoOrtografica::DicionarioPessoal());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    // Ignoring a word covers its later occurrences too, so each unknown word gets just one answer.
    std::set<QString> vistas;
    // The descriptions are listed in the order of the grid rows, because the answers are used in
    // the order they were queued. The misspelt word is changed and any other unknown word is
    // ignored.
    for (const QString &descricao : {QStringLiteral("Alvenarias"), QStringLiteral("Parede de alvenarria"),
                                     QStringLiteral("Remate com preço directo"), QStringLiteral("Enchimento")})
        for (const spell::Word &p : spell::wordsToCheck(descricao))
            if (!s.check(p.text) && vistas.insert(p.text).second)
                scriptedHost().expectSpelling(p.text == QLatin1String("alvenarria")
                                                  ? ui::SpellAnswer{ui::SpellAction::Change, QStringLiteral("alvenaria")}
                                                  : ui::SpellAnswer{ui::SpellAction::IgnoreAll, {}},
                                              p.text);
    // This closing message is queued last, after the answers for the words.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    w.VerificacaoOrtografica();
    // The corrected word is put back into the whole description and stored; the rest of the text
    // is unchanged.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Descricao FROM Artigos WHERE ID = ?"), {f.art1}).toText(),
              QStringLiteral("Parede de alvenaria"));
    QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
}

} // namespace
