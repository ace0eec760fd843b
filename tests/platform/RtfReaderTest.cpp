/*
 * Feeds short RTF texts to rtf::read and rtf::readFile and checks the QTextDocument they fill: its
 * text, alignment and character formats, and the reason given for a refusal. The tests share no
 * state; two helpers look into a filled document, one by a piece of its text and one by its
 * paragraphs. The last test runs its in-memory cases through runWithinBounds, then tries a file
 * over the size limit.
 */
#include "platform/rtf/RtfReader.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The character format in force at the first character of fragment in doc.
QTextCharFormat rtfFormatOf(const QTextDocument &doc, const QString &fragment)
{
    // Finds the first occurrence only, so a fragment must not appear earlier in the text with
    // another format. An index in the plain text serves as a cursor position because each
    // paragraph break counts as one character in both.
    const int at = doc.toPlainText().indexOf(fragment);
    // ASSERT_GE cannot stand in a function that returns a value. A missing fragment is reported
    // here and the run goes on with position 0.
    EXPECT_GE(at, 0) << fragment.toStdString();
    // QTextCursor takes a non-const document; the cursor only moves and reads, so doc stays as it
    // was.
    QTextCursor cursor(const_cast<QTextDocument *>(&doc));
    cursor.setPosition(at + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

QStringList rtfParagraphs(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

} // namespace

TEST(RtfReader, ReadsParagraphsWithBoldItalicAndUnderline)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
        "{\\*\\generator Writer 1.0;}{\\info{\\title Compras}}"
        "\\pard\\qc\\b Procedimento de compras\\b0\\par\n"
        "\\pard Pedir \\i tr\\'eas\\i0  propostas e \\ul registar\\ulnone  a escolha.\\par\n"
        "Fim}";
    QTextDocument doc;
    ASSERT_TRUE(rtf::read(rtf, doc));

    EXPECT_EQ(rtfParagraphs(doc), (QStringList{QStringLiteral("Procedimento de compras"),
                                               QStringLiteral("Pedir três propostas e registar a escolha."),
                                               QStringLiteral("Fim")}));
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The second \pard has to undo the \qc of the paragraph before it.
    EXPECT_EQ(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    EXPECT_EQ(rtfFormatOf(doc, QStringLiteral("Procedimento")).fontWeight(), QFont::Bold);
    EXPECT_EQ(rtfFormatOf(doc, QStringLiteral("Pedir")).fontWeight(), QFont::Normal);
    EXPECT_TRUE(rtfFormatOf(doc, QStringLiteral("três")).fontItalic());
    EXPECT_FALSE(rtfFormatOf(doc, QStringLiteral("propostas")).fontItalic());
    EXPECT_TRUE(rtfFormatOf(doc, QStringLiteral("registar")).fontUnderline());
    EXPECT_FALSE(rtfFormatOf(doc, QStringLiteral("a escolha")).fontUnderline());
}

TEST(RtfReader, ReadsSizesColoursAndGroupScopes)
{
    // The colour table opens with an empty entry, index 0, so \cf1 is the red and \cf2 the dark
    // blue. \fs counts half points: \fs20 is 10 pt and \fs32 is 16 pt.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\fs20 pequeno {\\fs32\\cf1 grande vermelho} {\\cf2 azul}\\cf0  normal\\par"
        "\\plain simples}";
    QTextDocument doc;
    ASSERT_TRUE(rtf::read(rtf, doc));

    EXPECT_EQ(doc.toPlainText(), QStringLiteral("pequeno grande vermelho azul normal\nsimples"));
    EXPECT_DOUBLE_EQ(rtfFormatOf(doc, QStringLiteral("pequeno")).fontPointSize(), 10.0);
    const QTextCharFormat big = rtfFormatOf(doc, QStringLiteral("grande"));
    EXPECT_DOUBLE_EQ(big.fontPointSize(), 16.0);
    EXPECT_EQ(big.foreground().color(), QColor(255, 0, 0));
    // The group's size ends with the group.
    EXPECT_DOUBLE_EQ(rtfFormatOf(doc, QStringLiteral("azul")).fontPointSize(), 10.0);
    EXPECT_EQ(rtfFormatOf(doc, QStringLiteral("azul")).foreground().color(), QColor(0, 0, 128));
    // \cf0 picks the empty entry, which must leave no brush set, not an explicit black.
    EXPECT_EQ(rtfFormatOf(doc, QStringLiteral("normal")).foreground().style(), Qt::NoBrush);
    // \plain goes back to RTF's default of 24 half points, 12 pt, not to the \fs20 set before it.
    EXPECT_DOUBLE_EQ(rtfFormatOf(doc, QStringLiteral("simples")).fontPointSize(), 12.0);
}

TEST(RtfReader, ReadsUnicodeEscapesFieldResultsAndLeavesPicturesOut)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\uc1 Pre\\'e7o: 10 \\u8364?\\tab total\\line "
        "{\\field{\\*\\fldinst HYPERLINK \"http://exemplo\"}{\\fldrslt ver norma}}"
        "{\\pict\\pngblip\\bin4 {}}x}"
        " \\{chave\\} \\emdash fim}";
    QTextDocument doc;
    ASSERT_TRUE(rtf::read(rtf, doc));

    EXPECT_EQ(doc.toPlainText(),
              QStringLiteral("Preço: 10 €\ttotal\nver norma {chave} ") + QChar(0x2014)
                  + QStringLiteral("fim"));
}

TEST(RtfReader, RefusesWhatIsNotRichTextAndMissingFiles)
{
    QTextDocument doc;
    // Earlier content shows that a refusal empties the document instead of leaving the old text.
    doc.setPlainText(QStringLiteral("anterior"));
    EXPECT_FALSE(rtf::read("texto simples", doc));
    EXPECT_TRUE(doc.isEmpty());

    TempDir dir;
    EXPECT_FALSE(rtf::readFile(dir.path(QStringLiteral("nao-existe.rtf")), doc));

    QFile file(dir.path(QStringLiteral("doc.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 ok\\par}");
    file.close();
    EXPECT_TRUE(rtf::readFile(file.fileName(), doc));
    EXPECT_EQ(rtfParagraphs(doc).first(), QStringLiteral("ok"));
}

// A document past a bound is refused the moment it goes past, in little time and room, with the
// bound it went past, and the document left empty; one within them is read whole.
TEST(RtfReader, ADocumentPastItsBoundsIsRefusedAtOnceWithTheBound)
{
    const auto texto = [](qint64 caracteres, const QByteArray &fim) -> QByteArray {
        QByteArray b = "{\\rtf1\\ansi ";
        b += QByteArray(caracteres, 'a');
        return b + fim;
    };
    QByteArray paragrafos = "{\\rtf1 ";
    // The <= writes one paragraph more than the limit.
    for (qint64 i = 0; i <= rtf::RtfParagraphLimit; ++i)
        paragrafos += "x\\par ";
    const struct Caso
    {
        const char *nome;
        QByteArray bytes;
        rtf::RtfRefusal recusa;
    } casos[] = {
        {"8 MB of text", texto(8 << 20, "}"), rtf::RtfRefusal::TooMuchText},
        {"more paragraphs than the bound", paragrafos + "}", rtf::RtfRefusal::TooMuchText},
        {"groups deeper than the bound", "{\\rtf1 " + QByteArray(8 << 20, '{'), rtf::RtfRefusal::TooDeep},
        {"text up to the bound", texto(rtf::RtfTextLimit - 1, "\\par}"), rtf::RtfRefusal::None},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(runWithinBounds(qint64(150) << 20, 2, [&] {
                      QTextDocument doc;
                      // Starts at a value no case expects, so a read that never sets it fails
                      // every case, the accepted one included.
                      rtf::RtfRefusal recusa = rtf::RtfRefusal::Unreadable;
                      const bool lido = rtf::read(c.bytes, doc, &recusa);
                      // A refused read must return false and leave the document empty; an accepted
                      // one must return true and leave text in it.
                      return recusa == c.recusa && lido == (c.recusa == rtf::RtfRefusal::None) && doc.isEmpty() != lido;
                  }),
                  BoundedRun::Done);
    }
    // A file past the size bound is not read at all.
    TempDir dir;
    QFile grande(dir.path(QStringLiteral("grande.rtf")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    grande.write("{\\rtf1 ");
    // Sets the length to one byte over the limit without writing that much content.
    ASSERT_TRUE(grande.resize(rtf::RtfFileLimit + 1));
    grande.close();
    QTextDocument doc;
    rtf::RtfRefusal recusa = rtf::RtfRefusal::None;
    EXPECT_FALSE(rtf::readFile(grande.fileName(), doc, &recusa));
    EXPECT_EQ(recusa, rtf::RtfRefusal::TooLarge);
}

