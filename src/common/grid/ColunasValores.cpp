#include "common/grid/ColunasValores.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>

namespace FuncoesPublicas {

namespace {

QFont colunasValoresFonte(const ui::FlexGrid &grelha, int linha, int coluna)
{
    QFont f = grelha.font();
    if (const ui::FlexCellStyle *e = grelha.cellStyle(linha, coluna)) {
        if (!e->fontName.isEmpty())
            f.setFamily(e->fontName);
        if (e->fontSize > 0)
            f.setPointSizeF(e->fontSize);
        if (e->bold >= 0)
            f.setBold(e->bold != 0);
        if (e->italic >= 0)
            f.setItalic(e->italic != 0);
    }
    return f;
}

// A cell's text as it takes room: in a column set to the left, its leading blanks indent it and
// take their room; elsewhere they are lost against the other edge and trailing ones move a figure.
QStringView colunasValoresTexto(QStringView texto, bool aEsquerda)
{
    if (aEsquerda) {
        qsizetype fim = texto.size();
        while (fim > 0 && texto.at(fim - 1).isSpace())
            --fim;
        return texto.first(fim);
    }
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio).isSpace())
        ++inicio;
    return texto.mid(inicio);
}

bool colunasValoresAEsquerda(int alinhamento)
{
    using G = ui::FlexGrid;
    return alinhamento == G::flexAlignLeftTop || alinhamento == G::flexAlignLeftCenter || alinhamento == G::flexAlignLeftBottom;
}

// Figures stand to the right, codes and units in the middle: neither may be cut.
bool colunasValoresFigura(int alinhamento)
{
    using G = ui::FlexGrid;
    return alinhamento == G::flexAlignRightTop || alinhamento == G::flexAlignRightCenter || alinhamento == G::flexAlignRightBottom
           || alinhamento == G::flexAlignCenterTop || alinhamento == G::flexAlignCenterCenter
           || alinhamento == G::flexAlignCenterBottom;
}

// A column left to the grid's general alignment holds figures when every text of its data rows
// is one: digits with their sign, separators and blanks.
bool colunasValoresSoFiguras(const ui::FlexGrid &grelha, int coluna)
{
    bool algum = false;
    for (int r = grelha.FixedRows(); r < grelha.Rows(); ++r) {
        const QString &texto = grelha.textAt(r, coluna);
        bool digito = false;
        for (const QChar c : texto) {
            if (c.isDigit())
                digito = true;
            else if (!(c == u'-' || c == u'+' || c == u'.' || c == u',' || c == u'\'' || c.isSpace()))
                return false;
        }
        if (!texto.trimmed().isEmpty() && !digito)
            return false;
        algum = algum || digito;
    }
    return algum;
}

} // namespace

int LarguraNecessariaColuna(const ui::FlexGrid &grelha, int coluna)
{
    if (coluna < 0 || coluna >= grelha.Cols())
        return 0;
    // Long lists are measured by their longest texts only: a few characters shorter cannot be
    // wider in the fonts the grids use, whose figures all have one width.
    const bool aEsquerda = colunasValoresAEsquerda(grelha.ColAlignment(coluna));
    qsizetype maisLongo = 0;
    for (int r = 0; r < grelha.Rows(); ++r)
        if (grelha.RowHeight(r) != 0) {
            const QString celula = grelha.textAt(r, coluna);
            for (const QStringView linha : QStringView(celula).split(u'\n'))
                maisLongo = std::max(maisLongo, colunasValoresTexto(linha, aEsquerda).size());
        }
    if (maisLongo == 0)
        return 0;
    int pixeis = 0;
    int medidos = 0;
    for (int r = 0; r < grelha.Rows() && medidos < 200; ++r) {
        if (grelha.RowHeight(r) == 0)
            continue;
        const QString celula = grelha.textAt(r, coluna);
        for (const QStringView linha : QStringView(celula).split(u'\n')) {
            const QStringView texto = colunasValoresTexto(linha, aEsquerda);
            if (texto.size() + 3 < maisLongo)
                continue;
            pixeis = std::max(pixeis, QFontMetrics(colunasValoresFonte(grelha, r, coluna)).horizontalAdvance(texto.toString()));
            ++medidos;
        }
    }
    return ui::twips::fromPixelsX(pixeis + 2 * ui::FlexGrid::MargemTextoCelula + 4);
}

void AjustaColunasValores(ui::FlexGrid &grelha, int colunaDescricao, const std::vector<int> &outrasColunas,
                          int minimoDescricao)
{
    const bool redesenhava = grelha.Redraw();
    grelha.setRedraw(false);
    for (int c = 0; c < grelha.Cols(); ++c) {
        if (c == colunaDescricao || grelha.ColWidth(c) <= 0)
            continue;
        const int alinhamento = grelha.ColAlignment(c);
        const bool figura = colunasValoresFigura(alinhamento)
                            || (alinhamento == ui::FlexGrid::flexAlignGeneral && colunasValoresSoFiguras(grelha, c));
        if (!figura && std::find(outrasColunas.begin(), outrasColunas.end(), c) == outrasColunas.end())
            continue;
        grelha.setColWidth(c, std::max(grelha.ColWidth(c), LarguraNecessariaColuna(grelha, c)));
    }
    if (colunaDescricao >= 0 && colunaDescricao < grelha.Cols()) {
        // The view the columns share: the grid less its border and a vertical scroll bar's room.
        int vista = grelha.viewport()->width();
        if (!grelha.verticalScrollBar()->isVisible())
            vista -= grelha.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        int outras = 0;
        for (int c = 0; c < grelha.Cols(); ++c)
            if (c != colunaDescricao)
                outras += std::max(0, grelha.ColWidth(c));
        const int livre = ui::twips::fromPixelsX(std::max(0, vista)) - outras;
        grelha.setColWidth(colunaDescricao, std::max(livre, minimoDescricao));
    }
    grelha.setRedraw(redesenhava);
}

int LarguraMaiorTexto(const ui::FlexGrid &grelha, int coluna, const QFontMetrics &metricas)
{
    // The longest text first: most of the others are then known to be narrower.
    int longa = -1;
    qsizetype comprimento = 0;
    for (int r = 1; r < grelha.Rows(); ++r) {
        const qsizetype n = grelha.textAt(r, coluna).size();
        if (n > comprimento) {
            comprimento = n;
            longa = r;
        }
    }
    if (longa < 0)
        return 0;
    int maior = metricas.horizontalAdvance(grelha.textAt(longa, coluna));
    // Kerning and ligatures move a line's width by far less than a tenth, and rounding each
    // letter's advance by less than the average letter: texts of Latin letters below that bound
    // are not shaped.
    const int folga = metricas.averageCharWidth();
    std::array<int, 0x250> larguraLetra;
    larguraLetra.fill(-1);
    for (int r = 1; r < grelha.Rows(); ++r) {
        if (r == longa)
            continue;
        const QString texto = grelha.textAt(r, coluna);
        if (texto.isEmpty())
            continue;
        qint64 letras = 0;
        bool latinas = true;
        for (const QChar ch : texto) {
            if (ch.unicode() >= larguraLetra.size()) {
                latinas = false;
                break;
            }
            int &l = larguraLetra[ch.unicode()];
            if (l < 0)
                l = metricas.horizontalAdvance(ch);
            letras += l;
        }
        if (latinas && double(letras) * 1.1 + folga <= maior)
            continue;
        maior = std::max(maior, metricas.horizontalAdvance(texto));
    }
    return maior;
}

} // namespace FuncoesPublicas
