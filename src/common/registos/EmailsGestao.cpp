/*
 * Holds the functions registered for the two management e-mails and forwards calls to them, doing
 * nothing or returning a default while a needed one is empty.
 */
#include "common/registos/EmailsGestao.h"

namespace RelatorioObrasEmail {

namespace {

CalculoFiguras &calculoFiguras()
{
    // Built on first use, so a registration made during another file's static initialisation still
    // finds it.
    static CalculoFiguras calculo;
    return calculo;
}

Envio &envioObras()
{
    static Envio envio;
    return envio;
}

} // namespace

void DefineFiguras(CalculoFiguras calculo)
{
    calculoFiguras() = std::move(calculo);
}

void DefineEnvio(Envio envio)
{
    envioObras() = std::move(envio);
}

bool FigurasDisponiveis()
{
    return bool(calculoFiguras());
}

bool Disponivel()
{
    // Sending needs the figures too, although Envia itself calls only the sending function.
    return calculoFiguras() && envioObras();
}

Figuras CalculaFiguras(const Obra &obra, const QDate &hoje)
{
    // The default has -1 in atrasoConsultasCompras, which keeps a missing figure distinct from a
    // delay of 0.
    return calculoFiguras() ? calculoFiguras()(obra, hoje) : Figuras{};
}

void Envia(bool apenasGeral, bool confirmaCada)
{
    if (Disponivel())
        envioObras()(apenasGeral, confirmaCada);
}

} // namespace RelatorioObrasEmail

namespace EmailReclamacoes {

namespace {

Envio &envioReclamacoes()
{
    static Envio envio;
    return envio;
}

} // namespace

void DefineEnvio(Envio envio)
{
    envioReclamacoes() = std::move(envio);
}

bool Disponivel()
{
    return bool(envioReclamacoes());
}

bool Envia()
{
    return envioReclamacoes() ? envioReclamacoes()() : false;
}

} // namespace EmailReclamacoes
