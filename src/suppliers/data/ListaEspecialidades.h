#pragma once

// A supplier's specialty list as the field "especialidades" keeps it: the ID of each specialty of
// the catalogue in decimal, each followed by one space, in the order added ("3 15 "). Read
// forgivingly (leading, doubled or missing spaces), always written in that form, and stored as
// Null once empty, since the field takes no empty text.

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ListaEspecialidades {

// The items of a stored list, in order; none for Null or blanks. An item that is no number is
// kept as written, so that rewriting the list loses nothing.
QStringList Itens(const db::Value &lista);

// The IDs of the list that read as numbers, in order.
std::vector<qint64> Ids(const db::Value &lista);

bool Contem(const db::Value &lista, qint64 id);

// The list with id appended; the list as it was (normalised) when id is already an item.
db::Value Acrescenta(const db::Value &lista, qint64 id);

// The list without any item equal to id; Null when nothing is left.
db::Value Remove(const db::Value &lista, qint64 id);

// Items written back in the stored form; Null for none.
db::Value Escreve(const QStringList &itens);

// The condition that the list in a field holds a specialty, with the value of PadraoSql bound
// to its one parameter: whole IDs only, so 3 is found in "3 17 " and "17 3 " but not in "13 ".
QString CondicaoSql(const QString &campo);
QString PadraoSql(qint64 id);

} // namespace ListaEspecialidades
