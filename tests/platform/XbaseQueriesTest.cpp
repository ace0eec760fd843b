/*
 * Exercises the text and code comparison, key building, per-code sums, field numbering, join and
 * in-memory copy of the xbase layer against real table files. The fixture writes rows to a .dbf in
 * its temporary folder, closes the writer and opens the file again as a table, so the queries read
 * stored, padded fields and not the values handed in. Columns are resolved by name once, then read
 * by index inside a scan. Results are mostly gathered into one list or string, so a single
 * comparison checks content, order and Nulls together.
 */
#include "platform/db/RowReader.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/FieldNumbers.h"
#include "platform/xbase/HashJoin.h"
#include "platform/xbase/KeySums.h"
#include "platform/xbase/MemoryCopy.h"
#include "platform/xbase/TableWriter.h"
#include "platform/xbase/XbaseError.h"
#include "support/TestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

namespace {

using db::Value;

// Tests that build tables derive from this fixture; the comparison test that needs no file stays a
// plain TEST.
class XbaseQueries : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the rows to name.dbf and returns the table opened from that file. The entries of
    // deleted are zero-based positions in rows, while recno counts from 1: {3} marks the fourth
    // row, record 4. Such a row is written with its deletion flag, not left out.
    xbase::Table make(const QString &name, const std::vector<xbase::ColumnSpec> &columns, const std::vector<std::vector<Value>> &rows,
                      const std::vector<int> &deleted = {})
    {
        xbase::TableWriter w(dir.path(name + QStringLiteral(".dbf")), columns);
        for (std::size_t i = 0; i < rows.size(); ++i)
            w.addRow(rows[i], std::find(deleted.begin(), deleted.end(), int(i)) != deleted.end());
        // The writer must be finished before the table is opened. This is also the step that
        // refuses an existing path, so one test cannot write the same name twice without removing
        // the file first.
        w.finish();
        return xbase::Table::open(dir.path(), name);
    }

    // Stock postings: code, side, operation, unit value, quantity.
    xbase::Table postings(const std::vector<std::vector<Value>> &rows, char codeType = 'C')
    {
        // CF and OP are declared in upper case and looked up in lower case by the tests, which
        // keeps column lookup independent of case. OP is three wide, so "E" is stored as "E  ".
        // Only the type of codigo varies, to hold the same codes as text or as number.
        return make(QStringLiteral("stkcc1"),
                    {{QStringLiteral("codigo"), codeType, 6}, {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("OP"), 'C', 3},
                     {QStringLiteral("vunit"), 'N', 10, 2}, {QStringLiteral("valor"), 'N', 10, 3}},
                    rows);
    }

    TempDir dir;
};


TEST(XbaseComparison, TextsCompareTrimmedAndExactly)
{
    // Blanks at either end do not count, so an empty text equals one of blanks only. Case, accents
    // and length do: "OB1" and "OB12" differ whichever side is the shorter, which rules out a
    // prefix match.
    const struct
    {
        const char *a;
        const char *b;
        bool same;
    } cases[] = {
        {"OB1", "OB1   ", true}, {" OB1", "OB1", true}, {"OB1", "OB12", false}, {"OB12", "OB1", false},
        {"ob1", "OB1", false},    {"", "   ", true},     {"CRÉD", "CRÉD ", true}, {"CRED", "CRÉD", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xbase::sameText(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << "|" << c.b;

    using xbase::Movement;
    // Unlike sameText, a movement letter forgives only the blanks after it: "E  " is an entry,
    // while " E" and "e  " are Other.
    EXPECT_EQ(xbase::movementOf(u"E  "), Movement::Entry);
    EXPECT_EQ(xbase::movementOf(u"S"), Movement::Exit);
    EXPECT_EQ(xbase::movementOf(u" E"), Movement::Other);
    EXPECT_EQ(xbase::movementOf(u"e  "), Movement::Other);
    // A sum is Null until something is added, and adding 0 is enough to make it 0.0. That keeps
    // "no postings" apart from "postings that total zero".
    xbase::Sum sum;
    EXPECT_TRUE(sum.value().isNull());
    sum.add(0);
    EXPECT_EQ(sum.value(), Value(0.0));
}

TEST_F(XbaseQueries, CodesCompareByTheirColumnsType)
{
    // The same codes held as text and as a number.
    for (const char type : {'C', 'N'}) {
        SCOPED_TRACE(type);
        // Both passes write stkcc1.dbf and the writer takes only new paths, so the first pass's
        // file has to go before the second.
        QFile::remove(dir.path(QStringLiteral("stkcc1.dbf")));
        const xbase::Table t = postings({{type == 'C' ? Value(QStringLiteral("12")) : Value(12.0), QStringLiteral("C"), QStringLiteral("E"), 1.0, 1.0},
                                         {type == 'C' ? Value(QStringLiteral("120")) : Value(120.0), QStringLiteral("C"), QStringLiteral("S"), 1.0, 1.0}},
                                        type);
        const int codigo = t.requireColumn(QStringLiteral("codigo"));
        const int op = t.requireColumn(QStringLiteral("op"));
        std::vector<std::vector<bool>> matches;
        std::vector<xbase::Movement> movements;
        t.scan([&](const xbase::Row &r) {
            // The code is probed as text, as a number, with blanks around it, and by its first
            // digit alone. The second row holds 120 so that a match on the leading characters of
            // 12 would show up.
            matches.push_back({xbase::sameCode(r, codigo, QStringLiteral("12")), xbase::sameCode(r, codigo, 12.0),
                               xbase::sameCode(r, codigo, QStringLiteral(" 12 ")), xbase::sameCode(r, codigo, QStringLiteral("1"))});
            movements.push_back(xbase::movementOf(r, op));
            // Returning true asks the scan for the next row; false would end it here.
            return true;
        });
        // One expectation serves both column types: a text code matches the number 12.0 and a
        // numeric code matches the text " 12 ".
        EXPECT_EQ(matches, (std::vector<std::vector<bool>>{{true, true, true, false}, {false, false, false, false}}));
        EXPECT_EQ(movements, (std::vector<xbase::Movement>{xbase::Movement::Entry, xbase::Movement::Exit}));
    }
}

// A key's parts, as callers compare and hash them: each its length in four little-endian bytes,
// then a text's trimmed bytes (in UTF-8 past ASCII) or a number's eight bytes, -0 as 0; the parts
// of one key follow one another, short and long alike.
TEST_F(XbaseQueries, KeysAreTheirPartsLengthThenBytes)
{
    // Builds the expected bytes of one part independently of the code under test: "OB12" becomes
    // 04 00 00 00 followed by its four characters. The length in front keeps ("1", "23") and
    // ("12", "3") from giving the same key.
    const auto parte = [](const QByteArray &bytes) -> QByteArray {
        QByteArray p(4, '\0');
        for (int i = 0; i < 4; ++i)
            p[i] = char((quint32(bytes.size()) >> (8 * i)) & 0xFF);
        return p + bytes;
    };
    const auto numero = [&](double v) -> QByteArray { return parte(QByteArray(reinterpret_cast<const char *>(&v), sizeof v)); };
    // 72 characters, to go through the long-text path as well as the short one; it still fits the
    // 80 of the id column.
    const QString longo = QStringLiteral("OB") + QString(70, QLatin1Char('7'));
    const xbase::Table t = make(QStringLiteral("chaves"),
                                {{QStringLiteral("id"), 'C', 80}, {QStringLiteral("nr"), 'N', 10, 2}, {QStringLiteral("texto"), 'C', 12}},
                                {{QStringLiteral("  OB12"), 12.0, QStringLiteral("12.50")},
                                 {longo, -0.0, QStringLiteral("Betão")},
                                 {QString(), 1234567.25, QStringLiteral("x")}});
    const int id = t.requireColumn(QStringLiteral("id")), nr = t.requireColumn(QStringLiteral("nr")),
              texto = t.requireColumn(QStringLiteral("texto"));
    std::vector<QByteArray> chaves;
    t.scan([&](const xbase::Row &r) {
        // The calls for a row append to this one string, so the order of the calls is the order of
        // the parts. The third argument asks for the field to be keyed as a number.
        std::string chave;
        EXPECT_TRUE(xbase::appendCodeKey(r, id, false, chave));
        EXPECT_TRUE(xbase::appendCodeKey(r, nr, true, chave));
        EXPECT_TRUE(xbase::appendCodeKey(r, texto, false, chave));
        // A text read as a number: a key only when it is one.
        EXPECT_EQ(xbase::appendCodeKey(r, texto, true, chave), r.recno() == 1);
        chaves.emplace_back(chave.data(), qsizetype(chave.size()));
        return true;
    });
    // Only the first row has a fourth part, since "12.50" reads as 12.5. For "Betão" and "x" the
    // call returns false and must leave the key as it was, or these rows would end in stray bytes.
    // The blank id still contributes its four length bytes.
    EXPECT_EQ(chaves, (std::vector<QByteArray>{parte("OB12") + numero(12) + parte("12.50") + numero(12.5),
                                               parte(longo.toLatin1()) + numero(0) + parte(QStringLiteral("Betão").toUtf8()),
                                               parte("") + numero(1234567.25) + parte("x")}));
    // Starts from a non-empty string to check that appending keeps what is already there. 0.1 must
    // keep its exact bits.
    std::string chave("antes");
    xbase::appendNumberKey(-0.0, chave);
    xbase::appendNumberKey(0.1, chave);
    EXPECT_EQ(QByteArray(chave.data(), qsizetype(chave.size())), "antes" + numero(0) + numero(0.1));
}

TEST_F(XbaseQueries, SumsPerCodeFollowTheFilterAndLeaveEmptyTotalsNull)
{
    // The codes come out of order, and one differs from OB1 only in case. OB2 has two client
    // entries, 10 × 2 and 1 × 1, which must add up to 21.
    const xbase::Table t = postings({
        {QStringLiteral("OB2"), QStringLiteral("C"), QStringLiteral("E  "), 10.0, 2.0},
        {QStringLiteral("OB12"), QStringLiteral("C"), QStringLiteral("S  "), 5.0, 1.0},
        {QStringLiteral("OB1"), QStringLiteral("C"), QStringLiteral("E  "), 100.0, 1.5},
        {QStringLiteral("OB2"), QStringLiteral("C"), QStringLiteral("E  "), 1.0, 1.0},
        {QStringLiteral("OB3"), QStringLiteral("F"), QStringLiteral("E  "), 7.0, 1.0}, // a supplier posting: left out
        {QStringLiteral("OB1"), QStringLiteral("F"), QStringLiteral("S  "), 9.0, 9.0},
        {QStringLiteral("ob1"), QStringLiteral("C"), QStringLiteral("S  "), 3.0, 1.0},
    });
    const int cf = t.requireColumn(QStringLiteral("cf"));
    const int op = t.requireColumn(QStringLiteral("op"));
    const int vunit = t.requireColumn(QStringLiteral("vunit"));
    const int valor = t.requireColumn(QStringLiteral("valor"));
    // Makes one summed term per movement. Returning nullopt contributes nothing and leaves the sum
    // Null, whereas returning 0 would turn it into a zero total. The column indexes are captured
    // by value because the inner function outlives this call.
    const auto clientTotal = [=](xbase::Movement wanted) {
        return [=](const xbase::Row &r) -> std::optional<double> {
            if (xbase::movementOf(r, op) != wanted || !xbase::sameText(r, cf, u"C"))
                return std::nullopt;
            return r.number(vunit) * r.number(valor);
        };
    };
    // The filter decides which rows form groups, the terms what is added to them. Both reject
    // supplier postings here, but only the filter keeps OB3 from appearing as a group with two
    // Null sums.
    const auto sums = xbase::sumsByKey(
        t, QStringLiteral("CODIGO"), [=](const xbase::Row &r) { return !xbase::sameText(r, cf, u"F"); },
        {clientTotal(xbase::Movement::Entry), clientTotal(xbase::Movement::Exit)});
    QStringList shown;
    for (const auto &s : sums)
        shown << QStringLiteral("%1=%2/%3").arg(s.key.toText(), s.sums[0].isNull() ? QStringLiteral("null") : s.sums[0].toText(),
                                               s.sums[1].isNull() ? QStringLiteral("null") : s.sums[1].toText());
    // Groups come in byte order of the key, not in order of appearance: OB1, OB12, OB2, then
    // lower-case ob1. OB1 shows 100 × 1.5 = 150 and no exits, as its only exit is a supplier's.
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QStringLiteral("OB1=150/null OB12=null/5 OB2=21/null ob1=null/3"));
    // With every row filtered out there are no groups at all, not one group of Nulls.
    EXPECT_EQ(xbase::sumsByKey(t, QStringLiteral("codigo"), [](const xbase::Row &) { return false; }, {}).size(), 0u);
    EXPECT_THROW(xbase::sumsByKey(t, QStringLiteral("obra"), {}, {}), xbase::Error);
}

// The numbers kept for short fields come back for the same stored bytes only, whatever the field's
// width and place in the record; past the first forms and in a field too wide nothing is found.
TEST_F(XbaseQueries, FieldNumbersComeBackForTheSameStoredBytesOnly)
{
    // 16 is the widest field that gets numbers and 17 the first that does not; the others vary the
    // length and the offset in the record.
    const int widths[] = {2, 5, 8, 12, 16, 17};
    std::vector<xbase::ColumnSpec> columns;
    for (int w : widths)
        columns.push_back({QStringLiteral("c%1").arg(w), 'C', w});
    // Row i holds value i % 2500 in every column, written in base 36 at the field's either end,
    // so that values differ in their first bytes and in their last ones.
    std::vector<std::vector<Value>> rows;
    // Rows 2500 to 2999 repeat the values 0 to 499. As 2500 is even, each repeat is padded at the
    // same end as its first occurrence and so has the same bytes. At width 2 only the last two
    // base-36 digits are kept, so 1296, "100", is stored as "00".
    for (int i = 0; i < 3000; ++i) {
        std::vector<Value> row;
        for (int w : widths) {
            const QString v = QString::number(i % 2500, 36);
            row.push_back((i % 2 ? v.leftJustified(w, QLatin1Char('.')) : v.rightJustified(w, QLatin1Char('.'))).right(w));
        }
        rows.push_back(row);
    }
    const xbase::Table t = make(QStringLiteral("formas"), columns, rows);
    for (int c = 0; c < int(std::size(widths)); ++c) {
        SCOPED_TRACE(widths[c]);
        xbase::FieldNumbers numbers(t, c);
        // The reference answer: each distinct text gets the next number at its first appearance.
        // The size is taken before the insertion, so numbers start at 0, and a repeated text keeps
        // the one it had.
        std::map<QString, std::uint32_t> given;
        int found = 0;
        t.scan([&](const xbase::Row &row) {
            const QString text = row.value(c).toText();
            const auto g = given.try_emplace(text, std::uint32_t(given.size())).first;
            // Finding nothing is allowed, and the row is then offered for keeping. Finding a
            // number that belongs to another text is the failure.
            const std::uint32_t n = numbers.find(row);
            if (n == xbase::FieldNumbers::kNone)
                numbers.keep(row, g->second);
            else if (n != g->second)
                ADD_FAILURE() << text.toStdString() << " " << n << " " << g->second;
            found += n != xbase::FieldNumbers::kNone;
            return true;
        });
        if (widths[c] > 16)
            EXPECT_EQ(found, 0);
        else
            EXPECT_GT(found, 0);
    }
}

TEST_F(XbaseQueries, JoinMatchesKeyPartsByTheRules)
{
    // Headers keyed by a numeric id and a text document number; lines by a text id and a numeric one.
    const xbase::Table headers = make(QStringLiteral("fact01"),
                                      {{QStringLiteral("id"), 'N', 6}, {QStringLiteral("nrmov"), 'C', 6}, {QStringLiteral("nome1"), 'C', 10}},
                                      {{1.0, QStringLiteral("10"), QStringLiteral("Ana")},
                                       {2.0, QStringLiteral("10"), QStringLiteral("Rui")},
                                       {1.0, QStringLiteral("11"), QStringLiteral("Eva")},
                                       {1.0, QStringLiteral("10"), QStringLiteral("Apagada")}},
                                      {3});
    // The key columns have the opposite types to those of the headers, so each key part has to
    // match across text and number.
    const xbase::Table lines = make(QStringLiteral("fact02"),
                                    {{QStringLiteral("id"), 'C', 4}, {QStringLiteral("nrmov"), 'N', 6}, {QStringLiteral("totallin"), 'N', 8, 2}},
                                    {{QStringLiteral(" 1"), 10.0, 5.0},
                                     {QStringLiteral("2"), 10.0, 6.0},
                                     {QStringLiteral("1"), 12.0, 7.0},
                                     {QStringLiteral("x"), 10.0, 8.0},
                                     {QStringLiteral("1"), 11.0, 9.0}});
    QStringList joined;
    xbase::hashJoin({headers, {QStringLiteral("id"), QStringLiteral("nrmov")}, {}}, {QStringLiteral("nome1")},
                    {lines, {QStringLiteral("ID"), QStringLiteral("NRMOV")}, [&](const xbase::Row &r) { return r.number(2) != 6.0; }},
                    [&](const xbase::Row &line, const std::vector<Value> &header) {
                        joined << QStringLiteral("%1:%2").arg(line.recno()).arg(header[0].toText());
                        return true;
                    });
    EXPECT_EQ(joined.join(QLatin1Char(' ')), QStringLiteral("1:Ana 5:Eva"));
}

TEST_F(XbaseQueries, CopiesIntoMemoryAreTypedAndCompareAsStored)
{
    // Names are in mixed case to show what the copy makes of them. The deleted "Ob1" sorts between
    // OB12 and ob1, inside the range queried below, so it would be seen if it were copied.
    const xbase::Table t = make(QStringLiteral("STKCC1"),
                                {{QStringLiteral("CODIGO"), 'C', 6}, {QStringLiteral("Data"), 'D'}, {QStringLiteral("valor"), 'N', 10, 2},
                                 {QStringLiteral("QTD"), 'I'}, {QStringLiteral("anula"), 'L'}, {QStringLiteral("obs"), 'M'}},
                                {{QStringLiteral("OB1"), QDate(2024, 1, 5), 10.5, qint64(3), false, QStringLiteral("a")},
                                 {QStringLiteral("ob1"), QDate(2024, 2, 5), 20.0, qint64(4), true, QStringLiteral("b")},
                                 {QStringLiteral("OB12"), Value(), 30.0, qint64(5), false, Value()},
                                 {QStringLiteral("Ob1"), QDate(2024, 3, 5), 40.0, qint64(6), false, QStringLiteral("c")}},
                                {3});
    db::Database memory = xbase::copyToMemory(t, {QStringLiteral("codigo"), QStringLiteral("data"), QStringLiteral("VALOR"),
                                                  QStringLiteral("qtd"), QStringLiteral("anula"), QStringLiteral("obs")});
    const auto def = memory.tableDef(QStringLiteral("stkcc1"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->name, QStringLiteral("stkcc1"));
    QStringList described;
    // The "!" marks a field flagged binary: the text and the memo, whose comparisons must tell
    // case apart. The copy puts recno first, though it was not asked for.
    for (const auto &f : def->fields)
        described << QStringLiteral("%1:%2%3").arg(f.name, db::fieldTypeName(f.type), f.binary ? QStringLiteral("!") : QString());
    EXPECT_EQ(described.join(QLatin1Char(' ')),
              QStringLiteral("recno:Long codigo:Text! data:Date valor:Double qtd:Long anula:Boolean obs:Memo!"));

    QStringList rows;
    db::RowReader r(memory, QStringLiteral("SELECT recno, codigo, data, valor, anula FROM stkcc1 WHERE codigo >= ? ORDER BY codigo"),
                    {QStringLiteral("OB1")});
    // The blank date prints as an empty text, hence the two spaces after OB12 in the expected
    // string.
    while (r.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(r.toLong(0)).arg(r.toText(1), r.value(2).toDate().date().toString(Qt::ISODate))
                    .arg(r.toDouble(3)).arg(int(r.toBool(4)));
    // Byte order: upper case before lower; the deleted row is not there; a blank date is Null.
    EXPECT_EQ(rows.join(QLatin1Char('|')), QStringLiteral("1 OB1 2024-01-05 10.5 0|3 OB12  30 0|2 ob1 2024-02-05 20 1"));
    // Equality is exact too: neither ob1 nor OB12 is counted.
    EXPECT_EQ(memory.scalar(QStringLiteral("SELECT count(*) FROM stkcc1 WHERE codigo = ?"), {QStringLiteral("OB1")}).toLong(), 1);

    // Several tables in one database, for queries that join them; a missing column names itself.
    xbase::copyToMemory(memory, make(QStringLiteral("cl01"), {{QStringLiteral("codcf"), 'N', 6}}, {{7.0}}), {QStringLiteral("codcf")});
    EXPECT_EQ(memory.scalar(QStringLiteral("SELECT codcf FROM cl01")).toDouble(), 7.0);
    // Caught by hand because the error's kind, file and column are checked, not just its type.
    try {
        xbase::copyToMemory(t, {QStringLiteral("codigo"), QStringLiteral("nrmov")});
        // Reached only when the copy did not throw; without it a missing error would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const xbase::Error &e) {
        EXPECT_EQ(e.kind(), xbase::ErrorKind::MissingColumn);
        EXPECT_EQ(e.file(), QStringLiteral("STKCC1.dbf"));
        // The column is named as the caller asked for it, and codigo, which exists, is not blamed.
        EXPECT_EQ(e.column(), QStringLiteral("nrmov"));
    }
}

} // namespace
