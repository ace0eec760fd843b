/*
 * Checks how a PDF writer takes in TrueType fonts, first with small fonts the tests build byte by
 * byte, then with an installed Liberation Sans. FonteSintetica holds the figures a test may
 * change; table() turns them into the bytes of one table, build() joins the tables behind a
 * directory, and write() puts the file on disk for AddFont. FontProbe then shows the entry
 * registered, and the finished document is read back with outside tools. Many expected numbers
 * follow from the struct's defaults, so changing a default moves expectations in several tests.
 */
#include "pdf/PdfFontesTeste.h"

#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

// Font files store numbers high byte first. Only the low 16 bits are kept, so a negative value
// comes out in two's complement: -40 becomes FF D8.
void be16(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

// The high half goes first, through be16. The 64-bit parameter takes container sizes as well as
// constants.
void be32(QByteArray &b, qint64 v)
{
    be16(b, int((v >> 16) & 0xFFFF));
    be16(b, int(v & 0xFFFF));
}

// A TrueType file of a few hundred bytes, made table by table, with what a test needs to vary.
// Glyph 1 is "A", 2 the space, 3 the euro sign; glyphs past hMetrics have no advance of their own.
struct FonteSintetica
{
    // With 2000 units, every measure is halved on its way to thousandths of an em, which is why
    // the tests expect 650 for an advance of 1300.
    int unitsPerEm = 2000;
    int weight = 400;
    int winAscent = 1800;
    int winDescent = 400;
    int avgWidth = 1000;
    int maxWidth = 2400;
    // Indexed by glyph number. The size also fixes how many entries loca gets, and glyf has four
    // fixed boxes, so a change in the number of glyphs must be made there too.
    std::vector<int> advances = {1000, 1300, 500, 1100};
    // How many glyphs store an advance of their own; the rest store only a side bearing.
    int hMetrics = 4;
    int italic = 0;
    // The low half of the 16.16 italic angle, in 65536ths, and added to the whole part: -17 with
    // 43691 is -17 + 0.667 = -16.33.
    int italicFraction = 0;
    bool fixedPitch = false;
    bool symbol = false;
    QString fullName = QStringLiteral("Synthetic Sans");
    bool withName = true;
    bool withPost = true;
    // When false only the format number changes, to 6; the bytes after it keep the format 4
    // layout.
    bool format4 = true;
    // Tables left out, or one put last and the file cut after its first bytes.
    QList<QByteArray> omit;
    // The tag of the table to truncate; empty leaves the file whole. cutTo is the number of its
    // bytes that stay.
    QByteArray cut;
    int cutTo = 0;

    // Gives one table without padding, and an empty array for a tag it doesn't know. The result
    // depends on the fields alone, so build() can call it again just to learn a table's size.
    QByteArray table(const QByteArray &tag) const
    {
        QByteArray t;
        if (tag == "head") {
            // All zero but the units to the em at offset 18. The zero at offset 50 says that loca
            // uses the short format, which the loca branch below relies on.
            t = QByteArray(54, '\0');
            t[18] = char(unitsPerEm >> 8);
            t[19] = char(unitsPerEm & 0xFF);
        } else if (tag == "hhea") {
            t = QByteArray(36, '\0');
            t[10] = char(maxWidth >> 8);
            t[11] = char(maxWidth & 0xFF);
            // The count at offset 34 tells a reader where the pairs in hmtx end, so it must come
            // from the same field as the loop below.
            t[34] = char(hMetrics >> 8);
            t[35] = char(hMetrics & 0xFF);
        } else if (tag == "hmtx") {
            for (int g = 0; g < int(advances.size()); ++g) {
                // A glyph past hMetrics gets two bytes instead of four. With hMetrics at 2 the
                // table is 4 + 4 + 2 + 2 = 12 bytes, and reading glyph 2 as a pair would give 0.
                if (g < hMetrics)
                    be16(t, advances[std::size_t(g)]);
                be16(t, 0);
            }
        } else if (tag == "OS/2") {
            be16(t, 1);
            be16(t, avgWidth);
            be16(t, weight);
            // Fills up to offset 74, where the Windows ascent belongs; the descent follows at 76
            // and the table ends at 78 bytes.
            t += QByteArray(74 - t.size(), '\0');
            be16(t, winAscent);
            be16(t, winDescent);
        } else if (tag == "post") {
            // Version 3 of the table carries no glyph names, so nothing has to follow the fixed 32
            // bytes.
            be32(t, 0x00030000);
            be16(t, italic & 0xFFFF);
            be16(t, italicFraction);
            be32(t, 0);
            be32(t, fixedPitch ? 1 : 0);
            t += QByteArray(16, '\0');
        } else if (tag == "cmap") {
            // Segments: "A", the space, the euro (or their private-use forms in a symbol font).
            const int base = symbol ? 0xF000 : 0;
            // Each entry is first code, last code, glyph. Format 4 wants the segments in rising
            // order of last code and closed by one at 0xFFFF, so a new character must go in at its
            // place.
            const std::vector<std::array<int, 3>> segments = {
                {base + 32, base + 32, 2}, {base + 65, base + 65, 1}, {symbol ? 0xF080 : 0x20AC, symbol ? 0xF080 : 0x20AC, 3},
                {0xFFFF, 0xFFFF, 0}};
            // One mapping, for platform 3 (Windows): encoding 1 is Unicode, 0 is symbol. Its
            // subtable begins at byte 12, straight after this header.
            be16(t, 0);
            be16(t, 1);
            be16(t, 3);
            be16(t, symbol ? 0 : 1);
            be32(t, 12);
            be16(t, format4 ? 4 : 6);
            be16(t, 0);
            be16(t, 0);
            // Format 4 stores twice the number of segments, here 8. The three search hints after
            // it stay zero.
            be16(t, int(segments.size()) * 2);
            be16(t, 0);
            be16(t, 0);
            be16(t, 0);
            for (const auto &s : segments)
                be16(t, s[1]);
            be16(t, 0);
            for (const auto &s : segments)
                be16(t, s[0]);
            // The delta is added to the code modulo 65536. For "A", 1 - 65 gives 0xFFC0, and 65 +
            // 0xFFC0 wraps to glyph 1. The closing segment uses 1, so that 0xFFFF wraps to glyph
            // 0.
            for (const auto &s : segments)
                be16(t, s[0] == 0xFFFF ? 1 : (s[2] - s[0]) & 0xFFFF);
            // A zero range offset means the glyph comes from the delta alone, with no glyph array
            // behind it.
            for (std::size_t i = 0; i < segments.size(); ++i)
                be16(t, 0);
        } else if (tag == "name") {
            QByteArray storage;
            const auto utf16 = [](const QString &s) {
                QByteArray b;
                for (QChar c : s)
                    be16(b, c.unicode());
                return b;
            };
            const QByteArray other = utf16(QStringLiteral("Andere Schrift"));
            const QByteArray english = utf16(fullName);
            be16(t, 0);
            be16(t, 2);
            // The strings start after the 6-byte header and two records of 12 bytes, at byte 30. A
            // third record would move this figure.
            be16(t, 6 + 2 * 12);
            const int encoding = symbol ? 0 : 1;
            // A German record first, the English one replaces it.
            for (const auto &[language, bytes] : {std::pair{1031, other}, std::pair{1033, english}}) {
                be16(t, 3);
                be16(t, encoding);
                be16(t, language);
                be16(t, 4);
                be16(t, int(bytes.size()));
                // The offset is taken before the string is appended: 0 for the first record, 28
                // for the second, as "Andere Schrift" is 14 characters of two bytes.
                be16(t, int(storage.size()));
                storage += bytes;
            }
            t += storage;
        } else if (tag == "loca") {
            // One entry more than there are glyphs, since a glyph's length is the distance to the
            // next entry. The last is 4 * 5 = 20 words, the 40 bytes of glyf.
            for (int g = 0; g <= int(advances.size()); ++g)
                be16(t, g * 5); // ten bytes a glyph, in words
        } else if (tag == "glyf") {
            // Lowest x and y, then highest x and y, by glyph. Together they span -40, -420, 1340
            // and 1500, which halved is the font box the first test expects. No outline points
            // follow the boxes.
            const int boxes[][4] = {{0, 0, 900, 1400}, {-40, -10, 1340, 1500}, {0, 0, 0, 0}, {20, -420, 1090, 1480}};
            for (const auto &box : boxes) {
                be16(t, 1);
                for (int v : box)
                    be16(t, v);
            }
        }
        return t;
    }

    QByteArray build() const
    {
        // In byte order, as the directory wants its tags, so capitals come before small letters.
        QList<QByteArray> tags = {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "name", "post"};
        if (!withName)
            tags.removeAll("name");
        if (!withPost)
            tags.removeAll("post");
        for (const QByteArray &o : omit)
            tags.removeAll(o);
        // The cut table goes last so that shortening the file damages no other table.
        if (!cut.isEmpty()) {
            tags.removeAll(cut);
            tags << cut;
        }
        QByteArray file;
        be32(file, 0x00010000);
        be16(file, int(tags.size()));
        be16(file, 0);
        be16(file, 0);
        be16(file, 0);
        QByteArray body;
        // Table offsets count from the start of the file, so the 12-byte header and 16 bytes per
        // table come before the first one.
        const int bodyStart = 12 + 16 * int(tags.size());
        for (const QByteArray &tag : tags) {
            const QByteArray t = table(tag);
            file += tag.leftJustified(4, ' ');
            be32(file, 0);
            be32(file, bodyStart + body.size());
            // The true length is recorded, before padding. A cut table is still listed at full
            // length, so its entry reaches past the end of the file.
            be32(file, t.size());
            body += t;
            while (body.size() % 4)
                body += '\0';
        }
        // Taking off the last table with its padding leaves the point where it starts; cutTo bytes
        // are then added back. For OS/2 that removes 80 bytes, not 78, and returns 40.
        if (!cut.isEmpty())
            return QByteArray(file + body).left(bodyStart + body.size() - roundUp(table(cut).size()) + cutTo);
        return file + body;
    }

    // Must agree with the padding loop in build(): 78 gives 80, and 80 stays 80.
    static int roundUp(qsizetype n) { return int((n + 3) / 4 * 4); }

    QString write(const TempDir &dir, const QString &name) const
    {
        // The file is closed, and its bytes flushed, when f goes out of scope on return, so the
        // path can be read at once.
        const QString path = dir.path(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(build());
        return path;
    }
};

// The descriptor entry of a registered font as a number.
QByteArray descriptorValue(const QByteArray &descriptor, const QByteArray &key)
{
    // Captures up to the next white space, so it suits single values; an array would yield only
    // its first piece. A missing key gives an empty result, which fails the comparison.
    const QRegularExpression re(QStringLiteral("/%1 (\\S+)").arg(QString::fromLatin1(key)));
    return re.match(QString::fromLatin1(descriptor)).captured(1).toLatin1();
}

} // namespace

TEST(PdfTrueType, ARegularFontIsMeasuredInItsCharset)
{
    TempDir dir;
    FontProbe pdf;
    const QString path = FonteSintetica().write(dir, QStringLiteral("sintetica.ttf"));
    // With no name given, the font's full name is used without its space.
    EXPECT_EQ(pdf.AddFont(path, QString(), false), QStringLiteral("SyntheticSans"));
    EXPECT_EQ(pdf.ErrNumber(), 0);
    ASSERT_EQ(pdf.fontCount(), 1);
    const auto &f = pdf.font(1);
    EXPECT_TRUE(f.IsTrueType);
    EXPECT_EQ(f.Key, QStringLiteral("SYNTHETICSANS"));
    EXPECT_EQ(f.BaseFont, "SyntheticSans");
    // Half a unit per thousandth: 2000 units to the em.
    EXPECT_EQ(f.Widths['A'], 650);
    EXPECT_EQ(f.Widths[' '], 250);
    EXPECT_EQ(f.Widths[0x80], 550); // the euro sign of code page 1252
    // Codes the code page leaves undefined, and characters the font lacks: glyph 0's advance.
    for (int missing : {0x81, 0x8D, 0x8F, 0x90, 0x9D, int('B')})
        EXPECT_EQ(f.Widths[std::size_t(missing)], 500) << missing;
    // The Windows ascent and descent, 1800 and 400, halved and added. The descent on its own is
    // kept negative.
    EXPECT_EQ(f.Height, 900 + 200);
    EXPECT_EQ(f.Descent, -200);
    EXPECT_EQ(descriptorValue(f.Descriptor, "Flags"), "32");
    EXPECT_EQ(descriptorValue(f.Descriptor, "StemV"), "70");
    EXPECT_EQ(descriptorValue(f.Descriptor, "CapHeight"), "900");
    EXPECT_EQ(descriptorValue(f.Descriptor, "XHeight"), "450");
    EXPECT_EQ(descriptorValue(f.Descriptor, "MissingWidth"), "500");
    EXPECT_TRUE(f.Descriptor.contains("/FontBBox [-20 -210 670 750]"));

    // Glyphs past the long metrics take the last advance width, not the bytes after it.
    FonteSintetica shortMetrics;
    // Only glyphs 0 and 1 keep an advance, so the space and the euro take that of "A", 1300 / 2 =
    // 650, instead of 250 and 550.
    shortMetrics.hMetrics = 2;
    pdf.AddFont(shortMetrics.write(dir, QStringLiteral("curta.ttf")), QStringLiteral("Curta"));
    EXPECT_EQ(pdf.font(2).Widths[' '], 650);
    EXPECT_EQ(pdf.font(2).Widths[0x80], 650);

    // Cyrillic codes the font lacks take glyph 0's advance.
    pdf.AddFont(path, QStringLiteral("Cirilica"), false, 204);
    EXPECT_EQ(pdf.font(3).Widths[0xC0], 500);
    EXPECT_EQ(pdf.font(3).Charset, 204);
    // Code 128 is where the Cyrillic code page departs from the default one, so the list of glyph
    // names begins there.
    EXPECT_TRUE(pdf.font(3).Differences.startsWith("[128 /afii10051"));

    // PDF/A embeds every font, in the default charset, whatever the call says.
    FontProbe pdfa;
    pdfa.SetPDFa(true);
    pdfa.AddFont(path, QString(), false, 204);
    EXPECT_EQ(pdfa.font(1).Charset, 0);
    // build() gives the same bytes for the same fields, so a fresh instance can stand for the file
    // written above.
    EXPECT_EQ(pdfa.font(1).FontFile, FonteSintetica().build());
}

TEST(PdfTrueType, StyleItalicAngleAndSymbolEncodingReachTheDescriptor)
{
    struct Caso
    {
        const char *name;
        std::function<void(FonteSintetica &)> change;
        QByteArray baseFont;
        QByteArray flags;
        QByteArray stemV;
        QByteArray angle;
    };
    // Flags add up: 32 for a non-symbolic font, 64 for italic, 1 for fixed pitch, while a symbol
    // font has 4 in place of 32. Bold sets no flag here; it shows in the name and in the stem
    // width, 120 against 70.
    const Caso casos[] = {
        {"bold italic", [](FonteSintetica &f) { f.weight = 700; f.italic = -12; },
         "SyntheticSans,BoldItalic", "96", "120", "-12"},
        {"an angle with a fraction", [](FonteSintetica &f) { f.italic = -17; f.italicFraction = 43691; },
         "SyntheticSans,Italic", "96", "70", "-16.33"},
        {"fixed pitch", [](FonteSintetica &f) { f.fixedPitch = true; }, "SyntheticSans", "33", "70", "0"},
        {"a symbol font, named by its symbol records", [](FonteSintetica &f) { f.symbol = true; },
         "SyntheticSans", "4", "70", "0"},
    };
    TempDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.name);
        FonteSintetica font;
        c.change(font);
        FontProbe pdf;
        ASSERT_EQ(pdf.AddFont(font.write(dir, QStringLiteral("f.ttf"))), QStringLiteral("SyntheticSans"));
        const auto &f = pdf.font(1);
        EXPECT_EQ(f.BaseFont, c.baseFont);
        EXPECT_EQ(descriptorValue(f.Descriptor, "Flags"), c.flags);
        EXPECT_EQ(descriptorValue(f.Descriptor, "StemV"), c.stemV);
        EXPECT_EQ(descriptorValue(f.Descriptor, "ItalicAngle"), c.angle);
    }
}

TEST(PdfTrueType, FilesThatCannotBeReadAreRefusedWhole)
{
    struct Caso
    {
        const char *name;
        std::function<void(FonteSintetica &)> change;
    };
    // Each cut falls before something needed: hhea ends before its metrics count at 34, hmtx after
    // the first advance, OS/2 before the ascent at 74, and cmap after two of its four end codes.
    const Caso casos[] = {
        {"no head", [](FonteSintetica &f) { f.omit << "head"; }},
        {"hhea cut short", [](FonteSintetica &f) { f.cut = "hhea"; f.cutTo = 20; }},
        {"hmtx cut short", [](FonteSintetica &f) { f.cut = "hmtx"; f.cutTo = 2; }},
        {"OS/2 cut short", [](FonteSintetica &f) { f.cut = "OS/2"; f.cutTo = 40; }},
        {"no Windows format-4 mapping", [](FonteSintetica &f) { f.format4 = false; }},
        {"cmap cut inside its segments", [](FonteSintetica &f) { f.cut = "cmap"; f.cutTo = 30; }},
        {"no units to the em", [](FonteSintetica &f) { f.unitsPerEm = 0; }},
    };
    TempDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.name);
        FonteSintetica font;
        c.change(font);
        const QString path = font.write(dir, QStringLiteral("partida.ttf"));
        FontProbe pdf;
        const QString out = dir.path(QStringLiteral("partida.pdf"));
        pdf.BeginDoc(out);
        // Taken just before the call, so that any trace a refused font left in the resources would
        // show as a difference.
        const QByteArray before = pdf.fontResources();
        EXPECT_EQ(pdf.AddFont(path), QString());
        EXPECT_EQ(pdf.fontCount(), 0);
        EXPECT_EQ(pdf.fontResources(), before);
        EXPECT_EQ(pdf.ErrNumber(), 321);
        EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.AddFont"));
        EXPECT_TRUE(pdf.ErrDescription().startsWith(path + QStringLiteral(" - ")));
    }

    // A file that is not there: error 53, nothing registered.
    FontProbe pdf;
    // The same probe serves the next case too: as this call registers nothing, the font added
    // there is number 1.
    EXPECT_EQ(pdf.AddFont(dir.path(QStringLiteral("nenhuma.ttf"))), QString());
    EXPECT_EQ(pdf.ErrNumber(), 53);
    EXPECT_EQ(pdf.fontCount(), 0);

    // Without a name or a post table the font still comes in: named after its file, upright.
    FonteSintetica bare;
    bare.withName = false;
    bare.withPost = false;
    bare.weight = 400;
    EXPECT_EQ(pdf.AddFont(bare.write(dir, QStringLiteral("Sem Nome.ttf"))), QStringLiteral("SemNome"));
    EXPECT_EQ(pdf.font(1).BaseFont, "SemNome");
}

TEST(PdfTrueType, SetFontFindsTheRegisteredNameAndTheFileIsEmbeddedWhenAsked)
{
    TempDir dir;
    const QByteArray bytes = FonteSintetica().build();
    const QString ttf = FonteSintetica().write(dir, QStringLiteral("sintetica.ttf"));
    const QString path = dir.path(QStringLiteral("tt.pdf"));
    FontProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    EXPECT_EQ(pdf.AddFont(ttf, QStringLiteral("Minha Fonte"), true), QStringLiteral("Minha Fonte"));
    // The same name again makes a second entry with the same key, not a replacement; the two
    // differ in whether the file is embedded.
    EXPECT_EQ(pdf.AddFont(ttf, QStringLiteral("Minha Fonte"), false), QStringLiteral("Minha Fonte"));
    EXPECT_EQ(pdf.AddFont(ttf, QStringLiteral("Outra"), false), QStringLiteral("Outra"));
    ASSERT_EQ(pdf.fontCount(), 3);
    EXPECT_EQ(pdf.font(1).Key, pdf.font(2).Key);

    // The name as registered, spaces and all, selects the first of the two entries.
    pdf.SetFont(QStringLiteral("Minha Fonte"), 120);
    EXPECT_EQ(pdf.currentFont(), 1);
    // Sizes are given in tenths of a point, so 120 is 12 points and "A" measures 650 * 12 / 1000 =
    // 7.8.
    EXPECT_FLOAT_EQ(pdf.GetTextWidth(QStringLiteral("A")), 650 * 12 / 1000.0f);
    pdf.DrawText(72, 72, QStringLiteral("A A"));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));

    const QByteArray file = pdfBytes(path);
    // Embedded: the descriptor points at a FontFile2 holding the whole file; not embedded: it ends.
    EXPECT_EQ(file.count("/FontFile2 "), 1);
    // Length1 is the size of the font before any compression, so it must equal that of the whole
    // file.
    EXPECT_TRUE(file.contains(QByteArray(QByteArray("/Length1 ") + QByteArray::number(bytes.size()))));
    // Every registered entry gets a descriptor, "Outra" included, though no text selects it.
    EXPECT_EQ(file.count("/Type /FontDescriptor"), 3);
    const QRegularExpression widths(QStringLiteral("/Widths \\[([^\\]]*)\\]"));
    const QString widthsText = widths.match(QString::fromLatin1(file)).captured(1);
    EXPECT_EQ(widthsText.count(QLatin1Char('\r')), 14);
    // One width for each code from 32 to 255, which makes 224.
    EXPECT_EQ(widthsText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size(), 224);
}

// The figures expected are the file's own, read through Qt's font engine, so the test holds for
// whichever version of the family the machine has (the .notdef advance, for one, differs).
TEST(PdfTrueType, LiberationSansIsMeasuredAndEmbeddedAsReadersExpect)
{
    const pdfcheck::ToolRun match = pdfcheck::run(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"),
                                                                               QStringLiteral("Liberation Sans:style=Regular")});
    // fc-match answers with its nearest font when the family is missing, so success alone proves
    // nothing and the path is checked as well.
    const QString ttf = QString::fromUtf8(match.out).trimmed();
    if (match.exitCode != 0 || !ttf.contains(QStringLiteral("LiberationSans-Regular")))
        GTEST_SKIP() << "Liberation Sans Regular is not installed (fonts-liberation)";
    QRawFont raw(ttf, 1000, QFont::PreferNoHinting);
    ASSERT_TRUE(raw.isValid());
    // At one pixel per font unit the advances come out in the font's own units, ready for
    // thousandths().
    raw.setPixelSize(raw.unitsPerEm());
    const auto thousandths = [&](double fontUnits) { return QString::number(qRound(fontUnits * 1000 / raw.unitsPerEm())); };
    const auto advance = [&](quint32 glyph) {
        return thousandths(raw.advancesForGlyphIndexes({glyph}, QRawFont::UseDesignMetrics).value(0).x());
    };
    const auto glyphOf = [&](QChar c) { return raw.glyphIndexesForString(QString(c)).value(0); };
    const QByteArray os2 = raw.fontTable("OS/2");
    // The last figure read below is the two bytes at offset 76, so 78 are needed.
    ASSERT_GE(os2.size(), 78);
    // The bytes go through uchar because char may be signed, and one of 0x80 or more would then
    // count as negative.
    const auto u16 = [&](int at) { return int(uchar(os2[at])) * 256 + int(uchar(os2[at + 1])); };

    TempDir dir;
    const QString path = dir.path(QStringLiteral("liberation.pdf"));
    FontProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    ASSERT_EQ(pdf.AddFont(ttf), QStringLiteral("LiberationSans"));
    const auto &f = pdf.font(1);
    EXPECT_EQ(descriptorValue(f.Descriptor, "Flags"), "32");
    EXPECT_EQ(descriptorValue(f.Descriptor, "StemV"), "70");
    EXPECT_EQ(QString::fromLatin1(descriptorValue(f.Descriptor, "MissingWidth")), advance(0));
    EXPECT_EQ(QString::fromLatin1(descriptorValue(f.Descriptor, "Ascent")), thousandths(u16(74)));
    // The font stores this depth as a positive number; the descriptor wants it below the baseline,
    // hence the sign.
    EXPECT_EQ(QString::fromLatin1(descriptorValue(f.Descriptor, "Descent")), thousandths(-u16(76)));
    EXPECT_EQ(QString::number(f.Widths['A']), advance(glyphOf(QLatin1Char('A'))));
    EXPECT_EQ(QString::number(f.Widths[128]), advance(glyphOf(QChar(0x20AC))));
    pdf.SetFont(QStringLiteral("LiberationSans"), 120);
    pdf.DrawText(72, 72, QStringLiteral("Orçamento de 1 234,56 €"));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_TRUE(pdfcheck::text(path).contains(QStringLiteral("Orçamento de 1 234,56 €")));

    const pdfcheck::ToolRun fonts = pdfcheck::run(QStringLiteral("pdffonts"), {path});
    ASSERT_EQ(fonts.exitCode, 0);
    const QString line = QString::fromUtf8(fonts.out).split(QLatin1Char('\n')).filter(QStringLiteral("LiberationSans")).value(0);
    // Splitting on spaces works because the type here is a single word: name, type, encoding,
    // embedded.
    const QStringList columns = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 5);
    EXPECT_EQ(columns[1], QStringLiteral("TrueType"));
    EXPECT_EQ(columns[2], QStringLiteral("WinAnsi"));
    EXPECT_EQ(columns[3], QStringLiteral("yes")); // embedded
}

TEST(PdfTrueType, AFontAddedBeforeTheDocumentIsWrittenWhenFirstSelected)
{
    TempDir dir;
    const QByteArray bytes = FonteSintetica().build();
    const QString ttf = FonteSintetica().write(dir, QStringLiteral("antes.ttf"));
    const QString path = dir.path(QStringLiteral("antes.pdf"));
    FontProbe pdf;
    // No document is open yet, so the font can only be registered. The embedding argument is left
    // out, and the length found at the end shows that the default embeds.
    EXPECT_EQ(pdf.AddFont(ttf), QStringLiteral("SyntheticSans"));
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("SyntheticSans"), 100);
    pdf.DrawText(72, 72, QStringLiteral("A"));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_TRUE(pdfBytes(path).contains(QByteArray(QByteArray("/Length1 ") + QByteArray::number(bytes.size()))));
}

// Text beyond every single-byte code page ("φ12", "≥ C25/30") in a font for any script: glyphs
// by number, only those used embedded, and a Unicode map that gives the text back exactly.
TEST(PdfTrueType, AFontForAnyScriptEmbedsTheGlyphsUsedAndGivesTheTextBack)
{
    const pdfcheck::ToolRun match = pdfcheck::run(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"),
                                                                               QStringLiteral("Liberation Sans:style=Regular")});
    const QString ttf = QString::fromUtf8(match.out).trimmed();
    if (match.exitCode != 0 || !ttf.contains(QStringLiteral("LiberationSans-Regular")))
        GTEST_SKIP() << "Liberation Sans Regular is not installed (fonts-liberation)";
    QFile file(ttf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    TempDir dir;
    const QString path = dir.path(QStringLiteral("unicode.pdf"));
    FontProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    // Bytes that are no TrueType font with outlines are refused, with the reason stored.
    EXPECT_EQ(pdf.AddFontUnicode(FonteSintetica().build(), QStringLiteral("Sintetica")), QString());
    // This number is not cleared by the calls that succeed later; the check after EndDoc counts on
    // still finding it.
    EXPECT_EQ(pdf.ErrNumber(), 321);
    EXPECT_EQ(pdf.AddFontUnicode(bytes, QStringLiteral("Texto Livre")), QStringLiteral("Texto Livre"));
    pdf.SetFont(QStringLiteral("Texto Livre"), 120);
    const QString linha = QStringLiteral("Varão φ12 ≥ C25/30 ≤ 3 m – 12,50 €");
    pdf.DrawText(72, 72, linha);
    // Measured by its glyphs: the advance of "φ" is the font's own.
    QRawFont raw(ttf, 1000, QFont::PreferNoHinting);
    raw.setPixelSize(raw.unitsPerEm());
    const double phi = raw.advancesForGlyphIndexes(raw.glyphIndexesForString(QStringLiteral("φ")), QRawFont::UseDesignMetrics)
                           .value(0).x() * 1000 / raw.unitsPerEm();
    // The advance is rounded to whole thousandths before scaling to 12 points, as the writer's
    // width is expected to be.
    EXPECT_NEAR(pdf.GetTextWidth(QStringLiteral("φ")), qRound(phi) * 12 / 1000.0, 1e-4);
    // A justified box: the gaps open in the glyph string, the words stay whole.
    pdf.DrawTextBox(72, 200, 300, 0, QStringLiteral("Estribos φ8 a cada 0,15 m ≤ 20 cm entre ramos, em toda a altura do pilar e "
                                                     "até ao fim da sapata"),
                    64 + 8);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 321) << "no later error";
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QString text = pdfcheck::text(path);
    EXPECT_TRUE(text.contains(linha)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Estribos φ8 a cada 0,15 m ≤ 20 cm"))) << text.toStdString();

    const QString fonts = QString::fromUtf8(pdfcheck::run(QStringLiteral("pdffonts"), {path}).out);
    // The type is two words here, so the line is searched for its parts instead of being split
    // into columns.
    const QString line = fonts.split(QLatin1Char('\n')).filter(QStringLiteral("LiberationSans")).value(0);
    EXPECT_TRUE(line.contains(QStringLiteral("CID TrueType"))) << fonts.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("Identity-H")));
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes")))) << "embedded, subset, Unicode map";
    // Only the glyphs used travel with the file.
    EXPECT_LT(QFileInfo(path).size(), bytes.size() / 4);
    const pdfcheck::ToolRun render = pdfcheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), path, dir.path(QStringLiteral("p"))});
    EXPECT_EQ(render.exitCode, 0);
    // Rendering must also be silent, since the tool can report trouble in a font and still exit
    // with 0.
    EXPECT_EQ(render.err, QByteArray());
}
