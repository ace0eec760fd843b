#include "platform/xbase/Table.h"

#include "platform/codepage/WindowsCodePages.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/xbase/XbaseError.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

namespace xbase {

struct TableData
{
    QString path;
    QString fileName;
    QString name;
    int version = 0;
    int codePage = 1252;
    std::array<char16_t, 256> characters{};
    int headerLength = 0;
    int recordLength = 0;
    qint64 records = 0;
    std::vector<Column> columns;
    int nullFlagsOffset = -1;
    int nullFlagsWidth = 0;
    mutable QFile file;

    // The memo file, found when a memo is first read.
    mutable bool memoLooked = false;
    mutable std::unique_ptr<QFile> memo;
    mutable QString memoName;
    mutable qint64 memoSize = 0;
    mutable int blockSize = 0;

    QString decode(QByteArrayView bytes, bool binary) const;
    bool dbaseMemos() const { return version == 0x83; }
    QByteArray readMemo(const Column &c, const char *field) const;
};

namespace {

constexpr int tableHeaderSize = 32;
constexpr int tableDescriptorSize = 32;
constexpr int tableBacklinkSize = 263;
constexpr int tableMemoHeaderSize = 512;
constexpr qint64 tableBlockBytes = 1 << 20; // read in blocks of about this many bytes

quint32 tableLe32(const char *p)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uchar(p[i]);
    return v;
}

quint32 tableBe32(const char *p)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | uchar(p[i]);
    return v;
}

bool tableBlank(QByteArrayView b)
{
    for (char c : b)
        if (c != ' ' && c != '\0')
            return false;
    return true;
}

// The code page a header's mark names, 0 for an unmarked table and -1 for a mark of a code page
// this layer has no table for (or no mark the format defines).
int tableCodePageOfMark(uchar mark)
{
    switch (mark) {
    case 0x00: return 0;
    // The DOS marks of each language, on the two DOS pages read here.
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return 437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37:
        return 850;
    case 0x03: case 0x57: case 0x58: case 0x59: return 1252;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    case 0xCC: return 1257;
    default: return -1;
    }
}

std::function<void(const QString &, int)> &tableMarkNotice()
{
    static std::function<void(const QString &, int)> notice;
    return notice;
}

bool tableKnownVersion(uchar v)
{
    return v == 0x30 || v == 0x31 || v == 0x32 || v == 0x03 || v == 0x83 || v == 0xF5;
}

// Widths a type allows: anything else is a header this layer cannot trust.
bool tableWidthFits(const Column &c)
{
    switch (c.type) {
    case 'D':
    case 'T':
    case 'Y':
    case 'B': return c.width == 8;
    case 'I': return c.width == 4;
    case 'L': return c.width == 1;
    case 'M':
    case 'G':
    case 'W':
    case 'P': return c.width == 4 || c.width == 10;
    case 'N':
    case 'F': return c.width >= 1 && c.width <= 20;
    default: return c.width >= 1;
    }
}

[[noreturn]] void tableBadHeader(const QString &file)
{
    throw Error(ErrorKind::BadHeader, file);
}

// The later formats state each field's place in the record, counted from the deletion flag: a
// table whose widths do not lead there would be read at the wrong places. Some writers left every
// place 0, or counted them from the first field; such a table is read by its widths, as long as
// they fill its record exactly.
void tableCheckPlaces(const QString &file, const std::vector<Column> &columns, const std::vector<quint32> &places,
                      int end, int recordLength)
{
    const auto every = [&](const std::function<bool(const Column &, quint32)> &agrees) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (!agrees(columns[i], places[i]))
                return false;
        return true;
    };
    if (every([](const Column &c, quint32 place) { return place == quint32(c.offset); }))
        return;
    const bool zeros = every([](const Column &, quint32 place) { return place == 0; });
    const bool fromFirst = every([](const Column &c, quint32 place) { return place == quint32(c.offset - 1); });
    if (zeros || fromFirst) {
        if (end != recordLength)
            throw Error(ErrorKind::WidthsDisagree, file, {}, QString::number(recordLength));
        return;
    }
    // Told by the first field whose place is neither its widths' nor that of the first field's
    // own reckoning.
    const bool firstFromZero = places[0] == 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (places[i] != quint32(columns[i].offset - (firstFromZero ? 1 : 0)))
            throw Error(ErrorKind::MisplacedField, file, columns[i].name, QString::number(places[i]));
}

// A mark read in the setting's code page is said once a run for each table.
void tableNoticeMark(const QString &path, const QString &fileName, uchar mark)
{
    static QSet<QString> told;
    static QMutex guard;
    {
        const QMutexLocker lock(&guard);
        if (told.contains(path))
            return;
        told.insert(path);
    }
    if (const auto &notice = tableMarkNotice())
        notice(fileName, mark);
}

std::shared_ptr<TableData> tableRead(const QString &path)
{
    auto d = std::make_shared<TableData>();
    d->path = path;
    d->fileName = QFileInfo(path).fileName();
    d->name = d->fileName.section(QLatin1Char('.'), 0, 0);
    d->file.setFileName(path);
    if (!QFileInfo(path).isFile() || !d->file.open(QIODevice::ReadOnly))
        throw Error(ErrorKind::MissingTable, d->fileName);
    const qint64 size = d->file.size();
    const QByteArray fixed = d->file.read(tableHeaderSize);
    if (fixed.size() < tableHeaderSize || !tableKnownVersion(uchar(fixed[0])))
        tableBadHeader(d->fileName);
    d->version = uchar(fixed[0]);
    const quint32 counted = tableLe32(fixed.constData() + 4);
    d->headerLength = uchar(fixed[8]) | (uchar(fixed[9]) << 8);
    d->recordLength = uchar(fixed[10]) | (uchar(fixed[11]) << 8);
    if (d->headerLength < tableHeaderSize + 1 || d->headerLength > size || d->recordLength < 1)
        tableBadHeader(d->fileName);
    const int marked = tableCodePageOfMark(uchar(fixed[29]));
    d->codePage = marked > 0 ? marked : defaultCodePage();
    if (marked < 0)
        tableNoticeMark(d->path, d->fileName, uchar(fixed[29]));
    for (int b = 0; b < 256; ++b) {
        // A byte the code page leaves undefined reads as the control character of its value.
        const int u = codepage::toUnicode(d->codePage, uchar(b));
        d->characters[std::size_t(b)] = char16_t(u < 0 ? b : u);
    }

    const QByteArray header = fixed + d->file.read(d->headerLength - tableHeaderSize);
    if (header.size() < d->headerLength)
        tableBadHeader(d->fileName);
    int at = tableHeaderSize;
    int offset = 1;
    bool ended = false;
    std::vector<Column> all;
    std::vector<quint32> displacements;
    while (at < d->headerLength) {
        if (header[at] == '\x0D') {
            ended = true;
            break;
        }
        if (at + tableDescriptorSize > d->headerLength)
            break;
        const char *p = header.constData() + at;
        Column c;
        c.name = QString::fromLatin1(p, qsizetype(qstrnlen(p, 11)));
        c.type = p[11];
        c.width = uchar(p[16]);
        c.decimals = uchar(p[17]);
        // A character field wider than 255 keeps the high byte of its width in the decimals.
        if (c.type == 'C' && c.decimals != 0) {
            c.width |= c.decimals << 8;
            c.decimals = 0;
        }
        const uchar flags = uchar(p[18]);
        c.nullable = (flags & 0x02) != 0;
        c.binary = (flags & 0x04) != 0;
        c.offset = offset;
        offset += c.width;
        if (c.name.isEmpty() || !tableWidthFits(c))
            tableBadHeader(d->fileName);
        displacements.push_back(tableLe32(p + 12));
        all.push_back(c);
        at += tableDescriptorSize;
    }
    if (!ended || all.empty())
        tableBadHeader(d->fileName);
    if (offset > d->recordLength)
        throw Error(ErrorKind::WidthsDisagree, d->fileName, {}, QString::number(d->recordLength));
    if (d->version == 0x30 || d->version == 0x31 || d->version == 0x32)
        tableCheckPlaces(d->fileName, all, displacements, offset, d->recordLength);

    // The hidden null flags: one bit for each V and Q column (its value is shorter than the
    // field), then one for each column that may be Null, in column order.
    int bit = 0;
    for (const Column &c : all) {
        if (c.type == '0') {
            d->nullFlagsOffset = c.offset;
            d->nullFlagsWidth = c.width;
            continue;
        }
        Column visible = c;
        if (c.type == 'V' || c.type == 'Q')
            visible.lengthBit = bit++;
        if (c.nullable)
            visible.nullBit = bit++;
        d->columns.push_back(visible);
    }
    if (d->nullFlagsOffset < 0) {
        for (Column &c : d->columns)
            c.nullBit = c.lengthBit = -1;
    } else if (bit > d->nullFlagsWidth * 8) {
        tableBadHeader(d->fileName);
    }

    // Another program may be appending: trust only the records the file holds whole.
    d->records = std::min<qint64>(counted, (size - d->headerLength) / d->recordLength);
    return d;
}

} // namespace

void setCodePageMarkNotice(std::function<void(const QString &fileName, int mark)> notice)
{
    tableMarkNotice() = std::move(notice);
}

int defaultCodePage()
{
    bool ok = false;
    const int cp = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                        QStringLiteral("PaginaCodigoTabelasExternas"))
                       .trimmed()
                       .toInt(&ok);
    return ok && (cp == 437 || cp == 850 || cp == 1250 || cp == 1251 || cp == 1252 || cp == 1253 || cp == 1254 || cp == 1257)
               ? cp
               : 1252;
}

QString TableData::decode(QByteArrayView bytes, bool binary) const
{
    if (binary)
        return QString::fromLatin1(bytes.data(), bytes.size());
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (char b : bytes)
        *o++ = QChar(characters[uchar(b)]);
    return out;
}

QByteArray TableData::readMemo(const Column &c, const char *field) const
{
    quint32 block = 0;
    if (c.width == 4) {
        block = tableLe32(field);
    } else {
        const QByteArrayView digits = trimmedField(QByteArrayView(field, c.width));
        if (!digits.isEmpty() && std::from_chars(digits.data(), digits.data() + digits.size(), block).ptr != digits.data() + digits.size())
            throw Error(ErrorKind::BadBlock, fileName, c.name, QString::fromLatin1(digits.data(), digits.size()));
    }
    if (block == 0)
        return {};
    if (!memoLooked) {
        memoLooked = true;
        const QFileInfo table(path);
        // dBase III keeps its memos in a .dbt file of 512-byte blocks, each memo ended by 0x1A.
        const QString suffix = dbaseMemos() ? QStringLiteral(".dbt") : QStringLiteral(".fpt");
        const QString found = fs::findInFolder(table.absolutePath(), table.completeBaseName() + suffix);
        memoName = found.isEmpty() ? table.completeBaseName() + suffix : QFileInfo(found).fileName();
        auto f = std::make_unique<QFile>(found);
        if (!found.isEmpty() && f->open(QIODevice::ReadOnly)) {
            const QByteArray head = f->read(8);
            memoSize = f->size();
            blockSize = dbaseMemos() ? 512 : head.size() == 8 ? (uchar(head[6]) << 8) | uchar(head[7]) : 0;
            memo = std::move(f);
        }
    }
    if (!memo)
        throw Error(ErrorKind::MissingMemo, memoName, c.name);
    if (dbaseMemos()) {
        const qint64 at = qint64(block) * blockSize;
        if (at < blockSize || at >= memoSize)
            throw Error(ErrorKind::BadBlock, memoName, c.name, QString::number(block));
        memo->seek(at);
        QByteArray data;
        while (memo->pos() < memoSize) {
            const QByteArray piece = memo->read(blockSize);
            if (piece.isEmpty())
                throw Error(ErrorKind::Unreadable, memoName, c.name);
            const qsizetype end = piece.indexOf('\x1A');
            if (end >= 0) {
                data += piece.left(end);
                return data;
            }
            data += piece;
        }
        // A memo running to the end of the file ends there.
        return data;
    }
    const qint64 at = qint64(block) * blockSize;
    if (blockSize == 0 || at < tableMemoHeaderSize || at + 8 > memoSize)
        throw Error(ErrorKind::BadBlock, memoName, c.name, QString::number(block));
    memo->seek(at);
    const QByteArray head = memo->read(8);
    const qint64 length = head.size() == 8 ? qint64(tableBe32(head.constData() + 4)) : -1;
    if (length < 0 || at + 8 + length > memoSize)
        throw Error(ErrorKind::BadBlock, memoName, c.name, QString::number(block));
    QByteArray data = memo->read(length);
    if (data.size() != length)
        throw Error(ErrorKind::BadBlock, memoName, c.name, QString::number(block));
    return data;
}

bool Column::isNumeric() const
{
    return type == 'N' || type == 'F' || type == 'I' || type == 'Y' || type == 'B';
}

bool Column::isMemo() const
{
    return type == 'M' || type == 'G' || type == 'W' || type == 'P';
}

Table Table::open(const QString &folder, const QString &name)
{
    QString file = name.trimmed();
    if (!file.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        file += QStringLiteral(".dbf");
    // A table of the folder, never a path that leads out of it.
    const bool plain = !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) && !file.startsWith(QLatin1Char('.'));
    const QString found = plain ? fs::findInFolder(fs::localPath(folder), file) : QString();
    if (found.isEmpty())
        throw Error(ErrorKind::MissingTable, file);
    return openFile(found);
}

Table Table::openFile(const QString &path)
{
    Table t;
    t.m_data = tableRead(path);
    return t;
}

QString Table::path() const { return m_data ? m_data->path : QString(); }
QString Table::fileName() const { return m_data ? m_data->fileName : QString(); }
QString Table::name() const { return m_data ? m_data->name : QString(); }
int Table::version() const { return m_data ? m_data->version : 0; }
int Table::codePage() const { return m_data ? m_data->codePage : 0; }
qint64 Table::recordCount() const { return m_data ? m_data->records : 0; }

const std::vector<Column> &Table::columns() const
{
    static const std::vector<Column> none;
    return m_data ? m_data->columns : none;
}

const Column &Table::column(int index) const
{
    return columns().at(std::size_t(index));
}

int Table::columnIndex(const QString &name) const
{
    const std::vector<Column> &cs = columns();
    for (std::size_t i = 0; i < cs.size(); ++i)
        if (cs[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int Table::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw Error(ErrorKind::MissingColumn, fileName(), name);
    return i;
}

void Table::scan(const std::function<bool(const Row &)> &visit, bool withDeleted) const
{
    Cursor rows(*this, withDeleted);
    while (const Row *row = rows.next())
        if (!visit(*row))
            return;
}

namespace {

std::atomic<quint64> tableWalksBegun{0};

} // namespace

quint64 walksBegun()
{
    return tableWalksBegun.load(std::memory_order_relaxed);
}

Table::Cursor::Cursor(const Table &table, bool withDeleted)
    : m_table(&table), m_data(table.m_data.get()), m_columns(m_data ? &m_data->columns : nullptr), m_withDeleted(withDeleted)
{
    tableWalksBegun.fetch_add(1, std::memory_order_relaxed);
    if (!m_data || m_data->records == 0) {
        m_last = true;
        return;
    }
    m_length = m_data->recordLength;
    m_flagsOffset = m_data->nullFlagsOffset;
}

bool Table::Cursor::readBlock()
{
    const TableData &d = *m_data;
    if (m_read >= d.records)
        return false;
    const qint64 perBlock = std::max<qint64>(1, tableBlockBytes / d.recordLength);
    const qint64 want = std::min(perBlock, d.records - m_read);
    m_buffer.resize(want * d.recordLength);
    // Positioned each time: a visit may walk the same table meanwhile.
    const qint64 got = d.file.seek(d.headerLength + m_read * d.recordLength) ? d.file.read(m_buffer.data(), m_buffer.size()) : -1;
    if (got < 0)
        throw Error(ErrorKind::Unreadable, d.fileName);
    // A file cut short meanwhile ends the walk at its last whole record.
    const qint64 whole = got / d.recordLength;
    m_read += whole;
    m_last = whole < want;
    m_at = m_buffer.constData();
    m_end = m_at + whole * d.recordLength;
    return whole > 0;
}

bool Row::blankDay(const Column &c) const
{
    const QByteArrayView field(m_record + c.offset, c.width);
    return tableBlank(field) || (c.type == 'D' && field == QByteArrayView("00000000"));
}

db::Value Row::value(int column) const
{
    const Column &c = m_data->columns.at(std::size_t(column));
    if (isNull(column))
        return {};
    const char *field = m_record + c.offset;
    const QByteArrayView raw(field, c.width);
    const auto bad = [&](QByteArrayView shown) {
        return Error(ErrorKind::BadValue, m_data->fileName, c.name, QString::fromLatin1(shown.data(), shown.size()));
    };
    switch (c.type) {
    case 'C': {
        qsizetype end = raw.size();
        while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0'))
            --end;
        return m_data->decode(raw.first(end), c.binary);
    }
    case 'V':
    case 'Q': {
        qsizetype length = raw.size();
        if (flag(c.lengthBit)) {
            length = uchar(raw.back());
            if (length >= raw.size())
                throw bad(raw);
        }
        return m_data->decode(raw.first(length), c.type == 'Q' || c.binary);
    }
    case 'N':
    case 'F': {
        const QByteArrayView digits = trimmedField(raw);
        if (digits.isEmpty())
            return 0.0;
        const char *begin = digits.data();
        const char *end = begin + digits.size();
        if (*begin == '+')
            ++begin;
        double v = 0;
        const auto read = std::from_chars(begin, end, v);
        if (begin == end || read.ec != std::errc() || read.ptr != end)
            throw bad(digits);
        return v;
    }
    case 'D': {
        bool ok = false;
        const int ymd = QByteArray(raw.data(), raw.size()).toInt(&ok);
        const QDate day(ymd / 10000, ymd / 100 % 100, ymd % 100);
        if (!ok || raw.size() != 8 || !day.isValid())
            throw bad(raw);
        return day;
    }
    case 'T': {
        const qint32 julian = qint32(tableLe32(field));
        const qint32 ms = qint32(tableLe32(field + 4));
        const QDate day = QDate::fromJulianDay(julian);
        if (!day.isValid() || ms < 0 || ms >= 86400000)
            throw bad(raw.toByteArray().toHex());
        return QDateTime(day, QTime::fromMSecsSinceStartOfDay(ms));
    }
    case 'I': return qint64(qint32(tableLe32(field)));
    case 'Y': {
        qint64 units = 0;
        std::memcpy(&units, field, 8);
        return double(qFromLittleEndian(units)) / 10000.0;
    }
    case 'B': {
        quint64 bits = 0;
        std::memcpy(&bits, field, 8);
        bits = qFromLittleEndian(bits);
        double v = 0;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    case 'L': {
        const char l = field[0];
        return l == 'T' || l == 't' || l == 'Y' || l == 'y';
    }
    case 'M': return m_data->decode(m_data->readMemo(c, field), c.binary);
    case 'G':
    case 'W':
    case 'P': return m_data->decode(m_data->readMemo(c, field), true);
    default: throw bad(raw);
    }
}

namespace {

// The plain digits of a number field ("-1234.50"), read without the general parser: a whole part
// and decimals of at most 15 digits in all are exact in a double, and so is a power of ten up to
// 10^15, so their quotient is the nearest double to the written number, as the parser's is. Any
// other form is left to the parser (nothing answered).
std::optional<double> tableNumeroSimples(const char *p, const char *fim)
{
    static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negativo = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    std::uint64_t mantissa = 0;
    const char *q = p;
    for (; q != fim && unsigned(*q - '0') < 10; ++q)
        mantissa = mantissa * 10 + std::uint64_t(*q - '0');
    std::ptrdiff_t algarismos = q - p, decimais = 0;
    if (q != fim && *q == '.') {
        const char *inicio = ++q;
        for (; q != fim && unsigned(*q - '0') < 10; ++q)
            mantissa = mantissa * 10 + std::uint64_t(*q - '0');
        decimais = q - inicio;
        algarismos += decimais;
    }
    if (q != fim || algarismos == 0 || algarismos > 15)
        return std::nullopt;
    const double v = double(mantissa) / potencias[decimais];
    return negativo ? -v : v;
}

// The value of eight digit characters, the first in the word's lowest byte: the digits are paired,
// then the pairs, then the fours, each step a multiplication.
std::uint32_t tableValorOito(std::uint64_t w)
{
    w -= 0x3030303030303030ULL;
    w = w * 10 + (w >> 8);
    w = ((w & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) + ((w >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >> 32;
    return std::uint32_t(w);
}

// The number of a field as its column writes it ("  -1234.50" in a field of two decimals):
// blanks, a sign perhaps, digits, the point before the column's last digits, and nothing after.
// Sums read millions of them, of a few digits more or less each, so the field is read as two
// words ending where it ends, with no step that depends on how many digits it has. The value is
// the quotient tableNumeroSimples takes of the same digits. Only a field of at most 16 bytes with
// 16 of the record's own bytes up to its end, and at most 7 decimals, is read here; any other
// form is left to tableNumeroSimples (false).
bool tableNumeroNoCampo(const char *registo, const Column &c, double &valor)
{
    static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    // Of a word, its last n bytes (the highest).
    static constexpr std::uint64_t ultimos[] = {0,
                                                0xFF00000000000000ULL,
                                                0xFFFF000000000000ULL,
                                                0xFFFFFF0000000000ULL,
                                                0xFFFFFFFF00000000ULL,
                                                0xFFFFFFFFFF000000ULL,
                                                0xFFFFFFFFFFFF0000ULL,
                                                0xFFFFFFFFFFFFFF00ULL,
                                                0xFFFFFFFFFFFFFFFFULL};
    constexpr std::uint64_t brancos = 0x2020202020202020ULL, zeros = 0x3030303030303030ULL;
    // The words are read as the file's little-endian bytes.
    if constexpr (std::endian::native != std::endian::little)
        return false;
    const int largura = c.width, decimais = c.decimals;
    if (largura > 16 || c.offset + largura < 16 || decimais > 7 || decimais >= largura)
        return false;
    // The field's last sixteen bytes, its first at the lowest byte of `baixa`; what of them comes
    // before the field reads as blanks.
    const char *fim = registo + c.offset + largura;
    std::uint64_t baixa = 0, alta = 0;
    std::memcpy(&baixa, fim - 16, 8);
    std::memcpy(&alta, fim - 8, 8);
    const std::uint64_t campoAlta = ultimos[std::min(largura, 8)], campoBaixa = ultimos[std::max(largura - 8, 0)];
    alta = (alta & campoAlta) | (brancos & ~campoAlta);
    baixa = (baixa & campoBaixa) | (brancos & ~campoBaixa);
    if (decimais > 0) {
        // The point at its place, taken out: what stands before it moves up a byte.
        if (char(alta >> (8 * (7 - decimais))) != '.')
            return false;
        const std::uint64_t antes = ~ultimos[decimais + 1];
        alta = (alta & ultimos[decimais]) | ((alta & antes) << 8) | (baixa >> 56);
        baixa = (baixa << 8) | 0x20;
    }
    // The top bit of each byte that is no digit (b ^ '0' is 0 to 9 for the digits alone), with no
    // carry from one byte into the next.
    const auto naoAlgarismos = [](std::uint64_t x) {
        const std::uint64_t y = x ^ zeros;
        return (((y & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | y) & 0x8080808080808080ULL;
    };
    const std::uint64_t naoAlta = naoAlgarismos(alta), naoBaixa = naoAlgarismos(baixa);
    // The digits that end the field, the decimals among them.
    const int algarismos = naoAlta ? std::countl_zero(naoAlta) / 8 : 8 + std::countl_zero(naoBaixa) / 8;
    if (algarismos == 0 || algarismos > 15 || algarismos < decimais)
        return false;
    // What stands before the digits, moved to the top: a sign or a blank, then blanks or NULs alone
    // (the bytes moved in are NULs).
    const int passo = 8 * algarismos;
    const std::uint64_t antesAlta = passo >= 64 ? baixa << (passo - 64) : (alta << passo) | (baixa >> (64 - passo));
    const std::uint64_t antesBaixa = passo >= 64 ? 0 : baixa << passo;
    const char sinal = char(antesAlta >> 56);
    if (((antesAlta & 0x00DFDFDFDFDFDFDFULL) | (antesBaixa & 0xDFDFDFDFDFDFDFDFULL)) != 0 ||
        !(sinal == ' ' || sinal == '\0' || sinal == '-' || sinal == '+'))
        return false;
    // The digits alone, the bytes before them made zeros.
    const std::uint64_t mantidosAlta = ultimos[std::min(algarismos, 8)], mantidosBaixa = ultimos[std::max(algarismos - 8, 0)];
    const std::uint64_t mantissa = std::uint64_t(tableValorOito((baixa & mantidosBaixa) | (zeros & ~mantidosBaixa))) * 100000000ULL +
                                   tableValorOito((alta & mantidosAlta) | (zeros & ~mantidosAlta));
    // A whole number is its mantissa, with no division.
    const double v = decimais > 0 ? double(mantissa) / potencias[decimais] : double(mantissa);
    valor = sinal == '-' ? -v : v;
    return true;
}

} // namespace

namespace {

// The number of a field that is not in its column's form, or not a number field: apart, so that
// the usual field's reading keeps no room for the parser's and the value's work.
[[gnu::noinline]] double tableNumeroLido(const Row &row, int column, bool campoNumero)
{
    if (campoNumero) {
        const QByteArrayView digits = row.trimmedBytes(column);
        if (digits.isEmpty())
            return 0.0;
        if (const std::optional<double> v = tableNumeroSimples(digits.data(), digits.data() + digits.size()))
            return *v;
    }
    return row.value(column).toDouble();
}

} // namespace

double Row::number(int column) const
{
    const Column &c = at(column);
    // Sums read millions of these: the usual field is read here, the rest as value reads it.
    const bool campoNumero = (c.type == 'N' || c.type == 'F') && !flag(c.nullBit);
    double v = 0;
    if (campoNumero && tableNumeroNoCampo(m_record, c, v))
        return v;
    return tableNumeroLido(*this, column, campoNumero);
}

} // namespace xbase
