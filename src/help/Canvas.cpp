/*
 * Reads and saves the canvas blocks, matching block k to the k-th row of the table by ascending
 * ID. Le gives the caller texts and row IDs, which must come back to Grava as lido, because each
 * row is saved against the text read earlier. Grava writes all blocks in one transaction and
 * updates lido only after the commit, so a save that stops early leaves it as it was.
 */
#include "help/Canvas.h"

#include "firm/Metas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>

namespace Canvas {

QString CaminhoMetas(const QString &pastaControlo)
{
    return Metas::CaminhoMetas(pastaControlo);
}

const db::TableDef &TabelaCanvas()
{
    // The firm writes as much as it needs in a block: a memo, not a 255-letter text.
    static const db::TableDef tabela{
        QStringLiteral("Canvas"),
        {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::memo(QStringLiteral("texto"))},
        {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
    return tabela;
}

Conteudo Le(db::Database &metas)
{
    Conteudo conteudo;
    db::Recordset rs = metas.openRecordset(QStringLiteral("SELECT ID, texto FROM Canvas ORDER BY ID"));
    // Rows past the eleventh are ignored. With only 9 rows, blocks 9 and 10 keep ID 0 and empty
    // text, which tells Grava to insert them.
    for (int k = 0; k < NumeroBlocos && !rs.eof(); ++k, rs.moveNext()) {
        conteudo.ids[std::size_t(k)] = rs.value(QStringLiteral("ID")).toLong();
        conteudo.textos[std::size_t(k)] = rs.value(QStringLiteral("texto")).toText();
    }
    return conteudo;
}

Gravacao Grava(db::Database &metas, Conteudo &lido, const std::array<QString, NumeroBlocos> &textos)
{
    Gravacao g;
    const std::optional<db::TableDef> def = metas.tableDef(QStringLiteral("Canvas"));
    const db::FieldDef *campo = def ? def->field(QStringLiteral("texto")) : nullptr;
    // Only a column of type Text has its length checked, and before the transaction, so a refusal
    // writes nothing.
    if (campo && campo->type == db::FieldType::Text)
        for (int k = 0; k < NumeroBlocos; ++k)
            if (textos[std::size_t(k)].size() > campo->effectiveSize()) {
                g.bloco = k;
                g.resultado.outcome = db::SaveResult::Outcome::Refused;
                return g;
            }

    db::Transaction transaccao(metas);
    const Conteudo agora = Le(metas);
    // Changes go to a copy, because the returns inside the loop must leave lido untouched.
    Conteudo escrito = lido;
    for (int k = 0; k < NumeroBlocos; ++k) {
        const std::size_t i = std::size_t(k);
        // A row another user added since this window read the table holds what it saw: nothing.
        if (escrito.ids[i] == 0 && agora.ids[i] != 0) {
            escrito.ids[i] = agora.ids[i];
            escrito.textos[i].clear();
        }
        if (escrito.ids[i] != 0) {
            // The record starts from the text read earlier, not the one just reread; otherwise
            // another user's change would pass unnoticed.
            db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("Canvas"), QStringLiteral("ID"), db::Value(escrito.ids[i]),
                                                                  {{QStringLiteral("texto"), db::Value(escrito.textos[i])}});
            registo.set(QStringLiteral("texto"), db::Value(textos[i]));
            g.resultado = registo.save(metas);
            if (!g.resultado.saved()) {
                g.bloco = k;
                return g;
            }
        } else {
            metas.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Canvas (texto) VALUES (?)"), {textos[i]});
            // Keeping the new ID makes the next save update this row instead of inserting another.
            escrito.ids[i] = metas.lastInsertId();
        }
        escrito.textos[i] = textos[i];
    }
    transaccao.commit();
    g.resultado = {};
    lido = escrito;
    return g;
}

} // namespace Canvas
