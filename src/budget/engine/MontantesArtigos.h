#pragma once

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

// Whether a change to a composition keeps every article's amount one the totals can add exactly.
// A resource's price or a link's quantity reaches every article that uses it, directly or through
// activities at any depth: the articles are priced by the engine with the change in place.
namespace MontantesArtigos {

// Whether, once field campo of the row id of tabela (the base table's name: "Recursos",
// "ActvRecursos", "ArtgActividades", …, taken in the set conjunto) holds valor, every article
// whose amount the change moves keeps its cost and sale amounts (quantity x unit cost, times the
// margin) within the amount limit. The change is priced inside a transaction that is always
// rolled back: nothing stays written. A base without articles (a price database) accepts.
// Throws the layer's error.
bool AlteracaoAceite(db::Database &base, TabelasOrcamento::Conjunto conjunto, const QString &tabela, qint64 id,
                     const QString &campo, const db::Value &valor);

} // namespace MontantesArtigos
