#include "planning/siteplans/RelatoriosObra.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/siteplans/GraficosObra.h"

namespace relatoriosobra {

void ImprimeRelatorioObra(ImprimirRelatorioObra::RelatorioObra &relatorio, db::Database &base, const QString &obra,
                          const planocompras::NumerosObra &figuras, const QString &pastaControlo, const QDate &hoje,
                          const TentaAcesso &tentaAcesso)
{
    ModoRelatorioObra = true;
    ModoRelatorioVariasObras = false;
    ModoRelatorioProducao = false;
    RelatorioSemImpressao = false;
    const TabelaSemanas t = FigurasGraficos(base, obra, figuras.compras, hoje, false);
    const CustosObra custos = CalculaCustos(pastaControlo, obra, hoje, tentaAcesso);
    const GraficosObra g = CriaGraficos(t, custos.meses, false);
    const ImprimirRelatorioObra::Graficos imagens = Imagens(g, custos.semCustos);
    relatorio.Imprimir(obra, false, &imagens);
    relatorio.ImprimirDadosObra(FigurasImpressas(custos, figuras, t.indicadores));
}

void ImprimeLinhaProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, db::Database &base, const QString &obra,
                          const planocompras::NumerosObra &figuras, const QString &pastaControlo, const QDate &hoje,
                          const TentaAcesso &tentaAcesso)
{
    ModoRelatorioObra = false;
    ModoRelatorioVariasObras = true;
    ModoRelatorioProducao = true;
    RelatorioSemImpressao = false;
    const TabelaSemanas t = FigurasGraficos(base, obra, figuras.compras, hoje, true);
    const CustosObra custos = CalculaCustos(pastaControlo, obra, hoje, tentaAcesso);
    relatorio.Imprimir(obra, true);
    relatorio.ImprimirDadosProducao(FigurasImpressas(custos, figuras, t.indicadores));
    relatorio.ImprimirLinhaProducao(relatorio.obrasImpressas(), relatorio.posicaoLinhaProducao());
}

void IniciaRelatorioProducao()
{
    IniciarDocumento = true;
    RelatorioProducaoEmCurso = true;
}

bool TerminaRelatorioProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, MensagensUtilizador::Mensagens &avisos)
{
    RelatorioProducaoEmCurso = false;
    IniciarDocumento = false;
    if (!relatorio.ImprimirResumoProducao()) {
        avisos.push_back({Linguagens2::Traduz(6640), MensagensUtilizador::Ok});
        return false;
    }
    relatorio.FinalizarRelatorio();
    return true;
}

} // namespace relatoriosobra
