#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

// Finding a text in a grid: the user types it, the search walks the rows from the current one
// down over a range of columns, wraps round to the first data row, and stops at each row that
// holds the text (ignoring case), asking whether to go on. Every row, the last one included, is
// examined across the whole range.
namespace FuncoesPublicas {

// The text last searched, proposed by the next search; empty after a cancelled one.
extern QString TextoProcurado;

// The list windows' search. ultimaColuna 0 searches primeiraColuna alone. codigoTecla above 0
// comes from a key pressed in the grid: a digit or a letter (48 to 90) starts a search proposing
// that character, any other code does nothing. vistaLimitada: the window shows only the last
// three years, which the not-found message then mentions. A found row is selected whole in the
// search colour.
void ProcurarTexto(ui::FlexGrid &grelha, int primeiraColuna, int ultimaColuna, int codigoTecla = 0,
                   bool vistaLimitada = false);

// The pickers' search: its own prompt, and the found cell is painted in the search colour.
void ProcurarTextoInserir(ui::FlexGrid &grelha, int primeiraColuna, int ultimaColuna, int codigoTecla = 0);

} // namespace FuncoesPublicas
