#pragma once

// Internal to platform/db: how a connection to a firm's server keeps its password from crossing
// the network in clear and from reaching anyone but that server. Over TCP the connection is TLS,
// and the server is verified before anything derived from the password leaves: against the firm's
// CA (or the system's trust store) where the firm names one, otherwise by the certificate the firm
// trusted for it at first use, whose fingerprint every connection compares. Only a server that
// refuses TLS, where the firm allowed that server an unencrypted connection, is reached without
// it, and then a request for the password in clear or by md5 is left before it is sent.

#include "platform/db/DbError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct pg_conn;

namespace db {

struct ServerAddress;

// The client library's sslmode for the address: none over the local socket, verify-full with the
// firm's CA or the system's store, prefer where the firm allows an unencrypted connection,
// require otherwise (with neither of the first two, the certificate compared with the one the firm
// trusted).
const char *serverSslMode(const ServerAddress &a);
// The client library's sslrootcert for the address: the firm's CA file, or the system's store as
// the library knows it (its own word where it has one, the TLS library's file otherwise); empty
// where no CA is named.
QByteArray serverRootCertificate(const ServerAddress &a);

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
    QString certificate; // the fingerprint of the certificate the server presented, where one was read
};

// Who was turned away, and why, as the failure of a login to the server at a tells it.
ServerRefused serverRefusedFor(const ServerAddress &a, const ServerLoginFailure &failure);

// Connects as the client library would with these settings (arrays ending with nullptr), within
// seconds, for the address a. A CA file that is missing or holds no certificate stops it before
// anything is sent. Over TLS with no CA named, the certificate the server presents is compared
// with the one the firm trusted for it as soon as the handshake ends, before the library answers
// anything the server asks: none trusted, or another, ends the connection. Where the firm allowed
// that server an unencrypted connection, only a server that refuses TLS is reached without it
// (never one whose handshake or login over TLS failed), and there a request for the password in
// clear or by md5 ends the connection before the library reads it. The wait is told
// through notice as it lasts. The caller judges the connection's status (null when nothing was
// tried), reads failure where it is not OK, and finishes it.
// With certificateOnly (and sslmode require) the connection ends once the handshake is over, the
// certificate read: null where the server refused TLS and the firm allows that.
pg_conn *serverConnectGuarded(const ServerAddress &a, const char *const *keys, const char *const *values, int seconds,
                              const ServerWaitCheck &notice, ServerLoginFailure &failure, bool certificateOnly = false);
// Whether the address reaches the server through its local socket, where TLS has no part.
bool serverOverSocket(const ServerAddress &a);

// The password the user types for a server that asked for one the keyring does not keep, where
// the program installed a prompt and has not asked for that server yet this run.
std::optional<QByteArray> serverAskPassword(const ServerAddress &a);
// Whether serverAskPassword would ask the user now, on this thread.
bool serverMayAskPassword(const ServerAddress &a);
// The server refused a password typed for it: it is forgotten, and asked again when next needed.
void serverForgetAskedPassword(const ServerAddress &a);

} // namespace db
