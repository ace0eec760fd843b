#pragma once

#include "commercial/suppliers/CommercialListWindow.h"

class QCheckBox;

// The supplier documents: all of them, the last entered first, or only those still to pay,
// oldest first. "Ver PDF" marks the documents that have a PDF file, and a double click on the
// mark opens it; Shift+K recalculates the paid marks.
class frmFFornecimentos final : public CommercialListWindow
{
    Q_OBJECT

public:
    enum Coluna { colTipo = 1, colNumero = 2, colFornecedor = 4, colNome = 5, colAnulada = 16, colPdf = 17, colPago = 18 };

    explicit frmFFornecimentos(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "Ver PDF"
    QCheckBox *Check2 = nullptr; // "ver apenas faturas a pagamento"
    CommandB *NovaFatura = nullptr;
    CommandB *CommandB2 = nullptr; // "Efetuar Pagamento"
    CommandB *CommandB1 = nullptr; // "Conta Corrente"

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    void MSFG_DblClick() override;
    void NovaFatura_Click();
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    void Form_Resize() override;
};
