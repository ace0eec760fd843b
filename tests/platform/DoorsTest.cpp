/*
 * Each case tries one statement through a read call or a write door, notes the line it was made
 * on, and compares the refusal's text and the stored rows with what is expected. doorsRefusal
 * turns a thrown DbError into text, doorsPlace builds the place that text must contain, and rows()
 * reads the table back afterwards. The read path and table declaration cases run on one database
 * without undoing anything, so a write that slipped through one would show in the next. The door
 * cases do write, and each runs in a transaction of its own. Scratch writes in memory are tried
 * last, on a database without the fixture.
 */
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/db/sqlite/EngineSetup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

// What the read path and each door let through, judged by the engine on the prepared statement:
// a refusal names the door and the caller's own file and line, and writes nothing.

namespace {

using namespace db;

// Runs a call that sets the line it is made on; answers the refusal's text, empty when none.
QString doorsRefusal(const std::function<void(int &)> &call, int &line)
{
    // Just DbError counts as a refusal; an exception of another type leaves this function and
    // fails the test instead of passing for one.
    try {
        // The callee stores its line before it touches the database, and line belongs to the test,
        // so the number is still there after the throw.
        call(line);
    } catch (const DbError &e) {
        return e.text();
    }
    // Reached when the call returned normally, which is how the door cases tell a pass from a
    // refusal.
    return {};
}

QString doorsPlace(int line)
{
    // From the source tree's own folder on, with nothing of the machine's path before it.
    return QStringLiteral(": tests/platform/DoorsTest.cpp:%1 [").arg(line);
}

// GoogleTest builds a new fixture object for each test, so every TEST_F starts from its own file
// with the rows a and b, and no test depends on another having run.
class DoorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test's body, so no case
        // runs against a database that was never made.
        ASSERT_TRUE(dir.isValid());
        // A file on disk, not a database in memory: the scratch door treats the two differently,
        // and its refusals below need tables that live in a file.
        database = Database::create(dir.filePath(QStringLiteral("doors.bvx")));
        // The cases lean on these details. The two rows get the IDs 1 and 2, so a statement on ID
        // 1 means 'a'. The unique Nome gives the upserts a conflict to name. Registo is there for
        // the trigger to update and for the upgrade cases to alter.
        database.executeScript(Replacement::creator("a test's fixture"),
                               QStringLiteral("CREATE TABLE Artigos (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT UNIQUE);"
                                              "CREATE TABLE Registo (Removidos INTEGER);"
                                              "INSERT INTO Registo VALUES (0);"
                                              "INSERT INTO Artigos (Nome) VALUES ('a'), ('b');"
                                              // A delete the schema follows with an update of its own.
                                              "CREATE TRIGGER ContaRemovidos AFTER DELETE ON Artigos "
                                              "BEGIN UPDATE Registo SET Removidos = Removidos + 1; END;"));
    }

    // The order by ID makes the answer predictable: a row replaced under ID 1 stays in front, so
    // replacing 'a' by 'x' gives "x,b" and a new record comes last, as in "a,b,c". An empty table
    // gives an empty text. It reads through openRecordset, so it depends on the read path letting
    // a plain select pass.
    QString rows()
    {
        QStringList out;
        Recordset rs = database.openRecordset(QStringLiteral("SELECT Nome FROM Artigos ORDER BY ID"));
        // The end is tested before the first value is read, so an emptied table is never asked for
        // a row.
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toText();
        return out.join(QLatin1Char(','));
    }

    // Declared before database, so it is destroyed after it: the folder is removed once the object
    // using the file inside it has gone.
    QTemporaryDir dir;
    Database database;
};

TEST_F(DoorsTest, ReadPathRefusesAStatementThatWritesNamingTheCallersPlace)
{
    // One refused call; what the refusal must say is the same for all of them, so a case carries
    // no expectation of its own.
    struct Case
    {
        const char *what;
        // Takes the database to act on and, by reference, the place to store the line of the call.
        std::function<void(Database &, int &)> call;
    };
    // Keep each case on a single source line. __LINE__ is read beside the call, and the refusal
    // must name that same line; wrapping a case over two lines could make the two numbers differ.
    // The cases include a write hidden behind a WITH clause and writes that hand back rows through
    // RETURNING, so neither the first word nor the presence of a result is enough to tell a read.
    const Case cases[] = {
        {"update through scalar", [](Database &d, int &l) { l = __LINE__; d.scalar(QStringLiteral("UPDATE Artigos SET Nome = 'x'")); }},
        {"insert through scalar", [](Database &d, int &l) { l = __LINE__; d.scalar(QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('x')")); }},
        {"a with-clause delete", [](Database &d, int &l) { l = __LINE__; d.scalar(QStringLiteral("WITH v AS (SELECT 1) DELETE FROM Artigos")); }},
        {"insert returning its rows", [](Database &d, int &l) { l = __LINE__; d.openRecordset(QStringLiteral("INSERT INTO Artigos (Nome) VALUES (?) RETURNING ID"), {QStringLiteral("x")}); }},
        {"delete returning through a reader", [](Database &d, int &l) { l = __LINE__; RowReader r(d, QStringLiteral("DELETE FROM Artigos RETURNING Nome")); r.next(); }},
        {"a temporary table", [](Database &d, int &l) { l = __LINE__; d.scalar(QStringLiteral("CREATE TEMP TABLE t (x)")); }},
    };
    for (const Case &c : cases) {
        // Adds the case's name to any failure below, which would otherwise show the loop's line
        // alone.
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a write is pinned on the case that made it; the rows are
        // compared just once, after the loop.
        const qint64 before = database.totalChanges();
        int line = 0;
        // The outer variable goes in by reference and is filled while the call runs, so it may be
        // used only after this statement.
        const QString text = doorsRefusal([&](int &l) { c.call(database, l); }, line);
        EXPECT_TRUE(text.startsWith(QLatin1String("The read path refuses"))) << text.toStdString();
        EXPECT_TRUE(text.contains(doorsPlace(line))) << text.toStdString();
        EXPECT_EQ(database.totalChanges(), before);
    }
    EXPECT_EQ(rows(), QStringLiteral("a,b"));
    // A temporary table would leave the rows of Artigos as they were, so that case needs a check
    // by name.
    EXPECT_FALSE(database.hasTable(QStringLiteral("t")));
    // What only reads passes.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos")).toLong(), 2);
    EXPECT_EQ(database.scalar(QStringLiteral("PRAGMA user_version")).toLong(), kTextComparisonVersion);
    // The filter's text is bound, not pasted into the SQL, and matches the row 'b' alone.
    EXPECT_EQ(database.openTable(QStringLiteral("Artigos"), QStringLiteral("Nome = ?"), {QStringLiteral("b")}).recordCount(), 1);
}

// The new-record door takes a plain insert and nothing that can change or remove a row already
// there. REPLACE deletes the row it collides with, so it is refused in any letter case and even
// with a comment or a line break between its words. The word alone is no reason: replace('replace
// into', ' into', 'c') is a function call giving 'replacec', and that insert passes.
TEST_F(DoorsTest, EachDoorLetsThroughOnlyWhatItNames)
{
    // Unlike the read path's cases, these may pass or be refused, so each carries both the
    // expected refusal and the expected rows.
    struct Case
    {
        const char *what;
        // A confirmed delete must compare its named key column with bound values. "ID = ? OR 1 =
        // 1", "ID > ?" and "? = ?" all bind something, yet could take rows nobody confirmed, so
        // they are refused. Further conditions joined by AND can only narrow the choice: with 1, 2
        // and 'b' bound, the IN list names both rows, Nome <> 'b' spares the second, and 'b' is
        // left.
        std::function<void(Database &, int &)> call;
        const char *refusedBy; // the door's words in the refusal; null when it passes
        // What rows() answers while the case's transaction is still open. A refused case expects
        // "a,b", the fixture's rows untouched; the emptied list expects an empty text.
        const char *rowsAfter;
    };
    // A confirmed delete passes though the schema's trigger updates another table: what a trigger
    // does is the schema's, not the statement's.
    const Case cases[] = {
        {"a new record", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('c')")); }, nullptr, "a,b,c"},
        {"a new record's update", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("UPDATE Artigos SET Nome = 'x'")); }, "The insert of a new record", "a,b"},
        {"a new record's delete", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("DELETE FROM Artigos")); }, "The insert of a new record", "a,b"},
        {"an insert that updates on conflict", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('a') ON CONFLICT (Nome) DO UPDATE SET Nome = 'x'")); }, "The insert of a new record", "a,b"},
        {"a new record that replaces", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("INSERT OR REPLACE INTO Artigos (ID, Nome) VALUES (1, 'x')")); }, "The insert of a new record", "a,b"},
        {"a new record by REPLACE", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("replace into Artigos (ID, Nome) VALUES (1, 'x')")); }, "The insert of a new record", "a,b"},
        {"a new record replacing across a comment and a line", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("insert Or /* 'a' */ Replace\n  INTO Artigos (ID, Nome) VALUES (1, 'x')")); }, "The insert of a new record", "a,b"},
        {"a repeated new record that replaces", [](Database &d, int &l) { l = __LINE__; RepeatedWrite w(d, NewRecord{}, QStringLiteral("INSERT OR REPLACE INTO Artigos (ID, Nome) VALUES (?, ?)")); w.run({1, QStringLiteral("x")}); }, "The insert of a new record", "a,b"},
        {"a new record naming replace only as a text and a function", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("INSERT INTO Artigos (Nome) VALUES (replace('replace into', ' into', 'c'))")); }, nullptr, "a,b,replacec"},
        {"a replacement the user asked for", [](Database &d, int &l) { l = __LINE__; d.execute(Replacement::batch("the first article renamed"), QStringLiteral("INSERT OR REPLACE INTO Artigos (ID, Nome) VALUES (1, 'x')")); }, nullptr, "x,b"},
        {"a new record's table", [](Database &d, int &l) { l = __LINE__; d.execute(NewRecord{}, QStringLiteral("CREATE TABLE Outra (x)")); }, "The insert of a new record", "a,b"},
        {"a confirmed delete", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("Nome")}, QStringLiteral("DELETE FROM Artigos WHERE Nome = ?"), {QStringLiteral("a")}); }, nullptr, "b"},
        {"a blind confirmed delete", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos")); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete that binds no key", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE Nome = 'a'")); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete whose value binds no row", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("WITH k AS (SELECT ? AS n) DELETE FROM Artigos"), {QStringLiteral("a")}); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete that binds a limit, not its key", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE ID > ?"), {0}); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete that binds two values and no key", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE ? = ?"), {1, 1}); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete whose key is widened", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE ID = ? OR 1 = 1"), {1}); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete of another column than its key", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE Nome = ?"), {QStringLiteral("a")}); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete by a key the statement finds itself", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE ID = (SELECT MAX(ID) FROM Artigos WHERE ID > ?)"), {0}); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete of keys listed, quoted and narrowed", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE (\"id\" IN (?, ?)) AND Nome <> ?"), {1, 2, QStringLiteral("b")}); }, nullptr, "b"},
        {"a repeated blind confirmed delete", [](Database &d, int &l) { l = __LINE__; RepeatedWrite w(d, ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos")); w.run({}); }, "The delete of a confirmed row", "a,b"},
        {"every row, a named replacement", [](Database &d, int &l) { l = __LINE__; d.execute(Replacement::batch("the list the user emptied"), QStringLiteral("DELETE FROM Artigos")); }, nullptr, ""},
        {"a confirmed delete's update", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("UPDATE Artigos SET Nome = 'x'")); }, "The delete of a confirmed row", "a,b"},
        {"a confirmed delete's insert", [](Database &d, int &l) { l = __LINE__; d.execute(ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('c')")); }, "The delete of a confirmed row", "a,b"},
        {"scratch in a temporary table", [](Database &d, int &l) { l = __LINE__; d.executeScript(Replacement::scratch("a test's copy"), QStringLiteral("CREATE TEMP TABLE c (x); INSERT INTO c SELECT Nome FROM Artigos; UPDATE c SET x = 'y'; DROP TABLE c")); }, nullptr, "a,b"},
        {"scratch on the file's table", [](Database &d, int &l) { l = __LINE__; d.execute(Replacement::scratch("a test's copy"), QStringLiteral("UPDATE Artigos SET Nome = Nome || 'x'")); }, "The scratch write \"a test's copy\"", "a,b"},
        {"scratch making a table in the file", [](Database &d, int &l) { l = __LINE__; d.executeScript(Replacement::scratch("a test's copy"), QStringLiteral("CREATE TEMP TABLE c (x); CREATE TABLE Copia (x)")); }, "The scratch write \"a test's copy\"", "a,b"},
        {"an upkeep", [](Database &d, int &l) { l = __LINE__; d.execute(Replacement::upkeep("names put in capitals"), QStringLiteral("UPDATE Artigos SET Nome = upper(Nome)")); }, nullptr, "A,B"},
        {"rows written as new records", [](Database &d, int &l) { l = __LINE__; RowWriter w(d, NewRecord{}, QStringLiteral("Artigos"), {QStringLiteral("Nome")}); w.insert({QStringLiteral("c")}); }, nullptr, "a,b,c"},
        {"rows written as scratch to the file", [](Database &d, int &l) { l = __LINE__; RowWriter w(d, Replacement::scratch("a test's copy"), QStringLiteral("Artigos"), {QStringLiteral("Nome")}); w.insert({QStringLiteral("c")}); }, "The scratch write", "a,b"},
        {"a repeated update as new records", [](Database &d, int &l) { l = __LINE__; RepeatedWrite w(d, NewRecord{}, QStringLiteral("UPDATE Artigos SET Nome = ? WHERE ID = 1")); w.run({QStringLiteral("x")}); }, "The insert of a new record", "a,b"},
        {"a recordset's edit as a new record", [](Database &d, int &l) { Recordset rs = d.openTable(QStringLiteral("Artigos")); rs.edit(); rs.setValue(QStringLiteral("Nome"), QStringLiteral("x")); l = __LINE__; rs.update(NewRecord{}); }, "The insert of a new record", "a,b"},
        {"a recordset's new row", [](Database &d, int &l) { Recordset rs = d.openTable(QStringLiteral("Artigos")); rs.addNew(); rs.setValue(QStringLiteral("Nome"), QStringLiteral("c")); l = __LINE__; rs.update(NewRecord{}); }, nullptr, "a,b,c"},
        {"a recordset's delete as a new record", [](Database &d, int &l) { Recordset rs = d.openTable(QStringLiteral("Artigos")); l = __LINE__; rs.deleteRecord(NewRecord{}); }, "The insert of a new record", "a,b"},
        {"a recordset's confirmed delete", [](Database &d, int &l) { Recordset rs = d.openTable(QStringLiteral("Artigos")); l = __LINE__; rs.deleteRecord(ConfirmedDelete{QStringLiteral("ID")}); }, nullptr, "b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Opened before the call and never committed. It lives for one turn of the loop, so rows()
        // below still sees what the case wrote.
        Transaction t(database);
        int line = 0;
        const QString text = doorsRefusal([&](int &l) { c.call(database, l); }, line);
        // The null pointer chooses the branch, so it must stay null, not an empty text, for a case
        // that passes: every text starts with an empty one.
        if (c.refusedBy) {
            // Only the beginning is compared, so a case may give the door's words alone or go on
            // to the quoted name, as two of the scratch cases do.
            EXPECT_TRUE(text.startsWith(QLatin1String(c.refusedBy))) << text.toStdString();
            EXPECT_TRUE(text.contains(doorsPlace(line))) << text.toStdString();
        } else {
            // Comparing the texts, not just testing for emptiness, puts an unexpected refusal's
            // own words in the failure.
            EXPECT_EQ(text.toStdString(), std::string());
        }
        // Checked after refusals too: an error thrown once the rows had changed would give the
        // right text and still fail here.
        EXPECT_EQ(rows(), QLatin1String(c.rowsAfter));
        // A new table does not show in rows(). Outra would come from the new record's CREATE
        // TABLE, and Copia from the second statement of a scratch script whose first one is
        // allowed.
        EXPECT_FALSE(database.hasTable(QStringLiteral("Outra")) || database.hasTable(QStringLiteral("Copia")));
        // The transaction's rollback gives the next case the fixture's rows again.
    }
}

// A table whose key or unique field declares a conflict clause turns a plain insert through the
// new-record door into a replacement the door never sees: no door declares one.
TEST_F(DoorsTest, NoDoorDeclaresATableWithAConflictClause)
{
    // Every case here is a refusal with the same wording, so the name and the call are enough.
    struct Case
    {
        const char *what;
        std::function<void(Database &, int &)> call;
    };
    // The creator and schema upgrade doors may declare tables, so it is the clause that gets these
    // refused. The second case puts it behind another statement, in lower case, in a temporary
    // table and with a comment between "on" and "conflict"; the third brings it in with an added
    // field.
    const Case cases[] = {
        {"a key that replaces", [](Database &d, int &l) { l = __LINE__; d.executeScript(Replacement::creator("a test's fixture"), QStringLiteral("CREATE TABLE Outra (ID INTEGER PRIMARY KEY ON CONFLICT REPLACE, Nome TEXT)")); }},
        {"a unique field that ignores, after a statement", [](Database &d, int &l) { l = __LINE__; d.executeScript(Replacement::schemaUpgrade("a test's upgrade"), QStringLiteral("UPDATE Registo SET Removidos = 0; create temp table Outra (Nome TEXT, unique (Nome) on /* x */ conflict ignore)")); }},
        {"a field added that replaces", [](Database &d, int &l) { l = __LINE__; d.execute(Replacement::schemaUpgrade("a test's upgrade"), QStringLiteral("ALTER TABLE Registo ADD COLUMN Outra TEXT NOT NULL ON CONFLICT REPLACE DEFAULT ''")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int line = 0;
        const QString text = doorsRefusal([&](int &l) { c.call(database, l); }, line);
        // Looked for anywhere in the text, where the other tests want their words at its
        // beginning.
        EXPECT_TRUE(text.contains(QLatin1String("refuses a table declared with a conflict clause"))) << text.toStdString();
        EXPECT_TRUE(text.contains(doorsPlace(line))) << text.toStdString();
        // Outra is a table in the first two cases and a field of Registo in the third, so both are
        // asked after each case. There is no transaction to undo a declaration that got through.
        EXPECT_FALSE(database.hasTable(QStringLiteral("Outra")));
        EXPECT_FALSE(database.hasField(QStringLiteral("Registo"), QStringLiteral("Outra")));
    }
    // An upsert names a conflict of its insert, and a text or a name may say the words.
    EXPECT_NO_THROW(database.executeScript(Replacement::creator("a test's fixture"),
                                           QStringLiteral("CREATE TABLE \"on conflict\" (x TEXT DEFAULT 'on conflict replace');"
                                                          "INSERT INTO Artigos (Nome) VALUES ('a') ON CONFLICT (Nome) DO NOTHING")));
    // The insert met the unique 'a' already there and did nothing, so it passed the door without
    // adding a row.
    EXPECT_EQ(rows(), QStringLiteral("a,b"));
}

// A plain TEST, since the fixture's database is a file. The scratch door refuses a file's own
// tables, but here the whole database is as short-lived as a temporary table.
TEST(DoorsMemoryTest, ScratchWritesAnyTableOfADatabaseInMemory)
{
    Database memory = Database::createInMemory();
    // The table is made without TEMP, which the same door refuses in a file.
    memory.executeScript(Replacement::scratch("a test's copy"), QStringLiteral("CREATE TABLE c (x); INSERT INTO c VALUES (1)"));
    // execute answers the number of rows changed, here the single row inserted above.
    EXPECT_EQ(memory.execute(Replacement::scratch("a test's copy"), QStringLiteral("UPDATE c SET x = 2")), 1);
    EXPECT_EQ(memory.scalar(QStringLiteral("SELECT x FROM c")).toLong(), 2);
}

} // namespace
