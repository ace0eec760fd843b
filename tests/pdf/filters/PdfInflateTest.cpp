#include "pdf/filters/PdfFlate.h"
#include "pdf/filters/PdfInflate.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Deflate bits by hand: values least significant bit first, Huffman codes most significant first.
class BitWriter
{
public:
    BitWriter &bits(unsigned value, int n)
    {
        for (int i = 0; i < n; ++i)
            put((value >> i) & 1);
        return *this;
    }
    BitWriter &code(unsigned value, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            put((value >> i) & 1);
        return *this;
    }
    BitWriter &align()
    {
        while (m_count)
            put(0);
        return *this;
    }
    BitWriter &bytes(const QByteArray &b)
    {
        align();
        m_out += b;
        return *this;
    }
    QByteArray data()
    {
        align();
        return m_out;
    }

private:
    void put(unsigned bit)
    {
        m_byte |= bit << m_count;
        if (++m_count == 8) {
            m_out.append(char(m_byte));
            m_byte = 0;
            m_count = 0;
        }
    }
    QByteArray m_out;
    unsigned m_byte = 0;
    int m_count = 0;
};

// A fixed-code literal (0..143 only) and the end of block.
void fixedLiteral(BitWriter &w, unsigned byte)
{
    w.code(0x30 + byte, 8);
}
void fixedEnd(BitWriter &w)
{
    w.code(0, 7);
}

QByteArray storedBlock(const QByteArray &payload, unsigned nlen, bool final = true)
{
    BitWriter w;
    w.bits(final, 1).bits(0, 2).align();
    const unsigned len = unsigned(payload.size());
    QByteArray header;
    header.append(char(len & 0xFF)).append(char(len >> 8)).append(char(nlen & 0xFF)).append(char(nlen >> 8));
    return w.bytes(header + payload).data();
}

struct Outcome
{
    int result;
    QByteArray data;
};

Outcome inflated(QByteArray data)
{
    const int result = pdf::Inflate(data);
    return {result, data};
}

QByteArray zlibRaw(const QByteArray &input, int level)
{
    uLongf size = compressBound(uLong(input.size()));
    QByteArray out(qsizetype(size), 0);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(input.constData()),
              uLong(input.size()), level);
    out.resize(qsizetype(size));
    return out.mid(2); // the callers drop the zlib header
}

} // namespace

TEST(PdfInflate, StoredFixedAndDynamicBlocksAsWritten)
{
    EXPECT_EQ(inflated(storedBlock("hello", 65530)).result, pdf::InflateOk);
    EXPECT_EQ(inflated(storedBlock("hello", 65530)).data, "hello");
    const Outcome mismatch = inflated(storedBlock("hello", 0));
    EXPECT_EQ(mismatch.result, pdf::InflateStoredLength);
    EXPECT_EQ(mismatch.data, "hello");

    // A stored block after a Huffman block starts at the next whole byte.
    BitWriter two;
    two.bits(0, 1).bits(1, 2);
    fixedLiteral(two, 'x');
    fixedEnd(two);
    two.bits(1, 1).bits(0, 2).bytes(QByteArray::fromHex("0200FDFF") + "yz");
    const QByteArray afterHuffman = two.data();
    EXPECT_EQ(inflated(afterHuffman).data, "xyz");

    // One literal, then a match of 258 at distance 1: 259 copies.
    BitWriter run;
    run.bits(1, 1).bits(1, 2);
    fixedLiteral(run, 'r');
    run.code(0xC5, 8);  // length code 285: 258
    run.code(0, 5);     // distance code 0: 1
    fixedEnd(run);
    EXPECT_EQ(inflated(run.data()).data, QByteArray(259, 'r'));

    // Nothing but the end of a block decodes to nothing; bytes after the final block are ignored.
    BitWriter empty;
    empty.bits(1, 1).bits(1, 2);
    fixedEnd(empty);
    const Outcome nothing = inflated(empty.data() + "trailing");
    EXPECT_EQ(nothing.result, pdf::InflateOk);
    EXPECT_TRUE(nothing.data.isEmpty());

    // A dynamic block whose distance code is one code of one bit (incomplete) decodes normally:
    // literals 'a' (1 bit), end and length 3 (2 bits each); distance 1.
    BitWriter dynamic;
    dynamic.bits(1, 1).bits(2, 2).bits(1, 5).bits(0, 5).bits(14, 4);
    // Code-length code lengths in their order: 18 gets 1 bit, 1 and 2 get 2 bits.
    for (int symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1})
        dynamic.bits(symbol == 18 ? 1 : (symbol == 1 || symbol == 2) ? 2 : 0, 3);
    dynamic.code(0, 1).bits(97 - 11, 7);          // 97 zeros
    dynamic.code(2, 2);                           // 'a': 1
    dynamic.code(0, 1).bits(127, 7);              // 138 zeros
    dynamic.code(0, 1).bits(20 - 11, 7);          // 20 zeros: up to 255
    dynamic.code(3, 2).code(3, 2);                // 256 and 257: 2
    dynamic.code(2, 2);                           // distance 0: 1
    dynamic.code(0, 1).code(3, 2).code(0, 1);     // 'a', length 3, distance 1
    dynamic.code(2, 2);                           // end
    const Outcome single = inflated(dynamic.data());
    EXPECT_EQ(single.result, pdf::InflateOk);
    EXPECT_EQ(single.data, "aaaa");

    // Nineteen code-length lengths read with the buffer holding 56 bits: a fixed block of five
    // 9-bit literals puts the dynamic header's end on a byte, and its 57 bits of lengths (15 given
    // a length it never uses) must be read whole.
    BitWriter nineteen;
    nineteen.bits(0, 1).bits(1, 2);
    for (int i = 0; i < 5; ++i)
        nineteen.code(0x190 + (200 - 144), 9); // byte 200
    fixedEnd(nineteen);
    nineteen.bits(1, 1).bits(2, 2).bits(1, 5).bits(0, 5).bits(15, 4);
    for (int symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15})
        nineteen.bits(symbol == 18 || symbol == 1 || symbol == 2 || symbol == 15 ? 2 : 0, 3);
    // Two-bit codes in symbol order: 1 is 00, 2 is 01, 15 is 10, 18 is 11.
    nineteen.code(3, 2).bits(97 - 11, 7);         // 97 zeros
    nineteen.code(1, 2);                          // 'a': 2
    nineteen.code(3, 2).bits(127, 7);             // 138 zeros
    nineteen.code(3, 2).bits(20 - 11, 7);         // 20 zeros: up to 255
    nineteen.code(1, 2).code(0, 2);               // 256: 2, 257: 1
    nineteen.code(0, 2);                          // distance 0: 1
    // Literal 'a' is 10, end 11, length 3 is 0; the distance code has one bit.
    nineteen.code(2, 2).code(0, 1).code(0, 1).code(2, 2).code(3, 2);
    const Outcome afterNineteen = inflated(nineteen.data() + QByteArray(8, 0));
    EXPECT_EQ(afterNineteen.result, pdf::InflateOk);
    EXPECT_EQ(afterNineteen.data, QByteArray(5, char(200)) + "aaaaa");

    // Two calls on one input each start afresh.
    EXPECT_EQ(inflated(storedBlock("one", 0xFFFF ^ 3)).data, "one");
    EXPECT_EQ(inflated(storedBlock("two", 0xFFFF ^ 3)).data, "two");
}

TEST(PdfInflate, DamagedDataEndsWithAnErrorResult)
{
    QByteArray longRun(40000, 'b');
    BitWriter far;
    far.bits(0, 1).bits(0, 2).align();
    far.bytes(QByteArray::fromHex("409CBF63") + longRun); // stored, 40000 bytes
    far.bits(1, 1).bits(1, 2);
    far.code(0x01, 7);               // length 3
    far.code(30, 5).bits(0, 14);     // distance code 30: 32769
    fixedEnd(far);
    const Outcome deflate64Distance = inflated(far.data());
    EXPECT_EQ(deflate64Distance.result, pdf::InflateOk);
    EXPECT_EQ(deflate64Distance.data.size(), 40003);

    BitWriter before;
    before.bits(1, 1).bits(1, 2);
    fixedLiteral(before, 'a');
    before.code(0x01, 7).code(1, 5); // length 3 at distance 2: before the first byte
    fixedEnd(before);

    BitWriter code286;
    code286.bits(1, 1).bits(1, 2).code(0xC6, 8);

    BitWriter repeatFirst; // code lengths that start with a repeat of nothing
    repeatFirst.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(0, 4);
    for (int symbol : {16, 17, 18, 0})
        repeatFirst.bits(symbol == 16 || symbol == 0 ? 1 : 0, 3);
    repeatFirst.code(1, 1).bits(0, 2);

    BitWriter oversubscribed; // three code-length codes of one bit
    oversubscribed.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(0, 4);
    for (int i = 0; i < 4; ++i)
        oversubscribed.bits(i < 3 ? 1 : 0, 3);

    BitWriter reserved; // a block of type 3, then a stored one
    reserved.bits(0, 1).bits(3, 2).bits(1, 1).bits(0, 2).bytes(QByteArray::fromHex("0100FEFF") + "x");
    const QByteArray whole = zlibRaw(QByteArray(5000, 'q') + "tail of the content", 6);
    struct Case
    {
        const char *name;
        QByteArray data;
        int result;
    } cases[] = {
        {"no input", QByteArray(), pdf::InflateEndedEarly},
        {"cut in the middle", whole.left(whole.size() / 2), pdf::InflateEndedEarly},
        {"stored block longer than its input", storedBlock("abc", 0xFFFF ^ 3).left(6), pdf::InflateEndedEarly},
        {"distance before the first byte", before.data(), pdf::InflateBadDistance},
        {"length code 286", code286.data(), pdf::InflateBadCode},
        {"repeat with no previous length", repeatFirst.data(), pdf::InflateBadTables},
        {"over-subscribed code", oversubscribed.data(), pdf::InflateBadTables},
        {"reserved block type", reserved.data(), pdf::InflateReservedBlock},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inflated(c.data).result, c.result);
    }
    EXPECT_EQ(inflated(reserved.data()).data, "x");

    // One call gives out at most 64 MiB, however little input asks for more.
    const QByteArray bomb = zlibRaw(QByteArray(pdf::InflateLimit + 1, 0), 9);
    const Outcome large = inflated(bomb);
    EXPECT_EQ(large.result, pdf::InflateTooLarge);
    EXPECT_LE(large.data.size(), pdf::InflateLimit);
    EXPECT_EQ(inflated(zlibRaw(QByteArray(pdf::InflateLimit, 0), 9)).result, pdf::InflateOk);
}

TEST(PdfInflate, GivesBackWhatOurFlateAndZlibCompressed)
{
    QByteArray random(70000, 0);
    QRandomGenerator seeded(72);
    for (char &c : random)
        c = char(seeded.bounded(256));
    QByteArray page;
    for (int row = 0; page.size() < 60000; ++row)
        page += "BT /F1 9 Tf 40 " + QByteArray::number(700 - row * 0.55, 'f', 3) + " Td (Artigo "
                + QByteArray::number(row * 7 % 1000) + ") Tj ET\r";
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    const std::vector<std::pair<const char *, QByteArray>> inputs = {
        {"one byte", "q"}, {"all byte values", allBytes}, {"run of 259", QByteArray(259, 'r')},
        {"run of 100000", QByteArray(100000, 'r')}, {"page content", page}, {"random", random},
    };
    for (const auto &[name, input] : inputs) {
        for (int level = 0; level <= 5; ++level) {
            SCOPED_TRACE(std::string(name) + " ours " + std::to_string(level));
            const Outcome back = inflated(pdf::FlateEncode(input, level).mid(2));
            EXPECT_EQ(back.result, pdf::InflateOk);
            EXPECT_TRUE(back.data == input);
        }
        for (int level : {1, 6, 9}) {
            SCOPED_TRACE(std::string(name) + " zlib " + std::to_string(level));
            const Outcome back = inflated(zlibRaw(input, level));
            EXPECT_EQ(back.result, pdf::InflateOk);
            EXPECT_TRUE(back.data == input);
        }
    }
}

namespace {

// Raw deflate as zlib writes it with the given level, strategy and memory level (which sets how
// many symbols a block holds, and so how many block headers a stream has).
QByteArray zlibRaw(const QByteArray &input, int level, int strategy, int memLevel)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, memLevel, strategy) != Z_OK)
        return {};
    // The bound is zlib's own, and some room over it for its smallest buffers' stored blocks.
    QByteArray out(qsizetype(deflateBound(&z, uLong(input.size()))) + 1024, 0);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    z.avail_in = uInt(input.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return status == Z_STREAM_END ? out : QByteArray();
}

// zlib's own reading of raw deflate: the oracle the decoder is held to.
QByteArray zlibInflated(const QByteArray &raw)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        return {};
    QByteArray out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    z.avail_in = uInt(raw.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? out : QByteArray();
}

} // namespace

TEST(PdfInflate, ReadsBackEveryStreamZlibWrites)
{
    QRandomGenerator seeded(202);
    // Bytes drawn with halving odds: blocks whose codes run to fifteen bits, so that their headers
    // send all nineteen code-length lengths.
    QByteArray skewed(100000, 0);
    for (char &c : skewed) {
        int b = 0;
        while (b < 40 && seeded.bounded(2))
            ++b;
        c = char('A' + b);
    }
    QByteArray words;
    const char *vocabulary[] = {"betão ", "armadura ", "cofragem ", "m3 ", "kg ", "12,50 ", "\r\n", "Artigo "};
    while (words.size() < 40000)
        words += vocabulary[seeded.bounded(8)] + QByteArray::number(seeded.bounded(1 << (seeded.bounded(16) + 1)));
    QByteArray noise(50000, 0);
    for (char &c : noise)
        c = char(seeded.bounded(256));
    const std::vector<std::pair<const char *, QByteArray>> inputs = {
        {"empty", QByteArray()}, {"one byte", "q"}, {"a sentence", "Betão C25/30 em fundações, incluindo cofragem."},
        {"run of 70000", QByteArray(70000, 'r')}, {"skewed", skewed}, {"words", words}, {"noise", noise},
    };
    const std::pair<const char *, int> strategies[] = {
        {"default", Z_DEFAULT_STRATEGY}, {"filtered", Z_FILTERED}, {"huffman only", Z_HUFFMAN_ONLY},
        {"rle", Z_RLE}, {"fixed", Z_FIXED},
    };
    int streams = 0;
    for (const auto &[name, input] : inputs) {
        for (const auto &[strategyName, strategy] : strategies) {
            for (int level = 0; level <= 9; ++level) {
                for (int memLevel : {1, 8}) {
                    SCOPED_TRACE(std::string(name) + ", " + strategyName + ", level " + std::to_string(level)
                                 + ", memory " + std::to_string(memLevel));
                    const QByteArray raw = zlibRaw(input, level, strategy, memLevel);
                    ASSERT_FALSE(raw.isEmpty());
                    ASSERT_EQ(zlibInflated(raw), input);
                    const Outcome back = inflated(raw);
                    ASSERT_EQ(back.result, pdf::InflateOk);
                    ASSERT_TRUE(back.data == input);
                    ++streams;
                }
            }
        }
    }
    EXPECT_EQ(streams, 7 * 5 * 10 * 2);
}
