/*
 * Carries a send from the assignment of its properties to a single outcome. A refused address,
 * host or port leaves its text in m_errorList, and Send opens a session only while that list is
 * empty. Socket signals become flags and handler calls, and RaiseSendFailed joins the recorded
 * texts into one explanation. m_resultado holds the outcome, while envioEmCurso keeps a second
 * send out until the first is over. The delimiter and the validation modes act at assignment, so
 * set them before the lists and the host.
 */
#include "mail/clsSendMail.h"

#include "common/Linguagens2.h"
#include "mail/TextosSendMail.h"
#include "mail/modMXQuery.h"
#include "platform/net/TcpConnection.h"
#include "platform/secrets/SecretMemory.h"

#include <QDateTime>

#include <cstdlib>
#include <limits>

using namespace TextosSendMail;

namespace {

// The program holds one mail session at a time, whichever object runs it.
bool envioEmCurso = false;

constexpr int TextoEnvioEmCurso = 5695;
constexpr int TextoNaoEnviada = 5698;
constexpr int TextoTempoEsgotado = 2405;
// Submission with TLS from the connection on.
constexpr int PortaTlsImplicito = 465;

int valorAbsoluto(int valor)
{
    // The lowest int has no positive counterpart, so std::abs would overflow on it: -2147483648
    // becomes 2147483647 instead.
    return valor == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(valor);
}

} // namespace

clsSendMail::clsSendMail(QObject *parent) : QObject(parent), m_sck(new net::TcpConnection(this))
{
    m_zoneOffset = ZoneOffsetText(QDateTime::currentDateTime().offsetFromUtc());
    connect(m_sck, &net::TcpConnection::connected, this, [this] { m_connected = true; });
    connect(m_sck, &net::TcpConnection::disconnected, this, [this] { m_connected = false; });
    connect(m_sck, &net::TcpConnection::readyRead, this, &clsSendMail::sckMail_DataArrival);
    // Both texts go into one arg call, so a %2 inside the host name is not taken for a place
    // marker.
    connect(m_sck, &net::TcpConnection::errorOccurred, this, [this](const QString &descricao) {
        sckMail_Error(Texto(LigacaoFalhou).arg(m_smtpHost, descricao));
    });
    connect(m_sck, &net::TcpConnection::bytesWritten, this, &clsSendMail::sckMail_SendProgress);
    connect(m_sck, &net::TcpConnection::encrypted, this, [this] { m_tlsPronto = true; });
    connect(m_sck, &net::TcpConnection::tlsFailed, this,
            [this](net::TcpConnection::TlsFailure porque, const QString &) { sckMail_TlsFailed(int(porque)); });
}

clsSendMail::~clsSendMail()
{
    // Handlers are cut off before the abort: a signal raised from here on, even while QObject
    // deletes the child connection, would reach an object whose members are going away.
    m_sck->disconnect(this);
    m_sck->abort();
    secrets::wipe(m_password);
}

// ---- properties ----

void clsSendMail::setPassword(const QString &valor)
{
    if (!valor.isEmpty())
        secrets::holdPasswords();
    secrets::wipe(m_password);
    m_password = valor;
}

void clsSendMail::setConnectRetry(int valor)
{
    // A value outside the range is ignored without an error text: 0 or 21 leaves the earlier
    // number in place.
    if (valor >= 1 && valor <= 20)
        m_connectRetry = valor;
}

void clsSendMail::setConnectTimeout(int valor)
{
    if (valor >= 1 && valor <= 120)
        m_connectTimeout = valor;
}

void clsSendMail::setContentBase(const QString &valor)
{
    m_contentBase = valor;
    if (m_contentBase.isEmpty())
        return;
    m_contentBase.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!m_contentBase.contains(QLatin1String("http://"), Qt::CaseInsensitive))
        m_contentBase.prepend(QLatin1String("http://"));
    if (!m_contentBase.endsWith(QLatin1Char('/')))
        m_contentBase += QLatin1Char('/');
}

void clsSendMail::setDelimiter(const QString &valor)
{
    // The lists already assigned keep their elements.
    if (!valor.isEmpty())
        m_delimiter = valor.left(1);
}

void clsSendMail::setMaxRecipients(int valor)
{
    m_maxRecipients = valorAbsoluto(valor);
}

void clsSendMail::setMessage(const QString &valor)
{
    m_message = FormatMessageBody(valor);
    m_bodyIs8Bit = Tem8Bits(m_message);
}

void clsSendMail::setMessageTimeout(int valor)
{
    m_messageTimeout = valorAbsoluto(valor);
}

void clsSendMail::setPriority(int valor)
{
    m_priority = valor;
    if (valor == 1)
        m_priorityName = QStringLiteral("High");
    else if (valor == 3)
        m_priorityName = QStringLiteral("Normal");
    else if (valor == 5)
        m_priorityName = QStringLiteral("Low");
}

void clsSendMail::setSMTPHost(const QString &valor)
{
    AtribuiHost(valor);
    m_hostDoMX = false;
}

void clsSendMail::setSMTPHostValidation(int valor)
{
    m_smtpHostValidation = valor;
    if (!m_smtpHost.isEmpty())
        AtribuiHost(m_smtpHost);
}

void clsSendMail::setSMTPPort(int valor)
{
    if (valor >= 1 && valor <= 65535) {
        m_smtpPort = valor;
        // Each accepted port sets this flag anew, so a call to setTlsImplicito holds only when it
        // comes after setSMTPPort.
        m_tlsImplicito = valor == PortaTlsImplicito;
        RemoveError(PortaInvalida);
    } else {
        AddError(PortaInvalida);
    }
}

// ---- error list ----

void clsSendMail::AddError(const QString &texto)
{
    if (!m_errorList.contains(texto))
        m_errorList << texto;
}

void clsSendMail::AddError(int texto)
{
    AddError(Texto(texto));
}

void clsSendMail::RemoveError(int texto)
{
    RemoveError(Texto(texto));
}

void clsSendMail::RemoveError(const QString &texto)
{
    for (qsizetype i = 0; i < m_errorList.size(); ++i)
        if (m_errorList.at(i).compare(texto, Qt::CaseInsensitive) == 0) {
            m_errorList.removeAt(i);
            return;
        }
}

void clsSendMail::RaiseSendFailed()
{
    // A send reports once; a failure after its outcome only ends the session.
    if (m_resultado == Resultado::Pendente) {
        // One line: every text is a sentence of its own, and the caller puts it inside its message.
        const QString explicacao = m_errorList.join(QLatin1Char(' '));
        // Set before the signal, so that a failure raised from a connected slot is not reported a
        // second time.
        m_resultado = Resultado::Falhou;
        emit SendFailed(explicacao);
    }
    if (m_sck->state() != net::TcpConnection::State::Closed)
        CloseSession();
    m_failed = true;
    // Cleared after the signal, so a directly connected slot can still read ErrorList.
    m_errorList.clear();
}

void clsSendMail::RaiseTimeout()
{
    AddError(Linguagens2::Traduz(TextoTempoEsgotado).arg(m_smtpHost));
    RaiseSendFailed();
}

// ---- methods ----

QString clsSendMail::MXQuery(const QString &IPDomain)
{
    const QString dominio = IPDomain.trimmed();
    emit Status(dominio.isEmpty() ? Texto(EstadoConsultaMX) : Texto(EstadoConsultaMXDominio).arg(dominio));
    try {
        return modMXQuery::LookupMX(dominio);
    } catch (const modMXQuery::ErroMX &erro) {
        emit Status(erro.Descricao());
    } catch (const std::exception &erro) {
        emit Status(QString::fromLocal8Bit(erro.what()));
    }
    return {};
}

bool clsSendMail::Send()
{
    if (envioEmCurso) {
        // Emitted directly: RaiseSendFailed would change m_resultado and close the session when
        // this very object is the one sending.
        emit SendFailed(Linguagens2::Traduz(TextoEnvioEmCurso));
        return false;
    }
    envioEmCurso = true;
    m_emSessao = true;
    m_resultado = Resultado::Pendente;
    m_failed = false;
    try {
        VerificaAntesDeEnviar();
        if (m_errorList.isEmpty()) {
            m_messageSizeEstimate = EstimateMessageSize();
            Transmite();
        }
    } catch (const std::exception &erro) {
        AddError(QString::fromLocal8Bit(erro.what()));
    }
    // Transmite's result is not read; m_resultado decides. Failed checks, an exception or a
    // session that ended without a verdict are still Pendente here and become one SendFailed, with
    // a general text when the list is empty.
    if (m_resultado == Resultado::Pendente) {
        if (m_errorList.isEmpty())
            AddError(Linguagens2::Traduz(TextoNaoEnviada));
        RaiseSendFailed();
    }
    // Released only after the outcome signal: a Send called from a slot directly connected to
    // SendFailed is still refused as in progress.
    m_emSessao = false;
    envioEmCurso = false;
    return m_resultado == Resultado::Sucesso;
}
