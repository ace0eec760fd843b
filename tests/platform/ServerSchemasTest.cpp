// What a firm's move between its folder and a server asks of the layer: a table read back from
// the server as it was made, counters carried with the rows on both engines, and schemas made and
// entered inside one transaction.

#include "platform/db/RowReader.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace db;

// Every kind of field the stored files declare, with its lengths, defaults and indexes.
TableDef tabelaDeTodosOsTipos()
{
    TableDef t;
    t.name = QStringLiteral("todos");
    FieldDef nome = FieldDef::text(QStringLiteral("Nome"), 12, false);
    nome.required = true;
    FieldDef codigo = FieldDef::text(QStringLiteral("codigo"), 20);
    codigo.binary = true;
    codigo.defaultValue = QStringLiteral("it's");
    FieldDef quantidade = FieldDef::doubleField(QStringLiteral("quantidade"));
    quantidade.defaultValue = 0.5;
    FieldDef fechada = FieldDef::boolean(QStringLiteral("Fechada"));
    fechada.defaultValue = false;
    FieldDef ordem = FieldDef::longField(QStringLiteral("ordem"));
    ordem.defaultValue = qint64(-3);
    t.fields = {FieldDef::counter(QStringLiteral("id")), nome, codigo, FieldDef::memo(QStringLiteral("notas")), fechada,
                FieldDef::date(QStringLiteral("inicio")), ordem, FieldDef::integer(QStringLiteral("pequeno")),
                FieldDef::byte(QStringLiteral("Cor")), FieldDef::single(QStringLiteral("taxa")), quantidade,
                FieldDef::currency(QStringLiteral("valor"))};
    t.indexes = {{QStringLiteral("id"), {QStringLiteral("id")}, true, true},
                 {QStringLiteral("nomecodigo"), {QStringLiteral("Nome"), QStringLiteral("codigo")}, false, true},
                 {QStringLiteral("ordem"), {QStringLiteral("ordem")}, false, false}};
    return t;
}

TEST(EsquemasServidor, ATableReadBackFromTheServerIsTheOneMade)
{
    BVX_PRECISA_SERVIDOR();
    Database s = Database::openServer(servidorteste::esquemaProprio(QStringLiteral("definicao")));
    const TableDef feita = tabelaDeTodosOsTipos();
    s.createTable(feita);
    const std::optional<TableDef> lida = s.tableDef(QStringLiteral("TODOS"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->name, feita.name);
    ASSERT_EQ(lida->fields.size(), feita.fields.size());
    // The server names its fields in lower case, and keeps beside them how they were spelled:
    // each field reads back as it was declared.
    for (std::size_t i = 0; i < feita.fields.size(); ++i)
        EXPECT_EQ(lida->fields[i], feita.fields[i]) << feita.fields[i].name.toStdString();
    ASSERT_EQ(lida->indexes.size(), feita.indexes.size());
    for (const IndexDef &i : feita.indexes) {
        const IndexDef *l = lida->index(i.name);
        ASSERT_TRUE(l) << i.name.toStdString();
        EXPECT_EQ(*l, i) << i.name.toStdString();
    }
    // What a file made from it reads back is the same table.
    QTemporaryDir dir;
    Database f = Database::create(dir.filePath(QStringLiteral("copia.dados")));
    f.createTable(*lida);
    const std::optional<TableDef> noFicheiro = f.tableDef(QStringLiteral("todos"));
    ASSERT_TRUE(noFicheiro);
    EXPECT_EQ(noFicheiro->fields, lida->fields);
}

// Several tables made together are the ones createTable makes one by one, on both engines; what
// one of them would refuse leaves none made; on a server they are made in one exchange, and their
// names are found afterwards without asking the catalogue again.
TEST(EsquemasServidor, TablesMadeTogetherAreThoseMadeOneByOneOnBothEngines)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir dir;
    Database f = Database::create(dir.filePath(QStringLiteral("f.dados")));
    Database s = Database::openServer(servidorteste::esquemaProprio(QStringLiteral("juntas")));
    TableDef segunda;
    segunda.name = QStringLiteral("Segunda");
    segunda.fields = {FieldDef::longField(QStringLiteral("Obra")), FieldDef::text(QStringLiteral("Descricao"), 30)};
    segunda.indexes = {{QStringLiteral("PorObra"), {QStringLiteral("obra")}, false, false}};
    TableDef semCampo = segunda;
    semCampo.name = QStringLiteral("Terceira");
    semCampo.indexes = {{QStringLiteral("Falta"), {QStringLiteral("nenhum")}, false, false}};
    for (Database *d : {&f, &s}) {
        SCOPED_TRACE(d->isOnServer() ? "server" : "file");
        EXPECT_THROW(d->createTables({segunda, semCampo}), DbError);
        EXPECT_FALSE(d->hasTable(QStringLiteral("Segunda")));
        const quint64 antes = serverExchanges();
        d->createTables({tabelaDeTodosOsTipos(), segunda});
        if (d->isOnServer()) {
            // The schema's tables looked at, its collations made (the first tables of a schema
            // make them), the tables with their indexes, the commit: none a table.
            EXPECT_LE(serverExchanges() - antes, 6u);
            const quint64 depois = serverExchanges();
            EXPECT_EQ(d->quotedField(QStringLiteral("segunda"), QStringLiteral("DESCRICAO")), QStringLiteral("\"descricao\""));
            EXPECT_EQ(d->findTable(QStringLiteral("TODOS")), QStringLiteral("todos"));
            EXPECT_EQ(serverExchanges(), depois);
        }
        for (const TableDef &feita : {tabelaDeTodosOsTipos(), segunda}) {
            const std::optional<TableDef> lida = d->tableDef(feita.name);
            ASSERT_TRUE(lida) << feita.name.toStdString();
            EXPECT_EQ(lida->name, feita.name);
            EXPECT_EQ(lida->fields, feita.fields);
            ASSERT_EQ(lida->indexes.size(), feita.indexes.size()) << feita.name.toStdString();
            for (const IndexDef &i : feita.indexes) {
                const IndexDef *l = lida->index(i.name);
                ASSERT_TRUE(l) << i.name.toStdString();
                EXPECT_EQ(l->unique, i.unique) << i.name.toStdString();
                EXPECT_EQ(l->primary, i.primary) << i.name.toStdString();
                EXPECT_EQ(l->fields.join(QLatin1Char(',')).toLower(), i.fields.join(QLatin1Char(',')).toLower()) << i.name.toStdString();
            }
        }
        // A table there already is refused, naming it.
        try {
            d->createTables({segunda});
            ADD_FAILURE() << "a table made twice";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrorCode::Duplicate);
        }
    }
}

TEST(EsquemasServidor, RowsCopiedWithTheirNumbersLeaveTheCounterWhereTheSourceHadIt)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir dir;
    Database f = Database::create(dir.filePath(QStringLiteral("f.dados")));
    Database s = Database::openServer(servidorteste::esquemaProprio(QStringLiteral("contador")));
    for (Database *d : {&f, &s}) {
        TableDef t;
        t.name = QStringLiteral("Obras");
        t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"))};
        d->createTable(t);
        EXPECT_EQ(d->counterValue(QStringLiteral("obras")), 0);
        Transaction tr(*d);
        d->execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (ID, Nome) VALUES (?, ?)"), {qint64(7), QStringLiteral("a")});
        // The source's counter had gone past its last row: a row deleted at the end.
        d->setCounterValue(QStringLiteral("Obras"), 9);
        tr.commit();
        EXPECT_EQ(d->counterValue(QStringLiteral("Obras")), 9);
        d->execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("b")});
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT max(ID) FROM Obras")).toLong(), 10);
    }
}

TEST(EsquemasServidor, ATableDroppedInATransactionIsGoneOnBothEnginesAndMadeAgain)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir dir;
    Database f = Database::create(dir.filePath(QStringLiteral("f.dados")));
    Database s = Database::openServer(servidorteste::esquemaProprio(QStringLiteral("largada")));
    const TableDef obras{QStringLiteral("Obras"), {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"))}, {}};
    for (Database *d : {&f, &s}) {
        d->createTable(obras);
        d->execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("a")});
        {
            Transaction tr(*d);
            d->dropTable(QStringLiteral("OBRAS"));
            EXPECT_FALSE(d->hasTable(QStringLiteral("Obras")));
            d->createTable(obras);
            tr.commit();
        }
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Obras")).toLong(), 0);
        d->dropTable(QStringLiteral("Obras"));
        EXPECT_FALSE(d->hasTable(QStringLiteral("Obras")));
        EXPECT_THROW(d->dropTable(QStringLiteral("Obras")), DbError);
    }
}

TEST(EsquemasServidor, SchemasMadeInOneTransactionAreAllOrNothing)
{
    BVX_PRECISA_SERVIDOR();
    const ServerAddress a = servidorteste::esquemaProprio(QStringLiteral("esquemas"));
    Database s = Database::openServer(a);
    const QString um = a.schema + QStringLiteral("_um"), dois = a.schema + QStringLiteral("_dois");
    TableDef t;
    t.name = QStringLiteral("Linhas");
    t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 5)};
    {
        Transaction tr(s);
        s.createSchema(um);
        s.createTable(t);
        s.execute(fixtureDoor(), QStringLiteral("INSERT INTO Linhas (Nome) VALUES (?)"), {QStringLiteral("um")});
        s.createSchema(dois);
        s.createTable(t);
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM Linhas")).toLong(), 0);
        s.enterSchema(um);
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT Nome FROM Linhas")).toText(), QStringLiteral("um"));
        // Left without commit: neither schema stays.
    }
    EXPECT_FALSE(s.hasSchema(um));
    EXPECT_FALSE(s.hasSchema(dois));
    EXPECT_THROW(s.createSchema(um), DbError); // outside a transaction
    {
        Transaction tr(s);
        EXPECT_THROW(s.createSchema(QStringLiteral("x; DROP")), DbError);
    }
    {
        Transaction tr(s);
        s.createSchema(um);
        s.createTable(t);
        tr.commit();
    }
    EXPECT_TRUE(s.hasSchema(um));
    Transaction tr(s);
    EXPECT_THROW(s.createSchema(um), DbError);
}

} // namespace
