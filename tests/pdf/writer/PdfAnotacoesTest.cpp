/*
 * Writes small PDFs with notes, icons, bookmarks and attachments, then checks the saved file from
 * outside the writer. The checks on file content come after EndDoc. Some compare raw dictionary
 * text, so the order and spacing of entries count; others go through qpdf and pdfdetach, which see
 * the file as a reader would. Refused and failed calls are checked by their return value or the
 * error they leave, and by the absence of output.
 */
#include "pdf/PdfNavegacaoTeste.h"

#include "common/Linguagens2.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(PdfAnotacoes, NotesCarryAlignmentBorderAndColours)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("notas.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.SetDocProperty(QStringLiteral("Notas"), QString(), QStringLiteral("Eng. Conceição"));
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 100);
    pdf.SetLineWidth(2);
    // One counter drives both alignment and border style, so five notes cover 0 to 4. The dash
    // lengths 3 and 2 are passed each time but appear only with style 1.
    for (int i = 0; i < 5; ++i)
        pdf.DrawNote(QStringLiteral("Nota %1 – revisão").arg(i), 10, 20, 100, 30, i, i, 3, 2, 4);
    // An empty colour means no fill: this sixth note must come out without /C, where the first
    // five carry the starting white as 1 1 1.
    pdf.SetColorFill(QString());
    pdf.DrawNote(QStringLiteral("Sem fundo"), 10, 20, 100, 30);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));

    const QList<QByteArray> notes = navegacao::annotations(path);
    ASSERT_EQ(notes.size(), 6);
    // PDF measures y from the bottom of the page, here 842 points high: a top of 20 becomes 822,
    // and a height of 30 puts the other edge at 792. The right edge is 10 + 100.
    const QByteArray head = "<< /Type /Annot /Subtype /FreeText\r/Rect [10 822 110 792]\r /F 4";
    const QByteArray border[] = {" /S /S", " /S /D /D [3 2]", " /S /B", " /S /I", " /S /U"};
    // Alignment 2 is written as /Q 2 and 4 as /Q 1; 0, 1 and 3 leave the entry out, which readers
    // take as left-aligned.
    const QByteArray alignment[] = {"", "", "\r/Q 2", "", "\r/Q 1"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(notes[i].startsWith(QByteArray(head + alignment[i] + "\r/C [1 1 1]\r/BS << /Type /Border /W 2" + border[i] + " >>\r")))
            << i << ' ' << notes[i].constData();
        // SetFont takes tenths of a point, so 100 reads 10 Tf here.
        EXPECT_TRUE(notes[i].contains(QByteArray(" /DA (/" + pdf.resourcePrefix() + "Arial 10 Tf 0 0 0 rg )"))) << notes[i].constData();
    }
    EXPECT_FALSE(notes[5].contains("/C ["));
    // Title and contents are text strings, in PDFDocEncoding where it has every character.
    EXPECT_TRUE(notes[0].contains(" /T (Eng. Concei\xE7\xE3o) /Contents (Nota 0 \x85 revis\xE3o) /DA")) << notes[0].constData();
}

TEST(PdfAnotacoes, IconsStampsAndAttachmentIcons)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("icones.pdf"));
    const QString file = dir.path(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFixture(file, "conteúdo do anexo\n"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.SetColorFill(QStringLiteral("#FF0000"));
    // Kinds 300 and 600 have no icon name: the first becomes a text note and the second a file
    // attachment, both without /Name. Only the stamp uses the width and height; the icons get a
    // rectangle of no size at 10 822.
    const struct
    {
        qint32 kind;
        const char *entries;
    } kinds[] = {
        {0, "<< /Type /Annot\r/F 4\r/C [1 0 0]\r/Subtype /Text\r/Rect [10 822 10 822]\r /Name /Note"},
        {256, "<< /Type /Annot\r/F 4\r/C [1 0 0]\r/Subtype /Stamp\r/Rect [10 822 110 792]\r /Name /Approved"},
        {300, "<< /Type /Annot\r/F 4\r/C [1 0 0]\r/Subtype /Text\r/Rect [10 822 10 822] /T"},
        {512, "<< /Type /Annot\r/F 4\r/C [1 0 0]\r/Subtype /FileAttachment \r/Rect [10 822 10 822]\r /Name /PushPin"},
        {600, "<< /Type /Annot\r/F 4\r/C [1 0 0]\r/Subtype /FileAttachment \r/Rect [10 822 10 822] /T"},
    };
    for (const auto &k : kinds) {
        // From 512 on the content is a file path, optionally followed by a bar and a description.
        // DrawPlaceHolder cuts the string it is given back to the path, so a fresh one is built on
        // each pass.
        QString content = k.kind >= 512 ? file + (k.kind == 512 ? QStringLiteral("|Fatura") : QString()) : QStringLiteral("Texto");
        pdf.DrawPlaceHolder(content, k.kind, 10, 20, 100, 30);
        if (k.kind >= 512) {
            EXPECT_EQ(content, file);
        }
    }
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    // An attachment whose file is not there draws no icon and says why, as a folder does.
    QString missing = dir.path(QStringLiteral("nada.txt")) + QStringLiteral("|Fatura");
    pdf.DrawPlaceHolder(missing, 514, 10, 20);
    EXPECT_EQ(pdf.ErrNumber(), pdf::FileNotFound);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.DrawPlaceHolder"));
    EXPECT_TRUE(pdf.ErrDescription().endsWith(QStringLiteral("nada.txt"))) << pdf.ErrDescription().toStdString();
    pdf.EndDoc();
    // Closing the document must not clear or replace the error left by the failed icon.
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.DrawPlaceHolder"));
    ASSERT_TRUE(pdfcheck::isValid(path));

    // QMap walks its keys in ascending order, so annotations are met by object number, here the
    // order they were drawn in, and numbers[i] can be matched with kinds[i]. Five and not six
    // shows that the missing attachment left no annotation.
    const QMap<int, QByteArray> objects = navegacao::objects(path);
    QList<int> numbers;
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->contains("/Type /Annot"))
            numbers << it.key();
    ASSERT_EQ(numbers.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(objects[numbers[i]].startsWith(kinds[i].entries)) << objects[numbers[i]].constData();
    // The embedded file is the object right after its annotation, hence numbers[3] + 1.
    EXPECT_TRUE(objects[numbers[3]].contains(QByteArray(" /T (Brevantix) /Contents (Fatura) /FS << /Type /Filespec /F (a.txt) /EF << /F "
                                             + QByteArray::number(numbers[3] + 1) + " 0 R >> >> >>")));
    EXPECT_FALSE(objects[numbers[4]].contains("/Contents"));
    EXPECT_TRUE(objects[numbers[3] + 1].startsWith("<< /Type /EmbeddedFile "));
}

// The white the writer starts with made note and attachment icons invisible on the page.
TEST(PdfAnotacoes, NoteAndAttachmentIconsAreYellowUntilAColourIsChosen)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("amarelo.pdf"));
    const QString file = dir.path(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFixture(file, "anexo\n"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    QString note = QStringLiteral("Ver"), attachment = file, stamp = QStringLiteral("Ok");
    pdf.DrawPlaceHolder(note, 0, 10, 20);
    pdf.DrawPlaceHolder(attachment, 512, 10, 20);
    pdf.DrawPlaceHolder(stamp, 256, 10, 20, 100, 30);
    // White is also the starting fill, but now it is set by a call. The writer has to tell a
    // chosen white from the initial one; comparing colours alone would turn the last icon yellow.
    pdf.SetColorFill(QStringLiteral("White"));
    pdf.DrawPlaceHolder(note, 0, 10, 20);
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    const QList<QByteArray> icons = navegacao::annotations(path);
    ASSERT_EQ(icons.size(), 4);
    EXPECT_TRUE(icons[0].contains("/C [1 1 0]")) << icons[0].constData();
    EXPECT_TRUE(icons[1].contains("/C [1 1 0]")) << icons[1].constData();
    EXPECT_TRUE(icons[2].contains("/C [1 1 1]")) << "a stamp keeps the fill colour";
    EXPECT_TRUE(icons[3].contains("/C [1 1 1]")) << "a colour chosen is taken";
}

TEST(PdfAnotacoes, AttachmentsComeBackWholeInNameOrder)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("anexos.pdf"));
    QDir().mkpath(dir.path(QStringLiteral("b")));
    const QString b = dir.path(QStringLiteral("b/b.txt")), a = dir.path(QStringLiteral("a.txt")),
                  empty = dir.path(QStringLiteral("vazio.bin"));
    // 7 and 256 share no factor, so the bytes run through all 256 values, zero and line ends
    // included, before they repeat.
    QByteArray binary;
    for (int i = 0; i < 3000; ++i)
        binary += char(i * 7 % 256);
    ASSERT_TRUE(writeFixture(b, binary));
    ASSERT_TRUE(writeFixture(a, "Fatura nº 7\n"));
    ASSERT_TRUE(writeFixture(empty, QByteArray()));

    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.SetCompression(0, 0, 2);
    // An empty name is filled in with the file's own name, without its folder, while a name
    // already set is kept. The variable is shared by the calls, so it is cleared wherever the
    // default is wanted.
    QString name;
    EXPECT_TRUE(pdf.AddAttach(b, name));
    EXPECT_EQ(name, QStringLiteral("b.txt"));
    name.clear();
    EXPECT_TRUE(pdf.AddAttach(a, name, QStringLiteral("Fatura")));
    name = QStringLiteral("b.txt");
    EXPECT_TRUE(pdf.AddAttach(empty, name));
    name.clear();
    EXPECT_FALSE(pdf.AddAttach(dir.path(QStringLiteral("nada.txt")), name));
    EXPECT_EQ(pdf.ErrNumber(), 53);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.AddAttach"));
    EXPECT_TRUE(name.isEmpty());
    // Document scripts and attachments both hang from the catalog's /Names entry, so they have to
    // share one dictionary; a second one would fail the count below.
    pdf.OnDocEvent(8, QStringLiteral("function total() { return 1; }"));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QByteArray file = pdfBytes(path);
    EXPECT_TRUE(file.startsWith("%PDF-1.4\n"));
    EXPECT_EQ(file.count("/Names <<"), 1);
    EXPECT_TRUE(file.contains("/Desc (Fatura)"));

    // The names are sorted, so a.txt comes first though it was added second. The two equal names
    // stay in the order they were added, which the numbered pairs below rely on, and the file that
    // failed is not counted.
    EXPECT_EQ(navegacao::tool("pdfdetach", {QStringLiteral("-list"), path}),
              QStringLiteral("3 embedded files\n1: a.txt\n2: b.txt\n3: b.txt\n"));
    const QString out = dir.path(QStringLiteral("saida"));
    QDir().mkpath(out);
    for (const auto &[n, original] : {std::pair{1, a}, std::pair{2, b}, std::pair{3, empty}}) {
        const QString saved = out + QStringLiteral("/%1").arg(n);
        EXPECT_EQ(pdfcheck::run(QStringLiteral("pdfdetach"), {QStringLiteral("-save"), QString::number(n), QStringLiteral("-o"), saved, path}).exitCode, 0);
        EXPECT_EQ(pdfBytes(saved), pdfBytes(original)) << n;
    }
    EXPECT_TRUE(pdfcheck::info(path).value(QStringLiteral("JavaScript")) == QStringLiteral("yes"));
}

TEST(PdfAnotacoes, AttachmentsAreRefusedInPdfAAndUnreadableFilesWriteNothing)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("pdfa.pdf"));
    const QString a = dir.path(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFixture(a, "x"));
    PdfProbe pdf;
    pdf.SetPDFa(true);
    pdf.BeginDoc(path);
    QString name;
    // A refusal under PDF/A is not an error: the call returns false and the error number stays 0,
    // so only the return value tells the caller that nothing was attached.
    EXPECT_FALSE(pdf.AddAttach(a, name));
    EXPECT_EQ(pdf.ErrNumber(), 0);
    pdf.EndDoc();
    EXPECT_FALSE(pdfBytes(path).contains("/EmbeddedFile"));

    // A folder exists but cannot be read as a file: readers refuse an attachment icon without its
    // file, so nothing is written.
    const QString path2 = dir.path(QStringLiteral("pasta.pdf"));
    PdfProbe second;
    second.BeginDoc(path2);
    second.BeginPage();
    QString folder = dir.path(QString());
    second.DrawPlaceHolder(folder, 513, 1, 1);
    EXPECT_EQ(second.ErrSource(), QStringLiteral("Folidex.DrawPlaceHolder"));
    EXPECT_TRUE(second.ErrDescription().startsWith(Linguagens2::Traduz(6038)));
    second.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path2));
    EXPECT_TRUE(navegacao::annotations(path2).isEmpty());
}

TEST(PdfAnotacoes, ProtectedDocumentReadsBackWithThePassword)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("protegido.pdf"));
    const QString a = dir.path(QStringLiteral("orçamento.txt"));
    ASSERT_TRUE(writeFixture(a, "Mapa de quantidades\n"));
    PdfProbe pdf;
    pdf.SetProtection(4, QStringLiteral("dono"), QStringLiteral("u"));
    pdf.BeginDoc(path);
    pdf.SetDocProperty(QStringLiteral("Mapa – Orçamento €"));
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 100);
    pdf.AddBookmark(QStringLiteral("Capítulo 1"), 1);
    pdf.AddBookmark(QStringLiteral("Artigo €"), -1);
    pdf.DrawNote(QStringLiteral("Revisão – ok"), 10, 10, 50, 20);
    QString name;
    EXPECT_TRUE(pdf.AddAttach(a, name, QStringLiteral("Descrição")));
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrSource().toStdString() << pdf.ErrDescription().toStdString();
    // The attachment's text must not show in the raw bytes; the calls below then check that the
    // same document opens with the password.
    EXPECT_FALSE(pdfBytes(path).contains("Mapa de quantidades"));

    EXPECT_EQ(pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("--password=u"), path}).exitCode, 0);
    const QString outline = navegacao::tool("qpdf", {QStringLiteral("--password=u"), QStringLiteral("--json=2"),
                                                     QStringLiteral("--json-key=outlines"), path});
    // The document title is also an entry of the outline, beside the bookmarks added by hand.
    EXPECT_TRUE(outline.contains(QStringLiteral("\"title\": \"Mapa – Orçamento €\""))) << outline.toStdString();
    EXPECT_TRUE(outline.contains(QStringLiteral("\"title\": \"Artigo €\"")));
    EXPECT_EQ(navegacao::tool("pdfdetach", {QStringLiteral("-upw"), QStringLiteral("u"), QStringLiteral("-list"), path}),
              QStringLiteral("1 embedded files\n1: orçamento.txt\n"));
    const QString note = navegacao::tool("qpdf", {QStringLiteral("--password=u"), QStringLiteral("--json=2"),
                                                  QStringLiteral("--decode-level=all"), path});
    // qpdf's JSON marks a text string with u: and gives it in UTF-8 whatever its encoding in the
    // file, so accents and dashes can be compared directly.
    EXPECT_TRUE(note.contains(QStringLiteral("u:Revisão – ok"))) << "contents of the note";
    EXPECT_TRUE(note.contains(QStringLiteral("\"description\": \"Descrição\"")));
}
