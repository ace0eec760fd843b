#pragma once

#include "reports/JanelaResumoAutos.h"

// The summary of the measurement-file editor: the lines of the open measurement file, for the
// report the editor shows. One at a time, over the whole work area.
class frmResumoAutos final : public JanelaResumoAutos
{
    Q_OBJECT

public:
    explicit frmResumoAutos(QWidget *parent = nullptr) : JanelaResumoAutos(QStringLiteral("frmResumoAutos"), parent) {}

protected:
    std::vector<LinhaAuto> LeLinhas() override;
    bool LinhasDoOrcamento() const override { return true; }
    QString LegendaTotalAutos(int n) const override;
    void Posiciona() override;
};
