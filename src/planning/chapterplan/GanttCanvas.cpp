/*
 * Paints the plan's chart in pixels from a model and an axis it only points to, both measured in
 * twips. The setters store what to show and ask for a repaint, and paintEvent does all the
 * drawing. It draws the month strip first, which needs the axis alone, then the rows in sight
 * below it, which need the model as well. Both parts subtract the same scroll offset in twips
 * before converting to pixels, so months and bars stay aligned.
 */
#include "planning/chapterplan/GanttCanvas.h"

#include "planning/chapterplan/ChapterPlanModel.h"
#include "platform/ui/Twips.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPolygon>

namespace {

namespace tw = ui::twips;

// Red sits in the low byte and blue in the high one, so 0x0000FF is pure red; passing the number
// straight to QColor would swap the two.
QColor ganttCor(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

GanttCanvas::GanttCanvas(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicA"));
    // Qt no longer clears the background with this set, so paintEvent must fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GanttCanvas::setPlano(const planning::ChapterPlanModel *modelo, const planning::EixoMeses *eixo)
{
    m_modelo = modelo;
    m_eixo = eixo;
    update();
}

void GanttCanvas::setAlturaCabecalho(int twips)
{
    m_alturaCabecalho = std::max(twips, 0);
    update();
}

void GanttCanvas::setDeslocamento(int x, int y)
{
    if (x == m_x && y == m_y)
        return;
    m_x = x;
    m_y = y;
    update();
}

void GanttCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    // Reset before the early returns below, so a chart without rows reports 0.
    m_pintadas = 0;
    const int faixa = tw::toPixelsY(m_alturaCabecalho);
    const QColor linhas(192, 192, 192);

    // The month strip: each month's name over its column, a rule between months.
    p.fillRect(QRect(0, 0, width(), faixa), QColor(240, 240, 240));
    if (m_eixo) {
        p.setPen(Qt::black);
        for (int i = 0; i < m_eixo->meses(); ++i) {
            const int x0 = tw::toPixelsX(m_eixo->esquerda(i) - m_x);
            const int x1 = tw::toPixelsX(m_eixo->esquerda(i) + m_eixo->largura(i) - m_x);
            if (x1 < 0)
                continue;
            // Columns run left to right, so nothing after this one can be in sight.
            if (x0 > width())
                break;
            p.setPen(linhas);
            p.drawLine(x1, 0, x1, faixa);
            p.setPen(Qt::black);
            p.drawText(QRect(x0, 0, x1 - x0, faixa), Qt::AlignCenter, m_eixo->cabecalho(i));
        }
    }
    p.setPen(linhas);
    p.drawLine(0, faixa - 1, width(), faixa - 1);
    if (!m_modelo || !m_eixo)
        return;

    const planning::GanttLayout &g = m_modelo->desenho();
    const int n = int(g.linhas.size());
    if (n == 0)
        return;
    // A row partly scrolled off the top would otherwise paint over the month strip.
    p.setClipRect(QRect(0, faixa, width(), height() - faixa));
    const int fundo = m_y + tw::fromPixelsY(height() - faixa);
    const auto px = [&](int x) { return tw::toPixelsX(x - m_x); };
    const auto py = [&](int y) { return faixa + tw::toPixelsY(y - m_y); };
    for (int i = g.primeiraLinhaAbaixo(m_y); i < n && g.topos[std::size_t(i)] < fundo; ++i) {
        const planning::DesenhoLinha &d = g.linhas[std::size_t(i)];
        const int topo = g.topos[std::size_t(i)];
        ++m_pintadas;
        if (d.banda) {
            // A QRect built from two points includes both corners, hence the -1 on the right and
            // bottom.
            p.fillRect(QRect(QPoint(px(0), py(topo)), QPoint(px(g.larguraTotal) - 1, py(topo + g.alturas[std::size_t(i)]) - 1)),
                       ganttCor(d.corBanda));
        }
        if (d.totais) {
            p.setPen(linhas);
            p.drawLine(0, py(topo), width(), py(topo));
        }
        if (!d.quantidades.empty()) {
            // Only the texts in sight are measured: a long axis has thousands of them.
            QFont fonte = font();
            fonte.setBold(d.totais);
            p.setFont(fonte);
            const QFontMetrics m(fonte);
            p.setPen(Qt::black);
            for (const auto &[mes, texto] : d.quantidades) {
                const int x0 = px(m_eixo->esquerda(mes));
                if (x0 > width() || px(m_eixo->esquerda(mes) + m_eixo->largura(mes)) < 0)
                    continue;
                const int largura = tw::fromPixelsX(m.horizontalAdvance(texto));
                // Centred, then shifted 80 twips right: a 400 twip text in a 1400 wide month at
                // 1400 starts at 1400 + 500 + 80 = 1980.
                const int x = m_eixo->esquerda(mes) + (m_eixo->largura(mes) - largura) / 2 + 80;
                p.drawText(QPoint(px(x), py(topo + d.textoTopo) + m.ascent()), texto);
            }
            p.setFont(font());
        }
        if (d.barraVisivel && d.barra.width > 0) {
            // At least one pixel each way, so a very short task still shows.
            const QRect barra(px(d.barra.left), py(d.barra.top), std::max(tw::toPixelsX(d.barra.width), 1),
                              std::max(tw::toPixelsY(d.barra.height), 1));
            p.fillRect(barra, ganttCor(d.cor));
        }
        if (d.marco) {
            const planning::RectTwips &m = d.marcoEm;
            const int l = px(m.left), t = py(m.top), r = px(m.left + m.width), b = py(m.top + m.height);
            const int cx = (l + r) / 2, cy = (t + b) / 2;
            p.setPen(Qt::black);
            p.setBrush(ganttCor(d.corMarco));
            p.drawPolygon(QPolygon({QPoint(cx, t), QPoint(r, cy), QPoint(cx, b), QPoint(l, cy)}));
            p.setBrush(Qt::NoBrush);
        }
    }
}
