#include "platform/xbase/FieldNumbers.h"

#include <bit>

namespace xbase {

FieldNumbers::FieldNumbers(const Table &table, int column) : m_column(column)
{
    const Column &c = table.column(column);
    m_width = c.width;
    m_fits = c.width > 0 && c.width <= 16 && c.lengthBit < 0 && !c.isMemo();
    m_nullable = c.canBeNull();
    // The field's bytes are the word's high ones only on a little-endian processor.
    m_before = std::endian::native == std::endian::little && c.offset + c.width >= 8;
}

void FieldNumbers::keep(const Row &row, std::uint32_t number)
{
    if (!m_fits || number == kNone || m_kept >= kMostKept || row.isNull(m_column) || find(row) != kNone)
        return;
    // At most half the places taken, so that a look-up ends soon at an empty one.
    if ((m_kept + 1) * 2 > m_entries.size()) {
        std::vector<Entry> before = std::move(m_entries);
        m_entries.assign(before.size() * 2, Entry{});
        m_mask = m_entries.size() - 1;
        --m_shift;
        for (const Entry &e : before)
            if (e.number != kNone)
                put(e.key, e.number);
    }
    put(key(row), number);
    ++m_kept;
}

void FieldNumbers::put(const Key &k, std::uint32_t number)
{
    std::size_t i = place(k);
    while (m_entries[i].number != kNone)
        i = (i + 1) & m_mask;
    m_entries[i] = {k, number};
}

} // namespace xbase
