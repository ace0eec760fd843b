#pragma once

#include "common/ChildWindow.h"

#include <QVariantList>

#include <array>

class CommandB;
class QLabel;

namespace ui {
class Timer;
}

// The article's cost and sale value by resource type, for one unit and for its whole quantity,
// with its direct price, total cost and sale value. The composition editor hands over the cost of
// each type per article unit (escudos, CustoPorTipo, types 0 to 4), the article's quantity, its
// direct price (display currency) and its margin; the window shows them in the display currency.
// It fades in when it opens and out when it closes.
class frmInfArtigo final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QVariantList CustoPorTipo MEMBER CustoPorTipo)
    Q_PROPERTY(double quantidadeartigo MEMBER quantidadeartigo)
    Q_PROPERTY(double PrecoDirecto MEMBER PrecoDirecto)
    Q_PROPERTY(double Margem MEMBER Margem)

public:
    explicit frmInfArtigo(QWidget *parent = nullptr);

    QVariantList CustoPorTipo;
    double quantidadeartigo = 0;
    double PrecoDirecto = 0;
    double Margem = 1;

    std::array<QLabel *, 10> Label1{}; // types 0-4 per unit, then per the whole quantity
    QLabel *Label9 = nullptr;          // direct price
    QLabel *Label6 = nullptr;          // unit cost
    QLabel *Label11 = nullptr;         // unit sale value
    std::array<QLabel *, 1> Label10{}; // direct price x quantity
    std::array<QLabel *, 2> Label7{};  // total cost, total sale value
    CommandB *Cancelar = nullptr;
    ui::Timer *Timer2 = nullptr; // fade out
    ui::Timer *Timer3 = nullptr; // fade in

    // Fills the figures from the members.
    void Preenche();
    void Cancelar_Click();
    Q_INVOKABLE void Timer2_Timer();
    Q_INVOKABLE void Timer3_Timer();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    bool m_aFechar = false;
};
