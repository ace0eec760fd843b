#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// A relay on the loopback address that holds every chunk it reads for a fixed time before it
// passes it on, each way: the office link between a workstation and the firm's server, which the
// program reaches at porta() in place of the server itself. As over a real link, a new connection
// pays its handshake (a round trip before the program's first bytes go on), and where the link has
// a bandwidth each chunk waits its turn on it behind the chunks before it, every connection's the
// same way sharing it. It runs its own thread and counts what crosses it: the chunks each way, the
// connections, and the round trips (each time the server answers after the program has spoken,
// and each connection's handshake). Its copying is a network's work, which costs a workstation
// nothing: its thread runs on cores of its own where it is given some, away from the program being
// timed.
class Retransmissor
{
public:
    // Forwards to the server listening on the loopback address at portaServidor, its thread on
    // the cores nucleos names (none: on the process's own).
    explicit Retransmissor(int portaServidor, const std::vector<int> &nucleos = {});
    ~Retransmissor();
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;

    int porta() const { return m_porta; }
    // The cores its thread runs on, empty when on the process's own.
    const std::vector<int> &nucleos() const { return m_nucleos; }
    // The round trip the link adds, half of it each way; chunks already held keep theirs.
    void defineIdaVolta(double ms);
    // The link's bandwidth each way, in megabits a second; 0: none (the loopback's own).
    void defineLargura(double megabits);

    struct Contagem
    {
        std::uint64_t pedacosIda = 0;   // from the program to the server
        std::uint64_t pedacosVolta = 0; // from the server to the program
        std::uint64_t idasVoltas = 0;
        std::uint64_t ligacoes = 0;
    };
    Contagem contagem() const;

private:
    void corre();

    int m_escuta = -1;
    int m_porta = 0;
    int m_portaServidor = 0;
    int m_acorda[2] = {-1, -1};
    std::vector<int> m_nucleos;
    std::atomic<std::int64_t> m_atrasoNs{0};
    std::atomic<double> m_megabits{0};
    std::atomic<std::uint64_t> m_ida{0}, m_volta{0}, m_idasVoltas{0}, m_ligacoes{0};
    std::atomic<bool> m_fim{false};
    std::thread m_linha;
};
