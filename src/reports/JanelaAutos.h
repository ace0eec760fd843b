#pragma once

#include "common/FuncoesPublicasJanelas.h"
#include "common/JanelaGrelha.h"
#include "reports/GrelhaAutos.h"
#include "reports/LinhasAutos.h"

#include <vector>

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

    Q_INVOKABLE virtual void CalculaTotais() = 0;
    // Reloads the grid from the table, keeping the current cell.
    Q_INVOKABLE virtual void Actualizar() = 0;
    Q_INVOKABLE void Ok_Click();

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
    // Every cell of one row from its line, for the report shown.
    virtual void PreencheLinha(int linhaGrelha) = 0;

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
    // The total labels, right to left from direita (twips): report, balance, accumulated, budget.
    void PosicionaTotais(int direita);

    std::vector<LinhaAuto> m_linhas; // every line of the table, in Ordem order
    std::vector<int> m_mostradas;    // the line behind each data row (grid row - 2)
    LinhasAutos::Totais m_totais;
    FuncoesPublicas::AlturasTexto m_alturas;
    bool m_carregada = false;
    bool m_aCarregar = false;
    bool AlteracaoAutoConfirmada = false;
    int LinhaAnterior = 0;
    int UltimaTeclaEdicao = 0;
};
