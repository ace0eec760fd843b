#pragma once

// The outside program's clients as its tables hold them, read only: each client's totals from
// its movements (climov1), one client's current account narrowed to a site on request (with one
// snapshot of stkcc1 and rec02 per load), and the lines of one client document (fact02).
// Amounts are added in whole cents; codes are 64-bit; a movement's type and a site's code are
// compared exactly, letter case included, once right-trimmed.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace ClientesExternos {

// The outside program's folder is not set or not there; the text says so in the user's
// language. The tables' own failures come as xbase::Error.
struct Falha : std::runtime_error
{
    explicit Falha(const QString &t) : std::runtime_error(t.toStdString()), texto(t) {}
    QString texto;
};

// What a failure of these reads names, in the user's language: the folder, table or column.
QString Descreve(const std::exception &e);

struct Cliente
{
    qint64 codigo = 0;
    QString nome;
    qint64 credito = 0; // documents less credit notes, cents
    qint64 debito = 0;  // receipts, cents
    qint64 saldo() const { return credito - debito; }
};

// One row a client, by code; a blank name, or one whose first seven characters are the active
// company's name, is left out.
std::vector<Cliente> Clientes(const QString &pastaEmpresa, const QString &empresaActiva);

// The sites of the client's stock movements, distinct, in order.
QStringList Obras(const QString &pastaEmpresa, qint64 cliente);

struct Movimento
{
    qint64 numero = 0;  // tpnrmov
    QString tipo;
    QString descricao;
    QDate data;
    std::optional<qint64> debito;  // cents
    std::optional<qint64> credito;
    qint64 saldo = 0;
};

struct Conta
{
    std::vector<Movimento> movimentos;
    qint64 totaldebito = 0;
    qint64 totalcredito = 0;
};

// The client's movements by date (a movement without one first, one day in record order),
// "Abertura" left out; obra, when given, keeps only that site's: a document with a stock movement
// there, a receipt as one credit per settled document whose first stock movement lies there. A
// document is the client's of its type, number and year: another client's or another year's of the
// same number has stock movements of its own.
Conta ContaCliente(const QString &pastaEmpresa, qint64 cliente, const QString &obra = QString());

struct LinhaDocumento
{
    QString obra;
    QString descricao;
    std::optional<qint64> semIva; // cents; none when the table holds no value
    std::optional<qint64> iva;
    std::optional<qint64> total() const;
};

// The lines of the client's document of that type and number dated in the year of data, in the
// table's order; a line stored without a date is taken by client, type and number.
std::vector<LinhaDocumento> LinhasDocumento(const QString &pastaEmpresa, qint64 cliente, const QString &tipo, qint64 numero,
                                            const QDate &data);

} // namespace ClientesExternos
