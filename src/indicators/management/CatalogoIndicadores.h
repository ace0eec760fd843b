#pragma once

// The one entry point that turns an objectives row of the OKR panel into a figure: the quarter's
// date window, the indicator found by process and name in a fixed catalogue (case ignored over
// all of Unicode), and the indicator's procedure called with the row's work or user.

#include "indicators/management/ContextoIndicadores.h"

#include <QString>

#include <vector>

namespace FuncoesPublicas {

// One entry of the catalogue: the process and indicator as the quality system names them.
struct EntradaCatalogo
{
    QString processo;
    QString indicador;
};
// Every entry, in the catalogue's order.
const std::vector<EntradaCatalogo> &CatalogoIndicadores();

// The indicator's value for the quarter (1..4) of ano, up to today; no value for a quarter
// outside 1..4 and for a process and indicator not in the catalogue. obra and utilizador are
// passed to the per-work and per-user indicators.
Resultado CalculaIndicador(Contexto &c, const QString &processo, const QString &indicador, int trimestre, int ano,
                           const QString &obra, const QString &utilizador);

// Makes the works in portfolio the figure the tender register shows.
void RegistaCarteira();

} // namespace FuncoesPublicas
