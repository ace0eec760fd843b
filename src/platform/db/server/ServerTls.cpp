#include "platform/db/server/ServerTls.h"

#include "platform/db/Database.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdlib>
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

} // namespace

bool serverOverSocket(const ServerAddress &a)
{
    return a.host.isEmpty() || a.host.startsWith(QLatin1Char('/')) || a.host.startsWith(QLatin1Char('@'));
}

namespace {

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
ServerRefusal tlsRefusalOf(pg_conn *pg, const ServerAddress &a, ConnStatusType stoppedAt, bool tlsDeclined, bool overTls, bool passwordGiven)
{
    if (pq.PQconnectionNeedsPassword(pg))
        return ServerRefusal::NoPassword;
    const QString message = QString::fromUtf8(pq.PQerrorMessage(pg));
    const QString code = tlsServerCode(message);
    if (code == QLatin1String("28P01"))
        return ServerRefusal::PasswordRefused;
    // Refused over TLS in the middle of the password's exchange, which binds itself to the channel
    // where the server offers it: the server saw another channel than this end did, which only
    // something on the way that ended this one and opened its own makes it see. A user the server
    // does not know is refused before that exchange, or after it as a whole login.
    if ((code == QLatin1String("28000") || code == QLatin1String("08P01")) && overTls && passwordGiven && stoppedAt == CONNECTION_AWAITING_RESPONSE)
        return ServerRefusal::Intercepted;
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
    return ServerRefusal::None;
}

// What the CA file named for the server holds, as the TLS library reads it (PEM): a CA file that
// is not there, or holds no certificate, is said as such before anything is sent.
ServerRefusal tlsCaFileRefusal(const ServerAddress &a)
{
    if (a.caFile.isEmpty() || a.caIsSystem())
        return ServerRefusal::None;
    QFile file(a.caFile);
    if (!file.open(QIODevice::ReadOnly))
        return ServerRefusal::CaFileMissing;
    const QByteArray bytes = file.read(16 * 1024 * 1024);
    for (const char *begins : {"-----BEGIN CERTIFICATE-----", "-----BEGIN TRUSTED CERTIFICATE-----", "-----BEGIN X509 CERTIFICATE-----"})
        if (bytes.contains(begins))
            return ServerRefusal::None;
    return ServerRefusal::CaFileEmpty;
}

// The SHA-256 fingerprint of the certificate the peer of a connection in TLS presented, as the
// server's administrator reads it; empty where it cannot be read (a TLS library the layer does not
// know).
QString tlsPeerFingerprint(pg_conn *pg)
{
    void *ssl = pq.PQsslStruct(pg, "OpenSSL");
    if (!ssl || !pqTls.peerCertificate || !pqTls.certificateDer || !pqTls.freeCertificate)
        return {};
    void *certificate = pqTls.peerCertificate(ssl);
    if (!certificate)
        return {};
    QByteArray der;
    if (const int length = pqTls.certificateDer(certificate, nullptr); length > 0) {
        der.resize(length);
        auto *at = reinterpret_cast<unsigned char *>(der.data());
        if (pqTls.certificateDer(certificate, &at) != length)
            der.clear();
    }
    pqTls.freeCertificate(certificate);
    if (der.isEmpty())
        return {};
    return normalServerFingerprint(QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex()));
}

// A login as serverConnectGuarded promises; tlsDeclined says whether the server answered the
// request for TLS with no. certificateOnly ends it once the certificate is read.
pg_conn *tlsConnectOnce(const ServerAddress &a, const char *const *keys, const char *const *values, int seconds, const ServerWaitCheck &notice,
                        ServerLoginFailure &failure, bool &tlsDeclined, bool certificateOnly)
{
    const char *sslmode = "";
    for (int i = 0; keys[i]; ++i)
        if (std::strcmp(keys[i], "sslmode") == 0)
            sslmode = values[i];
    const bool watchClearText = std::strcmp(sslmode, "prefer") == 0;
    // A server no CA vouches for is known by the certificate the firm trusted for it.
    const bool compareCertificate = watchClearText || std::strcmp(sslmode, "require") == 0;
    pg_conn *pg = tlsStart(keys, values, notice);
    if (!pg || pq.PQstatus(pg) == CONNECTION_BAD)
        return pg;
    // The server's error code comes with its message: a refusal is told by it in any language.
    pq.PQsetErrorVerbosity(pg, PQERRORS_VERBOSE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    ConnStatusType stoppedAt = CONNECTION_STARTED;
    bool compared = false;
    bool tlsTaken = false;
    // The library forgets that the password went once it tries again without TLS.
    bool passwordGiven = false;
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
        // Where TLS is preferred the library tries again without it once a handshake or a login
        // over TLS failed: only a server that refuses TLS outright is reached in clear.
        if (tlsTaken && !pq.PQsslInUse(pg)) {
            failure.kind = tlsRefusalOf(pg, a, CONNECTION_AWAITING_RESPONSE, false, true, passwordGiven);
            if (failure.kind == ServerRefusal::None)
                failure.kind = ServerRefusal::CertificateOther;
            failure.refusal = QStringLiteral("the connection over TLS failed, and is never tried again in clear: %1")
                                  .arg(QString::fromUtf8(pq.PQerrorMessage(pg)).trimmed());
            return pg;
        }
        tlsTaken = tlsTaken || pq.PQsslInUse(pg);
        // The handshake is over, and the library has sent only who logs in where: the server is
        // known before the library answers anything it asks.
        if (compareCertificate && !compared && stoppedAt != CONNECTION_SSL_STARTUP && pq.PQsslInUse(pg)) {
            compared = true;
            failure.certificate = tlsPeerFingerprint(pg);
            if (certificateOnly)
                return pg;
            if (a.fingerprint.isEmpty() || failure.certificate != a.fingerprint) {
                failure.kind = a.fingerprint.isEmpty() ? ServerRefusal::CertificateUnknown : ServerRefusal::CertificateChanged;
                failure.refusal = a.fingerprint.isEmpty()
                                      ? QStringLiteral("no certificate is trusted for this server yet (it presents SHA-256 %1); nothing was sent")
                                            .arg(failure.certificate)
                                      : QStringLiteral("the server presents the certificate SHA-256 %1, not the one trusted for it (%2); nothing was sent")
                                            .arg(failure.certificate, a.fingerprint);
                return pg;
            }
        }
        if (watchClearText && reading && stoppedAt == CONNECTION_AWAITING_RESPONSE && !pq.PQsslInUse(pg)) {
            TlsPeek seen = tlsPeek(pq.PQsocket(pg));
            while (seen == TlsPeek::Incomplete && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                notice();
                seen = tlsPeek(pq.PQsocket(pg));
            }
            if (seen == TlsPeek::ClearText || seen == TlsPeek::Incomplete) {
                failure.refusal = QStringLiteral("the server refused TLS and asked for the password in clear (or by md5); it was not sent");
                failure.kind = ServerRefusal::ServerUnverified;
                return pg;
            }
        }
        state = pq.PQconnectPoll(pg);
        passwordGiven = passwordGiven || pq.PQconnectionUsedPassword(pg);
    }
    if (state == PGRES_POLLING_OK) {
        // The session's own failures are read by their fields: its messages as the server gives them.
        pq.PQsetErrorVerbosity(pg, PQERRORS_DEFAULT);
        return pg;
    }
    failure.kind = tlsRefusalOf(pg, a, stoppedAt, tlsDeclined, tlsTaken, passwordGiven || pq.PQconnectionUsedPassword(pg));
    static const QRegularExpression place(QStringLiteral("\\n[^\\n:]+:  [^\\n]*, [^\\n]*\\.c:[0-9]+"));
    failure.said = QString::fromUtf8(pq.PQerrorMessage(pg)).remove(place).trimmed();
    return pg;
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
    if (serverOverSocket(a))
        return "disable";
    if (!a.caFile.isEmpty())
        return "verify-full";
    return a.unencryptedAllowed ? "prefer" : "require";
}

QByteArray serverRootCertificate(const ServerAddress &a)
{
    if (!a.caIsSystem())
        return a.caFile.toUtf8();
    // The library's own word from version 16 on; before it, the file the TLS library keeps the
    // system's store in (or the one its variable names), which is what that word reads.
    if (pq.PQlibVersion() >= 160000)
        return QByteArrayLiteral("system");
    if (pqTls.defaultCaFileVariable)
        if (const char *named = std::getenv(pqTls.defaultCaFileVariable()); named && *named)
            return QByteArray(named);
    return pqTls.defaultCaFile ? QByteArray(pqTls.defaultCaFile()) : QByteArray();
}

ServerRefused serverRefusedFor(const ServerAddress &a, const ServerLoginFailure &failure)
{
    ServerRefused r = serverRefusedBy(a, failure.kind);
    if (failure.kind == ServerRefusal::CaFileMissing || failure.kind == ServerRefusal::CaFileEmpty)
        r.caFile = a.caFile;
    r.certificate = failure.certificate;
    if (failure.kind == ServerRefusal::CertificateChanged)
        r.certificateKept = a.fingerprint;
    return r;
}

pg_conn *serverConnectGuarded(const ServerAddress &a, const char *const *keys, const char *const *values, int seconds,
                              const ServerWaitCheck &notice, ServerLoginFailure &failure, bool certificateOnly)
{
    failure = {};
    if (const ServerRefusal ca = tlsCaFileRefusal(a); ca != ServerRefusal::None) {
        failure.kind = ca;
        failure.refusal = ca == ServerRefusal::CaFileMissing ? QStringLiteral("the CA file %1 cannot be read").arg(a.caFile)
                                                             : QStringLiteral("the CA file %1 holds no certificate").arg(a.caFile);
        return nullptr;
    }
    bool tlsDeclined = false;
    pg_conn *pg = tlsConnectOnce(a, keys, values, seconds, notice, failure, tlsDeclined, certificateOnly);
    // Read for its certificate alone, a server that refuses TLS where the firm allows it has none.
    if (certificateOnly && tlsDeclined && a.unencryptedAllowed) {
        pq.PQfinish(pg);
        failure = {};
        return nullptr;
    }
    return pg;
}

} // namespace db
