/*
 * Works out a site's dashboard figures from its plan: the purchases as they stand on hoje, the
 * planned and rescheduled finish dates, and the delays that RegistarAtrasosObras derives from
 * them. On the way the purchase results are copied into the shared Ind globals, so each call
 * overwrites those of the site before.
 */
#include "planning/siteplans/SiteFigures.h"

#include "common/Globais.h"

namespace planocompras {

void PublicaIndicadoresCompras(const ComprasObra &compras)
{
    IndAtrasoConsultasCompras = compras.atrasoConsultasCompras();
    IndNumConsultasAtrasadas = compras.disponivel ? double(compras.consultasAtrasadas.size()) : -1;
    IndComprasAtrasadas = ComprasObra::Lista(compras.comprasAtrasadas);
    IndConsultasAtrasadas = ComprasObra::Lista(compras.consultasAtrasadas);
    IndComprasProximaSemana = ComprasObra::Lista(compras.comprasProximaSemana);
    // Only the missing-plan case touches this global; with a readable plan it keeps the value it
    // had.
    if (!compras.disponivel)
        IndPercentagemAtraso = -1;
}

SiteFigures SiteFigures::compute(db::Database &base, const QString &obra, const office::ProjectPlan *plano, const QDate &hoje)
{
    SiteFigures figuras;
    if (!plano || !plano->isOpen()) {
        // The empty figures are published too, otherwise the globals would still show the previous
        // site's purchases.
        PublicaIndicadoresCompras(figuras.compras);
        return figuras;
    }
    figuras.disponivel = true;
    figuras.compras = ClassificaCompras(*plano, hoje);
    PublicaIndicadoresCompras(figuras.compras);
    const QDateTime fim = plano->projectFinish();
    if (fim.isValid())
        figuras.f1 = fim.date();
    if (const std::optional<QDateTime> f2 = plano->rescheduledFinish(hoje))
        figuras.f2 = f2->date();
    weeklyplan::AtrasosCompras compras;
    // The -1 that means no figure is not passed on; the field then keeps its default.
    if (figuras.compras.atrasoConsultasCompras() >= 0)
        compras.consultasCompras = figuras.compras.atrasoConsultasCompras();
    compras.compras = ComprasObra::Lista(figuras.compras.comprasAtrasadas);
    figuras.atrasos = weeklyplan::RegistarAtrasosObras(base, obra, figuras.f1, figuras.f2, compras, hoje);
    return figuras;
}

} // namespace planocompras
