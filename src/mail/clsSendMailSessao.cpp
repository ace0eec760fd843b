#include "mail/clsSendMail.h"

#include "common/Linguagens2.h"
#include "mail/TextosSendMail.h"
#include "platform/net/EventWait.h"
#include "platform/net/TcpConnection.h"
#include "platform/secrets/SecretMemory.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace TextosSendMail;

namespace {

// A reply longer than this is not a reply: what came is handled as one, which ends the session.
constexpr qsizetype MaximoResposta = 64 * 1024;
constexpr int EsperaLoginSegundos = 5;
constexpr int EsperaQuitSegundos = 2;
constexpr int TextoEnderecoInternacional = 2404;

bool sessaoAscii(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() <= 0x7F; });
}

// The hello names the sender's domain in ASCII, an international one by its A-labels.
QByteArray sessaoDominioOla(const QString &remetente)
{
    const QString dominio = remetente.mid(remetente.indexOf(QLatin1Char('@')) + 1);
    if (sessaoAscii(dominio))
        return dominio.toLatin1();
    const QByteArray ace = QUrl::toAce(dominio);
    return ace.isEmpty() ? dominio.toLatin1() : ace;
}

bool eDigito(char c)
{
    return c >= '0' && c <= '9';
}

// A reply ends at its line "ddd " or a bare "ddd"; "ddd-" lines go before it. A line that is not
// of this form ends a reply too, and is dispatched as the refusal it is.
bool fechaResposta(const QByteArray &linha)
{
    if (linha.size() < 3 || !eDigito(linha.at(0)) || !eDigito(linha.at(1)) || !eDigito(linha.at(2)))
        return true;
    return linha.size() == 3 || linha.at(3) != '-';
}

QString comoTexto(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace

bool clsSendMail::WaitForReply(const bool &sinal, int segundos, bool falhaNoLimite)
{
    // A wait of no time cannot be answered: with a limit of 0 the send fails instead of ending
    // without an outcome.
    if (segundos < 1) {
        if (falhaNoLimite)
            RaiseTimeout();
        return false;
    }
    if (sinal)
        return true;
    QDeadlineTimer espera(qint64(segundos) * 1000);
    if (m_limite.deadlineNSecs() < espera.deadlineNSecs())
        espera = m_limite;
    net::waitUntil([&] { return sinal || m_failed; }, espera, net::UserInput::Allowed);
    if (m_failed)
        return false;
    if (sinal)
        return true;
    if (falhaNoLimite)
        RaiseTimeout();
    return false;
}

void clsSendMail::Escreve(const QByteArray &linha)
{
    m_sck->write(linha + FimDeLinha);
}

bool clsSendMail::Comando(const QByteArray &linha, bool &sinal, int segundos)
{
    sinal = false;
    Escreve(linha);
    return WaitForReply(sinal, segundos, true) && !m_failed;
}

bool clsSendMail::Transmite()
{
    if (!m_sck->isConnected() && !OpenSession())
        return false;

    // An address outside ASCII travels in UTF-8 only to a server that takes international
    // addresses (SMTPUTF8); to any other it is refused here, before anything of the mail is sent.
    const QString internacional = PrimeiroEnderecoInternacional();
    m_smtpUtf8 = !internacional.isEmpty() && m_smtpUtf8Offered;
    if (!internacional.isEmpty() && !m_smtpUtf8) {
        AddError(Linguagens2::Traduz(TextoEnderecoInternacional).arg(internacional));
        RaiseSendFailed();
        return false;
    }

    m_bytesSent = 0;
    emit Status(Texto(EstadoRemetente));
    if (!Comando("MAIL FROM: <" + EnderecoEnviado(m_from) + '>' + (m_smtpUtf8 ? " SMTPUTF8" : ""), m_replyOK, m_messageTimeout))
        return false;

    emit Status(Texto(EstadoDestinatarios));
    for (const QStringList *lista : {&m_recipientList, &m_ccList})
        for (const QString &endereco : *lista)
            if (!Comando("RCPT TO: <" + EnderecoEnviado(endereco.trimmed()) + '>', m_replyOK, m_messageTimeout))
                return false;

    emit Status(Texto(EstadoMensagem));
    if (!Comando("DATA", m_dataReady, m_messageTimeout))
        return false;
    m_replyOK = false;
    if (!m_sck->write(MontaMensagem()))
        return false;
    if (!Comando(".", m_replyOK, m_messageTimeout))
        return false;

    emit Progress(100);
    emit Status(Texto(EstadoConcluido));
    CloseSession();
    m_resultado = Resultado::Sucesso;
    emit SendSuccesful();
    return true;
}

QString clsSendMail::PrimeiroEnderecoInternacional() const
{
    for (const QString &endereco : QStringList{m_from} + m_recipientList + m_ccList + QStringList{m_replyToAddress})
        if (!sessaoAscii(endereco))
            return endereco.trimmed();
    return {};
}

QByteArray clsSendMail::EnderecoEnviado(const QString &endereco) const
{
    return m_smtpUtf8 ? endereco.toUtf8() : endereco.toLatin1();
}

bool clsSendMail::OpenSession()
{
    try {
        if (m_sck->isConnected())
            return true;
        if (m_sck->state() != net::TcpConnection::State::Closed)
            m_sck->abort();
        if (m_smtpHost.isEmpty()) {
            m_smtpHost = MXQuery(QString());
            m_hostDoMX = !m_smtpHost.isEmpty();
            if (m_smtpHost.isEmpty()) {
                AddError(HostSmtpInvalido);
                return false;
            }
        }
        return AbreSessaoSmtp();
    } catch (const std::exception &erro) {
        const QString descricao = Texto(EstadoErroLigacao).arg(QString::fromLocal8Bit(erro.what()));
        emit Status(descricao);
        AddError(descricao);
        return false;
    }
}

bool clsSendMail::AbreSessaoSmtp()
{
    m_replyOK = m_dataReady = m_authLoginOffered = m_startTlsOffered = m_smtpUtf8Offered = m_authAccepted = false;
    m_failed = m_connected = m_tlsPronto = m_descartaClaro = false;
    m_pedido = Pedido::Outro;
    m_recebido.clear();
    m_linhasResposta.clear();
    if (m_sck->state() != net::TcpConnection::State::Closed)
        m_sck->abort();

    emit Status(Texto(EstadoLigando).arg(m_smtpHost));
    for (int tentativa = 0; tentativa < m_connectRetry; ++tentativa) {
        if (m_sck->isConnected()) {
            m_connected = true;
            break;
        }
        m_connected = false;
        if (m_sck->state() == net::TcpConnection::State::Closed) {
            if (m_tlsImplicito)
                m_sck->connectToHostEncrypted(m_smtpHost, static_cast<quint16>(m_smtpPort));
            else
                m_sck->connectToHost(m_smtpHost, static_cast<quint16>(m_smtpPort));
        }
        if (WaitForReply(m_connected, m_connectTimeout, false))
            break;
        if (m_failed)
            return false;
        m_sck->abort(); // the next attempt starts afresh
    }

    const bool saudado = m_connected && WaitForReply(m_replyOK, m_connectTimeout, false);
    if (!m_sck->isConnected() || m_failed || !m_connected || !saudado) {
        // A refusal has its own words; only silence is reported as a time-out.
        if (!m_failed)
            RaiseTimeout();
        return false;
    }

    emit Status(Texto(EstadoIniciando));
    const QByteArray dominioRemetente = sessaoDominioOla(m_from);
    // Only the extended hello learns whether the server takes international addresses.
    const bool extendido = m_useAuthentication || !PrimeiroEnderecoInternacional().isEmpty();
    const QByteArray ola = (extendido ? "EHLO " : "HELO ") + dominioRemetente;
    if (!Comando(ola, m_replyOK, m_connectTimeout))
        return false;
    if (!m_useAuthentication)
        return true;
    // TLS whenever the server offers it; what a server that offers none is given is Autentica's to
    // decide.
    if (m_startTlsOffered && !m_sck->isEncrypted() && !IniciaTls())
        return false;
    // Without a user name there is nothing to log in with: a server that asks would only be kept
    // waiting for an answer that never comes.
    if (m_username.isEmpty())
        return true;
    return Autentica();
}

// The login travels inside TLS: the certificate must be valid for the host asked, or the send fails
// before anything of the login is written.
bool clsSendMail::IniciaTls()
{
    m_pedido = Pedido::StartTls;
    const bool aceite = Comando("STARTTLS", m_replyOK, m_connectTimeout);
    m_pedido = Pedido::Outro;
    if (!aceite)
        return false;
    // Whatever came in the clear after the go-ahead is not the encrypted server's: anyone on the
    // way may have added it, so none of it is read as a reply.
    m_sck->readAll();
    m_recebido.clear();
    m_linhasResposta.clear();
    m_tlsPronto = false;
    m_sck->startTls(m_smtpHost);
    m_descartaClaro = false;
    if (!WaitForReply(m_tlsPronto, m_connectTimeout, true))
        return false;
    // What the server offered before TLS no longer counts.
    m_authLoginOffered = m_startTlsOffered = m_smtpUtf8Offered = false;
    const QByteArray dominioRemetente = sessaoDominioOla(m_from);
    return Comando("EHLO " + dominioRemetente, m_replyOK, m_connectTimeout);
}

bool clsSendMail::LoginSemCifraPermitido() const
{
    // A server found through the DNS is only known by a name anyone could have answered with.
    return !m_hostDoMX && !m_loginSemCifraPara.isEmpty()
           && m_loginSemCifraPara.compare(m_smtpHost.trimmed(), Qt::CaseInsensitive) == 0;
}

// The user name and password cross the network only inside TLS, unless the user allowed otherwise
// for this very server: a hello without STARTTLS may be the server's or may have had its STARTTLS
// taken out on the way, and the client cannot tell which.
bool clsSendMail::Autentica()
{
    if (!m_authLoginOffered) {
        emit Status(Texto(EstadoSemLogin));
        return true;
    }
    if (!m_sck->isEncrypted() && !LoginSemCifraPermitido()) {
        // The mail exchanger of the DNS was never given the login: the mail goes on without it.
        if (m_hostDoMX) {
            emit Status(Texto(EstadoSemCifraSemLogin).arg(m_smtpHost));
            return true;
        }
        AddError(Texto(SemLigacaoCifrada).arg(m_smtpHost));
        RaiseSendFailed();
        return false;
    }
    emit Status(Texto(EstadoEnviandoLogin));
    m_authAccepted = false;
    // Mechanism names are upper case; a server may refuse any other spelling.
    m_pedido = Pedido::Auth;
    Escreve("AUTH LOGIN");
    const bool aceite = WaitForReply(m_authAccepted, EsperaLoginSegundos, false);
    m_pedido = Pedido::Outro;
    if (!aceite) {
        emit Status(Texto(LoginFalhou));
        if (!m_failed)
            AddError(LoginFalhou);
        m_failed = true;
        return false;
    }
    emit Status(Texto(EstadoLoginOk));
    return !m_failed;
}

void clsSendMail::CloseSession()
{
    if (m_sck->state() != net::TcpConnection::State::Closed)
        emit Status(Texto(EstadoFechando));
    if (m_sck->isConnected()) {
        // The answer to QUIT only ends the wait: nothing the server says now changes the outcome.
        m_fechando = true;
        m_replyOK = false;
        Escreve("QUIT");
        QDeadlineTimer espera(EsperaQuitSegundos * 1000);
        if (m_limite.deadlineNSecs() < espera.deadlineNSecs())
            espera = m_limite;
        net::waitUntil([this] { return m_replyOK || !m_sck->isConnected(); }, espera, net::UserInput::Allowed);
    }
    m_sck->abort();
    m_fechando = false;
    m_connected = false;
    m_recebido.clear();
    m_linhasResposta.clear();
}

void clsSendMail::sckMail_Error(const QString &texto)
{
    if (!m_emSessao || m_fechando)
        return;
    AddError(texto);
    m_failed = true;
}

void clsSendMail::sckMail_TlsFailed(int porque)
{
    int texto = TlsRecusado;
    switch (net::TcpConnection::TlsFailure(porque)) {
    case net::TcpConnection::TlsFailure::Untrusted:
        texto = TlsNaoConfiado;
        break;
    case net::TcpConnection::TlsFailure::WrongName:
        texto = TlsOutroNome;
        break;
    case net::TcpConnection::TlsFailure::Expired:
        texto = TlsExpirado;
        break;
    case net::TcpConnection::TlsFailure::Handshake:
        break;
    }
    sckMail_Error(Texto(texto).arg(m_smtpHost).arg(m_smtpPort));
}

void clsSendMail::sckMail_SendProgress(qint64 bytes)
{
    m_bytesSent += bytes;
    int percentagem = 0;
    if (m_messageSizeEstimate > 0)
        percentagem = static_cast<int>(std::min(100.0f, std::nearbyint(static_cast<float>(m_bytesSent) / m_messageSizeEstimate * 100)));
    if (percentagem != m_lastPercent) {
        m_lastPercent = percentagem;
        if (m_sck->isConnected())
            emit Progress(percentagem);
    }
}

void clsSendMail::sckMail_DataArrival()
{
    if (m_descartaClaro) {
        m_sck->readAll();
        return;
    }
    m_recebido += m_sck->readAll();
    for (;;) {
        const qsizetype fim = m_recebido.indexOf('\n');
        QByteArray linha;
        if (fim >= 0) {
            linha = m_recebido.left(fim);
            m_recebido.remove(0, fim + 1);
            if (linha.endsWith('\r'))
                linha.chop(1);
        } else if (m_recebido.size() > MaximoResposta) {
            linha = m_recebido;
            m_recebido.clear();
        } else {
            return;
        }
        m_linhasResposta << linha;
        if (fechaResposta(linha) || m_linhasResposta.size() > 1000) {
            const QList<QByteArray> resposta = m_linhasResposta;
            m_linhasResposta.clear();
            DespachaResposta(resposta);
        }
    }
}

void clsSendMail::DespachaResposta(const QList<QByteArray> &linhas)
{
    QByteArray texto;
    for (const QByteArray &linha : linhas)
        texto += linha + FimDeLinha;
    const QByteArray codigo = linhas.first().left(3);

    if (m_fechando) {
        if (codigo == "221")
            m_replyOK = true;
        return;
    }
    if (!m_emSessao || m_failed)
        return;

    if (codigo == "220" && m_pedido == Pedido::StartTls) {
        m_replyOK = true;
        // The lines after the go-ahead in the same read are dropped with the rest.
        m_descartaClaro = true;
        m_recebido.clear();
        m_linhasResposta.clear();
    } else if (codigo == "220" || codigo == "221" || codigo == "251") {
        m_replyOK = true;
    } else if (codigo == "250") {
        m_replyOK = true;
        // Every line of the hello's answer names one capability.
        for (const QByteArray &linha : linhas) {
            const QByteArray capacidade = linha.mid(4).trimmed().toUpper();
            if (capacidade.contains("AUTH") && capacidade.contains("LOGIN"))
                m_authLoginOffered = true;
            if (capacidade == "STARTTLS")
                m_startTlsOffered = true;
            if (capacidade == "SMTPUTF8")
                m_smtpUtf8Offered = true;
        }
    } else if (codigo == "235") {
        m_authAccepted = true;
        // The login is over the moment it is accepted: a prompt after it, even in the same read,
        // is no question of the session's AUTH.
        if (m_pedido == Pedido::Auth)
            m_pedido = Pedido::Outro;
    } else if (codigo == "334" && m_pedido == Pedido::Auth) {
        RespondeAoPedidoDeLogin(texto);
    } else if (codigo == "334") {
        // A prompt no AUTH of this session asked for is someone fishing for the password.
        AddError(Texto(PedidoDeLoginForaDeTempo).arg(m_smtpHost));
        m_failed = true;
    } else if (codigo == "354") {
        m_dataReady = true;
    } else if (codigo == "211" || codigo == "214") {
        // help and status texts change nothing
    } else {
        // The server's own words, on one line, inside a sentence that names the server.
        QStringList resposta;
        for (const QByteArray &linha : linhas)
            resposta << comoTexto(linha).trimmed();
        AddError(Texto(ServidorRecusou).arg(m_smtpHost, resposta.join(QLatin1Char(' ')).simplified()));
        m_failed = true;
    }
}

void clsSendMail::RespondeAoPedidoDeLogin(const QByteArray &resposta)
{
    QString pedido = comoTexto(resposta.mid(3));
    pedido.remove(QLatin1String("\r\n"));
    pedido = DecodeBase64String(pedido.trimmed());
    // Servers word the prompt "Username:" or "User Name"; spaces are not part of the question.
    const QString semEspacos = pedido.simplified().remove(QLatin1Char(' '));
    if (semEspacos.contains(QLatin1String("username"), Qt::CaseInsensitive)) {
        m_sck->write(EncodeBase64String(m_username).toLatin1());
    } else if (semEspacos.contains(QLatin1String("password"), Qt::CaseInsensitive)) {
        // The copies made for the line are overwritten once it is handed to the connection.
        QString codificada = EncodeBase64String(m_password);
        QByteArray linha = codificada.toLatin1();
        m_sck->write(linha);
        secrets::wipe(linha);
        secrets::wipe(codificada);
    } else {
        m_sck->write("\r\n*\r\n");
    }
}
