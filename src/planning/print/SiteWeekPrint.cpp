/*
 * Turns a site's week in the database into a printed sheet: the rows are loaded, made into a
 * snapshot, limited to the rows the kind of printout uses, and passed to one of four drawing
 * routines. For a list of sites all loading is finished before the first drawing call, and sites
 * without a look-ahead task drop out on the way. Whoever draws must first set the limit in the
 * snapshot and in the shared UltimaLinhaImprimir, which swpImprime does for both entry points.
 */
#include "planning/print/SiteWeekPrint.h"

#include "common/Globais.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "planning/weeklyplan/WeeklyPlanStore.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace weeklyplan {

namespace {

// Descriptions are trimmed before the test, so a row holding only spaces does not bring a site
// into the run.
bool swpTemAntecipacao(const WeekRows &semana)
{
    return std::any_of(semana.lookAhead.begin(), semana.lookAhead.end(),
                       [](const LookAheadRow &r) { return !r.descricao.trimmed().isEmpty(); });
}

WeekRows swpLeSemana(db::Database &base, const QString &obra, const QDate &segunda)
{
    const WeeklyPlanStore loja(base, obra, WeeklyPlanStore::SchemaPolicy::Existing);
    return loja.loadWeek(segunda);
}

WeeklyPlanSnapshot swpFotografa(const WeekRows &semana, const PedidoSemanaObra &pedido)
{
    return fotografaSemana(BoardProfile::obra(), semana, pedido.segunda, pedido.obra, pedido.semanas, pedido.linhasGrelha);
}

// Takes its own snapshot because it changes ultimaLinha; a caller that is done with its snapshot
// can move it in and spare the copy.
void swpImprime(QWidget *janela, print::PrintSurface &documento, db::Database &base, const PedidoSemanaObra &pedido,
                ImpressaoSemanaObra tipo, WeeklyPlanSnapshot plano)
{
    plano.ultimaLinha = UltimaLinhaDaImpressao(plano, tipo);
    // Replaced on every call, so the limit left by the previous site or kind of printout cannot
    // cut this one short.
    UltimaLinhaImprimir = plano.ultimaLinha;
    switch (tipo) {
    case ImpressaoSemanaObra::PlanoSemanal:
        ImprimirPlanoSemanal::ImprimirPSemanal(janela, documento, plano, pedido.directo);
        break;
    case ImpressaoSemanaObra::PlanoDetalhado:
        ImprimirPlanoSemanal::ImprimirPlanoDetalhado(janela, documento, plano);
        break;
    case ImpressaoSemanaObra::Antecipacao:
        ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(janela, documento, plano, pedido.director, pedido.directo,
                                                       pedido.primeiraObra, pedido.ultimaObra);
        break;
    // FigurasDaSemana is evaluated before the printout is entered, so an exception from it comes
    // before this sheet is drawn.
    case ImpressaoSemanaObra::SemanaAnterior:
        ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(janela, documento, plano, pedido.director, pedido.directo,
                                                          pedido.primeiraObra, pedido.ultimaObra,
                                                          ImprimirPlanoSemanal::FigurasDaSemana(base, pedido.obra, pedido.segunda));
        break;
    }
}

} // namespace

int UltimaLinhaDaImpressao(const WeeklyPlanSnapshot &plano, ImpressaoSemanaObra tipo)
{
    switch (tipo) {
    case ImpressaoSemanaObra::PlanoSemanal:
    case ImpressaoSemanaObra::SemanaAnterior:
        return plano.ultimaPreenchida(Coluna::TarefaSemana);
    case ImpressaoSemanaObra::Antecipacao:
        return plano.ultimaPreenchida(Coluna::Tarefa);
    case ImpressaoSemanaObra::PlanoDetalhado:
        break;
    }
    // Reached for the detailed plan, which takes the later of the two ends: week tasks to row 9
    // and look-ahead tasks to row 4 give 9.
    return std::max(plano.ultimaPreenchida(Coluna::TarefaSemana), plano.ultimaPreenchida(Coluna::Tarefa));
}

WeeklyPlanSnapshot FotografaSemanaObra(db::Database &base, const PedidoSemanaObra &pedido)
{
    return swpFotografa(swpLeSemana(base, pedido.obra, pedido.segunda), pedido);
}

bool FaltaPPCSemanaAnterior(db::Database &base, const QString &obra, const QDate &segunda)
{
    // The Monday passed in is that of the week to be printed; seven days back is the week whose
    // results are checked.
    const WeekRows anterior = swpLeSemana(base, obra, segunda.addDays(-7));
    return std::any_of(anterior.plan.begin(), anterior.plan.end(), [](const WeekPlanRow &r) {
        // A single marked day makes the row planned; a row with none is passed over even if its
        // result is missing.
        const bool planeada = std::any_of(r.dias.begin(), r.dias.end(), [](bool d) { return d; });
        // A missing result becomes an empty text, which matches neither accepted value and so
        // counts as not evaluated.
        const QString ppc = r.ppc.value_or(QString()).trimmed();
        const bool avaliada = ppc.compare(QLatin1String("100%"), Qt::CaseInsensitive) == 0
                              || ppc.compare(QLatin1String("0%"), Qt::CaseInsensitive) == 0;
        return planeada && !avaliada;
    });
}

void SiteWeekPrint(QWidget *janela, print::PrintSurface &documento, db::Database &base, const PedidoSemanaObra &pedido,
                   ImpressaoSemanaObra tipo)
{
    swpImprime(janela, documento, base, pedido, tipo, FotografaSemanaObra(base, pedido));
}

QStringList ImprimeAntecipacaoObras(QWidget *janela, print::PrintSurface &documento, db::Database &base,
                                    const QStringList &obras, const QDate &segunda, int semanas)
{
    // Every week read first: a site that cannot be read leaves no half-printed document.
    std::vector<std::pair<PedidoSemanaObra, WeeklyPlanSnapshot>> impressas;
    // Snapshots are collected in the order of obras, which is also the order of printing and of
    // the list returned. A site listed twice is read and printed twice.
    for (const QString &obra : obras) {
        PedidoSemanaObra pedido;
        pedido.obra = obra;
        pedido.segunda = segunda;
        pedido.semanas = semanas;
        WeekRows semana;
        try {
            // Any standard exception while reading ends the whole run here, with the site's code
            // attached and before any drawing.
            semana = swpLeSemana(base, obra, segunda);
        } catch (const std::exception &erro) {
            throw FalhaObraImpressao(obra, erro.what());
        }
        if (swpTemAntecipacao(semana))
            impressas.emplace_back(pedido, swpFotografa(semana, pedido));
    }
    QStringList feitas;
    for (std::size_t i = 0; i < impressas.size(); ++i) {
        PedidoSemanaObra &pedido = impressas[i].first;
        // Set only now, when it is known which sites remain: of A, B and C with nothing for A, it
        // is B that begins the document.
        pedido.primeiraObra = i == 0;
        pedido.ultimaObra = false;
        // Each snapshot is used once, so it is moved out; the request beside it stays intact and
        // still gives the site's code below.
        swpImprime(janela, documento, base, pedido, ImpressaoSemanaObra::Antecipacao, std::move(impressas[i].second));
        feitas << pedido.obra;
    }
    // With no site drawn there is no document to show, and the empty list tells the caller so.
    if (!feitas.isEmpty())
        ImprimirPlanoSemanal::PreVisualizar();
    return feitas;
}

} // namespace weeklyplan
