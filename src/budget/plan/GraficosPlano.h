#pragma once

// The plan's views that the work-plan memoranda show as charts: the name the plan stores each
// under, which picks the view, and the chart as the user is told of it in the program's language.

#include <QString>

namespace GraficosPlano {

// The labour chart, the weekly equipment chart and the chart of the critical tasks and items.
QString MaoObra();
QString EquipamentosSemanal();
QString TarefasCriticas();

// The chart a view pictures, in the program's language; empty for a view the memoranda do not show.
QString Descricao(const QString &vista);

} // namespace GraficosPlano
