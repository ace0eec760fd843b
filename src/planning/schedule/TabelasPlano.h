#pragma once

// The tables of a chapter plan in the budget file: the live ones of the budget's own plan (plan 0)
// and the copies of each saved plan version N, named "PT" + table name + N. The fields and indexes
// come from the one description in storage/EsquemaFicheiros, so the upgrade here and every
// creator agree.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace planning {

struct TabelasPlano
{
    int plano = 0;
    QString artigos;
    QString subTarefas;
    QString sucessoras;
    QString recursosPlaneamento;
    QString tarefasRecursos;
    QString comprasPlaneamento;
    QString tarefasCompras;

    // The names of plan N: the live tables for 0, the "PT" copies for N > 0. A negative number is
    // refused with the layer's error (InvalidName): no name is ever made from anything else.
    static TabelasPlano doPlaneamento(int planeamentoId);
    // The seven names, Artigos first, in the order a copy makes them.
    QStringList todas() const;
};

// True when nothing may be written to the budget: opened read-only, or its lock flag is set.
bool orcamentoBloqueado(db::Database &orcamento);

// Saves several rows a dialog read (a selection edited at once) in one transaction, each only in
// the fields its user changed and only while each still holds what was read: the first that
// another window changed or deleted meanwhile answers, and then none of them is written and the
// records are left as they were read. Saved, each holds what it wrote as read.
db::SaveResult gravaRegistos(db::Database &base, std::vector<db::LoadedRecord> &registos);

// Gives the live tables what the chapter plan reads: each of the six plan tables the file lacks
// (in the order SubTarefas, RecursosPlaneamento, TarefasRecursos, Sucessoras,
// ComprasPlaneamento, TarefasCompras), the field permanente of an older TarefasRecursos, and the
// planning fields of Artigos (datainicio, duracao, datainiciomaistarde, distribuicao_pagamentos,
// distribuicao_recursos). A plan version's copies are never upgraded. All in one transaction:
// on an error nothing is added and the layer's error reaches the caller. A locked budget is left
// alone: the plan is then computed without the tables. Returns the tables and fields added, as
// "Table" or "Table.field".
QStringList garanteTabelas(db::Database &orcamento);

// Makes plan version `target` (> 0) a copy of plan `source` (0 for the live tables, or another
// version): the seven tables with their fields, indexes, rows, IDs and counters, so that a row
// added to a copy later gets a new ID of its own. Copies left from an earlier version `target`
// are dropped first. One transaction: on any error (a missing source table, a locked budget) the
// file is left as it was and the layer's error reaches the caller.
void copiaPlano(db::Database &orcamento, int origem, int destino);

} // namespace planning
