/*
 * Turns the cycles found by the engine into one message, with a line for each between an opening
 * and a closing text. Activities 4, 7, 4 give "4 → 7 → 4", followed by the link and its ends, 7
 * and 4.
 */
#include "budget/engine/AvisoCiclos.h"

#include "common/Linguagens2.h"

#include <QStringList>

QString TextoAvisoCiclos(const std::vector<MotorPrecos::Ciclo> &ciclos)
{
    QStringList linhas;
    for (const MotorPrecos::Ciclo &ciclo : ciclos) {
        const auto n = ciclo.actividades.size();
        // A link needs two ends, and the indices n - 2 and n - 1 below rely on this.
        if (n < 2)
            continue;
        QStringList ids;
        for (qint64 id : ciclo.actividades)
            ids << QString::number(id);
        // The loop ends on the link left out: its last two activities.
        linhas << ids.join(QStringLiteral(" → ")) + QStringLiteral("  (")
                      + Linguagens2::Traduz(5655).arg(ciclo.ligacao).arg(ciclo.actividades[n - 2]).arg(ciclo.actividades[n - 1])
                      + QLatin1Char(')');
    }
    return Linguagens2::Traduz(5125) + QLatin1Char('\n') + linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')
           + Linguagens2::Traduz(5126);
}
