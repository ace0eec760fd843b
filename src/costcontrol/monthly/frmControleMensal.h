#pragma once

#include "costcontrol/data/ResultadosMensais.h"
#include "costcontrol/sheet/ListaObra.h"

class CommandB;
class QLabel;

// The cost results of one site month by month: credits, debits with labour, equipment and
// indirect costs, cumulated, the industrial cost ratio and credits minus debits, under the
// deferral days. The window keeps the site and the data source it was opened with: reloads and
// the month lists use them, whatever site is current later. A double-click on a month opens the
// list of its documents.
class frmControleMensal final : public ListaObra
{
    Q_OBJECT
    Q_PROPERTY(QString obra READ obra WRITE setObra)

public:
    enum Coluna {
        ColId = 0, ColData = 1, ColCreditosAcum = 2, ColDebitosAcum = 3, ColFaturacao = 4, ColDebitos = 5,
        ColCustoIndustrial = 6, ColAutosTM = 7, ColCD = 16, ColIndiretos = 19, ColMaoObra = 20, ColEquipamentos = 21,
        ColMaoObraAcum = 24, NumColunas = 25
    };

    explicit frmControleMensal(QWidget *parent = nullptr);

    // The site shown; empty takes the current site when the window loads. Setting another site
    // on a loaded window shows that site's months.
    QString obra() const { return m_obra; }
    void setObra(const QString &obra);

    CommandB *Ok = nullptr;
    CommandB *AlterarDiferimento = nullptr;
    CommandB *Saldos = nullptr;
    QLabel *Label5 = nullptr;

    const ResultadosMensais::Resultado &resultado() const { return m_resultado; }
    int colunaOrdenada() const { return m_colunaOrdenada; }
    int sentidoOrdenacao() const { return m_sentido; }

    // The sum of a selection of several rows of one column in the main window's label; hidden for
    // any other selection.
    static void MostraSomaSeleccao(const ui::FlexGrid &grelha);

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void Procurar();

    void AlterarDiferimento_Click();
    void Ok_Click();
    // A release of the mouse on the header of column coluna.
    void CliqueCabecalho(int coluna);
    void OrdenaColuna(int coluna);
    // Opens the list of the documents of the month on row linha.
    ChildWindow *AbreMes(int linha);

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;

private:
    void Form_Load();
    void CarregaFlexGrid();
    void ColoreColunasEditaveis();
    void EscreveDiferimento();
    void AjustaBotao();

    bool m_carregada = false;
    bool m_emCarregamento = false;
    bool m_modoProprio = true;
    QString m_obra;
    int m_colunaOrdenada = 0;
    int m_sentido = 1;
    ResultadosMensais::Resultado m_resultado;
};
