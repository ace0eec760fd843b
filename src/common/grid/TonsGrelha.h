#pragma once

// Shades graded against a goal, read from a grid's texts and painted back on it: the computation
// reads the texts through Textos, with no widget in sight, and gives the shade of each cell; the
// window paints them.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace ui {
class FlexGrid;
}

namespace TonsGrelha {

// A grid's texts: texto(linha, coluna) for linhas rows and colunas columns.
struct Textos
{
    std::function<QString(int linha, int coluna)> texto;
    int linhas = 0;
    int colunas = 0;
};

// A cell's shade from 0 (the minimum or worse) to 255 (the goal or better); nothing keeps the
// grid's own colours.
struct Tom
{
    int linha = 0;
    int coluna = 0;
    std::optional<int> tom;
};

// The texts of a grid, read as they stand when asked.
Textos DaGrelha(const ui::FlexGrid &grelha);

// Paints each shade without moving the current cell: red to green behind, white text on the
// darkest.
void Pinta(ui::FlexGrid &grelha, const std::vector<Tom> &tons);

// Writes rows 1 onwards from linhas, one text a column; the cells they leave empty are not
// touched, and a grid without room for them below its header row is left as it is.
void EscreveLinhas(ui::FlexGrid &grelha, std::span<const QStringList> linhas);

} // namespace TonsGrelha
