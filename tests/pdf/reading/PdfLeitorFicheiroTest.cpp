/*
 * Tests the layer below the import, pdf::PdfReader, which finds the cross-reference data of a PDF,
 * builds a record of its pages and objects, and scans single values. The value tests give the
 * parser a text directly; the others write bytes to a temporary file and pass its path to
 * Document, which returns the record and sets the file's index. Many inputs are valid files with
 * one spot changed, so it matters which offsets each change leaves true. Unlike the writer class,
 * the reader reports damage by throwing pdf::PdfError.
 */
#include "pdf/PdfImportacaoTeste.h"
#include "pdf/PdfTeste.h"

#include "common/Linguagens2.h"
#include "pdf/filters/PdfFlate.h"
#include "pdf/reading/PdfImportacao.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QString writeFile(const TempDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.path(name);
    // A file of the same name is overwritten, which the loop over moved.pdf below relies on.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

class PdfLeitorFicheiro : public ::testing::Test
{
protected:
    void SetUp() override { Linguagens2::CarregaTextos(); }
    TempDir dir;
};

TEST_F(PdfLeitorFicheiro, ValuesAsTheScannerReadsThem)
{
    pdf::PdfReader reader;
    // Only references, numbers, names, strings, arrays and dictionaries give text here; the
    // negative number, the keywords and an object header give "". Decimals are cut off. 16777217
    // is the first whole number a float cannot hold, and 9876543210 does not fit in 32 bits, so
    // both show that no digits are lost.
    const struct
    {
        const char *text;
        const char *value;
    } values[] = {
        {"[1 0 R 2 0 R]", "[1 0 R 2 0 R]"},
        {"[1 0 R\n 2 0 R]", "[1 0 R 2 0 R]"},
        {"12 0 R", "12 0 R"},
        {"3 0 obj", ""},
        {"-5", ""},
        {"true", ""},
        {"null", ""},
        {"612.5", "612"},
        {"16777217", "16777217"},
        {"9876543210", "9876543210"},
        {"/Name]", "/Name]"},
        {"<< /A << /B 1 >> >> /C", "<< /A << /B 1 >> >>"},
        {"(a\\(b\\)c)", "a(b)c"},
        {"(\\101)", "A"},
        {"(x\\0y)", "xy"},
        {"(\\376\\377A)", "A"},
        {"(a(b)c)", "a(b"},
        {"<48656C6C6F>", "Hello"},
        {"<48 0D0A 69>", "Hi"},
        {"<4869A>", "Hi"},
    };
    for (const auto &v : values) {
        SCOPED_TRACE(v.text);
        reader.ParserSetText(v.text);
        // Strings come back decoded: octal 101 is 65, the letter A, a zero byte is dropped, and so
        // are the bytes 376 377 of a byte order mark. A literal string ends at the first unescaped
        // ")", so "(a(b)c)" gives "a(b". An odd last hexadecimal digit is ignored.
        EXPECT_EQ(reader.ReadValue(false), QByteArray(v.value));
    }

    reader.ParserSetText("<< /Names 1 /N 2 >>");
    ASSERT_TRUE(reader.DictFind("N"));
    EXPECT_EQ(reader.ParserGetPos(), 6); // a key is matched by its start: /N within /Names
    reader.ParserSetText("<< /A << /Type /Inner >> /Type /Outer >>");
    // The /Type inside the dictionary of /A is passed over; only keys of the outer level count.
    ASSERT_TRUE(reader.DictFind("Type"));
    EXPECT_EQ(reader.ReadValue(false), "/Outer");
    reader.ParserSetText("<< /Length1 4 >>");
    // Since keys match by their start, the space in "Length " is what keeps /Length1 from being
    // taken for /Length.
    EXPECT_FALSE(reader.DictFind("Length "));

    const struct
    {
        const char *text;
        std::vector<qint64> list;
    } lists[] = {{"3 0 R", {3}}, {"[]", {}}, {"[ 4 0 R 5 0 R ]", {4, 5}}, {"[ /X /Y 6 0 R ]", {6}}};
    for (const auto &l : lists) {
        SCOPED_TRACE(l.text);
        // The list starts with a 99, so the empty array passes only if old contents are cleared.
        std::vector<qint64> got{99};
        reader.ParserSetText(l.text);
        reader.ReadReferenceList(got);
        EXPECT_EQ(got, l.list);
    }
    // The escape \n is removed whole, and a backslash with nothing after it is kept.
    EXPECT_EQ(pdf::PdfReader::UnescapeString("a\\nb\\"), "ab\\");
}

TEST_F(PdfLeitorFicheiro, ObjectsTheirStreamsAndMissingOnes)
{
    PdfMontado pdf = PdfMontado::onePage();
    // The length is a reference: object 8 holds 11, the size of "HELLO WORLD". The CR LF after the
    // stream keyword must not count as data.
    pdf.objects.push_back({7, "7 0 obj\r\n<< /Type /XObject /Length 8 0 R >>\r\nstream\r\nHELLO WORLD\nendstream\nendobj\n"});
    pdf.add(8, "11");
    pdf.add(9, "<< /Length1 3 >>");
    pdf.add(10, "<< /Length 3 >>\nstream\nabc\nendstream");
    pdf.add(11, "<< /Length 99999999 >>\nstream\nxyz");
    // A /Length alone does not make a stream; without the stream keyword the object is a plain
    // dictionary.
    pdf.objects.push_back({13, "13 0 obj\n<< /Length 3 >>\nendobj\n"});
    const QString path = writeFile(dir, QStringLiteral("objectos.pdf"), pdf.build());

    pdf::PdfReader reader;
    int index = 0;
    pdf::ImportedPdf &record = reader.Document(path, index);
    // Files are numbered from 1, which leaves 0 to mean that a document could not be read.
    EXPECT_EQ(index, 1);
    reader.Open(record);
    QByteArray text, type, data, filter;
    bool stream = true;
    EXPECT_EQ(reader.ReadObject(7, text, type, stream, data, filter), 7);
    EXPECT_EQ(text, "<< /Type /XObject /Length 8 0 R >>");
    EXPECT_EQ(type, "XObject");
    EXPECT_TRUE(stream);
    EXPECT_EQ(data, "HELLO WORLD");

    // Set to true again before each call, so that a false can only come from the call itself.
    stream = true;
    reader.ReadObject(9, text, type, stream, data, filter);
    EXPECT_FALSE(stream);
    stream = true;
    reader.ReadObject(13, text, type, stream, data, filter);
    EXPECT_FALSE(stream);
    EXPECT_EQ(text, "<< /Length 3 >>");
    stream = true;
    reader.ReadObject(10, text, type, stream, data, filter);
    EXPECT_EQ(data, "abc");
    // A length beyond the file reads to its end, no further.
    stream = true;
    reader.ReadObject(11, text, type, stream, data, filter);
    EXPECT_TRUE(data.startsWith("xyz\nendobj"));
    EXPECT_TRUE(data.endsWith("%%EOF\n"));

    // Objects beyond the table are missing, not the first object of the file.
    for (qint64 missing : {qint64(40), qint64(0x7FFFFFFFFFLL)}) {
        try {
            // The second number needs more than 32 bits; cut to 32 it would become -1. Both must
            // end in an error that names the number in full.
            reader.ObjectText(missing);
            ADD_FAILURE() << missing;
        } catch (const pdf::PdfError &e) {
            EXPECT_EQ(e.number(), pdf::BadFileFormat);
            EXPECT_TRUE(e.description().contains(QString::number(missing)));
        }
    }
    reader.Close();
}

TEST_F(PdfLeitorFicheiro, TablesFoundWhereverTheOffsetPointsAndUpdatesWin)
{
    PdfMontado base = PdfMontado::onePage();
    // build() comes before any use of xrefAt, because the table's place is known only once the
    // bytes are laid out.
    const QByteArray file = base.build();
    const QByteArray stated = "startxref\n" + QByteArray::number(base.xrefAt);
    for (int shift : {-1, 1, 2}) {
        SCOPED_TRACE(shift);
        QByteArray moved = file;
        moved.replace(stated, QByteArray("startxref\n" + QByteArray::number(base.xrefAt + shift)));
        // A new reader for each shift: the file name stays the same, and a reader that already
        // knew the path could answer from its record.
        pdf::PdfReader reader;
        int index = 0;
        EXPECT_EQ(reader.Document(writeFile(dir, QStringLiteral("moved.pdf"), moved), index).PageCount(), 1);
    }

    // An update appended by hand: object 5 (the information) anew, the page tree only in the
    // older table; two subsections separated by line breaks.
    QByteArray updated = file;
    // The size before appending is the offset at which the new object will start.
    const qint64 newInfo = updated.size();
    updated += "5 0 obj\n<< /Title (Updated) >>\nendobj\n";
    const qint64 xref = updated.size();
    // Offsets are padded to 10 digits because each entry takes exactly 20 bytes. The new table
    // lists only objects 0 and 5, so everything else must be found through /Prev.
    updated += "xref\n0 1\n0000000000 65535 f \n\n5 1\n" + QByteArray::number(newInfo).rightJustified(10, '0')
               + " 00000 n \ntrailer\n<< /Size 7 /Root 1 0 R /Info 5 0 R /Prev " + QByteArray::number(base.xrefAt)
               + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    pdf::PdfReader reader;
    int index = 0;
    const pdf::ImportedPdf &record = reader.Document(writeFile(dir, QStringLiteral("update.pdf"), updated), index);
    EXPECT_EQ(record.Title, "Updated");
    EXPECT_EQ(record.PageCount(), 1);
    EXPECT_EQ(record.Pages[1].ObjectNumber, 3);

    // Hostile chains end in bounded time: a Prev back to itself is read once; a page-tree node
    // met again (listed inside itself, or reached back from its kids) is passed over, and the
    // page shows, as readers show it; a header without a table, a missing startxref end with
    // an error.
    QByteArray selfPrev = file;
    // The trailer grows, but it lies behind the table, so the offset in startxref stays true and
    // /Prev leads to the same table again.
    selfPrev.replace("/Info 5 0 R >>", QByteArray("/Info 5 0 R /Prev " + QByteArray::number(base.xrefAt) + " >>"));
    EXPECT_EQ(reader.Document(writeFile(dir, QStringLiteral("prev.pdf"), selfPrev), index).PageCount(), 1);

    PdfMontado self = PdfMontado::onePage();
    self.objects[1] = {2, "2 0 obj\n<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 /MediaBox [0 0 5 5] >>\nendobj\n"};
    PdfMontado loop = PdfMontado::onePage();
    loop.objects[1] = {2, "2 0 obj\n<< /Type /Pages /Kids [3 0 R 7 0 R] /Count 1 /MediaBox [0 0 5 5] >>\nendobj\n"};
    loop.add(7, "<< /Type /Pages /Kids [2 0 R] >>");
    for (const auto &[name, tree] : {std::pair{"itself.pdf", self.build()}, std::pair{"cycle.pdf", loop.build()}}) {
        SCOPED_TRACE(name);
        const pdf::ImportedPdf &again = reader.Document(writeFile(dir, QLatin1String(name), tree), index);
        ASSERT_EQ(again.PageCount(), 1);
        EXPECT_EQ(again.Pages[1].ObjectNumber, 3);
    }

    QByteArray noTable = file;
    // Offset 0 is the start of the file, where the header stands.
    noTable.replace(stated, "startxref\n0");
    QByteArray noStartxref = file;
    noStartxref.replace("startxref", "start");
    const std::pair<const char *, QByteArray> damaged[] = {{"no table", noTable}, {"no startxref", noStartxref}};
    for (const auto &[name, bytes] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_THROW(reader.Document(writeFile(dir, QLatin1String(name) + QStringLiteral(".pdf"), bytes), index),
                     pdf::PdfError);
        // The index is set back to 0 on failure, although the readable files before left their own
        // numbers in it.
        EXPECT_EQ(index, 0);
    }
}

TEST_F(PdfLeitorFicheiro, CrossReferenceStreamWithRowFiltersAndObjectStreams)
{
    // Objects 1 to 3 inside object stream 4; 5 the information; 6 the cross-reference stream,
    // its rows of W 1 2 1 filtered with Up (PNG predictor 12, 4 columns).
    const QByteArray inside[] = {"<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 90 >>"};
    QByteArray numbers, objects;
    for (int i = 0; i < 3; ++i) {
        // Pairs of object number and offset, the offsets counted from /First. The first object
        // takes 34 bytes with its line break and the second 42, so the pairs are 1 0, 2 34 and 3
        // 76.
        numbers += QByteArray::number(i + 1) + ' ' + QByteArray::number(objects.size()) + ' ';
        objects += inside[i] + '\n';
    }
    QByteArray file = "%PDF-1.5\n";
    const qint64 at4 = file.size();
    const QByteArray packed = pdf::FlateEncode(numbers + objects, 5);
    file += "4 0 obj\n<< /Type /ObjStm /N 3 /First " + QByteArray::number(numbers.size()) + " /Filter /FlateDecode /Length "
            + QByteArray::number(packed.size()) + " >>\nstream\n" + packed + "\nendstream\nendobj\n";
    const qint64 at5 = file.size();
    // Big-endian UTF-16 after the mark FEFF: 004F is O, 2126 the ohm sign and 00AA the ordinal
    // sign checked below.
    file += "5 0 obj\n<< /Title <FEFF004F0062007200610020212600AA> >>\nendobj\n";
    const qint64 at6 = file.size();

    // A row holds a type, a two-byte field and a one-byte field. For {2, 0, 4, 2} the middle is 0
    // x 256 + 4, so the object is number 2, counted from 0, in stream 4. Type 1 rows split a file
    // offset into high and low byte, which is enough below 65536.
    const std::vector<std::array<int, 4>> rows = {{0, 0, 0, 255}, {2, 0, 4, 0}, {2, 0, 4, 1}, {2, 0, 4, 2},
                                                  {1, int(at4 >> 8), int(at4 & 255), 0},
                                                  {1, int(at5 >> 8), int(at5 & 255), 0},
                                                  {1, int(at6 >> 8), int(at6 & 255), 0}};
    // Each row starts with its filter tag 2 and then stores the difference from the byte above,
    // modulo 256. The last column goes from 255 to 0 between the first two rows, so (0 - 255) &
    // 255 = 1 is written.
    QByteArray filtered;
    std::array<int, 4> above{};
    for (const auto &row : rows) {
        filtered.append(char(2));
        for (int c = 0; c < 4; ++c)
            filtered.append(char((row[std::size_t(c)] - above[std::size_t(c)]) & 255));
        above = row;
    }
    const QByteArray xrefData = pdf::FlateEncode(filtered, 5);
    file += "6 0 obj\n<< /Type /XRef /Size 7 /W [ 1 2 1 ] /Index [ 0 7 ] /Root 1 0 R /Info 5 0 R "
            "/DecodeParms << /Columns 4 /Predictor 12 >> /Filter /FlateDecode /Length "
            + QByteArray::number(xrefData.size()) + " >>\nstream\n" + xrefData + "\nendstream\nendobj\nstartxref\n"
            + QByteArray::number(at6) + "\n%%EOF\n";

    pdf::PdfReader reader;
    int index = 0;
    const pdf::ImportedPdf &record = reader.Document(writeFile(dir, QStringLiteral("xrefstream.pdf"), file), index);
    EXPECT_EQ(record.MinorVersion, 2);
    EXPECT_EQ(record.PageCount(), 1);
    EXPECT_EQ(record.Title, QStringLiteral("Obra \u2126\u00AA"));
    EXPECT_EQ(record.Objects[3].Kind, 2);
    EXPECT_EQ(record.Objects[3].StreamObject, 4);
    EXPECT_EQ(record.Objects[3].StreamIndex, 2);
    EXPECT_EQ(record.Objects[6].Offset, at6);

    // Fields wider than 8 bytes, and an index of an odd count, are refused.
    QByteArray wide = file;
    // The change keeps the length, and the dictionary is not compressed, so only the width
    // differs. The longer /Index below sits behind at6, so startxref stays true there too.
    wide.replace("/W [ 1 2 1 ]", "/W [ 1 9 1 ]");
    QByteArray odd = file;
    odd.replace("/Index [ 0 7 ]", "/Index [ 0 7 1 ]");
    for (const QByteArray &bad : {wide, odd})
        EXPECT_THROW(reader.Document(writeFile(dir, QStringLiteral("bad%1.pdf").arg(bad.size()), bad), index), pdf::PdfError);
}
