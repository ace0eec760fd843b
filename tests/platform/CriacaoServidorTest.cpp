// A firm database made on the tests' own database server by the creators' one way: the schema,
// its tables and rows in one transaction of the server's, whole or not at all.

#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace db;

class CriacaoServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        // A schema of this test's name that is not there: the one esquemaProprio made is dropped.
        endereco = servidorteste::esquemaProprio(QStringLiteral("criacao"));
        Database::openServer(endereco).executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(endereco.schema));
    }

    static void obras(Database &d)
    {
        TableDef t;
        t.name = QStringLiteral("Obras");
        t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 20, false)};
        t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        d.createTable(t);
        d.execute(Replacement::creator("test"), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    }

    QString caminho() const { return endereco.toText(); }

    ServerAddress endereco;
};

TEST_F(CriacaoServidor, MakesTheSchemaWithItsTablesAndRowsThatOpeningThenFinds)
{
    EXPECT_FALSE(Database::exists(caminho()));
    Database::createFile(caminho(), obras);
    EXPECT_TRUE(Database::exists(caminho()));
    Database d = Database::open(caminho());
    EXPECT_TRUE(d.isOnServer());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Nome FROM Obras")), Value(QStringLiteral("Escola")));
    // The text fields' collation and the functions the statements call came with the first table.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras WHERE Nome = ?"), {QStringLiteral("ESCOLA")}), Value(qint64(1)));
}

TEST_F(CriacaoServidor, AFailureOnTheWayLeavesNoSchemaAndOneThereAlreadyIsNeverAddedTo)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Database &)> constroi;
    };
    const Caso casos[] = {
        {"the creator throws after its table", [](Database &d) {
             obras(d);
             throw std::runtime_error("stopped");
         }},
        {"a row its field refuses", [](Database &d) {
             obras(d);
             d.execute(Replacement::creator("test"), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("")});
         }},
    };
    for (const Caso &c : casos) {
        EXPECT_ANY_THROW(Database::createFile(caminho(), c.constroi)) << c.nome;
        EXPECT_FALSE(Database::exists(caminho())) << c.nome;
    }

    Database::createFile(caminho(), obras);
    try {
        Database::createFile(caminho(), obras);
        ADD_FAILURE() << "made over the schema there";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::Duplicate);
    }
    EXPECT_EQ(Database::open(caminho()).scalar(QStringLiteral("SELECT COUNT(*) FROM Obras")), Value(qint64(1)));

    ServerAddress semEsquema = endereco;
    semEsquema.schema.clear();
    EXPECT_THROW(Database::createFile(semEsquema.toText(), obras), DbError);
}

// A firm database on a server is its schema there: an address whose schema the server lacks (a
// schema or a database mistyped) is refused as a missing file is, naming the server and the
// database, and never opened as an empty database to be filled.
TEST_F(CriacaoServidor, AnAddressWhoseSchemaTheServerLacksIsRefusedNamingTheServerAndTheDatabase)
{
    ServerAddress outraBase = *servidorteste::baseDadosPropria(QStringLiteral("outra"));
    outraBase.schema = endereco.schema;
    ServerAddress semBase = endereco;
    semBase.database = QStringLiteral("nao_existe");
    for (const ServerAddress &a : {endereco, outraBase, semBase}) {
        SCOPED_TRACE(a.toText().toStdString());
        for (int vez = 0; vez < 2; ++vez) { // a new connection, then one the pool kept
            try {
                Database::open(a.toText());
                ADD_FAILURE() << "opened a database the server does not hold";
            } catch (const DbError &e) {
                EXPECT_EQ(e.code(), ErrorCode::CantOpen);
                const QString dito = e.text() + QLatin1Char(' ') + e.detail();
                for (const QString &nome : {a.host, QString::number(a.port), a.database})
                    EXPECT_TRUE(dito.contains(nome)) << nome.toStdString() << " in " << dito.toStdString();
            }
        }
        if (a.database != semBase.database) {
            EXPECT_FALSE(Database::exists(a.toText()));
        }
    }
    Database::createFile(caminho(), obras);
    EXPECT_EQ(Database::open(caminho()).scalar(QStringLiteral("SELECT COUNT(*) FROM Obras")), Value(qint64(1)));
    EXPECT_THROW(Database::open(outraBase.toText()), DbError) << "a schema of one database is not the other's";
}

} // namespace
