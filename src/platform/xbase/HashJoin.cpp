#include "platform/xbase/HashJoin.h"

#include "platform/xbase/Comparison.h"
#include "platform/xbase/XbaseError.h"

#include <string>
#include <unordered_map>

namespace xbase {

namespace {

std::vector<int> joinColumns(const Table &table, const QStringList &names)
{
    std::vector<int> out;
    for (const QString &n : names)
        out.push_back(table.requireColumn(n));
    return out;
}

bool joinKey(const Row &row, const std::vector<int> &columns, const std::vector<bool> &asNumber, std::string &key)
{
    key.clear();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!appendCodeKey(row, columns[i], asNumber[i], key))
            return false;
    return true;
}

} // namespace

void hashJoin(const JoinSide &build, const QStringList &columns, const JoinSide &probe,
              const std::function<bool(const Row &probeRow, const std::vector<db::Value> &buildRow)> &visit)
{
    const std::vector<int> buildKeys = joinColumns(build.table, build.keys);
    const std::vector<int> probeKeys = joinColumns(probe.table, probe.keys);
    const std::vector<int> kept = joinColumns(build.table, columns);
    if (buildKeys.size() != probeKeys.size() || buildKeys.empty())
        throw Error(ErrorKind::MissingColumn, probe.table.fileName(), probe.keys.join(QLatin1Char(',')));
    std::vector<bool> asNumber;
    for (std::size_t i = 0; i < buildKeys.size(); ++i)
        asNumber.push_back(build.table.column(buildKeys[i]).isNumeric() || probe.table.column(probeKeys[i]).isNumeric());

    std::unordered_map<std::string, std::vector<std::vector<db::Value>>> rows;
    std::string key;
    build.table.scan([&](const Row &row) {
        if ((build.filter && !build.filter(row)) || !joinKey(row, buildKeys, asNumber, key))
            return true;
        std::vector<db::Value> values;
        values.reserve(kept.size());
        for (int c : kept)
            values.push_back(row.value(c));
        rows[key].push_back(std::move(values));
        return true;
    });
    probe.table.scan([&](const Row &row) {
        if ((probe.filter && !probe.filter(row)) || !joinKey(row, probeKeys, asNumber, key))
            return true;
        const auto at = rows.find(key);
        if (at == rows.end())
            return true;
        for (const std::vector<db::Value> &values : at->second)
            if (!visit(row, values))
                return false;
        return true;
    });
}

} // namespace xbase
