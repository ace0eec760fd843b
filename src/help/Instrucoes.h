#pragma once

#include <QString>

class QLabel;
namespace ui {
class FlexGrid;
}

// The one-line instructions beside the main toolbar's pictures, shown by the help window.
namespace Instrucoes {

// Fills grelha with the instructions of the item named by chave (the main toolbar is
// "tbToolBar"); etiqueta is a hidden label that wraps words and measures each row's height.
void CarregaInstrucoes(const QString &chave, ui::FlexGrid &grelha, QLabel &etiqueta);

} // namespace Instrucoes
