#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/FuncoesPublicasDatas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "planning/chapterplan/DivisoriaPlano.h"
#include "planning/chapterplan/GanttCanvas.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/chapterplan/PainelTarefa.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Chart.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace {

namespace tw = ui::twips;
using ui::FlexGrid;
using namespace planning;

constexpr int kTextoCargaFalhou = 6412;
constexpr int kTextoEixoCortado = 6413;
constexpr int kTextoDatasNaoGuardadas = 6414;
constexpr int kTextoTarefaInexistente = 6464;

constexpr int kAlturaCabecalho = 700;
constexpr int kAlturaBarraDeslocamento = 250;
constexpr int kAlturaSeparador = 60;
// The bottom strip: the view options, the date buttons, then the labels and commands.
constexpr int kAlturaRodape = 1700;

// The columns of the payment and purchase tables.
constexpr int kColPagData = 11, kColPagValor = 12, kColPagPercentagem = 13, kColPagAcumulado = 14,
              kColPagAcumuladoPct = 15;
constexpr int kColCompraId = 7, kColCompraGrupo = 8, kColCompraDescricao = 9, kColCompraLimiteConsulta = 10,
              kColCompraConsulta = 11, kColCompraLimiteAdjudicacao = 12, kColCompraAdjudicacao = 13,
              kColCompraInicio = 14, kColCompraPrazoConsulta = 15, kColCompraPrazoCompra = 16,
              kColCompraOrdem = 17, kColCompraMapa = 18;

// The payment chart's bars.
const QColor kCorHistograma(43, 163, 173);

// A done mark of the purchase plan: a green tick, or a cross, red when the step is late.
void mostraMarca(FlexGrid &grelha, int linha, int coluna, MarcaCompra marca, bool cruzVermelha = false)
{
    const bool feita = marca == MarcaCompra::Feita;
    grelha.setTextMatrix(linha, coluna, feita ? QString(QChar(0x2714)) : QString(QChar(0x2718)));
    const int cor = feita ? rgbPlano(84, 130, 53) : (marca == MarcaCompra::Atrasada || cruzVermelha) ? rgbPlano(255, 0, 0) : -1;
    grelha.model().changeStyles(linha, coluna, linha, coluna, [&](ui::FlexCellStyle &e) {
        e.fontSize = feita ? 14 : 12;
        e.foreColor = cor;
    });
}

// Freezes the window's drawing and shows the hourglass for the life of a rebuild, and marks it
// as running so that it cannot start again from inside itself.
class ReconstrucaoCongelada
{
public:
    ReconstrucaoCongelada(QWidget &janela, bool &aDecorrer)
        : m_aDecorrer(aDecorrer)
        , m_desenho(janela)
    {
        m_aDecorrer = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ReconstrucaoCongelada()
    {
        QApplication::restoreOverrideCursor();
        m_aDecorrer = false;
    }
    ReconstrucaoCongelada(const ReconstrucaoCongelada &) = delete;
    ReconstrucaoCongelada &operator=(const ReconstrucaoCongelada &) = delete;

private:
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
    MSFG->setCols(ColPrimeiroMes + 1);
    // The chart scrolls the time axis: the grid's own columns never scroll sideways under it.
    MSFG->setScrollBars(FlexGrid::flexScrollBarVertical);
    // The headers of the narrow columns take two lines in the tall header row.
    MSFG->setWordWrap(true);

    PicA = new GanttCanvas(this);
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

    m_painel = new PainelTarefa(*this);

    connect(Atualizar, &CommandB::Click, this, [this] { GuardaEvento(objectName(), "Atualizar_Click", [&] { Actualizar(); }); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(divisoria, &DivisoriaPlano::premida, this, [this](int y) { PicAB_MouseDown(y); });
    connect(divisoria, &DivisoriaPlano::movida, this, [this](int y) { PicAB_MouseMove(y); });
    connect(divisoria, &DivisoriaPlano::largada, this, [this] { PicAB_MouseUp(); });
    // The wheel goes to the grid that last had the focus, also while the chart has it.
    connect(PicA, &GanttCanvas::focoRecebido, this, [this] { FuncoesPublicas::LigaRodaRato(this); });
    for (FlexGrid *g : {MSFGrecursos, MSFGpredecessores})
        connect(g, &FlexGrid::GotFocus, this, [this, g] {
            FuncoesPublicas::LigaRodaRato(this);
            GrelhaActiva = g->objectName().toLower();
        });
    connect(PicA, &GanttCanvas::duploClique, this, [this](const QPoint &p) { PicBase_DblClick(p); });
    connect(PicA, &GanttCanvas::barraPremida, this, [this](int l, double x, double y) { Pic_MouseDown(l, x, y); });
    connect(PicA, &GanttCanvas::barraMovida, this, [this](int l, double x, double y, bool b) { Pic_MouseMove(l, x, y, b); });
    connect(PicA, &GanttCanvas::barraLargada, this, [this](int l, double x, double y) { Pic_MouseUp(l, x, y); });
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
    if (!m_carregada || m_aActualizar)
        return;
    switch (vista) {
    case VistaPlano::PlanoMaoObra:
    case VistaPlano::PlanoEquipamentos:
        Actualizar();
        break;
    case VistaPlano::TabelaPagamentos:
        GuardaEvento(objectName(), "CarregaPlanoPagamentos", [&] { CarregaPlanoPagamentos(); });
        break;
    case VistaPlano::TabelaCompras:
        GuardaEvento(objectName(), "CarregaPlanoCompras", [&] { CarregaPlanoCompras(); });
        break;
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
    m_ACarregarJanela = true;
    setWindowTitle(m_planeamentoId > 0 ? QStringLiteral("Planeamento (") + PlaneamentoRef + QLatin1Char(')')
                                       : QStringLiteral("Planeamento (Orçamento)"));
    MSFG->setRowHeight(0, kAlturaCabecalho);
    m_LarguraMesBase = 1400;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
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
    setTag(QString::fromLatin1(m_planeamentoId > 0 ? TagGestaoObras : TagOrcamento));

    try {
        // A locked budget is planned without its missing tables: they count as empty.
        m_bloqueado = budgetIsLocked(DbOrcamento);
        if (!m_bloqueado && m_planeamentoId == 0)
            ensureTables(DbOrcamento);
        LerDatasProjecto();
        Constroi();
        MostraDatasProjecto();
        m_carregada = true;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulos: plan" << m_planeamentoId << "could not be loaded:" << erro.what();
    }
    m_ACarregarJanela = false;
    if (!m_carregada) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoCargaFalhou), 64);
        return;
    }
    if (MSFG->Rows() > 1)
        MSFG->setRow(1);
    Form_Resize();
    MostraAvisos();
}

void frmPlanoCapitulos::LerDatasProjecto()
{
    const ProjectDates datas = ProjectDates::read(DbOrcamento, m_planeamentoId);
    m_datainicioprojeto = datas.inicio;
    m_datainicioreal = m_datainicioprojeto;
    // After the middle of its month the axis starts a month earlier, so the first bar is not on
    // the edge.
    m_datainiciovisivel = m_datainicioprojeto.day() > 15 ? m_datainicioprojeto.addMonths(-1) : m_datainicioprojeto;
}

void frmPlanoCapitulos::Constroi()
{
    PreparaColunas();
    Calcula();
    CarregaFlexGrid();
    PosicionaPaineis();
    DesenhaBarras();
    DesenhaEscalaTempo();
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
    ChapterPlanSchedule plano = ChapterPlanSchedule::read(DbOrcamento, m_planeamentoId);
    plano.schedule();
    const QDate fim = plano.projectFinish();
    const QDate fimVisivel = fim.isValid() ? fim.addMonths(6) : m_datainiciovisivel;
    EixoMeses eixo = EixoMeses::constroi(m_datainiciovisivel, fimVisivel, m_LarguraMesBase);
    plano.rollUp(eixo.primeiro(), eixo.fim().addDays(-1));
    if (m_alteracaoGuardada && !m_bloqueado) {
        try {
            plano.writeBack(DbOrcamento);
            m_alteracaoGuardada = false;
        } catch (const std::exception &erro) {
            qWarning() << "frmPlanoCapitulos: the plan's dates could not be stored:" << erro.what();
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoDatasNaoGuardadas), 64);
        }
    }
    ChapterPlanModel modelo = ChapterPlanModel::carrega(DbOrcamento, plano, m_vistas);
    if (m_vistas.VistaPagamentos)
        modelo.distribuiValores(eixo, m_datainicioreal, fim);

    m_plano = std::move(plano);
    m_eixo = std::move(eixo);
    m_modelo = std::move(modelo);
    m_datainicioprojeto = m_plano.dates().inicio;
    m_datafinalreal = fim;
    m_datafinalvisivel = fimVisivel;
    AvisaEixo();
}

void frmPlanoCapitulos::AvisaEixo()
{
    if (!m_eixo.cortado()) {
        m_avisoEixo.clear();
        return;
    }
    // The task that stretches the axis is the one that ends last.
    int ultima = -1;
    for (int i = 0; i < m_modelo.linhas(); ++i) {
        const LinhaPlano &l = m_modelo.linha(i);
        if (l.linhaPlano >= 0 && l.fim.isValid() && (ultima < 0 || l.fim > m_modelo.linha(ultima).fim))
            ultima = i;
    }
    const QString nome = ultima >= 0 ? m_plano.outline()[m_modelo.linha(ultima).linhaPlano].nome : QString();
    if (nome == m_avisoEixo)
        return;
    m_avisoEixo = nome;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoEixoCortado).arg(EixoMeses::kMaximoMeses) +
                                       QStringLiteral("\n\n") + nome,
                                   48);
}

void frmPlanoCapitulos::MostraAvisos()
{
    for (const QString &aviso : m_avisos.novos(m_plano))
        MsgBoxCentrada::MostraMensagem(aviso, 48);
}

void frmPlanoCapitulos::PreparaColunas()
{
    const QString cabecalhos[ColPrimeiroMes] = {
        QStringLiteral("ID do artigo"),
        Linguagens2::Traduz(445),
        Linguagens2::Traduz(541),
        Linguagens2::Traduz(542),
        Linguagens2::Traduz(543),
        Linguagens2::Traduz(544),
        QStringLiteral("Nível de capítulo"),
        QStringLiteral("titulo de capitulo"),
        QStringLiteral("Quant."),
        Linguagens2::Traduz(545),
        QStringLiteral("data de inicio mais tarde"),
        QString(),
        QStringLiteral("ID"),
        QString(),
        QStringLiteral("Preparação"),
        QString(),
        Linguagens2::Traduz(546),
        QStringLiteral("recurso permanente?"),
        QStringLiteral("distribuição pagamentos"),
        QStringLiteral("Long-distribuição pagamentos"),
        QStringLiteral("Precedências"),
    };
    for (int c = 0; c < ColPrimeiroMes; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    for (int c = ColTarefa; c <= ColValor; ++c)
        MSFG->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColQuantidade, FlexGrid::flexAlignCenterCenter);
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setFixedCols(0);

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
    m_recursosLista.clear();
    if (!DbBaseDados.isOpen() || !DbBaseDados.hasTable(QStringLiteral("RecursosPlaneamento")))
        return;
    db::RowReader r(DbBaseDados, QStringLiteral("SELECT ID, descricao, tipo, unidade, preco FROM %1 ORDER BY tipo, descricao, ID")
                                     .arg(DbBaseDados.quotedTable(QStringLiteral("RecursosPlaneamento"))));
    while (r.next()) {
        if (r.isNull(1))
            continue;
        const qint64 tipo = r.toLong(2);
        const QString prefixo = tipo == 1 ? Linguagens2::Traduz(3002) : tipo == 4 ? Linguagens2::Traduz(3005) : QString();
        Combo1->addItem(prefixo.isEmpty() ? r.toText(1) : prefixo + QStringLiteral(" - ") + r.toText(1));
        m_recursosLista.push_back({r.toLong(0), r.toText(3), r.toDouble(4)});
    }
}

void frmPlanoCapitulos::CarregaColunasMeses()
{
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
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    ACarregarGrelha = true;
    EsqueceRealce();
    MSFG->setMergeRow(0, false);
    const int n = m_modelo.linhas();
    MSFG->setRows(1);
    MSFG->setRows(n + 1);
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
        Combo4->addItems({QStringLiteral("CI"), QStringLiteral("II"), QStringLiteral("CC"), QStringLiteral("IC")});
    }
    if (n > 0)
        MSFG->setTopRow(1);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = false;
    MSFG->setRedraw(redraw);
}

void frmPlanoCapitulos::DesenhaBarras()
{
    std::vector<int> alturas(std::size_t(m_modelo.linhas()));
    for (int i = 0; i < m_modelo.linhas(); ++i)
        alturas[std::size_t(i)] = MSFG->RowHeight(i + 1);
    m_modelo.colocaBarras(m_eixo, alturas, m_datainicioreal, m_datafinalreal, m_vistas);
    m_npic = m_modelo.linhasComBarra();
    // The quantities of the resource rows stand in the month columns too.
    for (int i = 0; i < m_modelo.linhas(); ++i)
        for (const auto &[mes, texto] : m_modelo.desenho().linhas[std::size_t(i)].quantidades)
            MSFG->setTextMatrix(i + 1, ColPrimeiroMes + mes, texto);
    PicA->setPlano(&m_modelo, &m_eixo);
    AlinhaGrafico();
}

void frmPlanoCapitulos::DesenhaEscalaTempo()
{
    m_escala = EscalaGantt::constroi(m_eixo, m_datafinalvisivel, m_datainicioprojeto, m_datafinalreal);
    const int fixas = MSFG->BackColorFixed();
    PicA->setCorCabecalho(QColor(fixas & 0xFF, (fixas >> 8) & 0xFF, (fixas >> 16) & 0xFF));
    PicA->setEscala(&m_escala);
}

void frmPlanoCapitulos::DesenhaLinhasInicioFim()
{
    // The dates and the duration follow the project's start and computed finish.
    m_escala.datas = DatasGantt::constroi(m_eixo, m_datainicioprojeto, m_datafinalreal);
    if (auto *duracao = findChild<QAbstractButton *>(QStringLiteral("duracao")))
        duracao->setText(m_escala.datas.duracaoReal);
    PicA->update();
}

void frmPlanoCapitulos::ApagaLinhasSucessoras()
{
    m_ligacoesGantt = LigacoesGantt();
    PicA->setLigacoes(nullptr);
    for (int r = 1; r < MSFG->Rows(); ++r)
        MSFG->setTextMatrix(r, ColPrecedencias, QString());
}

void frmPlanoCapitulos::CarregaLinhasSucessoras()
{
    ApagaLinhasSucessoras();
    m_ligacoes = readLinks(DbOrcamento, PlanTables::forPlan(m_planeamentoId));
    MostraLigacoes();
}

void frmPlanoCapitulos::MostraLigacoes()
{
    m_ligacoesGantt = LigacoesGantt::constroi(m_modelo, m_ligacoes);
    for (int i = 0; i < m_modelo.linhas() && i + 1 < MSFG->Rows(); ++i)
        MSFG->setTextMatrix(i + 1, ColPrecedencias, m_ligacoesGantt.precedencias(i));
    PicA->setLigacoes(&m_ligacoesGantt);
}

void frmPlanoCapitulos::DesenhaLinhaDeLigacao(const NodeId &p, const NodeId &s)
{
    for (const PlanLink &l : m_ligacoes)
        if (l.de == p && l.para == s)
            return;
    m_ligacaoRecusada = false;
    if (const int texto = recusaLigacao(m_ligacoes, p, s); texto != 0) {
        m_ligacaoRecusada = true;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), 0, QString(), QString(), 0, MsgBoxCentrada::PosicaoPrimeiroPlano);
        return;
    }
    if (!AvisosPlano::PodeGravar(m_bloqueado)) {
        m_ligacaoRecusada = true;
        return;
    }
    const PlanTables tabelas = PlanTables::forPlan(m_planeamentoId);
    // The chart may be stale: the link is checked again against the links as stored now, in the
    // transaction that stores it, so two windows never close a chain between them or store one
    // link twice.
    int recusa = 0;
    bool jaGuardada = false;
    try {
        db::Transaction t(DbOrcamento);
        const std::vector<PlanLink> guardadas = readLinks(DbOrcamento, tabelas);
        for (const PlanLink &l : guardadas)
            jaGuardada = jaGuardada || (l.de == p && l.para == s);
        recusa = jaGuardada ? 0 : recusaLigacao(guardadas, p, s);
        if (!jaGuardada && recusa == 0) {
            DbOrcamento.execute(QStringLiteral("INSERT INTO %1 (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) "
                                               "VALUES (?, ?, ?, ?, 'CI', '0d')")
                                    .arg(DbOrcamento.quotedTable(tabelas.sucessoras)),
                                {p.id, p.subTarefa, s.id, s.subTarefa});
            t.commit();
        }
    } catch (const std::exception &erro) {
        m_ligacaoRecusada = true;
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, budgetIsLocked(DbOrcamento));
        return;
    }
    if (recusa != 0) {
        m_ligacaoRecusada = true;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(recusa), 0, QString(), QString(), 0, MsgBoxCentrada::PosicaoPrimeiroPlano);
        Actualizar();
        return;
    }
    if (jaGuardada) {
        // Another window drew it meanwhile: the chart shows it as stored.
        Actualizar();
        return;
    }
    NotaAlteracaoGuardada();
    PlanLink novo;
    novo.id = DbOrcamento.lastInsertId();
    novo.de = p;
    novo.para = s;
    novo.tipo = QStringLiteral("CI");
    novo.valor = QStringLiteral("0d");
    m_ligacoes.push_back(novo);
    MostraLigacoes();
}

void frmPlanoCapitulos::Pic_MouseDown(int linha, double x, double)
{
    if (linha < 0 || linha >= m_modelo.linhas() || std::size_t(linha) >= m_modelo.desenho().linhas.size())
        return;
    MSFG->setRow(linha + 1);
    const DesenhoLinha &d = m_modelo.desenho().linhas[std::size_t(linha)];
    const bool trabalhos = !m_vistas.VistaPagamentos && !m_vistas.VistaRecursos && !m_vistas.VistaCompras;
    m_arrasto.emplace(EscalaArrasto::de(m_eixo), linha, d.barra, m_eixo.larguraTotal(), x, trabalhos, m_modelo.linha(linha).resumo);
    PicA->setPrevisao(m_arrasto->previsao(), d.cor);
    MSFG->setFocus();
}

void frmPlanoCapitulos::Pic_MouseMove(int linha, double x, double y, bool botao)
{
    if (!botao) {
        // The cursor tells what a press there would do.
        if (linha >= 0 && std::size_t(linha) < m_modelo.desenho().linhas.size())
            PicA->setCursor(EscalaArrasto::de(m_eixo).naPonta(x, m_modelo.desenho().linhas[std::size_t(linha)].barra.width)
                                ? Qt::SizeHorCursor
                                : Qt::SizeAllCursor);
        return;
    }
    if (!m_arrasto || m_arrasto->linha() != linha)
        return;
    m_arrasto->move(x, y);
    const ModoArrasto modo = m_arrasto->modo();
    if (modo == ModoArrasto::Ligacao) {
        PicA->setCursor(Qt::CrossCursor);
        PicA->setLinhaLigacao(m_arrasto->linhaLigacao());
    } else {
        PicA->setLinhaLigacao(std::nullopt);
        // A locked budget's bars stay where they are.
        if (!m_bloqueado)
            PicA->setPrevisao(m_arrasto->previsao(), m_modelo.desenho().linhas[std::size_t(linha)].cor);
    }
}

void frmPlanoCapitulos::Pic_MouseUp(int linha, double x, double y)
{
    if (!m_arrasto || m_arrasto->linha() != linha)
        return;
    const ArrastoBarra a = *m_arrasto;
    m_arrasto.reset();
    PicA->setLinhaLigacao(std::nullopt);
    PicA->setPrevisao(std::nullopt, 0);
    if (a.modo() == ModoArrasto::Ligacao)
        LargaLigacao(a, x, y);
    else
        LargaBarra(a, x);
}

void frmPlanoCapitulos::LargaLigacao(const ArrastoBarra &a, double x, double y)
{
    const GanttLayout &g = m_modelo.desenho();
    const RectTwips &b = a.barra();
    const double yPlano = b.top + y;
    int alvo = -1;
    for (int r = 0; r < int(g.linhas.size()); ++r) {
        const RectTwips &s = g.linhas[std::size_t(r)].barra;
        if (g.linhas[std::size_t(r)].barraVisivel && s.top < yPlano && yPlano < s.top + s.height) {
            alvo = r;
            break;
        }
    }
    if (alvo < 0 || alvo == a.linha() || m_modelo.linha(alvo).resumo)
        return;
    const RectTwips &s = g.linhas[std::size_t(alvo)].barra;
    const long xr = std::lround(x - s.left + b.left);
    if (!(0 < xr && xr < s.width))
        return;
    const LinhaPlano &p = m_modelo.linha(a.linha()), &q = m_modelo.linha(alvo);
    const auto no = [](const LinhaPlano &l) { return NodeId{l.id, l.tipo == TipoLinhaPlano::SubTarefa}; };
    if ((p.tipo != TipoLinhaPlano::Capitulo && p.tipo != TipoLinhaPlano::SubTarefa)
        || (q.tipo != TipoLinhaPlano::Capitulo && q.tipo != TipoLinhaPlano::SubTarefa))
        return;
    DesenhaLinhaDeLigacao(no(p), no(q));
    if (!m_ligacaoRecusada)
        Actualizar();
}

void frmPlanoCapitulos::LargaBarra(const ArrastoBarra &a, double x)
{
    const EscalaArrasto e = EscalaArrasto::de(m_eixo);
    const long dx = std::lround(x) - a.xPremido();
    const ModoArrasto modo = a.modo();
    if (std::abs(double(dx)) <= e.z || modo == ModoArrasto::Nenhum || m_bloqueado)
        return;
    const LinhaPlano &l = m_modelo.linha(a.linha());
    if ((l.tipo != TipoLinhaPlano::Capitulo && l.tipo != TipoLinhaPlano::SubTarefa) || !l.inicio.isValid())
        return;
    const NodeId no{l.id, l.tipo == TipoLinhaPlano::SubTarefa};
    std::vector<const PlanLink *> entradas;
    for (const PlanLink &k : m_ligacoes)
        if (k.para == no)
            entradas.push_back(&k);
    const qint64 n = e.dias(double(dx));
    const qint64 duracao = l.temDuracao ? l.duracao : 0;
    QDate inicio = l.inicio;
    qint64 novaDuracao = duracao;
    try {
        switch (modo) {
        case ModoArrasto::Inicio:
            // A task its links place keeps its start.
            if (!entradas.empty())
                return;
            novaDuracao = std::max<qint64>(duracao - n, 1);
            inicio = FuncoesPublicas::SomaDiasUteis(-novaDuracao, l.fim);
            break;
        case ModoArrasto::Fim: novaDuracao = std::max<qint64>(duracao + n, 1); break;
        case ModoArrasto::Barra: inicio = moveDiasUteis(l.inicio, n); break;
        default: return;
        }
    } catch (const std::exception &) {
        return;
    }
    const PlanTables tabelas = PlanTables::forPlan(m_planeamentoId);
    const QString tarefas = DbOrcamento.quotedTable(tabelas.artigos), subTarefas = DbOrcamento.quotedTable(tabelas.subTarefas);
    // The bar and the lags it moves are stored against what the chart showed, so a drag on a
    // stale chart never puts back another window's dates or lags.
    db::SaveResult gravado;
    try {
        db::Transaction t(DbOrcamento);
        std::vector<db::LoadedRecord> registos{registoLido(l, no.subTarefa ? tabelas.subTarefas : tabelas.artigos)};
        registos[0].set(QStringLiteral("datainicio"), inicio);
        registos[0].set(QStringLiteral("duracao"), novaDuracao);
        if (modo == ModoArrasto::Barra)
            for (const PlanLink *k : entradas) {
                const db::Value d = DbOrcamento.scalar(
                    QStringLiteral("SELECT duracao FROM %1 WHERE ID = ?").arg(k->de.subTarefa ? subTarefas : tarefas), {k->de.id});
                db::LoadedRecord ligacao = db::LoadedRecord::fromRead(
                    tabelas.sucessoras, QStringLiteral("ID"), k->id, {{QStringLiteral("valor"), k->valor}});
                ligacao.set(QStringLiteral("valor"), desfasamentoMovido(k->valor, n, d.isNull() ? 0 : d.toLong()));
                registos.push_back(std::move(ligacao));
            }
        gravado = gravaRegistos(DbOrcamento, registos);
        if (gravado.saved())
            t.commit();
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, budgetIsLocked(DbOrcamento));
        return;
    }
    if (gravado.outcome == db::SaveResult::Outcome::Gone)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoTarefaInexistente), 0, QString(), QString(), 0,
                                       MsgBoxCentrada::PosicaoPrimeiroPlano);
    else if (MensagemGravacao::Avisa(gravado, {{QStringLiteral("datainicio"), MSFG->TextMatrix(0, ColInicio), {}},
                                               {QStringLiteral("duracao"), MSFG->TextMatrix(0, ColDuracao), {}},
                                               {QStringLiteral("valor"), MSFG->TextMatrix(0, ColPrecedencias), {}}}))
        NotaAlteracaoGuardada();
    // Stored or refused, the chart shows the plan as it is stored.
    Actualizar();
}

void frmPlanoCapitulos::PosicionaPaineis()
{
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    // The task panel takes a quarter of what the bottom strip leaves, never less than shows its
    // boxes whole; the grid and the chart take the rest.
    const int disponivel = altura - kAlturaRodape - kAlturaSeparador - kAlturaBarraDeslocamento;
    const int alturaPainel = std::max((altura - kAlturaRodape) / 4 - kAlturaSeparador - kAlturaBarraDeslocamento,
                                      tw::fromPixelsY(m_painel->AlturaMinima()));
    const int alturaGrelha = std::max(disponivel - alturaPainel, 1000);
    tw::move(*MSFG, 30, 0, std::max(largura - 60, 600), alturaGrelha);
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
    HScroll1->setMaximum(std::max(int(std::nearbyint(excesso / 100.0)), 0));
    HScroll1->setPageStep(std::max(tw::width(*PicA) / 100, 1));
    const bool pagamentos = m_vistas.VistaTabela && m_vista == VistaPlano::TabelaPagamentos;
    PicHistograma->setVisible(pagamentos);
    if (tabela) {
        // The payment plan keeps the lower part of the window for its chart.
        const int alturaTabela = std::max(altura - kAlturaRodape, 1000);
        const int alturaGrelhaTabela = pagamentos ? int(std::nearbyint(0.6 * alturaTabela)) : alturaTabela;
        tw::move(*MSFG, 30, 0, std::max(largura - 60, 600), alturaGrelhaTabela);
        if (pagamentos)
            tw::move(*PicHistograma, 30, alturaGrelhaTabela, std::max(largura - 60, 600), alturaTabela - alturaGrelhaTabela);
        LarguraColunasTabela();
    }
}

void frmPlanoCapitulos::LarguraColunasTabela()
{
    const double w = std::max(tw::width(*MSFG) - 320.0, 0.0);
    const auto largura = [&](int coluna, double fraccao) { MSFG->setColWidth(coluna, int(std::nearbyint(fraccao * w))); };
    if (m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ) {
        if (MSFG->Cols() != ColPrimeiroMes + m_semanas + 1)
            return;
        const int semana = std::max(int(std::nearbyint(double(tw::width(*MSFG) - MSFG->ColPos(ColPrimeiroMes)) / (m_semanas + 1))), 300);
        for (int c = ColPrimeiroMes; c < MSFG->Cols(); ++c)
            MSFG->setColWidth(c, semana);
    } else if (m_vistas.VistaTabela && m_vista == VistaPlano::TabelaPagamentos) {
        largura(kColPagData, 0.15);
        largura(kColPagValor, 0.20);
        largura(kColPagPercentagem, 0.10);
        largura(kColPagAcumulado, 0.20);
        largura(kColPagAcumuladoPct, 0.10);
    } else if (m_vistas.VistaTabela && m_vista == VistaPlano::TabelaCompras) {
        const std::pair<int, double> colunas[] = {{kColCompraGrupo, 0.09},          {kColCompraDescricao, 0.20},
                                                  {kColCompraLimiteConsulta, 0.10}, {kColCompraConsulta, 0.07},
                                                  {kColCompraLimiteAdjudicacao, 0.10}, {kColCompraAdjudicacao, 0.07},
                                                  {kColCompraInicio, 0.10},         {kColCompraPrazoConsulta, 0.10},
                                                  {kColCompraPrazoCompra, 0.10},    {kColCompraMapa, 0.07}};
        for (const auto &[c, f] : colunas)
            largura(c, f);
    }
}

void frmPlanoCapitulos::EscreveTotais()
{
    // The TOTAL row's cells hold the plain sums of the month cells above; the chart prints the
    // totals made to add up to the budget total.
    const int t = MSFG->Rows() - 1;
    if (t < 1 || m_modelo.linha(t - 1).tipo != TipoLinhaPlano::Total)
        return;
    MSFG->setTextMatrix(t, ColTarefa, QStringLiteral("TOTAL:"));
    const std::vector<double> &somas = m_modelo.totaisMensais().somas;
    for (int c = 0; c < int(somas.size()) && ColPrimeiroMes + c < MSFG->Cols(); ++c)
        MSFG->setTextMatrix(t, ColPrimeiroMes + c, somas[std::size_t(c)] != 0 ? FuncoesPublicas::FormataNumero(somas[std::size_t(c)], 2) : QString());
    MSFG->setTextMatrix(t, ColValor, FuncoesPublicas::FormataNumero(m_modelo.PrecoTotal(), 2));
}

void frmPlanoCapitulos::InicioTabela()
{
    MSFG->setRedraw(false);
    ACarregarGrelha = true;
    EsqueceRealce();
    HScroll1->setValue(0);
    MSFG->Clear();
    MSFG->setMergeRow(0, false);
    MSFG->setRows(1);
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, 0);
}

void frmPlanoCapitulos::FimTabela()
{
    m_npic = 0;
    PicA->setPlano(nullptr, nullptr);
    PosicionaPaineis();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    MSFG->model().changeStyles(0, 0, 0, MSFG->Cols() - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    ACarregarGrelha = false;
    if (MSFG->Rows() > 1) {
        MSFG->setTopRow(1);
        MSFG->setRow(1);
    }
    MSFG->setRedraw(true);
    DesenhaMoldura();
}

void frmPlanoCapitulos::CarregaPlanoMOEQ(int tipo)
{
    const PlanoSemanalRecursos plano = planoSemanal(m_modelo.usosRecursos(), tipo == 1 ? 1 : tipo == 2 ? 4 : 0,
                                                    m_datainicioreal, m_datafinalreal, m_datainicioprojeto);
    InicioTabela();
    m_semanas = plano.semanas;
    MSFG->setCols(ColPrimeiroMes + m_semanas + 1);
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setColWidth(ColTarefa, 5000);
    MSFG->setColAlignment(ColTarefa, FlexGrid::flexAlignLeftCenter);
    MSFG->setTextMatrix(0, ColTarefa, QStringLiteral("Recurso"));
    // The weeks of one month show one heading.
    MSFG->setMergeCells(FlexGrid::flexMergeFree);
    MSFG->setMergeRow(0, true);
    for (int k = 0; k <= m_semanas; ++k) {
        MSFG->setTextMatrix(0, ColPrimeiroMes + k, plano.cabecalhos[std::size_t(k)]);
        MSFG->setColAlignment(ColPrimeiroMes + k, FlexGrid::flexAlignCenterCenter);
    }
    const bool total = tipo == 1;
    MSFG->setRows(int(plano.recursos.size()) + 1 + (total ? 1 : 0));
    for (std::size_t i = 0; i < plano.recursos.size(); ++i) {
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, ColTarefa, plano.recursos[i].nome);
        const std::vector<int> &unidades = plano.recursos[i].unidades;
        for (int k = 0; k <= m_semanas; ++k)
            if (unidades[std::size_t(k)] != 0)
                MSFG->setTextMatrix(r, ColPrimeiroMes + k, QString::number(unidades[std::size_t(k)]));
    }
    if (total) {
        const int t = MSFG->Rows() - 1;
        MSFG->setTextMatrix(t, ColTarefa, QStringLiteral("TOTAL:"));
        const std::vector<int> totais = plano.totais();
        for (int k = 0; k <= m_semanas; ++k)
            if (totais[std::size_t(k)] != 0)
                MSFG->setTextMatrix(t, ColPrimeiroMes + k, FuncoesPublicas::FormataNumero(totais[std::size_t(k)], 0));
        MSFG->model().changeStyles(t, 1, t, MSFG->Cols() - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    }
    m_ModoTabela = true;
    FimTabela();
}

void frmPlanoCapitulos::CarregaPlanoPagamentos()
{
    // The totals come from a distribution made now, whatever view the window showed before.
    m_modelo.distribuiValores(m_eixo, m_datainicioreal, m_datafinalreal);
    std::vector<QString> meses;
    for (int i = 0; i < m_eixo.meses(); ++i)
        meses.push_back(m_eixo.cabecalho(i));
    m_pagamentos = tabelaPagamentos(m_modelo.totaisMensais().corrigidos, meses);

    InicioTabela();
    MSFG->setCols(ColPrimeiroMes);
    for (int c = kColPagData; c <= kColPagAcumuladoPct; ++c)
        MSFG->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
    const QString cabecalhos[] = {QStringLiteral("Data"), QStringLiteral("Valor Mensal"), QStringLiteral("Valor Mensal (%)"),
                                  QStringLiteral("Valor Acumulado"), QStringLiteral("Valor Acumulado (%)")};
    for (int c = 0; c < 5; ++c)
        MSFG->setTextMatrix(0, kColPagData + c, cabecalhos[c]);
    const auto percentagem = [](const std::optional<double> &p) {
        return p ? FuncoesPublicas::FormataNumero(*p, 1) + QLatin1Char('%') : QString();
    };
    MSFG->setRows(int(m_pagamentos.linhas.size()) + 1);
    std::vector<ui::Chart::Item> barras;
    std::vector<QString> valores;
    const QLocale regional = FuncoesPublicas::regionalSettings();
    for (std::size_t i = 0; i < m_pagamentos.linhas.size(); ++i) {
        const LinhaPagamentos &l = m_pagamentos.linhas[i];
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, kColPagData, l.data);
        MSFG->setTextMatrix(r, kColPagValor, FuncoesPublicas::FormataNumero(l.valor, 2));
        MSFG->setTextMatrix(r, kColPagPercentagem, percentagem(l.percentagem));
        MSFG->setTextMatrix(r, kColPagAcumulado, FuncoesPublicas::FormataNumero(l.acumulado, 2));
        MSFG->setTextMatrix(r, kColPagAcumuladoPct, percentagem(l.percentagemAcumulada));
        if (l.oculta)
            MSFG->setRowHeight(r, 0);
        else {
            barras.push_back({l.data, l.valor});
            valores.push_back(regional.toCurrencyString(FuncoesPublicas::ArredondaMontante(l.valor, 2)));
        }
    }
    PicHistograma->setItems(std::move(barras));
    PicHistograma->setValueTexts(std::move(valores));
    m_ModoTabela = false;
    FimTabela();
    if (MSFG->Rows() > 2 && MSFG->RowHeight(1) == 0)
        MSFG->setRow(2);
}

void frmPlanoCapitulos::CarregaPlanoCompras()
{
    // The tasks' starts as this window scheduled them.
    std::map<std::pair<qint64, bool>, QDate> inicios;
    for (const LinhaPlano &l : m_modelo.todas())
        if (l.tipo == TipoLinhaPlano::Capitulo || l.tipo == TipoLinhaPlano::SubTarefa)
            inicios.emplace(std::pair(l.id, l.tipo == TipoLinhaPlano::SubTarefa), l.inicio);
    m_compras = planoCompras(
        DbOrcamento, m_plano.tables(),
        [&](qint64 id, bool sub) -> std::optional<QDate> {
            const auto it = inicios.find({id, sub});
            return it == inicios.end() ? std::nullopt : std::optional<QDate>(it->second);
        },
        Relogio::Hoje());

    InicioTabela();
    MSFG->setCols(ColPrimeiroMes);
    for (int c = kColCompraId; c <= kColCompraMapa; ++c)
        MSFG->setColAlignment(c, c <= kColCompraDescricao || c == kColCompraOrdem ? FlexGrid::flexAlignLeftCenter
                                                                                   : FlexGrid::flexAlignCenterCenter);
    const std::pair<int, const char *> cabecalhos[] = {
        {kColCompraId, "CompraID"},
        {kColCompraGrupo, "Grupo"},
        {kColCompraDescricao, "Compra / Subempreitada"},
        {kColCompraLimiteConsulta, "Data limite de consulta"},
        {kColCompraConsulta, "Consulta Efetuada"},
        {kColCompraLimiteAdjudicacao, "Data limite de adjudicaçao"},
        {kColCompraAdjudicacao, "Adjudicação efetuada"},
        {kColCompraInicio, "Data de Início prevista"},
        {kColCompraPrazoConsulta, "Prazo para Consulta"},
        {kColCompraPrazoCompra, "Prazo após Adjudicação"},
        {kColCompraMapa, "Compra Associada"},
    };
    for (const auto &[c, texto] : cabecalhos)
        MSFG->setTextMatrix(0, c, QString::fromUtf8(texto));
    const QLocale regional = FuncoesPublicas::regionalSettings();
    const auto data = [&](const QDate &d) { return regional.toString(d, QLocale::ShortFormat); };
    MSFG->setRows(int(m_compras.size()) + 1);
    for (std::size_t i = 0; i < m_compras.size(); ++i) {
        const LinhaCompra &l = m_compras[i];
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, kColCompraId, QString::number(l.id));
        MSFG->setTextMatrix(r, kColCompraGrupo, l.grupo);
        MSFG->setTextMatrix(r, kColCompraDescricao, l.descricao);
        MSFG->setTextMatrix(r, kColCompraLimiteConsulta, data(l.limiteConsulta));
        MSFG->setTextMatrix(r, kColCompraLimiteAdjudicacao, data(l.limiteAdjudicacao));
        MSFG->setTextMatrix(r, kColCompraInicio, data(l.inicio));
        MSFG->setTextMatrix(r, kColCompraPrazoConsulta, QString::number(l.prazoConsulta));
        MSFG->setTextMatrix(r, kColCompraPrazoCompra, QString::number(l.prazoCompra));
        MSFG->setTextMatrix(r, kColCompraOrdem, QString::number(l.limiteConsulta.toJulianDay()));
        mostraMarca(*MSFG, r, kColCompraConsulta, l.marcaConsulta);
        mostraMarca(*MSFG, r, kColCompraAdjudicacao, l.marcaAdjudicacao);
        mostraMarca(*MSFG, r, kColCompraMapa, l.temMapa ? MarcaCompra::Feita : MarcaCompra::PorFazer, true);
    }
    m_ModoTabela = false;
    FimTabela();
    if (MSFG->Rows() > 1)
        MSFG->setCol(kColCompraGrupo);
}

void frmPlanoCapitulos::MostraMarcaCompra(int linha, int coluna, MarcaCompra marca)
{
    mostraMarca(*MSFG, linha, coluna, marca);
}

void frmPlanoCapitulos::AlinhaGrafico()
{
    // The chart's rows stand where the grid's are: its strip is as high as the grid above its
    // first scrolling row, and it is scrolled down as far as the grid.
    const int topo = std::clamp(MSFG->TopRow(), 1, std::max(MSFG->Rows() - 1, 1));
    const auto &topos = m_modelo.desenho().topos;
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
    FlexGrid *g = GrelhaActiva == QLatin1String("msfg")                ? MSFG
                  : GrelhaActiva == QLatin1String("msfgrecursos")      ? MSFGrecursos
                  : GrelhaActiva == QLatin1String("msfgpredecessores") ? MSFGpredecessores
                                                                       : nullptr;
    if (g) {
        if (rotation >= 1) {
            if (g->TopRow() == 1)
                return;
            g->setTopRow(std::max(g->TopRow() - 3, g->FixedRows()));
        } else {
            // Nothing below to bring up: the last row is in sight.
            if (rotation < 0 && tw::height(*g) > g->RowPos(g->Rows() - 1))
                return;
            g->setTopRow(std::min(g->TopRow() + 3, g->Rows() - 1));
        }
    }
    if (g == MSFG || PicA->hasFocus())
        AlinhaGrafico();
}

void frmPlanoCapitulos::PicAB_MouseDown(int y)
{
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
    if (m_carregada && !m_aActualizar)
        m_painel->MSFG_EnterCell();
}

void frmPlanoCapitulos::MarcaEdicao(int linha, int coluna, const QString &texto)
{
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
    m_DeslocamentoBarras = HScroll1->value() * 100;
    AlinhaGrafico();
}

void frmPlanoCapitulos::Form_Resize()
{
    if (m_ACarregarJanela || !m_carregada)
        return;
    GuardaEvento(objectName(), "Form_Resize", [&] {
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
    const int deslocamento = HScroll1->value();
    const int linha = MSFG->Row();
    const int topo = MSFG->TopRow();
    {
        ReconstrucaoCongelada congelada(*this, m_aActualizar);
        HScroll1->setValue(0);
        // The labour and equipment plans are tables of the grid: the refresh builds them again
        // as their view does, with no chart over them.
        m_ModoTabela = m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ;
        GuardaEvento(objectName(), "Actualizar", [&] { Constroi(); });
        const int ultima = MSFG->Rows() - 1;
        HScroll1->setValue(std::min(deslocamento, HScroll1->maximum()));
        if (ultima >= 1) {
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
    if (!m_carregada || m_vistas.VistaRecursos || m_vistas.VistaCompras || m_vistas.VistaTabela || m_ModoTabela ||
        linha < 1 || linha > m_modelo.linhas())
        return;
    const LinhaPlano &l = m_modelo.linha(linha - 1);
    // A sub-task, resource or TOTAL row has no sub-tasks of its own.
    if (l.tipo != TipoLinhaPlano::Capitulo)
        return;
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), 0);
        return;
    }
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        if (!janela)
            return;
        janela->setProperty("tarefaID", qlonglong(l.id));
        janela->setProperty("nometarefa", QString(l.tarefa).remove(QChar(0x2026)).trimmed());
        janela->setProperty("datainiciotarefa", l.inicio);
        janela->setProperty("dataconclusaotarefa", l.fim);
        janela->setProperty("duracaotarefa", qlonglong(l.duracao));
        janela->setProperty("datainiciomaistarde", l.inicioMaisTarde);
        janela->setProperty("distribuicao_pagamentos", l.perfil.toInt());
        janela->setProperty("planodepagamentos", m_vistas.VistaPagamentos);
        janela->setProperty("PlaneamentoID", m_planeamentoId);
        ui::dialogHost().runModal(*janela);
    }
    QCoreApplication::processEvents();
    Actualizar();
}

void frmPlanoCapitulos::PicBase_DblClick(const QPoint &p)
{
    const int k = m_ligacoesGantt.conectorEm(p);
    if (k < 0)
        return;
    const QString forma = QStringLiteral("frmPlanoCapitulosSucessoras");
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), 0);
        return;
    }
    SucessorasAlteradas = false;
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        if (!janela)
            return;
        janela->setProperty("PlaneamentoID", m_planeamentoId);
        janela->setProperty("ID", qlonglong(m_ligacoesGantt.conectores()[std::size_t(k)].id));
        // A deleted link is shown gone at once: the editor refreshes this plan itself.
        janela->setProperty("Plano", QVariant::fromValue<QObject *>(this));
        ui::dialogHost().runModal(*janela);
    }
    if (SucessorasAlteradas) {
        NotaAlteracaoGuardada();
        Actualizar();
    }
}

void frmPlanoCapitulos::MSFG_DblClick()
{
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
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), 0);
        return;
    }
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        if (!janela)
            return;
        janela->setProperty("PlaneamentoID", m_planeamentoId);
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
    if (ChildWindow *procedimento = WindowRegistry::find(QStringLiteral("frmProcedimento")))
        procedimento->close();
}

void frmPlanoCapitulos::closeEvent(QCloseEvent *evento)
{
    JanelaGrelha::closeEvent(evento);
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
