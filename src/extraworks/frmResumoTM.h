#pragma once

#include "budget/analysis/frmResumo.h"

// One extra-works proposal summed up by chapter: the budget summary over the proposal's lines,
// priced on the re-budgeting set. A new window per opening, modal over the proposal's list; the
// opener sets TMId before it is shown. "Ir para artigo" and Ctrl+2 close it and hand the chosen
// heading's ID back in IrParaId, for the list to make that line current.
class frmResumoTM final : public frmResumo
{
    Q_OBJECT
    Q_PROPERTY(qint64 TMId MEMBER TMId)
    Q_PROPERTY(qint64 IrParaId READ irParaId)

public:
    explicit frmResumoTM(QWidget *parent = nullptr);

    qint64 TMId = 0;
    qint64 irParaId() const { return m_irParaId; }

    // Closes on the target row's heading, handing its ID back; nothing on the header row.
    void IrParaArtigo() override;
    // The summary printout lists the budget's own summary: nothing prints from here.
    void Imprimir() override {}
    bool OperacaoOferecida(const QByteArray &nome) const override;
    // Ctrl+2 goes back to the list on the current row's heading.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    ResumoCapitulos LeResumo() override;

private:
    qint64 m_irParaId = 0;
};
