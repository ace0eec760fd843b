#pragma once

// Internal to platform/db: how a connection to a firm's server keeps its password from crossing
// the network in clear. Over TCP the connection is TLS, verified against the firm's CA where it
// names one, unless the firm allowed that server an unencrypted connection. A server no CA vouches
// for gets no password it could read: over TLS the login binds itself to the channel, and without
// TLS a server that asks for the password in clear or by md5 is left before it is sent.

#include "platform/db/DbError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct pg_conn;

namespace db {

struct ServerAddress;

// The client library's sslmode for the address: none over the local socket, verify-full with the
// firm's CA, prefer where the firm allows an unencrypted connection, require otherwise.
const char *serverSslMode(const ServerAddress &a);
// Whether the login must bind itself to the TLS channel: a server no CA vouches for proves itself
// only so, and a login that would give the password away to it is never made.
bool serverBindsLoginToTls(const ServerAddress &a);

// A login's wait as the program's observer of waits is told of it: called as the wait goes on, and
// once more as the server's answer comes, it tells the observer once the wait has lasted what a
// user notices and answers how long until then (-1: told already, or nobody to tell).
using ServerWaitCheck = std::function<qint64()>;

// A login that failed, as the connection's watch saw it: why in English for the log (refusal,
// empty where the library's own message, said, says it), and how the server turned it away.
struct ServerLoginFailure
{
    QString refusal;
    ServerRefusal kind = ServerRefusal::None;
    QString said; // the library's message, without the places in the server's code it names
};

// Connects as the client library would with these settings (arrays ending with nullptr), within
// seconds, for the address a. A request for the password in clear or by md5 that arrives on a
// connection without TLS ends it before the library reads it. The wait is told through notice as
// it lasts. The caller judges the connection's status, reads failure where it is not OK, and
// finishes it.
pg_conn *serverConnectGuarded(const ServerAddress &a, const char *const *keys, const char *const *values, int seconds,
                              const ServerWaitCheck &notice, ServerLoginFailure &failure);

// The password the user types for a server that asked for one the keyring does not keep, where
// the program installed a prompt and has not asked for that server yet this run.
std::optional<QByteArray> serverAskPassword(const ServerAddress &a);
// Whether serverAskPassword would ask the user now, on this thread.
bool serverMayAskPassword(const ServerAddress &a);
// The server refused a password typed for it: it is forgotten, and asked again when next needed.
void serverForgetAskedPassword(const ServerAddress &a);

} // namespace db
