/*
 * Pins the glyph width tables that FontProbe::load returns for five font families, by charset and
 * style, along with the names and vertical measures that come with them. Each test loads its
 * tables through the helpers below, first comparing telling entries with fixed numbers and then
 * checking rules that tie whole tables together. Since one character may sit at different bytes in
 * different charsets, the rules turn bytes into characters with codepage::unicodeTable before
 * comparing across charsets. Every expectation is in the tables' own units, where a Courier
 * character is 600.
 */
#include "pdf/PdfFontesTeste.h"

#include "platform/codepage/WindowsCodePages.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <numeric>

namespace {

using Widths = std::array<qint16, 256>;

// Windows charset numbers: Western, Baltic, Cyrillic, Central European, Greek and Turkish. They
// are what load takes; codePageOfCharset turns them into a code page where a test needs the
// characters.
constexpr int charsets[] = {0, 186, 204, 238, 161, 162}; // Western first
// The list above without 0. The two must stay in step: Tables is filled from the first and read
// through this one, and a charset found only here would make its lookup throw.
constexpr int otherCharsets[] = {186, 204, 238, 161, 162};
// Indexed by style number, where bit 0 is bold and bit 1 italic, so 3 is both. The order has to
// follow those bits, or failure messages would name the wrong style.
const char *const styleNames[] = {"regular", "bold", "italic", "bold italic"};

// Uses a new FontProbe for every call, so no table depends on what was loaded before. The array is
// returned by value and outlives the probe.
Widths widths(FontProbe::Family family, int style, int charset = 0)
{
    FontProbe pdf;
    return pdf.load(family, style, charset).Widths;
}

// Codes written as in the tables' own lists: "32 to 34, 38".
QSet<int> codes(std::initializer_list<std::pair<int, int>> ranges)
{
    QSet<int> out;
    // Both ends are included, so a single code is written twice, as in {73, 73}. A pair whose end
    // lies before its start adds nothing, and overlapping pairs collapse in the set.
    for (const auto &[first, last] : ranges)
        for (int c = first; c <= last; ++c)
            out.insert(c);
    return out;
}

// The 24 tables of a family, by charset and style.
class Tables
{
public:
    // Loads all 6 x 4 tables at once, so a test can compare them freely without loading again.
    explicit Tables(FontProbe::Family family)
    {
        for (int charset : charsets)
            for (int style = 0; style < 4; ++style)
                m_tables[{charset, style}] = widths(family, style, charset);
    }
    // A charset or style that was not loaded makes at() throw std::out_of_range instead of quietly
    // handing back an empty table.
    const Widths &operator()(int charset, int style) const { return m_tables.at({charset, style}); }
    const std::map<std::pair<int, int>, Widths> &all() const { return m_tables; }

private:
    std::map<std::pair<int, int>, Widths> m_tables;
};

// Gives the index of a character in the width table of its charset: the Cyrillic capital А becomes
// 192 in charset 204. It takes a single UTF-16 unit, so characters that need a surrogate pair
// can't be passed.
int byteOf(int charset, char16_t character)
{
    // The cast to uchar keeps bytes above 127 from becoming negative indexes where char is signed.
    return uchar(codepage::fromUnicode(codepage::codePageOfCharset(charset), QChar(character)));
}

} // namespace

TEST(PdfLarguras, ArialTellingValuesInEveryCharsetAndStyle)
{
    // Code, Western regular/bold/italic/bold italic, the five other charsets likewise.
    const struct
    {
        // These ten codes lie below 128, where the code pages agree on the character, so one set
        // of four values serves all five other charsets. Western differs from them by at most one:
        // code 65 is 667 against 666 in regular.
        int code;
        int western[4];
        int others[4];
    } shared[] = {
        {0, {272, 311, 259, 311}, {272, 311, 259, 311}},       {31, {272, 311, 259, 311}, {272, 311, 259, 311}},
        {32, {278, 278, 278, 277}, {277, 277, 277, 277}},      {48, {556, 556, 556, 556}, {556, 556, 556, 556}},
        {64, {1015, 975, 1015, 975}, {1015, 975, 1015, 975}},  {65, {667, 722, 667, 722}, {666, 722, 666, 722}},
        {87, {944, 944, 944, 943}, {943, 943, 943, 943}},      {105, {222, 278, 222, 277}, {222, 277, 222, 277}},
        {109, {833, 889, 833, 889}, {833, 889, 833, 889}},     {127, {750, 750, 750, 750}, {750, 750, 750, 750}},
    };
    const struct
    {
        // Codes from 128 up mean another character in each charset, so every row names its own:
        // code 208 is 666 in Baltic but 777 in Turkish regular.
        int charset;
        int code;
        int values[4];
    } own[] = {
        {0, 195, {667, 722, 667, 722}},   {0, 199, {722, 722, 722, 722}},   {0, 227, {556, 556, 556, 556}},
        {0, 231, {500, 556, 500, 556}},   {0, 233, {556, 556, 556, 556}},   {0, 245, {556, 611, 556, 611}},
        {0, 128, {556, 556, 556, 556}},   {0, 237, {278, 278, 278, 278}},   {186, 192, {666, 722, 666, 722}},
        {186, 200, {722, 722, 722, 722}}, {186, 208, {666, 666, 666, 666}}, {186, 232, {500, 556, 500, 556}},
        {186, 235, {556, 556, 556, 556}}, {186, 251, {556, 610, 556, 610}}, {204, 168, {667, 668, 666, 668}},
        {204, 192, {666, 722, 666, 722}}, {204, 198, {923, 903, 916, 903}}, {204, 217, {937, 1019, 922, 1019}},
        {204, 242, {458, 489, 833, 850}}, {204, 255, {541, 583, 534, 583}}, {204, 254, {750, 0, 0, 0}},
        {204, 185, {1072, 1114, 1083, 1114}}, {238, 163, {556, 610, 556, 610}}, {238, 179, {222, 277, 222, 277}},
        {238, 248, {333, 389, 333, 389}}, {238, 245, {556, 610, 556, 610}}, {238, 157, {375, 479, 354, 479}},
        {238, 239, {614, 718, 625, 739}}, {238, 190, {291, 385, 281, 395}}, {161, 162, {667, 722, 666, 722}},
        {161, 196, {667, 718, 670, 671}}, {161, 217, {747, 801, 760, 780}}, {161, 225, {578, 614, 570, 620}},
        {161, 242, {481, 520, 486, 532}}, {161, 249, {780, 844, 778, 834}}, {162, 208, {777, 777, 777, 777}},
        {162, 221, {277, 277, 277, 277}}, {162, 222, {666, 666, 666, 666}}, {162, 240, {556, 610, 556, 610}},
        {162, 253, {277, 277, 277, 277}}, {162, 254, {500, 556, 500, 556}},
    };
    const Tables tables(FontProbe::Arial);

    for (const auto &row : shared)
        for (int style = 0; style < 4; ++style) {
            EXPECT_EQ(tables(0, style)[row.code], row.western[style]) << row.code << " " << styleNames[style];
            for (int charset : otherCharsets)
                EXPECT_EQ((tables(charset, style)[row.code]), row.others[style])
                    << charset << " " << row.code << " " << styleNames[style];
        }
    for (const auto &row : own)
        for (int style = 0; style < 4; ++style) {
            // A zero in a row means that no value is stated for that style, not that the width is
            // zero. The Cyrillic row for code 254 thus checks 750 in regular and leaves the other
            // three styles alone.
            if (row.values[style] == 0)
                continue;
            EXPECT_EQ((tables(row.charset, style)[row.code]), row.values[style])
                << row.charset << " " << row.code << " " << styleNames[style];
        }

    // From code 32 up: the apostrophe is the narrowest, the commercial at the widest, but for the
    // Cyrillic numero sign.
    for (const auto &[key, table] : tables.all()) {
        const auto [charset, style] = key;
        const bool bold = style & 1;
        // Western bold expects 238, but Western bold italic 237 like the other charsets, because
        // its lower half follows their values. Without bold the pair is 191 for Western and 190
        // for the rest.
        const int narrowest = bold ? (charset == 0 && style == 1 ? 238 : 237) : (charset == 0 ? 191 : 190);
        EXPECT_EQ(table[39], narrowest) << charset << " " << styleNames[style];
        // Finding the minimum at the value of code 39 also shows that no entry from 32 up is zero
        // or negative.
        EXPECT_EQ(*std::min_element(table.begin() + 32, table.end()), narrowest) << charset << " " << styleNames[style];
        // For Cyrillic the expected maximum is read from the table itself, 1072 in regular, whose
        // value is pinned by the rows above. In bold the 1000 belongs to another character than
        // the commercial at, which is only 975 there.
        const int widest = charset == 204 ? table[185] : (bold ? 1000 : 1015);
        EXPECT_EQ(*std::max_element(table.begin() + 32, table.end()), widest) << charset << " " << styleNames[style];
    }
}

// Checks how the tables relate to each other. The blocks build on one another: the shared values
// are collected from the five other charsets first, Western is then measured against them, and
// bold italic last, against Western bold and Baltic.
TEST(PdfLarguras, ArialTablesKeepTheirRules)
{
    const Tables t(FontProbe::Arial);

    // Control codes by style alone; code 127 and every undefined code 750, and no other code but
    // the Cyrillic small yu in regular.
    const int control[] = {272, 311, 259, 311};
    for (int charset : charsets) {
        // Holds the character of each byte, with a negative number where the code page defines
        // none.
        const std::array<int, 256> unicode = codepage::unicodeTable(codepage::codePageOfCharset(charset));
        for (int style = 0; style < 4; ++style)
            for (int code = 0; code < 256; ++code) {
                const Widths &w = t(charset, style);
                if (code < 32)
                    EXPECT_EQ(w[code], control[style]);
                else
                    EXPECT_EQ(w[code] == 750, code == 127 || unicode[code] < 0 || (charset == 204 && style == 0 && code == 254))
                        << charset << " " << code << " " << styleNames[style];
            }
    }

    // One width per character in the five non-Western tables of a style.
    std::map<int, int> sharedValue[4];
    // Baltic comes first and sets the value of each character it has; the later charsets add the
    // characters still missing and are checked on the rest. The maps are kept for the Western
    // comparison below, so this loop must run before it.
    for (int style = 0; style < 4; ++style)
        for (int charset : otherCharsets) {
            const std::array<int, 256> unicode = codepage::unicodeTable(codepage::codePageOfCharset(charset));
            for (int code = 32; code < 256; ++code) {
                // Undefined codes would all fall on negative keys, and 127 is settled by the rule
                // above, so neither enters the map.
                if (code == 127 || unicode[code] < 0)
                    continue;
                // emplace leaves an existing entry as it is and points to it either way. The
                // letter A enters with 666 from Baltic regular, and the other four charsets are
                // then compared with that 666.
                const auto [at, added] = sharedValue[style].emplace(unicode[code], t(charset, style)[code]);
                EXPECT_EQ(at->second, t(charset, style)[code]) << charset << " " << code << " " << styleNames[style];
            }
        }

    // Western regular, italic and bold: the shared value or one more, exactly at these codes.
    const QSet<int> plusRegular = codes({{32, 34}, {38, 39}, {43, 44}, {46, 47}, {58, 62}, {65, 66}, {69, 71}, {73, 73},
                                         {75, 75}, {79, 81}, {83, 84}, {86, 93}, {102, 102}, {116, 116}, {123, 126},
                                         {138, 138}, {142, 142}, {156, 156}, {159, 160}, {166, 166}, {169, 169},
                                         {172, 172}, {174, 174}, {176, 177}, {183, 183}, {188, 197}, {200, 207},
                                         {210, 216}, {221, 221}, {223, 223}, {236, 239}, {247, 248}});
    // Code 65 is missing here though it is in the regular list: bold has 722 for it in Western and
    // elsewhere, while regular has 667 against 666.
    const QSet<int> plusBold = codes({{32, 32}, {39, 39}, {43, 44}, {46, 47}, {60, 63}, {69, 71}, {73, 73}, {76, 76},
                                      {79, 81}, {83, 84}, {86, 90}, {92, 92}, {94, 94}, {98, 98}, {100, 100}, {103, 106},
                                      {108, 108}, {110, 113}, {117, 117}, {119, 119}, {124, 124}, {126, 126}, {130, 130},
                                      {138, 138}, {142, 142}, {145, 146}, {156, 156}, {159, 160}, {166, 166}, {169, 169},
                                      {172, 172}, {174, 174}, {176, 177}, {183, 183}, {188, 191}, {200, 207}, {210, 216},
                                      {221, 221}, {223, 223}, {236, 239}, {241, 252}});
    // The sizes guard the hand-written lists: an overlap or a wrong end changes the count, and
    // ASSERT stops the test before a wrong list is used. Of the 94 bold codes, 42 lie below 127,
    // the same 42 that are counted for bold italic further down.
    ASSERT_EQ(plusRegular.size(), 85);
    ASSERT_EQ(plusBold.size(), 94);
    const std::array<int, 256> western = codepage::unicodeTable(1252);
    // Stops before style 3, since bold italic follows a rule of its own below.
    for (int style = 0; style < 3; ++style) {
        const QSet<int> &plus = style == 1 ? plusBold : plusRegular;
        for (int code = 32; code < 256; ++code) {
            // Looks the width up by character, not by code, because another charset may hold the
            // same letter at another byte. Characters that none of the five has are passed over
            // here.
            const auto shared = sharedValue[style].find(western[code]);
            if (code == 127 || western[code] < 0 || shared == sharedValue[style].end())
                continue;
            // In regular, code 32 gives 278 - 277 = 1 and is in the list, while code 64 gives 1015
            // - 1015 = 0 and is not. Any other difference fails, whichever side the code is on.
            EXPECT_EQ(t(0, style)[code] - shared->second, plus.contains(code) ? 1 : 0) << code << " " << styleNames[style];
        }
    }
    // Capital and small eth and thorn, at their places in code page 1252. With no shared value to
    // measure against, they need fixed widths.
    const int westernOnly[] = {208, 222, 240, 254};
    const int westernOnlyRegular[] = {722, 667, 556, 556};
    const int westernOnlyBold[] = {722, 667, 611, 611};
    for (int i = 0; i < 4; ++i) {
        // Looking in the regular map is enough: all four maps are filled from the same characters
        // and differ only in the widths.
        EXPECT_FALSE(sharedValue[0].count(western[westernOnly[i]]));
        EXPECT_EQ((t(0, 0)[westernOnly[i]]), westernOnlyRegular[i]);
        // Italic takes the regular widths here as well.
        EXPECT_EQ((t(0, 2)[westernOnly[i]]), westernOnlyRegular[i]);
        EXPECT_EQ((t(0, 1)[westernOnly[i]]), westernOnlyBold[i]);
    }

    // Western bold italic: the shared values below 128 (one less than Western bold at the 42
    // codes of its list there), the Western bold values above.
    int lower = 0;
    for (int code = 32; code < 256; ++code) {
        const Widths &bi = t(0, 3);
        // Up to 126 the code pages agree on the characters, so Baltic can be compared byte by
        // byte. From 127 on the entries are those of Western bold.
        if (code < 127) {
            EXPECT_EQ(bi[code], (t(186, 3)[code])) << code;
            EXPECT_EQ(bi[code], (t(186, 1)[code])) << code;
            // Adds one for each code where the two Western bold styles part, such as 32 with 277
            // against 278.
            lower += bi[code] != t(0, 1)[code];
        } else {
            EXPECT_EQ(bi[code], (t(0, 1)[code])) << code;
        }
    }
    EXPECT_EQ(lower, 42);

    // Italic against regular and bold italic against bold: equal but for these codes.
    auto differing = [&t](int charset, int a, int b) {
        // Collects the codes at which two styles of one charset have different widths. It starts
        // at 32 because the control codes differ between regular and italic, 272 against 259, in
        // every charset and would swamp the result.
        QSet<int> out;
        for (int code = 32; code < 256; ++code)
            if (t(charset, a)[code] != t(charset, b)[code])
                out.insert(code);
        return out;
    };
    // The second number compares italic with regular, the third bold italic with bold. Western's
    // 42 are the codes just counted, and the zeros of Baltic and Turkish mean that slanting
    // changes no width there.
    const struct
    {
        int charset;
        int italicCount;
        int boldItalicCount;
    } counts[] = {{0, 0, 42}, {186, 0, 0}, {204, 67, 1}, {238, 3, 2}, {161, 43, 38}, {162, 0, 0}};
    for (const auto &c : counts) {
        EXPECT_EQ(differing(c.charset, 0, 2).size(), c.italicCount) << c.charset;
        EXPECT_EQ(differing(c.charset, 1, 3).size(), c.boldItalicCount) << c.charset;
    }
    // Where few codes differ they are named, since a count alone would also accept the wrong ones.
    EXPECT_EQ(differing(204, 1, 3), QSet<int>{242});
    // These are ť, ľ and ď. In bold ť drops out because both bold styles give it 479.
    EXPECT_EQ(differing(238, 0, 2), (QSet<int>{157, 190, 239}));
    EXPECT_EQ(differing(238, 1, 3), (QSet<int>{190, 239}));
}

// Ties accented letters and look-alikes to plain Latin letters in the same table, so a value
// shifted to a neighbouring code shows up even where no fixed row covers it.
TEST(PdfLarguras, ArialLettersMeasureAsTheLettersTheyLookLike)
{
    // A Latin letter with a mark as its base letter, but the small i whose dot the mark replaces
    // and ť ľ ď. Western bold italic mixes two tables by its own rule and is left out.
    const QString wider = QStringLiteral("ťľď");
    // In regular and italic these are wider than the plain i, 277 or 278 against 222. In bold the
    // i itself already has that width, so they fall under the general rule there.
    const QString dotless = QStringLiteral("ìíîïī");
    for (int charset : charsets) {
        const int cp = codepage::codePageOfCharset(charset);
        const std::array<int, 256> unicode = codepage::unicodeTable(cp);
        // Western bold italic would break the rule: its i at code 105 is 277, from the lower half,
        // but its í at code 237 is 278, from the upper.
        for (int style = 0; style < (charset == 0 ? 3 : 4); ++style) {
            const Widths w = widths(FontProbe::Arial, style, charset);
            for (int code = 128; code < 256; ++code) {
                if (unicode[code] < 0)
                    continue;
                const QChar c(char16_t(unicode[code]));
                const QString parts = c.decomposition();
                // Keeps letters that split into a plain Latin letter and a mark, as é into e and
                // an acute. The canonical tag shuts out compatibility forms such as the
                // superscript ª, and the limit 0x7A, the letter z, shuts out Cyrillic й, whose
                // base is и. The empty check has to come before parts[0] is read.
                if (c.decompositionTag() != QChar::Canonical || parts.isEmpty() || parts[0].unicode() > 0x7A
                    || !parts[0].isLetter())
                    continue;
                // The base letter is read from the same table, so charset and style agree on both
                // sides.
                const int base = w[parts[0].unicode()];
                // For these three only the direction is checked; their exact widths stand in the
                // Central European rows of the first Arial test.
                if (wider.contains(c))
                    EXPECT_GT(w[code], base) << charset << " " << code;
                else if (dotless.contains(c) && !(style & 1))
                    EXPECT_EQ(w[code], charset == 0 ? 278 : 277) << charset << " " << code;
                else
                    EXPECT_EQ(w[code], base) << charset << " " << code << " " << styleNames[style];
            }
        }
    }
    // Cyrillic and Greek capitals shaped like Latin ones, in every style.
    const QString cyrillic = QStringLiteral("АВЕМНОРСТХаеорсухІіЈјЅѕ");
    // Paired with the string above by position, so both must keep the same length and order. Small
    // letters are included: у is matched with y and х with x.
    const QString cyrillicLatin = QStringLiteral("ABEMHOPCTXaeopcyxIiJjSs");
    const QString greek = QStringLiteral("ΑΒΕΖΗΙΚΜΝΟΡΤΥΧ");
    // Paired by position as well: Η goes with H, Ρ with P and Χ with X.
    const QString greekLatin = QStringLiteral("ABEZHIKMNOPTYX");
    for (int style = 0; style < 4; ++style) {
        const Widths c = widths(FontProbe::Arial, style, 204);
        // Cyrillic А becomes byte 192, whose regular width of 666 must equal that of code 65 in
        // the same table.
        for (int i = 0; i < cyrillic.size(); ++i)
            EXPECT_EQ(c[byteOf(204, cyrillic[i].unicode())], c[cyrillicLatin[i].unicode()]) << i;
        const Widths g = widths(FontProbe::Arial, style, 161);
        for (int i = 0; i < greek.size(); ++i)
            EXPECT_EQ(g[byteOf(161, greek[i].unicode())], g[greekLatin[i].unicode()]) << i;
    }
}

// Checks what load returns beside the widths, and how it reduces a style or charset without a
// table of its own to one that has.
TEST(PdfLarguras, ArialLoaderNamesTheFaceAndPicksTheTable)
{
    FontProbe pdf;
    const auto bold = pdf.load(FontProbe::Arial, 1);
    EXPECT_EQ(bold.BaseFont, "Arial,Bold");
    // Height and Descent are in the same thousandths of the font size as the widths, and Descent
    // is negative because it lies below the baseline.
    EXPECT_EQ(bold.Height, 1221);
    EXPECT_EQ(bold.Descent, -221);
    EXPECT_FALSE(bold.IsTrueType);
    EXPECT_EQ(pdf.load(FontProbe::Arial, 3).BaseFont, "Arial,BoldItalic");
    EXPECT_EQ(pdf.load(FontProbe::Arial, 2).BaseFont, "Arial,Italic");
    // Only the two low bits choose the face.
    const auto four = pdf.load(FontProbe::Arial, 4);
    // 4 has both low bits clear, so it ends as regular, and the name carries no suffix.
    EXPECT_EQ(four.BaseFont, "Arial");
    EXPECT_EQ(four.Widths, widths(FontProbe::Arial, 0));
    // Charsets outside the six read the Western tables.
    for (int charset : {1, 2, 128, 177})
        EXPECT_EQ(widths(FontProbe::Arial, 1, charset), widths(FontProbe::Arial, 1, 0)) << charset;
    // Baltic: bold and bold italic alike; regular and italic apart only below 32.
    EXPECT_EQ(widths(FontProbe::Arial, 1, 186), widths(FontProbe::Arial, 3, 186));
    const Widths regular = widths(FontProbe::Arial, 0, 186);
    const Widths italic = widths(FontProbe::Arial, 2, 186);
    // The comparison skips the first 32 entries because control codes go by style, as the next two
    // checks show.
    EXPECT_TRUE(std::equal(regular.begin() + 32, regular.end(), italic.begin() + 32));
    EXPECT_EQ(regular[0], 272);
    EXPECT_EQ(italic[0], 259);
}

// Covers the families with simpler tables: one fixed width for Courier, and symbol fonts whose
// codes are not letters, so they are checked by code alone.
TEST(PdfLarguras, CourierSymbolAndZapfDingbats)
{
    FontProbe pdf;
    // Twelve combinations must all give the same flat table, so neither style nor charset may
    // reach Courier's widths, while the style still shows in BaseFont.
    for (int style : {0, 1, 2, 3})
        for (int charset : {0, 204, 161}) {
            const auto courier = pdf.load(FontProbe::Courier, style, charset);
            EXPECT_TRUE(std::all_of(courier.Widths.begin(), courier.Widths.end(), [](qint16 w) { return w == 600; }));
            EXPECT_EQ(courier.Height, 1133);
            EXPECT_EQ(courier.Descent, -300);
        }
    EXPECT_EQ(pdf.load(FontProbe::Courier, 3).BaseFont, "CourierNew,BoldItalic");

    const auto symbol = pdf.load(FontProbe::Symbol, 0);
    EXPECT_EQ(symbol.BaseFont, "Symbol");
    EXPECT_EQ(symbol.Key, QStringLiteral("SYMBOL"));
    EXPECT_EQ(symbol.Height, 1225);
    EXPECT_EQ(symbol.Descent, -220);
    // Many rows sit on both sides of a change: 29 and 30 go from 332 to 600, 31 and 32 from 600 to
    // 250, 160 and 161 from 600 to 620.
    const std::pair<int, int> symbolRows[] = {{0, 332},   {29, 332},  {30, 600},  {31, 600}, {32, 250},
                                              {64, 549},  {126, 549}, {127, 600}, {160, 600}, {161, 620},
                                              {164, 167}, {188, 1000}, {215, 250}, {240, 600}, {254, 494},
                                              {255, 600}};
    for (const auto &[code, width] : symbolRows)
        EXPECT_EQ(symbol.Widths[code], width) << code;
    // Gathers every code that is 600 wide, so a run that is one code too long or too short fails
    // even where no row samples it.
    QSet<int> sixHundred;
    for (int code = 0; code < 256; ++code)
        if (symbol.Widths[code] == 600)
            sixHundred.insert(code);
    EXPECT_EQ(sixHundred, codes({{30, 31}, {127, 160}, {240, 240}, {255, 255}}));

    // ZapfDingbats: one table whatever the charset.
    const auto zapf = pdf.load(FontProbe::ZapfDingbats, 0, 0);
    EXPECT_EQ(zapf.BaseFont, "ZapfDingbats");
    EXPECT_EQ(zapf.Key, QStringLiteral("ZAPFDINGBATS"));
    EXPECT_EQ(zapf.Height, 1221);
    EXPECT_EQ(zapf.Descent, -221);
    EXPECT_FALSE(zapf.IsTrueType);
    // Loading with charset 204 must give the very table of charset 0.
    EXPECT_EQ(pdf.load(FontProbe::ZapfDingbats, 0, 204).Widths, zapf.Widths);
    const std::pair<int, int> zapfRows[] = {{0, 600},   {31, 600},  {32, 278},  {120, 138}, {127, 0},  {142, 0},
                                            {161, 732}, {183, 788}, {184, 788}, {212, 894}, {214, 1016}, {215, 458},
                                            {240, 0},   {241, 874}, {254, 918}, {255, 0}};
    for (const auto &[code, width] : zapfRows)
        EXPECT_EQ(zapf.Widths[code], width) << code;
    // A change to any single entry moves this sum, including those that no row names. The start
    // value 0 makes the total an int; a 16-bit total could not hold 169897.
    EXPECT_EQ(std::accumulate(zapf.Widths.begin(), zapf.Widths.end(), 0), 169897);
    // Forty codes in a row share one width, and the run ends right before code 212 with its 894.
    for (int code = 172; code <= 211; ++code)
        EXPECT_EQ(zapf.Widths[code], 788) << code;
    // Here unused codes are zero wide, unlike Arial's 750, and the set shows that no other code
    // is.
    QSet<int> zero;
    for (int code = 0; code < 256; ++code)
        if (zapf.Widths[code] == 0)
            zero.insert(code);
    EXPECT_EQ(zero, codes({{127, 127}, {142, 160}, {240, 240}, {255, 255}}));
}

// Every value counts in these rows, as none is left out with a zero. Western and the rest often
// differ by one, as at code 38 in regular with 778 against 777.
TEST(PdfLarguras, TimesCheckRowsOfEveryMember)
{
    const struct
    {
        int charset;
        int code;
        int values[4];
    } rows[] = {
        {0, 9, {333, 333, 333, 333}},     {0, 32, {250, 250, 250, 250}},    {0, 38, {778, 833, 778, 778}},
        {0, 47, {278, 278, 278, 278}},    {0, 65, {722, 722, 611, 667}},    {0, 127, {778, 778, 778, 778}},
        {0, 128, {500, 500, 500, 500}},   {0, 129, {778, 778, 778, 778}},   {0, 142, {611, 667, 556, 611}},
        {0, 177, {549, 549, 549, 549}},   {0, 201, {611, 667, 611, 667}},   {0, 255, {500, 500, 444, 444}},
        {186, 38, {777, 833, 777, 777}},  {186, 47, {277, 277, 277, 277}},  {186, 65, {722, 722, 610, 666}},
        {186, 127, {777, 777, 777, 777}}, {186, 161, {777, 777, 777, 777}}, {186, 192, {722, 722, 610, 666}},
        {186, 199, {610, 666, 610, 666}}, {186, 201, {610, 666, 610, 666}}, {186, 205, {722, 777, 666, 666}},
        {186, 225, {277, 277, 278, 277}}, {186, 240, {389, 389, 389, 389}}, {186, 254, {443, 443, 389, 389}},
        {204, 38, {777, 833, 777, 777}},  {204, 127, {777, 777, 777, 777}}, {204, 128, {751, 799, 796, 817}},
        {204, 136, {500, 500, 500, 500}}, {204, 152, {777, 777, 777, 777}}, {204, 185, {954, 1004, 942, 915}},
        {204, 192, {722, 722, 610, 666}}, {204, 216, {1008, 1098, 1042, 1125}}, {204, 224, {443, 500, 500, 500}},
        {204, 242, {437, 491, 722, 777}}, {204, 255, {459, 541, 464, 515}}, {238, 38, {777, 833, 777, 777}},
        {238, 127, {777, 777, 777, 777}}, {238, 128, {500, 500, 500, 500}}, {238, 129, {777, 777, 777, 777}},
        {238, 142, {610, 666, 556, 610}}, {238, 157, {427, 520, 363, 531}}, {238, 163, {610, 666, 556, 610}},
        {238, 179, {277, 277, 277, 277}}, {238, 200, {666, 722, 666, 666}}, {238, 213, {722, 777, 722, 722}},
        {238, 239, {646, 733, 608, 748}}, {161, 38, {777, 833, 777, 777}},  {161, 47, {277, 277, 277, 277}},
        {161, 127, {777, 777, 777, 777}}, {161, 128, {500, 500, 500, 500}}, {161, 162, {722, 722, 610, 666}},
        {161, 170, {777, 777, 777, 777}}, {161, 193, {722, 722, 610, 666}}, {161, 211, {582, 653, 594, 619}},
        {161, 225, {523, 558, 524, 553}}, {161, 242, {395, 421, 405, 445}}, {161, 255, {777, 777, 777, 777}},
        {162, 38, {777, 833, 777, 777}},  {162, 47, {277, 277, 277, 277}},  {162, 127, {777, 777, 777, 777}},
        {162, 142, {777, 777, 777, 777}}, {162, 157, {777, 777, 777, 777}}, {162, 208, {722, 777, 722, 722}},
        {162, 221, {333, 389, 333, 389}}, {162, 222, {556, 556, 500, 556}}, {162, 240, {500, 500, 500, 500}},
        {162, 253, {277, 277, 277, 277}}, {162, 254, {389, 389, 389, 389}},
    };
    const Tables t(FontProbe::Times);
    for (const auto &row : rows)
        for (int style = 0; style < 4; ++style)
            EXPECT_EQ((t(row.charset, style)[row.code]), row.values[style])
                << row.charset << " " << row.code << " " << styleNames[style];

    for (const auto &[key, table] : t.all()) {
        const auto [charset, style] = key;
        const std::array<int, 256> unicode = codepage::unicodeTable(codepage::codePageOfCharset(charset));
        // The width of code 127 and of undefined codes, one less outside Western.
        const int fixed = charset == 0 ? 778 : 777;
        for (int code = 0; code < 256; ++code) {
            // Checked in one direction only, unlike Arial: a defined character may share this
            // width, as the ampersand at code 38 does with 778 in Western regular.
            if (code < 32 || code == 127 || unicode[code] < 0) {
                EXPECT_EQ(table[code], code < 32 ? 333 : fixed) << charset << " " << code;
            }
            // Bounds for all 24 tables, control codes included. The upper one is reached by
            // Cyrillic code 216 in bold italic, at 1125.
            EXPECT_GE(table[code], 180);
            EXPECT_LE(table[code], 1125);
        }
        // The truncating members agree on ASCII.
        if (charset != 0) {
            // Baltic serves as the reference for the first 128 entries of the other four charsets,
            // control codes and 127 included.
            EXPECT_TRUE(std::equal(table.begin(), table.begin() + 128, t(186, style).begin())) << charset;
        }
    }
}

TEST(PdfLarguras, TimesLoaderTakesTheTwoLowStyleBitsAndAnyCharset)
{
    FontProbe pdf;
    const struct
    {
        // style is what is passed to load and face the style whose name and table must come back:
        // 5 is binary 101, and its low bits 01 give bold. For -1 all bits are set, so it gives 3,
        // where a remainder by 4 would stay negative.
        int style;
        int face;
        const char *baseFont;
    } styles[] = {{0, 0, "TimesNewRoman"}, {4, 0, "TimesNewRoman"}, {5, 1, "TimesNewRoman,Bold"},
                  {6, 2, "TimesNewRoman,Italic"}, {7, 3, "TimesNewRoman,BoldItalic"},
                  {-1, 3, "TimesNewRoman,BoldItalic"}};
    for (const auto &s : styles) {
        const auto entry = pdf.load(FontProbe::Times, s.style);
        EXPECT_EQ(entry.BaseFont, s.baseFont) << s.style;
        EXPECT_EQ(entry.Widths, widths(FontProbe::Times, s.face)) << s.style;
        EXPECT_EQ(entry.Height, 1107);
        EXPECT_EQ(entry.Descent, -216);
        // No charset is passed above, so this also fixes the default as Western.
        EXPECT_EQ(entry.Charset, 0);
    }
    // The widths fall back to Western, but the entry keeps the charset that was asked for, so
    // Charset can't tell which table was used.
    for (int charset : {1, 2, 128, 177}) {
        const auto entry = pdf.load(FontProbe::Times, 2, charset);
        EXPECT_EQ(entry.Widths, widths(FontProbe::Times, 2, 0)) << charset;
        EXPECT_EQ(entry.Charset, charset);
    }
}
