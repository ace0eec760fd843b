#pragma once

// The two small choices of the task dialog: one of the plan's purchases to attach to a task, one
// of its tasks to move a purchase to. Each is a modal window its opener fills in, runs through
// the dialog host and reads back; the choice is a UID, 0 when nothing was chosen.

#include "common/ChildWindow.h"

class CommandB;
class QComboBox;
class QLabel;

// What both pickers share: the question, the name it is about, the list and the two buttons.
class SeletorPlano : public ChildWindow
{
    Q_OBJECT

public:
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr; // the names, each with its UID as item data
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Ok_Click();
    void Cancelar_Click();

protected:
    SeletorPlano(const QString &formName, const QString &titulo, const QString &pergunta);
    void showEvent(QShowEvent *evento) override;
    // Fills Label2 and Combo1 from the active plan.
    virtual void Carrega() = 0;
    virtual void DefineEscolha(qlonglong uid) = 0;

private:
    bool m_carregado = false;
};

// "Adicionar Compra Existente": every purchase of the plan, those already on the task included.
class frmPlanoSemanal3 final : public SeletorPlano
{
    Q_OBJECT
    Q_PROPERTY(qlonglong t MEMBER t)
    Q_PROPERTY(qlonglong recursoselecionadoID MEMBER recursoselecionadoID)

public:
    frmPlanoSemanal3();
    qlonglong t = 0;                    // in: the task's UID
    qlonglong recursoselecionadoID = 0; // out: the purchase's UID

protected:
    void Carrega() override;
    void DefineEscolha(qlonglong uid) override { recursoselecionadoID = uid; }
};

// "Selecionar Tarefa": every task of the plan, summaries and the edited task included.
class frmPlanoSemanal4 final : public SeletorPlano
{
    Q_OBJECT
    Q_PROPERTY(qlonglong R MEMBER R)
    Q_PROPERTY(qlonglong tarefaselecionadaID MEMBER tarefaselecionadaID)

public:
    frmPlanoSemanal4();
    qlonglong R = 0;                   // in: the purchase's UID
    qlonglong tarefaselecionadaID = 0; // out: the task's UID

protected:
    void Carrega() override;
    void DefineEscolha(qlonglong uid) override { tarefaselecionadaID = uid; }
};
