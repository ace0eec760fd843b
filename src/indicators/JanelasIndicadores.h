#pragma once

#include "costcontrol/JanelasControloCustos.h"

class ChildWindow;

// Registers the indicator windows with the window registry.
void registerIndicatorsWindows();

// The company-wide monthly results (frmControleMensalGlobal) set to the mode of the menu they open
// from before they show; open ones brought forward from the other menu reload in this one.
void PreparaResultadosGlobais(ChildWindow &janela, MenuControloCustos menu);

// Who may open the objectives and goals (frmControleMetas): any user, or only one with the
// firm's right.
enum class AberturaMetas { Livre, PelaEmpresa };
void PreparaMetas(ChildWindow &janela, AberturaMetas abertura);
