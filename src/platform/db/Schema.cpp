// Table, field, index and relation definitions with the stored files' meaning, written as SQL.
// Each field's rules are named CHECK constraints ("l:" length, "z:" zero length, "t:" type), so
// a refusal names its field; relations are kept as triggers, which, unlike declared foreign keys,
// can be added to and removed from tables that already hold rows.

#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/sqlite/EngineSetup.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>

namespace db {

// The pointer leads into this definition's own list: it holds only while the TableDef lives and
// its fields are not added to or removed. Null when no field has the name.
const FieldDef *TableDef::field(const QString &n) const
{
    for (const auto &f : fields)
        if (f.name.compare(n, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef *TableDef::index(const QString &n) const
{
    for (const auto &i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QString fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::Long: return QStringLiteral("Long");
    case FieldType::Counter: return QStringLiteral("Counter");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Single: return QStringLiteral("Single");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Memo: return QStringLiteral("Memo");
    }
    return {};
}

// The value as SQL text, for places where it cannot be bound. Quotes inside a text are doubled, so
// O'Brien becomes 'O''Brien' and cannot end the literal early.
QString literalOf(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Null: return QStringLiteral("NULL");
    case Value::Type::Long: return QString::number(v.toLong());
    // Seventeen significant digits are enough for any finite double to read back as the same
    // number: 0.1 is written 0.10000000000000001.
    case Value::Type::Double: return QString::number(v.toDouble(), 'g', 17);
    case Value::Type::Boolean: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Value::Type::Date:
    case Value::Type::Text: {
        QString s = v.toText();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
    return QStringLiteral("NULL");
}

namespace {

const QString kRelationsTable = QStringLiteral("bvx_relations");


// Index ByDate of Orders is stored as "Orders.ByDate", and its primary index Id as "Orders.Id!pk".
// dropIndex takes such names apart and createRelation puts one together by hand, so a change of
// form here has to be made there too.
QString schemaIndexName(const QString &table, const IndexDef &i)
{
    // Index names belong to their table here, as they did in the stored files; '.' and '!'
    // cannot appear in a table or index name, so the pair maps back without doubt.
    return table + QLatin1Char('.') + i.name + (i.primary ? QStringLiteral("!pk") : QString());
}

QString schemaFieldList(const QStringList &fields)
{
    QStringList q;
    for (const auto &f : fields)
        q << Database::quoteIdentifier(f);
    return q.join(QStringLiteral(", "));
}

// Pairs the two lists place by place: Id against OrderId with the prefix NEW. on the second gives
// "Id" = NEW."OrderId". The length of a is what counts, so b must be at least as long;
// createRelation refuses lists of different sizes before it comes here. One arg call fills all
// four places in a single pass, so a % inside a name is not taken for a place marker.
QString schemaJoin(const QStringList &a, const QString &pa, const QStringList &b, const QString &pb, const QString &op)
{
    QStringList parts;
    for (int i = 0; i < a.size(); ++i)
        parts << QStringLiteral("%1%2 = %3%4").arg(pa, Database::quoteIdentifier(a[i]), pb, Database::quoteIdentifier(b[i]));
    return parts.join(op);
}

void schemaCheckName(const QString &name)
{
    if (!Database::isValidName(name))
        throw DbError(ErrorCode::InvalidName, QStringLiteral("\"%1\" is not a valid name.").arg(name), name);
}

} // namespace

QStringList Database::tableNames() const
{
    Connection &c = conn();
    return c.engine->tableNames(c);
}

// An empty answer means there is no such table, and callers test for that rather than catch an
// error. An empty name is answered without asking the engine.
QString Database::findTable(const QString &name) const
{
    if (name.isEmpty())
        return {};
    Connection &c = conn();
    return c.engine->findTable(c, name);
}

// The empty table name is let through so that the result of a findTable that found nothing can be
// passed straight in.
QString Database::findField(const QString &table, const QString &field) const
{
    if (table.isEmpty())
        return {};
    Connection &c = conn();
    return c.engine->findField(c, table, field);
}

std::optional<TableDef> Database::tableDef(const QString &name) const
{
    Connection &c = conn();
    return c.engine->tableDef(c, name);
}

// Doubles the quotes inside the name, so a"b becomes "a""b". It is also used for index and trigger
// names, whose '.', '!' and ':' are only legal in SQL between quotes.
QString Database::quoteIdentifier(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The length is counted in UTF-16 units, 64 at most. '.' and '!' are kept out because
// schemaIndexName uses them as separators, and control characters because createRelation joins
// field names with one to compare them. An apostrophe passes, which is why names put inside SQL
// string literals have theirs doubled first.
bool Database::isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64 || name.front().isSpace())
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('`')
            || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('"'))
            return false;
    }
    return true;
}


// Checks and quotes in one step: what comes back is the name findTable found, not the caller's
// spelling, so it can go into SQL text as it is. The error carries the name as the caller gave it.
QString Database::quotedTable(const QString &table) const
{
    const QString t = findTable(table);
    if (t.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table), table);
    return quoteIdentifier(t);
}

QString Database::quotedField(const QString &table, const QString &field) const
{
    const QString f = findField(table, field);
    if (f.isEmpty())
        throw DbError(ErrorCode::NoSuchField, QStringLiteral("There is no field \"%1\" in \"%2\".").arg(field, table), field);
    return quoteIdentifier(f);
}

namespace {

// What createTable checks of a new table before anything is made, the table's name free: the
// name of the primary index its counter keeps (the row key itself), empty when none.
QString schemaKeyIndexName(const TableDef &table)
{
    schemaCheckName(table.name);
    if (table.fields.empty())
        throw DbError(ErrorCode::Other, QStringLiteral("The table \"%1\" has no fields.").arg(table.name), table.name);
    const FieldDef *counter = nullptr;
    for (const auto &f : table.fields) {
        schemaCheckName(f.name);
        // The counter serves as the table's row key, of which a table has one, so a second counter
        // is refused.
        if (f.type == FieldType::Counter) {
            if (counter)
                throw DbError(ErrorCode::Other, QStringLiteral("A table holds one counter field."), table.name);
            counter = &f;
        }
    }
    // Only a primary index on the counter alone counts. With counter Id, a primary index on (Id)
    // gives its name here and is not built separately; one on (Id, Line) leaves this empty and is
    // built like any other index, as UNIQUE.
    QString keyIndexName;
    if (counter)
        for (const auto &i : table.indexes)
            if (i.primary && i.fields.size() == 1 && i.fields.front().compare(counter->name, Qt::CaseInsensitive) == 0)
                keyIndexName = i.name;
    return keyIndexName;
}

// An index of a table being made, checked against the table's own fields, as createIndex makes it.
NewIndex schemaNewIndex(const TableDef &table, const IndexDef &index)
{
    schemaCheckName(index.name);
    if (index.fields.isEmpty())
        throw DbError(ErrorCode::Other, QStringLiteral("The index \"%1\" has no fields.").arg(index.name), index.name);
    NewIndex out{index, schemaIndexName(table.name, index), {}, {}};
    for (const auto &f : index.fields) {
        // The fields are looked up in the definition and not through findField, because the table
        // does not exist in the database yet. The definition's own spelling goes into the SQL.
        const FieldDef *real = table.field(f);
        if (!real)
            throw DbError(ErrorCode::NoSuchField, QStringLiteral("There is no field \"%1\" in \"%2\".").arg(f, table.name), f);
        out.fields << real->name;
    }
    // A primary index that is not the row key becomes a plain UNIQUE index; only the "!pk" at the
    // end of its name tells it from the others.
    out.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                  .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), Database::quoteIdentifier(out.name),
                       Database::quoteIdentifier(table.name), schemaFieldList(out.fields));
    return out;
}

} // namespace

void Database::createTables(const std::vector<TableDef> &tables)
{
    // The schema's tables read once for all of them, not once a table.
    QSet<QString> names;
    for (const QString &t : tableNames())
        names.insert(t.toLower());
    std::vector<NewTable> made;
    // Every table and index is checked in this loop, before the transaction opens, so a fault in
    // the last definition is found before the first table is made.
    for (const TableDef &table : tables) {
        NewTable t{table, schemaKeyIndexName(table), {}};
        if (names.contains(table.name.toLower()))
            throw DbError(ErrorCode::Duplicate, QStringLiteral("The table \"%1\" already exists.").arg(table.name), table.name);
        // Adding each new name to the set makes a second table of the same name in this very list
        // fail as a duplicate, whatever its case.
        names.insert(table.name.toLower());
        for (const auto &i : table.indexes)
            if (t.keyIndexName.isEmpty() || i.name != t.keyIndexName)
                t.indexes.push_back(schemaNewIndex(table, i));
        made.push_back(std::move(t));
    }
    Transaction t(*this);
    Connection &c = conn();
    c.engine->createTables(c, made);
    t.commit();
}

void Database::createTable(const TableDef &table)
{
    schemaCheckName(table.name);
    if (hasTable(table.name))
        throw DbError(ErrorCode::Duplicate, QStringLiteral("The table \"%1\" already exists.").arg(table.name), table.name);
    // The primary index on a counter is the row key itself and keeps its name on the key.
    const QString keyIndexName = schemaKeyIndexName(table);

    Transaction t(*this);
    Connection &c = conn();
    c.engine->createTable(c, table, keyIndexName);
    // createIndex looks the table and its fields up in the database, so it can only run once the
    // engine has made the table. The index named by keyIndexName is passed over, since the row key
    // already does its work.
    for (const auto &i : table.indexes)
        if (keyIndexName.isEmpty() || i.name != keyIndexName)
            createIndex(table.name, i);
    t.commit();
}

void Database::addField(const QString &table, const FieldDef &field)
{
    const QString t = findTable(table);
    if (t.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table), table);
    schemaCheckName(field.name);
    if (hasField(t, field.name))
        throw DbError(ErrorCode::Duplicate, QStringLiteral("The field \"%1\" already exists in \"%2\".").arg(field.name, t), field.name);
    // The counter is the row key the table is made with, so it cannot be added to a table that
    // already stands.
    if (field.type == FieldType::Counter)
        throw DbError(ErrorCode::Other, QStringLiteral("A counter field can only be created with its table."), field.name);
    Connection &c = conn();
    c.engine->addField(c, t, field);
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    const QString t = findTable(table);
    if (t.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table), table);
    schemaCheckName(index.name);
    if (index.fields.isEmpty())
        throw DbError(ErrorCode::Other, QStringLiteral("The index \"%1\" has no fields.").arg(index.name), index.name);
    QStringList fields;
    // Each field is replaced by the spelling findField gives, and one unknown field stops the
    // index before the engine is asked for anything.
    for (const auto &f : index.fields) {
        const QString real = findField(t, f);
        if (real.isEmpty())
            throw DbError(ErrorCode::NoSuchField, QStringLiteral("There is no field \"%1\" in \"%2\".").arg(f, t), f);
        fields << real;
    }
    const bool unique = index.unique || index.primary;
    const QString name = schemaIndexName(t, index);
    Connection &c = conn();
    c.engine->createIndex(c, t, index, name,
                          QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                              .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(name), quoteIdentifier(t),
                                   schemaFieldList(fields)));
}

void Database::dropIndex(const QString &table, const QString &index)
{
    requireFile(conn(), "dropIndex");
    const QString t = findTable(table);
    Statement s(conn(), QStringLiteral("SELECT name FROM pragma_index_list(?)"));
    s.bind({t});
    QString physical;
    while (s.step()) {
        const QString n = s.column(0).toText();
        // Undoes schemaIndexName: "Orders.Id!pk" gives "Id!pk" after the first dot and then "Id"
        // before the '!'. The caller thus names an index without its table or its primary mark,
        // while the DROP below needs the full stored name. Indexes SQLite makes by itself do not
        // start with the table's name and a dot, so they never match.
        const QString logical = n.section(QLatin1Char('.'), 1).section(QLatin1Char('!'), 0, 0);
        if (n.startsWith(t + QLatin1Char('.'), Qt::CaseInsensitive) && logical.compare(index, Qt::CaseInsensitive) == 0)
            physical = n;
    }
    if (physical.isEmpty())
        throw DbError(ErrorCode::Other, QStringLiteral("There is no index \"%1\" in \"%2\".").arg(index, table), index);
    runOwnStatement(conn(), QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(physical)));
}


namespace {

void schemaEnsureRelationsTable(Database &db, Connection &c)
{
    // The table is made with the first relation, so a file without relations may not have it;
    // relations() makes the same test before reading.
    if (!db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"), {kRelationsTable}).toLong())
        runOwnStatement(c, QStringLiteral("CREATE TABLE \"bvx_relations\" (\"name\" TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
                                  "\"tbl\" TEXT NOT NULL, \"foreign_tbl\" TEXT NOT NULL, \"fields\" TEXT NOT NULL, "
                                  "\"foreign_fields\" TEXT NOT NULL, \"cascade_delete\" INTEGER NOT NULL, "
                                  "\"cascade_update\" INTEGER NOT NULL)"));
}

// Relation R has four triggers: "rel:R:ci" and "rel:R:cu" on insert and update of the foreign
// table, "rel:R:pd" and "rel:R:pu" on delete and update of the table it refers to. dropRelation
// finds them by these names alone, so the suffixes in both places must agree.
QString schemaTrigger(const QString &rel, const QString &suffix)
{
    return Database::quoteIdentifier(QStringLiteral("rel:") + rel + QLatin1Char(':') + suffix);
}

} // namespace

void Database::createRelation(const RelationDef &r)
{
    requireFile(conn(), "createRelation");
    schemaCheckName(r.name);
    if (relation(r.name))
        throw DbError(ErrorCode::Duplicate, QStringLiteral("The relation \"%1\" already exists.").arg(r.name), r.name);
    if (r.fields.isEmpty() || r.fields.size() != r.foreignFields.size())
        throw DbError(ErrorCode::Other, QStringLiteral("The relation \"%1\" pairs no fields.").arg(r.name), r.name);
    RelationDef rel = r;
    // quotedTable is used here for its check and its spelling; the outer quotes are cut off and
    // inner doubled ones made single again, since the bare name is what bvx_relations stores and
    // what later comparisons use.
    rel.table = quotedTable(r.table).mid(1).chopped(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    rel.foreignTable = quotedTable(r.foreignTable).mid(1).chopped(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    for (int i = 0; i < rel.fields.size(); ++i) {
        rel.fields[i] = quotedField(rel.table, rel.fields[i]).mid(1).chopped(1);
        rel.foreignFields[i] = quotedField(rel.foreignTable, rel.foreignFields[i]).mid(1).chopped(1);
    }
    const QString P = quoteIdentifier(rel.table);
    const QString C = quoteIdentifier(rel.foreignTable);

    // A row with a Null in any of its foreign fields refers to nothing and is let through, even
    // when the relation pairs several fields and the others are filled.
    QStringList notNull;
    for (const auto &f : rel.foreignFields)
        notNull << QStringLiteral("NEW.%1 IS NOT NULL").arg(quoteIdentifier(f));
    const QString childHasParent = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                       .arg(P, schemaJoin(rel.fields, QString(), rel.foreignFields, QStringLiteral("NEW."), QStringLiteral(" AND ")));
    const QString parentHasChildren = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                          .arg(C, schemaJoin(rel.foreignFields, QString(), rel.fields, QStringLiteral("OLD."), QStringLiteral(" AND ")));
    // IS NOT compares Nulls as values, so a change from Null to 5 counts and Null to Null does
    // not; with <> the first would give Null and the trigger would not fire. The test is needed
    // because UPDATE OF fires whenever a field is named in SET, even if its value stays the same.
    QStringList keyChanged;
    for (const auto &f : rel.fields)
        keyChanged << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(quoteIdentifier(f));
    // ABORT undoes the statement that fired the trigger and fails it with this message; the part
    // before the colon gives the kind of refusal and the rest the relation. The name stands inside
    // an SQL literal here, hence the doubled apostrophes.
    const QString missing = QStringLiteral("SELECT RAISE(ABORT, 'rel-missing:%1');").arg(QString(rel.name).replace(QLatin1Char('\''), QStringLiteral("''")));
    const QString related = QStringLiteral("SELECT RAISE(ABORT, 'rel-related:%1');").arg(QString(rel.name).replace(QLatin1Char('\''), QStringLiteral("''")));

    // The triggers, the index and the row in bvx_relations belong together: with only some of
    // them, a relation would be enforced but not listed, or listed but not enforced.
    Transaction t(*this);
    schemaEnsureRelationsTable(*this, conn());
    runOwnStatement(conn(), QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 AND NOT %4 BEGIN %5 END")
                .arg(schemaTrigger(rel.name, QStringLiteral("ci")), C, notNull.join(QStringLiteral(" AND ")), childHasParent, missing));
    runOwnStatement(conn(), QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN %4 AND NOT %5 BEGIN %6 END")
                .arg(schemaTrigger(rel.name, QStringLiteral("cu")), schemaFieldList(rel.foreignFields), C,
                     notNull.join(QStringLiteral(" AND ")), childHasParent, missing));
    // With cascade the children go after their parent, and their own delete triggers fire in turn,
    // so a cascade runs down through several levels. Without it the check comes before the delete,
    // and one child is enough to refuse it.
    if (rel.cascadeDelete)
        runOwnStatement(conn(), QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE %4; END")
                    .arg(schemaTrigger(rel.name, QStringLiteral("pd")), P, C,
                         schemaJoin(rel.foreignFields, QString(), rel.fields, QStringLiteral("OLD."), QStringLiteral(" AND "))));
    else
        runOwnStatement(conn(), QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3 BEGIN %4 END")
                    .arg(schemaTrigger(rel.name, QStringLiteral("pd")), P, parentHasChildren, related));
    if (rel.cascadeUpdate) {
        QStringList sets;
        for (int i = 0; i < rel.fields.size(); ++i)
            sets << QStringLiteral("%1 = NEW.%2").arg(quoteIdentifier(rel.foreignFields[i]), quoteIdentifier(rel.fields[i]));
        // This has to be an AFTER trigger. When key 5 becomes 8, setting the children to 8 fires
        // their "cu" trigger, which looks for a parent with key 8; it is found only because the
        // parent row has already changed. OLD still gives the 5 by which the children are picked.
        runOwnStatement(conn(), QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN UPDATE %5 SET %6 WHERE %7; END")
                    .arg(schemaTrigger(rel.name, QStringLiteral("pu")), schemaFieldList(rel.fields), P,
                         keyChanged.join(QStringLiteral(" OR ")), C, sets.join(QStringLiteral(", ")),
                         schemaJoin(rel.foreignFields, QString(), rel.fields, QStringLiteral("OLD."), QStringLiteral(" AND "))));
    } else {
        // The parentheses hold the OR of the changed fields together; without them AND would bind
        // to the last field alone, and a change of any other would be refused even with no
        // children.
        runOwnStatement(conn(), QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN (%4) AND %5 BEGIN %6 END")
                    .arg(schemaTrigger(rel.name, QStringLiteral("pu")), schemaFieldList(rel.fields), P,
                         keyChanged.join(QStringLiteral(" OR ")), parentHasChildren, related));
    }
    // The foreign fields get their index with the relation, unless one already leads with them.
    bool indexed = false;
    // Only the leading fields matter, in their order: for OrderId, an index on (OrderId, Line)
    // will do and one on (Line, OrderId) will not. The separator is a control character that
    // isValidName refuses, so two different lists of valid names cannot join into the same text.
    if (const auto def = tableDef(rel.foreignTable))
        for (const auto &i : def->indexes)
            if (i.fields.mid(0, rel.foreignFields.size()).join(QLatin1Char('\x1f')).compare(rel.foreignFields.join(QLatin1Char('\x1f')), Qt::CaseInsensitive) == 0)
                indexed = true;
    // Named in the form schemaIndexName gives, so dropIndex finds it under the relation's name.
    if (!indexed)
        runOwnStatement(conn(), QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                    .arg(quoteIdentifier(rel.foreignTable + QLatin1Char('.') + rel.name), C, schemaFieldList(rel.foreignFields)));
    // No columns are named, so the values must keep the order of the CREATE TABLE in
    // schemaEnsureRelationsTable. relations() splits the two field lists at the same commas.
    runOwnStatement(conn(), QStringLiteral("INSERT INTO \"bvx_relations\" VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {rel.name, rel.table, rel.foreignTable, rel.fields.join(QLatin1Char(',')), rel.foreignFields.join(QLatin1Char(',')),
             rel.cascadeDelete, rel.cascadeUpdate});
    t.commit();
}

void Database::dropRelation(const QString &name)
{
    requireFile(conn(), "dropRelation");
    const auto r = relation(name);
    if (!r)
        throw DbError(ErrorCode::Other, QStringLiteral("There is no relation \"%1\".").arg(name), name);
    Transaction t(*this);
    // The stored spelling of the name is used, not the caller's. An index made along with the
    // relation is left on the foreign table, where a relation created again later can use it.
    for (const char *suffix : {"ci", "cu", "pd", "pu"})
        runOwnStatement(conn(), QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(schemaTrigger(r->name, QLatin1String(suffix))));
    runOwnStatement(conn(), QStringLiteral("DELETE FROM \"bvx_relations\" WHERE name = ?"), {r->name});
    t.commit();
}

std::vector<RelationDef> Database::relations() const
{
    requireFile(conn(), "relations");
    std::vector<RelationDef> out;
    if (!const_cast<Database *>(this)->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"), {kRelationsTable}).toLong())
        return out;
    // The rowid order is the order in which the relations were recorded; one that is dropped and
    // made again, as renameTable does, moves to the end.
    Statement s(conn(), QStringLiteral("SELECT name, tbl, foreign_tbl, fields, foreign_fields, cascade_delete, cascade_update "
                                       "FROM \"bvx_relations\" ORDER BY rowid"));
    s.bind({});
    while (s.step()) {
        RelationDef r;
        r.name = s.column(0).toText();
        r.table = s.column(1).toText();
        r.foreignTable = s.column(2).toText();
        r.fields = s.column(3).toText().split(QLatin1Char(','));
        r.foreignFields = s.column(4).toText().split(QLatin1Char(','));
        r.cascadeDelete = s.column(5).toLong() != 0;
        r.cascadeUpdate = s.column(6).toLong() != 0;
        out.push_back(r);
    }
    return out;
}

// Reads the whole list at each call and gives a copy of the match, so the result stays good after
// the relation is dropped.
std::optional<RelationDef> Database::relation(const QString &name) const
{
    for (auto &r : relations())
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return r;
    return std::nullopt;
}

void Database::dropTable(const QString &table)
{
    const QString t = findTable(table);
    if (t.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table), table);
    Connection &c = conn();
    c.engine->dropTable(*this, c, t);
}

namespace {

QString schemaExistingTable(const Database &db, const QString &table)
{
    const QString t = db.findTable(table);
    if (t.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table), table);
    return t;
}

} // namespace

qint64 Database::counterValue(const QString &table) const
{
    Connection &c = conn();
    return c.engine->counterValue(c, schemaExistingTable(*this, table));
}

void Database::setCounterValue(const QString &table, qint64 last)
{
    Connection &c = conn();
    c.engine->setCounterValue(*this, c, schemaExistingTable(*this, table), last);
}

void Database::renameTable(const QString &from, const QString &to)
{
    requireFile(conn(), "renameTable");
    const QString t = findTable(from);
    if (t.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(from), from);
    schemaCheckName(to);
    // Both are read before anything changes: the definition can no longer be asked for under the
    // old name after the rename, and the relations dropped below vanish from the list.
    const auto def = tableDef(t);
    const auto rels = relations();
    Transaction tr(*this);
    // bvx_relations keeps table names as plain text, which ALTER TABLE does not touch, so the
    // table's relations are dropped here and made again under the new name further down.
    for (const auto &r : rels)
        if (r.table.compare(t, Qt::CaseInsensitive) == 0 || r.foreignTable.compare(t, Qt::CaseInsensitive) == 0)
            dropRelation(r.name);
    runOwnStatement(conn(), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdentifier(t), quoteIdentifier(to)));
    // Index names carry their table's name: move them along.
    for (const auto &i : def->indexes) {
        // A primary index on the counter alone is the row key itself, with no index of its own in
        // the file; a DROP INDEX for it would fail.
        if (i.primary && i.fields.size() == 1 && def->field(i.fields.front()) && def->field(i.fields.front())->type == FieldType::Counter)
            continue;
        runOwnStatement(conn(), QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(schemaIndexName(t, i))));
        // Called with the new name, which findTable knows only after the ALTER TABLE above; the
        // index name is then built from it.
        createIndex(to, i);
    }
    for (auto r : rels) {
        if (r.table.compare(t, Qt::CaseInsensitive) == 0)
            r.table = to;
        else if (r.foreignTable.compare(t, Qt::CaseInsensitive) == 0)
            r.foreignTable = to;
        else
            continue;
        // Only relations dropped above come this far, since createRelation refuses one whose name
        // is still recorded.
        createRelation(r);
    }
    tr.commit();
}

void Database::rebuildTable(const TableDef &table)
{
    requireFile(conn(), "rebuildTable");
    const QString t = findTable(table.name);
    if (t.isEmpty())
        throw DbError(ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(table.name), table.name);
    const auto old = tableDef(t);
    std::vector<RelationDef> rels;
    // Taken while they still name the table itself; the rename below makes them again pointing at
    // the table set aside.
    for (const auto &r : relations())
        if (r.table.compare(t, Qt::CaseInsensitive) == 0 || r.foreignTable.compare(t, Qt::CaseInsensitive) == 0)
            rels.push_back(r);
    // Cut to the 64 characters isValidName allows: the prefix takes 12, so a table name longer
    // than 52 loses its end here.
    QString aside = QStringLiteral("bvx_rebuild_") + t;
    aside.truncate(64);
    Transaction tr(*this);
    // The old table is moved out of the way first because createTable refuses a name in use. The
    // methods called from here open transactions of their own inside this one, and only the last
    // commit keeps the work.
    renameTable(t, aside);
    TableDef def = table;
    def.name = t;
    createTable(def);
    // Fields are matched by name alone: one only in the new definition is left out of the copy,
    // one only in the old goes with the old table, and a renamed field counts as both. The counter
    // is copied like the others, so rows keep their numbers.
    QStringList shared;
    for (const auto &f : def.fields)
        if (const FieldDef *o = old->field(f.name))
            shared << quoteIdentifier(o->name);
    // The new table has no relation triggers yet, so the copy is not checked against other tables.
    // Its own constraints do apply, and a row they refuse ends the whole rebuild.
    if (!shared.isEmpty())
        runOwnStatement(conn(), QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                    .arg(quoteIdentifier(t), shared.join(QStringLiteral(", ")), quoteIdentifier(aside)));
    // The counter goes on from where the old table left it, rows deleted at its end included.
    if (scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")).toLong()) {
        // The copy itself has already left a row for the new table, holding only the highest
        // number copied, so it is removed first. If numbers reached 10 and rows 9 and 10 were
        // deleted, the copy leaves 8; taking over the old 10 makes the next row 11. It must happen
        // before dropTable, as SQLite removes a dropped table's row from sqlite_sequence.
        runOwnStatement(conn(), QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {t});
        runOwnStatement(conn(), QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, seq FROM sqlite_sequence WHERE name = ?"), {t, aside});
    }
    dropTable(aside);
    // These come after the drop because their names were in use by the relations of the table set
    // aside, and createRelation refuses a name still recorded.
    for (const auto &r : rels)
        createRelation(r);
    tr.commit();
}

QStringList Database::foreignKeyCheck() const
{
    requireFile(conn(), "foreignKeyCheck");
    QStringList out;
    auto *self = const_cast<Database *>(this);
    // createRelation does not look at rows already stored, and triggers judge only later writes,
    // so orphans from before the relation can exist. They are counted by the triggers' own rule: a
    // row with a Null in any foreign field is not an orphan.
    for (const auto &r : relations()) {
        QStringList notNull;
        for (const auto &f : r.foreignFields)
            notNull << QStringLiteral("c.%1 IS NOT NULL").arg(quoteIdentifier(f));
        const qint64 orphans = self->scalar(QStringLiteral("SELECT count(*) FROM %1 AS c WHERE %2 AND NOT EXISTS (SELECT 1 FROM %3 AS p WHERE %4)")
                                                .arg(quoteIdentifier(r.foreignTable), notNull.join(QStringLiteral(" AND ")),
                                                     quoteIdentifier(r.table),
                                                     schemaJoin(r.fields, QStringLiteral("p."), r.foreignFields, QStringLiteral("c."), QStringLiteral(" AND "))))
                                    .toLong();
        if (orphans)
            out << QStringLiteral("%1: %2 rows of %3 without their row in %4").arg(r.name).arg(orphans).arg(r.foreignTable, r.table);
    }
    Statement s(conn(), QStringLiteral("PRAGMA foreign_key_check"));
    while (s.step())
        out << QStringLiteral("%1 row %2 refers to a missing row of %3").arg(s.column(0).toText(), s.column(1).toText(), s.column(2).toText());
    return out;
}

} // namespace db
