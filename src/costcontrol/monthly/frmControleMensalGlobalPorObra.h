#pragma once

#include "costcontrol/data/ResultadosAnuais.h"
#include "costcontrol/sheet/ListaObra.h"

class CommandB;
class QLabel;
class QScrollBar;

// The yearly results per work: one row per work with its year-to-date result at the end of each
// month of the chosen year, and eight rows of monthly totals below them. The data source (the own
// commercial tables or the outside program's postings) is the one of the menu that opened the
// window: opening it again from the other menu reloads it in that one. A double-click on a work
// opens its monthly results.
class frmControleMensalGlobalPorObra final : public ListaObra
{
    Q_OBJECT
    Q_PROPERTY(bool ModoControloCustos READ modoControloCustos WRITE defineModoControloCustos)

public:
    enum { ColObra = 1, ColJaneiro = 2, NumColunas = 25 };

    explicit frmControleMensalGlobalPorObra(QWidget *parent = nullptr);

    bool modoControloCustos() const { return m_modoProprio; }
    void defineModoControloCustos(bool modo);

    CommandB *Ok = nullptr;
    CommandB *AlterarDiferimento = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *soma = nullptr;

    const ResultadosAnuais::Resultado &resultado() const { return m_resultado; }
    int anoCarregado() const { return m_anoCarregado; }
    // How many loads ran (each reload counts once).
    int cargas() const { return m_cargas; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void Procurar();

    void VScroll1_Change(int valor);
    void AlterarDiferimento_Click();
    void Ok_Click();
    // A release of the mouse on the header of column coluna.
    void CliqueCabecalho(int coluna);
    void OrdenaColuna(int coluna);
    // Opens the monthly results of the work on row linha; null on any other row.
    ChildWindow *AbreObra(int linha);

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;

private:
    void Form_Load();
    void CarregaFlexGrid();
    void MostraGrelha();
    void EscreveDiferimento();

    bool m_carregada = false;
    bool m_emCarregamento = false;
    bool m_modoProprio = false;
    bool m_modoDefinido = false;
    int m_anoCarregado = 0;
    int m_colunaOrdenada = 0;
    int m_sentido = 1;
    int m_cargas = 0;
    ResultadosAnuais::Resultado m_resultado;
    std::vector<int> m_ordem; // the works in the order shown
};
