#pragma once

#include "common/JanelaPrincipal.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

class BotaoImagem;
class MenuPrincipal;
class cToolTip;
class frmSplash2;
class QComboBox;
class QFrame;
class QLabel;
class QMdiArea;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolBar;
class QTreeWidget;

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
    QMdiArea *MDIArea = nullptr;
    QTimer Timer1;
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
    void mnuFileOpenBD_Click();
    void CarregaNavegador();
    void CarregaResumoTreeView();
    void TextoStatusBar();
    void CarregaFavoritos();
    void VerificaTabelasPlaneamento();
    void FecharForms();
    // Opens the price database and the budget the start-up chose and shows the budget's name.
    void CarregaDocumentosArranque();

    // The expanded arrangements of the unit-price list and its docked panels, in twips:
    // list, composition panel, resource picker, activity picker.
    struct Rectangulo
    {
        double left, top, width, height;
    };
    static std::array<Rectangulo, 4> RectangulosVistaExpandida(bool horizontal, double W, double H);

    // ServicosJanelaPrincipal
    void ActivaBotao(const QString &chave, bool activo) override;
    void DefineDicaBotao(const QString &chave, const QString &dica) override;
    QWidget *FormActivo() const override;
    void MDITabs() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void constroiBarraFerramentas();
    void constroiPainelLateral();
    void constroiBarraEstado();
    void constroiArea();
    void ligaComandos();
    void AplicaImagensBarra();
    void EscondeMenusOpcionais();
    void AplicaGeometriaGuardada();
    void GravaGeometria();
    void ColocaLegendasEstado(bool testaVistaHorizontal);
    void ColocaControlosPainel();
    void ColocaControlosEstado();
    void AplicaVistaExpandida();
    void ActualizaGlobaisGeometria();
    void ActualizaDicasAjuda();

    bool m_descarregada = false;
};
