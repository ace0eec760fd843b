#include "platform/xbase/Comparison.h"

#include "platform/xbase/Table.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace xbase {

namespace {

bool comparisonAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Every byte below 0x80, read in words; the last word may overlap the one before it.
bool comparisonAscii(QByteArrayView b)
{
    const char *p = b.data();
    const qsizetype n = b.size();
    const auto word = [](const char *at, std::size_t size) {
        std::uint64_t w = 0;
        std::memcpy(&w, at, size);
        return w;
    };
    std::uint64_t any = 0;
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 <= n; i += 8)
            any |= word(p + i, 8);
        any |= word(p + n - 8, 8);
    } else if (n >= 4) {
        any = word(p, 4) | word(p + n - 4, 4);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            any |= uchar(p[i]);
    }
    return (any & 0x8080808080808080ULL) == 0;
}

// Appends a key's part: its length, then its bytes, each copied once into the key. A key of two
// parts is made for each of millions of rows: gathered first on the stack, a part's copy into the
// key waited for the small writes that had just gathered it.
void comparisonPart(std::string &key, const char *bytes, std::size_t size)
{
    const auto length = quint32(size);
    key.append(reinterpret_cast<const char *>(&length), sizeof length);
    key.append(bytes, size);
}

} // namespace

bool sameText(QStringView a, QStringView b)
{
    return a.trimmed() == b.trimmed();
}

bool sameText(const Row &row, int column, QStringView wanted)
{
    const Column &c = row.column(column);
    if ((c.type == 'C' || c.type == 'V') && !c.binary && comparisonAscii(wanted) && !row.isNull(column)) {
        // Every code page read here keeps ASCII in its lower half.
        const QByteArrayView stored = row.trimmedBytes(column);
        const QStringView w = wanted.trimmed();
        if (stored.size() != w.size())
            return false;
        for (qsizetype i = 0; i < w.size(); ++i)
            if (uchar(stored[i]) != w[i].unicode())
                return false;
        return true;
    }
    const db::Value v = row.value(column);
    return !v.isNull() && sameText(v.toText(), wanted);
}

bool sameCode(const Row &row, int column, const db::Value &code)
{
    if (code.isNull() || row.isNull(column))
        return false;
    if (row.column(column).isNumeric()) {
        double wanted = 0;
        if (code.isNumeric()) {
            wanted = code.toDouble();
        } else {
            const QByteArray text = code.toText().trimmed().toLatin1();
            const char *end = text.constData() + text.size();
            if (text.isEmpty() || std::from_chars(text.constData(), end, wanted).ptr != end)
                return false;
        }
        return row.number(column) == wanted;
    }
    return sameText(row, column, code.toText());
}

bool appendCodeKey(const Row &row, int column, bool asNumber, std::string &key)
{
    if (row.isNull(column))
        return false;
    const Column &c = row.column(column);
    if (asNumber) {
        double v = 0;
        if (c.isNumeric()) {
            v = row.number(column);
        } else {
            const QByteArray text = row.value(column).toText().trimmed().toLatin1();
            const char *end = text.constData() + text.size();
            if (text.isEmpty() || std::from_chars(text.constData(), end, v).ptr != end)
                return false;
        }
        appendNumberKey(v, key);
        return true;
    }
    const QByteArrayView stored = row.trimmedBytes(column);
    if (!c.binary && (c.type == 'C' || c.type == 'V') && comparisonAscii(stored)) {
        comparisonPart(key, stored.data(), std::size_t(stored.size()));
    } else {
        const QByteArray utf8 = row.value(column).toText().trimmed().toUtf8();
        comparisonPart(key, utf8.constData(), std::size_t(utf8.size()));
    }
    return true;
}

void appendNumberKey(double value, std::string &key)
{
    if (value == 0)
        value = 0; // -0 and 0 are one code
    // The part comparisonPart makes of the value's eight bytes, of a size known here, so copied
    // as words.
    constexpr quint32 length = sizeof value;
    char part[sizeof length + sizeof value];
    std::memcpy(part, &length, sizeof length);
    std::memcpy(part + sizeof length, &value, sizeof value);
    key.append(part, sizeof part);
}

Movement movementOf(QStringView op)
{
    if (op.startsWith(QLatin1Char('E')))
        return Movement::Entry;
    if (op.startsWith(QLatin1Char('S')))
        return Movement::Exit;
    return Movement::Other;
}

Movement movementOf(const Row &row, int column)
{
    const Column &c = row.column(column);
    if (c.type == 'C' && !row.isNull(column)) {
        const QByteArrayView stored = row.bytes(column);
        return stored.startsWith('E') ? Movement::Entry : stored.startsWith('S') ? Movement::Exit : Movement::Other;
    }
    return movementOf(row.value(column).toText());
}

} // namespace xbase
