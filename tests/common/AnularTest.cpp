/*
 * Tests undo and redo of edits stored in a budget file, from the keys typed in a grid to the
 * record in the database and the state and tips of the two buttons. An edit pushes a step holding
 * the record's former fields; Anular writes them back and moves the step to the redo side, and
 * Refazer does the reverse. Stacks, language, lock flag and open databases are globals, so SetUp
 * and TearDown have to reset them around each test.
 */
#include "GrelhaJanelaTeste.h"

#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// The budget's article table as the budget file holds it (the fields this test needs). The
// budget creator lives above the common kit, so the fixture builds the file through the
// database layer.
db::TableDef anularTabelaArtigos()
{
    db::TableDef t;
    t.name = QStringLiteral("Artigos");
    // The order matters to the tests, which reach into a step's Campos by position: 2 is Art,
    // limited to 30 characters, and 5 is Quantidade.
    t.fields = {db::FieldDef::counter(QStringLiteral("ID")),       db::FieldDef::longField(QStringLiteral("Ordem")),
                db::FieldDef::text(QStringLiteral("Art"), 30),      db::FieldDef::memo(QStringLiteral("Descricao")),
                db::FieldDef::text(QStringLiteral("Unidade"), 5),   db::FieldDef::doubleField(QStringLiteral("Quantidade")),
                db::FieldDef::doubleField(QStringLiteral("Margem"))};
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true}};
    return t;
}

double anularQuantidade(qint64 id)
{
    // Reads the stored record and not the grid, so a change that was only displayed would not
    // pass.
    return DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = ?"), {db::Value(id)}).toDouble();
}

class AnularTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        IdiomaActual = 1;
        OrcamentoBloqueado = false;
        AdministradorBaseDados = false;
        // The steps live in globals; what an earlier test left would otherwise be undone first
        // here.
        FuncoesPublicas::EsqueceAnular();
        ASSERT_TRUE(pasta.isValid());
        caminho = pasta.path(QStringLiteral("Obra.bvx"));
        db::Database::createFile(caminho, [](db::Database &novo) {
            novo.createTable(anularTabelaArtigos());
            // Articles 1 to 3 start with quantities 10, 20 and 30, the values the tests expect
            // after an undo.
            for (int i = 1; i <= 3; ++i) {
                novo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem) "
                                            "VALUES (?, ?, ?, 'm2', ?, 1.1)"),
                             {db::Value(i), db::Value(QStringLiteral("A%1").arg(i)),
                              db::Value(QStringLiteral("Artigo %1").arg(i)), db::Value(i * 10.0)});
            }
        });
        DbOrcamento = db::Database::open(caminho);
        principal.activa = &janela;
        janela.ligadaAoOrcamento = true;
        janela.Actualizar();
        grelhateste::mostra(janela);
        janela.MSFG->setFocus();
        grelhateste::processa();
    }

    void TearDown() override
    {
        FuncoesPublicas::EsqueceAnular();
        // Both databases are closed here because the temporary folder that holds their file goes
        // only afterwards, when the test object is destroyed.
        DbOrcamento.close();
        DbBaseDados.close();
        OrcamentoBloqueado = false;
    }

    // Types a value into a cell of the grid and commits it with Enter.
    void escreveNaCelula(int linha, int coluna, const QString &texto)
    {
        // Column 1 holds the description and column 2 the quantity, and grid row n shows article
        // n. The keys go to the current cell, so row and column are set first.
        janela.MSFG->setRow(linha);
        janela.MSFG->setCol(coluna);
        for (QChar c : texto)
            grelhateste::escreve(c);
        grelhateste::tecla(Qt::Key_Return, Qt::NoModifier, "\r");
    }

    TempDir pasta;
    QString caminho;
    JanelaPrincipalGravada principal;
    frmGrelhaTeste janela{0};
};

TEST_F(AnularTest, UndoThenRedoRestoreTheStoredRecordAndTheButtonsFollow)
{
    escreveNaCelula(2, 2, QStringLiteral("55"));
    ASSERT_EQ(anularQuantidade(2), 55.0);
    EXPECT_EQ(NumAnular, 1);
    EXPECT_TRUE(principal.activos["Undo"]);
    EXPECT_EQ(principal.dicas["Undo"], "Anular a introdução '55'");

    // Moves the selection off the edited row, so that finding it on row 2 again shows that the
    // undo put it there.
    janela.MSFG->setRow(3);
    FuncoesPublicas::Anular();
    JanelaPrincipal::ActualizarFormActivo();
    EXPECT_EQ(anularQuantidade(2), 20.0);
    EXPECT_EQ(janela.MSFG->TextMatrix(2, 2), "20");
    EXPECT_EQ(janela.MSFG->Row(), 2); // the grid is put on the restored article
    EXPECT_EQ(janela.MSFG->Col(), 2);
    EXPECT_EQ(NumAnular, 0);
    EXPECT_EQ(NumRefazer, 1);
    EXPECT_FALSE(principal.activos["Undo"]);
    EXPECT_EQ(principal.dicas["Undo"], "Anular (Ctrl+Z)");
    EXPECT_TRUE(principal.activos["Redo"]);
    EXPECT_EQ(principal.dicas["Redo"], "Repor o valor '55'");

    FuncoesPublicas::Refazer();
    EXPECT_EQ(anularQuantidade(2), 55.0);
    EXPECT_EQ(NumAnular, 1);
    EXPECT_EQ(NumRefazer, 0);
    EXPECT_FALSE(principal.activos["Redo"]);
    EXPECT_EQ(principal.dicas["Redo"], "Refazer (Ctrl+Y)");
    EXPECT_EQ(principal.dicas["Undo"], "Anular a introdução '55'");
}

TEST_F(AnularTest, EachUndoTakesBackOneStepAndANewEditEmptiesTheRedoStack)
{
    escreveNaCelula(1, 2, QStringLiteral("11"));
    escreveNaCelula(2, 2, QStringLiteral("22"));
    escreveNaCelula(3, 2, QStringLiteral("33"));
    ASSERT_EQ(NumAnular, 3);

    FuncoesPublicas::Anular();
    EXPECT_EQ(anularQuantidade(3), 30.0);
    EXPECT_EQ(anularQuantidade(2), 22.0);
    EXPECT_EQ(principal.dicas["Undo"], "Anular a introdução '22'");
    FuncoesPublicas::Refazer();
    EXPECT_EQ(anularQuantidade(3), 33.0);

    // Leaves a step waiting to be redone, which the new edit just below must discard.
    FuncoesPublicas::Anular();
    janela.Actualizar();
    escreveNaCelula(1, 1, QStringLiteral("Betão"));
    EXPECT_EQ(NumRefazer, 0);
    FuncoesPublicas::Refazer(); // nothing to redo
    // Had the old step survived, the redo would have put 33 back.
    EXPECT_EQ(anularQuantidade(3), 30.0);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Descricao FROM Artigos WHERE ID = 1")).toText(), "Betão");

    // The English tip of a new step.
    IdiomaActual = 2;
    escreveNaCelula(2, 2, QStringLiteral("7"));
    EXPECT_EQ(principal.dicas["Undo"], "Undo input '7'");
}

TEST_F(AnularTest, NothingToUndoOrRedoChangesNothing)
{
    // Emptied so that any later entry would mean that Anular or Refazer had refreshed the buttons
    // with nothing to do.
    principal.activos.clear();
    principal.dicas.clear();
    FuncoesPublicas::Anular();
    FuncoesPublicas::Refazer();
    EXPECT_EQ(NumAnular, 0);
    EXPECT_EQ(NumRefazer, 0);
    EXPECT_TRUE(principal.activos.isEmpty());
    EXPECT_TRUE(principal.dicas.isEmpty());
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(AnularTest, EveryFieldOfTheRecordReturnsMatchedByNameIgnoringCase)
{
    db::Recordset registo = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM Artigos WHERE ID = 1"));
    registo.edit();
    // Registered before the new values are set, because the step must hold the record as it was:
    // quantity 10 and margin 1.1.
    FuncoesPublicas::RegistarAnular(DbOrcamento.path(), QStringLiteral("Artigos"), registo, janela.objectName(), 1,
                                    2, QStringLiteral("15"));
    registo.setValue(QStringLiteral("Quantidade"), 15.0);
    registo.setValue(QStringLiteral("Margem"), 1.5); // recomputed by the save
    registo.update(fixtureDoor());
    PilhaAnular.back().Campos[5].Campo = QStringLiteral("quantidade");

    FuncoesPublicas::Anular();
    // The step's field is now spelt "quantidade", and the 10 comes back only if names are matched
    // without regard to case. Margem returns too, since the whole record is restored and not just
    // the typed cell.
    EXPECT_EQ(anularQuantidade(1), 10.0);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM Artigos WHERE ID = 1")).toDouble(), 1.1);
    // Still three articles: the record was updated in place and not inserted again.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong(), 3);
}

TEST_F(AnularTest, ARefusedWriteKeepsTheStepAndTellsTheUser)
{
    escreveNaCelula(2, 2, QStringLiteral("55"));

    OrcamentoBloqueado = true;
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Orçamento Bloqueado para Edição"));
    FuncoesPublicas::Anular();
    EXPECT_EQ(anularQuantidade(2), 55.0);
    // A refused undo must not use up the step or pass it to the redo side, or the user could not
    // try again once the budget is unlocked.
    EXPECT_EQ(NumAnular, 1);
    EXPECT_EQ(NumRefazer, 0);
    OrcamentoBloqueado = false;

    // A value the field refuses: nothing written, the step stays for another try.
    PilhaAnular.back().Campos[2].Valor = db::Value(QString(40, QLatin1Char('x')));
    // Forty characters do not fit in Art, which takes 30. The quantity staying at 55 shows that
    // the other fields of the step were not written on their own.
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    FuncoesPublicas::Anular();
    EXPECT_EQ(anularQuantidade(2), 55.0);
    EXPECT_EQ(NumAnular, 1);
    EXPECT_EQ(NumRefazer, 0);
}

TEST_F(AnularTest, AStepWhoseRecordIsGoneIsDroppedWithAMessage)
{
    escreveNaCelula(1, 2, QStringLiteral("11"));
    escreveNaCelula(2, 2, QStringLiteral("22"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = 2"));
    // Its own message, not the general failure.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5672));
    FuncoesPublicas::Anular();
    // The step for the deleted article 2 leaves the stack without going to redo, so the next undo
    // reaches the edit of article 1.
    EXPECT_EQ(NumAnular, 1);
    EXPECT_EQ(NumRefazer, 0);
    FuncoesPublicas::Anular();
    EXPECT_EQ(anularQuantidade(1), 10.0);
    // Nothing left: Undo goes grey.
    EXPECT_EQ(NumAnular, 0);
    EXPECT_FALSE(principal.activos["Undo"]);
}

// The Undo and Redo tips are in the user's language, the value they would restore quoted.
TEST_F(AnularTest, TheTipsSpeakTheUsersLanguage)
{
    IdiomaActual = 4;
    escreveNaCelula(1, 2, QStringLiteral("11"));
    FuncoesPublicas::Anular();
    EXPECT_EQ(principal.dicas["Redo"], QStringLiteral("Rétablir la valeur '11'"));
    EXPECT_EQ(principal.dicas["Undo"], QStringLiteral("Annuler (Ctrl+Z)"));
    FuncoesPublicas::Refazer();
    EXPECT_TRUE(principal.dicas["Undo"].startsWith(QStringLiteral("Annuler l'entrée '"))) << principal.dicas["Undo"].toStdString();
    EXPECT_EQ(principal.dicas["Redo"], QStringLiteral("Rétablir (Ctrl+Y)"));
    IdiomaActual = 1;
}

TEST_F(AnularTest, StepsBelongToTheFileTheyWereMadeIn)
{
    escreveNaCelula(2, 2, QStringLiteral("55"));
    const QString outro = pasta.path(QStringLiteral("Outra.bvx"));
    db::Database::createFile(outro, [](db::Database &novo) { novo.createTable(anularTabelaArtigos()); });
    DbOrcamento = db::Database::open(outro);
    // The step carries the path of the first file, which is no longer the open one, so it is
    // dropped and nothing is written to the new file.
    FuncoesPublicas::Anular();
    EXPECT_EQ(NumAnular, 0);
    EXPECT_EQ(principal.dicas["Undo"], "Anular (Ctrl+Z)");

    DbOrcamento = db::Database::open(caminho);
    FuncoesPublicas::Anular();
    EXPECT_EQ(anularQuantidade(2), 55.0); // the step went with the file that was closed

    escreveNaCelula(2, 2, QStringLiteral("66"));
    // With a path given, the steps made in that file are forgotten while it is still open.
    FuncoesPublicas::EsqueceAnular(caminho);
    EXPECT_EQ(NumAnular, 0);
}

TEST_F(AnularTest, ThePriceDatabaseIsOnlyWrittenInItsAdministratorMode)
{
    // The same file now stands in for the price database; its step is registered under that
    // database's path.
    DbBaseDados = db::Database::open(caminho); // a price database with an activity table
    db::Recordset registo = DbBaseDados.openRecordset(QStringLiteral("SELECT * FROM Artigos WHERE ID = 3"));
    registo.edit();
    FuncoesPublicas::RegistarAnular(DbBaseDados.path(), QStringLiteral("Artigos"), registo, QStringLiteral("frmActividBD"),
                                    3, 2, QStringLiteral("99"));
    registo.setValue(QStringLiteral("Quantidade"), 99.0);
    registo.update(fixtureDoor());
    // The budget has the same path, so it is closed to leave the price database as the one the
    // step can belong to.
    DbOrcamento.close();

    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("administrador"));
    FuncoesPublicas::Anular();
    EXPECT_EQ(NumAnular, 1);
    // The refusal above kept the step, so the same undo goes through once the mode allows it and
    // brings back 30.
    AdministradorBaseDados = true;
    FuncoesPublicas::Anular();
    EXPECT_EQ(NumAnular, 0);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = 3")).toDouble(), 30.0);
}

TEST_F(AnularTest, UndoOfAnEditInAnotherWindowLeavesTheActiveGridWhereItIs)
{
    escreveNaCelula(2, 2, QStringLiteral("55"));
    // Makes the step look as if it came from another window. The record must still be restored,
    // but the selection at row 3, column 1 belongs to the active grid and may not move.
    PilhaAnular.back().Formulario = QStringLiteral("frmRecursos");
    janela.MSFG->setRow(3);
    janela.MSFG->setCol(1);
    FuncoesPublicas::Anular();
    EXPECT_EQ(anularQuantidade(2), 20.0);
    EXPECT_EQ(janela.MSFG->Row(), 3);
    EXPECT_EQ(janela.MSFG->Col(), 1);
}

} // namespace
