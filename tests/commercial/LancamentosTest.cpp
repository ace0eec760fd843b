/*
 * Checks the entries that frmFLancamentos makes from supplier documents: a row for each line's
 * amount and, where the line has VAT, a second row for that. A test first inserts its documents
 * and then creates the window through WindowRegistry, since the grid is read just as creation
 * leaves it. The clock is set beforehand to 1 January 2027, and its year decides which documents
 * appear. Clock, regional settings and loaded windows outlive a single test, so the fixture resets
 * them afterwards.
 */
#include "commercial/FixtureComercial.h"

#include "commercial/payments/frmFLancamentos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>

class LancamentosTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
        Relogio::DefineAgora(QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
    }
    // Windows are deleted while the clock, the regional settings and the base fixture are still in
    // place; only then is each of these put back.
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        Relogio::DefineAgora({});
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    // Inserts one Faturas row and one ListaFornecimentos row per pair of net amount and VAT. The
    // lines repeat the document's number, date, supplier and type, and nothing else here ties them
    // to it. An empty db::Value stands for a VAT never filled in.
    void documento(int numero, const QDate &dia, bool anulada, const std::vector<std::pair<double, db::Value>> &linhas,
                   int fornecedor = 5)
    {
        insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", numero}, {"fornecedor", fornecedor}, {"nomefornecedor", "Silva"},
                                           {"reffornecedor", QStringLiteral("R%1").arg(numero)}, {"data", dia},
                                           {"datapagamento", dia.addDays(30)}, {"anulada", anulada}});
        for (const auto &[semIva, iva] : linhas)
            insere(QStringLiteral("ListaFornecimentos"),
                   {{"nfornecimento", numero}, {"data", dia}, {"fornecedor", fornecedor}, {"tipodocumento", "FF"}, {"obra", "OB1"},
                    {"valorsemiva", semIva}, {"valoriva", iva}});
    }
    static QStringList coluna(const JanelaListaComercial &j, int c)
    {
        QStringList t;
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            t << j.MSFG->TextMatrix(r, c);
        return t;
    }
};

TEST_F(LancamentosTest, ADocumentsEntriesAreItsOwnLinesNotThoseOfItsNumberInAnotherYearOrOfAnotherSupplier)
{
    documento(7, QDate(2026, 3, 1), false, {{40.0, 0.0}});
    documento(7, QDate(2027, 2, 1), false, {{10.0, 0.0}});
    // Number 7 now exists three times: in 2026, in 2027 for supplier 5 and in 2027 for supplier 6.
    // Matching lines by number alone would repeat amounts or bring in the 40.
    documento(7, QDate(2027, 2, 2), false, {{20.0, 0.0}, {30.0, 0.0}}, 6);
    auto *j = qobject_cast<frmFLancamentos *>(WindowRegistry::create(QStringLiteral("frmFLancamentos")));
    ASSERT_TRUE(j);
    EXPECT_EQ(coluna(*j, frmFLancamentos::colCredito), (QStringList{"10,00", "20,00", "30,00"}));
}

// On the first days of a year the journal holds nothing yet: it says so, and not over the
// rows of a year that has them.
TEST_F(LancamentosTest, AYearWithoutDocumentsSaysSoOverItsEmptyList)
{
    documento(1, QDate(2026, 12, 31), false, {{50.0, 0.0}});
    auto *j = qobject_cast<frmFLancamentos *>(WindowRegistry::create(QStringLiteral("frmFLancamentos")));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->MSFG->Rows(), 1);
    const QLabel *aviso = j->MSFG->findChild<const QLabel *>(QStringLiteral("AvisoGrelhaVazia"));
    ASSERT_TRUE(aviso);
    // isHidden() asks for the label's own state; isVisible() would also need its parent windows to
    // be on screen.
    EXPECT_FALSE(aviso->isHidden());
    EXPECT_EQ(aviso->text(), Linguagens2::Traduz(16944).arg(2027));
    // The comparison above would also hold if the translated text had no place for the year, so
    // the year itself is looked for.
    EXPECT_TRUE(aviso->text().contains(QLatin1String("2027")));
    delete j;

    documento(2, QDate(2027, 1, 1), false, {{10.0, 0.0}});
    j = qobject_cast<frmFLancamentos *>(WindowRegistry::create(QStringLiteral("frmFLancamentos")));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->MSFG->Rows(), 2);
    aviso = j->MSFG->findChild<const QLabel *>(QStringLiteral("AvisoGrelhaVazia"));
    EXPECT_TRUE(!aviso || aviso->isHidden());
}

TEST_F(LancamentosTest, TheYearsDocumentsAsEntriesWithTheirVatOnTheSameSide)
{
    const QDate ano(2027, 1, 1);
    documento(1, QDate(2026, 12, 31), false, {{50.0, 0.0}});
    documento(2, ano, false, {{-100.0, -23.0}});
    // Gives four rows: 100,00 with its VAT of 23,00, then 0,00 and 12,50 alone. A zero or null VAT
    // adds no row, but a zero net amount keeps its own.
    documento(3, ano, false, {{100.0, 23.0}, {0.0, 0.0}, {12.5, db::Value()}});
    documento(4, ano, false, {{10.0, 2.3}, {20.0, 0.0}, {30.0, 6.9}});
    documento(5, ano, true, {{70.0, 16.1}});
    auto *j = qobject_cast<frmFLancamentos *>(WindowRegistry::create(QStringLiteral("frmFLancamentos")));
    ASSERT_TRUE(j);
    EXPECT_EQ(coluna(*j, 0), (QStringList{"2", "2", "3", "3", "3", "3", "4", "4", "4", "4", "4", ""}));
    // Negative amounts change side and lose their sign: -100 and -23 become debits of 100 and 23,
    // written without decimals, unlike the credits.
    EXPECT_EQ(coluna(*j, frmFLancamentos::colDebito), (QStringList{"100", "23", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(coluna(*j, frmFLancamentos::colCredito),
              (QStringList{"", "", "100,00", "23,00", "0,00", "12,50", "10,00", "2,30", "20,00", "30,00", "6,90", ""}));
    EXPECT_EQ(coluna(*j, frmFLancamentos::colIva), (QStringList{"", "IVA", "", "IVA", "", "", "", "IVA", "", "", "IVA", ""}));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFLancamentos::colDescritivo), QStringLiteral("Silva | R2"));
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmFLancamentos::colDescritivo), QStringLiteral("Silva  R2"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFLancamentos::colCentro), QStringLiteral("OB1"));
    // The cancelled document 5 takes a single row with these cells blank, and its 70 and 16.1
    // appear nowhere; only the row data still identifies it.
    EXPECT_EQ(j->MSFG->TextMatrix(12, frmFLancamentos::colDescritivo), QString());
    EXPECT_EQ(j->MSFG->RowData(12), 5);

    // Ctrl+C copies the block, tab-separated, no line break at the end; Ctrl+Shift+C nothing.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    j->MSFG->select(2, 6, 3, 8);
    int c = 67;
    j->MSFG_KeyDown(c, 3);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    // The key code is set again because the handler is given the variable and the first call may
    // have changed it.
    c = 67;
    j->MSFG_KeyDown(c, 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Silva  R2\t23\t\r\nSilva | R3\t\t100,00"));
}
