/*
 * Checks the stream encoders on byte arrays alone, with no PDF document around them. Short inputs
 * are compared with known output bytes, and larger ones are encoded and read back by an
 * independent decoder: zlib for Flate, a small one written in the test for LZW. The inputs sit on
 * the formats' edges, such as the longest match, the farthest distance and the size of a stored
 * block. Random inputs come from fixed seeds, so a failure can be repeated.
 */
#include "pdf/filters/PdfFiltros.h"
#include "pdf/filters/PdfFlate.h"

#include <QRandomGenerator>

#include <functional>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// fromHex skips characters that are not hex digits, so the literals may hold blanks.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

struct Inflated
{
    int status = Z_DATA_ERROR;
    qsizetype consumed = 0;
    QByteArray data;
};

// zlib as the reader: the whole stream must be consumed up to its end marker.
Inflated inflateAll(const QByteArray &compressed, qsizetype expected)
{
    // The 16 spare bytes let output that is slightly too long show up as wrong data. With 15
    // window bits zlib expects its own header and checksum, so Z_STREAM_END also means that the
    // checksum matched.
    Inflated r;
    r.data.resize(expected + 16);
    z_stream z{};
    inflateInit2(&z, 15);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    z.avail_in = uInt(compressed.size());
    z.next_out = reinterpret_cast<Bytef *>(r.data.data());
    z.avail_out = uInt(r.data.size());
    r.status = inflate(&z, Z_FINISH);
    r.consumed = qsizetype(z.total_in);
    r.data.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    return r;
}

// Type of the first (for the Huffman types, the only) block, from the bits after the header.
int firstBlockType(const QByteArray &compressed)
{
    // Two header bytes come first; in the third, bit 0 marks the final block and the next two bits
    // are the type: 0 stored, 1 fixed, 2 dynamic. For 0x4B, 75 >> 1 is 37, and 37 & 3 gives 1.
    return (uchar(compressed[2]) >> 1) & 3;
}

QByteArray repeated(const QByteArray &piece, qsizetype size)
{
    // The last piece may be cut short. The piece must not be empty, or the loop would never end.
    QByteArray out;
    while (out.size() < size)
        out += piece;
    return out.left(size);
}

} // namespace

TEST(PdfFlate, KnownStreamsIncludingTheirChecksum)
{
    // The last four bytes are the Adler-32 sum, high byte first. For "ab" the low half is 1 + 97 +
    // 98 = 196 (00C4) and the high half 98 + 196 = 294 (0126).
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(pdf::FlateEncode("ab", level), hex("785E4B4C02000126 00C4")) << level;
        EXPECT_EQ(pdf::FlateEncode("aaaaaa", level), hex("785E4B0481440007FB0247")) << level;
    }
}

TEST(PdfFlate, EveryLevelGivesBackEveryInput)
{
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    // More than the 65535 bytes one stored block can hold, so storing it takes at least two.
    QByteArray random(70000, 0);
    QRandomGenerator seeded(67);
    for (char &c : random)
        c = char(seeded.bounded(256));
    QByteArray page;
    for (int row = 0; page.size() < 50000; ++row)
        page += "0.9 0.9 0.9 rg\r34.016 " + QByteArray::number(700 - row * 0.55, 'f', 3)
                + " 493.228 14.173 re\rf\rBT /F1 9 Tf 40 " + QByteArray::number(row) + " Td (Artigo "
                + QByteArray::number(row * 7 % 1000) + ") Tj ET\r";
    // A 3- or 4-byte sequence again far back, with unrepeating filler between.
    const auto farRepeat = [&](const QByteArray &sequence, int back) -> QByteArray {
        // Sized so that the second copy starts exactly back bytes after the first: 32763 letters
        // for 4 bytes at 32767. The letters share no byte with the sequences.
        QByteArray filler(back - sequence.size(), 0);
        QRandomGenerator g(back);
        for (char &c : filler)
            c = char('A' + g.bounded(26));
        return sequence + filler + sequence + "!";
    };
    const std::vector<std::pair<const char *, QByteArray>> inputs = {
        {"two bytes", "xy"},
        {"three bytes", "xyz"},
        {"all byte values", allBytes},
        {"one byte", "q"},
        {"run of 258", QByteArray(258, 'r')},
        {"run of 259", QByteArray(259, 'r')},
        {"run of 100000", QByteArray(100000, 'r')},
        {"3 bytes 4096 back", farRepeat("#$%", 4096)},
        {"3 bytes 4097 back", farRepeat("#$%", 4097)},
        {"4 bytes 32767 back", farRepeat("#$%&", 32767)},
        {"4 bytes 32768 back", farRepeat("#$%&", 32768)},
        {"page content", page},
        {"random", random},
        {"long text", repeated("Betão armado C25/30 em lajes; ", 200000)},
    };
    for (const auto &[name, input] : inputs) {
        for (int level = 0; level <= 5; ++level) {
            const QByteArray out = pdf::FlateEncode(input, level);
            const Inflated back = inflateAll(out, input.size());
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(level));
            ASSERT_EQ(back.status, Z_STREAM_END);
            EXPECT_EQ(back.consumed, out.size());
            EXPECT_TRUE(back.data == input);
        }
    }
    // Random data stays stored, in blocks a stored length can hold; no match, no dynamic block.
    EXPECT_EQ(firstBlockType(pdf::FlateEncode(random, 2)), 0);
    EXPECT_NE(firstBlockType(pdf::FlateEncode(allBytes, 5)), 2);
    EXPECT_EQ(firstBlockType(pdf::FlateEncode(page, 2)), 2);
}

TEST(PdfFlate, MatchesReachBackAtMost32767Bytes)
{
    // Filler in which no 3-byte sequence repeats (a de Bruijn sequence over 40 letters), so the
    // only match there can be is the marker's second copy.
    QByteArray filler;
    std::vector<int> a(4, 0);
    // Fills a[1] to a[3]; p is the length of the repeating part so far, and that part is written
    // out when p divides 3. The result has 40 * 40 * 40 = 64000 bytes, more than the distances
    // below need.
    const std::function<void(int, int)> build = [&](int t, int p) {
        if (t > 3) {
            if (3 % p == 0)
                for (int j = 1; j <= p; ++j)
                    filler.append(char('0' + a[j]));
            return;
        }
        a[t] = a[t - p];
        build(t + 1, p);
        for (int j = a[t - p] + 1; j < 40; ++j) {
            a[t] = j;
            build(t + 1, j == 0 ? p : t);
        }
    };
    build(1, 1);
    QByteArray marker;
    for (int b = 128; b < 168; ++b)
        marker.append(char(b));
    const auto sizeAt = [&](int back) {
        return pdf::FlateEncode(marker + filler.left(back - marker.size()) + marker + '~', 5).size();
    };
    // The second input is just one byte longer, so a gap of over 20 bytes must come from the
    // 40-byte marker, sent as a match at 32767 and as literals at 32768.
    EXPECT_LT(sizeAt(32767) + 20, sizeAt(32768));
}

TEST(PdfFlate, HuffmanBuildingBlocks)
{
    pdf::HuffmanCode code;
    // Shorter codes come first, then symbol order: symbol 1 gets 0, symbol 0 gets 10, the last two
    // 110 and 111. The shares 1/4 + 1/2 + 1/8 + 1/8 fill the code exactly, hence 0; three one-bit
    // codes overfill it, hence -1.
    code.lengths = {2, 1, 3, 3};
    EXPECT_EQ(pdf::CodesFromLengths(code), 0);
    EXPECT_EQ(code.codes, (std::vector<std::uint16_t>{0b10, 0b0, 0b110, 0b111}));
    code.lengths = {1, 1, 1};
    EXPECT_EQ(pdf::CodesFromLengths(code), -1);

    EXPECT_FALSE(pdf::BuildHuffmanCode({0, 0, 0}, 15, code));
    // A lone used symbol is given a partner, symbol 0, so that the one-bit code is complete.
    ASSERT_TRUE(pdf::BuildHuffmanCode({0, 0, 9, 0}, 15, code));
    EXPECT_EQ(code.lengths, (std::vector<std::uint8_t>{1, 0, 1, 0}));

    // Fibonacci frequencies make the deepest tree; the limit folds it into 7 bits, still whole.
    std::vector<std::uint32_t> skewed;
    for (std::uint32_t a = 1, b = 1; skewed.size() < 19; std::tie(a, b) = std::pair(b, a + b))
        skewed.push_back(a);
    ASSERT_TRUE(pdf::BuildHuffmanCode(skewed, 7, code));
    EXPECT_EQ(*std::max_element(code.lengths.begin(), code.lengths.end()), 7);
    EXPECT_EQ(pdf::CodesFromLengths(code), 0);

    // 140 zeros between lengths: 18 for 138 of them, then two single zeros.
    std::vector<std::uint8_t> lengths(142, 0);
    lengths.front() = 5;
    lengths.back() = 5;
    std::array<std::uint32_t, 19> counts{};
    // 141 is the index of the last length, itself counted: both fives are found. A run of two
    // zeros is too short for a repeat code, which starts at three.
    pdf::CountTreeLengths(lengths, 141, counts);
    EXPECT_EQ(counts[18], 1u);
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(counts[5], 2u);
}

TEST(PdfFilters, KnownEncodings)
{
    struct Case
    {
        const char *name;
        QByteArray (*encode)(const QByteArray &);
        const char *input;
        const char *output;
    };
    const auto lzw = [](const QByteArray &data) { return pdf::LZWEncode(data, 3); };
    // In run-length output FF repeats a byte 257 - 255 = 2 times, 02 announces three literals and
    // 80 ends the data. The LZW bytes hold the nine-bit codes 256, 65, 66, 258 (AB), 260 (ABA),
    // 257. ASCII85 shortens four zero bytes to "z", but not a partial group of three.
    const Case cases[] = {
        {"run-length pair", pdf::RunLengthEncode, "6161", "FF6180"},
        {"run-length literals", pdf::RunLengthEncode, "616263", "0261626380"},
        {"run-length mixed", pdf::RunLengthEncode, "61626263", "0061FF62006380"},
        {"lzw", lzw, "41424142414241", "80104850282404"},
        {"ascii85 group", pdf::ASCII85Encode, "4D616E20", "396A716F5E7E3E"},
        {"ascii85 partial", pdf::ASCII85Encode, "4D61", "396A6E7E3E"},
        {"ascii85 zeros", pdf::ASCII85Encode, "0000000001", "7A213C7E3E"},
        {"ascii85 short zeros", pdf::ASCII85Encode, "000000", "212121217E3E"},
        {"asciihex", pdf::ASCIIHexEncode, "0AFF", "30414646"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.encode(hex(c.input)).toHex().toUpper(), QByteArray(c.output)) << c.name;

    // A run holds at most 128 bytes (81). Of 130, two are left and form a second run; of 129, a
    // single one is left and goes out as a literal.
    EXPECT_EQ(pdf::RunLengthEncode(QByteArray(130, 'x')), hex("8178FF7880"));
    EXPECT_EQ(pdf::RunLengthEncode(QByteArray(129, 'x')), hex("8178007880"));
    EXPECT_EQ(pdf::HexToBytes("0aFf"), hex("0AFF"));
}

TEST(PdfFilters, LzwClearsItsTableAtEveryLevelsLimit)
{
    // Codes are read back here as a decoder with early change reads them.
    const auto decode = [](const QByteArray &data) {
        QByteArray out;
        std::vector<QByteArray> table;
        int width = 9, bits = 0;
        std::uint32_t value = 0;
        QByteArray previous;
        for (char byte : data) {
            value = (value << 8) | uchar(byte);
            bits += 8;
            while (bits >= width) {
                const int code = int((value >> (bits - width)) & ((1u << width) - 1));
                bits -= width;
                if (code == 257)
                    return out;
                if (code == 256) {
                    // Codes below 258 are bytes or control codes, so these entries just hold their
                    // places and new strings start at 258.
                    table.assign(258, QByteArray());
                    width = 9;
                    previous.clear();
                    continue;
                }
                // A code may name the entry still being built, as 260 does in ABABABA: it is then
                // the previous string plus its own first byte, AB + A.
                QByteArray entry = code < 256 ? QByteArray(1, char(code))
                                   : code < int(table.size()) ? table[code]
                                                              : previous + previous.left(1);
                out += entry;
                if (!previous.isEmpty())
                    table.push_back(previous + entry.left(1));
                previous = entry;
                // Early change: codes widen one entry sooner than the table needs, from 9 to 10
                // bits at 511 entries.
                if (table.size() + 1 >= (1u << width) && width < 12)
                    ++width;
            }
        }
        return QByteArray("unterminated");
    };
    // Two letters in three come from just four, so strings repeat and grow, and the input still
    // needs far more codes than a 12-bit table can hold.
    QByteArray input;
    QRandomGenerator g(4095);
    for (int i = 0; i < 60000; ++i)
        input.append(char('a' + g.bounded(i % 3 ? 4 : 26)));
    for (int level = 0; level <= 3; ++level) {
        const QByteArray encoded = pdf::LZWEncode(input, level);
        EXPECT_EQ(uchar(encoded[0]), 0x80) << level; // 256 in 9 bits opens every stream
        EXPECT_TRUE(decode(encoded) == input) << level;
    }
}
