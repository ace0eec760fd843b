/*
 * A label with its own background and text colours that reports presses and clicks as signals.
 */
#include "app/main/EtiquetaSeparador.h"

#include "common/Cores.h"

#include <QMouseEvent>

EtiquetaSeparador::EtiquetaSeparador(QWidget *parent)
    : QLabel(parent)
{
    // Without this the Window colour set through the palette would not be painted.
    setAutoFillBackground(true);
}

void EtiquetaSeparador::setCorFundo(int cor)
{
    m_corFundo = cor;
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, toQColor(cor));
    setPalette(paleta);
}

void EtiquetaSeparador::setCorTexto(int cor)
{
    m_corTexto = cor;
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, toQColor(cor));
    setPalette(paleta);
}

void EtiquetaSeparador::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT MouseDown(event->button());
    event->accept();
}

void EtiquetaSeparador::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release inside the label counts as a click; the press has already been reported by
    // then.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    event->accept();
}
