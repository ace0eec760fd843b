#include "ServidoresCorreio.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "mail/clsSendMail.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The time-out as the user reads it, in the program's language, naming the server.
QString tempoEsgotado()
{
    return Linguagens2::Traduz(2405).arg(QStringLiteral("127.0.0.1"));
}

std::unique_ptr<clsSendMail> correioPara(quint16 porta)
{
    auto correio = std::make_unique<clsSendMail>();
    correio->setSMTPHost(QStringLiteral("127.0.0.1"));
    correio->setSMTPPort(porta);
    correio->setFrom(QStringLiteral("obra@firm.test"));
    correio->setRecipient(QStringLiteral("ana@firm.test"));
    correio->setSubject(QStringLiteral("Auto de medição"));
    correio->setMessage(QStringLiteral("Segue o auto."));
    correio->setConnectTimeout(5);
    correio->setMessageTimeout(5);
    return correio;
}

void pedeLogin(clsSendMail &correio)
{
    correio.setUseAuthentication(true);
    correio.setUsername(QStringLiteral("obra"));
    correio.setPassword(QStringLiteral("segredo"));
}

// Whether anything of a login crossed the wire.
bool houveLogin(const ServidorSmtpFalso &servidor)
{
    return servidor.recebido().toUpper().contains("AUTH") || servidor.recebido().contains("segredo")
           || servidor.recebido().contains(QByteArray("segredo").toBase64())
           || servidor.recebido().contains(QByteArray("obra").toBase64());
}

} // namespace

TEST(SessaoSmtp, HoldsTheWholeDialogueInOrderAndEndsWithOneSuccess)
{
    ServidorSmtpFalso servidor;
    auto correio = correioPara(servidor.porta());
    correio->setCcRecipient(QStringLiteral("rui@firm.test"));
    EventosCorreio eventos(*correio);

    EXPECT_TRUE(correio->Send());

    const QList<QByteArray> esperados{"HELO firm.test", "MAIL FROM: <obra@firm.test>", "RCPT TO: <ana@firm.test>",
                                      "RCPT TO: <rui@firm.test>", "DATA", "QUIT"};
    EXPECT_EQ(servidor.comandos(), esperados);
    EXPECT_EQ(eventos.estados, QStringList({QStringLiteral("Connecting to SMTP Server (127.0.0.1)..."),
                                            QStringLiteral("Initializing Communications..."),
                                            QStringLiteral("Sending Sender Information..."),
                                            QStringLiteral("Sending Recipient Information..."),
                                            QStringLiteral("Sending Message..."),
                                            QStringLiteral("Transmission Complete..."),
                                            QStringLiteral("Closing Connection...")}));
    ASSERT_FALSE(eventos.progresso.isEmpty());
    EXPECT_EQ(eventos.progresso.last(), 100);
    EXPECT_EQ(eventos.sucessos, 1);
    EXPECT_TRUE(eventos.falhas.isEmpty());
}

// A server that offered AUTH LOGIN and no STARTTLS was given the user name and password in base64
// over plain TCP, and the send reported success. Now it gets nothing of the login, and the user is
// told why, naming the server; only a server the user allowed by its name gets the login in clear.
TEST(SessaoSmtp, AServerWithoutTlsGetsNoLoginUnlessTheUserAllowedItForThatServer)
{
    for (const QString &permitido : {QString(), QStringLiteral("smtp.outro.pt")}) {
        SCOPED_TRACE(permitido.toStdString());
        ServidorSmtpFalso servidor;
        servidor.respostaOla = ServidorSmtpFalso::OlaComLogin;
        auto correio = correioPara(servidor.porta());
        pedeLogin(*correio);
        correio->setLoginSemCifraPara(permitido);
        EventosCorreio eventos(*correio);

        EXPECT_FALSE(correio->Send());

        EXPECT_FALSE(houveLogin(servidor)) << servidor.recebido().toStdString();
        EXPECT_EQ(servidor.comandos(), QList<QByteArray>({"EHLO firm.test", "QUIT"}));
        EXPECT_EQ(eventos.falhas, QStringList(Linguagens2::Traduz(12800).arg(QStringLiteral("127.0.0.1"))));
        EXPECT_EQ(eventos.sucessos, 0);
    }

    // Allowed for this server, the login goes, its prompts read by their meaning.
    ServidorSmtpFalso servidor;
    servidor.respostaOla = ServidorSmtpFalso::OlaComLogin;
    servidor.respostaAuth = "334 VXNlciBOYW1lAA==\r\n"; // "User Name"
    auto correio = correioPara(servidor.porta());
    pedeLogin(*correio);
    correio->setLoginSemCifraPara(QStringLiteral(" 127.0.0.1 "));
    EventosCorreio eventos(*correio);

    EXPECT_TRUE(correio->Send());

    ASSERT_GE(servidor.comandos().size(), 5);
    EXPECT_EQ(servidor.comandos().mid(0, 5),
              QList<QByteArray>({"EHLO firm.test", "AUTH LOGIN", QByteArray("obra").toBase64(),
                                 QByteArray("segredo").toBase64(), "MAIL FROM: <obra@firm.test>"}));
    EXPECT_TRUE(eventos.estados.contains(QStringLiteral("Host Login OK!")));
    for (const QString &estado : std::as_const(eventos.estados))
        EXPECT_FALSE(estado.contains(QStringLiteral("segredo")));
}

// With the firm's user name empty the client still answered a server's AUTH with nothing and
// waited on it, some 7 s a mail, before failing. Without a user name no login is tried.
TEST(SessaoSmtp, WithoutAUserNameNoLoginIsTried)
{
    ServidorSmtpFalso servidor;
    servidor.respostaOla = ServidorSmtpFalso::OlaComLogin;
    auto correio = correioPara(servidor.porta());
    pedeLogin(*correio);
    correio->setUsername(QString());
    correio->setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
    EventosCorreio eventos(*correio);

    EXPECT_TRUE(correio->Send());

    EXPECT_FALSE(houveLogin(servidor)) << servidor.recebido().toStdString();
    EXPECT_EQ(servidor.comandos().mid(0, 2), QList<QByteArray>({"EHLO firm.test", "MAIL FROM: <obra@firm.test>"}));
    EXPECT_EQ(eventos.sucessos, 1);
    EXPECT_TRUE(eventos.falhas.isEmpty());
}

// A server, or anyone on the way, that sent a login prompt when no AUTH of the session had asked
// for one got the password: after the hello, after the hello's own answer, behind the go-ahead of
// STARTTLS (before the handshake), and with an empty user name too; and the mail said "sent". Now
// a prompt is answered only while the session's own AUTH waits: any other ends the session, naming
// the server, and what followed STARTTLS's go-ahead in the clear is never read as a reply.
TEST(SessaoSmtp, ALoginPromptNoAuthOfTheSessionAskedForGetsNothing)
{
    const QString pedidoForaDeTempo = Linguagens2::Traduz(16200).arg(QStringLiteral("127.0.0.1"));
    struct Caso
    {
        const char *nome;
        QByteArray respostaOla;
        QByteArray respostaStartTls;
        bool semUtilizador;
        bool tlsRecusado; // the go-between speaks no TLS: the handshake it refuses is what the user reads
    };
    const QByteArray pedido = "334 UGFzc3dvcmQ6\r\n"; // "Password:"
    const QByteArray olaComStartTls = "250-fake.test\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n";
    const Caso casos[] = {
        {"the hello answered with a prompt", pedido, {}, false, false},
        {"the same, with no user name", pedido, {}, true, false},
        {"a prompt after the hello's answer", ServidorSmtpFalso::OlaComLogin + pedido, {}, false, false},
        {"a prompt behind STARTTLS's go-ahead", olaComStartTls, "220 2.0.0 Ready to start TLS\r\n" + pedido, false, true},
        {"the same, with no user name", olaComStartTls, "220 2.0.0 Ready to start TLS\r\n" + pedido, true, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorSmtpFalso servidor;
        servidor.respostaOla = caso.respostaOla;
        servidor.respostaStartTls = caso.respostaStartTls;
        auto correio = correioPara(servidor.porta());
        pedeLogin(*correio);
        if (caso.semUtilizador)
            correio->setUsername(QString());
        // Even a server allowed the login in clear gets the password only inside its own login.
        correio->setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
        EventosCorreio eventos(*correio);

        EXPECT_FALSE(correio->Send());

        EXPECT_FALSE(servidor.recebido().contains(QByteArray("segredo").toBase64())) << servidor.recebido().toStdString();
        EXPECT_FALSE(servidor.recebido().contains("segredo"));
        EXPECT_FALSE(servidor.comandos().contains("AUTH LOGIN"));
        EXPECT_FALSE(servidor.comandos().contains("MAIL FROM: <obra@firm.test>"));
        const QString esperado = caso.tlsRecusado ? Linguagens2::Traduz(16204).arg(QStringLiteral("127.0.0.1")).arg(servidor.porta())
                                                  : pedidoForaDeTempo;
        EXPECT_EQ(eventos.falhas, QStringList(esperado));
        EXPECT_EQ(eventos.sucessos, 0);
    }
}

// A prompt in the same read as the login's acceptance was answered with the password a second
// time, and the mail said sent: once accepted, the login asks nothing more, and such a prompt ends
// the session as any prompt no AUTH asked for.
TEST(SessaoSmtp, APromptBehindTheLoginsAcceptanceGetsThePasswordNoSecondTime)
{
    ServidorSmtpFalso servidor;
    servidor.respostaOla = ServidorSmtpFalso::OlaComLogin;
    servidor.aposLoginAceite = "334 UGFzc3dvcmQ6\r\n"; // "Password:"
    auto correio = correioPara(servidor.porta());
    pedeLogin(*correio);
    correio->setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
    EventosCorreio eventos(*correio);

    EXPECT_FALSE(correio->Send());

    EXPECT_EQ(servidor.recebido().count(QByteArray("segredo").toBase64()), 1) << servidor.recebido().toStdString();
    EXPECT_FALSE(servidor.comandos().contains("MAIL FROM: <obra@firm.test>"));
    EXPECT_EQ(eventos.falhas, QStringList(Linguagens2::Traduz(16200).arg(QStringLiteral("127.0.0.1"))));
    EXPECT_EQ(eventos.sucessos, 0);
}

TEST(SessaoSmtp, RepliesArrivingOneByteAtATimeAndMultiLineRepliesAreReadWhole)
{
    ServidorSmtpFalso servidor;
    servidor.umBytePorSegmento = true;
    servidor.respostaOla = "250-fake.test greets you\r\n250-PIPELINING\r\n250-AUTH LOGIN PLAIN\r\n250 8BITMIME\r\n";
    auto correio = correioPara(servidor.porta());
    pedeLogin(*correio);
    correio->setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
    EventosCorreio eventos(*correio);

    EXPECT_TRUE(correio->Send());
    EXPECT_TRUE(servidor.comandos().contains("AUTH LOGIN"));
    EXPECT_EQ(eventos.sucessos, 1);
    EXPECT_TRUE(eventos.falhas.isEmpty());
}

TEST(SessaoSmtp, ARefusedRecipientEndsTheSendWithTheServersOwnReply)
{
    ServidorSmtpFalso servidor;
    servidor.respostaDestinatario = "550 5.1.1 <ana@firm.test>: Recipient address rejected\r\n";
    auto correio = correioPara(servidor.porta());
    EventosCorreio eventos(*correio);

    EXPECT_FALSE(correio->Send());

    EXPECT_EQ(eventos.falhas, QStringList(Linguagens2::Traduz(12822).arg(QStringLiteral("127.0.0.1"),
                                                                         QStringLiteral("550 5.1.1 <ana@firm.test>: Recipient address rejected"))));
    EXPECT_EQ(eventos.sucessos, 0);
    EXPECT_FALSE(servidor.comandos().contains("DATA"));
    EXPECT_EQ(servidor.comandos().last(), "QUIT");
}

// Each of these used to end a send without any outcome.
TEST(SessaoSmtp, EverySendEndsWithExactlyOneOutcome)
{
    {
        SCOPED_TRACE("a server that never greets");
        ServidorSmtpFalso servidor;
        servidor.saudacao.clear();
        auto correio = correioPara(servidor.porta());
        correio->setConnectTimeout(1);
        EventosCorreio eventos(*correio);
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas, QStringList(tempoEsgotado()));
        EXPECT_EQ(eventos.resultados(), 1);
    }
    {
        SCOPED_TRACE("no host and no mail exchanger");
        auto correio = correioPara(1);
        correio->setSMTPHost(QString());
        EventosCorreio eventos(*correio);
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Invalid or Missing SMTP Host Name")));
        EXPECT_EQ(eventos.resultados(), 1);
        EXPECT_TRUE(eventos.estados.contains(QStringLiteral("No DNS entries found, MX Query cannot contine.")));
    }
    {
        SCOPED_TRACE("a message time-out of 0");
        ServidorSmtpFalso servidor;
        auto correio = correioPara(servidor.porta());
        correio->setMessageTimeout(0);
        EventosCorreio eventos(*correio);
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas, QStringList(tempoEsgotado()));
        EXPECT_EQ(eventos.resultados(), 1);
        EXPECT_FALSE(servidor.comandos().contains("RCPT TO: <ana@firm.test>"));
    }
    {
        SCOPED_TRACE("a login never answered");
        ServidorSmtpFalso servidor;
        servidor.respostaOla = ServidorSmtpFalso::OlaComLogin;
        servidor.respostaAuth.clear();
        auto correio = correioPara(servidor.porta());
        pedeLogin(*correio);
        correio->setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
        EventosCorreio eventos(*correio);
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Host Login Failed!")));
        EXPECT_EQ(eventos.resultados(), 1);
    }
    {
        SCOPED_TRACE("nobody listening");
        quint16 fechada = 0;
        {
            ServidorSmtpFalso temporario;
            fechada = temporario.porta();
        }
        auto correio = correioPara(fechada);
        EventosCorreio eventos(*correio);
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.resultados(), 1);
        ASSERT_EQ(eventos.falhas.size(), 1);
        EXPECT_FALSE(eventos.falhas.first().isEmpty());
    }
}

TEST(SessaoSmtp, AnAddressCarryingAHeaderIsRefusedInEveryModeAndNothingIsSent)
{
    for (const int modo : {1, 0}) {
        SCOPED_TRACE(modo);
        ServidorSmtpFalso servidor;
        auto correio = correioPara(servidor.porta());
        correio->setEmailAddressValidation(modo);
        correio->setFrom(QStringLiteral("a@b.pt\r\nBcc: x@y"));
        EventosCorreio eventos(*correio);

        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Missing or Invalid Sender E-mail Address")));
        // Reported once, the refused value is still refused by the next send.
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas.size(), 2);
        EXPECT_EQ(eventos.falhas.last(), QStringLiteral("Missing or Invalid Sender E-mail Address"));
        EXPECT_TRUE(servidor.recebido().isEmpty());
    }
}

TEST(SessaoSmtp, ASecondSendWhileOneRunsFailsAtOnce)
{
    ServidorSmtpFalso servidor;
    auto primeiro = correioPara(servidor.porta());
    auto segundo = correioPara(servidor.porta());
    EventosCorreio eventosSegundo(*segundo);
    bool resultadoSegundo = true;
    QObject::connect(primeiro.get(), &clsSendMail::Status, [&](const QString &estado) {
        if (estado == QLatin1String("Sending Message..."))
            resultadoSegundo = segundo->Send();
    });
    EventosCorreio eventosPrimeiro(*primeiro);

    EXPECT_TRUE(primeiro->Send());
    EXPECT_FALSE(resultadoSegundo);
    EXPECT_EQ(eventosSegundo.falhas, QStringList(Linguagens2::Traduz(5695)));
    EXPECT_EQ(eventosPrimeiro.sucessos, 1);
    EXPECT_EQ(servidor.comandos().count("MAIL FROM: <obra@firm.test>"), 1);
}

TEST(SessaoSmtp, AServerFoundThroughTheDnsGetsNoPasswordWithoutTls)
{
    ServidorDns dns;
    ASSERT_TRUE(dns.arrancou()) << dns.erro().toStdString();
    ResolvedorDeTeste resolvedor(dns.porta(), QStringLiteral("firm.test"));
    ServidorSmtpFalso servidor;
    servidor.respostaOla = ServidorSmtpFalso::OlaComLogin;
    auto correio = correioPara(servidor.porta());
    correio->setSMTPHost(QString());
    pedeLogin(*correio);
    // What the user allowed for a server by its name does not pass to a name the DNS gave.
    correio->setLoginSemCifraPara(QStringLiteral("localhost"));
    EventosCorreio eventos(*correio);

    EXPECT_TRUE(correio->Send());

    EXPECT_EQ(servidor.comandos().first(), "EHLO firm.test");
    EXPECT_FALSE(servidor.comandos().contains("AUTH LOGIN"));
    EXPECT_FALSE(servidor.recebido().contains("segredo"));
    EXPECT_FALSE(servidor.recebido().contains(QByteArray("segredo").toBase64()));
    EXPECT_TRUE(eventos.estados.contains(QStringLiteral("Connecting to SMTP Server (localhost)...")));
    EXPECT_TRUE(eventos.estados.contains(
        QStringLiteral("The mail server localhost offers no encrypted connection: sending goes on without logging in...")));
    EXPECT_EQ(eventos.sucessos, 1);
}

// A Portuguese start read the mail client's status lines and failures in English, and a failure
// ended in a line break the caller's message then carried. Every text comes from the text table
// in the user's language, and a failure is one line, however many texts or reply lines it holds.
TEST(SessaoSmtp, APortugueseStartReadsEveryTextInPortugueseOnOneLine)
{
    const float idioma = IdiomaActual;
    IdiomaActual = 1;
    {
        ServidorSmtpFalso servidor;
        auto correio = correioPara(servidor.porta());
        EventosCorreio eventos(*correio);
        EXPECT_TRUE(correio->Send());
        EXPECT_EQ(eventos.estados, QStringList({QStringLiteral("A ligar ao servidor de correio (127.0.0.1)..."),
                                                QStringLiteral("A iniciar a comunicação..."), QStringLiteral("A enviar o remetente..."),
                                                QStringLiteral("A enviar os destinatários..."), QStringLiteral("A enviar a mensagem..."),
                                                QStringLiteral("Envio concluído..."), QStringLiteral("A fechar a ligação...")}));
    }
    struct Caso
    {
        const char *nome;
        std::function<void(ServidorSmtpFalso &, clsSendMail &)> prepara;
        QString falha;
    };
    const Caso casos[] = {
        {"no sender and too many recipients",
         [](ServidorSmtpFalso &, clsSendMail &c) {
             c.setFrom(QString());
             c.setMaxRecipients(0);
         },
         QStringLiteral("Endereço de correio do remetente em falta ou inválido. Destinatários em excesso.")},
        {"a refusal of several lines",
         [](ServidorSmtpFalso &s, clsSendMail &) { s.respostaDestinatario = "550-5.7.1 Relaying denied\r\n550 5.7.1 Ask your admin\r\n"; },
         QStringLiteral("O servidor de correio 127.0.0.1 recusou: 550-5.7.1 Relaying denied 550 5.7.1 Ask your admin")},
        {"a login never answered",
         [](ServidorSmtpFalso &s, clsSendMail &c) {
             s.respostaOla = ServidorSmtpFalso::OlaComLogin;
             s.respostaAuth.clear();
             pedeLogin(c);
             c.setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
         },
         QStringLiteral("O servidor de correio não aceitou o início de sessão.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorSmtpFalso servidor;
        auto correio = correioPara(servidor.porta());
        caso.prepara(servidor, *correio);
        EventosCorreio eventos(*correio);
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas, QStringList(caso.falha));
        for (const QString &texto : std::as_const(eventos.falhas) + eventos.estados) {
            EXPECT_FALSE(texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r'))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Login")) || texto.contains(QStringLiteral("Sending"))) << texto.toStdString();
        }
    }
    IdiomaActual = idioma;
}
