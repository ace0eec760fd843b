#include "ServidoresCorreio.h"

#include "common/Linguagens2.h"
#include "mail/clsSendMail.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The time-out as the user reads it, in the program's language, naming the server.
QString tempoEsgotado()
{
    return Linguagens2::Traduz(2405).arg(QStringLiteral("127.0.0.1")) + QStringLiteral("\r\n");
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

TEST(SessaoSmtp, AConfiguredServerWithoutStartTlsGetsTheLoginAndPromptsAreReadByMeaning)
{
    ServidorSmtpFalso servidor;
    servidor.respostaAuth = "334 VXNlciBOYW1lAA==\r\n"; // "User Name"
    auto correio = correioPara(servidor.porta());
    pedeLogin(*correio);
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

TEST(SessaoSmtp, RepliesArrivingOneByteAtATimeAndMultiLineRepliesAreReadWhole)
{
    ServidorSmtpFalso servidor;
    servidor.umBytePorSegmento = true;
    servidor.respostaOla = "250-fake.test greets you\r\n250-PIPELINING\r\n250-AUTH LOGIN PLAIN\r\n250 8BITMIME\r\n";
    auto correio = correioPara(servidor.porta());
    pedeLogin(*correio);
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

    EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("550 5.1.1 <ana@firm.test>: Recipient address rejected\r\n\r\n")));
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
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Invalid or Missing SMTP Host Name\r\n")));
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
        servidor.respostaAuth.clear();
        auto correio = correioPara(servidor.porta());
        pedeLogin(*correio);
        EventosCorreio eventos(*correio);
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Host Login Failed!\r\n")));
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
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Missing or Invalid Sender E-mail Address\r\n")));
        // Reported once, the refused value is still refused by the next send.
        EXPECT_FALSE(correio->Send());
        EXPECT_EQ(eventos.falhas.size(), 2);
        EXPECT_EQ(eventos.falhas.last(), QStringLiteral("Missing or Invalid Sender E-mail Address\r\n"));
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
    EXPECT_EQ(eventosSegundo.falhas, QStringList(Linguagens2::Traduz(5695) + QStringLiteral("\r\n")));
    EXPECT_EQ(eventosPrimeiro.sucessos, 1);
    EXPECT_EQ(servidor.comandos().count("MAIL FROM: <obra@firm.test>"), 1);
}

TEST(SessaoSmtp, AServerFoundThroughTheDnsGetsNoPasswordWithoutTls)
{
    ServidorDns dns;
    ASSERT_TRUE(dns.arrancou()) << dns.erro().toStdString();
    ResolvedorDeTeste resolvedor(dns.porta(), QStringLiteral("firm.test"));
    ServidorSmtpFalso servidor;
    auto correio = correioPara(servidor.porta());
    correio->setSMTPHost(QString());
    pedeLogin(*correio);
    EventosCorreio eventos(*correio);

    EXPECT_TRUE(correio->Send());

    EXPECT_EQ(servidor.comandos().first(), "EHLO firm.test");
    EXPECT_FALSE(servidor.comandos().contains("AUTH LOGIN"));
    EXPECT_FALSE(servidor.recebido().contains("segredo"));
    EXPECT_FALSE(servidor.recebido().contains(QByteArray("segredo").toBase64()));
    EXPECT_TRUE(eventos.estados.contains(QStringLiteral("Connecting to SMTP Server (localhost)...")));
    EXPECT_TRUE(eventos.estados.contains(QStringLiteral("Login Not Supported by Host, Continuing...")));
    EXPECT_EQ(eventos.sucessos, 1);
}
