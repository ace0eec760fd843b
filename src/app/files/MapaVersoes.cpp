/*
 * Article lists come either from the grid's texts or from the Artigos table, and the update then
 * reconciles one map's rows with such a list. It finds or makes the map, updates or inserts a row
 * per article, then deletes the rows whose article was not listed. The list is taken as complete,
 * so a partial one removes the rows of every article it leaves out.
 */
#include "app/files/MapaVersoes.h"

#include "common/Globais.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"

#include <QSet>

namespace MapaVersoes {

namespace {

const QString versoesNome = QStringLiteral("VERSOES");

} // namespace

std::vector<Artigo> ArtigosDasLinhas(const std::vector<LinhaLista> &linhas)
{
    std::vector<Artigo> artigos;
    for (const LinhaLista &l : linhas) {
        bool numero = false;
        const qint64 id = l.id.trimmed().toLongLong(&numero);
        // The Id decides whether the row counts at all, while the order is parsed on its own: Id "
        // 12 " with order "a" gives article 12 with a Null order, and an empty Id gives nothing.
        if (!numero)
            continue;
        bool ordemNumero = false;
        const qint64 ordem = l.ordem.trimmed().toLongLong(&ordemNumero);
        artigos.push_back({id, ordemNumero ? db::Value(ordem) : db::Value()});
    }
    return artigos;
}

std::vector<Artigo> ArtigosDoOrcamento(db::Database &orcamento)
{
    std::vector<Artigo> artigos;
    db::Recordset rs = orcamento.openRecordset(QStringLiteral("SELECT ID, Ordem FROM Artigos ORDER BY Ordem, ID"));
    for (; !rs.eof(); rs.moveNext())
        artigos.push_back({rs.value(0).toLong(), rs.value(1)});
    return artigos;
}

qint64 Actualiza(db::Database &orcamento, const std::vector<Artigo> &artigos)
{
    db::Transaction t(orcamento);
    // A budget from before the comparison maps gets their tables, as the list's own load does.
    if (!orcamento.hasTable(QStringLiteral("MapasComparativos")) && !orcamento.hasTable(QStringLiteral("ArtigosMapaComparativo"))
        && orcamento == DbOrcamento)
        BasesDeDados::CriarTabelasMapasComparativos();

    // Should several maps carry the name, the lowest Id is used, so repeated runs keep working on
    // the same one.
    db::Value id = orcamento.scalar(
        QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = ? ORDER BY ID"), {versoesNome});
    if (id.isNull()) {
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo) VALUES (?)"), {versoesNome});
        id = db::Value(orcamento.lastInsertId());
    }
    const qint64 mapa = id.toLong();

    QSet<qint64> listados;
    for (const Artigo &a : artigos) {
        listados.insert(a.id);
        const int alteradas = orcamento.execute(db::Replacement::upkeep("the versions map's article order"),
            QStringLiteral("UPDATE ArtigosMapaComparativo SET ordem = ? WHERE MapaComparativoID = ? AND ArtigoID = ?"),
            {a.ordem, db::Value(mapa), db::Value(a.id)});
        // No row touched means the article is not in this map yet. An article listed twice is
        // inserted the first time and updated the second, so its last order stays.
        if (alteradas == 0)
            orcamento.execute(db::NewRecord{},
                QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem) VALUES (?, ?, ?)"),
                {db::Value(mapa), db::Value(a.id), a.ordem});
    }
    db::Recordset linhas = orcamento.openRecordset(
        QStringLiteral("SELECT ID, ArtigoID FROM ArtigosMapaComparativo WHERE MapaComparativoID = ?"), {db::Value(mapa)});
    for (; !linhas.eof(); linhas.moveNext()) {
        const db::Value artigo = linhas.value(1);
        // Rows without an article go as well, and an empty list empties the map while the map
        // itself stays.
        if (artigo.isNull() || !listados.contains(artigo.toLong()))
            orcamento.execute(db::Replacement::upkeep("versions map rows of articles no longer listed"), QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE ID = ?"), {linhas.value(0)});
    }
    t.commit();
    return mapa;
}

} // namespace MapaVersoes
