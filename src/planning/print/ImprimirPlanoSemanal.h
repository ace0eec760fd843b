#pragma once

// The weekly plan on paper, from a snapshot of a weekly board: the week's plan (portrait), the
// look-ahead beside the week's plan (landscape), the previous week's analysis with its results,
// reasons and PPC, and the look-ahead of N weeks alone. One site per document, or a run of sites
// in one document for the last two. Each draws on the surface it is given and presents it.

#include "planning/print/FotografiaPlanoSemanal.h"
#include "platform/db/Database.h"
#include "platform/print/PrintSurface.h"

#include <QString>

#include <optional>

class QWidget;

namespace ImprimirPlanoSemanal {

// The week's plan: tasks, goals, days, teams and requirements; plano.ultimaLinha is the last
// grid row taken.
void ImprimirPSemanal(QWidget *janela, print::PrintSurface &documento, const planosemanal::FotografiaPlanoSemanal &plano,
                      bool directo);

// The look-ahead of plano.semanas weeks beside the week's plan, landscape, to the preview.
void ImprimirPlanoDetalhado(QWidget *janela, print::PrintSurface &documento, const planosemanal::FotografiaPlanoSemanal &plano);

// The PPC figures the analysis prints in its heading: the printed week's and the mean of the
// weeks up to it; nothing when not available.
struct FigurasPPC
{
    std::optional<double> semana;
    std::optional<double> media;
};

// The figures of the printed week from the weekly plans of a database (a budget's, or one site's
// of the cost-control database): the week's PPC by the board's rule and the mean of the PPC
// history that ends with that week.
FigurasPPC FigurasDaSemana(db::Database &base, const std::optional<QString> &obra, const QDate &semana);

// The previous week's analysis of one site. In preview each call is a document of its own; a run
// straight to the printer puts its sites one after the other on the same pages, from the call with
// primeiraObra to the one with ultimaObra.
void ImprimirPlanoSemanaAnterior(QWidget *janela, print::PrintSurface &documento,
                                 const planosemanal::FotografiaPlanoSemanal &plano, const QString &director, bool directo,
                                 bool primeiraObra, bool ultimaObra, const FigurasPPC &ppc);

// The look-ahead of plano.semanas weeks of one site; a run of sites begun with primeiraObra puts
// each next site on a new page of the same document, presented with ultimaObra (or PreVisualizar).
void ImprimirPlanoDetalhado5S(QWidget *janela, print::PrintSurface &documento,
                              const planosemanal::FotografiaPlanoSemanal &plano, const QString &director, bool directo,
                              bool primeiraObra, bool ultimaObra);

// Shows a run's document that no call ended; nothing when none is open.
void PreVisualizar();

// Registers the budget board's report keys with the print dialog: "PlanoSemanal1" (the look-ahead
// beside the week's plan), "PlanoSemanal2" (the look-ahead alone), "PlanoSemanal3" (the week's
// plan). They print the open budget board as it is when the dialog's print runs.
void Regista();

// The PPC text of the analysis's heading: the figure with no decimals, or "N/A".
QString TextoPPC(const std::optional<double> &valor);

} // namespace ImprimirPlanoSemanal
