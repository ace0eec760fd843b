#pragma once

#include "common/grid/JanelaGrelha.h"
#include "suppliers/data/IndicadoresPS02.h"

class CommandB;
class QCheckBox;
class QLabel;
namespace Metas {
class GoalStore;
}

// The quality system's purchases and subcontracting indicators (PS02): one row per month with the
// supplier classifications, the purchases and their negotiation gain, each with its year to date,
// under the current year's goals, the month cells coloured against them. A double-click on a
// month's figure opens the list behind it. The table itself comes from IndicadoresPS02, which the
// windows that need its figures call directly.
class frmControleFornecClassif final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(bool apenascabecalhos MEMBER apenascabecalhos)

public:
    explicit frmControleFornecClassif(QWidget *parent = nullptr);

    // Headers only: the goal rows stay empty and no file is opened.
    bool apenascabecalhos = false;

    QCheckBox *Check1 = nullptr;
    CommandB *UserControl11 = nullptr; // "Listar Fornecedores"
    CommandB *cmdMetas = nullptr; // the goals editor
    CommandB *Ok = nullptr;
    QLabel *soma = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void CarregaFlexGrid();

    void Check1_Click();
    void UserControl11_Click();
    void cmdMetas_Click();
    void Ok_Click();
    // Whether the goals editor can be opened from here now.
    static bool MetasDisponiveis();

    // The months shown, grid row PrimeiraLinhaMes + k being Quadro().linhas[k].
    const IndicadoresPS02::Quadro &Quadro() const { return m_quadro; }

    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;

private:
    void Form_Load();
    void EscreveMetas(const Metas::GoalStore &metas);
    void ActualizaMetas();
    // Opens the list of a month behind a figure, modally.
    void AbreDetalhe(const QString &forma, int linha, int tipo);

    IndicadoresPS02::Quadro m_quadro;
    bool m_carregada = false;
    bool m_emCarregamento = false;
    bool m_tamanhoGuardado = false;
};
