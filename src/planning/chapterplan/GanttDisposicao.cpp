/*
 * Lays the months out as columns of whole twips, places dates on them and finds rows by height.
 * Column edges come from summing rounded widths, whereas dates use one average scale computed once
 * the last month is in, so the two can differ slightly.
 */
#include "planning/chapterplan/GanttDisposicao.h"

#include "common/Linguagens2.h"

#include <algorithm>
#include <cmath>

namespace planning {

EixoMeses EixoMeses::constroi(const QDate &inicioVisivel, const QDate &fimVisivel, int larguraMesBase, int maximoMeses)
{
    EixoMeses e;
    if (!inicioVisivel.isValid())
        return e;
    QDate m(inicioVisivel.year(), inicioVisivel.month(), 1);
    const double porDia = double(larguraMesBase) / m.daysInMonth();
    // The body runs once before the test, so an invalid or earlier finish still gives one month.
    do {
        if (e.meses() >= maximoMeses) {
            e.m_cortado = true;
            break;
        }
        // Each month in proportion to its days against the first month's, to the nearest twip.
        const int w = int(std::nearbyint(m.daysInMonth() * porDia));
        e.m_meses.push_back(m);
        e.m_esquerdas.push_back(e.m_total);
        e.m_larguras.push_back(w);
        e.m_total += w;
        m = m.addMonths(1);
    } while (m.isValid() && fimVisivel.isValid() && m <= fimVisivel);
    e.m_k = double(e.m_total) / double(e.primeiro().daysTo(e.fim()));
    return e;
}

// Dates before the axis give a negative x.
int EixoMeses::posicao(const QDate &data) const
{
    return int(std::nearbyint(double(primeiro().daysTo(data)) * m_k));
}

QString EixoMeses::cabecalho(int i) const
{
    return Linguagens2::FormataData(mes(i), QStringLiteral("MMM/yyyy"));
}

int GanttDisposicao::primeiraLinhaAbaixo(int y) const
{
    // Row tops grow with the rows, and so do their bottoms.
    int lo = 0, hi = int(topos.size());
    // Rows before lo end at or above y; with heights of 300, y = 300 gives row 1, not row 0.
    while (lo < hi) {
        const int meio = lo + (hi - lo) / 2;
        if (topos[std::size_t(meio)] + alturas[std::size_t(meio)] <= y)
            lo = meio + 1;
        else
            hi = meio;
    }
    return lo;
}

} // namespace planning
