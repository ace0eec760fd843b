// The password of a firm's database server never crosses the network in clear: a go-between on
// the loopback address that refuses TLS and asks for the password as it stands is given nothing,
// whatever the firm allowed, and the tests' own server (which offers no TLS) is reached over TCP
// only where the firm allowed that server an unencrypted connection.

#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace db;

quint32 semCifraPalavra(const QByteArray &b, int em)
{
    return (quint32(quint8(b.at(em))) << 24) | (quint32(quint8(b.at(em + 1))) << 16) | (quint32(quint8(b.at(em + 2))) << 8)
           | quint32(quint8(b.at(em + 3)));
}

// Speaks just enough of the server's protocol to say "no" to TLS (and to GSS encryption), then asks
// for the password in clear, and keeps whatever the client sends afterwards.
class IntermediarioServidor
{
public:
    IntermediarioServidor()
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
    static bool leTudo(QTcpSocket &s, QByteArray &b, qsizetype n)
    {
        while (b.size() < n) {
            if (s.bytesAvailable() == 0 && !s.waitForReadyRead(3000))
                return false;
            b += s.read(n - b.size());
        }
        return true;
    }

    void atende(QTcpSocket &s)
    {
        for (;;) {
            QByteArray cabeca;
            if (!leTudo(s, cabeca, 8))
                return;
            const quint32 comprimento = semCifraPalavra(cabeca, 0);
            const quint32 codigo = semCifraPalavra(cabeca, 4);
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
        s.write(QByteArray("R\0\0\0\x08\0\0\0\x03", 9));
        s.waitForBytesWritten(1000);
        while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(1500)) {
            std::lock_guard<std::mutex> guarda(m_trinco);
            m_recebido += s.readAll();
        }
    }

    void serve(std::promise<quint16> &porta)
    {
        QTcpServer servidor;
        servidor.listen(QHostAddress::LocalHost);
        porta.set_value(servidor.serverPort());
        while (!m_parar) {
            if (!servidor.waitForNewConnection(100))
                continue;
            std::unique_ptr<QTcpSocket> s(servidor.nextPendingConnection());
            atende(*s);
            s->abort();
        }
    }

    std::thread m_fio;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_pedidos{0};
    mutable std::mutex m_trinco;
    QByteArray m_recebido;
};

const QString kSemCifraSenha = QStringLiteral("senha-que-nao-passa");

// Before, with no CA set, the go-between received the keyring's password. Now a server that
// refuses TLS is refused; where the firm allows it no TLS, a request for the password in clear is
// refused, and either way the error names the server and the password never went.
TEST(ServidorSemCifra, AGoBetweenRefusingTlsAndAskingThePasswordInClearGetsNothing)
{
    for (const bool permitido : {false, true}) {
        SCOPED_TRACE(permitido ? "unencrypted allowed" : "TLS required");
        IntermediarioServidor meio;
        ServerAddress a;
        a.host = QStringLiteral("127.0.0.1");
        a.port = meio.porta();
        a.database = QStringLiteral("firma");
        a.user = QStringLiteral("brevantix");
        a.unencryptedAllowed = permitido;
        ASSERT_TRUE(secrets::secretStore().write(a.secretKey(), kSemCifraSenha));
        try {
            Database::openServer(a);
            ADD_FAILURE() << "connected to the go-between";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrorCode::CantOpen);
            EXPECT_TRUE(e.text().contains(QStringLiteral("127.0.0.1:%1").arg(meio.porta()))) << e.text().toStdString();
            if (permitido) {
                EXPECT_TRUE(e.detail().contains(QStringLiteral("in clear"))) << e.detail().toStdString();
            }
        }
        secrets::secretStore().remove(a.secretKey());
        EXPECT_FALSE(meio.recebidoDepoisDoPedido().contains(kSemCifraSenha.toUtf8())) << meio.recebidoDepoisDoPedido().toStdString();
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

} // namespace
