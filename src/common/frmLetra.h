#pragma once

#include "common/ChildWindow.h"

#include <functional>

class CommandB;
class QLabel;

// The general font of windows and grids: its name and size, kept in the settings and in
// FonteGeral and TamanhoFonteGeral. Leaving it brings the user interface up again, so that every
// window is built with the font chosen.
class frmLetra final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmLetra(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *imgCaution = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    CommandB *UserControl11 = nullptr;
    CommandB *UserControl12 = nullptr;
    CommandB *Ok = nullptr;

    void Form_Load();
    // "Alterar Tipo de Letra": choose a font; Cancel in the font dialog changes nothing.
    void UserControl11_Click();
    // "Restaurar Pré-definições": store the default font, then leave as "Sair" does.
    void UserControl12_Click();
    // "Sair": bring the interface up again and close.
    void Ok_Click();

    // What brings the interface up again: close every other window, the main window included,
    // and load the unit-price list, whose main window reads the font settings as it starts.
    // The main window installs it; until then leaving the dialog only closes it.
    static void setReconstroiInterface(std::function<void()> accao);
};
