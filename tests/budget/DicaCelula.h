#pragma once

#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

// The tip a grid shows over the middle of a cell, as the user's pointer resting there asks for
// it; kNenhumaDica when the cell shows none (the tip left as it was before).
inline const QString kNenhumaDica = QStringLiteral("(no tip)");

inline QString dicaCelula(ui::FlexGrid &grelha, int linha, int coluna)
{
    QWidget *vista = grelha.viewport();
    const QPoint ponto = grelha.cellRect(linha, coluna).center() - vista->geometry().topLeft();
    QToolTip::showText(vista->mapToGlobal(QPoint(0, 0)), kNenhumaDica, vista);
    QHelpEvent ajuda(QEvent::ToolTip, ponto, vista->mapToGlobal(ponto));
    QApplication::sendEvent(vista, &ajuda);
    const QString texto = QToolTip::text();
    QToolTip::hideText();
    return texto;
}
