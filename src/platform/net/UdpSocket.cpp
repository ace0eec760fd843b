/*
 * Passes datagrams through a QUdpSocket owned as a child object. Nothing here waits or signals:
 * receive() looks at what has already arrived, so the caller decides when to ask.
 */
#include "platform/net/UdpSocket.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace net {

UdpSocket::UdpSocket(QObject *parent) : QObject(parent), m_socket(new QUdpSocket(this)) {}

UdpSocket::~UdpSocket() = default;

bool UdpSocket::bindEphemeral()
{
    return m_socket->bind(QHostAddress::Any, 0);
}

bool UdpSocket::sendTo(const QByteArray &data, const QHostAddress &address, quint16 port)
{
    return m_socket->writeDatagram(data, address, port) == data.size();
}

std::optional<Datagram> UdpSocket::receive(qint64 maxSize)
{
    if (!m_socket->hasPendingDatagrams())
        return std::nullopt;
    const QNetworkDatagram received = m_socket->receiveDatagram(maxSize);
    if (!received.isValid())
        return std::nullopt;
    // A socket bound to Any may show an IPv4 sender as a mapped IPv6 address; it is turned back
    // into plain IPv4 so that it compares equal to the address asked.
    QHostAddress sender = received.senderAddress();
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    if (isV4)
        sender = QHostAddress(v4);
    return Datagram{received.data(), sender, static_cast<quint16>(received.senderPort())};
}

} // namespace net
