#pragma once

#include <QDialog>

#include <optional>
#include <vector>

class CommandB;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

// The rows of the quantity map to print: every data row of the map, the rows with a positive
// quantity to present chosen at first; a click toggles a row. Ok gives one choice per row;
// Cancelar, and closing the window by its title bar, give none.
class frmSeleccionarQuant final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSeleccionarQuant(const ui::FlexGrid &mapa, QWidget *parent = nullptr);

    // Asks through the dialog host; element r stands for the map's data row r (element 0 unused).
    // Nothing when the user cancelled.
    static std::optional<std::vector<bool>> Escolhe(const ui::FlexGrid &mapa);

    ui::FlexGrid *MSFG = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label = nullptr;

    bool Cancela = true;
    std::vector<bool> LinhasImprimir;

    void Ok_Click();
    void Cancelar_Click();
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    // Toggles one data row, as a click on it does.
    void AlternaLinha(int r);
    bool Escolhida(int r) const { return r > 0 && size_t(r) < m_escolhidas.size() && m_escolhidas[size_t(r)]; }

private:
    void PreencheGrelha(const ui::FlexGrid &mapa);
    void CarregaArtigos(const ui::FlexGrid &mapa, int r);
    void PintaLinha(int r);

    std::vector<bool> m_escolhidas;
};
