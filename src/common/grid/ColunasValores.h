#pragma once

#include <vector>

class QFontMetrics;

namespace ui {
class FlexGrid;
}

namespace FuncoesPublicas {

// Fits a grid's columns to what they hold: each figure column (right-aligned), each code or unit
// column (centred) and each of outrasColunas at least as wide as its widest text and its heading,
// so that no amount shows "###" and no code or unit is cut, and the description column the room the others leave in the
// grid's view, never less than minimoDescricao twips. When the columns need more than the view,
// the grid scrolls sideways. Hidden columns (width 0) stay hidden.
void AjustaColunasValores(ui::FlexGrid &grelha, int colunaDescricao, const std::vector<int> &outrasColunas = {},
                          int minimoDescricao = 2000);

// The width, in twips, the widest text of a column needs, its heading included.
int LarguraNecessariaColuna(const ui::FlexGrid &grelha, int coluna);

// The widest of a column's texts below the heading row, in pixels, as metricas measure each one:
// the same as measuring them all, though a text whose letters added up could not be wider than
// the widest yet is not measured.
int LarguraMaiorTexto(const ui::FlexGrid &grelha, int coluna, const QFontMetrics &metricas);

} // namespace FuncoesPublicas
