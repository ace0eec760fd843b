// What the database layer promises, on a file and on the tests' own database server alike: each
// case runs on both engines from the one fixture, told which.

#include "platform/db/Engine.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/db/server/ServerEngine.h"
#include "platform/secrets/SecretStore.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace db;

enum class Motor { Ficheiro, Servidor };

std::string nomeMotor(const ::testing::TestParamInfo<Motor> &info)
{
    return info.param == Motor::Ficheiro ? "Ficheiro" : "Servidor";
}

// Two workstations on one firm database: two connections, on a file or on the server.
class DoisMotores : public ::testing::TestWithParam<Motor>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Motor::Servidor) {
            BVX_PRECISA_SERVIDOR();
            const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString nome = QString::fromUtf8(info->name()).section(QLatin1Char('/'), 0, 0);
            endereco = servidorteste::esquemaProprio(nome);
            a = Database::openServer(endereco);
            b = Database::openServer(endereco);
        } else {
            ASSERT_TRUE(dir.isValid());
            const QString path = dir.filePath(QStringLiteral("firma.dados"));
            a = Database::create(path);
            b = Database::open(path);
        }
        TableDef t;
        t.name = QStringLiteral("Obras");
        t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 10, false),
                    FieldDef::memo(QStringLiteral("Notas")), FieldDef::boolean(QStringLiteral("Fechada")),
                    FieldDef::date(QStringLiteral("Inicio")), FieldDef::longField(QStringLiteral("Numero")),
                    FieldDef::doubleField(QStringLiteral("Valor"))};
        t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        a.createTable(t);
    }

    void TearDown() override
    {
        setBusyTimeoutForTests(5000);
    }

    qint64 novaObra(Database &db, const QString &nome, const Value &numero = Value())
    {
        db.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome, Numero) VALUES (?, ?)"), {nome, numero});
        return db.lastInsertId();
    }

    QTemporaryDir dir;
    ServerAddress endereco;
    Database a;
    Database b;
};

// The works table of the server's exchange counts: a counter and a name.
void criaObras(Database &db)
{
    TableDef t;
    t.name = QStringLiteral("Obras");
    t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 20)};
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    db.createTable(t);
}

INSTANTIATE_TEST_SUITE_P(Motores, DoisMotores, ::testing::Values(Motor::Ficheiro, Motor::Servidor), nomeMotor);

// What readers ask of a table (a field's type and length, its rules, the key) is answered the same
// from the file's schema and from the server's catalogue.
TEST_P(DoisMotores, ATablesDefinitionReadsBackAsItWasMade)
{
    const std::optional<TableDef> def = b.tableDef(QStringLiteral("obras"));
    ASSERT_TRUE(def);
    struct Campo
    {
        const char *nome;
        FieldType tipo;
        int tamanho;
        bool vazio;
    };
    const Campo campos[] = {{"ID", FieldType::Counter, 0, true},       {"Nome", FieldType::Text, 10, false},
                            {"Notas", FieldType::Memo, 0, true},       {"Fechada", FieldType::Boolean, 0, true},
                            {"Inicio", FieldType::Date, 0, true},      {"Numero", FieldType::Long, 0, true},
                            {"Valor", FieldType::Double, 0, true}};
    ASSERT_EQ(def->fields.size(), std::size(campos));
    for (const Campo &c : campos) {
        const FieldDef *f = def->field(QString::fromLatin1(c.nome));
        ASSERT_TRUE(f) << c.nome;
        EXPECT_EQ(f->type, c.tipo) << c.nome;
        if (c.tipo == FieldType::Text) {
            EXPECT_EQ(f->effectiveSize(), c.tamanho) << c.nome;
        }
        if (c.tipo == FieldType::Text || c.tipo == FieldType::Memo) {
            EXPECT_EQ(f->allowZeroLength, c.vazio) << c.nome;
        }
    }
    const IndexDef *chave = def->index(QStringLiteral("ID"));
    ASSERT_TRUE(chave);
    EXPECT_TRUE(chave->primary);
    EXPECT_EQ(chave->fields.size(), 1);
    EXPECT_FALSE(b.tableDef(QStringLiteral("Nenhuma")));
}

// A field added later keeps its rules as one made with its table: its length and whether it takes
// the empty text, read back and enforced alike.
TEST_P(DoisMotores, AFieldAddedLaterKeepsItsLengthAndItsRefusalOfTheEmptyText)
{
    a.addField(QStringLiteral("Obras"), FieldDef::text(QStringLiteral("Alvara"), 5, false));
    const std::optional<TableDef> def = b.tableDef(QStringLiteral("Obras"));
    ASSERT_TRUE(def);
    const FieldDef *f = def->field(QStringLiteral("Alvara"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->effectiveSize(), 5);
    EXPECT_FALSE(f->allowZeroLength);
    b.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome, Alvara) VALUES (?, ?)"), {QStringLiteral("A"), QStringLiteral("12345")});
    for (const char *recusado : {"", "123456"})
        EXPECT_THROW(b.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome, Alvara) VALUES (?, ?)"),
                               {QStringLiteral("B"), QString::fromLatin1(recusado)}),
                     DbError)
            << '"' << recusado << '"';
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras")).toLong(), 1);
}

TEST_P(DoisMotores, TypesAndNullAsTheSchemaDeclares)
{
    const QDateTime inicio(QDate(2024, 2, 29), QTime(8, 30));
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome, Notas, Fechada, Inicio, Numero, Valor) VALUES (?, ?, ?, ?, ?, ?)"),
              {QStringLiteral("Escola"), Value(), true, inicio, 0, 2.5});
    const qint64 primeira = a.lastInsertId();
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome, Notas, Numero) VALUES (?, ?, ?)"), {QStringLiteral("Ponte"), QStringLiteral(""), Value()});
    EXPECT_EQ(a.lastInsertId(), primeira + 1) << "the counter gives the next number";

    Recordset rs = b.openRecordset(QStringLiteral("SELECT ID, Nome, Notas, Fechada, Inicio, Numero, Valor FROM Obras ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(0).type(), Value::Type::Long);
    EXPECT_EQ(rs.value(1), Value(QStringLiteral("Escola")));
    EXPECT_TRUE(rs.value(2).isNull()) << "a Null memo stays Null";
    EXPECT_EQ(rs.value(3), Value(true));
    EXPECT_EQ(rs.value(4).type(), Value::Type::Date);
    EXPECT_EQ(rs.value(4).toDate(), inicio);
    EXPECT_EQ(rs.value(5), Value(qint64(0))) << "0 stays 0, not Null";
    EXPECT_EQ(rs.value(6).toDouble(), 2.5);
    rs.moveNext();
    EXPECT_EQ(rs.value(2), Value(QStringLiteral(""))) << "the empty text stays empty, not Null";
    EXPECT_TRUE(rs.value(3).isNull());
    EXPECT_TRUE(rs.value(5).isNull()) << "Null stays Null, not 0";

    RowReader r(b, QStringLiteral("SELECT Fechada, Inicio, Numero, Notas FROM Obras ORDER BY ID"));
    ASSERT_TRUE(r.next());
    EXPECT_TRUE(r.toBool(0));
    EXPECT_EQ(r.toDay(1), QDate(2024, 2, 29));
    EXPECT_FALSE(r.isNull(2));
    EXPECT_TRUE(r.isNull(3));
    ASSERT_TRUE(r.next());
    EXPECT_TRUE(r.isNull(2));
    EXPECT_FALSE(r.isNull(3));

    // The field's rules refuse, naming the field.
    struct Recusa
    {
        Value nome;
        ErrorCode code;
    };
    for (const Recusa &c : {Recusa{QStringLiteral("Onze letras"), ErrorCode::TextTooLong}, Recusa{QStringLiteral(""), ErrorCode::ZeroLength}}) {
        try {
            novaObra(a, c.nome.toText());
            ADD_FAILURE() << "stored " << c.nome.toText().toStdString();
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), c.code) << e.text().toStdString();
            EXPECT_EQ(e.detail(), QStringLiteral("Nome"));
        }
    }
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 2);
}

// Every kind of value reads back the same on both engines, as the value the table gives, and every
// reader of a cell (a recordset's value, a row reader's value and each of its conversions) gives
// what that value converts to: integers, reals of every size, amounts with many digits, days and
// stamps, ticks, Null, and texts with any characters, a number's or a date's among them.
TEST_P(DoisMotores, EveryKindReadsBackAsItWasWrittenThroughEveryReader)
{
    TableDef t;
    t.name = QStringLiteral("Tipos");
    t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::longField(QStringLiteral("Longo")),
                FieldDef::integer(QStringLiteral("Curto")), FieldDef::byte(QStringLiteral("Octeto")),
                FieldDef::single(QStringLiteral("Simples")), FieldDef::doubleField(QStringLiteral("Duplo")),
                FieldDef::currency(QStringLiteral("Moeda")), FieldDef::date(QStringLiteral("Dia")),
                FieldDef::boolean(QStringLiteral("Sim")), FieldDef::memo(QStringLiteral("Texto"))};
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    a.createTable(t);
    const QStringList campos = {QStringLiteral("Longo"), QStringLiteral("Curto"), QStringLiteral("Octeto"), QStringLiteral("Simples"),
                                QStringLiteral("Duplo"), QStringLiteral("Moeda"), QStringLiteral("Dia"), QStringLiteral("Sim"),
                                QStringLiteral("Texto")};
    const auto dia = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return Value(QDateTime(QDate(y, m, d), QTime(h, mi, s))); };
    using L = std::vector<Value>;
    const std::vector<L> linhas = {
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value()},
        {qint64(0), qint64(0), qint64(0), 0.0, 0.0, 0.0, dia(2024, 2, 29, 8, 30), false, QStringLiteral("")},
        {qint64(2147483647), qint64(-32768), qint64(255), 1.5, 0.1 + 0.2, 12345678901234.5, dia(1899, 12, 30), true,
         QStringLiteral("x")},
        {qint64(-2147483647), qint64(32767), qint64(1), -0.25, 1.7976931348623157e308, -0.0001, dia(2099, 12, 31, 23, 59, 59), true,
         QString::fromUtf8("çãé€😀\t\n'\"\\ fim ")},
        {qint64(-1), qint64(-1), qint64(7), 1e10, 4.9406564584124654e-324, 1234.5, dia(2000, 1, 1), false, QStringLiteral("12,5")},
        {qint64(42), qint64(7), qint64(0), 3.0, 123456789.12345679, 99.99, dia(1970, 1, 1, 0, 0, 1), true,
         QStringLiteral("2024-03-05 10:00:00")},
        {qint64(7), qint64(7), qint64(7), 0.5, -2.2250738585072014e-308, 0.0625, dia(2024, 3, 5), false, QStringLiteral("true")},
        {qint64(-2147483648LL), qint64(0), qint64(255), 0.125, 1e-300, 0.0001, dia(1, 1, 1), true,
         QString::fromUtf8("Ωμέγα 日本語 עברית")},
        {qint64(1), qint64(1), qint64(1), -1e-5, 9007199254740993.0, -99.0001, dia(9999, 12, 31, 23, 59, 59), false, QStringLiteral(" ")},
    };
    QStringList marcas;
    for (int k = 0; k < campos.size(); ++k)
        marcas << QStringLiteral("?");
    const QString insere = QStringLiteral("INSERT INTO Tipos (%1) VALUES (%2)").arg(campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    for (const L &l : linhas)
        a.execute(NewRecord(), insere, Params(l.begin(), l.end()));
    // Read twice over each reader, so that what a reader keeps of a column's last cell is met.
    const QString le = QStringLiteral("SELECT %1 FROM Tipos, (SELECT 1 AS vez UNION ALL SELECT 2) v ORDER BY ID, vez").arg(campos.join(QStringLiteral(", ")));
    Recordset rs = b.openRecordset(le);
    RowReader r(b, le);
    for (std::size_t n = 0; n < 2 * linhas.size(); ++n) {
        const L &l = linhas[n / 2];
        ASSERT_TRUE(r.next());
        ASSERT_FALSE(rs.eof());
        for (int c = 0; c < campos.size(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(n / 2).arg(campos[c]).toStdString());
            const Value &esperado = l[std::size_t(c)];
            const Value lido = rs.value(c);
            if (esperado.type() == Value::Type::Double) {
                // A file keeps a whole real as an integer.
                EXPECT_TRUE(lido.type() == Value::Type::Double || (lido.type() == Value::Type::Long && GetParam() == Motor::Ficheiro))
                    << toDebugString(lido).toStdString();
                const double x = lido.toDouble(), y = esperado.toDouble();
                EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << x << " read, " << y << " written";
                EXPECT_EQ(lido.toText(), esperado.toText());
            } else {
                EXPECT_EQ(toDebugString(lido), toDebugString(esperado));
            }
            EXPECT_EQ(r.value(c), lido);
            EXPECT_EQ(r.isNull(c), lido.isNull());
            EXPECT_EQ(r.toLong(c), lido.toLong());
            const double d = r.toDouble(c), e = lido.toDouble();
            EXPECT_EQ(std::memcmp(&d, &e, sizeof d), 0) << d << " against " << e;
            EXPECT_EQ(r.toBool(c), lido.toBool());
            EXPECT_EQ(r.toText(c), lido.toText());
            // Appended to the texts a list's column holds already, the same text.
            QString coluna = QString::fromUtf8("já lido|");
            r.appendText(c, coluna);
            EXPECT_EQ(coluna, QString::fromUtf8("já lido|") + lido.toText());
            EXPECT_EQ(r.toDay(c), lido.toDate().date());
            EXPECT_EQ(r.toDateTime(c), lido.toDate());
            const QDateTime data = lido.toDate();
            EXPECT_EQ(r.toStoredDateTime(c), data.isValid() ? QDateTime(data.date(), data.time(), Qt::UTC) : QDateTime());
            const std::optional<std::string_view> guardado = r.storedText(c);
            if (esperado.type() == Value::Type::Text) {
                ASSERT_TRUE(guardado);
                EXPECT_EQ(QString::fromUtf8(guardado->data(), qsizetype(guardado->size())), esperado.toText());
            } else if (esperado.type() != Value::Type::Date) {
                // A file keeps a date as its text, which a server sends in a type of its own.
                EXPECT_FALSE(guardado);
            }
        }
        rs.moveNext();
    }
    EXPECT_FALSE(r.next());
}

// A pass over a table hands its rows over in the order of the key, or of a field and then the key,
// whatever order they were written in and whether an index of the field walks them or not, each
// field read as the reader of the same rows reads it; what the caller throws ends the pass and
// comes out of it, and the connection reads on.
TEST_P(DoisMotores, ATablesPassHandsItsRowsInTheOrderAskedAsTheReaderReadsThem)
{
    TableDef t;
    t.name = QStringLiteral("Linhas");
    t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::longField(QStringLiteral("Artigo")),
                FieldDef::doubleField(QStringLiteral("Quantidade")), FieldDef::boolean(QStringLiteral("Sim")),
                FieldDef::date(QStringLiteral("Dia")), FieldDef::memo(QStringLiteral("Texto"))};
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}, {QStringLiteral("Artigo"), {QStringLiteral("Artigo")}}};
    a.createTable(t);
    using L = std::vector<Value>;
    const std::vector<L> linhas = {
        {qint64(40), qint64(3), 0.1 + 0.2, true, QDateTime(QDate(2024, 2, 29), QTime(8, 30)), QStringLiteral("12,5")},
        {qint64(2), Value(), Value(), Value(), Value(), Value()},
        {qint64(17), qint64(-2147483647), -0.0, false, Value(), QStringLiteral(" 7")},
        {qint64(9), qint64(1), 2.5, false, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QStringLiteral("")},
        {qint64(3), qint64(0), 1e300, true, Value(), QString::fromUtf8("çã")},
        {qint64(5), qint64(1), 7.0, true, Value(), QStringLiteral("2024-03-05 10:00:00")},
    };
    for (const L &l : linhas)
        a.execute(fixtureDoor(), QStringLiteral("INSERT INTO Linhas (ID, Artigo, Quantidade, Sim, Dia, Texto) VALUES (?, ?, ?, ?, ?, ?)"),
                  Params(l.begin(), l.end()));
    const QStringList campos = {QStringLiteral("id"), QStringLiteral("Artigo"), QStringLiteral("Quantidade"), QStringLiteral("Sim"),
                                QStringLiteral("Dia"), QStringLiteral("Texto")};
    struct Passagem
    {
        QString ordem; // empty: the key's
        std::vector<qint64> chaves;
    };
    // By the key; by a field an index holds, equal values by the key; by a field no index holds.
    // As each engine's ORDER BY gives them: a server puts a Null after the numbers, a file before.
    const auto nulo = [&](std::vector<qint64> resto) {
        resto.insert(GetParam() == Motor::Servidor ? resto.end() : resto.begin(), 2);
        return resto;
    };
    const std::vector<Passagem> passagens = {{{}, {2, 3, 5, 9, 17, 40}},
                                            {QStringLiteral("artigo"), nulo({17, 3, 5, 9, 40})},
                                            {QStringLiteral("Quantidade"), nulo({17, 40, 9, 5, 3})}};
    for (const Passagem &p : passagens) {
        SCOPED_TRACE(p.ordem.toStdString());
        RowReader r(b, QStringLiteral("SELECT ID, Artigo, Quantidade, Sim, Dia, Texto FROM Linhas ORDER BY %1ID")
                           .arg(p.ordem.isEmpty() ? QString() : p.ordem + QStringLiteral(", ")));
        std::vector<qint64> chaves;
        const auto compara = [&](const TableRow &linha) {
            ASSERT_TRUE(r.next());
            chaves.push_back(linha.toLong(0));
            for (int c = 0; c < campos.size(); ++c) {
                SCOPED_TRACE(QStringLiteral("key %1, %2").arg(chaves.back()).arg(campos[c]).toStdString());
                EXPECT_EQ(linha.isNull(c), r.isNull(c));
                EXPECT_EQ(linha.toLong(c), r.toLong(c));
                const double d = linha.toDouble(c), e = r.toDouble(c);
                EXPECT_EQ(std::memcmp(&d, &e, sizeof d), 0) << d << " against " << e;
                EXPECT_EQ(linha.toBool(c), r.toBool(c));
                EXPECT_EQ(linha.toText(c), r.toText(c));
                EXPECT_EQ(linha.value(c), r.value(c));
                EXPECT_EQ(linha.plainText(c), r.plainText(c));
                QString junto = QStringLiteral("|"), lido = QStringLiteral("|");
                linha.appendText(c, junto);
                r.appendText(c, lido);
                EXPECT_EQ(junto, lido);
            }
        };
        if (p.ordem.isEmpty())
            forEachRow(b, QStringLiteral("linhas"), campos, compara);
        else
            forEachRow(b, QStringLiteral("linhas"), p.ordem, campos, compara);
        EXPECT_FALSE(r.next());
        EXPECT_EQ(chaves, p.chaves);
    }
    // A field an index holds with the key, passed alone, still comes in the key's order.
    std::vector<qint64> chaves;
    forEachRow(b, QStringLiteral("Linhas"), {QStringLiteral("ID"), QStringLiteral("Artigo")},
               [&](const TableRow &linha) { chaves.push_back(linha.toLong(0)); });
    EXPECT_EQ(chaves, (std::vector<qint64>{2, 3, 5, 9, 17, 40}));

    int vistas = 0;
    try {
        forEachRow(b, QStringLiteral("Linhas"), {QStringLiteral("Artigo")}, [&](const TableRow &) {
            if (++vistas == 2)
                throw std::runtime_error("the caller's own");
        });
        ADD_FAILURE() << "the pass went on";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "the caller's own");
    }
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas")).toLong(), 6);
    double soma = 0;
    forEachRow(b, QStringLiteral("Linhas"), {QStringLiteral("Quantidade")}, [&](const TableRow &linha) { soma += linha.toDouble(0); });
    EXPECT_EQ(soma, 0.0 + 1e300 + 7.0 + 2.5 + -0.0 + (0.1 + 0.2));

    const auto nada = [](const TableRow &) {};
    EXPECT_THROW(forEachRow(b, QStringLiteral("Nenhuma"), {QStringLiteral("ID")}, nada), DbError);
    EXPECT_THROW(forEachRow(b, QStringLiteral("Linhas"), {QStringLiteral("Nenhum")}, nada), DbError);
    TableDef semChave;
    semChave.name = QStringLiteral("SemChave");
    semChave.fields = {FieldDef::longField(QStringLiteral("Numero"))};
    a.createTable(semChave);
    EXPECT_THROW(forEachRow(b, QStringLiteral("SemChave"), {QStringLiteral("Numero")}, nada), DbError);
    // On a file the engine's function serves the layer alone: a statement's own text cannot reach it.
    if (GetParam() == Motor::Ficheiro) {
        EXPECT_THROW(
            {
                RowReader proprio(b, QStringLiteral("SELECT bvx_pass(NULL, ID, Artigo) FROM Linhas"));
                proprio.next();
            },
            DbError);
        // A file made elsewhere may hold a text among a field's numbers: its rows still come in
        // the order asked, read as a reader reads them.
        a.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Soltas (ID INTEGER PRIMARY KEY, Ordem INTEGER)"));
        a.execute(fixtureDoor(), QStringLiteral("CREATE INDEX SoltasOrdem ON Soltas (Ordem)"));
        a.execute(fixtureDoor(), QStringLiteral("INSERT INTO Soltas (ID, Ordem) VALUES (1, 'b'), (2, 5), (3, NULL), (4, 'a'), (5, 2.5)"));
        chaves.clear();
        forEachRow(b, QStringLiteral("Soltas"), QStringLiteral("Ordem"), {QStringLiteral("ID")},
                   [&](const TableRow &linha) { chaves.push_back(linha.toLong(0)); });
        EXPECT_EQ(chaves, (std::vector<qint64>{3, 5, 2, 4, 1}));
        // Nor can a view the file holds.
        a.execute(fixtureDoor(), QStringLiteral("CREATE VIEW Passa AS SELECT bvx_pass(NULL, ID) AS p FROM Linhas"));
        EXPECT_THROW(
            {
                RowReader vista(b, QStringLiteral("SELECT p FROM Passa"));
                vista.next();
            },
            DbError);
    }
}

// A window's mark of what it read tells it a write by another connection came between, on either
// engine: a mark taken after another's write differs from the one before it.
TEST_P(DoisMotores, AMarkTakenAfterAnotherConnectionsWriteDiffers)
{
    const ChangeMark antes = a.changeMark();
    novaObra(b, QStringLiteral("Outra"));
    EXPECT_FALSE(a.changeMark() == antes);
}

TEST_P(DoisMotores, TextsSortAndCompareAsTheFilesDo)
{
    const QStringList nomes = {QStringLiteral("aguardar"), QStringLiteral("Água"), QStringLiteral("agua"), QStringLiteral("Zebra"),
                               QStringLiteral("abc"), QStringLiteral("ÁGUA"), QStringLiteral("Ábaco")};
    for (const QString &n : nomes)
        novaObra(a, n);
    QStringList esperada = nomes;
    std::stable_sort(esperada.begin(), esperada.end(), [](const QString &x, const QString &y) { return compareText(x, y) < 0; });
    QStringList lida;
    for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Nome FROM Obras ORDER BY Nome, ID")); !rs.eof(); rs.moveNext())
        lida << rs.value(0).toText();
    // Equal texts keep the order they were written in on both.
    EXPECT_EQ(lida, esperada);

    QStringList achadas;
    for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Nome FROM Obras WHERE Nome = ? ORDER BY ID"), {QStringLiteral("água")}); !rs.eof(); rs.moveNext())
        achadas << rs.value(0).toText();
    EXPECT_EQ(achadas, (QStringList{QStringLiteral("Água"), QStringLiteral("ÁGUA")})) << "case never matters, accents do";
    QStringList parecidas;
    for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Nome FROM Obras WHERE Nome LIKE ? ORDER BY ID"), {QStringLiteral("á%")}); !rs.eof(); rs.moveNext())
        parecidas << rs.value(0).toText();
    EXPECT_EQ(parecidas, (QStringList{QStringLiteral("Água"), QStringLiteral("ÁGUA"), QStringLiteral("Ábaco")})) << "LIKE ignores case, not accents";
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras WHERE Nome NOT LIKE ?"), {QStringLiteral("A%")}).toLong(), 4);
    // The files' engine's functions the statements call are the server's too.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT instr(?, ?)"), {QStringLiteral("Água"), QStringLiteral("gu")}).toLong(), 2);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT instr(Nome, ?) FROM Obras WHERE Nome = ?"), {QStringLiteral("G"), QStringLiteral("agua")}).toLong(), 0)
        << "by the characters as stored";
}

// Words of the firms' languages, made the same on every run: a syllable at a time, some vowels
// with an accent of any kind, now and then a ligature, a subscript or an ordinal sign, in any case.
QStringList palavrasAoAcaso(int quantas)
{
    static const QString consoantes = QStringLiteral("bcdfghjlmnprstvxz");
    static const QString vogais = QStringLiteral("aeiou");
    static const QString acentuadas = QString::fromUtf8("áàâãäéèêëíìîïóòôõöúùûüÿçñ");
    static const QString raros = QString::fromUtf8("œæ₂₃ºª");
    std::mt19937 g(218);
    QStringList out;
    while (out.size() < quantas) {
        QString p;
        const int silabas = 2 + int(g() % 3);
        for (int i = 0; i < silabas; ++i) {
            p += consoantes[g() % consoantes.size()];
            p += g() % 4 == 0 ? acentuadas[g() % acentuadas.size()] : vogais[g() % vogais.size()];
            if (g() % 40 == 0)
                p += raros[g() % raros.size()];
        }
        switch (g() % 7) {
        case 0:
            p = p.toUpper();
            break;
        case 1:
        case 2:
            p[0] = p[0].toUpper();
            break;
        default:
            break;
        }
        out << p;
        // Now and then the same word with another accent on one of its letters.
        for (qsizetype i = 0; i < p.size() && g() % 3 == 0; ++i)
            for (const QChar outra : acentuadas)
                if (outra != p[i] && compareText(QString(outra), QString(p[i])) != 0
                    && QString(outra).normalized(QString::NormalizationForm_D)[0] == QString(p[i]).normalized(QString::NormalizationForm_D)[0].toLower()) {
                    QString variante = p;
                    variante[i] = outra;
                    out << variante;
                    i = p.size();
                    break;
                }
    }
    out = out.mid(0, quantas);
    return out;
}

// How many of the words, in esperada's order, lida puts elsewhere: those outside the longest run
// that both keep in the same order, each word counted once.
QStringList movidas(const QStringList &esperada, const QStringList &lida)
{
    QHash<QString, qsizetype> lugar;
    for (qsizetype i = 0; i < esperada.size(); ++i)
        lugar.insert(esperada[i], lugar.value(esperada[i], i));
    std::vector<qsizetype> fins, antes(lida.size(), -1), ultimo;
    for (qsizetype i = 0; i < lida.size(); ++i) {
        const qsizetype r = lugar.value(lida[i], -1);
        const auto at = std::upper_bound(fins.begin(), fins.end(), r, [&](qsizetype v, qsizetype f) { return v < lugar.value(lida[f]); });
        const qsizetype k = at - fins.begin();
        antes[i] = k > 0 ? fins[k - 1] : -1;
        if (at == fins.end())
            fins.push_back(i);
        else
            *at = i;
    }
    QSet<qsizetype> mantidas;
    for (qsizetype i = fins.empty() ? -1 : fins.back(); i >= 0; i = antes[i])
        mantidas.insert(i);
    QStringList fora;
    for (qsizetype i = 0; i < lida.size(); ++i)
        if (!mantidas.contains(i) && !fora.contains(lida[i]))
            fora << lida[i];
    return fora;
}

// Words of the firms' languages fall into the same groups of equal words, each as many times, on
// both engines, and the files order them, take the least and the greatest and group them as their
// order defines. The server's order is not asked for yet: its collation is its ICU's root order at
// the second level, which puts the acute accent before the grave and œ and æ after oe and ae,
// where the files' order puts the grave first and œ and æ after z. PostgreSQL takes rules of our
// own for a collation only from version 16 (the tests' server is 15).
TEST_P(DoisMotores, WordsGroupAlikeOnBothAndSortOnFilesAsTheirOrderDefines)
{
    const bool naOrdemDosFicheiros = GetParam() == Motor::Ficheiro;
    a.createTable({QStringLiteral("Palavras"),
                   {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Palavra"), 40), FieldDef::longField(QStringLiteral("Grupo"))},
                   {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
    const QStringList palavras = palavrasAoAcaso(2000);
    a.beginTrans();
    for (qsizetype i = 0; i < palavras.size(); ++i)
        a.execute(NewRecord(), QStringLiteral("INSERT INTO Palavras (Palavra, Grupo) VALUES (?, ?)"), {palavras[i], Value(qint64(i % 20))});
    a.commitTrans();
    const auto antes = [](const QString &x, const QString &y) { return compareText(x, y) < 0; };
    QStringList esperada = palavras;
    std::stable_sort(esperada.begin(), esperada.end(), antes);
    QStringList lida;
    for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Palavra FROM Palavras ORDER BY Palavra, ID")); !rs.eof(); rs.moveNext())
        lida << rs.value(0).toText();
    EXPECT_EQ(lida.size(), esperada.size());
    const QStringList fora = movidas(esperada, lida);
    EXPECT_TRUE(!naOrdemDosFicheiros || fora.isEmpty()) << fora.size() << " of " << QSet<QString>(palavras.begin(), palavras.end()).size()
                                << " words stand elsewhere: " << fora.join(u' ').toStdString();

    // The groups of equal words, in their order: each group's count and its word as the files fold it.
    QStringList grupos, gruposEsperados;
    for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Palavra, count(*) FROM Palavras GROUP BY Palavra ORDER BY Palavra")); !rs.eof();
         rs.moveNext())
        grupos << rs.value(0).toText().toCaseFolded() + QLatin1Char(' ') + rs.value(1).toText();
    for (qsizetype i = 0; i < esperada.size();) {
        qsizetype j = i;
        while (j < esperada.size() && compareText(esperada[j], esperada[i]) == 0)
            ++j;
        gruposEsperados << esperada[i].toCaseFolded() + QLatin1Char(' ') + QString::number(j - i);
        i = j;
    }
    EXPECT_EQ(grupos.size(), gruposEsperados.size());
    if (naOrdemDosFicheiros) {
        EXPECT_EQ(movidas(gruposEsperados, grupos).join(u' ').toStdString(), "") << "groups that stand elsewhere";
    }
    EXPECT_EQ(QSet<QString>(grupos.begin(), grupos.end()), QSet<QString>(gruposEsperados.begin(), gruposEsperados.end()));

    if (!naOrdemDosFicheiros)
        return;
    // The least and the greatest word of each group of rows.
    QStringList extremos, extremosEsperados;
    for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Grupo, MIN(Palavra), MAX(Palavra) FROM Palavras GROUP BY Grupo ORDER BY Grupo")); !rs.eof();
         rs.moveNext())
        extremos << rs.value(1).toText().toCaseFolded() + QLatin1Char(' ') + rs.value(2).toText().toCaseFolded();
    for (int grupo = 0; grupo < 20; ++grupo) {
        QStringList deste;
        for (qsizetype i = grupo; i < palavras.size(); i += 20)
            deste << palavras[i];
        extremosEsperados << std::min_element(deste.begin(), deste.end(), antes)->toCaseFolded() + QLatin1Char(' ')
                                 + std::max_element(deste.begin(), deste.end(), antes)->toCaseFolded();
    }
    EXPECT_EQ(extremos.join(u'|').toStdString(), extremosEsperados.join(u'|').toStdString());
}

// A backslash in a LIKE pattern is an ordinary character on both engines unless an ESCAPE names
// one; a pattern ending in one is no error.
TEST_P(DoisMotores, ABackslashInALikePatternIsOrdinaryUnlessEscapeSaysOtherwise)
{
    for (const char *n : {"C:\\obras\\a", "C:obras%", "C:\\obras\\", "50% feito", "50 feito"})
        novaObra(a, QString::fromLatin1(n));
    const auto acha = [&](const QString &sql, const QString &padrao) {
        QStringList l;
        for (Recordset rs = b.openRecordset(sql, {padrao}); !rs.eof(); rs.moveNext())
            l << rs.value(0).toText();
        return l.join(u'|');
    };
    const QString semEscape = QStringLiteral("SELECT Nome FROM Obras WHERE Nome LIKE ? ORDER BY ID");
    EXPECT_EQ(acha(semEscape, QStringLiteral("C:\\obras\\%")), QStringLiteral("C:\\obras\\a|C:\\obras\\"));
    EXPECT_EQ(acha(semEscape, QStringLiteral("%\\")), QStringLiteral("C:\\obras\\"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras WHERE Nome LIKE 'c:\\obras\\_'")).toLong(), 1);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras WHERE Nome NOT LIKE ?"), {QStringLiteral("C:\\%")}).toLong(), 3);
    EXPECT_EQ(acha(QStringLiteral("SELECT Nome FROM Obras WHERE Nome LIKE ? ESCAPE '!' ORDER BY ID"), QStringLiteral("50!%%")),
              QStringLiteral("50% feito"));
    // A pattern that is an expression is left to it.
    EXPECT_EQ(acha(QStringLiteral("SELECT Nome FROM Obras WHERE (Nome LIKE ? || '%') ORDER BY ID"), QStringLiteral("50")),
              QStringLiteral("50% feito|50 feito"));
    // A pattern built in the statement keeps its backslashes ordinary too, wherever it stands.
    struct Construido
    {
        const char *sql;
        const char *padrao;
        const char *achadas;
    };
    const Construido construidos[] = {
        {"SELECT Nome FROM Obras WHERE Nome LIKE '%' || '\\' ORDER BY ID", nullptr, "C:\\obras\\"},
        {"SELECT Nome FROM Obras WHERE Nome LIKE ? || '%' ORDER BY ID", "C:\\obras\\", "C:\\obras\\a|C:\\obras\\"},
        {"SELECT Nome FROM Obras WHERE Nome LIKE ? || '%' AND Nome <> 'x' ORDER BY ID", "C:\\", "C:\\obras\\a|C:\\obras\\"},
        {"SELECT Nome FROM Obras WHERE Nome LIKE lower(?) || '_' ORDER BY ID", "C:\\OBRAS\\", "C:\\obras\\a"},
        {"SELECT Nome FROM Obras WHERE CASE WHEN Nome LIKE '%\\' || '' THEN 1 ELSE 0 END = 1 ORDER BY ID", nullptr, "C:\\obras\\"},
        {"SELECT Nome FROM Obras WHERE Nome NOT LIKE (? || '%') ORDER BY ID", "C:\\", "C:obras%|50% feito|50 feito"},
        {"SELECT Nome FROM Obras WHERE Nome LIKE ? || '%' ESCAPE '!' ORDER BY ID", "50!%", "50% feito"},
    };
    for (const Construido &c : construidos) {
        QStringList l;
        Recordset rs = c.padrao ? b.openRecordset(QString::fromUtf8(c.sql), {QString::fromUtf8(c.padrao)}) : b.openRecordset(QString::fromUtf8(c.sql));
        for (; !rs.eof(); rs.moveNext())
            l << rs.value(0).toText();
        EXPECT_EQ(l.join(u'|'), QString::fromUtf8(c.achadas)) << c.sql;
    }
}

// The words of a list with ligatures, the long s, ß, the Catalan middle dot, sub- and superscripts,
// fractions, full-width, Arabic-Indic and Greek letters compare, group and are kept unique alike on
// both engines: each group below is one word written in the ways that are that word, and a word
// of another group is another word, however close (œ and oe, ß and ss, ſ and s, 1/2 and ½).
TEST_P(DoisMotores, WordsWrittenInTheirOtherFormsAreOneWordOnBoth)
{
    const std::vector<QStringList> grupos = {
        {QStringLiteral("efficace"), QStringLiteral("eﬃcace"), QStringLiteral("EFFICACE")},
        {QStringLiteral("offre"), QStringLiteral("oﬀre")},
        {QStringLiteral("fin"), QStringLiteral("ﬁn")},
        {QStringLiteral("flor"), QStringLiteral("ﬂor")},
        {QStringLiteral("ijs"), QStringLiteral("ĳs"), QStringLiteral("Ĳs")},
        {QStringLiteral("œuvre"), QStringLiteral("Œuvre")},
        {QStringLiteral("oeuvre")},
        {QStringLiteral("æther")},
        {QStringLiteral("aether")},
        {QStringLiteral("strasse"), QStringLiteral("STRASSE")},
        {QStringLiteral("straße"), QStringLiteral("STRAẞE")},
        {QStringLiteral("straſſe"), QStringLiteral("Straſſe")},
        {QStringLiteral("col·lecció"), QStringLiteral("coŀlecció")},
        {QStringLiteral("collecció")},
        {QStringLiteral("h2o"), QStringLiteral("H₂O"), QStringLiteral("h²o")},
        {QStringLiteral("m2"), QStringLiteral("m²")},
        {QStringLiteral("1/2")},
        {QStringLiteral("½"), QStringLiteral("1⁄2")},
        {QStringLiteral("3 portas"), QStringLiteral("３ portas"), QStringLiteral("٣ portas"), QStringLiteral("۳ portas")},
        {QStringLiteral("abc"), QStringLiteral("ＡＢＣ")},
        {QStringLiteral("água"), QStringLiteral("ÁGUA"), QStringLiteral("a\u0301gua")},
        {QStringLiteral("agua")},
        {QStringLiteral("soft"), QStringLiteral("so\u00ADft")},
        {QStringLiteral("ΟΔΟΣ"), QStringLiteral("οδος"), QStringLiteral("οδοσ")},
    };
    a.createTable({QStringLiteral("Palavras"),
                   {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Palavra"), 40)},
                   {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
    a.createTable({QStringLiteral("Chaves"),
                   {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Chave"), 40)},
                   {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}, {QStringLiteral("Chave"), {QStringLiteral("Chave")}, false, true}}});
    // Written one of each group at a time, so that the words of a group lie apart.
    QStringList palavras, recusadas, recusadasEsperadas;
    for (qsizetype vez = 0; vez < 4; ++vez)
        for (const QStringList &g : grupos)
            if (vez < g.size()) {
                palavras << g[vez];
                a.execute(NewRecord(), QStringLiteral("INSERT INTO Palavras (Palavra) VALUES (?)"), {g[vez]});
                if (vez > 0)
                    recusadasEsperadas << g[vez];
                try {
                    a.execute(NewRecord(), QStringLiteral("INSERT INTO Chaves (Chave) VALUES (?)"), {g[vez]});
                } catch (const DbError &e) {
                    EXPECT_EQ(e.code(), ErrorCode::Duplicate) << g[vez].toStdString();
                    recusadas << g[vez];
                }
            }
    EXPECT_EQ(recusadas.join(u' ').toStdString(), recusadasEsperadas.join(u' ').toStdString()) << "a unique key refuses the other forms of a word, and only those";
    for (const QStringList &g : grupos) {
        QStringList esperadas;
        for (const QString &p : palavras)
            if (g.contains(p))
                esperadas << p;
        for (const QString &w : g) {
            QStringList achadas;
            for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Palavra FROM Palavras WHERE Palavra = ? ORDER BY ID"), {w}); !rs.eof(); rs.moveNext())
                achadas << rs.value(0).toText();
            EXPECT_EQ(achadas.join(u' ').toStdString(), esperadas.join(u' ').toStdString()) << "= " << w.toStdString();
        }
    }
    // Each group once, with all its words: told by the first of its rows.
    QStringList contagens, contagensEsperadas;
    for (Recordset rs = b.openRecordset(QStringLiteral("SELECT MIN(ID), count(*) FROM Palavras GROUP BY Palavra ORDER BY MIN(ID)")); !rs.eof(); rs.moveNext())
        contagens << palavras.value(rs.value(0).toLong() - 1) + QLatin1Char(' ') + rs.value(1).toText();
    for (const QStringList &g : grupos)
        contagensEsperadas << g.front() + QLatin1Char(' ') + QString::number(g.size());
    EXPECT_EQ(contagens.join(u'|').toStdString(), contagensEsperadas.join(u'|').toStdString());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(DISTINCT Palavra) FROM Palavras")).toLong(), qint64(grupos.size()));

    // LIKE ignores case alone, on both alike: a ligature, a digit of another script or a sigma
    // that ends a word is matched as it is written.
    struct Padrao
    {
        const char *padrao;
        const char *achadas;
    };
    const Padrao padroes[] = {
        {"efficace", "efficace EFFICACE"},
        {"eﬃ%", "eﬃcace"},
        {"straße", "straße STRAẞE"},
        {"straſſe", "straſſe Straſſe"},
        {"strasse", "strasse STRASSE"},
        {"h_o", "h2o H₂O h²o"},
        {"%٣%", "٣ portas"},
        {"οδος", "ΟΔΟΣ οδος"},
        {"%οσ", "οδοσ"},
        {"ĳ%", "ĳs Ĳs"},
        {"_gua", "água ÁGUA agua"},
    };
    for (const Padrao &p : padroes) {
        QStringList achadas;
        for (Recordset rs = b.openRecordset(QStringLiteral("SELECT Palavra FROM Palavras WHERE Palavra LIKE ? ORDER BY ID"), {QString::fromUtf8(p.padrao)}); !rs.eof();
             rs.moveNext())
            achadas << rs.value(0).toText();
        QStringList esperadas = QString::fromUtf8(p.achadas).split(u' ');
        std::sort(esperadas.begin(), esperadas.end(), [&](const QString &x, const QString &y) { return palavras.indexOf(x) < palavras.indexOf(y); });
        EXPECT_EQ(achadas.join(u' ').toStdString(), esperadas.join(u' ').toStdString()) << "LIKE " << p.padrao;
    }
}

TEST_P(DoisMotores, TheReadPathRefusesAWriteByTheEnginesOwnVerdict)
{
    const qint64 id = novaObra(a, QStringLiteral("Escola"));
    const auto recusa = [&](const std::function<void()> &le) {
        try {
            le();
            ADD_FAILURE() << "the read path ran a write";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.text().contains(QLatin1String("The read path refuses a statement that writes"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QLatin1String("ServerEngineTest.cpp"))) << "it names the caller's place";
        }
    };
    const QString escreve = QStringLiteral("UPDATE Obras SET Nome = 'Outra' WHERE ID = %1 RETURNING Nome").arg(id);
    recusa([&] { b.scalar(escreve); });
    recusa([&] { b.openRecordset(escreve); });
    recusa([&] { RowReader r(b, escreve); r.next(); });
    // Inside a transaction that writes, a read still only reads.
    {
        Transaction t(b);
        recusa([&] { b.scalar(escreve); });
        b.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Numero = 7 WHERE ID = ?"), {id});
        t.commit();
    }
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Escola"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Numero FROM Obras WHERE ID = ?"), {id}).toLong(), 7) << "the transaction wrote on after the refusal";
}

// Reads said ahead give the rows each gives alone, outside a transaction and inside one that reads,
// whether the caller then asks them in order, out of order or only some.
TEST_P(DoisMotores, ReadsSentAheadGiveTheRowsEachGivesAlone)
{
    for (const char *nome : {"Escola", "Ponte", "Liceu"})
        novaObra(a, QString::fromLatin1(nome), 7);
    const std::vector<AheadRead> leituras = {
        {QStringLiteral("SELECT ID, Nome, Numero FROM Obras WHERE ID > ? ORDER BY ID"), {1}},
        {QStringLiteral("SELECT count(*), sum(Numero) FROM Obras WHERE Nome <> ?"), {QStringLiteral("Ponte")}},
        {QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {3}},
        {QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}},
    };
    const auto le = [&](const AheadRead &l) {
        QStringList linhas;
        RowReader r(b, l.sql, l.params);
        while (r.next()) {
            QStringList celulas;
            for (int i = 0; i < r.columnCount(); ++i)
                celulas << r.toText(i);
            linhas << celulas.join(QLatin1Char('|'));
        }
        return linhas;
    };
    std::vector<QStringList> sozinhas;
    for (const AheadRead &l : leituras)
        sozinhas.push_back(le(l));
    ASSERT_EQ(sozinhas[0], (QStringList{QStringLiteral("2|Ponte|7"), QStringLiteral("3|Liceu|7")}));
    const std::vector<std::vector<std::size_t>> ordens = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0}};
    for (const bool naLeitura : {false, true})
        for (const std::vector<std::size_t> &ordem : ordens) {
            SCOPED_TRACE(naLeitura ? "inside a read transaction" : "outside a transaction");
            std::optional<ReadTransaction> leitura;
            if (naLeitura)
                leitura.emplace(b);
            b.readAhead(leituras);
            for (const std::size_t i : ordem)
                EXPECT_EQ(le(leituras[i]), sozinhas[i]) << leituras[i].sql.toStdString();
        }
}

TEST_P(DoisMotores, DoorsLetThroughOnlyTheirWrites)
{
    const qint64 id = novaObra(a, QStringLiteral("Escola"));
    struct Caso
    {
        const char *nome;
        std::function<void()> escreve;
    };
    const std::vector<Caso> casos = {
        {"an update through the insert's door",
         [&] { a.execute(NewRecord(), QStringLiteral("UPDATE Obras SET Nome = 'X' WHERE ID = ?"), {id}); }},
        {"a delete through the insert's door", [&] { a.execute(NewRecord(), QStringLiteral("DELETE FROM Obras WHERE ID = ?"), {id}); }},
        {"an insert through the delete's door",
         [&] { a.execute(ConfirmedDelete(QStringLiteral("ID")), QStringLiteral("INSERT INTO Obras (Nome) VALUES ('X')")); }},
        {"a schema change through the insert's door", [&] { a.execute(NewRecord(), QStringLiteral("DROP TABLE Obras")); }},
    };
    for (const Caso &c : casos) {
        try {
            c.escreve();
            ADD_FAILURE() << c.nome << " passed";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.text().contains(QLatin1String("refuses a statement that"))) << c.nome << ": " << e.text().toStdString();
        }
    }
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Escola"));
    EXPECT_EQ(a.execute(ConfirmedDelete(QStringLiteral("ID")), QStringLiteral("DELETE FROM Obras WHERE ID = ?"), {id}), 1);
    EXPECT_TRUE(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong() == 0);
}

TEST_P(DoisMotores, TheSharedSaveLosesNothingBetweenTwoWorkstations)
{
    const qint64 id = novaObra(a, QStringLiteral("Escola"), 1);
    const QStringList campos = {QStringLiteral("Nome"), QStringLiteral("Numero")};
    std::optional<LoadedRecord> ra = LoadedRecord::load(a, QStringLiteral("obras"), QStringLiteral("ID"), id, campos);
    std::optional<LoadedRecord> rb = LoadedRecord::load(b, QStringLiteral("Obras"), QStringLiteral("id"), id, campos);
    ASSERT_TRUE(ra && rb);
    ra->set(QStringLiteral("Nome"), QStringLiteral("Liceu"));
    EXPECT_TRUE(ra->save(a).saved());
    rb->set(QStringLiteral("nome"), QStringLiteral("Creche"));
    const SaveResult conflito = rb->save(b);
    EXPECT_EQ(conflito.outcome, SaveResult::Outcome::Conflict);
    EXPECT_EQ(conflito.stored, Value(QStringLiteral("Liceu")));

    std::optional<LoadedRecord> rc = LoadedRecord::load(b, QStringLiteral("Obras"), QStringLiteral("ID"), id, campos);
    ASSERT_TRUE(rc);
    rc->set(QStringLiteral("Numero"), 2);
    EXPECT_TRUE(rc->save(b).saved()) << "another field saves";
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Liceu"));

    // A record stored new answers its key; one deleted meanwhile is gone, never made again.
    LoadedRecord nova = LoadedRecord::fresh(QStringLiteral("Obras"));
    nova.set(QStringLiteral("Nome"), QStringLiteral("Ponte"));
    const SaveResult guardada = nova.save(a);
    ASSERT_TRUE(guardada.saved());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {guardada.key}).toText(), QStringLiteral("Ponte"));
    a.execute(ConfirmedDelete(QStringLiteral("ID")), QStringLiteral("DELETE FROM Obras WHERE ID = ?"), {id});
    rc->set(QStringLiteral("Numero"), 3);
    EXPECT_EQ(rc->save(b).outcome, SaveResult::Outcome::Gone);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras WHERE ID = ?"), {id}).toLong(), 0);
}

TEST_P(DoisMotores, AMultiStatementWriteIsWholeOrNothing)
{
    try {
        Transaction t(a);
        novaObra(a, QStringLiteral("Escola"));
        novaObra(a, QStringLiteral("Nome longo demais"));
        t.commit();
        ADD_FAILURE() << "the second insert passed";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::TextTooLong);
    }
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 0);
    EXPECT_EQ(a.transactionDepth(), 0);
    novaObra(a, QStringLiteral("Ponte"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 1) << "the connection writes on";
}

// A part of a transaction undone takes back only its own writes, after a failure in it too, and the
// rest commits; parts committed keep theirs.
TEST_P(DoisMotores, APartOfATransactionUndoneTakesBackOnlyItsOwn)
{
    const qint64 escola = novaObra(a, QStringLiteral("Escola"));
    const auto muda = [&](const QString &nome) {
        a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {nome, escola});
    };
    {
        Transaction toda(a);
        {
            Transaction parte(a);
            novaObra(a, QStringLiteral("Ponte"));
            parte.commit();
        }
        {
            Transaction desfeita(a);
            muda(QStringLiteral("Liceu"));
        }
        {
            Transaction falhada(a);
            EXPECT_THROW(novaObra(a, QStringLiteral("Nome longo demais")), DbError);
        }
        {
            Transaction vazia(a);
            Transaction dentro(a);
            dentro.commit();
        }
        muda(QStringLiteral("Creche"));
        toda.commit();
    }
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {escola}).toText(), QStringLiteral("Creche"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 2);
}

// A write nobody waits for is there for whatever the transaction does next, is undone with the
// part of the transaction it was written in, and fails as its own run would have failed: the
// transaction writes nothing and the connection writes on.
TEST_P(DoisMotores, AWriteNobodyWaitsForIsSeenByWhatFollowsAndFailsAsItsOwnRunWould)
{
    const qint64 escola = novaObra(a, QStringLiteral("Escola"));
    const auto muda = [&](const char *campo, const Value &valor) {
        a.executeDeferred(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET %1 = ? WHERE ID = ?").arg(QLatin1String(campo)),
                          {valor, escola});
    };
    const auto le = [&](Database &db, const char *campo) {
        return db.scalar(QStringLiteral("SELECT %1 FROM Obras WHERE ID = ?").arg(QLatin1String(campo)), {escola});
    };
    {
        Transaction t(a);
        muda("Nome", QStringLiteral("Liceu"));
        EXPECT_EQ(le(a, "Nome").toText(), QStringLiteral("Liceu")) << "a read after it sees it";
        a.executeDeferred(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Ponte")});
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {a.lastInsertId()}).toText(), QStringLiteral("Ponte"));
        {
            Transaction desfeita(a);
            muda("Nome", QStringLiteral("Creche"));
        }
        {
            Transaction parte(a);
            muda("Numero", 5);
            parte.commit();
        }
        t.commit();
    }
    EXPECT_EQ(le(b, "Nome").toText(), QStringLiteral("Liceu"));
    EXPECT_EQ(le(b, "Numero").toLong(), 5);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 2);

    // The same refusal, word for word, as the statement run alone.
    const auto recusa = [&](const std::function<void()> &escreve) {
        try {
            Transaction t(a);
            muda("Numero", 6);
            escreve();
            t.commit();
            ADD_FAILURE() << "a name too long was written";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrorCode::TextTooLong);
            return e.text();
        }
        return QString();
    };
    const QString sozinha = recusa([&] { a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Nome longo demais"), escola}); });
    EXPECT_EQ(recusa([&] { muda("Nome", QStringLiteral("Nome longo demais")); }), sozinha);
    EXPECT_TRUE(sozinha.contains(QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"))) << sozinha.toStdString();
    EXPECT_EQ(a.transactionDepth(), 0);
    EXPECT_EQ(le(b, "Numero").toLong(), 5) << "nothing of the transaction was written";
    muda("Numero", 7);
    EXPECT_EQ(le(b, "Numero").toLong(), 7) << "the connection writes on";
}

TEST_P(DoisMotores, AnotherUsersLockAnswersBusyWithinTheTimeout)
{
    const qint64 id = novaObra(a, QStringLiteral("Escola"));
    std::optional<LoadedRecord> rb = LoadedRecord::load(b, QStringLiteral("Obras"), QStringLiteral("ID"), id, {QStringLiteral("Nome")});
    ASSERT_TRUE(rb);
    setBusyTimeoutForTests(150);
    // The server's connection takes the timeout from the moment it begins its transaction.
    Transaction t(a);
    a.execute(Replacement::batch("another user's write"), QStringLiteral("UPDATE Obras SET Numero = 1 WHERE ID = ?"), {id});
    rb->set(QStringLiteral("Nome"), QStringLiteral("Liceu"));
    try {
        rb->save(b);
        ADD_FAILURE() << "saved over another user's lock";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::Busy) << e.text().toStdString();
    }
    EXPECT_EQ(b.transactionDepth(), 0);
    t.commit();
    EXPECT_TRUE(rb->save(b).saved()) << "the same save passes once the lock is gone";
}

// What only a server does: a connection lost and found again, the password from the keyring.
class SoServidor : public ::testing::Test
{
protected:
    void SetUp() override { BVX_PRECISA_SERVIDOR(); }
};

// What each of the server's types' texts reads as, the forms it writes (NaN, the infinities, amounts
// of more digits than a double holds, a real's shortest digits) as the reading through Qt's gives
// them, and the days and stamps of each of its date types; the same whether the cells came in
// their binary forms, as a read asks them first, or as text.
TEST_F(SoServidor, EachOfTheServersTypesReadsFromItsTextAsTheLayerReadsIt)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("textos"));
    Database a = Database::openServer(endereco);
    struct Caso
    {
        const char *expressao;
        Value esperado;
    };
    const QDateTime meioDia(QDate(2024, 3, 5), QTime(12, 30, 15));
    const Caso casos[] = {
        {"CAST('NaN' AS double precision)", 0.0},
        {"CAST('Infinity' AS double precision)", 0.0},
        {"CAST('-Infinity' AS double precision)", 0.0},
        {"CAST('NaN' AS numeric)", 0.0},
        {"CAST('-0' AS double precision)", -0.0},
        {"CAST(0.1 AS real)", 0.1},
        {"CAST(16777217 AS real)", 16777216.0},
        {"CAST('1e-320' AS double precision)", 9.9998886718268301e-321},
        {"CAST('123456789012345678901234567890.123456789' AS numeric)", 1.2345678901234568e+29},
        {"CAST('0.1000000000000000055511151231257827021181583404541015625' AS numeric)", 0.1},
        {"CAST('9007199254740993' AS numeric)", 9007199254740992.0},
        {"CAST('-1234.5600' AS numeric(19, 4))", -1234.56},
        {"CAST(9223372036854775807 AS bigint)", qint64(9223372036854775807LL)},
        {"CAST(-32768 AS smallint)", qint64(-32768)},
        {"CAST('2024-03-05' AS date)", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"CAST('2024-03-05 12:30:15.75' AS timestamp)", meioDia},
        {"CAST('2024-03-05 12:30:15+00' AS timestamp with time zone) AT TIME ZONE 'UTC'", meioDia},
        {"CAST('infinity' AS timestamp)", QStringLiteral("infinity")},
        {"CAST('0044-03-15 BC' AS date)", QStringLiteral("0044-03-15 BC")},
        {"CAST('t' AS boolean)", true},
        {"CAST(NULL AS numeric)", Value()},
        {"CAST('€ ç' AS text)", QString::fromUtf8("€ ç")},
    };
    for (const Caso &c : casos)
        for (const bool texto : {false, true}) {
            SCOPED_TRACE(std::string(c.expressao) + (texto ? ", as text" : ", in binary"));
            // The statement read as text is another statement, told to read so.
            const QString sql = QStringLiteral("SELECT %1%2").arg(QString::fromUtf8(c.expressao), texto ? QStringLiteral(" AS texto") : QString());
            if (texto)
                serverKeepReadingAsText(sql);
            const Value lido = a.scalar(sql);
            EXPECT_EQ(toDebugString(lido), toDebugString(c.esperado));
            const double x = lido.toDouble(), y = c.esperado.toDouble();
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << x << " read, " << y << " expected";
            RowReader r(a, sql);
            ASSERT_TRUE(r.next());
            EXPECT_EQ(r.toLong(0), lido.toLong());
            const double d = r.toDouble(0);
            EXPECT_EQ(std::memcmp(&d, &x, sizeof d), 0);
            EXPECT_EQ(r.toText(0), lido.toText());
            QString coluna = QStringLiteral("|");
            r.appendText(0, coluna);
            EXPECT_EQ(coluna, QStringLiteral("|") + lido.toText());
            EXPECT_EQ(r.toDay(0), lido.toDate().date());
            EXPECT_EQ(r.toDateTime(0), lido.toDate());
            EXPECT_EQ(r.toBool(0), lido.toBool());
            EXPECT_EQ(r.isNull(0), lido.isNull());
        }

    // Numbers of any length and size, written as the server writes them, read as Qt reads them.
    std::mt19937_64 sorte(219);
    const auto comoQt = [](const std::string &t) { return QByteArray(t.data(), qsizetype(t.size())).toDouble(); };
    int diferentes = 0;
    for (int k = 0; k < 200000 && diferentes < 5; ++k) {
        std::string t = sorte() % 2 ? "-" : "";
        for (int n = 1 + int(sorte() % 20); n > 0; --n)
            t += char('0' + sorte() % 10);
        if (sorte() % 3) {
            t += '.';
            for (int n = 1 + int(sorte() % 20); n > 0; --n)
                t += char('0' + sorte() % 10);
        }
        if (k % 7 == 0)
            t += "e" + std::to_string(int(sorte() % 700) - 350);
        const double esperado = comoQt(t);
        const std::optional<double> lido = serverReal(t);
        const double v = lido ? *lido : esperado;
        if (std::memcmp(&v, &esperado, sizeof v) != 0) {
            ++diferentes;
            ADD_FAILURE() << t << " reads " << v << ", Qt " << esperado;
        }
    }
}

// A cell that came in its type's binary form is written as the server writes its text, for every
// type read so: the server's own text beside the binary form it sends, over runs of values from
// the least to the greatest each type holds (days and stamps before the first year and after the
// ten-thousandth, fractions of a second, amounts of every scale, reals of every size).
TEST_F(SoServidor, ABinaryCellIsWrittenAsTheServerWritesItsText)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("binarios"));
    Database a = Database::openServer(endereco);
    struct Tipo
    {
        unsigned numero;   // the server's number for the type
        const char *saida; // its functions that write its text and its binary form
        const char *envio;
        const char *valores;
        bool real;
    };
    const Tipo tipos[] = {
        {16, "boolout", "boolsend", "VALUES (true), (false)", false},
        {21, "int2out", "int2send", "SELECT CAST(v AS smallint) FROM unnest(ARRAY[-32768, 32767, 0, -1]) v", false},
        {23, "int4out", "int4send", "SELECT CAST(CAST(g AS bigint) * 1431655 - 2147483647 AS integer) FROM generate_series(0, 3000) g UNION ALL VALUES (-2147483648)", false},
        {20, "int8out", "int8send", "VALUES (CAST(-9223372036854775808 AS bigint)), (9223372036854775807), (0), (-10)", false},
        {700, "float4out", "float4send",
         "SELECT CAST(CAST(g AS double precision) / 7 * 10 ^ (g % 70 - 35) AS real) FROM generate_series(1, 3000) g UNION ALL "
         "SELECT CAST(v AS real) FROM unnest(ARRAY['NaN', 'Infinity', '-Infinity', '-0', '1.4e-45', '3.4028235e38', '0.1', '16777217']) v",
         true},
        {701, "float8out", "float8send",
         "SELECT CAST(g AS double precision) / 7 * 10 ^ (g % 600 - 300) FROM generate_series(1, 3000) g UNION ALL "
         "SELECT CAST(v AS double precision) FROM unnest(ARRAY['NaN', 'Infinity', '-Infinity', '-0', '5e-324', "
         "'1.7976931348623157e308', '2.2250738585072014e-308', '0.1', '123456789012345680000']) v",
         true},
        {1700, "numeric_out", "numeric_send",
         "SELECT round(CAST(g AS numeric) ^ (g % 7) / CAST(7 AS numeric) ^ (g % 11) / CAST(10 AS numeric) ^ (g % 40), g % 30) "
         "* (1 - 2 * (g % 2)) FROM generate_series(1, 3000) g UNION ALL "
         "SELECT CAST(v AS numeric) FROM unnest(ARRAY['0', '0.0000', '-0.0001', 'NaN', 'Infinity', '-Infinity', '1e-100', '1e100', "
         "'12345678901234567890.1234567890', '99999999999999.9999', '-1234.5600', '10000', '0.5']) v",
         false},
        {1082, "date_out", "date_send",
         "SELECT DATE '4713-11-24 BC' + g * 1009 FROM generate_series(0, 3000) g UNION ALL "
         "SELECT DATE '2000-01-01' + g * 997 FROM generate_series(0, 3000) g UNION ALL "
         "SELECT CAST(v AS date) FROM unnest(ARRAY['infinity', '-infinity', '0001-01-01', '0001-12-31 BC', '1969-12-31', "
         "'1970-01-01', '2000-02-29', '9999-12-31', '10000-01-01', '5874897-12-31']) v",
         false},
        {1114, "timestamp_out", "timestamp_send",
         "SELECT TIMESTAMP '4713-11-24 00:00:00 BC' + make_interval(days => g * 2311, secs => g * 7.123457) "
         "FROM generate_series(0, 3000) g UNION ALL "
         "SELECT CAST(v AS timestamp) FROM unnest(ARRAY['infinity', '-infinity', '294276-12-31 23:59:59.999999', "
         "'1969-12-31 23:59:59.5', '1900-01-01 00:00:00.000001', '0001-01-01 00:00:00 BC', '2024-02-29 12:30:15']) v",
         false},
        {25, "textout", "textsend", "VALUES (CAST('€ ç 😀' AS text)), (''), ('x')", false},
        {1042, "bpcharout", "bpcharsend", "VALUES (CAST('ab' AS char(5)))", false},
        {1043, "varcharout", "varcharsend", "VALUES (CAST('Ωμέγα' AS varchar(10)))", false},
        {19, "nameout", "namesend", "VALUES (CAST('obras' AS name))", false},
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.envio);
        EXPECT_TRUE(serverBinaryReadable(t.numero));
        // The text as its own function writes it: a cast to text may write it otherwise (a flag as
        // a word, a padded text trimmed).
        RowReader r(a, QStringLiteral("SELECT textin(%1(v)), %2(v) FROM (%3) x(v)")
                           .arg(QLatin1String(t.saida), QLatin1String(t.envio), QLatin1String(t.valores)));
        int lidas = 0;
        while (r.next()) {
            ++lidas;
            const QByteArray dele = r.toText(0).toUtf8();
            const QByteArray binario = QByteArray::fromHex(r.toText(1).mid(2).toLatin1());
            std::string escrito;
            const std::string_view dado = serverBinaryText(t.numero, std::string_view(binario.constData(), std::size_t(binario.size())), escrito);
            const QByteArray nosso(dado.data(), qsizetype(dado.size()));
            const ServerCell cell = serverCellOf(t.numero);
            const Value seu = serverCellValue(cell, std::string_view(dele.constData(), std::size_t(dele.size())), ColumnKind::Plain);
            const Value meu = serverCellValue(cell, dado, ColumnKind::Plain);
            if (t.real) {
                // A real's shortest digits may be laid out otherwise (a point or a power of ten):
                // they read as the same number.
                const double x = seu.toDouble(), y = meu.toDouble();
                EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << dele.constData() << " written as " << nosso.constData();
            } else {
                EXPECT_EQ(nosso, dele);
            }
            EXPECT_EQ(toDebugString(meu), toDebugString(seu)) << dele.constData();
        }
        EXPECT_GT(lidas, 0);
    }
    EXPECT_FALSE(serverBinaryReadable(1186)) << "an interval is read from its text";
}

// The rows a long list's read counts, newest first, with texts and reals: n of them, n given twice.
const QString kLeituraLonga = QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < ?) "
                                             "SELECT n, 'documento ' || n, n * 0.5 FROM g WHERE n <= ? ORDER BY n DESC");

// Each row of a read as its cells' texts.
std::vector<QStringList> linhasLidas(RowReader &r, int ate = -1)
{
    std::vector<QStringList> linhas;
    while ((ate < 0 || int(linhas.size()) < ate) && r.next()) {
        QStringList l;
        for (int i = 0; i < r.columnCount(); ++i)
            l << r.toText(i);
        linhas.push_back(l);
    }
    return linhas;
}

// A long list read in parts gives the rows, in the order, of the read run whole: none, a few and
// many, in binary and (a column of a type read from its text) as text, in one exchange.
TEST_P(DoisMotores, AReadInPartsGivesTheRowsOfTheWholeRead)
{
    for (const QString &sql : {kLeituraLonga, QString(kLeituraLonga).replace(QStringLiteral("n * 0.5"), QStringLiteral("CAST('1 day' AS interval)"))}) {
        if (GetParam() == Motor::Ficheiro && sql.contains(QLatin1String("interval")))
            continue;
        for (const int n : {0, 3, 70000}) {
            SCOPED_TRACE(n);
            RowReader inteira(a, sql, {n, n});
            const std::vector<QStringList> esperadas = linhasLidas(inteira);
            ASSERT_EQ(int(esperadas.size()), n);
            const quint64 antes = serverExchanges();
            RowReader partes(a, sql, {n, n}, RowReader::InParts{});
            std::vector<QStringList> lidas = linhasLidas(partes, 1);
            for (QStringList &l : linhasLidas(partes))
                lidas.push_back(std::move(l));
            EXPECT_EQ(lidas, esperadas);
            if (GetParam() == Motor::Servidor) {
                EXPECT_EQ(serverExchanges() - antes, 1u) << "one exchange, as the whole read";
            }
        }
    }
}

// Whatever else the connection is asked while a read comes in parts, each gets its own answer and
// the read every row; a read let go half-way, or one that fails at a later part (told there, with
// the server's reason), leaves the connection outside any transaction, ready for the next.
TEST_F(SoServidor, AReadInPartsMeetsOtherStatementsAndFailuresAsTheWholeRead)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("partes"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    // The other workstation sees the connection idle, outside any transaction, after its next statement.
    Database b = Database::openServer(endereco);
    const Value processo = a.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    const auto foraDeTransacao = [&] {
        a.scalar(QStringLiteral("SELECT 1"));
        return b.scalar(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = ?"), {processo}).toText() == QLatin1String("idle");
    };
    {
        RowReader r(a, kLeituraLonga, {70000, 70000}, RowReader::InParts{});
        std::vector<QStringList> lidas = linhasLidas(r, 10);
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}).toText(), QStringLiteral("Escola"));
        RowReader outra(a, QStringLiteral("SELECT count(*) FROM Obras"));
        ASSERT_TRUE(outra.next());
        EXPECT_EQ(outra.toLong(0), 1);
        for (QStringList &l : linhasLidas(r))
            lidas.push_back(std::move(l));
        ASSERT_EQ(lidas.size(), 70000u);
        EXPECT_EQ(lidas.front().front(), QStringLiteral("70000"));
        EXPECT_EQ(lidas.back().front(), QStringLiteral("1"));
    }
    EXPECT_TRUE(foraDeTransacao());
    {
        RowReader r(a, kLeituraLonga, {70000, 70000}, RowReader::InParts{});
        EXPECT_EQ(linhasLidas(r, 5).size(), 5u);
    }
    EXPECT_TRUE(foraDeTransacao());
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Ponte")});
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 2);
    {
        RowReader r(a, QStringLiteral("SELECT 1 / (60000 - g) FROM generate_series(1, ?) g"), {70000}, RowReader::InParts{});
        int lidas = 0;
        try {
            while (r.next())
                ++lidas;
            ADD_FAILURE() << "the read ended as if whole";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.text().contains(QLatin1String("division by zero"))) << e.text().toStdString();
        }
        EXPECT_LT(lidas, 60000);
    }
    EXPECT_TRUE(foraDeTransacao());
}

// The connection lost under a read in parts is told as lost, never as the end of the rows: the
// rows are handed over as they come, so that some were read before the loss and others never came.
TEST_F(SoServidor, AReadInPartsWhoseConnectionIsLostSaysSo)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("partes_perdidas"));
    Database a = Database::openServer(endereco);
    Database b = Database::openServer(endereco);
    const Value processo = a.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    RowReader r(a, kLeituraLonga, {200000, 200000}, RowReader::InParts{});
    int lidas = int(linhasLidas(r, 10).size());
    b.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo});
    try {
        while (r.next())
            ++lidas;
        ADD_FAILURE() << "the read ended as if whole after " << lidas << " rows";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::ConnectionLost) << e.text().toStdString();
    }
    EXPECT_LT(lidas, 200000);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT 1")).toLong(), 1) << "the next action connects again";
}

// A read with a column of a type not read in binary (an interval) reads as its text, as before:
// the first run asks in binary, finds the column and runs again as text, an exchange more once;
// its later runs, on this connection or another, ask as text from the start.
TEST_F(SoServidor, AReadWithAColumnNotReadInBinaryRunsAgainAsTextOnce)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("intervalo"));
    Database a = Database::openServer(endereco);
    Database b = Database::openServer(endereco);
    const QString sql = QStringLiteral("SELECT CAST('1 day 02:00' AS interval), CAST(? AS integer)");
    for (const auto &[base, trocas] : {std::pair<Database *, quint64>{&a, 2}, {&a, 1}, {&b, 1}}) {
        const quint64 antes = serverExchanges();
        RowReader r(*base, sql, {5});
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.toText(0), QStringLiteral("1 day 02:00:00"));
        EXPECT_EQ(r.value(1), Value(qint64(5)));
        EXPECT_FALSE(r.next());
        EXPECT_EQ(serverExchanges() - antes, trocas);
    }
}

// A read that turns the session's reading default off is refused, outside a transaction, in one
// that reads and in one that writes, and read in parts, and the session reads by default after it
// as before.
TEST_F(SoServidor, AReadCannotSwitchTheSessionToWrite)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("so_leitura"));
    Database a = Database::openServer(endereco);
    const QString muda = QStringLiteral("SELECT pg_catalog.set_config('default_transaction_read_only', 'off', false)");
    const auto le = [&] { return a.scalar(QStringLiteral("SELECT pg_catalog.current_setting('default_transaction_read_only')")).toText(); };
    enum class Onde { Fora, Leitura, Escrita };
    for (const Onde onde : {Onde::Fora, Onde::Leitura, Onde::Escrita}) {
        SCOPED_TRACE(int(onde));
        std::optional<ReadTransaction> leitura;
        std::optional<Transaction> escrita;
        if (onde == Onde::Leitura)
            leitura.emplace(a);
        if (onde == Onde::Escrita)
            escrita.emplace(a);
        EXPECT_THROW(a.scalar(muda), DbError);
        escrita.reset();
        leitura.reset();
        EXPECT_EQ(le(), QStringLiteral("on"));
    }
    EXPECT_THROW(a.openRecordset(muda), DbError);
    EXPECT_EQ(le(), QStringLiteral("on"));
    EXPECT_THROW(
        {
            RowReader r(a, muda, {}, RowReader::InParts{});
            while (r.next()) {
            }
        },
        DbError);
    EXPECT_EQ(le(), QStringLiteral("on"));
}

// A large list's read is planned and run as it is, never held up while the server compiles its
// plan, on a session given back and taken again as on a new one.
TEST_F(SoServidor, TheSessionNeverCompilesAPlan)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("sem_compilar"));
    for (int vez = 0; vez < 2; ++vez) {
        Database a = Database::openServer(endereco);
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT pg_catalog.current_setting('jit')")).toText(), QStringLiteral("off")) << vez;
    }
}

// Each statement goes to the server with what it needs in one exchange: one new to the connection
// prepared, described and run together, a read inside a transaction that writes with the part of it
// that only reads, a write outside one with its own transaction. A door that checks the plan asks
// for it once, with the preparing.
TEST_F(SoServidor, AStatementCostsOneExchangeNewOrNot)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("trocas"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    a.execute(Replacement::batch("a test's first work"), QStringLiteral("INSERT INTO Obras (Nome) VALUES ('Escola')"));
    struct Caso
    {
        const char *nome;
        bool naEscrita; // inside a transaction that writes
        std::function<void()> corre;
        quint64 nova;
        quint64 outraVez;
    };
    const std::vector<Caso> casos = {
        {"a value read", false, [&] { EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras WHERE ID > ?"), {0}).toLong(), 1); }, 1, 1},
        {"rows read", false,
         [&] {
             RowReader r(a, QStringLiteral("SELECT ID, Nome FROM Obras WHERE ID > ?"), {0});
             EXPECT_EQ(r.columnCount(), 2);
             EXPECT_TRUE(r.next());
             EXPECT_FALSE(r.next());
         },
         1, 1},
        {"a read inside a write", true, [&] { EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}).toText(), QStringLiteral("Escola")); }, 1, 1},
        {"rows read inside a write", true,
         [&] {
             RowReader r(a, QStringLiteral("SELECT Nome FROM Obras WHERE ID >= ?"), {1});
             EXPECT_TRUE(r.next());
         },
         1, 1},
        {"a write of its own", false,
         [&] { a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Escola"), 1}); },
         1, 1},
        {"a write inside a write", true,
         [&] { a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = Nome WHERE ID = ?"), {1}); }, 1, 1},
        {"an insert through its door", false,
         [&] { a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Ponte")}); }, 2, 1},
    };
    for (const Caso &c : casos)
        for (const bool nova : {true, false}) {
            std::optional<Transaction> escrita;
            if (c.naEscrita)
                escrita.emplace(a);
            const quint64 antes = serverExchanges();
            c.corre();
            EXPECT_EQ(serverExchanges() - antes, nova ? c.nova : c.outraVez) << c.nome << (nova ? ", new" : ", again");
            if (escrita)
                escrita->commit();
        }
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 3);

    // A transaction begins in its first statement's exchange; one that sends nothing costs nothing.
    quint64 antes = serverExchanges();
    {
        Transaction escrita(a);
        a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = Nome WHERE ID = ?"), {1});
        escrita.commit();
    }
    EXPECT_EQ(serverExchanges() - antes, 2u) << "the statement with the transaction's beginning, and its commit";
    antes = serverExchanges();
    {
        Transaction escrita(a);
        Transaction parte(a);
        a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = Nome WHERE ID = ?"), {1});
        parte.commit();
        escrita.commit();
    }
    EXPECT_EQ(serverExchanges() - antes, 2u) << "a part of a transaction begins and ends in the exchanges of the whole";
    antes = serverExchanges();
    {
        const ReadTransaction leitura(a);
    }
    {
        Transaction escrita(a);
        escrita.commit();
    }
    {
        Transaction desfeita(a);
    }
    EXPECT_EQ(serverExchanges() - antes, 0u);
}

// A table's fields are asked of the catalogue in one exchange, its number with its description,
// and not again under the same mark.
TEST_F(SoServidor, ATablesFieldsAreAskedInOneExchange)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("campos"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    EXPECT_TRUE(a.hasTable(QStringLiteral("obras")));
    const quint64 antes = serverExchanges();
    EXPECT_TRUE(a.hasField(QStringLiteral("obras"), QStringLiteral("NOME")));
    EXPECT_EQ(a.findField(QStringLiteral("Obras"), QStringLiteral("id")).toLower(), QStringLiteral("id"));
    EXPECT_EQ(serverExchanges() - antes, 1u);
}

// A save that writes costs two exchanges whatever it writes along: the stored row read again with
// the transaction's beginning, and its writes, each the first of its statement on the connection or
// not, with the commit. Another user's change in between is still met: it is told, and nothing is
// written.
TEST_F(SoServidor, ASaveThatWritesCostsTwoExchanges)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("gravacao"));
    Database a = Database::openServer(endereco);
    Database b = Database::openServer(endereco);
    criaObras(a);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    const qint64 id = a.lastInsertId();
    const LoadedRecord::AlsoWrite junto = [](Database &db, const Value &key) {
        db.executeDeferred(Replacement::upkeep("a test's row written along"), QStringLiteral("UPDATE Obras SET Nome = Nome WHERE ID = ?"), {key});
    };
    for (const char *nome : {"Liceu", "Creche"}) {
        std::optional<LoadedRecord> r = LoadedRecord::load(a, QStringLiteral("Obras"), QStringLiteral("ID"), id, {QStringLiteral("Nome")});
        ASSERT_TRUE(r);
        r->set(QStringLiteral("Nome"), QString::fromLatin1(nome));
        const quint64 antes = serverExchanges();
        EXPECT_TRUE(r->save(a, {}, junto).saved());
        EXPECT_EQ(serverExchanges() - antes, 2u) << nome;
    }
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Creche"));

    std::optional<LoadedRecord> r = LoadedRecord::load(a, QStringLiteral("Obras"), QStringLiteral("ID"), id, {QStringLiteral("Nome")});
    ASSERT_TRUE(r);
    b.execute(Replacement::batch("another user's write"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Ponte"), id});
    r->set(QStringLiteral("Nome"), QStringLiteral("Museu"));
    const SaveResult conflito = r->save(a, {}, junto);
    EXPECT_EQ(conflito.outcome, SaveResult::Outcome::Conflict);
    EXPECT_EQ(conflito.stored, Value(QStringLiteral("Ponte")));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Ponte"));
}

// Reads said ahead cost one exchange together, new to the connection or not, with the beginning of
// the transaction that reads them; each then takes its answer with none, in any order.
TEST_F(SoServidor, ReadsSentAheadCostOneExchangeTogether)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("adiante"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    const std::vector<AheadRead> leituras = {
        {QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}},
        {QStringLiteral("SELECT count(*) FROM Obras WHERE Nome <> ?"), {QStringLiteral("Ponte")}},
        {QStringLiteral("SELECT ID, Nome FROM Obras ORDER BY ID")},
    };
    for (const bool novas : {true, false})
        for (const bool naLeitura : {false, true}) {
            SCOPED_TRACE(std::string(novas && !naLeitura ? "new" : "again") + (naLeitura ? ", inside a read transaction" : ""));
            const quint64 antes = serverExchanges();
            {
                std::optional<ReadTransaction> leitura;
                if (naLeitura)
                    leitura.emplace(a);
                a.readAhead(leituras);
                EXPECT_EQ(serverExchanges() - antes, 1u);
                EXPECT_EQ(a.openRecordset(leituras[1].sql, leituras[1].params).value(0).toLong(), 1);
                RowReader r(a, leituras[2].sql);
                ASSERT_TRUE(r.next());
                EXPECT_EQ(r.toText(1), QStringLiteral("Escola"));
                EXPECT_FALSE(r.next());
                EXPECT_EQ(a.scalar(leituras[0].sql, leituras[0].params).toText(), QStringLiteral("Escola"));
            }
            EXPECT_EQ(serverExchanges() - antes, naLeitura ? 2u : 1u) << "the reads, and the read transaction's end";
        }
}

// Inside a transaction that writes, reads said ahead go with its beginning (its writers' turn
// taken first) in one exchange and each takes its answer with none, the transaction writing on
// after them; a write nobody waits for drops what was read ahead of it. The writes deferred after
// them, new to the connection, have their doors' verdicts asked together in one exchange and run
// with the commit in the next, or with the reads when said ahead; a door that refuses one is told
// as it would be alone, naming the place, and nothing is written. The reads asked right after the
// commit go in its exchange.
TEST_F(SoServidor, ATransactionThatWritesReadsAheadAndJudgesItsDeferredWritesTogether)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("adiante_escrita"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    const AheadRead nome{QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}};
    const AheadRead quantas{QStringLiteral("SELECT count(*) FROM Obras")};
    const QString novas[] = {QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), QStringLiteral("INSERT INTO Obras (Nome) VALUES (? || '')")};
    quint64 antes = serverExchanges();
    {
        Transaction t(a);
        a.readAhead({nome, quantas});
        EXPECT_EQ(serverExchanges() - antes, 1u);
        EXPECT_EQ(a.scalar(quantas.sql).toLong(), 1);
        EXPECT_EQ(a.scalar(nome.sql, nome.params).toText(), QStringLiteral("Escola"));
        EXPECT_EQ(serverExchanges() - antes, 1u) << "each read took its answer";
        a.executeDeferred(NewRecord(), novas[0], {QStringLiteral("Ponte")});
        a.executeDeferred(NewRecord(), novas[1], {QStringLiteral("Creche")});
        a.executeDeferred(NewRecord(), novas[1], {QStringLiteral("Liceu")});
        EXPECT_EQ(serverExchanges() - antes, 1u);
        t.commit();
        EXPECT_EQ(serverExchanges() - antes, 3u) << "the doors' verdicts together, then the writes with the commit";
    }
    EXPECT_EQ(a.scalar(quantas.sql).toLong(), 4);
    // Said ahead, a write's door is judged with the reads: the write then goes with the commit.
    {
        const QString escrita = QStringLiteral("INSERT INTO Obras (Nome) VALUES (? || ' ')");
        Transaction t(a);
        a.prepareWriteAhead(NewRecord(), escrita);
        antes = serverExchanges();
        a.readAhead({quantas});
        EXPECT_EQ(a.scalar(quantas.sql).toLong(), 4);
        a.executeDeferred(NewRecord(), escrita, {QStringLiteral("Cinema")});
        t.commit();
        EXPECT_EQ(serverExchanges() - antes, 2u);
    }
    a.execute(ConfirmedDelete(QStringLiteral("ID")), QStringLiteral("DELETE FROM Obras WHERE ID = ?"), {a.scalar(QStringLiteral("SELECT max(ID) FROM Obras")).toLong()});
    {
        Transaction t(a);
        a.readAhead({quantas});
        a.executeDeferred(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Museu"), 1});
        antes = serverExchanges();
        EXPECT_EQ(a.scalar(quantas.sql).toLong(), 4);
        EXPECT_EQ(a.scalar(nome.sql, nome.params).toText(), QStringLiteral("Museu")) << "read again after the write";
        EXPECT_GT(serverExchanges() - antes, 0u);
        t.commit();
    }
    // A door that refuses a deferred write refuses it before any write of the transaction runs.
    try {
        Transaction t(a);
        a.readAhead({quantas});
        a.executeDeferred(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Ponte"), 1});
        a.executeDeferred(NewRecord(), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Teatro"), 1});
        t.commit();
        ADD_FAILURE() << "an update passed the insert's door";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("The insert of a new record refuses a statement that updates rows of"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QLatin1String("ServerEngineTest.cpp"))) << e.text().toStdString();
    }
    Database b = Database::openServer(endereco);
    EXPECT_EQ(b.scalar(nome.sql, nome.params).toText(), QStringLiteral("Museu"));

    // The reads asked right after the commit go in its exchange and see what it wrote; a rollback
    // drops them.
    for (const bool desfeita : {false, true}) {
        SCOPED_TRACE(desfeita ? "rolled back" : "committed");
        {
            Transaction t(a);
            a.readAhead({nome});
            a.executeDeferred(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"),
                              {desfeita ? QStringLiteral("Circo") : QStringLiteral("Teatro"), 1});
            a.readAheadAtCommit({nome, quantas});
            antes = serverExchanges();
            if (!desfeita)
                t.commit();
        }
        EXPECT_EQ(serverExchanges() - antes, 1u) << "the writes with the commit and the reads after it, or the rollback";
        EXPECT_EQ(a.scalar(nome.sql, nome.params).toText(), QStringLiteral("Teatro"));
        EXPECT_EQ(a.scalar(quantas.sql).toLong(), 4);
        EXPECT_EQ(serverExchanges() - antes, desfeita ? 3u : 1u);
    }
}

// A kept answer is taken only while nothing the connection did since could change it, and by the
// very statement said ahead: a write, another statement, a transaction begun or ended, or other
// values drop every answer still kept, and the reads run again and see what is there now.
TEST_F(SoServidor, KeptAnswersAreDroppedOnceTheConnectionDoesOtherwise)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("adiante_largadas"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    const QString nome = QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?");
    const QString quantas = QStringLiteral("SELECT count(*) FROM Obras");
    int escritas = 0;
    struct Caso
    {
        const char *nome;
        bool naLeitura; // said ahead inside a read transaction
        std::function<void()> entretanto;
        quint64 trocas; // what the two reads said ahead cost after it
    };
    const std::vector<Caso> casos = {
        {"nothing", false, [] {}, 0},
        {"nothing, in a read transaction", true, [] {}, 0},
        {"a write", false,
         [&] { a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Obra %1").arg(++escritas), 1}); },
         2},
        {"an insert", false, [&] { a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Ponte")}); }, 2},
        {"another read", false, [&] { a.scalar(QStringLiteral("SELECT max(ID) FROM Obras")); }, 2},
        {"the same read with other values", false, [&] { a.scalar(nome, {2}); }, 2},
        {"a transaction that writes", false,
         [&] {
             Transaction t(a);
             a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Obra %1").arg(++escritas), 1});
             t.commit();
         },
         2},
        {"the read transaction's end", true, [] {}, 2},
        {"a part of the read transaction begun", true, [&] { a.beginTrans(); }, 2},
        {"the reads said ahead again, but one", false, [&] { a.readAhead({{nome, {1}}}); }, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::optional<ReadTransaction> leitura;
        if (c.naLeitura)
            leitura.emplace(a);
        // The read transaction's first statement, so that its end below sends something.
        if (c.naLeitura)
            a.scalar(QStringLiteral("SELECT 1"));
        a.readAhead({{nome, {1}}, {quantas}});
        c.entretanto();
        if (c.nome == std::string_view("the read transaction's end"))
            leitura.reset();
        const quint64 antes = serverExchanges();
        const QString lido = a.scalar(nome, {1}).toText();
        const qint64 contadas = a.scalar(quantas).toLong();
        EXPECT_EQ(serverExchanges() - antes, c.trocas);
        if (a.transactionDepth() > 1)
            a.commitTrans();
        leitura.reset();
        Database b = Database::openServer(endereco);
        EXPECT_EQ(lido, b.scalar(nome, {1}).toText()) << "what is there now";
        EXPECT_EQ(contadas, b.scalar(quantas).toLong());
    }
}

// A read said ahead that the server refuses is refused when it is asked, in the very words it is
// refused in alone, naming the statement; the reads before it keep their answers, those after it
// run when asked, and a read transaction goes on as it would have.
TEST_F(SoServidor, AReadSentAheadThatIsRefusedIsToldAsAlone)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("adiante_recusadas"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    const AheadRead antes{QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}};
    const AheadRead depois{QStringLiteral("SELECT count(*) FROM Obras")};
    const std::vector<AheadRead> recusadas = {
        {QStringLiteral("SELECT Nome FROM Nenhuma WHERE ID = ?"), {1}},
        {QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {QStringLiteral("um")}},
        {QStringLiteral("SELECT 1 / (count(*) - 1) FROM Obras")},
    };
    const auto recusa = [&](const AheadRead &l) {
        try {
            RowReader r(a, l.sql, l.params);
            r.next();
        } catch (const DbError &e) {
            return std::pair(e.code(), e.text());
        }
        ADD_FAILURE() << l.sql.toStdString() << " ran";
        return std::pair(ErrorCode::Other, QString());
    };
    for (const AheadRead &r : recusadas) {
        SCOPED_TRACE(r.sql.toStdString());
        const auto sozinha = recusa(r);
        EXPECT_TRUE(sozinha.second.contains(r.sql)) << sozinha.second.toStdString();
        for (const bool naLeitura : {false, true}) {
            std::optional<ReadTransaction> leitura;
            if (naLeitura)
                leitura.emplace(a);
            a.readAhead({antes, r, depois});
            const quint64 trocas = serverExchanges();
            EXPECT_EQ(a.scalar(antes.sql, antes.params).toText(), QStringLiteral("Escola"));
            EXPECT_EQ(serverExchanges() - trocas, 0u) << "the read before it kept its answer";
            EXPECT_EQ(recusa(r), sozinha);
            if (!naLeitura) {
                EXPECT_EQ(a.scalar(depois.sql).toLong(), 1);
            }
        }
        // A read transaction whose read was refused but not asked goes on.
        {
            const ReadTransaction leitura(a);
            a.readAhead({antes, r, depois});
            EXPECT_EQ(a.scalar(antes.sql, antes.params).toText(), QStringLiteral("Escola"));
            EXPECT_EQ(a.scalar(depois.sql).toLong(), 1);
        }
    }
}

// A statement the server refuses, sent with others, is refused as it names it, and the connection
// goes on: outside a transaction, and inside one that writes, which reads on and commits.
TEST_F(SoServidor, ARefusedStatementIsSaidAsItIsAndTheConnectionGoesOn)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("recusadas"));
    Database a = Database::openServer(endereco);
    criaObras(a);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    struct Recusa
    {
        const char *sql;
        Params valores;
        ErrorCode code;
    };
    const std::vector<Recusa> recusas = {
        {"SELECT Nome FROM Nenhuma WHERE ID = ?", {1}, ErrorCode::NoSuchTable},
        {"SELECT Nada FROM Obras", {}, ErrorCode::NoSuchField},
        {"SELECT Nome FROM Obras WHERE ID = ?", {QStringLiteral("um")}, ErrorCode::WrongType},
    };
    const auto recusada = [](const Recusa &r, const std::function<void()> &corre) {
        try {
            corre();
            ADD_FAILURE() << r.sql << " ran";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), r.code) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(r.sql))) << "it names the statement: " << e.text().toStdString();
        }
    };
    const auto todas = [&](const QString &nome) {
        for (const Recusa &r : recusas) {
            recusada(r, [&] { a.scalar(QString::fromLatin1(r.sql), r.valores); });
            recusada(r, [&] {
                RowReader l(a, QString::fromLatin1(r.sql), r.valores);
                l.next();
            });
            EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}).toText(), nome) << r.sql;
        }
    };
    todas(QStringLiteral("Escola"));
    // A look at what a statement would write prepares it only, and is refused as a run would be.
    recusada(recusas.front(), [&] { a.writesOf(QString::fromLatin1(recusas.front().sql)); });
    recusada({"INSERT INTO Nenhuma (Nome) VALUES (?)", {}, ErrorCode::NoSuchTable},
             [&] { a.execute(NewRecord(), QStringLiteral("INSERT INTO Nenhuma (Nome) VALUES (?)"), {QStringLiteral("X")}); });
    recusada({"UPDATE Nenhuma SET Nome = ?", {}, ErrorCode::NoSuchTable},
             [&] { a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Nenhuma SET Nome = ?"), {QStringLiteral("X")}); });
    EXPECT_EQ(a.transactionDepth(), 0);
    {
        Transaction escrita(a);
        a.execute(Replacement::batch("a test's batch"), QStringLiteral("UPDATE Obras SET Nome = ? WHERE ID = ?"), {QStringLiteral("Liceu"), 1});
        todas(QStringLiteral("Liceu"));
        escrita.commit();
    }
    Database b = Database::openServer(endereco);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {1}).toText(), QStringLiteral("Liceu")) << "the write was committed";
}

TEST_F(SoServidor, AConnectionLostMidSaveUndoesItWholeAndTheNextActionConnectsAgain)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("perdida"));
    Database a = Database::openServer(endereco);
    Database b = Database::openServer(endereco);
    TableDef t;
    t.name = QStringLiteral("Obras");
    t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 20), FieldDef::longField(QStringLiteral("Numero"))};
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    a.createTable(t);
    a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Escola")});
    const qint64 id = a.lastInsertId();
    const Value processo = a.scalar(QStringLiteral("SELECT pg_backend_pid()"));

    std::optional<LoadedRecord> r = LoadedRecord::load(a, QStringLiteral("Obras"), QStringLiteral("ID"), id, {QStringLiteral("Nome")});
    ASSERT_TRUE(r);
    r->set(QStringLiteral("Nome"), QStringLiteral("Liceu"));
    try {
        r->save(a, {}, [&](Database &db, const Value &) {
            db.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES (?)"), {QStringLiteral("Linha")});
            // The server goes away for this connection before the save ends.
            b.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo});
        });
        ADD_FAILURE() << "the save reported success";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::ConnectionLost) << e.text().toStdString();
    }
    EXPECT_EQ(a.transactionDepth(), 0);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Escola"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 1) << "nothing of the save is left";
    // The next action connects again, on its own.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Escola"));
    EXPECT_NE(a.scalar(QStringLiteral("SELECT pg_backend_pid()")), processo);
    EXPECT_TRUE(r->save(a).saved());
}

// What the server could not do is said in its own words: a door's check it could not make (the
// table gone since the statement was prepared), a counter asked inside a transaction a failure
// broke. A session that has inserted nothing yet has no counter, as a file before its first insert.
TEST_F(SoServidor, AFailureIsSaidInTheServersOwnWords)
{
    const ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("causas"));
    Database a = Database::openServer(endereco);
    Database b = Database::openServer(endereco);
    TableDef t;
    t.name = QStringLiteral("Obras");
    t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 5)};
    t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    a.createTable(t);
    EXPECT_EQ(a.lastInsertId(), 0) << "no counter taken yet";

    const QString apaga = QStringLiteral("DELETE FROM Obras WHERE ID = ?");
    EXPECT_EQ(a.execute(ConfirmedDelete(QStringLiteral("ID")), apaga, {1}), 0);
    b.execute(Replacement::schemaUpgrade("a test's table taken away"), QStringLiteral("DROP TABLE Obras"));
    try {
        a.execute(Replacement::scratch("a test's check"), apaga, {1});
        ADD_FAILURE() << "the delete passed";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("does not exist"))) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QLatin1String("changes the schema"))) << e.text().toStdString();
    }

    Transaction tr(a);
    EXPECT_THROW(a.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nada) VALUES (1)")), DbError);
    try {
        const qint64 id = a.lastInsertId();
        ADD_FAILURE() << "the counter answered " << id;
    } catch (const DbError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("aborted"))) << e.text().toStdString();
    }
}

TEST_F(SoServidor, ThePasswordComesFromTheKeyringAndNeverShows)
{
    const std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback) << "the script names the loopback address beside the socket";
    const QString senha = servidorteste::palavraPasse();
    secrets::secretStore().remove(loopback->secretKey());
    try {
        Database::openServer(*loopback);
        ADD_FAILURE() << "connected without the password";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen);
    }
    ASSERT_TRUE(secrets::secretStore().write(loopback->secretKey(), senha));
    Database db = Database::open(loopback->toText());
    EXPECT_TRUE(db.isOnServer());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 1 + 1")).toLong(), 2);
    EXPECT_FALSE(db.path().contains(senha)) << "the address it shows carries no password";
    secrets::secretStore().remove(loopback->secretKey());

    // An address that carries a password is refused, without repeating it.
    QString comSenha = loopback->toText();
    comSenha.replace(QStringLiteral("brevantix@"), QStringLiteral("brevantix:segredo@"));
    try {
        Database::open(comSenha);
        ADD_FAILURE() << "opened an address with a password in it";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen);
        EXPECT_FALSE(e.text().contains(QLatin1String("segredo")));
        EXPECT_FALSE(e.detail().contains(QLatin1String("segredo")));
    }
}

TEST_F(SoServidor, AFirmsCaAsksForTheServersCertificateAndAServerWithoutOneIsRefused)
{
    std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback);
    ASSERT_TRUE(secrets::secretStore().write(loopback->secretKey(), servidorteste::palavraPasse()));
    // The tests' server offers no TLS: without a CA the connection takes what is offered, with one
    // it insists on a certificate the CA vouches for.
    EXPECT_TRUE(Database::openServer(*loopback).isOpen());
    loopback->caFile = QDir(QDir::tempPath()).filePath(QStringLiteral("bvx-ca-that-is-not-there.pem"));
    try {
        Database::openServer(*loopback);
        ADD_FAILURE() << "connected without checking the server";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen);
        EXPECT_FALSE(e.detail().isEmpty()) << "the client library's reason goes with it";
    }
    secrets::secretStore().remove(loopback->secretKey());
}

} // namespace
