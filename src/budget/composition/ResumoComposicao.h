#pragma once

// The composition of one article as a short text, one line per element, for the article lists'
// composition view: its activities at their composed unit prices ("Ac-name: 2m2*16,00=32,00"),
// its resources ("Mt-…"), then its direct price ("PD-category: 12,50"). Activities and resources
// each by group and name; prices in the display currency.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

#include <vector>

// Activities first, then resources, each kind by group (its ID) and name.
void OrdenaPorGrupoENome(std::vector<MotorPrecos::LinhaActividade> &linhas);

// precoDirecto is in the display currency; no line for it unless above 0. The loops met in the
// sub-activity links go to ciclos when given (their prices leave the closing link out).
QString ResumoComposicao(db::Database base, qint64 artigo, double precoDirecto, const QString &categoria,
                         TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::Conjunto::Base,
                         std::vector<MotorPrecos::Ciclo> *ciclos = nullptr);
