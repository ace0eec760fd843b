/*
 * Lists the correction entries of the PastaControlo database in a read-only grid and passes
 * inserting, editing and removing on to the entry behind a row. m_lista and the grid are filled
 * together, so grid row n shows m_lista[n - 1] and IdLinha turns a row back into an ID. Inserting
 * and editing go through AbreDialogo, which runs the entry dialog modally, while Remover_Click
 * deletes by itself. Both paths end in Actualizar, which reads the table again instead of patching
 * the grid.
 */
#include "costcontrol/sheet/frmControleLancamentosClientes.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/AvisoGrelhaVazia.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

namespace tw = ui::twips;

namespace {
constexpr int kLancamentosVermelho = RGB(255, 0, 0);
// The window's size when it opens, in twips.
constexpr int kLancamentosLargura = 11000;
constexpr int kLancamentosAltura = 6000;

// The notice for an empty list; its text takes the caption of Inserir as argument.
constexpr int kLancamentosNenhum = 8968;

// The name by which WindowRegistry creates the entry dialog. The list reaches the dialog through
// this name and the properties Editar and Id, without its header.
const QString lancamentosDialogo = QStringLiteral("frmControleLancamentosClientes2");

// Both arrays are indexed by Coluna, so a new or moved column needs its place in each.
const int lancamentosCabecalhos[] = {8154, 585, 7237, 3021, 544, 3020};
// Shares of the usable grid width, adding up to 1. ColId gets 0: its text is in the grid but takes
// no room.
constexpr double lancamentosLarguras[] = {0, 0.2, 0.2, 0.3, 0.15, 0.15};

} // namespace

frmControleLancamentosClientes::frmControleLancamentosClientes(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleLancamentosClientes"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8332));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // Entries change in their dialog, never in the grid.
    PrimeiraColunaEditavel = 1;
    // A last column below the first leaves the editable range empty.
    UltimaColunaEditavel = 0;

    Inserir = CommandB::Novo(Linguagens2::Traduz(318), "Inserir", this);
    Remover = CommandB::Novo(Linguagens2::Traduz(315), "Remover", this);
    Ok = CommandB::Novo(Linguagens2::Traduz(116), "Ok", this);
    // Captured by value, because the handlers run long after this constructor's locals are gone.
    const QString nome = objectName();
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Remover, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Remover_Click", [&] { Remover_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });

    DispoeGrelhaSobreBotoes({Inserir, Remover}, Ok);

    resize(tw::toPixelsX(kLancamentosLargura), tw::toPixelsY(kLancamentosAltura));
    // Comes last: loading fills the columns set up above and reads the caption of Inserir for the
    // empty-list notice.
    Form_Load();
}

void frmControleLancamentosClientes::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    // The scheme's colours; the layout places the grid.
    FuncoesPublicas::PosicionaGrelha(tw::scaleWidth(*this), tw::scaleHeight(*this), MSFG, nullptr, 1, 1, true);
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(lancamentosCabecalhos[c]));
    MSFG->setColAlignment(ColValor, ui::FlexGrid::flexAlignRightCenter);
    CarregaFlexGrid();
}

void frmControleLancamentosClientes::CarregaFlexGrid()
{
    MSFG->unsetCursor();
    // Named so that it lives until the function returns; a temporary would end on this line.
    const CargaGrelha carga(*MSFG);

    // Emptied before the read, so after a failure no old entry can be reached through IdLinha.
    m_lista.clear();
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    // Tells an empty table from a failed read, since m_lista is empty after both.
    bool lida = false;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        m_lista = CorrecoesClientes::Lista(base);
        lida = true;
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
    }
    // The header is row 0, so three entries give four rows, with data in rows 1 to 3.
    MSFG->setRows(1 + int(m_lista.size()));
    const QLocale regional = FuncoesPublicas::regionalSettings();
    for (std::size_t i = 0; i < m_lista.size(); ++i) {
        const int linha = int(i) + 1;
        const CorrecoesClientes::Lancamento &l = m_lista[i];
        MSFG->setTextMatrix(linha, ColId, QString::number(l.id));
        MSFG->setTextMatrix(linha, ColCliente, l.cliente.toText());
        MSFG->setTextMatrix(linha, ColObra, l.obra.toText());
        MSFG->setTextMatrix(linha, ColDescricao, l.descricao.toText());
        // A field another program left empty shows empty, not as 0 or a made-up date.
        MSFG->setTextMatrix(linha, ColValor, l.valor.isNull() ? QString() : FuncoesPublicas::FormataNumero(l.valor.toDouble(), 0));
        MSFG->setTextMatrix(linha, ColData,
                            l.data.isNull() ? QString() : regional.toString(l.data.toDate().date(), QLocale::ShortFormat));
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // An empty list says which command starts it; one that could not be read has said why.
    FuncoesPublicas::AvisoGrelhaVazia(*MSFG, lida ? Linguagens2::Traduz(kLancamentosNenhum).arg(Inserir->LblCAPTION()->text()) : QString());
}

void frmControleLancamentosClientes::Actualizar()
{
    CarregaFlexGrid();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Gives 0 for "no entry", which callers test before acting. Row 1 is m_lista[0]; the header row
// and rows past the list give 0.
qint64 frmControleLancamentosClientes::IdLinha(int linha) const
{
    if (linha < 1 || linha > int(m_lista.size()))
        return 0;
    return m_lista[std::size_t(linha - 1)].id;
}

void frmControleLancamentosClientes::AbreDialogo(bool editar, qint64 id)
{
    // The QPointer turns null if the dialog is destroyed while it runs, which is why it is tested
    // again before close().
    QPointer<ChildWindow> dialogo = WindowRegistry::create(lancamentosDialogo);
    if (!dialogo)
        return;
    // Both properties must be set before the dialog is shown, because it reads them in its first
    // show event.
    dialogo->setProperty("Editar", editar);
    dialogo->setProperty("Id", id);
    ui::dialogHost().runModal(*dialogo);
    if (dialogo)
        dialogo->close();
    // However the dialog ended, the list shows the table as it is now.
    const int linha = MSFG->Row();
    // The current row was noted just before, as the reload rebuilds the rows.
    Actualizar();
    // With only the header left the upper bound would be 0, below the lower bound 1, which
    // std::clamp does not allow.
    if (MSFG->Rows() > 1)
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
}

void frmControleLancamentosClientes::Inserir_Click()
{
    AbreDialogo(false, 0);
}

void frmControleLancamentosClientes::EditaLinha(int linha)
{
    const qint64 id = IdLinha(linha);
    if (id != 0)
        AbreDialogo(true, id);
}

void frmControleLancamentosClientes::MSFG_DblClick()
{
    // Tests the row under the pointer, not the current one: a double-click on the header can leave
    // a data row current, and that entry must not open.
    if (MSFG->MouseRow() < MSFG->FixedRows())
        return;
    EditaLinha(MSFG->Row());
}

void frmControleLancamentosClientes::Remover_Click()
{
    // Row and ID are taken before the question, so the answer applies to the entry that was
    // marked.
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (id == 0)
        return;
    // The row to go shows in red while the question is asked.
    const int seleccao = MSFG->BackColorSel();
    MSFG->select(linha, 0, linha, NumColunas - 1);
    MSFG->setBackColorSel(kLancamentosVermelho);
    const bool sim =
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8333), MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
    // The colour is restored and the selection shrunk to one cell for either answer, before any
    // database work.
    MSFG->setBackColorSel(seleccao);
    MSFG->select(linha, ColCliente, linha, ColCliente);
    if (sim) {
        const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            // Another user may have removed it meanwhile: the reload shows the list as it is.
            CorrecoesClientes::Elimina(base, id);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, caminho);
        }
    }
    // Runs after a "no" or a failed delete as well, so the grid matches the table in each case.
    Actualizar();
    // Keeps the cursor near the removed entry: removing row 5 of 5 leaves 4 data rows, and 5 is
    // clamped to 4.
    if (MSFG->Rows() > 1)
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
}

void frmControleLancamentosClientes::Ok_Click()
{
    close();
}

bool frmControleLancamentosClientes::eventFilter(QObject *objecto, QEvent *evento)
{
    // The resize is only observed; the event still goes on to the base class.
    if (objecto == MSFG && evento->type() == QEvent::Resize)
        AjustaColunas();
    return JanelaGrelha::eventFilter(objecto, evento);
}

void frmControleLancamentosClientes::AjustaColunas()
{
    // A grid 10320 twips wide leaves 10000, giving widths 0, 2000, 2000, 3000, 1500 and 1500.
    // Below 320 twips the products turn negative, hence the floor of 0.
    const double w = tw::width(*MSFG) - 320.0;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, std::max(0, int(lancamentosLarguras[c] * w)));
    DesenhaMoldura();
}
