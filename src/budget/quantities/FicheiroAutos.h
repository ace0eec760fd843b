#pragma once

// The measurement file (.aut): a copy of a budget's properties and of its bill of quantities,
// each line with its sale unit price, and room for the quantities of 50 measurement reports. The
// lines' prices come from the pricing engine, from the stored rows of the budget the lines come
// from, never from a window.

#include "platform/db/Schema.h"
#include "platform/db/Value.h"

#include <QString>

#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace BasesDeDados {

// One line of a budget with its sale unit price in escudos (Null when the line has no price), as
// the unit-price list shows it.
struct LinhaVenda
{
    db::Value ordem, art, descricao, unidade, quantidade, preco, capitulo, bold;
};

// Every line of the budget file origem in Ordem order, each priced by the pricing engine from the
// file's stored rows.
void PercorreLinhasVenda(db::Database &origem, const std::function<void(const LinhaVenda &)> &linha);

// A quantity rounded to 4 decimals, a half to the even digit; Null stays Null.
db::Value QuantidadeQuatroCasas(const db::Value &quantidade);

// The name as typed, with ".aut" added only when it does not end in it (whatever its case).
QString ComExtensaoAutos(const QString &caminho);

// The two tables of a measurement file: Propriedades and Artigos (110 fields).
const std::vector<db::TableDef> &TabelasFicheiroAutos();

// A new measurement file at caminho, which must not exist, with the properties of the open
// budget (DbOrcamento); complete or not at all, and left closed. An empty path does nothing.
void CriarFicheiroAutos(const QString &caminho);

// The same from the budget file origem, which need not be the open one: a measurement file made
// beside a work's budget.
void CriarFicheiroAutos(const QString &caminho, db::Database &origem);

// Appends every line of the open budget to the measurement file at CaminhoAutos (by default the
// budget's path ending in "aut", made when missing), after the lines already there. Quantities
// are rounded to 4 decimals. One transaction: every line or none.
void AdicionarDadosOrcamento();

// The same from the budget file origem into the measurement file at autos, which must exist.
void AdicionarDadosOrcamento(db::Database &origem, const QString &autos);

// Appends every line of the budget file at caminho, read-only, to the measurement file at
// CaminhoAutos, which must exist; the open budget stays the open one.
void AdicionarDadosOutroOrcamento(const QString &caminho);

} // namespace BasesDeDados
