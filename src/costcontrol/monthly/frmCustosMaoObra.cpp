/*
 * Edits one month of labour and equipment costs per site, in two variants that differ in their
 * rules, in the marks after the totals and in the import button. CustosMaoObraMes reads the month
 * into m_mes, and the grid is written from there. A typed figure goes through GravaCelula, which
 * saves it against the rows as they were read and then reloads the month, so the totals need no
 * separate update. campoDaColuna ties columns to fields and, with mesEditavel, decides which cells
 * take input. DataMes holds the month shown; after it changes, EscreveMes and a reload have to
 * follow, or title and figures would disagree.
 */
#include "costcontrol/monthly/frmCustosMaoObra.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/BasesFirma.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <span>

namespace tw = ui::twips;
using CustosMaoObraMes::Campo;

namespace {

constexpr int kCustosPerguntaImportar = 6248;
constexpr int kCustosSemPessoal = 6249;
constexpr int kCustosObrasDesconhecidas = 6250;

const QString custosApp = QStringLiteral("VidAdud");
const QString custosSeccao = QStringLiteral("Settings");

// The two header rows of columns 1 to 14; row 0 merges equal neighbours into the group titles.
const int custosCabecalho0[] = {0,                7237,        8667, 8667, 8667,
                                8668, 8668, 8668, 8669,    8669,
                                8669,    8670, 8671,
                                8672, 8673};
// These eleven entries serve columns 0 to 10. The later columns have no second heading of their
// own, and the constructor repeats the text of row 0 there so that the two cells can merge.
const int custosCabecalho1[] = {0,           7237,        8674,   229, 8675,
                                4122, 229, 8675,   4122,  229,
                                8675};

// The marks after the totals: the monthly costs keep four, the register three.
struct custosMarca
{
    // The number of the heading's text, which the constructor writes into both header rows.
    int cabecalho;
    Campo campo;
};
// The place in the array decides the column: entry 0 stands in column 15. The constructor and
// campoDaColuna both count from there, so reordering the entries moves headings and fields
// together.
const custosMarca custosMarcasCustos[] = {{8676, Campo::ClassQualidade},
                                          {8677, Campo::ClassSeguranca},
                                          {8678, Campo::ClassAmbiente},
                                          {8679, Campo::PrazoIncumprido}};
// With one mark fewer the fields move a column to the left: column 15 is ClassSeguranca here and
// ClassQualidade in the other variant.
const custosMarca custosMarcasRegisto[] = {{8677, Campo::ClassSeguranca},
                                           {8678, Campo::ClassAmbiente},
                                           {8679, Campo::PrazoIncumprido}};
// The column right after the last total, which stands in column 14.
constexpr int custosPrimeiraMarca = 15;

// The typed columns before the totals, each with the figure it takes.
const std::pair<int, Campo> custosColunasValores[] = {
    {frmCustosMaoObra::ColHoras, Campo::Horas},
    {frmCustosMaoObra::ColPrecoHora, Campo::PrecoHora},
    {frmCustosMaoObra::ColDeslocacoes, Campo::Deslocacoes},
    {frmCustosMaoObra::ColPrecoDeslocacao, Campo::PrecoDeslocacao},
    {frmCustosMaoObra::ColAlojamentos, Campo::Alojamentos},
    {frmCustosMaoObra::ColPrecoAlojamento, Campo::PrecoAlojamento},
    {frmCustosMaoObra::ColEquipamento, Campo::Equipamento}};

// A figure as the grid shows it: empty when Null or when it shows as 0.
QString custosTexto(const db::Value &v, int casas)
{
    // A negative casas asks for the quantity format instead of a fixed number of decimals. A value
    // that is not numeric gives an empty text, like Null.
    if (v.isNull() || !v.isNumeric())
        return {};
    const QString texto = casas < 0 ? FuncoesPublicas::FormataQuantidade(v.toDouble(), 6) : FuncoesPublicas::FormataNumero(v.toDouble(), casas);
    // The test for zero reads the formatted text back, not the value: 0.004 with two decimals
    // comes out empty although the stored figure is not 0.
    return FuncoesPublicas::LeNumero(texto).value_or(0) == 0 ? QString() : texto;
}

// A typed figure as its cell shows it: prices and the equipment cost with two decimals, counts
// as typed; the missed-term mark only when it reads as a number. A refusal names the stored
// value in the same form.
QString custosMostra(Campo campo, const db::Value &v)
{
    switch (campo) {
    case Campo::PrecoHora:
    case Campo::PrecoDeslocacao:
    case Campo::PrecoAlojamento:
    case Campo::Equipamento: return custosTexto(v, 2);
    case Campo::PrazoIncumprido: {
        // This field holds text, so whether it is a number has to be found out on showing it.
        // Null, blank or other text leaves the cell empty.
        const bool numero = !v.isNull() && FuncoesPublicas::LeNumeroTexto(v.toText()).has_value() && !v.toText().trimmed().isEmpty();
        return numero ? v.toText().trimmed() : QString();
    }
    default: return custosTexto(v, -1);
    }
}

QString custosProduto(const db::Value &a, const db::Value &b)
{
    if (a.isNull() || b.isNull())
        return {};
    return custosTexto(db::Value(a.toDouble() * b.toDouble()), 2);
}

} // namespace

// The variant settles the object name, the rules, the marks and whether Importar is made. Importar
// stays null in the register, hence the tests before each use of it.
frmCustosMaoObra::frmCustosMaoObra(Variante variante, QWidget *parent)
    : JanelaGrelha(variante == Variante::Custos ? QStringLiteral("frmCustosMaoObra") : QStringLiteral("frmRegistoMOEQ"), parent),
      m_variante(variante),
      m_regras(variante == Variante::Custos ? CustosMaoObraMes::RegrasCustos() : CustosMaoObraMes::RegrasRegisto())
{
    MSFG->setCols(NumColunas);
    // The two header rows are the whole grid until a month is loaded. Data begins at row 2, which
    // the other methods take for granted.
    MSFG->setRows(2);
    MSFG->setFixedRows(2);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    MSFG->setMergeCells(ui::FlexGrid::flexMergeFixedOnly);
    MSFG->setMergeRow(0, true);
    for (int c = 0; c <= ColEquipamentoTotal; ++c) {
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(custosCabecalho0[c]));
        MSFG->setTextMatrix(1, c, c <= ColTotalAlojamentos ? Linguagens2::Traduz(custosCabecalho1[c]) : MSFG->TextMatrix(0, c));
    }
    // The work's hidden key keeps its field's name.
    MSFG->setTextMatrix(0, 0, QStringLiteral("obraID"));
    // Runs on past the loop: it ends at 19 with four marks and at 18 with three, and the merging
    // and the editable range below depend on that.
    int c = custosPrimeiraMarca;
    const auto marcas = m_variante == Variante::Custos ? std::span<const custosMarca>(custosMarcasCustos)
                                                         : std::span<const custosMarca>(custosMarcasRegisto);
    for (const custosMarca &m : marcas) {
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(m.cabecalho));
        MSFG->setTextMatrix(1, c, Linguagens2::Traduz(m.cabecalho));
        ++c;
    }
    // The single headers stand over both header rows.
    for (int col = ColObra; col < c; ++col)
        if (col == ColObra || col >= ColCustoMaoObra)
            MSFG->setMergeCol(col, true);
    MSFG->setColAlignment(ColObra, ui::FlexGrid::flexAlignLeftCenter);
    for (int col = ColHoras; col < NumColunas; ++col)
        MSFG->setColAlignment(col, ui::FlexGrid::flexAlignCenterCenter);
    for (int col = 0; col < NumColunas; ++col)
        MSFG->setFixedAlignment(col, ui::FlexGrid::flexAlignCenterCenter);
    PrimeiraColunaEditavel = ColHoras;
    // Column 18 for the costs and 17 for the register. The range from ColHoras to here still
    // includes the computed totals, which campoDaColuna tells apart.
    UltimaColunaEditavel = c - 1;

    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    if (m_variante == Variante::Custos)
        Importar = CommandB::Novo(Linguagens2::Traduz(8680), "Importar", this);
    Check1 = new QCheckBox(Linguagens2::Traduz(7250), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    VScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The position has no tie to a date: VScroll1_Change looks at whether the bar moved up or down
    // from PosicaoMes. The wide range leaves room for many steps.
    VScroll1->setRange(0, 32767);
    // Set before the signal is connected, so that building the window does not count as a change
    // of month.
    VScroll1->setValue(PosicaoMes);
    // Without tracking, dragging the handle reports its value once, on release, and so loads one
    // month instead of one at each position passed.
    VScroll1->setTracking(false);
    VScroll1->setFixedWidth(tw::toPixelsX(600));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));

    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    if (Importar)
        connect(Importar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Importar_Click", [&] { Importar_Click(); }); });
    // The handler needs no state passed to it, because the load reads the box itself. clicked
    // comes from the user's action and not from setting the box in code.
    connect(Check1, &QCheckBox::clicked, this, [this, nome](bool) { GuardaEvento(nome, "Check1_Click", [&] { Actualizar(); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    if (Importar)
        Importar->setMinimumWidth(Importar->fontMetrics().horizontalAdvance(Importar->Caption()) + 24);
    if (Importar)
        DispoeGrelhaSobreBotoes({Importar, Check1, VScroll1, Label2, Label3, Label4}, Ok);
    else
        DispoeGrelhaSobreBotoes({Check1, VScroll1, Label2, Label3, Label4}, Ok);

    // "Sair" closes the dialog, as Esc and the close box do.
    DefineBotoesDialogo(Ok, nullptr);

    // The window opens on the month before the current one. addMonths shortens the day where
    // needed, so 31 March gives the last day of February; VScroll1_Change compares year and month
    // alone.
    DataMes = Relogio::Hoje().addMonths(-1);
    EscreveMes();
    // The sizes are in twips, as Ok_Click saves them, with 8200 by 6000 when none is stored. A
    // stored size smaller than the layout needs is raised to its minimum.
    const int largura = int(settings::GetSettingNumber(custosApp, custosSeccao, QStringLiteral("CustosMOW"), 8200));
    const int altura = int(settings::GetSettingNumber(custosApp, custosSeccao, QStringLiteral("CustosMOH"), 6000));
    resize(QSize(tw::toPixelsX(largura), tw::toPixelsY(altura)).expandedTo(minimumSizeHint()));
}

// Gives the field typed in a column, or nothing for the site, the computed totals and the columns
// after the last mark. Editing, saving and colouring all rely on this answer.
std::optional<Campo> frmCustosMaoObra::campoDaColuna(int coluna) const
{
    for (const auto &[col, campo] : custosColunasValores)
        if (col == coluna)
            return campo;
    // Column 16 gives index 1, which is ClassSeguranca in the costs and ClassAmbiente in the
    // register. Below column 15 the index has no meaning, and the next test returns before it is
    // used.
    const std::size_t marca = std::size_t(coluna - custosPrimeiraMarca);
    if (coluna < custosPrimeiraMarca)
        return std::nullopt;
    if (m_variante == Variante::Custos)
        return marca < std::size(custosMarcasCustos) ? std::optional(custosMarcasCustos[marca].campo) : std::nullopt;
    return marca < std::size(custosMarcasRegisto) ? std::optional(custosMarcasRegisto[marca].campo) : std::nullopt;
}

bool frmCustosMaoObra::colunaRecusada(int coluna) const
{
    // A column without a field is refused in every month, one with a field just when the month is
    // not editable.
    return !campoDaColuna(coluna) || !mesEditavel();
}

void frmCustosMaoObra::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // Set before Form_Load, because CarregaFlexGrid fits the columns only once this flag is on.
    m_carregada = true;
    Form_Load();
}

void frmCustosMaoObra::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Ok->setCaption(Linguagens2::Traduz(204));
    // The fields and the register's table come with the window; a file that may only be read is
    // told what it lacks and the window shows the month without them.
    m_semBase = !AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::CustosMaoObra).abre;
    // The register's own table is brought up to date only if the base could be opened at all. With
    // m_semBase set the load leaves the base alone and shows an empty month, and GravaCelula then
    // finds no rows to save.
    if (!m_semBase && m_variante == Variante::Registo)
        AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::RegistoMOEQ);
    if (Importar)
        Importar->setMinimumWidth(Importar->fontMetrics().horizontalAdvance(Importar->Caption()) + 24);
    CarregaFlexGrid();
    MSFG->setCol(ColObra);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmCustosMaoObra::EscreveMes()
{
    const QString mes = FuncoesPublicas::TextoMes(DataMes);
    setWindowTitle(mes + (m_variante == Variante::Custos ? Linguagens2::Traduz(8681)
                                                          : Linguagens2::Traduz(8682)));
    Label2->setText(mes);
}

// GravaCelula passes its open connection and says whether the reads of this load were already sent
// with its commit. The other callers pass nothing, and the load opens a connection of its own.
void frmCustosMaoObra::CarregaFlexGrid(db::Database *aberta, bool leiturasDitas)
{
    MSFG->unsetCursor();
    const CargaGrelha carga(*MSFG);
    Label->hide();
    EsqueceRealce();
    // Cutting the grid back to its headers drops the rows of the former month before the read,
    // which may fail.
    MSFG->setRows(2);
    m_mes = {};
    if (!m_semBase) {
        try {
            db::Database base = aberta ? *aberta : BaseControlo::Abre(PastaControlo);
            // The flag about the reads counts only together with the connection it was given for.
            m_mes = CustosMaoObraMes::Carrega(base, DataMes, m_regras, Check1->isChecked(), aberta && leiturasDitas);
        } catch (const std::exception &erro) {
            // A failed read goes on with an empty month: no rows, and sums taken from the empty
            // m_mes rather than from the month shown before.
            m_mes = {};
            BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
    }
    // Site i stands in row 2 + i, so three sites make a grid of five rows.
    MSFG->setRows(2 + int(m_mes.linhas.size()));
    for (std::size_t i = 0; i < m_mes.linhas.size(); ++i)
        EscreveLinha(2 + int(i), m_mes.linhas[i]);
    Label3->setText(Linguagens2::Traduz(8683) + FuncoesPublicas::FormataNumero(m_mes.maoObra, 2));
    Label4->setText(Linguagens2::Traduz(8684) + FuncoesPublicas::FormataNumero(m_mes.equipamento, 2));
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // In a month that is not editable no cell gets the colour, which matches the columns refused
    // by colunaRecusada.
    if (mesEditavel())
        ColoreColunasEditaveis();
    if (m_carregada)
        Form_Resize();
}

void frmCustosMaoObra::EscreveLinha(int r, const CustosMaoObraMes::Linha &l)
{
    MSFG->setTextMatrix(r, ColObra, l.obra);
    for (const auto &[coluna, campo] : custosColunasValores)
        MSFG->setTextMatrix(r, coluna, custosMostra(campo, l.valor(campo)));
    // The three group totals are worked out here from count and price; the labour and equipment
    // totals further down come ready in the row.
    MSFG->setTextMatrix(r, ColTotalHoras, custosProduto(l.valor(Campo::Horas), l.valor(Campo::PrecoHora)));
    MSFG->setTextMatrix(r, ColTotalDeslocacoes, custosProduto(l.valor(Campo::Deslocacoes), l.valor(Campo::PrecoDeslocacao)));
    MSFG->setTextMatrix(r, ColTotalAlojamentos, custosProduto(l.valor(Campo::Alojamentos), l.valor(Campo::PrecoAlojamento)));
    MSFG->setTextMatrix(r, ColCustoMaoObra, custosTexto(l.custoMaoObra, 2));
    MSFG->setTextMatrix(r, ColMaoObraTotal, custosTexto(db::Value(l.maoObraTotal), 2));
    MSFG->setTextMatrix(r, ColEquipamentoTotal, custosTexto(db::Value(l.equipamentoTotal), 2));
    for (int c = custosPrimeiraMarca; c <= UltimaColunaEditavel; ++c) {
        // Each column from 15 to UltimaColunaEditavel has a mark, so there is a field to take here
        // in both variants.
        const Campo campo = *campoDaColuna(c);
        MSFG->setTextMatrix(r, c, custosMostra(campo, l.valor(campo)));
    }
    // Carried prices are a proposal until the row is first written.
    if (l.proposta)
        for (int c : {int(ColPrecoHora), int(ColPrecoDeslocacao), int(ColPrecoAlojamento)}) {
            // The font setting acts on the current cell, so the current cell has to be moved to
            // each price first.
            MSFG->setRow(r);
            MSFG->setCol(c);
            MSFG->setCellFontItalic(true);
        }
}

void frmCustosMaoObra::ColoreColunasEditaveis()
{
    if (MSFG->Rows() <= 2)
        return;
    // Colouring moves the current cell across the grid, so its place is kept here and put back at
    // the end.
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    for (int c = ColHoras; c <= UltimaColunaEditavel; ++c) {
        // The computed totals lie between the typed columns and stay uncoloured.
        if (!campoDaColuna(c))
            continue;
        for (int r = 2; r < MSFG->Rows(); ++r) {
            MSFG->setRow(r);
            MSFG->setCol(c);
            MSFG->setCellBackColor(RGB(240, 240, 130));
        }
    }
    // The remembered row can be a header row or lie beyond the last one after a reload; clamping
    // brings it onto a site's row.
    MSFG->setRow(std::clamp(linha, 2, MSFG->Rows() - 1));
    MSFG->setCol(coluna);
}

void frmCustosMaoObra::Form_Resize()
{
    // Each column takes its share of the grid, but never less than its figures and the longest
    // word of its headings need: a narrow window scrolls sideways instead of cutting them.
    const QFontMetrics medida(MSFG->font());
    const auto largura = [&medida](const QString &texto) { return medida.horizontalAdvance(texto) + 10; };
    const int w = tw::width(*MSFG) - 320;
    // In the costs the shares make up the whole width: 0.15 for the site and 17 columns at 0.05
    // give 1.00. The register has one column fewer and comes to 0.95.
    for (int c = 0; c < NumColunas; ++c) {
        double parte = 0;
        if (c == ColObra)
            parte = 0.15;
        else if (c >= ColHoras && c <= UltimaColunaEditavel)
            parte = 0.05;
        int minimo = 0;
        if (parte > 0) {
            // Columns 2 to 10 skip row 0, because its title spans three columns and would widen
            // the first of them for nothing. Headings count word by word since they may wrap,
            // while a figure counts with its whole text.
            for (int r = c <= ColTotalAlojamentos && c != ColObra ? 1 : 0; r < MSFG->Rows(); ++r)
                for (const QString &palavra : MSFG->TextMatrix(r, c).split(u' ', Qt::SkipEmptyParts))
                    minimo = std::max(minimo, largura(r < 2 ? palavra : MSFG->TextMatrix(r, c)));
        }
        // The hidden key and the columns after the last mark have neither share nor minimum, and
        // so get no width.
        MSFG->setColWidth(c, std::max(int(std::lround(parte * w)), tw::fromPixelsX(minimo)));
    }
    // The header rows grow to hold their headings wrapped at the column widths.
    const auto altura = [&medida](const QString &texto, int larguraTwips) {
        // The text is wrapped in 6 pixels less than the cell's width, and in at least 1. The 10000
        // in the next line is just height enough for the wrapped text not to be limited.
        const int px = std::max(1, tw::toPixelsX(larguraTwips) - 6);
        return tw::fromPixelsY(medida.boundingRect(QRect(0, 0, px, 10000), Qt::TextWordWrap, texto).height() + 8);
    };
    // Both header rows start at 500 twips and can only grow from there. The heights depend on the
    // column widths, so they are worked out after the loop that sets those.
    int alto0 = 500, alto1 = 500;
    // Steps through the three groups, columns 2 to 4, 5 to 7 and 8 to 10. A group title is
    // measured over the width of its three columns, the headings below it each over their own.
    for (int c = ColHoras; c <= ColTotalAlojamentos; c += 3) {
        alto0 = std::max(alto0, altura(MSFG->TextMatrix(0, c), MSFG->ColWidth(c) + MSFG->ColWidth(c + 1) + MSFG->ColWidth(c + 2)));
        for (int k = c; k < c + 3; ++k)
            alto1 = std::max(alto1, altura(MSFG->TextMatrix(1, k), MSFG->ColWidth(k)));
    }
    // A merged heading has both rows to itself, so row 1 needs to give only what row 0 lacks: a
    // heading of 1300 twips over a row 0 of 500 asks for 800. This needs the final alto0, hence
    // its place after the groups.
    for (int c = ColObra; c <= UltimaColunaEditavel; ++c)
        if (MSFG->MergeCol(c))
            alto1 = std::max(alto1, altura(MSFG->TextMatrix(0, c), MSFG->ColWidth(c)) - alto0);
    MSFG->setRowHeight(0, alto0);
    MSFG->setRowHeight(1, alto1);
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(ColHoras))));
    JanelaGrelha::Form_Resize();
}

void frmCustosMaoObra::Actualizar()
{
    CarregaFlexGrid();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmCustosMaoObra::Copiar()
{
    CopiaSeleccao();
}

void frmCustosMaoObra::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColObra, ColObra);
}

void frmCustosMaoObra::Ok_Click()
{
    settings::SaveSetting(custosApp, custosSeccao, QStringLiteral("CustosMOH"), QString::number(tw::height(*this)));
    settings::SaveSetting(custosApp, custosSeccao, QStringLiteral("CustosMOW"), QString::number(tw::width(*this)));
    close();
}

void frmCustosMaoObra::VScroll1_Change(int posicao)
{
    const QDate hoje = Relogio::Hoje();
    // Only the direction counts: a jump of several positions still moves one month.
    if (posicao > PosicaoMes) {
        if (DataMes.year() == hoje.year() && DataMes.month() == hoje.month()) {
            // Months after the current one are not reached: the bar springs back.
            const QSignalBlocker bloqueio(VScroll1);
            // Unblocked, putting the bar back would run this method again and load the same month
            // a second time.
            VScroll1->setValue(PosicaoMes);
        } else {
            DataMes = DataMes.addMonths(1);
        }
    } else if (posicao < PosicaoMes) {
        DataMes = DataMes.addMonths(-1);
    }
    // Read from the bar and not from posicao, since the bar may have sprung back. In the current
    // month a step from 100 to 101 ends at 100 again, and the next step up is refused in the same
    // way.
    PosicaoMes = VScroll1->value();
    EscreveMes();
    Actualizar();
}

void frmCustosMaoObra::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        Ok_Click();
        return;
    }
    // The cell and the end of the selection are noted before any test, so they are up to date when
    // editing begins; GravaCelula takes LinhaSeleccao as the last row to write.
    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = MSFG->RowSel();
    ColunaEdicao = MSFG->Col();
    // Delete clears nothing here; a figure is changed by typing over it.
    if (KeyCode == ui::vbKeyDelete || colunaRecusada(ColunaEdicao))
        return;
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmCustosMaoObra::MSFG_KeyPress(int &KeyAscii)
{
    // Typing over a total or in a month that is not editable stops here and does not reach the
    // base class.
    if (colunaRecusada(MSFG->Col()))
        return;
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

// Turns typed text into the value to store; no value at all means that the text cannot be read and
// nothing is to be saved.
std::optional<db::Value> frmCustosMaoObra::LeValor(Campo campo, const QString &texto) const
{
    const QString limpo = texto.trimmed();
    // The missed-term mark is the one field that may be emptied: blank text is a valid value for
    // it, while for the others it has to pass as a number.
    if (campo == Campo::PrazoIncumprido && limpo.isEmpty())
        return db::Value(QString());
    const std::optional<double> numero = FuncoesPublicas::AvaliaNumeroEscrito(limpo);
    if (!numero)
        return std::nullopt;
    // The mark is kept as text, so the number read is written out again as text before it is
    // stored.
    if (campo == Campo::PrazoIncumprido)
        return db::Value(FuncoesPublicas::EscreveNumeroTexto(*numero));
    return db::Value(*numero);
}

// Stores one typed value in a column, for the edited row or for the whole selection, and then
// reloads the month. It returns false on every path, whether or not something was saved.
bool frmCustosMaoObra::GravaCelula(int linha, int coluna, const QString &texto)
{
    const std::optional<Campo> campo = campoDaColuna(coluna);
    if (!campo || !mesEditavel())
        return false;
    const int ate = GravaSeleccao() ? LinhaSeleccao : linha;
    // The selected sites' rows as the month was read, which the save compares with.
    std::vector<CustosMaoObraMes::Linha> lidas;
    // The selection may run upwards, so its ends are put in order: from row 7 up to row 4 it
    // covers 4 to 7. Header rows are left out, and each row finds its record by the site's text,
    // not by its number.
    for (int r = std::min(linha, ate); r <= std::max(linha, ate); ++r)
        if (r >= 2 && r < MSFG->Rows())
            for (const CustosMaoObraMes::Linha &l : m_mes.linhas)
                if (l.obra == MSFG->TextMatrix(r, ColObra)) {
                    lidas.push_back(l);
                    break;
                }
    // Enter on a cell left as it was writes nothing: the shown text may be a rounding of the
    // stored figure.
    if (lidas.empty() || (lidas.size() == 1 && texto == TextoAntesEdicao))
        return false;
    // Text that cannot be read ends the save here, before the base is opened.
    const std::optional<db::Value> valor = LeValor(*campo, texto);
    if (!valor)
        return false;
    // The month is read again on the save's own connection, its reads sent with the commit.
    std::optional<db::Database> base;
    // Both this flag and the connection are declared outside the try block, because the reload
    // after it uses them.
    bool ditas = false;
    try {
        base = BaseControlo::Abre(PastaControlo);
        const db::SaveResult r = CustosMaoObraMes::Grava(*base, DataMes, lidas, *campo, *valor, m_regras,
                                                         CustosMaoObraMes::LeiturasCarrega(*base, DataMes));
        // A refused save leaves this false, and the reload is then told that its reads have not
        // been sent.
        ditas = r.saved();
        // Refused, the reload below shows the month as stored.
        const Campo c = *campo;
        MensagemGravacao::Avisa(r, {{CustosMaoObraMes::NomeCampo(c), MSFG->TextMatrix(1, coluna),
                                     [c](const db::Value &v) { return custosMostra(c, v); }}});
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        // After an exception the connection is given up, and CarregaFlexGrid receives null and
        // opens another.
        base.reset();
    }
    // The reload cuts the grid down to its headers, so the current row is noted first; it is
    // clamped afterwards because fewer sites may come back.
    const int actual = MSFG->Row();
    CarregaFlexGrid(base ? &*base : nullptr, ditas);
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
    if (MSFG->Rows() > 2)
        MSFG->setRow(std::clamp(actual, 2, MSFG->Rows() - 1));
    // The whole selection was written at once.
    return false;
}

void frmCustosMaoObra::Importar_Click()
{
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kCustosPerguntaImportar), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    const QString caminhoPessoal = BaseControlo::CaminhoLateral(PastaControlo, EsquemaControloCustos::Base::Pessoal);
    if (!BasesFirma::Existe(caminhoPessoal)) {
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(kCustosSemPessoal).arg(EsquemaControloCustos::NomeFicheiro(EsquemaControloCustos::Base::Pessoal)),
            MsgBoxCentrada::Aviso);
        return;
    }
    QStringList desconhecidas;
    {
        // The inner block ends this guard before Actualizar, whose load makes one of its own.
        const CargaGrelha carga(*MSFG);
        // Stays without a value when the staff base cannot be read, and the cost base is then not
        // touched. A list that was read but holds no days is still a value and goes on to Importa.
        std::optional<std::vector<LancamentoMaoObra::RegistoDia>> dias;
        try {
            // Opened for reading alone, as the import takes the days from this base and writes to
            // the other.
            db::Database pessoal = db::Database::open(caminhoPessoal, db::Database::Mode::ReadOnly);
            dias = LancamentoMaoObra::LeRegistos(pessoal, DataMes);
        } catch (const std::exception &erro) {
            BaseControlo::AvisaFalha(erro, caminhoPessoal);
        }
        if (dias)
            try {
                db::Database base = BaseControlo::Abre(PastaControlo);
                desconhecidas = CustosMaoObraMes::Importa(*dias, base, DataMes, m_regras);
            } catch (const std::exception &erro) {
                BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
            }
    }
    // The month is reloaded even after a failed import, so the grid shows what is stored in either
    // case.
    Actualizar();
    // The works that Importa gave back are named after the reload, when the grid already holds the
    // imported figures.
    if (!desconhecidas.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kCustosObrasDesconhecidas).arg(desconhecidas.join(QStringLiteral(", "))),
                                       MsgBoxCentrada::Informacao);
}
