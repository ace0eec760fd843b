#pragma once

// One tender on a row of a list grid, as the register and the lists of a period show it: the
// fields from obra to analise_adjudicatario in their columns, the codes by their names, the tender
// type coloured and followed by its platform, and the row coloured by the tender's stage.

#include "tenders/data/RegistoOrcamentos.h"

#include <array>
#include <utility>

namespace ui {
class FlexGrid;
}

namespace LinhaOrcamento {

struct Colunas
{
    // The column of each field from obra (place 2) to analise_adjudicatario (place 20).
    std::array<int, 21> doCampo{};
    // The stages' column ranges: the competition result, the awardee, a delivered proposal,
    // the whole row.
    std::pair<int, int> resultado, adjudicatario, entregue, linha;
};

// The register's columns and those of the lists of a period.
const Colunas &Registo();
const Colunas &Periodo();

// Fills row r; colours painted earlier on its cells are painted over where a stage says so.
void Preenche(ui::FlexGrid &grelha, int r, const RegistoOrcamentos::Registo &registo, const Colunas &colunas);

// Opens the budget folder of a reference in the file manager, or its folder in the archive of old
// budgets. False when the user was told why not (no budgets folder set, a folder that cannot be
// listed or opened); true also when no folder was found, which says nothing.
bool AbrePasta(const QString &referencia);

} // namespace LinhaOrcamento
