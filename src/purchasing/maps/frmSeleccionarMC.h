#pragma once

#include "common/ChildWindow.h"
#include "purchasing/maps/ImprimirMapaComparativo.h"

#include <optional>
#include <memory>
#include <vector>

class CommandB;
class MolduraSeleccao;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

// "SELECIONAR ARTIGOS A IMPRIMIR": the rows of a comparison map for its work list, every row
// chosen at first. A press on a row and its release elsewhere choose or unchoose every row
// between, by the pressed row's state; a press on a column title takes every row. "Imprimir"
// records the choice, "Cancelar" and the close box leave Cancela set.
class frmSeleccionarMC final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(bool Cancela MEMBER Cancela)

public:
    explicit frmSeleccionarMC(QWidget *parent = nullptr);
    ~frmSeleccionarMC() override;

    // Fills the grid from the map's rows; the price columns only for a priced list.
    void CarregaArtigos(const std::vector<ImprimirMapaComparativo::LinhaMapa> &linhas, bool comPrecos);

    ui::FlexGrid *MSFG = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label = nullptr;

    bool Cancela = true;
    // One flag per grid row (entry 0, the titles, unused), written by the recording.
    std::vector<bool> LinhasImprimir;

    bool Escolhida(int linha) const;

    void Ok_Click();
    void Cancelar_Click();
    void RegistaSeleccao();
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    void MSFG_MouseUp(int Button, int Shift, double x, double y);
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);

    // Opens the window by name over the rows (loaded without showing in direct printing) and
    // answers one flag per row, or nothing when the user cancelled.
    static std::optional<std::vector<bool>> Escolhe(const std::vector<ImprimirMapaComparativo::LinhaMapa> &linhas,
                                                    bool comPrecos);

private:
    void PintaLinha(int linha);

    std::vector<bool> m_escolhidas;
    std::vector<bool> m_capitulos;
    bool m_escolhe = true;   // the gesture under way chooses (else unchooses)
    bool m_cabecalho = false; // it began on the column titles
    std::unique_ptr<MolduraSeleccao> m_moldura;
};
