#include "pdf/filters/PdfFlate.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pdf {

namespace {

constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                              33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtraBits = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<int, 19> codeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Rows 4 to 9 of the usual deflate tuning table: good, lazy, nice and chain limits, and a
// chain limit of their own for the look one byte ahead. The second is the print surface's: it
// looks ahead for matches up to 64 long rather than 32, as a page's lines repeat runs of that
// length and looking ahead on them takes a good part off the file; the nearest four positions
// there find nearly all that the nearest 32 do, and the eight nearest for the match itself,
// every position of a match up to 20 long indexed, give a slightly smaller file than 32 did, in
// a good deal less time.
constexpr std::array<std::array<int, 6>, 6> searchRows = {{
    {4, 4, 16, 16, 8, 16}, {8, 20, 64, 8, 20, 4}, {8, 16, 128, 128, 258, 128}, {8, 32, 128, 256, 258, 256},
    {32, 128, 258, 1024, 258, 1024}, {32, 258, 258, 4096, 258, 4096},
}};

constexpr int window = 32768;
constexpr int farthest = window - 1;
constexpr int storedBlock = 65535;

int lengthCode(int length)
{
    static const auto table = [] {
        std::array<std::uint8_t, 259> t{};
        for (int l = 3; l <= 258; ++l) {
            int j = 28;
            while (lengthBase[j] > l)
                --j;
            t[l] = std::uint8_t(j);
        }
        return t;
    }();
    return table[length];
}

int distanceCode(int distance)
{
    static const auto table = [] {
        std::vector<std::uint8_t> t(window + 1);
        for (int d = 1; d <= window; ++d) {
            int c = 29;
            while (distanceBase[c] > d)
                --c;
            t[d] = std::uint8_t(c);
        }
        return t;
    }();
    return table[distance];
}

std::uint16_t reversed(std::uint16_t code, int length)
{
    std::uint16_t r = 0;
    for (int i = 0; i < length; ++i, code >>= 1)
        r = std::uint16_t((r << 1) | (code & 1));
    return r;
}

// Walks the runs of a length sequence as they are sent: single lengths, 16 (repeat the previous
// length 3..6 times), 17 (3..10 zeros), 18 (11..138 zeros).
template<typename Emit>
void walkTreeLengths(const std::vector<std::uint8_t> &lengths, int last, Emit send)
{
    int previous = -1;
    int nextLength = lengths[0];
    int count = 0;
    int maxCount = nextLength == 0 ? 138 : 7;
    int minCount = nextLength == 0 ? 3 : 4;
    for (int n = 0; n <= last; ++n) {
        const int current = nextLength;
        nextLength = n < last ? lengths[n + 1] : -1;
        if (++count < maxCount && current == nextLength)
            continue;
        if (count < minCount) {
            for (int i = 0; i < count; ++i)
                send(current, 0);
        } else if (current != 0) {
            if (current != previous) {
                send(current, 0);
                --count;
            }
            send(16, count - 3);
        } else if (count <= 10) {
            send(17, count - 3);
        } else {
            send(18, count - 11);
        }
        count = 0;
        previous = current;
        if (nextLength == 0) {
            maxCount = 138;
            minCount = 3;
        } else if (current == nextLength) {
            maxCount = 6;
            minCount = 3;
        } else {
            maxCount = 7;
            minCount = 4;
        }
    }
}

int lastUsed(const std::vector<std::uint8_t> &lengths)
{
    int last = int(lengths.size()) - 1;
    while (last > 0 && lengths[last] == 0)
        --last;
    return last;
}

} // namespace

std::uint32_t Adler32(const QByteArray &data)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    qsizetype left = data.size();
    while (left > 0) {
        // 5552 bytes is the most that cannot overflow b before the modulo. The sums below may
        // wrap on the way; they are taken modulo 2^32, and what they add up to fits.
        const qsizetype chunk = std::min<qsizetype>(left, 5552);
        qsizetype i = 0;
#if defined(__SSE2__)
        // Sixteen bytes a step in vector lanes: the bytes' sums, the sums of a before each step
        // (each worth sixteen to b) and the bytes weighted by their distance from the step's end.
        const __m128i zero = _mm_setzero_si128();
        const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
        const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
        __m128i sums = zero, earlier = zero, weighted = zero;
        const qsizetype steps = chunk / 16;
        for (; i + 16 <= chunk; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            earlier = _mm_add_epi32(earlier, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), firstWeights));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lastWeights));
        }
        const auto total = [](__m128i v) {
            v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
            v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
            return std::uint32_t(_mm_cvtsi128_si32(v));
        };
        b += 16 * std::uint32_t(steps) * a + 16 * total(earlier) + total(weighted);
        a += total(sums);
#else
        // Sixteen bytes at a time: b gains sixteen times a and each byte by its distance from
        // the block's end, sums that do not wait on one another byte after byte.
        for (; i + 16 <= chunk; i += 16) {
            std::uint32_t sum = 0;
            std::uint32_t weighted = 0;
            for (int k = 0; k < 16; ++k) {
                sum += p[i + k];
                weighted += std::uint32_t(16 - k) * p[i + k];
            }
            b += 16 * a + weighted;
            a += sum;
        }
#endif
        for (; i < chunk; ++i) {
            a += p[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        p += chunk;
        left -= chunk;
    }
    return (b << 16) | a;
}

int CodesFromLengths(HuffmanCode &code)
{
    std::array<int, 17> count{};
    int longest = 0;
    for (std::uint8_t l : code.lengths) {
        ++count[std::min<int>(l, 16)];
        longest = std::max<int>(longest, l);
    }
    int left = 1;
    for (int l = 1; l <= longest; ++l) {
        left = 2 * left - count[l];
        if (left < 0)
            return left;
    }
    std::array<int, 17> next{};
    for (int l = 2; l <= 16; ++l)
        next[l] = (next[l - 1] + count[l - 1]) * 2;
    code.codes.assign(code.lengths.size(), 0);
    for (std::size_t s = 0; s < code.lengths.size(); ++s)
        if (const int l = code.lengths[s])
            code.codes[s] = std::uint16_t(next[l]++);
    return left;
}

bool BuildHuffmanCode(const std::vector<std::uint32_t> &frequencies, int maxLength, HuffmanCode &code)
{
    const int n = int(frequencies.size());
    // A block's alphabets have at most 288 symbols: their work lies on the stack.
    QVarLengthArray<std::uint64_t, 288> weight(frequencies.begin(), frequencies.end());
    const int used = int(std::count_if(weight.begin(), weight.end(), [](std::uint64_t w) { return w != 0; }));
    code.lengths.assign(n, 0);
    code.codes.assign(n, 0);
    if (used == 0)
        return false;
    if (used == 1)
        *std::find(weight.begin(), weight.end(), 0u) = 1;

    // Merge the two lightest subtrees until one is left; a leaf's depth is its length. Ties go to
    // the later symbol; a merged subtree goes on under the number of the lighter of its two.
    // The tree's nodes: the symbols, then each merge; a subtree's node is kept by its number.
    QVarLengthArray<int, 288> node(n);
    QVarLengthArray<int, 576> parent(2 * qsizetype(n), -1);
    std::iota(node.begin(), node.end(), 0);
    int nodes = n;
    // The subtrees, each as one key: its weight above the bits of its number, turned so that a
    // later number is smaller; the lightest key is the next to merge. Plain integers compare
    // without a look into the weights, and the sums of up to 65,535 32-bit frequencies leave
    // room above those bits. The symbols wait sorted, the merged subtrees in a queue of their
    // own kept sorted: a merge weighs no less than the one before it, so a new key seldom goes
    // anywhere but last.
    const int numberBits = std::bit_width(unsigned(n));
    const std::uint64_t numberMask = (std::uint64_t(1) << numberBits) - 1;
    const auto key = [&](int s) { return weight[s] << numberBits | (numberMask - std::uint64_t(s)); };
    const auto number = [&](std::uint64_t k) { return int(numberMask - (k & numberMask)); };
    QVarLengthArray<std::uint64_t, 288> leaves;
    for (int i = 0; i < n; ++i)
        if (weight[i] != 0)
            leaves.push_back(key(i));
    std::sort(leaves.begin(), leaves.end());
    QVarLengthArray<std::uint64_t, 288> merged;
    qsizetype nextLeaf = 0, nextMerged = 0;
    const auto lightest = [&] {
        const bool leaf = nextMerged == merged.size()
                          || (nextLeaf < leaves.size() && leaves[nextLeaf] < merged[nextMerged]);
        return number(leaf ? leaves[nextLeaf++] : merged[nextMerged++]);
    };
    for (int left = int(leaves.size()); left > 1; --left) {
        const int s1 = lightest();
        const int s2 = lightest();
        weight[s1] += weight[s2];
        weight[s2] = 0;
        const std::uint64_t k = key(s1);
        qsizetype at = merged.size();
        merged.push_back(k);
        for (; at > nextMerged && merged[at - 1] > k; --at)
            merged[at] = merged[at - 1];
        merged[at] = k;
        parent[node[s1]] = parent[node[s2]] = nodes;
        node[s1] = nodes++;
    }
    // A node is made after the nodes under it: from the root down, each lies one below its parent.
    QVarLengthArray<int, 576> depth(nodes, 0);
    for (int k = nodes - 2; k >= 0; --k)
        if (parent[k] >= 0)
            depth[k] = depth[parent[k]] + 1;
    // From here on only the symbols' own depths are read.

    // Fold lengths beyond the limit: two leaves of the deepest level become one a level up, and
    // the other hangs under the nearest shorter leaf, which moves down a level.
    QVarLengthArray<int, 288> symbols;
    int deepest = 0;
    for (int s = 0; s < n; ++s)
        if (depth[s] > 0) {
            symbols.push_back(s);
            deepest = std::max(deepest, depth[s]);
        }
    QVarLengthArray<int, 64> perLength(deepest + 2, 0);
    for (int s : symbols)
        ++perLength[depth[s]];
    for (int l = deepest; l > maxLength; --l)
        while (perLength[l] > 0) {
            perLength[l] -= 2;
            ++perLength[l - 1];
            int k = l - 2;
            while (k > 0 && perLength[k] == 0)
                --k;
            --perLength[k];
            perLength[k + 1] += 2;
        }
    // The symbols by depth, in symbol order within a depth (a counting sort, stable), and the
    // lengths dealt out along them.
    QVarLengthArray<int, 64> firstOfDepth(deepest + 2, 0);
    for (int s : symbols)
        ++firstOfDepth[depth[s] + 1];
    for (int l = 1; l <= deepest; ++l)
        firstOfDepth[l] += firstOfDepth[l - 1];
    QVarLengthArray<int, 288> byDepth(symbols.size());
    for (int s : symbols)
        byDepth[firstOfDepth[depth[s]]++] = s;
    qsizetype next = 0;
    for (int l = 1; l <= std::min(deepest, maxLength); ++l)
        for (int c = 0; c < perLength[l]; ++c)
            code.lengths[byDepth[next++]] = std::uint8_t(l);
    CodesFromLengths(code);
    return true;
}

void CountTreeLengths(const std::vector<std::uint8_t> &lengths, int last, std::array<std::uint32_t, 19> &frequencies)
{
    walkTreeLengths(lengths, last, [&](int symbol, int) { ++frequencies[symbol]; });
}

QByteArray FlateEncode(const QByteArray &data, int level)
{
    // One encoder a thread, its tables kept from stream to stream: a document's pages are
    // compressed one after another, and fresh tables for each would cost more than the search.
    thread_local FlateEncoder encoder;
    return encoder.Encode(data, level);
}

void FlateEncoder::InsertPositions(int first, int end)
{
    // Chains by hash, newest first; a chain may hold other sequences of the same hash, which
    // the search passes over, and positions that have left the window, where it stops. The
    // tables in locals: a store into them could otherwise be the hash's bits or the base, to be
    // read again for every position.
    const std::uint8_t *const in = m_in;
    std::int32_t *const heads = m_tableHeads.data();
    std::int32_t *const previous = m_previous.data();
    const std::int32_t base = m_base;
    const int hashBits = m_hashBits;
    for (int position = first; position < end; ++position) {
        const std::uint32_t h = Hash(in + position, hashBits);
        previous[position & farthest] = heads[h];
        heads[h] = base + position;
    }
}

void FlateEncoder::FindMatch(int position, int stop, int kept, bool restart)
{
    const int longest = std::min(258, m_n - 1 - position); // the last byte is never part of a match
    if (restart) {
        m_matchLength = 2;
        m_walkSeen = 0;
        m_walkNode = longest >= 3 ? std::max(m_tableHeads[HashAt(position)] - m_base, -1) : -1;
    }
    if (longest < 3)
        return;
    const std::uint8_t *here = m_in + position;
    // The three bytes every candidate must begin with; here[3] lies inside the data, as the
    // match may be three bytes long.
    std::uint32_t first3;
    std::memcpy(&first3, here, 4);
    constexpr std::uint32_t threeBytes = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;
    first3 &= threeBytes;
    while (m_walkNode >= 0 && m_walkSeen < kept && m_matchLength < stop) {
        const int q = m_walkNode;
        if (position - q > farthest) {
            m_walkNode = -1;
            break;
        }
        const std::uint8_t *there = m_in + q;
        m_walkNode = std::max(m_previous[q & farthest] - m_base, -1);
        // Only the positions of the same three bytes count towards the search's limit.
        std::uint32_t candidate;
        std::memcpy(&candidate, there, 4);
        if ((candidate & threeBytes) != first3)
            continue;
        ++m_walkSeen;
        // Only a longer match counts: one that differs at the best length so far cannot be.
        if (m_matchLength >= longest || there[m_matchLength] != here[m_matchLength])
            continue;
        int length = 3;
        while (length + 8 <= longest) {
            std::uint64_t a, b;
            std::memcpy(&a, there + length, 8);
            std::memcpy(&b, here + length, 8);
            if (a != b) {
                const std::uint64_t differ = a ^ b;
                length += (std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                      : std::countl_zero(differ)) / 8;
                goto measured;
            }
            length += 8;
        }
        while (length < longest && there[length] == here[length])
            ++length;
    measured:
        if (length > m_matchLength) {
            m_matchLength = length;
            m_matchPosition = q;
        }
    }
}

void FlateEncoder::Grow(qsizetype count)
{
    const qsizetype used = m_cursor - m_out.data();
    m_out.resize(std::max(used + count, 2 * m_out.size() + 64));
    m_cursor = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
}

void FlateEncoder::FlushWord()
{
    Room(4);
    const auto word = std::uint32_t(m_bitBuffer);
    m_cursor[0] = char(word);
    m_cursor[1] = char(word >> 8);
    m_cursor[2] = char(word >> 16);
    m_cursor[3] = char(word >> 24);
    m_cursor += 4;
    m_bitBuffer >>= 32;
    m_bitCount -= 32;
}

void FlateEncoder::FlushBits()
{
    while (m_bitCount > 0) {
        PutByte(std::uint8_t(m_bitBuffer));
        m_bitBuffer >>= 8;
        m_bitCount -= 8;
    }
    m_bitBuffer = 0;
    m_bitCount = 0;
}

void FlateEncoder::WriteCode(const HuffmanCode &code, int symbol)
{
    WriteBits(reversed(code.codes[symbol], code.lengths[symbol]), code.lengths[symbol]);
}

void FlateEncoder::SendTreeLengths(const std::vector<std::uint8_t> &lengths, int last, const HuffmanCode &codeLengthCode)
{
    walkTreeLengths(lengths, last, [&](int symbol, int extra) {
        WriteCode(codeLengthCode, symbol);
        if (symbol == 16)
            WriteBits(std::uint32_t(extra), 2);
        else if (symbol == 17)
            WriteBits(std::uint32_t(extra), 3);
        else if (symbol == 18)
            WriteBits(std::uint32_t(extra), 7);
    });
}

void FlateEncoder::AddLiteral(int position)
{
    m_tokens.push_back(m_in[position]);
    ++m_literalCounts[m_in[position]];
}

void FlateEncoder::AddMatch(int position, int length, int distance)
{
    Q_UNUSED(position)
    m_tokens.push_back(0x80000000u | std::uint32_t(length) << 16 | std::uint32_t(distance));
    ++m_literalCounts[257 + lengthCode(length)];
    ++m_distanceCounts[distanceCode(distance)];
}

void FlateEncoder::WriteStored()
{
    int done = 0;
    do {
        const int size = std::min(storedBlock, m_n - done);
        const bool final = done + size == m_n;
        WriteBits(final ? 1 : 0, 1);
        WriteBits(0, 2);
        FlushBits();
        Room(4 + size);
        PutByte(std::uint8_t(size & 0xFF));
        PutByte(std::uint8_t(size >> 8));
        PutByte(std::uint8_t(~size & 0xFF));
        PutByte(std::uint8_t((~size >> 8) & 0xFF));
        std::memcpy(m_cursor, m_in + done, std::size_t(size));
        m_cursor += size;
        done += size;
    } while (done < m_n);
}

void FlateEncoder::WriteTokens(const HuffmanCode &literals, const HuffmanCode &distances)
{
    std::array<std::uint16_t, 288> literalBits{};
    std::array<std::uint16_t, 32> distanceBits{};
    for (std::size_t s = 0; s < literals.lengths.size(); ++s)
        literalBits[s] = reversed(literals.codes[s], literals.lengths[s]);
    for (std::size_t s = 0; s < distances.lengths.size(); ++s)
        distanceBits[s] = reversed(distances.codes[s], distances.lengths[s]);
    for (std::uint32_t token : m_tokens) {
        if (!(token & 0x80000000u)) {
            WriteBits(literalBits[token], literals.lengths[token]);
            continue;
        }
        const int length = int(token >> 16 & 0x1FF);
        const int distance = int(token & 0xFFFF);
        // Each code with its extra bits in one write: at most 20 bits, and 28.
        const int j = lengthCode(length);
        const int lengthBits = literals.lengths[257 + j];
        WriteBits(literalBits[257 + j] | std::uint32_t(length - lengthBase[j]) << lengthBits,
                  lengthBits + lengthExtraBits[j]);
        const int d = distanceCode(distance);
        const int distanceBitCount = distances.lengths[d];
        WriteBits(distanceBits[d] | std::uint32_t(distance - distanceBase[d]) << distanceBitCount,
                  distanceBitCount + distanceExtraBits[d]);
    }
    WriteBits(literalBits[256], literals.lengths[256]);
}

QByteArray FlateEncoder::Encode(const QByteArray &data, int level)
{
    const auto &row = searchRows[std::clamp(level, 0, 5)];
    m_row = {row[0], row[1], row[2], row[3], row[4], row[5]};
    m_in = reinterpret_cast<const std::uint8_t *>(data.constData());
    m_n = int(data.size());
    // Hash bits for the input's size, at most 16: a page's few kilobytes keep to a corner of
    // the table.
    m_hashBits = 10;
    while (m_hashBits < 16 && (1 << m_hashBits) < std::min(m_n, window))
        ++m_hashBits;
    // What the last stream indexed stays below the base; the tables are cleared only when the
    // base would run out of numbers.
    if (m_tableHeads.empty() || m_base > std::numeric_limits<std::int32_t>::max() - m_n - 1) {
        m_tableHeads.assign(std::size_t(1) << 16, -1);
        m_previous.assign(window, -1);
        m_base = 0;
    }
    m_tokens.clear();
    m_tokens.reserve(std::size_t(m_n) / 4 + 16);
    m_literalCounts.fill(0);
    m_distanceCounts.fill(0);
    m_bitBuffer = 0;
    m_bitCount = 0;

    // Parse: each position takes the longest earlier match of a first search, a longer one from
    // the same walk continued, or, a byte later, a longer one still; short far matches cost more
    // than their literals.
    int pos = 0;
    while (pos <= m_n - 4) {
        FindMatch(pos, m_row.firstStop, m_row.kept, true);
        if (m_matchLength >= 3 && m_matchLength < m_row.walkBound)
            FindMatch(pos, m_row.walkBound, m_row.kept, false);
        int length = m_matchLength;
        int from = m_matchPosition;
        if (length >= 3 && length < m_row.lazyBound) {
            FindMatch(pos + 1, m_row.lazyBound, m_row.lazyKept, true);
            if (m_matchLength > length) {
                AddLiteral(pos);
                InsertPositions(pos, pos + 1);
                ++pos;
                length = m_matchLength;
                from = m_matchPosition;
            }
        }
        if (length == 3 && pos - from > 4096)
            length = 2;
        if (length >= 3) {
            AddMatch(pos, length, pos - from);
            // At the fastest levels the inside of a long match is not indexed: a page repeats
            // long runs, and the positions inside them rarely start a better match.
            const int indexed = length <= m_row.indexBound ? length : 1;
            InsertPositions(pos, std::min(pos + indexed, m_n - 2));
            pos += length;
        } else {
            AddLiteral(pos);
            InsertPositions(pos, pos + 1);
            ++pos;
        }
    }
    for (; pos < m_n; ++pos)
        AddLiteral(pos);
    m_literalCounts[256] = 1;

    // Size of each block type, in bytes.
    const qint64 storedSize = qint64(m_n) + 5 * std::max(1, (m_n + storedBlock - 1) / storedBlock);
    qint64 fixedBits = 3;
    for (int s = 0; s < 288; ++s) {
        const int extra = s >= 257 && s <= 285 ? lengthExtraBits[s - 257] : 0;
        const int length = s <= 143 ? 8 : s <= 255 ? 9 : s <= 279 ? 7 : 8;
        fixedBits += qint64(length + extra) * m_literalCounts[s];
    }
    for (int d = 0; d < 32; ++d)
        fixedBits += qint64(5 + (d < 30 ? distanceExtraBits[d] : 14)) * m_distanceCounts[d];
    const qint64 fixedSize = fixedBits / 8 + 1;

    HuffmanCode literals, distances, codeLengthCode;
    qint64 dynamicSize = qint64(1) << 30;
    int lastLiteral = 0, lastDistance = 0, lastOrder = 3;
    if (BuildHuffmanCode({m_literalCounts.begin(), m_literalCounts.end()}, 15, literals)
        && BuildHuffmanCode({m_distanceCounts.begin(), m_distanceCounts.begin() + 30}, 15, distances)) {
        qint64 dynamicBits = 3;
        for (int s = 0; s < 288; ++s) {
            const int extra = s >= 257 && s <= 285 ? lengthExtraBits[s - 257] : 0;
            dynamicBits += qint64(literals.lengths[s] + extra) * m_literalCounts[s];
        }
        for (int d = 0; d < 30; ++d)
            dynamicBits += qint64(distances.lengths[d] + distanceExtraBits[d]) * m_distanceCounts[d];
        lastLiteral = lastUsed(literals.lengths);
        lastDistance = lastUsed(distances.lengths);
        std::array<std::uint32_t, 19> treeCounts{};
        CountTreeLengths(literals.lengths, lastLiteral, treeCounts);
        CountTreeLengths(distances.lengths, lastDistance, treeCounts);
        BuildHuffmanCode({treeCounts.begin(), treeCounts.end()}, 7, codeLengthCode);
        for (int h = 18; h >= 3; --h)
            if (codeLengthCode.lengths[codeLengthOrder[h]] != 0) {
                lastOrder = h;
                break;
            }
        dynamicBits += 3 * lastOrder;
        for (int s = 0; s < 19; ++s) {
            const int extra = s == 16 ? 2 : s == 17 ? 3 : s == 18 ? 7 : 0;
            dynamicBits += qint64(codeLengthCode.lengths[s] + extra) * treeCounts[s];
        }
        dynamicSize = dynamicBits / 8 + 1;
    }

    int type = 0;
    qint64 chosen = storedSize;
    if (fixedSize < chosen) {
        type = 1;
        chosen = fixedSize;
    }
    if (dynamicSize < chosen)
        type = 2;

    // The size foreseen, and a little over for the block's header: the writing seldom grows.
    m_out = QByteArray(qsizetype(std::min<qint64>(chosen, storedSize)) + 64, Qt::Uninitialized);
    m_cursor = m_out.data();
    m_end = m_cursor + m_out.size();
    PutByte(0x78); // deflate with a 32K window, no dictionary
    PutByte(0x5E);
    if (type == 0) {
        WriteStored();
    } else {
        WriteBits(1, 1);
        WriteBits(std::uint32_t(type), 2);
        if (type == 1) {
            literals.lengths.assign(288, 8);
            std::fill(literals.lengths.begin() + 144, literals.lengths.begin() + 256, 9);
            std::fill(literals.lengths.begin() + 256, literals.lengths.begin() + 280, 7);
            distances.lengths.assign(32, 5);
            CodesFromLengths(literals);
            CodesFromLengths(distances);
        } else {
            WriteBits(std::uint32_t(lastLiteral - 256), 5);
            WriteBits(std::uint32_t(lastDistance), 5);
            WriteBits(std::uint32_t(lastOrder - 3), 4);
            for (int h = 0; h <= lastOrder; ++h)
                WriteBits(codeLengthCode.lengths[codeLengthOrder[h]], 3);
            SendTreeLengths(literals.lengths, lastLiteral, codeLengthCode);
            SendTreeLengths(distances.lengths, lastDistance, codeLengthCode);
        }
        WriteTokens(literals, distances);
    }
    FlushBits();
    const std::uint32_t adler = Adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8)
        PutByte(std::uint8_t(adler >> shift));

    // The tables, a few megabytes at most, stay for the next stream; the tokens of a long one
    // go.
    if (m_tokens.capacity() > (std::size_t(1) << 20))
        m_tokens = {};
    m_base += m_n;
    m_out.truncate(m_cursor - m_out.data());
    m_cursor = m_end = nullptr;
    return std::move(m_out);
}

} // namespace pdf
