/*
 * Draws a site's purchases as a five-column table on a TabelaObra: the purchases become text rows
 * behind a title row, then one loop sets each row, rules it off and decides whether the next still
 * fits. The vertical position passes from site to site through the table's posicao, read before a
 * stacked site's header and written back after its last row. Row heights are measured one row
 * ahead with the same style function that drawing uses, so measuring and drawing have to stay in
 * step.
 */
#include "planning/print/ImprimirCompras.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <array>
#include <cmath>

namespace ImprimirCompras {

namespace {

constexpr long kPreto = 0;
// Colours are packed as red + 256 * green + 65536 * blue, so 255 alone is red and 255 * 65536 is
// blue.
constexpr long kAzul = 255 * 65536;
constexpr long kVermelho = 255;
constexpr long kCinzentoTitulos = 220 + 256 * 220 + 65536 * 220;
constexpr long kItalico = 8;
constexpr long kNegritoSublinhado = 20;

struct Linha
{
    std::array<QString, 5> texto;
    bool titulo = false;
    bool consultaAtrasada = false;
    bool compraAtrasada = false;
};

// The title row goes in first whatever the site holds, so a site without purchases still prints
// its headings.
std::vector<Linha> linhas(const Obra &obra)
{
    std::vector<Linha> l;
    l.push_back({{Linguagens2::Traduz(370), Linguagens2::Traduz(8082), Linguagens2::Traduz(8083),
                  Linguagens2::Traduz(8084), Linguagens2::Traduz(439)},
                 true});
    for (const Compra &c : obra.compras)
        l.push_back({{c.compra, c.dataConsulta, c.dataAdjudicacao, c.inicio, c.adjudicado ? Linguagens2::Traduz(8139) : QString()},
                     false,
                     c.consultaAtrasada,
                     c.compraAtrasada});
    return l;
}

} // namespace

ExecucaoImpressaoCompras::ExecucaoImpressaoCompras(print::PrintSurface &documento, QWidget *dono) : m_tabela(documento, dono) {}

void ExecucaoImpressaoCompras::imprime(const Obra &obra, bool directo, bool ultima)
{
    impressaoobra::TabelaObra &t = m_tabela;
    print::PrintSurface &doc = t.doc();
    const double h = t.unidadeLinha();
    const bool caixa = !directo;
    impressaoobra::TabelaObra::Cabecalho c;
    c.obra = obra.obra;
    c.director = obra.director;
    c.ppc = true;
    c.ppcMedio = obra.ppcMedio;
    c.ppcSemana = obra.ppcSemana;
    double y0 = 0;
    if (directo) {
        if (t.posicao > doc.PageHeight() - 10 * h)
            t.novaPagina();
        c.topo = 50 + t.posicao;
        c.titulo = obra.obra + QString(26, QLatin1Char(' '));
        y0 = std::round(t.cabecalho(c));
        t.posicao = y0;
    } else {
        c.titulo = Linguagens2::Traduz(14160) + QString(23, QLatin1Char(' '));
        y0 = std::round(t.cabecalho(c));
    }
    const std::vector<Linha> l = linhas(obra);
    // A row's font, and how much taller than one line its cells make it.
    const auto estiloDe = [](const Linha &linha) {
        if (linha.titulo)
            return EstiloLetraImpressao + print::StyleBold;
        // A late purchase outweighs a late consultation.
        return linha.compraAtrasada ? kNegritoSublinhado : linha.consultaAtrasada ? kItalico : EstiloLetraImpressao;
    };
    // Where each column's text is set.
    std::array<double, 5> xs{};
    for (int col = 0, x = int(impressaoobra::Esquerda); col < 5; x += int(t.largura(col)), ++col)
        xs[std::size_t(col)] = std::round(x + t.unidade() / 3);
    // Gives zero past the end, because the loop also asks for the row after the last one.
    const auto extraDe = [&](std::size_t n) { return n < l.size() ? t.alturaExtra(l[n].texto, xs, 90, estiloDe(l[n])) : 0.0; };
    int linhaNaPagina = 1;
    double y = 0;
    double extra = extraDe(0);
    for (std::size_t n = 0; n < l.size(); ++n) {
        const Linha &linha = l[n];
        if (linhaNaPagina == 1)
            y = std::round(0.8 * h + y0);
        const long estilo = estiloDe(linha);
        if (linha.titulo) {
            doc.BackColor(kCinzentoTitulos);
        } else {
            if (linha.consultaAtrasada)
                doc.ForeColor(kAzul);
            // Tested after the consultation so that red replaces blue when both are late.
            if (linha.compraAtrasada)
                doc.ForeColor(kVermelho);
            doc.BackColor(print::White);
        }
        t.letraEstilo(90, estilo);
        for (int col = 0; col < 5; ++col)
            t.celula(xs[std::size_t(col)], y, linha.texto[std::size_t(col)], col, 90, estilo);
        doc.ForeColor(kPreto);
        doc.BackColor(print::White);
        doc.SetPen(0, linha.titulo ? 40 : 0, kPreto);
        doc.MoveTo(impressaoobra::Esquerda, y + 1.5 * h + extra);
        doc.LineTo(t.direita(), y + 1.5 * h + extra);
        ++linhaNaPagina;
        // From here y includes this row's extra height and extra belongs to the next row. With h =
        // 100, y = 1000 and extra = 50 the rule was drawn at 1200; y is now 1050, and y + 1.5 * h
        // still gives 1200 for the footer.
        y += extra;
        extra = extraDe(n + 1);
        // A page ends before a row whose rule would reach the notes box, or near the foot of the
        // page in a run; never after the last row.
        const double proximaRegra = y + 2 * h + 1.5 * h + extra;
        const bool cheia = caixa ? proximaRegra > t.fundoCaixa() - t.folgaCaixa() : y + extra > doc.PageHeight() - 5 * h;
        if (cheia && n + 1 < l.size()) {
            t.rodape(y0, std::round(y + 1.5 * h), caixa);
            t.novaPagina();
            // A continuation page has no header, so its rows start from this fixed height.
            y0 = 1000;
            linhaNaPagina = 1;
            continue;
        }
        y += 2 * h;
    }
    // The last row has already moved y on by 2 * h, so taking back 0.5 * h lands on its rule.
    t.rodape(y0, std::round(y - 0.5 * h), caixa);
    t.posicao = y;
    t.imprimeNotas();
    // A single site is shown at once; a run's document stays open until its last site.
    if (!directo)
        t.termina(false);
    else if (ultima)
        t.termina(true);
}

} // namespace ImprimirCompras
