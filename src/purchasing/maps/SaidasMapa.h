#pragma once

// What a comparison map hands to other parts of the program, without any window: its purchase
// lines as a workbook, and one proposal's unit prices as direct prices of the budget.

#include "platform/db/Database.h"
#include "platform/office/Workbook.h"

#include <QString>

#include <optional>

class ModeloMapaComparativo;

namespace SaidasMapa {

// The map's purchase lines (code, description, unit as texts, the priced quantity as a number)
// under the list's titles and formats. Row i of the map lands on sheet row 2 x (i + 2): the
// editor's two hidden rows keep their places, and an empty row stands between two lines.
office::WorkbookWriter LivroMapa(const ModeloMapaComparativo &modelo);
// The chosen name with ".xlsx" added unless it already ends so, whatever the case.
QString CaminhoLivro(const QString &escolhido);

// The direct-price category of one proposal: "(MC)-<editor caption> - <proposal>".
QString NomeCategoria(const QString &tituloEditor, const QString &proposta);
// The longest name a direct-price category takes.
inline constexpr int ComprimentoCategoria = 100;
// The first category of that exact name.
std::optional<qint64> ProcuraCategoria(db::Database &orcamento, const QString &nome);

struct ResultadoPrecos
{
    qint64 categoria = 0;
    int artigos = 0;              // budget articles given a direct price
    bool linhasAdicionais = false; // the map holds additional lines, which carry no budget article
};

// In one transaction: finds the category named nomeCategoria or adds it, then gives every budget
// article of the map that the proposal prices (stored price, not 0) that price times divisor as
// its direct price in the category, and the map's purchase cost of the article that price. Rows
// the proposal leaves unpriced keep what they had; rows whose article is gone are skipped. Throws
// the layer's error with the file left as it was.
ResultadoPrecos ExportaPrecosProposta(db::Database &orcamento, qint64 mapa, const QString &empresa,
                                      const QString &nomeCategoria, double divisor);

} // namespace SaidasMapa
