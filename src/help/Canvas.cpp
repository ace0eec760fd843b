#include "help/Canvas.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>

namespace Canvas {

QString CaminhoMetas(const QString &pastaControlo)
{
    return pastaControlo + QStringLiteral("carvelo.metas");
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
    for (int k = 0; k < NumeroBlocos && !rs.eof(); ++k, rs.moveNext()) {
        conteudo.ids[std::size_t(k)] = rs.value(QStringLiteral("ID")).toLong();
        conteudo.textos[std::size_t(k)] = rs.value(QStringLiteral("texto")).toText();
    }
    return conteudo;
}

int Grava(db::Database &metas, Conteudo &conteudo)
{
    const std::optional<db::TableDef> def = metas.tableDef(QStringLiteral("Canvas"));
    const db::FieldDef *campo = def ? def->field(QStringLiteral("texto")) : nullptr;
    if (campo && campo->type == db::FieldType::Text)
        for (int k = 0; k < NumeroBlocos; ++k)
            if (conteudo.textos[std::size_t(k)].size() > campo->effectiveSize())
                return k;

    db::Transaction transaccao(metas);
    std::array<qint64, NumeroBlocos> ids = conteudo.ids;
    for (int k = 0; k < NumeroBlocos; ++k) {
        const QString &texto = conteudo.textos[std::size_t(k)];
        if (ids[std::size_t(k)] != 0) {
            metas.execute(QStringLiteral("UPDATE Canvas SET texto = ? WHERE ID = ?"), {texto, ids[std::size_t(k)]});
        } else {
            metas.execute(QStringLiteral("INSERT INTO Canvas (texto) VALUES (?)"), {texto});
            ids[std::size_t(k)] = metas.lastInsertId();
        }
    }
    transaccao.commit();
    conteudo.ids = ids;
    return -1;
}

} // namespace Canvas
