#pragma once

#include "common/ChildWindow.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace db {
class Database;
}

class CommandB;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

// Creates one activity (tiporecurso 100) or one resource of a type (0 to 4) in the budget or in
// the price database, in the table set of the picker that opened it, and hands it back in
// IdNovoRegisto (0 when nothing was created), TipoNovoRecurso (a resource's type) and
// NomeNovoRegisto (the chosen group's name). "Editar atividade" creates the activity and opens
// its composition at once. Closing by the title bar is Cancel.
class frmInserirRecursoCriaiNovo final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString grupoi MEMBER grupoi)
    Q_PROPERTY(float tiporecurso MEMBER tiporecurso)
    Q_PROPERTY(bool TMais MEMBER TMais)
    Q_PROPERTY(bool ActividadeDeOrcamento MEMBER ActividadeDeOrcamento)

public:
    explicit frmInserirRecursoCriaiNovo(QWidget *parent = nullptr);

    QString grupoi;
    float tiporecurso = 0;
    bool TMais = false;
    bool ActividadeDeOrcamento = true;

    QFrame *Frame1 = nullptr;
    std::array<QRadioButton *, 5> Option1{};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr; // name
    QLineEdit *Text2 = nullptr; // unit
    QLineEdit *Text3 = nullptr; // unit price, display currency
    CommandB *EditarActv = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    // True when a record was created (and the dialog closed).
    bool Ok_Click();
    void Cancelar_Click();
    void EditarActv_Click();
    void Option1_Click(int indice);
    // Evaluates the price box and shows the result; false when the text cannot be read (told).
    bool Text3_LostFocus();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void Form_Load();
    void CarregaGrupos();
    bool Actividade() const { return tiporecurso == 100; }
    db::Database &Base() const;
    QString Tabela() const;
    // Adds the record; its ID, or 0 when it was not written (the user was told why).
    qint64 CriaRegisto();

    std::vector<std::pair<qint64, QString>> m_grupos;
    bool m_carregada = false;
    bool m_fechada = false;
};
