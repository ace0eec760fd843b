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
// of any length stays whole and inside the sheet; with maximo, in no more than that many lines,
// the last ending in "…" where the text goes on. Answers the lines it took, which the rest of the
// head moves down by.
int ImprimeLinhaCabecalho(const Medida &medida, const Escrita &escreve, double x, double y, double largura, double passo,
                          const QString &texto, const QString &rotulo, int maximo = 0);
// The same on a print surface, a line narrowed to its room where a word alone is wider.
int ImprimeLinhaCabecalho(print::PrintSurface &d, double x, double y, double largura, double passo, const QString &texto,
                          const QString &rotulo, int maximo = 0);

// The label the print dialog writes before the head's line k (2 the works, 3 its place, 4 its
// owner, 5 the reference); empty for the others.
QString Rotulo(int k);

// A printout's head, line by line at the rows its layout gives them (in passos from topo): each
// line fitted as ImprimeLinhaCabecalho fits it, and every row after a line that took more than
// one moved down by what it took, so that no line of the head runs under another, under the date
// or off the sheet, whatever the user typed in it.
class Cabeca
{
public:
    Cabeca(Medida medida, Escrita escreve, double x, double largura, double topo, double passo);
    // On a print surface, in the font in force when each line is printed.
    Cabeca(print::PrintSurface &d, double x, double largura, double topo, double passo);

    // The works' name at row linha, after its label: whole, in as many lines as it takes.
    void Obra(double linha, const QString &texto, const QString &rotulo);
    // The line at row linha, after its label rotulo, in at most kLinhasCabecalho lines (a firm's
    // place, owner or reference that goes on past them ends in "…"); aDireita, where given (the
    // date), stands flush right on its first line, taking at most half the width, wrapped within
    // it too, and the line keeps clear of it. A line set in a larger font than the head's (the
    // firm's name) steps its lines by passoProprio.
    void Linha(double linha, const QString &texto, const QString &rotulo = QString(), const QString &aDireita = QString(),
               double passoProprio = 0);
    // The print dialog's head line k (its label from Rotulo) at row linha: the works' name whole,
    // any other as Linha prints it.
    void LinhaDialogo(double linha, int k, const QString &texto, const QString &aDireita = QString());
    // The top of row linha, below what the lines printed so far took.
    double Y(double linha) const { return m_topo + (linha + m_extra) * m_passo; }
    // How many of the head's rows the lines printed so far took more than their own.
    double Extra() const { return m_extra; }

    static constexpr int kLinhasCabecalho = 2;

private:
    void imprime(double linha, const QString &texto, const QString &rotulo, const QString &aDireita, double passoProprio, int maximo);

    Medida m_medida;
    Escrita m_escreve;
    double m_x, m_largura, m_topo, m_passo;
    double m_extra = 0;
};

} // namespace QuebraTexto
