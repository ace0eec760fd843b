/*
 * Builds the HTML message about sites with open complaints and mails it to the quality address of
 * the mail account. The complaints up to the given day are loaded once for the average time and
 * the summary by site, then each site with open ones has its own complaints fetched for the detail
 * lines. Sending reloads the control folder and reads the account first, so the complaints file is
 * not touched when no account is configured. Each failure adds one message to avisos and returns
 * false.
 */
#include "indicators/management/ReclamacoesEmail.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "firm/DefinicoesPrograma.h"
#include "indicators/management/CorreioSGQ.h"
#include "indicators/management/RelatoriosSGQ.h"
#include "quality/data/Reclamacoes.h"

#include <QDebug>

namespace FuncoesPublicas {

namespace {

constexpr int kReclamacoesNaoEnviado = 6384;
constexpr int kReclamacoesDadosIlegiveis = 6387;
constexpr int kReclamacoesSemConfiguracao = 6394;

// A description on one line, as the site's complaints show it.
QString reclamacoesUmaLinha(const QString &texto)
{
    // A blank line between paragraphs would give two bars in a row, so the second replacement
    // joins them: "A", an empty line and "B" come out as "A| B".
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("| "));
    t.replace(QStringLiteral("| | "), QStringLiteral("| "));
    return t;
}

} // namespace

QString GeraHtmlReclamacoes(const QString &pastaControlo, const QDate &hoje)
{
    db::Database ficheiro = Reclamacoes::Abre(pastaControlo);
    const std::vector<Reclamacoes::Reclamacao> lista = Reclamacoes::AteMes(ficheiro, hoje);
    QString h = QStringLiteral("<font size='2' face='Arial'><div style='color:red;'><b>") + Linguagens2::Traduz(16138) + QStringLiteral(" <br>")
                + ValorHtml(Reclamacoes::TextoTempoMedio(Reclamacoes::MediaPonderada(lista, hoje))) + QStringLiteral("</b></div>");
    for (const Reclamacoes::LinhaObra &l : Reclamacoes::PorObra(lista, hoje)) {
        // A site whose complaints are all closed gets no heading and no lines.
        if (l.abertas <= 0)
            continue;
        // Without a current time the bold figure is left blank rather than shown as 0.
        const QString tempo = l.tempoActual ? FormataNumero(*l.tempoActual, 0) : QString();
        h += QStringLiteral("<br><br><b>") + ValorHtml(l.obraref) + QStringLiteral("-") + ValorHtml(l.obra) + QStringLiteral(": ")
             + Linguagens2::Traduz(l.abertas == 1 ? 16139 : 16140).arg(l.abertas) + QStringLiteral(" ") + Linguagens2::Traduz(16141)
             + QStringLiteral(" <b>") + tempo + QStringLiteral("</b> ") + Linguagens2::Traduz(16142) + QStringLiteral("</b>");
        for (const Reclamacoes::Reclamacao &r : Reclamacoes::DaObra(ficheiro, l.obraref)) {
            // A complaint already communicated is left out. The number in the heading comes from
            // the site summary, not from counting these lines.
            if (r.datacomunicacao)
                continue;
            h += r.naoconformidade == 1 ? QStringLiteral("<br>&nbsp&nbsp&nbsp(N/C) ") : QStringLiteral("<br>&nbsp&nbsp&nbsp ");
            // The line breaks are replaced before escaping, so the description reaches the mail as
            // plain text on one line.
            h += TextoDataCurta(r.data) + QStringLiteral(": ") + ValorHtml(reclamacoesUmaLinha(r.descricao));
            // dataconclusao is tested as text, so one holding only spaces counts as not concluded.
            if (!r.dataconclusao.trimmed().isEmpty())
                h += QStringLiteral(" <b>") + Linguagens2::Traduz(16143) + QStringLiteral("</b>");
        }
    }
    return h + QStringLiteral("<br><br>") + Linguagens2::Traduz(16144);
}

QString AssuntoObrasEmReclamacao()
{
    return Linguagens2::Traduz(16145);
}

bool EnviaObrasEmReclamacao(MensagensUtilizador::Mensagens &avisos, QDeadlineTimer limite)
{
    const auto reclamacoesMensagem = [&avisos](const QString &texto) { avisos.push_back({texto, MensagensUtilizador::Ok}); };
    // PastaControlo is shared by the program and is updated here before the account, the
    // complaints and the mail use it.
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"), PastaControlo);
    const std::optional<CorreioSGQ::Conta> conta = CorreioSGQ::LeConta(PastaControlo);
    if (!conta) {
        reclamacoesMensagem(Linguagens2::Traduz(kReclamacoesSemConfiguracao));
        return false;
    }
    QString html;
    // The whole message is built before anything is sent, so a read error never leaves half a
    // mail.
    try {
        html = GeraHtmlReclamacoes(PastaControlo, Relogio::Hoje());
    } catch (const std::exception &erro) {
        qWarning() << "The works under complaint could not be read:" << erro.what();
        reclamacoesMensagem(Linguagens2::Traduz(kReclamacoesDadosIlegiveis).arg(Linguagens2::CausaTraduzida(erro)));
        return false;
    }
    const CorreioSGQ::Envio e = CorreioSGQ::EnviaHtml(PastaControlo, *conta, conta->emailQualidade,
                                                      AssuntoObrasEmReclamacao(), html, false, limite);
    // Tested before enviado so that a missing addressee gets its own message instead of the
    // general sending failure.
    if (e.semDestinatario)
        reclamacoesMensagem(Linguagens2::Traduz(13702));
    else if (!e.enviado)
        reclamacoesMensagem(Linguagens2::Traduz(kReclamacoesNaoEnviado).arg(conta->emailQualidade, e.erro));
    return e.enviado;
}

} // namespace FuncoesPublicas
