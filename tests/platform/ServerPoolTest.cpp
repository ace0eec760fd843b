// A database on the server whose last handle closes leaves its connection for the next open of the
// same address, or of another schema of its server: one open after another logs in once, and what
// the last user left (a transaction, a schema since made again, a session the server ended, a
// password since changed, the schema it served) never reaches the next.

#include "platform/db/Recordset.h"
#include "platform/db/ServerOpensKept.h"
#include "platform/fs/WholeFile.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace db;

class PoolServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        closeIdleServerConnections(0);
    }

    void TearDown() override { closeIdleServerConnections(0); }

    static qint64 sessao(Database &db) { return db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLong(); }

    static void obras(Database &db, const QString &nome, bool comNumero = false)
    {
        TableDef t;
        t.name = QStringLiteral("Obras");
        t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 20)};
        if (comNumero)
            t.fields.push_back(FieldDef::longField(QStringLiteral("Numero")));
        t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        db.createTable(t);
        db.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {nome});
    }

    // A workstation that made its works and closed the database: the session it left idle.
    static qint64 deixaObras(const ServerAddress &endereco, const QString &nome)
    {
        Database a = Database::openServer(endereco);
        obras(a, nome);
        return sessao(a);
    }
};

TEST_F(PoolServidor, ASecondOpenOfOneAddressMakesNoNewSession)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_reuso"));
    qint64 primeira = 0;
    {
        Database a = Database::openServer(endereco);
        primeira = sessao(a);
    }
    const quint64 feitas = serverConnectionsMade();
    const quint64 antes = serverExchanges();
    Database b = Database::open(endereco.toText());
    EXPECT_EQ(sessao(b), primeira);
    EXPECT_EQ(serverConnectionsMade(), feitas) << "the second open logged in again";
    EXPECT_EQ(serverExchanges() - antes, 1u) << "the open and its first read, one exchange in all";
    // Open at once, two are two sessions.
    Database c = Database::openServer(endereco);
    EXPECT_NE(sessao(c), primeira);
    EXPECT_EQ(serverConnectionsMade(), feitas + 1);
}

TEST_F(PoolServidor, IdleConnectionsAreFewAnAddressAndCloseOnTheTimersTick)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_poucas"));
    // None of another schema to be lent: each open below makes its own.
    closeIdleServerConnections(0);
    const int antes = idleServerConnections();
    {
        std::vector<Database> abertas;
        for (int i = 0; i < 6; ++i)
            abertas.push_back(Database::openServer(endereco));
    }
    EXPECT_EQ(idleServerConnections(), antes + 4);
    closeIdleServerConnections();
    EXPECT_EQ(idleServerConnections(), antes + 4) << "closed before they were idle for long";
    closeIdleServerConnections(0);
    EXPECT_EQ(idleServerConnections(), 0);
    const quint64 feitas = serverConnectionsMade();
    Database::openServer(endereco).close();
    EXPECT_EQ(serverConnectionsMade(), feitas + 1);
}

// Given back in the middle of a transaction (left open, or failed), the connection is undone:
// the next user's commit never writes what the last one had not committed.
TEST_F(PoolServidor, AConnectionGivenBackInsideATransactionNeverCarriesItToTheNextUser)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_transacao"));
    qint64 primeira = 0;
    {
        Database a = Database::openServer(endereco);
        obras(a, QStringLiteral("Escola"));
        primeira = sessao(a);
        a.beginTrans();
        a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("por gravar")});
    }
    Database b = Database::openServer(endereco);
    ASSERT_EQ(sessao(b), primeira);
    EXPECT_EQ(b.transactionDepth(), 0);
    b.beginTrans();
    b.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Liceu")});
    EXPECT_THROW(b.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nada) VALUES (?)"), {1}), DbError);
    b.close();

    Database c = Database::openServer(endereco);
    EXPECT_EQ(sessao(c), primeira);
    c.beginTrans();
    c.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Ponte")});
    c.commitTrans();
    std::vector<QString> nomes;
    for (Recordset r = c.openRecordset(QStringLiteral("SELECT Nome FROM Obras ORDER BY ID")); !r.eof(); r.moveNext())
        nomes.push_back(r.value(QStringLiteral("Nome")).toText());
    EXPECT_EQ(nomes, (std::vector<QString>{QStringLiteral("Escola"), QStringLiteral("Ponte")}));
}

TEST_F(PoolServidor, APooledConnectionTheServerEndedIsReplacedOnTheNextOpen)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_terminada"));
    closeIdleServerConnections(0);
    // A session of its own, open meanwhile, so that neither is lent the other's.
    Database dono = Database::openServer(*servidorteste::endereco());
    const qint64 primeira = deixaObras(endereco, QStringLiteral("Escola"));
    // Until the session is gone: what it said as it ended waits on the idle connection's socket.
    EXPECT_TRUE(dono.scalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {primeira}).toBool());
    const quint64 feitas = serverConnectionsMade();
    const quint64 antes = serverExchanges();
    Database b = Database::openServer(endereco);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Escola"));
    EXPECT_EQ(serverExchanges() - antes, 1u) << "the ended session was asked something before it was replaced";
    EXPECT_NE(sessao(b), primeira);
    EXPECT_EQ(serverConnectionsMade(), feitas + 1);
}

// The schema is the session's search path: the firm's databases differ only in it.
// Two schemas of one server and login: the idle session of one is lent the next open of the other,
// which reads its own schema's tables, and back, the session's reset keeping the schema it serves.
TEST_F(PoolServidor, TwoAddressesDifferingOnlyInSchemaShareASessionEachReadingItsOwnTables)
{
    const ServerAddress um = servidorteste::esquemaProprio(QStringLiteral("pool_um"));
    const ServerAddress dois = servidorteste::esquemaProprio(QStringLiteral("pool_dois"));
    closeIdleServerConnections(0);
    const qint64 sessaoUm = deixaObras(um, QStringLiteral("Um"));
    {
        const quint64 feitas = serverConnectionsMade();
        Database b = Database::openServer(dois);
        obras(b, QStringLiteral("Dois"));
        EXPECT_EQ(sessao(b), sessaoUm);
        EXPECT_EQ(serverConnectionsMade(), feitas) << "a login made for a schema of a server whose session waited";
        EXPECT_TRUE(b.scalar(QStringLiteral("SHOW search_path")).toText().startsWith(dois.schema));
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Dois"));
    }
    Database a = Database::openServer(um);
    EXPECT_EQ(sessao(a), sessaoUm);
    EXPECT_TRUE(a.scalar(QStringLiteral("SHOW search_path")).toText().startsWith(um.schema));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Um"));
}

// What a connection found of the tables and prepared on them holds while the schema stays: made
// again meanwhile (as another workstation's creator or a test's fixture does), it is asked anew.
TEST_F(PoolServidor, AConnectionTakenAgainReadsTheTablesAsTheyAreNow)
{
    ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_tabelas"));
    qint64 primeira = 0;
    {
        Database a = Database::openServer(endereco);
        obras(a, QStringLiteral("Escola"));
        EXPECT_EQ(a.openRecordset(QStringLiteral("SELECT * FROM Obras")).fieldCount(), 2);
        EXPECT_EQ(a.findField(QStringLiteral("Obras"), QStringLiteral("Numero")), QString());
        primeira = sessao(a);
    }
    endereco = servidorteste::esquemaProprio(QStringLiteral("pool_tabelas"));
    Database b = Database::openServer(endereco);
    ASSERT_EQ(sessao(b), primeira);
    obras(b, QStringLiteral("Liceu"), true);
    EXPECT_EQ(b.openRecordset(QStringLiteral("SELECT * FROM Obras")).fieldCount(), 3);
    EXPECT_EQ(b.findField(QStringLiteral("Obras"), QStringLiteral("numero")), QStringLiteral("numero"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Liceu"));
}

// Another workstation changed a table while the connection was idle: the first statement of the
// next open, prepared there before, answers as the table is now, in the one exchange that also
// tells the connection the schema changed.
TEST_F(PoolServidor, ASchemaChangedWhileIdleIsSeenByTheFirstStatementsExchange)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_mudada"));
    Database outra = Database::openServer(endereco);
    qint64 primeira = 0;
    {
        Database a = Database::openServer(endereco);
        obras(a, QStringLiteral("Escola"));
        EXPECT_EQ(a.openRecordset(QStringLiteral("SELECT * FROM Obras")).fieldCount(), 2);
        EXPECT_EQ(a.findField(QStringLiteral("Obras"), QStringLiteral("Numero")), QString());
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT * FROM Obras ORDER BY ID DESC")).toText(), QStringLiteral("1"));
        primeira = sessao(a);
    }
    outra.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Numero")));
    outra.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Numero = 7"));
    const quint64 antes = serverExchanges();
    Database b = Database::openServer(endereco);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT * FROM Obras ORDER BY ID DESC")).toText(), QStringLiteral("1"));
    EXPECT_EQ(serverExchanges() - antes, 1u) << "the check and the first statement, one exchange";
    Recordset rs = b.openRecordset(QStringLiteral("SELECT * FROM Obras"));
    EXPECT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.value(QStringLiteral("Numero")).toLong(), 7);
    EXPECT_EQ(b.findField(QStringLiteral("Obras"), QStringLiteral("numero")), QStringLiteral("numero"));
    EXPECT_EQ(sessao(b), primeira);
}

// A firm's schema dropped while its connection was idle: the open, answered from what the
// connection saw, is refused at its first statement, as an open of a schema the server lacks is.
TEST_F(PoolServidor, ASchemaDroppedWhileIdleRefusesTheOpensFirstStatement)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_apagada"));
    const qint64 primeira = deixaObras(endereco, QStringLiteral("Escola"));
    Database visto = Database::openServer(endereco);
    visto.scalar(QStringLiteral("SELECT Nome FROM Obras")); // the schema as it saw it
    {
        // Open meanwhile, so that the owner's open is not lent it.
        Database dono = Database::openServer(*servidorteste::endereco());
        ASSERT_NE(sessao(dono), primeira);
        visto.close();
        dono.executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(endereco.schema));
    }
    Database b = Database::open(endereco.toText());
    try {
        b.scalar(QStringLiteral("SELECT Nome FROM Obras"));
        ADD_FAILURE() << "read from a schema dropped";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen) << e.text().toStdString();
    }
    EXPECT_THROW(Database::open(endereco.toText()), DbError) << "opened once the check had found it gone";
}

// A table's definition read from the catalogue by one connection serves the next connection of the
// address while the catalogue stays as it was; one made after the table changed reads it anew.
TEST_F(PoolServidor, ANewConnectionReadsATablesDefinitionFromWhatAnotherFound)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_catalogo"));
    deixaObras(endereco, QStringLiteral("Escola"));
    const auto abre = [](Database &db, int campos) {
        const quint64 antes = serverExchanges();
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Obras"));
        EXPECT_EQ(rs.fieldCount(), campos);
        EXPECT_TRUE(rs.isUpdatable());
        return serverExchanges() - antes;
    };
    Database a = Database::openServer(endereco);
    const quint64 primeira = abre(a, 2);
    Database b = Database::openServer(endereco); // a holds its own: a new session
    ASSERT_NE(sessao(b), sessao(a));
    EXPECT_LT(abre(b, 2), primeira) << "the second connection read the table's definition from the catalogue again";

    a.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Numero")));
    Database c = Database::openServer(endereco);
    ASSERT_NE(sessao(c), sessao(b));
    Recordset rs = c.openRecordset(QStringLiteral("SELECT * FROM Obras"));
    ASSERT_EQ(rs.fieldCount(), 3);
    rs.edit();
    rs.setValue(QStringLiteral("Numero"), 7);
    rs.update(fixtureDoor());
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Numero FROM Obras")).toLong(), 7);
}

// A table's definition (what an editor checks its fields against at each save) is read from the
// catalogue once a connection while the schema stays as it was: changed by another workstation,
// the connection taken again reads it anew, and changed by itself, at once.
TEST_F(PoolServidor, ATablesDefinitionIsReadOnceAConnectionUntilTheTableChanges)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_definicao"));
    deixaObras(endereco, QStringLiteral("Escola"));
    const auto campos = [](Database &db) { return int(db.tableDef(QStringLiteral("Obras"))->fields.size()); };
    qint64 primeira = 0;
    {
        Database a = Database::openServer(endereco);
        EXPECT_EQ(campos(a), 2);
        const quint64 antes = serverExchanges();
        EXPECT_EQ(campos(a), 2);
        EXPECT_EQ(serverExchanges(), antes) << "read from the catalogue again";
        primeira = sessao(a);
    }
    {
        Database a = Database::openServer(endereco);
        ASSERT_EQ(sessao(a), primeira);
        Database outra = Database::openServer(endereco);
        EXPECT_EQ(campos(a), 2);
        outra.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Numero")));
    }
    Database a = Database::openServer(endereco);
    EXPECT_EQ(campos(a), 3) << "the definition before another workstation's change";
    a.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Lote")));
    EXPECT_EQ(campos(a), 4) << "the definition before its own change";
}

// Where a table is in the catalogue, found by one connection, is not asked again by the next of the
// address while the catalogue stays as it was; after a change, the next one finds the table anew.
TEST_F(PoolServidor, ANewConnectionFindsATableWhereAnotherFoundIt)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_numeros"));
    deixaObras(endereco, QStringLiteral("Escola"));
    const auto procura = [](Database &db, const char *campo) {
        const quint64 antes = serverExchanges();
        EXPECT_EQ(db.findField(QStringLiteral("Obras"), QString::fromLatin1(campo)).toLower(), QString::fromLatin1(campo).toLower());
        return serverExchanges() - antes;
    };
    Database a = Database::openServer(endereco);
    const quint64 primeira = procura(a, "Nome");
    Database b = Database::openServer(endereco);
    ASSERT_NE(sessao(b), sessao(a));
    const quint64 segunda = procura(b, "Nome");
    EXPECT_LT(segunda, primeira) << "the second connection asked where the table is again";

    a.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Numero")));
    Database c = Database::openServer(endereco);
    EXPECT_GT(procura(c, "Numero"), segunda) << "a table changed is found anew";
}

// A process's first read of a table asks the catalogue nothing of its own: what every table of the
// schema is (where a read's columns come from, a table's key) comes with the connection's check.
// What a process found (a table's definition for a save too) serves the workstation's next
// process while the catalogue stays as it was, so that a start over an office link asks none of it
// again; a table changed since, or a file that no longer reads as it was written, is asked anew.
TEST_F(PoolServidor, WhatAProcessFoundOfTheTablesServesTheWorkstationsNextWhileTheCatalogueStaysAsItWas)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_disco"));
    deixaObras(endereco, QStringLiteral("Escola"));
    const QDir pasta(settings::configFolder() + QStringLiteral("/servidor-catalogo"));
    // A new process's first read and save of the works, on a session of its own: the read's
    // exchanges, and the save's.
    const auto processo = [&](int campos) {
        closeIdleServerConnections(0); // the last process's end
        forgetServerTablesFoundForTests();
        Database a = Database::openServer(endereco);
        quint64 antes = serverExchanges();
        Recordset rs = a.openRecordset(QStringLiteral("SELECT * FROM Obras"));
        EXPECT_EQ(rs.fieldCount(), campos);
        EXPECT_TRUE(rs.isUpdatable());
        const quint64 leitura = serverExchanges() - antes;
        antes = serverExchanges();
        EXPECT_EQ(int(a.tableDef(QStringLiteral("Obras"))->fields.size()), campos);
        rs.edit();
        rs.setValue(QStringLiteral("Nome"), QStringLiteral("Ponte"));
        rs.update(fixtureDoor());
        const quint64 gravacao = serverExchanges() - antes;
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Ponte"));
        return std::pair(leitura, gravacao);
    };
    closeIdleServerConnections(0);
    for (const QString &f : pasta.entryList(QDir::Files))
        QFile::remove(pasta.filePath(f));
    const auto [leitura, primeira] = processo(2);
    EXPECT_EQ(leitura, 1u) << "the read asked the catalogue of its table after the check";
    const quint64 seguinte = processo(2).second;
    EXPECT_LT(seguinte, primeira) << "the next process asked the catalogue what the last one found";
    EXPECT_FALSE(pasta.entryList(QDir::Files).isEmpty());

    {
        Database outra = Database::openServer(endereco); // another workstation's change
        outra.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Numero")));
    }
    forgetServerTablesFoundForTests(); // nor did this process see it made
    EXPECT_EQ(processo(3), std::pair(leitura, primeira)) << "what was found before the change was taken as it is now";
    EXPECT_EQ(processo(3).second, seguinte);

    // Cut short, or another program's: no knowledge at all.
    closeIdleServerConnections(0);
    for (const QString &f : pasta.entryList(QDir::Files)) {
        QFile lido(pasta.filePath(f));
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        const QByteArray bytes = lido.readAll();
        ASSERT_TRUE(fs::writeWhole(pasta.filePath(f), bytes.left(bytes.size() / 2)));
    }
    forgetServerTablesFoundForTests();
    EXPECT_EQ(processo(3).second, primeira) << "a file cut short was read as knowledge";
}

// Whether a database is there, asked again a moment after a session of the process found it there
// (the start asks it of its configuration again and again, on a session lent meanwhile to the
// firm's other databases), is answered without an exchange; once the program changed a schema
// itself, it is asked again.
TEST_F(PoolServidor, WhetherADatabaseIsThereAskedAgainAMomentAfterIsAnsweredWithoutAnExchange)
{
    const ServerAddress a = servidorteste::esquemaProprio(QStringLiteral("pool_visto_a"));
    const ServerAddress b = servidorteste::esquemaProprio(QStringLiteral("pool_visto_b"));
    deixaObras(a, QStringLiteral("Escola"));
    deixaObras(b, QStringLiteral("Ponte"));
    closeIdleServerConnections(0);
    const auto pergunta = [](const ServerAddress &e) {
        const quint64 antes = serverExchanges();
        EXPECT_TRUE(Database::exists(e.toText()));
        return serverExchanges() - antes;
    };
    EXPECT_EQ(pergunta(a), 1u);
    EXPECT_EQ(pergunta(b), 1u) << "the session lent to the other database asks its catalogue";
    EXPECT_EQ(pergunta(a), 0u) << "asked again a moment after it was found there";
    {
        Database d = Database::open(a.toText());
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Escola"));
    }
    {
        Database d = Database::openServer(b);
        TableDef t;
        t.name = QStringLiteral("Nova");
        t.fields = {FieldDef::counter(QStringLiteral("ID"))};
        d.createTable(t);
    }
    EXPECT_EQ(pergunta(a), 1u) << "a schema the program changed since was taken as it was";
}

// Past its login a new connection asks the server one thing, in one exchange: the catalogue's mark
// of its schema, with the tables' names that its first look-up would ask next.
TEST_F(PoolServidor, ANewConnectionIsReadyInOneExchangePastItsLogin)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_arranque"));
    deixaObras(endereco, QStringLiteral("Escola"));
    closeIdleServerConnections(0);
    const quint64 feitas = serverConnectionsMade();
    const quint64 antes = serverExchanges();
    Database a = Database::openServer(endereco);
    EXPECT_EQ(a.findTable(QStringLiteral("OBRAS")).toLower(), QStringLiteral("obras"));
    EXPECT_EQ(serverConnectionsMade() - feitas, 1u);
    EXPECT_EQ(serverExchanges() - antes, 1u);
}

// What another workstation changes in the schema's tables is seen by the connection taken next,
// whatever the change; what changes no table's definition (rows written, the planner's statistics
// made again) leaves what the connection found standing, its check the one exchange.
TEST_F(PoolServidor, EachChangeOfTheSchemasTablesIsSeenByTheConnectionTakenNext)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_mudancas"));
    const ServerAddress outro = servidorteste::esquemaProprio(QStringLiteral("pool_mudancas_fora"));
    deixaObras(endereco, QStringLiteral("Escola"));
    {
        Database fora = Database::openServer(outro);
        TableDef t;
        t.name = QStringLiteral("Movida");
        t.fields = {FieldDef::counter(QStringLiteral("ID"))};
        fora.createTable(t);
    }
    const auto script = [](const QString &sql) {
        return [sql](Database &db) { db.executeScript(fixtureDoor(), sql); };
    };
    const auto existe = [](const char *tabela) {
        return [tabela](Database &db) { return !db.findTable(QString::fromLatin1(tabela)).isEmpty(); };
    };
    const auto campos = [](Database &db) { return int(db.tableDef(QStringLiteral("Obras"))->fields.size()); };
    const auto indices = [](Database &db) { return int(db.tableDef(QStringLiteral("Obras"))->indexes.size()); };
    const auto tipoNumero = [](Database &db) { return int(db.tableDef(QStringLiteral("Obras"))->fields.back().type); };
    struct Caso
    {
        const char *mudanca;
        std::function<void(Database &)> faz;
        std::function<int(Database &)> visto; // what the connection taken next must see changed
    };
    const Caso casos[] = {
        {"a table made", [](Database &db) {
             TableDef t;
             t.name = QStringLiteral("Nova");
             t.fields = {FieldDef::counter(QStringLiteral("ID"))};
             db.createTable(t);
         }, existe("Nova")},
        {"a field added", [](Database &db) { db.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Numero"))); }, campos},
        {"an index made", script(QStringLiteral("CREATE INDEX \"obras.numero\" ON obras (numero)")), indices},
        {"an index dropped", script(QStringLiteral("DROP INDEX \"obras.numero\"")), indices},
        {"a field's type changed", script(QStringLiteral("ALTER TABLE obras ALTER COLUMN numero TYPE text")), tipoNumero},
        {"a table renamed", script(QStringLiteral("ALTER TABLE nova RENAME TO velha")), existe("Velha")},
        {"a table moved in from another schema", script(QStringLiteral("ALTER TABLE %1.movida SET SCHEMA %2").arg(outro.schema, endereco.schema)), existe("Movida")},
        {"a table moved out to another schema", script(QStringLiteral("ALTER TABLE movida SET SCHEMA %1").arg(outro.schema)), existe("Movida")},
        {"a table dropped", script(QStringLiteral("DROP TABLE velha")), existe("Velha")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mudanca);
        qint64 vista = 0;
        int antes = 0;
        {
            Database a = Database::openServer(endereco);
            antes = c.visto(a);
            vista = sessao(a);
            {
                Database b = Database::openServer(endereco); // another workstation's session
                c.faz(b);
            }
        }
        // The session given back last, the one that saw the schema before, is taken next.
        Database a = Database::openServer(endereco);
        ASSERT_EQ(sessao(a), vista);
        EXPECT_NE(c.visto(a), antes) << "the connection kept what it found before the change";
    }
    const Caso nenhumas[] = {
        {"rows written", [](Database &db) { db.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Ponte")}); }, campos},
        {"the statistics made again", script(QStringLiteral("ANALYZE obras")), campos},
    };
    for (const Caso &c : nenhumas) {
        SCOPED_TRACE(c.mudanca);
        qint64 vista = 0;
        {
            Database a = Database::openServer(endereco);
            c.visto(a);
            vista = sessao(a);
            {
                Database b = Database::openServer(endereco);
                c.faz(b);
            }
        }
        const quint64 trocas = serverExchanges();
        Database a = Database::openServer(endereco);
        c.visto(a);
        EXPECT_EQ(serverExchanges() - trocas, 1u) << "the definition was read again for a change that changed none";
        EXPECT_EQ(sessao(a), vista);
    }
}

// The wait for another user's lock is the one the layer has now, not the one the connection was
// made under.
TEST_F(PoolServidor, AConnectionTakenAgainWaitsForLocksAsANewOneWould)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_espera"));
    const qint64 primeira = deixaObras(endereco, QStringLiteral("Escola"));
    setBusyTimeoutForTests(150);
    Database b = Database::openServer(endereco);
    const QString espera = b.scalar(QStringLiteral("SHOW lock_timeout")).toText();
    const QString leitura = b.scalar(QStringLiteral("SHOW default_transaction_read_only")).toText();
    const qint64 segunda = sessao(b);
    setBusyTimeoutForTests(5000);
    EXPECT_EQ(segunda, primeira);
    EXPECT_EQ(espera, QStringLiteral("150ms"));
    EXPECT_EQ(leitura, QStringLiteral("on")) << "a session reads unless a transaction says it writes";
}

// A connection logged in with a password the keyring no longer gives is not handed out: the
// server is asked again, as a new connection would be.
TEST_F(PoolServidor, APasswordRemovedFromTheKeyringIsAskedOfTheServerAgain)
{
    const std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback);
    ASSERT_TRUE(secrets::secretStore().write(loopback->secretKey(), servidorteste::palavraPasse()));
    Database::openServer(*loopback).close();
    secrets::secretStore().remove(loopback->secretKey());
    EXPECT_THROW(Database::openServer(*loopback), DbError);
    ASSERT_TRUE(secrets::secretStore().write(loopback->secretKey(), QStringLiteral("outra")));
    EXPECT_THROW(Database::openServer(*loopback), DbError);
    secrets::secretStore().remove(loopback->secretKey());
}

// A read may call what changes the session (set_config, an advisory lock): whatever it left is
// put back before the next open's statements run, in front of them in their exchange.
TEST_F(PoolServidor, AConnectionGivenBackIsResetBeforeItIsLentAgain)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_reposta"));
    const auto definicao = [](Database &db, const char *nome) {
        return db.scalar(QStringLiteral("SELECT pg_catalog.current_setting(?)"), {QString::fromLatin1(nome)}).toText();
    };
    qint64 primeira = 0;
    QString caminho;
    QString espera;
    quint64 antes = 0;
    {
        Database a = Database::openServer(endereco);
        primeira = sessao(a);
        caminho = definicao(a, "search_path");
        espera = definicao(a, "lock_timeout");
        a.scalar(QStringLiteral("SELECT pg_catalog.set_config('search_path', 'pg_catalog', false)"));
        a.scalar(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', '0', false)"));
        a.scalar(QStringLiteral("SELECT pg_catalog.pg_advisory_lock(4217)"));
        ASSERT_EQ(definicao(a, "search_path"), QStringLiteral("pg_catalog"));
        antes = serverExchanges();
    }
    Database b = Database::openServer(endereco);
    EXPECT_EQ(serverExchanges() - antes, 0u) << "the give-back or the next open asked the server";
    ASSERT_EQ(sessao(b), primeira) << "not the connection given back";
    EXPECT_EQ(serverExchanges() - antes, 1u) << "the reset, the check and the first read, one exchange";
    EXPECT_EQ(definicao(b, "search_path"), caminho);
    EXPECT_EQ(definicao(b, "lock_timeout"), espera);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_locks WHERE locktype = 'advisory' AND pid = pg_catalog.pg_backend_pid()"))
                  .toLong(),
              0);
}

// Asking whether a database is there, answered from what its idle connection saw, costs no
// exchange and leaves it without a reset, as does an open that sends nothing; one that did send is
// still reset after.
TEST_F(PoolServidor, AnOpenThatSentNothingIsGivenBackWithoutAnExchange)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_nada"));
    Database::openServer(endereco).scalar(QStringLiteral("SELECT 1"));
    quint64 antes = serverExchanges();
    EXPECT_TRUE(Database::exists(endereco.toText()));
    EXPECT_EQ(serverExchanges() - antes, 0u) << "the schema the connection saw there was asked for again";
    {
        Database a = Database::openServer(endereco);
        a.scalar(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', '0', false)"));
    }
    antes = serverExchanges();
    Database::openServer(endereco).close();
    EXPECT_EQ(serverExchanges() - antes, 0u);
    Database b = Database::openServer(endereco);
    EXPECT_NE(b.scalar(QStringLiteral("SELECT pg_catalog.current_setting('lock_timeout')")).toText(), QStringLiteral("0"))
        << "the setting of the open that sent it reached the next";
}

// Asking whether a database is there on a new connection reads the catalogue's mark; the open
// that follows takes that connection and asks it nothing alone: its first read carries the check.
TEST_F(PoolServidor, AskingWhetherADatabaseIsThereThenOpeningItAsksTheCatalogueAloneOnce)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_existe"));
    closeIdleServerConnections(0);
    const quint64 feitas = serverConnectionsMade();
    const quint64 antes = serverExchanges();
    EXPECT_TRUE(Database::exists(endereco.toText()));
    Database d = Database::open(endereco.toText());
    sessao(d);
    EXPECT_EQ(serverConnectionsMade() - feitas, 1u);
    EXPECT_EQ(serverExchanges() - antes, 2u) << "more than the check and the first read";
}

// A build that reads one database through several loaders, each asking whether it is there and
// opening it, pays the server once while its scope keeps the opens: the loaders after the first
// share its connection, a loader that closed its handle leaves the next to open anew, an open in
// the other mode has a handle of its own, and nothing is kept past the scope.
TEST_F(PoolServidor, OpensKeptForABuildAskTheServerOnce)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("pool_mantidas"));
    const QString caminho = endereco.toText();
    Database::openServer(endereco).close();
    const auto carga = [&] {
        EXPECT_TRUE(Database::exists(caminho));
        Database d = Database::open(caminho, Database::Mode::ReadOnly);
        return sessao(d);
    };
    carga(); // the statement's first preparation on the session
    quint64 antes = serverExchanges();
    carga();
    const quint64 semManter = serverExchanges() - antes;
    {
        const KeptServerOpens mantidas;
        antes = serverExchanges();
        const qint64 primeira = carga();
        EXPECT_EQ(serverExchanges() - antes, 1u) << "more than the read, which carries the check";
        antes = serverExchanges();
        Database segunda = Database::open(caminho, Database::Mode::ReadOnly);
        EXPECT_TRUE(Database::exists(caminho));
        EXPECT_EQ(serverExchanges() - antes, 0u) << "a kept open asked the server again";
        EXPECT_EQ(sessao(segunda), primeira);
        EXPECT_TRUE(segunda.isReadOnly());
        {
            const KeptServerOpens dentro;
            Database escrita = Database::open(caminho);
            EXPECT_FALSE(escrita.isReadOnly());
            EXPECT_NE(sessao(escrita), primeira) << "a read-only handle was lent to write";
        }
        segunda.close();
        Database terceira = Database::open(caminho, Database::Mode::ReadOnly);
        EXPECT_TRUE(terceira.isOpen());
    }
    antes = serverExchanges();
    carga();
    EXPECT_EQ(serverExchanges() - antes, semManter) << "the scope kept its opens past its end";
}

} // namespace
