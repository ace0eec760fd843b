/*
 * Builds an editor window around a grid with one floating edit box, frame bars over the selection
 * and a context menu. A grid key records the cell and opens the box; the event filter passes the
 * box's keys to TXT_KeyDown and, when the focus leaves it, queues TXT_LostFocus, which checks the
 * length and writes through GravaCelula. EdicaoCancelada and EdicaoPorF2 are shared between
 * windows, so the filter sets them again when the open box gains the focus. ACarregarGrelha, held
 * by CargaGrelha, keeps the frame and the row highlight still during a load. MSFG_KeyDown has to
 * run before MSFG_KeyPress, which relies on the position it stored.
 */
#include "common/grid/JanelaGrelha.h"

#include "common/BarraBotoes.h"
#include "common/Cores.h"
#include "common/controls/LimiteTexto.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/KeyCodes.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QDebug>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Activating another window or opening a popup menu takes the focus without ending the edit, so
// those two reasons do not count as a change of control and start no commit.
bool janelaGrelhaMudancaDeControlo(const QFocusEvent *evento)
{
    return evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason;
}

} // namespace

// A plain coloured rectangle, used for the frame bars and the row lines. It lies over the grid, so
// mouse events pass through to what is beneath, and it takes no focus, which would end an edit.
CaixaImagem::CaixaImagem(const QColor &cor, QWidget *parent)
    : QWidget(parent)
    , m_cor(cor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void CaixaImagem::setCor(const QColor &cor)
{
    m_cor = cor;
    update();
}

void CaixaImagem::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), m_cor);
}

JanelaGrelha::JanelaGrelha(const QString &formName, QWidget *parent)
    : ChildWindow(formName, parent)
{
    // Qt stacks later siblings above earlier ones: the grid comes first so that the edit box and
    // the bars lie over it.
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));

    TXT = new QLineEdit(this);
    TXT->setObjectName(QStringLiteral("TXT"));
    TXT->setFrame(false);
    QPalette paleta = TXT->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
    TXT->setPalette(paleta);
    TXT->hide();

    // The default button only carries Enter back to the grid: it takes no room and no focus.
    Command1 = new QPushButton(QStringLiteral("default"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->hide();

    Label = new QLabel(QStringLiteral("Label de apoio"), this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setWordWrap(true);
    Label->hide();

    // Green is for the four bars round the selection, grey for the two row lines; all stay empty
    // and hidden until DesenhaMolduraCelula places them.
    const QColor verde(0, 128, 0), cinzento(64, 64, 64);
    auto caixa = [this](const char *nome, const QColor &cor) {
        auto *pic = new CaixaImagem(cor, this);
        pic->setObjectName(QString::fromLatin1(nome));
        pic->setGeometry(0, 0, 0, 0);
        pic->hide();
        return pic;
    };
    pictop = caixa("pictop", verde);
    picbottom = caixa("picbottom", verde);
    picleft = caixa("picleft", verde);
    picright = caixa("picright", verde);
    pic1 = caixa("pic1", cinzento);
    pic2 = caixa("pic2", cinzento);

    ligaEventos();
    // The wheel over the grid scrolls it wherever the focus is (a button of the strip, a combo).
    FuncoesPublicas::LigaRodaRato(this);
}

JanelaGrelha::~JanelaGrelha()
{
    // The controls outlive this part of the window while Qt takes it down: their events must
    // not reach handlers that are gone.
    MSFG->disconnect(this);
    Command1->disconnect(this);
    MSFG->removeEventFilter(this);
    TXT->removeEventFilter(this);
    FuncoesPublicas::DesligaRodaRato(this);
}

// Each grid event reaches its handler through GuardaEvento, under the window's and the event's
// name. The int & parameters are the emitter's own variables, so a key code changed by a handler
// gets back to the grid; this needs direct connections, not queued ones.
void JanelaGrelha::ligaEventos()
{
    using ui::FlexGrid;
    connect(MSFG, &FlexGrid::KeyDown, this, [this](int &KeyCode, int Shift) {
        GuardaEvento(objectName(), "MSFG_KeyDown", [&] { MSFG_KeyDown(KeyCode, Shift); });
    });
    connect(MSFG, &FlexGrid::KeyPress, this, [this](int &KeyAscii) {
        GuardaEvento(objectName(), "MSFG_KeyPress", [&] { MSFG_KeyPress(KeyAscii); });
    });
    connect(MSFG, &FlexGrid::EnterCell, this,
            [this] { GuardaEvento(objectName(), "MSFG_EnterCell", [&] { MSFG_EnterCell(); }); });
    connect(MSFG, &FlexGrid::Scroll, this,
            [this] { GuardaEvento(objectName(), "MSFG_Scroll", [&] { MSFG_Scroll(); }); });
    connect(MSFG, &FlexGrid::SelChange, this,
            [this] { GuardaEvento(objectName(), "MSFG_SelChange", [&] { MSFG_SelChange(); }); });
    connect(MSFG, &FlexGrid::Click, this,
            [this] { GuardaEvento(objectName(), "MSFG_Click", [&] { MSFG_Click(); }); });
    connect(MSFG, &FlexGrid::DblClick, this,
            [this] { GuardaEvento(objectName(), "MSFG_DblClick", [&] { MSFG_DblClick(); }); });
    connect(MSFG, &FlexGrid::MouseDown, this, [this](int Button, int Shift, double x, double y) {
        GuardaEvento(objectName(), "MSFG_MouseDown", [&] { MSFG_MouseDown(Button, Shift, x, y); });
    });
    connect(MSFG, &FlexGrid::MouseMove, this, [this](int Button, int Shift, double x, double y) {
        GuardaEvento(objectName(), "MSFG_MouseMove", [&] { MSFG_MouseMove(Button, Shift, x, y); });
    });
    connect(MSFG, &FlexGrid::MouseUp, this, [this](int Button, int Shift, double x, double y) {
        GuardaEvento(objectName(), "MSFG_MouseUp", [&] { MSFG_MouseUp(Button, Shift, x, y); });
    });
    connect(MSFG, &FlexGrid::GotFocus, this,
            [this] { GuardaEvento(objectName(), "MSFG_GotFocus", [&] { MSFG_GotFocus(); }); });
    connect(MSFG, &FlexGrid::LostFocus, this,
            [this] { GuardaEvento(objectName(), "MSFG_LostFocus", [&] { MSFG_LostFocus(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { GuardaEvento(objectName(), "Command1_Click", [&] { Command1_Click(); }); });
    MSFG->installEventFilter(this);
    TXT->installEventFilter(this);
}

// Turns Enter, on either keyboard block, into a click on Command1, whose handler focuses the grid;
// from the box, that loss of focus starts the commit. click() works on a hidden button. With Ctrl
// or Alt held, or Command1 disabled, the key is not taken.
bool JanelaGrelha::teclaEnter(QObject *, QKeyEvent *evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (!enter || (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (!Command1->isEnabled())
        return false;
    Command1->click();
    return true;
}

bool JanelaGrelha::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == MSFG && evento->type() == QEvent::KeyPress)
        return teclaEnter(objecto, static_cast<QKeyEvent *>(evento));
    if (objecto == Picture8 && evento->type() == QEvent::MouseButtonPress && Picture8->isEnabled()) {
        GuardaEvento(objectName(), "Picture8_MouseDown", [&] { Picture8_MouseDown(); });
        return true;
    }

    if (objecto == TXT) {
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            if (teclaEnter(objecto, tecla))
                return true;
            const ui::KeyStroke toque = ui::keyStroke(*tecla);
            int KeyCode = toque.keyCode;
            if (KeyCode == 0)
                return false;
            GuardaEvento(objectName(), "TXT_KeyDown", [&] { TXT_KeyDown(KeyCode, toque.shift); });
            // Esc ends the edit, and only the edit: it never goes on to close a dialog. Otherwise
            // a swallowed key, or one whose sign the box must not type (it was left read-only).
            return KeyCode == 0 || TXT->isReadOnly() || tecla->key() == Qt::Key_Escape;
        }
        // The edit flags are shared by every window, as the other editors read them; they belong to the box
        // being typed in. A box of this window taking the focus back (its window activated again)
        // is an edit going on: an Esc or an F2 edit in another window meanwhile is not its own.
        if (evento->type() == QEvent::FocusIn && !TXT->isHidden()) {
            EdicaoCancelada = false;
            EdicaoPorF2 = m_edicaoPorF2;
        }
        if (evento->type() == QEvent::FocusOut && janelaGrelhaMudancaDeControlo(static_cast<QFocusEvent *>(evento))) {
            // The commit runs after the handler that moved the focus has set its flags.
            QTimer::singleShot(0, this, [this] {
                // Closing hides the box, which can queue this call for a window already closed;
                // m_fechada stops it from writing.
                if (m_fechada)
                    return;
                GuardaEvento(objectName(), "TXT_LostFocus", [&] { TXT_LostFocus(); });
            });
        }
    }
    return ChildWindow::eventFilter(objecto, evento);
}

void JanelaGrelha::closeEvent(QCloseEvent *evento)
{
    // The base class may refuse the close, and then the edit must go on untouched. Once it is
    // accepted, m_fechada is set before the box is hidden, since hiding a focused box sends the
    // focus-out that queues a commit.
    ChildWindow::closeEvent(evento);
    if (!evento->isAccepted())
        return;
    m_fechada = true;
    TXT->hide();
}

void JanelaGrelha::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    m_fechada = false;
}

void JanelaGrelha::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    GuardaEvento(objectName(), "Form_Resize", [&] { Form_Resize(); });
}

// Limits are indexed by column; 0, also given for a column outside the list, means no limit was
// set.
int JanelaGrelha::comprimentoMaximoColuna(int coluna) const
{
    if (coluna < 0 || coluna >= int(ComprimentoMaximo.size()))
        return 0;
    return ComprimentoMaximo[std::size_t(coluna)];
}

void JanelaGrelha::LimitaColuna(int coluna, const db::TableDef &tabela, const QString &campo)
{
    if (coluna < 0)
        return;
    // Calling this for column 4 on an empty list makes five entries, with 0 for columns 0 to 3.
    if (coluna >= int(ComprimentoMaximo.size()))
        ComprimentoMaximo.resize(std::size_t(coluna) + 1, 0);
    ComprimentoMaximo[std::size_t(coluna)] = LimiteTexto::DoCampo(tabela, campo);
}

bool JanelaGrelha::TextoCabeColuna(int coluna, const QString &texto) const
{
    const QString nome = coluna >= 0 && coluna < MSFG->Cols() ? MSFG->TextMatrix(0, coluna).simplified() : QString();
    return LimiteTexto::Cabe(texto, comprimentoMaximoColuna(coluna), nome);
}

// Puts the grid over a strip of controls, the left ones in the order given. It also gives the
// window its layout, and a Qt widget holds just one, so call it once per window.
void JanelaGrelha::DispoeGrelhaSobreBotoes(std::initializer_list<QWidget *> esquerda, QWidget *direita)
{
    // The strip's left holds labels and boxes as well as buttons: they go in as they are.
    QHBoxLayout *botoes = BarraBotoes::Linha({direita});
    int posicao = 0;
    for (QWidget *controlo : esquerda)
        botoes->insertWidget(posicao++, controlo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);
    MSFG->setMinimumSize(480, 160);
}

// Marks a load for as long as the object lives, early returns and exceptions included. The flag
// and Redraw are plain on/off settings, so an inner object would end the load for the outer one:
// keep one alive at a time.
JanelaGrelha::CargaGrelha::CargaGrelha(ui::FlexGrid &grelha)
    : m_grelha(grelha)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ACarregarGrelha = true;
    m_grelha.setRedraw(false);
}

JanelaGrelha::CargaGrelha::~CargaGrelha()
{
    // Redraw comes back while the flag is still set, so a frame call made during this line still
    // counts as part of the load.
    m_grelha.setRedraw(true);
    ACarregarGrelha = false;
    QGuiApplication::restoreOverrideCursor();
}

// Redraws the frame and, with RealcaLinha on, moves the row highlight. Going from row 4 to row 6
// gives row 4 its saved colours back, saves those of row 6, then paints row 6. Staying on the same
// row stops early; otherwise the highlight itself would be saved as the row's own colour.
void JanelaGrelha::DesenhaMoldura()
{
    FuncoesPublicas::DesenhaMolduraCelula(*MSFG, *pic1, *pic2, *pictop, *picbottom, *picleft, *picright);
    if (!RealcaLinha || ACarregarGrelha)
        return;
    const int r = MSFG->Row();
    if (r == m_linhaRealcada)
        return;
    ui::FlexGridModel &m = MSFG->model();
    if (m_linhaRealcada >= MSFG->FixedRows() && m_linhaRealcada < MSFG->Rows()) {
        const int colunas = std::min(MSFG->Cols(), int(m_coresRealce.size()));
        for (int c = 0; c < colunas; ++c) {
            const int cor = m_coresRealce[std::size_t(c)];
            m.changeStyles(m_linhaRealcada, c, m_linhaRealcada, c, [cor](ui::FlexCellStyle &e) { e.backColor = cor; });
        }
    }
    EsqueceRealce();
    if (r < MSFG->FixedRows() || r >= MSFG->Rows())
        return;
    // The colours must be saved before changeStyles below overwrites them; a cell without a style
    // is remembered as -1.
    for (int c = 0; c < MSFG->Cols(); ++c) {
        const ui::FlexCellStyle *e = MSFG->cellStyle(r, c);
        m_coresRealce.push_back(e ? e->backColor : -1);
    }
    const int realce = RGB(CorFundoR, CorFundoG, CorFundoB);
    m.changeStyles(r, 0, r, MSFG->Cols() - 1, [realce](ui::FlexCellStyle &e) { e.backColor = realce; });
    m_linhaRealcada = r;
}

// Forgets the highlighted row without restoring its colours. After the rows are refilled or moved,
// the saved number may name another row, which would then be painted with the old row's colours.
void JanelaGrelha::EsqueceRealce()
{
    m_linhaRealcada = -1;
    m_coresRealce.clear();
}

void JanelaGrelha::CriaImagemAjuda()
{
    if (Picture8)
        return;
    Picture8 = new QLabel(QStringLiteral("?"), this);
    Picture8->setObjectName(QStringLiteral("Picture8"));
    const bool comAjuda = WindowRegistry::isRegistered(QStringLiteral("Tutorial2"));
    Picture8->setEnabled(comAjuda);
    Picture8->setToolTip(comAjuda ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    Picture8->setCursor(Qt::PointingHandCursor);
    Picture8->installEventFilter(this);
}

// The help window reads the window it explains when it loads: an open one is closed first.
void JanelaGrelha::Picture8_MouseDown()
{
    if (ChildWindow *aberta = WindowRegistry::find(QStringLiteral("Tutorial2")))
        aberta->close();
    FormTutorial = this;
    ChildWindow *ajuda = WindowRegistry::create(QStringLiteral("Tutorial2"));
    if (!ajuda)
        return;
    ui::dialogHost().runModal(*ajuda);
    ajuda->close();
}

bool JanelaGrelha::MenuDisponivel(const QString &) const
{
    return true;
}

void JanelaGrelha::ExecutaMenu(const QString &)
{
}

void JanelaGrelha::MostraMenuContexto()
{
    if (MSFG->Rows() <= MSFG->FixedRows())
        return;
    const QString contexto = ContextoMenu();
    if (contexto.isEmpty())
        return;
    const int r = MSFG->MouseRow(), c = MSFG->MouseCol();
    // A right click on a data cell makes it the whole selection, so the chosen action works on the
    // cell clicked; outside the data rows the selection stays.
    if (r >= MSFG->FixedRows() && r < MSFG->Rows() && c >= 0 && c < MSFG->Cols())
        MSFG->select(r, c, r, c);
    const QString palavra = PopUp::MostraPoPup(
        ContextoMenu(), [this](const QString &p) { return p == QLatin1String("editartexto") || MenuDisponivel(p); }, MenuOcultas());
    if (palavra == QLatin1String("editartexto")) {
        // The menu's edit entry takes the same road as F2 typed in the grid, so the edit's
        // position and old text are recorded too.
        int tecla = 113; // F2
        MSFG_KeyDown(tecla, 0);
    } else if (!palavra.isEmpty()) {
        ExecutaMenu(palavra);
    }
}

// One call moves the top row by 3. A positive rotation goes up and stops at the first data row
// (top 3 with 1 fixed row goes to 1); otherwise it goes down and stops at the last (top 48 of 50
// rows goes to 49).
void JanelaGrelha::MouseWheel(int, int rotation, int, int)
{
    if (rotation <= 0)
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
    else
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
}

// Records the edit's row, column and selection end before a box opens, whether by F2 here or by a
// character in MSFG_KeyPress. m_edicaoPorF2 keeps this window's own copy of the shared flag, for
// when the box regains the focus.
void JanelaGrelha::MSFG_KeyDown(int &KeyCode, int)
{
    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = MSFG->RowSel();
    ColunaEdicao = MSFG->Col();
    TextoAntesEdicao = FuncoesPublicas::EditarCelulaTecla(*MSFG, *TXT, KeyCode, comprimentoMaximoColuna(ColunaEdicao),
                                                          PrimeiraColunaEditavel, UltimaColunaEditavel,
                                                          ColunaExtra1, ColunaExtra2);
    m_edicaoPorF2 = EdicaoPorF2;
}

void JanelaGrelha::MSFG_KeyPress(int &KeyAscii)
{
    if (MSFG->Rows() <= MSFG->FixedRows())
        return;
    TextoAntesEdicao = FuncoesPublicas::EditarCelulaCaracter(*MSFG, *TXT, KeyAscii, PrimeiraColunaEditavel,
                                                             UltimaColunaEditavel, ColunaExtra1, ColunaExtra2);
}

void JanelaGrelha::MSFG_EnterCell()
{
    DesenhaMoldura();
}

void JanelaGrelha::MSFG_Scroll()
{
    DesenhaMoldura();
}

void JanelaGrelha::MSFG_SelChange()
{
    DesenhaMoldura();
}

void JanelaGrelha::MSFG_Click()
{
}

void JanelaGrelha::MSFG_DblClick()
{
}

void JanelaGrelha::MSFG_MouseDown(int, int, double x, double y)
{
    XPressao = std::round(x);
    YPressao = std::round(y);
}

void JanelaGrelha::MSFG_MouseMove(int, int, double, double)
{
    FuncoesPublicas::AtualizaCursorGrelha(*MSFG, *pic1, *pic2, *pictop, *picbottom, *picleft, *picright);
}

void JanelaGrelha::MSFG_MouseUp(int Button, int, double, double)
{
    if (Button == 2)
        MostraMenuContexto();
    DesenhaMoldura();
}

// Hooks the wheel again after an edit, since MSFG_LostFocus unhooks it while the box is open;
// TXT_LostFocus brings the focus back here.
void JanelaGrelha::MSFG_GotFocus()
{
    FuncoesPublicas::LigaRodaRato(this);
}

void JanelaGrelha::MSFG_LostFocus()
{
    // Only the cell's edit box keeps the wheel away: scrolling would leave it over another row.
    if (TXT->isVisible() || TXT->hasFocus())
        FuncoesPublicas::DesligaRodaRato(this);
}

void JanelaGrelha::TXT_KeyDown(int &KeyCode, int)
{
    FuncoesPublicas::EditarCelulaTeclaCaixa(*MSFG, *TXT, TextoAntesEdicao, KeyCode);
}

// Ends the edit once the focus change is over. The cell to write comes from LinhaEdicao and
// ColunaEdicao, not from the grid's current cell, because an arrow key in the box may already have
// moved that one.
void JanelaGrelha::TXT_LostFocus()
{
    if (TXT->hasFocus())
        return; // the box has the focus again: the edit goes on
    // Too long for its field: nothing is written and the box stays open on what was typed.
    if (!EdicaoCancelada && TXT->isVisible() && !TextoCabeColuna(ColunaEdicao, TXT->text())) {
        TXT->raise();
        TXT->setFocus(Qt::OtherFocusReason);
        return;
    }
    TXT->hide();
    // Esc and Cancel write nothing: the cell still shows what it showed before the edit.
    if (!EdicaoCancelada) {
        const QString texto = TXT->text();
        if (!GravaSeleccao()) {
            GravaCelula(LinhaEdicao, ColunaEdicao, texto);
        } else {
            // An edit at row 7 with the selection ending at row 4 writes 7, 6, 5, 4; equal rows
            // write once. A refused row ends the loop, and the rows written before it stay.
            const int passo = LinhaSeleccao >= LinhaEdicao ? 1 : -1;
            for (int linha = LinhaEdicao;; linha += passo) {
                if (!GravaCelula(linha, ColunaEdicao, texto))
                    break;
                if (linha == LinhaSeleccao)
                    break;
            }
        }
    }
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Decides between the whole selection and the edited row; GravaApenasLinhaEdicao overrides the
// mode. Under LinhasProximas, an edit at row 5 with the selection ending at row 7 fills three rows
// (distance 2), while one ending at row 8 writes row 5 alone, unless the column is
// ColunaTodasLinhas.
bool JanelaGrelha::GravaSeleccao() const
{
    if (GravaApenasLinhaEdicao)
        return false;
    switch (ModoGravacao) {
    case Gravacao::LinhasSeleccionadas: return true;
    case Gravacao::LinhasProximas: return std::abs(LinhaSeleccao - LinhaEdicao) < 3 || ColunaEdicao == ColunaTodasLinhas;
    case Gravacao::UmaCelula: return false;
    }
    return false;
}

QString JanelaGrelha::TextoSeleccao() const
{
    return FuncoesPublicas::TextoSeleccao(*MSFG);
}

void JanelaGrelha::CopiaSeleccao() const
{
    const QString texto = TextoSeleccao();
    if (!texto.isEmpty())
        QGuiApplication::clipboard()->setText(texto);
}

// Writes to the grid alone and accepts every row. A result of false is what would stop the loop
// over a selection in TXT_LostFocus.
bool JanelaGrelha::GravaCelula(int linha, int coluna, const QString &texto)
{
    MSFG->setTextMatrix(linha, coluna, texto);
    return true;
}

void JanelaGrelha::Command1_Click()
{
    // Taking the focus from the box is what starts the commit of an open edit.
    MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaGrelha::Form_Resize()
{
    DesenhaMoldura();
}
