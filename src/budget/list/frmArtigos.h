#pragma once

#include "budget/JanelasOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"
#include "common/grid/RowFlags.h"
#include "common/controls/cToolTip.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <QUrl>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class CommandB;
class SomaSeleccao;
class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QComboBox;
class QLabel;
class QTabBar;

namespace db {
class Database;
class Recordset;
class RowReader;
class TableRow;
}
namespace ActualizacaoLista {
struct Artigo;
}
namespace office {
class ProjectPlan;
class PlanTask;
}

// The budget's unit-price list: one grid row per line of Artigos (ROArtigos while re-budgeting)
// in Ordem order, with the line's composed unit price, its total and the budget total. The
// prices come from the pricing engine; the grid only shows them. What a row shows is kept as
// numbers beside the grid (LinhaArtigo), so nothing is ever read back from a formatted cell, and
// every write addresses the article by its ID. An extra-works proposal's list is the same list
// on the proposal's lines (frmArtigosTM derives from this one with its own traits).
class frmArtigos : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(float vista MEMBER vista)
    Q_PROPERTY(QString Observacoes MEMBER Observacoes)
    Q_PROPERTY(int Revisao MEMBER Revisao)
    Q_PROPERTY(QString ultimoutilizador MEMBER ultimoutilizador)
    Q_PROPERTY(bool Artgencolhidos MEMBER Artgencolhidos)
    // The report key the list prints under.
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao CONSTANT)
    Q_PROPERTY(double PrecoVenda MEMBER PrecoVenda)
    Q_PROPERTY(double PrecoCusto MEMBER PrecoCusto)
    Q_PROPERTY(int numeroartigos MEMBER numeroartigos)
    Q_PROPERTY(int numeroartigoscompreco MEMBER numeroartigoscompreco)
    Q_PROPERTY(double totalquantidade MEMBER totalquantidade)
    Q_PROPERTY(QString Texto_StatusPicS2 MEMBER Texto_StatusPicS2)
    Q_PROPERTY(QString UtilizadorActual MEMBER UtilizadorActual)

public:
    // The grid's columns.
    enum Coluna {
        ColId = 0,
        ColOrdem = 1,
        ColArt = 2,
        ColDescricao = 3,
        ColUnidade = 4,
        ColQuantidade = 5,
        ColPrecoDirecto = 6,
        ColPrecoUnitario = 7,
        ColTotal = 8,
        ColBold = 9,
        ColCapitulo = 10,
        ColMargem = 11,
        ColTipoPrecoDirecto = 12,
        ColNomeTipoPrecoDirecto = 13,
        ColObservacoes = 14,
        ColSoma = 15,
        ColPlanoNome = 16,
        ColPlanoDuracao = 17,
        ColPlanoDataInicio = 18,
        ColPlanoRecursos = 19,
        ColPlanoPredecessores = 20,
        ColPlanoId = 21,
        ColPlanoUniqueId = 22,
        ColPlanoSucessores = 23,
        ColPlanoSub = 24,
        ColPlanoIdArt = 25,
        ColComposicao = 26,
        ColCusto = 27,
        ColCustoVisar = 28,
        ColUltimoUtilizador = 29,
        ColVerificadoAntes = 30,
        ColVerificadoPor = 31,
        ColMaoObra = 32,
        ColRevisao = 33,
        NumColunas = 34
    };

    // What one article row shows, as numbers: the stored values it was filled from and the prices
    // computed from them.
    struct LinhaArtigo
    {
        qint64 id = 0;
        qint64 ordem = 0;
        int capitulo = 0;
        bool bold = false;
        bool descricaoVazia = true;
        bool comPreco = false; // column 7 shows a price (the cost is not 0)
        bool comMedicoes = false; // the article has measurement lines
        db::PackedValue quantidade;       // as stored
        db::PackedValue precoDirecto;     // escudos, as stored
        db::PackedValue tipoPrecoDirecto; // the category's ID
        db::PackedValue pvenda;           // re-budgeting: the fixed sale total, escudos
        double margem = 1;
        double custo = 0;      // unit cost in escudos, direct price included
        double quantidadeValor() const { return quantidade.toDouble(); }
        double precoDirectoValor() const { return precoDirecto.toDouble(); }
        // The unit price with its margin, display currency, rounded; and the line total column 8
        // shows (0: empty). Worked out when asked: a long list keeps no more than it read.
        double precoVenda() const { return comPreco ? MotorPrecos::PrecoVenda(custo, margem) : 0; }
        double total() const
        {
            const double q = quantidadeValor();
            return comPreco && q != 0 ? MotorPrecos::TotalLinha(q, precoVenda()) : 0;
        }
    };

    // What the totals read of one grid row, kept by row beside the grid: summing a long list
    // walks this small array instead of looking every article up.
    struct TotaisLinha
    {
        double quantidade = 0;
        double custo = 0;
        qint64 centimos = 0; // the line total as shown, in whole cents
        qint32 ordem = 0;    // kept for chapter rows, which the incomplete-chapter marks name
        qint16 capitulo = 0;
        bool artigo : 1 = false; // the row shows an article
        bool comPreco : 1 = false;
        bool bold : 1 = false;
        bool descricaoVazia : 1 = true;
        bool comPrecoDirecto : 1 = false;
    };

    // The rows' numbers for the totals, which know the rows changed since the totals were last
    // added: the sums kept for every block of rows outside them still hold, and only the blocks
    // they fall in are added again. Every change goes through here, so none can be missed.
    class TotaisPorLinha
    {
    public:
        static constexpr std::size_t kNenhuma = std::size_t(-1);
        std::size_t size() const { return m_linhas.size(); }
        const TotaisLinha &operator[](std::size_t r) const { return m_linhas[r]; }
        TotaisLinha &operator[](std::size_t r)
        {
            muda(r);
            return m_linhas[r];
        }
        std::vector<TotaisLinha>::const_iterator begin() const { return m_linhas.cbegin(); }
        // A change of the rows' count moves every row after the first it touches.
        void assign(std::size_t n, const TotaisLinha &t)
        {
            muda(0, kNenhuma);
            m_linhas.assign(n, t);
        }
        void resize(std::size_t n)
        {
            muda(std::min(n, m_linhas.size()), kNenhuma);
            m_linhas.resize(n);
        }
        void insert(std::vector<TotaisLinha>::const_iterator onde, const TotaisLinha &t)
        {
            muda(std::size_t(onde - m_linhas.cbegin()), kNenhuma);
            m_linhas.insert(onde, t);
        }
        void erase(std::vector<TotaisLinha>::const_iterator onde)
        {
            muda(std::size_t(onde - m_linhas.cbegin()), kNenhuma);
            m_linhas.erase(onde);
        }
        const TotaisLinha *data() const { return m_linhas.data(); }
        // The lowest row changed since esquecerMudancas(), kNenhuma when none was; and the last,
        // kNenhuma when rows moved (every row after the lowest counts as changed).
        std::size_t primeiraMudada() const { return m_mudada; }
        std::size_t ultimaMudada() const { return m_ultima; }
        void esquecerMudancas()
        {
            m_mudada = kNenhuma;
            m_ultima = 0;
        }

    private:
        void muda(std::size_t r) { muda(r, r); }
        void muda(std::size_t r, std::size_t ultima)
        {
            m_mudada = std::min(m_mudada, r);
            m_ultima = std::max(m_ultima, ultima);
        }
        std::vector<TotaisLinha> m_linhas;
        std::size_t m_mudada = 0;
        std::size_t m_ultima = kNenhuma;
    };

    // What the totals add up to over some rows (a block of them, or the whole list).
    struct TotaisParciais
    {
        double quantidade = 0;
        double custo = 0;
        qint64 centimos = 0;
        qint64 centimosNegativos = 0;
        int artigos = 0;
        int artigosComPreco = 0;
        int comPrecoDirecto = 0;
        bool todosVazios = true;
        bool todosComPreco = true;
        qint32 capitulos[4] = {0, 0, 0, 0}; // the last heading met at each level, once the rows are added
    };
    // One block's own sums, the headings its rows were added under (the last met at each level
    // before it), and the chapters its rows mark incomplete, in row order.
    struct TotaisBloco
    {
        TotaisParciais somas;
        qint32 entrada[4] = {0, 0, 0, 0};
        std::vector<qint32> marcas;
    };

    explicit frmArtigos(QWidget *parent = nullptr);
    ~frmArtigos() override;

    // Public state other windows read and write.
    float vista = 1; // 1 normal, 2 margins, 3 direct prices, 4 planning, 5 composition
    QString Observacoes;
    int Revisao = 0;
    QString ultimoutilizador;
    bool Artgencolhidos = false;
    double PrecoVenda = 0; // the budget total, display currency
    double PrecoCusto = 0; // the budget's cost total, display currency
    int numeroartigos = 0;
    int numeroartigoscompreco = 0;
    double totalquantidade = 0;
    QString Texto_StatusPicS2;
    QString UtilizadorActual;

    // Reloads the whole list from the budget.
    Q_INVOKABLE void CarregaArtigos();
    // Reloads the direct-price categories and the category combo.
    Q_INVOKABLE void CarregaPrecosDirectos();
    // Reloads the list keeping the current row, top row and column and the category chosen.
    Q_INVOKABLE void Actualizar();
    // Commits the edit box's text into a cell: the one given when both are above 0, else the
    // cell being edited. False when the value was refused (and nothing was written).
    Q_INVOKABLE bool registar(int Xtemp, int Ytemp);
    // Recomputes one row's line total (and, re-budgeting, its margin) from its numbers.
    Q_INVOKABLE void CalculaLinha(int linha);
    // Recomputes the budget total, the counters, the status text and the totals tip.
    Q_INVOKABLE void CalculaTotais();
    // Takes back an article's price after its composition was edited: the price is computed
    // anew from the stored composition; the review mark, observations and user stamp handed in
    // are stored with the article.
    Q_INVOKABLE void AtualizaPrecoArtigo(int numerolinha, double frmprecototal, int frmCheck1,
                                         const QString &frmObsText, const QString &frmesteutilizador);
    // Writes a row's plan columns into its article.
    Q_INVOKABLE void GravaPlaneamentoArtigo(int linha);
    // Brings the list to the front on the article of that order and selects its description;
    // false, with nothing moved, when the list has no such article.
    Q_INVOKABLE bool MostraArtigo(const QString &ordem);
    Q_INVOKABLE void form_resize();
    Q_INVOKABLE virtual void Ok_Click();

    // Opening what a cell stands for: the plan-task list (planning column), the measurement sheet
    // (observation column) or the article's composition editor. Called by the grid's double
    // click, its keyboard and its context menu after they set the editor's starting instruction.
    Q_INVOKABLE void MSFG_DblClick() override;
    // Hands the article of grid row numerolinha to a composition editor before it is shown.
    Q_INVOKABLE void CarregaDadosArtgActvRec(QObject *frm, int numerolinha);

    // The expanded views: the list shares the work area with the docked composition panel and
    // the two pickers, side by side (VistaExpandida) or stacked (VistaExpandida2).
    Q_INVOKABLE void VistaExpandida();
    Q_INVOKABLE void VistaExpandida2();
    Q_INVOKABLE void VistaNormal();
    // Hands the article of grid row numerolinha to the docked composition panel.
    Q_INVOKABLE void MostraPrecoComposto2(QObject *frm, int numerolinha);
    // Switches the collapsed-rows mode and reloads the list in place.
    Q_INVOKABLE void artigosencolhidos(bool encolhidos);
    // The grid's keyboard (also called by the context menu with made-up keys).
    Q_INVOKABLE void msfg_keydown(int KeyCode, int Shift);

    // Inserting one empty article above the current row, and appending empty articles.
    Q_INVOKABLE void InserirArtigo_Click();
    Q_INVOKABLE void NovoArtigo_Click();
    Q_INVOKABLE void CriarArtigosNovos(int NArtigos);

    // Merging the selected rows into the first, and removing the selected rows; with several
    // rows a safety copy of the budget file is made first.
    Q_INVOKABLE void UnirTexto();
    Q_INVOKABLE void Remover_Click();
    // The free name the next safety copy of the budget takes in its folder (tipo "unir" or
    // "eliminar").
    static QString NomeCopiaSeguranca(const QString &caminhoOrcamento, const QString &tipo);

    // The views of the grid: which columns show, how wide, which controls and which tints.
    Q_INVOKABLE void OcultarMargens();
    Q_INVOKABLE void VerMargens();
    Q_INVOKABLE void VerPrecosDirectos();
    Q_INVOKABLE void VerComposicao();
    // The planning view, and the plan link of the list where this version has one.
    Q_INVOKABLE void Planeamento();
    void MostraVistaNormal();
    void MostraVistaMargens();
    void MostraVistaPrecosDirectos();
    void MostraVistaPlaneamento();
    void MostraVistaComposicao();

    // The link to the budget's works plan (planning view): the plan named in the budget's
    // properties is opened, its tasks listed beside the grid, and articles tied to them.
    Q_INVOKABLE void MSProject();
    void EscolheFicheiroProject();
    Q_INVOKABLE void CarregaTarefasProject();
    // Ties the article the task list was opened for to the task of the list's current row.
    void List1_DblClick();
    bool ExisteTarefaProject(qint64 uniqueId);
    // Refreshes every tied article from its task; an article whose task is gone loses its tie.
    void UserControl12_Click();
    void UserControl13_Click() { EscolheFicheiroProject(); }
    // Takes the tasks of an earlier export out of the plan.
    void UserControl14_Click();
    void UserControl15_Click();
    // "MD": the work-plan memorandum on the budget's plan, a new window each press.
    void UserControl18_Click();
    void PreparaProject();
    // Every tied article becomes a task right below its plan task (sub-articles join the next
    // tied article's task); or, asked for the new system, the plan's tasks receive the budget's
    // labour cost and value.
    void ExportarParaProject_Click();
    void ExportaCustosProject();
    // Opens the plan task tied to the current row in the task editor; the plan is saved when the
    // editor changed it. Nothing happens on a row without a tie.
    Q_INVOKABLE void EditarActvProject();
    // Writes the work-plan memorandum from the plan into three documents in a folder the user
    // chooses, then opens them.
    Q_INVOKABLE void CriaMemoriaPlanoTrabalhos2();
    // The tasks the list holds, in list order, and the plan the window works on (null before one
    // opened, or after it could not be read or written).
    struct TarefaListada
    {
        qint64 uniqueId = 0;
        QString rotulo;
        float fase = 0;
    };
    const std::vector<TarefaListada> &tarefasListadas() const { return m_tarefas; }
    const office::ProjectPlan *planoAberto() const { return m_plano.get(); }
    int UltimaLinhaTarefa = -1;
    // The width the views share out: the grid's less 320 twips, and never more than its inside.
    int larguraVista() const;

    // The running sum of the quantities or line totals the user marks (Ctrl+click, or a drag
    // down one of the two columns), shown in the main window's sum label.
    Q_INVOKABLE void SomaSeleccao(int coluna);
    Q_INVOKABLE void LimpaSeleccao();
    const ::SomaSeleccao &somaSeleccao() const { return *m_soma; }

    // The selected rows one chapter level deeper or higher; in the planning view, marked or
    // unmarked as sub-tasks of the plan.
    Q_INVOKABLE void AumentaNivel();
    Q_INVOKABLE void DiminuiNivel();
    // Writes a row's level marks and the heading flags of it and the row above, and draws both.
    Q_INVOKABLE void FormataNivelCapitulo(int linha);

    // Searching the descriptions, a text on the web, and the next article without a price.
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void google();
    Q_INVOKABLE void Precoemfalta();
    // The next row without a price (planning view: without a plan task) below the current one;
    // soQuantidades (Shift) counts only the rows with a quantity.
    void ProcuraPrecoEmFalta(bool soQuantidades);
    // The address a web search of texto opens: https, the host of the setting when it is a bare
    // host name, path /search and the text as its query q.
    static QUrl EnderecoPesquisa(const QString &texto);
    Q_INVOKABLE virtual void Imprimir();
    virtual QString TipoImpressao() const { return QStringLiteral("Artigos"); }
    // The current row's description on one line (F12).
    Q_INVOKABLE void EliminarMudancaLinha();
    // Scrolls the grid that last had the focus: the article grid or the plan's task list.
    void MouseWheel(int keys, int rotation, int x, int y) override;
    // The category chosen in the combo by the user, given to the selected rows' direct prices.
    void Combo1_Click();
    // The edit box's right-button menu: copy, paste, web search of the selected text.
    void Form_MouseUp(int Button, int Shift, double x, double y);
    void Label1_MouseMove();
    void Form_MouseMove();
    void Interromper_Click();
    // The grid that last had the focus: "msfg" or "label1" (the task list).
    QString ControloComFoco = QStringLiteral("msfg");
    int ColunaAoSairGrelha = 0;
    int LinhaSelEdicao = 0;
    bool DicaVisivel = false;

    // Copy and paste (the main window's Edit menu relays them by name). Copy puts the selected cells
    // on the clipboard as tab-separated text and remembers the current cell; paste applies the
    // remembered cell to the current one: a text, an article's whole composition (unit price
    // column), or the plan columns (plan column).
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    // Ctrl with the right button: the current article's composition onto every other article of
    // the same description (blanks ignored, letter case counted), in one write.
    void CopiaPrecoOcorrencias();
    // The buttons that take cells copied from a spreadsheet: an article list into an empty list,
    // and a column of direct prices, one confirmed value per article with a quantity.
    void ColarExcel_Click();
    void ColarPD_Click();

    // The cost of the selected articles split by resource type, shown in the articles
    // information dialog.
    Q_INVOKABLE void verrecursos();
    // The sums behind it, escudos: types 0 to 4 and the direct prices (index 5), over the rows
    // r1 to r2 (either order) that have a quantity.
    std::array<double, 6> TotaisPorTipo(int r1, int r2) const;
    // The measurement sheet of the current article, modal; the observation and review mark it
    // hands back are stored when they changed.
    Q_INVOKABLE void AbreMedicoes();
    // The reviewer's mark of column 31 ("Verificado por") set or, the same day, taken back.
    void MarcaVerificado();

    // Brings the list up to date from a revised workbook (its first worksheet), row by row, after
    // a backup of the budget; the caller reloads the windows afterwards. The last choice and the
    // silent mode outlive the run.
    Q_INVOKABLE void actualizarlista(const QString &caminho);
    int actualizarListaOpcao = 0;
    // The spelling check of the descriptions; a changed description is stored as a typed edit.
    Q_INVOKABLE void VerificacaoOrtografica();
    bool NaoPerguntar = false;

    // The right-click menu's commands by keyword: whether this version can run one, and running it.
    bool ComandoMenuDisponivel(const QString &palavra) const;
    void ExecutaComandoMenu(const QString &palavra);

    // Window state of the editing commands, read by tests and the context menu.
    QString TextoCopiado;   // the current cell's text at the last copy
    int LinhaCopiada = 0;
    int ColunaCopiada = -1;
    qint64 ArtigoCopiado = 0; // the article of that cell: a paste finds its source by ID
    int InstrucaoComposicao = 0;
    QString GrupoAnterior;
    bool InterromperOperacao = false;
    int LinhaActual = 0;
    int LinhaFinalSeleccao = 0;
    int ColunaActual = 0;
    QString TextoAnterior;
    int LinhaPlaneamento = 0;
    int LinhaListaTarefas = 0;
    int NumeroFases = 0;

    // The numbers behind a grid row; null for the heading row or a row without an article.
    const LinhaArtigo *linhaArtigo(int linha) const;
    // Loops among the activities met by the last load, as activity IDs.
    const std::vector<MotorPrecos::Ciclo> &ciclosEncontrados() const { return m_ciclos; }

    // Controls (the grid, edit box, default button and frame come from JanelaGrelha).
    QComboBox *Combo1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *TextAlturaLinha2 = nullptr;
    ui::FlexGrid *List1 = nullptr;
    QTabBar *TabStrip1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *NovoArtigo = nullptr;
    CommandB *InserirArtigo = nullptr;
    CommandB *Remover = nullptr;
    CommandB *ColarExcel = nullptr;
    CommandB *ColarPD = nullptr;
    QFrame *Frame1 = nullptr;
    QPlainTextEdit *TXT2 = nullptr;
    CommandB *Interromper = nullptr;
    // The planning view's buttons (the plan link) and the procedure buttons.
    CommandB *ExportarParaProject = nullptr;
    CommandB *UserControl12 = nullptr;
    CommandB *UserControl13 = nullptr;
    CommandB *UserControl14 = nullptr;
    CommandB *UserControl15 = nullptr;
    CommandB *UserControl16 = nullptr;
    CommandB *UserControl17 = nullptr;
    CommandB *UserControl18 = nullptr;
    CommandB *procedimento = nullptr;
    CommandB *procedimento2 = nullptr;
    cToolTip DicaTotais;

protected:
    // What tells the budget's list from a proposal's: the lines it reads, how it opens and which
    // views it has.
    struct TracosLista
    {
        // One proposal's lines (TMArtigos with its TMID), priced on the re-budgeting tables in
        // every mode; no measurement marks, no re-budgeting sale totals.
        bool proposta = false;
        // Older files are brought up to date when the list opens.
        bool actualizaFicheiros = true;
        bool maximizada = true;
        bool vistaPlaneamento = true;
    };
    // A list with other traits; the caller runs Form_Load once its members are set.
    frmArtigos(const QString &formName, const TracosLista &tracos, QWidget *parent);
    void Form_Load();
    // The caption the list takes when it loads.
    virtual QString Titulo() const;
    // A load's progress (0, 0 when it ends).
    virtual void ProgressoCarga(int feito, int total);
    // Before a load reads the file, and after it (also after a failed one: CargaFalhou says so).
    virtual void AntesDeCarregar() {}
    virtual void DepoisDeCarregar() {}
    // After the totals were added: the sale and cost totals, display currency.
    virtual void TotaisCalculados(double venda, double custo);
    virtual void AplicaControlosVista(int numero);
    virtual void PosicionaControlos(int distanciaBotoes, int distanciaTotais);
    // The composition summaries of column 26, once the composition view was shown.
    virtual void EscreveComposicoes();
    // The same summary for one row, after its price changed (composition view only).
    virtual void EscreveComposicaoLinha(int linha);
    // The table set the list reads and prices with.
    TabelasOrcamento::Conjunto ConjuntoLista() const;
    // Ctrl+2: the activities this list's compositions are made of.
    virtual void MostraActividades();
    void AjustaAlturaComposicao(int linha);
    bool MostrarComposicao = false;
    const TracosLista m_tracos;
    qint64 m_proposta = 0; // the proposal whose lines a proposal's list shows
    bool CargaFalhou = false;

    void TXT_LostFocus() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_SelChange() override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_GotFocus() override;
    void MSFG_LostFocus() override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void Form_Resize() override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void ConstroiControlos();
    void DefineTamanhosMaximos();
    void EscreveCabecalho();
    void AplicaVistaNormal();
    // One view's layout: its widths, controls and tints, within the frame every view shares.
    void AplicaVista(int numero, bool redesenha);
    void AplicaLarguras(int numero);
    // The current view's layout again at a new size (the category chosen stays).
    void ReaplicaVista();
    void ConstroiControlosVistas();
    // The colours of a row's cells c1 to c2 from the row's state and the view, in this order:
    // chapter band, plan sub-task, direct-price text, review mark, "!" and "?" observations,
    // observation cell, user stamps, sum mark, view tint. A repaint draws exactly what the fill does.
    void PintaLinha(int linha, const LinhaArtigo *l, int c1 = 1, int c2 = NumColunas - 1);
    void PintaLinha(int linha, int c1 = 1, int c2 = NumColunas - 1);
    // What PintaLinha paints a row of an article with, worked out from its line and the texts of
    // its plan sub-task, observation, review, last user and checker cells.
    struct PinturaLinha
    {
        bool cabecalho = false;
        bool mantemLetra = false;
        int corCapitulo = -1;
        bool sub = false;
        int corPrecoDirecto = -1;
        int corRevisao = -1;
        int corObservacoes = -1;
        int corUltimoUtilizador = -1;
        int corVerificadoPor = -1;
        int colunaSoma = 0; // the sum's mark, 0 none
        int vista = 0;
        bool operator==(const PinturaLinha &) const = default;
    };
    PinturaLinha PinturaDe(int linha, const LinhaArtigo &l, QStringView sub, QStringView observacoes,
                           QStringView revisao, QStringView ultimoUtilizador, QStringView verificadoPor) const;
    void AplicaPintura(int linha, const PinturaLinha &p, int c1, int c2);
    // A row just read, whose cells are still plain: painted as the first row read that is
    // painted alike, whose styles it takes.
    void PintaLinhaLida(int linha, const PinturaLinha &p);
    // -1, or the colour column 7's text takes from its direct price.
    static int CorPrecoDirecto(const LinhaArtigo &l, bool sempre);
    // A write of several rows by ID in one transaction; on a locked budget or a failure nothing
    // is written, the user is told and the list reloads. verifica, when given, reads inside that
    // transaction, before anything is written, what the write relies on: a text it answers
    // refuses the whole write, and the user reads it.
    bool GravaLinhasArtigos(const std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> &linhas,
                            const std::function<QString(db::Database &)> &verifica = {});
    void MudaNivel(int passo);
    void FormataNivelPlaneamento(int linha);
    void CriaCategoriaPrecoDirecto();
    void AbrePesquisa(const QString &texto);
    void LigaEventosComandos();
    void MarcaUltimaCategoria();
    // The user's stamp on a price: the user name, a blank and the day.
    QString CarimboUtilizador() const;
    // A stamp cut to the length of the list's stamp field.
    QString CarimboParaCampo(const QString &carimbo) const;
    struct CamposArtigos;
    // Gives back the line's total.
    double CarregaLinhaArtigo(int linha, const db::TableRow &rs, const CamposArtigos &campos, LinhaArtigo &l);
    // The columns that only repeat what each line keeps (its ID, order, level, heading mark and
    // its price columns: margin, unit price, cost, quantity, direct price, total and labour share)
    // are worked out from the line as they are read: a long list writes none of their texts as it
    // loads. A later write to one of them stores that row's text alone.
    void LigaColunasDaLinha();
    // Gives back the line's total, which it works out for the window's totals.
    double ActualizaTotaisLinha(int linha, const LinhaArtigo &l);
    // Fits the rows to their descriptions once the window is shown, and again only when the
    // description column's width changed or the rows were read again.
    void AjustaAlturasDescricoes();
    // The widest text of the unit price or the line total column, in pixels, as
    // FuncoesPublicas::LarguraMaiorTexto measures it.
    int LarguraMaiorMontante(int coluna, const QFont &letra, const QFontMetrics &metricas) const;
    // The widest text of the quantity, unit price and line total columns, in pixels, from the
    // figures the load gathered: none once a text changed since, or where the letter's figures
    // are not all as wide or a figure's text holds more than digits, a sign and a separator.
    std::optional<std::array<int, 3>> FigurasDaCarga(const QFont &letra, const QFontMetrics &metricas) const;
    // colunasDaLinha: the price columns are written too (the load leaves them to
    // LigaColunasDaLinha, and its rows have no text yet to clear). Gives back the line's total.
    double MostraPrecos(int linha, LinhaArtigo &l, bool colunasDaLinha = true);
    void PintaPrecoDirecto(int linha, const LinhaArtigo &l, bool sempre);
    void AjustaAlturaDescricao(int linha);
    void PreencheLinhas(int inicio, int fim);
    bool GravaLinhaArtigo(int linha, const std::vector<std::pair<QString, db::Value>> &campos, const QString &texto);
    // What the list read of a field of row linha's article: its cell's text for a text, the kept
    // value for a number; none for a field the list does not show.
    std::optional<db::Value> ValorLido(int linha, const LinhaArtigo &l, const QString &campo) const;
    // After a save: the fields of the row that another user changed since the list read them,
    // as the row stood stored before the save, kept to be told (the figures) or just shown (the
    // texts); and, once the whole commit is done, the list shown from the file again and told.
    void GuardaAlteracoesDeOutro(int linha, const LinhaArtigo &l, const std::vector<std::pair<QString, db::Value>> &campos,
                                 const db::Recordset &guardado);
    void MostraAlteracoesDeOutro();
    void MostraFalhaEscrita(const std::exception &erro);
    void AvisaCiclos();

    LinhaArtigo *linhaArtigoEditavel(int linha);

    // Says that what the user asked for is not part of this version.
    void AvisaNaoDisponivel();
    // Paste helpers.
    bool EditandoTexto() const;
    void ColaComposicao(int linha);
    void ColaPlaneamento(int linha);
    // The plan fields of a row, from its plan columns (the task's resources apart).
    std::vector<std::pair<QString, db::Value>> CamposPlaneamento(int linha) const;
    std::optional<qint64> OrigemComposicao();
    // The rows' prices computed anew from their stored compositions, and the totals.
    void RecalculaPrecos(const std::vector<int> &linhas);
    // Asks one value of the direct-price paste; false when the paste ends.
    bool ColaPrecoDirecto(double preco);
    // Editing commands.
    bool RecusaOrcamentoBloqueado();
    void MostraListaTarefas(int linha);
    void AbreEditorComposicao(int linha);
    // The composition summary of column 26, written by the docked summary panel, for one row or
    // every row (while the composition view has been shown).
    void EscreveComposicao(ChildWindow &resumo, int linha);
    void MostraDescricaoCompleta(int linha);
    void EntregaArtigo(QObject *frm, int linha, bool painel);
    void EntraVistaExpandida(bool horizontal);
    void GuardaGeometriaPrincipal(const QString &sufixo);
    void MostraMapasComparativos();
    void LimitaAlturaLinhas();
    void LimpaPlaneamento();
    void RetiraMarcasArt(int KeyCode, int Shift);
    // The safety copy's file name, empty when it could not be made (the user was told).
    QString CopiaSeguranca(const QString &tipo);
    void RetiraLinhas(int primeira, int ultima);
    struct ArtigoNovo;
    void PreencheArtigoNovoNaLinha(int linha, const ArtigoNovo &artigo);
    void PreencheArtigoNovo(const ArtigoNovo &artigo);
    qint64 GravaArtigoNovo(qint64 ordem, int capitulo);
    QString nomeCategoria(const db::Value &id) const;
    // Plan link helpers.
    office::ProjectPlan *PlanoActual();
    bool AbrePlano(const QString &caminho);
    bool GravaPlano();
    bool GuardaCaminhoPlano(const QString &caminho);
    std::optional<QString> PedeFicheiroPlano(const QString &titulo);
    std::vector<std::pair<QString, db::Value>> CamposTarefa(int linha, const office::PlanTask &tarefa,
                                                             const QString &rotulo, bool ligacao);
    void FimPassagemPlano();
    void MostraArtigoActualizado(int linha, const ActualizacaoLista::Artigo &a);
    const std::vector<ActualizacaoLista::Artigo> *actualizacaoArtigos = nullptr; // during an update

    std::unique_ptr<::SomaSeleccao> m_soma;
    std::unique_ptr<office::ProjectPlan> m_plano;
    std::vector<TarefaListada> m_tarefas;
    int CorFundoUltimaTarefa = -1;
    int CorTextoUltimaTarefa = -1;
    int m_categoriaAnterior = -1; // the combo's item before the user's choice
    bool FormACarregar = false;
    int DistanciaBotoes = 880;
    int DistanciaTotais = 780;
    bool ComposicaoPorCarregar = true;
    bool RealcarComboCategoria = false;

    // The lines by their article's ID. Each record lives in a block of kBloco that never moves (a
    // pointer to one holds until its line is taken out) and is found through a table of record
    // numbers probed from the ID's hash: a long list spends on a line its record and a few bytes,
    // not a node of its own.
    class LinhasPorId
    {
    public:
        const LinhaArtigo *find(qint64 id) const;
        LinhaArtigo *find(qint64 id) { return const_cast<LinhaArtigo *>(std::as_const(*this).find(id)); }
        // The line of l's ID: put in unless there is one already, which is kept.
        void emplace(LinhaArtigo &&l);
        // The line of l's ID, put in or in place of the one there.
        void put(const LinhaArtigo &l);
        void erase(qint64 id);
        void clear();
        // Room for so many lines, looked up without growing the table.
        void reserve(std::size_t n);

    private:
        static constexpr int kBitsBloco = 10;
        static constexpr std::size_t kBloco = std::size_t(1) << kBitsBloco;
        const LinhaArtigo &registo(quint32 n) const { return m_blocos[n >> kBitsBloco][n & (kBloco - 1)]; }
        LinhaArtigo &registo(quint32 n) { return m_blocos[n >> kBitsBloco][n & (kBloco - 1)]; }
        std::size_t inicio(qint64 id) const;
        // The table's place of that ID's line, or of the empty place it would take.
        std::size_t lugar(qint64 id) const;
        quint32 novoRegisto();
        void cresce(std::size_t linhas);

        std::vector<std::unique_ptr<LinhaArtigo[]>> m_blocos;
        std::vector<quint32> m_livres; // records of lines taken out, to be used again
        quint32 m_registos = 0;         // records handed out, the free ones included
        std::vector<quint32> m_tabela;  // a record's number + 1; 0 an empty place
        int m_bits = 0;                 // the table has 2^m_bits places
        std::size_t m_linhas = 0;
    };

    QString m_tabela; // Artigos or ROArtigos, as the list was loaded
    LinhasPorId m_linhas;
    TotaisPorLinha m_totais; // by grid row; row 0 is the heading
    // The totals' figures of each block of kTotaisBloco rows, as the last adding left them.
    std::vector<TotaisBloco> m_totaisBlocos;
    FuncoesPublicas::AlturasTexto m_alturas;
    int m_larguraAlturas = -1; // the description width the rows were fitted to; -1 not fitted
    // The widest figure of each amount column, in pixels, for the grid's texts and letter as they
    // were measured: every resize lays the columns out again, but measures them only after a change.
    struct LargurasFiguras
    {
        quint64 revisao = 0;
        QFont letra;
        int pixels[3] = {-1, -1, -1};
    };
    LargurasFiguras m_figuras;
    // What the load's rows show in the figure columns, gathered as they are read, with the
    // texts' revision once the load has written them: for the quantities, the most digits of a
    // plain form by its sign and by whether it has a separator; for the unit prices and the line
    // totals, the largest amount of each sign. In a letter whose figures are all as wide, the
    // widest text of a column is one of those.
    struct FigurasCarga
    {
        // total: the line's total, as the window's totals worked it out.
        void junta(const LinhaArtigo &l, double total);
        quint64 revisao = 0;
        bool lidas = false;
        bool simples = true; // every figure is written with digits, a sign and a separator alone
        int algarismos[2][2] = {{-1, -1}, {-1, -1}}; // [negative][with a separator]; -1 none
        std::optional<double> maiorPositivo[2], maiorNegativo[2]; // unit price, line total
    };
    FigurasCarga m_figurasCarga;
    struct PlanoLido;
    std::unique_ptr<PlanoLido> m_camposPlano;
    // The plan's fields of the articles loaded, read when first asked for.
    const PlanoLido &PlanoDaLista();
    // While the list loads: a row painted each way, whose styles the rows painted alike take.
    std::vector<std::pair<PinturaLinha, int>> m_pinturasLidas;
    std::vector<std::pair<QString, QString>> TabelaPrecosDirectos; // (ID, name) in table order
    std::vector<MotorPrecos::Ciclo> m_ciclos;
    bool m_maximizada = false;
    QSize m_tamanhoPosto; // the size the controls were last laid out at
    bool m_preenchimento = false;      // a fill of several rows is being written
    bool m_falhaPreenchimento = false; // and the file refused one of its rows
    QStringList m_alteradosPorOutro;   // the figures another user had changed on the rows just saved
    bool m_mostrarGuardado = false;    // and that some row is to be shown from the file again
    db::ChangeMark m_marcaLida;        // where the file stood when the list last read or saved it
};
