#pragma once

// Brings resources and activities picked in the price database into a budget. The two files
// share no IDs: a group, resource or activity is matched by name (case ignored, blanks kept as
// typed) with the budget's row of that name, which is reused unchanged, or added when missing.
// Nothing here opens a transaction or tells the user anything: the caller holds one transaction
// around a copy and the link it makes to it, so that both are written or neither.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

#include <stdexcept>

namespace CopiaBaseDados {

// Where the copies go: the budget file and the table set of the composition that takes them.
// Resources and activities of the re-budgeting and extra-works sets live in RORecursos and
// ROActividades; groups always in Grupos (and, while the re-budgeting set exists, a new group
// also in ROGrupos under the same ID, so that the set's relations hold).
struct Destino
{
    db::Database orcamento;
    TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::Conjunto::Base;
};

// The price database holds an activity that contains itself: copying it would put the same loop
// into the budget. The caller rolls back and tells the user, naming the activity.
class CicloNaBaseDados : public std::runtime_error
{
public:
    explicit CicloNaBaseDados(const QString &actividade)
        : std::runtime_error("the price database's activities form a loop"), nome(actividade)
    {
    }
    QString nome;
};

// The budget's group of the name that price-database group has; added when the budget has none.
// A group ID the price database does not hold throws the layer's error.
qint64 ProcuraGrupoOrcamento(const Destino &destino, db::Database &baseDados, qint64 grupoBaseDados);

// The budget's resource of that name; when there is none, a new one with these values (price in
// escudos, as stored), in the group of the same name as the price-database group grupoBaseDados.
qint64 CopiaRecursoDaBaseDados(const Destino &destino, db::Database &baseDados, int tipo, qint64 grupoBaseDados,
                               const QString &nome, const QString &unidade, double precoUnitario, const QString &data);

// The budget's activity of that name; when there is none, a new one with the long text and the
// composition of the price-database activity idBaseDados: its resources and, depth first, its
// sub-activities, each matched by name in turn, with the quantities of the price database. An
// activity met twice in the tree is copied once and linked twice. Throws CicloNaBaseDados when the
// tree leads back into an activity being copied.
qint64 CopiaActividadeDaBaseDados(const Destino &destino, db::Database &baseDados, qint64 idBaseDados,
                                  qint64 grupoBaseDados, const QString &nome, const QString &unidade);

} // namespace CopiaBaseDados
