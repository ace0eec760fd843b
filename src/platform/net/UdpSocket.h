#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <optional>

class QUdpSocket;

namespace net {

struct Datagram
{
    QByteArray data;
    QHostAddress sender;
    quint16 senderPort = 0;
};

// A UDP socket on a port the system picks, for one question and its answer.
class UdpSocket : public QObject
{
    Q_OBJECT

public:
    explicit UdpSocket(QObject *parent = nullptr);
    ~UdpSocket() override;

    // Binds to a fresh ephemeral port on every local address; false when that fails.
    bool bindEphemeral();
    // Sends one datagram; false when it could not be sent whole.
    bool sendTo(const QByteArray &data, const QHostAddress &address, quint16 port);
    // The next datagram received, at most maxSize bytes of it; none when nothing is waiting.
    std::optional<Datagram> receive(qint64 maxSize);

private:
    QUdpSocket *m_socket;
};

} // namespace net
