#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QStringList>

// The texts of the shown rows below the headings whose lines, wrapped in their cell's width as
// the grid draws them, do not fit the row's height.
inline QStringList CelulasCortadas(const ui::FlexGrid &g)
{
    const QFontMetrics letra(g.font());
    QStringList cortados;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const int altura = ui::twips::toPixelsY(g.RowHeight(r));
        if (altura <= 0)
            continue;
        for (int c = 0; c < g.Cols(); ++c) {
            const QString texto = g.TextMatrix(r, c);
            const int largura = ui::twips::toPixelsX(g.ColWidth(c)) - 2 * ui::FlexGrid::MargemTextoCelula;
            if (texto.isEmpty() || largura <= 0)
                continue;
            const int flags = g.WordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
            if (letra.boundingRect(QRect(0, 0, largura, 1 << 20), flags, texto).height() + 2 > altura)
                cortados << texto;
        }
    }
    return cortados;
}
