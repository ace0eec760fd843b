/*
 * Fills and formats the grid of a measurement report and turns typed cells back into field values.
 * PreparaGrelhas sets the shape that the heading, width and row functions then rely on, with MSFG2
 * repeating the columns of MSFG as its header. For an edit, EscritaDaCelula works out the field
 * and value, and AplicaEscrita puts that value into the line in memory, after which PreencheLinha
 * can redraw the row from it. Nothing here writes to a database. Report numbers n count from 1.
 */
#include "reports/GrelhaAutos.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/grid/ColunasValores.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "reports/MoedaAutos.h"
#include "reports/TabelaAutos.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace GrelhaAutos {

namespace {

using ui::FlexCellStyle;
using ui::FlexGrid;

QString grelhaAutosSimples(double valor)
{
    // Fifteen significant digits show a stored quantity without the binary noise a double carries
    // beyond them, and without padding zeros.
    return FuncoesPublicas::regionalSettingsNumeros().toString(valor, 'g', 15);
}

QString grelhaAutosMoeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, DecimaisMoeda);
}

template <typename Alteracao>
void grelhaAutosPinta(FlexGrid &g, int r1, int c1, int r2, int c2, Alteracao alteracao)
{
    g.model().changeStyles(r1, c1, r2, c2, alteracao);
}

void grelhaAutosPintaLinha(FlexGrid &g, int r, const LinhaAuto &l)
{
    // The paint steps run from general to particular and later ones overwrite earlier ones, so
    // their order matters. This first one also resets bold and back colour, which clears what a
    // previous line left in the row.
    grelhaAutosPinta(g, r, 1, r, ColTotal, [&](FlexCellStyle &s) {
        s.bold = l.bold ? 1 : 0;
        s.backColor = l.bold ? CorCapitulo : -1;
    });
    // Balance: red when more was measured than contracted, green when all of it, blue otherwise.
    // Rounded to 7 decimals, so that the remainder of a sum of decimals does not count.
    const double s7 = LinhasAutos::ArredondaPar(l.saldo(), 7);
    // A negative balance turns the text red from column 1 up to the balance; otherwise it goes
    // back to black. The balance cell gets its own colour just after, which is why it must come
    // second.
    const int texto = s7 < 0 ? RGB(255, 0, 0) : RGB(0, 0, 0);
    grelhaAutosPinta(g, r, 1, r, ColSaldo, [&](FlexCellStyle &s) { s.foreColor = texto; });
    grelhaAutosPinta(g, r, ColSaldo, r, ColSaldo, [&](FlexCellStyle &s) {
        s.bold = s7 <= 0 ? 1 : 0;
        if (s7 == 0)
            s.foreColor = RGB(0, 255, 0);
        else if (s7 > 0)
            s.foreColor = RGB(0, 0, 255);
    });
    if (!l.obs.trimmed().isEmpty())
        grelhaAutosPinta(g, r, 1, r, ColTotal, [](FlexCellStyle &s) { s.backColor = RGB(180, 230, 150); });
    // Painted after the chapter and observation colours, so the report's two columns and the
    // balance keep their own background on those rows too.
    grelhaAutosPinta(g, r, ColAuto, r, ColValorAuto, [](FlexCellStyle &s) { s.backColor = RGB(255, 255, 192); });
    grelhaAutosPinta(g, r, ColSaldo, r, ColSaldo, [](FlexCellStyle &s) { s.backColor = RGB(250, 250, 195); });
}

// Whether line l, with that field given the new value, still makes only amounts the totals can
// add exactly: its price (file's unit) times its quantity and each report's.
bool grelhaAutosMontantesAceites(LinhaAuto l, int coluna, double valor, int n)
{
    // l is a copy, so the value can be tried here without touching the caller's line.
    AplicaEscrita(l, coluna, valor, n);
    // Testing the largest quantity in absolute value covers the others, since the price is common
    // to all. With a quantity of 10, reports of 4 and -12 and a price of 5, the amount tested is
    // 60.
    double maior = std::fabs(l.quantidadeValor());
    for (int k = 1; k <= int(l.autos.size()); ++k)
        maior = std::max(maior, std::fabs(l.autoValor(k)));
    return FuncoesPublicas::MontanteAceite(maior * l.preco.toDouble());
}

// The bill's texts take no zero-length text: an empty one is stored as a single blank.
QString grelhaAutosTexto(const QString &texto)
{
    // Applied to the article, description and unit texts, so a cleared cell reaches both the store
    // and the line in memory as one blank.
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

} // namespace

void PreparaGrelhas(FlexGrid &MSFG, FlexGrid &MSFG2)
{
    MSFG.setCols(NumColunas);
    // As many rows as headings: the data grid starts without any data row.
    MSFG.setRows(PrimeiraLinha);
    MSFG.setFixedRows(PrimeiraLinha);
    MSFG.setFixedCols(0);
    MSFG.setWordWrap(true);
    MSFG.setAllowBigSelection(true);

    MSFG2.setObjectName(QStringLiteral("MSFG2"));
    MSFG2.setCols(NumColunas);
    MSFG2.setRows(3);
    MSFG2.setFixedRows(3);
    MSFG2.setFixedCols(0);
    MSFG2.setScrollBars(FlexGrid::flexScrollBarNone);
    MSFG2.setWordWrap(true);
    MSFG2.setMergeCells(FlexGrid::flexMergeFree);
    // Neighbouring cells with equal text in row 0 are drawn as one, so a group title is written
    // into each column it spans.
    MSFG2.setMergeRow(0, true);
    MSFG2.setAllowUserResizing(true);
}

void EscreveCabecalhos(FlexGrid &MSFG, FlexGrid &MSFG2)
{
    MSFG.setColAlignment(ColArt, FlexGrid::flexAlignLeftTop);
    MSFG.setColAlignment(ColDescricao, FlexGrid::flexAlignLeftCenter);
    MSFG.setColAlignment(ColUnidade, FlexGrid::flexAlignLeftBottom);
    for (int c : {5, 6, 7, 8, 11, 13, 14, 15, 16, 17, 18})
        MSFG.setColAlignment(c, FlexGrid::flexAlignRightBottom);

    const QString total = Linguagens2::Traduz(233), quant = Linguagens2::Traduz(3041),
                  artigo = Linguagens2::Traduz(3012);
    for (FlexGrid *g : {&MSFG, &MSFG2}) {
        const std::pair<int, QString> linha1[] = {
            {ColId, Linguagens2::Traduz(3006)}, {ColOrdem, QStringLiteral("Ordem")}, {ColArt, Linguagens2::Traduz(3029)},
            {ColDescricao, Linguagens2::Traduz(3021)}, {ColUnidade, Linguagens2::Traduz(3009)}, {ColQuantidade, quant},
            {ColPrecoUnitario, Linguagens2::Traduz(3011)}, {ColTotal, artigo}, {ColAuto, quant},
            {ColValorAuto, artigo}, {ColSaldo, quant}};
        for (const auto &[c, t] : linha1)
            g->setTextMatrix(1, c, t);
        // The run includes column 6, which has no name in Coluna, so that no cell with another
        // text breaks the merged title.
        for (int c = ColQuantidade; c <= ColTotal; ++c)
            g->setTextMatrix(0, c, total);
        g->setTextMatrix(0, ColSaldo, Linguagens2::Traduz(4114));
        const int ultima = g == &MSFG ? ColSaldo : NumColunas - 1;
        grelhaAutosPinta(*g, 0, ColArt, 1, ultima, [](FlexCellStyle &s) {
            s.bold = 1;
            s.alignment = FlexGrid::flexAlignCenterCenter;
        });
    }
    MSFG.setTextMatrix(1, ColSaldoEsteAuto, Linguagens2::Traduz(4114));
    MSFG.setTextMatrix(1, ColPercentagem, QStringLiteral("% ") + Linguagens2::Traduz(4116));
    MSFG2.setTextMatrix(1, ColPercentagem, QStringLiteral("% \n") + Linguagens2::Traduz(4116));
}

void EscreveTituloAuto(FlexGrid &MSFG, FlexGrid &MSFG2, int n)
{
    const QString titulo = Linguagens2::Traduz(4115) + QString::number(n);
    for (FlexGrid *g : {&MSFG, &MSFG2}) {
        g->setTextMatrix(0, ColAuto, titulo);
        g->setTextMatrix(0, ColValorAuto, titulo);
    }
}

std::vector<int> TamanhosEdicao()
{
    // Columns not set below keep 0. The four numeric columns allow 30 characters, room for an
    // expression as well as a plain number.
    std::vector<int> tamanhos(NumColunas, 0);
    tamanhos[ColArt] = 20;
    tamanhos[ColDescricao] = 5000;
    tamanhos[ColUnidade] = 5;
    for (int c : {5, 6, 11, 13})
        tamanhos[std::size_t(c)] = 30;
    return tamanhos;
}

void AjustaColunas(FlexGrid &MSFG, FlexGrid &MSFG2)
{
    const int w = ui::twips::width(MSFG) - 320;
    const std::pair<int, double> fraccoes[] = {{ColArt, 0.10},      {ColDescricao, 0.33}, {ColUnidade, 0.04},
                                               {ColQuantidade, 0.06}, {ColPrecoUnitario, 0.08}, {ColTotal, 0.08},
                                               {ColAuto, 0.08},     {ColValorAuto, 0.08}, {ColSaldo, 0.075},
                                               {ColPercentagem, 0.07}};
    MSFG.setRedraw(false);
    // Columns without a fraction stay at width 0, which hides them: their cells still hold the id,
    // order, bold flag and other values for the code to read.
    for (int c = 0; c < NumColunas; ++c)
        MSFG.setColWidth(c, 0);
    for (const auto &[c, f] : fraccoes)
        MSFG.setColWidth(c, int(std::lround(w * f)));
    // No figure shows as "###": a column of figures is as wide as its widest (a chapter's, in
    // bold), and the description, which wraps, gives up what that takes, never below a third of
    // its share.
    QFont negrito = MSFG.font();
    negrito.setBold(true);
    const QFontMetrics letra(negrito);
    int falta = 0;
    for (const auto &[c, f] : fraccoes) {
        if (c == ColDescricao || c == ColArt)
            continue;
        // Measured in the bold font, the widest a row may use, plus 12 pixels of margin, then
        // converted to twips like the column widths.
        const int precisa = ui::twips::fromPixelsX(FuncoesPublicas::LarguraMaiorTexto(MSFG, c, letra) + 12);
        if (precisa > MSFG.ColWidth(c)) {
            falta += precisa - MSFG.ColWidth(c);
            MSFG.setColWidth(c, precisa);
        }
    }
    // With w = 10000 the description starts at 3300 and may shrink to 1100. A shortfall of 500
    // leaves it 2800; one of 3000 stops at 1100, and the columns together then exceed the grid's
    // width.
    if (falta > 0)
        MSFG.setColWidth(ColDescricao, std::max(MSFG.ColWidth(ColDescricao) - falta, int(std::lround(w * 0.11))));
    // Copied last, once the widths are final, so the headings stay above their columns.
    for (int c = 0; c < NumColunas; ++c)
        MSFG2.setColWidth(c, MSFG.ColWidth(c));
    MSFG.setRedraw(true);
}

void PreencheLinha(FlexGrid &g, int r, const LinhaAuto &l, int n)
{
    const double p = l.precoMostrado();
    const double q = l.quantidadeValor();
    const double a = l.autoValor(n);
    auto escreve = [&g, r](int c, const QString &t) { g.setTextMatrix(r, c, t); };
    escreve(ColId, QString::number(l.id));
    escreve(ColOrdem, QString::number(l.ordem));
    // The mark is repeated once per unit of capitulo: 2 puts two before the article, 0 puts none.
    escreve(ColArt, QString(l.capitulo, QChar(0xBB)) + l.art);
    escreve(ColDescricao, l.descricao);
    escreve(ColUnidade, l.unidade);
    escreve(ColQuantidade, q != 0 ? grelhaAutosSimples(q) : QString());
    escreve(ColPrecoUnitario, p != 0 ? grelhaAutosMoeda(p) : QString());
    escreve(ColTotal, p != 0 && q != 0 ? grelhaAutosMoeda(p * q) : QString());
    escreve(ColBold, l.bold ? QStringLiteral("True") : QStringLiteral("False"));
    escreve(ColCapitulo, QString::number(l.capitulo));
    // A report's quantity that 100 % left carries the binary remainder of the others' sum: stored
    // as it is, so that the line adds up, and shown as every quantity of the reports is shown.
    escreve(ColAuto, a != 0 ? LinhasAutos::QuantidadeMostrada(a) : QString());
    // The amount comes from the line's own count in units of the last currency decimal rather than
    // from p * a, so the cell shows the figure the line itself computes.
    escreve(ColValorAuto, p != 0 && a != 0 ? grelhaAutosMoeda(FuncoesPublicas::DeUnidades(l.unidadesAuto(n), DecimaisMoeda)) : QString());
    const double s = l.saldo();
    // A line with no contracted quantity still shows its balance when reports measured something
    // on it; only when both are 0 do the cells stay blank.
    if (q != 0 || s != 0) {
        // What is left of a sum of quantities carries the binary remainder: shown at the reports'
        // five decimals, never as 3,9999999999929E-05.
        escreve(ColSaldo, LinhasAutos::QuantidadeMostrada(s));
        escreve(ColSaldoEsteAuto, LinhasAutos::QuantidadeMostrada(l.saldoAte(n)));
    } else {
        escreve(ColSaldo, QString());
        escreve(ColSaldoEsteAuto, QString());
    }
    // The guard also avoids dividing by zero. With 50 contracted and 10 left, the cells show 80
    // and 20 per cent, each to one decimal.
    if (q != 0) {
        escreve(ColPercentagem, FuncoesPublicas::FormataNumero((q - s) * 100 / q, 1));
        escreve(ColPercentagemSaldo, FuncoesPublicas::FormataNumero(s * 100 / q, 1));
    } else {
        escreve(ColPercentagem, QString());
        escreve(ColPercentagemSaldo, QString());
    }
    escreve(ColObs, l.obs.trimmed().isEmpty() ? QString() : QStringLiteral("sim"));
    grelhaAutosPintaLinha(g, r, l);
}

void ColoreColunasAuto(FlexGrid &g)
{
    // With headings only, the last row would lie above PrimeiraLinha and the range would run
    // backwards into the headings.
    if (g.Rows() <= PrimeiraLinha)
        return;
    const int ultima = g.Rows() - 1;
    grelhaAutosPinta(g, PrimeiraLinha, ColAuto, ultima, ColValorAuto, [](FlexCellStyle &s) { s.backColor = RGB(255, 255, 192); });
    grelhaAutosPinta(g, PrimeiraLinha, ColSaldo, ultima, ColSaldo, [](FlexCellStyle &s) { s.backColor = RGB(250, 250, 195); });
}

void EscreveTotais(const LinhasAutos::Totais &totais, bool filtro, QLabel &total, QLabel &acumulado, QLabel &saldo,
                   QLabel &valorAuto)
{
    valorAuto.setText(MoedaAutos::Formata(totais.PrecoAuto));
    if (filtro) {
        // Cleared rather than left alone, so amounts written before the filter was switched on do
        // not remain on screen.
        for (QLabel *l : {&total, &acumulado, &saldo})
            l->clear();
        return;
    }
    total.setText(MoedaAutos::Formata(totais.PrecoTotal));
    acumulado.setText(MoedaAutos::Formata(totais.Acumulado));
    saldo.setText(MoedaAutos::Formata(totais.SaldoAuto));
}

// The flag's earlier value is kept, not assumed false, so a load started inside another does not
// end the outer one's state when it finishes.
Carga::Carga(FlexGrid &g) : m_g(g), m_antes(ACarregarGrelha)
{
    m_g.setRedraw(false);
    ACarregarGrelha = true;
}

Carga::~Carga()
{
    // The flag is restored before drawing resumes, so it already has its former value when the
    // grid repaints.
    ACarregarGrelha = m_antes;
    m_g.setRedraw(true);
}

std::optional<Escrita> EscritaDaCelula(int c, const QString &texto, const LinhaAuto &l, int n)
{
    switch (c) {
    case ColArt:
        return Escrita{QStringLiteral("Art"), grelhaAutosTexto(texto)};
    case ColDescricao:
        return Escrita{QStringLiteral("Descricao"), grelhaAutosTexto(texto)};
    case ColUnidade:
        // Cut to 5 characters here as well, the limit TamanhosEdicao gives the edit box, so longer
        // text cannot reach the field by another route.
        return Escrita{QStringLiteral("Unidade"), grelhaAutosTexto(texto.left(5))};
    case ColQuantidade:
    case ColPrecoUnitario:
    case ColAuto: {
        const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(texto);
        if (!v)
            return std::nullopt;
        Escrita escrita;
        if (c == ColQuantidade)
            escrita = Escrita{QStringLiteral("Quantidade"), *v};
        // Typed in the display currency, stored in the file's own unit; none below 0.
        else if (c == ColPrecoUnitario)
            escrita = Escrita{QStringLiteral("PrecoUnitario"), *v > 0 ? *v * DivisorMoeda : 0.0};
        else
            escrita = Escrita{TabelaAutos::CampoAuto(n), *v};
        // Runs after the price has been converted, because the test works in the file's unit. The
        // refusal returns nullopt, which tells the caller to write nothing, unlike an Escrita with
        // an empty field name.
        if (!grelhaAutosMontantesAceites(l, c, escrita.valor.toDouble(), n)) {
            FuncoesPublicas::AvisaNumeroGrande(texto);
            return std::nullopt;
        }
        return escrita;
    }
    case ColPercentagem: {
        // An empty percentage changes nothing; any other text is a number or an expression.
        if (texto.trimmed().isEmpty())
            return Escrita{};
        const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(texto);
        if (!v)
            return std::nullopt;
        // Anything above 100 is treated as 100, so a percentage cannot take the line past its
        // contracted quantity.
        const double p = std::min(*v, 100.0);
        const double q = l.quantidadeValor();
        // What the other reports hold: contracted, less the balance, less this report. With 100
        // contracted, 30 left and 20 in this report, the others have 50.
        const double outros = q - LinhasAutos::ArredondaPar(l.saldo(), 5) - l.autoValor(n);
        // 100 % finishes the line: the report takes exactly what the others left, however many
        // decimals the quantity has, so the accumulated quantity and amount are the budget's.
        if (p >= 100)
            return Escrita{TabelaAutos::CampoAuto(n), std::max(0.0, q - (l.quantidadeAte(int(l.autos.size())) - l.autoValor(n)))};
        // The typed percentage is cumulative over all reports, so the others' share is taken off.
        // Continuing that example, 80 gives 80 - 50 = 30 for this report, while 40 would give -10
        // and is held at 0.
        return Escrita{TabelaAutos::CampoAuto(n), std::max(0.0, LinhasAutos::ArredondaPar(p * q / 100 - outros, 2))};
    }
    default:
        return Escrita{};
    }
}

void AplicaEscrita(LinhaAuto &l, int c, const db::Value &valor, int n)
{
    switch (c) {
    case ColArt: l.art = valor.toText(); break;
    case ColDescricao: l.descricao = valor.toText(); break;
    case ColUnidade: l.unidade = valor.toText(); break;
    case ColQuantidade: l.quantidade = valor; break;
    case ColPrecoUnitario: l.preco = valor; break;
    case ColAuto:
    case ColPercentagem:
        // A line may hold fewer reports than n; the gap is filled with default values so that
        // index n - 1 exists. A percentage lands here too, because EscritaDaCelula has already
        // turned it into a quantity.
        if (int(l.autos.size()) < n)
            l.autos.resize(std::size_t(n));
        l.autos[std::size_t(n - 1)] = valor;
        break;
    default:
        break;
    }
}

bool ConfirmaAlteracaoAuto(int ultimoPreenchido, int n, bool &confirmada)
{
    // With report 5 the last one filled, changing 3 asks and changing 5 or 6 does not. A No leaves
    // confirmada false, so the next attempt asks again.
    if (ultimoPreenchido <= n || confirmada)
        return true;
    const QString pergunta = Linguagens2::Traduz(626) + QLatin1Char(' ') + QString::number(ultimoPreenchido)
                             + QStringLiteral(".\n") + Linguagens2::Traduz(627) + QLatin1Char(' ') + QString::number(n)
                             + QLatin1Char('?');
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return false;
    confirmada = true;
    return true;
}

void SaltaLinhasSemValor(FlexGrid &g)
{
    auto mantemVisivel = [&g] {
        // Scrolls once the current row is more than 5 below the top one: row 12 with top row 5
        // makes row 8 the top, leaving four rows of context above.
        if (g.Row() - g.TopRow() > 5)
            g.setTopRow(g.Row() - 4);
    };
    mantemVisivel();
    int r = g.Row();
    // An empty total means no price or no quantity. The bound stops the walk on the last row even
    // if that one has no value either.
    while (r < g.Rows() - 1 && g.TextMatrix(r, ColTotal).isEmpty()) {
        ++r;
        g.select(r, g.Col(), r, g.Col());
        mantemVisivel();
        // Counting rows is not enough when wrapped descriptions make them tall, so the row's
        // actual position is tested as well.
        if (g.RowPos(r) > g.height() * 15)
            g.setTopRow(r - 1);
    }
}

bool ConfirmaRemocao(const LinhaAuto &l)
{
    // The price is tested first, so a priced line that also has report quantities gets message
    // 1046 only. 0 stands for no question, and such a line is removed without asking.
    const int pergunta = l.precoMostrado() != 0 ? 1046 : l.temQuantidadesAuto() ? 5706 : 0;
    return pergunta == 0 || MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(pergunta), MsgBoxCentrada::Aviso | MsgBoxCentrada::OkCancelar) == MsgBoxCentrada::RespostaOk;
}

} // namespace GrelhaAutos
