/*
 * Reads the quality system's mail account from the configuration and sends one HTML message with
 * it. A caller gets a Conta from LeConta and hands it to EnviaHtml together with the same control
 * folder, from which the password is fetched at sending time, as Conta does not carry it.
 * EnviaHtml stops at the first thing lacking, in the order recipient, server, sender, password,
 * and reports the outcome in an Envio.
 */
#include "indicators/management/CorreioSGQ.h"

#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"
#include "mail/clsSendMail.h"

#include <QGuiApplication>

namespace CorreioSGQ {

// Read at each sending, so a change applies from the next message on.
int PortaServidor = 0;

namespace {

constexpr int kCorreioSemRemetente = 6385;
constexpr int kCorreioSemServidor = 6386;
constexpr int kCorreioSemPalavraPasse = 6395;

QString correioParametro(const QString &pasta, const char *coluna)
{
    // A value not found, a Null and a blank all end as empty text, which EnviaHtml then tests for.
    const std::optional<db::Value> v = BaseConfiguracao::LeParametro(pasta, QString::fromLatin1(coluna));
    return v && !v->isNull() ? v->toText().trimmed() : QString();
}

} // namespace

std::optional<Conta> LeConta(const QString &pastaControlo)
{
    // The smtp value is read here only to learn whether the record answers at all. One that
    // answers with a blank server still gives a Conta, and EnviaHtml reports the lack.
    if (!BaseConfiguracao::ExisteFicheiro(pastaControlo) || !BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("smtp")))
        return std::nullopt;
    Conta c;
    c.smtp = correioParametro(pastaControlo, "smtp");
    c.utilizador = correioParametro(pastaControlo, "smtp_utilizador");
    c.remetente = correioParametro(pastaControlo, "RemetenteSGQ");
    c.nomeRemetente = TextoCabecalho(correioParametro(pastaControlo, "NomeRemetenteSGQ"));
    c.destinatarioGeral = correioParametro(pastaControlo, "DestinatarioRelatorioGeral");
    c.emailCompras = correioParametro(pastaControlo, "email_compras");
    c.emailQualidade = correioParametro(pastaControlo, "email_qualidade_nivel1");
    return c;
}

QString TextoCabecalho(const QString &texto)
{
    QString t = texto;
    // The pair goes first so that it leaves one space; replacing the single characters first would
    // leave two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

Envio EnviaHtml(const QString &pastaControlo, const Conta &conta, const QString &destinatario, const QString &assunto,
                const QString &html, bool alta, QDeadlineTimer limite)
{
    Envio r;
    clsSendMail correio;
    correio.setRecipient(TextoCabecalho(destinatario).trimmed());
    // Read back from the mail object, so the test is on what its setter kept and not on the text
    // passed in.
    if (correio.Recipient().isEmpty()) {
        r.semDestinatario = true;
        return r;
    }
    if (conta.smtp.isEmpty()) {
        r.erro = Linguagens2::Traduz(kCorreioSemServidor);
        return r;
    }
    if (conta.remetente.isEmpty()) {
        r.erro = Linguagens2::Traduz(kCorreioSemRemetente);
        return r;
    }
    // Fetched last because the user may be asked for it; nobody is asked for a message that could
    // not go out anyway.
    const std::optional<QString> palavraPasse = BaseConfiguracao::PalavraPasse(pastaControlo, QStringLiteral("smtp_password"));
    if (!palavraPasse) {
        r.erro = Linguagens2::Traduz(kCorreioSemPalavraPasse);
        return r;
    }
    QString falha;
    // Send returns only success or failure; the explanation arrives through this signal, so the
    // connection must exist before Send is called.
    QObject::connect(&correio, &clsSendMail::SendFailed, [&falha](const QString &explicacao) { falha = explicacao; });
    correio.setSMTPHost(conta.smtp);
    if (PortaServidor > 0)
        correio.setSMTPPort(PortaServidor);
    correio.setFrom(conta.remetente);
    correio.setFromDisplayName(conta.nomeRemetente);
    correio.setUseAuthentication(true);
    correio.setLoginSemCifraPara(BaseConfiguracao::LoginSemCifraPara(pastaControlo));
    correio.setUsername(conta.utilizador);
    correio.setPassword(*palavraPasse);
    correio.setSubject(TextoCabecalho(assunto));
    correio.setReplyToAddress(QString());
    correio.setMessage(html);
    correio.setAsHTML(true);
    if (alta)
        correio.setPriority(1);
    correio.setDeadline(limite);
    // Override cursors are stacked, so this one must be matched by exactly one restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    r.enviado = correio.Send();
    QGuiApplication::restoreOverrideCursor();
    if (!r.enviado)
        r.erro = falha.trimmed();
    return r;
}

} // namespace CorreioSGQ
