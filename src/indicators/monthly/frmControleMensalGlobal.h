#pragma once

#include "common/grid/JanelaGrelha.h"
#include "indicators/data/IndicadoresMensaisObras.h"

class CommandB;
class QCheckBox;

// The firm's monthly indicators over all works: one row per month under the goal rows, from the
// firm's own client documents (the cost-control view) or from the outside program's postings
// (the quality system's view). The window keeps the source of the menu that opened it; a figure
// opens the documents, works, awarded works or complaints behind it.
class frmControleMensalGlobal final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(bool ModoControloCustos READ modoControloCustos WRITE defineModoControloCustos)
    Q_PROPERTY(bool apenascabecalhos MEMBER apenascabecalhos)

public:
    explicit frmControleMensalGlobal(QWidget *parent = nullptr);

    bool modoControloCustos() const { return m_modoProprio; }
    void defineModoControloCustos(bool modo);
    // Stop after the column titles (a caller that reads the titles only).
    bool apenascabecalhos = false;

    CommandB *Ok = nullptr;
    CommandB *AlterarDiferimento = nullptr;
    CommandB *ListaFornec = nullptr;
    CommandB *Saldos = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label5 = nullptr;

    const IndicadoresMensaisObras::Resultado &resultado() const { return m_resultado; }
    int cargas() const { return m_cargas; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Copiar();

    void Ok_Click();
    void AlterarDiferimento_Click();
    void Check1_Click();
    void ListaFornec_Click();
    void Saldos_Click();
    // Opens what lies behind the cell (linha, coluna); null when nothing does.
    ChildWindow *AbreCelula(int linha, int coluna);

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;

private:
    void CarregaFlexGrid();
    void CarregaFlexGridLedgora(const IndicadoresMensaisObras::Pedido &pedido);
    void MostraMeses();
    void ColoreGrelha();
    void EscreveDiferimento();
    void AjustaBotoes();

    bool m_carregada = false;
    bool m_emCarregamento = false;
    bool m_aCarregar = false;   // the months are being read
    bool m_fecharNoFim = false; // a close came during the load
    bool proprias() const;
    bool m_modoProprio = false;
    bool m_modoDefinido = false;
    int m_cargas = 0;
    IndicadoresMensaisObras::Resultado m_resultado;
};
