#pragma once

#include <QString>

// Host names and addresses through the system's resolver. Each call waits for the resolver.
namespace net {

// The first IPv4 address of a host name, in dotted form; a dotted address comes back as it is.
// Empty when the name does not resolve to an IPv4 address.
QString lookupIPv4(const QString &host);
// The name a reverse lookup gives for an address; empty when there is none.
QString lookupHostName(const QString &address);
// This computer's host name; empty when the system gives none.
QString localHostName();

} // namespace net
