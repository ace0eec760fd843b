#pragma once

// What the chapter plan's printouts share on a page: the word wrap of a cell, a cell printed on
// one line or, when it needs more, on two smaller ones, and the page header with the logo, the
// title on grey, the works, location and deadline, and its frame.

#include "platform/print/PrintSurface.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace planning::impressao {

// The lines of a text in a column of width a (room left for the cell's inset): words split at
// single blanks, every line beginning with a blank, a word wider than the column broken into
// pieces that fit, each on a line of its own, a line feed starting a new line.
QStringList divideTexto(print::PrintSurface &d, const QString &texto, double a);
// The same, measured by largura (a text's width, in the units of a).
QStringList divideTexto(const std::function<double(const QString &)> &largura, const QString &texto, double a);

// A cell at (xt, y): one line as it is; two lines or more print at 8.5 points, which stays the
// font of the rest of the row, a figure parted only at its blanks (a group of digits wider than
// the column narrowed to it), the first 155 above y and each next one kAlturaLinhaCelula below
// it, so a row of two lines keeps its height and each line past the second makes it that much
// taller. Past kMaximoLinhasCelula lines the last one printed ends in "…", or is remissao when
// one is given (where the whole text is printed instead). A printout in other units gives its own
// step between lines (passo) and how far above y the first one stands (acima).
void imprimeCelula(print::PrintSurface &d, const QString &fonte, long estilo, double xt, double y, const QString &texto,
                   double largura, double espaco, const QString &remissao = QString(), double passo = 285,
                   double acima = 155);
// Whether the cell needs more than kMaximoLinhasCelula lines: imprimeCelula cuts it. It may leave
// the font at 8.5 points.
bool celulaCortada(print::PrintSurface &d, const QString &fonte, long estilo, const QString &texto, double largura,
                   double espaco);
// The lines imprimeCelula prints the cell in (at most kMaximoLinhasCelula); it may leave the
// font at 8.5 points.
int linhasCelula(print::PrintSurface &d, const QString &fonte, long estilo, const QString &texto, double largura,
                 double espaco);
// A text from (x, y) within largura, line under line passo apart, in at most linhas lines: wrapped
// at its words, the last line holding the rest as far as a narrowing that still reads holds it,
// ended by "…" where the text goes on, so that a work's name of any length stays inside its box.
// Answers the lines it took.
int imprimeNaCaixa(print::PrintSurface &d, double x, double y, double largura, double passo, int linhas, const QString &texto);
constexpr double kAlturaLinhaCelula = 285;
constexpr int kMaximoLinhasCelula = 12;

struct Cabecalho
{
    QString fonte;
    long estilo = 0;
    double esquerda = 0, separador = 0, direita = 0; // L, the line after the logo box, R
    double larguraLogotipo = 0;                      // the logo box; its height is 1050
    double larguraPrazo = 5500;                      // the deadline's box, at the right
    double espaco = 0;                               // the cells' inset
    double topo = 300;
    double fimFaixa = -120;                          // the title band ends 6.5 heights + this down
    // The titles of the views the printout is of: the last one is printed on the grey band, the
    // band as wide as the widest.
    QStringList titulos;
    QString obra, local, prazo;
    // The logo: a surface image (-1 none) and the picture's size.
    long logotipo = -1;
    double larguraImagem = 0, alturaImagem = 0;
};

// Draws the header; answers the y of its title band's foot (where the column headings go) and
// the header font's height.
double imprimeCabecalho(print::PrintSurface &d, const Cabecalho &c, double &hc);

} // namespace planning::impressao
