/*
 * Checks the rounding of amounts to whole cents, where a tie goes to the even cent.
 */
#include "commercial/data/PaidRule.h"

#include <gtest/gtest.h>

TEST(PaidRuleTest, RoundsHalfToEvenOnTheShownDecimals)
{
    // The double for -0.015 lies just short of the tie, yet its written decimals decide: even -2,
    // not -1.
    struct Caso
    {
        double valor;
        qint64 centimos;
    } casos[] = {{100.004, 10000}, {100.005, 10000}, {100.015, 10002}, {100.01, 10001}, {0.1 + 0.2, 30},
                 {-50.0, -5000}, {-0.005, 0}, {-0.015, -2}, {0.0049, 0}, {1e-20, 0}, {123456789.125, 12345678912}};
    for (const Caso &c : casos)
        EXPECT_EQ(PaidRule::RoundHalfEven2(c.valor), c.centimos) << c.valor;
    EXPECT_FALSE(PaidRule::RoundHalfEven2(std::numeric_limits<double>::infinity()));
}
