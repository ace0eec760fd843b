#pragma once

// How the HR grids save a cell. A cell stands for the first row (by ID) of an employee's day,
// month or year, a row that may not be there yet; the grid keeps that row as it read it and
// saves it through a LoadedRecord, so that a value another user stored meanwhile is never
// undone and a row deleted meanwhile is never made again.

#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace LinhaMostrada {

using Campos = std::vector<std::pair<QString, db::Value>>;

// The row of a cell as the grid read it: its key when there was one, and its values (Null for
// a cell that had no row). With no values it was not read at all, and its save checks nothing.
struct Lida
{
    std::optional<qint64> id;
    Campos valores;
};

// Saves novos into the row the cell showed. A cell shown without a row compares the row another
// user added meanwhile (agora, the first found now; Null for none) as one holding nothing; with
// none, a row is added holding daLinha and novos. Engine failures throw, writing nothing.
db::SaveResult Grava(db::Database &base, const QString &tabela, const QString &campoChave, const Lida &lida,
                     const db::Value &agora, const Campos &novos, const Campos &daLinha);

} // namespace LinhaMostrada
