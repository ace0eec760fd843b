#pragma once

#include <QDate>
#include <QString>

// The budget file of a work plan of 5,000 rows with 10,000 links (blocks of ten chapters, a
// heading over nine tasks linked to the next three of their block), made once per run; the plan
// starts on kInicioImpressao.
QString planoLigacoesBench();
inline const QDate kInicioImpressao(2024, 3, 4);
