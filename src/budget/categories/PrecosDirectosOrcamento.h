#pragma once

#include "budget/engine/MotorPrecos.h"

#include <QString>

#include <vector>

namespace db {
class Database;
}

// The budget's direct-price categories: what each adds to the budget and the discount applied to
// all the articles of one category.
namespace PrecosDirectosOrcamento {

struct Categoria
{
    qint64 id = 0;
    QString nome;
    double total = 0; // escudos: quantity x direct price over the category's articles, no margin
};

// Every category of the set in ID order with its total, summed from the stored values. In the
// extra-works set the totals are those of proposal's lines alone.
std::vector<Categoria> Categorias(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 proposta = 0);

// Whether an article of the set uses the category. The extra-works set shares its categories
// with the re-budgeting articles and every proposal: a line of any of them counts.
bool CategoriaUsada(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 categoria);

// A total in whole units of the display currency's last decimal: rounded once, so that adding
// the categories' totals gives the budget's to the cent.
qint64 TotalEmCentimos(double escudos);

// The factor a discount of d percent applies to the prices: (100 - d) / 100 for a discount, and
// for a negative d, 100 / (100 + d), which undoes an earlier discount of the same size.
double FactorDesconto(double d);

// The name that records one more discount: the first gets " - desconto d%", each later one
// " +d%" or " -d%". The word is the translated one; a name that starts with it has none yet.
QString NomeComDesconto(const QString &nome, double d);

// Renames the category and multiplies the direct price of all its articles by factor (in the
// extra-works set, of proposal's lines only), in one transaction: a failure leaves both as they
// were. Throws the layer's error.
void AplicaDesconto(db::Database &base, TabelasOrcamento::Conjunto conjunto, qint64 categoria,
                    const QString &novoNome, double factor, qint64 proposta = 0);

} // namespace PrecosDirectosOrcamento
