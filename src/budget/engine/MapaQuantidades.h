#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

// The quantity map's figures, without a window: every article of the budget's own tables (the
// map never follows re-budgeting) in Ordem, ID order, with its composed cost from the pricing
// engine, its sale unit price as shown and the total of its measurement lines.
namespace MapaQuantidades {

// The mark typed as "e" in the real quantity: the article's real quantity is not known.
constexpr double MarcaSemReal = -999;

struct Linha
{
    qint64 id = 0;
    qint64 ordem = 0;
    int capitulo = 0;
    bool bold = false;
    QString art, descricao, unidade;
    // Null counts as 0; a quantity of 0 shows as an empty cell.
    double quantidade = 0;
    double quantidadeEO = 0;
    double quantidadeReal = 0;
    double margem = 1;
    double precoDirecto = 0; // escudos
    double custo = 0;        // escudos, never rounded
    double preco = 0;        // sale unit price in the display currency, rounded as shown; 0 without a cost
    bool comMedicoes = false;
    double medido = 0;       // sum of the measurement lines
    QString observacoes;
    qint64 revisao = 0;

    bool temObservacoes() const { return !observacoes.trimmed().isEmpty(); }
};

// Reads the whole map: one query of the articles, one grouped query of the measurement lines and
// one complete pricing engine. The layer's error goes to the caller.
std::vector<Linha> Carrega(db::Database &orcamento);

// What the row's value column shows (display currency), or nothing for an empty cell. Normally
// the tender quantity times the shown unit price; with the prices of the differences, the
// quantity to present (the measured quantity when none is given) less the tender quantity,
// times the shown unit price, and nothing when neither quantity is there.
std::optional<double> ValorLinha(const Linha &linha, bool diferencas);

} // namespace MapaQuantidades
