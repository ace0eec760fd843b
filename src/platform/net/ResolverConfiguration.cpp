/*
 * Supplies the DNS servers and the local domain, from a replacement when one is set and otherwise
 * from the system. setResolverConfiguration() fills the one slot that resolverConfiguration()
 * checks first; without it the system's answer is read through parseResolvConf() and kept once it
 * names a server.
 */
#include "platform/net/ResolverConfiguration.h"

#include <QFile>
#include <QHostInfo>
#include <QList>

namespace net {

namespace {

std::optional<ResolverConfiguration> &replacement()
{
    static std::optional<ResolverConfiguration> configuration;
    return configuration;
}

ResolverConfiguration readSystemConfiguration()
{
    ResolverConfiguration configuration;
#ifdef Q_OS_UNIX
    QFile file(QStringLiteral("/etc/resolv.conf"));
    if (file.open(QIODevice::ReadOnly))
        configuration = parseResolvConf(file.readAll());
#endif
    // Outside Unix no file is read, so the server list stays empty and just the domain is filled
    // in.
    if (configuration.localDomain.isEmpty())
        configuration.localDomain = QHostInfo::localDomainName();
    return configuration;
}

} // namespace

ResolverConfiguration resolverConfiguration()
{
    // A replacement wins even when its server list is empty.
    if (replacement())
        return *replacement();
    static ResolverConfiguration system;
    if (system.servers.empty())
        system = readSystemConfiguration();
    return system;
}

void setResolverConfiguration(std::optional<ResolverConfiguration> configuration)
{
    replacement() = std::move(configuration);
}

ResolverConfiguration parseResolvConf(const QByteArray &text)
{
    ResolverConfiguration configuration;
    QString firstSearch;
    for (const QByteArray &rawLine : text.split('\n')) {
        QByteArray line = rawLine;
        // "domain lan ; home" is cut to "domain lan" and gives two words; a blank or comment-only
        // line gives one empty word and is skipped below.
        for (const char commentMark : {'#', ';'})
            if (const qsizetype comment = line.indexOf(commentMark); comment >= 0)
                line.truncate(comment);
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        const QByteArray keyword = words.first();
        if (keyword == "nameserver")
            configuration.servers.push_back(DnsServer{QString::fromLatin1(words.at(1)), 53});
        else if (keyword == "domain")
            configuration.localDomain = QString::fromLatin1(words.at(1));
        else if (keyword == "search" && firstSearch.isEmpty())
            firstSearch = QString::fromLatin1(words.at(1));
    }
    // A "domain" line wins over "search" wherever it stands; of several, the last counts.
    if (configuration.localDomain.isEmpty())
        configuration.localDomain = firstSearch;
    return configuration;
}

} // namespace net
