/*
 * Performs HTTP GETs over a QSslSocket with its own parser, within bounds on time, headers and
 * redirects and an optional one on the body. One request object holds the socket and the timer:
 * socket signals add bytes to a buffer, parse() moves a phase from headers to body, and finish()
 * reports once and schedules the object's deletion. A parser step answers false once the request
 * has ended or moved to a new socket, and its callers must then return at once. The blocking call
 * runs this object under a local event loop, the asynchronous one hangs it on the caller's
 * context.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/EventWait.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace net {

QString HttpResponse::text() const
{
    // Finds the name quoted or bare: both charset="utf-8" and charset=utf-8 capture utf-8.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(contentType);
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        // A charset the decoder does not know falls through to UTF-8 as well.
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

namespace {

// What an answer may hold before it is refused: its status line and headers together, and how
// many header lines. A service that keeps sending headers is cut there, as a body is at the
// caller's cap, so that nothing it sends can grow the program's memory.
constexpr qsizetype kHttpMaxHeaderBytes = 64 * 1024;
// The status line, interim answers and chunk trailers count too; a redirect starts the count
// again.
constexpr int kHttpMaxHeaderLines = 200;
// Five redirects are followed; a sixth fails the request.
constexpr int kHttpMaxRedirects = 5;
// The socket reads no more than this ahead of the parser.
constexpr qint64 kHttpReadBuffer = 64 * 1024;

// Tested for the first address and again for each redirect target, so connectTo() sees only http
// or https with a host.
bool httpAddressUsable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// One GET, followed through its redirects, read from the socket as the bytes arrive: the headers
// line by line within their bounds, the body (by length, in chunks or to the close) within the
// caller's cap. It reports once, through done, and then goes.
class HttpGet final : public QObject
{
public:
    // As a child of context, the request goes with it, socket and timer included, and done is then
    // not called.
    HttpGet(QObject *context, const QUrl &url, int timeoutMs, qint64 maxBytes, std::function<void(const HttpResponse &)> done)
        : QObject(context), m_url(url), m_maxBytes(maxBytes), m_done(std::move(done))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            HttpResponse r;
            r.outcome = HttpResponse::Outcome::Timeout;
            r.httpStatus = m_response.httpStatus;
            r.errorText = QStringLiteral("no complete answer in time");
            finish(r);
        });
        // Started once for the whole chain: redirects share this time and do not renew it. A
        // timeout of zero or less becomes 1 ms.
        m_timer.start(qMax(1, timeoutMs));
        connectTo(m_url);
    }

private:
    // Headers, ChunkSize, ChunkEnd and Trailer take whole lines; Length, ChunkData and UntilClose
    // take raw bytes. A chunked body goes round ChunkSize, ChunkData and ChunkEnd until a size of
    // 0 leads to Trailer.
    enum class Phase { Headers, Length, ChunkSize, ChunkData, ChunkEnd, Trailer, UntilClose, Done };

    // Begins a fresh exchange, for the first address or a redirect's. All that belongs to one
    // answer is reset here; m_redirects and m_timer are left alone because their limits span the
    // chain.
    void connectTo(const QUrl &url)
    {
        m_url = url;
        m_buffer.clear();
        m_headerBytes = 0;
        m_headerLines = 0;
        m_statusSeen = false;
        m_response = HttpResponse();
        m_phase = Phase::Headers;
        m_location.clear();
        m_chunked = false;
        m_length = -1;
        if (m_socket) {
            // Disconnected before abort(), or the old socket's closing would reach onClosed() and
            // fail the new exchange. deleteLater() because a redirect arrives here from inside one
            // of that socket's own signals.
            m_socket->disconnect(this);
            m_socket->abort();
            m_socket->deleteLater();
        }
        m_socket = new QSslSocket(this);
        m_socket->setReadBufferSize(kHttpReadBuffer);
        QObject::connect(m_socket, &QSslSocket::readyRead, this, &HttpGet::onReadyRead);
        QObject::connect(m_socket, &QSslSocket::disconnected, this, &HttpGet::onClosed);
        QObject::connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            // The peer closing ends a body read to the close; the close itself says the rest.
            if (e != QAbstractSocket::RemoteHostClosedError)
                fail(HttpResponse::Outcome::NetworkError, m_socket->errorString());
        });
        const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        const quint16 port = quint16(url.port(tls ? 443 : 80));
        if (tls) {
            // The request waits for encrypted, not connected, so nothing is sent before the
            // handshake ends. No certificate error is ignored, so a failed check arrives as a
            // socket error and ends in fail().
            QObject::connect(m_socket, &QSslSocket::encrypted, this, &HttpGet::sendRequest);
            m_socket->connectToHostEncrypted(url.host(), port);
        } else {
            QObject::connect(m_socket, &QSslSocket::connected, this, &HttpGet::sendRequest);
            m_socket->connectToHost(url.host(), port);
        }
    }

    void sendRequest()
    {
        QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (m_url.hasQuery())
            target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
        // QUrl gives an IPv6 host without its brackets, which the Host header needs: ::1 with port
        // 8080 becomes [::1]:8080. A port the address does not name is left out.
        if (host.contains(':'))
            host = '[' + host + ']';
        if (m_url.port() != -1)
            host += ':' + QByteArray::number(m_url.port());
        // identity asks for an uncompressed body, since nothing here decompresses one; close lets
        // the end of the connection mark the end of a body that has neither length nor chunks.
        m_socket->write("GET " + target + " HTTP/1.1\r\nHost: " + host
                        + "\r\nAccept-Encoding: identity\r\nConnection: close\r\nUser-Agent: Brevantix\r\n\r\n");
    }

    void onReadyRead()
    {
        while (m_phase != Phase::Done && m_socket && m_socket->bytesAvailable() > 0) {
            m_buffer += m_socket->read(kHttpReadBuffer);
            // False may mean that a redirect has replaced m_socket, so the loop must not read on.
            if (!parse())
                return;
        }
    }

    // Takes what the buffer holds; false once the request has ended.
    bool parse()
    {
        while (m_phase != Phase::Done) {
            switch (m_phase) {
            case Phase::Headers:
            case Phase::ChunkSize:
            case Phase::ChunkEnd:
            case Phase::Trailer: {
                const qsizetype fim = m_buffer.indexOf('\n');
                if (fim < 0) {
                    // An unfinished line counts before its newline comes; otherwise one endless
                    // line would grow the buffer without limit.
                    if (m_phase == Phase::Headers && m_headerBytes + m_buffer.size() > kHttpMaxHeaderBytes)
                        return fail(HttpResponse::Outcome::TooLarge, QStringLiteral("headers too large"));
                    if (m_phase != Phase::Headers && m_buffer.size() > 4096)
                        return fail(HttpResponse::Outcome::NetworkError, QStringLiteral("malformed chunk"));
                    return true;
                }
                // Trimming drops the "\r", so lines ending in "\r\n" and "\n" read alike; fim + 1
                // passes on the raw size, newline included.
                const QByteArray linha = m_buffer.left(fim).trimmed();
                m_buffer.remove(0, fim + 1);
                if (!takeLine(linha, fim + 1))
                    return false;
                break;
            }
            case Phase::Length:
            case Phase::ChunkData:
            case Phase::UntilClose: {
                qsizetype n = m_buffer.size();
                // Stops at the end of the body or chunk. With 5 bytes due and "hello\r\n" in the
                // buffer, n is 5 and "\r\n" stays for ChunkEnd.
                if (m_phase != Phase::UntilClose)
                    n = qsizetype(qMin<qint64>(n, m_length));
                // m_length is above 0 in both counted phases, so this means an empty buffer: wait
                // for more.
                if (n == 0)
                    return true;
                // Tested before the bytes are added, so the body never passes the cap: with a cap
                // of 100 and 90 held, 20 more fail. Chunked and close-ended bodies have no earlier
                // check.
                if (m_maxBytes >= 0 && m_response.body.size() + n > m_maxBytes)
                    return fail(HttpResponse::Outcome::TooLarge, QStringLiteral("answer too large"));
                m_response.body += m_buffer.left(n);
                m_buffer.remove(0, n);
                if (m_phase == Phase::UntilClose)
                    return true;
                m_length -= n;
                if (m_length > 0)
                    return true;
                if (m_phase == Phase::Length)
                    return complete();
                m_phase = Phase::ChunkEnd;
                break;
            }
            case Phase::Done: return false;
            }
        }
        return false;
    }

    // Takes one complete line, trimmed, for the phases that read lines; bytes is its size before
    // trimming.
    bool takeLine(const QByteArray &linha, qsizetype bytes)
    {
        switch (m_phase) {
        case Phase::Headers:
            m_headerBytes += bytes;
            if (m_headerBytes > kHttpMaxHeaderBytes || ++m_headerLines > kHttpMaxHeaderLines)
                return fail(HttpResponse::Outcome::TooLarge, QStringLiteral("headers too large"));
            if (!m_statusSeen)
                return takeStatus(linha);
            if (!linha.isEmpty())
                return takeHeader(linha);
            return headersDone();
        case Phase::ChunkSize: {
            bool ok = false;
            const qsizetype extensao = linha.indexOf(';');
            // The size is hexadecimal and an extension after ";" is dropped: "1A;x=1" gives 26.
            const qint64 tamanho = (extensao < 0 ? linha : linha.left(extensao)).trimmed().toLongLong(&ok, 16);
            if (!ok || tamanho < 0)
                return fail(HttpResponse::Outcome::NetworkError, QStringLiteral("malformed chunk"));
            m_length = tamanho;
            m_phase = tamanho == 0 ? Phase::Trailer : Phase::ChunkData;
            return true;
        }
        // The line break after a chunk's data; a size line follows.
        case Phase::ChunkEnd:
            m_phase = Phase::ChunkSize;
            return true;
        // Trailer lines are counted within the header bounds and dropped; the empty line ends the
        // answer.
        case Phase::Trailer:
            if (!linha.isEmpty()) {
                m_headerBytes += bytes;
                if (m_headerBytes > kHttpMaxHeaderBytes || ++m_headerLines > kHttpMaxHeaderLines)
                    return fail(HttpResponse::Outcome::TooLarge, QStringLiteral("headers too large"));
                return true;
            }
            return complete();
        default: return true;
        }
    }

    bool takeStatus(const QByteArray &linha)
    {
        // "HTTP/1.1 200 OK"
        const QList<QByteArray> partes = linha.split(' ');
        bool ok = false;
        // The second word is the status: "HTTP/1.1 404 Not Found" gives 404. The words after it
        // are not used.
        const int status = partes.size() >= 2 && linha.startsWith("HTTP/") ? partes[1].toInt(&ok) : 0;
        if (!ok || status < 100 || status > 999)
            return fail(HttpResponse::Outcome::NetworkError, QStringLiteral("not an HTTP answer"));
        m_response.httpStatus = status;
        m_statusSeen = true;
        return true;
    }

    // Keeps the four headers the client uses and passes over the rest. A repeated header replaces
    // the earlier value.
    bool takeHeader(const QByteArray &linha)
    {
        const qsizetype dois = linha.indexOf(':');
        // A line with no colon, or nothing before it, is skipped rather than failing the answer.
        if (dois <= 0)
            return true;
        const QByteArray nome = linha.left(dois).trimmed().toLower();
        const QByteArray valor = linha.mid(dois + 1).trimmed();
        if (nome == "content-type") {
            m_response.contentType = QString::fromLatin1(valor);
        } else if (nome == "content-length") {
            bool ok = false;
            const qint64 n = valor.toLongLong(&ok);
            if (!ok || n < 0)
                return fail(HttpResponse::Outcome::NetworkError, QStringLiteral("malformed length"));
            m_length = n;
        } else if (nome == "transfer-encoding") {
            m_chunked = valor.toLower().contains("chunked");
        } else if (nome == "location") {
            m_location = valor;
        }
        return true;
    }

    // Decides from the status and headers how the body will end. The order matters: redirects go
    // before any body, and chunks win over a length.
    bool headersDone()
    {
        const int status = m_response.httpStatus;
        if (status >= 100 && status < 200) {
            // An interim answer: the real one follows.
            m_statusSeen = false;
            // The interim answer's length must not pass to the real one. The header counts are
            // kept, so an endless run of interim answers still meets the bounds.
            m_length = -1;
            return true;
        }
        // The body of a followed redirect is not read. Without a Location the answer is read like
        // any other and ends as HttpError.
        if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) && !m_location.isEmpty())
            return redirect();
        // A declared length past the cap fails before any body is taken. With chunks that length
        // is ignored, as each chunk sets m_length anew.
        if (m_maxBytes >= 0 && m_length > m_maxBytes && !m_chunked)
            return fail(HttpResponse::Outcome::TooLarge, QStringLiteral("answer too large"));
        // These answers have no body even if they name a length; waiting for one would run into
        // the close or the timeout.
        if (status == 204 || status == 304)
            return complete();
        if (m_chunked) {
            m_phase = Phase::ChunkSize;
        } else if (m_length >= 0) {
            m_phase = Phase::Length;
            if (m_length == 0)
                return complete();
        } else {
            m_phase = Phase::UntilClose;
        }
        return true;
    }

    // Answers false even when the redirect is followed: connectTo() has emptied the buffer and
    // changed the socket, so the parsing under way must stop.
    bool redirect()
    {
        const QUrl next = m_url.resolved(QUrl::fromEncoded(m_location));
        // Once on https the chain stays there; from http it may go to either scheme.
        const bool lessSafe = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                              && next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (++m_redirects > kHttpMaxRedirects || !httpAddressUsable(next) || lessSafe)
            return fail(HttpResponse::Outcome::NetworkError, QStringLiteral("redirect refused"));
        connectTo(next);
        return false;
    }

    void onClosed()
    {
        if (m_phase == Phase::Done)
            return;
        // Bytes may still wait in the socket when it closes. They are parsed first, or the end of
        // a complete answer would be lost and reported as a broken connection.
        if (m_socket && m_socket->bytesAvailable() > 0) {
            m_buffer += m_socket->readAll();
            if (!parse())
                return;
        }
        // Only a body without length or chunks ends with the close; in another phase the answer
        // was cut short.
        if (m_phase == Phase::UntilClose)
            complete();
        else
            fail(HttpResponse::Outcome::NetworkError, QStringLiteral("connection closed before the answer ended"));
    }

    // Answers false, as fail() does, so that a parser step can end the request and stop its
    // callers in one return.
    bool complete()
    {
        HttpResponse r = m_response;
        if (r.httpStatus >= 200 && r.httpStatus < 300)
            r.outcome = HttpResponse::Outcome::Ok;
        else
            r.outcome = HttpResponse::Outcome::HttpError;
        finish(r);
        return false;
    }

    // The body gathered so far is left out; the status stays if its line had arrived, and is 0
    // otherwise.
    bool fail(HttpResponse::Outcome outcome, const QString &why)
    {
        HttpResponse r;
        r.outcome = outcome;
        r.httpStatus = m_response.httpStatus;
        r.errorText = why;
        finish(r);
        return false;
    }

    // Every outcome is reported through here. Phase and flag are set before anything else, so a
    // second call returns at once and done runs at most once.
    void finish(const HttpResponse &r)
    {
        if (m_phase == Phase::Done && m_finished)
            return;
        m_phase = Phase::Done;
        m_finished = true;
        m_timer.stop();
        if (m_socket) {
            // Signals are cut first, so that abort() does not call back into this object.
            m_socket->disconnect(this);
            m_socket->abort();
        }
        // Not deleted directly: this often runs inside a signal of the object's own socket or
        // timer.
        deleteLater();
        if (m_done)
            m_done(r);
    }

    QUrl m_url;
    qint64 m_maxBytes;
    std::function<void(const HttpResponse &)> m_done;
    QTimer m_timer;
    QSslSocket *m_socket = nullptr;
    // Bytes read from the socket and not yet parsed; a partial line waits here for its newline.
    QByteArray m_buffer;
    HttpResponse m_response;
    Phase m_phase = Phase::Headers;
    qsizetype m_headerBytes = 0;
    int m_headerLines = 0;
    bool m_statusSeen = false;
    bool m_chunked = false;
    // Bytes still due in the body or in the current chunk; -1 while no length is known.
    qint64 m_length = -1;
    QByteArray m_location;
    int m_redirects = 0;
    bool m_finished = false;
};

} // namespace

QUrl withQueryItems(const QUrl &url, const std::vector<std::pair<QString, QString>> &items)
{
    // Items go after the query already there, which is kept in its encoded form: "a=1" with b set
    // to "x&y" gives "a=1&b=x%26y".
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const auto &[name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    QUrl result(url);
    // Already encoded: taken as it stands, so "%2B" is never read back as "+".
    result.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return result;
}

HttpResponse httpGet(const QUrl &url, int timeoutMs)
{
    HttpResponse response;
    if (!httpAddressUsable(url)) {
        response.outcome = HttpResponse::Outcome::InvalidUrl;
        return response;
    }
    // Parent of the request: leaving this function destroys one still running, whose callback
    // refers to these locals.
    QObject context;
    bool answered = false;
    // -1 sets no cap on the body here; only the time limits it.
    new HttpGet(&context, url, timeoutMs, -1, [&](const HttpResponse &r) {
        response = r;
        answered = true;
    });
    // The request's own timer ends it first; the margin only covers a loop that never ran.
    if (!waitUntil([&] { return answered; }, QDeadlineTimer(qMax(1, timeoutMs) + 2000)))
        response.outcome = HttpResponse::Outcome::Timeout;
    return response;
}

void httpGetAsync(const QUrl &url, QObject *context, std::function<void(const HttpResponse &)> done,
                  int timeoutMs, qint64 maxBytes)
{
    if (!httpAddressUsable(url)) {
        // Even a refused address is answered from the event loop, so callers can rely on done not
        // running inside this call.
        QTimer::singleShot(0, context, [done = std::move(done)] {
            HttpResponse response;
            response.outcome = HttpResponse::Outcome::InvalidUrl;
            done(response);
        });
        return;
    }
    // The request hangs on the context, so that a window closed meanwhile takes it with it; it
    // starts from the event loop, so that the answer never comes inside this call.
    QPointer<QObject> guard(context);
    // mutable allows done to be moved on into the request.
    QTimer::singleShot(0, context, [guard, url, timeoutMs, maxBytes, done = std::move(done)]() mutable {
        if (guard)
            new HttpGet(guard.data(), url, timeoutMs, maxBytes, std::move(done));
    });
}

} // namespace net
