#pragma once

#include <QString>

// The program's version: major, minor and revision, as the build names it.
namespace VersaoPrograma {

int Maior();
int Menor();
int Revisao();
// "major.minor.revision", without leading zeros.
QString Texto();

} // namespace VersaoPrograma
