#pragma once

#include "common/grid/JanelaGrelha.h"
#include "platform/db/LoadedRecord.h"
#include "suppliers/data/PedidoCotacao.h"
#include "suppliers/data/RegistoConsultas.h"

#include <QString>

#include <array>
#include <exception>
#include <vector>

class CommandB;
class QHBoxLayout;

// What both registers of price consultations share: the lines of the open budget's register in
// a grid edited in place (typing, Delete and a pasted block act on the typed columns; the user
// column is stamped by the save and emptied by Delete, which stamps it again), every change
// written at once and only what changed; "Nova Consulta"; and "Efetuar Consulta", which opens
// the supplier selector for the budget and writes the suppliers asked as lines of the
// register. A locked budget is only read.
class JanelaConsultas : public JanelaGrelha
{
    Q_OBJECT

public:
    using Coluna = RegistoConsultas::Coluna;

    CommandB *Ok = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Consulta = nullptr;

    // The lines shown, grid row r being Linhas()[r - 1].
    const std::vector<RegistoConsultas::Linha> &Linhas() const { return m_linhas; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void Ok_Click();
    virtual void Inserir_Click() = 0;
    void Consulta_Click();

    void CarregaFlexGrid();
    // Writes a block of cells (lines of cells) from a row and column: the rows it runs past are
    // added at the end first, and every row it covers is stored. A block wider than the typed
    // columns writes nothing. Ctrl+V and a request both come through here.
    bool Colar(const std::vector<QStringList> &bloco, int linha, int coluna);

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;

protected:
    JanelaConsultas(const QString &formName, RegistoConsultas::Fonte fonte, QWidget *parent);

    // The lines a request goes to: blank lines inserted first (before line inserirAntes, 1-based),
    // then the suppliers from line primeira, the first taking the specialty as its label when
    // rotulo is set.
    virtual RegistoConsultas::Colocacao ColocaPedido(const PedidoCotacao::ResultadoConsulta &resultado) const = 0;
    // The strip below the grid: "Nova Consulta" and "Efetuar Consulta" at the left, "Sair" at the
    // right.
    QHBoxLayout *FaixaBotoes();
    // The columns take their share of the grid's width, none narrower than its header needs;
    // what that adds is taken from the widest columns, so that the grid needs no scrolling.
    void DistribuiColunas(const std::array<double, RegistoConsultas::NumeroColunas> &partes);
    // Settings of the window's size, written when it closes.
    void GravaTamanho();

    // Refuses a write to a locked budget, telling the user; true when refused.
    bool RecusaEscrita() const;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void MSFG_EnterCell() override;
    void closeEvent(QCloseEvent *evento) override;
    // Shows line r of m_linhas in grid row r.
    void mostraLinha(int linha);
    // What the empty register says over its grid: what it lists and how to begin; none by default.
    virtual QString AvisoSemLinhas() const { return {}; }
    // Inside the caller's transaction: the rows up to ultima exist, added at the end as needed.
    void garanteLinhas(int ultima);
    void falha(const std::exception &erro);
    // Tells why a line was not stored, then shows the register as stored; true when it was.
    bool avisaGravacao(const db::SaveResult &resultado);
    int primeiraColunaTecleada() const { return PrimeiraColunaEditavel; }

    RegistoConsultas::Fonte m_fonte;
    std::vector<RegistoConsultas::Linha> m_linhas;
    bool m_carregada = false;

private:
    // Writes the grid cells of a row (changed or not) as the stored line; false when it failed.
    bool gravaLinha(int linha, const RegistoConsultas::Linha &depois);
    void colaDaAreaTransferencia();
    int m_colunaAnterior = 1;
};
