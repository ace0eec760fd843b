/*
 * Builds the margins window under its own name and dialog buttons.
 */
#include "extraworks/frmMargensTM.h"

frmMargensTM::frmMargensTM(QWidget *parent)
    : frmMargens(QStringLiteral("frmMargensTM"), parent)
{
    DefineBotoesDialogo(Aplicar, Cancelar);
}
