/*
 * Checks that decimal commas and decimal points are both read, and that numbers are written in one
 * form, with a point and no grouping. Portuguese settings are in force throughout, so a writer
 * that followed them would put a comma and fail.
 */
#include "common/FuncoesPublicasNumeros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// Numbers kept in text fields are read and written alike on every machine, whatever its settings.
TEST(NumerosTextoTest, StoredNumbersReadInEitherFormAndWriteInOne)
{
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const struct
    {
        const char *texto;
        std::optional<double> valor;
    } leituras[] = {
        {"1.234,56", 1234.56}, {"1234.5", 1234.5}, {"abc", std::nullopt}, {"", 0.0},     {"  ", 0.0},
        {"12,5", 12.5},        {"-0,25", -0.25},   {"1 234,5", 1234.5},   {"3", 3.0},    {"1,2,3", std::nullopt},
        {"inf", std::nullopt}, {"12abc", std::nullopt},
    };
    // Blank text counts as 0, while text that is not wholly one finite number gives no value:
    // "12abc" is refused, not read as 12.
    for (const auto &l : leituras) {
        const std::optional<double> lido = FuncoesPublicas::LeNumeroTexto(QString::fromUtf8(l.texto));
        EXPECT_EQ(lido.has_value(), l.valor.has_value()) << l.texto;
        if (lido && l.valor) {
            EXPECT_DOUBLE_EQ(*lido, *l.valor) << l.texto;
        }
    }

    const struct
    {
        double valor;
        const char *texto;
    } escritas[] = {{1234.56, "1234.56"}, {12.5, "12.5"}, {0.1 + 0.2, "0.30000000000000004"}, {-0.0, "0"}, {1e21, "1000000000000000000000"}};
    for (const auto &e : escritas) {
        EXPECT_EQ(FuncoesPublicas::EscreveNumeroTexto(e.valor), QString::fromLatin1(e.texto));
        // -0.0 is written "0", so its sign does not survive the round trip.
        EXPECT_EQ(FuncoesPublicas::LeNumeroTexto(FuncoesPublicas::EscreveNumeroTexto(e.valor)), e.valor == 0.0 ? 0.0 : e.valor);
    }
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}
