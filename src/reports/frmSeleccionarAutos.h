#pragma once

#include "common/ChildWindow.h"
#include "reports/SelecaoAutos.h"

#include <QPointer>

#include <vector>

class CommandB;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

// The articles of the measurement-file editor's report to print: one row per row of its grid, as
// it shows them, each paired with its line by ID. Those measured in the report shown and those
// stored as chosen for it (Selecao<n>) open chosen, with the chapters and parent articles above
// them. A press toggles a row. "Aceitar" hands the choice to the printout (LinhasImprimir) and
// stores the marks that changed; "Cancelar" and the close box store nothing and leave Cancela set.
class frmSeleccionarAutos final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QObject *frm_Autos READ janelaAutos WRITE setJanelaAutos)
    Q_PROPERTY(bool Cancela MEMBER Cancela)

public:
    explicit frmSeleccionarAutos(QWidget *parent = nullptr);

    QPointer<QObject> frm_Autos;
    bool Cancela = true;

    QObject *janelaAutos() const { return frm_Autos; }
    void setJanelaAutos(QObject *janela) { frm_Autos = janela; }

    // Fills the grid from the editor (once); in direct-print mode stores the offered choice at once.
    Q_INVOKABLE void Form_Load();
    void CarregaArtigos();
    Q_INVOKABLE void Ok_Click();
    Q_INVOKABLE void Cancelar_Click();
    // Toggles the current row.
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);
    bool Escolhida(int r) const;

    ui::FlexGrid *MSFG = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    // Stores the choice; false (the user told) when the file could not be written, the printout
    // then going on with the choice all the same.
    bool GravaSelecao();
    void PintaLinha(int r, bool porToque);
    void AjustaColunas();
    int NumeroAuto() const;

    std::vector<SelecaoAutos::Linha> m_linhas; // row r at r - 1
    bool m_carregada = false;
};
