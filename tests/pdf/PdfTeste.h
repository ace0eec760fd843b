#pragma once

#include "pdf/writer/clsPDFCreator.h"

#include <QFile>
#include <QTimeZone>

// A writer with a fixed clock and a repeatable random source, its building blocks in reach.
class PdfProbe : public clsPDFCreator
{
public:
    // 5 March 2026, 14:30:15, an hour ahead of UTC unless told otherwise.
    static QDateTime fixedTime(int offsetSeconds = 3600)
    {
        return QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15), QTimeZone(offsetSeconds));
    }

    explicit PdfProbe(int offsetSeconds = 3600)
        : clsPDFCreator([offsetSeconds] { return fixedTime(offsetSeconds); },
                        [n = quint32(0x12345)]() mutable { return n = n * 1103515245u + 12345u; })
    {
    }

    using clsPDFCreator::BeginObj;
    using clsPDFCreator::ParseColor;
    using clsPDFCreator::ReadBigEndian;
    using clsPDFCreator::ReadLittleEndian;
    using clsPDFCreator::EndObj;
    using clsPDFCreator::PaintPath;
    using clsPDFCreator::RepeatedObjectOnPage;
    using clsPDFCreator::RequireVersion;
    using clsPDFCreator::TextString;
    using clsPDFCreator::WriteColorFill;
    using clsPDFCreator::WriteColorLine;
    using clsPDFCreator::WriteContent;
    using clsPDFCreator::WriteLine;
    using clsPDFCreator::WriteStream;
    using clsPDFCreator::WriteTextStream;

    const QByteArray &pageBuffer() const { return m_pageBuffer; }
    // The content lines written to the page from read on, "<P>" standing for the resource
    // prefix; read moves to the end.
    QList<QByteArray> pageLinesSince(qsizetype &read) const
    {
        QByteArray written = m_pageBuffer.mid(read);
        read = m_pageBuffer.size();
        written.replace(m_resourcePrefix, "<P>");
        QList<QByteArray> result = written.split('\r');
        result.removeFirst();
        return result;
    }
    const QByteArray &resourcePrefix() const { return m_resourcePrefix; }
    // A write that failed half-way through the document, as a full disk would make it.
    void failWrites() { m_outputFailed = true; }
    void addRepeatedObject(const QString &alias, qint32 options, const QByteArray &annotations = QByteArray())
    {
        m_formObjects.push_back({alias, annotations, options});
    }
};

inline QByteArray pdfBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a fixture file whole; false when it could not be written.
inline bool writeFixture(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
