/*
 * Checks the week table and the monthly cost series that CalculaSemanas and CustosDosMeses work
 * out from plain data. The week tests fill a DadosSemanas with orders, purchases, delays or plan
 * marks, pass it in with a fixed day, and compare the weeks and indicators that come back. Orders
 * decide which weeks exist; the other inputs only fill them. Because the day is an argument, the
 * expected figures can be worked out by hand from the dates in each test.
 */
#include "planning/siteplans/reports/TabelaSemanasObra.h"

#include <gtest/gtest.h>

using namespace relatoriosobra;

namespace {

// The last two dates stay empty for a step not done yet, so a purchase can be planned without
// counting as made.
planocompras::CompraPlano compra(QDate consulta, QDate adjudicacao, std::optional<QDate> consultada = {},
                                 std::optional<QDate> adjudicada = {})
{
    planocompras::CompraPlano c;
    c.dataconsulta = consulta;
    c.dataadjudicacao = adjudicacao;
    c.dataconclusaoconsulta = consultada;
    c.dataconclusaoadjudicacao = adjudicada;
    return c;
}

planosemanal::CalculoPpc::LinhaPpc marca(const char *ppc)
{
    planosemanal::CalculoPpc::LinhaPpc l;
    // A null pointer leaves resultado as constructed, so a test can tell a row without a result
    // from one holding blank text.
    if (ppc)
        l.resultado = QString::fromLatin1(ppc);
    return l;
}

} // namespace

TEST(SiteWeekTableTest, FirstWeekAndCurrentWeekFollowTheOrdersAndTheDay)
{
    struct Caso
    {
        QDate encomenda, hoje, primeira, ultima;
        // Orders dated up to the Monday of the first week: one of Tuesday 1/12 falls after 30/11
        // and gives 0, one of 2/12 falls before 7/12 and gives 1.
        int encomendasPrimeira;
    };
    // Tuesday 1/12/2026 belongs to Monday 30/11 and counts from the next week; Wednesday 2/12 opens
    // the week of 7/12. On Friday 18/12 the coming Monday's week is listed.
    const Caso casos[] = {
        {QDate(2026, 12, 1), QDate(2026, 12, 17), QDate(2026, 11, 30), QDate(2026, 12, 14), 0},
        {QDate(2026, 12, 2), QDate(2026, 12, 17), QDate(2026, 12, 7), QDate(2026, 12, 14), 1},
        {QDate(2026, 11, 30), QDate(2026, 12, 18), QDate(2026, 11, 30), QDate(2026, 12, 21), 1},
    };
    for (const Caso &c : casos) {
        DadosSemanas d;
        d.encomendas = {c.encomenda};
        const TabelaSemanas t = CalculaSemanas(d, c.hoje);
        // front() and back() are undefined on an empty list, so the test has to stop here if no
        // week came back.
        ASSERT_FALSE(t.semanas.empty());
        EXPECT_EQ(t.semanas.front().segunda, c.primeira) << c.encomenda.toString().toStdString();
        EXPECT_EQ(t.semanas.back().segunda, c.ultima) << c.hoje.toString().toStdString();
        EXPECT_EQ(t.semanas.front().encomendas, c.encomendasPrimeira);
    }
}

TEST(SiteWeekTableTest, WithoutOrdersThereAreNoWeeksAndTheFiguresKeepTheirStart)
{
    DadosSemanas d;
    // A purchase alone opens no week. The mean delay and the weekly PPC then stay at -1, while the
    // purchase percentage stays at 0.
    d.compras = {compra(QDate(2026, 12, 1), QDate(2026, 12, 2))};
    const TabelaSemanas t = CalculaSemanas(d, QDate(2026, 12, 17));
    EXPECT_TRUE(t.semanas.empty());
    EXPECT_EQ(t.indicadores.atrasoMedio, -1);
    EXPECT_EQ(t.indicadores.ppcSemana, -1);
    EXPECT_EQ(t.indicadores.percentagemCompras, 0);
}

TEST(SiteWeekTableTest, PurchasesDoneOnASundayCountInThatWeekAndMayPassThePlanned)
{
    DadosSemanas d;
    // With the day on Wednesday 16/12, this order gives the weeks of 30/11, 7/12 and 14/12.
    d.encomendas = {QDate(2026, 11, 30)};
    // One purchase planned for the 10th, done on Sunday 6/12 (week of 30/11); a second one done the
    // same Sunday although planned only for the 16th; an empty deadline counts for nothing.
    d.compras = {compra(QDate(2026, 12, 1), QDate(2026, 12, 10), QDate(2026, 12, 6), QDate(2026, 12, 6)),
                 compra(QDate(2026, 12, 1), QDate(2026, 12, 16), QDate(2026, 12, 6), QDate(2026, 12, 6)),
                 compra(QDate(), QDate())};
    const TabelaSemanas t = CalculaSemanas(d, QDate(2026, 12, 16));
    ASSERT_EQ(t.semanas.size(), 3u);
    EXPECT_EQ(t.semanas[0].comprasEfetuadas, 2);
    EXPECT_EQ(t.semanas[0].comprasPrevistas, 0);
    EXPECT_FALSE(t.semanas[0].percentagemCompras); // nothing planned yet: no point
    // Planned and done counts run on from week to week. By 13/12 one purchase was due and two were
    // made, 2/1 = 200; by 20/12 both were due, 2/2 = 100.
    EXPECT_EQ(t.semanas[1].comprasPrevistas, 1);
    EXPECT_DOUBLE_EQ(*t.semanas[1].percentagemCompras, 200);
    EXPECT_DOUBLE_EQ(*t.semanas[2].percentagemCompras, 100);
    // The first week has no point and stays out of the mean: (200 + 100) / 2.
    EXPECT_DOUBLE_EQ(t.indicadores.percentagemCompras, 150);
    EXPECT_DOUBLE_EQ(t.indicadores.percentagemComprasActual, 100);
    EXPECT_DOUBLE_EQ(t.maiorPercentagem, 200);
    EXPECT_DOUBLE_EQ(t.indicadores.percentagemConsultasActual, 100);
}

TEST(SiteWeekTableTest, AWeekWithoutAPlanRepeatsTheLastPpcInTheMeans)
{
    DadosSemanas d;
    d.encomendas = {QDate(2026, 11, 2)};
    const QDate s1(2026, 11, 2), s2(2026, 11, 9), s3(2026, 11, 16), s4(2026, 11, 23);
    d.plano[s1] = {marca(nullptr), marca(" ")};                       // no mark: -1
    d.plano[s2] = {marca("100%"), marca("100%"), marca("100%"), marca("100%"), marca("0%")}; // 80
    d.plano[s4] = {marca("100%"), marca("0%")};                       // 50
    // Friday 4/12: the weeks of 2/11 to 30/11 are done, the coming one of 7/12 is current.
    const TabelaSemanas t = CalculaSemanas(d, QDate(2026, 12, 4));
    ASSERT_EQ(t.semanas.size(), 6u);
    // A done week whose rows hold no usable mark gets the value -1, unlike the current week at the
    // end, whose ppc is empty.
    EXPECT_EQ(*t.semanas[0].ppc, -1);
    EXPECT_EQ(*t.semanas[1].ppc, 80);
    EXPECT_EQ(*t.semanas[2].ppc, 80); // week of 16/11 has no rows
    EXPECT_EQ(t.semanas[2].segunda, s3);
    EXPECT_EQ(*t.semanas[3].ppc, 50);
    EXPECT_EQ(*t.semanas[4].ppc, 50);
    EXPECT_FALSE(t.semanas[5].ppc);
    EXPECT_DOUBLE_EQ(*t.semanas[2].ppcMedio, 80);
    // Means over the repeated weeks: (80 + 80 + 50 + 50) / 4.
    EXPECT_DOUBLE_EQ(t.indicadores.ppcMedio, 65);
    // Five weeks so far, the first without a figure counted as 0.
    EXPECT_DOUBLE_EQ(t.indicadores.ppcMedio6Semanas, (0 + 80 + 80 + 50 + 50) / 5.0);
    // The last done week is 30/11, which has no rows and so repeats the 50 of 23/11.
    EXPECT_DOUBLE_EQ(t.indicadores.ppcSemana, 50);
}

TEST(SiteWeekTableTest, AWeekWithoutADelayRowRepeatsItOutsideTheMean)
{
    DadosSemanas d;
    d.encomendas = {QDate(2026, 11, 30)};
    d.atrasos[QDate(2026, 11, 30)] = 12;
    const TabelaSemanas t = CalculaSemanas(d, QDate(2026, 12, 9));
    ASSERT_EQ(t.semanas.size(), 2u);
    // Only 30/11 has a delay row; the week of 7/12 shows the same 12.
    EXPECT_EQ(*t.semanas[1].atraso, 12);
    EXPECT_DOUBLE_EQ(t.indicadores.atrasoMedio, 12);
    EXPECT_DOUBLE_EQ(t.indicadores.atrasoUltimo, 12);
}

TEST(SiteWeekTableTest, ProductionModeWorksOutOnlyTheWeeksAndThePpc)
{
    DadosSemanas d;
    d.encomendas = {QDate(2026, 11, 30)};
    d.compras = {compra(QDate(2026, 12, 1), QDate(2026, 12, 1), QDate(2026, 12, 1), QDate(2026, 12, 1))};
    d.atrasos[QDate(2026, 11, 30)] = 12;
    d.plano[QDate(2026, 11, 30)] = {marca("100%")};
    // The third argument switches production mode on. Without it the purchase due on 1/12 would
    // count in the week of 30/11 and the delay of 12 would give a mean.
    const TabelaSemanas t = CalculaSemanas(d, QDate(2026, 12, 9), true);
    EXPECT_EQ(t.semanas[0].comprasPrevistas, 0);
    EXPECT_EQ(t.indicadores.atrasoMedio, -1);
    EXPECT_DOUBLE_EQ(t.indicadores.ppcMedio, 100);
}

TEST(SiteWeekTableTest, MonthlyCostsCarryTheLastFigureAndStopAtToday)
{
    const std::vector<MesResultado> meses = {{QDate(2026, 10, 1), 2000, 1500, 300},
                                             {QDate(2026, 11, 1), 0, 0, 400},
                                             {QDate(2027, 1, 1), 5000, 5000, 500}};
    const std::vector<MesCustos> c = CustosDosMeses(meses, 900, QDate(2026, 12, 16));
    ASSERT_EQ(c.size(), 3u);
    // November's zeros do not replace October's figures: debits stay at 1500 and credits at 2000,
    // shown with the sign turned. Labour has its own 400.
    EXPECT_DOUBLE_EQ(*c[1].debitos, 1500);
    EXPECT_DOUBLE_EQ(*c[1].creditos, -2000);
    EXPECT_DOUBLE_EQ(*c[1].maoObra, 400);
    EXPECT_DOUBLE_EQ(*c[1].limiteMaoObra, 900);
    EXPECT_EQ(c[2].rotulo, QStringLiteral("01/2027"));
    // January 2027 lies after 16/12/2026, so the month keeps its label but gets no figure.
    EXPECT_FALSE(c[2].debitos);
}
