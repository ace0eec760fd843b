#pragma once

#include "indicators/data/Scorecard.h"
#include "indicators/quality/JanelaIndicadores.h"

class QCheckBox;

// The firm's balanced scorecard ("Indicadores Globais"): the perspectives with their objectives
// and indicators, the current year's goals, one column per month coloured against the goals of
// its year, and the month's global classification; read only. The four-month view sums the months
// up in groups of four, always from the monthly values of the last build.
class frmControleEmpresa final : public JanelaIndicadores
{
    Q_OBJECT

public:
    explicit frmControleEmpresa(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "Ver todas as colunas"
    QCheckBox *Check2 = nullptr; // "Indicadores a 4 Meses (Obj. do SGQ)"
    QCheckBox *Check3 = nullptr; // "Mostrar apenas ano atual e anterior"

    Q_INVOKABLE void load();
    Q_INVOKABLE void Copiar();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    int construcoes() const { return m_construcoes; }

protected:
    void CarregaFlexGrid() override;
    bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;

private:
    void CarregaIndicadoresGlobais();
    void FormataGrelha();
    void MostraQuatroMeses();

    Scorecard::Tabela m_tabela;
    bool m_carregada = false;
    int m_construcoes = 0;
};
