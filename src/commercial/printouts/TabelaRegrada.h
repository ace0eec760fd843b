#pragma once

// The ruled table the commercial printouts share: the page divided in 145 units, column rules at
// edges counted in those units, the column headings between two rules, the rules closing a page
// and its page label. Fonts are the print font at the printout's size.

#include <QString>
#include <QStringList>

#include <vector>

namespace print {
class PrintSurface;
}

class TabelaRegrada
{
public:
    // bordas: the column rules from the left, in units of the page width / 145.
    TabelaRegrada(print::PrintSurface &s, double tamanhoLetra, std::vector<double> bordas);

    print::PrintSurface &s;
    const double u;
    const std::vector<double> x; // the rules, in page units

    // The print font at the printout's size times fator, in the body style or the bold one.
    void corpo(double fator = 1.0);
    void enfase(double fator = 1.0);
    void letra(double fator, long estilo);
    // The height of a line in the current font.
    long altura();
    void regra(double xa, double ya, double xb, double yb);
    // A text drawn with its right end at x (nothing for an empty text).
    void direita(double xd, double y, const QString &texto);
    void esquerda(double xe, double y, const QString &texto);

    // The heading band: a rule at y0, each heading centred between its rules one line lower, a
    // rule three lines below y0; in the bold font, measured there.
    void cabecalhos(double y0, const QStringList &titulos);
    // Every column rule from ya down to yb, and the bottom rule at yb.
    void fecha(double ya, double yb);
    // The page label (the program's "Pág. " and n) in bold, its end on the last rule, two of its
    // heights below y.
    void rotuloPagina(double y, int pagina);

private:
    double m_tamanho;
};
