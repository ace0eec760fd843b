/*
 * Reads the register through one SELECT whose columns stand in the order of campos, then fills
 * each Linha by those positions, so the array and the indexes in the loop must change together. A
 * missing table or name field throws before the query is sent.
 */
#include "suppliers/data/ListaFornecedores.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace ListaFornecedores {

std::vector<Linha> Le(db::Database &base)
{
    // The table is described once, and only the fields the file has are asked for: a file the
    // upkeep could not bring up to date still lists.
    const std::optional<db::TableDef> def = base.tableDef(QStringLiteral("Fornecedores"));
    if (!def)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"Fornecedores\"."), QStringLiteral("Fornecedores"));
    const char *const campos[] = {"fornecedor", "nomefornecedor", "codigopostal", "email", "especialidades", "excluida", "encerrada"};
    QStringList colunas;
    for (const char *c : campos) {
        const db::FieldDef *f = def->field(QString::fromLatin1(c));
        // A field the table lacks is asked for as the constant NULL, which keeps the later columns
        // in place: without "email", position 4 is still "especialidades".
        colunas << (f ? db::Database::quoteIdentifier(f->name) : QStringLiteral("NULL"));
    }
    // The name cannot be replaced that way, since it sorts the rows and decides which of them are
    // listed.
    if (colunas[1] == QLatin1String("NULL"))
        throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("There is no field \"nomefornecedor\"."), QStringLiteral("nomefornecedor"));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(colunas.join(QStringLiteral(", ")), db::Database::quoteIdentifier(def->name), colunas[1]);
    std::vector<Linha> linhas;
    for (db::Recordset rs = base.openRecordset(sql); !rs.eof(); rs.moveNext()) {
        const QString nome = rs.value(1).isNull() ? QString() : rs.value(1).toText();
        if (nome.trimmed().isEmpty())
            continue;
        Linha l;
        // A code that is Null or not a number leaves fornecedor unset, and the row is still
        // listed.
        if (!rs.value(0).isNull() && rs.value(0).isNumeric())
            l.fornecedor = rs.value(0).toLong();
        l.nome = nome;
        const auto texto = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toText(); };
        l.localidade = texto(2);
        l.email = texto(3);
        l.especialidades = texto(4);
        l.excluida = !rs.value(5).isNull() && rs.value(5).toBool();
        l.encerrada = !rs.value(6).isNull() && rs.value(6).toBool();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace ListaFornecedores
