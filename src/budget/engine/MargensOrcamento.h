#pragma once

// The budget's margins, by cost class and by chapter: what the two margin windows read and write,
// with no window in sight.
//
// By cost class: six multipliers, one per resource type (Recursos.Tipo 0 to 4) and one for
// direct prices, kept in rows 6 to 11 of Propriedades as locale-free number texts. Applying them
// gives each article the cost-weighted mean of the multipliers over its own unit-cost
// composition.
//
// By chapter: table MargensCapitulos keeps one margin per chapter, keyed by the heading's
// Artigos.ID in field Artigo, so that inserting or removing chapters never moves a margin to
// another chapter. A table from an older version has no keys: its rows belong to the chapters
// by position until the first write binds them all to their chapters at once.

#include "budget/engine/ResumoCapitulos.h"
#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace MargensTipo {

constexpr int NumClasses = MotorPrecos::NumTiposRecurso + 1; // the types, then direct prices
constexpr int ClassePrecosDirectos = MotorPrecos::NumTiposRecurso;
using Multiplicadores = std::array<double, NumClasses>;

// A stored multiplier: a number in either form ("1.2" or "1,2"); none when empty or no number.
std::optional<double> LeMultiplicador(const QString &texto);
// The text a multiplier is stored as, without locale.
QString TextoMultiplicador(double valor);

// The budget's multipliers: rows 6 to 11 of Propriedades; a row that holds no number stands for
// 1, and a row the table does not reach keeps the value of semLinhas. Reads only.
Multiplicadores Le(db::Database &orcamento, const Multiplicadores &semLinhas);

// Every function below covers the budget's own articles, or with a proposal (TMArtigos.TMID) that
// extra-works proposal's lines, priced on the re-budgeting set; the six multipliers are the
// budget's either way.

// The whole budget's cost of each class, escudos: quantity x unit cost by type over every
// article, and the direct prices of the articles whose category exists.
struct Custos
{
    MotorPrecos::CustosPorTipo tipo{};
    double precosDirectos = 0;
    std::vector<MotorPrecos::Ciclo> ciclos; // loops met in the activity links
};
Custos CustosOrcamento(db::Database &orcamento, qint64 proposta = 0);

// How many articles the margins are applied to.
int NumeroArtigos(db::Database &orcamento, qint64 proposta = 0);

// The margin an article's unit costs by type and direct price give, rounded to three decimals;
// none when it has no cost to weigh (its margin stays as it is).
std::optional<double> MargemArtigo(const MotorPrecos::CustosPorTipo &custos, double precoDirecto,
                                   const Multiplicadores &m);

// What applying did: Saved, or a Conflict over the multiplier of class classe, which its user
// changed and another user changed meanwhile, with the value now stored; nothing written then.
struct Aplicacao
{
    db::SaveResult resultado;
    int classe = -1;
    Multiplicadores aplicados{}; // Saved: the multipliers the articles' margins come from
};

// Applies the multipliers its user changed from lidos (the ones the window read) over the ones
// stored, read again inside one transaction, and gives every article as stored the margin they
// give, and keeps the six: all or nothing. A multiplier its user left as read is the one stored
// now; the margin rows an older table lacks are added. progresso, when given, hears each article
// priced (done, of total). Throws the layer's error.
Aplicacao Aplica(db::Database &orcamento, const Multiplicadores &lidos, const Multiplicadores &m,
                 const std::function<void(int feito, int total)> &progresso = {}, qint64 proposta = 0);

} // namespace MargensTipo

namespace MargensCapitulos {

// The margin of each heading of the summary, in its order (1 where none is kept), and whether the
// table still matches its rows by position. Reads only; a missing table gives 1 everywhere.
struct Margens
{
    std::vector<double> porCapitulo;
    bool posicional = false;
};
Margens Le(db::Database &orcamento, const ResumoCapitulos &resumo);

// Keeps the margin of heading capitulo (an index into resumo.Capitulos()) over lida, the margin
// the editor read of it: when another user kept another one meanwhile, or removed the heading,
// nothing is written and the answer says so. On a table still matched by position, every row is
// bound to its chapter first, in the same transaction. Makes the table or its key field when the
// file lacks them. Throws the layer's error; nothing is written then.
db::SaveResult Grava(db::Database &orcamento, const ResumoCapitulos &resumo, std::size_t capitulo, double lida, double margem);

// What Aplica did: applied, or nothing written because lines of the summary changed since it was
// read. Each line is named by its place in resumo.Linhas().
struct Aplicacao
{
    // Lines another user moved into another chapter: the code of the heading now over them
    // (empty when no chapter whose margin is applied holds them now).
    std::vector<std::pair<std::size_t, QString>> capitulos;
    // Lines whose margin another user kept meanwhile, and headings whose chapter margin another
    // user kept meanwhile: the margin now stored.
    std::vector<std::pair<std::size_t, double>> margens;
    bool eliminada = false; // a line the margins go to was deleted meanwhile
    bool aplicada() const { return capitulos.empty() && margens.empty() && !eliminada; }
};

// Writes each lowest-level chapter's margin (margens, by heading of resumo) into its heading and
// its articles, in one transaction, as the chapters are stored inside it: the lines of each
// chapter, their margins and the chapter margins are read again there, and when any line the
// margins go to is no longer in the chapter resumo showed, or holds another margin than it
// showed, nothing is written. Lines outside every lowest-level chapter keep their margin; a line
// added to a chapter since takes its margin. Throws the layer's error.
Aplicacao Aplica(db::Database &orcamento, const ResumoCapitulos &resumo, const std::vector<double> &margens);

} // namespace MargensCapitulos
