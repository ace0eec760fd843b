#pragma once

// The weekly labour and equipment plans: how many units of each planning resource the tasks use
// in each calendar week (Monday to Sunday) of the plan. No widget.

#include <QDate>
#include <QString>

#include <vector>

namespace planning {

// One assignment of a resource to a task, with the task's dates.
struct UsoRecurso
{
    QString descricao; // compared after trimming spaces, letter case kept
    int tipo = 0;      // 1 labour, 4 equipment
    QDate inicio, fim;
    double quantidade = 0; // rounded to whole units, halves to the even one
    bool permanente = false; // counts over the whole plan, whatever its task's dates
};

struct PlanoSemanalRecursos
{
    QDate primeiraSegunda; // Monday of week 1
    int semanas = 0;       // N
    // One header per column: [0] the month of the project start (the units used before the
    // first full week), [k] the month of week k, k = 1 .. N.
    std::vector<QString> cabecalhos;
    struct Recurso
    {
        QString nome;
        std::vector<int> unidades; // N + 1 entries, as the headers
    };
    std::vector<Recurso> recursos; // in order of first appearance
    // The sum of each column over the resources.
    std::vector<int> totais() const;
};

// The plan of the resources of type `tipo` (1 labour, 4 equipment; anything else lists none)
// from the plan's real start and finish and the project start. The headers are the month of the
// interface language abbreviated, capitalised, "/" and the year.
PlanoSemanalRecursos planoSemanal(const std::vector<UsoRecurso> &usos, int tipo, const QDate &inicioReal,
                                  const QDate &fimReal, const QDate &inicioProjecto);

} // namespace planning
