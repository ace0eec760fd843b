#include "purchasing/versions/frmMapaVersoes.h"

#include "budget/engine/AvisoCiclos.h"
#include "common/gravacao/FalhaLivro.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/office/Workbook.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "purchasing/maps/EdicaoMapa.h"
#include "purchasing/versions/FicheiroVersoes.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "platform/ui/KeyCodes.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>
#include <memory>

using namespace ColunasMapa;

namespace {

constexpr int kVersoesArtigoInexistente = 5884;
constexpr int kVersoesBotao = 5885;
constexpr int kVersoesBotaoDica = 5891;
constexpr int kVersoesSemAdjudicada = 5886;
constexpr int kVersoesFicheiroExiste = 5887;
constexpr int kVersoesCriarAuto = 5888;
constexpr int kVersoesCriarAutoDica = 5889;
constexpr int kVersoesTituloAutos = 5890;
constexpr int kVersoesExportar = 4118;
constexpr int kVersoesLivroExiste = 5538;
constexpr int kVersoesLivroFalhou = 5359;
constexpr int kVersoesBloqueado = 506;
// While the cursor is among the versions, the budget part and the first observation column stay
// on the left.
constexpr int kVersoesColunasFixas = 20;
// Selections of this many rows apart or more take a typed value into the edited row only.
constexpr int kVersoesLinhasSeleccao = 5;
constexpr int kVersoesSeparador = 10;

// Each version takes three columns, so its value column lies a multiple of three from the first
// one: offsets 0, 3 and 6 match, 1 and 5 do not.
bool versoesColunaValor(int coluna)
{
    return coluna >= colPrecoProposta(0) && (coluna - colPrecoProposta(0)) % 3 == 0;
}

// The same step of three, counted from ColunasFixas, where the first version's observation column
// stands.
bool versoesColunaObs(int coluna)
{
    return coluna >= ColunasFixas && (coluna - ColunasFixas) % 3 == 0;
}

// Columns a copy takes: the budget figures and the versions, never the keys, the direct price
// or the observations.
bool versoesColunaCopiada(int coluna)
{
    if (coluna >= colArtOrcamento && coluna <= colPrecoArtigoOrcamento)
        return coluna != colPrecoDirectoOrcamento;
    // Among the versions only the observation is left out, so a version's value and total are both
    // copied.
    return coluna >= colArtCompra && !versoesColunaObs(coluna);
}

} // namespace

// Creates and connects the controls without captions, which Form_Load sets once the window's own
// data is known. The printing button stays disabled and has no click handler.
frmMapaVersoes::frmMapaVersoes(QWidget *parent)
    // Beyond the first version's value column, the budget part and that observation column stay.
    : JanelaMapa(QStringLiteral("frmMapaVersoes"), kVersoesColunasFixas, kVersoesColunasFixas + 1, parent)
{

    Empresas = new QPushButton(this);
    Empresas->setObjectName(QStringLiteral("Empresas"));
    Ok = new QPushButton(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    CriarAuto = new QPushButton(this);
    CriarAuto->setObjectName(QStringLiteral("CriarAuto"));
    ExportarExcel = new QPushButton(this);
    ExportarExcel->setObjectName(QStringLiteral("ExportarExcel"));
    ImprimirMComp = new QPushButton(this);
    ImprimirMComp->setObjectName(QStringLiteral("ImprimirMComp"));
    ImprimirMComp->setEnabled(false);
    BotaoDefault = new QPushButton(this);
    BotaoDefault->setObjectName(QStringLiteral("default"));
    BotaoDefault->setFocusPolicy(Qt::NoFocus);
    BotaoDefault->hide();
    pic5 = new CaixaImagem(QColor(0, 128, 0), this);
    pic5->setObjectName(QStringLiteral("pic5"));
    pic5->hide();
    // The selection sum stays on the window, beside its exit button; the standard style makes it
    // bold and orange by its name.
    soma = new QLabel(this);
    soma->setObjectName(QStringLiteral("soma"));
    soma->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    connect(Empresas, &QPushButton::clicked, this, [this] { Empresas_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(CriarAuto, &QPushButton::clicked, this, [this] { CriarAuto_Click(); });
    connect(ExportarExcel, &QPushButton::clicked, this, [this] { ExportarExcel_Click(); });
    // This hidden button takes no focus itself: its click only sends the focus back to the body
    // grid.
    connect(BotaoDefault, &QPushButton::clicked, this, [this] { MSFG->setFocus(Qt::OtherFocusReason); });
    // A double-click on the header does the same as the versions button.
    connect(MSFG2, &ui::FlexGrid::DblClick, this, [this] { Empresas_Click(); });

    // Only the versions' value cells take typing; the column is set as each edit starts.
    PrimeiraColunaEditavel = 1;
    // A last column below the first makes the standing range empty, leaving PreparaEdicao to open
    // one column at a time.
    UltimaColunaEditavel = 0;
}

void frmMapaVersoes::Form_Load()
{
    // While this is set Form_Resize returns at once, so the maximizing further down does not lay
    // out a window still being filled.
    ACarregarJanela = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(351) + QStringLiteral(": ") + EsteMapa);
    Empresas->setText(Linguagens2::Traduz(kVersoesBotao));
    Empresas->setToolTip(Linguagens2::Traduz(kVersoesBotaoDica));
    Ok->setText(Linguagens2::Traduz(204));
    CriarAuto->setText(Linguagens2::Traduz(kVersoesCriarAuto));
    CriarAuto->setToolTip(Linguagens2::Traduz(kVersoesCriarAutoDica));
    ExportarExcel->setText(Linguagens2::Traduz(kVersoesExportar));
    ImprimirMComp->setText(Linguagens2::Traduz(110));
    ImprimirMComp->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    AutoActual = 1;
    Label->hide();
    CarregaFlexGrid();
    // Told on opening only: Actualizar loads the map again without repeating the warning.
    if (!m_modelo.ciclos().empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(m_modelo.ciclos()), MsgBoxCentrada::Aviso);
    // A map without lines has no body row that could be selected.
    if (MSFG->Rows() > PrimeiraLinhaCorpo)
        MSFG->select(PrimeiraLinhaCorpo, colArtOrcamento, PrimeiraLinhaCorpo, colArtOrcamento);
    Congela(false);
    ColunaAnterior = MSFG->Col();
    // Applies only when the window sits in an MDI frame; shown in any other way it keeps its size.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
    ACarregarJanela = false;
}

void frmMapaVersoes::CarregaFlexGrid()
{
    try {
        // A failed load is reported and the filling below still runs, with whatever the model then
        // holds.
        m_modelo.Carrega(DbOrcamento, MapaComparativoID, ModeloMapaComparativo::Variante::Versoes);
    } catch (const std::exception &erro) {
        Falhou(erro);
    }
    PreencheGrelhas(m_modelo, *MSFG, *MSFG2, Opcoes());
    MSFG2->setRowHeight(LinhaGruposCabecalho, 500);
    EsqueceRealce();
    ProgressBar1->hide();
}

void frmMapaVersoes::Actualizar()
{
    // Nothing to refresh before the first load is complete.
    if (!m_carregada)
        return;
    // Drawing stays off on both grids until the position is back, so the user does not see the
    // refill; every path from here must turn it on again.
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    UltimoAuto = 1;
    // Cursor and scroll position are taken before the refill, which replaces the rows they refer
    // to.
    const int linha = MSFG->Row();
    const int topo = MSFG->TopRow(), coluna = MSFG->Col(), esquerda = MSFG->LeftCol();
    CarregaFlexGrid();
    // Widths come before heights, because the row heights depend on how the description wraps in
    // its column.
    DefineLargurasColunas();
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, colDescricaoOrcamento, *Label, &m_alturas);
    // Put back once widths and heights are final, as the scroll position depends on both.
    RepoePosicao(linha, coluna, topo, esquerda);
    // An edit box left open would lie over a cell whose content has just been replaced.
    TXT->hide();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    MSFG->setRedraw(true);
    MSFG2->setRedraw(true);
    // The frame and the separators follow cell positions, so they are placed last.
    DesenhaMoldura();
    PosicionaSeparadores();
}

// ---- Layout --------------------------------------------------------------------------------

void frmMapaVersoes::Form_Resize()
{
    // Resize events arrive before and during loading too, when the grids are not ready to be
    // measured.
    if (!m_carregada || ACarregarJanela)
        return;
    namespace tw = ui::twips;
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    tw::setTop(*MSFG2, 0);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, MSFG2, 2, 1, true);
    tw::setHeight(*MSFG2, 1575);
    // The body starts 30 twips below the top of the header's last row, so it must be placed after
    // the header has its final top.
    tw::setTop(*MSFG, tw::top(*MSFG2) + MSFG2->RowPos(LinhasCabecalho - 1) + 30);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, MSFG2, 1, 1, true);
    // The header is taller than the part meant to show: the body, raised above it, covers the
    // rest.
    MSFG->raise();
    // The buttons are 300 twips high and start 380 above the bottom edge, which leaves 80 below
    // them.
    const int fundo = altura - 380;
    tw::move(*Empresas, 0, fundo, 1455, 300);
    tw::move(*CriarAuto, 1560, fundo, 2415, 300);
    tw::move(*ExportarExcel, 4080, fundo, 1815, 300);
    tw::move(*ImprimirMComp, 6000, fundo, 1215, 300);
    // The exit button ends where the grid ends: its left edge is the grid's right edge less its
    // own width of 1095.
    tw::move(*Ok, tw::left(*MSFG) + tw::width(*MSFG) - 1095, fundo, 1095, 300);
    // Comes after Ok is moved and before the progress bar, which takes its height on the window
    // from soma.
    PosicionaSoma();
    tw::move(*ProgressBar1, tw::left(*Ok), tw::top(*soma) - 100, tw::width(*Ok) + 100, 90);

    DefineLargurasColunas();
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, colDescricaoOrcamento, *Label, &m_alturas);
    FuncoesPublicas::PosicionaBotoes(this, true);
    MSFG->setRowHeight(1, 0);
    // The row is selected again only if it is a body row, and a block selection shrinks to its
    // current cell.
    if (linha >= PrimeiraLinhaCorpo && linha < MSFG->Rows())
        MSFG->select(linha, coluna, linha, coluna);
    MSFG->setScrollBars(ui::FlexGrid::flexScrollBarBoth);
    // The header scrolls with the body, never by itself.
    MSFG2->setScrollBars(ui::FlexGrid::flexScrollBarNone);
    pic5->show();
    PosicionaSeparadores();
    MSFG->setRedraw(true);
    MSFG2->setRedraw(true);
    DesenhaMoldura();
}

void frmMapaVersoes::DefineLargurasColunas()
{
    LargurasVersoes(m_modelo, *MSFG, *MSFG2);
    MSFG2->setRowHeight(LinhaGruposCabecalho, 500);
    // Label measures the wrapped descriptions for AjustaAlturaLinhas, so its width must follow the
    // column before that call. It is 100 twips narrower, and never negative when the column is
    // hidden.
    ui::twips::setWidth(*Label, std::max(0, MSFG->ColWidth(colDescricaoOrcamento) - 100));
    ColunaAnterior = colPrecoProposta(0);
}

OpcoesGrelhasMapa frmMapaVersoes::Opcoes() const
{
    return {EsteMapa, true};
}

void frmMapaVersoes::PosicionaSeparadores()
{
    // Marks the right edge of the purchase quantity; a grid without that column has no such edge
    // to ask for.
    if (MSFG->Cols() > colQuantidadeCompra)
        ColocaBarra(*pic5, MSFG->ColPos(colQuantidadeCompra) + MSFG->ColWidth(colQuantidadeCompra), kVersoesSeparador, true);
    // Hidden versions get no separator.
    ColocaSeparadores(true);
}

void frmMapaVersoes::PosicionaSoma()
{
    namespace tw = ui::twips;
    // With Ok at 9000 and a sum 1200 wide, the sum starts at 7700, leaving a gap of 100. The place
    // depends on the sum's current width.
    tw::setTop(*soma, tw::top(*Ok));
    tw::setLeft(*soma, tw::left(*Ok) - tw::width(*soma) - 100);
}

void frmMapaVersoes::MouseWheel(int keys, int rotation, int x, int y)
{
    // The base class scrolls the body first; the header then copies its left column and the
    // separators move to the new cell positions.
    JanelaGrelha::MouseWheel(keys, rotation, x, y);
    MSFG2->setLeftCol(MSFG->LeftCol());
    PosicionaSeparadores();
}

// ---- Editing -------------------------------------------------------------------------------

bool frmMapaVersoes::RecusaBloqueado() const
{
    // Two separate reasons refuse a write: the budget is marked as blocked, or its database is
    // read-only. The callers ask this only once there is a real change to store, so the message
    // does not appear for an edit that changes nothing.
    if (!OrcamentoBloqueado && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersoesBloqueado), MsgBoxCentrada::Aviso);
    return true;
}

const ModeloMapaComparativo::Linha *frmMapaVersoes::LinhaModelo(int linha) const
{
    const std::size_t i = std::size_t(linha - PrimeiraLinhaCorpo);
    // The row test is what makes the conversion above harmless: a header row gives a negative
    // difference, which wraps to a huge index. The pointer returned leads into the model and must
    // not be kept across a reload.
    if (linha < PrimeiraLinhaCorpo || i >= m_modelo.linhas().size())
        return nullptr;
    return &m_modelo.linhas()[i];
}

void frmMapaVersoes::PreparaEdicao()
{
    const int c = MSFG->Col();
    // Outside the value columns this is 0, so a column opened by an earlier edit does not stay
    // editable.
    ColunaExtra1 = versoesColunaValor(c) ? c : 0;
    // From row 10, a selection reaching row 14 is 4 apart and may take the value in all its rows;
    // one reaching row 15 is 5 apart and changes the edited row only. The direction of the
    // selection does not matter.
    GravaApenasLinhaEdicao = std::abs(MSFG->RowSel() - MSFG->Row()) >= kVersoesLinhasSeleccao;
}

void frmMapaVersoes::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (CorpoVazio())
        return;
    if (Shift == ui::vbCtrlMask && KeyCode == ui::vbKeyC) {
        // A key handled here is set to 0, so nothing that reads KeyCode afterwards acts on it a
        // second time.
        KeyCode = 0;
        Copiar();
        return;
    }
    if (Shift == ui::vbCtrlMask && KeyCode == ui::vbKeyV) {
        KeyCode = 0;
        colar();
        return;
    }
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        // Escape in the grid closes the window, the same way as the exit button.
        Ok_Click();
        return;
    }
    // Delete clears nothing here: a value is removed by typing 0.
    if (KeyCode == ui::vbKeyDelete) {
        KeyCode = 0;
        return;
    }
    // Must come before the base handler, which may start an edit and needs the column already set.
    PreparaEdicao();
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmMapaVersoes::MSFG_KeyPress(int &KeyAscii)
{
    if (CorpoVazio())
        return;
    // Typing can start an edit as well, so the column is settled here too.
    PreparaEdicao();
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

bool frmMapaVersoes::GravaCelula(int linha, int coluna, const QString &texto)
{
    // The result tells whether the edit is finished: true when the value was stored or there was
    // nothing to store, false when it was refused or failed.
    const ModeloMapaComparativo::Linha *l = LinhaModelo(linha);
    const int k = PropostaDaColuna(coluna);
    if (!l || !versoesColunaValor(coluna) || k < 0 || k >= int(m_modelo.propostas().size()))
        return true;
    // An emptied cell keeps the stored value, and text left as it was shown (an observation
    // standing in the cell among them) is no value typed: nothing is written.
    if (texto.trimmed().isEmpty() || texto == MSFG->TextMatrix(linha, coluna))
        return true;
    // Asked after the tests for an unchanged text, so leaving a cell as it was brings no warning
    // even on a blocked budget.
    if (RecusaBloqueado())
        return false;
    const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(texto);
    // Text that cannot be evaluated as a number is refused before anything is written.
    if (!valor)
        return false;
    const std::size_t i = std::size_t(linha - PrimeiraLinhaCorpo);
    try {
        // The lambda gives a stored value as text: null and 0 both become empty, and other numbers
        // go through NumeroComoTexto.
        if (!GravaPrecoProposta(i, k, *valor,
                                [](const db::Value &v) { return v.isNull() || v.toDouble() == 0 ? QString() : NumeroComoTexto(v.toDouble()); }))
            return false;
    } catch (const std::exception &erro) {
        Falhou(erro);
        return false;
    }
    return true;
}

void frmMapaVersoes::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colDescricaoOrcamento, colDescricaoOrcamento);
}

// ---- Copy and paste ------------------------------------------------------------------------

void frmMapaVersoes::Copiar()
{
    if (CorpoVazio())
        return;
    // A selection dragged upwards or to the left has its end before its start, so both corners are
    // put in order.
    const int r1 = std::min(MSFG->Row(), MSFG->RowSel()), r2 = std::max(MSFG->Row(), MSFG->RowSel());
    const int c1 = std::min(MSFG->Col(), MSFG->ColSel()), c2 = std::max(MSFG->Col(), MSFG->ColSel());
    QString texto;
    for (int r = r1; r <= r2; ++r) {
        // Two line breaks leave an empty line between rows, the same spacing the exported workbook
        // has.
        if (r > r1)
            texto += QStringLiteral("\r\n\r\n");
        for (int c = c1; c <= c2; ++c) {
            if (!versoesColunaCopiada(c))
                continue;
            texto += MSFG->TextMatrix(r, c);
            if (c != c2)
                texto += QLatin1Char('\t');
        }
    }
    // A selection with no copied column in it gives no text, and the clipboard then keeps what it
    // had.
    if (!texto.isEmpty()) {
        m_blocoCopiado = texto;
        QGuiApplication::clipboard()->setText(texto);
    }
    // The paste repeats the current cell only, whatever the block was.
    ColunaCopiada = MSFG->Col();
    TextoCopiado = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
}

void frmMapaVersoes::colar()
{
    // The paste works only in the column the copy came from, so a text cannot land among values of
    // another kind; the key columns up to colMapaUnidoID are refused as well.
    if (CorpoVazio() || ColunaCopiada <= colMapaUnidoID || MSFG->Col() != ColunaCopiada)
        return;
    // The target cell and the text are set first because registar receives neither as an argument.
    LinhaEdicao = MSFG->Row();
    ColunaEdicao = MSFG->Col();
    TXT->setText(TextoCopiado);
    registar(0, 0);
}

// ---- Double-click: a version's observation or the article's composition -------------------

void frmMapaVersoes::MSFG_DblClick()
{
    if (CorpoVazio())
        return;
    // Remembered because the dialogs below move the selection or reload the grid, and the column
    // is put back afterwards.
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    if (linha < PrimeiraLinhaCorpo)
        return;
    // Columns from ColunasFixas on belong to the versions; those before it describe the budget
    // article.
    if (coluna >= ColunasFixas)
        ObservacaoVersao(linha, coluna);
    else
        ComporArtigo(linha);
    MSFG->setCol(coluna);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmMapaVersoes::ObservacaoVersao(int linha, int coluna)
{
    const int k = PropostaDaColuna(coluna);
    const ModeloMapaComparativo::Linha *l = LinhaModelo(linha);
    if (!l || k < 0 || k >= int(m_modelo.propostas().size()))
        return;
    // Selects the version's three columns, from observation to total, so the user sees which one
    // the dialog is about.
    MSFG->select(linha, colObsProposta(k), linha, colTotalProposta(k));
    // A line with no entry for this version starts from an empty observation.
    const QString antes = std::size_t(k) < l->propostas.size() ? l->propostas[std::size_t(k)].observacao : QString();
    const std::optional<QString> obs = DialogosPropostas::PedeObservacao(antes);
    // Cancel writes nothing; an accepted observation is all that is stored.
    if (!obs || *obs == antes || RecusaBloqueado())
        return;
    const std::size_t i = std::size_t(linha - PrimeiraLinhaCorpo);
    try {
        GravaObservacaoProposta(i, k, *obs);
    } catch (const std::exception &erro) {
        Falhou(erro);
    }
}

void frmMapaVersoes::ComporArtigo(int linha)
{
    const ModeloMapaComparativo::Linha *l = LinhaModelo(linha);
    if (!l)
        return;
    // The row names its article by ID: a row whose article is gone has nothing to compose.
    if (!l->artigoExiste) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersoesArtigoInexistente), MsgBoxCentrada::Aviso);
        return;
    }
    const QString editor = QStringLiteral("frmArtgActvRec");
    // Checked before the database is read, so without the editor the user is told at once.
    if (!WindowRegistry::isRegistered(editor)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    double margem = 1, precoDirecto = 0;
    QString tipo;
    try {
        // The left join keeps an article that has no direct-price type; its name then comes back
        // null.
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT a.Margem, a.PrecoDirecto, p.Nome FROM Artigos a "
                                                       "LEFT JOIN PrecosDirectos p ON p.ID = a.TipoPrecoDirecto WHERE a.ID = ?"),
                         {db::Value(l->artigoID)});
        // artigoExiste dates from the last load, so the article may have been deleted since and
        // the query can still find nothing.
        if (!rs.next()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersoesArtigoInexistente), MsgBoxCentrada::Aviso);
            return;
        }
        // A null margin becomes 1, the factor that changes nothing.
        margem = rs.isNull(0) ? 1 : rs.toDouble(0);
        // Turned from escudos into the display currency: with a divisor of 200.482, a stored
        // 2004.82 is passed on as 10.
        precoDirecto = rs.isNull(1) ? 0 : rs.toDouble(1) / DivisorMoeda;
        // The type goes along only with a price: when the price is null the name is left empty,
        // whatever the join found.
        tipo = rs.isNull(1) ? QString() : rs.toText(2);
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    {
        // The pointer owns the editor, and the enclosing block destroys it before the map is read
        // again.
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(editor));
        if (!janela)
            return;
        // The values are set by property name because only the ChildWindow type is known here. All
        // of them must be in place before CarregaFlexGrid is invoked, and they are copied out of l
        // while the model is still the one it points into.
        janela->setProperty("numerolinhaA", int(l->posicao));
        janela->setProperty("estenumeroartigo", l->artigoID);
        janela->setProperty("descricao", l->descricao);
        janela->setProperty("Art", l->art);
        janela->setProperty("quantidadeartigo", l->quantidade.value_or(0));
        janela->setProperty("quantidadeUN", l->unidade);
        janela->setProperty("Margem", margem);
        janela->setProperty("PrecoDirecto", precoDirecto);
        janela->setProperty("tipoprecodirecto", tipo);
        janela->setProperty("DeMapaComparativo", false);
        // The map prices the budget's own tables: the editor works on them too.
        janela->setProperty("DeMapaVersoes", true);
        janela->setProperty("ACarregar", true);
        QMetaObject::invokeMethod(janela.get(), "CarregaFlexGrid");
        ui::dialogHost().runModal(*janela);
    }
    // The editor changes activities other articles may share: every row's cost, product and total
    // is read again, not only this row's, so no line keeps a cost its composition no longer has.
    Actualizar();
}

// ---- Versions and closing ------------------------------------------------------------------

void frmMapaVersoes::Empresas_Click()
{
    if (!m_carregada)
        return;
    // A false result means the dialog could not be offered, so there is nothing to read again.
    if (!DialogosPropostas::GereEmpresas(MapaComparativoID, true)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // Versions may have been renamed, added, hidden or awarded: the map is read again.
    Actualizar();
}

void frmMapaVersoes::Ok_Click()
{
    GuardaTamanhoEFecha();
}

// ---- Measurement file and workbook ---------------------------------------------------------

void frmMapaVersoes::CriarAuto_Click()
{
    // A negative index means no version has been awarded, and without one there are no prices to
    // write.
    const int versao = m_modelo.propostaAdjudicada();
    if (versao < 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersoesSemAdjudicada), MsgBoxCentrada::Ok);
        return;
    }
    // The name proposed lies in the budget file's folder: a map called "Telhado" gives "Autos -
    // Telhado.aut".
    const QString proposto =
        QFileInfo(CaminhoOrcamento).absoluteDir().filePath(QStringLiteral("Autos - ") + EsteMapa + QStringLiteral(".aut"));
    const std::optional<QString> caminho =
        ui::dialogHost().saveFile(Linguagens2::Traduz(kVersoesTituloAutos), proposto, QStringLiteral(" (*.aut)|*.aut"));
    if (!caminho || caminho->isEmpty())
        return;
    // An existing measurement file is refused outright, with no offer to replace it.
    // CriaFicheiroAutos tests again and throws, which covers a file that appears in between.
    if (QFileInfo::exists(*caminho)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kVersoesFicheiroExiste), MsgBoxCentrada::Aviso);
        return;
    }
    try {
        // Takes the model as last loaded, so the file carries the values the window is working
        // with.
        FicheiroVersoes::CriaFicheiroAutos(m_modelo, versao, EsteMapa, *caminho);
    } catch (const std::exception &erro) {
        Falhou(erro);
    }
}

void frmMapaVersoes::ExportarExcel_Click()
{
    std::optional<QString> caminho =
        ui::dialogHost().saveFile(Linguagens2::Traduz(9601), EsteMapa, QStringLiteral(" (*.xlsx)|*.xlsx"));
    if (!caminho || caminho->isEmpty())
        return;
    // Completed before the test below, so that the existence check is made on the name really
    // written: "mapa" becomes "mapa.xlsx", while "MAPA.XLSX" stays as it is.
    if (!caminho->endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        *caminho += QStringLiteral(".xlsx");
    // Unlike the measurement file, an existing workbook may be replaced, but only after an
    // explicit yes.
    if (QFileInfo::exists(*caminho)
        && MsgBoxCentrada::MostraMensagem(*caminho + QStringLiteral(": ") + Linguagens2::Traduz(kVersoesLivroExiste), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        FicheiroVersoes::ExportaLivro(m_modelo, *caminho);
    } catch (const office::WorkbookError &e) {
        MsgBoxCentrada::MostraMensagem(FalhaLivro::TextoGravacao(kVersoesLivroFalhou, *caminho, e), MsgBoxCentrada::Aviso);
    }
}
