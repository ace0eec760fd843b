#pragma once

#include "platform/db/Value.h"
#include "platform/xbase/Table.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace xbase {

// One side of a join: the table, its key columns (matched in order with the other side's) and
// the rows it keeps (all when the filter is empty).
struct JoinSide
{
    Table table;
    QStringList keys;
    RowFilter filter;
};

// Every row of probe, in file order, with each row of build whose key is equal (part by part as
// sameCode compares codes: as numbers when either side's column holds numbers, else as trimmed
// texts; a Null part matches nothing). Only build's named columns are held in memory, so the
// smaller table goes there; probe streams past, whatever its size. visit gets the probe row and
// the build row's values in the order of columns; returning false stops the walk.
void hashJoin(const JoinSide &build, const QStringList &columns, const JoinSide &probe,
              const std::function<bool(const Row &probeRow, const std::vector<db::Value> &buildRow)> &visit);

} // namespace xbase
