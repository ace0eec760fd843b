#include "platform/net/HttpClient.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A one-answer web server on the loopback interface; an empty answer keeps the client waiting.
class NetTestServer
{
public:
    explicit NetTestServer(QByteArray answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                if (!m_request.contains("\r\n\r\n") || m_answer.isEmpty())
                    return;
                socket->write(m_answer);
                socket->disconnectFromHost();
            });
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString &path = QStringLiteral("/nif")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    const QByteArray &request() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_request;
};

QByteArray netAnswer(int status, const QByteArray &reason, const QByteArray &contentType, const QByteArray &body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + contentType
           + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

TEST(NetHttpClient, ReturnsTheBodyOfASuccessfulAnswerDecodedByItsCharset)
{
    NetTestServer server(netAnswer(200, "OK", "text/plain; charset=ISO-8859-1", "Constru\xe7\xf5" "es Lda"));
    const net::HttpResponse r = net::httpGet(server.url(), 5000);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.httpStatus, 200);
    EXPECT_EQ(r.text(), QStringLiteral("Construções Lda"));
    EXPECT_TRUE(server.request().startsWith("GET /nif HTTP/1.1"));
}

TEST(NetHttpClient, AnErrorPageIsAFailureNotData)
{
    NetTestServer server(netAnswer(404, "Not Found", "text/html", "<html>not here</html>"));
    const net::HttpResponse r = net::httpGet(server.url(), 5000);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.outcome, net::HttpResponse::Outcome::HttpError);
    EXPECT_EQ(r.httpStatus, 404);
}

TEST(NetHttpClient, GivesUpAfterItsTimeout)
{
    NetTestServer server{QByteArray()};
    const net::HttpResponse r = net::httpGet(server.url(), 300);
    EXPECT_EQ(r.outcome, net::HttpResponse::Outcome::Timeout);
}

TEST(NetHttpClient, UnreachableHostsAndOtherSchemesFail)
{
    QUrl closed;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closed = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    }
    EXPECT_EQ(net::httpGet(closed, 5000).outcome, net::HttpResponse::Outcome::NetworkError);
    EXPECT_EQ(net::httpGet(QUrl(QStringLiteral("file:///etc/hostname")), 5000).outcome,
              net::HttpResponse::Outcome::InvalidUrl);
    EXPECT_EQ(net::httpGet(QUrl(QStringLiteral("not a url")), 5000).outcome,
              net::HttpResponse::Outcome::InvalidUrl);
}
