#include "app/main/frmMain.h"

#include "app/main/BotaoImagem.h"
#include "app/main/Icones.h"
#include "app/main/MenuPrincipal.h"
#include "app/startup/frmSplash.h"
#include "common/controls/LimiteTexto.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/controls/cToolTip.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace tw = ui::twips;

namespace {

// Sizes of the frame's furniture, twips.
constexpr int frmMainAlturaBarra = 330;
constexpr int frmMainAlturaSeparadores = 30;
constexpr int frmMainAlturaPainelOKR = 1845;
constexpr int frmMainAlturaObras = 405;
constexpr int frmMainLarguraPainelAberto = 3000;
constexpr int frmMainLarguraPainelFechado = 170;
constexpr int frmMainAlturaEstado = 380;
constexpr int frmMainLadoBotao = 240;
constexpr int frmMainLarguraCombo1 = 2500;
constexpr int frmMainLarguraHScroll1 = 495;
constexpr int frmMainLarguraProgresso = 1695;
constexpr int frmMainAlturaProgresso = 135;

// The colour of the thin lines between the frame's parts.
constexpr QColor frmMainCorLinha{0xd5, 0xdb, 0xe1};

void frmMainAjustaLegenda(QLabel *label)
{
    label->adjustSize();
}

// The frame's picture buttons open windows of other areas: nothing they raise leaves the handler.
template <typename Accao>
void frmMainSeguro(const char *nome, Accao &&accao)
{
    try {
        accao();
    } catch (const std::exception &erro) {
        qWarning() << nome << "failed:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro));
    } catch (...) {
        qWarning() << nome << "failed";
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou);
    }
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    DefineTitulo(QStringLiteral("Brevantix"));
    setWindowIcon(Icones::IconeJanela());
    setAttribute(Qt::WA_DeleteOnClose, false);

    ImageList1 = Icones::ImageList1();
    ImageList2 = Icones::ImageList2();

    constroiBarraFerramentas();
    constroiArea();
    Menus = new MenuPrincipal(*menuBar(), *tbToolBar, this);
    ligaComandos();
    ligaPainelNavegacao();
    // Commands passed on to the active window follow what that window can do.
    connect(MDIArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *activada) {
        Menus->DefineJanelaActiva(FormActivo());
        pedeTitulo();
        // The last window gone (all closed at once), the tab row loses their tabs now: no window
        // coming to the front will redraw it.
        if (!activada)
            MDITabs();
    });

    Timer1.setInterval(500);
    connect(&Timer1, &ui::Timer::timeout, this, &frmMain::Timer1_Timer);
    Timer1.start();

    JanelaPrincipal::Regista(this);
    WindowRegistry::setMdiArea(MDIArea);
    LigaAvisoEsperaServidor();
}

frmMain::~frmMain()
{
    m_avisoEspera.reset();
    // Taking the window apart moves the focus off the favourites list after this class is gone.
    delete m_filtroFavoritos.data();
    if (JanelaPrincipal::Registada() == this)
        JanelaPrincipal::Regista(nullptr);
    if (WindowRegistry::mdiArea() == MDIArea)
        WindowRegistry::setMdiArea(nullptr);
    // The work area's windows go with it after this class is gone: nothing of this class hears
    // them.
    if (MDIArea)
        disconnect(MDIArea, nullptr, this, nullptr);
}

void frmMain::constroiBarraFerramentas()
{
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    tbToolBar->setMinimumHeight(tw::toPixelsY(frmMainAlturaBarra) + 4);
    tbToolBar->setStyleSheet(QStringLiteral(
        "QToolBar#tbToolBar { background: white; border: none; border-bottom: 1px solid #d5dbe1;"
        " spacing: 1px; padding: 1px 4px; }"));
    addToolBar(Qt::TopToolBarArea, tbToolBar);
    tbToolBar->installEventFilter(this);

    // Placed by hand over the toolbar's right end: the help button and the report selector.
    Picture6 = new BotaoImagem(tbToolBar);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->resize(tw::toPixelsX(frmMainLadoBotao), tw::toPixelsY(frmMainLadoBotao));
    Combo1 = new QComboBox(tbToolBar);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, tbToolBar);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->hide();

    Command1 = new QPushButton(QStringLiteral("OKR"), tbToolBar);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setVisible(false);
    Combo2 = new QComboBox(tbToolBar);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setPlaceholderText(QStringLiteral("Favoritos"));
    Combo2->setVisible(false);
    // The favourites' paths, item for item beside the list: never shown nor typed into.
    Combo3 = new QComboBox(tbToolBar);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setPlaceholderText(QStringLiteral("Favoritos (caminho)"));
    Combo3->setVisible(false);

    connect(Picture6, &BotaoImagem::MouseDown, this, [this] { frmMainSeguro("Picture6", [this] { Picture6_MouseDown(); }); });
    connect(Picture6, &BotaoImagem::MouseMove, this, [this] { Picture6_MouseMove(); });
}

void frmMain::constroiArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("AreaPrincipal"));
    auto *coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    Picb = new QWidget(central);
    Picb->setObjectName(QStringLiteral("Picb"));
    Picb->setFixedHeight(std::max(1, tw::toPixelsY(frmMainAlturaSeparadores)));
    Picb->setAutoFillBackground(true);
    QPalette paletaPicb = Picb->palette();
    paletaPicb.setColor(QPalette::Window, QColor(233, 237, 242));
    Picb->setPalette(paletaPicb);

    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(tw::toPixelsY(frmMainAlturaPainelOKR));
    Picture1->setVisible(false);
    constroiPainelOKR();

    Picture2 = new QWidget(central);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedHeight(tw::toPixelsY(frmMainAlturaObras));
    Picture2->setVisible(false);

    constroiPainelLateral();

    MDIArea = new QMdiArea(central);
    MDIArea->setObjectName(QStringLiteral("MDIArea"));
    MDIArea->setBackground(QColor(226, 231, 237));
    MDIArea->setFrameShape(QFrame::NoFrame);
    // A window that closes gives the front back to the one the user was in before it, not to the
    // next one opened.
    MDIArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    MDIArea->viewport()->installEventFilter(this);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->setSpacing(0);
    meio->addWidget(Picture3);
    meio->addWidget(MDIArea, 1);

    constroiBarraEstado();

    coluna->addWidget(Picb);
    coluna->addWidget(Picture1);
    coluna->addWidget(Picture2);
    coluna->addLayout(meio, 1);
    coluna->addWidget(PicS);
    setCentralWidget(central);
}

void frmMain::constroiPainelLateral()
{
    Picture3 = new QWidget;
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setFixedWidth(tw::toPixelsX(frmMainLarguraPainelAberto));
    Picture3->setAutoFillBackground(true);
    QPalette paleta = Picture3->palette();
    paleta.setColor(QPalette::Window, QColor(244, 246, 248));
    Picture3->setPalette(paleta);
    Picture3->installEventFilter(this);

    const QString estiloArvore = QStringLiteral(
        "QTreeWidget { background: #f4f6f8; border: none; }"
        "QTreeWidget::item { padding: 2px 0px; }");
    TreeView1 = new QTreeWidget(Picture3);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(estiloArvore);
    // Every row of the two trees is one line in the trees' one letter: each view takes its first
    // row's height for all rather than measuring row after row.
    TreeView1->setUniformRowHeights(true);
    TreeView2 = new QTreeWidget(Picture3);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->setStyleSheet(estiloArvore);
    TreeView2->setUniformRowHeights(true);
    TreeView2->setIconSize(QSize(16, 16));

    Line1 = new QFrame(Picture3);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    QPalette paletaLinha = Line1->palette();
    for (const QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text})
        paletaLinha.setColor(papel, frmMainCorLinha);
    Line1->setPalette(paletaLinha);

    Picture4 = new BotaoImagem(Picture3);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setIcone(Icones::IconeAbrirPainel());
    Picture4->setVisible(false);
    Picture5 = new BotaoImagem(Picture3);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setIcone(Icones::IconeFecharPainel());
    for (BotaoImagem *b : {Picture4, Picture5})
        b->resize(tw::toPixelsX(frmMainLadoBotao), tw::toPixelsY(frmMainLadoBotao));

    // The grids of other windows take their cursors from these two pictures.
    Picture7 = new QLabel(Picture3);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    Picture7->setPixmap(JanelaPrincipal::DesenhaCursorCelula().pixmap());
    Picture7->setVisible(false);
    Picture9 = new QLabel(Picture3);
    Picture9->setObjectName(QStringLiteral("Picture9"));
    Picture9->setPixmap(JanelaPrincipal::DesenhaCursorColuna().pixmap());
    Picture9->setVisible(false);

    connect(Picture4, &BotaoImagem::Click, this, &frmMain::Picture4_Click);
    connect(Picture5, &BotaoImagem::Click, this, &frmMain::Picture5_Click);
}

void frmMain::constroiBarraEstado()
{
    PicS = new QWidget;
    PicS->setObjectName(QStringLiteral("PicS"));
    PicS->setFixedHeight(tw::toPixelsY(frmMainAlturaEstado));
    PicS->setAutoFillBackground(true);
    PicS->installEventFilter(this);

    ProgressBar = new QProgressBar(PicS);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->resize(tw::toPixelsX(frmMainLarguraProgresso), std::max(6, tw::toPixelsY(frmMainAlturaProgresso)));
    ProgressBar->setVisible(false);

    for (int i = 0; i < 3; ++i) {
        Picture8[i] = new BotaoImagem(PicS);
        Picture8[i]->setObjectName(QStringLiteral("Picture8(%1)").arg(i));
        Picture8[i]->resize(tw::toPixelsX(frmMainLadoBotao), tw::toPixelsY(frmMainLadoBotao));
        Picture8[i]->setVisible(i == 0);
        connect(Picture8[i], &BotaoImagem::MouseDown, this,
                [this, i] { frmMainSeguro("Picture8", [this, i] { Picture8_MouseDown(i); }); });
        connect(Picture8[i], &BotaoImagem::MouseMove, this, [this, i] { Picture8_MouseMove(i); });
    }

    LabelPicS1 = new QLabel(PicS);
    LabelPicS1->setObjectName(QStringLiteral("LabelPicS1"));
    LabelPicS2 = new QLabel(PicS);
    LabelPicS2->setObjectName(QStringLiteral("LabelPicS2"));
    LabelSoma = new QLabel(PicS);
    LabelSoma->setObjectName(QStringLiteral("LabelSoma"));
    LabelEspera = new QLabel(PicS);
    LabelEspera->setObjectName(QStringLiteral("LabelEspera"));
    LabelEspera->setVisible(false);
    QFont titulo = LabelPicS1->font();
    titulo.setBold(true);
    LabelPicS1->setFont(titulo);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void frmMain::DefineTitulo(const QString &titulo)
{
    m_titulo = titulo;
    compoeTitulo();
}

void frmMain::compoeTitulo()
{
    QString titulo = m_titulo;
    if (const QMdiSubWindow *activa = MDIArea ? MDIArea->activeSubWindow() : nullptr;
        activa && activa->isMaximized() && !activa->windowTitle().isEmpty())
        titulo += QStringLiteral(" - [") + activa->windowTitle() + QLatin1Char(']');
    if (windowTitle() == titulo)
        return;
    m_compondoTitulo = true;
    // The maximised window takes the title set now as the one it puts its own after, whatever it
    // had kept from before.
    setWindowTitle(m_titulo);
    if (windowTitle() != titulo)
        setWindowTitle(titulo);
    m_compondoTitulo = false;
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The work area puts a maximised window's title after the main window's, keeping what the
    // title was when that window was maximised: with windows maximised and given back in turn
    // (a language switch reopening them) it kept another window's title too, and put that back
    // whenever the title was set. The title is made here again from the main window's own.
    if (event->type() == QEvent::WindowTitleChange && !m_compondoTitulo)
        pedeTitulo();
}

void frmMain::pedeTitulo()
{
    compoeTitulo();
    // Once the work area has done with the windows it maximises and gives back in turn.
    if (!m_tituloPedido) {
        m_tituloPedido = true;
        QMetaObject::invokeMethod(this, [this] {
            m_tituloPedido = false;
            compoeTitulo();
        }, Qt::QueuedConnection);
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (!MDIArea || !PicS || !Menus)
        return QMainWindow::eventFilter(watched, event);
    if (watched == MDIArea->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *rato = static_cast<QMouseEvent *>(event);
        MDIForm_MouseDown(rato->button(), rato->modifiers());
    } else if (watched == tbToolBar && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        // Its buttons laid out again (one shown or hidden by a right): the OKR button follows
        // the last, once the toolbar has placed them.
        QMetaObject::invokeMethod(this, &frmMain::ColocaBotaoOKR, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Resize && (watched == Picture3 || watched == PicS)) {
        // The layout gives the panel and the strip their sizes after the frame's own resize.
        if (!IgnorarRedimensionamento) {
            ColocaControlosPainel();
            ColocaControlosEstado();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::AplicaVistaExpandida()
{
    if (!ModoVistaExpandida)
        return;
    const double W = tw::fromPixelsX(MDIArea->viewport()->width());
    const double H = tw::fromPixelsY(MDIArea->viewport()->height());
    const bool horizontal = Menus->isChecked(QStringLiteral("mnuvistaexpandida"));
    const auto rectangulos = FuncoesPublicas::RectangulosVistaExpandida(horizontal, W, H);
    const char *janelas[] = {"frmArtigos", "frmArtgActvRec2", "frmInserirRecursos2", "frmInserirActividades2"};
    for (int i = 0; i < 4; ++i) {
        ChildWindow *janela = WindowRegistry::find(QString::fromLatin1(janelas[i]));
        if (!janela)
            continue; // a panel that is not loaded keeps its place
        QWidget *moldura = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
        QWidget &alvo = moldura ? *moldura : *janela;
        const auto &r = rectangulos[i];
        tw::move(alvo, r.left, r.top, r.width, r.height);
    }
}

void frmMain::ActualizaGlobaisGeometria()
{
    AlturaPrincipal = tw::fromPixelsY(MDIArea->height());
    LarguraPrincipal = tw::fromPixelsX(width());
    EsquerdaPrincipal = tw::fromPixelsX(frameGeometry().x());
    TopoPrincipal = tw::fromPixelsY(frameGeometry().y());
}

void frmMain::MDIForm_Resize()
{
    if (IgnorarRedimensionamento || !Menus)
        return;
    // The bars and the work area take their sizes now, so that every step reads them current.
    if (layout())
        layout()->activate();
    if (centralWidget() && centralWidget()->layout())
        centralWidget()->layout()->activate();

    MDITabs();
    const int larguraPrincipal = tw::fromPixelsX(width());
    tw::setWidth(*Combo1, frmMainLarguraCombo1);
    tw::setLeft(*Combo1, larguraPrincipal - frmMainLarguraCombo1 - 600);
    tw::setLeft(*HScroll1, tw::left(*Combo1) - frmMainLarguraHScroll1 - 50);
    tw::setWidth(*HScroll1, frmMainLarguraHScroll1);
    AplicaVistaExpandida();
    ActualizaGlobaisGeometria();

    Picture8[1]->setToolTip(Linguagens2::Traduz(4143));
    Picture8[2]->setToolTip(Linguagens2::Traduz(4142));
    DicaBarraEstado = std::make_unique<cToolTip>();
    DicaBarraEstado->setStyle(1);
    DicaBarraEstado->setIcon(1);

    ColocaControlosPainel();
    ColocaControlosEstado();
}

// Trees, line and buttons of the side panel, by its present size.
void frmMain::ColocaControlosPainel()
{
    const int largura = tw::width(*Picture3);
    const int altura = tw::height(*Picture3);
    const int margemBotoes = 300;
    tw::move(*TreeView1, 0, 0, std::max(0, largura - margemBotoes), std::max(0, altura * 2 / 5));
    tw::setTop(*Line1, tw::top(*TreeView1) + tw::height(*TreeView1) + 150);
    tw::setLeft(*Line1, 60);
    tw::setWidth(*Line1, std::max(0, largura - 120));
    tw::setHeight(*Line1, 15);
    tw::setTop(*TreeView2, tw::height(*TreeView1) + 250);
    tw::setLeft(*TreeView2, 0);
    tw::setWidth(*TreeView2, std::max(0, largura - margemBotoes));
    tw::setHeight(*TreeView2, std::max(0, altura - tw::top(*TreeView2) - 300));
    tw::setTop(*Picture5, 50);
    tw::setLeft(*Picture5, largura - tw::width(*Picture5) - 30);
    tw::setTop(*Picture4, 50);
    tw::setLeft(*Picture4, largura - tw::width(*Picture4));
}

void frmMain::ColocaBotaoOKR()
{
    // Placed by hand as the help button and the selector are, after the last of the toolbar's own
    // buttons, as wide as its caption.
    int esquerda = 0;
    for (QAction *a : tbToolBar->actions())
        if (a->isVisible())
            if (const QRect r = tbToolBar->actionGeometry(a); r.isValid() && r.width() > 0)
                esquerda = std::max(esquerda, r.right() + 1);
    // Narrow, so that at the smallest screen it still stands clear of the report selector.
    const int largura = Command1->fontMetrics().horizontalAdvance(Command1->text()) + tw::toPixelsX(180);
    const int altura = std::min(Command1->sizeHint().height(), tbToolBar->height());
    Command1->setGeometry(esquerda + tw::toPixelsX(60), std::max(0, (tbToolBar->height() - altura) / 2), largura, altura);
}

// The status strip's labels and buttons, and the toolbar's help button, by the frame's width.
void frmMain::ColocaControlosEstado()
{
    QPalette paleta = PicS->palette();
    paleta.setColor(QPalette::Window, toQColor(CorBarraEstado));
    paleta.setColor(QPalette::WindowText, Qt::white);
    PicS->setPalette(paleta);
    for (QLabel *label : {LabelPicS1, LabelPicS2, LabelSoma, LabelEspera}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
        frmMainAjustaLegenda(label);
    }

    const int larguraPrincipal = tw::fromPixelsX(width());
    if (Picture5->isVisibleTo(Picture3) && Picture3->isVisibleTo(this))
        tw::setLeft(*LabelPicS1, tw::width(*Picture3));
    else
        tw::setLeft(*LabelPicS1, tw::left(*Picture8[2]) + tw::width(*Picture8[2]) + 150);
    tw::setLeft(*LabelPicS2, tw::left(*LabelPicS1) + tw::width(*LabelPicS1) + 500);
    const int topoLegendas = tw::height(*PicS) / 2 - tw::height(*LabelPicS1) / 2;
    tw::setTop(*LabelPicS1, topoLegendas);
    tw::setTop(*LabelPicS2, topoLegendas);
    tw::setTop(*LabelSoma, topoLegendas);
    tw::setLeft(*Picture8[0], larguraPrincipal - tw::width(*Picture8[0]) - 300);
    tw::setLeft(*LabelSoma, tw::left(*Picture8[0]) - tw::width(*Picture8[0]) - tw::width(*LabelSoma) - 300);
    tw::setLeft(*Picture6, tw::left(*Picture8[0]));
    ColocaBotaoOKR();
    tw::setLeft(*ProgressBar, LarguraPrincipal - tw::width(*ProgressBar) - tw::width(*Picture8[0]) - 400);
    tw::setTop(*ProgressBar, (tw::height(*PicS) - tw::height(*ProgressBar)) / 2);
    for (BotaoImagem *b : Picture8)
        tw::setTop(*b, 70);
    if (!LabelPicS2->text().isEmpty())
        ColocaDetalheEstado();
}

void frmMain::ColocaDetalheEstado()
{
    // A line too long for the strip first comes closer to its title and closes up the gaps
    // between its figures; then the title moves to the strip's first free place; only a line
    // that still does not fit loses its end, marked "…".
    if (m_tituloDeslocado && LabelPicS1->x() == m_tituloDeslocado->second)
        LabelPicS1->move(m_tituloDeslocado->first, LabelPicS1->y());
    m_tituloDeslocado.reset();
    const QFontMetrics letra(LabelPicS2->font());
    const QWidget *vizinho = LabelSoma->isVisibleTo(PicS) && !LabelSoma->text().isEmpty() ? static_cast<QWidget *>(LabelSoma) : Picture8[0];
    const int limite = vizinho->x() - tw::toPixelsX(150);
    const auto fimTitulo = [this] { return LabelPicS1->x() + LabelPicS1->width(); };
    QString mostrado = m_detalheEstado;
    const auto cabe = [&](int esquerda) { return esquerda + letra.horizontalAdvance(mostrado) <= limite; };
    int esquerda = fimTitulo() + tw::toPixelsX(500);
    if (!cabe(esquerda)) {
        esquerda = fimTitulo() + tw::toPixelsX(200);
        static const QRegularExpression espacos(QStringLiteral(" {3,}"));
        mostrado.replace(espacos, QStringLiteral("   "));
        mostrado = mostrado.trimmed();
    }
    if (!cabe(esquerda)) {
        const int livre = Picture8[2]->isVisibleTo(PicS) ? Picture8[2]->x() + Picture8[2]->width() + tw::toPixelsX(150)
                                                         : tw::toPixelsX(150);
        if (livre < LabelPicS1->x()) {
            m_tituloDeslocado = std::pair{LabelPicS1->x(), livre};
            LabelPicS1->move(livre, LabelPicS1->y());
            esquerda = fimTitulo() + tw::toPixelsX(200);
        }
    }
    if (!cabe(esquerda))
        mostrado = letra.elidedText(mostrado, Qt::ElideRight, std::max(0, limite - esquerda));
    LabelPicS2->setText(mostrado);
    LabelPicS2->adjustSize();
    LabelPicS2->move(esquerda, LabelPicS2->y());
}

void frmMain::MDIForm_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers teclas)
{
    // Ctrl alone: Ctrl with Shift or Alt does nothing.
    if (teclas != Qt::ControlModifier)
        return;
    if (Menus->executa(QStringLiteral("mnuPlaneamentoCapitulos")))
        tw::setWidth(*this, tw::height(*this) * 560.0 / 600.0);
}

void frmMain::ColocaLegendasEstado(bool testaVistaHorizontal)
{
    frmMainAjustaLegenda(LabelPicS1);
    if (Picture5->isVisibleTo(Picture3) && !Picture3->isHidden())
        tw::setLeft(*LabelPicS1, tw::width(*Picture3));
    else if (testaVistaHorizontal && Picture8[2]->isVisibleTo(PicS))
        tw::setLeft(*LabelPicS1, tw::left(*Picture8[2]) + tw::width(*Picture8[2]) + 150);
    else
        tw::setLeft(*LabelPicS1, 150);
    ColocaDetalheEstado();
}

void frmMain::Picture4_Click()
{
    const JanelaPrincipal::DesenhoSuspenso desenho(*this);
    TreeView1->setVisible(true);
    TreeView2->setVisible(true);
    Picture3->setFixedWidth(tw::toPixelsX(frmMainLarguraPainelAberto));
    Picture5->setVisible(true);
    Picture4->setVisible(false);
    ColocaControlosPainel();
    DefinicoesPrograma::GravaTexto(QStringLiteral("treeview"), QStringLiteral("true"));
    ColocaLegendasEstado(true);
}

void frmMain::Picture5_Click()
{
    const JanelaPrincipal::DesenhoSuspenso desenho(*this);
    Picture3->setFixedWidth(std::max(1, tw::toPixelsX(frmMainLarguraPainelFechado)));
    TreeView1->setVisible(false);
    TreeView2->setVisible(false);
    Picture5->setVisible(false);
    Picture4->setVisible(true);
    ColocaControlosPainel();
    DefinicoesPrograma::GravaTexto(QStringLiteral("treeview"), QStringLiteral("false"));
    ColocaLegendasEstado(true);
}

void frmMain::EscondePainelLateral()
{
    Picture3->setVisible(false);
    if (Picture8[2]->isVisibleTo(PicS))
        tw::setLeft(*LabelPicS1, tw::left(*Picture8[2]) + tw::width(*Picture8[2]) + 150);
    else
        tw::setLeft(*LabelPicS1, 150);
}

void frmMain::Picture8_MouseDown(int Index)
{
    if (Index == 0) {
        FormTutorial = FormActivo();
        WindowRegistry::open(QStringLiteral("Tutorial2"));
        return;
    }
    if (ModoReorcamentacao)
        return;
    // The views belong to the unit-price list; until it is part of the program they do nothing.
    if (!WindowRegistry::isRegistered(QStringLiteral("frmArtigos")))
        return;
    VistaExpandidaEscolhida = VistaExpandidaEscolhida == float(Index) ? 0 : float(Index);
    Picture8[1]->setCorFundo(CorBarraEstado);
    Picture8[2]->setCorFundo(CorBarraEstado);
    Picture8[Index]->setCorFundo(VistaExpandidaEscolhida == float(Index) ? RGB(250, 250, 250) : CorBarraEstado);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const JanelaPrincipal::DesenhoSuspenso desenho(*this);
    QObject *artigos = WindowRegistry::find(QStringLiteral("frmArtigos"));
    const QString item = Index == 1 ? QStringLiteral("mnuvistaexpandida2") : QStringLiteral("mnuvistaexpandida");
    if (Menus->isChecked(item)) {
        Picture4_Click();
        Menus->setChecked(item, false);
        ChamaOperacao(artigos, "VistaNormal");
    } else {
        Picture5_Click();
        Menus->setChecked(item, true);
        ChamaOperacao(artigos, Index == 1 ? "VistaExpandida2" : "VistaExpandida");
    }
    if (VistaExpandidaEscolhida == 0)
        ChamaOperacao(artigos, "VistaNormal");
    QApplication::restoreOverrideCursor();
}

void frmMain::Picture8_MouseMove(int Index)
{
    if (!DicaBarraEstado)
        return;
    if (Index == 1) {
        DicaBarraEstado->setTitle(QString());
        DicaBarraEstado->setTipText(Linguagens2::Traduz(4143));
    } else if (Index == 2) {
        DicaBarraEstado->setTitle(QString());
        DicaBarraEstado->setTipText(Linguagens2::Traduz(4142));
    }
    DicaBarraEstado->Create(this);
}

void frmMain::Picture6_MouseDown()
{
    FormTutorial = nullptr;
    WindowRegistry::open(QStringLiteral("Tutorial2"));
}

void frmMain::Picture6_MouseMove()
{
    // The hand pointer is the button's own.
}

void frmMain::LimitCBText(QComboBox &combo, int comprimento)
{
    if (combo.isEditable() && combo.lineEdit())
        LimiteTexto::Para(*combo.lineEdit(), std::max(0, comprimento));
}

void frmMain::ActivaBotao(const QString &chave, bool activo)
{
    for (int posicao = 1; posicao <= Menus->numeroBotoes(); ++posicao)
        if (Menus->chaveNaPosicao(posicao) == chave)
            Menus->setBotaoEnabled(posicao, activo);
}

void frmMain::DefineDicaBotao(const QString &chave, const QString &dica)
{
    Menus->setDica(chave, dica);
}

QWidget *frmMain::FormActivo() const
{
    const QMdiSubWindow *activa = MDIArea->currentSubWindow();
    return activa ? activa->widget() : nullptr;
}
