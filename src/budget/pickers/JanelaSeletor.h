#pragma once

#include "budget/engine/MotorPrecos.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>

#include <exception>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;

// What the resource and activity pickers share: the list of the budget's or the price database's
// records (tab "Orçamento" or "Base de dados"), one grid row per record with its ID in column 0,
// its group in column 1 and its name in column 2; the group filter and chooser, the search box
// with its memory between openings, the marks handed back to the opener, in-place edits written
// by ID, the new-record dialog, deletion and where-used.
//
// The opener sets the members from NomeBase to ACarregar, runs the window modally and then reads
// registos and the collections beside it, and NomeBase: the database the IDs belong to. Rows a
// filter or search hides keep their place with height 0, so grid row r is always record r.
class JanelaSeletor : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString NomeBase MEMBER NomeBase)
    Q_PROPERTY(QString grupoi MEMBER grupoi)
    Q_PROPERTY(bool TMais MEMBER TMais)
    Q_PROPERTY(int instrucao MEMBER instrucao)
    Q_PROPERTY(bool inserirnovo MEMBER inserirnovo)
    Q_PROPERTY(QString nomeartigo MEMBER nomeartigo)
    Q_PROPERTY(bool ACarregar MEMBER ACarregar)
    Q_PROPERTY(QVariantList registos READ registos)
    Q_PROPERTY(QVariantList GrupoSeleccionado READ GrupoSeleccionado)
    Q_PROPERTY(QVariantList NomeSeleccionado READ NomeSeleccionado)
    Q_PROPERTY(QVariantList UnidadeSeleccionada READ UnidadeSeleccionada)

public:
    enum Coluna { ColId = 0, ColGrupo = 1, ColNome = 2, ColUnidade = 3, ColPreco = 4 };

    // One listed record as stored. The price is in escudos: a resource's own, an activity's
    // composed through its sub-activities.
    struct Registo
    {
        qint64 id = 0;
        qint64 grupo = 0;
        QString nome, unidade, data;
        double preco = 0;
        int tipo = 0;
    };

    QString NomeBase;
    QString grupoi;
    bool TMais = false;
    int instrucao = 0;
    bool inserirnovo = false;
    QString nomeartigo;
    bool ACarregar = false;

    QTabBar *TABS = nullptr;
    QLineEdit *Text1 = nullptr; // the search box
    QPushButton *Command2 = nullptr; // all groups
    QComboBox *Combo1 = nullptr; // the group chooser over column 1
    QComboBox *Combo2 = nullptr; // the group filter
    QPushButton *Ok = nullptr;
    QPushButton *Cancelar = nullptr;
    QPushButton *Inserir = nullptr;
    QPushButton *Remover = nullptr;

    // The marked records, in marking order.
    const std::vector<Registo> &Marcas() const { return m_marcas; }
    QVariantList registos() const;
    QVariantList GrupoSeleccionado() const;
    QVariantList NomeSeleccionado() const;
    QVariantList UnidadeSeleccionada() const;
    // The record of grid row r (1 and up); null for the header or past the last row.
    const Registo *RegistoLinha(int r) const;
    // Whether the window lists the price database (else the budget).
    bool NaBaseDados() const;
    bool Activada = false;
    bool PesquisaActiva = false;

    // Loads the groups and the records of the listed database and set, keeping the marks.
    void Carrega();
    virtual void TABS_Click(int indice);
    void Combo2_Click();
    void Command2_Click();
    void Combo1_Click();
    void Text1_KeyUp(int KeyCode, int Shift);
    // Accepts the marks: the modal picker closes and hands them back; a docked one gives them to the
    // composition panel beside it, which links them to its article (a drop on the panel runs it).
    Q_INVOKABLE void Ok_Click();
    void Cancelar_Click();
    virtual void Inserir_Click() = 0;
    void Remover_Click();
    void utilizacao();
    // Toggles the mark of the current row when its name cell is current.
    void MarcaLinha();
    Q_INVOKABLE void Procurar();
    void form_activate();

    // The grid's handlers, public so that they are driven as the user drives them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void MSFG_EnterCell() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

    // The search memory: what an accepted name leaves for the next opening (the text before its
    // first digit, when that digit is the third character or later; memoria unchanged otherwise),
    // and whether the next opening for an article of that text takes the memory up, updating the
    // article constraints ArtigoPesquisa and ComprimentoPesquisa as it decides.
    static void GuardaPesquisa(const QString &nome, QString &memoria);
    static bool AceitaSemente(const QString &nomeartigo);

protected:
    JanelaSeletor(const QString &formName, int textoTitulo, QWidget *parent);

    // Docked beside the article list's composition panel instead of run modally: no search box
    // and no Cancel; the marks go to the panel (Ok, Ctrl+Z in the grid, or a drag onto the panel);
    // the window takes the size the list's view gives it; the lists are always the base tables.
    bool Docado = false;

    // What each picker lists and how.
    virtual std::vector<Registo> LeRegistos(db::Database &base, TabelasOrcamento::Conjunto conjunto) = 0;
    // Columns 3 and up of row r.
    virtual void PreencheColunas(int r, const Registo &registo) = 0;
    virtual QString TabelaRegistos() const = 0; // "Recursos" or "Actividades"
    // The link tables that make a record "in use", with the field naming it, for the listed set.
    virtual std::vector<std::pair<QString, QString>> LigacoesEmUso() const = 0;
    // Every link table and field to clear with the record.
    virtual std::vector<std::pair<QString, QString>> LigacoesApagar() const = 0;
    virtual int TextoEmUso() const = 0;
    virtual QString &Memoria() const = 0;
    virtual int TeclaTodosGrupos() const = 0;
    virtual int InstrucaoBaseDados() const = 0;
    virtual bool InstrucaoIgnoraTeclas() const = 0;
    virtual QString ChaveTamanho() const = 0; // "InserirRec" or "InserirActv"
    // A search that found nothing: a picker may widen its list and answer true to search again.
    virtual bool AlargaPesquisa() { return false; }
    virtual void DepoisDaPesquisa() {}
    virtual void TituloBase() {}
    // Writes a typed value of an editable column other than the name and the unit; false when it
    // was refused (the user was told) or nothing is to be written.
    virtual bool GravaOutraColuna(int r, int coluna, const QString &texto);
    // Where-used: the article links naming the record, and the activity links holding it.
    struct Utilizacao
    {
        QString ligacoesArtigo, campoArtigo;
        QString ligacoesActividade, campoPai, campoFilho;
    };
    virtual Utilizacao DadosUtilizacao() const = 0;
    virtual int TextoTituloUtilizacao() const = 0;
    // Marking row r's name (before the mark changes).
    virtual void AoMarcar(int) {}
    // Whether a group chosen in the filter keeps the rows of the group "geral" on show.
    virtual bool FiltroMantemGeral() const = 0;
    // Each column's share of the grid's width.
    virtual std::vector<double> Larguras() const = 0;
    void Command1_Click() override;

    // The set's table names for links of the listed database: activity links (in every
    // database) and article links (budget only; from the re-budgeting set the extra works'
    // article links too, since their compositions use the same records).
    std::vector<std::pair<QString, QString>> LigacoesConjunto(const std::vector<std::pair<const char *, const char *>> &actividades,
                                                              const char *artigos, const char *campoArtigo) const;
    db::Database &Base() const;
    TabelasOrcamento::Conjunto ConjuntoLista() const;
    QString Tabela(const char *nome) const;
    // Whether the listed database may be written now: the budget's lock, the price database's
    // administrator mode. Tells the user (or lets the security window ask) when not.
    bool PodeEscrever();
    void MostraFalha(const std::exception &erro);
    // The groups of the listed database in ID order.
    std::vector<std::pair<qint64, QString>> TabelaGrupos;
    QString NomeGrupo(qint64 grupo) const;
    qint64 IdGrupo(const QString &nome) const;
    // The selection becomes the one row r (search and arrows).
    void SeleccionaSo(int r);
    void PintaNome(int r, bool marcado);
    void MostraLinha(int r);
    void AjustaAlturas();
    // Runs the new-record dialog for a resource type (0 to 5) or an activity (100) in the listed
    // database and set; true when it created a record (IdNovoRegisto).
    bool AbreNovoRegisto(float tiporecurso);
    // After the new-record dialog: reloads, shows every row, selects and marks the record.
    void MostraNovoRegisto(qint64 id);
    void AplicaCoresTab();
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    QString ContextoMenu() const override = 0;
    QStringList MenuOcultas() const override;
    bool MenuDisponivel(const QString &palavra) const override;
    void ExecutaMenu(const QString &palavra) override;

    std::vector<Registo> m_registos;
    std::vector<Registo> m_marcas;
    QWidget *m_topo = nullptr; // the strip above the grid (type buttons, where a picker has them)

private:
    // What a docked picker does in place of the modal one (JanelaSeletorDocado.cpp).
    void DocaAbre();
    void DocaDispoe();
    // Lays the options' line out on as many rows as its texts need; answers its height in twips.
    int ArrumaTopo();
    void DocaTabs(int indice);
    bool DocaTecla(int &KeyCode, int Shift);
    void DocaEntrega();
    void DocaArrasta(int Button, double x, double y);
    void DocaDepoisDeRemover();
    void Form_Load();
    void passoTutorial();
    void SeguePesquisa(const QString &texto, int &unica, int &encontradas);
    bool m_carregada = false;
    bool m_fechada = false;
    bool m_tutorialFechado = false;
    bool m_semEventos = false;
    bool m_aDispor = false; // laying out: the size it sets does not lay out again
    int m_textoTitulo = 0;
    FuncoesPublicas::AlturasTexto m_alturas;
};
