#pragma once

// Copies a budget resource, or an activity with its long text and its whole composition, into the
// open price database, so that later budgets can use it; an activity whose name is longer than the
// price database keeps has it whole as its long text where it has none. Names are matched trimmed
// and without case; what the price database already holds under a name is kept, its price updated
// only when the user says so. The user is asked every price question first; then the copy is
// written in one transaction, and what it did is told after the commit. A failure leaves the price
// database as it was. Only the price database's administrator may copy.

#include "budget/engine/MotorPrecos.h"

#include <QString>

namespace CopiaParaBaseDados {

// The row asked for, as its window holds it: the budget ID of its resource or activity and the
// table set the window reads.
struct Linha
{
    qint64 id = 0;
    bool actividade = false;
    TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::Conjunto::Base;
};

// Runs the copy of the row, asking and telling the user through the message box.
void Copia(const Linha &linha);

} // namespace CopiaParaBaseDados
