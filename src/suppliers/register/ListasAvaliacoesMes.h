#pragma once

#include "common/grid/JanelaGrelha.h"
#include "suppliers/data/AvaliacoesMes.h"

#include <vector>

class CommandB;

// The read-only lists of one month's supplier evaluations that the evaluation indicators open,
// modally, a new one per month: the opener sets the month (ano, mes) before the list shows, and
// appends ": " and the month's label to its title.
class ListaAvaliacoesMes : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(int ano MEMBER ano)
    Q_PROPERTY(int mes MEMBER mes)

public:
    int ano = 0;
    int mes = 0;

    CommandB *Ok = nullptr;

    // The evaluations listed, grid row r being Avaliacoes()[r - 1].
    const std::vector<AvaliacoesMes::Avaliacao> &Avaliacoes() const { return m_avaliacoes; }

    Q_INVOKABLE void Actualizar();
    void CarregaFlexGrid();

    struct Coluna
    {
        int cabecalho; // its entry in the text table; 0 for none
        double largura; // share of the grid's width
    };

protected:
    ListaAvaliacoesMes(const QString &formName, std::vector<Coluna> colunas, int larguraTwips, int alturaTwips, QWidget *parent);

    virtual AvaliacoesMes::Lista Lista() const = 0;
    // The texts of a listed evaluation, by column.
    virtual void PreencheLinha(int linha, const AvaliacoesMes::Avaliacao &a) = 0;

    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyPress(int &KeyAscii) override;

private:
    std::vector<Coluna> m_colunas;
    std::vector<AvaliacoesMes::Avaliacao> m_avaliacoes;
    bool m_carregada = false;
};

// The month's late purchases (Tipo 8) or late executions (Tipo 9).
class frmControleFornecClassif8 final : public ListaAvaliacoesMes
{
    Q_OBJECT
    Q_PROPERTY(int Tipo READ Tipo WRITE setTipo)

public:
    explicit frmControleFornecClassif8(QWidget *parent = nullptr);
    int Tipo() const { return m_tipo; }
    // The title follows the kind of list.
    void setTipo(int tipo);

protected:
    AvaliacoesMes::Lista Lista() const override;
    void PreencheLinha(int linha, const AvaliacoesMes::Avaliacao &a) override;

private:
    int m_tipo = 8;
};

// The month's disqualifying evaluations, with their supplies.
class frmControleFornecClassif6 final : public ListaAvaliacoesMes
{
    Q_OBJECT

public:
    explicit frmControleFornecClassif6(QWidget *parent = nullptr);

protected:
    AvaliacoesMes::Lista Lista() const override { return AvaliacoesMes::Lista::Desclassificadas; }
    void PreencheLinha(int linha, const AvaliacoesMes::Avaliacao &a) override;
};

// The month's disqualifying evaluations with who made them and why; a double-click opens the
// supplier's detail.
class frmControleFornecDesc final : public ListaAvaliacoesMes
{
    Q_OBJECT

public:
    explicit frmControleFornecDesc(QWidget *parent = nullptr);

    void MSFG_DblClick() override;

protected:
    AvaliacoesMes::Lista Lista() const override { return AvaliacoesMes::Lista::Desclassificadas; }
    void PreencheLinha(int linha, const AvaliacoesMes::Avaliacao &a) override;
};
