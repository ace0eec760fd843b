/*
 * Plays edits and buttons on the window that lists one month's awarded works, then compares the
 * grid with the stored register. Tests seed rows with linhaAdj, load the window on a month label,
 * and read the table back through carteira, which gives each row as day, name and value in one
 * text. Rows of every month share that table, so a change that strays outside the loaded month
 * shows up there.
 */
#include "EscreveIndicadores.h"
#include "tenders/FixtureOrcamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "indicators/monthly/frmControleObrasAdj.h"

// The register's folder with its backlog; today is 18 June 2026.
class frmControleObrasAdjTest : public FixtureOrcamentos
{
protected:
    // A window loaded on a month label.
    std::unique_ptr<frmControleObrasAdj> janela(const QString &mes)
    {
        auto j = std::make_unique<frmControleObrasAdj>();
        // The month must be set before load, which returns false for a label that is not a month,
        // as with META: in the first test. A failed load is reported here but the window is still
        // returned.
        j->setData(mes);
        EXPECT_TRUE(j->load());
        return j;
    }
};

TEST_F(frmControleObrasAdjTest, AnEditWritesOnlyItsFieldAndOneTypedValueFillsTheSelection)
{
    linhaAdj(QDate(2024, 3, 5), QStringLiteral("26001 - Escola"), 1000);
    linhaAdj(QDate(2024, 3, 20), QStringLiteral("26002 - Ponte"), 2000);
    linhaAdj(QDate(2024, 2, 10), QStringLiteral("25001 - Casa"), 500);
    frmControleObrasAdj semMes;
    semMes.setData(QStringLiteral("META:"));
    EXPECT_FALSE(semMes.load());

    const auto j = janela(QStringLiteral("mar/2024"));
    EXPECT_EQ(j->windowTitle().toStdString(), "mar/2024");
    // The title row and the two March works; the February row is in the table but not in the grid.
    ASSERT_EQ(j->MSFG->Rows(), 3);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmControleObrasAdj::ColObra).toStdString(), "26001 - Escola");
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmControleObrasAdj::ColValor), FuncoesPublicas::FormataNumero(2000, 0));

    // 1234,5 over both rows of the value column: both values, names and days kept.
    const QString valor = QStringLiteral("1234") + FuncoesPublicas::regionalSettings().decimalPoint() + QStringLiteral("5");
    escreve(*j, 1, 2, frmControleObrasAdj::ColValor, valor);
    // The February row keeps its 500, which shows that filling the selection stays within the
    // selected rows.
    const QStringList depois = {QStringLiteral("2024-03-05 26001 - Escola 1234.5"), QStringLiteral("2024-03-20 26002 - Ponte 1234.5"),
                                QStringLiteral("2024-02-10 25001 - Casa 500")};
    EXPECT_EQ(carteira(), depois);

    // Esc, and a value the evaluator refuses (with its message), write nothing.
    escreve(*j, 1, 1, frmControleObrasAdj::ColObra, QStringLiteral("Outra"), true);
    scriptedHost().expectMessage(MsgAnswer::Ok);
    escreve(*j, 2, 2, frmControleObrasAdj::ColValor, QStringLiteral("12+"));
    // One message for both attempts: the edit left with Esc raised none.
    EXPECT_EQ(mensagensVistas().size(), 1);
    EXPECT_EQ(carteira(), depois);
    // The grid shows the value without decimals while the table holds 1234.5.
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmControleObrasAdj::ColValor), FuncoesPublicas::FormataNumero(1234.5, 0));

    // A new name keeps the value.
    escreve(*j, 2, 2, frmControleObrasAdj::ColObra, QStringLiteral("26002 - Ponte nova"));
    // The stored value is still 1234.5, so renaming does not write back the rounded figure on
    // screen.
    EXPECT_EQ(carteira().at(1).toStdString(), "2024-03-20 26002 - Ponte nova 1234.5");
}

TEST_F(frmControleObrasAdjTest, CopyingAddsThePreviousMonthEachTimeAndRowsAreInsertedAndDeleted)
{
    linhaAdj(QDate(2023, 12, 7), QStringLiteral("25001 - Casa"), 10);
    const auto j = janela(QStringLiteral("jan/2024"));
    // Only the title row: the December work does not belong to January.
    EXPECT_EQ(j->MSFG->Rows(), 1);

    // Nothing to delete: nothing is asked.
    j->Eliminar_Click();
    EXPECT_TRUE(mensagensVistas().isEmpty());

    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("mês anterior"));
    j->Copiar_Click();
    // Each Yes appends another copy without looking for duplicates, and the No before wrote
    // nothing. The month before January 2024 is December 2023, and its row of the 7th arrives
    // dated 2024-01-01, twice.
    for (int k = 0; k < 2; ++k) {
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("mês anterior"));
        j->Copiar_Click();
    }
    EXPECT_EQ(carteira(), QStringList({QStringLiteral("2023-12-07 25001 - Casa 10"), QStringLiteral("2024-01-01 25001 - Casa 10"),
                                       QStringLiteral("2024-01-01 25001 - Casa 10")}));
    ASSERT_EQ(j->MSFG->Rows(), 3);

    j->Inserir_Click();
    ASSERT_EQ(j->MSFG->Rows(), 4);
    EXPECT_TRUE(j->MSFG->TextMatrix(3, frmControleObrasAdj::ColObra).isEmpty());
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmControleObrasAdj::ColValor).toStdString(), "0");
    // The inserted row is stored at once, on the first day of the month with value 0. The two
    // spaces surround its empty name.
    EXPECT_EQ(carteira().at(3).toStdString(), "2024-01-01  0");

    // Only the current row goes, after a Yes.
    j->MSFG->select(1, 2, 3, 2);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("eliminar"));
    j->Eliminar_Click();
    EXPECT_EQ(j->MSFG->Rows(), 3);
    EXPECT_EQ(carteira().size(), 3);
}

TEST_F(frmControleObrasAdjTest, ImportCountsTheTendersAwardedInTheMonthAndAddsNothing)
{
    linhaAdj(QDate(2024, 3, 5), QStringLiteral("26001 - Escola"), 1000);
    // Code 0 counts as awarded in either type, and the first day of the month is included, so 15
    // and 1 March make 2; 1 April falls just outside.
    const std::pair<db::Value, QDate> tenders[] = {
        {QStringLiteral("0"), QDate(2024, 3, 15)}, {qint64(0), QDate(2024, 3, 1)}, // awarded, as text and as a number
        {QStringLiteral("1"), QDate(2024, 3, 10)}, {QStringLiteral("-1"), QDate(2024, 3, 11)}, // not awarded, not set
        {QStringLiteral("0"), QDate(2024, 4, 1)},                                            // another month
    };
    for (const auto &[codigo, dia] : tenders)
        orcamento({{"resultado_adjudicada", codigo}, {"resultado_dataadjudicacao", db::Value(dia)}});
    const auto j = janela(QStringLiteral("mar/2024"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2 propostas adjudicadas neste mês"));
    j->Importar_Click();
    EXPECT_EQ(mensagensVistas().size(), 1);
    // Still the title and the one seeded work, since the import reports the count and writes
    // nothing.
    EXPECT_EQ(j->MSFG->Rows(), 2);
    EXPECT_EQ(carteira().size(), 1);
}
