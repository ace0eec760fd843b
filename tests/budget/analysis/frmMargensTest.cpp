/*
 * Checks how the margins window turns six class multipliers into article margins, on a fixture
 * budget of one heading and two priced articles. Text typed through escreve is evaluated and
 * simulated in the window's labels; nothing reaches the database until Aplicar_Click. The tests
 * then compare the articles' Margem, the property rows and the number of reloads the open article
 * list was told to make. MargensOrcamento and the window registry are global, so TearDown resets
 * them after each test.
 */
#include "budget/FixtureResumo.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/engine/MargensOrcamento.h"
#include "budget/analysis/frmMargens.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// The unit-price list as the margins window sees it: a window that can be told to reload.
class ListaArtigosContada final : public ChildWindow
{
    Q_OBJECT

public:
    ListaArtigosContada() : ChildWindow(QStringLiteral("frmArtigos")) {}
    // Invokable, so it can be called by name through the meta-object by code that does not know
    // this class.
    Q_INVOKABLE void Actualizar() { ++actualizacoes; }
    int actualizacoes = 0;
};

// An article of 100 escudos of materials and 50 of labour, one of direct price only, and a
// chapter heading without cost.
class frmMargensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace EscritaOrcamento;
        db::Database &o = DbOrcamento;
        // The fixture brings articles of its own; they go first so that the label totals come from
        // the three made below.
        o.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        const qint64 mat = NovoRecurso(o, f.grupo, Materiais, QStringLiteral("m"), QStringLiteral("un"), 100, QStringLiteral("01-01-2024"));
        const qint64 mo = NovoRecurso(o, f.grupo, MaoDeObra, QStringLiteral("h"), QStringLiteral("un"), 50, QStringLiteral("01-01-2024"));
        // One Artigo serves the three inserts, so a field stays set until it is changed: the
        // heading is stored before quantidade becomes 2, and the direct-price article inherits
        // that 2 and the margin 1. Reordering the inserts would change the costs the tests count
        // on.
        Artigo l;
        l.ordem = 1;
        l.bold = true;
        l.art = QStringLiteral("1");
        l.descricao = QStringLiteral("Capitulo");
        l.margem = 1.05;
        capitulo = NovoArtigo(o, l);
        l.ordem = 2;
        l.bold = false;
        l.quantidade = 2.0;
        l.margem = 1;
        misto = NovoArtigo(o, l);
        RecursoEmArtigo(o, misto, mat, 1);
        RecursoEmArtigo(o, misto, mo, 1);
        l.ordem = 3;
        l.precoDirecto = 300.0;
        l.tipoPrecoDirecto = f.categoria;
        directo = NovoArtigo(o, l);
        MargensOrcamento = {1, 1, 1, 1, 1, 1};
        // Registered before the open below, which asks for the window by this name; the list must
        // be open for a reload to be counted.
        WindowRegistry::registerWindow(QStringLiteral("frmArtigos"), QStringLiteral("BVX"), WindowRegistry::Policy::Shared,
                                       [] { return new ListaArtigosContada(); });
        lista = qobject_cast<ListaArtigosContada *>(WindowRegistry::open(QStringLiteral("frmArtigos")));
    }
    void TearDown() override
    {
        if (lista)
            lista->close();
        WindowRegistry::clear();
        MargensOrcamento = {1, 1, 1, 1, 1, 1};
    }

    double margem(qint64 id) const
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM Artigos WHERE ID = ?"), {id}).toDouble();
    }

    // setText alone does not move the focus, so the handler that evaluates the box is called by
    // hand.
    static void escreve(frmMargens &w, int i, const QString &texto)
    {
        w.Text1[std::size_t(i)]->setText(texto);
        w.Text1_LostFocus(i);
    }

    RegionalPortugues regional;
    FixtureOrcamento f;
    qint64 capitulo = 0, misto = 0, directo = 0;
    ListaArtigosContada *lista = nullptr;
};

TEST_F(frmMargensTest, ANewBudgetShowsOneEverywhereAndTheCostsByClass)
{
    frmMargens w;
    w.show();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.Text1[std::size_t(i)]->text(), QStringLiteral("1,000")) << i;
    // Materials 2 x 100, labour 2 x 50, direct prices 2 x 300 escudos, in euros.
    EXPECT_EQ(w.Label1[0]->text(), FuncoesPublicas::FormataNumero(200 / DivisorMoeda, 2) + SimboloMoeda);
    EXPECT_EQ(w.Label1[5]->text(), FuncoesPublicas::FormataNumero(600 / DivisorMoeda, 2) + SimboloMoeda);
    // Multipliers of 1 add nothing to the cost, so the amount is zero and the overall ratio is 900
    // / 900.
    EXPECT_EQ(w.Label6[0]->text(), QStringLiteral("0,00 €"));
    EXPECT_EQ(w.Label6[7]->text(), QStringLiteral("1,000"));
}

TEST_F(frmMargensTest, TypedMultipliersAreEvaluatedRoundedOrRefusedAndOnlySimulate)
{
    const QByteArray antes = f.conteudo();
    frmMargens w;
    w.show();
    escreve(w, 0, QStringLiteral("1,1*1,1"));
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("1,210"));
    EXPECT_DOUBLE_EQ(w.multiplicadores()[0], 1.21);
    // (200 x 1.21 + 100 + 600) / 900
    EXPECT_EQ(w.Label6[7]->text(), FuncoesPublicas::FormataNumero((242.0 + 100 + 600) / 900, 3));
    // A zero is put back to the last accepted value with no message scripted, while 1,2*-3 gives
    // -3.6 and is refused with one. The answer has to be scripted before the call that raises the
    // message.
    escreve(w, 0, QStringLiteral("0"));
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("1,210"));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    escreve(w, 0, QStringLiteral("1,2*-3"));
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("1,210"));
    EXPECT_DOUBLE_EQ(w.multiplicadores()[0], 1.21);
    w.Cancelar_Click();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(lista->actualizacoes, 0);
}

TEST_F(frmMargensTest, ApplyGivesEachArticleItsWeightedMarginAndKeepsTheMultipliers)
{
    frmMargens w;
    w.show();
    escreve(w, 0, QStringLiteral("1,2"));
    escreve(w, 1, QStringLiteral("1,1"));
    // Kept to three decimals: 1.333 is both the margin the direct-price article gets and the
    // multiplier stored.
    escreve(w, 5, QStringLiteral("1,3333"));
    w.Aplicar_Click();
    EXPECT_DOUBLE_EQ(margem(misto), 1.167);   // (120 + 55) / 150
    EXPECT_DOUBLE_EQ(margem(directo), 1.333); // direct price only
    EXPECT_DOUBLE_EQ(margem(capitulo), 1.05); // no cost: kept
    // Stored with a point and without trailing zeros although typed with a comma: 1,2 becomes 1.2,
    // and the untouched classes are written as 1.
    const QString linhas[] = {"1.2", "1.1", "1", "1", "1", "1.333"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaPrimeiraMargem + i).toText(), linhas[i]) << i;
    EXPECT_EQ(lista->actualizacoes, 1);
    EXPECT_FALSE(w.isVisible());

    // Read back in either form.
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaPrimeiraMargem, QStringLiteral("1,25"));
    EXPECT_DOUBLE_EQ(MargensTipo::Le(DbOrcamento, MargensOrcamento)[0], 1.25);
}

// Two margin windows read the multipliers, and each user types one and applies, the first user
// first. A multiplier of another class is kept and weighs in the second apply; the same class is
// refused, naming it and the value stored, and that window stays open showing what is stored.
TEST_F(frmMargensTest, TwoWindowsApplyingMarginsKeepEachOthersMultipliers)
{
    struct Caso
    {
        int classe; // typed in the second window, after the first typed materials
        const char *texto;
        const char *linhas[2]; // rows 6 and 7 once both applied
        double misto;
        bool recusado;
    };
    const Caso casos[] = {
        {1, "1,1", {"1.2", "1.1"}, 1.167, false}, // (120 + 55) / 150
        {0, "1,3", {"1.2", "1"}, 1.133, true},     // (120 + 50) / 150
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        // Clears the six rows between cases; otherwise the 1.1 stored by the first would remain in
        // row 7, where the second expects 1.
        for (int i = 0; i < 6; ++i)
            PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaPrimeiraMargem + i, QString());
        // Both windows are shown before either applies, so the second still holds the multipliers
        // from before the first apply. Opened later, it would start from the 1,2 already stored
        // and meet no conflict.
        frmMargens um, dois;
        um.show();
        dois.show();
        escreve(um, 0, QStringLiteral("1,2"));
        um.Aplicar_Click();
        escreve(dois, c.classe, QString::fromLatin1(c.texto));
        // Only the same-class case scripts a message: its text takes the class's caption and the
        // stored multiplier as displayed, 1,200, not the 1,3 just typed.
        if (c.recusado)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(Linguagens2::Traduz(3015), QStringLiteral("1,200")));
        dois.Aplicar_Click();
        EXPECT_TRUE(scriptedHost().drained());
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaPrimeiraMargem + i).toText(),
                      QString::fromLatin1(c.linhas[i]))
                << i;
        EXPECT_DOUBLE_EQ(margem(misto), c.misto);
        EXPECT_EQ(dois.isVisible(), c.recusado);
        if (c.recusado) {
            EXPECT_EQ(dois.Text1[0]->text(), QStringLiteral("1,200"));
        }
        scriptedHost().reset();
    }
}

TEST_F(frmMargensTest, ABudgetWithoutTheMarginRowsShowsTheMultipliersInUseAndGetsTheRowsOnApply)
{
    // Keeps the five rows with the lowest IDs. The margin rows start at row 6, so none is left,
    // and applying adds one for each class: 5 + 6 = 11.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Propriedades WHERE ID > (SELECT MIN(ID) + 4 FROM Propriedades)"));
    ASSERT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 5);
    MargensOrcamento = {1.1, 1, 1, 1, 1, 1};
    const QByteArray antes = f.conteudo();
    frmMargens w;
    w.show();
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("1,100"));
    EXPECT_EQ(f.conteudo(), antes); // looking writes nothing
    w.Aplicar_Click();
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 11);
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 6).toText(), QStringLiteral("1.1"));
    EXPECT_DOUBLE_EQ(margem(misto), 1.067); // (110 + 50) / 150
}

TEST_F(frmMargensTest, ALockedBudgetRefusesToApplyAndKeepsEveryTable)
{
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    frmMargens w;
    w.show();
    escreve(w, 0, QStringLiteral("1,5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w.Aplicar_Click();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(lista->actualizacoes, 0);
    // A locked budget closes the window after the message, whereas a conflicting multiplier leaves
    // it open.
    EXPECT_FALSE(w.isVisible());
    f.reabre(false);
}

} // namespace

#include "frmMargensTest.moc"
