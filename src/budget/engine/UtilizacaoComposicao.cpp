/*
 * Builds the title and texts that tell where an activity or a resource is used. Articles come
 * first, when asked for, then the activities that hold it directly; holders further up are not
 * followed. Both queries give one text per link row, so a holder that has the component twice
 * appears twice.
 */
#include "budget/engine/UtilizacaoComposicao.h"

#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"

namespace UtilizacaoComposicao {

Utilizacoes Lista(db::Database &base, TabelasOrcamento::Conjunto conjunto, bool comArtigos, bool actividade, qint64 id,
                  const QString &nome, std::optional<qint64> proposta)
{
    auto tabela = [&](const char *t) { return base.quotedTable(TabelasOrcamento::Nome(QLatin1String(t), conjunto)); };
    Utilizacoes u;
    u.titulo = Linguagens2::Traduz(actividade ? 4071 : 4073) + nome + QLatin1Char('\'');
    const QString quebra = QStringLiteral("\r\n\r\n");
    if (comArtigos) {
        // The order of the parameters must match the ? marks: the component's ID first, then the
        // proposal, whose condition is added to the SQL only when one is given.
        db::Params parametros{id};
        if (proposta)
            parametros.push_back(*proposta);
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT T1.Art, T1.Descricao FROM %1 T0 INNER JOIN %2 T1 ON T0.Artigo = T1.ID "
                           "WHERE T0.%3 = ?%4 ORDER BY T1.Ordem, T1.ID, T0.ID")
                .arg(tabela(actividade ? "ArtgActividades" : "ArtgRecursos"), tabela("Artigos"),
                     QLatin1String(actividade ? "Actividade" : "Recurso"),
                     proposta ? QStringLiteral(" AND T1.TMID = ?") : QString()),
            parametros);
        for (; !rs.eof(); rs.moveNext())
            u.textos << Linguagens2::Traduz(4058) + quebra + rs.value(0).toText() + QStringLiteral(" - ") + rs.value(1).toText();
    }
    // For an activity, the link is filtered on its child column and joined on its parent column,
    // which yields the holders. The proposal does not narrow this part.
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT T1.Nome FROM %1 T0 INNER JOIN %2 T1 ON T0.%3 = T1.ID WHERE T0.%4 = ? "
                       "ORDER BY T1.Grupo, T1.Nome, T1.ID, T0.ID")
            .arg(tabela(actividade ? "ActvActv" : "ActvRecursos"), tabela("Actividades"),
                 QLatin1String(actividade ? "Actividade1" : "Actividade"), QLatin1String(actividade ? "Actividade2" : "Recurso")),
        {id});
    for (; !rs.eof(); rs.moveNext())
        u.textos << Linguagens2::Traduz(4059) + quebra + rs.value(0).toText();
    return u;
}

} // namespace UtilizacaoComposicao
