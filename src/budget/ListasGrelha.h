#pragma once

#include <QString>

#include <exception>
#include <vector>

class QLabel;
class QWidget;

namespace ui {
class FlexGrid;
}

// Row handling shared by the list editors whose grid holds one record per row under one header.
namespace ListasGrelha {

// Appends a row holding celulas and makes its cell in coluna current, at the top of the grid.
void AcrescentaLinha(ui::FlexGrid &grelha, const std::vector<QString> &celulas, int coluna);
// Removes a data row (the header stays); false for the header or past the last row.
bool RetiraLinha(ui::FlexGrid &grelha, int linha);
// Fits a row to its text in coluna, wrapped at the column's width, plus 100 twips.
void AjustaAlturaLinha(ui::FlexGrid &grelha, QLabel &label, int coluna, int linha);
// The first showing of a list: the general font, the caption, the main window's place and size.
void PrimeiraApresentacao(QWidget &janela, int textoTitulo);
// A budget list's write that cannot start: with the budget locked, read-only or not open the
// user is told so and the answer is true.
bool RecusaOrcamentoBloqueado();
// A budget list's write that failed: the locked budget's message or the failed one.
void AvisaFalhaOrcamento(const QString &janela, const std::exception &erro);

} // namespace ListasGrelha
