#pragma once

#include "budget/categories/frmPrecosDirectos.h"

// The direct-price categories with the totals of one extra-works proposal's lines. The categories
// are the re-budgeting set's, shared by every proposal: renaming, adding and removing change them
// for all, and a category stays while any line of any proposal or any re-budgeting article uses
// it. The discount reprices this proposal's lines alone. A new window per opening, modal over the
// proposal's list; the opener sets TMId before it is shown.
class frmPrecosDiretosTM final : public frmPrecosDirectos
{
    Q_OBJECT
    Q_PROPERTY(qint64 TMId MEMBER TMId)

public:
    explicit frmPrecosDiretosTM(QWidget *parent = nullptr);

    qint64 TMId = 0;

    // The printout of the categories lists the budget's own window: nothing prints from here.
    void Imprimir() override {}
    bool OperacaoOferecida(const QByteArray &nome) const override;
    // Ctrl+2 leads nowhere: the window is modal over the proposal's list.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    TabelasOrcamento::Conjunto Conjunto() const override { return TabelasOrcamento::Conjunto::TrabalhosMais; }
    qint64 Proposta() const override { return TMId; }
};
