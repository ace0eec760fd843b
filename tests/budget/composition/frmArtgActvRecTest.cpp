/*
 * Drives the composition editor of a budget article through its grid, text box, buttons, menu and
 * notes, and checks what reaches the database and what goes back to the caller. SetUp adds one
 * article to the fixture budget, editor() loads a window on it, and custoComposicao() asks the
 * price engine for the cost the window must agree with. Prices are stored in escudos and shown in
 * euros, so comparisons go through DivisorMoeda. Tests share globals such as DbOrcamento,
 * NumAnular, EdicaoCancelada and AbrirArtigoSeguinte, which is why they are reset around a test.
 * Messages and modal windows are scripted before the call that raises them.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "budget/composition/frmArtgActvRec.h"
#include "budget/list/frmArtigos.h"

#include "common/Cores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using ColComp = frmArtgActvRec::Coluna;
namespace Texto = ListaArtigosTexto;

// The fixture budget with one more article: activity A (whose composition holds sub-activity B)
// and the resources Areia (1.234567 escudos), Cimento and Betoneira; margin 1.25, a direct price
// of 2 euros, 10 m2.
class frmArtgActvRecTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The typed and expected texts below use the decimal comma ("3,5", "7,000") and day-first
        // dates, so the locale is fixed here rather than taken from the machine.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // Empties the undo list, so that a test can expect NumAnular to be exactly 1 after its
        // first commit.
        FuncoesPublicas::EsqueceAnular();
        registerBudgetWindows();
        // Freezes today at 9 March 2026. The price stamp "09-03-2026" and the date in the user
        // stamp are compared literally and would otherwise change from day to day.
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        AbrirArtigoSeguinte = false;
        using namespace EscritaOrcamento;
        db::Transaction t(DbOrcamento);
        // The price is in escudos and has six decimals, so that a price rounded on its way through
        // the grid would show in the exact comparisons. The 2024 date differs from the frozen
        // today, so a new stamp is visible.
        areia = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Areia"), QStringLiteral("m3"), 1.234567,
                            QStringLiteral("01-01-2024"));
        Artigo a;
        a.capitulo = 1;
        a.margem = 1.25;
        a.unidade = QStringLiteral("m2");
        a.ordem = 5;
        a.art = QStringLiteral("1.4");
        a.descricao = QStringLiteral("Parede rebocada");
        a.quantidade = 10.0;
        // Stored in escudos: 2 x 200.482 = 400.964. The editor's own PrecoDirecto field, set in
        // editor(), takes the same price in euros.
        a.precoDirecto = 2 * DivisorMoeda;
        a.tipoPrecoDirecto = f.categoria;
        artigo = NovoArtigo(DbOrcamento, a);
        ActividadeEmArtigo(DbOrcamento, artigo, f.A, 1);
        RecursoEmArtigo(DbOrcamento, artigo, areia, 3);
        RecursoEmArtigo(DbOrcamento, artigo, f.R1, 2);
        RecursoEmArtigo(DbOrcamento, artigo, f.R3, 1);
        t.commit();
    }
    void TearDown() override
    {
        // Gives the clock back to the system; a frozen date would otherwise reach the tests that
        // run later in the same process.
        Relogio::DefineAgora(std::nullopt);
        // The menu test installs an executor that captures its local variables by reference. It
        // must be dropped here, because those variables no longer exist once the test body has
        // returned.
        PopUp::DefineExecutorMenu({});
        FuncoesPublicas::EsqueceAnular();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        AbrirArtigoSeguinte = false;
    }

    // An editor loaded on an article, as the list loads it.
    std::unique_ptr<frmArtgActvRec> editor(qint64 id, const QString &unidade = QStringLiteral("m2"), bool soVer = false)
    {
        // The fields are filled before CarregaFlexGrid, which loads the grid and the figures from
        // them. They are the same for whichever id is passed: an editor opened on art3 is also
        // told margin 1.25 and quantity 10, whatever its row in Artigos says.
        auto w = std::make_unique<frmArtgActvRec>();
        w->estenumeroartigo = id;
        w->numerolinhaA = 1;
        w->Margem = 1.25;
        w->PrecoDirecto = 2;
        w->tipoprecodirecto = QStringLiteral("preço direto 1");
        w->quantidadeartigo = 10;
        w->quantidadeUN = unidade;
        w->descricao = QStringLiteral("Parede rebocada");
        w->Art = QStringLiteral("1.4");
        w->esteobs = QStringLiteral(" ");
        // A recognisable old stamp: a test sees from it whether closing the editor has replaced
        // the user and date or left them alone.
        w->esteutilizador = QStringLiteral("antigo 01-01-2026");
        w->DeMapaComparativo = soVer;
        w->CarregaFlexGrid();
        return w;
    }
    // Finds the grid row of a component by its id together with its kind, since an activity and a
    // resource come from different tables and can have the same id. The search starts below row
    // depois; the default 0 skips the header. Passing the row of a first match finds the next link
    // to the same component. Returns -1 when there is none.
    static int linhaDe(const frmArtgActvRec &w, qint64 componente, bool actividade, int depois = 0)
    {
        for (int r = depois + 1; r < w.MSFG->Rows(); ++r)
            if (w.linha(r)->componente == componente && w.linha(r)->actividade == actividade)
                return r;
        return -1;
    }
    static double campo(const QString &sql, qint64 id)
    {
        return DbOrcamento.scalar(sql, {id}).toDouble();
    }
    // Cost of the composition in escudos, worked out by the engine from the base tables, without
    // the article's direct price or margin. An engine is built for each call, after the edit being
    // checked. Callers multiply precoTotal() by DivisorMoeda to compare with it.
    static double custoComposicao(qint64 artigo)
    {
        MotorPrecos m(DbOrcamento, TabelasOrcamento::Conjunto::Base);
        return m.CustoComposicaoArtigo(artigo);
    }

    // Built before SetUp runs, so its group, category, activities and resources can already be
    // used there.
    FixtureOrcamento f;
    qint64 areia = 0;
    qint64 artigo = 0;
};

TEST_F(frmArtgActvRecTest, ShowsTheLinesAndTotalsAsComputedByHand)
{
    auto w = editor(artigo);
    // One header row and four component rows. An ASSERT, because the cells of rows 1 to 4 are read
    // next.
    ASSERT_EQ(w->MSFG->Rows(), 5);
    // The activity first, then resources by type, group and name.
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColComp::ColTipo), QStringLiteral("Ac"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColComp::ColNome), QStringLiteral("Alvenaria"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColComp::ColPreco), Texto::Moeda(19900 / DivisorMoeda)); // 500 + 2 x (2500 + 3 x 2400)
    EXPECT_EQ(w->MSFG->TextMatrix(2, ColComp::ColNome), QStringLiteral("Areia"));
    EXPECT_EQ(w->MSFG->TextMatrix(3, ColComp::ColNome), QStringLiteral("Cimento"));
    EXPECT_EQ(w->MSFG->TextMatrix(4, ColComp::ColTipo), Linguagens2::Traduz(3005));
    EXPECT_EQ(w->MSFG->TextMatrix(3, ColComp::ColQuantidade), QStringLiteral("2"));
    EXPECT_EQ(w->MSFG->TextMatrix(3, ColComp::ColTotal), Texto::Moeda(2000 / DivisorMoeda));
    // A is also art1's, Cimento is in activities too; Areia is used only here.
    for (auto [r, sublinhado] : {std::pair{1, true}, {3, true}, {2, false}}) {
        // A cell without a style of its own gives a null pointer, which counts here as not
        // underlined.
        const ui::FlexCellStyle *s = w->MSFG->cellStyle(r, ColComp::ColPreco);
        EXPECT_EQ(s && s->underline == 1, sublinhado) << r;
    }

    // 19900 for the activity, 3.703701 for Areia, 2000 for Cimento and 400 for Betoneira make
    // 22303.703701 escudos, about 111.25 euros.
    const double custo = 19900 + 3 * 1.234567 + 2 * 1000 + 400; // escudos
    EXPECT_DOUBLE_EQ(w->precoTotal(), custo / DivisorMoeda);
    EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(artigo));
    EXPECT_EQ(w->Label4->text(), FuncoesPublicas::FormataNumero(custo / DivisorMoeda, 2) + QStringLiteral(" €"));
    // The direct price joins the cost before the margin, and the unit price is rounded to the cent
    // before it is multiplied by the quantity: (2 + 111.2504) x 1.25 = 141.563, rounded to 141.56,
    // gives 1415.60 for 10 m2. Rounding only at the end would give 1415.63.
    const double unitario = std::round((2 + custo / DivisorMoeda) * 1.25 * 100) / 100;
    EXPECT_EQ(w->Label1->text(), FuncoesPublicas::FormataNumero(unitario, 2) + QStringLiteral(" €"));
    EXPECT_EQ(w->Label12->text(), FuncoesPublicas::FormataNumero(unitario * 10, 2) + QStringLiteral(" €"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("1,250"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("2,00 €"));
    EXPECT_EQ(w->Label13->text(), QStringLiteral("(10 m2)"));

    // An article with no components leaves just the header row and a total of 0.
    auto vazio = editor(EscritaOrcamento::NovoArtigo(DbOrcamento, {}));
    EXPECT_EQ(vazio->MSFG->Rows(), 1);
    EXPECT_EQ(vazio->precoTotal(), 0);
}

// The docked panel stores its own, short height under the name the editor reads: the editor
// still opens tall enough for its column of buttons above the figures.
TEST_F(frmArtgActvRecTest, AShortStoredHeightNeverPutsTheButtonsOverTheFigures)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ArtgActvRecH"), QStringLiteral("3300"));
    auto w = editor(artigo);
    w->show();
    // The window has read the short height by now, so the setting goes back to 6000 before the
    // checks; a failing check then leaves no short height behind for other tests.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ArtgActvRecH"), QStringLiteral("6000"));
    // Sizes are in twips, 15 to a pixel at 96 dpi, so this lets the height fall one pixel short
    // through rounding.
    EXPECT_GE(ui::twips::height(*w), 6000 - 15);
    EXPECT_LT(w->Ok->geometry().bottom(), w->Label1->y());
    EXPECT_LT(w->Ok->geometry().bottom(), w->Label12->y());
}

// Works through one editor from top to bottom, each step starting from the values the previous one
// left: the formula sets Areia's quantity to 7, the refused text must keep that 7, and the block
// edit then replaces it with 4.5.
TEST_F(frmArtgActvRecTest, ACommitWritesOnlyTheEditedFieldOfTheRowsItCovers)
{
    auto w = editor(artigo);
    const int r = linhaDe(*w, areia, false);
    // RowData holds the ID of the link in ArtgRecursos, not that of the resource. A quantity
    // belongs to the link, while name, price and date belong to the resource that other articles
    // may share.
    const qint64 ligacao = w->MSFG->RowData(r);
    const QString sqlQuantidade = QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE ID = ?");

    // A quantity may be typed as a sum to work out: 2 x 3.5 is stored as 7 and shown as "7,000".
    // The price and its date are then checked to be untouched, since they sit in another table.
    ASSERT_TRUE(w->GravaCelula(r, ColComp::ColQuantidade, QStringLiteral("2*3,5")));
    EXPECT_DOUBLE_EQ(campo(sqlQuantidade, ligacao), 7);
    EXPECT_EQ(w->MSFG->TextMatrix(r, ColComp::ColQuantidade), QStringLiteral("7,000"));
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), areia), 1.234567);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {areia}).toText(), QStringLiteral("01-01-2024"));
    EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(artigo));
    EXPECT_EQ(NumAnular, 1);

    // An unfinished formula is refused with a message quoting the typed text. GravaCelula returns
    // false and the stored 7 stays.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5124).arg(QStringLiteral("2*")));
    EXPECT_FALSE(w->GravaCelula(r, ColComp::ColQuantidade, QStringLiteral("2*")));
    EXPECT_DOUBLE_EQ(campo(sqlQuantidade, ligacao), 7);

    // A price typed in euros, stamped with today.
    ASSERT_TRUE(w->GravaCelula(r, ColComp::ColPreco, QStringLiteral("10")));
    // 10 euros x 200.482 = 2004.82 escudos. The tolerance allows for the binary error of the
    // conversion.
    EXPECT_NEAR(campo(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), areia), 2004.82, 1e-9);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {areia}).toText(), QStringLiteral("09-03-2026"));
    EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(artigo));

    // Rows 4 up to 2 take one typed quantity; Esc takes none.
    const int passos = NumAnular;
    // The block is selected from the bottom up, so the commit has to put the two row numbers in
    // order before it walks from 2 to 4.
    w->MSFG->select(4, ColComp::ColQuantidade, 2, ColComp::ColQuantidade);
    int tecla = 53; // "5"
    w->MSFG_KeyDown(tecla, 0);
    w->TXT->setText(QStringLiteral("4,5"));
    // TXT_LostFocus commits the text unless this flag is set. It is global, so it is given a value
    // before each use instead of relying on what an earlier edit left.
    EdicaoCancelada = false;
    w->TXT_LostFocus();
    for (int k = 2; k <= 4; ++k)
        EXPECT_DOUBLE_EQ(campo(sqlQuantidade, w->MSFG->RowData(k)), 4.5) << k;
    // Each row written is its own undo step: three rows, three more steps.
    EXPECT_EQ(NumAnular, passos + 3);

    w->MSFG->select(4, ColComp::ColQuantidade, 2, ColComp::ColQuantidade);
    w->MSFG_KeyDown(tecla, 0);
    w->TXT->setText(QStringLiteral("9"));
    // Stands for Esc: the same block and a new text, but leaving the box must drop the 9. The
    // quantities stay at 4.5 and the undo count does not move.
    EdicaoCancelada = true;
    w->TXT_LostFocus();
    EdicaoCancelada = false;
    EXPECT_DOUBLE_EQ(campo(sqlQuantidade, w->MSFG->RowData(2)), 4.5);
    EXPECT_EQ(NumAnular, passos + 3);

    // A name goes to the shared resource and leaves its price alone.
    ASSERT_TRUE(w->GravaCelula(3, ColComp::ColNome, QStringLiteral("Cimento cola")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("Cimento cola"));
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), f.R1), 1000);
    // An activity's price is never typed.
    EXPECT_TRUE(w->GravaCelula(1, ColComp::ColPreco, QStringLiteral("1")));
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColComp::ColPreco), Texto::Moeda(19900 / DivisorMoeda));
}

// 1e7 of a resource at 1e7 euros showed a line of 125 000 012 500 012,00 euros that the budget
// total could not add to the cent: whichever number makes that amount is refused.
TEST_F(frmArtgActvRecTest, AQuantityAndAPriceThatTogetherMakeTooLargeAnAmountAreRefused)
{
    // Both orders are tried, because the check must look at the other number already stored. The
    // first 1e7 is accepted, as its partner is still small; the second would make a line of 1e14
    // euros.
    const struct
    {
        int primeira;
        int segunda;
    } casos[] = {{ColComp::ColQuantidade, ColComp::ColPreco}, {ColComp::ColPreco, ColComp::ColQuantidade}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.primeira);
        auto w = editor(artigo);
        const int r = linhaDe(*w, areia, false);
        ASSERT_TRUE(w->GravaCelula(r, c.primeira, QStringLiteral("1e7")));
        // Read back after the first commit, so the checks below prove that the refused one changed
        // neither number.
        const double preco = campo(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), areia);
        const double quantidade = campo(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE ID = ?"), w->MSFG->RowData(r));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6920).arg(QStringLiteral("1e7")));
        EXPECT_FALSE(w->GravaCelula(r, c.segunda, QStringLiteral("1e7")));
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), areia), preco);
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE ID = ?"), w->MSFG->RowData(r)),
                         quantidade);
        EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(artigo));
        // The database outlives the editor of this pass. With the quantity left at 1e7, the next
        // case could not store its own first number, a price of 1e7, so both go back to 1.
        ASSERT_TRUE(w->GravaCelula(r, ColComp::ColQuantidade, QStringLiteral("1")));
        ASSERT_TRUE(w->GravaCelula(r, ColComp::ColPreco, QStringLiteral("1")));
    }
}

// The list took a quantity of 1e7 for art3, then a price of 1e7 euros for its resource made a
// line well under the limit and an article amount no total adds to the cent. The change reaches
// every article using the resource, the open one or another through its activities.
TEST_F(frmArtgActvRecTest, APriceOrQuantityThatTakesAnArticleUsingItPastTheLimitIsRefused)
{
    const QString sqlPreco = QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?");
    const struct
    {
        const char *caso;
        qint64 grande;  // the article of 1e7 m2
        qint64 aberto;  // the composition edited
        qint64 recurso; // its line whose price or quantity is typed
        int coluna;
    } casos[] = {
        {"the open article's resource price", f.art3, f.art3, f.R3, ColComp::ColPreco},
        {"the open article's line quantity", f.art3, f.art3, f.R3, ColComp::ColQuantidade},
        // art1 holds R2 through A and B, two levels down; art2 holds it directly.
        {"another article's nested resource", f.art1, f.art2, f.R2, ColComp::ColPreco},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Written straight into the table, while editor() still tells the window a quantity of 10.
        // The 1e7 that makes the amount too large can therefore be found only in the database,
        // also when the article is the open one.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 1e7 WHERE ID = ?"), {c.grande});
        auto w = editor(c.aberto);
        const int r = linhaDe(*w, c.recurso, false);
        ASSERT_GT(r, 0);
        const double preco = campo(sqlPreco, c.recurso);
        const double quantidade = campo(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE ID = ?"), w->MSFG->RowData(r));
        // For the quantity case, 1e5 of Betoneira at 400 escudos is about 199 519 euros per m2, an
        // ordinary figure by itself; times 1e7 m2 it comes to some 2e12 euros.
        const QString texto = c.coluna == ColComp::ColPreco ? QStringLiteral("1e7") : QStringLiteral("1e5");
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6920).arg(texto));
        EXPECT_FALSE(w->GravaCelula(r, c.coluna, texto));
        EXPECT_DOUBLE_EQ(campo(sqlPreco, c.recurso), preco);
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE ID = ?"), w->MSFG->RowData(r)),
                         quantidade);
        EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(c.aberto));
        // An amount that stays within the limit is taken.
        EXPECT_TRUE(w->GravaCelula(r, c.coluna, QStringLiteral("3")));
        // Takes the large quantity away again, so that the following case meets one oversized
        // article: its own.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 1 WHERE ID = ?"), {c.grande});
    }
}

TEST_F(frmArtgActvRecTest, RemovingTheSecondLinkToAResourceKeepsTheFirst)
{
    // The article now has Cimento twice, with quantities 2 and 5, as two links to one resource.
    // Deleting by resource instead of by link ID would take both.
    EscritaOrcamento::RecursoEmArtigo(DbOrcamento, artigo, f.R1, 5);
    auto w = editor(artigo);
    const int primeira = linhaDe(*w, f.R1, false);
    const int segunda = linhaDe(*w, f.R1, false, primeira);
    ASSERT_GT(segunda, primeira);
    // Both link IDs are read before the removal, since the grid rows shift afterwards.
    const qint64 fica = w->MSFG->RowData(primeira), sai = w->MSFG->RowData(segunda);
    w->MSFG->select(segunda, ColComp::ColNome, segunda, ColComp::ColNome);
    w->Remover_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE ID = ?"), {sai}).toLong(), 0);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE ID = ?"), {fica}).toLong(), 1);
    // Removing a line drops the link; the resource itself stays for the other places that use it.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE ID = ?"), {f.R1}).toLong(), 1);
    EXPECT_EQ(w->MSFG->Rows(), 5);
    EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(artigo));
}

TEST_F(frmArtgActvRecTest, ALockedBudgetAndAViewOnlyEditorWriteNothing)
{
    f.reabre(true);
    // The whole content is compared at the end, not single fields, so a write to any table would
    // show. The inner block destroys the editor first, so what it does on being closed is covered
    // too.
    const QByteArray antes = f.conteudo();
    {
        auto w = editor(artigo);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        EXPECT_FALSE(w->GravaCelula(2, ColComp::ColQuantidade, QStringLiteral("3,5")));
        EXPECT_EQ(w->MSFG->TextMatrix(2, ColComp::ColQuantidade), QStringLiteral("3"));
        w->MSFG->select(2, ColComp::ColNome, 2, ColComp::ColNome);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        w->Remover_Click();
        EXPECT_EQ(w->MSFG->Rows(), 5);
    }
    EXPECT_EQ(f.conteudo(), antes);

    f.reabre(false);
    // The budget is writable again, so from here on what stops the edits is the view-only flag
    // alone. Unlike the locked budget, no message is scripted for them.
    auto w = editor(artigo, QStringLiteral("m2"), true);
    EXPECT_TRUE(w->Medicoes->isHidden());
    EXPECT_TRUE(w->Check1->isHidden());
    EXPECT_TRUE(w->Remover->isHidden());
    EXPECT_FALSE(w->Obs->isEnabled());
    w->MSFG->select(2, ColComp::ColQuantidade, 2, ColComp::ColQuantidade);
    // 53 is the key code of "5". Typing is tried through both key handlers, since either could
    // open the text box.
    int tecla = 53;
    w->MSFG_KeyDown(tecla, 0);
    int caracter = '5';
    w->MSFG_KeyPress(caracter);
    EXPECT_FALSE(w->TXT->isVisible());
    EXPECT_FALSE(w->GravaCelula(2, ColComp::ColQuantidade, QStringLiteral("8")));
    w->Remover_Click();
    w->MSFG_MouseUp(2, 0, 100, 100);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE ID = ?"), w->MSFG->RowData(2)), 3);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {artigo}).toLong(), 3);
    w->close();
    // The caller takes these fields back after the close, so a view-only editor must hand them
    // over exactly as it received them.
    EXPECT_EQ(w->esteobs, QStringLiteral(" "));
    EXPECT_EQ(w->esteutilizador, QStringLiteral("antigo 01-01-2026"));
    EXPECT_FALSE(PrecoArtigoAlterado);
}

TEST_F(frmArtgActvRecTest, ASingleActivityOfAnotherUnitIsQuestionedAndCtrl1WaitsForTheClose)
{
    struct Caso
    {
        const char *artigo, *actividade;
        double quantidade;
        bool pergunta;
    };
    // The question needs a single activity of quantity 1 whose unit differs from the article's;
    // "vg" and an article in "un" are let through. The article's unit is shown without brackets
    // and with a plain 2, so "(m²)" becomes "m2" in the message, while the activity's unit is
    // quoted as written: "m2" against "m²" is asked about.
    const Caso casos[] = {
        {"(m²)", "m3", 1, true},
        {"m2", "m²", 1, true},
        {"m2", "vg", 1, false},
        {"m2", "m3", 2, false},
        {"un", "m3", 1, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.artigo) + " / " + c.actividade);
        const qint64 actividade = EscritaOrcamento::NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Reboco"), QString::fromUtf8(c.actividade));
        const qint64 id = EscritaOrcamento::NovoArtigo(DbOrcamento, {});
        EscritaOrcamento::ActividadeEmArtigo(DbOrcamento, id, actividade, c.quantidade);
        auto w = editor(id, QString::fromUtf8(c.artigo));
        // 49 is the key code of "1" and the second argument 2 means Ctrl.
        int ctrl1 = 49;
        if (c.pergunta) {
            // Cancelled: the editor stays and no next article opens.
            scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("(m2), é diferente do tipo de unidade da atividade (%1)")
                                                                .arg(QString::fromUtf8(c.actividade)));
            w->MSFG_KeyDown(ctrl1, 2);
            EXPECT_FALSE(AbrirArtigoSeguinte);
            // This time the question is answered with Ok, so the next key press goes on to close
            // the editor and ask for the next article.
            scriptedHost().expectMessage(MsgAnswer::Ok);
        }
        ctrl1 = 49;
        w->MSFG_KeyDown(ctrl1, 2);
        EXPECT_TRUE(AbrirArtigoSeguinte);
        // The flag is global and nobody consumes it here, as no list is open; left true, it would
        // spoil the EXPECT_FALSE of the next case.
        AbrirArtigoSeguinte = false;
    }
}

TEST_F(frmArtgActvRecTest, TheReviewersMarkIsTheirsAlone)
{
    // What follows the last "!" is kept, and whatever stood before it goes too: "a!b" gives "b". A
    // lone "!" has nothing after it and stays as it is.
    const std::pair<const char *, const char *> casos[] = {
        {"!a", "a"}, {"a!b", "b"}, {"!", "!"}, {"!!x", "x"}, {"ab", "ab"},
    };
    for (const auto &[antes, depois] : casos)
        EXPECT_EQ(frmArtgActvRec::TiraMarcaRevisor(QString::fromUtf8(antes)), QString::fromUtf8(depois)) << antes;

    // The user's own settings file grants nothing: only the rights store does.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("ModoRevisao"), QStringLiteral("1"));
    // Asks for the reviewer's view as well, so both the setting and the flag are on and the button
    // must still be hidden, the typed mark removed and the click without effect.
    VistaRevisor = true;
    auto w = editor(artigo);
    EXPECT_TRUE(w->cmdrevisao->isHidden());
    w->Obs->setPlainText(QStringLiteral("!a"));
    w->Obs_LostFocus();
    EXPECT_EQ(w->Obs->toPlainText(), QStringLiteral("a"));
    w->cmdrevisao_Click();
    EXPECT_FALSE(ArtigoRevisto);

    // Built by hand because editor() always passes a blank note. A note that already carries the
    // reviewer's mark, even in the middle, cannot be edited by this user.
    auto marcado = std::make_unique<frmArtgActvRec>();
    marcado->estenumeroartigo = artigo;
    marcado->esteobs = QStringLiteral("a!b");
    marcado->CarregaFlexGrid();
    EXPECT_FALSE(marcado->Obs->isEnabled());
    // TearDown does not touch this flag or the setting below, so the test puts them back itself.
    VistaRevisor = false;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("ModoRevisao"), QStringLiteral("0"));
}

TEST_F(frmArtgActvRecTest, ClosingHandsBackTheMarksAndStampsOnlyAChangedPrice)
{
    {
        auto w = editor(artigo);
        w->Check1->click();
        EXPECT_TRUE(w->MudouRevisao);
        // The box ends up unticked, as estecheck shows below, yet MudouRevisao stays true: it
        // records that the box was clicked, not that its value differs.
        w->Check1->click();
        EXPECT_TRUE(w->MudouRevisao) << "a second click counts as a change too";
        w->Obs->setPlainText(QStringLiteral("ver preço"));
        // A quantity changed and put back leaves the price as it was.
        ASSERT_TRUE(w->GravaCelula(2, ColComp::ColQuantidade, QStringLiteral("4")));
        // Quantity 3 goes to 4 and back to 3. The database was written twice, but the price at
        // closing equals the one at opening, so neither the flag nor the user stamp may change.
        ASSERT_TRUE(w->GravaCelula(2, ColComp::ColQuantidade, QStringLiteral("3")));
        EXPECT_TRUE(w->Ok_Click());
        EXPECT_FALSE(PrecoArtigoAlterado);
        EXPECT_EQ(w->esteutilizador, QStringLiteral("antigo 01-01-2026"));
        EXPECT_EQ(w->esteobs, QStringLiteral("ver preço"));
        EXPECT_EQ(w->estecheck, 0);
    }
    auto w = editor(artigo);
    ASSERT_TRUE(w->GravaCelula(2, ColComp::ColQuantidade, QStringLiteral("4")));
    w->close(); // the close box unloads as "Sair" does
    // Here the quantity stays at 4, so the price differs at closing and the stamp becomes the
    // current user and the frozen date.
    EXPECT_TRUE(PrecoArtigoAlterado);
    EXPECT_EQ(w->esteutilizador, shell::currentUserName() + QLatin1Char(' ')
                                     + FuncoesPublicas::regionalSettings().toString(QDate(2026, 3, 9), QLocale::ShortFormat));
}

TEST_F(frmArtgActvRecTest, TheMenuRunsOnlyWhatIsHereAndTheRowHighlightFollowsTheCurrentRow)
{
    auto w = editor(artigo);
    std::map<QString, bool> itens;
    // Stands in for the user at the popup menu: it notes the visible items and whether they are
    // enabled, then picks "eliminar". The right click below therefore really deletes the row.
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        itens.clear();
        QAction *eliminar = nullptr;
        for (QAction *a : menu.actions()) {
            if (a->isVisible() && !a->isSeparator())
                itens[a->data().toString()] = a->isEnabled();
            if (a->data().toString() == QLatin1String("eliminar"))
                eliminar = a;
        }
        return eliminar;
    });
    w->MSFG->select(2, ColComp::ColNome, 2, ColComp::ColNome);
    // Taken before the click, because row 2 will hold another component once the deletion has run.
    const qint64 ligacao = w->MSFG->RowData(2);
    w->MSFG_MouseUp(2, 0, 0, 0);
    EXPECT_TRUE(itens[QStringLiteral("eliminar")]);
    EXPECT_TRUE(itens[QStringLiteral("editartexto")]);
    EXPECT_TRUE(itens[QStringLiteral("duplicarrecurso")]);
    EXPECT_TRUE(itens[QStringLiteral("copiarparabasededados")]) << "the fixture's price database is open";
    // Uses count rather than [], which would add the missing key to the map. In the checks above
    // that is harmless: an absent item reads as false and fails them.
    EXPECT_FALSE(itens.count(QStringLiteral("explodir"))) << "an activity's item on a resource row";
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE ID = ?"), {ligacao}).toLong(), 0);
    ASSERT_EQ(w->MSFG->Rows(), 4);

    const int realce = RGB(CorFundoR, CorFundoG, CorFundoB);
    auto fundo = [&](int r) {
        const ui::FlexCellStyle *e = w->MSFG->cellStyle(r, ColComp::ColNome);
        // -1 stands for a cell without a background of its own, which is what a row must return to
        // when the highlight leaves it.
        return e ? e->backColor : -1;
    };
    w->MSFG->select(3, ColComp::ColNome, 3, ColComp::ColNome);
    w->DesenhaMoldura();
    EXPECT_EQ(fundo(3), realce);
    w->MSFG->select(1, ColComp::ColNome, 1, ColComp::ColNome);
    w->DesenhaMoldura();
    EXPECT_EQ(fundo(1), realce);
    EXPECT_EQ(fundo(3), -1);

    // A drag to the left closes the editor as "Sair" does.
    int fechos = 0;
    QObject::connect(w.get(), &ChildWindow::Fechada, [&fechos] { ++fechos; });
    // The pointer goes 1000 to the left and 60 down between press and release, so it counts as a
    // sideways drag and not as a click on a cell.
    w->MSFG_MouseDown(1, 0, 3000, 500);
    w->MSFG_MouseUp(1, 0, 2000, 560);
    EXPECT_EQ(fechos, 1);
}

TEST_F(frmArtgActvRecTest, AnActivityOpensInItsOwnEditorAndComesBackPricedAnew)
{
    auto w = editor(artigo);
    // Makes the script for the activity's window: it checks that the window was opened on A, then
    // changes the quantity of the sub-activity in the database as a user would have done there.
    // The id is copied into the closure, which runs later, inside the modal call.
    auto muda = [a = f.A](double quantidade) {
        return [quantidade, a](QWidget &janela) {
            EXPECT_EQ(janela.property("NumeroActividadeSeleccionada").toLongLong(), a);
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ActvActv SET QuantidadeActividade = ? WHERE Actividade2 = (SELECT ID FROM Actividades WHERE Nome = 'Assentamento')"),
                                {quantidade});
            return 0;
        };
    };
    // With 3 instead of 2 of the sub-activity, A costs 500 + 3 x 9700 = 29600 escudos. The row and
    // the total must show it as soon as the modal window returns.
    scriptedHost().expectModal(muda(3), QStringLiteral("frmActvRec"));
    w->MSFG->select(1, ColComp::ColNome, 1, ColComp::ColNome);
    w->MSFG_DblClick();
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColComp::ColPreco), Texto::Moeda(motor.CustoActividade(f.A) / DivisorMoeda));
    EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(artigo));

    // Any key on the activity's price opens it too; a resource's double click opens nothing.
    scriptedHost().expectModal(muda(2), QStringLiteral("frmActvRec"));
    w->MSFG->select(1, ColComp::ColPreco, 1, ColComp::ColPreco);
    int tecla = 113;
    w->MSFG_KeyDown(tecla, 0);
    EXPECT_FALSE(w->TXT->isVisible());
    EXPECT_DOUBLE_EQ(w->precoTotal() * DivisorMoeda, custoComposicao(artigo));
    // No modal window is scripted for this double click, as a resource has no composition to open.
    w->MSFG->select(2, ColComp::ColNome, 2, ColComp::ColNome);
    w->MSFG_DblClick();
}

TEST_F(frmArtgActvRecTest, AnExtraWorksArticleIsComposedOfReBudgetingComponents)
{
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    // The budget is opened again after its re-budgeting tables have been created and filled,
    // before the editor reads them.
    f.reabre(false);
    // Changed after the copy, so the price exists only in the RO table: a total of 2 x 3000 = 6000
    // escudos proves that the editor read it there.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE RORecursos SET PrecoUnitario = 3000 WHERE ID = ?"), {f.R2});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 2)"), {artigo, f.R2});
    auto w = std::make_unique<frmArtgActvRec>();
    w->estenumeroartigo = artigo;
    // Must be set before CarregaFlexGrid, as it decides which tables the lines come from. The
    // article's four ordinary components must not appear.
    w->TMais = true;
    w->CarregaFlexGrid();
    ASSERT_EQ(w->MSFG->Rows(), 2);
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColComp::ColNome), QStringLiteral("Pedreiro"));
    EXPECT_DOUBLE_EQ(w->precoTotal(), 6000 / DivisorMoeda);
    ASSERT_TRUE(w->GravaCelula(1, ColComp::ColQuantidade, QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM TMArtgRecursos WHERE Artigo = ?"), {artigo}).toDouble(), 3);
    // The article's ordinary composition keeps its 2 of Cimento: the edit went to the extra works
    // table alone.
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"), {artigo, f.R1}).toDouble(), 2);
    EXPECT_DOUBLE_EQ(w->precoTotal(), 9000 / DivisorMoeda);
}

// The example budget in the real list: a double click opens the editor on the article, a quantity
// typed there and "Sair" give the list the engine's price; Ctrl+1 goes on to the next article.
TEST(frmArtgActvRecExemplo, TheListShowsTheEnginesPriceAfterAnEditAndCtrl1OpensTheNextArticle)
{
    Linguagens2::CarregaTextos();
    EstadoGlobalGuardado estado;
    UsaEuros();
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    TempDir pasta;
    CaminhoOrcamento = pasta.path(Exemplo::NomeOrcamentoExemplo(1));
    CaminhoBaseDados = pasta.path(Exemplo::NomeBaseDadosTeste(1));
    Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
    Exemplo::CriaBaseDadosTeste(CaminhoBaseDados);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    DbBaseDados = db::Database::open(CaminhoBaseDados);
    registerBudgetWindows();
    AbrirArtigoSeguinte = false;

    frmArtigos lista;
    int linha = 0;
    // Stops at the first article that has resources linked directly. Resources are listed after
    // activities, so the last row of its editor is sure to be a resource with a quantity to type.
    for (int r = 1; r < lista.MSFG->Rows() && !linha; ++r)
        if (DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {lista.MSFG->RowData(r)}).toLong() > 0)
            linha = r;
    ASSERT_GT(linha, 0);
    const qint64 id = lista.MSFG->RowData(linha);
    qint64 seguinte = 0;
    // Both windows are scripted before the double click, which runs them one after the other:
    // Ctrl+1 in the first makes the list open the second. The closures can use the locals by
    // reference because they run before this test ends.
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &e = dynamic_cast<frmArtgActvRec &>(janela);
            EXPECT_EQ(e.estenumeroartigo, id);
            const int r = e.MSFG->Rows() - 1; // a resource line
            EXPECT_TRUE(e.GravaCelula(r, frmArtgActvRec::ColQuantidade, QStringLiteral("2,5")));
            int ctrl1 = 49;
            e.MSFG_KeyDown(ctrl1, 2);
            return 0;
        },
        QStringLiteral("frmArtgActvRec"));
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &e = dynamic_cast<frmArtgActvRec &>(janela);
            seguinte = e.estenumeroartigo;
            e.Ok_Click();
            return 0;
        },
        QStringLiteral("frmArtgActvRec"));
    lista.MSFG->select(linha, frmArtigos::ColDescricao, linha, frmArtigos::ColDescricao);
    lista.MSFG_DblClick();

    EXPECT_NE(seguinte, 0);
    EXPECT_NE(seguinte, id);
    // The list has used up the request; left true, it would open yet another article after the
    // second closes.
    EXPECT_FALSE(AbrirArtigoSeguinte);
    // The expected price is worked out from the database: composition plus direct price, then the
    // margin. The list must show the same after the edit.
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT PrecoDirecto, Margem FROM Artigos WHERE ID = ?"), {id});
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    EXPECT_EQ(lista.MSFG->TextMatrix(linha, frmArtigos::ColPrecoUnitario),
              Texto::Moeda(MotorPrecos::PrecoVenda(motor.CustoArtigo(id, rs.value(0)), rs.value(1).toDouble())));
    // This test has no fixture class whose TearDown would release the locale.
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

} // namespace
