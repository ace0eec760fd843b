#pragma once

// The company's figures of the current year for the general report, from 1 January to today,
// each computed afresh and left ready to print in its IndAno… global (and NumObrasAdjudicadas,
// NumPropostasApresentadas, NumPropostasConvite): a figure without a value reads "--", and the
// portfolio's month is empty when the portfolio could not be computed.

#include "indicators/management/ContextoIndicadores.h"

namespace FuncoesPublicas {

void CalculaIndicadoresAno(Contexto &c);

} // namespace FuncoesPublicas
