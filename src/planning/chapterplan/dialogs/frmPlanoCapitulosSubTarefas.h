#pragma once

// The sub-tasks of one task of the chapter plan, kept in a modal dialog: the list of their texts,
// typed in place, a new sub-task at the end and the deletion of one. Opened from the value
// distribution it shows the task's payment profile instead, stored when the user leaves with
// Sair. Its opener sets the public properties before showing it; the dialog reads the list when
// it is first shown. A locked budget is shown and every write refused before anything is written.

#include "common/grid/JanelaGrelha.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/RegistoSubTarefas.h"

#include <QDate>

#include <vector>

class CommandB;
class QGroupBox;
class QLabel;
class QRadioButton;

class frmPlanoCapitulosSubTarefas final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qlonglong tarefaID MEMBER tarefaID)
    Q_PROPERTY(QString nometarefa MEMBER nometarefa)
    Q_PROPERTY(QDate datainiciotarefa MEMBER datainiciotarefa)
    Q_PROPERTY(QDate dataconclusaotarefa MEMBER dataconclusaotarefa)
    Q_PROPERTY(qlonglong duracaotarefa MEMBER duracaotarefa)
    Q_PROPERTY(QDate datainiciomaistarde MEMBER datainiciomaistarde)
    Q_PROPERTY(int distribuicao_pagamentos MEMBER distribuicao_pagamentos)
    Q_PROPERTY(bool planodepagamentos MEMBER planodepagamentos)
    Q_PROPERTY(int PlaneamentoID MEMBER PlaneamentoID)

public:
    explicit frmPlanoCapitulosSubTarefas(QWidget *parent = nullptr);

    qlonglong tarefaID = 0;
    QString nometarefa;
    QDate datainiciotarefa, dataconclusaotarefa, datainiciomaistarde;
    qlonglong duracaotarefa = 0;
    int distribuicao_pagamentos = 0;
    bool planodepagamentos = false;
    int PlaneamentoID = 0;

    CommandB *Inserir = nullptr;
    CommandB *CommandB1 = nullptr; // "Eliminar"
    CommandB *Sair = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option[5] = {};

    void Form_Load();
    Q_INVOKABLE void Actualizar();
    void Inserir_Click();
    // Deletes the current sub-task after asking, with its links, resources and purchase links.
    void CommandB1_Click();
    // Stores the payment profile chosen (payment-profile mode), then closes.
    void Sair_Click();
    // The grid's keys and the edit box's commit, as the kit runs them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;

protected:
    void MSFG_KeyPress(int &KeyAscii) override;
    // The typed text into every row from the edit row to the selection row, in one transaction.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;
    // The text column takes the grid's width.
    void Form_Resize() override;

private:
    // Whether the budget may be written; says why not (506) when it may not.
    bool PodeGravar();
    void AvisaFalha(const std::exception &erro);
    qint64 IdLinha(int linha) const;

    // Tells why a save was not done and shows the stored sub-tasks; true when it was saved.
    bool AvisaGravacao(const db::SaveResult &gravado);

    planning::TabelasPlano m_tabelas;
    std::vector<planning::SubTarefaLista> m_lista; // the sub-tasks as last read, which a save compares with
    bool m_carregado = false;
    bool m_valida = false;
    bool m_bloqueado = false;
};
