#include "platform/ui/Chart.h"

#include <gtest/gtest.h>

// Vertical bars keep room on both sides of zero, in proportion, and a chart of zeros draws bars
// of no height instead of dividing by its largest value.
TEST(ChartTest, VerticalBarsScaleAroundTheirBaseline)
{
    ui::Chart c(ui::Chart::Type::VerticalBars);
    const QSize tamanho(600, 400);
    c.setItems({{QStringLiteral("Jan"), 100}, {QStringLiteral("Fev"), -50}, {QStringLiteral("Mar"), 0}});
    const int base = c.baselineY(tamanho);
    const QRect positiva = c.verticalBarRect(0, tamanho), negativa = c.verticalBarRect(1, tamanho);
    EXPECT_EQ(positiva.top() + positiva.height(), base);
    EXPECT_EQ(negativa.top(), base);
    EXPECT_NEAR(double(positiva.height()) / negativa.height(), 2.0, 0.05);
    EXPECT_GE(positiva.top(), 0);
    EXPECT_LE(negativa.top() + negativa.height(), tamanho.height());
    EXPECT_EQ(c.verticalBarRect(2, tamanho).height(), 0);
    EXPECT_LT(positiva.right(), negativa.left()) << "side by side, a gap between";

    c.setItems({{QStringLiteral("Jan"), 0}, {QStringLiteral("Fev"), 0}});
    EXPECT_EQ(c.verticalBarRect(0, tamanho).height(), 0);
    EXPECT_GT(c.baselineY(tamanho), 0);
}
