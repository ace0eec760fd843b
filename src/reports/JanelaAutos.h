#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/grid/JanelaGrelha.h"
#include "reports/GrelhaAutos.h"
#include "reports/LinhasAutos.h"

#include <optional>
#include <vector>

namespace db {
class Database;
}

class CommandB;
class QCheckBox;
class QLabel;

// What both measurement-report editors share: the report grid under its header grid, the lines
// behind the rows (every line of the table, kept by ID, the filter choosing which show), the
// bottom strip of buttons and total labels, and the opening on the first show. An editor says
// where its lines live and how it opens; a window that cannot open closes itself.
class JanelaAutos : public JanelaGrelha
{
    Q_OBJECT
    // The totals over the whole table, also while the filter hides lines (the printouts read them).
    Q_PROPERTY(double PrecoTotal READ precoTotal)
    Q_PROPERTY(double PrecoAuto READ precoAuto)
    Q_PROPERTY(double SaldoAuto READ saldoAuto)
    Q_PROPERTY(double SaldoEsteAuto READ saldoEsteAuto)

public:
    using Coluna = GrelhaAutos::Coluna;
#ifndef Q_MOC_RUN
    using enum GrelhaAutos::Coluna;
#endif
    static constexpr int PrimeiraLinha = GrelhaAutos::PrimeiraLinha;

    ~JanelaAutos() override;

    // Whether the opening found the lines and loaded them.
    bool carregada() const { return m_carregada; }
    double precoTotal() const { return m_totais.PrecoTotal; }
    double precoAuto() const { return m_totais.PrecoAuto; }
    double saldoAuto() const { return m_totais.SaldoAuto; }
    double saldoEsteAuto() const { return m_totais.SaldoEsteAuto; }
    // The line behind a grid row; null for a heading row.
    const LinhaAuto *linha(int linhaGrelha) const;
    // What every report of a grid row's line adds up to, each report's amount as the grid shows
    // it (0 for a row without a line): the balance map's accumulated column, which then adds up
    // with the totals.
    Q_INVOKABLE double ValorAcumuladoLinha(int linhaGrelha) const;

    // The report shown, the highest report holding quantities, and one line read again from the
    // editor's store by its ID (false when it is gone).
    virtual int autoMostrado() const = 0;
    virtual int ultimoAutoPreenchido() const = 0;
    virtual bool LeLinhaGuardada(LinhaAuto &linha) const = 0;

    Q_INVOKABLE virtual void CalculaTotais() = 0;
    // Reloads the grid from the table, keeping the current cell.
    Q_INVOKABLE virtual void Actualizar() = 0;
    Q_INVOKABLE void Ok_Click();

    // The grid commands the main window sends to the active editor by name.
    Q_INVOKABLE void msfg_keydown(int KeyCode, int Shift);
    // The per-line window of the current line; the note it hands back changed is stored.
    Q_INVOKABLE void MSFG_DblClick() override;
    // One cell remembered, and written as typed into the same column of another line.
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    // The level of the selected lines one deeper or one higher, in one transaction; the first line
    // already at level 8 (or 0) ends the command.
    Q_INVOKABLE void AumentaNivel();
    Q_INVOKABLE void DiminuiNivel();
    // The filter of lines with values; switched off, the line that was current is current again.
    Q_INVOKABLE void Check1_Click();
    Q_INVOKABLE void Procurar();
    // The descriptions' spelling, each correction stored through the window's own commit.
    Q_INVOKABLE void VerificacaoOrtografica();
    // The report shown as a workbook: one sheet row per line, every other row from row 2.
    Q_INVOKABLE void ExportaExcel();
    // The commands of the right-click menu, by keyword.
    void ExecutaComandoMenu(const QString &palavra);
    // The sum of several selected rows of one figure column as shown; none for another selection.
    std::optional<double> SomaSeleccaoColuna() const;
    // Shows that sum where the editor shows it.
    virtual void MostraSomaSeleccao();

    ui::FlexGrid *MSFG2 = nullptr;
    QCheckBox *Check1 = nullptr;
    CommandB *NovoArtigo = nullptr;
    CommandB *InserirArtigo = nullptr;
    CommandB *Remover = nullptr;
    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;

protected:
    explicit JanelaAutos(const QString &formName, QWidget *parent = nullptr);

    // The opening, run on the first show; it sets m_carregada when the lines are loaded.
    virtual void Form_Load() = 0;
    // Each time the open window comes to the front.
    virtual void TornaActivo() {}
    // Once, as soon as the window's first show is over, loaded and laid out: a notice of the
    // opening stands over the window as the user will work it.
    virtual void AvisaAoAbrir() {}
    // Every cell of one row from its line, for the report shown.
    virtual void PreencheLinha(int linhaGrelha) = 0;

    // Where the lines live: the (checked) table of that database.
    virtual db::Database &BaseLinhas() = 0;
    virtual QString TabelaLinhas() const = 0;
    // A store that cannot be written: says so and answers true, and the command writes nothing.
    virtual bool RecusaEscrita() const = 0;
    // The form name of the per-line window.
    virtual QString JanelaArtigo() const = 0;
    // Whether the right-click menu's "editar" (the per-line window) is offered.
    virtual bool EditarNoMenu() const { return true; }
    // A failed write: the message, and the row shown again from the store (all rows when it
    // cannot be read).
    virtual void FalhaGravacao(int linhaGrelha);
    // A save the shared save did not do: the message naming the field by its heading, then the
    // row shown again from the store (all rows when it is gone); true when it was saved.
    bool AvisaGravacao(const db::SaveResult &resultado, int linhaGrelha);
    // The row shown again from the store; all rows when it cannot be read or is gone.
    void MostraLinhaGuardada(int linhaGrelha);
    // Whether anything was written to the lines' file since this window last read or saved it.
    bool MudadoPorOutro() { return BaseLinhas().changeMark() != m_marcaLida; }
    // After a save of its own the window totals as the file stands: from every line read again
    // when another had written meanwhile (mudadoPorOutro, asked before the save), otherwise from
    // its lines, which are the file's.
    void DepoisDeGravar(bool mudadoPorOutro);
    // The fields a line's save names, by their headings and as the grid shows them.
    std::vector<MensagemGravacao::Campo> CamposGravados() const;
    // The print dialog, told this editor and its report shown; null when it cannot open.
    ChildWindow *DialogoImpressao();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_SelChange() override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void MudaNivel(int passo);
    void AtualizaCapitulo(int linhaGrelha);
    void PintaCapitulo(int linhaGrelha);

    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;
    void TXT_KeyDown(int &KeyCode, int Shift) override;
    void TXT_LostFocus() override;

    int linhaIndice(int linhaGrelha) const;
    // Fills the grid from m_linhas for report n: every line, or with the filter on the chapter
    // lines and those measured in n. Answers the highest report holding a quantity in any line.
    int MostraLinhas(int n);
    // A line just stored at the end shows there until the next reload, whatever the filter, and
    // becomes the current row.
    void MostraLinhaNova(const LinhaAuto &nova);
    // A blank line before the current row's, at its level (at the top of an empty table), and
    // the grid shown again; a failure is said and the table left as it was.
    void InsereLinhaActual(db::Database &base, const QString &tabela);
    // Removes the current row's line from a report table (a checked name), once the user agrees
    // where it is asked; a failure is said and the grid shown again from the table.
    void RemoveLinhaActual(db::Database &base, const QString &tabela);
    // The header grid from topo (twips), as high as its two heading rows and folga, the data grid
    // right under them down to the button strip, on the window's white.
    void PosicionaGrelhas(int topo, int folga);
    // The total labels, right to left from direita (twips): report, balance, accumulated, budget;
    // closer together when they would otherwise reach left of esquerdaLivre. Gives the left edge
    // of the leftmost.
    int PosicionaTotais(int direita, int esquerdaLivre = 0);

    std::vector<LinhaAuto> m_linhas; // every line of the table, in Ordem order
    std::vector<int> m_mostradas;    // the line behind each data row (grid row - 2)
    LinhasAutos::Totais m_totais;
    db::ChangeMark m_marcaLida; // where the lines' file stood when the window last read or saved it
    FuncoesPublicas::AlturasTexto m_alturas;
    bool m_carregada = false;
    bool m_aCarregar = false;
    bool AlteracaoAutoConfirmada = false;
    int LinhaAnterior = 0;
    int UltimaTeclaEdicao = 0;
    bool FiltroLigado = false;
    QString TextoCopiado;
    int LinhaCopiada = -1;
    int ColunaCopiada = -1;
};
