#include "ServidoresCorreio.h"

#include "common/Linguagens2.h"
#include "mail/clsSendMail.h"
#include "mail/modMXQuery.h"

#include <QRegularExpression>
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

QString descodificaPalavras(const QByteArray &valor)
{
    static const QRegularExpression palavra(QStringLiteral("=\\?ISO-8859-1\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    QString texto;
    auto encontradas = palavra.globalMatch(QString::fromLatin1(valor));
    while (encontradas.hasNext())
        texto += QString::fromLatin1(QByteArray::fromBase64(encontradas.next().captured(1).toLatin1()));
    return texto;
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
    EXPECT_EQ(descodificaPalavras(cabecalho(m, "Subject")), QStringLiteral("Comunicação de Compra: Obra ç"));
    EXPECT_EQ(descodificaPalavras(cabecalho(m, "From")), QStringLiteral("Direcção de Obra"));
    EXPECT_TRUE(cabecalho(m, "To").startsWith("=?ISO-8859-1?B?"));
    EXPECT_TRUE(cabecalho(m, "To").endsWith(", \t\"Rui\" <rui@firm.test>"));
    EXPECT_EQ(cabecalho(m, "Cc"), "\"compras@firm.test\" <compras@firm.test>");
    EXPECT_EQ(cabecalho(m, "X-Priority"), "1");
    EXPECT_EQ(cabecalho(m, "X-MSMail-Priority"), "High");
    EXPECT_EQ(cabecalho(m, "Content-Type"), "text/html;\tcharset=\"iso-8859-1\"");
    EXPECT_EQ(cabecalho(m, "Content-Transfer-Encoding"), "8bit");
    EXPECT_TRUE(m.contains("\r\n\r\n<p>Comunica\xe7\xe3o de compra</p>\r\n"));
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
    EXPECT_TRUE(eventos.falhas.first().startsWith(QStringLiteral("535 "))) << eventos.falhas.first().toStdString();
    EXPECT_FALSE(eventos.falhas.first().contains(QStringLiteral("errada")));
    EXPECT_EQ(eventos.sucessos, 0);
    EXPECT_TRUE(servidor.mensagens().isEmpty());
}

TEST(ServidorSmtpReal, AnUntrustedCertificateFailsBeforeAnyLogin)
{
    ServidorSmtpReal servidor(true, QStringLiteral("obra"), QStringLiteral("segredo"));
    ASSERT_TRUE(servidor.arrancou()) << servidor.erro().toStdString();
    clsSendMail correio;
    preparaEnvio(correio, servidor.porta(), QStringLiteral("segredo"));
    EventosCorreio eventos(correio);

    EXPECT_FALSE(correio.Send());

    ASSERT_EQ(eventos.falhas.size(), 1);
    EXPECT_TRUE(eventos.falhas.first().startsWith(Linguagens2::Traduz(5696))) << eventos.falhas.first().toStdString();
    EXPECT_EQ(eventos.sucessos, 0);
    EXPECT_TRUE(servidor.tentativasDeLogin().isEmpty());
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
