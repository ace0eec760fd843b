/*
 * Wraps one QSslSocket and passes its signals on, telling TLS failures apart from network
 * failures. prepareTls() raises m_handshaking before a handshake; while it is up, onSocketError()
 * reports a socket error as tlsFailed(), with the certificate texts gathered by the sslErrors
 * handler if there are some, and otherwise as errorOccurred(). A finished handshake, abort() or a
 * new plain connection lowers the flag.
 */
#include "platform/net/TcpConnection.h"

#include <QSslSocket>
#include <QStringList>

namespace net {

TcpConnection::TcpConnection(QObject *parent) : QObject(parent), m_socket(new QSslSocket(this))
{
    connect(m_socket, &QSslSocket::connected, this, &TcpConnection::connected);
    connect(m_socket, &QSslSocket::disconnected, this, &TcpConnection::disconnected);
    connect(m_socket, &QSslSocket::readyRead, this, &TcpConnection::readyRead);
    connect(m_socket, &QSslSocket::bytesWritten, this, &TcpConnection::bytesWritten);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this] { onSocketError(); });
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        m_handshaking = false;
        emit encrypted();
    });
    // Nothing here tells the socket to ignore the errors, so the handshake fails and
    // onSocketError() picks up what is stored. The kind does not depend on the order: an expired
    // certificate followed by a name mismatch gives WrongName, and so does the reverse; other
    // errors alone leave Untrusted.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        m_certificateFailure = TlsFailure::Untrusted;
        for (const QSslError &error : errors) {
            texts << error.errorString();
            if (error.error() == QSslError::HostNameMismatch)
                m_certificateFailure = TlsFailure::WrongName;
            else if ((error.error() == QSslError::CertificateExpired || error.error() == QSslError::CertificateNotYetValid)
                     && m_certificateFailure != TlsFailure::WrongName)
                m_certificateFailure = TlsFailure::Expired;
        }
        m_certificateErrors = texts.join(QStringLiteral("; "));
    });
}

TcpConnection::~TcpConnection()
{
    // Signals are cut first, because abort() can emit disconnected() and would reach handlers of
    // an object being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

void TcpConnection::connectToHost(const QString &host, quint16 port)
{
    m_handshaking = false;
    m_certificateErrors.clear();
    m_socket->connectToHost(host, port);
}

void TcpConnection::connectToHostEncrypted(const QString &host, quint16 port)
{
    // The handshake flag is up from the start, so even a failed name lookup or a refused
    // connection is reported as tlsFailed().
    if (prepareTls(host))
        m_socket->connectToHostEncrypted(host, port, host);
}

TcpConnection::State TcpConnection::state() const
{
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState:
        return State::Closed;
    case QAbstractSocket::ConnectedState:
        return State::Connected;
    case QAbstractSocket::ClosingState:
        return State::Closing;
    default:
        return State::Connecting;
    }
}

bool TcpConnection::write(const QByteArray &bytes)
{
    if (!isConnected())
        return false;
    return m_socket->write(bytes) == bytes.size();
}

QByteArray TcpConnection::readAll()
{
    return m_socket->readAll();
}

void TcpConnection::abort()
{
    m_handshaking = false;
    m_socket->abort();
}

bool TcpConnection::prepareTls(const QString &peerName)
{
    if (!QSslSocket::supportsSsl()) {
        // Queued, so that the caller gets tlsFailed() after its own call has returned, as it would
        // with a failure from the network.
        QMetaObject::invokeMethod(
            this, [this] { emit tlsFailed(TlsFailure::Handshake, QStringLiteral("TLS is not available on this computer")); },
            Qt::QueuedConnection);
        return false;
    }
    m_certificateErrors.clear();
    m_certificateFailure = TlsFailure::Handshake;
    m_handshaking = true;
    m_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setPeerVerifyName(peerName);
    return true;
}

void TcpConnection::startTls(const QString &peerName)
{
    if (prepareTls(peerName))
        m_socket->startClientEncryption();
}

bool TcpConnection::isEncrypted() const
{
    return m_socket->isEncrypted();
}

QString TcpConnection::localAddress() const
{
    if (!isConnected())
        return {};
    return m_socket->localAddress().toString();
}

void TcpConnection::onSocketError()
{
    if (m_handshaking) {
        m_handshaking = false;
        const bool certificate = !m_certificateErrors.isEmpty();
        // Taken before abort(), so the description is that of the failure itself.
        const QString description = certificate ? m_certificateErrors : m_socket->errorString();
        m_socket->abort();
        emit tlsFailed(certificate ? m_certificateFailure : TlsFailure::Handshake, description);
        return;
    }
    emit errorOccurred(m_socket->errorString());
}

} // namespace net
