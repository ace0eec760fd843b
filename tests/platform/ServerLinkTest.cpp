// A link to the server that goes silent (a network dropped without a word) is told lost within
// the link's bound, nothing of what was under way is taken as done, and the next action once the
// link speaks again connects anew. The link runs through a relay of the test's own on loopback.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/secrets/SecretStore.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace db;

constexpr int kSilencio = 1500; // the link's bound for this test, in ms

// Passes bytes both ways between each connection it accepts and the server, until told to go
// silent: then it passes nothing, and closes nothing, as a dropped network does.
class Retransmissor
{
public:
    explicit Retransmissor(int portaServidor) : m_portaServidor(portaServidor)
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), n) == 0 && ::listen(m_escuta, 8) == 0
            && ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            m_porta = ntohs(a.sin_port);
        m_fio = std::thread([this] { corre(); });
    }
    ~Retransmissor()
    {
        m_fim = true;
        m_fio.join();
        for (int s : m_abertos)
            ::close(s);
        ::close(m_escuta);
    }
    int porta() const { return m_porta; }
    void silencia(bool s) { m_silencio = s; }

private:
    int ligaServidor() const
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(m_portaServidor));
        if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }
    void corre()
    {
        std::vector<std::pair<int, int>> pares;
        while (!m_fim) {
            std::vector<pollfd> fds{{m_escuta, POLLIN, 0}};
            if (!m_silencio)
                for (const auto &[c, s] : pares) {
                    fds.push_back({c, POLLIN, 0});
                    fds.push_back({s, POLLIN, 0});
                }
            if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int c = ::accept(m_escuta, nullptr, nullptr);
                const int s = c >= 0 ? ligaServidor() : -1;
                if (s >= 0) {
                    pares.emplace_back(c, s);
                    m_abertos.push_back(c);
                    m_abertos.push_back(s);
                } else if (c >= 0) {
                    ::close(c);
                }
            }
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                const auto &par = pares[(i - 1) / 2];
                const int para = fds[i].fd == par.first ? par.second : par.first;
                char bytes[16384];
                const ssize_t n = ::read(fds[i].fd, bytes, sizeof bytes);
                if (n > 0)
                    (void)!::write(para, bytes, std::size_t(n));
                else
                    ::shutdown(para, SHUT_WR);
            }
        }
    }

    int m_portaServidor;
    int m_escuta = -1;
    int m_porta = 0;
    std::vector<int> m_abertos;
    std::atomic<bool> m_silencio{false};
    std::atomic<bool> m_fim{false};
    std::thread m_fio;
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
        endereco = *loopback;
        endereco.port = retransmissor->porta();
        endereco.schema = esquema.schema;
        ASSERT_TRUE(secrets::secretStore().write(endereco.secretKey(), servidorteste::palavraPasse()));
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
        closeIdleServerConnections(0);
        retransmissor.reset();
        secrets::secretStore().remove(endereco.secretKey());
        setServerSilenceForTests(20000);
    }

    std::optional<Retransmissor> retransmissor;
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
    relogio.restart();
    EXPECT_THROW(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")), DbError) << "the link is still silent";
    EXPECT_LT(relogio.elapsed(), 3 * kSilencio);

    // Once the link speaks, the next action connects again; the save left nothing behind.
    retransmissor->silencia(false);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Escola"));
    EXPECT_TRUE(r->save(a).saved());
    EXPECT_EQ(direto.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE ID = ?"), {id}).toText(), QStringLiteral("Liceu"));
}

} // namespace
