#pragma once

#include <QByteArray>
#include <QDir>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <functional>
#include <memory>

class clsSendMail;

// Servers the mail tests talk to, all on 127.0.0.1, each started by its test and ended with it
// by process id. A server that cannot start fails the test that asked for it.

// The events of one mail object, in the order raised.
struct EventosCorreio
{
    explicit EventosCorreio(clsSendMail &correio);

    QStringList estados;
    QList<int> progresso;
    int sucessos = 0;
    QStringList falhas;

    int resultados() const { return sucessos + static_cast<int>(falhas.size()); }
};

// A free port on 127.0.0.1 for a program that binds it itself.
quint16 portaLivre();

// The SMTP server of the fixture script: plain, or with STARTTLS and AUTH LOGIN required and a
// certificate from an authority made for it (with tlsImplicito, TLS from the connection on instead
// of STARTTLS); taking international addresses (SMTPUTF8) or not. The script's further options
// (its --name, --hello-asks-password) go as they stand.
class ServidorSmtpReal
{
public:
    struct Mensagem
    {
        QStringList envelope; // the sender, then each recipient
        QByteArray conteudo;
    };

    ServidorSmtpReal(bool tls, const QString &utilizador = {}, const QString &palavraPasse = {}, bool smtpUtf8 = false,
                     bool tlsImplicito = false, const QStringList &opcoes = {});
    ~ServidorSmtpReal();

    bool arrancou() const { return m_porta != 0; }
    QString erro() const { return m_erro; }
    quint16 porta() const { return m_porta; }
    // The authority that signed the server's certificate.
    QString certificadoAutoridade() const { return m_pasta.filePath(QStringLiteral("ca.pem")); }
    QList<Mensagem> mensagens() const;
    // One line per login attempt: the mechanism and "accepted" or "refused".
    QStringList tentativasDeLogin() const;

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    quint16 m_porta = 0;
    QString m_erro;
};

// What a mail reader shows of a message, read by the fixture script with Python's own mail
// parser: "subject", "from", "to", "cc" (display names), "body", "charset", "encoding",
// "defects", and "attachments" (their file names as the strict parser reads them). Empty when
// the script could not run.
QJsonObject lidaPorUmLeitor(const QByteArray &mensagem);

// dnsmasq answering for firm.test only: its MX is "localhost"; sub.firm.test has an address and
// no MX; every other name under .test does not exist.
class ServidorDns
{
public:
    ServidorDns();
    ~ServidorDns();

    bool arrancou() const { return m_porta != 0; }
    QString erro() const { return m_erro; }
    quint16 porta() const { return m_porta; }

private:
    QProcess m_processo;
    quint16 m_porta = 0;
    QString m_erro;
};

// An SMTP server that answers as its test tells it, records every byte the client writes, and
// can hand its replies over one byte per segment.
class ServidorSmtpFalso
{
public:
    ServidorSmtpFalso();

    QByteArray saudacao = "220 fake.test ESMTP\r\n"; // empty: never greets
    // A relay that asks for no login; a test of the login offers it itself (with no TLS to go with it).
    QByteArray respostaOla = "250-fake.test\r\n250 SIZE 1000000\r\n";
    static constexpr const char *OlaComLogin = "250-fake.test\r\n250-SIZE 1000000\r\n250 AUTH LOGIN\r\n";
    QByteArray respostaRemetente = "250 2.1.0 Ok\r\n";
    QByteArray respostaDestinatario = "250 2.1.5 Ok\r\n";
    QByteArray destinatarioRecusado; // an address whose RCPT alone is refused; empty: none
    QByteArray respostaAuth = "334 VXNlcm5hbWU6\r\n"; // empty: AUTH is never answered
    QByteArray aposLoginAceite; // sent in the same segment as the login's acceptance
    // Empty: STARTTLS is not known. Once it is answered the server speaks no TLS: the client's
    // handshake ends the connection, as from a go-between that wanted only what came before it.
    QByteArray respostaStartTls;
    bool umBytePorSegmento = false;
    int calaNaMensagem = 0; // the message (1, 2, …) whose end is never answered; 0: none

    quint16 porta() const { return m_servidor.serverPort(); }
    // The messages whose end arrived, answered or not.
    int mensagens() const { return m_mensagens; }
    // Stops listening, in a process that must not answer its own client (a child of the test).
    void fecha() { m_servidor.close(); }
    // Everything the client wrote, in order.
    const QByteArray &recebido() const { return m_recebido; }
    // The message between DATA and the closing dot, as written (dots still stuffed).
    const QByteArray &dados() const { return m_dados; }
    // The commands the client wrote, one per line, without the message.
    const QList<QByteArray> &comandos() const { return m_comandos; }

private:
    void responde(QTcpSocket *socket, const QByteArray &resposta);
    void trataLinha(QTcpSocket *socket, const QByteArray &linha);

    QTcpServer m_servidor;
    QByteArray m_recebido;
    QByteArray m_pendente;
    QByteArray m_dados;
    QList<QByteArray> m_comandos;
    bool m_emDados = false;
    int m_passoLogin = 0;
    int m_mensagens = 0;
    bool m_aposStartTls = false;
};

// Someone between the client and a server: every byte passes both ways, except what the go-between
// changes in the server's lines before TLS, as a network that wants the password would have it:
// the server's "250-STARTTLS" line of its hello reaching the client as "250-AUTH LOGIN"; or a
// password prompt added behind the "220" that answers STARTTLS, in the same segment, after which
// the handshake and all that follows pass untouched. Records what the client wrote.
class Intermediario
{
public:
    enum class Modo { RetiraStartTls, PedidoAposStartTls };

    Intermediario(quint16 portaServidor, Modo modo);

    quint16 porta() const { return m_servidor.serverPort(); }
    const QByteArray &recebido() const { return m_recebido; }
    // The change was made.
    bool mudou() const { return m_mudou; }

private:
    QTcpServer m_servidor;
    quint16 m_portaServidor;
    Modo m_modo;
    QByteArray m_recebido;
    bool m_mudou = false;
};

// Points the resolver at a test's own DNS server on 127.0.0.1 for the length of a test.
struct ResolvedorDeTeste
{
    ResolvedorDeTeste(quint16 porta, const QString &dominio);
    ~ResolvedorDeTeste();
};

// A DNS server in the test's own hands: each query goes to the test's function, which answers
// with datagrams sent from the server's port or from another one.
class RespondedorDns
{
public:
    struct Envio
    {
        QByteArray datagrama;
        bool deOutraPorta = false;
    };
    using Resposta = std::function<QList<Envio>(const QByteArray &pergunta)>;

    explicit RespondedorDns(Resposta resposta);

    quint16 porta() const { return m_socket.localPort(); }
    int perguntas() const { return m_perguntas; }

private:
    QUdpSocket m_socket;
    QUdpSocket m_outra;
    Resposta m_resposta;
    int m_perguntas = 0;
};

// DNS messages for the responder.
namespace MensagemDns {
// The header and question of a reply to pergunta: its identifier and question, marked as an
// answer, with the given counts and response code.
QByteArray cabecalhoResposta(const QByteArray &pergunta, quint16 respostas, int codigo = 0);
QByteArray nome(const QString &dominio);
// One answer record; the owner is given as its encoded bytes (a name or a pointer).
QByteArray registo(const QByteArray &dono, quint16 tipo, const QByteArray &dados);
QByteArray dadosMX(quint16 preferencia, const QByteArray &nomeCodificado);
QByteArray ponteiro(int posicao);
} // namespace MensagemDns
