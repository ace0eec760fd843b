#pragma once

#include "common/grid/JanelaGrelha.h"
#include "costcontrol/data/CustosMaoObraMes.h"

#include <QDate>

#include <optional>

class CommandB;
class QCheckBox;
class QLabel;
class QScrollBar;

// The labour and equipment costs of every site for one month, one row per site: hours, trips and
// lodgings with their unit prices, the month's labour and equipment cost, the site's totals over
// every month and its marks. The user types into the month's rows (from 2015 on), one value into
// several selected rows at once, steps between months up to the current one and imports the
// month's hours from the labour register. The register window is the same grid on the sites
// within their term, with fewer marks and no import.
class frmCustosMaoObra final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum class Variante { Custos, Registo };
    enum Coluna {
        ColId = 0, ColObra = 1, ColHoras = 2, ColPrecoHora = 3, ColTotalHoras = 4, ColDeslocacoes = 5, ColPrecoDeslocacao = 6,
        ColTotalDeslocacoes = 7, ColAlojamentos = 8, ColPrecoAlojamento = 9, ColTotalAlojamentos = 10, ColCustoMaoObra = 11,
        ColEquipamento = 12, ColMaoObraTotal = 13, ColEquipamentoTotal = 14, NumColunas = 25
    };
    // Cells of the months from this year on are typed into and coloured.
    static constexpr int PrimeiroAnoEditavel = 2015;

    explicit frmCustosMaoObra(Variante variante = Variante::Custos, QWidget *parent = nullptr);

    CommandB *Ok = nullptr;
    CommandB *Importar = nullptr; // the monthly costs only
    QCheckBox *Check1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLabel *Label2 = nullptr; // the month
    QLabel *Label3 = nullptr; // the month's labour total
    QLabel *Label4 = nullptr; // the month's equipment total

    // A day of the month shown.
    QDate DataMes;
    int PosicaoMes = 100;

    Variante variante() const { return m_variante; }
    const CustosMaoObraMes::Mes &mes() const { return m_mes; }
    // The figure a column shows and takes; none for a column the user cannot type into.
    std::optional<CustosMaoObraMes::Campo> campoDaColuna(int coluna) const;
    bool mesEditavel() const { return DataMes.year() >= PrimeiroAnoEditavel; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void Procurar();

    void Ok_Click();
    void Importar_Click();
    void VScroll1_Change(int posicao);

protected:
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void Form_Load();
    // The month read into the grid; on aberta when given (the save's own, whose commit said the
    // reads ahead when leiturasDitas).
    void CarregaFlexGrid(db::Database *aberta = nullptr, bool leiturasDitas = false);
    void EscreveLinha(int r, const CustosMaoObraMes::Linha &l);
    void ColoreColunasEditaveis();
    void EscreveMes();
    bool colunaRecusada(int coluna) const;
    // The typed text as the figure's stored value; none (the user told) when it cannot be one.
    std::optional<db::Value> LeValor(CustosMaoObraMes::Campo campo, const QString &texto) const;

    Variante m_variante;
    CustosMaoObraMes::Regras m_regras;
    CustosMaoObraMes::Mes m_mes;
    bool m_carregada = false;
    bool m_semBase = false; // the cost-control database could not be opened: nothing to show
};
