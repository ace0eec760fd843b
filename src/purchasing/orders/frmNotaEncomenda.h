#pragma once

#include "costcontrol/data/EncomendaFornecimento.h"
#include "purchasing/orders/JanelaEncomenda.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class CommandB;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace print {
class PrintSurface;
}

// The order of a site supply: an order note to a supplier or subcontractor, or a subcontract
// contract, kept in the cost-control database. The supply editor sets the members below and
// shows it modally. Blank items start from the window's default clauses (from the firm's
// templates in cost-control mode). "Aceitar" saves the texts, checks them and prints the order
// straight to the printer; once the print went out the purchase log gets its line and purchasing
// its notice. "Sair" and Esc close writing nothing.
class frmNotaEncomenda final : public JanelaEncomenda
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(QString NomeObra MEMBER NomeObra)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(QString Fornecedor MEMBER Fornecedor)
    Q_PROPERTY(qlonglong NumeroFornecedor MEMBER NumeroFornecedor)
    Q_PROPERTY(bool EFornecedor MEMBER EFornecedor)
    Q_PROPERTY(bool contrato MEMBER contrato)
    Q_PROPERTY(qlonglong NEncomenda MEMBER NEncomenda)
    Q_PROPERTY(QString valorestimadocompra MEMBER valorestimadocompra)
    Q_PROPERTY(QString valororcamentado MEMBER valororcamentado)
    Q_PROPERTY(double ValorEstimadoCompraNumero MEMBER ValorEstimadoCompraNumero)
    Q_PROPERTY(double ValorOrcamentadoNumero MEMBER ValorOrcamentadoNumero)
    Q_PROPERTY(QString FORNECIMENTO MEMBER FORNECIMENTO)
    Q_PROPERTY(bool Autorizado MEMBER Autorizado)
    Q_PROPERTY(QString estapasta MEMBER estapasta)
    Q_PROPERTY(bool VemDeMapaComparativo MEMBER VemDeMapaComparativo)
    Q_PROPERTY(bool ModoControlo MEMBER ModoControlo)

public:
    explicit frmNotaEncomenda(QWidget *parent = nullptr);
    ~frmNotaEncomenda() override;

    QString obra, NomeObra, dirobra, Fornecedor;
    qlonglong NumeroFornecedor = 0; // the supplier's number; 0: the open supply's (NumeroDocumento)
    bool EFornecedor = true;
    bool contrato = false;
    qlonglong NEncomenda = 0;
    QString valorestimadocompra, valororcamentado;
    double ValorEstimadoCompraNumero = 0, ValorOrcamentadoNumero = 0;
    QString FORNECIMENTO;
    bool Autorizado = false;
    QString estapasta;
    bool VemDeMapaComparativo = false;
    bool ModoControlo = false; // opened from the cost-control area: the firm's templates, no notice
    // The firm's server listens on the standard port; tests point the notice elsewhere.
    int PortaSmtp = 25;

    QLineEdit *Text1 = nullptr; // works
    QLineEdit *Text2 = nullptr; // supply or subcontract
    QPlainTextEdit *Text3 = nullptr; // award value
    QLineEdit *Text4 = nullptr; // the supplier's proposal
    QPlainTextEdit *Text5 = nullptr; // dates and deadlines
    QPlainTextEdit *Text6 = nullptr; // invoicing and payment
    QPlainTextEdit *Text7 = nullptr; // remarks
    QLineEdit *Text8 = nullptr; // date
    QLineEdit *Text9 = nullptr; // person responsible
    std::array<QLabel *, 9> Label{}; // Label[i] names Text(i + 1)
    QLabel *LabelObra = nullptr;
    QLabel *LabelFornecedor = nullptr;
    QLabel *LabelDiretor = nullptr;
    QLabel *LabelReferencia = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    // The window's own print surface, on which the order is printed.
    std::unique_ptr<print::PrintSurface> Doc;

    // Fills the window from the supply's order, or from the defaults while it has none.
    void CarregaNota();
    // The texts of the boxes Text1 … Text9.
    std::array<QString, 9> Textos() const;
    // The log line of this order.
    QString LinhaRegisto() const;
    // Sends the notice of the order to purchasing; nothing in cost-control mode.
    void EnviaComunicacaoCompra();
    bool AEnviar() const { return m_aEnviar; }

    void Ok_Click();
    void Cancelar_Click() override;

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *evento) override;

private slots:
    void Doc_Impresso();

private:
    bool GravaNota();
    void DefineTexto(int item, const QString &texto);
    void registarLOG(const QString &texto);
    qint64 numeroFornecedor() const;

    QString m_utilizador, m_email;
    qint64 m_id = 0;
    std::optional<EncomendaFornecimento::Nota> m_nota; // the order as read, which a save compares with
    QString m_referencia;
    bool m_soLeitura = false;
    bool m_impresso = false;
    bool m_aEnviar = false;
};
