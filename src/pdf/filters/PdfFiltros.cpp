/*
 * Turns a stream's bytes into the forms that PDF decoding filters read, and hexadecimal text back
 * into bytes. Each function builds its own result and shares no state with the others. LZWEncode
 * sends its codes through BitWriter, since codes of 9 to 12 bits do not end on byte boundaries.
 */
#include "pdf/filters/PdfFiltros.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pdf {

QByteArray RunLengthEncode(const QByteArray &data)
{
    const auto *in = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype n = data.size();
    QByteArray out;
    // The worst case, pairs alternating with single bytes, grows by a third.
    out.reserve(n + n / 3 + 2);
    qsizetype i = 0;
    while (i < n) {
        if (i == n - 1) {
            out.append(char(0));
            out.append(char(in[i]));
            ++i;
        } else if (in[i] == in[i + 1]) {
            qsizetype m = 2;
            while (m < 128 && i + m < n && in[i + m] == in[i])
                ++m;
            // A repeat of m is stored as 257 - m: 2 gives 255 and 128 gives 129, so 128 stays free
            // for the end byte.
            out.append(char(257 - m));
            out.append(char(in[i]));
            i += m;
        } else {
            qsizetype run = 1;
            // The run stops before a byte that equals its successor, leaving the pair to the
            // repeat branch: ABCC becomes 1 A B, then 255 C.
            while (run < 128 && i + run < n - 1 && in[i + run] != in[i + run + 1])
                ++run;
            // The last byte has no successor to repeat: it joins a literal run that reaches it.
            if (run < 128 && i + run == n - 1)
                ++run;
            out.append(char(run - 1));
            out.append(reinterpret_cast<const char *>(in + i), run);
            i += run;
        }
    }
    out.append(char(128));
    return out;
}

namespace {

// Codes packed most significant bit first.
class BitWriter
{
public:
    explicit BitWriter(QByteArray &out) : m_out(out) {}
    void put(std::uint32_t code, int width)
    {
        m_value = (m_value << width) | code;
        m_count += width;
        while (m_count >= 8) {
            m_count -= 8;
            m_out.append(char((m_value >> m_count) & 0xFF));
        }
        // Fewer than 8 bits remain here, so another code of up to 12 bits fits in the 32.
        m_value &= (1u << m_count) - 1;
    }
    void flush()
    {
        if (m_count > 0)
            m_out.append(char((m_value << (8 - m_count)) & 0xFF));
        m_count = 0;
        m_value = 0;
    }

private:
    QByteArray &m_out;
    std::uint32_t m_value = 0;
    int m_count = 0;
};

} // namespace

QByteArray LZWEncode(const QByteArray &data, int level)
{
    QByteArray out;
    if (data.isEmpty()) {
        BitWriter bits(out);
        bits.put(256, 9);
        bits.put(257, 9);
        bits.flush();
        return out;
    }
    level = std::clamp(level, 0, 3);
    constexpr int tableSlots = 5021; // a prime above the 3,838 entries a 12-bit table can hold
    const int largest = (1 << (9 + level)) - 1;
    const int multiplier = 1 << (level + 1);
    std::array<std::int32_t, tableSlots> keys; // prefix code × 256 + next byte, -1 while empty
    std::array<std::int16_t, tableSlots> codes;

    const auto *in = reinterpret_cast<const uchar *>(data.constData());
    const int last = int(data.size()) - 1;
    out.reserve(data.size() / 2 + 16);
    BitWriter bits(out);
    int width = 9;
    // Starting at the limit makes the first pass write the clear code and fill keys, which holds
    // no defined values until then.
    int next = largest;
    int w = in[0];
    for (int i = 0; i <= last; ++i) {
        // next grows only where w then falls back to a single byte, so no prefix outlives the
        // table it came from.
        if (next == largest) {
            bits.put(256, width);
            width = 9;
            next = 257;
            keys.fill(-1);
        }
        int slot = -1;
        int c = 0;
        if (i < last) {
            c = in[i + 1];
            const std::int32_t key = (w << 8) | c;
            int h = (c * multiplier) ^ w;
            // The table size is prime, so the probe can reach every slot, and the table never
            // fills.
            const int step = h == 0 ? 1 : tableSlots - h;
            while (keys[h] != -1 && keys[h] != key) {
                h -= step;
                if (h < 0)
                    h += tableSlots;
            }
            if (keys[h] == key) {
                // A known string grows without writing a code: AAAA comes out as 256, 65, 258, 65,
                // 257.
                w = codes[h];
                continue;
            }
            slot = h;
        }
        // This counts for the last code too, though it stores no entry, so that the end code has
        // the width the decoder expects.
        ++next;
        if (slot >= 0) {
            keys[slot] = (w << 8) | c;
            codes[slot] = std::int16_t(next);
        }
        bits.put(std::uint32_t(w), width);
        if (next == 511 || next == 1023 || next == 2047)
            ++width;
        w = c;
    }
    bits.put(257, width);
    bits.flush();
    return out;
}

QByteArray ASCII85Encode(const QByteArray &data)
{
    const auto *in = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype n = data.size();
    QByteArray out;
    out.reserve(n / 4 * 5 + 7);
    for (qsizetype i = 0; i < n; i += 4) {
        const qsizetype k = std::min<qsizetype>(4, n - i);
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b)
            v = (v << 8) | (b < k ? in[i + b] : 0u);
        // Only a full group may be z, which decodes to four bytes; a lone zero byte becomes !!
        // instead.
        if (k == 4 && v == 0) {
            out.append('z');
            continue;
        }
        char digits[5];
        for (int d = 4; d >= 0; --d) {
            digits[d] = char(33 + v % 85);
            v /= 85;
        }
        out.append(digits, k + 1);
    }
    out.append("~>");
    return out;
}

QByteArray ASCIIHexEncode(const QByteArray &data)
{
    return data.toHex().toUpper();
}

QByteArray HexToBytes(const QByteArray &hex)
{
    // The odd digit goes first because fromHex pairs from the right: ABC gives AB, not 0A BC.
    return QByteArray::fromHex(hex.left(hex.size() & ~qsizetype(1)));
}

} // namespace pdf
