#pragma once

// Posting a month's labour to the sites' month rows of the cost-control database: the hours,
// the weekly trips and one lodging of every site with hours, priced at the row's unit costs.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace LancamentoMaoObra {

struct ObraMes
{
    QString obra; // the site code, never empty
    double horas = 0;
    int deslocacoes = 0;
};

// The unit costs an empty one takes.
struct CustosUnitarios
{
    double hora = 10;
    double deslocacao = 100;
    double alojamento = 250;
};

// Posts the labour of the month of mes, in one transaction: every month row of that month loses
// its hours, trips, lodging and labour cost, then each site's first month row (added when it has
// none, with the unit costs of its previous month's row) takes its hours, trips and one lodging,
// its empty unit costs the defaults, and its labour cost from them. Throws the database layer's
// error with nothing changed.
void Lanca(db::Database &controlo, const QDate &mes, const std::vector<ObraMes> &obras, const CustosUnitarios &padrao = {});

} // namespace LancamentoMaoObra
