/*
 * Shows one month's evaluations in a grid. A shared base class builds the window, reads the rows
 * and sizes the columns, while the subclasses supply the column table, the list to read and the
 * text of a row. The opener has to set the year and month before the first show, because that show
 * triggers the load. Each load replaces the kept vector together with the grid rows, so that a
 * double-clicked row still finds its evaluation. A read that fails leaves an empty list and a
 * warning.
 */
#include "suppliers/register/ListasAvaliacoesMes.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QDate>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;

namespace {

// Text number of the warning shown when the month's evaluations cannot be read.
constexpr int kAvaliacoesIlegiveis = 6300;

} // namespace

// Builds the header row only. Lista() and PreencheLinha() are pure virtual and cannot reach a
// subclass from this constructor, so the rows wait for the first show.
ListaAvaliacoesMes::ListaAvaliacoesMes(const QString &formName, std::vector<Coluna> colunas, int larguraTwips, int alturaTwips,
                                       QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_colunas(std::move(colunas))
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { close(); }); });
    DispoeGrelhaSobreBotoes({}, Ok);
    DefineBotoesDialogo(Ok, nullptr);
    // Hidden columns count too: the table needs an entry for every column index that PreencheLinha
    // writes.
    MSFG->setCols(int(m_colunas.size()));
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    for (int c = 0; c < int(m_colunas.size()); ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(m_colunas[std::size_t(c)].cabecalho));
    // The size arrives in twips, is turned into pixels and is then raised to the layout's minimum
    // where it falls short.
    resize(QSize(tw::toPixelsX(larguraTwips), tw::toPixelsY(alturaTwips)).expandedTo(minimumSizeHint()));
}

void ListaAvaliacoesMes::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // Set before the work below, because Form_Resize returns at once while it is false. Later
    // shows stop at the test above and keep the rows.
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    // Resizes that came before the load did nothing, so the columns get their first widths here.
    Form_Resize();
}

void ListaAvaliacoesMes::CarregaFlexGrid()
{
    MSFG->unsetCursor();
    // Only notes the failure: the message box waits until the guard carga has gone out of scope,
    // so its event loop does not run in the middle of a load.
    bool falhou = false;
    {
        const CargaGrelha carga(*MSFG);
        EsqueceRealce();
        MSFG->setRows(1);
        m_avaliacoes.clear();
        try {
            // If the opener sets no month, ano and mes stay 0; the read is skipped and the list
            // stays empty without a warning.
            if (mes >= 1 && mes <= 12 && QDate(ano, mes, 1).isValid())
                m_avaliacoes = AvaliacoesMes::Le(PastaControlo, Lista(), ano, mes);
        } catch (const std::exception &e) {
            qWarning() << objectName() << "could not read the evaluations:" << e.what();
            m_avaliacoes.clear();
            falhou = true;
        }
        // Three evaluations give four rows: the header at 0, and rows 1 to 3 filled from entries 0
        // to 2. With none, the header stands alone.
        MSFG->setRows(1 + int(m_avaliacoes.size()));
        for (int r = 1; r < MSFG->Rows(); ++r) {
            PreencheLinha(r, m_avaliacoes[std::size_t(r - 1)]);
            MSFG->setRowData(r, m_avaliacoes[std::size_t(r - 1)].id);
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    if (falhou)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAvaliacoesIlegiveis), MsgBoxCentrada::Aviso);
}

void ListaAvaliacoesMes::Actualizar()
{
    CarregaFlexGrid();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

bool ListaAvaliacoesMes::event(QEvent *evento)
{
    // Activation before the first load is passed on without touching the grid. Afterwards the
    // current cell goes to column 1, since column 0 is the fixed one.
    if (evento->type() == QEvent::WindowActivate && m_carregada) {
        MSFG->setCol(1);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

// Replaces the base handler without calling it, so a typed character does nothing in this list.
void ListaAvaliacoesMes::MSFG_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

void ListaAvaliacoesMes::Form_Resize()
{
    if (!m_carregada)
        return;
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    for (int c = 0; c < int(m_colunas.size()); ++c) {
        const double parte = m_colunas[std::size_t(c)].largura;
        // A share of exactly 0 hides the column. Otherwise the share is taken of the usable width,
        // but not below the column's minimum: a grid of 10320 twips leaves 10000, so 0.4 gives
        // 4000 unless the minimum is larger. Where minimums win, the columns together can be wider
        // than the grid.
        MSFG->setColWidth(c, parte == 0 ? 0 : std::max(int(std::lround(parte * w)), FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)));
    }
    MSFG->setRowHeight(0, 800);
    JanelaGrelha::Form_Resize();
}

namespace {

std::vector<ListaAvaliacoesMes::Coluna> colunasFornecimentos()
{
    std::vector<ListaAvaliacoesMes::Coluna> c = {{3006, 0}, {7237, 0.4}, {7255, 0.3}, {591, 0.3}};
    // Pads the table to eleven columns; the added ones have no header and share 0, so they get
    // width 0.
    c.resize(11, {0, 0});
    return c;
}

// Row text shared by the two lists built on colunasFornecimentos(). Only columns 0 to 3 are
// written, and column 0, the id, has width 0.
void preencheFornecimento(ui::FlexGrid &g, int linha, const AvaliacoesMes::Avaliacao &a)
{
    g.setTextMatrix(linha, 0, QString::number(a.id));
    g.setTextMatrix(linha, 1, a.obra);
    g.setTextMatrix(linha, 2, a.fornecimento);
    g.setTextMatrix(linha, 3, a.nomeFornecedor);
}

} // namespace

frmControleFornecClassif8::frmControleFornecClassif8(QWidget *parent)
    : ListaAvaliacoesMes(QStringLiteral("frmControleFornecClassif8"), colunasFornecimentos(), 10005, 7335, parent)
{
    // Gives the window a title even when the opener never sets Tipo.
    setTipo(8);
}

// Replaces the whole title, so Tipo must be set before the opener appends the month's label. A
// value other than 9 is listed as late purchases. Nothing is reloaded here: the kind counts from
// the next load on.
void frmControleFornecClassif8::setTipo(int tipo)
{
    m_tipo = tipo;
    setWindowTitle(tipo == 9 ? Linguagens2::Traduz(8309) : Linguagens2::Traduz(8310));
}

AvaliacoesMes::Lista frmControleFornecClassif8::Lista() const
{
    return m_tipo == 9 ? AvaliacoesMes::Lista::AtrasoExecucao : AvaliacoesMes::Lista::CompraTardia;
}

void frmControleFornecClassif8::PreencheLinha(int linha, const AvaliacoesMes::Avaliacao &a)
{
    preencheFornecimento(*MSFG, linha, a);
}

frmControleFornecClassif6::frmControleFornecClassif6(QWidget *parent)
    : ListaAvaliacoesMes(QStringLiteral("frmControleFornecClassif6"), colunasFornecimentos(), 10155, 7410, parent)
{
    setWindowTitle(Linguagens2::Traduz(8311));
}

void frmControleFornecClassif6::PreencheLinha(int linha, const AvaliacoesMes::Avaliacao &a)
{
    preencheFornecimento(*MSFG, linha, a);
}

frmControleFornecDesc::frmControleFornecDesc(QWidget *parent)
    : ListaAvaliacoesMes(QStringLiteral("frmControleFornecDesc"),
                         {{3006, 0}, {7237, 0.15}, {591, 0.25}, {594, 0.1}, {439, 0.5}, {8312, 0},
                          {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
                         12810, 8115, parent)
{
    setWindowTitle(Linguagens2::Traduz(8311));
    MSFG->setColAlignment(2, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(3, ui::FlexGrid::flexAlignLeftCenter);
}

// Column 0 is left without text. The supplier's code goes to column 5, which has width 0, and is
// empty when the evaluation has no supplier.
void frmControleFornecDesc::PreencheLinha(int linha, const AvaliacoesMes::Avaliacao &a)
{
    MSFG->setTextMatrix(linha, 1, a.obra);
    MSFG->setTextMatrix(linha, 2, a.nomeFornecedor);
    MSFG->setTextMatrix(linha, 3, a.utilizador);
    MSFG->setTextMatrix(linha, 4, a.obs);
    MSFG->setTextMatrix(linha, 5, a.fornecedor ? QString::number(*a.fornecedor) : QString());
}

void frmControleFornecDesc::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // Refuses the header, a row beyond the list and an evaluation without a supplier; the
    // dereference of fornecedor further down relies on this.
    if (r < 1 || r > int(Avaliacoes().size()) || !Avaliacoes()[std::size_t(r - 1)].fornecedor)
        return;
    const QString detalhe = QStringLiteral("frmControleListaFornecDetalhe");
    if (!WindowRegistry::isRegistered(detalhe)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // A copy, because the modal detail runs its own event loop and a reload of this list during it
    // would replace the vector.
    const AvaliacoesMes::Avaliacao a = Avaliacoes()[std::size_t(r - 1)];
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->select(r, 0, r, MSFG->Cols() - 1);
    {
        // If the detail deletes itself on closing, the QPointer turns null and the delete below
        // does nothing; otherwise that delete frees it.
        QPointer<ChildWindow> janela(WindowRegistry::create(detalhe, WindowRegistry::Policy::New));
        if (janela) {
            janela->setProperty("Fornecedor", *a.fornecedor);
            janela->setWindowTitle(a.nomeFornecedor);
            ui::dialogHost().runModal(*janela);
            delete janela.data();
        }
    }
    MSFG->setBackColorSel(RGB(128, 128, 128));
    // The list may no longer be visible once the detail returns.
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}
