#pragma once

#include <QString>

#include <optional>

class QLineEdit;
class QWheelEvent;
class QWidget;

namespace ui {
class FlexGrid;
}

// The grid kit of the editor windows: typing into a grid through a floating edit box, the frame
// of pictures laid over the selected cells, the grid pointer and look, and the mouse wheel.
// Key codes and character codes are the classic ones (platform/ui/KeyCodes.h).
namespace FuncoesPublicas {

// ---- In-place editing ----------------------------------------------------------------------
// The current column is editable when it lies between primeira and ultima inclusive or equals
// extra1 or extra2 (an extra of 0 stands for none).

// From the grid's key-down. An accepted key places the (still hidden) box over the current cell;
// F2 opens the box on the cell's text and returns that text. Every other call returns an empty
// text. comprimentoMaximo > 0 becomes the box's length limit; 0 leaves the limit it had.
QString EditarCelulaTecla(ui::FlexGrid &grelha, QLineEdit &caixa, int KeyCode, int comprimentoMaximo,
                          int primeira, int ultima, int extra1 = 0, int extra2 = 0);

// From the grid's key-press. A printable character opens the box holding that character alone
// and returns the cell's text from before it; a control character gives the grid the focus.
QString EditarCelulaCaracter(ui::FlexGrid &grelha, QLineEdit &caixa, int KeyAscii, int primeira,
                             int ultima, int extra1 = 0, int extra2 = 0);

// From the box's key-down, with the text from before the edit. Esc restores that text, hides
// the box and sets EdicaoCancelada; the pad's decimal key types the user's decimal separator;
// unless the edit began with F2, the arrow keys leave the box (the window's commit runs when the
// box loses the focus) and move the current cell. May set KeyCode to 0 to swallow the key; the
// box is left read-only when the key's own character must not be typed.
void EditarCelulaTeclaCaixa(ui::FlexGrid &grelha, QLineEdit &caixa, const QString &textoAntes, int &KeyCode);

// A name (or, with unidade, a unit) as the user typed it: without its outer blanks, which no grid
// shows. An empty one is refused with a message saying so, and nothing comes back: the caller
// stores nothing and keeps showing the stored text.
std::optional<QString> NomeEscrito(const QString &texto, bool unidade = false);

// The selected block as text, whichever way it was dragged: the cells as the grid holds them,
// TAB between the cells of a row, CR LF between rows.
QString TextoSeleccao(const ui::FlexGrid &grelha);

// The caption of a list's selection sum: "Soma= " and, with 2 decimals, the sum of the cells that
// read as numbers when the selection lies in one column over more than one row; nothing for any
// other selection, which hides the sum.
std::optional<QString> LegendaSomaSeleccao(const ui::FlexGrid &grelha);

// The width in twips a column needs so that no word of its header (row 0) is cut, nor the sample
// text given; a list sets its columns no narrower, and scrolls when the window is narrow.
int LarguraMinimaColuna(const ui::FlexGrid &grelha, int coluna, const QString &amostra = {});

// ---- Selection frame, pointer and look ------------------------------------------------------

// Places the six pictures laid over the grid (children of the grid's container): four bars
// framing the selected range, two lines across the grid at the top and bottom of the current
// row. Nothing moves while a grid is loading (ACarregarGrelha) or its Redraw is off.
// esconderArestas leaves only the two row lines; estender makes the row lines reach the right
// edge of imagem.
void DesenhaMolduraCelula(ui::FlexGrid &grelha, QWidget &pic1, QWidget &pic2, QWidget &pictop,
                          QWidget &picbottom, QWidget &picleft, QWidget &picright,
                          bool esconderArestas = false, bool estender = false, QWidget *imagem = nullptr);

// From the grid's mouse-move: the cell cursor over data rows, the column cursor over the
// heading row, the default pointer elsewhere and while the program is busy; redraws the frame
// when the pointer enters another cell.
void AtualizaCursorGrelha(ui::FlexGrid &grelha, QWidget &pic1, QWidget &pic2, QWidget &pictop,
                          QWidget &picbottom, QWidget &picleft, QWidget &picright);

// The look every grid gets when it is filled: a single border, a light focus rectangle and
// light grid lines.
void AplicaEstiloGrelha(ui::FlexGrid &grelha);

// Called by the editors after structural changes; there is nothing to adjust.
void AjustaGrelha(ui::FlexGrid &grelha, double a = 0, double b = 0);

// ---- Mouse wheel ----------------------------------------------------------------------------
// While a window is hooked, every wheel turn over it (inside its rectangle) goes to its public
// operation MouseWheel(keys, rotation, x, y): keys the classic key-state flags (1 left button,
// 2 right button, 4 Shift, 8 Ctrl, 16 middle button), rotation in 1/8 degree (120 per notch,
// positive away from the user), x and y the pointer on the screen in pixels. Its controls then
// do not scroll with the wheel themselves.

// Hooks the window; a window already hooked stays hooked as it was.
void LigaRodaRato(QWidget *janela);
// Unhooks it; a window not hooked is left alone.
void DesligaRodaRato(QWidget *janela);
bool RodaRatoLigada(const QWidget *janela);
// Hands one wheel event over a hooked window to its MouseWheel, a notch at a time: one call with
// rotation ±120 for every 120 turned, the rest kept for the window's next event. True when the
// event was the window's (also when it only added to a notch).
bool TrataRodaRato(QWidget *janela, const QWheelEvent &evento);
// Whether the screen point lies within the window's rectangle, right and bottom edges included.
bool ContemPonto(const QWidget *janela, int x, int y);
// The form a widget belongs to: the child window holding it, or its top-level window.
QWidget *ProcuraFormPorJanela(QWidget *controlo);

} // namespace FuncoesPublicas
