#pragma once

// The payment chronogram on paper: the payment table of a chapter plan, one row a month (date,
// monthly value and share, cumulative value and share), under the works header, on the paper and
// in the orientation the print dialog chose.

#include "planning/chapterplan/print/ImprimirPlanoCapitulos.h"
#include "planning/schedule/DistribuicaoPagamentos.h"

namespace ImprimirPlanoCapitulosCronograma {

// Draws the printout of the table and presents it; the options give the owner, the header texts
// and the logo. A failure is thrown to the caller.
void Imprime(print::PrintSurface &documento, const planning::TabelaPagamentos &tabela, const ImprimirPlanoCapitulos::Opcoes &opcoes);

} // namespace ImprimirPlanoCapitulosCronograma
