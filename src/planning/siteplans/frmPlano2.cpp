/*
 * Draws the active plan as a chart: top-level tasks side by side, their sub-level tasks above and
 * below them with arrows, and the state of their purchases in colour. CarregaPlano fills Topo and
 * Sub from the plan; Desenha then runs once without a painter to place the boxes and size the
 * canvas, and again at each repaint for the part in sight. The rectangles stored by the layout
 * also serve the clicks, which open the task's editor. If that reports a purchase change,
 * everything is loaded and laid out anew, so entries must not be held across an edit.
 */
#include "planning/siteplans/frmPlano2.h"

#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"

#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kGraficoSemPlano = 6524;

// The canvas: paints the chart and passes clicks to the window.
class TelaPlano final : public QWidget
{
public:
    explicit TelaPlano(frmPlano2 &janela) : QWidget(&janela), m_janela(janela)
    {
        setObjectName(QStringLiteral("Picture1"));
        // Qt fills the canvas with the palette's white before each paint, so Desenha never has to
        // erase.
        setAutoFillBackground(true);
        QPalette paleta = palette();
        paleta.setColor(QPalette::Window, Qt::white);
        setPalette(paleta);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter pintor(this);
        m_janela.Desenha(&pintor, e->rect());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // The shift brings Qt's modifier bits down to small numbers: Shift 1, Control 2, Alt 4.
        // The position is in canvas coordinates, as the stored rectangles are, so scrolling needs
        // no correction.
        m_janela.Picture1_MouseDown(int(e->button()), int(e->modifiers() >> 25), e->position().x(), e->position().y());
    }

private:
    frmPlano2 &m_janela;
};

// The state labels of one purchase.
QString planoEstado(const office::ProjectPlan &plano, qint64 recurso)
{
    // An award settles the state whatever the deadline says.
    if (plano.resourceFlag(recurso, office::ResourceField::Awarded))
        return Linguagens2::Traduz(9408);
    const std::optional<QDate> limite = plano.resourceDate(recurso, office::ResourceField::AwardDeadline);
    const QDate hoje = Relogio::Hoje();
    // A deadline that is not a date counts as both: late, and still to do.
    if (!limite)
        return Linguagens2::Traduz(9409) + Linguagens2::Traduz(9410);
    // The deadline day itself is not late: with a limit of 10 March, the 10th still gives the
    // second text and the 11th gives the first.
    return *limite < hoje ? Linguagens2::Traduz(9409) : Linguagens2::Traduz(9410);
}

QString planoTopoDoCodigo(const QString &codigo)
{
    // "3.2.1" gives "3"; a code without a dot comes back whole.
    return codigo.section(QLatin1Char('.'), 0, 0);
}

void planoRectangulo(QPainter *pintor, const QRect &r, const QColor &cor)
{
    // Callers pass no painter while only laying out, or for a box out of sight.
    if (!pintor)
        return;
    // The caller's pen and brush are put back, since DesenhaTarefa writes the purchases' text
    // after its coloured bars.
    pintor->save();
    pintor->setPen(cor);
    pintor->setBrush(cor);
    pintor->drawRect(r);
    pintor->restore();
}

} // namespace

frmPlano2::frmPlano2() : ChildWindow(QStringLiteral("frmPlano2"))
{
    setWindowTitle(Linguagens2::Traduz(320));
    Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    Picture1 = new TelaPlano(*this);
    Scroll->setWidget(Picture1);
    // The canvas keeps the size DesenhaPlano gives it, and the scroll bars cover the rest of the
    // chart.
    Scroll->setWidgetResizable(false);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(Scroll);
    resize(QSize(ui::twips::toPixelsX(12000), ui::twips::toPixelsY(8000)).expandedTo(minimumSizeHint()));
}

void frmPlano2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregado)
        return;
    m_carregado = true;
    DesenhaPlano();
}

void frmPlano2::CarregaPlano()
{
    Topo.clear();
    Sub.clear();
    office::PlanSession &sessao = office::PlanSession::instance();
    // An empty link means the plan that is already active.
    if (!link.isEmpty() && !sessao.isCurrent(link))
        sessao.activate(link);
    office::ProjectPlan *plano = sessao.active();
    if (!plano) {
        // An empty chart would read as a plan without coded tasks.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kGraficoSemPlano), MsgBoxCentrada::Informacao);
        return;
    }
    const QList<office::PlanTask> tarefas = plano->tasks();
    // The total is one more than the tasks, so the bar stops short of full in the loop: 10 tasks
    // end at 10 of 11.
    JanelaPrincipal::MostraProgresso(0, int(tarefas.size()) + 1);
    int feitas = 0;
    for (const office::PlanTask &t : tarefas) {
        JanelaPrincipal::MostraProgresso(++feitas, int(tarefas.size()) + 1);
        // Every purchase is written with a ';' before it and its state text straight after its
        // name. AbreviaCompras relies on the first and MarcaEstado on the second.
        QString compras;
        for (const office::PlanAssignment &a : t.assignments())
            if (a.kindMark == QLatin1String("c"))
                compras += QLatin1Char(';') + a.resourceName + planoEstado(*plano, a.resourceUid);
        const QString codigo = t.text(office::PlanField::PlanCode);
        // The rectangle stays null until Desenha places the box, and the click test passes over
        // null ones.
        EntradaPlano e{codigo, t.name(), compras, double(t.percentComplete()), t.uid(), {}, 0};
        if (!codigo.isEmpty()) {
            (codigo.contains(QLatin1Char('.')) ? Sub : Topo).push_back(std::move(e));
        } else if (!compras.isEmpty()) {
            // An uncoded task with purchases goes under the code of the sub-level box before it.
            e.codigo = (Sub.empty() ? QString() : planoTopoDoCodigo(Sub.back().codigo)) + QStringLiteral(".(+) ");
            // After "3.2" the code becomes "3.(+) ", whose top level is "3" again, so a further
            // uncoded task lands under the same top box. Uncoded tasks without purchases are left
            // out of the chart.
            Sub.push_back(std::move(e));
        }
    }
    JanelaPrincipal::MostraProgresso(0, 0);
}

void frmPlano2::DesenhaPlano()
{
    CarregaPlano();
    // The layout pass must come before the resize, as the extent is known only once every label is
    // measured. An empty chart gives a canvas of 20 by 20.
    m_extensao = Desenha(nullptr);
    Picture1->resize(m_extensao.expandedTo(QSize(1, 1)));
    Picture1->update();
}

QSize frmPlano2::Desenha(QPainter *pintor, const QRect &visivel)
{
    // Every box is laid out; only those in sight are painted, so a chart of thousands of tasks
    // repaints as fast as a small one.
    const auto pinta = [&](const QRect &caixa) { return pintor && (visivel.isNull() || visivel.intersects(caixa)) ? pintor : nullptr; };
    int x = 50;
    const int y0 = 200;
    QRect extensao(0, 0, 1, 1);
    // The sub-level boxes of each top-level code, in table order.
    QHash<QString, std::vector<EntradaPlano *>> porTopo;
    // The map points into Sub, so Sub must not grow or be reloaded while the chart is being drawn.
    for (EntradaPlano &sub : Sub)
        porTopo[planoTopoDoCodigo(sub.codigo)].push_back(&sub);
    for (EntradaPlano &topo : Topo) {
        // The box's height comes from its label, so it is measured before it is known to be in sight.
        const int b = DesenhaTarefa(pinta(QRect(x - p, 0, 200 + 3 * p + 150, 100000)), x, y0, topo);
        // Besides the frame, this leaves 150 pixels at the right for the purchases' text.
        extensao |= topo.rect.adjusted(-p, -p, 150 + 2 * p, p);
        int k = 1;
        for (EntradaPlano *e : porTopo.value(topo.codigo)) {
            EntradaPlano &sub = *e;
            // The first three boxes go above the top box, at 50, 100 and 150; the others go below
            // its bottom b. With b at 226, the fourth is at 276 and the fifth at 326.
            const int y = k <= 3 ? 50 * k : b + 50 * (k - 3);
            // The area tested for sight takes in the arrow as well as the box; otherwise the arrow
            // would vanish when its box is scrolled out but the top box is not.
            DesenhaSubTarefa(pinta(QRect(QPoint(x + 16, std::min(y, y0) - 4), QPoint(x + 20 + 266, std::max(y + 30, b + 14)))),
                             x + 20, y, sub, y0, b);
            extensao |= QRect(QPoint(x + 16, y - 4), QPoint(x + 20 + 266, y + 30));
            ++k;
        }
        x += 300;
    }
    return QSize(extensao.right() + 20, extensao.bottom() + 20);
}

// The strips are painted over one another in the same place, so the last match shows: red covers
// yellow, and yellow covers green. A task with one awarded and one late purchase is red. The texts
// searched must be the ones planoEstado writes.
void frmPlano2::MarcaEstado(QPainter *pintor, const QRect &r, const QString &compras)
{
    if (compras.contains(Linguagens2::Traduz(9408)))
        planoRectangulo(pintor, r, QColor(0, 255, 0));
    if (compras.contains(Linguagens2::Traduz(9410)))
        planoRectangulo(pintor, r, QColor(255, 255, 0));
    if (compras.contains(Linguagens2::Traduz(9409)))
        planoRectangulo(pintor, r, QColor(255, 0, 0));
}

// Stores the box's rectangle and progress width even without a painter, and returns the bottom
// edge, from which Desenha places the sub-level boxes below.
int frmPlano2::DesenhaTarefa(QPainter *pintor, int x, int y, EntradaPlano &e)
{
    const QString rotulo = e.codigo + QLatin1Char('-') + e.nome;
    const QFontMetrics medida(Picture1->font());
    // The label wraps at 200 pixels in an area tall enough not to limit it. At y 200 a label 15
    // high still gets the least bottom, 226, and one 60 high gets 260. A word too long to wrap
    // widens the box.
    const QRect medido = medida.boundingRect(QRect(x, y, 200, 100000), Qt::TextWordWrap, rotulo);
    const int fundo = std::max(y + medido.height(), y + 26);
    const int direita = std::max(medido.right(), x + 200);
    e.rect = QRect(QPoint(x, y), QPoint(direita, fundo));
    // Clamped, so a percentage outside 0 to 100 cannot make the bar negative or wider than the
    // frame.
    e.larguraProgresso = int(std::lround((direita - x + 2 * p) * std::clamp(e.percentagem, 0.0, 100.0) / 100));
    if (pintor) {
        pintor->setPen(Qt::black);
        pintor->drawText(e.rect, Qt::TextWordWrap, rotulo);
        pintor->setPen(QPen(Qt::black, 2));
        pintor->setBrush(Qt::NoBrush);
        pintor->drawRect(QRect(QPoint(x - p, y - p), QPoint(direita + p, fundo + p)));
        // Back to a thin pen for the purchases' text and whatever is drawn next.
        pintor->setPen(QPen(Qt::black, 1));
    }
    // A rectangle of no width would still leave a line from its pen.
    if (e.larguraProgresso > 0)
        planoRectangulo(pintor, QRect(x - p, fundo, e.larguraProgresso, p), QColor(0, 255, 0));
    MarcaEstado(pintor, QRect(QPoint(direita - p / 2, y - p), QPoint(direita + p, fundo + p)), e.compras);
    if (pintor)
        pintor->drawText(QRect(QPoint(int(std::lround(direita + 1.5 * p)), y), QPoint(int(std::lround(direita + 1.5 * p)) + 150, fundo)),
                         Qt::TextWordWrap, AbreviaCompras(e.compras));
    return fundo;
}

void frmPlano2::DesenhaSubTarefa(QPainter *pintor, int x, int y, EntradaPlano &e, int y0, int b)
{
    e.rect = QRect(QPoint(x, y), QPoint(x + 110, y + 26));
    // 118 is the frame's width, from x - 4 to x + 114, so 50 per cent gives 59.
    e.larguraProgresso = int(std::lround(118 * std::clamp(e.percentagem, 0.0, 100.0) / 100));
    if (pintor) {
        pintor->setPen(Qt::black);
        pintor->setBrush(Qt::NoBrush);
        pintor->drawText(e.rect, Qt::TextWordWrap, e.codigo + QLatin1Char('-') + e.nome);
        pintor->drawRect(QRect(QPoint(x - 4, y - 4), QPoint(x + 114, y + 30)));
        // The connector leaves the right side at half height, runs 40 pixels and turns towards the
        // top box.
        const int m = y + 13;
        pintor->drawLine(x + 114, m, x + 154, m);
        // The arrow points down into the box below it or up into the box above it.
        const int ponta = y < y0 ? y0 - 4 : b + 4;
        // The wings lie 10 pixels back along the shaft: for y0 at 200 the tip is at 196 and the
        // wings at 186; from below, with b at 226, they are at 230 and 240.
        const int asa = y < y0 ? ponta - 10 : ponta + 10;
        pintor->drawLine(x + 154, m, x + 154, ponta);
        pintor->drawLine(x + 154, ponta, x + 144, asa);
        pintor->drawLine(x + 154, ponta, x + 164, asa);
    }
    // 4 / 3 is an integer division giving 1, so the bar starts at y + 27, just under the label's
    // area.
    if (e.larguraProgresso > 0)
        planoRectangulo(pintor, QRect(QPoint(x - 4, y + 26 + 4 / 3), QPoint(x - 4 + e.larguraProgresso, y + 30)), QColor(0, 255, 0));
    MarcaEstado(pintor, QRect(QPoint(x + 108, y - 4), QPoint(x + 114, y + 30)), e.compras);
    if (pintor)
        pintor->drawText(QRect(QPoint(x + 116, y), QPoint(x + 266, y + 26)), Qt::TextWordWrap, AbreviaCompras(e.compras));
}

// Shortens the purchases to the initials of their words longer than three characters, a capital
// for the first word and small letters for the rest. State texts aside, ";Tinta Branca;Areia"
// gives "Tb; A" and a line break.
QString frmPlano2::AbreviaCompras(const QString &compras)
{
    if (compras.trimmed().isEmpty())
        return {};
    const QStringList partes = compras.split(QLatin1Char(';'));
    QString iniciais;
    // Part 0 is the empty text before the first ';'.
    for (int j = 1; j < partes.size(); ++j) {
        const QStringList palavras = partes[j].split(QLatin1Char(' '));
        for (int w = 0; w < palavras.size(); ++w)
            if (palavras[w].size() > 3)
                iniciais += w == 0 ? palavras[w].left(1).toUpper() : palavras[w].left(1).toLower();
        const bool ultima = j == partes.size() - 1;
        // Purchases go two to a line up to the sixth; from the seventh on each has its own line.
        if (j == 1 || j == 3 || j == 5) {
            if (!ultima)
                iniciais += QStringLiteral("; ");
        } else {
            iniciais += QStringLiteral("\r\n");
        }
    }
    return iniciais;
}

void frmPlano2::EditarTarefa(qint64 uid)
{
    std::unique_ptr<ChildWindow> dialogo(WindowRegistry::create(QStringLiteral("frmPlanoSemanal2")));
    if (!dialogo)
        return;
    // Cleared before the dialog runs, so a change left over from an earlier edit does not cause a
    // reload.
    PlanoSemanalAlterado = false;
    dialogo->setProperty("uniqueID", qlonglong(uid));
    ui::dialogHost().runModal(*dialogo);
    dialogo.reset();
    // Only a purchase change alters what the chart shows.
    if (PlanoSemanalAlterado)
        DesenhaPlano();
}

void frmPlano2::Picture1_MouseDown(int Button, int Shift, double x, double y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    const auto dentro = [x, y](const EntradaPlano &e) {
        // The edges do not count, nor does the frame drawn outside the rectangle.
        return !e.rect.isNull() && e.rect.left() < x && x < e.rect.right() && e.rect.top() < y && y < e.rect.bottom();
    };
    for (const std::vector<EntradaPlano> *tabela : {&Topo, &Sub})
        for (const EntradaPlano &e : *tabela)
            if (dentro(e)) {
                EditarTarefa(e.uid);
                // Leaves at once: the edit may have reloaded Topo and Sub, and going on would use
                // entries that no longer exist.
                return;
            }
}

void frmPlano2::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    Q_UNUSED(MouseKeys);
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    QScrollBar *barra = Scroll->verticalScrollBar();
    const int passo = ui::twips::toPixelsY(300);
    // Each call moves one fixed step whatever the size of Rotation, down when it is negative; the
    // scroll bar itself keeps the value within its range.
    barra->setValue(barra->value() + (Rotation < 0 ? passo : -passo));
}
