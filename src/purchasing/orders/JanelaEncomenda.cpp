/*
 * Runs Form_Load on the first show rather than during construction, when a derived class's
 * override cannot be reached yet.
 */
#include "purchasing/orders/JanelaEncomenda.h"

#include <QKeyEvent>

void JanelaEncomenda::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
    }
}

void JanelaEncomenda::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        Cancelar_Click();
        return;
    }
    ChildWindow::keyPressEvent(evento);
}
