#include "platform/db/LoadedRecord.h"

#include "platform/db/Recordset.h"

#include <cmath>

namespace db {

namespace {

bool loadedIsNumber(const Value &v)
{
    return v.type() == Value::Type::Long || v.type() == Value::Type::Double || v.type() == Value::Type::Boolean;
}

// The key a statement names: a field of the table, or the row's own number ("rowid") for a table
// whose rows have no key field of their own.
QString loadedKey(const Database &db, const QString &table, const QString &keyField)
{
    if (keyField.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) == 0 && db.findField(table, keyField).isEmpty())
        return QStringLiteral("rowid");
    return db.quotedField(table, keyField);
}

} // namespace

bool sameStoredValue(const Value &a, const Value &b)
{
    // A box shows a field without a value as an empty one, and other tools store either: the user
    // cannot tell them apart, so neither is a change of the other.
    const auto semValor = [](const Value &v) { return v.isNull() || (v.type() == Value::Type::Text && v.toText().isEmpty()); };
    // A tick box shows a field without a value unticked: no change of the other either.
    const auto desmarcado = [&](const Value &v) { return semValor(v) || (v.type() == Value::Type::Boolean && !v.toBool()); };
    if ((a.type() == Value::Type::Boolean || b.type() == Value::Type::Boolean) && (semValor(a) || semValor(b)))
        return desmarcado(a) && desmarcado(b);
    if (semValor(a) || semValor(b))
        return semValor(a) && semValor(b);
    if (loadedIsNumber(a) && loadedIsNumber(b))
        return a.toDouble() == b.toDouble();
    if (a.type() == Value::Type::Date || b.type() == Value::Type::Date)
        return a.toText() == b.toText();
    if (a.type() != b.type())
        return a.toText() == b.toText();
    return a == b;
}

int LoadedRecord::indexOf(const std::vector<Field> &fields, const QString &name)
{
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<LoadedRecord> LoadedRecord::load(Database &db, const QString &table, const QString &keyField, const Value &key,
                                               const QStringList &fields)
{
    LoadedRecord r;
    r.m_table = db.findTable(table);
    r.m_keyField = db.findField(table, keyField);
    QStringList quoted;
    for (const QString &f : fields)
        quoted << db.quotedField(table, f);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(quoted.isEmpty() ? db.quotedField(table, keyField) : quoted.join(QStringLiteral(", ")),
                                 db.quotedTable(table), db.quotedField(table, keyField));
    Recordset rs = db.openRecordset(sql, {key});
    if (rs.eof())
        return std::nullopt;
    r.m_key = key;
    for (int i = 0; i < fields.size(); ++i)
        r.m_loaded.push_back({db.findField(table, fields[i]), rs.value(i)});
    return r;
}

LoadedRecord LoadedRecord::fromRead(const QString &table, const QString &keyField, const Value &key,
                                    const std::vector<std::pair<QString, Value>> &values)
{
    LoadedRecord r;
    r.m_table = table;
    r.m_keyField = keyField;
    r.m_key = key;
    for (const auto &[field, value] : values)
        r.m_loaded.push_back({field, value});
    return r;
}

LoadedRecord LoadedRecord::fromShown(const QString &table, const QString &keyField, const Value &key,
                                     const std::vector<std::pair<QString, Value>> &texts)
{
    LoadedRecord r = fromRead(table, keyField, key, texts);
    r.m_asText = true;
    return r;
}

LoadedRecord LoadedRecord::fromReadNoneAsZero(const QString &table, const QString &keyField, const Value &key,
                                              const std::vector<std::pair<QString, Value>> &values)
{
    LoadedRecord r = fromRead(table, keyField, key, values);
    r.m_noneAsZero = true;
    return r;
}

bool LoadedRecord::same(const Value &stored, const Value &other) const
{
    if (m_noneAsZero) {
        const auto zero = [](const Value &v) { return (v.type() == Value::Type::Long || v.type() == Value::Type::Double) && v.toDouble() == 0; };
        if ((zero(other) && stored.isNull()) || (zero(stored) && other.isNull()))
            return true;
    }
    return m_asText ? stored.toText() == other.toText() : sameStoredValue(stored, other);
}

LoadedRecord LoadedRecord::fresh(const QString &table, const QString &keyField)
{
    LoadedRecord r;
    r.m_table = table;
    r.m_keyField = keyField;
    r.m_new = true;
    return r;
}

Value LoadedRecord::loaded(const QString &field) const
{
    const int i = indexOf(m_loaded, field);
    return i < 0 ? Value() : m_loaded[i].value;
}

Value LoadedRecord::value(const QString &field) const
{
    const int i = indexOf(m_changes, field);
    return i < 0 ? loaded(field) : m_changes[i].value;
}

void LoadedRecord::set(const QString &field, const Value &value)
{
    const int i = indexOf(m_changes, field);
    const int l = indexOf(m_loaded, field);
    // Put back as loaded: nothing to write, nothing to check.
    if (!m_new && l >= 0 && same(m_loaded[l].value, value)) {
        if (i >= 0)
            m_changes.erase(m_changes.begin() + i);
        return;
    }
    if (i >= 0)
        m_changes[i].value = value;
    else
        m_changes.push_back({l >= 0 ? m_loaded[l].name : field, value});
}

bool LoadedRecord::isChanged(const QString &field) const
{
    return indexOf(m_changes, field) >= 0;
}

QStringList LoadedRecord::changedFields() const
{
    QStringList out;
    for (const Field &f : m_changes)
        out << f.name;
    return out;
}

SaveResult LoadedRecord::save(Database &db, const Check &check, const AlsoWrite &alsoWrite)
{
    // What the record holds changes only once its transaction committed: a save the server ended
    // for another user's write begins again from the same record.
    return retryingWriteConflicts(db, [&] { return m_new ? insert(db, check, alsoWrite) : update(db, check, alsoWrite); });
}

SaveResult LoadedRecord::update(Database &db, const Check &check, const AlsoWrite &alsoWrite)
{
    // The names are checked before the transaction: a wrong one is the program's fault, not a
    // conflict.
    const QString table = db.quotedTable(m_table);
    const QString keyField = loadedKey(db, m_table, m_keyField);
    // One statement reads the row again: each field changed, each field loaded (what the check
    // and the rows written along may settle against), and what the caller reads alongside.
    std::vector<Field> read = m_changes;
    for (const Field &f : m_loaded)
        if (indexOf(read, f.name) < 0 && !db.findField(m_table, f.name).isEmpty())
            read.push_back({f.name, {}});
    QStringList columns;
    for (const Field &f : read)
        columns << db.quotedField(m_table, f.name);
    Params params;
    for (const Alongside &a : m_alongside) {
        columns << QStringLiteral("(%1)").arg(a.sql);
        params.insert(params.end(), a.params.begin(), a.params.end());
    }
    // A save of the record's own fields that nothing checks, reads along or writes along needs
    // no one moment of the whole record: each field it writes is written only while it still
    // holds what the save read of it (its guard, read too), so that another user's save of other
    // fields of the record, which the save would otherwise meet and begin again after, is none of
    // its concern. Inside a caller's transaction the save is that one's part; on a file its
    // transaction holds the file for its whole course: neither needs a guard.
    QStringList guards;
    if (!check && !alsoWrite && m_alongside.empty() && db.transactionDepth() == 0)
        for (const Field &f : m_changes)
            if (const QString g = db.guardOf(db.quotedField(m_table, f.name)); !g.isEmpty())
                guards << g;
    const bool guarded = !guards.isEmpty();
    columns << guards;
    std::vector<Value> guardsRead;
    params.push_back(m_key);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.isEmpty() ? keyField : columns.join(QStringLiteral(", ")), table, keyField);
    // False when the row is gone.
    const auto readStored = [&] {
        Recordset stored = db.openRecordset(sql, params);
        if (stored.eof())
            return false;
        m_stored.clear();
        for (int i = 0; i < int(read.size()); ++i)
            m_stored.push_back({read[i].name, stored.value(i)});
        for (int i = 0; i < int(m_alongside.size()); ++i)
            m_alongside[i].value = stored.value(int(read.size()) + i);
        guardsRead.clear();
        for (int i = 0; i < int(guards.size()); ++i)
            guardsRead.push_back(stored.value(int(read.size() + m_alongside.size()) + i));
        return true;
    };

    SaveResult result;
    // Nothing to write: whether the row is still there is all a save has to tell.
    if (m_changes.empty() && !check && !alsoWrite) {
        if (readStored())
            result.key = m_key;
        else
            result.outcome = SaveResult::Outcome::Gone;
        return result;
    }
    std::optional<Transaction> t;
    if (guarded)
        t.emplace(db, Transaction::Guarded{});
    else
        t.emplace(db);
    if ((check && !m_checkReads.empty()) || (alsoWrite && !m_writesAhead.empty())) {
        if (alsoWrite)
            for (const auto &[kind, why, write] : m_writesAhead)
                db.prepareWriteAhead(WriteDoor(kind, why), write);
        std::vector<AheadRead> reads = {{sql, params}};
        if (check)
            reads.insert(reads.end(), m_checkReads.begin(), m_checkReads.end());
        db.readAhead(reads);
    }
    if (!readStored()) {
        result.outcome = SaveResult::Outcome::Gone;
        return result;
    }
    // Fields another user already set to what this one wants need no write.
    QStringList alreadyStored;
    for (int i = 0; i < int(m_changes.size()); ++i) {
        const Value now = m_stored[i].value;
        const int l = indexOf(m_loaded, m_changes[i].name);
        // A field the editor did not read cannot have moved under it.
        if (l < 0 || same(now, m_loaded[l].value))
            continue;
        if (!same(now, m_changes[i].value)) {
            result.outcome = SaveResult::Outcome::Conflict;
            result.field = m_changes[i].name;
            result.stored = now;
            return result;
        }
        alreadyStored << m_changes[i].name;
    }
    // The check may set fields of its own (a number taken now): those are written too.
    if (refusedByCheck(db, check, result))
        return result;
    QStringList sets;
    Params values;
    QStringList conditions = {keyField + QStringLiteral(" = ?")};
    Params guardValues;
    for (int i = 0; i < int(m_changes.size()); ++i) {
        const Field &f = m_changes[i];
        if (alreadyStored.contains(f.name))
            continue;
        sets << db.quotedField(m_table, f.name) + QStringLiteral(" = ?");
        values.push_back(f.value);
        if (guarded) {
            conditions << guards[i] + QStringLiteral(" = ?");
            guardValues.push_back(guardsRead[i]);
        }
    }
    const qint64 changedBefore = db.totalChanges();
    // Nothing waits for the write's answer: on a server it goes with the commit, or with what the
    // rows written along send first.
    if (!sets.isEmpty()) {
        values.push_back(m_key);
        values.insert(values.end(), guardValues.begin(), guardValues.end());
        db.executeDeferred(WriteDoor::sharedSave(),
                           QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND "))),
                           values);
    }
    if (alsoWrite)
        alsoWrite(db, m_key);
    t->commit();
    // A guard that no longer held (the field written meanwhile, or the row deleted) wrote
    // nothing: the save begins again, and finds what another user wrote.
    if (guarded && !sets.isEmpty() && db.totalChanges() == changedBefore)
        throw std::move(DbError(ErrorCode::Busy, QStringLiteral("\"%1\" changed while it was saved.").arg(m_table)).markMetAnotherWrite())
            .fromServer();
    for (const Field &f : m_changes) {
        const int l = indexOf(m_loaded, f.name);
        if (l >= 0)
            m_loaded[l].value = f.value;
        else
            m_loaded.push_back(f);
    }
    m_changes.clear();
    result.key = m_key;
    return result;
}

Value LoadedRecord::stored(const QString &field) const
{
    const int i = indexOf(m_stored, field);
    return i < 0 ? Value() : m_stored[i].value;
}

int LoadedRecord::readAlongside(const QString &sql, const Params &params)
{
    m_alongside.push_back({sql, params, {}});
    return int(m_alongside.size()) - 1;
}

Value LoadedRecord::alongside(int i) const
{
    return i >= 0 && i < int(m_alongside.size()) ? m_alongside[std::size_t(i)].value : Value();
}

bool LoadedRecord::refusedByCheck(Database &db, const Check &check, SaveResult &result)
{
    if (!check)
        return false;
    result.reason = check(db, *this);
    if (result.reason.isEmpty())
        return false;
    result.outcome = SaveResult::Outcome::Refused;
    return true;
}

SaveResult LoadedRecord::insert(Database &db, const Check &check, const AlsoWrite &alsoWrite)
{
    const QString table = db.quotedTable(m_table);
    const QString keyField = db.findField(m_table, m_keyField);
    Transaction t(db);
    SaveResult result;
    if (check && !m_checkReads.empty())
        db.readAhead(m_checkReads);
    // The check may set fields of its own (a number taken now): those are written too.
    if (refusedByCheck(db, check, result))
        return result;
    QStringList names;
    QStringList marks;
    Params values;
    for (const Field &f : m_changes) {
        names << db.quotedField(m_table, f.name);
        marks << QStringLiteral("?");
        values.push_back(f.value);
    }
    if (names.isEmpty())
        db.execute(WriteDoor::sharedSave(), QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    else
        db.execute(WriteDoor::sharedSave(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
    const int k = indexOf(m_changes, keyField);
    const Value key = k >= 0 ? m_changes[k].value : Value(db.lastInsertId());
    if (alsoWrite)
        alsoWrite(db, key);
    t.commit();
    m_new = false;
    m_key = key;
    m_loaded = std::move(m_changes);
    m_changes.clear();
    result.key = key;
    return result;
}

ReadTransaction::ReadTransaction(Database &db) : m_db(db)
{
    if (m_db.transactionDepth() == 0) {
        m_db.beginReadTrans();
        m_began = true;
    }
}

ReadTransaction::~ReadTransaction()
{
    if (!m_began)
        return;
    try {
        m_db.commitTrans();
    } catch (...) {
        try { m_db.rollback(); } catch (...) {}
    }
}

} // namespace db
