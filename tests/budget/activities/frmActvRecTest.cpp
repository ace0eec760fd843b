/*
 * Drives the activity editor frmActvRec through cell edits, insertions, removals, keys, drags and
 * menus, and checks the outcome against the grid, the stored rows and the cost that a separate
 * MotorPrecos works out from the same database. The tables hold amounts in escudos, while the
 * editor shows them divided by DivisorMoeda, so expected values are converted before they are
 * compared. The databases, the clock, the menu executor and the scripted dialog host are shared
 * state outside the windows. Message and window answers therefore have to be queued before the
 * action that raises them, and the fixture puts the clock and the menu executor back after each
 * test. The last test leaves the fixture aside and works on a generated example budget.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "budget/activities/frmActvRec.h"
#include "budget/list/frmArtigos.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using Col = frmActvRec::Coluna;
namespace Texto = ListaArtigosTexto;

// The tests lean on a small tree of compositions. C costs 2 x 1000 (R1) + 1 x 400 (R3) = 2400
// escudos, B costs 2500 + 3 x 2400 = 9700, and A costs 2 x 9700 + 0.5 x 1000 (R1) = 19900. R1 is
// in both A and C, so a change to its price reaches A by two ways.
class frmActvRecTest : public ::testing::Test
{
protected:
    // Windows must be registered before a test makes the editor open another one by name. The
    // clock is fixed at 9 March 2026 so that the date stamped on a changed or copied resource can
    // be compared as "09-03-2026".
    void SetUp() override
    {
        registerBudgetWindows();
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    }
    // Clock and menu executor are static and would carry over into the next test. A menu lambda
    // may also hold references to the locals of the test that set it, so it must not stay in place
    // once that test has ended.
    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        PopUp::DefineExecutorMenu({});
    }

    // An editor loaded on an activity of the budget, as its openers load it.
    std::unique_ptr<frmActvRec> editor(qint64 actividade)
    {
        // The three fields tell the editor what to load, so they are set before CarregaFlexGrid.
        // The window is not shown here; tests that check visibility call show() themselves.
        auto w = std::make_unique<frmActvRec>();
        w->NumeroActividadeSeleccionada = actividade;
        w->ActividadeDeOrcamento = true;
        w->NomeBase = CaminhoOrcamento;
        w->CarregaFlexGrid();
        return w;
    }
    // Finds the grid row of a component, or -1 if it has no line. Row 0 is the heading, so the
    // search starts at 1. The kind is compared as well as the ID because activities and resources
    // live in separate tables and may share a number.
    static int linhaDe(const frmActvRec &w, qint64 componente, bool actividade)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.linha(r)->componente == componente && w.linha(r)->actividade == actividade)
                return r;
        return -1;
    }
    // Cost in escudos according to the pricing engine, the yardstick for the editor's own total.
    // An engine is built on every call, so nothing held by an earlier one can hide a change just
    // written.
    static double custo(qint64 actividade)
    {
        MotorPrecos m(DbOrcamento, TabelasOrcamento::Conjunto::Base);
        return m.CustoActividade(actividade);
    }
    // Joins all columns of one stored row with '|', so comparing two snapshots shows a change in
    // any field, not just the one a test has in mind. The table name is put into the text because
    // SQL placeholders can stand for values but not for tables; the ID is bound.
    static QString linhaGuardada(const QString &tabela, qint64 id)
    {
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(tabela), {id});
        QStringList v;
        for (int i = 0; i < rs.fieldCount(); ++i)
            v << rs.value(i).toText();
        return v.join(QLatin1Char('|'));
    }
    // Counts the links of the whole budget, sub-activities and resources together, so a refused
    // insertion can be shown to have added none in either table.
    static qint64 ligacoes()
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv")).toLong()
               + DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos")).toLong();
    }
    // ID of the link row between an activity and a resource. The quantity belongs to this row and
    // not to the resource, and the grid keeps the same ID in RowData of a resource's line.
    static qint64 ligacaoRecurso(qint64 actividade, qint64 recurso)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT ID FROM ActvRecursos WHERE Actividade = ? AND Recurso = ?"),
                                  {actividade, recurso}).toLong();
    }

    // GoogleTest builds a new test object for each test, so every test starts from its own fixture
    // budget, made before SetUp and released after TearDown.
    FixtureOrcamento f;
};

TEST_F(frmActvRecTest, ShowsSubActivitiesThenResourcesWithTheEnginesPrices)
{
    auto w = editor(f.A);
    ASSERT_EQ(w->MSFG->Rows(), 3);
    // Sub-activities come first, so this index also marks where resources begin: with one
    // sub-activity in row 1, the resource is in row 2.
    EXPECT_EQ(w->UltimaLinhaActividade, 1);
    // B = 2500 + 3 x 2400 = 9700 escudos, twice in A.
    EXPECT_EQ(w->MSFG->TextMatrix(1, Col::ColTipo), QStringLiteral("Ac"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, Col::ColId), QString::number(f.B));
    EXPECT_EQ(w->MSFG->TextMatrix(1, Col::ColNome), QStringLiteral("Assentamento"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, Col::ColPreco), Texto::Moeda(9700 / DivisorMoeda));
    EXPECT_EQ(w->MSFG->TextMatrix(1, Col::ColTotal), Texto::Moeda(19400 / DivisorMoeda));
    EXPECT_EQ(w->MSFG->TextMatrix(2, Col::ColTipo), Linguagens2::Traduz(3001));
    EXPECT_EQ(w->MSFG->TextMatrix(2, Col::ColQuantidade), Texto::Simples(0.5));
    EXPECT_EQ(w->MSFG->RowData(2), ligacaoRecurso(f.A, f.R1));
    EXPECT_DOUBLE_EQ(w->precoTotal(), custo(f.A) / DivisorMoeda);
    // The check above would pass if editor and engine were wrong in the same way; this one ties
    // both to the sum done by hand, 19400 + 500 = 19900 escudos.
    EXPECT_DOUBLE_EQ(w->precoTotal(), 19900 / DivisorMoeda);
    // B is used only here; Cimento also by C.
    EXPECT_NE(w->MSFG->cellStyle(1, Col::ColPreco) ? w->MSFG->cellStyle(1, Col::ColPreco)->underline : -1, 1);
    // A cell without a style of its own yields a null pointer, so this has to hold before the
    // underline is read.
    ASSERT_TRUE(w->MSFG->cellStyle(2, Col::ColPreco));
    EXPECT_EQ(w->MSFG->cellStyle(2, Col::ColPreco)->underline, 1);

    // C sits under B, which A holds, and an article uses it: used elsewhere.
    auto b = editor(f.B);
    const int c = linhaDe(*b, f.C, true);
    ASSERT_GT(c, 0);
    ASSERT_TRUE(b->MSFG->cellStyle(c, Col::ColPreco));
    EXPECT_EQ(b->MSFG->cellStyle(c, Col::ColPreco)->underline, 1);

    // An activity with no components leaves just the heading row and a total of zero.
    auto vazia = editor(EscritaOrcamento::NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Vazia"), QStringLiteral("un")));
    EXPECT_EQ(vazia->MSFG->Rows(), 1);
    EXPECT_EQ(vazia->precoTotal(), 0);
}

TEST_F(frmActvRecTest, AStoredLoopIsReportedAndTheEditorStillOpens)
{
    // A already holds B, so putting A inside B closes a loop, A to B to A. It is written straight
    // to the database because the editor's own insertion refuses it. A's own lines do not change,
    // hence still three rows.
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.B, f.A, 1);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    auto w = editor(f.A);
    EXPECT_EQ(w->MSFG->Rows(), 3);
    EXPECT_DOUBLE_EQ(w->precoTotal(), custo(f.A) / DivisorMoeda);
    w->CarregaFlexGrid(); // told once per window
}

TEST_F(frmActvRecTest, ACommitWritesOnlyTheEditedFieldAndRefusesAFaultyExpression)
{
    auto w = editor(f.C);
    const int r = linhaDe(*w, f.R1, false);
    const QString recurso = linhaGuardada(QStringLiteral("Recursos"), f.R1);

    // Quantities may be typed as expressions with a decimal comma: 2*3,5 is stored as 7. With R1
    // at 1000 escudos the line total becomes 7000.
    ASSERT_TRUE(w->GravaCelula(r, Col::ColQuantidade, QStringLiteral("2*3,5")));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                        {w->MSFG->RowData(r)}).toDouble(), 7);
    EXPECT_EQ(w->MSFG->TextMatrix(r, Col::ColQuantidade), FuncoesPublicas::FormataNumero(7, 3)); // "7,000" in Portuguese
    // The quantity is a field of the link, so the resource's row must come out identical in every
    // column.
    EXPECT_EQ(linhaGuardada(QStringLiteral("Recursos"), f.R1), recurso);
    EXPECT_EQ(w->MSFG->TextMatrix(r, Col::ColTotal), Texto::Moeda(7000 / DivisorMoeda));
    EXPECT_DOUBLE_EQ(w->precoTotal(), custo(f.C) / DivisorMoeda);

    // The message has to quote the faulty text. The commit returns false and the stored quantity
    // stays at the 7 of the previous edit.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*"));
    EXPECT_FALSE(w->GravaCelula(r, Col::ColQuantidade, QStringLiteral("2*")));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                        {w->MSFG->RowData(r)}).toDouble(), 7);

    // A name changes neither the price nor its date; a price sets both.
    ASSERT_TRUE(w->GravaCelula(r, Col::ColNome, QStringLiteral("Cimento cola")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("Cimento cola"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("01-01-2024"));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {f.R1}).toDouble(), 1000);
    // The stored unit can be shorter than the typed one: "sacos6" ends up as "sacos".
    ASSERT_TRUE(w->GravaCelula(r, Col::ColUnidade, QStringLiteral("sacos6")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Unidade FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("sacos"));

    // The price is typed in the displayed currency and stored in escudos: 10 x 200.482 = 2004.82.
    // The multiplication is done in floating point, so the check allows a tiny difference. The
    // date moves from 01-01-2024 to the day of the fixed clock.
    ASSERT_TRUE(w->GravaCelula(r, Col::ColPreco, QStringLiteral("10")));
    EXPECT_NEAR(DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {f.R1}).toDouble(), 2004.82, 1e-9);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("09-03-2026"));
    EXPECT_EQ(w->MSFG->TextMatrix(r, Col::ColPrecoSimples), Texto::Simples(10));
    EXPECT_DOUBLE_EQ(w->precoTotal(), custo(f.C) / DivisorMoeda);

    // What the editor shows after a reload is what it showed after the edits.
    const double antes = w->precoTotal();
    w->CarregaFlexGrid();
    EXPECT_DOUBLE_EQ(w->precoTotal(), antes);
}

// A quantity and a price each fine alone may make a line amount no total adds to the cent:
// whichever is typed second is refused and the file keeps the first.
TEST_F(frmActvRecTest, AQuantityAndAPriceThatTogetherMakeTooLargeAnAmountAreRefused)
{
    // Both orders are tried because each field has its own commit path to the limit. 1e7 alone
    // passes against the other field's ordinary value, but 1e7 x 1e7 = 1e14 does not.
    const struct
    {
        int primeira;
        int segunda;
    } casos[] = {{Col::ColQuantidade, Col::ColPreco}, {Col::ColPreco, Col::ColQuantidade}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.primeira);
        auto w = editor(f.C);
        const int r = linhaDe(*w, f.R1, false);
        ASSERT_TRUE(w->GravaCelula(r, c.primeira, QStringLiteral("1e7")));
        // The snapshots are taken after the first, accepted edit, so the checks show that the
        // refusal kept that value and did not go back to the fixture's.
        const QString recurso = linhaGuardada(QStringLiteral("Recursos"), f.R1);
        const double quantidade = DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                                     {w->MSFG->RowData(r)}).toDouble();
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6920).arg(QStringLiteral("1e7")));
        EXPECT_FALSE(w->GravaCelula(r, c.segunda, QStringLiteral("1e7")));
        EXPECT_EQ(linhaGuardada(QStringLiteral("Recursos"), f.R1), recurso);
        EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                            {w->MSFG->RowData(r)}).toDouble(), quantidade);
        // Put back for the next case.
        ASSERT_TRUE(w->GravaCelula(r, Col::ColQuantidade, QStringLiteral("1")));
        // Both fields return to 1 because the cases share one budget. If the quantity stayed at
        // 1e7, the second case would have its first price refused and stop there.
        ASSERT_TRUE(w->GravaCelula(r, Col::ColPreco, QStringLiteral("1")));
    }
}

// An activity's price reaches the articles that use it at any depth: with art1 at 1e7 m2, a
// price or a quantity in C (held by A through B) that takes art1 past the limit is refused.
TEST_F(frmActvRecTest, AChangeThatTakesAnArticleUsingTheActivityPastTheLimitIsRefused)
{
    // The article's quantity is set directly, which makes any rise in the cost of A weigh ten
    // million times in art1.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 1e7 WHERE ID = ?"), {f.art1});
    const struct
    {
        // R1 enters one unit of A 2 x 3 x 2 = 12 times through B and C, and 0.5 times directly. A
        // price of 1e5 therefore gives 12.5 x 1e5 = 1.25e6 per unit of A, before art1's 1e7 m2
        // multiply it. The line in C is modest by itself; it is the article that goes over.
        int coluna;
        const char *texto;
    } casos[] = {{Col::ColPreco, "1e5"}, {Col::ColQuantidade, "1e4"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        auto w = editor(f.C);
        const int r = linhaDe(*w, f.R1, false);
        const QString recurso = linhaGuardada(QStringLiteral("Recursos"), f.R1);
        const double quantidade = DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                                     {w->MSFG->RowData(r)}).toDouble();
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6920).arg(QLatin1String(c.texto)));
        EXPECT_FALSE(w->GravaCelula(r, c.coluna, QLatin1String(c.texto)));
        EXPECT_EQ(linhaGuardada(QStringLiteral("Recursos"), f.R1), recurso);
        EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                            {w->MSFG->RowData(r)}).toDouble(), quantidade);
    }
    // Once art1 is back to 10 m2 the same price is taken.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 10 WHERE ID = ?"), {f.art1});
    auto w = editor(f.C);
    EXPECT_TRUE(w->GravaCelula(linhaDe(*w, f.R1, false), Col::ColPreco, QStringLiteral("1e5")));
}

// A sub-activity is refused if it is the edited activity, if it holds the edited activity at some
// depth, or if it is already a line. Each reason has its own message.
TEST_F(frmActvRecTest, InsertionRefusesLoopsAndDuplicatesItemByItem)
{
    struct Caso
    {
        qint64 editada, escolhida;
        int texto;
    };
    const Caso casos[] = {
        {f.C, f.C, 1042}, // itself
        {f.C, f.B, 1049}, // B holds C
        {f.C, f.A, 1050}, // A holds B, which holds C
        {f.A, f.B, 1054}, // already a line of A
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        auto w = editor(c.editada);
        // Counted before the insertion and compared after it: the refusal must leave both link
        // tables as they were.
        const qint64 antes = ligacoes();
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.texto));
        w->InsereSubActividades({{c.escolhida, QString()}});
        EXPECT_EQ(ligacoes(), antes);
    }

    // Three chosen, the second refused: the first and the third are linked, the third current.
    const qint64 d = EscritaOrcamento::NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Reboco"), QStringLiteral("m2"));
    auto w = editor(d);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1042));
    // The list is handled item by item, so the refusal of d inside itself does not stop B from
    // being linked. C is then a line of d and also sits inside B; that is no duplicate, since the
    // check concerns d's own lines. New lines start with quantity 1 and the last one linked
    // becomes current.
    w->InsereSubActividades({{f.C, QString()}, {d, QString()}, {f.B, QString()}});
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade1 = ?"), {d}).toLong(), 2);
    EXPECT_EQ(w->IdEscolhido, f.B);
    ASSERT_EQ(w->MSFG->Rows(), 3);
    EXPECT_EQ(w->linha(w->MSFG->Row())->componente, f.B);
    EXPECT_DOUBLE_EQ(w->linha(w->MSFG->Row())->quantidade, 1);

    w->InsereRecursos({{f.R2, QString()}});
    EXPECT_EQ(w->linha(w->MSFG->Row())->componente, f.R2);
    // The second member of the pair is the name that the message quotes in front of its text; the
    // earlier calls leave it empty and expect the bare message.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("'Pedreiro' ") + Linguagens2::Traduz(1054));
    w->InsereRecursos({{f.R2, QStringLiteral("Pedreiro")}});
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Actividade = ?"), {d}).toLong(), 1);
}

TEST_F(frmActvRecTest, DuplicateCopiesTheResourceBesideTheOriginalAndFitsTheName)
{
    // 2.5 differs from the quantity 1 of a newly inserted line, so the check below can tell a
    // copied quantity from a default one.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ActvRecursos SET QuantidadeRecurso = 2.5 WHERE ID = ?"), {ligacaoRecurso(f.A, f.R1)});
    auto w = editor(f.A);
    const int r = linhaDe(*w, f.R1, false);
    w->MSFG->select(r, Col::ColNome, r, Col::ColNome);
    w->duplicar_click();
    const qint64 copia = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Recursos WHERE Nome = ?"), {QStringLiteral("Cimento (c)")}).toLong();
    ASSERT_GT(copia, 0);
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                        {ligacaoRecurso(f.A, copia)}).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE ID = ?"),
                                        {ligacaoRecurso(f.A, f.R1)}).toDouble(), 2.5);
    // Section 1 onward leaves out the ID, the one column that is bound to differ. Group, unit and
    // price follow the original; the name gains the suffix and the date is that of the fixed
    // clock, not the original's.
    EXPECT_EQ(linhaGuardada(QStringLiteral("Recursos"), copia).section(QLatin1Char('|'), 1),
              QStringLiteral("%1|0|Cimento (c)|kg|1000|09-03-2026").arg(f.grupo));
    EXPECT_EQ(w->linha(w->MSFG->Row())->componente, copia);
    // The edit box opens on the new name with the suffix selected, so typing replaces "(c)" at
    // once.
    EXPECT_EQ(w->TXT->selectedText(), QStringLiteral("(c)"));
    w->TXT->hide();

    // The suffix with its space takes 4 characters. A name of 100 is cut to 96 before it is added,
    // so the copy's name is again 100 long.
    const QString longo(100, QLatin1Char('x'));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET Nome = ? WHERE ID = ?"), {longo, f.R3});
    auto c = editor(f.C);
    c->MSFG->select(linhaDe(*c, f.R3, false), Col::ColNome, linhaDe(*c, f.R3, false), Col::ColNome);
    c->duplicar_click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE Nome = ?"),
                                 {QString(QString(96, QLatin1Char('x')) + QStringLiteral(" (c)"))}).toLong(), 1);

    c->MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    auto b = editor(f.B);
    b->MSFG->select(linhaDe(*b, f.C, true), Col::ColNome, linhaDe(*b, f.C, true), Col::ColNome);
    // On a sub-activity's line the same command answers with a message.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1030));
    b->duplicar_click();
}

// Removal deletes the link row and leaves the component. B and R1 must still exist at the end,
// since other compositions and articles may use them.
TEST_F(frmActvRecTest, RemovingTakesOnlyTheLinkAndKeepsTheResource)
{
    auto w = editor(f.A);
    w->MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    w->Remover_Click();
    // With no sub-activity left the index drops to 0, so the first resource is again at index + 1,
    // row 1. The current row is valid too, which lets the second removal run without a new
    // selection.
    EXPECT_EQ(w->UltimaLinhaActividade, 0);
    ASSERT_EQ(w->MSFG->Rows(), 2);
    EXPECT_EQ(w->linha(1)->componente, f.R1);
    w->Remover_Click();
    EXPECT_EQ(w->MSFG->Rows(), 1);
    EXPECT_EQ(w->precoTotal(), 0);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE ID = ?"), {f.R1}).toLong(), 1);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE ID = ?"), {f.B}).toLong(), 1);
}

TEST_F(frmActvRecTest, EveryWriteOnALockedBudgetOrThePriceDatabaseIsRefusedAndNothingChanges)
{
    f.reabre(true);
    // Taken after the budget is reopened as locked, so the comparison at the end covers just what
    // the editor did.
    const QByteArray antes = f.conteudo();
    {
        auto w = editor(f.A);
        const int r = linhaDe(*w, f.R1, false);
        w->MSFG->select(r, Col::ColNome, r, Col::ColNome);
        // One message for each of the six attempts below: two cell commits, a removal, a
        // duplication, a resource insertion and the insert command.
        for (int i = 0; i < 6; ++i)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        w->GravaCelula(r, Col::ColQuantidade, QStringLiteral("3"));
        w->GravaCelula(r, Col::ColNome, QStringLiteral("Outro"));
        w->MSFG->select(r, Col::ColNome, r, Col::ColNome);
        w->Remover_Click();
        w->MSFG->select(r, Col::ColNome, r, Col::ColNome);
        w->duplicar_click();
        w->InsereRecursos({{f.R2, QString()}});
        w->Inserir_Click();
    }
    // Compared once the editor is gone, so anything written while it was being destroyed would
    // show as well.
    EXPECT_EQ(f.conteudo(), antes);

    // A price-database activity opens to be looked at; writing it asks for administrator mode.
    const qint64 grupo = DbBaseDados.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    const qint64 r = EscritaOrcamento::NovoRecurso(DbBaseDados, grupo, 0, QStringLiteral("Areia"), QStringLiteral("m3"), 3000, QStringLiteral("01-01-2024"));
    const qint64 a = EscritaOrcamento::NovaActividade(DbBaseDados, grupo, QStringLiteral("Enchimento"), QStringLiteral("m3"));
    EscritaOrcamento::RecursoEmActividade(DbBaseDados, a, r, 2);
    // Same three fields as in editor(), but with ActividadeDeOrcamento false and the path of the
    // price database. The line shows 2 x 3000 = 6000 escudos.
    frmActvRec bd;
    bd.NumeroActividadeSeleccionada = a;
    bd.ActividadeDeOrcamento = false;
    bd.NomeBase = CaminhoBaseDados;
    bd.CarregaFlexGrid();
    ASSERT_EQ(bd.MSFG->Rows(), 2);
    EXPECT_DOUBLE_EQ(bd.precoTotal(), 6000 / DivisorMoeda);
    // The security window opens; closed without the mode, nothing is written.
    scriptedHost().expectModal([](QWidget &janela) { janela.close(); return 0; }, QStringLiteral("frmSeguranca"));
    // The request for the secret is turned down, so administrator mode is never reached; the
    // commit reports this, returns false and leaves the quantity at 2.
    scriptedHost().expectModal([](QWidget &) { return int(QDialog::Rejected); }, QStringLiteral("frmPedeSegredo"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1021));
    EXPECT_FALSE(bd.GravaCelula(1, Col::ColQuantidade, QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(DbBaseDados.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos")).toDouble(), 2);
}

// Three editors are open at once, each as a modal window of the one above. R3 at 10 euros makes C
// 2000 + 2004.82 = 4004.82 escudos, B 2500 + 3 x 4004.82 = 14514.46 and A 2 x 14514.46 + 500 =
// 29528.92. Each outer editor has to recalculate when the inner one returns.
TEST_F(frmActvRecTest, APriceChangedThreeLevelsDownReachesEveryLevel)
{
    auto a = editor(f.A);
    a->show();
    a->MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    scriptedHost().expectModal(
        [this](QWidget &janela) {
            auto &b = static_cast<frmActvRec &>(janela);
            EXPECT_EQ(b.NumeroActividadeSeleccionada, f.B);
            b.MSFG->select(linhaDe(b, f.C, true), Col::ColPreco, linhaDe(b, f.C, true), Col::ColPreco);
            // Queued inside the outer window's script, just before the key press that opens C,
            // because that window runs while the double click on A has not yet returned.
            scriptedHost().expectModal(
                [this](QWidget &janela) {
                    auto &c = static_cast<frmActvRec &>(janela);
                    EXPECT_EQ(c.NumeroActividadeSeleccionada, f.C);
                    EXPECT_TRUE(c.GravaCelula(linhaDe(c, f.R3, false), Col::ColPreco, QStringLiteral("10")));
                    c.Ok_Click();
                    return 0;
                },
                QStringLiteral("frmActvRec"));
            int tecla = '5';
            b.MSFG_KeyPress(tecla); // a key on a sub-activity's price opens its composition
            // A key code set to 0 means the key has been used up, so the '5' is not also taken as
            // text for the price.
            EXPECT_EQ(tecla, 0);
            // Checked after C has closed and while B is still open: B must already show the new
            // cost without being reloaded by hand.
            EXPECT_DOUBLE_EQ(b.precoTotal(), custo(f.B) / DivisorMoeda);
            b.Ok_Click();
            return 0;
        },
        QStringLiteral("frmActvRec"));
    a->MSFG_DblClick();
    const double novoC = 2 * 1000 + 1 * 10 * DivisorMoeda;
    EXPECT_NEAR(custo(f.C), novoC, 1e-6);
    EXPECT_DOUBLE_EQ(a->precoTotal(), custo(f.A) / DivisorMoeda);
    EXPECT_EQ(a->MSFG->TextMatrix(1, Col::ColPreco), Texto::Moeda((2500 + 3 * novoC) / DivisorMoeda));
    a->close();
}

TEST_F(frmActvRecTest, TheContextMenuOffersPerLineKindWhatThisEditorDoes)
{
    auto w = editor(f.A);
    QStringList vistas;
    // Stands in for showing the menu. It notes the keywords of the visible entries and returns no
    // action, so looking at the menu runs no command.
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        vistas.clear();
        for (QAction *a : menu.actions())
            if (a->isVisible() && !a->isSeparator())
                vistas << a->data().toString();
        return nullptr;
    });
    w->MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    w->MSFG_MouseUp(2, 0, 0, 0);
    // "editar" is offered on a sub-activity, which has a composition to open, and is absent on a
    // resource. The usage and duplicate entries carry the keyword of the line's kind.
    EXPECT_EQ(vistas, (QStringList{"editar", "editartexto", "inseriratividade", "inserirrecurso", "utilizacaoatividade",
                                   "eliminar", "duplicaratividade"}));
    w->MSFG->select(2, Col::ColNome, 2, Col::ColNome);
    w->MSFG_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(vistas, (QStringList{"editartexto", "inseriratividade", "inserirrecurso", "utilizacaorecurso", "eliminar",
                                   "duplicarrecurso"}));

    // The chosen keyword runs its command: "eliminar" removes the line.
    PopUp::DefineExecutorMenu([](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->data().toString() == QLatin1String("eliminar"))
                return a;
        return nullptr;
    });
    // Row 2 is still selected, so the resource is the line removed and the heading and the
    // sub-activity remain.
    w->MSFG_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(w->MSFG->Rows(), 2);
}

TEST_F(frmActvRecTest, WhereUsedListsArticlesThenActivitiesAndCancelStops)
{
    auto w = editor(f.C);
    const int r = linhaDe(*w, f.R3, false);
    w->MSFG->select(r, Col::ColNome, r, Col::ColNome);
    // Two boxes are queued in the order they must appear: first the articles, then the activities
    // that use R3.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("1.3 - Enchimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\nArgamassa"));
    w->utilizacaorec_click();
    EXPECT_EQ(scriptedHost().asked().back().title, Linguagens2::Traduz(4073) + QStringLiteral("Betoneira'"));

    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("1.3 - Enchimento"));
    w->utilizacaorec_click(); // no activity box follows

    auto b = editor(f.B);
    b->MSFG->select(linhaDe(*b, f.C, true), Col::ColNome, linhaDe(*b, f.C, true), Col::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("1.3 - Enchimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Assentamento"));
    b->utilizacaoactv_click();
}

TEST_F(frmActvRecTest, EditedInTheEditorTheUnitPriceListShowsTheEnginesPrices)
{
    // The description is changed so that it names a trade, which the last check of this test looks
    // for.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {QStringLiteral("Alvenaria de tijolo"), f.art1});
    {
        // The inner block destroys the editor before the list is built, so the list has to get the
        // new price from the database.
        auto c = editor(f.C);
        ASSERT_TRUE(c->GravaCelula(linhaDe(*c, f.R1, false), Col::ColPreco, QStringLiteral("7,5")));
    }
    frmArtigos lista;
    int linha = -1;
    for (int r = 1; r < lista.MSFG->Rows(); ++r)
        if (lista.MSFG->RowData(r) == f.art1)
            linha = r;
    ASSERT_GT(linha, 0);
    MotorPrecos m(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    // The list shows a selling price, so the engine's cost passes through PrecoVenda with the
    // margin 1.25. The second argument of CustoArtigo is the direct price, left empty for this
    // article.
    EXPECT_EQ(lista.MSFG->TextMatrix(linha, frmArtigos::ColPrecoUnitario),
              Texto::Moeda(MotorPrecos::PrecoVenda(m.CustoArtigo(f.art1, db::Value()), 1.25)));

    // The list hands the editor the trade its description names.
    QObject composicao;
    // The result comes back as a dynamic property on the object passed in. If it were not set,
    // property() would give an invalid value and the comparison would fail.
    lista.CarregaDadosArtgActvRec(&composicao, linha);
    EXPECT_EQ(composicao.property("grupoi").toString(), QStringLiteral("alvenarias"));
}

} // namespace

namespace {

TEST_F(frmActvRecTest, SwipesAndKeysOpenCloseAndEditAsTheyShould)
{
    auto w = editor(f.A);
    w->show();
    // A drag to the right along a sub-activity opens it; along a resource it does nothing.
    w->MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    scriptedHost().expectModal([](QWidget &) { return 0; }, QStringLiteral("frmActvRec"));
    // The pointer goes from 1000 to 1300, which is 300 to the right. One window is scripted for
    // the two drags to the right, and the one along the sub-activity uses it.
    w->MSFG_MouseDown(1, 0, 1000, 500);
    w->MSFG_MouseUp(1, 0, 1300, 500);
    w->MSFG->select(2, Col::ColNome, 2, Col::ColNome);
    w->MSFG_MouseDown(1, 0, 1000, 500);
    w->MSFG_MouseUp(1, 0, 1300, 500);
    // To the left it closes, unless the pointer also moved 150 twips or more up or down.
    w->MSFG_MouseDown(1, 0, 1000, 500);
    // 300 to the left but 200 down, which is over the limit of 150, so the window stays open. The
    // next drag moves 100 down and closes it.
    w->MSFG_MouseUp(1, 0, 700, 700);
    EXPECT_TRUE(w->isVisible());
    w->MSFG_MouseDown(1, 0, 1000, 500);
    w->MSFG_MouseUp(1, 0, 700, 600);
    EXPECT_FALSE(w->isVisible());
    // Closing also stores the window's height setting, so it must no longer be empty.
    EXPECT_FALSE(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ActvRecH")).isEmpty());

    // Esc closes too; other keys do nothing on an empty composition.
    auto vazia = editor(EscritaOrcamento::NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Vazia"), QStringLiteral("un")));
    vazia->show();
    int tecla = 81;
    vazia->MSFG_KeyDown(tecla, 2);
    tecla = 113;
    vazia->MSFG_KeyDown(tecla, 0);
    EXPECT_FALSE(vazia->TXT->isVisible());
    tecla = 27;
    vazia->MSFG_KeyDown(tecla, 0);
    EXPECT_FALSE(vazia->isVisible());

    // F2 on a resource's quantity opens the edit box; the menu's "editartexto" does the same.
    w = editor(f.A);
    w->show();
    w->MSFG->select(2, Col::ColQuantidade, 2, Col::ColQuantidade);
    tecla = 113;
    w->MSFG_KeyDown(tecla, 0);
    EXPECT_TRUE(w->TXT->isVisible());
    // The box starts with the plain form of the quantity, 0.5, ready to be edited.
    EXPECT_EQ(w->TXT->text(), Texto::Simples(0.5));
}

} // namespace

namespace {

TEST(frmActvRecExemplo, AnExampleActivityEditedInTheEditorPricesTheListAsTheEngineDoes)
{
    Linguagens2::CarregaTextos();
    EstadoGlobalGuardado estado;
    UsaEuros();
    TempDir pasta;
    // The paths are globals that are set before the two files are created and opened, and the
    // windows then work through the global database handles.
    CaminhoOrcamento = pasta.path(Exemplo::NomeOrcamentoExemplo(1));
    CaminhoBaseDados = pasta.path(Exemplo::NomeBaseDadosTeste(1));
    Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
    Exemplo::CriaBaseDadosTeste(CaminhoBaseDados);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    DbBaseDados = db::Database::open(CaminhoBaseDados);
    registerBudgetWindows();

    // An activity of the house that an article uses and that holds a resource of its own.
    const qint64 actividade = DbOrcamento.scalar(QStringLiteral(
        "SELECT MIN(A.Actividade) FROM ArtgActividades A WHERE EXISTS (SELECT 1 FROM ActvRecursos R WHERE R.Actividade = A.Actividade)")).toLong();
    // MIN over no rows yields no ID, so this stops the test if the example has no activity that
    // fits.
    ASSERT_GT(actividade, 0);
    {
        // Here the editor is created by its registered name and given its input through
        // properties, not members. There is no call to CarregaFlexGrid in this test, so the window
        // has to load its grid by itself.
        auto w = WindowRegistry::create(QStringLiteral("frmActvRec"));
        ASSERT_TRUE(w);
        std::unique_ptr<ChildWindow> janela(w);
        // The unique_ptr owns the window. If Qt also deleted it on closing, it would be destroyed
        // twice.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->setProperty("NumeroActividadeSeleccionada", actividade);
        janela->setProperty("ActividadeDeOrcamento", true);
        janela->setProperty("NomeBase", CaminhoOrcamento);
        janela->show();
        auto &editor = static_cast<frmActvRec &>(*janela);
        // First resource line, just after the sub-activities. The query above guarantees that the
        // activity has one.
        const int r = editor.UltimaLinhaActividade + 1;
        ASSERT_LT(r, editor.MSFG->Rows());
        // The line keeps its price in escudos, so it is converted before 12.5 is added, because a
        // typed price is read in the displayed currency.
        const double preco = editor.linha(r)->preco / DivisorMoeda;
        ASSERT_TRUE(editor.GravaCelula(r, frmActvRec::ColPreco, Texto::Simples(preco + 12.5)));
        MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
        EXPECT_DOUBLE_EQ(editor.precoTotal(), motor.CustoActividade(actividade) / DivisorMoeda);
        editor.Ok_Click();
    }

    frmArtigos lista;
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    int vistos = 0;
    // DISTINCT because an article may hold the same activity more than once, and each article
    // should be checked a single time per list row.
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral(
        "SELECT DISTINCT T.ID, T.PrecoDirecto, T.Margem FROM Artigos T INNER JOIN ArtgActividades A ON A.Artigo = T.ID WHERE A.Actividade = ?"),
        {actividade});
    for (; !rs.eof(); rs.moveNext()) {
        for (int l = 1; l < lista.MSFG->Rows(); ++l) {
            if (lista.MSFG->RowData(l) != rs.value(0).toLong())
                continue;
            ++vistos;
            EXPECT_EQ(lista.MSFG->TextMatrix(l, frmArtigos::ColPrecoUnitario),
                      Texto::Moeda(MotorPrecos::PrecoVenda(motor.CustoArtigo(rs.value(0).toLong(), rs.value(1)), rs.value(2).toDouble())));
        }
    }
    // Without this the test would pass even if none of the articles had been found in the list.
    EXPECT_GT(vistos, 0);
}

} // namespace
