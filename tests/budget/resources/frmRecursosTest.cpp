/*
 * Exercises the window that lists a budget's resources, and the calculation of quantities used
 * behind it, against a fixture database. Tests set the global state the window works from (type
 * filter, re-budgeting mode, clock), open it through abre, drive the grid or its handlers, then
 * compare cell texts with stored values. Dialogs are scripted: the expected message and its answer
 * are queued before the action that raises it, and TearDown checks that the queue was used up.
 * Rows are found by resource id, because sorting and inserting change which row a resource is on.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/RecursosOrcamento.h"
#include "budget/resources/frmRecursos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;

// A resource R in C, C in B, B in A, each link's quantity as in a hand count: one article uses A,
// another B directly.
struct Aninhados
{
    // Database ids, filled from the bottom of the tree upwards.
    qint64 R = 0, A = 0, B = 0, C = 0;
};

// Builds bottom up, since a link needs the ids of both its ends. One A holds 4 x 3 x 2 = 24 R and
// one B holds 3 x 2 = 6 R. Article 9.1 therefore uses 10 x 5 x 24 = 1200 and article 9.2 uses 1 x
// 7 x 6 = 42.
Aninhados CriaAninhados(db::Database &o, qint64 grupo)
{
    db::Transaction t(o);
    Aninhados n;
    n.R = NovoRecurso(o, grupo, Subempreitadas, QStringLiteral("Reboco"), QStringLiteral("m2"), 100, QString());
    n.C = NovaActividade(o, grupo, QStringLiteral("C"), QStringLiteral("un"));
    n.B = NovaActividade(o, grupo, QStringLiteral("B"), QStringLiteral("un"));
    n.A = NovaActividade(o, grupo, QStringLiteral("A"), QStringLiteral("un"));
    RecursoEmActividade(o, n.C, n.R, 2);
    ActividadeEmActividade(o, n.B, n.C, 3);
    ActividadeEmActividade(o, n.A, n.B, 4);
    Artigo a;
    a.ordem = 10;
    a.art = QStringLiteral("9.1");
    a.quantidade = 10.0;
    ActividadeEmArtigo(o, NovoArtigo(o, a), n.A, 5);
    a.ordem = 11;
    a.art = QStringLiteral("9.2");
    a.quantidade = 1.0;
    ActividadeEmArtigo(o, NovoArtigo(o, a), n.B, 7);
    t.commit();
    return n;
}

// GoogleTest builds a new object for each test, so f is created before SetUp and destroyed after
// TearDown. Windows are locals of the test body and close before either.
class frmRecursosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed clock makes the date written by a price edit predictable: 04-05-2026.
        Relogio::DefineAgora(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        OpcaoFiltro = 0;
        ModoReorcamentacao = false;
        OrcamentoBloqueado = false;
    }
    void TearDown() override
    {
        // Reset here too, because a failed ASSERT leaves the test body early and a global left on
        // would reach the next test in the process.
        ModoReorcamentacao = false;
        Relogio::DefineAgora(std::nullopt);
        EXPECT_TRUE(scriptedHost().drained());
    }
    // The type goes into OpcaoFiltro before the window is built, as the window takes its initial
    // type from that global and may write it back. The caller owns the window; resetting the
    // pointer closes it.
    std::unique_ptr<frmRecursos> abre(int tipo)
    {
        OpcaoFiltro = tipo;
        auto w = std::make_unique<frmRecursos>();
        w->resize(1200, 700);
        w->show();
        return w;
    }
    // Starts at 1 because row 0 is the header, which also lets 0 stand for "not listed". Look the
    // row up again after a sort or an insert.
    static int linha(const frmRecursos &w, qint64 id)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.IdLinha(r) == id)
                return r;
        return 0;
    }
    // A column name cannot be a bound parameter, so campo is placed in the statement's text and
    // must be a literal column of Recursos; the id is bound.
    static double guardado(const char *campo, qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Recursos WHERE ID = ?").arg(QLatin1String(campo)), {id}).toDouble();
    }
    // Types texto into cell (r, c) as the user does: F2, the text, Enter.
    static void escreve(frmRecursos &w, int r, int c, const QString &texto, int ate = 0)
    {
        // With ate at 0 the edit covers row r alone. Otherwise it runs from r to ate, which may
        // lie above r.
        w.MSFG->select(r, c, ate ? ate : r, c);
        int f2 = 113;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = false;
        w.Regista(r, ate ? ate : r, c, texto);
        w.TXT->hide();
    }

    FixtureOrcamento f;
};

TEST_F(frmRecursosTest, QuantityUsedCountsEveryPathFromTheArticles)
{
    const Aninhados n = CriaAninhados(DbOrcamento, f.grupo);
    // A diamond: D reached from A' through two sub-activities counts once per path.
    db::Database &o = DbOrcamento;
    // Topo holds one E and one G, E holds 2 D and G holds 3 D, so one Topo needs 5 D. Visiting D
    // once would give 2 or 3 instead.
    const qint64 d = NovaActividade(o, f.grupo, QStringLiteral("D"), QStringLiteral("un"));
    const qint64 e = NovaActividade(o, f.grupo, QStringLiteral("E"), QStringLiteral("un"));
    const qint64 g = NovaActividade(o, f.grupo, QStringLiteral("G"), QStringLiteral("un"));
    const qint64 topo = NovaActividade(o, f.grupo, QStringLiteral("Topo"), QStringLiteral("un"));
    const qint64 rd = NovoRecurso(o, f.grupo, Tarefeiros, QStringLiteral("Ladrilhador"), QStringLiteral("h"), 10, QString());
    RecursoEmActividade(o, d, rd, 1);
    ActividadeEmActividade(o, e, d, 2);
    ActividadeEmActividade(o, g, d, 3);
    ActividadeEmActividade(o, topo, e, 1);
    ActividadeEmActividade(o, topo, g, 1);
    Artigo a;
    a.ordem = 20;
    a.quantidade = 2.0;
    ActividadeEmArtigo(o, NovoArtigo(o, a), topo, 1);
    // A chapter without a quantity uses nothing of what it holds.
    a.ordem = 21;
    // A null quantity, not a zero. Were it read as 1, the 100 linked below would raise rd from 10
    // to 110.
    a.quantidade = db::Value();
    RecursoEmArtigo(o, NovoArtigo(o, a), rd, 100);
    // A tree no article reaches adds nothing.
    const qint64 solta = NovaActividade(o, f.grupo, QStringLiteral("Solta"), QStringLiteral("un"));
    // Were Solta counted as one unit, its 9 A would add 9 x 24 = 216 to R.
    ActividadeEmActividade(o, solta, n.A, 9);

    const auto q = RecursosOrcamento::QuantidadesUtilizadas(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    EXPECT_DOUBLE_EQ(q.at(n.R), 2.0 * 3 * 4 * 5 * 10 + 2.0 * 3 * 7 * 1); // 1200 + 42
    EXPECT_DOUBLE_EQ(q.at(rd), (2.0 + 3.0) * 2);
    // The shared fixture: R1 = 0.5 x 40 (A) + 2 x 243 (C), R2 = 80 (B) + 2.5, R3 = 243 + 6.
    EXPECT_DOUBLE_EQ(q.at(f.R1), 506);
    // Half units are kept: 80 + 2.5 must not be rounded to a whole number.
    EXPECT_DOUBLE_EQ(q.at(f.R2), 82.5);
    EXPECT_DOUBLE_EQ(q.at(f.R3), 249);
}

TEST_F(frmRecursosTest, ListShowsQuantitiesCostsAndTheTotalOfTheType)
{
    // Areia is used once in art3, whose quantity is 3, and Tijolo nowhere, which gives the list a
    // small cost and a zero cost beside R1.
    const qint64 areia = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Areia"), QStringLiteral("m3"), 10, QString());
    const qint64 parado = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Tijolo"), QStringLiteral("un"), 50, QString());
    RecursoEmArtigo(DbOrcamento, f.art3, areia, 1);
    auto w = abre(0);
    ASSERT_EQ(w->NRegistos, 3);
    const int r1 = linha(*w, f.R1), ra = linha(*w, areia), rp = linha(*w, parado);
    EXPECT_EQ(ra, 1); // by group, then name
    EXPECT_EQ(w->MSFG->TextMatrix(r1, frmRecursos::ColQuantidade), FuncoesPublicas::FormataNumero(506, 3));
    EXPECT_EQ(w->MSFG->TextMatrix(r1, frmRecursos::ColCusto), ListaArtigosTexto::Moeda(506 * 1000 / DivisorMoeda));
    // An unused resource still has its row, with a plain 0 in both columns rather than a blank.
    EXPECT_EQ(w->MSFG->TextMatrix(rp, frmRecursos::ColQuantidade), QStringLiteral("0"));
    EXPECT_EQ(w->MSFG->TextMatrix(rp, frmRecursos::ColCusto), QStringLiteral("0"));
    // The total is the sum of what column 6 shows, in the currency's symbol.
    const double soma = std::round(506 * 1000 / DivisorMoeda * 100) / 100 + std::round(3 * 10 / DivisorMoeda * 100) / 100;
    EXPECT_NEAR(w->ptotal(), soma, 1e-9);
    EXPECT_EQ(w->Label1->text(), ListaArtigosTexto::Moeda(soma) + SimboloMoeda);

    // A type left outside 0 to 4 by another window shows materials and becomes it.
    w.reset();
    auto w2 = abre(5);
    EXPECT_EQ(OpcaoFiltro, 0);
    EXPECT_EQ(w2->NRegistos, 3);
    // A type without resources: the header only.
    w2->Option1_Click(2);
    EXPECT_EQ(w2->NRegistos, 0);
    EXPECT_EQ(w2->MSFG->Rows(), 1);
    EXPECT_EQ(w2->ptotal(), 0);
}

TEST_F(frmRecursosTest, TypedPriceIsEvaluatedStoredInEscudosAndDated)
{
    auto w = abre(0);
    const int r = linha(*w, f.R1);
    // Read before the edit, to show afterwards that writing the price left the name alone.
    const QString nome = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {f.R1}).toText();
    // The cell takes an expression with a decimal comma: 12,5*2 is 25 in the shown currency,
    // stored multiplied by DivisorMoeda.
    escreve(*w, r, frmRecursos::ColPreco, QStringLiteral("12,5*2"));
    EXPECT_NEAR(guardado("PrecoUnitario", f.R1), 25 * DivisorMoeda, 1e-9);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("04-05-2026"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {f.R1}).toText(), nome);
    EXPECT_EQ(w->MSFG->TextMatrix(r, frmRecursos::ColPreco), ListaArtigosTexto::Moeda(25));
    // Cost and total follow the edit without reloading the window: 506 units at 25.
    EXPECT_EQ(w->MSFG->TextMatrix(r, frmRecursos::ColCusto), ListaArtigosTexto::Moeda(506 * 25));
    EXPECT_NEAR(w->ptotal(), 506 * 25, 1e-9);

    // A negative price is refused: the message, the stored price kept and shown.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5314));
    escreve(*w, r, frmRecursos::ColPreco, QStringLiteral("-3"));
    EXPECT_NEAR(guardado("PrecoUnitario", f.R1), 25 * DivisorMoeda, 1e-9);
    EXPECT_EQ(w->MSFG->TextMatrix(r, frmRecursos::ColPreco), ListaArtigosTexto::Moeda(25));
}

TEST_F(frmRecursosTest, AfterSortingByCostAnEditReachesTheResourceOfItsRow)
{
    const qint64 areia = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Areia"), QStringLiteral("m3"), 10, QString());
    RecursoEmArtigo(DbOrcamento, f.art3, areia, 1);
    auto w = abre(0);
    ASSERT_EQ(linha(*w, areia), 1);
    // Sorts by cost, largest first. Areia costs 3 x 10 against 506 x 1000 for R1, so the two swap
    // rows and a row number remembered from loading would now point at the wrong resource.
    w->UserControl11_Click();
    ASSERT_EQ(linha(*w, f.R1), 1); // the larger cost first
    escreve(*w, 1, frmRecursos::ColNome, QStringLiteral("Cimento cola"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("Cimento cola"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {areia}).toText(), QStringLiteral("Areia"));
    // Written upwards over a selection, each row of it.
    escreve(*w, 2, frmRecursos::ColUnidade, QStringLiteral("saco"), 1);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE Unidade = 'saco'")).toLong(), 2);
}

TEST_F(frmRecursosTest, RemovingAUsedResourceAsksAndTakesItsLines)
{
    auto w = abre(0);
    w->MSFG->select(linha(*w, f.R1), frmRecursos::ColNome, linha(*w, f.R1), frmRecursos::ColNome);
    // Cancel must leave the resource in place, so the second attempt asks the same question again.
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1040));
    w->Remover_Click();
    EXPECT_EQ(w->NRegistos, 1);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1040));
    w->Remover_Click();
    EXPECT_EQ(w->NRegistos, 0);
    // The lines linking the resource to activities go with it; otherwise they would name an id
    // that no longer exists.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Recurso = ?"), {f.R1}).toLong(), 0);
}

TEST_F(frmRecursosTest, WhereUsedListsArticlesThenActivitiesUntilCancel)
{
    auto w = abre(4);
    const int r = linha(*w, f.R3);
    w->MSFG->select(r, frmRecursos::ColNome, r, frmRecursos::ColNome);
    // Articles come first, and Cancel there ends the walk: no message about activities is queued
    // for this call.
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(4058) + QStringLiteral("\r\n\r\n1.3 - Enchimento"));
    w->utilizacao();
    // Ok moves on to the activities. R3 is used in both places, directly in article 1.3 and
    // through Argamassa.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("1.3 - Enchimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\nArgamassa"));
    w->utilizacao();
    EXPECT_EQ(scriptedHost().asked().back().title, Linguagens2::Traduz(4073) + QStringLiteral("Betoneira'"));
}

TEST_F(frmRecursosTest, WhileReBudgetingQuantitiesComeFromTheCopiesAndGroupNamesFromGrupos)
{
    // The copy tables must exist before data is copied into them, and the mode is switched on
    // last, when there is something to read.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    ModoReorcamentacao = true;
    // Only the copy changes: art1 now has quantity 20 there, and the group a new name.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ROArtigos SET Quantidade = 20 WHERE ID = ?"), {f.art1});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Grupos SET Nome = 'Só em Grupos' WHERE ID = ?"), {f.grupo});
    auto w = abre(0);
    const int r = linha(*w, f.R1);
    // Doubling art1 from 40 to 80 gives 40 + 2 x 483 = 1006, against 506 in the base tables.
    EXPECT_EQ(w->MSFG->TextMatrix(r, frmRecursos::ColQuantidade), FuncoesPublicas::FormataNumero(0.5 * 80 + 2 * (3 * 2 * 80 + 3), 3));
    EXPECT_EQ(w->MSFG->TextMatrix(r, frmRecursos::ColGrupo), QStringLiteral("Só em Grupos"));

    // Removing is refused; an insert lands in the copy.
    w->MSFG->select(r, frmRecursos::ColNome, r, frmRecursos::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(537));
    w->Remover_Click();
    w->Inserir_Click();
    // An inserted resource goes to the last row.
    const qint64 novo = w->IdLinha(w->MSFG->Rows() - 1);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM RORecursos WHERE ID = ?"), {novo}).toLong(), 1);
    // A new resource is named with a single space, so this count would reveal one written to the
    // base table.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE Nome = ' '")).toLong(), 0);
    ModoReorcamentacao = false;
}

TEST_F(frmRecursosTest, LockedBudgetRefusesEveryWriteAndKeepsTheFile)
{
    f.reabre(true);
    // The whole file is kept for a byte comparison, which catches writes that no query here looks
    // for.
    const QByteArray antes = f.conteudo();
    auto w = abre(0);
    const int r = linha(*w, f.R1);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    escreve(*w, r, frmRecursos::ColPreco, QStringLiteral("7"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Inserir_Click();
    w->MSFG->select(r, frmRecursos::ColNome, r, frmRecursos::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Remover_Click();
    EXPECT_EQ(w->NRegistos, 1);
    EXPECT_EQ(w->MSFG->Rows(), 2);
    // Closed before comparing, so that anything written on closing would show too.
    w.reset();
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(frmRecursosTest, InsertingAddsAResourceOfTheShownTypeInTheRowsGroup)
{
    auto w = abre(4);
    // The selected row supplies the group of the new resource, and the window's type supplies its
    // Tipo.
    w->MSFG->select(1, frmRecursos::ColNome, 1, frmRecursos::ColNome);
    w->Inserir_Click();
    ASSERT_EQ(w->MSFG->Rows(), 3);
    const qint64 id = w->IdLinha(2);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Tipo FROM Recursos WHERE ID = ?"), {id}).toLong(), 4);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM Recursos WHERE ID = ?"), {id}).toLong(), f.grupo);
}

TEST_F(frmRecursosTest, AStoredLoopIsToldOnceAndTheListStillLoads)
{
    // The fixture already reaches C from A, so placing A inside C closes a circle that a plain
    // walk down the tree would never leave.
    ActividadeEmActividade(DbOrcamento, f.C, f.A, 1);
    // Queued once, as the loop is to be reported a single time per load.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    auto w = abre(0);
    EXPECT_EQ(w->NRegistos, 1);
}

} // namespace
