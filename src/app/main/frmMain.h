#pragma once

#include "common/JanelaPrincipal.h"
#include "platform/ui/Timer.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BotaoImagem;
class MenuPrincipal;
class cToolTip;
class frmSplash2;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class EtiquetaSeparador;
enum class MenuControloCustos;

namespace db {
class ServerWaitObserver;
}
namespace ui {
class FlexGrid;
}

// The program's main window: an MDI frame whose children are the editors of the application,
// with its menus and toolbar, the tab bar, the OKR panel and works strip along the top, the side
// panel with the navigator and chapter trees on the left and the status strip at the bottom.
class frmMain final : public QMainWindow, public JanelaPrincipal::ServicosJanelaPrincipal
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Controls, by the names the rest of the program uses.
    MenuPrincipal *Menus = nullptr;
    QToolBar *tbToolBar = nullptr;
    BotaoImagem *Picture6 = nullptr;   // toolbar help button
    QPushButton *Command1 = nullptr;   // OKR button
    QComboBox *Combo1 = nullptr;       // measurement-report selector
    QScrollBar *HScroll1 = nullptr;
    QComboBox *Combo2 = nullptr;       // favourites by name
    QComboBox *Combo3 = nullptr;       // favourites by path
    QWidget *Picb = nullptr;           // tab bar
    QWidget *Picture1 = nullptr;       // OKR panel
    QLineEdit *Text1 = nullptr;        // the OKR panel's quarter, "T2/2025"
    QScrollBar *HScroll3 = nullptr;    // steps the OKR panel's quarter
    QLabel *LabelOKR = nullptr;        // what the OKR panel's quarter holds, or why it shows none
    QWidget *Picture2 = nullptr;       // works tab strip
    QWidget *Picture3 = nullptr;       // side panel
    QTreeWidget *TreeView1 = nullptr;  // navigator
    QTreeWidget *TreeView2 = nullptr;  // chapter tree
    QFrame *Line1 = nullptr;
    BotaoImagem *Picture4 = nullptr;   // opens the collapsed panel
    BotaoImagem *Picture5 = nullptr;   // collapses the open panel
    QLabel *Picture7 = nullptr;        // the grids' cell cursor
    QLabel *Picture9 = nullptr;        // the grids' column cursor
    QWidget *PicS = nullptr;           // status strip
    QProgressBar *ProgressBar = nullptr;
    std::array<BotaoImagem *, 3> Picture8{}; // help, vertical view, horizontal view
    QLabel *LabelPicS1 = nullptr;
    QLabel *LabelPicS2 = nullptr;
    QLabel *LabelSoma = nullptr;
    QLabel *LabelEspera = nullptr; // what the program waits on, while a wait lasts
    QMdiArea *MDIArea = nullptr;
    ui::Timer Timer1;
    QList<QIcon> ImageList1;
    QList<QIcon> ImageList2;
    std::unique_ptr<cToolTip> DicaBarraEstado;
    std::unique_ptr<frmSplash2> Splash;

    bool IgnorarRedimensionamento = false;
    bool MarcaJanelaPorLer = false;
    bool MarcaBarraPorLer = false;
    float VistaExpandidaEscolhida = 0;

    // Start-up, layout and shutdown.
    void MDIForm_Load();
    // Begins the logins to the servers of the firm's configuration and works register, where the
    // settings name them: the start's first step, which a process begins before its main window
    // is even built.
    static void ComecaLoginsArranque();
    // The start is over: the main window shows, the splash the start told it may go goes with it
    // rather than lie over the window the user works in, and the start's work is done.
    void MostraArranque();
    bool ArranqueMostrado() const { return m_arranqueMostrado; }
    void MDIForm_Resize();
    void MDIForm_MouseDown(Qt::MouseButton botao, Qt::KeyboardModifiers teclas);
    // The shutdown once every child window has closed; runs once.
    void MDIForm_Unload();
    void Timer1_Timer();

    // Side panel, view and help buttons.
    void Picture4_Click();
    void Picture5_Click();
    void EscondePainelLateral();
    void Picture8_MouseDown(int Index);
    void Picture8_MouseMove(int Index);
    void Picture6_MouseDown();
    void Picture6_MouseMove();
    void LimitCBText(QComboBox &combo, int comprimento);

    // Captions, default files, the language and currency command.
    void CarregaLinguagemMenu();
    void DefineNomeOrcamento();
    void DefineNomeBaseDados();
    void mnuMoeda_Click();
    void mnuHelpAbout_Click();
    void mnuFileExit_Click();

    // Commands of the main window the start-up relies on.
    void ActivarMenu(bool flag);
    void ActivarMenuBaseDados(bool enabled);
    void CarregaFicheirosRecentes();
    void AdicionaFicheiroRecente(const QString &caminho);
    void AplicaAutorizacoes();

    // The OKR panel: the button opens it on today's quarter and closes it; the scroll bar steps
    // one quarter per change; each opening and step recomputes the quarter's rows.
    void Command1_Click();
    void DefineTrimestreActual();
    void HScroll3_Change(int valor);
    void CarregaPainelOKR();
    int TrimestreOKR = 0;
    int AnoOKR = 0;
    QString TextoTrimestreOKR;
    int TrimestreCorrenteOKR = 0;
    int AnoCorrenteOKR = 0;
    int ValorAnteriorHScroll3 = 0;
    void mnuFileOpenBD_Click();
    void CarregaNavegador();
    // The navigator's top node names the file open now.
    void ActualizaRaizNavegador();
    void CarregaResumoTreeView();
    void TextoStatusBar();
    void CarregaFavoritos();
    void VerificaTabelasPlaneamento();
    void FecharForms();
    // Opens the price database and the budget the start-up chose and shows the budget's name.
    void CarregaDocumentosArranque();

    // Rights, the firms of the group and the options menu.
    // Every control a right opens, hidden or disabled: the state before any right is read.
    void RepoeAutorizacoes();
    // The site director of the account and the director's active works (DirObra,
    // ListaObrasDirector), for a user with the right to the works area.
    void CarregaObrasDirector();
    void AplicaEmpresaCarvelo();
    void AplicaEmpresaTornevia();
    void AplicaEmpresaSolvarin();
    void AplicaEmpresaDuravio();
    void mnuCarvelo_Click();
    void mnuTornevia_Click();
    void mnuSolvarin_Click();
    void mnuDuravio_Click();
    void mnuCarregarAuto_Click();
    void mnuActualizarAuto_Click();
    void mnuCorArtigos_Click();
    void mnuTamanhoLetra_Click();
    void mnuConfigurar_Click();

    // Budget and price-database files: the File menu's commands, the recent-files list, the
    // lock, the structure check, the favourites and the measurement files.
    // Makes the budget at caminho the open one. The file is opened, checked and brought up to
    // the current structure before anything of the budget open until now is let go: on any
    // failure the user is told, and the previous budget, price database and menus stay as they
    // were. A file that is not a database may be repaired, only when ofereceReparacao and the user
    // agrees. false when the budget did not change.
    bool TrocaOrcamento(const QString &caminho, bool ofereceReparacao, bool abreLista = true);
    // What the user reads when the file at caminho could not be opened: its name and why, from
    // the error its opening threw (none for a file that is not there).
    static QString TextoNaoAbriu(const QString &caminho, const std::exception *erro = nullptr);
    // The same for the price database.
    bool TrocaBaseDados(const QString &caminho);
    void mnuFilenew_Click();
    void mnuFileOpen_Click();
    void mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    void openfile(const QString &ficheiro);
    void mnurecentfile_Click(int Index);
    void GuardaFicheiroRecente(const QString &caminho);
    void RemoveFicheiroRecente(const QString &caminho);
    void mnuFilenewBD_Click();
    void mnuFileSaveAsBD_Click();
    // FIEBDC-3 exchange files: a new budget from one, the open budget into one, and a price bank
    // into the open price database.
    void mnuFileImportarBc3_Click();
    // A new budget from the FIEBDC-3 file origem (the user chooses one when empty): the budget
    // open stays until the user has named the new one.
    void ImportaBc3(const QString &origem);
    void mnuFileExportarBc3_Click();
    void mnuFileImportarBc3BD_Click();
    void mnuCompactarOrcamento_Click();
    void mnuRepararOrcamento_Click();
    void mnuCompactarBaseDados_Click();
    void mnuRepararBaseDados_Click();
    void mnuBloquearOrcamento_Click();
    // The check mark and the toolbar button that show OrcamentoBloqueado.
    void MostraIndicadorBloqueio();
    void VerificaEstruturaOrcamento();
    void Combo2_Click(int indice);
    void Combo2_LostFocus();
    void mnuAutos_Click();
    void mnupropriedadesfact_Click();
    void mnuimportarautos_Click();
    void mnuimportarautos2_Click();
    void mnuCriarFicheiroAutos_Click();
    void ligaComandosFicheiros();
    void ligaComandosAutos();
    // The toolbar's report selector, serving the measurement-file editor: its reports 1 to the
    // last holding quantities + 1 (50 at most), the report shown selected.
    Q_INVOKABLE void CarregaComboAutos();
    void Combo1_Click(int indice);
    void HScroll1_Change(int valor);
    // The recent-files items: element 0 the separator, 1 to 10 one path each (its data).
    std::array<QAction *, 11> mnurecentfile{};

    // Navigator, chapter tree, tab bar and status strip, kept in step with the active child
    // window by the half-second tick. Windows are told apart by identity, never by caption.
    QString TipoNavegador;       // kind of the tree the navigator shows: "BVX", "BD", "GO"
    float IdiomaNavegador = 0;   // language its texts are in
    QString NoNavegadorActual;   // key of the navigator node taken as current
    QPointer<QWidget> UltimaJanelaActiva;
    QPointer<QWidget> JanelaArvoreCapitulos; // whose chapters or groups TreeView2 holds
    qint64 UltimaLinhaArvore = 0;
    int TipoArvoreGrupos = 0;
    int CorSeparadorActivo = 0;
    struct Separador
    {
        QPointer<QWidget> janela;
        bool descarregada = false; // its window accepted to close
        EtiquetaSeparador *Cmd = nullptr;
        EtiquetaSeparador *LabelX = nullptr;
    };
    std::vector<Separador> Separadores; // tab k at index k - 1
    EtiquetaSeparador *Cmd0 = nullptr;    // templates: measure captions, never shown
    EtiquetaSeparador *LabelX0 = nullptr;
    QWidget *PictureDir = nullptr;
    EtiquetaSeparador *LabelEsq = nullptr;
    EtiquetaSeparador *LabelDir = nullptr;

    void TreeView1_NodeClick(QTreeWidgetItem *no);
    void CarregaGruposTreeView(const ui::FlexGrid &grelha);
    void RegistaSePrecoEstaCompleto();
    // A chapter node's mark: whether its articles are all priced, and whether it shows its own.
    void MarcaCapitulo(QTreeWidgetItem &no, bool aberto);
    void TreeView2_Expand(QTreeWidgetItem *no);
    void TreeView2_Collapse(QTreeWidgetItem *no);
    void TreeView2_NodeClick(QTreeWidgetItem *no);
    void Cmd_MouseDown(int Index);
    void LabelX_Click(int Index);
    void LabelEsq_Click();
    void LabelDir_Click();
    void ActualizaJanelaActiva();
    // Node of a tree by its key; null when the tree holds none.
    static QTreeWidgetItem *NoPorChave(const QTreeWidget &arvore, const QString &chave);
    // The navigator's node of that key made the current one, the one before it no longer bold.
    void SeleccionaNoNavegador(const QString &chave);

    // The command surface: module windows, editors, relays to the active window, views, tools
    // and help. Each command checks its own guard (right, open document, mode) when it runs; a
    // row of ModeloMenus names the handler of its command.
    void menuauto_Click();
    void mnuPlanoGeral_Click();
    void mnuPlaneamentoCapitulos_Click();
    void mnucurvaABC_Click();
    void mnuUndo_Click();
    void mnuredo_Click();
    void mnuControleEncomendas_Click();
    void mnuobras_Click();
    void mnuResultadosGlobal_Click();
    void mnuPR02_Click();
    void mnuClientes_Click();
    void mnutarefasobras_Click();
    void mnuORCAM_Click();
    void mnutarefas_Click();
    void mnumostratutorial_Click();
    void mnuvistarevisor_Click();
    void mnuPropriedadesRUD_Click();
    void mnuexportar_Click();
    void mnuImportar_Click();
    void mnuactualizarlista_Click();
    void mnuExportarRecursos_Click();
    void mnuPastaImagens_Click();
    void mnuAtalhos_Click();
    void mnuHelpsite_Click();
    void mnuHelpMail_Click();
    void mnuHelpContents_Click();
    void mnuArtigos_Click();
    void AbreArtigos();
    void ActualizarFormActivo();
    void AumentaNivelFormActivo();
    void DiminuiNivelFormActivo();
    void PrecoEmFaltaFormActivo();
    void EditarComposicaoFormActivo();
    void OrtografiaFormActivo();
    void tbToolBar_ButtonClick(const QString &chave);
    void AbrePastaOrcamento();
    void AbreListaCombo(QComboBox &combo);
    void AbreFTP();
    // Lays the main window out for a copy of the program that shows one module alone.
    void ConfiguraJanelaModulo(const QString &legenda, bool redimensiona);

    // Command-line modes, the start-up step between the rights and the working documents: false
    // when a mode took the start-up over; TerminarPrograma when the program is to end at once,
    // with no shutdown step.
    bool ModosLinhaComando();
    bool TerminarPrograma = false;
    // The outside program's company folder holds its stock table; when it does not, the user is
    // told and the answer is false.
    static bool PastaEmpresaAcessivel();

    // The works strip and the site-direction shortcuts.
    QTabBar *TabStrip1 = nullptr;
    QLabel *Label1 = nullptr;
    QString DirObra;
    int SeparadorAnterior = 0;
    QPointer<QWidget> JanelaSeparadorAnterior; // the window the tab to go back to opened
    void direcaoobra_Click();
    void TabStrip1_Click();
    // Called by name by the works pop-up and the planning windows.
    Q_INVOKABLE void PopDirecaoObraAbrePlaneamento(const QString &estaobra, const QString &estelink,
                                                   const QString &EsteDirObra);
    Q_INVOKABLE void PopDirecaoObraAbreOrcamento(const QString &estaobra);
    Q_INVOKABLE void PopDirecaoObraAbreMapaComparativo(const QString &estaobra);
    Q_INVOKABLE void PopDirecaoObraAbreAutos(const QString &estaobra);
    Q_INVOKABLE void PopDirecaoObraPlanoCompras1(const QString &estaobra);
    // The work's planning dashboard in module form, maximised.
    Q_INVOKABLE void PopDirecaoObraPlanoCompras2(const QString &estaobra);
    // A new planning dashboard of the work, from its row of the works register.
    Q_INVOKABLE void AbreControleCompras(const QString &estaobra, bool Maximiza);
    void MostraTituloOrcamento();

    // Re-budgeting, the table-copy tool and the versions map.
    void reorc_Click(int Index);
    // The re-budgeting tables present and filled; false, the user told, when they could not be.
    bool IniciarReorcamentacao();
    void ReiniciarReorcamentacao();
    void mnucopiartabelas_Click();
    void mnumapaversoes_Click();
    // Copies or refreshes one of the outside program's client-invoicing tables ("climov1",
    // "fact02", "rec01", "stkcc1") in the firm's invoicing copy and says how it went. No menu
    // calls it.
    Q_INVOKABLE void ImportarFaturacaoClientes(const QString &nome);


    // ServicosJanelaPrincipal
    void ActivaBotao(const QString &chave, bool activo) override;
    void DefineDicaBotao(const QString &chave, const QString &dica) override;
    QWidget *FormActivo() const override;
    void MDITabs() override;
    void MostraProgresso(int feito, int total) override;
    void MostraSoma(const QString &legenda, bool visivel) override;
    void ActualizaTextoEstado() override { TextoStatusBar(); }
    void MostraObraActual() override;

    // The status strip's line saying what the program waits on, in place of the active window's
    // details; empty removes it and gives the details back.
    void MostraEsperaServidor(const QString &linha);

    // The main window's own title: the open budget's work, or a module's name. While a window of
    // the work area is maximised its title follows in brackets, once, whatever windows were
    // maximised and given back before.
    void DefineTitulo(const QString &titulo);
    QString Titulo() const { return m_titulo; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The title from the main window's own and the maximised window in front.
    void compoeTitulo();
    // Makes the title now and again once the events under way are done.
    void pedeTitulo();
    void constroiBarraFerramentas();
    void constroiPainelLateral();
    void constroiPainelOKR();
    void constroiBarraEstado();
    void constroiArea();
    void ligaComandos();
    void ligaComandosSuperficie();
    void ligaComandosModulos();
    void ligaComandosEdicao();
    void ligaComandosVistas();
    void ligaComandosFerramentas();
    // Gives a menu item its command behind the item's guard; with a form, the item stays
    // unavailable until that form is registered.
    void ligaGuardado(const QString &nome, const QString &janela, std::function<void()> comando);
    void ligaComandosObras();
    // The works register and the company-wide results in the mode of the menu they open from.
    void AbreRegistoObras(MenuControloCustos menu);
    void AbreResultadosGlobais(MenuControloCustos menu);
    // The work's tabs in the language in force.
    void TraduzAbasObra();
    // Switches to a firm the user may enter, closing every child window.
    void EscolheEmpresa(int indice);
    void AplicaImagensBarra();
    void EscondeMenusOpcionais();
    void AplicaGeometriaGuardada();
    // Moves the window, at the size it has, wholly into the part of the screen a window may take,
    // its title bar and borders included.
    void EncaixaNoEcra();
    void GravaGeometria();
    void ColocaLegendasEstado(bool testaVistaHorizontal);
    void ColocaControlosPainel();
    void ColocaControlosEstado();
    // The OKR button on the toolbar, after its last button shown.
    void ColocaBotaoOKR();
    // The active window's details beside its title, wholly left of the help button and the sum.
    void ColocaDetalheEstado();
    void AplicaVistaExpandida();
    void ActualizaGlobaisGeometria();
    void ActualizaDicasAjuda();
    void ligaPainelNavegacao();
    void ActualizaDisponibilidadeNavegador();
    void SeleccionaCapituloDaLinha(qint64 ordem);
    // Tells the user, as long as a wait for the database server lasts, that the program works.
    void LigaAvisoEsperaServidor();

    bool m_descarregada = false;
    std::unique_ptr<db::ServerWaitObserver> m_avisoEspera;
    bool m_arranqueMostrado = false; // MostraArranque ran
    bool m_detalheAntesEspera = true; // whether the details showed when the wait's line came
    QString m_detalheEstado; // the details as the active window gives them, before any fitting
    // Where the title stood and where the details moved it to make room, while it stays there.
    std::optional<std::pair<int, int>> m_tituloDeslocado;
    bool m_encaixada = false;
    // Hides the favourites list when it loses the focus; it calls into this window, so it goes
    // before the window does.
    QPointer<QObject> m_filtroFavoritos;
    QString m_titulo;
    bool m_compondoTitulo = false;
    bool m_tituloPedido = false;
};
