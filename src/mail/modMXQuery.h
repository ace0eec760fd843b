#pragma once

#include "platform/net/ResolverConfiguration.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <stdexcept>
#include <vector>

// The mail exchanger of a domain, asked of the computer's first DNS server over UDP.
namespace modMXQuery {

// An error of the lookup: number 20000, source "MXQuery" and a description.
class ErroMX : public std::runtime_error
{
public:
    explicit ErroMX(const QString &descricao);
    static constexpr int Numero = 20000;
    static QString Origem() { return QStringLiteral("MXQuery"); }
    QString Descricao() const { return m_descricao; }

private:
    QString m_descricao;
};

struct RegistoMX
{
    QString Nome;
    quint16 Preferencia = 0;
};

// State of the last lookup.
const std::vector<net::DnsServer> &DNSServers();
QString LocalDomain();
QString BaseDomain();
QString QueryDomain();
const std::vector<RegistoMX> &MXRecords();
QString BestMX();

// The exchanger with the lowest preference for the domain (the computer's own when empty);
// empty when none is found. A domain without MX records is asked again as its parent while it
// stays inside the local base domain. Throws ErroMX.
QString LookupMX(const QString &dominio);

// Fills the servers, the local domain and the base domain from the resolver configuration.
void GetDNSInfo();

// The domain in DNS label form, without the closing zero byte. Throws ErroMX for a label the
// protocol cannot carry.
QByteArray EncodeQueryName(const QString &dominio);

// The address of a DNS server given as an address or a host name; a null address when it cannot
// be had.
QHostAddress ResolveServerAddress(const QString &texto);

// Reads the name at posicao, following compression pointers, and moves posicao past it. Reads
// past the end of the reply give zero bytes; a pointer that does not point backwards, more than
// 64 pointers, or a label running past the end throw ErroMX.
QString ReadDomainName(const QByteArray &resposta, int &posicao);

// Walks the question and the answer records from posicao; fills MXRecords and gives BestMX.
QString ParseMXAnswers(const QByteArray &resposta, int posicao, int numeroRespostas);

// Stable sort on the preference.
void SortMXList(std::vector<RegistoMX> &lista, bool descendente);

// The host name a reverse lookup gives for a dotted address; empty for anything else.
QString GetHostNameByAddress(const QString &endereco);

// The text before its first NUL, without surrounding spaces; a text without NUL comes back as it is.
QString TrimAtNull(const QString &texto);

} // namespace modMXQuery
