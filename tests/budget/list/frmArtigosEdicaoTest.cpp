/*
 * Drives the article list window against a budget file on disk and checks both sides of each
 * command: the rows stored in the database and the cells, selection and totals the window shows.
 * Most tests open a window on the fixture's budget, select rows, script the answers to the
 * dialogs, run the command, and then read the database back with plain SQL. Totals are often
 * checked against a second window opened afterwards, which loads the file afresh. Script the
 * dialog answers before the command that raises them, and prepare data with SQL before opening the
 * window that is to load it.
 */
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/list/frmArtigos.h"

#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <numeric>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// Each test gets a new instance, so its budget and the folder holding the safety copies start
// fresh. The tests rely on the starting grid: row 0 is the heading, row 1 the chapter, rows 2 to 4
// are art1 to art3, and rows 5 and 6 are art4 and art5.
class frmArtigosEdicaoTest : public ::testing::Test
{
protected:
    // Returns the order numbers of the whole budget, lowest first. Gaps and duplicates stay
    // visible in the result, so one comparison with 1, 2, 3... proves the numbering is dense.
    std::vector<qint64> ordens()
    {
        std::vector<qint64> v;
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Ordem FROM Artigos ORDER BY Ordem, ID"));
        for (; !rs.eof(); rs.moveNext())
            v.push_back(rs.value(0).toLong());
        return v;
    }
    // Reads one stored field of one article straight from the database, so a check does not depend
    // on what the grid displays.
    db::Value guardado(qint64 artigo, const char *campo)
    {
        // A column name cannot be bound as a parameter, so it is put into the text of the
        // statement; the article's ID is bound.
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Artigos WHERE ID = ?").arg(QString::fromUtf8(campo)), {artigo});
    }
    QString pasta() const { return QFileInfo(s.f.caminho()).absolutePath(); }
    // Safety copies are looked for beside the budget file and recognised by the start of their
    // name. Sorting by name keeps the list stable for comparison.
    QStringList copias() const
    {
        return QDir(pasta()).entryList({QStringLiteral("Cópia*")}, QDir::Files, QDir::Name);
    }

    FixtureSeisArtigos s;
};

TEST_F(frmArtigosEdicaoTest, InsertingAtTheFirstRowRenumbersEveryArticleOnceAndTakesItsPlace)
{
    frmArtigos w;
    ASSERT_EQ(w.MSFG->Rows(), 7);
    w.MSFG->select(1, frmArtigos::ColQuantidade, 1, frmArtigos::ColQuantidade);
    w.InserirArtigo_Click();

    // Seven articles numbered 1 to 7 without a gap: a second renumbering pass would have left the
    // old articles two places down, the chapter at 3 instead of 2.
    EXPECT_EQ(ordens(), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(guardado(s.f.capitulo, "Ordem").toLong(), 2);
    EXPECT_EQ(guardado(s.art5, "Ordem").toLong(), 7);
    ASSERT_EQ(w.MSFG->Rows(), 8);
    // The new article's ID is known only from the grid, where the inserted row carries it as its
    // row data.
    const qint64 novo = w.MSFG->RowData(1);
    EXPECT_EQ(guardado(novo, "Ordem").toLong(), 1);
    EXPECT_EQ(guardado(novo, "Capitulo").toLong(), 0);
    EXPECT_DOUBLE_EQ(guardado(novo, "Margem").toDouble(), 1);
    // Unfilled texts are stored as a single blank, not as NULL or an empty text.
    for (const char *campo : {"Art", "Descricao", "Unidade", "PlanoNome", "PlanoSucessores"})
        EXPECT_EQ(guardado(novo, campo).toText(), QStringLiteral(" ")) << campo;
    EXPECT_EQ(w.MSFG->Row(), 1);
    EXPECT_EQ(w.MSFG->Col(), int(frmArtigos::ColDescricao));
    // The chapter that was on row 1 has moved down one row along with its ID, so grid and database
    // agree on the order.
    EXPECT_EQ(w.MSFG->RowData(2), s.f.capitulo);
}

TEST_F(frmArtigosEdicaoTest, InsertingTakesTheLevelOfTheRowAndAnEmptyListStartsAtOne)
{
    {
        frmArtigos w;
        // Row 4 holds art3, which is on level 1. The new article takes number 4 and that level,
        // and art3 goes to 5.
        w.MSFG->select(4, frmArtigos::ColDescricao, 4, frmArtigos::ColDescricao);
        w.InserirArtigo_Click();
        const qint64 novo = w.MSFG->RowData(4);
        EXPECT_EQ(guardado(novo, "Ordem").toLong(), 4);
        EXPECT_EQ(guardado(novo, "Capitulo").toLong(), 1);
        EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColArt), QStringLiteral("» "));
        EXPECT_EQ(guardado(s.f.art3, "Ordem").toLong(), 5);
        EXPECT_EQ(guardado(s.f.art2, "Ordem").toLong(), 3) << "the rows above keep their numbers";
    }
    // The first window is gone by now, so the next one loads a budget with no articles and there
    // is no row to take a level from.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    frmArtigos vazia;
    vazia.InserirArtigo_Click();
    ASSERT_EQ(vazia.MSFG->Rows(), 2);
    EXPECT_EQ(ordens(), std::vector<qint64>{1});
    EXPECT_EQ(guardado(vazia.MSFG->RowData(1), "Capitulo").toLong(), 0);
}

TEST_F(frmArtigosEdicaoTest, ALockedBudgetRefusesInsertAppendMergeAndRemovalAndStaysAsItWas)
{
    s.f.reabre(true);
    // Read after the reopening, so that only what the window and its commands write can make a
    // difference.
    const QByteArray antes = s.f.conteudo();
    frmArtigos w;
    w.MSFG->select(2, frmArtigos::ColDescricao, 4, frmArtigos::ColDescricao);
    // The three commands share a signature and run through member pointers. Each one needs its own
    // scripted message, because each refuses separately.
    for (auto comando : {&frmArtigos::InserirArtigo_Click, &frmArtigos::UnirTexto, &frmArtigos::Remover_Click}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        (w.*comando)();
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    // Called directly because it takes a count; it has to refuse by itself, without the prompt
    // that normally comes before it.
    w.CriarArtigosNovos(3);
    EXPECT_EQ(w.MSFG->Rows(), 7);
    EXPECT_TRUE(copias().isEmpty());
    // The window is closed before the bytes are compared, so anything written on closing would
    // show up as well.
    w.close();
    EXPECT_EQ(s.f.conteudo(), antes);
}

TEST_F(frmArtigosEdicaoTest, AppendingFollowsTheLastArticleAndReadsTheAnswerAsTyped)
{
    // Leaves a gap after the fifth article. New ones must continue at 13, from the highest number,
    // and not at 7, from the number of rows.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Ordem = 12 WHERE ID = ?"), {s.art5});
    frmArtigos w;
    struct Caso { std::optional<QString> resposta; int novos; };
    // The answer is read as a number with a decimal comma and halves go to the even neighbour: 2,5
    // gives 2 and 3,5 gives 4. More than 40 is cut to 40, while text that is no number, no text, a
    // cancelled prompt and zero add nothing.
    const Caso casos[] = {{QStringLiteral("3"), 3},  {QStringLiteral("41"), 40}, {QStringLiteral("abc"), 0},
                          {QString(), 0},            {std::nullopt, 0},          {QStringLiteral("2,5"), 2},
                          {QStringLiteral("3,5"), 4}, {QStringLiteral("0"), 0}};
    // Carried across the cases, since each one appends to what the earlier ones left: 3 + 40 + 2 +
    // 4 articles take it from 12 to 61.
    qint64 ultima = 12;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.value_or(QStringLiteral("<cancel>")).toStdString());
        const int linhas = w.MSFG->Rows();
        scriptedHost().expectInput(c.resposta, Linguagens2::Traduz(2004));
        w.NovoArtigo_Click();
        ASSERT_EQ(w.MSFG->Rows(), linhas + c.novos);
        for (int i = 0; i < c.novos; ++i) {
            // The row count includes the heading, so the count before the append is also the index
            // of the first new row.
            const int r = linhas + i;
            const qint64 id = w.MSFG->RowData(r);
            // The increment belongs to the check: the expected number moves on once per new row,
            // and the grid check below uses the value it leaves.
            EXPECT_EQ(guardado(id, "Ordem").toLong(), ++ultima);
            EXPECT_EQ(guardado(id, "Capitulo").toLong(), 1);
            EXPECT_EQ(w.MSFG->TextMatrix(r, frmArtigos::ColOrdem), QString::number(ultima));
            EXPECT_EQ(w.MSFG->TextMatrix(r, frmArtigos::ColArt), QStringLiteral("» "));
            EXPECT_EQ(w.MSFG->TextMatrix(r, frmArtigos::ColMargem), FuncoesPublicas::FormataNumero(1, 3));
        }
        if (c.novos > 0) {
            EXPECT_EQ(w.MSFG->Row(), w.MSFG->Rows() - 1);
        }
    }
}

TEST_F(frmArtigosEdicaoTest, AppendingToAnEmptyBudgetStartsAtOneOnLevelZero)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    frmArtigos w;
    // Goes past the prompt and asks for the largest number a single answer can give.
    w.CriarArtigosNovos(40);
    ASSERT_EQ(w.MSFG->Rows(), 41);
    std::vector<qint64> esperado(40);
    std::iota(esperado.begin(), esperado.end(), 1);
    EXPECT_EQ(ordens(), esperado);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT MAX(Capitulo) FROM Artigos")).toLong(), 0);
    // An article added and edited at once is stored under its own ID.
    w.TXT->setText(QStringLiteral("Novo"));
    // The value to save is taken from the edit box, so the text has to be set before the call; row
    // and column say where it goes.
    ASSERT_TRUE(w.registar(40, frmArtigos::ColDescricao));
    EXPECT_EQ(guardado(w.MSFG->RowData(40), "Descricao").toText(), QStringLiteral("Novo"));
}

// A budget begun empty shows its total whole as the user types its first line: the label takes
// the figure's width then, not at the next refresh.
TEST_F(frmArtigosEdicaoTest, ANewBudgetsTotalShowsWholeAsTheFirstLineIsTyped)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    frmArtigos w;
    w.resize(900, 600);
    w.show();
    // The window must be shown and laid out first, otherwise the label's width would not be the
    // one a user sees.
    QCoreApplication::processEvents();
    w.CriarArtigosNovos(1);
    // Measures the label at the moment of the call: its width must hold the current text in the
    // current font.
    const auto inteiro = [&w] {
        return w.Label1->width() >= w.Label1->fontMetrics().horizontalAdvance(w.Label1->text());
    };
    EXPECT_TRUE(inteiro()) << w.Label1->text().toStdString();
    w.TXT->setText(QStringLiteral("2"));
    ASSERT_TRUE(w.registar(1, frmArtigos::ColQuantidade));
    w.TXT->setText(QStringLiteral("2618.72"));
    ASSERT_TRUE(w.registar(1, frmArtigos::ColPrecoDirecto));
    // 2 × 2618.72 at the new article's margin of 1. No events are processed after the edits, so
    // the label must have been widened by the save itself.
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 5237.44);
    EXPECT_TRUE(inteiro()) << w.Label1->text().toStdString() << " in " << w.Label1->width() << " px";
}

TEST_F(frmArtigosEdicaoTest, MergingJoinsTextsAndQuantitiesIntoTheFirstRowAfterASafetyCopy)
{
    // Gives the first row a quantity of 10 and a unit with a blank inside, so that the sum and the
    // joining of units can both be told from a plain overwrite.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = 'Parede de', Quantidade = 10, Unidade = 'm 2' WHERE ID = ?"),
                        {s.f.art3});
    frmArtigos w;
    // The first row of the selection, art3, is the one that survives; art4 and art5 are merged
    // into it and deleted.
    w.MSFG->select(4, frmArtigos::ColDescricao, 6, frmArtigos::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("UNIR ARTIGOS"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("foi criada cópia do orçamento. Continuar?"));
    w.UnirTexto();

    EXPECT_EQ(guardado(s.f.art3, "Descricao").toText(), QStringLiteral("Parede de alvenaria de tijolo com 15 cm"));
    // The 10 set above plus the 2.5 that the two lower rows bring.
    EXPECT_DOUBLE_EQ(guardado(s.f.art3, "Quantidade").toDouble(), 12.5);
    // Blanks out of the first unit, the next one joined, cut to four characters.
    EXPECT_EQ(guardado(s.f.art3, "Unidade").toText(), QStringLiteral("m2m2"));
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID IN (?, ?)"), {s.art4, s.art5}), 0);
    // The resource lines of a merged article are deleted with it, whereas its measurement lines
    // move to the surviving article.
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {s.art4}), 0);
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo = ?"), {s.f.art3}), 1)
        << "the merged article keeps the measurement lines of the rows it took in";
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo NOT IN (SELECT ID FROM Artigos)")), 0);
    EXPECT_EQ(copias(), QStringList{QStringLiteral("Cópia 1 (unir).bvx")});

    ASSERT_EQ(w.MSFG->Rows(), 5);
    // The selection shrinks to one row, since the rows it covered are no longer there.
    EXPECT_EQ(w.MSFG->RowSel(), w.MSFG->Row());
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColDescricao), QStringLiteral("Parede de alvenaria de tijolo com 15 cm"));
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColQuantidade), ListaArtigosTexto::Simples(12.5));
    // Loaded from the file after the merge, so equal totals show that the open window recalculated
    // from what was really stored.
    frmArtigos recarregada;
    EXPECT_EQ(w.MSFG->TextMatrix(4, frmArtigos::ColTotal), recarregada.MSFG->TextMatrix(4, frmArtigos::ColTotal));
    EXPECT_DOUBLE_EQ(w.PrecoVenda, recarregada.PrecoVenda);
}

TEST_F(frmArtigosEdicaoTest, AnEmptyFirstQuantityCountsAsZeroWhenMerging)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 4 WHERE ID = ?"), {s.art5});
    // The upper row of the merge has no quantity at all; NULL must add as 0, giving 0 + 4 = 4, and
    // must not make the sum NULL.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = NULL WHERE ID = ?"), {s.art4});
    frmArtigos w;
    w.MSFG->select(5, frmArtigos::ColDescricao, 6, frmArtigos::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("UNIR ARTIGOS"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Continuar?"));
    w.UnirTexto();
    EXPECT_DOUBLE_EQ(guardado(s.art4, "Quantidade").toDouble(), 4);
    // Only the first row's own unit loses its blanks; the one that comes with the joined unit
    // stays at the end.
    EXPECT_EQ(guardado(s.art4, "Unidade").toText(), QStringLiteral("m2 "));
}

TEST_F(frmArtigosEdicaoTest, AMergeStopsOnAPriceBelowTheFirstRowOrWhenTheUserCancels)
{
    frmArtigos w;
    // Taken with the window already open, so the comparisons below cover the merges alone.
    const QByteArray antes = s.f.conteudo();
    // The second confirmation cancelled: no copy, no change.
    w.MSFG->select(3, frmArtigos::ColDescricao, 5, frmArtigos::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("UNIR ARTIGOS"));
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("Continuar?"));
    w.UnirTexto();
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_EQ(s.f.conteudo(), antes);

    // Row 4 has a price: the copy stays, the budget does not change.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("UNIR ARTIGOS"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Continuar?"));
    // The price check comes after both confirmations and after the copy is made, which is why this
    // refusal leaves a copy behind. The selection is still rows 3 to 5 from the cancelled attempt.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(534) + QLatin1Char('\n') + Linguagens2::Traduz(535));
    w.UnirTexto();
    EXPECT_EQ(copias(), QStringList{QStringLiteral("Cópia 1 (unir).bvx")});
    EXPECT_EQ(s.f.conteudo(), antes);
    EXPECT_EQ(w.MSFG->Rows(), 7);

    // Selected upwards: only the current row, which has nothing to merge.
    w.MSFG->select(5, frmArtigos::ColDescricao, 3, frmArtigos::ColDescricao);
    // No message is scripted: with the current row at 5 and the selection ending at 3, there are
    // no rows below the current one to take, and the merge ends without asking.
    w.UnirTexto();
    EXPECT_EQ(w.MSFG->Rows(), 7);
    EXPECT_EQ(s.f.conteudo(), antes);
}

TEST_F(frmArtigosEdicaoTest, RemovingSeveralRowsKeepsThemInASoundSafetyCopyAndLeavesNoOrphans)
{
    frmArtigos w;
    w.MSFG->select(2, frmArtigos::ColDescricao, 4, frmArtigos::ColDescricao);
    // Removing several rows asks two questions, in this order; a single row follows another path
    // with its own message.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(639));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(641));
    w.Remover_Click();

    ASSERT_EQ(copias(), QStringList{QStringLiteral("Cópia 1 (eliminar).bvx")});
    {
        // The copy is opened as a database in its own right: it must pass the integrity check and
        // still hold the articles with their dependent lines, so it was made before the deletion.
        db::Database copia = db::Database::open(QDir(pasta()).filePath(copias().front()), db::Database::Mode::ReadOnly);
        EXPECT_TRUE(copia.integrityCheck().isEmpty());
        EXPECT_EQ(copia.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID IN (?, ?, ?)"), {s.f.art1, s.f.art2, s.f.art3}).toLong(), 3);
        EXPECT_EQ(copia.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Artigo = ?"), {s.f.art1}).toLong(), 1);
        EXPECT_EQ(copia.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo = ?"), {s.f.art1}).toLong(), 2);
    }
    // One list of IDs serves every query below, each of which has three placeholders.
    const db::Params removidos{s.f.art1, s.f.art2, s.f.art3};
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID IN (?, ?, ?)"), removidos), 0);
    for (const char *tabela : {"ArtgActividades", "ArtgRecursos", "Medicoes"})
        EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Artigo IN (?, ?, ?)").arg(QString::fromLatin1(tabela)), removidos), 0)
            << tabela;
    // The measurement line of an article that was not selected must survive, so the deletion goes
    // by article and does not empty the table.
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo = ?"), {s.art4}), 1);
    EXPECT_TRUE(DbOrcamento.foreignKeyCheck().isEmpty());

    ASSERT_EQ(w.MSFG->Rows(), 4);
    // art4 moves up from row 5 to row 2.
    EXPECT_EQ(w.MSFG->RowData(2), s.art4);
    // None of the three articles left has a price, so the total must fall to zero and not keep the
    // removed amounts.
    EXPECT_DOUBLE_EQ(w.PrecoVenda, 0);
    // The window's own record for the row must shift together with the grid row, or later edits
    // would reach the wrong article.
    EXPECT_EQ(w.linhaArtigo(2)->id, s.art4);
}

TEST_F(frmArtigosEdicaoTest, RemovingOneRowAsksOnlyWhenItHasAPrice)
{
    frmArtigos w;
    w.MSFG->select(2, frmArtigos::ColDescricao, 2, frmArtigos::ColDescricao);
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1045));
    w.Remover_Click();
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID = ?"), {s.f.art1}), 1);

    // The cancelled removal left the selection on art1, so the same row is asked about again
    // without a new select.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1045));
    w.Remover_Click();
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID = ?"), {s.f.art1}), 0);
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo = ?"), {s.f.art1}), 0);

    // With art1 gone, art5 has moved from row 6 to row 5. No message is scripted, because a row
    // without a price is removed unasked.
    w.MSFG->select(5, frmArtigos::ColDescricao, 5, frmArtigos::ColDescricao); // art5: no price
    w.Remover_Click();
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID = ?"), {s.art5}), 0);
    EXPECT_EQ(w.MSFG->Rows(), 5);
    EXPECT_TRUE(copias().isEmpty()) << "a single row needs no copy";
}

TEST_F(frmArtigosEdicaoTest, RemovingTheOnlyArticleLeavesTheHeadingAndReBudgetingRefuses)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID <> ?"), {s.art5});
    {
        frmArtigos w;
        ASSERT_EQ(w.MSFG->Rows(), 2);
        w.Remover_Click();
        EXPECT_EQ(w.MSFG->Rows(), 1);
        EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM Artigos")), 0);
    }
    // The budget is empty after the first part, so one article is stored again to give the
    // re-budgeting tables something to copy.
    EscritaOrcamento::Artigo a;
    a.ordem = 1;
    EscritaOrcamento::NovoArtigo(DbOrcamento, a);
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    // Set once the tables exist and are filled, and before the window opens, so that the window
    // works on the re-budgeted articles.
    ModoReorcamentacao = true;
    frmArtigos w;
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(536));
    w.Remover_Click();
    // The copied article is still in its table, so the refusal came before any deletion.
    EXPECT_EQ(s.conta(QStringLiteral("SELECT COUNT(*) FROM ROArtigos")), 1);
}

// The numbers the totals add are kept by row: after rows are inserted and removed around a
// commit, the window's totals are those a fresh load of the file shows.
TEST_F(frmArtigosEdicaoTest, TotalsFollowInsertedAndRemovedRowsAsAFreshLoadShowsThem)
{
    frmArtigos w;
    w.MSFG->select(1, frmArtigos::ColDescricao, 1, frmArtigos::ColDescricao);
    w.InserirArtigo_Click();
    // The first insertion pushed everything down, so row 3 is now art1. The second new row lands
    // between the chapter and art1, and art3 ends up on row 6.
    w.MSFG->select(3, frmArtigos::ColDescricao, 3, frmArtigos::ColDescricao);
    w.InserirArtigo_Click();
    int linha = 0;
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (w.MSFG->RowData(r) == s.f.art3)
            linha = r;
    // Makes sure the edited article lies below both inserted rows; otherwise a window that kept
    // its numbers under the old row positions could pass.
    ASSERT_GT(linha, 3);
    w.TXT->setText(QStringLiteral("4"));
    ASSERT_TRUE(w.registar(linha, frmArtigos::ColQuantidade));
    w.MSFG->select(1, frmArtigos::ColDescricao, 1, frmArtigos::ColDescricao); // the new row: no price
    w.Remover_Click();
    // The budget now has 6 + 2 - 1 + 2 = 9 articles, and the last two were added after the commit
    // and the removal.
    w.CriarArtigosNovos(2);

    frmArtigos recarregada;
    ASSERT_EQ(w.MSFG->Rows(), recarregada.MSFG->Rows());
    EXPECT_DOUBLE_EQ(w.PrecoVenda, recarregada.PrecoVenda);
    // Rules out a match in which both windows total nothing.
    EXPECT_GT(w.PrecoVenda, 0);
    EXPECT_EQ(w.numeroartigos, recarregada.numeroartigos);
    EXPECT_EQ(w.numeroartigoscompreco, recarregada.numeroartigoscompreco);
    EXPECT_DOUBLE_EQ(w.totalquantidade, recarregada.totalquantidade);
    EXPECT_EQ(w.Label1->text(), recarregada.Label1->text());
    EXPECT_EQ(w.Texto_StatusPicS2, recarregada.Texto_StatusPicS2);
}

// Two lists on one budget, each writing its own rows, with a resource's price changed in between
// by this program and by another: after every save the list that saved totals as a fresh load
// of the file does.
TEST_F(frmArtigosEdicaoTest, AfterEverySaveAListTotalsAsTheFileStands)
{
    frmArtigos um, dois;
    // Finds the article by its ID, saves a quantity through the given window and compares its
    // total with a window opened just after the save. A failed ASSERT leaves only this lambda, and
    // the remaining saves still run.
    const auto escreve = [](frmArtigos &w, qint64 artigo, const char *quantidade) {
        int linha = 0;
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == artigo)
                linha = r;
        ASSERT_GT(linha, 0);
        w.TXT->setText(QString::fromUtf8(quantidade));
        ASSERT_TRUE(w.registar(linha, frmArtigos::ColQuantidade));
        frmArtigos fresca;
        EXPECT_EQ(w.Label1->text(), fresca.Label1->text()) << quantidade;
        EXPECT_DOUBLE_EQ(w.PrecoVenda, fresca.PrecoVenda) << quantidade;
    };
    escreve(um, s.f.art1, "12");
    // The second window loaded its rows before the first one saved art1, so its total is right
    // only if this save also takes in what the other window wrote.
    escreve(dois, s.f.art3, "5");
    escreve(um, s.f.art1, "13");
    // The resources window's save of a price the first list's articles are made of.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET PrecoUnitario = 3000 WHERE ID = ?"), {s.f.R1});
    // The edited article is art3, yet the new resource price must reach the total of every article
    // that uses the resource.
    escreve(um, s.f.art3, "6");
    escreve(dois, s.f.art2, "4");
    {
        // A separate connection stands for another program, so the change does not pass through
        // the connection the windows use. It is closed before the next save.
        db::Database outro = db::Database::open(s.f.caminho());
        outro.execute(fixtureDoor(), QStringLiteral("UPDATE Recursos SET PrecoUnitario = 4000 WHERE ID = ?"), {s.f.R1});
    }
    escreve(dois, s.f.art3, "7");
}

// Needs no open budget: the name is worked out from the path and the files in the folder, and the
// budget file itself is not even created.
TEST(frmArtigosCopiaSeguranca, TheNextCopyIsNumberedAfterTheCopiesThereAndNeverReplacesOne)
{
    TempDir pasta;
    const QString orcamento = pasta.path(QStringLiteral("Obra.bvx"));
    // Opening for writing is enough to create an empty file, as only the names matter here.
    auto cria = [&](const char *nome) {
        QFile f(pasta.path(QString::fromUtf8(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(QFileInfo(frmArtigos::NomeCopiaSeguranca(orcamento, QStringLiteral("unir"))).fileName(), QStringLiteral("Cópia 1 (unir).bvx"));
    cria("Cópia 1 (unir).bvx");
    cria("Cópia 3 (eliminar).bvx");
    // Does not start like a safety copy, so it must not raise the number.
    cria("Outra.bvx");
    // Two copies there: number 3, free for a merge, taken for a removal.
    EXPECT_EQ(QFileInfo(frmArtigos::NomeCopiaSeguranca(orcamento, QStringLiteral("unir"))).fileName(), QStringLiteral("Cópia 3 (unir).bvx"));
    // Two copies give 3 as the first candidate; that name exists for this operation, so the number
    // moves on to 4. For a merge, the same number 3 was free because the operation is part of the
    // name.
    EXPECT_EQ(QFileInfo(frmArtigos::NomeCopiaSeguranca(orcamento, QStringLiteral("eliminar"))).fileName(),
              QStringLiteral("Cópia 4 (eliminar).bvx"));
}

} // namespace
