/*
 * Drives the frmCurvaABC window over a small budget whose costs add up to 100, so that shares and
 * classes can be checked by hand. The window ranks resources by cost, colours them by class, draws
 * a bar per row and prints a total. Edits go the way a user's do: select cells, F2, text in the
 * box, focus lost; the tests then read the database as well as the grid. Prices are stored
 * multiplied by DivisorMoeda and shown in euros. The clock, the edit-cancelled flag and the budget
 * modes are globals shared with other tests, so they are set and put back around each use.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureResumo.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/analysis/frmCurvaABC.h"

#include "common/grid/BarrasGrelha.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/Paleta.h"
#include "common/Relogio.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace EscritaOrcamento;
using ui::MsgAnswer;
using C = frmCurvaABC;

// Four resources of quantity 1 at 50, 30, 15 and 5 euros, the fixture's articles gone.
class frmCurvaABCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is held at 4 May 2026 because a price edit stamps the resource with today's
        // date, which a test compares as 04-05-2026. The resources themselves are dated
        // 01-01-2026, so a changed date is easy to tell from an untouched one.
        Relogio::DefineAgora(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        ModoReorcamentacao = false;
        OrcamentoBloqueado = false;
        // Must come before the calls to recurso, as it empties the whole table, including the
        // articles those calls add.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        cinquenta = recurso(QStringLiteral("Cinquenta"), 50);
        trinta = recurso(QStringLiteral("Trinta"), 30);
        quinze = recurso(QStringLiteral("Quinze"), 15);
        cinco = recurso(QStringLiteral("Cinco"), 5);
    }
    // The globals outlive the test object, so a mode left on would change the next test. The last
    // check fails a test that scripted a message the window never asked.
    void TearDown() override
    {
        ModoReorcamentacao = false;
        OrcamentoBloqueado = false;
        Relogio::DefineAgora(std::nullopt);
        EXPECT_TRUE(scriptedHost().drained());
    }
    // Adds a resource and one article that uses 1 of it at quantity 1, so the cost in the ranking
    // equals the price given. The price is multiplied by DivisorMoeda for storage, and m_ordem
    // gives each article its own place in the budget. The ID returned is how tests find the row
    // later.
    qint64 recurso(const QString &nome, double euros)
    {
        const qint64 r = NovoRecurso(DbOrcamento, f.grupo, 0, nome, QStringLiteral("un"), euros * DivisorMoeda, QStringLiteral("01-01-2026"));
        Artigo a;
        a.ordem = ++m_ordem;
        a.quantidade = 1.0;
        RecursoEmArtigo(DbOrcamento, NovoArtigo(DbOrcamento, a), r, 1);
        return r;
    }
    static std::unique_ptr<frmCurvaABC> abre()
    {
        auto w = std::make_unique<frmCurvaABC>();
        w->show();
        // The first showing takes the main window's size, which a test has not got.
        w->resize(1200, 700);
        return w;
    }
    // Finds a resource by ID, since edits and refreshes move rows. Rows with an empty line number
    // are passed over: those are direct-price rows, which are not resources. The result is 0, the
    // header row, when nothing matches.
    static int linha(const frmCurvaABC &w, qint64 id)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.IdLinha(r) == id && !w.MSFG->TextMatrix(r, C::ColNLinha).isEmpty())
                return r;
        return 0;
    }
    // F2 on the cells from r to ate, the text typed, the box left.
    static void escreve(frmCurvaABC &w, int r, int c, const QString &texto, int ate = 0)
    {
        // With ate left at 0 only row r is selected; otherwise the edit covers r to ate in the
        // same column.
        w.MSFG->select(r, c, ate ? ate : r, c);
        int f2 = 113;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        // TXT_LostFocus writes only if the edit was not cancelled, and the flag is global, so it
        // is cleared before each commit.
        EdicaoCancelada = false;
        w.TXT_LostFocus();
    }
    // Reads the stored value past the window, so a test sees what was written and not what the
    // grid displays. Column and table names cannot be bound as parameters and are put into the
    // text; the ID is bound. Passing another table lets the same helper read the re-budgeting
    // copies.
    static QVariant campo(const char *nome, qint64 id, const char *tabela = "Recursos")
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(nome), QLatin1String(tabela)), {id})
            .toVariant();
    }

    // Members are built in the order declared, so the regional settings are in force before the
    // budget fixture is made and are still there while it is torn down.
    RegionalPortugues regional;
    FixtureOrcamento f;
    qint64 cinquenta = 0, trinta = 0, quinze = 0, cinco = 0;
    int m_ordem = 0;
};

// Running shares are 50, 80, 95 and 100%. The second resource reaches exactly 80% and still
// belongs to class A; 95% closes B and the last falls in C. NRegistos is not the row count: it is
// 2 here, while NRegistosTotais matches the four rows.
TEST_F(frmCurvaABCTest, RanksTheResourcesIntoColouredClassesWithTheTotal)
{
    auto w = abre();
    ui::FlexGrid &g = *w->MSFG;
    ASSERT_EQ(g.Rows(), 5);
    const std::pair<qint64, int> esperados[] = {
        {cinquenta, Paleta::TintaClasse(0)}, {trinta, Paleta::TintaClasse(0)}, {quinze, Paleta::TintaClasse(1)},
        {cinco, Paleta::TintaClasse(2)}};
    const char *classes[] = {"80% (A)", "80% (A)", "15% (B)", "5% (C)"};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(w->IdLinha(r), esperados[r - 1].first);
        EXPECT_EQ(g.TextMatrix(r, C::ColClasse), QLatin1String(classes[r - 1]));
        EXPECT_EQ(g.cellStyle(r, C::ColNome)->backColor, esperados[r - 1].second);
        EXPECT_EQ(g.TextMatrix(r, C::ColTipo), QStringLiteral("Mat."));
    }
    EXPECT_EQ(g.TextMatrix(1, C::ColCusto), QStringLiteral("50,00"));
    EXPECT_EQ(g.TextMatrix(1, C::ColQuantidade), QStringLiteral("1,00"));
    EXPECT_EQ(w->property("NRegistos").toInt(), 2);
    EXPECT_EQ(w->property("NRegistosTotais").toInt(), 4);
    EXPECT_EQ(w->Label1->text(), ListaArtigosTexto::Moeda(100) + SimboloMoeda);
}

// A bar's width is its cost over the largest cost, times the width of the cost column: 30/50 gives
// 0.6 and 5/50 gives 0.1. Bars are aligned to the column's right edge and to the bottom of their
// row.
TEST_F(frmCurvaABCTest, BarsScaleToTheLargestCostAndVanishWithoutRows)
{
    auto w = abre();
    const BarrasGrelha &b = w->barras();
    ASSERT_EQ(b.NPic(), 4);
    EXPECT_DOUBLE_EQ(w->Maximo(), 50);
    const int largura = w->MSFG->ColWidth(C::ColCusto);
    const int direita = w->MSFG->ColPos(C::ColCusto) + largura;
    const double partes[] = {1.0, 0.6, 0.3, 0.1};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::optional<QRect> barra = b.Barra(i);
        ASSERT_TRUE(barra);
        // One pixel of slack covers the rounding of the width to whole pixels.
        EXPECT_NEAR(barra->width(), partes[i - 1] * largura, 1);
        EXPECT_EQ(barra->left() + barra->width(), direita);
        // QRect::bottom() is the last pixel inside the rectangle, so 1 is added to compare it with
        // the edge where the row ends.
        EXPECT_EQ(barra->bottom() + 1, w->MSFG->RowPos(i) + w->MSFG->RowHeight(i));
    }
    // Scrolled out above the header: hidden.
    w->MSFG->setTopRow(3);
    EXPECT_FALSE(b.Barra(1));
    EXPECT_TRUE(b.Barra(3));

    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    w->Actualizar();
    EXPECT_EQ(b.NPic(), 0);
    EXPECT_EQ(w->NPic(), 0);
    EXPECT_EQ(w->property("NRegistos").toInt(), 0);
    EXPECT_EQ(w->property("NRegistosTotais").toInt(), 0);
    EXPECT_EQ(w->Label1->text(), ListaArtigosTexto::Moeda(0) + SimboloMoeda);
}

TEST_F(frmCurvaABCTest, UnitPriceExpressionIsStoredDatedAndTheRowStaysCurrentWhereItMoves)
{
    auto w = abre();
    ASSERT_EQ(linha(*w, cinco), 4);
    escreve(*w, 4, C::ColPreco, QStringLiteral("12,5*2"));
    EXPECT_NEAR(campo("PrecoUnitario", cinco).toDouble(), 25 * DivisorMoeda, 1e-9);
    EXPECT_EQ(campo("Data", cinco).toString(), QStringLiteral("04-05-2026"));
    EXPECT_EQ(campo("Nome", cinco).toString(), QStringLiteral("Cinco"));
    // 50, 30, 25, 15: the edited resource moved up a row and is still the current one.
    EXPECT_EQ(linha(*w, cinco), 3);
    EXPECT_EQ(w->MSFG->Row(), 3);
    EXPECT_EQ(w->MSFG->Col(), int(C::ColPreco));
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColPreco), QStringLiteral("25,00"));
}

TEST_F(frmCurvaABCTest, NameEditWritesTheNameAlone)
{
    // 1234.567 is about 6.158 euros, which the cell shows as 6,16. Had the name edit written the
    // price back from the cell, about 1234.97 would be stored. That is why the check below asks
    // for the exact number and not a near one.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET PrecoUnitario = 1234.567 WHERE ID = ?"), {quinze});
    auto w = abre();
    const int r = linha(*w, quinze);
    escreve(*w, r, C::ColNome, QStringLiteral("Quinze e meio"));
    EXPECT_EQ(campo("Nome", quinze).toString(), QStringLiteral("Quinze e meio"));
    // Not 6,16 x 200.482 from the cell: the stored price and date stay as they were.
    EXPECT_EQ(campo("PrecoUnitario", quinze).toDouble(), 1234.567);
    EXPECT_EQ(campo("Data", quinze).toString(), QStringLiteral("01-01-2026"));
    EXPECT_EQ(w->MSFG->TextMatrix(linha(*w, quinze), C::ColNome), QStringLiteral("Quinze e meio"));
}

TEST_F(frmCurvaABCTest, RefusedValuesLeaveTheStoredResource)
{
    auto w = abre();
    const double antes = campo("PrecoUnitario", trinta).toDouble();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5314));
    escreve(*w, linha(*w, trinta), C::ColPreco, QStringLiteral("-3"));
    // Here only the answer is scripted and the message text is left open; the unfinished
    // expression has to be refused with some message, like the negative price before it.
    scriptedHost().expectMessage(MsgAnswer::Ok);
    escreve(*w, linha(*w, trinta), C::ColPreco, QStringLiteral("2*/"));
    EXPECT_EQ(campo("PrecoUnitario", trinta).toDouble(), antes);
    EXPECT_EQ(campo("Data", trinta).toString(), QStringLiteral("01-01-2026"));

    // Esc writes nothing.
    const int r = linha(*w, trinta);
    w->MSFG->select(r, C::ColNome, r, C::ColNome);
    int f2 = 113;
    w->MSFG_KeyDown(f2, 0);
    w->TXT->setText(QStringLiteral("Outro"));
    EdicaoCancelada = true;
    w->TXT_LostFocus();
    EdicaoCancelada = false;
    EXPECT_EQ(campo("Nome", trinta).toString(), QStringLiteral("Trinta"));

    // A locked budget: the message, nothing written, the grid as stored.
    f.reabre(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    escreve(*w, r, C::ColNome, QStringLiteral("Bloqueado"));
    EXPECT_EQ(campo("Nome", trinta).toString(), QStringLiteral("Trinta"));
    EXPECT_EQ(w->MSFG->TextMatrix(r, C::ColNome), QStringLiteral("Trinta"));
}

// The rows start as 50 and 30. Once the last resource costs 90, the order is 90, 50, 30, 15, and
// rows 1 and 2 hold other resources. The commit must use the IDs noted at F2; going by row number
// would write the 90 and leave out the 30.
TEST_F(frmCurvaABCTest, MultiRowCommitWritesTheResourcesItsRowsShowedWhenTheEditBegan)
{
    auto w = abre();
    w->MSFG->select(1, C::ColUnidade, 2, C::ColUnidade);
    int f2 = 113;
    w->MSFG_KeyDown(f2, 0);
    // A refresh while the box is open puts other resources on those rows.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET PrecoUnitario = ? WHERE ID = ?"), {90 * DivisorMoeda, cinco});
    w->Actualizar();
    ASSERT_EQ(w->IdLinha(1), cinco);
    w->TXT->setText(QStringLiteral("saco grande"));
    EdicaoCancelada = false;
    w->TXT_LostFocus();
    // Cut to five characters, the blank the cut leaves at the end goes.
    EXPECT_EQ(campo("Unidade", cinquenta).toString(), QStringLiteral("saco"));
    EXPECT_EQ(campo("Unidade", trinta).toString(), QStringLiteral("saco"));
    EXPECT_EQ(campo("Unidade", cinco).toString(), QStringLiteral("un"));
}

TEST_F(frmCurvaABCTest, DirectPriceRowsAreNotEditedAndPasteFollowsItsRules)
{
    Artigo a;
    a.ordem = 99;
    a.quantidade = 1.0;
    a.precoDirecto = 40 * DivisorMoeda;
    // The category is what makes this price a row of its own in the ranking. At 40 it comes
    // second, between the 50 and the 30, without a line number.
    a.tipoPrecoDirecto = f.categoria;
    NovoArtigo(DbOrcamento, a);
    auto w = abre();
    ASSERT_TRUE(w->MSFG->TextMatrix(2, C::ColNLinha).isEmpty()); // 50, then the category's 40
    EXPECT_EQ(w->MSFG->TextMatrix(2, C::ColTipo), QStringLiteral("P. Dir."));
    w->MSFG->select(2, C::ColNome, 2, C::ColNome);
    int f2 = 113;
    w->MSFG_KeyDown(f2, 0);
    EXPECT_FALSE(w->TXT->isVisible());

    // A unit price copied from one resource pasted onto another; not onto the direct-price row,
    // the same row or another column.
    const int rc = linha(*w, cinquenta), rq = linha(*w, quinze);
    w->MSFG->select(rc, C::ColPreco, rc, C::ColPreco);
    w->Copiar();
    w->MSFG->select(2, C::ColPreco, 2, C::ColPreco);
    w->colar();
    w->MSFG->select(rq, C::ColUnidade, rq, C::ColUnidade);
    w->colar();
    // Still 15 after both refused pastes. The copied price is kept through them, so the paste
    // further down works without copying again.
    EXPECT_NEAR(campo("PrecoUnitario", quinze).toDouble(), 15 * DivisorMoeda, 1e-9);
    w->MSFG->select(rq, C::ColPreco, rq, C::ColPreco);
    w->colar();
    EXPECT_NEAR(campo("PrecoUnitario", quinze).toDouble(), 50 * DivisorMoeda, 1e-9);
    // The paste makes two resources cost 50, so their order is not something to count on. The
    // current row is therefore checked by the ID it holds.
    EXPECT_EQ(w->IdLinha(w->MSFG->Row()), quinze);
}

TEST_F(frmCurvaABCTest, WhileReBudgetingCommitsGoToTheCopies)
{
    // The copies must exist and be filled before the window opens in this mode. They keep the IDs
    // of the resources they come from, so one ID is looked up in both tables: RORecursos takes the
    // new name and Recursos keeps the old.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    ModoReorcamentacao = true;
    auto w = abre();
    escreve(*w, linha(*w, trinta), C::ColNome, QStringLiteral("Trinta RO"));
    EXPECT_EQ(campo("Nome", trinta, "RORecursos").toString(), QStringLiteral("Trinta RO"));
    EXPECT_EQ(campo("Nome", trinta).toString(), QStringLiteral("Trinta"));
}

TEST_F(frmCurvaABCTest, WhereUsedListsArticlesThenActivitiesUntilCancel)
{
    const qint64 act = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Parede"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, act, cinco, 2);
    auto w = abre();
    const int r = linha(*w, cinco);
    w->MSFG->select(r, C::ColNome, r, C::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4058));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\nParede"));
    w->utilizacao();
    EXPECT_EQ(scriptedHost().asked().back().title, Linguagens2::Traduz(4073) + QStringLiteral("Cinco'"));
    // One message is scripted this time: Cancel on the articles ends the listing, and the
    // activities are not shown.
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(4058));
    w->utilizacao();
}

} // namespace

namespace {

// Receives what the window tells the main window. MostraSoma alone keeps anything: the latest
// caption, or an empty text when the sum is to be hidden.
class CurvaPrincipal final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool visivel) override { soma = visivel ? legenda : QString(); }
    QString soma;
};

// Three more resources of 1,5 x 1,01 euros: each costs 1,515, shown 1,52. The total under the
// rows and the sum of every row marked are 104,56, the rows as shown, not the 104,545 they cost.
TEST_F(frmCurvaABCTest, TheTotalAndTheSelectionsSumAreTheCostsAsShown)
{
    for (const char *nome : {"Meio A", "Meio B", "Meio C"}) {
        const qint64 r = NovoRecurso(DbOrcamento, f.grupo, 0, QString::fromLatin1(nome), QStringLiteral("un"), 1.01 * DivisorMoeda,
                                     QStringLiteral("01-01-2026"));
        Artigo a;
        a.ordem = ++m_ordem;
        a.quantidade = 1.5;
        RecursoEmArtigo(DbOrcamento, NovoArtigo(DbOrcamento, a), r, 1);
    }
    CurvaPrincipal principal;
    // The registration points at a local object, so it is taken back at the end of the test,
    // before that object goes.
    JanelaPrincipal::Regista(&principal);
    auto w = abre();
    ui::FlexGrid &g = *w->MSFG;
    ASSERT_EQ(g.Rows(), 8);
    EXPECT_EQ(g.TextMatrix(7, C::ColCusto), QStringLiteral("1,52"));
    const QString total = ListaArtigosTexto::Moeda(104.56) + SimboloMoeda;
    EXPECT_EQ(w->Label1->text(), total);
    EXPECT_DOUBLE_EQ(w->ptotal(), 104.56);
    for (int r = 1; r < g.Rows(); ++r) {
        g.select(r, C::ColCusto, r, C::ColCusto);
        // Ctrl with the click adds the row to those already marked. Each click replaces the
        // caption, so the one compared after the loop is the sum over all seven rows.
        w->MSFG_MouseDown(1, ui::vbCtrlMask, 0, 0);
    }
    EXPECT_EQ(principal.soma, Linguagens2::Traduz(353) + QStringLiteral("= ") + total);
    JanelaPrincipal::Regista(nullptr);
}

} // namespace

namespace {

// A direct price on an article of no category is part of the direct cost that no row holds: the
// window says how much its total leaves out; priced in a category, it is a row and nothing is said.
TEST_F(frmCurvaABCTest, TheWindowSaysWhatDirectPricesWithoutACategoryItsTotalLeavesOut)
{
    Artigo a;
    a.ordem = ++m_ordem;
    a.quantidade = 2.0;
    a.precoDirecto = 12.5 * DivisorMoeda;
    const qint64 artigo = NovoArtigo(DbOrcamento, a);
    auto w = abre();
    EXPECT_EQ(w->Label1->text(), ListaArtigosTexto::Moeda(100) + SimboloMoeda);
    // 2 x 12,50 = 25 euros are named as left out while the total stays at 100. Once the article
    // has a category, the same 25 move into the total, 125, and the notice empties.
    EXPECT_EQ(w->Label3->text(), Linguagens2::Traduz(2407).arg(ListaArtigosTexto::Moeda(25) + SimboloMoeda));
    EXPECT_TRUE(w->Label3->isVisible());
    // A label can count as visible with no width at all, so the width is checked too.
    EXPECT_GT(w->Label3->width(), 0);

    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET TipoPrecoDirecto = ? WHERE ID = ?"), {f.categoria, artigo});
    w->Actualizar();
    EXPECT_EQ(w->Label1->text(), ListaArtigosTexto::Moeda(125) + SimboloMoeda);
    EXPECT_TRUE(w->Label3->text().isEmpty());
}

} // namespace
