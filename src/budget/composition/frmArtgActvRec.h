#pragma once

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/engine/MotorPrecos.h"
#include "common/grid/JanelaGrelha.h"

#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The composition editor of one article: the activities (priced through their sub-activities)
// and resources that make up one unit of it, with the composition cost, the margin, the direct
// price, the sale unit price and the article's amount. Lines are edited in place (names, units,
// quantities, resource prices, several rows at once, expressions) and removed; an activity opens
// its own editor. The article is marked for review and annotated here.
//
// The opener sets the article's members, calls CarregaFlexGrid (the window loads then), runs it
// modally and afterwards reads PrecoTotal, estecheck, esteobs, esteutilizador, MudouRevisao,
// grupoi and numerolinhaA, and the globals PrecoArtigoAlterado, ArtigoRevisto and
// AbrirArtigoSeguinte. Before loading it may hand in the article's review mark, observations
// and last-user stamp in estecheck, esteobs and esteutilizador. Prices come from the pricing
// engine; rows carry the ID of their link row, by which every write and removal addresses it.
class frmArtgActvRec : public JanelaGrelha, public ComposicaoGrelha::Colunas
{
    Q_OBJECT
    Q_PROPERTY(int numerolinhaA MEMBER numerolinhaA)
    Q_PROPERTY(qint64 estenumeroartigo MEMBER estenumeroartigo)
    Q_PROPERTY(QString descricao MEMBER descricao)
    Q_PROPERTY(QString Art MEMBER Art)
    Q_PROPERTY(double quantidadeartigo MEMBER quantidadeartigo)
    Q_PROPERTY(QString quantidadeUN MEMBER quantidadeUN)
    Q_PROPERTY(double Margem MEMBER Margem)
    Q_PROPERTY(double PrecoDirecto MEMBER PrecoDirecto)
    Q_PROPERTY(QString tipoprecodirecto MEMBER tipoprecodirecto)
    Q_PROPERTY(QString grupoi MEMBER grupoi)
    Q_PROPERTY(int instrucao MEMBER instrucao)
    Q_PROPERTY(bool ACarregar MEMBER ACarregar)
    Q_PROPERTY(bool TMais MEMBER TMais)
    Q_PROPERTY(bool DeMapaComparativo MEMBER DeMapaComparativo)
    Q_PROPERTY(bool DeMapaVersoes MEMBER DeMapaVersoes)
    Q_PROPERTY(double PrecoTotal READ precoTotal)
    Q_PROPERTY(int estecheck MEMBER estecheck)
    Q_PROPERTY(int estecheck2 MEMBER estecheck2)
    Q_PROPERTY(QString esteobs MEMBER esteobs)
    Q_PROPERTY(QString esteutilizador MEMBER esteutilizador)
    Q_PROPERTY(bool MudouRevisao MEMBER MudouRevisao)
    // The measurement sheet opened from here reads and writes the observation box and the review
    // box through these.
    Q_PROPERTY(QString Observacoes READ observacoesCaixa WRITE setObservacoesCaixa)
    Q_PROPERTY(int Revisao READ revisaoCaixa WRITE setRevisaoCaixa)

public:
    explicit frmArtgActvRec(QWidget *parent = nullptr);
    ~frmArtgActvRec() override;

    // What the opener sets.
    int numerolinhaA = 0;
    qint64 estenumeroartigo = 0;
    QString descricao;
    QString Art;
    double quantidadeartigo = 0;
    QString quantidadeUN;
    double Margem = 1;
    double PrecoDirecto = 0; // display currency
    QString tipoprecodirecto;
    QString grupoi;
    int instrucao = 0;
    bool ACarregar = false;
    bool TMais = false;
    bool DeMapaComparativo = false; // view only
    bool DeMapaVersoes = false;
    // What the opener reads back.
    int estecheck = 0;
    int estecheck2 = 0;
    QString esteobs;
    QString esteutilizador;
    bool MudouRevisao = false;
    // The quick material creation ran: its labour lines become the favourites on closing.
    bool MaterialCriado = false;

    QPushButton *Ok = nullptr;
    QPushButton *Remover = nullptr;
    QPushButton *InserirActv = nullptr;
    QPushButton *InserirRec = nullptr;
    QPushButton *UserControl11 = nullptr; // "Inf."
    QPushButton *UserControl12 = nullptr; // "+" new resource
    QPushButton *UserControl13 = nullptr; // "+" new activity
    QPushButton *criarMat = nullptr;      // "++" material with labour
    QPushButton *CriarSub = nullptr;      // "++" subcontract
    QPushButton *Medicoes = nullptr;
    QPushButton *cmdrevisao = nullptr;    // "Revisão: OK"
    QCheckBox *Check1 = nullptr;          // "Artigo em Revisão"
    QCheckBox *Check2 = nullptr;          // "Observ."
    QCheckBox *Check3 = nullptr;          // "Texto Art."
    QPlainTextEdit *Obs = nullptr;
    QLabel *LabelT = nullptr;             // the article's description
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QFrame *Line3 = nullptr;
    QLabel *Label1 = nullptr;  // sale unit price
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;  // composition cost
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;  // margin
    QLabel *Label7 = nullptr;  // direct price
    QLabel *Label8 = nullptr;
    QLabel *Label10 = nullptr; // direct-price category
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr; // article amount
    QLabel *Label13 = nullptr; // "(quantity unit)"

    // The composition cost per article unit, display currency.
    double precoTotal() const { return m_precoTotal; }
    // The stored line of grid row r (1 and up); null for the header or past the last row.
    const MotorPrecos::LinhaActividade *linha(int r) const;

    // Loads (or reloads) the whole composition and its totals; the window loads on the first call.
    Q_INVOKABLE void CarregaFlexGrid();
    // The totals under the grid, from the engine's cost.
    virtual void CalculaTotais();
    virtual void PosicionaControlos();

    // Closes the editor, after the unit question when a single activity's unit differs from the
    // article's; false when the user stayed.
    virtual bool Ok_Click();
    void Remover_Click();
    // Insertion through the pickers: the chosen components become links at quantity 1, price-
    // database picks copied into the budget first; the last one's quantity cell becomes current.
    void InserirRec_Click();
    void InserirActv_Click();
    // The budget ID of the component last handled by an insertion; 0 when nothing was chosen.
    qint64 IdInserido = 0;
    // Where the current row's activity or resource is used: the articles, then the activities
    // holding it directly, one message each; Cancel ends the series.
    void utilizacaoactv_click();
    void utilizacaorec_click();
    // Restructuring, each in one transaction: a copy of the current resource beside it; a copy of
    // the current activity in its place; the article's only activity replaced by its components;
    // the whole composition made into one new activity.
    void duplicar_click();
    void duplicarACTV_click();
    // The current component, with its composition, copied into the price database.
    void copiarparabasededados();
    void ExplodeActividade();
    void transformarACTV_click();
    // Pricing from the article's text: a subcontract, or a material with labour.
    void CriarSub_Click();
    void criarMat_Click();
    // "Inf.": the cost by resource type; "+": a new resource or activity through the pickers.
    void UserControl11_Click();
    void UserControl12_Click();
    void UserControl13_Click();
    void Check1_Click();
    void cmdrevisao_Click();
    // The article's measurement sheet, modal, with this editor as its origin.
    void medicoes_Click();
    QString observacoesCaixa() const;
    void setObservacoesCaixa(const QString &texto);
    int revisaoCaixa() const;
    void setRevisaoCaixa(int revisao);
    virtual void Obs_LostFocus();
    // An ordinary user's observation loses the reviewers' mark: "!a" gives "a", "a!b" gives "b".
    static QString TiraMarcaRevisor(const QString &texto);

    // The grid's handlers, public so that they are driven as the user drives them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_DblClick() override;
    using JanelaGrelha::MSFG_MouseDown;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void TXT_KeyDown(int &KeyCode, int Shift) override;
    void TXT_LostFocus() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

protected:
    // A window that shows the same composition under another form name (the docked panel).
    frmArtgActvRec(const QString &nomeForma, QWidget *parent);
    virtual void Form_Load();
    virtual void Form_Unload();
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    QString ContextoMenu() const override;
    bool MenuDisponivel(const QString &palavra) const override;
    void ExecutaMenu(const QString &palavra) override;

    // What the docked panel shares with the editor.
    void ConstroiControlos();
    void form_activate();
    virtual void CarregaLinha(int r, const MotorPrecos::LinhaActividade &l);
    // The order the lines show in; the engine's (resources by type, group and name) here.
    virtual void OrdenaLinhas(std::vector<MotorPrecos::LinhaActividade> &) {}
    void MostraPrecoLinha(int r, const MotorPrecos::LinhaActividade &l);
    void AjustaAlturaLinha(int r, const QString &nome);
    void RecalculaPrecos();
    TabelasOrcamento::Conjunto ConjuntoTabelas() const;
    QString Tabela(const char *nome) const;
    bool PodeEscrever();
    void MostraFalhaEscrita(const std::exception &erro);
    void InserirRecurso(bool inserirnovo);
    void InserirActividade(bool inserirnovo);
    void Insere(bool actividades, bool inserirnovo);
    // Makes the quantity of the component's first row current.
    void SeleccionaQuantidade(qint64 componente, bool actividade);
    // Runs the pending insertion the opener asked for (1 to 4), once.
    void ExecutaInstrucao();
    bool Revisor() const;
    QString Carimbo() const;
    void GravaDefinicoes();
    void GravaFavoritos();
    void Utilizacao(bool actividade);
    // Runs a restructuring step after the lock check; a refusal or failure is told, the grid
    // reloaded, and false returned.
    bool Reestrutura(const std::function<void()> &passo);
    // Makes the name of the row of that link current and opens its edit box, the copy's "(c)"
    // selected when asked.
    void AbreNome(qint64 ligacao, bool actividade, bool seleccionaSufixo);
    void Duplica(bool actividade);
    void CriaDoTexto(bool material);
    void CriaNovo(bool actividade);

    std::vector<MotorPrecos::LinhaActividade> m_linhas;
    std::vector<std::pair<qint64, QString>> m_grupos;
    double m_precoTotal = 0;
    double PrecoTotalInicial = 0;
    double PrecoTotalActual = 0;
    bool m_totaisCalculados = false;
    bool m_carregada = false;
    bool m_descarregada = false;
    bool m_activada = false;
    bool m_ciclosAvisados = false;
    int m_revisaoAnterior = 0; // the review mark as the last click left it
};
