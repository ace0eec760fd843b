#pragma once

#include "reports/JanelaSelecaoAutos.h"

// The articles of the measurement-file editor's report to print: one row per row of its grid, as
// it shows them, each paired with its line by ID. Those measured in the report shown and those
// stored as chosen for it (Selecao<n>) open chosen, with the chapters and parent articles above
// them. A press toggles a row. "Aceitar" hands the choice to the printout (LinhasImprimir) and
// stores the marks that changed; "Cancelar" and the close box store nothing and leave Cancela set.
class frmSeleccionarAutos final : public JanelaSelecaoAutos
{
    Q_OBJECT

public:
    explicit frmSeleccionarAutos(QWidget *parent = nullptr);

    // Toggles the current row.
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);

protected:
    void CarregaLinhas() override;
    bool GravaSelecao() override;

private:
    void PintaLinha(int r, bool porToque);
};
