/*
 * Drives the article list's clipboard, mouse gestures and measurement sheet through a real
 * frmArtigos window and checks what ends up in the budget file. A typical test prepares rows by
 * SQL, opens the window, selects cells, queues the expected messages or dialogs in scriptedHost
 * and then triggers the action. Results are read back from DbOrcamento, and grid cells are often
 * compared with a second window that loads the same file afresh. Expectations must be queued
 * before the action, and file bytes recorded after the preparation, because the comparison is
 * meant to cover the action alone. Windows, menu executor, clock and window registry are shared
 * state that TearDown clears.
 */
#include "budget/list/ColagemArtigos.h"
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/frmArtigos.h"

#include "common/ChildWindow.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <functional>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using F = frmArtigos;

// An article's composition as stored: its activity lines, then its resource lines, in order.
using LinhasComposicao = std::vector<std::tuple<bool, qint64, double>>;

// A cell without a style of its own gives -1, which differs from all the RGB colours the tests
// expect.
int colarFundo(const ui::FlexGrid &g, int linha, int coluna)
{
    const ui::FlexCellStyle *s = g.cellStyle(linha, coluna);
    return s ? s->backColor : -1;
}

class frmArtigosColarTest : public ::testing::Test
{
protected:
    // A price copied by an earlier test lives on in the settings, so it is deleted here; otherwise
    // a test that expects no copied price could find an old one.
    void SetUp() override { settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Clipboard")); }
    void TearDown() override
    {
        PopUp::DefineExecutorMenu({});
        // Windows that a test keeps on its stack are gone by now, so this takes those still
        // registered. It runs before the fixture member is destroyed, while the budget they work
        // on is still open.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        Relogio::DefineAgora(std::nullopt);
    }

    // The flag tells activity lines (true) from resource lines (false), since the two tables
    // number their rows separately. Line IDs set the order but are left out of the result, so a
    // pasted copy with new IDs compares equal to its source, and a changed order does not.
    LinhasComposicao composicao(qint64 artigo)
    {
        LinhasComposicao v;
        db::RowReader a(DbOrcamento, QStringLiteral("SELECT Actividade, QuantidadeActividade FROM ArtgActividades WHERE Artigo = ? ORDER BY ID"), {artigo});
        while (a.next())
            v.emplace_back(true, a.toLong(0), a.toDouble(1));
        db::RowReader r(DbOrcamento, QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM ArtgRecursos WHERE Artigo = ? ORDER BY ID"), {artigo});
        while (r.next())
            v.emplace_back(false, r.toLong(0), r.toDouble(1));
        return v;
    }
    db::Value guardado(qint64 artigo, const char *campo)
    {
        // The column name is written into the SQL text because a bound parameter can stand for a
        // value but not for a name; the ID is bound.
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Artigos WHERE ID = ?").arg(QString::fromUtf8(campo)), {artigo});
    }
    static int linhaDe(frmArtigos &w, qint64 artigo)
    {
        // Row 0 is the heading, so the search starts at 1 and 0 can mean that the article is not
        // in the grid.
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == artigo)
                return r;
        return 0;
    }
    // The right-click menu of the grid answered with one keyword.
    static void menu(frmArtigos &w, const QString &palavra)
    {
        // Stands in for the user's choice: it gets the built menu and returns the item whose data
        // is the keyword. A greyed item is treated as missing and fails the test, so a successful
        // choice also proves that the command was enabled.
        PopUp::DefineExecutorMenu([palavra](QMenu &m) -> QAction * {
            for (QAction *a : m.actions())
                if (!a->isSeparator() && a->data().toString() == palavra && a->isEnabled())
                    return a;
            ADD_FAILURE() << "no enabled item " << palavra.toStdString();
            return nullptr;
        });
        Q_EMIT w.MSFG->MouseUp(2, 0, 0, 0);
    }
    static void copiaPreco(frmArtigos &w, int linha)
    {
        w.MSFG->select(linha, F::ColPrecoUnitario, linha, F::ColPrecoUnitario);
        w.Copiar();
    }

    // The grid rows used below follow from this fixture: row 1 is the chapter, rows 2, 3 and 4 are
    // art1, art2 and art3, and rows 5 and 6 are art4 and art5.
    FixtureSeisArtigos s;
};

TEST_F(frmArtigosColarTest, CopyPutsTheCopiedColumnsAsPlainTextWithLevelMarksAsBlanks)
{
    // Level 2 puts two blanks before the code, against one blank for the next row at level 1, so
    // the copied text shows that the marks follow the stored level.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = 2 WHERE ID = ?"), {s.f.art1});
    frmArtigos w;
    w.MSFG->select(2, F::ColArt, 3, F::ColTotal);
    w.Copiar();
    // The direct price of column 6 is never copied; the numbers lose their grouping.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("  1.1\tParede de alvenaria\tm2\t10\t496,3\t4963\r\n"
                             " 1.2\tRemate com preço directo\tm2\t2,5\t327,34\t818,35"));
    EXPECT_FALSE(ColagemArtigos::LeCopiaPreco()) << "only a price or total copy is shared";
    // With the edit box open the grid copies nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    // An open edit box has its own text to copy. The clipboard is given a known text first, so
    // that a grid copy would be noticed.
    w.TXT->show();
    w.Copiar();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
}

// Through the grid's own menu: the target's lines become the source's, in order; everything
// else of the target stays, and the row shows what a fresh load shows.
TEST_F(frmArtigosColarTest, APricePastedFromTheMenuReplacesTheCompositionAndKeepsTheTargetsOwnFields)
{
    // Taken before the paste, since the source is compared with it as well: copying must not move
    // the lines away from art3.
    const LinhasComposicao origem = composicao(s.f.art3);
    const db::Value directo = guardado(s.f.art2, "PrecoDirecto"), categoria = guardado(s.f.art2, "TipoPrecoDirecto");
    frmArtigos w;
    w.MSFG->select(4, F::ColPrecoUnitario, 4, F::ColPrecoUnitario);
    menu(w, QStringLiteral("copiar"));
    const auto copia = ColagemArtigos::LeCopiaPreco();
    ASSERT_TRUE(copia);
    // The shared copy names the article by its ID, which is what lets the paste fetch the
    // composition from the file.
    EXPECT_EQ(copia->artigo, s.f.art3);
    w.MSFG->select(3, F::ColPrecoUnitario, 3, F::ColPrecoUnitario);
    menu(w, QStringLiteral("colar"));

    EXPECT_EQ(composicao(s.f.art2), origem);
    EXPECT_EQ(composicao(s.f.art3), origem);
    EXPECT_EQ(guardado(s.f.art2, "PrecoDirecto"), directo);
    EXPECT_EQ(guardado(s.f.art2, "TipoPrecoDirecto"), categoria);
    EXPECT_DOUBLE_EQ(guardado(s.f.art2, "Margem").toDouble(), 1.25);
    // A price paste stamps the target row with the user's name, a blank and more text; the check
    // stops at the blank.
    EXPECT_TRUE(guardado(s.f.art2, "ultimoutilizador").toText().startsWith(w.UtilizadorActual + QLatin1Char(' ')));
    // Loaded from the file after the paste. Equal cells and an equal PrecoVenda show that the
    // first window recalculated its row and its sum correctly without a reload.
    frmArtigos recarregada;
    for (int c : {F::ColPrecoUnitario, F::ColTotal, F::ColMargem, F::ColCusto, F::ColMaoObra})
        EXPECT_EQ(w.MSFG->TextMatrix(3, c), recarregada.MSFG->TextMatrix(3, c)) << c;
    EXPECT_DOUBLE_EQ(w.PrecoVenda, recarregada.PrecoVenda);
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(frmArtigosColarTest, APriceCopiedBeforeRowsWereInsertedAboveStillPastesItsOwnArticle)
{
    frmArtigos w;
    copiaPreco(w, 4);
    w.MSFG->select(1, F::ColDescricao, 1, F::ColDescricao);
    // The new row goes in above and moves art2 from row 3 to row 4, the row art3 had when it was
    // copied. A copy that remembered the row would now paste art2 onto itself, and the last check
    // would fail.
    w.InserirArtigo_Click();
    ASSERT_EQ(linhaDe(w, s.f.art2), 4);
    w.MSFG->select(4, F::ColPrecoUnitario, 4, F::ColPrecoUnitario);
    w.colar();
    EXPECT_EQ(composicao(s.f.art2), composicao(s.f.art3));
}

// A text goes into the current row only, a code without its level marks; plan data fills the
// selected rows downwards, an upward selection only the current row.
TEST_F(frmArtigosColarTest, TextsPasteIntoTheCurrentRowAndPlanDataIntoTheRowsSelectedDownwards)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = 2 WHERE ID = ?"), {s.f.art1});
    // Source and target get different levels, 2 and 0. The code is copied as two blanks and 1.1,
    // and must arrive as 1.1 with the target still at level 0.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = 0 WHERE ID = ?"), {s.f.art3});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '3. Alvenarias', PlanoSucessores = '4' WHERE ID = ?"), {s.f.art1});
    frmArtigos w;
    w.MSFG->select(2, F::ColArt, 2, F::ColArt);
    w.Copiar();
    // The second round pastes over the result of the first, so a blank that slipped into the
    // stored code or a changed level would show up there too.
    for (int vez = 0; vez < 2; ++vez) {
        w.MSFG->select(4, F::ColArt, 5, F::ColArt);
        w.colar();
        EXPECT_EQ(guardado(s.f.art3, "Art").toText(), QStringLiteral("1.1"));
        EXPECT_EQ(guardado(s.f.art3, "Capitulo").toLong(), 0);
        EXPECT_EQ(w.MSFG->TextMatrix(4, F::ColArt), QStringLiteral("1.1"));
        EXPECT_EQ(guardado(s.art4, "Art").toText(), QStringLiteral("1.4")) << "only the current row";
    }
    // A number goes over as stored.
    w.MSFG->select(2, F::ColQuantidade, 2, F::ColQuantidade);
    w.Copiar();
    w.MSFG->select(5, F::ColQuantidade, 5, F::ColQuantidade);
    w.colar();
    EXPECT_DOUBLE_EQ(guardado(s.art4, "Quantidade").toDouble(), 10);

    w.MSFG->select(2, F::ColPlanoNome, 2, F::ColPlanoNome);
    w.Copiar();
    // Rows 3 to 5 are art2, art3 and art4. The successors travel with the name although a single
    // column is selected.
    w.MSFG->select(3, F::ColPlanoNome, 5, F::ColPlanoNome);
    w.colar();
    for (qint64 id : {s.f.art2, s.f.art3, s.art4}) {
        EXPECT_EQ(guardado(id, "PlanoNome").toText(), QStringLiteral("3. Alvenarias"));
        EXPECT_EQ(guardado(id, "PlanoSucessores").toText(), QStringLiteral("4"));
    }
    w.MSFG->select(6, F::ColPlanoNome, 6, F::ColPlanoNome);
    // Moves the end of the selection above its start, which makes it an upward one from row 6 to
    // row 5.
    w.MSFG->setRowSel(5);
    // The earlier paste gave art4 the same name, so it is blanked first; otherwise a wrong write
    // to that row could not be seen.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = ' ' WHERE ID = ?"), {s.art4});
    w.colar();
    EXPECT_EQ(guardado(s.art5, "PlanoNome").toText(), QStringLiteral("3. Alvenarias"));
    EXPECT_EQ(guardado(s.art4, "PlanoNome").toText(), QStringLiteral(" "));
}

// Undo takes a plan paste back row by row; a paste the file refuses leaves the stacks as they were.
TEST_F(frmArtigosColarTest, EachRowOfAPlanPasteIsOneUndoStep)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '3. Alvenarias', PlanoSucessores = '4' WHERE ID = ?"), {s.f.art1});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '1. Estaleiro', PlanoSucessores = '2' WHERE ID = ?"), {s.f.art2});
    // Kept as a database value and not as text, so that undo has to bring back the same value,
    // null included.
    const db::Value nomeArt3 = guardado(s.f.art3, "PlanoNome");
    frmArtigos w;
    w.MSFG->select(2, F::ColPlanoNome, 2, F::ColPlanoNome);
    w.Copiar();
    w.MSFG->select(3, F::ColPlanoNome, 4, F::ColPlanoNome);
    w.colar();
    ASSERT_EQ(guardado(s.f.art2, "PlanoNome").toText(), QStringLiteral("3. Alvenarias"));
    ASSERT_EQ(guardado(s.f.art3, "PlanoNome").toText(), QStringLiteral("3. Alvenarias"));
    // Two rows pasted make two entries. The first undo below takes back art3, the row written
    // last, and the second takes back art2 with its successors.
    ASSERT_EQ(PilhaAnular.size(), 2u);

    FuncoesPublicas::Anular();
    EXPECT_EQ(guardado(s.f.art3, "PlanoNome"), nomeArt3);
    EXPECT_EQ(guardado(s.f.art2, "PlanoNome").toText(), QStringLiteral("3. Alvenarias")) << "one row a step";
    FuncoesPublicas::Anular();
    EXPECT_EQ(guardado(s.f.art2, "PlanoNome").toText(), QStringLiteral("1. Estaleiro"));
    EXPECT_EQ(guardado(s.f.art2, "PlanoSucessores").toText(), QStringLiteral("2"));
    // The undo is checked in the file first; the grid is then refreshed before its cell is read.
    w.Actualizar();
    EXPECT_EQ(w.MSFG->TextMatrix(3, F::ColPlanoNome), QStringLiteral("1. Estaleiro"));
    ASSERT_EQ(PilhaRefazer.size(), 2u);

    // The trigger makes SQLite abort any update of an article, so the paste fails at the database
    // after it has passed the window's own checks.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON Artigos BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    w.MSFG->select(3, F::ColPlanoNome, 4, F::ColPlanoNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w.colar();
    EXPECT_EQ(guardado(s.f.art2, "PlanoNome").toText(), QStringLiteral("1. Estaleiro"));
    EXPECT_TRUE(PilhaAnular.empty());
    // A failed paste adds no undo step and also keeps the redo steps, which still fit the
    // unchanged file.
    EXPECT_EQ(PilhaRefazer.size(), 2u);
}

// Each refusal tells the user and leaves the file as it was, not even stamped.
TEST_F(frmArtigosColarTest, APricePasteThatCannotBeDoneChangesNothing)
{
    struct Caso
    {
        const char *nome;
        // Runs between the copy and the paste, so that the copy itself succeeds and the obstacle
        // appears afterwards.
        std::function<void()> prepara;
        QString mensagem;
    };
    const Caso casos[] = {
        {"source deleted", [&] { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {s.f.art3}); },
         Linguagens2::Traduz(5191)},
        {"copied in another budget",
         [] { ColagemArtigos::GravaCopiaPreco({QStringLiteral("/outro/Orcamento.bvx"), QStringLiteral("Artigos"), 7, F::ColPrecoUnitario}); },
         Linguagens2::Traduz(5190)},
        {"copied in another list",
         [&] { ColagemArtigos::GravaCopiaPreco({CaminhoOrcamento, QStringLiteral("TMArtigos"), s.f.art3, F::ColPrecoUnitario, 7}); },
         Linguagens2::Traduz(5936)},
        {"locked budget", [&] { s.f.reabre(true); }, Linguagens2::Traduz(506)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Reopens the budget unlocked for the coming case, whatever state the last one left it in.
        s.f.reabre(false);
        frmArtigos w;
        copiaPreco(w, 4);
        c.prepara();
        // Some preparations write to the file themselves, so the bytes are taken after them.
        // Comparing the whole file also catches a user stamp written without a change of price.
        const QByteArray antes = s.f.conteudo();
        w.MSFG->select(3, F::ColPrecoUnitario, 3, F::ColPrecoUnitario);
        scriptedHost().expectMessage(MsgAnswer::Ok, c.mensagem);
        w.colar();
        EXPECT_EQ(s.f.conteudo(), antes);
    }
}

TEST_F(frmArtigosColarTest, AFailureAfterTheTargetsLinesWereDeletedLeavesThemAsTheyWere)
{
    const LinhasComposicao antes = composicao(s.f.art2);
    // Replacing a composition deletes the target's lines before it inserts the new ones. The
    // trigger stops the first resource line, after the deletion, so the old lines can survive only
    // if the whole replacement is rolled back.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ArtgRecursos BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    frmArtigos w;
    copiaPreco(w, 4);
    w.MSFG->select(3, F::ColPrecoUnitario, 3, F::ColPrecoUnitario);
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w.colar();
    EXPECT_EQ(composicao(s.f.art2), antes);
}

// Ctrl with the right button: every other row whose description is the same once blanks are
// left out gets the price, in one write; letter case counts.
TEST_F(frmArtigosColarTest, CtrlRightClickCarriesThePriceToEveryOccurrenceAndCountsThem)
{
    // With blanks left out, art3 and art4 both read Parededealvenaria, like art1. The description
    // of art5 differs in its first letter and must be passed over.
    const std::pair<qint64, const char *> descricoes[] = {
        {s.f.art3, "Parede  de  alvenaria"}, {s.art4, "Parededealvenaria"}, {s.art5, "parede de alvenaria"}};
    for (const auto &[id, d] : descricoes)
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {QString::fromUtf8(d), id});
    const LinhasComposicao origem = composicao(s.f.art1), minusculas = composicao(s.art5);
    frmArtigos w;
    w.MSFG->select(2, F::ColDescricao, 2, F::ColDescricao);
    // Answering No leaves the matching rows with their own compositions, which the next check
    // confirms before the same click is repeated with Yes.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(5192));
    Q_EMIT w.MSFG->MouseDown(2, ui::vbCtrlMask, 0, 0);
    EXPECT_NE(composicao(s.f.art3), origem);

    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5192));
    // The 2 stands for art3 and art4; the row that was clicked is not counted.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(521) + QStringLiteral(" 2 ") + Linguagens2::Traduz(333));
    Q_EMIT w.MSFG->MouseDown(2, ui::vbCtrlMask, 0, 0);
    EXPECT_EQ(composicao(s.f.art3), origem);
    EXPECT_EQ(composicao(s.art4), origem);
    EXPECT_EQ(composicao(s.art5), minusculas);
    frmArtigos recarregada;
    EXPECT_EQ(w.MSFG->TextMatrix(5, F::ColTotal), recarregada.MSFG->TextMatrix(5, F::ColTotal));

    // Row 3 is art2, whose description has no twin. The question is still asked, and the count is
    // then 0.
    w.MSFG->select(3, F::ColDescricao, 3, F::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5192));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(521) + QStringLiteral(" 0 "));
    Q_EMIT w.MSFG->MouseDown(2, ui::vbCtrlMask, 0, 0);
}

TEST_F(frmArtigosColarTest, TheReviewersMarkClickedTwiceTheSameDayIsTakenBack)
{
    // The mark contains the day, so the clock is fixed; a test running across midnight would
    // otherwise see two different marks.
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    frmArtigos w;
    w.MSFG->select(2, F::ColVerificadoPor, 2, F::ColVerificadoPor);
    const QString marca = shell::currentUserName() + QLatin1Char(' ')
                          + FuncoesPublicas::regionalSettings().toString(QDate(2024, 5, 6), QLocale::ShortFormat);
    Q_EMIT w.MSFG->MouseDown(1, 0, 0, 0);
    EXPECT_EQ(guardado(s.f.art1, "verificadopor").toText(), marca);
    EXPECT_EQ(colarFundo(*w.MSFG, 2, F::ColVerificadoPor), RGB(0, 255, 0));
    // The stored mark equals the one this click would write, so it is removed: the text becomes
    // empty and the cell goes from green to white.
    Q_EMIT w.MSFG->MouseDown(1, 0, 0, 0);
    EXPECT_EQ(guardado(s.f.art1, "verificadopor").toText(), QString());
    EXPECT_EQ(colarFundo(*w.MSFG, 2, F::ColVerificadoPor), RGB(255, 255, 255));
}

// A list of at least 100 characters copied from a spreadsheet: lines over the articles from the
// first on, an empty line skipped, the rest new articles.
TEST_F(frmArtigosColarTest, AnExcelListFillsTheListFromTheFirstArticleInOneWrite)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    frmArtigos w;
    // One blank article is the start of the paste. The first line fills it, and the two other
    // lines with text have to be added as new articles.
    w.CriarArtigosNovos(1);
    // One character more than is kept: the stored code is expected with 30. In the same line the
    // unit metros is expected as metro, cut to five characters.
    const QString codigo31 = QString(31, QLatin1Char('C'));
    const QString texto = QStringLiteral("A1\tParede exterior em alvenaria de tijolo\tm2\t12,5\r\n\r\n") + codigo31
                          + QStringLiteral("\tReboco interior areado fino\tmetros\t30\r\nA3\tsó a descrição\r\n");
    ASSERT_GE(texto.size(), 100);
    QGuiApplication::clipboard()->setText(texto);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(516));
    w.ColarExcel_Click();
    EXPECT_TRUE(scriptedHost().asked().back().text.contains(Linguagens2::Traduz(5193).arg(4)));

    db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Ordem, Art, Descricao, Unidade, Quantidade, Capitulo, Margem FROM Artigos ORDER BY Ordem, ID"));
    struct Esperado { qint64 ordem; QString art, unidade; db::Value quantidade; };
    // The third line has neither unit nor quantity. Its unit is stored as one blank and its
    // quantity as null, not as zero.
    const Esperado esperado[] = {{1, QStringLiteral("A1"), QStringLiteral("m2"), 12.5},
                                 {2, QString(30, QLatin1Char('C')), QStringLiteral("metro"), 30.0},
                                 {3, QStringLiteral("A3"), QStringLiteral(" "), db::Value()}};
    for (const Esperado &e : esperado) {
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.toLong(0), e.ordem);
        EXPECT_EQ(rs.toText(1), e.art);
        EXPECT_EQ(rs.toText(3), e.unidade);
        EXPECT_EQ(rs.value(4), e.quantidade);
        EXPECT_EQ(rs.toLong(5), 0);
        EXPECT_DOUBLE_EQ(rs.toDouble(6), 1);
    }
    EXPECT_FALSE(rs.next());
    // Three articles and the heading row; the empty line in the text made no row and took no order
    // number.
    EXPECT_EQ(w.MSFG->Rows(), 4);
}

// Window A offers the paste over three blank articles; meanwhile another user types a
// description into the second (in window B) or deletes it. The paste writes nothing, says which
// row and what it now holds, or that it is gone, and A shows the stored list.
TEST_F(frmArtigosColarTest, AnExcelListPastedOverARowTypedIntoOrDeletedMeanwhileWritesNothing)
{
    struct Caso
    {
        const char *nome;
        // Receives the second window, so that the change comes from a user whose list was loaded
        // before it, as happens with two people in one budget.
        std::function<void(frmArtigos &outra)> outro;
        std::function<QString()> texto;
        int linhas; // the rows A shows then
    };
    const Caso casos[] = {
        {"typed into",
         [](frmArtigos &b) {
             b.TXT->setText(QStringLiteral("Alvenaria de tijolo"));
             b.registar(2, F::ColDescricao);
         },
         [] {
             return Linguagens2::Traduz(7454).arg(Linguagens2::Traduz(3021),
                                                  Linguagens2::Traduz(5351).arg(QStringLiteral("2"), QStringLiteral("Alvenaria de tijolo")));
         },
         4},
        {"deleted",
         [](frmArtigos &b) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {b.MSFG->RowData(2)}); },
         [] { return Linguagens2::Traduz(7401); }, 3},
    };
    // Four lines for three blank articles: a paste that went on would fill three rows and add a
    // fourth, and both effects would change the file.
    QGuiApplication::clipboard()->setText(QStringLiteral("A1\tParede exterior em alvenaria\tm2\t12,5\r\n"
                                                         "A2\tReboco interior areado fino\tm2\t30\r\n"
                                                         "A3\tPintura de paredes interiores\tm2\t30\r\n"
                                                         "A4\tRodapé de madeira\tm\t8\r\n"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        frmArtigos a;
        a.CriarArtigosNovos(3);
        // Opened after the three articles exist, so both windows start from the same list of three
        // rows and a heading.
        frmArtigos b;
        ASSERT_EQ(b.MSFG->Rows(), 4);
        c.outro(b);
        // Includes the other user's change, which must survive; what is compared afterwards is the
        // effect of the refused paste.
        const QByteArray antes = s.f.conteudo();
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(516));
        // The first message offers the paste and is accepted. The second is the refusal, which can
        // come only then, because window A does not know of the change until it writes.
        scriptedHost().expectMessage(MsgAnswer::Ok, c.texto());
        a.ColarExcel_Click();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(s.f.conteudo(), antes) << "no row written over and none added";
        EXPECT_EQ(a.MSFG->Rows(), c.linhas);
        // After a deletion, row 2 of A is the former third article, while B still shows the
        // deleted one. Both are blank, and trimming makes an empty text and a single blank equal.
        EXPECT_EQ(a.MSFG->TextMatrix(2, F::ColDescricao).trimmed(), b.MSFG->TextMatrix(2, F::ColDescricao).trimmed());
        scriptedHost().reset();
    }
}

TEST_F(frmArtigosColarTest, AnExcelListShorterThan100CharactersOrOnALockedBudgetWritesNothing)
{
    const QString linha = QStringLiteral("A1\tdescricao\tm2\t1\r\n");
    // Pads a valid line to an exact length. The line has 19 characters, so a length of 99 takes 80
    // fillers and 100 takes 81, one on either side of the limit.
    auto texto = [&](int tamanho) -> QString { return linha + QString(tamanho - linha.size(), QLatin1Char('x')); };
    {
        frmArtigos w;
        const QByteArray antes = s.f.conteudo();
        QGuiApplication::clipboard()->setText(texto(99));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(513));
        w.ColarExcel_Click();
        EXPECT_EQ(s.f.conteudo(), antes);
        QGuiApplication::clipboard()->setText(texto(100));
        // At 100 characters the list is long enough and the question appears; cancelling it must
        // leave the file alone.
        scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(516));
        w.ColarExcel_Click();
        EXPECT_EQ(s.f.conteudo(), antes);
    }
    s.f.reabre(true);
    const QByteArray antes = s.f.conteudo();
    frmArtigos w;
    // The clipboard still holds the 100 characters accepted above, so the refusal comes from the
    // lock and not from the length.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w.ColarExcel_Click();
    // Closed before the bytes are compared, so that a write made on closing would be caught as
    // well.
    w.close();
    EXPECT_EQ(s.f.conteudo(), antes);
}

// A copied column of prices: each value to the next row with a quantity; a value that is no price
// stops the paste before it.
TEST_F(frmArtigosColarTest, DirectPricesGoToTheNextRowsWithAQuantityUntilAValueIsNoPrice)
{
    frmArtigos w;
    w.VerPrecosDirectos();
    // The paste starts on the chapter row, which has no quantity, so the first price moves on to
    // art1 in row 2.
    w.MSFG->select(1, F::ColPrecoDirecto, 1, F::ColPrecoDirecto);
    // The empty line is passed over without using up a row: 10 goes to art1 and 20 to art2. The
    // text 2* then meets art3 and ends the paste, so 30 is not offered.
    QGuiApplication::clipboard()->setText(QStringLiteral("10\r\n\r\n20\r\n2*\r\n30"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(152) + QStringLiteral(" 10 ?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(152) + QStringLiteral(" 20 ?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5124).arg(QStringLiteral("2*")));
    w.ColarPD_Click();
    // The pasted figure is multiplied by 200.482 before it is stored: 10 becomes 2004.82 and 20
    // becomes 4009.64.
    EXPECT_NEAR(guardado(s.f.art1, "PrecoDirecto").toDouble(), 10 * 200.482, 1e-6);
    EXPECT_NEAR(guardado(s.f.art2, "PrecoDirecto").toDouble(), 20 * 200.482, 1e-6);
    EXPECT_TRUE(guardado(s.f.art3, "PrecoDirecto").isNull());
    // The selection stays on the row whose value was refused, so the user sees where the paste
    // stopped.
    EXPECT_EQ(w.MSFG->Row(), 4);

    // Cancel ends the paste with the cell back in the view's colour.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(152) + QStringLiteral(" 7 ?"));
    w.ColarPD_Click();
    EXPECT_TRUE(guardado(s.f.art3, "PrecoDirecto").isNull());
    EXPECT_EQ(colarFundo(*w.MSFG, 4, F::ColPrecoDirecto), RGB(240, 240, 100));
}

TEST(ColagemArtigosPreco, ReadsThePastedPricesWhateverTheirSeparators)
{
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Where both separators occur, their places decide, so 1,234.56 is read as 1234.56 even with
    // Portuguese settings. An empty or blank text is a price of 0, while an empty optional means
    // no price; 12,345.6 falls under the second.
    const std::pair<const char *, std::optional<double>> casos[] = {
        {"12,5", 12.5},          {"1.234,56 €", 1234.56}, {"1,234.56", 1234.56},  {"-1,234.56", -1234.56},
        {"1 234,56", 1234.56},   {"", 0.0},               {"  ", 0.0},            {"0", 0.0},
        {"2*", std::nullopt},    {"12,345.6", std::nullopt}, {"abc", std::nullopt}};
    for (const auto &[texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        const auto lido = ColagemArtigos::LePrecoColado(QString::fromUtf8(texto));
        // Must stop the case on a mismatch, because the values are dereferenced next.
        ASSERT_EQ(lido.has_value(), esperado.has_value());
        if (lido) {
            EXPECT_NEAR(*lido, *esperado, 1e-9);
        }
    }
    // Takes the override back, as the setting is global and this test has no fixture to do it.
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

// The split of the cost by resource type, from the engine.
TEST_F(frmArtigosColarTest, TheCostByTypeSplitsTheCompositionAndTakesTheStoredDirectPrice)
{
    using namespace EscritaOrcamento;
    // The resources, activities and articles are written in one transaction, committed before the
    // engine and the window read them.
    db::Transaction t(DbOrcamento);
    const qint64 tijolo = NovoRecurso(DbOrcamento, s.f.grupo, Materiais, QStringLiteral("Tijolo"), QStringLiteral("un"), 10, QStringLiteral("01-01-2024"));
    const qint64 servente = NovoRecurso(DbOrcamento, s.f.grupo, MaoDeObra, QStringLiteral("Servente"), QStringLiteral("h"), 5, QStringLiteral("01-01-2024"));
    const qint64 grua = NovoRecurso(DbOrcamento, s.f.grupo, Equipamentos, QStringLiteral("Grua"), QStringLiteral("h"), 10, QStringLiteral("01-01-2024"));
    const qint64 outro = NovoRecurso(DbOrcamento, s.f.grupo, 5, QStringLiteral("Sem tipo"), QStringLiteral("un"), 7, QStringLiteral("01-01-2024"));
    const qint64 m = NovaActividade(DbOrcamento, s.f.grupo, QStringLiteral("Mão de obra"), QStringLiteral("h"));
    // One hour of this activity costs 5 for the labourer and 7 for the resource of type 5,
    // together 12.
    RecursoEmActividade(DbOrcamento, m, servente, 1);
    RecursoEmActividade(DbOrcamento, m, outro, 1);
    const qint64 c = NovaActividade(DbOrcamento, s.f.grupo, QStringLiteral("C"), QStringLiteral("h"));
    const qint64 b = NovaActividade(DbOrcamento, s.f.grupo, QStringLiteral("B"), QStringLiteral("h"));
    const qint64 a = NovaActividade(DbOrcamento, s.f.grupo, QStringLiteral("A"), QStringLiteral("h"));
    RecursoEmActividade(DbOrcamento, c, grua, 1);
    // The nesting multiplies: one C costs 10, three of them make a B of 30, and two B make an A of
    // 60. The article further down takes four A, which gives 240, all of it equipment.
    ActividadeEmActividade(DbOrcamento, b, c, 3);
    ActividadeEmActividade(DbOrcamento, a, b, 2);
    Artigo x;
    x.ordem = 7;
    x.quantidade = 2.0;
    const qint64 simples = NovoArtigo(DbOrcamento, x);
    RecursoEmArtigo(DbOrcamento, simples, tijolo, 1);
    ActividadeEmArtigo(DbOrcamento, simples, m, 3);
    x.ordem = 8;
    x.quantidade = 1.0;
    const qint64 aninhado = NovoArtigo(DbOrcamento, x);
    ActividadeEmArtigo(DbOrcamento, aninhado, a, 4);
    t.commit();

    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    EXPECT_EQ(motor.CustoComposicaoArtigoPorTipo(aninhado), (MotorPrecos::CustosPorTipo{0, 0, 0, 0, 240}));
    // A resource of type 5 is in the cost but under no type.
    EXPECT_DOUBLE_EQ(motor.CustoComposicaoArtigo(simples), 10 + 3 * 12);

    frmArtigos w;
    // Quantity 2 times the brick at 10 gives 20, and 2 times 3 hours at 5 gives 30. The type 5
    // share, 2 times 3 times 7, or 42, appears in none of the six figures.
    EXPECT_EQ(w.TotaisPorTipo(7, 7), (std::array<double, 6>{20, 30, 0, 0, 0, 0}));
    EXPECT_EQ(w.TotaisPorTipo(8, 7)[4], 240) << "either order of the selection";
    // The dialog is handed the seven figures in the display currency, the total last.
    WindowRegistry::registerWindow(QStringLiteral("frmNArtigos"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmNArtigos")); });
    QStringList figuras;
    scriptedHost().expectModal([&figuras](QWidget &d) {
        figuras = d.property("Label1").toStringList();
        return 0;
    });
    w.MSFG->select(7, F::ColDescricao, 7, F::ColDescricao);
    w.ExecutaComandoMenu(QStringLiteral("Nverrecursos"));
    ASSERT_EQ(figuras.size(), 7);
    EXPECT_EQ(figuras[0], FuncoesPublicas::FormataNumero(20 / DivisorMoeda, 2) + SimboloMoeda);
    // The total adds the types, 20 and 30. It is therefore 50 and not the full composition cost of
    // 92, which includes the type 5 resource.
    EXPECT_EQ(figuras[6], FuncoesPublicas::FormataNumero(50 / DivisorMoeda, 2) + SimboloMoeda);
    // art2's stored direct price times its quantity; the chapter row adds nothing; art1's labour
    // comes through two levels of activities.
    const auto primeiras = w.TotaisPorTipo(1, 3);
    EXPECT_DOUBLE_EQ(primeiras[5], 50000 * 2.5);
    // The labour of art2 is 2500 times 2.5, or 6250, and that of art1 is 10 times 4 times 2 times
    // 2500, or 200000, so 206250 together. The labour of art2 is counted although it also has a
    // direct price.
    EXPECT_DOUBLE_EQ(primeiras[1], 2500 * 2.5 + 10 * 4 * 2 * 2500);
}

// The measurement sheet, a stand-in here, hands back the observation and the review mark; only
// what it changed is written.
TEST_F(frmArtigosColarTest, TheMeasurementSheetsObservationAndMarkAreStoredOnlyWhenChanged)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Observacoes = 'rever!' WHERE ID = ?"), {s.f.art1});
    WindowRegistry::registerWindow(QStringLiteral("frmMedicoes"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmMedicoes")); });
    frmArtigos w;
    // Queues one visit to the sheet. Before the given edits run, it checks that the sheet was told
    // which list opened it and which article is on the current row.
    auto folha = [&](std::function<void(QWidget &)> utilizador) {
        scriptedHost().expectModal([&w, utilizador](QWidget &f) {
            EXPECT_EQ(f.property("FrameOrigem").toString(), QStringLiteral("frmartigos"));
            EXPECT_EQ(f.property("numeroartigo").toLongLong(), w.MSFG->RowData(w.MSFG->Row()));
            utilizador(f);
            return 0;
        });
    };
    w.MSFG->select(2, F::ColDescricao, 2, F::ColDescricao);
    EXPECT_EQ(colarFundo(*w.MSFG, 2, F::ColDescricao), RGB(0, 255, 0)) << "the '!' mark";
    const QByteArray antes = s.f.conteudo();
    // The sheet changes nothing in this visit, so even the user stamp must stay as it was; the
    // byte comparison below covers that.
    folha([&](QWidget &) { EXPECT_EQ(w.Observacoes, QStringLiteral("rever!")); });
    Q_EMIT w.MSFG->MouseDown(1, ui::vbCtrlMask, 0, 0);
    EXPECT_EQ(s.f.conteudo(), antes);

    // One character above the limit of 250: the text is refused whole, not cut, and the file keeps
    // the old observation.
    folha([&](QWidget &) { w.Observacoes = QString(251, QLatin1Char('o')); });
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5195).arg(250));
    w.AbreMedicoes();
    EXPECT_EQ(s.f.conteudo(), antes);

    folha([&](QWidget &) {
        w.Observacoes.clear();
        w.Revisao = 1;
    });
    w.AbreMedicoes();
    // A cleared observation is stored as one blank, not as an empty text or null.
    EXPECT_EQ(guardado(s.f.art1, "Observacoes").toText(), QStringLiteral(" "));
    EXPECT_EQ(guardado(s.f.art1, "Revisao").toLong(), 1);
    EXPECT_EQ(colarFundo(*w.MSFG, 2, F::ColObservacoes), RGB(128, 128, 128)) << "measurement lines, no observation";
    EXPECT_EQ(colarFundo(*w.MSFG, 2, F::ColDescricao), RGB(255, 192, 128)) << "under review, no '!'";
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
}

// A drag of more than 250 twips across one row opens the composition editor: to the right with
// the left button as it is, with the right button for a sub-composition, to the left with the
// right button for materials plus labour; no menu follows.
TEST_F(frmArtigosColarTest, DragsAcrossARowOpenTheCompositionEditorWithTheirInstruction)
{
    WindowRegistry::registerWindow(QStringLiteral("frmArtgActvRec"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmArtgActvRec")); });
    PopUp::DefineExecutorMenu([](QMenu &) -> QAction * {
        ADD_FAILURE() << "a drag shows no menu";
        return nullptr;
    });
    frmArtigos w;
    // The press is at 1000, so 1300 is a drag of 300 to the right and 700 one of 300 to the left,
    // both beyond the 250 that are still a click.
    struct Caso { int botao; double ate; int instrucao; };
    const Caso casos[] = {{1, 1300, 0}, {2, 1300, 5}, {2, 700, 6}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.instrucao);
        // Starts at -1 because 0 is a real instruction; an editor that did not open could
        // otherwise pass the first case.
        int recebida = -1;
        scriptedHost().expectModal([&recebida](QWidget &e) {
            recebida = e.property("instrucao").toInt();
            return 0;
        });
        w.MSFG->select(2, F::ColDescricao, 2, F::ColDescricao);
        Q_EMIT w.MSFG->MouseDown(c.botao, 0, 1000, 100);
        Q_EMIT w.MSFG->MouseUp(c.botao, 0, c.ate, 100);
        EXPECT_EQ(recebida, c.instrucao);
        // The instruction is reset once the editor closes, so the next opening does not inherit
        // it.
        EXPECT_EQ(w.InstrucaoComposicao, 0);
    }
    // 250 twips or less is a click.
    PopUp::DefineExecutorMenu([](QMenu &) -> QAction * { return nullptr; });
    Q_EMIT w.MSFG->MouseDown(1, 0, 1000, 100);
    // Exactly 250 from the press, the largest movement that still counts as a click.
    Q_EMIT w.MSFG->MouseUp(1, 0, 1250, 100);
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
}

// Until their windows are part of the program, the sheet and the cost dialog are greyed in the
// menus and their gestures do nothing.
TEST_F(frmArtigosColarTest, TheSheetAndTheCostDialogWaitForTheirWindows)
{
    frmArtigos w;
    // No window is registered in this test, and TearDown empties the registry after the others, so
    // the two commands are unavailable here. The copy command needs no such window and stays
    // enabled.
    EXPECT_FALSE(w.ComandoMenuDisponivel(QStringLiteral("medicoes")));
    EXPECT_FALSE(w.ComandoMenuDisponivel(QStringLiteral("Nverrecursos")));
    EXPECT_TRUE(w.ComandoMenuDisponivel(QStringLiteral("copiar")));
    const QByteArray antes = s.f.conteudo();
    w.MSFG->select(2, F::ColDescricao, 2, F::ColDescricao);
    // With the sheet registered this gesture would open it. Here it must pass without a message, a
    // dialog or a write.
    Q_EMIT w.MSFG->MouseDown(1, ui::vbCtrlMask, 0, 0);
    Q_EMIT w.MSFG->MouseUp(2, 0, 400, 0);
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    EXPECT_EQ(s.f.conteudo(), antes);
}

} // namespace
