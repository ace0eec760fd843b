#pragma once

// The project rows of a budget's properties: row 14 the works deadline, row 17 + N the planning
// start of plan N (0 the budget's own plan, N a plan version). The start is written as an ISO
// date and read in that form or day first, as older files stored it.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace planning {

struct DatasProjecto
{
    int plano = 0;
    QDate inicio;               // the project start of the plan
    bool inicioGuardado = false; // row 17 + N holds a date; when not, the start comes from elsewhere
    QString prazo;              // the deadline as typed, never checked
    bool bloqueado = false;     // the budget's lock flag (row 12)

    // Reads the rows of plan N with one query and writes nothing. A start row that is missing or
    // holds no date reads as the start of the plan before it (plan N - 1, and so on down), else
    // as today.
    static DatasProjecto le(db::Database &orcamento, int planeamentoId);
    // The same from the rows' texts, first row first.
    static DatasProjecto dasLinhas(const QStringList &linhas, int planeamentoId);
};

// Writes the start of plan N, appending the rows an older or shorter table lacks (empty) so that
// the start stands at row 17 + N. One transaction.
void escreveInicioProjecto(db::Database &orcamento, int planeamentoId, const QDate &inicio);

// Writes the works deadline (row 14) over the one the user was shown (`lido`), only while the row
// still holds it: when another window or user changed it meanwhile, nothing is written and the
// answer is a Conflict on "prazo" with the text stored now. One transaction.
db::SaveResult escrevePrazo(db::Database &orcamento, const QString &lido, const QString &novo);

// A stored plan date: ISO (with or without a time) or day first (d-m-y, d/m/y or d.m.y, the year
// in two or four digits); an invalid date when the text is none of these.
QDate leDataPlano(const QString &texto);

} // namespace planning
