#pragma once

#include "budget/activities/frmActividades.h"
#include "common/ChildWindow.h"
#include "platform/ui/Chart.h"

#include <vector>

class QFrame;
class QPushButton;

// The budget's activities drawn as horizontal bars, as the activities list shows them at the
// moment the window loads: one bar per activity against the largest amount, in a panel that
// scrolls with the mouse wheel, and below it one bar per group of activities against the largest
// group subtotal. A group is a run of consecutive rows of the same group name.
class frmRecursosGrafico final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmRecursosGrafico(QWidget *parent = nullptr);
    ~frmRecursosGrafico() override;

    QFrame *Frame1 = nullptr;
    ui::Chart *Picture1 = nullptr; // the activities, inside Frame1
    ui::Chart *Grupos = nullptr;   // the groups, below the frame
    QPushButton *Ok = nullptr;

    // Draws both charts from the rows given, in their order.
    void DesenhaGrafico(const std::vector<frmActividades::LinhaMostrada> &linhas);
    // The group chart's items: one per run of rows of the same group, with its subtotal.
    static std::vector<ui::Chart::Item> GruposConsecutivos(const std::vector<frmActividades::LinhaMostrada> &linhas);

    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);
    void Ok_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    // The frame of activities and the groups' chart follow the window's size.
    void resizeEvent(QResizeEvent *evento) override;

private:
    void Dispoe();

    void Form_Load();
    bool m_carregada = false;
};
