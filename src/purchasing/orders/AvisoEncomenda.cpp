/*
 * Builds the subject, HTML body and address lists of an order's notice from plain values, and
 * reads the mail account from the configuration. The text functions depend only on their arguments
 * and the translated strings, while LeConta does the reading. Copias expects the list that
 * Destinatarios returns, since it leaves out a user who already receives the notice.
 */
#include "purchasing/orders/AvisoEncomenda.h"

#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"

#include <QStringList>

namespace AvisoEncomenda {

namespace {

// A value as HTML: its markup characters escaped, its lines kept as lines.
QString avisoHtml(QString texto)
{
    // Escaping comes first, or the <br> tags added below would be escaped too. The pair "\r\n" is
    // replaced before the single characters, so that it gives one break and not two.
    texto = texto.toHtmlEscaped();
    texto.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    texto.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    texto.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return texto;
}

// Blank entries are dropped and the rest trimmed: "one; ;two " gives "one" and "two".
QStringList avisoEnderecos(const QString &lista)
{
    QStringList out;
    for (const QString &e : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty())
            out << e.trimmed();
    return out;
}

// Trims only endereco; the entries of lista must already be trimmed.
bool avisoContem(const QStringList &lista, const QString &endereco)
{
    return lista.contains(endereco.trimmed(), Qt::CaseInsensitive);
}

// A parameter that is absent and one that is null both become an empty text.
QString avisoTexto(const std::optional<db::Value> &v)
{
    return v && !v->isNull() ? v->toText() : QString();
}

} // namespace

QString Assunto(const Dados &d)
{
    // Both values go in one arg call, so a "%2" inside the works code is not taken for a place
    // marker.
    return Linguagens2::Traduz(d.eFornecedor ? 16160 : 16161).arg(d.obra, d.fornecedor);
}

QString Corpo(const Dados &d)
{
    const QString br2 = QStringLiteral("<br><br>");
    QString c = QStringLiteral("<font size='2' face='Arial'><b>")
                + (d.contrato ? Linguagens2::Traduz(16162) + QStringLiteral(" ") : Linguagens2::Traduz(16169) + QStringLiteral(" "));
    c += avisoHtml(d.numero) + br2 + Linguagens2::Traduz(7228) + avisoHtml(d.ne[0]) + br2;
    c += Linguagens2::Traduz(d.eFornecedor ? 8180 : 8188) + avisoHtml(d.fornecedor)
         + QStringLiteral("</b><br><br>");
    c += QStringLiteral("<b>") + Linguagens2::Traduz(d.eFornecedor ? 8260 : 9582) + QStringLiteral("</b> ") + avisoHtml(d.ne[1]) + br2;
    c += Linguagens2::Traduz(16163).arg(avisoHtml(d.valorEstimado + d.simboloMoeda)) + br2;
    c += Linguagens2::Traduz(16164).arg(avisoHtml(d.valorOrcamentado + d.simboloMoeda)) + br2;
    // Pairs of title text and index in ne. With 0 and 1 above and 7 and 8 below, the nine texts
    // appear once each.
    const std::pair<int, int> itens[] = {{16165, 2}, {16166, 3}, {16167, 4}, {16168, 5}, {9574, 6}};
    for (const auto &[titulo, item] : itens)
        c += QStringLiteral("<b>") + Linguagens2::Traduz(titulo) + QStringLiteral("</b> <br>") + avisoHtml(d.ne[size_t(item)]) + br2;
    c += QStringLiteral("<b>") + Linguagens2::Traduz(8185) + QStringLiteral("</b> ") + avisoHtml(d.ne[7]) + br2;
    c += QStringLiteral("<b>") + Linguagens2::Traduz(9029) + QStringLiteral("</b> ") + avisoHtml(d.ne[8]) + br2;
    return c + QStringLiteral("</font>");
}

QString Destinatarios(bool eFornecedor, const QString &compras, const QString &seguranca)
{
    QStringList lista = avisoEnderecos(compras);
    if (!eFornecedor)
        lista << avisoEnderecos(seguranca);
    return lista.join(QLatin1Char(';'));
}

QString Copias(const QString &destinatarios, const QString &utilizador, const std::optional<QString> &director)
{
    const QStringList para = avisoEnderecos(destinatarios);
    QStringList copias;
    if (!utilizador.trimmed().isEmpty() && !avisoContem(para, utilizador))
        copias << utilizador.trimmed();
    // The director is compared with the user even when the user was left out above: if both are
    // the same address and it is a recipient, no copy is sent.
    if (director && !director->trimmed().isEmpty() && director->trimmed().compare(utilizador.trimmed(), Qt::CaseInsensitive) != 0
        && !avisoContem(copias, *director))
        copias << director->trimmed();
    return copias.join(QLatin1Char(';'));
}

std::optional<Conta> LeConta(const QString &pastaControlo)
{
    const std::optional<db::Value> smtp = BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("smtp"));
    // Only a missing smtp entry stops the reading here; the other parameters may be absent and are
    // then left empty.
    if (!smtp)
        return std::nullopt;
    Conta c;
    c.smtp = avisoTexto(smtp);
    c.utilizador = avisoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("smtp_utilizador")));
    c.compras = avisoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("email_compras")));
    c.seguranca = avisoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("email_compras_seguranca")));
    c.loginSemCifra = BaseConfiguracao::LoginSemCifraPara(pastaControlo);
    // Obtained last, so that nothing is asked for when the configuration could not be read.
    const std::optional<QString> password = BaseConfiguracao::PalavraPasse(pastaControlo, QStringLiteral("smtp_password"));
    if (!password)
        return std::nullopt;
    c.password = *password;
    return c;
}

} // namespace AvisoEncomenda
