/*
 * Drives the activity list window against a real budget file and checks what it shows, what it
 * stores and which messages it raises. The set-up adds its own rows to the fixture's budget, and
 * each test then constructs a window, which loads its list at once, so the data must be in place
 * first. Edits go through the window's own handlers, and results are read from the grid, from SQL
 * or from the price engine. Messages and modal windows are scripted: an expectation has to be
 * queued before the call that raises it.
 */
#include "budget/DicaCelula.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/activities/frmActividades.h"
#include "budget/activities/frmActvRec.h"

#include "common/Cores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using ColActv = frmActividades::Coluna;
namespace Texto = ListaArtigosTexto;

// The main window's sum label, as the list sets it.
class ActividadesPrincipal final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    // A hidden label is recorded as an empty string, so a test can check for "no sum shown" by
    // emptiness alone.
    void MostraSoma(const QString &legenda, bool visivel) override { soma = visivel ? legenda : QString(); }
    QString soma;
};

// The small budget, and beside it a chain in a group of its own: A2 -> B2 (2) -> C2 (3) -> D2 (4),
// each with one resource of its own, A2 used once by an article of quantity 10.
class frmActividadesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace EscritaOrcamento;
        registerBudgetWindows();
        // The list reports its sums to the registered object. It is a member of this fixture, so
        // the registration has to end before the fixture does.
        JanelaPrincipal::Regista(&principal);
        db::Database &o = DbOrcamento;
        db::Transaction t(o);
        cadeia = NovoGrupo(o, QStringLiteral("Cadeia"));
        A2 = NovaActividade(o, cadeia, QStringLiteral("Topo"), QStringLiteral("m2"));
        B2 = NovaActividade(o, cadeia, QStringLiteral("Segundo"), QStringLiteral("m2"));
        C2 = NovaActividade(o, cadeia, QStringLiteral("Terceiro"), QStringLiteral("m3"));
        D2 = NovaActividade(o, cadeia, QStringLiteral("Quarto"), QStringLiteral("kg"));
        RecursoEmActividade(o, A2, f.R1, 1);   // 1000
        RecursoEmActividade(o, B2, f.R2, 1);   // 2500
        RecursoEmActividade(o, C2, f.R3, 1);   // 400
        RecursoEmActividade(o, D2, f.R1, 2);   // 2000
        ActividadeEmActividade(o, A2, B2, 2);
        ActividadeEmActividade(o, B2, C2, 3);
        ActividadeEmActividade(o, C2, D2, 4);
        Artigo a;
        a.capitulo = 1;
        // Follows the fixture's four lines, which take the places 1 to 4.
        a.ordem = 5;
        a.art = QStringLiteral("1.4");
        a.descricao = QStringLiteral("Cadeia");
        // Ten units with one A2 each give the chain its quantities: 10 of A2, 20 of B2, 60 of C2
        // and 240 of D2.
        a.quantidade = 10.0;
        artigoCadeia = NovoArtigo(o, a);
        ActividadeEmArtigo(o, artigoCadeia, A2, 1);
        t.commit();
    }
    void TearDown() override
    {
        // Unregistered while the object still exists, so that no pointer to a destroyed member
        // stays behind.
        JanelaPrincipal::Regista(nullptr);
        // A test's menu executor may hold references to that test's local variables, which are
        // gone by now.
        PopUp::DefineExecutorMenu({});
        // The windows that tests declare as locals are already destroyed here; this deletes the
        // ones still registered as loaded.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
    }

    static int linha(const frmActividades &w, qint64 id) { return w.LinhaDe(id); }
    static qint64 conta(const QString &sql, const db::Params &p = {}) { return DbOrcamento.scalar(sql, p).toLong(); }
    // Asks a newly made price engine, so the figure comes from the budget and not from what the
    // window has in its grid.
    static double custo(qint64 actividade)
    {
        return MotorPrecos(DbOrcamento, TabelasOrcamento::ConjuntoActual()).CustoActividade(actividade);
    }
    // The activity's composition as stored: its links and resource rows, with their quantities.
    static QStringList composicao(qint64 actividade)
    {
        // Activities come first and then resources, each in the order they were added. The IDs of
        // the link rows are left out, so a copied composition compares equal to its source. D2
        // gives one entry: R, the ID of R1, then x2.
        QStringList c;
        db::Recordset l = DbOrcamento.openRecordset(
            QStringLiteral("SELECT Actividade2, QuantidadeActividade FROM ActvActv WHERE Actividade1 = ? ORDER BY ID"), {actividade});
        for (; !l.eof(); l.moveNext())
            c << QStringLiteral("A%1x%2").arg(l.value(0).toLong()).arg(l.value(1).toDouble());
        db::Recordset r = DbOrcamento.openRecordset(
            QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM ActvRecursos WHERE Actividade = ? ORDER BY ID"), {actividade});
        for (; !r.eof(); r.moveNext())
            c << QStringLiteral("R%1x%2").arg(r.value(0).toLong()).arg(r.value(1).toDouble());
        return c;
    }
    // Types one text over a range of rows, the way a user does with several rows selected. The box
    // is left with the cancel flag cleared, so the text is taken.
    static void escreve(frmActividades &w, int de, int ate, int coluna, const QString &texto)
    {
        w.MSFG->select(de, coluna, ate, coluna);
        int f2 = ui::vbKeyF2;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = false;
        w.TXT_LostFocus();
    }
    // The column decides what is copied: the price and total columns stand for the whole
    // composition, the name, unit and group columns for that one field.
    static void copia(frmActividades &w, qint64 id, int coluna)
    {
        w.MSFG->select(linha(w, id), coluna, linha(w, id), coluna);
        w.Copiar();
    }
    static void cola(frmActividades &w, qint64 id, int coluna)
    {
        w.MSFG->select(linha(w, id), coluna, linha(w, id), coluna);
        w.colar();
    }
    // Formats an amount in escudos as the list shows it: 56400 / 200.482 gives 281.32.
    static QString moeda(double escudos) { return Texto::Moeda(escudos / DivisorMoeda); }

    FixtureOrcamento f;
    ActividadesPrincipal principal;
    qint64 cadeia = 0, A2 = 0, B2 = 0, C2 = 0, D2 = 0, artigoCadeia = 0;
};

// Expected prices are written out level by level so that each path can be followed. For A2 that is
// 1000 + 5000 + 2400 + 48000 = 56400, because one A2 holds 2 of B2, 6 of C2 and 24 of D2.
TEST_F(frmActividadesTest, ShowsEachActivitysPriceAndTheQuantityTheBudgetUsesDownEveryPath)
{
    struct Caso
    {
        qint64 *id;
        double preco, quantidade;
    };
    {
        // Lives in a scope of its own, so this window is gone before the budget is changed below.
        frmActividades w;
        // Three activities from the fixture and four from the chain.
        EXPECT_EQ(w.NRegistos, 7);
        const Caso casos[] = {
            {&A2, 1000 + 2 * 2500 + 6 * 400 + 24 * 2000, 10}, {&B2, 2500 + 3 * 400 + 12 * 2000, 20},
            {&C2, 400 + 4 * 2000, 60},                         {&D2, 2000, 240},
            {&f.C, 2400, 4 * 10 * 2 * 3 + 3},                  // through A and B, and art3's own line
        };
        // Rows are found by ID, so these checks do not depend on the order of the list. For the
        // fixture's C, the 243 is 240 through art1 plus 3 from art3.
        for (const Caso &c : casos) {
            const int r = linha(w, *c.id);
            ASSERT_GT(r, 0);
            EXPECT_EQ(w.MSFG->TextMatrix(r, ColActv::ColId), QString::number(*c.id));
            EXPECT_EQ(w.MSFG->TextMatrix(r, ColActv::ColQuantidade), FuncoesPublicas::FormataNumero(c.quantidade, 2));
            EXPECT_EQ(w.MSFG->TextMatrix(r, ColActv::ColPreco), moeda(c.preco));
            EXPECT_EQ(w.MSFG->TextMatrix(r, ColActv::ColTotal), moeda(c.preco * c.quantidade));
        }
        EXPECT_EQ(w.MSFG->TextMatrix(linha(w, A2), ColActv::ColGrupo), QStringLiteral("Cadeia"));
        // Load order: group, then name.
        EXPECT_LT(linha(w, D2), linha(w, B2));
        EXPECT_LT(linha(w, f.A), linha(w, A2));
    }

    // A second path from A2 to C2 (5 per unit) counts again, in price and in quantity.
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, A2, C2, 5);
    // A new window, because the first one loaded before the link existed. A2 now costs 56400 +
    // 42000 = 98400.
    frmActividades w;
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, A2), ColActv::ColPreco), moeda(56400 + 5 * 8400));
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, C2), ColActv::ColQuantidade), FuncoesPublicas::FormataNumero(60 + 50, 2));
    // D2 follows C2: 110 units of C2 with 4 each make 440.
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, D2), ColActv::ColQuantidade), FuncoesPublicas::FormataNumero(4 * 110, 2));
}

// An activity whose name was cut from a longer text shows that whole text as its name's tip, while
// the name is its first part; the others, and the other columns, show none.
TEST_F(frmActividadesTest, AnActivitysLongTextIsItsNamesTip)
{
    QString texto;
    // Stops at 340 characters, the first length past the limit, which leaves the text well beyond
    // the 250 kept as the name.
    for (int i = 0; texto.size() < 320; ++i)
        texto += QStringLiteral("Betonagem de sapatas %1, ").arg(i);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET Nome = ?, TextoLongo = ? WHERE ID = ?"),
                        {texto.left(250), texto, D2});
    frmActividades w;
    w.show();
    w.resize(1400, 900);
    ASSERT_GT(linha(w, D2), 0);
    // Scrolls the row into view, so that there is a visible cell to ask a tip of.
    w.MSFG->setTopRow(linha(w, D2));
    EXPECT_EQ(dicaCelula(*w.MSFG, linha(w, D2), ColActv::ColNome), texto);
    EXPECT_EQ(dicaCelula(*w.MSFG, linha(w, D2), ColActv::ColUnidade), kNenhumaDica);
    EXPECT_EQ(dicaCelula(*w.MSFG, linha(w, B2), ColActv::ColNome), kNenhumaDica);
    // A name typed otherwise is no longer the first part of that text, which then shows no more.
    escreve(w, linha(w, D2), linha(w, D2), ColActv::ColNome, QStringLiteral("Sapatas"));
    ASSERT_EQ(w.MSFG->TextMatrix(linha(w, D2), ColActv::ColNome), QStringLiteral("Sapatas"));
    EXPECT_EQ(dicaCelula(*w.MSFG, linha(w, D2), ColActv::ColNome), kNenhumaDica);
}

TEST_F(frmActividadesTest, AStoredLoopIsReportedAndTheListStillLoads)
{
    // Written by plain SQL, not through the creation functions. B2 holds C2, C2 holds D2, and now
    // D2 holds B2, so following the links blindly would not end.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 1)"),
                        {D2, B2});
    // Queued before the window exists, since the loop is reported while the constructor loads the
    // list.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    frmActividades w;
    EXPECT_EQ(w.NRegistos, 7);
    // The link that closes the loop carries nothing: the chain's figures stay as they were.
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, D2), ColActv::ColQuantidade), FuncoesPublicas::FormataNumero(240, 2));
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, A2), ColActv::ColPreco), moeda(56400));
}

TEST_F(frmActividadesTest, ANameTypedOverFiveRowsRenamesEachWithAnUndoStepAndTheUnitIsCutToFive)
{
    frmActividades w;
    // The undo stack is a global and may already hold steps, so the test counts from its present
    // size.
    const std::size_t passos = PilhaAnular.size();
    // Rows 3 to 7 are the last five of the seven activities.
    escreve(w, 3, 7, ColActv::ColNome, QStringLiteral("Nova designação"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE Nome = 'Nova designação'")), 5);
    EXPECT_EQ(PilhaAnular.size(), passos + 5);
    for (int r = 3; r <= 7; ++r)
        EXPECT_EQ(w.MSFG->TextMatrix(r, ColActv::ColNome), QStringLiteral("Nova designação"));
    // The row just above the selection must keep its own name.
    EXPECT_NE(w.MSFG->TextMatrix(2, ColActv::ColNome), QStringLiteral("Nova designação"));

    // A unit longer than five characters is stored, and shown, cut to five; a copied unit pastes.
    escreve(w, linha(w, B2), linha(w, B2), ColActv::ColUnidade, QStringLiteral("metros"));
    // The database is checked as well as the grid: "metros" has six characters and loses its last
    // one in both.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Unidade FROM Actividades WHERE ID = ?"), {B2}).toText(), QStringLiteral("metro"));
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, B2), ColActv::ColUnidade), QStringLiteral("metro"));
    copia(w, A2, ColActv::ColUnidade);
    cola(w, C2, ColActv::ColUnidade);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Unidade FROM Actividades WHERE ID = ?"), {C2}).toText(), QStringLiteral("m2"));
}

TEST_F(frmActividadesTest, AfterSortingByAmountEditsAndTheEditorActOnTheActivityShown)
{
    // Kept so that the global can be put back once the editor has closed; later tests share it.
    const bool automatica = ActualizacaoAutomatica;
    ActualizacaoAutomatica = true;
    frmActividades w;
    // Sorts by amount. Before this, row 4 held "Quarto", so an edit that still went by load order
    // would land on the wrong activity.
    w.UserControl11_Click();
    // Largest amount first: A (19900 x 40), B (9700 x 80), C (2400 x 243), then the chain's top
    // (56400 x 10).
    EXPECT_EQ(w.IdLinha(1), f.A);
    EXPECT_EQ(w.IdLinha(4), A2);
    // Compared as numbers, since formatted text sorts differently. The chain's last three amounts
    // are 554000, 504000 and 480000 escudos, close enough to show a wrong order.
    for (int r = 2; r < w.MSFG->Rows(); ++r)
        EXPECT_GE(Texto::Numero(w.MSFG->TextMatrix(r - 1, ColActv::ColPTotal)).value_or(-1),
                  Texto::Numero(w.MSFG->TextMatrix(r, ColActv::ColPTotal)).value_or(-1));

    escreve(w, 4, 4, ColActv::ColNome, QStringLiteral("Topo renomeado"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Actividades WHERE ID = ?"), {A2}).toText(),
              QStringLiteral("Topo renomeado"));

    // The editor opens on the activity of the row, and its new price lands on that activity's row.
    scriptedHost().expectModal(
        [this](QWidget &janela) {
            // Runs when the editor opens, in the middle of the double click below. The window name
            // given with the expectation is what makes this cast valid.
            auto &e = static_cast<frmActvRec &>(janela);
            EXPECT_EQ(e.NumeroActividadeSeleccionada, A2);
            for (int r = 1; r < e.MSFG->Rows(); ++r) {
                // The kind is checked along with the ID, because an activity may have the same
                // number as the resource R1.
                if (!e.linha(r)->actividade && e.linha(r)->componente == f.R1) {
                    EXPECT_TRUE(e.GravaCelula(r, frmActvRec::ColPreco, QStringLiteral("20")));
                }
            }
            // Accepts the editor, so that the list gets to update the row it was opened from.
            e.Ok_Click();
            return 0;
        },
        QStringLiteral("frmActvRec"));
    w.MSFG->select(4, ColActv::ColNome, 4, ColActv::ColNome);
    w.MSFG_DblClick();
    ActualizacaoAutomatica = automatica;
    // The expected price is taken from the engine after the edit, since R1 also enters the chain
    // further down, through D2.
    const double novo = custo(A2);
    // Shows that the edit reached the budget; without it the checks below could pass on the old
    // price.
    EXPECT_NE(novo, 56400);
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, A2), ColActv::ColPreco), moeda(novo));
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, A2), ColActv::ColTotal), moeda(novo * 10));
    // The selection must still be on the edited activity, wherever its row now stands.
    EXPECT_EQ(w.IdLinha(w.MSFG->Row()), A2);
}

TEST_F(frmActividadesTest, RemovingAUsedActivityAsksAndTakesItsUsesWithIt)
{
    frmActividades w;
    w.MSFG->select(linha(w, B2), ColActv::ColNome, linha(w, B2), ColActv::ColNome);
    // B2 is used by A2, so the removal has to ask first; Cancel must leave it stored.
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1038));
    w.Remover_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE ID = ?"), {B2}), 1);

    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1038));
    w.Remover_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE ID = ?"), {B2}), 0);
    // B2 stood on both sides of this table, as part of A2 and as holder of C2, and both links must
    // go.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade1 = ? OR Actividade2 = ?"), {B2, B2}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Actividade = ?"), {B2}), 0);
    EXPECT_EQ(w.NRegistos, 6);
    // Zero means that the activity has no row left in the list.
    EXPECT_EQ(linha(w, B2), 0);

    // Used by an article only: asked too, and its article line goes.
    w.MSFG->select(linha(w, A2), ColActv::ColNome, linha(w, A2), ColActv::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1038));
    w.Remover_Click();
    // The line that tied A2 to the article goes too; the article itself is not touched by this
    // check.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Artigo = ?"), {artigoCadeia}), 0);
    // Used nowhere: removed without a question.
    w.MSFG->select(linha(w, C2), ColActv::ColNome, linha(w, C2), ColActv::ColNome);
    // No message is scripted here: the one activity that held C2 was B2, removed above together
    // with its links.
    w.Remover_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE ID = ?"), {C2}), 0);
}

TEST_F(frmActividadesTest, WhileReBudgetingRemovalIsRefusedAndEditsLandInTheCopies)
{
    // The copies are created, then filled, then the mode is switched on, and the window comes
    // last, because it picks its tables and colour from the mode.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    ModoReorcamentacao = true;
    frmActividades w;
    EXPECT_EQ(w.MSFG->BackColor(), RGB(170, 245, 190));
    w.MSFG->select(linha(w, D2), ColActv::ColNome, linha(w, D2), ColActv::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(505));
    w.Remover_Click();
    // The refused removal must leave the copied row where it was.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ROActividades WHERE ID = ?"), {D2}), 1);

    escreve(w, linha(w, D2), linha(w, D2), ColActv::ColNome, QStringLiteral("Só na cópia"));
    // The same ID exists in both tables: the new name has to be in the copy, while the original
    // still reads "Quarto".
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROActividades WHERE ID = ?"), {D2}).toText(), QStringLiteral("Só na cópia"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Actividades WHERE ID = ?"), {D2}).toText(), QStringLiteral("Quarto"));
    ModoReorcamentacao = false;
}

TEST_F(frmActividadesTest, APasteThatWouldMakeAnActivityHoldItselfIsRefusedAndChangesNothing)
{
    frmActividades w;
    // Copying from the price column takes the composition of A2, which holds each of the three
    // targets directly or further down.
    copia(w, A2, ColActv::ColPreco);
    const struct
    {
        qint64 *alvo;
        // The message depends on how deep the target lies under A2: B2 is one level down, C2 two
        // and D2 three.
        int texto;
    } casos[] = {{&B2, 1042}, {&C2, 1049}, {&D2, 1050}};
    for (const auto &c : casos) {
        const QStringList antes = composicao(*c.alvo);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.texto));
        cola(w, *c.alvo, ColActv::ColPreco);
        EXPECT_EQ(composicao(*c.alvo), antes) << c.texto;
    }
    // Into another column, or into the copied activity itself: nothing at all.
    const QStringList antes = composicao(f.C);
    // A composition copied from the price column has no meaning in the quantity column, so nothing
    // is pasted and no message is expected.
    cola(w, f.C, ColActv::ColQuantidade);
    cola(w, A2, ColActv::ColPreco);
    EXPECT_EQ(composicao(f.C), antes);
}

TEST_F(frmActividadesTest, APastedCompositionReplacesTheTargetsWhollyOrNotAtAll)
{
    using namespace EscritaOrcamento;
    // A composition worth 12.34 € shows as such, not rounded to whole euros.
    const qint64 recurso = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Tinta"), QStringLiteral("l"),
                                       12.34 * DivisorMoeda, QStringLiteral("01-01-2024"));
    // This source has the paint as its one component, so its price is exactly the 12.34 € above,
    // about 2473.95 escudos.
    const qint64 E = NovaActividade(DbOrcamento, cadeia, QStringLiteral("Pintura"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, E, recurso, 1);
    const qint64 F = NovaActividade(DbOrcamento, cadeia, QStringLiteral("Vazia"), QStringLiteral("m2"));
    // Opened after both new activities exist, so that each has a row to copy from.
    frmActividades w;

    copia(w, E, ColActv::ColPreco);
    cola(w, D2, ColActv::ColPreco);
    // D2 loses its two units of R1 and holds what the source holds; nothing of the old composition
    // is mixed in.
    EXPECT_EQ(composicao(D2), composicao(E));
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, D2), ColActv::ColPreco), FuncoesPublicas::FormataNumero(12.34, 2));
    // Pasting changes what D2 is made of, not where it is used, so its quantity stays at 240 and
    // the total is 2961.60 €.
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, D2), ColActv::ColTotal), moeda(12.34 * DivisorMoeda * 240));
    // The same copy goes into several activities.
    cola(w, f.B, ColActv::ColPreco);
    EXPECT_EQ(composicao(f.B), composicao(E));

    // A failure after the target's rows were deleted leaves its old composition.
    const QStringList antesC = composicao(f.C);
    // Makes each insert of a resource row fail. A2 has a resource of its own, so pasting its
    // composition is sure to hit this.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ActvRecursos BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    copia(w, A2, ColActv::ColTotal);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    cola(w, f.C, ColActv::ColTotal);
    // The old rows must be back, which needs the deletion and the inserts to succeed or fail
    // together.
    EXPECT_EQ(composicao(f.C), antesC);
    // Dropped before the pastes that follow, which would otherwise run with the trigger in place.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DROP TRIGGER falha"));

    // An empty source empties the target, whose price shows a blank.
    copia(w, F, ColActv::ColTotal);
    cola(w, C2, ColActv::ColTotal);
    // An empty composition is a valid source and clears the target; it is not treated as having
    // nothing to paste.
    EXPECT_TRUE(composicao(C2).isEmpty());
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, C2), ColActv::ColPreco), QStringLiteral(" "));

    // A source deleted since the copy pastes nothing.
    copia(w, E, ColActv::ColPreco);
    // Deleted behind the window's back, so the row is still on screen and the copy still refers to
    // this ID.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Actividades WHERE ID = ?"), {E});
    const QStringList antesA = composicao(f.A);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5211));
    cola(w, f.A, ColActv::ColPreco);
    EXPECT_EQ(composicao(f.A), antesA);
}

TEST_F(frmActividadesTest, CtrlClickSumsAmountsAReClickTakesOneOutAndAPlainClickClears)
{
    frmActividades w;
    // Selects the cell before the click because the handler is called with coordinates 0, 0, which
    // do not point to it.
    auto clica = [&](qint64 id, int coluna, int shift) {
        w.MSFG->select(linha(w, id), coluna, linha(w, id), coluna);
        w.MSFG_MouseDown(1, shift, 0, 0);
    };
    // Each amount is rounded to cents before it is added, to match a sum of the figures on screen.
    // A2 gives 564000 / 200.482 = 2813.22, so 281322.
    auto centimos = [&](qint64 id) {
        return std::llround(custo(id) * w.actividade(linha(w, id))->quantidade / DivisorMoeda * 100);
    };
    const auto soma = [](qint64 c) -> QString { return QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(c / 100.0, 2) + SimboloMoeda; };
    for (qint64 id : {A2, B2, C2})
        clica(id, ColActv::ColTotal, ui::vbCtrlMask);
    EXPECT_EQ(principal.soma, soma(centimos(A2) + centimos(B2) + centimos(C2)));
    // The mark in this column records that the row is part of the sum; it is emptied when the row
    // is taken out.
    EXPECT_EQ(w.MSFG->TextMatrix(linha(w, B2), ColActv::ColSoma), QStringLiteral("S"));

    clica(B2, ColActv::ColTotal, ui::vbCtrlMask);
    EXPECT_EQ(principal.soma, soma(centimos(A2) + centimos(C2)));
    EXPECT_TRUE(w.MSFG->TextMatrix(linha(w, B2), ColActv::ColSoma).isEmpty());

    // Ctrl+click on the other summed column clears instead of adding.
    clica(D2, ColActv::ColQuantidade, ui::vbCtrlMask);
    EXPECT_TRUE(principal.soma.isEmpty());
    EXPECT_TRUE(w.MSFG->TextMatrix(linha(w, A2), ColActv::ColSoma).isEmpty());

    // The click before only cleared, so the same click now starts a new sum. It is a quantity, so
    // the label has no currency symbol.
    clica(D2, ColActv::ColQuantidade, ui::vbCtrlMask);
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(240, 2));
    clica(A2, ColActv::ColNome, 0);
    EXPECT_TRUE(principal.soma.isEmpty());
    EXPECT_TRUE(w.MSFG->TextMatrix(linha(w, D2), ColActv::ColSoma).isEmpty());
    // A cell without a style of its own returns null; -1 then stands for "no colour" and differs
    // from the mark's colour.
    EXPECT_NE(w.MSFG->cellStyle(linha(w, D2), ColActv::ColQuantidade) ? w.MSFG->cellStyle(linha(w, D2), ColActv::ColQuantidade)->backColor : -1,
              SomaSeleccao::CorMarca);
}

TEST_F(frmActividadesTest, TheGroupChosenIsTheOneWrittenAndANewActivityTakesTheRowsGroup)
{
    // Two groups with the same name, which a lookup by name could not tell apart; the test holds
    // only if the ID is used.
    const qint64 g1 = EscritaOrcamento::NovoGrupo(DbOrcamento, QStringLiteral("Duplo"));
    const qint64 g2 = EscritaOrcamento::NovoGrupo(DbOrcamento, QStringLiteral("Duplo"));
    frmActividades w;
    w.MSFG->select(linha(w, C2), ColActv::ColGrupo, linha(w, C2), ColActv::ColGrupo);
    ASSERT_TRUE(w.Combo1->isVisibleTo(&w));
    // The list box must open on the activity's present group, before anything is chosen.
    EXPECT_EQ(w.Combo1->currentData().toLongLong(), cadeia);
    const std::size_t passos = PilhaAnular.size();
    w.Combo1->setCurrentIndex(w.Combo1->findData(g2));
    // The handler is called by hand, as the user's choice would call it; it writes the group of
    // the selected row.
    w.Combo1_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM Actividades WHERE ID = ?"), {C2}).toLong(), g2);
    EXPECT_EQ(PilhaAnular.size(), passos + 1);
    EXPECT_NE(g1, g2);

    // Copied and pasted, a group goes by its ID too.
    copia(w, C2, ColActv::ColGrupo);
    cola(w, D2, ColActv::ColGrupo);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM Actividades WHERE ID = ?"), {D2}).toLong(), g2);

    // D2 now belongs to the second "Duplo", so the activity inserted from its row must get that
    // same ID.
    w.MSFG->select(linha(w, D2), ColActv::ColNome, linha(w, D2), ColActv::ColNome);
    w.Inserir_Click();
    // The highest ID is that of the activity just inserted.
    const qint64 nova = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM Actividades")).toLong();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM Actividades WHERE ID = ?"), {nova}).toLong(), g2);
    // The new activity goes to the end of the list and is selected, even though its group and name
    // would sort elsewhere.
    EXPECT_EQ(w.MSFG->Row(), w.MSFG->Rows() - 1);
    EXPECT_EQ(w.IdLinha(w.MSFG->Row()), nova);
    EXPECT_EQ(w.NRegistos, 8);
}

TEST_F(frmActividadesTest, WithoutAGroupOrOnALockedBudgetNothingIsWritten)
{
    {
        // Opened while the budget can still be written, then kept open while it is locked, so the
        // refusals come from a list that is fully loaded.
        frmActividades w;
        f.reabre(true);
        // Taken after the budget was opened again, so the comparison covers just the attempts that
        // follow.
        const QByteArray antes = f.conteudo();
        const int r = linha(w, C2);
        // Queues one refusal message, and is called before each attempt to write.
        auto bloqueado = [&] { scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506)); };
        bloqueado();
        escreve(w, r, r, ColActv::ColNome, QStringLiteral("X"));
        bloqueado();
        w.MSFG->select(r, ColActv::ColGrupo, r, ColActv::ColGrupo);
        w.Combo1->setCurrentIndex(0);
        w.Combo1_Click();
        bloqueado();
        w.Inserir_Click();
        bloqueado();
        w.MSFG->select(r, ColActv::ColNome, r, ColActv::ColNome);
        w.Remover_Click();
        // Copying reads without writing, so it needs no message; the paste after it does.
        copia(w, A2, ColActv::ColPreco);
        bloqueado();
        cola(w, f.C, ColActv::ColPreco);
        copia(w, A2, ColActv::ColNome);
        bloqueado();
        cola(w, f.C, ColActv::ColNome);
        // Compares the whole file, which would reveal a write to any table and not just to the
        // ones tried.
        EXPECT_EQ(f.conteudo(), antes);
        EXPECT_EQ(w.MSFG->TextMatrix(linha(w, C2), ColActv::ColNome), QStringLiteral("Terceiro"));
        // Made writable again because the statements below delete rows.
        f.reabre(false);
    }
    // Emptied until no group is left, so that a new activity has neither a selected row nor a
    // group to take one from.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Actividades"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos"));
    frmActividades w;
    EXPECT_EQ(w.NRegistos, 0);
    // Without a group the insertion is refused with a message, and the count below confirms that
    // no row was stored.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5210));
    w.Inserir_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Actividades")), 0);
}

TEST_F(frmActividadesTest, WhereUsedListsArticlesThenActivitiesAndTheMenuOffersTheCopyToThePriceDatabase)
{
    frmActividades w;
    w.MSFG->select(linha(w, f.C), ColActv::ColNome, linha(w, f.C), ColActv::ColNome);
    // Only direct uses are listed: art3 holds C itself, while art1 reaches it through A and B and
    // is left out.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("1.3 - Enchimento"));
    // The second message covers activities, and B is the one that holds C directly.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\nAssentamento"));
    w.utilizacao();
    // Looks at the last message shown, whose title carries the name of the activity asked about.
    EXPECT_EQ(scriptedHost().asked().back().title, Linguagens2::Traduz(4071) + QStringLiteral("Argamassa'"));
    // Cancel on the list of articles ends the query, so no second message is queued.
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("1.3 - Enchimento"));
    w.utilizacao(); // no activity follows

    QStringList activos, inactivos;
    // Acts as a menu user who looks and picks nothing: it sorts the visible items by enabled
    // state, and the null result runs no command.
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->isVisible() && !a->isSeparator())
                (a->isEnabled() ? activos : inactivos) << a->data().toString();
        return nullptr;
    });
    w.MSFG_MouseUp(2, 0, 0, 0);
    EXPECT_TRUE(inactivos.isEmpty());
    // The comparison covers order as well as content, so moving an item in the menu fails here
    // too.
    EXPECT_EQ(activos, (QStringList{"editar", "editartexto", "utilizacao", "copiarparabasededados", "inserir", "eliminar", "copiar", "colar"}));
}

} // namespace
