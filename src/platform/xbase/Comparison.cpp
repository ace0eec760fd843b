#include "platform/xbase/Comparison.h"

#include "platform/xbase/Table.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace xbase {

namespace {

bool comparisonAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Every byte below 0x80, eight at a time.
bool comparisonAscii(QByteArrayView b)
{
    const char *p = b.data();
    const char *const end = p + b.size();
    std::uint64_t any = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, p, 8);
        any |= eight;
    }
    for (; p != end; ++p)
        any |= uchar(*p);
    return (any & 0x8080808080808080ULL) == 0;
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
    // The part's length goes before it, filled in once the part is written.
    const std::size_t inicio = key.size();
    key.append(sizeof(quint32), '\0');
    const QByteArrayView stored = row.trimmedBytes(column);
    if (!c.binary && (c.type == 'C' || c.type == 'V') && comparisonAscii(stored)) {
        key.append(stored.data(), std::size_t(stored.size()));
    } else {
        const QByteArray utf8 = row.value(column).toText().trimmed().toUtf8();
        key.append(utf8.constData(), std::size_t(utf8.size()));
    }
    const quint32 length = quint32(key.size() - inicio - sizeof(quint32));
    std::memcpy(key.data() + inicio, &length, sizeof length);
    return true;
}

void appendNumberKey(double value, std::string &key)
{
    if (value == 0)
        value = 0; // -0 and 0 are one code
    const quint32 length = sizeof value;
    key.append(reinterpret_cast<const char *>(&length), sizeof length);
    key.append(reinterpret_cast<const char *>(&value), sizeof value);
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
