#pragma once

// The chapter-plan window: the budget's own plan (PlaneamentoID 0) or a saved plan version N, as
// a grid of the chapters with their sub-tasks, values and dates beside a chart of their bars on a
// month axis. Each opening is a window of its own, on its own tables, so the budget's plan and
// any number of versions stay open side by side. Loading and refreshing read and compute; they
// write only what the user has just stored asks for, and never to a locked budget.

#include "common/grid/JanelaGrelha.h"
#include "planning/chapterplan/ChapterPlanModel.h"
#include "planning/chapterplan/GanttLayout.h"
#include "planning/schedule/PurchasePlan.h"

#include <QDate>

#include <memory>
#include <vector>

class CommandB;
class GanttCanvas;
class PainelTarefa;
class QComboBox;
class QLabel;
class QScrollBar;

namespace ui {
class Chart;
class FlexGrid;
}

class frmPlanoCapitulos final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(int PlaneamentoID READ PlaneamentoID WRITE setPlaneamentoID)
    Q_PROPERTY(QString PlaneamentoRef MEMBER PlaneamentoRef)
    Q_PROPERTY(double PrecoTotal READ PrecoTotal)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(QDate datainicioprojeto READ datainicioprojeto)
    Q_PROPERTY(QDate datainicioreal READ datainicioreal)
    Q_PROPERTY(QDate datafinalreal READ datafinalreal)
    Q_PROPERTY(QDate datainiciovisivel READ datainiciovisivel)
    Q_PROPERTY(QDate datafinalvisivel READ datafinalvisivel)
    Q_PROPERTY(int NPic READ NPic)
    Q_PROPERTY(bool VistaPagamentos READ VistaPagamentos)
    Q_PROPERTY(bool VistaRecursos READ VistaRecursos)
    Q_PROPERTY(bool VistaPlanoMO READ VistaPlanoMO)
    Q_PROPERTY(bool VistaPlanoEQ READ VistaPlanoEQ)
    Q_PROPERTY(bool VistaTabela READ VistaTabela)
    Q_PROPERTY(bool VistaCompras READ VistaCompras)

public:
    explicit frmPlanoCapitulos(QWidget *parent = nullptr);
    ~frmPlanoCapitulos() override;

    QString PlaneamentoRef;
    QString dirobra;

    int PlaneamentoID() const { return m_planeamentoId; }
    void setPlaneamentoID(int id);
    double PrecoTotal() const { return m_modelo.PrecoTotal(); }
    QDate datainicioprojeto() const { return m_datainicioprojeto; }
    QDate datainicioreal() const { return m_datainicioreal; }
    QDate datafinalreal() const { return m_datafinalreal; }
    QDate datainiciovisivel() const { return m_datainiciovisivel; }
    QDate datafinalvisivel() const { return m_datafinalvisivel; }
    int NPic() const { return m_npic; }
    bool VistaPagamentos() const { return m_vistas.VistaPagamentos; }
    bool VistaRecursos() const { return m_vistas.VistaRecursos; }
    bool VistaPlanoMO() const { return m_vistas.VistaPlanoMO; }
    bool VistaPlanoEQ() const { return m_vistas.VistaPlanoEQ; }
    bool VistaTabela() const { return m_vistas.VistaTabela; }
    bool VistaCompras() const { return m_vistas.VistaCompras; }

    // The controls.
    GanttCanvas *PicA = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QWidget *PicAB = nullptr;
    QWidget *PicB = nullptr;
    ui::FlexGrid *MSFGrecursos = nullptr;
    ui::FlexGrid *MSFGpredecessores = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo3 = nullptr;
    QComboBox *Combo4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    CommandB *Atualizar = nullptr;
    CommandB *Ok = nullptr;
    ui::Chart *PicHistograma = nullptr; // the payment plan's bars, under its table

    // Whether the load built the window; a window whose load failed closes itself.
    bool carregada() const { return m_carregada; }
    // Whether the budget refuses writes (opened read-only or locked).
    bool bloqueado() const { return m_bloqueado; }
    // The task panel under the chart.
    PainelTarefa &Painel() const { return *m_painel; }
    // A cell of the plan grid changed by a spin or a calendar, for the grid's commit to store.
    void MarcaEdicao(int linha, int coluna, const QString &texto);
    // The rows, axis and chart the window shows: what everything after the load reads.
    const planning::ChapterPlanModel &modelo() const { return m_modelo; }
    const planning::EixoMeses &eixo() const { return m_eixo; }
    const planning::ChapterPlanSchedule &planeamento() const { return m_plano; }

    // Sets the six view flags of a view. The tables (labour, equipment, payments, purchases) are
    // built at once; the other views show at the next refresh.
    void SetView(planning::VistaPlano vista);
    planning::VistaPlano vista() const { return m_vista; }
    // The stored plan was changed by the user (a date, a duration, a link): the next refresh
    // stores the dates that follow from it.
    void NotaAlteracaoGuardada() { m_alteracaoGuardada = true; }

    // The link editor's lists, by grid row, from the last work-plan load.
    const std::vector<qint64> &IdsTarefasLista() const { return m_idsTarefas; }
    const std::vector<bool> &SubTarefaLista() const { return m_subTarefa; }
    const std::vector<bool> &CapituloLista() const { return m_capitulo; }
    // The planning resources listed in Combo1: ID, unit and price by entry.
    struct RecursoLista
    {
        qint64 id = 0;
        QString unidade;
        double preco = 0;
    };
    const std::vector<RecursoLista> &RecursosLista() const { return m_recursosLista; }

    // The tables of the views: the weekly labour (kind 1) or equipment (kind 2) plan, the payment
    // plan from a distribution made now, and the purchase plan of the version.
    void CarregaPlanoMOEQ(int tipo);
    void CarregaPlanoPagamentos();
    void CarregaPlanoCompras();
    // The weeks of the last labour or equipment plan (N), the payment table and the purchases
    // the grid rows show (row r is entry r - 1).
    int SemanasPlano() const { return m_semanas; }
    const planning::TabelaPagamentos &TabelaPagamentosMostrada() const { return m_pagamentos; }
    const std::vector<planning::LinhaCompra> &ComprasMostradas() const { return m_compras; }

    // The task dialog of grid row `linha`: its sub-tasks, or in the value distribution its
    // payment profile; modal, then the window refreshes. Only a chapter of the plan opens it.
    void AbreSubTarefas(int linha);
    // In the resource assignment view, the teams and resources dialog of the task of grid row
    // `linha` (a resource row names the task above it); modal, then the window refreshes.
    void AbreEquipas(int linha);

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Imprimir();

    // Loads the window once its opener has set PlaneamentoID (the first show does it).
    void Form_Load();
    void Ok_Click();
    void HScroll1_Change();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_Scroll() override;
    void MSFG_EnterCell() override;

private:
    // The steps of the load and the refresh.
    void LerDatasProjecto();
    void PreparaColunas();
    void CarregaListaRecursos();
    void Calcula();
    void CarregaFlexGrid();
    void CarregaColunasMeses();
    void PosicionaPaineis();
    void DesenhaBarras();
    void Constroi();
    void Form_Unload();
    void AvisaEixo();
    void MostraAvisos();
    void AlinhaGrafico();
    void EscreveTotais();
    void LarguraColunasTabela();
    void InicioTabela();
    void FimTabela();

    int m_planeamentoId = 0;
    bool m_carregada = false;
    bool m_ACarregarJanela = false;
    bool m_aActualizar = false;
    bool m_alteracaoGuardada = false;
    bool m_ModoTabela = false;
    bool m_bloqueado = false;
    planning::VistasPlano m_vistas;
    planning::VistaPlano m_vista = planning::VistaPlano::Trabalhos;
    int m_semanas = 0;
    planning::TabelaPagamentos m_pagamentos;
    std::vector<planning::LinhaCompra> m_compras;
    int m_LarguraMesBase = 1400;
    int m_DeslocamentoBarras = 0;
    int m_npic = 0;
    QDate m_datainicioprojeto, m_datainicioreal, m_datafinalreal, m_datainiciovisivel, m_datafinalvisivel;
    planning::ChapterPlanSchedule m_plano;
    planning::ChapterPlanModel m_modelo;
    planning::EixoMeses m_eixo;
    planning::AvisosPlaneamento m_avisos;
    QString m_avisoEixo; // the task last named as stretching the axis
    std::vector<qint64> m_idsTarefas;
    std::vector<bool> m_subTarefa, m_capitulo;
    std::vector<RecursoLista> m_recursosLista;
    PainelTarefa *m_painel = nullptr;
};
