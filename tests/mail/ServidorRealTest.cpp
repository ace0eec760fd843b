#include "ServidoresCorreio.h"

#include "common/Linguagens2.h"
#include "mail/clsSendMail.h"
#include "mail/modMXQuery.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSslConfiguration>

#include <gtest/gtest.h>

namespace {

// The client trusts what the process's TLS configuration trusts: the test adds its authority there,
// as a system store would hold a real one.
void confiaNaAutoridade(const QString &ficheiro)
{
    QSslConfiguration configuracao = QSslConfiguration::defaultConfiguration();
    ASSERT_TRUE(configuracao.addCaCertificates(ficheiro));
    QSslConfiguration::setDefaultConfiguration(configuracao);
}

void preparaEnvio(clsSendMail &correio, quint16 porta, const QString &palavraPasse)
{
    correio.setSMTPHost(QStringLiteral("localhost"));
    correio.setSMTPPort(porta);
    correio.setUseAuthentication(true);
    correio.setUsername(QStringLiteral("obra"));
    correio.setPassword(palavraPasse);
    correio.setFrom(QStringLiteral("obra@firm.test"));
    correio.setRecipient(QStringLiteral("ana@firm.test"));
    correio.setSubject(QStringLiteral("Encomenda"));
    correio.setMessage(QStringLiteral("Segue a encomenda."));
    correio.setConnectTimeout(10);
    correio.setMessageTimeout(10);
}

// The header's value, unfolded.
QByteArray cabecalho(const QByteArray &mensagem, const QByteArray &nome)
{
    const qsizetype inicio = mensagem.indexOf(QByteArray("\r\n" + nome + ": "));
    if (inicio < 0)
        return {};
    QByteArray valor = mensagem.mid(inicio + nome.size() + 4);
    qsizetype fim = valor.indexOf("\r\n");
    while (fim >= 0 && fim + 2 < valor.size() && (valor.at(fim + 2) == '\t' || valor.at(fim + 2) == ' ')) {
        valor.remove(fim, 2);
        fim = valor.indexOf("\r\n");
    }
    return valor.left(fim);
}

QStringList textos(const QJsonValue &lista)
{
    QStringList nomes;
    for (const QJsonValue &nome : lista.toArray())
        nomes << nome.toString();
    return nomes;
}

} // namespace

TEST(ServidorSmtpReal, DeliversOverVerifiedTlsAfterTheLogin)
{
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"));
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    confiaNaAutoridade(servidor.certificadoAutoridade());
    clsSendMail correio;
    preparaEnvio(correio, servidor.porta(), QStringLiteral("segredo"));
    correio.setFromDisplayName(QStringLiteral("Direcção de Obra"));
    correio.setRecipient(QStringLiteral("ana@firm.test; rui@firm.test"));
    correio.setRecipientDisplayName(QStringLiteral("Ana Sá;Rui"));
    correio.setCcRecipient(QStringLiteral("compras@firm.test"));
    correio.setAsHTML(true);
    correio.setPriority(1);
    correio.setSubject(QStringLiteral("Comunicação de Compra: Obra ç"));
    correio.setMessage(QStringLiteral("<p>Comunicação de compra</p>"));
    EventosCorreio eventos(correio);

    EXPECT_TRUE(correio.Send());

    EXPECT_EQ(eventos.sucessos, 1);
    EXPECT_TRUE(eventos.falhas.isEmpty()) << eventos.falhas.join(QString()).toStdString();
    EXPECT_EQ(servidor.tentativasDeLogin(), QStringList(QStringLiteral("LOGIN accepted")));
    const QList<ServidorSmtpReal::Mensagem> mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first().envelope,
              QStringList({QStringLiteral("obra@firm.test"), QStringLiteral("ana@firm.test"),
                           QStringLiteral("rui@firm.test"), QStringLiteral("compras@firm.test")}));
    const QByteArray &m = mensagens.first().conteudo;
    const QJsonObject lida = lidaPorUmLeitor(m);
    ASSERT_FALSE(lida.isEmpty()) << m.toStdString();
    EXPECT_EQ(lida[QStringLiteral("subject")].toString(), QStringLiteral("Comunicação de Compra: Obra ç"));
    EXPECT_EQ(textos(lida[QStringLiteral("from")]), QStringList(QStringLiteral("Direcção de Obra")));
    EXPECT_EQ(textos(lida[QStringLiteral("to")]), QStringList({QStringLiteral("Ana Sá"), QStringLiteral("Rui")}));
    EXPECT_EQ(textos(lida[QStringLiteral("cc")]), QStringList(QStringLiteral("compras@firm.test")));
    EXPECT_EQ(lida[QStringLiteral("body")].toString(), QStringLiteral("<p>Comunicação de compra</p>\n"));
    EXPECT_TRUE(lida[QStringLiteral("defects")].toArray().isEmpty());
    EXPECT_EQ(cabecalho(m, "X-Priority"), "1");
    EXPECT_EQ(cabecalho(m, "X-MSMail-Priority"), "High");
}

// The euro sign, a dash, a cedilla and a Greek letter left the program as "?": the reader now gets
// every character back, in the subject, the names and a body whose lines a transport must not
// touch (longer than a quoted-printable line, a leading dot, a blank before the line end).
TEST(ServidorSmtpReal, SubjectNamesAndBodyReachTheReaderInEveryCharacter)
{
    ServidorSmtpReal servidor(false);
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    clsSendMail correio;
    preparaEnvio(correio, servidor.porta(), QString());
    correio.setUseAuthentication(false);
    const QString assunto = QStringLiteral("Proposta – 12 500 € – betão C25/30, φ12 ç");
    const QString longa = QStringLiteral("Armadura φ12 a 0,20 m – ") + QString(60, QChar(0x20AC)) +
                          QStringLiteral(" fim .ponto");
    const QString corpo = QStringLiteral("Preço: 1 234,56 €\r\n.linha com ponto\r\n") + longa +
                          QStringLiteral("\r\nespaço no fim \r\nΩ");
    correio.setFromDisplayName(QStringLiteral("Direção – Obra φ"));
    correio.setRecipientDisplayName(QStringLiteral("Ana Conceição €"));
    correio.setSubject(assunto);
    correio.setMessage(corpo);
    EventosCorreio eventos(correio);

    ASSERT_TRUE(correio.Send()) << eventos.falhas.join(QString()).toStdString();

    const QList<ServidorSmtpReal::Mensagem> mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    const QByteArray &m = mensagens.first().conteudo;
    const QJsonObject lida = lidaPorUmLeitor(m);
    ASSERT_FALSE(lida.isEmpty()) << m.toStdString();
    EXPECT_EQ(lida[QStringLiteral("subject")].toString(), assunto);
    EXPECT_EQ(textos(lida[QStringLiteral("from")]), QStringList(QStringLiteral("Direção – Obra φ")));
    EXPECT_EQ(textos(lida[QStringLiteral("to")]), QStringList(QStringLiteral("Ana Conceição €")));
    EXPECT_EQ(lida[QStringLiteral("body")].toString(), QString(QString(corpo).replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n')));
    EXPECT_EQ(lida[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(lida[QStringLiteral("encoding")].toString(), QStringLiteral("quoted-printable"));
    EXPECT_TRUE(lida[QStringLiteral("defects")].toArray().isEmpty());
    // What travels is 7-bit, in lines a transport passes untouched.
    for (const QByteArray &linha : m.split('\n')) {
        EXPECT_LE(linha.size(), 78) << linha.toStdString(); // 76 and the CR, or a header of 77
        EXPECT_FALSE(linha.endsWith(" \r") || linha.endsWith("\t\r")) << linha.toStdString();
        for (const char c : linha)
            EXPECT_LT(static_cast<quint8>(c), 128u);
    }
}

TEST(ServidorSmtpReal, AWrongPasswordFailsOnceWithTheServersReply)
{
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"));
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    confiaNaAutoridade(servidor.certificadoAutoridade());
    clsSendMail correio;
    preparaEnvio(correio, servidor.porta(), QStringLiteral("errada"));
    EventosCorreio eventos(correio);

    EXPECT_FALSE(correio.Send());

    ASSERT_EQ(eventos.falhas.size(), 1);
    EXPECT_TRUE(eventos.falhas.first().startsWith(Linguagens2::Traduz(12822).arg(QStringLiteral("localhost"), QStringLiteral("535 "))))
        << eventos.falhas.first().toStdString();
    EXPECT_FALSE(eventos.falhas.first().contains(QStringLiteral("errada")));
    EXPECT_EQ(eventos.sucessos, 0);
    EXPECT_TRUE(servidor.mensagens().isEmpty());
}

// A certificate refused was told as a sentence cut short, followed by the TLS layer's English,
// naming neither the server nor its port. Each refusal now has its own words in the user's
// language, with both; and nothing of the login goes.
TEST(ServidorSmtpReal, ACertificateRefusedFailsBeforeAnyLoginNamingTheServerAndPort)
{
    struct Caso
    {
        const char *nome;
        QStringList opcoes;
        bool confia;
        int texto;
    };
    const Caso casos[] = {
        {"an authority not trusted", {}, false, 16201},
        {"a certificate for another name", {QStringLiteral("--name"), QStringLiteral("outro.firm.test")}, true, 16202},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"), false, false, caso.opcoes);
        ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
        if (caso.confia)
            confiaNaAutoridade(servidor.certificadoAutoridade());
        clsSendMail correio;
        preparaEnvio(correio, servidor.porta(), QStringLiteral("segredo"));
        EventosCorreio eventos(correio);

        EXPECT_FALSE(correio.Send());

        EXPECT_EQ(eventos.falhas, QStringList(Linguagens2::Traduz(caso.texto).arg(QStringLiteral("localhost")).arg(servidor.porta())));
        EXPECT_EQ(eventos.sucessos, 0);
        EXPECT_TRUE(servidor.tentativasDeLogin().isEmpty());
        EXPECT_TRUE(servidor.mensagens().isEmpty());
    }
}

// A go-between that added a password prompt behind the "220" answering STARTTLS got the password
// in the clear, before the handshake. What follows the go-ahead in the clear is now dropped: the
// session starts again with EHLO inside TLS, and the login goes only there.
TEST(ServidorSmtpReal, APromptAddedBehindStartTlsIsDroppedAndTheLoginGoesInsideTls)
{
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"));
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    confiaNaAutoridade(servidor.certificadoAutoridade());
    Intermediario meio(servidor.porta(), Intermediario::Modo::PedidoAposStartTls);
    clsSendMail correio;
    preparaEnvio(correio, meio.porta(), QStringLiteral("segredo"));
    EventosCorreio eventos(correio);

    EXPECT_TRUE(correio.Send()) << eventos.falhas.join(QString()).toStdString();

    EXPECT_TRUE(meio.mudou());
    EXPECT_FALSE(meio.recebido().contains(QByteArray("segredo").toBase64()));
    EXPECT_EQ(servidor.tentativasDeLogin(), QStringList(QStringLiteral("LOGIN accepted")));
    EXPECT_EQ(servidor.mensagens().size(), 1);
}

// Inside TLS as well, a prompt that answers the hello is no login of the session's: the server that
// sent it gets nothing and the session ends, naming it.
TEST(ServidorSmtpReal, AHelloAnsweredWithAPromptInsideTlsGetsNoPassword)
{
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"), false, true,
                              {QStringLiteral("--hello-asks-password")});
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    confiaNaAutoridade(servidor.certificadoAutoridade());
    clsSendMail correio;
    preparaEnvio(correio, servidor.porta(), QStringLiteral("segredo"));
    correio.setTlsImplicito(true);
    EventosCorreio eventos(correio);

    EXPECT_FALSE(correio.Send());

    EXPECT_EQ(eventos.falhas, QStringList(Linguagens2::Traduz(16200).arg(QStringLiteral("localhost"))));
    EXPECT_FALSE(servidor.tentativasDeLogin().contains(QStringLiteral("HELLO-PROMPT password")));
    EXPECT_TRUE(servidor.mensagens().isEmpty());
}

TEST(ServidorSmtpReal, WithoutAHostTheMailExchangerOfTheParentDomainIsUsed)
{
    ServidorDns dns;
    ASSERT_TRUE(dns.arrancou()) << dns.erro().toStdString();
    ResolvedorDeTeste resolvedor(dns.porta(), QStringLiteral("sub.firm.test"));
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"));
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    confiaNaAutoridade(servidor.certificadoAutoridade());
    clsSendMail correio;
    preparaEnvio(correio, servidor.porta(), QStringLiteral("segredo"));
    correio.setSMTPHost(QString());
    EventosCorreio eventos(correio);

    EXPECT_TRUE(correio.Send()) << eventos.falhas.join(QString()).toStdString();

    EXPECT_EQ(modMXQuery::QueryDomain(), QStringLiteral("firm.test"));
    EXPECT_TRUE(eventos.estados.contains(QStringLiteral("Performing MX Query")));
    EXPECT_TRUE(eventos.estados.contains(QStringLiteral("Connecting to SMTP Server (localhost)...")));
    // Verified TLS for the exchanger's name lets the login go.
    EXPECT_EQ(servidor.tentativasDeLogin(), QStringList(QStringLiteral("LOGIN accepted")));
    EXPECT_EQ(servidor.mensagens().size(), 1);
}

// A recipient with an accented letter went out as raw Latin-1 bytes to a server that had not
// offered international addresses. To one that offers them it travels in UTF-8, in the envelope
// and the headers alike; any other refuses it before the mail is sent, naming the address.
TEST(ServidorSmtpReal, AnInternationalAddressGoesOnlyToAServerThatTakesIt)
{
    Linguagens2::CarregaTextos();
    const QString endereco = QStringLiteral("direcção@exemplo.pt");
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "SMTPUTF8" : "ASCII only");
        ServidorSmtpReal servidor(false, {}, {}, utf8);
        ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
        clsSendMail correio;
        preparaEnvio(correio, servidor.porta(), QString());
        correio.setUseAuthentication(false);
        correio.setRecipient(endereco);
        EventosCorreio eventos(correio);

        const bool enviado = correio.Send();
        const QList<ServidorSmtpReal::Mensagem> mensagens = servidor.mensagens();
        if (!utf8) {
            EXPECT_FALSE(enviado);
            EXPECT_EQ(eventos.falhas, QStringList(Linguagens2::Traduz(2404).arg(endereco)));
            EXPECT_TRUE(mensagens.isEmpty());
            continue;
        }
        ASSERT_TRUE(enviado) << eventos.falhas.join(QString()).toStdString();
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens.first().envelope, QStringList({QStringLiteral("obra@firm.test"), endereco}));
        EXPECT_TRUE(cabecalho(mensagens.first().conteudo, "To").contains(QByteArray("<" + endereco.toUtf8() + ">")))
            << cabecalho(mensagens.first().conteudo, "To").toStdString();
    }
}

// Someone on the way who takes STARTTLS out of the hello and offers AUTH LOGIN in its place used to
// get the user name and password in base64. The client now writes nothing of the login to a server
// that offered no TLS, and says why, naming the server.
TEST(ServidorSmtpReal, AHelloRobbedOfItsStartTlsGetsNoLogin)
{
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"));
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    confiaNaAutoridade(servidor.certificadoAutoridade());
    Intermediario meio(servidor.porta(), Intermediario::Modo::RetiraStartTls);
    clsSendMail correio;
    preparaEnvio(correio, meio.porta(), QStringLiteral("segredo"));
    EventosCorreio eventos(correio);

    EXPECT_FALSE(correio.Send());

    EXPECT_TRUE(meio.mudou());
    EXPECT_FALSE(meio.recebido().toUpper().contains("AUTH")) << meio.recebido().toStdString();
    EXPECT_FALSE(meio.recebido().contains(QByteArray("segredo").toBase64()));
    EXPECT_FALSE(meio.recebido().contains(QByteArray("obra").toBase64()));
    EXPECT_EQ(eventos.falhas, QStringList(Linguagens2::Traduz(12800).arg(QStringLiteral("localhost"))));
    EXPECT_TRUE(servidor.tentativasDeLogin().isEmpty());
    EXPECT_TRUE(servidor.mensagens().isEmpty());
}

// A server whose port speaks TLS from the first byte (465) never greeted a client that waited in
// the clear. Port 465 now turns TLS on from the connection, any other port off, and the login goes
// inside it.
TEST(ServidorSmtpReal, ImplicitTlsCarriesTheLoginFromTheConnectionOn)
{
    clsSendMail portas;
    portas.setSMTPPort(465);
    EXPECT_TRUE(portas.TlsImplicito());
    portas.setSMTPPort(587);
    EXPECT_FALSE(portas.TlsImplicito());

    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"), false, true);
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    confiaNaAutoridade(servidor.certificadoAutoridade());
    clsSendMail correio;
    preparaEnvio(correio, servidor.porta(), QStringLiteral("segredo"));
    correio.setTlsImplicito(true); // the test's server is not on 465
    EventosCorreio eventos(correio);

    EXPECT_TRUE(correio.Send()) << eventos.falhas.join(QString()).toStdString();

    EXPECT_EQ(servidor.tentativasDeLogin(), QStringList(QStringLiteral("LOGIN accepted")));
    EXPECT_EQ(servidor.mensagens().size(), 1);
}
