/*
 * Turns the selected cells of a grid into tab-separated text, row by row, and hands it to the
 * clipboard.
 */
#include "common/FuncoesPublicasCopia.h"

#include "platform/ui/FlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>

namespace FuncoesPublicas {

void CopiaSeleccaoGrelha(const ui::FlexGrid &grelha)
{
    // The selection's two ends may come in either order: from row 5 up to row 2 still copies rows
    // 2 to 5.
    const int r1 = std::min(grelha.Row(), grelha.RowSel()), r2 = std::max(grelha.Row(), grelha.RowSel());
    const int c1 = std::min(grelha.Col(), grelha.ColSel()), c2 = std::max(grelha.Col(), grelha.ColSel());
    QStringList linhas;
    for (int r = r1; r <= r2; ++r) {
        QStringList celulas;
        for (int c = c1; c <= c2; ++c)
            celulas << grelha.TextMatrix(r, c);
        linhas << celulas.join(QLatin1Char('\t'));
    }
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    if (!texto.isEmpty())
        QGuiApplication::clipboard()->setText(texto);
}

} // namespace FuncoesPublicas
