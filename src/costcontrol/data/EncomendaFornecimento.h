#pragma once

// The order of a site supply: its row of Encomendas in the cost-control database, found by the
// works code, the supplier number and the supply's order number, with the order-note texts
// ne1 … ne12. The supplier's identity and the site director's address, which the order's
// printout and notice read, come from the same file. No widget here.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace EncomendaFornecimento {

struct Chave
{
    QString obra;
    qint64 fornecedor = 0;
    qint64 nEncomenda = 0;

    bool operator==(const Chave &) const = default;
};

struct Nota
{
    Chave chave; // the supply it was read for
    qint64 id = 0;
    std::array<db::Value, 12> ne; // ne1 … ne12; a Null item stays apart from an empty one
    QDateTime data;               // when the row was made
};

// The supply's order; nothing when it has none yet.
std::optional<Nota> Le(db::Database &base, const Chave &chave);

struct Gravacao
{
    db::SaveResult resultado;
    std::optional<Nota> nota; // saved: the row as stored
};
// Writes the items of ne1 … ne9 that differ from lida, the order as the window read it (none
// when it had none; one read for another supply counts as none), while each still holds what was read; an order that had none is made (ne10
// … ne12 empty, created at quando). One transaction. An order deleted meanwhile is Gone and not
// made again; an item another user changed meanwhile is a Conflict: nothing is written.
Gravacao Grava(db::Database &base, const Chave &chave, const std::optional<Nota> &lida, const std::array<QString, 9> &textos,
               const QDateTime &quando);

// The order's reference: row, "-", order number, "/", the year the row was made in two digits.
QString Referencia(const Nota &nota, qint64 nEncomenda);

// The supplier's taxpayer number and licence, as the supplier register keeps them.
struct Identidade
{
    db::Value contribuinte, alvara, alvaraTipo;
};
// Nothing when the register has no row for the supplier.
std::optional<Identidade> LeFornecedor(db::Database &base, qint64 fornecedor);

// The e-mail of the person responsible named nome (its first row); nothing when there is none.
std::optional<QString> EmailResponsavel(db::Database &base, const QString &nome);

} // namespace EncomendaFornecimento
