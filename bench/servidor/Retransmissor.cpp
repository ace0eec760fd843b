#include "Retransmissor.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using RelogioRede = std::chrono::steady_clock;

// The most one read takes from a source: one chunk.
constexpr std::size_t kPedacoMaximo = 1 << 16;

// What one side sent, held until its time, in a buffer of kPedacoMaximo bytes it was read into.
struct PedacoRede
{
    RelogioRede::time_point quando;
    std::unique_ptr<char[]> bytes;
    std::size_t tamanho = 0;
    std::size_t enviados = 0;
};

// The buffers of the chunks passed on, read into again: a long answer crosses in hundreds of
// chunks, and none of them costs an allocation once the first have crossed.
struct LivresRede
{
    std::vector<std::unique_ptr<char[]>> buffers;
    std::unique_ptr<char[]> toma()
    {
        if (buffers.empty())
            return std::make_unique_for_overwrite<char[]>(kPedacoMaximo);
        std::unique_ptr<char[]> b = std::move(buffers.back());
        buffers.pop_back();
        return b;
    }
};

// One way of a connection: what it read from its source waits here for its destination.
struct SentidoRede
{
    int de = -1;
    int para = -1;
    std::deque<PedacoRede> fila;
    bool fechado = false; // its source ended: the destination is told once the queue is empty
};

struct LigacaoRede
{
    SentidoRede ida;   // program to server
    SentidoRede volta; // server to program
    bool programaFalou = false;
    // The program's first bytes go on once the connection's handshake is done.
    RelogioRede::time_point ligada;
};

// When a chunk of that many bytes read now reaches the other side: after the chunks before it on
// the link (livre, when the link is free again, moved on) and the way's delay.
RelogioRede::time_point redeChegada(RelogioRede::time_point agora, std::size_t bytes, double megabits,
                                    RelogioRede::time_point &livre, std::chrono::nanoseconds atraso)
{
    if (megabits <= 0)
        return agora + atraso;
    const RelogioRede::time_point parte = std::max(agora, livre);
    livre = parte + std::chrono::nanoseconds(std::int64_t(double(bytes) * 8e3 / megabits));
    return livre + atraso;
}

// A source is no longer read while this many chunks wait for its destination.
constexpr std::size_t kPedacosRetidos = 256;

void redeSemBloqueio(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
}

int redeLigaServidor(int porta)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    redeSemBloqueio(fd);
    return fd;
}

// Sends what is due; false once the destination is gone.
bool redeDespacha(SentidoRede &s, RelogioRede::time_point agora, LivresRede &livres)
{
    while (!s.fila.empty() && s.fila.front().quando <= agora) {
        PedacoRede &p = s.fila.front();
        const ssize_t n = ::send(s.para, p.bytes.get() + p.enviados, p.tamanho - p.enviados, MSG_NOSIGNAL);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK;
        p.enviados += std::size_t(n);
        if (p.enviados < p.tamanho)
            return true;
        livres.buffers.push_back(std::move(p.bytes));
        s.fila.pop_front();
    }
    if (s.fila.empty() && s.fechado)
        ::shutdown(s.para, SHUT_WR);
    return true;
}

} // namespace

Retransmissor::Retransmissor(int portaServidor, const std::vector<int> &nucleos)
    : m_portaServidor(portaServidor)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof a;
    if (::bind(m_escuta, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0 || ::listen(m_escuta, 64) != 0
        || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &tamanho) != 0 || ::pipe(m_acorda) != 0)
        throw std::runtime_error("the relay could not listen on the loopback address");
    m_porta = ntohs(a.sin_port);
    redeSemBloqueio(m_escuta);
    m_linha = std::thread([this] { corre(); });
    if (!nucleos.empty()) {
        cpu_set_t conjunto;
        CPU_ZERO(&conjunto);
        for (const int n : nucleos)
            CPU_SET(n, &conjunto);
        if (const int erro = ::pthread_setaffinity_np(m_linha.native_handle(), sizeof conjunto, &conjunto); erro != 0)
            std::fprintf(stderr, "the relay's thread keeps the program's cores: %s\n", std::strerror(erro));
        else
            m_nucleos = nucleos;
    }
}

Retransmissor::~Retransmissor()
{
    m_fim = true;
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_acorda[1], &c, 1);
    m_linha.join();
    ::close(m_escuta);
    ::close(m_acorda[0]);
    ::close(m_acorda[1]);
}

void Retransmissor::defineIdaVolta(double ms)
{
    m_atrasoNs = std::int64_t(ms * 1e6 / 2);
}

void Retransmissor::defineLargura(double megabits)
{
    m_megabits = megabits;
}

Retransmissor::Contagem Retransmissor::contagem() const
{
    return {m_ida.load(), m_volta.load(), m_idasVoltas.load(), m_ligacoes.load()};
}

void Retransmissor::corre()
{
    std::vector<std::unique_ptr<LigacaoRede>> ligacoes;
    LivresRede livres;
    // Made again each turn in the same storage.
    std::vector<pollfd> fds;
    // When the link is free again each way, for the next chunk read.
    RelogioRede::time_point livreIda, livreVolta;
    while (!m_fim) {
        // Each source is read while its destination keeps up; the wait ends when the next chunk
        // is due.
        const RelogioRede::time_point antes = RelogioRede::now();
        fds.assign({{m_escuta, POLLIN, 0}, {m_acorda[0], POLLIN, 0}});
        RelogioRede::time_point proximo = RelogioRede::time_point::max();
        for (const auto &l : ligacoes)
            for (SentidoRede *s : {&l->ida, &l->volta}) {
                const bool devido = !s->fila.empty() && s->fila.front().quando <= antes;
                fds.push_back({s->de, short(s->fechado || s->fila.size() > kPedacosRetidos ? 0 : POLLIN), 0});
                fds.push_back({s->para, short(devido ? POLLOUT : 0), 0});
                if (!s->fila.empty() && !devido)
                    proximo = std::min(proximo, s->fila.front().quando);
            }
        int espera = -1;
        if (proximo != RelogioRede::time_point::max()) {
            // poll counts whole milliseconds: a shorter wait is spun.
            const auto falta = std::chrono::duration_cast<std::chrono::microseconds>(proximo - antes).count();
            espera = falta < 1000 ? 0 : int(falta / 1000);
        }
        ::poll(fds.data(), nfds_t(fds.size()), espera);
        // A connection accepted now is read from the next turn on, once it is polled.
        const std::size_t vistas = ligacoes.size();
        if (fds[0].revents & POLLIN) {
            for (int fd; (fd = ::accept(m_escuta, nullptr, nullptr)) >= 0;) {
                const int servidor = redeLigaServidor(m_portaServidor);
                if (servidor < 0) {
                    ::close(fd);
                    continue;
                }
                redeSemBloqueio(fd);
                auto l = std::make_unique<LigacaoRede>();
                l->ida.de = fd;
                l->ida.para = servidor;
                l->volta.de = servidor;
                l->volta.para = fd;
                // The handshake: the program's connect waits a round trip before it sends.
                l->ligada = RelogioRede::now() + 2 * std::chrono::nanoseconds(m_atrasoNs.load());
                ligacoes.push_back(std::move(l));
                ++m_ligacoes;
                ++m_idasVoltas;
            }
        }
        const auto atraso = std::chrono::nanoseconds(m_atrasoNs.load());
        const double megabits = m_megabits.load();
        std::size_t k = 2;
        // The connections still open keep their places, in the order they came.
        std::size_t vivas = 0;
        for (std::size_t c = 0; c < ligacoes.size(); ++c) {
            const std::unique_ptr<LigacaoRede> &l = ligacoes[c];
            for (SentidoRede *s : {&l->ida, &l->volta}) {
                const short lido = c < vistas ? fds[k].revents : 0;
                k += 2;
                if (!(lido & (POLLIN | POLLHUP | POLLERR)) || s->fechado)
                    continue;
                std::unique_ptr<char[]> bytes = livres.toma();
                const ssize_t n = ::recv(s->de, bytes.get(), kPedacoMaximo, 0);
                if (n > 0) {
                    const bool ida = s == &l->ida;
                    ++(ida ? m_ida : m_volta);
                    if (ida) {
                        l->programaFalou = true;
                    } else if (l->programaFalou) {
                        ++m_idasVoltas;
                        l->programaFalou = false;
                    }
                    const RelogioRede::time_point agora = std::max(RelogioRede::now(), ida ? l->ligada : RelogioRede::time_point{});
                    s->fila.push_back({redeChegada(agora, std::size_t(n), megabits, ida ? livreIda : livreVolta, atraso),
                                       std::move(bytes), std::size_t(n)});
                    continue;
                }
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                    s->fechado = true;
                livres.buffers.push_back(std::move(bytes));
            }
            const auto agora = RelogioRede::now();
            const bool ida = redeDespacha(l->ida, agora, livres);
            const bool volta = redeDespacha(l->volta, agora, livres);
            const bool acabou = l->ida.fechado && l->volta.fechado && l->ida.fila.empty() && l->volta.fila.empty();
            if (!ida || !volta || acabou) {
                ::close(l->ida.de);
                ::close(l->volta.de);
            } else {
                std::swap(ligacoes[vivas++], ligacoes[c]);
            }
        }
        ligacoes.resize(vivas);
    }
    for (const auto &l : ligacoes) {
        ::close(l->ida.de);
        ::close(l->volta.de);
    }
}
