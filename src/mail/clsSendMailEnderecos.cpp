/*
 * Splits, trims and checks the sender, the recipients, the reply address and the server host
 * before a session uses them. A list setter keeps a cleaned copy in its member but checks the text
 * as given, and a later good assignment removes that list's error. Refused addresses stay stored,
 * so VerificaAntesDeEnviar tests the stored ones again at each Send; a refused host is not stored.
 * The checks use the delimiter and validation mode in force at the assignment.
 */
#include "mail/clsSendMail.h"

#include "common/Linguagens2.h"
#include "mail/TextosSendMail.h"
#include "platform/net/HostLookup.h"

using namespace TextosSendMail;

namespace {

constexpr int TextoRespostaInvalida = 5697;

// Only spaces, as the lists are trimmed: a line break at either end stays and is refused.
QString aparaEspacos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Characters that would end or split a header or an SMTP command line around an address.
bool temCaracterProibido(const QString &endereco)
{
    for (const QChar c : aparaEspacos(endereco))
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0) || c == QLatin1Char(' ')
            || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return true;
    return false;
}

bool soLetras(QStringView texto)
{
    // An empty label fails, which refuses a domain ending in a dot. Only capitals match, so the
    // caller passes upper case.
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    return true;
}

// An internationalised top-level domain in its ASCII form.
bool ePunycode(QStringView rotulo)
{
    if (!rotulo.startsWith(QLatin1String("XN--")) || rotulo.size() == 4)
        return false;
    for (const QChar c : rotulo.mid(4))
        if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !c.isDigit() && c != QLatin1Char('-'))
            return false;
    return true;
}

} // namespace

bool clsSendMail::IsValidEmailAddress(const QString &AddressString)
{
    if (temCaracterProibido(AddressString))
        return false;
    const QStringList partes = AddressString.split(QLatin1Char('@'));
    return partes.size() == 2 && IsValidDomain(partes.at(1));
}

bool clsSendMail::IsValidDomain(const QString &host)
{
    const QString nome = aparaEspacos(host).toUpper();
    if (nome.isEmpty())
        return false;
    if (IsIPAddress(nome))
        return true;
    const QStringList rotulos = nome.split(QLatin1Char('.'));
    if (rotulos.size() < 2)
        return false;
    // Any top-level domain of letters counts, the new generic ones as well as the country codes.
    const QString &ultimo = rotulos.last();
    return soLetras(ultimo) || ePunycode(ultimo);
}

bool clsSendMail::IsIPAddress(const QString &texto)
{
    const QStringList partes = texto.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        bool numero = false;
        const int valor = partes.at(i).trimmed().toInt(&numero);
        if (!numero || valor > (i == 0 ? 239 : 255))
            return false;
    }
    return true;
}

QStringList clsSendMail::SplitList(const QString &valor, const QString &delimitador)
{
    // split would return one empty element here, and VerificaAntesDeEnviar would then count a
    // recipient where there is none.
    if (valor.isEmpty())
        return {};
    return valor.split(delimitador);
}

void clsSendMail::CleanAddressList(QStringList &lista)
{
    for (QString &elemento : lista) {
        elemento.remove(QLatin1String("\r\n"));
        elemento.remove(QLatin1Char('\t'));
        // Trimmed last, to take the spaces that a removed line break or tab had shielded. A lone
        // CR or LF stays for temCaracterProibido to find.
        elemento = aparaEspacos(elemento);
    }
}

void clsSendMail::ValidateAddressList(const QString &valor, int textoErro)
{
    RemoveError(textoErro);
    const QStringList elementos = SplitList(valor, m_delimiter);
    // Whatever the validation mode, nothing that could add a header or a command gets through.
    for (const QString &elemento : elementos)
        if (temCaracterProibido(elemento)) {
            AddError(textoErro);
            return;
        }
    if (m_emailAddressValidation != 1)
        return;
    // A trailing delimiter leaves an empty last element, which has no @ and is refused in this
    // mode.
    for (const QString &elemento : elementos)
        if (!IsValidEmailAddress(elemento)) {
            AddError(textoErro);
            return;
        }
}

void clsSendMail::setRecipient(const QString &valor)
{
    m_recipientList = SplitList(valor, m_delimiter);
    CleanAddressList(m_recipientList);
    // The raw value is checked, not the cleaned list: a line break in an address is refused even
    // though CleanAddressList took it out of the stored copy.
    ValidateAddressList(valor, DestinatarioInvalido);
}

void clsSendMail::setCcRecipient(const QString &valor)
{
    m_ccList = SplitList(valor, m_delimiter);
    CleanAddressList(m_ccList);
    ValidateAddressList(valor, CcInvalido);
}

void clsSendMail::setRecipientDisplayName(const QString &valor)
{
    m_recipientNames = SplitList(valor, m_delimiter);
    CleanAddressList(m_recipientNames);
}

void clsSendMail::setCcDisplayName(const QString &valor)
{
    m_ccNames = SplitList(valor, m_delimiter);
    CleanAddressList(m_ccNames);
}

void clsSendMail::setFrom(const QString &valor)
{
    m_from = aparaEspacos(valor);
    // An empty sender raises nothing here, since SplitList gives no elements;
    // VerificaAntesDeEnviar refuses it.
    ValidateAddressList(valor, RemetenteInvalido);
}

void clsSendMail::setFromDisplayName(const QString &valor)
{
    m_fromDisplayName = aparaEspacos(valor);
}

void clsSendMail::setReplyToAddress(const QString &valor)
{
    m_replyToAddress = aparaEspacos(valor);
}

bool clsSendMail::VerificaHost(const QString &host) const
{
    switch (m_smtpHostValidation) {
    case 1:
        // Form only, without a lookup: a single-label name is refused here but passes modes 2 and
        // 3 if it resolves.
        return IsValidDomain(host);
    case 2: // the echo check is not offered: a host that resolves passes
    case 3:
        return !GetIPAddress(host).isEmpty();
    default:
        return true;
    }
}

void clsSendMail::AtribuiHost(const QString &valor)
{
    QString host = valor;
    host.remove(QChar(0));
    // An empty host skips the check, as GetIPAddress would look up this computer in its place; it
    // simply empties the property. A refused host leaves the earlier one in m_smtpHost.
    if (!host.isEmpty() && !VerificaHost(host)) {
        AddError(HostSmtpInvalido);
        return;
    }
    RemoveError(HostSmtpInvalido);
    m_smtpHost = host;
}

void clsSendMail::VerificaAntesDeEnviar()
{
    // A refused address stays in its property until it is assigned again: it is refused again here
    // so that it never reaches the envelope or a header.
    if (temCaracterProibido(m_from))
        AddError(RemetenteInvalido);
    for (const QString &endereco : std::as_const(m_recipientList))
        if (temCaracterProibido(endereco))
            AddError(DestinatarioInvalido);
    for (const QString &endereco : std::as_const(m_ccList))
        if (temCaracterProibido(endereco))
            AddError(CcInvalido);
    if (temCaracterProibido(m_replyToAddress))
        AddError(Linguagens2::Traduz(TextoRespostaInvalida));

    if (m_from.isEmpty())
        AddError(RemetenteInvalido);
    if (m_recipientList.isEmpty() && m_ccList.isEmpty())
        AddError(SemDestinatarios);
    // Both lists share the limit: with the default of 100, 60 recipients and 40 Cc pass, 60 and 41
    // do not.
    if (m_recipientList.size() + m_ccList.size() > m_maxRecipients)
        AddError(DestinatariosDemais);
}

QString clsSendMail::GetIPAddress(const QString &sHostName) const
{
    const QString host = sHostName.isEmpty() ? GetIPHost() : sHostName.trimmed();
    // A failed lookup gives an empty text, which VerificaHost takes as a refusal in modes 2 and 3.
    return net::lookupIPv4(host);
}

QString clsSendMail::GetIPHost() const
{
    return net::localHostName();
}
