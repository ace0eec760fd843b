#pragma once

// The span of each summary chapter: from the earliest start to the latest finish of the rows
// under it (chapters that are no summaries and sub-tasks, at any depth), counted in working days.
// Summary chapters under a summary take their span from the same rows, so the order does not
// matter.

#include "planning/schedule/Calendarizador.h"

namespace planning {

class AgregacaoCapitulos
{
public:
    // Gives every summary chapter of the schedule its start, its duration
    // (ContaDiasUteis(start, finish)) and the finish SomaDiasUteis shows for that duration, which
    // may lie past the latest finish under it. When the time axis is given (its first and last
    // day), the span starts from it turned inside out, the earliest start at the axis's last day
    // and the latest finish at its first, as the grid's month headers set it.
    static void aplica(const EstruturaPlano &plano, ResultadoCalendario &resultado, const QDate &inicioEixo = {},
                      const QDate &fimEixo = {});
};

} // namespace planning
