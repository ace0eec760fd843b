/*
 * Runs the task panel below the plan grid and the editors that float over the plan grid's cells.
 * Entering a plan cell loads that row's task into the text boxes and into two vectors, resources
 * and predecessors; the two sub-grids are repainted from those vectors, so an edit changes the
 * vector first and then shows its row. Each edit raises a flag in m_alterada, and the flags drive
 * the Accept and Cancel buttons. Nothing in the panel is stored until Accept checks and writes it,
 * while spins and dates on the plan grid itself go through the window's own commit. The spins
 * share one remembered value, ValorSpinAnterior, which has to be reset together with a spin
 * whenever that spin is placed.
 */
#include "planning/chapterplan/PainelTarefa.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/FuncoesPublicasDatas.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;
using namespace planning;
using ui::FlexGrid;

namespace {

// Empty rows added after the loaded ones in both sub-grids, so there is a row to pick a new
// resource or predecessor into.
constexpr int kLinhasVazias = 10;
constexpr int kMargemPainel = 4; // pixels between the panel's boxes
// Column numbers of the resource grid. ID, unit and price get width 0 in Posiciona: they are
// filled but not seen. Quantity is column 3, the same number as the lag column of the predecessor
// grid, and Caixa_LostFocus relies on that.
constexpr int kRecColId = 0, kRecColTipo = 1, kRecColNome = 2, kRecColQuantidade = 3, kRecColUnidade = 4, kRecColPreco = 5;
constexpr int kPreColId = 0, kPreColNome = 1, kPreColTipo = 2, kPreColDesfasamento = 3, kPreColSub = 4;
// These constants are text numbers for Linguagens2::Traduz, not messages; kTextoQuantidade is also
// compared with the refusal that verificaPainel returns.
constexpr int kTextoSemTarefa = 6476;
constexpr int kTextoLinhaPredecessor = 6475;
constexpr int kTextoQuantidade = 6474;
constexpr int kTextoEquipaVazia = 569;
constexpr int kTextoSiPropria = 571, kTextoParaCapitulo = 572, kTextoDeCapitulo = 573;

// The nearest whole number, halves to the even one, never below 0; text that is no number
// counts 0.
qint64 passoInteiro(const QString &texto, int delta)
{
    bool ok = false;
    double v = QString(texto.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        v = 0;
    return std::max<qint64>(qint64(std::nearbyint(v + delta)), 0);
}

// The finish date as text, n working days from the start. A missing start, or a sum that leaves
// the range of dates SomaDiasUteis handles, gives empty text, so callers can put the result in a
// box or cell without a check of their own.
QString somaDias(qint64 n, const QDate &inicio)
{
    if (!inicio.isValid())
        return {};
    try {
        return ModeloPlanoCapitulos::textoData(FuncoesPublicas::SomaDiasUteis(n, inicio));
    } catch (const FuncoesPublicas::DataForaDoIntervalo &) {
        return {};
    }
}

} // namespace

// The window must have built its grids, its combos and PicB before this runs, because the
// constructor takes their pointers and connects to them. As a QObject child of the window, the
// panel is destroyed with it.
PainelTarefa::PainelTarefa(frmPlanoCapitulos &janela)
    : QObject(&janela)
    , m_janela(janela)
    , m_recursosGrelha(janela.MSFGrecursos)
    , m_predecessoresGrelha(janela.MSFGpredecessores)
{
    QWidget *p = janela.PicB;
    // Copied by value into the lambdas below, which run long after the constructor has returned.
    const QString nome = janela.objectName();
    const auto rotulo = [p](const char *objecto) {
        auto *l = new QLabel(p);
        l->setObjectName(QString::fromLatin1(objecto));
        return l;
    };
    Label1 = rotulo("Label1PICB");
    Label2 = rotulo("Label2PICB");
    Label3 = rotulo("Label3PICB");
    Label4 = rotulo("Label4PICB");
    const auto caixa = [this, p](const char *objecto) {
        auto *c = new QLineEdit(p);
        c->setObjectName(QString::fromLatin1(objecto));
        // The filter is how the panel learns of focus and key events in the boxes; without it
        // Text_GotFocus, Text_LostFocus and the sub-grid editors would not run.
        c->installEventFilter(this);
        return c;
    };
    Text1 = caixa("Text1");
    Text1->setReadOnly(true);
    Text2 = caixa("Text2");
    Text3 = caixa("Text3");
    Text4 = caixa("Text4");
    Text4->setAlignment(Qt::AlignCenter);
    TXTRecursos = caixa("TXTRecursos");
    TXTPredecessores = caixa("TXTPredecessores");
    // These two boxes are the in-cell editors of the sub-grids. They have no frame, as they lie
    // over a cell, and stay hidden until an edit starts.
    for (QLineEdit *c : {TXTRecursos, TXTPredecessores}) {
        c->hide();
        c->setFrame(false);
    }

    const auto calendario = [this](QWidget *pai, const char *objecto) {
        auto *c = new QCalendarWidget(pai);
        c->setObjectName(QString::fromLatin1(objecto));
        c->setGridVisible(true);
        c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        c->setAutoFillBackground(true);
        c->hide();
        c->installEventFilter(this);
        return c;
    };
    // Calendar3 and Calendar4 belong to the panel's start and finish boxes and live in PicB.
    // Calendar1 serves the plan grid's cells, which lie outside PicB, so its parent is the window.
    Calendar3 = calendario(p, "Calendar3");
    Calendar4 = calendario(p, "Calendar4");
    Calendar1 = calendario(&janela, "Calendar1");
    connect(Calendar3, &QCalendarWidget::clicked, this, [this, nome](QDate d) { GuardaEvento(nome, "Calendar3_DateClick", [&] { Calendar_DatePicked(Calendar3, d); }); });
    connect(Calendar4, &QCalendarWidget::clicked, this, [this, nome](QDate d) { GuardaEvento(nome, "Calendar4_DateClick", [&] { Calendar_DatePicked(Calendar4, d); }); });
    connect(Calendar1, &QCalendarWidget::clicked, this, [this, nome](QDate d) { GuardaEvento(nome, "Calendar1_DateClick", [&] { Calendar1_DatePicked(d); }); });

    // The spins: the up arrow lowers the value, so it adds one.
    const auto spin = [](QWidget *pai, const char *objecto, int minimo) {
        auto *s = new QScrollBar(Qt::Vertical, pai);
        s->setObjectName(QString::fromLatin1(objecto));
        // The scroll bar's position has no meaning of its own; handlers use the difference from
        // the last position. The negative minimum leaves room for upward steps from the 0 at which
        // each spin is placed.
        s->setRange(minimo, 32767);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setFixedWidth(tw::toPixelsX(255));
        s->hide();
        return s;
    };
    VScroll1 = spin(&janela, "VScroll1", -10000);
    VScroll3 = spin(p, "VScroll3", -10000);
    VScroll4 = spin(p, "VScroll4", -10000);
    VScroll5 = spin(p, "VScroll5", -10000);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    connect(VScroll3, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "VScroll3_Change", [&] { VScroll3_Change(v); }); });
    connect(VScroll4, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "VScroll4_Change", [&] { VScroll4_Change(v); }); });
    connect(VScroll5, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "VScroll5_Change", [&] { VScroll5_Change(v); }); });
    Picture2 = new QWidget(&janela);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->hide();
    // This scroll bar fills Picture2 and acts as a button: its handler ignores the value and opens
    // Calendar1 under the cell.
    VScroll2 = new QScrollBar(Qt::Vertical, Picture2);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    VScroll2->setRange(0, 32767);
    VScroll2->setPageStep(1);
    connect(VScroll2, &QScrollBar::valueChanged, this, [this, nome] { GuardaEvento(nome, "VScroll2_Change", [&] { VScroll2_Change(); }); });

    const auto botaoLista = [this, p, nome](const char *objecto) {
        auto *b = new QToolButton(p);
        b->setObjectName(QString::fromLatin1(objecto));
        b->setArrowType(Qt::DownArrow);
        b->setAutoRaise(true);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, b, nome] { GuardaEvento(nome, "Picture_Click", [&] { Picture_Click(b); }); });
        return b;
    };
    Picture3 = botaoLista("Picture3");
    Picture4 = botaoLista("Picture4");
    Picture5 = botaoLista("Picture5");

    Combo2 = new QComboBox(p);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->hide();
    // Combo1, Combo3 and Combo4 are made by the window and Combo2 by the panel. All four start
    // hidden and report their focus changes to eventFilter.
    for (QComboBox *c : {janela.Combo1, Combo2, janela.Combo3, janela.Combo4}) {
        c->hide();
        c->installEventFilter(this);
    }
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so filling or
    // preselecting a list does not count as a choice.
    connect(janela.Combo1, qOverload<int>(&QComboBox::activated), this, [this, nome](int i) { GuardaEvento(nome, "Combo1_Click", [&] { Combo1_Click(i); }); });
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this, nome](int i) { GuardaEvento(nome, "Combo2_Click", [&] { Combo2_Click(i); }); });
    connect(janela.Combo3, qOverload<int>(&QComboBox::activated), this, [this, nome](int i) { GuardaEvento(nome, "Combo3_Click", [&] { Combo3_Click(i); }); });
    connect(janela.Combo4, qOverload<int>(&QComboBox::activated), this, [this, nome](int i) { GuardaEvento(nome, "Combo4_Click", [&] { Combo4_Click(i); }); });

    AceitarPICB = CommandB::Novo(Linguagens2::Traduz(221), "AceitarPICB", p);
    CancelarPICB = CommandB::Novo(Linguagens2::Traduz(220), "CancelarPICB", p);
    Equipa = CommandB::Novo(Linguagens2::Traduz(558), "Equipa", p);
    AceitarPICB->setEnabled(false);
    CancelarPICB->setEnabled(false);
    connect(AceitarPICB, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "AceitarPICB_Click", [&] { AceitarPICB_Click(); }); });
    connect(CancelarPICB, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CancelarPICB_Click", [&] { CancelarPICB_Click(); }); });
    connect(Equipa, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Equipa_Click", [&] { MostraEquipas(); }); });

    for (FlexGrid *g : {m_recursosGrelha, m_predecessoresGrelha}) {
        // The columns share the grid's width: only the rows scroll.
        g->setScrollBars(FlexGrid::flexScrollBarVertical);
        connect(g, &FlexGrid::EnterCell, this, [this, g, nome] {
            GuardaEvento(nome, "Grelha_EnterCell", [&] { g == m_recursosGrelha ? MSFGrecursos_EnterCell() : MSFGpredecessores_EnterCell(); });
        });
        // Focus can return to a grid without a change of cell, and then EnterCell does not fire;
        // calling the handler here puts the cell's button or spin back.
        connect(g, &FlexGrid::GotFocus, this, [this, g] {
            FuncoesPublicas::LigaRodaRato(&m_janela);
            g == m_recursosGrelha ? MSFGrecursos_EnterCell() : MSFGpredecessores_EnterCell();
        });
        connect(g, &FlexGrid::LostFocus, this, [this] { FuncoesPublicas::DesligaRodaRato(&m_janela); });
        connect(g, &FlexGrid::KeyDown, this, [this, g, nome](int &k, int) { GuardaEvento(nome, "Grelha_KeyDown", [&] { Grelha_KeyDown(*g, k); }); });
        connect(g, &FlexGrid::KeyPress, this, [this, g, nome](int &k) { GuardaEvento(nome, "Grelha_KeyPress", [&] { Grelha_KeyPress(*g, k); }); });
    }
    // The drop-down buttons are placed at a cell's position when it is entered. After a scroll
    // they would lie over another row, so they are hidden until a cell is entered again.
    connect(m_recursosGrelha, &FlexGrid::Scroll, this, [this] { Picture3->hide(); });
    connect(m_predecessoresGrelha, &FlexGrid::Scroll, this, [this] {
        Picture4->hide();
        Picture5->hide();
    });
    // Leaving the plan cell is the moment a value changed with VScroll1 gets stored.
    connect(janela.MSFG, &FlexGrid::LeaveCell, this, [this, nome] { GuardaEvento(nome, "MSFG_LeaveCell", [&] { MSFG_LeaveCell(); }); });
}

// One height for boxes and buttons, the larger of the two hints, so neither is cut when they share
// the top row.
int PainelTarefa::AlturaLinha() const
{
    return std::max(Text2->sizeHint().height(), AceitarPICB->sizeHint().height());
}

// Has to agree with the rows Posiciona lays out. With a line height of 24 and a margin of 4 the
// rows start at 4, 32, 60 and 88, the last ends at 112, and the margin below it makes 116.
int PainelTarefa::AlturaMinima() const
{
    // The name's row and the start, finish and duration rows below it.
    return 4 * (AlturaLinha() + kMargemPainel) + kMargemPainel;
}

// Lays out the whole panel from PicB's present size and sets the texts again, so it serves a
// resize as well as a change of language. Captions come before geometry because the widths are
// measured from them, and the sub-grids are sized before their columns, which are shares of the
// grid width.
void PainelTarefa::Posiciona()
{
    // Pixels inside PicB: the task's name across the top, the dates and the buttons at the left,
    // the two grids side by side filling the rest.
    Label1->setText(Linguagens2::Traduz(445) + QLatin1Char(':'));
    Label2->setText(Linguagens2::Traduz(559));
    Label3->setText(Linguagens2::Traduz(560));
    Label4->setText(Linguagens2::Traduz(561));
    AceitarPICB->setCaption(Linguagens2::Traduz(221));
    CancelarPICB->setCaption(Linguagens2::Traduz(220));
    Equipa->setCaption(Linguagens2::Traduz(558));
    const int largura = m_janela.PicB->width();
    const int altura = m_janela.PicB->height();
    const int m = kMargemPainel;
    const int h = AlturaLinha();
    int rotulos = 0;
    for (QLabel *l : {Label1, Label2, Label3, Label4})
        rotulos = std::max(rotulos, l->sizeHint().width());
    // Wide enough for a sample date in the box's font plus 16 pixels, and at least 90.
    const int caixas = std::max(QFontMetrics(Text2->font()).horizontalAdvance(QStringLiteral("00-00-00000")) + 16, 90);
    const int esquerda = rotulos + m + caixas;
    // The top row: the name, then the team and the two panel buttons at the right end.
    int x = largura;
    // Works from the right edge inwards, so the order of the list is right to left on screen.
    // Afterwards x is the left edge of Equipa, and the name box takes what remains.
    for (CommandB *b : {CancelarPICB, AceitarPICB, Equipa}) {
        const int w = std::max(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(b->Caption()) + 24);
        x -= m + w;
        b->setGeometry(x, m, w, h);
    }
    Label1->setGeometry(m, m, rotulos, h);
    // The box starts at 2 * m + rotulos and ends at x - m, one margin before Equipa. With x 500, m
    // 4 and labels 80 wide it starts at 88, is 408 wide and ends at 496. The floor of 40 keeps the
    // width positive in a narrow window.
    Text1->setGeometry(2 * m + rotulos, m, std::max(x - 3 * m - rotulos, 40), h);
    int y = 2 * m + h;
    for (auto [l, c] : {std::pair{Label2, Text2}, std::pair{Label3, Text3}, std::pair{Label4, Text4}}) {
        l->setGeometry(m, y, rotulos, h);
        c->setGeometry(2 * m + rotulos, y, caixas, h);
        y += h + m;
    }
    const int topo = 2 * m + h;
    // The date boxes end at m + esquerda, so the grids begin two margins to their right.
    const int xg = 2 * m + esquerda + m;
    const int grelhas = std::max(largura - xg - 3 * m, 80);
    const int alturaGrelhas = std::max(altura - topo - m, 20);
    m_recursosGrelha->setGeometry(xg, topo, grelhas / 2, alturaGrelhas);
    // The second grid takes the remainder of the division, so an odd width loses no pixel: 401 is
    // split into 200 and 201.
    m_predecessoresGrelha->setGeometry(xg + grelhas / 2 + 2 * m, topo, grelhas - grelhas / 2, alturaGrelhas);
    const int larguraEquipas = std::max(Equipa->width(), 240);
    // The team list hangs below Equipa with its right edge on the button's. It can be wider than
    // the button, so it grows to the left, but no further than the panel's edge. It needs the
    // button's final geometry and therefore follows the loop above.
    Combo2->setGeometry(std::max(Equipa->x() + Equipa->width() - larguraEquipas, 0), Equipa->y() + Equipa->height(), larguraEquipas, h);

    // The columns as shares of each grid's width.
    const double w = std::max(tw::width(*m_recursosGrelha) - 320.0, 0.0);
    // Width 0 hides a column whose text is still filled. The visible ones share the grid's width
    // less 320 twips: a grid of 5320 twips gives 1000, 3000 and 1000.
    m_recursosGrelha->setColWidth(kRecColId, 0);
    m_recursosGrelha->setColWidth(kRecColTipo, int(std::nearbyint(0.2 * w)));
    m_recursosGrelha->setColWidth(kRecColNome, int(std::nearbyint(0.6 * w)));
    m_recursosGrelha->setColWidth(kRecColQuantidade, int(std::nearbyint(0.2 * w)));
    m_recursosGrelha->setColWidth(kRecColUnidade, 0);
    m_recursosGrelha->setColWidth(kRecColPreco, 0);
    const double wp = std::max(tw::width(*m_predecessoresGrelha) - 320.0, 0.0);
    m_predecessoresGrelha->setColWidth(kPreColId, 0);
    m_predecessoresGrelha->setColWidth(kPreColNome, int(std::nearbyint(0.6 * wp)));
    m_predecessoresGrelha->setColWidth(kPreColTipo, int(std::nearbyint(0.2 * wp)));
    m_predecessoresGrelha->setColWidth(kPreColDesfasamento, int(std::nearbyint(0.2 * wp)));
    m_predecessoresGrelha->setColWidth(kPreColSub, 0);
    // Floating editors were placed for the old geometry and would now lie beside their cells.
    EscondeEditores();
}

// Handles three groups of watched widgets in turn: the sub-grids' in-cell boxes, the panel's own
// text boxes, and then the lists and calendars. Returning true keeps the event from the widget;
// for focus events the answer is false, so Qt's own handling still runs.
bool PainelTarefa::eventFilter(QObject *objecto, QEvent *evento)
{
    const QString nome = m_janela.objectName();
    auto *caixa = qobject_cast<QLineEdit *>(objecto);
    if (caixa == TXTRecursos || caixa == TXTPredecessores) {
        FlexGrid &grelha = caixa == TXTRecursos ? *m_recursosGrelha : *m_predecessoresGrelha;
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            // Return does not store the text here. Moving the focus to the grid raises the box's
            // FocusOut, and that path commits the edit, so there is a single place where text
            // enters the vectors.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                grelha.setFocus(Qt::OtherFocusReason);
                return true;
            }
            int KeyCode = ui::keyStroke(*tecla).keyCode;
            if (KeyCode == 0)
                return false;
            GuardaEvento(nome, "Caixa_KeyDown", [&] { Caixa_KeyDown(grelha, KeyCode); });
            // Caixa_KeyDown takes KeyCode by reference, and a 0 coming back means the key has been
            // used up. Escape is also kept from the box, as is any key while the box is read-only.
            return KeyCode == 0 || caixa->isReadOnly() || tecla->key() == Qt::Key_Escape;
        }
        if (evento->type() == QEvent::FocusOut && caixa->isVisible()) {
            // Put off to the next turn of the event loop, because Caixa_LostFocus hides the box
            // and sets the focus itself, which must not happen while Qt is still moving the focus.
            // The visibility test above keeps a box that is already hidden from committing again.
            QTimer::singleShot(0, this, [this, g = &grelha, nome] { GuardaEvento(nome, "Caixa_LostFocus", [&] { Caixa_LostFocus(*g); }); });
        }
        return false;
    }
    if (caixa == Text1 || caixa == Text2 || caixa == Text3 || caixa == Text4) {
        if (evento->type() == QEvent::FocusIn)
            GuardaEvento(nome, "Text_GotFocus", [&] { Text_GotFocus(caixa); });
        else if (evento->type() == QEvent::FocusOut)
            GuardaEvento(nome, "Text_LostFocus", [&] { Text_LostFocus(caixa); });
        return false;
    }
    if (evento->type() == QEvent::FocusOut) {
        // A list closes when the focus leaves it; a calendar too, unless the focus went back to
        // its box or into itself.
        QWidget *foco = QApplication::focusWidget();
        // Opening the popup takes the focus from the combo itself; hiding the combo then would
        // close the list the user has just opened, hence the test on the view.
        if (objecto == m_janela.Combo3 || objecto == m_janela.Combo4 || objecto == Combo2) {
            auto *lista = static_cast<QComboBox *>(objecto);
            if (!lista->view()->isVisible())
                lista->hide();
        } else if (auto *c = qobject_cast<QCalendarWidget *>(objecto); c && !(foco && c->isAncestorOf(foco))) {
            if (!((c == Calendar3 && foco == Text2) || (c == Calendar4 && foco == Text3)))
                c->hide();
        }
    }
    return false;
}

// ---- Loading --------------------------------------------------------------------------------

int PainelTarefa::linhaPlano() const
{
    return m_janela.MSFG->Row();
}

// A resource row carries the ID of its task, so entering one loads that task. Level 300 lies below
// a sub-task and 200 below a chapter, which is why 300 counts as a sub-task here and 200 does not.
// The flag belongs to the identity: the ID is compared together with the kind.
IdNo PainelTarefa::tarefaDaLinha(int linha) const
{
    const FlexGrid &g = *m_janela.MSFG;
    const int nivel = g.TextMatrix(linha, ColNivel).toInt();
    return {g.TextMatrix(linha, ColId).toLongLong(), nivel == kNivelSubTarefa || nivel == kNivelRecursoSubTarefa};
}

// The panel counts working days from the start shown in the plan grid, not from the text in Text2.
// A start typed in the panel therefore leaves Text3 as it is until the plan has been stored and
// rebuilt.
QDate PainelTarefa::inicioDaLinha() const
{
    return leDadosPlano(m_janela.MSFG->TextMatrix(linhaPlano(), ColInicio));
}

// Covers the editors placed over cells, and the team list. Calendar3, Calendar4 and VScroll3 are
// not among them: they open and close with the focus of their own text boxes.
void PainelTarefa::EscondeEditores()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Picture2, Picture3, Picture4, Picture5, VScroll4, VScroll5, m_janela.Combo1, Combo2,
                                                       m_janela.Combo3, m_janela.Combo4, VScroll1, Calendar1})
        w->hide();
}

void PainelTarefa::MSFG_EnterCell()
{
    // While a list or the grid is being filled the current cell moves without the user, and each
    // move would otherwise read a task from the database.
    if (ACarregarLista || ACarregarGrelha)
        return;
    EscondeEditores();
    FlexGrid &g = *m_janela.MSFG;
    const int linha = g.Row();
    if (linha < 1 || linha >= g.Rows())
        return;
    const int coluna = g.Col();
    if (coluna == ColId)
        return;
    // The grid reports the cell in twips relative to itself; the editors are children of the
    // window and need pixels in its coordinates.
    const QRect celula(g.mapTo(&m_janela, QPoint(tw::toPixelsX(g.CellLeft()), tw::toPixelsY(g.CellTop()))),
                       QSize(tw::toPixelsX(g.CellWidth()), tw::toPixelsY(g.CellHeight())));
    if (coluna == ColInicio || coluna == ColFim) {
        const int largura = VScroll1->width();
        // QRect::right() is the last pixel inside the cell, one less than left plus width, so 1 is
        // added to make the button end flush with the cell.
        Picture2->setGeometry(celula.right() - largura + 1, celula.top(), largura, celula.height());
        VScroll2->setGeometry(0, 0, largura, celula.height());
        const QDate d = leDadosPlano(g.TextMatrix(linha, coluna));
        Calendar1->setSelectedDate(d.isValid() ? d : Relogio::Hoje());
        Picture2->show();
        Picture2->raise();
    } else if (coluna == ColDuracao || coluna == ColQuantidade) {
        VScroll1->setGeometry(celula.right() - VScroll1->width() + 1, celula.top(), VScroll1->width(), celula.height());
        // An empty level marks a row without a task, where no spin is shown.
        const QString nivel = g.TextMatrix(linha, ColNivel);
        const int n = nivel.toInt();
        // The quantity spin is offered on resource rows only.
        if (!nivel.isEmpty() && (coluna == ColDuracao || n == kNivelRecursoCapitulo || n == kNivelRecursoSubTarefa)) {
            VScroll1->show();
            VScroll1->raise();
        }
        // Both sides go back to 0 together, so the first click gives a difference of one step. The
        // blocker keeps the reset from reaching VScroll1_Change, which would take it for a click
        // and change the cell.
        ValorSpinAnterior = 0;
        const QSignalBlocker b(VScroll1);
        VScroll1->setValue(0);
    }
    if (g.TextMatrix(linha, ColId).isEmpty())
        return;
    Carrega();
}

// Fills the panel from the current plan row: names and dates come from the grid's text, resources
// and predecessors from the database. Edits not yet accepted are dropped, so Cancel can use it as
// it stands, and after a store the grid has to be refreshed first.
void PainelTarefa::Carrega()
{
    FlexGrid &g = *m_janela.MSFG;
    const int linha = g.Row();
    if (linha < 1 || linha >= g.Rows() || g.TextMatrix(linha, ColId).isEmpty())
        return;
    m_tarefa = tarefaDaLinha(linha);
    m_temTarefa = true;
    Text1->setText(g.TextMatrix(linha, ColNome).trimmed());
    Text2->setText(g.TextMatrix(linha, ColInicio));
    Text3->setText(g.TextMatrix(linha, ColFim));
    Text4->setText(g.TextMatrix(linha, ColDuracao));
    ConteudoPainel c;
    // A failed read is logged and leaves c empty: the panel then shows the task's texts and empty
    // rows in both sub-grids.
    try {
        c = carregaPainel(DbOrcamento, m_janela.planeamento().tabelas(), m_tarefa);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulos: the task panel could not be read:" << erro.what();
    }
    // The copy must be taken before the two moves below empty c. It keeps the contents as loaded,
    // without the added empty rows, and Accept passes it on beside the edited vectors.
    m_carregado = c;
    m_recursos = std::move(c.recursos);
    m_predecessores = std::move(c.predecessores);
    AcrescentaLinhasVazias();
    for (bool &a : m_alterada)
        a = false;
}

// Call it once per load, as each call adds ten more entries. Three resources become 13 entries and
// 14 grid rows, the header included. Setting the rows to 1 first discards the old data rows, so no
// text of the previous task remains.
void PainelTarefa::AcrescentaLinhasVazias()
{
    m_recursos.resize(m_recursos.size() + kLinhasVazias);
    m_predecessores.resize(m_predecessores.size() + kLinhasVazias);
    // The earlier state is put back afterwards instead of plain true, so a caller that has already
    // switched drawing off keeps it off.
    const bool redesenho = m_recursosGrelha->Redraw();
    m_recursosGrelha->setRedraw(false);
    m_recursosGrelha->setRows(1);
    m_recursosGrelha->setRows(int(m_recursos.size()) + 1);
    for (int r = 1; r < m_recursosGrelha->Rows(); ++r)
        MostraRecurso(r);
    m_recursosGrelha->setRedraw(redesenho);
    m_predecessoresGrelha->setRows(1);
    m_predecessoresGrelha->setRows(int(m_predecessores.size()) + 1);
    for (int r = 1; r < m_predecessoresGrelha->Rows(); ++r)
        MostraPredecessor(r);
}

void PainelTarefa::MostraRecurso(int linha)
{
    // Grid row n shows entry n - 1, because row 0 is the header. The row must lie between 1 and
    // the vector's size; it is not checked here.
    const RecursoPainel &r = m_recursos[std::size_t(linha - 1)];
    FlexGrid &g = *m_recursosGrelha;
    g.setTextMatrix(linha, kRecColId, r.vazio() ? QString() : QString::number(r.id));
    g.setTextMatrix(linha, kRecColTipo, r.vazio() ? QString() : marcaTipoRecurso(r.tipo));
    g.setTextMatrix(linha, kRecColNome, r.descricao);
    g.setTextMatrix(linha, kRecColQuantidade, r.quantidade);
    g.setTextMatrix(linha, kRecColUnidade, r.unidade);
    g.setTextMatrix(linha, kRecColPreco, r.vazio() ? QString() : QString::number(r.preco));
}

void PainelTarefa::MostraPredecessor(int linha)
{
    const PredecessorPainel &p = m_predecessores[std::size_t(linha - 1)];
    FlexGrid &g = *m_predecessoresGrelha;
    g.setTextMatrix(linha, kPreColId, p.preenchido ? QString::number(p.de.id) : QString());
    g.setTextMatrix(linha, kPreColNome, p.nome);
    g.setTextMatrix(linha, kPreColTipo, p.tipo);
    g.setTextMatrix(linha, kPreColDesfasamento, p.desfasamento);
    // The kind goes into a hidden column as text, beside the ID, since the ID does not tell a
    // chapter from a sub-task. An empty row leaves both blank.
    g.setTextMatrix(linha, kPreColSub, p.preenchido ? (p.de.subTarefa ? QStringLiteral("True") : QStringLiteral("False")) : QString());
}

// ---- The boxes ------------------------------------------------------------------------------

bool PainelTarefa::alterado() const
{
    return std::any_of(std::begin(m_alterada), std::end(m_alterada), [](bool a) { return a; });
}

// Sets one flag and then looks at all of them, so clearing the duration's flag does not disable
// Accept while another box or a grid is still changed.
void PainelTarefa::Marca(Caixa caixa, bool alterada)
{
    m_alterada[caixa] = alterada;
    ActualizaBotoes();
}

void PainelTarefa::ActualizaBotoes()
{
    AceitarPICB->setEnabled(alterado());
    CancelarPICB->setEnabled(alterado());
}

void PainelTarefa::Text_GotFocus(QLineEdit *caixa)
{
    // Text_LostFocus and Calendar_DatePicked compare with this text to tell a real change from a
    // mere visit to the box.
    TextoInicialCampo = caixa->text();
    if (caixa == Text2 || caixa == Text3) {
        QCalendarWidget *c = caixa == Text2 ? Calendar3 : Calendar4;
        const QDate d = leDadosPlano(caixa->text());
        c->setSelectedDate(d.isValid() ? d : Relogio::Hoje());
        c->adjustSize();
        // The calendar opens to the right of the box, or further left if it would pass the panel's
        // edge. For a box ending at 200, a panel 400 wide and a calendar 250 wide, it goes to 150.
        const int esquerda = std::min(caixa->x() + caixa->width(), std::max(m_janela.PicB->width() - c->width(), 0));
        c->move(esquerda, 0);
        c->show();
        c->raise();
    } else if (caixa == Text4) {
        VScroll3->setGeometry(caixa->x() + caixa->width() - VScroll3->width(), caixa->y(), VScroll3->width(), caixa->height());
        ValorSpinAnterior = 0;
        {
            const QSignalBlocker b(VScroll3);
            VScroll3->setValue(0);
        }
        VScroll3->show();
        VScroll3->raise();
    }
}

void PainelTarefa::Text_LostFocus(QLineEdit *caixa)
{
    QWidget *foco = QApplication::focusWidget();
    if (caixa == Text2 || caixa == Text3) {
        // Text that cannot be read as a date is removed. If the box held a date before, the
        // emptied box differs from it and counts as changed.
        if (!leDadosPlano(caixa->text()).isValid())
            caixa->clear();
        QCalendarWidget *c = caixa == Text2 ? Calendar3 : Calendar4;
        // Clicking the calendar takes the focus from the box: it stays open for the click.
        if (!(foco && c->isAncestorOf(foco)) && foco != c)
            c->hide();
        if (caixa->text() != TextoInicialCampo) {
            // Start, finish and duration have to agree, so a new finish sets the duration here,
            // and a new duration sets the finish in the branch below.
            if (caixa == Text3)
                DuracaoDoFim();
            Marca(caixa == Text2 ? CaixaInicio : CaixaFim, true);
        }
    } else if (caixa == Text4) {
        if (Text4->text() != TextoInicialCampo) {
            // Text that is not a whole number of at least 0 leaves the finish alone, but the
            // duration is still marked as changed, so the text reaches the check made on Accept.
            if (const auto n = inteiroNaoNegativo(Text4->text()))
                Text3->setText(somaDias(*n, inicioDaLinha()));
            Marca(CaixaDuracao, true);
        }
        // Clicking the spin takes the focus from the box; hiding the spin at that moment would
        // lose the click.
        if (foco != VScroll3)
            VScroll3->hide();
    }
}

void PainelTarefa::DuracaoDoFim()
{
    // A finish sets the duration, counted from the row's start; one before the start is the start.
    const QDate inicio = inicioDaLinha();
    const QDate fim = leDadosPlano(Text3->text());
    if (!inicio.isValid() || !fim.isValid())
        return;
    int d = FuncoesPublicas::ContaDiasUteis(inicio, fim);
    // A finish three days before the start gives duration 0, and the finish box is rewritten with
    // the start, so the two boxes never show a negative span.
    if (fim < inicio || d < 0) {
        d = 0;
        Text3->setText(ModeloPlanoCapitulos::textoData(inicio));
    }
    Text4->setText(QString::number(d));
    // Set without refreshing the buttons, because both callers call Marca straight afterwards, and
    // that does it.
    m_alterada[CaixaDuracao] = true;
}

void PainelTarefa::Calendar_DatePicked(QCalendarWidget *calendario, const QDate &data)
{
    QLineEdit *caixa = calendario == Calendar3 ? Text2 : Text3;
    // Compared as text in the format the boxes use, so picking the date that is already there
    // marks nothing.
    const bool diferente = ModeloPlanoCapitulos::textoData(data) != TextoInicialCampo;
    caixa->setText(ModeloPlanoCapitulos::textoData(data));
    calendario->hide();
    if (diferente) {
        if (caixa == Text3)
            DuracaoDoFim();
        Marca(caixa == Text2 ? CaixaInicio : CaixaFim, true);
    }
}

void PainelTarefa::VScroll3_Change(int valor)
{
    // The up arrow lowers the bar from 0 to -1, and 0 - (-1) is +1: a duration of 5 becomes 6.
    // Another click goes to -2 and again gives +1, because the last position is remembered below.
    const qint64 n = passoInteiro(Text4->text(), ValorSpinAnterior - valor);
    Text4->setText(QString::number(n));
    Text3->setText(somaDias(n, inicioDaLinha()));
    ValorSpinAnterior = valor;
    // Back at the value loaded, the duration no longer counts as changed; other edits still do.
    const FlexGrid &g = *m_janela.MSFG;
    Marca(CaixaDuracao, Text4->text() != g.TextMatrix(linhaPlano(), ColDuracao));
}

// ---- Accept and Cancel ----------------------------------------------------------------------

void PainelTarefa::AceitarPICB_Click()
{
    // PodeGravar is asked before anything is checked or written, and without a loaded task there
    // is nothing to store.
    if (!m_temTarefa || !AvisosPlano::PodeGravar(m_janela.bloqueado()))
        return;
    // The last flag joins finish and duration: a changed finish has already been turned into a
    // duration, and the duration's text is what is handed over, not the finish.
    AceitacaoPainel painel{m_tarefa, Text2->text(), Text4->text(), m_recursos, m_predecessores, m_carregado,
                           m_alterada[CaixaInicio], m_alterada[CaixaFim] || m_alterada[CaixaDuracao]};
    // The check comes before any write, and a refusal returns with the edits still in the panel,
    // so the user can correct them. A refused quantity names its row and value inside the message,
    // a refusal with a row number gets a second paragraph for the predecessor's row, and the
    // others carry the value alone.
    if (const auto recusa = verificaPainel(painel, m_janela.planeamento().grafo())) {
        QString texto;
        if (recusa->texto == kTextoQuantidade)
            texto = Linguagens2::Traduz(recusa->texto).arg(recusa->linha).arg(recusa->valor);
        else if (recusa->linha > 0)
            texto = Linguagens2::Traduz(recusa->texto) + QStringLiteral("\n\n") +
                    Linguagens2::Traduz(kTextoLinhaPredecessor).arg(recusa->linha).arg(recusa->valor);
        else
            texto = Linguagens2::Traduz(recusa->texto).arg(recusa->valor);
        MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Aviso);
        return;
    }
    try {
        const db::SaveResult gravado = gravaPainel(DbOrcamento, m_janela.planeamento().tabelas(), painel);
        if (!MensagemGravacao::Avisa(gravado, {AvisosPlano::CampoData(QStringLiteral("datainicio"), Label2->text()),
                                               {QStringLiteral("duracao"), MensagemGravacao::RotuloSemDoisPontos(Label4->text()), {}}})) {
            // Another window stored or deleted the task since: the plan and the panel show it as
            // it is now.
            m_janela.Actualizar();
            Carrega();
            return;
        }
    } catch (const std::exception &erro) {
        // The panel is not reloaded after an exception, so the user's edits are still there for
        // another attempt.
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        return;
    }
    // The order matters: Actualizar renews the plan grid, and Carrega then reads the panel's dates
    // and duration from that grid. The other way round, the boxes would show the values from
    // before the store.
    m_janela.NotaAlteracaoGuardada();
    m_janela.Actualizar();
    Carrega();
}

void PainelTarefa::CancelarPICB_Click()
{
    Carrega();
    // Carrega clears the change flags but does not touch the buttons, so they are switched off
    // here.
    AceitarPICB->setEnabled(false);
    CancelarPICB->setEnabled(false);
}

// ---- Teams ----------------------------------------------------------------------------------

void PainelTarefa::MostraEquipas()
{
    // List and vector are emptied and filled together in the same order, because Combo2_Click uses
    // the list's index to find the team. When the read fails, both stay empty.
    Combo2->clear();
    m_equipas.clear();
    try {
        m_equipas = equipasBase(DbBaseDados);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulos: the teams could not be read:" << erro.what();
    }
    for (const EquipaBase &e : m_equipas)
        Combo2->addItem(Linguagens2::Traduz(9391) + e.descricao);
    Combo2->show();
    Combo2->raise();
    Combo2->showPopup();
}

void PainelTarefa::Combo2_Click(int indice)
{
    // The list is hidden before the checks, so it is gone in each case that ends with a message.
    Combo2->hide();
    if (!m_temTarefa) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoSemTarefa), MsgBoxCentrada::Aviso);
        return;
    }
    if (indice < 0 || indice >= int(m_equipas.size()))
        return;
    const auto membros = membrosEquipa(DbBaseDados, m_equipas[std::size_t(indice)].id);
    if (!membros) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoEquipaVazia), MsgBoxCentrada::Ok);
        return;
    }
    // Nothing is written: Accept copies the resources new to the plan.
    std::size_t procura = 0;
    bool algum = false;
    for (const RecursoPainel &membro : *membros) {
        // A resource already in the grid is skipped and keeps its quantity. The test sees members
        // added earlier in this loop too, so one that occurs twice in the team is added once.
        if (std::any_of(m_recursos.begin(), m_recursos.end(), [&](const RecursoPainel &r) { return r.id == membro.id; }))
            continue;
        // The search goes on from the last row filled, as the rows before it are known to be
        // taken. If no empty entry is left, procura ends at the old size, and that is exactly the
        // entry appended below, so the index is valid either way.
        while (procura < m_recursos.size() && !m_recursos[procura].vazio())
            ++procura;
        // One more empty row at the end, so the empty rows stay as many.
        m_recursos.emplace_back();
        m_recursosGrelha->setRows(int(m_recursos.size()) + 1);
        MostraRecurso(int(m_recursos.size()));
        // With three resources and ten empty rows, the first new member goes to row 4 and the
        // appended row is number 14, so ten empty rows remain.
        m_recursos[procura] = membro;
        MostraRecurso(int(procura) + 1);
        ++procura;
        algum = true;
    }
    if (algum)
        Marca(CaixaGrelhas, true);
}

// ---- The sub-grids --------------------------------------------------------------------------

void PainelTarefa::ColocaSpin(QScrollBar &spin, FlexGrid &grelha, int coluna)
{
    // The right edge of the column, in PicB's pixels. The spin is set back from it by its own
    // width and so stays inside the cell.
    const QPoint p = grelha.mapTo(m_janela.PicB, QPoint(tw::toPixelsX(grelha.ColPos(coluna) + grelha.ColWidth(coluna)), tw::toPixelsY(grelha.CellTop())));
    spin.setGeometry(p.x() - spin.width(), p.y(), spin.width(), tw::toPixelsY(grelha.CellHeight()));
    // One remembered value serves the spins of the panel and of the plan grid. Left over from
    // another spin, it would turn the first click into a jump of many steps.
    ValorSpinAnterior = 0;
    {
        const QSignalBlocker b(&spin);
        spin.setValue(0);
    }
    spin.show();
    spin.raise();
}

void PainelTarefa::ColocaBotao(QToolButton &botao, FlexGrid &grelha, int coluna)
{
    // A square button with 2 pixels free above and below it in the cell, but at least 8 pixels
    // high.
    const int altura = std::max(tw::toPixelsY(grelha.CellHeight()) - 4, 8);
    const QPoint p = grelha.mapTo(m_janela.PicB, QPoint(tw::toPixelsX(grelha.ColPos(coluna) + grelha.ColWidth(coluna)), tw::toPixelsY(grelha.CellTop())));
    botao.setGeometry(p.x() - altura - 2, p.y() + 2, altura, altura);
    botao.show();
    botao.raise();
}

// Places the list over the cell without showing it; Picture_Click does that. The cell's size is
// raised to at least 60 pixels in width and to the combo's own hint in height, so the list stays
// usable in narrow columns.
void PainelTarefa::ColocaLista(QComboBox &lista, FlexGrid &grelha, int coluna)
{
    const QPoint p = grelha.mapTo(m_janela.PicB, QPoint(tw::toPixelsX(grelha.ColPos(coluna)), tw::toPixelsY(grelha.CellTop())));
    lista.setGeometry(p.x(), p.y(), std::max(tw::toPixelsX(grelha.ColWidth(coluna)), 60), std::max(tw::toPixelsY(grelha.CellHeight()), lista.sizeHint().height()));
}

void PainelTarefa::MSFGrecursos_EnterCell()
{
    if (ACarregarLista)
        return;
    FlexGrid &g = *m_recursosGrelha;
    // Clears the editors of the other grid and the open lists before the header test, so that
    // entering the header row leaves none of these over the cells.
    for (QWidget *w : std::initializer_list<QWidget *>{m_janela.Combo1, Picture4, Picture5, Combo2, VScroll5})
        w->hide();
    if (g.Row() < 1)
        return;
    if (g.Col() == kRecColNome) {
        VScroll4->hide();
        ColocaBotao(*Picture3, g, kRecColNome);
        ColocaLista(*m_janela.Combo1, g, kRecColNome);
    } else if (g.Col() == kRecColQuantidade) {
        Picture3->hide();
        ColocaSpin(*VScroll4, g, kRecColQuantidade);
    } else {
        Picture3->hide();
        VScroll4->hide();
    }
}

void PainelTarefa::MSFGpredecessores_EnterCell()
{
    if (ACarregarLista)
        return;
    FlexGrid &g = *m_predecessoresGrelha;
    for (QWidget *w : std::initializer_list<QWidget *>{m_janela.Combo3, m_janela.Combo4, Picture3, Combo2, VScroll4})
        w->hide();
    if (g.Row() < 1)
        return;
    Picture4->setVisible(false);
    Picture5->setVisible(false);
    // The spin is left alone when the lag column is entered again, as ColocaSpin moves and resets
    // it below.
    if (g.Col() != kPreColDesfasamento)
        VScroll5->hide();
    if (g.Col() == kPreColNome) {
        ColocaBotao(*Picture4, g, kPreColNome);
        ColocaLista(*m_janela.Combo3, g, kPreColNome);
    } else if (g.Col() == kPreColTipo) {
        ColocaBotao(*Picture5, g, kPreColTipo);
        ColocaLista(*m_janela.Combo4, g, kPreColTipo);
    } else if (g.Col() == kPreColDesfasamento) {
        ColocaSpin(*VScroll5, g, kPreColDesfasamento);
    }
}

// The button decides three things that belong together: the list, the grid and the column. The
// list is placed again here because the columns may have changed since the cell was entered.
void PainelTarefa::Picture_Click(QToolButton *botao)
{
    QComboBox *lista = botao == Picture3 ? m_janela.Combo1 : botao == Picture4 ? m_janela.Combo3 : m_janela.Combo4;
    FlexGrid &g = botao == Picture3 ? *m_recursosGrelha : *m_predecessoresGrelha;
    const int coluna = botao == Picture3 ? kRecColNome : botao == Picture4 ? kPreColNome : kPreColTipo;
    ColocaLista(*lista, g, coluna);
    {
        const QSignalBlocker b(lista);
        // Preselects the cell's present text; findText gives -1 for text that is not in the list,
        // and the list then opens with no choice. The blocker keeps this from looking like a
        // change by the user.
        lista->setCurrentIndex(lista->findText(g.TextMatrix(g.Row(), coluna)));
    }
    lista->show();
    lista->raise();
    lista->showPopup();
}

void PainelTarefa::Combo1_Click(int indice)
{
    FlexGrid &g = *m_recursosGrelha;
    const auto &lista = m_janela.RecursosLista();
    const int linha = g.Row();
    if (indice >= 0 && indice < int(lista.size()) && linha >= 1 && linha <= int(m_recursos.size())) {
        const QString item = m_janela.Combo1->itemText(indice);
        const QString separador = QStringLiteral(" - ");
        // Splits at the first separator, so a name may contain one itself: "A - B - C" gives type
        // "A" and name "B - C". Without a separator the whole item is the name and the type is
        // empty.
        const int s = int(item.indexOf(separador));
        const QString tipo = s >= 0 ? item.left(s) : QString();
        const QString nome = s >= 0 ? item.mid(s + separador.size()) : item;
        // The combo's index is used directly on RecursosLista, so the two must keep the same
        // order.
        const auto &e = lista[std::size_t(indice)];
        // The row's own resource again changes nothing: rows are told apart by ID, not by name.
        if (e.id != m_recursos[std::size_t(linha - 1)].id) {
            // The type code is found by comparing the prefix with the translated texts, so the
            // list must have been filled in the current language; any other prefix gives 0. A new
            // resource starts with quantity 1 and does not take over the replaced one's.
            m_recursos[std::size_t(linha - 1)] = {e.id, tipo == Linguagens2::Traduz(3002) ? 1 : tipo == Linguagens2::Traduz(3005) ? 4 : 0,
                                                  nome, QStringLiteral("1"), e.unidade, e.preco};
            MostraRecurso(linha);
            Marca(CaixaGrelhas, true);
        }
    }
    m_janela.Combo1->hide();
    Picture3->hide();
    g.setFocus(Qt::OtherFocusReason);
}

void PainelTarefa::Combo3_Click(int indice)
{
    FlexGrid &g = *m_predecessoresGrelha;
    // The task lists are indexed by plan grid row, where row 0 is the header, so the first item of
    // the combo is row 1.
    const int i = indice + 1; // the plan grid's row
    const auto &ids = m_janela.IdsTarefasLista();
    const int linha = g.Row();
    if (i < 1 || i >= int(ids.size()) || linha < 1 || linha > int(m_predecessores.size()) || !m_temTarefa)
        return;
    const IdNo escolhida{ids[std::size_t(i)], bool(m_janela.SubTarefaLista()[std::size_t(i)])};
    const FlexGrid &plano = *m_janela.MSFG;
    const int r = linhaPlano();
    int recusa = 0;
    // Three links are refused: a task to itself, one to a chapter, and one from a row that is a
    // summary. The first that applies gives the message, and the sub-grid's row stays as it was.
    if (escolhida == m_tarefa)
        recusa = kTextoSiPropria;
    else if (m_janela.CapituloLista()[std::size_t(i)])
        recusa = kTextoParaCapitulo;
    else if (plano.TextMatrix(r, ColResumo).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        recusa = kTextoDeCapitulo;
    if (recusa != 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(recusa), MsgBoxCentrada::Ok);
        return;
    }
    const QString nome = m_janela.Combo3->itemText(indice).trimmed();
    // The list numbers and indents the chapters, the stored rows show their plain names: the
    // row's own predecessor is known by its ID and kind.
    const PredecessorPainel &actual = m_predecessores[std::size_t(linha - 1)];
    // Choosing the same predecessor again keeps its type and lag. A different one replaces the
    // whole row and starts with type "CI" and lag "0d".
    if (!actual.preenchido || !(actual.de == escolhida)) {
        m_predecessores[std::size_t(linha - 1)] = {escolhida, true, nome, QStringLiteral("CI"), QStringLiteral("0d")};
        MostraPredecessor(linha);
        Marca(CaixaGrelhas, true);
    }
    m_janela.Combo3->hide();
    Picture4->hide();
    g.setFocus(Qt::OtherFocusReason);
}

void PainelTarefa::Combo4_Click(int indice)
{
    FlexGrid &g = *m_predecessoresGrelha;
    const int linha = g.Row();
    const QString tipo = m_janela.Combo4->itemText(indice).trimmed();
    // Choosing the type the row already shows marks nothing, so Accept does not become available
    // for it.
    if (linha >= 1 && linha <= int(m_predecessores.size()) && indice >= 0 && tipo != g.TextMatrix(linha, kPreColTipo)) {
        m_predecessores[std::size_t(linha - 1)].tipo = tipo;
        MostraPredecessor(linha);
        Marca(CaixaGrelhas, true);
    }
    m_janela.Combo4->hide();
    Picture5->hide();
    g.setFocus(Qt::OtherFocusReason);
}

void PainelTarefa::VScroll4_Change(int valor)
{
    const int linha = m_recursosGrelha->Row();
    if (valor == ValorSpinAnterior || linha < 1 || linha > int(m_recursos.size()))
        return;
    RecursoPainel &r = m_recursos[std::size_t(linha - 1)];
    const int delta = ValorSpinAnterior - valor;
    // Remembered before the test for an empty row, so clicks made on an empty row do not add up
    // and arrive in one step later.
    ValorSpinAnterior = valor;
    // An empty row has no resource to count.
    if (r.vazio())
        return;
    // The stored quantity is text and a spin step makes it whole: "2,5" and one click up give "4",
    // since 3.5 rounds to the even number.
    r.quantidade = QString::number(passoInteiro(r.quantidade, delta));
    MostraRecurso(linha);
    Marca(CaixaGrelhas, true);
}

void PainelTarefa::VScroll5_Change(int valor)
{
    const int linha = m_predecessoresGrelha->Row();
    if (valor == ValorSpinAnterior || linha < 1 || linha > int(m_predecessores.size()))
        return;
    PredecessorPainel &p = m_predecessores[std::size_t(linha - 1)];
    const int delta = ValorSpinAnterior - valor;
    ValorSpinAnterior = valor;
    if (!p.preenchido)
        return;
    // The lag is text with a unit, as in "0d", so it has its own step function and does not go
    // through passoInteiro.
    p.desfasamento = passoDesfasamento(p.desfasamento, delta);
    MostraPredecessor(linha);
    Marca(CaixaGrelhas, true);
}

QLineEdit *PainelTarefa::caixaDe(FlexGrid &grelha) const
{
    return &grelha == m_recursosGrelha ? TXTRecursos : TXTPredecessores;
}

void PainelTarefa::Grelha_KeyDown(FlexGrid &grelha, int &KeyCode)
{
    const bool recursos = &grelha == m_recursosGrelha;
    const int linha = grelha.Row();
    if (KeyCode == ui::vbKeyDelete && linha >= 1 && linha < grelha.Rows()) {
        // The grid keeps at least one data row: the only one is emptied instead.
        const std::size_t i = std::size_t(linha - 1);
        // Rows() counts the header, so more than 2 means at least two data rows. The entry and the
        // grid row are removed together; if one were missing, every later row would show or change
        // the wrong entry.
        if (grelha.Rows() > 2) {
            if (recursos)
                m_recursos.erase(m_recursos.begin() + std::ptrdiff_t(i));
            else
                m_predecessores.erase(m_predecessores.begin() + std::ptrdiff_t(i));
            grelha.RemoveItem(linha);
        } else {
            if (recursos) {
                m_recursos[i] = {};
                MostraRecurso(linha);
            } else {
                m_predecessores[i] = {};
                MostraPredecessor(linha);
            }
        }
        Marca(CaixaGrelhas, true);
    }
    // The cell is noted when the edit begins. The box commits later, when it loses the focus, and
    // by then the grid's current cell may be another one.
    LinhaEditada = grelha.Row();
    ColunaEditada = grelha.Col();
    TextoAntesEdicao = FuncoesPublicas::EditarCelulaTecla(grelha, *caixaDe(grelha), KeyCode, 0, 3, 3, 0, 0);
}

void PainelTarefa::Grelha_KeyPress(FlexGrid &grelha, int &KeyAscii)
{
    LinhaEditada = grelha.Row();
    ColunaEditada = grelha.Col();
    TextoAntesEdicao = FuncoesPublicas::EditarCelulaCaracter(grelha, *caixaDe(grelha), KeyAscii, 3, 3, 0, 0);
}

void PainelTarefa::Caixa_KeyDown(FlexGrid &grelha, int &KeyCode)
{
    FuncoesPublicas::EditarCelulaTeclaCaixa(grelha, *caixaDe(grelha), TextoAntesEdicao, KeyCode);
}

void PainelTarefa::Caixa_LostFocus(FlexGrid &grelha)
{
    QLineEdit &caixa = *caixaDe(grelha);
    const bool recursos = &grelha == m_recursosGrelha;
    const int n = recursos ? int(m_recursos.size()) : int(m_predecessores.size());
    // Column 3 is the quantity in one grid and the lag in the other, so one test covers both;
    // typed text for other columns is not taken over. The row is checked against the vector's
    // present size because rows can be deleted after the edit began.
    if (!EdicaoCancelada && LinhaEditada >= 1 && LinhaEditada <= n && ColunaEditada == kRecColQuantidade) {
        const QString texto = caixa.text();
        if (texto != grelha.TextMatrix(LinhaEditada, ColunaEditada)) {
            const std::size_t i = std::size_t(LinhaEditada - 1);
            if (recursos) {
                // The text goes in as typed. Whether it is a usable quantity is decided on Accept,
                // which can refuse it with its row number.
                m_recursos[i].quantidade = texto;
                MostraRecurso(LinhaEditada);
            } else {
                m_predecessores[i].desfasamento = texto;
                MostraPredecessor(LinhaEditada);
            }
            Marca(CaixaGrelhas, true);
        }
    }
    caixa.hide();
    // Setting the focus on the grid runs its GotFocus handler, which places the current cell's
    // button or spin again.
    if (grelha.isVisible())
        grelha.setFocus(Qt::OtherFocusReason);
}

// ---- The plan grid's spin bar and date button -----------------------------------------------

void PainelTarefa::VScroll1_Change(int valor)
{
    FlexGrid &g = *m_janela.MSFG;
    const int linha = g.Row();
    if (linha < 1 || valor == ValorSpinAnterior)
        return;
    const int coluna = g.Col();
    const qint64 n = passoInteiro(g.TextMatrix(linha, coluna), ValorSpinAnterior - valor);
    g.setTextMatrix(linha, coluna, QString::number(n));
    // A new duration moves the finish in the same row at once. A quantity, the other column that
    // has this spin, touches nothing else.
    if (coluna == ColDuracao)
        g.setTextMatrix(linha, ColFim, somaDias(n, leDadosPlano(g.TextMatrix(linha, ColInicio))));
    // Only noted here: the user may click many times, and the value is stored once, when the cell
    // is left.
    CelulaAlterada = true;
    ValorSpinAnterior = valor;
    m_janela.MarcaEdicao(linha, coluna, QString::number(n));
}

void PainelTarefa::MSFG_LeaveCell()
{
    if (!CelulaAlterada)
        return;
    // Cleared before the commit, so if the commit moves the grid's cell and this handler runs
    // again, it does not store a second time. The slot is called by its name, so renaming registar
    // would not fail at compile time.
    CelulaAlterada = false;
    // The grid's own commit stores the spun cell.
    QMetaObject::invokeMethod(&m_janela, "registar");
}

void PainelTarefa::VScroll2_Change()
{
    FlexGrid &g = *m_janela.MSFG;
    // The lower left corner of the cell, in the window's coordinates. The date shown was already
    // selected when the cell was entered.
    const QPoint p = g.mapTo(&m_janela, QPoint(tw::toPixelsX(g.CellLeft()), tw::toPixelsY(g.CellTop() + g.CellHeight())));
    Calendar1->adjustSize();
    Calendar1->move(p);
    Calendar1->show();
    Calendar1->raise();
}

void PainelTarefa::Calendar1_DatePicked(const QDate &data)
{
    FlexGrid &g = *m_janela.MSFG;
    const int linha = g.Row();
    const int coluna = g.Col();
    Calendar1->hide();
    if (linha < 1 || (coluna != ColInicio && coluna != ColFim))
        return;
    g.setTextMatrix(linha, coluna, ModeloPlanoCapitulos::textoData(data));
    // Read after the cell has been written, so when the start was picked this is the new start.
    // The finish then moves with it and the duration stays; picking a finish keeps the start and
    // changes the duration.
    const QDate inicio = leDadosPlano(g.TextMatrix(linha, ColInicio));
    if (coluna == ColInicio) {
        g.setTextMatrix(linha, ColFim, somaDias(g.TextMatrix(linha, ColDuracao).toLongLong(), inicio));
    } else if (inicio.isValid()) {
        int d = FuncoesPublicas::ContaDiasUteis(inicio, data);
        // A finish before the start is pulled back to the start with duration 0, the same rule
        // DuracaoDoFim keeps in the panel.
        if (data < inicio || d < 0) {
            d = 0;
            g.setTextMatrix(linha, ColFim, ModeloPlanoCapitulos::textoData(inicio));
        }
        g.setTextMatrix(linha, ColDuracao, QString::number(d));
    }
    // Takes the text from the grid and not from data, as a finish before the start has just been
    // replaced in the cell.
    m_janela.MarcaEdicao(linha, coluna, g.TextMatrix(linha, coluna));
    // A picked date is a finished choice, so it is stored at once and does not wait for the cell
    // to be left as a spun value does.
    QMetaObject::invokeMethod(&m_janela, "registar");
}
