// The comparison of texts a file is read and written in. Each index stands in the order of the
// comparison its column or its own definition names, and a name never changes meaning: a file
// made before today's comparison names the earlier one and is compared so, wherever it cannot be
// built again (a share the user may only read, a full disk, another user's write under way);
// the first open that may write it builds it in today's, whole, in one transaction, unless that
// would make two texts of a unique key one, when it keeps the earlier comparison for good.

#include "platform/db/sqlite/FileEngine.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <sqlite3.h>

#include <functional>

namespace db {

namespace {

int fileComparisonVersion(Connection &c)
{
    sqlite3_stmt *s = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(c.handle, "PRAGMA main.user_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        version = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return version;
}

bool fileWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('$');
}

// Where the quoted text, quoted name or comment that starts at i ends; i when none starts there.
qsizetype fileComparisonPastQuoted(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar ch = sql[i];
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('[')) {
        const QChar close = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
        qsizetype end = i + 1;
        while (end < n) {
            if (sql[end] == close) {
                if (close != QLatin1Char(']') && end + 1 < n && sql[end + 1] == close) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        return std::min(end + 1, n);
    }
    if (QStringView(sql).mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end + 1;
    }
    if (QStringView(sql).mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// The name a COLLATE that ends at i is followed by, past white space and comments: its place and
// length, the quotes of a quoted name included; a length of 0 when no name follows.
std::pair<qsizetype, qsizetype> fileComparisonNameAfter(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype past = fileComparisonPastQuoted(sql, i);
        if (past == i) {
            qsizetype end = i;
            while (end < n && fileWordChar(sql[end]))
                ++end;
            return {i, end - i};
        }
        if (sql[i] == QLatin1Char('-') || sql[i] == QLatin1Char('/')) {
            i = past;
            continue;
        }
        return {i, past - i};
    }
    return {i, 0};
}

} // namespace

QString fileRenamesCollation(const QString &sql, QLatin1String from, QLatin1String to)
{
    if (!sql.contains(from, Qt::CaseInsensitive))
        return sql;
    QString out;
    const qsizetype n = sql.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype past = fileComparisonPastQuoted(sql, i); past != i) {
            i = past;
            continue;
        }
        if (!fileWordChar(sql[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && fileWordChar(sql[end]))
            ++end;
        if (QStringView(sql).sliced(i, end - i).compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0) {
            const auto [at, length] = fileComparisonNameAfter(sql, end);
            QStringView name = QStringView(sql).sliced(at, length);
            const bool quoted = length >= 2 && !fileWordChar(name.front());
            if (quoted)
                name = name.sliced(1, name.size() - 2);
            if (length > 0 && name.compare(from, Qt::CaseInsensitive) == 0) {
                out += QStringView(sql).sliced(copied, at - copied);
                out += quoted ? QLatin1Char('"') + QString(to) + QLatin1Char('"') : QString(to);
                copied = at + length;
            }
            end = at + length;
        }
        i = end;
    }
    if (copied == 0)
        return sql;
    out += QStringView(sql).sliced(copied);
    return out;
}

bool fileComparesTextsAnew(Connection &c)
{
    return fileComparisonVersion(c) == kTextComparisonVersion;
}

QString fileStatementInFileComparison(Connection &c, const QString &sql)
{
    if (!sql.contains(QLatin1String(kEarlierTextCollation), Qt::CaseInsensitive) || !fileComparesTextsAnew(c))
        return sql;
    return fileRenamesCollation(sql, QLatin1String(kEarlierTextCollation), QLatin1String(kTextCollation));
}

namespace {

// How long the commit of a file built anew waits for the users reading it to finish (those
// opening it at the same moment read for a few milliseconds): one reading longer leaves the file
// as it was for a later open, rather than holding this one for the whole busy timeout.
constexpr qint64 kComparisonReadersWaitMs = 1000;

// Runs work in a transaction of its own, begun without waiting for another user's lock: false,
// having run nothing, when another user is writing the file, which stays as it was for a later
// open. A failure undoes the whole of it.
bool fileComparisonWrites(Database &db, Connection &c, const std::function<void()> &work)
{
    struct Waits
    {
        BusyWait &busy;
        ~Waits() { busy.openDeadline = 0; }
    } waits{c.busy};
    c.busy.openDeadline = std::max<qint64>(busyClock(), 1);
    try {
        db.beginTrans();
    } catch (const DbError &e) {
        if (e.code() == ErrorCode::Busy)
            return false;
        throw;
    }
    c.busy.openDeadline = busyClock() + kComparisonReadersWaitMs;
    try {
        work();
        db.commitTrans();
    } catch (...) {
        try {
            db.rollback();
        } catch (const DbError &) {
        }
        throw;
    }
    return true;
}

// What keeps the file from being written now, which a later open tries again: another user's
// lock, a file or folder that cannot be written, a full disk or a refused write.
bool fileComparisonWaits(const DbError &e)
{
    return e.code() == ErrorCode::Busy || e.code() == ErrorCode::ReadOnly || e.code() == ErrorCode::CantOpen || e.systemError() != 0;
}

// Every definition of the file that names the earlier comparison names today's, and every index
// that compares by it is built again, in the caller's transaction. Throws Duplicate where two
// texts of a unique key are one in today's comparison.
void fileComparisonRebuilds(Database &db, Connection &c)
{
    struct Renamed
    {
        QString type, name, sql;
    };
    std::vector<Renamed> renamed;
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
         !rs.eof(); rs.moveNext()) {
        const QString sql = rs.value(2).toText();
        const QString anew = fileRenamesCollation(sql, QLatin1String(kEarlierTextCollation), QLatin1String(kTextCollation));
        if (anew != sql)
            renamed.push_back({rs.value(0).toText(), rs.value(1).toText(), anew});
    }
    if (renamed.empty())
        return;
    const qint64 schemaVersion = db.scalar(QStringLiteral("PRAGMA schema_version")).toLong();
    runOwnScript(c, QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        for (const Renamed &r : renamed)
            runOwnStatement(c, QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = ? AND name = ?"), {r.sql, r.type, r.name});
        // The schema's version moved tells every other connection to read it again.
        runOwnScript(c, QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1));
    } catch (...) {
        runOwnScript(c, QStringLiteral("PRAGMA writable_schema = RESET"));
        throw;
    }
    // This one reads it again now: without it the engine would build the indexes by the
    // definitions it read before, none of which names today's comparison.
    runOwnScript(c, QStringLiteral("PRAGMA writable_schema = RESET"));
    runOwnScript(c, QStringLiteral("REINDEX %1").arg(QLatin1String(kTextCollation)));
}

void fileComparisonMarks(Connection &c, int version)
{
    runOwnScript(c, QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace

void fileTakesTextComparison(Database &db)
{
    Connection &c = *connectionOf(db);
    const int version = fileComparisonVersion(c);
    // Built in today's comparison under the earlier name: read as it was built.
    if (version == 1)
        registerTextCollation(c.handle, kEarlierTextCollation, true);
    if (c.readOnly || (version != 0 && version != 1))
        return;
    try {
        const bool built = fileComparisonWrites(db, c, [&] {
            // Another workstation may have built it since the mark was read.
            if (const int now = fileComparisonVersion(c); now == 0 || now == 1) {
                fileComparisonRebuilds(db, c);
                fileComparisonMarks(c, kTextComparisonVersion);
            }
        });
        if (built && version == 1)
            registerTextCollation(c.handle, kEarlierTextCollation, false);
    } catch (const DbError &e) {
        if (fileComparisonWaits(e))
            return;
        if (e.code() != ErrorCode::Duplicate)
            throw;
        // Read as built, as it was.
        if (version != 0)
            return;
        // Two texts of a unique key that today's comparison would make one (m2 and m², a code in
        // full-width digits beside the same code in plain ones) stay two records: the file keeps
        // the earlier comparison, which tells them apart, and no later open tries again.
        try {
            fileComparisonWrites(db, c, [&] {
                if (fileComparisonVersion(c) == 0)
                    fileComparisonMarks(c, kTextComparisonKept);
            });
        } catch (const DbError &again) {
            if (!fileComparisonWaits(again))
                throw;
        }
    }
}

} // namespace db
