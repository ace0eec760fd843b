#pragma once

#include "budget/engine/MotorPrecos.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/JanelaGrelha.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QComboBox;
class QPushButton;
class SomaSeleccao;

// The budget's activities by group and name, each with the quantity the whole budget uses
// (directly in articles and through the activities that hold it), its composed unit price and the
// amount, all from the pricing engine. Names, units and groups are edited in place with undo;
// activities are inserted, removed, traced to where they are used and opened in their
// composition editor; a whole composition is copied from one activity onto others, loops
// refused. Quantities and amounts are summed by Ctrl+click, and the rows sort by amount. Every
// row carries its activity's ID, by which every command addresses it, also after a sort.
// The same list over another table set (an extra-works proposal's) derives from it and says what
// differs through the protected hooks.
class frmActividades : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(int NRegistos MEMBER NRegistos)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao CONSTANT)

public:
    enum Coluna {
        ColId = 0,
        ColGrupo,
        ColNome,
        ColUnidade,
        ColQuantidade, // used by the whole budget
        ColPreco,      // composed unit price, display currency
        ColTotal,      // amount
        ColPTotal,     // hidden: the amount as plain number text
        ColNLinha,     // hidden: the row's load number
        ColSoma,       // hidden: "S" on the rows of the selection sum
        NumColunas
    };

    explicit frmActividades(QWidget *parent = nullptr);
    ~frmActividades() override;

    // The tables the list reads and writes: the set of its own, else the current mode's.
    TabelasOrcamento::Conjunto ConjuntoLista() const;

    QPushButton *Remover = nullptr;
    QPushButton *Inserir = nullptr;
    QPushButton *UserControl11 = nullptr;
    QPushButton *Ok = nullptr;
    QComboBox *Combo1 = nullptr;

    // Rows of the last load.
    int NRegistos = 0;

    // One activity as loaded, in escudos and never rounded: what every figure of its row shows.
    struct Actividade
    {
        qint64 id = 0;
        qint64 grupo = 0;
        QString nome, unidade;
        QString textoLongo;    // the whole text its name was cut from, shown as the name's tip
        double custo = 0;      // composed unit cost
        double quantidade = 0; // used by the budget
        bool faixa = false;    // shaded with its group
        int nlinha = 0;        // load order, from 1
    };
    // The activity of grid row r; null for the header or past the last row.
    const Actividade *actividade(int r) const;
    qint64 IdLinha(int r) const;
    // The grid row showing the activity; 0 when none does.
    int LinhaDe(qint64 id) const;
    // The amount a row shows: quantity used x unit cost, in the display currency.
    static double TotalMostrado(const Actividade &a);
    // What the list shows, row by row in its present order, for the windows that draw it: the
    // group's name, the activity's name and its amount.
    struct LinhaMostrada
    {
        QString grupo, nome;
        double total = 0;
    };
    std::vector<LinhaMostrada> LinhasMostradas() const;

    QString TipoImpressao() const { return QStringLiteral("Actividades"); }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    Q_INVOKABLE void Imprimir();
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y) override;
    void CarregaActividades();

    void Inserir_Click();
    void Remover_Click();
    void UserControl11_Click();
    void Ok_Click();
    void Combo1_Click();
    void utilizacao();
    // Copies the current activity, with its composition, into the price database.
    Q_INVOKABLE void copiarparabasededados();

    // The grid's handlers, public so that they are driven as the user drives them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_EnterCell() override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void TXT_LostFocus() override;

    // Ends the selection sum: marks gone, the cells' colours back.
    void LimpaSeleccao();

protected:
    // A list over a set of its own; with cargaAdiada the first load waits for the first showing,
    // so that the opener can say first what the list is of.
    frmActividades(const QString &formName, TabelasOrcamento::Conjunto conjunto, bool cargaAdiada, QWidget *parent);

    // The proposal whose lines alone count as uses; none for the whole budget.
    virtual std::optional<qint64> Proposta() const { return std::nullopt; }
    // The question asked before an activity in use is removed; empty when nothing uses it.
    virtual QString PerguntaRemocao(qint64 id);
    // The article-line tables whose rows naming a removed activity go with it.
    virtual QStringList TabelasLinhasArtigos() const;
    // The message when a new activity finds no group.
    virtual int TextoSemGrupos() const;
    // The grid's colours for the mode, set by every load and layout.
    virtual void CoresGrelha();

    QString ContextoMenu() const override;
    bool MenuDisponivel(const QString &palavra) const override;
    void ExecutaMenu(const QString &palavra) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;

private:
    frmActividades(const QString &formName, QWidget *parent);
    void Form_Load();
    void PreencheLinha(int r, const Actividade &a);
    void MostraFiguras(int r, const Actividade &a);
    void RepoeCores(int r);
    void CalculaLinha(int r);
    void AjustaAlturas();
    void AjustaAlturaLinha(int r);
    QString NomeGrupo(qint64 grupo) const;
    QString Tabela(const char *nome) const;
    // A locked budget (or none open) is told so, and nothing is written: true.
    bool RecusaBloqueado();
    // A refused write: the locked budget's message or the failed one, then the stored list.
    void MostraFalha(const std::exception &erro);
    // Writes one value of a column into the activities of rows primeira to ultima, as one
    // command: one undo step per row, all or nothing.
    bool Regista(int primeira, int ultima, int coluna, const db::Value &valor);
    void GravaCampo(int r, int coluna, const db::Value &valor);
    void ColaComposicao(int r);
    void AbreComposicao(int r);

    Actividade *actividadeEditavel(int r);

    std::vector<Actividade> m_actividades;           // in load order
    std::unordered_map<qint64, std::size_t> m_indice; // ID -> position in m_actividades
    std::vector<std::pair<qint64, QString>> m_grupos;  // the groups in ID order
    std::unique_ptr<SomaSeleccao> m_soma;
    FuncoesPublicas::AlturasTexto m_alturas;
    qint64 GrupoAnterior = 0; // the group of the last row filled, kept from one load to the next

    // The last copy: the cell's text and place, and what it stood for then.
    QString TextoCopiado;
    int LinhaCopiada = 0;
    int ColunaCopiada = -1;
    qint64 m_actividadeCopiada = 0;
    std::optional<qint64> m_grupoCopiado;

    std::optional<TabelasOrcamento::Conjunto> m_conjunto;
    bool m_cargaAdiada = false;
    bool m_apresentada = false;
    bool m_aPreencherCombo = false;
};
