#pragma once

// The four charts of a site's history, drawn from its week table and its monthly results: the
// purchases planned, ordered and done, the consultations planned and done, the monthly costs and
// the percentages (PPC mean, purchases, consultations, delay), each with its legend at the
// bottom, and their pictures as the site report places them.

#include "planning/print/RelatorioObra.h"
#include "planning/siteplans/reports/TabelaSemanasObra.h"
// Whole, not declared: the charts' owner is destroyed wherever it is held.
#include "platform/ui/Chart.h"

#include <memory>

namespace relatoriosobra {

// Each chart is nothing when it has nothing to draw: the week charts without weeks (or in
// production mode), the costs chart when the monthly results could not be worked out.
struct GraficosObra
{
    std::unique_ptr<ui::Chart> compras;
    std::unique_ptr<ui::Chart> consultas;
    std::unique_ptr<ui::Chart> custos;
    std::unique_ptr<ui::Chart> percentagens;
};

GraficosObra CriaGraficos(const TabelaSemanas &tabela, const std::vector<MesCustos> &custos, bool producao);

// A chart's picture at that size in twips.
QImage Imagem(ui::Chart &grafico, int larguraTwips, int alturaTwips);

// The pictures the site report places; semCustos says why the costs chart is missing.
ImprimirRelatorioObra::Graficos Imagens(const GraficosObra &g, const QString &semCustos);

} // namespace relatoriosobra
