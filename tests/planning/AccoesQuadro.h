#pragma once

#include "planning/weeklyplan/windows/JanelaQuadroSemanal.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>

// What a user does on a weekly board, through the window's own handlers.
namespace accoes_quadro {

inline int fundo(JanelaQuadroSemanal &j, int linha, int coluna)
{
    const ui::FlexCellStyle *s = j.MSFG->cellStyle(linha, coluna);
    return s && s->backColor >= 0 ? s->backColor : j.MSFG->BackColor();
}
inline QString texto(JanelaQuadroSemanal &j, int linha, int coluna) { return j.MSFG->TextMatrix(linha, coluna); }
inline void vai(JanelaQuadroSemanal &j, int linha, int coluna) { j.MSFG->select(linha, coluna, linha, coluna); }

// Types a text into a cell as the user does: a key opens the box, the box loses the focus.
inline void escreve(JanelaQuadroSemanal &j, int linha, int coluna, const QString &t, bool esc = false)
{
    vai(j, linha, coluna);
    int tecla = t.at(0).unicode();
    j.msfg_keydown(tecla, 0);
    int caracter = t.at(0).unicode();
    j.MSFG_KeyPress(caracter);
    j.TXT->setText(t);
    if (esc) {
        int escape = 27;
        j.TXT_KeyDown(escape, 0);
    }
    j.TXT_LostFocus();
}
inline void apaga(JanelaQuadroSemanal &j, int linha, int coluna)
{
    vai(j, linha, coluna);
    int tecla = 46;
    j.msfg_keydown(tecla, 0);
}
inline void clica(JanelaQuadroSemanal &j, int linha, int coluna, int shift = 0)
{
    vai(j, linha, coluna);
    j.MSFG_MouseDown(1, shift, 0, 0);
}

} // namespace accoes_quadro
