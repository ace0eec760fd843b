#pragma once

#include "planning/sitetasks/windows/JanelaTarefas.h"

class QCheckBox;

// The leaner site task list that ties each task to a requirement of the firm's list
// (requisitos.txt in the control folder): no ordering, areas, stamps or delays. A window of its
// own, a new one per opener, who sets obra ("todas" or a site) and dirobra before it shows.
class frmControleComprasAcoes2 final : public JanelaTarefas
{
    Q_OBJECT

public:
    enum Coluna {
        ColId = 0, ColObra = 1, ColData = 2, ColRequisito = 3, ColDescricao = 4, ColLimite = 5, ColResponsavel = 6,
        ColConcluida = 7, ColEmail = 8, NumColunas = 10
    };

    explicit frmControleComprasAcoes2(QWidget *parent = nullptr);
    ~frmControleComprasAcoes2() override;

    QCheckBox *Check1 = nullptr; // show the done tasks
    CommandB *UserControl11 = nullptr;

    bool Form_Load() override;
    void CarregaFlexGrid() override;
    Q_INVOKABLE void Procurar();
    void Combo1_Click(int indice);
    void Combo2_Click(int indice);
    void Combo4_Click(int indice);
    void Combo5_Click(int indice);
    void Calendar1_Click(const QDate &dia);
    void Inserir_Click();

    using JanelaGrelha::TXT_LostFocus;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_DblClick() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;

private:
    void montaJanela();
    void CarregaObras();
    void CarregaRequisitos();
    // True when the save went through; otherwise says why and shows the tasks as stored.
    bool avisaGravacao(const db::SaveResult &r);
    bool gravaCampo(int linha, ListaTarefas::Campo campo, const db::Value &valor);
    void criaTarefa(const QString &obra);
};
