/*
 * Checks that selections by work, owner or document id treat a quote in the value as plain text.
 * The test fills the fixture's database with codes that differ only in their quotes, then counts
 * the rows each selection returns. The expected counts follow from the rows inserted here, so
 * adding a row means working them out again.
 */
#include "costcontrol/FixtureControlo.h"

#include "costcontrol/data/SelecoesControlo.h"
#include "support/Fixture.h"

class SelecoesControloTest : public FixtureControlo
{
protected:
    // Counts from the current row and leaves the cursor at the end, so a recordset whose values
    // are still needed is not passed here; the test selects the work again to count it.
    static int conta(db::Recordset rs)
    {
        int n = 0;
        for (; !rs.eof(); rs.moveNext())
            ++n;
        return n;
    }
};

TEST_F(SelecoesControloTest, ACodeHoldingAQuoteSelectsExactlyItsOwnRows)
{
    db::Database base = db::Database::open(caminho());
    // Near twins of O'C: one quote more at the end, none, and the quote doubled as SQL escapes it.
    // Only the last is not in execution.
    const struct
    {
        const char *obra;
        const char *dono;
        bool emExecucao;
        bool controlada;
    } obras[] = {{"O'C", "D'Ana", true, true}, {"O'C'", "D'Ana", true, true}, {"OC", "Rui", true, true}, {"O''C", "D'Ana", false, true}};
    for (const auto &o : obras) {
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO obras (obra, donoobra, Estado, controleplaneamento) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(o.obra), QString::fromLatin1(o.dono), o.emExecucao, o.controlada});
        // Supplier and order number are the same for all four, so only the work's code can single
        // out one order.
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Encomendas (obra, Fornecedor, NEncomenda) VALUES (?, 7, 1)"), {QString::fromLatin1(o.obra)});
    }
    // The month of a work: its first day and its last evening belong to it, the next month's first day does not.
    for (const char *dia : {"2024-02-01 00:00:00", "2024-02-29 23:00:00", "2024-03-01 00:00:00"})
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO obrasmensal (obra, data) VALUES (?, ?)"), {QStringLiteral("O'C"), QString::fromLatin1(dia)});
    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Conferencias (ID, tipodoc, nrmov) VALUES (?, ?, ?)"),
                 {QStringLiteral("12'A"), QStringLiteral("FF"), qint64(3)});

    db::Recordset obra = SelecoesControlo::Obra(base, QStringLiteral("O'C"));
    ASSERT_FALSE(obra.eof());
    EXPECT_EQ(obra.value(QStringLiteral("obra")).toText(), QStringLiteral("O'C"));
    EXPECT_EQ(conta(SelecoesControlo::Obra(base, QStringLiteral("O'C"))), 1);
    EXPECT_EQ(conta(SelecoesControlo::ListaObras(base, false)), 4);
    EXPECT_EQ(conta(SelecoesControlo::ListaObras(base, true)), 3);
    // O'C and O'C' remain: OC has another owner and O''C is not in execution.
    EXPECT_EQ(conta(SelecoesControlo::ObrasControladas(base, true, QStringLiteral("D'Ana"))), 2);
    EXPECT_EQ(conta(SelecoesControlo::NotaEncomenda(base, QStringLiteral("O'C'"), 7, 1)), 1);
    // Any day of the month selects it: the 15th finds the rows of 1 and 29 February.
    EXPECT_EQ(conta(SelecoesControlo::MesObra(base, QStringLiteral("O'C"), QDate(2024, 2, 15))), 2);
    EXPECT_EQ(conta(SelecoesControlo::MesesObra(base, QStringLiteral("O'C"))), 3);
    EXPECT_EQ(conta(SelecoesControlo::Conferencia(base, QStringLiteral("12'A"), QStringLiteral("FF"), 3)), 1);
}
