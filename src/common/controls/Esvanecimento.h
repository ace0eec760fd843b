#pragma once

class QWidget;

// The fade of a small window as it opens and closes: its alpha follows the global OpacidadeJanela
// in steps of 35 out of 255, one step a tick of the window's timer.
namespace Esvanecimento {

// One step of the fade-in; true when the window is opaque, and its timer is to stop.
bool PassoEntrada(QWidget &janela);
// One step of the fade-out; true when the window is transparent, and is to close.
bool PassoSaida(QWidget &janela);

} // namespace Esvanecimento
