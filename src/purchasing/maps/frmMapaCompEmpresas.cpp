/*
 * Builds the comparison-map window, loads one map into its two grids and lays everything out in
 * twips. Form_Load and Actualizar both go through CarregaMapa, which reads DbOrcamento into
 * m_modelo and paints the grids from it with the current Opcoes. Form_Resize then places the grids
 * and buttons, sets the column widths and after them the row heights, and puts the separators last
 * because they follow the columns. ACarregarJanela and m_carregada keep the layout out until there
 * is something to lay out. Check1 decides whether the budget columns have a width, and
 * m_encolhidos whether rows are capped and the floating description box is used.
 */
#include "purchasing/maps/frmMapaCompEmpresas.h"

#include "budget/engine/AvisoCiclos.h"
#include "common/grid/ColunasValores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "storage/ModuleCriarTabelasECamposMC.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

using namespace ColunasMapa;

namespace {

// Text numbers that AplicaTextos passes to Linguagens2::Traduz for the captions of this window's
// controls.
constexpr int kEditorMapaAssociar = 5836;
constexpr int kEditorMapaAssociarRecursos = 5837;
constexpr int kEditorMapaNovasLinhas = 5838;
constexpr int kEditorMapaInserirLinhas = 5839;
constexpr int kEditorMapaPropostas = 5840;
constexpr int kEditorMapaVerOrcamento = 5841;
constexpr int kEditorMapaExportarLpu = 5847;

// Rows the collapsed view never makes taller, in twips.
constexpr int kEditorMapaAlturaEncolhida = 800;
// The two edges of the priced-quantity column, in twips.
constexpr int kEditorMapaAresta = 20;

// The window given as parent owns the button, so Qt deletes it with the window. The caption is
// left empty here; for most buttons AplicaTextos sets it at load.
QPushButton *editorMapaBotao(QWidget *janela, const char *nome)
{
    auto *b = new QPushButton(janela);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A command not offered (yet): disabled, its tip saying so.
void editorMapaIndisponivel(QWidget *w)
{
    w->setEnabled(false);
    w->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

// QAction is not a QWidget, so menu items need their own overload with the same effect.
void editorMapaIndisponivel(QAction *a)
{
    a->setEnabled(false);
    a->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

} // namespace

frmMapaCompEmpresas::frmMapaCompEmpresas(QWidget *parent)
    // Columns 0 to 18 stay frozen while the cursor is among the proposals.
    : JanelaMapa(QStringLiteral("frmMapaCompEmpresas"), ColunasFixas, colPrecoProposta(0), parent)
{

    Associar = editorMapaBotao(this, "Associar");
    AssociarRecursos = editorMapaBotao(this, "AssociarRecursos");
    AssociarRecursos->hide();
    NovaLA = editorMapaBotao(this, "NovaLA");
    InserirLA = editorMapaBotao(this, "InserirLA");
    EliminarLA = editorMapaBotao(this, "EliminarLA");
    Empresas = editorMapaBotao(this, "Empresas");
    ColarPD = editorMapaBotao(this, "ColarPD");
    Ok = editorMapaBotao(this, "Ok");
    NotaEncomenda = editorMapaBotao(this, "NotaEncomenda");
    NotaEncomenda->setText(Linguagens2::Traduz(8696));
    NotaEncomenda->hide();
    BotaoDefault = editorMapaBotao(this, "default");
    BotaoDefault->setFocusPolicy(Qt::NoFocus);
    BotaoDefault->hide();
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(this);
    Check3->setObjectName(QStringLiteral("Check3"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    TXT2 = new QPlainTextEdit(Frame1);
    TXT2->setObjectName(QStringLiteral("TXT2"));
    TXT2->setReadOnly(true);
    Frame1->hide();

    // Both bars stay hidden until the first full Form_Resize, when the column they mark has a
    // position.
    const QColor verde(0, 128, 0);
    for (CaixaImagem **pic : {&pic5, &pic6}) {
        *pic = new CaixaImagem(verde, this);
        (*pic)->hide();
    }
    pic5->setObjectName(QStringLiteral("pic5"));
    pic6->setObjectName(QStringLiteral("pic6"));

    // The associations, the clipboard, search, the exports and the order start disabled: each is
    // enabled once the map has loaded and the window it opens is registered.
    for (QWidget *w : std::initializer_list<QWidget *>{Associar, AssociarRecursos, ColarPD, NotaEncomenda})
        editorMapaIndisponivel(w);

    BarraMenu = new QMenuBar(this);
    BarraMenu->setObjectName(QStringLiteral("BarraMenu"));
    // Keeps the menu bar inside the window on platforms that would move it to a system bar;
    // Form_Resize reserves its height above the header grid.
    BarraMenu->setNativeMenuBar(false);
    QMenu *mnuA = BarraMenu->addMenu(QString());
    mnuA->setObjectName(QStringLiteral("mnuA"));
    // Each item starts without text and disabled. The text comes from AplicaTextos, and an item
    // works only after something enables it again, as is done for mnuImprimir below.
    auto item = [this](QMenu *menu, const char *nome) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(nome));
        editorMapaIndisponivel(a);
        return a;
    };
    mnuImprimir = item(mnuA, "mnuImprimir");
    mnuA->addSeparator();
    mnuExportarLpu = item(mnuA, "mnuExportarLpu");
    mnuexportar = item(mnuA, "mnuexportar");
    mnuA->addSeparator();
    mnuCriarCopia = item(mnuA, "mnuCriarCopia");
    QMenu *mnuEdit = BarraMenu->addMenu(QString());
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuProcurar = item(mnuEdit, "mnuProcurar");
    mnuProcurar->setShortcut(QKeySequence(Qt::Key_F3));
    mnuEdit->addSeparator();
    mnuCopy = item(mnuEdit, "mnuCopy");
    mnuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = item(mnuEdit, "mnuPaste");
    mnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    // Printing needs nothing more than this window, so it is taken out of the disabled state that
    // the item helper gave it, and the tip goes too.
    mnuImprimir->setEnabled(true);
    mnuImprimir->setToolTip(QString());
    connect(mnuImprimir, &QAction::triggered, this, [this] { Imprimir(); });
    connect(Empresas, &QPushButton::clicked, this, [this] { Empresas_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(NovaLA, &QPushButton::clicked, this, [this] { NovaLA_Click(); });
    connect(InserirLA, &QPushButton::clicked, this, [this] { InserirLA_Click(); });
    connect(EliminarLA, &QPushButton::clicked, this, [this] { EliminarLA_Click(); });
    // Qt emits clicked for a user's click but not for setChecked, so code that sets Check1 must
    // call Check1_Click itself to get the columns redrawn.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(BotaoDefault, &QPushButton::clicked, this, [this] { MSFG->setFocus(Qt::OtherFocusReason); });

    PrimeiraColunaEditavel = colArtCompra;
    UltimaColunaEditavel = colPrecoComp;
    ColunaExtra2 = colQuantidadeCompra;
    LigaComandosAssociacao();
    LigaSaidas();
}

// Runs from Form_Load and not from the constructor because the title needs EsteMapa, which the
// opener sets after construction.
void frmMapaCompEmpresas::AplicaTextos()
{
    setWindowTitle(Linguagens2::Traduz(351) + QStringLiteral(": ") + EsteMapa);
    const std::pair<QAbstractButton *, int> textos[] = {
        {Associar, kEditorMapaAssociar},     {AssociarRecursos, kEditorMapaAssociarRecursos},
        {NovaLA, kEditorMapaNovasLinhas},    {InserirLA, kEditorMapaInserirLinhas},
        {EliminarLA, 392},                   {Empresas, kEditorMapaPropostas},
        {ColarPD, 358},                      {Ok, 204},
        {Check1, kEditorMapaVerOrcamento},   {Check2, 367},
        {Check3, 369}};
    for (const auto &[controlo, numero] : textos)
        controlo->setText(Linguagens2::Traduz(numero));
    const std::pair<QAction *, int> itens[] = {{mnuImprimir, 110}, {mnuExportarLpu, kEditorMapaExportarLpu}, {mnuexportar, 397},
                                               {mnuProcurar, 149}, {mnuCopy, 151},                       {mnuPaste, 152}};
    for (const auto &[accao, numero] : itens)
        accao->setText(Linguagens2::Traduz(numero));
    mnuCriarCopia->setText(Linguagens2::Traduz(8697));
    // The two menus are not kept as members and are found by object name. The names must match
    // those set in the constructor, since findChild returns null for an unknown name and the
    // result is used at once.
    BarraMenu->findChild<QMenu *>(QStringLiteral("mnuA"))->setTitle(Linguagens2::Traduz(8698) + Linguagens2::Traduz(351) + QLatin1Char(')'));
    BarraMenu->findChild<QMenu *>(QStringLiteral("mnuEdit"))->setTitle(Linguagens2::Traduz(148));
}

// The order matters: style and texts first, then the flags and the right, then the table check
// that CarregaMapa depends on, and the selection only when the rows exist.
void frmMapaCompEmpresas::Form_Load()
{
    // While this is true Form_Resize returns at once, so resizes caused by the load, such as the
    // maximising at the end, lay out nothing.
    ACarregarJanela = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    QFont letraCabecalho = MSFG2->font();
    // The header letters are half a point smaller than the body's, for example 7.5 for a general
    // size of 8. The floor of 1 is there because Qt accepts only point sizes above 0.
    letraCabecalho.setPointSizeF(std::max(1.0, TamanhoFonteGeral - 0.5));
    MSFG2->setFont(letraCabecalho);
    AplicaTextos();

    Check2->setChecked(MapaConcluido);
    Check3->setChecked(MapaArquivado);
    m_concluidoMostrado = MapaConcluido;
    m_arquivadoMostrado = MapaArquivado;

    // The order command is shown to the users with the works right, read once here.
    m_direitoEncomenda = DireitoEncomendaActual();
    NotaEncomenda->setVisible(m_direitoEncomenda);

    // AssociarRecursos was hidden by the constructor and appears only in this mode, where the
    // price-list export is taken away.
    if (ModoObras) {
        mnuExportarLpu->setVisible(false);
        AssociarRecursos->setVisible(true);
        setTag(QString::fromLatin1(TagGestaoObras));
    } else {
        setTag(QString::fromLatin1(TagOrcamento));
    }

    MsgBoxCentrada::Mensagens avisos;
    // Must come before CarregaMapa: when the result is false the map is not read at all, and the
    // messages shown next tell the user why.
    m_tabelas = ModuleCriarTabelasECamposMC::VerificaTabelasECamposParaAbrir(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    ActivaComandosAssociacao();
    CarregaMapa();
    if (!m_modelo.ciclos().empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(m_modelo.ciclos()), MsgBoxCentrada::Aviso);

    // A map without lines has no body row to select, and the selection is then left alone.
    if (MSFG->Rows() > PrimeiraLinhaCorpo)
        MSFG->select(PrimeiraLinhaCorpo, colDescricaoCompra, PrimeiraLinhaCorpo, colDescricaoCompra);
    Congela(false);
    ColunaAnterior = MSFG->Col();

    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
    ACarregarJanela = false;
}

// Read again at each fill, so a fill always follows the current state of Check1 and not the state
// at load.
OpcoesGrelhasMapa frmMapaCompEmpresas::Opcoes() const
{
    return {EsteMapa, Check1->isChecked()};
}

// Replaces the whole model and repaints both grids. It does not restore the cursor, the scroll
// position or the row heights; a caller that needs them does so afterwards, as Actualizar does.
void frmMapaCompEmpresas::CarregaMapa()
{
    if (!m_tabelas) {
        // Nothing to show: the user has been told why.
        MSFG->setRows(PrimeiraLinhaCorpo);
        return;
    }
    try {
        // A failed read is reported through Falhou. If that returns, the grids are still painted,
        // from whatever m_modelo then holds.
        m_modelo.Carrega(DbOrcamento, MapaComparativoID);
    } catch (const std::exception &erro) {
        Falhou(erro);
    }
    PreencheGrelhas(m_modelo, *MSFG, *MSFG2, Opcoes());
    EsqueceRealce();
}

// Does nothing before the first load is complete. Redraw is off on both grids during the work, so
// the user does not see them emptied and filled, and the frame and separators are drawn once it is
// on again.
void frmMapaCompEmpresas::Actualizar()
{
    if (!m_carregada)
        return;
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    // Cell and scroll position are taken before CarregaMapa, because refilling the grid can move
    // them.
    const int linha = MSFG->Row();
    const int topo = MSFG->TopRow(), coluna = MSFG->Col(), esquerda = MSFG->LeftCol();
    CarregaMapa();
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, colDescricaoCompra, *Label, &m_alturas);
    // Row 1 has to end at height 0, so this follows the height pass, here and in Form_Resize.
    MSFG->setRowHeight(1, 0);
    RepoePosicao(linha, coluna, topo, esquerda);
    TXT->hide();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    AjustaLargurasColunas();
    MSFG->setRedraw(true);
    MSFG2->setRedraw(true);
    DesenhaMoldura();
    PosicionaSeparadores();
}

// The description box is hidden first, since it was placed over a row whose position the refill
// may change.
void frmMapaCompEmpresas::artigosencolhidos(bool encolhidos)
{
    m_encolhidos = encolhidos;
    Frame1->hide();
    Actualizar();
}

// The widths come before the refill: when the budget columns return, Label takes the description
// column's new width, and the height pass inside Actualizar is given that Label.
void frmMapaCompEmpresas::Check1_Click()
{
    AjustaLargurasColunas();
    Actualizar();
    PosicionaSeparadores();
    DesenhaMoldura();
}

// ---- Layout --------------------------------------------------------------------------------

void frmMapaCompEmpresas::Form_Resize()
{
    if (!m_carregada || ACarregarJanela)
        return;
    namespace tw = ui::twips;
    MSFG2->setRowHeight(LinhasCabecalho - 1, 0);
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    const int linha = MSFG->Row(), coluna = MSFG->Col();

    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    tw::setTop(*MSFG2, BarraMenu->isVisible() ? tw::fromPixelsY(BarraMenu->sizeHint().height()) : 0);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, MSFG2, 2, 2, true);
    tw::setHeight(*MSFG2, 1575);
    // The body grid starts 30 twips below the top of the header's last row, which has just been
    // given height 0, so the two grids read as one. The second PosicionaGrelha needs this top
    // already set.
    tw::setTop(*MSFG, tw::top(*MSFG2) + MSFG2->RowPos(LinhasCabecalho - 1) + 30);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, MSFG2, 1, 2, true);
    MSFG->raise();

    // Two button rows of 300 twips with 50 between them. With a height of 9000 they start at 8350
    // and 8700, and the lower one ends exactly at 9000.
    const int superior = altura - 650, inferior = altura - 300;
    tw::move(*Associar, 0, superior, 1575, 300);
    tw::move(*NovaLA, 1680, superior, 1935, 300);
    tw::move(*EliminarLA, 3720, superior, 1815, 300);
    tw::move(*Empresas, 6240, superior, 1455, 300);
    tw::move(*AssociarRecursos, 0, inferior, 1575, 300);
    tw::move(*InserirLA, 1680, inferior, 1935, 300);
    tw::move(*Check1, 3720, inferior, 2415, 300);
    tw::move(*ColarPD, 6240, inferior, 1815, 300);
    tw::move(*NotaEncomenda, 8160, inferior, 2295, 300);
    // Ok spans both rows, 650 twips high. It is placed before the check boxes because Check2 is
    // measured from its left edge, ending 250 twips before it, and Check3 copies the left of
    // Check2.
    tw::move(*Ok, tw::left(*MSFG) + tw::width(*MSFG) - 1095, superior, 1095, 300 + (650 - 300));
    tw::move(*Check2, tw::left(*Ok) - 1215 - 250, inferior, 1215, 300);
    tw::move(*Check3, tw::left(*Check2), superior, 1215, 300);
    Ok->setText(Linguagens2::Traduz(204));

    // Widths first, because the height a wrapped description needs depends on the width it has.
    AjustaLargurasColunas();
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, colDescricaoCompra, *Label, &m_alturas);
    // The cap comes after the height pass, which would undo it. It only shrinks: a row of 1200
    // twips becomes 800 and one of 500 stays.
    if (m_encolhidos)
        for (int r = PrimeiraLinhaCorpo; r < MSFG->Rows(); ++r)
            if (MSFG->RowHeight(r) > kEditorMapaAlturaEncolhida)
                MSFG->setRowHeight(r, kEditorMapaAlturaEncolhida);
    FuncoesPublicas::PosicionaBotoes(this, true);
    MSFG->setRowHeight(1, 0);
    // Puts the cursor back on its cell after the layout, unless the row is a heading row or no
    // longer exists.
    if (linha >= PrimeiraLinhaCorpo && linha < MSFG->Rows())
        MSFG->select(linha, coluna, linha, coluna);
    MSFG->setScrollBars(ui::FlexGrid::flexScrollBarBoth);
    // The header scrolls with the body, never by itself.
    MSFG2->setScrollBars(ui::FlexGrid::flexScrollBarNone);
    pic5->show();
    pic6->show();
    PosicionaSeparadores();
    MSFG->setRedraw(true);
    MSFG2->setRedraw(true);
    DesenhaMoldura();
}

// Hides columns by giving them width 0 and never removes them, so the column numbers used
// elsewhere stay valid whatever is shown.
void frmMapaCompEmpresas::AjustaLargurasColunas()
{
    // 320 twips are held back from the grid's width, and a very narrow window gives 0 rather than
    // a negative width.
    const int W = std::max(0, ui::twips::width(*MSFG) - 320);
    const int w = TamanhoFonteGeral > 8 ? 950 : 750;
    const auto parte = [W](double f) { return int(std::lround(f * W)); };
    // One entry per fixed column, in column order. The four text columns take shares of W, so with
    // W at 10000 they get 400, 2500, 400 and 3000 twips; the others do not grow with the window. A
    // column added to the fixed ones needs its entry here.
    const int larguras[ColunasFixas] = {0, 0, 0, parte(0.04), parte(0.25), 400, 700, 0, w, w, 0, 0,
                                        parte(0.04), parte(0.30), 400, w, w, w, w};
    const bool orcamento = Check1->isChecked();
    // With Check1 off the budget columns get 0 and the rest keep the same widths, so the freed
    // space is not shared out.
    for (int c = 0; c < ColunasFixas && c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, (!orcamento && c >= colArtOrcamento && c <= colPrecoArtigoOrcamento) ? 0 : larguras[c]);
    // Skipped while the budget columns are hidden: their width is then 0, and Label must keep a
    // usable one for measuring text.
    if (orcamento)
        ui::twips::setWidth(*Label, MSFG->ColWidth(colDescricaoOrcamento));
    // Proposals come in threes, and the first column of each is always hidden. The loop stops at
    // the last complete group: with 19 fixed columns and 25 in all, it handles those starting at
    // 19 and 22.
    for (int c = ColunasFixas; c + 2 < MSFG->Cols(); c += 3) {
        MSFG->setColWidth(c, 0);
        // An inactive proposal's columns stay hidden.
        for (int d = c + 1; d <= c + 2; ++d)
            if (MSFG->ColWidth(d) != 0)
                MSFG->setColWidth(d, w);
    }
    // Every amount whole, the widest total included; the heading grid follows column for column.
    FuncoesPublicas::AjustaColunasValores(*MSFG, -1);
    for (int c = 0; c < MSFG->Cols() && c < MSFG2->Cols(); ++c)
        MSFG2->setColWidth(c, MSFG->ColWidth(c));
    ColunaAnterior = MSFG->Col();
}

// Must run again after anything that changes widths or scrolls sideways, as the bars are placed
// from the column's current position.
void frmMapaCompEmpresas::PosicionaSeparadores()
{
    if (MSFG->Cols() > colQuantidadeCompra) {
        const int x = MSFG->ColPos(colQuantidadeCompra);
        // One bar at the column's left edge and one at its right: a column at 5000 twips that is
        // 950 wide gets them at 5000 and 5950.
        ColocaBarra(*pic5, x, kEditorMapaAresta, true);
        ColocaBarra(*pic6, x + MSFG->ColWidth(colQuantidadeCompra), kEditorMapaAresta, true);
    }
    ColocaSeparadores(false);
}

void frmMapaCompEmpresas::MouseWheel(int keys, int rotation, int x, int y)
{
    // The base class scrolls first. The box does not move with the rows, so it would be left over
    // the wrong one and is hidden.
    JanelaGrelha::MouseWheel(keys, rotation, x, y);
    if (m_encolhidos)
        Frame1->hide();
}

// ---- Selection and pointer -----------------------------------------------------------------

void frmMapaCompEmpresas::AposSeleccao()
{
    if (m_encolhidos)
        MostraDescricao();
}

void frmMapaCompEmpresas::MostraDescricao()
{
    const int r = MSFG->Row();
    // The subtraction is held at 0 before the cast, since a negative value would become a huge
    // unsigned index. Heading rows therefore also give 0, which is why the row is tested again
    // below.
    const std::size_t i = std::size_t(std::max(0, r - PrimeiraLinhaCorpo));
    const bool artigo = r >= PrimeiraLinhaCorpo && i < m_modelo.linhas().size()
                        && m_modelo.linhas()[i].tipo == ModeloMapaComparativo::TipoLinha::Artigo;
    // Additional lines name no budget article: the box shows only an article's description.
    if (MSFG->Col() != colDescricaoOrcamento || !artigo) {
        Frame1->hide();
        return;
    }
    MostraCaixaDescricao(m_modelo.linhas()[i].descricao, MSFG->CellLeft());
}

// Mixes two units: column widths and cell positions come in twips and are converted, while the
// grid's own x and y are already pixels.
void frmMapaCompEmpresas::MostraCaixaDescricao(const QString &descricao, int esquerda)
{
    namespace tw = ui::twips;
    // The label keeps the budget description's width from when that column was last shown.
    const int coluna = tw::toPixelsX(MSFG->ColWidth(colDescricaoOrcamento));
    const int largura = std::max(1, coluna > 0 ? coluna : Label->width());
    // Label serves as the ruler for the height. The added dots leave room for a text that just
    // fills its last line; the box itself gets the description without them.
    Label->setText(descricao + QStringLiteral("...."));
    const int altura = Label->heightForWidth(largura);
    TXT2->setPlainText(descricao);
    // The top is that of the current row at this moment, so the box has to be shown again after
    // the cursor moves, which AposSeleccao does.
    Frame1->setGeometry(MSFG->x() + tw::toPixelsX(esquerda), MSFG->y() + tw::toPixelsY(MSFG->CellTop()), largura,
                        altura + tw::toPixelsY(100));
    TXT2->setGeometry(0, 0, Frame1->width(), Frame1->height());
    Frame1->show();
    Frame1->raise();
}
