/*
 * Withholds printing and one shortcut from the inherited direct-price window.
 */
#include "extraworks/frmPrecosDiretosTM.h"

#include "platform/ui/KeyCodes.h"

frmPrecosDiretosTM::frmPrecosDiretosTM(QWidget *parent)
    : frmPrecosDirectos(QStringLiteral("frmPrecosDiretosTM"), parent)
{
    DefineBotoesDialogo(Ok, Ok);
}

bool frmPrecosDiretosTM::OperacaoOferecida(const QByteArray &nome) const
{
    return nome != "Imprimir";
}

void frmPrecosDiretosTM::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // The comparison is exact, so Ctrl+Shift+2 still reaches the base class.
    if (KeyCode == ui::vbKey2 && Shift == ui::vbCtrlMask)
        return;
    frmPrecosDirectos::MSFG_KeyDown(KeyCode, Shift);
}
