/*
 * Reads one site's week, freezes it in a snapshot, cuts the snapshot at the last row the chosen
 * printout needs and hands it to the matching drawing routine. A single printout and a run of
 * sites go through the same helpers for these steps. The run keeps reading and drawing apart and
 * holds the snapshots in memory in between. The row limit travels both in the snapshot and in the
 * global UltimaLinhaImprimir, which is rewritten before each site is drawn.
 */
#include "planning/print/ImprimirSemanaObra.h"

#include "common/Globais.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace planosemanal {

namespace {

// A row counts only when its description holds more than blanks, so a look-ahead of blank rows, or
// of no rows, gives false.
bool swpTemAntecipacao(const LinhasSemana &semana)
{
    return std::any_of(semana.antevisao.begin(), semana.antevisao.end(),
                       [](const LinhaAntevisao &r) { return !r.descricao.trimmed().isEmpty(); });
}

LinhasSemana swpLeSemana(db::Database &base, const QString &obra, const QDate &segunda)
{
    const RegistoPlanoSemanal loja(base, obra, RegistoPlanoSemanal::PoliticaEsquema::Existentes);
    return loja.carregaSemana(segunda);
}

FotografiaPlanoSemanal swpFotografa(const LinhasSemana &semana, const PedidoSemanaObra &pedido)
{
    return fotografaSemana(PerfilQuadro::obra(), semana, pedido.segunda, pedido.obra, pedido.semanas, pedido.linhasGrelha);
}

void swpImprime(QWidget *janela, print::PrintSurface &documento, db::Database &base, const PedidoSemanaObra &pedido,
                ImpressaoSemanaObra tipo, FotografiaPlanoSemanal plano)
{
    plano.ultimaLinha = UltimaLinhaDaImpressao(plano, tipo);
    // The global has to match this snapshot before any drawing starts, since each site of a run
    // can end on a different row.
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
    // The week's figures are worked out from the database as an argument, so this kind needs base
    // again after the snapshot was made.
    case ImpressaoSemanaObra::SemanaAnterior:
        ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(janela, documento, plano, pedido.director, pedido.directo,
                                                          pedido.primeiraObra, pedido.ultimaObra,
                                                          ImprimirPlanoSemanal::FigurasDaSemana(base, pedido.obra, pedido.segunda));
        break;
    }
}

} // namespace

int UltimaLinhaDaImpressao(const FotografiaPlanoSemanal &plano, ImpressaoSemanaObra tipo)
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
    // The detailed plan shows both plans side by side, so the longer one decides: last tasks on
    // rows 12 and 20 give 20.
    return std::max(plano.ultimaPreenchida(Coluna::TarefaSemana), plano.ultimaPreenchida(Coluna::Tarefa));
}

FotografiaPlanoSemanal FotografaSemanaObra(db::Database &base, const PedidoSemanaObra &pedido)
{
    return swpFotografa(swpLeSemana(base, pedido.obra, pedido.segunda), pedido);
}

bool FaltaPPCSemanaAnterior(db::Database &base, const QString &obra, const QDate &segunda)
{
    const LinhasSemana anterior = swpLeSemana(base, obra, segunda.addDays(-7));
    // One unevaluated row is enough. A row with no planned day never counts, whatever its result,
    // and a week without rows gives false.
    return std::any_of(anterior.plano.begin(), anterior.plano.end(), [](const LinhaPlanoSemana &r) {
        const bool planeada = std::any_of(r.dias.begin(), r.dias.end(), [](bool d) { return d; });
        const QString ppc = r.ppc.value_or(QString()).trimmed();
        // Only the two final results pass, blanks around them ignored: " 100% " is evaluated,
        // while "50%", an empty text or no value at all is not.
        const bool avaliada = ppc.compare(QLatin1String("100%"), Qt::CaseInsensitive) == 0
                              || ppc.compare(QLatin1String("0%"), Qt::CaseInsensitive) == 0;
        return planeada && !avaliada;
    });
}

void ImprimeSemanaObra(QWidget *janela, print::PrintSurface &documento, db::Database &base, const PedidoSemanaObra &pedido,
                   ImpressaoSemanaObra tipo)
{
    swpImprime(janela, documento, base, pedido, tipo, FotografaSemanaObra(base, pedido));
}

QStringList ImprimeAntecipacaoObras(QWidget *janela, print::PrintSurface &documento, db::Database &base,
                                    const QStringList &obras, const QDate &segunda, int semanas)
{
    // Every week read first: a site that cannot be read leaves no half-printed document.
    std::vector<std::pair<PedidoSemanaObra, FotografiaPlanoSemanal>> impressas;
    for (const QString &obra : obras) {
        PedidoSemanaObra pedido;
        pedido.obra = obra;
        pedido.segunda = segunda;
        pedido.semanas = semanas;
        LinhasSemana semana;
        try {
            semana = swpLeSemana(base, obra, segunda);
        } catch (const std::exception &erro) {
            // Wrapping the error adds the site's code, which the reading error alone need not
            // carry.
            throw FalhaObraImpressao(obra, erro.what());
        }
        if (swpTemAntecipacao(semana))
            impressas.emplace_back(pedido, swpFotografa(semana, pedido));
    }
    QStringList feitas;
    for (std::size_t i = 0; i < impressas.size(); ++i) {
        PedidoSemanaObra &pedido = impressas[i].first;
        // The position is that in the filtered list, not in obras: if the first site has no
        // look-ahead task, the second one begins the document.
        pedido.primeiraObra = i == 0;
        // No site is marked as the last, because the preview is opened once after the loop.
        pedido.ultimaObra = false;
        swpImprime(janela, documento, base, pedido, ImpressaoSemanaObra::Antecipacao, std::move(impressas[i].second));
        feitas << pedido.obra;
    }
    if (!feitas.isEmpty())
        ImprimirPlanoSemanal::PreVisualizar();
    return feitas;
}

} // namespace planosemanal
