#include "support/Intermediario.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpServer>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace servidorteste {

namespace {

quint32 intermediarioPalavra(const QByteArray &b, int em)
{
    return (quint32(quint8(b.at(em))) << 24) | (quint32(quint8(b.at(em + 1))) << 16) | (quint32(quint8(b.at(em + 2))) << 8)
           | quint32(quint8(b.at(em + 3)));
}

QByteArray intermediarioMensagem(char tipo, const QByteArray &corpo)
{
    QByteArray m(1, tipo);
    const quint32 n = quint32(corpo.size() + 4);
    m += char(n >> 24);
    m += char(n >> 16);
    m += char(n >> 8);
    m += char(n);
    return m + corpo;
}

QByteArray intermediarioInteiro(quint32 v)
{
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

constexpr quint32 kPedidoTls = 80877103;
constexpr quint32 kPedidoGss = 80877104;

// Takes each connection as its socket, for a socket that speaks TLS once asked.
class ServidorDescritores : public QTcpServer
{
public:
    std::vector<qintptr> chegadas;

protected:
    void incomingConnection(qintptr descritor) override { chegadas.push_back(descritor); }
};

bool leTudo(QSslSocket &s, QByteArray &b, qsizetype n)
{
    while (b.size() < n) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(3000))
            return false;
        b += s.read(n - b.size());
    }
    return true;
}

// TLS taken with the go-between's certificate; false where the client gave it up.
bool intermediarioCifra(QSslSocket &s, const CertificadoProprio &c)
{
    s.write("S");
    s.waitForBytesWritten(1000);
    s.setLocalCertificate(c.certificado);
    s.setPrivateKey(c.chave);
    s.setPeerVerifyMode(QSslSocket::VerifyNone);
    s.startServerEncryption();
    return s.waitForEncrypted(3000);
}

// The client's requests for GSS encryption and TLS answered, up to its first message (the
// startup packet), which is answered.
std::optional<QByteArray> intermediarioInicio(QSslSocket &s, const CertificadoProprio *certificado)
{
    for (;;) {
        QByteArray cabeca;
        if (!leTudo(s, cabeca, 8))
            return std::nullopt;
        const quint32 comprimento = intermediarioPalavra(cabeca, 0);
        const quint32 codigo = intermediarioPalavra(cabeca, 4);
        if (comprimento == 8 && codigo == kPedidoTls && certificado) {
            if (!intermediarioCifra(s, *certificado))
                return std::nullopt;
            continue;
        }
        if (comprimento == 8 && (codigo == kPedidoTls || codigo == kPedidoGss)) {
            s.write("N");
            s.waitForBytesWritten(1000);
            continue;
        }
        QByteArray resto;
        if (comprimento < 8 || comprimento > 10000 || !leTudo(s, resto, comprimento - 8))
            return std::nullopt;
        return cabeca + resto;
    }
}

} // namespace

CertificadoProprio fazCertificado(const QTemporaryDir &pasta, const QString &nome)
{
    CertificadoProprio c;
    c.ficheiro = pasta.filePath(nome + QStringLiteral(".crt"));
    const QString chave = pasta.filePath(nome + QStringLiteral(".key"));
    // An elliptic curve key: made at once, where an RSA one takes a good part of a second.
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                                              QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                              QStringLiteral("-keyout"), chave, QStringLiteral("-out"), c.ficheiro, QStringLiteral("-days"),
                                              QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + nome});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return c;
    QFile cf(c.ficheiro);
    QFile kf(chave);
    if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly))
        return c;
    c.certificado = QSslCertificate(cf.readAll(), QSsl::Pem);
    c.chave = QSslKey(kf.readAll(), QSsl::Ec, QSsl::Pem);
    c.impressao = impressaoDoFicheiro(c.ficheiro);
    return c;
}

QString impressaoDoFicheiro(const QString &ficheiro)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                                              QStringLiteral("-sha256"), QStringLiteral("-in"), ficheiro});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return {};
    // "sha256 Fingerprint=AB:CD:…" (older versions: "SHA256 Fingerprint=").
    const QString dito = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
    return dito.mid(dito.indexOf(QLatin1Char('=')) + 1);
}

Intermediario::Intermediario(PedidoSenha pedido, const CertificadoProprio *certificado) : m_pedido(pedido), m_certificado(certificado)
{
    inicia();
}

Intermediario::Intermediario(const CertificadoProprio &certificado, int portaServidor)
    : m_certificado(&certificado), m_portaServidor(portaServidor)
{
    inicia();
}

Intermediario::~Intermediario()
{
    m_parar = true;
    m_fio.join();
}

void Intermediario::inicia()
{
    m_fio = std::thread([this] { serve(); });
    while (!m_pronto)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QByteArray Intermediario::recebidoDepoisDoPedido() const
{
    std::lock_guard<std::mutex> guarda(m_trinco);
    return m_recebido;
}

void Intermediario::serve()
{
    ServidorDescritores servidor;
    servidor.listen(QHostAddress::LocalHost);
    m_porta = servidor.serverPort();
    m_pronto = true;
    const auto guarda = [this](const QByteArray &b) {
        std::lock_guard<std::mutex> trinco(m_trinco);
        m_recebido += b;
    };
    while (!m_parar) {
        if (!servidor.waitForNewConnection(50))
            continue;
        for (const qintptr d : std::exchange(servidor.chegadas, {})) {
            QSslSocket s;
            if (!s.setSocketDescriptor(d))
                continue;
            ++m_ligacoes;
            const std::optional<QByteArray> inicio = intermediarioInicio(s, m_certificado);
            if (!inicio) {
                s.abort();
                continue;
            }
            if (m_portaServidor > 0) {
                // The relay: its own TLS to the real server, then everything passed on both ways.
                QSslSocket real;
                real.connectToHost(QHostAddress::LocalHost, quint16(m_portaServidor));
                QByteArray resposta;
                if (real.waitForConnected(3000)) {
                    real.write(intermediarioInteiro(8) + intermediarioInteiro(kPedidoTls));
                    real.waitForBytesWritten(1000);
                    leTudo(real, resposta, 1);
                }
                if (resposta == "S") {
                    real.setPeerVerifyMode(QSslSocket::VerifyNone);
                    real.startClientEncryption();
                }
                if (resposta != "S" || !real.waitForEncrypted(3000)) {
                    s.abort();
                    continue;
                }
                real.write(*inicio);
                while (s.state() == QAbstractSocket::ConnectedState && real.state() == QAbstractSocket::ConnectedState && !m_parar) {
                    if (s.bytesAvailable() > 0 || s.waitForReadyRead(5)) {
                        const QByteArray b = s.readAll();
                        guarda(b);
                        real.write(b);
                        real.flush();
                    }
                    if (real.bytesAvailable() > 0 || real.waitForReadyRead(5)) {
                        s.write(real.readAll());
                        s.flush();
                    }
                }
                s.waitForBytesWritten(500);
                s.abort();
                real.abort();
                continue;
            }
            // Counted before it goes: the client may have read it and given up before this thread runs again.
            ++m_pedidos;
            switch (m_pedido) {
            case PedidoSenha::PorMd5: s.write(QByteArray("R\0\0\0\x0c\0\0\0\x05sal!", 13)); break;
            case PedidoSenha::EmClaro: s.write(QByteArray("R\0\0\0\x08\0\0\0\x03", 9)); break;
            case PedidoSenha::ScramPlus:
                s.write(intermediarioMensagem('R', intermediarioInteiro(10) + QByteArray("SCRAM-SHA-256-PLUS\0SCRAM-SHA-256\0\0", 34)));
                break;
            }
            s.waitForBytesWritten(1000);
            bool continuou = false;
            while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(1500)) {
                const QByteArray b = s.readAll();
                guarda(b);
                // The password, its md5 or the SCRAM proof given: nothing more comes.
                if (b.startsWith('p') && (m_pedido != PedidoSenha::ScramPlus || b.contains(",p=")))
                    break;
                // The SCRAM exchange goes on with a salt of the go-between's own and one iteration:
                // the client's proof, were it sent, could be tried against a word list at once.
                static const QRegularExpression nonce(QStringLiteral("r=([^,\\x00]+)"));
                const QRegularExpressionMatch m = nonce.match(QString::fromLatin1(b));
                if (m_pedido == PedidoSenha::ScramPlus && !continuou && b.startsWith('p') && m.hasMatch()) {
                    continuou = true;
                    const QByteArray primeira = "r=" + m.captured(1).toLatin1() + "intermediario,s=c2FsLWRvLW1laW8=,i=1";
                    s.write(intermediarioMensagem('R', intermediarioInteiro(11) + primeira));
                    s.waitForBytesWritten(1000);
                }
            }
            s.abort();
        }
    }
}

} // namespace servidorteste
