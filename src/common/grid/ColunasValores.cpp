#include "common/grid/ColunasValores.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <iterator>
#include <vector>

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

// The widest a text could be without shaping it. A figure (digits, their separators and signs,
// which no font joins into ligatures) is its letters plus the kerning of each pair of neighbours,
// each letter and pair shaped once: that is its width to the unit. Other texts of Latin letters
// take their letters' widths, a tenth more for kerning and ligatures and an average letter for
// the rounding of each; any other text is shaped.
class ColunasValoresLimites
{
public:
    explicit ColunasValoresLimites(const QFontMetrics &metricas)
        : m_metricas(metricas), m_metricasF(metricas), m_folga(metricas.averageCharWidth())
    {
        m_letraInteira.fill(-1);
        m_letra.fill(kPorMedir);
        m_par.fill(kPorMedir);
        m_passo.fill(kPorMedir);
    }

    int limite(QStringView texto)
    {
        if (const std::optional<int> figura = limiteFigura(texto))
            return *figura;
        qint64 letras = 0;
        for (const QChar c : texto) {
            if (c.unicode() >= m_letraInteira.size())
                return std::numeric_limits<int>::max();
            int &l = m_letraInteira[c.unicode()];
            if (l < 0)
                l = m_metricas.horizontalAdvance(c);
            letras += l;
        }
        return int(std::min<double>(std::numeric_limits<int>::max(), std::ceil(double(letras) * 1.1 + m_folga)));
    }

private:
    // Digits, then the signs and separators the locales write figures with.
    static constexpr char16_t kFiguras[] = u"0123456789 ,.-+%()'\u00a0\u202f\u2019\u2212";
    static constexpr int kNumeroFiguras = int(std::size(kFiguras)) - 1;
    static constexpr qint64 kPorMedir = std::numeric_limits<qint64>::min();

    static int indiceFigura(QChar c)
    {
        // A long column asks for every character of every text.
        static constexpr std::array<qint8, 256> kLatin1 = [] {
            std::array<qint8, 256> t{};
            t.fill(-1);
            for (int i = 0; i < kNumeroFiguras; ++i)
                if (kFiguras[i] < 256)
                    t[kFiguras[i]] = qint8(i);
            return t;
        }();
        const char16_t u = c.unicode();
        if (u < 256)
            return kLatin1[u];
        for (int i = 10; i < kNumeroFiguras; ++i)
            if (kFiguras[i] == u)
                return i;
        return -1;
    }

    // The width as the shaper adds it, in sixty-fourths of a pixel, then rounded as a whole
    // text's width is; nothing for a text that is not all figures.
    std::optional<int> limiteFigura(QStringView texto)
    {
        qint64 soma = 0;
        int anterior = -1;
        for (const QChar c : texto) {
            const int i = indiceFigura(c);
            if (i < 0)
                return std::nullopt;
            // The figure and its kerning after the one before, found once for each pair.
            qint64 &passo = m_passo[std::size_t((anterior + 1) * kNumeroFiguras + i)];
            if (passo == kPorMedir)
                passo = letra(i) + (anterior >= 0 ? kerning(anterior, i) : 0);
            soma += passo;
            anterior = i;
        }
        return int((soma + 32) >> 6);
    }

    qint64 sessentaQuatros(const QString &texto) const { return qRound64(m_metricasF.horizontalAdvance(texto) * 64); }

    qint64 letra(int i)
    {
        qint64 &l = m_letra[std::size_t(i)];
        if (l == kPorMedir)
            l = sessentaQuatros(QString(QChar(kFiguras[i])));
        return l;
    }

    qint64 kerning(int a, int b)
    {
        qint64 &k = m_par[std::size_t(a * kNumeroFiguras + b)];
        if (k == kPorMedir)
            k = sessentaQuatros(QString(QChar(kFiguras[a])) + QChar(kFiguras[b])) - letra(a) - letra(b);
        return k;
    }

    const QFontMetrics &m_metricas;
    QFontMetricsF m_metricasF;
    int m_folga;
    std::array<int, 0x250> m_letraInteira;
    std::array<qint64, kNumeroFiguras> m_letra;
    std::array<qint64, kNumeroFiguras * kNumeroFiguras> m_par;
    std::array<qint64, (kNumeroFiguras + 1) * kNumeroFiguras> m_passo; // after none, then after each
};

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
    // Each text gets a bound on the width it could take; only those whose bound passes the widest
    // measured so far are shaped, the highest bounds first, so a column of figures is measured in
    // a few texts however long it is.
    struct Candidato
    {
        int limite;
        int linha;
    };
    ColunasValoresLimites limites(metricas);
    std::vector<Candidato> candidatos;
    candidatos.reserve(std::size_t(std::max(0, grelha.Rows() - 1)));
    ui::FlexGridModel::TextBuffer lido;
    Candidato primeiro{0, -1};
    for (int r = 1; r < grelha.Rows(); ++r) {
        const QStringView texto = grelha.model().text(r, coluna, lido);
        if (!texto.isEmpty()) {
            candidatos.push_back({limites.limite(texto), r});
            if (candidatos.back().limite > primeiro.limite)
                primeiro = candidatos.back();
        }
    }
    // The text of the highest bound is shaped first: only those whose bound passes its width are
    // kept, and a heap gives them highest first.
    int maior = 0;
    if (primeiro.linha >= 0)
        maior = metricas.horizontalAdvance(grelha.textAt(primeiro.linha, coluna));
    std::erase_if(candidatos, [maior](const Candidato &c) { return c.limite <= maior; });
    const auto menor = [](const Candidato &a, const Candidato &b) { return a.limite < b.limite; };
    std::make_heap(candidatos.begin(), candidatos.end(), menor);
    while (!candidatos.empty() && candidatos.front().limite > maior) {
        maior = std::max(maior, metricas.horizontalAdvance(grelha.textAt(candidatos.front().linha, coluna)));
        std::pop_heap(candidatos.begin(), candidatos.end(), menor);
        candidatos.pop_back();
    }
    return maior;
}

} // namespace FuncoesPublicas
