#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class ChildWindow;
class QHBoxLayout;
class QWidget;

// What the order windows of a comparison map and the register share: their text-table entries,
// the refusal on a locked budget, and the way they open each other, by name and modally.
namespace ComumEncomenda {

constexpr int TextoBloqueado = 506;
constexpr int MapaDesaparecido = 5872;
constexpr int BaseDadosSoLeitura = 5873;

// Tells the user that the open budget is locked and answers true; false, silently, when it is not.
bool RecusaOrcamentoBloqueado();

// Opens a registered window modally, lets prepara set its members first, and closes it
// afterwards. False when the window is not available.
bool JanelaModal(const QString &nome, const std::function<void(ChildWindow &)> &prepara = {});

// The row of buttons at the foot of the order windows, pushed to the right.
QHBoxLayout *Botoes(std::initializer_list<QWidget *> botoes);

// Whether the kind of the map's order is chosen, asking it through the chooser when it is not.
// Throws the database layer's error when the map's row cannot be read.
bool TipoEscolhido(qint64 mapa);

} // namespace ComumEncomenda

