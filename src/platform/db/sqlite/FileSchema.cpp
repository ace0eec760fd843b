// The files' schema: the tables and fields a file holds, found and kept while its schema
// version stays the same; a table's definition read back from the file; a field's column as the
// files declare it, its rules named CHECK constraints ("l:" length, "z:" zero length, "t:" type)
// so that a refusal names its field; the counters kept in the engine's own sequence table.

#include "platform/db/sqlite/FileEngine.h"

#include "platform/db/Connection.h"
#include "platform/db/FieldTypes.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace db {

namespace {

const QString kFileRelationsTable = QStringLiteral("bvx_relations");

// The name of the first CONSTRAINT "name" PRIMARY KEY AUTOINCREMENT of a table's definition,
// its doubled quotes made single; empty without one. Read by hand: a start reads several tables'
// definitions, and a pattern would be compiled for them first.
QString fileNomeChaveContador(const QString &ddl)
{
    static const QString inicio = QStringLiteral("CONSTRAINT \"");
    static const QString depois = QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    for (qsizetype em = ddl.indexOf(inicio); em >= 0; em = ddl.indexOf(inicio, em + 1)) {
        QString nome;
        qsizetype i = em + inicio.size();
        for (; i < ddl.size(); ++i) {
            if (ddl.at(i) != QLatin1Char('"'))
                nome += ddl.at(i);
            else if (i + 1 < ddl.size() && ddl.at(i + 1) == QLatin1Char('"'))
                nome += ddl.at(i++);
            else
                break;
        }
        if (!nome.isEmpty() && i < ddl.size() && QStringView(ddl).sliced(i + 1).startsWith(depois))
            return nome;
    }
    return {};
}

// The length of a VARCHAR(n) column type (the type in capitals), nullopt for any other type.
std::optional<int> fileTamanhoVarchar(const QString &tipo)
{
    static const QString inicio = QStringLiteral("VARCHAR(");
    if (tipo.size() <= inicio.size() + 1 || !tipo.startsWith(inicio) || !tipo.endsWith(QLatin1Char(')')))
        return std::nullopt;
    const QStringView digitos = QStringView(tipo).sliced(inicio.size(), tipo.size() - inicio.size() - 1);
    for (const QChar ch : digitos)
        if (!ch.isDigit())
            return std::nullopt;
    return digitos.toInt();
}

} // namespace

QStringList fileTableNames(Connection &c)
{
    Statement s(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite^_%' ESCAPE '^' "
                                       "AND name <> ? ORDER BY name"));
    s.bind({kFileRelationsTable});
    QStringList out;
    while (s.step())
        out << s.column(0).toText();
    return out;
}

namespace {

// Whether the connection's kept look-ups hold for the file's schema as it is now; when the
// version moved, what was kept is forgotten first. False when the version cannot be read: the
// look-ups then ask the file itself.
bool fileSchemaCacheCurrent(Connection &c)
{
    SchemaCache &cache = c.schema;
    if (!c.handle)
        return false;
    if (!cache.versionQuery) {
        constexpr char sql[] = "PRAGMA schema_version";
        if (sqlite3_prepare_v3(c.handle, sql, int(sizeof sql - 1), SQLITE_PREPARE_PERSISTENT, &cache.versionQuery, nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(cache.versionQuery);
            cache.versionQuery = nullptr;
            return false;
        }
    }
    const bool read = sqlite3_step(cache.versionQuery) == SQLITE_ROW;
    const int version = read ? sqlite3_column_int(cache.versionQuery, 0) : -1;
    sqlite3_reset(cache.versionQuery);
    if (!read) {
        cache.forget();
        return false;
    }
    if (version != cache.version) {
        cache.forget();
        cache.version = version;
    }
    return true;
}

// findTable's query of the file itself.
QString fileSchemaAskTable(Connection &c, const QString &name)
{
    Statement s(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    s.bind({name});
    while (s.step()) {
        const QString found = s.column(0).toText();
        if (found.compare(kFileRelationsTable, Qt::CaseInsensitive) != 0 && !found.startsWith(QLatin1String("sqlite_")))
            return found;
    }
    // Names outside ASCII: the engine's NOCASE folds only ASCII letters.
    for (const QString &t : fileTableNames(c))
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

// The table's own name, from what the connection kept when kept says that holds.
QString fileSchemaFindTable(Connection &c, const QString &name, bool kept)
{
    if (kept)
        if (const auto it = c.schema.tables.constFind(name); it != c.schema.tables.constEnd())
            return *it;
    const QString found = fileSchemaAskTable(c, name);
    if (kept)
        c.schema.tables.insert(name, found);
    return found;
}

} // namespace

QString fileFindTable(Connection &c, const QString &name)
{
    return fileSchemaFindTable(c, name, fileSchemaCacheCurrent(c));
}

QString fileIntegerKey(Connection &c, const QString &table)
{
    const bool kept = fileSchemaCacheCurrent(c);
    if (kept)
        if (const auto it = c.schema.integerKeys.constFind(table); it != c.schema.integerKeys.constEnd())
            return *it;
    Statement pk(c, QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"));
    pk.bind({table});
    QStringList keys;
    QString keyType;
    while (pk.step()) {
        keys << pk.column(0).toText();
        keyType = pk.column(1).toText();
    }
    const QString key = keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 ? keys.front() : QString();
    if (kept)
        c.schema.integerKeys.insert(table, key);
    return key;
}

QString fileFindField(Connection &c, const QString &table, const QString &field)
{
    const bool kept = fileSchemaCacheCurrent(c);
    const QString t = fileSchemaFindTable(c, table, kept);
    if (t.isEmpty() || field.isEmpty())
        return {};
    auto it = kept ? c.schema.fields.constFind(t) : c.schema.fields.constEnd();
    if (it == c.schema.fields.constEnd()) {
        QStringList names;
        Statement s(c, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        s.bind({t});
        while (s.step())
            names << s.column(0).toText();
        if (!kept) {
            for (const QString &n : names)
                if (n.compare(field, Qt::CaseInsensitive) == 0)
                    return n;
            return {};
        }
        it = c.schema.fields.insert(t, names);
    }
    for (const QString &n : *it)
        if (n.compare(field, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}


std::optional<TableDef> fileTableDef(Connection &c, const QString &name)
{
    const QString t = fileFindTable(c, name);
    if (t.isEmpty())
        return std::nullopt;
    TableDef def;
    def.name = t;
    QString ddl;
    {
        Statement s(c, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        s.bind({t});
        if (s.step())
            ddl = s.column(0).toText();
    }
    const QString keyName = fileNomeChaveContador(ddl);
    QString counterName;
    {
        Statement s(c, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"));
        s.bind({t});
        while (s.step()) {
            FieldDef f;
            f.name = s.column(0).toText();
            const QString type = s.column(1).toText().toUpper();
            const bool pk = s.column(4).toLong() > 0;
            if (pk && type == QLatin1String("INTEGER") && ddl.contains(QLatin1String("AUTOINCREMENT"))) {
                f.type = FieldType::Counter;
                counterName = f.name;
            } else if (const std::optional<int> tamanho = fileTamanhoVarchar(type)) {
                f.type = FieldType::Text;
                f.size = *tamanho;
            } else if (const std::optional<FieldType> known = fileFieldType(type)) {
                f.type = *known;
            } else {
                // A type the layer does not declare (a table made by hand): as the engine's own
                // affinity reads it.
                f.type = type.contains(QLatin1String("INT"))    ? FieldType::Long
                         : type.contains(QLatin1String("DOUB")) ? FieldType::Double
                                                                : FieldType::Memo;
            }
            f.required = f.type != FieldType::Counter && s.column(2).toLong() != 0;
            f.allowZeroLength = !ddl.contains(QStringLiteral("CONSTRAINT ") + Database::quoteIdentifier(QStringLiteral("z:") + f.name));
            if (f.type == FieldType::Text || f.type == FieldType::Memo) {
                const char *collation = nullptr;
                if (sqlite3_table_column_metadata(c.handle, "main", t.toUtf8().constData(), f.name.toUtf8().constData(),
                                                  nullptr, &collation, nullptr, nullptr, nullptr) == SQLITE_OK && collation)
                    f.binary = qstrcmp(collation, "BINARY") == 0;
            }
            const Value dflt = s.column(3);
            if (!dflt.isNull()) {
                QString d = dflt.toText();
                if (d.startsWith(QLatin1Char('\'')))
                    f.defaultValue = d.mid(1, d.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                else if (d.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                    f.defaultValue = Value();
                else if (f.type == FieldType::Boolean)
                    f.defaultValue = Value(d.toInt() != 0);
                else if (d.contains(QLatin1Char('.')) || d.contains(QLatin1Char('e'), Qt::CaseInsensitive))
                    f.defaultValue = d.toDouble();
                else
                    f.defaultValue = d.toLongLong();
            }
            def.fields.push_back(f);
        }
    }
    if (!keyName.isEmpty() && !counterName.isEmpty())
        def.indexes.push_back({keyName, {counterName}, true, true});
    {
        Statement s(c, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY seq DESC"));
        s.bind({t});
        std::vector<std::pair<QString, bool>> found;
        while (s.step())
            found.emplace_back(s.column(0).toText(), s.column(1).toLong() != 0);
        for (const auto &[physical, unique] : found) {
            if (!physical.startsWith(t + QLatin1Char('.'), Qt::CaseInsensitive))
                continue;
            IndexDef i;
            QString rest = physical.mid(t.size() + 1);
            i.primary = rest.endsWith(QLatin1String("!pk"));
            if (i.primary)
                rest.chop(3);
            i.name = rest;
            i.unique = unique;
            Statement cols(c, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            cols.bind({physical});
            while (cols.step())
                i.fields << cols.column(0).toText();
            def.indexes.push_back(i);
        }
    }
    return def;
}

namespace {

QString fileSchemaConstraint(const QString &kind, const QString &field, const QString &expr)
{
    return QStringLiteral(" CONSTRAINT ") + Database::quoteIdentifier(kind + field) + QStringLiteral(" CHECK (") + expr + QLatin1Char(')');
}

// The rule a field's value keeps by its type, what the files' engine, which stores any value in
// any column, would not keep by itself.
QString fileSchemaTypeRule(const FieldDef &f, const QString &q)
{
    const FieldTypeRow &row = fieldTypeRow(f.type);
    if (row.hasRange())
        return QStringLiteral("typeof(%1) IN ('integer','null') AND (%1 IS NULL OR %1 BETWEEN %2 AND %3)").arg(q).arg(row.low).arg(row.high);
    switch (f.type) {
    case FieldType::Boolean: return QStringLiteral("%1 IS NULL OR %1 IN (0,1)").arg(q);
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        // Two values at most on the right of IN: from three on, the engine builds a lookup table
        // for the list at every row written, which makes a long copy half as fast again.
        return QStringLiteral("%1 IS NULL OR typeof(%1) IN ('integer','real')").arg(q);
    case FieldType::Date:
        // A real calendar day in the stored form: 31 April counts on into May, so the day the
        // engine reads back must be the day written.
        return QStringLiteral("%1 IS NULL OR (typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
                              "AND date(julianday(%1)) IS substr(%1, 1, 10) AND datetime(%1) IS NOT NULL)")
            .arg(q);
    default: return {};
    }
}

} // namespace

QString fileColumnDefinition(Connection &c, const FieldDef &f, const QString &primaryName)
{
    const QString q = Database::quoteIdentifier(f.name);
    QString sql = q + QLatin1Char(' ') + QLatin1String(fieldTypeRow(f.type).fileType);
    if (f.type == FieldType::Counter) {
        sql += QStringLiteral(" NOT NULL");
        if (!primaryName.isEmpty())
            sql += QStringLiteral(" CONSTRAINT ") + Database::quoteIdentifier(primaryName);
        return sql + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    }
    const bool text = f.type == FieldType::Text || f.type == FieldType::Memo;
    if (f.type == FieldType::Text)
        sql += QStringLiteral("(%1)").arg(f.effectiveSize());
    if (f.required)
        sql += QStringLiteral(" NOT NULL");
    if (!f.defaultValue.isNull())
        sql += QStringLiteral(" DEFAULT ") + literalOf(f.defaultValue);
    if (const QString rule = fileSchemaTypeRule(f, q); !rule.isEmpty())
        sql += fileSchemaConstraint(QStringLiteral("t:"), f.name, rule);
    if (text)
        sql += QStringLiteral(" COLLATE ")
               + QLatin1String(f.binary ? "BINARY" : fileComparesTextsAnew(c) ? kTextCollation : kEarlierTextCollation);
    if (f.type == FieldType::Text)
        sql += fileSchemaConstraint(QStringLiteral("l:"), f.name, QStringLiteral("length(%1) <= %2").arg(q).arg(f.effectiveSize()));
    if (text && !f.allowZeroLength)
        sql += fileSchemaConstraint(QStringLiteral("z:"), f.name, QStringLiteral("%1 <> ''").arg(q));
    return sql;
}

void fileCreateTable(Connection &c, const TableDef &table, const QString &keyIndexName)
{
    QStringList cols;
    for (const auto &f : table.fields)
        cols << fileColumnDefinition(c, f, f.type == FieldType::Counter ? keyIndexName : QString());
    runOwnStatement(c, QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoteIdentifier(table.name), cols.join(QStringLiteral(", "))));
}

qint64 fileCounterValue(Connection &c, const QString &table)
{
    Statement has(c, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'"));
    if (!has.step() || has.column(0).toLong() == 0)
        return 0;
    Statement s(c, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    s.bind({table});
    return s.step() ? s.column(0).toLong() : 0;
}

void fileSetCounterValue(Database &db, Connection &c, const QString &table, qint64 last)
{
    const auto def = fileTableDef(c, table);
    if (!def || std::none_of(def->fields.begin(), def->fields.end(), [](const FieldDef &f) { return f.type == FieldType::Counter; }))
        return;
    Transaction tr(db);
    runOwnStatement(c, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
    runOwnStatement(c, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, Value(last)});
    tr.commit();
}

} // namespace db
