#pragma once

#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/suppliers/JanelaListaComercial.h"

#include "platform/print/PrintSurface.h"

#include <QDate>

#include <memory>

class QComboBox;
class QLabel;

// One payment to a supplier: a new one settles the supplier's open documents, in full or in part,
// and is saved once with Aceitar; an existing one is shown with its lines and can be cancelled or
// recovered. The open documents are kept in a row model in cents, the grid only shows them;
// nothing is written before Aceitar, and closing a new payment with amounts typed asks first.
class frmFEmissaoPagamento final : public JanelaListaComercial
{
    Q_OBJECT
    Q_PROPERTY(qint64 Fornecedor MEMBER Fornecedor)
    Q_PROPERTY(QString nomefornecedor MEMBER nomefornecedor)
    Q_PROPERTY(qint64 npagamento MEMBER npagamento)
    Q_PROPERTY(QDate datadestedocumento MEMBER datadestedocumento)
    Q_PROPERTY(bool PagamentoAnulado MEMBER PagamentoAnulado)
    Q_PROPERTY(qint64 IdPagamento MEMBER IdPagamento)

public:
    // New payment: the document's columns; an existing one shows its lines in its own columns.
    enum Coluna { colId = 0, colData, colTipo, colNumero, colVencimento, colConferencia, colResponsavel, colTotal, colLiquidado,
                  colMarca, colValor, colReferencia };

    explicit frmFEmissaoPagamento(QWidget *parent = nullptr);

    qint64 Fornecedor = 0;
    QString nomefornecedor;
    qint64 npagamento = 0;
    QDate datadestedocumento;
    bool PagamentoAnulado = false;
    qint64 IdPagamento = 0;

    QLabel *Label1 = nullptr;     // "Fornecedor: " and the name
    QComboBox *Combo1 = nullptr;  // active suppliers by name, their codes as item data
    QLabel *Label2 = nullptr;     // "Data:"
    QLineEdit *TextData = nullptr; // the payment date
    CommandB *Anular = nullptr;
    CommandB *Imprimir = nullptr;
    QLabel *Label3 = nullptr;     // the total
    CommandB *Cancelar = nullptr;
    // The surface the payment note is drawn on: the print target, unless one is set before.
    std::unique_ptr<print::PrintSurface> Doc2;

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    void CarregaFornecedores();
    void Combo1_Click(int indice);
    void CalculaTotal();
    void Ok_Click();
    void Cancelar_Click();
    void Anular_Click();
    // A new payment is saved first; then its note is printed at once, in one copy.
    void Imprimir_Click();
    // A payment refused (another window settled, cancelled or deleted one of its documents)
    // is said, and the open documents are shown again; true when it was saved.
    bool GravacaoFeita(const EmissaoPagamentos::Gravacao &g);
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_Click() override;
    void MSFG_DblClick() override;
    void TXT_LostFocus() override;

    bool novoPagamento() const { return npagamento == 0; }
    qint64 TotalPagamento() const { return m_total; }
    const std::vector<EmissaoPagamentos::Documento> &documentos() const { return m_documentos; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void MostraLinha(int linha);
    void AplicaModo();
    QDate dataPagamento() const;

    std::vector<EmissaoPagamentos::Documento> m_documentos;
    std::vector<EmissaoPagamentos::Linha> m_linhas;
    qint64 m_total = 0;
    bool m_carregado = false;
    bool m_fecharSemPerguntar = false;
};
