// The password of a firm's database server never crosses the network in clear, nor reaches a
// server nobody vouches for: a go-between on the loopback address that refuses TLS, or takes it
// with a certificate of its own, and asks for the password as it stands or by md5 is given
// nothing, whatever the firm allowed, and the tests' own server (which offers no TLS) is reached
// over TCP only where the firm allowed that server an unencrypted connection.

#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace db;

quint32 semCifraPalavra(const QByteArray &b, int em)
{
    return (quint32(quint8(b.at(em))) << 24) | (quint32(quint8(b.at(em + 1))) << 16) | (quint32(quint8(b.at(em + 2))) << 8)
           | quint32(quint8(b.at(em + 3)));
}

// A certificate of its own for the name given, signed by itself, with its key: what anyone can
// make for any name. Empty where the machine cannot make one.
struct CertificadoProprio
{
    QSslCertificate certificado;
    QSslKey chave;
    QString ficheiro; // the certificate as a file, for an address that names it as its CA
};

CertificadoProprio fazCertificado(const QTemporaryDir &pasta, const QString &nome)
{
    CertificadoProprio c;
    c.ficheiro = pasta.filePath(nome + QStringLiteral(".crt"));
    const QString chave = pasta.filePath(nome + QStringLiteral(".key"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                                              QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave, QStringLiteral("-out"), c.ficheiro,
                                              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + nome});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return c;
    QFile cf(c.ficheiro);
    QFile kf(chave);
    if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly))
        return c;
    c.certificado = QSslCertificate(cf.readAll(), QSsl::Pem);
    c.chave = QSslKey(kf.readAll(), QSsl::Rsa, QSsl::Pem);
    return c;
}

// Takes each connection as its socket, for a socket that speaks TLS once asked.
class ServidorDescritores : public QTcpServer
{
public:
    std::vector<qintptr> chegadas;

protected:
    void incomingConnection(qintptr descritor) override { chegadas.push_back(descritor); }
};

enum class PedidoSenha { EmClaro, PorMd5 };

// Speaks just enough of the server's protocol to say "no" to GSS encryption and to TLS, or to take
// TLS with a certificate of its own, then asks for the password in clear or by md5, and keeps
// whatever the client sends afterwards.
class IntermediarioServidor
{
public:
    explicit IntermediarioServidor(PedidoSenha pedido, const CertificadoProprio *certificado = nullptr)
        : m_pedido(pedido), m_certificado(certificado)
    {
        std::promise<quint16> porta;
        auto futura = porta.get_future();
        m_fio = std::thread([this, &porta] { serve(porta); });
        m_porta = futura.get();
    }
    ~IntermediarioServidor()
    {
        m_parar = true;
        m_fio.join();
    }

    quint16 porta() const { return m_porta; }
    QByteArray recebidoDepoisDoPedido() const
    {
        std::lock_guard<std::mutex> guarda(m_trinco);
        return m_recebido;
    }
    int pedidosFeitos() const { return m_pedidos; }

private:
    static bool leTudo(QSslSocket &s, QByteArray &b, qsizetype n)
    {
        while (b.size() < n) {
            if (s.bytesAvailable() == 0 && !s.waitForReadyRead(3000))
                return false;
            b += s.read(n - b.size());
        }
        return true;
    }

    // TLS taken with the go-between's certificate; false where the client gave it up.
    bool cifra(QSslSocket &s)
    {
        s.write("S");
        s.waitForBytesWritten(1000);
        s.setLocalCertificate(m_certificado->certificado);
        s.setPrivateKey(m_certificado->chave);
        s.setPeerVerifyMode(QSslSocket::VerifyNone);
        s.startServerEncryption();
        return s.waitForEncrypted(3000);
    }

    void atende(QSslSocket &s)
    {
        for (;;) {
            QByteArray cabeca;
            if (!leTudo(s, cabeca, 8))
                return;
            const quint32 comprimento = semCifraPalavra(cabeca, 0);
            const quint32 codigo = semCifraPalavra(cabeca, 4);
            if (comprimento == 8 && codigo == 80877103 && m_certificado) {
                if (!cifra(s))
                    return;
                continue;
            }
            if (comprimento == 8 && (codigo == 80877103 || codigo == 80877104)) {
                s.write("N");
                s.waitForBytesWritten(1000);
                continue;
            }
            QByteArray resto;
            if (comprimento < 8 || comprimento > 10000 || !leTudo(s, resto, comprimento - 8))
                return;
            break;
        }
        // Counted before it goes: the client may have read it and given up before this thread runs again.
        ++m_pedidos;
        s.write(m_pedido == PedidoSenha::PorMd5 ? QByteArray("R\0\0\0\x0c\0\0\0\x05sal!", 13) : QByteArray("R\0\0\0\x08\0\0\0\x03", 9));
        s.waitForBytesWritten(1000);
        while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(1500)) {
            std::lock_guard<std::mutex> guarda(m_trinco);
            m_recebido += s.readAll();
        }
    }

    void serve(std::promise<quint16> &porta)
    {
        ServidorDescritores servidor;
        servidor.listen(QHostAddress::LocalHost);
        porta.set_value(servidor.serverPort());
        while (!m_parar) {
            if (!servidor.waitForNewConnection(100))
                continue;
            for (const qintptr d : std::exchange(servidor.chegadas, {})) {
                QSslSocket s;
                if (s.setSocketDescriptor(d))
                    atende(s);
                s.abort();
            }
        }
    }

    PedidoSenha m_pedido;
    const CertificadoProprio *m_certificado;
    std::thread m_fio;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_pedidos{0};
    mutable std::mutex m_trinco;
    QByteArray m_recebido;
};

const QString kSemCifraSenha = QStringLiteral("senha-que-nao-passa");

// Opens the go-between as the firm's server at a, the keyring holding its password: the open fails
// naming the server, and nothing of the password reached the go-between, in clear or by md5
// (which is worth the password to whoever holds it). The failure, where it failed.
std::optional<DbError> ligaAoIntermediario(const IntermediarioServidor &meio, ServerAddress a)
{
    a.host = QStringLiteral("127.0.0.1");
    a.port = meio.porta();
    a.database = QStringLiteral("firma");
    a.user = QStringLiteral("brevantix");
    EXPECT_TRUE(secrets::secretStore().write(a.secretKey(), kSemCifraSenha));
    std::optional<DbError> falha;
    try {
        Database::openServer(a);
        ADD_FAILURE() << "connected to the go-between";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen);
        EXPECT_TRUE(e.text().contains(QStringLiteral("127.0.0.1:%1").arg(meio.porta()))) << e.text().toStdString();
        falha = e;
    }
    secrets::secretStore().remove(a.secretKey());
    const QByteArray recebido = meio.recebidoDepoisDoPedido();
    EXPECT_FALSE(recebido.contains(kSemCifraSenha.toUtf8())) << recebido.toStdString();
    EXPECT_FALSE(recebido.startsWith('p')) << "no answer to the request: " << recebido.toStdString();
    return falha;
}

// Before, with no CA set, the go-between received the keyring's password. Now a server that
// refuses TLS is refused; where the firm allows it no TLS, a request for the password in clear or
// by md5 is refused, and either way the error names the server and the password never went.
TEST(ServidorSemCifra, AGoBetweenRefusingTlsAndAskingThePasswordInClearGetsNothing)
{
    for (const auto &[permitido, md5] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        SCOPED_TRACE(permitido ? "unencrypted allowed" : "TLS required");
        SCOPED_TRACE(md5 ? "asked by md5" : "asked in clear");
        IntermediarioServidor meio(md5 ? PedidoSenha::PorMd5 : PedidoSenha::EmClaro);
        ServerAddress a;
        a.unencryptedAllowed = permitido;
        const std::optional<DbError> e = ligaAoIntermediario(meio, a);
        if (e && permitido) {
            EXPECT_TRUE(e->detail().contains(QStringLiteral("in clear"))) << e->detail().toStdString();
        }
        EXPECT_EQ(meio.pedidosFeitos() > 0, permitido) << "with TLS required, nothing goes past the refusal of TLS";
    }
}

// The address keeps the firm's allowance, and nothing else turns it on.
TEST(ServidorSemCifra, TheAllowanceTravelsInTheAddressAndIsOffUnlessNamed)
{
    ServerAddress a = ServerAddress::fromText(QStringLiteral("postgresql://obra@servidor.firma.pt/firma"));
    EXPECT_FALSE(a.unencryptedAllowed);
    a.unencryptedAllowed = true;
    EXPECT_TRUE(ServerAddress::fromText(a.toText()).unencryptedAllowed) << a.toText().toStdString();
    // A value it does not know is refused, never read as either.
    EXPECT_THROW(ServerAddress::fromText(QStringLiteral("postgresql://obra@servidor.firma.pt/firma?unencrypted=no")), DbError);
}

// The tests' own server offers no TLS: over TCP it is reached only where the firm allowed it so.
TEST(ServidorSemCifra, TheTestsServerWithoutTlsIsReachedOverTcpOnlyWhereTheFirmAllowedIt)
{
    BVX_PRECISA_SERVIDOR();
    std::optional<ServerAddress> loopback = servidorteste::enderecoLoopback();
    ASSERT_TRUE(loopback);
    ASSERT_TRUE(loopback->unencryptedAllowed) << "the tests' loopback address carries the allowance";
    ASSERT_TRUE(secrets::secretStore().write(loopback->secretKey(), servidorteste::palavraPasse()));
    EXPECT_TRUE(Database::openServer(*loopback).isOpen());

    ServerAddress semPermissao = *loopback;
    semPermissao.unencryptedAllowed = false;
    try {
        Database::openServer(semPermissao);
        ADD_FAILURE() << "connected over TCP without TLS";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrorCode::CantOpen);
        EXPECT_TRUE(e.text().contains(QStringLiteral("127.0.0.1"))) << e.text().toStdString();
    }
    secrets::secretStore().remove(loopback->secretKey());
}

// Before, with no CA named for the server, the connection took TLS without checking whose it was,
// and a go-between with a certificate of its own that asked for the password in clear received
// it. Now a server no CA vouches for gets only a login bound to the TLS channel, and a server
// whose certificate the firm's CA does not vouch for, for that name, gets nothing: either way the
// connection is refused naming the server and why, before anything of the password went.
TEST(ServidorSemCifra, AGoBetweenWithACertificateOfItsOwnGetsNothingOfThePassword)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "this machine's Qt has no TLS to play the go-between with";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const CertificadoProprio daqui = fazCertificado(pasta, QStringLiteral("127.0.0.1"));
    const CertificadoProprio autoridade = fazCertificado(pasta, QStringLiteral("autoridade.firma"));
    const CertificadoProprio outroNome = fazCertificado(pasta, QStringLiteral("outro.servidor"));
    ASSERT_FALSE(daqui.certificado.isNull() || autoridade.certificado.isNull() || outroNome.certificado.isNull()) << "openssl made no certificate";
    struct Caso
    {
        const char *nome;
        const CertificadoProprio &apresenta;
        QString ca;
        PedidoSenha pedido;
        ServerRefusal diz;
        bool chegaAoPedido;
    };
    const Caso casos[] = {
        {"no CA named, the password asked in clear", daqui, {}, PedidoSenha::EmClaro, ServerRefusal::ServerUnverified, true},
        {"no CA named, the password asked by md5", daqui, {}, PedidoSenha::PorMd5, ServerRefusal::ServerUnverified, true},
        {"a CA that did not sign its certificate", daqui, autoridade.ficheiro, PedidoSenha::EmClaro, ServerRefusal::CertificateRejected, false},
        {"a certificate made out to another name", outroNome, outroNome.ficheiro, PedidoSenha::EmClaro, ServerRefusal::CertificateOther, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        IntermediarioServidor meio(c.pedido, &c.apresenta);
        ServerAddress a;
        a.caFile = c.ca;
        if (const std::optional<DbError> e = ligaAoIntermediario(meio, a)) {
            EXPECT_EQ(e->serverRefused().kind, c.diz) << e->detail().toStdString();
            EXPECT_EQ(e->serverRefused().user, QStringLiteral("brevantix"));
        }
        EXPECT_EQ(meio.pedidosFeitos() > 0, c.chegaAoPedido);
    }
}

} // namespace
