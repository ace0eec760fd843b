#pragma once

// A site's reports as its dashboard and the works register run them: the chart figures of the
// week table, the cost figures worked out by the cost sheet and the monthly results, and the
// one-site report or the site's production line drawn on a run's document.

#include "common/MensagensUtilizador.h"
#include "planning/print/RelatorioObra.h"
#include "planning/siteplans/data/NumerosObra.h"
#include "planning/siteplans/reports/TabelaSemanasObra.h"

#include <functional>

namespace relatoriosobra {

// The week table of obra from its purchases. Throws the database layer's
// error when the cost-control database cannot be read.
TabelaSemanas FigurasGraficos(db::Database &base, const QString &obra, const planocompras::ComprasObra &compras, const QDate &hoje,
                              bool producao);

// The site's cost figures by the cost sheet (left in the program's figures as the sheet leaves
// them) and its months; a part that could not be worked out stays unknown, with why.
struct CustosObra
{
    ImprimirRelatorioObra::FigurasObra figuras;
    std::vector<MesCustos> meses;
    QString semCustos; // why the costs chart is missing; empty when it is drawn
};
// tentaAcesso says whether the outside program's company file, not there at first, can be reached
// after all (the window asks whether to try again).
using TentaAcesso = std::function<bool(const QString &ficheiro)>;
CustosObra CalculaCustos(const QString &pastaControlo, const QString &obra, const QDate &hoje, const TentaAcesso &tentaAcesso);

// The one-site report of obra on its own document, printed at once.
void ImprimeRelatorioObra(ImprimirRelatorioObra::RelatorioObra &relatorio, db::Database &base, const QString &obra,
                          const planocompras::NumerosObra &figuras, const QString &pastaControlo, const QDate &hoje,
                          const TentaAcesso &tentaAcesso);

// The site's production line on the run's document (begun by the first site).
void ImprimeLinhaProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, db::Database &base, const QString &obra,
                          const planocompras::NumerosObra &figuras, const QString &pastaControlo, const QDate &hoje,
                          const TentaAcesso &tentaAcesso);

// The six goals of the cost-control database the reports mark their figures against; a goal it
// does not hold reads 0.
ImprimirRelatorioObra::Metas LeMetas(db::Database &base);

// The start of an all-sites production run: the run marked as under way.
void IniciaRelatorioProducao();
// The end of the run: the closing means on the first page and the document to the printer; a run
// that printed no site prints nothing, gives avisos the message that says so, and answers false.
bool TerminaRelatorioProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, MensagensUtilizador::Mensagens &avisos);

} // namespace relatoriosobra
