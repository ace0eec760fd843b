#include "platform/db/RowReader.h"

#include "platform/db/Connection.h"
#include "platform/db/Engine.h"

#include <vector>

namespace db {

struct RowReader::Estado
{
    Estado(Connection &c, const QString &sql) : statement(c, sql) {}
    Statement statement;
    std::vector<QString> names;
    std::vector<ColumnKind> kinds;
    std::unique_ptr<RowCells> cells;
};

RowReader::RowReader(const Database &db, const QString &sql, const Params &params, Place where)
    : m_conn(connectionOf(db))
{
    if (!m_conn)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    m_estado = std::make_unique<Estado>(*m_conn, sql);
    m_estado->statement.requireReadOnly(where);
    m_estado->statement.bind(params);
    const int n = m_estado->statement.columnCount();
    m_estado->names.reserve(std::size_t(n));
    m_estado->kinds.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        m_estado->names.push_back(m_estado->statement.columnName(i));
        m_estado->kinds.push_back(m_estado->statement.columnKind(i));
    }
    m_statement = &m_estado->statement.engine();
    m_estado->cells = m_statement->cells(m_estado->kinds);
    m_cells = m_estado->cells.get();
}

RowReader::~RowReader() = default;

bool RowReader::next()
{
    return m_statement->step();
}

int RowReader::columnCount() const
{
    return int(m_estado->names.size());
}

int RowReader::column(const QString &name) const
{
    for (std::size_t i = 0; i < m_estado->names.size(); ++i)
        if (m_estado->names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool RowReader::isNull(int i) const
{
    return i < 0 || m_cells->isNull(i);
}

qint64 RowReader::toLong(int i) const
{
    return i < 0 ? 0 : m_cells->toLong(i);
}

double RowReader::toDouble(int i) const
{
    return i < 0 ? 0 : m_cells->toDouble(i);
}

bool RowReader::toBool(int i) const
{
    return i >= 0 && m_cells->toBool(i);
}

QString RowReader::toText(int i) const
{
    return i < 0 ? QString() : m_cells->toText(i);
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

Value RowReader::value(int i) const
{
    if (i < 0)
        return {};
    return m_statement->column(i, m_estado->kinds[std::size_t(i)]);
}

} // namespace db
