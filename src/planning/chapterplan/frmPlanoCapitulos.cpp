// The chapter-plan window itself: its controls, its load and refresh, the layout of grid, chart,
// task panel and bottom strip, and its events. The chart, the views, the grid's edits, the
// purchase table's commands and the project dates each have a file of their own beside it.

#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "planning/chapterplan/DivisoriaPlano.h"
#include "planning/chapterplan/GanttTela.h"
#include "planning/chapterplan/PainelTarefa.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Chart.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

namespace tw = ui::twips;
using ui::FlexGrid;
using namespace planning;

constexpr int kTextoCargaFalhou = 6412;
constexpr int kTextoEixoCortado = 6413;
constexpr int kTextoDatasNaoGuardadas = 6414;

// These heights are in twips, as are the positions given to tw::move; mouse distances in pixels
// are converted first.
constexpr int kAlturaCabecalho = 700;
constexpr int kAlturaBarraDeslocamento = 250;
constexpr int kAlturaSeparador = 60;
// The bottom strip: the view options, the date buttons, then the labels and commands.
constexpr int kAlturaRodape = 1700;

// The payment chart's bars.
const QColor kCorHistograma(43, 163, 173);

// Freezes the window's drawing and shows the hourglass for the life of a rebuild, and marks it
// as running so that it cannot start again from inside itself.
class ReconstrucaoCongelada
{
public:
    ReconstrucaoCongelada(QWidget &janela, bool &aDecorrer)
        : m_aDecorrer(aDecorrer)
        , m_desenho(janela)
    {
        // The flag belongs to the window. Actualizar returns at once while it is up, so an
        // activation event in the middle of a rebuild does not start another.
        m_aDecorrer = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The body runs before the members are destroyed, so the cursor is back and the flag down by
    // the time m_desenho lets the window draw again. An exception leaving the block takes the same
    // way out.
    ~ReconstrucaoCongelada()
    {
        QApplication::restoreOverrideCursor();
        m_aDecorrer = false;
    }
    // A copy would restore the cursor and lower the flag a second time.
    ReconstrucaoCongelada(const ReconstrucaoCongelada &) = delete;
    ReconstrucaoCongelada &operator=(const ReconstrucaoCongelada &) = delete;

private:
    // A reference to the window's own flag, so the object must not outlive the window.
    bool &m_aDecorrer;
    JanelaPrincipal::DesenhoSuspenso m_desenho;
};

} // namespace

frmPlanoCapitulos::frmPlanoCapitulos(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmPlanoCapitulos"), parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    // The start, finish and duration of a task, and the description of a purchase in the purchase
    // table; each commit stores its own row.
    PrimeiraColunaEditavel = ColInicio;
    UltimaColunaEditavel = ColDuracao;
    ColunaExtra1 = ColTipo;
    GravaApenasLinhaEdicao = true;
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setRows(1);
    // One month column stands in until CarregaColunasMeses sets the real number from the axis.
    MSFG->setCols(ColPrimeiroMes + 1);
    // The chart scrolls the time axis: the grid's own columns never scroll sideways under it.
    MSFG->setScrollBars(FlexGrid::flexScrollBarVertical);
    // The headers of the narrow columns take two lines in the tall header row.
    MSFG->setWordWrap(true);

    PicA = new GanttTela(this);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    auto *divisoria = new DivisoriaPlano(this);
    PicAB = divisoria;
    PicB = new QWidget(this);
    PicB->setObjectName(QStringLiteral("PicB"));
    CriaControlosCompras();
    CriaControlosDatas();
    CriaControlosVistas();
    MSFGrecursos = new FlexGrid(PicB);
    MSFGrecursos->setObjectName(QStringLiteral("MSFGrecursos"));
    MSFGpredecessores = new FlexGrid(PicB);
    MSFGpredecessores->setObjectName(QStringLiteral("MSFGpredecessores"));
    for (FlexGrid *g : {MSFGrecursos, MSFGpredecessores}) {
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
    }
    // The counts match the header arrays in PreparaColunas, six captions for the resources and
    // five for the predecessors; they have to change together.
    MSFGrecursos->setCols(6);
    MSFGpredecessores->setCols(5);
    Combo1 = new QComboBox(PicB);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo3 = new QComboBox(PicB);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo4 = new QComboBox(PicB);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo1->setMaxVisibleItems(40);
    Combo3->setMaxVisibleItems(40);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    CommandB::Propriedades botao;
    botao.FaceEstilo = true;
    botao.Caption = Linguagens2::Traduz(4052);
    Atualizar = new CommandB(botao, this);
    Atualizar->setObjectName(QStringLiteral("Atualizar"));
    botao.Caption = Linguagens2::Traduz(204);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));

    PicHistograma = new ui::Chart(ui::Chart::Type::VerticalBars, this);
    PicHistograma->setObjectName(QStringLiteral("PicHistograma"));
    PicHistograma->setBarColour(kCorHistograma);
    PicHistograma->hide();

    // The panel is given the whole window, so it is built after the grids and lists of PicB exist.
    m_painel = new PainelTarefa(*this);

    connect(Atualizar, &CommandB::Click, this, [this] { GuardaEvento(objectName(), "Atualizar_Click", [&] { Actualizar(); }); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(divisoria, &DivisoriaPlano::premida, this, [this](int y) { PicAB_MouseDown(y); });
    connect(divisoria, &DivisoriaPlano::movida, this, [this](int y) { PicAB_MouseMove(y); });
    connect(divisoria, &DivisoriaPlano::largada, this, [this] { PicAB_MouseUp(); });
    // The wheel goes to the grid that last had the focus, also while the chart has it.
    connect(PicA, &GanttTela::focoRecebido, this, [this] { FuncoesPublicas::LigaRodaRato(this); });
    for (FlexGrid *g : {MSFGrecursos, MSFGpredecessores})
        connect(g, &FlexGrid::GotFocus, this, [this, g] {
            FuncoesPublicas::LigaRodaRato(this);
            // MouseWheel compares this name with "msfg", "msfgrecursos" and "msfgpredecessores",
            // all in lower case. Renaming one of these grids needs the same change there, or the
            // wheel no longer finds it.
            GrelhaActiva = g->objectName().toLower();
        });
    connect(PicA, &GanttTela::duploClique, this, [this](const QPoint &p) { PicBase_DblClick(p); });
    connect(PicA, &GanttTela::barraPremida, this, [this](int l, double x, double y) { Pic_MouseDown(l, x, y); });
    connect(PicA, &GanttTela::barraMovida, this, [this](int l, double x, double y, bool b) { Pic_MouseMove(l, x, y, b); });
    connect(PicA, &GanttTela::barraLargada, this, [this](int l, double x, double y) { Pic_MouseUp(l, x, y); });
}

frmPlanoCapitulos::~frmPlanoCapitulos() = default;

void frmPlanoCapitulos::setPlaneamentoID(int id)
{
    // The mode is the opener's, set once before the load.
    if (!m_carregada)
        m_planeamentoId = id;
}

void frmPlanoCapitulos::SetView(VistaPlano vista)
{
    m_vistas = vistasDe(vista);
    m_vista = vista;
    // Before the load the flags are enough, because Form_Load builds from them. During a rebuild
    // just the flags change, so that no second build starts inside the first.
    if (!m_carregada || m_aActualizar)
        return;
    switch (vista) {
    case VistaPlano::PlanoMaoObra:
    case VistaPlano::PlanoEquipamentos:
        // These two plans are built through Constroi. The payment and purchase tables below need
        // loaders of their own, because Actualizar returns at once when VistaTabela is set.
        Actualizar();
        break;
    case VistaPlano::TabelaPagamentos:
        GuardaEvento(objectName(), "CarregaPlanoPagamentos", [&] { CarregaPlanoPagamentos(); });
        break;
    case VistaPlano::TabelaCompras:
        GuardaEvento(objectName(), "CarregaPlanoCompras", [&] { CarregaPlanoCompras(); });
        break;
    // The remaining views change just the flags here; nothing is redrawn by this call.
    default:
        break;
    }
}

bool frmPlanoCapitulos::event(QEvent *evento)
{
    // Each opening is a window of its own, so two may show one plan: coming back to one shows
    // what the other (or another workstation) stored meanwhile. An edit under way, in a cell or
    // in the task panel, is left to finish first.
    if (evento->type() == QEvent::WindowActivate && m_carregada && !TXT->isVisible() && !(m_painel && m_painel->alterado()))
        Actualizar();
    return JanelaGrelha::event(evento);
}

void frmPlanoCapitulos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // A plan that could not be read: the window goes as it came, once its opener is done.
    CarregaUmaVez([this] {
        Form_Load();
        return m_carregada;
    });
}

void frmPlanoCapitulos::Form_Load()
{
    // Styling and moving the window below may raise resize events, and Form_Resize must not lay
    // out a plan that is not built yet. The flag makes it return until the load is over.
    m_ACarregarJanela = true;
    setWindowTitle(m_planeamentoId > 0 ? Linguagens2::Traduz(9363).arg(PlaneamentoRef)
                                       : Linguagens2::Traduz(9364));
    MSFG->setRowHeight(0, kAlturaCabecalho);
    m_LarguraMesBase = 1400;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // The window takes the main window's stored size, or 15000 x 9000 twips while that is not
    // known.
    tw::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000, AlturaPrincipal > 0 ? AlturaPrincipal : 9000);
    PastaDadosEmpresa = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"));
    PastaControlo = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"));
    for (int c : {14, 15, int(ColPrecedencias)})
        MSFG->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColPerfilNome, FlexGrid::flexAlignCenterCenter);
    Label2->setText(ObraActual);
    Label3->setText(dirobra);
    m_DeslocamentoBarras = HScroll1->value() * 100;
    Atualizar->setCaption(Linguagens2::Traduz(4052));
    Ok->setCaption(Linguagens2::Traduz(204));
    // The constructor gave the tag of a budget window because the ID was not set yet; a numbered
    // version belongs to the other group.
    setTag(QString::fromLatin1(m_planeamentoId > 0 ? TagGestaoObras : TagOrcamento));

    try {
        // A locked budget is planned without its missing tables: they count as empty.
        m_bloqueado = orcamentoBloqueado(DbOrcamento);
        // Missing tables are made just for plan 0 of an unlocked budget; a numbered version is
        // read as it is.
        if (!m_bloqueado && m_planeamentoId == 0)
            garanteTabelas(DbOrcamento);
        // Comes before Constroi, since Calcula starts the time axis at the m_datainiciovisivel set
        // here.
        LerDatasProjecto();
        Constroi();
        MostraDatasProjecto();
        // Raised last, so an exception in any step above leaves it false. Until then the refresh,
        // the resize and the task panel's cell event all do nothing.
        m_carregada = true;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulos: plan" << m_planeamentoId << "could not be loaded:" << erro.what();
    }
    m_ACarregarJanela = false;
    if (!m_carregada) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoCargaFalhou), MsgBoxCentrada::Informacao);
        return;
    }
    if (MSFG->Rows() > 1)
        MSFG->setRow(1);
    // The flag was lowered above because Form_Resize would otherwise return without laying
    // anything out.
    Form_Resize();
    // Comes after the layout, so the messages appear over a finished window.
    MostraAvisos();
}

void frmPlanoCapitulos::LerDatasProjecto()
{
    // A project starting on 20 May gets an axis from 20 April, one starting on 15 May an axis from
    // that day. Actualizar does not run this method: a refresh keeps the visible start and
    // m_datainicioreal, and renews just m_datainicioprojeto from the plan.
    const DatasProjecto datas = DatasProjecto::le(DbOrcamento, m_planeamentoId);
    m_datainicioprojeto = datas.inicio;
    m_datainicioreal = m_datainicioprojeto;
    // After the middle of its month the axis starts a month earlier, so the first bar is not on
    // the edge.
    m_datainiciovisivel = m_datainicioprojeto.day() > 15 ? m_datainicioprojeto.addMonths(-1) : m_datainicioprojeto;
}

void frmPlanoCapitulos::Constroi()
{
    // The order matters. PreparaColunas decides which columns have width, Calcula fills the model
    // and the axis, and CarregaFlexGrid turns both into rows and month columns. PosicionaPaineis
    // then places the chart from the grid's column positions and row heights, and the drawing
    // steps come after the chart has its size.
    PreparaColunas();
    Calcula();
    CarregaFlexGrid();
    PosicionaPaineis();
    DesenhaBarras();
    DesenhaEscalaTempo();
    // The link lines belong to the work plan; any other view takes away those left from before.
    if (!m_vistas.VistaPagamentos && !m_vistas.VistaRecursos && !m_vistas.VistaCompras)
        CarregaLinhasSucessoras();
    else
        ApagaLinhasSucessoras();
    DesenhaLinhasInicioFim();
    if (m_vistas.VistaPagamentos)
        EscreveTotais();
    if (m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ)
        CarregaPlanoMOEQ(m_vistas.VistaPlanoMO ? 1 : 2);
}

void frmPlanoCapitulos::Calcula()
{
    // Everything is read and computed before anything is shown: a failure leaves the window as
    // it stood.
    CalendarioPlanoCapitulos plano = CalendarioPlanoCapitulos::le(DbOrcamento, m_planeamentoId);
    plano.calendariza();
    const QDate fim = plano.fimProjecto();
    // The axis runs six months past the end of the project. A plan without a valid end gets an
    // axis that starts and ends at the visible start.
    const QDate fimVisivel = fim.isValid() ? fim.addMonths(6) : m_datainiciovisivel;
    EixoMeses eixo = EixoMeses::constroi(m_datainiciovisivel, fimVisivel, m_LarguraMesBase);
    // The range is given by its first and last day, and eixo.fim() is the first day after the
    // axis, so one day is taken off.
    plano.agrega(eixo.primeiro(), eixo.fim().addDays(-1));
    // Dates go to the database just after a stored change; opening or refreshing the plan writes
    // none. The flag is lowered after the write succeeds, so a failure is told, the plan still
    // shows and the next rebuild tries again.
    if (m_alteracaoGuardada && !m_bloqueado) {
        try {
            plano.gravaNaBase(DbOrcamento);
            m_alteracaoGuardada = false;
        } catch (const std::exception &erro) {
            qWarning() << "frmPlanoCapitulos: the plan's dates could not be stored:" << erro.what();
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoDatasNaoGuardadas), MsgBoxCentrada::Informacao);
        }
    }
    ModeloPlanoCapitulos modelo = ModeloPlanoCapitulos::carrega(DbOrcamento, plano, m_vistas);
    if (m_vistas.VistaPagamentos)
        modelo.distribuiValores(eixo, m_datainicioreal, fim);

    // The three are replaced together because they refer to one another: linhaPlano in the model
    // is an index into m_plano.estrutura(), so a new model beside an old plan would name the wrong
    // tasks. From here on plano is moved from, which is why the start date is read through
    // m_plano.
    m_plano = std::move(plano);
    m_eixo = std::move(eixo);
    m_modelo = std::move(modelo);
    m_datainicioprojeto = m_plano.datas().inicio;
    m_datafinalreal = fim;
    m_datafinalvisivel = fimVisivel;
    AvisaEixo();
}

void frmPlanoCapitulos::AvisaEixo()
{
    if (!m_eixo.cortado()) {
        // Once the axis fits again the last warning is forgotten, so a later cut is told anew even
        // for the same task.
        m_avisoEixo.clear();
        return;
    }
    // The task that stretches the axis is the one that ends last.
    int ultima = -1;
    for (int i = 0; i < m_modelo.linhas(); ++i) {
        const LinhaPlano &l = m_modelo.linha(i);
        // Rows without a place in the plan have a negative linhaPlano and are passed over, as are
        // those without a valid end. When two tasks end on the same day the upper one is named.
        if (l.linhaPlano >= 0 && l.fim.isValid() && (ultima < 0 || l.fim > m_modelo.linha(ultima).fim))
            ultima = i;
    }
    const QString nome = ultima >= 0 ? m_plano.estrutura()[m_modelo.linha(ultima).linhaPlano].nome : QString();
    // Each rebuild comes through here, so the warning is repeated just when another task has
    // become the last.
    if (nome == m_avisoEixo)
        return;
    // Noted before the message opens, so a rebuild that happens while it is on screen does not
    // show it again.
    m_avisoEixo = nome;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoEixoCortado).arg(EixoMeses::kMaximoMeses) +
                                       QStringLiteral("\n\n") + nome,
                                   MsgBoxCentrada::Aviso);
}

void frmPlanoCapitulos::MostraAvisos()
{
    for (const QString &aviso : m_avisos.novos(m_plano))
        MsgBoxCentrada::MostraMensagem(aviso, MsgBoxCentrada::Aviso);
}

void frmPlanoCapitulos::PreparaColunas()
{
    // The position in the array is the column number. A new column below ColPrimeiroMes needs its
    // caption at the same position, or the captions after it move one column off; missing entries
    // at the end would show as empty headers.
    const QString cabecalhos[ColPrimeiroMes] = {
        Linguagens2::Traduz(9365),
        Linguagens2::Traduz(445),
        Linguagens2::Traduz(541),
        Linguagens2::Traduz(542),
        Linguagens2::Traduz(543),
        Linguagens2::Traduz(544),
        Linguagens2::Traduz(9366),
        Linguagens2::Traduz(9367),
        Linguagens2::Traduz(3010),
        Linguagens2::Traduz(545),
        Linguagens2::Traduz(9368),
        QString(),
        Linguagens2::Traduz(3006),
        QString(),
        Linguagens2::Traduz(9369),
        QString(),
        Linguagens2::Traduz(546),
        Linguagens2::Traduz(9370),
        Linguagens2::Traduz(9371),
        Linguagens2::Traduz(9372),
        Linguagens2::Traduz(9373),
    };
    for (int c = 0; c < ColPrimeiroMes; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    for (int c = ColTarefa; c <= ColValor; ++c)
        MSFG->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColQuantidade, FlexGrid::flexAlignCenterCenter);
    // All columns are hidden first, the month columns of the last build included. Those of the
    // view get their width back below, and CarregaColunasMeses does the same for the months.
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setFixedCols(0);

    // A column shows in a view by being listed here with its width in twips. The payment view
    // lists task, value and profile name, the purchase view just the task; a column left out keeps
    // width 0.
    std::vector<std::pair<int, int>> larguras;
    if (!m_vistas.VistaPagamentos && !m_vistas.VistaRecursos && !m_vistas.VistaCompras)
        larguras = {{ColTarefa, 5000}, {ColInicio, 1300}, {ColFim, 1300}, {ColDuracao, 700},
                    {ColValor, 1100},  {ColLinha, 800},   {ColPrecedencias, 1100}};
    else if (m_vistas.VistaPagamentos)
        larguras = {{ColTarefa, 5000}, {ColValor, 1100}, {ColPerfilNome, 1100}};
    if (m_vistas.VistaRecursos)
        larguras.insert(larguras.end(), {{ColTarefa, 5000}, {ColQuantidade, 1200}});
    if (m_vistas.VistaCompras)
        larguras.push_back({ColTarefa, 5000});
    for (const auto &[c, w] : larguras)
        MSFG->setColWidth(c, w);
    MSFG->setColAlignment(ColTarefa, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColValor, FlexGrid::flexAlignCenterCenter);

    // The task panel's two grids.
    const QString recursos[6] = {QStringLiteral("Id"), Linguagens2::Traduz(433), Linguagens2::Traduz(3030),
                                 Linguagens2::Traduz(3041), QString(), QString()};
    for (int c = 0; c < 6; ++c)
        MSFGrecursos->setTextMatrix(0, c, recursos[c]);
    // Column 0 holds the Id and stays hidden, and the other three share the rest: a grid 5320 wide
    // leaves 5000, split into 1000, 3000 and 1000.
    const double w = std::nearbyint(tw::width(*MSFGrecursos) - 320.0);
    MSFGrecursos->setColWidth(0, 0);
    MSFGrecursos->setColWidth(1, int(std::nearbyint(0.2 * w)));
    MSFGrecursos->setColWidth(2, int(std::nearbyint(0.6 * w)));
    MSFGrecursos->setColWidth(3, int(std::nearbyint(0.2 * w)));
    MSFGrecursos->setColAlignment(1, FlexGrid::flexAlignCenterCenter);
    MSFGrecursos->setColAlignment(2, FlexGrid::flexAlignLeftCenter);
    MSFGrecursos->setColAlignment(3, FlexGrid::flexAlignCenterCenter);
    CarregaListaRecursos();
    const QString predecessores[5] = {QStringLiteral("Id"), Linguagens2::Traduz(547), Linguagens2::Traduz(433),
                                      Linguagens2::Traduz(548), Linguagens2::Traduz(549)};
    for (int c = 0; c < 5; ++c)
        MSFGpredecessores->setTextMatrix(0, c, predecessores[c]);
    // Here the shares are taken from the full width: a grid 5000 wide gives 2500, 1000 and 1000.
    // The first and last columns are hidden.
    const double wp = tw::width(*MSFGpredecessores);
    MSFGpredecessores->setColWidth(0, 0);
    MSFGpredecessores->setColWidth(1, int(std::nearbyint(0.5 * wp)));
    MSFGpredecessores->setColWidth(2, int(std::nearbyint(0.2 * wp)));
    MSFGpredecessores->setColWidth(3, int(std::nearbyint(0.2 * wp)));
    MSFGpredecessores->setColWidth(4, 0);
    MSFGpredecessores->setColAlignment(1, FlexGrid::flexAlignLeftCenter);
    MSFGpredecessores->setColAlignment(2, FlexGrid::flexAlignCenterCenter);
    MSFGpredecessores->setColAlignment(3, FlexGrid::flexAlignCenterCenter);
}

void frmPlanoCapitulos::CarregaListaRecursos()
{
    // The planning resources of the price database open in the main window: labour, then
    // equipment, each by description. Without that database or its table the list is empty.
    Combo1->clear();
    // Emptied together with Combo1, because the two are read side by side: entry i here holds the
    // ID, unit and price of item i there.
    m_recursosLista.clear();
    if (!DbBaseDados.isOpen() || !DbBaseDados.hasTable(QStringLiteral("RecursosPlaneamento")))
        return;
    db::RowReader r(DbBaseDados, QStringLiteral("SELECT ID, descricao, tipo, unidade, preco FROM %1 ORDER BY tipo, descricao, ID")
                                     .arg(DbBaseDados.quotedTable(QStringLiteral("RecursosPlaneamento"))));
    while (r.next()) {
        // A resource without a description is passed over before either list grows, which keeps
        // their indexes equal.
        if (r.isNull(1))
            continue;
        const qint64 tipo = r.toLong(2);
        // Types other than 1 and 4 are listed as well, by their description alone.
        const QString prefixo = tipo == 1 ? Linguagens2::Traduz(3002) : tipo == 4 ? Linguagens2::Traduz(3005) : QString();
        Combo1->addItem(prefixo.isEmpty() ? r.toText(1) : prefixo + QStringLiteral(" - ") + r.toText(1));
        m_recursosLista.push_back({r.toLong(0), r.toText(3), r.toDouble(4)});
    }
}

void frmPlanoCapitulos::CarregaColunasMeses()
{
    // Month i of the axis is column ColPrimeiroMes + i, the same offset that EscreveTotais uses.
    // The column count is set anew at each build, so a shorter axis leaves no old months behind.
    MSFG->setCols(ColPrimeiroMes + m_eixo.meses());
    for (int i = 0; i < m_eixo.meses(); ++i) {
        const int c = ColPrimeiroMes + i;
        MSFG->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
        MSFG->setColWidth(c, m_eixo.largura(i));
        MSFG->setTextMatrix(0, c, m_eixo.cabecalho(i));
    }
}

void frmPlanoCapitulos::CarregaFlexGrid()
{
    const bool redesenha = MSFG->Redraw();
    MSFG->setRedraw(false);
    ACarregarGrelha = true;
    EsqueceRealce();
    MSFG->setMergeRow(0, false);
    const int n = m_modelo.linhas();
    MSFG->setRows(1);
    // The rows were first cut down to the header, so those added here start without the text and
    // styles of the former view. Model line i goes into grid row i + 1.
    MSFG->setRows(n + 1);
    // Comes before the rows are styled: the band colour and the bold of the total run to the last
    // column, which has to exist by then.
    CarregaColunasMeses();
    ui::FlexGridModel &celulas = MSFG->model();
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        for (int c = 0; c < ColPrimeiroMes; ++c)
            MSFG->setTextMatrix(r, c, m_modelo.texto(i, c));
        const LinhaPlano &l = m_modelo.linha(i);
        if (l.tipo == TipoLinhaPlano::SubTarefa)
            celulas.changeStyles(r, ColTarefa, r, ColTarefa, [](ui::FlexCellStyle &s) { s.italic = 1; });
        else if (l.tipo == TipoLinhaPlano::Recurso || l.tipo == TipoLinhaPlano::Compra) {
            const int cor = m_vistas.VistaCompras ? kCorBandaCompras : kCorBandaRecursos;
            celulas.changeStyles(r, 0, r, MSFG->Cols() - 1, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
        } else if (l.tipo == TipoLinhaPlano::Total)
            celulas.changeStyles(r, 1, r, MSFG->Cols() - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    }
    celulas.changeStyles(0, 0, 0, ColPrimeiroMes - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });

    // The link editor's lists follow the work plan only.
    if (!m_vistas.VistaPagamentos && !m_vistas.VistaRecursos && !m_vistas.VistaCompras) {
        Combo3->clear();
        // The three vectors are indexed by grid row, with entry 0 standing for the header, while
        // Combo3 counts from 0. Item 4 of Combo3 is therefore row 5, and its ID is
        // m_idsTarefas[5].
        m_idsTarefas.assign(std::size_t(n + 1), 0);
        m_subTarefa.assign(std::size_t(n + 1), false);
        m_capitulo.assign(std::size_t(n + 1), false);
        for (int i = 0; i < n; ++i) {
            const LinhaPlano &l = m_modelo.linha(i);
            Combo3->addItem(l.tarefa);
            m_idsTarefas[std::size_t(i + 1)] = l.id;
            m_subTarefa[std::size_t(i + 1)] = l.tipo == TipoLinhaPlano::SubTarefa;
            m_capitulo[std::size_t(i + 1)] = l.resumo;
        }
        Combo4->clear();
        // The codes and their order are those of the link dialog's own list.
        Combo4->addItems({QStringLiteral("CI"), QStringLiteral("II"), QStringLiteral("CC"), QStringLiteral("IC")});
    }
    if (n > 0)
        MSFG->setTopRow(1);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = false;
    MSFG->setRedraw(redesenha);
}

void frmPlanoCapitulos::PosicionaPaineis()
{
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    // The task panel takes a quarter of what the bottom strip leaves, never less than shows its
    // boxes whole; the grid and the chart take the rest.
    const int disponivel = altura - kAlturaRodape - kAlturaSeparador - kAlturaBarraDeslocamento;
    // With a window 9000 high, 6990 are free for grid and panel. The panel gets 7300 / 4 - 60 -
    // 250 = 1515, if its boxes need no more, and the grid the other 5475.
    const int alturaPainel = std::max((altura - kAlturaRodape) / 4 - kAlturaSeparador - kAlturaBarraDeslocamento,
                                      tw::fromPixelsY(m_painel->AlturaMinima()));
    // The grid keeps at least 1000 twips, even if the panel then reaches into the strip below.
    const int alturaGrelha = std::max(disponivel - alturaPainel, 1000);
    tw::move(*MSFG, 30, 0, std::max(largura - 60, 600), alturaGrelha);
    // In a table view the grid stands alone: the chart, its scroll bar, the divider and the task
    // panel are hidden, and the block at the end gives the grid its height again.
    const bool tabela = m_ModoTabela || m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ || m_vistas.VistaTabela;
    PicA->setVisible(!tabela);
    HScroll1->setVisible(!tabela);
    PicAB->setVisible(!tabela);
    PicB->setVisible(!tabela);
    // The grid's vertical scroll bar shows when its rows are taller than it; the chart keeps
    // clear of it.
    const qint64 alturaLinhas = MSFG->model().rowOffset(MSFG->Rows());
    const int s = alturaLinhas > alturaGrelha ? 250 : 0;
    // The chart starts 30 twips right of its boundary column, clear of the column's rule: in the
    // work plan over the value column and those right of it, in the other views right of the last
    // column on show.
    const bool trabalhos = !m_vistas.VistaPagamentos && !m_vistas.VistaRecursos && !m_vistas.VistaCompras;
    const int inicio = tw::left(*MSFG) + MSFG->ColPos(trabalhos ? ColValor : ColPrimeiroMes) + 30;
    const int direita = tw::left(*MSFG) + tw::width(*MSFG) - s;
    tw::move(*PicA, inicio, 0, std::max(direita - inicio, 0), alturaGrelha);
    tw::move(*HScroll1, inicio, alturaGrelha, std::max(largura - inicio - s, 0), kAlturaBarraDeslocamento);
    const int topoSeparador = alturaGrelha + kAlturaBarraDeslocamento;
    tw::move(*PicAB, 0, topoSeparador, tw::width(*MSFG), kAlturaSeparador);
    tw::move(*PicB, 0, topoSeparador + kAlturaSeparador, tw::width(*MSFG), alturaPainel);
    m_painel->Posiciona();

    // The strip at the bottom.
    const int topoBotoes = altura - 600;
    tw::move(*Ok, std::max(largura - 1500 - 350, 0), topoBotoes, 1500, 400);
    tw::move(*Atualizar, std::max(tw::left(*Ok) - 1700, 0), topoBotoes, 1500, 400);
    tw::move(*Label2, 200, topoBotoes, 3000, 400);
    tw::move(*Label3, 3400, topoBotoes, 5000, 400);
    PosicionaBotoesDatas(topoBotoes - 500);
    PosicionaVistas(topoBotoes - 1000);

    const int excesso = m_eixo.larguraTotal() - tw::width(*PicA);
    HScroll1->setMinimum(0);
    // The bar counts in hundreds of twips: an axis of 19600 in a viewport of 12000 leaves 7600 out
    // of sight and gives a maximum of 76. An axis that fits gives 0.
    HScroll1->setMaximum(std::max(int(std::nearbyint(excesso / 100.0)), 0));
    HScroll1->setPageStep(std::max(tw::width(*PicA) / 100, 1));
    const bool pagamentos = m_vistas.VistaTabela && m_vista == VistaPlano::TabelaPagamentos;
    PicHistograma->setVisible(pagamentos);
    if (tabela) {
        // The payment plan keeps the lower part of the window for its chart.
        const int alturaTabela = std::max(altura - kAlturaRodape, 1000);
        // Of a table area 7300 high the payment grid takes 4380 and its chart the other 2920; any
        // other table fills the whole area.
        const int alturaGrelhaTabela = pagamentos ? int(std::nearbyint(0.6 * alturaTabela)) : alturaTabela;
        tw::move(*MSFG, 30, 0, std::max(largura - 60, 600), alturaGrelhaTabela);
        if (pagamentos)
            tw::move(*PicHistograma, 30, alturaGrelhaTabela, std::max(largura - 60, 600), alturaTabela - alturaGrelhaTabela);
        // Comes after the last move, when the grid has the width and height it keeps.
        LarguraColunasTabela();
    }
}

void frmPlanoCapitulos::EscreveTotais()
{
    // The TOTAL row's cells hold the plain sums of the month cells above; the chart prints the
    // totals made to add up to the budget total.
    const int t = MSFG->Rows() - 1;
    // Grid row t is model line t - 1. A plan without a total as its last line is left as it is, so
    // no task row is overwritten.
    if (t < 1 || m_modelo.linha(t - 1).tipo != TipoLinhaPlano::Total)
        return;
    MSFG->setTextMatrix(t, ColTarefa, Linguagens2::Traduz(9374));
    const std::vector<double> &somas = m_modelo.totaisMensais().somas;
    // The loop stops at the shorter of the sums and the month columns. A month that adds up to 0
    // stays blank.
    for (int c = 0; c < int(somas.size()) && ColPrimeiroMes + c < MSFG->Cols(); ++c)
        MSFG->setTextMatrix(t, ColPrimeiroMes + c, somas[std::size_t(c)] != 0 ? FuncoesPublicas::FormataNumero(somas[std::size_t(c)], 2) : QString());
    MSFG->setTextMatrix(t, ColValor, FuncoesPublicas::FormataNumero(m_modelo.PrecoTotal(), 2));
}

// Has to run after anything that scrolls or resizes the grid or moves the horizontal bar, or the
// bars no longer stand beside their rows. It sets both offsets together, so callers need not know
// which one changed.
void frmPlanoCapitulos::AlinhaGrafico()
{
    // The chart's rows stand where the grid's are: its strip is as high as the grid above its
    // first scrolling row, and it is scrolled down as far as the grid.
    const int topo = std::clamp(MSFG->TopRow(), 1, std::max(MSFG->Rows() - 1, 1));
    const auto &topos = m_modelo.desenho().topos;
    // topos is indexed by model line, one less than the grid row: a TopRow of 5 reads topos[4]. A
    // plan without lines gives 0.
    const int y = topo - 1 < int(topos.size()) ? topos[std::size_t(topo - 1)] : 0;
    PicA->setAlturaCabecalho(MSFG->Rows() > 1 ? MSFG->RowPos(topo) : kAlturaCabecalho);
    PicA->setDeslocamento(m_DeslocamentoBarras, y);
}

void frmPlanoCapitulos::MSFG_Scroll()
{
    JanelaGrelha::MSFG_Scroll();
    AlinhaGrafico();
}

void frmPlanoCapitulos::MSFG_GotFocus()
{
    JanelaGrelha::MSFG_GotFocus();
    GrelhaActiva = QStringLiteral("msfg");
}

void frmPlanoCapitulos::MouseWheel(int, int rotation, int, int)
{
    // GrelhaActiva is set by the focus events of the three grids. An empty or unknown name gives
    // no grid, and then the wheel scrolls none.
    FlexGrid *g = GrelhaActiva == QLatin1String("msfg")                ? MSFG
                  : GrelhaActiva == QLatin1String("msfgrecursos")      ? MSFGrecursos
                  : GrelhaActiva == QLatin1String("msfgpredecessores") ? MSFGpredecessores
                                                                       : nullptr;
    if (g) {
        if (rotation >= 1) {
            if (g->TopRow() == 1)
                return;
            // A positive turn goes up three rows but not into the fixed header: from row 3 the
            // result would be 0, so it becomes 1.
            g->setTopRow(std::max(g->TopRow() - 3, g->FixedRows()));
        } else {
            // Nothing below to bring up: the last row is in sight.
            if (rotation < 0 && tw::height(*g) > g->RowPos(g->Rows() - 1))
                return;
            // Going down stops at the last row: from row 29 of a grid whose last row is 30, three
            // more would be 32, so it becomes 30.
            g->setTopRow(std::min(g->TopRow() + 3, g->Rows() - 1));
        }
    }
    if (g == MSFG || PicA->hasFocus())
        AlinhaGrafico();
}

void frmPlanoCapitulos::PicAB_MouseDown(int y)
{
    // A drag runs over three methods: this one starts it and darkens the divider, PicAB_MouseMove
    // moves the divider alone, and PicAB_MouseUp fits the grid, the chart and the panel to where
    // it was left.
    m_ArrastandoDivisoria = true;
    m_YAnteriorDivisoria = y;
    QPalette p = PicAB->palette();
    p.setColor(QPalette::Window, QColor(180, 180, 180));
    PicAB->setPalette(p);
}

void frmPlanoCapitulos::PicAB_MouseMove(int y)
{
    if (!m_ArrastandoDivisoria)
        return;
    const int topo = tw::top(*PicAB) + tw::fromPixelsY(y - m_YAnteriorDivisoria);
    // The divider has to stay below the middle of the grid's present height and above the panel's
    // lower end: with a grid 5475 high its top must be more than 2737.5. A refused move keeps the
    // y of the last accepted one.
    if (!(topo < tw::top(*PicB) + tw::height(*PicB) - tw::height(*PicAB) && topo > 0.5 * tw::height(*MSFG)))
        return;
    tw::move(*PicAB, tw::left(*PicAB), topo, tw::width(*PicAB), tw::height(*PicAB));
    m_YAnteriorDivisoria = y;
}

void frmPlanoCapitulos::PicAB_MouseUp()
{
    if (!m_ArrastandoDivisoria)
        return;
    m_ArrastandoDivisoria = false;
    // The grid starts at 0 and the horizontal bar lies between it and the divider. A divider left
    // at 4000 gives a grid of 3750 with a bar of 250 below it, and a panel from 4060 down. The
    // next rebuild or resize sets the usual heights again through PosicionaPaineis.
    const int alturaGrelha = std::max(tw::top(*PicAB) - tw::height(*HScroll1), 0);
    tw::move(*MSFG, tw::left(*MSFG), tw::top(*MSFG), tw::width(*MSFG), alturaGrelha);
    tw::move(*PicA, tw::left(*PicA), tw::top(*PicA), tw::width(*PicA), alturaGrelha);
    tw::move(*HScroll1, tw::left(*HScroll1), alturaGrelha, tw::width(*HScroll1), tw::height(*HScroll1));
    const int topoPainel = tw::top(*PicAB) + tw::height(*PicAB);
    const int alturaPainel = std::max(tw::scaleHeight(*this) - kAlturaRodape - topoPainel, 0);
    tw::move(*PicB, tw::left(*PicB), topoPainel, tw::width(*PicB), alturaPainel);
    QPalette p = PicAB->palette();
    p.setColor(QPalette::Window, Qt::white);
    PicAB->setPalette(p);
    // The sub-grids grow or shrink with the panel while it leaves them more than 1000.
    if (alturaPainel - tw::top(*MSFGrecursos) - 200 > 1000)
        for (FlexGrid *g : {MSFGrecursos, MSFGpredecessores})
            tw::move(*g, tw::left(*g), tw::top(*g), tw::width(*g), alturaPainel - tw::top(*g) - 200);
    AlinhaGrafico();
}

void frmPlanoCapitulos::MSFG_EnterCell()
{
    JanelaGrelha::MSFG_EnterCell();
    // Loading and rebuilding move the current cell themselves; those moves must not reach the task
    // panel while the model is being replaced.
    if (m_carregada && !m_aActualizar)
        m_painel->MSFG_EnterCell();
}

void frmPlanoCapitulos::MarcaEdicao(int linha, int coluna, const QString &texto)
{
    // Sets the edit fields to a single cell without the user opening it. The edit row and the
    // selection row are the same, so the edit covers that one row.
    LinhaEdicao = linha;
    LinhaSeleccao = linha;
    ColunaEdicao = coluna;
    TXT->setText(texto);
}

void frmPlanoCapitulos::HScroll1_Change()
{
    // A chart narrower than its viewport leaves the bar no room: its value goes back to 0.
    if (HScroll1->value() < 0)
        HScroll1->setValue(0);
    // One unit of the bar is 100 twips: a value of 12 moves the chart by 1200. The multiplier must
    // match the divisor in PosicionaPaineis.
    m_DeslocamentoBarras = HScroll1->value() * 100;
    AlinhaGrafico();
}

void frmPlanoCapitulos::Form_Resize()
{
    if (m_ACarregarJanela || !m_carregada)
        return;
    GuardaEvento(objectName(), "Form_Resize", [&] {
        // The bar goes back to the start because PosicionaPaineis works out its range anew for the
        // new width.
        HScroll1->setValue(0);
        PosicionaPaineis();
        AlinhaGrafico();
        DesenhaMoldura();
    });
}

void frmPlanoCapitulos::Actualizar()
{
    // The payment and purchase tables are rebuilt only by their own view buttons.
    if (m_vistas.VistaTabela || m_aActualizar || !m_carregada)
        return;
    // Read before the rebuild, as CarregaFlexGrid scrolls the grid back to its first row and the
    // bar is set to 0 below.
    const int deslocamento = HScroll1->value();
    const int linha = MSFG->Row();
    const int topo = MSFG->TopRow();
    {
        // The block ends before the frame is drawn and the messages are shown, so that they come
        // with the drawing on, the normal cursor and m_aActualizar down.
        ReconstrucaoCongelada congelada(*this, m_aActualizar);
        HScroll1->setValue(0);
        // The labour and equipment plans are tables of the grid: the refresh builds them again
        // as their view does, with no chart over them.
        m_ModoTabela = m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ;
        GuardaEvento(objectName(), "Actualizar", [&] { Constroi(); });
        const int ultima = MSFG->Rows() - 1;
        // The new axis may be shorter, so the old position is limited to the new maximum.
        HScroll1->setValue(std::min(deslocamento, HScroll1->maximum()));
        if (ultima >= 1) {
            // What is kept is the row number, not the task: row 40 of a plan that now has 30 rows
            // becomes row 30.
            MSFG->setRow(std::clamp(linha, 1, ultima));
            MSFG->setTopRow(std::clamp(topo, 1, ultima));
        }
        m_DeslocamentoBarras = HScroll1->value() * 100;
        AlinhaGrafico();
    }
    DesenhaMoldura();
    MostraAvisos();
}

void frmPlanoCapitulos::AbreSubTarefas(int linha)
{
    const QString forma = QStringLiteral("frmPlanoCapitulosSubTarefas");
    // Sub-tasks open from the work plan and the value distribution alone. Grid row 0 is the
    // header, so valid rows run from 1 to linhas().
    if (!m_carregada || m_vistas.VistaRecursos || m_vistas.VistaCompras || m_vistas.VistaTabela || m_ModoTabela ||
        linha < 1 || linha > m_modelo.linhas())
        return;
    // A reference into m_modelo, which a rebuild replaces. What the dialog needs is copied into
    // its properties before it runs, and l is not used after that.
    const LinhaPlano &l = m_modelo.linha(linha - 1);
    // A sub-task, resource or TOTAL row has no sub-tasks of its own.
    if (l.tipo != TipoLinhaPlano::Capitulo)
        return;
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    {
        // The pointer owns the dialog and the block ends its life before the plan is refreshed.
        // The properties go in before runModal, because the dialog loads when it is first shown.
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        if (!janela)
            return;
        janela->setProperty("tarefaID", qlonglong(l.id));
        // Takes the ellipsis characters and the outer spaces out of the row's text, so the dialog
        // shows the bare name.
        janela->setProperty("nometarefa", QString(l.tarefa).remove(QChar(0x2026)).trimmed());
        janela->setProperty("datainiciotarefa", l.inicio);
        janela->setProperty("dataconclusaotarefa", l.fim);
        janela->setProperty("duracaotarefa", qlonglong(l.duracao));
        janela->setProperty("datainiciomaistarde", l.inicioMaisTarde);
        janela->setProperty("distribuicao_pagamentos", l.perfil.toInt());
        // Decides what the dialog is for: true opens the task's payment profile, false the list of
        // its sub-tasks.
        janela->setProperty("planodepagamentos", m_vistas.VistaPagamentos);
        janela->setProperty("PlaneamentoID", m_planeamentoId);
        ui::dialogHost().runModal(*janela);
    }
    // Lets events still waiting from the closed dialog run before the rebuild. The plan is
    // refreshed whatever the user did in it, as no result is asked for.
    QCoreApplication::processEvents();
    Actualizar();
}

void frmPlanoCapitulos::MSFG_DblClick()
{
    // The tables are left out because their rows are not plan lines to open. In the other views
    // the view on show decides which dialog the row gets.
    if (!m_carregada || m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ || m_ModoTabela)
        return;
    const int r = MSFG->Row();
    if (m_vistas.VistaRecursos)
        AbreEquipas(r);
    else if (m_vistas.VistaCompras)
        AbreCompras(r);
    else
        AbreSubTarefas(r);
}

void frmPlanoCapitulos::AbreCompras(int linha)
{
    if (!m_carregada || !m_vistas.VistaCompras || m_vistas.VistaTabela || m_ModoTabela || linha < 1 || linha > m_modelo.linhas())
        return;
    // The last argument is false because purchases do not depend on the task's start; AbreEquipas
    // passes true and opens nothing for a task without one.
    AbreDialogoTarefa(linha, QStringLiteral("frmPlanoCapitulosCompras"), TipoLinhaPlano::Compra, false);
}

void frmPlanoCapitulos::AbreEquipas(int linha)
{
    if (!m_carregada || !m_vistas.VistaRecursos || m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ || m_ModoTabela ||
        linha < 1 || linha > m_modelo.linhas())
        return;
    AbreDialogoTarefa(linha, QStringLiteral("frmPlanoCapitulosEquipas"), TipoLinhaPlano::Recurso, true);
}

void frmPlanoCapitulos::AbreDialogoTarefa(int linha, const QString &forma, TipoLinhaPlano filha, bool comInicio)
{
    // A resource or purchase row belongs to the task above it, whose name the dialog shows.
    int tarefa = linha - 1;
    while (tarefa > 0 && m_modelo.linha(tarefa).tipo == filha)
        --tarefa;
    const LinhaPlano &l = m_modelo.linha(tarefa);
    if (l.tipo != TipoLinhaPlano::Capitulo && l.tipo != TipoLinhaPlano::SubTarefa)
        return;
    // The teams dialog steps the task's resources from its start: a task without one opens none.
    if (comInicio && !l.inicio.isValid())
        return;
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        if (!janela)
            return;
        janela->setProperty("PlaneamentoID", m_planeamentoId);
        // The ID alone does not say whether it belongs to a chapter line or a sub-task, so the
        // dialog is told which.
        janela->setProperty("Tarefa_subtarefa", l.tipo == TipoLinhaPlano::SubTarefa);
        janela->setProperty("nometarefa", QString(l.nome).remove(QChar(0x2026)).trimmed());
        if (comInicio)
            janela->setProperty("datainiciotarefa", l.inicio);
        janela->setProperty("tarefaID", qlonglong(l.id));
        ui::dialogHost().runModal(*janela);
    }
    QCoreApplication::processEvents();
    Actualizar();
}

void frmPlanoCapitulos::Procurar()
{
    if (m_carregada)
        FuncoesPublicas::ProcurarTexto(*MSFG, ColTarefa, ColTarefa, 0, false);
}

void frmPlanoCapitulos::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, QStringLiteral("PlanoCapitulos"),
                                   {{"planodepagamentos", m_vistas.VistaPagamentos},
                                    {"planoMOEQ", m_vistas.VistaRecursos},
                                    {"planoMOSemanal", m_vistas.VistaPlanoMO},
                                    {"planoEQSemanal", m_vistas.VistaPlanoEQ},
                                    {"cronogramafinanceiro", m_vistas.VistaTabela}});
}

void frmPlanoCapitulos::Ok_Click()
{
    close();
    // The frmProcedimento window goes together with the plan when it is open; find gives null when
    // it is not.
    if (ChildWindow *procedimento = WindowRegistry::find(QStringLiteral("frmProcedimento")))
        procedimento->close();
}

void frmPlanoCapitulos::closeEvent(QCloseEvent *evento)
{
    JanelaGrelha::closeEvent(evento);
    // The base class decides first whether the window may close. A refused close stores nothing,
    // and neither does a window whose plan could not be loaded.
    if (evento->isAccepted() && m_carregada)
        Form_Unload();
}

void frmPlanoCapitulos::Form_Unload()
{
    // Kept for the other planning windows, which write the same keys; nothing reads them back.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSW"),
                          QString::number(tw::width(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSH"),
                          QString::number(tw::height(*this)));
}
