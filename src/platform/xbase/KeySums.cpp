#include "platform/xbase/KeySums.h"

#include "platform/xbase/Comparison.h"
#include "platform/xbase/FieldNumbers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace xbase {

std::vector<KeySums> sumsByKey(const Table &table, const QString &keyColumn, const RowFilter &filter,
                               const std::vector<Term> &terms)
{
    const int k = table.requireColumn(keyColumn);
    const bool numeric = table.column(k).isNumeric();
    struct Group
    {
        std::string key; // empty for Null
        db::Value shown;
        std::vector<Sum> sums;
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> index;
    // A few hundred codes over hundreds of thousands of rows: a code's group is most often found
    // from the stored bytes.
    FieldNumbers lately(table, k);
    std::string key;
    table.scan([&](const Row &row) {
        if (filter && !filter(row))
            return true;
        std::size_t group = lately.find(row);
        if (group == FieldNumbers::kNone) {
            key.clear();
            appendCodeKey(row, k, numeric, key);
            auto at = index.find(key);
            if (at == index.end()) {
                db::Value shown = row.value(k);
                if (shown.type() == db::Value::Type::Text)
                    shown = shown.toText().trimmed();
                groups.push_back({key, shown, std::vector<Sum>(terms.size())});
                at = index.emplace(key, groups.size() - 1).first;
            }
            group = at->second;
            lately.keep(row, std::uint32_t(group));
        }
        Group &g = groups[group];
        for (std::size_t i = 0; i < terms.size(); ++i)
            if (const std::optional<double> v = terms[i](row))
                g.sums[i].add(*v);
        return true;
    });

    std::sort(groups.begin(), groups.end(), [numeric](const Group &a, const Group &b) {
        if (a.key.empty() || b.key.empty())
            return a.key.empty() && !b.key.empty();
        if (numeric)
            return a.shown.toDouble() < b.shown.toDouble();
        // The texts' UTF-8 (past the key's length prefix), which orders them by character.
        return std::string_view(a.key).substr(4) < std::string_view(b.key).substr(4);
    });
    std::vector<KeySums> out;
    out.reserve(groups.size());
    for (const Group &g : groups) {
        KeySums e{g.shown, {}};
        for (const Sum &s : g.sums)
            e.sums.push_back(s.value());
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace xbase
