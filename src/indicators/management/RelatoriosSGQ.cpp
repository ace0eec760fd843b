/*
 * Builds the weekly quality reports as HTML, one general and one on production, and mails them.
 * The works come from the control database, the state of each from CalculaEstadoObra and the
 * firm's figures from the shared IndAno variables, which CalculaIndicadoresAno must fill first.
 * EnviaRelatoriosDaSemana prepares the messages before sending the first one and records each that
 * went out, so a later call can skip it. Texts from the files are escaped on their way into the
 * HTML. PreparaNoPrograma runs a single generator and hands back either its text or the cause of
 * failure.
 */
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
// Opens both the cell and its font; kRelatorioFimCelula closes the two, so text in between must
// not close either of them.
const QString kRelatorioCelula = QStringLiteral("<td align=center><font face='Arial Narrow' size='2'>");
const QString kRelatorioFimCelula = QStringLiteral("</font></td>");

QString relatorioTitulo(int titulo)
{
    return QStringLiteral("<font size='2' face='Arial'><b>") + Linguagens2::Traduz(titulo) + QStringLiteral("</b></body> ");
}

QString relatorioCabecalho()
{
    QString h = QStringLiteral("<tr>");
    // The seven headings must stay in the order in which relatorioLinha writes its seven cells.
    for (const int t : {7237, 16113, 16114, 16115, 16116, 8731, 16117})
        h += QStringLiteral("<th align=center><font face='Arial Narrow' size='2'>") + Linguagens2::Traduz(t) + QStringLiteral("</font></th>");
    return h + QStringLiteral("</tr>");
}

// "--" is how a figure without a value reads, and details in brackets are left out beside it.
bool relatorioSemValor(const QString &t)
{
    return t.compare(QStringLiteral("--"), Qt::CaseInsensitive) == 0;
}

QString relatorioLinha(const QString &obra, const EstadoObra &e)
{
    QString h = QStringLiteral("<tr>") + kRelatorioCelulaObra + ValorHtml(obra) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.DesvioBase);
    // A base delay of "12 d" with a current one of "3 d" reads "12 d (+3 d)". With "0 d" or "--"
    // as the current delay only "12 d" is shown.
    if (!relatorioSemValor(e.DesvioActual) && e.DesvioActual.compare(QStringLiteral("0 d"), Qt::CaseInsensitive) != 0)
        h += QStringLiteral(" (+") + ValorHtml(e.DesvioActual) + QStringLiteral(")</font></td>");
    else
        h += kRelatorioFimCelula;
    h += kRelatorioCelula + TextoDataCurta(e.DataActualizacao) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.DiasPrazo) + QStringLiteral(" (") + ValorHtml(e.FimPrazo) + QStringLiteral(")</font></td>");
    h += kRelatorioCelula + ValorHtml(e.ComprasAtrasadas) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.Vgn) + kRelatorioFimCelula;
    h += kRelatorioCelula + ValorHtml(e.PPCMedio);
    // The number of weeks is given only beside an average that exists.
    if (!relatorioSemValor(e.PPCMedio))
        h += QStringLiteral(" (") + Linguagens2::Traduz(16136).arg(ValorHtml(e.SemanasPPC)) + QStringLiteral("</font></td>");
    else
        h += kRelatorioFimCelula;
    return h + QStringLiteral("</tr>");
}

QString relatorioLista(int titulo, const QString &lista)
{
    return kRelatorioTabela80 + QStringLiteral("<tr><td align=left><font face='Arial Narrow' size='2'><b>") + Linguagens2::Traduz(titulo)
           + QStringLiteral(" </b><br>") + ListaHtml(lista) + QStringLiteral("</font></td></tr></table>");
}

QString relatorioSemDestinatario()
{
    return Linguagens2::Traduz(13703);
}

// The addresses of a list as the mail class splits them, trimmed and lower-cased.
QStringList relatorioEnderecos(const QString &lista)
{
    // Lower-casing lets two lists be compared without regard to case, and empty pieces are
    // dropped: "X; ;Y" gives "x" and "y".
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

// Splits before escaping, since an escaped character ends in a semicolon itself: escaping "A&B;C"
// first would cut the entity away from the B.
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
    // The pointer is used only after Tem has accepted it along with the table and its fields;
    // otherwise the list is empty, which callers treat as no works.
    if (!c.Tem(base, QStringLiteral("Obras"), {"obra", "Estado", "controleplaneamento", "donoobra"}))
        return l;
    db::Recordset rs = base->openRecordset(QStringLiteral(
        "SELECT obra, donoobra FROM Obras WHERE Estado AND controleplaneamento ORDER BY obra, ID"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString obra = rs.value(0).toText();
        // A row whose work is blank or is just the word "obra", in upper or lower case, is not
        // reported.
        if (obra.trimmed().isEmpty() || obra.toLower() == QLatin1String("obra"))
            continue;
        l.push_back({obra, rs.value(1).toText()});
    }
    return l;
}

// An empty diretor means every work plus the line with the total of late purchases. A name limits
// the report to that director's works and leaves the total out.
QString GeraRelatorioProducao(Contexto &c, const QString &diretor)
{
    QString h = kRelatorioFundo + relatorioTitulo(16111) + QStringLiteral("<br>");
    if (diretor.isEmpty()) {
        // "totaltodasasobras" is passed in place of a work's name to get the total over all of
        // them. The result is also kept in the shared IndAnoComprasAtrasadas.
        IndAnoComprasAtrasadas = CalculaEstadoObra(c, QStringLiteral("totaltodasasobras")).ComprasAtrasadas;
        h += QStringLiteral("<br>") + kRelatorioTabela80 + QStringLiteral("<tr>") + kRelatorioCelulaObra + Linguagens2::Traduz(16118)
             + QStringLiteral(" ") + ValorHtml(IndAnoComprasAtrasadas) + kRelatorioFimCelula + QStringLiteral("</tr></table><br><br>");
    }
    for (const ObraRelatorio &o : ObrasDosRelatorios(c)) {
        // The comparison ignores case but not surrounding spaces.
        if (!diretor.isEmpty() && o.donoobra.compare(diretor, Qt::CaseInsensitive) != 0)
            continue;
        const EstadoObra e = CalculaEstadoObra(c, o.obra);
        h += kRelatorioTabela80 + relatorioCabecalho() + relatorioLinha(o.obra, e) + QStringLiteral("</table>");
        h += relatorioLista(16119, e.ListaCompras);
        h += relatorioLista(16120, e.ListaPreparacoes) + QStringLiteral("<br><br>");
    }
    return h;
}

QString GeraRelatorioGeral(Contexto &c)
{
    // Must come first, as the rows below only print the shared variables it fills.
    CalculaIndicadoresAno(c);
    // A class without a value reads "--" like every other figure.
    for (QString *classe : {&IndAnoClassificacaoQualidade, &IndAnoClassificacaoSeguranca})
        if (*classe == QLatin1String("-1"))
            *classe = QStringLiteral("--");
    // Places label and value as they are, so callers escape first. fim closes the cell, and rows
    // that open a bracket pass an ending that closes it too.
    const auto linha = [](const QString &rotulo, const QString &valor, const char *fim = "</font></td></tr>") -> QString {
        return QStringLiteral("<tr><td><font face='Arial Narrow' size='2'>") + rotulo + QStringLiteral("</td>") + kRelatorioCelula + valor
               + QString::fromLatin1(fim);
    };
    // A label is followed by a space before its cell.
    const auto rotulo = [](int n) -> QString { return Linguagens2::Traduz(n) + QStringLiteral(" "); };
    QString h = kRelatorioFundo + relatorioTitulo(16112) + kRelatorioTabela50;
    h += linha(rotulo(16121),
               ValorHtml(IndAnoValorObrasAdjudicadas) + QStringLiteral(" (") + ValorHtml(NumObrasAdjudicadas), ")</font></td></tr>");
    h += linha(rotulo(16122),
               ValorHtml(NumPropostasApresentadas) + QStringLiteral(" (") + ValorHtml(NumPropostasConvite), ")</font></td></tr>");
    h += linha(rotulo(16123), ValorHtml(IndAnoExclusoes));
    h += linha(rotulo(16124), ValorHtml(IndAnoMelhoriaValiaTecnica));
    h += linha(rotulo(16125), ValorHtml(IndAnoFaturacao));
    // This label has a place for the month inside it, so it is filled here instead of going
    // through rotulo.
    h += linha(Linguagens2::Traduz(16126).arg(ValorHtml(IndAnoMesObrasCarteira)),
               ValorHtml(IndAnoValorObrasCarteira));
    h += linha(rotulo(16127), ValorHtml(IndAnoTempoReclamacoes));
    h += linha(rotulo(16128), ValorHtml(IndAnoHorasFormacao));
    h += linha(rotulo(16129), ValorHtml(IndAnoClassificacaoQualidade));
    h += linha(rotulo(16130), ValorHtml(IndAnoClassificacaoSeguranca));
    h += linha(rotulo(16131), ValorHtml(IndAnoVgn));
    h += linha(rotulo(16118), ValorHtml(IndAnoComprasAtrasadas));
    // Here the works share one table under one heading row, whereas the production report gives
    // each work its own table and lists.
    h += QStringLiteral("</table>") + kRelatorioFundo + relatorioTitulo(16111) + kRelatorioTabela80 + relatorioCabecalho();
    for (const ObraRelatorio &o : ObrasDosRelatorios(c))
        h += relatorioLinha(o.obra, CalculaEstadoObra(c, o.obra));
    return h + QStringLiteral("</table>");
}

// The result is plain text with CR LF line ends, so nothing is escaped; it should not be placed in
// HTML as it stands.
QString TextoResumoAtraso(Contexto &c, const QString &obra)
{
    const QString crlf = QStringLiteral("\r\n");
    const EstadoObra e = CalculaEstadoObra(c, obra);
    QString t = Linguagens2::Traduz(16132) + QStringLiteral(" ") + e.DesvioBase;
    // A work never updated has no date to name.
    if (const QString dia = TextoDataCurta(e.DataActualizacao); !dia.isEmpty())
        t += QStringLiteral(" ") + Linguagens2::Traduz(16133).arg(dia);
    // Same rule as in relatorioLinha: the current delay is named only when it has a value other
    // than "0 d".
    if (!relatorioSemValor(e.DesvioActual) && e.DesvioActual.compare(QStringLiteral("0 d"), Qt::CaseInsensitive) != 0)
        t += crlf + Linguagens2::Traduz(16134) + QStringLiteral(" ") + e.DesvioActual;
    t += crlf + crlf + Linguagens2::Traduz(16135) + QStringLiteral(" ") + e.DiasPrazo + QStringLiteral(" (") + e.FimPrazo
         + QStringLiteral(")");
    t += crlf + crlf + Linguagens2::Traduz(14117) + QStringLiteral(" ") + e.ComprasAtrasadas;
    t += crlf + crlf + QStringLiteral("VGN: ") + e.Vgn;
    t += crlf + crlf + Linguagens2::Traduz(9626) + QStringLiteral(" ") + e.PPCMedio + QStringLiteral(" (") + Linguagens2::Traduz(16136).arg(e.SemanasPPC);
    // Only the late purchases are used from this total over all works.
    const EstadoObra todas = CalculaEstadoObra(c, QStringLiteral("totaltodasasobras"));
    t += crlf + crlf + Linguagens2::Traduz(16137) + QStringLiteral(" ") + todas.ComprasAtrasadas;
    return t;
}

QString AssuntoRelatorioSemanal()
{
    return Linguagens2::Traduz(16110);
}

// Sends a report that is already built, using PastaControlo as it stands and without a time limit.
// The return value tells only whether the mail went out; the reason for a failure is in avisos.
bool EnviaRelatorioSemanal(const QString &html, const QString &destinatario, MensagensUtilizador::Mensagens &avisos)
{
    const auto relatorioMensagem = [&avisos](const QString &texto) { avisos.push_back({texto, MensagensUtilizador::Ok}); };
    const std::optional<CorreioSGQ::Conta> conta = CorreioSGQ::LeConta(PastaControlo);
    if (!conta) {
        relatorioMensagem(Linguagens2::Traduz(kRelatorioSemConfiguracao));
        return false;
    }
    const CorreioSGQ::Envio e =
        CorreioSGQ::EnviaHtml(PastaControlo, *conta, destinatario, AssuntoRelatorioSemanal(), html, true);
    if (e.semDestinatario)
        relatorioMensagem(relatorioSemDestinatario());
    else if (!e.enviado)
        relatorioMensagem(Linguagens2::Traduz(kRelatorioNaoEnviado).arg(destinatario.trimmed(), e.erro));
    return e.enviado;
}

// In seconds. The message for mails that ran out of time quotes it as well.
int EsperaRelatoriosSegundos = 60;

QDeadlineTimer LimiteCorreioArranque()
{
    // Zero would give a timer that has already expired, so at least one second is allowed. The
    // value is widened before the multiplication so that a large setting does not overflow an int.
    return QDeadlineTimer(qint64(std::max(EsperaRelatoriosSegundos, 1)) * 1000);
}

bool EnviaRelatoriosDaSemana(MensagensUtilizador::Mensagens &avisos, QStringList *enviados, const std::function<void()> &guarda,
                             std::optional<QDeadlineTimer> limiteDado)
{
    // Fixed at the start and shared by all the mails, so the time spent building the reports
    // counts against it too.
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
        // Holds the addresses as well as the report, so a changed address makes a new key and the
        // report is sent again to the new one.
        QString chave;
    };
    std::vector<Mensagem> mensagens;
    mensagens.push_back({conta->destinatarioGeral, GeraRelatorioGeral(c), QStringLiteral("geral:") + conta->destinatarioGeral});
    db::Database *base = c.Controlo();
    // Checked before the first mail: without the control database the call ends with the cause and
    // nothing is sent.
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
            // If purchasing is "a;b", a director at "b" is left out because the full production
            // report reaches him there, but one at "a;c" still gets his own.
            if (proprios.isEmpty() || std::all_of(proprios.begin(), proprios.end(), [&](const QString &e) { return compras.contains(e); }))
                continue;
            const bool dirige = std::any_of(obras.begin(), obras.end(), [&](const ObraRelatorio &o) {
                // An empty name must not match a work without a director: GeraRelatorioProducao
                // takes an empty name as a request for all works.
                return !nome.isEmpty() && o.donoobra.compare(nome, Qt::CaseInsensitive) == 0;
            });
            if (dirige)
                mensagens.push_back({email, GeraRelatorioProducao(c, nome), QStringLiteral("director:") + nome + QLatin1Char(':') + email});
        }
    }
    QStringList falhas;
    for (const Mensagem &m : mensagens) {
        // Went out in an earlier call, so it is neither repeated nor counted as a failure.
        if (enviados && enviados->contains(m.chave))
            continue;
        // The remaining mails are not tried. Each is listed as failed and its key is not recorded,
        // so a retry takes it up.
        if (limite.hasExpired()) {
            falhas << m.destinatario + QStringLiteral(": ") + Linguagens2::Traduz(kRelatorioSemTempo).arg(EsperaRelatoriosSegundos);
            continue;
        }
        const CorreioSGQ::Envio e = CorreioSGQ::EnviaHtml(PastaControlo, *conta, m.destinatario,
                                                          AssuntoRelatorioSemanal(), m.html, true, limite);
        // Reported by its own message and kept out of falhas, so a missing addressee alone does
        // not make the result false.
        if (e.semDestinatario)
            relatorioMensagem(relatorioSemDestinatario());
        else if (!e.enviado)
            falhas << m.destinatario + QStringLiteral(": ") + e.erro;
        else if (enviados) {
            // guarda is called after each mail and not once at the end, so the caller can store
            // the list before the next mail is tried.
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

// Runs gera under the hourglass with a context of its own. Failure is told by falha being set,
// even if its text is empty, so callers should test for its presence.
Preparado PreparaNoPrograma(const std::function<QString(Contexto &)> &gera)
{
    Preparado p;
    Ampulheta ampulheta;
    Contexto c = Contexto::DoPrograma();
    try {
        p.texto = gera(c);
        // Asked after gera because a generator can return text although the control database is
        // not available; ObrasDosRelatorios, for one, then just gives no works.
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
