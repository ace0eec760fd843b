#pragma once

#include "common/Globais.h"
#include "indicators/quality/JanelaIndicadores.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QLineEdit>

// Types texto over the selection from linha to linhaFinal of a column, as the user does: F2 opens
// the box, the box loses the focus; esc cancels it first.
inline void escreve(JanelaIndicadores &j, int linha, int linhaFinal, int coluna, const QString &texto, bool esc = false)
{
    j.MSFG->select(linha, coluna, linhaFinal, coluna);
    int f2 = ui::vbKeyF2;
    j.MSFG_KeyDown(f2, 0);
    j.TXT->selectAll();
    j.TXT->insert(texto);
    EdicaoCancelada = esc;
    j.TXT_LostFocus();
    EdicaoCancelada = false;
}
