#pragma once

#include "common/ChildWindow.h"

class CommandB;
class QLineEdit;

// The tender's link to its platform, edited in a modal dialog: "Ok" hands the text back in st and
// sets Aceite; "Cancelar" and Esc leave st as it was given. The opener stores it.
class frmControleOrcam2Link final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString st MEMBER st)
    Q_PROPERTY(bool Aceite MEMBER Aceite)

public:
    explicit frmControleOrcam2Link(QWidget *parent = nullptr);

    QString st;
    bool Aceite = false;
    QLineEdit *Text1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Ok_Click();
    void Cancelar_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_carregada = false;
};
