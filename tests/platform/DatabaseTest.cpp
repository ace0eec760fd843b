/*
 * Exercises the database layer on real SQLite files, mostly made in a temporary directory that
 * lasts one test. The main fixture creates a file with an Artigos table; tests write through
 * execute, a Recordset or a RowWriter and read back through scalar, a Recordset or a RowReader,
 * often taking one of these as the reference for another. Refusals are checked by error code, and
 * files that must stay untouched by hashing their bytes before and after. Other tests open a
 * second handle on the same file, have an earlier engine write it, or read dates in other time
 * zones. The busy timeout and the TZ variable outlast a test, so whatever changes them puts them
 * back.
 */
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/db/sqlite/EngineSetup.h"
#include "support/Fixture.h"
#include "support/VersaoAnterior.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>

namespace {

using namespace db;

// Hashes the whole content of a file, so that two equal results mean that no byte changed, not
// merely that the same rows can be read. Most callers close their database first; a handle still
// writing would make the result depend on the moment.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
    // functions returning void. A file that can't be opened fails the test here, and the hash that
    // follows is of no use.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs the callable and returns the code of the DbError it throws, which lets a refusal be
// compared in one line. An exception of another type passes through and ends the test.
ErrorCode codeOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DbError &e) {
        return e.code();
    }
    // Returning Other is not enough to tell "nothing was thrown" from a real Other error, which
    // one test expects. The failure recorded here makes the test fail in the first case even
    // though the codes then match.
    ADD_FAILURE() << "no error";
    return ErrorCode::Other;
}

// Gives each test its own new file with one table, open for writing. The table has one field of
// each type the layer offers in these tests and rules the tests rely on: Codigo holds five
// characters and may be empty, Nome may not be empty, and Ordem has an index that is not unique.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // path that does not exist.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.bvx"));
        database = Database::create(path);
        TableDef t;
        t.name = QStringLiteral("Artigos");
        // The third argument of text is whether zero-length text is allowed: false for Nome, while
        // Codigo takes the default and allows it. Changing these sizes or flags changes what the
        // field rule tests and the definition read back must expect.
        t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Codigo"), 5),
                    FieldDef::text(QStringLiteral("Nome"), 50, false), FieldDef::doubleField(QStringLiteral("Quantidade")),
                    FieldDef::longField(QStringLiteral("Ordem")), FieldDef::boolean(QStringLiteral("Capitulo")),
                    FieldDef::date(QStringLiteral("Data")), FieldDef::memo(QStringLiteral("Notas"))};
        // The two flags of an index are primary and then unique. ID is both; Ordem is neither, so
        // many rows may share an Ordem or have none.
        t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true},
                     {QStringLiteral("Ordem"), {QStringLiteral("Ordem")}, false, false}};
        database.createTable(t);
    }

    // Adds a row with the given name and returns its counter. Without a quantity the field gets
    // Null, not zero. An empty or null QString is sent as zero-length text, which Nome refuses,
    // and tests use that to make an insert fail.
    qint64 insertArtigo(const QString &nome, const Value &qty = Value())
    {
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Quantidade) VALUES (?, ?)"), {nome, qty});
        return database.lastInsertId();
    }

    // Members are destroyed in reverse order, so the database closes its file before the temporary
    // directory is removed. Keep the directory declared first.
    QTemporaryDir dir;
    QString path;
    Database database;
};

// The three ways of saying "nothing" must survive storage apart: the first row holds Null in both
// fields, the second an empty text and a zero. Treating any of them as another would lose the
// difference between a value not given and one given as zero.
TEST_F(DatabaseTest, NullZeroAndEmptyTextStayDistinct)
{
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Codigo, Quantidade) VALUES ('a', NULL, NULL)"));
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Codigo, Quantidade) VALUES ('b', '', 0)"));
    Recordset rs = database.openRecordset(QStringLiteral("SELECT Codigo, Quantidade, Capitulo, Data FROM Artigos ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_TRUE(rs.value("Codigo").isNull());
    EXPECT_TRUE(rs.value("Quantidade").isNull());
    // A recordset opens on its first row, so a single step reaches the row with the empty text and
    // the zero.
    rs.moveNext();
    // The type is checked as well as the text, because a Null also converts to an empty text and
    // would pass the next comparison alone.
    EXPECT_EQ(rs.value("Codigo").type(), Value::Type::Text);
    EXPECT_EQ(rs.value("Codigo").toText(), QString());
    EXPECT_EQ(rs.value("Quantidade").type(), Value::Type::Double);
    EXPECT_EQ(rs.value("Quantidade").toDouble(), 0.0);
}

TEST_F(DatabaseTest, BooleansAndDatesReadBackAsTheirTypes)
{
    const QDateTime when(QDate(2026, 3, 1), QTime(14, 5, 9));
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Capitulo, Data) VALUES ('a', ?, ?)"), {true, when});
    // The name is given in lower case on purpose: tables are found whatever the case of their
    // letters.
    Recordset rs = database.openTable(QStringLiteral("artigos"));
    EXPECT_EQ(rs.value("Capitulo").type(), Value::Type::Boolean);
    EXPECT_TRUE(rs.value("Capitulo").toBool());
    EXPECT_EQ(rs.value("Data").type(), Value::Type::Date);
    EXPECT_EQ(rs.value("Data").toDate(), when);
    // With scalar the date is compared in its stored text form, year first and with seconds, which
    // sorts by time when compared as text.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT Data FROM Artigos")).toText(), QStringLiteral("2026-03-01 14:05:09"));
}

// A forward reader reads every column as a recordset's value of it would read: numbers, Null,
// booleans, dates and numbers stored as text, in any type asked for; an absent column reads as Null.
// A packed value reads back as the value it was made from, whatever its type, through copies,
// moves and reassignments between inline and heap-held kinds.
TEST(PackedValue, KeepsEveryTypeOfValue)
{
    // One value of each kind: Null, whole number, double, boolean, text, date and an empty text.
    // The text 1,25 also checks that its conversion to a double agrees with that of the plain
    // Value.
    const Value valores[] = {Value(), Value(qint64(-7)), Value(2.5), Value(true), Value(QStringLiteral("1,25")),
                             Value(QDateTime(QDate(2024, 2, 29), QTime(10, 30))), Value(QString())};
    for (const Value &v : valores) {
        SCOPED_TRACE(v.toText().toStdString());
        const PackedValue p = v;
        EXPECT_EQ(p.value(), v);
        EXPECT_EQ(p.value().type(), v.type());
        EXPECT_EQ(p.isNull(), v.isNull());
        EXPECT_DOUBLE_EQ(p.toDouble(), v.toDouble());
        EXPECT_EQ(p.toText(), v.toText());
        PackedValue copia = p;
        EXPECT_EQ(copia.value(), v);
        for (const Value &outro : valores) {
            // Assigns every kind over every other and back again: seven values by seven, each pair
            // in both directions. A kind that keeps its content on the heap must release it when
            // an inline one replaces it, and the reverse must not read old inline bytes as a
            // pointer.
            copia = outro;
            EXPECT_EQ(copia.value(), outro);
            copia = p;
            EXPECT_EQ(copia.value(), v);
        }
        // Assigning a value to itself must keep it. An assignment that released the old content
        // before copying would here destroy its own source.
        copia = copia;
        EXPECT_EQ(copia.value(), v);
        // Moved, it leaves Null behind; moved over another kind, it is the value moved.
        PackedValue movida = std::move(copia);
        EXPECT_EQ(movida.value(), v);
        EXPECT_TRUE(copia.isNull());
        for (const Value &outro : valores) {
            PackedValue alvo = outro;
            // The temporary is a copy of the moved value, so the assignment takes from the
            // temporary and the value itself is still whole for the next kind.
            alvo = PackedValue(movida);
            EXPECT_EQ(alvo.value(), v);
        }
    }
}

// Takes the recordset as the reference and asks the reader for every column in every type,
// including conversions that make no sense, such as a name as a date. Code can then be moved from
// one class to the other without its results changing.
TEST_F(DatabaseTest, RowReaderReadsWhatTheRecordsetReads)
{
    const QDateTime quando(QDate(2026, 3, 1), QTime(14, 5, 9));
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Codigo, Nome, Quantidade, Ordem, Capitulo, Data, Notas) VALUES "
                                    "('12,5', 'betão', 2.75, 7, 1, ?, '3')"),
                     {quando});
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Codigo, Nome, Quantidade, Ordem, Capitulo, Data, Notas) VALUES "
                                    "(NULL, 'n', -0.5, NULL, 0, NULL, 'true')"));
    // Data and Notas are left out and so are Null. The quantity 1e300 lies far beyond a Long, so
    // toLong must deal with a number out of range just as the recordset's value does.
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Codigo, Nome, Quantidade, Ordem, Capitulo) VALUES ('x', ' ', 1e300, -3, NULL)"));
    const QString sql = QStringLiteral("SELECT Codigo, Nome, Quantidade, Ordem, Capitulo, Data, Notas FROM Artigos ORDER BY ID");
    Recordset rs = database.openRecordset(sql);
    RowReader leitor(database, sql);
    EXPECT_EQ(leitor.columnCount(), 7);
    // Columns are numbered from zero in the order of the SELECT and found without regard to case:
    // Quantidade is third, hence 2. A name the query lacks gives -1 and no error.
    EXPECT_EQ(leitor.column(QStringLiteral("quantidade")), 2);
    EXPECT_EQ(leitor.column(QStringLiteral("Preco")), -1);
    int linhas = 0;
    // The recordset drives the loop and the reader must have a row for each of its rows. The count
    // checked afterwards shows that the comparisons did run three times, and the last next that
    // the reader has no row more.
    for (; !rs.eof(); rs.moveNext(), ++linhas) {
        ASSERT_TRUE(leitor.next());
        for (int c = 0; c < rs.fieldCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << linhas << " column " << rs.fieldName(c).toStdString());
            const Value v = rs.value(c);
            EXPECT_EQ(leitor.value(c), v);
            EXPECT_EQ(leitor.isNull(c), v.isNull());
            EXPECT_EQ(leitor.toLong(c), v.toLong());
            EXPECT_EQ(leitor.toDouble(c), v.toDouble());
            EXPECT_EQ(leitor.toBool(c), v.toBool());
            EXPECT_EQ(leitor.toText(c), v.toText());
            EXPECT_EQ(leitor.toDay(c), v.toDate().date());
            EXPECT_EQ(leitor.toDateTime(c), v.toDate());
        }
        // Every getter accepts -1, the answer for a column that is absent, and treats it as Null.
        // A caller may therefore look up an optional column once and read it in each row without a
        // test of its own.
        EXPECT_TRUE(leitor.isNull(-1));
        EXPECT_EQ(leitor.toText(-1), QString());
        QString nada;
        leitor.appendText(-1, nada);
        EXPECT_TRUE(nada.isEmpty());
        EXPECT_EQ(leitor.toDouble(-1), 0.0);
    }
    EXPECT_EQ(linhas, 3);
    EXPECT_FALSE(leitor.next());
}

// Reading a date costs a parse, so the reader may reuse the last one when the stored stamp
// repeats. This checks that reuse does not outlive a change.
TEST_F(DatabaseTest, RowReaderDateTimeFollowsEveryChangeOfStamp)
{
    // Equal stamps in a row are read once; each change, back to an earlier one too, is seen.
    const QDateTime a(QDate(2020, 4, 25), QTime(18, 0)), b(QDate(2020, 4, 26), QTime(0, 0));
    // The order matters: a repeat, a change, a Null, and then the first stamp again. A reader that
    // forgot to note the Null, or answered it with the stamp before, would go wrong in the fourth
    // row or after it.
    const std::vector<Value> datas{a, a, b, Value(), a, a};
    for (const Value &d : datas)
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Data) VALUES ('n', ?)"), {d});
    RowReader leitor(database, QStringLiteral("SELECT Data FROM Artigos ORDER BY ID"));
    for (const Value &d : datas) {
        ASSERT_TRUE(leitor.next());
        EXPECT_EQ(leitor.toDateTime(0), d.toDate());
    }
    EXPECT_EQ(leitor.toDateTime(-1), QDateTime());
}

TEST_F(DatabaseTest, RowReaderTextFollowsEveryChangeOfText)
{
    // A run of equal texts is read once and shared; a change is seen however close it comes: the
    // same length with another ending, as many letters in fewer bytes, a long text, a Null.
    const QString longo = QString(300, QLatin1Char('a'));
    // "betão" and "betãx" have five letters and six bytes each and differ only in the last one.
    // "betao" has five letters too but five bytes. The long pair differs in the last of 300
    // characters. Comparing only lengths, or only the start of the text, would return the earlier
    // text in one of these rows.
    const std::vector<Value> notas{QStringLiteral("betão"), QStringLiteral("betão"), QStringLiteral("betãx"),
                                   QStringLiteral("betao"), QStringLiteral("betao"), longo,
                                   longo, QString(longo.left(299) + QLatin1Char('b')), Value(),
                                   QStringLiteral("betão"), QStringLiteral("b"), QStringLiteral("b")};
    for (const Value &n : notas)
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Notas) VALUES ('n', ?)"), {n});
    RowReader leitor(database, QStringLiteral("SELECT Notas FROM Artigos ORDER BY ID"));
    QString anterior;
    for (std::size_t i = 0; i < notas.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        ASSERT_TRUE(leitor.next());
        const QString lido = leitor.toText(0);
        EXPECT_EQ(lido, notas[i].toText());
        // A repeat must return the same string buffer, not merely an equal text: this holds the
        // saving of memory in long columns. It is checked in four rows, the second, fifth, seventh
        // and twelfth. Null is left out because it has no text to share.
        if (i > 0 && notas[i] == notas[i - 1] && !notas[i].isNull()) {
            EXPECT_TRUE(lido.isSharedWith(anterior));
        }
        // Keeping the last text alive is what makes the sharing visible: the two strings can be
        // compared by buffer only while both exist.
        anterior = lido;
    }
}

TEST_F(DatabaseTest, RowReaderRefusesBadQueriesAndClosedFiles)
{
    // The query is prepared when the reader is built, so an unknown column is reported by the
    // constructor and not at the first row.
    EXPECT_EQ(codeOf([&] { RowReader r(database, QStringLiteral("SELECT Nada FROM Artigos")); }), ErrorCode::NoSuchField);
    // One placeholder and an empty list of parameters: the mismatch is an error, where SQLite
    // alone would take an unbound parameter as Null and quietly find no row.
    EXPECT_EQ(codeOf([&] { RowReader r(database, QStringLiteral("SELECT * FROM Artigos WHERE ID = ?"), {}); }), ErrorCode::Other);
    database.close();
    EXPECT_EQ(codeOf([&] { RowReader r(database, QStringLiteral("SELECT * FROM Artigos")); }), ErrorCode::CantOpen);
}

// The rules are written into the table itself, so they hold for a plain INSERT that goes through
// no Recordset or RowWriter. Each bad value must be refused with the code that tells its reason.
TEST_F(DatabaseTest, FieldRulesAreEnforcedByTheEngine)
{
    // A Long has 32 bits, from -2147483648 to 2147483647, and the two numbers tried are one step
    // outside each end. The dates fail on what they say as well as on their form: April has 30
    // days, there is no month 13 and no hour 25.
    struct Case {
        const char *sql;
        Params params;
        ErrorCode code;
    } cases[] = {
        {"INSERT INTO Artigos (Nome, Codigo) VALUES ('a', ?)", {QStringLiteral("123456")}, ErrorCode::TextTooLong},
        {"INSERT INTO Artigos (Nome) VALUES (?)", {QString()}, ErrorCode::ZeroLength},
        {"INSERT INTO Artigos (Nome, Ordem) VALUES ('a', ?)", {QStringLiteral("abc")}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Capitulo) VALUES ('a', ?)", {qint64(7)}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Quantidade) VALUES ('a', ?)", {QStringLiteral("abc")}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Ordem) VALUES ('a', ?)", {qint64(2147483648LL)}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Ordem) VALUES ('a', ?)", {qint64(-2147483649LL)}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Data) VALUES ('a', ?)", {QStringLiteral("not a date")}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Data) VALUES ('a', ?)", {QStringLiteral("2026-04-31 00:00:00")}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Data) VALUES ('a', ?)", {QStringLiteral("2026-13-01")}, ErrorCode::WrongType},
        {"INSERT INTO Artigos (Nome, Data) VALUES ('a', ?)", {QStringLiteral("2026-03-01 25:00:00")}, ErrorCode::WrongType},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codeOf([&] { database.execute(fixtureDoor(), QString::fromLatin1(c.sql), c.params); }), c.code) << c.sql;
    // Five characters fit exactly; a number typed as text becomes the number.
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Codigo, Ordem) VALUES ('a', ?, ?)"), {QStringLiteral("12345"), QStringLiteral("12")});
    // The text "12" went into a Long field and comes back as a number, so text that reads as a
    // number is converted on its way in, while "abc" was refused above.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT Ordem FROM Artigos")).type(), Value::Type::Long);
    // One row, the good one just added: none of the eleven refused inserts left anything behind.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos")).toLong(), 1);
    // The ends of a Long and the stored forms of a date are kept.
    const Params fit[] = {{qint64(2147483647), QStringLiteral("2024-02-29 23:59:59")},
                          {qint64(-2147483648LL), QStringLiteral("2026-03-01")},
                          {Value(), QDateTime(QDate(1899, 12, 30), QTime(8, 30))}};
    for (const Params &p : fit)
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Ordem, Data) VALUES ('b', ?, ?)"), p);
    // The row from before and the three just added, each at an edge that must be accepted: the
    // last Long with a leap day, the first Long with a date without time, and a Null with a date
    // of 1899.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos")).toLong(), 4);
    // A text of characters the comparison passes over (a soft hyphen, a control character, as a
    // measurement's comment from another program holds) is no zero-length text.
    for (const QString &passado : {QStringLiteral("\u00AD"), QStringLiteral("\u0001")})
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome) VALUES (?)"), {passado});
    // Four rows before and two more. A check for zero length made with the text comparison would
    // take both as equal to an empty text and refuse them.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos")).toLong(), 6);
}

// The code alone does not tell the user which field to correct, so the error's detail carries the
// field's name exactly as the table defines it.
TEST_F(DatabaseTest, RefusalNamesTheField)
{
    try {
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome, Codigo) VALUES ('a', 'toolong')"));
        // Reached only when the insert was accepted, seven characters in a field of five.
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::TextTooLong);
        EXPECT_EQ(e.detail(), QStringLiteral("Codigo"));
    }
}

// The last row is the one deleted because that is where a plain SQLite rowid would be used again:
// after 1, 2 and 3, deleting 3 would give 3 once more. A counter goes on to 4, so an ID noted
// elsewhere can't come to mean another record.
TEST_F(DatabaseTest, CounterIsNeverReusedAfterDeletes)
{
    insertArtigo("a");
    insertArtigo("b");
    const qint64 last = insertArtigo("c");
    database.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {last});
    EXPECT_EQ(insertArtigo("d"), last + 1);
}

// ArtgRec depends on two tables in two ways: deleting its Artigos row takes it along, while a
// Recursos row in use can't be deleted. The test walks both, then drops the child table and checks
// that nothing of the relations stays behind.
TEST_F(DatabaseTest, RelationsKeepReferentialIntegrity)
{
    TableDef child{QStringLiteral("ArtgRec"),
                   {FieldDef::counter(QStringLiteral("ID")), FieldDef::longField(QStringLiteral("Artigo")),
                    FieldDef::longField(QStringLiteral("Recurso"))},
                   {}};
    TableDef rec{QStringLiteral("Recursos"), {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"))}, {}};
    database.createTable(child);
    database.createTable(rec);
    // A relation lists its name, the parent table, the child table, the parent's fields and the
    // child's fields. The flag after them is the cascading delete, set here and not in the
    // relation below.
    database.createRelation({QStringLiteral("ArtigosArtgRec"), QStringLiteral("Artigos"), QStringLiteral("ArtgRec"),
                             {QStringLiteral("ID")}, {QStringLiteral("Artigo")}, true, false});
    database.createRelation({QStringLiteral("RecursosArtgRec"), QStringLiteral("Recursos"), QStringLiteral("ArtgRec"),
                             {QStringLiteral("ID")}, {QStringLiteral("Recurso")}, false, false});

    const qint64 art = insertArtigo("a");
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (Nome) VALUES ('cimento')"));
    // The counter is read at once, because the next insert replaces the last id.
    const qint64 recurso = database.lastInsertId();
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRec (Artigo, Recurso) VALUES (?, ?)"), {art, recurso});
    // A Null in the foreign field means no resource and needs no parent row, unlike the number
    // 999, which must name one that exists.
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRec (Artigo, Recurso) VALUES (?, NULL)"), {art});

    EXPECT_EQ(codeOf([&] { database.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRec (Artigo) VALUES (999)")); }), ErrorCode::MissingParent);
    EXPECT_EQ(codeOf([&] { database.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos WHERE ID = ?"), {recurso}); }), ErrorCode::RelatedRecords);
    // The parent is required on update as well as on insert. The statement touches both rows and
    // fails as a whole, so the first row still names its resource.
    EXPECT_EQ(codeOf([&] { database.execute(fixtureDoor(), QStringLiteral("UPDATE ArtgRec SET Recurso = 999")); }), ErrorCode::MissingParent);

    database.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {art});
    // Both child rows went with their Artigos row, the one with a resource and the one without,
    // but the resource itself stays: the cascade runs from parent to child and not back up to
    // another parent.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM ArtgRec")).toLong(), 0);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Recursos")).toLong(), 1);
    EXPECT_TRUE(database.foreignKeyCheck().isEmpty());
    EXPECT_TRUE(database.integrityCheck().isEmpty());

    ASSERT_TRUE(database.relation(QStringLiteral("artigosartgrec")));
    EXPECT_TRUE(database.relation(QStringLiteral("ArtigosArtgRec"))->cascadeDelete);
    EXPECT_EQ(database.relations().size(), 2u);
    // The relation's foreign field is indexed with it.
    EXPECT_TRUE(database.tableDef(QStringLiteral("ArtgRec"))->index(QStringLiteral("ArtigosArtgRec")));
    // Dropping a table takes its relations along, so the other table stays writable.
    database.dropTable(QStringLiteral("ArtgRec"));
    EXPECT_TRUE(database.relations().empty());
    database.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos"));
}

// Compares the file itself, not its rows. An update and an insert succeed, a third statement
// fails, and after the rollback no byte may differ, not even a counter in the header.
TEST_F(DatabaseTest, FailedTransactionLeavesTheFileAsItWas)
{
    insertArtigo("a");
    database.close();
    const QByteArray before = fileHash(path);
    database = Database::open(path);
    database.beginTrans();
    database.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Nome = 'b'"));
    insertArtigo("c");
    // An empty name is refused. The failure ends that statement and leaves the transaction open,
    // so the caller still has to roll back the two writes that succeeded.
    EXPECT_ANY_THROW(insertArtigo(QString()));
    database.rollback();
    // The handle is closed before hashing, as it was for the first hash, so both are taken of a
    // file at rest.
    database.close();
    EXPECT_EQ(fileHash(path), before);
}

// A Transaction begun inside another becomes a savepoint: ending it without commit undoes its own
// writes and leaves the outer ones to their own end.
TEST_F(DatabaseTest, NestedTransactionsRollBackToTheirSavepoint)
{
    {
        Transaction outer(database);
        insertArtigo("kept");
        {
            Transaction inner(database);
            insertArtigo("dropped");
        } // rolled back on scope exit
        // Only the inner level was closed by its destructor. At depth zero here the outer commit
        // would have nothing left to commit.
        EXPECT_EQ(database.transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(database.transactionDepth(), 0);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT group_concat(Nome) FROM Artigos")).toText(), QStringLiteral("kept"));
}

// Opening must tell a budget from anything else without touching what it finds, whether that is
// nothing, another kind of file or an empty one.
TEST(DatabaseOpen, RefusesMissingPathsAndForeignFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nothing.bvx"));
    EXPECT_EQ(codeOf([&] { Database::open(missing); }), ErrorCode::CantOpen);
    // SQLite's usual way of opening creates a file that is missing, so a mistyped path would turn
    // into an empty database. The failed open must leave no file.
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString text = dir.filePath(QStringLiteral("notes.bvx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Not a budget at all, just some text that is long enough to look like a header.\n");
    }
    const QByteArray before = fileHash(text);
    EXPECT_EQ(codeOf([&] { Database::open(text); }), ErrorCode::NotADatabase);
    // Read-only mode gives the same answer as the ordinary one, and the hash below covers both
    // attempts.
    EXPECT_EQ(codeOf([&] { Database::open(text, Database::Mode::ReadOnly); }), ErrorCode::NotADatabase);
    EXPECT_EQ(fileHash(text), before);

    const QString empty = dir.filePath(QStringLiteral("empty.bvx"));
    // The temporary object creates the file and closes it at the end of the statement, leaving
    // zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    // SQLite takes a file of zero bytes as a new, empty database and would accept it. The layer
    // has to refuse it itself, and the size checked next shows that no header was written either.
    EXPECT_EQ(codeOf([&] { Database::open(empty); }), ErrorCode::NotADatabase);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

TEST_F(DatabaseTest, ReadOnlyOpenRefusesWrites)
{
    database.close();
    database = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_TRUE(database.isReadOnly());
    // The refusal comes as the layer's own ReadOnly code, so callers need not know how SQLite
    // reports it.
    EXPECT_EQ(codeOf([&] { insertArtigo("a"); }), ErrorCode::ReadOnly);
    Recordset rs = database.openTable(QStringLiteral("Artigos"));
    // addNew is refused at once, before the user has filled in a record that could not be saved.
    EXPECT_EQ(codeOf([&] { rs.addNew(); }), ErrorCode::ReadOnly);
}

// Two rules that must hold together: letters equal whatever their case, accents not equal to their
// bare letters, yet sorted right after them instead of after z, where their byte values would put
// them.
TEST_F(DatabaseTest, TextComparesWithoutCaseAndSortsAccentsBesideTheirLetters)
{
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT ? = ? COLLATE UNOCASE"), {QStringLiteral("ÁGUA"), QStringLiteral("água")}).toLong(), 1);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT ? = ? COLLATE UNOCASE"), {QStringLiteral("agua"), QStringLiteral("água")}).toLong(), 0);
    for (const char *n : {"Zinco", "água", "Betão", "aguardar", "Agua", "Areia", "bloco", "ÉPOXI", "estuque"})
        insertArtigo(QString::fromUtf8(n));
    QStringList order;
    Recordset rs = database.openRecordset(QStringLiteral("SELECT Nome FROM Artigos ORDER BY Nome, ID"));
    for (; !rs.eof(); rs.moveNext())
        order << rs.value(0).toText();
    // "Agua" and "água" differ in more than case, but only after their letters have been compared,
    // so both come before "aguardar". In the same way "ÉPOXI" stands before "estuque", since p
    // comes before s.
    EXPECT_EQ(order.join(QLatin1Char(' ')), QString::fromUtf8("Agua água aguardar Areia Betão bloco ÉPOXI estuque Zinco"));
    // Stored text matches whatever the case, in comparisons and in LIKE.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos WHERE Nome = ?"), {QStringLiteral("ÁGUA")}).toLong(), 1);
    // LIKE folds accented capitals too: Ã in the pattern meets ã in "Betão". SQLite's own LIKE
    // folds only ASCII letters and would find nothing.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos WHERE Nome LIKE ?"), {QStringLiteral("%BETÃ%")}).toLong(), 1);
}

// The engine compares the stored UTF-8 bytes where it can: every pair must order as the text
// comparison the program itself uses.
TEST_F(DatabaseTest, StoredTextOrdersAsTheProgramsOwnComparison)
{
    // Most pairs differ in a point where a shortcut over bytes could go wrong: case, accents, a
    // prefix, a control character, a ligature, a raised digit or a digit of another script. The
    // literal "a\x01" is cut before "b" because b is a hexadecimal digit and would otherwise
    // become part of the escape.
    const char *const pares[][2] = {{"abc", "ABD"}, {"abc", "ABC"}, {"ab", "abé"}, {"abé", "abe"}, {"Ábaco", "abade"},
                                    {"rua", "Rúa"}, {"z", "é"}, {"", "a"}, {"açúcar", "AÇÚCAR "}, {"obra 1", "Obra 10"},
                                    {"a\x01" "b", "AB"}, {"a\tb", "a b"}, {"ﬁm", "fin"}, {"m²", "M2"}, {"٣b", "3a"}};
    // compareText promises a sign and not a size, so its result is reduced to -1, 0 or 1 before it
    // is compared with the engine's.
    const auto sinal = [](qint64 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const auto &par : pares) {
        const QString a = QString::fromUtf8(par[0]), b = QString::fromUtf8(par[1]);
        // SQL has no comparison with three results, so two tests are joined in a CASE. Each has
        // its own placeholders, which is why the two texts are bound twice.
        const qint64 engine = database
                                  .scalar(QStringLiteral("SELECT CASE WHEN ? < ? COLLATE UNOCASE THEN -1 "
                                                         "WHEN ? = ? COLLATE UNOCASE THEN 0 ELSE 1 END"),
                                          {a, b, a, b})
                                  .toLong();
        EXPECT_EQ(engine, sinal(db::compareText(a, b))) << par[0] << " / " << par[1];
    }
}

// A file the last version made holds its indexes in the order of its comparison, in which
// "eﬃcace" sorted after z and "٣B" apart from "3B". Until it is built again it is searched in that
// order; the first open that may write it builds it whole in today's comparison, once, so that a
// search finds the words as they read and a unique index refuses what it holds. A unique index in
// which two texts would become one (m2 and m² among the units) keeps the file in the earlier
// comparison for good: both units stay, each found alone, and no open tries again.
TEST(FicheiroAntigoTest, AnOlderFileIsBuiltInTodaysComparisonOnceUnlessTwoOfItsKeysWouldBecomeOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Works on a copy, because opening may rewrite the file and the kept one must serve again. The
    // copy takes over the source's permissions, so it is made writable in case the source is not.
    const auto copia = [&](const QString &nome) {
        const QString path = dir.filePath(nome);
        EXPECT_TRUE(QFile::copy(QStringLiteral(BREVANTIX_FICHEIROS_ANTIGOS "/comparacao-antiga.dados"), path));
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        return path;
    };
    // Returns the stored words that equal the given one, in the order of their IDs. Equality here
    // is that of the file, so the answer tells which comparison the file is in: in today's,
    // "efficace" also brings back the form with the ligature.
    const auto palavras = [](Database &d, const char *palavra) {
        QStringList l;
        for (Recordset rs = d.openRecordset(QStringLiteral("SELECT Nome FROM Palavras WHERE Nome = ? ORDER BY ID"), {QString::fromUtf8(palavra)}); !rs.eof();
             rs.moveNext())
            l << rs.value(0).toText();
        return l.join(u' ');
    };
    const auto unidades = [](Database &d, const char *unidade) {
        return d.scalar(QStringLiteral("SELECT count(*) FROM Unidades WHERE Unidade = ?"), {QString::fromUtf8(unidade)}).toLong();
    };
    {
        SCOPED_TRACE("m2 and m² among the units");
        const QString path = copia(QStringLiteral("antigo.dados"));
        QByteArray depois;
        // The first open finds the clash and settles the matter; the second must find it settled.
        // The hash taken after the first round closes is what the second compares with.
        for (int abertura = 0; abertura < 2; ++abertura) {
            Database d = Database::open(path);
            EXPECT_EQ(d.integrityCheck(), QStringList());
            EXPECT_EQ(palavras(d, "efficace"), QStringLiteral("efficace"));
            EXPECT_EQ(palavras(d, "EFFICACE"), QStringLiteral("efficace"));
            EXPECT_EQ(palavras(d, "eﬃcace"), QStringLiteral("eﬃcace"));
            EXPECT_EQ(unidades(d, "m2"), 1);
            EXPECT_EQ(unidades(d, "M²"), 1);
            // The number in user_version records that this file stays in its earlier comparison,
            // so a later open can tell without trying the build again.
            EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA user_version")).toLong(), kTextComparisonKept);
            if (abertura == 1) {
                EXPECT_EQ(fileHash(path), depois) << "no open tries again";
            }
            d.close();
            depois = fileHash(path);
        }
    }
    {
        SCOPED_TRACE("the last version kept one unit of the two");
        const QString path = copia(QStringLiteral("sem-par.dados"));
        {
            MotorAnterior anterior(path);
            // Deletes with a binary comparison so that exactly the text m² goes and m2 stays. With
            // one unit of the two left, nothing stands in the way of the new order. The block
            // closes the earlier engine before the file is opened again.
            ASSERT_FALSE(anterior.corre(QStringLiteral("DELETE FROM Unidades WHERE Unidade = ? COLLATE BINARY"), {QStringLiteral("m²")}).recusada);
        }
        {
            Database d = Database::open(path);
            EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA user_version")).toLong(), kTextComparisonVersion);
            EXPECT_EQ(d.integrityCheck(), QStringList());
            // Both spellings are found by either now, listed by ID and not by spelling.
            EXPECT_EQ(palavras(d, "efficace"), QStringLiteral("eﬃcace efficace"));
            EXPECT_EQ(palavras(d, "3 PORTAS"), QStringLiteral("٣ portas 3 portas"));
            EXPECT_EQ(palavras(d, "fim"), QStringLiteral("fim ﬁm"));
            EXPECT_EQ(codeOf([&] { d.execute(NewRecord(), QStringLiteral("INSERT INTO Codigos (Codigo) VALUES (?)"), {QStringLiteral("3b")}); }),
                      ErrorCode::Duplicate);
            // Only m2 is left in the table, and in today's comparison it equals M², so the unique
            // index refuses the second unit it would have taken before.
            EXPECT_EQ(codeOf([&] { d.execute(NewRecord(), QStringLiteral("INSERT INTO Unidades (Unidade) VALUES (?)"), {QStringLiteral("M²")}); }),
                      ErrorCode::Duplicate);
        }
        // Built once: opening it again writes nothing.
        const QByteArray antes = fileHash(path);
        // An ordinary open that could write, not a read-only one: the hash stays equal because
        // nothing needed writing.
        Database::open(path).close();
        EXPECT_EQ(fileHash(path), antes);
    }
    // A file made now compares in today's comparison from its creation, by that comparison's own
    // name, and a statement's comparison is the file's.
    Database nova = Database::create(dir.filePath(QStringLiteral("nova.dados")));
    EXPECT_EQ(nova.scalar(QStringLiteral("PRAGMA user_version")).toLong(), kTextComparisonVersion);
    nova.createTable({QStringLiteral("T"), {FieldDef::text(QStringLiteral("Nome"), 10)}, {{QStringLiteral("Nome"), {QStringLiteral("Nome")}, false, true}}});
    // Indexes are stored as table and name joined by a point, hence T.Nome. The condition key = 1
    // keeps the indexed column and leaves out the row id, which SQLite also lists for an index.
    EXPECT_EQ(nova.scalar(QStringLiteral("SELECT coll FROM pragma_index_xinfo('T.Nome') WHERE key = 1")).toText(), QLatin1String(kTextCollation));
    // Statements go on writing UNOCASE, and it must mean the comparison of the file they run on:
    // here the ligature equals the two letters, as in the file's indexes.
    EXPECT_EQ(nova.scalar(QStringLiteral("SELECT ? = ? COLLATE UNOCASE"), {QStringLiteral("ﬁm"), QStringLiteral("FIM")}).toLong(), 1);
}

// A file the version between the last one and this made holds its indexes in today's order under
// the earlier comparison's name, and says so in its header: it is read as it was built, and the
// first open that may write it gives its comparison its own name.
TEST(FicheiroAntigoTest, AFileBuiltInTodaysOrderUnderTheEarlierNameIsReadAsBuiltAndThenNamedSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("intermedio.dados"));
    {
        Database d = Database::create(path);
        d.createTable({QStringLiteral("Palavras"), {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 40)},
                       {{QStringLiteral("Nome"), {QStringLiteral("Nome")}, false, false}}});
        RowWriter escrita(d, fixtureDoor(), QStringLiteral("Palavras"), {QStringLiteral("Nome")});
        for (int i = 0; i < 6; ++i)
            for (const char16_t *forma : {u"Norte %1", u"e\uFB03cace %1", u"\u0663 portas %1", u"m\u00B2 %1", u"so\u00ADcio %1"})
                escrita.insert({QString::fromUtf16(forma).arg(i)});
    }
    {
        MotorAnterior entre(path);
        // SQLite refuses changes to sqlite_master unless writable_schema is on, and the
        // transaction keeps other connections from seeing the definition half changed.
        for (const char *passo : {"BEGIN IMMEDIATE", "PRAGMA writable_schema = ON"})
            ASSERT_FALSE(entre.corre(QString::fromLatin1(passo)).recusada);
        // Changes only the comparison's name in the table's definition. The index keeps its
        // entries in the order they were written and takes its comparison from the column, so it
        // becomes today's order under the earlier name.
        ASSERT_FALSE(entre.corre(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'COLLATE %1', 'COLLATE UNOCASE') WHERE name = 'Palavras'")
                                     .arg(QLatin1String(kTextCollation)))
                         .recusada);
        // Editing sqlite_master directly does not tell other connections that the schema changed.
        // Raising schema_version does, and makes them read it again.
        const qint64 versao = entre.corre(QStringLiteral("PRAGMA schema_version")).valor;
        // The order counts: the new schema version goes in first, RESET then ends the write access
        // and drops the schema this connection had in memory, and user_version marks the file
        // before all of it is committed together.
        for (const QString &passo : {QStringLiteral("PRAGMA schema_version = %1").arg(versao + 1), QStringLiteral("PRAGMA writable_schema = RESET"),
                                     QStringLiteral("PRAGMA user_version = 1"), QStringLiteral("COMMIT")})
            ASSERT_FALSE(entre.corre(passo).recusada);
    }
    const auto coleccao = [](Database &d) { return d.scalar(QStringLiteral("SELECT coll FROM pragma_index_xinfo('Palavras.Nome') WHERE key = 1")).toText(); };
    {
        // A read-only open can't rename anything, so it must cope with the file as it stands: the
        // name stays UNOCASE while searches and the integrity check still agree with the index's
        // order. The block closes this handle before the open that may write.
        Database d = Database::open(path, Database::Mode::ReadOnly);
        EXPECT_EQ(coleccao(d), QStringLiteral("UNOCASE"));
        EXPECT_EQ(ProcurasDesencontradas(path, ContagemDe(d)), QStringList());
        EXPECT_EQ(d.integrityCheck(), QStringList());
    }
    Database d = Database::open(path);
    // The same file opened for writing: now the index carries today's name and the header today's
    // number, and searches still find what they should.
    EXPECT_EQ(coleccao(d), QLatin1String(kTextCollation));
    EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA user_version")).toLong(), kTextComparisonVersion);
    EXPECT_EQ(ProcurasDesencontradas(path, ContagemDe(d)), QStringList());
    EXPECT_EQ(d.integrityCheck(), QStringList());
}

// A binary text field compares byte by byte, where an ordinary one ignores case. The mark has to
// outlast a rebuild, which makes the table anew from its definition.
TEST_F(DatabaseTest, BinaryTextsCompareAsStoredAndKeepThatThroughARebuild)
{
    FieldDef codigo = FieldDef::text(QStringLiteral("codigo"), 10);
    codigo.binary = true;
    FieldDef notas = FieldDef::memo(QStringLiteral("notas"));
    notas.binary = true;
    database.createTable({QStringLiteral("stk"), {FieldDef::counter(QStringLiteral("ID")), codigo, notas, FieldDef::text(QStringLiteral("nome"))}, {}});
    {
        RowWriter writer(database, fixtureDoor(), QStringLiteral("STK"), {QStringLiteral("codigo"), QStringLiteral("notas"), QStringLiteral("nome")});
        for (const char *c : {"ob1", "OB1", "Ob1", "OB12"})
            writer.insert({QString::fromLatin1(c), QString::fromLatin1(c), QString::fromLatin1(c)});
    }
    // The field's name goes into the statement as text, since a placeholder can only stand for a
    // value; the names come from the test itself. The value wanted is bound.
    const auto count = [&](const char *field, const char *wanted) {
        return database.scalar(QStringLiteral("SELECT count(*) FROM stk WHERE %1 = ?").arg(QLatin1String(field)), {QString::fromLatin1(wanted)}).toLong();
    };
    EXPECT_EQ(count("codigo", "OB1"), 1);
    EXPECT_EQ(count("notas", "OB1"), 1);
    // The same four texts are in all three fields. The ordinary one counts ob1, OB1 and Ob1 as
    // equal, the binary ones match a single row; OB12 matches in none.
    EXPECT_EQ(count("nome", "OB1"), 3);
    QStringList order;
    for (Recordset rs = database.openRecordset(QStringLiteral("SELECT codigo FROM stk ORDER BY codigo")); !rs.eof(); rs.moveNext())
        order << rs.value(0).toText();
    // By bytes capitals come before small letters, so O sorts before o and B before b; OB12
    // follows OB1 as the longer of two with the same start.
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("OB1 OB12 Ob1 ob1"));

    // Rebuilt from its own definition, the table should come out the same. Losing the binary mark
    // would make codes that differ only in case equal from then on.
    database.rebuildTable(*database.tableDef(QStringLiteral("stk")));
    const auto def = database.tableDef(QStringLiteral("stk"));
    EXPECT_TRUE(def->field(QStringLiteral("codigo"))->binary);
    EXPECT_TRUE(def->field(QStringLiteral("notas"))->binary);
    EXPECT_FALSE(def->field(QStringLiteral("nome"))->binary);
    EXPECT_EQ(count("codigo", "OB1"), 1);
    // The writer's names go through the schema like any other.
    EXPECT_EQ(codeOf([&] { RowWriter(database, fixtureDoor(), QStringLiteral("stk"), {QStringLiteral("codigo\"; DROP TABLE stk; --")}); }),
              ErrorCode::NoSuchField);
}

// SQLite keeps index names in one space for the whole file, yet here three tables may each have an
// index called ID. The layer must store them apart and show each table its own name.
TEST_F(DatabaseTest, IndexNamesBelongToTheirTable)
{
    database.createTable({QStringLiteral("Recursos"), {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Codigo"), 10)},
                          {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}, {QStringLiteral("Codigo"), {QStringLiteral("Codigo")}, false, true}}});
    database.createTable({QStringLiteral("Grupos"), {FieldDef::longField(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"))},
                          {{QStringLiteral("ID"), {QStringLiteral("ID")}, false, true}}});
    EXPECT_TRUE(database.tableDef(QStringLiteral("Recursos"))->index(QStringLiteral("ID"))->primary);
    EXPECT_TRUE(database.tableDef(QStringLiteral("Grupos"))->index(QStringLiteral("ID"))->unique);
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (Codigo) VALUES ('A1')"));
    // The unique index follows the field's comparison, so a1 repeats A1 and is refused.
    EXPECT_EQ(codeOf([&] { database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (Codigo) VALUES ('a1')")); }), ErrorCode::Duplicate);
    // Dropping by table and name must remove that table's index alone; the two checks that follow
    // look at both sides.
    database.dropIndex(QStringLiteral("Grupos"), QStringLiteral("ID"));
    EXPECT_FALSE(database.tableDef(QStringLiteral("Grupos"))->index(QStringLiteral("ID")));
    EXPECT_TRUE(database.tableDef(QStringLiteral("Recursos"))->index(QStringLiteral("ID")));
    // A counter's key keeps its name as written, quotes and all, through the table's definition.
    const QString chave = QStringLiteral("Chave \"A\" PRIMARY KEY AUTOINCREMENT");
    // The name contains quotes and the very words that mark a counter in the table's definition.
    // Reading the definition back must not mistake them for its syntax, or end the name at the
    // first quote.
    database.createTable({QStringLiteral("Notas"), {FieldDef::counter(QStringLiteral("N")), FieldDef::text(QStringLiteral("Texto"), 7)},
                          {{chave, {QStringLiteral("N")}, true, true}}});
    const auto notas = database.tableDef(QStringLiteral("Notas"));
    // Stops the test here when the table or the key is missing, because the next lines dereference
    // both.
    ASSERT_TRUE(notas && notas->index(chave));
    EXPECT_TRUE(notas->index(chave)->primary);
    EXPECT_EQ(notas->index(chave)->fields, QStringList{QStringLiteral("N")});
    EXPECT_EQ(notas->field(QStringLiteral("Texto"))->size, 7);
}

// The definition is not kept apart from the table but read back from the file, so each property
// must survive the way out and in: spelling, type, size, zero-length rule and default.
TEST_F(DatabaseTest, TableDefinitionReadsBackAsCreated)
{
    FieldDef withDefault = FieldDef::doubleField(QStringLiteral("Margem"));
    withDefault.defaultValue = 1.25;
    // Added to a table that exists, so the default has to be read back from an altered definition
    // too.
    database.addField(QStringLiteral("Artigos"), withDefault);
    const auto def = database.tableDef(QStringLiteral("ARTIGOS"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->name, QStringLiteral("Artigos"));
    QStringList described;
    // Each field is written as name, type, size and whether zero length is allowed. Codigo gives
    // Codigo:Text:5:1, while Nome ends in 0 because it was made not to allow it; types other than
    // text report size 0.
    for (const auto &f : def->fields)
        described << QStringLiteral("%1:%2:%3:%4").arg(f.name, fieldTypeName(f.type)).arg(f.effectiveSize()).arg(f.allowZeroLength);
    EXPECT_EQ(described.join(QLatin1Char(' ')),
              QStringLiteral("ID:Counter:0:1 Codigo:Text:5:1 Nome:Text:50:0 Quantidade:Double:0:1 Ordem:Long:0:1 "
                             "Capitulo:Boolean:0:1 Data:Date:0:1 Notas:Memo:0:1 Margem:Double:0:1"));
    EXPECT_EQ(def->field(QStringLiteral("margem"))->defaultValue.toDouble(), 1.25);
    // The look-up ignores case and returns the name as the table spells it, which is the form to
    // put into a statement.
    EXPECT_EQ(database.findField(QStringLiteral("artigos"), QStringLiteral("NOME")), QStringLiteral("Nome"));
    EXPECT_TRUE(database.findField(QStringLiteral("Artigos"), QStringLiteral("Nada")).isEmpty());
    EXPECT_TRUE(database.findTable(QStringLiteral("Nada")).isEmpty());
    // A name reaches a statement only after it was found in the schema, so text carrying SQL of
    // its own is refused as an unknown field.
    EXPECT_EQ(codeOf([&] { database.quotedField(QStringLiteral("Artigos"), QStringLiteral("x; DROP TABLE Artigos")); }), ErrorCode::NoSuchField);
}

// The names found are kept between look-ups: each must still follow the schema as it is now,
// whoever changed it, and one rolled back.
TEST_F(DatabaseTest, NameLookupsFollowEverySchemaChange)
{
    // A second connection to the same file stands for another user: its schema changes do not pass
    // through the first one's objects.
    Database outro = Database::open(path);
    // Asks for names that do not exist yet, so that a kept "not found" would be there to give a
    // wrong answer once the other connection has added them.
    EXPECT_TRUE(database.findField(QStringLiteral("Artigos"), QStringLiteral("Margem")).isEmpty());
    EXPECT_TRUE(database.findTable(QStringLiteral("Grupos")).isEmpty());

    outro.addField(QStringLiteral("Artigos"), FieldDef::doubleField(QStringLiteral("Margem")));
    TableDef grupos;
    grupos.name = QStringLiteral("Grupos");
    grupos.fields = {FieldDef::counter(QStringLiteral("ID"))};
    outro.createTable(grupos);
    EXPECT_EQ(database.findField(QStringLiteral("artigos"), QStringLiteral("margem")), QStringLiteral("Margem"));
    EXPECT_EQ(database.findTable(QStringLiteral("GRUPOS")), QStringLiteral("Grupos"));

    {
        // Never committed, so leaving the block rolls it back. Inside it the new field must be
        // found; after it, the name kept from that moment must be gone.
        Transaction t(database);
        database.addField(QStringLiteral("Artigos"), FieldDef::longField(QStringLiteral("Nivel")));
        EXPECT_EQ(database.findField(QStringLiteral("Artigos"), QStringLiteral("nivel")), QStringLiteral("Nivel"));
    }
    EXPECT_TRUE(database.findField(QStringLiteral("Artigos"), QStringLiteral("nivel")).isEmpty());

    // The change now goes the other way, from the first connection to the second, and covers both
    // the old name disappearing and the new one leading to the table's fields.
    database.renameTable(QStringLiteral("Grupos"), QStringLiteral("Familias"));
    EXPECT_TRUE(outro.findTable(QStringLiteral("Grupos")).isEmpty());
    EXPECT_EQ(outro.findField(QStringLiteral("familias"), QStringLiteral("id")), QStringLiteral("ID"));
}

// One recordset is taken through everything it can do, in sequence, and later steps rely on the
// rows and quantities that earlier ones left.
TEST_F(DatabaseTest, RecordsetWalksEditsAddsDeletesAndFinds)
{
    for (const char *n : {"a", "b", "c"})
        insertArtigo(QString::fromLatin1(n), 1.0);
    Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM Artigos ORDER BY ID"));
    ASSERT_TRUE(rs.isUpdatable());
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    rs.moveLast();
    EXPECT_EQ(rs["Nome"].toText(), QStringLiteral("c"));
    const auto mark = rs.bookmark();
    rs.moveFirst();
    // Stepping back from the first row is allowed and leaves the recordset before it. There is no
    // current row there, so reading a field throws instead of giving Null.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs.value("Nome"), DbError);
    // The bookmark still leads to the third row, though the position has meanwhile left the rows
    // altogether.
    rs.setBookmark(mark);
    EXPECT_EQ(rs["Nome"].toText(), QStringLiteral("c"));

    // Only the field set is written.
    rs.moveFirst();
    // Another statement changes the name while the recordset holds the old one. Were the whole row
    // written back by the update below, this change would be lost.
    database.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Nome = 'changed elsewhere' WHERE ID = ?"), {rs["ID"]});
    rs.edit();
    rs.setValue(QStringLiteral("Quantidade"), 7.0);
    // During an edit a field reads as the value set, before anything is written to the file.
    EXPECT_EQ(rs["Quantidade"].toDouble(), 7.0);
    rs.update(fixtureDoor());
    // The name changed from outside and the new quantity are both there. SQLite writes the number
    // as 7.0 because it is stored as a double.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT Nome || '/' || Quantidade FROM Artigos WHERE ID = ?"), {rs["ID"]}).toText(),
              QStringLiteral("changed elsewhere/7.0"));

    // addNew begins a record apart from the current one. After the update the position stays where
    // it was, and lastModified gives the way to the new row.
    rs.addNew();
    rs.setValue(QStringLiteral("Nome"), QStringLiteral("d"));
    rs.update(fixtureDoor());
    EXPECT_EQ(rs["Nome"].toText(), QStringLiteral("changed elsewhere")); // the current row stays
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs["Nome"].toText(), QStringLiteral("d"));
    EXPECT_GT(rs["ID"].toLong(), 3);
    // The new row joins the recordset without its query being run again.
    EXPECT_EQ(rs.recordCount(), 4);

    ASSERT_TRUE(rs.findFirst(QStringLiteral("Nome = ?"), {QStringLiteral("B")}));
    EXPECT_EQ(rs["Nome"].toText(), QStringLiteral("b"));
    // Deleting leaves the position on a gap: fields can't be read there, and the next step leads
    // to the row that followed, c, not past it.
    rs.deleteRecord(fixtureDoor());
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_THROW(rs.value("Nome"), DbError);
    rs.moveNext();
    EXPECT_EQ(rs["Nome"].toText(), QStringLiteral("c"));
    // The search goes forward from c, where only d follows. No row is called a any longer either,
    // since the first was renamed above.
    EXPECT_FALSE(rs.findNext(QStringLiteral("Nome = ?"), {QStringLiteral("a")}));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_TRUE(rs.findFirst([](const Recordset &r) { return r["Quantidade"].toDouble() == 7.0; }));
    // Three rows at the start, one added and one deleted: the file agrees with the recordset's own
    // count.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos")).toLong(), 3);

    // A failed write keeps the edit open and the row as it was.
    rs.edit();
    // Eight characters for a field of five, so the update is refused. The edit stays open to let
    // the user correct the value, and it takes cancelUpdate to give it up.
    rs.setValue(QStringLiteral("Codigo"), QStringLiteral("too long"));
    EXPECT_THROW(rs.update(fixtureDoor()), DbError);
    EXPECT_TRUE(rs.isEditing());
    rs.cancelUpdate();
    EXPECT_TRUE(rs["Codigo"].isNull());
}

// The recordset was filled before the other connection deleted everything, so it still shows rows
// the file no longer has. Writing to one must fail instead of passing as a change to no rows.
TEST_F(DatabaseTest, WritingARowAnotherUserDeletedFails)
{
    insertArtigo("a");
    insertArtigo("b");
    Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM Artigos ORDER BY ID"));
    Database other = Database::open(path);
    other.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));

    rs.edit();
    rs.setValue(QStringLiteral("Quantidade"), 2.0);
    EXPECT_EQ(codeOf([&] { rs.update(fixtureDoor()); }), ErrorCode::NoCurrentRecord);
    // The refused update left the edit open; it is given up here before moving on to try the
    // delete.
    rs.cancelUpdate();
    rs.moveNext();
    EXPECT_EQ(codeOf([&] { rs.deleteRecord(fixtureDoor()); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Artigos")).toLong(), 0);
}

// The layer's own LIKE must keep SQL's meaning: % for any run of characters, even none, _ for
// exactly one, and the escape character to take the next one literally.
TEST_F(DatabaseTest, LikeKeepsItsMeaningAndEndsOnPatternsThatBacktrack)
{
    // Among the cases, 50!%% with ! as escape asks for "50%" and then anything, so "50% off"
    // matches and "50 off" does not. An escape at the very end, as in a!, stands for itself. The
    // pattern %iss%ipp%x makes the matcher go back over its choices and still fail.
    struct Case {
        const char *text;
        const char *pattern;
        const char *escape;
        bool matches;
    } cases[] = {
        {"Betão armado", "%BETÃO%", nullptr, true},
        {"Betão armado", "b_tão%", nullptr, true},
        {"Betão", "b_tão_", nullptr, false},
        {"ÁGUA", "água", nullptr, true},
        {"abc", "a%c%", nullptr, true},
        {"abc", "%%%", nullptr, true},
        {"", "%", nullptr, true},
        {"", "_", nullptr, false},
        {"ab", "a", nullptr, false},
        {"50% off", "50!%%", "!", true},
        {"50 off", "50!%%", "!", false},
        {"a_b", "a!_b", "!", true},
        {"axb", "a!_b", "!", false},
        {"a!", "a!", "!", true},
        {"mississippi", "%iss%ipp%", nullptr, true},
        {"mississippi", "%iss%ipp%x", nullptr, false},
    };
    for (const Case &c : cases) {
        const QString sql = c.escape ? QStringLiteral("SELECT ? LIKE ? ESCAPE ?") : QStringLiteral("SELECT ? LIKE ?");
        Params params{QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)};
        // The third placeholder exists only in the statement with ESCAPE, and parameters must
        // match placeholders in number.
        if (c.escape)
            params.push_back(QString::fromUtf8(c.escape));
        EXPECT_EQ(database.scalar(sql, params).toLong(), c.matches ? 1 : 0) << c.text << " LIKE " << c.pattern;
    }
    // Retrying every way of spreading the groups over the text would not end in a lifetime.
    const QString text(400, QLatin1Char('a'));
    // Eight groups can be laid over 400 letters in more than ten to the fifteenth ways, and each
    // fails only when the final b is missing. The matcher must go back to the last % alone, which
    // is enough because an earlier one can't do better.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT ? LIKE ?"), {text, QStringLiteral("%a%a%a%a%a%a%a%a%b")}).toLong(), 0);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT ? LIKE ?"), {QString(text + QLatin1Char('b')), QStringLiteral("%a%a%a%a%a%a%a%a%b")}).toLong(), 1);
}

// A write needs one table and one row to go to. A join has no such row and refuses edit; a query
// of one table with a computed column can be edited, except in that column.
TEST_F(DatabaseTest, QueriesOverSeveralTablesAreReadOnly)
{
    insertArtigo("a");
    Recordset joined = database.openRecordset(QStringLiteral("SELECT a.Nome, b.Nome AS Outro FROM Artigos a, Artigos b"));
    EXPECT_FALSE(joined.isUpdatable());
    EXPECT_EQ(codeOf([&] { joined.edit(); }), ErrorCode::NotUpdatable);
    Recordset computed = database.openRecordset(QStringLiteral("SELECT ID, Nome, upper(Nome) AS Grande FROM Artigos"));
    computed.edit();
    // The refusal comes when the value is set and not at the update, so the error points at the
    // column that caused it.
    EXPECT_EQ(codeOf([&] { computed.setValue(QStringLiteral("Grande"), QStringLiteral("x")); }), ErrorCode::NotUpdatable);
    computed.cancelUpdate();
    Recordset empty = database.openTable(QStringLiteral("Artigos"), QStringLiteral("Nome = ?"), {QStringLiteral("none")});
    // An empty result is at both ends at once: it has no row before or after which to stand.
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    empty.addNew();
    empty.setValue(QStringLiteral("Nome"), QStringLiteral("new"));
    empty.update(fixtureDoor());
    // With no current row to stay on, the recordset stands on the row just added, unlike one that
    // already had a position. The new name does not meet the query's condition, and the row is
    // shown all the same.
    EXPECT_FALSE(empty.eof());
    EXPECT_EQ(empty["Nome"].toText(), QStringLiteral("new"));
}

// Passing a handle leaves it out of the question "is anyone else here"; without it, the program's
// own open file counts as use.
TEST_F(DatabaseTest, InUseMarkerSeesOtherHandles)
{
    EXPECT_FALSE(Database::isInUseElsewhere(path, &database));
    // A read-only handle counts as use as well, since a reader also depends on the file staying in
    // place.
    Database other = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_TRUE(Database::isInUseElsewhere(path, &database));
    EXPECT_TRUE(Database::isInUseElsewhere(path));
    other.close();
    EXPECT_FALSE(Database::isInUseElsewhere(path, &database));
    database.close();
    EXPECT_FALSE(Database::isInUseElsewhere(path));
}

// The copy is a database of its own that opens and checks out, and a second backup to the same
// path is refused instead of replacing the first.
TEST_F(DatabaseTest, BackupMakesACompleteCopyAndNeverOverwrites)
{
    insertArtigo("a");
    const QString copy = dir.filePath(QStringLiteral("copy.bvx"));
    database.backupTo(copy);
    EXPECT_EQ(codeOf([&] { database.backupTo(copy); }), ErrorCode::Duplicate);
    Database c = Database::open(copy, Database::Mode::ReadOnly);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nome FROM Artigos")).toText(), QStringLiteral("a"));
    EXPECT_TRUE(c.integrityCheck().isEmpty());
}

// Indexes and relations refer to their table by name, so a rename has to carry all of them along.
TEST_F(DatabaseTest, RenamedTableKeepsItsIndexesAndRelations)
{
    database.createTable({QStringLiteral("Medicoes"), {FieldDef::counter(QStringLiteral("ID")), FieldDef::longField(QStringLiteral("Artigo"))}, {}});
    database.createRelation({QStringLiteral("ArtigosMedicoes"), QStringLiteral("Artigos"), QStringLiteral("Medicoes"),
                             {QStringLiteral("ID")}, {QStringLiteral("Artigo")}, true, false});
    database.renameTable(QStringLiteral("Artigos"), QStringLiteral("RO_Artigos"));
    EXPECT_TRUE(database.tableDef(QStringLiteral("RO_Artigos"))->index(QStringLiteral("Ordem")));
    EXPECT_EQ(database.relation(QStringLiteral("ArtigosMedicoes"))->table, QStringLiteral("RO_Artigos"));
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO RO_Artigos (Nome) VALUES ('a')"));
    // The list of values is made before the insert runs, so the last id is still that of the
    // RO_Artigos row.
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo) VALUES (?)"), {database.lastInsertId()});
    // Deleting the parent under its new name still takes the child row along: the relation works
    // in the engine and not just in its description.
    database.execute(fixtureDoor(), QStringLiteral("DELETE FROM RO_Artigos"));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT count(*) FROM Medicoes")).toLong(), 0);
}

// Each name breaks the rule in its own way: empty, a point, a bracket, a quote with SQL after it,
// a leading space, an exclamation mark. A field f that is valid makes sure the refusal is due to
// the table's name.
TEST(DatabaseNames, InvalidNamesNeverReachSql)
{
    Database m = Database::createInMemory();
    for (const char *bad : {"", "a.b", "x]", "t\"; DROP", " lead", "a!b"})
        EXPECT_EQ(codeOf([&] { m.createTable({QString::fromLatin1(bad), {FieldDef::text(QStringLiteral("f"))}, {}}); }), ErrorCode::InvalidName) << bad;
    EXPECT_TRUE(m.tableNames().isEmpty());
}

// Another workstation on the same shared file, with the busy timeout short so a held file
// answers at once.
class SharedFileTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class makes the file first, with the usual timeout; the short one is set after
        // it.
        DatabaseTest::SetUp();
        setBusyTimeoutForTests(50);
    }
    // The timeout is a setting outside the fixture and would stay short for later tests, so it
    // goes back to 5000 after each test here.
    void TearDown() override { setBusyTimeoutForTests(5000); }
};

TEST_F(SharedFileTest, OpeningAFileAnotherUserHoldsWaitsOnce)
{
    // An exclusive lock keeps readers out as well as writers, so an open in either mode has to
    // wait. It is begun by hand because no Transaction is to end it early.
    database.executeScript(fixtureDoor(), QStringLiteral("BEGIN EXCLUSIVE"));
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('a')"));
    // The write's live journal beside the file is no crashed write: a read-only open waits once too.
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
    for (const Database::Mode modo : {Database::Mode::ReadWrite, Database::Mode::ReadOnly}) {
        // Opening takes several steps that touch the file, and each could wait out the whole
        // timeout. Counting the waits shows that the user waits once and not once for every step,
        // which a clock could not tell reliably.
        const quint64 antes = busyWaitsBegun();
        EXPECT_EQ(codeOf([&] { Database::open(path, modo); }), ErrorCode::Busy);
        EXPECT_EQ(busyWaitsBegun() - antes, 1u) << (modo == Database::Mode::ReadOnly ? "read-only" : "read-write");
    }
    database.executeScript(fixtureDoor(), QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(Database::open(path).isReadOnly());
}

TEST_F(SharedFileTest, FileHeldInAWriteAheadLogOpensReadOnlyAndSaysSo)
{
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('a')"));
    // The journal mode is written into the file, so a later connection finds it in WAL even though
    // it never asked for it.
    database.executeScript(fixtureDoor(), QStringLiteral("PRAGMA journal_mode = WAL"));
    database.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos"));
    {
        Database outro = Database::open(path);
        // The mode can't be changed back while another connection holds the file, so this one
        // opens for reading only. It tells the reason apart from a read-only file, and can still
        // see the row that may be only in the log.
        EXPECT_TRUE(outro.isReadOnly());
        EXPECT_TRUE(outro.isReadOnlyForJournal());
        EXPECT_EQ(outro.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong(), 1);
        EXPECT_EQ(codeOf([&] { outro.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('b')")); }), ErrorCode::ReadOnly);
    }
    database.close();
    // Once nobody holds it, the file goes back to the rollback journal.
    Database depois = Database::open(path);
    EXPECT_FALSE(depois.isReadOnlyForJournal());
    depois.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Nome) VALUES ('b')"));
    // "delete" is SQLite's name for the rollback journal that is removed after each transaction.
    // The log file being gone as well shows that its content was taken into the database.
    EXPECT_EQ(depois.scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")).toText(), QStringLiteral("delete"));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}



// Sets TZ for the process while it lives, and puts back what was there.
class ZonaTeste
{
public:
    // Whether TZ was set is kept beside its text, because a variable that is empty and one that is
    // absent both read as empty text but mean different time zones.
    ZonaTeste() : m_tinha(qEnvironmentVariableIsSet("TZ")), m_antes(qgetenv("TZ")) {}
    ~ZonaTeste()
    {
        if (m_tinha)
            qputenv("TZ", m_antes);
        else
            qunsetenv("TZ");
        // The C library keeps the zone it read last; without tzset the old one could go on being
        // used after the variable is back.
        tzset();
    }
    void define(const char *zona)
    {
        qputenv("TZ", zona);
        tzset();
    }

private:
    bool m_tinha;
    QByteArray m_antes;
};


TEST(DatabaseDatesTest, StoredDatesReadAsLocalTimeDidInZonesWithSummerTime)
{
    // Around the changes of both zones: either side of the hour skipped, the hour repeated, a
    // skipped midnight.
    const char *const textos[] = {"2024-03-31 00:30:00", "2024-03-31 02:30:00", "2024-10-27 01:30:00",
                                  "2018-11-04",          "2019-02-16 23:30:00", "2024-06-01 10:00:00"};
    // Lives outside the loops, so the process's zone returns at the end of the test even when an
    // ASSERT leaves it early.
    ZonaTeste zona;
    // Lisbon comes again after São Paulo, so anything remembered from an earlier zone, such as an
    // offset for a day, would show as a wrong time.
    for (const char *nome : {"Europe/Lisbon", "America/Sao_Paulo", "Europe/Lisbon"}) {
        zona.define(nome);
        for (const char *texto : textos) {
            SCOPED_TRACE(testing::Message() << nome << " " << texto);
            const QString t = QString::fromLatin1(texto);
            // What the local conversion has always given.
            QDateTime esperada = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!esperada.isValid())
                esperada = QDateTime::fromString(t, Qt::ISODate);
            // A text with a date alone means the first moment of that day, which is not midnight
            // everywhere: on 2018-11-04 the clocks in São Paulo went from 00:00 to 01:00, so the
            // day began at one.
            if (!esperada.isValid())
                esperada = QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).startOfDay();
            ASSERT_TRUE(esperada.isValid());
            // Read twice, because a value kept from the first time must give the same answer as
            // the first reading.
            for (int vez = 0; vez < 2; ++vez) {
                const QDateTime lida = db::Value(t).toDate();
                EXPECT_EQ(lida, esperada);
                // The moment and the offset are compared besides the date and time: in the hour
                // that is repeated, 01:30 on 2024-10-27 in Lisbon names two moments an hour apart.
                EXPECT_EQ(lida.toMSecsSinceEpoch(), esperada.toMSecsSinceEpoch());
                EXPECT_EQ(lida.offsetFromUtc(), esperada.offsetFromUtc());
                EXPECT_EQ(lida.date(), esperada.date());
                EXPECT_EQ(lida.time(), esperada.time());
                // The start of the next day brings in arithmetic over the change of clocks, where
                // a day has 23 or 25 hours.
                const QDateTime diaSeguinte = esperada.date().addDays(1).startOfDay();
                EXPECT_EQ(lida.secsTo(diaSeguinte), esperada.secsTo(diaSeguinte));
                EXPECT_EQ(lida.addDays(1), esperada.addDays(1));
                EXPECT_EQ(lida < diaSeguinte, esperada < diaSeguinte);
            }
        }
    }
}

TEST(DatabaseDatesTest, EveryTextReadsAsTheParserReadsItInZonesWithSummerTime)
{
    // The stored form and its near misses: each reads as the format and ISO parsers read it.
    const char *const textos[] = {"2024-03-31 01:30:00", "2018-11-04 00:30:00", "2024-02-29 23:59:59", "0100-01-01 10:00:00",
                                  "2023-02-29 10:00:00", "2024-01-01 24:00:00", "2024-01-01 10:60:00", "2024-13-01 10:00:00",
                                  "2024-01-01T10:00:00", "2024-01-01 10:00",    "+024-01-01 10:00:00", " 2024-01-01 10:00:00",
                                  "2024-01-01 10:00:0x", "2024/01/01 10:00:00"};
    ZonaTeste zona;
    for (const char *nome : {"Europe/Lisbon", "America/Sao_Paulo", "UTC"}) {
        zona.define(nome);
        for (const char *texto : textos) {
            SCOPED_TRACE(testing::Message() << nome << " '" << texto << "'");
            // The reference is trimmed because Qt's parsers refuse a leading space, while
            // dateFromText gets the text as written and has to pass over it itself.
            const QString t = QString::fromLatin1(texto).trimmed();
            QDateTime esperada = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!esperada.isValid())
                esperada = QDateTime::fromString(t, Qt::ISODate);
            if (!esperada.isValid()) {
                const QDate dia = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
                esperada = dia.isValid() ? dia.startOfDay() : QDateTime();
            }
            const QDateTime lida = Value::dateFromText(QString::fromLatin1(texto));
            // A stamp in the hour the clocks skip is no local time: it reads as the day and the
            // time it holds, never as no date (a document dated so would count in no month).
            const QDateTime guardada = QDateTime::fromString(t + QStringLiteral("Z"), QStringLiteral("yyyy-MM-dd HH:mm:sst"));
            // Holds for a real date in the stored form that no local clock shows, such as 01:30 on
            // 2024-03-31 in Lisbon. Reading it as UTC, which skips no hour, tells it from a date
            // like 2023-02-29. The length is tested first, so that index 10 exists.
            if (!esperada.isValid() && guardada.isValid() && t.size() == 19 && t[10] == u' ') {
                ASSERT_TRUE(lida.isValid());
                EXPECT_EQ(lida.date(), guardada.date());
                EXPECT_EQ(lida.time(), guardada.time());
                // Written out again, the value must give the same text; otherwise opening and
                // saving a record would move its hour.
                EXPECT_EQ(Value(lida).toText(), t);
                // The comparisons below expect what the parser gave, here no date, so they do not
                // apply to this text.
                continue;
            }
            EXPECT_EQ(lida.isValid(), esperada.isValid());
            if (esperada.isValid()) {
                EXPECT_EQ(lida, esperada);
                EXPECT_EQ(lida.offsetFromUtc(), esperada.offsetFromUtc());
                EXPECT_EQ(lida.time(), esperada.time());
            }
        }
    }
}

TEST_F(DatabaseTest, StoredDateTimesReadAsTheDayAndTimeTheyHoldInZonesWithSummerTime)
{
    // Text as stored (with the hours the clocks skip or repeat, a skipped midnight), another form,
    // a Date written by the layer, and what is no date: the day and time written, or nothing.
    struct Caso
    {
        // What is put in the field; the other two members are the day and time expected back, and
        // a day left invalid means that the text must read as no date.
        Value guardado;
        QDate dia;
        QTime hora;
    };
    const Caso casos[] = {
        {Value("2024-03-31 01:30:00"), {2024, 3, 31}, {1, 30}},  {Value("2024-10-27 01:30:00"), {2024, 10, 27}, {1, 30}},
        {Value("2018-11-04 00:00:00"), {2018, 11, 4}, {0, 0}},   {Value("2018-11-04"), {2018, 11, 4}, {0, 0}},
        {Value("2024-06-01T10:00:05"), {2024, 6, 1}, {10, 0, 5}}, {Value(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))), {2024, 2, 29}, {23, 59, 59}},
        {Value("2023-02-29 10:00:00"), {}, {}},                  {Value("2024-13-01 10:00:00"), {}, {}},
        {Value("obra"), {}, {}},                                 {Value(), {}, {}},
    };
    // Made by a plain statement, so the table has none of the layer's checks and accepts texts
    // such as "obra" in a date column, as a file from another program might hold them.
    database.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Carimbos (ID INTEGER PRIMARY KEY, Data DATETIME)"));
    for (const Caso &c : casos)
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Carimbos (Data) VALUES (?)"), {c.guardado});
    // The rows are written before the zone changes, so both zones read the same stored texts.
    ZonaTeste zona;
    for (const char *nome : {"Europe/Lisbon", "America/Sao_Paulo"}) {
        zona.define(nome);
        RowReader r(database, QStringLiteral("SELECT Data FROM Carimbos ORDER BY ID"));
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << nome << " " << toDebugString(c.guardado).toStdString());
            ASSERT_TRUE(r.next());
            // This reading gives the clock time as written, with no zone applied. For 2018-11-04
            // it is 00:00 even in São Paulo, where a local time would have to begin at 01:00.
            const QDateTime lida = r.toStoredDateTime(0);
            EXPECT_EQ(lida.isValid(), c.dia.isValid());
            if (c.dia.isValid()) {
                EXPECT_EQ(lida.date(), c.dia);
                EXPECT_EQ(lida.time(), c.hora);
                EXPECT_EQ(lida.date(), r.toDay(0));
            }
        }
    }
}

TEST_F(DatabaseTest, RowReaderReadsRunsOfEqualValuesAsTheRecordsetDoes)
{
    // A table of no checks holds what another program may have written: each run of equal values,
    // and every change (of value, of kind, of sign of a zero), reads as the recordset reads it.
    database.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Soltos (ID INTEGER PRIMARY KEY, Texto TEXT, Data DATETIME)"));
    // Neighbouring rows are chosen to be equal, or to differ in one respect such as case, kind or
    // a trailing part. The TEXT column turns the number 5 into "5", so the rows with 5 and "5"
    // look alike, while 12 stays a number in the date column.
    const std::vector<std::pair<Value, Value>> linhas{
        {Value("obra"), Value("2024-03-01 10:00:00")}, {Value("obra"), Value("2024-03-01 10:00:00")},
        {Value("Obra"), Value("2024-03-01")},          {Value(), Value("2024-03-01 25:00:00")},
        {Value(""), Value("2024-03-01 10:00")},         {Value(5), Value("2024-03-01T10:00:00")},
        {Value(5), Value("2024-02-30 10:00:00")},      {Value("5"), Value(12)},
        {Value(0.0), Value(" 2024-03-01 10:00:00")},    {Value(-0.0), Value("2024-03-01x10:00:00")},
        {Value(2.5), Value()},                         {Value("obra"), Value("2024-03-01 10:00:00")}};
    for (const auto &[texto, data] : linhas)
        database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Soltos (Texto, Data) VALUES (?, ?)"), {texto, data});
    // Texts past ASCII, as the engine holds them: accents, a character of two UTF-16 units, and
    // bytes another program left that are no UTF-8 (a stray byte, a cut sequence, a leading BOM).
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Soltos (Texto) VALUES (?), (?)"),
                     {Value(QStringLiteral("Capítulo de fundações")), Value(QString::fromUtf8("\xF0\x9F\x98\x80 obra"))});
    // Casting a blob to TEXT keeps its bytes unchanged, which is a way to store bytes that no
    // QString could have produced. Reader and recordset must then agree on how to replace what
    // can't be decoded.
    database.execute(fixtureDoor(), QStringLiteral("INSERT INTO Soltos (Texto) VALUES (CAST(X'61FF7A' AS TEXT)), "
                                                   "(CAST(X'6F6272C3' AS TEXT)), (CAST(X'EFBBBF6F6CC3A1' AS TEXT))"));
    const QString sql = QStringLiteral("SELECT Texto, Data FROM Soltos ORDER BY ID");
    Recordset rs = database.openRecordset(sql);
    RowReader leitor(database, sql);
    for (int linha = 0; !rs.eof(); rs.moveNext(), ++linha) {
        SCOPED_TRACE(testing::Message() << "row " << linha);
        ASSERT_TRUE(leitor.next());
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(leitor.toText(c), rs.value(c).toText());
            // Starts with a letter already in it, so that the result shows the text was added at
            // the end and did not replace what was there.
            QString coluna = QStringLiteral("x");
            leitor.appendText(c, coluna);
            EXPECT_EQ(coluna, QStringLiteral("x") + rs.value(c).toText());
            EXPECT_EQ(leitor.toDay(c), rs.value(c).toDate().date());
            EXPECT_EQ(leitor.toDateTime(c), rs.value(c).toDate());
        }
    }
}

} // namespace
