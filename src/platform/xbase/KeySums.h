#pragma once

#include "platform/db/Value.h"
#include "platform/xbase/Table.h"

#include <functional>
#include <optional>
#include <vector>

namespace xbase {

// What one total adds for a row: a number, or nothing when the row does not count for it.
using Term = std::function<std::optional<double>(const Row &)>;

struct KeySums
{
    db::Value key;                // the code: trimmed text, or a Double for a number column
    std::vector<db::Value> sums;  // one per term; Null where no row of the code gave it a number
};

// One entry per distinct value of keyColumn among the rows filter keeps (all rows when it is
// empty), in ascending order of the code (Null first, numbers by value, texts character by
// character); codes are told apart as sameCode tells them. One pass over the table, whatever its
// size: only the codes and their totals are held in memory.
std::vector<KeySums> sumsByKey(const Table &table, const QString &keyColumn, const RowFilter &filter,
                               const std::vector<Term> &terms);

} // namespace xbase
