#pragma once

// The register of a budget's saved plan versions (table Planeamentos): one row per version, the
// newest the only active one, each version a full copy of the plan's seven tables under its
// number (PlanTables::forPlan). Every operation that writes more than one row is one transaction,
// the copies included, so a failure leaves the file as it was. No widget.

#include "planning/schedule/PlanTables.h"

#include <QString>

#include <vector>

namespace planning {

struct VersaoPlano
{
    qint64 id = 0;
    QString ref;
    QString nome;
    bool ativo = false;
};

// The name of a version made by the program.
QString nomeNovaVersao();

bool temRegistoVersoes(db::Database &orcamento);
// Creates the register with its first version "PG-01" / "Planeamento Geral", active, a copy of
// the budget's own plan (whose missing tables are added first). Nothing when it exists.
void criaRegistoVersoes(db::Database &orcamento);
// The versions in ID order; none without the register.
std::vector<VersaoPlano> versoesPlano(db::Database &orcamento);
// A new version, copy of the newest, the only active one; its ID.
qint64 criaVersao(db::Database &orcamento);
// Deletes the newest version: the one before it becomes active; the only one is replaced by a
// fresh copy of the budget's own plan. The copies of a deleted version stay in the file.
void eliminaUltimaVersao(db::Database &orcamento);
// One typed field of one version, by its ID: Ref (campoRef) or Nome.
void gravaCampoVersao(db::Database &orcamento, qint64 id, bool campoRef, const QString &texto);

} // namespace planning
