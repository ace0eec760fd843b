/*
 * Checks the commands of the report file editor, from cell entry, levels and paste to the summary,
 * the export, the choice of lines and printing. A test prepares a fresh file through its path,
 * opens the window on it, runs a command and reads the file back, or compares its bytes when
 * nothing may be written. Changes made by path while the window is open need Actualizar to reach
 * its rows. The scripted host stands in for dialogs and must be told what to expect before the
 * command runs, and the global AutoActual chooses the report shown.
 */
#include "reports/FixtureFicheiroAutos.h"
#include "support/Fixture.h"

#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "platform/office/Workbook.h"
#include "platform/ui/KeyCodes.h"
#include "printing/JanelasImpressao.h"
#include "reports/JanelasAutos.h"
#include "reports/SelecaoAutos.h"
#include "reports/frmMostrarAutos.h"
#include "reports/frmResumoAutos.h"
#include "reports/frmSeleccionarAutos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
namespace G = GrelhaAutos;

class frmAutosComandosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Commands open their dialogs by name, so the names are registered before a test runs one.
        // The new file for each test keeps one test's changes out of the next.
        registerReportsWindows();
        caminho = x.criaFicheiro();
    }
    // Windows opened by a command, such as the summary, are held by no test variable and are
    // dropped here with the registry.
    void TearDown() override { WindowRegistry::clear(); }

    std::unique_ptr<frmAutos> abre() { return x.abre(caminho); }
    // The grid row of the line of that Ordem.
    static int linha(const frmAutos &w, qint64 ordem) { return FixtureFicheiroAutos::linhaDe(w, ordem); }
    // Reads by path and not through the window, so a check sees what is stored and not what the
    // grid shows.
    db::Value campo(qint64 ordem, const QString &nome) const { return FixtureFicheiroAutos::campo(caminho, ordem, nome); }
    // Types a text over the selection as the user does: F2, the text, then Enter or Esc.
    static void digita(frmAutos &w, const QString &texto, bool cancela = false)
    {
        QApplication::setActiveWindow(&w);
        w.MSFG->setFocus();
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(w.MSFG, &f2);
        // An ASSERT that fails here returns from digita only, not from the test that called it.
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setFocus();
        w.TXT->setText(texto);
        // Escape carries its control character, as a real key press does; Return is sent without
        // text.
        QKeyEvent fim(QEvent::KeyPress, cancela ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier,
                      cancela ? QStringLiteral("\x1b") : QString());
        QApplication::sendEvent(w.TXT, &fim);
        // Lets queued focus changes and deferred work run, so the caller checks the settled state.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    FixtureFicheiroAutos x;
    QString caminho;
};

// Grid rows: 2 chapter "1", 3..5 articles 1.1 to 1.3, 6 chapter "2", 7 and 8 articles 2.1 and
// 2.2, 9 chapter "3", 10..14 articles 3.1 to 3.5 (Ordem = row - 1).
TEST_F(frmAutosComandosTest, AValueOverUpToFiveRowsGoesIntoEachAndEscWritesNothing)
{
    auto w = abre();
    const struct
    {
        int ultima;
        double valor;
        int escritas;
    } casos[] = {{9, 2, 5}, {10, 7, 1}};
    // Rows 5 to 9 are five, so each gets 2, the headings on rows 6 and 9 included. Rows 5 to 10
    // are six, so only row 5 gets 7 and the other four keep their 2.
    for (const auto &c : casos) {
        w->MSFG->select(5, G::ColAuto, c.ultima, G::ColAuto);
        digita(*w, QString::number(c.valor));
        const qint64 escritas =
            DbAutos.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE Auto1 = ?"), {c.valor}).toLong();
        EXPECT_EQ(escritas, c.escritas) << c.ultima;
    }
    EXPECT_DOUBLE_EQ(campo(4, QStringLiteral("Auto1")).toDouble(), 7) << "the row the selection began on";

    const QByteArray antes = FixtureFicheiroAutos::bytes(caminho);
    w->MSFG->select(3, G::ColDescricao, 3, G::ColDescricao);
    digita(*w, QStringLiteral("outra"), true);
    EXPECT_EQ(FixtureFicheiroAutos::bytes(caminho), antes);
    EXPECT_EQ(w->MSFG->TextMatrix(3, G::ColDescricao), campo(2, QStringLiteral("Descricao")).toText());
}

TEST_F(frmAutosComandosTest, RaisingStopsAtLevelEightAndAFailedChangeLeavesTheFileAsItWas)
{
    // Ordem 3 is grid row 4, the middle one of the three rows raised below.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Capitulo = 8 WHERE Ordem = 3"));
    auto w = abre();
    w->MSFG->select(3, G::ColArt, 5, G::ColArt);
    // Rows are raised in order until one already at level 8 ends the run: Ordem 2 goes from 1 to
    // 2, Ordem 3 stays at 8 and Ordem 4 is not reached.
    w->AumentaNivel();
    EXPECT_EQ(campo(2, QStringLiteral("Capitulo")).toLong(), 2);
    EXPECT_EQ(campo(3, QStringLiteral("Capitulo")).toLong(), 8);
    EXPECT_EQ(campo(4, QStringLiteral("Capitulo")).toLong(), 1) << "the row after the one at level 8";
    // The code shows one mark for each level, so level 2 has two.
    EXPECT_EQ(w->MSFG->TextMatrix(3, G::ColArt), QStringLiteral("»»1.1"));
    EXPECT_TRUE(campo(2, QStringLiteral("Bold")).toBool()) << "the next row is deeper";
    EXPECT_TRUE(w->linha(3)->bold);
    const ui::FlexCellStyle *estilo = w->MSFG->cellStyle(3, G::ColArt);
    ASSERT_TRUE(estilo);
    EXPECT_EQ(estilo->backColor, CorCapitulo);
    EXPECT_EQ(estilo->foreColor, RGB(128, 128, 0)) << "level 2's colour";

    // The second row refused: the first row's change goes back too, and the grid is read again.
    DbAutos.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF Capitulo ON Artigos WHEN NEW.Ordem = 3 "
                                         "BEGIN SELECT RAISE(ABORT, 'x'); END;"));
    // Taken after the trigger is created, since that itself changes the file. The trigger aborts
    // the update of Ordem 3 when Ordem 2 has already been lowered, so unchanged bytes prove that
    // both rows are written together or not at all.
    const QByteArray antes = FixtureFicheiroAutos::bytes(caminho);
    w->MSFG->select(3, G::ColArt, 4, G::ColArt);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->DiminuiNivel();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(FixtureFicheiroAutos::bytes(caminho), antes);
    // The line in memory is back at 2 as well, not only the file.
    EXPECT_EQ(w->linha(3)->capitulo, 2);
}

TEST_F(frmAutosComandosTest, PasteWritesOnlyIntoTheSameEditableColumnOfAnotherLine)
{
    auto w = abre();
    const QString descricao = campo(2, QStringLiteral("Descricao")).toText();
    w->MSFG->select(3, G::ColDescricao, 3, G::ColDescricao);
    w->Copiar();
    w->MSFG->select(4, G::ColDescricao, 4, G::ColDescricao);
    w->colar();
    EXPECT_EQ(campo(3, QStringLiteral("Descricao")).toText(), descricao);

    // Taken after the accepted paste, so the comparison covers the refused ones alone.
    const QByteArray antes = FixtureFicheiroAutos::bytes(caminho);
    const struct
    {
        // Row 3 is the source each time. Refused are the code and the report quantity, even into
        // their own columns, a description into the unit column, and a paste onto the very line
        // that was copied.
        int copiada, coluna, destino;
    } recusadas[] = {{G::ColArt, G::ColArt, 4},
                     {G::ColAuto, G::ColAuto, 4},
                     {G::ColDescricao, G::ColUnidade, 4},
                     {G::ColDescricao, G::ColDescricao, 3}};
    for (const auto &c : recusadas) {
        w->MSFG->select(3, c.copiada, 3, c.copiada);
        w->Copiar();
        w->MSFG->select(c.destino, c.coluna, c.destino, c.coluna);
        w->colar();
    }
    EXPECT_EQ(FixtureFicheiroAutos::bytes(caminho), antes);
}

TEST_F(frmAutosComandosTest, TheNextArticleSearchWrapsAndStopsOnTheLastRowAndASelectedRangeShowsItsSum)
{
    auto w = abre();
    const int ultima = w->MSFG->Rows() - 1;
    // Starting on the last row forces the search to go on from the top, where row 2 is a heading
    // and row 3 the first article with a balance left.
    w->MSFG->select(ultima, G::ColAuto, ultima, G::ColAuto);
    w->Precoemfalta();
    EXPECT_EQ(w->MSFG->Row(), 3) << "the chapter on the first row has no balance";
    EXPECT_GT(w->MSFG->ColWidth(w->MSFG->Col()), 0) << "the current cell is one the user sees";

    // Several rows of the report column show their sum in place of the filter box.
    w->MSFG->select(3, G::ColQuantidade, 7, G::ColQuantidade);
    EXPECT_TRUE(w->soma->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Check1->isVisibleTo(w.get()));
    EXPECT_EQ(w->soma->text(), Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(10 + 2.5 + 1.23456 + 3, 2));
    w->MSFG->select(3, G::ColQuantidade, 3, G::ColQuantidade);
    EXPECT_FALSE(w->soma->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Check1->isVisibleTo(w.get()));

    // With the report quantity equal to the budget's, no line has a balance left, and a search
    // that finds nothing ends on the last row.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = Quantidade"));
    w->Actualizar();
    w->MSFG->select(3, G::ColAuto, 3, G::ColAuto);
    w->Precoemfalta();
    EXPECT_EQ(w->MSFG->Row(), ultima);
}

TEST_F(frmAutosComandosTest, TheArticleViewShowsEveryReportAndOnlyAChangedNoteIsWritten)
{
    auto w = abre();
    // Opens the article view of row r and lets driver act inside it. The modal is queued before
    // the double click because the view opens, and driver runs, within MSFG_DblClick.
    auto abreLinha = [&](int r, std::function<void(frmMostrarAutos &)> driver) {
        w->MSFG->select(r, G::ColDescricao, r, G::ColDescricao);
        scriptedHost().expectModal([driver](QWidget &janela) {
            auto *m = qobject_cast<frmMostrarAutos *>(&janela);
            // A fatal ASSERT cannot be used in a lambda that returns a value, so an EXPECT is
            // followed by an if that guards the pointer.
            EXPECT_TRUE(m);
            if (m) {
                m->show();
                driver(*m);
            }
            return 0;
        });
        w->MSFG_DblClick();
        EXPECT_TRUE(scriptedHost().drained());
    };
    const QByteArray antes = FixtureFicheiroAutos::bytes(caminho);
    abreLinha(2, [](frmMostrarAutos &m) {
        EXPECT_EQ(m.MSFG->Rows(), 1) << "no report holds a quantity yet";
        EXPECT_FALSE(m.Label2->text().contains(QLatin1Char('%'))) << "a chapter has no quantity";
        m.Text1->setPlainText(QStringLiteral("escrita e largada"));
        // Escape drops the text just typed, as the unchanged bytes show once the view is closed.
        m.Form_KeyDown(ui::vbKeyEscape);
    });
    EXPECT_EQ(FixtureFicheiroAutos::bytes(caminho), antes);

    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto2 = 4 WHERE Ordem = 2"));
    w->Actualizar();
    abreLinha(3, [](frmMostrarAutos &m) {
        // The header and reports 1 and 2: the list runs up to the last report with a quantity,
        // although report 1 is empty. 4 out of the budget's 10 gives the 40,0%.
        ASSERT_EQ(m.MSFG->Rows(), 3);
        EXPECT_EQ(m.MSFG->TextMatrix(2, 1), QStringLiteral("4"));
        EXPECT_TRUE(m.Label2->text().contains(QStringLiteral("(40,0%)"))) << m.Label2->text().toStdString();
        m.Text1->setPlainText(QStringLiteral("medido em obra"));
        m.Command1_Click();
    });
    EXPECT_EQ(campo(2, QStringLiteral("Obs")).toText(), QStringLiteral("medido em obra"));
    // The grid only says that a note exists; the text itself is in Obs.
    EXPECT_EQ(w->MSFG->TextMatrix(3, G::ColObs), QStringLiteral("sim"));
}

TEST_F(frmAutosComandosTest, TheSummaryTotalsNestedChaptersFollowsTheReportAndKeepsItsFiguresOnResize)
{
    // 1.2 heads a sub-chapter with a price of its own over 1.3; a priced line stands before the
    // first heading.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Bold = 1 WHERE Ordem = 3"));
    // One level below Ordem 3, so Ordem 4 falls under it and there are four headings: 1, 1.2, 2
    // and 3.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Capitulo = 2 WHERE Ordem = 4"));
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Quantidade, "
                                                         "PrecoUnitario, Capitulo, Bold) VALUES (0, 'x', 'antes', 2, 1000, 0, 0)"));
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = 1, Auto2 = 1 WHERE Ordem IN (2, 4)"));
    auto w = abre();
    // Each line's amount as the editor shows it (the price shown times the quantity, rounded),
    // added in cents.
    auto valor = [this](const QString &expressao, const QString &onde) {
        // A separate read-only connection works the figures out from the file itself, without
        // using the totals under test.
        db::Database f = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        db::RowReader rs(f, QStringLiteral("SELECT %1, PrecoUnitario FROM Artigos WHERE %2").arg(expressao, onde));
        qint64 centimos = 0;
        while (rs.next()) {
            const double preco = FuncoesPublicas::ArredondaCasas(rs.toDouble(1) / DivisorMoeda, DecimaisMoeda);
            // EmUnidades may give no value; such a line counts as zero.
            centimos += FuncoesPublicas::EmUnidades(rs.toDouble(0) * preco, DecimaisMoeda).value_or(0);
        }
        return FuncoesPublicas::DeUnidades(centimos, DecimaisMoeda);
    };
    w->Resumo_Click();
    auto *r = qobject_cast<frmResumoAutos *>(WindowRegistry::find(QStringLiteral("frmResumoAutos")));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->MSFG->Rows(), 5) << "four headings";
    EXPECT_NEAR(r->precoTotal(), valor(QStringLiteral("Quantidade"), QStringLiteral("1 = 1")), 1e-6)
        << "the line before the first heading counts in the totals";
    EXPECT_NEAR(r->precoTotalAuto(), valor(QStringLiteral("Auto1"), QStringLiteral("1 = 1")), 1e-6);
    // The heading's own price, Ordem 3, counts together with the line under it, Ordem 4.
    const QString subcapitulo = FuncoesPublicas::FormataNumero(valor(QStringLiteral("Quantidade"), QStringLiteral("Ordem IN (3, 4)")), DecimaisMoeda);
    // Only the start is compared, so further text after the amount does not matter.
    EXPECT_TRUE(r->MSFG->TextMatrix(2, JanelaResumoAutos::ColTotal).startsWith(subcapitulo));
    const QString acumulado1 = FuncoesPublicas::FormataNumero(valor(QStringLiteral("Auto1"), QStringLiteral("Ordem IN (2, 4)")), DecimaisMoeda);
    EXPECT_TRUE(r->MSFG->TextMatrix(1, JanelaResumoAutos::ColAcumulado).startsWith(acumulado1));
    EXPECT_EQ(r->Label2->text(), Linguagens2::Traduz(217) + QStringLiteral("1"));

    // Two resizes read nothing: the figures stay as loaded.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = 9"));
    // If a resize read the file again, the accumulated figure would follow the 9 just written.
    r->resize(r->width() + 50, r->height());
    r->resize(r->width() - 50, r->height());
    EXPECT_TRUE(r->MSFG->TextMatrix(1, JanelaResumoAutos::ColAcumulado).startsWith(acumulado1));

    // Another report in the editor: the summary opened again follows it, header included.
    AutoActual = 2;
    w->Actualizar();
    w->Resumo_Click();
    // The open summary is used again instead of a second one, so r stays valid for the checks that
    // follow.
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmResumoAutos")).size(), 1);
    EXPECT_EQ(r->numeroAuto(), 2);
    EXPECT_EQ(r->MSFG->TextMatrix(0, JanelaResumoAutos::ColValorAuto), Linguagens2::Traduz(4128) + QStringLiteral("2"));
    // By now Auto1 is 9 on every line and Auto2 is 1 on Ordem 2 and 4, so those two count 10 units
    // and the others 9. The groups are summed apart because in SQL an addition with a NULL gives
    // NULL, which would lose any line without an Auto2.
    EXPECT_NEAR(r->precoTotalAutoAcumulado(), valor(QStringLiteral("(Auto1 + Auto2)"), QStringLiteral("Ordem IN (2, 4)"))
                    + valor(QStringLiteral("Auto1"), QStringLiteral("Ordem NOT IN (2, 4)")), 1e-6);
}

TEST_F(frmAutosComandosTest, TheExportWritesEveryOtherRowWithTextsAsTextsAndSaysWhenItCannotSave)
{
    // A spreadsheet takes a leading = for a formula, so the description keeps its text only if the
    // cell is written as text.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Descricao = '=1+1' WHERE Ordem = 2"));
    // Leaves one heading and two articles, enough to show the spacing of the rows.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("DELETE FROM Artigos WHERE Ordem > 3"));
    auto w = abre();
    AutoActual = 3;
    w->Actualizar();
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("auto3"));
    // The name is given without an extension; the file is read back below with .xlsx added by the
    // export.
    scriptedHost().expectSaveFile(nome, QStringLiteral("Gravar Ficheiro Excel"));
    Q_EMIT w->Exportar->Click(0);
    const office::Sheet s = office::readFirstSheet(nome + QStringLiteral(".xlsx"));
    EXPECT_EQ(s.cell(1, 7).text, QStringLiteral("Quant. Auto 3"));
    // Line k stands on sheet row 2k: the three lines are on rows 2, 4 and 6, and row 5 between
    // them is empty.
    EXPECT_EQ(s.cell(2, 1).text, QStringLiteral("1"));
    EXPECT_EQ(s.cell(4, 1).text, QStringLiteral("»1.1"));
    EXPECT_EQ(s.cell(6, 1).text, QStringLiteral("»1.2"));
    EXPECT_TRUE(s.cell(5, 1).isAbsent());
    EXPECT_EQ(s.cell(4, 2).kind, office::Cell::Kind::Text);
    EXPECT_EQ(s.cell(4, 2).text, QStringLiteral("=1+1"));

    const QString noCaminho = pasta.filePath(QStringLiteral("outro.xlsx"));
    // A folder that already has the chosen name makes the save fail.
    ASSERT_TRUE(QDir().mkdir(noCaminho));
    scriptedHost().expectSaveFile(noCaminho);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5359));
    Q_EMIT w->Exportar->Click(0);
    EXPECT_TRUE(scriptedHost().drained());
    // AutoActual outlives the test, so report 1 is put back for the next one.
    AutoActual = 1;
}

TEST_F(frmAutosComandosTest, TheChoiceUnderTheFilterIsStoredOnTheShownLinesAndCancelStoresNothing)
{
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = 1 WHERE Ordem = 3"));
    auto w = abre();
    // The filter keeps the headings and the lines with a quantity in the report, which leaves
    // Ordem 1, 3, 5 and 8.
    w->Check1->setChecked(true);
    ASSERT_EQ(w->MSFG->Rows(), 2 + 4) << "three chapters and the measured line";

    const QByteArray antes = FixtureFicheiroAutos::bytes(caminho);
    {
        frmSeleccionarAutos sel;
        // Form_Load works on this window's lines, so the pointer is set before the call.
        sel.frm_Autos = w.get();
        sel.Form_Load();
        sel.MSFG->select(3, 1, 3, 1);
        // The click changes the mark of row 3, so Cancelar_Click has a change to discard.
        sel.MSFG_MouseDown(1, 0, 0, 0);
        sel.Cancelar_Click();
        EXPECT_TRUE(sel.Cancela);
    }
    EXPECT_EQ(FixtureFicheiroAutos::bytes(caminho), antes);

    frmSeleccionarAutos sel;
    sel.frm_Autos = w.get();
    sel.Form_Load();
    EXPECT_TRUE(sel.Escolhida(1)) << "the chapter of the measured line";
    EXPECT_TRUE(sel.Escolhida(2)) << "measured";
    EXPECT_FALSE(sel.Escolhida(3));
    // In this list row 3 is the second chapter, Ordem 5, which the click marks.
    sel.MSFG->select(3, 1, 3, 1);
    sel.MSFG_MouseDown(1, 0, 0, 0);
    sel.Ok_Click();
    EXPECT_FALSE(sel.Cancela);
    // LinhasImprimir goes by the rows of the choice list, not by Ordem: 3 is the chapter just
    // marked and 4 the third chapter, left alone.
    EXPECT_TRUE(LinhasImprimir[3]);
    EXPECT_FALSE(LinhasImprimir[4]);
    for (const qint64 ordem : {1, 3, 5})
        EXPECT_DOUBLE_EQ(campo(ordem, QStringLiteral("Selecao1")).toDouble(), 1) << ordem;
    EXPECT_TRUE(campo(2, QStringLiteral("Selecao1")).isNull()) << "a line the filter hides is not touched";
    EXPECT_TRUE(campo(8, QStringLiteral("Selecao1")).isNull()) << "unchanged marks are not written";
}

TEST_F(frmAutosComandosTest, TheMainWindowFindsEveryCommandItSendsByName)
{
    // The main window calls these on the active window by name; a missing one would be disabled.
    const char *const comandos[] = {"Copiar()", "colar()", "Procurar()", "Imprimir()", "Actualizar()", "AumentaNivel()",
                                    "DiminuiNivel()", "Precoemfalta()", "MSFG_DblClick()", "MouseWheel(int,int,int,int)"};
    // indexOfMethod knows only signals, slots and invokable methods and wants the signature
    // without extra spaces. A command turned into a plain member function, or given other
    // parameters, would give -1 here although the code still compiles.
    for (const char *comando : comandos)
        EXPECT_GE(frmAutos::staticMetaObject.indexOfMethod(comando), 0) << comando;
    for (const char *janela : {"frmMostrarAutos", "frmResumoAutos", "frmSeleccionarAutos"})
        EXPECT_TRUE(WindowRegistry::isRegistered(QString::fromLatin1(janela))) << janela;
}

TEST(SelecaoArtigosAutosTest, ParentKeysAndTheArticlesAboveAChosenOneWithinItsChapter)
{
    // The key is cut at the last comma if there is one, otherwise at the last dot, so 1,2.3 gives
    // 1 and not 1,2. A number without a separator, or with one only at its start, is its own
    // parent, and the level mark stays in the key.
    const std::pair<const char *, const char *> chaves[] = {
        {"3.2.1", "3.2"}, {"1,2.3", "1"}, {"1,2,1", "1,2"}, {"3", "3"}, {",5", ",5"}, {"»3.2", "»3"}};
    for (const auto &[numero, pai] : chaves)
        EXPECT_EQ(SelecaoAutos::ChavePai(QString::fromUtf8(numero)), QString::fromUtf8(pai)) << numero;

    using L = SelecaoAutos::Linha;
    auto artigo = [](const char *numero, bool escolhida = false) {
        L l;
        l.numero = QString::fromUtf8(numero);
        l.escolhida = escolhida;
        l.nivel = 1;
        return l;
    };
    L capitulo;
    capitulo.capitulo = true;
    // From 3.2.1 the marking climbs to 3.2 and then to 3, passing over 3.1. The first line is also
    // numbered 3 but stands before the heading, outside that chapter, so it stays unmarked. 4 is
    // its own parent and marks nothing else, and the headings are left as they were.
    std::vector<L> linhas = {artigo("»3"),   capitulo,          artigo("»3"),  artigo("»3.1"),
                             artigo("»3.2"), artigo("»3.2.1", true), capitulo, artigo("»4", true)};
    SelecaoAutos::MarcaArtigosPai(linhas);
    const bool esperadas[] = {false, false, true, false, true, true, false, true};
    for (std::size_t k = 0; k < linhas.size(); ++k)
        EXPECT_EQ(linhas[k].escolhida, esperadas[k]) << k;
}

TEST_F(frmAutosComandosTest, PrintingAReportHandsTheDialogTheReportAndTheFileHeader)
{
    registerPrintingWindows();
    auto w = abre();
    AutoActual = 5;
    w->Actualizar();
    const bool directa = ImpressaoDirecta;
    ImpressaoDirecta = true;
    // Drops what earlier steps left in the host, so the count of one preview refers to this call.
    scriptedHost().reset();
    w->Imprimir();
    // The setting is global, so it is put back right after the call, before a failed ASSERT can
    // end the test.
    ImpressaoDirecta = directa;
    ASSERT_EQ(scriptedHost().previews().size(), 1);
    EXPECT_EQ(scriptedHost().previews()[0].title, QStringLiteral("Auto de Medição nº 5"));
    // The dialog receives the report number as a property, so it is checked there as well as in
    // the preview's title.
    for (ChildWindow *janela : WindowRegistry::loaded(QStringLiteral("frmImprimir")))
        EXPECT_EQ(janela->property("numeroauto").toInt(), 5);
    for (ChildWindow *janela : WindowRegistry::loaded(QStringLiteral("frmImprimir")))
        janela->close();
    AutoActual = 1;
}

} // namespace
