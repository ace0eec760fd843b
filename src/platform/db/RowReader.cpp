/*
 * Reads query results one row at a time without keeping them, through cell readers the engine
 * makes once for the column kinds. A RowReader prepares, checks and binds its statement when
 * constructed; next() then has to return true before the cells are read, and each call moves the
 * same readers to another row. The forEachRow functions check table and field names against the
 * database, then walk the table in a fixed order and hand each row to a callback. The helpers at
 * the top turn stored bytes into text and dates.
 */
#include "platform/db/RowReader.h"

#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/LoadedRecord.h"

#include <QStringDecoder>

#include <array>
#include <optional>
#include <vector>

namespace db {

// c has to be below 128, the size of the table. The strings are built once, on the first call, and
// a copy of one shares its data instead of allocating.
const QString &sharedLetter(unsigned char c)
{
    static const std::array<QString, 128> letras = [] {
        std::array<QString, 128> l;
        for (std::size_t i = 0; i < l.size(); ++i)
            l[i] = QString(QChar(char16_t(i)));
        return l;
    }();
    return letras[c];
}

// Accepts exactly "2024-03-05" or "2024-03-05 14:30:00"; a date alone gives midnight. On anything
// else it returns false and leaves day and time as they were.
bool storedDateForm(std::string_view text, QDate &day, QTime &time)
{
    const char *p = text.data();
    const std::size_t n = text.size();
    // Gives -1 at the first character that is not a digit, so signs and spaces are refused: "05"
    // gives 5, " 5" gives -1.
    const auto digitos = [p](int de, int conta) {
        int v = 0;
        for (int k = de; k < de + conta; ++k) {
            if (p[k] < '0' || p[k] > '9')
                return -1;
            v = v * 10 + (p[k] - '0');
        }
        return v;
    };
    // The length is tested first, which keeps the fixed positions read here and below inside the
    // text.
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-')
        return false;
    const int ano = digitos(0, 4), mes = digitos(5, 2), d = digitos(8, 2);
    if (ano < 0 || mes < 0 || d < 0)
        return false;
    QTime t(0, 0);
    if (n == 19) {
        const int h = digitos(11, 2), m = digitos(14, 2), s = digitos(17, 2);
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':' || h < 0 || h >= 24 || m < 0 || m >= 60 || s < 0 || s >= 60)
            return false;
        t = QTime(h, m, s);
    }
    // The digits alone allow 2023-02-30; QDate refuses it, and year 0 as well.
    const QDate lido(ano, mes, d);
    if (!lido.isValid())
        return false;
    day = lido;
    time = t;
    return true;
}

void appendStoredText(std::string_view text, QString &to)
{
    // The OR of the bytes reaches 0x80 as soon as one of them is not ASCII. Pure ASCII, and empty
    // text, can then skip the decoder.
    unsigned char letras = 0;
    for (const char c : text)
        letras |= static_cast<unsigned char>(c);
    if (letras < 0x80) {
        to.append(QLatin1StringView(text.data(), qsizetype(text.size())));
        return;
    }
    // Decoded in place, at the end of to: a UTF-8 text never takes more UTF-16 units than bytes.
    // No state is kept from a text to the next, as with fromUtf8, not even the count of bad bytes.
    static thread_local QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    utf8.resetState();
    const qsizetype antes = to.size();
    // Makes room for the worst case, then cuts off what was not used: "é" is two bytes but one
    // unit, so one place is dropped. The pointer is taken after the resize, which may move the
    // buffer.
    to.resize(antes + qsizetype(text.size()));
    QChar *const inicio = to.data() + antes;
    const QChar *const fim = utf8.appendToBuffer(inicio, QByteArrayView(text.data(), qsizetype(text.size())));
    to.truncate(antes + qsizetype(fim - inicio));
}

// Members are destroyed in reverse order, so the cells, which come from the statement's engine, go
// before the statement does.
struct RowReader::Estado
{
    Estado(Connection &c, const QString &sql) : statement(c, sql) {}
    Statement statement;
    std::vector<QString> names;
    std::vector<ColumnKind> kinds;
    std::unique_ptr<RowCells> cells;
};

RowReader::RowReader(const Database &db, const QString &sql, const Params &params, Place where)
    : RowReader(db, sql, params, false, where)
{
}

RowReader::RowReader(const Database &db, const QString &sql, const Params &params, InParts, Place where)
    : RowReader(db, sql, params, true, where)
{
}

RowReader::RowReader(const Database &db, const QString &sql, const Params &params, bool inParts, Place where)
    : m_conn(connectionOf(db))
{
    if (!m_conn)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    m_estado = std::make_unique<Estado>(*m_conn, sql);
    // Checked before anything is bound or stepped; where is the caller's place, passed on for the
    // check to name.
    m_estado->statement.requireReadOnly(where);
    if (inParts)
        m_estado->statement.engine().readInParts();
    m_estado->statement.bind(params);
    const int n = m_estado->statement.columnCount();
    m_estado->names.reserve(std::size_t(n));
    m_estado->kinds.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        m_estado->names.push_back(m_estado->statement.columnName(i));
        m_estado->kinds.push_back(m_estado->statement.columnKind(i));
    }
    // Plain pointers to what m_estado owns, valid only as long as it is.
    m_statement = &m_estado->statement.engine();
    m_estado->cells = m_statement->cells(m_estado->kinds);
    m_cells = m_estado->cells.get();
}

// Defined here because unique_ptr needs the complete Estado to delete it.
RowReader::~RowReader() = default;

bool RowReader::next()
{
    return m_statement->step();
}

int RowReader::columnCount() const
{
    return int(m_estado->names.size());
}

// The -1 for an absent column can go straight to the cell methods, which answer it with an empty
// result. They test only for negative numbers, so an index past the last column is the caller's to
// avoid.
int RowReader::column(const QString &name) const
{
    for (std::size_t i = 0; i < m_estado->names.size(); ++i)
        if (m_estado->names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString RowReader::toText(int i) const
{
    return i < 0 ? QString() : m_cells->toText(i);
}

void RowReader::appendText(int i, QString &to) const
{
    if (i >= 0)
        m_cells->appendText(i, to);
}

QDate RowReader::toDay(int i) const
{
    return i < 0 ? QDate() : m_cells->toDay(i);
}

QDateTime RowReader::toStoredDateTime(int i) const
{
    return i < 0 ? QDateTime() : m_cells->toStoredDateTime(i);
}

QDateTime RowReader::toDateTime(int i) const
{
    return i < 0 ? QDateTime() : m_cells->toDateTime(i);
}

std::optional<std::string_view> RowReader::storedText(int i) const
{
    if (i < 0)
        return std::nullopt;
    return m_cells->storedText(i);
}

// Gives the stored bytes only when the column's kind is Plain, whereas storedText() asks the cells
// whatever the kind.
std::optional<std::string_view> RowReader::plainText(int i) const
{
    if (i < 0 || m_estado->kinds[std::size_t(i)] != ColumnKind::Plain)
        return std::nullopt;
    return m_cells->storedText(i);
}

Value RowReader::value(int i) const
{
    if (i < 0)
        return {};
    return m_statement->column(i, m_estado->kinds[std::size_t(i)]);
}

// A view on the reader's current cells, not a copy: after next() it shows the new row, and it must
// not outlive the reader.
TableRow RowReader::row() const
{
    return TableRow(*m_cells, m_estado->kinds);
}

std::optional<std::string_view> TableRow::plainText(int i) const
{
    if (i < 0 || (*m_kinds)[std::size_t(i)] != ColumnKind::Plain)
        return std::nullopt;
    return m_cells->storedText(i);
}

void Engine::forEachRow(Connection &c, const TablePass &pass, const std::function<void(const TableRow &)> &each,
                        const Place &where) const
{
    QStringList campos;
    for (const QString &f : pass.fields)
        campos << Database::quoteIdentifier(f);
    // The key always closes the ordering, so rows with equal values in the order field still come
    // in a definite sequence: ORDER BY order field, key.
    QString ordem = Database::quoteIdentifier(pass.key);
    if (!pass.order.isEmpty())
        ordem.prepend(Database::quoteIdentifier(pass.order) + QStringLiteral(", "));
    Statement s(c, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(campos.join(QStringLiteral(", ")), Database::quoteIdentifier(pass.table), ordem));
    s.requireReadOnly(where);
    std::vector<ColumnKind> kinds;
    for (int i = 0; i < s.columnCount(); ++i)
        kinds.push_back(s.columnKind(i));
    const std::unique_ptr<RowCells> cells = s.engine().cells(kinds);
    // One TableRow serves the whole walk and changes with each step, so the callback has to copy
    // whatever it wants to keep.
    const TableRow linha(*cells, kinds);
    while (s.step())
        each(linha);
}

namespace {

// Replaces the caller's names with those found in the database before they reach the SQL; errors
// quote the caller's spelling. Fields keep their order, so cell i of a row is fields[i].
TablePass rowReaderPass(const Database &db, Connection &c, const QString &table, const QString &order, const QStringList &fields)
{
    TablePass pass;
    pass.table = db.findTable(table);
    if (pass.table.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table), table);
    pass.key = c.engine->integerKey(c, pass.table);
    if (pass.key.isEmpty())
        throw DbError(ErrorCode::Other, QStringLiteral("The table \"%1\" has no integer key to pass its rows in.").arg(table), table);
    const auto campo = [&](const QString &f) {
        const QString encontrado = db.findField(pass.table, f);
        if (encontrado.isEmpty())
            throw DbError(ErrorCode::NoSuchField, QStringLiteral("There is no field \"%1\" in \"%2\".").arg(f, table), f);
        return encontrado;
    };
    if (!order.isEmpty())
        pass.order = campo(order);
    for (const QString &f : fields)
        pass.fields << campo(f);
    return pass;
}

std::shared_ptr<Connection> rowReaderConnection(const Database &db)
{
    std::shared_ptr<Connection> c = connectionOf(db);
    if (!c)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    return c;
}

} // namespace

void forEachRow(const Database &db, const QString &table, const QStringList &fields,
                const std::function<void(const TableRow &)> &each, Place where)
{
    forEachRow(db, table, QString(), fields, each, where);
}

void forEachRow(const Database &db, const QString &table, const QString &orderField, const QStringList &fields,
                const std::function<void(const TableRow &)> &each, Place where)
{
    // This shared pointer keeps the connection alive for the whole walk, whatever the callback
    // does with its own Database.
    const std::shared_ptr<Connection> c = rowReaderConnection(db);
    // On a file, the pass's look-ups and its walk hold one lock of the file: outside a
    // transaction each look-up of a field took and gave back a lock of its own to ask the file
    // whether its schema had moved.
    Database mesma = db;
    // Stays empty on a server. On a file it ends when the function is left, also when the callback
    // throws, and before mesma, which was declared first, is destroyed.
    std::optional<ReadTransaction> umaLeitura;
    if (!c->engine->onServer())
        umaLeitura.emplace(mesma);
    // rowReaderPass() runs as an argument, so an unknown table or field throws before the callback
    // sees any row.
    c->engine->forEachRow(*c, rowReaderPass(db, *c, table, orderField, fields), each, where);
}

} // namespace db
