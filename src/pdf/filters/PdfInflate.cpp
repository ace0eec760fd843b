#include "pdf/filters/PdfInflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pdf {

namespace {

constexpr std::array<std::uint8_t, 19> inflateCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                                 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr std::array<std::uint16_t, 29> inflateLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                                             15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> inflateLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint32_t, 32> inflateDistanceBase = {
    1,    2,    3,    4,    5,    7,     9,     13,    17,    25,    33,    49,    65,    97,    129,   193,
    257,  385,  513,  769,  1025, 1537,  2049,  3073,  4097,  6145,  8193,  12289, 16385, 24577, 32769, 49153};
constexpr std::array<std::uint8_t, 32> inflateDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,  6,
                                                               7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

// A decoding table indexed by the next bits of the input as they come (least significant first):
// each entry holds a symbol and its code length, 0 where no code starts with those bits.
struct InflateTable
{
    std::vector<std::uint16_t> entries; // symbol << 4 | length
    int bits = 0;
};

// Builds table from lengths; false for an over-subscribed code and for an incomplete one unless
// single is allowed and it is one code of one bit, which a block with one distance may carry.
bool buildInflateTable(const std::uint8_t *lengths, int symbols, InflateTable &table, bool single = true)
{
    std::array<int, 16> count{};
    for (int s = 0; s < symbols; ++s)
        ++count[lengths[s]];
    count[0] = 0;
    int longest = 0;
    for (int l = 1; l <= 15; ++l)
        if (count[l])
            longest = l;
    if (longest == 0)
        return false;
    int left = 1;
    for (int l = 1; l <= 15; ++l) {
        left = left * 2 - count[l];
        if (left < 0)
            return false;
    }
    if (left > 0 && (!single || longest != 1))
        return false;
    std::array<int, 16> next{};
    int code = 0;
    for (int l = 1; l <= 15; ++l) {
        code = (code + count[l - 1]) << 1;
        next[l] = code;
    }
    table.bits = longest;
    table.entries.assign(std::size_t(1) << longest, 0);
    for (int s = 0; s < symbols; ++s) {
        const int l = lengths[s];
        if (!l)
            continue;
        int c = next[l]++;
        int reversed = 0;
        for (int i = 0; i < l; ++i) {
            reversed = (reversed << 1) | (c & 1);
            c >>= 1;
        }
        const auto entry = std::uint16_t((s << 4) | l);
        for (std::size_t i = std::size_t(reversed); i < table.entries.size(); i += std::size_t(1) << l)
            table.entries[i] = entry;
    }
    return true;
}

class Inflater
{
public:
    Inflater(const QByteArray &input, int initialSize, bool deflate64)
        : m_in(reinterpret_cast<const std::uint8_t *>(input.constData())), m_n(std::size_t(input.size())),
          m_deflate64(deflate64)
    {
        // Page content inflates to some ten times its size: one buffer that large is never copied
        // on the way, and only the pages written to are ever touched.
        m_out.resize(qsizetype(std::max<std::size_t>(std::size_t(std::clamp(initialSize, 0, 1 << 20)) + 1,
                                                     std::min<std::size_t>(m_n * 16, std::size_t(InflateLimit)))));
    }

    int Run()
    {
        int result = InflateOk;
        bool final = false;
        while (!final) {
            fill();
            final = take(1);
            const int type = int(take(2));
            if (ended())
                return InflateEndedEarly;
            int block = InflateOk;
            if (type == 0)
                block = storedBlock();
            else if (type == 1)
                block = fixedBlock();
            else if (type == 2)
                block = dynamicBlock();
            else
                block = InflateReservedBlock;
            if (!InflateSucceeded(block))
                return block;
            if (block != InflateOk)
                result = block;
        }
        return result;
    }

    QByteArray Output()
    {
        m_out.resize(qsizetype(m_length));
        // The first buffer is sized generously for speed; what is kept is only what came out.
        if (m_out.capacity() > 2 * m_out.size() + 4096)
            m_out.squeeze();
        return std::move(m_out);
    }

private:
    // Keeps at least 56 bits in the buffer; past the input's end zeros come in, and ended() tells
    // whether any of them were used.
    void fill()
    {
        if (m_count <= 56 && m_pos + 8 <= m_n) {
            // Eight bytes at once, little-endian, as many of them kept as the buffer has room for.
            std::uint64_t word = 0;
            for (int i = 7; i >= 0; --i)
                word = word << 8 | m_in[m_pos + std::size_t(i)];
            m_buffer |= word << m_count;
            m_pos += std::size_t(63 - m_count) >> 3;
            m_count |= 56;
            return;
        }
        while (m_count <= 56) {
            const std::uint64_t byte = m_pos < m_n ? m_in[m_pos] : 0;
            ++m_pos;
            m_buffer |= byte << m_count;
            m_count += 8;
        }
    }
    std::uint32_t take(int n)
    {
        const auto value = std::uint32_t(m_buffer & ((std::uint64_t(1) << n) - 1));
        m_buffer >>= n;
        m_count -= n;
        return value;
    }
    bool ended() const { return m_pos > m_n && (m_pos - m_n) * 8 > std::size_t(m_count); }

    // -1 when nothing matches.
    int decode(const InflateTable &table)
    {
        fill();
        const std::uint16_t entry = table.entries[m_buffer & ((std::uint64_t(1) << table.bits) - 1)];
        if ((entry & 15) == 0)
            return -1;
        take(entry & 15);
        return entry >> 4;
    }

    int storedBlock()
    {
        // Back to the first whole byte not yet used: the buffer only ever reads ahead.
        take(m_count % 8);
        m_pos -= std::size_t(m_count / 8);
        m_buffer = 0;
        m_count = 0;
        if (m_pos + 4 > m_n)
            return InflateEndedEarly;
        const unsigned len = m_in[m_pos] | unsigned(m_in[m_pos + 1]) << 8;
        const unsigned nlen = m_in[m_pos + 2] | unsigned(m_in[m_pos + 3]) << 8;
        m_pos += 4;
        if (m_n - m_pos < len)
            return InflateEndedEarly;
        if (!room(len))
            return InflateTooLarge;
        std::memcpy(bytes() + m_length, m_in + m_pos, len);
        m_length += len;
        m_pos += len;
        return len + nlen == 65535 ? InflateOk : InflateStoredLength;
    }

    int fixedBlock()
    {
        if (m_fixedLiterals.entries.empty()) {
            std::array<std::uint8_t, 288> lengths{};
            std::fill(lengths.begin(), lengths.begin() + 144, 8);
            std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
            std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
            std::fill(lengths.begin() + 280, lengths.end(), 8);
            buildInflateTable(lengths.data(), 288, m_fixedLiterals);
            std::array<std::uint8_t, 32> distances{};
            distances.fill(5);
            buildInflateTable(distances.data(), 32, m_fixedDistances);
        }
        return huffmanData(m_fixedLiterals, m_fixedDistances);
    }

    int dynamicBlock()
    {
        const int hlit = int(take(5)) + 257;
        const int hdist = int(take(5)) + 1;
        const int hclen = int(take(4)) + 4;
        std::array<std::uint8_t, 19> codeLengths{};
        // Nineteen lengths are 57 bits, one more than a fill keeps: the buffer is topped up as they
        // are read.
        for (int i = 0; i < hclen; ++i) {
            fill();
            codeLengths[inflateCodeLengthOrder[std::size_t(i)]] = std::uint8_t(take(3));
        }
        if (ended())
            return InflateEndedEarly;
        InflateTable lengthCode;
        if (!buildInflateTable(codeLengths.data(), 19, lengthCode, false))
            return InflateBadTables; // the code-length code must be complete
        std::array<std::uint8_t, 288 + 32> lengths{};
        int n = 0;
        while (n < hlit + hdist) {
            const int symbol = decode(lengthCode);
            if (ended())
                return InflateEndedEarly;
            if (symbol < 0)
                return InflateBadTables;
            if (symbol < 16) {
                lengths[std::size_t(n++)] = std::uint8_t(symbol);
                continue;
            }
            int repeat = 0;
            std::uint8_t value = 0;
            if (symbol == 16) {
                if (n == 0)
                    return InflateBadTables;
                value = lengths[std::size_t(n - 1)];
                repeat = 3 + int(take(2));
            } else if (symbol == 17) {
                repeat = 3 + int(take(3));
            } else {
                repeat = 11 + int(take(7));
            }
            if (n + repeat > hlit + hdist)
                return InflateBadTables;
            std::fill_n(lengths.begin() + n, repeat, value);
            n += repeat;
        }
        if (lengths[256] == 0)
            return InflateBadTables; // a block that could never end
        InflateTable literals, distances;
        if (!buildInflateTable(lengths.data(), hlit, literals))
            return InflateBadTables;
        // A block of literals only may send no distance code at all.
        bool anyDistance = false;
        for (int i = 0; i < hdist; ++i)
            anyDistance = anyDistance || lengths[std::size_t(hlit + i)] != 0;
        if (anyDistance && !buildInflateTable(lengths.data() + hlit, hdist, distances))
            return InflateBadTables;
        return huffmanData(literals, distances);
    }

    int huffmanData(const InflateTable &literals, const InflateTable &distances)
    {
        for (;;) {
            const int symbol = decode(literals);
            if (ended())
                return InflateEndedEarly;
            if (symbol < 0)
                return InflateBadCode;
            if (symbol < 256) {
                if (m_length == std::size_t(m_out.size()) && !room(1))
                    return InflateTooLarge;
                bytes()[m_length++] = std::uint8_t(symbol);
                continue;
            }
            if (symbol == 256)
                return InflateOk;
            if (symbol > 285)
                return InflateBadCode;
            const auto code = std::size_t(symbol - 257);
            std::size_t length = inflateLengthBase[code] + take(inflateLengthExtra[code]);
            if (m_deflate64 && symbol == 285)
                length = take(16) + 3;
            if (distances.entries.empty())
                return InflateBadCode;
            const int d = decode(distances);
            if (ended())
                return InflateEndedEarly;
            if (d < 0)
                return InflateBadCode;
            fill();
            const std::size_t distance = inflateDistanceBase[std::size_t(d)] + take(inflateDistanceExtra[std::size_t(d)]);
            if (ended())
                return InflateEndedEarly;
            if (distance > m_length)
                return InflateBadDistance;
            if (!room(length))
                return InflateTooLarge;
            // A match may overlap the bytes it produces: copied in steps no longer than the distance.
            std::uint8_t *out = bytes() + m_length;
            const std::uint8_t *from = out - distance;
            if (distance >= length && length > 16) {
                std::memcpy(out, from, length);
            } else if (distance == 1) {
                std::memset(out, *from, length);
            } else {
                for (std::size_t i = 0; i < length; ++i)
                    out[i] = from[i];
            }
            m_length += length;
        }
    }

    // Makes room for n more bytes, growing the buffer geometrically up to the limit.
    bool room(std::size_t n)
    {
        if (m_length + n > std::size_t(InflateLimit))
            return false;
        if (m_length + n > std::size_t(m_out.size()))
            m_out.resize(qsizetype(std::min(std::max(std::size_t(m_out.size()) * 2, m_length + n), std::size_t(InflateLimit))));
        return true;
    }
    // Written through a pointer: the buffer's bytes past m_length are never read.
    std::uint8_t *bytes() { return reinterpret_cast<std::uint8_t *>(m_out.data()); }

    const std::uint8_t *m_in;
    std::size_t m_n;
    std::size_t m_pos = 0;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
    bool m_deflate64;
    QByteArray m_out; // its first m_length bytes are the output
    std::size_t m_length = 0;
    InflateTable m_fixedLiterals, m_fixedDistances;
};

} // namespace

int Inflate(QByteArray &data, int initialSize, bool deflate64)
{
    Inflater inflater(data, initialSize, deflate64);
    const int result = inflater.Run();
    data = inflater.Output();
    return result;
}

} // namespace pdf
