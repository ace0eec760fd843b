#pragma once

#include "common/ChildWindow.h"

class CommandB;
class QLabel;
class QLineEdit;

// Adds one direct-price category to the open budget, named as typed (one blank when nothing is).
// The caller says which table set it lists (TMais: the extra works' re-budgeting copy; otherwise
// the set of the current mode) and reads the new category's ID back, 0 when nothing was added.
class frmCriarPrecoDireto final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 ID MEMBER ID)
    Q_PROPERTY(bool TMais MEMBER TMais)

public:
    explicit frmCriarPrecoDireto(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    qint64 ID = 0;
    bool TMais = false;

    void Ok_Click();
    void Cancelar_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
