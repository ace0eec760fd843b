#pragma once

#include "common/ChildWindow.h"

#include <QtGlobal>

class CommandB;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Criar nova Compra": a new purchase of the open budget with its group, name and company. The
// caller reads Cancela and EsteID once it closes.
class frmInserirCompra final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(bool Cancela MEMBER Cancela)
    Q_PROPERTY(qlonglong EsteID MEMBER EsteID)

public:
    explicit frmInserirCompra(QWidget *parent = nullptr);

    QGroupBox *Frame2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *Ok = nullptr;

    // True unless Aceitar made a purchase during this showing.
    bool Cancela = true;
    qlonglong EsteID = 0;

    void Ok_Click();
    void Cancelar_Click();

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void CarregaGrupos();
};
