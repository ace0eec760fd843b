#include "platform/db/server/ServerTls.h"

#include "platform/db/Database.h"
#include "platform/db/server/ServerLibrary.h"
#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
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

// The server's message asking for the password as it stands: 'R', length 8, request 3.
constexpr char kTlsAuthRequest = 'R';
constexpr quint32 kTlsClearTextPassword = 3;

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
// first, asking for the password in clear or not. A request begun and not whole is waited for.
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
            if (tlsWord(bytes + at + 5) == kTlsClearTextPassword)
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

// The client library's own login, its bound and its trying of each of the host's addresses as it
// does them: it runs on a thread of its own while this one waits for it and tells the login's
// notice on time. With nobody to tell, it runs here.
pg_conn *tlsLibraryLogin(const char *const *keys, const char *const *values, const ServerWaitCheck &notice)
{
    qint64 untilNotice = notice();
    if (untilNotice < 0)
        return pq.PQconnectdbParams(keys, values, 0);
    std::future<pg_conn *> login = std::async(std::launch::async, [keys, values] { return pq.PQconnectdbParams(keys, values, 0); });
    while (untilNotice >= 0) {
        if (login.wait_for(std::chrono::milliseconds(untilNotice)) == std::future_status::ready) {
            notice();
            break;
        }
        untilNotice = notice();
    }
    return login.get();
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

pg_conn *serverConnectGuarded(const char *const *keys, const char *const *values, bool watchClearText, int seconds,
                              const ServerWaitCheck &notice, QString &refusal)
{
    refusal.clear();
    if (!watchClearText)
        return tlsLibraryLogin(keys, values, notice);
    pg_conn *pg = pq.PQconnectStartParams(keys, values, 0);
    if (!pg || pq.PQstatus(pg) == CONNECTION_BAD)
        return pg;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        const bool reading = state == PGRES_POLLING_READING;
        if (!tlsWait(pq.PQsocket(pg), reading, deadline, notice)) {
            refusal = QStringLiteral("the server did not answer within %1 s").arg(seconds);
            return pg;
        }
        if (reading && pq.PQstatus(pg) == CONNECTION_AWAITING_RESPONSE && !pq.PQsslInUse(pg)) {
            TlsPeek seen = tlsPeek(pq.PQsocket(pg));
            while (seen == TlsPeek::Incomplete && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                notice();
                seen = tlsPeek(pq.PQsocket(pg));
            }
            if (seen == TlsPeek::ClearText || seen == TlsPeek::Incomplete) {
                refusal = QStringLiteral("the server asked for the password in clear on a connection without encryption; it was not sent");
                return pg;
            }
        }
        state = pq.PQconnectPoll(pg);
    }
    return pg;
}

} // namespace db
