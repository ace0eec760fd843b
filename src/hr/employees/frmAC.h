#pragma once

#include "common/grid/JanelaGrelha.h"
#include "hr/data/AjudasMes.h"
#include "platform/db/Database.h"

#include <QDate>

#include <memory>
#include <optional>
#include <vector>

class CommandB;
class QCheckBox;
class QLabel;
class QScrollBar;

namespace print {
class PrintSurface;
}

// The employees of the firm with the travel allowance each is given in one month: the value is
// typed in the list, floored to quarter days of the daily amount. Employees are added, deleted
// and opened in their record from here. Only a user with the HR right opens it; every use of
// its menu item makes a new one.
class frmAC final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColNome = 1, ColAdmissao = 2, ColSaida = 3, ColValor = 4, ColLinha = 5, ColDirObra = 6 };

    explicit frmAC(QWidget *parent = nullptr);
    ~frmAC() override;

    QLabel *Label1 = nullptr; // the month shown
    QScrollBar *VScroll1 = nullptr;
    QCheckBox *Check1 = nullptr; // every employee, whatever his dates
    CommandB *Ok = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *UserControl11 = nullptr; // print the month's allowances
    CommandB *UserControl12 = nullptr; // the daily sheet of one employee
    std::unique_ptr<print::PrintSurface> Doc;

    // The first day of the month shown.
    QDate estadata;
    db::Database BdAjudasCusto;

    // The HR right, the personnel database brought up to date, the current month. False, the
    // user told, when the window may not or cannot open.
    bool Form_Load();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();

    void VScroll1_Change(int posicao);
    void Inserir_Click();
    void Eliminar_Click();
    void Ok_Click();
    // Asks whether every employee or the current one, and prints their allowance sheets.
    void UserControl11_Click();
    // The daily allowance sheet of the current row's employee.
    void UserControl12_Click();
    // The allowance sheets of the visible rows with a value from primeira to ultima, each
    // checked against the register's days; printed when imprime is set.
    void CalculaAjudasMes(int primeira, int ultima, bool imprime);

    const std::vector<AjudasMes::Funcionario> &funcionarios() const { return m_lista; }
    // Esc in the grid closes the window; any other key goes to the grid kit.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;
    void MSFG_DblClick() override;

protected:
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaJanela();
    qint64 idLinha(int linha) const;
    // The employee's days away of the month when his value fits his register days on sites
    // with allowances; nothing, the user told, when it does not or they cannot be read.
    std::optional<AjudasMes::DiasAjudas> VerificaDias(const AjudasMes::Funcionario &f, qint64 diaria);
    std::optional<qint64> diaria();

    std::vector<AjudasMes::Funcionario> m_lista;
    int m_ultimaPosicao = 100;
};
