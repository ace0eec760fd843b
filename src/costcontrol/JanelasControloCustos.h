#pragma once

class ChildWindow;

// Registers the cost-control windows with the window registry.
void registerCostControlWindows();

// The menu a list of the works' figures opens from: the cost-control menu's work on the
// cost-control database, the quality system's on the firm's own tables.
enum class MenuControloCustos { ControloCustos, SistemaQualidade };
// The works register (frmControle) or the monthly results of each work
// (frmControleMensalGlobalPorObra) set to the mode of that menu before it shows; an open one
// brought forward in the other mode reloads in this one. Any other window is left as it is.
void PreparaListaObras(ChildWindow &janela, MenuControloCustos menu);
