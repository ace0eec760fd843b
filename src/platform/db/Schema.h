#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

// The field types of the stored files. Counter is a Long whose value the engine assigns.
enum class FieldType { Long, Counter, Integer, Byte, Boolean, Single, Double, Currency, Date, Text, Memo };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                 // Text only: the maximum length; 0 means 255
    bool required = false;        // Null refused
    bool allowZeroLength = true;  // Text and Memo: "" accepted
    Value defaultValue;           // Null: no default
    // Text and Memo: compared and ordered character by character as stored ("OB1" < "Ob1"), the
    // way another program's tables copied here compare, instead of the stored files' collation.
    bool binary = false;

    static FieldDef make(const QString &name, FieldType type, int size = 0)
    {
        FieldDef f;
        f.name = name;
        f.type = type;
        f.size = size;
        return f;
    }
    static FieldDef counter(const QString &name) { return make(name, FieldType::Counter); }
    static FieldDef longField(const QString &name) { return make(name, FieldType::Long); }
    static FieldDef text(const QString &name, int size = 255, bool allowZeroLength = true)
    {
        FieldDef f = make(name, FieldType::Text, size);
        f.allowZeroLength = allowZeroLength;
        return f;
    }
    static FieldDef memo(const QString &name) { return make(name, FieldType::Memo); }
    static FieldDef doubleField(const QString &name) { return make(name, FieldType::Double); }
    static FieldDef boolean(const QString &name) { return make(name, FieldType::Boolean); }
    static FieldDef date(const QString &name) { return make(name, FieldType::Date); }
    static FieldDef byte(const QString &name) { return make(name, FieldType::Byte); }
    static FieldDef integer(const QString &name) { return make(name, FieldType::Integer); }
    static FieldDef single(const QString &name) { return make(name, FieldType::Single); }
    static FieldDef currency(const QString &name) { return make(name, FieldType::Currency); }

    int effectiveSize() const { return type == FieldType::Text ? (size > 0 ? size : 255) : 0; }
    bool operator==(const FieldDef &) const = default;
};

struct IndexDef
{
    QString name;          // belongs to its table: two tables may each have an index "ID"
    QStringList fields;
    bool primary = false;
    bool unique = false;   // a primary index is unique too
    bool operator==(const IndexDef &) const = default;
};

struct TableDef
{
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    const FieldDef *field(const QString &name) const;
    const IndexDef *index(const QString &name) const;
};

// Referential integrity between a primary table and a foreign (child) table.
struct RelationDef
{
    QString name;
    QString table;            // the primary table
    QString foreignTable;     // the table that points at it
    QStringList fields;       // in the primary table
    QStringList foreignFields; // in the foreign table, same order
    bool cascadeDelete = false;
    bool cascadeUpdate = false;
    bool operator==(const RelationDef &) const = default;
};

QString fieldTypeName(FieldType t);

} // namespace db
