#pragma once

// What the unit-price list's copy and paste write into the budget, apart from any window: the
// last copied price cell every instance of the program shares, the copy of one article's
// composition onto others, the article list read from a spreadsheet's copied cells, and the
// prices of a copied column.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace ColagemArtigos {

// The last price (or total) cell copied in any article list of this user: which budget file,
// which list (its article table), which article and which column, and for an extra-works list
// its proposal. Kept in the settings store, so that a price copied in one instance of the program
// is pasted in another.
struct CopiaPreco
{
    QString orcamento;
    QString lista;
    qint64 artigo = 0;
    int coluna = 0;
    qint64 proposta = 0; // 0: a list of the budget itself
    bool operator==(const CopiaPreco &) const = default;
};
// False when the settings file could not be written.
bool GravaCopiaPreco(const CopiaPreco &copia);
// Nothing when no copy was recorded or the value cannot be read.
std::optional<CopiaPreco> LeCopiaPreco();

// Replaces the composition of every target article by a copy of the source's activity and
// resource lines, in the source's order, in one transaction; each target's last-user stamp
// becomes carimbo unless it already is the bare user name. A target that is the source is only
// stamped; with soMudadas, a target whose lines already are the source's (the source itself
// included) is left as it is, stamp and all. Nothing else of a target changes (direct price,
// category, margin, quantity, texts). Returns the number of targets whose lines were replaced.
// Throws the layer's error, NoCurrentRecord when the source or a target is gone; the file is
// then as it was.
int ColaComposicao(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto, qint64 origem,
                   const std::vector<qint64> &alvos, const QString &utilizador, const QString &carimbo,
                   bool soMudadas = false);

// One line of an article list copied from a spreadsheet: code, description, unit, quantity.
struct LinhaExcel
{
    QString art, descricao, unidade;
    std::optional<double> quantidade; // only when the fourth field is a number
};
// The lines of a copied block, split at line breaks and at the first three TABs; missing fields
// are empty, trailing blanks go, an empty text becomes one blank, the code is cut to 30
// characters and the unit to 5. An empty last line (the final line break) is no line.
std::vector<LinhaExcel> LeListaExcel(const QString &texto);
// What a pasted list did: the lines it wrote, or, with nothing written, the articles it would have
// written over that another user typed a description into, or deleted, meanwhile.
struct ListaColada
{
    int escritas = 0;
    // An article no longer blank: its place among the articles given, the description now stored.
    std::vector<std::pair<std::size_t, QString>> escritasEntretanto;
    bool eliminado = false;
    bool colada() const { return escritasEntretanto.empty() && !eliminado; }
};
// Writes the lines over the articles given (their IDs in list order, all of them blank when the
// list read them), from the first on, and adds new level-0 articles after them (of proposal
// proposta in an extra-works list), in one transaction. A line that would leave an article with no
// text and no quantity is not written and takes up no article. An article written over must still
// have a blank description, as stored inside that transaction; otherwise nothing is written.
// Throws the layer's error; the file is then as it was.
ListaColada GravaListaExcel(db::Database &orcamento, const QString &tabela, const std::vector<qint64> &existentes,
                            const std::vector<LinhaExcel> &linhas, qint64 proposta = 0);

// A value of a copied column of prices: a number of the regional settings (grouping and currency
// sign allowed), else a price with a point or a comma before exactly two decimals, grouped with
// the other sign, blanks or nothing, with or without a euro sign, its sign applying to the whole.
// 0 for an empty line; nothing for a text that is neither.
std::optional<double> LePrecoColado(const QString &valor);

} // namespace ColagemArtigos
