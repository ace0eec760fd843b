// A file's rows read cell by cell as RowReader reads them: numbers stored as numbers read
// directly from the engine's cell, a run of equal texts or stamps made once; anything else goes
// through the value it stands for, so that a reader and a recordset never disagree.

#include "platform/db/sqlite/FileEngine.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <cstring>
#include <exception>
#include <functional>
#include <string>

namespace db {

namespace {

// The stored forms of a cell's text, read as every engine's are.
bool fileRowsFormaGuardada(sqlite3_value *celula, QDate &dia, QTime &hora)
{
    if (sqlite3_value_type(celula) != SQLITE_TEXT)
        return false;
    return storedDateForm({reinterpret_cast<const char *>(sqlite3_value_text(celula)), std::size_t(sqlite3_value_bytes(celula))}, dia,
                          hora);
}

class FileCells final : public RowCells
{
public:
    FileCells(sqlite3_stmt *s, const std::vector<ColumnKind> &kinds) : m_stmt(s), m_kinds(kinds) {}
    // A pass's row: its cells are the values handed to the pass's function, not the statement's.
    void setArguments(sqlite3_value **cells) { m_argumentos = cells; }

    bool isNull(int i) override { return sqlite3_value_type(celula(i)) == SQLITE_NULL; }

    qint64 toLong(int i) override
    {
        sqlite3_value *c = celula(i);
        switch (sqlite3_value_type(c)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(c);
            return m_kinds[std::size_t(i)] == ColumnKind::Boolean ? (v != 0 ? 1 : 0) : v;
        }
        default: return valor(i).toLong();
        }
    }

    double toDouble(int i) override
    {
        sqlite3_value *c = celula(i);
        const bool booleano = m_kinds[std::size_t(i)] == ColumnKind::Boolean;
        switch (sqlite3_value_type(c)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: return booleano ? (sqlite3_value_int64(c) != 0 ? 1 : 0) : double(sqlite3_value_int64(c));
        case SQLITE_FLOAT: return booleano ? (sqlite3_value_double(c) != 0 ? 1 : 0) : sqlite3_value_double(c);
        default: return valor(i).toDouble();
        }
    }

    bool toBool(int i) override
    {
        sqlite3_value *c = celula(i);
        switch (sqlite3_value_type(c)) {
        case SQLITE_NULL: return false;
        case SQLITE_INTEGER: return sqlite3_value_int64(c) != 0;
        case SQLITE_FLOAT: return sqlite3_value_double(c) != 0;
        default: return valor(i).toBool();
        }
    }

    QString toText(int i) override;
    void appendText(int i, QString &to) override
    {
        sqlite3_value *c = celula(i);
        const int tipo = sqlite3_value_type(c);
        // A Null is no text, whatever the column: a long list's empty cells make no value each.
        if (tipo == SQLITE_NULL)
            return;
        if (tipo == SQLITE_TEXT && m_kinds[std::size_t(i)] == ColumnKind::Plain)
            appendStoredText(texto(c), to);
        else
            to += toText(i);
    }
    QDate toDay(int i) override
    {
        QDate dia;
        QTime hora;
        if (fileRowsFormaGuardada(celula(i), dia, hora))
            return dia;
        return valor(i).toDate().date();
    }
    QDateTime toDateTime(int i) override;
    QDateTime toStoredDateTime(int i) override;

    Value value(int i) override { return valor(i); }

    std::optional<std::string_view> storedText(int i) override
    {
        sqlite3_value *c = celula(i);
        if (sqlite3_value_type(c) != SQLITE_TEXT)
            return std::nullopt;
        return texto(c);
    }

private:
    // The cell of the current row, read through once: each of the engine's column calls would
    // check the statement and the row again. Valid until the row moves.
    sqlite3_value *celula(int i) const { return m_argumentos ? m_argumentos[i] : sqlite3_column_value(m_stmt, i); }
    Value valor(int i) const { return fileCellValue(celula(i), m_kinds[std::size_t(i)]); }
    static std::string_view texto(sqlite3_value *c)
    {
        return {reinterpret_cast<const char *>(sqlite3_value_text(c)), std::size_t(sqlite3_value_bytes(c))};
    }

    // A stamp as the day and time it holds, in no zone.
    QDateTime dataGuardada(sqlite3_value *c, int i) const
    {
        QDate dia;
        QTime hora;
        if (!fileRowsFormaGuardada(c, dia, hora)) {
            // Another form (a Date value, an ISO text): the day and time it reads as, in no zone.
            const QDateTime lida = valor(i).toDate();
            if (!lida.isValid())
                return {};
            dia = lida.date();
            hora = lida.time();
        }
        return QDateTime(dia, hora, Qt::UTC);
    }

    sqlite3_stmt *m_stmt;
    sqlite3_value **m_argumentos = nullptr;
    std::vector<ColumnKind> m_kinds;
    // The last stamp toDateTime read in each column: its stored text and what it stands for.
    std::vector<std::pair<std::string, QDateTime>> m_ultimaData;
    // The same for toStoredDateTime: documents typed on one day share their stamp, row after row.
    std::vector<std::pair<std::string, QDateTime>> m_ultimaGuardada;
    // The last text toText gave of each column, with the stored value it was made from: a list
    // repeats its site, its type, its party row after row, and each run is made once and shared.
    struct UltimoTexto
    {
        int tipo = SQLITE_NULL;
        std::vector<char> texto; // the stored bytes it was made from
        qint64 numero = 0;
        QString lido;
    };
    std::vector<UltimoTexto> m_ultimoTexto;
};

QString FileCells::toText(int i)
{
    sqlite3_value *c = celula(i);
    const int tipo = sqlite3_value_type(c);
    if (tipo == SQLITE_NULL)
        return {};
    if (tipo == SQLITE_BLOB)
        return valor(i).toText();
    if (m_ultimoTexto.empty())
        m_ultimoTexto.resize(m_kinds.size());
    UltimoTexto &u = m_ultimoTexto[std::size_t(i)];
    if (tipo == SQLITE_TEXT) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(c));
        const std::size_t n = std::size_t(sqlite3_value_bytes(c));
        if (u.tipo == tipo && u.texto.size() == n && (n == 0 || std::memcmp(u.texto.data(), p, n) == 0))
            return u.lido;
        if (m_kinds[std::size_t(i)] != ColumnKind::Plain)
            u.lido = valor(i).toText();
        else if (n == 1 && static_cast<unsigned char>(p[0]) < 0x80)
            u.lido = sharedLetter(static_cast<unsigned char>(p[0]));
        else
            u.lido = QString::fromUtf8(p, qsizetype(n));
        u.texto.assign(p, p + n);
    } else {
        // A number keeps its bits: 0.0 and -0.0 are two texts.
        qint64 numero = 0;
        if (tipo == SQLITE_INTEGER) {
            numero = sqlite3_value_int64(c);
        } else {
            const double d = sqlite3_value_double(c);
            std::memcpy(&numero, &d, sizeof numero);
        }
        if (u.tipo == tipo && u.numero == numero)
            return u.lido;
        u.lido = valor(i).toText();
        u.numero = numero;
    }
    u.tipo = tipo;
    return u.lido;
}

QDateTime FileCells::toStoredDateTime(int i)
{
    sqlite3_value *c = celula(i);
    if (sqlite3_value_type(c) != SQLITE_TEXT)
        return dataGuardada(c, i);
    const std::string_view t = texto(c);
    if (m_ultimaGuardada.empty())
        m_ultimaGuardada.resize(m_kinds.size());
    auto &[anterior, data] = m_ultimaGuardada[std::size_t(i)];
    if (t.empty() || t != anterior) {
        data = dataGuardada(c, i);
        anterior.assign(t);
    }
    return data;
}

QDateTime FileCells::toDateTime(int i)
{
    sqlite3_value *c = celula(i);
    if (sqlite3_value_type(c) != SQLITE_TEXT)
        return valor(i).toDate();
    const std::string_view t = texto(c);
    if (m_ultimaData.empty())
        m_ultimaData.resize(m_kinds.size());
    auto &[anterior, data] = m_ultimaData[std::size_t(i)];
    if (t != anterior || anterior.empty()) {
        data = valor(i).toDate();
        anterior.assign(t);
    }
    return data;
}

} // namespace

std::unique_ptr<RowCells> fileRowCells(FileStatement &s, const std::vector<ColumnKind> &kinds)
{
    return std::make_unique<FileCells>(s.get(), kinds);
}

namespace {

// What the pass's function is handed with each row, through a pointer only the layer can bind.
constexpr char kFilePassPointer[] = "brevantix-table-pass";

struct FilePass
{
    FilePass(sqlite3_stmt *s, const std::vector<ColumnKind> &k, const std::function<void(const TableRow &)> &e)
        : cells(s, k), kinds(k), each(e)
    {
    }
    FileCells cells;
    const std::vector<ColumnKind> &kinds;
    const std::function<void(const TableRow &)> &each;
    bool ordered = false; // the rows come in the order of a field, then of the key
    bool started = false;
    // The last row's: the order field's number (null, whole or real) and the key.
    int lastType = SQLITE_NULL;
    qint64 lastWhole = 0;
    double lastReal = 0;
    qint64 lastKey = 0;
    std::exception_ptr failure;

    // Whether the row of this order value and key comes after the last one.
    bool comesAfter(sqlite3_value *order, qint64 key) const
    {
        const int tipo = order ? sqlite3_value_type(order) : SQLITE_NULL;
        int comparacao = 0;
        if (tipo != lastType && (tipo == SQLITE_NULL || lastType == SQLITE_NULL)) {
            comparacao = tipo == SQLITE_NULL ? -1 : 1;
        } else if (tipo == SQLITE_INTEGER && lastType == SQLITE_INTEGER) {
            const qint64 v = sqlite3_value_int64(order);
            comparacao = v < lastWhole ? -1 : v > lastWhole ? 1 : 0;
        } else if (tipo != SQLITE_NULL) {
            const double v = sqlite3_value_double(order);
            const double antes = lastType == SQLITE_INTEGER ? double(lastWhole) : lastReal;
            comparacao = v < antes ? -1 : v > antes ? 1 : 0;
        }
        return comparacao > 0 || (comparacao == 0 && key > lastKey);
    }
};

// Called by the engine for each row of the table, in the order it walks it: the pointer, the order
// field's value when there is one, the key, then the fields.
void filePassRow(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The pointer is found once a pass and kept in the aggregate's own memory: the engine tells it
    // by comparing its type's name, row after row otherwise.
    auto **guardado = static_cast<FilePass **>(sqlite3_aggregate_context(ctx, int(sizeof(FilePass *))));
    if (!guardado) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (!*guardado && argc >= 2)
        *guardado = static_cast<FilePass *>(sqlite3_value_pointer(argv[0], kFilePassPointer));
    FilePass *const pass = *guardado;
    if (!pass) {
        sqlite3_result_error(ctx, "bvx_pass serves the database layer alone", -1);
        return;
    }
    // The engine walks a table in the order of its row numbers, which an integer key is, and an
    // index in the order of its field and then of the row numbers: a row out of that order would
    // hand the rows over in an order the caller did not ask for.
    const int primeiro = pass->ordered ? 3 : 2;
    if (argc < primeiro) {
        sqlite3_result_error(ctx, "bvx_pass was handed no row", -1);
        return;
    }
    sqlite3_value *const ordem = pass->ordered ? argv[1] : nullptr;
    sqlite3_value *const chave = argv[primeiro - 1];
    const qint64 key = sqlite3_value_int64(chave);
    const int tipoOrdem = ordem ? sqlite3_value_type(ordem) : SQLITE_NULL;
    if (sqlite3_value_type(chave) != SQLITE_INTEGER || tipoOrdem == SQLITE_TEXT || tipoOrdem == SQLITE_BLOB
        || (pass->started && !pass->comesAfter(ordem, key))) {
        sqlite3_result_error(ctx, "the table's rows did not come in the order asked", -1);
        return;
    }
    pass->started = true;
    pass->lastKey = key;
    pass->lastType = tipoOrdem;
    if (tipoOrdem == SQLITE_INTEGER)
        pass->lastWhole = sqlite3_value_int64(ordem);
    else if (tipoOrdem == SQLITE_FLOAT)
        pass->lastReal = sqlite3_value_double(ordem);
    pass->cells.setArguments(argv + primeiro);
    try {
        pass->each(TableRow(pass->cells, pass->kinds));
    } catch (...) {
        pass->failure = std::current_exception();
        sqlite3_result_error(ctx, "the pass was ended by its caller", -1);
    }
}

void filePassEnd(sqlite3_context *ctx)
{
    sqlite3_result_null(ctx);
}

} // namespace

void fileRegisterPass(sqlite3 *h)
{
    // Direct only: a view or a trigger of the file itself cannot call it.
    sqlite3_create_function_v2(h, "bvx_pass", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr, &filePassRow, &filePassEnd, nullptr);
}

void fileForEachRow(Connection &c, const TablePass &pass, const std::function<void(const TableRow &)> &each,
                    const Place &where)
{
    // In the order of a field: through an index of that field alone, ascending and of every row,
    // whose entries follow the rows' numbers where the field is equal. With none, or with a text
    // among the field's values (the index's last entries), the rows are read in that order.
    QString indice;
    if (!pass.order.isEmpty()) {
        Statement procura(c, QStringLiteral("SELECT l.name FROM pragma_index_list(?) l WHERE l.partial = 0 "
                                            "AND (SELECT count(*) FROM pragma_index_xinfo(l.name) x WHERE x.key = 1) = 1 "
                                            "AND EXISTS (SELECT 1 FROM pragma_index_xinfo(l.name) x "
                                            "WHERE x.key = 1 AND x.desc = 0 AND x.name = ? COLLATE NOCASE)"));
        procura.bind({pass.table, pass.order});
        if (procura.step())
            indice = procura.column(0).toText();
        if (!indice.isEmpty()) {
            Statement ultimo(c, QStringLiteral("SELECT typeof(%1) FROM %2 INDEXED BY %3 ORDER BY %1 DESC LIMIT 1")
                                    .arg(Database::quoteIdentifier(pass.order), Database::quoteIdentifier(pass.table),
                                         Database::quoteIdentifier(indice)));
            if (ultimo.step()) {
                const QString tipo = ultimo.column(0).toText();
                if (tipo == QLatin1String("text") || tipo == QLatin1String("blob"))
                    indice.clear();
            }
        }
        if (indice.isEmpty()) {
            c.engine->Engine::forEachRow(c, pass, each, where);
            return;
        }
    }
    // One step of an aggregate over the table walked by its rows' numbers, or by the index: the
    // engine calls the function row after row, with no stop to hand each row out and be asked for
    // its cells.
    QString argumentos = Database::quoteIdentifier(pass.key);
    if (!indice.isEmpty())
        argumentos.prepend(Database::quoteIdentifier(pass.order) + QStringLiteral(", "));
    std::vector<ColumnKind> kinds;
    const QByteArray tabela = pass.table.toUtf8();
    for (const QString &f : pass.fields) {
        argumentos += QStringLiteral(", ") + Database::quoteIdentifier(f);
        const char *tipo = nullptr;
        sqlite3_table_column_metadata(c.handle, nullptr, tabela.constData(), f.toUtf8().constData(), &tipo, nullptr, nullptr, nullptr, nullptr);
        kinds.push_back(columnKindOf(tipo));
    }
    const QString caminho = indice.isEmpty() ? QStringLiteral("NOT INDEXED") : QStringLiteral("INDEXED BY ") + Database::quoteIdentifier(indice);
    Statement s(c, QStringLiteral("SELECT bvx_pass(?, %1) FROM %2 %3").arg(argumentos, Database::quoteIdentifier(pass.table), caminho));
    s.requireReadOnly(where);
    auto &ficheiro = static_cast<FileStatement &>(s.engine());
    FilePass estado(ficheiro.get(), kinds, each);
    estado.ordered = !indice.isEmpty();
    sqlite3_bind_pointer(ficheiro.get(), 1, &estado, kFilePassPointer, nullptr);
    try {
        while (s.step()) {
        }
    } catch (const DbError &) {
        if (estado.failure)
            std::rethrow_exception(estado.failure);
        throw;
    }
}

} // namespace db
