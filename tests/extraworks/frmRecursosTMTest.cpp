/*
 * Checks the list of re-budgeting resources as seen from one proposal: quantities, price entry,
 * removal, where-used and the copy to the price database. The window shows one resource type at a
 * time, taken from the global OpcaoFiltro, so tests open it with the type of the resource they
 * need. Proposal 8 holds the same composed line as proposal 7, which would double a figure that
 * ignored the proposal. The clock is fixed, so that stored dates can be compared with a constant.
 */
#include "extraworks/FixtureListaTM.h"
#include "budget/AmbienteSeguranca.h"
#include "budget/pricedb/FicheiroPassword.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "extraworks/UsosProposta.h"
#include "extraworks/frmRecursosTM.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using ColRtm = frmRecursos::Coluna;
namespace Texto = ListaArtigosTexto;

// The fixture's copies: A -> 2 B -> 3 C, with A using R1 (materials), B R2 (labour) and C 0,2 R3
// (equipment). The composed line (1,5 A + 2 R3, quantity 3) is in both proposals.
class frmRecursosTMTest : public FixtureListaTM
{
protected:
    void SetUp() override
    {
        FixtureListaTM::SetUp();
        Relogio::DefineAgora(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        linha7 = linhaComposta(p7, 1);
        linhaComposta(p8, 1);
    }
    // Checks for every test that no scripted answer is left over. The clock and the filter are
    // global, so they must be put back or they would affect the tests that follow.
    void TearDown() override
    {
        EXPECT_TRUE(scriptedHost().drained());
        Relogio::DefineAgora(std::nullopt);
        OpcaoFiltro = 0;
        FixtureListaTM::TearDown();
    }
    // The filter has to be set before the window is built and the proposal before it is shown,
    // because both decide which rows and quantities appear.
    std::unique_ptr<frmRecursosTM> abreLista(int tipo)
    {
        OpcaoFiltro = tipo;
        auto w = std::make_unique<frmRecursosTM>();
        w->setProperty("TMId", p7);
        w->resize(1200, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static int linhaDe(const frmRecursos &w, qint64 id)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.IdLinha(r) == id)
                return r;
        return 0;
    }
    // Reads one field of the stored resource, past the grid, so that a value merely displayed
    // doesn't count as saved.
    static db::Value guardado(const char *campo, qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM RORecursos WHERE ID = ?").arg(QLatin1String(campo)), {id});
    }
    static qint64 conta(const char *texto, const db::Params &p = {}) { return DbOrcamento.scalar(QString::fromUtf8(texto), p).toLong(); }

    qint64 linha7 = 0;
};

// R1 comes to 1 x 1,5 x 3 = 4,5 and R2 to 1 x 2 x 1,5 x 3 = 9. R3 is reached by two ways: 0,2 x 3
// x 2 x 1,5 x 3 = 5,4 through the activities and 2 x 3 = 6 directly, 11,4 in all. The costs 45, 36
// and 57 add up to 138, the cost of the whole line.
TEST_F(frmRecursosTMTest, QuantitiesFollowThisProposalsLinesDownEveryNestedActivity)
{
    // R in Y in X in P: r x q2 x q1 x a x Q, and one level less, plus what lines hold directly.
    const struct
    {
        int tipo;
        qint64 recurso;
        double quantidade, preco;
    } casos[] = {
        {0, f.R1, 1 * 1.5 * 3, 10},
        {1, f.R2, 1 * 2 * 1.5 * 3, 4},
        {4, f.R3, 0.2 * 3 * 2 * 1.5 * 3 + 2 * 3, 5},
    };
    for (const auto &c : casos) {
        auto w = abreLista(c.tipo);
        const int r = linhaDe(*w, c.recurso);
        ASSERT_GT(r, 0) << c.tipo;
        EXPECT_EQ(w->MSFG->TextMatrix(r, ColRtm::ColQuantidade), FuncoesPublicas::FormataNumero(c.quantidade, 2)) << c.tipo;
        EXPECT_EQ(w->MSFG->TextMatrix(r, ColRtm::ColCusto), Texto::Moeda(c.quantidade * c.preco)) << c.tipo;
        EXPECT_NEAR(w->ptotal(), c.quantidade * c.preco, 1e-9) << c.tipo;
        EXPECT_EQ(w->Tag(), QStringLiteral("GO"));
    }
}

// A price may be typed as a calculation: "2*3,5" stores 7. The negative and the unfinished entry
// are refused and leave that 7 in place, so the cases must run in this order.
TEST_F(frmRecursosTMTest, ATypedPriceIsStoredWithTodaysDateAndARefusedOneChangesNothing)
{
    auto w = abreLista(0);
    const int r = linhaDe(*w, f.R1);
    const QString data = guardado("Data", f.R1).toText();
    const struct
    {
        const char *texto;
        int mensagem; // 0: stored
        double preco; // stored price after it
    } casos[] = {
        {"2*3,5", 0, 7}, {"-5", 5960, 7}, {"2*", 5124, 7}, {"12", 0, 12},
    };
    for (const auto &c : casos) {
        // The date is set back before each case; otherwise a refused entry would still show
        // today's date from the one before.
        sql("UPDATE RORecursos SET Data = ? WHERE ID = ?", {data, f.R1});
        if (c.mensagem)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.mensagem).left(20));
        w->Regista(r, r, ColRtm::ColPreco, QString::fromUtf8(c.texto));
        // Prices are typed and shown in the display currency but stored multiplied by
        // DivisorMoeda.
        EXPECT_NEAR(guardado("PrecoUnitario", f.R1).toDouble(), c.preco * DivisorMoeda, 1e-9) << c.texto;
        EXPECT_EQ(guardado("Data", f.R1).toText(), c.mensagem ? data : QStringLiteral("04-05-2026")) << c.texto;
        EXPECT_EQ(w->MSFG->TextMatrix(r, ColRtm::ColPreco), Texto::Moeda(c.preco)) << c.texto;
    }
    // A rename leaves the price and its date alone; a pasted unit is cut to five.
    sql("UPDATE RORecursos SET Data = '01-01-2020' WHERE ID = ?", {f.R1});
    w->Regista(r, r, ColRtm::ColNome, QStringLiteral("Cimento branco"));
    EXPECT_EQ(guardado("Data", f.R1).toText(), QStringLiteral("01-01-2020"));
    // Written into the grid alone, to give the copy a source of seven letters. The paste must cut
    // it in the table and in the cell alike, so that both agree.
    w->MSFG->setTextMatrix(r, ColRtm::ColUnidade, QStringLiteral("abcdefg"));
    w->MSFG->select(r, ColRtm::ColUnidade, r, ColRtm::ColUnidade);
    w->Copiar();
    w->Inserir_Click();
    // A new resource is added at the end of the list, so its row is the last one.
    const int nova = w->MSFG->Rows() - 1;
    w->MSFG->select(nova, ColRtm::ColUnidade, nova, ColRtm::ColUnidade);
    w->colar();
    EXPECT_EQ(guardado("Unidade", w->IdLinha(nova)).toText(), QStringLiteral("abcde"));
    EXPECT_EQ(w->MSFG->TextMatrix(nova, ColRtm::ColUnidade), QStringLiteral("abcde"));
}

// The question counts the uses in both proposals, not just in the open one, since removing the
// resource takes it out of all of them. Cancel must leave everything in place. After Ok the links
// are gone too, while the budget's own resource with the same id stays.
TEST_F(frmRecursosTMTest, RemovalCountsEveryUseAndTakesTheProposalLinesWithTheResource)
{
    auto w = abreLista(4);
    const int r = linhaDe(*w, f.R3);
    w->MSFG->select(r, ColRtm::ColNome, r, ColRtm::ColNome);
    // Two proposal lines, the re-budgeting article art3 and the activity C hold it.
    const QString pergunta = UsosProposta::Pergunta(1040, UsosProposta::Conta(DbOrcamento, false, f.R3));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("2 linhas de trabalhos a mais, 1 artigos de reorçamentação e 1 atividades")));
    scriptedHost().expectMessage(MsgAnswer::Cancel, pergunta);
    w->Remover_Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RORecursos WHERE ID = ?", {f.R3}), 1);

    scriptedHost().expectMessage(MsgAnswer::Ok, pergunta);
    w->Remover_Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RORecursos WHERE ID = ?", {f.R3}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TMArtgRecursos WHERE Recurso = ?", {f.R3}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActvRecursos WHERE Recurso = ?", {f.R3}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Recursos WHERE ID = ?", {f.R3}), 1);
    // R3 was the only resource of its type, so the filtered list ends up empty.
    EXPECT_EQ(w->NRegistos, 0);
    EXPECT_NEAR(w->ptotal(), 0, 1e-9);
}

// Two messages follow one another, first the lines and then the activities that hold the resource
// directly. Argamassa is listed, but not the activities that reach R3 through it.
TEST_F(frmRecursosTMTest, WhereUsedListsThisProposalsLinesThenTheActivities)
{
    auto w = abreLista(4);
    const int r = linhaDe(*w, f.R3);
    w->MSFG->select(r, ColRtm::ColNome, r, ColRtm::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4058) + QStringLiteral("\r\n\r\n1.1 - Muro"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\nArgamassa"));
    w->utilizacao(); // one line: proposal 8's is not listed
    EXPECT_EQ(scriptedHost().asked().back().title, Linguagens2::Traduz(4073) + QStringLiteral("Betoneira'"));
}

// The file becomes locked after the window is open, so a check made at opening would not be
// enough: renaming, inserting and removing must each test the lock when called, which gives three
// refusals.
TEST_F(frmRecursosTMTest, OnALockedBudgetEveryWriteIsRefusedAndTheFileIsUnchanged)
{
    auto w = abreLista(0);
    const int r = linhaDe(*w, f.R1);
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    for (int vez = 0; vez < 3; ++vez)
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Regista(r, r, ColRtm::ColNome, QStringLiteral("X"));
    w->Inserir_Click();
    w->MSFG->select(r, ColRtm::ColNome, r, ColRtm::ColNome);
    w->Remover_Click();
    EXPECT_EQ(f.conteudo(), antes);
    f.reabre(false);
}

// Closing the mode window without choosing counts as a refusal, so the number of resources in the
// price database must stay the same.
TEST_F(frmRecursosTMTest, TheCopyToThePriceDatabaseAsksForTheModeAndARefusalWritesNothing)
{
    AmbienteSeguranca ambiente;
    ASSERT_TRUE(FicheiroPassword::Grava(FicheiroPassword::Caminho(CaminhoBaseDados), QStringLiteral("0")));
    auto w = abreLista(0);
    const qint64 antes = DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong();
    w->MSFG->select(1, ColRtm::ColNome, 1, ColRtm::ColNome);
    scriptedHost().expectModal([](QWidget &s) { s.close(); return 0; }, QStringLiteral("frmSeguranca"));
    w->copiarparabasededados();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong(), antes);
}

} // namespace
