/*
 * Lays out a weekly-plan board's snapshot as four printouts: the week's plan, a look-ahead beside
 * it, the previous week's analysis and the look-ahead alone. The entry points share one
 * ExecucaoImpressaoPlanoSemanal: impComeca opens the document, a prepara step copies the cells and
 * sets the column widths, and an imprime step draws the rows page by page. That order matters,
 * because measuring and drawing read their texts and widths from the execution. The analysis and
 * the lone look-ahead can hold several sites in one document, steered by the first and last flags,
 * and Regista offers the budget board's reports to the print dialog.
 */
#include "planning/print/ImprimirPlanoSemanal.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "planning/print/ExecucaoImpressaoPlanoSemanal.h"
#include "planning/weeklyplan/GraficosPpc.h"
#include "planning/weeklyplan/windows/frmPlanoSemanalObra.h"
#include "printing/RegistoRelatorios.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace ImprimirPlanoSemanal {

namespace {

using planosemanal::ExecucaoImpressaoPlanoSemanal;
namespace Col = planosemanal::Coluna;

constexpr long kImpCinza220 = 220 + 220 * 256 + 220 * 65536;
constexpr long kImpCinza224 = 224 + 224 * 256 + 224 * 65536;
constexpr long kImpVerde = 50 + 150 * 256 + 25 * 65536;
constexpr long kImpVermelho = 255;
constexpr int kImpUltimaColuna = Col::Total - 1;
constexpr int kImpMsgJanelaFechada = 6550;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double impArredonda(double v)
{
    return std::nearbyint(v);
}

// The layouts below have widths for two to eight weeks, so a request for 1 is drawn as 2 and one
// for 12 as 8.
int impSemanas(int n)
{
    return std::clamp(n, 2, 8);
}

// A failing step leaves the rest of the drawing out; what was drawn is still presented.
template <typename F>
void impDesenha(const char *impresso, F &&passo)
{
    // Only exceptions derived from std::exception stop here; another kind would pass through and
    // skip the caller's closing call.
    try {
        passo();
    } catch (const std::exception &erro) {
        qWarning() << "ImprimirPlanoSemanal:" << impresso << "stopped:" << erro.what();
    }
}

// The document's first steps, as every printout begins one.
void impComeca(ExecucaoImpressaoPlanoSemanal &execucao, QWidget *janela, print::PrintSurface &d, const planosemanal::FotografiaPlanoSemanal &plano,
            bool paisagem)
{
    execucao.inicia(d);
    execucao.segunda = plano.segunda;
    execucao.obra = plano.obra;
    execucao.cabecalho = plano.cabecalho;
    execucao.semanas = impSemanas(plano.semanas);
    d.LoadImage(CaminhoLogotipo, execucao.idLogotipo);
    d.WindowOwner(janela);
    d.WindowTitle(plano.obra);
    if (paisagem)
        d.PageOrientation(print::Landscape);
    d.TextAlign(0);
    execucao.letra(90);
    d.Page(1);
    d.TextAlign(0);
    execucao.letra(90);
    // Measured last, once the orientation, the page and the letter are set. Callers that want a
    // smaller unit divide unidade after this call, not before it.
    execucao.calculaMedidas(paisagem);
}

// How much taller than one line the cells of row i in columns c0..c1 make it, each measured in its
// own column.
double impAlturaLinha(ExecucaoImpressaoPlanoSemanal &execucao, int i, std::initializer_list<int> colunas)
{
    // Zero when each text fits on one line. The plain 90 letter is set again at the end, so a
    // caller that wants bold has to set it after measuring, not before.
    double altura = 0;
    for (const int c : colunas)
        altura = std::max(altura, execucao.alturaTexto(execucao.texto(i, c), c, 0));
    execucao.letra(90);
    return altura;
}
double impAlturaLinhaSemana(ExecucaoImpressaoPlanoSemanal &execucao, int i, int ultimaColuna = Col::RequisitosSemana)
{
    // By default the measure stops at the requirements; the previous week's analysis passes its
    // reason column so that the two extra columns count towards the height too.
    double altura = 0;
    for (int c = Col::TarefaSemana; c <= ultimaColuna; ++c)
        altura = std::max(altura, execucao.alturaTexto(execucao.texto(i, c), c, 0));
    execucao.letra(90);
    return altura;
}

// ---- The week's plan ----------------------------------------------------------------------

// The week's own plan's columns: task, goal, the five days, team and requirements.
void poeLargurasSemana(ExecucaoImpressaoPlanoSemanal::Larguras &L, double tarefa, double objetivo, double dia, double equipa,
                       double requisitos)
{
    L[Col::TarefaSemana] = tarefa;
    L[Col::Objetivo] = objetivo;
    // The five days share one width, so a change of 50 in dia moves the columns after them by 250.
    for (int c = Col::PrimeiroDia; c <= Col::UltimoDia; ++c)
        L[std::size_t(c)] = dia;
    L[Col::Equipa] = equipa;
    L[Col::RequisitosSemana] = requisitos;
}

void preparaPlanoSemanal(ExecucaoImpressaoPlanoSemanal &execucao, const planosemanal::FotografiaPlanoSemanal &plano)
{
    execucao.letra(90);
    // Copies from the week's own columns onwards; the look-ahead columns are not used by this
    // printout.
    execucao.copia(plano, Col::TarefaSemana, kImpUltimaColuna);
    auto &L = execucao.larguras();
    L.fill(0);
    // The left margin. It has to agree with the 1100 from which imprimePlanoSemanal starts its
    // cells and rules.
    L[0] = 1100;
    poeLargurasSemana(L, 6500, 3000, 550, 2500, 4200);
    execucao.fechaLarguras(49, 39);
}

void imprimePlanoSemanal(ExecucaoImpressaoPlanoSemanal &execucao)
{
    print::PrintSurface &d = *execucao.documento();
    execucao.linhaNaPagina = 1;
    // Rounded at both steps: a letter height of 200 gives 224 and then 157, the line unit for the
    // whole table.
    const double lh = impArredonda(impArredonda(double(execucao.alturaAbc(false)) * 1.12) * 0.7);
    double y0 = impArredonda(execucao.imprimeCabecalho());
    execucao.letra(90, true);
    // The band reaches the title row's rule: the row starts 0.8 * lh below y0 and is ruled 1.5 *
    // lh further down, 2.3 * lh in all when its headings take one line.
    d.FillSolidRect(1100, y0, execucao.xFim(), y0 + 2.3 * lh, kImpCinza220);
    const double U = execucao.unidade;
    double y = 0;
    for (int i = 1; i <= execucao.ultimaLinhaDados(); ++i) {
        double x = 1100;
        if (execucao.linhaNaPagina == 1)
            y = impArredonda(y0 + 0.8 * lh);
        // A row that would run into the closing box moves to the next page whole.
        if (execucao.linhaNaPagina > 1 && y + 1.5 * lh + impAlturaLinhaSemana(execucao, i) > execucao.fundoCaixa() - 2 * lh) {
            // y is already 2 * lh past the previous row's top, so y - 0.5 * lh is that row's rule
            // and the table closes there. The first row of a page is exempt from the test, so a
            // row taller than the page does not leave an empty page behind it.
            execucao.imprimeRodape(y0, impArredonda(y - 0.5 * lh), 0, 0, kImpUltimaColuna);
            // Continuation pages carry no header and start from this fixed height; the footer
            // above still needed the old y0.
            y0 = 1000;
            execucao.novaPagina();
            execucao.linhaNaPagina = 1;
            y = impArredonda(y0 + 0.8 * lh);
        }
        execucao.letra(90, i == 1);
        d.BackColor(i == 1 ? kImpCinza220 : print::White);
        // The row is as tall as its tallest cell.
        double maisBaixa = 0;
        for (int c = Col::TarefaSemana; c <= Col::RequisitosSemana; ++c) {
            if (c >= Col::PrimeiroDia && c <= Col::UltimoDia) {
                if (i > 1)
                    execucao.letra(90, true);
                maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + 1.4 * U, y, execucao.texto(i, c), c, true, 0));
            } else {
                // Set again for each cell, so a bold task does not make the goal beside it bold.
                execucao.letra(90, c == Col::TarefaSemana && execucao.texto(i, Col::Bold2) == QLatin1String("True"));
                maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + U, y, execucao.texto(i, c), c, true, 0));
            }
            x += execucao.L(c);
        }
        d.SetPen(0, i == 1 ? 40 : 0, 0);
        execucao.linha(1100, y + 1.5 * lh + maisBaixa, execucao.xFim(), y + 1.5 * lh + maisBaixa);
        ++execucao.linhaNaPagina;
        y += 2 * lh + maisBaixa;
    }
    // Closes the last page; the loop closes only the pages that filled up.
    execucao.imprimeRodape(y0, impArredonda(y - 0.5 * lh), 0, 0, kImpUltimaColuna);
}

// ---- The look-ahead beside the week's plan --------------------------------------------------

void preparaPlanoDetalhado(ExecucaoImpressaoPlanoSemanal &execucao, const planosemanal::FotografiaPlanoSemanal &plano)
{
    execucao.letra(90);
    // Copies from column 1, since both the look-ahead and the week's own block are drawn here.
    execucao.copia(plano, 1, kImpUltimaColuna);
    const int n = execucao.semanas;
    auto &L = execucao.larguras();
    L.fill(0);
    L[0] = 800;
    // The block keeps its width as the weeks change, each week taking 3 * 300 = 900. Five weeks
    // leave 6000 + 2600, 13100 in all; three leave 6900 + 3500, again 13100. Eight weeks leave
    // 4950 + 1550 and make the block 13700.
    double texto = 6000, requisitos = 2600;
    const auto poeSemana = [&L](int k, double largura) {
        for (int t = 1; t <= 3; ++t)
            L[std::size_t(Col::terco(k, t))] = largura;
    };
    for (int k = 1; k <= 5; ++k)
        poeSemana(k, 300);
    // A week not shown gives its 900 to the two texts, half each; weeks six and seven take it
    // back, the eighth only 300.
    for (int k = 5; k >= 3; --k)
        if (n < k) {
            poeSemana(k, 0);
            texto += 450, requisitos += 450;
        }
    for (int k = 6; k <= 8; ++k)
        if (n >= k) {
            poeSemana(k, 300);
            const double d = k == 8 ? 150 : 450;
            texto -= d, requisitos -= d;
        }
    L[Col::Tarefa] = texto;
    L[Col::Requisitos] = requisitos;
    // The gap between the two blocks. The drawing code subtracts it from the right block's start
    // to find the left block's right edge.
    L[38] = 250;
    poeLargurasSemana(L, 5500, 2300, 500, 1500, 2700);
    // Called once all the widths are in place, since the drawing relies on the block edges that
    // follow from them.
    execucao.fechaLarguras(49, 39);
    // These headings are set after the copy, so the translated titles replace the copied ones.
    for (auto [c, titulo] : {std::pair{Col::Requisitos, 15036}, std::pair{Col::RequisitosSemana, 15036}, std::pair{Col::Equipa, 454}})
        execucao.defineTitulo(c, Linguagens2::Traduz(titulo));
}

void imprimePlanoDetalhado(ExecucaoImpressaoPlanoSemanal &execucao)
{
    print::PrintSurface &d = *execucao.documento();
    const double lh = double(execucao.alturaAbc(false));
    execucao.linhaNaPagina = 1;
    const double limite = impArredonda(d.PageHeight() - 2 * lh);
    // The smaller unit is stored in the execution, not in a local, so it holds for the rest of
    // this document.
    execucao.unidade /= 3;
    const double U = execucao.unidade;
    const double xIni = execucao.xInicioBloco(), xFim = execucao.xFim();
    double y0 = impArredonda(execucao.imprimeCabecalho());
    execucao.letra(90, true);
    d.FillSolidRect(800, y0, xIni - execucao.L(38), y0 + 1.075 * lh, kImpCinza220);
    d.FillSolidRect(xIni, y0, xFim, y0 + 1.375 * lh, kImpCinza220);
    d.BackColor(kImpCinza224);
    const int ultima = execucao.ultimaLinha(), ultimaDados = execucao.ultimaLinhaDados();
    const int n = execucao.semanas;
    // The two blocks advance on their own: r and k are the next rows to draw, yA and yC the tops
    // of those rows, and yB and yD the rules of the last rows drawn, where the footers close.
    int r = 1, k = 1;
    double yA = y0, yB = y0, yC = y0, yD = y0;
    // Captures by reference, so each call closes the page with the values of that moment. It must
    // run before novaPagina and before y0 takes the next page's value.
    const auto fechaPagina = [&] {
        execucao.imprimeRodapeDetalhado(impArredonda(1.105 * lh), limite, y0, yB, 0, 0, 38);
        execucao.imprimeRodapeDetalhado(impArredonda(1.5 * lh), limite, y0, yD, 39, 39, kImpUltimaColuna);
    };
    // Runs until both blocks are finished; one of them may end pages before the other.
    while (r <= ultima || k <= ultimaDados) {
        // A page whose header leaves no room still takes a row of each block, so the run ends.
        const bool inicioPagina = execucao.linhaNaPagina == 1;
        if (inicioPagina)
            yA = yB = yC = yD = y0;
        // Each block's row is as tall as its tallest cell.
        double maisBaixaA = 0, maisBaixaC = 0;
        // A row that would end below the page's closing rule waits, whole, for the next page.
        const bool cabeA = r <= ultima
                           && (inicioPagina
                               || yA + 1.0525 * lh + impAlturaLinha(execucao, r, {Col::Tarefa, Col::Tarefa + 1, Col::Requisitos}) <= limite);
        // Height is measured before anything is drawn. With lh = 200 and limite = 10000, a
        // one-line row at 9700 ends at 9950 and fits, while one at 9800 would end at 10050 and
        // waits.
        const bool cabeC = k <= ultimaDados && (inicioPagina || yC + 1.25 * lh + impAlturaLinhaSemana(execucao, k) <= limite);
        // The first pass draws both heading rows in the bold letter and grey set before the loop.
        // Both blocks move on in that pass, so testing r covers the right block as well.
        if (r != 1) {
            execucao.letra(90);
            d.BackColor(print::White);
        }
        if (cabeA) {
            double x = 800;
            for (int c = 1; c <= 4 * n + 1; ++c) {
                const QString t = execucao.texto(r, c);
                if (r == 1) {
                    if (c == 1) {
                        maisBaixaA = std::max(maisBaixaA, execucao.imprimeTexto(x + U / 3, yA, t, 1, false, 3));
                    } else if (c % 4 == 3) {
                        // Only columns 3, 7, 11 and so on carry a week's heading: five weeks run
                        // the loop to column 21 and print headings at 3, 7, 11, 15 and 19. The
                        // text is cut to five characters in a smaller letter, and the 90 size is
                        // put back for the next cell.
                        execucao.letra(80);
                        maisBaixaA = std::max(maisBaixaA, execucao.imprimeTexto(x + U / 3, yA, t.left(5), c, false, c + 2));
                        execucao.letra(90);
                    }
                } else if (c >= 3) {
                    // In the row's own size: a row of this plan is no taller than its texts.
                    execucao.letra(90, true);
                    execucao.imprimeMarca(x, yA, t, c);
                } else if (c == 1) {
                    // The bold flag is read from the row itself and dropped after the task, so it
                    // does not reach the columns that follow.
                    execucao.letra(90, execucao.texto(r, Col::Bold1) == QLatin1String("True"));
                    maisBaixaA = std::max(maisBaixaA, execucao.imprimeTexto(x + U, yA, t, 1, false, 0));
                    execucao.letra(90);
                } else {
                    execucao.letra(90);
                    maisBaixaA = std::max(maisBaixaA, execucao.imprimeTexto(x + U, yA, t, c, false, 0));
                }
                // Moves on even for a column that printed nothing, which keeps later cells in
                // their places; columns without a width add zero.
                x += execucao.L(c);
            }
            if (r == 1) {
                // The heading keeps inside its own column, narrowed where it is wider (a narrow
                // paper): the gap after it is the block's right rule.
                maisBaixaA = std::max(maisBaixaA, execucao.imprimeTexto(x + U / 3, yA, execucao.texto(1, Col::Requisitos), Col::Requisitos, false, 0));
            } else {
                execucao.letra(90);
                maisBaixaA = std::max(maisBaixaA, execucao.imprimeTexto(x + U, yA, execucao.texto(r, Col::Requisitos), Col::Requisitos, false, 0));
            }
            execucao.linha(800, yA + 1.0525 * lh + maisBaixaA, xIni - execucao.L(38), yA + 1.0525 * lh + maisBaixaA);
            ++r;
            // Kept apart from yA because yA may jump to limite below, while the footer has to
            // close at the last rule really drawn.
            yB = impArredonda(yA + 1.0525 * lh + maisBaixaA);
        }
        // A waiting row sends yA straight to limite, which marks the block as full. A finished
        // block draws nothing and slides down one line a turn until it gets there too, so it
        // cannot hold back the page break for ever.
        yA = r <= ultima && !cabeA ? limite : std::min(impArredonda(yA + 1.105 * lh + maisBaixaA), limite);
        if (cabeC) {
            double x = xIni;
            for (int c = Col::TarefaSemana; c <= Col::RequisitosSemana; ++c) {
                if (c >= Col::PrimeiroDia && c <= Col::UltimoDia) {
                    if (k > 1)
                        execucao.letra(90, true);
                    maisBaixaC = std::max(maisBaixaC, execucao.imprimeTexto(x + 1.4 * U, yC, execucao.texto(k, c), c, false, 0));
                } else {
                    if (k > 1)
                        execucao.letra(90, c == Col::TarefaSemana && execucao.texto(k, Col::Bold2) == QLatin1String("True"));
                    maisBaixaC = std::max(maisBaixaC, execucao.imprimeTexto(x + U, yC, execucao.texto(k, c), c, false, 0));
                }
                x += execucao.L(c);
            }
            execucao.linha(xIni, yC + 1.25 * lh + maisBaixaC, xFim, yC + 1.25 * lh + maisBaixaC);
            ++k;
            yD = impArredonda(yC + 1.25 * lh + maisBaixaC);
        }
        // Same scheme as the left block, with this block's larger row step of 1.5 * lh.
        yC = k <= ultimaDados && !cabeC ? limite : std::min(impArredonda(yC + 1.5 * lh + maisBaixaC), limite);
        d.SetPen(0, r == 1 ? 40 : 0, 0);
        ++execucao.linhaNaPagina;
        // The page turns only when both blocks are full and a row remains, so the end of the last
        // row opens no empty page.
        if (yA >= limite && yC >= limite && (r <= ultima || k <= ultimaDados)) {
            fechaPagina();
            execucao.novaPagina();
            execucao.linhaNaPagina = 1;
            // This printout repeats its header on each page, with rows starting 60 below it.
            // linhaNaPagina is back at 1, which makes the next pass restart all four heights from
            // this y0.
            y0 = impArredonda(execucao.imprimeCabecalho() + 60);
        }
    }
    fechaPagina();
}

// ---- The previous week's analysis ------------------------------------------------------------

void preparaSemanaAnterior(ExecucaoImpressaoPlanoSemanal &execucao, const planosemanal::FotografiaPlanoSemanal &plano)
{
    execucao.letra(90);
    execucao.copia(plano, Col::TarefaSemana, kImpUltimaColuna, true);
    auto &L = execucao.larguras();
    L.fill(0);
    // The left margin, matching the 1000 at which imprimeSemanaAnterior starts its cells.
    L[0] = 1000;
    poeLargurasSemana(L, 5500, 2300, 500, 1500, 2700);
    // The result and the reason follow the week's own columns and bring the table from 14500 to
    // 19000 before fechaLarguras.
    L[Col::CalculoPpc] = 1500;
    L[Col::Justificacao] = 3000;
    execucao.fechaLarguras(50, 39);
}

// Draws the site's header and returns the height at which its table starts. In a run the header
// hangs 50 below the previous site's end and takes the site's name as title; alone it starts at
// 1000 under the general title.
double cabecalhoSemanaAnterior(ExecucaoImpressaoPlanoSemanal &execucao, const FigurasPPC &ppc, bool continuo)
{
    print::PrintSurface &d = *execucao.documento();
    const double T = continuo ? 50 + execucao.posicaoContinua : 1000;
    long w = 0, v = 0;
    // The call fills w and v as well as returning the scale, and all three are handed to
    // fechaCabecalho at the end.
    const double s = execucao.escalaLogotipo(w, v);
    const double hc = double(execucao.alturaAbc(true));
    const double U = execucao.unidade, xFim = execucao.xFim(), xIni = execucao.xInicioBloco();
    execucao.letra(126, true);
    d.BackColor(kImpCinza224);
    const QString titulo = continuo ? execucao.obra + QString(26, QLatin1Char(' '))
                                    : Linguagens2::Traduz(14152) + QString(23, QLatin1Char(' '));
    const double altura = double(d.TextHeight(titulo));
    d.TextOut(xIni + U, execucao.yTitulo(T), titulo);
    execucao.letra(90, true);
    d.BackColor(print::White);
    // Measured leftwards from the right edge over the last three columns, so the figures stay
    // beside the date when the widths change.
    const double xPpc = xFim - execucao.L(48) - execucao.L(47) - execucao.L(46) - (continuo ? 150 : 0);
    // The work's name right of the logo's box however narrow the paper makes the columns, and
    // clear of the mean after it.
    const double xObra = std::max(execucao.L(0) + execucao.L(Col::Objetivo) + 2000, 5300.0) + U;
    // The name is held to the room before the mean and above the lower rule, less one unit on each
    // side.
    execucao.imprimeNomeObra(xObra, T + 1.5 * hc, xPpc - U - xObra, T + 1600 - U);
    d.TextOut(xPpc, T + 1.5 * hc, TextoPPC(ppc.media));
    // The week's figure after its label, which reads longer in some languages: it ends before the
    // date's rule at the latest.
    const QString semana = Linguagens2::Traduz(14153) + QLatin1Char(' ') + TextoPPC(ppc.semana);
    // With the right edge at 11000, a date column of 1500, a unit of 50 and a text 1200 wide, the
    // text may start at 8250 at the latest; a mean placed at 8600 therefore does not push the
    // week's figure into the date.
    d.TextOut(std::min(xPpc, xFim - execucao.L(48) - U - double(d.TextWidth(semana))), T + 3 * hc, semana);
    d.TextOut(xFim - execucao.L(48) + U, T + 3 * hc, Linguagens2::FormataDataCurta(execucao.segunda));
    d.SetPen(0, 40, 0);
    for (double y : {T + 450, T + 1600})
        execucao.linha(1000, y, xFim, y);
    for (double x : {1000.0, 5300.0, xFim - execucao.L(48), xFim})
        execucao.linha(x, T + 450, x, T + 1600);
    const double y0 = execucao.fimTitulo(T, altura, T + 6.5 * hc - 300);
    execucao.linha(xIni, y0, xFim, y0);
    execucao.linha(1000, T + 450, 1000, y0);
    execucao.linha(xFim, T + 450, xFim, y0);
    execucao.fechaCabecalho(1050, T, s, w, v);
    return y0;
}

void imprimeSemanaAnterior(ExecucaoImpressaoPlanoSemanal &execucao, const FigurasPPC &ppc)
{
    print::PrintSurface &d = *execucao.documento();
    execucao.linhaNaPagina = 1;
    const double h = impArredonda(1.12 * double(execucao.alturaAbc(false)));
    execucao.letra(90, true);
    const bool continuo = execucao.impressaoDirecta;
    // A stacked site starts on a new page when less than ten lines are left. The position is
    // cleared before the header is drawn, because the header takes its top from it.
    if (continuo && execucao.posicaoContinua > d.PageHeight() - 10 * h) {
        execucao.posicaoContinua = 0;
        execucao.novaPagina();
        execucao.linhaNaPagina = 1;
    }
    double y0 = cabecalhoSemanaAnterior(execucao, ppc, continuo);
    const double U = execucao.unidade;
    double y = 0;
    for (int i = 1; i <= execucao.ultimaLinhaDados(); ++i) {
        if (execucao.linhaNaPagina == 1)
            y = impArredonda(y0 + 0.8 * h);
        // A row that would run below the closing box's foot moves to the next page whole; the
        // last row opens no page of its own.
        if (execucao.linhaNaPagina > 1 && y + 1.5 * h + impAlturaLinhaSemana(execucao, i, Col::Justificacao) > execucao.fundoCaixa()) {
            // The table is closed at the previous row's rule while that page is still current; the
            // rows go on without repeating the site's header.
            execucao.imprimeRodape(y0, impArredonda(y - 0.5 * h), 0, 0, kImpUltimaColuna);
            execucao.posicaoContinua = 0;
            y0 = 1000;
            execucao.novaPagina();
            execucao.linhaNaPagina = 1;
            y = impArredonda(y0 + 0.8 * h);
        }
        execucao.letra(90, i == 1);
        d.BackColor(i == 1 ? kImpCinza220 : print::White);
        double x = 1000;
        // Read once for the row, since it decides the colour of cells drawn before its own column
        // is reached.
        const QString resultado = execucao.texto(i, Col::CalculoPpc);
        double maisBaixa = 0;
        for (int c = Col::TarefaSemana; c <= Col::Justificacao; ++c) {
            const bool dia = c >= Col::PrimeiroDia && c <= Col::UltimoDia;
            if (i > 1) {
                if (dia) {
                    execucao.letra(90, true);
                    // The result's colour holds from the days to the reason.
                    if (resultado == QLatin1String("100%"))
                        d.ForeColor(kImpVerde);
                    else if (resultado == QLatin1String("0%"))
                        d.ForeColor(kImpVermelho);
                } else {
                    execucao.letra(90, c == Col::TarefaSemana && execucao.texto(i, Col::Bold2) == QLatin1String("True"));
                }
            }
            // A day's cell is set in a little more, as long as the paper leaves its text room
            // between the cell's rules.
            const double recuo = dia ? std::min(1.4 * U, std::max(U / 2, (execucao.L(c) - double(d.TextWidth(execucao.texto(i, c)))) / 2)) : U;
            // With a unit of 100 and a day cell 600 wide, a text of 200 is set in by 140, one of
            // 500 by 50, and one of 700, wider than the cell, still by 50.
            maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + recuo, y, execucao.texto(i, c), c, true, 0));
            x += execucao.L(c);
        }
        // Without this the next row's task and goal, which set no colour of their own, would be
        // drawn in this row's green or red.
        d.ForeColor(0);
        d.SetPen(0, i == 1 ? 40 : 0, 0);
        execucao.linha(execucao.xInicioBloco(), y + 1.5 * h + maisBaixa, execucao.xFim(), y + 1.5 * h + maisBaixa);
        ++execucao.linhaNaPagina;
        y += maisBaixa + 2 * h;
    }
    execucao.imprimeRodape(y0, impArredonda(y - 0.5 * h), 0, 0, kImpUltimaColuna);
    // The next site of the run hangs its header below this height.
    execucao.posicaoContinua = y;
}

// ---- The look-ahead of N weeks ----------------------------------------------------------------

void prepara5S(ExecucaoImpressaoPlanoSemanal &execucao, const planosemanal::FotografiaPlanoSemanal &plano)
{
    execucao.letra(90);
    // Copies the look-ahead columns only; the week's own block is not drawn here.
    execucao.copia(plano, 1, 39);
    const int n = execucao.semanas;
    auto &L = execucao.larguras();
    L.fill(0);
    L[0] = 1300;
    // Each week takes 3 * 400 = 1200, and the two texts give up 600 each for it: five weeks leave
    // 7800 and 4200, two leave 9600 and 6000, and both make 18000. Eight weeks have widths of
    // their own and come to 18800.
    L[Col::Tarefa] = n == 8 ? 6400 : 7800 + 600 * (5 - n);
    L[Col::Requisitos] = n == 8 ? 2800 : 4200 + 600 * (5 - n);
    for (int k = 1; k <= n; ++k)
        for (int t = 1; t <= 3; ++t)
            L[std::size_t(Col::terco(k, t))] = 400;
    L[38] = 250;
    execucao.fechaLarguras(38, 38);
}

// Draws the page header and returns where the table starts. It is called for each page, so it
// always begins at the same height instead of following a previous site.
double cabecalho5S(ExecucaoImpressaoPlanoSemanal &execucao)
{
    print::PrintSurface &d = *execucao.documento();
    const double T = 800;
    long w = 0, v = 0;
    const double s = execucao.escalaLogotipo(w, v);
    const double hc = double(execucao.alturaAbc(true));
    const double U = execucao.unidade;
    // The right edge of the look-ahead: the start of the block that would follow it, less the gap.
    // imprime5S works it out the same way, and the two must agree for the header to meet the
    // table.
    const double rt = execucao.xInicioBloco() - execucao.L(38);
    execucao.letra(126, true);
    d.BackColor(kImpCinza224);
    const double altura = double(d.TextHeight(execucao.cabecalho));
    d.TextOut(1300 + U, execucao.yTitulo(T), execucao.cabecalho);
    execucao.letra(90, true);
    d.BackColor(print::White);
    // The name starts three fifths into the task column, just right of the middle rule: a task of
    // 7800 puts that rule at 1300 + 4680 = 5980.
    execucao.imprimeNomeObra(1300 + 0.6 * execucao.L(Col::Tarefa) + U, T + 1.5 * hc, rt - 1300 - 0.6 * execucao.L(Col::Tarefa) - 2 * U,
                             T + 1600 - U);
    d.TextOut(rt - execucao.L(Col::Requisitos) + U, execucao.yTitulo(T), Linguagens2::FormataDataCurta(execucao.segunda));
    d.SetPen(0, 40, 0);
    execucao.letra(90);
    for (double y : {T + 450, T + 1600})
        execucao.linha(1300, y, rt, y);
    for (double x : {1300.0, 1300 + 0.6 * execucao.L(Col::Tarefa), rt})
        execucao.linha(x, T + 450, x, T + 1600);
    const double y0 = execucao.fimTitulo(T, altura, T + 6.5 * hc - 300);
    execucao.linha(1300, y0, rt, y0);
    execucao.linha(1300, T + 450, 1300, y0);
    execucao.linha(rt, T + 1600, rt, y0);
    execucao.fechaCabecalho(1350, T, s, w, v);
    return y0;
}

void imprime5S(ExecucaoImpressaoPlanoSemanal &execucao)
{
    print::PrintSurface &d = *execucao.documento();
    execucao.linhaNaPagina = 1;
    const double g = double(execucao.alturaAbc(false));
    // The lowest height a row's rule may reach; it leaves two lines free at the foot of the page.
    const double limite = d.PageHeight() - 2 * g;
    double y0 = impArredonda(cabecalho5S(execucao));
    execucao.letra(90, true);
    const double rt = execucao.xInicioBloco() - execucao.L(38);
    d.FillSolidRect(1300, y0, rt, y0 + 1.075 * g, kImpCinza220);
    d.BackColor(kImpCinza224);
    const double U = execucao.unidade;
    const int n = execucao.semanas;
    double y = y0, u = y0;
    // Reads y0 and u when called, so it closes the table at the last rule drawn on the current
    // page.
    const auto fechaPagina = [&] { execucao.imprimeRodapeDetalhado(impArredonda(1.15 * g), limite, y0, u, 0, 0, 37); };
    for (int i = 1; i <= execucao.ultimaLinha(); ++i) {
        double x = 1300;
        // A row that would end below the page's closing rule moves to the next page whole.
        if (execucao.linhaNaPagina > 1
            && y + 1.075 * g + impAlturaLinha(execucao, i, {Col::Tarefa, Col::Tarefa + 1, Col::Requisitos}) > limite) {
            // The page is closed with its own y0 before the next header replaces it. The first row
            // of a page skips the test and is drawn even when it is too tall.
            fechaPagina();
            execucao.novaPagina();
            execucao.linhaNaPagina = 1;
            y0 = impArredonda(cabecalho5S(execucao) + 60);
        }
        const bool inicioPagina = execucao.linhaNaPagina == 1;
        // u starts again with y, so that no height from the previous page reaches the footer.
        if (inicioPagina)
            y = u = y0;
        if (i >= 2) {
            execucao.letra(90);
            d.BackColor(print::White);
        }
        // The row is as tall as its tallest cell.
        double maisBaixa = 0;
        {
            for (int j = 1; j <= 4 * n + 1; ++j) {
                const QString t = execucao.texto(i, j);
                if (i == 1) {
                    if (j == 1)
                        maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + U / 3, y, t, 1, false, 3));
                    else if (j % 4 == 3)
                        maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + U / 3, y, t.left(5), j, false, j + 2));
                } else if (j == 1) {
                    // The mark columns leave a bold letter behind, so each kind of cell sets its
                    // own before printing.
                    execucao.letra(90, execucao.texto(i, Col::Bold1) == QLatin1String("True"));
                    maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + U, y, t, 1, false, 0));
                } else if (j == 2) {
                    execucao.letra(90);
                    maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + U, y, t, 2, false, 0));
                } else {
                    // In the row's own size: a taller mark would reach over the row's rule.
                    execucao.letra(90, true);
                    execucao.imprimeMarca(x, y, t, j);
                }
                x += execucao.L(j);
            }
            if (i == 1) {
                // The heading keeps inside its own column, narrowed where it is wider.
                maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + U / 3, y, execucao.texto(1, Col::Requisitos), Col::Requisitos, false, 0));
            } else {
                execucao.letra(90);
                maisBaixa = std::max(maisBaixa, execucao.imprimeTexto(x + U, y, execucao.texto(i, Col::Requisitos), Col::Requisitos, false, 0));
            }
            execucao.linha(1300, y + 1.075 * g + maisBaixa, rt, y + 1.075 * g + maisBaixa);
            u = impArredonda(y + 1.075 * g + maisBaixa);
        }
        // The next row starts a little under the rule: with g = 200 the rule lies 215 below the
        // row's top and the next row 230. Held at limite, a full page makes the next row's test
        // fail and so turns the page.
        y = std::min(impArredonda(y + 1.15 * g + maisBaixa), limite);
        d.SetPen(0, 0, 0);
        ++execucao.linhaNaPagina;
    }
    // Closes the last page, which the loop leaves open.
    fechaPagina();
}

// The budget board the print dialog was asked from, or the one open; none after telling the user
// that the board was closed before the print ran.
frmPlanoSemanalObra *impQuadroOrcamento(const RegistoRelatorios::ContextoImpressao &ctx)
{
    // The cast gives null for a missing window or one of another class, and then the registry is
    // asked. A window that has no Quadro is treated like a closed one.
    frmPlanoSemanalObra *janela = qobject_cast<frmPlanoSemanalObra *>(ctx.origem.data());
    if (!janela)
        janela = qobject_cast<frmPlanoSemanalObra *>(WindowRegistry::find(QStringLiteral("frmPlanoSemanalObra")));
    if (!janela || !janela->Quadro)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kImpMsgJanelaFechada), MsgBoxCentrada::Ok);
    return janela && janela->Quadro ? janela : nullptr;
}

planosemanal::FotografiaPlanoSemanal impFotografaOrcamento(const frmPlanoSemanalObra &janela)
{
    planosemanal::FotografiaPlanoSemanal plano =
        planosemanal::fotografaQuadro(*janela.Quadro, janela.diasemana(), janela.NomeObra(), janela.nsemanas());
    // The last row to print comes from the global UltimaLinhaImprimir, which replaces the one in
    // the snapshot.
    plano.ultimaLinha = UltimaLinhaImprimir;
    return plano;
}

} // namespace

void Regista()
{
    using RegistoRelatorios::ContextoImpressao;
    // Wraps a printing function as a registry entry that looks for the board each time the report
    // runs. The function pointer is captured by value because entrada has long returned by then,
    // and the lambdas passed in must capture nothing to convert to it.
    const auto entrada = [](void (*imprime)(ContextoImpressao &, const frmPlanoSemanalObra &)) {
        const auto relatorio = [imprime](ContextoImpressao &ctx) {
            // The board is looked up first, so the user is told of a closed one even when there is
            // no surface to draw on.
            if (frmPlanoSemanalObra *janela = impQuadroOrcamento(ctx); janela && ctx.superficie)
                imprime(ctx, *janela);
        };
        return RegistoRelatorios::Entrada{{{{}, relatorio, {}}}, {}};
    };
    // The snapshot is taken inside the lambda, when the report runs, so it shows the board as it
    // is then and not as it was at registration.
    RegistoRelatorios::Regista(QStringLiteral("PlanoSemanal1"), entrada([](ContextoImpressao &ctx, const frmPlanoSemanalObra &j) {
                                   ImprimirPlanoDetalhado(ctx.dialogo, *ctx.superficie, impFotografaOrcamento(j));
                               }));
    // The board gives a single site, so it is passed as both the first and the last of its
    // document.
    RegistoRelatorios::Regista(QStringLiteral("PlanoSemanal2"), entrada([](ContextoImpressao &ctx, const frmPlanoSemanalObra &j) {
                                   ImprimirPlanoDetalhado5S(ctx.dialogo, *ctx.superficie, impFotografaOrcamento(j), j.dirobra(),
                                                            false, true, true);
                               }));
    RegistoRelatorios::Regista(QStringLiteral("PlanoSemanal3"), entrada([](ContextoImpressao &ctx, const frmPlanoSemanalObra &j) {
                                   ImprimirPSemanal(ctx.dialogo, *ctx.superficie, impFotografaOrcamento(j), false);
                               }));
}

// When the week has no rows, or its rows give no figure, semana keeps its initial value; the mean
// is worked out either way.
FigurasPPC FigurasDaSemana(db::Database &base, const std::optional<QString> &obra, const QDate &semana)
{
    const auto linhas = planosemanal::linhasPlanoPorSemana(base, obra);
    FigurasPPC f;
    if (const auto desta = linhas.find(semana); desta != linhas.end())
        if (const std::optional<int> ppc = planosemanal::CalculoPpc::ppcSemanaQuadro(desta->second))
            f.semana = *ppc;
    // The history whose last complete week is the printed one.
    f.media = planosemanal::historicoPpc(linhas, semana.addDays(7)).media;
    return f;
}

// A missing value prints as N/A, which keeps it apart from a real 0%. Halves go to the even
// number: 66.7 gives 67% and 62.5 gives 62%.
QString TextoPPC(const std::optional<double> &valor)
{
    if (!valor)
        return QStringLiteral("N/A");
    return QString::number(std::nearbyint(*valor), 'f', 0) + QLatin1Char('%');
}

void ImprimirPSemanal(QWidget *janela, print::PrintSurface &documento, const planosemanal::FotografiaPlanoSemanal &plano,
                      bool directo)
{
    ExecucaoImpressaoPlanoSemanal &execucao = ExecucaoImpressaoPlanoSemanal::actual();
    impComeca(execucao, janela, documento, plano, false);
    impDesenha("the weekly plan", [&] {
        preparaPlanoSemanal(execucao, plano);
        imprimePlanoSemanal(execucao);
    });
    // Outside the guarded step, so the document is closed and presented even when the drawing
    // stopped half way.
    execucao.termina(directo);
}

void ImprimirPlanoDetalhado(QWidget *janela, print::PrintSurface &documento, const planosemanal::FotografiaPlanoSemanal &plano)
{
    ExecucaoImpressaoPlanoSemanal &execucao = ExecucaoImpressaoPlanoSemanal::actual();
    // This is the one printout that asks for landscape, since it sets two blocks side by side.
    impComeca(execucao, janela, documento, plano, true);
    impDesenha("the detailed plan", [&] {
        preparaPlanoDetalhado(execucao, plano);
        imprimePlanoDetalhado(execucao);
    });
    execucao.termina(false);
}

void ImprimirPlanoSemanaAnterior(QWidget *janela, print::PrintSurface &documento,
                                 const planosemanal::FotografiaPlanoSemanal &plano, const QString &, bool directo,
                                 bool primeiraObra, bool ultimaObra, const FigurasPPC &ppc)
{
    ExecucaoImpressaoPlanoSemanal &execucao = ExecucaoImpressaoPlanoSemanal::actual();
    // A site that finds no document open (a preview presented the last one) begins its own.
    if (primeiraObra || execucao.documento() != &documento) {
        impComeca(execucao, janela, documento, plano, false);
        execucao.posicaoContinua = 0;
    }
    // A later site does not pass through impComeca, so its week and name have to be set here
    // before its header is drawn.
    execucao.segunda = plano.segunda;
    execucao.obra = plano.obra;
    execucao.impressaoDirecta = directo;
    impDesenha("the previous week's analysis", [&] {
        preparaSemanaAnterior(execucao, plano);
        imprimeSemanaAnterior(execucao, ppc);
    });
    // A preview ends the document after each site, while a direct run keeps it open until the last
    // one so that the sites can stack.
    if (!directo)
        execucao.termina(false);
    else if (ultimaObra)
        execucao.termina(true);
}

void ImprimirPlanoDetalhado5S(QWidget *janela, print::PrintSurface &documento,
                              const planosemanal::FotografiaPlanoSemanal &plano, const QString &, bool directo,
                              bool primeiraObra, bool ultimaObra)
{
    ExecucaoImpressaoPlanoSemanal &execucao = ExecucaoImpressaoPlanoSemanal::actual();
    const bool novo = primeiraObra || execucao.documento() != &documento;
    if (novo) {
        impComeca(execucao, janela, documento, plano, false);
        // Every site of the document keeps the first one's unit.
        execucao.unidade /= 3;
    } else {
        // A later site starts on a page of its own instead of following the previous one down the
        // page.
        execucao.novaPagina();
        documento.LoadImage(CaminhoLogotipo, execucao.idLogotipo);
        documento.WindowOwner(janela);
        documento.WindowTitle(plano.obra);
        documento.TextAlign(0);
        execucao.letra(90);
    }
    // Set for each site, because the header and the widths read them from the execution and
    // impComeca ran only for the first.
    execucao.segunda = plano.segunda;
    execucao.obra = plano.obra;
    execucao.cabecalho = plano.cabecalho;
    execucao.semanas = impSemanas(plano.semanas);
    impDesenha("the look-ahead plan", [&] {
        prepara5S(execucao, plano);
        imprime5S(execucao);
    });
    if (directo)
        documento.DoPrintDirect();
    else if (ultimaObra)
        documento.DoPrintPreview();
    // Let go only after the last site: until then the execution has to keep the document, or the
    // next site would begin a new one.
    if (ultimaObra)
        execucao.larga();
}

// Presents a document that a run left open; with none open it does nothing.
void PreVisualizar()
{
    ExecucaoImpressaoPlanoSemanal &execucao = ExecucaoImpressaoPlanoSemanal::actual();
    if (execucao.documento())
        execucao.termina(false);
}

} // namespace ImprimirPlanoSemanal
