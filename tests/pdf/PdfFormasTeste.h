#pragma once

#include "PdfTeste.h"

#include "support/PdfChecks.h"

#include <QImage>
#include <QRegularExpression>

// A writer for the tests of patterns, form objects, spaces and tables: its content read back
// line by line, "<P>" standing for the resource prefix, and its files read as the readers do.
class FormasProbe : public PdfProbe
{
public:
    using clsPDFCreator::EmitTextLine;
    using clsPDFCreator::PopState;
    using clsPDFCreator::PushState;

    // The lines written to buffer since the last call for the same buffer.
    QList<QByteArray> newLines(const QByteArray &buffer, qsizetype &read) const
    {
        QByteArray written = buffer.mid(read);
        read = buffer.size();
        written.replace(m_resourcePrefix, "<P>");
        QList<QByteArray> result = written.split('\r');
        result.removeFirst();
        return result;
    }
    QList<QByteArray> lines() { return newLines(m_pageBuffer, m_pageRead); }
    QList<QByteArray> tilingLines() { return newLines(m_tilingBuffer, m_tilingRead); }

    const QByteArray &tilingBuffer() const { return m_tilingBuffer; }
    const QByteArray &patternEntries() const { return m_patternEntries; }
    QString fillColor() const { return m_fillColor; }
    bool noFill() const { return m_noFill; }
    float lineWidth() const { return m_lineWidth; }
    float fontSize() const { return m_fontSize; }
    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }
    const float *lastRect() const { return m_lastRect; }

    // A web link over the last drawn element; the number of its annotation object.
    int writeAnnotation()
    {
        LinkTo(QStringLiteral("https://exemplo.pt/"));
        return m_objectCount;
    }

private:
    qsizetype m_pageRead = 0;
    qsizetype m_tilingRead = 0;
};

namespace formas {

// "page n: a 0 R" and its content streams, in the order of the pages.
struct PageObjects
{
    QByteArray page;
    QList<QByteArray> contents;
};

inline QList<PageObjects> pages(const QString &path)
{
    QList<PageObjects> result;
    const pdfcheck::ToolRun shown = pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--show-pages"), path});
    static const QRegularExpression page(QStringLiteral("^page \\d+: (\\d+) 0 R"));
    static const QRegularExpression content(QStringLiteral("^\\s+(\\d+) 0 R"));
    for (const QString &line : QString::fromUtf8(shown.out).split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch())
            result.push_back({m.captured(1).toLatin1(), {}});
        else if (const auto c = content.match(line); c.hasMatch() && !result.isEmpty())
            result.back().contents << c.captured(1).toLatin1();
    }
    return result;
}

// An object as qpdf shows it; a stream's data decoded.
inline QByteArray object(const QString &path, const QByteArray &number, bool streamData = false)
{
    QStringList arguments = {QStringLiteral("--show-object=") + QString::fromLatin1(number)};
    if (streamData)
        arguments << QStringLiteral("--filtered-stream-data");
    arguments << path;
    return pdfcheck::run(QStringLiteral("qpdf"), arguments).out;
}

// The lines of a decoded content stream, empty ones left out, "<P>" for the prefix.
inline QList<QByteArray> contentLines(const QString &path, const QByteArray &number, const QByteArray &prefix)
{
    QByteArray data = object(path, number, true);
    data.replace(prefix, "<P>");
    QList<QByteArray> lines;
    for (const QByteArray &l : data.split('\r'))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

// Page `page` drawn by pdftoppm at 50 dpi; a failure when pdftoppm says anything on stderr.
inline ::testing::AssertionResult render(const QString &path, int page, QImage &image)
{
    const QString stem = path + QStringLiteral("-p") + QString::number(page);
    const pdfcheck::ToolRun run = pdfcheck::run(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), path, stem});
    if (run.exitCode != 0 || !run.err.isEmpty())
        return ::testing::AssertionFailure() << "pdftoppm: " << run.exitCode << ' ' << run.err.toStdString();
    image = QImage(stem + QStringLiteral(".png"));
    if (image.isNull())
        return ::testing::AssertionFailure() << "pdftoppm wrote no image";
    return ::testing::AssertionSuccess();
}

// The file passes qpdf, pdfinfo and pdftotext, and every page renders without a complaint.
inline ::testing::AssertionResult readable(const QString &path, int pageCount)
{
    if (auto valid = pdfcheck::isValid(path); !valid)
        return valid;
    for (int page = 1; page <= pageCount; ++page) {
        QImage image;
        if (auto drawn = render(path, page, image); !drawn)
            return drawn;
    }
    return ::testing::AssertionSuccess();
}

// Pixels at 50 dpi of a point position on the page.
inline QColor pixelAt(const QImage &image, float xPoints, float yPoints)
{
    return image.pixelColor(int(xPoints * 50 / 72), int(yPoints * 50 / 72));
}

} // namespace formas
