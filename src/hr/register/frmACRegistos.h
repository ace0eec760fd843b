#pragma once

#include "common/grid/JanelaGrelha.h"
#include "hr/data/RegistoMes.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <vector>

class CommandB;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;

// The labour register: for one month, a row per employee of the view with his days of the pay
// period (hours by site or absence codes), days worked, hours, overtime, absences, the year's
// vacation and the amount to receive, with the month's totals. The month steps one at a time;
// the views list the workers or the non-workers. Only a user with the HR right opens it, and
// only on a personnel database it could open and bring up to date (Form_Load); every use of its
// menu item makes a new one. Everything it shows comes from RegistoMes.
class frmACRegistos final : public JanelaGrelha
{
    Q_OBJECT

public:
    explicit frmACRegistos(QWidget *parent = nullptr);
    ~frmACRegistos() override;

    QLabel *Label1 = nullptr; // the month shown
    QLabel *Label2 = nullptr; // the month's hours
    QLabel *Label3 = nullptr; // the month's salaries
    QScrollBar *VScroll1 = nullptr; // the month stepper
    QRadioButton *Option1 = nullptr; // workers
    QRadioButton *Option2 = nullptr; // by site
    QRadioButton *Option3 = nullptr; // non-workers
    QCheckBox *Check1 = nullptr; // every site, not only the active ones
    QComboBox *Combo1 = nullptr; // sites, laid over a day for entry
    QComboBox *Combo2 = nullptr; // codes and hours, laid over a day for entry
    CommandB *Ok = nullptr;
    CommandB *CopiarClipboard = nullptr;
    CommandB *ImprimirSalarios = nullptr;

    // The first day of the month shown: the window's only month state.
    QDate MesActual;
    struct SiglaObraEntrada
    {
        QString obra;
        QString sigla;
    };
    // One per site of Combo1, blank item not counted.
    std::vector<SiglaObraEntrada> SiglasObras;
    db::Database BdAjudasCusto;
    double TotalHorasMes = 0;
    double TotalSalariosMes = 0; // the amounts as shown, added
    std::vector<RegistoMes::SalarioFuncionario> Salarios;

    // The opening: the HR right, the control folder, the personnel database brought up to date,
    // the current month. False, with the user told, when the window may not or cannot open.
    bool Form_Load();

    // Rebuilds the month shown in the view chosen: day columns, lists and employees.
    Q_INVOKABLE void Actualizar();

    void EscreveCabecalhoDias();
    void CarregaComboObras();
    void CarregaComboCodigos();
    void CarregaRegistos();
    // A site's abbreviation; the code is trimmed in place.
    static QString SiglaObra(QString &obra);

    void VScroll1_Change(int posicao);
    void Option1_Click();
    void Option3_Click();
    void Check1_Click();
    void Ok_Click();

    RegistoMes::Vista vista() const;
    // The month as last loaded.
    const RegistoMes::Mes &mes() const { return m_mes; }

protected:
    void Form_Resize() override;
    void MSFG_DblClick() override;
    void showEvent(QShowEvent *evento) override;

private:
    void montaJanela();
    void mostraFuncionario(int linha, const RegistoMes::Funcionario &f);
    bool abreBase();

    RegistoMes::Mes m_mes;
    int m_ultimaPosicao = 100;
    bool m_avisouObras = false;
};
