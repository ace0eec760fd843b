#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

namespace FuncoesPublicas {

// Says over an empty grid what is missing and which command makes it, in the middle of its
// view; the grid with rows shows nothing of it. Called after every load with the window's text
// (an empty text takes the notice away).
void AvisoGrelhaVazia(ui::FlexGrid &grelha, const QString &texto);
// The same over a grid whose rows are there but blank (a register made with its lines): the
// caller says whether it holds nothing.
void AvisoGrelhaVazia(ui::FlexGrid &grelha, const QString &texto, bool semNada);

} // namespace FuncoesPublicas
