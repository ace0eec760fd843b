/*
 * Walks the records of a metafile and turns pens, brushes and polygon shapes into PDF path
 * operators for a content sink. Create records fill a slot table, select records turn a slot into
 * colour, dash and width lines, and shape records paint with the state last selected. Window
 * origin and extent are gathered first and become two matrix lines just before the first select or
 * shape. A record's lines are collected before any is sent, so one that throws while being read
 * leaves no output.
 */
#include "pdf/pictures/PdfImagens.h"

#include "common/Linguagens2.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <vector>

// A WMF metafile drawn as PDF paths: its object table of pens and brushes, its polygons,
// polylines and poly-polygons. Text, bitmaps and the other shapes are not drawn.
namespace pdf {

namespace {

// One slot of the object table: kind is 'P' for a pen, 'B' for a brush and 'D' for an object that
// only holds its place. Records name objects by index, so a deleted slot stays in position with
// free set.
struct WmfObjecto
{
    bool free = false;
    int style = 0;
    char kind = 'D';
    float width = 0;
    int red = 0, green = 0, blue = 0;
};

// A record's parameters, read only inside the record and the file.
class WmfParametros
{
public:
    // The end is clamped to the file, so a record cut short fails only when a missing byte is
    // read. m_b is a reference: the file bytes must outlive this object.
    WmfParametros(const QByteArray &b, qint64 start, qint64 end) : m_b(b), m_start(start), m_end(qMin<qint64>(end, b.size())) {}
    int byteAt(qint64 offset) const
    {
        if (m_start + offset >= m_end)
            refuseImage(6055);
        return uchar(m_b[m_start + offset]);
    }
    // Parameter i, from 1, unsigned and signed.
    int word(int i) const { return byteAt(2 * (i - 1)) | (byteAt(2 * (i - 1) + 1) << 8); }
    int signedWord(int i) const { return qint16(quint16(word(i))); }
    qint64 words() const { return (m_end - m_start) / 2; }

private:
    const QByteArray &m_b;
    qint64 m_start, m_end;
};

} // namespace

std::optional<PdfError> importWmf(const QByteArray &file, float x, float y, float w, float h, DrawingContentSink &sink)
{
    std::optional<PdfError> failure;
    const auto fail = [&failure](const PdfError &e) {
        if (!failure)
            failure = e;
    };
    const qint64 size = file.size();
    // A drawing never makes more content than this: a hostile file cannot fill the memory.
    const qint64 contentLimit = 16 * size;
    qint64 contentWritten = 0;
    bool overflow = false;
    const auto emitLines = [&](const QList<QByteArray> &lines) {
        for (const QByteArray &line : lines) {
            // The added 1 allows for a line end. A file of 100 bytes may make 1600 bytes; the line
            // that crosses the limit is not sent.
            contentWritten += line.size() + 1;
            if (contentWritten > contentLimit) {
                overflow = true;
                return;
            }
            sink.writeContent(line);
        }
    };

    const bool placeable = file.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4));
    qint64 pos = placeable ? 40 : 18;
    // The object table holds as many objects as the header says the file uses; a header that says
    // none, as some writers leave it, holds as many as a record's index can name. A create with
    // no free slot makes nothing, as the system's own player does.
    const qint64 cabecalho = placeable ? 22 : 0;
    const int declarados = size >= cabecalho + 12 ? uchar(file[cabecalho + 10]) | (uchar(file[cabecalho + 11]) << 8) : 0;
    const std::size_t capacidade = declarados > 0 ? std::size_t(declarados) : std::size_t(0x10000);
    std::vector<WmfObjecto> objects;
    // The freed slots, lowest first: a new object takes the lowest free one without a walk over
    // the table, and every slot never used lies past the table's end.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> livres;
    WmfObjecto descartado;
    int ox = 0, oy = 0, ew = 0, eh = 0;
    bool originSet = false, extentSet = false, transformDone = false;
    QList<QByteArray> transform;
    bool nullPen = false, nullBrush = false;
    int fillMode = 0;
    const float sf = sink.scaleFactor();

    sink.writeContent("q");
    while (pos + 6 <= size && !overflow) {
        // The length counts 16-bit words, header included: 5 words are 10 bytes, 6 of header and 4
        // of parameters.
        const qint64 words = qint64(uchar(file[pos])) | (qint64(uchar(file[pos + 1])) << 8)
                             | (qint64(uchar(file[pos + 2])) << 16) | (qint64(uchar(file[pos + 3])) << 24);
        const int function = uchar(file[pos + 4]) | (uchar(file[pos + 5]) << 8);
        if (function == 0)
            break;
        // A record shorter than its own header would never move the walk on.
        if (words < 3) {
            fail(PdfError(BadFileFormat, Linguagens2::Traduz(6055)));
            break;
        }
        const WmfParametros p(file, pos + 6, pos + 2 * words);
        // Moved on before the record is handled, so after one that throws the walk resumes at the
        // next.
        pos += 2 * words;

        // Runs at the record after both window values are known. Clearing the two flags lets a
        // later pair, still before the first select or shape, replace the matrix.
        if (!transformDone && originSet && extentSet) {
            float tw = w, th = h;
            if (tw == 0 && th == 0) {
                // With no size given the extent sets it: 1440 at scale factor 1 gives 400 user
                // units, and sx below becomes 400 / 1440.
                tw = float(ew) * 20 / (72 * sf);
                th = float(eh) * 20 / (72 * sf);
            } else if (tw == 0) {
                tw = eh != 0 ? float(ew) * th / float(eh) : 0;
            } else if (th == 0) {
                th = ew != 0 ? float(eh) * tw / float(ew) : 0;
            }
            if (ew == 0 || eh == 0)
                fail(PdfError(BadFileFormat, Linguagens2::Traduz(6055)));
            const float sx = ew != 0 ? tw * sf / float(ew) : 0;
            const float sy = eh != 0 ? th * sf / float(eh) : 0;
            // PDF applies the later cm to the coordinates first, so the window origin is moved to
            // zero before scaling and placing.
            transform = {sink.number(sx) + " 0 0 " + sink.number(sy) + ' ' + sink.scaled(x) + ' ' + sink.scaled(y) + " cm",
                         "1 0 0 1 " + sink.number(float(-ox)) + ' ' + sink.number(float(-oy)) + " cm"};
            originSet = extentSet = false;
        }
        if (function == 0x012D || function == 0x0324 || function == 0x0325 || function == 0x0538) {
            if (!transform.isEmpty() && !transformDone)
                emitLines(transform);
            // Set even when no window was given; from here on window records are ignored and the
            // drawing keeps one matrix.
            transformDone = true;
        }

        try {
            QList<QByteArray> lines;
            const auto newObject = [&](char kind) -> WmfObjecto & {
                // With the table full the object goes into a discard slot that no index reaches.
                WmfObjecto *slot = &descartado;
                if (!livres.empty()) {
                    slot = &objects[livres.top()];
                    livres.pop();
                } else if (objects.size() < capacidade) {
                    slot = &objects.emplace_back();
                }
                *slot = WmfObjecto{};
                slot->kind = kind;
                return *slot;
            };
            const auto slotOf = [&objects](int index) -> WmfObjecto & {
                if (index >= int(objects.size()))
                    refuseImage(6055);
                return objects[std::size_t(index)];
            };
            const auto path = [&](qint64 first, qint64 count) {
                // Points are x, y pairs written from last to first: with a count of 3, point 3
                // gets "m" and points 2 and 1 get "l".
                for (qint64 i = count - 1; i >= 0; --i)
                    lines << sink.number(float(p.signedWord(int(first + 2 * i)))) + ' '
                                 + sink.number(float(p.signedWord(int(first + 2 * i + 1))))
                                 + (i == count - 1 ? " m" : " l");
            };
            const auto closing = [&] {
                // "b" closes, fills and strokes, "s" closes and strokes, "f" fills, and "n" drops
                // the path unpainted. Fill mode 1 picks the starred even-odd form, any other value
                // the nonzero rule.
                if (!nullPen && !nullBrush)
                    return QByteArray(fillMode == 1 ? "b*" : "b");
                if (!nullPen)
                    return QByteArray("s");
                if (!nullBrush)
                    return QByteArray(fillMode == 1 ? "f*" : "f");
                return QByteArray("n");
            };
            switch (function) {
            case 0x0106:
                fillMode = p.word(1);
                break;
            case 0x020B:
                // Both window records hold y before x.
                if (!transformDone) {
                    oy = p.signedWord(1);
                    ox = p.signedWord(2);
                    originSet = true;
                }
                break;
            case 0x020C:
                if (!transformDone) {
                    eh = p.signedWord(1);
                    ew = p.signedWord(2);
                    extentSet = true;
                }
                break;
            case 0x02FA: {
                const int style = p.word(1);
                const int width = p.signedWord(2);
                // All parameters are read before a slot is taken, so a cut record cannot use one
                // up and shift the indexes of later objects.
                const int r = p.byteAt(6), g = p.byteAt(7), b = p.byteAt(8);
                WmfObjecto &o = newObject('P');
                o.style = style;
                // The derived window scale undoes this factor: width 2 at scale factor 1 becomes
                // 7.2, and 7.2 * 20 / 72 is 2 points.
                o.width = float(width) * 72 / (20 * sf);
                o.red = r;
                o.green = g;
                o.blue = b;
                break;
            }
            case 0x02FC: {
                const int style = p.word(1);
                const int r = p.byteAt(2), g = p.byteAt(3), b = p.byteAt(4);
                WmfObjecto &o = newObject('B');
                o.style = style;
                o.red = r;
                o.green = g;
                o.blue = b;
                break;
            }
            case 0x00F7: case 0x00F8: case 0x0142: case 0x01F9: case 0x02FB: case 0x02FD: case 0x06FE: case 0x06FF:
                // These objects are not drawn, but each must take a slot or later creates would
                // get other indexes than the file expects.
                newObject('D');
                break;
            case 0x01F0: {
                WmfObjecto &o = slotOf(p.word(1));
                // A second delete must not queue the slot again, or two new objects would share
                // it.
                if (!o.free) {
                    o.free = true;
                    livres.push(std::size_t(p.word(1)));
                }
                break;
            }
            case 0x012D: {
                const WmfObjecto &o = slotOf(p.word(1));
                const QByteArray colour = sink.colourByte(o.red) + ' ' + sink.colourByte(o.green) + ' ' + sink.colourByte(o.blue);
                if (o.kind == 'B') {
                    nullBrush = o.style == 1;
                    lines << colour + " rg";
                } else if (o.kind == 'P') {
                    nullPen = false;
                    static const char *const dashes[] = {"[ ] 0 d", "[3 1] 0 d", "[0.5 0.5] 0 d", "[2 1 0.5 1] 0 d",
                                                         "[2 1 0.5 1 0.5 1] 0 d"};
                    // Styles 0 to 4 choose a dash array; 5 is the null pen, which writes no line
                    // here and only changes the closing operator.
                    if (o.style >= 0 && o.style <= 4)
                        lines << dashes[o.style];
                    else if (o.style == 5)
                        nullPen = true;
                    if (!nullPen)
                        lines << colour + " RG" << sink.number(o.width) + " w";
                }
                break;
            }
            case 0x0324:
            case 0x0325: {
                const qint64 n = p.word(1);
                // One count word and two words a point: 3 points need 7 words.
                if (1 + 2 * n > p.words())
                    refuseImage(6055);
                if (n > 0) {
                    path(2, n);
                    lines << (function == 0x0325 ? QByteArray("S") : closing());
                }
                break;
            }
            case 0x0538: {
                const qint64 k = p.word(1);
                qint64 points = 0;
                // Stops as soon as the counts need more words than the record has, so a huge k
                // ends at once. Counts of 4 and 3 need 1 + 2 + 14 = 17 words; their points start
                // at parameters 4 and 12.
                for (qint64 i = 0; i < k && 1 + k + 2 * points <= p.words(); ++i)
                    points += p.word(int(2 + i));
                if (1 + k + 2 * points > p.words())
                    refuseImage(6055);
                qint64 first = 2 + k;
                for (qint64 i = 0; i < k; ++i) {
                    const qint64 count = p.word(int(2 + i));
                    path(first, count);
                    first += 2 * count;
                }
                // All outlines are painted by one operator, so overlapping ones cut holes by the
                // fill rule; without points there is no path to paint.
                if (points > 0)
                    lines << closing();
                break;
            }
            default:
                break;
            }
            emitLines(lines);
        } catch (const PdfError &e) {
            fail(e);
        }
    }
    if (overflow)
        fail(PdfError(BadFileFormat, Linguagens2::Traduz(6055)));
    // Reached after an early end of the walk too, so the opening "q" is paired.
    sink.writeContent("Q");
    return failure;
}

} // namespace pdf
