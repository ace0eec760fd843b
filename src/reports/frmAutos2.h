#pragma once

#include "reports/JanelaAutos.h"

#include <QString>

#include <vector>

class CommandB;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;

// The measurement reports of one reference (the budget, an awarded comparison map or an awarded
// extra-works proposal) as one grid: a row per line of its report table with the contract
// quantity, price and value, the quantity and value of the report shown, the balances and the
// percentage invoiced. What a row shows is computed from the line's stored values kept beside the
// grid (LinhaAuto); every write addresses the line by its ID and stores only the field edited.
class frmAutos2 final : public JanelaAutos
{
    Q_OBJECT
    Q_PROPERTY(qint64 estareferencia MEMBER estareferencia)
    Q_PROPERTY(QString EstaReferenciaNome MEMBER EstaReferenciaNome)
    Q_PROPERTY(QString empresaadjudicadanome MEMBER empresaadjudicadanome)
    Q_PROPERTY(qint64 TMId MEMBER TMId)
    Q_PROPERTY(QString TMref MEMBER TMref)
    Q_PROPERTY(int UltimoAutoPreenchido READ ultimoAutoPreenchido)
    // What the printouts and the print selection read: the report shown and its table.
    Q_PROPERTY(int AutoMostrado READ autoMostrado)
    Q_PROPERTY(QString Tabela READ tabela)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao)

public:
    explicit frmAutos2(QWidget *parent = nullptr);
    ~frmAutos2() override;

    // Set by the opener before the window is shown.
    qint64 estareferencia = 0;
    QString EstaReferenciaNome;
    QString empresaadjudicadanome;
    qint64 TMId = 0;
    QString TMref;

    Q_INVOKABLE void CarregaFlexGrid();
    void Actualizar() override;
    // Commits the edit box's text into a cell: the one given when both are above 0, else the cell
    // being edited. False when nothing was written.
    Q_INVOKABLE bool registar(int linha, int coluna);
    void CalculaTotais() override;
    Q_INVOKABLE void InserirArtigo_Click();
    Q_INVOKABLE void NovoArtigo_Click();
    Q_INVOKABLE void Remover_Click();
    // The next line with a balance; after the last line the heading row, then the first again.
    Q_INVOKABLE void Precoemfalta();
    // Deletes the report table after two confirmations; the next opening makes it again.
    Q_INVOKABLE void mnureiniciar_Click();
    // The quantities of a measurement file of the earlier editor, line by line in order, in one
    // transaction: every report holding values, and the base fields the file holds.
    Q_INVOKABLE void mnuImportar_Click();
    // Moves the report selector (and so the report shown) to report n.
    void MudaAuto(int n);
    // Column widths as fractions of the grid's width, copied to the header grid.
    void AjustaColunas();

    int ultimoAutoPreenchido() const override { return UltimoAutoPreenchido; }
    QString tabela() const { return m_tabela; }
    int autoMostrado() const override;
    bool LeLinhaGuardada(LinhaAuto &linha) const override;
    QString TipoImpressao() const { return QStringLiteral("Autos2"); }
    // The print dialog for the report shown, or the printout at once in direct-print mode.
    Q_INVOKABLE void Imprimir();

    // Controls of its own (the grids, buttons and labels come from JanelaAutos).
    QScrollBar *HScroll1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QMenuBar *BarraMenu = nullptr;
    QAction *mnuResumo = nullptr, *mnupropriedadesautos = nullptr, *mnuImprimir = nullptr, *mnuexportar = nullptr,
            *mnureiniciar = nullptr, *mnuImportar = nullptr, *mnuProcurar = nullptr, *mnuCopy = nullptr,
            *mnuPaste = nullptr;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    db::Database &BaseLinhas() override;
    QString TabelaLinhas() const override { return m_tabela; }
    // A locked budget: says so and answers true, and the command writes nothing.
    bool RecusaEscrita() const override;
    QString JanelaArtigo() const override { return QStringLiteral("frmMostrarAutos2"); }
    bool EditarNoMenu() const override { return false; }
    void Form_Resize() override;
    void Form_Load() override;
    void TornaActivo() override;
    void AvisaAoAbrir() override;
    void PreencheLinha(int linhaGrelha) override;

private:
    void ConstroiControlos();
    void ConstroiMenu();
    // The menu items of the companion windows, enabled once their windows are registered.
    void ActivaCompanheiras();
    void AbreCompanheira(const QString &forma);
    bool PreparaTabela();
    void EscreveCabecalhos();
    void EscreveTituloAuto();
    void PreencheComboAutos();
    void HScroll1_Change(int valor);
    void Combo1_Click(int indice);
    void CalculaLinha(int linhaGrelha);
    void EscreveTotais();
    bool Bloqueado() const;
    // Writes one field of one line as read (a checked field name) through the shared save.
    db::SaveResult GravaCampo(const LinhaAuto &l, const QString &campo, const db::Value &valor);

    QString m_tabela;
    bool JanelaACarregar = false;
    int UltimoAutoPreenchido = 0;
    int m_autosNaTabela = 0; // the reports whose columns the table holds, as of the last load
    int AutoAnterior = 0;
};
