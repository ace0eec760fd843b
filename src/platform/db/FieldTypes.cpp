/*
 * Holds one constant table with a row per field type and answers lookups on it in both directions.
 * From a type, the row is reached by position; from a declared name, the table is scanned in
 * order. A file's name gives at most one type, while a server's name can give several, compared by
 * first word only.
 */
#include "platform/db/FieldTypes.h"

#include <array>
#include <limits>

namespace db {

namespace {

// As a row's low with 0 as its high, it makes low > high, so hasRange() is false.
constexpr qint64 kSemLimite = std::numeric_limits<qint64>::max();

// In the order of FieldType.
constexpr std::array<FieldTypeRow, 11> kFieldTypes{{
    {FieldType::Long, "INTEGER", nullptr, "integer", "bigint", -2147483648LL, 2147483647LL, false},
    {FieldType::Counter, "INTEGER", nullptr, "integer", nullptr, 1, 0, false},
    {FieldType::Integer, "SMALLINT", nullptr, "smallint", nullptr, -32768, 32767, false},
    {FieldType::Byte, "TINYINT", nullptr, "smallint", nullptr, 0, 255, true},
    {FieldType::Boolean, "BOOLEAN", nullptr, "boolean", nullptr, kSemLimite, 0, false},
    {FieldType::Single, "REAL", "FLOAT", "real", nullptr, kSemLimite, 0, false},
    {FieldType::Double, "DOUBLE", nullptr, "double precision", nullptr, kSemLimite, 0, false},
    {FieldType::Currency, "CURRENCY", nullptr, "numeric(19, 4)", nullptr, kSemLimite, 0, false},
    {FieldType::Date, "DATETIME", "DATE", "timestamp(0) without time zone", "date", kSemLimite, 0, false},
    {FieldType::Text, "VARCHAR", nullptr, "text", nullptr, kSemLimite, 0, false},
    {FieldType::Memo, "LONGTEXT", nullptr, "text", nullptr, kSemLimite, 0, false},
}};

// Catches a row count that no longer matches the enum, but not two rows swapped: their order must
// be kept by hand.
static_assert(kFieldTypes.size() == std::size_t(FieldType::Memo) + 1);

// A type's name up to its size or its second word: "numeric(19,4)" and "timestamp(0) without
// time zone" are numeric and timestamp.
QString fieldTypesFirstWord(const QString &name)
{
    qsizetype end = 0;
    while (end < name.size() && name[end] != QLatin1Char('(') && name[end] != QLatin1Char(' '))
        ++end;
    return name.left(end);
}

} // namespace

// The enum's value is the index, with no bounds check, so the type must be one of the table's.
const FieldTypeRow &fieldTypeRow(FieldType type)
{
    return kFieldTypes[std::size_t(type)];
}

// The match is exact, so "VARCHAR(50)" gives nullopt, as does any unknown name.
std::optional<FieldType> fileFieldType(const QString &declared)
{
    // A counter is told by its key, a text by its size, not by their type's name.
    for (const FieldTypeRow &r : kFieldTypes)
        if (r.type != FieldType::Counter && r.type != FieldType::Text
            && (declared == QLatin1String(r.fileType) || (r.fileAlias && declared == QLatin1String(r.fileAlias))))
            return r.type;
    return std::nullopt;
}

std::vector<FieldType> serverFieldTypes(const QString &shown)
{
    // Dropping the size lets "numeric(19,4)" match the table's "numeric(19, 4)" despite the space.
    const QString word = fieldTypesFirstWord(shown);
    std::vector<FieldType> found;
    for (const FieldTypeRow &r : kFieldTypes) {
        // Otherwise "integer" would give Counter as well as Long.
        if (r.type == FieldType::Counter)
            continue;
        const QString own = fieldTypesFirstWord(QLatin1String(r.serverType));
        if (word == own || shown == QLatin1String(r.serverType) || (r.serverAlias && word == QLatin1String(r.serverAlias)))
            found.push_back(r.type);
    }
    return found;
}

} // namespace db
