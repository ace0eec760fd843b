#pragma once

// A new purchase of the price database's planning catalogue, a small modal dialog: its group,
// its name and its two lead times, stepped by a week with their spins. Aceitar stores it (in the
// administrator mode of the price database) and tells the opener its ID through IdNovoRegisto;
// Cancelar, Esc and the close box store nothing.

#include "common/ChildWindow.h"

#include <vector>

class CommandB;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

class frmPlanoCapitulosCriarNovaCompra final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmPlanoCapitulosCriarNovaCompra(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QScrollBar *VScroll1 = nullptr, *VScroll2 = nullptr;
    CommandB *CommandB1 = nullptr; // "Cancelar"
    CommandB *Ok = nullptr;        // "Aceitar"

    void Form_Load();
    void Ok_Click();
    void CommandB1_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    std::vector<std::pair<qint64, QString>> m_grupos;
    bool m_carregado = false;
};
