#pragma once

#include "common/ChildWindow.h"
#include "hr/data/CalculoFerias.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>

#include <optional>

class CommandB;
class QCheckBox;
class QLabel;
class QLineEdit;
namespace ui {
class FlexGrid;
}

// One employee's vacation year by year, from his admission to next year, with the totals taken
// and entitled. Only the name can be changed here; Ok ("Sair") writes it.
class frmACEditar2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 FuncionarioID READ FuncionarioID WRITE setFuncionarioID)

public:
    explicit frmACEditar2(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr; // name
    QLabel *Text2 = nullptr;    // admission date
    QLabel *Text3 = nullptr;    // exit date
    QLabel *Label3 = nullptr;
    QCheckBox *Check1 = nullptr; // active
    QCheckBox *Check2 = nullptr; // site director
    QCheckBox *Check3 = nullptr; // worker
    ui::FlexGrid *MSFG = nullptr;
    QLabel *Label5 = nullptr; // total taken
    QLabel *Label6 = nullptr; // total entitled
    CommandB *Ok = nullptr;

    qint64 FuncionarioID() const { return m_id; }
    // Reads the employee and fills the table.
    void setFuncionarioID(qint64 id);
    void Ok_Click();
    const CalculoFerias::Resumo &resumo() const { return m_resumo; }

private:
    void CarregaFeriasAnos();

    qint64 m_id = 0;
    std::optional<db::LoadedRecord> m_registo; // the name as read; none when the employee was not there
    CalculoFerias::Resumo m_resumo;
};
