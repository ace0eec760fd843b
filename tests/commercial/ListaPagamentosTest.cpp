#include "FixtureComercial.h"

#include "commercial/payments/frmFPagamentos.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

class ListaPagamentosTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
        const auto pagamento = [&](int n, const char *nome, QDate dia, double valor, bool anulada) {
            insere(QStringLiteral("Pagamentos"), {{"npagamento", n}, {"fornecedor", n * 10}, {"nomefornecedor", nome},
                                                  {"datapagamento", dia}, {"valorpagamento", valor}, {"anulada", anulada}});
        };
        pagamento(1, "Silva & Filhos", {2024, 3, 5}, 1234.5, false);
        pagamento(2, "Ferragens Silva", {2022, 1, 5}, 50, true);
        pagamento(3, "Betões Norte", {2023, 6, 1}, 10, false);
    }
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    static QStringList coluna(frmFPagamentos &j, int c)
    {
        QStringList t;
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            t << j.MSFG->TextMatrix(r, c);
        return t;
    }
};

TEST_F(ListaPagamentosTest, ListsNewestFirstFiltersSortsByDateAndShowsCancelledInRed)
{
    auto *j = qobject_cast<frmFPagamentos *>(WindowRegistry::create(QStringLiteral("frmFPagamentos")));
    ASSERT_TRUE(j);
    EXPECT_EQ(coluna(*j, frmFPagamentos::colNumero), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmFPagamentos::colValor), FuncoesPublicas::FormataNumero(1234.5, 2));
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmFPagamentos::colFornecedor), QStringLiteral("10"));
    j->MSFG->setRow(2);
    j->MSFG->setCol(frmFPagamentos::colNome);
    EXPECT_EQ(j->MSFG->CellForeColor(), 255);
    j->MSFG->setRow(1);
    EXPECT_NE(j->MSFG->CellForeColor(), 255);
    // The payment window is part of the program.
    EXPECT_TRUE(j->CommandB1->isEnabled());

    // The date sorts by its day: the oldest first, then the newest first; the red of the
    // cancelled payment goes with it.
    const auto vermelhas = [&] {
        QStringList v;
        for (int r = 1; r < j->MSFG->Rows(); ++r) {
            const ui::FlexCellStyle *e = j->MSFG->cellStyle(r, frmFPagamentos::colNome);
            if (e && e->foreColor == 255)
                v << j->MSFG->TextMatrix(r, frmFPagamentos::colNumero);
        }
        return v;
    };
    j->OrdenaCabecalho(frmFPagamentos::colData);
    EXPECT_EQ(coluna(*j, frmFPagamentos::colNumero), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(vermelhas(), QStringList{"2"});
    j->OrdenaCabecalho(frmFPagamentos::colData);
    EXPECT_EQ(coluna(*j, frmFPagamentos::colNumero), (QStringList{"1", "3", "2"}));
    EXPECT_EQ(vermelhas(), QStringList{"2"});

    // A filter typed in lower case keeps both Silvas; the refresh drops it.
    j->AbreFiltro('S');
    j->Text1->setText(QStringLiteral("silva"));
    j->Text1_KeyDown(ui::vbKeyReturn);
    EXPECT_EQ(coluna(*j, frmFPagamentos::colNome), (QStringList{"Ferragens Silva", "Silva & Filhos"}));
    j->Actualizar();
    EXPECT_EQ(coluna(*j, frmFPagamentos::colNumero), (QStringList{"3", "2", "1"}));

    // A payment recovered elsewhere turns black when its row is read again.
    altera([](db::Database &base) { base.execute(fixtureDoor(), QStringLiteral("UPDATE Pagamentos SET anulada = 0 WHERE npagamento = 2")); });
    j->ActualizaLinha(2);
    j->MSFG->setRow(2);
    j->MSFG->setCol(frmFPagamentos::colNome);
    EXPECT_EQ(j->MSFG->CellForeColor(), 0);
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmFPagamentos::colAnulada), QStringLiteral("False"));
}

// Colouring the cancelled payments moves no cell: each move would have the main window lay out
// its status strip again, once per cell of every row of a long list.
TEST_F(ListaPagamentosTest, AReloadColoursTheCancelledRowsWithoutMovingTheCurrentCell)
{
    auto *j = qobject_cast<frmFPagamentos *>(WindowRegistry::create(QStringLiteral("frmFPagamentos")));
    ASSERT_TRUE(j);
    for (int n = 4; n < 10; ++n)
        insere(QStringLiteral("Pagamentos"), {{"npagamento", n}, {"fornecedor", 40}, {"nomefornecedor", "Tintas Sul"},
                                              {"datapagamento", QDate(2024, 4, n)}, {"valorpagamento", 5.0}, {"anulada", n % 2 == 0}});
    int movimentos = 0;
    QObject::connect(j->MSFG, &ui::FlexGrid::SelChange, j, [&] { ++movimentos; });
    j->Actualizar();
    // The current row is put back once, whatever the number of rows.
    EXPECT_LE(movimentos, 1);
    EXPECT_EQ(j->MSFG->Row(), 1);
    const ui::FlexCellStyle *e = j->MSFG->cellStyle(6, frmFPagamentos::colNome); // payment 4
    ASSERT_TRUE(e);
    EXPECT_EQ(e->foreColor, 255);
    EXPECT_EQ(j->MSFG->cellStyle(5, frmFPagamentos::colNome), nullptr); // payment 5
}

// A day read once per stored text shows in every row that holds it, beside its own day number, and
// a payment without a date shows neither.
TEST_F(ListaPagamentosTest, EachPaymentShowsTheDayItHoldsHoweverOftenItRepeats)
{
    insere(QStringLiteral("Pagamentos"), {{"npagamento", 4}, {"fornecedor", 40}, {"nomefornecedor", "Norte"}, {"valorpagamento", 1.0}});
    for (int n = 5; n <= 6; ++n)
        insere(QStringLiteral("Pagamentos"), {{"npagamento", n}, {"fornecedor", 40}, {"nomefornecedor", "Norte"},
                                              {"datapagamento", QDate(2024, 3, 5)}, {"valorpagamento", 1.0}, {"anulada", false}});
    auto *j = qobject_cast<frmFPagamentos *>(WindowRegistry::create(QStringLiteral("frmFPagamentos")));
    ASSERT_TRUE(j);
    const QLocale local = FuncoesPublicas::regionalSettings();
    const auto dia = [&](QDate d) { return local.toString(d, QLocale::ShortFormat); };
    const auto numero = [](QDate d) { return QString::number(d.toJulianDay() - QDate(1899, 12, 30).toJulianDay()); };
    const QDate marco(2024, 3, 5);
    EXPECT_EQ(coluna(*j, frmFPagamentos::colNumero), (QStringList{"6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(coluna(*j, frmFPagamentos::colData),
              (QStringList{dia(marco), dia(marco), "", dia({2023, 6, 1}), dia({2022, 1, 5}), dia(marco)}));
    EXPECT_EQ(coluna(*j, frmFPagamentos::colDia),
              (QStringList{numero(marco), numero(marco), "", numero({2023, 6, 1}), numero({2022, 1, 5}), numero(marco)}));
    EXPECT_EQ(coluna(*j, frmFPagamentos::colAnulada), (QStringList{"False", "False", "False", "False", "True", "False"}));
}
