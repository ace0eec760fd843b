#pragma once

#include "commercial/data/ContaCorrente.h"
#include "commercial/suppliers/JanelaListaComercial.h"
#include "platform/print/PrintSurface.h"

#include <memory>

class QCheckBox;

// A supplier's current account, read only: a double click opens the document or the payment of
// the line.
class frmFContaCorrente final : public JanelaListaComercial
{
    Q_OBJECT
    Q_PROPERTY(qint64 Fornecedor MEMBER Fornecedor)
    Q_PROPERTY(QString nomefornecedor MEMBER nomefornecedor)
    Q_PROPERTY(QString Legenda MEMBER Legenda)

public:
    enum Coluna { colId = 0, colTipo, colRef, colData, colDebito, colCredito, colOrdem, colSaldo, colPago, colRefFornecedor,
                  colVencimento, colNumero };

    explicit frmFContaCorrente(QWidget *parent = nullptr);

    qint64 Fornecedor = 0;
    QString nomefornecedor;
    QString Legenda; // the caption after loading, when an opener sets one

    QCheckBox *Check1 = nullptr; // "Imprimir desde o último zero"
    CommandB *Imprimir = nullptr;
    // The surface the account is printed on: the preview, unless one is set before.
    std::unique_ptr<print::PrintSurface> Doc;

    bool Form_Load();
    void Carrega(const QString &filtro) override;
    void MSFG_DblClick() override;
    // The account as the grid shows it, from the last zero balance when the box is ticked.
    void Imprimir_Click();
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    const ContaCorrente::Conta &conta() const { return m_conta; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    ContaCorrente::Conta m_conta;
    bool m_carregado = false;
};
