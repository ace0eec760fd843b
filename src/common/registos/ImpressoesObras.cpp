#include "common/registos/ImpressoesObras.h"

namespace ImpressoesObras {

namespace {

struct Registo
{
    Fabrica fabrica;
    Oferece oferece;
};

Registo &impressoesRegisto()
{
    static Registo registo;
    return registo;
}

} // namespace

void Define(Fabrica fabrica, Oferece oferece)
{
    impressoesRegisto() = {std::move(fabrica), std::move(oferece)};
}

bool Disponivel(Tipo tipo)
{
    const Registo &r = impressoesRegisto();
    return r.fabrica && r.oferece && r.oferece(tipo);
}

std::unique_ptr<Documento> Cria(Tipo tipo, print::PrintSurface &documento, const FigurasEmpresa &empresa)
{
    if (!Disponivel(tipo))
        return nullptr;
    return impressoesRegisto().fabrica(tipo, documento, empresa);
}

} // namespace ImpressoesObras
