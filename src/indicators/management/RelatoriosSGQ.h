#pragma once

// The quality system's management reports: the production report (a status table per work under
// planning control, with its late purchases and the preparations still to do), the general report
// (the year's company figures and one status row per work), the weekly report mail, the weekly
// reports of the start-up and the delay summary of one work. The reports are HTML built from
// fixed fragments; every value read from the files goes in HTML-escaped.

#include "common/MensagensUtilizador.h"
#include "indicators/management/ContextoIndicadores.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace FuncoesPublicas {

// A value read from a file, as it goes into a report: HTML-escaped.
QString ValorHtml(const QString &texto);
// A list of names separated by ";": each escaped, one per line.
QString ListaHtml(const QString &texto);

// The works both reports list: active and under planning control, by code; a blank code and the
// code "obra" (any case) are left out.
struct ObraRelatorio
{
    QString obra;
    QString donoobra;
};
std::vector<ObraRelatorio> ObrasDosRelatorios(Contexto &c);

// "RELATÓRIO DE PRODUÇÃO" of the works of diretor (case ignored); an empty name gives every work,
// headed by the all-works late purchases, which it also leaves in IndAnoComprasAtrasadas.
QString GeraRelatorioProducao(Contexto &c, const QString &diretor);
// "RELATÓRIO GERAL": the year's figures, then one status row per work.
QString GeraRelatorioGeral(Contexto &c);

// The delay summary of a work, lines broken by CRLF.
QString TextoResumoAtraso(Contexto &c, const QString &obra);

// The weekly report mail's subject, also of the start-up's weekly reports.
QString AssuntoRelatorioSemanal();

// Mails html as "SGQ: Relatório semanal" to destinatario over the firm's account, high priority;
// false when it did not go, avisos then saying why, for the window to show.
bool EnviaRelatorioSemanal(const QString &html, const QString &destinatario, MensagensUtilizador::Mensagens &avisos);

// The weekly reports of the start-up on the sending computer: the general report to its
// recipient, the production report of every work to the purchasing addresses, and each site
// director with works under planning control whose address is not among those his own. True when
// nothing failed; otherwise avisos says so once, for the window to show. A mail named in enviados
// (when given) is not sent again, and each one the server accepts is added to it at once, and
// guarda told, so that a retry after a failure, or after the program was stopped halfway, sends
// only what did not go.
// All of them wait on the mail server no later than limite (by default LimiteCorreioArranque()
// from the call): the mails not yet tried once it has passed are reported as not sent.
bool EnviaRelatoriosDaSemana(MensagensUtilizador::Mensagens &avisos, QStringList *enviados = nullptr,
                             const std::function<void()> &guarda = {}, std::optional<QDeadlineTimer> limite = std::nullopt);
// The start-up's mails together wait on the mail server EsperaRelatoriosSegundos at most, from
// now: a server that never answers holds the start-up that long. Tests shorten it.
extern int EsperaRelatoriosSegundos;
QDeadlineTimer LimiteCorreioArranque();

// A text read through the program's own files (a report, a delay summary), with the hourglass
// while it is read: the text, or, when its reading failed halfway, nothing and why.
struct Preparado
{
    QString texto;
    std::optional<QString> falha;
};
Preparado PreparaNoPrograma(const std::function<QString(Contexto &)> &gera);

} // namespace FuncoesPublicas
