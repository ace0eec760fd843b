// A link to the server that goes silent (a network dropped without a word) is told lost within
// the link's bound, nothing of what was under way is taken as done, and the next action once the
// link speaks again connects anew; a wait that lasts is told to the program as it lasts and as it
// ends. The link runs through a relay of the tests' own on loopback.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/Retransmissor.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <atomic>
#include <optional>
#include <vector>

namespace {

using namespace db;

constexpr int kSilencio = 1500; // the link's bound for this test, in ms

// What the program is told of the waits: each wait's beginning ('+') and end ('-'), with the port
// of the server it names and the test's clock at the time.
struct Esperas final : ServerWaitObserver
{
    struct Vista
    {
        char tipo;
        int porta;
        qint64 quando;
    };
    std::vector<Vista> vistas;
    const std::atomic<qint64> *relogio = nullptr;

    void serverWaitBegins(const ServerAddress &s) noexcept override { vistas.push_back({'+', s.port, agora()}); }
    void serverWaitEnds(const ServerAddress &s) noexcept override { vistas.push_back({'-', s.port, agora()}); }
    qint64 agora() const { return relogio ? relogio->load() : -1; }
    // "+-+-": each wait told begun, then ended.
    std::string ordem() const
    {
        std::string o;
        for (const Vista &v : vistas)
            o += v.tipo;
        return o;
    }
};

class LigacaoSilenciosa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        const std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
        ASSERT_TRUE(loopback);
        const ServerAddress esquema = servidorteste::esquemaProprio(QStringLiteral("ligacao_silenciosa"));
        setServerSilenceForTests(kSilencio);
        retransmissor.emplace(loopback->port);
        ASSERT_NE(retransmissor->porta(), 0);
        endereco = retransmissor->endereco(esquema);
        direto = Database::openServer(esquema);
        TableDef t;
        t.name = QStringLiteral("Obras");
        t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Nome"), 20)};
        t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        direto.createTable(t);
        direto.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES ('Escola')"));
        id = direto.lastInsertId();
    }
    void TearDown() override
    {
        setServerWaitObserver(nullptr);
        setServerWaitClockForTests({});
        closeIdleServerConnections(0);
        retransmissor.reset();
        setServerSilenceForTests(20000);
    }

    std::optional<servidorteste::Retransmissor> retransmissor;
    ServerAddress endereco;
    Database direto;
    qint64 id = 0;
};

TEST_F(LigacaoSilenciosa, ASilentLinkIsToldLostWithinItsBoundAndNothingIsTakenAsSaved)
{
    Database a = Database::openServer(endereco);
    std::optional<LoadedRecord> r = LoadedRecord::load(a, QStringLiteral("Obras"), QStringLiteral("ID"), id, {QStringLiteral("Nome")});
    ASSERT_TRUE(r);
    r->set(QStringLiteral("Nome"), QStringLiteral("Liceu"));

    Esperas esperas;
    serverWorkDone();
    setServerWaitObserver(&esperas);
    retransmissor->silencia(true);
    QElapsedTimer relogio;
    relogio.start();
    try {
        r->save(a);
        ADD_FAILURE() << "told saved over a silent link";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::ConnectionLost) << e.text().toStdString();
    }
    EXPECT_LT(relogio.elapsed(), 3 * kSilencio);
    serverWorkDone();
    relogio.restart();
    EXPECT_THROW(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")), DbError) << "the link is still silent";
    EXPECT_LT(relogio.elapsed(), 3 * kSilencio);
    serverWorkDone();
    // The wait on the silent link was told as it lasted and told ended once the work that met
    // the link given up was done.
    ASSERT_FALSE(esperas.vistas.empty());
    EXPECT_EQ(esperas.ordem().substr(0, 2), "+-");
    EXPECT_EQ(esperas.ordem().size() % 2, 0u) << esperas.ordem();
    for (const Esperas::Vista &v : esperas.vistas)
        EXPECT_EQ(v.porta, endereco.port);
    setServerWaitObserver(nullptr);

    // Once the link speaks, the next action connects again; the save left nothing behind.
    retransmissor->silencia(false);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Escola"));
    EXPECT_TRUE(r->save(a).saved());
    EXPECT_EQ(direto.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Liceu"));
}

// A wait is told once it has lasted half a second by the layer's clock, and told ended once the
// work it was part of is done; a shorter one is not told at all. The relay moves the test's clock
// on as it passes the answer of the statement's first exchange.
TEST_F(LigacaoSilenciosa, AWaitIsToldOnceItHasLastedHalfASecondAndAgainAsTheWorkIsDone)
{
    Database a = Database::openServer(endereco);
    ASSERT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 1);
    std::atomic<qint64> agora{1000};
    setServerWaitClockForTests([&agora] { return agora.load(); });
    Esperas esperas;
    esperas.relogio = &agora;
    setServerWaitObserver(&esperas);

    struct Caso
    {
        qint64 espera; // how long the answer takes, by the test's clock
        const char *ordem;
    };
    const Caso casos[] = {{0, ""}, {300, ""}, {kServerWaitNoticeMs - 1, ""}, {kServerWaitNoticeMs, "+-"}, {2000, "+-"}};
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.espera);
        serverWorkDone();
        esperas.vistas.clear();
        const qint64 antes = agora.load();
        retransmissor->antesDaProximaResposta([&agora, &caso] { agora += caso.espera; });
        // A statement of its own each time, so that every one is prepared, sent and answered.
        const QString sql = QStringLiteral("SELECT Nome FROM Obras WHERE ID = ? AND %1 = %1").arg(++n);
        EXPECT_EQ(a.scalar(sql, {id}).toText(), QStringLiteral("Escola"));
        serverWorkDone();
        EXPECT_EQ(esperas.ordem(), caso.ordem);
        for (const Esperas::Vista &v : esperas.vistas) {
            EXPECT_EQ(v.porta, endereco.port);
            EXPECT_EQ(v.quando, antes + caso.espera);
        }
    }
    setServerWaitObserver(nullptr);
}

// Logging in is a wait too, told as the statements' waits are: once it has lasted half a second,
// and told ended once as the work is done, let in or refused; a shorter one is not told at all. A
// login the link stops answering ends as it did, given up at its bound and told ended. Both logins
// are timed: the one watching for a request of the password in clear, where the firm allows this
// server no encryption, and the one where TLS is required (which the tests' server, offering
// none, refuses). The relay moves the test's clock on as it passes the server's first answer.
TEST_F(LigacaoSilenciosa, ALoginIsToldAsOneWaitOnceItHasLastedHalfASecond)
{
    std::atomic<qint64> agora{1000};
    Esperas esperas;
    esperas.relogio = &agora;
    setServerWaitObserver(&esperas);
    ServerAddress comCifra = endereco;
    comCifra.unencryptedAllowed = false;
    for (const ServerAddress &a : {endereco, comCifra}) {
        const bool entra = a.unencryptedAllowed;
        SCOPED_TRACE(entra ? "watched login" : "TLS required");
        // A new connection each time; what the server said when it refused.
        const auto liga = [&a] {
            closeIdleServerConnections(0);
            try {
                Database::openServer(a);
                return QString();
            } catch (const DbError &e) {
                EXPECT_EQ(e.code(), ErrorCode::CantOpen) << e.text().toStdString();
                EXPECT_FALSE(e.detail().isEmpty());
                return e.detail();
            }
        };
        setServerWaitClockForTests([&agora] { return agora.load(); });
        for (const qint64 espera : {qint64(0), qint64(300), qint64(kServerWaitNoticeMs - 1), qint64(kServerWaitNoticeMs), qint64(2000)}) {
            SCOPED_TRACE(espera);
            serverWorkDone();
            esperas.vistas.clear();
            const qint64 antes = agora.load();
            retransmissor->antesDaProximaResposta([&agora, espera] { agora += espera; });
            const QString recusa = liga();
            serverWorkDone();
            EXPECT_EQ(recusa.isEmpty(), entra) << recusa.toStdString();
            if (!entra) {
                EXPECT_TRUE(recusa.contains(QLatin1String("SSL"))) << "refused as the library refuses it: " << recusa.toStdString();
            }
            EXPECT_EQ(esperas.ordem(), espera >= kServerWaitNoticeMs ? "+-" : "");
            for (const Esperas::Vista &v : esperas.vistas) {
                EXPECT_EQ(v.porta, endereco.port);
                EXPECT_EQ(v.quando, antes + espera);
            }
        }

        // Every reading of the clock finds the login longer than half a second.
        serverWorkDone();
        esperas.vistas.clear();
        setServerWaitClockForTests([&agora] { return agora += kServerWaitNoticeMs; });
        retransmissor->silencia(true);
        QElapsedTimer relogio;
        relogio.start();
        const QString perdida = liga();
        serverWorkDone();
        retransmissor->silencia(false);
        EXPECT_TRUE(perdida.contains(QLatin1String("did not answer"))) << perdida.toStdString();
        EXPECT_LT(relogio.elapsed(), 3 * kSilencio);
        EXPECT_EQ(esperas.ordem(), "+-");
    }
    setServerWaitObserver(nullptr);
}

} // namespace
