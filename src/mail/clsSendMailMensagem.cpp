#include "mail/clsSendMail.h"

#include "mail/TextosSendMail.h"
#include "mail/modMXQuery.h"
#include "platform/net/TcpConnection.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

using TextosSendMail::FimDeLinha;

namespace {

constexpr qsizetype MaximoLinha = 998;
// RFC 2047 words of at most 42 bytes of UTF-8 stay within the header line length once encoded.
constexpr qsizetype PedacoPalavraCodificada = 42;
// Quoted-printable lines hold at most 76 characters, the soft break's "=" included.
constexpr qsizetype MaximoLinhaQuotedPrintable = 76;
const char AlfabetoBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// Header values are single lines: a line break or a TAB inside one would start another header.
QString umaLinha(const QString &texto)
{
    QString limpo = texto;
    for (QChar &c : limpo)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return limpo;
}

QByteArray entreAspas(const QByteArray &texto)
{
    QByteArray escapado;
    for (const char c : texto) {
        if (c == '"' || c == '\\')
            escapado += '\\';
        escapado += c;
    }
    return '"' + escapado + '"';
}

// Quoted-printable of one line's bytes: soft breaks keep each written line within 76
// characters, an escape is never cut, blanks before a line end are escaped (transports strip
// them), and a line that a soft break starts with "." has it escaped, as the body's own lines
// come dot-stuffed already.
QByteArray quotedPrintable(const QByteArray &linha)
{
    static const char hexa[] = "0123456789ABCDEF";
    QByteArray saida;
    qsizetype tamanhoLinha = 0;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const auto c = static_cast<quint8>(linha.at(i));
        const bool ultimo = i + 1 == linha.size();
        const bool continua = tamanhoLinha == 0 && !saida.isEmpty();
        const bool literal = ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo)) &&
                             !(c == '.' && continua);
        QByteArray pedaco;
        if (literal) {
            pedaco = QByteArray(1, static_cast<char>(c));
        } else {
            pedaco = "=";
            pedaco += hexa[c >> 4];
            pedaco += hexa[c & 0x0F];
        }
        // The last piece of the line may take the column the soft break would need.
        const qsizetype limite = ultimo ? MaximoLinhaQuotedPrintable : MaximoLinhaQuotedPrintable - 1;
        if (tamanhoLinha + pedaco.size() > limite) {
            saida += "=\r\n";
            tamanhoLinha = 0;
            --i; // the character is written again at the start of the new line
            continue;
        }
        saida += pedaco;
        tamanhoLinha += pedaco.size();
    }
    return saida;
}

// Cuts a line longer than the SMTP limit after its last space within the limit, or at the limit.
QStringList cortaLinha(const QString &linha)
{
    QStringList pedacos;
    QString resto = linha;
    while (resto.size() > MaximoLinha) {
        const qsizetype espaco = resto.left(MaximoLinha).lastIndexOf(QLatin1Char(' '));
        const qsizetype corte = espaco >= 0 ? espaco + 1 : MaximoLinha;
        pedacos << resto.left(corte);
        resto = resto.mid(corte);
    }
    pedacos << resto;
    for (qsizetype i = 1; i < pedacos.size(); ++i)
        if (pedacos.at(i).startsWith(QLatin1Char('.')))
            pedacos[i].prepend(QLatin1Char('.'));
    return pedacos;
}

} // namespace

QString clsSendMail::FormatMessageBody(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    // Every CRLF, CR or LF ends a line, and every line goes out ended by CRLF: a bare line end
    // would let a line that begins with a dot pass unstuffed.
    static const QRegularExpression fimDeLinha(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(fimDeLinha);
    for (QString &linha : linhas) {
        if (linha.startsWith(QLatin1Char('.')))
            linha.prepend(QLatin1Char('.'));
        if (linha.size() > MaximoLinha)
            linha = cortaLinha(linha).join(QLatin1String("\r\n"));
    }
    return linhas.join(QLatin1String("\r\n"));
}

bool clsSendMail::Tem8Bits(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() > 126)
            return true;
    return false;
}

QByteArray clsSendMail::EncodeHeader(const QString &texto, bool aspasQuandoSimples)
{
    const QString linha = umaLinha(texto);
    if (!Tem8Bits(linha)) {
        const QByteArray bytes = linha.toLatin1();
        return aspasQuandoSimples ? entreAspas(bytes) : bytes;
    }
    // UTF-8 takes every character a name or subject may hold; a word ends before a character
    // that would not fit whole, as each encoded word must decode on its own.
    const QByteArray bytes = linha.toUtf8();
    QList<QByteArray> palavras;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype fim = std::min(i + PedacoPalavraCodificada, bytes.size());
        while (fim < bytes.size() && fim > i + 1 && (static_cast<quint8>(bytes.at(fim)) & 0xC0) == 0x80)
            --fim;
        palavras << "=?UTF-8?B?" + bytes.mid(i, fim - i).toBase64() + "?=";
        i = fim;
    }
    return palavras.join("\r\n\t");
}

QByteArray clsSendMail::EncodeQuotedPrintable(const QString &corpo)
{
    // The body comes prepared: lines ended by CRLF, leading dots stuffed.
    QList<QByteArray> linhas;
    for (const QString &linha : corpo.split(QLatin1String("\r\n")))
        linhas << quotedPrintable(linha.toUtf8());
    return linhas.join("\r\n");
}

QByteArray clsSendMail::EncodeBase64Bytes(const QByteArray &bytes)
{
    const QByteArray codificado = bytes.toBase64();
    QByteArray linhas;
    for (qsizetype i = 0; i < codificado.size(); i += 76)
        linhas += codificado.mid(i, 76) + FimDeLinha;
    return linhas;
}

QString clsSendMail::EncodeBase64String(const QString &texto)
{
    return QString::fromLatin1(EncodeBase64Bytes(texto.toLatin1()));
}

QString clsSendMail::DecodeBase64String(const QString &str2Decode)
{
    const QLatin1String alfabeto(AlfabetoBase64);
    QByteArray bytes;
    for (qsizetype i = 0; i < str2Decode.size(); i += 4) {
        QString grupo = str2Decode.mid(i, 4);
        while (grupo.size() < 4)
            grupo += QLatin1Char('A');
        int valores[4] = {0, 0, 0, 0};
        int produzidos = 3;
        for (int k = 0; k < 4; ++k) {
            const qsizetype indice = alfabeto.indexOf(grupo.at(k));
            if (indice < 0)
                return {};
            if (indice == 64) { // "=" ends the group
                produzidos = k == 2 ? 1 : k == 3 ? 2 : 0;
                break;
            }
            valores[k] = static_cast<int>(indice);
        }
        const int junto = valores[0] << 18 | valores[1] << 12 | valores[2] << 6 | valores[3];
        const char tres[3] = {static_cast<char>(junto >> 16), static_cast<char>(junto >> 8 & 0xFF),
                              static_cast<char>(junto & 0xFF)};
        bytes.append(tres, produzidos);
    }
    return QString::fromLatin1(bytes);
}

QString clsSendMail::ZoneOffsetText(int segundosAFrenteDeUtc)
{
    const int minutos = segundosAFrenteDeUtc / 60;
    const int absoluto = std::abs(minutos);
    return QStringLiteral("%1%2%3")
        .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(absoluto / 60, 2, 10, QLatin1Char('0'))
        .arg(absoluto % 60, 2, 10, QLatin1Char('0'));
}

QString clsSendMail::GetMailDate() const
{
    static const char *const dias[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate data = agora.date();
    return QStringLiteral("%1, %2 %3 %4 %5 %6")
        .arg(QLatin1String(dias[data.dayOfWeek() - 1]))
        .arg(data.day())
        .arg(QLatin1String(meses[data.month() - 1]))
        .arg(data.year(), 4, 10, QLatin1Char('0'))
        .arg(agora.time().toString(QStringLiteral("HH:mm:ss")), m_zoneOffset);
}

QString clsSendMail::GetMessageID() const
{
    QString id = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('.');
    for (int i = 0; i < 20; ++i)
        id += QLatin1Char(AlfabetoBase64[QRandomGenerator::global()->bounded(61)]);
    QString host = modMXQuery::GetHostNameByAddress(m_sck->localAddress());
    if (host.isEmpty())
        host = m_smtpHost;
    return id + QLatin1Char('@') + host;
}

int clsSendMail::EstimateMessageSize() const
{
    const auto n = [](const QString &texto) { return static_cast<int>(texto.size()); };
    int total = n(m_from) + 93;
    if (m_useAuthentication) {
        total += n(m_from) + 25;
        if (!m_username.isEmpty())
            total += 4 * n(m_username) / 3;
        if (!m_password.isEmpty())
            total += 4 * n(m_password) / 3;
    }
    const auto enderecos = [&](const QStringList &lista, const QStringList &nomes) {
        for (qsizetype i = 0; i < lista.size(); ++i) {
            total += 15 + 2 * n(lista.at(i)) + (i > 0 ? 6 : 0);
            total += (i < nomes.size() ? n(nomes.at(i)) : 0) + 11;
        }
    };
    enderecos(m_recipientList, m_recipientNames);
    enderecos(m_ccList, m_ccNames);
    if (!m_fromDisplayName.isEmpty())
        total += n(m_fromDisplayName) + 3;
    total += n(m_from) + n(m_subject) + n(m_message);
    if (!m_replyToAddress.isEmpty())
        total += n(m_replyToAddress) + 14;
    total += 64;
    if (!m_contentBase.isEmpty() && m_asHTML)
        total += n(m_contentBase) + 18;
    if (m_receipt)
        total += 36 + n(m_fromDisplayName) + n(m_from);
    return total;
}

QByteArray clsSendMail::ListaDeEnderecos(const QStringList &enderecos, const QStringList &nomes) const
{
    QList<QByteArray> entradas;
    for (qsizetype i = 0; i < enderecos.size(); ++i) {
        // Names beyond the addresses are dropped; addresses beyond the names go without one.
        const QString nome = i < nomes.size() ? nomes.at(i) : QString();
        const QByteArray endereco = EnderecoEnviado(enderecos.at(i));
        const QByteArray exibido = nome.isEmpty() ? entreAspas(endereco) : EncodeHeader(nome, true);
        entradas << exibido + " <" + endereco + '>';
    }
    return entradas.join(", \r\n\t");
}

QByteArray clsSendMail::MontaMensagem()
{
    QByteArray m;
    const auto linha = [&m](const QByteArray &texto) { m += texto + FimDeLinha; };
    const QByteArray from = EnderecoEnviado(m_from);
    const QByteArray remetente =
        (m_fromDisplayName.isEmpty() ? entreAspas(from) : EncodeHeader(m_fromDisplayName, true)) + " <" + from + '>';

    linha("Message-ID: <" + GetMessageID().toLatin1() + '>');
    linha("From: " + remetente);
    linha("To: " + ListaDeEnderecos(m_recipientList, m_recipientNames));
    if (!m_ccList.isEmpty())
        linha("Cc: " + ListaDeEnderecos(m_ccList, m_ccNames));
    linha("Subject: " + EncodeHeader(m_subject, false));
    if (!m_replyToAddress.isEmpty())
        linha("Reply-to: <" + EnderecoEnviado(m_replyToAddress) + '>');
    linha("Date: " + GetMailDate().toLatin1());
    linha("MIME-Version: 1.0");
    if (m_priority != 3) {
        linha("X-Priority: " + QByteArray::number(m_priority));
        linha("X-MSMail-Priority: " + m_priorityName.toLatin1());
    }
    if (m_receipt)
        linha("Disposition-Notification-To: " + remetente);
    linha(m_asHTML ? "Content-Type: text/html;" : "Content-Type: text/plain;");
    linha("\tcharset=\"utf-8\"");
    linha(m_bodyIs8Bit ? "Content-Transfer-Encoding: quoted-printable" : "Content-Transfer-Encoding: 7bit");
    if (m_asHTML && !m_contentBase.isEmpty())
        linha("Content-Base: " + entreAspas(umaLinha(m_contentBase).toLatin1()));
    linha(QByteArray());
    linha(m_bodyIs8Bit ? EncodeQuotedPrintable(m_message) : m_message.toLatin1());
    return m;
}
