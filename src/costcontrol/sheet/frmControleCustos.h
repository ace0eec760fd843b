#pragma once

#include "common/grid/JanelaGrelha.h"
#include "costcontrol/data/ControloCustosCompras.h"

class CommandB;

// "Controle de Custos": the job's client invoicing and labour costs set against every purchase
// of the open budget, with what each has invoiced, its awarded and its budgeted values; the four
// totals go to the main window's status strip. A press at the centre of an amount opens that
// line's invoices; "Nova Compra" makes a purchase; "Valores Mensais" shows the months.
class frmControleCustos final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(double TotalCreditos READ TotalCreditos)
    Q_PROPERTY(double TotalDebitos READ TotalDebitos)
    Q_PROPERTY(double TotalAdjudicacoes READ TotalAdjudicacoes)
    Q_PROPERTY(double TotalOrcamentado READ TotalOrcamentado)
    Q_PROPERTY(qlonglong NRegistos READ NRegistos)

public:
    enum Coluna {
        ColId = 0, ColTipo = 1, ColDescricao = 2, ColCreditos = 3, ColDebitos = 4, ColAdjudicacao = 5, ColOrcamentado = 6,
        ColCompra = 7, ColEmpresa = 8, NumColunas = 9
    };
    // How near an amount column's centre, in twips, a press opens the invoices and the hand shows.
    static constexpr int ZonaFaturas = 200;
    static constexpr int ZonaMao = 300;

    // Brings the budget's map tables up to date first; none when they cannot be (the user told).
    static ChildWindow *Abre();
    explicit frmControleCustos(QWidget *parent = nullptr);

    CommandB *Ok = nullptr;
    CommandB *NovaCompra = nullptr;
    CommandB *VMensais = nullptr;

    double TotalCreditos() const { return m_controlo.totalCreditos; }
    double TotalDebitos() const { return m_controlo.totalDebitos; }
    double TotalAdjudicacoes() const { return m_controlo.totalAdjudicacoes; }
    double TotalOrcamentado() const { return m_controlo.totalOrcamentado; }
    qlonglong NRegistos() const { return qlonglong(m_controlo.linhas.size()); }
    const ControloCustosCompras::Controlo &controlo() const { return m_controlo; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();

    void Ok_Click();
    void NovaCompra_Click();
    void VMensais_Click();
    // Opens the invoices of the line on row linha; false when the row has none.
    bool MostraFaturas(int linha);
    // Whether a press at x (twips, grid coordinates) over column coluna opens its invoices, and
    // whether the pointer there shows the hand.
    bool NaZonaFaturas(int coluna, double x) const;
    bool NaZonaMao(int coluna, double x) const;

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;

private:
    void CarregaFlexGrid();
    void PreencheLinha(int r, const ControloCustosCompras::Linha &l);
    bool sobreLinhas(double y) const;

    ControloCustosCompras::Controlo m_controlo;
    bool m_carregada = false;
};
