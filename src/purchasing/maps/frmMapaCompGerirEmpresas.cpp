/*
 * Runs the dialog that renames, inserts, copies, reorders and flags the proposals of a comparison
 * map. CarregaFlexGrid reads them into m_propostas and fills the grid, with element r - 1 in row
 * r, and handlers find their proposal through PropostaDaLinha. Changes are written as they are
 * made, after RecusaBloqueado has let them pass. A rename updates its row in place, while the
 * other changes read the list again, which ends the life of any pointer into it. The first
 * showEvent loads the grid, so the map must be chosen before the window shows.
 */
#include "purchasing/maps/frmMapaCompGerirEmpresas.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "printing/ControlosImpressao.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "platform/ui/KeyCodes.h"

#include <QCursor>
#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kGerirEmpresasBloqueado = 506;
// This text is completed with the longest permitted length through arg().
constexpr int kGerirEmpresasNomeLongo = 5824;
constexpr int kGerirEmpresasNomeVazio = 5825;
constexpr int kGerirEmpresasColunas = 5;
// Selections this many rows apart or more take a typed name into the edited row only.
constexpr int kGerirEmpresasLinhasSeleccao = 5;
// The resting value of VScroll1, which serves as a pair of up and down buttons and not for
// scrolling.
constexpr int kGerirEmpresasRepouso = 100;

const QString gerirEmpresasAltura = QStringLiteral("MapaComparativoGerirEmpresasV");
const QString gerirEmpresasLargura = QStringLiteral("MapaComparativoGerirEmpresasH");

int gerirEmpresasDefinicao(const QString &chave)
{
    // A setting that was never stored reads as 0, which the constructor takes as "no size kept".
    return int(settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, 0));
}

} // namespace

// Creates the controls without captions; those depend on the language and on VERSOES and are set
// in Form_Load.
frmMapaCompGerirEmpresas::frmMapaCompGerirEmpresas(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmMapaCompGerirEmpresas"), parent)
{
    Ok = ControlosImpressao::Botao(QString(), "Ok", this);
    Inserir = ControlosImpressao::Botao(QString(), "Inserir", this);
    Copiar = ControlosImpressao::Botao(QString(), "Copiar", this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The range is 99 to 101 with rest at 100, which leaves one step each way. It is set before
    // the signal is connected, so these first changes do not run VScroll1_Change.
    VScroll1->setRange(kGerirEmpresasRepouso - 1, kGerirEmpresasRepouso + 1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(kGerirEmpresasRepouso);

    MSFG->setCols(kGerirEmpresasColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // Only the name can be typed. The two flags change by a click and the order through VScroll1.
    PrimeiraColunaEditavel = ColEmpresa;
    UltimaColunaEditavel = ColEmpresa;
    ColunaExtra1 = ColEmpresa;
    // Limits are indexed by column, and 0 stands for none; only the name has one.
    ComprimentoMaximo.assign(kGerirEmpresasColunas, 0);
    ComprimentoMaximo[ColEmpresa] = PropostasMapa::ComprimentoNome;

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Inserir, &CommandB::Click, this, [this] { Inserir_Click(); });
    connect(Copiar, &CommandB::Click, this, [this] { Copiar_Click(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    // The size the user left the window at last, before the host centres it.
    const int altura = gerirEmpresasDefinicao(gerirEmpresasAltura);
    const int largura = gerirEmpresasDefinicao(gerirEmpresasLargura);
    // Sizes are kept in twips and converted to pixels here. Width and height fall back separately,
    // to 420 and 360 pixels.
    resize(largura > 0 ? ui::twips::toPixelsX(largura) : 420, altura > 0 ? ui::twips::toPixelsY(altura) : 360);
    DefineBotoesDialogo(Ok, Ok);
}

void frmMapaCompGerirEmpresas::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // Loading happens at the first show only. The flag is set before Form_Load, so a show event
    // raised during loading can't start it again, and Form_Resize, which does nothing while the
    // flag is off, can place the controls.
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
        Form_Resize();
    }
}

void frmMapaCompGerirEmpresas::changeEvent(QEvent *evento)
{
    JanelaGrelha::changeEvent(evento);
    // Coming to the front, the names column is current and the grid takes the keys.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_carregada && MSFG->Rows() > 1) {
        // Reached only when the window is active, loaded and has at least one proposal below the
        // heading.
        MSFG->setCol(ColEmpresa);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void frmMapaCompGerirEmpresas::Form_Load()
{
    using Linguagens2::Traduz;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    MSFG->setColAlignment(ColEmpresa, 1);
    for (int c = ColAtivo; c < kGerirEmpresasColunas; ++c)
        MSFG->setColAlignment(c, 4);
    MSFG->setTextMatrix(0, ColID, Traduz(3006));
    MSFG->setTextMatrix(0, ColOrdem, Traduz(8112));
    MSFG->setTextMatrix(0, ColAtivo, Traduz(417));
    MSFG->setTextMatrix(0, ColAdjudicada, Traduz(416));
    // VERSOES changes the wording of the title, the name heading and two buttons; the columns and
    // handlers stay the same. Inserir_Click also hands it to PropostasMapa::Insere.
    if (VERSOES) {
        setWindowTitle(Traduz(5885));
        MSFG->setTextMatrix(0, ColEmpresa, Traduz(527));
        Inserir->setCaption(Traduz(9990));
        Copiar->setCaption(Traduz(9991));
    } else {
        setWindowTitle(Traduz(9992));
        MSFG->setTextMatrix(0, ColEmpresa, Traduz(399));
        Inserir->setCaption(Traduz(419));
        Copiar->setCaption(Traduz(418));
    }
    Ok->setCaption(Traduz(204));
    // The headings are in place before the rows are loaded, and the selection follows last because
    // it needs the rows.
    CarregaFlexGrid();
    Seleciona(MSFG->Rows() > 1 ? 1 : 0, ColEmpresa);
}

void frmMapaCompGerirEmpresas::CarregaFlexGrid()
{
    // Painting is off and ACarregarGrelha is set while the cells are filled; both must be undone
    // at the end. A failed reading is caught inside, so it can't skip that.
    MSFG->setUpdatesEnabled(false);
    ACarregarGrelha = true;
    try {
        m_propostas = PropostasMapa::Lista(DbOrcamento, MapaComparativoID);
    } catch (const std::exception &erro) {
        // A list that can't be read is logged and shown as empty. PropostaDaLinha then finds no
        // proposal, so rename, copy, move and flag have nothing to act on.
        qWarning() << "The map's proposals could not be read:" << erro.what();
        m_propostas.clear();
    }
    // The grid is cut down to its heading before it grows, so the earlier list does not carry over
    // into the new rows. Three proposals give four rows.
    MSFG->setRows(1);
    MSFG->setRows(int(m_propostas.size()) + 1);
    const auto marca = [this](int linha, int coluna, bool ligado) {
        // The two characters look like marks only in the font set just below, so text and style
        // have to change together. A set flag is green, an unset one red.
        MSFG->setTextMatrix(linha, coluna, QString(QChar(ligado ? 252 : 251)));
        MSFG->model().changeStyles(linha, coluna, linha, coluna, [ligado](ui::FlexCellStyle &s) {
            s.fontName = QStringLiteral("Wingdings");
            s.fontSize = 14;
            s.foreColor = ligado ? RGB(0, 255, 0) : RGB(255, 0, 0);
        });
    };
    for (std::size_t i = 0; i < m_propostas.size(); ++i) {
        const PropostasMapa::Proposta &p = m_propostas[i];
        // Row 0 is the heading, so element 0 stands in row 1. PropostaDaLinha and GravaCelula rely
        // on this shift.
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, ColID, QString::number(p.id));
        MSFG->setTextMatrix(r, ColEmpresa, p.empresa);
        marca(r, ColAtivo, p.ativo);
        MSFG->setTextMatrix(r, ColOrdem, QString::number(p.ordem));
        marca(r, ColAdjudicada, p.adjudicada);
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = false;
    MSFG->setUpdatesEnabled(true);
}

void frmMapaCompGerirEmpresas::Seleciona(int linha, int coluna)
{
    // Heading rows and rows past the end are ignored, so callers may pass a row that a reload has
    // removed, or row 0 for an empty list.
    if (linha < MSFG->FixedRows() || linha >= MSFG->Rows())
        return;
    MSFG->select(linha, coluna, linha, coluna);
    MSFG->showCell(linha, coluna);
}

// Returns null for the heading and for rows without a proposal. With three proposals, rows 1 to 3
// are valid. The pointer lasts only until the next CarregaFlexGrid.
const PropostasMapa::Proposta *frmMapaCompGerirEmpresas::PropostaDaLinha(int linha) const
{
    if (linha < 1 || std::size_t(linha) > m_propostas.size())
        return nullptr;
    return &m_propostas[std::size_t(linha) - 1];
}

// Tells the user about the lock and returns true, so callers just return. Most refusals of this
// kind come after the proposal is found, so a click on nothing brings no message.
bool frmMapaCompGerirEmpresas::RecusaBloqueado() const
{
    if (!OrcamentoBloqueado)
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGerirEmpresasBloqueado), MsgBoxCentrada::Aviso);
    return true;
}

void frmMapaCompGerirEmpresas::Falhou(const std::exception &erro) const
{
    MsgBoxCentrada::MostraMensagem(RegistoMapasComparativos::TextoFalhaEscrita(erro), MsgBoxCentrada::Aviso);
}

void frmMapaCompGerirEmpresas::Actualizar()
{
    // The position is taken before the reload. If row 5 was current and three proposals remain,
    // the grid has 4 rows and row 3 is selected.
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    CarregaFlexGrid();
    Seleciona(std::min(linha, MSFG->Rows() - 1), coluna);
}

void frmMapaCompGerirEmpresas::Procurar()
{
    // The names are the grid's only text.
    if (!m_propostas.empty())
        FuncoesPublicas::ProcurarTexto(*MSFG, ColEmpresa, ColEmpresa);
}

void frmMapaCompGerirEmpresas::registar(int linha, int coluna)
{
    // Positive numbers move the selection to that cell first; otherwise the current cell is used.
    // Either way the text comes from the editing box.
    if (linha > 0 && coluna > 0)
        MSFG->select(linha, coluna, linha, coluna);
    GravaCelula(MSFG->Row(), MSFG->Col(), TXT->text());
}

bool frmMapaCompGerirEmpresas::GravaCelula(int linha, int coluna, const QString &texto)
{
    // With row 2 edited and the selection ending at row 8, the distance is 6, so only row 2 takes
    // the name. At a distance of 4 every selected row may try it.
    if (std::abs(LinhaSeleccao - LinhaEdicao) >= kGerirEmpresasLinhasSeleccao && linha != LinhaEdicao)
        return false;
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    if (!p || coluna != ColEmpresa)
        return false;
    if (RecusaBloqueado())
        return false;
    try {
        // The proposal is handed over as this window last read it, together with the raw text; the
        // checks on the name come back in resultado.
        const PropostasMapa::Renomeacao r = PropostasMapa::RenomeiaLida(DbOrcamento, MapaComparativoID, *p, texto);
        // Whether the write succeeded is looked at before the verdict on the name. AvisaGravacao
        // reloads the list and p is no longer valid afterwards, hence the immediate return.
        if (!r.gravacao.saved()) {
            AvisaGravacao(r.gravacao);
            return false;
        }
        switch (r.resultado) {
        case PropostasMapa::Resultado::Feito:
            // The name is kept in the form NomeGuardado gives it, which can differ from the typed
            // text. List and cell are both set, so the next rename starts from the right name
            // without a reload.
            m_propostas[std::size_t(linha) - 1].empresa = PropostasMapa::NomeGuardado(texto);
            MSFG->setTextMatrix(linha, coluna, m_propostas[std::size_t(linha) - 1].empresa);
            return true;
        case PropostasMapa::Resultado::SemAlteracao:
            return true;
        case PropostasMapa::Resultado::NomeExiste:
            // The three refusals break out of the switch instead of returning, which leads to the
            // line that puts the old name back into the cell.
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8691), MsgBoxCentrada::Ok);
            break;
        case PropostasMapa::Resultado::NomeLongo:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGerirEmpresasNomeLongo).arg(PropostasMapa::ComprimentoNome), MsgBoxCentrada::Ok);
            break;
        case PropostasMapa::Resultado::NomeVazio:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGerirEmpresasNomeVazio), MsgBoxCentrada::Ok);
            break;
        }
    } catch (const std::exception &erro) {
        Falhou(erro);
        return false;
    }
    // A refused name: the row keeps its own, and the rows after it are still tried.
    MSFG->setTextMatrix(linha, coluna, p->empresa);
    return true;
}

void frmMapaCompGerirEmpresas::AvisaGravacao(const db::SaveResult &resultado)
{
    // The stored fields are named by the grid's own headings, so the message uses the same words
    // as the window, whichever wording VERSOES chose.
    MensagemGravacao::Avisa(resultado, {{QStringLiteral("Empresa"), MSFG->TextMatrix(0, ColEmpresa), {}},
                                        {QStringLiteral("Ativo"), MSFG->TextMatrix(0, ColAtivo), {}},
                                        {QStringLiteral("Adjudicada"), MSFG->TextMatrix(0, ColAdjudicada), {}}});
    // The proposals as stored now: another user's change, or the proposal no longer there.
    CarregaFlexGrid();
}

void frmMapaCompGerirEmpresas::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Esc does the same as Ok. Nothing is undone, because each change was stored when it was made.
    // The base class does not see the key, as the window is already closing.
    if (KeyCode == ui::vbKeyEscape) {
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmMapaCompGerirEmpresas::Ok_Click()
{
    // The size is kept in twips under the two keys the constructor reads. There are no proposals
    // left to store at this point.
    settings::SaveSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), gerirEmpresasAltura,
                                ui::twips::fromPixelsY(height()));
    settings::SaveSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), gerirEmpresasLargura,
                                ui::twips::fromPixelsX(width()));
    close();
}

void frmMapaCompGerirEmpresas::Inserir_Click()
{
    if (RecusaBloqueado())
        return;
    try {
        // A failure leaves the list and the selection untouched; only a successful insert reloads.
        PropostasMapa::Insere(DbOrcamento, MapaComparativoID, VERSOES);
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    CarregaFlexGrid();
    // The last row becomes current with the focus on the grid, so a name can be typed at once.
    Seleciona(MSFG->Rows() - 1, ColEmpresa);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmMapaCompGerirEmpresas::Copiar_Click()
{
    const int linha = MSFG->Row();
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    if (!p)
        return;
    const QString origem = p->empresa;
    // The question names the proposal to be copied. The lock is tested only after Sim, and nothing
    // has been written before that.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8692).arg(origem), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    if (RecusaBloqueado())
        return;
    try {
        // A result of 0 means no copy was made, and the user is told that the name would be too
        // long.
        if (PropostasMapa::Copia(DbOrcamento, MapaComparativoID, p->id) == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGerirEmpresasNomeLongo).arg(PropostasMapa::ComprimentoNome), MsgBoxCentrada::Ok);
            return;
        }
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    CarregaFlexGrid();
    // The selection returns to the same row number as before, not to the copy.
    Seleciona(linha, ColEmpresa);
}

void frmMapaCompGerirEmpresas::VScroll1_Change()
{
    const int valor = VScroll1->value();
    // The value is 100 only at rest, so there is no step to carry out.
    if (valor == kGerirEmpresasRepouso)
        return;
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    int destino = linha;
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    if (p && !RecusaBloqueado()) {
        // A value of 99 moves the proposal one place up (-1) and 101 one place down (1). From row
        // 3, a step up gives row 2.
        const int sentido = valor < kGerirEmpresasRepouso ? -1 : 1;
        try {
            // The selection follows the proposal only if Move reports a change; at a refusal or an
            // exception it stays where it was.
            if (PropostasMapa::Move(DbOrcamento, MapaComparativoID, p->id, sentido))
                destino = linha + sentido;
        } catch (const std::exception &erro) {
            Falhou(erro);
        }
    }
    {
        // The bar goes back to 100 even when the move was refused, or the next click in the same
        // direction would find it at its end and change nothing. Signals are blocked so that this
        // does not call the handler again.
        const QSignalBlocker quieto(VScroll1);
        VScroll1->setValue(kGerirEmpresasRepouso);
    }
    CarregaFlexGrid();
    Seleciona(destino, coluna);
}

void frmMapaCompGerirEmpresas::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base class handles the click first, because the row is then read from the grid's current
    // cell.
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    // The mouse position comes in twips, while colAt expects pixels.
    const int coluna = MSFG->colAt(ui::twips::toPixelsX(x));
    if (coluna != ColAtivo && coluna != ColAdjudicada)
        return;
    const int linha = MSFG->Row();
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    // The lock message appears only for a click on a flag of an existing proposal, not for
    // ordinary selecting.
    if (!p || RecusaBloqueado())
        return;
    MSFG->setCol(coluna);
    try {
        // The click sets the other value than the one this window shows.
        const db::SaveResult r = coluna == ColAtivo ? PropostasMapa::DefineAtivo(DbOrcamento, *p, !p->ativo)
                                                    : PropostasMapa::DefineAdjudicada(DbOrcamento, MapaComparativoID, *p, !p->adjudicada);
        // AvisaGravacao has already reloaded the list at this point, so p must not be used any
        // more.
        if (!r.saved()) {
            AvisaGravacao(r);
            return;
        }
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    // The whole list is read again and not just the clicked cell, so the grid also shows what else
    // changed in the stored proposals.
    CarregaFlexGrid();
    Seleciona(linha, coluna);
}

void frmMapaCompGerirEmpresas::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    // The flag columns switch with a click: the hand says so.
    const int coluna = MSFG->colAt(ui::twips::toPixelsX(x));
    if (coluna == ColAtivo || coluna == ColAdjudicada) {
        MSFG->setMouseIcon(QCursor(Qt::PointingHandCursor));
        MSFG->setMousePointer(ui::FlexGrid::flexCustom);
        return;
    }
    // Only the hand set by this method is taken back. Any other pointer is left to the base class,
    // which is not called over the flag columns.
    if (MSFG->MousePointer() == ui::FlexGrid::flexCustom)
        MSFG->setMousePointer(ui::FlexGrid::flexDefault);
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
}

void frmMapaCompGerirEmpresas::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    if (!p)
        return;
    // The whole row shows in another colour while its dialog is open.
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->select(linha, 0, linha, kGerirEmpresasColunas - 1);
    // The QPointer becomes null if the window is destroyed while it runs modally; the second test
    // below keeps close and deleteLater from reaching a deleted object.
    QPointer<ChildWindow> flags = WindowRegistry::create(QStringLiteral("frmMapaCompGerirEmpresas2"));
    if (flags) {
        // The id has to be set before runModal, as the dialog has no other word from here about
        // which proposal it is for.
        flags->setProperty("ID", p->id);
        ui::dialogHost().runModal(*flags);
        if (flags) {
            flags->close();
            flags->deleteLater();
        }
    }
    MSFG->setBackColorSel(RGB(128, 128, 128));
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    // The list is read again whatever the dialog did, since it returns no result here. p is not
    // used after this.
    CarregaFlexGrid();
    Seleciona(linha, ColEmpresa);
}

void frmMapaCompGerirEmpresas::Form_Resize()
{
    // Resizes that come before loading are skipped; showEvent calls this method itself once the
    // grid is filled.
    if (!m_carregada)
        return;
    const int largura = ui::twips::fromPixelsX(width());
    const int altura = ui::twips::fromPixelsY(height());
    // All measures are in twips. The grid must be placed first, because the buttons below take
    // their positions from it.
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1);
    const int topo = altura - 880;
    const int esquerda = ui::twips::fromPixelsX(MSFG->x());
    const int larguraGrelha = ui::twips::fromPixelsX(MSFG->width());
    // Ok is aligned to the right edge of the grid, the others to the left. With the grid at 100
    // and 8000 wide, Ok starts at 100 + 8000 - 200 - 1455 = 6445, Inserir at 150, Copiar at 1655
    // and the bar at 3160.
    ui::twips::move(*Ok, esquerda + larguraGrelha - 200 - 1455, topo, 1455, 350);
    ui::twips::move(*Inserir, esquerda + 50, topo, 1455, 350);
    ui::twips::move(*Copiar, esquerda + 50 + 1455 + 50, topo, 1455, 350);
    ui::twips::move(*VScroll1, esquerda + 2 * (1455 + 50) + 50, ui::twips::fromPixelsY(MSFG->height()) + 25, 255, 350);
    // 320 twips are held back and the rest is shared out. A grid of 8000 leaves 7680: 5376 for the
    // name and 1152 for each flag. The columns with width 0 are hidden but still hold their text.
    const double w = larguraGrelha - 320;
    const int larguras[kGerirEmpresasColunas] = {0, int(std::lround(0.7 * w)), int(std::lround(0.15 * w)), 0,
                                                 int(std::lround(0.15 * w))};
    for (int c = 0; c < kGerirEmpresasColunas; ++c)
        MSFG->setColWidth(c, larguras[c]);
    FuncoesPublicas::PosicionaBotoes(this, false);
    // The label follows the width of the name column, so this has to come after the column widths.
    // At least 1 pixel is kept for a very narrow window.
    Label->setFixedWidth(std::max(1, ui::twips::toPixelsX(MSFG->ColWidth(ColEmpresa))));
    DesenhaMoldura();
}
