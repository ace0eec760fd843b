#include "layout/TextosPorTraduzir.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "layout/FixtureJanelas.h"
#include "mail/ServidoresCorreio.h"
#include "mail/clsSendMail.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

// What the mail client tells its user while it sends (its status lines) and when a send fails,
// in English, Spanish and French, over sends to the tests' own SMTP server on the loopback
// address that end well and in each way a server refuses: no word of it reads in Portuguese but
// the message's own and the server's replies.
TEST(CorreioIdiomas, TheMailClientsStatusLinesAndFailuresReadInTheLanguageChosen)
{
    ASSERT_TRUE(dicionariosEmFalta().isEmpty()) << dicionariosEmFalta().join(QStringLiteral(", ")).toStdString();
    struct Caso
    {
        const char *nome;
        std::function<void(ServidorSmtpFalso &, clsSendMail &)> prepara;
    };
    const Caso casos[] = {
        {"a send that ends well", [](ServidorSmtpFalso &, clsSendMail &) {}},
        {"no sender and too many recipients",
         [](ServidorSmtpFalso &, clsSendMail &c) {
             c.setFrom(QString());
             c.setMaxRecipients(0);
         }},
        {"a refused recipient", [](ServidorSmtpFalso &s, clsSendMail &) { s.respostaDestinatario = "550 5.7.1 Relaying denied\r\n"; }},
        {"a login never answered",
         [](ServidorSmtpFalso &s, clsSendMail &c) {
             s.respostaOla = ServidorSmtpFalso::OlaComLogin;
             s.respostaAuth.clear();
             c.setUseAuthentication(true);
             c.setUsername(QStringLiteral("obra"));
             c.setPassword(QStringLiteral("segredo"));
             c.setLoginSemCifraPara(QStringLiteral("127.0.0.1"));
         }},
        {"a login the server offers without TLS",
         [](ServidorSmtpFalso &s, clsSendMail &c) {
             s.respostaOla = ServidorSmtpFalso::OlaComLogin;
             c.setUseAuthentication(true);
             c.setUsername(QStringLiteral("obra"));
             c.setPassword(QStringLiteral("segredo"));
         }},
        {"a server that never greets", [](ServidorSmtpFalso &s, clsSendMail &) { s.saudacao.clear(); }},
    };
    const float antes = IdiomaActual;
    TextosJanelas lidos;
    for (const int idioma : {2, 3, 4}) {
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        for (const Caso &caso : casos) {
            ServidorSmtpFalso servidor;
            auto correio = std::make_unique<clsSendMail>();
            correio->setSMTPHost(QStringLiteral("127.0.0.1"));
            correio->setSMTPPort(servidor.porta());
            correio->setFrom(QStringLiteral("obra@firm.test"));
            correio->setRecipient(QStringLiteral("ana@firm.test"));
            correio->setSubject(QStringLiteral("Auto de medição"));
            correio->setMessage(QStringLiteral("Segue o auto."));
            correio->setConnectTimeout(1);
            correio->setMessageTimeout(1);
            caso.prepara(servidor, *correio);
            EventosCorreio eventos(*correio);
            correio->Send();
            QList<InspeccaoJanela::TextoMostrado> &textos = lidos[QStringLiteral("mail client, %1").arg(QLatin1String(caso.nome))][idioma];
            for (const QString &e : std::as_const(eventos.estados))
                textos.append({QStringLiteral("status line"), e, true});
            for (const QString &f : std::as_const(eventos.falhas))
                textos.append({QStringLiteral("failure"), f, true});
            EXPECT_EQ(eventos.resultados(), 1) << caso.nome;
        }
    }
    IdiomaActual = antes;
    Linguagens2::CarregaTextos();
    // The server's replies are its own words, quoted.
    Lidos contagem;
    const QStringList falhas = textosEmPortugues(lidos, {QStringLiteral("Relaying denied")}, &contagem);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    for (const int idioma : {2, 3, 4})
        std::cout << "Mail client's texts read in " << nomeIdioma(idioma).toStdString() << ": " << contagem.textos.value(idioma)
                  << " over " << contagem.janelas.value(idioma) << " sends\n";
}
