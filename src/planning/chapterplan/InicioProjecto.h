#pragma once

// Moving a plan's project start: every task and sub-task moves with it by the same number of
// calendar days, so the plan keeps its shape. No widgets.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>

namespace planning {

// The first day of the time axis for a project start: a start in the first half of its month
// shows the month before it too.
QDate InicioVisivelPara(const QDate &inicio);

// Moves plan N's start from `antigo`, the start the window showed, to `novo`: the tasks' starts
// move by the days between them but never before `novo`, the sub-tasks' by the same days with no
// floor, and row 17 + N of the budget's properties takes `novo`. Rows without a start stay without
// one. One transaction, only while the plan still starts on `antigo`: when another window moved
// it meanwhile, nothing moves and the answer is a Conflict on "datainicio" with the start stored
// now, so the tasks are never moved twice. A failure leaves the file as it was.
db::SaveResult MudaInicioProjecto(db::Database &orcamento, int planeamentoId, const QDate &antigo, const QDate &novo);

} // namespace planning
