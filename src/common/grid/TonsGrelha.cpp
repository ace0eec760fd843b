/*
 * Bridges a FlexGrid and the shade computation: it lends out the grid's texts through a callback,
 * paints the resulting shades as cell styles and writes rows of text below the header.
 */
#include "common/grid/TonsGrelha.h"

#include "common/Cores.h"
#include "platform/ui/FlexGrid.h"

namespace TonsGrelha {

Textos DaGrelha(const ui::FlexGrid &grelha)
{
    // The callback holds the grid by reference, so the grid must outlive the Textos; texts are
    // read live, but both counts are fixed here.
    return {[&grelha](int linha, int coluna) { return grelha.textAt(linha, coluna); }, grelha.Rows(), grelha.Cols()};
}

void Pinta(ui::FlexGrid &grelha, const std::vector<Tom> &tons)
{
    for (const Tom &t : tons) {
        const std::optional<int> tom = t.tom;
        grelha.model().changeStyles(t.linha, t.coluna, t.linha, t.coluna, [tom](ui::FlexCellStyle &s) {
            if (tom) {
                // Green alone varies: 0 gives RGB(180, 0, 0) under white text, 85 gives RGB(180,
                // 85, 0) under black.
                s.backColor = RGB(180, *tom, 0);
                s.foreColor = *tom < 85 ? RGB(255, 255, 255) : RGB(0, 0, 0);
            } else {
                s.backColor = -1;
                s.foreColor = -1;
            }
        });
    }
    grelha.viewport()->update();
}

void EscreveLinhas(ui::FlexGrid &grelha, std::span<const QStringList> linhas)
{
    // Row 0 is kept out, so 3 lines need at least 4 grid rows.
    if (grelha.Rows() <= int(linhas.size()))
        return;
    for (std::size_t r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < grelha.Cols() && c < linhas[r].size(); ++c)
            if (!linhas[r][c].isEmpty())
                grelha.setTextMatrix(int(r) + 1, c, linhas[r][c]);
}

} // namespace TonsGrelha
