#pragma once

#include <QString>

// What the cost-control benchmarks share: one folder for the run's files.
namespace BenchControlo {

// A folder of its own for one benchmark's files, ending in its separator, inside the run's folder
// (a temporary one, or the one --pasta names, kept between runs).
QString Pasta(const QString &nome);

} // namespace BenchControlo

// Makes the cost sheet's case in pasta (FolhaCustosBench.cpp).
void PreparaFolhaCustosBench(const QString &pasta);
