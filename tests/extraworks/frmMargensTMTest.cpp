/*
 * Checks the window that sets a margin per cost type for one proposal. The fixture builds lines
 * whose costs are easy to split by type, and the tests type margins, apply or leave, and read the
 * lines' Margem back. Margins live in three places: the lines, the budget's stored properties and
 * the global MargensOrcamento. Each test therefore looks at more than the window, and the global
 * is reset before and after every test.
 */
#include "extraworks/FixtureListaTM.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "extraworks/JanelasTrabalhos.h"
#include "extraworks/frmMargensTM.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/PropriedadesOrcamento.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// Resources R1 10 and R3 5 are materials, R2 4 labour. Proposal 8 holds, in order: a chapter
// row without cost, a line of 1 R1 + 1 R2 (quantity 2), a line priced only by a direct price of
// 300 (quantity 2), a line of 1 R2 (quantity 1). Proposal 7 has no line; a line of another
// proposal has materials too.
class frmMargensTMTest : public FixtureListaTM
{
protected:
    // The lines that the base fixture gave proposal 8 are deleted first, so the totals come from
    // the lines added here alone. The category id must be read straight after its insert, because
    // linha inserts further rows.
    void SetUp() override
    {
        FixtureListaTM::SetUp();
        sql("DELETE FROM TMArtigos WHERE TMID = ?", {p8});
        sql("UPDATE RORecursos SET Tipo = 0 WHERE ID IN (?, ?)", {f.R1, f.R3});
        sql("UPDATE RORecursos SET Tipo = 1 WHERE ID = ?", {f.R2});
        sql("INSERT INTO ROPrecosDirectos (Nome) VALUES ('Betão')");
        const qint64 betao = DbOrcamento.lastInsertId();
        capitulo = linha(p8, 1, {{"Bold", true}, {"Capitulo", 1}, {"Margem", 1.05}});
        misto = linha(p8, 2, {{"Quantidade", 2.0}, {"Margem", 1.0}});
        recurso(misto, f.R1);
        recurso(misto, f.R2);
        directo = linha(p8, 3, {{"Quantidade", 2.0}, {"Margem", 1.0}, {"PrecoDirecto", 300.0}, {"TipoPrecoDirecto", betao}});
        maoObra = linha(p8, 4, {{"Quantidade", 1.0}, {"Margem", 1.0}});
        recurso(maoObra, f.R2);
        const qint64 outra = Propostas::Cria();
        alheia = linha(outra, 1, {{"Quantidade", 1.0}, {"Margem", 1.0}});
        recurso(alheia, f.R1);
        MargensOrcamento = {1, 1, 1, 1, 1, 1};
    }
    void TearDown() override
    {
        MargensOrcamento = {1, 1, 1, 1, 1, 1};
        FixtureListaTM::TearDown();
    }

    // Links one unit of the resource to a line, so a line's unit cost is simply the sum of its
    // resources' prices.
    void recurso(qint64 artigo, qint64 r)
    {
        sql("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 1)", {artigo, r});
    }
    double margem(qint64 id) { return DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM TMArtigos WHERE ID = ?"), {id}).toDouble(); }
    static QString moeda(double v) { return FuncoesPublicas::FormataNumero(v, 2) + SimboloMoeda; }
    // Setting the text does not move the focus, so the handler that takes over the typed margin is
    // called by hand.
    static void escreve(frmMargensTM &w, int i, const QString &texto)
    {
        w.Text1[std::size_t(i)]->setText(texto);
        w.Text1_LostFocus(i);
    }
    // TMId is set before show, so the window already knows its proposal when it appears.
    std::unique_ptr<frmMargensTM> abreMargens(qint64 tm)
    {
        auto w = std::make_unique<frmMargensTM>();
        w->TMId = tm;
        w->show();
        return w;
    }

    qint64 capitulo = 0, misto = 0, directo = 0, maoObra = 0, alheia = 0;
};

// The mixed line costs 10 in materials and 4 in labour per unit. With margins 1,2 and 1,1 it sells
// for 12 + 4,4 = 16,4, and 16,4 / 14 = 1,1714 is stored as 1.171. Margins keep three decimals, so
// a typed 1,3333 becomes 1.333.
TEST_F(frmMargensTMTest, ShowsTheProposalsCostsByTypeAndAppliesTheWeightedMargins)
{
    registerExtraWorksWindows();
    auto lista = abre(p8);
    ASSERT_TRUE(lista->mnumargensdiferenciais->isEnabled());
    // The handler has to be registered before the menu action is triggered, because the modal
    // window runs inside trigger() and must be filled in and closed from there.
    scriptedHost().expectModal(
        [](QWidget &janela) {
            auto &w = static_cast<frmMargensTM &>(janela);
            EXPECT_EQ(w.Label1[0]->text(), moeda(20)); // 2 x 10
            EXPECT_EQ(w.Label1[1]->text(), moeda(12)); // 2 x 4 + 1 x 4
            EXPECT_EQ(w.Label1[5]->text(), moeda(600));
            EXPECT_EQ(w.Label1[6]->text(), moeda(632));
            escreve(w, 0, QStringLiteral("1,2"));
            escreve(w, 1, QStringLiteral("1,1"));
            escreve(w, 5, QStringLiteral("1,3333"));
            w.Aplicar_Click();
            return 0;
        },
        QStringLiteral("frmMargensTM"));
    lista->mnumargensdiferenciais->trigger();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_DOUBLE_EQ(margem(misto), 1.171);   // (12 + 4,4) / 14
    EXPECT_DOUBLE_EQ(margem(directo), 1.333); // the direct-price margin alone
    EXPECT_DOUBLE_EQ(margem(maoObra), 1.1);   // one type: its margin
    EXPECT_DOUBLE_EQ(margem(capitulo), 1.05); // no cost: kept
    EXPECT_DOUBLE_EQ(margem(alheia), 1);      // another proposal
    // The six margins are stored as text with a decimal point and without trailing zeros, although
    // they are typed and shown with a comma.
    const QString linhas[] = {"1.2", "1.1", "1", "1", "1", "1.333"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaPrimeiraMargem + i).toText(), linhas[i]) << i;
    EXPECT_DOUBLE_EQ(MargensOrcamento[5], 1.333);
}

// With no line there is no cost to weigh the margins by. Apply still closes the window, but not
// even the typed margin of 1,5 may reach the file.
TEST_F(frmMargensTMTest, AProposalWithoutLinesShowsZerosAndApplyWritesNothing)
{
    const QByteArray antes = f.conteudo();
    auto w = abreMargens(p7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w->Label1[std::size_t(i)]->text(), moeda(0)) << i;
    EXPECT_EQ(w->Label6[7]->text(), QStringLiteral("1,000"));
    escreve(*w, 0, QStringLiteral("1,5"));
    w->Aplicar_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(frmMargensTMTest, LeavingWithoutApplyingKeepsTheStoredAndTheMarginsInForce)
{
    // Starts from 1,1 instead of the default 1, so that keeping the margin in force can be told
    // apart from resetting it.
    MargensOrcamento = {1.1, 1, 1, 1, 1, 1};
    const QByteArray antes = f.conteudo();
    auto w = abreMargens(p8);
    escreve(*w, 0, QStringLiteral("1,4"));
    escreve(*w, 5, QStringLiteral("2"));
    w->Cancelar_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_DOUBLE_EQ(MargensOrcamento[0], 1.1);
    EXPECT_DOUBLE_EQ(MargensOrcamento[5], 1);
    EXPECT_EQ(f.conteudo(), antes);
}

// Reading still works on a locked file, so the materials total of 20 appears. The refusal has to
// come before the global margins are touched, since they would otherwise differ from the stored
// ones.
TEST_F(frmMargensTMTest, ALockedBudgetOpensTheWindowAndRefusesToApply)
{
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    auto w = abreMargens(p8);
    EXPECT_EQ(w->Label1[0]->text(), moeda(20));
    escreve(*w, 0, QStringLiteral("1,5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Aplicar_Click();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_DOUBLE_EQ(MargensOrcamento[0], 1);
    // Gives the file back in writable mode for the base TearDown.
    f.reabre(false);
}

} // namespace
