#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace net {
class TcpConnection;
}

// The program's own SMTP client. A caller creates one object per message, assigns its
// properties, calls Send and learns the outcome from Send's result and the object's events:
// every Send raises exactly one of SendSuccesful and SendFailed. Assignments that check their
// value record their error text in ErrorList without raising anything; Send reports the texts.
// Each object has its own connection, and one send runs at a time in the whole program.
class clsSendMail : public QObject
{
    Q_OBJECT

public:
    explicit clsSendMail(QObject *parent = nullptr);
    ~clsSendMail() override;

    // Properties, in the order callers know them.
    bool AsHTML() const { return m_asHTML; }
    void setAsHTML(bool valor) { m_asHTML = valor; }
    QString CcDisplayName() const { return m_ccNames.join(m_delimiter); }
    void setCcDisplayName(const QString &valor);
    QString CcRecipient() const { return m_ccList.join(m_delimiter); }
    void setCcRecipient(const QString &valor);
    int ConnectRetry() const { return m_connectRetry; }
    void setConnectRetry(int valor);
    int ConnectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int valor);
    QString ContentBase() const { return m_contentBase; }
    void setContentBase(const QString &valor);
    QString Delimiter() const { return m_delimiter; }
    void setDelimiter(const QString &valor);
    int EmailAddressValidation() const { return m_emailAddressValidation; }
    void setEmailAddressValidation(int valor) { m_emailAddressValidation = valor; }
    QString from() const { return m_from; }
    void setFrom(const QString &valor);
    QString FromDisplayName() const { return m_fromDisplayName; }
    void setFromDisplayName(const QString &valor);
    int MaxRecipients() const { return m_maxRecipients; }
    void setMaxRecipients(int valor);
    QString Message() const { return m_message; }
    void setMessage(const QString &valor);
    int MessageTimeout() const { return m_messageTimeout; }
    void setMessageTimeout(int valor);
    // A bound on every wait of the sends to come, whatever their time-outs: a caller sending many
    // mails holds them all within one time. Forever by default.
    void setDeadline(QDeadlineTimer limite) { m_limite = limite; }
    // Write-only: the password never comes back out of the object.
    // A process given a password keeps it out of a core file from then on.
    void setPassword(const QString &valor);
    int Priority() const { return m_priority; }
    void setPriority(int valor);
    bool Receipt() const { return m_receipt; }
    void setReceipt(bool valor) { m_receipt = valor; }
    QString Recipient() const { return m_recipientList.join(m_delimiter); }
    void setRecipient(const QString &valor);
    QString RecipientDisplayName() const { return m_recipientNames.join(m_delimiter); }
    void setRecipientDisplayName(const QString &valor);
    QString ReplyToAddress() const { return m_replyToAddress; }
    void setReplyToAddress(const QString &valor);
    QString SMTPHost() const { return m_smtpHost; }
    void setSMTPHost(const QString &valor);
    int SMTPHostValidation() const { return m_smtpHostValidation; }
    void setSMTPHostValidation(int valor);
    int SMTPPort() const { return m_smtpPort; }
    void setSMTPPort(int valor);
    QString Subject() const { return m_subject; }
    void setSubject(const QString &valor) { m_subject = valor; }
    bool UseAuthentication() const { return m_useAuthentication; }
    void setUseAuthentication(bool valor) { m_useAuthentication = valor; }
    // The login goes only inside TLS (STARTTLS, or TLS from the connection on port 465); a server
    // that offers neither gets it only when the user allowed it for that server, named here as the
    // firm's settings hold it (empty: for none).
    QString LoginSemCifraPara() const { return m_loginSemCifraPara; }
    void setLoginSemCifraPara(const QString &servidor) { m_loginSemCifraPara = servidor.trimmed(); }
    // TLS from the connection on, before the greeting: on by the assignment of port 465, off by any
    // other port's.
    bool TlsImplicito() const { return m_tlsImplicito; }
    void setTlsImplicito(bool valor) { m_tlsImplicito = valor; }
    QString Username() const { return m_username; }
    void setUsername(const QString &valor) { m_username = valor; }

    // The errors recorded and not yet reported, in the order first recorded.
    QStringList ErrorList() const { return m_errorList; }

    // Methods.
    // The first IPv4 address of a host in dotted form (the local host when empty); empty on failure.
    QString GetIPAddress(const QString &sHostName) const;
    // This computer's host name; empty on failure.
    QString GetIPHost() const;
    // Exactly one "@", with a valid domain after it; no character that could break a header.
    static bool IsValidEmailAddress(const QString &AddressString);
    // The best mail exchanger of a domain (the computer's own when empty), or empty; the lookup's
    // problems arrive as Status texts.
    QString MXQuery(const QString &IPDomain);
    // Sends the message the properties describe and returns when it has ended: true after
    // SendSuccesful, false after SendFailed.
    bool Send();
    // Base64 text to text; empty when a character is not of the base64 alphabet.
    static QString DecodeBase64String(const QString &str2Decode);

    // Checks and encodings the class uses, open to their own tests.
    static bool IsValidDomain(const QString &host);
    static bool IsIPAddress(const QString &texto);
    static QString FormatMessageBody(const QString &texto);
    // Plain when every character is 7-bit, else RFC 2047 words in UTF-8.
    static QByteArray EncodeHeader(const QString &texto, bool aspasQuandoSimples);
    // A prepared body as UTF-8 quoted-printable, its lines still safe for the data phase.
    static QByteArray EncodeQuotedPrintable(const QString &corpo);
    static bool Tem8Bits(const QString &texto);
    static QByteArray EncodeBase64Bytes(const QByteArray &bytes);
    static QString EncodeBase64String(const QString &texto);
    static QString ZoneOffsetText(int segundosAFrenteDeUtc);

signals:
    void SendSuccesful();
    void SendFailed(const QString &Explanation);
    void Status(const QString &Status);
    void Progress(int PercentComplete);

private:
    enum class Resultado { Pendente, Sucesso, Falhou };

    // Error list.
    void AddError(const QString &texto);
    void RemoveError(const QString &texto);
    // The same, for a text of the mail client's own (its number in the text table).
    void AddError(int texto);
    void RemoveError(int texto);
    void RaiseSendFailed();
    void RaiseTimeout();

    // Address and host checks.
    static QStringList SplitList(const QString &valor, const QString &delimitador);
    static void CleanAddressList(QStringList &lista);
    void ValidateAddressList(const QString &valor, int textoErro);
    bool VerificaHost(const QString &host) const;
    void AtribuiHost(const QString &valor);
    void VerificaAntesDeEnviar();

    // Session.
    bool Transmite();
    bool OpenSession();
    bool AbreSessaoSmtp();
    bool IniciaTls();
    bool Autentica();
    bool LoginSemCifraPermitido() const;
    void CloseSession();
    bool WaitForReply(const bool &sinal, int segundos, bool falhaNoLimite);
    bool Comando(const QByteArray &linha, bool &sinal, int segundos);
    void Escreve(const QByteArray &linha);
    void sckMail_DataArrival();
    void sckMail_Error(const QString &texto);
    void sckMail_SendProgress(qint64 bytes);
    void DespachaResposta(const QList<QByteArray> &linhas);
    void sckMail_TlsFailed(int porque);
    void RespondeAoPedidoDeLogin(const QByteArray &resposta);

    // International addresses: the first address of the mail outside ASCII (empty when none), and
    // an address as it travels in this session (UTF-8 once the server took SMTPUTF8).
    QString PrimeiroEnderecoInternacional() const;
    QByteArray EnderecoEnviado(const QString &endereco) const;

    // Message composition.
    QByteArray MontaMensagem();
    QByteArray ListaDeEnderecos(const QStringList &enderecos, const QStringList &nomes) const;
    QString GetMailDate() const;
    QString GetMessageID() const;
    int EstimateMessageSize() const;

    // Properties.
    bool m_asHTML = false;
    QStringList m_ccList;
    QStringList m_ccNames;
    int m_connectRetry = 4;
    int m_connectTimeout = 40;
    QString m_contentBase;
    QString m_delimiter = QStringLiteral(";");
    int m_emailAddressValidation = 1;
    QString m_from;
    QString m_fromDisplayName;
    int m_maxRecipients = 100;
    QString m_message;
    int m_messageTimeout = 60;
    QDeadlineTimer m_limite{QDeadlineTimer::Forever};
    QString m_password;
    int m_priority = 3;
    QString m_priorityName;
    bool m_receipt = false;
    QStringList m_recipientList;
    QStringList m_recipientNames;
    QString m_replyToAddress;
    QString m_smtpHost;
    int m_smtpHostValidation = 3;
    int m_smtpPort = 25;
    QString m_subject;
    bool m_useAuthentication = false;
    QString m_loginSemCifraPara;
    bool m_tlsImplicito = false;
    QString m_username;

    bool m_bodyIs8Bit = false;
    QString m_zoneOffset;
    QStringList m_errorList;

    // Session state.
    net::TcpConnection *m_sck;
    // The host of the session came from the MX lookup, not from the caller.
    bool m_hostDoMX = false;
    Resultado m_resultado = Resultado::Pendente;
    bool m_emSessao = false;
    bool m_fechando = false;
    bool m_connected = false;
    bool m_replyOK = false;
    bool m_dataReady = false;
    bool m_authLoginOffered = false;
    bool m_startTlsOffered = false;
    bool m_smtpUtf8Offered = false;
    bool m_smtpUtf8 = false; // this mail goes with SMTPUTF8
    bool m_authAccepted = false;
    bool m_tlsPronto = false;
    // The command whose answer may move the session on: a login prompt is answered only while the
    // session's own AUTH waits, and the go-ahead of STARTTLS ends what is read in the clear.
    enum class Pedido { Outro, StartTls, Auth };
    Pedido m_pedido = Pedido::Outro;
    // Between STARTTLS's go-ahead and the handshake nothing the server sends is the server's.
    bool m_descartaClaro = false;
    bool m_failed = false;
    QByteArray m_recebido;
    QList<QByteArray> m_linhasResposta;
    qint64 m_bytesSent = 0;
    int m_lastPercent = 0;
    int m_messageSizeEstimate = 0;
};
