#pragma once

// A site's status report on paper: the firm's objectives with its tender and purchase figures,
// the site's title, its four charts and three columns of its figures (invoicing, costs, term,
// delays, PPC, purchases and consultations), printed straight to the printer. The same run
// prints the all-sites production report: the objectives alone on the first page, one line per
// site with each figure marked green or red against its goal, and the closing means of all sites
// drawn back on the first page.

#include "common/registos/ImpressoesObras.h"
#include "platform/print/PrintSurface.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace ImprimirRelatorioObra {

// A site's cost figures, in escudos; nothing for a figure that was not worked out.
struct FigurasObra
{
    std::optional<double> faturado;
    std::optional<double> valorAdjudicacao;
    std::optional<double> custoMaoObra;
    std::optional<double> limiteMaoObra;
    std::optional<double> custoEquipamentos;
    std::optional<double> debitos;
    QDate inicio, fim; // the contract term, invalid when not known
    // The site's plan could be read: its purchase and delay indicators stand for it.
    bool planoDisponivel = false;
    // The purchases and consultations late (-1: not known), the delay to the plan in % (-1: the
    // plan file could not be read), the days the plan runs past the term (-1: no base plan) and
    // the days left in it.
    double atrasoConsultasCompras = -1;
    double percentagemAtraso = 0;
    double desvioPlanoActual = -1;
    double diasParaTerminarPrazo = 0;
    // The weekly table's PPC and the shares of purchases and consultations done, in %.
    double ppcMedio = 0;
    double ppcMedio6Semanas = 0;
    double percentagemCompras = 0;
    double percentagemComprasActual = 0;
    double percentagemConsultas = 0;
    double percentagemConsultasActual = 0;
    // The share of the budget the awards came to (VGN), in %.
    double ganhoNegociacao = 0;
};

// The four charts of the one-site report as pictures, with why one is missing.
struct Graficos
{
    QImage percentagens; // "% PPC COMPRAS CONSULTAS"
    QImage compras;
    QImage consultas;
    QImage custos;
    QString semCustos;
};

// One site's production line, as the closing block and the right column read it.
struct LinhaProducao
{
    QString titulo;
    QString maoObra;
    std::optional<bool> acimaLimite; // nothing: the site has no labour limit
    double ppc6Semanas = 0;
    std::optional<double> atraso;    // nothing: the message stands in its place
    QString mensagemAtraso;
};

// The company's tender and purchase figures of the head; nothing for one not available.
using FigurasEmpresa = ImpressoesObras::FigurasEmpresa;

// The six goals the report marks its figures against, as the firm's cost-control database holds
// them (a goal it does not hold reads 0).
struct Metas
{
    double valorAdjPropostas = 0;     // the tenders awarded in the last 4 months: at least
    double melhoriaClassificacao = 0; // the mean improvement of the classification: at least
    double ppc6Semanas = 0;           // the PPC mean of 6 weeks: at least
    double atraso = 0;                // the delay in %: at most
    double comprasAtrasadas = 0;      // the purchases late: at most
    double vgn = 0;                   // the negotiation gain in %: at most
};

// What a document holds: one site's report, or the all-sites production run, on which a site's
// report is titled without its code (the run's head names no site).
enum class Documento
{
    Obra,
    Producao,
};

// One document on one surface, with the goals and the company's figures its caller worked out.
class RelatorioObra
{
public:
    RelatorioObra(print::PrintSurface &superficie, QWidget *dono, const Metas &metas, const FigurasEmpresa &empresa,
                  Documento documento);

    // The document's start (with the objectives header) on the first call, then the site's
    // title and, in the one-site report, its charts.
    void Imprimir(const QString &obra, bool producao, const Graficos *graficos = nullptr);
    // The one-site figures block.
    void ImprimirDadosObra(const FigurasObra &f);
    // The left column of the site's production line and what its right column will print.
    void ImprimirDadosProducao(const FigurasObra &f);
    // The right column and the end of line indice (from 1).
    void ImprimirLinhaProducao(int indice, double inicio);
    // The closing means, drawn on the first page; false when no site was printed.
    bool ImprimirResumoProducao();
    void FinalizarRelatorio();
    // The coloured mark after text printed at (x, y): green when actual meets goal ("maior": at
    // least, any other word: at most), red otherwise, width blanks wide (0 counts as 1).
    void MarcaObjetivo(const QString &texto, double meta, double actual, const QString &palavra, int largura);

    bool iniciado() const { return m_iniciado; }
    int obrasImpressas() const { return int(m_linhas.size()); }
    const std::vector<LinhaProducao> &linhas() const { return m_linhas; }
    double posicaoLinhaProducao() const { return m_posicaoLinhaProducao; }
    double y() const { return m_y; }

private:
    void letra(long estilo);
    void banda(const QString &texto);
    void linha(double x1, double y1, double x2);
    void texto(const QString &t);
    // A text at the current point in a column of that width: narrowed to it when wider.
    void textoColuna(const QString &t, double largura);
    void novaPagina();
    void cabecalho(bool producao);

    print::PrintSurface &m_doc;
    QWidget *m_dono = nullptr;
    Documento m_documento;
    bool m_iniciado = false;
    QString m_obra;
    Metas m_metas;
    FigurasEmpresa m_empresa;
    // The report is laid out for the A4 sheet: on a narrower one its places across the page
    // shrink alike (X), the charts with their heights.
    double X(double a4) const { return a4 * m_escala; }
    double m_escala = 1;
    double m_x = 1800;
    double m_y = 600;
    double m_lh = 0;
    double m_fimCabecalho = 0;
    std::vector<LinhaProducao> m_linhas;
    double m_posicaoLinhaProducao = 0;
    double m_posicaoLinhaSeguinte = 1000;
    // The closing block's sums.
    double m_somaPpc6 = 0;
    double m_somaAtrasos = 0;
    int m_obrasComAtraso = 0;
    double m_somaComprasAtrasadas = 0;
};

// The texts the blocks print: F0 of an amount in the display currency, "--" when not known;
// a percentage indicator, ">100" above 100.
QString Montante(const std::optional<double> &escudos);
QString Percentagem(double v);

} // namespace ImprimirRelatorioObra
