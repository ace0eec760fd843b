#pragma once

#include "common/grid/JanelaGrelha.h"
#include "platform/office/ProjectPlan.h"

#include <set>
#include <vector>

class CommandB;

// The resource assignments of one plan task, their quantities edited in the grid's column 3 and
// written into the open plan at Ok, by each assignment's UID and only for the rows edited. Esc,
// Cancelar and the close box write nothing.
class frmEditarActvProjRec final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(office::ProjectPlan *pjApplication MEMBER pjApplication)
    Q_PROPERTY(qint64 EstaTarefa MEMBER EstaTarefa)
    Q_PROPERTY(bool PlanoAlterado MEMBER PlanoAlterado)

public:
    explicit frmEditarActvProjRec(QWidget *parent = nullptr);

    office::ProjectPlan *pjApplication = nullptr;
    qint64 EstaTarefa = 0;
    bool PlanoAlterado = false;

    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Form_Load();
    void CarregaRecursos();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void registar() {}
    void Ok_Click();
    void Cancelar_Click();
    // Esc in the grid is Cancelar; other keys go to the kit.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    // A quantity typed into column 3: kept in the grid until Ok, refused when not a number.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

protected:
    void Form_Resize() override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_carregada = false;
    // The assignments' UIDs as loaded, row by row: Ok writes nothing when the task's changed.
    std::vector<qint64> m_uids;
    std::set<int> m_editadas;
};
