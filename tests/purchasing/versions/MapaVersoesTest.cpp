// The versions map driven through its handlers on the map fixture, its proposals read as the
// versions P0, P1 (inactive) and P2 (awarded): loading, typing values over a selection, the
// observation dialog, freezing, copying, composing and a locked budget.

#include "purchasing/FixtureMapa.h"

#include "budget/JanelasOrcamento.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/office/Workbook.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/versions/frmMapaVersoes.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace ColunasMapa;

// Drives frmMapaVersoes by calling its handlers directly, then checks the grids, the in-memory
// model and the budget database separately, so a value that is shown but not stored, or stored but
// not shown, fails. Dialogs and messages go through scriptedHost(), and their expectations are
// queued before the handler that raises them, because they come up inside that call.
class MapaVersoesTest : public ::testing::Test
{
protected:
    // The locale is fixed because number texts are compared as strings. The two flags are globals
    // that outlive a test, so they are put back to a known state before any window opens.
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        OrcamentoBloqueado = false;
        EdicaoCancelada = false;
    }
    // LockedBudgetWritesNothing leaves the lock set, and without this the next test would start
    // with it. Clearing the registry also undoes the window registrations, so a test that opens a
    // registered dialog registers the windows itself.
    void TearDown() override
    {
        OrcamentoBloqueado = false;
        WindowRegistry::clear();
    }

    // Opens the window on the fixture's map. The properties go on before show(), and the callers
    // read the grid straight afterwards. The caller owns the window, and as a local of the test
    // body it is gone before TearDown. The EsteMapa text turns up again in the first row of the
    // measurement file.
    std::unique_ptr<frmMapaVersoes> abre()
    {
        auto j = std::make_unique<frmMapaVersoes>();
        j->setProperty("MapaComparativoID", f.mapa);
        j->setProperty("estemapaID", f.mapa);
        j->setProperty("EsteMapa", QStringLiteral("VERSÔES"));
        j->resize(1400, 700);
        j->show();
        return j;
    }
    // Finds the body row of an article: model line i stands at PrimeiraLinhaCorpo + i, so the
    // third line (i = 2) is at PrimeiraLinhaCorpo + 2. Lines with a nonzero mapaUnidoID are passed
    // over even when the article id matches. Gives -1 when no line fits.
    static int linhaDe(const frmMapaVersoes &j, qint64 artigo)
    {
        const auto &linhas = j.Modelo().linhas();
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].artigoID == artigo && linhas[i].mapaUnidoID == 0)
                return PrimeiraLinhaCorpo + int(i);
        return -1;
    }
    // Types texto into (linha, coluna) over the selection down to linhaSel, as F2 and a commit would.
    static void escreve(frmMapaVersoes &j, int linha, int coluna, const QString &texto, int linhaSel = -1)
    {
        // The edited cell is (linha, coluna) and linhaSel is the other end of the selection, which
        // may lie above it. Left at -1, the selection is the one cell.
        j.MSFG->select(linha, coluna, linhaSel < 0 ? linha : linhaSel, coluna);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // Cleared between opening the box and leaving it, so the text counts as committed. With
        // the flag set, TXT_LostFocus drops what was typed.
        EdicaoCancelada = false;
        j.TXT_LostFocus();
    }
    // Reads the stored price of a version, which is found by its name in Empresa and not by an id.
    // The highest ID comes first, so the newest record counts if there are several. The result
    // stays a db::Value so that a null price can be told from 0.
    db::Value preco(qint64 artigo, const QString &versao)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT Preco FROM PrecosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ? "
                                                 "AND Empresa = ? ORDER BY ID DESC"),
                                  {db::Value(f.mapa), db::Value(artigo), versao});
    }
    qint64 registos()
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo WHERE MapaComparativoID = ?"),
                                  {db::Value(f.mapa)}).toLong();
    }
    // A text picture of the stored data, compared before and after steps that must write nothing.
    // It takes the price records of all maps, so a record added, removed or changed in price or
    // observation shows up, and then the purchase fields of the map's articles. ORDER BY keeps two
    // pictures comparable, and the bar after each field keeps 1 and 23 apart from 12 and 3.
    QString estado()
    {
        QString s;
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID, ArtigoID, Empresa, Preco, Obs FROM PrecosMapaComparativo ORDER BY ID"));
        while (rs.next())
            for (int i = 0; i < 5; ++i)
                s += rs.value(i).toText() + QLatin1Char('|');
        db::RowReader ra(DbOrcamento, QStringLiteral("SELECT QuantidadeComp, PrecoComp, ArtigoCompra FROM ArtigosMapaComparativo ORDER BY ID"));
        while (ra.next())
            for (int i = 0; i < 3; ++i)
                s += ra.value(i).toText() + QLatin1Char('|');
        return s;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so its ids hold for the
    // whole test and outlast the windows opened there.
    FixtureMapa f;
};

TEST_F(MapaVersoesTest, LoadShowsCostsValuesProductsAndTotals)
{
    registerPurchasingWindows();
    ASSERT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmMapaVersoes")));
    auto j = abre();
    const ui::FlexGrid &g = *j->MSFG;

    // Only a direct price: the cost is that price, blue; with a composition beside it, red.
    const int r4 = linhaDe(*j, f.art4), r2 = linhaDe(*j, f.art2), r1 = linhaDe(*j, f.art1), r3 = linhaDe(*j, f.art3);
    // The budget amount is in escudos, and dividing by DivisorMoeda gives the figure shown. The
    // measurement file goes the other way and multiplies.
    EXPECT_EQ(g.TextMatrix(r4, colPrecoCustoOrcamento), FuncoesPublicas::FormataNumero(30000 / DivisorMoeda, 2));
    EXPECT_EQ(g.cellStyle(r4, colPrecoCustoOrcamento)->foreColor, RGB(0, 0, 255));
    EXPECT_EQ(g.cellStyle(r2, colPrecoCustoOrcamento)->foreColor, RGB(255, 0, 0));
    // art1 = 4 x A, A = 19900 escudos through its nested activities.
    const double custo1 = FuncoesPublicas::ArredondaCasas(4 * 19900 / DivisorMoeda, 2);
    EXPECT_EQ(g.TextMatrix(r1, colPrecoCustoOrcamento), FuncoesPublicas::FormataNumero(custo1, 2));

    // Values as stored, products from the cost shown; purchase columns stay empty.
    EXPECT_EQ(g.TextMatrix(r1, colPrecoProposta(0)), QStringLiteral("90"));
    // The product is 90 times the cost already rounded to two places, then rounded again. Starting
    // from the unrounded cost could differ by up to 90 x 0.005 = 0.45, and the row would no longer
    // add up from the figures shown.
    EXPECT_EQ(g.TextMatrix(r1, colTotalProposta(0)), FuncoesPublicas::FormataNumero(FuncoesPublicas::ArredondaCasas(90 * custo1, 2), 2));
    EXPECT_TRUE(g.TextMatrix(r2, colArtCompra).isEmpty());
    // An observation stands in the value cell, after a space.
    EXPECT_EQ(g.TextMatrix(r3, colPrecoProposta(0)), QStringLiteral(" sem proposta"));
    // The observation's own column holds the bare text, so the leading space belongs to the
    // display in the value cell.
    EXPECT_EQ(g.TextMatrix(r3, colObsProposta(0)), QStringLiteral("sem proposta"));

    // Header: the awarded version yellow, its column known, the inactive one hidden, totals.
    EXPECT_EQ(j->MSFG2->cellStyle(LinhaGruposCabecalho, colPrecoProposta(2))->backColor, RGB(255, 255, 0));
    EXPECT_EQ(j->property("empresaadjudicadanome").toString(), QStringLiteral("P2"));
    // The column kept for the awarded version is that of its product, not of its value.
    EXPECT_EQ(j->property("empresaadjudicadacoluna").toInt(), colTotalProposta(2));
    EXPECT_EQ(j->MSFG->ColWidth(colPrecoProposta(1)), 0);
    EXPECT_GT(j->MSFG->ColWidth(colPrecoProposta(0)), 0);
    // The widths are worked out again for another window size. The inactive version must stay at
    // zero there, or its columns would come back into view on a resize.
    j->resize(1200, 600);
    j->DefineLargurasColunas();
    EXPECT_EQ(j->MSFG->ColWidth(colTotalProposta(1)), 0);
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaTotaisCabecalho, colTotalProposta(0)),
              Linguagens2::Traduz(5806) + QLatin1Char(' ') + FuncoesPublicas::FormataNumero(j->Modelo().propostas()[0].total, 2)
                  + QLatin1Char(' '));
    // Header and body are two grids, so a single differing width would shift the titles against
    // the values from that column on.
    for (int c = 0; c < j->MSFG->Cols(); ++c)
        EXPECT_EQ(j->MSFG2->ColWidth(c), j->MSFG->ColWidth(c)) << c;

    // A row whose article is gone shows no budget data, and composing it opens nothing.
    const int rg = linhaDe(*j, f.artigoDesaparecido);
    // Also stops on the -1 that linhaDe gives for an article not found, before the row is used.
    ASSERT_GT(rg, 0);
    EXPECT_TRUE(g.TextMatrix(rg, colDescricaoOrcamento).isEmpty());
    j->MSFG->select(rg, colDescricaoOrcamento, rg, colDescricaoOrcamento);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5884));
    j->MSFG_DblClick();
}

TEST_F(MapaVersoesTest, TypedValueReachesUpToFiveRowsAndWritesOnlyThatVersion)
{
    auto j = abre();
    const int r1 = linhaDe(*j, f.art1);
    // Kept from before the typing, to show below that a value entered for P0 leaves P2 of the same
    // article alone.
    const double p2 = preco(f.art1, QStringLiteral("P2")).toDouble();

    // Three rows: each takes the result of the expression.
    escreve(*j, r1, colPrecoProposta(0), QStringLiteral("2*3"), r1 + 2);
    // Goes from the grid row back to the model line, the reverse of linhaDe, to learn which
    // article each selected row holds.
    for (int r = r1; r <= r1 + 2; ++r)
        EXPECT_EQ(preco(j->Modelo().linhas()[std::size_t(r - PrimeiraLinhaCorpo)].artigoID, QStringLiteral("P0")).toDouble(), 6.0) << r;
    EXPECT_EQ(j->MSFG->TextMatrix(r1, colPrecoProposta(0)), QStringLiteral("6"));
    EXPECT_EQ(preco(f.art1, QStringLiteral("P2")).toDouble(), p2);

    // Six rows apart: only the edited row.
    const int r4 = linhaDe(*j, f.art4);
    // From r4 up to r4 - 5 is six rows with both ends counted, one more than the five a typed
    // value reaches. The value then goes to the row being edited and the rest of the selection is
    // ignored.
    escreve(*j, r4, colPrecoProposta(2), QStringLiteral("7"), r4 - 5);
    EXPECT_EQ(preco(f.art4, QStringLiteral("P2")).toDouble(), 7.0);
    EXPECT_EQ(preco(f.art3, QStringLiteral("P2")).toDouble(), 33.3);

    // The total follows, exact in its shown figures.
    double soma = 0;
    // The sum is built again from the lines instead of taken from the model's own total. A line
    // without a product for the version holds no total, so it is tested before it is read. Index 2
    // is P2.
    for (const auto &l : j->Modelo().linhas())
        if (l.propostas[2].total)
            soma += *l.propostas[2].total;
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaTotaisCabecalho, colTotalProposta(2)),
              Linguagens2::Traduz(5806) + QLatin1Char(' ') + FuncoesPublicas::FormataNumero(soma, 2) + QLatin1Char(' '));

    // An emptied cell keeps the value; 0 removes it from view; an error keeps it with a message.
    escreve(*j, r4, colPrecoProposta(2), QString());
    EXPECT_EQ(preco(f.art4, QStringLiteral("P2")).toDouble(), 7.0);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("2*/"));
    escreve(*j, r4, colPrecoProposta(2), QStringLiteral("2*/"));
    EXPECT_EQ(preco(f.art4, QStringLiteral("P2")).toDouble(), 7.0);
    escreve(*j, r4, colPrecoProposta(2), QStringLiteral("0"));
    // Unlike an empty text, 0 is taken as an entry: the 7 is gone from the record, and the cell
    // turns blank instead of showing 0.
    EXPECT_EQ(preco(f.art4, QStringLiteral("P2")).toDouble(), 0.0);
    EXPECT_TRUE(j->MSFG->TextMatrix(r4, colPrecoProposta(2)).isEmpty());
}

TEST_F(MapaVersoesTest, EscCancelAndShownObservationWriteNothingAcceptedObservationWritesOnlyIt)
{
    registerPurchasingWindows();
    auto j = abre();
    // One picture covers the three abandoned edits that follow; it is compared after the last of
    // them.
    const QString antes = estado();
    const int r3 = linhaDe(*j, f.art3), r4 = linhaDe(*j, f.art4);

    // Esc in the box.
    j->MSFG->select(r3, colPrecoProposta(2), r3, colPrecoProposta(2));
    int f2 = 113;
    j->MSFG_KeyDown(f2, 0);
    j->TXT->setText(QStringLiteral("55"));
    // Set by hand to stand for the Esc key. The helper escreve cannot be used here, because it
    // clears the flag before the commit.
    EdicaoCancelada = true;
    j->TXT_LostFocus();
    // The observation shown in a value cell, committed as it stands, is no value.
    escreve(*j, r3, colPrecoProposta(0), QStringLiteral(" sem proposta"));
    // A cancelled observation dialog.
    scriptedHost().expectModal([](QWidget &w) {
        // A new text is entered before cancelling, so a dialog that saved anyway would change the
        // stored state.
        w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("outra"));
        static_cast<frmMapaCompObs &>(w).UserControl11_Click();
        return 0;
    });
    // The dialog opens from the product column here and from the value column further down; both
    // lead to the same observation.
    j->MSFG->select(r3, colTotalProposta(0), r3, colTotalProposta(0));
    j->MSFG_DblClick();
    EXPECT_EQ(estado(), antes);

    // Accepted on a row without a record: the record is made with the observation alone.
    scriptedHost().expectModal([](QWidget &w) {
        w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("a confirmar"));
        static_cast<frmMapaCompObs &>(w).Ok_Click();
        return 0;
    });
    j->MSFG->select(r4, colPrecoProposta(0), r4, colPrecoProposta(0));
    j->MSFG_DblClick();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Obs FROM PrecosMapaComparativo WHERE ArtigoID = ? AND Empresa = 'P0'"),
                                 {db::Value(f.art4)}).toText(),
              QStringLiteral("a confirmar"));
    // The new record must leave the price null. A 0 would be a price, while here nobody entered
    // one.
    EXPECT_TRUE(preco(f.art4, QStringLiteral("P0")).isNull());
    EXPECT_EQ(j->MSFG->TextMatrix(r4, colPrecoProposta(0)), QStringLiteral(" a confirmar"));
}

TEST_F(MapaVersoesTest, CursorSkipsHiddenColumnsAndFreezesPastColumnTwenty)
{
    auto j = abre();
    const int r = linhaDe(*j, f.art1);
    // Gives the handler its starting column, so that the next change of selection counts as a step
    // to the right from the cost.
    j->MSFG->select(r, colPrecoCustoOrcamento, r, colPrecoCustoOrcamento);
    j->MSFG_SelChange();
    // Right from the cost: every hidden column crossed, onto the first value column.
    j->MSFG->select(r, colPrecoCustoOrcamento + 1, r, colPrecoCustoOrcamento + 1);
    j->MSFG_SelChange();
    EXPECT_EQ(j->MSFG->Col(), colPrecoProposta(0));
    EXPECT_EQ(j->MSFG->FixedCols(), 0);
    j->MSFG->select(r, colTotalProposta(0), r, colTotalProposta(0));
    j->MSFG_SelChange();
    // With the cursor on the product column, the first twenty columns stay in place, and going
    // back to the value column releases them. Both grids must freeze alike, or the header would
    // scroll away from the body.
    EXPECT_EQ(j->MSFG->FixedCols(), 20);
    EXPECT_EQ(j->MSFG2->FixedCols(), 20);
    j->MSFG->select(r, colPrecoProposta(0), r, colPrecoProposta(0));
    j->MSFG_SelChange();
    EXPECT_EQ(j->MSFG->FixedCols(), 0);
}

TEST_F(MapaVersoesTest, SelectionSumShowsOnTheWindowsOwnLabelBesideExit)
{
    auto j = abre();
    const int a = linhaDe(*j, f.art1), b = linhaDe(*j, f.art2);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    const int c = colTotalProposta(0);
    double esperado = 0;
    // A cell whose text is no number adds nothing. The selection below also takes in any rows
    // between these two, so the expected sum holds as long as those have no number in this column.
    for (const int r : {a, b})
        esperado += FuncoesPublicas::LeNumero(j->MSFG->TextMatrix(r, c)).value_or(0);
    // With a sum of 0 the comparison would prove little, so the test stops here if neither row has
    // a product.
    ASSERT_NE(esperado, 0);
    // Makes no assumption about which of the two articles comes first in the map.
    j->MSFG->select(std::min(a, b), c, std::max(a, b), c);
    j->MSFG_SelChange();
    QLabel *soma = j->SomaSeleccao();
    ASSERT_NE(soma, nullptr);
    EXPECT_FALSE(soma->isHidden());
    EXPECT_EQ(soma->text(), Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(esperado, 2));
    EXPECT_LT(soma->geometry().right(), j->Ok->geometry().left());
    EXPECT_TRUE(j->ProgressBar1->isHidden());
    // One row is no sum.
    j->MSFG->select(a, c, a, c);
    j->MSFG_SelChange();
    EXPECT_TRUE(soma->isHidden());
}

TEST_F(MapaVersoesTest, CopyTakesTheShownColumnsWithABlankLineBetweenRows)
{
    auto j = abre();
    const int r = linhaDe(*j, f.art1);
    // Two rows, from the code to the product of P0. Copiar leaves out hidden columns in between,
    // which is why the fields are counted below.
    j->MSFG->select(r, colArtOrcamento, r + 1, colTotalProposta(0));
    j->Copiar();
    const QStringList linhas = j->TextoCopiadoBloco().split(QStringLiteral("\r\n\r\n"));
    // Checked before indexing, as is the number of fields, so a wrong layout ends the test instead
    // of reading past the list.
    ASSERT_EQ(linhas.size(), 2);
    const QStringList campos = linhas[0].split(QLatin1Char('\t'));
    // Code, description, unit, quantity, cost, amount; purchase 12 to 18; value and product.
    ASSERT_EQ(campos.size(), 6 + 7 + 2);
    EXPECT_EQ(campos[0], j->MSFG->TextMatrix(r, colArtOrcamento));
    EXPECT_EQ(campos[4], j->MSFG->TextMatrix(r, colPrecoCustoOrcamento));
    // Six budget fields take indexes 0 to 5 and seven purchase fields 6 to 12, so the value of P0
    // is at 13 and its product at 14.
    EXPECT_EQ(campos[13], QStringLiteral("90"));

    // The paste repeats the current cell into the same column of another row.
    j->MSFG->select(r, colPrecoProposta(0), r, colPrecoProposta(0));
    j->Copiar();
    const int r4 = linhaDe(*j, f.art4);
    j->MSFG->select(r4, colPrecoProposta(0), r4, colPrecoProposta(0));
    j->colar();
    // Read from the database, so the paste has to store the value and not just fill the cell.
    EXPECT_EQ(preco(f.art4, QStringLiteral("P0")).toDouble(), 90.0);
}

TEST_F(MapaVersoesTest, LockedBudgetWritesNothing)
{
    registerPurchasingWindows();
    auto j = abre();
    const QString antes = estado();
    // Locked after the window has loaded, so the refusal comes from the moment of writing and not
    // from opening the map.
    OrcamentoBloqueado = true;
    const int r = linhaDe(*j, f.art4);
    const QString bloqueado = Linguagens2::Traduz(506);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    escreve(*j, r, colPrecoProposta(0), QStringLiteral("12"));
    // The lock does not keep the observation dialog from opening. Accepting it brings the same
    // message as the typed value, and the note is not stored.
    scriptedHost().expectModal([](QWidget &w) {
        w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("nota"));
        static_cast<frmMapaCompObs &>(w).Ok_Click();
        return 0;
    });
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->MSFG->select(r, colPrecoProposta(0), r, colPrecoProposta(0));
    j->MSFG_DblClick();
    EXPECT_EQ(estado(), antes);
}

TEST_F(MapaVersoesTest, MeasurementFileOfTheAwardedVersion)
{
    TempDir pasta;
    // Nothing awarded: the message, and no dialog.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE EmpresasMapaComparativo SET Adjudicada = 0"));
    {
        auto j = abre();
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5886));
        j->CriarAuto_Click();
    }
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE EmpresasMapaComparativo SET Adjudicada = 1 WHERE ID = ?"), {db::Value(f.P2)});
    auto j = abre();
    // CaminhoAutos is a global. It is kept here to check that writing a measurement file elsewhere
    // leaves it as it was.
    const QString caminhoAutos = CaminhoAutos;
    const QString caminho = pasta.path(QStringLiteral("versoes.aut"));
    scriptedHost().expectSaveFile(caminho);
    j->CriarAuto_Click();
    EXPECT_EQ(CaminhoAutos, caminhoAutos);

    db::Database autos = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    db::RowReader rs(autos, QStringLiteral("SELECT Ordem, Descricao, Unidade, PrecoUnitario, Bold, Art FROM Artigos ORDER BY ID"));
    ASSERT_TRUE(rs.next());
    // Both heading rows, the map's name and the supplier, carry Ordem 1.
    EXPECT_EQ(rs.toLong(0), 1);
    EXPECT_EQ(rs.toText(1), QStringLiteral("Fornecimento: VERSÔES"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.toLong(0), 1);
    EXPECT_EQ(rs.toText(1), QStringLiteral("Fornecedor: P2"));
    // Lines are numbered from 2 because the headings used 1: the first model line gets 2 and the
    // second 3. ID order must follow the order of the model.
    qint64 ordem = 2;
    for (const auto &l : j->Modelo().linhas()) {
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.toLong(0), ordem++);
        EXPECT_EQ(rs.toBool(4), l.capitulo);
        if (l.artigoID == f.art3) {
            EXPECT_EQ(rs.toText(2), l.unidade);
            // The version's price of 33.3 is in the shown currency, and the file holds it
            // multiplied back by DivisorMoeda.
            EXPECT_DOUBLE_EQ(rs.toDouble(3), 33.3 * DivisorMoeda);
        }
        if (l.artigoID == f.artigoDesaparecido) {
            // An article that is gone has no code to give, and the field then holds a single
            // space, not an empty text.
            EXPECT_EQ(rs.toText(5), QStringLiteral(" "));
        }
    }
    EXPECT_FALSE(rs.next());
    // Closed before the bytes are read and before the same path is offered for saving again.
    autos.close();

    // An existing name: refused, the file untouched.
    QFile ficheiro(caminho);
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    // The whole content is compared, so a file that was opened and rewritten, even in part, would
    // be noticed.
    const QByteArray antes = ficheiro.readAll();
    ficheiro.close();
    scriptedHost().expectSaveFile(caminho);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5887));
    j->CriarAuto_Click();
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(ficheiro.readAll(), antes);
    ficheiro.close();

    // A folder that cannot be written: a message and no file.
    const QString impossivel = pasta.path(QStringLiteral("falta/versoes.aut"));
    scriptedHost().expectSaveFile(impossivel);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5547));
    j->CriarAuto_Click();
    EXPECT_FALSE(QFileInfo::exists(impossivel));
    // The one file left is versoes.aut from the first run. Hidden files are counted too, so a
    // leftover working file would fail this.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(MapaVersoesTest, WorkbookHoldsTheLinesFromRowFour)
{
    TempDir pasta;
    auto j = abre();
    const QString caminho = pasta.path(QStringLiteral("versoes.xlsx"));
    scriptedHost().expectSaveFile(caminho);
    j->ExportarExcel_Click();
    const office::Sheet folha = office::readFirstSheet(caminho);
    const QString titulos[] = {QStringLiteral("Artº"),       QStringLiteral("Descrição"),   QStringLiteral("Un"),
                               QStringLiteral("Quantidade"), QStringLiteral("P. Unitário"), QStringLiteral("P. Artigo")};
    // Sheet cells count from 1 and the array from 0.
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(folha.cell(1, c).text, titulos[c - 1]);
    EXPECT_TRUE(folha.cell(2, 1).isAbsent());
    // Lines take every second row: the first is in row 4, the second in row 6, line i in 4 + 2i.
    int linha = 4;
    for (const auto &l : j->Modelo().linhas()) {
        EXPECT_EQ(folha.cell(linha, 2).text, l.descricao) << linha;
        if (l.artigoID == f.art2) {
            EXPECT_DOUBLE_EQ(folha.cell(linha, 4).number, 2.5);
            // The price cells must be absent, which is not the same as holding 0 or an empty text.
            EXPECT_TRUE(folha.cell(linha, 5).isAbsent());
            EXPECT_TRUE(folha.cell(linha, 6).isAbsent());
        }
        linha += 2;
    }
    // An existing file is replaced only after the question.
    scriptedHost().expectSaveFile(caminho);
    scriptedHost().expectMessage(ui::MsgAnswer::No, Linguagens2::Traduz(5538));
    j->ExportarExcel_Click();
}

TEST_F(MapaVersoesTest, VersionsDialogAndComposingReloadWhatTheFileHolds)
{
    registerPurchasingWindows();
    // The last step opens the article editor, which belongs to the budget windows, so both sets
    // are registered.
    registerBudgetWindows();
    auto j = abre();

    // Whatever the dialog did, the window reads the versions again once it closes.
    scriptedHost().expectModal([this](QWidget &w) {
        EXPECT_TRUE(w.property("VERSOES").toBool());
        // Price records refer to a version by its name, so the new name goes into both tables;
        // changing one alone would cut the version off from its values. The doubled apostrophe is
        // SQL for a single one: the stored name is V'0.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE EmpresasMapaComparativo SET Empresa = 'V''0' WHERE ID = ?"), {db::Value(f.P0)});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PrecosMapaComparativo SET Empresa = 'V''0' WHERE Empresa = 'P0'"));
        w.close();
        return 0;
    });
    j->Empresas_Click();
    // Shown without its apostrophe, its values still read under the stored name.
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaGruposCabecalho, colPrecoProposta(0)), QStringLiteral("V0"));
    EXPECT_EQ(j->MSFG->TextMatrix(linhaDe(*j, f.art1), colPrecoProposta(0)), QStringLiteral("90"));

    // The editor adds a resource to art1: cost, products and totals as a fresh load shows them.
    const int r1 = linhaDe(*j, f.art1);
    j->MSFG->select(r1, colDescricaoOrcamento, r1, colDescricaoOrcamento);
    scriptedHost().expectModal([this](QWidget &w) {
        EXPECT_TRUE(w.property("DeMapaVersoes").toBool());
        EXPECT_EQ(w.property("estenumeroartigo").toLongLong(), f.art1);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 2)"),
                            {db::Value(f.art1), db::Value(f.R2)});
        w.close();
        return 0;
    });
    j->MSFG_DblClick();
    // A second window opened after the change serves as the reference, so the expected figures
    // need not be worked out by hand.
    auto fresca = abre();
    for (const int c : {colPrecoCustoOrcamento, colPrecoArtigoOrcamento, colTotalProposta(0), colTotalProposta(2)})
        EXPECT_EQ(j->MSFG->TextMatrix(r1, c), fresca->MSFG->TextMatrix(r1, c)) << c;
    // Guards the comparison above: had the new resource not reached the cost, both windows would
    // still agree on the old figure of 4 x 19900 escudos.
    EXPECT_NE(j->MSFG->TextMatrix(r1, colPrecoCustoOrcamento),
              FuncoesPublicas::FormataNumero(FuncoesPublicas::ArredondaCasas(4 * 19900 / DivisorMoeda, 2), 2));
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaTotaisCabecalho, colTotalProposta(0)),
              fresca->MSFG2->TextMatrix(LinhaTotaisCabecalho, colTotalProposta(0)));
}
