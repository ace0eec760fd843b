#pragma once

#include "common/grid/JanelaGrelha.h"
#include "hr/data/EntradaDias.h"
#include "hr/data/RegistoMes.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class CommandB;
namespace print {
class PrintSurface;
}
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
    // The months whose pay period this window wrote a day of: each is posted to the sites when
    // the window leaves the month shown or closes, and only then.
    QSet<QDate> MesesAlterados;
    double TotalSalariosMes = 0; // the amounts as shown, added
    std::vector<RegistoMes::SalarioFuncionario> Salarios;
    // The print preview the salary map is drawn on.
    std::unique_ptr<print::PrintSurface> Doc;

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
    void Option2_Click();
    void Check1_Click();
    void Ok_Click();

    // Posts the changed months' labour costs to the sites; a failure is said and the window goes on.
    void LancaCustosMaoObra();
    // The view "por obra": a row per site with its hours, trips and lodging.
    void CarregaHorasPorObra();
    // The name, the counters and the pay period's days as plain text on the clipboard.
    void Copiar();
    // Finds an employee by name: the main window's find command.
    Q_INVOKABLE void Procurar();
    // The salary map of the month: the non-workers, then the workers, in one document.
    void ImprimirSalarios_Click();
    QString TextoCopia() const;
    void Combo1_Click();
    void Combo2_Click();
    // The grid's keys: Ctrl+P, then the typing of the vacation right (column 15).
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;
    // What the tooltip over a day cell says.
    QString DicaCelula(const QString &texto) const;

    RegistoMes::Vista vista() const;
    // The month as last loaded.
    const RegistoMes::Mes &mes() const { return m_mes; }

protected:
    void Form_Resize() override;
    void MSFG_DblClick() override;
    void MSFG_EnterCell() override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaJanela();
    void mostraFuncionario(int linha, const RegistoMes::Funcionario &f);
    bool abreBase();
    // The employee of a grid row, 0 for none.
    qint64 idLinha(int linha) const;
    QDate dataColuna(int coluna) const;
    // Writes an employee's days in one go and notes their months; false, the user told, on failure.
    // A day refused (changed or deleted meanwhile) is said, and the month shown again as stored.
    bool gravaDias(qint64 id, std::vector<EntradaDias::Dia> dias);
    const RegistoMes::Funcionario *funcionario(qint64 id) const;
    bool gravaEscolha(qint64 id, const QDate &dia, const QString &horas, const QString &obra);
    void escondeListas();
    // A choice in the sites list (obras) or in the hours and codes list.
    void escolheLista(bool obras);
    // Opens a window by name, modal, with one property set; false when it is not part of the
    // program (the user told) or could not be made.
    bool abreModal(const QString &forma, const char *propriedade, const QVariant &valor);
    void voltaACelula(qint64 id, int coluna);

    RegistoMes::Mes m_mes;
    int m_ultimaPosicao = 100;
    bool m_avisouObras = false;
};
