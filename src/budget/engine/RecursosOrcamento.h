#pragma once

// What the budget's resource and direct-price lists show, computed from the stored rows: the
// quantity of each resource that the whole budget uses through every composition, and the total
// each direct-price category adds to the budget. The windows and the exports read them here.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

#include <unordered_map>
#include <vector>

namespace RecursosOrcamento {

// Resource ID -> the quantity the budget uses: each article line of the resource times the
// article's quantity, plus, for every activity line of an article, the resource's quantity in
// that activity through its sub-activities at any depth (each path counted, its quantities
// multiplied) times the line's and the article's quantities. An article without a quantity (a
// chapter) uses nothing. The link the engine leaves out of a loop carries nothing; the loops met
// go to ciclos when asked. With a proposal (TrabalhosMais set) only its lines count.
std::unordered_map<qint64, double> QuantidadesUtilizadas(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto,
                                                          std::vector<MotorPrecos::Ciclo> *ciclos = nullptr,
                                                          std::optional<qint64> proposta = std::nullopt);

struct LinhaRecurso
{
    qint64 id = 0;
    qint64 grupoId = 0;
    QString grupo, nome, unidade, data;
    double quantidade = 0;    // used by the budget
    double precoUnitario = 0; // escudos
};
// The resources of one type (0 to 4), by group and name, with the quantities given.
std::vector<LinhaRecurso> Linhas(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto, int tipo,
                                 const std::unordered_map<qint64, double> &quantidades);

struct TotalPrecoDirecto
{
    qint64 id = 0;
    QString nome;
    double total = 0; // escudos: the sum of quantity x direct price of the category's articles
    bool usada = false; // some article with a quantity and a direct price names the category
};
// The direct-price categories in ID order with their totals (no margin).
std::vector<TotalPrecoDirecto> TotaisPrecosDirectos(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto);

} // namespace RecursosOrcamento
