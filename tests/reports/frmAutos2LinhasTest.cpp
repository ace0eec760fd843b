/*
 * Exercises the line commands and the layout of frmAutos2 on a table of seven lines: chapters at
 * Ordem 1 and 5, articles at the others, shown from grid row 2 on. Most commands act on the grid's
 * selection, so a test selects cells, calls the command and compares Autos0 and the window with
 * what it expects. SQL triggers provoke failures halfway, which shows whether a command that
 * writes several rows takes all of them back.
 */
#include "reports/FixtureAutos.h"

#include "common/Cores.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "platform/ui/FlexGrid.h"
#include "platform/db/RowReader.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using C = frmAutos2::Coluna;

class frmAutos2LinhasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    }
    // Reads in ID order, not by Ordem, so a line inserted in the middle of the bill appears at the
    // end of this list.
    std::vector<std::pair<qint64, qint64>> ordensENiveis()
    {
        std::vector<std::pair<qint64, qint64>> v;
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Ordem, Capitulo FROM Autos0 ORDER BY ID"));
        while (rs.next())
            v.emplace_back(rs.toLong(0), rs.toLong(1));
        return v;
    }

    FixtureAutos a;
};

// Ordem 3 gets level 2 and a quantity, so it stays on show under the filter. Inserting there moves
// Ordem 3 to 7 up to 4 to 8, hidden lines included, and the new row takes Ordem 3 and the level 2
// of the selected line. It comes last in the list because its ID is the newest.
TEST_F(frmAutos2LinhasTest, InsertingShiftsTheWholeTableEvenUnderTheFilterAndAFailureChangesNothing)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Capitulo = 2, Auto1 = 1 WHERE Ordem = 3"));
    auto w = a.abre();
    w->Check1->setChecked(true);
    ASSERT_EQ(w->MSFG->Rows(), 5) << "two chapters and the line with a quantity";
    const int r = a.linhaDe(*w, 3);
    w->MSFG->select(r, C::ColDescricao, r, C::ColDescricao);
    w->InserirArtigo_Click();
    EXPECT_EQ(ordensENiveis(), (std::vector<std::pair<qint64, qint64>>{
                                   {1, 0}, {2, 1}, {4, 2}, {5, 1}, {6, 0}, {7, 1}, {8, 1}, {3, 2}}));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Art FROM Autos0 WHERE Ordem = 3")).toText(), QStringLiteral(" "));

    // Only the insert itself is made to fail; the comparison with antes then shows that no shifted
    // Ordem is left behind either.
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Autos0 BEGIN SELECT RAISE(ABORT, 'x'); END;"));
    const auto antes = ordensENiveis();
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->InserirArtigo_Click();
    EXPECT_EQ(ordensENiveis(), antes);
}

// Seven lines fill rows 2 to 8, so the new one is row 9. It gets Ordem 8, one past the highest,
// and level 1 like the line before it.
TEST_F(frmAutos2LinhasTest, AddingTakesTheNextOrdemAndTheLastLevel)
{
    auto w = a.abre();
    w->NovoArtigo_Click();
    const int ultima = w->MSFG->Rows() - 1;
    ASSERT_EQ(ultima, 9);
    EXPECT_EQ(w->linha(ultima)->ordem, 8);
    EXPECT_EQ(w->linha(ultima)->capitulo, 1);
    EXPECT_EQ(w->MSFG->Row(), ultima);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Autos0 WHERE Ordem = 8 AND Capitulo = 1")).toLong(), 1);
}

// Ordem 5 is a chapter with a quantity in report 2, which brings question 5706; Ordem 2 is priced,
// which brings 1046. Cancel keeps the line and Ok deletes it. The numbers are not closed up
// afterwards: once removed, Ordem 5 is simply absent although 6 follows.
TEST_F(frmAutos2LinhasTest, RemovingAsksForPricedLinesAndForLinesWithReportQuantities)
{
    TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), 2);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto2 = 3 WHERE Ordem = 5"));
    auto w = a.abre();
    const struct
    {
        qint64 ordem;
        int texto;
    } casos[] = {{5, 5706}, {2, 1046}};
    for (const auto &c : casos) {
        const int r = a.linhaDe(*w, c.ordem);
        w->MSFG->select(r, C::ColDescricao, r, C::ColDescricao);
        scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(c.texto));
        w->Remover_Click();
        EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Autos0 WHERE Ordem = ?"), {c.ordem}).toLong(), 1);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.texto));
        w->Remover_Click();
        EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Autos0 WHERE Ordem = ?"), {c.ordem}).toLong(), 0);
        EXPECT_EQ(a.linhaDe(*w, c.ordem), -1);
    }
    // A line with neither goes at once; the totals follow.
    const int r = a.linhaDe(*w, 1);
    w->MSFG->select(r, C::ColDescricao, r, C::ColDescricao);
    w->Remover_Click();
    // Seven lines less three leave four, plus the two heading rows. The total has lost the 4963.00
    // of Ordem 2.
    EXPECT_EQ(w->MSFG->Rows(), 6);
    EXPECT_DOUBLE_EQ(w->precoTotal(), 818.35 + 24.63 + 46.77);
}

// Rows 2 to 4 are Ordem 1 to 3, at levels 0, 1 and 8. The first two go up by one and the third
// stays at 8. Art shows one mark for each level, so the line now at level 2 has two.
TEST_F(frmAutos2LinhasTest, RaisingStopsAtTheFirstLineAtTheTopLevelInOneTransaction)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Capitulo = 8 WHERE Ordem = 3"));
    auto w = a.abre();
    w->MSFG->select(2, C::ColArt, 4, C::ColArt);
    w->AumentaNivel();
    auto niveis = ordensENiveis();
    EXPECT_EQ(niveis[0].second, 1);
    EXPECT_EQ(niveis[1].second, 2);
    EXPECT_EQ(niveis[2].second, 8);
    EXPECT_EQ(w->MSFG->TextMatrix(3, C::ColArt), QStringLiteral("»»1.1"));

    // A failure on the second line takes back the first as well.
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF Capitulo ON Autos0 WHEN NEW.Ordem = 2 "
                                             "BEGIN SELECT RAISE(ABORT, 'x'); END;"));
    // Lowering takes Ordem 1 from 1 to 0 before the trigger stops Ordem 2. ABORT undoes only the
    // failing statement, so the first update goes back only with its transaction, and the line
    // held by the window must keep level 1 too.
    w->MSFG->select(2, C::ColArt, 3, C::ColArt);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->DiminuiNivel();
    EXPECT_EQ(ordensENiveis(), niveis);
    EXPECT_EQ(w->linha(2)->capitulo, 1);
}

TEST_F(frmAutos2LinhasTest, ALockedBudgetOpensAnExistingTableAndRefusesEveryWrite)
{
    a.f.reabre(true);
    // Taken before the window opens, so the last check covers the opening as well as the commands.
    const QByteArray antes = a.f.conteudo();
    auto w = a.abre();
    ASSERT_TRUE(w->carregada());
    w->MSFG->select(3, C::ColAuto, 3, C::ColAuto);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->TXT->setText(QStringLiteral("3"));
    EXPECT_FALSE(w->registar(3, C::ColAuto));
    using Comando = void (frmAutos2::*)();
    // Each command has to refuse by itself, so the message is scripted again for each of the four.
    for (Comando comando : std::initializer_list<Comando>{&frmAutos2::InserirArtigo_Click, &frmAutos2::NovoArtigo_Click, &frmAutos2::Remover_Click,
                         &frmAutos2::AumentaNivel}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        ((*w).*comando)();
    }
    w->MudaAuto(2);
    EXPECT_EQ(a.f.conteudo(), antes) << "not even report 2's columns";
}

TEST_F(frmAutos2LinhasTest, ALockedBudgetWithoutTheTableOpensNoWindow)
{
    // An editor creates a missing table when it opens, which a locked budget rules out: the window
    // reports it, stays unloaded and hidden, and leaves the contents as they were.
    DbOrcamento.dropTable(QStringLiteral("Autos0"));
    a.f.reabre(true);
    const QByteArray antes = a.f.conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5705));
    auto w = a.abre();
    EXPECT_FALSE(w->carregada());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(a.f.conteudo(), antes);

    // A reference whose bill has no source here (no map register) opens nothing either.
    a.f.reabre(false);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    auto mapa = a.abre(999);
    EXPECT_FALSE(mapa->carregada());
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("Autos999")));
}

// Row 3 holds quantity 10 and row 4 holds 2.5. The pastes in the loop go onto the copied cell
// itself, a report column and the description, and must leave the 2.5 alone. Only the paste into
// the same column of another line brings the 10 over.
TEST_F(frmAutos2LinhasTest, OneCellIsCopiedToAnotherLineOfAnEditableColumnOnShow)
{
    auto w = a.abre();
    w->MSFG->select(3, C::ColQuantidade, 3, C::ColQuantidade);
    w->Copiar();
    for (auto [linha, coluna] : {std::pair{3, int(C::ColQuantidade)}, {4, C::ColAuto}, {4, C::ColDescricao}}) {
        w->MSFG->select(linha, coluna, linha, coluna);
        w->colar();
    }
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Autos0 WHERE Ordem = 3")).toDouble(), 2.5);
    w->MSFG->select(4, C::ColQuantidade, 4, C::ColQuantidade);
    w->colar();
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Autos0 WHERE Ordem = 3")).toDouble(), 10);
}

TEST_F(frmAutos2LinhasTest, TheContextMenuHidesWhatThisWindowCannotDo)
{
    auto w = a.abre();
    QStringList visiveis;
    // Takes the place of the menu that would wait for the user: it notes the visible items and
    // returns the action to run. It holds visiveis by reference, so the empty executor set below
    // must replace it before that list goes away.
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        QAction *escolhida = nullptr;
        for (QAction *acao : menu.actions()) {
            if (acao->isSeparator() || !acao->isVisible())
                continue;
            visiveis << acao->data().toString();
            if (acao->data().toString() == QLatin1String("aumentanivel"))
                escolhida = acao;
        }
        return escolhida;
    });
    QMouseEvent carrega(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QMouseEvent larga(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    w->resize(900, 600);
    // The line under the pointer is the first one, at level 0; running aumentanivel on it gives
    // the 1 checked at the end.
    QApplication::sendEvent(w->MSFG->viewport(), &carrega);
    QApplication::sendEvent(w->MSFG->viewport(), &larga);
    PopUp::DefineExecutorMenu({});
    for (const char *oculta : {"medicoes", "mnuia", "mnuir", "mnuatmo", "mnusub"})
        EXPECT_FALSE(visiveis.contains(QString::fromLatin1(oculta))) << oculta;
    EXPECT_TRUE(visiveis.contains(QStringLiteral("colar")));
    EXPECT_EQ(ordensENiveis().front().second, 1) << "the chosen item ran on the line under the pointer";
}

// The filter leaves Ordem 2 and the two chapters on show, while the total still counts the hidden
// lines. The value of the report is 2 x 496.30 = 992.60.
TEST_F(frmAutos2LinhasTest, TheFilterBlanksTheSumsOfTheLabelsButNotTheTotals)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto1 = 2 WHERE Ordem = 2"));
    auto w = a.abre();
    w->Check1->setChecked(true);
    EXPECT_TRUE(w->Label1->text().isEmpty());
    EXPECT_TRUE(w->Label8->text().isEmpty());
    EXPECT_FALSE(w->Label3->text().isEmpty());
    EXPECT_DOUBLE_EQ(w->precoTotal(), 4963.00 + 818.35 + 24.63 + 46.77);
    EXPECT_DOUBLE_EQ(w->precoAuto(), 992.60);
}

TEST_F(frmAutos2LinhasTest, TheLayoutFillsTheWidthAndColoursTheGridByReference)
{
    // A source calls back once for each line of its bill; this one gives a single line, enough to
    // open an editor on a reference other than the budget.
    const TabelaAutos::ReportLineSource duas = [](const std::function<void(const TabelaAutos::LinhaFonte &)> &linha) {
        TabelaAutos::LinhaFonte l;
        l.ordem = 1;
        l.descricao = QStringLiteral("Muro");
        linha(l);
    };
    TabelaAutos::RegistaFonte(TabelaAutos::TipoReferencia::Proposta, [duas](qint64) { return duas; });
    TabelaAutos::RegistaFonte(TabelaAutos::TipoReferencia::Mapa, [duas](qint64) { return duas; });
    const struct
    {
        qint64 referencia;
        const char *empresa;
        int cor;
    } casos[] = {{0, "", RGB(CorFundoR, CorFundoG, CorFundoB)}, {1007, "", CorFundoTrabalhosMais}, {12, "Construtora", RGB(230, 244, 251)}};
    for (const auto &c : casos) {
        auto w = a.abre(c.referencia, QString::fromLatin1(c.empresa));
        ASSERT_TRUE(w->carregada()) << c.referencia;
        w->resize(1000, 700);
        namespace tw = ui::twips;
        EXPECT_EQ(tw::width(*w->MSFG), tw::scaleWidth(*w) - 60) << c.referencia;
        EXPECT_EQ(tw::width(*w->MSFG2), tw::scaleWidth(*w) - 60) << c.referencia;
        // The data grid begins where row 2 of the heading grid starts, just under the two heading
        // rows.
        EXPECT_EQ(tw::top(*w->MSFG), tw::top(*w->MSFG2) + w->MSFG2->RowPos(2));
        EXPECT_EQ(w->MSFG->BackColor(), c.cor) << c.referencia;
        EXPECT_LT(w->Label3->x(), w->width());
        EXPECT_LT(w->Label8->x(), w->Label3->x());
        EXPECT_LT(w->Label1->x(), w->Label6->x());
    }
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("Autos1007")));
    // The registrations outlast the windows, so they are withdrawn here; another test opens
    // reference 999 and counts on finding no source.
    TabelaAutos::RegistaFonte(TabelaAutos::TipoReferencia::Proposta, {});
    TabelaAutos::RegistaFonte(TabelaAutos::TipoReferencia::Mapa, {});
}

TEST_F(frmAutos2LinhasTest, DraggingAHeaderBorderResizesTheSameDataColumn)
{
    auto w = a.abre();
    w->resize(1000, 700);
    ui::FlexGrid &cab = *w->MSFG2;
    const int antes = w->MSFG->ColWidth(C::ColDescricao);
    // The left edge of ColUnidade is the right border of ColDescricao. The position is turned from
    // twips into pixels and shifted by the viewport's offset, because events sent to the viewport
    // use its own coordinates. Dragging 40 pixels to the right then widens ColDescricao.
    const int x = ui::twips::toPixelsX(cab.ColPos(C::ColUnidade)) - cab.viewport()->x();
    const QPointF inicio(x, 3), fim(x + 40, 3);
    QMouseEvent carrega(QEvent::MouseButtonPress, inicio, inicio, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, fim, fim, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent larga(QEvent::MouseButtonRelease, fim, fim, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    for (QMouseEvent *e : {&carrega, &move, &larga})
        QApplication::sendEvent(cab.viewport(), e);
    EXPECT_GT(cab.ColWidth(C::ColDescricao), antes);
    EXPECT_EQ(w->MSFG->ColWidth(C::ColDescricao), cab.ColWidth(C::ColDescricao));
}

} // namespace
