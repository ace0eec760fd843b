#pragma once

#include <vector>

// One flag per grid or report row, addressed by row number. It grows as rows are set, so it has
// no fixed last row; rows never set, and negative rows, read false.
class RowFlags
{
public:
    bool operator[](int row) const { return row >= 0 && row < size() && m_flags[std::size_t(row)]; }
    bool at(int row) const { return (*this)[row]; }

    void set(int row, bool on)
    {
        if (row < 0)
            return;
        if (row >= size()) {
            if (!on)
                return;
            m_flags.resize(std::size_t(row) + 1, false);
        }
        m_flags[std::size_t(row)] = on;
    }

    // Every row back to false.
    void clear() { m_flags.clear(); }
    // One past the highest row that was ever set.
    int size() const { return int(m_flags.size()); }

private:
    std::vector<bool> m_flags;
};
