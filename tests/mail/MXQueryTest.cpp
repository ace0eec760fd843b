/*
 * Checks the MX lookup of clsSendMail and modMXQuery on replies built byte by byte. The first
 * tests run a whole query: consulta points the resolver at a RespondedorDns on a local port, whose
 * lambda receives the question and returns the datagrams to send back. The last two hand a
 * finished buffer to modMXQuery::ParseMXAnswers and need no server. The Status texts that
 * clsSendMail emits are gathered as well, since a failed query returns just an empty string and
 * the text tells the reason.
 */
#include "ServidoresCorreio.h"

#include "mail/clsSendMail.h"
#include "mail/modMXQuery.h"

#include <gtest/gtest.h>

using namespace MensagemDns;

namespace {

constexpr quint16 TipoMX = 15;
constexpr quint16 TipoCNAME = 5;

// A reply to the query for firm.test: the question, then the records given.
QByteArray resposta(const QByteArray &pergunta, quint16 quantos, const QByteArray &registos)
{
    return cabecalhoResposta(pergunta, quantos) + registos;
}

// The record's owner is a pointer to offset 12, where the question's name starts right after the
// 12-byte DNS header.
QByteArray respostaMX(const QByteArray &pergunta, const QString &exchanger)
{
    return resposta(pergunta, 1, registo(ponteiro(12), TipoMX, dadosMX(10, nome(exchanger))));
}

QString consulta(quint16 porta, const QString &dominioLocal, QStringList *estados = nullptr)
{
    // Must exist before MXQuery runs, as it gives the query its server port and local domain.
    ResolvedorDeTeste resolvedor(porta, dominioLocal);
    clsSendMail correio;
    QStringList recebidos;
    QObject::connect(&correio, &clsSendMail::Status, [&](const QString &texto) { recebidos << texto; });
    // No domain is passed, so the query has to take dominioLocal from the resolver.
    const QString resultado = correio.MXQuery(QString());
    if (estados)
        *estados = recebidos;
    return resultado;
}

} // namespace

TEST(MXQuery, OnlyTheAnswerToTheQueryItselfIsTaken)
{
    RespondedorDns servidor([](const QByteArray &pergunta) {
        QByteArray outroId = respostaMX(pergunta, QStringLiteral("forged-id.firm.test"));
        // XOR with a nonzero value changes the low byte of the ID whatever the query's ID was.
        outroId[1] = static_cast<char>(outroId.at(1) ^ 0x5A);
        QByteArray semQR = respostaMX(pergunta, QStringLiteral("not-an-answer.firm.test"));
        // Byte 2 holds the QR bit at the top; 0x01 leaves it clear, so the message reads as a
        // query.
        semQR[2] = '\x01';
        QByteArray comErro = respostaMX(pergunta, QStringLiteral("refused.firm.test"));
        // The low four bits of byte 3 are the response code, here 5, refused.
        comErro[3] = static_cast<char>(0x85);
        QByteArray outraPergunta = respostaMX(pergunta, QStringLiteral("other-question.firm.test"));
        // Offset 12 is the length of the first label and 13 its first letter, so firm.test becomes
        // xirm.test.
        outraPergunta[13] = 'x';
        // The good reply goes last: accepting any earlier one would give another name or none.
        return QList<RespondedorDns::Envio>{{outroId},
                                            {respostaMX(pergunta, QStringLiteral("other-port.firm.test")), true},
                                            {semQR},
                                            {comErro},
                                            {outraPergunta},
                                            {respostaMX(pergunta, QStringLiteral("mail.firm.test"))}};
    });

    EXPECT_EQ(consulta(servidor.porta(), QStringLiteral("firm.test")), QStringLiteral("mail.firm.test"));
    // The rejected replies must not make the client ask again.
    EXPECT_EQ(servidor.perguntas(), 1);
}

TEST(MXQuery, APointerLoopFailsCleanly)
{
    // The exchanger's name points at itself, or holds a label and then points back to that label.
    for (const bool comRotulo : {false, true}) {
        SCOPED_TRACE(comRotulo);
        RespondedorDns servidor([comRotulo](const QByteArray &pergunta) {
            const QByteArray inicio = cabecalhoResposta(pergunta, 1);
            // The name starts 14 bytes into the record: 2 of owner pointer, 2 of type, 2 of class,
            // 4 of TTL, 2 of data length and 2 of preference.
            const int posicaoNome = static_cast<int>(inicio.size()) + 14;
            const QByteArray nomeCircular = comRotulo ? QByteArray("\x01x", 2) + ponteiro(posicaoNome) : ponteiro(posicaoNome);
            return QList<RespondedorDns::Envio>{{inicio + registo(ponteiro(12), TipoMX, dadosMX(10, nomeCircular))}};
        });
        QStringList estados;

        EXPECT_EQ(consulta(servidor.porta(), QStringLiteral("firm.test"), &estados), QString());
        EXPECT_EQ(estados.last(), QStringLiteral("Problem receiving MX query"));
    }
}

TEST(MXQuery, ASubdomainWithoutExchangerAsksItsParentWhileInsideTheBaseDomain)
{
    // Declared before the server because its lambda writes here by reference.
    QStringList perguntas;
    RespondedorDns servidor([&](const QByteArray &pergunta) {
        int posicao = 12;
        perguntas << modMXQuery::ReadDomainName(pergunta, posicao);
        if (perguntas.last() == QLatin1String("firm.test"))
            return QList<RespondedorDns::Envio>{{respostaMX(pergunta, QStringLiteral("mail.firm.test"))}};
        return QList<RespondedorDns::Envio>{{cabecalhoResposta(pergunta, 0)}};
    });

    EXPECT_EQ(consulta(servidor.porta(), QStringLiteral("obra.sub.firm.test")), QStringLiteral("mail.firm.test"));
    // Compared before the next query, which would add its own questions to the list.
    EXPECT_EQ(perguntas, QStringList({QStringLiteral("obra.sub.firm.test"), QStringLiteral("sub.firm.test"),
                                      QStringLiteral("firm.test")}));

    // The parent of a.b.pt is too short to be asked.
    QStringList estados;
    EXPECT_EQ(consulta(servidor.porta(), QStringLiteral("a.b.pt"), &estados), QString());
    EXPECT_EQ(estados.last(), QStringLiteral("No Valid Domain Specified"));
}

TEST(MXQuery, WithoutDnsServersTheQueryReportsAndGivesNothing)
{
    // Clears whatever servers an earlier test may have left configured.
    net::setResolverConfiguration(net::ResolverConfiguration{});
    clsSendMail correio;
    QStringList estados;
    QObject::connect(&correio, &clsSendMail::Status, [&](const QString &texto) { estados << texto; });

    EXPECT_EQ(correio.MXQuery(QStringLiteral(" firm.test ")), QString());
    EXPECT_EQ(estados, QStringList({QStringLiteral("Performing MX Query, Domain: firm.test"),
                                    QStringLiteral("No DNS entries found, MX Query cannot contine.")}));
}

TEST(MXQuery, TheLowestPreferenceWinsAndEqualPreferencesKeepReplyOrder)
{
    // A question, then records whose names are written in full or point back past offset 255.
    QByteArray r = QByteArray(12, '\0') + nome(QStringLiteral("firm.test")) + QByteArray("\0\x0f\0\x01", 4);
    // The buffer has 27 bytes so far (12 + 11 + 4), so the long name starts at 41.
    const int posicaoLonga = static_cast<int>(r.size()) + 12 + 2;
    // Four labels of 60 letters plus firm.test make 253 characters, or 255 bytes encoded, the
    // longest name DNS allows.
    const QString longo = QString(QLatin1Char('a')).repeated(60) + QLatin1Char('.') + QString(QLatin1Char('b')).repeated(60)
                          + QLatin1Char('.') + QString(QLatin1Char('c')).repeated(60) + QLatin1Char('.')
                          + QString(QLatin1Char('d')).repeated(60) + QStringLiteral(".firm.test");
    r += registo(ponteiro(12), TipoMX, dadosMX(20, nome(longo)));
    ASSERT_GT(posicaoLonga, 0);
    // 41 + 244 = 285, which needs the pointer's high bits too; its low byte alone would lead to
    // 29.
    const int posicaoDepoisDe255 = posicaoLonga + 61 * 4; // "firm.test" inside the long name
    ASSERT_GT(posicaoDepoisDe255, 255);
    r += registo(ponteiro(12), TipoMX, dadosMX(10, QByteArray("\x02mx", 3) + ponteiro(posicaoDepoisDe255)));
    r += registo(ponteiro(12), TipoMX, dadosMX(10, nome(QStringLiteral("backup.firm.test"))));

    EXPECT_EQ(modMXQuery::ParseMXAnswers(r, 12, 3), QStringLiteral("mx.firm.test"));
    const std::vector<modMXQuery::RegistoMX> &registos = modMXQuery::MXRecords();
    // The list must hold this reply's records alone, with nothing kept from an earlier parse.
    ASSERT_EQ(registos.size(), 3u);
    EXPECT_EQ(registos[0].Nome, QStringLiteral("mx.firm.test"));
    EXPECT_EQ(registos[1].Nome, QStringLiteral("backup.firm.test"));
    EXPECT_EQ(registos[2].Nome, longo);
    EXPECT_EQ(registos[2].Preferencia, 20);
}

TEST(MXQuery, AReplyThatDoesNotStartWithAnExchangerGivesNone)
{
    QByteArray r = QByteArray(12, '\0') + nome(QStringLiteral("firm.test")) + QByteArray("\0\x0f\0\x01", 4);
    r += registo(ponteiro(12), TipoCNAME, nome(QStringLiteral("alias.firm.test")));
    r += registo(ponteiro(12), TipoMX, dadosMX(10, nome(QStringLiteral("mail.firm.test"))));
    // The MX record after the CNAME is not reached for: the first record decides.
    EXPECT_EQ(modMXQuery::ParseMXAnswers(r, 12, 2), QString());

    // A reply cut inside a record ends the walk with what was read.
    QByteArray cortada = QByteArray(12, '\0') + nome(QStringLiteral("firm.test")) + QByteArray("\0\x0f\0\x01", 4);
    cortada += registo(ponteiro(12), TipoMX, dadosMX(10, nome(QStringLiteral("mail.firm.test"))));
    // The second record stops after one byte of its two-byte type, though the count passed below
    // still says 2.
    cortada += ponteiro(12) + QByteArray("\0", 1);
    EXPECT_EQ(modMXQuery::ParseMXAnswers(cortada, 12, 2), QStringLiteral("mail.firm.test"));
}
