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

// Line charts: an automatic axis from zero to a round figure over the highest value, a fixed one
// as set, and points placed by their category and value, an empty value being a gap.
TEST(ChartTest, LinesScaleTheirValueAxisAutomaticallyOrAsFixed)
{
    ui::Chart c(ui::Chart::Type::Lines);
    c.setCategories({QStringLiteral("03/03"), QStringLiteral("10/03"), QStringLiteral("17/03")});
    c.setSeries({{QStringLiteral("PPC"), Qt::blue, 3, {50.0, std::nullopt, 100.0}}});
    ui::Chart::ValueAxis a = c.effectiveValueAxis();
    EXPECT_EQ(a.minimum, 0);
    EXPECT_EQ(a.maximum, 100);
    EXPECT_EQ(a.divisions, 5);
    c.setSeries({{QStringLiteral("Desvio"), Qt::red, 1, {-3.0, 37.5}}});
    a = c.effectiveValueAxis();
    EXPECT_LE(a.minimum, -3);
    EXPECT_GE(a.maximum, 37.5);
    EXPECT_LT(a.maximum, 60);
    c.setValueAxis({false, 0, 60, 6});
    EXPECT_EQ(c.effectiveValueAxis().maximum, 60);
    EXPECT_EQ(c.effectiveValueAxis().divisions, 6);

    const QSize tamanho(600, 300);
    const QRect plot = c.plotRect(tamanho);
    EXPECT_NEAR(c.pointAt(0, 0, tamanho).y(), plot.bottom(), 0.5);
    EXPECT_NEAR(c.pointAt(0, 60, tamanho).y(), plot.bottom() - plot.height(), 0.5);
    EXPECT_LT(c.pointAt(0, 30, tamanho).x(), c.pointAt(1, 30, tamanho).x());
    c.resize(tamanho);
    EXPECT_FALSE(c.grab().isNull()) << "paints with gaps and a fixed axis";
}
