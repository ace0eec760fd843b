/*
 * Checks the Windows-1252 conversion both ways: all 256 bytes to text and back, then text holding
 * characters the code page has no byte for.
 */
#include "platform/codepage/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = codepage::fromWindows1252(all);
    // Each byte decodes to one UTF-16 unit, so the byte value doubles as the index.
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x81), QChar(0x0081)); // a hole keeps its value
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0xE3), QChar(0x00E3));
    EXPECT_EQ(codepage::toWindows1252(text), all);
}

TEST(Windows1252, CharactersItLacksBecomeQuestionMarks)
{
    EXPECT_EQ(codepage::toWindows1252(QStringLiteral("€ Mão — Ω")), "\x80 M\xE3o \x97 ?");
    // One character outside the basic plane, one question mark.
    EXPECT_EQ(codepage::toWindows1252(QStringLiteral("a\U0001F600b")), "a?b");
}
