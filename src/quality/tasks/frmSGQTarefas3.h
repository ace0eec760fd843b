#pragma once

#include "common/grid/JanelaGrelha.h"
#include "costcontrol/data/UtilizadoresControlo.h"

class CommandB;

// The people responsible for the tasks: the account each logs on with, the name the tasks name,
// the address the reminders go to and the colour of the person's rows, edited in place. A typed
// value fills the edited column of every selected row in one write; an account another person
// has, or a colour component that is not a whole number from 0 to 255, is refused. Only a user
// with the company right writes here, checked at opening and at each write.
class frmSGQTarefas3 final : public JanelaGrelha
{
    Q_OBJECT

public:
    explicit frmSGQTarefas3(QWidget *parent = nullptr);

    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    void Inserir_Click();
    void Eliminar_Click();
    void Ok_Click();

    const std::vector<UtilizadoresControlo::Utilizador> &pessoas() const { return m_lista; }

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;

private:
    bool PodeGravar();

    bool m_iniciada = false;
    std::vector<UtilizadoresControlo::Utilizador> m_lista;
};
