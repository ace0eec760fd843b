/*
 * Turns a label into a clickable picture: mouse events become signals, and the pixmap is made
 * again from the icon whenever the icon or the label's size changes.
 */
#include "app/main/BotaoImagem.h"

#include "common/Cores.h"

#include <QMouseEvent>

BotaoImagem::BotaoImagem(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void BotaoImagem::setIcone(const QIcon &icone)
{
    m_icone = icone;
    mostraIcone();
}

void BotaoImagem::setCorFundo(int cor)
{
    m_corFundo = cor;
    // A negative colour turns the filling off, so the palette colour set below is then not painted
    // as a background.
    setAutoFillBackground(cor >= 0);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, toQColor(cor));
    setPalette(paleta);
}

void BotaoImagem::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT MouseDown(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void BotaoImagem::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the label gives no click, so a press can be abandoned by dragging away.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    event->accept();
}

void BotaoImagem::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT MouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

void BotaoImagem::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    mostraIcone();
}

void BotaoImagem::mostraIcone()
{
    if (m_icone.isNull()) {
        clear();
        return;
    }
    // The icon is square on the shorter side, so a 40 by 24 label gets 24; the floor of 1 keeps a
    // collapsed label from asking for an empty size.
    const int lado = std::max(1, std::min(width(), height()));
    setPixmap(m_icone.pixmap(QSize(lado, lado), devicePixelRatioF()));
}
