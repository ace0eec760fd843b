/*
 * Carries bytes between the connections it accepts and the database server, all on one thread that
 * the constructor starts and the destructor joins. That thread's loop polls the listening socket
 * and both sides of every pair, then sends each chunk on at once or queues it with the time it is
 * due. The calls a test makes reach the loop through atomics and one callback under a mutex. The
 * pairs and the queue are the loop's own locals; the destructor reads the list of open sockets
 * after the join, so it needs no lock.
 */
#include "support/Retransmissor.h"

#include "platform/secrets/SecretStore.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>

namespace servidorteste {

Retransmissor::Retransmissor(int portaServidor, int portaPropria) : m_portaServidor(portaServidor)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With portaPropria 0 the port in the address stays 0, and bind then takes any free one.
    if (portaPropria > 0) {
        // The port a relay of an earlier process had: its connections may still linger there.
        const int sim = 1;
        ::setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        a.sin_port = htons(std::uint16_t(portaPropria));
    }
    socklen_t n = sizeof a;
    // getsockname tells which port bind really took. If one of the three calls fails, m_porta
    // stays 0.
    if (::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), n) == 0 && ::listen(m_escuta, 8) == 0
        && ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) == 0)
        m_porta = ntohs(a.sin_port);
    // Started last, since corre uses the listening socket from its first turn.
    m_fio = std::thread([this] { corre(); });
}

Retransmissor::~Retransmissor()
{
    // The flag, the join, then the closing: poll waits 20 ms at most, so the loop soon sees the
    // flag, and no descriptor is closed while the thread may still be using it.
    m_fim = true;
    m_fio.join();
    for (int s : m_abertos)
        ::close(s);
    ::close(m_escuta);
    for (const QString &chave : m_segredos)
        secrets::secretStore().remove(chave);
}

db::ServerAddress Retransmissor::endereco(const db::ServerAddress &esquema)
{
    // Needs a server started for the tests: the optional is read without a look.
    db::ServerAddress a = *enderecoLoopback();
    a.port = m_porta;
    a.schema = esquema.schema;
    // The key is taken once port and schema are set, so the password is filed under the very
    // address returned.
    EXPECT_TRUE(secrets::secretStore().write(a.secretKey(), palavraPasse())) << "the keyring kept no password for the relay's address";
    m_segredos.push_back(a.secretKey());
    return a;
}

void Retransmissor::antesDaProximaResposta(std::function<void()> accao)
{
    // The loop takes the callback from another thread, hence the lock. A callback not yet run is
    // replaced.
    const std::lock_guard<std::mutex> guarda(m_guarda);
    m_antesResposta = std::move(accao);
}

int Retransmissor::ligaServidor() const
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(std::uint16_t(m_portaServidor));
    if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(s);
        // corre then closes the program's connection too, and counts no connection.
        return -1;
    }
    return s;
}

void Retransmissor::corre()
{
    // Pairs are only ever added, so a pair's place here, in falou and in the poll list stays the
    // same.
    std::vector<std::pair<int, int>> pares; // the program's side, the server's side
    std::vector<bool> falou;                // the program spoke last on each pair
    // What is held, in the order it was read: where it goes, when, the bytes (none: the end).
    struct Retido
    {
        int para;
        std::chrono::steady_clock::time_point quando;
        QByteArray bytes;
    };
    // Only the front is looked at. If the delay drops from 50 ms to 5, a new chunk still waits
    // behind the older ones, which keeps the order of the bytes.
    std::deque<Retido> retidos;
    std::vector<int> terminados; // the sides whose end was read
    // Empty bytes stand for the end of one side: only the sending half is shut, so answers can
    // still come the other way.
    const auto passa = [](int para, const QByteArray &bytes) {
        if (bytes.isEmpty())
            ::shutdown(para, SHUT_WR);
        else // a side the program gave up ends the test with no signal
            (void)!::send(para, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL);
    };
    while (!m_fim) {
        while (!retidos.empty() && retidos.front().quando <= std::chrono::steady_clock::now()) {
            passa(retidos.front().para, retidos.front().bytes);
            retidos.pop_front();
        }
        // The milliseconds left are cut down to a whole number, so one is added: 3.4 ms left gives
        // 3 + 1 = 4, and the loop does not wake just before the chunk is due.
        int espera = 20;
        if (!retidos.empty())
            espera = int(std::clamp<qint64>(
                std::chrono::duration_cast<std::chrono::milliseconds>(retidos.front().quando - std::chrono::steady_clock::now()).count() + 1, 0, 20));
        std::vector<pollfd> fds{{m_escuta, POLLIN, 0}};
        // While silent, the pairs are not polled: what arrives stays unread in their sockets and
        // is read once the silence is lifted.
        if (!m_silencio)
            for (const auto &[c, s] : pares) {
                fds.push_back({c, POLLIN, 0});
                fds.push_back({s, POLLIN, 0});
            }
        if (::poll(fds.data(), nfds_t(fds.size()), espera) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int c = ::accept(m_escuta, nullptr, nullptr);
            const int s = c >= 0 ? ligaServidor() : -1;
            if (s >= 0) {
                // Added after the poll list was built, at the end, so the places worked out below
                // still hold; the new pair is polled from the next turn.
                pares.emplace_back(c, s);
                falou.push_back(false);
                ++m_ligacoes;
                m_abertos.push_back(c);
                m_abertos.push_back(s);
            } else if (c >= 0) {
                ::close(c);
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            // Place 0 is the listening socket, then two places a pair: i = 3 and i = 4 both give
            // pair 1, its program side and its server side.
            const auto &par = pares[(i - 1) / 2];
            const bool resposta = fds[i].fd == par.second;
            const int para = resposta ? par.first : par.second;
            char bytes[16384];
            const ssize_t n = ::read(fds[i].fd, bytes, sizeof bytes);
            if (n > 0) {
                // A request answered in three chunks counts one round trip: the first chunk clears
                // the mark, and the other two find it false.
                std::vector<bool>::reference f = falou[(i - 1) / 2];
                if (!resposta)
                    f = true;
                else if (f) {
                    ++m_idasVoltas;
                    f = false;
                }
            }
            if (n > 0 && resposta) {
                m_bytesRespostas += std::uint64_t(n);
                std::function<void()> accao;
                {
                    const std::lock_guard<std::mutex> guarda(m_guarda);
                    // Taken out under the lock but run after its release, so the callback may
                    // itself set the next one.
                    accao = std::exchange(m_antesResposta, {});
                }
                if (accao)
                    accao();
            }
            if (n <= 0) {
                // The end passes once, after what was read before it.
                if (std::find(terminados.begin(), terminados.end(), fds[i].fd) != terminados.end())
                    continue;
                terminados.push_back(fds[i].fd);
            }
            const QByteArray lidos(bytes, n > 0 ? qsizetype(n) : 0);
            // Even with no delay, a chunk joins the queue while others wait there, or it would
            // overtake them.
            if (const int atraso = m_atrasoMs; atraso > 0 || !retidos.empty())
                retidos.push_back({para, std::chrono::steady_clock::now() + std::chrono::milliseconds(atraso), lidos});
            else
                passa(para, lidos);
        }
    }
}

} // namespace servidorteste
