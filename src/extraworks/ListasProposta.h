#pragma once

#include "platform/ui/KeyCodes.h"

#include <QByteArray>

// What a proposal's activity and resource lists share as windows shown modally over its article
// list.
namespace ListasProposta {

// The main window's print and find commands never reach a modal list.
inline bool OperacaoOferecida(const QByteArray &nome)
{
    return nome != "Imprimir" && nome != "Procurar";
}

// Ctrl+2, which switches between the budget's lists, leads nowhere from a modal one: the key is
// taken (true) and does nothing.
inline bool TomaCtrl2(int &KeyCode, int Shift)
{
    if (KeyCode != ui::vbKey2 || Shift != ui::vbCtrlMask)
        return false;
    KeyCode = 0;
    return true;
}

} // namespace ListasProposta
