/*
 * Checks how the writer turns a requested font name, size, style and charset into an entry in its
 * font list, a resource name and, once a document is open, a font object in the file. Selection
 * looks for an existing entry first and adds one when none fits; entries are numbered from 1 and
 * the current font is such a number. FontProbe opens up that internal state, and its load method
 * adds entries of its own, which shifts the numbers expected afterwards. The last test follows the
 * same fonts into a written file and compares the objects byte by byte, then through pdffonts.
 */
#include "pdf/PdfFontesTeste.h"

#include "common/Linguagens2.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The text of object n as the file holds it, from "n 0 obj" to "endobj".
QByteArray objectText(const QByteArray &file, int n)
{
    // The newline in front keeps object 4 from matching inside "14 0 obj". It is left out of the
    // result by start + 1 below.
    const QByteArray head = '\n' + QByteArray::number(n) + " 0 obj\n";
    const qsizetype start = file.indexOf(head);
    if (start < 0)
        return QByteArray();
    const qsizetype end = file.indexOf("endobj\n", start);
    // The 7 is the length of "endobj\n", so the closing line is part of the returned text.
    return file.mid(start + 1, end + 7 - start - 1);
}

int entriesIn(const QByteArray &differences)
{
    // Each glyph name starts with a slash and the code numbers between them have none, so the
    // slashes count the encoded characters.
    return int(differences.count('/'));
}

} // namespace

TEST(PdfFontes, SelectionNormalisesTheNameAndRegistersEachFontOnce)
{
    FontProbe pdf;

    // Helvetica in the print surface's bold, 10 points.
    pdf.SetFont(QStringLiteral("Helvetica"), 100, 4, 0);
    // Sizes are passed in tenths of a point: 100 is 10 points.
    EXPECT_EQ(pdf.fontSize(), 10);
    // The print surface's 4 becomes the writer's own bit for bold, 1; in the same way 8 becomes 2,
    // italic, further down.
    EXPECT_EQ(pdf.fontStyle(), 1);
    ASSERT_EQ(pdf.fontCount(), 1);
    EXPECT_EQ(pdf.currentFont(), 1);
    // The resource name is built from the family without spaces, the style after a comma and, for
    // a charset other than 0, the charset after a hyphen.
    EXPECT_EQ(pdf.currentFontResource(), "Arial,Bold");
    EXPECT_EQ(pdf.font(1).BaseFont, "Arial,Bold");
    EXPECT_EQ(pdf.font(1).Key, QStringLiteral("ARIAL,BOLD"));
    // The load call registers another entry, number 2, so the next new font selected gets 3.
    EXPECT_EQ(pdf.font(1).Widths, pdf.load(FontProbe::Arial, 1).Widths);

    // The same font under another spelling: found again, only the size changes.
    pdf.SetFont(QStringLiteral("arial"), 120, 4, 0);
    EXPECT_EQ(pdf.fontCount(), 2); // the probe's own load above took entry 2
    EXPECT_EQ(pdf.currentFont(), 1);
    EXPECT_EQ(pdf.fontSize(), 12);

    // Times italic in Central European: its own entry, found again by the same call.
    pdf.SetFont(QStringLiteral("Times New Roman"), 90, 8, 238);
    // Checked with ASSERT because the lines below read entry 3.
    ASSERT_EQ(pdf.currentFont(), 3);
    EXPECT_EQ(pdf.currentFontResource(), "TimesNewRoman,Italic-238");
    // The base font leaves the charset out: it names the typeface, while the charset shows in the
    // resource name and the encoding.
    EXPECT_EQ(pdf.font(3).BaseFont, "TimesNewRoman,Italic");
    EXPECT_EQ(pdf.font(3).Charset, 238);
    EXPECT_EQ(pdf.font(3).Widths, pdf.load(FontProbe::Times, 2, 238).Widths);
    // Codes 129 and 131 have no character in this code page, so the list gives a new start code
    // after each gap.
    EXPECT_TRUE(pdf.font(3).Differences.startsWith("[128 /Euro 130 /quotesinglbase 132 /quotedblbase"));
    // Upper case and the writer's own italic bit lead to the same entry as the first call, so both
    // are normalised before the search.
    pdf.SetFont(QStringLiteral("TIMES NEW ROMAN"), 90, 2, 238);
    EXPECT_EQ(pdf.currentFont(), 3);

    // Symbol takes neither style nor charset in its name and no encoding; its entry keeps the charset.
    pdf.SetFont(QStringLiteral("Symbol"), 100, 1, 2);
    // Entry 4 went to the Times load above, so Symbol is number 5.
    ASSERT_EQ(pdf.currentFont(), 5);
    EXPECT_EQ(pdf.currentFontResource(), "Symbol");
    EXPECT_TRUE(pdf.font(5).Differences.isEmpty());
    EXPECT_EQ(pdf.font(5).Charset, 2);
    EXPECT_EQ(pdf.font(5).BaseFont, "Symbol");

    // A name outside the families measures as Arial under its own name, whatever the style.
    pdf.SetFont(QStringLiteral("Verdana"), 100, 0, 0);
    ASSERT_EQ(pdf.currentFont(), 6);
    EXPECT_EQ(pdf.currentFontResource(), "Verdana");
    EXPECT_EQ(pdf.font(6).BaseFont, "Arial");
    EXPECT_EQ(pdf.font(6).Widths, pdf.load(FontProbe::Arial, 0).Widths);
    pdf.SetFont(QStringLiteral("Verdana"), 100, 1, 0);
    // For a name outside the families bold makes no new entry, so this call finds number 6 again.
    EXPECT_EQ(pdf.currentFont(), 6);

    // Every style and charset of ZapfDingbats in one charset is one entry.
    pdf.SetFont(QStringLiteral("Zapf Dingbats"), 100, 3, 0);
    const int zapf = pdf.currentFont();
    EXPECT_EQ(pdf.currentFontResource(), "ZapfDingbats");
    pdf.SetFont(QStringLiteral("zapfdingbats"), 100, 1, 0);
    EXPECT_EQ(pdf.currentFont(), zapf);
    pdf.SetFont(QStringLiteral("ZapfDingbats"), 100, 0, 204);
    // The charset is part of what identifies an entry even where the resource name does not show
    // it, so 204 gets a second entry with the same widths.
    EXPECT_NE(pdf.currentFont(), zapf);
    EXPECT_EQ(pdf.font(pdf.currentFont()).Widths, pdf.font(zapf).Widths);

    // "Arial Narrow" and "Courier" are aliases too.
    pdf.SetFont(QStringLiteral("Arial Narrow"), 100, 0, 204);
    EXPECT_EQ(pdf.currentFontResource(), "Arial-204");
    pdf.SetFont(QStringLiteral("Courier"), 100, 3, 0);
    EXPECT_EQ(pdf.currentFontResource(), "CourierNew,BoldItalic");
    EXPECT_EQ(pdf.font(pdf.currentFont()).BaseFont, "CourierNew,BoldItalic");
}

TEST(PdfFontes, SizeZeroKeepsTheCurrentSizeAndStartsAtTen)
{
    FontProbe pdf;
    pdf.SetFont(QStringLiteral("Arial"), 0, 0, 0);
    EXPECT_EQ(pdf.fontSize(), 10);
    pdf.SetFont(QStringLiteral("Arial"), 85, 0, 0);
    // 8.5 has an exact binary form, so the plain comparison is sound here.
    EXPECT_EQ(pdf.fontSize(), 8.5f);
    pdf.SetFont(QStringLiteral("Times"), 0, 0, 0);
    // The size belongs to the writer and not to the font, so it carries over to another family
    // when 0 is passed.
    EXPECT_EQ(pdf.fontSize(), 8.5f);
    // Writer bits pass as they are: 3 is bold italic, 12 keeps its two line bits and no face.
    pdf.SetFont(QStringLiteral("Arial"), 0, 3, 0);
    EXPECT_EQ(pdf.currentFontResource(), "Arial,BoldItalic");
    pdf.SetFont(QStringLiteral("Arial"), 0, 12, 0);
    EXPECT_EQ(pdf.fontStyle(), 12);
    EXPECT_EQ(pdf.currentFontResource(), "Arial");
}

TEST(PdfFontes, ANameAskedForInAnotherCaseUsesTheRegisteredResource)
{
    FontProbe pdf;
    pdf.SetFont(QStringLiteral("Gill Sans"), 100, 0, 0);
    EXPECT_EQ(pdf.currentFontResource(), "GillSans");
    pdf.SetFont(QStringLiteral("GILL SANS"), 100, 0, 0);
    EXPECT_EQ(pdf.fontCount(), 1);
    // PDF names are case sensitive. A page using "GILLSANS" would point at a resource that does
    // not exist, so the spelling registered first is the one used.
    EXPECT_EQ(pdf.currentFontResource(), "GillSans");
    // A name that would break the file's syntax is written escaped.
    pdf.SetFont(QStringLiteral("Fonte (Ç)/2"), 100, 0, 0);
    // The space is dropped, and each byte that a PDF name cannot hold as it is becomes # and two
    // hex digits. The Ç takes two escapes, because its UTF-8 form is the bytes C3 and 87.
    EXPECT_EQ(pdf.currentFontResource(), "Fonte#28#C3#87#29#2F2");
}

TEST(PdfFontes, FontListGrowsInSteps)
{
    FontProbe pdf;
    EXPECT_EQ(pdf.AddFontEntry(), 1);
    // The bound is the room in the list and not the number of fonts: one entry already makes room
    // for ten.
    EXPECT_EQ(pdf.fontListBound(), 10);
    for (int i = 2; i <= 10; ++i)
        pdf.AddFontEntry();
    EXPECT_EQ(pdf.fontListBound(), 10);
    // The eleventh entry is the first that does not fit, so the bound moves on, to 23.
    EXPECT_EQ(pdf.AddFontEntry(), 11);
    EXPECT_EQ(pdf.fontListBound(), 23);

    FontProbe wide;
    wide.SetMemoryUsage(10);
    wide.AddFontEntry();
    // A memory usage of 10 makes the first step larger, 100 instead of 10.
    EXPECT_EQ(wide.fontListBound(), 100);

    // Beyond any fixed count: a hundred fonts are a hundred entries.
    for (int i = 0; i < 100; ++i)
        pdf.SetFont(QStringLiteral("Font%1").arg(i), 100, 0, 0);
    // Eleven entries were added by hand and a hundred by name. The count goes far past 23, so the
    // list has to grow more than once.
    EXPECT_EQ(pdf.fontCount(), 111);
    EXPECT_EQ(pdf.currentFontResource(), "Font99");

    pdf.Abort();
    // Abort empties the list and clears the current font, so nothing points at an entry that is
    // gone, and the text height without a font is 0.
    EXPECT_EQ(pdf.fontCount(), 0);
    EXPECT_EQ(pdf.currentFont(), 0);
    EXPECT_EQ(pdf.GetTextHeight(), 0);
}

TEST(PdfFontes, EncodingsOfTheSixCodePages)
{
    // Cyrillic: one gap, at 0x98.
    const QByteArray cyrillic = FontProbe::EncodingDifferences(204);
    EXPECT_TRUE(cyrillic.startsWith("[128 /afii10051 /afii10052 /quotesinglbase /afii10100 /quotedblbase")) << cyrillic.constData();
    EXPECT_TRUE(cyrillic.endsWith("/afii10096 /afii10097]"));
    // The upper half has 128 codes, from 128 to 255, and one gap leaves 127 names.
    EXPECT_EQ(entriesIn(cyrillic), 127);
    EXPECT_TRUE(cyrillic.contains("/emdash 153 /trademark /afii10106"));
    // The first code follows a bracket and not a space, so " 1" matches restart codes alone.
    EXPECT_EQ(cyrillic.count(QByteArray(" 1")), 1); // no code but 153 after the first
    EXPECT_TRUE(cyrillic.contains("/afii61352"));

    // Western: the Euro first, restarts at 130, 142, 145 and 158.
    const QByteArray western = FontProbe::EncodingDifferences(0);
    EXPECT_TRUE(western.startsWith("[128 /Euro 130 /quotesinglbase /florin"));
    EXPECT_TRUE(western.contains("/OE 142 /Zcaron 145 /quoteleft"));
    EXPECT_TRUE(western.contains("/oe 158 /zcaron /Ydieresis /space /exclamdown"));
    EXPECT_TRUE(western.contains("/hyphen /registered"));
    EXPECT_TRUE(western.contains("/mu /paragraph"));
    // 128 codes less the undefined 129, 141, 143, 144 and 157 make 123. There are five gaps but
    // four restarts, because 143 and 144 lie side by side.
    EXPECT_EQ(entriesIn(western), 123);
    // Charset 77 gets the Western encoding.
    EXPECT_EQ(FontProbe::EncodingDifferences(77), western);

    const struct
    {
        int charset;
        int entries;
        // Neighbouring names with no number between them show that their codes follow one another,
        // so these pieces check the order as well as the names.
        const char *contains;
    } others[] = {
        {161, 111, "160 /space /dieresistonos /Alphatonos"},
        {161, 111, "/Omega /Iotadieresis"},
        {161, 111, "/rho /sigma1 /sigma"},
        {162, 121, "/Idieresis /Gbreve /Ntilde"},
        {162, 121, "/Idotaccent /Scedilla /germandbls"},
        {162, 121, "/dotlessi /scedilla /ydieresis]"},
        {186, 116, "/Aogonek /Iogonek /Amacron"},
        {186, 116, "/Gcommaaccent /Kcommaaccent"},
        {186, 116, "/dotaccent]"},
        {238, 123, "/Tcaron /Zcaron /Zacute"},
        {238, 123, "/Dcroat /Nacute"},
        {238, 123, "/tcommaaccent /dotaccent]"},
    };
    for (const auto &o : others) {
        const QByteArray d = FontProbe::EncodingDifferences(o.charset);
        EXPECT_TRUE(d.startsWith("[128 /Euro")) << o.charset;
        EXPECT_EQ(entriesIn(d), o.entries) << o.charset;
        EXPECT_TRUE(d.contains(o.contains)) << o.charset << " " << o.contains << "\n" << d.constData();
    }

    const std::array<int, 256> greek = FontProbe::CharsetToUnicode(161);
    EXPECT_EQ(greek[0x41], 0x41);
    EXPECT_EQ(greek[0x80], 8364);
    // A code without a character maps to -1, so it cannot be mistaken for a real code point; 0xFF
    // is another such gap in this charset.
    EXPECT_EQ(greek[0x81], -1);
    EXPECT_EQ(greek[0xA2], 902);
    EXPECT_EQ(greek[0xFF], -1);
    EXPECT_EQ(FontProbe::CharsetToUnicode(0)[0x9F], 376);
    EXPECT_EQ(FontProbe::CharsetToUnicode(3)[0x9F], 376);
}

TEST(PdfFontes, FontObjectsAreWrittenWhenFirstSelected)
{
    // There is no fixture here, so the test loads the texts itself.
    Linguagens2::CarregaTextos();
    TempDir dir;
    const QString path = dir.path(QStringLiteral("fontes.pdf"));
    FontProbe pdf;
    // Resource names in the file carry a prefix held by the writer, so the expected strings are
    // built with it instead of a fixed text.
    const QByteArray prefix = pdf.resourcePrefix();
    // Selected before the document opens: measured at once, written when the document has it.
    pdf.SetFont(QStringLiteral("Courier New"), 100, 0, 0);
    // Each Courier New character is 600 thousandths of the size wide: at 10 points that is 6, and
    // three of them make 18.
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("abc")), 18);
    EXPECT_TRUE(pdf.fontResources().isEmpty());

    pdf.BeginDoc(path);
    pdf.SetFont(QStringLiteral("Arial"), 100, 1, 0);
    // Numbers 1 to 3 are taken when the document begins, so the first font object is 4.
    EXPECT_EQ(pdf.fontResources(), '/' + prefix + "Arial,Bold 4 0 R ");
    pdf.SetFont(QStringLiteral("Arial"), 120, 1, 0);
    // Another size of the same font adds neither an object nor a resource.
    EXPECT_EQ(pdf.fontResources(), '/' + prefix + "Arial,Bold 4 0 R ");
    pdf.BeginPage(0);
    pdf.SetFont(QStringLiteral("Arial"), 100, 0, 204);
    pdf.SetFont(QStringLiteral("Symbol"), 100, 0, 0);
    pdf.SetFont(QStringLiteral("ZapfDingbats"), 100, 0, 0);
    // Measured before the document opened, Courier New gets its object at this selection, which is
    // why its number is 8 and not the first.
    pdf.SetFont(QStringLiteral("Courier New"), 100, 0, 0);
    pdf.SetFont(QStringLiteral("Times New Roman"), 100, 2, 0);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();

    const QByteArray file = pdfBytes(path);
    EXPECT_EQ(objectText(file, 4), "4 0 obj\n<< /Type /Font /Subtype /Type1 /Name /" + prefix
                                       + "Arial,Bold /BaseFont /Arial,Bold /FirstChar 32 /LastChar 255\n"
                                         "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding  >>\n >>\nendobj\n");
    EXPECT_EQ(objectText(file, 5), "5 0 obj\n<< /Type /Font /Subtype /Type1 /Name /" + prefix
                                       + "Arial-204 /BaseFont /Arial /FirstChar 32 /LastChar 255\n"
                                         "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences "
                                       + FontProbe::EncodingDifferences(204) + " >>\n >>\nendobj\n");
    // Symbol has its own built-in character set, so its object carries no /Encoding at all.
    EXPECT_EQ(objectText(file, 6), "6 0 obj\n<< /Type /Font /Subtype /Type1 /Name /" + prefix
                                       + "Symbol /BaseFont /Symbol /FirstChar 32 /LastChar 255\n >>\nendobj\n");
    EXPECT_FALSE(objectText(file, 7).contains("/Encoding"));
    // The space at the end of the pattern makes sure the base font name stops there, with no style
    // or charset after it.
    EXPECT_TRUE(objectText(file, 8).contains(QByteArray("/Name /" + prefix + "CourierNew /BaseFont /CourierNew ")));
    // Each font once in the resources, under the name the page uses.
    for (const char *name : {"Arial,Bold 4", "Arial-204 5", "Symbol 6", "ZapfDingbats 7", "CourierNew 8",
                             "TimesNewRoman,Italic 9"})
        EXPECT_EQ(pdf.fontResources().count(QByteArray('/' + prefix + name + " 0 R ")), 1) << name;

    ASSERT_TRUE(pdfcheck::isValid(path));
    const pdfcheck::ToolRun fonts = pdfcheck::run(QStringLiteral("pdffonts"), {path});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.err.constData();
    // The first two lines of the pdffonts output are the column titles and the rule below them.
    const QStringList lines = QString::fromUtf8(fonts.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QStringList names;
    for (const QString &line : lines) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        ASSERT_GE(columns.size(), 7) << line.toStdString();
        names << columns[0];
        EXPECT_EQ(columns[1] + QLatin1Char(' ') + columns[2], QStringLiteral("Type 1")) << line.toStdString();
        // Counted from the right, the last five columns are embedded, subset, unicode and the two
        // numbers of the object, so the encoding column before them does not affect the index.
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("no")) << line.toStdString(); // not embedded
    }
    names.sort();
    // The charset 204 font appears as plain "Arial", its base font, next to "Arial,Bold". Sorting
    // makes the comparison independent of the order in which the tool lists them.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Arial"), QStringLiteral("Arial,Bold"), QStringLiteral("CourierNew"),
                                  QStringLiteral("Symbol"), QStringLiteral("TimesNewRoman,Italic"),
                                  QStringLiteral("ZapfDingbats")}));
}
