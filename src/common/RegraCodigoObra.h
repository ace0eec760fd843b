#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Database;
}

// The one rule a work's code is matched by: blanks at either end and letter case ignored, as
// another program may have stored "W1 " or "w1" for a work the firm types as W1. Every read of a
// firm's table by a work's code goes through here (the credits through CreditosObra, which calls
// it), so that one work is one work wherever it is looked up.
namespace RegraCodigoObra {

// The key a work's code is matched by in memory.
QString Chave(const QString &obra);
// The same rule in SQL: the column campo (with its table's alias) holds the code bound as
// Parametro gives it, blanks at either end aside and letter case as the stored texts compare.
// Binds nothing.
QString Sql(const QString &campo);
// The same for any of quantos codes, each bound as Parametro gives it (quantos at least 1).
QString SqlEm(const QString &campo, int quantos);
// SqlEm's condition for a read of many works' rows of the table tabela (named as the statement
// names it; campo may carry its alias), with the same values and the same rows. On a server each
// code as stored is judged by the rule once, however many rows store it, and the rows are found
// by their codes as stored, byte for byte: the rule's collation makes a sort key of every text it
// compares or hashes, and weighing its index for hundreds of codes, or judging every row of the
// table, took the server most of such a read. A file, and a few codes, take SqlEm's.
QString SqlEmTabela(const db::Database &base, const QString &tabela, const QString &campo, int quantos);
// The value to bind against Sql, SqlEm and SqlEmTabela.
QString Parametro(const QString &obra);
// The values to bind against SqlEm and SqlEmTabela for those codes, in their order.
std::vector<db::Value> Parametros(const QStringList &obras);
// On a server, an index the rule's condition is answered by, on every table of base that holds a
// work's code (its field obra), so that a work's rows are found without reading the whole table;
// one already there is kept. A file is left as it is: the files' engine reads them fast enough
// without, and their schema is the one the upkeep knows. Inside base's transaction when one is under way.
void IndexaServidor(db::Database &base);

} // namespace RegraCodigoObra
