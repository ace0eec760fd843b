#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

// A new budget file at `caminho` with the plan's tables, open; the price database at `precos` is
// made when it is not there yet.
db::Database benchOrcamentoPlano(const QString &precos, const QString &caminho);

// The budget file of a work plan of 5,000 rows with 10,000 links (blocks of ten chapters, a
// heading over nine tasks linked to the next three of their block), made once per run; the plan
// starts on kInicioImpressao.
QString planoLigacoesBench();
inline const QDate kInicioImpressao(2024, 3, 4);
