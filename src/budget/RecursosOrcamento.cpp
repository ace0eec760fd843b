/*
 * Works out from the stored rows how much of each resource the articles of a budget consume, and
 * builds the resource and direct-price lists. QuantidadesUtilizadas loads the composition tables
 * into memory, adds what the articles take directly, then expands the activities they use down
 * through the sub-activities. Linhas looks its quantities up by resource ID, so both calls need
 * the same conjunto. TotaisPrecosDirectos stands apart and leaves the summing to SQL.
 */
#include "budget/RecursosOrcamento.h"

#include "platform/db/Recordset.h"

#include <unordered_set>

namespace RecursosOrcamento {

namespace {

using UsoRecursos = std::unordered_map<qint64, double>;

// Holds the composition rows in memory so that the recursion in uso runs no queries. usos keeps
// finished results, and noCaminho the activities being expanded at the moment.
struct Composicoes
{
    std::unordered_map<qint64, std::vector<std::pair<qint64, double>>> recursos;  // activity -> (resource, qty)
    std::unordered_map<qint64, std::vector<std::pair<qint64, double>>> filhas;    // activity -> (sub-activity, qty)
    std::unordered_map<qint64, UsoRecursos> usos;                                 // per unit of the activity
    std::unordered_set<qint64> noCaminho;

    // The resources one unit of the activity uses, its sub-activities' included.
    const UsoRecursos &uso(qint64 actividade)
    {
        // Say activity 1 takes 2 of resource 7 and 3 of activity 2, which itself takes 4 of
        // resource 7: one unit of activity 1 uses 2 + 3 x 4 = 14. A later request for activity 1
        // is answered from here.
        if (const auto u = usos.find(actividade); u != usos.end())
            return u->second;
        noCaminho.insert(actividade);
        UsoRecursos total;
        for (const auto &[recurso, q] : recursos[actividade])
            total[recurso] += q;
        bool completo = true;
        for (const auto &[filha, q] : filhas[actividade]) {
            // A sub-activity that is still being expanded higher up the path would recurse without
            // end, so its link adds nothing and the remaining links go on.
            if (noCaminho.count(filha)) {
                completo = false; // a loop: the link back is not followed
                continue;
            }
            for (const auto &[recurso, qf] : uso(filha))
                total[recurso] += q * qf;
        }
        // Taken off the path before returning, so that another branch can reach this activity
        // again without being mistaken for a loop.
        noCaminho.erase(actividade);
        // Inside a loop the result depends on the path it was entered from: not kept.
        if (!completo)
            return usos[-actividade - 1] = std::move(total);
        return usos[actividade] = std::move(total);
    }
};

QString recursosTabela(db::Database &o, const char *nome, TabelasOrcamento::Conjunto conjunto)
{
    return o.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), conjunto));
}

} // namespace

std::unordered_map<qint64, double> QuantidadesUtilizadas(db::Database &o, TabelasOrcamento::Conjunto conjunto)
{
    Composicoes c;
    // Read in ID order, so that the doubles are added in the same sequence on every load.
    for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Actividade, Recurso, QuantidadeRecurso FROM %1 ORDER BY ID")
                                                .arg(recursosTabela(o, "ActvRecursos", conjunto)));
         !rs.eof(); rs.moveNext())
        c.recursos[rs.value(0).toLong()].emplace_back(rs.value(1).toLong(), rs.value(2).toDouble());
    for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Actividade1, Actividade2, QuantidadeActividade FROM %1 ORDER BY ID")
                                                .arg(recursosTabela(o, "ActvActv", conjunto)));
         !rs.eof(); rs.moveNext())
        c.filhas[rs.value(0).toLong()].emplace_back(rs.value(1).toLong(), rs.value(2).toDouble());

    std::unordered_map<qint64, double> quantidades;
    const QString artigos = recursosTabela(o, "Artigos", conjunto);
    // The INNER JOIN leaves out links whose article does not exist. A link of 2 per unit in an
    // article with quantity 10 counts as 20.
    for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT L.Recurso, L.QuantidadeRecurso * A.Quantidade FROM %1 L "
                                                           "INNER JOIN %2 A ON A.ID = L.Artigo ORDER BY L.ID")
                                                .arg(recursosTabela(o, "ArtgRecursos", conjunto), artigos));
         !rs.eof(); rs.moveNext())
        quantidades[rs.value(0).toLong()] += rs.value(1).toDouble();
    // Each activity's use by the articles, summed first, so that each activity is expanded once.
    std::unordered_map<qint64, double> usoActividades;
    // Activities by first appearance. An unordered_map has no guaranteed iteration order, and
    // adding in another order could change the last digits of the totals.
    std::vector<qint64> ordem;
    for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT L.Actividade, L.QuantidadeActividade * A.Quantidade FROM %1 L "
                                                           "INNER JOIN %2 A ON A.ID = L.Artigo ORDER BY L.ID")
                                                .arg(recursosTabela(o, "ArtgActividades", conjunto), artigos));
         !rs.eof(); rs.moveNext()) {
        const qint64 a = rs.value(0).toLong();
        if (!usoActividades.count(a))
            ordem.push_back(a);
        usoActividades[a] += rs.value(1).toDouble();
    }
    // With 14 of resource 7 per unit and 5 units used by the articles, 70 is added to what the
    // articles take of it directly.
    for (const qint64 a : ordem)
        for (const auto &[recurso, q] : c.uso(a))
            quantidades[recurso] += usoActividades[a] * q;
    return quantidades;
}

std::vector<LinhaRecurso> Linhas(db::Database &o, TabelasOrcamento::Conjunto conjunto, int tipo,
                                 const std::unordered_map<qint64, double> &quantidades)
{
    std::vector<LinhaRecurso> linhas;
    // The LEFT JOIN keeps a resource whose group is not found. Grupos is named directly because it
    // has no re-budgeting copy. The order follows the group's ID, not its name.
    db::Recordset rs = o.openRecordset(
        QStringLiteral("SELECT R.ID, G.Nome, R.Nome, R.Unidade, R.Data, R.PrecoUnitario FROM %1 R LEFT JOIN %2 G ON G.ID = R.Grupo "
                       "WHERE R.Tipo = ? ORDER BY R.Grupo, R.Nome, R.ID")
            .arg(recursosTabela(o, "Recursos", conjunto), o.quotedTable(QStringLiteral("Grupos"))),
        {db::Value(tipo)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaRecurso l;
        l.id = rs.value(0).toLong();
        l.grupo = rs.value(1).toText();
        l.nome = rs.value(2).toText();
        l.unidade = rs.value(3).toText();
        l.data = rs.value(4).toText();
        l.precoUnitario = rs.value(5).toDouble();
        // A resource that nothing uses is absent from the map: it is still listed, with the
        // quantity a new LinhaRecurso starts with.
        if (const auto q = quantidades.find(l.id); q != quantidades.end())
            l.quantidade = q->second;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::vector<TotalPrecoDirecto> TotaisPrecosDirectos(db::Database &o, TabelasOrcamento::Conjunto conjunto)
{
    std::vector<TotalPrecoDirecto> totais;
    // The sum is a subquery per type, so a type that no article has still gets its row, with a
    // Null sum.
    db::Recordset rs = o.openRecordset(
        QStringLiteral("SELECT T1.ID, T1.Nome, (SELECT SUM(T2.Quantidade * T2.PrecoDirecto) FROM %1 T2 WHERE T2.TipoPrecoDirecto = T1.ID) "
                       "FROM %2 T1 ORDER BY T1.ID")
            .arg(recursosTabela(o, "Artigos", conjunto), recursosTabela(o, "PrecosDirectos", conjunto)));
    for (; !rs.eof(); rs.moveNext())
        totais.push_back({rs.value(0).toLong(), rs.value(1).toText(), rs.value(2).toDouble()});
    return totais;
}

} // namespace RecursosOrcamento
