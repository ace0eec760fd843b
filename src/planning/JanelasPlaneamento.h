#pragma once

class ChildWindow;

// Registers the planning windows with the window registry.
void registerPlanningWindows();

// The sites the short task lists (frmControleComprasAcoes) show when no one site is named: every
// active site under planning control.
enum class ObrasTarefas { Todas };
void PreparaTarefasObras(ChildWindow &janela, ObrasTarefas obras);
