#pragma once

#include "platform/xbase/Table.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace xbase {

// The numbers a reader gave the values of one short column (a code, a type, a client), found
// again from a field's stored bytes in a step or two: a reader of half a million rows over a few
// hundred codes would otherwise decode, trim and hash each row's code to find a number it gave
// long before. Equal stored bytes are one value; a value stored two ways is simply found through
// the reader's own map once for each. Only fields of at most 16 bytes whose value is their bytes
// alone are kept (not Null, nor a variable length, nor a memo), and only the first few thousand
// forms of a column: the rest are never found here.
class FieldNumbers
{
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    FieldNumbers(const Table &table, int column);
    // The number kept for the row's field, kNone when none is.
    std::uint32_t find(const Row &row) const
    {
        if (!m_fits || (m_nullable && row.isNull(m_column)))
            return kNone;
        const Key k = key(row);
        // A type or a client most often repeats from one row to the next: the form found last
        // is compared before any place is looked at.
        if (m_last.number != kNone && m_last.key.low == k.low && m_last.key.high == k.high)
            return m_last.number;
        for (std::size_t i = place(k);; i = (i + 1) & m_mask) {
            const Entry &e = m_entries[i];
            if (e.number == kNone || (e.key.low == k.low && e.key.high == k.high)) {
                if (e.number != kNone)
                    m_last = e;
                return e.number;
            }
        }
    }
    // Keeps number for the row's field, unless the field has a number or the forms kept are many.
    void keep(const Row &row, std::uint32_t number);

private:
    struct Key
    {
        std::uint64_t low = 0, high = 0;
    };
    struct Entry
    {
        Key key;
        std::uint32_t number = kNone;
    };
    static constexpr std::size_t kMostKept = 2048;

    Key key(const Row &row) const
    {
        // Read in whole words: a word written byte by byte and read back at once waits on the
        // processor. A field shorter than a word is read with the bytes before it in the
        // record, then shifted out; one of at least a word as its first and its last eight.
        const char *p = row.bytes(m_column).data();
        Key k;
        if (m_width >= 8) {
            std::memcpy(&k.low, p, 8);
            std::memcpy(&k.high, p + m_width - 8, 8);
        } else if (m_before) {
            std::memcpy(&k.low, p + m_width - 8, 8);
            k.low >>= 8 * (8 - m_width);
        } else {
            std::memcpy(&k.low, p, std::size_t(m_width));
        }
        return k;
    }
    std::size_t place(const Key &k) const
    {
        // The top bits of a product depend on every bit of what was multiplied; its low bits
        // only on the low ones. A number stands at the field's right, in a word's top bytes: the
        // places of "       1" to "     300" taken from a product's middle bits ran together.
        return std::size_t(((k.low ^ std::rotl(k.high, 29)) * 0x9E3779B97F4A7C15ULL) >> m_shift);
    }
    void put(const Key &k, std::uint32_t number);

    int m_column;
    int m_width = 0;
    bool m_fits = false;
    bool m_nullable = true; // a field of the column can be Null (most outside columns cannot)
    bool m_before = false; // a short field has a word's bytes of its record before its end
    std::size_t m_kept = 0;
    std::size_t m_mask = 15;
    int m_shift = 60; // 64 less the bits of a place among m_entries.size()
    std::vector<Entry> m_entries = std::vector<Entry>(16);
    mutable Entry m_last; // the form find found last
};

} // namespace xbase
