// A build that names the firm databases it is about to open has their logins made at once, ahead
// of its opens: each open that follows takes a connection made ahead and logs in no more. The
// password is asked as an open asks it (once a server, on the program's thread), what cannot log
// in is left to the open to tell as before, files are left alone and the pool keeps its bounds.

#include "platform/db/ServerLoginsAhead.h"

#include "platform/db/Recordset.h"
#include "platform/secrets/SecretStore.h"
#include "support/Fixture.h"
#include "support/Retransmissor.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <optional>

namespace {

using namespace db;

class LoginsAntecipados : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        closeIdleServerConnections(0);
    }
    void TearDown() override
    {
        setServerPasswordPrompt({});
        setServerWaitObserver(nullptr);
        setServerWaitClockForTests({});
        closeIdleServerConnections(0);
    }

    // Schemas of their own, each with a table, their connections closed.
    static std::vector<ServerAddress> esquemas(const QString &nome, int n, const std::optional<ServerAddress> &por = std::nullopt)
    {
        std::vector<ServerAddress> out;
        for (int i = 0; i < n; ++i) {
            ServerAddress a = servidorteste::esquemaProprio(QStringLiteral("%1_%2").arg(nome).arg(i));
            Database::openServer(a).executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE Obras (ID integer PRIMARY KEY, Nome text)"));
            if (por) {
                const QString esquema = a.schema;
                a = *por;
                a.schema = esquema;
            }
            out.push_back(a);
        }
        closeIdleServerConnections(0);
        return out;
    }
    static QStringList caminhos(const std::vector<ServerAddress> &enderecos)
    {
        QStringList out;
        for (const ServerAddress &a : enderecos)
            out << a.toText();
        return out;
    }
    // Opens each and reads from it: the logins that cost.
    static quint64 loginsAoAbrir(const std::vector<ServerAddress> &enderecos)
    {
        const quint64 antes = serverConnectionsMade();
        for (const ServerAddress &a : enderecos) {
            Database d = Database::open(a.toText());
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 0);
        }
        return serverConnectionsMade() - antes;
    }
    // An open the server refuses: it fails with the server's words.
    static void abreRecusada(const ServerAddress &a)
    {
        try {
            Database::open(a.toText());
            ADD_FAILURE() << "opened";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrorCode::CantOpen);
            EXPECT_TRUE(e.detail().contains(QLatin1String("password"))) << e.detail().toStdString();
        }
    }
};

TEST_F(LoginsAntecipados, TheOpensThatFollowTakeTheLoginsMadeAheadAndFilesAreLeftAlone)
{
    const std::vector<ServerAddress> enderecos = esquemas(QStringLiteral("adiante"), 3);
    QTemporaryDir pasta;
    const QString ficheiro = QDir(pasta.path()).filePath(QStringLiteral("carvelo.metas"));
    const QString semFicheiro = QDir(pasta.path()).filePath(QStringLiteral("carvelo.aval"));
    {
        QFile f(ficheiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not touched");
    }
    QStringList pedidos = caminhos(enderecos);
    pedidos << enderecos.front().toText() << ficheiro << semFicheiro << QString() << QStringLiteral("postgresql://");

    quint64 antes = serverConnectionsMade();
    logInAhead(pedidos);
    EXPECT_EQ(serverConnectionsMade() - antes, 3u) << "one login a database, the same path twice once";
    EXPECT_EQ(idleServerConnections(), 3);
    EXPECT_FALSE(QFile::exists(semFicheiro));
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not touched"));

    // Taken as any idle connection is: its check goes with its first statement, in one exchange.
    const quint64 trocas = serverExchanges();
    EXPECT_EQ(loginsAoAbrir(enderecos), 0u);
    EXPECT_EQ(serverExchanges() - trocas, enderecos.size());

    // Connections waiting already: nothing more is made, nothing asked.
    antes = serverConnectionsMade();
    const quint64 antesTrocas = serverExchanges();
    logInAhead(pedidos);
    EXPECT_EQ(serverConnectionsMade(), antes);
    EXPECT_EQ(serverExchanges(), antesTrocas);
}

// However many are asked, the pool keeps no more than it would keep of its own.
TEST_F(LoginsAntecipados, NoLoginIsMadePastThePoolsBound)
{
    const std::vector<ServerAddress> cheios = esquemas(QStringLiteral("cheio"), 4);
    const std::vector<ServerAddress> pedidos = esquemas(QStringLiteral("pedido"), 2);
    {
        std::vector<Database> abertas;
        for (const ServerAddress &a : cheios)
            for (int i = 0; i < 4; ++i)
                abertas.push_back(Database::openServer(a));
    }
    ASSERT_EQ(idleServerConnections(), 16);
    const quint64 antes = serverConnectionsMade();
    logInAhead(caminhos(pedidos));
    EXPECT_EQ(serverConnectionsMade(), antes);
    EXPECT_EQ(idleServerConnections(), 16);
    Database::openServer(pedidos.front()).close(); // lent an idle one of another schema
    const Database semLugar = Database::openServer(cheios.front()); // room for one now
    logInAhead(caminhos(pedidos));
    EXPECT_EQ(serverConnectionsMade() - antes, 1u) << "the one whose address had no idle connection";
    EXPECT_EQ(idleServerConnections(), 16);
}

// Through the relay, each chunk held for a while each way as on an office link, logging four in
// ahead takes about as long as logging one in, not four times as long.
TEST_F(LoginsAntecipados, TheLoginsAreMadeAtOnce)
{
    const std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback);
    servidorteste::Retransmissor rede(loopback->port);
    rede.defineAtraso(40);
    const std::vector<ServerAddress> enderecos = esquemas(QStringLiteral("juntos"), 4, rede.endereco(*loopback));
    QElapsedTimer relogio;
    relogio.start();
    logInAhead({enderecos.front().toText()});
    const qint64 um = relogio.restart();
    ASSERT_EQ(idleServerConnections(), 1);
    closeIdleServerConnections(0);
    relogio.restart();
    logInAhead(caminhos(enderecos));
    const qint64 quatro = relogio.elapsed();
    EXPECT_EQ(idleServerConnections(), 4);
    EXPECT_LT(quatro, 2 * um) << "one login after another: " << um << " ms for one, " << quatro << " ms for four";
    EXPECT_EQ(loginsAoAbrir(enderecos), 0u);
}

// The logins' wait is the program's one wait: told once, on its own thread, begun and ended with
// the work.
TEST_F(LoginsAntecipados, TheWaitForTheLoginsIsToldOnceOnTheProgramsThread)
{
    struct Esperas final : ServerWaitObserver
    {
        std::string ordem;
        bool foraDoPrograma = false;
        void serverWaitBegins(const ServerAddress &) noexcept override { vista('+'); }
        void serverWaitEnds(const ServerAddress &) noexcept override { vista('-'); }
        void vista(char c)
        {
            ordem += c;
            foraDoPrograma |= QThread::currentThread() != qApp->thread();
        }
    } esperas;
    const std::vector<ServerAddress> enderecos = esquemas(QStringLiteral("aviso"), 3);
    // Every reading of the clock finds the wait longer than half a second.
    std::atomic<qint64> agora{0};
    setServerWaitClockForTests([&agora] { return agora += kServerWaitNoticeMs; });
    serverWorkDone();
    setServerWaitObserver(&esperas);
    logInAhead(caminhos(enderecos));
    serverWorkDone();
    setServerWaitObserver(nullptr);
    EXPECT_EQ(esperas.ordem, "+-");
    EXPECT_FALSE(esperas.foraDoPrograma);
    EXPECT_EQ(idleServerConnections(), 3);
}

// The password as an open takes it: the keyring's; else typed once for the server, on the
// program's thread, and used for every login of it; else none, and the open tells as before.
TEST_F(LoginsAntecipados, ThePasswordIsTheKeyringsOrTypedOnceForTheServer)
{
    const std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback);
    const std::vector<ServerAddress> enderecos = esquemas(QStringLiteral("senha"), 3, *loopback);
    const QString chave = loopback->secretKey();
    struct Caso
    {
        const char *nome;
        std::optional<QString> guardada; // in the keyring
        std::optional<QString> escrita;  // typed when asked; none: no prompt installed
        quint64 feitas;
    };
    const QString certa = servidorteste::palavraPasse();
    const Caso casos[] = {
        {"kept", certa, std::nullopt, 3},
        {"typed", std::nullopt, certa, 3},
        {"typed wrong", std::nullopt, QStringLiteral("errada"), 0},
        {"kept wrong", QStringLiteral("errada"), certa, 0},
        {"none and nobody to ask", std::nullopt, std::nullopt, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        closeIdleServerConnections(0);
        secrets::secretStore().remove(chave);
        if (caso.guardada)
            secrets::secretStore().write(chave, *caso.guardada);
        int perguntas = 0;
        bool foraDoPrograma = false;
        if (caso.escrita)
            setServerPasswordPrompt([&](const ServerAddress &) {
                ++perguntas;
                foraDoPrograma |= QThread::currentThread() != qApp->thread();
                return caso.escrita;
            });
        else
            setServerPasswordPrompt({});
        const quint64 antes = serverConnectionsMade();
        logInAhead(caminhos(enderecos));
        EXPECT_EQ(serverConnectionsMade() - antes, caso.feitas);
        EXPECT_EQ(perguntas, caso.escrita && !caso.guardada ? 1 : 0);
        EXPECT_FALSE(foraDoPrograma);
        EXPECT_EQ(secrets::secretStore().read(chave), caso.feitas ? std::optional<QString>(certa) : caso.guardada);
        if (caso.feitas) {
            EXPECT_EQ(loginsAoAbrir(enderecos), 0u);
            continue;
        }
        // As before: the open tries again, asking again only after a refused password, and
        // fails with the server's words.
        perguntas = 0;
        abreRecusada(enderecos.front());
        EXPECT_EQ(perguntas, caso.escrita && !caso.guardada ? 1 : 0);
    }
    secrets::secretStore().remove(chave);
}

// Logins begun ahead go on while the program does its own work: begun over a link that passes
// nothing yet, the program's thread is not held. The opens that follow take them, logInAhead
// makes none for them meanwhile, and one refused leaves the open to log in and tell why, as it
// always has; a password to be typed is never asked ahead.
TEST_F(LoginsAntecipados, LoginsBegunAheadGoOnWhileTheProgramWorksAndTheOpensTakeThem)
{
    const std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback);
    servidorteste::Retransmissor rede(loopback->port);
    const std::vector<ServerAddress> enderecos = esquemas(QStringLiteral("comecados"), 2, rede.endereco(*loopback));
    rede.silencia(true);
    const quint64 antes = serverConnectionsMade();
    beginLoginsAhead(caminhos(enderecos));
    logInAhead(caminhos(enderecos));
    EXPECT_EQ(idleServerConnections(), 0);
    rede.silencia(false);
    loginsAoAbrir(enderecos);
    EXPECT_EQ(serverConnectionsMade() - antes, 2u) << "an open logged in beside the logins begun ahead";
    EXPECT_EQ(rede.ligacoes(), 2u);

    const QString chave = rede.endereco(*loopback).secretKey();
    const std::optional<QString> certa = secrets::secretStore().read(chave);
    ASSERT_TRUE(certa);
    int perguntas = 0;
    setServerPasswordPrompt([&](const ServerAddress &) {
        ++perguntas;
        return std::optional<QString>(QStringLiteral("errada"));
    });
    for (const bool guardada : {true, false}) {
        SCOPED_TRACE(guardada ? "a wrong password kept" : "none kept");
        closeIdleServerConnections(0);
        secrets::secretStore().remove(chave);
        if (guardada)
            secrets::secretStore().write(chave, QStringLiteral("errada"));
        perguntas = 0;
        beginLoginsAhead({enderecos.front().toText()});
        EXPECT_EQ(perguntas, 0) << "asked ahead";
        abreRecusada(enderecos.front());
        EXPECT_EQ(perguntas, guardada ? 0 : 1) << "the open asked otherwise than it always has";
    }
    secrets::secretStore().write(chave, *certa);
}

// The first reads an open makes, given with the login begun ahead, are asked on the login's thread
// with its check: the open that takes the session a moment later (after one that only asked
// whether the database is there) finds their answers and waits for no exchange. A read the server
// refuses leaves the login standing, and the open meets the refusal as before.
TEST_F(LoginsAntecipados, TheFirstReadsGivenWithALoginComeWithItAndTheOpenWaitsForNone)
{
    const std::vector<ServerAddress> enderecos = esquemas(QStringLiteral("lidos"), 1);
    const QString caminho = enderecos.front().toText();
    Database::openServer(enderecos.front()).execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (ID, Nome) VALUES (7, 'Ponte')"));
    closeIdleServerConnections(0);
    const AheadRead nome{QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {7}};
    beginLoginsAhead({caminho}, {{caminho, {nome}}});
    EXPECT_TRUE(Database::exists(caminho));
    {
        Database d = Database::open(caminho);
        const quint64 antes = serverExchangesOnThisThread();
        d.readAhead({nome});
        EXPECT_EQ(d.scalar(nome.sql, nome.params).toText(), QStringLiteral("Ponte"));
        EXPECT_EQ(serverExchangesOnThisThread(), antes) << "the open asked what the login had read";
        EXPECT_TRUE(d.scalar(nome.sql, {8}).isNull()) << "another value is asked as always";
        EXPECT_GT(serverExchangesOnThisThread(), antes);
    }

    closeIdleServerConnections(0);
    const quint64 logins = serverConnectionsMade();
    const AheadRead recusada{QStringLiteral("SELECT Nome FROM Ausente")};
    beginLoginsAhead({caminho}, {{caminho, {recusada}}});
    Database d = Database::open(caminho);
    EXPECT_THROW(d.scalar(recusada.sql), DbError);
    EXPECT_EQ(d.scalar(nome.sql, nome.params).toText(), QStringLiteral("Ponte"));
    EXPECT_EQ(serverConnectionsMade() - logins, 1u) << "the refused read cost the login";
}

} // namespace
