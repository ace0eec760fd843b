#pragma once

#include <QString>

// Messages of the budget windows that have no entry of their own in the text table yet: each is
// kept here in the four languages (Portuguese, English, Spanish, French, joined by ";" as the
// table joins them) and shown in the language in force.
namespace TextosOrcamento {

enum Texto {
    ExpressaoInvalida, // %1: what was typed
    CicloActividades,  // %1: the loops, one per line
};

QString Traduz(Texto texto);

} // namespace TextosOrcamento
