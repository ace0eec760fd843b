#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

#include <memory>

// Every payment of the register, the newest first, filtered by the supplier's name; cancelled
// payments in red. A double click opens the payment, "Novo Pagamento" a new one, both in the
// payment window.
class frmFPagamentos final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colNumero = 1, colFornecedor = 2, colNome = 3, colData = 4, colValor = 5, colAnulada = 6, colDia = 7 };

    explicit frmFPagamentos(QWidget *parent = nullptr);

    CommandB *CommandB1 = nullptr; // "Novo Pagamento"

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    // The whole list read again, without the filter.
    Q_INVOKABLE void Actualizar();
    // One row read again from its payment.
    void ActualizaLinha(int linha);
    void MSFG_DblClick() override;
    void CommandB1_Click();

protected:
    void showEvent(QShowEvent *evento) override;
    bool TextosColuna(int c, std::vector<QString> &textos) override;
    void MostraPorOrdem(const std::vector<std::size_t> &ordem) override;

private:
    struct Lista;
    // The list, its payments read as the grid shows them, those whose supplier's name holds filtro
    // (in capitals; empty: all); false where their IDs could not be read.
    bool CarregaPorBlocos(const QString &filtro);
    // The grid's rows made for the payments shown, their columns written from the list as they
    // are read.
    void MostraLista();

    bool m_maximizada = false;
    std::shared_ptr<Lista> m_lista; // none where the list was read whole

    // Row r holds one payment, red when it is cancelled and black otherwise.
    void PreencheLinhaPagamento(int r, const QStringList &celulas, qint64 id, bool anulada);
    void AbrePagamento(int linha);
};
