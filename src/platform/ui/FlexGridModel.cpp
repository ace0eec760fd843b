/*
 * Keeps a grid's contents and measures: the texts of its cells, row and column sizes, shared cell
 * styles and pictures. A column's texts live in a TextColumn, whose 32-bit cells hold short texts
 * themselves and place longer ones in blocks of characters, unless a column source works the texts
 * out when they are read. Writes first go through beforeTextWrite, which measures a row still
 * waiting for its height and settles a source that covers the row. Row heights being fitted and
 * the sums behind row positions are worked out when first asked for, even from const methods.
 * Changes to rows or columns must therefore keep the texts, sources, waiting rows, style counts
 * and offsets in step.
 */
#include "platform/ui/FlexGridModel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace ui {

FlexGridModel::FlexGridModel()
{
    m_styles.emplace_back();
}

FlexGridModel::Row FlexGridModel::makeRow() const
{
    return Row{};
}

// ---- The packed texts of a column ------------------------------------------------------------

namespace {

// A cell is read by its top bits. Zero means no text; with this bit set the text is in the cell
// itself; otherwise the cell is the text's position in the blocks plus one, so that position 0
// differs from no text.
constexpr quint32 kCelulaPropria = 0x80000000u;
// Means something only together with kCelulaPropria: in a cell that places its text, this bit is
// part of the position.
constexpr quint32 kCelulaAlgarismos = 0x40000000u;

// The characters of a number's text, four bits each: digits, signs and the separators locales
// write (a space, a no-break space and a narrow one among them).
constexpr char16_t kAlgarismos[16] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9',
                                      u'.', u',', u'-', u' ', u'\u00A0', u'\u202F'};

// Each Latin-1 character's place among them, -1 for the others.
constexpr std::array<qint8, 256> kAlgarismoDe = [] {
    std::array<qint8, 256> t{};
    t.fill(-1);
    // Stops before the sixteenth character, U+202F, which would index past the 256 places of the
    // table; algarismo tests for it separately.
    for (int i = 0; i < 15; ++i)
        t[std::size_t(kAlgarismos[i])] = qint8(i);
    return t;
}();

int algarismo(char16_t c)
{
    return c < 256 ? kAlgarismoDe[c] : c == u'\u202F' ? 15 : -1;
}

// A stored text starts with its length and form, seven bits a byte, each byte but the last with
// its top bit set.
std::size_t cabecalhoBytes(std::uint64_t valor)
{
    std::size_t n = 1;
    for (; valor >= 0x80; valor >>= 7)
        ++n;
    return n;
}

// Returns the place just after the header, where the characters go. The lowest seven bits come
// first: 300 is written as 0xAC, 0x02.
char *poeCabecalho(char *p, std::uint64_t valor)
{
    for (; valor >= 0x80; valor >>= 7)
        *p++ = char(uchar(valor & 0x7F) | 0x80);
    *p++ = char(uchar(valor));
    return p;
}

// Stops only at a byte without the top bit, so p must stand on the first byte of a header. The
// pointer returned is the text's first character.
const char *leCabecalho(const char *p, std::uint64_t &valor)
{
    valor = 0;
    for (int desvio = 0;; desvio += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        valor |= std::uint64_t(b & 0x7F) << desvio;
        if (!(b & 0x80))
            return p;
    }
}

// Digits go two to a byte with an odd last one rounded up, so nine characters take five bytes.
std::size_t caracteresBytes(std::size_t length, int form)
{
    return form == 1 ? length * 2 : form == 2 ? (length + 1) / 2 : length;
}

} // namespace

// Made part of its callers: returned from a call, the optional would go through memory, and
// reading it back stalls each of the many cells a list writes.
[[gnu::always_inline]] inline std::optional<FlexGridModel::TextColumn::Cell>
FlexGridModel::TextColumn::inlineCell(QStringView text, Form &form)
{
    // Gives the cell for a text short enough to be held in it, and in any case sets form, which
    // the callers pass on to store when there is no such cell. An empty text gives no cell either;
    // the callers deal with it beforehand.
    const qsizetype n = text.size();
    const char16_t *u = reinterpret_cast<const char16_t *>(text.data());
    // A character past 0x7F sets a bit of 0x80 or above, one past 0xFF a bit of 0x100 or above.
    char16_t bits = 0;
    bool digits = true;
    if (n <= 16) {
        // Most cells are short: one pass.
        for (qsizetype k = 0; k < n; ++k) {
            bits |= u[k];
            digits = digits && algarismo(u[k]) >= 0;
        }
    } else {
        qsizetype lidos = 0;
        while (lidos < n && algarismo(u[lidos]) >= 0)
            ++lidos;
        digits = lidos == n;
        for (qsizetype k = 0; k < n; ++k)
            bits |= u[k];
    }
    const bool ascii = bits < 0x80;
    const bool wide = bits > 0xFF;
    // Digits is tried before Wide on purpose: a number grouped with U+202F has a character past
    // 0xFF and yet fits in four bits a character.
    form = digits && n > 1 ? Form::Digits : wide ? Form::Wide : Form::Latin1;
    // Up to four ASCII characters, seven bits each, the length less one in bits 28 and 29.
    if (ascii && n >= 1 && n <= 4) {
        // "Rua" becomes 0xA0187AD2: the top bit, length 3 - 1 = 2 in bits 28 and 29, then R, u and
        // a from the lowest bits up. Four characters fill bits 0 to 27, just below the length.
        Cell cell = kCelulaPropria | (Cell(n - 1) << 28);
        for (qsizetype i = 0; i < n; ++i)
            cell |= Cell(text[i].unicode()) << (7 * i);
        return cell;
    }
    // Four to seven of a number's characters, four bits each, the length less four in bits 28
    // and 29.
    if (digits && n >= 4 && n <= 7) {
        // "1.234,5" has seven characters, so 3 goes in the length bits, and the places 1, 10, 2,
        // 3, 4, 11, 5 follow from the lowest bits up: 0xF5B432A1. Of the four-character numbers,
        // those in ASCII were already taken above, which leaves the ones with a no-break or narrow
        // space.
        Cell cell = kCelulaPropria | kCelulaAlgarismos | (Cell(n - 4) << 28);
        for (qsizetype i = 0; i < n; ++i)
            cell |= Cell(algarismo(text[i].unicode())) << (4 * i);
        return cell;
    }
    return std::nullopt;
}

// The bytes a text takes in the blocks, header included. "1.234.567,89" as digits takes one byte
// of header and six of characters, 7 in all.
std::size_t FlexGridModel::TextColumn::stored(QStringView text, Form form)
{
    const std::uint64_t cabecalho = (std::uint64_t(text.size()) << 2) | std::uint64_t(form);
    return cabecalhoBytes(cabecalho) + caracteresBytes(std::size_t(text.size()), int(form));
}

// Only for a cell that places its text: not zero, and without the top bit. The upper bits of the
// position choose the block and the lower ones the byte in it. The pointer lasts until the next
// append, which may grow a block or compact the store.
const char *FlexGridModel::TextColumn::place(Cell cell) const
{
    const std::size_t at = std::size_t(cell) - 1;
    return m_blocks[at >> kBlockBits].chars.get() + (at & (kBlock - 1));
}

std::size_t FlexGridModel::TextColumn::bytes(Cell cell) const
{
    // An empty cell, or one holding its own text, has nothing in the blocks. This lets release be
    // called with whatever a cell contains.
    if (cell == 0 || (cell & kCelulaPropria))
        return 0;
    const char *p = place(cell);
    std::uint64_t cabecalho = 0;
    const char *texto = leCabecalho(p, cabecalho);
    return std::size_t(texto - p) + caracteresBytes(std::size_t(cabecalho >> 2), int(cabecalho & 3));
}

// Writes exactly stored(text, form) bytes at to. The form must be one that suits the text, as
// inlineCell finds it: Latin1 would cut a character past 0xFF, and Digits needs a place among the
// sixteen for each character.
void FlexGridModel::TextColumn::write(char *to, QStringView text, Form form)
{
    to = poeCabecalho(to, (std::uint64_t(text.size()) << 2) | std::uint64_t(form));
    switch (form) {
    case Form::Wide:
        // Copied as bytes because a text starts wherever the one before it ended, which need not
        // be an even address.
        std::memcpy(to, text.data(), std::size_t(text.size()) * sizeof(QChar));
        break;
    case Form::Digits:
        for (qsizetype i = 0; i < text.size(); i += 2) {
            // With an odd length the last byte's upper half is filled with 0, which would read as
            // the digit 0; the length in the header keeps it from being read.
            const int alto = i + 1 < text.size() ? algarismo(text[i + 1].unicode()) : 0;
            *to++ = char(uchar(algarismo(text[i].unicode()) | (alto << 4)));
        }
        break;
    case Form::Latin1:
        for (const QChar c : text)
            *to++ = char(uchar(c.unicode()));
        break;
    }
}

// Room is found first, and finding it may compact the store and renumber the other cells. A caller
// replacing a text must have emptied its cell by then, or the old text would be carried over too.
FlexGridModel::TextColumn::Cell FlexGridModel::TextColumn::store(QStringView text, Form form)
{
    const std::size_t at = append(stored(text, form));
    const Cell cell = Cell(at + 1);
    write(place(cell), text, form);
    return cell;
}

void FlexGridModel::TextColumn::resize(std::size_t rows)
{
    // The texts cut off are counted as unused before their cells go, since the cells are the only
    // record of where they lie.
    for (std::size_t r = rows; r < m_cells.size(); ++r)
        release(m_cells[r]);
    m_cells.resize(rows);
    if (m_cells.empty())
        clear();
}

QString FlexGridModel::TextColumn::at(std::size_t row) const
{
    if (row >= m_cells.size())
        return {};
    const Cell cell = m_cells[row];
    if (cell == 0)
        return {};
    if (!(cell & kCelulaPropria)) {
        std::uint64_t cabecalho = 0;
        const char *chars = leCabecalho(place(cell), cabecalho);
        // The most common stored form goes straight to a string, without being widened into a
        // buffer and copied again.
        if (Form(cabecalho & 3) == Form::Latin1)
            return QString::fromLatin1(chars, qsizetype(cabecalho >> 2));
    }
    TextBuffer buffer;
    return at(row, buffer).toString();
}

// The view points into buffer, so it holds until the buffer is next changed or destroyed. A row
// past the column's end reads as empty, because columns are stored only down to their last needed
// row.
QStringView FlexGridModel::TextColumn::at(std::size_t row, TextBuffer &buffer) const
{
    buffer.clear();
    if (row >= m_cells.size())
        return {};
    const Cell cell = m_cells[row];
    if (cell == 0)
        return {};
    if (cell & kCelulaPropria) {
        if (cell & kCelulaAlgarismos) {
            const int n = int((cell >> 28) & 3) + 4;
            buffer.resize(n);
            for (int i = 0; i < n; ++i)
                buffer[i] = kAlgarismos[(cell >> (4 * i)) & 0xF];
        } else {
            const int n = int((cell >> 28) & 3) + 1;
            buffer.resize(n);
            for (int i = 0; i < n; ++i)
                buffer[i] = char16_t((cell >> (7 * i)) & 0x7F);
        }
        return QStringView(buffer.constData(), buffer.size());
    }
    std::uint64_t cabecalho = 0;
    const char *chars = leCabecalho(place(cell), cabecalho);
    const qsizetype length = qsizetype(cabecalho >> 2);
    buffer.resize(length);
    char16_t *to = buffer.data();
    switch (Form(cabecalho & 3)) {
    case Form::Latin1:
        for (qsizetype i = 0; i < length; ++i)
            to[i] = uchar(chars[i]);
        break;
    case Form::Wide:
        std::memcpy(to, chars, std::size_t(length) * sizeof(char16_t));
        break;
    case Form::Digits:
        // Even characters come from the lower half of a byte and odd ones from the upper half, as
        // write put them: character 5 is the upper half of byte 2.
        for (qsizetype i = 0; i < length; ++i)
            to[i] = kAlgarismos[(uchar(chars[i / 2]) >> (4 * (i & 1))) & 0xF];
        break;
    }
    return QStringView(buffer.constData(), buffer.size());
}

void FlexGridModel::TextColumn::set(std::size_t row, QStringView text)
{
    // The row is not checked here: columnTexts makes the column long enough beforehand. The
    // reference outlives a compaction, which changes the cells' values where they are and does not
    // move the cells.
    Cell &cell = m_cells[row];
    Form form = Form::Latin1;
    if (cell == 0) {
        // A cell without a text (every cell of a list being filled) gives nothing back.
        if (text.isEmpty())
            return;
        if (const std::optional<Cell> proprio = inlineCell(text, form))
            cell = *proprio;
        else
            cell = store(text, form);
        compactIfHalfUnused();
        return;
    }
    if (text.isEmpty()) {
        release(cell);
        cell = 0;
    } else if (const std::optional<Cell> proprio = inlineCell(text, form)) {
        release(cell);
        cell = *proprio;
    } else {
        const std::size_t need = stored(text, form);
        // A cell holding its own text has 0 bytes in the blocks, so a text that needs storing goes
        // to the last branch.
        const std::size_t had = bytes(cell);
        if (need <= had) {
            // A text no longer than the one it replaces takes its place; a longer one is added.
            write(place(cell), text, form);
            // The cell now measures need bytes, so the rest must be counted here or it would be
            // lost to the count. A text of 15 bytes written over one of 20 adds 5.
            m_unused += had - need;
        } else {
            release(cell);
            // Emptied before store, so that a compaction set off by it neither copies the old text
            // nor reads a cell already counted as released.
            cell = 0;
            cell = store(text, form);
        }
    }
    compactIfHalfUnused();
}

// Fills empty cells only, and answers false for a cell with a text, which the caller then writes
// through set. It stores the characters as they come, so the caller keeps away texts that would
// fit in a cell or pack as digits.
bool FlexGridModel::TextColumn::setLatin1(std::size_t row, std::string_view latin1)
{
    Cell &cell = m_cells[row];
    if (cell != 0)
        return false;
    const std::uint64_t cabecalho = (std::uint64_t(latin1.size()) << 2) | std::uint64_t(Form::Latin1);
    const std::size_t at = append(cabecalhoBytes(cabecalho) + latin1.size());
    cell = Cell(at + 1);
    std::memcpy(poeCabecalho(place(cell), cabecalho), latin1.data(), latin1.size());
    compactIfHalfUnused();
    return true;
}

void FlexGridModel::TextColumn::setRange(std::size_t first, std::span<const QStringView> texts)
{
    // The old texts go first and the new ones are added in row order.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Cell &cell = m_cells[first + i];
        release(cell);
        cell = 0;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QStringView text = texts[i];
        if (text.isEmpty())
            continue;
        Form form = Form::Latin1;
        if (const std::optional<Cell> proprio = inlineCell(text, form))
            m_cells[first + i] = *proprio;
        else
            m_cells[first + i] = store(text, form);
    }
    compactIfHalfUnused();
}

// Texts written over and over (a column refilled in place) leave room behind: given back once it
// is half the store.
void FlexGridModel::TextColumn::compactIfHalfUnused()
{
    // Both conditions must hold. With 100,000 bytes unused the store is compacted if 180,000 were
    // used, but not if 250,000 were, and a store with 65,536 unused bytes or fewer is left alone
    // here.
    constexpr std::size_t kLeastUnused = 1 << 16;
    if (m_unused > kLeastUnused && m_unused * 2 > m_used)
        compact();
}

// Only counts the bytes; the cell still names the text. The caller must overwrite or remove the
// cell, or the bytes would be counted twice and a compaction would copy the text.
void FlexGridModel::TextColumn::release(Cell cell)
{
    m_unused += bytes(cell);
}

// Sets aside room for bytes and returns its position. It may compact, so positions and pointers
// taken before the call no longer hold; cells in m_cells are brought up to date.
std::size_t FlexGridModel::TextColumn::append(std::size_t bytes)
{
    // Cells place their text with 31 bits.
    constexpr std::size_t kMostBlocks = (std::size_t(kCelulaPropria) >> kBlockBits) - 1;
    // Limits the blocks so that a position plus one stays below the top bit. Unused room is
    // reclaimed first, and the exception comes only when the texts still in use leave too little.
    const auto roomFor = [this](std::size_t blocks) {
        if (m_blocks.size() + blocks > kMostBlocks && m_unused > 0)
            compact();
        if (m_blocks.size() + blocks > kMostBlocks)
            throw std::length_error("grid column texts too long");
    };
    if (bytes > kBlock / 4) {
        // A long text takes a block of its own, as long as it is, over as many blocks' places.
        const std::size_t blocks = (bytes + kBlock - 1) >> kBlockBits;
        roomFor(blocks);
        // Read after roomFor, since a compaction there changes the number of blocks.
        const std::size_t first = m_blocks.size();
        m_blocks.push_back(Block{std::make_unique_for_overwrite<char[]>(bytes), bytes});
        // The places after the first stay empty, so that the next block's number is still its
        // position divided by the block size. A text of two and a half blocks takes three places,
        // the first holding all its characters. m_current is left alone and goes on taking short
        // texts.
        m_blocks.resize(first + blocks);
        m_used += bytes;
        return first << kBlockBits;
    }
    if (m_current == kNone || m_fill + bytes > m_blocks[m_current].capacity) {
        // Room given back is worth a pass over the texts only when it is a good part of them.
        if (m_unused > 0 && m_unused * 4 >= m_used)
            compact();
    }
    // Asked again because the compaction above may have left a current block with room, or no
    // current block at all.
    if (m_current == kNone || m_fill + bytes > m_blocks[m_current].capacity) {
        Block *current = m_current == kNone ? nullptr : &m_blocks[m_current];
        if (current && current->capacity < kBlock && m_fill + bytes <= kBlock) {
            // The first block grows to its full size, so that a short list holds a short store.
            const std::size_t capacity = std::min(kBlock, std::max({current->capacity * 2, m_fill + bytes, std::size_t(256)}));
            auto chars = std::make_unique_for_overwrite<char[]>(capacity);
            if (m_fill > 0)
                std::memcpy(chars.get(), current->chars.get(), m_fill);
            // Cells hold positions and not addresses, so the characters can move to a larger array
            // without a cell changing.
            current->chars = std::move(chars);
            current->capacity = capacity;
        } else {
            roomFor(1);
            // The first block of a store starts at 256 bytes, or at the text's size if that is
            // more, and doubles as it fills. Later ones are full size from the start.
            const std::size_t capacity = m_current == kNone ? std::max(bytes, std::size_t(256)) : kBlock;
            m_current = m_blocks.size();
            m_blocks.push_back(Block{std::make_unique_for_overwrite<char[]>(capacity), capacity});
            m_fill = 0;
        }
    }
    const std::size_t at = (m_current << kBlockBits) + m_fill;
    m_fill += bytes;
    m_used += bytes;
    return at;
}

void FlexGridModel::TextColumn::compact()
{
    if (m_unused == 0)
        return;
    // The texts still shown are laid out again in row order in a store of their own.
    std::vector<Block> old = std::move(m_blocks);
    m_blocks.clear();
    m_current = kNone;
    // With m_unused at 0, the append calls below cannot start another compaction in the middle of
    // this one.
    m_fill = m_used = m_unused = 0;
    for (Cell &cell : m_cells) {
        if (cell == 0 || (cell & kCelulaPropria))
            continue;
        const std::size_t from = std::size_t(cell) - 1;
        const char *chars = old[from >> kBlockBits].chars.get() + (from & (kBlock - 1));
        std::uint64_t cabecalho = 0;
        const std::size_t n = std::size_t(leCabecalho(chars, cabecalho) - chars) + caracteresBytes(std::size_t(cabecalho >> 2), int(cabecalho & 3));
        cell = Cell(append(n) + 1);
        // Header and characters are copied together as they stand, so nothing is decoded.
        std::memcpy(place(cell), chars, n);
    }
}

void FlexGridModel::TextColumn::insertEmpty(std::size_t row)
{
    // A row past the column's end already reads as empty, and no stored text below it has to move.
    if (row < m_cells.size())
        m_cells.insert(m_cells.begin() + std::ptrdiff_t(row), Cell{0});
}

void FlexGridModel::TextColumn::erase(std::size_t row)
{
    if (row >= m_cells.size())
        return;
    release(m_cells[row]);
    m_cells.erase(m_cells.begin() + std::ptrdiff_t(row));
}

void FlexGridModel::TextColumn::clear()
{
    // Swapped with empty vectors because clear on a vector would keep its memory.
    std::vector<Cell>().swap(m_cells);
    std::vector<Block>().swap(m_blocks);
    m_current = kNone;
    m_fill = m_used = m_unused = 0;
}

// ---- The model --------------------------------------------------------------------------------

// A column stores its texts down to its last row with a text: the columns a list never fills
// (hidden, or empty below their heading) take no room.
FlexGridModel::TextColumn &FlexGridModel::columnTexts(int col, int row)
{
    TextColumn &texts = m_texts[std::size_t(col)];
    if (std::size_t(row) >= texts.size()) {
        // Room for every row at once, growing at least twofold: a list that adds its rows one at
        // a time must not move the column on every row.
        if (texts.capacity() < std::size_t(rows()))
            texts.reserve(std::max(std::size_t(rows()), texts.capacity() * 2));
        // From here the row has a cell, which set, setLatin1 and setRange count on without
        // checking.
        texts.grow(std::size_t(row) + 1);
    }
    return texts;
}

void FlexGridModel::setRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows == this->rows())
        return;
    // Offsets down to the smaller of the two row counts stay good, as no row above it changes.
    invalidateRowOffsets(std::min(rows, this->rows()));
    if (rows < this->rows()) {
        // Rows about to go give back their share of the waiting count and of the shared styles
        // while they can still be read.
        for (std::size_t r = std::size_t(rows); r < m_rows.size(); ++r) {
            if (m_rows[r].awaitingFit)
                --m_fit.pending;
            releaseRowStyles(m_rows[r].style);
        }
        m_rows.resize(std::size_t(rows));
    } else {
        if (m_rows.capacity() < std::size_t(rows))
            m_rows.reserve(std::max(std::size_t(rows), m_rows.capacity() * 2));
        while (this->rows() < rows)
            m_rows.push_back(makeRow());
    }
    // Columns are only ever cut here. New rows need no cells until they get a text.
    for (TextColumn &texts : m_texts)
        if (texts.size() > std::size_t(rows))
            texts.resize(std::size_t(rows));
    for (std::unique_ptr<Sourced> &s : m_sources)
        if (s) {
            // A source starting past the new end has no rows left. Otherwise it is cut to the rows
            // that remain: from row 1 with 100 texts, a grid cut to 40 rows leaves it 39. Growing
            // the grid does not lengthen a source.
            if (rows <= s->firstRow)
                s.reset();
            else
                s->source.count = std::min(s->source.count, std::size_t(rows - s->firstRow));
        }
    if (m_fit.frozen && m_fit.texts.size() > std::size_t(rows))
        m_fit.texts.resize(std::size_t(rows));
    ++m_textRevision;
    if (m_fit.pending == 0)
        endFit();
}

void FlexGridModel::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    // Done before m_texts is resized, while the column the waiting rows are measured with still
    // exists.
    if (m_fit.col >= cols)
        freezeFitTexts();
    const int before = m_cols;
    m_cols = cols;
    m_colInfo.resize(std::size_t(cols));
    m_texts.resize(std::size_t(cols));
    m_sources.resize(std::size_t(cols));
    ++m_textRevision;
    // Every row's styles are cut or widened to the new columns and shared again: rows that
    // differed only in columns gone now have the same.
    std::vector<RowStyles> antes = std::exchange(m_rowStyles, std::vector<RowStyles>(1));
    m_freeRowStyles.clear();
    m_rowStylesByHash.clear();
    std::vector<quint16> estilos(std::size_t(cols), 0);
    for (Row &row : m_rows) {
        row.number.clear();
        if (row.style == 0)
            continue;
        std::fill(estilos.begin(), estilos.end(), quint16(0));
        // Only columns present both before and after are copied; added columns stay at 0, the
        // plain style.
        std::copy_n(antes[row.style].styles.get(), std::min(before, cols), estilos.begin());
        row.style = shareRowStyles(estilos.data());
    }
    m_colOffsetsDirty = true;
}

QString FlexGridModel::text(int row, int col) const
{
    if (!isCell(row, col))
        return {};
    // A row the source gives is worked out on each read; the others fall through to the stored
    // texts.
    if (const Sourced *s = sourceOf(col); s && s->gives(row)) {
        TextBuffer buffer;
        return s->source.text(std::size_t(row - s->firstRow), buffer).toString();
    }
    return m_texts[std::size_t(col)].at(std::size_t(row));
}

// As the method above, without making a string. The view may point into buffer, so it must be used
// before the buffer is used again.
QStringView FlexGridModel::text(int row, int col, TextBuffer &buffer) const
{
    if (!isCell(row, col)) {
        buffer.clear();
        return {};
    }
    if (const Sourced *s = sourceOf(col); s && s->gives(row)) {
        buffer.clear();
        return s->source.text(std::size_t(row - s->firstRow), buffer);
    }
    return m_texts[std::size_t(col)].at(std::size_t(row), buffer);
}

// Must run before the text changes. It depends on the old text still being readable, both to
// measure the row and to store the rest of a sourced column.
void FlexGridModel::beforeTextWrite(int row, int col)
{
    // A row waiting for its height is measured with the text it had when it was to be fitted.
    if (m_rows[std::size_t(row)].awaitingFit && col == m_fit.col && !m_fit.frozen)
        fitRow(row);
    if (Sourced *s = m_sources[std::size_t(col)].get(); s && s->holds(row)) {
        // A source that keeps writes stays in place and just marks the row, so that storeSourced
        // will not write over it. With other sources the whole column becomes stored texts on the
        // first write to a row they hold.
        if (s->source.keepsWrites) {
            if (s->written.empty())
                s->written.assign(s->source.count, false);
            s->written[std::size_t(row - s->firstRow)] = true;
        } else {
            storeSourced(col);
        }
    }
}

void FlexGridModel::setText(int row, int col, QStringView text)
{
    if (!isCell(row, col))
        return;
    beforeTextWrite(row, col);
    // An empty text past the column's end changes nothing, and storing it would only lengthen the
    // column.
    if (!text.isEmpty() || std::size_t(row) < m_texts[std::size_t(col)].size())
        columnTexts(col, row).set(std::size_t(row), text);
    ++m_textRevision;
    // What was remembered about the cell's former text must not outlast it. A row with an empty
    // number has nothing to undo.
    if (Row &r = m_rows[std::size_t(row)]; !r.number.empty())
        r.number[std::size_t(col)] = -1;
}

void FlexGridModel::setTextUtf8(int row, int col, std::string_view utf8)
{
    // The Latin-1 characters of the bytes, as fromUtf8 reads them; any other byte past ASCII
    // (another character, a broken or overlong sequence, a byte-order mark) leaves it to fromUtf8.
    thread_local std::string latin1;
    // The bytes' own size is enough: a step writes no more characters than it reads bytes. Being
    // thread_local, the string keeps its room from one call to the next.
    latin1.resize(utf8.size());
    const char *de = utf8.data();
    char *para = latin1.data();
    std::size_t i = 0, n = 0;
    bool latino = true;
    while (i < utf8.size()) {
        // Runs of ASCII, eight bytes at a time.
        std::uint64_t oito;
        while (i + 8 <= utf8.size() && (std::memcpy(&oito, de + i, 8), (oito & 0x8080808080808080ull) == 0)) {
            std::memcpy(para + n, &oito, 8);
            i += 8;
            n += 8;
        }
        if (i >= utf8.size())
            break;
        const auto c = static_cast<unsigned char>(de[i]);
        if (c < 0x80) {
            para[n++] = char(c);
            ++i;
            continue;
        }
        const auto seguinte = i + 1 < utf8.size() ? static_cast<unsigned char>(de[i + 1]) : 0;
        // The lead bytes 0xC2 and 0xC3 cover exactly U+0080 to U+00FF, the part of Latin-1 beyond
        // ASCII. The next byte must be a continuation, 10 in its top bits.
        if ((c != 0xC2 && c != 0xC3) || (seguinte & 0xC0) != 0x80) {
            latino = false;
            break;
        }
        // For the bytes C3 A9, 3 shifted six bits gives 0xC0, and 0x29 from the second byte makes
        // 0xE9, é.
        para[n++] = char(((c & 0x03) << 6) | (seguinte & 0x3F));
        i += 2;
    }
    // A text a cell holds itself, or a number's, is left to setText's forms.
    const auto algarismos = [&] {
        return std::all_of(para, para + n, [](char c) { return algarismo(static_cast<unsigned char>(c)) >= 0; });
    };
    // The test for digits comes last, as it may walk the whole text.
    if (latino && n > 7 && isCell(row, col) && !algarismos()) {
        beforeTextWrite(row, col);
        // False when the cell already has a text, perhaps one that beforeTextWrite has just stored
        // from a source. setText below then replaces it; its own call to beforeTextWrite finds the
        // work already done.
        if (columnTexts(col, row).setLatin1(std::size_t(row), std::string_view(para, n))) {
            ++m_textRevision;
            if (Row &r = m_rows[std::size_t(row)]; !r.number.empty())
                r.number[std::size_t(col)] = -1;
            return;
        }
    }
    setText(row, col, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void FlexGridModel::setColumnTexts(int col, int firstRow, std::span<const QStringView> texts)
{
    if (col < 0 || col >= m_cols || firstRow < 0 || firstRow >= rows())
        return;
    // Texts beyond the last row are dropped; the grid does not grow for them.
    texts = texts.first(std::min(texts.size(), std::size_t(rows() - firstRow)));
    // Rows waiting for their height are measured with the texts they had when they were fitted.
    if (m_fit.pending > 0 && col == m_fit.col && !m_fit.frozen)
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (m_rows[std::size_t(firstRow) + i].awaitingFit)
                fitRow(firstRow + int(i));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Row &r = m_rows[std::size_t(firstRow) + i];
        if (!r.number.empty())
            r.number[std::size_t(col)] = -1;
    }
    ++m_textRevision;
    // The whole source is stored, not just the rows to be written, so rows outside the range keep
    // their texts.
    storeSourced(col);
    // The column stays no longer than its last text.
    std::size_t last = texts.size();
    while (last > 0 && texts[last - 1].isEmpty())
        --last;
    TextColumn &column = m_texts[std::size_t(col)];
    const std::size_t stored = column.size() > std::size_t(firstRow) ? column.size() - std::size_t(firstRow) : 0;
    // Empty texts at the end are left out, except where they must wipe stored ones. With 9 stored
    // cells from firstRow on, and 20 texts of which the fifth is the last not empty, 9 are written
    // and the last four empty their cells.
    const std::size_t count = std::max(last, std::min(stored, texts.size()));
    if (count == 0)
        return;
    columnTexts(col, firstRow + int(count) - 1).setRange(std::size_t(firstRow), texts.first(count));
}

void FlexGridModel::setColumnSource(int col, int firstRow, ColumnSource source)
{
    if (col < 0 || col >= m_cols || firstRow < 0 || firstRow >= rows() || !source.text)
        return;
    // Rows waiting for their height are measured with the texts they had when they were fitted.
    if (m_fit.pending > 0 && col == m_fit.col && !m_fit.frozen)
        for (int r = firstRow; r < rows(); ++r)
            if (m_rows[std::size_t(r)].awaitingFit)
                fitRow(r);
    for (std::size_t r = std::size_t(firstRow); r < m_rows.size(); ++r)
        if (!m_rows[r].number.empty())
            m_rows[r].number[std::size_t(col)] = -1;
    ++m_textRevision;
    m_sources[std::size_t(col)].reset();
    TextColumn &stored = m_texts[std::size_t(col)];
    // Stored texts from firstRow down are dropped, so rows past the source's last one read as
    // empty.
    if (stored.size() > std::size_t(firstRow))
        stored.resize(std::size_t(firstRow));
    source.count = std::min(source.count, std::size_t(rows() - firstRow));
    if (source.count > 0)
        m_sources[std::size_t(col)] = std::make_unique<Sourced>(Sourced{firstRow, std::move(source), {}});
}

void FlexGridModel::storeSourced(int col)
{
    if (!sourceOf(col))
        return;
    // Taken out of m_sources first, so the column is a stored one from here on. The texts are
    // written straight to the column and not through setText: they read the same as before, so
    // neither the revision nor the remembered numbers change.
    const std::unique_ptr<Sourced> s = std::move(m_sources[std::size_t(col)]);
    TextBuffer buffer;
    for (std::size_t i = 0; i < s->source.count; ++i) {
        if (s->wasWritten(i))
            continue; // stored when written
        const QStringView t = s->source.text(i, buffer);
        const int row = s->firstRow + int(i);
        if (!t.isEmpty())
            columnTexts(col, row).set(std::size_t(row), t);
    }
}

// Called before the rows themselves move. A source's texts belong to consecutive rows, so it can
// shift as a whole but cannot have a gap. With a source on rows 1 to 10, inserting at row 1 moves
// it to start at 2, inserting at row 5 stores the column first, and inserting at row 11 leaves it
// alone.
void FlexGridModel::moveSources(int row, int by)
{
    for (std::size_t c = 0; c < m_sources.size(); ++c) {
        Sourced *s = m_sources[c].get();
        if (!s)
            continue;
        if (by > 0 ? row <= s->firstRow : row < s->firstRow)
            s->firstRow += by;
        else if (s->holds(row))
            storeSourced(int(c));
    }
}

void FlexGridModel::insertRow(int index, const QString &tabbedText)
{
    const int row = placeRow(index);
    if (!tabbedText.isEmpty()) {
        int c = 0;
        // An empty part still takes its column, so two tabs in a row skip one. Parts beyond the
        // last column are dropped, and columns without a part stay empty.
        for (const QStringView part : QStringView(tabbedText).tokenize(u'\t')) {
            if (c >= m_cols)
                break;
            setText(row, c++, part.toString());
        }
    }
}

void FlexGridModel::insertRow(int index, const std::vector<QString> &cells)
{
    const int row = placeRow(index);
    for (std::size_t c = 0; c < std::size_t(m_cols) && c < cells.size(); ++c)
        setText(row, int(c), cells[c]);
}

// Makes an empty row and returns where it landed, which for an index out of range is the end.
// Callers must write to the returned row, not to the index they asked for.
int FlexGridModel::placeRow(int index)
{
    if (index < 0 || index >= rows())
        index = rows();
    moveSources(index, 1);
    m_rows.insert(m_rows.begin() + index, makeRow());
    for (TextColumn &texts : m_texts)
        texts.insertEmpty(std::size_t(index));
    // The texts kept for waiting rows are found by row number, so they shift with the rows.
    if (m_fit.frozen)
        m_fit.texts.insertEmpty(std::size_t(index));
    ++m_textRevision;
    invalidateRowOffsets(index);
    return index;
}

void FlexGridModel::removeRow(int index)
{
    if (index < 0 || index >= rows())
        return;
    // Read before the row is erased; the count goes down only once rows and texts agree again.
    const bool awaiting = m_rows[std::size_t(index)].awaitingFit;
    moveSources(index, -1);
    releaseRowStyles(m_rows[std::size_t(index)].style);
    m_rows.erase(m_rows.begin() + index);
    for (TextColumn &texts : m_texts)
        texts.erase(std::size_t(index));
    if (m_fit.frozen)
        m_fit.texts.erase(std::size_t(index));
    ++m_textRevision;
    invalidateRowOffsets(index);
    if (awaiting && --m_fit.pending == 0)
        endFit();
}

void FlexGridModel::clearCells()
{
    // Comes first, since rows waiting for their height still have to be measured with the texts
    // about to be cleared.
    freezeFitTexts();
    for (TextColumn &texts : m_texts)
        texts.clear();
    for (std::unique_ptr<Sourced> &s : m_sources)
        s.reset();
    ++m_textRevision;
    for (Row &row : m_rows) {
        // Set without releasing, because the whole table the numbers and counts refer to is
        // emptied just below.
        row.style = 0;
        row.number.clear();
    }
    m_rowStyles.resize(1);
    m_freeRowStyles.clear();
    m_rowStylesByHash.clear();
    m_styles.resize(1);
    m_pictures.clear();
}

void FlexGridModel::fitRowHeights(int col, int firstRow, std::function<int(const QString &)> measure)
{
    // An earlier fit is dropped: rows it had not reached keep the height they had.
    endFit();
    if (col < 0 || col >= m_cols || !measure)
        return;
    m_fit.col = col;
    m_fit.measure = std::move(measure);
    for (int r = std::max(firstRow, 0); r < rows(); ++r) {
        Row &row = m_rows[std::size_t(r)];
        // A height of 0 hides the row, and fitting it would bring it back into view.
        if (row.height != 0) {
            row.awaitingFit = true;
            ++m_fit.pending;
        }
    }
    invalidateRowOffsets(firstRow);
    if (m_fit.pending == 0)
        endFit();
}

void FlexGridModel::fitRow(int row) const
{
    const Row &r = m_rows[std::size_t(row)];
    // Cleared before measuring, so that a measure that asks for this row's height gets the present
    // one instead of coming back here.
    r.awaitingFit = false;
    const int col = m_fit.col;
    // Kept at 0 or above because a negative height would mean the default. The row offsets need no
    // reset: sums already made went through rowHeight, so a row still waiting lies beyond them.
    r.height = std::max(0, m_fit.measure(m_fit.frozen ? m_fit.texts.at(std::size_t(row)) : text(row, col)));
    if (--m_fit.pending == 0)
        endFit();
}

// The fitting column's texts are about to go (cleared, or the column taken away): the rows still
// waiting keep them to be measured with.
void FlexGridModel::freezeFitTexts()
{
    if (m_fit.pending == 0 || m_fit.frozen)
        return;
    // Texts still to come from a source are stored first, so that the column moved away is
    // complete.
    storeSourced(m_fit.col);
    m_fit.texts = std::move(m_texts[std::size_t(m_fit.col)]);
    m_texts[std::size_t(m_fit.col)] = TextColumn();
    m_fit.frozen = true;
}

void FlexGridModel::endFit() const
{
    // The flags are cleared only if rows still wait, which spares a pass over the rows when the
    // last one has just been fitted. The reset below also lets go of measure and of any texts
    // kept.
    if (m_fit.pending > 0)
        for (const Row &row : m_rows)
            row.awaitingFit = false;
    m_fit = Fit();
}

int FlexGridModel::pictureNumber(const QPixmap &picture)
{
    // Copies of a QPixmap share their cache key, so a picture given to many cells is kept once.
    // The same image loaded twice has two keys and is kept twice.
    const qint64 key = picture.cacheKey();
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].cacheKey() == key)
            return int(i);
    m_pictures.push_back(picture);
    return int(m_pictures.size() - 1);
}

const QPixmap &FlexGridModel::picture(int number) const
{
    static const QPixmap none;
    return number >= 0 && number < int(m_pictures.size()) ? m_pictures[std::size_t(number)] : none;
}

void FlexGridModel::forgetNumbers()
{
    for (Row &row : m_rows)
        row.number.clear();
}

int FlexGridModel::styleIndex(int row, int col) const
{
    if (!isCell(row, col))
        return 0;
    const Row &r = m_rows[std::size_t(row)];
    return int(cellStyle(r, col));
}

void FlexGridModel::copyRowStyles(int from, int to)
{
    if (from == to || !isCell(from, 0) || !isCell(to, 0))
        return;
    // The rows come to share one entry, with no styles copied. The new use is counted before the
    // old entry is released.
    const quint32 number = m_rows[std::size_t(from)].style;
    if (number != 0)
        ++m_rowStyles[number].uses;
    releaseRowStyles(m_rows[std::size_t(to)].style);
    m_rows[std::size_t(to)].style = number;
}

const FlexCellStyle *FlexGridModel::style(int row, int col) const
{
    const int index = styleIndex(row, col);
    // The pointer goes into m_styles and holds only until that table changes, as when a new style
    // is added.
    return index == 0 ? nullptr : &m_styles[std::size_t(index)];
}

quint32 FlexGridModel::intern(const FlexCellStyle &style)
{
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i] == style)
            return quint32(i);
    }
    // Cells keep their style's number in 16 bits: a full table first gives up the styles no
    // cell uses any more.
    constexpr std::size_t kMostStyles = 0x10000;
    // This renumbers the styles. The rows' styles and m_changing are brought up to date, but a
    // style number held anywhere else would be stale.
    if (m_styles.size() >= kMostStyles)
        dropUnusedStyles();
    if (m_styles.size() >= kMostStyles)
        return 0; // every style in use: the cell is drawn plain rather than as another's
    m_styles.push_back(style);
    return quint32(m_styles.size() - 1);
}

void FlexGridModel::dropUnusedStyles()
{
    std::vector<char> used(m_styles.size(), 0);
    // Number 0 must remain the plain style, whether or not a cell uses it.
    used[0] = 1;
    const auto marca = [&used](const quint16 *estilos, int n) {
        for (int c = 0; c < n; ++c)
            used[estilos[c]] = 1;
    };
    for (const RowStyles &r : m_rowStyles)
        if (r.uses > 0)
            marca(r.styles.get(), m_cols);
    // Styles still being put together in m_changing belong to no row yet, so they are marked
    // separately.
    marca(m_changing.data(), int(m_changing.size()));
    std::vector<quint16> renumbered(m_styles.size(), 0);
    std::vector<FlexCellStyle> kept;
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        if (used[i]) {
            // Kept styles close ranks in their old order: if number 2 of 0 to 4 is unused, 3
            // becomes 2 and 4 becomes 3. Two styles in use never get the same number, so rows that
            // differed still differ.
            renumbered[i] = quint16(kept.size());
            kept.push_back(m_styles[i]);
        }
    }
    // Renumbered, the rows' styles stay apart from each other; they are found by their new hash.
    m_rowStylesByHash.clear();
    for (std::size_t n = 1; n < m_rowStyles.size(); ++n) {
        RowStyles &r = m_rowStyles[n];
        if (r.uses == 0)
            continue;
        for (int c = 0; c < m_cols; ++c)
            r.styles[std::size_t(c)] = renumbered[r.styles[std::size_t(c)]];
        r.hash = rowStylesHash(r.styles.get());
        m_rowStylesByHash.emplace(r.hash, quint32(n));
    }
    for (quint16 &e : m_changing)
        e = renumbered[e];
    m_styles = std::move(kept);
    // Tells that style numbers may now stand for other styles than before.
    ++m_stylesGeneration;
}

std::size_t FlexGridModel::rowStylesHash(const quint16 *styles) const
{
    // Four styles a step: every row a list paints is looked up by this.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    int c = 0;
    for (; c + 4 <= m_cols; c += 4) {
        std::uint64_t quatro = 0;
        std::memcpy(&quatro, styles + c, sizeof quatro);
        h = (h ^ quatro) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    for (; c < m_cols; ++c)
        h = (h ^ styles[c]) * 0x100000001b3ULL;
    return std::size_t(h);
}

// Returns the number of the entry holding these styles, with one use already counted for the
// caller, who must release it in the end. Number 0, for a row all plain, is not counted.
quint32 FlexGridModel::shareRowStyles(const quint16 *styles)
{
    if (std::all_of(styles, styles + m_cols, [](quint16 e) { return e == 0; }))
        return 0;
    const std::size_t hash = rowStylesHash(styles);
    const auto [de, ate] = m_rowStylesByHash.equal_range(hash);
    for (auto it = de; it != ate; ++it) {
        RowStyles &r = m_rowStyles[it->second];
        // Rows with different styles may have the same hash, so the styles themselves are
        // compared.
        if (std::equal(styles, styles + m_cols, r.styles.get())) {
            ++r.uses;
            return it->second;
        }
    }
    quint32 number = 0;
    if (!m_freeRowStyles.empty()) {
        number = m_freeRowStyles.back();
        m_freeRowStyles.pop_back();
    } else {
        number = quint32(m_rowStyles.size());
        m_rowStyles.emplace_back();
    }
    // Taken after emplace_back, which may move the table.
    RowStyles &r = m_rowStyles[number];
    r.styles = std::make_unique_for_overwrite<quint16[]>(std::size_t(std::max(m_cols, 1)));
    std::copy_n(styles, m_cols, r.styles.get());
    r.hash = hash;
    r.uses = 1;
    m_rowStylesByHash.emplace(hash, number);
    return number;
}

void FlexGridModel::releaseRowStyles(quint32 number)
{
    if (number == 0)
        return;
    RowStyles &r = m_rowStyles[number];
    if (--r.uses > 0)
        return;
    const auto [de, ate] = m_rowStylesByHash.equal_range(r.hash);
    // Other entries may have the same hash, so the one to erase is found by its number.
    for (auto it = de; it != ate; ++it) {
        if (it->second == number) {
            m_rowStylesByHash.erase(it);
            break;
        }
    }
    r.styles.reset();
    // The emptied entry stays in the table, so the numbers other rows hold remain right, and
    // shareRowStyles hands this one out again.
    m_freeRowStyles.push_back(number);
}

int FlexGridModel::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        return 0;
    const Row &r = m_rows[std::size_t(row)];
    // Reading a height may thus call measure, once for a waiting row.
    if (r.awaitingFit)
        fitRow(row);
    return r.height < 0 ? m_defaultRowHeight : r.height;
}

void FlexGridModel::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows())
        return;
    Row &r = m_rows[std::size_t(row)];
    // A height set by hand takes the row out of the fit without measuring it.
    if (r.awaitingFit) {
        r.awaitingFit = false;
        if (--m_fit.pending == 0)
            endFit();
    }
    r.height = twips < 0 ? -1 : twips;
    invalidateRowOffsets(row);
}

int FlexGridModel::colWidth(int col) const
{
    if (col < 0 || col >= m_cols)
        return 0;
    const int width = m_colInfo[std::size_t(col)].width;
    return width < 0 ? m_defaultColWidth : width;
}

void FlexGridModel::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colInfo[std::size_t(col)].width = twips < 0 ? -1 : twips;
    m_colOffsetsDirty = true;
}

void FlexGridModel::setDefaultRowHeight(int twips)
{
    if (twips == m_defaultRowHeight)
        return;
    m_defaultRowHeight = twips;
    invalidateRowOffsets(0);
}

void FlexGridModel::setDefaultColWidth(int twips)
{
    if (twips == m_defaultColWidth)
        return;
    m_defaultColWidth = twips;
    m_colOffsetsDirty = true;
}

void FlexGridModel::rebuildColOffsets() const
{
    // One entry more than there are columns, the last being the total width. Widths of 100, 0 and
    // 200 give 0, 100, 100 and 300: a hidden column starts where the next one does.
    m_colOffsets.resize(std::size_t(m_cols) + 1);
    qint64 sum = 0;
    for (int c = 0; c < m_cols; ++c) {
        m_colOffsets[std::size_t(c)] = sum;
        sum += colWidth(c);
    }
    m_colOffsets[std::size_t(m_cols)] = sum;
    m_colOffsetsDirty = false;
}

qint64 FlexGridModel::rowOffset(int row) const
{
    row = std::clamp(row, 0, rows());
    // Entries 0 to m_rowOffsetsValid are good, and the sums are carried on only as far as row.
    // Asking for a far row therefore fits each waiting row above it.
    if (row > m_rowOffsetsValid || m_rowOffsets.size() != m_rows.size() + 1) {
        if (m_rowOffsets.size() != m_rows.size() + 1) {
            m_rowOffsets.resize(m_rows.size() + 1);
            m_rowOffsetsValid = std::min(m_rowOffsetsValid, int(m_rows.size()));
        }
        m_rowOffsets[0] = 0;
        // Fitting a row on the way sets its height before it is added: the sums below stay good.
        for (int r = m_rowOffsetsValid; r < row; ++r)
            m_rowOffsets[std::size_t(r) + 1] = m_rowOffsets[std::size_t(r)] + rowHeight(r);
        m_rowOffsetsValid = std::max(m_rowOffsetsValid, row);
    }
    return m_rowOffsets[std::size_t(row)];
}

qint64 FlexGridModel::rowsHeight(int from, int to) const
{
    from = std::clamp(from, 0, rows());
    to = std::clamp(to, 0, rows());
    if (to <= from)
        return 0;
    // Rows near each other are added up; the sums are made only to reach farther.
    constexpr int kRowsAddedUp = 512;
    // For rows 10000 to 10020 with no sums made yet, this reads 20 heights instead of 10020, and
    // leaves the waiting rows above unmeasured.
    if (to > m_rowOffsetsValid && to - from <= kRowsAddedUp) {
        qint64 sum = 0;
        for (int r = from; r < to; ++r)
            sum += rowHeight(r);
        return sum;
    }
    return rowOffset(to) - rowOffset(from);
}

qint64 FlexGridModel::colOffset(int col) const
{
    // Widths are not summed as they change, so setting many columns in a row costs one rebuild at
    // the next read.
    if (m_colOffsetsDirty)
        rebuildColOffsets();
    col = std::clamp(col, 0, m_cols);
    return m_colOffsets[std::size_t(col)];
}

bool FlexGridModel::mergeRow(int row) const
{
    return row >= 0 && row < rows() && m_rows[std::size_t(row)].merge;
}

void FlexGridModel::setMergeRow(int row, bool on)
{
    if (row >= 0 && row < rows())
        m_rows[std::size_t(row)].merge = on;
}

bool FlexGridModel::mergeCol(int col) const
{
    return col >= 0 && col < m_cols && m_colInfo[std::size_t(col)].merge;
}

void FlexGridModel::setMergeCol(int col, bool on)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].merge = on;
}

qint64 FlexGridModel::rowData(int row) const
{
    return row >= 0 && row < rows() ? m_rows[std::size_t(row)].data : 0;
}

void FlexGridModel::setRowData(int row, qint64 value)
{
    if (row >= 0 && row < rows())
        m_rows[std::size_t(row)].data = value;
}

qint64 FlexGridModel::colData(int col) const
{
    return col >= 0 && col < m_cols ? m_colInfo[std::size_t(col)].data : 0;
}

void FlexGridModel::setColData(int col, qint64 value)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].data = value;
}

int FlexGridModel::colAlignment(int col) const
{
    // 9 is flexAlignGeneral in FlexGrid: text to the left, numbers to the right.
    return col >= 0 && col < m_cols ? m_colInfo[std::size_t(col)].alignment : 9;
}

void FlexGridModel::setColAlignment(int col, int alignment)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].alignment = alignment;
}

int FlexGridModel::fixedAlignment(int col) const
{
    // -1 is none of the alignments 0 to 9, so a column out of range is not taken for one aligned
    // left and top.
    return col >= 0 && col < m_cols ? m_colInfo[std::size_t(col)].fixedAlignment : -1;
}

void FlexGridModel::setFixedAlignment(int col, int alignment)
{
    if (col >= 0 && col < m_cols)
        m_colInfo[std::size_t(col)].fixedAlignment = alignment;
}

} // namespace ui
