// A database server that turns the program away says so in its own language, which need not be
// English: the user is told why by the server's error code and the client library's state, in the
// user's language, naming the user and the server, and never as a file that cannot be opened.

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/secrets/SecretStore.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace db;

class RecusaServidorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (servidorteste::endereco())
            espanhol = servidorteste::ServidorProprio::inicia(QStringLiteral("es"), porque).release();
    }
    static void TearDownTestSuite()
    {
        delete espanhol;
        espanhol = nullptr;
    }
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        idioma = IdiomaActual;
        IdiomaActual = 1;
    }
    void TearDown() override { IdiomaActual = idioma; }

    // The failure of an open that must fail.
    static std::optional<DbError> falhaAoAbrir(const ServerAddress &a)
    {
        try {
            Database::open(a.toText());
            ADD_FAILURE() << "opened " << a.toText().toStdString();
        } catch (const DbError &e) {
            return e;
        }
        return std::nullopt;
    }
    static QString servidor(const ServerAddress &a) { return QStringLiteral("%1:%2").arg(a.host).arg(a.port); }

    static inline servidorteste::ServidorProprio *espanhol = nullptr;
    static inline QString porque;
    float idioma = 1;
};

#define BVX_PRECISA_SERVIDOR_ESPANHOL()                                                                                          \
    do {                                                                                                                         \
        BVX_PRECISA_SERVIDOR();                                                                                                  \
        ASSERT_TRUE(espanhol) << "the server in Spanish did not start: " << porque.toStdString();                               \
    } while (false)

// Before, each read "the file does not exist, cannot be opened or is not a database", or the window
// "Could not open the file: postgresql://…": the program looked for English words in what a
// server in Spanish said.
TEST_F(RecusaServidorTest, AServerInSpanishRefusingThePasswordTheUserOrTlsIsToldByItsCode)
{
    BVX_PRECISA_SERVIDOR_ESPANHOL();
    ServerAddress senhaErrada = espanhol->loopback;
    ServerAddress desconhecido = espanhol->socket;
    desconhecido.user = QStringLiteral("nadie");
    ServerAddress semTls = espanhol->loopback;
    semTls.unencryptedAllowed = false;
    ServerAddress semBase = espanhol->loopback;
    semBase.database = QStringLiteral("no_hay");
    struct Caso
    {
        const char *nome;
        ServerAddress endereco;
        QString senha;
        QString diz;
    };
    const Caso casos[] = {
        {"a wrong password", senhaErrada, QStringLiteral("errada"),
         Linguagens2::Traduz(16470).arg(senhaErrada.user, servidor(senhaErrada) + QStringLiteral("/") + senhaErrada.database)},
        {"a user the server does not know", desconhecido, {},
         Linguagens2::Traduz(17530).arg(desconhecido.user, servidor(desconhecido) + QStringLiteral("/") + desconhecido.database)},
        {"TLS refused", semTls, espanhol->palavraPasse,
         Linguagens2::Traduz(17534).arg(semTls.user, servidor(semTls) + QStringLiteral("/") + semTls.database)},
        {"a database the server does not have", semBase, espanhol->palavraPasse,
         Linguagens2::Traduz(17532).arg(semBase.user, servidor(semBase), semBase.database)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.senha.isEmpty()) {
            ASSERT_TRUE(secrets::secretStore().write(c.endereco.secretKey(), c.senha));
        }
        const std::optional<DbError> e = falhaAoAbrir(c.endereco);
        secrets::secretStore().remove(c.endereco.secretKey());
        ASSERT_TRUE(e);
        ASSERT_TRUE(Linguagens2::TextoEntradaRecusada(*e)) << e->detail().toStdString();
        EXPECT_EQ(*Linguagens2::TextoEntradaRecusada(*e), c.diz) << e->detail().toStdString();
        EXPECT_NE(Linguagens2::CausaTraduzida(*e), Linguagens2::Traduz(7603));
        // The server said it in Spanish, as the case means.
        EXPECT_FALSE(e->detail().contains(QLatin1String("password authentication failed")) || e->detail().contains(QLatin1String("does not exist")))
            << e->detail().toStdString();
    }
}

// Before, a write refused to a role its administrator let only read said "Could not save".
TEST_F(RecusaServidorTest, ARoleThatMayOnlyReadIsToldSoNamingTheUserAndTheServer)
{
    BVX_PRECISA_SERVIDOR();
    const ServerAddress dono = servidorteste::esquemaProprio(QStringLiteral("so_leitura"));
    const QString outro = servidorteste::outroPapel();
    Database::openServer(dono).executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE %1.Obras (ID integer PRIMARY KEY, Obra text); "
                                                                           "GRANT USAGE ON SCHEMA %1 TO %2; GRANT SELECT ON %1.Obras TO %2")
                                                                .arg(dono.schema, outro));
    Database::openServer(dono).execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (ID, Obra) VALUES (?, ?)"), {1, QStringLiteral("OB-1")});
    ServerAddress leitor = dono;
    leitor.user = outro;
    Database base = Database::openServer(leitor);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 1);
    const QString onde = servidor(leitor) + QStringLiteral("/") + leitor.database;
    // A new row, and the shared save of one loaded, whose write goes with its commit.
    const std::function<void()> escritas[] = {
        [&] { base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (ID, Obra) VALUES (?, ?)"), {2, QStringLiteral("OB-2")}); },
        [&] {
            std::optional<LoadedRecord> obra = LoadedRecord::load(base, QStringLiteral("Obras"), QStringLiteral("ID"), 1, {QStringLiteral("Obra")});
            ASSERT_TRUE(obra);
            obra->set(QStringLiteral("Obra"), QStringLiteral("OB-9"));
            obra->save(base);
        },
    };
    for (const auto &escreve : escritas) {
        try {
            escreve();
            ADD_FAILURE() << "a role that may only read wrote";
        } catch (const DbError &e) {
            EXPECT_EQ(MensagemGravacao::TextoFalha(e), Linguagens2::Traduz(17538).arg(outro, onde)) << e.text().toStdString();
            EXPECT_EQ(Linguagens2::CausaTraduzida(e), Linguagens2::Traduz(17543).arg(outro, onde));
        }
    }
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Obra FROM Obras WHERE ID = 1")).toText(), QStringLiteral("OB-1"));
}

// Before, a firm database the server lacks read "Could not open the file: postgresql://…".
TEST_F(RecusaServidorTest, AFirmDatabaseTheServerLacksIsADatabaseOfThatServer)
{
    BVX_PRECISA_SERVIDOR();
    ServerAddress a = *servidorteste::endereco();
    a.schema = QStringLiteral("brevantix_nao_ha");
    const std::optional<DbError> e = falhaAoAbrir(a);
    ASSERT_TRUE(e);
    EXPECT_EQ(Linguagens2::TextoEntradaRecusada(*e).value_or(QString()),
              Linguagens2::Traduz(17533).arg(a.user, servidor(a) + QStringLiteral("/") + a.database, a.schema));
    EXPECT_EQ(Linguagens2::CausaTraduzida(*e), Linguagens2::Traduz(17541).arg(a.schema, servidor(a) + QStringLiteral("/") + a.database));
}

} // namespace
