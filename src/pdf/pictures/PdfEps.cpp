#include "pdf/pictures/PdfImagens.h"

#include "common/Linguagens2.h"

#include <QList>

#include <optional>

// An EPS or AI page description drawn without interpreting PostScript: only the lines made of
// numbers and one path, colour or line-style operator PDF content understands are copied, the
// few operators that differ rewritten, inside the bounding box's transform.
namespace pdf {

namespace {

// The file's lines, one after another, as views of the file: a file of many short lines is read
// twice over without a copy of each (lines end at CR, LF or CR LF).
class EpsLinhas
{
public:
    explicit EpsLinhas(const QByteArray &file) : m_file(file) {}
    bool proxima(QByteArray &line)
    {
        const qsizetype n = m_file.size();
        if (m_pos >= n)
            return false;
        qsizetype i = m_pos;
        while (i < n && m_file[i] != '\r' && m_file[i] != '\n')
            ++i;
        line = QByteArray::fromRawData(m_file.constData() + m_pos, i - m_pos);
        if (i < n && m_file[i] == '\r' && i + 1 < n && m_file[i + 1] == '\n')
            ++i;
        m_pos = i + 1;
        return true;
    }

private:
    const QByteArray &m_file;
    qsizetype m_pos = 0;
};

bool epsNumero(const QByteArray &token)
{
    bool ok = false;
    token.toDouble(&ok);
    return ok;
}

// Whether every token before the operator is a number; for "d" an array of numbers, then a number.
bool epsOperandosNumericos(const QByteArray &operands, const QByteArray &op)
{
    QByteArray text = operands.trimmed();
    if (op == "d") {
        const qsizetype open = text.indexOf('[');
        const qsizetype close = text.indexOf(']');
        if (open != 0 || close < 0)
            return false;
        const QList<QByteArray> items = text.mid(1, close - 1).simplified().split(' ');
        for (const QByteArray &item : items)
            if (!item.isEmpty() && !epsNumero(item))
                return false;
        const QList<QByteArray> rest = text.mid(close + 1).simplified().split(' ');
        return rest.size() == 1 && epsNumero(rest[0]);
    }
    if (text.isEmpty())
        return true;
    for (const QByteArray &token : text.simplified().split(' '))
        if (!epsNumero(token))
            return false;
    return true;
}

} // namespace

std::optional<PdfError> importEps(const QByteArray &file, float x, float y, float w, float h, DrawingContentSink &sink)
{
    qsizetype boxLine = -1, endSetup = -1, endProlog = -1, pageTrailer = -1, showpage = -1;
    double box[4] = {0, 0, 0, 0};
    EpsLinhas primeira(file);
    QByteArray line;
    for (qsizetype i = 0; primeira.proxima(line); ++i) {
        if (line.startsWith("%%BoundingBox:")) {
            // The last box of numbers counts; "(atend)" defers it to the trailer.
            const QList<QByteArray> parts = line.mid(14).simplified().split(' ');
            double values[4];
            bool numeric = parts.size() >= 4;
            for (int k = 0; k < 4 && numeric; ++k)
                values[k] = parts[k].toDouble(&numeric);
            if (numeric) {
                boxLine = i;
                std::copy(values, values + 4, box);
            }
        } else if (line.startsWith("%%EndSetup")) {
            endSetup = i;
        } else if (line.startsWith("%%EndProlog")) {
            endProlog = i;
        } else if (line.startsWith("%%PageTrailer")) {
            pageTrailer = i;
        } else if (line.startsWith("showpage")) {
            showpage = i;
        }
    }
    if (boxLine < 0)
        return PdfError(BadFileFormat, Linguagens2::Traduz(6059));

    std::optional<PdfError> failure;
    const float sf = sink.scaleFactor();
    const double bw = box[2] - box[0];
    const double bh = box[3] - box[1];
    if (w == 0 && h == 0) {
        w = float(bw * 20 / (72 * sf));
        h = float(bh * 20 / (72 * sf));
    } else if (w == 0) {
        w = bh != 0 ? float(bw * h / bh) : 0;
    } else if (h == 0) {
        h = bw != 0 ? float(bh * w / bw) : 0;
    }
    if (bw == 0 || bh == 0)
        failure = PdfError(BadFileFormat, Linguagens2::Traduz(6059));
    const float sx = bw != 0 ? float(w * sf / bw) : 0;
    const float sy = bh != 0 ? float(h * sf / bh) : 0;
    sink.writeContent("q");
    sink.writeContent(sink.number(sx) + " 0 0 " + sink.number(sy) + ' ' + sink.scaled(x) + ' ' + sink.scaled(y) + " cm");
    sink.writeContent("1 0 0 -1 " + sink.number(float(-box[0])) + ' ' + sink.number(float(box[3])) + " cm");

    const qsizetype start = endSetup >= 0 ? endSetup + 1 : endProlog >= 0 ? endProlog + 1 : boxLine + 1;
    const qsizetype end = pageTrailer >= 0 ? pageTrailer - 1 : showpage;
    // A path is open from its "m" to the operator that paints or ends it: a segment or a
    // painting operator with no path open would have no current point in PDF (PostScript
    // reports the same), so it is left out rather than copied.
    bool pathOpen = false;
    EpsLinhas segunda(file);
    for (qsizetype i = 0; end >= 0 && i <= end && segunda.proxima(line); ++i) {
        if (i < start)
            continue;
        if (line.trimmed().isEmpty() || line.startsWith('%') || line.startsWith('/') || line.startsWith('('))
            continue;
        QByteArray op;
        const qsizetype n = line.size();
        if (n == 1 || (n >= 2 && line[n - 2] == ' '))
            op = line.right(1);
        else if (n >= 3 && line[n - 3] == ' ')
            op = line.right(2);
        if (op.isEmpty() || op == " " || op.contains(' ') || !epsOperandosNumericos(line.left(n - op.size()), op))
            continue;
        const char c = op.size() == 1 ? op[0] : '\0';
        if (op == "m") {
            sink.writeContent(line);
            pathOpen = true;
        } else if (op.size() == 1 && QByteArray("lcvyLCVY").contains(c)) {
            // The upper-case forms are the corner points of drawing programs' files.
            if (pathOpen)
                sink.writeContent(line.toLower());
        } else if (op.size() == 1 && QByteArray("kKgGwJjMd").contains(c)) {
            sink.writeContent(line);
        } else if (op == "n" || op == "N" || op == "s" || op == "S") {
            if (pathOpen)
                sink.writeContent(op == "N" ? QByteArray("n") : line);
            pathOpen = false;
        } else if (op == "f" || op == "F") {
            if (pathOpen)
                sink.writeContent("f*");
            pathOpen = false;
        } else if (op == "b" || op == "B") {
            if (pathOpen)
                sink.writeContent(op + '*');
            pathOpen = false;
        } else if (op == "Xa") {
            sink.writeContent(line.left(n - 2) + "rg");
        } else if (op == "XR") {
            sink.writeContent(line.left(n - 2) + "G");
        }
    }
    sink.writeContent("Q");
    return failure;
}

} // namespace pdf
