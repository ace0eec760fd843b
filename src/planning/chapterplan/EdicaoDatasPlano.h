#pragma once

// What a typed start, finish or duration of a plan row does to the other two: the start never
// before the project's, the finish from the duration in working days, the duration from the
// finish. No widgets: the window hands it the row's three cell texts and stores what comes back.

#include <QDate>
#include <QString>


namespace planning {

// The start, finish and duration cells of one row, as shown (dates as dd-MM-yyyy; typed ones
// are read as stored plan dates are, day first or ISO).
struct DatasCelulas
{
    QString inicio, fim, duracao;
};

enum class ErroDatas {
    Nenhum,
    InicioInvalido,  // the row has no start to count from (and no project start to take)
    FimInvalido,     // the typed finish is not a date
    DuracaoInvalida, // the typed duration is not a whole number of days, 0 or more
    ForaDoIntervalo, // the finish would leave the range of dates
};

// Reworks d after its column `coluna` (ColInicio, ColFim or ColDuracao) was typed:
// - start: a text that is no date, or a date before inicioProjecto, becomes inicioProjecto; the
//   finish follows from the duration;
// - finish: the duration is the working days from the start; a finish before the start becomes
//   the start, with duration 0;
// - duration: the finish follows from it.
// On an error d is left as it came.
ErroDatas RecalculaDatas(int coluna, DatasCelulas &d, const QDate &inicioProjecto);

} // namespace planning
