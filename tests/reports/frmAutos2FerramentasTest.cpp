/*
 * Drives the tools of the frmAutos2 editor: balance search, filter, Excel export, reset, summary
 * and import. Where a test needs quantities, it writes them straight into Autos0, before the
 * window opens or followed by Actualizar. Dialog answers are queued before the command that asks
 * for them. Results are then read from the grid, from DbOrcamento, from the exported workbook or
 * from the text that FerramentasSoma caught.
 */
#include "reports/FixtureAutos.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "budget/list/frmArtigos.h"
#include "budget/quantities/FicheiroAutos.h"
#include "platform/office/Workbook.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "reports/JanelasAutos.h"
#include "reports/frmResumoAutos2.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// Stands in for the main window and keeps only the caption of the sum display. MostraSoma with
// mostra false empties soma, so an empty string means nothing is on show.
class FerramentasSoma final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool mostra) override { soma = mostra ? legenda : QString(); }
    QString soma;
};

class frmAutos2FerramentasTest : public ::testing::Test
{
protected:
    // Services and window registrations come first, as the tests open windows that use them.
    // Autos0 is filled here from the budget, so poe finds rows to update before any editor exists.
    void SetUp() override
    {
        registerReportsWindows();
        JanelaPrincipal::Regista(&principal);
        TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    }
    void TearDown() override
    {
        // Regista was handed the address of a fixture member. TearDown runs before the fixture is
        // destroyed, so the pointer is withdrawn while it is still valid.
        JanelaPrincipal::Regista(nullptr);
        WindowRegistry::clear();
    }
    // Stores quantity q for report n on the line with that Ordem. The column must exist before the
    // UPDATE names it, and its name goes into the SQL text because only values can be bound:
    // poe(2, 3, 4) sets Auto3 = 4 where Ordem is 2.
    void poe(qint64 ordem, int n, double q)
    {
        TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), n);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET %1 = ? WHERE Ordem = ?").arg(TabelaAutos::CampoAuto(n)), {q, ordem});
    }

    FixtureAutos a;
    FerramentasSoma principal;
};

// With all seven lines on show, the grid row is Ordem + 1. Nothing is left to find after the last
// row, so the first search parks on row 1. The second passes row 2 (a chapter) and row 3 (10 less
// 10 measured) and stops on row 4, Ordem 3.
TEST_F(frmAutos2FerramentasTest, TheBalanceSearchStopsOnTheHeadingAfterTheLastLineThenStartsOver)
{
    poe(2, 1, 10); // the first article is fully measured: its balance is 0
    auto w = a.abre();
    w->MSFG->select(w->MSFG->Rows() - 1, 3, w->MSFG->Rows() - 1, 3);
    w->Precoemfalta();
    EXPECT_EQ(w->MSFG->Row(), 1);
    w->Precoemfalta();
    EXPECT_EQ(w->MSFG->Row(), FixtureAutos::linhaDe(*w, 3)) << "chapters and a balance of 0 are passed over";
}

// A line's row number changes with the filter, so the current line has to be found again by what
// it is. Ordem 6 sits on row 5 while only 1, 3, 5 and 6 are shown, and on row 7 once all seven are
// back.
TEST_F(frmAutos2FerramentasTest, SwitchingTheFilterOffKeepsTheCurrentLine)
{
    poe(3, 1, 1);
    poe(6, 1, 1);
    auto w = a.abre();
    w->Check1->setChecked(true);
    ASSERT_EQ(w->MSFG->Rows(), frmAutos2::PrimeiraLinha + 4) << "two chapters and two lines with values";
    const int r = FixtureAutos::linhaDe(*w, 6);
    w->MSFG->select(r, 3, r, 3);
    w->Check1->setChecked(false);
    ASSERT_EQ(w->MSFG->Rows(), frmAutos2::PrimeiraLinha + 7);
    EXPECT_EQ(w->MSFG->Row(), FixtureAutos::linhaDe(*w, 6));
}

// Line k lands on sheet row 2k, below one row of headings: Ordem 1 on row 2, Ordem 2 on row 4,
// Ordem 3 on row 6. Column 7 holds the quantity of report 3 and column 9 the balance after it, 10
// - 4 = 6.
TEST_F(frmAutos2FerramentasTest, ExportWritesEveryOtherRowWithTextsAsTextsAndSaysWhenItCannotSave)
{
    poe(2, 3, 4);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Descricao = '=1+1' WHERE Ordem = 3"));
    auto w = a.abre();
    w->MudaAuto(3);
    QTemporaryDir pasta;
    // The name has no suffix, yet the workbook is read back from auto3.xlsx: the export adds the
    // suffix itself.
    const QString nome = pasta.filePath(QStringLiteral("auto3"));
    scriptedHost().expectSaveFile(nome, QStringLiteral("Gravar Ficheiro Excel"));
    w->ExportaExcel();
    const office::Sheet s = office::readFirstSheet(nome + QStringLiteral(".xlsx"));
    EXPECT_EQ(s.cell(1, 7).text, QStringLiteral("Quant. Auto 3"));
    EXPECT_EQ(s.cell(2, 1).text, QStringLiteral("1"));
    EXPECT_TRUE(s.cell(3, 1).isAbsent()) << "one empty row after every line";
    EXPECT_EQ(s.cell(4, 1).text, QStringLiteral("»1.1"));
    EXPECT_DOUBLE_EQ(s.cell(4, 7).number, 4);
    EXPECT_DOUBLE_EQ(s.cell(4, 9).number, 6) << "balance after report 3";
    EXPECT_EQ(s.cell(6, 2).kind, office::Cell::Kind::Text);
    EXPECT_EQ(s.cell(6, 2).text, QStringLiteral("=1+1"));
    EXPECT_TRUE(s.cell(2, 4).isAbsent()) << "a chapter's empty numbers stay empty";

    // A folder of the chosen name is in the way: the user is told, and the folder stays.
    const QString noCaminho = pasta.filePath(QStringLiteral("outro.xlsx"));
    ASSERT_TRUE(QDir().mkdir(noCaminho));
    scriptedHost().expectSaveFile(noCaminho);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5359));
    w->ExportaExcel();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(QFileInfo(noCaminho).isDir());
}

// The confirmation has two steps, a Yes and then a typed word compared with its case. The
// lower-case word ends the command with table and window untouched and no further message; the
// upper-case one leads on to the closing message.
TEST_F(frmAutos2FerramentasTest, ResetNeedsTheWordAsWrittenThenDropsTheTableAndClosesTheEditor)
{
    poe(2, 1, 4);
    auto w = a.abre();
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(620));
    scriptedHost().expectInput(QStringLiteral("reiniciar"));
    w->mnureiniciar_Click();
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("Autos0")));
    EXPECT_TRUE(w->isVisible());

    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(620));
    scriptedHost().expectInput(QStringLiteral("REINICIAR"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(625));
    w->mnureiniciar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("Autos0")));
    EXPECT_FALSE(w->isVisible());
    // The closed editor is released before another opens. The new one finds no Autos0 and fills it
    // from the budget again, so Ordem 2 is back at quantity 10.
    w.reset();
    auto outro = a.abre();
    EXPECT_TRUE(outro->carregada());
    EXPECT_DOUBLE_EQ(a.campo(a.linhaAuto(2), QStringLiteral("Quantidade")).toDouble(), 10) << "filled again";
}

TEST_F(frmAutos2FerramentasTest, ResetIsRefusedOnALockedBudget)
{
    auto w = a.abre();
    // The lock is a global flag, so it is cleared again before the test ends. Only the refusal is
    // scripted: the question and the typed word are not reached.
    OrcamentoBloqueado = true;
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->mnureiniciar_Click();
    OrcamentoBloqueado = false;
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("Autos0")));
}

// Follows one summary window from opening to closing, so later parts rely on the state left by
// earlier ones. Only Ordem 2 is measured, 4 at a unit price of 496.30, which gives chapter 1 an
// accumulated value of 1985.20. The three rows are one of headings and two chapters.
TEST_F(frmAutos2FerramentasTest, TheSummaryTotalsByChapterKeepsItsFiguresOnResizeAndFindsNoArticleListQuietly)
{
    poe(2, 1, 4);
    auto w = a.abre();
    w->mnuResumo->trigger();
    const QList<ChildWindow *> abertos = WindowRegistry::loaded(QStringLiteral("frmResumoAutos2"));
    ASSERT_EQ(abertos.size(), 1);
    auto *r = qobject_cast<frmResumoAutos2 *>(abertos.front());
    ASSERT_TRUE(r);
    EXPECT_FALSE(w->isEnabled()) << "the editor waits for its summary";
    EXPECT_EQ(r->MSFG->Rows(), 3) << "one row per chapter";
    EXPECT_EQ(r->MSFG->TextMatrix(1, frmResumoAutos2::ColOrdemArtigo), QStringLiteral("1"));
    const QString acumulado = r->MSFG->TextMatrix(1, frmResumoAutos2::ColAcumulado);
    EXPECT_TRUE(acumulado.startsWith(FuncoesPublicas::FormataNumero(4 * 496.30, 2))) << acumulado.toStdString();
    EXPECT_EQ(r->Label2->text(), Linguagens2::Traduz(217) + QStringLiteral("1:"));
    // Named as its command, apart from the budget's own summary; the totals stand under the grid,
    // each caption over its value.
    EXPECT_EQ(r->windowTitle(), Linguagens2::Traduz(4117));
    EXPECT_LE(r->MSFG->geometry().bottom(), r->Ok->y());
    for (auto [legenda, valor] : {std::pair{r->Label2, r->Label1}, std::pair{r->Label8, r->Label3}}) {
        EXPECT_EQ(legenda->x(), valor->x());
        EXPECT_LT(legenda->y(), valor->y());
    }
    // The figures stay as loaded however the window is resized, even with the table gone.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto1 = 9"));
    r->resize(r->width() + 50, r->height());
    r->resize(r->width() - 50, r->height());
    EXPECT_EQ(r->MSFG->TextMatrix(1, frmResumoAutos2::ColAcumulado), acumulado);
    // With no frmArtigos open there is no list to move, and the notice goes to the sum display
    // instead of a message box.
    r->IrParaArtigo(1);
    EXPECT_EQ(principal.soma, Linguagens2::Traduz(5716));
    // With the unit-price list open, the list itself goes to the article.
    {
        principal.soma.clear();
        WindowRegistry::registerWindow(QStringLiteral("frmArtigos"), QStringLiteral("BVX"), WindowRegistry::Policy::Shared,
                                       [] { return new frmArtigos(); });
        auto *artigos = qobject_cast<frmArtigos *>(WindowRegistry::open(QStringLiteral("frmArtigos")));
        ASSERT_NE(artigos, nullptr);
        const QString ordem = r->MSFG->TextMatrix(1, frmResumoAutos2::ColOrdemArtigo);
        r->IrParaArtigo(1);
        EXPECT_EQ(artigos->MSFG->TextMatrix(artigos->MSFG->Row(), frmArtigos::ColOrdem), ordem);
        EXPECT_EQ(artigos->MSFG->Col(), 3);
        EXPECT_TRUE(principal.soma.isEmpty());
        artigos->close();
    }

    // Ctrl+click on two chapters' accumulated values sums them; a plain press clears the marks.
    for (const int linha : {1, 2}) {
        // The handler is given 0, 0 as the position, so the test sets the cell to be marked
        // through the selection beforehand.
        r->MSFG->select(linha, frmResumoAutos2::ColAcumulado, linha, frmResumoAutos2::ColAcumulado);
        r->MSFG_MouseDown(1, ui::vbCtrlMask, 0, 0);
    }
    EXPECT_TRUE(r->soma().Visivel());
    EXPECT_EQ(r->MSFG->TextMatrix(2, frmResumoAutos2::ColMarca), QStringLiteral("S"));
    r->MSFG->select(1, frmResumoAutos2::ColArt, 1, frmResumoAutos2::ColArt);
    r->MSFG_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(r->soma().Activa());
    EXPECT_TRUE(r->MSFG->TextMatrix(2, frmResumoAutos2::ColMarca).isEmpty());

    // Copy takes the rectangle, hidden columns included.
    r->MSFG->select(1, frmResumoAutos2::ColId, 2, frmResumoAutos2::ColOrdem);
    // The rectangle is columns 0 and 1 of two rows. Tabs part the cells and CR LF parts the rows,
    // with no line break after the last one.
    r->Copiar();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              r->MSFG->TextMatrix(1, 0) + QLatin1Char('\t') + r->MSFG->TextMatrix(1, 1) + QStringLiteral("\r\n")
                  + r->MSFG->TextMatrix(2, 0) + QLatin1Char('\t') + r->MSFG->TextMatrix(2, 1));
    r->Ok_Click();
    // Deferred deletes wait for an event loop that the test does not run, so they are delivered by
    // hand before the editor is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isEnabled());
}

// A measurement file of the earlier editor with that many lines (Ordem 1..linhas), its reports
// as given: report n -> the quantity every line holds in it.
QString ficheiroAutosAntigo(const QTemporaryDir &pasta, int linhas, const std::map<int, double> &autos)
{
    const QString caminho = pasta.filePath(QStringLiteral("antigo.aut"));
    BasesDeDados::CriarFicheiroAutos(caminho);
    db::Database f = db::Database::open(caminho);
    for (int i = 1; i <= linhas; ++i) {
        // Quantidade is left out, so it stays empty in the file; the import test relies on that to
        // see the table keep its own 10.
        f.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao) VALUES (?, ?, ?)"),
                  {i, QStringLiteral("A%1").arg(i), QStringLiteral("Linha %1").arg(i)});
        for (const auto &[n, q] : autos)
            f.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET %1 = ? WHERE Ordem = ?").arg(TabelaAutos::CampoAuto(n)), {q, i});
    }
    return caminho;
}

// The file has seven lines like the table, and values in reports 1, 2, 3 and 5. The table must
// grow to five reports, with Auto4 present but null because the file holds nothing for it.
TEST_F(frmAutos2FerramentasTest, ImportTakesEveryReportWithValuesInOneGo)
{
    QTemporaryDir pasta;
    const QString caminho = ficheiroAutosAntigo(pasta, 7, {{1, 1.0}, {2, 2.0}, {3, 3.0}, {5, 5.0}});
    auto w = a.abre();
    scriptedHost().expectOpenFile(caminho);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(614));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(619));
    w->mnuImportar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(TabelaAutos::NumeroAutos(DbOrcamento, QStringLiteral("Autos0")), 5);
    const qint64 id = a.linhaAuto(2);
    for (const auto &[n, q] : std::map<int, double>{{1, 1.0}, {3, 3.0}, {5, 5.0}})
        EXPECT_DOUBLE_EQ(a.campo(id, TabelaAutos::CampoAuto(n)).toDouble(), q) << n;
    EXPECT_TRUE(a.campo(id, QStringLiteral("Auto4")).isNull());
    EXPECT_EQ(a.campo(id, QStringLiteral("Art")).toText(), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(a.campo(id, QStringLiteral("Quantidade")).toDouble(), 10) << "an empty field of the file copies nothing";
    EXPECT_EQ(w->ultimoAutoPreenchido(), 5);
}

// RAISE(ABORT) undoes only the statement that failed. The four lines already copied, and any
// report columns added for the file, go back only if the whole import runs in one transaction.
TEST_F(frmAutos2FerramentasTest, AnImportThatFailsHalfWayLeavesTheTableAsItWas)
{
    QTemporaryDir pasta;
    const QString caminho = ficheiroAutosAntigo(pasta, 7, {{1, 1.0}, {3, 3.0}});
    auto w = a.abre();
    const int autosAntes = TabelaAutos::NumeroAutos(DbOrcamento, QStringLiteral("Autos0"));
    // The fifth line refuses its copy, after four have been written.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falhaImportacao BEFORE UPDATE ON Autos0 WHEN OLD.ID = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                            .arg(a.linhaAuto(5)));
    scriptedHost().expectOpenFile(caminho);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(614));
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->mnuImportar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DROP TRIGGER falhaImportacao"));
    EXPECT_EQ(TabelaAutos::NumeroAutos(DbOrcamento, QStringLiteral("Autos0")), autosAntes);
    EXPECT_TRUE(a.campo(a.linhaAuto(2), QStringLiteral("Auto1")).isNull());
    EXPECT_NE(a.campo(a.linhaAuto(2), QStringLiteral("Art")).toText(), QStringLiteral("A2"));
}

// The refusals come at different stages. A wrong line count (6 in the file, 7 in the table) and a
// database that is no measurement file, here the budget itself, are reported after the file is
// chosen and the question answered. A quantity already in the table stops the command before a
// file is asked for.
TEST_F(frmAutos2FerramentasTest, ImportRefusesAnotherLineCountAReportInProgressAndAFileThatIsNoMeasurementFile)
{
    QTemporaryDir pasta;
    auto w = a.abre();
    scriptedHost().expectOpenFile(ficheiroAutosAntigo(pasta, 6, {{1, 1.0}}));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(614));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(616) + QStringLiteral(" (6) ") + Linguagens2::Traduz(617)
                                                    + QStringLiteral(" (7)"));
    w->mnuImportar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(a.campo(a.linhaAuto(2), QStringLiteral("Auto1")).isNull());

    scriptedHost().expectOpenFile(CaminhoOrcamento);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(614));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1008));
    w->mnuImportar_Click();
    EXPECT_TRUE(scriptedHost().drained());

    poe(2, 1, 4);
    w->Actualizar();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(613));
    w->mnuImportar_Click();
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace
