#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace net {

struct DnsServer
{
    QString host; // a dotted or IPv6 address, or a host name
    quint16 port = 53;
};

// The DNS servers this computer asks, in the order configured, and its own DNS domain.
struct ResolverConfiguration
{
    std::vector<DnsServer> servers;
    QString localDomain;
};

// The system's resolver configuration, read on first use and again while it names no server;
// the one a test has set, while one is set.
ResolverConfiguration resolverConfiguration();
// Replaces the system's configuration until called with nothing; tests point it at their servers.
void setResolverConfiguration(std::optional<ResolverConfiguration> configuration);

// The servers ("nameserver") and domain ("domain", else the first "search" entry) of a
// resolv.conf text.
ResolverConfiguration parseResolvConf(const QByteArray &text);

} // namespace net
