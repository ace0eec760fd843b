#pragma once

#include "common/ChildWindow.h"

class CommandB;
class QPlainTextEdit;

// The release notes, shown modeless beside the configuration windows.
class frmUpdate final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmUpdate(QWidget *parent = nullptr);

    QPlainTextEdit *Text1 = nullptr;
    CommandB *Sair = nullptr;

    void Sair_Click();
};
