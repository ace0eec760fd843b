/*
 * Keeps two vectors, m_tarefa and m_base, in step with two grids, so that grid row r shows record
 * r - 1 and a handler can go from the current row to its purchase. CarregaFlexGrid is the one
 * place that reads both vectors and refills both grids. The handlers check the row, pass
 * PodeGravar for the budget or VerificaAdministrador for the price database, write, and then
 * reload rather than patch a cell. A reload can move rows and hides the lead-time spin, so
 * handlers take the record or its ID beforehand and set the row again where they need it.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCompras.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/schedule/RegistoPainelTarefa.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace tw = ui::twips;
using ui::FlexGrid;

namespace {

// Text numbers for Linguagens2::Traduz. The first text takes the rejected input as its argument;
// the second is the tooltip of the commands that are off outside administrator mode.
constexpr int kComprasPrazoInvalido = 6488;
constexpr int kComprasSoAdministrador = 4048;
// The key under which the creation dialog is looked up in WindowRegistry. Form_Load and
// Inserir_Click both test it, so the button stays off when no such window is registered.
const char *const kComprasNova = "frmPlanoCapitulosCriarNovaCompra";

// Titles and alignments shared by both grids. The titles stand in the order of Coluna and the loop
// runs to NumColunas, so a new column needs its title here or the loop reads past the array.
void cabecalhosCompras(FlexGrid &g)
{
    const QString titulos[] = {Linguagens2::Traduz(3006), Linguagens2::Traduz(3007), Linguagens2::Traduz(440),
                               Linguagens2::Traduz(9392), Linguagens2::Traduz(9393)};
    for (int c = 0; c < frmPlanoCapitulosCompras::NumColunas; ++c)
        g.setTextMatrix(0, c, titulos[c]);
    g.setColAlignment(frmPlanoCapitulosCompras::ColGrupo, FlexGrid::flexAlignLeftCenter);
    g.setColAlignment(frmPlanoCapitulosCompras::ColCompra, FlexGrid::flexAlignLeftCenter);
    g.setColAlignment(frmPlanoCapitulosCompras::ColPrazoConsulta, FlexGrid::flexAlignCenterCenter);
    g.setColAlignment(frmPlanoCapitulosCompras::ColPrazoCompra, FlexGrid::flexAlignCenterCenter);
    g.setWordWrap(true);
}

// Fills a grid from a list. Cutting the grid to its header first drops the old data rows, and
// record i then goes to row i + 1: with 3 records the grid has 4 rows. The handlers count on this
// offset when they index m_base and m_tarefa.
void enchePrazos(FlexGrid &g, const std::vector<planning::CompraPlano> &l)
{
    g.setRows(1);
    g.setRows(1 + int(l.size()));
    for (std::size_t i = 0; i < l.size(); ++i) {
        const int r = int(i) + 1;
        g.setTextMatrix(r, frmPlanoCapitulosCompras::ColId, QString::number(l[i].id));
        g.setTextMatrix(r, frmPlanoCapitulosCompras::ColGrupo, l[i].grupo);
        g.setTextMatrix(r, frmPlanoCapitulosCompras::ColCompra, l[i].descricao);
        g.setTextMatrix(r, frmPlanoCapitulosCompras::ColPrazoConsulta, QString::number(l[i].prazoConsulta));
        g.setTextMatrix(r, frmPlanoCapitulosCompras::ColPrazoCompra, QString::number(l[i].prazoCompra));
    }
    FuncoesPublicas::AplicaEstiloGrelha(g);
}

} // namespace

frmPlanoCapitulosCompras::frmPlanoCapitulosCompras(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmPlanoCapitulosCompras"), parent)
{
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    // Typing covers the description and the first lead time. ColPrazoCompra lies outside this
    // range and is changed with the spin alone; GravaCelula refuses it as well.
    PrimeiraColunaEditavel = ColCompra;
    UltimaColunaEditavel = ColPrazoConsulta;
    // Indexed by column: the third entry limits ColCompra to 250 characters.
    ComprimentoMaximo = {0, 0, 250};
    GravaApenasLinhaEdicao = true;
    MSFG2 = new FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG2->setCols(NumColunas);
    MSFG2->setRows(1);
    MSFG2->setFixedRows(1);
    MSFG2->setFixedCols(0);
    MSFG2->setSelectionMode(FlexGrid::flexSelectionByRow);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Linguagens2::Traduz(9394), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoRaise(true);
    Image1->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(9395), "CommandB1", this, true);
    Inserir = CommandB::Novo(Linguagens2::Traduz(9396), "Inserir", this, true);
    CommandB2 = CommandB::Novo(Linguagens2::Traduz(9397), "CommandB2", this, true);
    Sair = CommandB::Novo(Linguagens2::Traduz(414), "Sair", this, true);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // Days, from 0 to 210 in steps of 7, so a click moves the lead time by one week and the range
    // covers 30 weeks. ColocaSpin clamps to the same bounds, which must change together.
    VScroll1->setRange(0, 210);
    VScroll1->setSingleStep(7);
    VScroll1->setPageStep(7);
    VScroll1->setFixedWidth(tw::toPixelsX(255));
    VScroll1->hide();
    // Copied into each lambda, because this local is gone by the time the signals fire.
    const QString nome = objectName();
    connect(Image1, &QToolButton::clicked, this, [this, nome] { GuardaEvento(nome, "Image1_Click", [&] { Image1_Click(); }); });
    connect(MSFG2, &FlexGrid::DblClick, this, [this, nome] { GuardaEvento(nome, "MSFG2_DblClick", [&] { Image1_Click(); }); });
    connect(MSFG2, &FlexGrid::EnterCell, this, [this] { FuncoesPublicas::DesenhaMolduraCelula(*MSFG2, *pic1, *pic2, *pictop, *picbottom, *picleft, *picright); });
    connect(CommandB1, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB1_Click", [&] { CommandB1_Click(); }); });
    connect(CommandB2, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB2_Click", [&] { CommandB2_Click(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Sair, &CommandB::Click, this, [this](int) { close(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });

    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Label2, 0, 2);
    g->addWidget(MSFG, 1, 0);
    g->addWidget(Image1, 1, 1, Qt::AlignCenter);
    g->addWidget(MSFG2, 1, 2);
    auto *esquerda = new QHBoxLayout;
    esquerda->addWidget(CommandB1);
    esquerda->addStretch();
    g->addLayout(esquerda, 2, 0);
    auto *direita = BarraBotoes::Linha({Sair}, {Inserir, CommandB2});
    g->addLayout(direita, 2, 2);
    g->setRowStretch(1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    MSFG->setMinimumSize(320, 200);
    MSFG2->setMinimumSize(320, 200);
    DefineBotoesDialogo(Sair, nullptr);
}

// Loading waits for the first show, because the caller sets PlaneamentoID, tarefaID and the other
// properties after construction. Later shows keep what is loaded.
void frmPlanoCapitulosCompras::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregado)
        Form_Load();
}

// Sets m_carregado before anything else, so a show event arriving during the load does not start a
// second one. m_tabelas must be read before CarregaFlexGrid, which passes it to comprasTarefa; if
// reading it fails, the error is logged and the dialog still opens.
void frmPlanoCapitulosCompras::Form_Load()
{
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(8042));
    Label1->setText(Linguagens2::Traduz(445) + QStringLiteral(": ") + nometarefa);
    cabecalhosCompras(*MSFG);
    cabecalhosCompras(*MSFG2);
    // Heights are in twips: 1000 is about 67 pixels at 96 dpi, room for the wrapped titles.
    MSFG->setRowHeight(0, 1000);
    MSFG2->setRowHeight(0, 1000);
    Image1->setToolTip(Linguagens2::Traduz(607));
    try {
        m_tabelas = planning::TabelasPlano::doPlaneamento(PlaneamentoID);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulosCompras:" << erro.what();
    }
    // The price database's own purchases change only in its administrator mode.
    const bool administrador = ModoAdministradorActivo();
    const bool nova = WindowRegistry::isRegistered(QString::fromLatin1(kComprasNova));
    CommandB2->setEnabled(administrador);
    CommandB2->setToolTip(administrador ? QString() : Linguagens2::Traduz(kComprasSoAdministrador));
    Inserir->setEnabled(administrador && nova);
    // An unregistered creation window is the first reason given, since administrator mode would
    // not help then; the missing mode comes second, and an enabled button has no tooltip.
    Inserir->setToolTip(!nova ? Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel)
                              : administrador ? QString() : Linguagens2::Traduz(kComprasSoAdministrador));
    CarregaFlexGrid();
    Form_Resize();
}

// Re-reads both lists and refills both grids. When a read throws, the vector concerned keeps its
// earlier contents and the grids are filled from the vectors as they stand, so rows and records
// still match.
void frmPlanoCapitulosCompras::CarregaFlexGrid()
{
    try {
        m_base = planning::comprasBase(DbBaseDados);
        m_tarefa = planning::comprasTarefa(DbOrcamento, m_tabelas, tarefa());
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulosCompras: the purchases could not be read:" << erro.what();
    }
    {
        CargaGrelha carga(*MSFG2);
        enchePrazos(*MSFG2, m_base);
    }
    {
        CargaGrelha carga(*MSFG);
        enchePrazos(*MSFG, m_tarefa);
    }
    // The row under the spin may now hold another purchase, so the spin goes until ColocaSpin
    // places it again.
    VScroll1->hide();
}

void frmPlanoCapitulosCompras::Actualizar()
{
    CarregaFlexGrid();
    DesenhaMoldura();
}

// Asks the budget for its lock on every call, so a lock set while the dialog is open is noticed at
// the next write. It covers the budget alone; commands on the price database use
// VerificaAdministrador instead.
bool frmPlanoCapitulosCompras::PodeGravar()
{
    return AvisosPlano::PodeGravar(planning::orcamentoBloqueado(DbOrcamento));
}

// Pairs each stored field name with its column title for the message. The names must match those
// given to gravaCampoCompras. After a false result m_tarefa has been reloaded, so the caller must
// return without using its old row index.
bool frmPlanoCapitulosCompras::AvisaGravacao(const db::SaveResult &gravado)
{
    if (MensagemGravacao::Avisa(gravado, {{QStringLiteral("descricao"), MSFG->TextMatrix(0, ColCompra), {}},
                                          {QStringLiteral("prazoconsulta"), MSFG->TextMatrix(0, ColPrazoConsulta), {}},
                                          {QStringLiteral("prazocompra"), MSFG->TextMatrix(0, ColPrazoCompra), {}}}))
        return true;
    // The grid shows the purchases as they are stored.
    CarregaFlexGrid();
    VScroll1->hide();
    return false;
}

// For failed budget writes. The lock is read again here so the message can take it into account.
void frmPlanoCapitulosCompras::Falha(const std::exception &erro)
{
    AvisosPlano::AvisaFalha("frmPlanoCapitulosCompras", erro, planning::orcamentoBloqueado(DbOrcamento));
}

// An empty list returns before PodeGravar, so no lock warning appears when there is nothing to
// attach. Example: a drag from row 4 up to row 2 gives de = 2 and ate = 4, which copies records 1
// to 3 of m_base. The loop runs over that copy, so it does not depend on m_base while messages are
// shown.
void frmPlanoCapitulosCompras::Image1_Click()
{
    const int n = int(m_base.size());
    if (n == 0 || !PodeGravar())
        return;
    // From the top of the selection to its bottom, whichever way it was dragged.
    const int de = std::clamp(std::min(MSFG2->Row(), MSFG2->RowSel()), 1, n);
    const int ate = std::clamp(std::max(MSFG2->Row(), MSFG2->RowSel()), 1, n);
    std::vector<planning::CompraPlano> escolhidas(m_base.begin() + (de - 1), m_base.begin() + ate);
    const int actual = MSFG2->Row();
    for (const planning::CompraPlano &c : escolhidas) {
        try {
            // A false result names the purchase in a message and the loop goes on with the next;
            // an exception ends it, leaving the rest untried. The reload below then shows what is
            // stored in either case.
            if (!planning::anexaCompra(DbOrcamento, DbBaseDados, m_tabelas, tarefa(), c.id))
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17758).arg(c.descricao) + QLatin1Char(' ') + Linguagens2::Traduz(642), MsgBoxCentrada::Ok);
        } catch (const std::exception &erro) {
            Falha(erro);
            break;
        }
    }
    CarregaFlexGrid();
    // Returns to the former row as far as it still exists: row 7 with 5 data rows left becomes row
    // 5.
    if (MSFG2->Rows() > 1)
        MSFG2->setRow(std::clamp(actual, 1, MSFG2->Rows() - 1));
}

// Takes the current purchase off the task, not the whole selection; the price database is not
// passed to the call. The record is copied before the question is shown, and the lock is checked
// after the answer, right before the write. The grids are reloaded even after a failure.
void frmPlanoCapitulosCompras::CommandB1_Click()
{
    const int linha = MSFG->Row();
    if (linha < 1 || linha > int(m_tarefa.size()))
        return;
    const planning::CompraPlano c = m_tarefa[std::size_t(linha - 1)];
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9399).arg(c.descricao), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    if (!PodeGravar())
        return;
    try {
        planning::desanexaCompra(DbOrcamento, m_tabelas, tarefa(), c.id);
    } catch (const std::exception &erro) {
        Falha(erro);
    }
    Actualizar();
}

// Deletes the current row's purchase from the price database. Administrator mode is checked before
// the question is asked, and the budget's lock plays no part because the budget is not written.
void frmPlanoCapitulosCompras::CommandB2_Click()
{
    const int linha = MSFG2->Row();
    if (linha < 1 || linha > int(m_base.size()) || !VerificaAdministrador())
        return;
    const planning::CompraPlano c = m_base[std::size_t(linha - 1)];
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9400).arg(c.descricao),
                                       MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        planning::eliminaCompraBase(DbBaseDados, c.id);
    } catch (const std::exception &erro) {
        // The lock argument is false because this write goes to the price database, not to the
        // budget.
        AvisosPlano::AvisaFalha("frmPlanoCapitulosCompras", erro, false);
    }
    Actualizar();
}

void frmPlanoCapitulosCompras::Inserir_Click()
{
    const QString forma = QString::fromLatin1(kComprasNova);
    if (!WindowRegistry::isRegistered(forma) || !VerificaAdministrador())
        return;
    // The creation dialog reports its new ID through this variable. Without the reset, an ID left
    // from an earlier creation would pass for a new one when the dialog is cancelled.
    IdNovoRegisto = 0;
    {
        // The inner scope destroys the dialog before the grids are reloaded.
        std::unique_ptr<ChildWindow> dialogo(WindowRegistry::create(forma));
        if (!dialogo)
            return;
        ui::dialogHost().runModal(*dialogo);
    }
    if (IdNovoRegisto <= 0)
        return;
    CarregaFlexGrid();
    // The new purchase can land anywhere in the list, so it is found by ID, then scrolled to and
    // made current.
    for (int r = 1; r < MSFG2->Rows(); ++r)
        if (MSFG2->TextMatrix(r, ColId).toLongLong() == IdNovoRegisto) {
            MSFG2->setTopRow(r);
            MSFG2->setRow(r);
            break;
        }
}

bool frmPlanoCapitulosCompras::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (linha < 1 || linha > int(m_tarefa.size()) || (coluna != ColCompra && coluna != ColPrazoConsulta))
        return false;
    db::Value valor = texto;
    // The lead time is stored as a number, not as text. When no number can be had from the text,
    // the message quotes it and nothing is written.
    if (coluna == ColPrazoConsulta) {
        const std::optional<qint64> dias = planning::inteiroNaoNegativo(texto);
        if (!dias) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kComprasPrazoInvalido).arg(texto), MsgBoxCentrada::Aviso);
            return false;
        }
        valor = *dias;
    }
    if (!PodeGravar())
        return false;
    // The purchases selected when the edit began, as the grid read them: each write re-sorts
    // the grid.
    std::vector<db::LoadedRecord> compras;
    // Walks from the edited row to LinhaSeleccao, both included, in either direction: row 5 with
    // LinhaSeleccao 3 collects 5, 4, 3. Leaving the data rows also ends the walk, so a
    // LinhaSeleccao of 0 stops after row 1 instead of running on.
    const int passo = LinhaSeleccao >= linha ? 1 : -1;
    for (int r = linha;; r += passo) {
        if (r >= 1 && r <= int(m_tarefa.size()))
            compras.push_back(m_tarefa[std::size_t(r - 1)].registo);
        if (r == LinhaSeleccao || r < 1 || r > int(m_tarefa.size()))
            break;
    }
    try {
        // All collected records go in a single call, so the reload comes once, after the whole
        // selection, and not between two purchases.
        const db::SaveResult gravado = planning::gravaCampoCompras(
            DbOrcamento, std::move(compras), coluna == ColCompra ? QStringLiteral("descricao") : QStringLiteral("prazoconsulta"), valor);
        if (!AvisaGravacao(gravado))
            return false;
    } catch (const std::exception &erro) {
        Falha(erro);
        return false;
    }
    // Keeps the row number rather than the purchase: after re-sorting, the same row may show a
    // different one.
    const int actual = MSFG->Row();
    CarregaFlexGrid();
    if (MSFG->Rows() > 1)
        MSFG->setRow(std::clamp(actual, 1, MSFG->Rows() - 1));
    return true;
}

// The base class handles the new cell first; the spin then follows to it or is hidden.
void frmPlanoCapitulosCompras::MSFG_EnterCell()
{
    JanelaGrelha::MSFG_EnterCell();
    ColocaSpin();
}

// Shows the spin over the current cell when it is a data cell of either lead-time column, and
// hides it elsewhere or while a grid is loading.
void frmPlanoCapitulosCompras::ColocaSpin()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (ACarregarGrelha || linha < 1 || linha > int(m_tarefa.size()) || (coluna != ColPrazoConsulta && coluna != ColPrazoCompra)) {
        VScroll1->hide();
        return;
    }
    // The grid measures in twips and the spin is a child of the dialog, so the cell's right edge
    // is converted to pixels and mapped into dialog coordinates. Subtracting the spin's width
    // keeps it inside the cell: an edge at 400 with a 17-pixel spin puts it at 383.
    const QPoint p = MSFG->mapTo(this, QPoint(tw::toPixelsX(MSFG->ColPos(coluna) + MSFG->ColWidth(coluna)), tw::toPixelsY(MSFG->CellTop())));
    VScroll1->setGeometry(p.x() - VScroll1->width(), p.y(), VScroll1->width(), tw::toPixelsY(MSFG->CellHeight()));
    {
        // Placing the spin on the cell's value writes nothing.
        const QSignalBlocker b(VScroll1);
        // Text that is not a number reads as 0, and values over 210 place the spin at its end
        // while the cell keeps the stored figure.
        VScroll1->setValue(int(std::clamp<qint64>(MSFG->TextMatrix(linha, coluna).toLongLong(), 0, 210)));
    }
    VScroll1->show();
    // Grid and spin are siblings, so the spin has to be raised to lie above the grid.
    VScroll1->raise();
}

// Every change of the spin is saved at once, for the current row alone and not for the selection.
// PodeGravar is tested last, so a lock warning appears only when there is a cell to write.
void frmPlanoCapitulosCompras::VScroll1_Change(int valor)
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (linha < 1 || linha > int(m_tarefa.size()) || (coluna != ColPrazoConsulta && coluna != ColPrazoCompra) || !PodeGravar())
        return;
    try {
        const db::SaveResult gravado = planning::gravaCampoCompras(DbOrcamento, {m_tarefa[std::size_t(linha - 1)].registo},
                                                                   coluna == ColPrazoConsulta ? QStringLiteral("prazoconsulta")
                                                                                              : QStringLiteral("prazocompra"),
                                                                   qint64(valor));
        if (!AvisaGravacao(gravado))
            return;
    } catch (const std::exception &erro) {
        Falha(erro);
        return;
    }
    // Taken before the reload, which replaces m_tarefa and may move the purchase to another row.
    // The loop below finds it again by this ID, so repeated clicks keep stepping the same
    // purchase.
    const qint64 id = m_tarefa[std::size_t(linha - 1)].id;
    CarregaFlexGrid();
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, ColId).toLongLong() == id) {
            MSFG->setRow(r);
            MSFG->setCol(coluna);
        }
    // The reload hid the spin; this puts it back. The signal blocker inside keeps that placement
    // from coming back here as another write.
    ColocaSpin();
}

// Shares out each grid's width after holding back 320 twips: a grid of 6320 leaves 6000, giving 0,
// 1500, 2700, 900 and 900. The ID column gets no width but stays in the grid, where the row
// searches read it. The lower bound of 0 prevents negative widths in a very narrow window.
void frmPlanoCapitulosCompras::Form_Resize()
{
    for (FlexGrid *g : {MSFG, MSFG2}) {
        const double w = std::max(tw::width(*g) - 320.0, 0.0);
        const double partes[NumColunas] = {0, 0.25, 0.45, 0.15, 0.15};
        for (int c = 0; c < NumColunas; ++c)
            g->setColWidth(c, int(std::nearbyint(partes[c] * w)));
    }
    JanelaGrelha::Form_Resize();
}
