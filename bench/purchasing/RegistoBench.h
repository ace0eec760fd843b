#pragma once

#include <QString>

// The comparison-map register's benchmarks, run with the map's: their budget is generated into
// pasta and kept there; the summary prints their figures beside the targets.
void RegistoBenchPasta(const QString &pasta);
void RegistoBenchResumo();
