#pragma once

// The register of a budget's saved plan versions (table Planeamentos): one row per version, the
// newest the only active one, each version a full copy of the plan's seven tables under its
// number (TabelasPlano::forPlan). Every operation that writes more than one row is one transaction,
// the copies included, so a failure leaves the file as it was. No widget.

#include "planning/schedule/TabelasPlano.h"

#include <QString>

#include <vector>

namespace planning {

struct VersaoPlano
{
    qint64 id = 0;
    QString ref;
    QString nome;
    bool ativo = false;
    db::LoadedRecord registo; // the row as read (Ref, Nome), which a save compares with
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
// Deletes the newest version, the one the window showed last (`ultima`, its ID): the one before
// it becomes active; the only one is replaced by a fresh copy of the budget's own plan. The copies
// of a deleted version stay in the file. Gone when that version was deleted meanwhile, Refused
// (with the reason) when another window added one after it: nothing is deleted then.
db::SaveResult eliminaUltimaVersao(db::Database &orcamento, qint64 ultima);
// One typed field of one version as versoesPlano read it: Ref (campoRef) or Nome, only while it
// still holds what was read (Conflict, Gone: nothing written). Saved, the record holds the text
// as read, for the next edit to compare with.
db::SaveResult gravaCampoVersao(db::Database &orcamento, db::LoadedRecord &versao, bool campoRef, const QString &texto);

} // namespace planning
