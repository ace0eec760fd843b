#pragma once

// The purchases of one task of the chapter plan, a modal dialog: the task's purchases (the plan's
// copies) on the left, typed in place or stepped by a week with the lead-time spin, and the price
// database's purchases on the right, attached to the task with the arrow or a double-click. The
// plan's copies are written by their IDs; a locked budget refuses every write before anything is
// written. Creating and deleting the price database's purchases needs its administrator mode.

#include "common/grid/JanelaGrelha.h"
#include "planning/schedule/RegistoComprasTarefa.h"

class CommandB;
class QLabel;
class QScrollBar;
class QToolButton;

class frmPlanoCapitulosCompras final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(int PlaneamentoID MEMBER PlaneamentoID)
    Q_PROPERTY(qlonglong tarefaID MEMBER tarefaID)
    Q_PROPERTY(bool Tarefa_subtarefa MEMBER Tarefa_subtarefa)
    Q_PROPERTY(QString nometarefa MEMBER nometarefa)

public:
    enum Coluna { ColId = 0, ColGrupo, ColCompra, ColPrazoConsulta, ColPrazoCompra, NumColunas };

    explicit frmPlanoCapitulosCompras(QWidget *parent = nullptr);

    int PlaneamentoID = 0;
    qlonglong tarefaID = 0;
    bool Tarefa_subtarefa = false;
    QString nometarefa;

    ui::FlexGrid *MSFG2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QToolButton *Image1 = nullptr;
    CommandB *CommandB1 = nullptr; // "Eliminar compra": off the task
    CommandB *Inserir = nullptr;   // a new purchase of the price database
    CommandB *CommandB2 = nullptr; // "Eliminar Compra da BD"
    CommandB *Sair = nullptr;
    QScrollBar *VScroll1 = nullptr;

    void Form_Load();
    Q_INVOKABLE void Actualizar();
    // Attaches the price database's rows from the current one to the selection's end.
    void Image1_Click();
    void CommandB1_Click();
    void CommandB2_Click();
    void Inserir_Click();
    void VScroll1_Change(int valor);
    void MSFG_EnterCell() override;
    using JanelaGrelha::MSFG_KeyDown;
    using JanelaGrelha::TXT_LostFocus;

protected:
    // The typed text into the edited field of every selected purchase, by ID, in one go.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;

private:
    void CarregaFlexGrid();
    void ColocaSpin();
    bool PodeGravar();
    void Falha(const std::exception &erro);
    // Tells why a save was not done and shows the stored purchases; true when it was saved.
    bool AvisaGravacao(const db::SaveResult &gravado);
    planning::IdNo tarefa() const { return {tarefaID, Tarefa_subtarefa}; }

    planning::TabelasPlano m_tabelas;
    std::vector<planning::CompraPlano> m_tarefa, m_base;
    bool m_carregado = false;
};
