#pragma once

#include "common/grid/JanelaGrelha.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CommandB;

// The budget's own unit-price list (Artigos, whatever the mode), each article with its sale unit
// price, from which the user marks the articles an extra-works proposal takes as contract prices.
// Modal; "Aceitar" hands the marked rows back top to bottom and closes, "Cancelar" or the close
// box hand back nothing. It only reads the budget.
class frmArtigosTMImportar final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString EsteMapa MEMBER EsteMapa)

public:
    explicit frmArtigosTMImportar(QWidget *parent = nullptr);

    // The marked rows, in grid order: code without level marks, description, unit, the sale unit
    // price as shown (empty when none) and the same price as a number.
    QStringList Art;
    QStringList descricao;
    QStringList Un;
    QStringList PUnitario;
    std::vector<std::optional<double>> Precos;
    QString EsteMapa;

    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    // F3: a text of the descriptions.
    Q_INVOKABLE void Procurar();
    void Ok_Click();
    void Cancelar_Click();
    bool Marcada(int linha) const;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

private:
    void CarregaArtigos();
    void Marca(int linha, bool marcada);

    struct Linha
    {
        bool marcada = false;
        bool capitulo = false;
        int nivel = 0;
        std::optional<double> preco;
    };
    std::vector<Linha> m_linhas; // by grid row; row 0 is the heading
    bool ModoDesmarcar = false;
    bool m_carregada = false;
    bool m_aCarregar = false;
    // A press first moves the selection, which marks in the mode of the press before: the row's
    // mark as it was before that move decides what the press does.
    int m_linhaMovida = -1;
    bool m_marcaAntesMovida = false;
};
