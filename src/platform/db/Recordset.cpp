/*
 * Runs a query once, holds its rows in memory and keeps a current position in them, so that moving
 * and reading work on the copy, while edits and deletes go to the database as single-row
 * statements found by key. load() fills the rows and decides whether they can be written back;
 * moves, finds and bookmarks then work on indexes into m_rows. A write goes through edit() or
 * addNew(), then setValue(), then update(); a move or a successful find drops the pending values.
 * Deleted rows are flagged and stay in place, so an index holds until the next load().
 */
#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace db {

namespace {

DbError recordsetNoCurrent()
{
    return DbError(ErrorCode::NoCurrentRecord, QStringLiteral("No current record."));
}

// The row was there when the recordset read it, and another user has since deleted it.
DbError recordsetDeletedElsewhere()
{
    return DbError(ErrorCode::NoCurrentRecord, QStringLiteral("The record has been deleted."));
}

} // namespace

// Safe to repeat on the same object: rows, position, edit state and m_noMatch start afresh.
// Bookmarks taken earlier are plain indexes and may then point at other rows.
void Recordset::load()
{
    if (!m_conn)
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    Connection &c = *m_conn;
    Statement s(c, m_sql);
    s.requireReadOnly(m_openedAt);
    s.bind(m_params);

    const int n = s.columnCount();
    std::vector<ColumnKind> kinds(n);
    std::vector<QString> names(n), origins(n);
    QString base;
    bool singleTable = true;
    for (int i = 0; i < n; ++i) {
        names[i] = s.columnName(i);
        kinds[i] = s.columnKind(i);
        const auto [t, origin] = s.columnOrigin(i);
        // A column without a table or origin, such as an expression, keeps an empty origin and
        // does not count against the single table. Columns from T and t still make one table; one
        // more from U leaves the rows without a base table, and so not updatable.
        if (!t.isEmpty() && !origin.isEmpty()) {
            origins[i] = origin;
            if (base.isEmpty())
                base = t;
            else if (base.compare(t, Qt::CaseInsensitive) != 0)
                singleTable = false;
        }
    }

    // Only the first column is looked at for the added key. When it is there, m_fields leaves it
    // out but the row values keep it, so field 0 is values[1].
    m_keyIsHidden = n > 0 && names[0] == QLatin1String("bvx_rowid");
    m_keyColumn = -1;
    m_baseTable.clear();
    m_keyField.clear();
    m_rowKey.clear();
    if (singleTable && !base.isEmpty()) {
        m_rowKey = c.engine->rowKey(c, base);
        if (m_keyIsHidden) {
            m_keyColumn = 0;
            m_keyField = m_rowKey;
        } else {
            // Without an added key, the query itself has to select the table's integer key. If the
            // table has none, or the query leaves it out, m_keyColumn stays -1 and m_baseTable
            // stays empty, which makes isUpdatable() false.
            m_keyField = c.engine->integerKey(c, base);
            for (int i = 0; i < n && !m_keyField.isEmpty(); ++i)
                if (origins[i].compare(m_keyField, Qt::CaseInsensitive) == 0) {
                    m_keyColumn = i;
                    break;
                }
        }
        if (m_keyColumn >= 0)
            m_baseTable = base;
    }

    const int first = m_keyIsHidden ? 1 : 0;
    m_fields.assign(names.begin() + first, names.end());
    m_originFields.assign(origins.begin() + first, origins.end());

    m_rows.clear();
    // The statement's engine reads each row whole: chosen once here, not again for each cell.
    const EngineStatement &rows = s.engine();
    while (s.step()) {
        Row r;
        r.values.reserve(n);
        rows.readRow(kinds, r.values);
        if (m_keyColumn >= 0)
            r.key = r.values[m_keyColumn].toLong();
        m_rows.push_back(std::move(r));
    }
    if (m_keyIsHidden)
        m_keyColumn = 0;
    m_live = int(m_rows.size());
    m_pos = m_rows.empty() ? -1 : 0;
    m_editMode = EditMode::None;
    m_pending.clear();
    m_noMatch = false;
}

void Recordset::requery()
{
    load();
}

bool Recordset::eof() const
{
    // With no live rows eof() and bof() are both true, even if m_pos still rests on a row that was
    // just deleted.
    return m_live == 0 || m_pos >= int(m_rows.size());
}

bool Recordset::bof() const
{
    return m_live == 0 || m_pos < 0;
}

int Recordset::recordCount() const
{
    return m_live;
}

// Counts from zero over live rows only: at m_pos 3 with row 1 deleted, the answer is 2.
int Recordset::absolutePosition() const
{
    if (eof() || bof() || m_rows[m_pos].deleted)
        return -1;
    int n = 0;
    for (int i = 0; i < m_pos; ++i)
        if (!m_rows[i].deleted)
            ++n;
    return n;
}

// Stops on a live row or just off either end, at -1 or m_rows.size(), which are the BOF and EOF
// positions.
void Recordset::skipDeleted(int step)
{
    while (m_pos >= 0 && m_pos < int(m_rows.size()) && m_rows[m_pos].deleted)
        m_pos += step;
}

void Recordset::moveFirst()
{
    cancelUpdate();
    m_pos = 0;
    skipDeleted(1);
}

void Recordset::moveLast()
{
    cancelUpdate();
    m_pos = int(m_rows.size()) - 1;
    skipDeleted(-1);
    if (m_pos < 0)
        m_pos = int(m_rows.size());
}

void Recordset::moveNext()
{
    // From BOF the step goes from -1 to the first live row. From the last live row it ends at
    // m_rows.size(), and one more call throws.
    if (eof())
        throw recordsetNoCurrent();
    cancelUpdate();
    ++m_pos;
    skipDeleted(1);
}

void Recordset::movePrevious()
{
    if (bof())
        throw recordsetNoCurrent();
    cancelUpdate();
    --m_pos;
    skipDeleted(-1);
}

QString Recordset::fieldName(int i) const
{
    return i >= 0 && i < fieldCount() ? m_fields[i] : QString();
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A row being added has no place in m_rows yet, so AddNew passes even at EOF. Code that goes on to
// read m_rows[m_pos] has to rule that mode out first.
void Recordset::requireCurrent() const
{
    if (m_editMode == EditMode::AddNew)
        return;
    if (eof() || bof() || m_rows[m_pos].deleted)
        throw recordsetNoCurrent();
}

// Asked when an edit begins and again when it is written, since the connection may close in
// between. Reading loaded values does not need the connection.
void Recordset::requireUpdatable() const
{
    if (!isUpdatable())
        throw DbError(ErrorCode::NotUpdatable, QStringLiteral("These rows cannot be written back."));
    if (!m_conn || !m_conn->isOpen())
        throw DbError(ErrorCode::CantOpen, QStringLiteral("The database is closed."));
    if (m_conn->readOnly)
        throw DbError(ErrorCode::ReadOnly, QStringLiteral("The database is open read-only."));
}

Value Recordset::value(int i) const
{
    if (i < 0 || i >= fieldCount())
        throw DbError(ErrorCode::NoSuchField, QStringLiteral("There is no field number %1.").arg(i));
    requireCurrent();
    // Pending values hide the stored ones. A field not yet set reads as an empty Value in a new
    // row, and as the loaded value in an edit.
    if (m_editMode != EditMode::None) {
        for (const auto &[col, v] : m_pending)
            if (col == i)
                return v;
        if (m_editMode == EditMode::AddNew)
            return {};
    }
    return m_rows[m_pos].values[i + (m_keyIsHidden ? 1 : 0)];
}

Value Recordset::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(ErrorCode::NoSuchField, QStringLiteral("There is no field \"%1\".").arg(name), name);
    return value(i);
}

void Recordset::edit()
{
    requireUpdatable();
    requireCurrent();
    m_pending.clear();
    m_editMode = EditMode::Edit;
}

void Recordset::addNew()
{
    requireUpdatable();
    m_pending.clear();
    m_editMode = EditMode::AddNew;
}

void Recordset::setValue(const QString &name, const Value &v)
{
    if (m_editMode == EditMode::None)
        throw DbError(ErrorCode::NotUpdatable, QStringLiteral("Edit or AddNew first."));
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(ErrorCode::NoSuchField, QStringLiteral("There is no field \"%1\".").arg(name), name);
    if (m_originFields[i].isEmpty())
        throw DbError(ErrorCode::NotUpdatable, QStringLiteral("The field \"%1\" is computed.").arg(name), name);
    // Setting a field twice replaces the first value, so the column is listed once in the
    // statement.
    for (auto &[col, old] : m_pending)
        if (col == i) {
            old = v;
            return;
        }
    m_pending.emplace_back(i, v);
}

void Recordset::cancelUpdate()
{
    m_editMode = EditMode::None;
    m_pending.clear();
}

void Recordset::update(const WriteDoor &door, Place where)
{
    write(&door, where);
}

// Without a door (until every caller names one) the statement runs unchecked.
void Recordset::write(const WriteDoor *door, const Place &where)
{
    if (m_editMode == EditMode::None)
        throw DbError(ErrorCode::NotUpdatable, QStringLiteral("Update without Edit or AddNew."));
    requireUpdatable();
    Connection &c = *m_conn;
    const QString table = Database::quoteIdentifier(m_baseTable);
    QStringList cols;
    Params params;
    // Names and values are gathered in one order, because the ? marks are matched to the
    // parameters by position alone.
    for (const auto &[col, v] : m_pending) {
        cols << Database::quoteIdentifier(m_originFields[col]);
        params.push_back(v);
    }
    if (m_editMode == EditMode::Edit) {
        requireCurrent();
        // An edit with no field set runs no statement, yet it still ends normally and becomes
        // lastModified().
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const auto &q : cols)
                sets << q + QStringLiteral(" = ?");
            // The key goes last, for the ? in WHERE: setting A to 5 and B to 6 in the row with key
            // 9 binds 5, 6, 9.
            params.push_back(m_rows[m_pos].key);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), keyName());
            Statement s = door ? Statement(c, sql, *door, where) : Statement(c, sql);
            s.bind(params);
            s.step();
            // The throw comes before the mode is reset, so the edit and its pending values stay
            // until the caller cancels or moves.
            if (c.changes() == 0)
                throw recordsetDeletedElsewhere();
            reloadRow(m_pos);
        }
        m_lastModified = m_pos;
    } else {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        Statement s = door ? Statement(c, sql, *door, where) : Statement(c, sql);
        s.bind(params);
        s.step();
        Row r;
        // A key value the caller set among the fields is handed to the engine; otherwise given
        // stays empty and the engine has to supply the key itself.
        std::optional<qint64> given;
        for (const auto &[col, v] : m_pending)
            if (m_originFields[col].compare(m_keyField, Qt::CaseInsensitive) == 0)
                given = v.toLong();
        r.key = c.engine->insertedRowKey(c, given);
        r.values.resize(m_fields.size() + (m_keyIsHidden ? 1 : 0));
        m_rows.push_back(std::move(r));
        // An EOF position has to move with the end. With 3 rows m_pos is 3; after the push 3 >= 4
        // - 1 holds and it becomes 4, where otherwise it would land on the new row. Other
        // positions stay put, and the caller reaches the new row through lastModified().
        ++m_live;
        // A new row may have been the first: the position was EOF and BOF at once.
        if (m_live == 1)
            m_pos = int(m_rows.size()) - 1;
        else if (m_pos >= int(m_rows.size()) - 1)
            m_pos = int(m_rows.size());
        reloadRow(int(m_rows.size()) - 1);
        m_lastModified = int(m_rows.size()) - 1;
    }
    m_editMode = EditMode::None;
    m_pending.clear();
}

// Reads the row back by key after a write, so that what the database itself filled in, such as
// defaults, shows in memory. Computed columns cannot be selected from the table and are skipped:
// an edited row keeps their loaded values, an added one has them empty until requery().
void Recordset::reloadRow(int row)
{
    const int first = m_keyIsHidden ? 1 : 0;
    QStringList cols;
    std::vector<int> mapped;
    if (m_keyIsHidden) {
        cols << keyName();
        mapped.push_back(0);
    }
    // mapped gives the place in values for each selected column. With a hidden key and fields A, a
    // computed one and B, it holds 0, 1, 3.
    for (int i = 0; i < fieldCount(); ++i)
        if (!m_originFields[i].isEmpty()) {
            cols << Database::quoteIdentifier(m_originFields[i]);
            mapped.push_back(i + first);
        }
    Statement s(*m_conn, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols.join(QStringLiteral(", ")), Database::quoteIdentifier(m_baseTable), keyName()));
    s.bind({m_rows[row].key});
    if (!s.step())
        return;
    for (int k = 0; k < int(mapped.size()); ++k)
        m_rows[row].values[mapped[k]] = s.column(k);
}

void Recordset::deleteRecord(const WriteDoor &door, Place where)
{
    remove(&door, where);
}

void Recordset::remove(const WriteDoor *door, const Place &where)
{
    requireUpdatable();
    // Has to come before requireCurrent(), which lets AddNew through without a row; m_rows[m_pos]
    // is read below.
    cancelUpdate();
    requireCurrent();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Database::quoteIdentifier(m_baseTable), keyName());
    // The current row goes by the recordset's own key, whichever key its caller's door names.
    const ConfirmedDelete ownKey(m_rowKey);
    // Other kinds of door pass on unchanged. ownKey is a local of this function because door may
    // point to it until the statement has run.
    if (door && door->kind() == WriteDoor::Kind::ConfirmedDelete)
        door = &ownKey;
    Statement s = door ? Statement(*m_conn, sql, *door, where) : Statement(*m_conn, sql);
    s.bind({m_rows[m_pos].key});
    s.step();
    if (m_conn->changes() == 0)
        throw recordsetDeletedElsewhere();
    // Flagged, not erased, so the indexes of later rows and their bookmarks stay valid. m_pos
    // stays here too: reading now throws, and while live rows remain moveNext() goes on from this
    // place.
    m_rows[m_pos].deleted = true;
    --m_live;
}

QString Recordset::keyName() const
{
    // A file's rows are found by their own number; a server's by the table's key.
    return rowKeySql(m_rowKey);
}

Recordset::Bookmark Recordset::bookmark() const
{
    if (eof() || bof() || m_rows[m_pos].deleted)
        throw recordsetNoCurrent();
    return m_pos;
}

void Recordset::setBookmark(Bookmark b)
{
    // This also turns away -1, the value lastModified() has before the first write.
    if (b < 0 || b >= qint64(m_rows.size()) || m_rows[b].deleted)
        throw DbError(ErrorCode::NoCurrentRecord, QStringLiteral("Not a valid bookmark."));
    cancelUpdate();
    m_pos = int(b);
}

int Recordset::rowForKey(qint64 key) const
{
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[i].key == key && !m_rows[i].deleted)
            return i;
    return -1;
}

// Lets the database judge the condition, on the table as it is now and not on the loaded values.
// The condition goes into the SQL as text, so values belong in params. Keys of rows that were not
// loaded may come back too; they simply match nothing in m_rows.
std::vector<qint64> Recordset::keysMatching(const QString &condition, const Params &params) const
{
    if (m_baseTable.isEmpty())
        throw DbError(ErrorCode::NotUpdatable, QStringLiteral("A condition needs rows of one table."));
    Statement s(*m_conn, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(keyName(), Database::quoteIdentifier(m_baseTable), condition));
    s.bind(params);
    std::vector<qint64> keys;
    while (s.step())
        keys.push_back(s.column(0).toLong());
    // The finds look keys up with std::binary_search, which needs them in order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A start off the rows is allowed and finds nothing. Only a match cancels an edit and moves the
// position; a failed search sets m_noMatch and leaves both alone.
bool Recordset::findFrom(int start, int step, const std::function<bool(int)> &match)
{
    for (int i = start; i >= 0 && i < int(m_rows.size()); i += step) {
        if (!m_rows[i].deleted && match(i)) {
            cancelUpdate();
            m_pos = i;
            m_noMatch = false;
            return true;
        }
    }
    m_noMatch = true;
    return false;
}

bool Recordset::findFirst(const QString &condition, const Params &params)
{
    const auto keys = keysMatching(condition, params);
    return findFrom(0, 1, [&](int i) { return std::binary_search(keys.begin(), keys.end(), m_rows[i].key); });
}

bool Recordset::findNext(const QString &condition, const Params &params)
{
    const auto keys = keysMatching(condition, params);
    // The current row is not tested again. From BOF the search starts at row 0.
    return findFrom(m_pos + 1, 1, [&](int i) { return std::binary_search(keys.begin(), keys.end(), m_rows[i].key); });
}

bool Recordset::findLast(const QString &condition, const Params &params)
{
    const auto keys = keysMatching(condition, params);
    return findFrom(int(m_rows.size()) - 1, -1, [&](int i) { return std::binary_search(keys.begin(), keys.end(), m_rows[i].key); });
}

bool Recordset::findPrevious(const QString &condition, const Params &params)
{
    const auto keys = keysMatching(condition, params);
    return findFrom(m_pos - 1, -1, [&](int i) { return std::binary_search(keys.begin(), keys.end(), m_rows[i].key); });
}

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &match)
{
    const int saved = m_pos;
    // The predicate reads through the recordset itself, so m_pos has to stand on the row being
    // tested. findFrom() does not restore it after a failed search, hence the saved position.
    const bool found = findFrom(0, 1, [&](int i) { m_pos = i; return match(*this); });
    if (!found)
        m_pos = saved;
    return found;
}

bool Recordset::findNext(const std::function<bool(const Recordset &)> &match)
{
    const int saved = m_pos;
    const bool found = findFrom(m_pos + 1, 1, [&](int i) { m_pos = i; return match(*this); });
    if (!found)
        m_pos = saved;
    return found;
}

} // namespace db
