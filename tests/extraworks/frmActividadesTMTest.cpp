/*
 * Drives the activity list of an extra-works proposal through its own handlers and checks both the
 * grid and the stored tables. The set-up builds one chain of nested activities and two proposals,
 * so that quantities, prices and uses can be worked out by hand and figures leaking in from the
 * other proposal show up. The tests open the list, select cells, call a key, click or menu handler
 * and then read the RO tables with plain SQL. Dialogs are scripted: an expected message or modal
 * window is queued before the action that raises it, and the teardown checks that none is left
 * over.
 */
#include "extraworks/FixtureListaTM.h"
#include "budget/AmbienteSeguranca.h"
#include "budget/pricedb/FicheiroPassword.h"

#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/categories/frmGrupos.h"
#include "budget/activities/frmActvRec.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "extraworks/JanelasTrabalhos.h"
#include "extraworks/UsosProposta.h"
#include "extraworks/frmActividadesTM.h"
#include "platform/ui/KeyCodes.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using ColAtm = frmActividades::Coluna;
namespace Texto = ListaArtigosTexto;

// The fixture's copies A -> 2 B -> 3 C, with D below C (4 units, own cost 2): own costs a 10,
// b 4, c 1, d 2. A line of proposal 7 uses A once, 10 times over; a line of proposal 8 uses A and
// D and must count for nothing here.
class frmActividadesTMTest : public FixtureListaTM
{
protected:
    // The base fixture comes first because the inserts below use its ids and proposals. D must
    // exist before the two rows that refer to it. Half a unit of R2 gives D its own cost of 2, so
    // R2 costs 4 a unit.
    void SetUp() override
    {
        FixtureListaTM::SetUp();
        registerBudgetWindows();
        D = novaActividade(QStringLiteral("Quarto"));
        sql("INSERT INTO ROActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, 0.5)", {D, f.R2});
        sql("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 4)", {f.C, D});
        // The only use of the chain in proposal 7: 10 x 1 of A, hence 20 of B, 60 of C and 240 of
        // D.
        linha7 = linha(p7, 1, {{"Art", QStringLiteral("1")}, {"Descricao", QStringLiteral("Muro")}, {"Quantidade", 10.0}});
        sql("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 1)", {linha7, f.A});
        // With quantity 100 this line would add 500 of A and 300 of D to the other list, far too
        // much to go unnoticed if the filter by proposal were lost.
        linha8 = linha(p8, 1, {{"Art", QStringLiteral("9")}, {"Descricao", QStringLiteral("Outra")}, {"Quantidade", 100.0}});
        sql("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 5)", {linha8, f.A});
        sql("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 3)", {linha8, D});
    }

    void TearDown() override
    {
        // A scripted dialog that did not come up fails the test here, which is how the tests prove
        // that a message was really shown.
        EXPECT_TRUE(scriptedHost().drained());
        FixtureListaTM::TearDown();
    }

    // Adds an activity without going through the list. The id has to be read straight after the
    // insert, before another one on the same connection replaces it.
    qint64 novaActividade(const QString &nome)
    {
        sql("INSERT INTO ROActividades (Grupo, Nome, Unidade) VALUES (?, ?, 'un')", {f.grupo, nome});
        return DbOrcamento.lastInsertId();
    }
    // TMId is set before show, so that whatever is loaded on showing already knows its proposal.
    std::unique_ptr<frmActividadesTM> abreLista(qint64 tm)
    {
        auto w = std::make_unique<frmActividadesTM>();
        w->setProperty("TMId", tm);
        w->resize(1200, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Edits as a user would: F2 opens the text box on the selected block, and losing the focus
    // stores the text in the selected rows. With esc the cancel flag is up while TXT_LostFocus
    // runs; it is lowered afterwards, or the next edit would count as cancelled too.
    static void escreve(frmActividades &w, int de, int ate, int coluna, const QString &texto, bool esc = false)
    {
        w.MSFG->select(de, coluna, ate, coluna);
        // The handler can change the key it is given, to swallow it, so it needs a variable and
        // not the constant.
        int f2 = ui::vbKeyF2;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = esc;
        w.TXT_LostFocus();
        EdicaoCancelada = false;
    }
    // Goes by id because a row number changes with the sort order.
    static void celula(frmActividades &w, qint64 id, int coluna)
    {
        w.MSFG->select(w.LinhaDe(id), coluna, w.LinhaDe(id), coluna);
    }
    // A column name cannot be a bound parameter, so it is put into the text; the callers pass
    // literals.
    static QString campo(const char *c, qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM ROActividades WHERE ID = ?").arg(QLatin1String(c)), {id}).toText();
    }
    static qint64 conta(const char *texto, const db::Params &p = {})
    {
        return DbOrcamento.scalar(QString::fromUtf8(texto), p).toLong();
    }
    // The activity's stored re-budgeting composition.
    static QStringList composicao(qint64 actividade)
    {
        // Two units of activity 5 read A5x2 and half a unit of resource 3 reads R3x0.5, activities
        // first and then resources, in order of insertion. Comparing two lists therefore checks
        // ids, quantities and order at once, and an empty list means that nothing is composed.
        QStringList c;
        for (db::Recordset l = DbOrcamento.openRecordset(
                 QStringLiteral("SELECT Actividade2, QuantidadeActividade FROM ROActvActv WHERE Actividade1 = ? ORDER BY ID"), {actividade});
             !l.eof(); l.moveNext())
            c << QStringLiteral("A%1x%2").arg(l.value(0).toLong()).arg(l.value(1).toDouble());
        for (db::Recordset r = DbOrcamento.openRecordset(
                 QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM ROActvRecursos WHERE Actividade = ? ORDER BY ID"), {actividade});
             !r.eof(); r.moveNext())
            c << QStringLiteral("R%1x%2").arg(r.value(0).toLong()).arg(r.value(1).toDouble());
        return c;
    }

    qint64 D = 0, linha7 = 0, linha8 = 0;
};

TEST_F(frmActividadesTMTest, QuantitiesAreThisProposalsUseDownEveryPathAndPricesSumTheNestedCosts)
{
    auto w = abreLista(p7);
    EXPECT_EQ(w->Tag(), QStringLiteral("GO"));
    // Worked from the bottom, D costs 2, C 1 + 4 x 2 = 9, B 4 + 3 x 9 = 31 and A 10 + 2 x 31 = 72.
    // The table has the same sums written out flat: per unit of A there are 2 x 3 = 6 of C and 6 x
    // 4 = 24 of D.
    const struct
    {
        qint64 id;
        double quantidade, preco;
    } casos[] = {
        {f.A, 10, 10 + 2 * 4 + 6 * 1 + 24 * 2}, {f.B, 20, 4 + 3 * 1 + 12 * 2}, {f.C, 60, 1 + 4 * 2}, {D, 240, 2},
    };
    ASSERT_EQ(w->NRegistos, 4);
    for (const auto &c : casos) {
        const int r = w->LinhaDe(c.id);
        // LinhaDe gives 0 for an id that is not listed, and row 0 would compare the headings.
        ASSERT_GT(r, 0);
        EXPECT_EQ(w->MSFG->TextMatrix(r, ColAtm::ColQuantidade), FuncoesPublicas::FormataNumero(c.quantidade, 2)) << c.id;
        EXPECT_EQ(w->MSFG->TextMatrix(r, ColAtm::ColPreco), Texto::Moeda(c.preco)) << c.id;
        EXPECT_EQ(w->MSFG->TextMatrix(r, ColAtm::ColTotal), Texto::Moeda(c.preco * c.quantidade)) << c.id;
    }
    // Modal over the article list: no print, no find, and Ctrl+2 leads nowhere.
    EXPECT_FALSE(w->OperacaoOferecida("Imprimir"));
    EXPECT_FALSE(w->OperacaoOferecida("Procurar"));
    // A key set to 0 has been swallowed, so it does nothing more in the grid.
    int ctrl2 = ui::vbKey2;
    w->MSFG_KeyDown(ctrl2, ui::vbCtrlMask);
    EXPECT_EQ(ctrl2, 0);
    // Proposal 8 sees its own lines only: A 500, D 300 of its own plus 500 x 24 through A.
    auto w8 = abreLista(p8);
    EXPECT_EQ(w8->MSFG->TextMatrix(w8->LinhaDe(D), ColAtm::ColQuantidade), FuncoesPublicas::FormataNumero(300 + 500 * 24, 2));
}

TEST_F(frmActividadesTMTest, AStoredLoopIsToldOnceAndTheListStillLoads)
{
    // Closes the chain into A, B, C, D, A. Following the links without a check would not end, yet
    // the four rows must still load, and only one message is scripted although the loop can be
    // entered from each of them.
    sql("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 1)", {D, f.A});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    auto w = abreLista(p7);
    EXPECT_EQ(w->NRegistos, 4);
}

TEST_F(frmActividadesTMTest, TypedNamesWriteEachRowWithUndoEscWritesNothingAndAPastedUnitIsCut)
{
    auto w = abreLista(p7);
    const std::size_t passos = PilhaAnular.size();
    // One text over three rows is three records and three undo steps, one for each row. The
    // budget's own Actividades must not receive the name.
    escreve(*w, 1, 3, ColAtm::ColNome, QStringLiteral("Nova"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActividades WHERE Nome = 'Nova'"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Actividades WHERE Nome = 'Nova'"), 0);
    EXPECT_EQ(PilhaAnular.size(), passos + 3);
    escreve(*w, 4, 4, ColAtm::ColNome, QStringLiteral("Nunca"), true);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActividades WHERE Nome = 'Nunca'"), 0);
    EXPECT_EQ(PilhaAnular.size(), passos + 3);

    // Seven characters are put straight into the cell to give the copy a source that is too long.
    // The paste keeps five, and the grid must show what was stored, not what was copied.
    w->MSFG->setTextMatrix(w->LinhaDe(D), ColAtm::ColUnidade, QStringLiteral("abcdefg"));
    celula(*w, D, ColAtm::ColUnidade);
    w->Copiar();
    celula(*w, f.B, ColAtm::ColUnidade);
    w->colar();
    EXPECT_EQ(campo("Unidade", f.B), QStringLiteral("abcde"));
    EXPECT_EQ(w->MSFG->TextMatrix(w->LinhaDe(f.B), ColAtm::ColUnidade), QStringLiteral("abcde"));
}

TEST_F(frmActividadesTMTest, AfterSortingByTotalTheGroupEditAndEditorReachTheRowsOwnActivity)
{
    sql("INSERT INTO Grupos (ID, Nome) VALUES (900, 'Outro')");
    sql("INSERT INTO ROGrupos (ID, Nome) VALUES (900, 'Outro')");
    auto w = abreLista(p7);
    // Loaded by name: Alvenaria (A), Argamassa (C), Assentamento (B), Quarto (D); by total: A, B, C, D.
    ASSERT_EQ(w->IdLinha(2), f.C);
    // Sorts by total: A 720, B 620, C 540, D 480. B and C change places, so a handler still going
    // by the loading order would write to the other one.
    w->UserControl11_Click();
    ASSERT_EQ(w->IdLinha(2), f.B);
    ASSERT_EQ(w->IdLinha(3), f.C);

    w->MSFG->select(2, ColAtm::ColGrupo, 2, ColAtm::ColGrupo);
    // C held row 2 before the sort, which is why its group is checked as well as B's.
    w->Combo1->setCurrentIndex(w->Combo1->findData(qint64(900)));
    w->Combo1_Click();
    EXPECT_EQ(campo("Grupo", f.B).toLongLong(), 900);
    EXPECT_EQ(campo("Grupo", f.C).toLongLong(), f.grupo);

    escreve(*w, 3, 3, ColAtm::ColNome, QStringLiteral("Renomeada"));
    EXPECT_EQ(campo("Nome", f.C), QStringLiteral("Renomeada"));

    // The editor opens on the row's activity over the proposal's tables; the row shows its new price.
    scriptedHost().expectModal(
        [this](QWidget &janela) {
            auto &e = static_cast<frmActvRec &>(janela);
            EXPECT_EQ(e.NumeroActividadeSeleccionada, D);
            EXPECT_TRUE(e.TMais);
            // Plays the user's change in the editor: R2 goes from 0.5 to 1 unit, so D goes from 2
            // to 4. Its quantity stays 240, and the list has to read the price again once the
            // editor returns.
            sql("UPDATE ROActvRecursos SET QuantidadeRecurso = 1 WHERE Actividade = ?", {D});
            e.Ok_Click();
            return 0;
        },
        QStringLiteral("frmActvRec"));
    w->MSFG->select(4, ColAtm::ColNome, 4, ColAtm::ColNome);
    w->MSFG_DblClick();
    EXPECT_EQ(w->MSFG->TextMatrix(w->LinhaDe(D), ColAtm::ColPreco), Texto::Moeda(4));
    EXPECT_EQ(w->MSFG->TextMatrix(w->LinhaDe(D), ColAtm::ColTotal), Texto::Moeda(4 * 240));
}

TEST_F(frmActividadesTMTest, APastedCompositionIsCheckedForLoopsAndReplacesTheTargetsWhollyOrNotAtAll)
{
    // E is empty and F has a composition of its own: one target to fill and one with something to
    // lose.
    const qint64 E = novaActividade(QStringLiteral("Vazia"));
    const qint64 F = novaActividade(QStringLiteral("Própria"));
    sql("INSERT INTO ROActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, 1)", {F, f.R3});
    auto w = abreLista(p7);
    // Copied from the price column, it is the activity's composition that gets pasted, not the
    // figure in the cell.
    celula(*w, f.A, ColAtm::ColPreco);
    w->Copiar();
    // A's composition contains B. Pasted into B it would hold itself, into C it would come back
    // through B, and into D through B and C; each depth has its own message.
    const struct
    {
        qint64 alvo;
        int texto;
    } ciclos[] = {{f.B, 1042}, {f.C, 1049}, {D, 1050}};
    for (const auto &c : ciclos) {
        const QStringList antes = composicao(c.alvo);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.texto));
        celula(*w, c.alvo, ColAtm::ColPreco);
        w->colar();
        EXPECT_EQ(composicao(c.alvo), antes) << c.texto;
    }

    celula(*w, E, ColAtm::ColTotal);
    w->colar(); // another column than the copy's: nothing
    EXPECT_TRUE(composicao(E).isEmpty());
    celula(*w, E, ColAtm::ColPreco);
    w->colar();
    EXPECT_EQ(composicao(E), composicao(f.A));
    // E now costs what A does, 72, but no line uses it, so its quantity and total stay 0.
    EXPECT_EQ(w->MSFG->TextMatrix(w->LinhaDe(E), ColAtm::ColPreco), Texto::Moeda(72));
    EXPECT_EQ(w->MSFG->TextMatrix(w->LinhaDe(E), ColAtm::ColTotal), Texto::Moeda(0));

    // A failure after the target's rows were deleted leaves its old composition.
    const QStringList antesF = composicao(F);
    // RAISE(ABORT) undoes just the failing statement, so the deleted rows come back only if the
    // whole paste runs in one transaction that is rolled back. The trigger fires because A's
    // composition includes a resource.
    sql("CREATE TRIGGER falha BEFORE INSERT ON ROActvRecursos BEGIN SELECT RAISE(ABORT, 'falha'); END");
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    celula(*w, F, ColAtm::ColPreco);
    w->colar();
    sql("DROP TRIGGER falha");
    EXPECT_EQ(composicao(F), antesF);
}

TEST_F(frmActividadesTMTest, RemovalCountsEveryUseAndTakesTheProposalLinesWithTheActivity)
{
    auto w = abreLista(p7);
    celula(*w, D, ColAtm::ColNome);
    // D is used by one proposal line, by no re-budgeting article and by one activity, C. That line
    // belongs to proposal 8: the uses are counted over the proposals, not just the open one, since
    // removing D touches them all.
    const QString pergunta = UsosProposta::Pergunta(1038, UsosProposta::Usos{1, 0, 1});
    EXPECT_TRUE(pergunta.contains(QStringLiteral("1 linhas de trabalhos a mais, 0 artigos de reorçamentação e 1 atividades")));
    scriptedHost().expectMessage(MsgAnswer::Cancel, pergunta);
    w->Remover_Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActividades WHERE ID = ?", {D}), 1);

    scriptedHost().expectMessage(MsgAnswer::Ok, pergunta);
    w->Remover_Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActividades WHERE ID = ?", {D}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActvActv WHERE Actividade2 = ?", {D}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActvRecursos WHERE Actividade = ?", {D}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TMArtgActividades WHERE Actividade = ?", {D}), 0);
    // The line of proposal 8 loses its row for D and keeps the one for A.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TMArtgActividades WHERE Artigo = ?", {linha8}), 1);
    EXPECT_EQ(w->LinhaDe(D), 0);

    // While re-budgeting the list is coloured and refuses removals.
    ModoReorcamentacao = true;
    // Opened after the mode is set, because the colour is checked as the window stands on opening.
    // C is the target since D is already gone.
    auto ro = abreLista(p7);
    EXPECT_EQ(ro->MSFG->BackColor(), CorFundoReorcamento);
    celula(*ro, f.C, ColAtm::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(505));
    ro->Remover_Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROActividades WHERE ID = ?", {f.C}), 1);
    ModoReorcamentacao = false;
}

TEST_F(frmActividadesTMTest, WhereUsedListsThisProposalsLinesThenParentsUnderOneTitle)
{
    auto w = abreLista(p7);
    celula(*w, f.B, ColAtm::ColNome);
    // No proposal line uses B directly, so the answer has only the heading for parents and A's
    // name. For A it is the other way round: one line and no parent.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\nAlvenaria"));
    w->utilizacao();
    celula(*w, f.A, ColAtm::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4058) + QStringLiteral("\r\n\r\n1 - Muro"));
    w->utilizacao(); // proposal 8's line is not listed
    EXPECT_EQ(scriptedHost().asked().back().title, Linguagens2::Traduz(4071) + QStringLiteral("Alvenaria'"));
}

TEST_F(frmActividadesTMTest, AGroupAddedWhileReBudgetingIsOfferedAndHoldsInTheCopies)
{
    qint64 grupo = 0;
    {
        // The inner block destroys the groups window before the list opens, so the list can know
        // the group only from the tables.
        frmGrupos g;
        g.Inserir_Click();
        grupo = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM Grupos")).toLong();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ROGrupos WHERE ID = ?", {grupo}), 1);
    auto w = abreLista(p7);
    w->MSFG->select(w->LinhaDe(f.A), ColAtm::ColGrupo, w->LinhaDe(f.A), ColAtm::ColGrupo);
    // findData gives -1 when the combo does not offer the group.
    ASSERT_GE(w->Combo1->findData(grupo), 0);
    w->Combo1->setCurrentIndex(w->Combo1->findData(grupo));
    w->Combo1_Click();
    EXPECT_EQ(campo("Grupo", f.A).toLongLong(), grupo);

    // A new activity takes the row's group and is an activity of the copies.
    w->Inserir_Click();
    // The new activity is the last row. The row of A was still current, so its group is the one
    // handed on.
    const qint64 nova = w->IdLinha(w->MSFG->Rows() - 1);
    EXPECT_EQ(campo("Grupo", nova).toLongLong(), grupo);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Actividades WHERE ID = ?", {nova}), 0);
}

TEST_F(frmActividadesTMTest, OnALockedBudgetEveryWriteIsRefusedAndTheFileIsUnchanged)
{
    auto w = abreLista(p7);
    // Copied while the budget can still be written, so that the paste at the end has something to
    // refuse.
    celula(*w, f.A, ColAtm::ColPreco);
    w->Copiar();
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    // Queued afresh before each of the four writes. The removal must give this message in place of
    // its usual question, which is not scripted.
    auto bloqueado = [] { scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506)); };
    bloqueado();
    escreve(*w, 1, 1, ColAtm::ColNome, QStringLiteral("X"));
    bloqueado();
    w->Inserir_Click();
    bloqueado();
    celula(*w, D, ColAtm::ColNome);
    w->Remover_Click();
    bloqueado();
    celula(*w, D, ColAtm::ColPreco);
    w->colar();
    EXPECT_EQ(f.conteudo(), antes);
    f.reabre(false);
}

TEST_F(frmActividadesTMTest, TheCopyToThePriceDatabaseAsksForTheModeAndARefusalWritesNothing)
{
    AmbienteSeguranca ambiente;
    ASSERT_TRUE(FicheiroPassword::Grava(FicheiroPassword::Caminho(CaminhoBaseDados), QStringLiteral("0")));
    auto w = abreLista(p7);
    const qint64 antes = DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades")).toLong();
    celula(*w, f.A, ColAtm::ColNome);
    // Closing the window without an answer counts as a refusal, and the number of activities in
    // the price database must stay the same.
    scriptedHost().expectModal([](QWidget &s) { s.close(); return 0; }, QStringLiteral("frmSeguranca"));
    w->copiarparabasededados();
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades")).toLong(), antes);
}

TEST_F(frmActividadesTMTest, TheProposalsMenusOpenItsActivityAndResourceLists)
{
    // The menus open their windows by name, so the names have to be registered first.
    registerExtraWorksWindows();
    linha(p7, 2, {{"Art", QStringLiteral("2")}, {"Descricao", QStringLiteral("Outro")}, {"Quantidade", 1.0}});
    auto artigos = abre(p7);
    for (auto [accao, forma] : {std::pair{artigos->mnuActividades, "frmActividadesTM"}, std::pair{artigos->mnuRecursos, "frmRecursosTM"}}) {
        ASSERT_TRUE(accao->isEnabled()) << forma;
        scriptedHost().expectModal(
            [this](QWidget &janela) {
                // The opened list must carry the proposal's id and have rows; it is closed from
                // inside the script because the menu action waits for a modal window.
                EXPECT_EQ(janela.property("TMId").toLongLong(), p7);
                EXPECT_GT(janela.property("NRegistos").toInt(), 0);
                janela.close();
                return 0;
            },
            QString::fromLatin1(forma));
        accao->trigger();
    }
}

} // namespace
