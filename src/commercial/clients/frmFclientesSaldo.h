#pragma once

#include "commercial/data/ClientesExternos.h"
#include "commercial/suppliers/JanelaListaComercial.h"
#include "platform/print/PrintSurface.h"

#include <memory>

class QCheckBox;
class QComboBox;

// One client's current account in the outside program: its movements by date, each a debit or a
// credit, with the running balance; narrowed to one site on request, printed (from the last zero
// balance when ticked), and a document's lines opened by a double click.
class frmFclientesSaldo final : public JanelaListaComercial
{
    Q_OBJECT
    Q_PROPERTY(qint64 codigoestecliente MEMBER codigoestecliente)
    Q_PROPERTY(QString estecliente MEMBER estecliente)

public:
    enum Coluna { colNumero = 0, colTipo, colRef, colData, colDebito, colCredito, colOrdem, colSaldo };

    explicit frmFclientesSaldo(QWidget *parent = nullptr);

    qint64 codigoestecliente = 0;
    QString estecliente;

    QComboBox *Combo1 = nullptr; // the sites; the empty item shows them all
    QCheckBox *Check1 = nullptr; // "Imprimir desde o último zero"
    CommandB *Imprimir = nullptr;
    // The surface the account is printed on: the preview, unless one is set before.
    std::unique_ptr<print::PrintSurface> Doc;

    bool Form_Load();
    void CarregaObras();
    void Carrega(const QString &filtro) override;
    void Combo1_Click();
    void Imprimir_Click();
    void MSFG_DblClick() override;
    const ClientesExternos::Conta &conta() const { return m_conta; }
    double totaldebito() const;
    double totalcredito() const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    ClientesExternos::Conta m_conta;
    bool m_carregado = false;
};
