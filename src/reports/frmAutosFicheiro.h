#pragma once

#include "common/ChildWindow.h"

class CommandB;
class QLabel;
class QRadioButton;

// Asks, when the budget names no usable measurement file, whether to create a new one or open an
// existing one. Until "Aceitar" the answer is Cancel: the close box cancels too.
class frmAutosFicheiro final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmAutosFicheiro(QWidget *parent = nullptr);

    Q_INVOKABLE void Ok_Click();
    Q_INVOKABLE void CommandB1_Click();

    bool CancelouFicheiroAutos = true;
    bool CriarNovoFicheiroAutos = false;

    QLabel *Label1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *CommandB1 = nullptr;
};
