#pragma once

// The chapter-plan window: the budget's own plan (PlaneamentoID 0) or a saved plan version N, as
// a grid of the chapters with their sub-tasks, values and dates beside a chart of their bars on a
// month axis. Each opening is a window of its own, on its own tables, so the budget's plan and
// any number of versions stay open side by side. Loading and refreshing read and compute; they
// write only what the user has just stored asks for, and never to a locked budget.

#include "common/grid/JanelaGrelha.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/GanttArrasto.h"
#include "planning/chapterplan/GanttDesenho.h"
#include "planning/chapterplan/GanttDisposicao.h"
#include "planning/schedule/ComprasPlaneadas.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CommandB;
class GanttTela;
class PainelTarefa;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QRadioButton;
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
    GanttTela *PicA = nullptr;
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
    QScrollBar *VScroll6 = nullptr;     // a purchase's lead time, on its cell of the purchase table
    CommandB *datainicio = nullptr;     // the project start, which opens Calendar2
    CommandB *prazo = nullptr;          // the site deadline, asked in a box
    QCalendarWidget *Calendar2 = nullptr;
    // The view options of the bottom strip: the work, payment, labour and equipment, and (for a
    // plan version) purchase plans, three of them with a frame of sub-views (Option4, 0 to 6).
    QWidget *BarraVistas = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option5 = nullptr;
    std::array<QRadioButton *, 7> Option4{};
    QWidget *Frame1 = nullptr;
    QWidget *Frame2 = nullptr;
    QWidget *Frame4 = nullptr;
    CommandB *Exportar = nullptr;

    // Whether the load built the window; a window whose load failed closes itself.
    bool carregada() const { return m_carregada; }
    // Whether the budget refuses writes (opened read-only or locked).
    bool bloqueado() const { return m_bloqueado; }
    // The task panel under the chart.
    PainelTarefa &Painel() const { return *m_painel; }
    // A cell of the plan grid changed by a spin or a calendar, for the grid's commit to store.
    void MarcaEdicao(int linha, int coluna, const QString &texto);
    // The rows, axis and chart the window shows: what everything after the load reads.
    const planning::ModeloPlanoCapitulos &modelo() const { return m_modelo; }
    const planning::EixoMeses &eixo() const { return m_eixo; }
    const planning::CalendarioPlanoCapitulos &planeamento() const { return m_plano; }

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

    // The chart beside the grid: the time scale, the project's start and finish with the real
    // duration, and the links' connectors with the "Precedências" column (work plan only).
    void DesenhaEscalaTempo();
    void DesenhaLinhasInicioFim();
    void CarregaLinhasSucessoras();
    void ApagaLinhasSucessoras();
    // A new link from p to s, typed "CI" with no lag, unless s already leads to p (567) or
    // reaches it through other links (568), or the budget is locked (506): then nothing is
    // stored and LigacaoRecusada() tells. A link that exists is left as it is.
    void DesenhaLinhaDeLigacao(const planning::IdNo &p, const planning::IdNo &s);
    bool LigacaoRecusada() const { return m_ligacaoRecusada; }
    const planning::EscalaGantt &escala() const { return m_escala; }
    const planning::LigacoesGantt &ligacoes() const { return m_ligacoesGantt; }
    // "duração real: N dias (seguidos)", as the last drawing of the dates left it.
    QString DuracaoReal() const { return m_escala.datas.duracaoReal; }

    // The mouse on the bar of model row `linha`, in the bar's own twips: the press selects the
    // row and starts a drag; moving shows the outline, or the link line once the pointer leaves
    // the bar upward or downward (work plan only); the release stores the task's new start and
    // duration, or the link to the bar it ends on, and refreshes.
    void Pic_MouseDown(int linha, double x, double y);
    void Pic_MouseMove(int linha, double x, double y, bool botao);
    void Pic_MouseUp(int linha, double x, double y);
    const std::optional<planning::ArrastoBarra> &arrasto() const { return m_arrasto; }
    // A double-click on the chart at p (twips): on a link's line, its editor, modally; the plan is
    // refreshed when the editor changed the link.
    void PicBase_DblClick(const QPoint &p);
    // In the purchase assignment view, the purchases dialog of the task of grid row `linha` (a
    // purchase row names its task or sub-task); modal, then the window refreshes.
    void AbreCompras(int linha);
    // The current row's dialog by view: teams and resources, purchases, or sub-tasks.
    void MSFG_DblClick() override;
    // The project start: the calendar opens on it; a date picked there moves every task and
    // sub-task by the same calendar days (no task before the new start) and refreshes the plan.
    void datainicio_Click();
    void Calendar2_Click(const QDate &novo);
    // Asks for the site deadline; an answer of blanks, or Cancel, keeps it.
    void prazo_Click();
    // The views: each main option sets its view, shows its frame of sub-views and rebuilds the
    // plan; "Plano de Pagamentos" opens on its value distribution. A sub-view rebuilds the chart
    // or builds its table.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option5_Click();
    void Option4_Click(int Index);
    // Asks, then writes the plan shown as a plan file where the save dialog says.
    void Exportar_Click();
    // The lead-time bar was stepped: the current cell's lead time is stored at once.
    void VScroll6_Change();

    // The grid that last had the focus ("msfg", "msfgrecursos", "msfgpredecessores"): the wheel
    // scrolls it three rows a notch, the chart keeping level with the main grid.
    QString GrelhaActiva;
    void MouseWheel(int keys, int rotation, int x, int y) override;
    // The bar above the task panel, dragged with the cursor at y (window pixels): it stays below
    // half the grid's height and above the panel's bottom; the release shares the height out.
    void PicAB_MouseDown(int y);
    void PicAB_MouseMove(int y);
    void PicAB_MouseUp();

    Q_INVOKABLE void Actualizar();
    // Commits the edit of the cell (linhaEdicao(), colunaEdicao()) with the text of TXT: in the
    // work plan a start, finish or duration reworks the other two and stores the task's start and
    // duration, then the plan is refreshed; in the purchase table column 9 stores the purchase's
    // description. A value that cannot be taken is refused with its message and the cell keeps
    // its text. The date pop-up and the spin bar commit through it too.
    Q_INVOKABLE void registar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Imprimir();

    // Loads the window once its opener has set PlaneamentoID (the first show does it).
    void Form_Load();
    void Ok_Click();
    void HScroll1_Change();

protected:
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_Scroll() override;
    void MSFG_GotFocus() override;
    void MSFG_EnterCell() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    // A press on the grid: Shift opens the purchase change log; in the purchase table a done
    // tick turns over and a lead time takes its bar; column 18 elsewhere acts as a double-click.
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;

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
    void MostraLigacoes();
    void LargaLigacao(const planning::ArrastoBarra &a, double x, double y);
    void LargaBarra(const planning::ArrastoBarra &a, double x);
    // The dialog `forma` of the task of grid row `linha` (rows of kind `filha` name the task above
    // them), modally, then the refresh.
    void AbreDialogoTarefa(int linha, const QString &forma, planning::TipoLinhaPlano filha, bool comInicio);
    // The commit of one typed cell; false when nothing was taken.
    bool RegistaCelula(int linha, int coluna, const QString &texto);
    bool RegistaDatas(int linha, int coluna, const QString &texto);
    // A task's start and duration as the plan last read them from the file.
    db::LoadedRecord registoLido(const planning::LinhaPlano &l, const QString &tabela) const;
    bool RegistaDescricaoCompra(int linha, const QString &texto);
    void CriaControlosCompras();
    void CriaControlosDatas();
    void CriaControlosVistas();
    void PosicionaVistas(int topo);
    void VistaPrincipal(planning::VistaPlano vista, QWidget *frame);
    void MostraDatasProjecto();
    void PosicionaBotoesDatas(int topo);
    void AbreRegistoCompras();
    void AlternaMarcaCompra(int linha, int coluna);
    // Stores the purchase's changed fields against what the table read; refused or gone, says so
    // and reads the table again. True when it was saved.
    bool GravaCompra(planning::LinhaCompra &c);
    void MostraMarcaCompra(int linha, int coluna, planning::MarcaCompra marca);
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
    planning::CalendarioPlanoCapitulos m_plano;
    planning::ModeloPlanoCapitulos m_modelo;
    planning::EixoMeses m_eixo;
    planning::AvisosPlaneamento m_avisos;
    QString m_avisoEixo; // the task last named as stretching the axis
    std::vector<qint64> m_idsTarefas;
    std::vector<bool> m_subTarefa, m_capitulo;
    std::vector<RecursoLista> m_recursosLista;
    planning::EscalaGantt m_escala;
    planning::LigacoesGantt m_ligacoesGantt;
    std::vector<planning::LigacaoPlanoCapitulos> m_ligacoes; // as stored, in table order
    bool m_ligacaoRecusada = false;
    std::optional<planning::ArrastoBarra> m_arrasto;
    bool m_ArrastandoDivisoria = false;
    int m_YAnteriorDivisoria = 0;
    PainelTarefa *m_painel = nullptr;
};
