#pragma once

#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/sheet/ListaObra.h"

class CommandB;

// Every stock posting of the outside program by date, so that one posted against the wrong site
// can be found. A double-click asks for the new site (checked among the outside program's sites)
// and, if wanted, a new date, then shows the posting and the change to make: the outside
// program's tables are only read here, the change is made in that program.
class frmControleCorrigirStocks final : public ListaObra
{
    Q_OBJECT

public:
    explicit frmControleCorrigirStocks(QWidget *parent = nullptr);

    CommandB *Ok = nullptr;

    const LancamentosLedgora::TabelaLancamentos &lancamentos() const { return m_lancamentos; }

    Q_INVOKABLE void Actualizar();
    // The correction of the posting on row linha.
    void Corrige(int linha);

protected:
    void showEvent(QShowEvent *evento) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_DblClick() override;

private:
    void CarregaFlexGrid();

    bool m_carregada = false;
    QString m_pasta;
    LancamentosLedgora::TabelaLancamentos m_lancamentos;
};
