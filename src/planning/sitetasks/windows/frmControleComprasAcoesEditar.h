#pragma once

#include "common/ChildWindow.h"

#include <QDate>

class CommandB;
class QGroupBox;
class QLabel;
class QRadioButton;

// The state of one site task: open or done, and for a done task its conclusion date and how far
// its objective was reached. It keeps no data: the caller gives it the task's state and reads
// the answer once it closes, modal through the dialog host.
class frmControleComprasAcoesEditar final : public ChildWindow
{
    Q_OBJECT

public:
    struct Estado
    {
        bool concluida = false;
        int tipo = 1;   // 1 achieved, 2 partly achieved, 3 not achieved
        QDate data;     // the conclusion date
        bool alterada = false; // the user chose an option
    };

    explicit frmControleComprasAcoesEditar(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *Option1 = nullptr; // open
    QRadioButton *Option2 = nullptr; // done
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QRadioButton *Option5 = nullptr;
    QLabel *Label1 = nullptr; // the conclusion date
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    // Shows the task's state: a done task with its type (1 when it has none) and date (today
    // when it has none).
    void Form_Load(const Estado &estado);
    // What the dialog answers: after Aceitar the state chosen; after Cancelar, Esc or the close
    // box the state it was given, with alterada false.
    Estado resultado() const;
    bool aceite() const { return m_aceite; }

    void Option1_Click();
    void Option2_Click();
    void Ok_Click();
    void Cancelar_Click();

private:
    Estado m_entrada;
    Estado m_saida;
    QDate m_dataMostrada;
    bool m_aceite = false;
    bool m_alterada = false;
};
