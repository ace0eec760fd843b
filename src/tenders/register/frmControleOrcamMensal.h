#pragma once

#include "common/grid/JanelaGrelha.h"
#include "tenders/data/IndicadoresMensaisOrcamentos.h"

#include <vector>

class CommandB;
class QLabel;

// "Orçamentos - Indicadores Mensais": the tender indicators of process PR01, one row per month
// with a dated tender, under the goal rows; the December rows in bold. Read-only. A double-click
// on a month opens its tenders (awarded ones from the award columns, the proposals otherwise).
// With apenascabecalhos set before it loads, only the titles are written.
class frmControleOrcamMensal final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(bool apenascabecalhos MEMBER apenascabecalhos)

public:
    static constexpr int LinhasFixas = 7;

    explicit frmControleOrcamMensal(QWidget *parent = nullptr);

    bool apenascabecalhos = false;
    CommandB *Ok = nullptr;
    QLabel *soma = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Copiar();

    void CarregaFlexGrid();
    void ColoreColunas();
    void Ok_Click();
    // The month rows shown, grid row LinhasFixas + i being Linhas()[i].
    const std::vector<IndicadoresMensaisOrcamentos::Linha> &Linhas() const { return m_linhas; }

    void MSFG_DblClick() override;
    void MSFG_SelChange() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;

private:
    void Form_Load();

    std::vector<IndicadoresMensaisOrcamentos::Linha> m_linhas;
    bool m_carregada = false;
    bool m_aCarregar = false;
};
