#pragma once

// Internal to platform/db: the files' engine, SQLite, as the layer's engine interface has it.

#include "platform/db/Engine.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db {

// One statement prepared on a file.
class FileStatement final : public EngineStatement
{
public:
    FileStatement(Connection &c, const QString &sql);
    ~FileStatement() override;
    FileStatement(const FileStatement &) = delete;
    FileStatement &operator=(const FileStatement &) = delete;

    int parameterCount() const override;
    void bind(const std::vector<Value> &params) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int i) const override;
    ColumnKind columnKind(int i) const override;
    Value column(int i, ColumnKind kind) const override;
    void readRow(const std::vector<ColumnKind> &kinds, std::vector<Value> &out) const override;
    std::pair<QString, QString> columnOrigin(int i) const override;
    void requireReadOnly(const Place &where) override;
    void markWrites() override {}
    std::unique_ptr<RowCells> cells(const std::vector<ColumnKind> &kinds) override;

    sqlite3_stmt *get() const { return m_stmt; }

private:
    Connection &m_conn;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

// What a file's cell holds, read back as its column's kind asks.
Value fileCellValue(sqlite3_value *cell, ColumnKind kind);

// The row readers of a statement on a file (FileRows.cpp).
std::unique_ptr<RowCells> fileRowCells(FileStatement &s, const std::vector<ColumnKind> &kinds);
// A table's rows handed over as the engine walks the table (Engine::forEachRow), through the
// function every connection is given (fileRegisterPass).
void fileForEachRow(Connection &c, const TablePass &pass, const std::function<void(const TableRow &)> &each,
                    const Place &where);
void fileRegisterPass(sqlite3 *h);

// The files' schema (FileSchema.cpp).
QStringList fileTableNames(Connection &c);
QString fileFindTable(Connection &c, const QString &name);
QString fileFindField(Connection &c, const QString &table, const QString &field);
// The table's integer primary key, which is its rows' key; empty when it has none.
QString fileIntegerKey(Connection &c, const QString &table);
std::optional<TableDef> fileTableDef(Connection &c, const QString &table);
QString fileColumnDefinition(Connection &c, const FieldDef &f, const QString &primaryName);
void fileCreateTable(Connection &c, const TableDef &table, const QString &keyIndexName);
qint64 fileCounterValue(Connection &c, const QString &table);
void fileSetCounterValue(Database &db, Connection &c, const QString &table, qint64 last);
// Another file attached under alias, and detached (Attach.cpp).
QString fileAttach(Connection &c, const QString &path, const QString &alias);
void fileDetach(Connection &c, const QString &alias);

// The comparison of texts a file is read and written in (FileComparison.cpp).
// sql with every COLLATE from, outside texts, quoted names and comments, made COLLATE to.
QString fileRenamesCollation(const QString &sql, QLatin1String from, QLatin1String to);
// Whether the file's texts compare by today's comparison, under its own name.
bool fileComparesTextsAnew(Connection &c);
// A statement of the program, whose COLLATE names the earlier comparison, as the file compares:
// by today's in a file built in it, by the earlier one in a file not built again yet.
QString fileStatementInFileComparison(Connection &c, const QString &sql);
// What an open does to the comparison of the file's texts: a file made in the earlier one is
// built in today's by an open that may write it, in one transaction, whenever no other user is
// writing it and no two texts of a unique key would become one; every other is read as made.
void fileTakesTextComparison(Database &db);

} // namespace db
