/*
 * Spreads the tasks' resource uses over calendar weeks, giving one row of whole units per resource
 * name. planoSemanal first fixes the Monday of week 1, the number of weeks and the headers, then
 * adds each use to the columns it overlaps. Headers and unit rows share one layout, column 0 for
 * the time before week 1 and column k for week k, and totais sums along it.
 */
#include "planning/schedule/SemanasRecursos.h"

#include "common/Linguagens2.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace planning {

namespace {

// Division rounded down, where C++ rounds towards zero: -3 by 7 gives -1, not 0. Dates before week
// 1 depend on it. b must not be 0.
qint64 divideAbaixo(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

QString cabecalhoMes(const QDate &data)
{
    QString texto = Linguagens2::FormataData(data, QStringLiteral("MMM/yyyy"));
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

} // namespace

std::vector<int> PlanoSemanalRecursos::totais() const
{
    std::vector<int> t(std::size_t(semanas + 1), 0);
    for (const Recurso &r : recursos)
        for (std::size_t c = 0; c < r.unidades.size() && c < t.size(); ++c)
            t[c] += r.unidades[c];
    return t;
}

PlanoSemanalRecursos planoSemanal(const std::vector<UsoRecurso> &usos, int tipo, const QDate &inicioReal,
                                  const QDate &fimReal, const QDate &inicioProjecto)
{
    PlanoSemanalRecursos p;
    if (!inicioReal.isValid() || !fimReal.isValid())
        return p;
    // Week 1 is the one after the first Sunday of the start month; the plan ends with the last
    // Sunday of the finish month.
    QDate domingo(inicioReal.year(), inicioReal.month(), 1);
    // Qt numbers Sunday 7, so a month that opens on Sunday moves by 0 days. 1 May 2024, a
    // Wednesday (3), moves 4 days to Sunday the 5th, and week 1 starts on the 6th.
    domingo = domingo.addDays((7 - domingo.dayOfWeek()) % 7);
    p.primeiraSegunda = domingo.addDays(1);
    QDate ultimoDomingo = QDate(fimReal.year(), fimReal.month(), 1).addMonths(1);
    ultimoDomingo = ultimoDomingo.addDays(-(ultimoDomingo.dayOfWeek() % 7));
    const qint64 m1 = p.primeiraSegunda.toJulianDay();
    // From Monday 6 May to Sunday 30 June 2024 are 55 days, and 55 / 7 + 1 gives 8 weeks. A finish
    // month before the start month gives 0, leaving just column 0.
    p.semanas = ultimoDomingo < p.primeiraSegunda ? 0 : int((ultimoDomingo.toJulianDay() - m1) / 7 + 1);
    p.cabecalhos.reserve(std::size_t(p.semanas + 1));
    p.cabecalhos.push_back(cabecalhoMes(inicioProjecto.isValid() ? inicioProjecto : inicioReal));
    // A week takes the month of its Monday, so 29 July to 4 August is headed July.
    for (int k = 1; k <= p.semanas; ++k)
        p.cabecalhos.push_back(cabecalhoMes(p.primeiraSegunda.addDays(7 * (k - 1))));

    std::unordered_map<QString, std::size_t> porNome;
    for (const UsoRecurso &u : usos) {
        if (tipo != 1 && tipo != 4)
            break;
        if (u.tipo != tipo)
            continue;
        const QString nome = u.descricao.trimmed();
        // The map holds positions, not pointers, because the vector may move its rows as it grows.
        // The row is made before the dates are checked, so a resource without valid dates still
        // shows, with zeros.
        auto [it, novo] = porNome.emplace(nome, p.recursos.size());
        if (novo)
            p.recursos.push_back({nome, std::vector<int>(std::size_t(p.semanas + 1), 0)});
        const QDate inicio = u.permanente ? inicioReal : u.inicio;
        const QDate fim = u.permanente ? fimReal : u.fim;
        if (!inicio.isValid() || !fim.isValid())
            continue;
        const int q = int(std::nearbyint(u.quantidade));
        std::vector<int> &unidades = p.recursos[it->second].unidades;
        // What the task uses before the first full week.
        if (p.primeiraSegunda > inicio && !(inicioProjecto.isValid() && fim < inicioProjecto))
            unidades[0] += q;
        // The weeks the period overlaps: Mk + 7 > start and Mk <= end.
        const qint64 s = inicio.toJulianDay(), e = fim.toJulianDay();
        // With a start 9 days and an end 14 days after the first Monday, kMin is 0 + 2 = 2 and
        // kMax is 2 + 1 = 3. An end 3 days before it gives kMax 0, so no week is counted. A use
        // that starts earlier and runs into week 1 counts in column 0 and in its weeks.
        const qint64 kMin = std::max<qint64>(divideAbaixo(s - 7 - m1, 7) + 2, 1);
        const qint64 kMax = std::min<qint64>(divideAbaixo(e - m1, 7) + 1, p.semanas);
        for (qint64 k = kMin; k <= kMax; ++k)
            unidades[std::size_t(k)] += q;
    }
    return p;
}

} // namespace planning
