#include "support/PdfChecks.h"

#include "platform/print/PrintSurface.h"

#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace pdfcheck {

ToolRun run(const QString &program, const QStringList &arguments)
{
    ToolRun result;
    QProcess process;
    process.start(program, arguments);
    // Only a guard against a reader that hangs: the programs answer in well under a second.
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        result.err = (program + QStringLiteral(": ") + process.errorString()).toUtf8();
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

::testing::AssertionResult isValid(const QString &path)
{
    const ToolRun check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (check.exitCode != 0)
        return ::testing::AssertionFailure() << "qpdf --check exit code " << check.exitCode << "\n"
                                             << check.out.toStdString() << check.err.toStdString();
    const ToolRun pdfinfo = run(QStringLiteral("pdfinfo"), {path});
    if (pdfinfo.exitCode != 0 || !pdfinfo.err.isEmpty())
        return ::testing::AssertionFailure() << "pdfinfo: " << pdfinfo.exitCode << " " << pdfinfo.err.toStdString();
    const ToolRun pdftotext = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (pdftotext.exitCode != 0 || !pdftotext.err.isEmpty())
        return ::testing::AssertionFailure() << "pdftotext: " << pdftotext.exitCode << " " << pdftotext.err.toStdString();
    return ::testing::AssertionSuccess();
}

QMap<QString, QString> info(const QString &path)
{
    QMap<QString, QString> fields;
    const ToolRun pdfinfo = run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    for (const QString &line : QString::fromUtf8(pdfinfo.out).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return fields;
}

QByteArray metadata(const QString &path)
{
    return run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path}).out;
}

QString text(const QString &path)
{
    return QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")}).out);
}

QList<Word> words(const QString &path)
{
    return words(path, nullptr);
}

QList<Word> words(const QString &path, QList<QSizeF> *sizes)
{
    QList<Word> lista;
    const ToolRun r = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    int pagina = 0;
    double largura = 0, altura = 0;
    QXmlStreamReader xml(r.out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++pagina;
            largura = xml.attributes().value(QLatin1String("width")).toDouble();
            altura = xml.attributes().value(QLatin1String("height")).toDouble();
            if (sizes)
                *sizes << QSizeF(largura, altura);
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            Word w;
            w.page = pagina;
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            w.pageWidth = largura;
            w.pageHeight = altura;
            w.text = xml.readElementText();
            lista.push_back(w);
        }
    }
    return lista;
}

namespace {

// Pixels a point on the rendered pages; ink is what is darker than mid-grey, a byte whose top bit
// is clear.
constexpr int rulesDpi = 144;
constexpr double rulesPixelsPerPoint = rulesDpi / 72.0;
constexpr int rulesInk = 128;
static_assert(rulesInk == 0x80, "ink is read from a pixel's top bit");
// The top bit of each of eight pixels read as one word.
constexpr std::uint64_t rulesTopBits = 0x8080808080808080ULL;

std::uint64_t eightPixels(const uchar *pixels)
{
    std::uint64_t w;
    std::memcpy(&w, pixels, sizeof w);
    return w;
}

// Pixels compared at once, by the C library's own comparison, where a line is mostly plain paper
// or the same as the line before: a block's pixels alike hold nothing to read.
constexpr int rulesBlock = 64;
const uchar *paperBlock()
{
    static const std::vector<uchar> paper(std::size_t(rulesBlock), uchar(0xff));
    return paper.data();
}

// A run of ink along a line of pixels, from and to inclusive.
struct Run
{
    int from, to;
};

// The runs of ink of one row of pixels at least minimum long, left to right. A block of white
// paper, or eight pixels of paper, at a time are passed over at once: a page is mostly paper.
void runsOfRow(const uchar *row, int length, int minimum, QList<Run> &runs)
{
    runs.clear();
    int i = 0;
    while (i < length) {
        if (i + rulesBlock <= length && std::memcmp(row + i, paperBlock(), rulesBlock) == 0) {
            i += rulesBlock;
            continue;
        }
        if (i + 8 <= length && (eightPixels(row + i) & rulesTopBits) == rulesTopBits) {
            i += 8;
            continue;
        }
        if (row[i] >= rulesInk) {
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < length && row[end + 1] < rulesInk)
            ++end;
        if (end - i + 1 >= minimum)
            runs.push_back({i, end});
        i = end + 1;
    }
}

// The runs of ink down every column of the page at least minimum long, top to bottom, read row
// by row: a column's run opens where its pixel turns to ink from the row above and closes where
// it turns back, and a block, or eight, of columns whose pixels stay as they were are passed over at once.
QList<QList<Run>> runsOfColumns(const QImage &image, int minimum)
{
    const int width = image.width(), height = image.height();
    QList<QList<Run>> columns(width);
    std::vector<int> opened(std::size_t(width), -1);
    std::vector<uchar> paper(std::size_t(width), uchar(0xff));
    const uchar *above = paper.data();
    const auto turn = [&](int x, int y, bool ink) {
        if (ink) {
            opened[std::size_t(x)] = y;
        } else {
            if (y - opened[std::size_t(x)] >= minimum)
                columns[x].push_back({opened[std::size_t(x)], y - 1});
            opened[std::size_t(x)] = -1;
        }
    };
    for (int y = 0; y <= height; ++y) {
        // Below the last row the page is paper again, closing every run still open.
        const uchar *row = y < height ? image.constScanLine(y) : paper.data();
        // The turns of the columns from x up to end, eight at a time where they stay as they were.
        const auto turns = [&](int x, int end) {
            for (; x + 8 <= end; x += 8)
                if (((eightPixels(row + x) ^ eightPixels(above + x)) & rulesTopBits) != 0)
                    for (int k = x; k < x + 8; ++k)
                        if ((row[k] < rulesInk) != (above[k] < rulesInk))
                            turn(k, y, row[k] < rulesInk);
            for (; x < end; ++x)
                if ((row[x] < rulesInk) != (above[x] < rulesInk))
                    turn(x, y, row[x] < rulesInk);
        };
        int x = 0;
        for (; x + rulesBlock <= width; x += rulesBlock)
            if (std::memcmp(row + x, above + x, rulesBlock) != 0)
                turns(x, x + rulesBlock);
        turns(x, width);
        above = row;
    }
    return columns;
}

// The runs of each line along one direction of the page (runsOf(j) those of line j, in order
// along it), merged across neighbouring lines into rules.
template<class Runs>
void rulesOfPage(QList<Rule> &found, int page, bool horizontal, int lines, Runs runsOf)
{
    struct Open
    {
        int from, to, first, last;
    };
    QList<Open> open;
    const auto close = [&](const Open &o) {
        Rule r;
        r.page = page;
        r.horizontal = horizontal;
        r.from = o.from / rulesPixelsPerPoint;
        r.to = (o.to + 1) / rulesPixelsPerPoint;
        r.at = (o.first + o.last + 1) / 2.0 / rulesPixelsPerPoint;
        r.thickness = (o.last - o.first + 1) / rulesPixelsPerPoint;
        found.push_back(r);
    };
    for (int j = 0; j <= lines; ++j) {
        QList<Open> next;
        if (j < lines)
            for (const Run &run : runsOf(j))
                next.push_back({run.from, run.to, j, j});
        // A run that goes on from the line before, with the same ends give or take a pixel, is
        // the same rule a pixel thicker.
        for (Open &n : next)
            for (qsizetype k = 0; k < open.size(); ++k)
                if (std::abs(open[k].from - n.from) <= 1 && std::abs(open[k].to - n.to) <= 1) {
                    n.from = std::min(n.from, open[k].from);
                    n.to = std::max(n.to, open[k].to);
                    n.first = open[k].first;
                    open.removeAt(k);
                    break;
                }
        for (const Open &o : open)
            close(o);
        open = next;
    }
}

} // namespace

namespace {

// A word as the checks name it: its text, its page and its box.
QString placed(const Word &w)
{
    return QStringLiteral("\"%1\" page %2 (%3..%4, %5..%6)")
        .arg(w.text)
        .arg(w.page)
        .arg(w.xMin, 0, 'f', 1)
        .arg(w.xMax, 0, 'f', 1)
        .arg(w.yMin, 0, 'f', 1)
        .arg(w.yMax, 0, 'f', 1);
}

// Every page of the file, or those from first to last, as pdftoppm renders them in grey, without
// anti-aliasing, handed to eachPage with its number; a fault of the renderer fails the test and
// ends the pages.
void renderedPages(const QString &path, const std::function<void(const QImage &, int)> &eachPage, int first = 0, int last = 0)
{
    // pdftoppm writes the pages to its output one after another, in order, each a grey map of
    // its own ("P5", its width and height, 255, then its rows of a byte a pixel): each page is
    // read as it arrives, never written to a file and read back.
    QProcess render;
    QStringList arguments{QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(rulesDpi), QStringLiteral("-aa"),
                          QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no")};
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    render.start(QStringLiteral("pdftoppm"), arguments << path);
    QByteArray pending;
    QString fault;
    // Only a guard against a renderer that hangs: it answers in well under a second.
    const auto more = [&] {
        if (render.bytesAvailable() == 0 && !render.waitForReadyRead(120000) && render.bytesAvailable() == 0)
            return false;
        pending += render.readAllStandardOutput();
        return true;
    };
    if (!render.waitForStarted())
        fault = render.errorString();
    for (int page = std::max(first, 1); fault.isEmpty(); ++page) {
        // The head: three lines.
        qsizetype head = -1;
        while (head < 0) {
            qsizetype lines = 0;
            for (qsizetype i = 0; i < pending.size() && head < 0; ++i)
                if (pending[i] == '\n' && ++lines == 3)
                    head = i + 1;
            if (head < 0 && !more())
                break;
        }
        if (head < 0) {
            if (!pending.isEmpty())
                fault = QStringLiteral("a page's head cut short");
            break;
        }
        const QList<QByteArray> fields = pending.left(head).simplified().split(' ');
        bool wide = false, tall = false;
        const int width = fields.size() == 4 ? fields[1].toInt(&wide) : 0, height = fields.size() == 4 ? fields[2].toInt(&tall) : 0;
        if (fields.size() != 4 || fields[0] != "P5" || fields[3] != "255" || !wide || !tall || width <= 0 || height <= 0) {
            fault = QStringLiteral("not a grey map: ") + QString::fromLatin1(pending.left(head));
            break;
        }
        const qsizetype bytes = qsizetype(width) * height;
        while (pending.size() - head < bytes)
            if (!more())
                break;
        if (pending.size() - head < bytes) {
            fault = QStringLiteral("page %1 cut short").arg(page);
            break;
        }
        eachPage(QImage(reinterpret_cast<const uchar *>(pending.constData() + head), width, height, width, QImage::Format_Grayscale8), page);
        pending.remove(0, head + bytes);
    }
    if (!fault.isEmpty())
        render.kill();
    if (render.state() != QProcess::NotRunning && !render.waitForFinished(120000) && fault.isEmpty())
        fault = render.errorString();
    if (fault.isEmpty() && (render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0))
        fault = QStringLiteral("exit code %1: ").arg(render.exitCode()) + QString::fromUtf8(render.readAllStandardError());
    if (!fault.isEmpty())
        ADD_FAILURE() << "pdftoppm: " << fault.toStdString();
}

} // namespace

QList<QList<Rule>> rules(const QString &path, const QList<double> &minima)
{
    QList<QList<Rule>> found(minima.size());
    const auto rulesOfImage = [&](const QImage &image, int page) {
        for (qsizetype m = 0; m < minima.size(); ++m) {
            const int shortest = int(std::lround(minima[m] * rulesPixelsPerPoint));
            QList<Run> row;
            rulesOfPage(found[m], page, true, image.height(), [&](int y) -> const QList<Run> & {
                runsOfRow(image.constScanLine(y), image.width(), shortest, row);
                return row;
            });
            const QList<QList<Run>> columns = runsOfColumns(image, shortest);
            rulesOfPage(found[m], page, false, image.width(), [&](int x) -> const QList<Run> & { return columns[x]; });
        }
    };
    renderedPages(path, rulesOfImage);
    return found;
}

QStringList lightRulesThrough(const QString &path, const QList<Word> &words)
{
    QStringList struck;
    if (words.isEmpty())
        return struck;
    // Only the pages the words are on are rendered.
    int first = words.front().page, last = first;
    for (const Word &w : words) {
        first = std::min(first, w.page);
        last = std::max(last, w.page);
    }
    renderedPages(path, [&](const QImage &image, int page) {
        // Light ink: lighter than mid-grey and darker than paper, as a grey rule is drawn; the
        // texts are black and the paper white, with no shades between them.
        const auto light = [&](int x, int y) {
            const uchar v = image.constScanLine(y)[x];
            return v >= rulesInk && v < 245;
        };
        for (const Word &w : words) {
            if (w.page != page)
                continue;
            const int x0 = int(std::ceil((w.xMin + 0.5) * rulesPixelsPerPoint)), x1 = int((w.xMax - 0.5) * rulesPixelsPerPoint);
            const int y0 = int(std::ceil((w.yMin + 0.5) * rulesPixelsPerPoint)), y1 = int((w.yMax - 0.5) * rulesPixelsPerPoint);
            if (x0 < 0 || y0 < 0 || x1 >= image.width() || y1 >= image.height() || x1 < x0 || y1 < y0)
                continue;
            // A column of the box mostly light, dots of a dotted rule too, in a box that is not
            // light all over (a text on a grey band).
            int crossed = -1, lightColumns = 0;
            for (int x = x0; x <= x1; ++x) {
                int n = 0;
                for (int y = y0; y <= y1; ++y)
                    n += light(x, y) ? 1 : 0;
                if (4 * n >= y1 - y0 + 1) {
                    ++lightColumns;
                    crossed = x;
                }
            }
            if (crossed >= 0 && 3 * lightColumns < x1 - x0 + 1)
                struck << placed(w) + QStringLiteral(" by a light rule at %1").arg(crossed / rulesPixelsPerPoint, 0, 'f', 1);
        }
    }, first, last);
    return struck;
}

QList<Rule> rules(const QString &path, double minimum)
{
    return rules(path, QList<double>{minimum}).value(0);
}

bool strikes(const Rule &rule, const Word &word, double tolerance)
{
    if (rule.page != word.page)
        return false;
    const double acrossMin = rule.horizontal ? word.yMin : word.xMin;
    const double acrossMax = rule.horizontal ? word.yMax : word.xMax;
    const double alongMin = rule.horizontal ? word.xMin : word.yMin;
    const double alongMax = rule.horizontal ? word.xMax : word.yMax;
    // By its middle line: a rule laid along a text's edge, its ink reaching a pixel into the
    // box's rounded edge, strikes nothing.
    return rule.at > acrossMin + tolerance && rule.at < acrossMax - tolerance && rule.from < alongMax - tolerance
           && rule.to > alongMin + tolerance;
}

QStringList struckWords(const QList<Word> &words, const QList<Rule> &rules, double tolerance)
{
    QStringList struck;
    for (const Word &w : words)
        for (const Rule &r : rules)
            if (strikes(r, w, tolerance))
                struck << placed(w) + QStringLiteral(" by a %1 rule at %2 from %3 to %4")
                              .arg(QLatin1String(r.horizontal ? "horizontal" : "vertical"))
                              .arg(r.at, 0, 'f', 1)
                              .arg(r.from, 0, 'f', 1)
                              .arg(r.to, 0, 'f', 1);
    return struck;
}

QStringList outsidePrintableArea(const QList<Word> &words, double tolerance)
{
    const double margin = print::PrinterMarginCm / 2.54 * 72 - tolerance;
    QStringList outside;
    for (const Word &w : words)
        if (w.xMin < margin || w.yMin < margin || w.xMax > w.pageWidth - margin || w.yMax > w.pageHeight - margin)
            outside << placed(w);
    return outside;
}

QJsonObject json(const QString &path)
{
    const ToolRun qpdf = run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), path});
    return QJsonDocument::fromJson(qpdf.out).object();
}

QByteArray uncompressed(const QString &path)
{
    return run(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"), path, QStringLiteral("-")}).out;
}

QList<double> narrowings(const QString &path)
{
    // The writer sets a text's scaling with the Tz operator before it and back to 100 after.
    static const QRegularExpression scaling(QStringLiteral("(?<![0-9.])([0-9]+(?:\\.[0-9]*)?) Tz"));
    QList<double> found;
    const QString content = QString::fromLatin1(uncompressed(path));
    for (QRegularExpressionMatchIterator m = scaling.globalMatch(content); m.hasNext();)
        if (const double percent = m.next().captured(1).toDouble(); percent < 100)
            found << percent;
    return found;
}

QStringList xref(const QString &path)
{
    const ToolRun qpdf = run(QStringLiteral("qpdf"), {QStringLiteral("--show-xref"), path});
    return QString::fromUtf8(qpdf.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace pdfcheck
