#pragma once

#include "commercial/data/ClientesExternos.h"
#include "commercial/suppliers/JanelaListaComercial.h"

// The outside program's clients, by number, each with what it was invoiced less its credit notes
// ("Crédito"), what it paid ("Débito") and the difference ("Saldo"); a client's current account
// opens from its row. It only reads: a table that cannot be read is said and the list stays
// empty until Actualizar.
class frmFclientes final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colCodigo = 1, colNome = 2, colCredito = 15, colDebito = 17, colSaldo = 19 };

    explicit frmFclientes(QWidget *parent = nullptr);

    CommandB *CommandB1 = nullptr; // "Conta Corrente"

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    // The name and the unformatted amounts of the selected block.
    Q_INVOKABLE void Copiar();
    void CommandB1_Click();
    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
};
