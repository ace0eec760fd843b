/*
 * Checks the monthly labour posting rules: which days a month covers, how day records become hours
 * and weekly trips per site, and which prices a new month starts from. The functions are called
 * directly on values built in each test, with no database.
 */
#include "costcontrol/data/LancamentoMaoObra.h"

#include <gtest/gtest.h>

namespace {

using LancamentoMaoObra::RegistoDia;

TEST(LancamentoMaoObraTest, PeriodRunsFromThe26thOfTheMonthBefore)
{
    // Any day picks its whole month, even one past the 25th: 31 January 2027 still gives the
    // period ending 25 January, which starts in the previous year.
    const struct
    {
        QDate mes, inicio, fim;
    } casos[] = {{QDate(2026, 11, 17), QDate(2026, 10, 26), QDate(2026, 11, 25)},
                 {QDate(2027, 1, 31), QDate(2026, 12, 26), QDate(2027, 1, 25)},
                 {QDate(2024, 3, 1), QDate(2024, 2, 26), QDate(2024, 3, 25)}};
    for (const auto &c : casos) {
        const LancamentoMaoObra::Periodo p = LancamentoMaoObra::PeriodoDoMes(c.mes);
        EXPECT_EQ(p.inicio, c.inicio) << c.mes.toString().toStdString();
        EXPECT_EQ(p.fim, c.fim) << c.mes.toString().toStdString();
    }
}

TEST(LancamentoMaoObraTest, HoursAndWeeklyTripsBySite)
{
    // November 2026: weeks 26-31 Oct, 1-7, 8-14 and 15-21 Nov; 22-25 Nov lie in no week.
    const std::vector<RegistoDia> dias = {
        {QStringLiteral("AAA-A1"), QDate(2026, 10, 31), QStringLiteral("8")},
        {QStringLiteral("AAA-A1"), QDate(2026, 11, 1), QStringLiteral("7,5")},
        {QStringLiteral("AAA-A1"), QDate(2026, 11, 7), QStringLiteral("0.5")},
        {QStringLiteral("AAA-A1"), QDate(2026, 11, 24), QStringLiteral("4")},
        {QStringLiteral("AAA-A1"), QDate(2026, 11, 26), QStringLiteral("9")},       // after the period
        {QStringLiteral("AAA-A1"), QDate(2026, 11, 2), QStringLiteral("FER-Férias")}, // an absence adds nothing
        {QStringLiteral("XYZ-0123"), QDate(2026, 11, 23), QStringLiteral("6")},
        {QStringLiteral("B2"), QDate(2026, 11, 16), QStringLiteral("3")}, // a short label is the code
        {QStringLiteral("AAA-"), QDate(2026, 11, 16), QStringLiteral("3")}, // no code: no site
        {QString(), QDate(2026, 11, 16), QStringLiteral("3")}};
    // For A1 the hours are 8 + 7.5 + 0.5 + 4 = 20, with decimal comma and point both read. Its
    // trips are 2, one per week worked: 31 October is one week, 1 and 7 November share the next,
    // and the 24th adds hours but no trip.
    const std::vector<LancamentoMaoObra::ObraMes> obras = LancamentoMaoObra::HorasPorObra(dias, QDate(2026, 11, 10));
    ASSERT_EQ(obras.size(), 3u);
    // Sites come sorted by code, not in the order of the records.
    EXPECT_EQ(obras[0].obra, QStringLiteral("0123"));
    EXPECT_DOUBLE_EQ(obras[0].horas, 6);
    EXPECT_EQ(obras[0].deslocacoes, 0);
    EXPECT_EQ(obras[1].obra, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(obras[1].horas, 20);
    EXPECT_EQ(obras[1].deslocacoes, 2);
    EXPECT_EQ(obras[2].obra, QStringLiteral("B2"));
    EXPECT_EQ(obras[2].deslocacoes, 1);
}

TEST(LancamentoMaoObraTest, PricesCarriedFromTheMonthBefore)
{
    using LancamentoMaoObra::Precos;
    const Precos padrao{8.5, 150.0, 250.0};
    const Precos proprios{9.5, 120.0, 60.0};
    // No prices from the month before, or a null first price, carries nothing over, even with
    // defaults at hand.
    EXPECT_FALSE(LancamentoMaoObra::PrecosDoMesAnterior(std::nullopt, padrao));
    EXPECT_FALSE(LancamentoMaoObra::PrecosDoMesAnterior(Precos{db::Value(), 1.0, 1.0}, padrao));
    // A first price of 0 brings in the defaults, so the trip price is 150 and not the stored 1;
    // without defaults the result is empty.
    EXPECT_EQ(LancamentoMaoObra::PrecosDoMesAnterior(Precos{0.0, 1.0, 1.0}, padrao)->deslocacao, db::Value(150.0));
    EXPECT_FALSE(LancamentoMaoObra::PrecosDoMesAnterior(Precos{0.0, 1.0, 1.0}, std::nullopt));
    // A non-zero first price keeps the month's own set, here 60 rather than the default 250.
    EXPECT_EQ(LancamentoMaoObra::PrecosDoMesAnterior(proprios, padrao)->alojamento, db::Value(60.0));
}

} // namespace
