// What a move of a firm's databases between its folder and a server needs of the layer: the
// server's schemas, the counters carried with the rows, and a table's definition read back from
// the server's catalogue, so that a copy back to a folder makes the files the server holds.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/server/ServerEngine.h"

#include <QRegularExpression>

#include <algorithm>

namespace db {

namespace {

Connection &schemasRequireServer(Connection &c, const char *what)
{
    if (!c.onServer())
        throw DbError(ErrorCode::Other, QStringLiteral("\"%1\" is an operation of a database server, not of a database file.")
                                            .arg(QString::fromLatin1(what)));
    return c;
}

// A schema's name goes into the statement's text: plain lower-case letters, digits and '_' only.
void schemasCheckName(const QString &schema)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(schema).hasMatch())
        throw DbError(ErrorCode::Other, QStringLiteral("\"%1\" cannot name a schema.").arg(schema), schema);
}

// Makes (when asked) and enters a schema for what is left of the transaction under way; the
// session's own schema comes back when it ends.
void schemasEnter(Connection &c, const QString &schema, bool create)
{
    schemasRequireServer(c, create ? "createSchema" : "enterSchema");
    schemasCheckName(schema);
    if (c.depth == 0)
        throw DbError(ErrorCode::Other, QStringLiteral("A schema is made or entered inside a transaction."), schema);
    const QString enter = QStringLiteral("SET LOCAL search_path TO %1, pg_catalog").arg(schema);
    runOwnScript(c, create ? QStringLiteral("CREATE SCHEMA %1; ").arg(schema) + enter : enter);
}

// A default as the server's catalogue writes it back ('text'::type, a number, true) as a value of
// the field's type.
Value schemasDefault(const QString &expr, FieldType type)
{
    QString text = expr.trimmed();
    static const QRegularExpression quoted(QStringLiteral(R"(^'((?:[^']|'')*)'(?:::.*)?$)"));
    if (const auto m = quoted.match(text); m.hasMatch())
        text = m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    else if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
        text = text.mid(1, text.size() - 2).remove(QLatin1Char(' '));
    switch (type) {
    case FieldType::Boolean: return Value(text == QLatin1String("true"));
    case FieldType::Long:
    case FieldType::Integer:
    case FieldType::Byte: return Value(text.toLongLong());
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency: return Value(text.toDouble());
    default: return Value(text);
    }
}

// A name as its creator spelled it, kept beside the server's (serverSpelling); the server's where
// none is kept, or where what is kept is not that name.
QString schemasSpelled(const QString &name, const Value &kept)
{
    const QString spelling = kept.isNull() ? QString() : kept.toText();
    return spelling.compare(name, Qt::CaseInsensitive) == 0 && serverName(spelling) == name ? spelling : name;
}

// The rule the server holds of a field of this type that its own type would not (a byte's range, a
// text's length): what tells apart two types the server keeps alike.
const char *schemasOwnRule(FieldType t)
{
    const FieldTypeRow &row = fieldTypeRow(t);
    if (row.hasRange() && row.serverChecksRange)
        return "t:";
    return t == FieldType::Text ? "l:" : nullptr;
}

// A field's type from the type the catalogue shows and the field's rules. A type the layer never
// makes (a table made by hand) reads as a text.
FieldType schemasFieldType(const QString &shown, const QHash<QString, QString> &checks, const QString &field)
{
    std::vector<FieldType> types = serverFieldTypes(shown);
    if (types.empty())
        types = serverFieldTypes(QStringLiteral("text"));
    for (const FieldType t : types)
        if (const char *rule = schemasOwnRule(t); rule && checks.contains(QLatin1String(rule) + field))
            return t;
    for (const FieldType t : types)
        if (!schemasOwnRule(t))
            return t;
    return types.front();
}

} // namespace

bool Database::hasSchema(const QString &schema) const
{
    Connection &c = schemasRequireServer(conn(), "hasSchema");
    Statement s(c, QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?"));
    s.bind({schema});
    return s.step();
}

QStringList Database::schemaNames() const
{
    Connection &c = schemasRequireServer(conn(), "schemaNames");
    Statement s(c, QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace"));
    QStringList names;
    while (s.step())
        names << s.column(0).toText();
    return names;
}

void Database::createSchema(const QString &schema)
{
    schemasEnter(conn(), schema, true);
}

void Database::enterSchema(const QString &schema)
{
    schemasEnter(conn(), schema, false);
}

void Database::dropSchema(const QString &schema)
{
    Connection &c = schemasRequireServer(conn(), "dropSchema");
    schemasCheckName(schema);
    if (c.depth == 0)
        throw DbError(ErrorCode::Other, QStringLiteral("A schema is dropped inside a transaction."), schema);
    serverTakeTurnOf(c, schema);
    runOwnScript(c, QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
}

// The table's counter field as the catalogue shows it, for a statement that reads or sets its
// sequence in the same exchange: no rows when the table has none. Its one value is the table.
const char *const kSchemasCounterField = "FROM pg_catalog.pg_attribute a WHERE a.attrelid = ?::regclass AND a.attnum > 0 "
                                         "AND NOT a.attisdropped AND a.attidentity <> ''";

qint64 serverCounterValue(Connection &c, const QString &table)
{
    const QString quoted = Database::quoteIdentifier(table);
    Statement s(c, QStringLiteral("SELECT pg_catalog.pg_sequence_last_value(pg_catalog.pg_get_serial_sequence(?, a.attname)::regclass) ")
                       + QLatin1String(kSchemasCounterField));
    s.bind({quoted, quoted});
    return s.step() ? s.column(0).toLong() : 0;
}

void serverSetCounterValue(Connection &c, const QString &table, qint64 last)
{
    // Found and set in one statement, whose answer nobody reads: inside a transaction it goes with
    // the next exchange, as a move sets the counter of every table it copies over a link that
    // charges each exchange. The next row takes last + 1; a counter that never gave a number
    // starts at 1. A sequence set changes no table: what the connection found of the schema holds.
    const QString quoted = Database::quoteIdentifier(table);
    Statement s(c, QStringLiteral("SELECT pg_catalog.setval(pg_catalog.pg_get_serial_sequence(?, a.attname), ?, ?) ")
                       + QLatin1String(kSchemasCounterField));
    s.engine().markWrites();
    s.bind({quoted, Value(std::max<qint64>(last, 1)), Value(last > 0), quoted});
    s.engine().runUnanswered();
}

namespace {

// What tableDef asks of the catalogue for a table, its name given as the one value.
const QString schemasDefChecks = QStringLiteral("SELECT conname, pg_catalog.pg_get_constraintdef(oid) FROM pg_catalog.pg_constraint "
                                                "WHERE conrelid = ?::regclass AND contype = 'c'");
const QString schemasDefDescription = QStringLiteral("SELECT pg_catalog.obj_description(?::regclass, 'pg_class')");
const QString schemasDefColumns = QStringLiteral(
    "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull, a.attidentity <> '', "
    "pg_catalog.pg_get_expr(d.adbin, d.adrelid), co.collname, pg_catalog.col_description(a.attrelid, a.attnum) "
    "FROM pg_catalog.pg_attribute a "
    "LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "LEFT JOIN pg_catalog.pg_collation co ON co.oid = a.attcollation AND a.attcollation <> 0 "
    "WHERE a.attrelid = ?::regclass AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum");
const QString schemasDefIndexes = QStringLiteral("SELECT ic.relname, i.indisunique, a.attname, pg_catalog.obj_description(ic.oid, 'pg_class') "
                                                 "FROM pg_catalog.pg_index i "
                                                 "JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid "
                                                 "CROSS JOIN LATERAL pg_catalog.unnest(i.indkey) WITH ORDINALITY AS k(attnum, n) "
                                                 "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                                                 "WHERE i.indrelid = ?::regclass ORDER BY ic.relname, k.n");

} // namespace

std::optional<TableDef> serverTableDef(Connection &c, const QString &table)
{
    const QString t = serverFindTable(c, table);
    if (t.isEmpty())
        return std::nullopt;
    // Four statements to the catalogue, which editors ask at every save: read once while this
    // connection finds the schema as it was (its mark at each open, its own changes).
    if (const auto kept = c.server->tableDefs.constFind(t); kept != c.server->tableDefs.constEnd())
        return *kept;
    // What another connection read under the same mark: the catalogue shows the table as it did.
    serverCheckNow(c);
    if (std::optional<TableDef> shared = serverSharedTableDef(*c.server, t)) {
        c.server->tableDefs.insert(t, *shared);
        return shared;
    }
    const QString regclass = Database::quoteIdentifier(t);
    // All four in one exchange: one after another they were four round trips.
    serverReadAhead(c, {{schemasDefChecks, {regclass}}, {schemasDefDescription, {regclass}}, {schemasDefColumns, {regclass}},
                        {schemasDefIndexes, {regclass}}});
    // What the columns' checks say: a Byte's range, a text's length, a text that may not be empty.
    QHash<QString, QString> checks;
    {
        Statement s(c, schemasDefChecks);
        s.requireReadOnly(Place::here()); // the answer read ahead is a read's
        s.bind({regclass});
        while (s.step())
            checks.insert(s.column(0).toText().toLower(), s.column(1).toText()); // named as the field was written
    }
    TableDef def;
    def.name = t;
    {
        Statement s(c, schemasDefDescription);
        s.requireReadOnly(Place::here()); // the answer read ahead is a read's
        s.bind({regclass});
        if (s.step())
            def.name = schemasSpelled(t, s.column(0));
    }
    QString counter;
    QHash<QString, QString> spelled;
    {
        Statement s(c, schemasDefColumns);
        s.requireReadOnly(Place::here()); // the answer read ahead is a read's
        s.bind({regclass});
        static const QRegularExpression length(QStringLiteral(R"(<=\s*\(?(\d+))"));
        while (s.step()) {
            FieldDef f;
            f.name = schemasSpelled(s.column(0).toText(), s.column(6));
            spelled.insert(s.column(0).toText(), f.name);
            const QString type = s.column(1).toText();
            if (s.column(3).toBool()) {
                f.type = FieldType::Counter;
                counter = f.name;
            } else {
                f.type = schemasFieldType(type, checks, f.name.toLower());
                if (f.type == FieldType::Text)
                    f.size = length.match(checks.value(QStringLiteral("l:") + f.name.toLower())).captured(1).toInt();
            }
            f.required = f.type != FieldType::Counter && s.column(2).toBool();
            f.allowZeroLength = !checks.contains(QStringLiteral("z:") + f.name.toLower());
            f.binary = (f.type == FieldType::Text || f.type == FieldType::Memo) && s.column(5).toText() == QLatin1String("C");
            if (f.type != FieldType::Counter && !s.column(4).isNull())
                f.defaultValue = schemasDefault(s.column(4).toText(), f.type);
            def.fields.push_back(f);
        }
    }
    {
        Statement s(c, schemasDefIndexes);
        s.requireReadOnly(Place::here()); // the answer read ahead is a read's
        s.bind({regclass});
        while (s.step()) {
            QString rest = s.column(0).toText();
            if (!rest.startsWith(t + QLatin1Char('.')))
                continue;
            rest = rest.mid(t.size() + 1);
            IndexDef i;
            i.primary = rest.endsWith(QLatin1String("!pk"));
            if (i.primary)
                rest.chop(3);
            i.name = schemasSpelled(rest, s.column(3));
            i.unique = s.column(1).toBool();
            // The counter's key made without a name of its own is the table's, not an index.
            if (i.primary && i.name == QLatin1String("key") && !counter.isEmpty())
                continue;
            const QString field = spelled.value(s.column(2).toText(), s.column(2).toText());
            if (!def.indexes.empty() && def.indexes.back().name == i.name && def.indexes.back().primary == i.primary) {
                def.indexes.back().fields << field;
                continue;
            }
            i.fields << field;
            def.indexes.push_back(i);
        }
    }
    c.server->tableDefs.insert(t, def);
    serverShareTableDef(*c.server, t, def);
    return def;
}

} // namespace db
