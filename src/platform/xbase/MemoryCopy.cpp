#include "platform/xbase/MemoryCopy.h"

#include "platform/db/RowWriter.h"
#include "platform/xbase/XbaseError.h"

namespace xbase {

namespace {

db::FieldDef memoryField(const Column &c)
{
    db::FieldDef f;
    switch (c.type) {
    case 'C':
    case 'V': f = db::FieldDef::text(c.name.toLower(), c.width); break;
    case 'N':
    case 'F':
    case 'Y':
    case 'B': f = db::FieldDef::doubleField(c.name.toLower()); break;
    case 'I': f = db::FieldDef::longField(c.name.toLower()); break;
    case 'L': f = db::FieldDef::boolean(c.name.toLower()); break;
    case 'D':
    case 'T': f = db::FieldDef::date(c.name.toLower()); break;
    default: f = db::FieldDef::memo(c.name.toLower()); break;
    }
    f.binary = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
    return f;
}

} // namespace

void copyToMemory(db::Database &memory, const Table &table, const QStringList &columns, const RowFilter &filter)
{
    std::vector<int> indexes;
    db::TableDef def;
    def.name = table.name().toLower();
    def.fields.push_back(db::FieldDef::longField(QStringLiteral("recno")));
    QStringList names{QStringLiteral("recno")};
    for (const QString &n : columns) {
        const int i = table.requireColumn(n);
        indexes.push_back(i);
        def.fields.push_back(memoryField(table.column(i)));
        names << def.fields.back().name;
    }
    db::Transaction t(memory);
    memory.createTable(def);
    db::RowWriter writer(memory, db::Replacement::scratch("a private copy of an xbase table"), def.name, names);
    db::Params values(names.size());
    table.scan([&](const Row &row) {
        if (filter && !filter(row))
            return true;
        values[0] = row.recno();
        for (std::size_t i = 0; i < indexes.size(); ++i)
            values[i + 1] = row.value(indexes[i]);
        writer.insert(values);
        return true;
    });
    t.commit();
}

db::Database copyToMemory(const Table &table, const QStringList &columns, const RowFilter &filter)
{
    db::Database memory = db::Database::createInMemory();
    copyToMemory(memory, table, columns, filter);
    return memory;
}

} // namespace xbase
