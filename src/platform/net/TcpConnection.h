#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSslSocket;

namespace net {

// A TCP client connection that can turn to TLS on the same socket, for protocols that start in
// plain text and upgrade on request. TLS always verifies the server's certificate against the
// authorities of the process's default TLS configuration (the system's store) and against the
// name the caller gives; nothing turns that off.
class TcpConnection : public QObject
{
    Q_OBJECT

public:
    enum class State { Closed, Connecting, Connected, Closing };
    // Why a handshake ended without TLS, for the caller to say in its own words.
    enum class TlsFailure { Untrusted, WrongName, Expired, Handshake };

    explicit TcpConnection(QObject *parent = nullptr);
    ~TcpConnection() override;

    // Starts connecting; connected() or errorOccurred() tells how it went.
    void connectToHost(const QString &host, quint16 port);
    // Starts connecting with TLS from the first byte, the certificate checked for host: connected()
    // comes with the connection, encrypted() or tlsFailed() once the handshake has ended, and
    // nothing is received before it.
    void connectToHostEncrypted(const QString &host, quint16 port);
    State state() const;
    bool isConnected() const { return state() == State::Connected; }

    // Queues bytes for sending; false when the connection is not open.
    bool write(const QByteArray &bytes);
    // Everything received and not yet read (decrypted, once TLS is on).
    QByteArray readAll();
    // Closes at once, dropping anything queued.
    void abort();

    // Starts the TLS handshake on the open connection, the certificate checked for peerName.
    // encrypted() or tlsFailed() follows; after tlsFailed() the connection is closed.
    void startTls(const QString &peerName);
    bool isEncrypted() const;

    // The dotted (or IPv6) address of this end of the connection; empty when not connected.
    QString localAddress() const;

signals:
    void connected();
    void disconnected();
    void readyRead();
    // Plain-text bytes handed to the network since the last report.
    void bytesWritten(qint64 bytes);
    // A connection failure, in the network layer's own words.
    void errorOccurred(const QString &description);
    void encrypted();
    // The handshake failed or the certificate was refused: why, and the TLS layer's own words.
    void tlsFailed(net::TcpConnection::TlsFailure kind, const QString &description);

private:
    // Verification on, for peerName; false (and tlsFailed() queued) when this computer has no TLS.
    bool prepareTls(const QString &peerName);
    void onSocketError();

    QSslSocket *m_socket;
    bool m_handshaking = false;
    QString m_certificateErrors;
    TlsFailure m_certificateFailure = TlsFailure::Handshake;
};

} // namespace net
