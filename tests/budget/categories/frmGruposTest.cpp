/*
 * Exercises the window that lists, renames, inserts and removes resource groups, checking both its
 * grid and the Grupos table. Most tests set the data up first, open the window with abre, select
 * cells and then trigger a button or handler. Changes made directly in the database show in the
 * grid only after Actualizar. While re-budgeting there is a second table, ROGrupos, and the tests
 * pin down which actions reach it.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/categories/frmGrupos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QLineEdit>

#include <memory>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

class frmGruposTest : public ::testing::Test
{
protected:
    std::unique_ptr<frmGrupos> abre()
    {
        auto w = std::make_unique<frmGrupos>();
        w->Actualizar();
        return w;
    }
    // Finds the grid row that shows a group. Row 0 is the heading, so the search starts at 1 and 0
    // can mean that the group is not listed.
    static int linha(const frmGrupos &w, qint64 id)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.IdLinha(r) == id)
                return r;
        return 0;
    }
    static void escreve(frmGrupos &w, int de, int ate, const QString &texto)
    {
        // Follows the steps of a user: select the name cells, open the editor with the key, type,
        // leave the box. Leaving is what writes the name, to every row selected.
        w.MSFG->select(de, frmGrupos::ColNome, ate, frmGrupos::ColNome);
        int f2 = 113;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        // A global that outlives the window, so it is cleared here in case an earlier edit left it
        // set.
        EdicaoCancelada = false;
        w.TXT_LostFocus();
    }
    static qint64 conta(const QString &sql) { return DbOrcamento.scalar(sql).toLong(); }
    // A group nothing uses, appended to Grupos.
    qint64 novoGrupo(const QString &nome)
    {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {nome});
        return DbOrcamento.lastInsertId();
    }
    // The tables are created, then filled, and the mode is switched on last. Groups added before
    // the call are part of the copy, so tests create theirs first.
    static void rebudgeting()
    {
        BasesDeDados::CriarTabelasReorcamentacao();
        BasesDeDados::CopiarDadosReorcamentacao();
        ModoReorcamentacao = true;
    }

    FixtureOrcamento f;
};

TEST_F(frmGruposTest, ListsTheGroupsAndInsertsABlankOneAtTheEndWithTheCursorOnIt)
{
    auto w = abre();
    const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM Grupos"));
    // One row more than there are groups, for the heading.
    ASSERT_EQ(w->MSFG->Rows(), antes + 1);
    EXPECT_EQ(w->property("NRegistos").toLongLong(), antes);
    w->Inserir->click();
    const qint64 id = conta(QStringLiteral("SELECT MAX(ID) FROM Grupos"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {id}).toText(), QStringLiteral(" "));
    EXPECT_EQ(w->MSFG->Rows(), antes + 2);
    EXPECT_EQ(w->IdLinha(w->MSFG->Row()), id);
    EXPECT_EQ(w->MSFG->Col(), int(frmGrupos::ColNome));
}

TEST_F(frmGruposTest, ANameTypedOverSeveralRowsIsWrittenToEachAndPastingIntoItsOwnRowDoesNothing)
{
    const qint64 g1 = novoGrupo(QStringLiteral("Um")), g2 = novoGrupo(QStringLiteral("Dois"));
    auto w = abre();
    escreve(*w, linha(*w, g1), linha(*w, g2), QStringLiteral("Acabamentos"));
    for (qint64 g : {g1, g2})
        EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {g}).toText(), QStringLiteral("Acabamentos"));

    // Gives g2 a name of its own again behind the window's back, so the grid has to be reloaded
    // before copying.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Grupos SET Nome = 'Dois' WHERE ID = ?"), {g2});
    w->Actualizar();
    w->MSFG->select(linha(*w, g2), frmGrupos::ColNome, linha(*w, g2), frmGrupos::ColNome);
    w->Copiar();
    w->colar();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {g2}).toText(), QStringLiteral("Dois"));
    // The same copy pasted into another row does change it, which shows that the paste above had
    // something to write and left its own row alone.
    w->MSFG->select(linha(*w, g1), frmGrupos::ColNome, linha(*w, g1), frmGrupos::ColNome);
    w->colar();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {g1}).toText(), QStringLiteral("Dois"));
}

TEST_F(frmGruposTest, RemovingKeepsUsedGroupsAndTheLastOne)
{
    // Used only by a re-budgeting resource: Grupos still names it there.
    const qint64 livre = novoGrupo(QStringLiteral("Livre"));
    const qint64 soRO = novoGrupo(QStringLiteral("Só RO"));
    rebudgeting();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE RORecursos SET Grupo = ? WHERE ID = ?"), {soRO, f.R1});
    auto w = abre();
    // Kept for comparison: a refused removal must leave the grid as long as it was.
    const int linhas = w->MSFG->Rows();
    // One group is used in the ordinary tables and the other just in RORecursos; both are refused
    // with the same message.
    for (qint64 usado : {f.grupo, soRO}) {
        w->MSFG->select(linha(*w, usado), frmGrupos::ColNome, linha(*w, usado), frmGrupos::ColNome);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1053));
        w->Remover->click();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Grupos WHERE ID = %1").arg(usado)), 1);
        EXPECT_EQ(w->MSFG->Rows(), linhas);
    }
    w->MSFG->select(linha(*w, livre), frmGrupos::ColNome, linha(*w, livre), frmGrupos::ColNome);
    w->Remover->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Grupos WHERE ID = %1").arg(livre)), 0);
    EXPECT_EQ(w->MSFG->Rows(), linhas - 1);

    // One group left: nothing, and no message.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos WHERE ID <> ?"), {f.grupo});
    w->Actualizar();
    ASSERT_EQ(w->MSFG->Rows(), 2);
    // This group is in use and brought up message 1053 in the loop above. No message is scripted
    // now, so the check for the last group has to come before the check for use.
    w->MSFG->select(1, frmGrupos::ColNome, 1, frmGrupos::ColNome);
    w->Remover->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Grupos")), 1);
}

TEST_F(frmGruposTest, WhileRebudgetingRenamesOnlyGruposAndInsertsIntoBothWithOneId)
{
    rebudgeting();
    // Read before the rename, to show afterwards that the copy kept its old name.
    const QString ro = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROGrupos WHERE ID = ?"), {f.grupo}).toText();
    auto w = abre();
    escreve(*w, linha(*w, f.grupo), linha(*w, f.grupo), QStringLiteral("Estrutura"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {f.grupo}).toText(), QStringLiteral("Estrutura"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROGrupos WHERE ID = ?"), {f.grupo}).toText(), ro);

    w->Inserir_Click();
    const qint64 id = conta(QStringLiteral("SELECT MAX(ID) FROM Grupos"));
    // The new row must have the same id in both tables, since resources in either set refer to a
    // group by its id.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ROGrupos WHERE ID = %1").arg(id)), 1);
}

TEST_F(frmGruposTest, ALockedBudgetRefusesInsertionAndAnEmptyTableLoadsEmpty)
{
    f.reabre(true);
    auto w = abre();
    const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM Grupos"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w->Inserir->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Grupos")), antes);
    EXPECT_EQ(w->MSFG->Rows(), antes + 1);

    // The budget is reopened unlocked under the same window, which picks up the change with
    // Actualizar.
    f.reabre(false);
    // Resources name their group, so they are emptied before Grupos.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Actividades"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos"));
    w->Actualizar();
    // Just the heading is left.
    EXPECT_EQ(w->MSFG->Rows(), 1);
    EXPECT_EQ(w->property("NRegistos").toInt(), 0);
    w->Remover_Click(); // nothing to remove, nothing asked
}

} // namespace
