#pragma once

#include "purchasing/orders/frmNotaEncomendaEditar2.h"

// The editor of the firm's clause templates for the orders of site supplies, kept in the
// cost-control database; opened, modeless, from the cost-control settings. It makes the table
// with its default texts the first time it opens. It has no award-value texts, and its opening
// text shows only for a subcontract. A file it cannot write leaves the texts read-only.
class frmNotaEncomendaEditar final : public frmNotaEncomendaEditar2
{
    Q_OBJECT

public:
    explicit frmNotaEncomendaEditar(QWidget *parent = nullptr);

protected:
    void Form_Load() override;
    bool GravaModelos() override;
    void ModeloMostrado() override;

private:
    bool m_soLeitura = false;
};
