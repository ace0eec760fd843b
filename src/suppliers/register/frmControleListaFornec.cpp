/*
 * Lists the suppliers with the number and average of their evaluations, marks those excluded or
 * closed, and opens a supplier's detail on a double-click. The first show runs Form_Load, which
 * sets the shared folder variables, brings the tables up to date, restores the window's size and
 * loads the grid. Each load replaces m_linhas, and grid row r is its entry r - 1, with one empty
 * row after the last; the double-click relies on this. The shared flag FornecedorAlterado tells,
 * once the detail has closed, whether the list must be read again.
 */
#include "suppliers/register/frmControleListaFornec.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/BasesFirma.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>

#include <cmath>
#include <exception>
#include <memory>

namespace {

// Text number of the warning shown when the suppliers or their evaluations cannot be read.
constexpr int kListaFornecLeituraFalhou = 6228;
// Red has two uses: across the whole row it marks an excluded supplier, and from the name to the
// average one whose evaluations fall short.
constexpr int kListaFornecVermelho = RGB(255, 0, 0);
constexpr int kListaFornecCinzento = RGB(210, 210, 210);
constexpr int kListaFornecSelDetalhe = RGB(128, 128, 0);
constexpr int kListaFornecSelDepois = RGB(128, 128, 128);

const QString kListaFornecApp = QStringLiteral("VidAdud");
const QString kListaFornecSeccao = QStringLiteral("Settings");

} // namespace

frmControleListaFornec::frmControleListaFornec(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleListaFornec"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8346));
    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(204);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });

    MSFG->setCols(NumeroColunas);
    MSFG->setRows(2);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
}

void frmControleListaFornec::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

void frmControleListaFornec::Form_Load()
{
    // Marked as loaded at the start, so that a show event arriving during the load does not begin
    // another.
    m_carregada = true;
    // The sizing and maximizing below can trigger resizes; Form_Resize ignores them until the grid
    // is filled.
    m_aCarregar = true;
    // The folder first, so that the upkeep works on the firm the user is in.
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosFornecimentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModelofornecimentos"));
    // Must come before CarregaFlexGrid, which opens the database read-only and so cannot add a
    // missing table or field.
    VerificaTabelasECampos();
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);

    namespace tw = ui::twips;
    // Stored in twips by closeEvent; 12000 high and 10000 wide when nothing has been saved yet.
    tw::setHeight(*this, settings::GetSettingNumber(kListaFornecApp, kListaFornecSeccao, QStringLiteral("ControleLFH"), 12000));
    tw::setWidth(*this, settings::GetSettingNumber(kListaFornecApp, kListaFornecSeccao, QStringLiteral("ControleLFW"), 10000));
    // Only for a window held in an MDI frame. It first takes the main window's size, or 15000 by
    // 9000 twips while that is not known, and is then maximized.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        tw::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000, AlturaPrincipal > 0 ? AlturaPrincipal : 9000);
        moldura->showMaximized();
    }

    MSFG->setRowHeight(0, 1000);
    MSFG->setColAlignment(colNome, ui::FlexGrid::flexAlignLeftCenter);
    for (int c : {int(colNumero), int(colMedia)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(colLocalidade, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(colEmail, ui::FlexGrid::flexAlignLeftCenter);
    // The fixed alignment concerns the header cells only; the columns of suppliers keep the
    // alignments set above.
    for (int c = colNome; c < NumeroColunas; ++c)
        MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    const std::pair<int, QString> cabecalhos[] = {
        {colCodigo, QStringLiteral("CODIGOCF")},
        {colNome, Linguagens2::Traduz(591)},
        {colNumero, Linguagens2::Traduz(8347)},
        {colMedia, Linguagens2::Traduz(8348) + QStringLiteral("\r\n") + Linguagens2::Traduz(8349)
                       + QStringLiteral("\r\n") + Linguagens2::Traduz(8350)},
        {colLocalidade, Linguagens2::Traduz(8351)},
        {colEmail, Linguagens2::Traduz(8352)},
        {colEspecialidades, Linguagens2::Traduz(8353)}};
    for (const auto &[c, t] : cabecalhos)
        MSFG->setTextMatrix(0, c, t);
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    m_aCarregar = false;
    // Called by hand because the resizes during the load were ignored; the flag has to be cleared
    // first.
    Form_Resize();
}

void frmControleListaFornec::VerificaTabelasECampos()
{
    AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::RegistoFornecedores);
}

void frmControleListaFornec::CarregaFlexGrid()
{
    MSFG->setMousePointer(ui::FlexGrid::flexDefault);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Remembered and put back at the end, so that a caller who has switched redraw off does not
    // find it on again.
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    ACarregarGrelha = true;
    EsqueceRealce();

    bool falhou = false;
    // Both reads go into locals, and m_linhas is replaced only after they have ended, well or
    // badly.
    std::vector<ListaFornecedores::Linha> linhas;
    std::unordered_map<qint64, AvaliacaoFornecedor> avaliacoes;
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        // A database that does not exist yet is no failure: the list is empty and no warning
        // appears.
        if (BasesFirma::Existe(caminho)) {
            db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            linhas = ListaFornecedores::Le(base);
            avaliacoes = AvaliacoesFornecedores::PorFornecedor();
        }
    } catch (const std::exception &e) {
        qWarning() << "frmControleListaFornec: the suppliers could not be read:" << e.what();
        // Also drops suppliers that were read before the evaluations failed. Otherwise they would
        // be listed with empty averages, as if nobody had evaluated them.
        linhas.clear();
        falhou = true;
    }
    m_linhas = std::move(linhas);

    // The header, the suppliers and one empty row below them.
    MSFG->setRows(1);
    // Two suppliers give four rows: the header at 0, the suppliers at 1 and 2, and the empty one
    // at 3. Without suppliers there are two rows.
    MSFG->setRows(int(m_linhas.size()) + 2);
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const ListaFornecedores::Linha &l = m_linhas[i];
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, colCodigo, l.fornecedor ? QString::number(*l.fornecedor) : QString());
        MSFG->setTextMatrix(r, colNome, l.nome);
        // A supplier without a code cannot be matched with evaluations, so its number and average
        // stay empty.
        if (l.fornecedor) {
            const auto it = avaliacoes.find(*l.fornecedor);
            if (it != avaliacoes.end())
                MostraAvaliacaoFornecedor(r, it->second);
        }
        MSFG->setTextMatrix(r, colLocalidade, l.localidade);
        MSFG->setTextMatrix(r, colEmail, l.email);
        MSFG->setTextMatrix(r, colEspecialidades, l.especialidades);
        // Comes after the evaluation, whose black or red would otherwise cover this colour in the
        // cells from the name to the average.
        if (l.excluida || l.encerrada) {
            MSFG->model().changeStyles(r, colNome, r, NumeroColunas - 1, [](ui::FlexCellStyle &s) {
                s.strikethrough = 1;
                s.italic = 1;
            });
            // A supplier both excluded and closed shows as closed.
            marcaLinha(r, l.encerrada ? kListaFornecCinzento : kListaFornecVermelho, NumeroColunas - 1);
        }
    }

    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = false;
    MSFG->setRedraw(redraw);
    // The wait cursor goes before the warning below opens its box.
    QApplication::restoreOverrideCursor();
    MSFG->setVisible(true);
    if (falhou)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kListaFornecLeituraFalhou), MsgBoxCentrada::Aviso);
}

// Colours the cells from the name to colunaFinal, that one included. Only the text colour changes,
// so strike-through and italics set earlier remain.
void frmControleListaFornec::marcaLinha(int linha, int cor, int colunaFinal)
{
    MSFG->model().changeStyles(linha, colNome, linha, colunaFinal, [cor](ui::FlexCellStyle &s) { s.foreColor = cor; });
}

void frmControleListaFornec::MostraAvaliacaoFornecedor(int linha, const AvaliacaoFornecedor &avaliacao)
{
    // Without evaluations there is no average to judge: both cells stay empty and the row keeps
    // its colour.
    if (avaliacao.NumeroAvaliacoes <= 0)
        return;
    MSFG->setTextMatrix(linha, colNumero, QString::number(avaliacao.NumeroAvaliacoes));
    // Black when Cumpre accepts the evaluation and red when it does not, from the name up to the
    // average; the columns after it are left as they are.
    marcaLinha(linha, AvaliacoesFornecedores::Cumpre(avaliacao) ? RGB(0, 0, 0) : kListaFornecVermelho, colMedia);
    MSFG->setTextMatrix(linha, colMedia, FuncoesPublicas::FormataNumero(avaliacao.MediaGlobal, 1));
}

void frmControleListaFornec::Actualizar()
{
    CarregaFlexGrid();
    // The load only puts back the redraw state it found, so a refresh switches it on explicitly.
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControleListaFornec::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colNome, colNome);
}

void frmControleListaFornec::Ok_Click()
{
    close();
}

void frmControleListaFornec::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Zeroed to mark the key as used, since the window is closing and the base handler is
        // skipped.
        KeyCode = 0;
        close();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmControleListaFornec::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    // The header and the empty row below the list open nothing, nor does a row without a code.
    if (linha < 1 || linha > int(m_linhas.size()) || !m_linhas[std::size_t(linha - 1)].fornecedor)
        return;
    // A copy, because a reload while the modal detail is open would replace m_linhas.
    const ListaFornecedores::Linha fornecedor = m_linhas[std::size_t(linha - 1)];
    const QString detalhe = QStringLiteral("frmControleListaFornecDetalhe");
    if (!WindowRegistry::isRegistered(detalhe)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    MSFG->setBackColorSel(kListaFornecSelDetalhe);
    MSFG->select(linha, 0, linha, NumeroColunas - 1);
    // Only a change made in this detail reloads the list.
    FornecedorAlterado = false;
    {
        // The QPointer notices if the detail deletes itself on closing; the delete below then gets
        // null and does nothing.
        QPointer<ChildWindow> janela(WindowRegistry::create(detalhe));
        if (janela) {
            // The supplier must be set before runModal, which returns only when the detail has
            // closed.
            janela->setProperty("Fornecedor", *fornecedor.fornecedor);
            janela->setWindowTitle(fornecedor.nome);
            ui::dialogHost().runModal(*janela);
            delete janela.data();
        }
    }
    MSFG->setBackColorSel(kListaFornecSelDepois);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    // The flag was cleared just before the detail opened, so a change made elsewhere earlier does
    // not cause a reload here.
    if (FornecedorAlterado)
        CarregaFlexGrid();
}

bool frmControleListaFornec::event(QEvent *evento)
{
    // Before the first load there is nothing to select, and the event goes straight on to the base
    // class.
    if (evento->type() == QEvent::WindowActivate && m_carregada && MSFG->Rows() > 1) {
        MSFG->setCol(colNome);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

void frmControleListaFornec::closeEvent(QCloseEvent *evento)
{
    JanelaGrelha::closeEvent(evento);
    // A window that was never shown has not yet taken the stored size; saving its own would
    // overwrite the user's.
    if (!evento->isAccepted() || !m_carregada)
        return;
    settings::SaveSetting(kListaFornecApp, kListaFornecSeccao, QStringLiteral("ControleLFH"), QString::number(ui::twips::height(*this)));
    settings::SaveSetting(kListaFornecApp, kListaFornecSeccao, QStringLiteral("ControleLFW"), QString::number(ui::twips::width(*this)));
}

void frmControleListaFornec::Form_Resize()
{
    // Skips resizes that arrive before or during the load; Form_Load makes up for them with a call
    // at its end.
    if (m_aCarregar || !m_carregada)
        return;
    namespace tw = ui::twips;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    // In a window 9000 twips high and 15000 wide, the button is put at 8500 from the top and 13300
    // from the left, before PosicionaBotoes runs.
    tw::setTop(*Ok, altura - 800 + 300);
    tw::setLeft(*Ok, largura - 1700);
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // One share per column, by index, so a change in the order of the columns must be made here
    // too. The shares add up to 1: of 10000 usable twips the first visible column gets 3500. A
    // share of 0 hides its column, and unlike the other grids there is no minimum width.
    const double partes[NumeroColunas] = {0, 0.35, 0.10, 0.10, 0, 0.20, 0.20, 0.05};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    FuncoesPublicas::PosicionaBotoes(this, true);
    // Puts back the state found on entry, which may have been off.
    MSFG->setRedraw(redraw);
    DesenhaMoldura();
}
