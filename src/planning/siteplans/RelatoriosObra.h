#pragma once

// A site's reports as its dashboard and the works register run them: the one-site report or the
// site's production line drawn on a run's document, with the charts of its figures.

#include "common/MensagensUtilizador.h"
#include "planning/siteplans/reports/FigurasRelatorioObra.h"

namespace relatoriosobra {

// The one-site report of obra on its own document, printed at once.
void ImprimeRelatorioObra(ImprimirRelatorioObra::RelatorioObra &relatorio, db::Database &base, const QString &obra,
                          const planocompras::NumerosObra &figuras, const QString &pastaControlo, const QDate &hoje,
                          const TentaAcesso &tentaAcesso);

// The site's production line on the run's document (begun by the first site), from its week
// table in production mode and its cost figures (FigurasCustosObras).
void ImprimeLinhaProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, const TabelaSemanas &semanas, const QString &obra,
                          const planocompras::NumerosObra &figuras, const ImprimirRelatorioObra::FigurasObra &custos);

// The end of the run: the closing means on the first page and the document to the printer; a run
// that printed no site prints nothing, gives avisos the message that says so, and answers false.
bool TerminaRelatorioProducao(ImprimirRelatorioObra::RelatorioObra &relatorio, MensagensUtilizador::Mensagens &avisos);

} // namespace relatoriosobra
