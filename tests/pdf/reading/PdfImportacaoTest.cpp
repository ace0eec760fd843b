/*
 * Checks how facts and pages are read out of existing PDF files and how such pages are imported
 * into new documents. Source files are written by ours(), assembled object by object with
 * PdfMontado, which lets a test replace or damage a single object, or rewritten from those by
 * qpdf. Results are judged by the values and error state of the writer, by the raw output bytes
 * and by outside tools such as pdftotext. Failures appear in ErrNumber, ErrSource and
 * ErrDescription, so a test can go on with the same object after one.
 */
#include "pdf/PdfEscrita.h"
#include "pdf/PdfImportacaoTeste.h"

#include "common/Linguagens2.h"
#include "pdf/filters/PdfFlate.h"
#include "pdf/reading/PdfImportacao.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using pdfcheck::tool;

struct Info
{
    // The numbers start at -1 and the flags at true, so a 0 or a false in a result was written by
    // GetInfo, and a -1 that survives shows a field it left alone.
    int pages = -1;
    QString title, subject, author;
    bool encrypted = true, pdfa = true;
    int version = -1;
};

Info infoOf(clsPDFCreator &pdf, const QString &path)
{
    Info i;
    // The document facts come back through the reference arguments; the return value is the page
    // count, 0 when the file cannot be read.
    i.pages = pdf.GetInfo(path, i.title, i.subject, i.author, i.encrypted, i.pdfa, i.version);
    return i;
}

// A writer that shows what the import stored.
class PdfImporta : public PdfEscrita
{
public:
    using clsPDFCreator::PdfFiles;
    // Elements 1 and 3 hold the two vertical edges; their difference is the height of the last
    // placement.
    const float *lastRect() const { return m_lastRect; }
};

} // namespace

class PdfImportacao : public ::testing::Test
{
protected:
    // Expected error descriptions are compared with Linguagens2::Traduz, so the texts are loaded
    // before each test.
    void SetUp() override { Linguagens2::CarregaTextos(); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.path(name);
        QFile f(path);
        // Opening for writing empties a file of the same name, and the QFile closes as the method
        // returns, so the bytes are complete before a caller uses the path.
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Two pages of ours sharing one font, compressed, with a title.
    QString ours(const QString &name = QStringLiteral("nosso.pdf"))
    {
        const QString path = dir.path(name);
        PdfEscrita pdf;
        pdf.SetCompression(2);
        // Ω does not exist in Latin-1, so the title survives the round trip only if it is stored
        // and read as Unicode.
        pdf.SetDocProperty(QStringLiteral("Orçamento — Ω"), QStringLiteral("Mapa"), QStringLiteral("Direcção"));
        pdf.BeginDoc(path);
        pdf.writeListingPage("Primeira pagina", 3);
        pdf.writeListingPage("Segunda pagina", 3);
        pdf.EndDoc();
        // EXPECT rather than ASSERT, because the fatal macros return without a value and compile
        // only in void functions.
        EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
        return path;
    }

    // GoogleTest makes a new fixture for each test, so names such as report.pdf can be used again
    // in another test without meeting the earlier file's TempDir.
    TempDir dir;
};

TEST_F(PdfImportacao, InformationOfOurFilesAndTheirRewrites)
{
    const QString path = ours();
    const QString packed = dir.path(QStringLiteral("packed.pdf"));
    // qpdf moves the objects into object streams and so replaces the classic table with a
    // cross-reference stream; the two checks below confirm that the second layout is really being
    // tested.
    ASSERT_EQ(tool("qpdf", {QStringLiteral("--object-streams=generate"), path, packed}).exitCode, 0);
    const QByteArray packedBytes = pdfBytes(packed);
    EXPECT_TRUE(packedBytes.contains("/ObjStm"));
    EXPECT_TRUE(packedBytes.contains("/Type /XRef"));

    PdfEscrita reader;
    for (const QString &p : {path, packed}) {
        SCOPED_TRACE(p.toStdString());
        const Info i = infoOf(reader, p);
        EXPECT_EQ(i.pages, 2);
        EXPECT_EQ(i.title, QStringLiteral("Orçamento — Ω"));
        EXPECT_EQ(i.subject, QStringLiteral("Mapa"));
        EXPECT_EQ(i.author, QStringLiteral("Direcção"));
        EXPECT_FALSE(i.encrypted);
        float w = 0, h = 0;
        qint16 r = -1;
        ASSERT_TRUE(reader.GetInfoPage(p, 2, w, h, r));
        EXPECT_FLOAT_EQ(w, 596);
        EXPECT_FLOAT_EQ(h, 842);
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(reader.GetContentPage(p, 2).contains(QStringLiteral("(Segunda pagina) Tj")));
    }
    EXPECT_EQ(reader.ErrNumber(), 0) << reader.ErrDescription().toStdString();

    // A page whose objects lie in object streams is copied from them.
    const QString out = dir.path(QStringLiteral("dopacote.pdf"));
    PdfEscrita writer;
    writer.BeginDoc(out);
    writer.BeginPage();
    writer.ImportPage(packed, 2, 0, 0);
    writer.EndDoc();
    ASSERT_EQ(writer.ErrNumber(), 0) << writer.ErrDescription().toStdString();
    EXPECT_TRUE(pdfcheck::isValid(out));
    EXPECT_TRUE(pdfcheck::text(out).contains(QStringLiteral("Segunda pagina")));
}

TEST_F(PdfImportacao, InformationFromHandMadeFiles)
{
    PdfEscrita pdf;
    const Info literal = infoOf(pdf, file(QStringLiteral("report.pdf"), PdfMontado::onePage().build()));
    EXPECT_EQ(literal.pages, 1);
    EXPECT_EQ(literal.title, QStringLiteral("Report"));
    EXPECT_EQ(literal.subject, QString());
    EXPECT_EQ(literal.author, QString());
    EXPECT_FALSE(literal.pdfa);
    EXPECT_EQ(literal.version, 4);
    // Found again in another letter case without reading.
    EXPECT_EQ(infoOf(pdf, dir.path(QStringLiteral("REPORT.pdf"))).title, QStringLiteral("Report"));

    // 52 65 70 6F 72 74 are the character codes of "Report", so the hexadecimal form must give the
    // same title as the literal string above.
    PdfMontado hex = PdfMontado::onePage("<< /Title <5265706F7274> /Author 7 0 R >>");
    hex.add(7, "(Someone)");
    // Two line breaks before the header that the offsets do not count.
    hex.header = "%PDF-1.5\n";
    // Each stated offset is now 2 bytes too small, the one after startxref as well as those in the
    // table.
    const QByteArray shifted = "\n\n" + hex.build();
    const Info hexInfo = infoOf(pdf, file(QStringLiteral("hex.pdf"), shifted));
    EXPECT_EQ(hexInfo.title, QStringLiteral("Report"));
    // A reference in the information dictionary is handed back as written; object 7 with its
    // "(Someone)" is not followed.
    EXPECT_EQ(hexInfo.author, QStringLiteral("7 0 R"));
    EXPECT_EQ(hexInfo.version, 5);

    // PDF/A marks: plain metadata, inline intents, the first of referred intents; compressed
    // metadata is not looked into.
    const QByteArray xmp = "<x:xmpmeta xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\"/>";
    const QByteArray packedXmp = pdf::FlateEncode(xmp, 3);
    const struct
    {
        const char *name;
        QByteArray catalogExtra;
        // What the catalog entry refers to; "null" in the inline case, where the catalog holds the
        // intent itself.
        QByteArray object7;
        bool pdfa;
    } marks[] = {
        {"metadata", "/Metadata 7 0 R", "<< /Length " + QByteArray::number(xmp.size()) + " >>\nstream\n" + xmp + "\nendstream", true},
        {"compressed", "/Metadata 7 0 R", "<< /Filter /FlateDecode /Length " + QByteArray::number(packedXmp.size()) + " >>\nstream\n" + packedXmp + "\nendstream", false},
        {"inline", "/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFA1 >>]", "null", true},
        {"referred", "/OutputIntents [7 0 R]", "<< /Type /OutputIntent /S /GTS_PDFA1 >>", true},
        {"other intent", "/OutputIntents [7 0 R]", "<< /Type /OutputIntent /S /GTS_PDFX >>", false},
    };
    for (const auto &m : marks) {
        SCOPED_TRACE(m.name);
        PdfMontado a = PdfMontado::onePage();
        // An entry of objects is the full text with its "1 0 obj" and "endobj", while add() takes
        // only the body. Object n of onePage() stands at index n - 1.
        a.objects[0] = {1, "1 0 obj\n<< /Type /Catalog /Pages 2 0 R " + m.catalogExtra + " >>\nendobj\n"};
        a.add(7, m.object7);
        // Each case has its own file name, because one writer serves them all and a path it
        // already knows is answered without reading the file again.
        EXPECT_EQ(infoOf(pdf, file(QLatin1String(m.name) + QStringLiteral(".pdf"), a.build())).pdfa, m.pdfa);
    }
    EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
}

TEST_F(PdfImportacao, MissingEncryptedAndDamagedFilesGiveZeroWithTheirError)
{
    PdfEscrita pdf;
    const QString other = file(QStringLiteral("report.pdf"), PdfMontado::onePage().build());
    // A good file is read first, so a failing call that fell back on the last file would give 1
    // page instead of 0.
    ASSERT_EQ(infoOf(pdf, other).pages, 1);

    const QString missing = dir.path(QStringLiteral("nada.pdf"));
    const Info none = infoOf(pdf, missing);
    EXPECT_EQ(none.pages, 0);
    EXPECT_EQ(none.version, -1); // untouched
    EXPECT_EQ(pdf.ErrNumber(), 53);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.GetInfo"));
    EXPECT_TRUE(pdf.ErrDescription().endsWith(QStringLiteral(" - ") + missing));
    float w = -1, h = -1;
    qint16 r = -1;
    EXPECT_FALSE(pdf.GetInfoPage(missing, 1, w, h, r));
    EXPECT_EQ(w, -1);

    const QString locked = dir.path(QStringLiteral("cifrado.pdf"));
    // qpdf takes the user password, the owner password and the key length in bits, in that order,
    // up to the "--".
    ASSERT_EQ(tool("qpdf", {QStringLiteral("--encrypt"), QStringLiteral("u"), QStringLiteral("o"), QStringLiteral("256"),
                            QStringLiteral("--"), other, locked})
                  .exitCode,
              0);
    // The second round shows that a file that failed is not remembered as read: it must give the
    // same error, not a kept record.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(infoOf(pdf, locked).pages, 0);
        EXPECT_EQ(pdf.ErrNumber(), 321);
        EXPECT_TRUE(pdf.ErrDescription().startsWith(Linguagens2::Traduz(6061)));
    }

    PdfMontado badXref = PdfMontado::onePage();
    QByteArray bytes = badXref.build();
    // The replacement has the same length, so all offsets stay right and only the table's keyword
    // is lost. "0 7" (objects 0 to 6) keeps the match away from the "xref" inside "startxref".
    bytes.replace("xref\n0 7", "?ref\n0 7");
    EXPECT_EQ(infoOf(pdf, file(QStringLiteral("xref.pdf"), bytes)).pages, 0);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.GetInfo"));
    EXPECT_TRUE(pdf.ErrDescription().startsWith(Linguagens2::Traduz(6060)));
}

TEST_F(PdfImportacao, PageSizesRotationAndContents)
{
    PdfMontado a = PdfMontado::onePage();
    // Page 3 inherits the box; a second page has its own rotation and two content streams, one
    // compressed, one raw; a third has no content.
    const QByteArray first = "q 1 0 0 1 0 0 cm\r\n";
    const QByteArray packed = pdf::FlateEncode(first, 4);
    // The box stands only on the tree node, so pages 8 and 9, which have none of their own, must
    // inherit it.
    a.objects[1] = {2, "2 0 obj\n<< /Type /Pages /Kids [3 0 R 8 0 R 9 0 R] /Count 3 /MediaBox [0 0 595.28 841.89] >>\nendobj\n"};
    a.add(8, "<< /Type /Page /Parent 2 0 R /Rotate 90 /Contents [10 0 R 11 0 R] >>");
    a.add(9, "<< /Type /Page /Parent 2 0 R >>");
    a.add(10, "<< /Filter /FlateDecode /Length " + QByteArray::number(packed.size()) + " >>\nstream\n" + packed + "\nendstream");
    // The 4 bytes are Q, CR, LF and a space; the line break before endstream is not part of the
    // data.
    a.add(11, "<< /Length 4 >>\nstream\nQ\r\n \nendstream");
    const QString path = file(QStringLiteral("paginas.pdf"), a.build());

    PdfEscrita pdf;
    float w = 0, h = 0;
    qint16 r = -1;
    ASSERT_TRUE(pdf.GetInfoPage(path, 1, w, h, r));
    // Sizes in points are cut after the first decimal; rounding 595.28 and 841.89 would give 595.3
    // and 841.9.
    EXPECT_FLOAT_EQ(w, 595.2f);
    EXPECT_FLOAT_EQ(h, 841.8f);
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(pdf.GetInfoPage(path, 2, w, h, r));
    EXPECT_EQ(r, 90);
    // From here sizes are in millimetres: 595.28 / 72 x 25.4 is about 210, and 841.89 gives 297.
    pdf.SetScale(2);
    ASSERT_TRUE(pdf.GetInfoPage(path, 1, w, h, r));
    EXPECT_FLOAT_EQ(w, 210);
    EXPECT_FLOAT_EQ(h, 297);
    w = -1;
    // Pages count from 1, so 0 and 4 both lie outside this file of three; w keeps its -1 because a
    // refused call writes nothing to it.
    EXPECT_FALSE(pdf.GetInfoPage(path, 0, w, h, r));
    EXPECT_FALSE(pdf.GetInfoPage(path, 4, w, h, r));
    EXPECT_EQ(w, -1);

    EXPECT_EQ(pdf.GetContentPage(path, 1), QStringLiteral("BT /F1 12 Tf 72 700 Td (Hello) Tj ET"));
    // The two streams are joined in the order of the array with nothing put between them, and each
    // CR LF becomes a single LF: "cm\r\n" followed by "Q\r\n " reads "cm\nQ\n ".
    EXPECT_EQ(pdf.GetContentPage(path, 2), QStringLiteral("q 1 0 0 1 0 0 cm\nQ\n "));
    EXPECT_EQ(pdf.GetContentPage(path, 3), QString());
    EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();

    // A page whose content does not inflate gives "" and says why; nothing is thrown.
    PdfMontado broken = PdfMontado::onePage();
    // The data start with a zlib header but break off after four bytes, so the page is found and
    // only inflating its content fails.
    broken.objects[3] = {4, "4 0 obj\n<< /Filter /FlateDecode /Length 4 >>\nstream\nx\x9c\x01\x05\nendstream\nendobj\n"};
    EXPECT_EQ(pdf.GetContentPage(file(QStringLiteral("broken.pdf"), broken.build()), 1), QString());
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.GetContentPage"));
}

TEST_F(PdfImportacao, ImportedPagesAreFormObjectsDrawnWherePlaced)
{
    const QString source = ours();
    const QString out = dir.path(QStringLiteral("importado.pdf"));
    PdfImporta pdf;
    pdf.BeginDoc(out);
    pdf.BeginPage();
    qsizetype read = 0;
    pdf.ImportPage(source, 1, 0, 0);
    pdf.ImportPage(source, 1, 300, 400, 100, 0);
    // Taken before the third import, so the 8 lines expected below are those of the first two,
    // four for each.
    const QList<QByteArray> lines = pdf.pageLinesSince(read);
    // Width 200 with height 0 gives a height of 200 x 842 / 596, about 282.55.
    pdf.ImportPage(source, 2, 50, 50, 200, 0);
    EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    // Height 0 follows the page: 100 x 842 / 596, stored as the last rectangle.
    EXPECT_NEAR(pdf.lastRect()[1] - pdf.lastRect()[3], 200 * 842.0 / 596, 0.01);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();

    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "q");
    // The matrix sends y to 842 - y, which turns the page over, and 842 is its full height.
    EXPECT_EQ(lines[1], "1 0 0 -1 0 842 cm");
    EXPECT_EQ(lines[2], "/<P>PDF_1.1 Do");
    // The scale is 100 / 596 = 0.168. The drawn height is 100 x 842 / 596 = 141.275, and with the
    // position 400 this puts the lower edge of the matrix at 541.275.
    EXPECT_EQ(lines[5], "0.168 0 0 -0.168 300 541.275 cm");
    EXPECT_EQ(lines[6], "/<P>PDF_1.1 Do");

    const QByteArray bytes = pdfBytes(out);
    // Three imports make two forms: the second placement of page 1 draws the form already stored,
    // under the same name as the first.
    EXPECT_EQ(bytes.count("/Subtype /Form"), 2);
    EXPECT_EQ(bytes.count("/BaseFont /Helvetica"), 1); // shared by both pages, copied once
    EXPECT_TRUE(pdfcheck::isValid(out));
    const QString text = pdfcheck::text(out);
    EXPECT_EQ(text.count(QStringLiteral("Primeira pagina")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Segunda pagina")), 1);

    // The page's measures are kept by the import and answered from there.
    float w = 0, h = 0;
    qint16 r = -1;
    ASSERT_TRUE(pdf.GetInfoPage(source, 1, w, h, r));
    EXPECT_FLOAT_EQ(w, 596);
    EXPECT_FLOAT_EQ(h, 842);
    // Pages is indexed from 1. An object number in a source file is positive, so a negative one
    // here shows that the import has changed the entry.
    EXPECT_LT(pdf.PdfFiles().current->Pages[1].ObjectNumber, 0);

    // Resources whose objects refer to each other in a cycle are copied once each; a reference
    // to an object no section lists becomes null.
    PdfMontado cyclic = PdfMontado::onePage();
    // Object 6 refers to itself, to 7, which refers back to 6, and to 40, which does not exist.
    // Copying by following references would never end without remembering the objects already met.
    cyclic.objects[5] = {6, "6 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Self 6 0 R /Other 7 0 R "
                            "/Gone 40 0 R >>\nendobj\n"};
    cyclic.add(7, "<< /Back 6 0 R >>");
    const QString cyclicPath = file(QStringLiteral("ciclo.pdf"), cyclic.build());
    const QString third = dir.path(QStringLiteral("terceiro.pdf"));
    PdfImporta again;
    again.BeginDoc(third);
    again.BeginPage();
    again.ImportPage(cyclicPath, 1, 0, 0);
    again.EndDoc();
    ASSERT_EQ(again.ErrNumber(), 0) << again.ErrDescription().toStdString();
    const QByteArray copied = pdfBytes(third);
    EXPECT_EQ(copied.count("/BaseFont /Helvetica"), 1);
    EXPECT_EQ(copied.count("/Back "), 1);
    EXPECT_TRUE(copied.contains("/Gone null"));
    EXPECT_TRUE(pdfcheck::isValid(third));

    // The same writer's next document writes its own copies.
    const QString fourth = dir.path(QStringLiteral("quarto.pdf"));
    again.Abort();
    again.BeginDoc(fourth);
    again.BeginPage();
    again.ImportPage(cyclicPath, 1, 0, 0);
    again.EndDoc();
    // Object numbers given to copies in the earlier document mean nothing in this one. If they
    // were carried over, the font would be missing here and the count would be 0.
    EXPECT_EQ(pdfBytes(fourth).count("/BaseFont /Helvetica"), 1);
    EXPECT_TRUE(pdfcheck::isValid(fourth));

}

TEST_F(PdfImportacao, ImportIntoAProtectedDocumentAndFromDamagedPages)
{
    const QString source = ours();
    const QString out = dir.path(QStringLiteral("protegido.pdf"));
    PdfImporta pdf;
    // The last argument is the user password, the one given to pdftotext below; qpdf's --encrypt
    // takes the two the other way round.
    pdf.SetProtection(4, QStringLiteral("o"), QStringLiteral("u"));
    pdf.BeginDoc(out);
    pdf.BeginPage();
    pdf.ImportPage(source, 2, 300, 100, 200, 0);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    EXPECT_FALSE(pdfBytes(out).contains("Segunda"));
    EXPECT_EQ(tool("qpdf", {QStringLiteral("--check"), QStringLiteral("--password=u"), out}).exitCode, 0);
    // Seen where it was placed (x 300..500 points), not on the left of the page.
    const auto region = [&](const char *x) {
        // The window is 290 wide and 842 high, in points at pdftotext's default resolution. From
        // 300 it covers 300 to 590 and holds the whole placement; from 0 it ends at 290, just
        // short of it.
        return QString::fromUtf8(tool("pdftotext", {QStringLiteral("-upw"), QStringLiteral("u"), QStringLiteral("-x"),
                                                    QLatin1String(x), QStringLiteral("-y"), QStringLiteral("0"),
                                                    QStringLiteral("-W"), QStringLiteral("290"), QStringLiteral("-H"),
                                                    QStringLiteral("842"), out, QStringLiteral("-")})
                                     .out);
    };
    EXPECT_TRUE(region("300").contains(QStringLiteral("Segunda pagina")));
    EXPECT_FALSE(region("0").contains(QStringLiteral("Segunda")));

    // A page without a box copies nothing and draws nothing; one without resources gets an
    // empty dictionary.
    PdfMontado damaged = PdfMontado::onePage();
    // This tree node has no MediaBox, so page 3 finds none to inherit, while page 7 brings its own
    // but has no resources.
    damaged.objects[1] = {2, "2 0 obj\n<< /Type /Pages /Kids [3 0 R 7 0 R] /Count 2 >>\nendobj\n"};
    damaged.add(7, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 4 0 R >>");
    const QString damagedPath = file(QStringLiteral("semcaixa.pdf"), damaged.build());
    const QString second = dir.path(QStringLiteral("segundo.pdf"));
    PdfImporta other;
    other.BeginDoc(second);
    other.BeginPage();
    qsizetype read = 0;
    other.ImportPage(damagedPath, 1, 0, 0);
    EXPECT_EQ(other.ErrSource(), QStringLiteral("Folidex.ImportPage"));
    EXPECT_TRUE(other.ErrDescription().startsWith(Linguagens2::Traduz(6066)));
    EXPECT_TRUE(other.pageLinesSince(read).isEmpty());
    // The failed import does not end the document: the next page still goes in and EndDoc writes a
    // file that qpdf accepts.
    other.ImportPage(damagedPath, 2, 0, 0);
    other.EndDoc();
    const QByteArray bytes = pdfBytes(second);
    // Neither import brings a font: page 1 was refused before its resources were copied, and page
    // 2 has none.
    EXPECT_EQ(bytes.count("/BaseFont /Helvetica"), 0);
    EXPECT_TRUE(bytes.contains("/Resources << >>"));
    EXPECT_EQ(tool("qpdf", {QStringLiteral("--check"), second}).exitCode, 0);
}
