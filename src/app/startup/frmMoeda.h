#pragma once

#include <QDialog>

class CommandB;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The language and display-currency dialog. Picking a language puts it in force at once (the
// text table answers in it from then on), also when the dialog is then cancelled; the currency
// changes only when the dialog is confirmed.
class frmMoeda final : public QDialog
{
    Q_OBJECT

public:
    explicit frmMoeda(QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QGroupBox *Moeda = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Form_Load();
    void CarregaLinguagens();
    void Combo1_Click();
    void Ok_Click();
    void Cancelar_Click();

private:
    QButtonGroup *m_opcoes = nullptr;
    bool m_aCarregar = false;
};
