/*
 * Shows the purchases of the open budget with their amounts and leads from a line to its invoices.
 * CarregaFlexGrid reads DbOrcamento into m_controlo and writes it to the grid so that row r shows
 * linhas[r - 1], an order MostraFaturas depends on. The mouse handlers turn a press near the
 * middle of an amount into a call to MostraFaturas. New purchases and invoices are handled in
 * modal dialogs, after which Actualizar reads the lines again and puts the selection back.
 */
#include "costcontrol/sheet/frmControleCustos.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/monthly/frmControleMensal.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/ModuleCriarTabelasECamposMC.h"

#include <QMdiSubWindow>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;
// Named apart from the cost sheet's lines, which other sources of this area bring into scope.
using LinhaCompra = ControloCustosCompras::Linha;
using ControloCustosCompras::Papel;

namespace {

// Shares of the grid's width in column order, adding up to 1. A share of 0 hides the column: the
// ID, the purchase and the company are kept in the grid as data and not shown.
constexpr double custosLarguras[frmControleCustos::NumColunas] = {0, 0.2, 0.44, 0.1, 0.1, 0.08, 0.08, 0, 0};

} // namespace

// Checks the budget's tables before a window exists. The messages gathered are shown whether or
// not the check passes; if it does not, the result is null and callers must allow for that. The
// window is created without a parent.
ChildWindow *frmControleCustos::Abre()
{
    MsgBoxCentrada::Mensagens avisos;
    const bool abre = ModuleCriarTabelasECamposMC::VerificaTabelasECamposParaAbrir(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    if (!abre)
        return nullptr;
    return new frmControleCustos();
}

frmControleCustos::frmControleCustos(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleCustos"), parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    setWindowTitle(Linguagens2::Traduz(327));
    // Nothing is typed here: the amounts and names of a line change in its invoices.
    PrimeiraColunaEditavel = 1;
    // A last editable column below the first makes the range empty, so no column can be edited.
    UltimaColunaEditavel = 0;
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // The headings follow the column numbering, as the loop below writes entry c to column c; a
    // new column needs its place here and in custosLarguras.
    const QString cabecalhos[NumColunas] = {QStringLiteral("ID"),      Linguagens2::Traduz(433), Linguagens2::Traduz(3021),
                                            Linguagens2::Traduz(434),  Linguagens2::Traduz(435), Linguagens2::Traduz(436),
                                            Linguagens2::Traduz(437),  QStringLiteral("Compra"), QStringLiteral("Empresa")};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    MSFG->setColAlignment(ColTipo, ui::FlexGrid::flexAlignLeftCenter);
    for (int c = ColCreditos; c <= ColOrcamentado; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);

    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    NovaCompra = CommandB::Novo(Linguagens2::Traduz(384), "NovaCompra", this);
    VMensais = CommandB::Novo(Linguagens2::Traduz(438), "VMensais", this);
    // The captions are translated, so the width is measured from the text, with 24 pixels added
    // around it.
    for (CommandB *b : {NovaCompra, VMensais})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->Caption()) + 24);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(NovaCompra, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "NovaCompra_Click", [&] { NovaCompra_Click(); }); });
    connect(VMensais, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "VMensais_Click", [&] { VMensais_Click(); }); });
    DispoeGrelhaSobreBotoes({NovaCompra, VMensais}, Ok);
}

void frmControleCustos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // The load and the placing of the window are done for the first show alone; later refreshes go
    // through Actualizar.
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Ok->setCaption(Linguagens2::Traduz(204));
    // A locked budget is only looked at.
    NovaCompra->setEnabled(!OrcamentoBloqueado && !DbOrcamento.isReadOnly());
    CarregaFlexGrid();
    // The window takes the main window's size but at least 9000 by 6000 twips: a main width of
    // 8000 still gives 9000.
    tw::move(*this, 0, 0, std::max(LarguraPrincipal, 9000), std::max(AlturaPrincipal, 6000));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
    // Sets the column widths now that the window has its size and the grid its rows, without
    // waiting for a resize event.
    Form_Resize();
}

void frmControleCustos::CarregaFlexGrid()
{
    {
        // The inner block ends this guard before the status text is refreshed below.
        const CargaGrelha carga(*MSFG);
        EsqueceRealce();
        MSFG->setRows(1);
        try {
            m_controlo = ControloCustosCompras::Carrega(DbOrcamento, DecimaisMoeda);
        } catch (const std::exception &erro) {
            qWarning() << "frmControleCustos: the purchases could not be read:" << erro.what();
            // After a failed read the list is emptied, so the grid keeps its header alone and
            // agrees with m_controlo.
            m_controlo = {};
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        }
        // One row for the header and one per line: 12 lines make 13 rows.
        MSFG->setRows(1 + int(m_controlo.linhas.size()));
        for (std::size_t i = 0; i < m_controlo.linhas.size(); ++i)
            PreencheLinha(1 + int(i), m_controlo.linhas[i]);
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    // A refresh while another window is active leaves the status text alone.
    if (JanelaPrincipal::FormActivo() == this)
        JanelaPrincipal::ActualizaTextoEstado();
}

void frmControleCustos::PreencheLinha(int r, const LinhaCompra &l)
{
    // Zero amounts are left blank.
    const auto valor = [](double v) { return v != 0 ? FuncoesPublicas::FormataNumero(v, DecimaisMoeda) : QString(); };
    MSFG->setTextMatrix(r, ColId, l.id ? QString::number(*l.id) : QString());
    // Income lines take fixed texts and a background colour by their role, while a purchase is
    // described by its own name and company.
    if (l.receita) {
        const bool cliente = l.papel == Papel::Cliente;
        MSFG->setTextMatrix(r, ColTipo, Linguagens2::Traduz(cliente ? 586 : 3016));
        MSFG->setTextMatrix(r, ColDescricao, Linguagens2::Traduz(cliente ? 585 : 442));
        for (int c = ColTipo; c < NumColunas; ++c) {
            // The colour applies to the current cell, so the row and column have to be set before
            // each call. This moves the grid's selection; Actualizar puts it back after a refresh.
            MSFG->setRow(r);
            MSFG->setCol(c);
            MSFG->setCellBackColor(cliente ? RGB(230, 245, 230) : RGB(230, 240, 255));
        }
    } else {
        MSFG->setTextMatrix(r, ColTipo, Linguagens2::Traduz(9719));
        // The visible text joins both names, as in "Cimento  (Empresa A)"; the hidden columns keep
        // them apart.
        MSFG->setTextMatrix(r, ColDescricao, l.compra + QStringLiteral("  (") + l.empresa + QLatin1Char(')'));
        MSFG->setTextMatrix(r, ColCompra, l.compra);
        MSFG->setTextMatrix(r, ColEmpresa, l.empresa);
    }
    MSFG->setTextMatrix(r, ColCreditos, valor(l.creditos));
    MSFG->setTextMatrix(r, ColDebitos, valor(l.debitos));
    MSFG->setTextMatrix(r, ColAdjudicacao, valor(l.adjudicacao));
    MSFG->setTextMatrix(r, ColOrcamentado, valor(l.orcamentado));
    // A row keeps its place in the lines whatever the grid does to it.
    MSFG->setRowData(r, r);
}

void frmControleCustos::Form_Resize()
{
    // 320 twips of the grid are kept out of the shares.
    const int w = tw::width(*MSFG) - 320;
    // The shares of the width, no column shown narrower than its heading, which stays on its one
    // line; the description gives back what the headings took, down to its own heading, and a
    // window narrower still scrolls.
    int total = 0;
    for (int c = 0; c < NumColunas; ++c) {
        // With w at 10000 the description gets 4400 and the credits 1000, unless the heading needs
        // more. A share of 0 stays 0 and skips the heading's minimum, which would make the column
        // visible.
        const int largura = int(std::lround(custosLarguras[c] * w));
        MSFG->setColWidth(c, largura > 0 ? std::max(largura, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c, MSFG->TextMatrix(0, c))) : 0);
        total += MSFG->ColWidth(c);
    }
    // If wide headings bring the total to 10300 for a w of 10000, the description falls from 4400
    // to 4100, though not below its own heading.
    if (total > w)
        MSFG->setColWidth(ColDescricao, std::max(MSFG->ColWidth(ColDescricao) - (total - w),
                                                 FuncoesPublicas::LarguraMinimaColuna(*MSFG, ColDescricao, MSFG->TextMatrix(0, ColDescricao))));
    // The label is kept as wide as the ColTipo column, converted from twips to pixels.
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(ColTipo))));
    JanelaGrelha::Form_Resize();
}

void frmControleCustos::Actualizar()
{
    // Remembered before the load, which cuts the grid down to its header and moves the current
    // cell while colouring.
    const int linha = MSFG->Row(), topo = MSFG->TopRow(), coluna = MSFG->Col();
    CarregaFlexGrid();
    // A remembered row past a shorter list stays on its last row.
    if (MSFG->Rows() > 1) {
        // With 10 lines left, a remembered top row of 20 becomes 10. The test for more than the
        // header also keeps the bounds given to clamp in order, as its upper one must not be below
        // 1.
        MSFG->setTopRow(std::min(topo, MSFG->Rows() - 1));
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
        MSFG->setCol(std::clamp(coluna, 1, NumColunas - 1));
    }
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmControleCustos::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColTipo, ColTipo);
}

void frmControleCustos::Ok_Click()
{
    // Inside an MDI area the surrounding frame is closed, which takes the window with it;
    // elsewhere the window closes itself.
    if (auto *moldura = qobject_cast<QWidget *>(parentWidget()); moldura && moldura->inherits("QMdiSubWindow"))
        moldura->close();
    else
        close();
}

void frmControleCustos::NovaCompra_Click()
{
    // Asked again here because the button is enabled or disabled only once, on the first show.
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly())
        return;
    ChildWindow *dialogo = WindowRegistry::create(QStringLiteral("frmInserirCompra"), WindowRegistry::Policy::New);
    if (!dialogo)
        return;
    ui::dialogHost().runModal(*dialogo);
    // The dialog answers through its properties, read after the modal run and before it is handed
    // over for deletion.
    const bool cancela = dialogo->property("Cancela").toBool();
    const qint64 id = dialogo->property("EsteID").toLongLong();
    dialogo->deleteLater();
    if (cancela)
        return;
    Actualizar();
    // Looks for the new purchase by its ID as text in the hidden column, passing over rows 1 and
    // 2. If it is not found, the selection stays where Actualizar put it.
    for (int r = 3; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, ColId) == QString::number(id)) {
            MSFG->setRow(r);
            MSFG->setTopRow(r);
            break;
        }
    DesenhaMoldura();
}

void frmControleCustos::VMensais_Click()
{
    if (ChildWindow *janela = WindowRegistry::create(QStringLiteral("frmControleCustosMensais"), WindowRegistry::Policy::New)) {
        ui::dialogHost().runModal(*janela);
        janela->deleteLater();
    }
}

// Opens the invoices of the line on a grid row and reloads the list afterwards. Returns false when
// the row has no line or the dialog cannot be created, and true once it has been shown.
bool frmControleCustos::MostraFaturas(int linha)
{
    if (linha < 1 || linha >= MSFG->Rows() || std::size_t(linha - 1) >= m_controlo.linhas.size())
        return false;
    // A reference into m_controlo, which Actualizar replaces below: everything needed from the
    // line has to be read before that call.
    const LinhaCompra &l = m_controlo.linhas[std::size_t(linha - 1)];
    const int coluna = MSFG->Col();
    ChildWindow *janela = WindowRegistry::create(QStringLiteral("frmMapaCompEmpresasFaturacao"), WindowRegistry::Policy::New);
    if (!janela)
        return false;
    janela->setProperty("ReceitasEMO", l.receita);
    // Any role other than the client's is passed as "maoobra", purchases included; ReceitasEMO
    // tells the income lines from the others.
    janela->setProperty("Papel", l.papel == Papel::Cliente ? QStringLiteral("cliente") : QStringLiteral("maoobra"));
    // A line without an ID is passed as 0.
    janela->setProperty("MapaComparativoID", l.id ? qlonglong(*l.id) : qlonglong(0));
    janela->setProperty("MapaComparativoNome", l.compra);
    janela->setProperty("Empresa", l.empresa);
    janela->setProperty("valoradjudicacao", l.adjudicacao);
    janela->setProperty("valororcamentado", l.orcamentado);
    ui::dialogHost().runModal(*janela);
    janela->deleteLater();
    Actualizar();
    // The inner max keeps clamp's upper bound at 1 or more when the reload leaves nothing but the
    // header.
    MSFG->setRow(std::clamp(linha, 1, std::max(1, MSFG->Rows() - 1)));
    MSFG->setCol(coluna);
    DesenhaMoldura();
    return true;
}

// Tells whether y lies above the lower edge of the last row. With that row at 2400 and 300 high,
// 2699 is on the rows and 2700 is below them. A grid with only its header has none.
bool frmControleCustos::sobreLinhas(double y) const
{
    const int ultima = MSFG->Rows() - 1;
    return ultima >= 1 && y < MSFG->RowPos(ultima) + MSFG->RowHeight(ultima);
}

// True near the middle of one of the four amount columns. A column at 6000 and 1000 wide has its
// centre at 6500, and x must lie strictly within ZonaFaturas on either side of it.
bool frmControleCustos::NaZonaFaturas(int coluna, double x) const
{
    if (coluna < ColCreditos || coluna > ColOrcamentado)
        return false;
    const double centro = std::round(MSFG->ColPos(coluna) + MSFG->ColWidth(coluna) / 2.0);
    return centro - ZonaFaturas < x && x < centro + ZonaFaturas;
}

// The same test with its own distance, ZonaMao: it decides where the hand pointer shows, while
// ZonaFaturas decides where a press opens the invoices.
bool frmControleCustos::NaZonaMao(int coluna, double x) const
{
    if (coluna < ColCreditos || coluna > ColOrcamentado)
        return false;
    const double centro = std::round(MSFG->ColPos(coluna) + MSFG->ColWidth(coluna) / 2.0);
    return centro - ZonaMao < x && x < centro + ZonaMao;
}

void frmControleCustos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base handler goes first; the current row and column are read after it has dealt with the
    // press.
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    if (MSFG->MouseRow() >= 1 && sobreLinhas(y) && NaZonaFaturas(MSFG->Col(), x)) {
        // MSFG_MouseMove may have left the hand pointer on, so it is reset before the modal dialog
        // takes over.
        MSFG->setMousePointer(ui::FlexGrid::flexDefault);
        MostraFaturas(MSFG->Row());
    }
}

void frmControleCustos::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    // Uses the column under the mouse, not the current one, because moving the pointer does not
    // change the selection.
    if (MSFG->MouseRow() >= 1 && sobreLinhas(y) && NaZonaMao(MSFG->MouseCol(), x)) {
        MSFG->setMouseIcon(QCursor(Qt::PointingHandCursor));
        MSFG->setMousePointer(ui::FlexGrid::flexCustom);
        return;
    }
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
}

// This and MSFG_KeyPress do nothing and leave out the base class, so its key handling does not run
// in this window.
void frmControleCustos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
}

void frmControleCustos::MSFG_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

void frmControleCustos::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    // Passes the grid on after the base class has handled the change, so the sum is taken from the
    // new selection.
    frmControleMensal::MostraSomaSeleccao(*MSFG);
}
