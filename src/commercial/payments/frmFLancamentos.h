#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

// The supplier documents of the current year as journal entries, built once as the window
// opens: a line's net amount on the debit or the credit side, its VAT on the same side, the
// site as cost centre. It only reads.
class frmFLancamentos final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colData = 4, colVencimento = 5, colDescritivo = 6, colDebito = 7, colCredito = 8, colCentro = 9, colIva = 10 };

    explicit frmFLancamentos(QWidget *parent = nullptr);

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    // The selected block, tab-separated, one line a row; nothing while a cell is being typed.
    Q_INVOKABLE void Copiar();
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
};
