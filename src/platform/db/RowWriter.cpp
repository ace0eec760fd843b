/*
 * Compiles one write statement at construction and runs it again with new values on each call.
 * Both classes first take hold of the connection, refusing a closed database, then make their
 * statement on it. Each call then resets, binds and steps to the end, in that order. RowWriter
 * builds its INSERT from names looked up in the schema, while RepeatedWrite takes its text from
 * the caller.
 */
#include "platform/db/RowWriter.h"

#include "platform/db/Connection.h"


namespace db {

RowWriter::RowWriter(Database &db, const NewRecord &door, const QString &table, const QStringList &fields,
                     Place where)
    : RowWriter(db, &door, table, fields, where)
{
}

RowWriter::RowWriter(Database &db, const Replacement &door, const QString &table, const QStringList &fields,
                     Place where)
    : RowWriter(db, &door, table, fields, where)
{
}

RowWriter::RowWriter(Database &db, const WriteDoor *door, const QString &table, const QStringList &fields,
                     const Place &where)
    : m_conn(connectionOf(db))
{
    if (!m_conn)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    QStringList quoted;
    QStringList marks;
    for (const QString &f : fields) {
        quoted << db.quotedField(table, f);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(db.quotedTable(table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    m_statement = door ? std::make_unique<Statement>(*m_conn, sql, *door, where) : std::make_unique<Statement>(*m_conn, sql);
}

// The statement is declared after the connection it was made on, so it is destroyed first, while
// that connection is still held.
RowWriter::~RowWriter() = default;

void RowWriter::insert(const Params &values)
{
    m_statement->reset();
    m_statement->bind(values);
    while (m_statement->step()) {
    }
}

RepeatedWrite::RepeatedWrite(Database &db, const WriteDoor &door, const QString &sql, Place where)
    : m_conn(connectionOf(db))
{
    if (!m_conn)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    m_statement = std::make_unique<Statement>(*m_conn, sql, door, where);
}

RepeatedWrite::~RepeatedWrite() = default;

int RepeatedWrite::run(const Params &values)
{
    // The reset comes before the bind because a statement still in mid-run, as after a step that
    // threw, takes no new values.
    m_statement->reset();
    m_statement->bind(values);
    while (m_statement->step()) {
    }
    return int(m_conn->changes());
}

} // namespace db
