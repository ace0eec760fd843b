#pragma once

// What the weekly plan's printouts share: the state of one print run (one document on one
// surface, one or several sites), the cells copied from a board's snapshot, the column widths,
// the word wrap of a cell, the page header and the table closings. A run's state is cleared when
// its document begins, so nothing of an earlier run (rows, last row, direct print) reaches it.

#include "planning/print/FotografiaPlanoSemanal.h"
#include "platform/print/PrintSurface.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace planosemanal {

class ExecucaoImpressaoPlanoSemanal
{
public:
    static constexpr int Colunas = 61; // the board's columns and room beyond them
    using Larguras = std::array<double, Colunas>;

    // The one run of the program: the multi-site printouts continue it from call to call.
    static ExecucaoImpressaoPlanoSemanal &actual();

    // A new run on documento: everything cleared, the document begun.
    void inicia(print::PrintSurface &documento);
    // The run's surface; null once the run has ended.
    print::PrintSurface *documento() const { return m_documento; }
    // Presents the document (the preview, or the printer when directo) and ends the run.
    void termina(bool directo);
    // Forgets the surface without presenting it.
    void larga() { m_documento = nullptr; }

    // The snapshot's cells of columns c0 to c1 (and 51, 52) for rows 2 to its last row, with the
    // titles of row 1; the budget board's mark printed "X". Line breaks in titles become blanks
    // unless kept.
    void copia(const FotografiaPlanoSemanal &plano, int c0, int c1, bool quebrasNosTitulos = false);
    QString texto(int linha, int coluna) const;
    // A title printed in place of the board's own.
    void defineTitulo(int coluna, const QString &titulo);
    int ultimaLinhaDados() const { return m_ultimaLinhaDados; }
    int ultimaLinha() const { return m_ultimaLinha; }

    // Widths: all cleared, then set; xFim and xInicioBloco the sums of elements 0..fim and 0..inicio.
    Larguras &larguras() { return m_larguras; }
    double L(int c) const { return c >= 0 && c < Colunas ? m_larguras[std::size_t(c)] : 0.0; }
    void fechaLarguras(int fimTabela, int inicioBloco);
    double xFim() const { return m_xFim; }
    double xInicioBloco() const { return m_xInicioBloco; }

    double unidade = 0;
    int linhaNaPagina = 1;
    long idLogotipo = -1;
    bool impressaoDirecta = false;
    double posicaoContinua = 0;
    QDate segunda;
    QString obra;
    QString cabecalho;
    int semanas = 5;

    // The run's fonts: 9 pt regular or bold, or any size, always "Arial Narrow".
    void letra(double decimas, bool negrito = false);
    long alturaAbc(bool negrito);
    void linha(double x1, double y1, double x2, double y2);
    // The text inset: a 250th of the page's width, no wider than on the A4 sheet the columns are
    // laid out for (landscape when paisagem), so that a wider sheet does not push the texts
    // into their cells' right rules.
    void calculaMedidas(bool paisagem);
    void novaPagina();

    // A cell text at (x, y) in the span colInicial..colFinal: one line in the current font (one
    // word wider than the span narrowed to it), or its lines in 8.5 pt, each SegundaLinha lower
    // than the one before and two blanks in, whole words on each (a word wider than the span
    // narrowed on a line of its own), at most MaximoLinhas, the last ending in "…" when the text
    // goes on; the 8.5 pt stays when manterLetraPequena. Answers how much lower than a one-line
    // cell it reaches, which its row grows by so that no line runs over the next row.
    static constexpr double SegundaLinha = 400;
    static constexpr int MaximoLinhas = 4;
    double imprimeTexto(double x, double y, const QString &texto, int colInicial, bool manterLetraPequena, int colFinal);
    // How much lower than a one-line cell imprimeTexto would reach with texto in the span, measured
    // in the bold font; leaves a font of its own set.
    double alturaTexto(const QString &texto, int colInicial, int colFinal);
    // A look-ahead mark at row y in column coluna, whose left edge is x: one line, centred in the
    // cell a quarter of its width clear of either rule, narrowed to that when wider; a mark is
    // never wrapped, so it never leaves its row.
    void imprimeMarca(double x, double y, const QString &texto, int coluna);
    // The header of the weekly and detailed plans; answers the y where the table starts.
    double imprimeCabecalho();
    // The work's name in its box of the head, from (x, y) down to fundo within largura: wrapped
    // at its words, the last line that fits narrowed to hold what is left, so that a name of
    // any length stays inside its rules.
    void imprimeNomeObra(double x, double y, double largura, double fundo);
    // The title band under a header's boxes, whose foot is topo + 1600: the y its texts start at,
    // clear of that foot's rule.
    double yTitulo(double topo) const { return topo + 1600 + unidade / 2; }
    // The rule that closes the title band: no higher than fim, the layout's own, and below texts
    // altura tall started at yTitulo.
    double fimTitulo(double topo, double altura, double fim) const { return std::max(fim, yTitulo(topo) + altura + unidade / 2); }
    // The logo's scale into a box (L(31) + 3900) × 1050, with its size; 0 without a logo.
    double escalaLogotipo(long &largura, long &altura);
    // A header's last steps: the thin pen, the page's first row, the regular font, and the logo
    // (scaled by s from its w × v) at (x, topo + 500).
    void fechaCabecalho(double x, double topo, double s, long w, long v);
    // The column rules of a portrait table from yTopo to yFim, its bottom line and, unless printing
    // straight through a run of sites, the empty box down to the page's foot.
    void imprimeRodape(double yTopo, double yFim, int limiar, int colInicial, int colFinal);
    // The foot of the empty box imprimeRodape closes a portrait table with: no row runs below it.
    double fundoCaixa() const;
    // The column rules of one block of a landscape table, and its empty box down to limite when
    // a row's height is left.
    void imprimeRodapeDetalhado(double alturaLinha, double limite, double yTopo, double yFim, int limiar, int colInicial,
                                int colFinal);

private:
    // The room a text has in the span colInicial..colFinal.
    double larguraTexto(int colInicial, int colFinal) const;
    // The lines imprimeTexto prints texto in, in the current font, within a.
    QStringList linhasTexto(const QString &texto, double a) const;
    void regrasColunas(double yTopo, double yFim, int limiar, int colInicial, int colFinal, bool detalhado);

    QPointer<print::PrintSurface> m_documento;
    std::vector<std::array<QString, Colunas>> m_texto;
    int m_ultimaLinhaDados = 1;
    int m_ultimaLinha = 1;
    Larguras m_larguras{};
    double m_xFim = 0, m_xInicioBloco = 0;
};

} // namespace planosemanal
