/*
 * Makes one HTML block per active work under planning control, mails it to the work's director and
 * joins the blocks into a general report for the purchasing address. The works, their tasks and
 * their directors' addresses are read into memory first. Each work's figures are then computed,
 * its block built and its mail sent in turn, with the general report last. Sending changes the
 * shared PastaControlo and ObraActual. Errors in a single work are gathered and shown together at
 * the end, while an unreadable works list stops everything.
 */
#include "indicators/management/RelatorioObras.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/CreditosObra.h"
#include "firm/DefinicoesPrograma.h"
#include "indicators/management/ContextoIndicadores.h"
#include "indicators/management/CorreioSGQ.h"
#include "indicators/management/RelatoriosSGQ.h"
#include "platform/db/Recordset.h"
#include "storage/Ampulheta.h"

#include <QDebug>

#include <cmath>

namespace FuncoesPublicas {

namespace {

constexpr int kObrasNaoEnviados = 6388;
constexpr int kObrasDadosIlegiveis = 6387;
constexpr int kObrasSemConfiguracao = 6394;
constexpr int kObrasPerguntaEnvio = 9820;
// The tab is an invisible marker. Each one stands just before a line break that the general report
// drops and the director's mail keeps.
const QString kObrasTab = QStringLiteral("\t");
const QString kObrasQuebra = QStringLiteral("<br>") + kObrasTab + QStringLiteral("<br>");

QString obrasCelulas(int n)
{
    // Callers subtract widths and may arrive at zero or less; that gives an empty string.
    return n < 1 ? QString() : QStringLiteral("&nbsp;").repeated(n);
}

// The dashboard's list without its final "; ", closed by a full stop.
QString obrasFechaLista(const QString &lista)
{
    // "A; B; " becomes "A; B.". An empty list stays empty, which BlocoObra relies on to leave out
    // next week's purchases.
    return lista.isEmpty() ? lista : lista.left(std::max<qsizetype>(0, lista.size() - 2)) + QStringLiteral(".");
}

} // namespace

// l is the part of the 75 cells beyond q and k the part up to r, both rounded down. The coloured
// stretches are derived from these two, and the sign takes one cell of the middle stretch.
QString DesenhaBarraHtml(double q, double r)
{
    const int l = int(std::floor((100 - q) * 75 / 100));
    const int k = int(std::floor(r * 75 / 100));
    int verdes = 0, vermelhas = 0;
    QString meio, texto;
    // With q 40 and r 60, l and k are both 45: 30 green cells, 14 blanks plus the sign, and 30 red
    // cells, 75 in all. When r equals q the middle width is -1, so it has neither blanks nor sign.
    if (r >= q) {
        verdes = 75 - l;
        meio = QStringLiteral("<span style='background:#D8F781'>");
        vermelhas = 75 - k;
        texto = obrasCelulas(k + l - 75 - 1) + (r > q ? QStringLiteral("<b>></b>") : QString());
    } else {
        // With q 60 and r 40, l and k are both 30: 30 green cells, the sign plus 14 blanks, and 30
        // red cells.
        verdes = k;
        meio = QStringLiteral("<span style='background:#F7D358'>");
        vermelhas = l;
        texto = QStringLiteral("<b><</b>") + obrasCelulas(75 - l - k - 1);
    }
    return QStringLiteral("<span style='background:#00FF00'>") + obrasCelulas(verdes) + QStringLiteral("</span>") + meio + texto
           + QStringLiteral("</span><span style='background:#FF0000'>") + obrasCelulas(vermelhas) + QStringLiteral("</span>") + kObrasTab
           + QStringLiteral("<br>");
}

// Returns finished tasks as well, marked by concluido; BlocoObra is what leaves them out. A date
// that cannot be read becomes an invalid QDate, and the task is kept.
std::vector<TarefaObra> TarefasObra(db::Database &base, const QString &obra)
{
    std::vector<TarefaObra> l;
    if (!base.hasTable(QStringLiteral("AcoesObras")))
        return l;
    // ObraSql and ParametroObra belong together: the first writes the condition on the work, the
    // second supplies the value for its parameter.
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT data, descricao, datalimite, concluido FROM AcoesObras WHERE %1 ORDER BY datalimite, ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {CreditosObra::ParametroObra(obra)});
    for (; !rs.eof(); rs.moveNext())
        l.push_back({LeDia(rs.value(0)).value_or(QDate()), rs.value(1).toText(), LeDia(rs.value(2)).value_or(QDate()),
                     Marcado(rs.value(3))});
    return l;
}

// The figures are taken by value because the three lists are rewritten here; the caller's copy
// keeps the dashboard's form.
QString BlocoObra(const RelatorioObrasEmail::Obra &obra, const std::vector<TarefaObra> &tarefas,
                  RelatorioObrasEmail::Figuras f)
{
    f.comprasAtrasadas = obrasFechaLista(f.comprasAtrasadas);
    f.comprasProximaSemana = obrasFechaLista(f.comprasProximaSemana);
    f.consultasAtrasadas = obrasFechaLista(f.consultasAtrasadas);
    QString b = QStringLiteral("<div style='background-color:rgb(200,200,150);'><p><font size='2' face='Arial'><b>") + Linguagens2::Traduz(7228) + QStringLiteral(" ")
                + ValorHtml(obra.obra) + QStringLiteral("</b> (") + ValorHtml(obra.donoobra) + QStringLiteral(")</body>") + kObrasQuebra
                + QStringLiteral("</p></div><font size='2' face='Arial'>");
    if (!tarefas.empty()) {
        b += QStringLiteral("<b>") + Linguagens2::Traduz(16100) + QStringLiteral("</b> ");
        int n = 0;
        for (const TarefaObra &t : tarefas) {
            if (t.concluido)
                continue;
            // The number grows only for tasks that are printed, so the open ones read 1, 2, 3
            // without gaps.
            b += QStringLiteral("<br>") + QString::number(++n) + QStringLiteral("-(") + TextoDataCurta(t.data) + QStringLiteral(") ")
                 + ValorHtml(t.descricao) + QStringLiteral(" ") + Linguagens2::Traduz(16101).arg(TextoDataCurta(t.datalimite));
        }
        b += kObrasQuebra;
    }
    // -1 is a marker and not a count of days: the block ends here with a fixed sentence and shows
    // no purchase or planning figures.
    if (f.atrasoConsultasCompras == -1)
        return b + Linguagens2::Traduz(16102) + QStringLiteral("<br>");
    if (f.atrasoConsultasCompras > 0)
        b += QStringLiteral("<b>") + Linguagens2::Traduz(14117) + QStringLiteral("</b> ") + ValorHtml(f.comprasAtrasadas) + QStringLiteral(" ") + kObrasQuebra;
    else
        b += Linguagens2::Traduz(16103) + kObrasQuebra;
    if (f.numConsultasAtrasadas > 0)
        b += QStringLiteral("<b>") + Linguagens2::Traduz(16104) + QStringLiteral("</b> ") + ValorHtml(f.consultasAtrasadas) + kObrasQuebra;
    else
        b += Linguagens2::Traduz(16105) + kObrasQuebra;
    // Unlike the two lists above, an empty one here adds no sentence saying that there is nothing.
    if (!f.comprasProximaSemana.isEmpty())
        b += QStringLiteral("<b>") + Linguagens2::Traduz(16106) + QStringLiteral("</b> ") + ValorHtml(f.comprasProximaSemana) + kObrasQuebra;
    b += QStringLiteral("<b>") + Linguagens2::Traduz(9626) + QStringLiteral("</b> ") + FormataNumero(f.ppcMedio, 0) + QStringLiteral(" % ")
         + Linguagens2::Traduz(16107).arg(FormataNumero(f.ppcMedio6Semanas, 0)) + kObrasQuebra;
    b += QStringLiteral("<b>") + Linguagens2::Traduz(14118) + QStringLiteral("</b> ") + FormataNumero(f.desvioPlanoActual, 0)
         + QStringLiteral("d | ") + Linguagens2::Traduz(14119)
         + FormataNumero(f.diasParaTerminarPrazo, 0) + QStringLiteral(" d") + kObrasQuebra;
    return b;
}

QString AssuntoRelatorioObra(const QString &obra)
{
    return Linguagens2::Traduz(16108).arg(obra);
}

QString AssuntoRelatorioGeralObras()
{
    return Linguagens2::Traduz(16109);
}

// Runs in two phases: first everything about the works list is read, then each work is computed
// and mailed. The control database is closed between the two, so it is not held open while
// confirma waits for the user or a mail is being sent.
void EnviaRelatorioObras(bool apenasGeral, const std::function<bool(const QString &pergunta)> &confirma,
                         MensagensUtilizador::Mensagens &avisos)
{
    const auto obrasMensagem = [&avisos](const QString &texto) { avisos.push_back({texto, MensagensUtilizador::Ok}); };
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"), PastaControlo);
    const std::optional<CorreioSGQ::Conta> conta = CorreioSGQ::LeConta(PastaControlo);
    if (!conta) {
        obrasMensagem(Linguagens2::Traduz(kObrasSemConfiguracao));
        return;
    }
    struct Linha
    {
        RelatorioObrasEmail::Obra obra;
        QString email;
        // Tells a director who was not found from one found with an empty email. Only the first is
        // passed over silently; the second still goes to EnviaHtml.
        bool temResponsavel = false;
        std::vector<TarefaObra> tarefas;
    };
    std::vector<Linha> obras;
    // Everything is read before the first mail: a file that cannot be read sends nothing.
    try {
        Ampulheta ampulheta;
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Recordset rs = base.openRecordset(QStringLiteral(
            "SELECT obra, linkproject, donoobra FROM Obras WHERE Estado AND controleplaneamento ORDER BY obra, ID"));
        for (; !rs.eof(); rs.moveNext()) {
            Linha l;
            l.obra = {rs.value(0).toText(), rs.value(1).toText(), rs.value(2).toText()};
            l.tarefas = TarefasObra(base, l.obra.obra);
            db::Recordset r = base.openRecordset(QStringLiteral("SELECT email FROM Responsaveis WHERE nome = ? ORDER BY ID"),
                                                 {l.obra.donoobra});
            // Should a name occur more than once, the one with the lowest ID gives the address.
            if (!r.eof()) {
                l.temResponsavel = true;
                l.email = r.value(0).toText().trimmed();
            }
            obras.push_back(std::move(l));
        }
    } catch (const std::exception &erro) {
        qWarning() << "The works of the weekly report could not be read:" << erro.what();
        obrasMensagem(Linguagens2::Traduz(kObrasDadosIlegiveis).arg(Linguagens2::CausaTraduzida(erro)));
        return;
    }

    QStringList falhas;
    QString geral;
    const QDate hoje = Relogio::Hoje();
    for (const Linha &l : obras) {
        // ObraActual is shared by the program and is left naming the last work of the list.
        ObraActual = l.obra.obra;
        QString bloco;
        try {
            // The hourglass while the work's plan is read, gone again before its director is asked.
            Ampulheta ampulheta;
            const RelatorioObrasEmail::Figuras figuras = RelatorioObrasEmail::CalculaFiguras(l.obra, hoje);
            // A notice in the figures does not stop the work: its block is still built and mailed.
            if (!figuras.aviso.isEmpty())
                obrasMensagem(figuras.aviso);
            bloco = BlocoObra(l.obra, l.tarefas, figuras);
        } catch (const std::exception &erro) {
            qWarning() << "The weekly report of the works" << l.obra.obra << "could not be made:" << erro.what();
            falhas << l.obra.obra + QStringLiteral(": ") + Linguagens2::CausaTraduzida(erro);
            // A work that fails here is missing from the general report too, as its block never
            // came to exist.
            continue;
        }
        bool envia = !apenasGeral;
        // With apenasGeral nothing is asked. Without a confirma the mails go out unasked.
        if (envia && confirma)
            envia = confirma(Linguagens2::Traduz(kObrasPerguntaEnvio).arg(l.obra.obra, l.obra.donoobra));
        // A director missing from the people responsible gets nothing, without a word.
        if (envia && l.temResponsavel) {
            const CorreioSGQ::Envio e =
                CorreioSGQ::EnviaHtml(PastaControlo, *conta, l.email,
                                      AssuntoRelatorioObra(l.obra.obra), bloco, true);
            if (e.semDestinatario)
                obrasMensagem(Linguagens2::Traduz(13703));
            else if (!e.enviado)
                falhas << l.obra.obra + QStringLiteral(" (") + l.email + QStringLiteral("): ") + e.erro;
        }
        // Added whatever the answer was and whether or not the director's mail went out, so the
        // general report covers each work that has a block.
        geral += bloco + QStringLiteral("<br>");
    }
    // Turns each break, tab, break of kObrasQuebra into a single break, which makes the joined
    // report more compact than the separate mails.
    geral.remove(kObrasTab + QStringLiteral("<br>"));
    // This mail is sent even when the list of works was empty or each of them failed.
    const CorreioSGQ::Envio e =
        CorreioSGQ::EnviaHtml(PastaControlo, *conta, conta->emailCompras, AssuntoRelatorioGeralObras(), geral, true);
    if (e.semDestinatario)
        obrasMensagem(Linguagens2::Traduz(13704));
    else if (!e.enviado)
        falhas << conta->emailCompras + QStringLiteral(": ") + e.erro;
    if (!falhas.isEmpty())
        obrasMensagem(Linguagens2::Traduz(kObrasNaoEnviados) + QStringLiteral("\n\n") + falhas.join(QLatin1Char('\n')));
}

} // namespace FuncoesPublicas
