/*
 * Shows a site's plan as a grid: one row per task, fixed columns for its name, dates, duration and
 * purchases, then one column per month. Selecting tab 0 of the hidden tab strip starts a load,
 * which activates the plan file of link in the shared plan session, keeps the rows and months in
 * m_plano and writes them to the grid. The load also fixes the column and offset of today, from
 * which the red line is placed again after each scroll or resize. A double click opens the task
 * editor and reads the whole plan again if the editor reports a change.
 */
#include "planning/siteplans/frmPlanoGeral.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAtraso.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "planning/siteplans/frmControleCompras.h"
#include "planning/siteplans/frmPlanoComprasBase.h"
#include "planning/siteplans/data/ComprasObra.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Text numbers given to Traduz. The first is filled with two arguments, the plan's path and the
// reason it did not open; the others take one, so their texts need matching placeholders.
constexpr int kGeralPlanoIndisponivel = 6600;
constexpr int kGeralPlanoNaoAbre = 6603;
constexpr int kGeralTarefaAntesDoInicio = 6605;
constexpr int kGeralSemPlano = 6606;

constexpr int kGeralCorNivel1 = RGB(170, 210, 210);
constexpr int kGeralCorVerde = RGB(0, 255, 0);
constexpr int kGeralCorAzul = RGB(0, 0, 255);
constexpr int kGeralCorVermelho = RGB(255, 0, 0);

} // namespace

// Builds the controls and connections but reads no plan: the load waits for tab 0, so link and
// dirobra can be set after construction.
frmPlanoGeral::frmPlanoGeral() : ChildWindow(QStringLiteral("frmPlanoGeral"))
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(Linguagens2::Traduz(9447) + ObraActual);

    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(PrimeiroMes + 3);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setWordWrap(true);
    MSFG->setSelectionMode(1);
    MSFG->setBackColorSel(RGB(CorFundoR, CorFundoG, CorFundoB));
    // Indexed by column number, so the empty first entry stands for column 0, which gets no title.
    // There are 21 entries, for columns 0 to 20; PrimeiroMes must not exceed 21 unless titles are
    // added, or the loop below reads past the end.
    const QString titulos[] = {"",
                                   Linguagens2::Traduz(445),
                                   Linguagens2::Traduz(9448),
                                   Linguagens2::Traduz(542),
                                   Linguagens2::Traduz(9449),
                                   Linguagens2::Traduz(9419),
                                   Linguagens2::Traduz(9420),
                                   Linguagens2::Traduz(8042),
                                   Linguagens2::Traduz(5813),
                                   Linguagens2::Traduz(5814),
                                   Linguagens2::Traduz(9422),
                                   Linguagens2::Traduz(9423),
                                   Linguagens2::Traduz(9424),
                                   Linguagens2::Traduz(9450),
                                   Linguagens2::Traduz(9369),
                                   Linguagens2::Traduz(420),
                                   Linguagens2::Traduz(8487),
                                   Linguagens2::Traduz(440),
                                   Linguagens2::Traduz(9413),
                                   Linguagens2::Traduz(9369),
                                   Linguagens2::Traduz(9426)};
    for (int c = 1; c < PrimeiroMes; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    MSFG->setColAlignment(14, 1);
    MSFG->setColAlignment(15, 1);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(Linguagens2::Traduz(7215));
    TabStrip1->addTab(Linguagens2::Traduz(7216));
    // Starts on tab 1, which TabStrip1_Click ignores, so that a later switch to tab 0 is a real
    // change and emits the signal that loads the plan.
    TabStrip1->setCurrentIndex(1);
    TabStrip1->hide();
    Check1 = new QCheckBox(Linguagens2::Traduz(9451), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    // A child of the viewport, not of the window, so it can be placed with the grid's own cell
    // positions. The same holds for Picture2.
    RTB1 = new QTextEdit(MSFG->viewport());
    RTB1->setObjectName(QStringLiteral("RTB1"));
    RTB1->setReadOnly(true);
    RTB1->hide();
    Picture2 = new QFrame(MSFG->viewport());
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::VLine);
    Picture2->setStyleSheet(QStringLiteral("color: red"));
    // The line lies over the cells; without this, clicks on it would not reach the grid.
    Picture2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Picture2->hide();
    OK = CommandB::Novo(Linguagens2::Traduz(204), "OK", this, true);
    AbrirProject = CommandB::Novo(Linguagens2::Traduz(8071), "AbrirProject", this, true);
    UserControl13 = CommandB::Novo(Linguagens2::Traduz(8074), "UserControl13", this, true);
    ComandoAtraso = CommandB::Novo(Linguagens2::Traduz(9432), "ComandoAtraso", this, true);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setAutoRaise(true);
    Image1->setToolTip(Linguagens2::Traduz(8075));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->hide();

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(AbrirProject);
    linha1->addWidget(Check1);
    linha1->addStretch(1);
    linha1->addWidget(Label3);
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(UserControl13);
    linha2->addStretch(1);
    linha2->addWidget(ComandoAtraso);
    linha2->addWidget(Image1);
    linha2->addWidget(OK);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(MSFG, 1);
    coluna->addLayout(linha1);
    coluna->addLayout(linha2);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // A change of the setting reloads from the top row the user was on.
    connect(Check1, &QCheckBox::clicked, this, [this] {
        const int topo = MSFG->TopRow();
        // Setting the tab that is already current emits no signal, so the direct call that follows
        // is what reloads the plan with the new setting.
        TabStrip1->setCurrentIndex(0);
        TabStrip1_Click();
        // The new setting may leave fewer rows. With an old top row of 40 and 31 rows now, the top
        // becomes 30; with only the title row left it stays at 1.
        MSFG->setTopRow(std::min(topo, std::max(MSFG->Rows() - 1, MSFG->FixedRows())));
    });
    connect(OK, &CommandB::Click, this, &QWidget::close);
    connect(AbrirProject, &CommandB::Click, this, &frmPlanoGeral::AbrirProject_Click);
    connect(UserControl13, &CommandB::Click, this, &frmPlanoGeral::AssociarProject);
    // ObraActual is read at the moment of the click, not captured when the window is built.
    connect(ComandoAtraso, &CommandB::Click, this, [] { FuncoesPublicas::MostraResumoAtraso(ObraActual); });
    connect(Image1, &QToolButton::clicked, this, [] {
        std::unique_ptr<ChildWindow> grafico(WindowRegistry::create(QStringLiteral("frmPlanoAtrasosGrafico")));
        if (!grafico)
            return;
        grafico->setProperty("Tipo", QStringLiteral("atrasoconsultascompras"));
        grafico->setProperty("obra", ObraActual);
        ui::dialogHost().runModal(*grafico);
    });
    connect(MSFG, &ui::FlexGrid::DblClick, this, &frmPlanoGeral::MSFG_DblClick);
    connect(MSFG, &ui::FlexGrid::MouseDown, this, &frmPlanoGeral::MSFG_MouseDown);
    connect(MSFG, &ui::FlexGrid::Scroll, this, &frmPlanoGeral::MSFG_Scroll);

    const bool grafico = WindowRegistry::isRegistered(QStringLiteral("frmPlanoAtrasosGrafico"));
    Image1->setEnabled(grafico);
    const bool resumo = FuncoesPublicas::ResumoAtrasoDisponivel();
    ComandoAtraso->setEnabled(resumo);
    // The reason for a disabled button replaces its usual tooltip, so this must run after the
    // tooltips and the enabled states are set.
    for (QWidget *w : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(ComandoAtraso)})
        if (!w->isEnabled())
            w->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    resize(QSize(ui::twips::toPixelsX(15000), ui::twips::toPixelsY(9000)).expandedTo(minimumSizeHint()));
}

void frmPlanoGeral::Mensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

// The full load: label, title row height, column layout, then the rows. Any tab other than 0 is
// ignored.
void frmPlanoGeral::TabStrip1_Click()
{
    if (TabStrip1->currentIndex() != 0)
        return;
    Label3->setText(Linguagens2::Traduz(9452) + dirobra);
    MSFG->setRowHeight(0, 700);
    PreparaColunasPlano();
    CarregaPlanoGeral();
}

// Widths are in twips, and a width of 0 hides a column that still holds data: column 6 keeps the
// task's uid, which MSFG_DblClick reads back, and column 13 the number of children. Hiding a
// column is therefore not a reason to stop filling it.
void frmPlanoGeral::PreparaColunasPlano()
{
    MSFG->setFixedCols(0);
    const std::pair<int, int> larguras[] = {{0, 0},   {1, 4000}, {2, 1300}, {3, 1300}, {4, 800},  {5, 750},  {6, 0},
                                            {7, 750}, {8, 0},    {9, 0},    {10, 0},   {11, 0},   {12, 0},   {13, 0},
                                            {14, 1200}, {15, 2200}, {16, 0}, {17, 0},  {18, 0},   {19, 0},   {20, 0}};
    for (const auto &[c, w] : larguras)
        MSFG->setColWidth(c, w);
    MSFG->setColAlignment(1, 1);
    MSFG->setColAlignment(5, 4);
}

// Reads the plan again without touching the fixed columns' widths or the label, which the switch
// to tab 0 has already set.
void frmPlanoGeral::Actualizar()
{
    if (TabStrip1->currentIndex() == 0)
        CarregaPlanoGeral();
}

// Returns false when there is no link or the plan does not open. The user is told why, and the
// grid is left with its title row and no month columns.
bool frmPlanoGeral::CarregaPlanoGeral()
{
    office::PlanSession &sessao = office::PlanSession::instance();
    const office::ProjectPlan *plano = nullptr;
    if (link.trimmed().isEmpty()) {
        Mensagem(Linguagens2::Traduz(kGeralSemPlano).arg(ObraActual));
    } else if (const office::PlanOpen aberto = sessao.activate(link); aberto == office::PlanOpen::Opened) {
        plano = sessao.active();
    } else {
        Mensagem(Linguagens2::Traduz(kGeralPlanoIndisponivel).arg(QDir::toNativeSeparators(link), FuncoesPublicas::RazaoPlanoNaoAberto(aberto, sessao.lastProblem())));
    }

    // Painting stays off while the grid is refilled; both ways out of the method below must turn
    // it on again.
    MSFG->setRedraw(false);
    MSFG->setRows(1);
    MSFG->setCols(PrimeiroMes);
    if (!plano) {
        // Emptied together with the grid, so m_plano does not go on describing rows that are no
        // longer shown.
        m_plano = {};
        Picture2->hide();
        MSFG->setRedraw(true);
        return false;
    }
    // Taken once, so the rows and the today line are worked out for the same day even if midnight
    // passes during the load.
    const QDate hoje = Relogio::Hoje();
    m_plano = planogeral::CarregaPlanoGeral(*plano, hoje, Check1->isChecked());
    const int meses = int(m_plano.meses.size());
    MSFG->setCols(PrimeiroMes + meses);
    for (int i = 0; i < meses; ++i) {
        const int c = PrimeiroMes + i;
        MSFG->setColWidth(c, 1000);
        MSFG->setColAlignment(c, 4);
        MSFG->setTextMatrix(0, c, planogeral::TituloMes(m_plano.meses[std::size_t(i)]));
        // The column's month is kept with it: its title is only for reading.
        MSFG->model().setColData(c, m_plano.meses[std::size_t(i)].toJulianDay());
    }
    if (MSFG->Cols() > 23)
        MSFG->setColWidth(23, 750);

    // Row 0 holds the titles, so grid row r shows m_plano.linhas[r - 1].
    MSFG->setRows(1 + int(m_plano.linhas.size()));
    ui::FlexGridModel &grelha = MSFG->model();
    // Row 1 exists only when the plan has tasks, hence the test. The height is at least 280 twips.
    const int alturaPadrao = std::max(280, MSFG->RowHeight(1 < MSFG->Rows() ? 1 : 0));
    int r = 1;
    for (const planogeral::LinhaPlanoGeral &l : m_plano.linhas) {
        // Each entry pairs an index into m_plano.meses with the text of that month: index 2 goes
        // to column PrimeiroMes + 2. The text turns green at 100 percent, blue for any other value
        // above 0, and keeps its colour at 0.
        for (const auto &[i, texto] : l.meses) {
            grelha.setText(r, PrimeiroMes + i, texto);
            if (l.percentagem > 0)
                grelha.changeStyles(r, PrimeiroMes + i, r, PrimeiroMes + i,
                                    [&](ui::FlexCellStyle &s) { s.foreColor = l.percentagem == 100 ? kGeralCorVerde : kGeralCorAzul; });
        }
        // Colours the whole row, so it must come before the settings for columns 7 and 14 below,
        // which replace the background of their own cells.
        if (l.nivel == 1) {
            MSFG->setMergeRow(r, true);
            grelha.changeStyles(r, 0, r, MSFG->Cols() - 1, [](ui::FlexCellStyle &s) {
                s.backColor = kGeralCorNivel1;
                s.bold = 1;
            });
        }
        grelha.setText(r, 1, l.nome);
        grelha.setText(r, 2, l.inicio.toString(QStringLiteral("dd/MM/yyyy")));
        grelha.setText(r, 3, l.fim.toString(QStringLiteral("dd/MM/yyyy")));
        grelha.setText(r, 4, QString::number(l.duracao));
        // Blank for summary tasks and for tasks not begun: 40 percent on an ordinary task shows
        // 40, on a summary task nothing.
        grelha.setText(r, 5, !l.resumo && l.percentagem > 0 ? QString::number(l.percentagem) : QString());
        grelha.setText(r, 6, QString::number(l.uid));
        grelha.setText(r, 7, l.compras);
        // A late purchase comes first, so it shows red even on a level 1 row.
        const int corCompras = l.compraAtrasada ? kGeralCorVermelho : l.nivel == 1 ? kGeralCorNivel1 : MSFG->BackColorSel();
        grelha.changeStyles(r, 7, r, 7, [&](ui::FlexCellStyle &s) { s.backColor = corCompras; });
        grelha.setText(r, 13, QString::number(l.numeroFilhos));
        grelha.setText(r, 14, l.preparacao);
        grelha.setText(r, 15, l.observacoes);
        // Green or red only where there is preparation text; a blank cell keeps the row's colour.
        if (!l.preparacao.trimmed().isEmpty())
            grelha.changeStyles(r, 14, r, 14, [&](ui::FlexCellStyle &s) { s.backColor = l.preparacaoFeita ? kGeralCorVerde : kGeralCorVermelho; });
        // A hidden task keeps its grid row at height 0 instead of being left out, so grid rows and
        // m_plano.linhas stay in step.
        MSFG->setRowHeight(r, l.oculta ? 0 : alturaPadrao);
        ++r;
    }
    grelha.changeStyles(0, 0, 0, PrimeiroMes - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    // Without months the last column lies before PrimeiroMes and the range would be reversed.
    if (meses > 0)
        grelha.changeStyles(0, PrimeiroMes, MSFG->Rows() - 1, MSFG->Cols() - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });

    const auto [mes, fraccao] = planogeral::MesActual(m_plano.meses, hoje);
    // Column 0 means there is no month for today, and PosicionaHoje then hides the line.
    ColunaMesAtual = mes < 0 ? 0 : PrimeiroMes + mes;
    // The distance into the month in twips, counted on a width of 1000: a fraction of 0.5 gives
    // 500.
    DeslocamentoHoje = mes < 0 ? 0 : int(fraccao * 1000);
    MSFG->setRedraw(true);
    PosicionaHoje();
    // Told once per load, after the grid is drawn.
    for (const QString &tarefa : std::as_const(m_plano.antesDoInicio))
        Mensagem(Linguagens2::Traduz(kGeralTarefaAntesDoInicio).arg(tarefa));
    return true;
}

// Places the red line from the stored column and offset, without reading the plan. ColPos is asked
// again on each call, because the column moves when the grid scrolls sideways.
void frmPlanoGeral::PosicionaHoje()
{
    // The second test covers a failed load, which cuts the grid back to PrimeiroMes columns while
    // ColunaMesAtual may still hold the month of an earlier one.
    if (ColunaMesAtual == 0 || MSFG->Cols() <= ColunaMesAtual) {
        Picture2->hide();
        return;
    }
    const int topo = ui::twips::toPixelsY(MSFG->RowHeight(0));
    const int x = ui::twips::toPixelsX(MSFG->ColPos(ColunaMesAtual) + DeslocamentoHoje);
    // Starts below the title row and runs to the bottom of the viewport; the height is kept from
    // going negative when the viewport is lower than the titles.
    Picture2->setGeometry(x, topo, 2, std::max(0, MSFG->viewport()->height() - topo));
    Picture2->show();
    Picture2->raise();
}

void frmPlanoGeral::MSFG_Scroll()
{
    // The box was placed for the row's position at the click and would lie over another row after
    // a scroll.
    RTB1->hide();
    PosicionaHoje();
}

void frmPlanoGeral::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    PosicionaHoje();
}

void frmPlanoGeral::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, 1, 1);
}

void frmPlanoGeral::Imprimir()
{
    // The plan is printed from the planning program, to which the open command hands it.
    Mensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

// Moves three rows a call, up when Rotation is positive and down otherwise. From top row 2, a turn
// up gives -1, which is raised to the first row below the titles.
void frmPlanoGeral::MouseWheel(int, int Rotation, int, int)
{
    const int passo = Rotation > 0 ? -3 : 3;
    // The upper limit is never below FixedRows, because std::clamp needs ordered limits and a grid
    // with only its title row would give 0 against 1.
    MSFG->setTopRow(std::clamp(MSFG->TopRow() + passo, MSFG->FixedRows(), std::max(MSFG->Rows() - 1, MSFG->FixedRows())));
    MSFG_Scroll();
}

// Shift alone, with no other key, opens the site's log file. With or without it, a press within
// column 7 then shows that cell's full purchase text in a box over the grid, and a press elsewhere
// hides the box.
void frmPlanoGeral::MSFG_MouseDown(int, int Shift, double x, double)
{
    if (Shift == ui::vbShiftMask) {
        const QString registo = planocompras::FicheiroRegisto(PastaControlo);
        if (registo.isEmpty() || !QFileInfo(registo).isFile() || !shell::openDocument(registo))
            Mensagem(Linguagens2::Traduz(kGeralPlanoNaoAbre).arg(QDir::toNativeSeparators(registo.isEmpty() ? QStringLiteral("log.txt") : registo)));
    }
    const int r = MSFG->Row();
    const int esquerda = MSFG->ColPos(7);
    // The mouse position comes in pixels while the grid's positions and widths are in twips, so it
    // is converted before the comparison.
    const int xTwips = ui::twips::fromPixelsX(int(x));
    if (r >= 1 && xTwips > esquerda && xTwips < esquerda + MSFG->ColWidth(7)) {
        const QString texto = MSFG->TextMatrix(r, 7);
        RTB1->setPlainText(texto);
        RTB1->setGeometry(ui::twips::toPixelsX(esquerda), ui::twips::toPixelsY(MSFG->RowPos(r)), ui::twips::toPixelsX(3615),
                          ui::twips::toPixelsY(285) * 2);
        // A row without purchases shows no empty box, and one left from an earlier press
        // disappears.
        RTB1->setVisible(!texto.trimmed().isEmpty());
    } else {
        RTB1->hide();
    }
}

void frmPlanoGeral::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (r < 1 || TabStrip1->currentIndex() != 0)
        return;
    MSFG->setBackColorSel(RGB(128, 128, 128));
    const int topo = MSFG->TopRow();
    std::unique_ptr<ChildWindow> tarefa(WindowRegistry::create(QStringLiteral("frmPlanoSemanal2")));
    if (!tarefa)
        return;
    // Cleared before the editor runs, so that a true value afterwards comes from this edit and not
    // from an earlier one.
    PlanoSemanalAlterado = false;
    // The task is known to the editor by the uid in hidden column 6, not by its row, which can
    // change between loads.
    tarefa->setProperty("uniqueID", MSFG->TextMatrix(r, 6).toLongLong());
    ui::dialogHost().runModal(*tarefa);
    // The editor is destroyed before the plan is read again below.
    tarefa.reset();
    // A changed task may move others: the whole plan is read again, from the same top row.
    if (PlanoSemanalAlterado) {
        CarregaPlanoGeral();
        MSFG->setTopRow(std::min(topo, std::max(MSFG->Rows() - 1, MSFG->FixedRows())));
    }
}

// The conditions run in order: the plan must be the session's active one before it can be handed
// over, and the first that fails ends in the same message.
void frmPlanoGeral::AbrirProject_Click()
{
    office::PlanSession &sessao = office::PlanSession::instance();
    // Saved first when changed, then handed to the planning program.
    if (link.isEmpty() || sessao.activate(link) != office::PlanOpen::Opened || !sessao.openInPlanningProgram())
        Mensagem(Linguagens2::Traduz(kGeralPlanoNaoAbre).arg(QDir::toNativeSeparators(link)));
}

void frmPlanoGeral::AssociarProject()
{
    // The new plan is read the next time the window opens.
    if (frmControleCompras::LigaPlanoObra(ObraActual))
        close();
}

void frmPlanoGeral::closeEvent(QCloseEvent *evento)
{
    ChildWindow::closeEvent(evento);
    // A refused close leaves the window open, so its size is kept only when the close is accepted.
    if (!evento->isAccepted())
        return;
    frmPlanoComprasBase::GuardaTamanhoPlano(*this);
}

// Prints this window's grid as one site of a run; the two flags mark the first and the last site,
// and the site's figures are read again for today on each call.
void frmPlanoGeral::ImprimirCompras_1(bool primeiraobra, bool ultimaobra)
{
    // 6662: a later site of a run when no run was begun.
    const relatoriosobra::PpcObra ppc = relatoriosobra::LePpcObra(PastaControlo, ObraActual, Relogio::Hoje());
    if (!Impressao.imprimeNaExecucao(this, *MSFG, dirobra, ppc, primeiraobra, ultimaobra))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6662), MsgBoxCentrada::Aviso);
}
