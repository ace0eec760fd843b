#pragma once

namespace ui {
class FlexGrid;
}

namespace FuncoesPublicas {

// Puts the selected block of cells on the clipboard as displayed, for a spreadsheet: a tab
// between the cells of a row, CR LF between rows, none after the last. An empty text (a single
// empty cell) leaves the clipboard as it was.
void CopiaSeleccaoGrelha(const ui::FlexGrid &grelha);

} // namespace FuncoesPublicas
