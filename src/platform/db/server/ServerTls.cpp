#include "platform/db/server/ServerTls.h"

#include "platform/db/Database.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#include <sys/socket.h>
#endif

namespace db {

namespace {

// The server's messages asking for the password as it stands ('R', length 8, request 3) or by
// md5 ('R', length 12, request 5 and its salt): either gives it away to whoever asks.
constexpr char kTlsAuthRequest = 'R';
constexpr quint32 kTlsClearTextPassword = 3;
constexpr quint32 kTlsMd5Password = 5;
// The server's one-byte answer to the request for TLS that says no.
constexpr char kTlsDeclined = 'N';

bool tlsOverSocket(const ServerAddress &a)
{
    return a.host.isEmpty() || a.host.startsWith(QLatin1Char('/')) || a.host.startsWith(QLatin1Char('@'));
}

quint32 tlsWord(const unsigned char *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

enum class TlsPeek { Nothing, Harmless, ClearText, Incomplete };

// What the server has sent that the library has not read yet: its messages, read whole from the
// first, asking for the password in clear (or by md5) or not. A request begun and not whole is
// waited for.
TlsPeek tlsPeek(int socket)
{
    unsigned char bytes[4096];
#ifdef _WIN32
    const int n = recv(SOCKET(socket), reinterpret_cast<char *>(bytes), int(sizeof bytes), MSG_PEEK);
#else
    const auto n = recv(socket, bytes, sizeof bytes, MSG_PEEK);
#endif
    if (n <= 0)
        return TlsPeek::Nothing;
    for (qint64 at = 0; at < n;) {
        if (at + 5 > n)
            return bytes[at] == kTlsAuthRequest ? TlsPeek::Incomplete : TlsPeek::Harmless;
        const quint32 length = tlsWord(bytes + at + 1);
        if (bytes[at] == kTlsAuthRequest && length >= 8) {
            if (at + 9 > n)
                return TlsPeek::Incomplete;
            const quint32 request = tlsWord(bytes + at + 5);
            if (request == kTlsClearTextPassword || request == kTlsMd5Password)
                return TlsPeek::ClearText;
        }
        at += 1 + qint64(length);
    }
    return TlsPeek::Harmless;
}

// Waits for the socket to be readable or writable; false at the deadline. The login's notice is
// given meanwhile, on time.
bool tlsWait(int socket, bool reading, std::chrono::steady_clock::time_point deadline, const ServerWaitCheck &notice)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const qint64 untilNotice = notice();
        const int timeout = int(untilNotice < 0 ? left.count() : std::min<qint64>(left.count(), untilNotice));
#ifdef _WIN32
        WSAPOLLFD p{SOCKET(socket), SHORT(reading ? POLLRDNORM : POLLWRNORM), 0};
        const int n = WSAPoll(&p, 1, timeout);
#else
        pollfd p{socket, short(reading ? POLLIN : POLLOUT), 0};
        const int n = poll(&p, 1, timeout);
        if (n < 0 && errno == EINTR)
            continue;
#endif
        if (n != 0) {
            notice();
            return n > 0;
        }
    }
}

// The first byte the server sent that the library has not read yet, or none.
std::optional<char> tlsFirstByte(int socket)
{
    char byte = 0;
#ifdef _WIN32
    const int n = recv(SOCKET(socket), &byte, 1, MSG_PEEK);
#else
    const auto n = recv(socket, &byte, 1, MSG_PEEK);
#endif
    return n == 1 ? std::optional<char>(byte) : std::nullopt;
}

// The client library's start of a login, which looks the host's addresses up as it starts: on a
// thread of its own while this one tells the login's notice on time. With nobody to tell, here.
pg_conn *tlsStart(const char *const *keys, const char *const *values, const ServerWaitCheck &notice)
{
    qint64 untilNotice = notice();
    if (untilNotice < 0)
        return pq.PQconnectStartParams(keys, values, 0);
    std::future<pg_conn *> start = std::async(std::launch::async, [keys, values] { return pq.PQconnectStartParams(keys, values, 0); });
    while (untilNotice >= 0) {
        if (start.wait_for(std::chrono::milliseconds(untilNotice)) == std::future_status::ready) {
            notice();
            break;
        }
        untilNotice = notice();
    }
    return start.get();
}

// The server's error code in the library's message, which the connection asked to carry it
// ("SEVERITY:  CODE: text", the severity and the text in the server's language): the last one, as
// the library may have tried more than once.
QString tlsServerCode(const QString &message)
{
    static const QRegularExpression code(QStringLiteral(":  ([0-9A-Z]{5}): "));
    QString last;
    for (QRegularExpressionMatchIterator it = code.globalMatch(message); it.hasNext();)
        last = it.next().captured(1);
    return last;
}

// How the server turned a failed login away, from its error code, else from where the login
// stopped: at the server's answer to TLS, in the TLS handshake, or after it at the password.
ServerRefusal tlsRefusalOf(pg_conn *pg, const ServerAddress &a, ConnStatusType stoppedAt, bool tlsDeclined)
{
    if (pq.PQconnectionNeedsPassword(pg))
        return ServerRefusal::NoPassword;
    const QString message = QString::fromUtf8(pq.PQerrorMessage(pg));
    const QString code = tlsServerCode(message);
    if (code == QLatin1String("28P01"))
        return ServerRefusal::PasswordRefused;
    if (code == QLatin1String("28000"))
        return ServerRefusal::UnknownUser;
    if (code == QLatin1String("3D000"))
        return ServerRefusal::MissingDatabase;
    if (code == QLatin1String("42501"))
        return ServerRefusal::NoConnectRight;
    if (!code.isEmpty())
        return ServerRefusal::None;
    if (stoppedAt == CONNECTION_SSL_STARTUP && tlsDeclined)
        return ServerRefusal::TlsRefused;
    if (stoppedAt == CONNECTION_SSL_STARTUP && !a.caFile.isEmpty())
        // The TLS library's own reason, which it never translates, tells a chain that does not
        // verify from the library's checks after it (the host name the certificate names).
        return message.contains(QLatin1String("certificate verify failed")) ? ServerRefusal::CertificateRejected
                                                                             : ServerRefusal::CertificateOther;
    // Past TLS, with no code of the server's: the library ended a login that was not bound to the
    // channel (a password asked in clear or by md5, or none asked at all) before giving anything.
    if (stoppedAt == CONNECTION_AWAITING_RESPONSE && serverBindsLoginToTls(a))
        return ServerRefusal::ServerUnverified;
    return ServerRefusal::None;
}

std::mutex tlsPromptLock;
ServerPasswordPrompt tlsPrompt;
QSet<QString> tlsAsked; // the servers asked for this run

// A keyring that keeps passwords has been given this one in Advanced Settings or never; and only
// the program's own thread may ask the user anything. Called with tlsPromptLock held.
bool tlsMayAsk(const ServerAddress &a)
{
    const bool mainThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    return tlsPrompt && !secrets::secretStore().persistent() && mainThread && !tlsAsked.contains(a.secretKey());
}

} // namespace

void setServerPasswordPrompt(ServerPasswordPrompt prompt)
{
    std::lock_guard<std::mutex> guard(tlsPromptLock);
    tlsPrompt = std::move(prompt);
    tlsAsked.clear();
}

std::optional<QByteArray> serverAskPassword(const ServerAddress &a)
{
    ServerPasswordPrompt prompt;
    {
        std::lock_guard<std::mutex> guard(tlsPromptLock);
        if (!tlsMayAsk(a))
            return std::nullopt;
        tlsAsked.insert(a.secretKey());
        prompt = tlsPrompt;
    }
    const std::optional<QString> typed = prompt(a);
    if (!typed || typed->isEmpty())
        return std::nullopt;
    secrets::secretStore().write(a.secretKey(), *typed);
    return typed->toUtf8();
}

bool serverMayAskPassword(const ServerAddress &a)
{
    std::lock_guard<std::mutex> guard(tlsPromptLock);
    return tlsMayAsk(a);
}

void serverForgetAskedPassword(const ServerAddress &a)
{
    secrets::secretStore().remove(a.secretKey());
    std::lock_guard<std::mutex> guard(tlsPromptLock);
    tlsAsked.remove(a.secretKey());
}

const char *serverSslMode(const ServerAddress &a)
{
    if (tlsOverSocket(a))
        return "disable";
    if (!a.caFile.isEmpty())
        return "verify-full";
    return a.unencryptedAllowed ? "prefer" : "require";
}

bool serverBindsLoginToTls(const ServerAddress &a)
{
    return std::strcmp(serverSslMode(a), "require") == 0;
}

pg_conn *serverConnectGuarded(const ServerAddress &a, const char *const *keys, const char *const *values, int seconds,
                              const ServerWaitCheck &notice, ServerLoginFailure &failure)
{
    failure = {};
    const bool watchClearText = std::strcmp(serverSslMode(a), "prefer") == 0;
    pg_conn *pg = tlsStart(keys, values, notice);
    if (!pg || pq.PQstatus(pg) == CONNECTION_BAD)
        return pg;
    // The server's error code comes with its message: a refusal is told by it in any language.
    pq.PQsetErrorVerbosity(pg, PQERRORS_VERBOSE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    ConnStatusType stoppedAt = CONNECTION_STARTED;
    bool tlsDeclined = false;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        const bool reading = state == PGRES_POLLING_READING;
        if (!tlsWait(pq.PQsocket(pg), reading, deadline, notice)) {
            failure.refusal = QStringLiteral("the server did not answer within %1 s").arg(seconds);
            return pg;
        }
        stoppedAt = pq.PQstatus(pg);
        // The server's answer to the request for TLS, before the library reads it.
        if (reading && stoppedAt == CONNECTION_SSL_STARTUP && !pq.PQsslInUse(pg))
            tlsDeclined = tlsFirstByte(pq.PQsocket(pg)) == kTlsDeclined;
        if (watchClearText && reading && stoppedAt == CONNECTION_AWAITING_RESPONSE && !pq.PQsslInUse(pg)) {
            TlsPeek seen = tlsPeek(pq.PQsocket(pg));
            while (seen == TlsPeek::Incomplete && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                notice();
                seen = tlsPeek(pq.PQsocket(pg));
            }
            if (seen == TlsPeek::ClearText || seen == TlsPeek::Incomplete) {
                failure.refusal = QStringLiteral("the server asked for the password in clear (or by md5) on a connection without encryption; it was not sent");
                failure.kind = ServerRefusal::ServerUnverified;
                return pg;
            }
        }
        state = pq.PQconnectPoll(pg);
    }
    if (state == PGRES_POLLING_OK) {
        // The session's own failures are read by their fields: its messages as the server gives them.
        pq.PQsetErrorVerbosity(pg, PQERRORS_DEFAULT);
        return pg;
    }
    failure.kind = tlsRefusalOf(pg, a, stoppedAt, tlsDeclined);
    static const QRegularExpression place(QStringLiteral("\\n[^\\n:]+:  [^\\n]*, [^\\n]*\\.c:[0-9]+"));
    failure.said = QString::fromUtf8(pq.PQerrorMessage(pg)).remove(place).trimmed();
    return pg;
}

} // namespace db
