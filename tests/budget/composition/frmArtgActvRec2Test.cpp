/*
 * Exercises the composition panel docked beside the article list, and the one-text summary of an
 * article's composition. In most tests painel() opens the list in its expanded view, fetches the
 * panel from the window registry and selects an article in the list, which the panel then follows.
 * Commands on the panel are checked in the stored links, in the panel's grid and in the price the
 * list shows. Other tests build a panel without a list and set the article themselves. The view
 * mode, the regional settings and the window registry are shared by the whole process, so SetUp
 * and TearDown reset them.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/composition/ResumoComposicao.h"
#include "budget/composition/frmArtgActvRec2.h"
#include "budget/composition/frmArtgActvRec3.h"
#include "budget/list/frmArtigos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using ColPainel = frmArtgActvRec2::Coluna;
namespace Texto = ListaArtigosTexto;

// The unit-price list of the fixture budget in its expanded view, with the real panel docked.
class frmArtgActvRec2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected summary texts have a decimal comma, as in "16,00", so the locale is fixed
        // here and not taken from the machine.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        // The flag is global and painel() turns to the expanded view itself, so every test starts
        // from the plain one.
        ModoVistaExpandida = false;
    }
    void TearDown() override
    {
        // The list is released first because lista owns it: the loop then deletes just what the
        // registry still holds, and nothing is deleted twice.
        lista.reset();
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        // The registry would otherwise keep pointers to the windows just deleted.
        WindowRegistry::clear();
        ModoVistaExpandida = false;
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }

    // The panel docked beside the list, following the article of that ID.
    frmArtgActvRec2 *painel(qint64 artigo)
    {
        // The result is null when the registry has no such panel, so callers assert it before use.
        // The panel is not the caller's to delete; TearDown does that through the registry.
        lista = std::make_unique<frmArtigos>();
        lista->VistaExpandida();
        auto *p = qobject_cast<frmArtgActvRec2 *>(WindowRegistry::find(QStringLiteral("frmArtgActvRec2")));
        if (p)
            vaiPara(artigo);
        return p;
    }
    int linhaLista(qint64 artigo) const
    {
        // Row 0 holds the titles, and -1 means that the article is not listed.
        for (int r = 1; r < lista->MSFG->Rows(); ++r)
            if (lista->MSFG->RowData(r) == artigo)
                return r;
        return -1;
    }
    void vaiPara(qint64 artigo)
    {
        const int r = linhaLista(artigo);
        // Selecting the cell is all it takes: the panel follows the list's current row and is not
        // told anything directly.
        lista->MSFG->select(r, frmArtigos::ColDescricao, r, frmArtigos::ColDescricao);
    }
    // The article's links as (component, quantity), in the order they were made.
    static std::vector<std::pair<qint64, double>> ligacoes(const char *tabela, const char *campo, qint64 artigo)
    {
        std::vector<std::pair<qint64, double>> l;
        // The field name serves twice: "Recurso" selects the columns Recurso and
        // QuantidadeRecurso. Ordering by ID gives the order of insertion, which the tests compare.
        db::Recordset rs = DbOrcamento.openRecordset(
            QStringLiteral("SELECT %1, Quantidade%1 FROM %2 WHERE Artigo = ? ORDER BY ID").arg(QLatin1String(campo), QLatin1String(tabela)),
            {artigo});
        for (; !rs.eof(); rs.moveNext())
            l.emplace_back(rs.value(0).toLong(), rs.value(1).toDouble());
        return l;
    }
    static QString nome(const char *tabela, qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {id}).toText();
    }
    // The unit price the list shows for an article, as its engine prices it now.
    QString precoNaLista(qint64 artigo, double margem)
    {
        // A new engine on each call, so that nothing worked out before the latest write can enter
        // the expected price.
        MotorPrecos m(DbOrcamento, TabelasOrcamento::Conjunto::Base);
        // Kept as a database value and not turned into a number, so a missing direct price reaches
        // the engine as such.
        const db::Value directo = DbOrcamento.scalar(QStringLiteral("SELECT PrecoDirecto FROM Artigos WHERE ID = ?"), {artigo});
        return Texto::Moeda(MotorPrecos::PrecoVenda(m.CustoArtigo(artigo, directo), margem));
    }

    // Declared before the list, and therefore destroyed after it, so the budget outlives the
    // window that reads it.
    FixtureOrcamento f;
    std::unique_ptr<frmArtigos> lista;
};

TEST_F(frmArtgActvRec2Test, DroppedResourcesJoinTheArticleAndThoseAlreadyThereAreNamed)
{
    frmArtgActvRec2 *p = painel(f.art3);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->estenumeroartigo, f.art3);
    EXPECT_EQ(p->MSFG->Rows(), 3); // C, then R3

    // The message has to be queued before the drop, because it appears while the drop is still
    // running.
    scriptedHost().expectMessage(MsgAnswer::Ok, QLatin1Char('\'') + nome("Recursos", f.R3) + QStringLiteral("' ") + Linguagens2::Traduz(4035));
    EXPECT_TRUE(p->CriarRegistoRec2(CaminhoOrcamento, {f.R1, f.R3, f.R2}));
    EXPECT_EQ(p->registoseleccionado, f.R2);
    // R3 keeps its quantity of 2 and its place. The new ones follow in the order they were
    // dropped, with a quantity of 1 each.
    EXPECT_EQ(ligacoes("ArtgRecursos", "Recurso", f.art3),
              (std::vector<std::pair<qint64, double>>{{f.R3, 2}, {f.R1, 1}, {f.R2, 1}}));
    // The title row, activity C and three resources.
    EXPECT_EQ(p->MSFG->Rows(), 5);
    EXPECT_EQ(p->MSFG->TextMatrix(p->MSFG->Row(), ColPainel::ColId), QString::number(f.R2)) << "the last one is current";
    // The list shows the new price at once.
    EXPECT_EQ(lista->MSFG->TextMatrix(linhaLista(f.art3), frmArtigos::ColPrecoUnitario), precoNaLista(f.art3, 1.25));

    // An activity already there is named with its own text; an empty drop changes nothing.
    scriptedHost().expectMessage(MsgAnswer::Ok, QLatin1Char('\'') + nome("Actividades", f.C) + QStringLiteral("' ") + Linguagens2::Traduz(1051));
    // Being already linked is not a failure: the call returns true and the activity becomes the
    // selected one, although no link is added.
    EXPECT_TRUE(p->CriarRegisto2(CaminhoOrcamento, {f.C}));
    EXPECT_EQ(p->registoseleccionado, f.C);
    // An empty drop links nothing and writes nothing, but shows the article as stored now: here
    // with a resource another user took out.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"), {f.art3, f.R2});
    // Taken after the deletion above, so the comparison covers nothing but the empty drop.
    const QByteArray antes = f.conteudo();
    EXPECT_TRUE(p->CriarRegisto2(CaminhoOrcamento, {}));
    // The title row, C, R3 and R1. R2 has gone from the grid although the panel itself did not
    // remove it.
    EXPECT_EQ(p->MSFG->Rows(), 4);
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(ligacoes("ArtgActividades", "Actividade", f.art3), (std::vector<std::pair<qint64, double>>{{f.C, 1}}));
}

TEST_F(frmArtgActvRec2Test, APriceDatabaseActivityArrivesWithItsCompositionOrNothingDoes)
{
    using namespace EscritaOrcamento;
    // The group, resource and activity are created in the price database, so the budget knows none
    // of them until the drop.
    const qint64 grupo = NovoGrupo(DbBaseDados, QStringLiteral("Betões"));
    const qint64 brita = NovoRecurso(DbBaseDados, grupo, Materiais, QStringLiteral("Brita"), QStringLiteral("m3"), 3000,
                                     QStringLiteral("01-01-2025"));
    const qint64 betao = NovaActividade(DbBaseDados, grupo, QStringLiteral("Betão C25"), QStringLiteral("m3"));
    RecursoEmActividade(DbBaseDados, betao, brita, 0.8);

    frmArtgActvRec2 *p = painel(f.art3);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->CriarRegisto2(CaminhoBaseDados, {betao}));
    // The copy gets an ID of its own in the budget, so it is looked up by name and not by the ID
    // it has in the price database.
    const qint64 novo = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Actividades WHERE Nome = ?"), {QStringLiteral("Betão C25")}).toLong();
    ASSERT_GT(novo, 0);
    EXPECT_EQ(p->registoseleccionado, novo);
    EXPECT_EQ(ligacoes("ArtgActividades", "Actividade", f.art3), (std::vector<std::pair<qint64, double>>{{f.C, 1}, {novo, 1}}));
    MotorPrecos m(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    // 2400, which comes out only if the resource was copied with both its price and its quantity
    // in the activity.
    EXPECT_DOUBLE_EQ(m.CustoActividade(novo), 0.8 * 3000) << "its resource came along";

    // An ID the price database lacks stops the whole drop; a locked budget says so first.
    const auto recursos = ligacoes("ArtgRecursos", "Recurso", f.art3);
    // The earlier drop brought this resource into the budget. Removing it makes the count below
    // show whether the failing drop left a copy behind.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos WHERE Nome = ?"), {QStringLiteral("Brita")});
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    // The first ID is valid and the second is not, so the valid one must not stay behind when the
    // other fails.
    EXPECT_FALSE(p->CriarRegistoRec2(CaminhoBaseDados, {brita, brita + 1000}));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE Nome = ?"), {QStringLiteral("Brita")}).toLong(), 0);
    EXPECT_EQ(ligacoes("ArtgRecursos", "Recurso", f.art3), recursos);

    f.reabre(true);
    const QByteArray antes = f.conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    EXPECT_FALSE(p->CriarRegistoRec2(CaminhoBaseDados, {brita}));
    EXPECT_EQ(f.conteudo(), antes);
    f.reabre(false);
}

TEST_F(frmArtgActvRec2Test, SteppingThroughArticlesWritesNothingAndAReviewClickDoes)
{
    // Set before the panel is opened, so that -1 is the value it loads.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Revisao = -1 WHERE ID = ?"), {f.art1});
    frmArtgActvRec2 *p = painel(f.art1);
    ASSERT_TRUE(p);
    // Showing an article fills the check box and the observations box. This snapshot proves that
    // filling them is not mistaken for an edit and saved.
    const QByteArray antes = f.conteudo();
    EXPECT_FALSE(p->Check1->isChecked()) << "never reviewed shows unchecked";
    // Goes through another column than vaiPara() uses: the panel follows the row, whichever cell
    // is selected.
    for (int r = 1; r < lista->MSFG->Rows(); ++r) {
        lista->MSFG->select(r, frmArtigos::ColQuantidade, r, frmArtigos::ColQuantidade);
        EXPECT_EQ(p->numerolinhaA, r);
    }
    // The stepper moves the list up and down.
    vaiPara(f.art2);
    // The scroll bar is used as a pair of step buttons resting at 10: 11 goes one article down and
    // 9 one up. It must return to 10 after each step, because Qt signals no change when the same
    // value is set again, and a second step the same way would be lost.
    p->VScroll1->setValue(11);
    EXPECT_EQ(p->estenumeroartigo, f.art3);
    EXPECT_EQ(p->VScroll1->value(), 10);
    p->VScroll1->setValue(9);
    EXPECT_EQ(p->estenumeroartigo, f.art2);
    // The list moves along with the panel, so the two never show different articles after a step.
    EXPECT_EQ(lista->MSFG->Row(), linhaLista(f.art2));
    // A collapsed list's description box does not stay over the row the panel stepped from.
    lista->Artgencolhidos = true;
    vaiPara(f.art2);
    // Makes sure the box was out to begin with, or the check after the step would prove nothing.
    // isHidden() tells whether the box itself was hidden, even if its parent window is not on
    // screen.
    ASSERT_FALSE(lista->Frame1->isHidden());
    p->VScroll1->setValue(11);
    EXPECT_EQ(p->estenumeroartigo, f.art3);
    EXPECT_TRUE(lista->Frame1->isHidden());
    // Back to the first article, the one whose review value is checked and then clicked below.
    vaiPara(f.art1);
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Revisao FROM Artigos WHERE ID = ?"), {f.art1}).toLong(), -1);

    // A real click, unlike the loading above, is stored: -1 becomes 1.
    p->Check1->click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Revisao FROM Artigos WHERE ID = ?"), {f.art1}).toLong(), 1);
}

TEST_F(frmArtgActvRec2Test, ObservationsReachTheArticleWithoutAReviewersMarks)
{
    const QString sqlObs = QStringLiteral("SELECT Observacoes FROM Artigos WHERE ID = ?");
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Observacoes = ? WHERE ID = ?"), {QStringLiteral("!! do revisor"), f.art2});
    frmArtgActvRec2 *p = painel(f.art3);
    ASSERT_TRUE(p);
    // A leading exclamation mark belongs to reviewers. One typed by an ordinary user is taken off
    // before saving, and the rest of the text is kept.
    p->Obs->setPlainText(QStringLiteral("!ver medição"));
    // Leaving the box is what saves the text; setting it alone stores nothing.
    p->Obs_LostFocus();
    EXPECT_EQ(DbOrcamento.scalar(sqlObs, {f.art3}).toText(), QStringLiteral("ver medição"));
    // Too long: told, the box keeps it, the article keeps what it had.
    p->Obs->setPlainText(QString(260, QLatin1Char('a')));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5470).arg(250));
    p->Obs_LostFocus();
    // The 260 letters stay in the box, so the user can shorten them to the limit of 250 without
    // typing them again.
    EXPECT_EQ(p->Obs->toPlainText().size(), 260);
    EXPECT_EQ(DbOrcamento.scalar(sqlObs, {f.art3}).toText(), QStringLiteral("ver medição"));

    // A reviewer's observation is locked for an ordinary user and survives a composition change.
    vaiPara(f.art2);
    EXPECT_FALSE(p->Obs->isEnabled());
    // Changing the composition must not write the observations back through the stripping seen
    // above, which would take the marks off the reviewer's text.
    EXPECT_TRUE(p->CriarRegistoRec2(CaminhoOrcamento, {f.R1}));
    EXPECT_EQ(DbOrcamento.scalar(sqlObs, {f.art2}).toText(), QStringLiteral("!! do revisor"));
}

TEST_F(frmArtgActvRec2Test, TheMenuOffersNoInsertionsAndNothingOnTheTitleRow)
{
    frmArtgActvRec2 *p = painel(f.art3);
    ASSERT_TRUE(p);
    QStringList mostradas;
    int menus = 0;
    // Stands in for showing the menu: it notes the command words of the visible entries and
    // returns null, as if the user had closed the menu without choosing.
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        ++menus;
        for (QAction *a : menu.actions())
            if (a->isVisible() && !a->data().toString().isEmpty())
                mostradas << a->data().toString();
        return nullptr;
    });
    // Row 1 is the activity and row 2 the resource, so this is the menu of a resource.
    p->MSFG->select(2, ColPainel::ColNome, 2, ColPainel::ColNome);
    p->MSFG_MouseUp(2, 0, 0, 0);
    // An entry that must be there comes first, as the absences checked next would also hold for an
    // empty menu.
    EXPECT_TRUE(mostradas.contains(QStringLiteral("duplicarrecurso")));
    for (const char *palavra : {"inseriratividade", "inserirrecurso", "inserirmatmo", "inserirsub"})
        EXPECT_FALSE(mostradas.contains(QLatin1String(palavra))) << palavra;
    p->MSFG->setRow(0);
    p->MSFG_MouseUp(2, 0, 0, 0);
    // Still one: the press on the title row opened no menu at all, not merely an empty one.
    EXPECT_EQ(menus, 1);
    // The function above refers to local variables of this test, so it must not stay installed
    // after they are gone.
    PopUp::DefineExecutorMenu({});

    // A duplicate from the menu stands beside its source, and the list's price follows.
    p->MSFG->select(2, ColPainel::ColNome, 2, ColPainel::ColNome);
    EscolheMenuContexto(*p, QStringLiteral("duplicarrecurso"));
    // The copy is a new resource in the budget, with " (c)" after the name of its source, and not
    // a second link to the same one.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE Nome = ?"), {QString(nome("Recursos", f.R3) + QStringLiteral(" (c)"))}).toLong(), 1);
    EXPECT_EQ(ligacoes("ArtgRecursos", "Recurso", f.art3).size(), 2u);
    EXPECT_EQ(lista->MSFG->TextMatrix(linhaLista(f.art3), frmArtigos::ColPrecoUnitario), precoNaLista(f.art3, 1.25));
}

TEST_F(frmArtgActvRec2Test, EditsReachTheListAndALockedBudgetRefusesEveryCommand)
{
    frmArtgActvRec2 *p = painel(f.art3);
    ASSERT_TRUE(p);
    // The edits below address row 2 by number, so it is confirmed first that R3 stands there.
    ASSERT_EQ(p->MSFG->TextMatrix(2, ColPainel::ColId), QString::number(f.R3));
    const QString sqlQuantidade = QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?");
    auto quantidade = [&] { return DbOrcamento.scalar(sqlQuantidade, {f.art3, f.R3}).toDouble(); };
    // Edits the quantity as a user would: a key opens the editor, the text is replaced, and losing
    // the focus ends it. With esc true the edit counts as cancelled. The global flag is cleared
    // afterwards so it does not affect later edits.
    auto escreve = [&](const QString &texto, bool esc) {
        p->MSFG->select(2, ColPainel::ColQuantidade, 2, ColPainel::ColQuantidade);
        int tecla = 53;
        p->MSFG_KeyDown(tecla, 0);
        p->TXT->setText(texto);
        EdicaoCancelada = esc;
        p->TXT_LostFocus();
        EdicaoCancelada = false;
    };
    // Kept to show that a quantity belongs to the link: editing it must leave the price and date
    // of the resource itself alone.
    const db::Value precoAntes = DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {f.R3});
    const db::Value dataAntes = DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {f.R3});
    // The cell accepts a calculation and stores its result, 6.
    escreve(QStringLiteral("2*3"), false);
    EXPECT_DOUBLE_EQ(quantidade(), 6);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {f.R3}), precoAntes);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {f.R3}), dataAntes);
    EXPECT_EQ(lista->MSFG->TextMatrix(linhaLista(f.art3), frmArtigos::ColPrecoUnitario), precoNaLista(f.art3, 1.25));
    // An unfinished calculation is refused with a message that quotes it. The cancelled 9 after it
    // brings no message, and the quantity is 6 after both.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5124).arg(QStringLiteral("2*")));
    escreve(QStringLiteral("2*"), false);
    escreve(QStringLiteral("9"), true);
    EXPECT_DOUBLE_EQ(quantidade(), 6);

    // Exploding the article's only activity keeps its price in the list.
    vaiPara(f.art1);
    const QString precoArt1 = lista->MSFG->TextMatrix(linhaLista(f.art1), frmArtigos::ColPrecoUnitario);
    p->MSFG->select(1, ColPainel::ColNome, 1, ColPainel::ColNome);
    p->ExplodeActividade();
    // The activity's link gives way to a link to its component B with a quantity of 8, so the
    // article costs the same without the level between.
    EXPECT_EQ(ligacoes("ArtgActividades", "Actividade", f.art1), (std::vector<std::pair<qint64, double>>{{f.B, 8}}));
    EXPECT_EQ(lista->MSFG->TextMatrix(linhaLista(f.art1), frmArtigos::ColPrecoUnitario), precoArt1);

    f.reabre(true);
    const QByteArray antes = f.conteudo();
    vaiPara(f.art3);
    // Each command comes with the row it needs: 2 is a resource and 1 an activity. The commands
    // that ignore the row get 1 as well.
    const std::pair<int, std::function<void()>> comandos[] = {
        {2, [p] { p->Remover_Click(); }},         {2, [p] { p->duplicar_click(); }},
        {1, [p] { p->duplicarACTV_click(); }},    {1, [p] { p->ExplodeActividade(); }},
        {1, [p] { p->transformarACTV_click(); }}, {1, [p] { p->Check1->click(); }},
        {1, [p, r1 = f.R1] { p->CriarRegistoRec2(CaminhoOrcamento, {r1}); }},
    };
    for (const auto &[r, comando] : comandos) {
        p->MSFG->select(r, ColPainel::ColNome, r, ColPainel::ColNome);
        // One refusal is queued for each command, just before it runs.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        comando();
    }
    // A click flips the check box before its handler runs, so a refused review has to be put back
    // to unchecked by the panel.
    EXPECT_FALSE(p->Check1->isChecked());
    EXPECT_EQ(f.conteudo(), antes);
    f.reabre(false);
}

TEST_F(frmArtgActvRec2Test, RowsGoByGroupAndNameAndTheLabelsShowTheCost)
{
    using namespace EscritaOrcamento;
    // Prices are stored in escudos. Multiplying by the divisor makes the displayed amounts round
    // numbers in euros.
    const double D = DivisorMoeda;
    const qint64 zeta = NovoGrupo(DbOrcamento, QStringLiteral("Zeta"));
    const qint64 r = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("R"), QStringLiteral("kg"), 5 * D, QString());
    const qint64 q = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Q"), QStringLiteral("kg"), 10 * D, QString());
    const qint64 t = NovoRecurso(DbOrcamento, f.grupo, Equipamentos, QStringLiteral("T"), QStringLiteral("h"), 1 * D, QString());
    // By name Alfa would come before T, but its group Zeta puts it last. That tells ordering by
    // group from ordering by name.
    const qint64 alfa = NovoRecurso(DbOrcamento, zeta, Materiais, QStringLiteral("Alfa"), QStringLiteral("un"), 2 * D, QString());
    const qint64 sub = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("S"), QStringLiteral("m2"));
    const qint64 a = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("A"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, sub, q, 1);
    RecursoEmActividade(DbOrcamento, a, r, 2);
    ActividadeEmActividade(DbOrcamento, a, sub, 0.5);
    Artigo x;
    x.ordem = 9;
    x.margem = 1.25;
    const qint64 artigo = NovoArtigo(DbOrcamento, x);
    ActividadeEmArtigo(DbOrcamento, artigo, a, 3);
    RecursoEmArtigo(DbOrcamento, artigo, alfa, 1);
    RecursoEmArtigo(DbOrcamento, artigo, t, 1);

    // No list is behind this panel, so the article and the margin, which the list would otherwise
    // supply, are set by hand.
    frmArtgActvRec2 p;
    p.estenumeroartigo = artigo;
    p.Margem = 1.25;
    p.CarregaFlexGrid();
    ASSERT_EQ(p.MSFG->Rows(), 4);
    // With a single activity this gives 1, the row of that activity; the first resource stands in
    // row 2.
    EXPECT_EQ(p.primeiraLinhaRecursos(), 1);
    // A = 2 x 5 + 0,5 x 10 = 15 a unit; the resources by group before their type.
    EXPECT_EQ(p.MSFG->TextMatrix(1, ColPainel::ColPreco), Texto::Moeda(15));
    // 3 units of the activity at 15 each.
    EXPECT_EQ(p.MSFG->TextMatrix(1, ColPainel::ColTotal), Texto::Moeda(45));
    EXPECT_EQ(p.MSFG->TextMatrix(2, ColPainel::ColNome), QStringLiteral("T"));
    EXPECT_EQ(p.MSFG->TextMatrix(3, ColPainel::ColNome), QStringLiteral("Alfa"));
    EXPECT_EQ(p.MSFG->TextMatrix(3, ColPainel::ColGrupo), QStringLiteral("Zeta"));
    // The cost is 45 for the activity, 1 for T and 2 for Alfa.
    EXPECT_EQ(p.Label4->text(), Texto::Moeda(48) + SimboloMoeda);
    // The same 48 with the margin: 48 x 1.25 = 60.
    EXPECT_EQ(p.Label1->text(), Texto::Moeda(60) + SimboloMoeda);
}

TEST_F(frmArtgActvRec2Test, TheSummaryPricesNestedActivitiesAndCutsLongNames)
{
    using namespace EscritaOrcamento;
    const double D = DivisorMoeda;
    // Longer than 30 characters, the length to which the summary cuts names.
    const QString longo = QStringLiteral("Alvenaria exterior de tijolo furado de 11 cm");
    const qint64 ra = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Tijolo"), QStringLiteral("un"), 10 * D, QString());
    const qint64 rb = NovoRecurso(DbOrcamento, f.grupo, MaoDeObra, QStringLiteral("Pedreiro"), QStringLiteral("h"), 1 * D, QString());
    const qint64 rc = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Cal"), QStringLiteral("kg"), 0.5 * D, QString());
    const qint64 estranho = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Estranho"), QString(), 4 * D, QString());
    // Gives the resource a type and a missing unit that the summary has to cope with: its line
    // then starts with a bare dash, and no unit follows the quantity.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET Tipo = 7, Unidade = NULL WHERE ID = ?"), {estranho});
    const qint64 a = NovaActividade(DbOrcamento, f.grupo, longo, QStringLiteral("m2"));
    const qint64 b = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("B"), QStringLiteral("m2"));
    const qint64 c = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("C"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, a, ra, 1);
    RecursoEmActividade(DbOrcamento, b, rb, 1);
    RecursoEmActividade(DbOrcamento, c, rc, 1);
    // Two levels of nesting: each unit of the first activity takes 3 of B, and each B takes 2 of
    // C, which makes 6 of C.
    ActividadeEmActividade(DbOrcamento, a, b, 3);
    ActividadeEmActividade(DbOrcamento, b, c, 2);
    Artigo x;
    x.ordem = 9;
    x.descricao = QStringLiteral("Parede");
    const qint64 artigo = NovoArtigo(DbOrcamento, x);
    // An article with no links, for the summaries of an empty composition.
    const qint64 vazio = NovoArtigo(DbOrcamento, x);
    ActividadeEmArtigo(DbOrcamento, artigo, a, 2);
    RecursoEmArtigo(DbOrcamento, artigo, estranho, 2.5);

    // 10 + 3 x 1 + 6 x 0,5 = 16 a unit of the activity; the direct price always with two decimals.
    const QString categoria = QStringLiteral("Fornecimento e montagem de caixilharia");
    // The lines are separated by CR LF with none after the last. Quantities drop needless zeros,
    // so 2 and 2,5 appear as they are, while prices keep two decimals: 2 x 16,00 = 32,00 and 2,5 x
    // 4,00 = 10,00.
    EXPECT_EQ(ResumoComposicao(DbOrcamento, artigo, 12.5, categoria).toStdString(),
              QString(QStringLiteral("Ac-") + longo.left(30) + QStringLiteral(": 2m2*16,00=32,00\r\n-Estranho: 2,5*4,00=10,00\r\nPD-")
                  + categoria.left(30) + QStringLiteral(": 12,50")).toStdString());
    // A direct price of zero gives no line even though a category name is passed, so an empty
    // article has an empty summary.
    EXPECT_EQ(ResumoComposicao(DbOrcamento, vazio, 0, categoria), QString());
    EXPECT_EQ(ResumoComposicao(DbOrcamento, vazio, 7, QStringLiteral("PD")), QStringLiteral("PD-PD: 7,00"));

    // The list's composition view writes it into column 26.
    lista = std::make_unique<frmArtigos>();
    lista->VerComposicao();
    const int r = linhaLista(artigo);
    ASSERT_GT(r, 0);
    EXPECT_TRUE(lista->MSFG->TextMatrix(r, frmArtigos::ColComposicao).startsWith(QStringLiteral("Ac-") + longo.left(30)));
    EXPECT_EQ(lista->MSFG->TextMatrix(linhaLista(f.art2), frmArtigos::ColComposicao),
              ResumoComposicao(DbOrcamento, f.art2, 50000 / D, lista->MSFG->TextMatrix(linhaLista(f.art2), frmArtigos::ColNomeTipoPrecoDirecto)));
}

TEST_F(frmArtgActvRec2Test, AStoredLoopIsToldOnceAndTheOtherArticlesArePriced)
{
    // A holds B; B now holds A too.
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.B, f.A, 1);
    frmArtgActvRec2 p;
    p.estenumeroartigo = f.art1;
    // A single message is queued although the loop runs through both activities.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    p.CarregaFlexGrid();
    // The activity keeps its row even though it cannot be priced.
    EXPECT_EQ(p.MSFG->Rows(), 2);
    p.estenumeroartigo = f.art3;
    p.CarregaFlexGrid();
    // C has no part in the loop, so its cost of 2400 escudos still comes out after the failure in
    // the other article.
    EXPECT_EQ(p.MSFG->TextMatrix(1, ColPainel::ColPreco), Texto::Moeda(2400 / DivisorMoeda));

    frmArtgActvRec3 resumo;
    // The second window tells of the loop once more, but just once for three loads, two of them of
    // the same looping article.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    for (qint64 artigo : {f.art1, f.art1, f.art3}) {
        resumo.estenumeroartigo = artigo;
        resumo.CarregaFlexGrid();
    }
    // The last article loaded is outside the loop, and its text still carries its price.
    EXPECT_TRUE(resumo.StringArtigo.contains(Texto::Moeda(2400 / DivisorMoeda))) << resumo.StringArtigo.toStdString();
}

} // namespace
