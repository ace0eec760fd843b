/*
 * Opens the list of a proposal's lines on a small fixture database and compares its cells,
 * colours, totals and stored flags with values worked out by hand. Most tests insert lines with
 * linha or linhaComposta, open the window with abre and then read the grid or query the tables
 * again. Dialogs are scripted before the call that raises them. OrcamentoBloqueado and the open
 * mode of the file are separate state, so tests of a locked budget set both and put both back. The
 * last test checks the user stamp comparison without a window.
 */
#include "extraworks/FixtureListaTM.h"
#include "budget/list/ListaArtigosTexto.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/WindowRegistry.h"
#include "extraworks/JanelasTrabalhos.h"
#include "extraworks/LinhasProposta.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmArtigosTM.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <memory>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using F = frmArtigosTM;
namespace Texto = ListaArtigosTexto;

class frmArtigosTMTest : public FixtureListaTM
{
};

// The expected cost comes from the nested activities: C costs 0,2 x 5 = 1, B costs 4 + 3 x 1 = 7
// and A costs 10 + 2 x 7 = 24. The line holds 1,5 A and 2 R3, so 36 + 10 = 46 per unit. The margin
// of 1,2 makes that 55,20, and the quantity of 3 gives 165,60 in sales against 138 in cost.
TEST_F(frmArtigosTMTest, ComposesTheUnitCostFromTheRebudgetingTablesThroughNestedActivities)
{
    // The budget's link quantities are raised to 100 after this, so a cost taken from ActvActv
    // instead of the ROActvActv copy would be far from 46.
    linhaComposta(p7, 1);
    // The budget's own links and the other proposal's lines do not reach this list.
    sql("UPDATE ActvActv SET QuantidadeActividade = 100");
    auto w = abre(p7);
    const ui::FlexGrid &g = *w->MSFG;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Trabalho a Mais TM7 (Muros)"));
    EXPECT_EQ(g.TextMatrix(0, F::ColRevisao), QStringLiteral("Em revisão"));
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, F::ColCusto), QStringLiteral("46"));
    EXPECT_EQ(g.TextMatrix(1, F::ColPrecoUnitario), QStringLiteral("55,20"));
    EXPECT_EQ(g.TextMatrix(1, F::ColTotal), QStringLiteral("165,60"));
    EXPECT_EQ(g.TextMatrix(1, F::ColMaoObra), Texto::Simples(115.92));
    EXPECT_EQ(g.TextMatrix(1, F::ColMargem), FuncoesPublicas::FormataNumero(1.2, 3));
    EXPECT_DOUBLE_EQ(w->linhaArtigo(1)->total(), 165.6);
    EXPECT_DOUBLE_EQ(w->PrecoVenda, 165.6);
    EXPECT_DOUBLE_EQ(w->PrecoCusto, 138);
    // The other areas' functions give the same price without a window.
    const auto precos = LinhasProposta::PrecosVenda(DbOrcamento, p7);
    ASSERT_EQ(precos.size(), 1u);
    EXPECT_DOUBLE_EQ(precos.begin()->second, 55.2);
    std::vector<TabelaAutos::LinhaFonte> fonte;
    // Fonte is given the proposal as p7 + 1000, while PrecosVenda takes the plain id; both must
    // arrive at the same line and price.
    LinhasProposta::Fonte(DbOrcamento, p7 + 1000)([&](const TabelaAutos::LinhaFonte &l) { fonte.push_back(l); });
    ASSERT_EQ(fonte.size(), 1u);
    EXPECT_DOUBLE_EQ(fonte[0].preco.toDouble(), 55.2);
    EXPECT_EQ(fonte[0].descricao.toText(), QStringLiteral("Muro"));
}

// Two colours are checked separately. The review colour depends on where the mark stands in the
// remarks: "!" counts as second character in " !x" and "a!", but not as first in "!". The stamp
// cell is green for the current user's stamp, whatever its case, and yellow for another user's or
// an empty one.
TEST_F(frmArtigosTMTest, RowsShowChapterLevelsReviewMarksAndOwnStamps)
{
    const QString eu = shell::currentUserName();
    linha(p7, 1, {{"Art", QStringLiteral("3")}, {"Descricao", QStringLiteral("Capítulo")}, {"Capitulo", 3}, {"Bold", true}});
    struct Caso
    {
        const char *obs;
        int revisao;
        QString carimbo;
        int corRevisao; // columns 1 to 13
        int corCarimbo; // column 29
    };
    const Caso casos[] = {
        {" !x", 0, eu + QStringLiteral(" 01/02/2024"), RGB(0, 255, 0), RGB(0, 255, 0)},
        {"!", 0, eu.toUpper() + QStringLiteral(" 01/02/2024"), -1, RGB(0, 255, 0)},
        {"a!", 2, QStringLiteral("x") + eu + QStringLiteral(" 01/02/2024"), RGB(0, 255, 0), RGB(255, 255, 0)},
        {"  <", 2, QString(), RGB(255, 192, 128), RGB(255, 255, 0)},
    };
    qint64 ordem = 2;
    for (const Caso &c : casos) {
        // The stamp is stored as a null value when the case has none, so the last case covers a
        // line that nobody has stamped.
        const qint64 id = linha(p7, ordem++, {{"Art", QStringLiteral("x")}, {"Quantidade", 1.0}, {"Margem", 1.0},
                                              {"PrecoDirecto", 10.0}, {"Capitulo", 0}, {"Bold", false},
                                              {"Observacoes", QString::fromUtf8(c.obs)}, {"Revisao", c.revisao},
                                              {"ultimoutilizador", c.carimbo.isEmpty() ? db::Value() : db::Value(c.carimbo)}});
        Q_UNUSED(id);
    }
    auto w = abre(p7);
    const ui::FlexGrid &g = *w->MSFG;
    // One header row, one chapter row and the four cases. This is why case i is found in row i +
    // 2.
    ASSERT_EQ(g.Rows(), 6);
    // A chapter of level 3 gets three marks in front of its number.
    EXPECT_EQ(g.TextMatrix(1, F::ColArt), QStringLiteral("»»»3"));
    ASSERT_TRUE(g.cellStyle(1, F::ColDescricao));
    EXPECT_EQ(g.cellStyle(1, F::ColDescricao)->bold, 1);
    EXPECT_EQ(g.cellStyle(1, F::ColDescricao)->backColor, RGB(235, 235, 235));
    EXPECT_EQ(g.cellStyle(1, F::ColDescricao)->foreColor, RGB(0, 128, 0));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].obs);
        const int r = i + 2;
        EXPECT_EQ(fundo(g, r, F::ColDescricao), casos[i].corRevisao);
        EXPECT_EQ(fundo(g, r, F::ColUltimoUtilizador), casos[i].corCarimbo);
        // The column is a flag: a stored 2 also shows as 1.
        EXPECT_EQ(g.TextMatrix(r, F::ColRevisao), casos[i].revisao > 0 ? QStringLiteral("1") : QStringLiteral("0"));
        // Measurements are the budget's: a proposal's line is never marked for them.
        EXPECT_NE(fundo(g, r, F::ColObservacoes), RGB(128, 128, 128));
    }
}

TEST_F(frmArtigosTMTest, TotalsCountPricedLinesWithAQuantityAndSplitNegativeOnes)
{
    // 200 lines with a quantity, one of them without price, and one negative quantity.
    for (int i = 1; i <= 200; ++i)
        linha(p7, i, {{"Art", QString::number(i)}, {"Quantidade", i == 200 ? -1.0 : 1.0}, {"Margem", 1.0},
                      {"PrecoDirecto", i == 7 ? db::Value() : db::Value(10.0)}, {"Capitulo", 0}, {"Bold", false}});
    // A priced line without a quantity counts in neither.
    linha(p7, 201, {{"Art", QStringLiteral("s")}, {"Margem", 1.0}, {"PrecoDirecto", 10.0}, {"Capitulo", 0}, {"Bold", false}});
    auto w = abre(p7);
    EXPECT_EQ(w->numeroartigos, 200);
    EXPECT_EQ(w->numeroartigoscompreco, 199);
    EXPECT_EQ(w->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(w->DicaTotais.TipText().startsWith(QStringLiteral("99 % ")));
    EXPECT_FALSE(w->Label3->isHidden());
    EXPECT_TRUE(w->Label3->text().contains(FuncoesPublicas::FormataNumero(1980, 2)));
    EXPECT_TRUE(w->Label3->text().contains(FuncoesPublicas::FormataNumero(-10, 2)));
    // Margin and cost come from the totals; only the margins view shows them.
    EXPECT_EQ(w->Label4->text(), Linguagens2::Traduz(2002) + QLatin1Char(' ') + FuncoesPublicas::FormataNumero(1, 3) + QStringLiteral(" (")
                                     + FuncoesPublicas::FormataNumero(0, 1) + QStringLiteral("%)"));
    EXPECT_TRUE(w->Label4->isHidden());
    w->VerMargens();
    EXPECT_FALSE(w->Label4->isHidden());
    EXPECT_FALSE(w->Label5->isHidden());
    w->OcultarMargens();
    EXPECT_TRUE(w->Label5->isHidden());
}

// The snapshot is taken after the file is reopened and compared after the window is destroyed, so
// a write while loading, showing or closing would be noticed. The single row expected is the
// header.
TEST_F(frmArtigosTMTest, OpeningWritesNothingOnAnEmptyProposalOrALockedBudget)
{
    for (bool bloqueado : {false, true}) {
        SCOPED_TRACE(bloqueado);
        f.reabre(bloqueado);
        OrcamentoBloqueado = bloqueado;
        const QByteArray antes = f.conteudo();
        auto w = abre(p7);
        EXPECT_EQ(w->MSFG->Rows(), 1);
        EXPECT_EQ(w->Check2->isEnabled(), !bloqueado);
        w.reset();
        EXPECT_EQ(f.conteudo(), antes);
    }
    OrcamentoBloqueado = false;
}

// Covers a TMArtigos table without the two stamp columns. Reading must not depend on them, because
// they can't be added while the file is locked; the first opening after unlocking adds them and
// keeps the existing line.
TEST_F(frmArtigosTMTest, AnOlderFileGainsTheUserStampsAndShowsItsLines)
{
    linhaComposta(p7, 1);
    sql("ALTER TABLE TMArtigos DROP COLUMN verificadopor");
    sql("ALTER TABLE TMArtigos DROP COLUMN ultimoutilizador");
    // A locked file is read as it is: the lines show, the stamps stay empty.
    f.reabre(true);
    OrcamentoBloqueado = true;
    {
        // The inner scope destroys this window before the file is reopened for writing.
        auto bloqueada = abre(p7);
        EXPECT_EQ(bloqueada->MSFG->Rows(), 2);
        EXPECT_TRUE(bloqueada->MSFG->TextMatrix(1, F::ColUltimoUtilizador).isEmpty());
        EXPECT_FALSE(DbOrcamento.tableDef(QStringLiteral("TMArtigos"))->field(QStringLiteral("ultimoutilizador")));
    }
    f.reabre(false);
    OrcamentoBloqueado = false;
    auto w = abre(p7);
    EXPECT_EQ(w->MSFG->Rows(), 2);
    EXPECT_EQ(w->MSFG->TextMatrix(1, F::ColPrecoUnitario), QStringLiteral("55,20"));
    const auto tabela = DbOrcamento.tableDef(QStringLiteral("TMArtigos"));
    ASSERT_TRUE(tabela);
    EXPECT_TRUE(tabela->field(QStringLiteral("ultimoutilizador")));
    EXPECT_TRUE(tabela->field(QStringLiteral("verificadopor")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {p7}).toLong(), 1);
}

// Both windows load the flags while both are false. When wb stores, its own Check2 is still
// unticked, so writing both flags would undo what wa stored and give false, true. The expected
// true, true shows that a window writes just what its user changed.
TEST_F(frmArtigosTMTest, SairStoresOnlyTheFlagItChangedAndTheCloseBoxNothing)
{
    registerExtraWorksWindows();
    linhaComposta(p7, 1);
    // Two lists of the same proposal, each with its own state.
    ChildWindow *a = WindowRegistry::create(QStringLiteral("frmArtigosTM"));
    ChildWindow *b = WindowRegistry::create(QStringLiteral("frmArtigosTM"));
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    for (ChildWindow *j : {a, b}) {
        // The proposal is handed over as a property before the window is shown, since
        // WindowRegistry returns a plain ChildWindow without a typed TMId.
        j->setProperty("TMId", p7);
        WindowRegistry::show(j);
    }
    auto *wa = qobject_cast<frmArtigosTM *>(a);
    auto *wb = qobject_cast<frmArtigosTM *>(b);
    ASSERT_TRUE(wa && wb);
    wa->Check2->setChecked(true);
    wb->Check3->setChecked(true);
    wa->Ok_Click();
    EXPECT_EQ(marcas(p7), std::pair(true, false));
    wb->Ok_Click();
    EXPECT_EQ(marcas(p7), std::pair(true, true));

    // The close box forgets the tick.
    auto c = abre(p8);
    c->Check2->setChecked(true);
    c->close();
    EXPECT_EQ(marcas(p8), std::pair(false, false));

    // A proposal removed meanwhile: said, and the window closes.
    auto d = abre(p8);
    d->Check3->setChecked(true);
    // The row disappears while d is open with a change to store, so Ok_Click has nothing left to
    // update and must report it.
    Propostas::Remove(p8);
    scriptedHost().expectMessage(MsgAnswer::Ok, MensagemGravacao::TextoEliminado());
    d->Ok_Click();
    EXPECT_FALSE(d->isVisible());
}

// The widths are shares of larguraVista(), so they are computed from the window's actual size and
// not written as constants. Events are processed after the resize so that the new size has taken
// effect before the views are applied.
TEST_F(frmArtigosTMTest, ViewsFollowTheListsWidthsAndOfferNoPlanning)
{
    linhaComposta(p7, 1);
    auto w = abre(p7);
    w->resize(1200, 800);
    QApplication::processEvents();
    ui::FlexGrid &g = *w->MSFG;
    w->Check1->setChecked(true);
    w->VerMargens();
    const int W = w->larguraVista();
    EXPECT_EQ(g.ColWidth(F::ColDescricao), int(std::lround(0.32 * W)));
    EXPECT_EQ(g.ColWidth(F::ColCusto), int(std::lround(0.10 * W)));
    EXPECT_EQ(fundo(g, 1, F::ColMargem), RGB(230, 180, 100));
    // With the reviewer's view on, both stamp columns get the fixed width 1000 instead of a share
    // of the window.
    VistaRevisor = true;
    w->VerPrecosDirectos();
    EXPECT_EQ(g.ColWidth(F::ColUltimoUtilizador), 1000);
    EXPECT_EQ(g.ColWidth(F::ColVerificadoPor), 1000);
    // A reload keeps the view's tint.
    w->Actualizar();
    EXPECT_EQ(fundo(g, 1, F::ColPrecoDirecto), RGB(240, 240, 100));

    w->MostraVistaPlaneamento();
    EXPECT_EQ(w->vista, 3.0f);
    // The budget list's planning, stacked view and collapsed rows are not a proposal's.
    for (const char *comando : {"Planeamento", "VistaExpandida2", "artigosencolhidos", "UnirTexto", "MSProject"})
        EXPECT_FALSE(TemOperacao(w.get(), comando)) << comando;
    for (const char *comando : {"VerComposicao", "InserirArtigo_Click", "Remover_Click", "registar", "Imprimir", "AumentaNivel"})
        EXPECT_TRUE(TemOperacao(w.get(), comando)) << comando;
    EXPECT_TRUE(w->NovoArtigo->isEnabled());
}

// The composition column stays empty until the view is first asked for. Its texts repeat the unit
// cost by parts: 1,5 of activity A at 24,00 makes 36,00, and 2 of R3 at 5,00 makes 10,00, together
// the 46 of the line.
TEST_F(frmArtigosTMTest, TheFirstCompositionViewReloadsOnceAndListsTheRebudgetingActivities)
{
    const qint64 id = linhaComposta(p7, 1);
    // Renaming the copy alone makes the source visible: the budget's activity keeps its old name,
    // so the new one can only come from ROActividades.
    sql("UPDATE ROActividades SET Nome = 'Actividade RO' WHERE ID = ?", {f.A});
    auto w = abre(p7);
    ui::FlexGrid &g = *w->MSFG;
    EXPECT_TRUE(g.TextMatrix(1, F::ColComposicao).isEmpty());
    w->VerComposicao();
    const QStringList linhas = g.TextMatrix(1, F::ColComposicao).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Ac-Actividade RO: 1,5"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("*24,00=36,00"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("*5,00=10,00"))) << linhas[1].toStdString();
    // The second time the list is not read again.
    sql("UPDATE TMArtigos SET Descricao = 'mudada' WHERE ID = ?", {id});
    w->OcultarMargens();
    w->VerComposicao();
    EXPECT_EQ(g.TextMatrix(1, F::ColDescricao), QStringLiteral("Muro"));
}

} // namespace

namespace {

// The fixture nests A in B in C, so a link from C back to A closes a circle that would make the
// cost recursion endless. The load must stop, report it with one message and still show the line.
TEST_F(frmArtigosTMTest, ALoopIsReportedOnceAndAFailedReloadLeavesTheListEmpty)
{
    linhaComposta(p7, 1);
    sql("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 1)", {f.C, f.A});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    auto w = abre(p7);
    EXPECT_EQ(w->MSFG->Rows(), 2);

    // Renaming the table makes the next read fail. The old rows and totals must go as well, or the
    // list would show values that no longer come from the file.
    sql("ALTER TABLE TMArtigos RENAME TO TMArtigosFora");
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->Actualizar();
    EXPECT_EQ(w->MSFG->Rows(), 1);
    EXPECT_EQ(w->PrecoVenda, 0);
    sql("ALTER TABLE TMArtigosFora RENAME TO TMArtigos");
    // The circle is still stored, so a successful reload reports it again; the message is given
    // once per load, not once per window.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    w->Actualizar();
    EXPECT_EQ(w->MSFG->Rows(), 2);
}

} // namespace

namespace {

// The user part is compared as a whole, so "mariana" does not match "ana" although it ends in it.
// A name cut to exactly ten letters is accepted for a longer user: "joao.silva" has ten, while
// "joao.silv" has nine and fails. An empty stamp or an empty user matches nothing.
TEST(CarimboDeTest, TheStampsUserPartMustBeTheUserWithoutRegardToCase)
{
    const struct
    {
        const char *carimbo;
        const char *utilizador;
        bool meu;
    } casos[] = {
        {"ana 01/02/2024", "ana", true},
        {"ANA 01/02/2024", "ana", true},
        {"mariana 01/02/2024", "ana", false},
        {"ana", "ana", true},
        {"joao.silva 01/02/2024", "joao.silva.obra", true}, // the older form kept 10 letters
        {"joao.silv 01/02/2024", "joao.silva.obra", false},
        {"", "ana", false},
        {"ana 01/02/2024", "", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ListaArtigosTexto::CarimboDe(QString::fromUtf8(c.carimbo), QString::fromUtf8(c.utilizador)), c.meu)
            << c.carimbo << " / " << c.utilizador;
}

} // namespace
