#pragma once

#include "platform/db/Database.h"

#include <functional>

namespace db {

// Rows of a table or query held in memory, with a current record, as the forms walk them.
// Writes go straight to the file, addressed by the row's key.
class Recordset
{
public:
    using Bookmark = qint64;

    Recordset() = default;

    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int absolutePosition() const; // -1 off the rows

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int i) const;
    int fieldIndex(const QString &name) const; // -1 when absent; case-insensitive
    Value value(int i) const;
    Value value(const QString &name) const;
    Value operator[](const QString &name) const { return value(name); }

    // Editing: edit() or addNew(), setValue() for each field to change, then update() through
    // the door the write passes (db::NewRecord for a row addNew began, a Replacement for an edit).
    // Only the fields set are written; a write its door does not let through is refused.
    void edit();
    void addNew();
    void setValue(const QString &name, const Value &v);
    void update(const WriteDoor &door, Place where = Place::here());
    void cancelUpdate();
    bool isEditing() const { return m_editMode != EditMode::None; }
    void deleteRecord(const WriteDoor &door, Place where = Place::here());

    Bookmark bookmark() const;
    void setBookmark(Bookmark b);
    Bookmark lastModified() const { return m_lastModified; }

    // Find: a condition over the row's own table (bound values), or a predicate on the row.
    bool findFirst(const QString &condition, const Params &params = {});
    bool findNext(const QString &condition, const Params &params = {});
    bool findLast(const QString &condition, const Params &params = {});
    bool findPrevious(const QString &condition, const Params &params = {});
    bool findFirst(const std::function<bool(const Recordset &)> &match);
    bool findNext(const std::function<bool(const Recordset &)> &match);
    bool noMatch() const { return m_noMatch; }

    bool isUpdatable() const { return !m_baseTable.isEmpty() && m_keyColumn >= 0; }
    QString baseTable() const { return m_baseTable; }
    void requery();

private:
    friend class Database;
    struct Row {
        qint64 key = 0;
        std::vector<Value> values;
        bool deleted = false;
    };
    enum class EditMode { None, Edit, AddNew };

    void load();
    void write(const WriteDoor *door, const Place &where);
    void remove(const WriteDoor *door, const Place &where);
    void requireCurrent() const;
    void requireUpdatable() const;
    void skipDeleted(int step);
    int rowForKey(qint64 key) const;
    std::vector<qint64> keysMatching(const QString &condition, const Params &params) const;
    bool findFrom(int start, int step, const std::function<bool(int)> &match);
    void reloadRow(int row);
    QString keyName() const;

    std::shared_ptr<Connection> m_conn;
    QString m_sql;
    Params m_params;
    Place m_openedAt; // the caller that opened the rows, named if its query writes
    std::vector<QString> m_fields;
    std::vector<QString> m_originFields; // the base table's field behind each column, or empty
    std::vector<Row> m_rows;
    QString m_baseTable;
    QString m_keyField;
    QString m_rowKey; // the column the rows are found by, as the engine names it
    int m_keyColumn = -1;
    bool m_keyIsHidden = false; // the key was added to the query by the layer
    int m_pos = -1;             // -1: BOF; rows.size(): EOF
    int m_live = 0;             // rows not deleted
    EditMode m_editMode = EditMode::None;
    std::vector<std::pair<int, Value>> m_pending;
    Bookmark m_lastModified = -1;
    bool m_noMatch = false;
};

} // namespace db
