/*
 * Drives the PDF writer through whole documents and checks the finished file from two sides: its
 * raw bytes, and what separate PDF readers report through pdfcheck. The usual path is to set
 * properties, begin a document at a path in the fixture's temporary folder, add pages or objects,
 * end it and read the file back. Errors are stored in the writer rather than thrown, so a test
 * reads ErrNumber and ErrSource right after the call it is interested in, before a later call can
 * replace them. Several tests reuse one path or one writer on purpose, to see what an earlier
 * document leaves behind.
 */
#include "pdf/PdfTeste.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/fs/WholeFile.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

class PdfDocumento : public ::testing::Test
{
protected:
    // Runs before each test, so the message texts are loaded before a test compares an error
    // description.
    void SetUp() override { Linguagens2::CarregaTextos(); }

    // GoogleTest builds a new fixture for each test, so each test starts with its own folder and
    // the directory listings below show that test's files alone.
    TempDir dir;
};

namespace {

// The offsets of the cross-reference table, entry 0 first, each entry checked for its 20 bytes.
std::vector<qint64> xrefOffsets(const QByteArray &file)
{
    // Element n is the byte offset of object n, or -1 when the entry is free. The list stays empty
    // when there is no table, which the caller has to check before indexing.
    std::vector<qint64> offsets;
    // The newline before "xref" matters: the closing "startxref" line also ends in "xref" and
    // comes later in the file, so a search without it would stop there.
    const qsizetype start = file.lastIndexOf("\nxref\n");
    if (start < 0)
        return offsets;
    const qsizetype header = file.indexOf('\n', start + 6);
    // With "\nxref\n0 9\n", start + 6 is the "0" that opens the subsection and start + 8 is the
    // "9". The two skipped characters are that zero and its space, so this works for a table with
    // a single subsection that starts at object 0.
    const int count = file.mid(start + 8, header - start - 8).toInt();
    for (int i = 0; i < count; ++i) {
        // Entries have a fixed width, so entry i starts 20 * i bytes after the header's newline:
        // ten digits of offset, a space, five of generation, a space, the type letter at index 17,
        // then CR LF.
        const QByteArray entry = file.mid(header + 1 + 20 * i, 20);
        EXPECT_TRUE(entry.endsWith("\r\n") && entry.size() == 20) << entry.toStdString();
        offsets.push_back(entry[17] == 'n' ? entry.left(10).toLongLong() : -1);
    }
    return offsets;
}

} // namespace

TEST_F(PdfDocumento, EmptyDocumentIsOneA4PageWithTheLayoutReadersExpect)
{
    // No page is begun here, yet the file is expected to hold one: EndDoc has to supply it.
    const QString path = dir.path(QStringLiteral("vazio.pdf"));
    PdfProbe pdf;
    EXPECT_EQ(pdf.BeginDoc(path), path);
    pdf.EndDoc();
    EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();

    const QByteArray file = pdfBytes(path);
    // The four high bytes in the second line are the usual PDF hint that the file is binary, so
    // that transfer tools do not rewrite its line ends and shift every offset.
    EXPECT_TRUE(file.startsWith("%PDF-1.3\n%\xFF\xFF\xFF\xFF\n% Folidex Library 2020.1\n"));
    // Eight objects and the free entry 0 make nine, and the trailer's /Size has to give the same
    // number.
    EXPECT_TRUE(file.contains("\nxref\n0 9\n0000000000 65535 f\r\n"));
    EXPECT_TRUE(file.contains("trailer\n<< /Size 9 /Info 8 0 R /Root 7 0 R\n"));
    EXPECT_TRUE(file.endsWith("%%EOF\n"));
    EXPECT_EQ(pdf.FileSize(), file.size());

    // Objects in the order they are written: content, metadata, resources, page, tree, catalog, info.
    qsizetype at = 0;
    for (int n : {5, 6, 3, 2, 4, 1, 7, 8}) {
        // The leading newline keeps "5 0 obj" from matching inside "15 0 obj". Each search starts
        // where the previous one matched, so an object out of order is not found and the -1 fails
        // the comparison.
        const qsizetype next = file.indexOf(QByteArray("\n" + QByteArray::number(n) + " 0 obj\n"), at);
        EXPECT_GT(next, at) << "object " << n;
        at = next;
    }

    // Every entry points at its "n 0 obj" line, as qpdf reads it.
    const std::vector<qint64> offsets = xrefOffsets(file);
    // Stops the test here if the table is short, because the loop below indexes offsets up to 8.
    ASSERT_EQ(offsets.size(), 9u);
    const QStringList shown = pdfcheck::xref(path);
    for (int n = 1; n < 9; ++n) {
        EXPECT_TRUE(file.mid(offsets[n]).startsWith(QByteArray(QByteArray::number(n) + " 0 obj\n"))) << n;
        EXPECT_TRUE(shown.contains(QStringLiteral("%1/0: uncompressed; offset = %2").arg(n).arg(offsets[n]))) << n;
    }

    ASSERT_TRUE(pdfcheck::isValid(path));
    const auto info = pdfcheck::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(info.value(QStringLiteral("Page size")), QStringLiteral("596 x 842 pts (A4)"));
    // No property was set, so the title and the other values here are the writer's defaults.
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("(senza titolo)"));
    EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("Brevantix"));
    EXPECT_EQ(info.value(QStringLiteral("Producer")), QStringLiteral("Folidex Library 2020.1"));
    EXPECT_EQ(info.value(QStringLiteral("PDF version")), QStringLiteral("1.3"));
}

TEST_F(PdfDocumento, TitleIsExactInTheInformationAndWellFormedInTheMetadata)
{
    const QString titles[] = {
        QStringLiteral("Mapa de Mão de Obra & Cia"),    // PDFDocEncoding
        QStringLiteral("Obra (fase 2) \\ <final>"),      // escapes and markup
        QStringLiteral("Orçamento – Ελλάδα € 2026"),    // Greek needs UTF-16
    };
    for (const QString &title : titles) {
        // The three passes write to the same path, so each one also replaces the file of the pass
        // before it.
        const QString path = dir.path(QStringLiteral("titulo.pdf"));
        PdfProbe pdf;
        // The properties are set before BeginDoc and have to survive it.
        pdf.SetDocProperty(title, QStringLiteral("Mão"), QString(), QStringLiteral("Brevantix"));
        pdf.BeginDoc(path);
        pdf.EndDoc();
        ASSERT_TRUE(pdfcheck::isValid(path)) << title.toStdString();
        EXPECT_EQ(pdfcheck::info(path).value(QStringLiteral("Title")), title);
        EXPECT_EQ(pdfcheck::info(path).value(QStringLiteral("Author")), QStringLiteral("Brevantix"));

        const QByteArray packet = pdfcheck::metadata(path);
        QXmlStreamReader xml(packet);
        QString read;
        // Keeps the first list item that has text, but goes on reading to the end of the packet,
        // so that a markup error after the title is still caught by hasError. An unescaped "&" or
        // "<" from the titles would show up there.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("li") && read.isEmpty())
                read = xml.readElementText();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << packet.toStdString();
        EXPECT_EQ(read, title);
    }
}

TEST_F(PdfDocumento, DatesCarryTheRealUtcOffsetAndTheIdentifierIsRandom)
{
    struct Case
    {
        // Seconds east of UTC. The first case is -(10800 + 1800) = -12600, which has to print as
        // -03 and 30: rounding the hours down instead of towards zero would give -04.
        int offset;
        // The clock time is the same in all three rows and the suffix alone changes, so the offset
        // is written beside the local time and not added to it. Zero is written out as +00'00'.
        const char *pdfDate;
        const char *xmpDate;
    } cases[] = {
        {-(3 * 3600 + 1800), "(D:20260305143015-03'30')", "2026-03-05T14:30:15-03:30"},
        {0, "(D:20260305143015+00'00')", "2026-03-05T14:30:15+00:00"},
        {3600, "(D:20260305143015+01'00')", "2026-03-05T14:30:15+01:00"},
    };
    for (const Case &c : cases) {
        const QString path = dir.path(QStringLiteral("data.pdf"));
        PdfProbe pdf(c.offset);
        pdf.BeginDoc(path);
        pdf.EndDoc();
        const QByteArray file = pdfBytes(path);
        EXPECT_TRUE(file.contains(QByteArray(QByteArray("/CreationDate ") + c.pdfDate))) << c.pdfDate;
        EXPECT_TRUE(file.contains(QByteArray(QByteArray("<xap:CreateDate>") + c.xmpDate))) << c.xmpDate;

        // The identifier is 16 bytes, shown as 32 upper-case hex digits, and appears twice. In a
        // newly created file both halves are equal; PDF lets the second one change when a file is
        // updated.
        const QRegularExpressionMatch id =
            QRegularExpression(QStringLiteral("/ID \\[<([0-9A-F]{32})><([0-9A-F]{32})>\\]")).match(QString::fromLatin1(file));
        ASSERT_TRUE(id.hasMatch());
        EXPECT_EQ(id.captured(1), id.captured(2));
        // Decodes the hex to make sure the bytes are not simply the text of a date.
        EXPECT_FALSE(QByteArray::fromHex(id.captured(1).toLatin1()).startsWith("D:"));
        EXPECT_TRUE(pdfcheck::isValid(path));
    }
    // Two writers drawing from the system generator never share an identifier.
    clsPDFCreator a, b;
    const QString pa = dir.path(QStringLiteral("a.pdf")), pb = dir.path(QStringLiteral("b.pdf"));
    a.BeginDoc(pa);
    a.EndDoc();
    b.BeginDoc(pb);
    b.EndDoc();
    // From "/ID [" on, 70 bytes cover the whole first identifier and 30 digits of the second,
    // enough to tell two files apart.
    const auto idOf = [](const QByteArray &f) { return f.mid(f.indexOf("/ID ["), 70); };
    EXPECT_NE(idOf(pdfBytes(pa)), idOf(pdfBytes(pb)));
}

TEST_F(PdfDocumento, FeaturesRaiseTheHeaderVersionUpToOnePointSeven)
{
    struct Case
    {
        // A set of bits. As a 32-bit value, -32768 has bit 15 and every bit above it set, 65536
        // included; its row still expects TwoColumnLeft, while the row that sets 65536 without bit
        // 15 expects TwoColumnRight.
        qint32 preferences;
        // The minor version asked for through RequireVersion. Zero does not lower what the
        // preferences already need, and 9 is held at 7, so the header reads 1.7.
        int required;
        // The newline is part of the match, so the version has to end the line.
        const char *header;
        const char *catalogLine;
    } cases[] = {
        {8192, 0, "%PDF-1.3\n", "/ViewerPreferences <<  >>\n"},
        {8192 | 256, 0, "%PDF-1.4\n", "/ViewerPreferences << /DisplayDocTitle true  >>\n"},
        {16384 | 8, 0, "%PDF-1.5\n", "/PageMode /UseOC\n"},
        {-32768 | 16, 0, "%PDF-1.6\n", "/PageLayout /TwoColumnLeft\n/PageMode /UseAttachments\n"},
        {65536 | 2 | 32 | 4096, 0, "%PDF-1.3\n", "/PageLayout /TwoColumnRight\n/ViewerPreferences << /HideMenubar true /FitWindow true  >>\n"},
        {8192, 9, "%PDF-1.7\n", "/ViewerPreferences <<  >>\n"},
    };
    for (const Case &c : cases) {
        const QString path = dir.path(QStringLiteral("versao.pdf"));
        PdfProbe pdf;
        pdf.SetViewerPreferences(c.preferences);
        pdf.BeginDoc(path);
        // Called after BeginDoc although the version stands in the first line of the file, so the
        // header must still be open to change until EndDoc.
        pdf.RequireVersion(c.required);
        pdf.EndDoc();
        const QByteArray file = pdfBytes(path);
        EXPECT_TRUE(file.startsWith(c.header)) << c.header;
        EXPECT_TRUE(file.contains(c.catalogLine)) << c.catalogLine;
        // Page mode 2 needs an outline beyond its root.
        EXPECT_FALSE(file.contains("/UseOutlines"));
        EXPECT_TRUE(pdfcheck::isValid(path)) << c.header;
    }
}

TEST_F(PdfDocumento, UnwritableFolderStoresTheErrorAndLeavesNoFile)
{
    // The parent folder does not exist, so the file cannot be created.
    const QString path = dir.path(QStringLiteral("nao-existe/mapa.pdf"));
    PdfProbe pdf;
    // BeginDoc returns the path even when it fails; the stored error is the sign of the failure.
    EXPECT_EQ(pdf.BeginDoc(path), path);
    EXPECT_EQ(pdf.ErrNumber(), pdf::CantCreateFile);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.BeginDoc"));
    EXPECT_TRUE(pdf.ErrDescription().startsWith(path + QStringLiteral(" - "))) << pdf.ErrDescription().toStdString();

    // Drawing on after the failure has to be harmless and must leave the first error in place, so
    // that a caller who checks late still sees the cause.
    pdf.BeginPage();
    pdf.EndPage();
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.BeginDoc"));
    // EndDoc does replace the error, with its own source and number, since this is the point where
    // the file is known not to exist.
    pdf.EndDoc();
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.EndDoc"));
    EXPECT_EQ(pdf.ErrNumber(), pdf::CantWriteFile);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(pdf.FileSize(), 0);

    // Ending a document never begun says so too.
    clsPDFCreator idle;
    idle.EndDoc();
    EXPECT_EQ(idle.ErrNumber(), pdf::NoDocument);
    EXPECT_FALSE(idle.ErrDescription().isEmpty());
}

TEST_F(PdfDocumento, AbortOverAnExistingFileKeepsItAndStartsAfresh)
{
    const QString path = dir.path(QStringLiteral("mapa.pdf"));
    PdfProbe pdf;
    pdf.SetDocProperty(QStringLiteral("Primeiro"));
    pdf.BeginDoc(path);
    pdf.EndDoc();
    const QByteArray first = pdfBytes(path);
    ASSERT_FALSE(first.isEmpty());

    // Abort after a finished document resets the writer, its size included, and leaves the file on
    // disk alone.
    pdf.Abort();
    EXPECT_EQ(pdf.FileSize(), 0);
    pdf.BeginDoc(path);
    for (int i = 0; i < 3; ++i)
        pdf.BeginPage();
    // Shows that the second document had really produced output before it was dropped; otherwise
    // the comparison below would prove little.
    EXPECT_GT(pdf.FileSize(), 100);
    pdf.Abort();
    // The bytes of the first document are unchanged, so the new output must not touch the target
    // path before EndDoc. The listing after it shows that no working file stays behind either.
    EXPECT_EQ(pdfBytes(path), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mapa.pdf")});
    EXPECT_EQ(pdf.GetPages(), 0);

    pdf.BeginDoc(path);
    pdf.EndDoc();
    EXPECT_EQ(pdf.ErrNumber(), 0);
    const QByteArray second = pdfBytes(path);
    // Object numbers start again from 1 after an abort, giving the same trailer as for an empty
    // document.
    EXPECT_TRUE(second.contains("<< /Size 9 /Info 8 0 R /Root 7 0 R"));
    // The title set at the start is gone: Abort also drops the document properties.
    EXPECT_EQ(pdfcheck::info(path).value(QStringLiteral("Title")), QStringLiteral("(senza titolo)"));
    EXPECT_TRUE(pdfcheck::isValid(path));
}

TEST_F(PdfDocumento, WriteFailureMidDocumentKeepsTheEarlierFile)
{
    const QString path = dir.path(QStringLiteral("mapa.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.EndDoc();
    const QByteArray earlier = pdfBytes(path);

    pdf.Abort();
    pdf.BeginDoc(path);
    pdf.BeginPage();
    // From here on writes fail, with one page already begun, so the failure falls in the middle of
    // the document and is read after EndDoc.
    pdf.failWrites();
    pdf.BeginPage();
    pdf.EndDoc();
    EXPECT_EQ(pdf.ErrNumber(), pdf::CantWriteFile);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.EndDoc"));
    EXPECT_EQ(pdfBytes(path), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mapa.pdf")});
}

// A small document reaches the system only at the flush: a full disk there, or at the sync, keeps
// the earlier file and says why in the user's language.
TEST_F(PdfDocumento, AFullDiskAtTheFlushOrTheSyncKeepsTheEarlierFileAndSaysWhy)
{
    const QString path = dir.path(QStringLiteral("mapa.pdf"));
    // The language is a global, so its value is kept here and put back at the end for the tests
    // that follow.
    const float idioma = IdiomaActual;
    IdiomaActual = 1;
    for (const fs::WriteStep passo : {fs::WriteStep::Flush, fs::WriteStep::Sync}) {
        PdfProbe pdf;
        pdf.BeginDoc(path);
        pdf.EndDoc();
        const QByteArray earlier = pdfBytes(path);
        ASSERT_FALSE(earlier.isEmpty());
        pdf.Abort();
        pdf.BeginDoc(path);
        pdf.BeginPage();
        // Installed after the earlier file is complete and just before EndDoc, so the fault hits
        // the second document alone. The hook reports a full disk at the chosen step and no fault
        // at the others.
        fs::setWriteFaultHookForTests([passo](fs::WriteStep p, const QString &) { return p == passo ? fs::WriteFault{ENOSPC} : fs::WriteFault{}; });
        pdf.EndDoc();
        // Cleared at once, because the hook is global and the next pass has to write a good file
        // first.
        fs::setWriteFaultHookForTests({});
        EXPECT_EQ(pdf.ErrNumber(), pdf::CantWriteFile);
        EXPECT_TRUE(pdf.ErrDescription().contains(QStringLiteral("o disco está cheio"))) << pdf.ErrDescription().toStdString();
        EXPECT_EQ(pdfBytes(path), earlier);
        // Hidden files are listed too, so a leftover working file whose name starts with a dot
        // would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mapa.pdf")});
    }
    IdiomaActual = idioma;
}

TEST_F(PdfDocumento, ADocumentBegunAfterAnotherStartsCleanKeepingTheSettings)
{
    // The earlier document: one that could not open its file, one whose writes failed, one
    // finished; each leaves two pages behind.
    const QString nowhere = dir.path(QStringLiteral("nao-existe/a.pdf"));
    // Each function takes the same writer the second document will use, and none of them calls
    // Abort: BeginDoc alone has to clear the old pages and the old error.
    const std::function<void(PdfProbe &)> earlier[] = {
        [&](PdfProbe &pdf) {
            pdf.BeginDoc(nowhere);
            pdf.BeginPage();
            pdf.BeginPage();
            pdf.EndDoc();
        },
        [&](PdfProbe &pdf) {
            pdf.BeginDoc(dir.path(QStringLiteral("b.pdf")));
            pdf.BeginPage();
            pdf.failWrites();
            pdf.BeginPage();
            pdf.EndDoc();
        },
        [&](PdfProbe &pdf) {
            pdf.BeginDoc(dir.path(QStringLiteral("c.pdf")));
            pdf.BeginPage();
            pdf.BeginPage();
            pdf.EndDoc();
        },
    };
    int n = 0;
    for (const auto &before : earlier) {
        SCOPED_TRACE(n);
        PdfProbe pdf;
        before(pdf);
        // Paper and title are set between the two documents. They belong to the next one, so
        // BeginDoc must clear the earlier pages without clearing these.
        pdf.SetPaperSize(8);
        pdf.SetDocProperty(QStringLiteral("Segundo"));
        // The number goes up here, after SCOPED_TRACE has recorded it, so a failure message names
        // the index of the earlier document.
        const QString path = dir.path(QStringLiteral("novo%1.pdf").arg(n++));
        pdf.BeginDoc(path);
        EXPECT_EQ(pdf.ErrNumber(), 0);
        EXPECT_EQ(pdf.GetPages(), 0);
        pdf.BeginPage();
        pdf.EndDoc();
        EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
        ASSERT_TRUE(pdfcheck::isValid(path));
        const QMap<QString, QString> info = pdfcheck::info(path);
        EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Segundo"));
        EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792")));
    }
}

TEST_F(PdfDocumento, WithoutANameTheFileGoesToTheTemporaryFolder)
{
    PdfProbe pdf;
    // The returned value is the one way for the caller to learn the generated name.
    const QString path = pdf.BeginDoc();
    pdf.EndDoc();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^~[0-9A-F]{6}\\.pdf$")).match(QFileInfo(path).fileName()).hasMatch());
    EXPECT_TRUE(pdfcheck::isValid(path));
    // This file lies outside the fixture's folder, so it is removed by hand. The checks above are
    // EXPECTs and do not stop the test before this line.
    QFile::remove(path);
}

TEST_F(PdfDocumento, ReservedNumberNeverWrittenBecomesAFreeEntry)
{
    const QString path = dir.path(QStringLiteral("livre.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    // Numbers 1 to 3 are already taken when the document begins, so starting at 6 leaves 4 and 5
    // reserved but without content.
    pdf.BeginObj(6);
    pdf.WriteLine("<< >>");
    pdf.EndObj();
    pdf.EndDoc();
    // The gap is reported as an error, yet the file is still written and has to stay readable.
    EXPECT_EQ(pdf.ErrNumber(), pdf::MissingObjects);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.EndDoc"));
    EXPECT_TRUE(pdf.ErrDescription().endsWith(QStringLiteral("4, 5"))) << pdf.ErrDescription().toStdString();

    const QByteArray file = pdfBytes(path);
    // Entry 0 heads the chain of free entries: 4, then 5, then back to 0.
    EXPECT_TRUE(file.contains("\n0 12\n0000000004 65535 f\r\n"));
    EXPECT_TRUE(file.contains("\n0000000005 00001 f\r\n0000000000 00001 f\r\n"));
    EXPECT_TRUE(pdfcheck::isValid(path));
}

TEST_F(PdfDocumento, ScaleMarginsAndPaperKeepTheirPoints)
{
    PdfProbe pdf;
    pdf.SetScale(3);
    pdf.SetMargins(1, 1, 1, 1);
    // In scale 3 a unit is 28.346456 points, a centimetre. The margins of 1 on the left and right
    // take 56.692912 points, so the usable width is 539.307 points, or about 19.03 units.
    EXPECT_FLOAT_EQ(pdf.GetPageWidth(true), (596 - 56.692912f) / 28.346456f);
    pdf.SetScale(0);
    // Changing the scale changes the unit of the answer and not the page: the margins are still
    // 56.692912 points, not 2.
    EXPECT_FLOAT_EQ(pdf.GetPageWidth(true), 596 - 56.692912f);
    EXPECT_FLOAT_EQ(pdf.GetPageHeight(), 842);

    pdf.SetScale(3);
    // The custom size is read in the scale in force, so 10 by 20 becomes 283.46 by 566.93 points.
    // The call with 18 after it leaves that size standing, as the checks below show.
    pdf.SetPaperSize(255, 10, 20);
    pdf.SetPaperSize(18);
    pdf.SetScale(0);
    EXPECT_NEAR(pdf.GetPageWidth(), 283.46456, 1e-3);
    EXPECT_NEAR(pdf.GetPageHeight(), 566.92912, 1e-3);

    // Factors that would divide by zero or flip the page are refused.
    pdf.SetScale(255, 0);
    pdf.SetScale(255, -2);
    pdf.SetScale(7);
    // Still the factor 1 of scale 0: none of the three calls above took effect.
    EXPECT_EQ(pdf.ScaleFactor(), 1);
    pdf.SetPaperSize(-2);
    EXPECT_EQ(pdf.GetPageHeight(), 1192);

    pdf.SetPrecision(7);
    pdf.SetPrecision(-1);
    // Neither 7 nor -1 is used as given; the precision reads 3 after both.
    EXPECT_EQ(pdf.Precision(), 3);
}
