#pragma once

#include "reports/JanelaSelecaoAutos.h"

// The lines of the report editor (frm_Autos) to print: one row per row of its grid, as it shows
// them, those measured in the report shown, those stored as chosen for it (Selecao<n>) and their
// chapters offered chosen. A drag from an unchosen row chooses every row it covers, one from a
// chosen row un-chooses them. Ok stores the choice in LinhasImprimir and, by line ID, in the
// report table; Cancelar and the close box store nothing and leave Cancela set. Loaded in
// direct-print mode it stores the offered choice at once.
class frmSelecionarAutos2 final : public JanelaSelecaoAutos
{
    Q_OBJECT

public:
    explicit frmSelecionarAutos2(QWidget *parent = nullptr);

    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    void MSFG_MouseUp(int Button, int Shift, double x, double y);
    // The end of a drag over rows de..ate, begun on row inicio.
    void Arrasta(int inicio, int de, int ate);

protected:
    void CarregaLinhas() override;
    // Stores the choice; false (the user told) when the report table could not be written, the
    // printout then going on with the choice all the same.
    bool GravaSelecao() override;

private:
    using LinhaSeleccao = SelecaoAutos::Linha;

    void PintaLinha(int r);
    QString Tabela() const;

    bool ModoSelecao = true;
    int m_inicioArrasto = -1;
};
