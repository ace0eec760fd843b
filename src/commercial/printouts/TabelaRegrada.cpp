/*
 * Draws a ruled table piece by piece on a print surface: heading band, texts set against the
 * edges, closing rules and page label. The edges are scaled once at construction, while font and
 * alignment are state of the surface that each call leaves to the next. The heading band and the
 * page label leave the bold font set, so corpo must be called again before body rows.
 */
#include "commercial/printouts/TabelaRegrada.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/print/PrintSurface.h"

#include <cmath>

namespace {

constexpr int kTabelaPagina = 4016;

std::vector<double> tabelaBordas(double u, std::vector<double> bordas)
{
    for (double &b : bordas)
        b *= u;
    return bordas;
}

} // namespace

// u is declared before x, so it is ready when the edges are scaled. bordas must not be empty,
// since the headings and closing rules read the first and last edge.
TabelaRegrada::TabelaRegrada(print::PrintSurface &superficie, double tamanhoLetra, std::vector<double> bordas)
    : s(superficie)
    , u(superficie.PageWidth() / 145.0)
    , x(tabelaBordas(u, std::move(bordas)))
    , m_tamanho(tamanhoLetra)
{
}

void TabelaRegrada::letra(double fator, long estilo)
{
    s.SetFont(NomeFonteImpressao, m_tamanho * 10.0 * fator, estilo, 0);
}

void TabelaRegrada::corpo(double fator)
{
    letra(fator, EstiloLetraImpressao);
}

void TabelaRegrada::enfase(double fator)
{
    letra(fator, EstiloLetraImpressao + print::StyleBold);
}

long TabelaRegrada::altura()
{
    return s.TextHeight(QStringLiteral("Abc"));
}

void TabelaRegrada::regra(double xa, double ya, double xb, double yb)
{
    s.MoveTo(xa, ya);
    s.LineTo(xb, yb);
}

void TabelaRegrada::direita(double xd, double y, const QString &texto)
{
    if (texto.isEmpty())
        return;
    // The other texts here count on left alignment, so it is put back after the draw.
    s.TextAlign(print::AlignRight);
    s.TextOut(xd, y, texto);
    s.TextAlign(print::AlignLeft);
}

void TabelaRegrada::esquerda(double xe, double y, const QString &texto)
{
    if (!texto.isEmpty())
        s.TextOut(xe, y, texto);
}

void TabelaRegrada::cabecalhos(double y0, const QStringList &titulos)
{
    // Bold comes before the measuring, so that height and centring fit the font drawn. Between
    // edges 10 and 30, a title 8 wide starts at 16.
    enfase();
    const long h = altura();
    regra(x.front(), y0, x.back(), y0);
    for (int k = 0; k < titulos.size() && k + 1 < int(x.size()); ++k)
        if (!titulos[k].isEmpty())
            s.TextOut((x[k] + x[k + 1]) / 2.0 - s.TextWidth(titulos[k]) / 2.0, y0 + h, titulos[k]);
    regra(x.front(), y0 + 3.0 * h, x.back(), y0 + 3.0 * h);
}

void TabelaRegrada::fecha(double ya, double yb)
{
    for (double xk : x)
        regra(xk, ya, xk, yb);
    regra(x.front(), yb, x.back(), yb);
}

void TabelaRegrada::rotuloPagina(double y, int pagina)
{
    enfase();
    const QString texto = Linguagens2::Traduz(kTabelaPagina) + QString::number(pagina);
    long w = 0, hp = 0;
    s.GetTextExtent(texto, w, hp);
    s.TextOut(x.back() - w, y + 2.0 * hp, texto);
}
