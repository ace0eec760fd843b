#pragma once

#include "common/ChildWindow.h"

#include <QPointer>

class CommandB;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace ui {
class FlexGrid;
}

// Asks for the prices (sale or cost) and the layout of the budget export, then writes the handed
// article grid (property MSFG) to a workbook beside the budget file.
class frmExportarOrcamento final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QObject *MSFG READ grelha WRITE setGrelha)

public:
    explicit frmExportarOrcamento(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option2[2] = {};
    QRadioButton *Option1[2] = {};
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    QLabel *Label1 = nullptr;

    QObject *grelha() const { return frm_MSFG; }
    void setGrelha(QObject *g) { frm_MSFG = g; }

    void Ok_Click();
    void Cancelar_Click();
    void ExportarExcel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QObject> frm_MSFG;
};
