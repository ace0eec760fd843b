#pragma once

// Creates one entry of the price database's planning catalogue, a small modal dialog: a team
// (tiporecurso 100) or a planning resource of labour or equipment with its unit and unit price.
// It tells its opener what it made through IdNovoRegisto and TipoNovoRecurso; Cancelar, Esc and
// the close box make nothing. Writing needs the administrator mode of the price database.

#include "common/ChildWindow.h"

class CommandB;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmPlanoCapitulosCriarNovoEquipaRecurso final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(float tiporecurso MEMBER tiporecurso)

public:
    explicit frmPlanoCapitulosCriarNovoEquipaRecurso(QWidget *parent = nullptr);

    float tiporecurso = 1;

    QLabel *Label1 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    CommandB *EditarEquipa = nullptr;
    CommandB *CommandB1 = nullptr; // "Cancelar"
    CommandB *Ok = nullptr;        // "Sair": stores and closes

    void Form_Load();
    void Ok_Click();
    void CommandB1_Click();
    void EditarEquipa_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool equipa() const { return tiporecurso == 100; }
    bool m_carregado = false;
};
