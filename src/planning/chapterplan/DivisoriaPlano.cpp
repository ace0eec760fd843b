/*
 * Draws a horizontal bar and turns left-button drags on it into signals. It resizes nothing
 * itself: whatever is connected to the signals has to move the panels.
 */
#include "planning/chapterplan/DivisoriaPlano.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

DivisoriaPlano::DivisoriaPlano(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicAB"));
    setCursor(Qt::SizeVerCursor);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

int DivisoriaPlano::yNaJanela() const
{
    const QWidget *janela = window();
    return janela->mapFromGlobal(QCursor::pos()).y();
}

void DivisoriaPlano::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(QColor(180, 180, 180));
    p.drawLine(0, height() / 2, width(), height() / 2);
}

void DivisoriaPlano::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit premida(yNaJanela());
}

void DivisoriaPlano::mouseMoveEvent(QMouseEvent *event)
{
    // A move event reports no single button, so the mask of held buttons is tested instead;
    // button() is NoButton here and would silence the whole drag.
    if (event->buttons() & Qt::LeftButton)
        emit movida(yNaJanela());
}

void DivisoriaPlano::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit largada();
}
