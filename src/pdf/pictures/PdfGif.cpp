#include "pdf/pictures/PdfImagens.h"

#include "pdf/writer/clsPDFCreator.h"

#include <vector>

// One image of a GIF picture, decoded with its own LZW decoder into indices on the logical
// screen and packed into rows of 1, 2, 4 or 8 bits, bottom row first. The background index is
// the transparent colour.
namespace pdf {

namespace {

// Colour bits of the samples for a table of 2^n colours.
int gifBitsDaTabela(int n)
{
    return n <= 2 ? n : n <= 4 ? 4 : 8;
}

class GifLeitor
{
public:
    explicit GifLeitor(const QByteArray &bytes) : m_b(bytes) {}
    bool atEnd() const { return m_p >= m_b.size(); }
    int byte()
    {
        if (atEnd())
            refuseImage(6055);
        return uchar(m_b[m_p++]);
    }
    int word()
    {
        const int low = byte();
        return low | (byte() << 8);
    }
    QByteArray bytes(qint64 count)
    {
        if (m_p + count > m_b.size())
            refuseImage(6055);
        const QByteArray r = m_b.mid(m_p, count);
        m_p += count;
        return r;
    }
    // The data sub-blocks up to the zero length, joined.
    QByteArray subBlocks()
    {
        QByteArray data;
        for (int length = byte(); length > 0; length = byte())
            data += bytes(length);
        return data;
    }

private:
    const QByteArray &m_b;
    qint64 m_p = 6;
};

struct GifQuadro
{
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int minimumCodeSize = 0;
    QByteArray codes;
};

// The order in which an image's rows arrive, as row indices from its top.
std::vector<int> gifOrdemDasLinhas(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(height));
    if (!interlaced) {
        for (int r = 0; r < height; ++r)
            rows.push_back(r);
        return rows;
    }
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int r = starts[pass]; r < height; r += steps[pass])
            rows.push_back(r);
    return rows;
}

// Decodes the frame's codes into indices of the screen (width w, height h, top row first);
// pixels outside the screen or past the frame's last row are dropped.
void gifDescodifica(const GifQuadro &f, int w, int h, std::vector<uchar> &screen)
{
    const int s = f.minimumCodeSize;
    const int clear = 1 << s;
    const int end = clear + 1;
    // Each code's entry: the code before it, its last index, its first index and its length.
    std::vector<int> prefix(4096, -1);
    std::vector<uchar> suffix(4096, 0);
    std::vector<uchar> first(4096, 0);
    std::vector<int> length(4096, 0);
    for (int c = 0; c < clear; ++c) {
        suffix[c] = first[c] = uchar(c);
        length[c] = 1;
    }
    int nextFree = clear + 2;
    int codeLength = s + 1;
    int codesSinceClear = 0;
    int previous = -1; // the previous code's sequence, as a code; -1 empty

    const std::vector<int> rows = gifOrdemDasLinhas(f.height, f.interlaced);
    std::size_t rowIndex = 0;
    int column = 0;
    std::vector<uchar> sequence;
    const auto place = [&](uchar index) {
        if (rowIndex < rows.size() && column < f.width) {
            const qint64 x = qint64(f.left) + column;
            const qint64 y = qint64(f.top) + rows[rowIndex];
            if (x < w && y < h)
                screen[std::size_t(y * w + x)] = index;
        }
        if (++column >= f.width && rowIndex + 1 < rows.size()) {
            column = 0;
            ++rowIndex;
        }
    };

    quint32 buffer = 0;
    int held = 0;
    qsizetype at = 0;
    for (;;) {
        while (held < codeLength && at < f.codes.size()) {
            buffer |= quint32(uchar(f.codes[at++])) << held;
            held += 8;
        }
        if (held < codeLength)
            break;
        const int code = int(buffer & ((1u << codeLength) - 1));
        buffer >>= codeLength;
        held -= codeLength;
        if (code == clear) {
            codeLength = s + 1;
            nextFree = clear + 2;
            codesSinceClear = 0;
            continue;
        }
        if (code == end)
            break;
        ++codesSinceClear;
        if (codesSinceClear > 1 && nextFree < 4095 && previous >= 0) {
            const int c = code < clear ? code : code < nextFree ? first[code] : first[previous];
            prefix[nextFree] = previous;
            suffix[nextFree] = uchar(c);
            first[nextFree] = first[previous];
            length[nextFree] = length[previous] + 1;
            ++nextFree;
            if (nextFree == (1 << codeLength) && codeLength < 12)
                ++codeLength;
        }
        if (code >= nextFree) {
            previous = -1;
            continue;
        }
        previous = code;
        sequence.resize(std::size_t(length[code]));
        for (int k = code, i = length[code] - 1; i >= 0; k = prefix[k], --i)
            sequence[std::size_t(i)] = suffix[k];
        for (uchar index : sequence)
            place(index);
    }
}

} // namespace

void LoadGif(ImageDecoding &decoding)
{
    const QByteArray &b = decoding.bytes;
    if (!b.startsWith("GIF87a") && !b.startsWith("GIF89a"))
        refuseImage(6052);
    GifLeitor in(b);
    const int w = in.word();
    const int h = in.word();
    const int flags = in.byte();
    const int background = in.byte();
    in.byte();
    checkImageSize(w, h, qint64(w) * h);

    QByteArray globalPalette;
    int globalBits = 0;
    if (flags & 0x80) {
        const int n = (flags & 7) + 1;
        globalBits = gifBitsDaTabela(n);
        globalPalette = in.bytes(3 << n);
    }

    const int wanted = decoding.frameNumber;
    int images = 0;
    std::optional<GifQuadro> frame;
    QByteArray palette;
    int bits = 0;
    // A file that ends before its trailer keeps the frame read before its end.
    try {
        while (!in.atEnd()) {
            const int block = in.byte();
            if (block == 0x3B)
                break;
            if (block == 0x21) {
                // Every extension carries its data in sub-blocks, whatever its label.
                in.byte();
                in.subBlocks();
                continue;
            }
            if (block != 0x2C)
                continue;
            GifQuadro f;
            f.left = in.word();
            f.top = in.word();
            f.width = in.word();
            f.height = in.word();
            const int frameFlags = in.byte();
            f.interlaced = frameFlags & 0x40;
            QByteArray localPalette;
            int localBits = 0;
            if (frameFlags & 0x80) {
                const int n = (frameFlags & 7) + 1;
                localBits = gifBitsDaTabela(n);
                localPalette = in.bytes(3 << n);
            }
            f.minimumCodeSize = in.byte();
            f.codes = in.subBlocks();
            if (++images == wanted) {
                frame = f;
                palette = (frameFlags & 0x80) ? localPalette : globalPalette;
                bits = (frameFlags & 0x80) ? localBits : globalBits;
                break;
            }
        }
    } catch (const PdfError &) {
        if (!frame)
            throw;
    }
    if (!frame)
        refuseImage(6058);
    if (bits == 0)
        refuseImage(6054);
    if (frame->minimumCodeSize < 1 || frame->minimumCodeSize > 11)
        refuseImage(6055);

    std::vector<uchar> screen(std::size_t(w) * std::size_t(h), 0);
    gifDescodifica(*frame, w, h, screen);

    const qint64 rowBytes = (qint64(w) * bits + 7) / 8;
    QByteArray samples(rowBytes * h, '\0');
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < h; ++y) {
        char *row = samples.data() + qint64(h - 1 - y) * rowBytes;
        const uchar *indices = screen.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const int bit = x * bits;
            row[bit / 8] = char(uchar(row[bit / 8]) | ((indices[x] & mask) << (8 - bits - bit % 8)));
        }
    }
    palette.append(QByteArray(qMax(0, (3 << bits) - int(palette.size())), '\0'));
    decoding.pixelWidth = w;
    decoding.pixelHeight = h;
    decoding.frameNumber = qint16(wanted);
    decoding.kind = 3;
    const QByteArray index = QByteArray::number(background);
    decoding.image = ImageObject{3, samples, palette, w, h, quint8(bits), QByteArray(), QByteArray(),
                                 index + ' ' + index + ' '};
}

} // namespace pdf
