/*
 * Compares the objects and streams that PdfProbe writes with the exact bytes expected in the file,
 * then has qpdf read the same streams back. Object numbers, /Length values and filter entries are
 * checked together, since a reader depends on all of them agreeing. The second test makes sure
 * that a finished file stays as it is when calls keep coming.
 */
#include "pdf/PdfTeste.h"

#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(PdfStream, ObjectsAreWrittenByteForByteAndAlwaysComplete)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("fluxos.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    for (int n = 4; n <= 6; ++n) {
        pdf.BeginObj(n);
        pdf.WriteLine("<< >>");
        pdf.EndObj();
    }
    // 0 asks for the next number: the loop used 4, 5 and 6 explicitly, so 7 follows.
    EXPECT_EQ(pdf.BeginObj(0), 7);
    // The dictionary is left open on purpose. WriteStream adds /Length, and /Filter where needed,
    // and closes it with ">>".
    pdf.WriteLine("<<");
    QByteArray content = "BT ET";
    pdf.WriteStream(content);
    pdf.EndObj();

    // A one-byte and an empty stream are whole objects too.
    EXPECT_EQ(pdf.WriteTextStream("x"), 8);
    EXPECT_EQ(pdf.WriteTextStream(QByteArray()), 9);

    // "none" keeps every filter away; a preset encoding is named as it stands.
    pdf.BeginObj(0);
    pdf.WriteLine("<< /Type /Metadata /Subtype /XML");
    QByteArray packet = "<x/>";
    pdf.WriteStream(packet, 0, "none");
    pdf.EndObj();
    pdf.BeginObj(0);
    pdf.WriteLine("<<");
    QByteArray font = "616263>";
    // The data is already hex: seven bytes, "616263>", which decode to the three of "abc". The 3
    // passed here comes out as /Length1 and the 7 is counted as /Length.
    pdf.WriteStream(font, 0, "/ASCIIHexDecode ", 3, 2);
    pdf.EndObj();
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();

    const QByteArray file = pdfBytes(path);
    // The leading line break keeps "7 0 obj" from matching the end of a longer number such as 17.
    EXPECT_TRUE(file.contains("\n7 0 obj\n<<\n/Length 5 >>\rstream\nBT ET\nendstream\nendobj\n"));
    EXPECT_TRUE(file.contains("\n8 0 obj\n<<\n/Length 1 >>\rstream\nx\nendstream\nendobj\n"));
    EXPECT_TRUE(file.contains("\n9 0 obj\n<<\n/Length 0 >>\rstream\n\nendstream\nendobj\n"));
    EXPECT_TRUE(file.contains("\n10 0 obj\n<< /Type /Metadata /Subtype /XML\n/Length 4 >>\rstream\n<x/>\nendstream\n"));
    EXPECT_TRUE(file.contains("\n11 0 obj\n<<\n/Filter [/ASCIIHexDecode ]\n/Length1 3\n/Length 7 >>\rstream\n616263>\n"));
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_EQ(pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=8"), QStringLiteral("--raw-stream-data"), path}).out, "x");
    // The raw data must be empty: the line break before "endstream" is not part of the stream.
    EXPECT_EQ(pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=9"), QStringLiteral("--raw-stream-data"), path}).out, "");
    EXPECT_EQ(pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=11"), QStringLiteral("--filtered-stream-data"), path}).out, "abc");
}

TEST(PdfStream, WritingAfterTheDocumentEndsChangesNothing)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("fim.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.EndDoc();
    // Kept as the reference: the page calls and the second EndDoc must report NoDocument and leave
    // these bytes unchanged.
    const QByteArray finished = pdfBytes(path);
    pdf.BeginPage();
    pdf.EndPage();
    pdf.EndDoc();
    EXPECT_EQ(pdf.ErrNumber(), pdf::NoDocument);
    EXPECT_EQ(pdfBytes(path), finished);
    EXPECT_TRUE(pdfcheck::isValid(path));
}
