#include "planning/print/ImprimirPlanoSemanalGlobal.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/chapterplan/print/PaginaPlano.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ImprimirPlanoSemanalGlobal {

namespace {

const QString kGlobFonte = QStringLiteral("Arial Narrow");
constexpr double kGlobTopo = 1000;

// The table's columns: the grid's 30 to 41, with the left margin before them.
struct GlobColunas
{
    double margem = 1000;
    std::array<double, 12> largura{}; // grid columns 30 … 41
    double esquerda() const { return margem; }
    double direita() const
    {
        double x = margem;
        for (double l : largura)
            x += l;
        return x;
    }
    double x(int coluna) const
    {
        double r = margem;
        for (int c = 30; c < coluna; ++c)
            r += largura[std::size_t(c - 30)];
        return r;
    }
};

GlobColunas globColunas(bool oito)
{
    GlobColunas c;
    if (oito) {
        c.largura = {6500, 0, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 0, 3300};
    } else {
        c.largura = {5500, 2300, 500, 500, 500, 500, 500, 1500, 2700, 0, 0, 4500};
    }
    return c;
}

int globCor(int codigo)
{
    switch (codigo) {
    case 1: return RGB(0, 255, 0);
    case 2: return RGB(255, 255, 0);
    case 3: return RGB(255, 0, 0);
    default: return -1;
    }
}

class GlobImpressao
{
public:
    GlobImpressao(print::PrintSurface &d, const PlanoImpresso &p) : m_d(d), m_p(p), m_c(globColunas(p.modo != 0)) {}

    void imprime()
    {
        letra(90, false);
        m_margemCelula = m_d.PageWidth() / 250;
        // The widths are laid out for the A4 sheet: on a narrower one the columns and the head's
        // boxes shrink alike, so that the table keeps half its left margin on the right.
        if (const double direita = m_d.PageWidth() - m_c.margem / 2; m_c.direita() > direita) {
            m_escala = (direita - m_c.margem) / (m_c.direita() - m_c.margem);
            for (double &l : m_c.largura)
                l *= m_escala;
        }
        // The observations box closes 28.5 cm down the page, whatever the page's own height.
        m_pe = m_d.PageHeight() - 1104;
        const long h = m_d.TextHeight(QStringLiteral("Abc"));
        const double factor = m_p.modo == 2 ? 0.9 : m_p.modo == 3 ? 0.7 : 1.0;
        m_h = std::nearbyint(double(h) * factor);
        // A cell of several lines prints them at 8.5 points, each a line of that size below the one
        // before, centred where its one line would stand.
        letra(85, false);
        m_passoCelula = double(m_d.TextHeight(QStringLiteral("Abc")));
        letra(90, true);
        double y0 = std::nearbyint(cabecalho());
        double y = y0;
        bool primeiraDaPagina = true;
        std::vector<const LinhaImpressa *> linhas{&m_p.titulos};
        for (const LinhaImpressa &l : m_p.linhas)
            linhas.push_back(&l);
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const double mais = alturaExtra(*linhas[i], i == 0);
            // A row that would end past the page's foot starts the next page, whole, under the
            // head again: a row of many lines never runs off the sheet. A page's first row stays.
            if (!primeiraDaPagina && y + 1.5 * m_h + mais > m_d.PageHeight() - 3.5 * m_h) {
                rodape(y0, y - 0.5 * m_h);
                m_d.Page(m_d.Page() + 1);
                y0 = std::nearbyint(cabecalho());
                primeiraDaPagina = true;
            }
            if (primeiraDaPagina)
                y = std::nearbyint(y0 + 0.8 * m_h);
            primeiraDaPagina = false;
            linha(*linhas[i], y, i == 0, mais);
            m_d.SetPen(0, 0, RGB(0, 0, 0));
            m_d.MoveTo(m_c.esquerda(), y + 1.5 * m_h + mais);
            m_d.LineTo(m_c.direita(), y + 1.5 * m_h + mais);
            y += 2 * m_h + mais;
        }
        rodape(y0, y - 0.5 * m_h);
    }

private:
    void letra(double decimas, bool negrito)
    {
        m_d.SetFont(kGlobFonte, decimas, EstiloLetraImpressao + (negrito ? print::StyleBold : 0), 0);
    }

    double cabecalho()
    {
        const double T = kGlobTopo, L0 = m_c.margem, L31 = m_c.largura[1];
        letra(90, true);
        const long hc = m_d.TextHeight(QStringLiteral("Abc"));
        if (LogotipoVisivel && !CaminhoLogotipo.isEmpty()) {
            if (m_logotipo < 0)
                m_d.LoadImage(CaminhoLogotipo, m_logotipo);
            if (m_logotipo >= 0)
                m_d.PlaceImage(m_logotipo, L0, T + 550, L0 + 3600 * m_escala, T + 1550, 11);
        }
        letra(126, true);
        m_d.BackColor(RGB(224, 224, 224));
        // The title band starts below the boxes' foot rule and holds the title whole.
        const QString titulo = Linguagens2::Traduz(14154) + QString(23, QLatin1Char(' '));
        const double yTitulo = T + 1600 + m_margemCelula / 2;
        const double alturaTitulo = double(m_d.TextHeight(titulo));
        m_d.TextOut(m_c.esquerda() + m_margemCelula, yTitulo, titulo);
        letra(90, true);
        m_d.BackColor(RGB(255, 255, 255));
        const double xObra = L0 + L31 + 4000 * m_escala + m_margemCelula;
        const double xPpc = L0 + L31 + 11500 * m_escala + m_margemCelula;
        // The review covers every site: no site, no mean of a site; the week's mean of the weekly
        // plans, which the eight-week plans have not.
        const QString ppc = m_p.modo == 0 ? (m_p.ppcActual ? QString::number(std::nearbyint(*m_p.ppcActual), 'f', 0) + QLatin1Char('%')
                                                           : QStringLiteral("—"))
                                          : QString();
        m_d.TextOut(xObra, T + 1.5 * hc, Linguagens2::Traduz(7228) + QLatin1Char(' '));
        // A director's long name is narrowed to its box, clear of the box's rule and of the mean.
        m_d.TextOutFitted(xObra, T + 3 * hc, Linguagens2::Traduz(14156) + QLatin1Char(' ') + m_p.director,
                          m_c.direita() - 5500 * m_escala - m_margemCelula - xObra);
        // The week stands in the right-hand box, clear of the table's right rule however long
        // the language writes the date; the mean's lines are narrowed to the room before it.
        const QString semana = Linguagens2::Traduz(14155) + QLatin1Char(' ') + Linguagens2::FormataDataCurta(m_p.semana);
        const double xSemana =
            std::min(L0 + L31 + 14000 * m_escala + m_margemCelula, m_c.direita() - m_margemCelula - double(m_d.TextWidth(semana)));
        const double cabePpc = xSemana - m_margemCelula - xPpc;
        m_d.TextOutFitted(xPpc, T + 1.5 * hc, Linguagens2::Traduz(9626) + QLatin1Char(' '), cabePpc);
        m_d.TextOutFitted(xPpc, T + 3 * hc, Linguagens2::Traduz(14153) + QLatin1Char(' ') + ppc, cabePpc);
        m_d.TextOut(xSemana, T + 3 * hc, semana);
        m_d.SetPen(0, 40, RGB(0, 0, 0));
        const double yb = std::max(T + 6.5 * hc - 300, yTitulo + alturaTitulo + m_margemCelula / 2), xd = m_c.direita();
        regra(L0, T + 450, xd, T + 450);
        regra(L0, T + 1600, xd, T + 1600);
        regra(m_c.esquerda(), yb, xd, yb);
        regra(L0, T + 450, L0, yb);
        regra(xd, T + 450, xd, yb);
        regra(L0 + L31 + 4000 * m_escala, T + 450, L0 + L31 + 4000 * m_escala, T + 1600);
        regra(xd - 5500 * m_escala, T + 450, xd - 5500 * m_escala, T + 1600);
        regra(m_c.esquerda(), T + 1600, m_c.esquerda(), yb);
        m_d.SetPen(0, 0, RGB(0, 0, 0));
        letra(90, false);
        return yb;
    }

    void regra(double x1, double y1, double x2, double y2)
    {
        m_d.MoveTo(x1, y1);
        m_d.LineTo(x2, y2);
    }

    // The cells of a row, by column, in the order they print.
    std::vector<std::pair<int, const QString *>> celulas(const LinhaImpressa &l) const
    {
        std::vector<std::pair<int, const QString *>> lista{{30, &l.tarefa}};
        if (m_p.modo == 0)
            lista.push_back({31, &l.objetivo});
        const int n = m_p.modo == 0 ? 5 : 8;
        for (int k = 0; k < n; ++k)
            lista.push_back({32 + k, &l.celulas[std::size_t(k)]});
        if (m_p.modo == 0) {
            lista.push_back({37, &l.equipa});
            lista.push_back({38, &l.requisitos});
        }
        lista.push_back({41, &l.observacoes});
        return lista;
    }

    // How much taller than its two lines the row's tallest cell makes it.
    double alturaExtra(const LinhaImpressa &l, bool titulos)
    {
        int mais = 0;
        for (const auto &[coluna, texto] : celulas(l)) {
            letra(90, titulos || l.cabecalho);
            mais = std::max(mais, linhasCelula(coluna, *texto, titulos || l.cabecalho) - 2);
        }
        return double(mais) * m_passoCelula;
    }

    void linha(const LinhaImpressa &l, double y, bool titulos, double mais)
    {
        const bool negrito = titulos || l.cabecalho;
        const long fundo = titulos || l.cabecalho ? RGB(220, 220, 220) : RGB(255, 255, 255);
        const double fim = y + 1.5 * m_h + mais;
        if (fundo != RGB(255, 255, 255))
            m_d.FillSolidRect(m_c.esquerda(), y - 0.5 * m_h, m_c.direita(), fim, fundo);
        const int n = m_p.modo == 0 ? 5 : 8;
        for (int k = 0; k < n; ++k)
            if (const int cor = globCor(l.codigos[std::size_t(k)]); cor >= 0 && !titulos)
                m_d.FillSolidRect(m_c.x(32 + k), y - 0.5 * m_h, m_c.x(33 + k), fim, cor);
        m_d.BackColor(fundo);
        for (const auto &[coluna, texto] : celulas(l)) {
            letra(90, negrito);
            celula(coluna, y, *texto, negrito);
        }
        m_d.BackColor(RGB(255, 255, 255));
    }

    // A cell of the review prints as the plans' cells do: one line as it is, more at 8.5 points,
    // every line of it, the row growing to hold them, and "…" only past what a row may take.
    int linhasCelula(int coluna, const QString &texto, bool negrito)
    {
        const double largura = m_c.largura[std::size_t(coluna - 30)];
        if (largura <= 0 || texto.trimmed().isEmpty())
            return 0;
        return planning::impressao::linhasCelula(m_d, kGlobFonte, EstiloLetraImpressao + (negrito ? print::StyleBold : 0), texto,
                                                 largura, m_margemCelula / 4);
    }

    void celula(int coluna, double y, const QString &texto, bool negrito)
    {
        const double largura = m_c.largura[std::size_t(coluna - 30)];
        if (largura <= 0 || texto.trimmed().isEmpty())
            return;
        planning::impressao::imprimeCelula(m_d, kGlobFonte, EstiloLetraImpressao + (negrito ? print::StyleBold : 0),
                                           m_c.x(coluna) + m_margemCelula / 3, y, texto, largura, m_margemCelula / 4, QString(),
                                           m_passoCelula, m_passoCelula - m_h / 2);
    }

    // The column rules of a page's table and, unless printing straight through, the
    // observations box under it when room is left.
    void rodape(double yTopo, double yFim)
    {
        // The right edge of each column; a closed column's rule falls on its neighbour's, and the
        // wider pen is drawn last.
        const std::pair<int, double> regras[] = {{29, 40}, {30, 0}, {32, 0}, {33, 0}, {34, 0}, {35, 0}, {36, 0},
                                                 {37, 0},  {38, 0}, {39, 0}, {31, 33}, {40, 33}, {41, 40}};
        for (const auto &[coluna, pena] : regras) {
            const double x = m_c.x(coluna + 1);
            m_d.SetPen(0, pena, RGB(0, 0, 0));
            regra(x, yTopo, x, yFim);
        }
        m_d.SetPen(0, 0, RGB(0, 0, 0));
        if (m_directo || yFim >= m_pe - 460)
            return;
        regra(m_c.esquerda(), m_pe, m_c.direita(), m_pe);
        regra(m_c.esquerda(), yFim, m_c.esquerda(), m_pe);
        regra(m_c.direita(), yFim, m_c.direita(), m_pe);
        letra(80, false);
        m_d.TextOut(m_c.margem + m_margemCelula, yFim + 150, Linguagens2::Traduz(14157));
        letra(90, false);
    }

public:
    bool m_directo = false;

private:
    print::PrintSurface &m_d;
    const PlanoImpresso &m_p;
    GlobColunas m_c;
    double m_margemCelula = 0;
    double m_escala = 1; // the columns' and the head's boxes' share of their A4 widths
    double m_h = 0;
    double m_passoCelula = 0;
    double m_pe = 0;
    long m_logotipo = -1;
};

} // namespace

void Imprime(QWidget *janela, print::PrintSurface &documento, const PlanoImpresso &plano, bool directo)
{
    // The logo's scale is the printout's own: the one in force before is given back.
    const int escala = EscalaImpressao;
    documento.WindowOwner(janela);
    documento.DocBegin();
    documento.TextAlign(0);
    documento.Page(1);
    GlobImpressao impressao(documento, plano);
    impressao.m_directo = directo;
    impressao.imprime();
    EscalaImpressao = escala;
    if (directo && plano.modo != 0)
        documento.DoPrintDirect();
    else
        documento.DoPrintPreview();
}

} // namespace ImprimirPlanoSemanalGlobal
