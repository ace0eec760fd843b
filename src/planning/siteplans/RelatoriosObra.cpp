/*
 * Gathers a site's week table, cost figures and charts and hands them to relatorio in a fixed
 * order: the page, then its figures, then the end of the document. The one-site report does all of
 * this in one call. A production run is split instead: ImprimeLinhaProducao adds one site and
 * leaves the document open, and TerminaRelatorioProducao closes it after the last.
 */
#include "planning/siteplans/RelatoriosObra.h"

#include "common/Linguagens2.h"
#include "planning/siteplans/GraficosObra.h"

namespace relatoriosobra {

void ImprimeRelatorioObra(ImprimirRelatorioObra::RelatorioObra &relatorio, db::Database &base, const QString &obra,
                          const planocompras::NumerosObra &figuras, const QString &pastaControlo, const QDate &hoje,
                          const TentaAcesso &tentaAcesso)
{
    const TabelaSemanas t = FigurasGraficos(base, obra, figuras.compras, hoje, false);
    const CustosObra custos = CalculaCustosObra(pastaControlo, obra, hoje, tentaAcesso);
    const GraficosObra g = CriaGraficos(t, custos.meses, false);
    const ImprimirRelatorioObra::Graficos imagens = Imagens(g, custos.semCustos);
    // imagens is passed by address, so it has to be a named local that outlives the call.
    relatorio.Imprimir(obra, false, &imagens);
    relatorio.ImprimirDadosObra(FigurasImpressas(custos.figuras, figuras, t.indicadores));
    relatorio.FinalizarRelatorio();
}

void ImprimeLinhaProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, const TabelaSemanas &t, const QString &obra,
                          const planocompras::NumerosObra &figuras, const ImprimirRelatorioObra::FigurasObra &custos)
{
    relatorio.Imprimir(obra, true);
    relatorio.ImprimirDadosProducao(FigurasImpressas(custos, figuras, t.indicadores));
    relatorio.ImprimirLinhaProducao(relatorio.obrasImpressas(), relatorio.posicaoLinhaProducao());
}

bool TerminaRelatorioProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, MensagensUtilizador::Mensagens &avisos)
{
    // When there is no summary to print, FinalizarRelatorio is not reached and the caller gets
    // message 6640 to show.
    if (!relatorio.ImprimirResumoProducao()) {
        avisos.push_back({Linguagens2::Traduz(6640), MensagensUtilizador::Ok});
        return false;
    }
    relatorio.FinalizarRelatorio();
    return true;
}

} // namespace relatoriosobra
