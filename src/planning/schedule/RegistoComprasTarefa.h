#pragma once

// The purchases of one task of a chapter plan: the plan keeps its own copy of each purchase of the
// price database it uses (under the same ID, one per plan) and links tasks to those copies. Group
// names are found through maps built once per read. Every write that touches more than one row is
// one transaction. No widget.

#include "planning/schedule/EstruturaPlano.h"
#include "planning/schedule/TabelasPlano.h"

#include <QString>

#include <optional>
#include <vector>

namespace planning {

struct CompraPlano
{
    qint64 id = 0;
    QString grupo; // the group's name; empty when the purchase has none or its group is gone
    QString descricao;
    qint64 prazoConsulta = 0;
    qint64 prazoCompra = 0;
    db::LoadedRecord registo; // the row as read, which a save compares with
};

// The price database's purchases by group and name.
std::vector<CompraPlano> comprasBase(db::Database &base);
// The task's purchases (the plan's copies it links to) by group and name.
std::vector<CompraPlano> comprasTarefa(db::Database &orcamento, const TabelasPlano &tabelas, const IdNo &tarefa);

// Links the price database's purchase to the task, copying it into the plan first when the plan
// lacks it (into the budget's group of exactly the same name, or none). False, with nothing
// written, when the task has it already. One transaction.
bool anexaCompra(db::Database &orcamento, db::Database &base, const TabelasPlano &tabelas, const IdNo &tarefa, qint64 compra);
// Takes the purchase off the task; the plan's copy stays.
void desanexaCompra(db::Database &orcamento, const TabelasPlano &tabelas, const IdNo &tarefa, qint64 compra);
// One edited field (descricao, prazoconsulta or prazocompra) of the plan's copies as
// comprasTarefa read them, in one transaction, only while each still holds what was read: one
// another window changed (Conflict) or deleted (Gone) meanwhile leaves all of them as stored.
db::SaveResult gravaCampoCompras(db::Database &orcamento, std::vector<db::LoadedRecord> compras, const QString &campo, const db::Value &valor);
// The price database's groups in ID order (ID, name).
std::vector<std::pair<qint64, QString>> gruposBase(db::Database &base);
// A new purchase of the price database (a name left empty is stored as one blank, a lead time
// without value as Null); its ID.
qint64 criaCompraBase(db::Database &base, std::optional<qint64> grupo, const QString &nome, std::optional<qint64> prazoConsulta,
                      std::optional<qint64> prazoCompra);
// Deletes a purchase from the price database; the plans' copies and links stay.
void eliminaCompraBase(db::Database &base, qint64 compra);

} // namespace planning
