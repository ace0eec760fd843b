#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace print {
class PrintSurface;
}

// Wrapping and widening of a printed description for a column, measured by the printout's own
// surface. Shared by the printouts that lay out a work list, and by their heads.
namespace QuebraTexto {

// The width of a text in the surface's units, in the font the lines will be printed in.
using Medida = std::function<long(const QString &)>;

struct Linha
{
    // A paragraph break (a line feed in the text) rather than a line of text.
    bool paragrafo = false;
    // The line, beginning with one space; empty for an empty paragraph.
    QString texto;
};

// Cuts the text into lines narrower than largura: words go at single spaces (so runs of blanks
// and indents stay), each paragraph begins a new line and a break entry stands between
// paragraphs. A carriage return before a line feed stays on the paragraph's last word. A word
// wider than the column on its own is broken at the column's width.
std::vector<Linha> Divide(const QString &texto, long largura, const Medida &medida);

// The line widened to alvo by adding blanks to its gaps, left to right, pass after pass; the
// leading space is never widened. A line without a gap, or one that stops growing, is returned
// as it is.
QString Justifica(const QString &linha, long alvo, const Medida &medida);

// Writes a line of text with its top-left corner at (x, y), within largura.
using Escrita = std::function<void(double x, double y, const QString &texto, double largura)>;

// A line of a printout's head, a label and what the user typed after it (a work's name after
// "Obra: "), from (x, y) within largura, its lines passo apart: on one line where it fits, else
// wrapped at its words, the lines after the first under the text after the label, so that a name
// of any length stays whole and inside the sheet. Answers the lines it took, which the rest of
// the head moves down by.
int ImprimeLinhaCabecalho(const Medida &medida, const Escrita &escreve, double x, double y, double largura, double passo,
                          const QString &texto, const QString &rotulo);
// The same on a print surface, a line narrowed to its room where a word alone is wider.
int ImprimeLinhaCabecalho(print::PrintSurface &d, double x, double y, double largura, double passo, const QString &texto,
                          const QString &rotulo);

} // namespace QuebraTexto
