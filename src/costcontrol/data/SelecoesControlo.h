#pragma once

// The selections of the cost-control tables that several windows share. Codes, names and
// identifiers are bound values, so one holding a quote selects exactly its own rows.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace SelecoesControlo {

// The rows of a work, oldest first: the first is the work's.
db::Recordset Obra(db::Database &base, const QString &codigo);
// The rows of several works (at least one) in one query, oldest first: each work's first is its own.
db::Recordset Obras(db::Database &base, const QStringList &codigos);
// Every work, newest first; only those in execution when asked.
db::Recordset ListaObras(db::Database &base, bool apenasEmExecucao);
// Every work by code; only the active ones (in execution, the works register's Estado) when
// asked. Every list that offers active works selects them by this rule.
db::Recordset ObrasPorCodigo(db::Database &base, bool apenasActivas);
// The works in execution under planning control, by code or by site director and code; one
// director's only when director is given.
db::Recordset ObrasControladas(db::Database &base, bool porDirector, const QString &director = {});
// A work's months by date; one month of it.
db::Recordset MesesObra(db::Database &base, const QString &codigo);
db::Recordset MesObra(db::Database &base, const QString &codigo, const QDate &mes);
// A work's purchases by supplier and order number.
db::Recordset ComprasObra(db::Database &base, const QString &codigo);
// The order note of a work, supplier and order number.
db::Recordset NotaEncomenda(db::Database &base, const QString &codigo, qint64 fornecedor, qint64 encomenda);
// A person by name, or by the account that runs the program.
db::Recordset ResponsavelPorNome(db::Database &base, const QString &nome);
db::Recordset ResponsavelPorUtilizador(db::Database &base, const QString &utilizador);
// The check of an outside program's movement.
db::Recordset Conferencia(db::Database &base, const QString &id, const QString &tipodoc, qint64 nrmov);

} // namespace SelecoesControlo
