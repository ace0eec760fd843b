/*
 * Checks the supplier list of frmFfornecedores in its two views, balances and register, and what
 * it copies to the clipboard. The fixture inserts suppliers, documents and payments before a test
 * creates the window, and the expected totals follow from those rows. Amounts come in pairs of
 * columns, formatted and then plain: 15 and 16 for documents, 17 and 18 for payments, 19 and 20
 * for the balance. Messages must be announced to the scripted host before the call that shows
 * them.
 */
#include "FixtureComercial.h"

#include "commercial/JanelasComerciais.h"
#include "commercial/suppliers/frmFfornecedores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>

#include <gtest/gtest.h>

class ListaFornecedoresTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();

        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 1}, {"nomefornecedor", "Silva & Filhos"}, {"morada1", "Rua A"}, {"ativo", true}});
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 2}, {"nomefornecedor", "Betões Norte"}, {"ativo", false}});
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 3}, {"nomefornecedor", "Ferragens Silva"}, {"ativo", true}});
        const auto doc = [&](int f, const char *tipo, double total, bool anulada = false) {
            insere(QStringLiteral("Faturas"), {{"fornecedor", f}, {"tipo", tipo}, {"valortotal", total}, {"anulada", anulada}});
        };
        // Supplier 1 owes 1000 + 200 - 150 = 1050; the VF of 300 and the cancelled 999 stay out.
        // Of the payments only the 500 counts, which leaves 550.
        doc(1, "FF", 1000);
        doc(1, "FF", 200);
        doc(1, "CF", -150);
        doc(1, "VF", 300);
        doc(1, "FF", 999, true);
        insere(QStringLiteral("Pagamentos"), {{"fornecedor", 1}, {"valorpagamento", 500.0}, {"anulada", false}});
        insere(QStringLiteral("Pagamentos"), {{"fornecedor", 1}, {"valorpagamento", 100.0}, {"anulada", true}});
        // Totals that cancel out show both and no balance.
        doc(3, "FF", 80.004);
        // The 0.004 left over is less than a cent, so the balance cell must be empty rather than
        // show 0,00.
        insere(QStringLiteral("Pagamentos"), {{"fornecedor", 3}, {"valorpagamento", 80.0}, {"anulada", false}});
    }
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }

    QStringList linha(frmFfornecedores &j, int r, std::initializer_list<int> colunas)
    {
        QStringList t;
        for (int c : colunas)
            t << j.MSFG->TextMatrix(r, c);
        return t;
    }
};

TEST_F(ListaFornecedoresTest, BalancesSkipInvoiceReceiptsAndWhatWasCancelled)
{
    auto *j = qobject_cast<frmFfornecedores *>(WindowRegistry::create(QStringLiteral("frmFfornecedores")));
    ASSERT_TRUE(j);
    ASSERT_EQ(j->MSFG->Rows(), 4);
    // Last registered first.
    EXPECT_EQ(linha(*j, 1, {1, 2, 15, 17, 19}), (QStringList{"3", "Ferragens Silva", "80,00", "80,00", ""}));
    // A supplier with no documents or payments is still listed, with empty cells instead of zeros.
    EXPECT_EQ(linha(*j, 2, {1, 2, 15, 17, 19}), (QStringList{"2", "Betões Norte", "", "", ""}));
    // 1050 reaches the thousands, so its expected text comes from FormataNumero, which leaves the
    // digit grouping to the regional settings.
    EXPECT_EQ(linha(*j, 3, {1, 2, 15, 16, 17, 18, 19, 20}),
              (QStringList{"1", "Silva & Filhos", FuncoesPublicas::FormataNumero(1050, 2), "1050", "500,00", "500", "550,00", "550"}));

    // A filter keeps the view and its balances.
    j->AbreFiltro('S');
    j->Text1->setText(QStringLiteral("silva"));
    j->Text1_KeyDown(ui::vbKeyReturn);
    ASSERT_EQ(j->MSFG->Rows(), 3);
    EXPECT_EQ(linha(*j, 2, {2, 19}), (QStringList{"Silva & Filhos", "550,00"}));

    // The register view.
    j->Check1->click();
    // All three suppliers are back: changing the view drops the name filter.
    ASSERT_EQ(j->MSFG->Rows(), 4);
    EXPECT_EQ(linha(*j, 2, {2, 8, 19}), (QStringList{"Betões Norte", "Não Ativo", ""}));
    EXPECT_EQ(linha(*j, 3, {2, 3, 8}), (QStringList{"Silva & Filhos", "Rua A", "Ativo"}));
}

TEST_F(ListaFornecedoresTest, CopyLeavesOutTheFormattedAmounts)
{
    auto *j = qobject_cast<frmFfornecedores *>(WindowRegistry::create(QStringLiteral("frmFfornecedores")));
    ASSERT_TRUE(j);
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    // With just this one cell selected nothing is copied and no message is announced, so the
    // earlier clipboard text must survive.
    j->MSFG->select(1, 5, 1, 5);
    j->Copiar();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));

    j->MSFG->select(2, 2, 3, 20);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Dados copiados para o Clipboard"));
    j->Copiar();
    // Columns 2 to 20 are 19, less the formatted 15, 17 and 19: 16 fields a row. These twelve tabs
    // are columns 3 to 14, empty in the balance view even for supplier 1, whose address shows only
    // in the register.
    const QString vazias = QString(12, QLatin1Char('\t'));
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Betões Norte\t") + vazias + QStringLiteral("\t\t\r\nSilva & Filhos\t") + vazias + QStringLiteral("1050\t500\t550"));
    EXPECT_TRUE(scriptedHost().drained());
}
