#pragma once

// The client correction entries of table correcaoclientes: amounts typed by hand against a client
// of a work, which the cost sheet and the works list count in the work's credits. Amounts are kept
// as typed, in the file's own unit, sign included.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace CorrecoesClientes {

// An entry as stored: a field another program left empty stays Null.
struct Lancamento
{
    qint64 id = 0;
    db::Value cliente, obra, descricao, valor, data;
};

// The fields a write sets; those left empty are not touched.
struct Campos
{
    std::optional<QString> cliente, obra, descricao;
    std::optional<double> valor;
    std::optional<QDate> data;
};

// Every entry of every work, in the table's order.
std::vector<Lancamento> Lista(db::Database &controlo);
// The entry of that ID; nothing when there is none.
std::optional<Lancamento> Le(db::Database &controlo, qint64 id);

// A new entry with the six fields; answers its ID.
qint64 Insere(db::Database &controlo, const Campos &campos);
// Writes the fields set in campos into the entry as it was read, while each still holds the value
// read; Gone when the entry was deleted meanwhile, Conflict when another user changed one of them.
db::SaveResult Altera(db::Database &controlo, const Lancamento &lido, const Campos &campos);
// Deletes the entry of that ID; false when there was none.
bool Elimina(db::Database &controlo, qint64 id);

// The longest text a text field of the table takes; 0 for no limit.
int Limite(db::Database &controlo, const QString &campo);

} // namespace CorrecoesClientes
