#pragma once

#include "costcontrol/sheet/frmControlefornecVGN.h"

// The purchase orders of one work with their negotiation gain, and the work's total gain below
// the grid. Opened from the work's cost sheet without waiting; several can be open, one per
// work. It keeps its size between openings.
class frmControlefornecVGNObra final : public frmControlefornecVGN
{
    Q_OBJECT
    Q_PROPERTY(QString estaobra MEMBER estaobra)

public:
    explicit frmControlefornecVGNObra(QWidget *parent = nullptr);

    QString estaobra;

    QLabel *LabelVGN = nullptr;
    QLabel *soma = nullptr;

protected:
    std::vector<GanhoNegociacao::Encomenda> LeEncomendas(db::Database &base) override;
    void MostraTotais() override;
    void LePastas() override;
    void Form_Load() override;
    void closeEvent(QCloseEvent *evento) override;
    void MSFG_SelChange() override;

private:
    bool m_tamanhoGuardado = false;
};
