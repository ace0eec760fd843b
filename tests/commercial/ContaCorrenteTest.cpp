/*
 * Checks a supplier's current account at three levels: the movements and running balances computed
 * from the database, the window that shows them, and the position the grid opens at. Invoices and
 * payments are inserted through two helpers, and amounts stored as decimals are compared as whole
 * cents. A last group tests, without a database, where an account starts after its latest zero
 * balance. Windows are freed by the tests themselves, so TearDown only clears the registry.
 */
#include "commercial/data/ContaCorrente.h"
#include "commercial/payments/frmFContaCorrente.h"
#include "commercial/suppliers/frmFFornecimentos.h"

#include "commercial/FixtureComercial.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QApplication>

#include <gtest/gtest.h>

class ContaCorrenteTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    // The supplier's reference is always "R", and the supplier is 5 unless given. The unpaid flag
    // is the same for all rows, so it plays no part in the differences tested.
    void documento(const char *tipo, int numero, QDate dia, double total, bool anulada = false, int fornecedor = 5)
    {
        insere(QStringLiteral("Faturas"), {{"tipo", tipo}, {"nfatura", numero}, {"fornecedor", fornecedor}, {"data", dia},
                                           {"valortotal", total}, {"anulada", anulada}, {"pago", false}, {"reffornecedor", "R"}});
    }
    void pagamento(int numero, QDate dia, double valor, bool anulada = false)
    {
        insere(QStringLiteral("Pagamentos"),
               {{"npagamento", numero}, {"fornecedor", 5}, {"datapagamento", dia}, {"valorpagamento", valor}, {"anulada", anulada}});
    }
};

TEST_F(ContaCorrenteTest, DebitsCreditsAndBalancesByDate)
{
    // The first payment is inserted before the documents although it is dated later than one of
    // them, so the order of the result has to come from the dates.
    pagamento(1, {2024, 3, 10}, 400);
    documento("FF", 1, {2024, 3, 5}, 1000);
    documento("VF", 2, {2024, 3, 10}, 300);
    documento("CF", 3, {2024, 3, 11}, -250);
    documento("FF", 4, {2024, 3, 12}, 0);
    // These three rows must leave no trace: a cancelled document, one of another supplier and a
    // cancelled payment. The 999 would stand out in the totals.
    documento("FF", 5, {2024, 3, 12}, 999, true);
    documento("FF", 6, {2024, 3, 12}, 999, false, 6);
    pagamento(2, {2024, 3, 12}, 50, true);

    db::Database base = db::Database::open(caminho());
    const ContaCorrente::Conta c = ContaCorrente::Le(base, 5);
    struct Esperado
    {
        const char *tipo;
        std::optional<qint64> debito, credito;
        // VF enters both sides with 300 and leaves the balance at 1000. The payment takes it to
        // 600. CF is stored as -250 and becomes a credit of 250, leaving 350. A document of zero
        // is a credit of 0, not an empty one.
        qint64 saldo;
    } esperado[] = {{"FF", 100000, std::nullopt, 100000}, {"VF", 30000, 30000, 100000}, {"PG", std::nullopt, 40000, 60000},
                    {"CF", std::nullopt, 25000, 35000},   {"FF", std::nullopt, 0, 35000}};
    ASSERT_EQ(c.movimentos.size(), std::size(esperado));
    for (std::size_t i = 0; i < std::size(esperado); ++i) {
        EXPECT_EQ(c.movimentos[i].tipo, QString::fromLatin1(esperado[i].tipo)) << i;
        EXPECT_EQ(c.movimentos[i].debito, esperado[i].debito) << i;
        EXPECT_EQ(c.movimentos[i].credito, esperado[i].credito) << i;
        EXPECT_EQ(c.movimentos[i].saldo, esperado[i].saldo) << i;
    }
    // Debits are 1000 + 300 and credits 300 + 400 + 250 + 0. Their difference, 350, is the last
    // balance.
    EXPECT_EQ(c.totaldebito, 130000);
    EXPECT_EQ(c.totalcredito, 95000);

    // The window shows the same, a zero as "0,00".
    std::unique_ptr<frmFContaCorrente> j(qobject_cast<frmFContaCorrente *>(WindowRegistry::create(QStringLiteral("frmFContaCorrente"))));
    ASSERT_TRUE(j);
    j->Fornecedor = 5;
    j->nomefornecedor = QStringLiteral("Silva");
    // Supplier and name are set before loading because the rows and the title depend on them. Five
    // movements and the header make six rows.
    ASSERT_TRUE(j->Form_Load());
    ASSERT_EQ(j->MSFG->Rows(), 6);
    EXPECT_EQ(j->MSFG->TextMatrix(5, frmFContaCorrente::colCredito), QStringLiteral("0,00"));
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmFContaCorrente::colSaldo), FuncoesPublicas::FormataNumero(600, 2));
    // The reference joins the supplier's own with the number the document has here.
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFContaCorrente::colRef), QStringLiteral("R (n/ref. 1)"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFContaCorrente::colData), QStringLiteral("05-03-2024"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Conta Corrente: Silva"));
    EXPECT_EQ(j->MSFG->Row(), 5) << "the latest line is the current one";
    EXPECT_EQ(j->MSFG->Col(), frmFContaCorrente::colRef);
}

// From the documents' list, "Current Account" opens on the supplier's latest line, in sight at the
// grid's foot with the lines before it filling the grid above it; all in sight from the first when
// they fit.
TEST_F(ContaCorrenteTest, TheAccountOpensOnItsLatestLineWithTheLinesBeforeItFillingTheGrid)
{
    // A supplier of a few documents, then one of many, each the list's first row once entered.
    for (const auto &[fornecedor, documentos] : {std::pair{7, 3}, std::pair{8, 60}}) {
        SCOPED_TRACE(documentos);
        for (int n = 1; n <= documentos; ++n)
            documento("FF", n, QDate(2024, 1, 1).addDays(n), 10 * n, false, fornecedor);
        auto *lista = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
        ASSERT_TRUE(lista);
        lista->MSFG->setRow(1);
        // The starting values cannot pass the checks below, so a handler that never ran, or found
        // no grid, shows up as a failure.
        struct
        {
            int linhas = 0, linha = -1, coluna = -1, topo = -1;
            bool inteira = false, cheia = false;
        } visto;
        scriptedHost().expectModal(
            [&visto](QWidget &janela) {
                // The geometry is only meaningful once the window is shown and pending layout
                // events have run.
                janela.show();
                QCoreApplication::processEvents();
                const ui::FlexGrid *g = janela.findChild<const ui::FlexGrid *>(QStringLiteral("MSFG"));
                if (!g)
                    return 0;
                const int ultima = g->Rows() - 1;
                const QRect celula = g->cellRect(ultima, frmFContaCorrente::colRef);
                const int fundo = g->viewport()->geometry().bottom();
                // The last line counts as in sight when its cell ends at or above the foot of the
                // viewport. The grid counts as full when the space left under that cell is less
                // than one row high.
                visto = {g->Rows() - 1, g->Row(), g->Col(), g->TopRow(), celula.isValid() && celula.bottom() <= fundo,
                         // No room is left below the last line for the one above the top.
                         fundo - celula.bottom() < celula.height()};
                return 0;
            },
            QStringLiteral("frmFContaCorrente"));
        // The click opens the modal window and the handler fills visto before it returns, so the
        // values can be read straight after.
        lista->CommandB1_Click();
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
        EXPECT_EQ(visto.linhas, documentos);
        EXPECT_EQ(visto.linha, documentos) << "the latest line is the current one";
        EXPECT_EQ(visto.coluna, frmFContaCorrente::colRef);
        EXPECT_TRUE(visto.inteira) << "the latest line is in sight";
        // With three lines, empty space below the last is normal, so the full-grid check is made
        // for the long account alone.
        if (documentos == 3) {
            EXPECT_EQ(visto.topo, 1) << "every line fits, from the first";
        } else {
            EXPECT_GT(visto.topo, 1);
            EXPECT_TRUE(visto.cheia) << "the lines before the latest fill the grid; the top row is " << visto.topo;
        }
        delete lista;
    }
}

TEST(ContaCorrenteZero, StartsAfterTheLastZeroBalance)
{
    // Builds movements that carry nothing but a balance, since the function under test is given no
    // other data here.
    const auto desde = [](std::vector<qint64> saldos) {
        std::vector<ContaCorrente::Movimento> m(saldos.size());
        for (std::size_t i = 0; i < saldos.size(); ++i)
            m[i].saldo = saldos[i];
        return ContaCorrente::DesdeUltimoZero(m);
    };
    // The result is the index after the last zero: here zeros are at 1 and 3, so it is 4. When the
    // last balance is itself zero the result equals the size, meaning nothing is left, and with no
    // zero it is 0.
    EXPECT_EQ(desde({10000, 0, 5000, 0, 2000}), 4u);
    EXPECT_EQ(desde({50000, 0, 20000}), 2u);
    EXPECT_EQ(desde({50000, 0, 20000, 0}), 4u);
    EXPECT_EQ(desde({50000, 20000}), 0u);
    EXPECT_EQ(desde({}), 0u);
}
