#pragma once

// A FIEBDC-3 file read by the reader, made into a new budget or into the open price database
// through the writes the budget's own windows use.
//
// What each record becomes: the root concept (##) the budget's works name; the chapters (#) its
// chapter headings, in the order of their parents' breakdowns; the other concepts a chapter's
// breakdown names its articles (code, unit, long text or else summary, the breakdown's yield as
// quantity); inside an article or an activity a concept with a breakdown is an activity (named by
// its long text or else summary; a text longer than the name holds is kept whole as the
// activity's long text, the name cut at its field's length and listed), a
// percentage concept (%) a resource of one euro used as many times as the percentage of what
// precedes it comes to, any other a resource of the matching type (1 labour, 2 equipment,
// 3 materials; an unclassified one materials). An article without a breakdown has the file's price
// as its direct price. Measurements become the article's measurement lines (subtotal lines are the
// sheet's own sums and are not kept). The prices are the file's currency's, stored in escudos.

#include "budget/bc3/LeitorBc3.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ImportacaoBc3 {

// The most rows a budget import makes (articles, chapter headings and their composition lines):
// well past the budgets estimators make, however often their chapters name the same articles or
// the same typical floor, and within the time and memory an import takes on a workstation.
constexpr qint64 LinhasMaximas = 500000;

// A concept whose price the pricing engine works out otherwise than the file states it, by more
// than the file's decimals allow: both prices in the file's currency.
struct Diferenca
{
    QString codigo, resumo;
    double precoFicheiro = 0;
    double precoMotor = 0;
    bool capitulo = false; // a chapter or the root: its price follows from its lines
};

// Given the differences (none when the engine agrees everywhere), answers whether the articles
// keep the file's prices (their direct price takes the difference) rather than the engine's, or
// nothing to cancel the import. The articles come first, then the activities (an article made of
// one that differs differs too, and keeps the file's price as any article), then the chapters and
// the root.
using EscolhaPrecos = std::function<std::optional<bool>(const std::vector<Diferenca> &)>;

// Told the steps taken so far and the steps of the whole import, every so many steps and at the
// last, taken before the import is committed (feitas then equals total); answers false to cancel
// the import, which then leaves nothing.
using Progresso = std::function<bool(qint64 feitas, qint64 total)>;

struct Resultado
{
    QString erro; // translated; empty when the import was done
    bool cancelada = false; // the user stopped it (erro says so)
    std::vector<Diferenca> diferencas;
    bool precosDoFicheiro = false;
    // What the program has no place for, by record type and count, then the records skipped, the
    // texts cut to their field and the activities whose name was cut, each a translated line.
    QStringList naoGuardados;
    int capitulos = 0, artigos = 0, recursos = 0, actividades = 0, medicoes = 0;
};

// A new budget at caminho, which must not exist, made by the program's creator with the groups of
// the price database at caminhoBaseDados, then filled from the file in one transaction: it
// appears whole or not at all. A file without a root concept makes no budget, nor one whose
// chapters would make more rows than LinhasMaximas or more levels than a budget holds, refused
// before anything is written; a cancelled import leaves none.
Resultado ImportaOrcamento(const Bc3::Ficheiro &ficheiro, const QString &caminho, const QString &caminhoBaseDados,
                           const EscolhaPrecos &escolha, const Progresso &progresso = {});

// The file's concepts into the open price database, in one transaction: those with a breakdown
// its activities, the others its resources. A root and chapters, if any, are left out, and said.
// A cancelled import leaves the database as it was.
Resultado ImportaBaseDados(const Bc3::Ficheiro &ficheiro, db::Database &baseDados, const Progresso &progresso = {});

// The lines that tell the user what was not kept (Resultado::naoGuardados), as one text.
QString TextoNaoGuardados(const Resultado &r);
// The differences as lines: code, summary, the file's price and the engine's.
QString TextoDiferencas(const std::vector<Diferenca> &diferencas, int decimais);

} // namespace ImportacaoBc3
