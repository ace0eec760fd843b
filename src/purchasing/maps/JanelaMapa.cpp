/*
 * Keeps two grids working as one map, MSFG2 for the header and MSFG for the body, with coloured
 * bars between proposals. A move in the body arrives at MSFG_SelChange, which aligns the header,
 * steps over hidden columns, freezes or frees the first columns, and then refreshes the sum, the
 * bars and the frame. m_naSeleccao marks moves made by the code itself so that they are not
 * handled again, and ColunaAnterior tells the direction of travel. Edits leave through registar to
 * GravaCelula; the proposal saves end in AposGravacao, which redraws the rows the model names or
 * refreshes the map after a refusal.
 */
#include "purchasing/maps/JanelaMapa.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/RegistoMapasComparativos.h"

#include <QLineEdit>
#include <QStringList>
#include <QShowEvent>
#include <QMdiSubWindow>

#include <cmath>

using namespace ColunasMapa;

namespace {

// Thickness of a separator bar in twips.
constexpr int kJanelaMapaSeparador = 10;

// Columns whose sum is money and shows with two decimals; the quantities show as they add up.
bool janelaMapaColunaValor(int coluna)
{
    if (coluna == colPrecoComp || coluna == colTotalComp)
        return true;
    // Past the fixed columns each proposal takes three, the first being its observation. Offset 3
    // leaves remainder 0 and is not money; offsets 4 and 5 leave 1 and 2 and are.
    return coluna >= ColunasFixas && (coluna - ColunasFixas) % 3 != 0;
}

} // namespace

JanelaMapa::JanelaMapa(const QString &formName, int colunasCongeladas, int primeiraCongelada, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_colunasCongeladas(colunasCongeladas)
    , m_primeiraCongelada(primeiraCongelada)
{
    MSFG2 = new ui::FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG2->setAllowUserResizing(true);
    // The header takes the focus by click only, so Tab does not stop on it.
    MSFG2->setFocusPolicy(Qt::ClickFocus);
    MSFG->raise();
    // The header's column borders are dragged by the user; the body follows at once.
    connect(MSFG2, &ui::FlexGrid::ColumnResized, this, [this](int coluna) { MSFG2_ColumnResized(coluna); });
}

bool JanelaMapa::CorpoVazio() const
{
    return MSFG->Rows() <= PrimeiraLinhaCorpo;
}

void JanelaMapa::Congela(bool congelar)
{
    // Both grids must have the same number of fixed columns, or header and body would scroll out
    // of line. Each is set only when its count differs.
    const int fixas = congelar ? m_colunasCongeladas : 0;
    if (MSFG->FixedCols() != fixas)
        MSFG->setFixedCols(fixas);
    if (MSFG2->FixedCols() != fixas)
        MSFG2->setFixedCols(fixas);
}

void JanelaMapa::Falhou(const std::exception &erro) const
{
    MsgBoxCentrada::MostraMensagem(RegistoMapasComparativos::TextoFalhaEscrita(erro), MsgBoxCentrada::Aviso);
}

// Gathers the row's identifiers and its values as last read, the form in which EdicaoMapa takes a
// row to save. An index past the end gives a default row.
EdicaoMapa::LinhaMapa JanelaMapa::LinhaDoModelo(std::size_t i) const
{
    EdicaoMapa::LinhaMapa l;
    if (i >= m_modelo.linhas().size())
        return l;
    const auto &m = m_modelo.linhas()[i];
    l.adicional = m.tipo == ModeloMapaComparativo::TipoLinha::LinhaAdicional;
    l.registoID = m.registoID;
    l.artigoID = m.artigoID;
    l.linhaID = m.linhaID;
    l.guardados = m.guardados;
    return l;
}

// Pairs the price's record with the price as last read. A row or proposal out of range gives an
// empty pair.
EdicaoMapa::PrecoLido JanelaMapa::PrecoLidoDe(std::size_t i, int k) const
{
    if (i >= m_modelo.linhas().size() || k < 0 || std::size_t(k) >= m_modelo.linhas()[i].propostas.size())
        return {};
    const auto &p = m_modelo.linhas()[i].propostas[std::size_t(k)];
    return {p.registoPreco, p.precoGuardado};
}

EdicaoMapa::PrecoLido JanelaMapa::ObservacaoLidaDe(std::size_t i, int k) const
{
    if (i >= m_modelo.linhas().size() || k < 0 || std::size_t(k) >= m_modelo.linhas()[i].propostas.size())
        return {};
    const auto &p = m_modelo.linhas()[i].propostas[std::size_t(k)];
    return {p.registoObs, p.obsGuardada};
}

// Joins the column's group and title from the header, leaving out blanks and repeats: "A" over
// "Price" reads "A - Price", while "A" over "A" reads just "A".
QString JanelaMapa::RotuloColuna(int coluna) const
{
    QStringList partes;
    for (const int r : {LinhaGruposCabecalho, LinhaTitulosCabecalho}) {
        const QString t = MSFG2->TextMatrix(r, coluna).trimmed();
        if (!t.isEmpty() && !partes.contains(t))
            partes << t;
    }
    return partes.join(QStringLiteral(" - "));
}

std::vector<MensagemGravacao::Campo> JanelaMapa::CamposProposta(int k, const std::function<QString(const db::Value &)> &mostraPreco) const
{
    const QString proposta = MSFG2->TextMatrix(LinhaGruposCabecalho, colPrecoProposta(k)).trimmed();
    // The names "Preco" and "Obs" identify the fields in the save's result, and the label beside
    // each is what the user reads. mostraPreco may be empty, as it is when an observation is
    // saved.
    return {{QStringLiteral("Preco"), RotuloColuna(colPrecoProposta(k)), mostraPreco},
            {QStringLiteral("Obs"), proposta + QStringLiteral(" - ") + Linguagens2::Traduz(420),
             [](const db::Value &v) { return v.toText().trimmed(); }}};
}

bool JanelaMapa::AposGravacao(const db::SaveResult &gravado, std::size_t i, const std::vector<MensagemGravacao::Campo> &campos)
{
    if (!gravado.saved()) {
        // Another user changed the field or removed its record: said, and the map shows what is stored.
        MensagemGravacao::Avisa(gravado, campos);
        Actualizar();
        return false;
    }
    // The model answers with a list of rows, so the redraw follows that list and not just row i.
    RedesenhaLinhas(m_modelo.RecarregaLinha(DbOrcamento, i));
    return true;
}

// The row and price helpers check their indexes, but the proposal is taken from propostas()
// unchecked, so k must be a valid proposal number here and in GravaObservacaoProposta.
bool JanelaMapa::GravaPrecoProposta(std::size_t i, int k, double preco, const std::function<QString(const db::Value &)> &mostraPreco)
{
    const db::SaveResult gravado = EdicaoMapa::GravaPreco(DbOrcamento, m_modelo.mapa(), LinhaDoModelo(i), PrecoLidoDe(i, k),
                                                          m_modelo.propostas()[std::size_t(k)].empresa, preco);
    return AposGravacao(gravado, i, CamposProposta(k, mostraPreco));
}

bool JanelaMapa::GravaObservacaoProposta(std::size_t i, int k, const QString &obs)
{
    const db::SaveResult gravado = EdicaoMapa::GravaObservacao(DbOrcamento, m_modelo.mapa(), LinhaDoModelo(i), ObservacaoLidaDe(i, k),
                                                               m_modelo.propostas()[std::size_t(k)].empresa, obs);
    return AposGravacao(gravado, i, CamposProposta(k, {}));
}

void JanelaMapa::RedesenhaLinhas(const std::vector<std::size_t> &linhas)
{
    const OpcoesGrelhasMapa opcoes = Opcoes();
    for (const std::size_t i : linhas)
        RedesenhaLinha(m_modelo, *MSFG, *MSFG2, i, opcoes);
    EsqueceRealce();
}

void JanelaMapa::RepoePosicao(int linha, int coluna, int topo, int esquerda)
{
    // The map may have fewer rows than when the position was noted; the last row then stands in.
    if (linha > MSFG->Rows() - 1)
        linha = MSFG->Rows() - 1;
    // Each step below can raise a selection event. With the flag up MSFG_SelChange ignores them,
    // so nothing moves the position while it is being put back.
    m_naSeleccao = true;
    Congela(Congelada(coluna));
    MSFG->setTopRow(topo);
    if (linha >= PrimeiraLinhaCorpo && coluna < MSFG->Cols())
        MSFG->select(linha, coluna, linha, coluna);
    MSFG2->setCol(MSFG->Col());
    // The left column is set after the selection, which may itself scroll the grid. The header
    // then copies the value the body settled on, not the one asked for.
    MSFG->setLeftCol(esquerda);
    MSFG2->setLeftCol(MSFG->LeftCol());
    m_naSeleccao = false;
}

void JanelaMapa::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // The openers set the members before showing the window: the load reads them now, once.
    if (!m_carregada) {
        // Set before loading, so that a show event raised during Form_Load does not start a second
        // load.
        m_carregada = true;
        Form_Load();
        Form_Resize();
    }
}

// ---- Separators ----------------------------------------------------------------------------

void JanelaMapa::ColocaBarra(CaixaImagem &pic, int x, int espessura, bool visivel) const
{
    namespace tw = ui::twips;
    const int esquerda = tw::left(*MSFG);
    // The bar stops at the bottom of the grid, less 265 twips for a horizontal scroll bar, or just
    // below the last row if that is higher. A grid at 1000, 6000 high with the scroll bar, allows
    // 6735; a last row at 2800, 300 high, ends the bar at 4110.
    const int fundoGrelha = tw::top(*MSFG) + tw::height(*MSFG)
                            - ((MSFG->ScrollBars() & ui::FlexGrid::flexScrollBarHorizontal) != 0 ? 265 : 0);
    int fim = fundoGrelha;
    if (MSFG->Rows() > 0) {
        const int ultima = MSFG->Rows() - 1;
        fim = std::min(fundoGrelha, tw::top(*MSFG) + MSFG->RowPos(ultima) + MSFG->RowHeight(ultima) + 10);
    }
    const int topo = tw::top(*MSFG2);
    // The bar is centred on the boundary: x of 500 and a thickness of 10 cover 495 to 505. It
    // starts at the header's top, so one bar crosses both grids.
    tw::move(pic, esquerda + x - espessura / 2, topo, espessura, std::max(0, fim - topo));
    pic.setVisible(visivel && x >= 0 && x <= tw::width(*MSFG));
    pic.raise();
}

void JanelaMapa::ColocaSeparadores(bool soActivas)
{
    const int propostas = int(m_modelo.propostas().size());
    // Bars stand between proposals, so four need three. The pool only grows: if two proposals
    // remain, one bar is used and the loop below hides the others.
    const int precisas = std::max(0, propostas - 1);
    while (int(m_separadores.size()) < precisas) {
        auto *pic = new CaixaImagem(QColor(0, 128, 0), this);
        pic->setObjectName(QStringLiteral("picSeparador%1").arg(m_separadores.size() + 1));
        m_separadores.push_back(pic);
    }
    const int limite = MSFG->Cols() > colQuantidadeCompra ? MSFG->ColPos(colQuantidadeCompra) : 0;
    for (std::size_t i = 0; i < m_separadores.size(); ++i) {
        const int c = colObsProposta(int(i) + 1);
        // Bar i belongs to proposal i + 1, so the first proposal has none. The test against
        // precisas must come first, as it keeps the index into propostas() in range.
        const bool mostra = int(i) < precisas && (!soActivas || m_modelo.propostas()[i + 1].ativo);
        if (!mostra || c >= MSFG->Cols()) {
            m_separadores[i]->hide();
            continue;
        }
        const int x = MSFG->ColPos(c) + MSFG->ColWidth(c);
        // A boundary scrolled under the frozen columns is not shown.
        ColocaBarra(*m_separadores[i], x, kJanelaMapaSeparador, x >= limite);
    }
}

// ---- Header in step ------------------------------------------------------------------------

void JanelaMapa::MSFG2_ColumnResized(int coluna)
{
    if (coluna < 0 || coluna >= MSFG->Cols())
        return;
    // All widths but column 0's are copied, not just the dragged one, so the grids agree even if
    // they differed before.
    for (int c = 1; c < MSFG->Cols() && c < MSFG2->Cols(); ++c)
        MSFG->setColWidth(c, MSFG2->ColWidth(c));
    PosicionaSeparadores();
    DesenhaMoldura();
    // Dragging a border can leave the focus in the header; it goes back to the body, where cells
    // are edited.
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaMapa::MSFG_Scroll()
{
    MSFG2->setLeftCol(MSFG->LeftCol());
    // Frame and bars are placed from column positions, which scrolling changes.
    DesenhaMoldura();
    PosicionaSeparadores();
}

// ---- Selection and pointer -----------------------------------------------------------------

void JanelaMapa::MSFG_SelChange()
{
    // Moves made here raise the event again; they are part of this change.
    if (m_naSeleccao || ACarregarJanela)
        return;
    m_naSeleccao = true;
    struct Fim
    {
        // Lowers the flag on every way out, including the early return below; left up, it would
        // make the window ignore later selection changes.
        bool &f;
        ~Fim() { f = false; }
    } fim{m_naSeleccao};

    // The header may be unable to scroll as far as the body. The body then takes the header's left
    // column, so both show the same columns.
    MSFG2->setLeftCol(MSFG->LeftCol());
    if (MSFG2->LeftCol() != MSFG->LeftCol())
        MSFG->setLeftCol(MSFG2->LeftCol());
    MSFG2->setCol(MSFG->Col());

    int c = MSFG->Col();
    if (MSFG->ColWidth(c) == 0) {
        // Hidden columns are stepped over in the direction of travel, never past the grid's ends.
        const int passo = c > ColunaAnterior ? 1 : -1;
        int n = c;
        // Coming from column 5 onto hidden columns 6 and 7, the move lands on 8; coming back from
        // 8, it lands on 5.
        while (n >= 0 && n < MSFG->Cols() && MSFG->ColWidth(n) == 0)
            n += passo;
        // With no visible column that way, the selection returns to the column it came from.
        if (n < 0 || n >= MSFG->Cols())
            n = ColunaAnterior >= 0 && ColunaAnterior < MSFG->Cols() ? ColunaAnterior : c;
        c = n;
    }
    const bool cruza = Congelada(ColunaAnterior) != Congelada(c);
    if (cruza && CorpoVazio())
        return;
    if (cruza)
        Congela(Congelada(c));
    if (c != MSFG->Col()) {
        // The row range is kept, so a selection of several rows survives the change of column.
        MSFG->select(MSFG->Row(), c, MSFG->RowSel(), c);
        MSFG2->setCol(c);
    }
    // Updated only now, since the direction of travel and the frozen test above need the old
    // value.
    ColunaAnterior = c;

    AposSeleccao();
    MostraSomaColuna();
    PosicionaSeparadores();
    DesenhaMoldura();
}

void JanelaMapa::MostraSomaColuna()
{
    const int c = MSFG->Col();
    const int primeira = std::min(MSFG->Row(), MSFG->RowSel()), ultima = std::max(MSFG->Row(), MSFG->RowSel());
    // A sum is shown only for several rows within one column to the right of the purchase unit;
    // otherwise it is hidden. Without a soma label of its own, the window uses the main window's.
    if (MSFG->ColSel() != c || c <= colUnidadeCompra || primeira == ultima) {
        if (soma)
            soma->hide();
        else
            JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    const bool valor = janelaMapaColunaValor(c);
    qint64 centimos = 0;
    double total = 0;
    for (int r = std::max(primeira, PrimeiraLinhaCorpo); r <= ultima && r < MSFG->Rows(); ++r) {
        const std::optional<double> v = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, c));
        if (!v)
            continue;
        // Money is added in whole cents to avoid binary fractions: 0.10 and 0.20 add as 10 and 20
        // and show 0.30. A value that cannot be turned into cents adds nothing, and cells that
        // hold no number are skipped.
        if (valor)
            centimos += FuncoesPublicas::EmUnidades(*v, 2).value_or(0);
        else
            total += *v;
    }
    const QString texto = valor ? FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2) : NumeroComoTexto(total);
    const QString legenda = Linguagens2::Traduz(353) + QStringLiteral("= ") + texto;
    if (!soma) {
        JanelaPrincipal::MostraSoma(legenda, true);
        return;
    }
    soma->setText(legenda);
    soma->adjustSize();
    soma->show();
    // The label grows leftwards from its place beside the exit button.
    PosicionaSoma();
}

void JanelaMapa::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    MSFG2->setLeftCol(MSFG->LeftCol());
    MSFG2->setCol(MSFG->Col());
    const int m = MSFG->colAt(ui::twips::toPixelsX(x));
    const int linha = MSFG->rowAt(ui::twips::toPixelsY(y));
    // A press outside the columns leaves ColunaAnterior as it was.
    if (m < 0)
        return;
    if (Congelada(ColunaAnterior) != Congelada(m)) {
        if (CorpoVazio())
            return;
        // A click across the frozen edge freezes or frees the first columns and takes the cell.
        m_naSeleccao = true;
        Congela(Congelada(m));
        // The cell was worked out before the freeze, which may shift the columns under the
        // pointer, so the pressed cell is selected explicitly.
        if (linha >= PrimeiraLinhaCorpo && linha < MSFG->Rows())
            MSFG->select(linha, m, linha, m);
        MSFG2->setCol(m);
        m_naSeleccao = false;
        DesenhaMoldura();
        PosicionaSeparadores();
    }
    ColunaAnterior = m;
}

void JanelaMapa::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
    const int linha = MSFG->rowAt(ui::twips::toPixelsY(y));
    const int coluna = MSFG->colAt(ui::twips::toPixelsX(x));
    if (linha <= 0 || coluna < ColunasFixas)
        return;
    // Over any of a proposal's columns, its observation on the row.
    const QString obs = MSFG->TextMatrix(linha, colObsProposta(PropostaDaColuna(coluna)));
    // A blank observation sets an empty tip, which clears the one from the previous cell.
    MSFG->setToolTip(obs.trimmed().isEmpty() ? QString() : obs);
}

// ---- End of an edit ------------------------------------------------------------------------

void JanelaMapa::TXT_LostFocus()
{
    if (TXT->hasFocus())
        return;
    JanelaGrelha::TXT_LostFocus();
    // An observation column takes no typing: the cell moves on in the direction of travel.
    const int c = MSFG->Col();
    // Arriving from the column just to the left moves on to c + 1; from anywhere else it goes to c
    // - 1.
    if (c > colQuantidadeCompra && (c - ColunasFixas) % 3 == 0 && c + 1 < MSFG->Cols())
        MSFG->setCol(ColunaAnterior == c - 1 ? c + 1 : c - 1);
    ColunaAnterior = MSFG->Col();
}

void JanelaMapa::registar(int linha, int coluna)
{
    // A zero or negative row or column means the cell already noted in LinhaEdicao and
    // ColunaEdicao.
    if (linha > 0 && coluna > 0) {
        LinhaEdicao = linha;
        ColunaEdicao = coluna;
    }
    // Hiding the box can take its focus away and so move the current cell. The write therefore
    // uses the noted cell, not the grid's current one.
    TXT->hide();
    GravaCelula(LinhaEdicao, ColunaEdicao, TXT->text());
}

void JanelaMapa::GuardaTamanhoEFecha()
{
    namespace tw = ui::twips;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MapaCompEmpresasH"),
                          QString::number(tw::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MapaCompEmpresasV"),
                          QString::number(tw::width(*this)));
    // Within an MDI area the frame is a separate widget around this window, so the close goes to
    // the frame.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}
