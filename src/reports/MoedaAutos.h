#pragma once

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"

#include <QString>

#include <algorithm>

namespace MoedaAutos {

// An amount in the display currency with its decimals and symbol, as the unit-price list's total.
inline QString Formata(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, std::clamp(DecimaisMoeda, 0, 6)) + SimboloMoeda;
}

} // namespace MoedaAutos
