/*
 * Lists, reads, adds, changes and deletes the entries of table correcaoclientes. Lista and Le
 * share one SELECT, whose rows correcoesLinha turns into entries. Insere and Altera both use
 * correcoesAtribuicoes to turn the fields set into column names and values. Altera also needs the
 * entry as it was read, because the save compares against it.
 */
#include "costcontrol/data/CorrecoesClientes.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace CorrecoesClientes {

namespace {

const QString correcoesTabela = QStringLiteral("correcaoclientes");

Lancamento correcoesLinha(const db::Recordset &linha)
{
    // Positions follow the columns of correcoesSelect, so the two change together. The fields stay
    // raw values, which lets Altera compare a Null as a Null.
    return {linha.value(0).toLong(), linha.value(1), linha.value(2), linha.value(3), linha.value(4), linha.value(5)};
}

const QString correcoesSelect = QStringLiteral("SELECT ID, cliente, obra, descricao, valor, data FROM correcaoclientes");

// The fields set, as "name = ?" pairs and their values, in the table's order. Names are fixed
// here, never typed.
void correcoesAtribuicoes(const Campos &c, QStringList &nomes, db::Params &valores)
{
    // Presence decides, not content: a text that is set but empty is still written. Names and
    // values grow in step, so one index pairs them in both callers.
    const auto texto = [&](const char *nome, const std::optional<QString> &v) {
        if (v) {
            nomes << QString::fromLatin1(nome);
            valores.push_back(*v);
        }
    };
    texto("cliente", c.cliente);
    texto("obra", c.obra);
    texto("descricao", c.descricao);
    if (c.valor) {
        nomes << QStringLiteral("valor");
        valores.push_back(*c.valor);
    }
    if (c.data) {
        nomes << QStringLiteral("data");
        valores.push_back(db::Value(*c.data));
    }
}

} // namespace

std::vector<Lancamento> Lista(db::Database &controlo)
{
    std::vector<Lancamento> lista;
    db::Recordset linhas = controlo.openRecordset(correcoesSelect + QStringLiteral(" ORDER BY ID"));
    for (; !linhas.eof(); linhas.moveNext())
        lista.push_back(correcoesLinha(linhas));
    return lista;
}

std::optional<Lancamento> Le(db::Database &controlo, qint64 id)
{
    db::Recordset linha = controlo.openRecordset(correcoesSelect + QStringLiteral(" WHERE ID = ?"), {id});
    if (linha.eof())
        return std::nullopt;
    return correcoesLinha(linha);
}

qint64 Insere(db::Database &controlo, const Campos &campos)
{
    QStringList nomes;
    db::Params valores;
    correcoesAtribuicoes(campos, nomes, valores);
    // All five must be set, since an insert has no earlier value to keep. The ID is not among
    // them; it is read back after the insert.
    if (nomes.size() != 5)
        throw db::DbError(db::ErrorCode::Required, QStringLiteral("A correction entry needs its five fields"));
    QStringList marcas;
    for (qsizetype i = 0; i < nomes.size(); ++i)
        marcas << QStringLiteral("?");
    controlo.execute(db::NewRecord{}, QStringLiteral("INSERT INTO correcaoclientes (%1) VALUES (%2)").arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
    return controlo.lastInsertId();
}

db::SaveResult Altera(db::Database &controlo, const Lancamento &lido, const Campos &campos)
{
    QStringList nomes;
    db::Params valores;
    correcoesAtribuicoes(campos, nomes, valores);
    db::LoadedRecord r = db::LoadedRecord::fromRead(correcoesTabela, QStringLiteral("ID"), lido.id,
                                                    {{QStringLiteral("cliente"), lido.cliente},
                                                     {QStringLiteral("obra"), lido.obra},
                                                     {QStringLiteral("descricao"), lido.descricao},
                                                     {QStringLiteral("valor"), lido.valor},
                                                     {QStringLiteral("data"), lido.data}});
    // Fields not set in campos keep the value read and so are not changed.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        r.set(nomes[i], valores[std::size_t(i)]);
    return r.save(controlo);
}

bool Elimina(db::Database &controlo, qint64 id)
{
    // The number of rows deleted tells whether the entry was there.
    return controlo.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM correcaoclientes WHERE ID = ?"), {id}) > 0;
}

int Limite(db::Database &controlo, const QString &campo)
{
    // A missing table or an unknown field also answers 0, the same as a field with no limit.
    const std::optional<db::TableDef> def = controlo.tableDef(correcoesTabela);
    const db::FieldDef *f = def ? def->field(campo) : nullptr;
    return f ? f->effectiveSize() : 0;
}

} // namespace CorrecoesClientes
