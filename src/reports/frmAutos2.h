#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/JanelaGrelha.h"
#include "reports/LinhasAutos.h"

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
class frmAutos2 final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qint64 estareferencia MEMBER estareferencia)
    Q_PROPERTY(QString EstaReferenciaNome MEMBER EstaReferenciaNome)
    Q_PROPERTY(QString empresaadjudicadanome MEMBER empresaadjudicadanome)
    Q_PROPERTY(qint64 TMId MEMBER TMId)
    Q_PROPERTY(QString TMref MEMBER TMref)
    Q_PROPERTY(int UltimoAutoPreenchido READ ultimoAutoPreenchido)
    // The totals over the whole table, also while the filter hides lines (the printouts read them).
    Q_PROPERTY(double PrecoTotal READ precoTotal)
    Q_PROPERTY(double PrecoAuto READ precoAuto)
    Q_PROPERTY(double SaldoAuto READ saldoAuto)
    Q_PROPERTY(double SaldoEsteAuto READ saldoEsteAuto)

public:
    // The running sum of several selected rows of one figure column, in the main window's label.
    void MostraSomaSeleccao();
    enum Coluna {
        ColId = 0,
        ColOrdem = 1,
        ColArt = 2,
        ColDescricao = 3,
        ColUnidade = 4,
        ColQuantidade = 5,
        ColPrecoUnitario = 7,
        ColTotal = 8,
        ColBold = 9,
        ColCapitulo = 10,
        ColAuto = 13,
        ColValorAuto = 14,
        ColSaldo = 15,
        ColSaldoEsteAuto = 16,
        ColPercentagem = 17,
        ColPercentagemSaldo = 18,
        ColObs = 19,
        NumColunas = 20
    };
    static constexpr int PrimeiraLinha = 2; // rows 0 and 1 hold the headings

    explicit frmAutos2(QWidget *parent = nullptr);
    ~frmAutos2() override;

    // Set by the opener before the window is shown.
    qint64 estareferencia = 0;
    QString EstaReferenciaNome;
    QString empresaadjudicadanome;
    qint64 TMId = 0;
    QString TMref;

    // Whether the opening found or made the report table and loaded it; a window that could not
    // open closes itself.
    bool carregada() const { return m_carregada; }

    Q_INVOKABLE void CarregaFlexGrid();
    Q_INVOKABLE void Actualizar();
    // Commits the edit box's text into a cell: the one given when both are above 0, else the cell
    // being edited. False when nothing was written.
    Q_INVOKABLE bool registar(int linha, int coluna);
    Q_INVOKABLE void CalculaTotais();
    Q_INVOKABLE void InserirArtigo_Click();
    Q_INVOKABLE void NovoArtigo_Click();
    Q_INVOKABLE void Remover_Click();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    Q_INVOKABLE void AumentaNivel();
    Q_INVOKABLE void DiminuiNivel();
    Q_INVOKABLE void msfg_keydown(int KeyCode, int Shift);
    Q_INVOKABLE void Ok_Click();
    // The next line with a balance; after the last line the heading row, then the first again.
    Q_INVOKABLE void Precoemfalta();
    // The filter of lines with values; switched off, the line that was current is current again.
    Q_INVOKABLE void Check1_Click();
    Q_INVOKABLE void Procurar();
    // The report shown as a workbook: one sheet row per line, every other row from row 2.
    Q_INVOKABLE void ExportaExcel();
    // Deletes the report table after two confirmations; the next opening makes it again.
    Q_INVOKABLE void mnureiniciar_Click();
    // The quantities of a measurement file of the earlier editor, line by line in order, in one
    // transaction: every report holding values, and the base fields the file holds.
    Q_INVOKABLE void mnuImportar_Click();
    // Moves the report selector (and so the report shown) to report n.
    void MudaAuto(int n);
    // The commands of the right-click menu, by keyword.
    void ExecutaComandoMenu(const QString &palavra);
    // Column widths as fractions of the grid's width, copied to the header grid.
    void AjustaColunas();

    int ultimoAutoPreenchido() const { return UltimoAutoPreenchido; }
    double precoTotal() const { return m_totais.PrecoTotal; }
    double precoAuto() const { return m_totais.PrecoAuto; }
    double saldoAuto() const { return m_totais.SaldoAuto; }
    double saldoEsteAuto() const { return m_totais.SaldoEsteAuto; }
    // The line behind a grid row; null for a heading row.
    const LinhaAuto *linha(int linhaGrelha) const;
    QString tabela() const { return m_tabela; }

    // Controls (the grid, edit box, default button and frame come from JanelaGrelha).
    ui::FlexGrid *MSFG2 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QCheckBox *Check1 = nullptr;
    CommandB *NovoArtigo = nullptr;
    CommandB *InserirArtigo = nullptr;
    CommandB *Remover = nullptr;
    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QMenuBar *BarraMenu = nullptr;
    QAction *mnuResumo = nullptr, *mnupropriedadesautos = nullptr, *mnuImprimir = nullptr, *mnuexportar = nullptr,
            *mnureiniciar = nullptr, *mnuImportar = nullptr, *mnuProcurar = nullptr, *mnuCopy = nullptr,
            *mnuPaste = nullptr;

protected:
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_SelChange() override;
    void MSFG_DblClick() override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void TXT_KeyDown(int &KeyCode, int Shift) override;
    void TXT_LostFocus() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    void ConstroiControlos();
    void ConstroiMenu();
    // The menu items of the companion windows, enabled once their windows are registered.
    void ActivaCompanheiras();
    void AbreCompanheira(const QString &forma);
    void Form_Load();
    bool PreparaTabela();
    void EscreveCabecalhos();
    void EscreveTituloAuto();
    void PreencheLinha(int linhaGrelha);
    void PintaLinha(int linhaGrelha);
    void ColoreColunasAuto();
    void PreencheComboAutos();
    void HScroll1_Change(int valor);
    void Combo1_Click(int indice);
    void CalculaLinha(int linhaGrelha);
    void EscreveTotais();
    void DefineTamanhosEdicao();
    void TornaActivo();
    void SaltaLinhasSemValor();
    bool Bloqueado() const;
    // A locked budget: says so and answers true, and the command writes nothing.
    bool RecusaEscrita() const;
    // A failed write: the message, and the row shown again from the file.
    void FalhaGravacao(int linhaGrelha);
    // Writes one field of one line (a checked field name), by its ID.
    void GravaCampo(const LinhaAuto &l, const QString &campo, const db::Value &valor);
    // Raises or lowers the level of the selected lines (passo +1 or -1).
    void MudaNivel(int passo);
    void AtualizaCapitulo(int linhaGrelha);
    void PintaCapitulo(int linhaGrelha);
    void MSFG2_ColunaRedimensionada(int coluna);
    int linhaIndice(int linhaGrelha) const;

    QString m_tabela;
    bool m_carregada = false;
    bool m_aCarregar = false;
    bool JanelaACarregar = false;
    bool AlteracaoAutoConfirmada = false;
    bool FiltroLigado = false;
    int UltimoAutoPreenchido = 0;
    int m_autosNaTabela = 0; // the reports whose columns the table holds, as of the last load
    int AutoAnterior = 0;
    int LinhaAnterior = 0;
    int UltimaTeclaEdicao = 0;
    QString TextoCopiado;
    int LinhaCopiada = -1;
    int ColunaCopiada = -1;
    std::vector<LinhaAuto> m_linhas; // every line of the table, in Ordem order
    std::vector<int> m_mostradas;    // the line behind each data row (grid row - 2)
    LinhasAutos::Totais m_totais;
    FuncoesPublicas::AlturasTexto m_alturas;
};
