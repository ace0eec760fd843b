#include "planning/chapterplan/print/PaginaPlano.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace planning::impressao {

namespace {

void linha(print::PrintSurface &d, double x1, double y1, double x2, double y2)
{
    d.MoveTo(x1, y1);
    d.LineTo(x2, y2);
}

constexpr long kFundoTitulo = 224 + 224 * 256 + 224 * 65536;

} // namespace

QStringList divideTexto(print::PrintSurface &d, const QString &texto, double a)
{
    return divideTexto([&d](const QString &t) { return double(d.TextWidth(t)); }, texto, a);
}

QStringList divideTexto(const std::function<double(const QString &)> &mede, const QString &texto, double a)
{
    QStringList linhas{QString()};
    const QStringList partes = texto.split(QLatin1Char('\n'));
    for (int k = 0; k < partes.size(); ++k) {
        if (k > 0)
            linhas.append(QString());
        for (const QString &palavra : partes[k].split(QLatin1Char(' '))) {
            const double largura = mede(linhas.last() + QLatin1Char(' '));
            if (largura + mede(palavra) < a) {
                linhas.last() += QLatin1Char(' ') + palavra;
                continue;
            }
            // A word the column cannot hold on a line of its own is broken where the column
            // ends, each piece keeping at least one character.
            QString resto = palavra;
            while (resto.size() > 1 && mede(QLatin1Char(' ') + resto) >= a) {
                qsizetype n = 1;
                while (n + 1 < resto.size() && mede(QLatin1Char(' ') + resto.left(n + 1)) < a)
                    ++n;
                if (linhas.last().isEmpty())
                    linhas.last() = QLatin1Char(' ') + resto.left(n);
                else
                    linhas.append(QLatin1Char(' ') + resto.left(n));
                resto = resto.mid(n);
            }
            if (linhas.last().isEmpty())
                linhas.last() = QLatin1Char(' ') + resto;
            else
                linhas.append(QLatin1Char(' ') + resto);
        }
    }
    return linhas;
}

namespace {

// Whether the text is a figure (an amount, a count, a share): its digits are never parted.
bool paginaFigura(const QString &texto)
{
    // The locale's group separator may be a blank that does not break.
    static const QRegularExpression figura(QStringLiteral("^[-+]?[0-9][0-9\\s\\x{00A0}\\x{202F}.,]*[%€]?$"));
    return figura.match(texto.trimmed()).hasMatch();
}

// A figure's lines: its groups of digits, each whole, as many on a line as it holds.
QStringList paginaLinhasFigura(print::PrintSurface &d, const QString &texto, double a)
{
    static const QRegularExpression separador(QStringLiteral("[\\s\\x{00A0}\\x{202F}]+"));
    QStringList linhas;
    for (const QString &grupo : texto.trimmed().split(separador, Qt::SkipEmptyParts)) {
        if (!linhas.isEmpty() && double(d.TextWidth(linhas.last() + QLatin1Char(' ') + grupo)) < a)
            linhas.last() += QLatin1Char(' ') + grupo;
        else
            linhas << QLatin1Char(' ') + grupo;
    }
    return linhas;
}

// The cell's lines, whole: as they are on one line, else at 8.5 points (the font left set). A
// text set espaco in from its column's left rule ends espaco before its right one. A figure is
// parted only at its blanks, a group of digits that its column cannot hold left whole, to be
// narrowed to it.
QStringList paginaLinhasInteiras(print::PrintSurface &d, const QString &fonte, long estilo, const QString &texto,
                                 double largura, double espaco)
{
    QStringList linhas = divideTexto(d, texto, largura - 2 * espaco);
    if (linhas.size() <= 1)
        return linhas;
    d.SetFont(fonte, 85, estilo, 0);
    if (paginaFigura(texto))
        return paginaLinhasFigura(d, texto, largura - 2 * espaco);
    return divideTexto(d, texto, largura - 2 * espaco);
}

// The lines as printed: cut to kMaximoLinhasCelula, the last ending in "…" or replaced by the
// remission to where the whole text is.
QStringList paginaLinhasCelula(print::PrintSurface &d, const QString &fonte, long estilo, const QString &texto,
                               double largura, double espaco, const QString &remissao = QString())
{
    QStringList linhas = paginaLinhasInteiras(d, fonte, estilo, texto, largura, espaco);
    if (linhas.size() > kMaximoLinhasCelula) {
        linhas.resize(kMaximoLinhasCelula);
        if (remissao.isEmpty()) {
            // The "…" stands inside the column: the last line gives up its last words (or, a
            // broken word's piece, its last letters) until it fits with it.
            QString &ultima = linhas.last();
            const QString reticencias = QStringLiteral(" …");
            const double a = largura - 2 * espaco;
            while (ultima.size() > 1 && double(d.TextWidth(ultima + reticencias)) >= a) {
                if (const qsizetype espacoFinal = ultima.lastIndexOf(QLatin1Char(' ')); espacoFinal > 0)
                    ultima.truncate(espacoFinal);
                else
                    ultima.chop(1);
            }
            ultima += reticencias;
        } else {
            linhas.last() = remissao;
        }
    }
    return linhas;
}

} // namespace

void imprimeCelula(print::PrintSurface &d, const QString &fonte, long estilo, double xt, double y, const QString &texto,
                   double largura, double espaco, const QString &remissao, double passo, double acima)
{
    const QStringList linhas = paginaLinhasCelula(d, fonte, estilo, texto, largura, espaco, remissao);
    // A figure's group of digits wider than the column is narrowed to it rather than parted.
    const double cabe = largura - 2 * espaco;
    const auto escreve = [&](double yl, const QString &linha) {
        if (paginaFigura(linha) && double(d.TextWidth(linha)) > cabe)
            d.TextOutFitted(xt, yl, linha, cabe);
        else
            d.TextOut(xt, yl, linha);
    };
    if (linhas.size() <= 1) {
        escreve(y, linhas.value(0));
        return;
    }
    for (int k = 0; k < linhas.size(); ++k)
        escreve(y - acima + passo * k, linhas[k]);
}

int linhasCelula(print::PrintSurface &d, const QString &fonte, long estilo, const QString &texto, double largura,
                 double espaco)
{
    return int(paginaLinhasCelula(d, fonte, estilo, texto, largura, espaco).size());
}

bool celulaCortada(print::PrintSurface &d, const QString &fonte, long estilo, const QString &texto, double largura,
                   double espaco)
{
    return paginaLinhasInteiras(d, fonte, estilo, texto, largura, espaco).size() > kMaximoLinhasCelula;
}

int imprimeNaCaixa(print::PrintSurface &d, double x, double y, double largura, double passo, int linhas, const QString &texto)
{
    QStringList partes = divideTexto(d, texto, largura);
    if (partes.size() > linhas) {
        // The last line takes the text from where it begins, as it stands: a word the column
        // broke joins whole again, and what the narrowing that still reads cannot hold ends in
        // "…".
        const int antes = std::max(linhas - 1, 0);
        qsizetype onde = 0;
        for (int i = 0; i < antes; ++i) {
            const QString parte = partes[i].mid(1);
            if (const qsizetype achado = texto.indexOf(parte, onde); achado >= 0)
                onde = achado + parte.size();
        }
        partes.resize(antes);
        partes << texto.mid(onde);
    }
    for (qsizetype i = 0; i < partes.size(); ++i)
        d.TextOutFitted(x, y + double(i) * passo, partes[i].trimmed(), largura);
    return int(partes.size());
}

double imprimeCabecalho(print::PrintSurface &d, const Cabecalho &c, double &hc)
{
    const double L = c.esquerda, R = c.direita, T = c.topo;
    if (c.logotipo >= 0 && c.larguraImagem > 0 && c.alturaImagem > 0) {
        const double W = c.larguraLogotipo, H = 1050;
        const double s = std::min(W / c.larguraImagem, H / c.alturaImagem);
        // A picture narrower than its box stands 100 in from the box's left; a wider one fills it.
        const double dx = W - c.larguraImagem * s > 0 ? 100 : 0;
        const double dy = (H - c.alturaImagem * s) / 2;
        d.PlaceImage(c.logotipo, L + 50 + dx, T + 500 + dy, L + 50 + dx + c.larguraImagem * s, T + 500 + dy + c.alturaImagem * s, 11);
    }
    const long negrito = c.estilo + print::StyleBold;
    d.SetFont(c.fonte, 90, negrito, 0);
    hc = double(d.TextHeight(QStringLiteral("Abc")));
    d.SetFont(c.fonte, 126, negrito, 0);
    d.BackColor(kFundoTitulo);
    // The title band starts below the boxes' foot rule and holds the title whole.
    const double y2 = T + 1600, yTitulo = y2 + c.espaco / 2;
    // Of the titles, the last is the one that shows: it alone is printed, the band behind it
    // as wide as the widest of them.
    double alturaTitulo = 0;
    if (!c.titulos.isEmpty()) {
        QString titulo = c.titulos.last();
        for (const QString &outro : c.titulos)
            while (double(d.TextWidth(titulo)) < double(d.TextWidth(outro)))
                titulo += QLatin1Char(' ');
        // The blanks that lengthen the grey band stop short of the frame's right rule.
        while (titulo.endsWith(QLatin1Char(' ')) && double(d.TextWidth(titulo)) > R - L - 2 * c.espaco)
            titulo.chop(1);
        d.TextOut(L + c.espaco, yTitulo, titulo);
        alturaTitulo = double(d.TextHeight(titulo));
    }
    d.SetFont(c.fonte, 90, negrito, 0);
    d.BackColor(print::White);
    // The works and its place share their box, between its rules: a long name takes a second
    // line and the place the line after it. The deadline stands flush right in its own box, or,
    // longer than the box, on its two lines.
    const double xPrazo = R - c.larguraPrazo;
    const double largura = xPrazo - c.separador - 2 * c.espaco;
    const int linhasObra = imprimeNaCaixa(d, c.separador + c.espaco, 1.5 * hc + T, largura, hc, 2, c.obra);
    imprimeNaCaixa(d, c.separador + c.espaco, (linhasObra > 1 ? 3.5 : 3) * hc + T, largura, hc, 1, c.local);
    if (const double larguraPrazo = c.larguraPrazo - 2 * c.espaco; double(d.TextWidth(c.prazo)) <= larguraPrazo)
        d.TextOut(R - double(d.TextWidth(c.prazo)) - c.espaco, 1.5 * hc + T, c.prazo);
    else
        imprimeNaCaixa(d, xPrazo + c.espaco, 1.5 * hc + T, larguraPrazo, hc, 2, c.prazo);
    d.SetPen(0, 40, 0);
    const double y1 = T + 450;
    const double y3 = std::nearbyint(std::max(6.5 * hc + T + c.fimFaixa, yTitulo + alturaTitulo + c.espaco / 2));
    linha(d, L, y1, R, y1);
    linha(d, L, y2, R, y2);
    for (double x : {L, c.separador, xPrazo, R})
        linha(d, x, y1, x, y2);
    linha(d, L, y3, R, y3);
    linha(d, L, y1, L, y3);
    linha(d, R, y1, R, y3);
    return y3;
}

} // namespace planning::impressao
