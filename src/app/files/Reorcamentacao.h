#pragma once

#include "platform/db/Database.h"

#include <QStringList>

// The re-budgeting copies of a budget's price tables ("RO" followed by the source's name): made
// and filled once, worked on while the re-budgeting mode is on, thrown away by the reset.
namespace Reorcamentacao {

// The nine copies, in the order they are dropped (compositions before what they point at).
const QStringList &Tabelas();

// Every one of the nine copies is in the budget.
bool ConjuntoPresente(db::Database &orcamento);

// Makes the nine copies in the open budget (DbOrcamento), fills them from their sources field by
// field by name and adds pvenda to ROArtigos, all in one transaction: a failure leaves the file
// as it was and reaches the caller as the layer's error. Copies left incomplete by an older file
// are made again from the sources. Refused on a locked or read-only budget.
void Preparar();

// Drops the copies the budget holds, in one transaction.
void Eliminar(db::Database &orcamento);

} // namespace Reorcamentacao
