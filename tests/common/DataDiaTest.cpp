/*
 * Checks LeDataDia on a table of typed dates, then on every month as four languages abbreviate it.
 * A text it refuses gives nullopt, not a nearby date.
 */
#include "common/MesTexto.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(DataDia, DayFirstFormsReadAndImpossibleDaysAreRefused)
{
    const QDate d(2024, 2, 9);
    // The day is not swapped with the month to rescue a text: "02/13/2024" is refused. So are a
    // two-digit year, a year in front and a three-digit month.
    const std::vector<std::pair<QString, std::optional<QDate>>> casos = {
        {"09/02/2024", d},
        {"9/2/2024", d},
        {" 9-2-2024 ", d},
        {"09.02.2024", d},
        {"09/fev/2024", d},
        {"09/FEB/2024", d},
        {"9/févr./2024", d},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"31/02/2024", std::nullopt},
        {"29/02/2023", std::nullopt},
        {"02/13/2024", std::nullopt},
        {"9/2/24", std::nullopt},
        {"2024-02-09", std::nullopt},
        {"09/xyz/2024", std::nullopt},
        {"09/002/2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(FuncoesPublicas::LeDataDia(texto), esperado) << texto.toStdString();
    // What each language writes as "dd/MMM/yyyy" reads back, every month.
    for (const QLocale::Language lingua : {QLocale::Portuguese, QLocale::English, QLocale::Spanish, QLocale::French})
        for (int m = 1; m <= 12; ++m) {
            // Day 28 exists in every month, so each m gives a valid date.
            const QDate dia(2025, m, 28);
            const QString texto = QLocale(lingua).toString(dia, QStringLiteral("dd/MMM/yyyy"));
            EXPECT_EQ(FuncoesPublicas::LeDataDia(texto), dia) << texto.toStdString();
        }
}

} // namespace
