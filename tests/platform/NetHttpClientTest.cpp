/*
 * Runs the blocking and the asynchronous GET against small TCP servers in the test's own process
 * and checks the outcome, the body and, in places, the request that was sent. The servers answer
 * from Qt signals on the test's thread, so they make progress only while events are processed: the
 * blocking GET has to do that while it waits, and the asynchronous tests do it through waitUntil.
 * One kind of server sends a fixed answer, the other writes on until the client hangs up. Each
 * test builds its own servers on ports the system picks.
 */
#include "platform/net/EventWait.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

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
                // A request may come in several pieces, so they are collected until the blank line
                // that ends its headers; answering the first piece could leave request() cut
                // short.
                if (!m_request.contains("\r\n\r\n") || m_answer.isEmpty())
                    return;
                socket->write(m_answer);
                // The socket closes once the queued answer has been written, so the client still
                // gets all of it.
                socket->disconnectFromHost();
            });
        });
        // With no port given the system picks a free one, which url() then reads; before this call
        // there is no port to report.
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
    // Content-Length counts bytes, not characters: the body "3.2.16\n" is stated as 7. A wrong
    // count would leave the client waiting for more or cut the body.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + contentType
           + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

TEST(NetHttpClient, ReturnsTheBodyOfASuccessfulAnswerDecodedByItsCharset)
{
    // The literal is split after \xf5 because a hex escape takes in the hex digits that follow it:
    // joined, the first letter of "es" would become part of the escape.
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
    // Braces are needed here: with parentheses the line would declare a function, not a server.
    NetTestServer server{QByteArray()};
    const net::HttpResponse r = net::httpGet(server.url(), 300);
    EXPECT_EQ(r.outcome, net::HttpResponse::Outcome::Timeout);
}

TEST(NetHttpClient, UnreachableHostsAndOtherSchemesFail)
{
    QUrl closed;
    {
        // Listening for a moment finds a free port; it is closed again when probe goes at the end
        // of the block, so a connection to it is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closed = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    }
    EXPECT_EQ(net::httpGet(closed, 5000).outcome, net::HttpResponse::Outcome::NetworkError);
    EXPECT_EQ(net::httpGet(QUrl(QStringLiteral("file:///etc/hostname")), 5000).outcome,
              net::HttpResponse::Outcome::InvalidUrl);
    // This parses as a relative path with no scheme, so there is no host to try.
    EXPECT_EQ(net::httpGet(QUrl(QStringLiteral("not a url")), 5000).outcome,
              net::HttpResponse::Outcome::InvalidUrl);
}

namespace {

// Runs the asynchronous GET and gives back its one answer (or a NetworkError with "no answer").
net::HttpResponse netAsyncAnswer(const QUrl &url, int timeoutMs, qint64 maxBytes, int *calls = nullptr)
{
    QObject context;
    std::optional<net::HttpResponse> answer;
    int count = 0;
    net::httpGetAsync(url, &context, [&](const net::HttpResponse &r) { answer = r; ++count; }, timeoutMs, maxBytes);
    EXPECT_FALSE(answer.has_value()) << "the answer must come later, not inside the call";
    // The event loop that the request and the test's server both need runs here; the ten seconds
    // bound the wait when no answer comes.
    net::waitUntil([&] { return answer.has_value(); }, QDeadlineTimer(10000), net::UserInput::Allowed);
    // A second call would arrive with the events still queued.
    QCoreApplication::processEvents();
    if (calls)
        *calls = count;
    if (!answer) {
        net::HttpResponse none;
        none.errorText = QStringLiteral("no answer");
        return none;
    }
    return *answer;
}

} // namespace

TEST(NetHttpClient, AsynchronousGetAnswersOnceWithTheBodyOrTheReasonItHasNone)
{
    NetTestServer small(netAnswer(200, "OK", "text/plain", "3.2.16\n"));
    int calls = 0;
    net::HttpResponse r = netAsyncAnswer(small.url(), 5000, 256, &calls);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("3.2.16\n"));
    EXPECT_EQ(calls, 1);

    // The body is 300 bytes against a cap of 256. It is refused as a whole: the first 256 bytes
    // are not handed over either.
    NetTestServer large(netAnswer(200, "OK", "text/plain", QByteArray(300, '9')));
    r = netAsyncAnswer(large.url(), 5000, 256);
    EXPECT_EQ(r.outcome, net::HttpResponse::Outcome::TooLarge);
    EXPECT_TRUE(r.body.isEmpty());

    NetTestServer silent{QByteArray()};
    EXPECT_EQ(netAsyncAnswer(silent.url(), 200, 256).outcome, net::HttpResponse::Outcome::Timeout);
    EXPECT_EQ(netAsyncAnswer(QUrl(QStringLiteral("ftp://example.org/v.txt")), 5000, 256).outcome,
              net::HttpResponse::Outcome::InvalidUrl);
}

TEST(NetHttpClient, AsynchronousGetStaysSilentWhenItsContextIsGone)
{
    NetTestServer server(netAnswer(200, "OK", "text/plain", "1.0.0"));
    bool called = false;
    {
        QObject context;
        // Nothing runs the event loop between this call and the end of the block, so context is
        // destroyed while the answer is still to come.
        net::httpGetAsync(server.url(), &context, [&](const net::HttpResponse &) { called = true; }, 5000);
    }
    QDeadlineTimer settle(300);
    // The condition is never met, so events run for the full 300 ms, giving a stray callback the
    // chance to show itself.
    net::waitUntil([] { return false; }, settle, net::UserInput::Allowed);
    EXPECT_FALSE(called);
}

namespace {

// A server that answers with head and then writes unit after unit without end (header lines, or
// a body beyond any cap), keeping only a little queued; it stops when the client hangs up, or at
// 64 MB.
class NetEndlessServer
{
public:
    NetEndlessServer(QByteArray head, QByteArray unit) : m_head(std::move(head)), m_unit(std::move(unit))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::disconnected, [this] { m_closed = true; });
            // Each time the socket has passed some bytes on, the queue is topped up again; this
            // keeps the output going after the first feed.
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { feed(*socket); });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                // The head goes out once; later data from the client must not start a second
                // answer in the middle of the first.
                if (m_started || !m_request.contains("\r\n\r\n"))
                    return;
                m_started = true;
                socket->write(m_head);
                m_written += m_head.size();
                feed(*socket);
            });
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/nif").arg(m_server.serverPort())); }
    qint64 written() const { return m_written; }
    bool closed() const { return m_closed; }

private:
    void feed(QTcpSocket &socket)
    {
        // The queue is checked before each unit, so it may pass 256 KB by less than one unit. The
        // counter takes bytes when they are queued, so written() can run ahead of what the client
        // has received.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() < 256 * 1024 && m_written < kCap) {
            socket.write(m_unit);
            m_written += m_unit.size();
        }
    }

    static constexpr qint64 kCap = 64 * 1024 * 1024;
    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_unit;
    QByteArray m_request;
    qint64 m_written = 0;
    bool m_started = false;
    bool m_closed = false;
};

} // namespace

TEST(NetHttpClient, EndlessHeadersAndAnOversizedBodyAreCutAsTheyArrive)
{
    // In the first case whole header lines repeat, in the second one line never ends, and in the
    // third the headers are complete but no length is stated. None of them announces its size, so
    // the client has to count as bytes arrive.
    const struct
    {
        const char *name;
        QByteArray head;
        QByteArray unit;
    } cases[] = {
        {"endless headers", "HTTP/1.1 200 OK\r\n", "X-Padding: " + QByteArray(1000, 'a') + "\r\n"},
        {"endless header line", "HTTP/1.1 200 OK\r\nX-Padding: ", QByteArray(1000, 'a')},
        {"body beyond the cap", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n", QByteArray(1000, '9')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NetEndlessServer server(c.head, c.unit);
        const net::HttpResponse r = netAsyncAnswer(server.url(), 10000, 256 * 1024);
        EXPECT_EQ(r.outcome, net::HttpResponse::Outcome::TooLarge) << r.errorText.toStdString();
        EXPECT_TRUE(r.body.isEmpty());
        // The hang-up reaches the server as an event of its own, possibly after the client's
        // answer, so it is waited for.
        net::waitUntil([&] { return server.closed(); }, QDeadlineTimer(5000), net::UserInput::Allowed);
        EXPECT_TRUE(server.closed()) << "the client hangs up";
        // What the server got out before the client hung up: the client's bound and the sockets'
        // buffers, far from the 64 MB it would send.
        EXPECT_LT(server.written(), 16 * 1024 * 1024);
    }
}

TEST(NetHttpClient, ChunkedBodiesAndRedirectsArrive)
{
    // The chunks hold 4 and 3 bytes, "3.2." and "16\n", and the one of size 0 ends the body: 7
    // bytes in all. The ";x=1" after the second size is a chunk extension and must not end up in
    // the body.
    NetTestServer chunked("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "4\r\n3.2.\r\n3;x=1\r\n16\n\r\n0\r\n\r\n");
    net::HttpResponse r = netAsyncAnswer(chunked.url(), 5000, 256);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("3.2.16\n"));

    NetTestServer destination(netAnswer(200, "OK", "text/plain", "here"));
    // The destination has to be listening already, since its port goes into the Location header.
    // Its own path, /novo, shows below that the second request followed that header.
    NetTestServer moved("HTTP/1.1 302 Found\r\nLocation: " + destination.url(QStringLiteral("/novo")).toEncoded()
                        + "\r\nContent-Length: 0\r\n\r\n");
    r = net::httpGet(moved.url(), 5000);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("here"));
    EXPECT_TRUE(destination.request().startsWith("GET /novo HTTP/1.1"));
}
