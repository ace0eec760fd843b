/*
 * Checks the window that lists direct-price categories with one proposal's totals and lets the
 * user discount, rename or remove them. The categories are shared by the proposals and the
 * re-budgeting articles, while the prices belong to single lines. The tests therefore change
 * things from proposal 7 and then look at proposal 8 and ROArtigos as well. Answers to the input
 * box and the messages are queued first, then the button is clicked, and the result is read from
 * both database and grid.
 */
#include "extraworks/FixtureListaTM.h"
#include "support/Fixture.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "extraworks/JanelasTrabalhos.h"
#include "extraworks/frmPrecosDiretosTM.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using PD = frmPrecosDiretosTM;

// "Betão", a category of the re-budgeting set, priced 100 on one line of proposal 7, one of
// proposal 8 and one re-budgeting article.
class frmPrecosDiretosTMTest : public FixtureListaTM
{
protected:
    // The three uses of the category differ in quantity or table, so a total or a discount that
    // reaches too far shows at once: proposal 7 is worth 2 x 100 = 200, proposal 8 is worth 5 x
    // 100 = 500.
    void SetUp() override
    {
        FixtureListaTM::SetUp();
        sql("INSERT INTO ROPrecosDirectos (Nome) VALUES ('Betão')");
        betao = DbOrcamento.lastInsertId();
        l7 = linhaPD(p7, 1, 2, betao);
        l8 = linhaPD(p8, 100, 5, betao);
        sql("UPDATE ROArtigos SET PrecoDirecto = 100, TipoPrecoDirecto = ? WHERE ID = ?", {betao, f.art3});
    }

    qint64 linhaPD(qint64 tm, qint64 ordem, double quantidade, qint64 categoria, double preco = 100)
    {
        return linha(tm, ordem, {{"Quantidade", quantidade}, {"PrecoDirecto", preco}, {"TipoPrecoDirecto", categoria}, {"Margem", 1.0}});
    }

    std::unique_ptr<PD> abrePD(qint64 tm)
    {
        auto w = std::make_unique<PD>();
        w->TMId = tm;
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Finds the grid row of a category by its id, because the order of the rows is not fixed by
    // these tests. Row 0 is the header, so 0 can stand for not found.
    static int linhaDe(const PD &w, qint64 id)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.IdLinha(r) == id)
                return r;
        return 0;
    }
    static void escolhe(PD &w, int r) { w.MSFG->select(r, PD::ColNome, r, PD::ColNome); }
    // Scripts the percentage and any messages before the click, since the dialogs open while
    // click() is still running. The category must be selected first, as the discount applies to
    // the chosen row.
    void desconto(PD &w, const QString &resposta, std::initializer_list<QString> mensagens = {})
    {
        escolhe(w, linhaDe(w, betao));
        scriptedHost().expectInput(resposta, Linguagens2::Traduz(5290).trimmed());
        for (const QString &m : mensagens)
            scriptedHost().expectMessage(MsgAnswer::Ok, m);
        w.Desconto->click();
    }
    // The table name is put into the text because SQL parameters can stand for values but not for
    // names; the id is bound as usual.
    double preco(const char *tabela, qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT PrecoDirecto FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {id}).toDouble();
    }
    QString nomeBetao() { return DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROPrecosDirectos WHERE ID = ?"), {betao}).toText(); }
    qint64 categorias() { return DbOrcamento.scalar(QStringLiteral("SELECT Count(*) FROM ROPrecosDirectos")).toLong(); }

    qint64 betao = 0, l7 = 0, l8 = 0;
};

// Counting proposal 8 as well would give 700,00 instead of 200,00. The label repeats the same sum
// because no other category has lines in this proposal.
TEST_F(frmPrecosDiretosTMTest, ShowsOnlyThisProposalsTotalsAndOpensFromTheListsMenu)
{
    registerExtraWorksWindows();
    auto lista = abre(p7);
    ASSERT_TRUE(lista->mnuprecosdiretos->isEnabled());
    scriptedHost().expectModal(
        [&](QWidget &janela) -> int {
            auto &w = static_cast<PD &>(janela);
            EXPECT_EQ(w.TMId, p7);
            const int r = linhaDe(w, betao);
            EXPECT_GT(r, 0);
            EXPECT_EQ(w.MSFG->TextMatrix(r, PD::ColNome), QStringLiteral("Betão"));
            EXPECT_EQ(w.MSFG->TextMatrix(r, PD::ColTotal), QStringLiteral("200,00"));
            // Categories without lines in the proposal count 0.
            for (int outra = 1; outra < w.MSFG->Rows(); ++outra) {
                if (outra != r) {
                    EXPECT_EQ(w.MSFG->TextMatrix(outra, PD::ColTotal), QStringLiteral("0,00"));
                }
            }
            EXPECT_EQ(w.Label1->text(), QStringLiteral("200,00") + SimboloMoeda);
            // Printing lists the budget's own categories: not from here.
            EXPECT_FALSE(TemOperacao(&w, "Imprimir"));
            return 0;
        },
        QStringLiteral("frmPrecosDiretosTM"));
    lista->mnuprecosdiretos->trigger();
    EXPECT_TRUE(scriptedHost().drained());
}

// Discounts build on the current price: 100 x 0,9 = 90, then 90 x 0,95 = 85,5. A negative answer
// takes a discount back by division, so -5 gives 85,5 / 0,95 = 90; multiplying by 1,05 would give
// 89,775. The name gains one entry per step, including the reversal.
TEST_F(frmPrecosDiretosTMTest, DiscountsRepriceThisProposalAloneAndRecordThemInTheName)
{
    auto w = abrePD(p7);
    const struct
    {
        const char *resposta;
        const char *nome;
        double preco;
    } passos[] = {{"10", "Betão - desconto 10%", 90}, {"5", "Betão - desconto 10% +5%", 85.5}, {"-5", "Betão - desconto 10% +5% -5%", 90}};
    for (const auto &p : passos) {
        const double d = QString::fromLatin1(p.resposta).toDouble();
        // A negative percentage brings one more message, which names the percentage without its
        // sign.
        if (d < 0)
            desconto(*w, QString::fromLatin1(p.resposta), {Linguagens2::Traduz(491) + QStringLiteral(" 5%")});
        else
            desconto(*w, QString::fromLatin1(p.resposta));
        EXPECT_EQ(nomeBetao(), QString::fromUtf8(p.nome)) << p.resposta;
        EXPECT_NEAR(preco("TMArtigos", l7), p.preco, 1e-9) << p.resposta;
        EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, betao), PD::ColNome), QString::fromUtf8(p.nome));
    }
    EXPECT_DOUBLE_EQ(preco("TMArtigos", l8), 100);
    EXPECT_DOUBLE_EQ(preco("ROArtigos", f.art3), 100);
    EXPECT_TRUE(scriptedHost().drained());
}

// The answer -60 is accepted and gives 100 / 0,4 = 250, whereas 61 is refused with a message. Text
// that is not a number is dropped silently.
TEST_F(frmPrecosDiretosTMTest, DiscountAnswersOutOfRangeOrNotNumbersChangeNothing)
{
    auto w = abrePD(p7);
    const struct
    {
        const char *resposta;
        double preco;
        bool mensagem;
    } casos[] = {{"-60", 250, false}, {"61", 100, true}, {"abc", 100, false}};
    for (const auto &c : casos) {
        // Price and name are put back before each case and the window reloaded, or the 250 from
        // the first case would carry over into the next.
        sql("UPDATE TMArtigos SET PrecoDirecto = 100 WHERE ID = ?", {l7});
        sql("UPDATE ROPrecosDirectos SET Nome = 'Betão' WHERE ID = ?", {betao});
        w->Actualizar();
        const QString resposta = QString::fromLatin1(c.resposta);
        if (c.mensagem)
            desconto(*w, resposta, {Linguagens2::Traduz(490)});
        else if (resposta.startsWith(QLatin1Char('-')))
            desconto(*w, resposta, {Linguagens2::Traduz(491) + QStringLiteral(" 60%")});
        else
            desconto(*w, resposta);
        EXPECT_DOUBLE_EQ(preco("TMArtigos", l7), c.preco) << c.resposta;
        // The name must change exactly when the price does, so a refused discount may not leave an
        // entry behind.
        EXPECT_EQ(nomeBetao() != QStringLiteral("Betão"), c.preco != 100) << c.resposta;
        EXPECT_TRUE(scriptedHost().drained()) << c.resposta;
    }
}

// The trigger aborts the price update, so the statement fails halfway through the discount. The
// old name in the table shows that the rename was rolled back with it, and the grid must not show
// the new name either.
TEST_F(frmPrecosDiretosTMTest, AFaultAfterTheRenameLeavesNameAndPricesAsTheyWere)
{
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF PrecoDirecto ON TMArtigos "
                                             "BEGIN SELECT RAISE(ABORT, 'injected'); END;"));
    auto w = abrePD(p7);
    desconto(*w, QStringLiteral("10"), {MsgOperacaoFalhou});
    EXPECT_EQ(nomeBetao(), QStringLiteral("Betão"));
    EXPECT_DOUBLE_EQ(preco("TMArtigos", l7), 100);
    EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, betao), PD::ColNome), QStringLiteral("Betão"));
}

// One category is used by proposal 8 alone, one by a re-budgeting article alone, and betao by both
// and by this proposal. The first two show 0,00 here, so the window's own total is no ground for
// removing them. The unused one goes without a question.
TEST_F(frmPrecosDiretosTMTest, ACategoryStaysWhileAnyProposalOrRebudgetingArticleUsesIt)
{
    sql("INSERT INTO ROPrecosDirectos (Nome) VALUES ('Só na 8')");
    const qint64 so8 = DbOrcamento.lastInsertId();
    linhaPD(p8, 101, 1, so8);
    sql("INSERT INTO ROPrecosDirectos (Nome) VALUES ('Só no reorçamento')");
    const qint64 soRO = DbOrcamento.lastInsertId();
    sql("UPDATE ROArtigos SET TipoPrecoDirecto = ? WHERE ID = ?", {soRO, f.art2});
    sql("INSERT INTO ROPrecosDirectos (Nome) VALUES ('Livre')");
    const qint64 livre = DbOrcamento.lastInsertId();
    auto w = abrePD(p7);
    const qint64 antes = categorias();
    for (qint64 id : {so8, soRO, betao}) {
        escolhe(*w, linhaDe(*w, id));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1052));
        w->Remover->click();
        EXPECT_EQ(categorias(), antes) << id;
    }
    escolhe(*w, linhaDe(*w, livre));
    w->Remover->click();
    EXPECT_EQ(categorias(), antes - 1);
    EXPECT_EQ(linhaDe(*w, livre), 0);
    EXPECT_TRUE(scriptedHost().drained());
}

// The amount needs nine significant digits. A single-precision sum would hold 1234567.875 and lose
// the last cent.
TEST_F(frmPrecosDiretosTMTest, LargeTotalsShowToTheCentInTheDisplayCurrency)
{
    sql("UPDATE TMArtigos SET Quantidade = 1, PrecoDirecto = 1234567.89 WHERE ID = ?", {l7});
    auto w = abrePD(p7);
    EXPECT_EQ(w->Label1->text(), FuncoesPublicas::FormataNumero(1234567.89, 2) + SimboloMoeda);
    EXPECT_TRUE(w->Label1->text().endsWith(QStringLiteral("567,89") + SimboloMoeda));
    EXPECT_DOUBLE_EQ(w->ptotal(), 1234567.89);
}

// No answer is scripted for the input box, so the discount has to be refused before it asks for a
// percentage.
TEST_F(frmPrecosDiretosTMTest, ALockedBudgetRefusesTheDiscountAndTheRename)
{
    f.reabre(true);
    OrcamentoBloqueado = true;
    auto w = abrePD(p7);
    const QByteArray antes = f.conteudo();
    escolhe(*w, linhaDe(*w, betao));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Desconto->click();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    // 113 is the key code of F2, which starts editing a name. After its refusal the edit box is
    // filled and left by hand, to show that the text is not stored by that route either.
    int f2 = 113;
    w->MSFG_KeyDown(f2, 0);
    w->TXT->setText(QStringLiteral("Outro"));
    EdicaoCancelada = false;
    w->TXT_LostFocus();
    EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, betao), PD::ColNome), QStringLiteral("Betão"));
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace
