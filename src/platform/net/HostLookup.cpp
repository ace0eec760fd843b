/*
 * Wraps blocking QHostInfo lookups so that a failed one comes back as an empty string.
 */
#include "platform/net/HostLookup.h"

#include <QHostAddress>
#include <QHostInfo>

namespace net {

QString lookupIPv4(const QString &host)
{
    const QString name = host.trimmed();
    if (name.isEmpty())
        return {};
    QHostAddress literal;
    if (literal.setAddress(name))
        return literal.protocol() == QAbstractSocket::IPv4Protocol ? literal.toString() : QString();
    const QHostInfo info = QHostInfo::fromName(name);
    for (const QHostAddress &address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    return {};
}

QString lookupHostName(const QString &address)
{
    QHostAddress literal;
    // Only an address is looked up here; a host name gives an empty string.
    if (!literal.setAddress(address.trimmed()))
        return {};
    const QHostInfo info = QHostInfo::fromName(literal.toString());
    // Without a reverse answer the resolver gives the address back as the name.
    if (info.error() != QHostInfo::NoError || info.hostName() == literal.toString())
        return {};
    return info.hostName();
}

QString localHostName()
{
    return QHostInfo::localHostName();
}

} // namespace net
