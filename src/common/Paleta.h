#pragma once

// The colours the analyses paint with, chosen to be read: soft tints for whole grid rows, distinct
// hues of middle lightness for chart slices and bars, each readable with black text over it and
// told apart from the white it stands on. Colours are packed 0x00BBGGRR ints (see Cores.h).
namespace Paleta {

// The row tint of a class of a ranking (0, 1, 2: the ABC curve's A, B and C).
int TintaClasse(int classe);
// The colour of series k of a chart, repeating after the last.
int CorSerie(int k);
int NumeroSeries();

// The contrast ratio of two colours, 1 to 21, as accessibility guidelines measure it.
double Contraste(int corA, int corB);

} // namespace Paleta
