#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "pdf/reading/PdfImportacao.h"
#include "pdf/filters/PdfInflate.h"
#include "pdf/filters/PdfSeguranca.h"
#include "pdf/writer/PdfTamanho.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <deque>

namespace {

// The error of an operation on a file, its name after the description.
pdf::PdfError importError(const pdf::PdfError &error, const QString &fileName)
{
    return pdf::PdfError(error.number(), error.description() + QStringLiteral(" - ") + fileName);
}

// The number at the start of a box value, as far as it reads as one.
bool leadingReal(const QByteArray &text, double &value)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return false;
    value = m.captured(0).toDouble();
    return std::isfinite(value);
}

// x1 y1 x2 y2 of a rectangle value; false unless four numbers stand in it.
bool readBox(QByteArray value, double box[4])
{
    value.replace('[', ' ').replace(']', ' ');
    const QList<QByteArray> parts = value.simplified().split(' ');
    if (parts.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!leadingReal(parts[i], box[i]))
            return false;
    return true;
}

qint16 rotationOf(const QByteArray &value)
{
    double r = 0;
    if (!leadingReal(value.trimmed(), r) || std::fabs(r) > 32767)
        return 0;
    return qint16(std::lround(r));
}

struct ClosesFile
{
    pdf::PdfReader &reader;
    ~ClosesFile() { reader.Close(); }
};

// Where a reference "n 0 R" of a copied text starts and ends, found backwards from its " R".
struct ReferenceAt
{
    qsizetype start = -1; // the object number's first digit
    qsizetype end = -1;   // just after the R
    qint64 number = 0;
};

ReferenceAt referenceBefore(const QByteArray &text, qsizetype r)
{
    ReferenceAt ref;
    qsizetype i = r - 1;
    while (i >= 0 && text[i] == ' ')
        --i;
    const qsizetype genEnd = i + 1;
    while (i >= 0 && text[i] >= '0' && text[i] <= '9')
        --i;
    if (text.mid(i + 1, genEnd - i - 1) != "0")
        return ref;
    while (i >= 0 && text[i] == ' ')
        --i;
    const qsizetype numberEnd = i + 1;
    while (i >= 0 && text[i] >= '0' && text[i] <= '9')
        --i;
    if (numberEnd - i - 1 < 1 || numberEnd - i - 1 > 18)
        return ref;
    ref.number = text.mid(i + 1, numberEnd - i - 1).toLongLong();
    if (ref.number == 0)
        return ref;
    ref.start = i + 1;
    ref.end = r + 2;
    return ref;
}

} // namespace

pdf::PdfReader &clsPDFCreator::PdfFiles()
{
    if (!m_pdfReader)
        m_pdfReader = std::make_shared<pdf::PdfReader>();
    return *m_pdfReader;
}

int clsPDFCreator::GetInfo(const QString &FileName, QString &Title, QString &Subject, QString &Author,
                           bool &Encrypted, bool &PdfA, int &Version)
{
    try {
        int index = 0;
        const pdf::ImportedPdf &record = PdfFiles().Document(FileName, index);
        Title = record.Title;
        Subject = record.Subject;
        Author = record.Author;
        Encrypted = record.Encrypted;
        PdfA = record.PdfA;
        Version = record.MinorVersion + 3;
        return record.PageCount();
    } catch (const pdf::PdfError &e) {
        StoreError("GetInfo", importError(e, FileName));
    } catch (const std::exception &) {
        StoreError("GetInfo", importError(pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6063)), FileName));
    }
    return 0;
}

namespace {

// The record of a file and one of its pages, through GetInfo; null when either cannot be had.
pdf::ImportedPdf *pageRecord(clsPDFCreator &writer, pdf::PdfReader &reader, const QString &fileName, int page)
{
    QString title, subject, author;
    bool encrypted = false, pdfa = false;
    int version = 0;
    const int pages = writer.GetInfo(fileName, title, subject, author, encrypted, pdfa, version);
    if (pages == 0 || !reader.current || reader.current->Encrypted || page < 1 || page > pages)
        return nullptr;
    return reader.current;
}

} // namespace

bool clsPDFCreator::GetInfoPage(const QString &FileName, int Page, float &Width, float &Height, qint16 &Rotation)
{
    pdf::PdfReader &reader = PdfFiles();
    pdf::ImportedPdf *record = pageRecord(*this, reader, FileName, Page);
    if (!record)
        return false;
    try {
        const pdf::ImportedPage &page = record->Pages[std::size_t(Page)];
        double width = page.Width, height = page.Height;
        qint16 rotation = page.Rotate;
        if (page.ObjectNumber > 0) {
            reader.Open(*record);
            ClosesFile closes{reader};
            const QByteArray text = reader.ObjectText(page.ObjectNumber);
            double box[4];
            if (!readBox(reader.InheritedValue(text, "MediaBox"), box))
                throw pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6066));
            width = box[2] - box[0];
            height = box[3] - box[1];
            rotation = rotationOf(reader.InheritedValue(text, "Rotate"));
        }
        Width = float(std::floor(width * 10 / m_scaleFactor) / 10);
        Height = float(std::floor(height * 10 / m_scaleFactor) / 10);
        Rotation = rotation;
        return true;
    } catch (const pdf::PdfError &e) {
        StoreError("GetInfoPage", importError(e, FileName));
    } catch (const std::exception &) {
        StoreError("GetInfoPage", importError(pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6063)), FileName));
    }
    return false;
}

namespace {

// The page's content streams, each inflated when it is Flate, joined end to end; no more than
// one call of the decoder may give out in all.
QByteArray joinedContent(pdf::PdfReader &reader, const std::vector<qint64> &streams, bool &any)
{
    QByteArray content;
    for (const qint64 number : streams) {
        QByteArray text, type, data, filter;
        bool stream = true;
        reader.ReadObject(number, text, type, stream, data, filter);
        if (!stream)
            continue;
        any = true;
        content += pdf::PdfReader::DecodedContent(data, filter);
        if (content.size() > pdf::InflateLimit)
            throw pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6063));
    }
    return content;
}

} // namespace

QString clsPDFCreator::GetContentPage(const QString &FileName, int Page)
{
    pdf::PdfReader &reader = PdfFiles();
    pdf::ImportedPdf *record = pageRecord(*this, reader, FileName, Page);
    if (!record)
        return QString();
    try {
        reader.Open(*record);
        ClosesFile closes{reader};
        const qint64 number = std::llabs(record->Pages[std::size_t(Page)].ObjectNumber);
        bool any = false;
        QByteArray content = joinedContent(reader, reader.ContentStreams(reader.ObjectText(number)), any);
        content.replace("\r\n", "\n");
        return QString::fromLatin1(content);
    } catch (const pdf::PdfError &e) {
        StoreError("GetContentPage", importError(e, FileName));
    } catch (const std::exception &) {
        StoreError("GetContentPage", importError(pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6063)), FileName));
    }
    return QString();
}

void clsPDFCreator::CopyReferencedObjects(QByteArray &text)
{
    pdf::PdfReader &reader = *m_pdfReader;
    pdf::ImportedPdf &record = *reader.current;
    // Every copy's number is taken and marked before anything it refers to is followed, so a
    // cycle of references ends at a number already given; the queue replaces the recursion.
    std::deque<std::pair<qint64, int>> pending;
    const auto rewrite = [&](QByteArray &body) {
        const qsizetype streamAt = body.indexOf("stream");
        qsizetype from = 0;
        for (;;) {
            const qsizetype r = body.indexOf(" R", from);
            if (r < 0 || (streamAt >= 0 && streamAt < r))
                return;
            const ReferenceAt ref = referenceBefore(body, r);
            if (ref.start < 0) {
                from = r + 2;
                continue;
            }
            QByteArray replacement;
            const bool listed = ref.number < qint64(record.Objects.size())
                                && (record.Objects[std::size_t(ref.number)].Kind == 1
                                    || record.Objects[std::size_t(ref.number)].Kind == 2);
            if (!listed) {
                replacement = "null"; // what a reference to an object no section lists stands for
            } else {
                pdf::ObjectEntry &entry = record.Objects[std::size_t(ref.number)];
                if (entry.NewNumber == 0) {
                    entry.NewNumber = ++m_objectCount;
                    m_xrefOffsets.resize(std::size_t(m_objectCount) + 1, -1);
                    pending.emplace_back(ref.number, entry.NewNumber);
                }
                replacement = QByteArray::number(entry.NewNumber) + " 0 R";
            }
            body.replace(ref.start, ref.end - ref.start, replacement);
            from = ref.start + replacement.size();
        }
    };
    rewrite(text);
    static const QRegularExpression lengthKey(QStringLiteral("/Length\\s+\\d+(\\s+\\d+\\s+R)?"));
    while (!pending.empty()) {
        const auto [source, copy] = pending.front();
        try {
            QByteArray body, type, data, filter;
            bool stream = true;
            reader.ReadObject(source, body, type, stream, data, filter);
            if (stream) {
                if (m_security)
                    data = m_security->Encrypt(data);
                m_encryptableWritten = true;
                // The copy states the length of the bytes it carries, whatever the source said.
                const QString latin = QString::fromLatin1(body);
                const QRegularExpressionMatch m = lengthKey.match(latin);
                const QByteArray length = "/Length " + QByteArray::number(data.size());
                if (m.hasMatch())
                    body.replace(m.capturedStart(), m.capturedLength(), length);
                else if (body.lastIndexOf(">>") >= 0)
                    body.insert(body.lastIndexOf(">>"), length + ' ');
            }
            rewrite(body);
            BeginObj(copy);
            WriteLine(body);
            if (stream)
                WriteLine("stream\r\n" + data + "\rendstream");
            EndObj();
        } catch (...) {
            // The numbers already given are referred to: each becomes an empty object, so the
            // document stays whole, before the failure goes on to the caller.
            for (const auto &[unused, number] : pending) {
                if (m_xrefOffsets[std::size_t(number)] >= 0)
                    continue;
                BeginObj(number);
                WriteLine("null");
                EndObj();
            }
            throw;
        }
        pending.pop_front();
    }
}

void clsPDFCreator::ImportPage(const QString &FileName, int Page, float X, float Y, float Width, float Height)
{
    pdf::PdfReader &reader = PdfFiles();
    pdf::ImportedPdf *record = pageRecord(*this, reader, FileName, Page);
    if (!record)
        return;
    int index = 0;
    reader.Document(FileName, index);
    const QByteArray name = m_resourcePrefix + "PDF_" + QByteArray::number(index) + '.' + QByteArray::number(Page);
    try {
        if (!m_output)
            throw pdf::PdfError(pdf::NoDocument, Linguagens2::Traduz(5692));
        pdf::ImportedPage &page = record->Pages[std::size_t(Page)];
        if (page.ObjectNumber > 0) {
            QByteArray resources, content, filter, decodeParms;
            double box[4];
            bool any = false;
            reader.Open(*record);
            ClosesFile closes{reader};
            {
                const QByteArray text = reader.ObjectText(page.ObjectNumber);
                // The box first: a page that cannot be placed copies nothing.
                if (!readBox(reader.InheritedValue(text, "MediaBox"), box) || box[2] - box[0] <= 0
                    || box[3] - box[1] <= 0)
                    throw pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6066));
                resources = reader.InheritedValue(text, "Resources").trimmed();
                page.Rotate = rotationOf(reader.InheritedValue(text, "Rotate"));
                const std::vector<qint64> streams = reader.ContentStreams(text);
                if (streams.size() == 1) {
                    QByteArray streamText, type;
                    bool stream = true;
                    reader.ReadObject(streams.front(), streamText, type, stream, content, filter);
                    any = stream;
                    if (!stream)
                        content.clear();
                    reader.ParserSetText(streamText);
                    if (reader.DictFind("DecodeParms", 1))
                        decodeParms = reader.ReadValue(false);
                } else {
                    content = joinedContent(reader, streams, any);
                }
            }
            if (resources.isEmpty())
                resources = "<< >>";
            CopyReferencedObjects(resources);
            if (!decodeParms.isEmpty())
                CopyReferencedObjects(decodeParms);

            const int number = BeginObj(0);
            WriteLine("<< /Type /XObject /Subtype /Form /FormType 1");
            WriteLine("   /BBox [" + NumberToText(float(box[0])) + ' ' + NumberToText(float(box[1])) + ' '
                      + NumberToText(float(box[2])) + ' ' + NumberToText(float(box[3])) + " ]");
            WriteLine("   /Resources " + resources);
            if (any && m_security)
                content = m_security->Encrypt(content);
            m_encryptableWritten = true;
            WriteLine("   /Length " + QByteArray::number(any ? content.size() : 0));
            if (any && !filter.isEmpty())
                WriteLine("   /Filter " + filter);
            if (any && !decodeParms.isEmpty())
                WriteLine("   /DecodeParms " + decodeParms);
            WriteLine(">>");
            WriteLine(any ? "stream\r\n" + content + "\rendstream" : QByteArray("stream\r\nendstream"));
            EndObj();
            m_xObjectEntries += '/' + name + ' ' + QByteArray::number(number) + " 0 R \r";
            page.Width = float(box[2] - box[0]);
            page.Height = float(box[3] - box[1]);
            page.Left = float(box[0]);
            page.Bottom = float(box[1]);
            page.ObjectNumber = -page.ObjectNumber;
        }

        SetXY(X, Y);
        const float s = m_scaleFactor;
        const float pw = page.Width, ph = page.Height;
        float w = Width, h = Height;
        pdf::FitPlacedSize(w, h, pw, ph, s);
        const float sx = w * s / pw;
        const float sy = h * s / ph;
        // The page's box is moved to the origin, so a box that does not start at 0 0 lands where
        // it was asked to as well.
        WriteContent("q");
        WriteContent(NumberToText(sx) + " 0 0 " + NumberToText(-sy) + ' ' + NumberToText(X * s - page.Left * sx) + ' '
                     + NumberToText((Y + h) * s + page.Bottom * sy) + " cm");
        WriteContent('/' + name + " Do");
        WriteContent("Q");
        StoreLastRect(m_currentX, m_paperHeight - m_currentY, m_currentX + w * s, m_paperHeight - m_currentY - h * s);
        RequireVersion(record->MinorVersion);
    } catch (const pdf::PdfError &e) {
        StoreError("ImportPage", importError(e, FileName));
    } catch (const std::exception &) {
        StoreError("ImportPage", importError(pdf::PdfError(pdf::BadFileFormat, Linguagens2::Traduz(6063)), FileName));
    }
}
