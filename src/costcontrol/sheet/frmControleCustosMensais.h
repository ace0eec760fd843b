#pragma once

#include "costcontrol/data/ControloCustosCompras.h"
#include "costcontrol/sheet/ListaObra.h"

class CommandB;

// The credits and debits of the budget's purchase cost control month by month, with each month's
// difference and the running balance. Modal over the cost control; it only reads.
class frmControleCustosMensais final : public ListaObra
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColMes = 1, ColCreditos = 2, ColDebitos = 3, ColDiferenca = 4, ColSaldo = 5, NumColunas = 7 };

    explicit frmControleCustosMensais(QWidget *parent = nullptr);

    CommandB *Ok = nullptr;

    // A month's label: "s/data" for the undated invoices and those up to 1980.
    static QString TextoMes(const std::optional<QDate> &mes);

    Q_INVOKABLE void Procurar();
    void CarregaValoresMensais();

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;

private:
    bool m_carregada = false;
};
