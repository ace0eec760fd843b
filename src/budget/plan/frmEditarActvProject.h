#pragma once

#include "common/ChildWindow.h"
#include "platform/office/ProjectPlan.h"

#include <vector>

class CommandB;
class QLabel;
class QPlainTextEdit;
class QScrollBar;

// The plan task tied to an article, edited in the plan the article list holds open: its
// method-statement notes, its duration in working days, and its resource quantities; the level
// bar walks up to the summary tasks above it and back down the same branch. The window writes
// into that plan only; the article list saves the plan afterwards when PlanoAlterado is set.
class frmEditarActvProject final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(office::ProjectPlan *pjApplication MEMBER pjApplication)
    Q_PROPERTY(qint64 ActvUniqueID MEMBER ActvUniqueID)
    Q_PROPERTY(bool PlanoAlterado MEMBER PlanoAlterado)

public:
    explicit frmEditarActvProject(QWidget *parent = nullptr);

    office::ProjectPlan *pjApplication = nullptr;
    qint64 ActvUniqueID = 0;
    bool PlanoAlterado = false;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QPlainTextEdit *RTBox = nullptr;
    QScrollBar *VScroll1 = nullptr; // outline level
    QScrollBar *VScroll2 = nullptr; // duration in days
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *EditarRecursos = nullptr;

    void Form_Load();
    void MostraTarefa();
    void VScroll1_Change();
    void VScroll2_Change();
    void Ok_Click();
    void Cancelar_Click();
    void EditarRecursos_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    office::PlanTask tarefaMostrada() const;

    bool m_carregada = false;
    bool ACarregar = false;
    bool DuracaoAlterada = false;
    int NivelInicial = 1;
    int NivelActual = 1;
    int DiasEscolhidos = 1; // the duration bar's days, as last moved at the tied task's level
    qint64 m_uidLigada = 0;
    // The task last shown at each outline level, so the bar comes back down the same branch.
    std::vector<qint64> CadeiaNiveis;
    // The notes as the shown task held them when shown: Ok writes the box only when it differs.
    QString m_notasMostradas;
};
