#pragma once

#include <unordered_set>

// One flag per grid or report row (or per order number), addressed by number. Only the rows that
// are on are kept, so there is no last row and a large number costs nothing; rows never set, and
// negative rows, read false.
class RowFlags
{
public:
    bool operator[](int row) const { return row >= 0 && m_on.count(row) > 0; }
    bool at(int row) const { return (*this)[row]; }

    void set(int row, bool on)
    {
        if (row < 0)
            return;
        if (on) {
            m_on.insert(row);
            if (row >= m_size)
                m_size = row + 1;
        } else {
            m_on.erase(row);
        }
    }

    // Every row back to false.
    void clear()
    {
        m_on.clear();
        m_size = 0;
    }
    // One past the highest row that was ever set.
    int size() const { return m_size; }

private:
    std::unordered_set<int> m_on;
    int m_size = 0;
};
