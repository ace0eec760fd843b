/*
 * Runs editors over two connections to one database file and checks what a save does when the row
 * has moved on since it was loaded. The usual path is load, set, save: the save compares the
 * loaded value, the stored one and the wanted one, then reports Saved, Conflict, Gone or Refused.
 * SetUp gives each test a new file with one row, and the tests depend on both editors loading
 * before the first one saves. Results are read back from the table through connection a. The rest
 * covers value equality, callbacks before and after the write, rollback, and read transactions.
 */
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace db;

// Numero is left out, so a record loaded with these fields has not read it, yet the statement
// count test below still sets and saves it.
const QStringList camposObra = {QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Notas"), QStringLiteral("Fechada")};

// Two workstations on one shared file: two connections, each an editor's.
class LoadedRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("partilhado.custos"));
        // The table and its row are in place before b opens the file, so both connections start
        // from the same schema.
        a = Database::create(path);
        TableDef t;
        t.name = QStringLiteral("Obras");
        t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 20),
                    FieldDef::doubleField(QStringLiteral("Valor")), FieldDef::memo(QStringLiteral("Notas")),
                    FieldDef::boolean(QStringLiteral("Fechada")), FieldDef::longField(QStringLiteral("Numero"))};
        t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        a.createTable(t);
        a.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (Nome, Valor, Notas, Fechada, Numero) VALUES ('Escola', 5000, 'antiga', 0, 1)"));
        id = a.lastInsertId();
        b = Database::open(path);
    }

    // Asks for "obras" although the table was created as "Obras", so each use also relies on load
    // ignoring case in the table name.
    LoadedRecord carrega(Database &db)
    {
        std::optional<LoadedRecord> r = LoadedRecord::load(db, QStringLiteral("obras"), QStringLiteral("ID"), id, camposObra);
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing row is
        // recorded as a failure and an empty record goes back.
        EXPECT_TRUE(r);
        return r ? *r : LoadedRecord();
    }

    // Reads through a, so a value saved over b is seen as the other workstation would see it. The
    // column name is pasted into the SQL because a placeholder can stand for a value but not for a
    // column.
    Value guardado(const QString &campo)
    {
        return a.scalar(QStringLiteral("SELECT %1 FROM Obras WHERE ID = ?").arg(campo), {id});
    }

    // Members are destroyed in reverse order, so both databases go before the directory that holds
    // their file. Keep dir declared ahead of them.
    QTemporaryDir dir;
    QString path;
    Database a;
    Database b;
    qint64 id = 0;
};

TEST_F(LoadedRecordTest, TwoEditorsOnOneRecordLoseNothing)
{
    struct Caso
    {
        const char *campoA;
        Value valorA;
        const char *campoB;
        Value valorB;
        SaveResult::Outcome esperado;
    };
    const Caso casos[] = {
        // Different fields: both stay.
        {"Notas", "nova", "Valor", 4500.0, SaveResult::Outcome::Saved},
        {"Fechada", true, "Nome", "Liceu", SaveResult::Outcome::Saved},
        // The same field to different values: the second is refused.
        {"Notas", "nova", "Notas", "outra", SaveResult::Outcome::Conflict},
        {"Valor", 4500.0, "Valor", Value(), SaveResult::Outcome::Conflict},
        {"Fechada", true, "Fechada", false, SaveResult::Outcome::Saved}, // B put it back as loaded: no change
        // Both typed the same: nobody lost anything.
        {"Nome", "Liceu", "Nome", "Liceu", SaveResult::Outcome::Saved},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campoA) + " / " + c.campoB);
        // Puts back the four fields the cases touch, since the previous case left its own values
        // in the same row.
        a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Nome = 'Escola', Valor = 5000, Notas = 'antiga', Fechada = 0 WHERE ID = ?"), {id});
        LoadedRecord editorA = carrega(a);
        // B has to load before A saves. Loaded afterwards, it would already hold A's value and no
        // case could end in Conflict.
        LoadedRecord editorB = carrega(b);
        editorA.set(QString::fromLatin1(c.campoA), c.valorA);
        editorB.set(QString::fromLatin1(c.campoB), c.valorB);
        ASSERT_TRUE(editorA.save(a).saved());
        const SaveResult r = editorB.save(b);
        EXPECT_EQ(r.outcome, c.esperado);
        // A's value must survive whatever B's outcome. With Fechada, A stores true and B sets the
        // false it had loaded, so B writes nothing and true stays.
        EXPECT_TRUE(sameStoredValue(guardado(QString::fromLatin1(c.campoA)), c.valorA));
        if (c.esperado == SaveResult::Outcome::Conflict) {
            EXPECT_EQ(r.field, QString::fromLatin1(c.campoB));
            // The result carries the value that stood in the way: for Notas, A's "nova" and not
            // B's "outra".
            EXPECT_TRUE(sameStoredValue(r.stored, c.valorA));
        } else if (QString::fromLatin1(c.campoA) != QString::fromLatin1(c.campoB)) {
            EXPECT_TRUE(sameStoredValue(guardado(QString::fromLatin1(c.campoB)), c.valorB));
        }
    }
}

// B changes two fields, and Notas alone would have gone through. Valor was loaded as 5000, is
// stored as 4500 and is wanted as 4000, so the save as a whole is dropped and Notas stays
// "antiga".
TEST_F(LoadedRecordTest, ConflictWritesNoneOfTheOtherChanges)
{
    LoadedRecord editorA = carrega(a);
    LoadedRecord editorB = carrega(b);
    editorA.set(QStringLiteral("Valor"), 4500.0);
    ASSERT_TRUE(editorA.save(a).saved());
    editorB.set(QStringLiteral("Notas"), QStringLiteral("de B"));
    editorB.set(QStringLiteral("Valor"), 4000.0);
    EXPECT_EQ(editorB.save(b).outcome, SaveResult::Outcome::Conflict);
    EXPECT_EQ(guardado(QStringLiteral("Notas")).toText(), QStringLiteral("antiga"));
    EXPECT_EQ(guardado(QStringLiteral("Valor")).toDouble(), 4500.0);
    // The conflict path must close its own transaction, or b would carry an open one into its next
    // statement.
    EXPECT_EQ(b.transactionDepth(), 0);
}

TEST_F(LoadedRecordTest, AnEmptyTextAndNoValueAreTheSameToTheUser)
{
    a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Notas = NULL WHERE ID = ?"), {id});
    LoadedRecord editorB = carrega(b);
    // Another tool stores the empty text where there was none; B's box showed it empty either way.
    a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Notas = '' WHERE ID = ?"), {id});
    // This QString is empty but not null, while the loaded value is NULL. The two must count as
    // equal, or merely leaving the box would mark the field as changed.
    editorB.set(QStringLiteral("Notas"), QString(QLatin1String("")));
    EXPECT_FALSE(editorB.isChanged(QStringLiteral("Notas")));
    editorB.set(QStringLiteral("Notas"), QStringLiteral("de B"));
    // Loaded NULL and stored '' differ in the database but must not count as another user's edit,
    // or this save would end in Conflict.
    EXPECT_TRUE(editorB.save(b).saved());
    EXPECT_EQ(guardado(QStringLiteral("Notas")).toText(), QStringLiteral("de B"));
}

// An empty value matches both false and empty text, but not the number 0.
TEST(SameStoredValue, ATickLeftOffIsNoValueAndEveryOtherValueStaysItself)
{
    const struct
    {
        Value a, b;
        bool igual;
    } casos[] = {
        {Value(), Value(false), true},
        {Value(QString()), Value(false), true},
        {Value(), Value(true), false},
        {Value(false), Value(true), false},
        {Value(), Value(qint64(0)), false}, // a number shown as 0 is not an empty box
        {Value(), Value(QString()), true},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(sameStoredValue(c.a, c.b), c.igual) << c.a.toText().toStdString() << " / " << c.b.toText().toStdString();
        // The same pair the other way round, because callers may pass the loaded or the stored
        // value first.
        EXPECT_EQ(sameStoredValue(c.b, c.a), c.igual);
    }
}

// After a save the record must take what it wrote as its new loaded value. Had it kept "antiga",
// the second save would find "uma" stored, matching neither "antiga" nor "duas", and report a
// conflict with itself.
TEST_F(LoadedRecordTest, SecondSaveComparesWithWhatTheFirstWrote)
{
    LoadedRecord editor = carrega(a);
    editor.set(QStringLiteral("Notas"), QStringLiteral("uma"));
    ASSERT_TRUE(editor.save(a).saved());
    editor.set(QStringLiteral("Notas"), QStringLiteral("duas"));
    EXPECT_TRUE(editor.save(a).saved());
    EXPECT_EQ(guardado(QStringLiteral("Notas")).toText(), QStringLiteral("duas"));
}

TEST_F(LoadedRecordTest, RowDeletedMeanwhileIsGoneAndNotRecreated)
{
    LoadedRecord editorB = carrega(b);
    a.execute(fixtureDoor(), QStringLiteral("DELETE FROM Obras WHERE ID = ?"), {id});
    // Saved unchanged it only reads whether the row is there, and says so too.
    EXPECT_EQ(LoadedRecord(editorB).save(b).outcome, SaveResult::Outcome::Gone);
    editorB.set(QStringLiteral("Valor"), 4500.0);
    EXPECT_EQ(editorB.save(b).outcome, SaveResult::Outcome::Gone);
    // An update that finds no row must not turn into an insert, so the table stays empty.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras")).toLong(), 0);
    EXPECT_FALSE(LoadedRecord::load(b, QStringLiteral("Obras"), QStringLiteral("ID"), id, camposObra));
}

TEST_F(LoadedRecordTest, CheckReadsTheBalanceInsideTheSaveAndMayRefuseIt)
{
    // Two editors settle against the same amount: the second finds it spent.
    const auto cabe = [](Database &db, LoadedRecord &r) -> QString {
        const double resta = db.scalar(QStringLiteral("SELECT Valor FROM Obras WHERE ID = ?"), {r.key()}).toDouble();
        return resta >= 100 ? QString() : QStringLiteral("sem saldo");
    };
    // Runs after the row is written, in the same save, and gets the key instead of the record.
    const auto paga = [](Database &db, const Value &key) {
        db.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Valor = Valor - 100 WHERE ID = ?"), {key});
    };
    a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Valor = 100 WHERE ID = ?"), {id});
    LoadedRecord editorA = carrega(a);
    LoadedRecord editorB = carrega(b);
    editorA.set(QStringLiteral("Notas"), QStringLiteral("pago por A"));
    // B edits a different field from A, so there is no conflict and the refusal can come only from
    // the check.
    editorB.set(QStringLiteral("Fechada"), true);
    EXPECT_TRUE(editorA.save(a, cabe, paga).saved());
    const SaveResult r = editorB.save(b, cabe, paga);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    EXPECT_EQ(r.reason, QStringLiteral("sem saldo"));
    // A took the 100 down to 0. A result of -100 would mean the payment also ran for the refused
    // save.
    EXPECT_EQ(guardado(QStringLiteral("Valor")).toDouble(), 0.0);
    EXPECT_FALSE(guardado(QStringLiteral("Fechada")).toBool());
}

// The same balance read by the statement that reads the stored row again: the check finds it,
// and the row as stored now, without a statement of its own.
TEST_F(LoadedRecordTest, ABalanceReadAlongsideTheStoredRowCostsNoStatementOfItsOwn)
{
    a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Valor = 100 WHERE ID = ?"), {id});
    LoadedRecord editorA = carrega(a);
    LoadedRecord editorB = carrega(b);
    int resta = -1, nenhuma = -1;
    // Both editors register the same two statements in the same order. The variables keep the
    // numbers returned last, for editorB, and the check uses them for editorA too, so the
    // numbering must be the same in each record.
    for (LoadedRecord *e : {&editorA, &editorB}) {
        resta = e->readAlongside(QStringLiteral("SELECT Valor FROM Obras WHERE ID = ?"), {id});
        // No row has this key, which covers the case of a statement that finds nothing: its value
        // must be null.
        nenhuma = e->readAlongside(QStringLiteral("SELECT Valor FROM Obras WHERE ID = ?"), {id + 1});
    }
    // Leaves the connection unused: the balance and the stored row are taken from what the save
    // has already read.
    const auto cabe = [&](Database &, LoadedRecord &r) -> QString {
        EXPECT_TRUE(r.alongside(nenhuma).isNull());
        EXPECT_EQ(r.stored(QStringLiteral("Nome")).toText(), QStringLiteral("Escola"));
        return r.alongside(resta).toDouble() >= 100 ? QString() : QStringLiteral("sem saldo");
    };
    const auto paga = [](Database &db, const Value &key) {
        db.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Valor = Valor - 100 WHERE ID = ?"), {key});
    };
    // What a save of one field costs without a check, the second time: the one to compare with.
    LoadedRecord sem = carrega(a);
    quint64 antes = 0;
    for (const int numero : {2, 3}) {
        sem.set(QStringLiteral("Numero"), numero);
        // Taken again on each pass, so the difference after the loop covers just the save of 3.
        antes = statementsPrepared();
        ASSERT_TRUE(sem.save(a).saved());
    }
    const quint64 umCampo = statementsPrepared() - antes;
    editorA.set(QStringLiteral("Notas"), QStringLiteral("pago por A"));
    editorB.set(QStringLiteral("Fechada"), true);
    antes = statementsPrepared();
    EXPECT_TRUE(editorA.save(a, cabe, paga).saved());
    // The one extra statement is the UPDATE in paga. Neither the check nor the two statements read
    // alongside may add to the count.
    EXPECT_EQ(statementsPrepared() - antes, umCampo + 1) << "and the payment";
    EXPECT_EQ(editorA.stored(QStringLiteral("Valor")).toDouble(), 100.0) << "as read before the payment";
    const SaveResult r = editorB.save(b, cabe, paga);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    EXPECT_EQ(r.reason, QStringLiteral("sem saldo"));
    EXPECT_EQ(guardado(QStringLiteral("Valor")).toDouble(), 0.0);
    EXPECT_FALSE(guardado(QStringLiteral("Fechada")).toBool());
}

TEST_F(LoadedRecordTest, FailureAfterTheWriteUndoesTheWholeSave)
{
    LoadedRecord editor = carrega(b);
    editor.set(QStringLiteral("Notas"), QStringLiteral("nova"));
    // The empty second argument means no check. The callback then inserts a Nome of 30 characters
    // into a field of 20, which throws after Notas has been written.
    EXPECT_THROW(editor.save(b, {}, [](Database &db, const Value &) {
        db.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (Nome) VALUES ('nome longo demais para o campo')"));
    }),
                 DbError);
    EXPECT_EQ(guardado(QStringLiteral("Notas")).toText(), QStringLiteral("antiga"));
    // The edit is still pending after the rollback, so the record must not take "nova" as loaded
    // until the save has succeeded.
    EXPECT_TRUE(editor.isChanged(QStringLiteral("Notas")));
    EXPECT_EQ(b.transactionDepth(), 0);
}

TEST_F(LoadedRecordTest, FieldNamesAreCheckedAgainstTheSchema)
{
    LoadedRecord editor = carrega(b);
    // set takes the name as given; it is the save that looks it up in the schema and throws.
    editor.set(QStringLiteral("Nome\" = 'x' --"), QStringLiteral("y"));
    EXPECT_THROW(editor.save(b), DbError);
    // An unknown field throws, unlike a missing row, for which load returns an empty optional.
    EXPECT_THROW(LoadedRecord::load(b, QStringLiteral("Obras"), QStringLiteral("ID"), id, {QStringLiteral("Inexistente")}), DbError);
    EXPECT_EQ(guardado(QStringLiteral("Nome")).toText(), QStringLiteral("Escola"));
}

TEST_F(LoadedRecordTest, NewRowsTakeTheirNumberInsideTheTransactionThatStoresThem)
{
    const auto proximo = [](Database &db, LoadedRecord &r) -> QString {
        // A field set during the check must still be part of the write that follows. COALESCE
        // makes the first number 1 when the table is empty.
        r.set(QStringLiteral("Numero"), db.scalar(QStringLiteral("SELECT COALESCE(MAX(Numero), 0) + 1 FROM Obras")).toLong());
        return {};
    };
    // Both were opened on the same list, which then showed 1 as the highest number.
    LoadedRecord novaA = LoadedRecord::fresh(QStringLiteral("Obras"));
    LoadedRecord novaB = LoadedRecord::fresh(QStringLiteral("Obras"));
    novaA.set(QStringLiteral("Nome"), QStringLiteral("Ponte"));
    novaB.set(QStringLiteral("Nome"), QStringLiteral("Estrada"));
    const SaveResult ra = novaA.save(a, proximo);
    // Runs after A's save, so MAX(Numero) is now 2 and B gets 3. A number chosen when the records
    // were created would have been 2 for both.
    const SaveResult rb = novaB.save(b, proximo);
    ASSERT_TRUE(ra.saved());
    ASSERT_TRUE(rb.saved());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Numero FROM Obras WHERE ID = ?"), {ra.key}).toLong(), 2);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Numero FROM Obras WHERE ID = ?"), {rb.key}).toLong(), 3);
    // Once saved, the record counts as loaded and holds the number given during the check as its
    // loaded value.
    EXPECT_FALSE(novaB.isNew());
    EXPECT_EQ(novaB.loaded(QStringLiteral("Numero")).toLong(), 3);
}

TEST_F(LoadedRecordTest, ReadTransactionHoldsOneMomentForEveryStatementOfALoad)
{
    // Shortens the wait for a lock, so the blocked write below fails soon.
    setBusyTimeoutForTests(50);
    {
        ReadTransaction leitura(b);
        const double antes = b.scalar(QStringLiteral("SELECT Valor FROM Obras")).toDouble();
        {
            // A nested read joins the open transaction, so the depth stays 1. Its end must not
            // release the outer one, which the refused write below confirms.
            ReadTransaction dentro(b);
            EXPECT_EQ(b.transactionDepth(), 1);
        }
        // Another user's write waits for the load to end: the load's second statement reads
        // what its first did.
        EXPECT_THROW(a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Valor = 1")), DbError);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT SUM(Valor) FROM Obras")).toDouble(), antes);
    }
    // A failed EXPECT does not leave the function, so the longer wait is set again even when a
    // check above fails.
    setBusyTimeoutForTests(5000);
    EXPECT_EQ(b.transactionDepth(), 0);
    // With the outer read ended, the same write goes through and reports one changed row.
    EXPECT_EQ(a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Valor = 1")), 1);
}

} // namespace

namespace {

TEST_F(LoadedRecordTest, AGridThatKeptItsTextsComparesAsText)
{
    a.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Notas = NULL WHERE ID = ?"), {id});
    // The cells showed "" for the Null note and "5000" for the amount.
    const auto grelha = [&] {
        // Builds the record from the texts on screen without reading the row, so each call starts
        // from the same old texts, whatever has been saved since.
        return LoadedRecord::fromShown(QStringLiteral("Obras"), QStringLiteral("ID"), id,
                                       {{QStringLiteral("Notas"), QString()}, {QStringLiteral("Valor"), QStringLiteral("5000")}});
    };
    LoadedRecord celula = grelha();
    celula.set(QStringLiteral("Notas"), QStringLiteral("nova"));
    EXPECT_TRUE(celula.save(b).saved());
    // Still starts from the empty note, while the table now holds "nova" and this editor wants
    // "outra", hence the conflict.
    LoadedRecord antiga = grelha();
    antiga.set(QStringLiteral("Notas"), QStringLiteral("outra"));
    const SaveResult r = antiga.save(b);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Conflict);
    EXPECT_EQ(r.stored.toText(), QStringLiteral("nova"));
}

} // namespace
