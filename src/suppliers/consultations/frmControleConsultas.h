#pragma once

#include "suppliers/consultations/JanelaConsultas.h"

class FileLV;
class QLabel;

// The register of the price consultations of the open budget while it is being prepared: its
// lines in blocks, each opened by a line carrying the specialty; a request places its suppliers
// in the specialty's block, or opens a new block. Beside the grid, the budget's quotations
// folder ("3.Cotações", beside the budget's folder) and, on a press on a specialty or supplier
// cell, the folder of that name below it; its files open as documents. One window for the menu.
class frmControleConsultas final : public JanelaConsultas
{
    Q_OBJECT

public:
    explicit frmControleConsultas(QWidget *parent = nullptr);

    FileLV *FileLV1 = nullptr;
    QLabel *Label7 = nullptr;
    CommandB *pasta = nullptr;

    // The quotations folder and the folder last asked for (existing or not).
    QString PastaCotacoes() const { return m_pastaCotacoes; }
    QString PastaSeleccionada() const { return m_pastaSeleccionada; }

    // One blank line at the current row; the line there and those below move down.
    void Inserir_Click() override;
    void pasta_Click();
    // Shows the folder a cell names (the quotations folder for an empty one).
    void CarregaPasta(const QString &nome);
    void FileLV1_DblClick();

    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    RegistoConsultas::Colocacao ColocaPedido(const PedidoCotacao::ResultadoConsulta &resultado) const override;
    QString AvisoSemLinhas() const override;

private:
    QString m_pastaCotacoes;
    QString m_pastaSeleccionada;
};
