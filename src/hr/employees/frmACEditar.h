#pragma once

#include "common/ChildWindow.h"
#include "hr/data/CalculoFerias.h"
#include "hr/data/LinhaMostrada.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>

#include <optional>

class CommandB;
class QCheckBox;
class QLabel;
class CalendarioCaixa;
class QLineEdit;
class QScrollBar;
namespace ui {
class FlexGrid;
}

// One employee's record (name, dates, pay, flags) with his vacation account of one year, worked
// out from the labour register. Opened modal with FuncionarioID set; Ok ("Sair") writes the
// record, any other way of closing writes nothing.
class frmACEditar final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 FuncionarioID READ FuncionarioID WRITE setFuncionarioID)

public:
    explicit frmACEditar(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr; // name
    QLineEdit *Text2 = nullptr; // admission date
    QLineEdit *Text3 = nullptr; // exit date
    CalendarioCaixa *Calendar1 = nullptr; // under the admission date
    CalendarioCaixa *Calendar2 = nullptr; // under the exit date
    QLineEdit *Text4 = nullptr; // net monthly pay
    QLineEdit *Text5 = nullptr; // hourly value
    QCheckBox *Check1 = nullptr; // active
    QCheckBox *Check2 = nullptr; // site director
    QCheckBox *Check3 = nullptr; // worker
    QCheckBox *Check5 = nullptr; // twelfths
    QLabel *Label3 = nullptr;    // the exit date's label
    QLabel *Label4 = nullptr;    // the year
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;    // the days taken before 2017
    QScrollBar *VScroll1 = nullptr;
    ui::FlexGrid *MSFG = nullptr;
    CommandB *Command1 = nullptr; // the yearly summary
    CommandB *Command2 = nullptr; // how the vacation is worked out
    CommandB *Command3 = nullptr; // the days taken before 2017
    CommandB *Ok = nullptr;

    qint64 FuncionarioID() const { return m_id; }
    // Reads the employee and works out the current year.
    void setFuncionarioID(qint64 id);

    // The year shown: held between 2010 and the current year.
    void VScroll1_Change(int ano);
    void Check1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command1_Click();
    // Writes the record and closes; refused, naming the field, while a date is not valid or would
    // leave days already recorded outside the employment.
    void Ok_Click();
    // Works the shown year out again from the boxes' dates.
    void CalculaFerias();

    const CalculoFerias::Ano &ano() const { return m_ano; }

private:
    // Whether those dates leave days of the employee's records outside his employment, which the
    // month's register would no longer show: the user is told which, and nothing is saved.
    bool EscondeDiasRegistados(const QDate &admissao, const std::optional<QDate> &saida);
    // The boxes as the user sees them: what a save compares with the boxes as loaded.
    struct Mostrado
    {
        QString nome, admissao;
        bool activo = true;
        QString saida;
        bool duodecimos = false, dirobra = false, operario = false;
        QString vliquido, vhora;
    };
    Mostrado mostrado() const;
    std::optional<QDate> saidaGuardada() const;
    QDate fim() const;
    db::Database base(db::Database::Mode modo) const;

    qint64 m_id = 0;
    std::optional<db::LoadedRecord> m_registo; // the record as read; none when it was not there
    LinhaMostrada::Lida m_antes2017;           // the days taken before 2017, as read
    Mostrado m_mostrado;
    int m_anoMostrado = 0;
    std::optional<QDate> m_saida; // as stored: none for an active employee
    CalculoFerias::Ano m_ano;
};

// A date typed in a record box: dd/mm/yyyy (or d/m/yyyy, dashes or dots), nothing otherwise.
std::optional<QDate> LeDataFuncionario(const QString &texto);
