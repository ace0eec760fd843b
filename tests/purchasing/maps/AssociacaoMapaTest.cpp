// Filling a comparison map: the article and resource pickers driven through their handlers and
// mouse events, and the editor's association, clipboard, composition and header commands.

#include "purchasing/FixtureMapa.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/list/frmArtigos.h"
#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/VerificacaoOrtografica.h"
#include "platform/spell/SpellChecker.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/maps/frmMapaCompAssociar.h"
#include "purchasing/maps/frmMapaCompAssociarRec.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace ColunasMapa;
using ui::MsgAnswer;

namespace {

// The composition window as the editor reaches it: what it was given, for the test to read.
class ComposicaoVista final : public ChildWindow
{
    Q_OBJECT
public:
    ComposicaoVista() : ChildWindow(QStringLiteral("frmArtgActvRec")) {}
    // Q_INVOKABLE lets the method be called by name through the meta-object, by code that does not
    // know this class. Q_OBJECT inside a .cpp is also why the .moc is included at the end of the
    // file.
    Q_INVOKABLE void CarregaFlexGrid() { carregada = true; }
    bool carregada = false;
};

// Presses on row de, moves with the button held to row ate and releases there, as the mouse does.
void arrasta(ui::FlexGrid &g, int de, int ate)
{
    QWidget *v = g.viewport();
    // Looks for the row by trying each pixel downwards. rowAt counts from the top of the grid, so
    // the viewport's own offset is added for the question but left out of the answer, which is in
    // viewport coordinates. The 2 pixels put the point inside the row and off its border. A row
    // scrolled out of sight fails the test, though the drag still goes on with an empty point.
    const auto ponto = [&](int linha) {
        for (int y = 0; y < v->height(); ++y)
            if (g.rowAt(y + v->y()) == linha)
                return QPoint(v->width() / 2, y + 2);
        ADD_FAILURE() << "row " << linha << " not shown";
        return QPoint();
    };
    const QPoint a = ponto(de), b = ponto(ate);
    // The button fields follow what Qt delivers: a press names the left button and also lists it
    // as held, a move names none but still lists it, and a release names it and no longer lists
    // it.
    QMouseEvent press(QEvent::MouseButtonPress, a, v->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &press);
    // There is one move, straight to the last row, so the rows in between must be filled in by the
    // window itself. With de equal to ate the three events amount to a click.
    QMouseEvent move(QEvent::MouseMove, b, v->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, b, v->mapToGlobal(b), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &release);
}

} // namespace

class AssociacaoMapaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The locale and the flags are globals shared by the whole process, so each test sets
        // those it relies on. OpcaoFiltro holds the resource type chosen last and would otherwise
        // pass from one test to the next.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        ModoObras = false;
        OrcamentoBloqueado = false;
        OpcaoFiltro = 0;
        registerPurchasingWindows();
        // Drops what an earlier test may have left scripted, so that its dialogs are not taken for
        // this test's.
        scriptedHost().reset();
    }
    void TearDown() override
    {
        // Checked here for every test: a dialog or message that was scripted but did not come up
        // fails the test and is listed. That is why many tests script a message and have no EXPECT
        // of their own for it.
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
        // A test may leave the budget locked, so the global is put back before the next one.
        OrcamentoBloqueado = false;
        WindowRegistry::clear();
    }

    std::unique_ptr<frmMapaCompAssociar> picker()
    {
        auto j = std::make_unique<frmMapaCompAssociar>();
        // The map is given before show(). Each call makes an independent window that holds the map
        // as it stood when opened, which the tests with two pickers depend on.
        j->MapaComparativoID = f.mapa;
        j->EsteMapa = QStringLiteral("Mapa M");
        j->resize(1200, 700);
        j->show();
        return j;
    }
    std::unique_ptr<frmMapaCompEmpresas> editor()
    {
        auto j = std::make_unique<frmMapaCompEmpresas>();
        // The editor has two map IDs and both must name the same map.
        j->MapaComparativoID = j->estemapaID = f.mapa;
        j->EsteMapa = QStringLiteral("Mapa M");
        j->resize(1400, 700);
        j->show();
        return j;
    }
    qint64 conta(const QString &sql, const std::vector<db::Value> &valores = {})
    {
        return DbOrcamento.scalar(sql, valores).toLong();
    }
    qint64 linhasDoArtigo(qint64 artigo)
    {
        // MapaUnidoID is not tested, so merged rows count too: art1 gives 2 in the untouched
        // fixture.
        return conta(QStringLiteral("SELECT COUNT(*) FROM ArtigosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ?"),
                     {db::Value(f.mapa), db::Value(artigo)});
    }
    // The grid row of an additional line, or of a map article.
    static int linhaDe(const frmMapaCompEmpresas &j, qint64 linhaID)
    {
        const auto &linhas = j.Modelo().linhas();
        // linhaID is the ID of the additional line; the answer is shifted by PrimeiraLinhaCorpo to
        // skip the grid's heading rows.
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].linhaID == linhaID)
                return PrimeiraLinhaCorpo + int(i);
        return -1;
    }
    static int artigoDe(const frmMapaCompEmpresas &j, qint64 artigoID)
    {
        const auto &linhas = j.Modelo().linhas();
        // Answers the first row found, so for art1 the upper of its two. The chapter and the
        // vanished article are rows of this type as well and can be looked up here.
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].tipo == ModeloMapaComparativo::TipoLinha::Artigo && linhas[i].artigoID == artigoID)
                return PrimeiraLinhaCorpo + int(i);
        return -1;
    }

    FixtureMapa f;
};

TEST_F(AssociacaoMapaTest, ArticleSeletorShowsTheListsSalePriceAndTheMapsHoldingEachLine)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado) VALUES ('Mapa N', 0, 0)"));
    // lastInsertId is read while the arguments are made up, so it is Mapa N's ID and not that of
    // the row about to be inserted.
    FixtureMapa::NovoArtigoMapa(DbOrcamento, DbOrcamento.lastInsertId(), f.art2, 5, 0);
    auto j = picker();
    // The price list window serves as the reference: the picker's column 5 must show the same text
    // row by row, so no price is fixed here. The ASSERT on the row count keeps the two in step.
    frmArtigos lista;
    ASSERT_EQ(j->MSFG->Rows(), lista.MSFG->Rows());
    for (int r = 1; r < j->MSFG->Rows(); ++r)
        EXPECT_EQ(j->MSFG->TextMatrix(r, 5), lista.MSFG->TextMatrix(r, frmArtigos::ColPrecoUnitario)) << r;
    // Row 3 is art2, as the list runs chapter, art1, art2, art3, art4 from row 1. It is now held
    // by two maps, named one to a line.
    EXPECT_EQ(j->MSFG->TextMatrix(3, 9), QStringLiteral("Mapa M\r\nMapa N"));
    EXPECT_EQ(j->MSFG->TextMatrix(2, 9), QStringLiteral("Mapa M")); // art1 held twice, named once
    EXPECT_EQ(j->MSFG->TextMatrix(1, 7), QStringLiteral("True"));
    // Every line is in the map: all open chosen, the chapter in the darker colour.
    EXPECT_EQ(j->LinhasEscolhidas(), j->MSFG->Rows() - 1);
    EXPECT_EQ(j->MSFG->cellStyle(1, 2)->backColor, frmMapaCompAssociar::CorSelecaoEscura());
    EXPECT_EQ(j->MSFG->cellStyle(2, 2)->backColor, frmMapaCompAssociar::CorSelecao());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Selecione Artigos da Lista de Preços: (Mapa M)"));
}

// A loop in the sub-activities leaves the lines that reach it without a price, said once.
TEST_F(AssociacaoMapaTest, LinesReachingALoopHaveNoPrice)
{
    // A holds B and B holds C, so putting A into C closes the circle A, B, C, A.
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.C, f.A, 1);
    // Scripted before the picker opens, since the prices are worked out and the loop is told while
    // it loads. A single message is scripted although two articles run into the loop.
    scriptedHost().expectMessage(MsgAnswer::Ok);
    auto j = picker();
    EXPECT_TRUE(j->MSFG->TextMatrix(2, 5).isEmpty()); // art1: A
    EXPECT_FALSE(j->MSFG->TextMatrix(3, 5).isEmpty()); // art2: a resource and its direct price
    EXPECT_TRUE(j->MSFG->TextMatrix(4, 5).isEmpty()); // art3: C
}

TEST_F(AssociacaoMapaTest, GestureChoosesOrUnchoosesTheDraggedRangeAsThePressDecides)
{
    // Takes art3 and art4 out of the map, so that rows 4 and 5 start unchosen and the gesture has
    // both states to work on.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE ArtigoID IN (?, ?)"), {f.art3, f.art4});
    auto j = picker();
    ASSERT_EQ(j->MSFG->Rows(), 6);
    // Reads the state of rows 1 to 5 at the moment of the call; entry 0 of the vector is row 1.
    const auto escolhidas = [&] {
        std::vector<bool> v;
        for (int r = 1; r < j->MSFG->Rows(); ++r)
            v.push_back(j->Escolhida(r));
        return v;
    };
    ASSERT_EQ(escolhidas(), (std::vector<bool>{true, true, true, false, false}));
    // A press on an unchosen row chooses the whole range, upwards as well.
    arrasta(*j->MSFG, 5, 3);
    EXPECT_EQ(escolhidas(), (std::vector<bool>{true, true, true, true, true}));
    // A press on a chosen row unchooses, and a deselected chapter takes its own colour back.
    arrasta(*j->MSFG, 1, 2);
    EXPECT_EQ(escolhidas(), (std::vector<bool>{false, false, true, true, true}));
    // The chapter is checked for its own colour because clearing a selection must not leave it
    // looking like an ordinary article line.
    EXPECT_EQ(j->MSFG->cellStyle(1, 2)->backColor, CorCapitulo);
    EXPECT_EQ(j->MSFG->cellStyle(1, 2)->foreColor, 0);
}

TEST_F(AssociacaoMapaTest, AceitarWritesExactlyTheChangedLinesAndCancelNothing)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE ArtigoID = ?"), {f.art3});
    // The budget's whole content is compared, so a write to any table would show, not just one to
    // the map's rows.
    const QByteArray antes = f.conteudo();
    {
        auto j = picker();
        // Row 4 is art3, just taken out, so the press chooses it: there is a pending change for
        // Cancelar to drop.
        arrasta(*j->MSFG, 4, 4);
        j->Cancelar_Click();
    }
    EXPECT_EQ(f.conteudo(), antes);

    auto j = picker();
    // Counted after art3 was removed and before the second picker writes: 6 of the fixture's 7
    // rows.
    const qint64 outras = conta(QStringLiteral("SELECT COUNT(*) FROM ArtigosMapaComparativo"));
    arrasta(*j->MSFG, 4, 4); // art3 in
    arrasta(*j->MSFG, 2, 2); // art1, which the map holds twice, out
    j->Ok_Click();
    EXPECT_EQ(linhasDoArtigo(f.art1), 0);
    // art1 loses both its rows and art3 gains one, so 6 - 2 + 1 = 5. The row whose article is gone
    // from the budget is among the 5: the picker does not list it and must not remove it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ArtigosMapaComparativo")), outras - 2 + 1);
    db::RowReader rs(DbOrcamento,
                     QStringLiteral("SELECT QuantidadeComp, PrecoComp, ArtigoCompra, DescricaoCompra, UnidadeCompra, QuantidadeCompra, "
                                    "ordem FROM ArtigosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ?"),
                     {db::Value(f.mapa), db::Value(f.art3)});
    // A new row is filled from the article: its quantity in both the comparison and the purchase
    // column, its cost as the price, then its code, description, unit and order.
    ASSERT_TRUE(rs.next());
    // art3 costs C (2400) + 2 x R3 (800) escudos.
    EXPECT_DOUBLE_EQ(rs.toDouble(0), 3);
    // 3200 escudos at 200.482 to the euro are 15.961..., stored rounded as 15.96.
    EXPECT_DOUBLE_EQ(rs.toDouble(1), FuncoesPublicas::ArredondaCasas(3200 / EscudosPorEuro, 2));
    EXPECT_EQ(rs.toText(2), QStringLiteral("1.3"));
    EXPECT_EQ(rs.toText(3), QStringLiteral("Enchimento"));
    EXPECT_EQ(rs.toText(4), QStringLiteral("m2"));
    EXPECT_DOUBLE_EQ(rs.toDouble(5), 3);
    // The order is the article's Ordem in the budget, not its row in the picker, which is 4.
    EXPECT_EQ(rs.toLong(6), 9);
}

TEST_F(AssociacaoMapaTest, TwoPickersKeepEachOthersLines)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE ArtigoID = ?"), {f.art3});
    // Both are opened before either is accepted, so the second works from what it read before the
    // first one wrote.
    auto um = picker(), dois = picker();
    arrasta(*um->MSFG, 4, 4); // art3 in
    um->Ok_Click();
    ASSERT_EQ(linhasDoArtigo(f.art3), 1);
    // The second, opened before, still shows art3 out and art1 in: it takes art1 out only.
    arrasta(*dois->MSFG, 2, 2);
    // Accepting has to write the differences from what this picker read. If it wrote its whole
    // list instead, art3, unchosen in its view, would be deleted here.
    dois->Ok_Click();
    EXPECT_EQ(linhasDoArtigo(f.art3), 1) << "the first picker's line stays";
    EXPECT_EQ(linhasDoArtigo(f.art1), 0);
}

TEST_F(AssociacaoMapaTest, ListOpensAtTheFirstLineOfTheMap)
{
    db::Database &o = DbOrcamento;
    // Forty lines make the list longer than the window, so that it can scroll. Their order starts
    // at 100, which puts them after the fixture's articles.
    for (int n = 0; n < 40; ++n) {
        EscritaOrcamento::Artigo a;
        a.ordem = 100 + n;
        a.art = QStringLiteral("2.%1").arg(n);
        a.descricao = QStringLiteral("Linha %1").arg(n);
        EscritaOrcamento::NovoArtigo(o, a);
    }
    struct Caso
    {
        int linha;       // grid row of the only line of the map
        int actual, topo; // expected current (-1: any) and top rows
    };
    // With the map's line on row 5 the list stays at the top. With it on row 6 that row becomes
    // current and row 3 the first shown, which leaves three rows of context above it.
    for (const Caso c : {Caso{5, -1, 1}, Caso{6, 6, 3}}) {
        // Sorted as the picker lists the articles; the offset is one less than the row because row
        // 0 is the heading. Row 6 is thus the first of the added lines.
        const qint64 artigo = o.scalar(QStringLiteral("SELECT ID FROM Artigos ORDER BY Ordem, ID LIMIT 1 OFFSET ?"), {c.linha - 1}).toLong();
        // Clears every map row, so that the one inserted next is the only one to open at.
        o.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtigosMapaComparativo"));
        FixtureMapa::NovoArtigoMapa(o, f.mapa, artigo, 0, 0);
        auto j = picker();
        EXPECT_EQ(j->PrimeiraLinhaAssociada, c.linha);
        if (c.actual > 0) {
            EXPECT_EQ(j->MSFG->Row(), c.actual) << c.linha;
        }
        EXPECT_EQ(j->MSFG->TopRow(), c.topo) << c.linha;
    }
}

TEST_F(AssociacaoMapaTest, ResourceSeletorListsOneTypeAndHandsOverWhatWasChosenAfterTheSwitch)
{
    // 2004.82 escudos are 10.00 euros. The sand is put into no activity, so its quantity and total
    // must come out as 0,00 and not as empty cells.
    const qint64 semUso = EscritaOrcamento::NovoRecurso(DbOrcamento, f.grupo, EscritaOrcamento::Materiais, QStringLiteral("Areia"),
                                                        QStringLiteral("m3"), 2004.82, QStringLiteral("01-01-2024"));
    // A value that matches none of the options: the window opens with no type marked and only the
    // heading row.
    OpcaoFiltro = 5;
    frmMapaCompAssociarRec j;
    j.resize(1000, 600);
    j.show();
    EXPECT_EQ(j.MSFG->TextMatrix(0, 2), QStringLiteral("Descrição"));
    EXPECT_EQ(j.MSFG->Rows(), 1);
    for (QRadioButton *o : j.Option1)
        EXPECT_FALSE(o->isChecked());
    // The parentheses are empty because the test gives this window no map name.
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Selecione Recursos do Orçamento: ()"));

    // Choosing a type also writes the global OpcaoFiltro, which the next window to open starts
    // from.
    j.Option1_Click(0);
    EXPECT_EQ(OpcaoFiltro, 0);
    EXPECT_TRUE(j.Option1[0]->isChecked());
    // Listed by name, so Areia comes before Cimento whatever their IDs.
    ASSERT_EQ(j.MSFG->Rows(), 3); // Areia, Cimento
    EXPECT_EQ(j.MSFG->TextMatrix(1, 0), QString::number(semUso));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 4), QStringLiteral("0,00"));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 6), QStringLiteral("0,00"));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 5), QStringLiteral("10,00"));
    // Cement: 10 x 4 x (0.5 + 2 x 3 x 2) in art1 and 3 x 2 in art3.
    EXPECT_EQ(j.MSFG->TextMatrix(2, 4), QStringLiteral("506,00"));
    // Both materials are chosen only to show that changing the type afterwards drops them.
    arrasta(*j.MSFG, 1, 2);
    EXPECT_EQ(j.LinhasEscolhidas(), 2);

    j.Option1_Click(4);
    EXPECT_EQ(j.MSFG->TextMatrix(0, 2), QStringLiteral("Equipamentos"));
    ASSERT_EQ(j.MSFG->Rows(), 2);
    EXPECT_EQ(j.LinhasEscolhidas(), 0);
    arrasta(*j.MSFG, 1, 1);
    j.Ok_Click();
    // One entry although three rows were chosen in all: the list handed over is made from what is
    // chosen when Ok is pressed.
    ASSERT_EQ(j.Escolhidos.size(), 1u);
    // The mixer: 10 x 4 x 2 x 3 in art1 and 3 x (1 + 2) in art3, at 400 escudos.
    EXPECT_EQ(j.Escolhidos[0].id, f.R3);
    // 240 from art1 plus 9 from art3.
    EXPECT_DOUBLE_EQ(j.Escolhidos[0].quantidade, 249);
    // 400 escudos are 1.995... euros; the price is handed over already rounded to two decimals.
    EXPECT_DOUBLE_EQ(j.Escolhidos[0].preco, 2.0);
    EXPECT_EQ(j.Escolhidos[0].nome, QStringLiteral("Betoneira"));
}

// Under a loop the articles reach, a resource's budget quantity is unknown: no figure, handed over
// as none, and the loops said once however often the type changes. A loop nobody uses changes nothing.
TEST_F(AssociacaoMapaTest, ResourcesReachedThroughALoopShowNoQuantity)
{
    using namespace EscritaOrcamento;
    // The sand goes into Reboco, which is about to loop with C, and the lime into Solta 2, which
    // loops with Solta 1. art3 uses C directly and art1 reaches it through A and B, while no
    // article uses either Solta.
    const qint64 areia = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Areia"), QStringLiteral("m3"), 2000, QStringLiteral("01-01-2024"));
    const qint64 cal = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Cal"), QStringLiteral("kg"), 100, QStringLiteral("01-01-2024"));
    const qint64 d = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Reboco"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, d, areia, 1);
    ActividadeEmActividade(DbOrcamento, f.C, d, 1);
    ActividadeEmActividade(DbOrcamento, d, f.C, 1);
    const qint64 e1 = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Solta 1"), QStringLiteral("m2"));
    const qint64 e2 = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Solta 2"), QStringLiteral("m2"));
    RecursoEmActividade(DbOrcamento, e2, cal, 1);
    ActividadeEmActividade(DbOrcamento, e1, e2, 1);
    ActividadeEmActividade(DbOrcamento, e2, e1, 1);

    // Set before the window is built, so that it opens with the materials listed.
    OpcaoFiltro = 0;
    // Scripted once for the whole test, though the type is changed twice further down.
    scriptedHost().expectMessage(MsgAnswer::Ok);
    frmMapaCompAssociarRec j;
    j.resize(1000, 600);
    j.show();
    ASSERT_EQ(j.MSFG->Rows(), 4); // Areia, Cal, Cimento
    // By name: Areia is under the loop, Cal is in a loop that no article reaches and so has a true
    // zero, and Cimento is in C itself, which belongs to the loop. Empty means unknown and "0,00"
    // means not used.
    const struct
    {
        int linha;
        QString quantidade, total;
    } casos[] = {{1, QString(), QString()}, {2, QStringLiteral("0,00"), QStringLiteral("0,00")}, {3, QString(), QString()}};
    for (const auto &c : casos) {
        EXPECT_EQ(j.MSFG->TextMatrix(c.linha, 4), c.quantidade) << c.linha;
        EXPECT_EQ(j.MSFG->TextMatrix(c.linha, 6), c.total) << c.linha;
        EXPECT_FALSE(j.MSFG->TextMatrix(c.linha, 5).isEmpty()) << "the price stays";
    }
    // The mason is used beside the loop, not under it: 10 x 4 x 2 in art1 and 2,5 in art2.
    j.Option1_Click(1);
    EXPECT_EQ(j.MSFG->TextMatrix(1, 4), QStringLiteral("82,50"));
    j.Option1_Click(0);
    arrasta(*j.MSFG, 1, 1);
    j.Ok_Click();
    ASSERT_EQ(j.Escolhidos.size(), 1u);
    EXPECT_EQ(j.Escolhidos[0].id, areia);
    // The cell is empty, but the number handed over is 0, since the field is a plain figure and
    // has no state for unknown.
    EXPECT_DOUBLE_EQ(j.Escolhidos[0].quantidade, 0);
    EXPECT_DOUBLE_EQ(j.Escolhidos[0].preco, 9.98); // 2000 escudos
}

TEST_F(AssociacaoMapaTest, PickedResourcesBecomeLinesAboveTheCurrentRowInOneWrite)
{
    // Created in an order that is not alphabetical, so that the order of the new lines shows
    // whether it follows the picker's list or the IDs.
    for (const char *nome : {"Brita", "Cal", "Areia"})
        EscritaOrcamento::NovoRecurso(DbOrcamento, f.grupo, EscritaOrcamento::Materiais, QString::fromLatin1(nome), QStringLiteral("kg"),
                                      100, QStringLiteral("01-01-2024"));
    // Plays the user in the resource picker. Cimento stands on row 4 and is left out.
    const auto escolheTres = [](QWidget &w) {
        auto &p = static_cast<frmMapaCompAssociarRec &>(w);
        arrasta(*p.MSFG, 1, 3); // Areia, Brita, Cal
        p.Ok_Click();
        return 1;
    };
    // Lists the lines at one Ordem as "description@ArtigoID", the highest ArtigoID first, which is
    // how they stand in the grid from top to bottom. The line of the merged art1 has a MapaUnidoID
    // and so is not included.
    const auto descricoes = [](qint64 ordem) {
        QStringList d;
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT DescricaoCompra, ArtigoID FROM LinhasAdicionaisMapaComparativo "
                                                     "WHERE Ordem = ? AND MapaUnidoID IS NULL ORDER BY ArtigoID DESC"),
                         {db::Value(ordem)});
        while (rs.next())
            d << QStringLiteral("%1@%2").arg(rs.toText(0)).arg(rs.toLong(1));
        return d;
    };
    {
        auto j = editor();
        const int r = linhaDe(*j, f.linha6);
        // The current row decides where the new lines go, so it is set before the command runs.
        j->MSFG->select(r, colDescricaoCompra, r, colDescricaoCompra);
        scriptedHost().expectModal(escolheTres, QStringLiteral("frmMapaCompAssociarRec"));
        j->AssociarRecursos_Click();
        // L6 keeps 6 and L5 keeps 5. The three new lines take 9, 8 and 7 and L7, which had 7,
        // moves up by three to 10 to make room for them.
        EXPECT_EQ(descricoes(2), (QStringList{"L7@10", "Areia@9", "Brita@8", "Cal@7", "L6@6", "L5@5"}));
        // Shown in the picked order directly above the line that was current.
        const int l6 = linhaDe(*j, f.linha6);
        EXPECT_EQ(j->MSFG->TextMatrix(l6 - 3, colDescricaoCompra), QStringLiteral("Areia"));
        EXPECT_EQ(j->MSFG->TextMatrix(l6 - 1, colDescricaoCompra), QStringLiteral("Cal"));
    }
    // An empty map: the lines go to the top, with no placeholder line.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ArtigosMapaComparativo"));
    // Additional lines are rows of the map as well, so both tables must be cleared for it to be
    // empty.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM LinhasAdicionaisMapaComparativo"));
    // A new editor, as the one above was loaded before the rows were deleted.
    auto j = editor();
    scriptedHost().expectModal(escolheTres, QStringLiteral("frmMapaCompAssociarRec"));
    j->AssociarRecursos_Click();
    EXPECT_EQ(descricoes(0), (QStringList{"Areia@3", "Brita@2", "Cal@1"}));
    // The three lines are all the body holds, which a leftover blank row would change.
    EXPECT_EQ(j->MSFG->Rows(), PrimeiraLinhaCorpo + 3);
}

TEST_F(AssociacaoMapaTest, ArticlesAreRefusedForAMapWithAssociatedMaps)
{
    // Map 77 does not exist; a row in this table is enough to count as an associated map.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO AssociacaoAMapasComparativos (MapaComparativoID, MapaComparativoAssociado) VALUES (?, 77)"),
                        {f.mapa});
    auto j = editor();
    // No dialog is scripted, only the message, so the command has to stop before it opens the
    // picker.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O Mapa selecionado tem Mapas Comparativos associados.\nNão é possível associar Artigos."));
    j->Associar_Click();
}

TEST_F(AssociacaoMapaTest, LockedBudgetShowsTheSeletoresAndWritesNothing)
{
    // The lock is applied by opening the budget again. The content is taken after that, so the
    // comparison at the end covers only what the windows do.
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    auto j = editor();
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto &p = static_cast<frmMapaCompAssociar &>(w);
            EXPECT_GT(p.MSFG->Rows(), 1);
            arrasta(*p.MSFG, 2, 2);
            // Scripted inside the dialog because the article picker writes by itself: its own
            // Ok_Click meets the lock while the dialog is still open.
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Orçamento Bloqueado"));
            p.Ok_Click();
            return 1;
        },
        QStringLiteral("frmMapaCompAssociar"));
    j->Associar_Click();
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto &p = static_cast<frmMapaCompAssociarRec &>(w);
            // The resource picker only hands its choice over, so it closes without a message; the
            // refusal comes from the editor when it goes to store the lines, and is scripted after
            // the dialog.
            arrasta(*p.MSFG, 1, 1);
            p.Ok_Click();
            return 1;
        },
        QStringLiteral("frmMapaCompAssociarRec"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Orçamento Bloqueado"));
    j->AssociarRecursos_Click();
    j->MSFG->select(PrimeiraLinhaCorpo, colPrecoProposta(0), PrimeiraLinhaCorpo, colPrecoProposta(0));
    // Ends in a line break, which the paste needs before it takes the text as values at all;
    // otherwise the message would be a different one.
    QGuiApplication::clipboard()->setText(QStringLiteral("10\r\n"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Orçamento Bloqueado"));
    j->ColarPD_Click();
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(AssociacaoMapaTest, CopyTakesTheCopiedColumnsAndPasteRepeatsTheRememberedCell)
{
    auto j = editor();
    const int r = artigoDe(*j, f.art2);
    const QString q = j->MSFG->TextMatrix(r, colQuantidadeCompra), p = j->MSFG->TextMatrix(r, colPrecoProposta(0)),
                  t = j->MSFG->TextMatrix(r, colTotalProposta(0));
    // Makes sure there is a price to find in the copied text, so that the comparison below proves
    // something.
    ASSERT_FALSE(p.isEmpty());
    // The observation column lies between the quantity and the price, yet nothing of it is copied:
    // the text goes from one to the other with a single tab.
    EXPECT_EQ(j->TextoCopia(r, r, colQuantidadeCompra, colTotalProposta(0)), q + '\t' + p + '\t' + t);
    // When the range ends on the observation column, the tab after the quantity remains and
    // nothing follows it.
    EXPECT_TRUE(j->TextoCopia(r, r, colArtCompra, colObsProposta(0)).endsWith(q + '\t'));
    // Two rows are parted by two line breaks, that is, by an empty line.
    EXPECT_EQ(j->TextoCopia(r, r + 1, colQuantidadeCompra, colQuantidadeCompra),
              q + QStringLiteral("\r\n\r\n") + j->MSFG->TextMatrix(r + 1, colQuantidadeCompra));

    j->MSFG->select(r, colArtCompra, r, colArtCompra);
    j->Copiar();
    // C5 is the purchase code the fixture gave art2, from its order 5.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("C5"));
    // Into another row of the same column: stored; into another column: nothing.
    const int destino = artigoDe(*j, f.art3);
    // The copy came from the code column, so this first paste, into the description, must change
    // nothing; the second goes into the matching column.
    j->MSFG->select(destino, colDescricaoCompra, destino, colDescricaoCompra);
    j->colar();
    j->MSFG->select(destino, colArtCompra, destino, colArtCompra);
    j->colar();
    // Both columns are read together: art3's code went from C9 to C5, and its description is still
    // the fixture's "Compra".
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT ArtigoCompra || '|' || DescricaoCompra FROM ArtigosMapaComparativo "
                                                "WHERE MapaComparativoID = ? AND ArtigoID = ?"),
                                 {f.mapa, f.art3})
                  .toText(),
              QStringLiteral("C5|Compra"));
    // The grid's pop-up menu offers the same copy.
    QGuiApplication::clipboard()->clear();
    // The choice is set before the signal, because the menu is asked while MouseUp is being
    // handled, and taken back right after so that no later menu gets it.
    DefineEscolhaMenu(QStringLiteral("copiar"));
    Q_EMIT j->MSFG->MouseUp(2, 0, 0, 0);
    DefineEscolhaMenu(QString());
    // The current cell is by now art3's code, which the paste turned into C5.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("C5"));
}

TEST_F(AssociacaoMapaTest, SpreadsheetPricesGoToTheRowsWithAQuantityAskingForEach)
{
    auto j = editor();
    // Index 2 is proposal P2, the one the query below names.
    const int c = colPrecoProposta(2);
    const auto preco = [&](const char *tabela, const char *chave, qint64 id) {
        // MAX makes the answer a single value even if the article had several records. The table
        // and key names are put into the text because names cannot be bound.
        return DbOrcamento
            .scalar(QStringLiteral("SELECT MAX(Preco) FROM %1 WHERE MapaComparativoID = ? AND Empresa = 'P2' AND %2 = ?")
                        .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)),
                    {f.mapa, id})
            .toDouble();
    };
    const int capitulo = artigoDe(*j, f.capitulo);
    // No line break: nothing to paste.
    j->MSFG->select(capitulo, c, capitulo, c);
    QGuiApplication::clipboard()->setText(QStringLiteral("10"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Nada a colar!"));
    j->ColarPD_Click();

    // From the chapter row, which has no quantity: each clipboard line keeps its row among those
    // with a quantity; an empty line, a text or a zero leaves its row as it was.
    std::vector<int> linhas;
    // Collects the first five rows with a quantity, from the chapter down. The chapter has none,
    // so the first entry must be art1, which the ASSERT below confirms.
    for (int r = capitulo; r < j->MSFG->Rows() && linhas.size() < 5; ++r)
        if (!j->MSFG->TextMatrix(r, colQuantidadeComp).trimmed().isEmpty())
            linhas.push_back(r);
    ASSERT_EQ(linhas.size(), 5u);
    ASSERT_EQ(linhas[0], artigoDe(*j, f.art1));
    std::vector<QString> antes;
    // The texts before the paste, to compare with the rows that must not change.
    for (const int r : linhas)
        antes.push_back(j->MSFG->TextMatrix(r, c));
    // Five lines for five rows: 7 goes to the first and 9,5 to the fifth, while the empty line,
    // "abc" and 0 use up the second, third and fourth. If those were skipped without taking up a
    // row, 9,5 would land on the second. Only the two usable values bring up a question.
    QGuiApplication::clipboard()->setText(QStringLiteral("7\r\n\r\nabc\r\n0\r\n9,5\r\n"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("colar 7 ?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("colar 9,5 ?"));
    j->ColarPD_Click();
    EXPECT_DOUBLE_EQ(preco("PrecosMapaComparativo", "ArtigoID", f.art1), 7);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(j->MSFG->TextMatrix(linhas[i], c), antes[i]) << i;
    // The cell's text is read back as a number, so the check does not depend on how many decimals
    // are shown.
    EXPECT_EQ(FuncoesPublicas::LeNumero(j->MSFG->TextMatrix(linhas[4], c)), 9.5);
    EXPECT_EQ(j->MSFG->cellStyle(linhas[4], c)->backColor, RGB(255, 255, 192));

    // From the last row: one value pasted, the rest reported.
    const int ultima = j->MSFG->Rows() - 1;
    // The last row must have a quantity, or it would not take a value at all.
    ASSERT_FALSE(j->MSFG->TextMatrix(ultima, colQuantidadeComp).isEmpty());
    j->MSFG->select(ultima, c, ultima, c);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r\n3\r\n"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("colar 1 ?"));
    // Three values for one row leave two over; the line break after the last value does not count
    // as a fourth.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2 valores ficaram por colar"));
    j->ColarPD_Click();
}

TEST_F(AssociacaoMapaTest, DoubleClicksOpenTheObservationTheCompositionOrTheProposals)
{
    WindowRegistry::registerWindow(QStringLiteral("frmArtgActvRec"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new ComposicaoVista(); });
    auto j = editor();
    const QByteArray antes = f.conteudo();
    // The total column of proposal 2 opens proposal 2's observation; Cancel writes nothing.
    const int art3 = artigoDe(*j, f.art3);
    // The current cell is the total, not the observation, to show that the double click finds the
    // proposal from any of its columns.
    j->MSFG->select(art3, colTotalProposta(2), art3, colTotalProposta(2));
    // While asked, the proposal's three cells show selected in dark yellow; then the grey and the
    // cell come back.
    scriptedHost().expectModal(
        [&](QWidget &w) {
            // These checks run while the dialog is open, inside MSFG_DblClick, which is the only
            // time the highlight can be seen.
            EXPECT_EQ(j->MSFG->BackColorSel(), RGB(128, 128, 0));
            EXPECT_EQ(j->MSFG->Col(), colObsProposta(2));
            EXPECT_EQ(j->MSFG->ColSel(), colTotalProposta(2));
            static_cast<frmMapaCompObs &>(w).UserControl11_Click();
            return 0;
        },
        QStringLiteral("frmMapaCompObs"));
    j->MSFG_DblClick();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(j->MSFG->BackColorSel(), RGB(128, 128, 128));
    // The selection was widened to the three cells while asking, so the cell that was current has
    // to be put back.
    EXPECT_EQ(j->MSFG->Col(), colTotalProposta(2));

    // A budget column opens the article's composition, view only, at its place in the list.
    j->MSFG->select(art3, colDescricaoCompra, art3, colDescricaoCompra);
    scriptedHost().expectModal(
        [&](QWidget &w) {
            EXPECT_TRUE(w.property("DeMapaComparativo").toBool());
            EXPECT_EQ(w.property("estenumeroartigo").toLongLong(), f.art3);
            // The position in the budget list: chapter 1, art1 2, art2 3, art3 4. It is neither
            // the article's Ordem, 9, nor its row in this grid.
            EXPECT_EQ(w.property("numerolinhaA").toInt(), 4);
            // True only if the editor has called CarregaFlexGrid, that is, had the window load its
            // contents before showing it.
            EXPECT_TRUE(static_cast<ComposicaoVista &>(w).carregada);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("1.3-Enchimento"));
            EXPECT_EQ(j->MSFG->BackColorSel(), RGB(128, 128, 0));
            EXPECT_EQ(j->MSFG->ColSel(), j->MSFG->Cols() - 1) << "the whole row";
            return 0;
        },
        QStringLiteral("frmArtgActvRec"));
    j->MSFG_DblClick();
    EXPECT_EQ(j->MSFG->Col(), colDescricaoCompra);
    EXPECT_EQ(j->MSFG->BackColorSel(), RGB(128, 128, 128));
    // With the rows at full height nothing floats over the grid, in contrast to the collapsed case
    // that follows.
    EXPECT_TRUE(j->Frame1->isHidden());

    // With collapsed rows the budget description floats over the row from the code column, from
    // the composition's opening and after it.
    j->artigosencolhidos(true);
    // Looked up anew after collapsing, so that no row number from before is relied on.
    const int r3 = artigoDe(*j, f.art3);
    j->MSFG->select(r3, colDescricaoCompra, r3, colDescricaoCompra);
    scriptedHost().expectModal(
        [&](QWidget &) {
            EXPECT_FALSE(j->Frame1->isHidden());
            return 0;
        },
        QStringLiteral("frmArtgActvRec"));
    j->MSFG_DblClick();
    EXPECT_FALSE(j->Frame1->isHidden());
    EXPECT_EQ(j->TXT2->toPlainText(), QStringLiteral("Enchimento"));
    // ColPos and RowPos are in twips and count from the grid's corner, while the frame is placed
    // in pixels within the window; so each is converted and the grid's own position added.
    EXPECT_EQ(j->Frame1->x(), j->MSFG->x() + ui::twips::toPixelsX(j->MSFG->ColPos(colArtOrcamento)));
    EXPECT_EQ(j->Frame1->y(), j->MSFG->y() + ui::twips::toPixelsY(j->MSFG->RowPos(r3)));

    // An article gone from the budget: said, nothing opened.
    const int gone = artigoDe(*j, f.artigoDesaparecido);
    // The article's row is still in the map although the budget no longer has it. The lookup gives
    // -1 when there is none, which select must not get.
    ASSERT_GT(gone, 0);
    j->MSFG->select(gone, colDescricaoCompra, gone, colDescricaoCompra);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("já não existe no orçamento"));
    j->MSFG_DblClick();
}

TEST_F(AssociacaoMapaTest, HeaderTipComparesAProposalWithThePurchaseTotalOfTheRowsItPriced)
{
    auto j = editor();
    const int c = colTotalProposta(2);
    ui::FlexGrid &h = *j->MSFG2;
    // Scroll the proposal into view and point at its totals row.
    j->MSFG->setLeftCol(colObsProposta(2));
    h.setLeftCol(colObsProposta(2));
    int px = -1, py = -1;
    // Finds the column and, below, the totals row by asking the grid pixel by pixel, then steps 2
    // pixels in from the edge. If either is not in view its value stays -1 and the ASSERTs stop
    // the test.
    for (int xx = 0; xx < h.width() && px < 0; ++xx)
        if (h.colAt(xx) == c)
            px = xx + 2;
    for (int yy = 0; yy < h.height() && py < 0; ++yy)
        if (h.rowAt(yy) == LinhaTotaisCabecalho)
            py = yy + 2;
    ASSERT_GE(px, 0);
    ASSERT_GE(py, 0);
    // Added up in whole cents, so that no rounding error of doubles builds up over the rows; 15.96
    // counts as 1596.
    qint64 centimos = 0;
    for (const auto &l : j->Modelo().linhas())
        if (l.propostas[2].total && l.totalCompra)
            centimos += std::llround(*l.totalCompra * 100);
    // The handler takes twips, so the pixels found above are converted.
    j->MSFG2_MouseMove(0, 0, ui::twips::fromPixelsX(px), ui::twips::fromPixelsY(py));
    EXPECT_EQ(h.toolTip(), QStringLiteral("Comparar com: ") + FuncoesPublicas::FormataNumero(centimos / 100.0, 2) + SimboloMoeda);
}

// The purchase descriptions of every row and a line's own description are checked; an
// article's budget description is not (it is the budget's, shown beside).
TEST_F(AssociacaoMapaTest, SpellingChecksThePurchaseDescriptionsAndStoresOnlyCorrections)
{
    IdiomaActual = 1;
    if (!spell::SpellChecker::hasDictionary(VerificacaoOrtografica::LinguaActual()))
        GTEST_SKIP() << "no Portuguese spelling dictionary on this machine";
    // Words learned by an earlier run would no longer be asked about, so the personal dictionary
    // is removed before the test and again at its end.
    QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
    db::Database &o = DbOrcamento;
    // Misspelled on purpose in the budget description, for which the loop below scripts nothing:
    // the check must pass over it.
    o.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = 'Enchimentto' WHERE ID = ?"), {f.art3});
    o.execute(fixtureDoor(), QStringLiteral("UPDATE ArtigosMapaComparativo SET DescricaoCompra = 'Compra de alvenarria' WHERE ArtigoID = ?"), {f.art2});
    o.execute(fixtureDoor(), QStringLiteral("UPDATE LinhasAdicionaisMapaComparativo SET Descricao = 'Topo de alvenarria' WHERE ID = ?"), {f.linhaTopo});
    auto j = editor();
    // A second checker with the same language and personal dictionary works out which words the
    // editor will ask about, since that depends on the dictionary installed on the machine.
    spell::SpellChecker s(VerificacaoOrtografica::LinguaActual(), VerificacaoOrtografica::DicionarioPessoal());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1044));
    // Starts with the word scripted by hand on the next line, so that the loop does not script it
    // again.
    std::set<QString> vistas{QStringLiteral("alvenarria")};
    // The word occurs twice, in art2's purchase description and in the top line's own. ChangeAll
    // answers for both, so one question is scripted and both texts are checked below.
    scriptedHost().expectSpelling(ui::SpellAnswer{ui::SpellAction::ChangeAll, QStringLiteral("alvenaria")}, QStringLiteral("alvenarria"));
    // Follows the rows in the model's order, and in an additional line the purchase description
    // before its own, because the questions are answered in the order in which they were scripted.
    for (const auto &l : j->Modelo().linhas()) {
        QStringList textos{l.descricaoCompra};
        if (l.tipo == ModeloMapaComparativo::TipoLinha::LinhaAdicional)
            textos << l.descricao;
        for (const QString &t : textos)
            for (const spell::Word &p : spell::wordsToCheck(t))
                if (!s.check(p.text) && vistas.insert(p.text).second)
                    scriptedHost().expectSpelling(ui::SpellAnswer{ui::SpellAction::IgnoreAll, {}}, p.text);
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1018));
    // Counted before the check runs. A check that wrote back every text it looked at would turn
    // Null descriptions into stored ones and lower this number.
    const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM ArtigosMapaComparativo WHERE DescricaoCompra IS NULL"));
    j->VerificacaoOrtografica();
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT DescricaoCompra FROM ArtigosMapaComparativo WHERE ArtigoID = ?"), {f.art2}).toText(),
              QStringLiteral("Compra de alvenaria"));
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT Descricao FROM LinhasAdicionaisMapaComparativo WHERE ID = ?"), {f.linhaTopo}).toText(),
              QStringLiteral("Topo de alvenaria"));
    // Texts left as they were are not written: art1's purchase description stays unstored.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ArtigosMapaComparativo WHERE DescricaoCompra IS NULL")), antes);
    QFile::remove(VerificacaoOrtografica::DicionarioPessoal());
}

#include "AssociacaoMapaTest.moc"
