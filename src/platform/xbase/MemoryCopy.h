#pragma once

#include "platform/db/Database.h"
#include "platform/xbase/Table.h"

#include <QStringList>

namespace xbase {

// The named columns of the table's live rows that filter keeps (all when it is empty), copied
// into a new table of memory, a database of our own, to be queried there with bound values.
// The table is named like the file in lower case and holds column recno (the row's record
// number) first, then each column under its name in lower case, typed: C and V Text of the
// column's width, M, G, W and Q Memo, N, F, Y and B Double, I Long, L Boolean, D and T Date.
// Texts compare character by character, as the outside program's machine order did, not by the
// collation of our own files. All or nothing: on an error the table is not left behind.
void copyToMemory(db::Database &memory, const Table &table, const QStringList &columns, const RowFilter &filter = {});
// The same into a new private in-memory database.
db::Database copyToMemory(const Table &table, const QStringList &columns, const RowFilter &filter = {});

} // namespace xbase
