#include "purchasing/orders/AvisoEncomenda.h"

#include "firm/BaseConfiguracao.h"

#include <QStringList>

namespace AvisoEncomenda {

namespace {

// A value as HTML: its markup characters escaped, its lines kept as lines.
QString avisoHtml(QString texto)
{
    texto = texto.toHtmlEscaped();
    texto.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    texto.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    texto.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return texto;
}

QStringList avisoEnderecos(const QString &lista)
{
    QStringList out;
    for (const QString &e : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty())
            out << e.trimmed();
    return out;
}

bool avisoContem(const QStringList &lista, const QString &endereco)
{
    return lista.contains(endereco.trimmed(), Qt::CaseInsensitive);
}

QString avisoTexto(const std::optional<db::Value> &v)
{
    return v && !v->isNull() ? v->toText() : QString();
}

} // namespace

QString Assunto(const Dados &d)
{
    return (d.eFornecedor ? QStringLiteral("Comunicação de Compra: ") : QStringLiteral("Comunicação de Subempreitada: ")) + d.obra
           + QStringLiteral(" - ") + d.fornecedor;
}

QString Corpo(const Dados &d)
{
    const QString br2 = QStringLiteral("<br><br>");
    QString c = d.contrato ? QStringLiteral("<font size='2' face='Arial'><b>Contrato de Subempreitada ")
                           : QStringLiteral("<font size='2' face='Arial'><b>Nota de Encomenda: ");
    c += avisoHtml(d.numero) + br2 + QStringLiteral("Obra:") + avisoHtml(d.ne[0]) + br2;
    c += (d.eFornecedor ? QStringLiteral("Fornecedor: ") : QStringLiteral("Subempreiteiro: ")) + avisoHtml(d.fornecedor)
         + QStringLiteral("</b><br><br>");
    c += (d.eFornecedor ? QStringLiteral("<b>Fornecimento:</b> ") : QStringLiteral("<b>Subempreitada:</b> ")) + avisoHtml(d.ne[1]) + br2;
    c += QStringLiteral("(valor estimado da compra: ") + avisoHtml(d.valorEstimado + d.simboloMoeda) + QStringLiteral(")") + br2;
    c += QStringLiteral("(valor orçamentado: ") + avisoHtml(d.valorOrcamentado + d.simboloMoeda) + QStringLiteral(")") + br2;
    const std::pair<const char *, int> itens[] = {{"<b>Valor da Ajudicação:</b> ", 2},
                                                  {"<b>V/ Proposta:</b> ", 3},
                                                  {"<b>Datas e Prazos de Fornecimento:</b> ", 4},
                                                  {"<b>Condições de Pagamento:</b> ", 5},
                                                  {"<b>Observações:</b> ", 6}};
    for (const auto &[titulo, item] : itens)
        c += QString::fromUtf8(titulo) + QStringLiteral("<br>") + avisoHtml(d.ne[size_t(item)]) + br2;
    c += QStringLiteral("<b>Data:</b> ") + avisoHtml(d.ne[7]) + br2;
    c += QStringLiteral("<b>Responsável:</b> ") + avisoHtml(d.ne[8]) + br2;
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
    if (director && !director->trimmed().isEmpty() && director->trimmed().compare(utilizador.trimmed(), Qt::CaseInsensitive) != 0
        && !avisoContem(copias, *director))
        copias << director->trimmed();
    return copias.join(QLatin1Char(';'));
}

std::optional<Conta> LeConta(const QString &pastaControlo)
{
    const std::optional<db::Value> smtp = BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("smtp"));
    if (!smtp)
        return std::nullopt;
    Conta c;
    c.smtp = avisoTexto(smtp);
    c.utilizador = avisoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("smtp_utilizador")));
    c.compras = avisoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("email_compras")));
    c.seguranca = avisoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("email_compras_seguranca")));
    c.loginSemCifra = BaseConfiguracao::LoginSemCifraPara(pastaControlo);
    const std::optional<QString> password = BaseConfiguracao::PalavraPasse(pastaControlo, QStringLiteral("smtp_password"));
    if (!password)
        return std::nullopt;
    c.password = *password;
    return c;
}

} // namespace AvisoEncomenda
