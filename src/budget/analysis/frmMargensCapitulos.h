#pragma once

#include "budget/engine/ResumoCapitulos.h"
#include "common/grid/JanelaGrelha.h"

#include <vector>

class CommandB;
class QLabel;
namespace MargensCapitulos {
struct Aplicacao;
}

// A margin per chapter: one row per heading with the chapter's cost, the margin typed for it
// (kept in the budget at once), and below the grid the budget's cost, the approximate sale value
// and the margin that results. "Aplicar" writes each lowest-level chapter's margin into its
// heading and articles. A chapter holding sub-chapters takes no margin of its own (".......").
class frmMargensCapitulos : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(double PrecoTotal READ precoTotal)

public:
    enum Coluna { ColId = 0, ColOrdem = 1, ColArt = 2, ColDescricao = 3, ColCusto = 4, ColMargem = 5, NumColunas = 6 };

    explicit frmMargensCapitulos(QWidget *parent = nullptr);

    double precoTotal() const { return m_resumo.PrecoTotal(); }
    const std::vector<double> &margens() const { return m_margens; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Imprimir();
    void Aplicar_Click();
    void Ok_Click();

    CommandB *Aplicar = nullptr;
    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void Form_Load();
    void CarregaCapitulos();
    void MostraTotais();
    bool Bloqueado() const;
    // Tells why Aplica wrote nothing: the lines another user moved or gave another margin since.
    void AvisaAplicacaoRecusada(const MargensCapitulos::Aplicacao &aplicacao) const;

    bool m_carregada = false;
    bool m_aCarregar = false;
    ResumoCapitulos m_resumo;
    std::vector<double> m_margens; // by heading; 0 for a chapter that holds sub-chapters
};
