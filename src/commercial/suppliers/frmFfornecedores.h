#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

class QCheckBox;

// The firm's suppliers: each one's balance (what it invoiced, what was paid, what is owed), or
// the register's data. From here a supplier is created or opened, and its current account or a
// new payment started. A filter by name keeps the view chosen, balances included.
class frmFfornecedores final : public JanelaListaComercial
{
    Q_OBJECT

public:
    explicit frmFfornecedores(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "Saldos de Fornecedores"
    CommandB *NovoFornecedor = nullptr;
    CommandB *CommandB1 = nullptr; // "Conta Corrente"
    CommandB *CommandB2 = nullptr; // "Efetuar Pagamento"

    // Opens on the ledger made ready; false when the window must not open.
    bool Form_Load();
    void Carrega(const QString &filtro) override;
    // The selected block without the formatted amounts (their plain neighbours carry them).
    Q_INVOKABLE void Copiar();
    void NovoFornecedor_Click();
    void MSFG_DblClick() override;
    void CommandB1_Click();
    void CommandB2_Click();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    void Form_Resize() override;

private:
    // The data dialog over the supplier of that code (0: a new one) under that caption.
    void AbreDados(qint64 codigo, const QString &titulo);
    // The supplier window of that form for the current row, when the row is a supplier's.
    void AbreDoFornecedor(const QString &forma, bool pagamento);
};
