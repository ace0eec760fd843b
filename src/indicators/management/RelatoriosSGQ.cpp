#include "indicators/management/RelatoriosSGQ.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/DefinicoesPrograma.h"
#include "indicators/management/CorreioSGQ.h"
#include "indicators/management/EstadoObra.h"
#include "indicators/management/IndicadoresAno.h"
#include "platform/db/Recordset.h"
#include "storage/Ampulheta.h"

#include <QDebug>

#include <optional>

namespace FuncoesPublicas {

namespace {

constexpr int kRelatorioNaoEnviado = 6384;
constexpr int kRelatorioDadosIlegiveis = 6387;
constexpr int kRelatorioFalhasArranque = 6392;
constexpr int kRelatorioSemConfiguracao = 6394;
constexpr int kRelatorioSemTempo = 2406;

const QString kRelatorioFundo = QStringLiteral("<div style='background-color:rgb(200,200,150);'><p>");
const QString kRelatorioTabela80 =
    QStringLiteral("<table border='1' width='80%' cellspacing='0' align='center' face='Arial Narrow' font size='2'>");
const QString kRelatorioTabela50 =
    QStringLiteral("<table border='1' width='50%' cellspacing='0' align='center' face='Arial Narrow' font size='2'>");
const QString kRelatorioCelulaObra = QStringLiteral("<td><font face='Arial Narrow' size='2'>");
const QString kRelatorioCelula = QStringLiteral("<td align=center><font face='Arial Narrow' size='2'>");
const QString kRelatorioFimCelula = QStringLiteral("</font></td>");

QString relatorioTitulo(const char *titulo)
{
    return QStringLiteral("<font size='2' face='Arial'><b>") + QString::fromUtf8(titulo) + QStringLiteral("</b></body> ");
}

QString relatorioCabecalho()
{
    QString h = QStringLiteral("<tr>");
    for (const char *t : {"Obra", "Desvio ao Planeamento", "Data de Atualização", "Nº dias para terminar o prazo", "Compras em atraso",
                          "VGN (%)", "PPC Médio"})
        h += QStringLiteral("<th align=center><font face='Arial Narrow' size='2'>") + QString::fromUtf8(t) + QStringLiteral("</font></th>");
    return h + QStringLiteral("</tr>");
}

bool relatorioSemValor(const QString &t)
{
    return t.compare(QStringLiteral("--"), Qt::CaseInsensitive) == 0;
}

QString relatorioLinha(const QString &obra, const EstadoObra &e)
{
    QString h = QStringLiteral("<tr>") + kRelatorioCelulaObra + ValorHtml(obra) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.DesvioBase);
    if (!relatorioSemValor(e.DesvioActual) && e.DesvioActual.compare(QStringLiteral("0 d"), Qt::CaseInsensitive) != 0)
        h += QStringLiteral(" (+") + ValorHtml(e.DesvioActual) + QStringLiteral(")</font></td>");
    else
        h += kRelatorioFimCelula;
    h += kRelatorioCelula + TextoDataCurta(e.DataActualizacao) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.DiasPrazo) + QStringLiteral(" (") + ValorHtml(e.FimPrazo) + QStringLiteral(")</font></td>");
    h += kRelatorioCelula + ValorHtml(e.ComprasAtrasadas) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.Vgn) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.PPCMedio);
    if (!relatorioSemValor(e.PPCMedio))
        h += QStringLiteral(" (") + ValorHtml(e.SemanasPPC) + QStringLiteral("sem.)</font></td>");
    else
        h += kRelatorioFimCelula;
    return h + QStringLiteral("</tr>");
}

QString relatorioLista(const char *titulo, const QString &lista)
{
    return kRelatorioTabela80 + QStringLiteral("<tr><td align=left><font face='Arial Narrow' size='2'><b>") + QString::fromUtf8(titulo)
           + QStringLiteral("</b><br>") + ListaHtml(lista) + QStringLiteral("</font></td></tr></table>");
}

QString relatorioSemDestinatario()
{
    return Linguagens2::Traduz(13703);
}

// The addresses of a list as the mail class splits them, trimmed and lower-cased.
QStringList relatorioEnderecos(const QString &lista)
{
    QStringList l;
    for (const QString &parte : lista.split(QLatin1Char(';')))
        if (const QString e = parte.trimmed().toLower(); !e.isEmpty())
            l << e;
    return l;
}

} // namespace

QString ValorHtml(const QString &texto)
{
    return texto.toHtmlEscaped();
}

QString ListaHtml(const QString &texto)
{
    QStringList partes = texto.split(QLatin1Char(';'));
    for (QString &p : partes)
        p = p.toHtmlEscaped();
    return partes.join(QStringLiteral("<br>"));
}

std::vector<ObraRelatorio> ObrasDosRelatorios(Contexto &c)
{
    std::vector<ObraRelatorio> l;
    db::Database *base = c.Controlo();
    if (!c.Tem(base, QStringLiteral("Obras"), {"obra", "Estado", "controleplaneamento", "donoobra"}))
        return l;
    db::Recordset rs = base->openRecordset(QStringLiteral(
        "SELECT obra, donoobra FROM Obras WHERE Estado AND controleplaneamento ORDER BY obra, ID"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString obra = rs.value(0).toText();
        if (obra.trimmed().isEmpty() || obra.toLower() == QLatin1String("obra"))
            continue;
        l.push_back({obra, rs.value(1).toText()});
    }
    return l;
}

QString GeraRelatorioProducao(Contexto &c, const QString &diretor)
{
    QString h = kRelatorioFundo + relatorioTitulo("RELATÓRIO DE PRODUÇÃO") + QStringLiteral("<br>");
    if (diretor.isEmpty()) {
        IndAnoComprasAtrasadas = CalculaEstadoObra(c, QStringLiteral("totaltodasasobras")).ComprasAtrasadas;
        h += QStringLiteral("<br>") + kRelatorioTabela80 + QStringLiteral("<tr>") + kRelatorioCelulaObra + QStringLiteral("Total de compras em atraso: ")
             + ValorHtml(IndAnoComprasAtrasadas) + kRelatorioFimCelula + QStringLiteral("</tr></table><br><br>");
    }
    for (const ObraRelatorio &o : ObrasDosRelatorios(c)) {
        if (!diretor.isEmpty() && o.donoobra.compare(diretor, Qt::CaseInsensitive) != 0)
            continue;
        const EstadoObra e = CalculaEstadoObra(c, o.obra);
        h += kRelatorioTabela80 + relatorioCabecalho() + relatorioLinha(o.obra, e) + QStringLiteral("</table>");
        h += relatorioLista("Compras em Atraso: ", e.ListaCompras);
        h += relatorioLista("Preparações por Executar: ", e.ListaPreparacoes) + QStringLiteral("<br><br>");
    }
    return h;
}

QString GeraRelatorioGeral(Contexto &c)
{
    CalculaIndicadoresAno(c);
    // A class without a value reads "--" like every other figure.
    for (QString *classe : {&IndAnoClassificacaoQualidade, &IndAnoClassificacaoSeguranca})
        if (*classe == QLatin1String("-1"))
            *classe = QStringLiteral("--");
    const auto linha = [](const QString &rotulo, const QString &valor, const char *fim = "</font></td></tr>") -> QString {
        return QStringLiteral("<tr><td><font face='Arial Narrow' size='2'>") + rotulo + QStringLiteral("</td>") + kRelatorioCelula + valor
               + QString::fromLatin1(fim);
    };
    QString h = kRelatorioFundo + relatorioTitulo("RELATÓRIO GERAL") + kRelatorioTabela50;
    h += linha(QStringLiteral("Total Obras Adjudicadas no Ano: "),
               ValorHtml(IndAnoValorObrasAdjudicadas) + QStringLiteral(" (") + ValorHtml(NumObrasAdjudicadas), ")</font></td></tr>");
    h += linha(QStringLiteral("Total Propostas no Ano: (/convites) "),
               ValorHtml(NumPropostasApresentadas) + QStringLiteral(" (") + ValorHtml(NumPropostasConvite), ")</font></td></tr>");
    h += linha(QStringLiteral("Nº de Exclusões no Ano: "), ValorHtml(IndAnoExclusoes));
    h += linha(QStringLiteral("Melhoria de Classificação por Valia Técnica "), ValorHtml(IndAnoMelhoriaValiaTecnica));
    h += linha(QStringLiteral("Total Faturação no Ano: "), ValorHtml(IndAnoFaturacao));
    h += linha(QStringLiteral("Volume de Obras em Carteira: (") + ValorHtml(IndAnoMesObrasCarteira) + QStringLiteral(")"),
               ValorHtml(IndAnoValorObrasCarteira));
    h += linha(QStringLiteral("Tempo de resposta a reclamações: "), ValorHtml(IndAnoTempoReclamacoes));
    h += linha(QStringLiteral("Total de Horas de Formação do Ano: "), ValorHtml(IndAnoHorasFormacao));
    h += linha(QStringLiteral("Classificação Qualidade: "), ValorHtml(IndAnoClassificacaoQualidade));
    h += linha(QStringLiteral("Classificação Segurança e Ambiente: "), ValorHtml(IndAnoClassificacaoSeguranca));
    h += linha(QStringLiteral("VGN médio do ano: "), ValorHtml(IndAnoVgn));
    h += linha(QStringLiteral("Total de compras em atraso: "), ValorHtml(IndAnoComprasAtrasadas));
    h += QStringLiteral("</table>") + kRelatorioFundo + relatorioTitulo("RELATÓRIO DE PRODUÇÃO") + kRelatorioTabela80 + relatorioCabecalho();
    for (const ObraRelatorio &o : ObrasDosRelatorios(c))
        h += relatorioLinha(o.obra, CalculaEstadoObra(c, o.obra));
    return h + QStringLiteral("</table>");
}

QString TextoResumoAtraso(Contexto &c, const QString &obra)
{
    const QString crlf = QStringLiteral("\r\n");
    const EstadoObra e = CalculaEstadoObra(c, obra);
    QString t = QStringLiteral("Atraso ao Plano Atual: ") + e.DesvioBase;
    // A work never updated has no date to name.
    if (const QString dia = TextoDataCurta(e.DataActualizacao); !dia.isEmpty())
        t += QStringLiteral(" (atual. em ") + dia + QStringLiteral(")");
    if (!relatorioSemValor(e.DesvioActual) && e.DesvioActual.compare(QStringLiteral("0 d"), Qt::CaseInsensitive) != 0)
        t += crlf + QStringLiteral("Atraso do Plano Atual à data de conclusão contratual: ") + e.DesvioActual;
    t += crlf + crlf + QStringLiteral("Dias para Terminar o Prazo: ") + e.DiasPrazo + QStringLiteral(" (") + e.FimPrazo
         + QStringLiteral(")");
    t += crlf + crlf + QStringLiteral("Compras em atraso: ") + e.ComprasAtrasadas;
    t += crlf + crlf + QStringLiteral("VGN: ") + e.Vgn;
    t += crlf + crlf + QStringLiteral("PPC médio: ") + e.PPCMedio + QStringLiteral(" (") + e.SemanasPPC + QStringLiteral("sem.)");
    const EstadoObra todas = CalculaEstadoObra(c, QStringLiteral("totaltodasasobras"));
    t += crlf + crlf + QStringLiteral("Total compras em atraso (todas as obras): ") + todas.ComprasAtrasadas;
    return t;
}

bool EnviaRelatorioSemanal(const QString &html, const QString &destinatario, MensagensUtilizador::Mensagens &avisos)
{
    const auto relatorioMensagem = [&avisos](const QString &texto) { avisos.push_back({texto, MensagensUtilizador::Ok}); };
    const std::optional<CorreioSGQ::Conta> conta = CorreioSGQ::LeConta(PastaControlo);
    if (!conta) {
        relatorioMensagem(Linguagens2::Traduz(kRelatorioSemConfiguracao));
        return false;
    }
    const CorreioSGQ::Envio e =
        CorreioSGQ::EnviaHtml(PastaControlo, *conta, destinatario, QStringLiteral("SGQ: Relatório semanal"), html, true);
    if (e.semDestinatario)
        relatorioMensagem(relatorioSemDestinatario());
    else if (!e.enviado)
        relatorioMensagem(Linguagens2::Traduz(kRelatorioNaoEnviado).arg(destinatario.trimmed(), e.erro));
    return e.enviado;
}

int EsperaRelatoriosSegundos = 60;

QDeadlineTimer LimiteCorreioArranque()
{
    return QDeadlineTimer(qint64(std::max(EsperaRelatoriosSegundos, 1)) * 1000);
}

bool EnviaRelatoriosDaSemana(MensagensUtilizador::Mensagens &avisos, QStringList *enviados, const std::function<void()> &guarda,
                             std::optional<QDeadlineTimer> limiteDado)
{
    const QDeadlineTimer limite = limiteDado.value_or(LimiteCorreioArranque());
    const auto relatorioMensagem = [&avisos](const QString &texto) { avisos.push_back({texto, MensagensUtilizador::Ok}); };
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    const std::optional<CorreioSGQ::Conta> conta = CorreioSGQ::LeConta(PastaControlo);
    if (!conta) {
        relatorioMensagem(Linguagens2::Traduz(kRelatorioSemConfiguracao));
        return false;
    }
    Contexto c = Contexto::DoPrograma();
    // Each mail is known by its report and its addresses, which is what a retry compares.
    struct Mensagem
    {
        QString destinatario;
        QString html;
        QString chave;
    };
    std::vector<Mensagem> mensagens;
    mensagens.push_back({conta->destinatarioGeral, GeraRelatorioGeral(c), QStringLiteral("geral:") + conta->destinatarioGeral});
    db::Database *base = c.Controlo();
    if (!base) {
        relatorioMensagem(Linguagens2::Traduz(kRelatorioDadosIlegiveis).arg(c.Falha().value_or(QString())));
        return false;
    }
    mensagens.push_back({conta->emailCompras, GeraRelatorioProducao(c, QString()), QStringLiteral("compras:") + conta->emailCompras});
    // A director is left out only when every address of his is one of the purchasing ones.
    const QStringList compras = relatorioEnderecos(conta->emailCompras);
    const std::vector<ObraRelatorio> obras = ObrasDosRelatorios(c);
    if (c.Tem(base, QStringLiteral("Responsaveis"), {"nome", "email"})) {
        db::Recordset rs = base->openRecordset(QStringLiteral("SELECT nome, email FROM Responsaveis ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString nome = rs.value(0).toText();
            const QString email = rs.value(1).toText().trimmed();
            const QStringList proprios = relatorioEnderecos(email);
            if (proprios.isEmpty() || std::all_of(proprios.begin(), proprios.end(), [&](const QString &e) { return compras.contains(e); }))
                continue;
            const bool dirige = std::any_of(obras.begin(), obras.end(), [&](const ObraRelatorio &o) {
                return !nome.isEmpty() && o.donoobra.compare(nome, Qt::CaseInsensitive) == 0;
            });
            if (dirige)
                mensagens.push_back({email, GeraRelatorioProducao(c, nome), QStringLiteral("director:") + nome + QLatin1Char(':') + email});
        }
    }
    QStringList falhas;
    for (const Mensagem &m : mensagens) {
        if (enviados && enviados->contains(m.chave))
            continue;
        if (limite.hasExpired()) {
            falhas << m.destinatario + QStringLiteral(": ") + Linguagens2::Traduz(kRelatorioSemTempo).arg(EsperaRelatoriosSegundos);
            continue;
        }
        const CorreioSGQ::Envio e = CorreioSGQ::EnviaHtml(PastaControlo, *conta, m.destinatario,
                                                          QStringLiteral("SGQ: Relatório semanal"), m.html, true, limite);
        if (e.semDestinatario)
            relatorioMensagem(relatorioSemDestinatario());
        else if (!e.enviado)
            falhas << m.destinatario + QStringLiteral(": ") + e.erro;
        else if (enviados) {
            enviados->append(m.chave);
            if (guarda)
                guarda();
        }
    }
    if (!falhas.isEmpty()) {
        relatorioMensagem(Linguagens2::Traduz(kRelatorioFalhasArranque) + QStringLiteral("\n\n") + falhas.join(QLatin1Char('\n')));
        return false;
    }
    return true;
}

Preparado PreparaNoPrograma(const std::function<QString(Contexto &)> &gera)
{
    Preparado p;
    Ampulheta ampulheta;
    Contexto c = Contexto::DoPrograma();
    try {
        p.texto = gera(c);
        if (!c.Controlo())
            p.falha = c.Falha().value_or(QString());
    } catch (const std::exception &erro) {
        qWarning() << "A report of the program's files could not be read:" << erro.what();
        p.falha = Linguagens2::CausaTraduzida(erro);
    }
    if (p.falha)
        p.texto.clear();
    return p;
}

} // namespace FuncoesPublicas
