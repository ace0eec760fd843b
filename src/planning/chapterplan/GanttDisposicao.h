#pragma once

// The time axis of the chapter plan and what stands on it: one column per month, the first
// always LarguraMesBase wide and the others in proportion to their days; dates placed on it with
// one average number of twips per day over the whole axis; the bars, milestone markers and
// resource bands of the rows as rectangles in twips. No widget: the chart widget paints these and
// the printouts can read them.

#include <QDate>
#include <QString>

#include <vector>

namespace planning {

class EixoMeses
{
public:
    // More months than this are not laid out (a year typed wrongly can ask for thousands).
    static constexpr int kMaximoMeses = 1200;

    // The months from the one of inicioVisivel up to the one of fimVisivel; at least one. cortado()
    // tells when the axis stopped at maximoMeses.
    static EixoMeses constroi(const QDate &inicioVisivel, const QDate &fimVisivel, int larguraMesBase = 1400,
                              int maximoMeses = kMaximoMeses);

    int meses() const { return int(m_meses.size()); }
    QDate mes(int i) const { return m_meses[std::size_t(i)]; }     // first day of month column i
    int largura(int i) const { return m_larguras[std::size_t(i)]; } // twips
    int esquerda(int i) const { return m_esquerdas[std::size_t(i)]; } // x of month column i
    int larguraTotal() const { return m_total; }
    QDate primeiro() const { return m_meses.empty() ? QDate() : m_meses.front(); }
    // The first day after the last month.
    QDate fim() const { return m_meses.empty() ? QDate() : m_meses.back().addMonths(1); }
    bool cortado() const { return m_cortado; }
    // Twips per calendar day, the same over the whole axis.
    double twipsPorDia() const { return m_k; }
    // The x of a date, to the nearest twip (halves to the even one).
    int posicao(const QDate &data) const;
    // The header of a month column: abbreviated month of the interface language, "/", the year.
    QString cabecalho(int i) const;

private:
    std::vector<QDate> m_meses;
    std::vector<int> m_larguras;
    std::vector<int> m_esquerdas;
    int m_total = 0;
    double m_k = 0;
    bool m_cortado = false;
};

// A box in twips: x from the start of the first month, y from the top of the first data row.
struct RectTwips
{
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const RectTwips &) const = default;
};

// Colours packed as the grid packs them (0x00BBGGRR, RGB(r, g, b)).
constexpr int rgbPlano(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int kCorBarra = rgbPlano(116, 204, 212);
constexpr int kCorCritica = rgbPlano(255, 0, 0);
constexpr int kCorCapitulo = rgbPlano(120, 120, 120);
constexpr int kCorBandaRecursos = rgbPlano(250, 255, 225);
constexpr int kCorBandaCompras = rgbPlano(240, 255, 225);
constexpr int kLadoMarco = 160;

struct DesenhoLinha
{
    bool barraVisivel = false;
    RectTwips barra;
    int cor = kCorBarra;
    bool marco = false; // a milestone diamond kLadoMarco square at marcoEm
    RectTwips marcoEm;
    int corMarco = kCorBarra;
    bool banda = false; // a resource row's band across the whole axis
    int corBanda = kCorBandaRecursos;
    // The months (axis columns) where a resource row shows its quantity, or a row of the value
    // distribution its amount, with the text; printed centred in the month, textoTopo twips below
    // the row's top.
    std::vector<std::pair<int, QString>> quantidades;
    int textoTopo = 60;
    // The TOTAL row of the value distribution: bold figures under a rule across the chart.
    bool totais = false;
};

struct GanttDisposicao
{
    std::vector<int> topos;   // each data row's top
    std::vector<int> alturas; // each data row's height
    std::vector<DesenhoLinha> linhas;
    int larguraTotal = 0;

    int alturaTotal() const { return topos.empty() ? 0 : topos.back() + alturas.back(); }
    // The first row whose bottom is below y (binary search); linhas.size() when none.
    int primeiraLinhaAbaixo(int y) const;
};

} // namespace planning
