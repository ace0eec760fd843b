#pragma once

// The supplier evaluations of one month behind the evaluation indicators: those marked as a late
// purchase, as a late execution, or disqualifying (the five criterion codes averaging below 2),
// each with the supply of its work and the supplier's name from the cost-control database.

#include "platform/db/Value.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace AvaliacoesMes {

enum class Lista { CompraTardia, AtrasoExecucao, Desclassificadas };

struct Avaliacao
{
    qint64 id = 0;
    QString obra;
    std::optional<qint64> fornecedor;
    QString fornecimento;   // the first supply of that supplier on the work; empty when none
    QString nomeFornecedor; // empty when the supplier is not registered
    QString utilizador;
    QString obs;
};

// Disqualifying: all five codes there and adding up to 9 or less.
bool Desclassificante(const std::array<db::Value, 5> &criterios);

// The evaluations of the month in the evaluation file and cost-control database of a control
// folder, in the order of their IDs. Throws the database layer's error when either file cannot
// be read.
std::vector<Avaliacao> Le(const QString &pastaControlo, Lista lista, int ano, int mes);

} // namespace AvaliacoesMes
