#pragma once

// The planning resources of one task of the chapter plan, kept in a modal dialog: the task's
// labour and equipment on the left with their quantities and permanent flags, the price
// database's teams and resources on the right, imported one by one or a team at a time. The same
// dialog creates and deletes teams and resources of the price database, only in its
// administrator mode. Its opener sets the public properties before showing it; the dialog reads
// both lists when it is first shown. A locked budget is shown and every write to it refused
// before anything is written.

#include "common/grid/JanelaGrelha.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/RegistoEquipas.h"

#include <QDate>

class CommandB;
class QLabel;
class QScrollBar;
class QToolButton;

class frmPlanoCapitulosEquipas final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qlonglong tarefaID MEMBER tarefaID)
    Q_PROPERTY(bool Tarefa_subtarefa MEMBER Tarefa_subtarefa)
    Q_PROPERTY(QString nometarefa MEMBER nometarefa)
    Q_PROPERTY(QDate datainiciotarefa MEMBER datainiciotarefa)
    Q_PROPERTY(int PlaneamentoID MEMBER PlaneamentoID)

public:
    explicit frmPlanoCapitulosEquipas(QWidget *parent = nullptr);

    qlonglong tarefaID = 0;
    bool Tarefa_subtarefa = false;
    QString nometarefa;
    QDate datainiciotarefa; // kept for the opener; the dialog does not read it
    int PlaneamentoID = 0;

    ui::FlexGrid *MSFG2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QToolButton *Image1 = nullptr;
    CommandB *CommandB1 = nullptr; // "Eliminar": off the task
    CommandB *Inserir = nullptr;
    CommandB *InserirEquipa = nullptr;
    CommandB *CommandB2 = nullptr; // "Eliminar": out of the price database
    CommandB *Sair = nullptr;
    QScrollBar *VScroll1 = nullptr;
    // "msfg" or "msfg2": the grid that last had the focus, the one the wheel scrolls.
    QString GrelhaActiva = QStringLiteral("msfg");

    void Form_Load();
    Q_INVOKABLE void Actualizar();
    // Imports the current row of the price database's list into the task: a team whole, or
    // every resource of the selected rows.
    void Image1_Click();
    void MSFG2_DblClick();
    void CommandB1_Click();
    void CommandB2_Click();
    // Creates a resource (equipa false) or a team through the creation dialog.
    void Inserir_Click(bool equipa);
    void VScroll1_Change(int valor);
    void MouseWheel(int keys, int rotation, int x, int y) override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_EnterCell() override;
    using JanelaGrelha::TXT_LostFocus;

protected:
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void MSFG_GotFocus() override;
    // The typed quantity into every row from the edit row to the selection row, in one go.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;
    void Form_Resize() override;

private:
    bool PodeGravar();
    void AvisaFalha(const std::exception &erro);
    qint64 IdLinha(int linha) const;
    bool LinhaEquipa(int linha) const;
    // Stores one quantity on the task's resources of the grid rows given, then reloads.
    void GravaQuantidade(const std::vector<int> &linhas, qint64 quantidade);
    // Tells why a save was not done; true when it was saved.
    bool AvisaGravacao(const db::SaveResult &gravado);
    void InsereEquipa(qint64 equipa);
    // Both lists again, with the price database's list back on its row and the focus on it.
    void RecarregaNaLinha(int linha);
    // The spin bar over the current quantity cell, hidden elsewhere; reinicia puts it back to 0
    // (a new cell) without changing the quantity.
    void ColocaBarra(bool reinicia = true);
    void LigaGrelha2();
    void ActualizaComandos();

    planning::TabelasPlano m_tabelas;
    std::vector<planning::RecursoDaTarefa> m_recursosTarefa; // the task's resources as last read, which a save compares with
    bool m_carregado = false;
    bool m_bloqueado = false;
    int m_ValorAnteriorBarra = 0;
};
