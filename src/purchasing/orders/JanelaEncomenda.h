#pragma once

#include "common/ChildWindow.h"

class QKeyEvent;
class QShowEvent;

// The windows of a map's order: each loads once, when first shown, and Esc does what its exit
// button does.
class JanelaEncomenda : public ChildWindow
{
    Q_OBJECT

public:
    using ChildWindow::ChildWindow;
    virtual void Cancelar_Click() = 0;

protected:
    virtual void Form_Load() = 0;
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    bool m_carregada = false;
};
