#pragma once

// What the site-plan tables on paper share (a site's purchase list and the task grid of the
// planning windows): the five columns from x 1000 to 20000 (narrowed alike on a narrower sheet),
// the header block with the logo, the site and its director (titled "COMPRAS" on a one-site
// printout, the site's code in a run of sites, where the PPC figures stand beside it), the word
// wrap of a cell and its two-line form in 8.5 pt, the table's frame and, on a one-site printout,
// the notes box at the foot of every page with the form code.

#include "platform/print/PrintSurface.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QWidget;

namespace impressaoobra {

constexpr double Esquerda = 1000;
constexpr double Direita = 20000;
// The printed columns' widths, the first starting at Esquerda.
constexpr double Larguras[5] = {6000, 2000, 2000, 2000, 7000};

// A text cut into the lines narrower than disponivel in the surface's current font: paragraphs
// at line feeds, words at single blanks (a run of blanks keeps its empty words), every line
// beginning with a blank; a word wider than the column is broken into pieces that fit.
QStringList DivideTexto(print::PrintSurface &doc, const QString &texto, double disponivel);

// A PPC figure as the header prints it: "--" for a week without a plan (-1) or no figure.
QString TextoPpc(std::optional<double> ppc);

// One document on one surface, of one site or a run of sites stacked one under the other.
class TabelaObra
{
public:
    // The document begins here: page 1, the text inset measured on the page.
    TabelaObra(print::PrintSurface &documento, QWidget *dono);

    print::PrintSurface &doc() { return m_doc; }
    double unidade() const { return m_unidade; }
    // The columns and the head's boxes are laid out for the A4 sheet, from Esquerda to Direita:
    // on a narrower one they shrink alike, so that the table keeps half its left margin on the
    // right. A width of the A4 layout on this paper, a column's width, and the table's right rule.
    double medida(double a4) const { return a4 * m_escala; }
    double largura(int coluna) const { return medida(Larguras[coluna]); }
    double direita() const { return Esquerda + medida(Direita - Esquerda); }
    // Where the next site of a run begins; 0 at the top of a page.
    double posicao = 0;

    void letra(double decimas, bool negrito);
    void letraEstilo(double decimas, long estilo);
    // The row unit: 0.7 of the height of "Abc" in regular 9 pt, to the nearest whole.
    double unidadeLinha();

    struct Cabecalho
    {
        double topo = 1000;
        QString titulo; // the grey band's text, blanks included
        QString obra;
        QString director;
        bool ppc = false; // the PPC figures beside the site
        std::optional<double> ppcMedio;
        std::optional<double> ppcSemana;
    };
    // Draws a header block and answers the y where its table starts.
    double cabecalho(const Cabecalho &c);

    // How much taller than a row of one line the row of these five cells, each set at its x,
    // is, in the row's font (decimas, estilo), which is left set.
    double alturaExtra(const std::array<QString, 5> &textos, const std::array<double, 5> &xs, double decimas, long estilo);
    // A cell set at (x, y) in the row's font, its lines ending a third of the inset before its
    // column's right rule: on one line in it, else in 8.5 pt on one line or on as many as it
    // needs, one under the other from 0.4 row units above y (the row being alturaExtra taller);
    // the row's font set again after. Under an underline, a blank is left bare.
    void celula(double x, double y, const QString &texto, int coluna, double decimas, long estilo);

    // The frame of a table from y0 to its last rule y1; with caixa, the notes box below it to the
    // foot of the page and the form code under the box.
    void rodape(double y0, double y1, bool caixa);
    // The y of the notes box's bottom rule, and how close a row's rule may come to it: the room
    // the box's label takes on this paper.
    double fundoCaixa() const;
    double folgaCaixa() const { return m_folgaCaixa; }

    // The whole texts of the cells a page could not hold, each under the number its cut cell
    // ends with, from the top of a new page; the next site of a run starts under them.
    void imprimeNotas();
    void novaPagina();
    void termina(bool directo);

private:
    // The room a cell's text set at x has in its column, up to its inset before the right rule.
    double disponivel(int coluna, double x) const;
    // The cell's lines in the row's font, else (pequena) in 8.5 pt, which is left set; no more
    // than a page holds, the last ending in "…" and the number of the note that holds the whole
    // text when cut.
    QStringList linhasCelula(const QString &texto, int coluna, double x, double decimas, long estilo, bool &pequena);

    print::PrintSurface &m_doc;
    double m_unidade = 0;
    double m_escala = 1;
    double m_folgaCaixa = 400;
    QStringList m_notas;
};

} // namespace impressaoobra
