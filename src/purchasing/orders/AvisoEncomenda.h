#pragma once

// The notice of a site order: the HTML e-mail that tells the purchasing staff (and safety, for a
// subcontract) that an order was printed, with copies to the user and the site director. No
// widget here; the order window sends it through the mail client.

#include <QString>

#include <array>
#include <optional>

namespace AvisoEncomenda {

struct Dados
{
    bool eFornecedor = true;
    bool contrato = false;
    QString obra;              // the works code
    QString fornecedor;        // the supplier's name as the supply editor shows it
    QString numero;            // the order's reference as the window shows it
    QString valorEstimado;     // the award value typed in the supply editor
    QString valorOrcamentado;  // the budgeted value
    QString simboloMoeda;      // with its leading space
    std::array<QString, 9> ne; // the order's texts, as stored
};

// "Comunicação de Compra: " (or "de Subempreitada: ") works " - " supplier.
QString Assunto(const Dados &d);
// The body: every value HTML-escaped, its line breaks as <br>, the font tag closed.
QString Corpo(const Dados &d);

// The recipients: the purchasing list, and for a subcontract the safety list after it; an empty
// list adds nothing. Addresses joined by ";".
QString Destinatarios(bool eFornecedor, const QString &compras, const QString &seguranca);
// The copies: the user when not already among the recipients, then the director when not the
// user; addresses compared whole and case-blind.
QString Copias(const QString &destinatarios, const QString &utilizador, const std::optional<QString> &director);

// The account and lists of the firm's configuration.
struct Conta
{
    QString smtp, utilizador, password, compras, seguranca;
    QString loginSemCifra; // the server that may have the login without encryption; empty: none
};
// Nothing when the configuration cannot be read or the user gave no password.
std::optional<Conta> LeConta(const QString &pastaControlo);

} // namespace AvisoEncomenda
