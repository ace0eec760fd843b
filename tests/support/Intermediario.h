#pragma once

// Go-betweens of the tests' own on the loopback address, between the program and a server: one
// that speaks the server's protocol just far enough to say "no" to GSS encryption and to TLS, or
// to take TLS with a certificate of its own, and then asks for the password (in clear, by md5, or
// by SCRAM offering the binding to its own channel), keeping whatever the client sends after; and
// a relay that ends the client's TLS with its certificate and passes everything on to a real
// server over a TLS connection of its own.

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace servidorteste {

// A certificate of its own for the name given, signed by itself, with its key: what anyone can
// make for any name. Empty where the machine cannot make one.
struct CertificadoProprio
{
    QSslCertificate certificado;
    QSslKey chave;
    QString ficheiro;  // the certificate as a file, for an address that names it as its CA
    QString impressao; // its SHA-256 fingerprint as the TLS library's own tool prints it
};
CertificadoProprio fazCertificado(const QTemporaryDir &pasta, const QString &nome);
// The SHA-256 fingerprint of the certificate in a file, as `openssl x509 -noout -fingerprint
// -sha256 -in FILE` prints it (what the README has a server's administrator run).
QString impressaoDoFicheiro(const QString &ficheiro);

enum class PedidoSenha { EmClaro, PorMd5, ScramPlus };

class Intermediario
{
public:
    // A go-between that asks for the password as pedido says, over TLS with certificado where
    // one is given, refusing TLS otherwise.
    explicit Intermediario(PedidoSenha pedido, const CertificadoProprio *certificado = nullptr);
    // A relay that ends the client's TLS with certificado and relays, over TLS, to the server
    // listening on the loopback address at portaServidor.
    Intermediario(const CertificadoProprio &certificado, int portaServidor);
    ~Intermediario();
    Intermediario(const Intermediario &) = delete;
    Intermediario &operator=(const Intermediario &) = delete;

    quint16 porta() const { return m_porta; }
    // What the client sent after the request for its password (nothing of it where none was made).
    QByteArray recebidoDepoisDoPedido() const;
    int pedidosFeitos() const { return m_pedidos; }
    int ligacoes() const { return m_ligacoes; }

private:
    void inicia();
    void serve();

    PedidoSenha m_pedido = PedidoSenha::EmClaro;
    const CertificadoProprio *m_certificado = nullptr;
    int m_portaServidor = 0; // a relay's server
    std::thread m_fio;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_pronto{false};
    std::atomic<int> m_pedidos{0};
    std::atomic<int> m_ligacoes{0};
    mutable std::mutex m_trinco;
    QByteArray m_recebido;
};

} // namespace servidorteste
