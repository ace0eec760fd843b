/*
 * Reads and saves the order note of a site supply, with small look-ups of the supplier's identity
 * and of a person's e-mail. Le fetches the row for a key. Grava calls it twice inside one
 * transaction, first to compare the present row with what the window had read, then to hand back
 * the row as stored. Between the two it either inserts a full row or saves the nine editable texts
 * through a LoadedRecord.
 */
#include "costcontrol/data/EncomendaFornecimento.h"

#include "costcontrol/data/CreditosObra.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace EncomendaFornecimento {

namespace {

QString encomendaProcura()
{
    // Ordering by ID makes a key with several rows give its lowest ID on each read, which the ID
    // comparison in Grava relies on.
    return QStringLiteral("SELECT * FROM Encomendas WHERE %1 AND Fornecedor = ? AND NEncomenda = ? ORDER BY ID").arg(CreditosObra::ObraSql(QStringLiteral("obra")));
}

db::Params encomendaChave(const Chave &c)
{
    // The values follow the order of the conditions in encomendaProcura and of the first three
    // fields of the INSERT in Grava; change all three together.
    return {db::Value(CreditosObra::ParametroObra(c.obra)), db::Value(c.fornecedor), db::Value(c.nEncomenda)};
}

} // namespace

std::optional<Nota> Le(db::Database &base, const Chave &chave)
{
    db::Recordset r = base.openRecordset(encomendaProcura(), encomendaChave(chave));
    if (r.eof())
        return std::nullopt;
    Nota n;
    n.chave = chave;
    n.id = r.value(QStringLiteral("ID")).toLong();
    for (int i = 0; i < 12; ++i)
        n.ne[size_t(i)] = r.value(QStringLiteral("ne%1").arg(i + 1));
    // Older tables gain the data field only through the schema upkeep, so a missing field or a
    // Null leaves the date invalid, and Referencia then prints no year.
    if (r.fieldIndex(QStringLiteral("data")) >= 0 && !r.value(QStringLiteral("data")).isNull())
        n.data = r.value(QStringLiteral("data")).toDate();
    return n;
}

Gravacao Grava(db::Database &base, const Chave &chave, const std::optional<Nota> &lidaComo, const std::array<QString, 9> &textos,
               const QDateTime &quando)
{
    const std::optional<Nota> lida = lidaComo && lidaComo->chave == chave ? lidaComo : std::nullopt;
    Gravacao g;
    db::Transaction t(base);
    std::optional<Nota> agora = Le(base, chave);
    // Comparing IDs also catches a row deleted and made again under the same key: it is another
    // order.
    if (lida && (!agora || agora->id != lida->id)) {
        // Deleted meanwhile: never made again by a save of what this user read.
        g.resultado.outcome = db::SaveResult::Outcome::Gone;
        return g;
    }
    if (!agora) {
        QStringList campos = {QStringLiteral("obra"), QStringLiteral("Fornecedor"), QStringLiteral("NEncomenda"), QStringLiteral("data")};
        db::Params valores = encomendaChave(chave);
        valores.push_back(db::Value(quando));
        for (int i = 1; i <= 12; ++i) {
            campos << QStringLiteral("ne%1").arg(i);
            valores.push_back(i <= 9 ? db::Value(textos[size_t(i - 1)]) : db::Value(QString()));
        }
        QStringList marcas;
        // One marker per field: 4 key and date fields plus 12 items give 16, matching the 3 + 1 +
        // 12 values.
        for (int i = 0; i < campos.size(); ++i)
            marcas << QStringLiteral("?");
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Encomendas (%1) VALUES (%2)").arg(campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
    } else {
        // An order another user made since this one was opened empty holds what this user saw
        // while its items are still empty.
        std::vector<std::pair<QString, db::Value>> lidos;
        for (int i = 1; i <= 9; ++i)
            lidos.emplace_back(QStringLiteral("ne%1").arg(i), lida ? lida->ne[size_t(i - 1)] : db::Value(QString()));
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("Encomendas"), QStringLiteral("ID"), agora->id, lidos);
        for (int i = 1; i <= 9; ++i)
            registo.set(QStringLiteral("ne%1").arg(i), db::Value(textos[size_t(i - 1)]));
        g.resultado = registo.save(base);
        if (!g.resultado.saved())
            return g;
    }
    // Read before the commit, so the note returned is the row this transaction wrote, with its new
    // ID after an insert.
    g.nota = Le(base, chave);
    t.commit();
    g.resultado.key = g.nota->id;
    return g;
}

// Row 57, order 3, made in 2024 gives "57-3/24"; without a valid date it gives "57-3/".
QString Referencia(const Nota &nota, qint64 nEncomenda)
{
    // The year the order was made, so that a reprint in a later year keeps its reference.
    const QString ano = nota.data.isValid() ? nota.data.toString(QStringLiteral("yy")) : QString();
    return QStringLiteral("%1-%2/%3").arg(nota.id).arg(nEncomenda).arg(ano);
}

std::optional<Identidade> LeFornecedor(db::Database &base, qint64 fornecedor)
{
    db::Recordset r = base.openRecordset(QStringLiteral("SELECT * FROM Fornecedores WHERE fornecedor = ? ORDER BY ID"),
                                         {db::Value(fornecedor)});
    if (r.eof())
        return std::nullopt;
    Identidade i;
    // A field the table lacks reads as Null, as the licence fields are added later by the upkeep.
    const auto campo = [&r](const char *nome) {
        const QString n = QString::fromLatin1(nome);
        return r.fieldIndex(n) < 0 ? db::Value() : r.value(n);
    };
    i.contribuinte = campo("contribuinte");
    i.alvara = campo("alvara");
    i.alvaraTipo = campo("alvara_tipo");
    return i;
}

std::optional<QString> EmailResponsavel(db::Database &base, const QString &nome)
{
    db::Recordset r = base.openRecordset(QStringLiteral("SELECT email FROM Responsaveis WHERE nome = ? ORDER BY ID"), {db::Value(nome)});
    // Only the first row counts: if its e-mail is Null, later rows of the same name are not tried.
    if (r.eof() || r.value(0).isNull())
        return std::nullopt;
    return r.value(0).toText();
}

} // namespace EncomendaFornecimento
