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

// The lines of the report editor (frm_Autos) to print: one row per row of its grid, as it shows
// them, those measured in the report shown, those stored as chosen for it (Selecao<n>) and their
// chapters offered chosen. A drag from an unchosen row chooses every row it covers, one from a
// chosen row un-chooses them. Ok stores the choice in LinhasImprimir and, by line ID, in the
// report table; Cancelar and the close box store nothing and leave Cancela set. Loaded in
// direct-print mode it stores the offered choice at once.
class frmSelecionarAutos2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QObject *frm_Autos READ janelaAutos WRITE setJanelaAutos)
    Q_PROPERTY(bool Cancela MEMBER Cancela)

public:
    explicit frmSelecionarAutos2(QWidget *parent = nullptr);

    QPointer<QObject> frm_Autos;
    bool Cancela = true;

    QObject *janelaAutos() const { return frm_Autos; }
    void setJanelaAutos(QObject *janela) { frm_Autos = janela; }

    // Fills the grid from the editor (once); in direct-print mode stores the choice at once.
    Q_INVOKABLE void Form_Load();
    // Stores the choice; false (the user told) when the report table could not be written, the
    // printout then going on with the choice all the same.
    bool GravaSelecao();
    void Ok_Click();
    void Cancelar_Click();
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    void MSFG_MouseUp(int Button, int Shift, double x, double y);
    // The end of a drag over rows de..ate, begun on row inicio.
    void Arrasta(int inicio, int de, int ate);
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
    using LinhaSeleccao = SelecaoAutos::Linha;

    void CarregaLinhas();
    void PintaLinha(int r);
    // Column widths as shares of the grid's width; the measuring label as wide as the descriptions.
    void AjustaColunas();
    QString Tabela() const;
    int NumeroAuto() const;

    std::vector<LinhaSeleccao> m_linhas; // row r at r - 1
    bool ModoSelecao = true;
    int m_inicioArrasto = -1;
    bool m_carregada = false;
};
