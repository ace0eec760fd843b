#include "suppliers/data/PedidoCotacao.h"

#include "common/Linguagens2.h"

namespace PedidoCotacao {

RascunhoCorreio Rascunho(const Pedido &pedido, const std::vector<Endereco> &enderecos)
{
    RascunhoCorreio m;
    for (const Endereco &e : enderecos)
        if (!e.email.trimmed().isEmpty())
            m.copiaOculta << e.email.trimmed();
    if (m.copiaOculta.size() == 1) {
        m.para = m.copiaOculta;
        m.copiaOculta.clear();
    } else if (!pedido.emailUtilizador.trimmed().isEmpty()) {
        m.para << pedido.emailUtilizador.trimmed();
    }
    QString frase;
    if (pedido.consultaDeObra) {
        m.assunto = QStringLiteral("N/ Obra ") + pedido.nomeObra + QStringLiteral(" - pedido de cotação");
        frase = QStringLiteral("Solicitamos proposta de preço para os fornecimentos descritos em anexo, referente à n/ obra ") +
                pedido.nomeObra.toHtmlEscaped() + QLatin1Char('.');
        m.anexos = pedido.anexos;
    } else if (!pedido.orcamentoNome.isEmpty()) {
        m.assunto = QStringLiteral("Pedido de Preços - ") + pedido.orcamentoNome + QStringLiteral(", ") + pedido.orcamentoLocalidade;
        frase = QStringLiteral("Solicitamos proposta de preço para os fornecimentos descritos em anexo, referente à empreitada acima "
                               "mencionada.");
    } else {
        m.assunto = QStringLiteral("Pedido de Preços");
        frase = QStringLiteral("Solicitamos proposta de preço para os fornecimentos descritos em anexo.");
    }
    m.html = QStringLiteral("<br>Exmos. Senhores<br><br>") + frase +
             QStringLiteral("<br><br>Agradecemos o envio da V/ proposta até ao próximo dia ") + Prazo(pedido.hoje) +
             QStringLiteral(".<br>");
    return m;
}

QString Prazo(const QDate &hoje)
{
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
