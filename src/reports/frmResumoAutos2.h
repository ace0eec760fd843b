#pragma once

#include "reports/JanelaResumoAutos.h"

// The summary of the report editor kept in the budget file: the lines of its reference's table.
class frmResumoAutos2 final : public JanelaResumoAutos
{
    Q_OBJECT

public:
    explicit frmResumoAutos2(QWidget *parent = nullptr) : JanelaResumoAutos(QStringLiteral("frmResumoAutos2"), parent) {}

protected:
    std::vector<LinhaAuto> LeLinhas() override;
    bool LinhasDoOrcamento() const override;
    QString LegendaTotalAutos(int n) const override;
    void Posiciona() override;
};
