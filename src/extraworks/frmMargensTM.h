#pragma once

#include "budget/analysis/frmMargens.h"

// The budget's margins by cost class weighed over the lines of one extra-works proposal: its cost
// of each resource type and of its direct prices, and on "Aplicar" each line's margin from its
// own composition, with the six multipliers kept as the budget's. A new window per opening, modal
// over the proposal's list; the opener sets TMId before it is shown.
class frmMargensTM final : public frmMargens
{
    Q_OBJECT
    Q_PROPERTY(qint64 TMId MEMBER TMId)

public:
    explicit frmMargensTM(QWidget *parent = nullptr);

    qint64 TMId = 0;

protected:
    qint64 Proposta() const override { return TMId; }
};
