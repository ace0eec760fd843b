#pragma once

#include "printing/RegistoRelatorios.h"

// The quantity map's printout, "ERROS E OMISSÕES": every row of the map (frmQuantidades) with its
// planned and real quantities and their difference, or only the rows the user chooses, or all
// but the top-level chapters without quantities, as the print dialog says.
namespace ImprimirMed {

void Imprimir(RegistoRelatorios::ContextoImpressao &contexto);

} // namespace ImprimirMed
