#pragma once

// The text-table numbers of the measurement-report print selection.
namespace TextosAutos {

constexpr int SelecionarAutos = 5730;
constexpr int SelecaoNaoGravada = 5731;

} // namespace TextosAutos
