/*
 * Checks how FontProbe turns font widths into text measures: SetFont selects a font, size and
 * charset, the width calls add up the characters' bytes with spacing and scaling, and AddRichRun
 * places measured runs on lines. Font, spacing and scale stay set on the object between calls, so
 * the order of steps within a test matters.
 */
#include "pdf/PdfFontesTeste.h"

#include <gtest/gtest.h>

TEST(PdfMedidas, WidthFollowsSizeSpacingScalingAndUnit)
{
    FontProbe pdf;
    // The first font selected gets index 1. The ASSERT below stops the test if not, as the index
    // is passed to TextWidth directly.
    const int courier = 1;
    pdf.SetFont(QStringLiteral("Courier New"), 100, 0, 0);
    ASSERT_EQ(pdf.currentFont(), courier);

    // Each Courier character is 6 wide at size 10. Character spacing counts for every character,
    // the last included, and word spacing for every space: "a  de" gives 30 + 5 + 2 x 2 = 39.
    // Scaling then applies to the whole sum, so 50 percent makes it 19.5.
    const struct
    {
        const char *text;
        float charSpacing;
        float wordSpacing;
        float scaling;
        float width;
    } cases[] = {
        {"abcde", 0, 0, 100, 30},   {"abcde", 1, 0, 100, 35},   {"ab de", 1, 2, 100, 37},
        {"a  de", 1, 2, 100, 39},   {"a  de", 1, 2, 50, 19.5f}, {"", 1, 2, 100, 0},
    };
    for (const auto &c : cases) {
        pdf.setSpacing(c.charSpacing, c.wordSpacing, c.scaling);
        EXPECT_FLOAT_EQ(pdf.TextWidth(QString::fromLatin1(c.text), courier, 10), c.width) << c.text;
    }
    pdf.setSpacing(0, 0, 100);
    // Index 0 stands for no font and measures as nothing.
    EXPECT_EQ(pdf.TextWidth(QStringLiteral("abcde"), 0, 10), 0);
    // SetFont takes tenths, so the 100 given above is size 10 and five characters make 30.
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("abcde")), 30);

    pdf.SetScale(3);
    // The scale divides the result in points by 28.346457, which is 72 / 2.54, the points in a
    // centimetre. Text height follows the same unit.
    EXPECT_FLOAT_EQ(pdf.GetTextWidth(QStringLiteral("abcde")), 30 / 28.346457f);
    EXPECT_FLOAT_EQ(pdf.GetTextHeight(), 11.33f / 28.346457f);

    // No font selected yet: nothing to measure.
    FontProbe none;
    EXPECT_EQ(none.GetTextWidth(QStringLiteral("abc")), 0);
    EXPECT_EQ(none.GetTextHeight(), 0);
}

TEST(PdfMedidas, CharactersCountByTheirByteInTheFontsCodePage)
{
    FontProbe pdf;
    // 10000 tenths is size 1000, at which a measured width equals the number in the width table.
    pdf.SetFont(QStringLiteral("Arial"), 10000, 0, 0);
    // The euro sign is code 128; a character Western lacks is written, and measured, as "?".
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("€")), 556);
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("Ω")), pdf.GetTextWidth(QStringLiteral("?")));
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("Ω")), 556);
    // A character outside the basic plane takes two UTF-16 units but counts as one "?", or the
    // width would be 1112.
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("\U0001F600")), 556);
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("Mão")), 833 + 556 + 556);

    // In a Cyrillic font the same letters have their own bytes and widths.
    pdf.SetFont(QStringLiteral("Arial"), 10000, 0, 204);
    const auto cyrillic = pdf.load(FontProbe::Arial, 0, 204).Widths;
    // The bytes of Щ, и and т in the Cyrillic code page, added from the table for that charset.
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("Щит")), cyrillic[0xD9] + cyrillic[0xE8] + cyrillic[0xF2]);
    EXPECT_EQ(cyrillic[0xF2], 458);
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("Ω")), 556);
    pdf.SetFont(QStringLiteral("Arial"), 10000, 0, 161);
    // Greek does have this letter, so it gets its own 747 in place of the 556 of "?".
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("Ω")), 747);

    // No length limit: forty thousand characters are measured.
    pdf.SetFont(QStringLiteral("Courier New"), 100, 0, 0);
    // 40000 x 6 = 240000, far above what a 16-bit count or sum could hold.
    EXPECT_EQ(pdf.GetTextWidth(QString(40000, QLatin1Char('x'))), 240000);
}

TEST(PdfMedidas, RichRunsRaiseTheirLine)
{
    FontProbe pdf;
    pdf.SetFont(QStringLiteral("Arial"), 100, 0, 0);
    std::vector<FontProbe::RichStyle> styles(2);
    styles[0].FontIndex = pdf.currentFont();
    styles[0].Size = 10;
    styles[0].FontName = QStringLiteral("Arial");
    styles[0].TextColor = QStringLiteral("#0 0 0");
    // The copy keeps the font index, so the second style is still measured with the font selected
    // above, at size 9.
    styles[1] = styles[0];
    styles[1].Size = 9;
    styles[1].FontStyle = 2;

    auto &lines = pdf.richLines();
    // The lines and runs are created beforehand, since the calls below address them by index.
    lines.resize(2);
    lines[0].Runs.resize(2);
    lines[1].Runs.resize(1);

    float height = 0;
    float descent = 0;
    pdf.AddRichRun(0, 0, QStringLiteral("ab"), styles, 0, height, descent);
    // 1221 and -221 thousandths of size 10. The line's top is their sum, 12.21 - 2.21 = 10.
    EXPECT_FLOAT_EQ(height, 12.21f);
    EXPECT_FLOAT_EQ(descent, -2.21f);
    EXPECT_FLOAT_EQ(lines[0].Top, 10);
    EXPECT_FLOAT_EQ(lines[0].Descent, -2.21f);
    EXPECT_FLOAT_EQ(lines[0].Runs[0].Width, 11.12f);
    EXPECT_EQ(lines[0].Runs[0].Text, QStringLiteral("ab"));
    EXPECT_EQ(lines[0].Runs[0].TextColor, QStringLiteral("#0 0 0"));

    // A smaller run still stands above the stored top, which already holds the descent: it
    // takes the line's top and descent.
    pdf.AddRichRun(0, 1, QStringLiteral("a"), styles, 1, height, descent);
    // 1221 x 9 / 1000 = 10.989 exceeds the stored 10, so the top drops to 10.989 - 1.989 = 9,
    // while the widths of both runs add up.
    EXPECT_FLOAT_EQ(height, 10.989f);
    EXPECT_FLOAT_EQ(lines[0].Top, 9);
    EXPECT_FLOAT_EQ(lines[0].Descent, -1.989f);
    EXPECT_FLOAT_EQ(lines[0].Width, 11.12f + 5.004f);
    EXPECT_EQ(lines[0].Runs[1].FontStyle, 2);
    EXPECT_EQ(lines[0].Runs[1].Size, 9);

    // Lines after the first are spaced.
    pdf.setLineSpacing(1.5f);
    pdf.AddRichRun(1, 0, QStringLiteral("ab"), styles, 0, height, descent);
    // 12.21 x 1.5 = 18.315. Only the height is multiplied; the descent stays -2.21 when the top is
    // taken.
    EXPECT_FLOAT_EQ(height, 18.315f);
    EXPECT_FLOAT_EQ(lines[1].Top, 18.315f - 2.21f);
}
