#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <vector>

// The versions map of a budget: a comparison map under the reserved name "VERSOES" whose
// articles follow the budget's unit-price list, with price columns per version.
namespace MapaVersoes {

struct Artigo
{
    qint64 id = 0;
    db::Value ordem; // Null when the list shows no number
};

// One row of the unit-price list as its grid shows it: the Id and the order texts.
struct LinhaLista
{
    QString id;
    QString ordem;
};

// The articles of the unit-price list's rows, in their order; rows whose Id is not a number are
// left out, and an order that is not a number is Null.
std::vector<Artigo> ArtigosDasLinhas(const std::vector<LinhaLista> &linhas);
// The same articles read from the budget, in the list's order, for when the list is not open.
std::vector<Artigo> ArtigosDoOrcamento(db::Database &orcamento);

// Makes the reserved map when the budget has none, gives every article its row with its order,
// and removes the rows of articles that left the list; one transaction. The map's Id.
qint64 Actualiza(db::Database &orcamento, const std::vector<Artigo> &artigos);

} // namespace MapaVersoes
