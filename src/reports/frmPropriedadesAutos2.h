#pragma once

#include "common/ChildWindow.h"

#include <QPointer>
#include <QString>

#include <array>

#include <vector>

class CommandB;
class QLabel;
class QLineEdit;
class frmAutos2;

namespace ui {
class Chart;
class FlexGrid;
class Timer;
} // namespace ui

// The works data of the budget (company printed on reports, works, location, owner, reference)
// and the value of every measurement report of one reference, with a selection sum. A small
// window that fades in when it opens and out however it closes; only Ok writes.
class frmPropriedadesAutos2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(bool Imprimir MEMBER Imprimir)

public:
    explicit frmPropriedadesAutos2(QWidget *parent = nullptr);

    bool Imprimir = false;
    // The editor that opened the window; without one the window takes the table CaminhoAutos names.
    QPointer<frmAutos2> editor;

    // Whether the window found its report table and loaded; one that could not closes itself.
    bool carregada() const { return m_carregada; }

    void Form_Load();
    Q_INVOKABLE void Ok_Click();
    Q_INVOKABLE void Cancelar_Click();
    Q_INVOKABLE void Form_KeyDown(int KeyCode);
    void MSFG_SelChange();
    Q_INVOKABLE void Timer2_Timer();
    Q_INVOKABLE void Timer3_Timer();

    // The listed reports' values in the display currency (index 0 is report 1).
    const std::vector<double> &valores() const { return m_valores; }

    QLineEdit *Text1[5] = {};
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    QLabel *Frame1 = nullptr, *Frame2 = nullptr;
    ui::FlexGrid *MSFG = nullptr;
    // The listed reports' values in thousands, one bar each.
    ui::Chart *MSChart1 = nullptr;
    QLabel *LabelGrafico = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    ui::Timer *Timer2 = nullptr; // fade out
    ui::Timer *Timer3 = nullptr; // fade in

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    // The works data as read (rows 1 to 4 at their index): what Ok compares with.
    std::array<QString, 5> m_lidos;
    QString m_tabela;
    bool m_carregada = false;
    bool m_aCarregar = false;
    bool m_aFechar = false;
    std::vector<double> m_valores;
};
