#pragma once

// The schedule of a chapter plan on the working-day calendar: every task's and sub-task's start
// through its links, the project finish, every latest start, and so the critical tasks. One sweep
// forward and one backward over the network in its order: each link is followed once, and the
// dates are those of following every path of links until nothing moves.

#include "planning/schedule/GrafoPlanoCapitulos.h"

namespace planning {

struct DatasNo
{
    QDate inicio;          // the start the plan shows (for a summary chapter, after the roll-up)
    qint64 duracao = 0;    // working days (0 for a summary chapter until the roll-up)
    QDate fim;             // SomaDiasUteis(duracao, inicio); invalid when out of range
    QDate inicioMaisTarde; // invalid when out of range
};

struct ResultadoCalendario
{
    std::vector<DatasNo> nos; // by outline row
    QDate fimProjecto;          // the latest finish, never before the project start
    // Rows whose dates left the range of dates somewhere: they are named, the rest is scheduled.
    std::vector<int> foraDoIntervalo;

    // A task is critical when its latest start is not after its start.
    bool critico(int linha) const;
};

class Calendarizador
{
public:
    // inicioProjecto: the start given to linked chapters and to chapters without a start (with
    // 20 days); inicioReal: the earliest the project can finish (the start as the plan was
    // opened). Sub-tasks without a start take the project start too, and any row without a
    // duration 20 days.
    static ResultadoCalendario calcula(const EstruturaPlano &plano, const GrafoPlanoCapitulos &grafo, const QDate &inicioProjecto,
                              const QDate &inicioReal);
};

// The duration a row without one is given, and a chapter without a start.
constexpr qint64 kDuracaoPorOmissao = 20;

} // namespace planning
