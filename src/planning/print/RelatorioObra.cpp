/*
 * Lays out and prints a report on a surface by moving a current point (m_x, m_y) down the page,
 * with m_lh as the line height of the font last set or text last measured. The first call to
 * Imprimir opens the document and draws the objectives; FinalizarRelatorio sends it to the
 * printer. In a one-site report the figures block follows where the charts ended. In a production
 * run each site goes through Imprimir, ImprimirDadosProducao and ImprimirLinhaProducao in that
 * order, while sums build up for the closing means. Places across the page go through X, which
 * shrinks them on a narrow sheet.
 */
#include "planning/print/RelatorioObra.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"

#include <algorithm>
#include <cmath>

namespace ImprimirRelatorioObra {

namespace {

// Red sits in the lowest byte of these colours, then green, then blue: 224 + 224 * 256 + 224 *
// 65536 = 14737632.
constexpr long kCinzento = 14737632; // RGB(224, 224, 224)
constexpr long kVerde = 65280;       // RGB(0, 255, 0)
constexpr long kVermelho = 255;      // RGB(255, 0, 0)
constexpr double kLarguraRegra = 17000;
// The figures block ends under the charts' right edge; its columns keep a gap between them.
constexpr double kFimColunasDados = 20000;
constexpr double kFolgaColunas = 200;
// The width of the A4 sheet the report is laid out for.
constexpr double kLarguraA4 = 21000;

QString F0(double v)
{
    return FuncoesPublicas::FormataNumero(v, 0);
}

// A figure as the system writes a plain number: no grouping, the decimals it has.
QString T(double v)
{
    return FuncoesPublicas::FormataQuantidade(v, 10);
}

// A fixed text of the report in the interface language.
QString Tx(int numero)
{
    return Linguagens2::Traduz(numero);
}

// A label of the report and the blank that parts it from its figure.
QString Rotulo(int numero)
{
    return Tx(numero) + QLatin1Char(' ');
}

QString Dia()
{
    return Linguagens2::FormataData(Relogio::Hoje(), QStringLiteral("dd/MMM/yyyy"));
}

// " (50% de 1000 €)": a figure as a share of its limit.
QString Parte(double valor, double limite)
{
    // Divides by limite, so callers check first that it is not zero. Both amounts are in escudos,
    // and the share is the same in any currency.
    return QStringLiteral(" (") + F0(valor * 100 / limite) + QStringLiteral("% ") + Rotulo(14112) + Montante(limite) + SimboloMoeda
           + QLatin1Char(')');
}

QString DataCurta(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("--");
}

double EmMoeda(double escudos)
{
    // With no divisor set the amount is shown as it is stored, which also avoids a division by
    // zero.
    return DivisorMoeda != 0 ? escudos / DivisorMoeda : escudos;
}

} // namespace

QString Montante(const std::optional<double> &escudos)
{
    return escudos ? F0(EmMoeda(*escudos)) : QStringLiteral("--");
}

QString Percentagem(double v)
{
    // The test comes before rounding: 100 prints "100", but 100.4 already prints ">100".
    return v > 100 ? QStringLiteral(">100") : F0(v);
}

RelatorioObra::RelatorioObra(print::PrintSurface &superficie, QWidget *dono, const Metas &metas, const FigurasEmpresa &empresa,
                             Documento documento)
    : m_doc(superficie), m_dono(dono), m_documento(documento), m_metas(metas), m_empresa(empresa)
{
}

// Every change of font goes through here so that m_lh follows it; line steps taken after a bare
// SetFont would still use the old height.
void RelatorioObra::letra(long estilo)
{
    m_doc.SetFont(QStringLiteral("Arial Narrow"), 110, estilo, 0);
    m_lh = double(m_doc.TextHeight(QStringLiteral("Abc")));
}

void RelatorioObra::texto(const QString &t)
{
    m_doc.TextOut(m_x, m_y, t);
}

void RelatorioObra::textoColuna(const QString &t, double largura)
{
    // A text that fits is drawn at its natural width; only a wider one is squeezed, so most
    // figures keep the same look.
    if (double(m_doc.TextWidth(t)) <= largura)
        m_doc.TextOut(m_x, m_y, t);
    else
        m_doc.TextOutFitted(m_x, m_y, t, largura);
}

// The background colour stays on the surface until changed, so it is put back to white or the next
// texts would be shaded too.
void RelatorioObra::banda(const QString &t)
{
    m_doc.BackColor(kCinzento);
    texto(t);
    m_doc.BackColor(print::White);
}

void RelatorioObra::linha(double x1, double y1, double x2)
{
    m_doc.MoveTo(x1, y1);
    m_doc.LineTo(x2, y1);
}

void RelatorioObra::novaPagina()
{
    m_doc.Page(m_doc.Page() + 1);
}

// Measures t without drawing it: the caller must have printed the same text at the same point, in
// the same font, or the mark lands in the wrong place. A figure equal to its goal is green in both
// directions.
void RelatorioObra::MarcaObjetivo(const QString &t, double meta, double actual, const QString &palavra, int largura)
{
    largura = std::max(largura, 1);
    const bool cumpre = palavra == QLatin1String("maior") ? actual >= meta : actual <= meta;
    m_doc.BackColor(cumpre ? kVerde : kVermelho);
    long w = 0, h = 0;
    m_doc.GetTextExtent(t + QLatin1Char(' '), w, h);
    // The line height is taken from this measurement too, so the caller's next step down uses it.
    m_lh = double(h);
    // The mark is nothing but blanks on a coloured background, starting one blank after the text.
    m_doc.TextOut(m_x + double(w), m_y, QString(largura, QLatin1Char(' ')));
    m_doc.BackColor(print::White);
}

void RelatorioObra::cabecalho(bool producao)
{
    const auto linhaMarcada = [&](const QString &t, double meta, double actual, const QString &palavra, int largura) {
        texto(t);
        MarcaObjetivo(t, meta, actual, palavra, largura);
    };
    letra(print::StyleBold);
    texto(Rotulo(8185) + Dia());
    m_y += 2 * m_lh;
    linha(m_x, m_y - 0.3 * m_lh, m_x + X(kLarguraRegra));
    banda(Tx(14100));
    m_y += m_lh;
    letra(print::StyleItalic);
    const QString objetivos[] = {Tx(14101) + QStringLiteral(" >= ") + F0(EmMoeda(m_metas.valorAdjPropostas)) + SimboloMoeda,
                                 Tx(14102) + QStringLiteral(" >= ") + T(m_metas.melhoriaClassificacao),
                                 Tx(14103) + QStringLiteral(" <= ") + T(m_metas.comprasAtrasadas),
                                 QStringLiteral("VGN (%) <= ") + T(m_metas.vgn),
                                 Rotulo(14104),
                                 Tx(14105) + QStringLiteral(" >= ") + T(m_metas.ppc6Semanas),
                                 Tx(14106) + QStringLiteral(" <= ") + T(m_metas.atraso)};
    for (const QString &o : objetivos) {
        texto(o);
        m_y += m_lh;
    }
    linha(m_x, m_y, m_x + X(kLarguraRegra));
    m_y += m_lh;
    letra(print::StyleBold);
    banda(Tx(14107));
    m_y += 2 * m_lh;
    // A figure the caller could not work out prints "--" and is marked against nothing.
    const FigurasEmpresa &empresa = m_empresa;
    // The colour is decided on the raw value, not on the printed text, so neither rounding nor
    // currency conversion can change it: goal and figure are both compared in escudos where they
    // are amounts.
    const auto linhaEmpresa = [&](const QString &t, const std::optional<double> &valor, const QString &textoValor, const QString &fim,
                                  double meta, const QString &palavra) {
        if (!valor) {
            texto(t + QStringLiteral("--") + fim);
            return;
        }
        linhaMarcada(t + textoValor + fim, meta, *valor, palavra, 5);
    };
    const auto &adj = empresa.valorAdjPropostas;
    linhaEmpresa(Tx(14101) + QStringLiteral(": "), adj, adj ? F0(EmMoeda(*adj)) : QString(),
                 adj ? SimboloMoeda : QString(), m_metas.valorAdjPropostas, QStringLiteral("maior"));
    m_y += m_lh;
    const auto &melhoria = empresa.melhoriaClassificacao;
    linhaEmpresa(Rotulo(14108), melhoria, melhoria ? T(*melhoria) : QString(), QString(),
                 m_metas.melhoriaClassificacao, QStringLiteral("maior"));
    m_y += 2 * m_lh;
    letra(EstiloLetraImpressao + print::StyleBold);
    banda(Tx(8042));
    m_y += 2 * m_lh;
    const auto &vgn = empresa.vgnPercentagem;
    linhaEmpresa(Tx(14109) + QStringLiteral(" (") + empresa.periodoVgn + QStringLiteral("): "), vgn, vgn ? T(*vgn) : QString(),
                 QStringLiteral(" %"), m_metas.vgn, QStringLiteral("menor"));
    m_y += m_lh;
    linha(m_x, m_y + 5.0 / 3.0 * m_lh, m_x + X(kLarguraRegra));
    m_y += 1000;
    // Kept for ImprimirResumoProducao, which returns to this page much later and must start below
    // the header.
    m_fimCabecalho = m_y;
    if (producao) {
        // The objectives fill the first page alone; the sites' lines begin on the next.
        novaPagina();
        // The first site's line starts near the top of the new page; after that each finished line
        // sets the place of the next.
        m_posicaoLinhaSeguinte = 1000;
    }
}

void RelatorioObra::Imprimir(const QString &obra, bool producao, const Graficos *graficos)
{
    m_obra = obra;
    // Document setup and header happen once per document; later sites of the same run skip them.
    const bool inicio = !m_iniciado;
    if (inicio) {
        m_iniciado = true;
        m_doc.DocBegin();
        m_doc.WindowOwner(m_dono);
        m_doc.WindowTitle(Relogio::Hoje().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') + obra + QLatin1Char('-') + Tx(320));
        m_doc.TextAlign(print::AlignLeft);
        m_doc.Page(1);
        // Must be known before the first use of X. A page 18900 wide gives 0.9, so 17000 becomes
        // 15300; a sheet wider than A4 keeps 1 and is not stretched.
        m_escala = std::min(1.0, m_doc.PageWidth() / kLarguraA4);
    }
    letra(EstiloLetraImpressao + print::StyleBold);
    m_x = X(1800);
    m_y = 600;
    if (inicio)
        cabecalho(producao);
    // A production site only gets its entry here. Nothing is drawn for it yet:
    // ImprimirDadosProducao fills and prints the entry last added.
    if (producao) {
        LinhaProducao l;
        l.titulo = Rotulo(7228) + obra;
        m_linhas.push_back(l);
        return;
    }

    m_doc.BackColor(kCinzento);
    texto(m_documento == Documento::Producao ? Tx(14110) : Tx(14110) + QStringLiteral(": ") + obra);
    m_doc.BackColor(print::White);
    m_y += m_lh;
    texto(Rotulo(7228) + obra);
    m_y += m_lh;
    texto(Rotulo(8185) + Dia());
    m_y += m_lh;

    // The charts share what the page leaves between the title and the figures block, each box as
    // tall as its share: nothing runs past the foot of the page.
    m_y += m_lh / 2;
    const double passos[4] = {6100, 5500, 5500, 4000};
    const double soma = passos[0] + passos[1] + passos[2] + passos[3];
    // Five text lines and a gap of 300 are held back for the figures block below the charts.
    const double livre = m_doc.PageHeight() - m_y - 5 * m_lh - 300;
    // The four heights add up to 21100. With 15825 left, f is 0.75 and the charts become 4575,
    // 4125, 4125 and 3000 tall. The scale caps it, so charts never grow beyond their A4 size, and
    // a page with no room left gives 0 rather than a negative height.
    const double f = std::clamp(livre / soma, 0.0, m_escala);
    const QImage vazio;
    const QImage *imagens[4] = {graficos ? &graficos->percentagens : &vazio, graficos ? &graficos->compras : &vazio,
                                graficos ? &graficos->consultas : &vazio, graficos ? &graficos->custos : &vazio};
    for (int i = 0; i < 4; ++i) {
        const double altura = std::floor(passos[i] * f);
        // Reset for each chart: an id still 0 afterwards means there is no picture to place.
        long id = 0;
        if (!imagens[i]->isNull())
            m_doc.LoadPicture(*imagens[i], id);
        // Only the fourth chart, the costs, has a text to stand in for a missing picture.
        if (id != 0)
            m_doc.PlaceImage(id, X(500), m_y, X(20000), m_y + altura, 11);
        else if (i == 3 && graficos && !graficos->semCustos.isEmpty())
            m_doc.TextOut(m_x, m_y, graficos->semCustos);
        // The space is used up even without a picture, so the other charts and the figures keep
        // their places.
        m_y += altura;
    }
    m_y += 300;
}

// Starts at the height Imprimir left, so it has to follow it. Each of the three columns begins
// again at y0.
void RelatorioObra::ImprimirDadosObra(const FigurasObra &f)
{
    letra(EstiloLetraImpressao);
    const double y0 = m_y;
    // Three columns of figures: a text wider than its column is narrowed to it, never over the
    // next one.
    const double colunas[3] = {X(1800), X(8000), X(14000)};
    const double fimColunas = X(kFimColunasDados);
    // On a full A4 width this is 8000 - 1800 - 200 = 6000. The last column has no neighbour and
    // runs to fimColunas without the gap.
    double largura = colunas[1] - colunas[0] - X(kFolgaColunas);
    m_x = colunas[0];
    QString faturado = Rotulo(14111) + Montante(f.faturado);
    // The share is added only when both amounts are known and the limit is not zero; otherwise the
    // amount, or "--", stands alone.
    if (f.faturado && f.valorAdjudicacao && *f.valorAdjudicacao != 0)
        faturado += Parte(*f.faturado, *f.valorAdjudicacao);
    textoColuna(faturado, largura);
    m_y += m_lh;
    QString mo = Rotulo(14113) + Montante(f.custoMaoObra);
    if (f.custoMaoObra && f.limiteMaoObra && *f.limiteMaoObra != 0)
        mo += Parte(*f.custoMaoObra, *f.limiteMaoObra);
    textoColuna(mo, largura);
    m_y += m_lh;
    textoColuna(Rotulo(14114) + Montante(f.custoEquipamentos), largura);
    m_y += m_lh;
    textoColuna(Rotulo(14115) + Montante(f.faturado) + SimboloMoeda + QStringLiteral(" / ") + Montante(f.debitos), largura);

    // The delay figures need a readable plan and a percentage other than -1. If either is missing,
    // the deviation, the days left and the delay all print "--".
    const bool atrasoConhecido = f.planoDisponivel && f.percentagemAtraso != -1;
    m_x = colunas[1];
    m_y = y0;
    largura = colunas[2] - colunas[1] - X(kFolgaColunas);
    textoColuna(Rotulo(565) + DataCurta(f.inicio) + QLatin1Char(' ') + Rotulo(14116) + DataCurta(f.fim), largura);
    m_y += m_lh;
    // A plan without purchases has none late.
    textoColuna(Rotulo(14117)
                + (f.planoDisponivel ? T(std::max(0.0, f.atrasoConsultasCompras)) : QStringLiteral("--")), largura);
    m_y += m_lh;
    // The deviation has its own unknown value, so it can be "--" while the days left beside it are
    // printed.
    const bool desvio = atrasoConhecido && f.desvioPlanoActual != -1;
    textoColuna(Rotulo(14118) + (desvio ? F0(f.desvioPlanoActual) : QStringLiteral("--")) + QStringLiteral("d | ") + Tx(14119)
                + (atrasoConhecido ? F0(f.diasParaTerminarPrazo) : QStringLiteral("--")) + QStringLiteral("d"), largura);
    m_y += m_lh;
    textoColuna(Rotulo(14120) + (atrasoConhecido ? F0(f.percentagemAtraso) : QStringLiteral("--")) + QStringLiteral(" %"), largura);

    m_x = colunas[2];
    m_y = y0;
    largura = fimColunas - colunas[2];
    textoColuna(Rotulo(9626) + F0(f.ppcMedio) + QStringLiteral(" % (") + Tx(14121) + F0(f.ppcMedio6Semanas) + QStringLiteral("%)"), largura);
    m_y += m_lh;
    textoColuna(Rotulo(14122) + Percentagem(f.percentagemCompras) + QStringLiteral("% (") + Tx(14123)
                + Percentagem(f.percentagemComprasActual) + QStringLiteral("%)"), largura);
    m_y += m_lh;
    textoColuna(Rotulo(14124) + Percentagem(f.percentagemConsultas) + QStringLiteral(" % (") + Tx(14123)
                + Percentagem(f.percentagemConsultasActual) + QStringLiteral("%)"), largura);
    m_y += m_lh;
    m_x = X(1800);
}

// Works on the entry last added, so it must come after Imprimir for the same site and before the
// next one. Besides drawing the left column it stores the right column's texts and adds to the
// sums; a second call for a site would count it twice.
void RelatorioObra::ImprimirDadosProducao(const FigurasObra &f)
{
    if (m_linhas.empty())
        return;
    LinhaProducao &l = m_linhas.back();
    m_x = X(1800);
    m_y = m_posicaoLinhaSeguinte;
    // Published through posicaoLinhaProducao so that the caller can start the right column level
    // with the title.
    m_posicaoLinhaProducao = m_y;
    letra(EstiloLetraImpressao + print::StyleBold);
    texto(l.titulo);
    letra(EstiloLetraImpressao);
    m_y += m_lh;
    const double n = f.atrasoConsultasCompras;
    const QString compras = Rotulo(14117) + (n > 0 ? T(n) : QStringLiteral("0"));
    // A negative count stands for not known and must not lower the sum.
    if (n >= 0)
        m_somaComprasAtrasadas += n;
    texto(compras);
    MarcaObjetivo(compras, m_metas.comprasAtrasadas, n, QStringLiteral("menor"), 0);
    m_y += m_lh;
    const QString vgn = QStringLiteral("VGN: ") + F0(f.ganhoNegociacao) + QStringLiteral(" %");
    texto(vgn);
    MarcaObjetivo(vgn, m_metas.vgn, f.ganhoNegociacao, QStringLiteral("menor"), 0);

    const double custo = f.custoMaoObra.value_or(0), limite = f.limiteMaoObra.value_or(0);
    l.maoObra = Rotulo(14113) + Montante(f.custoMaoObra);
    l.acimaLimite.reset();
    // Without a known cost and a limit other than zero the flag stays empty and no mark is drawn.
    // A cost of 1200 against a limit of 1000 adds a share of 120% and sets the flag, which prints
    // red; a cost equal to the limit is still green.
    if (f.custoMaoObra && limite != 0) {
        l.maoObra += Parte(custo, limite);
        l.acimaLimite = custo > limite;
    }
    l.ppc6Semanas = f.ppcMedio6Semanas;
    m_somaPpc6 += f.ppcMedio6Semanas;
    l.atraso.reset();
    // Three outcomes: no percentage gives one message, a percentage without a deviation gives
    // another, and only a site with both is summed and counted. Counting those apart keeps the
    // others out of the mean: delays of 10 and 20 beside a site with none average 15, not 10.
    if (f.percentagemAtraso == -1) {
        l.mensagemAtraso = Tx(14125);
    } else if (f.desvioPlanoActual != -1) {
        l.atraso = f.percentagemAtraso;
        m_somaAtrasos += f.percentagemAtraso;
        ++m_obrasComAtraso;
    } else {
        l.mensagemAtraso = Tx(14126);
    }
}

void RelatorioObra::ImprimirLinhaProducao(int indice, double inicio)
{
    // Lines are numbered from 1. A number out of range draws nothing and leaves the next line's
    // place as it was.
    if (indice < 1 || indice > int(m_linhas.size()))
        return;
    const LinhaProducao &l = m_linhas[std::size_t(indice - 1)];
    m_x = X(11500);
    m_y = inicio;
    letra(EstiloLetraImpressao);
    texto(l.maoObra);
    if (l.acimaLimite) {
        // Marked by hand rather than through MarcaObjetivo, since the comparison was already made
        // when the line was filled.
        const long w = m_doc.TextWidth(l.maoObra + QLatin1Char(' '));
        m_doc.BackColor(*l.acimaLimite ? kVermelho : kVerde);
        m_doc.TextOut(m_x + double(w), m_y, QStringLiteral(" "));
    }
    m_doc.BackColor(print::White);
    m_y += m_lh;
    const QString ppc = Tx(14105) + QLatin1Char(':') + F0(l.ppc6Semanas) + QLatin1Char('%');
    texto(ppc);
    MarcaObjetivo(ppc, m_metas.ppc6Semanas, l.ppc6Semanas, QStringLiteral("maior"), 0);
    m_y += m_lh;
    if (!l.atraso) {
        texto(l.mensagemAtraso);
    } else {
        const QString atraso = Rotulo(14127) + F0(*l.atraso) + QLatin1Char('%');
        texto(atraso);
        MarcaObjetivo(atraso, m_metas.atraso, *l.atraso, QStringLiteral("menor"), 0);
    }
    m_y += 2 * m_lh;
    linha(X(1500), m_y - 0.3 * m_lh, X(18500));
    // Checked once the line is finished, so that the next site starts on a new page instead of
    // being split at the foot. With a page height of 29700 and lines of 400, the limit is 27300.
    if (m_y > m_doc.PageHeight() - 6 * m_lh) {
        novaPagina();
        m_y = 1500;
    }
    // Hands the place on to the next ImprimirDadosProducao; without this step the next site would
    // be drawn over this one.
    m_posicaoLinhaSeguinte = m_y;
}

// To be called after all sites of the run, as the means use the sums and the number of entries
// gathered so far.
bool RelatorioObra::ImprimirResumoProducao()
{
    if (m_linhas.empty())
        return false;
    const double obras = double(m_linhas.size());
    m_x = X(11500);
    // Below the objectives header whatever its font makes of it.
    m_y = std::max(7704.0, m_fimCabecalho);
    // The sites' lines have moved the document to later pages, so the first one is selected again
    // before anything is drawn.
    m_doc.Page(1);
    letra(EstiloLetraImpressao + print::StyleBold);
    banda(Tx(14128));
    m_y += 2 * m_lh;
    const double ppc = m_somaPpc6 / obras;
    const QString linhaPpc = Rotulo(14129) + F0(ppc) + QStringLiteral(" %");
    texto(linhaPpc);
    MarcaObjetivo(linhaPpc, m_metas.ppc6Semanas, ppc, QStringLiteral("maior"), 5);
    m_y += m_lh;
    // No site with a delay figure has no mean delay to mark.
    if (m_obrasComAtraso > 0) {
        const double atraso = m_somaAtrasos / m_obrasComAtraso;
        const QString linhaAtraso = Rotulo(14130) + F0(atraso) + QStringLiteral(" %");
        texto(linhaAtraso);
        MarcaObjetivo(linhaAtraso, m_metas.atraso, atraso, QStringLiteral("menor"), 5);
    } else {
        texto(Rotulo(14130) + QStringLiteral("-- %"));
    }
    // The purchases mean goes on the same height as the delay line, at the left margin, so m_y is
    // not advanced in between.
    m_x = X(1800);
    const double compras = m_somaComprasAtrasadas / obras;
    const QString linhaCompras = Rotulo(14131) + FuncoesPublicas::FormataNumero(compras, 1);
    texto(linhaCompras);
    MarcaObjetivo(linhaCompras, m_metas.comprasAtrasadas, compras, QStringLiteral("menor"), 5);
    m_x = X(11500);
    m_y += 4 * m_lh;
    letra(EstiloLetraImpressao);
    return true;
}

void RelatorioObra::FinalizarRelatorio()
{
    if (!m_iniciado)
        return;
    m_doc.WindowTitle(m_obra);
    m_doc.DoPrintDirect();
    // A second call then does nothing, and the next Imprimir would open a new document with its
    // header.
    m_iniciado = false;
}

} // namespace ImprimirRelatorioObra
