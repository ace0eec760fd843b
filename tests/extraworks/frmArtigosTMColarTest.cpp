/*
 * Exercises copying, pasting and importing in a proposal's article list, comparing what ends up in
 * the TM tables with the source composition or with sums worked out by hand. A copied price is a
 * record of where it came from, and pasting it reads that line's composition again, so tests can
 * also plant such a record themselves. Failures are provoked with triggers, locks and unsuitable
 * files, and the stored lines or the bytes of the whole budget file are compared before and after.
 * A derived fixture builds a second budget file for the import tests. Dialogs, file choices and
 * context menus are answered by scripts set before the action.
 */
#include "extraworks/FixtureListaTM.h"

#include "extraworks/ImportacaoPropostas.h"
#include "extraworks/JanelasTrabalhos.h"
#include "extraworks/frmArtigosTMImportar.h"

#include "budget/list/ColagemArtigos.h"
#include "budget/engine/EscritaOrcamento.h"
#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/KeyCodes.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

using ui::MsgAnswer;
using F = frmArtigosTM;
using LinhasComposicao = std::vector<std::tuple<bool, qint64, double>>;

// A proposal's list copying, pasting and importing on the proposal's own tables.
class frmArtigosTMColarTest : public FixtureListaTM
{
protected:
    void SetUp() override
    {
        FixtureListaTM::SetUp();
        // Settings can outlast a test, so a value left under this key is removed before the next
        // one starts.
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Clipboard"));
    }
    void TearDown() override
    {
        // A menu script may hold references to a test's local variables, so it must not remain set
        // once the test has ended.
        PopUp::DefineExecutorMenu({});
        FixtureListaTM::TearDown();
    }

    LinhasComposicao composicao(qint64 artigo)
    {
        // The flag is true for an activity and false for a resource, followed by id and quantity.
        // Activities come first whatever the order of insertion between the two tables, so two
        // lines compare equal if each table holds the same rows in the same order.
        LinhasComposicao v;
        db::RowReader a(DbOrcamento, QStringLiteral("SELECT Actividade, QuantidadeActividade FROM TMArtgActividades WHERE Artigo = ? ORDER BY ID"), {artigo});
        while (a.next())
            v.emplace_back(true, a.toLong(0), a.toDouble(1));
        db::RowReader r(DbOrcamento, QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM TMArtgRecursos WHERE Artigo = ? ORDER BY ID"), {artigo});
        while (r.next())
            v.emplace_back(false, r.toLong(0), r.toDouble(1));
        return v;
    }
    db::Value guardado(qint64 artigo, const char *campo)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM TMArtigos WHERE ID = ?").arg(QString::fromUtf8(campo)), {artigo});
    }
    // A plain priced line: one unit of R1, margin 1, level 0. Its composition differs from that of
    // linhaComposta, so a paste onto it leaves a visible change.
    qint64 simples(qint64 tm, qint64 ordem, const QString &descricao)
    {
        const qint64 id = linha(tm, ordem, {{"Art", QString::number(ordem)}, {"Descricao", descricao}, {"Unidade", QStringLiteral("m2")},
                                            {"Quantidade", 1.0}, {"Margem", 1.0}, {"Capitulo", 0}, {"Bold", false}});
        sql("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 1)", {id, f.R1});
        return id;
    }
    static void copiaPreco(frmArtigosTM &w, int r)
    {
        w.MSFG->select(r, F::ColPrecoUnitario, r, F::ColPrecoUnitario);
        w.Copiar();
    }
    // Uses the same column as copiaPreco, because what is copied and where it may go depend on the
    // column.
    static void colaPreco(frmArtigosTM &w, int r)
    {
        w.MSFG->select(r, F::ColPrecoUnitario, r, F::ColPrecoUnitario);
        w.colar();
    }
};

TEST_F(frmArtigosTMColarTest, APriceCopiedInTheProposalPastesItsCompositionAndIsRecordedWithTheProposal)
{
    const qint64 origem = linhaComposta(p7, 1);
    // Gives the source a cost that can be checked by hand: 3 of R2 at 4 make 12, 2 of B at 4 + 3 x
    // 1 = 7 make 14, and the direct price adds 1234.5, in all 1260.5.
    sql("UPDATE TMArtigos SET Capitulo = 2, PrecoDirecto = 1234.5, Margem = 1 WHERE ID = ?", {origem});
    sql("DELETE FROM TMArtgActividades WHERE Artigo = ?", {origem});
    sql("DELETE FROM TMArtgRecursos WHERE Artigo = ?", {origem});
    sql("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 3)", {origem, f.R2});
    sql("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 2)", {origem, f.B});
    const qint64 alvo = simples(p7, 2, QStringLiteral("Outro"));
    auto w = abre(p7);
    // Columns 2 to 6: four cells each followed by a tab (the direct price is never copied).
    w->MSFG->select(1, F::ColArt, 1, F::ColPrecoDirecto);
    w->Copiar();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("  1.1\tMuro\tm2\t3\t"));
    w->MSFG->select(1, F::ColPrecoUnitario, 1, F::ColPrecoUnitario);
    w->Copiar();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1260,5")) << "1.234,50 + 12 + 14, without grouping";
    // The record names the budget file, the table, the line, the column and the proposal. The
    // price itself is not in it, so the paste depends on the source line still being there.
    const auto copia = ColagemArtigos::LeCopiaPreco();
    ASSERT_TRUE(copia);
    EXPECT_EQ(*copia, (ColagemArtigos::CopiaPreco{CaminhoOrcamento, QStringLiteral("TMArtigos"), origem, F::ColPrecoUnitario, p7}));

    colaPreco(*w, 2);
    EXPECT_EQ(composicao(alvo), composicao(origem));
    EXPECT_FALSE(guardado(alvo, "ultimoutilizador").toText().trimmed().isEmpty());
    // The paste updates the row in place; a freshly opened list must show the same price, total
    // and cost, or the two ways of working them out have drifted apart.
    auto recarregada = abre(p7);
    for (int c : {F::ColPrecoUnitario, F::ColTotal, F::ColCusto})
        EXPECT_EQ(w->MSFG->TextMatrix(2, c), recarregada->MSFG->TextMatrix(2, c)) << c;

    // Pasted again, nothing changes: not even the stamp is written.
    sql("UPDATE TMArtigos SET ultimoutilizador = 'outro' WHERE ID = ?", {alvo});
    colaPreco(*w, 2);
    EXPECT_EQ(guardado(alvo, "ultimoutilizador").toText(), QStringLiteral("outro"));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(frmArtigosTMColarTest, APriceFromTheBudgetsListIsRefusedAndOneFromAnotherProposalIsPasted)
{
    simples(p7, 1, QStringLiteral("Um"));
    const qint64 alvo = simples(p7, 2, QStringLiteral("Dois"));
    const qint64 outra = linhaComposta(p8, 1);
    const LinhasComposicao antes = composicao(alvo);
    auto w = abre(p7);

    // Same file and column, but the budget's own table and no proposal. The refusal must leave
    // every byte of the file as it was.
    ColagemArtigos::GravaCopiaPreco({CaminhoOrcamento, QStringLiteral("Artigos"), f.art1, F::ColPrecoUnitario, 0});
    const QByteArray conteudo = f.conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5936));
    colaPreco(*w, 2);
    EXPECT_EQ(f.conteudo(), conteudo);

    // A failure after the target's lines were deleted leaves them as they were.
    ColagemArtigos::GravaCopiaPreco({CaminhoOrcamento, QStringLiteral("TMArtigos"), outra, F::ColPrecoUnitario, p8});
    // RAISE(ABORT) takes back only the failing insert. The lines deleted before it return only
    // through a rollback of the whole paste.
    sql("CREATE TRIGGER falha BEFORE INSERT ON TMArtgRecursos BEGIN SELECT RAISE(ABORT, 'falha'); END");
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    colaPreco(*w, 2);
    EXPECT_EQ(composicao(alvo), antes);

    sql("DROP TRIGGER falha");
    // The failed attempt has not used up the copy: the same record is pasted again and now
    // succeeds.
    colaPreco(*w, 2);
    EXPECT_EQ(composicao(alvo), composicao(outra));

    // The record now points to a line that no longer exists, which is told to the user and not
    // taken as an empty composition.
    sql("DELETE FROM TMArtigos WHERE ID = ?", {outra});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5191));
    colaPreco(*w, 1);
}

// Ctrl with the right button: descriptions compared without their blanks, letter case counting.
TEST_F(frmArtigosTMColarTest, CtrlRightClickCarriesThePriceToLikeLinesOnly)
{
    // Of the three other lines only "M uro " is alike: without its blanks it equals "Muro". "MURO"
    // differs in case, and the "Muro" of proposal 8 is out of reach, hence the count of 1.
    const qint64 origem = linhaComposta(p7, 1);
    const qint64 brancos = simples(p7, 2, QStringLiteral("M uro "));
    const qint64 maiusculas = simples(p7, 3, QStringLiteral("MURO"));
    simples(p8, 1, QStringLiteral("Muro"));
    const LinhasComposicao antes = composicao(maiusculas);
    auto w = abre(p7);
    w->MSFG->select(1, F::ColDescricao, 1, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5192));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(521) + QStringLiteral(" 1 ") + Linguagens2::Traduz(333));
    // Button 2 is the right one. The source row is the one selected beforehand.
    Q_EMIT w->MSFG->MouseDown(2, ui::vbCtrlMask, 0, 0);
    EXPECT_EQ(composicao(brancos), composicao(origem));
    EXPECT_EQ(composicao(maiusculas), antes);

    // Seen from "MURO" no other line is alike, so even after a Yes the count is 0.
    w->MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5192));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(521) + QStringLiteral(" 0 "));
    Q_EMIT w->MSFG->MouseDown(2, ui::vbCtrlMask, 0, 0);
}

// Costs by type come from the proposal's re-budgeting set: every path to a sub-activity counts,
// chapter rows add nothing, the direct price is the stored one.
TEST_F(frmArtigosTMColarTest, TheCostByTypeAddsEveryPathOfTheProposalsCompositions)
{
    // The chapter is row 1 and lies inside the range asked for below, so anything it added would
    // spoil the exact sums.
    linha(p7, 1, {{"Art", QStringLiteral("1")}, {"Descricao", QStringLiteral("Capítulo")}, {"Bold", true}, {"Capitulo", 0}});
    const qint64 id = linhaComposta(p7, 2);
    sql("UPDATE TMArtigos SET PrecoDirecto = 2.345 WHERE ID = ?", {id});
    // Opens a new window on every call, so that the links changed by SQL in between are read
    // again.
    auto total = [&] {
        auto w = abre(p7);
        const std::array<double, 6> t = w->TotaisPorTipo(1, 2);
        // Quantity 3 times the stored price, 7.035, not rounded to cents. The other five entries
        // are the costs by type, summed here because only their total is worked out.
        EXPECT_DOUBLE_EQ(t[5], 3 * 2.345);
        return t[0] + t[1] + t[2] + t[3] + t[4];
    };
    // 3 x (1,5 x (10 + 2 x (4 + 3 x 1)) + 2 x 5)
    EXPECT_DOUBLE_EQ(total(), 138);
    // C reached from A also directly: its cost counts once more per unit of A.
    sql("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 1)", {f.A, f.C});
    // One more C, at cost 1, for each of the 1.5 A in each of the 3 units adds 4.5, giving 142.5.
    EXPECT_DOUBLE_EQ(total(), 138 + 3 * 1.5 * 1);
    sql("DELETE FROM ROActvActv");
    // Without links only the own costs are left: A's 10 and the resource's 5, so 3 x 25 = 75.
    EXPECT_DOUBLE_EQ(total(), 3 * (1.5 * 10 + 2 * 5));
}

TEST_F(frmArtigosTMColarTest, TheVerificationColumnNeedsTheReviewRight)
{
    const qint64 id = simples(p7, 1, QStringLiteral("Um"));
    // Even with the reviewer's view on, the click must store nothing, show nothing in the cell and
    // ask nothing.
    VistaRevisor = true;
    auto w = abre(p7);
    w->MSFG->select(1, F::ColVerificadoPor, 1, F::ColVerificadoPor);
    Q_EMIT w->MSFG->MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(guardado(id, "verificadopor").toText().trimmed().isEmpty());
    EXPECT_TRUE(w->MSFG->TextMatrix(1, F::ColVerificadoPor).isEmpty());
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

// The measurement sheet and the merge of texts are no commands of a proposal: shown, greyed.
TEST_F(frmArtigosTMColarTest, TheContextMenusGreyWhatAProposalDoesNotRun)
{
    simples(p7, 1, QStringLiteral("Um"));
    simples(p7, 2, QStringLiteral("Dois"));
    auto w = abre(p7);
    std::map<QString, bool> activos;
    // Receives the menu in place of the user, notes for each command whether it is enabled, and
    // returns null so that nothing is run. Separators carry no command and are left out.
    PopUp::DefineExecutorMenu([&](QMenu &m) -> QAction * {
        for (QAction *a : m.actions())
            if (!a->isSeparator())
                activos[a->data().toString()] = a->isEnabled();
        return nullptr;
    });
    w->MSFG->select(1, F::ColDescricao, 1, F::ColDescricao);
    Q_EMIT w->MSFG->MouseUp(2, 0, 0, 0);
    EXPECT_FALSE(activos.at(QStringLiteral("medicoes")));
    EXPECT_TRUE(activos.at(QStringLiteral("copiar")));
    EXPECT_TRUE(activos.at(QStringLiteral("colar")));
    // Emptied so that the answers below can only come from the second menu. Looking a command up
    // with at throws if it is missing, so a hidden entry fails as well as a wrongly enabled one.
    activos.clear();
    w->MSFG->select(1, F::ColDescricao, 2, F::ColDescricao);
    Q_EMIT w->MSFG->MouseUp(2, 0, 0, 0);
    ASSERT_TRUE(activos.count(QStringLiteral("Nunirtexto")));
    EXPECT_FALSE(activos.at(QStringLiteral("Nunirtexto")));
    // The right click must keep the selection of two rows; which end is the current row does not
    // matter.
    EXPECT_EQ(std::min(w->MSFG->Row(), w->MSFG->RowSel()), 1);
    EXPECT_EQ(std::max(w->MSFG->Row(), w->MSFG->RowSel()), 2);
}

// Rows copied in a spreadsheet become lines of this proposal, never of another.
TEST_F(frmArtigosTMColarTest, ASpreadsheetListFillsTheProposalAndDirectPricesGoToPricedRows)
{
    EscritaOrcamento::LinhasEmBrancoProposta(DbOrcamento, p7, 1);
    auto w = abre(p7);
    // Twelve characters over the 30 that are kept. The length also brings the three rows to
    // exactly 100 characters, the minimum asserted before the paste.
    const QString longo = QString(42, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(longo + QStringLiteral("\tParede\tm2\t2\r\n") + QStringLiteral("B1\tLaje\tm3\t3\r\n")
                                          + QStringLiteral("B2\tViga de betão armado\tml\t4\r\n"));
    ASSERT_GE(QGuiApplication::clipboard()->text().size(), 100);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(516));
    w->ColarExcel_Click();
    db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Art, Descricao, Quantidade FROM TMArtigos WHERE TMID = ? ORDER BY Ordem, ID"), {p7});
    QStringList lidas;
    while (rs.next())
        lidas << rs.toText(0) + QLatin1Char('|') + rs.toText(1) + QLatin1Char('|') + QString::number(rs.toDouble(2));
    EXPECT_EQ(lidas, (QStringList{QString(30, QLatin1Char('x')) + QStringLiteral("|Parede|2"), QStringLiteral("B1|Laje|3"),
                                  QStringLiteral("B2|Viga de betão armado|4")}));
    // The heading and three lines: the blank line made at the start has not stayed behind.
    EXPECT_EQ(w->MSFG->Rows(), 4);

    // 10, 0 and 20 from row 1: the 0 is skipped without moving down.
    sql("UPDATE TMArtigos SET Quantidade = NULL WHERE TMID = ? AND Art = 'B1'", {p7});
    w->Actualizar();
    w->VerPrecosDirectos();
    w->MSFG->select(1, F::ColPrecoDirecto, 1, F::ColPrecoDirecto);
    QGuiApplication::clipboard()->setText(QStringLiteral("10\r\n0\r\n20\r\n"));
    // One question for each price that is used and none for the 0.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral(" 10 ?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral(" 20 ?"));
    w->ColarPD_Click();
    db::RowReader pd(DbOrcamento, QStringLiteral("SELECT PrecoDirecto FROM TMArtigos WHERE TMID = ? ORDER BY Ordem, ID"), {p7});
    std::vector<double> precos;
    while (pd.next())
        precos.push_back(pd.toDouble(0));
    EXPECT_EQ(precos, (std::vector<double>{10, 0, 20}));

    // Locked: said once, before any question.
    f.reabre(true);
    // The clipboard still holds the three prices, so a check made for each price would show up as
    // more than the one message scripted.
    OrcamentoBloqueado = true;
    w->MSFG->select(1, F::ColPrecoDirecto, 1, F::ColPrecoDirecto);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->ColarPD_Click();
    OrcamentoBloqueado = false;
}

// The picker keeps marks as flags of its rows and hands them back in grid order, with the sale
// price as shown and as a number.
TEST_F(frmArtigosTMColarTest, TheSeletorHandsBackTheMarkedRowsInGridOrder)
{
    UsaEuros();
    // A left press on a row turns its mark over, so pressing twice clears it.
    auto marca = [](frmArtigosTMImportar &p, int r) {
        p.MSFG->select(r, 2, r, 2);
        Q_EMIT p.MSFG->MouseDown(1, 0, 0, 0);
    };
    frmArtigosTMImportar p;
    p.show();
    ASSERT_EQ(p.MSFG->Rows(), 5) << "the chapter line and the three articles";
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Associar Artigos da Lista de Preços: "));
    for (int r = 1; r < p.MSFG->Rows(); ++r)
        EXPECT_FALSE(p.Marcada(r)) << "nothing is marked on opening";
    // Marked out of order on purpose: 4, 2, 3, 1 and then 3 taken back leave rows 1, 2 and 4,
    // which must come out in that order and not in the order of clicking.
    for (int r : {4, 2, 3, 1})
        marca(p, r);
    marca(p, 3); // pressed again: unmarked
    EXPECT_FALSE(p.Marcada(3));
    p.Ok_Click();
    EXPECT_EQ(p.Art, (QStringList{QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.3")}));
    // The lists run in parallel, so a chapter needs its own entry even without a price: an empty
    // optional and an empty text. Leaving it out would shift the prices of the rows after it.
    ASSERT_EQ(p.Precos.size(), 3u);
    EXPECT_FALSE(p.Precos[0]) << "a chapter has no price";
    EXPECT_EQ(p.PUnitario[0], QString());
    // art1: 4 x 19900 escudos at margin 1,25 in euros.
    ASSERT_TRUE(p.Precos[1]);
    // The cost is 4 x 19900 = 79600 escudos before the margin. The text must be this same number
    // formatted to two decimals.
    EXPECT_DOUBLE_EQ(*p.Precos[1], MotorPrecos::PrecoVenda(4 * 19900.0, 1.25));
    EXPECT_EQ(p.PUnitario[1], FuncoesPublicas::FormataNumero(*p.Precos[1], 2));

    frmArtigosTMImportar cancelado;
    cancelado.show();
    marca(cancelado, 2);
    // A mark was set, yet cancelling hands back nothing.
    cancelado.Cancelar_Click();
    EXPECT_TRUE(cancelado.Art.isEmpty());
}

// Picked A, B, C with row 2 current: new lines 2 to 4 in that order at row 2's level, the old
// row 2 after them; the category once however often; the price times the divisor.
TEST_F(frmArtigosTMColarTest, ContractPricesBecomeLinesAboveTheCurrentOneInOneCategory)
{
    registerExtraWorksWindows();
    simples(p7, 1, QStringLiteral("Um"));
    const qint64 dois = simples(p7, 2, QStringLiteral("Dois"));
    // Level 1 sets the current line apart from "Um" at level 0, so the new lines show whose level
    // they took.
    sql("UPDATE TMArtigos SET Capitulo = 1 WHERE ID = ?", {dois});
    DivisorMoeda = 200.482;
    auto w = abre(p7);
    ASSERT_TRUE(w->ImportarLPU->isEnabled());
    w->MSFG->select(2, F::ColDescricao, 2, F::ColDescricao);
    // Fills the picker's result lists directly in place of marking rows; the importing code reads
    // them once the window returns.
    scriptedHost().expectModal(
        [](QWidget &d) {
            auto &p = static_cast<frmArtigosTMImportar &>(d);
            p.Art = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
            p.descricao = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
            p.Un = {QStringLiteral("m"), QStringLiteral("m"), QStringLiteral("m")};
            p.PUnitario = {QStringLiteral("1.234,56"), QString(), QStringLiteral("1")};
            // The number is what counts for storing; the entry without a price must become a line
            // all the same, read back with price 0.
            p.Precos = {1234.56, std::nullopt, 1.0};
            return 0;
        },
        QStringLiteral("frmArtigosTMImportar"));
    w->ImportarLPU_Click();
    db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Descricao, Capitulo, PrecoDirecto FROM TMArtigos WHERE TMID = ? ORDER BY Ordem, ID"), {p7});
    QStringList lidas;
    std::vector<double> precos;
    while (rs.next()) {
        lidas << rs.toText(0) + QString::number(rs.toLong(1));
        precos.push_back(rs.toDouble(2));
    }
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("Um0"), QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1"), QStringLiteral("Dois1")}));
    // With this divisor 1234.56 is stored as about 247507.06.
    EXPECT_DOUBLE_EQ(precos[1], 1234.56 * 200.482);
    EXPECT_DOUBLE_EQ(precos[2], 0);
    EXPECT_EQ(w->MSFG->TextMatrix(2, F::ColDescricao), QStringLiteral("a"));

    // Again with nothing picked, and with a category differing only in case: still one.
    sql("INSERT INTO ROPrecosDirectos (Nome) VALUES ('preços contratuais')");
    // An empty list must add no lines and no second category. The one with small letters does not
    // count as the same name, so the existing category in capitals has to be found beside it.
    ImportacaoPropostas::GravaContratuais(DbOrcamento, p7, dois, {}, 1);
    int categorias = 0;
    db::RowReader nomes(DbOrcamento, QStringLiteral("SELECT Nome FROM ROPrecosDirectos"));
    // The comparison minds the case and adds 1 for each exact match.
    while (nomes.next())
        categorias += nomes.toText(0) == QStringLiteral("PREÇOS CONTRATUAIS");
    EXPECT_EQ(categorias, 1);
    // A line that cannot be stored leaves every line as it was.
    const QByteArray antes = f.conteudo();
    // One character more than the 30 that the spreadsheet paste cuts down to. Here the number is
    // not cut: the call throws and the file stays as it was.
    const std::vector<ImportacaoPropostas::ArtigoContratual> longo = {
        {QString(31, QLatin1Char('x')), QStringLiteral("d"), QStringLiteral("m"), 1.0}};
    EXPECT_ANY_THROW(ImportacaoPropostas::GravaContratuais(DbOrcamento, p7, dois, longo, 1));
    EXPECT_EQ(f.conteudo(), antes);
}

// The workbook import says why it cannot run before any file is asked for.
TEST_F(frmArtigosTMColarTest, TheWorkbookImportNeedsAnOpenBudgetAndPriceDatabase)
{
    simples(p7, 1, QStringLiteral("Um"));
    auto w = abre(p7);
    // Put back before the second part, or the missing price database would be reported again in
    // place of the lock. No file choice is scripted in either case.
    const QString base = CaminhoBaseDados;
    CaminhoBaseDados.clear();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1003));
    w->mnuImportar_Click();
    CaminhoBaseDados = base;
    OrcamentoBloqueado = true;
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->mnuImportar_Click();
    OrcamentoBloqueado = false;
}

// Another budget file: each line at its composed cost as one direct price of "IMPORTADO".
class ImportacaoOrcamentoTest : public frmArtigosTMColarTest
{
protected:
    // A budget beside the fixture's: one article whose cost is 100 + 7 + 2 x 10 + 2 x 3 x 6 +
    // 2 x 3 x 4 x 5 = 283, after a blank separator line.
    enum class Ligacoes { Normais, SemTabela, ComCiclo };
    // Builds the file with the links asked for and returns its path. The chain is A with 3 B and B
    // with 4 C, so A costs 10 + 3 x (6 + 4 x 5) = 88, and the article 100 + 7 + 2 x 88 = 283. The
    // database handle is local and so is gone on return, before a test reads the file.
    QString outroOrcamento(Ligacoes ligacoes, const QString &nome = QStringLiteral("Outro.bvx"))
    {
        using namespace EscritaOrcamento;
        const QString caminho = f.pasta(nome);
        const QString actual = CaminhoOrcamento;
        // CriarOrcamento works on the path in this global, so it points to the new file just for
        // the call and then goes back to the fixture's budget.
        CaminhoOrcamento = caminho;
        BasesDeDados::CriarOrcamento();
        CaminhoOrcamento = actual;
        db::Database o = db::Database::open(caminho);
        {
            // The block ends the transaction before the changes to the links below are made on the
            // same database.
            db::Transaction t(o);
            const qint64 g = o.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
            const qint64 r7 = NovoRecurso(o, g, Materiais, QStringLiteral("r7"), QStringLiteral("un"), 7, QStringLiteral("01-01-2024"));
            const qint64 r10 = NovoRecurso(o, g, Materiais, QStringLiteral("r10"), QStringLiteral("un"), 10, QStringLiteral("01-01-2024"));
            const qint64 r6 = NovoRecurso(o, g, Materiais, QStringLiteral("r6"), QStringLiteral("un"), 6, QStringLiteral("01-01-2024"));
            const qint64 r5 = NovoRecurso(o, g, Materiais, QStringLiteral("r5"), QStringLiteral("un"), 5, QStringLiteral("01-01-2024"));
            const qint64 a = NovaActividade(o, g, QStringLiteral("A"), QStringLiteral("un"));
            const qint64 b = NovaActividade(o, g, QStringLiteral("B"), QStringLiteral("un"));
            const qint64 c = NovaActividade(o, g, QStringLiteral("C"), QStringLiteral("un"));
            RecursoEmActividade(o, a, r10, 1);
            RecursoEmActividade(o, b, r6, 1);
            RecursoEmActividade(o, c, r5, 1);
            ActividadeEmActividade(o, a, b, 3);
            ActividadeEmActividade(o, b, c, 4);
            Artigo separador;
            separador.ordem = 1;
            // Blanks and not empty texts, so the import has to recognise a line of spaces as
            // blank.
            separador.art = separador.descricao = separador.unidade = QStringLiteral(" ");
            NovoArtigo(o, separador);
            Artigo muro;
            muro.ordem = 2;
            muro.capitulo = 1;
            muro.art = QStringLiteral("9.1");
            muro.descricao = QStringLiteral("Muro");
            muro.unidade = QStringLiteral("m3");
            muro.quantidade = 4.0;
            // The margin is no part of the 283; it has to arrive in its own column.
            muro.margem = 1.5;
            muro.precoDirecto = 100.0;
            const qint64 art = NovoArtigo(o, muro);
            RecursoEmArtigo(o, art, r7, 1);
            ActividadeEmArtigo(o, art, a, 2);
            t.commit();
        }
        // The rest of the file stays a proper budget, so only the missing table can be the reason
        // for refusing it.
        if (ligacoes == Ligacoes::SemTabela)
            o.execute(fixtureDoor(), QStringLiteral("DROP TABLE ActvActv"));
        // Adds A below C, which closes A, B, C, A.
        if (ligacoes == Ligacoes::ComCiclo)
            o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) SELECT c.ID, a.ID, 1 "
                                     "FROM Actividades a, Actividades c WHERE a.Nome = 'A' AND c.Nome = 'C'"));
        return caminho;
    }
};

TEST_F(ImportacaoOrcamentoTest, ABudgetFileFillsAnEmptyProposalAtItsComposedCostAndIsOnlyRead)
{
    // Three blank lines still count as an empty proposal and must give way to the imported line.
    EscritaOrcamento::LinhasEmBrancoProposta(DbOrcamento, p7, 3);
    const QString caminho = outroOrcamento(Ligacoes::Normais);
    QFile ficheiro(caminho);
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    // The whole source file is kept in memory to show afterwards that the import has only read it.
    const QByteArray fonte = ficheiro.readAll();
    ficheiro.close();
    auto w = abre(p7);
    scriptedHost().expectOpenFile(caminho);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(619));
    w->mnuImportarRud_Click();

    db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Art, Descricao, Capitulo, Quantidade, Margem, PrecoDirecto, "
                                                 "TipoPrecoDirecto FROM TMArtigos WHERE TMID = ?"), {p7});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.toText(0), QStringLiteral("9.1"));
    EXPECT_EQ(rs.toText(1), QStringLiteral("Muro"));
    EXPECT_EQ(rs.toLong(2), 1);
    EXPECT_DOUBLE_EQ(rs.toDouble(3), 4);
    EXPECT_DOUBLE_EQ(rs.toDouble(4), 1.5);
    // Resources and activities of the other file do not come along; their cost is folded into this
    // one price, while margin and quantity stay separate, so the margin is not applied twice.
    EXPECT_DOUBLE_EQ(rs.toDouble(5), 283);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROPrecosDirectos WHERE ID = ?"), {rs.value(6)}).toText(),
              QStringLiteral("IMPORTADO"));
    EXPECT_FALSE(rs.next()) << "the blank lines, the list's and the source's, are gone";
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(ficheiro.readAll(), fonte);

    // Now the list has a description: refused.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(637));
    w->mnuImportarRud_Click();
}

TEST_F(ImportacaoOrcamentoTest, AFileThatIsNoBudgetLacksATableOrHoldsALoopChangesNothing)
{
    EscritaOrcamento::LinhasEmBrancoProposta(DbOrcamento, p7, 2);
    const QString semTabela = outroOrcamento(Ligacoes::SemTabela);
    // Needs a name of its own, or it would be written to the same path as the file without the
    // table.
    const QString ciclo = outroOrcamento(Ligacoes::ComCiclo, QStringLiteral("Ciclo.bvx"));
    const QString texto = f.pasta(QStringLiteral("texto.bvx"));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("não é uma base de dados");
    t.close();
    auto w = abre(p7);
    // Taken after the list is open and the three source files are made, so only the imports can
    // change it.
    const QByteArray antes = f.conteudo();
    // Each file fails at a different point: a budget without one table, which the message names, a
    // file that is no database at all, and a complete budget whose activities go round in a loop.
    // The cause is set into one common message.
    const std::pair<QString, QString> casos[] = {
        {semTabela, Linguagens2::Traduz(5939).arg(QStringLiteral("ActvActv"))},
        {texto, Linguagens2::Traduz(5938)},
        {ciclo, Linguagens2::Traduz(5941)},
    };
    for (const auto &[caminho, causa] : casos) {
        scriptedHost().expectOpenFile(caminho);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5937).arg(causa));
        w->mnuImportarRud_Click();
        // Checked after each file, so a partial import cannot hide behind the next one. The two
        // blank lines must still be there too.
        EXPECT_EQ(f.conteudo(), antes);
    }
}

} // namespace
