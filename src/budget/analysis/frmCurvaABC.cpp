/*
 * Ranks the budget's resources and direct-price categories by cost in a grid where a resource's
 * fields can be corrected. CarregaCurvaABC reads the curve into m_curva and fills grid row n from
 * element n - 1; the bars, the selection sum and RecursoDaLinha rely on that offset. An edit first
 * notes the resource ids of its rows, then passes through PreparaValor, GravaCampo and
 * MostraValor, and ends in RecarregaEmRecurso, which reads the whole curve again because one new
 * price can reorder it. Direct-price rows count as resource 0, which keeps them out of the edits.
 */
#include "budget/analysis/frmCurvaABC.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/ListasGrelha.h"
#include "common/grid/BarrasGrelha.h"
#include "common/Paleta.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/SomaSeleccao.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kTextoPrecoNegativoCurva = 5314;

// The direct-price flag is tested first, so such a row gets its own text whatever its type says.
// Otherwise the type indexes the table: type 2 gives text 8688. A type outside 0 to 4 gives an
// empty text instead of reading past the array.
QString curvaTipo(const CurvaABC::Linha &l)
{
    if (l.precoDirecto)
        return Linguagens2::Traduz(8685);
    static const int tipos[] = {8686, 8687, 8688, 8689, 8690};
    return l.tipo >= 0 && l.tipo <= 4 ? Linguagens2::Traduz(tipos[l.tipo]) : QString();
}

// Rows of one class must get exactly the same text, because Form_Load lets the grid join equal
// neighbours of this column into one cell.
QString curvaClasse(CurvaABC::Classe c)
{
    switch (c) {
    case CurvaABC::Classe::A: return QStringLiteral("80% (A)");
    case CurvaABC::Classe::B: return QStringLiteral("15% (B)");
    case CurvaABC::Classe::C: return QStringLiteral("5% (C)");
    case CurvaABC::Classe::Nenhuma: break;
    }
    return {};
}

// Soft tints, so that the figures and the bars read on every class.
int curvaCorClasse(CurvaABC::Classe c)
{
    switch (c) {
    case CurvaABC::Classe::A: return Paleta::TintaClasse(0);
    case CurvaABC::Classe::B: return Paleta::TintaClasse(1);
    case CurvaABC::Classe::C: return Paleta::TintaClasse(2);
    case CurvaABC::Classe::Nenhuma: break;
    }
    // A row without a class hands this -1 on as its backColor in PreencheLinha.
    return -1;
}

// Costs are held in escudos and shown in the display currency: with a divisor of 200, 1000 escudos
// give 5. A divisor of 0 gives 0 and not a division by zero.
double curvaMostrado(double escudos)
{
    return DivisorMoeda != 0 ? escudos / DivisorMoeda : 0;
}

} // namespace

frmCurvaABC::frmCurvaABC(QWidget *parent)
    : ListaBaseDados(QStringLiteral("frmCurvaABC"), 323, false, parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    MSFG->setCols(NumColunas);
    // Columns 2 and 3 form the editable range and the price stands apart as the extra one. The
    // group column is outside both, and colar is the way to change it.
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColUnidade;
    ColunaExtra1 = ColPreco;
    // One entry per column in the order of the enum: 100 for the name, 5 for the unit, 20 for the
    // price. A column added to the enum needs its entry here, in the headings and in the widths.
    ComprimentoMaximo = {0, 0, 100, 5, 0, 20, 0, 0, 0, 0, 0, 0, 0};
    // The rows are the result of a calculation, so there is nothing to insert or remove by hand;
    // the two click handlers are empty as well.
    Inserir->hide();
    Remover->hide();
    Label2 = new QLabel(Linguagens2::Traduz(228), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoRaise(true);
    Image1->setText(QStringLiteral("\u2261"));
    connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
    // The value comes from the curve and not from the cell's text, which carries formatting. The
    // header and rows beyond the curve have none.
    m_barras = new BarrasGrelha(*MSFG, ColPtotal, [this](int linha, int) -> std::optional<double> {
        if (linha < 1 || linha > int(m_curva.Linhas().size()))
            return std::nullopt;
        return curvaMostrado(m_curva.Linhas()[std::size_t(linha - 1)].custo);
    });
    // Quantities add as numbers, costs as money; a direct-price row has no quantity.
    m_soma = std::make_unique<SomaSeleccao>(
        *MSFG,
        std::vector<SomaSeleccao::ColunaSomavel>{{ColQuantidade, SomaSeleccao::Formato::Numero},
                                                 {ColCusto, SomaSeleccao::Formato::Moeda}},
        [this](int linha, int coluna) -> std::optional<double> {
            if (linha < 1 || linha > int(m_curva.Linhas().size()))
                return std::nullopt;
            const CurvaABC::Linha &l = m_curva.Linhas()[std::size_t(linha - 1)];
            if (coluna == ColQuantidade)
                return l.precoDirecto ? std::nullopt : std::optional<double>(l.quantidade);
            // The same figure PreencheLinha writes in the cost column, so the sum agrees with the
            // cells the user marked.
            return CurvaABC::CustoMostrado(l);
        },
        [this](int linha) {
            // Filling the row again is what removes a mark: PreencheLinha lays the class tint
            // first and the mark's colour over it only while the row is marked.
            if (linha >= 1 && linha <= int(m_curva.Linhas().size()))
                PreencheLinha(linha, m_curva.Linhas()[std::size_t(linha - 1)]);
            MSFG->viewport()->update();
        },
        ColMarca);
}

frmCurvaABC::~frmCurvaABC() = default;

db::Database &frmCurvaABC::BaseLista() const
{
    return DbOrcamento;
}

bool frmCurvaABC::PodeEscrever()
{
    return !ListasGrelha::RecusaOrcamentoBloqueado();
}

// Reading the list again after the warning brings the grid back to what the database holds.
void frmCurvaABC::MostraFalha(const std::exception &erro)
{
    ListasGrelha::AvisaFalhaOrcamento(objectName(), erro);
    Actualizar();
}

// Runs after AplicaEstiloGrelha in a load, so that the general style does not cover this colour.
void frmCurvaABC::CoresGrelha()
{
    if (ModoReorcamentacao)
        MSFG->setBackColor(RGB(170, 245, 190));
}

QString frmCurvaABC::tabelaRecursos() const
{
    return TabelasOrcamento::Nome(QStringLiteral("Recursos"));
}

double frmCurvaABC::ptotal() const
{
    return m_curva.TotalMostrado();
}

int frmCurvaABC::NPic() const
{
    return m_barras->NPic();
}

void frmCurvaABC::Form_Load()
{
    setWindowTitle(Linguagens2::Traduz(323));
    // Both lists go by column in the order of the enum. Of the columns with text number 0, three
    // get their heading just below and ColMarca gets none.
    DefineCabecalhos({3006, 3007, 3030, 3009, 3010, 3011, 3012, 3020, 0, 0, 0, 433, 0}, {-1, 1, 1, 4, 6, 6, 6, 6, -1, -1, -1, 4, 4});
    MSFG->setTextMatrix(0, ColPtotal, QStringLiteral("ptotal"));
    MSFG->setTextMatrix(0, ColNLinha, QStringLiteral("nlinha"));
    MSFG->setTextMatrix(0, ColClasse, QStringLiteral("%"));
    MSFG->setMergeCells(ui::FlexGrid::flexMergeFree);
    MSFG->setMergeCol(ColClasse, true);
    Ok->setText(Linguagens2::Traduz(204));
    CarregaCurvaABC();
}

void frmCurvaABC::DefineLargurasColunas(int W)
{
    // Shares of the width W, adding up to 1: with W = 10000 the name takes 3200 and the unit 500.
    // The columns with 0 are not seen but still hold their data. A negative W counts as 0.
    const double partes[NumColunas] = {0, 0.16, 0.32, 0.05, 0.10, 0.10, 0.10, 0, 0, 0, 0, 0.07, 0.10};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * std::max(W, 0))));
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    // Positions are in twips and count from the bottom edge, so this row of controls stays 580
    // above it at any window height.
    for (QWidget *w : {static_cast<QWidget *>(Ok), static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2)})
        tw::setTop(*w, altura - 880 + 300);
    tw::setLeft(*Label1, largura - tw::width(*Label1) - 300);
    tw::setLeft(*Label2, largura - 3000 - tw::width(*Label1));
    tw::move(*Image1, 30, altura - 880 + 300, 300, 300);
    // Needs Label2 already in place, as it fills the room up to 100 twips before it: with Label2
    // at 5000 the width is 4500 and the label ends at 4900. In a narrow window the width stops at
    // 0.
    tw::move(*Label3, 400, altura - 880 + 220, std::max(0, tw::left(*Label2) - 500), 520);
}

void frmCurvaABC::Form_Resize()
{
    ListaBaseDados::Form_Resize();
    // The bars lie over the cost column, so they can be placed only after the base class has laid
    // out the grid.
    m_barras->PosicionaBarras(ColCusto);
}

void frmCurvaABC::CarregaCurvaABC()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The previous values are kept and put back at the end, not simply cleared, so that a load
    // running inside another one does not end the outer one's state. While they are set,
    // MSFG_SelChange ignores the selections made below.
    const bool grelha = ACarregarGrelha, lista = ACarregarLista;
    ACarregarGrelha = ACarregarLista = true;
    JanelaPrincipal::MostraProgresso(1, 1000);
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    TXT->hide();
    bool falhou = false;
    // The rows are sorted anew: marks would stand on other resources.
    m_soma->Limpa();
    try {
        CarregaGrupos();
        m_curva = CurvaABC::Le(DbOrcamento, TabelasOrcamento::ConjuntoActual());
        // What was noted of the previous reading goes before the new values come in. The price is
        // noted as stored, in escudos, and not as the cell shows it.
        EsqueceLidos();
        for (const CurvaABC::Linha &l : m_curva.Linhas())
            if (!l.precoDirecto)
                GuardaLido(l.id, {{QStringLiteral("Grupo"), l.grupo},
                                  {QStringLiteral("Nome"), l.nome},
                                  {QStringLiteral("Unidade"), l.unidade},
                                  {QStringLiteral("PrecoUnitario"), l.precoUnitario}});
    } catch (const std::exception &e) {
        qWarning() << "frmCurvaABC: the curve could not be read:" << e.what();
        // An empty curve replaces the old one, so that the rows, the total and the note below are
        // cleared together and no edit can start from stale rows.
        m_curva = CurvaABC();
        falhou = true;
    }
    // Dropping to the header first discards the old rows with their texts and colours.
    // PreencheLinha leaves several cells of a direct-price row untouched, and they would otherwise
    // keep what another resource had there.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_curva.Linhas().size()));
    for (std::size_t i = 0; i < m_curva.Linhas().size(); ++i)
        PreencheLinha(int(i) + 1, m_curva.Linhas()[i]);
    NRegistos = m_curva.NRegistos();
    Label1->setText(ListaArtigosTexto::Moeda(ptotal()) + SimboloMoeda);
    const double semCategoria = DivisorMoeda != 0 ? m_curva.SemCategoria() / DivisorMoeda : 0;
    // The amount is rounded to the shown decimals before the test: with 2 decimals 0.004 becomes 0
    // and the label stays empty, instead of announcing a missing 0.00.
    Label3->setText(FuncoesPublicas::ArredondaMontante(semCategoria, DecimaisMoeda) != 0
                        ? Linguagens2::Traduz(2407).arg(ListaArtigosTexto::Moeda(semCategoria) + SimboloMoeda)
                        : QString());
    if (MSFG->Rows() > 1) {
        MSFG->setTopRow(1);
        // The current column is kept, but column 0 is not accepted and becomes 1. The row goes to
        // the first; callers that want another one move there after the load.
        MSFG->select(1, std::clamp(MSFG->Col(), 1, NumColunas - 1), 1, std::clamp(MSFG->Col(), 1, NumColunas - 1));
    }
    m_maximo = m_barras->DesenhaBarras(ColCusto, false);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    CoresGrelha();
    AjustaAlturas();
    MSFG->setRedraw(redraw);
    JanelaPrincipal::MostraProgresso(0, 0);
    ACarregarGrelha = grelha;
    ACarregarLista = lista;
    QApplication::restoreOverrideCursor();
    DesenhaMoldura();
    // Reported only now, with the flags, the redraw state and the cursor back as they were.
    // Returning here leaves m_ciclosAvisados alone, so the next good reading does not repeat a
    // warning already given.
    if (falhou) {
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    // Each commit reloads the curve, so a warning is given only when the cycles differ from those
    // last announced. An empty list is remembered too: a cycle that is solved and comes back is
    // announced again.
    if (!m_curva.Ciclos().empty() && m_curva.Ciclos() != m_ciclosAvisados)
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(m_curva.Ciclos()), MsgBoxCentrada::Aviso);
    m_ciclosAvisados = m_curva.Ciclos();
}

void frmCurvaABC::PreencheLinha(int linha, const CurvaABC::Linha &l)
{
    ui::FlexGridModel &m = MSFG->model();
    const double custo = CurvaABC::CustoMostrado(l);
    MSFG->setRowData(linha, l.id);
    m.setText(linha, ColId, QString::number(l.id));
    m.setText(linha, ColNome, l.nome);
    m.setText(linha, ColCusto, ListaArtigosTexto::Moeda(custo));
    m.setText(linha, ColPtotal, ListaArtigosTexto::Simples(custo));
    m.setText(linha, ColTipo, curvaTipo(l));
    m.setText(linha, ColClasse, curvaClasse(l.classe));
    // A direct-price row has no resource behind it, so its group, unit, quantity, price, date and
    // number stay empty.
    if (!l.precoDirecto) {
        m.setText(linha, ColGrupo, l.nomeGrupo);
        m.setText(linha, ColUnidade, l.unidade);
        m.setText(linha, ColQuantidade, FuncoesPublicas::FormataNumero(l.quantidade, 2));
        m.setText(linha, ColPreco, ListaArtigosTexto::Moeda(curvaMostrado(l.precoUnitario)));
        m.setText(linha, ColData, l.data);
        m.setText(linha, ColNLinha, QString::number(linha));
    }
    const int cor = curvaCorClasse(l.classe);
    m.changeStyles(linha, ColGrupo, linha, NumColunas - 1, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    // Must come after the tint, which covers the whole row from ColGrupo on and would wipe out the
    // mark's colour.
    const bool marcada = m_soma->Marcada(linha);
    m.setText(linha, ColMarca, marcada ? QStringLiteral("S") : QString());
    if (marcada) {
        const int c = m_soma->ColunaSoma();
        m.changeStyles(linha, c, linha, c, [](ui::FlexCellStyle &s) { s.backColor = SomaSeleccao::CorMarca; });
    }
}

void frmCurvaABC::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    ListaBaseDados::MSFG_MouseDown(Button, Shift, x, y);
    if (!TemLinhas())
        return;
    // The comparison is exact: Ctrl together with Shift or Alt does not count as Ctrl.
    m_soma->Pressao(Shift == ui::vbCtrlMask);
}

void frmCurvaABC::MSFG_SelChange()
{
    ListaBaseDados::MSFG_SelChange();
    // A load selects cells itself, and that must not be taken for the user marking rows.
    if (ACarregarGrelha || !TemLinhas())
        return;
    m_soma->SeleccaoMudou();
}

qint64 frmCurvaABC::RecursoDaLinha(int linha) const
{
    // The row is checked against the curve and against the grid, because during a load the new
    // curve is in place before the grid has its rows.
    if (linha < 1 || linha > int(m_curva.Linhas().size()) || linha >= MSFG->Rows())
        return 0;
    const CurvaABC::Linha &l = m_curva.Linhas()[std::size_t(linha - 1)];
    return l.precoDirecto ? 0 : l.id;
}

void frmCurvaABC::Actualizar()
{
    // Taken before the load, which moves the selection to the first row.
    const Posicao p = GuardaPosicao();
    CarregaCurvaABC();
    RestauraPosicao(p);
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmCurvaABC::Image1_Click()
{
    m_maximo = m_barras->DesenhaBarras(ColCusto, false);
}

void frmCurvaABC::MouseWheel(int keys, int rotation, int x, int y)
{
    ListaBaseDados::MouseWheel(keys, rotation, x, y);
    // Scrolling moves the rows under the bars, so these are placed again once the base class has
    // scrolled.
    m_barras->PosicionaBarras(ColCusto);
}

void frmCurvaABC::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, TipoImpressao());
}

void frmCurvaABC::GuardaRecursosEdicao()
{
    m_recursosEdicao.clear();
    // The selection may run upwards: an edit from row 7 to row 4 notes rows 4 to 7. Direct-price
    // rows are noted as 0 and GravaCampo passes over them.
    const int de = std::min(LinhaEdicao, LinhaSeleccao), ate = std::max(LinhaEdicao, LinhaSeleccao);
    for (int r = de; r <= ate; ++r)
        m_recursosEdicao[r] = RecursoDaLinha(r);
}

void frmCurvaABC::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Direct-price rows are not edited here, nor do their keys lead anywhere.
    if (!LinhaRecurso(MSFG->Row()))
        return;
    // Ctrl+2 brings the direct prices to the front and moves the focus to their grid.
    if (KeyCode == ui::vbKey2 && Shift == ui::vbCtrlMask && WindowRegistry::isRegistered(QStringLiteral("frmPrecosDirectos"))) {
        if (ChildWindow *precos = WindowRegistry::open(QStringLiteral("frmPrecosDirectos"))) {
            precos->raise();
            if (auto *lista = qobject_cast<JanelaGrelha *>(precos))
                lista->MSFG->setFocus(Qt::OtherFocusReason);
        }
    }
    ListaBaseDados::MSFG_KeyDown(KeyCode, Shift);
    // Noted after the base class has handled the key, as that may have changed the rows of the
    // edit.
    GuardaRecursosEdicao();
}

void frmCurvaABC::MSFG_KeyPress(int &KeyAscii)
{
    if (!LinhaRecurso(MSFG->Row()))
        return;
    ListaBaseDados::MSFG_KeyPress(KeyAscii);
}

void frmCurvaABC::TXT_LostFocus()
{
    // While the box still has the focus the edit goes on and nothing is to be stored.
    if (TXT->hasFocus())
        return;
    const auto editado = m_recursosEdicao.find(LinhaEdicao);
    const qint64 id = editado != m_recursosEdicao.end() ? editado->second : 0;
    // MostraValor raises the flag during the base class's commit. An edit over several rows
    // therefore reloads the list once, after its last row, and one that stores nothing does not
    // reload it.
    m_gravou = false;
    ListaBaseDados::TXT_LostFocus();
    if (m_gravou)
        RecarregaEmRecurso(id, ColunaEdicao);
    m_recursosEdicao.clear();
}

void frmCurvaABC::colar()
{
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const bool gravavel = coluna == ColGrupo || coluna == ColNome || coluna == ColUnidade || coluna == ColPreco;
    // Pasting works within one column only, from one row to another, and only onto a resource.
    if (!gravavel || coluna != ColunaCopiada || linha == LinhaCopiada || !LinhaRecurso(linha))
        return;
    // Both ends of the edit are set to this row, so that GuardaRecursosEdicao notes this resource
    // alone and no row of an earlier selection.
    LinhaEdicao = LinhaSeleccao = linha;
    ColunaEdicao = coluna;
    GuardaRecursosEdicao();
    const qint64 id = RecursoDaLinha(linha);
    m_gravou = false;
    Regista(linha, linha, coluna, TextoCopiado);
    if (m_gravou)
        RecarregaEmRecurso(id, coluna);
    m_recursosEdicao.clear();
}

bool frmCurvaABC::PreparaValor(int coluna, const QString &texto, ValorEscrito &valor)
{
    if (coluna != ColGrupo && coluna != ColNome && coluna != ColUnidade && coluna != ColPreco)
        return false;
    return PreparaValorRecurso(coluna, texto, valor, kTextoPrecoNegativoCurva);
}

void frmCurvaABC::GravaCampo(int linha, int coluna, const ValorEscrito &valor)
{
    const auto guardado = m_recursosEdicao.find(linha);
    // The id noted at the start wins over the row's present content. If row 5 showed resource 12
    // then and a reload has put resource 30 there, the write still goes to 12.
    const qint64 id = guardado != m_recursosEdicao.end() ? guardado->second : RecursoDaLinha(linha);
    if (id == 0)
        return; // a direct-price row within the selection: nothing of it is stored here
    GravaCampoRecursoId(tabelaRecursos(), id, linha, coluna, valor, false);
}

// The cell is not updated here; TXT_LostFocus and colar see the flag and reload.
void frmCurvaABC::MostraValor(int, int, const ValorEscrito &)
{
    // The list is read again once the whole command is stored.
    m_gravou = true;
}

void frmCurvaABC::RecarregaEmRecurso(qint64 id, int coluna)
{
    CarregaCurvaABC();
    for (int r = 1; r < MSFG->Rows(); ++r) {
        // The resource is searched by id because its new cost may have given it another row. If it
        // is no longer in the curve, the selection stays on the first row, where the load left it.
        if (RecursoDaLinha(r) != id)
            continue;
        if (!MSFG->RowIsVisible(r))
            MSFG->setTopRow(r);
        MSFG->select(r, coluna, r, coluna);
        break;
    }
    DesenhaMoldura();
}

void frmCurvaABC::utilizacao()
{
    const qint64 id = RecursoDaLinha(MSFG->Row());
    if (id == 0)
        return;
    const QString titulo = Linguagens2::Traduz(4073) + MSFG->TextMatrix(MSFG->Row(), ColNome) + QLatin1Char('\'');
    // Both lists are read to the end before the first message, so a failed reading shows no
    // partial listing and no query stays open while the user answers.
    QStringList artigos, actividades;
    try {
        // A resource that occurs twice in an article is listed twice. The ids at the end of the
        // ordering keep the sequence fixed when the earlier keys are equal.
        db::RowReader a(DbOrcamento, QStringLiteral("SELECT T1.Art, T1.Descricao FROM %1 T0 INNER JOIN %2 T1 ON T0.Artigo = T1.ID "
                                                    "WHERE T0.Recurso = ? ORDER BY T1.Ordem, T1.ID, T0.ID")
                                         .arg(DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("ArtgRecursos"))),
                                              DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Artigos")))),
                     {id});
        while (a.next())
            artigos << a.toText(0) + QStringLiteral(" - ") + a.toText(1);
        db::RowReader b(DbOrcamento, QStringLiteral("SELECT T1.Nome FROM %1 T0 INNER JOIN %2 T1 ON T0.Actividade = T1.ID "
                                                    "WHERE T0.Recurso = ? ORDER BY T1.Grupo, T1.Nome, T1.ID")
                                         .arg(DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("ActvRecursos"))),
                                              DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Actividades")))),
                     {id});
        while (b.next())
            actividades << b.toText(0);
    } catch (const std::exception &e) {
        qWarning() << "frmCurvaABC: where-used could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    // OK goes on to the next use; Cancel ends the listing.
    for (const QString &artigo : artigos)
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(4058) + QStringLiteral("\r\n\r\n") + artigo, MsgBoxCentrada::OkCancelar, titulo) != MsgBoxCentrada::RespostaOk)
            return;
    // Reached only if no article's message was cancelled.
    for (const QString &actividade : actividades)
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\n") + actividade, MsgBoxCentrada::OkCancelar, titulo) != MsgBoxCentrada::RespostaOk)
            return;
}
