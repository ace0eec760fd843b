/*
 * Drives the firm's monthly windows from stored records to grid cells and back. A test stores
 * months with mes and equipment with equipamento, opens a window, compares the cells, types with
 * escreve and then reads the file again with campo. Months start at row kLinha in date order, so
 * kLinha + 1 is the second month shown. The regional settings are fixed for the test because the
 * expected texts use a decimal comma and Portuguese month names.
 */
#include "indicators/EscreveIndicadores.h"
#include "indicators/FixtureIndicadores.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Cores.h"
#include "indicators/quality/JanelaMesesFirma.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLinha = Metas::PrimeiraLinhaMes;

// The firm's monthly windows over outros and the equipment list; today 10/02/2025, pt_PT.
class JanelaMesesFirmaTest : public FixtureIndicadores
{
protected:
    void SetUp() override
    {
        FixtureIndicadores::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }

    void TearDown() override
    {
        // Windows opened through abre are not deleted by the tests that use them. They go first,
        // while the regional settings and the fixture they worked with are still in place.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureIndicadores::TearDown();
    }

    qint64 mes(const QDate &data, const Campos &mais = {})
    {
        Campos c = {{"data", db::Value(data)}};
        c.insert(c.end(), mais.begin(), mais.end());
        return linha(Base::Outros, QStringLiteral("outros"), c);
    }

    // Dates and state go in as text, which lets a test store a date that cannot be read.
    void equipamento(const QString &data, const QString &estado, const QString &datafb)
    {
        linha(Base::ListaEq, QStringLiteral("listaeq"), {{"data", data}, {"Tipo", QStringLiteral("V")}, {"nome", QStringLiteral("N")},
                                                         {"datafb", datafb}, {"Estado", estado}});
    }

    // Reads through a separate read-only connection, so a test sees what is in the file and not
    // what the grid shows. The column name is put into the statement because an SQL parameter can
    // stand for a value but not for a name. Null comes back as a marker, distinct from an empty
    // text.
    QString campo(qint64 id, const char *nome)
    {
        db::Database f = db::Database::open(ficheiro(Base::Outros), db::Database::Mode::ReadOnly);
        const db::Value v = f.scalar(QStringLiteral("SELECT %1 FROM outros WHERE Id = ?").arg(QString::fromLatin1(nome)), {id});
        return v.isNull() ? QStringLiteral("<null>") : v.toText();
    }

    template <class J>
    J *abre(const char *nome)
    {
        // The cast is unchecked, so J has to be the class registered under nome.
        auto *j = static_cast<J *>(WindowRegistry::create(QString::fromLatin1(nome), WindowRegistry::Policy::Shared));
        j->show();
        return j;
    }
};

TEST_F(JanelaMesesFirmaTest, EquipmentAveragesOfTheMonthAndTheListOpenedFromThem)
{
    mes(QDate(2025, 1, 1));
    mes(QDate(2025, 2, 1));
    equipamento(QStringLiteral("jan/2025"), QStringLiteral("2"), QStringLiteral("01/01/2015"));
    equipamento(QStringLiteral("jan/2025"), QStringLiteral("3"), QStringLiteral("01/01/2005"));
    equipamento(QStringLiteral("jan/2025"), QStringLiteral("4"), QStringLiteral("sem data")); // in the class only
    equipamento(QStringLiteral("jan/2024"), QStringLiteral("2"), QStringLiteral("01/01/2000")); // another year
    auto *j = abre<frmControleOutros>("frmControleOutros");
    ASSERT_EQ(j->MSFG->Rows(), kLinha + 2);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Equipamentos"));
    // Three rows count for the state: (2 + 3 + 4) / 3.
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha, 7), QStringLiteral("3,0"));
    // The age leaves out the row without a readable date: 3653 and 7305 days up to the first of
    // the month average 5479, or 15,0 years of 365 days.
    const double idade = (QDate(2015, 1, 1).daysTo(QDate(2025, 1, 1)) + QDate(2005, 1, 1).daysTo(QDate(2025, 1, 1))) / 2.0 / 365;
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha, 6), FuncoesPublicas::FormataNumero(idade, 1));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 7), QString());

    // The list of the month, then the averages again when it closes.
    QString pedida;
    // Puts a plain window in the place of the list, and its creation adds a row for February. That
    // month was blank, so 4,0 after the double click shows that the averages were read again after
    // the list was opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleEQlista"), QString(), WindowRegistry::Policy::New, [&] {
        auto *w = new ChildWindow(QStringLiteral("frmControleEQlista"));
        equipamento(QStringLiteral("fev/2025"), QStringLiteral("4"), QStringLiteral("01/02/2020"));
        return w;
    });
    j->MSFG->select(kLinha + 1, 7, kLinha + 1, 7);
    j->MSFG_DblClick();
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 7), QStringLiteral("4,0"));
    const auto listas = WindowRegistry::loaded();
    const auto lista = std::find_if(listas.begin(), listas.end(), [](ChildWindow *w) { return w->objectName() == QLatin1String("frmControleEQlista"); });
    ASSERT_NE(lista, listas.end());
    EXPECT_EQ((*lista)->property("data").toString(), QStringLiteral("fev/2025"));
}

TEST_F(JanelaMesesFirmaTest, TrainingHoursKeepTheirSplitAndTheYearTotalFollows)
{
    const qint64 jan = mes(QDate(2025, 1, 1), {{"ntrabalhadores", qint64(10)}, {"formacaoqualidade", QStringLiteral("5")},
                                               {"formacaoSEGURANCA", QStringLiteral("20")}});
    const qint64 fev = mes(QDate(2025, 2, 1), {{"formacaoqualidade", QStringLiteral("7")}, {"formacaoSEGURANCA", QStringLiteral("x")}});
    auto *j = abre<frmControleRH>("frmControleRH");
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha, 6), QStringLiteral("25"));
    // 25 hours over 10 workers.
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha, 7), QStringLiteral("2,50"));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 6), QString()); // not a number
    // February's unreadable hours add nothing, so the year stays at January's 25.
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 8), QStringLiteral("25"));
    // 40 typed in February: quality "0", safety "40"; February's total grows by it.
    escreve(*j, kLinha + 1, kLinha + 1, 6, QStringLiteral("40"));
    EXPECT_EQ(campo(fev, "formacaoqualidade"), QStringLiteral("0"));
    EXPECT_EQ(campo(fev, "formacaoSEGURANCA"), QStringLiteral("40"));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 8), QStringLiteral("65"));
    // Workers: only their field; a text that is not a number stores nothing.
    escreve(*j, kLinha, kLinha, 2, QStringLiteral("12"));
    EXPECT_EQ(campo(jan, "ntrabalhadores"), QStringLiteral("12"));
    EXPECT_EQ(campo(jan, "formacaoqualidade"), QStringLiteral("5"));
    EXPECT_EQ(campo(jan, "formacaoSEGURANCA"), QStringLiteral("20"));
    // The answer is queued before the write, because the message comes up while escreve runs.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    escreve(*j, kLinha, kLinha, 2, QStringLiteral("doze"));
    EXPECT_EQ(campo(jan, "ntrabalhadores"), QStringLiteral("12"));
}

TEST_F(JanelaMesesFirmaTest, VisitsAverageOverTheMonthsOfTheYearAndOnlyTheVisitsAreWritten)
{
    const qint64 nov = mes(QDate(2024, 11, 1), {{"marketing", QStringLiteral("100")}, {"formacaoqualidade", QStringLiteral("3")}});
    mes(QDate(2025, 1, 1), {{"marketing", QStringLiteral("30")}});
    mes(QDate(2025, 2, 1));
    mes(QDate(2025, 3, 1), {{"marketing", QStringLiteral("60")}});
    auto *j = abre<frmControleMarketing>("frmControleMarketing");
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha, 9), QStringLiteral("100"));
    // December, missing between two stored months, is shown; 2025: January, February, March.
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 1), QStringLiteral("dez/2024"));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 2, 9), QStringLiteral("30"));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 3, 9), QString());
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 4, 9), QStringLiteral("30")); // (30 + 60) / 3
    // Column 8 takes the typed visits and column 9 shows their average.
    escreve(*j, kLinha, kLinha, 8, QStringLiteral("120"));
    // February had no visits but still counted as a month of 2025 in the average above; dividing
    // by two would have given 45.
    EXPECT_EQ(campo(nov, "marketing"), QStringLiteral("120"));
    EXPECT_EQ(campo(nov, "formacaoqualidade"), QStringLiteral("3"));
    // A field that was null stays null: the write does not fill in the rest of the record.
    EXPECT_EQ(campo(nov, "infraestruturas"), QStringLiteral("<null>"));
    // Visits are whole numbers.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6362));
    escreve(*j, kLinha, kLinha, 8, QStringLiteral("12,5"));
    EXPECT_EQ(campo(nov, "marketing"), QStringLiteral("120"));
}

// Columns 9 and 10 show the two stored amounts, and 11 the first as a percentage of the second:
// 123456,78 / 1000000 gives 12,3 %. A turnover of 0 leaves the share blank, as there is nothing to
// divide by.
TEST_F(JanelaMesesFirmaTest, IndirectCostsShowTheirShareOfTheTurnoverAndEachColumnStoresItsOwnField)
{
    const qint64 jan = mes(QDate(2025, 1, 1), {{"CustosIndiretos", 123456.78}, {"faturacaoanual", 1000000.0}, {"marketing", QStringLiteral("9")}});
    const qint64 fev = mes(QDate(2025, 2, 1), {{"CustosIndiretos", 5000.0}, {"faturacaoanual", 0.0}});
    meta(QStringLiteral("outros"), 11, 2025, 10.0, 15.0, 1);
    auto *j = static_cast<frmControleCustosIndiretos *>(
        WindowRegistry::create(QStringLiteral("frmControleCustosIndiretos"), WindowRegistry::Policy::New));
    j->load();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Custos Indiretos"));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha, 9), FuncoesPublicas::FormataNumero(123456.78, 2));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha, 11), QStringLiteral("12,3 %"));
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 11), QString()); // turnover 0
    // 12,3 % against a goal of 10 and a minimum of 15: shaded by this year's goal of its column.
    j->MSFG->setRow(kLinha);
    // CellBackColor answers for the current cell, so row and column are both set before it is
    // read. The goal is below the minimum because a lower share is better, and 12,3 lies between
    // the two.
    j->MSFG->setCol(11);
    EXPECT_EQ(j->MSFG->CellBackColor(), RGB(180, *Metas::Gradua(12.3, 10, 15), 0));
    escreve(*j, kLinha + 1, kLinha + 1, 10, QStringLiteral("200000"));
    db::Database f = db::Database::open(ficheiro(Base::Outros), db::Database::Mode::ReadOnly);
    EXPECT_DOUBLE_EQ(f.scalar(QStringLiteral("SELECT faturacaoanual FROM outros WHERE Id = ?"), {fev}).toDouble(), 200000);
    EXPECT_DOUBLE_EQ(f.scalar(QStringLiteral("SELECT CustosIndiretos FROM outros WHERE Id = ?"), {fev}).toDouble(), 5000);
    EXPECT_EQ(campo(jan, "marketing"), QStringLiteral("9"));
    // 5000 / 200000: the share follows the turnover just typed and the cost that was left alone.
    EXPECT_EQ(j->MSFG->TextMatrix(kLinha + 1, 11), QStringLiteral("2,5 %"));
    delete j;
}

} // namespace
