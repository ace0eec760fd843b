#include "common/Cores.h"
#include "common/Paleta.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>

// Every colour the analyses paint with is read with black text over it and stands apart from the
// white around it; the chart's hues are told apart from one another.
TEST(Paleta, TintsAndSeriesReadWithBlackTextAndStandApartFromWhite)
{
    const int preto = RGB(0, 0, 0), branco = RGB(255, 255, 255);
    EXPECT_NEAR(Paleta::Contraste(preto, branco), 21.0, 1e-9);
    EXPECT_NEAR(Paleta::Contraste(branco, branco), 1.0, 1e-9);
    for (int classe = 0; classe < 3; ++classe) {
        SCOPED_TRACE(classe);
        EXPECT_GE(Paleta::Contraste(Paleta::TintaClasse(classe), preto), 12.0) << "a row tint stays pale";
        EXPECT_NE(Paleta::TintaClasse(classe), branco);
    }
    for (int k = 0; k < Paleta::NumeroSeries(); ++k) {
        SCOPED_TRACE(k);
        const int cor = Paleta::CorSerie(k);
        EXPECT_GE(Paleta::Contraste(cor, preto), 4.5);
        EXPECT_GE(Paleta::Contraste(cor, branco), 1.5) << "a slice never disappears into the page";
        for (int j = 0; j < k; ++j) {
            const QColor a = toQColor(cor), b = toQColor(Paleta::CorSerie(j));
            const bool cinzento = a.hsvSaturation() < 30 || b.hsvSaturation() < 30;
            const int diferenca = std::abs(a.hsvHue() - b.hsvHue());
            EXPECT_TRUE(cinzento || std::min(diferenca, 360 - diferenca) >= 20) << "hue of series " << j;
        }
    }
    EXPECT_EQ(Paleta::CorSerie(Paleta::NumeroSeries()), Paleta::CorSerie(0));
}
