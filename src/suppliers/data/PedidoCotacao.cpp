/*
 * Rascunho sorts the addresses into To and Bcc and then picks one of three wordings: a purchase
 * for a work comes first, then a named budget, then a general request. Only the first takes
 * attachments. Resultado gives every caller the same object, which keeps its lines until it is
 * emptied.
 */
#include "suppliers/data/PedidoCotacao.h"

#include "common/Linguagens2.h"

namespace PedidoCotacao {

RascunhoCorreio Rascunho(const Pedido &pedido, const std::vector<Endereco> &enderecos)
{
    RascunhoCorreio m;
    for (const Endereco &e : enderecos)
        if (!e.email.trimmed().isEmpty())
            m.copiaOculta << e.email.trimmed();
    // Blank addresses are already gone here, so one usable address among several blanks still goes
    // in To. Two or more stay in Bcc, where the suppliers do not see each other.
    if (m.copiaOculta.size() == 1) {
        m.para = m.copiaOculta;
        m.copiaOculta.clear();
    } else if (!pedido.emailUtilizador.trimmed().isEmpty()) {
        m.para << pedido.emailUtilizador.trimmed();
    }
    QString frase;
    if (pedido.consultaDeObra) {
        m.assunto = Linguagens2::Traduz(16152).arg(pedido.nomeObra);
        // The name is escaped here because the sentence becomes part of the HTML body; the subject
        // above is plain text and takes it as it is.
        frase = Linguagens2::Traduz(16153).arg(pedido.nomeObra.toHtmlEscaped());
        m.anexos = pedido.anexos;
    } else if (!pedido.orcamentoNome.isEmpty()) {
        m.assunto = Linguagens2::Traduz(16154).arg(pedido.orcamentoNome, pedido.orcamentoLocalidade);
        frase = Linguagens2::Traduz(16155);
    } else {
        m.assunto = Linguagens2::Traduz(16156);
        frase = Linguagens2::Traduz(16157);
    }
    m.html = QStringLiteral("<br>") + Linguagens2::Traduz(16158) + QStringLiteral("<br><br>") + frase + QStringLiteral("<br><br>")
             + Linguagens2::Traduz(16159).arg(Prazo(pedido.hoje)) + QStringLiteral("<br>");
    return m;
}

QString Prazo(const QDate &hoje)
{
    // Calendar days, weekends included: 28 December gives 4 January, shown as "04/janeiro" in
    // Portuguese.
    return Linguagens2::FormataData(hoje.addDays(7), QStringLiteral("dd/MMMM"));
}

QString LinhaConsulta::fornecedor() const
{
    return nome + QStringLiteral(" (") + email + QLatin1Char(')');
}

QString ResultadoConsulta::bloco() const
{
    QStringList t;
    for (const LinhaConsulta &l : linhas)
        t << l.fornecedor() + QLatin1Char('\t') + l.data;
    return t.join(QStringLiteral("\r\n"));
}

ResultadoConsulta &Resultado()
{
    static ResultadoConsulta r;
    return r;
}

} // namespace PedidoCotacao
