#pragma once

// One task of the site's plan, edited in a modal dialog: its progress, observations and
// preparation, and its purchases (resources marked "c"), which can be created, attached, moved to
// another task and taken off it. Every purchase change is saved in the plan at once and stays,
// whatever button closes the dialog; the typed fields are written by "Aceitar" only. The opener
// sets uniqueID before showing it and, after it returns, reloads when PlanoSemanalAlterado is set.

#include "common/ChildWindow.h"
#include "platform/office/ProjectPlan.h"

#include <functional>
#include <optional>

class CommandB;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;

namespace ui {
class FlexGrid;
}

class frmPlanoSemanal2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qlonglong uniqueID MEMBER uniqueID)
    Q_PROPERTY(bool capitulodecompras MEMBER capitulodecompras)

public:
    frmPlanoSemanal2();

    qlonglong uniqueID = 0;
    // The purchases of the task's subtasks, three levels down, are listed too.
    bool capitulodecompras = false;

    QLabel *Label4 = nullptr;  // name
    QLabel *Label6 = nullptr;  // start
    QLabel *Label8 = nullptr;  // finish
    QLabel *Label10 = nullptr; // duration in days
    QLabel *Label2 = nullptr;  // percent complete
    QSlider *Slider1 = nullptr;
    ui::FlexGrid *MSFG = nullptr;
    QPlainTextEdit *Text1 = nullptr; // observations
    QLineEdit *Text2 = nullptr;      // preparation
    QCheckBox *Check1 = nullptr;     // preparation done
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *novacompra = nullptr;
    CommandB *CommandB1 = nullptr; // attach an existing purchase
    CommandB *CommandB2 = nullptr; // move a purchase to another task
    CommandB *eliminarcompra = nullptr;

    void CarregaTarefa();
    // The purchase list only: what a purchase change reloads, the typed fields kept.
    void CarregaCompras();
    bool GravaTarefa();
    void Ok_Click();
    void Cancelar_Click();
    void Slider1_Change();
    void NovaCompra_Click();
    void CommandB1_Click();
    void CommandB2_Click();
    void eliminarcompra_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    // The plan and the task, or nothing after telling the user there is no plan.
    office::ProjectPlan *Plano();
    office::PlanTask Tarefa();
    // Runs a change of the plan and saves it; false after telling the user why.
    bool Altera(const std::function<bool(office::ProjectPlan &)> &alteracao);
    void CarregaLinhaCompra(const office::ProjectPlan &plano, qint64 recurso);
    // The UID of the purchase in the list's current row; nothing on the title row.
    std::optional<qint64> CompraSeleccionada() const;
    void LargurasColunas();
    // Runs a picker with its input member set; its output member, 0 when nothing was chosen.
    static qint64 Escolhe(const QString &seletor, const char *entrada, qint64 valor, const char *saida);

    bool m_carregado = false;
    // The task's boxes as they were filled from the plan: a save writes what differs from them,
    // while the plan still holds them.
    struct TarefaLida
    {
        int percentagem = 0;
        QString obs, preparacao;
        bool feita = false;
    };
    std::optional<TarefaLida> m_lida;
};
