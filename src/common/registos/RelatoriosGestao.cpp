/*
 * Stores one set of report functions, replaced as a whole by Define.
 */
#include "common/registos/RelatoriosGestao.h"

namespace RelatoriosGestao {

namespace {

Servicos &servicosGestao()
{
    static Servicos servicos;
    return servicos;
}

} // namespace

void Define(Servicos servicos)
{
    servicosGestao() = std::move(servicos);
}

bool Disponivel()
{
    const Servicos &s = servicosGestao();
    return s.geral && s.producao && s.enviaSemanal;
}

const Servicos &Registados()
{
    // Refers to the shared set itself, so a later Define shows through it.
    return servicosGestao();
}

} // namespace RelatoriosGestao
