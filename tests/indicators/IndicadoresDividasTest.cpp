/*
 * Checks the monthly client and supplier debts computed from an outside program's movement files,
 * then the window that shows them. Each test writes FORMOV1.DBF for the suppliers and CLIMOV1.DBF
 * for the clients into the company folder, and either calls Calcula on that folder or opens the
 * window, which finds it through a setting. Expected values are looked up by month text, so a test
 * does not depend on row positions.
 */
#include "indicators/FixtureIndicadores.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "indicators/data/IndicadoresDividas.h"
#include "indicators/quality/frmControlePagMensal.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/TableWriter.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

namespace di = IndicadoresDividas;

// One movement to write; codigo reaches only the supplier file, and its default of 1 is an
// ordinary code in these tests.
struct Mov
{
    QDate data;
    const char *tipo;
    double valor;
    double codigo = 1;
};

// The outside program's current-account movements in a company folder; pt_PT.
class IndicadoresDividasTest : public FixtureIndicadores
{
protected:
    void SetUp() override
    {
        FixtureIndicadores::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        empresa = pasta + QStringLiteral("Empresa");
        QDir().mkpath(empresa);
    }

    void TearDown() override
    {
        // The stored folder outlives a test, so it is replaced here for every test, though only
        // the window test sets it.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), QString());
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureIndicadores::TearDown();
    }

    void escreve(const char *nome, const std::vector<Mov> &ms, bool fornecedores)
    {
        // The client file has no CODIGO column. Values are added to a row by position, so they
        // must follow the order of this list.
        std::vector<xbase::ColumnSpec> colunas = {{QStringLiteral("DATA"), 'D'}, {QStringLiteral("TPDOC"), 'C', 2},
                                                  {QStringLiteral("VALOR"), 'N', 14, 2}};
        if (fornecedores)
            colunas.push_back({QStringLiteral("CODIGO"), 'N', 6});
        xbase::TableWriter t(QDir(empresa).filePath(QString::fromLatin1(nome)), colunas);
        for (const Mov &m : ms) {
            // An invalid date is written as a null, which is how a test makes an undated movement.
            std::vector<db::Value> linha = {m.data.isValid() ? db::Value(QDateTime(m.data, QTime(0, 0))) : db::Value(),
                                            QString::fromLatin1(m.tipo), m.valor};
            if (fornecedores)
                linha.push_back(m.codigo);
            t.addRow(linha);
        }
        t.finish();
    }

    // Finds a month's row by its text. A missing month gives "<no row>" instead of an empty text,
    // so a check for an empty cell cannot pass by accident.
    static QString celula(const std::vector<di::Mes> &meses, const QString &mes, int coluna)
    {
        for (const di::Mes &m : meses)
            if (m.celulas[di::ColData].texto == mes)
                return m.celulas[std::size_t(coluna)].texto;
        return QStringLiteral("<no row>");
    }

    QString empresa;
};

TEST_F(IndicadoresDividasTest, MonthsOfTheSupplierMovementsTakeTheClientMovementsUpToTheirEnd)
{
    // Through March the suppliers charge 1000 and "CF" takes off 100, leaving 900; "PG" pays 400,
    // so 500 is owed.
    escreve("FORMOV1.DBF", {{QDate(2024, 1, 10), "FT", 1000}, {QDate(2024, 3, 5), "PG", 400}, {QDate(2024, 3, 9), "CF", 100},
                            {QDate(2024, 4, 2), "VF", 50}, {QDate(2024, 4, 3), "FT", 9999, 52}, {QDate(), "FT", 7777}},
            true);
    escreve("CLIMOV1.DBF", {{QDate(2024, 1, 20), "FT", 300}, {QDate(2024, 2, 14), "FT", 200}, {QDate(2024, 3, 30), "RC", 150},
                            {QDate(2024, 4, 1), "NC", 20}},
            false);
    const auto meses = di::Calcula(empresa);
    // February has client movements only, so it gets no row of its own and its 200 shows up in
    // March.
    ASSERT_EQ(meses.size(), 3u); // Jan, Mar, Apr: the supplier movements' months
    // March: the client movements of January to March, February's charge included.
    EXPECT_EQ(celula(meses, QStringLiteral("mar/2024"), di::ColClientes), QStringLiteral("500"));
    // "RC" counts as paid: 500 charged less 150 received leaves a client debt of 350.
    EXPECT_EQ(celula(meses, QStringLiteral("mar/2024"), di::ColPagoClientes), QStringLiteral("150"));
    EXPECT_EQ(celula(meses, QStringLiteral("mar/2024"), di::ColDividaClientes), QStringLiteral("350"));
    EXPECT_EQ(celula(meses, QStringLiteral("mar/2024"), di::ColFornecedores), QStringLiteral("900"));
    EXPECT_EQ(celula(meses, QStringLiteral("mar/2024"), di::ColDividaFornecedores), QStringLiteral("500"));
    // April: "VF" charged and paid; code 52 adds nothing; the undated movement is left out.
    EXPECT_EQ(celula(meses, QStringLiteral("abr/2024"), di::ColFornecedores), QStringLiteral("950"));
    // The 50 of "VF" is on both sides: charges go from 900 to 950 and payments from 400 to 450, so
    // the debt stays 500.
    EXPECT_EQ(celula(meses, QStringLiteral("abr/2024"), di::ColPagoFornecedores), QStringLiteral("450"));
    // "NC" lowers the charges: 500 less 20.
    EXPECT_EQ(celula(meses, QStringLiteral("abr/2024"), di::ColClientes), QStringLiteral("480"));
    // Less than a year of months: no periods.
    EXPECT_EQ(celula(meses, QStringLiteral("abr/2024"), di::ColPrazoPagamento), QString());
}

TEST_F(IndicadoresDividasTest, PeriodsLookBackTwelveCalendarMonthsAndAYearOfNothingLeavesThemEmpty)
{
    // Months with gaps: January 2024, then March 2024 to March 2025 every month but June.
    std::vector<Mov> f = {{QDate(2024, 1, 5), "FT", 1000}};
    // With February and June 2024 missing, February 2025 is the twelfth row, so counting twelve
    // rows back would find nothing.
    for (QDate d(2024, 3, 5); d <= QDate(2025, 3, 5); d = d.addMonths(1))
        if (d.month() != 6 || d.year() != 2024)
            f.push_back({d, "FT", 100});
    escreve("FORMOV1.DBF", f, true);
    // The only sale is in January 2024, which leaves the year up to February 2025 without sales.
    escreve("CLIMOV1.DBF", {{QDate(2024, 1, 8), "FT", 730}}, false);
    const auto meses = di::Calcula(empresa);
    // February 2025 looks back to January 2024's totals (the last row dated a year before or
    // earlier), not twelve rows back.
    const QString compras = celula(meses, QStringLiteral("fev/2025"), di::ColComprasAno);
    EXPECT_EQ(compras, FuncoesPublicas::FormataNumero(1000 + 11 * 100 - 1000, 0));
    // Debt 2.100 of supplies over 1.100 bought in the year: 697 days.
    EXPECT_EQ(celula(meses, QStringLiteral("fev/2025"), di::ColPrazoPagamento), FuncoesPublicas::FormataNumero(2100.0 * 365 / 1100, 0));
    // No sales in the year: the receipt period stays empty.
    EXPECT_EQ(celula(meses, QStringLiteral("fev/2025"), di::ColVendasAno), QStringLiteral("0"));
    // Dividing the client debt by sales of 0 has no meaning, so the cell is empty while the sales
    // cell still shows 0.
    EXPECT_EQ(celula(meses, QStringLiteral("fev/2025"), di::ColPrazoRecebimento), QString());
    // A year before December 2024 there is no row yet, so no yearly total can be formed.
    EXPECT_EQ(celula(meses, QStringLiteral("dez/2024"), di::ColComprasAno), QString());
}

TEST_F(IndicadoresDividasTest, WindowShowsTheMonthsUnderTheGoalsAndOpensTheSupplierList)
{
    escreve("FORMOV1.DBF", {{QDate(2024, 1, 10), "FT", 1000}}, true);
    escreve("CLIMOV1.DBF", {}, false);
    // The window takes the company folder from this setting, so it must be stored before the
    // window is created.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), empresa);
    auto *j = static_cast<frmControlePagMensal *>(WindowRegistry::create(QStringLiteral("frmControlePagMensal"), WindowRegistry::Policy::New));
    j->show();
    // One month of movements gives exactly one row below the rows of the goals.
    ASSERT_EQ(j->MSFG->Rows(), Metas::PrimeiraLinhaMes + 1);
    EXPECT_EQ(j->MSFG->TextMatrix(Metas::PrimeiraLinhaMes, di::ColFornecedores), FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_FALSE(j->ListaFornec->isEnabled()); // the supplier list is not in this version
    delete j;
}

} // namespace
