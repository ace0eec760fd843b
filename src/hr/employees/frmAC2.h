#pragma once

#include "common/grid/JanelaGrelha.h"
#include "hr/data/FolhaDiaria.h"

#include <QDate>

#include <memory>
#include <vector>

class CommandB;
class QComboBox;
class QLabel;

namespace print {
class PrintSurface;
}

// The daily allowance sheet of one employee for one month: a row a day, on which the site,
// the departure and the arrival are picked and the day's percentage and amount follow, with the
// month's total beside Ok. It is a work sheet kept nowhere: it opens empty and closing it drops
// it; it prints as the employee's allowance sheet. Several may be open at once.
class frmAC2 final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColData = 1, ColObra = 2, ColSaida = 3, ColChegada = 4, ColPercentagem = 5, ColValor = 6 };

    explicit frmAC2(QWidget *parent = nullptr);
    ~frmAC2() override;

    QComboBox *Combo1 = nullptr; // the hours
    QComboBox *Combo2 = nullptr; // the sites
    QLabel *Label1 = nullptr;    // the month
    QLabel *soma = nullptr;      // the month's total
    CommandB *Ok = nullptr;
    CommandB *UserControl11 = nullptr; // print
    std::unique_ptr<print::PrintSurface> Doc;

    QString EsteNome;
    qint64 estefuncionario = 0;
    QDate estadata;

    // The sheet of an employee's month: the days, the hours and the sites offered.
    void Abre(qint64 funcionario, const QString &nome, const QDate &mes);

    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    Q_INVOKABLE void Procurar();

    // The evaluation of the current row and the month's total.
    void CalculaLinha();
    void Combo1_Click(int indice);
    void Combo2_Click(int indice);
    void UserControl11_Click();

    const std::vector<FolhaDiaria::Dia> &dias() const { return m_dias; }
    qint64 total() const;

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    using JanelaGrelha::MSFG_KeyPress;

protected:
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void TXT_LostFocus() override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaJanela();
    void CarregaFlexGrid();
    void mostraLinha(int linha);
    void colocaLista(QComboBox *lista);
    FolhaDiaria::Dia *dia(int linha);

    std::vector<FolhaDiaria::Dia> m_dias;
    qint64 m_diaria = 0;
    QString m_copiado;
};
