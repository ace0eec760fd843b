/*
 * Paints the plan's chart in layers and turns mouse events into signals about its bars. The
 * setters borrow the plan, axis, scale and links by pointer and ask for a repaint; paintEvent and
 * barraEm then read the layout the model already holds. Positions are kept in twips and become
 * pixels through the scroll offset m_x, m_y and the height of the header strip. A left press on a
 * bar stores its row in m_premida, which ties the following moves and the release to that row
 * until the release clears it.
 */
#include "planning/chapterplan/GanttTela.h"

#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/GanttDesenho.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPolygon>

#include <algorithm>

namespace {

namespace tw = ui::twips;

// The red part sits in the lowest byte and blue in the third: 0x0000FF gives pure red and 0xFF0000
// pure blue.
QColor ganttCor(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

GanttTela::GanttTela(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicA"));
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held and barraMovida could not
    // report hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void GanttTela::setPlano(const planning::ModeloPlanoCapitulos *modelo, const planning::EixoMeses *eixo)
{
    m_modelo = modelo;
    m_eixo = eixo;
    update();
}

void GanttTela::setEscala(const planning::EscalaGantt *escala)
{
    m_escala = escala;
    update();
}

void GanttTela::setLigacoes(const planning::LigacoesGantt *ligacoes)
{
    m_ligacoes = ligacoes;
    update();
}

void GanttTela::setCorCabecalho(const QColor &cor)
{
    m_corCabecalho = cor;
    update();
}

void GanttTela::setAlturaCabecalho(int twips)
{
    // The strip's height is the vertical offset of the rows, so a negative value is taken as no
    // strip.
    m_alturaCabecalho = std::max(twips, 0);
    update();
}

void GanttTela::setDeslocamento(int x, int y)
{
    // An unchanged position costs no repaint.
    if (x == m_x && y == m_y)
        return;
    m_x = x;
    m_y = y;
    update();
}

// The inverse of emPixels, up to rounding. The strip is taken off in pixels before the conversion:
// with a strip of 40 pixels, pixel y 50 lies 10 pixels' worth of twips below m_y, and a point
// inside the strip comes out above m_y.
QPoint GanttTela::paraTwips(const QPoint &pixels) const
{
    const int faixa = tw::toPixelsY(m_alturaCabecalho);
    return QPoint(m_x + tw::fromPixelsX(pixels.x()), m_y + tw::fromPixelsY(pixels.y() - faixa));
}

QRect GanttTela::emPixels(const planning::RectTwips &r) const
{
    // Both corners are converted from their own chart position, so a rectangle's right edge lands
    // on the same pixel as the left edge of one that starts there.
    const int faixa = tw::toPixelsY(m_alturaCabecalho);
    return QRect(QPoint(tw::toPixelsX(r.left - m_x), faixa + tw::toPixelsY(r.top - m_y)),
                 QPoint(tw::toPixelsX(r.left + r.width - m_x), faixa + tw::toPixelsY(r.top + r.height - m_y)));
}

int GanttTela::barraEm(const QPoint &twips) const
{
    if (!m_modelo)
        return -1;
    const planning::GanttDisposicao &g = m_modelo->desenho();
    const int i = g.primeiraLinhaAbaixo(twips.y());
    // A y above the top of the row found hits nothing, for instance the negative y of a point in
    // the strip while the chart is not scrolled.
    if (i < 0 || i >= int(g.linhas.size()) || twips.y() < g.topos[std::size_t(i)])
        return -1;
    const planning::DesenhoLinha &d = g.linhas[std::size_t(i)];
    const planning::RectTwips &b = d.barra;
    // Milestones outside the payments view are laid out with width 0, so they cannot be pressed as
    // bars.
    if (!d.barraVisivel || b.width <= 0)
        return -1;
    // Both ends count: a bar at left 100 with width 50 holds x from 100 to 150.
    return twips.x() >= b.left && twips.x() <= b.left + b.width && twips.y() >= b.top && twips.y() <= b.top + b.height ? i : -1;
}

// Needs a model and a valid row, as barraEm returns them; neither is checked here. During a drag
// the result can be negative or exceed the bar's size, because the pointer may have left it. The
// bar is read from the layout at each call, so a new layout changes the reference point.
QPointF GanttTela::naBarra(int linha, const QPoint &twips) const
{
    const planning::RectTwips &b = m_modelo->desenho().linhas[std::size_t(linha)].barra;
    return QPointF(twips.x() - b.left, twips.y() - b.top);
}

void GanttTela::setPrevisao(std::optional<planning::RectTwips> previsao, int cor)
{
    // Only what the outline covered and covers now is painted again.
    if (m_previsao)
        update(emPixels(*m_previsao).adjusted(-2, -2, 2, 2));
    // The old box must be invalidated before this assignment, which loses it. The two extra pixels
    // on each side take in the pen, since a drawn rectangle reaches one pixel past its width and
    // height.
    m_previsao = previsao;
    m_corPrevisao = cor;
    if (m_previsao)
        update(emPixels(*m_previsao).adjusted(-2, -2, 2, 2));
}

void GanttTela::setLinhaLigacao(std::optional<QLine> linha)
{
    // A line may run in either direction, so its box is normalised first: from (300, 200) to (100,
    // 50) it becomes left 100, top 50, width 200, height 150.
    const auto caixa = [&](const QLine &l) {
        return emPixels({std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2()), std::abs(l.dx()), std::abs(l.dy())}).adjusted(-2, -2, 2, 2);
    };
    if (m_linhaLigacao)
        update(caixa(*m_linhaLigacao));
    m_linhaLigacao = linha;
    if (m_linhaLigacao)
        update(caixa(*m_linhaLigacao));
}

void GanttTela::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    emit focoRecebido();
}

// Qt sends the second press of a double-click here and not to mousePressEvent. The base handler
// would pass it on as a press; as it is not called, no second drag starts and m_clique still holds
// the first press.
void GanttTela::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && barraEm(m_clique) < 0)
        emit duploClique(m_clique);
}

void GanttTela::mousePressEvent(QMouseEvent *event)
{
    const QPoint t = paraTwips(event->position().toPoint());
    // Stored for whichever button was pressed and before the bar test, because duploClique reports
    // this point.
    m_clique = t;
    m_premida = event->button() == Qt::LeftButton ? barraEm(t) : -1;
    // Without a bar the base handler ignores the event, which lets it go on to the parent widget.
    if (m_premida < 0)
        return QWidget::mousePressEvent(event);
    const QPointF p = naBarra(m_premida, t);
    emit barraPremida(m_premida, p.x(), p.y());
}

void GanttTela::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint t = paraTwips(event->position().toPoint());
    const bool botao = event->buttons() != Qt::NoButton;
    // The row is not looked up again here, so a dragged bar keeps receiving moves while the
    // pointer is over other rows or outside the widget.
    if (m_premida >= 0 && botao) {
        const QPointF p = naBarra(m_premida, t);
        emit barraMovida(m_premida, p.x(), p.y(), true);
        return;
    }
    const int linha = barraEm(t);
    if (linha < 0) {
        // Away from the bars the widget drops a cursor set on it and shows the inherited one
        // again.
        unsetCursor();
        return;
    }
    const QPointF p = naBarra(linha, t);
    emit barraMovida(linha, p.x(), p.y(), false);
}

void GanttTela::mouseReleaseEvent(QMouseEvent *event)
{
    const int linha = m_premida;
    // Cleared before the signal goes out, so a slot that leads to further mouse handling finds no
    // bar held.
    m_premida = -1;
    if (linha < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QPointF p = naBarra(linha, paraTwips(event->position().toPoint()));
    emit barraLargada(linha, p.x(), p.y());
}

// Later layers cover earlier ones, so the order of the blocks is the stacking order: strip, bands,
// grid lines, texts, project dates, links, bars, markers and last the drag's outline and line.
void GanttTela::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    m_pintadas = 0;
    const int faixa = tw::toPixelsY(m_alturaCabecalho);
    const int meiaFaixa = faixa / 2;
    // The offset is subtracted in twips before the conversion, the same mapping as emPixels, so
    // outlines line up with the bars drawn here.
    const auto px = [&](int x) { return tw::toPixelsX(x - m_x); };
    const auto py = [&](int y) { return faixa + tw::toPixelsY(y - m_y); };
    // The first week whose line is at least `margem` twips right of the view's left edge.
    const auto primeiraSemana = [&](int margem) {
        return std::lower_bound(m_escala->semanas.begin(), m_escala->semanas.end(), m_x + margem,
                                [](const planning::EscalaGantt::Semana &s, int x) { return s.x < x; });
    };
    const QColor corSemana = ganttCor(planning::kCorSemana), corMes = ganttCor(planning::kCorMes);
    const QColor corDatas = ganttCor(planning::kCorDatasProjecto);

    // The strip: month captions in its upper half, the Mondays' day numbers in its lower half.
    p.fillRect(QRect(0, 0, width(), faixa), m_corCabecalho);
    if (m_escala) {
        QFont pequena = font();
        pequena.setPointSizeF(8);
        p.setFont(pequena);
        const QFontMetrics m(pequena);
        // The negative margin, two digits and 4 pixels wide, also takes in a week whose line is
        // just left of the view but whose number still reaches into it.
        for (auto s = primeiraSemana(-tw::fromPixelsX(m.horizontalAdvance(QStringLiteral("00")) + 4)); s != m_escala->semanas.end(); ++s) {
            const int x = px(s->x);
            if (x > width())
                break;
            p.setPen(corSemana);
            p.drawLine(x, meiaFaixa, x, faixa);
            p.setPen(Qt::black);
            // Text drawn at a point sits on its baseline, hence the ascent added to the intended
            // top.
            p.drawText(QPoint(x + tw::toPixelsX(40), meiaFaixa + m.ascent()), s->dia);
        }
        p.setFont(font());
        const QFontMetrics mm(font());
        // Only the months in sight: a long axis has hundreds of them.
        const std::vector<planning::EscalaGantt::Mes> &meses = m_escala->meses;
        for (std::size_t i = 0; i < meses.size(); ++i) {
            const planning::EscalaGantt::Mes &mes = meses[i];
            const int x = px(mes.x);
            if (x > width())
                break;
            // A month ends at the next limit; when that lies left of the view the caption is
            // skipped. The size test lets a last month without a following limit be drawn.
            if (i + 1 < m_escala->limitesMes.size() && px(m_escala->limitesMes[i + 1]) < 0)
                continue;
            p.setPen(Qt::black);
            p.drawText(QPoint(x + tw::toPixelsX(80), mm.ascent()), mes.titulo);
        }
        p.setPen(corMes);
        for (const int x : m_escala->limitesMes)
            if (px(x) >= 0 && px(x) <= width())
                p.drawLine(px(x), 0, px(x), faixa);
    }
    // Without a plan or axis the paint ends with the white ground and the strip, and m_pintadas
    // stays 0.
    if (!m_modelo || !m_eixo)
        return;

    // Rows partly scrolled past the top would otherwise be painted over the strip.
    p.setClipRect(QRect(0, faixa, width(), height() - faixa));
    const planning::GanttDisposicao &g = m_modelo->desenho();
    const int n = int(g.linhas.size());
    const int fundo = m_y + tw::fromPixelsY(height() - faixa);
    const int primeira = n > 0 ? g.primeiraLinhaAbaixo(m_y) : 0;
    // Visits the rows from the first in sight until a top reaches the bottom of the view. Stopping
    // there relies on ascending tops, which colocaBarras builds as a running sum.
    const auto emVista = [&](auto &&cadaLinha) {
        for (int i = primeira; i < n && g.topos[std::size_t(i)] < fundo; ++i)
            cadaLinha(i, g.linhas[std::size_t(i)], g.topos[std::size_t(i)]);
    };

    // Bands, then the week and month lines over the whole height.
    emVista([&](int i, const planning::DesenhoLinha &d, int topo) {
        // Counted in this pass alone, since emVista runs several times per paint.
        ++m_pintadas;
        // A QRect built from two corners includes both, hence the -1: a row from pixel 40 to 60
        // fills 40 to 59 and leaves the next row's first line alone.
        if (d.banda)
            p.fillRect(QRect(QPoint(px(0), py(topo)), QPoint(px(g.larguraTotal) - 1, py(topo + g.alturas[std::size_t(i)]) - 1)),
                       ganttCor(d.corBanda));
    });
    if (m_escala) {
        p.setPen(corSemana);
        for (auto s = primeiraSemana(0); s != m_escala->semanas.end(); ++s) {
            const int x = px(s->x);
            if (x > width())
                break;
            p.drawLine(x, faixa, x, height());
        }
        p.setPen(corMes);
        for (const int x : m_escala->limitesMes)
            if (px(x) >= 0 && px(x) <= width())
                p.drawLine(px(x), faixa, px(x), height());
    }
    // Texts: the quantities and amounts of the months, and the TOTAL row's rule.
    emVista([&](int, const planning::DesenhoLinha &d, int topo) {
        if (d.totais) {
            p.setPen(QColor(192, 192, 192));
            p.drawLine(0, py(topo), width(), py(topo));
        }
        if (d.quantidades.empty())
            return;
        // Only the texts in sight are measured: a long axis has thousands of them.
        QFont fonte = font();
        // Set before measuring, because bold text is wider and would be centred wrongly.
        fonte.setBold(d.totais);
        p.setFont(fonte);
        const QFontMetrics m(fonte);
        p.setPen(Qt::black);
        for (const auto &[mes, texto] : d.quantidades) {
            const int x0 = px(m_eixo->esquerda(mes));
            if (x0 > width() || px(m_eixo->esquerda(mes) + m_eixo->largura(mes)) < 0)
                continue;
            // The measured width goes back to twips so the centring happens in chart units: a
            // month at 1000, 900 wide, with a text of 300 gives 1000 + 300 + 80 = 1380.
            const int largura = tw::fromPixelsX(m.horizontalAdvance(texto));
            const int x = m_eixo->esquerda(mes) + (m_eixo->largura(mes) - largura) / 2 + 80;
            p.drawText(QPoint(px(x), py(topo + d.textoTopo) + m.ascent()), texto);
        }
        p.setFont(font());
    });
    // The project's start and finish, dotted, with their dates beside them.
    if (m_escala) {
        const QFontMetrics m(font());
        QPen pontilhado(corDatas);
        pontilhado.setStyle(Qt::DotLine);
        // The start's caption ends 50 twips left of its line and the finish's begins 50 twips
        // right of it. Its height is a chart position, so the caption scrolls away with the rows.
        const auto linhaData = [&](int x, const QString &legenda, bool aEsquerda) {
            p.setPen(pontilhado);
            p.drawLine(px(x), faixa, px(x), height());
            p.setPen(corDatas);
            const int largura = m.horizontalAdvance(legenda);
            const int xt = aEsquerda ? px(x - 50) - largura : px(x + 50);
            p.drawText(QPoint(xt, py(30) + m.ascent()), legenda);
        };
        if (m_escala->datas.temInicio)
            linhaData(m_escala->datas.xInicio, m_escala->datas.legendaInicio, true);
        if (m_escala->datas.temFim)
            linhaData(m_escala->datas.xFim, m_escala->datas.legendaFim, false);
    }
    // The links, those whose box is in sight.
    if (m_ligacoes) {
        // The view in chart twips, the unit of the connectors' boxes, so links out of sight are
        // dropped before any conversion.
        const QRect vista(m_x, m_y, tw::fromPixelsX(width()), fundo - m_y);
        for (const planning::Conector &c : m_ligacoes->conectores()) {
            if (!c.caixa.intersects(vista))
                continue;
            p.setPen(QPen(ganttCor(c.cor), 1));
            // visivel runs parallel to segmentos and must have an entry for each segment.
            for (std::size_t k = 0; k < c.segmentos.size(); ++k)
                if (c.visivel[k]) {
                    const QLine &s = c.segmentos[k];
                    p.drawLine(px(s.x1()), py(s.y1()), px(s.x2()), py(s.y2()));
                }
        }
    }
    // Bars, then the milestones' markers over them.
    emVista([&](int, const planning::DesenhoLinha &d, int) {
        if (d.barraVisivel && d.barra.width > 0) {
            // At least one pixel each way, so a very short bar does not vanish when converted.
            const QRect barra(px(d.barra.left), py(d.barra.top), std::max(tw::toPixelsX(d.barra.width), 1),
                              std::max(tw::toPixelsY(d.barra.height), 1));
            p.fillRect(barra, ganttCor(d.cor));
        }
    });
    emVista([&](int, const planning::DesenhoLinha &d, int) {
        if (!d.marco)
            return;
        const planning::RectTwips &m = d.marcoEm;
        const int l = px(m.left), t = py(m.top), r = px(m.left + m.width), b = py(m.top + m.height);
        const int cx = (l + r) / 2, cy = (t + b) / 2;
        p.setPen(Qt::black);
        p.setBrush(ganttCor(d.corMarco));
        // A diamond through the middles of the box's four sides; a box from pixel 10 to 22 has its
        // upper and lower points at 16.
        p.drawPolygon(QPolygon({QPoint(cx, t), QPoint(r, cy), QPoint(cx, b), QPoint(l, cy)}));
        p.setBrush(Qt::NoBrush);
    });
    // The drag's outline and link line over everything.
    p.setClipping(false);
    if (m_previsao) {
        QPen tracejado(ganttCor(m_corPrevisao));
        tracejado.setStyle(Qt::DashLine);
        p.setPen(tracejado);
        p.setBrush(Qt::NoBrush);
        p.drawRect(emPixels(*m_previsao));
    }
    if (m_linhaLigacao) {
        p.setPen(Qt::black);
        const QLine &l = *m_linhaLigacao;
        p.drawLine(px(l.x1()), py(l.y1()), px(l.x2()), py(l.y2()));
    }
}
