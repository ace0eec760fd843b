#pragma once

// The purchase plan of a plan version: every planned purchase once, with the latest day it must
// be put to consultation and the latest day it must be awarded, from the earliest start of the
// tasks that need it, and whether each step is done and a comparison map is associated with it.
// No widget.

#include "planning/schedule/TabelasPlano.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace planning {

// How a done mark shows: done, a cross past its deadline, a plain cross.
enum class MarcaCompra { Feita, Atrasada, PorFazer };

struct LinhaCompra
{
    qint64 id = 0;
    QString grupo; // the group's name; empty when the purchase's group is gone
    QString descricao;
    QDate limiteConsulta, limiteAdjudicacao, inicio;
    qint64 prazoConsulta = 0, prazoCompra = 0; // an empty lead time counts 0
    bool consultaEfetuada = false, compraEfetuada = false, temMapa = false;
    MarcaCompra marcaConsulta = MarcaCompra::PorFazer;
    MarcaCompra marcaAdjudicacao = MarcaCompra::PorFazer;
    // The plan's purchase as read (description, lead times, done marks), which a save compares with.
    db::LoadedRecord registo;
};

// The start of a task (sub-task when the flag is set) in the plan as scheduled; none when the
// plan has no such task.
using InicioTarefa = std::function<std::optional<QDate>(qint64 id, bool subTarefa)>;

// Reads the purchases of plan `tabelas` with their links in one query and lists them by
// consultation deadline (ties by ID). A link whose task is no longer in the plan is left out; a
// missing purchase table lists nothing. hoje decides which open steps are late.
std::vector<LinhaCompra> planoCompras(db::Database &orcamento, const TabelasPlano &tabelas, const InicioTarefa &inicioTarefa,
                                      const QDate &hoje);

// A done mark judged against its deadline on `hoje`.
MarcaCompra marcaCompra(bool feita, const QDate &limite, const QDate &hoje);

} // namespace planning
