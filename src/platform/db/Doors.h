#pragma once

// The doors a statement that writes passes through. The read path (scalar, openRecordset,
// openTable) refuses any statement SQLite's own verdict calls a write; a write runs only through
// Database::execute with one of these, so the kind of every write a piece of code can make is a
// type the compiler sees at the call. Each door is made by a constructor or factory of its own,
// defined out of line, so that a walk over the compiled code knows which doors a window reaches
// from the calls alone, whatever its functions are named.
//
//   the shared save of loaded values   LoadedRecord::save (its door is its own; nobody else makes one)
//   the insert of a new record         db::NewRecord
//   the delete of the row its user confirmed   db::ConfirmedDelete, by the rows' key
//   a named replacement, its reason beside it  db::Replacement::batch / upkeep / creator /
//                                              schemaUpgrade / scratch

#include <QString>

namespace db {

// Where a statement came from, the caller's file and line, as what a refusal names. Taken as a
// default argument (Place::here()), it is the place of the call that uses the default: the
// compilers' own builtins give it, the same in every compiler the program and its fuzz targets
// are built with.
class Place
{
public:
    constexpr Place() = default;
    static constexpr Place here(const char *file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept
    {
        return Place(file, line);
    }
    constexpr const char *file_name() const noexcept { return m_file; }
    constexpr unsigned line() const noexcept { return m_line; }

private:
    constexpr Place(const char *file, unsigned line) : m_file(file), m_line(line) {}
    const char *m_file = "";
    unsigned m_line = 0;
};

class WriteDoor
{
public:
    enum class Kind {
        SharedSave,      // the fields an editor loaded, while each still holds what it read
        NewRecord,       // rows that did not exist: INSERT only
        ConfirmedDelete, // the rows its user confirmed: DELETE only
        UserBatch,       // a command the user asked for, applied to what is stored
        Upkeep,          // the program's own upkeep of a file (sweeps, repairs, compaction)
        Creator,         // a creator filling a file it has just made (and tests' fixtures)
        SchemaUpgrade,   // tables and fields added to an older file
        Scratch          // a private in-memory database or temporary table, never a shared file
    };
    Kind kind() const { return m_kind; }
    // The reason the code gave beside a replacement; empty for the other doors.
    const char *why() const { return m_why; }
    // The column that names the rows a confirmed delete takes; empty for the other doors.
    const QString &key() const { return m_key; }

protected:
    WriteDoor(Kind kind, const char *why, QString key = {}) : m_kind(kind), m_why(why ? why : ""), m_key(std::move(key)) {}

private:
    friend class LoadedRecord;
    static WriteDoor sharedSave();

    Kind m_kind;
    const char *m_why;
    QString m_key;
};

// The insert of a record that did not exist: the statement may only add rows.
class NewRecord : public WriteDoor
{
public:
    NewRecord();
};

// The delete of the rows its user confirmed, by their key: it may only delete, and its WHERE
// binds that column (key = ? or key IN (?, …)), narrowed further only by AND, never widened.
class ConfirmedDelete : public WriteDoor
{
public:
    explicit ConfirmedDelete(QString key);
};

// A write over stored rows that is no typed edit of loaded values, named with its reason.
class Replacement : public WriteDoor
{
public:
    // A command the user asked for (levels of the selected rows, a pasted list, margins applied):
    // it reads what it changes inside its own transaction, never from a window's copy.
    static Replacement batch(const char *why);
    // The program's own upkeep of a file (a sweep, a repair, a figure it recomputes).
    static Replacement upkeep(const char *why);
    // A creator filling a file it has just made, or a test's fixture.
    static Replacement creator(const char *why);
    // Tables, fields and values added to an older file.
    static Replacement schemaUpgrade(const char *why);
    // A private in-memory database or a temporary table; refused on a shared file's own tables.
    static Replacement scratch(const char *why);

private:
    Replacement(Kind kind, const char *why) : WriteDoor(kind, why) {}
};

} // namespace db
