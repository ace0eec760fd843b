#pragma once

#include "indicators/data/IndicadoresDividas.h"
#include "indicators/quality/JanelaIndicadores.h"

// "Dívidas Clientes e Fornecedores": the debts and the average receipt and payment periods month
// by month under the current year's goals of area "pagamentos"; read only.
class frmControlePagMensal final : public JanelaIndicadores
{
    Q_OBJECT

public:
    explicit frmControlePagMensal(QWidget *parent = nullptr);

    CommandB *ListaFornec = nullptr;

    Q_INVOKABLE void load();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void Procurar();
    void ListaFornec_Click();

protected:
    void CarregaFlexGrid() override;
    bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void showEvent(QShowEvent *evento) override;

private:
    void DestacaColunas();

    bool m_carregada = false;
};
