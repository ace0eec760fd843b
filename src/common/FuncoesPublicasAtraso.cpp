/*
 * Keeps one process-wide callback that the public functions set, test and call.
 */
#include "common/FuncoesPublicasAtraso.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"

namespace FuncoesPublicas {

namespace {

ResumoAtraso &resumoAtrasoRegistado()
{
    // Built on first use, so even a registration during static initialisation finds it
    // constructed.
    static ResumoAtraso resumo;
    return resumo;
}

} // namespace

void DefineResumoAtraso(ResumoAtraso resumo)
{
    resumoAtrasoRegistado() = std::move(resumo);
}

bool ResumoAtrasoDisponivel()
{
    return bool(resumoAtrasoRegistado());
}

void MostraResumoAtraso(const QString &obra)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!ResumoAtrasoDisponivel()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    resumoAtrasoRegistado()(obra);
}

} // namespace FuncoesPublicas
