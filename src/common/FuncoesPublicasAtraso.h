#pragma once

#include <QString>

#include <functional>

// The delay summary of a work (its plan delay, days left, late purchases, VGN and PPC in one
// message), which the works windows show from their delay button. The management indicators
// compute it; until they register it, the buttons that would show it are disabled.
namespace FuncoesPublicas {

using ResumoAtraso = std::function<void(const QString &obra)>;

// Registers the summary; an empty function withdraws it.
void DefineResumoAtraso(ResumoAtraso resumo);
bool ResumoAtrasoDisponivel();
// Shows the work's delay summary; says "not available in this version" while none is registered.
void MostraResumoAtraso(const QString &obra);

} // namespace FuncoesPublicas
