#pragma once

// The rule for every editor of a stored record. Several users, and several windows of one user,
// work on the same files at once; an editor that saves a record it loaded saves it through a
// LoadedRecord, never with an UPDATE of its own: it keeps the values it loaded, tells the record
// which fields its user changed, and save() then, in one transaction, reads the stored row again,
// writes only the changed fields, and only while each still holds the value the window loaded.
// When another window or user changed one of them meanwhile, nothing is written and the answer
// names the field and the value now stored; a row deleted meanwhile answers Gone and is never
// recreated; a balance the save settles against (open amounts, an award against its budget) is
// read again in the save's own check, inside the same transaction, which may refuse it. The
// window then tells its user with the one message of common/gravacao/MensagemGravacao and shows the
// stored record again. A load that reads several statements reads them inside a ReadTransaction,
// so that its figures all come from one moment.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace db {

// What a save did.
struct SaveResult
{
    enum class Outcome {
        Saved,    // the changed fields are stored (or there was nothing to store)
        Conflict, // another user changed `field` meanwhile: nothing was written
        Gone,     // the row was deleted meanwhile: nothing was written
        Refused   // the caller's check refused it: nothing was written
    };
    Outcome outcome = Outcome::Saved;
    QString field; // Conflict: the field, as the table spells it
    Value stored;  // Conflict: the value now stored in it
    QString reason; // Refused: the caller's own (translated) reason
    Value key;      // Saved: the row's key (a new row's, once inserted)

    bool saved() const { return outcome == Outcome::Saved; }
};

// One row of one table as an editor loaded it, with the fields its user changed since.
class LoadedRecord
{
public:
    LoadedRecord() = default;

    // Reads fields of the row whose keyField holds key; none when no row has it. The names are
    // checked against the schema.
    static std::optional<LoadedRecord> load(Database &db, const QString &table, const QString &keyField, const Value &key,
                                            const QStringList &fields);
    // The values an editor read itself (field, value as the file gave it) from the row whose
    // keyField holds key; keyField may be "rowid", the row's own number, for a table whose rows
    // have no key field.
    static LoadedRecord fromRead(const QString &table, const QString &keyField, const Value &key,
                                 const std::vector<std::pair<QString, Value>> &values);
    // The same for an editor that kept only the texts it shows (a grid's cells): a stored value
    // counts as unchanged while it reads as the same text (Null as the empty one).
    static LoadedRecord fromShown(const QString &table, const QString &keyField, const Value &key,
                                  const std::vector<std::pair<QString, Value>> &texts);
    // The same for an editor that reads a number field without a value as 0 (a list's number
    // cells): against a loaded 0, a stored none and a stored 0 both count as unchanged, and any
    // other number as another user's change.
    static LoadedRecord fromReadNoneAsZero(const QString &table, const QString &keyField, const Value &key,
                                           const std::vector<std::pair<QString, Value>> &values);
    // A record not stored yet: save() inserts it, with the fields set, and answers its new key.
    static LoadedRecord fresh(const QString &table, const QString &keyField = QStringLiteral("ID"));

    bool isNew() const { return m_new; }
    const QString &table() const { return m_table; }
    const Value &key() const { return m_key; }
    // The value loaded (Null for a field not read); a field set since still answers its loaded one.
    Value loaded(const QString &field) const;
    // The value the save would write: the one set, else the one loaded.
    Value value(const QString &field) const;

    // The user changed field to value. Setting it back to the loaded value drops the change.
    void set(const QString &field, const Value &value);
    bool isChanged(const QString &field) const;
    bool hasChanges() const { return !m_changes.empty(); }
    QStringList changedFields() const;

    // What save() runs inside its transaction, after the stored row was read and found to hold
    // what was loaded (or, for a new record, before it is inserted). It may read anything and
    // set further fields (a number taken now, so two users cannot take the same); an empty answer
    // lets the save go on, any other refuses it with that reason.
    using Check = std::function<QString(Database &db, LoadedRecord &record)>;
    // What save() runs inside its transaction once the record is written: the rows that go with
    // it. A throw undoes the whole save.
    using AlsoWrite = std::function<void(Database &db, const Value &key)>;

    // Stores the changes as the rule above says. Once saved, the record holds what it wrote as
    // loaded, so a second save compares with that. Engine failures throw, writing nothing. A save
    // with nothing to write, nothing to check and nothing written along only reads whether the
    // row is still there: it opens no transaction.
    SaveResult save(Database &db, const Check &check = {}, const AlsoWrite &alsoWrite = {});

    // What the last save of a stored record read of its row, inside its transaction when it
    // writes, for its check and what it writes along: the value each field loaded or set holds
    // now (Null before a save read it).
    Value stored(const QString &field) const;
    // A value the save settles against (a balance, a row that goes with the record), read by the
    // very statement that reads the stored row again, so that it costs no statement of its own:
    // sql is a query of one column that answers at most one row. Answers the number alongside()
    // gives its value by, Null when it found no row. A new record's save reads none.
    int readAlongside(const QString &sql, const Params &params = {});
    Value alongside(int i) const;
    // The reads the save's check makes, each as it will make it, said ahead (Database::readAhead)
    // with the save's own read of the stored row, inside its transaction: on a server the check
    // then reads with no exchange of its own.
    void readAheadForCheck(const std::vector<AheadRead> &reads) { m_checkReads = reads; }
    // A write what the save writes along may make (Database::prepareWriteAhead), said with the
    // save's read of the stored row: on a server its door is judged in that exchange.
    void prepareWriteAhead(const WriteDoor &door, const QString &sql) { m_writesAhead.emplace_back(door.kind(), door.why(), sql); }

private:
    struct Field
    {
        QString name;
        Value value;
    };
    static int indexOf(const std::vector<Field> &fields, const QString &name);
    bool same(const Value &stored, const Value &other) const;
    SaveResult insert(Database &db, const Check &check, const AlsoWrite &alsoWrite);
    SaveResult update(Database &db, const Check &check, const AlsoWrite &alsoWrite);
    // Runs the caller's check inside the save; true, with the reason in result, when it refuses.
    bool refusedByCheck(Database &db, const Check &check, SaveResult &result);

    QString m_table;
    QString m_keyField;
    Value m_key;
    bool m_new = false;
    bool m_asText = false; // loaded as shown texts: compared as texts
    bool m_noneAsZero = false; // a loaded 0 stands for a stored none too
    std::vector<Field> m_loaded;
    std::vector<Field> m_changes;
    std::vector<Field> m_stored;
    struct Alongside
    {
        QString sql;
        Params params;
        Value value;
    };
    std::vector<Alongside> m_alongside;
    std::vector<AheadRead> m_checkReads;
    std::vector<std::tuple<WriteDoor::Kind, const char *, QString>> m_writesAhead;
};

// Two values read from the same field are the same stored value: numbers by value whatever
// their type, dates by their stored text, texts exactly (a change of case is a change); Null and
// the empty text alike, and a tick left off like no value.
bool sameStoredValue(const Value &a, const Value &b);

// Holds one read transaction over the statements of a load, so that every figure it reads comes
// from the same moment while others write; inside a transaction already, it adds nothing.
class ReadTransaction
{
public:
    explicit ReadTransaction(Database &db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Database &m_db;
    bool m_began = false;
};

} // namespace db
