#pragma once

// Internal to platform/db: the one table of the field types as each engine declares them. The
// files' creator and reader, the server's creator and its reading back of the catalogue all take
// a type from here, so that a type changed here changes everywhere at once.

#include "platform/db/Schema.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {

struct FieldTypeRow
{
    FieldType type;
    const char *fileType;    // as the files declare it; a text's carries its size: VARCHAR(n)
    const char *fileAlias;   // another declaration a file's field is read back as this type from
    const char *serverType;  // as the server is told it (a counter's: what its identity is made of)
    const char *serverAlias; // another type the catalogue shows that is read back as this one
    // A whole number's range, checked by a rule of the field's own on a file (low > high: none).
    qint64 low;
    qint64 high;
    bool serverChecksRange; // the server's type holds more than the range: a rule checks it there too

    bool hasRange() const { return low <= high; }
};

const FieldTypeRow &fieldTypeRow(FieldType type);

// The type a file's declared type (upper case) stands for, if any; a text's, VARCHAR(n), is read
// with its size by the caller.
std::optional<FieldType> fileFieldType(const QString &declared);

// The types the server's catalogue shows with this name (its format_type, first word only): two
// share some (a small number and a byte, a text and a memo), which the field's rules tell apart.
std::vector<FieldType> serverFieldTypes(const QString &shown);

} // namespace db
