/*
 * Checks how a charset number chooses a Windows code page, what the tables give for single bytes,
 * and how text turns back into bytes. Hand-picked cases pin single entries, while the loops over
 * codePages sweep whole tables.
 */
#include "platform/codepage/WindowsCodePages.h"

#include <gtest/gtest.h>

namespace {

constexpr int codePages[] = {1250, 1251, 1252, 1253, 1254, 1257};

} // namespace

TEST(WindowsCodePages, CharsetsChooseTheirCodePage)
{
    const struct
    {
        int charset;
        int codePage;
    } cases[] = {{0, 1252}, {1, 1252}, {2, 1252}, {128, 1252}, {161, 1253}, {162, 1254},
                 {186, 1257}, {204, 1251}, {238, 1250}, {-1, 1252}};
    for (const auto &c : cases)
        EXPECT_EQ(codepage::codePageOfCharset(c.charset), c.codePage) << c.charset;
}

TEST(WindowsCodePages, UpperHalvesFollowThePublishedTables)
{
    // An expected -1 marks a byte the page leaves undefined. 1200 is not one of codePages and has
    // to answer as 1252 does, so 0x80 gives 0x20AC.
    const struct
    {
        int codePage;
        int byte;
        int unicode;
    } cases[] = {
        {1252, 0x80, 0x20AC}, {1252, 0x81, -1},     {1252, 0x9F, 0x0178}, {1252, 0xE3, 0x00E3},
        {1250, 0x8D, 0x0164}, {1250, 0xEF, 0x010F}, {1250, 0x83, -1},     {1251, 0x80, 0x0402},
        {1251, 0x98, -1},     {1251, 0xB9, 0x2116}, {1251, 0xFF, 0x044F}, {1253, 0xA2, 0x0386},
        {1253, 0xAA, -1},     {1253, 0xD2, -1},     {1253, 0xFF, -1},     {1254, 0xD0, 0x011E},
        {1254, 0xFD, 0x0131}, {1254, 0x8E, -1},     {1257, 0xA1, -1},     {1257, 0xC0, 0x0104},
        {1257, 0x8D, 0x00A8}, {1252, 0x41, 0x41},   {1253, 0x7F, 0x7F},   {1200, 0x80, 0x20AC},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codepage::toUnicode(c.codePage, uchar(c.byte)), c.unicode) << c.codePage << " " << c.byte;
    // The trade mark sign is the highest character any of them holds.
    int highest = 0;
    for (int cp : codePages)
        for (int u : codepage::unicodeTable(cp))
            highest = std::max(highest, u);
    EXPECT_EQ(highest, 0x2122);
}

TEST(WindowsCodePages, EveryDefinedByteComesBackAndTheRestBecomesQuestionMarks)
{
    for (int cp : codePages) {
        const std::array<int, 256> table = codepage::unicodeTable(cp);
        for (int b = 0; b < 256; ++b) {
            if (table[b] < 0)
                continue;
            // The uchar cast matters where char is signed: byte 0xE3 would otherwise compare as
            // -29, not 227.
            EXPECT_EQ(uchar(codepage::fromUnicode(cp, QChar(char16_t(table[b])))), b) << cp << " " << b;
        }
    }
    // The result depends on the page: ž has no byte in 1251 and becomes a question mark, yet is
    // 0x9E in 1250 on the next line.
    EXPECT_EQ(codepage::fromUnicode(1251, QStringLiteral("Щит № ž")), "\xD9\xE8\xF2 \xB9 ?");
    EXPECT_EQ(codepage::fromUnicode(1250, QStringLiteral("ž\U0001F600ť")), "\x9E?\x9D");
    // An undefined byte is never produced, not even for the control character of its value.
    EXPECT_EQ(codepage::fromUnicode(1252, QChar(0x81)), '?');
}
