#pragma once

#include "common/ChildWindow.h"
#include "quality/data/DadosTarefas.h"

class CommandB;
class QRadioButton;

// Whether a task was carried out in one month of one year (for one work, on site-direction
// tasks). Opening only reads; "Sair" writes the state when the user changed it; Esc and the close
// box write nothing. The opener sets IDTarefa, ano, Mes (0 for January) and, for a work, estaobra.
class frmSGQTarefas4 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 IDTarefa MEMBER IDTarefa)
    Q_PROPERTY(int ano MEMBER ano)
    Q_PROPERTY(int Mes MEMBER Mes)
    Q_PROPERTY(QString estaobra MEMBER estaobra)

public:
    // The site-direction form ("frmSGQTarefas8") marks per work.
    explicit frmSGQTarefas4(EsquemaQualidade::Vista vista, QWidget *parent = nullptr);

    qint64 IDTarefa = 0;
    int ano = 0;
    int Mes = 0;
    QString estaobra;

    QRadioButton *Executada = nullptr;   // "Tarefa Executada"
    QRadioButton *PorExecutar = nullptr; // "Tarefa por Executar"
    CommandB *Ok = nullptr;              // "Sair"

    void Ok_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();

    EsquemaQualidade::Vista m_vista;
    bool m_iniciada = false;
    std::optional<DadosTarefas::MarcaMes> m_lida; // the mark shown at opening; nothing when it could not be read
};
