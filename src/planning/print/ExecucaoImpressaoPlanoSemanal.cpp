/*
 * Carries one print run of a weekly plan: it takes a text copy of the plan's grid, fits the column
 * widths to the paper and draws titles, wrapped texts, marks, rules and closing boxes on a
 * borrowed surface. inicia comes first because it clears all state; unidade, the widths, m_xFim
 * and m_xInicioBloco must then be settled before anything that uses them is drawn, and termina
 * ends the run. Font and pen live on the surface, so several methods measure or draw with whatever
 * the previous call selected.
 */
#include "planning/print/ExecucaoImpressaoPlanoSemanal.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/chapterplan/print/PaginaPlano.h"


#include <algorithm>
#include <cmath>

namespace planosemanal {

namespace {

const QString kExecFonte = QStringLiteral("Arial Narrow");
constexpr long kExecCinzaTitulo = 224 + 224 * 256 + 224 * 65536;
// The closing box ends 1.2 cm above the paper's foot.
constexpr double kExecFolgaCaixa = 1104;
// The A4 sheet's width, portrait and landscape.
constexpr double kExecLarguraA4 = 21000;
constexpr double kExecLarguraA4Paisagem = 29700;

// Between columns 3 and 32 a rule follows just two columns in every four: 5 and 6, 9 and 10, up to
// 29 and 30. Outside that range every column has its rule.
bool execRegraEntreSemanas(int i)
{
    return i < 3 || i > 32 || i % 4 == 1 || i % 4 == 2;
}

} // namespace

// One instance, built on first use, is shared by every caller, so what one step of a run stores
// the next one finds.
ExecucaoImpressaoPlanoSemanal &ExecucaoImpressaoPlanoSemanal::actual()
{
    static ExecucaoImpressaoPlanoSemanal execucao;
    return execucao;
}

// Assigning a fresh object drops the texts, widths and options of the previous run; anything set
// before this call is lost. The surface is not owned and must outlive the run up to termina.
void ExecucaoImpressaoPlanoSemanal::inicia(print::PrintSurface &documento)
{
    *this = ExecucaoImpressaoPlanoSemanal();
    m_documento = &documento;
    documento.DocBegin();
}

// Letting go of the surface makes a second call harmless: with no run open nothing is printed or
// previewed.
void ExecucaoImpressaoPlanoSemanal::termina(bool directo)
{
    if (m_documento) {
        if (directo)
            m_documento->DoPrintDirect();
        else
            m_documento->DoPrintPreview();
    }
    m_documento = nullptr;
}

// Rows and columns keep the grid's own numbers, with the titles in row 1 and row 0 left empty. c0
// and c1 index the row array directly, so both must lie within 0 and Colunas - 1.
void ExecucaoImpressaoPlanoSemanal::copia(const FotografiaPlanoSemanal &plano, int c0, int c1, bool quebrasNosTitulos)
{
    static const QString marcaOrcamento = PerfilQuadro().marca;
    const auto impresso = [](const QString &t) { return t == marcaOrcamento ? QStringLiteral("X") : t; };
    // At least 1, so that the title row exists even for an empty plan.
    m_ultimaLinha = std::max(1, plano.ultimaLinha);
    m_texto.assign(std::size_t(m_ultimaLinha + 1), {});
    m_ultimaLinhaDados = 1;
    for (int c = c0; c <= c1; ++c) {
        QString t = plano.texto(1, c);
        // The pair goes first; replacing the lone line feed first would leave a carriage return in
        // the title.
        if (!quebrasNosTitulos)
            t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_texto[1][std::size_t(c)] = t;
    }
    for (int r = 2; r <= m_ultimaLinha; ++r) {
        for (int c = c0; c <= c1; ++c)
            m_texto[std::size_t(r)][std::size_t(c)] = impresso(plano.texto(r, c));
        // The last data row is the last one with a task; an empty text or a single space does not
        // count. With tasks in rows 2 and 5 of 9 it is 5, and with none it stays 1.
        const QString tarefa = plano.texto(r, Coluna::TarefaSemana);
        if (!tarefa.isEmpty() && tarefa != QLatin1String(" "))
            m_ultimaLinhaDados = r;
        // The bold columns are copied even when they lie outside c0 to c1, and without the mark's
        // change to X.
        for (int c : {Coluna::Bold1, Coluna::Bold2})
            m_texto[std::size_t(r)][std::size_t(c)] = plano.texto(r, c);
    }
}

QString ExecucaoImpressaoPlanoSemanal::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= int(m_texto.size()) || coluna < 0 || coluna >= Colunas)
        return QString();
    return m_texto[std::size_t(linha)][std::size_t(coluna)];
}

// Has effect only after copia, which creates row 1 and fills it again from the plan on each call.
void ExecucaoImpressaoPlanoSemanal::defineTitulo(int coluna, const QString &titulo)
{
    if (m_texto.size() > 1 && coluna >= 0 && coluna < Colunas)
        m_texto[1][std::size_t(coluna)] = titulo;
}

// Works on the widths already in m_larguras. With a left margin of 1000, a table ending at 22000
// and paper 21000 wide, the limit is 20500: the scale is 19500 / 21000, about 0.93, and the table
// then ends at 20500. The margin itself keeps its width.
void ExecucaoImpressaoPlanoSemanal::fechaLarguras(int fimTabela, int inicioBloco)
{
    m_xFim = 0;
    m_xInicioBloco = 0;
    for (int c = 0; c <= fimTabela; ++c)
        m_xFim += L(c);
    // The widths are laid out for the A4 sheet: on a narrower one the columns after the left
    // margin shrink alike, so that the table keeps half that margin on the right.
    const double direita = m_documento ? m_documento->PageWidth() - L(0) / 2 : m_xFim;
    if (m_xFim > direita && m_xFim > L(0)) {
        const double escala = (direita - L(0)) / (m_xFim - L(0));
        m_xFim = L(0);
        for (int c = 1; c <= fimTabela; ++c) {
            m_larguras[std::size_t(c)] *= escala;
            m_xFim += L(c);
        }
    }
    // Summed after the scaling, so that the block's left edge falls on the columns as they will be
    // drawn.
    for (int c = 0; c <= inicioBloco; ++c)
        m_xInicioBloco += L(c);
}

void ExecucaoImpressaoPlanoSemanal::letra(double decimas, bool negrito)
{
    m_documento->SetFont(kExecFonte, decimas, EstiloLetraImpressao + (negrito ? print::StyleBold : 0), 0);
}

// Leaves the 90 font selected, which callers may rely on or must replace before drawing.
long ExecucaoImpressaoPlanoSemanal::alturaAbc(bool negrito)
{
    letra(90, negrito);
    return m_documento->TextHeight(QStringLiteral("Abc"));
}

void ExecucaoImpressaoPlanoSemanal::linha(double x1, double y1, double x2, double y2)
{
    m_documento->MoveTo(x1, y1);
    m_documento->LineTo(x2, y2);
}

// The inset unit is 1/250 of the sheet's width, held to A4: 84 on portrait A4 and 118.8 on
// landscape. Wider paper gives no more, narrower paper gives less.
void ExecucaoImpressaoPlanoSemanal::calculaMedidas(bool paisagem)
{
    unidade = std::min(m_documento->PageWidth(), paisagem ? kExecLarguraA4Paisagem : kExecLarguraA4) / 250;
}

// linhaNaPagina is not touched here; it goes back to 1 when fechaCabecalho closes the new page's
// heading.
void ExecucaoImpressaoPlanoSemanal::novaPagina()
{
    m_documento->Page(m_documento->Page() + 1);
}

double ExecucaoImpressaoPlanoSemanal::larguraTexto(int colInicial, int colFinal) const
{
    double a = L(colInicial);
    for (int c = colInicial + 1; c <= colFinal; ++c)
        a += L(c);
    // The text is set up to an inset in from the span's left rule, and ends half an inset before
    // its right one.
    return a - 1.5 * unidade;
}

// Breaks at line feeds and then at spaces, measuring in the font selected by the caller. Each line
// with words starts with a space, and an empty paragraph still takes a line, so the result is
// never empty.
QStringList ExecucaoImpressaoPlanoSemanal::linhasTexto(const QString &texto, double a) const
{
    print::PrintSurface &d = *m_documento;
    const auto mede = [&d](const QString &t) { return double(d.TextWidth(t)); };
    QStringList linhas;
    for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
        QString linha;
        for (const QString &palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!linha.isEmpty() && mede(linha + QLatin1Char(' ') + palavra) >= a) {
                linhas << linha;
                linha.clear();
            }
            // A word wider than the span stands on its own line, narrowed to it, never cut in two.
            linha += QLatin1Char(' ') + palavra;
        }
        linhas << linha;
    }
    if (linhas.size() > MaximoLinhas) {
        linhas.resize(MaximoLinhas);
        QString &ultima = linhas.last();
        const QString reticencias = QStringLiteral(" …");
        // Whole words are dropped until the ellipsis fits. The test for a position above 0 spares
        // the leading space and the first word, so the loop ends even when that word alone is too
        // wide.
        while (mede(ultima + reticencias) >= a && ultima.lastIndexOf(QLatin1Char(' ')) > 0)
            ultima.truncate(ultima.lastIndexOf(QLatin1Char(' ')));
        ultima += reticencias;
    }
    return linhas;
}

// Gives the height to add to a row beyond its first line: 0 for one line or a single word, 2 *
// SegundaLinha for three lines. It mirrors the cases of imprimeTexto and leaves the bold 85 font
// selected, so the font must be set again before drawing.
double ExecucaoImpressaoPlanoSemanal::alturaTexto(const QString &texto, int colInicial, int colFinal)
{
    const double a = larguraTexto(colInicial, colFinal);
    // The widest of the row's fonts: the row it measures is never taller than this says.
    letra(90, true);
    if (planning::impressao::divideTexto(*m_documento, texto, a).size() <= 1
        || (!texto.trimmed().contains(QLatin1Char(' ')) && !texto.contains(QLatin1Char('\n'))))
        return 0;
    letra(85, true);
    return double(linhasTexto(texto, a).size() - 1) * SegundaLinha;
}

// Whether the text fits on one line is judged in the font selected on entry; only wrapped text
// moves to the 85 font. Returns the height used below the first line, 0 in both one-line cases.
double ExecucaoImpressaoPlanoSemanal::imprimeTexto(double x, double y, const QString &texto, int colInicial, bool manterLetraPequena,
                                        int colFinal)
{
    const double a = larguraTexto(colInicial, colFinal);
    QStringList linhas = planning::impressao::divideTexto(*m_documento, texto, a);
    // A line wider than its span (a heading on a narrow paper) is narrowed to the span.
    if (linhas.size() <= 1) {
        if (const QString linha = linhas.value(0); double(m_documento->TextWidth(linha)) > a)
            m_documento->TextOutFitted(x, y, linha, a);
        else
            m_documento->TextOut(x, y, linha);
        return 0;
    }
    // One word wider than its cell, a name most often, is narrowed to the cell on its line
    // rather than cut in two.
    if (!texto.trimmed().contains(QLatin1Char(' ')) && !texto.contains(QLatin1Char('\n'))) {
        m_documento->TextOutFitted(x, y, QLatin1Char(' ') + texto.trimmed(), a);
        return 0;
    }
    letra(85);
    linhas = linhasTexto(texto, a);
    // Continuation lines get two more spaces of indent, which linhasTexto did not measure; the
    // fitted output keeps them within the span.
    for (qsizetype k = 0; k < linhas.size(); ++k)
        m_documento->TextOutFitted(x, y + double(k) * SegundaLinha, (k > 0 ? QStringLiteral("  ") : QString()) + linhas[k], a);
    if (!manterLetraPequena)
        letra(90);
    return double(linhas.size() - 1) * SegundaLinha;
}

void ExecucaoImpressaoPlanoSemanal::imprimeMarca(double x, double y, const QString &texto, int coluna)
{
    const QString marca = texto.trimmed();
    const double celula = L(coluna);
    if (marca.isEmpty() || celula <= 0)
        return;
    // A mark keeps a quarter of its cell clear of either rule, so that the marks of a run of
    // cells read as marks apart.
    const double folga = celula / 4, largura = celula - 2 * folga;
    // In a cell 400 wide the mark has 200 to itself: one 120 wide is centred, starting 140 in,
    // while one 260 wide is narrowed to 200 and starts 100 in.
    const double w = double(m_documento->TextWidth(marca));
    if (w <= largura)
        m_documento->TextOut(x + (celula - w) / 2, y, marca);
    else
        m_documento->TextOutFitted(x + folga, y, marca, largura);
}

// A result of 0 means there is no logo to place. Otherwise the smaller ratio wins, keeping the
// proportions: with L(31) at 300, an image of 300 by 150 gives 14 and 7, so it is drawn at 7, as
// 2100 by 1050.
double ExecucaoImpressaoPlanoSemanal::escalaLogotipo(long &largura, long &altura)
{
    if (!LogotipoVisivel || idLogotipo < 0)
        return 0;
    long profundidade = 0;
    largura = altura = 0;
    m_documento->GetImageDetails(idLogotipo, profundidade, largura, altura);
    if (largura <= 0 || altura <= 0)
        return 0;
    return std::min((L(31) + 3900) / double(largura), 1050 / double(altura));
}

// Returns the height at which the heading ends, where the table's rows can begin. The row height h
// and the logo's scale are taken first, because each later font change alters what TextHeight
// answers.
double ExecucaoImpressaoPlanoSemanal::imprimeCabecalho()
{
    print::PrintSurface &d = *m_documento;
    long w = 0, v = 0;
    const double s = escalaLogotipo(w, v);
    const double h = double(alturaAbc(true));
    const double U = unidade;
    letra(126, true);
    d.BackColor(kExecCinzaTitulo);
    const double altura = double(d.TextHeight(cabecalho));
    d.TextOut(L(0) + U, yTitulo(0), cabecalho);
    letra(90, true);
    d.BackColor(print::White);
    imprimeNomeObra(L(0) + 0.6 * L(Coluna::TarefaSemana) + U, 1.5 * h, m_xFim - L(48) - L(47) - L(0) - 0.6 * L(Coluna::TarefaSemana) - 2 * U,
                    1600 - U);
    const QString data = Linguagens2::FormataDataCurta(segunda);
    // Right-aligned clear of the table's right rule however wide the paper makes the inset.
    d.TextOut(m_xFim - double(d.TextWidth(data)) - std::max(150 - U, U / 2), yTitulo(0), data);
    d.SetPen(0, 40, 0);
    letra(90);
    for (double y : {450.0, 1600.0})
        linha(L(0), y, m_xFim, y);
    for (double x : {L(0), L(0) + 0.6 * L(Coluna::TarefaSemana), m_xFim - L(48) - L(47), m_xFim})
        linha(x, 450, x, 1600);
    const double Y = fimTitulo(0, altura, 6.5 * h - 300);
    // The lines stop on either side of column 38, leaving it as an open gap between the left table
    // and the right block.
    linha(L(0), Y, m_xInicioBloco - L(38), Y);
    linha(m_xInicioBloco, Y, m_xFim, Y);
    linha(L(0), 450, L(0), Y);
    linha(m_xFim, 450, m_xFim, Y);
    linha(m_xInicioBloco - L(38), 1600, m_xInicioBloco - L(38), Y);
    linha(m_xInicioBloco, 1600, m_xInicioBloco, Y);
    fechaCabecalho(L(0) + 50, 0, s, w, v);
    return Y;
}

// The step between lines comes from the current font, so the caller selects it first. From y 450
// to 1516 with a step of 300 there is room for three lines; at least one is always allowed.
void ExecucaoImpressaoPlanoSemanal::imprimeNomeObra(double x, double y, double largura, double fundo)
{
    const double passo = double(m_documento->TextHeight(QStringLiteral("Abc")));
    planning::impressao::imprimeNaCaixa(*m_documento, x, y, largura, passo, std::max(1, int((fundo - y) / passo)), obra);
}

void ExecucaoImpressaoPlanoSemanal::fechaCabecalho(double x, double topo, double s, long w, long v)
{
    m_documento->SetPen(0, 0, 0);
    linhaNaPagina = 1;
    letra(90);
    if (s > 0)
        m_documento->PlaceImage(idLogotipo, x, topo + 500, x + s * double(w), topo + 500 + s * double(v), 11);
}

// Draws the rule at the right edge of each column from colInicial to colFinal. Columns after
// limiar up to colInicial take no width, so a later part of the table starts again at the left
// margin: with limiar 2 and colInicial 6, the rule of 6 falls at L(0).
void ExecucaoImpressaoPlanoSemanal::regrasColunas(double yTopo, double yFim, int limiar, int colInicial, int colFinal, bool detalhado)
{
    double x = 0;
    for (int i = 0; i <= colFinal; ++i) {
        x += L(i);
        if (i > limiar && i <= colInicial)
            x = L(0);
        if (i < colInicial || !execRegraEntreSemanas(i))
            continue;
        double pena = 0;
        if (i == 0 || i == 36 || i == 39 || i == 48 || i == 50)
            pena = 40;
        else if (i == 2 || i == 33 || (detalhado ? i == 38 : (i == 41 || i == 46)))
            pena = 33;
        m_documento->SetPen(0, pena, 0);
        linha(x, yTopo, x, yFim);
    }
    // The callers' closing lines count on this pen being restored.
    m_documento->SetPen(0, 40, 0);
}

void ExecucaoImpressaoPlanoSemanal::imprimeRodape(double yTopo, double yFim, int limiar, int colInicial, int colFinal)
{
    regrasColunas(yTopo, yFim, limiar, colInicial, colFinal, false);
    // A limiar below 29 closes the left table, any other the right block; the box down to the
    // page's foot hangs under the right block in both cases, and is left out in direct printing.
    if (limiar < 29)
        linha(L(0), yFim, m_xInicioBloco - L(38), yFim);
    else
        linha(m_xInicioBloco, yFim, m_xFim, yFim);
    if (impressaoDirecta)
        return;
    const double fundo = fundoCaixa();
    linha(m_xInicioBloco, fundo, m_xFim, fundo);
    linha(m_xInicioBloco, yFim, m_xInicioBloco, fundo);
    linha(m_xFim, yFim, m_xFim, fundo);
}

double ExecucaoImpressaoPlanoSemanal::fundoCaixa() const
{
    return m_documento->PageHeight() - kExecFolgaCaixa;
}

void ExecucaoImpressaoPlanoSemanal::imprimeRodapeDetalhado(double alturaLinha, double limite, double yTopo, double yFim, int limiar,
                                                int colInicial, int colFinal)
{
    // An end above the top would turn the rules upside down, so an empty table ends where it
    // starts.
    yFim = std::max(yFim, yTopo);
    regrasColunas(yTopo, yFim, limiar, colInicial, colFinal, true);
    // The box filling the rest of the page needs more than one row of space. With limite 28000 and
    // rows of 300, a table ending at 27700 gets none, and one ending at 27000 gets a box 1000
    // high.
    if (yFim >= limite - alturaLinha)
        return;
    const double a = limiar < 29 ? L(0) : m_xInicioBloco;
    const double b = limiar < 29 ? m_xInicioBloco - L(38) : m_xFim;
    linha(a, yFim, b, yFim);
    linha(a, limite, b, limite);
    linha(a, yFim, a, limite);
    linha(b, yFim, b, limite);
}

} // namespace planosemanal
