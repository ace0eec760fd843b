#pragma once

#include <QDate>

#include <functional>
#include <optional>

// The firm's backlog of works at a month, which the management indicators compute. Lists below
// them (the tender register) show it through here; until the indicators are part of the program
// there is no figure to show.
namespace ObrasCarteira {

// The backlog at the month of a date; nothing when it could not be computed.
using Calculo = std::function<std::optional<double>(const QDate &)>;

// The area that computes the backlog sets it at start-up; an empty one takes it away.
void DefineCalculo(Calculo calculo);
bool Disponivel();
// The backlog at the month of dia; nothing while no area computes it or when it failed.
std::optional<double> Calcula(const QDate &dia);

} // namespace ObrasCarteira
