/*
 * Keeps one registered factory with its test of supported kinds, creates documents through them,
 * and gathers the company figures from IndicadoresEmpresa.
 */
#include "common/registos/ImpressoesObras.h"

#include "common/registos/IndicadoresEmpresa.h"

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
    // Both are replaced together, so a factory is never paired with the test of an earlier
    // registration.
    impressoesRegisto() = {std::move(fabrica), std::move(oferece)};
}

bool Disponivel(Tipo tipo)
{
    const Registo &r = impressoesRegisto();
    // The emptiness checks come first because calling an empty std::function throws
    // std::bad_function_call.
    return r.fabrica && r.oferece && r.oferece(tipo);
}

std::unique_ptr<Documento> Cria(Tipo tipo, print::PrintSurface &documento, const FigurasEmpresa &empresa)
{
    if (!Disponivel(tipo))
        return nullptr;
    return impressoesRegisto().fabrica(tipo, documento, empresa);
}

FigurasEmpresa CalculaFigurasEmpresa(const std::function<void()> &entreIndicadores)
{
    FigurasEmpresa f;
    if (const auto p = IndicadoresEmpresa::UltimoMesPropostas()) {
        f.valorAdjPropostas = p->valorAdjudicado;
        f.melhoriaClassificacao = p->melhoriaClassificacao;
    }
    // Runs even when the tenders gave nothing, so a progress bar still advances; figures without a
    // result stay empty.
    if (entreIndicadores)
        entreIndicadores();
    if (const auto c = IndicadoresEmpresa::UltimoMesCompras()) {
        f.vgnPercentagem = c->vgnPercentagem;
        f.periodoVgn = c->periodo;
    }
    return f;
}

} // namespace ImpressoesObras
