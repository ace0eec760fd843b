/*
 * Drives the direct-price category window over a fixture budget and checks its grid, the stored
 * rows and the messages it raises. Each test opens the window with abre(), finds a category's row
 * by ID, queues the dialog answers in the scripted host and only then runs the command, because
 * the dialogs are answered from that queue. Names and prices are read back from DbOrcamento, so a
 * test sees what was written and not only what is displayed. Rows the grid must list are stored
 * before the window is opened.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/categories/PrecosDirectosOrcamento.h"
#include "budget/categories/frmPrecosDirectos.h"
#include "budget/list/frmArtigos.h"

#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

class frmPrecosDirectosTest : public ::testing::Test
{
protected:
    // The starting name is read from the database, so the expected texts follow whatever the
    // fixture stores.
    void SetUp() override { nome = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM PrecosDirectos WHERE ID = ?"), {f.categoria}).toText(); }

    // The caller owns the window. As a local of the test body it is destroyed before the fixture
    // member f.
    std::unique_ptr<frmPrecosDirectos> abre()
    {
        auto w = std::make_unique<frmPrecosDirectos>();
        w->Actualizar();
        return w;
    }
    // The window's row of a category.
    static int linha(const frmPrecosDirectos &w, qint64 id)
    {
        // Row 0 is the title row, so the search starts at 1 and a return of 0 means that no row
        // carries the ID.
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.IdLinha(r) == id)
                return r;
        return 0;
    }
    // The commands work on the current row, so this comes before each one that depends on a
    // particular category.
    static void escolhe(frmPrecosDirectos &w, int r) { w.MSFG->select(r, frmPrecosDirectos::ColNome, r, frmPrecosDirectos::ColNome); }
    QString nomeGuardado(const char *tabela = "PrecosDirectos", qint64 id = 0)
    {
        // An id of 0 stands for the fixture's category. The table name goes in with arg() because
        // SQL can bind values but not identifiers.
        return DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {id ? id : f.categoria}).toText();
    }
    // The stored price is in escudos; the grid shows it divided by DivisorMoeda.
    double precoArt2() { return DbOrcamento.scalar(QStringLiteral("SELECT PrecoDirecto FROM Artigos WHERE ID = ?"), {f.art2}).toDouble(); }
    qint64 categorias(const char *tabela = "PrecosDirectos")
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLong();
    }
    // One discount through the window, the input box answered with resposta; then the messages
    // of the given texts, each answered Ok.
    void desconto(frmPrecosDirectos &w, std::optional<QString> resposta, std::initializer_list<QString> mensagens = {})
    {
        escolhe(w, linha(w, f.categoria));
        // The prompt must carry text 5290. An empty optional plays the user cancelling the box,
        // which differs from answering with an empty string.
        scriptedHost().expectInput(resposta, Linguagens2::Traduz(5290).trimmed());
        for (const QString &m : mensagens)
            scriptedHost().expectMessage(MsgAnswer::Ok, m);
        w.Desconto_Click();
    }
    QString palavra() const { return Linguagens2::Traduz(492); }
    // Types texto into the name cell of row r as the user does: F2, the text, Enter.
    static void escreve(frmPrecosDirectos &w, int r, const QString &texto)
    {
        escolhe(w, r);
        int f2 = 113;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        // This global decides what losing the focus does: when it is true the typed text is
        // dropped. It is cleared first so that a value left by an earlier edit cannot turn this
        // one into a cancel.
        EdicaoCancelada = false;
        w.TXT_LostFocus();
    }

    FixtureOrcamento f;
    QString nome;
};

TEST_F(frmPrecosDirectosTest, ListsEachCategoryWithItsTotalAndTheBudgetTotal)
{
    auto w = abre();
    // The title row plus the one category.
    ASSERT_EQ(w->MSFG->Rows(), 2);
    EXPECT_EQ(w->property("NRegistos").toInt(), 1);
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmPrecosDirectos::ColNome), nome);
    // art2: 2.5 x 50000 escudos, in euros, no margin
    const qint64 centimos = std::llround(2.5 * 50000 / DivisorMoeda * 100);
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmPrecosDirectos::ColTotal), FuncoesPublicas::FormataNumero(centimos / 100.0, 2));
    EXPECT_DOUBLE_EQ(w->ptotal(), centimos / 100.0);
    EXPECT_EQ(w->Label1->text(), FuncoesPublicas::FormataNumero(centimos / 100.0, 2) + SimboloMoeda);
}

TEST_F(frmPrecosDirectosTest, LargeTotalsAreSummedFromStoredValuesToTheCent)
{
    // Amounts a single-precision sum of the shown texts would round away from the cent.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = ?, PrecoDirecto = ? WHERE ID = ?"), {123456.78, 98765.4321, f.art2});
    // art3 joins the same category, so that one row has to add up two articles.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = ?, PrecoDirecto = ?, TipoPrecoDirecto = ? WHERE ID = ?"),
                        {3.3, 1234567.89, f.categoria, f.art3});
    // One past the highest ID is free, and known here without reading it back after the insert.
    const qint64 outra = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM PrecosDirectos")).toLong() + 1;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosDirectos (ID, Nome) VALUES (?, 'Outra')"), {outra});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = ?, PrecoDirecto = ?, TipoPrecoDirecto = ? WHERE ID = ?"),
                        {7777.7, 333333.33, outra, f.art1});
    auto w = abre();
    const double escudos = 123456.78 * 98765.4321 + 3.3 * 1234567.89;
    // The category is summed in escudos and rounded once, at the end. Rounding each article to the
    // cent first could end on a different cent.
    const qint64 primeira = std::llround(escudos / DivisorMoeda * 100);
    const qint64 segunda = std::llround(7777.7 * 333333.33 / DivisorMoeda * 100);
    EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, f.categoria), frmPrecosDirectos::ColTotal), FuncoesPublicas::FormataNumero(primeira / 100.0, 2));
    EXPECT_EQ(PrecosDirectosOrcamento::TotalEmCentimos(escudos), primeira);
    // The budget total adds the categories already rounded, so it agrees with the column above it.
    // Two categories of 0.004 would give 0.00, although their raw sum of 0.008 would round to
    // 0.01.
    EXPECT_DOUBLE_EQ(w->ptotal(), (primeira + segunda) / 100.0);
    EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, outra), frmPrecosDirectos::ColTotal), FuncoesPublicas::FormataNumero(segunda / 100.0, 2));
}

TEST_F(frmPrecosDirectosTest, CtrlClickOnTotalsSumsThemAndAPlainPressClearsTheMarks)
{
    const qint64 outra = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM PrecosDirectos")).toLong() + 1;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosDirectos (ID, Nome) VALUES (?, 'Outra')"), {outra});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PrecoDirecto = 1000.5, TipoPrecoDirecto = ? WHERE ID = ?"), {outra, f.art3});
    auto w = abre();
    for (qint64 id : {f.categoria, outra}) {
        const int r = linha(*w, id);
        // The press handler gets no usable position here, just zeros, so the cell to mark is the
        // one selected beforehand.
        w->MSFG->select(r, frmPrecosDirectos::ColTotal, r, frmPrecosDirectos::ColTotal);
        w->MSFG_MouseDown(1, ui::vbCtrlMask, 0, 0);
        EXPECT_EQ(w->MSFG->TextMatrix(r, frmPrecosDirectos::ColMarca), QStringLiteral("S"));
    }
    // The second category is worth 3 x 1000.5 = 3001.5 escudos. Each category is rounded to cents
    // on its own before the two are added, as in the grid.
    const qint64 centimos = std::llround(2.5 * 50000 / DivisorMoeda * 100) + std::llround(3 * 1000.5 / DivisorMoeda * 100);
    EXPECT_TRUE(w->soma().Visivel());
    EXPECT_TRUE(w->soma().Legenda().contains(FuncoesPublicas::FormataNumero(centimos / 100.0, 2))) << w->soma().Legenda().toStdString();

    // A press without Ctrl, on a cell outside the totals column, ends the sum and also empties the
    // mark column, checked on the second category's row.
    w->MSFG->select(1, frmPrecosDirectos::ColNome, 1, frmPrecosDirectos::ColNome);
    w->MSFG_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(w->soma().Activa());
    EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, outra), frmPrecosDirectos::ColMarca), QString());
}

TEST_F(frmPrecosDirectosTest, DiscountsAddUpInTheNameAndANegativeOneUndoesTheLast)
{
    auto w = abre();
    // Read once, before the loop: the factors below all refer to this price and not to that of the
    // previous step.
    const double antes = precoArt2();
    struct Passo
    {
        QString resposta;
        QString nome;
        double factor; // of the price before the first step
    };
    // The steps compound: 0.95, then 0.95 x 0.95 = 0.9025, then 0.9025 / 0.95 = 0.95 again. The
    // name keeps the whole history: the first discount is written without a sign, later ones with
    // theirs, and undoing one adds an entry instead of removing it.
    const Passo passos[] = {
        {QStringLiteral("5"), nome + QStringLiteral(" - ") + palavra() + QStringLiteral(" 5%"), 0.95},
        {QStringLiteral("5"), nome + QStringLiteral(" - ") + palavra() + QStringLiteral(" 5% +5%"), 0.9025},
        {QStringLiteral("-5"), nome + QStringLiteral(" - ") + palavra() + QStringLiteral(" 5% +5% -5%"), 0.95},
    };
    for (const Passo &p : passos) {
        // Only a negative answer brings up a message, and its text names the discount being
        // undone.
        if (p.resposta.startsWith(QLatin1Char('-')))
            desconto(*w, p.resposta, {Linguagens2::Traduz(491) + QStringLiteral(" 5%")});
        else
            desconto(*w, p.resposta);
        EXPECT_EQ(nomeGuardado(), p.nome) << p.resposta.toStdString();
        EXPECT_NEAR(precoArt2(), antes * p.factor, 1e-9) << p.nome.toStdString();
        EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, f.categoria), frmPrecosDirectos::ColNome), p.nome);
    }
    // The category is still the current row after the grid has been refreshed.
    EXPECT_EQ(w->MSFG->Row(), linha(*w, f.categoria));
}

TEST_F(frmPrecosDirectosTest, ANegativeDiscountOnAFreshCategoryRaisesByHundredOverNinetyFive)
{
    auto w = abre();
    const double antes = precoArt2();
    desconto(*w, QStringLiteral("-5"), {Linguagens2::Traduz(491)});
    EXPECT_EQ(nomeGuardado(), nome + QStringLiteral(" - ") + palavra() + QStringLiteral(" -5%"));
    // Dividing by 0.95 makes the raise the exact inverse of a 5% discount: 100 becomes 105.26, and
    // 5% off that is 100 again. A plain +5% would give 105 and come back to 99.75.
    EXPECT_NEAR(precoArt2(), antes * 100 / 95, 1e-9);
}

TEST_F(frmPrecosDirectosTest, AnswersOutsideTheRangeOrNotANumberChangeNothing)
{
    struct Caso
    {
        std::optional<QString> resposta;
        bool aceite;
        bool mensagem490;
    };
    // Both ends of the range, 60 and -60, are accepted. A number beyond them gets message 490,
    // while text, zero, an empty answer and a cancel are ignored without a word.
    const Caso casos[] = {
        {QStringLiteral("60"), true, false},      {QStringLiteral("-60"), true, false},
        {QStringLiteral("60.5"), false, true},    {QStringLiteral("-61"), false, true},
        {QStringLiteral("abc"), false, false},    {QStringLiteral("0"), false, false},
        {QStringLiteral(""), false, false},       {std::nullopt, false, false},
    };
    auto w = abre();
    for (const Caso &c : casos) {
        // The window and the budget are shared by all the cases, and the accepted ones change both
        // name and price, so the reference values are read again each time.
        const QString antesNome = nomeGuardado();
        const double antes = precoArt2();
        if (c.mensagem490)
            desconto(*w, c.resposta, {Linguagens2::Traduz(490)});
        else if (c.aceite && c.resposta->startsWith(QLatin1Char('-')))
            desconto(*w, c.resposta, {Linguagens2::Traduz(491)});
        else
            desconto(*w, c.resposta);
        const std::string caso = c.resposta.value_or(QStringLiteral("<cancel>")).toStdString();
        // Name and price must change together or not at all; one without the other fails the case.
        EXPECT_EQ(nomeGuardado() != antesNome, c.aceite) << caso;
        EXPECT_EQ(precoArt2() != antes, c.aceite) << caso;
        // The queued input and messages must all have been used up, so a message that never
        // appeared fails here and does not leak into the next case.
        EXPECT_TRUE(scriptedHost().drained()) << caso;
    }
}

TEST_F(frmPrecosDirectosTest, AFailedRepricingLeavesTheNameAndThePricesAsTheyWere)
{
    // The trigger aborts any update of an article's direct price, which makes the repricing fail
    // inside the database itself.
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF PrecoDirecto ON Artigos "
                                             "BEGIN SELECT RAISE(ABORT, 'injected'); END;"));
    auto w = abre();
    const double antes = precoArt2();
    escolhe(*w, linha(*w, f.categoria));
    scriptedHost().expectInput(QStringLiteral("5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->Desconto->click();
    // The new name must not survive when the prices could not be changed, neither in the table nor
    // in the grid. A name announcing a discount that was never applied would mislead the next one.
    EXPECT_EQ(nomeGuardado(), nome);
    EXPECT_DOUBLE_EQ(precoArt2(), antes);
    EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, f.categoria), frmPrecosDirectos::ColNome), nome);
}

TEST_F(frmPrecosDirectosTest, ANameThatWouldPassItsLengthIsRefusedBeforeAnythingIsWritten)
{
    // The suffix has no room after 95 letters: " - " and " 5%" take six characters even before the
    // word between them is counted.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PrecosDirectos SET Nome = ? WHERE ID = ?"), {QString(95, QLatin1Char('x')), f.categoria});
    auto w = abre();
    const double antes = precoArt2();
    desconto(*w, QStringLiteral("5"), {Linguagens2::Traduz(5293)});
    EXPECT_EQ(nomeGuardado(), QString(95, QLatin1Char('x')));
    EXPECT_DOUBLE_EQ(precoArt2(), antes);
}

TEST_F(frmPrecosDirectosTest, RemovingRefusesUsedCategoriesKeepsTheLastAndNeverRemovesWhileRebudgeting)
{
    auto w = abre();
    // With a second category present, the refusal that follows can only come from the category
    // being in use and not from it being the last.
    w->Inserir_Click();
    ASSERT_EQ(categorias(), 2);
    escolhe(*w, linha(*w, f.categoria));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1052));
    w->Remover_Click();
    EXPECT_EQ(categorias(), 2);

    // Once no article uses it, it goes; the one left then stays, silently.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET TipoPrecoDirecto = NULL"));
    // Nothing is selected again: the refused removal left the same category current.
    w->Remover_Click();
    EXPECT_EQ(categorias(), 1);
    EXPECT_EQ(w->MSFG->Rows(), 2);
    escolhe(*w, 1);
    w->Remover_Click();
    EXPECT_EQ(categorias(), 1);

    ModoReorcamentacao = true;
    // With a single category left the removal was silent just above. Here it brings message 493,
    // so the rebudgeting check comes before the one for the last category.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(493));
    w->Remover_Click();
    EXPECT_EQ(categorias(), 1);
}

TEST_F(frmPrecosDirectosTest, ALockedBudgetRefusesEveryWriteAndShowsTheStoredName)
{
    f.reabre(true);
    auto w = abre();
    // One snapshot serves the three commands below: any write by one of them shows up in the
    // comparison at the end.
    const QByteArray antes = f.conteudo();
    auto &host = scriptedHost();
    host.expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Inserir->click();
    EXPECT_EQ(w->MSFG->Rows(), 2);

    host.expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    escolhe(*w, 1);
    w->Desconto->click();

    host.expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    escreve(*w, 1, QStringLiteral("Outro nome"));
    // The refused text does not stay in the cell, which returns to the stored name.
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmPrecosDirectos::ColNome), nome);
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(frmPrecosDirectosTest, RenamingWhileRebudgetingEditsAndRecordsTheCopy)
{
    // The RO tables must exist and hold the copied data before the mode is switched on and the
    // window reads from them.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    ModoReorcamentacao = true;
    auto w = abre();
    escreve(*w, linha(*w, f.categoria), QStringLiteral("Electricidade"));
    EXPECT_EQ(nomeGuardado("ROPrecosDirectos"), QStringLiteral("Electricidade"));
    EXPECT_EQ(nomeGuardado("PrecosDirectos"), nome);
    // An assertion and not an expectation, because back() on an empty stack is undefined
    // behaviour.
    ASSERT_FALSE(PilhaAnular.empty());
    EXPECT_EQ(PilhaAnular.back().Tabela, QStringLiteral("ROPrecosDirectos"));
    // The undo entry holds the name from before the edit, the value needed to restore it, and
    // points at the copied table.
    EXPECT_EQ(PilhaAnular.back().Campos.at(1).Valor.toText(), nome);
}

TEST_F(frmPrecosDirectosTest, ADiscountThroughTheButtonReloadsTheOpenArticleList)
{
    // The windows have to be registered before one can be opened by its name.
    registerBudgetWindows();
    ChildWindow *lista = WindowRegistry::open(QStringLiteral("frmArtigos"));
    ASSERT_NE(lista, nullptr);
    auto *artigos = qobject_cast<frmArtigos *>(lista);
    ASSERT_NE(artigos, nullptr);
    // Searches again on every call, because the discount reloads the list and a row number taken
    // earlier might no longer match.
    auto linhaArt2 = [&] {
        for (int r = 1; r < artigos->MSFG->Rows(); ++r)
            if (artigos->MSFG->RowData(r) == f.art2)
                return r;
        return 0;
    };
    auto w = abre();
    escolhe(*w, linha(*w, f.categoria));
    scriptedHost().expectInput(QStringLiteral("10"));
    w->Desconto->click();
    // 50000 less 10%. The list, open since before the discount, must show this in euros without
    // being refreshed by the test.
    EXPECT_NEAR(precoArt2(), 45000, 1e-6);
    EXPECT_EQ(artigos->MSFG->TextMatrix(linhaArt2(), frmArtigos::ColPrecoDirecto),
              ListaArtigosTexto::Moeda(45000 / DivisorMoeda));
    lista->close();
    delete lista;
}

} // namespace
