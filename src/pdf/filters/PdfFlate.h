#pragma once

// The writer's own Flate compressor: a zlib stream (RFC 1950) holding the deflate data (RFC 1951)
// of one stream's bytes and their Adler-32. Levels 0..5 trade speed for size, 5 searching hardest.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace pdf {

// Levels outside 0..5 are clamped.
QByteArray FlateEncode(const QByteArray &data, int level);

// RFC 1950's checksum of data.
std::uint32_t Adler32(const QByteArray &data);

// One Huffman code: a length and a code value per symbol.
struct HuffmanCode
{
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint16_t> codes;
};

// Canonical codes for the lengths (RFC 1951 3.2.2). Returns what is left of the code space: 0 for
// a complete code, above 0 for an incomplete one, below 0 for lengths no code can have (then no
// code is assigned).
int CodesFromLengths(HuffmanCode &code);
// Lengths of at most maxLength bits for the frequencies (of at most 65,535 symbols; deflate's
// have at most 288), and their canonical codes. False when no symbol is used; a single used
// symbol still gets a partner, so a code always has two symbols.
bool BuildHuffmanCode(const std::vector<std::uint32_t> &frequencies, int maxLength, HuffmanCode &code);
// Adds to frequencies (19 counters) the code-length symbols that send lengths[0..last]: runs of
// zeros as 17 or 18, repeats of a length as 16.
void CountTreeLengths(const std::vector<std::uint8_t> &lengths, int last, std::array<std::uint32_t, 19> &frequencies);

class FlateEncoder
{
public:
    QByteArray Encode(const QByteArray &data, int level);

private:
    struct Row
    {
        int firstStop;  // the first search ends at a match this long
        int walkBound;  // a shorter match continues the walk up to this length
        int lazyBound;  // a shorter match looks one byte ahead for a longer one
        int kept;       // positions kept per 3-byte sequence
        int indexBound; // a longer match has only its first position indexed
        int lazyKept;   // positions looked at per 3-byte sequence a byte ahead
    };

    // The hash of the three bytes at bytes, in hashBits bits.
    static std::uint32_t Hash(const std::uint8_t *bytes, int hashBits)
    {
        const std::uint32_t key = std::uint32_t(bytes[0]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[2];
        return (key * 2654435761u) >> (32 - hashBits);
    }
    std::uint32_t HashAt(int position) const { return Hash(m_in + position, m_hashBits); }
    // Indexes the positions [first, end).
    void InsertPositions(int first, int end);
    // Longest earlier match at position (nearest among equals), into m_matchLength and
    // m_matchPosition; stops at a match of stop bytes or after kept positions of the same three
    // bytes. Without restart the walk goes on from the node where the previous search of the
    // same position stopped.
    void FindMatch(int position, int stop, int kept, bool restart);
    void PutByte(std::uint8_t byte)
    {
        Room(1);
        *m_cursor++ = char(byte);
    }
    // Makes room for count more bytes at the cursor.
    void Room(qsizetype count)
    {
        if (m_end - m_cursor < count)
            Grow(count);
    }
    void Grow(qsizetype count);
    // At most 32 bits at a time; whole words go out as they fill.
    void WriteBits(std::uint32_t value, int count)
    {
        m_bitBuffer |= std::uint64_t(value) << m_bitCount;
        m_bitCount += count;
        if (m_bitCount >= 32)
            FlushWord();
    }
    void FlushWord();
    // The bits left in the buffer, the last byte padded with zeros.
    void FlushBits();
    void WriteCode(const HuffmanCode &code, int symbol);
    void SendTreeLengths(const std::vector<std::uint8_t> &lengths, int last, const HuffmanCode &codeLengthCode);
    void AddLiteral(int position);
    void AddMatch(int position, int length, int distance);
    void WriteStored();
    void WriteTokens(const HuffmanCode &literals, const HuffmanCode &distances);

    const std::uint8_t *m_in = nullptr;
    int m_n = 0;
    Row m_row{};

    // Match index: chains of the positions whose first three bytes hash alike, newest first.
    // Positions are kept as m_base plus the position, so that what an earlier stream left in
    // the tables lies below m_base and counts as none: a stream need not clear them.
    std::vector<std::int32_t> m_tableHeads; // newest position of each hash
    std::vector<std::int32_t> m_previous;   // per position: the next older one of its hash
    std::int32_t m_base = 0;
    int m_hashBits = 10;
    int m_walkNode = -1;
    int m_walkSeen = 0;
    int m_matchLength = 2;
    int m_matchPosition = 0;

    // Tokens: a literal byte, or 0x80000000 | length << 16 | distance.
    std::vector<std::uint32_t> m_tokens;
    std::array<std::uint32_t, 288> m_literalCounts{};
    std::array<std::uint32_t, 32> m_distanceCounts{};

    QByteArray m_out;
    char *m_cursor = nullptr; // where the next byte of m_out goes
    char *m_end = nullptr;    // the end of the room m_out holds
    std::uint64_t m_bitBuffer = 0;
    int m_bitCount = 0;
};

} // namespace pdf
