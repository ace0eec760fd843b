#pragma once

// A relay of the tests' own on loopback between the program and the tests' database server: it
// passes bytes both ways between each connection it accepts and the server, until told to go
// silent (then it passes nothing and closes nothing, as a dropped network does), and lets a test
// act on its own thread just before an answer of the server's goes on to the program. Told to, it
// holds each chunk a while before passing it on, as a distant link does, every connection's
// chunks held side by side.

#include "platform/db/Database.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace servidorteste {

class Retransmissor
{
public:
    // The server's port on the loopback address; the relay's own is the one given, else any free.
    explicit Retransmissor(int portaServidor, int portaPropria = 0);
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;
    ~Retransmissor();

    int porta() const { return m_porta; } // the relay's own, which the program connects to
    // The tests' server on loopback through this relay, for the tables of esquema's schema, its
    // password kept in the keyring (removed by the relay's end).
    db::ServerAddress endereco(const db::ServerAddress &esquema);
    void silencia(bool s) { m_silencio = s; }
    // How long each chunk is held, each way, from the next chunk read on.
    void defineAtraso(int ms) { m_atrasoMs = ms; }
    // Runs once, on the relay's thread, before the next chunk the server sends is passed on.
    void antesDaProximaResposta(std::function<void()> accao);
    // What crossed it so far: the connections it accepted, and the round trips (each time the
    // server answered after the program had spoken), what a link's delay is paid on.
    std::uint64_t ligacoes() const { return m_ligacoes.load(); }
    std::uint64_t idasVoltas() const { return m_idasVoltas.load(); }
    // The bytes the server sent through it, what a link's bandwidth is paid on.
    std::uint64_t bytesRespostas() const { return m_bytesRespostas.load(); }

private:
    int ligaServidor() const;
    void corre();

    int m_portaServidor;
    int m_escuta = -1;
    int m_porta = 0;
    std::vector<int> m_abertos;
    std::vector<QString> m_segredos;
    std::atomic<bool> m_silencio{false};
    std::atomic<int> m_atrasoMs{0};
    std::atomic<bool> m_fim{false};
    std::atomic<std::uint64_t> m_ligacoes{0}, m_idasVoltas{0}, m_bytesRespostas{0};
    std::mutex m_guarda;
    std::function<void()> m_antesResposta;
    std::thread m_fio;
};

} // namespace servidorteste
