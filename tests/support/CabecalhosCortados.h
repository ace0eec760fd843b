#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

// The header cells of row linha in which a word does not fit its shown width, measured in bold;
// cells of equal text side by side are one band and share their widths.
inline QStringList CabecalhosCortados(const ui::FlexGrid &g, int linha)
{
    QFont negrito = g.font();
    negrito.setBold(true);
    const QFontMetrics letra(negrito);
    QStringList cortados;
    for (int c = 1; c < g.Cols();) {
        const QString texto = g.TextMatrix(linha, c);
        int largura = 0, fim = c;
        for (; fim < g.Cols() && g.TextMatrix(linha, fim) == texto; ++fim)
            largura += ui::twips::toPixelsX(g.ColWidth(fim));
        if (largura > 0)
            for (const QString &palavra : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (letra.horizontalAdvance(palavra) > largura)
                    cortados << texto;
        c = fim;
    }
    cortados.removeDuplicates();
    return cortados;
}
