#pragma once

// Internal to platform/db: how a connection to a firm's server keeps its password from crossing
// the network in clear. Over TCP the connection is TLS, verified against the firm's CA where it
// names one, unless the firm allowed that server an unencrypted connection; even then a server
// that asks for the password in clear on a connection without TLS is left before it is sent.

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

// A login's wait as the program's observer of waits is told of it: called as the wait goes on, and
// once more as the server's answer comes, it tells the observer once the wait has lasted what a
// user notices and answers how long until then (-1: told already, or nobody to tell).
using ServerWaitCheck = std::function<qint64()>;

// Connects as the client library would with these settings (arrays ending with nullptr), within
// seconds; with watchClearText, a request for the password in clear that arrives on a connection
// without TLS ends it before the library reads it, and refusal says so. The wait is told through
// notice as it lasts. The caller judges the connection's status and finishes it.
pg_conn *serverConnectGuarded(const char *const *keys, const char *const *values, bool watchClearText, int seconds,
                              const ServerWaitCheck &notice, QString &refusal);

// The password the user types for a server that asked for one the keyring does not keep, where
// the program installed a prompt and has not asked for that server yet this run.
std::optional<QByteArray> serverAskPassword(const ServerAddress &a);
// Whether serverAskPassword would ask the user now, on this thread.
bool serverMayAskPassword(const ServerAddress &a);
// The server refused a password typed for it: it is forgotten, and asked again when next needed.
void serverForgetAskedPassword(const ServerAddress &a);

} // namespace db
