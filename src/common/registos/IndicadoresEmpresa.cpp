/*
 * Holds one replaceable calculation for tenders and one for purchases, independent of each other,
 * and runs them on request.
 */
#include "common/registos/IndicadoresEmpresa.h"

namespace IndicadoresEmpresa {

namespace {

CalculoPropostas &indicadoresPropostas()
{
    static CalculoPropostas calculo;
    return calculo;
}

CalculoCompras &indicadoresCompras()
{
    static CalculoCompras calculo;
    return calculo;
}

} // namespace

void DefinePropostas(CalculoPropostas calculo)
{
    indicadoresPropostas() = std::move(calculo);
}

void DefineCompras(CalculoCompras calculo)
{
    indicadoresCompras() = std::move(calculo);
}

std::optional<Propostas> UltimoMesPropostas()
{
    // No value comes back both when no function is set and when the function itself returns none;
    // nothing is cached between calls.
    return indicadoresPropostas() ? indicadoresPropostas()() : std::nullopt;
}

std::optional<Compras> UltimoMesCompras()
{
    return indicadoresCompras() ? indicadoresCompras()() : std::nullopt;
}

} // namespace IndicadoresEmpresa
