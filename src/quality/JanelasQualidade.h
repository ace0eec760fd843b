#pragma once

class ChildWindow;

// Registers the quality windows with the window registry.
void registerQualityWindows();

// The actions the register of actions (frmAcoes) holds: the corrective ones or the system's
// improvement actions.
enum class TipoAccoes { Correctivas, Melhoria };
void PreparaAccoes(ChildWindow &janela, TipoAccoes tipo);
