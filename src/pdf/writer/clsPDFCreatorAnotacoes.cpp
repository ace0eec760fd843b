/*
 * Writes notes, icons, stamps and attached files as PDF objects. DrawNote and DrawPlaceHolder turn
 * the drawing state (scale, paper height, colours, line width) into the start of an annotation
 * dictionary and pass it, still open, to WriteAnnotation, which adds the texts and target, closes
 * it and gives the object's number to ListAnnotation. AddAttach makes no annotation: it records
 * its file in m_embeddedFiles. Files are read whole before an object begins, so an unreadable one
 * leaves no half-written object behind.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"

#include <QFile>
#include <QFileInfo>

namespace {

// An attached file's name: what follows the path's last separator of any system.
QString anotacoesNomeFicheiro(const QString &path)
{
    // Stays -1 when no separator is found, so mid(0) keeps the whole name. For "C:\docs\a.pdf" the
    // colon is at 1 and the last backslash at 7, which gives "a.pdf".
    qsizetype cut = -1;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        cut = std::max(cut, path.lastIndexOf(separator));
    return path.mid(cut + 1);
}

// The whole file, read before any object of it is begun; false when it cannot be read.
bool anotacoesLeFicheiro(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll reports no failure itself, so the error state is checked afterwards; an empty file
    // still succeeds, with empty bytes.
    return file.error() == QFileDevice::NoError;
}

} // namespace

// The dictionary must arrive with its "<<" open and no closing ">>". With attach set, target is
// the path of a file to embed; otherwise it is a link, and empty means none. An unreadable file is
// stored as an error under the operation's name, not thrown, so the caller gets no sign of it.
void clsPDFCreator::WriteAnnotation(const char *operation, QByteArray dictionary, const QString &contents,
                                    const QString &title, const QByteArray &appearance, const QString &target,
                                    bool attach)
{
    QByteArray bytes;
    bool embed = false;
    if (attach) {
        // An attachment annotation without its file is one readers refuse: it is not written.
        if (!anotacoesLeFicheiro(target, bytes)) {
            StoreError(operation, pdf::PdfError(pdf::FileNotFound, Linguagens2::Traduz(6038) + QLatin1Char(' ') + target));
            return;
        }
        embed = true;
    }
    const int a = BeginObj(0);
    if (!title.isEmpty())
        dictionary += " /T " + TextString(title);
    if (!contents.isEmpty())
        dictionary += " /Contents " + TextString(contents);
    if (!appearance.isEmpty())
        dictionary += " /DA " + LiteralString(appearance);
    if (embed) {
        // The reference to a + 1 is written before that object exists, so no other object may take
        // a number between here and the BeginObj below.
        dictionary += " /FS << /Type /Filespec /F " + TextString(anotacoesNomeFicheiro(target)) + " /EF << /F "
                      + QByteArray::number(a + 1) + " 0 R >> >>";
    } else if (!attach && !target.isEmpty()) {
        // "file:manual.pdf" becomes a jump into manual.pdf, the five characters of the prefix
        // being cut. The match is case-sensitive; whatever else comes in is written as a URI.
        if (target.startsWith(QLatin1String("file:")))
            dictionary += " /A << /Type /Action /S /GoToR /F " + TextString(target.mid(5)) + " /D [-1 /XYZ 0 0 0] >> ";
        else
            dictionary += " /A << /S /URI /URI " + LiteralString(UriBytes(target)) + " >> ";
    }
    WriteLine(dictionary + " >>");
    EndObj();
    if (embed) {
        // Indirect objects cannot nest, so the file's stream starts only once the annotation has
        // ended.
        BeginObj(a + 1);
        WriteLine("<< /Type /EmbeddedFile ");
        WriteStream(bytes, 0, QByteArray(), 0, 2);
        EndObj();
    }
    ListAnnotation(a);
}

// A plain colour is a marker followed by ready-made PDF operands: '#' for RGB, '@' for CMYK, '%'
// for grey. A marker alone fails the size test; the operands themselves are not checked.
bool clsPDFCreator::IsPlainColour(const QString &colour)
{
    return colour.size() > 1 && QStringLiteral("#@%").contains(colour.at(0));
}

// Builds the /DA string: font and size first, then the colour if there is one. "#1 0 0" adds "1 0
// 0 rg". The default case can only be '%', since IsPlainColour lets just three markers through.
QByteArray clsPDFCreator::DefaultAppearance(const char *operation, float size, const QString &colour, bool colourSet)
{
    EnsureTextFont(operation);
    QByteArray text = '/' + m_resourcePrefix + m_currentFontResource + ' ' + NumberToText(size) + " Tf ";
    if (colourSet && IsPlainColour(colour)) {
        const QByteArray operands = colour.mid(1).toLatin1();
        switch (colour.at(0).unicode()) {
        case '#': text += operands + " rg "; break;
        case '@': text += operands + " k "; break;
        default: text += operands + " g "; break;
        }
    }
    return text;
}

void clsPDFCreator::DrawNote(const QString &Text, float X, float Y, float W, float H, qint32 Alignment,
                             qint32 BorderStyle, float Dash, float Gap, qint32 Flags)
{
    try {
        const float s = m_scaleFactor;
        // Y runs down from the top of the page while PDF's runs up. With a scale of 2 and a paper
        // height of 800, Y = 100 gives top = 600, and H = 50 puts the lower edge at 500.
        const float left = X * s, top = m_paperHeight - Y * s;
        QByteArray d = "<< /Type /Annot /Subtype /FreeText\r/Rect [" + NumberToText(left) + ' ' + NumberToText(top) + ' '
                       + NumberToText(left + W * s) + ' ' + NumberToText(top - H * s) + "]\r /F "
                       + QByteArray::number(Flags);
        // Values other than 2 (right) and 4 (centred) write no /Q, which PDF reads as
        // left-aligned.
        if (Alignment == 2)
            d += "\r/Q 2";
        else if (Alignment == 4)
            d += "\r/Q 1";
        // The marker is dropped because the number of operands in /C already tells the colour
        // space: one for grey, three for RGB, four for CMYK.
        if (!m_noFill && IsPlainColour(m_fillColor))
            d += "\r/C [" + m_fillColor.mid(1).toLatin1() + ']';
        d += "\r/BS << /Type /Border /W " + NumberToText(m_lineWidth);
        // An unknown style writes no /S, which PDF takes as solid. Dash and Gap count only for
        // style 1.
        switch (BorderStyle) {
        case 0: d += " /S /S"; break;
        case 1: d += " /S /D /D [" + NumberToText(Dash) + ' ' + NumberToText(Gap) + ']'; break;
        case 2: d += " /S /B"; break;
        case 3: d += " /S /I"; break;
        case 4: d += " /S /U"; break;
        default: break;
        }
        d += " >>\r";
        // The note's text takes the stroke colour, not the fill, which is its background. This
        // runs before WriteAnnotation begins the object, so whatever EnsureTextFont does falls
        // outside it.
        const QByteArray appearance = DefaultAppearance("DrawNote", m_fontSize, m_lineColor, !m_noStroke);
        WriteAnnotation("DrawNote", d, Text, m_docAuthor, appearance, QString(), false);
    } catch (const pdf::PdfError &e) {
        StoreError("DrawNote", e);
    }
}

// Kind picks the annotation: 256 to 269 a stamp, 512 and up an attachment, anything else a text
// note. Content is also an output: for an attachment it comes back cut down to the path.
void clsPDFCreator::DrawPlaceHolder(QString &Content, qint32 Kind, float X, float Y, float W, float H, qint32 Flags)
{
    // The position in each table is the Kind less its base (0, 256 or 512), so the entries must
    // keep their order: 260 is stampNames[4], "Draft".
    static const char *const textNames[] = {"Note", "Comment", "Help", "Insert", "Key", "Paragraph", "NewParagraph"};
    static const char *const stampNames[] = {"Approved",     "AsIs",       "Confidential",     "Departmental",
                                             "Draft",        "Experimental", "Expired",        "Final",
                                             "ForComment",   "ForPublicRelease", "NotApproved", "NotForPublicRelease",
                                             "Sold",         "TopSecret"};
    static const char *const attachNames[] = {"PushPin", "Graph", "Paperclip", "Tag"};
    try {
        const bool stamp = Kind >= 256 && Kind <= 269;
        const bool attachment = Kind >= 512;
        // Stays empty for a Kind in no table, such as 7 or 520; the annotation is then written
        // without /Name and the reader picks its default icon.
        QByteArray name;
        if (Kind >= 0 && Kind <= 6)
            name = textNames[Kind];
        else if (stamp)
            name = stampNames[Kind - 256];
        else if (Kind >= 512 && Kind <= 515)
            name = attachNames[Kind - 512];

        QString path;
        QString description;
        if (attachment) {
            // Only the first bar splits: "a.pdf|Plan|B" gives the path "a.pdf" and the description
            // "Plan|B".
            const qsizetype bar = Content.indexOf(QLatin1Char('|'));
            if (bar >= 0) {
                description = Content.mid(bar + 1);
                Content.truncate(bar);
            }
            // A file that is not there is refused by WriteAnnotation, with the error stored.
            path = Content;
        }

        const float s = m_scaleFactor;
        const float left = X * s, top = m_paperHeight - Y * s;
        QByteArray d = "<< /Type /Annot\r/F " + QByteArray::number(Flags);
        // An icon takes the fill colour; the white the writer starts with would hide a note or
        // an attachment on the page, so until a colour is chosen they are the notes' yellow.
        if (!stamp && !m_fillColorChosen)
            d += "\r/C [1 1 0]";
        else if (!m_noFill && IsPlainColour(m_fillColor))
            d += "\r/C [" + m_fillColor.mid(1).toLatin1() + ']';
        d += attachment ? "\r/Subtype /FileAttachment \r" : stamp ? "\r/Subtype /Stamp\r" : "\r/Subtype /Text\r";
        d += "/Rect [" + NumberToText(left) + ' ' + NumberToText(top) + ' ';
        // Only stamps use W and H. An icon's rectangle shrinks to its upper left corner, leaving
        // just a position.
        d += stamp ? NumberToText(left + W * s) + ' ' + NumberToText(top - H * s) + ']'
                   : NumberToText(left) + ' ' + NumberToText(top) + ']';
        if (!name.isEmpty())
            d += "\r /Name /" + name;
        if (attachment)
            WriteAnnotation("DrawPlaceHolder", d, description, m_docAuthor, QByteArray(), path, true);
        else
            WriteAnnotation("DrawPlaceHolder", d, Content, m_docAuthor, QByteArray(), QString(), false);
    } catch (const pdf::PdfError &e) {
        StoreError("DrawPlaceHolder", e);
    }
}

// True only when the file was embedded. In PDF/A mode it returns false with no error stored; other
// failures caught here are stored. An empty FileName is filled in for the caller.
bool clsPDFCreator::AddAttach(const QString &FilePath, QString &FileName, const QString &Description)
{
    if (m_pdfaMode)
        return false;
    try {
        // Checked apart from the reading so that a missing file and an unreadable one get
        // different messages.
        if (!QFileInfo(FilePath).isFile())
            throw pdf::PdfError(pdf::FileNotFound, Linguagens2::Traduz(6042) + QLatin1Char(' ') + FilePath);
        QByteArray bytes;
        if (!anotacoesLeFicheiro(FilePath, bytes))
            throw pdf::PdfError(pdf::FileNotFound, Linguagens2::Traduz(6038) + QLatin1Char(' ') + FilePath);
        if (FileName.isEmpty())
            FileName = anotacoesNomeFicheiro(FilePath);

        const int n = BeginObj(0);
        WriteLine("<< /Type /Filespec /F " + TextString(FileName) + " /EF <</F " + QByteArray::number(n + 1) + " 0 R>>");
        if (!Description.isEmpty())
            WriteLine("/Desc " + TextString(Description));
        WriteLine(">>");
        EndObj();
        BeginObj(n + 1);
        WriteLine("<< /Type /EmbeddedFile");
        WriteStream(bytes, 0, QByteArray(), 0, 2);
        EndObj();
        // Keeps the number of the file specification, not of the stream at n + 1, and only after
        // both objects are complete.
        m_embeddedFiles.push_back({FileName, n});
        RequireVersion(1);
        return true;
    } catch (const pdf::PdfError &e) {
        StoreError("AddAttach", e);
    }
    return false;
}
