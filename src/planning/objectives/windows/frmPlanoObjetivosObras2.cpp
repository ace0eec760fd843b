/*
 * Shows and edits the objectives of one site for one month: the objective lines in a grid and, for
 * months already over, a panel with typed counts, percentages and four notes. Abre prepares the
 * database and then the window, and CarregaFlexGrid fills everything from a new MesObjectivos for
 * ObraActual and diasemana. Edits travel the other way, through escreve for thrown errors and
 * recusada for conflicts with other users; when either fails, the window is loaded again from what
 * is stored. The scroll bars change the month, the site or a line's place, then reload. Notes are
 * stored before the month or the site is changed, because a reload overwrites their boxes.
 */
#include "planning/objectives/windows/frmPlanoObjetivosObras2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/Direitos.h"
#include "planning/objectives/ImprimirPlanoObjetivos.h"
#include "planning/print/ImprimirCompras2.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Text numbers for Linguagens2::Traduz. kObjEliminar is completed with the activity's text,
// kObjNaoGravou and kObjNaoLeu with the cause of the error; the others stand as they are.
constexpr int kObjEliminar = 6672;
constexpr int kObjUseBotoes = 6673;
constexpr int kObjNadaImprimir = 6674;
constexpr int kObjNaoGravou = 6675;
constexpr int kObjNaoLeu = 6676;
constexpr int kObjSemDireito = 6678;
constexpr int kObjSemTabelas = 6679;
constexpr int kObjSemExecucao = 6662;

// The right to step through the sites and to print them all. Form_Load hides both controls without
// it, and both handlers ask again at the moment of use.
const QString kDireitoObras = QStringLiteral("Obras-verobrasconcluidas");

// The summary's rows: the counts typed in column 2, by pair.
constexpr int kLinhasContagens[objectivos::NumeroContagens] = {3, 4, 6, 7, 9, 10};
// Rows of MSFG2 with one value across the width. With the six count rows they make up the rows
// that show; rows 0, 2, 5, 8 and 11 have no height.
constexpr int kLinhaObjetivos = 1;
constexpr int kLinhaClassificacao = 12;
constexpr int kPainelAltura = 4000; // twips

void objMensagem(const QString &texto, int botoes = 0)
{
    MsgBoxCentrada::MostraMensagem(texto, botoes);
}

// The width follows the translated caption: at least 1200 twips, or the caption plus 16 pixels
// when that is more, so a long translation is not cut.
CommandB *objBotao(QWidget *pai, const char *nome, const QString &legenda)
{
    CommandB *b = CommandB::Novo(legenda, nome, pai, true);
    b->setMinimumWidth(std::max(ui::twips::toPixelsX(1200), b->fontMetrics().horizontalAdvance(legenda) + 16));
    return b;
}

// The first day of this month, as "today" says.
QDate primeiroDoMes()
{
    // Asked for on every call and not kept, so a window left open into a new month compares with
    // that month as soon as Relogio::Hoje reports it.
    const QDate hoje = Relogio::Hoje();
    return QDate(hoje.year(), hoje.month(), 1);
}

} // namespace

// Builds the controls, lays them out and connects them, without touching the database: Abre hands
// over m_base only after construction. Ranges and start values of the scroll bars are set before
// the connections are made, so they run no handler.
frmPlanoObjetivosObras2::frmPlanoObjetivosObras2() : JanelaGrelha(QStringLiteral("frmPlanoObjetivosObras2"))
{
    setTag(QString::fromLatin1(TagGestaoObras));
    const QString nome = objectName();

    MSFG->setCols(Colunas);
    MSFG->setRows(objectivos::PrimeiraLinhaGrelha + objectivos::LinhasIniciais);
    // Row 0 takes the title and row 1 the column headings; column 0 takes each line's ID. Lines
    // therefore start at row 2, as PrimeiraLinhaGrelha says, and the grid begins with 2 + 8 = 10
    // rows.
    MSFG->setFixedRows(2);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    MSFG->setAllowBigSelection(true);
    MSFG->setMergeCells(ui::FlexGrid::flexMergeFixedOnly);
    MSFG->setMergeRow(0, true);
    MSFG->setMergeRow(1, true);
    for (int c = 1; c <= 5; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(3, ui::FlexGrid::flexAlignCenterCenter);
    // Columns 1 to 4 are the ones CampoColuna knows as fields of a line; GravaCelula refuses any
    // other column.
    PrimeiraColunaEditavel = 1;
    UltimaColunaEditavel = 4;
    GravaApenasLinhaEdicao = true;

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The bar works as a pair of arrows. HScroll1_Change looks only at whether the value rose or
    // fell, so the number itself means nothing and 100 just leaves room for steps to the left.
    // HScroll2 works the same way for the sites.
    HScroll1->setRange(0, 32767);
    HScroll1->setValue(100);
    HScroll1->setFixedWidth(ui::twips::toPixelsX(600));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    classificacao = new QLabel(this);
    classificacao->setObjectName(QStringLiteral("classificacao"));
    Classificacao2 = new QLabel(this);
    Classificacao2->setObjectName(QStringLiteral("Classificacao2"));
    QFont negrito = Label2->font();
    negrito.setBold(true);
    for (QLabel *l : {Label1, Label2, Label3, Classificacao2})
        l->setFont(negrito);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The percentages are the texts the average counts. The blank entry must stay first:
    // MSFG_EnterCell falls back to index 0 for a result that is not in the list.
    Combo1->addItems({QString(), QStringLiteral("0%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                      QStringLiteral("100%")});
    Combo1->hide();

    Painel = new QWidget(this);
    Painel->setObjectName(QStringLiteral("Painel"));
    Painel->setFixedHeight(ui::twips::toPixelsY(kPainelAltura));
    MSFG2 = new ui::FlexGrid(Painel);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG2->setScrollBars(0);
    // The editing box of the summary grid. It is in no layout, since it is placed over the cell
    // being edited, and its Enter, Escape and loss of focus are handled in eventFilter.
    TXT2 = new QLineEdit(Painel);
    TXT2->setObjectName(QStringLiteral("TXT2"));
    TXT2->hide();
    TXT2->installEventFilter(this);
    const QString rotulos[] = {Linguagens2::Traduz(9464), Linguagens2::Traduz(9470), Linguagens2::Traduz(9471),
                               Linguagens2::Traduz(7235)};
    auto *caixas = new QHBoxLayout;
    caixas->setContentsMargins(0, 0, 0, 0);
    // The order of the boxes is that of the enum Nota (purchases, BAM, TM, remarks), because notes
    // are read and written by index. Changing one order without the other would store notes under
    // the wrong field.
    for (int i = 0; i < 4; ++i) {
        Rotulos[std::size_t(i)] = new QLabel(rotulos[i], Painel);
        Rotulos[std::size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(5 + i));
        RTB[std::size_t(i)] = new QTextEdit(Painel);
        RTB[std::size_t(i)]->setObjectName(QStringLiteral("RTB%1").arg(1 + i));
        // Notes are compared and stored as plain text, so formatting pasted into a box is not
        // kept.
        RTB[std::size_t(i)]->setAcceptRichText(false);
        RTB[std::size_t(i)]->installEventFilter(this);
        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(2);
        coluna->addWidget(Rotulos[std::size_t(i)]);
        coluna->addWidget(RTB[std::size_t(i)], 1);
        caixas->addLayout(coluna, 1);
    }
    auto *painel = new QHBoxLayout(Painel);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addWidget(MSFG2, 3);
    painel->addLayout(caixas, 7);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The centre, 100, is the resting value: below it a line moves up, above it down, and
    // VScroll1_Change returns the bar to 100 after each step.
    VScroll1->setRange(0, 200);
    VScroll1->setValue(100);
    VScroll1->setFixedHeight(ui::twips::toPixelsY(500));
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(0, 32767);
    HScroll2->setValue(100);
    HScroll2->setFixedWidth(ui::twips::toPixelsX(600));
    Inserir = objBotao(this, "Inserir", Linguagens2::Traduz(318));
    Eliminar = objBotao(this, "Eliminar", Linguagens2::Traduz(315));
    ImprimirComDetalhes = objBotao(this, "ImprimirComDetalhes", Linguagens2::Traduz(110));
    Atualizar = objBotao(this, "Atualizar", Linguagens2::Traduz(4052));
    ImprimirTudo = objBotao(this, "ImprimirTudo", Linguagens2::Traduz(4132));
    OK = objBotao(this, "OK", Linguagens2::Traduz(204));
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setAutoRaise(true);
    Image1->setToolTip(Linguagens2::Traduz(8075));

    auto *topo = new QHBoxLayout;
    topo->addWidget(HScroll1);
    topo->addWidget(Label1);
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(Label2);
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(Label3);
    topo->addStretch(1);
    topo->addWidget(classificacao);
    topo->addSpacing(ui::twips::toPixelsX(200));
    topo->addWidget(Classificacao2);
    auto *linhas = new QVBoxLayout;
    linhas->setSpacing(2);
    linhas->addWidget(Inserir);
    linhas->addWidget(Eliminar);
    auto *fundo = new QHBoxLayout;
    fundo->addLayout(linhas);
    fundo->addWidget(VScroll1);
    fundo->addWidget(HScroll2);
    fundo->addStretch(1);
    fundo->addWidget(ImprimirComDetalhes);
    fundo->addWidget(Atualizar);
    fundo->addWidget(ImprimirTudo);
    fundo->addWidget(Image1);
    fundo->addWidget(OK);
    auto *janela = new QVBoxLayout(this);
    janela->addLayout(topo);
    janela->addWidget(MSFG, 1);
    janela->addWidget(Painel);
    janela->addLayout(fundo);
    MSFG->setMinimumSize(480, 160);

    // nome is captured by value in these connections because it is a local of the constructor and
    // the lambdas run long after it has ended.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "HScroll1_Change", [&] { HScroll1_Change(v); }); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "HScroll2_Change", [&] { HScroll2_Change(v); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this, nome](int i) { GuardaEvento(nome, "Combo1_Click", [&] { Combo1_Click(i); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(Atualizar, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Atualizar_Click", [&] { Actualizar(); }); });
    connect(ImprimirComDetalhes, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "ImprimirComDetalhes_Click", [&] { ImprimirComDetalhes_Click(); }); });
    connect(ImprimirTudo, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ImprimirTudo_Click", [&] { ImprimirTudo_Click(); }); });
    connect(OK, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Image1, &QToolButton::clicked, this, [this, nome] { GuardaEvento(nome, "Image1_Click", [&] { Image1_Click(); }); });
    connect(MSFG2, &ui::FlexGrid::KeyDown, this, [this, nome](int &k, int) { GuardaEvento(nome, "msfg2_keydown", [&] { MSFG2_KeyDown(k); }); });
    connect(MSFG2, &ui::FlexGrid::KeyPress, this, [this, nome](int &k) { GuardaEvento(nome, "MSFG2_KeyPress", [&] { MSFG2_KeyPress(k); }); });

    // The chart is a window of its own that may not be registered; the button is then disabled and
    // its tooltip says that the function is not available.
    Image1->setEnabled(WindowRegistry::isRegistered(QStringLiteral("frmPlanoAtrasosGrafico")));
    if (!Image1->isEnabled())
        Image1->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    // Needed before the first load: Form_Load calls Form_Resize ahead of CarregaFlexGrid, and that
    // sets the widths of the summary's four columns, which must exist by then.
    FormataQuadroResumo();
}

frmPlanoObjetivosObras2::~frmPlanoObjetivosObras2() = default;

// Answers null, after a message to the user, when the database cannot be opened or its tables are
// not there. The window is created only after those checks, so the early returns leave nothing to
// delete.
frmPlanoObjetivosObras2 *frmPlanoObjetivosObras2::Abre()
{
    db::Database base;
    try {
        base = BaseControlo::Abre(PastaControlo);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoObjetivosObras2: the cost-control database could not be opened:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return nullptr;
    }
    // Each table made on its own, the lines' first, with its message.
    if (!AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::ObjetivosObras).abre)
        return nullptr;
    // A usable file may still lack one of the tables, so both are looked for before anything reads
    // them.
    if (!base.hasTable(QStringLiteral("ObjetivosObra")) || !base.hasTable(QStringLiteral("ObjetivosObra2"))) {
        objMensagem(Linguagens2::Traduz(kObjSemTabelas), MsgBoxCentrada::Aviso);
        return nullptr;
    }
    try {
        objectivos::GaranteIndiceFolhas(base);
    } catch (const std::exception &erro) {
        // The window works on the lowest ID without the index.
        qWarning() << "frmPlanoObjetivosObras2: the sheets' index could not be made:" << erro.what();
    }
    auto *janela = new frmPlanoObjetivosObras2();
    // The database must be in the window before Form_Load, which builds a MesObjectivos that keeps
    // a reference to m_base.
    janela->m_base = std::move(base);
    janela->Form_Load();
    return janela;
}

// Abre has already filled the window by the time the opener can call this, so the label is set
// here as well; later loads take it from dirobra.
void frmPlanoObjetivosObras2::setDirobra(const QString &director)
{
    dirobra = director;
    Label3->setText(dirobra);
}

bool frmPlanoObjetivosObras2::Form_Load()
{
    setWindowTitle(Linguagens2::Traduz(9472) + ObraActual);
    // The main window's size when it is known, otherwise 15000 by 9000 twips.
    ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000, AlturaPrincipal > 0 ? AlturaPrincipal : 9000);
    const bool todas = Direitos::TemAutorizacao(kDireitoObras);
    HScroll2->setVisible(todas);
    ImprimirTudo->setVisible(todas);
    // The window opens on the current month; MostraAspectoMes and CarregaFlexGrid below both
    // depend on this date being set.
    diasemana = primeiroDoMes();
    DefineTamanhosMaximos();
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    MostraAspectoMes();
    // The columns get their widths before the load, because CarregaFlexGrid measures each row's
    // height from the width of column 2.
    Form_Resize();
    CarregaFlexGrid();
    return true;
}

// One limit for each grid column, starting with column 0, which holds the ID and is not typed. The
// item gets 80 characters when Imprimir4Semanas is set and 93 otherwise.
void frmPlanoObjetivosObras2::DefineTamanhosMaximos()
{
    // The item's width in the map; the other texts are bounded by their fields.
    ComprimentoMaximo = {0, Imprimir4Semanas ? 80 : 93, 255, 255, 255};
}

// diasemana is always the first day of a month, as it starts there and moves by whole months, so
// comparing the two dates compares the months.
bool frmPlanoObjetivosObras2::mesActual() const
{
    return diasemana == primeiroDoMes();
}

// Sets what depends on the month being past, current or next. Seen in March: March has a blue
// label, black lines and no panel; February a black label, grey lines, the classification and the
// panel; April looks like February but without the panel.
void frmPlanoObjetivosObras2::MostraAspectoMes()
{
    Label1->setText(Linguagens2::FormataData(diasemana, QStringLiteral("MMM/yyyy")));
    const bool actual = mesActual();
    Classificacao2->setVisible(!actual);
    Label1->setStyleSheet(actual ? QStringLiteral("color: rgb(0, 0, 255)") : QStringLiteral("color: black"));
    // Grey is appearance only: lines of other months can still be edited, as GravaCelula does not
    // look at the date.
    MSFG->setForeColor(actual ? 0 : RGB(180, 180, 180));
    // The summary and the notes belong to a month that is over.
    Painel->setVisible(diasemana < primeiroDoMes());
}

void frmPlanoObjetivosObras2::Form_Resize()
{
    // Set by VScroll1_Change while it reloads, so that moving a line does not shift the columns.
    if (m_layoutSuspenso)
        return;
    namespace tw = ui::twips;
    // The four visible columns share the grid's width less 320 twips, and their parts add up to 1.
    // A grid of 10320 twips gives 1000, 4500, 2000 and 2500. Column 0 and those from 5 on get
    // width 0: ID, order and bold mark stay in the grid as hidden data.
    const double b = std::round(std::max(tw::width(*MSFG) - 320, 0));
    const double partes[] = {0, 0.10, 0.45, 0.20, 0.25};
    for (int c = 0; c < Colunas; ++c)
        MSFG->setColWidth(c, c < 5 ? int(std::lround(partes[c] * b)) : 0);
    // The two value columns take 700 twips each, and the label columns halve what is left after a
    // margin of 60: a width of 4460 gives 1500 each. The floor at 0 covers a grid still narrower
    // than that.
    const int fixas = std::max(tw::width(*MSFG2) - 1400 - 60, 0) / 2;
    MSFG2->setColWidth(0, fixas);
    MSFG2->setColWidth(1, fixas);
    MSFG2->setColWidth(2, 700);
    MSFG2->setColWidth(3, 700);
    JanelaGrelha::Form_Resize();
}

// Sets the summary's fixed texts, merging, heights and colours. CarregaFlexGrid runs it again on
// every load; it leaves the counts and results in columns 2 and 3 alone.
void frmPlanoObjetivosObras2::FormataQuadroResumo()
{
    MSFG2->setRedraw(false);
    MSFG2->setRows(13);
    MSFG2->setCols(4);
    MSFG2->setFixedRows(0);
    MSFG2->setFixedCols(2);
    MSFG2->setMergeCells(ui::FlexGrid::flexMergeFree);
    MSFG2->setMergeCol(0, true);
    MSFG2->setMergeCol(3, true);
    // These rows merge across because MostraResumo writes the same text in columns 2 and 3, and
    // the labels below repeat theirs in columns 0 and 1. A different text in one of the two cells
    // would split them.
    MSFG2->setMergeRow(kLinhaObjetivos, true);
    MSFG2->setMergeRow(kLinhaClassificacao, true);
    MSFG2->setColAlignment(2, ui::FlexGrid::flexAlignCenterCenter);
    MSFG2->setColAlignment(3, ui::FlexGrid::flexAlignCenterCenter);
    // Both rows of a pair carry the pair's name in column 0, so the two cells merge into one
    // beside the two count labels.
    const struct
    {
        int linha;
        QString c0;
        QString c1;
    } textos[] = {{1, Linguagens2::Traduz(9473), Linguagens2::Traduz(9473)},  {3, Linguagens2::Traduz(9464),
                                                                               Linguagens2::Traduz(9474)}, {4,
                                                                                                            Linguagens2::Traduz(9464), Linguagens2::Traduz(9475)},
                  {6, Linguagens2::Traduz(9470), Linguagens2::Traduz(9476)}, {7, Linguagens2::Traduz(9470),
                                                                              Linguagens2::Traduz(9475)},     {9,
                                                                                                               Linguagens2::Traduz(9471), Linguagens2::Traduz(9477)},
                  {10, Linguagens2::Traduz(9471), Linguagens2::Traduz(9475)},     {12, Linguagens2::Traduz(9478),
                                                                                   Linguagens2::Traduz(9478)}};
    for (const auto &t : textos) {
        MSFG2->setTextMatrix(t.linha, 0, t.c0);
        MSFG2->setTextMatrix(t.linha, 1, t.c1);
    }
    // The blank rows of no height stand between the pairs. Without them two pairs with the same
    // percentage would be neighbours in column 3, which merges equal cells.
    for (int r = 0; r < 13; ++r)
        MSFG2->setRowHeight(r, r == 0 || r == 2 || r == 5 || r == 8 || r == 11 ? 0 : 480);
    // Blue marks the cells where counts can be typed.
    for (int r : kLinhasContagens) {
        MSFG2->setRow(r);
        MSFG2->setCol(2);
        MSFG2->setCellForeColor(RGB(0, 0, 255));
    }
    for (int r : {kLinhaObjetivos, kLinhaClassificacao})
        for (int c : {0, 2}) {
            MSFG2->setRow(r);
            MSFG2->setCol(c);
            MSFG2->setCellFontBold(true);
        }
    // Leaves the current cell on the first count, since the formatting above moved it about.
    MSFG2->setRow(3);
    MSFG2->setCol(2);
    MSFG2->setRedraw(true);
}

void frmPlanoObjetivosObras2::Actualizar()
{
    registarCaixasDeTexto();
    CarregaFlexGrid();
}

// Rebuilds the whole window from the database for ObraActual and diasemana. m_mes is replaced, so
// lines, sheet or pointers obtained from the previous object must not be used after this call. The
// current cell ends on the first line, which is why callers that want to keep their place set row,
// column and top row afterwards.
void frmPlanoObjetivosObras2::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    // While this is set, registarCaixasDeTexto stores nothing and MSFG_EnterCell shows no list. It
    // matters once m_mes is the new month and the boxes still hold the old notes: a box losing
    // focus then, for instance to the message below, would write them into the wrong month.
    m_aCarregar = true;
    EsqueceRealce();
    Combo1->hide();
    Label2->setText(ObraActual);
    Label3->setText(dirobra);
    setWindowTitle(Linguagens2::Traduz(9472) + ObraActual);
    m_mes = std::make_unique<objectivos::MesObjectivos>(m_base, ObraActual, diasemana);
    try {
        m_mes->carrega();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoObjetivosObras2: the month could not be read:" << erro.what();
        objMensagem(Linguagens2::Traduz(kObjNaoLeu).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
        // A new object has no lines and no sheet, so nothing half read is shown; the grid then
        // gets the eight blank lines of an unstored month.
        m_mes = std::make_unique<objectivos::MesObjectivos>(m_base, ObraActual, diasemana);
    }
    const std::vector<objectivos::Linha> &linhas = m_mes->linhas();
    const int primeira = objectivos::PrimeiraLinhaGrelha;
    // Cutting the grid down to its headings first drops the rows of the previous month, so none of
    // its texts or IDs stay behind. Twelve lines then make 14 rows; three lines still make 10, the
    // last seven without an ID.
    MSFG->setRows(primeira);
    MSFG->setRows(std::max(primeira + objectivos::LinhasIniciais, primeira + int(linhas.size())));
    const QString titulo = Linguagens2::Traduz(9479) + QStringLiteral(" | ") + ObraActual;
    // The same text in each of these columns lets the title row merge into one cell.
    for (int c = 1; c <= 5; ++c)
        MSFG->setTextMatrix(0, c, titulo);
    const std::array<QString, 4> titulos = ImprimirPlanoObjetivos::Titulos();
    MSFG->setTextMatrix(1, 0, Linguagens2::Traduz(3006));
    for (int c = 1; c <= 4; ++c)
        MSFG->setTextMatrix(1, c, titulos[std::size_t(c - 1)]);
    MSFG->setTextMatrix(1, ColOrdem, Linguagens2::Traduz(9480));
    MSFG->setTextMatrix(1, ColNegrito, QStringLiteral("Bold1"));
    MSFG->setRowHeight(0, 400);
    MSFG->setRowHeight(1, 400);
    if (!m_mes->guardado()) {
        // The eight lines the month will have once it is first written, shown and not stored.
        for (int r = primeira; r < primeira + objectivos::LinhasIniciais; ++r)
            MSFG->setTextMatrix(r, ColOrdem, QString::number(r));
    }
    const QFontMetrics medida(MSFG->font());
    // At least one pixel, so that the text is measured against a real width even when the column
    // has none.
    const int larguraActividade = std::max(ui::twips::toPixelsX(MSFG->ColWidth(2)), 1);
    for (int i = 0; i < int(linhas.size()); ++i) {
        const objectivos::Linha &l = linhas[std::size_t(i)];
        const int r = primeira + i;
        // Later edits, deletions and moves find their line by this hidden ID, not by its row,
        // which changes as lines are inserted or moved.
        MSFG->setTextMatrix(r, 0, QString::number(l.id));
        MSFG->setTextMatrix(r, 1, l.item);
        MSFG->setTextMatrix(r, 2, l.tarefa);
        MSFG->setTextMatrix(r, 3, l.resultado);
        MSFG->setTextMatrix(r, 4, l.obs);
        MSFG->setTextMatrix(r, ColOrdem, l.ordem ? QString::number(*l.ordem) : QString());
        // The row as tall as its activity wrapped at the column's width.
        const int altura = medida.boundingRect(QRect(0, 0, larguraActividade, 100000), Qt::TextWordWrap, l.tarefa + QStringLiteral("....")).height();
        // Never lower than 400 twips, the height of the headings. The dots added to the measured
        // text make it slightly longer than the activity, so one that only just fits gets room for
        // another line.
        MSFG->setRowHeight(r, std::max(400, ui::twips::fromPixelsY(altura) + 100));
    }
    const objectivos::Folha &folha = m_mes->folha();
    for (int i = 0; i < objectivos::NumeroNotas; ++i)
        RTB[std::size_t(i)]->setPlainText(folha.notas[std::size_t(i)]);
    // Clears counts and percentages of the previous month; the counts are written next and
    // MostraResumo fills in the rest.
    for (int r = 0; r < 13; ++r)
        for (int c = 2; c < 4; ++c)
            MSFG2->setTextMatrix(r, c, QString());
    for (int i = 0; i < objectivos::NumeroContagens; ++i)
        MSFG2->setTextMatrix(kLinhasContagens[i], 2, folha.contagens[std::size_t(i)]);
    FormataTitulos();
    // Has to follow the lines and the counts, as it works from the texts standing in both grids.
    MostraResumo();
    FormataQuadroResumo();
    MSFG->setRow(primeira);
    MSFG->setCol(1);
    m_aCarregar = false;
    DesenhaMoldura();
}

// Changes only what is shown: "Walls:" becomes a bold heading and "paint" gets two blanks in
// front. Column 2 can therefore differ from the stored activity, and code that needs the stored
// text takes it from m_mes, as Eliminar_Click does.
void frmPlanoObjetivosObras2::FormataTitulos()
{
    // Bold is set on the current cell, so the loop has to move it; the user's cell is noted here
    // and put back at the end.
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    // The grid's last row, the spare one, is left as typed.
    for (int r = objectivos::PrimeiraLinhaGrelha; r <= MSFG->Rows() - 2; ++r) {
        const objectivos::Titulo t = objectivos::FormataTitulo(MSFG->TextMatrix(r, 2));
        MSFG->setTextMatrix(r, 2, t.texto);
        MSFG->setTextMatrix(r, ColNegrito, t.negrito ? QStringLiteral("True") : QStringLiteral("False"));
        MSFG->setRow(r);
        MSFG->setCol(2);
        MSFG->setCellFontBold(t.negrito);
    }
    MSFG->setRow(linha);
    MSFG->setCol(coluna);
}

// Works out the average, the percentages and the classification from the texts in the grids and
// stores nothing. Results of "50%", "100%" and a blank give "75%", as blanks are not counted.
// GravaCelula then stores the average it finds in the label classificacao, so this must run first.
void frmPlanoObjetivosObras2::MostraResumo()
{
    QStringList resultados;
    for (int r = objectivos::PrimeiraLinhaGrelha; r < MSFG->Rows(); ++r)
        resultados << MSFG->TextMatrix(r, 3);
    const QString media = objectivos::MediaResultados(resultados);
    classificacao->setText(media);
    MSFG2->setTextMatrix(kLinhaObjetivos, 3, media);
    MSFG2->setTextMatrix(kLinhaObjetivos, 2, media);
    const objectivos::Resumo r = objectivos::CalculaResumo(contagensEscritas(), media);
    // Each pair owns two neighbouring entries of kLinhasContagens: par 1 uses entries 2 and 3,
    // rows 6 and 7. Both rows get the same percentage so that the cells merge.
    for (int par = 0; par < 3; ++par) {
        MSFG2->setTextMatrix(kLinhasContagens[2 * par], 3, r.percentagens[std::size_t(par)]);
        MSFG2->setTextMatrix(kLinhasContagens[2 * par + 1], 3, r.percentagens[std::size_t(par)]);
    }
    MSFG2->setTextMatrix(kLinhaClassificacao, 3, r.classificacao);
    MSFG2->setTextMatrix(kLinhaClassificacao, 2, r.classificacao);
    Classificacao2->setText(r.classificacao);
}

// Returns the counts in the order of the enum Contagem, which kLinhasContagens follows: Compras2,
// index 1, comes from row 4.
std::array<QString, objectivos::NumeroContagens> frmPlanoObjetivosObras2::contagensEscritas() const
{
    std::array<QString, objectivos::NumeroContagens> c;
    for (int i = 0; i < objectivos::NumeroContagens; ++i)
        c[std::size_t(i)] = MSFG2->TextMatrix(kLinhasContagens[i], 2);
    return c;
}

std::array<QString, objectivos::NumeroNotas> frmPlanoObjetivosObras2::notasEscritas() const
{
    std::array<QString, objectivos::NumeroNotas> n;
    for (int i = 0; i < objectivos::NumeroNotas; ++i)
        n[std::size_t(i)] = RTB[std::size_t(i)]->toPlainText();
    return n;
}

// Zero means that the row has no stored line: a blank row, a heading or a row outside the grid.
// Callers may pass the row before or after another without checking it, and gravaCampo takes 0 as
// a request to create the line.
qint64 frmPlanoObjetivosObras2::idLinha(int linha) const
{
    if (linha < objectivos::PrimeiraLinhaGrelha || linha >= MSFG->Rows())
        return 0;
    return MSFG->TextMatrix(linha, 0).toLongLong();
}

qint64 frmPlanoObjetivosObras2::ordemLinha(int linha) const
{
    return MSFG->TextMatrix(linha, ColOrdem).toLongLong();
}

// The highest order among the stored lines above a row, or 0 when there are none. With orders 2 to
// 9 in rows 2 to 9, typing into row 10 gives the new line order 10. Rows without an ID are
// skipped, since their order is not stored.
qint64 frmPlanoObjetivosObras2::ordemAcima(int linha) const
{
    qint64 maior = 0;
    for (int r = objectivos::PrimeiraLinhaGrelha; r < linha && r < MSFG->Rows(); ++r)
        if (idLinha(r) != 0)
            maior = std::max(maior, ordemLinha(r));
    return maior;
}

// Runs a write and turns a thrown error into a message, a reload and false. True means only that
// nothing was thrown: a conflict comes back in the SaveResult, which the caller must still pass to
// recusada.
bool frmPlanoObjetivosObras2::escreve(const std::function<void()> &escrita)
{
    try {
        escrita();
        return true;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoObjetivosObras2: a write was refused:" << erro.what();
        // A database open only for reading gets the message about the file, with its path, instead
        // of the general one about a write that failed.
        if (m_base.isReadOnly())
            BaseControlo::AvisaFalha(erro, m_base.path());
        else
            objMensagem(Linguagens2::Traduz(kObjNaoGravou).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
    }
    // What the grid shows goes back to what is stored.
    CarregaFlexGrid();
    return false;
}

// Stores one typed field of a line, then the month's average. Returns true only when both were
// saved; after any refusal the window has already been reloaded.
bool frmPlanoObjetivosObras2::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (!m_mes || coluna < 1 || coluna > 4 || linha < objectivos::PrimeiraLinhaGrelha || linha >= MSFG->Rows())
        return false;
    if (!m_mes->guardado()) {
        // The month's first edit stores its eight lines and its sheet; the grid then shows them.
        const int topo = MSFG->TopRow();
        if (!escreve([this] { m_mes->garante(); }))
            return false;
        // The reload brings in the IDs of the lines just stored, so an edit in rows 2 to 9 now
        // addresses an existing line instead of creating another. It also moves the current cell,
        // hence the three calls after it.
        CarregaFlexGrid();
        MSFG->setTopRow(topo);
        MSFG->setRow(linha);
        MSFG->setCol(coluna);
    }
    const qint64 id = idLinha(linha);
    // Only a new line needs an order, one more than the highest above it; for an existing line the
    // value is not used.
    const qint64 ordem = id == 0 ? ordemAcima(linha) + 1 : 0;
    db::SaveResult gravada;
    if (!escreve([&] { gravada = m_mes->gravaCampo(id, coluna, texto, ordem); }))
        return false;
    // recusada answers true when the write was saved, so this leaves the method on a conflict,
    // with the month already loaded again.
    if (!recusada(gravada))
        return false;
    // From now on the row carries its ID, so the next edit in it updates this line and does not
    // create a second one.
    MSFG->setTextMatrix(linha, 0, QString::number(gravada.key.toLong()));
    if (id == 0)
        MSFG->setTextMatrix(linha, ColOrdem, QString::number(ordem));
    MSFG->setTextMatrix(linha, coluna, texto);
    // A spare row below the last lines, which becomes a line when typed into; the edited row is
    // then no longer the last and shows as a heading at once.
    if (linha > MSFG->Rows() - 3)
        MSFG->setRows(MSFG->Rows() + 1);
    // Comes after the spare row is added, since the last row is not formatted. With 10 rows, an
    // edit in row 8 adds a row (8 > 7) and one in row 7 does not.
    FormataTitulos();
    MostraResumo();
    db::SaveResult media;
    // The average is a write of its own after the line's. If it fails the line stays stored, and
    // the answer is false.
    return escreve([&] { media = m_mes->gravaResultado(classificacao->text()); }) && recusada(media);
}

// Returns true when the result was saved. Otherwise it tells the user, naming the line's fields by
// the headings in row 1, and reloads the month; callers must then leave the grid as it is.
bool frmPlanoObjetivosObras2::recusada(const db::SaveResult &r)
{
    if (r.saved())
        return true;
    MensagemGravacao::Avisa(r, {{QStringLiteral("item"), MSFG->TextMatrix(1, 1), {}},
                                {QStringLiteral("tarefa"), MSFG->TextMatrix(1, 2), {}},
                                {QStringLiteral("resultado"), MSFG->TextMatrix(1, 3), {}},
                                {QStringLiteral("obs"), MSFG->TextMatrix(1, 4), {}}});
    // Another user changed or deleted it since the month was read: the month as stored.
    CarregaFlexGrid();
    return false;
}

void frmPlanoObjetivosObras2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (KeyCode == ui::vbKeyDelete) {
        // Cleared even when the cell cannot be edited, so that Delete does nothing more there.
        KeyCode = 0;
        // A single blank, which counts as no result and is no activity.
        if (coluna >= 1 && coluna <= 4 && linha >= objectivos::PrimeiraLinhaGrelha)
            GravaCelula(linha, coluna, QStringLiteral(" "));
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmPlanoObjetivosObras2::MSFG_EnterCell()
{
    JanelaGrelha::MSFG_EnterCell();
    if (m_aCarregar || MSFG->Col() != 3 || MSFG->Row() < objectivos::PrimeiraLinhaGrelha) {
        Combo1->hide();
        return;
    }
    // The results list over the result cell.
    const QPoint canto = MSFG->mapTo(this, QPoint(0, 0));
    const int altura = Combo1->sizeHint().height();
    // The cell's place comes in twips within the grid, while the list belongs to the window, so it
    // is converted to pixels and added to the grid's corner. On a tall row the list is centred
    // vertically.
    Combo1->setGeometry(canto.x() + ui::twips::toPixelsX(MSFG->CellLeft()),
                        canto.y() + ui::twips::toPixelsY(MSFG->CellTop()) + (ui::twips::toPixelsY(MSFG->CellHeight()) - altura) / 2,
                        ui::twips::toPixelsX(MSFG->ColWidth(3)), altura);
    {
        const QSignalBlocker bloqueio(Combo1);
        // A result that is not in the list, such as the single blank left by Delete, shows the
        // blank entry. The stored text does not change until the user picks an entry.
        Combo1->setCurrentIndex(std::max(0, Combo1->findText(MSFG->TextMatrix(MSFG->Row(), 3))));
    }
    Combo1->show();
    Combo1->raise();
}

// Stores the entry picked for the current row, over whose result cell the list stands. The blank
// entry is a valid choice: it empties the result, which then no longer counts in the average.
void frmPlanoObjetivosObras2::Combo1_Click(int indice)
{
    const int linha = MSFG->Row();
    Combo1->hide();
    if (indice < 0 || linha < objectivos::PrimeiraLinhaGrelha)
        return;
    LinhaEdicao = linha;
    ColunaEdicao = 3;
    GravaCelula(linha, 3, Combo1->itemText(indice));
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmPlanoObjetivosObras2::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    // Shift must be held alone; with Ctrl or Alt as well the click is an ordinary one.
    if (Shift != ui::vbShiftMask)
        return;
    // The site's plan chart, on the plan file the opener gave.
    if (ChildWindow *grafico = WindowRegistry::create(QStringLiteral("frmPlano2"))) {
        grafico->setProperty("link", link);
        WindowRegistry::show(grafico);
    }
}

// Puts a new line at the current row and leaves the cell on it. A month not stored yet is stored
// and reloaded first, because its rows have no IDs to insert before.
void frmPlanoObjetivosObras2::Inserir_Click()
{
    if (!m_mes)
        return;
    const int linha = MSFG->Row();
    if (linha < objectivos::PrimeiraLinhaGrelha)
        return;
    if (!m_mes->guardado()) {
        if (!escreve([this] { m_mes->garante(); }))
            return;
        CarregaFlexGrid();
        MSFG->setRow(linha);
    }
    const qint64 antes = idLinha(linha);
    // On an existing line the new one takes the order of the row above plus one, and insere moves
    // the rest along: at row 5, below order 4, it gets 5 and the old line there one more. In the
    // first row it gets 1. On a blank row antes is 0, no line moves and the order follows the last
    // line above.
    const qint64 ordem = antes != 0 ? (linha > objectivos::PrimeiraLinhaGrelha ? ordemLinha(linha - 1) : 0) + 1 : ordemAcima(linha) + 1;
    if (!escreve([&] { m_mes->insere(antes, ordem); }))
        return;
    const int topo = MSFG->TopRow();
    CarregaFlexGrid();
    MSFG->setTopRow(topo);
    MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmPlanoObjetivosObras2::Eliminar_Click()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    const qint64 id = idLinha(linha);
    if (m_mes && id != 0 && coluna >= 1 && coluna <= 37) {
        const objectivos::Linha *l = m_mes->linha(id);
        // Taken from the month as read and not from the grid, whose text may be indented. The copy
        // also outlives the reload that replaces m_mes.
        const QString tarefa = l ? l->tarefa : QString();
        // A line whose activity is empty or only blanks is deleted without asking.
        const bool pergunta = !tarefa.trimmed().isEmpty();
        if (!pergunta || MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kObjEliminar).arg(tarefa), MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim) {
            if (escreve([&] { m_mes->elimina(id); })) {
                const int topo = MSFG->TopRow();
                CarregaFlexGrid();
                MSFG->setTopRow(topo);
                // The line that followed has moved up into this row; after deleting in the last
                // row the cell goes to the new last one.
                MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
            }
        }
    }
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Moves the current line one place up or down. Nothing moves at either end or beside a blank row,
// as idLinha answers 0 for the neighbour there, but the bar is still reset and the grid reloaded.
void frmPlanoObjetivosObras2::VScroll1_Change(int valor)
{
    if (valor == 100)
        return;
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    int nova = linha;
    if (m_mes && coluna >= 1 && coluna <= 37) {
        const int vizinha = valor < 100 ? linha - 1 : linha + 1;
        const qint64 id = idLinha(linha);
        const qint64 outro = idLinha(vizinha);
        if (id != 0 && outro != 0) {
            // The two lines exchange places: the moved one takes its neighbour's order, the
            // neighbour one more (up) or one less (down).
            const qint64 n = ordemLinha(vizinha);
            // Moving the line of order 5 down past order 6 gives it 6 and the neighbour 5. With a
            // gap, moving order 9 up past order 5 gives 5 and 6, so the pair still changes places.
            db::SaveResult r;
            if (escreve([&] { r = m_mes->troca(id, n, outro, valor < 100 ? n + 1 : n - 1); }) && recusada(r))
                nova = vizinha;
        }
    }
    {
        // Signals are blocked so that putting the bar back at rest does not run this handler
        // again.
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(100);
    }
    // The reload keeps the window's layout as it stands.
    m_layoutSuspenso = true;
    const int topo = MSFG->TopRow();
    CarregaFlexGrid();
    m_layoutSuspenso = false;
    MSFG->setTopRow(topo);
    MSFG->setRow(std::min(nova, MSFG->Rows() - 1));
    MSFG->setCol(coluna);
    DesenhaMoldura();
}

// Moves one month back or forward. There is no limit backwards, but forward ends at next month: in
// March the window goes to April, and a further step only loads April again.
void frmPlanoObjetivosObras2::HScroll1_Change(int valor)
{
    const QDate actual = primeiroDoMes();
    if (valor > m_ultimoValorMes) {
        // Forward as far as next month.
        if (diasemana <= actual)
            diasemana = diasemana.addMonths(1);
    } else {
        diasemana = diasemana.addMonths(-1);
    }
    m_ultimoValorMes = valor;
    // The notes belong to the month just left.
    registarCaixasDeTexto();
    MostraAspectoMes();
    Form_Resize();
    CarregaFlexGrid();
}

void frmPlanoObjetivosObras2::HScroll2_Change(int valor)
{
    const int passo = valor > m_ultimoValorObra ? 1 : -1;
    // Kept up to date even when the step is refused below, so the direction of the next one is
    // still judged from the bar's real position.
    m_ultimoValorObra = valor;
    if (!Direitos::TemAutorizacao(kDireitoObras)) {
        HScroll2->hide();
        ImprimirTudo->hide();
        objMensagem(Linguagens2::Traduz(kObjSemDireito), MsgBoxCentrada::Aviso);
        return;
    }
    std::vector<objectivos::ObraPlaneada> obras;
    try {
        // Read again at every step, so sites added or closed meanwhile are taken into account.
        obras = objectivos::ObrasPlaneadas(m_base);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoObjetivosObras2: the planned sites could not be read:" << erro.what();
        objMensagem(Linguagens2::Traduz(kObjNaoLeu).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
        return;
    }
    const int i = objectivos::ObraSeguinte(obras, ObraActual, passo);
    if (i < 0)
        return;
    // Done before ObraActual changes, because a refused write reloads the window for ObraActual.
    registarCaixasDeTexto();
    ObraActual = obras[std::size_t(i)].obra;
    dirobra = obras[std::size_t(i)].director;
    JanelaPrincipal::MostraObraActual();
    Form_Resize();
    CarregaFlexGrid();
}

// Stores the notes that were changed, into the month m_mes was built for. That is what lets
// HScroll1_Change call it after diasemana has already moved. Equal notes return early, so merely
// looking at a month never stores it.
void frmPlanoObjetivosObras2::registarCaixasDeTexto()
{
    if (!m_mes || m_aCarregar)
        return;
    const std::array<QString, objectivos::NumeroNotas> notas = notasEscritas();
    if (notas == m_mes->folha().notas)
        return;
    db::SaveResult r;
    if (escreve([&] { r = m_mes->gravaNotas(notas); }))
        recusada(r);
}

// Only the six counts in column 2 and the average in column 3 accept typing; on other cells every
// key but Escape is discarded.
void frmPlanoObjetivosObras2::MSFG2_KeyDown(int &KeyCode)
{
    const int linha = MSFG2->Row();
    const int coluna = MSFG2->Col();
    const bool contagem = coluna == 2 && std::find(std::begin(kLinhasContagens), std::end(kLinhasContagens), linha) != std::end(kLinhasContagens);
    const bool media = coluna == 3 && linha == kLinhaObjetivos;
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (!contagem && !media) {
        KeyCode = 0;
        return;
    }
    // Remembered here because the text is stored later, when the box loses focus, and the grid's
    // current cell may have changed by then.
    m_linhaEdicao2 = linha;
    m_colunaEdicao2 = coluna;
    if (KeyCode == ui::vbKeyDelete) {
        KeyCode = 0;
        MSFG2->setTextMatrix(linha, coluna, QStringLiteral(" "));
        // registarMSFG2 takes the new value from the box, so the blank has to be there as well as
        // in the cell.
        TXT2->setText(QStringLiteral(" "));
        registarMSFG2();
        return;
    }
    m_textoAnterior2 = FuncoesPublicas::EditarCelulaTecla(*MSFG2, *TXT2, KeyCode, 0, 2, 3);
}

// Checks for the same cells as MSFG2_KeyDown, since a typed character arrives as an event of its
// own, and notes the cell again.
void frmPlanoObjetivosObras2::MSFG2_KeyPress(int &KeyAscii)
{
    const int linha = MSFG2->Row();
    const int coluna = MSFG2->Col();
    const bool contagem = coluna == 2 && std::find(std::begin(kLinhasContagens), std::end(kLinhasContagens), linha) != std::end(kLinhasContagens);
    if (!contagem && !(coluna == 3 && linha == kLinhaObjetivos)) {
        KeyAscii = 0;
        return;
    }
    m_linhaEdicao2 = linha;
    m_colunaEdicao2 = coluna;
    m_textoAnterior2 = FuncoesPublicas::EditarCelulaCaracter(*MSFG2, *TXT2, KeyAscii, 2, 3);
}

// Ends an edit in the summary: copies the box into its cell and stores the counts with the
// average. m_linhaEdicao2 at 0 means that no edit is open, which works because row 0 is never
// editable.
void frmPlanoObjetivosObras2::registarMSFG2()
{
    TXT2->hide();
    if (!m_mes || m_linhaEdicao2 <= 0)
        return;
    // The cell is written first because contagensEscritas reads the grid, not the box.
    MSFG2->setTextMatrix(m_linhaEdicao2, m_colunaEdicao2, TXT2->text());
    const std::array<QString, objectivos::NumeroContagens> contagens = contagensEscritas();
    const QString resultado = MSFG2->TextMatrix(kLinhaObjetivos, 3);
    const objectivos::Folha &folha = m_mes->folha();
    // Closes the edit before the write, so a second call for the same loss of focus finds nothing
    // to do.
    m_linhaEdicao2 = 0;
    // Without a stored sheet the id is empty and the method goes on, so a month that has lines but
    // no sheet can still get one.
    if (folha.id && contagens == folha.contagens && resultado == folha.resultado)
        return;
    if (!m_mes->guardado() && contagens == folha.contagens)
        return; // nothing typed into a month never written
    db::SaveResult r;
    // Brings the percentages and classification in line with the new counts; after a failure the
    // reload has already done so.
    if (escreve([&] { r = m_mes->gravaContagens(contagens, resultado); }) && recusada(r))
        MostraResumo();
}

bool frmPlanoObjetivosObras2::eventFilter(QObject *objecto, QEvent *evento)
{
    const QString nome = objectName();
    if (objecto == TXT2) {
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                // Enter stores nothing itself: moving the focus away makes the box lose it, and
                // that path stores the text.
                MSFG->setFocus(Qt::OtherFocusReason);
                return true;
            }
            int KeyCode = ui::keyStroke(*tecla).keyCode;
            if (KeyCode == 0)
                return false;
            GuardaEvento(nome, "TXT2_KeyDown", [&] { FuncoesPublicas::EditarCelulaTeclaCaixa(*MSFG2, *TXT2, m_textoAnterior2, KeyCode); });
            if (tecla->key() == Qt::Key_Escape) {
                TXT2->hide();
                // Cancels the edit. Hiding the box can also end its focus, and a registarMSFG2
                // still waiting then finds no open edit and writes nothing.
                m_linhaEdicao2 = 0;
                MSFG2->setFocus(Qt::OtherFocusReason);
            }
            return KeyCode == 0 || TXT2->isReadOnly() || tecla->key() == Qt::Key_Escape;
        }
        // Storing waits until the focus change is over, since it may show a message or reload the
        // grids. With this window as the timer's context, the call is dropped if the window is
        // destroyed first.
        if (evento->type() == QEvent::FocusOut && TXT2->isVisible())
            QTimer::singleShot(0, this, [this, nome] { GuardaEvento(nome, "TXT2_LostFocus", [&] { registarMSFG2(); }); });
        return false;
    }
    // Leaving a note stores it at once; the event still goes on to the base class.
    for (QTextEdit *caixa : RTB)
        if (objecto == caixa && evento->type() == QEvent::FocusOut)
            GuardaEvento(nome, "RTB_LostFocus", [&] { registarCaixasDeTexto(); });
    return JanelaGrelha::eventFilter(objecto, evento);
}

void frmPlanoObjetivosObras2::Copiar()
{
    CopiaSeleccao();
}

void frmPlanoObjetivosObras2::colar()
{
    // With the focus in a note or another box nothing is pasted here, so text meant for it does
    // not replace a line's field. The whole clipboard goes into the one current cell.
    if (!MSFG->hasFocus())
        return;
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    LinhaEdicao = linha;
    ColunaEdicao = coluna;
    GravaCelula(linha, coluna, QApplication::clipboard()->text());
}

void frmPlanoObjetivosObras2::Imprimir()
{
    objMensagem(Linguagens2::Traduz(kObjUseBotoes));
}

void frmPlanoObjetivosObras2::ImprimirCompras_1(bool primeiraobra, bool ultimaobra)
{
    // Read for today's date and not for diasemana, so these figures do not follow the month on
    // show.
    const relatoriosobra::PpcObra ppc = relatoriosobra::LePpcObra(PastaControlo, ObraActual, Relogio::Hoje());
    if (!Impressao.imprimeNaExecucao(this, *MSFG, dirobra, ppc, primeiraobra, ultimaobra))
        objMensagem(Linguagens2::Traduz(kObjSemExecucao), MsgBoxCentrada::Aviso);
}

void frmPlanoObjetivosObras2::ImprimirComDetalhes_Click()
{
    if (!m_mes)
        return;
    // The sheet is made from m_mes and not from the boxes, so notes still being typed must be
    // stored first to be printed.
    registarCaixasDeTexto();
    // Created at the first print and kept, so both print buttons use the same preview.
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (!Doc)
        return;
    ImprimirPlanoObjetivos::Folha folha = ImprimirPlanoObjetivos::DoMes(*m_mes, dirobra, !mesActual());
    ImprimirPlanoObjetivos::Impressao impressao(*Doc, this);
    impressao.acrescenta(folha);
    impressao.termina(false);
}

void frmPlanoObjetivosObras2::ImprimirTudo_Click()
{
    if (!Direitos::TemAutorizacao(kDireitoObras)) {
        HScroll2->hide();
        ImprimirTudo->hide();
        objMensagem(Linguagens2::Traduz(kObjSemDireito), MsgBoxCentrada::Aviso);
        return;
    }
    // The sheets below are read from the database, so the current site's notes have to be there
    // already.
    registarCaixasDeTexto();
    // Every planned site's month read as it is stored, printable ones first collected: the window
    // and the current site stay as they are.
    std::vector<ImprimirPlanoObjetivos::Folha> folhas;
    try {
        folhas = ImprimirPlanoObjetivos::FolhasDoMes(m_base, diasemana);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoObjetivosObras2: the month's sheets could not be read:" << erro.what();
        objMensagem(Linguagens2::Traduz(kObjNaoLeu).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
        return;
    }
    // Checked before a print target is made, so no empty preview appears.
    if (folhas.empty()) {
        objMensagem(Linguagens2::Traduz(kObjNadaImprimir));
        return;
    }
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (!Doc)
        return;
    ImprimirPlanoObjetivos::Impressao impressao(*Doc, this);
    for (const ImprimirPlanoObjetivos::Folha &f : folhas)
        impressao.acrescenta(f);
    impressao.termina(false);
}

void frmPlanoObjetivosObras2::Image1_Click()
{
    // The pointer owns the chart and deletes it once the modal run has returned.
    std::unique_ptr<ChildWindow> grafico(WindowRegistry::create(QStringLiteral("frmPlanoAtrasosGrafico")));
    if (!grafico)
        return;
    grafico->setProperty("Tipo", QStringLiteral("atrasoconsultascompras"));
    grafico->setProperty("obra", ObraActual);
    ui::dialogHost().runModal(*grafico);
}

// Closes this window and then every open frmProcedimento. After close() nothing of this object is
// used.
void frmPlanoObjetivosObras2::Ok_Click()
{
    close();
    for (ChildWindow *procedimento : WindowRegistry::loaded(QStringLiteral("frmProcedimento")))
        procedimento->close();
}

void frmPlanoObjetivosObras2::closeEvent(QCloseEvent *evento)
{
    // Covers every way of closing the window, so a note typed just before is stored while the
    // month is still loaded.
    registarCaixasDeTexto();
    JanelaGrelha::closeEvent(evento);
}
