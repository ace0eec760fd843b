/*
 * Holds one program-wide calculation in a function-local static, created at first use, which
 * DefineCalculo replaces and Calcula tests before calling, since calling an empty std::function
 * throws.
 */
#include "common/ObrasCarteira.h"

namespace ObrasCarteira {

namespace {

Calculo &calculoCarteira()
{
    static Calculo calculo;
    return calculo;
}

} // namespace

void DefineCalculo(Calculo calculo)
{
    calculoCarteira() = std::move(calculo);
}

bool Disponivel()
{
    return static_cast<bool>(calculoCarteira());
}

std::optional<double> Calcula(const QDate &dia)
{
    if (!calculoCarteira())
        return std::nullopt;
    return calculoCarteira()(dia);
}

} // namespace ObrasCarteira
