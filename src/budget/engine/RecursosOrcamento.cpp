/*
 * Works out how much of each resource the budget uses and builds the rows of the resource and
 * direct-price lists. QuantidadesUtilizadas joins two sources in one map: article lines that name
 * a resource, and activity lines weighted by the activity quantities from MotorPrecos. The caller
 * hands that map to Linhas, so one computation can serve the lists of several types.
 * TotaisPrecosDirectos stands apart and leaves its sums to the database.
 */
#include "budget/engine/RecursosOrcamento.h"

#include "platform/db/Recordset.h"


namespace RecursosOrcamento {

namespace {

QString recursosTabela(db::Database &o, const char *nome, TabelasOrcamento::Conjunto conjunto)
{
    return o.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), conjunto));
}

} // namespace

// Example: an article of quantity 10 has 3 of a resource directly and 2 of an activity that holds
// 0.5 of it. The direct line gives 3 x 10 = 30, the activity is used 2 x 10 = 20 times and gives
// 0.5 x 20 = 10, so the resource totals 40.
std::unordered_map<qint64, double> QuantidadesUtilizadas(db::Database &o, TabelasOrcamento::Conjunto conjunto,
                                                          std::vector<MotorPrecos::Ciclo> *ciclos, std::optional<qint64> proposta)
{
    // The engine knows how much of every activity the budget uses, each path through the
    // sub-activities counted once; a resource line of an activity then weighs that much.
    MotorPrecos motor(o, conjunto, MotorPrecos::Leitura::Completa);
    // Has to precede QuantidadesActividades, which builds its filter when called. The direct lines
    // below need the same filter on TMID, or the two halves of the sum would cover different
    // articles.
    if (proposta)
        motor.RestringeProposta(*proposta);
    const std::unordered_map<qint64, double> actividades = motor.QuantidadesActividades();
    std::unordered_map<qint64, double> quantidades;
    QString sql = QStringLiteral("SELECT L.Recurso, L.QuantidadeRecurso * A.Quantidade FROM %1 L INNER JOIN %2 A ON A.ID = L.Artigo")
                      .arg(recursosTabela(o, "ArtgRecursos", conjunto), recursosTabela(o, "Artigos", conjunto));
    db::Params parametros;
    if (proposta) {
        sql += QStringLiteral(" WHERE A.TMID = ?");
        parametros.push_back(*proposta);
    }
    for (db::Recordset rs = o.openRecordset(sql + QStringLiteral(" ORDER BY L.ID"), parametros); !rs.eof(); rs.moveNext())
        quantidades[rs.value(0).toLong()] += rs.value(1).toDouble();
    if (!actividades.empty()) {
        for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Actividade, Recurso, QuantidadeRecurso FROM %1 ORDER BY ID")
                                                    .arg(recursosTabela(o, "ActvRecursos", conjunto)));
             !rs.eof(); rs.moveNext()) {
            const auto uso = actividades.find(rs.value(0).toLong());
            // Skipping unused activities also avoids creating map entries, so a resource found
            // only in them stays absent and Linhas shows it with 0.
            if (uso != actividades.end() && uso->second != 0)
                quantidades[rs.value(1).toLong()] += rs.value(2).toDouble() * uso->second;
        }
    }
    // Read only after QuantidadesActividades, because the search for loops runs inside that call.
    if (ciclos)
        *ciclos = motor.Ciclos();
    return quantidades;
}

std::vector<LinhaRecurso> Linhas(db::Database &o, TabelasOrcamento::Conjunto conjunto, int tipo,
                                 const std::unordered_map<qint64, double> &quantidades)
{
    std::vector<LinhaRecurso> linhas;
    // The left join keeps resources whose group row does not exist. Grupos is named directly,
    // without the table set, so both sets share it.
    db::Recordset rs = o.openRecordset(
        QStringLiteral("SELECT R.ID, G.Nome, R.Nome, R.Unidade, R.Data, R.PrecoUnitario, R.Grupo FROM %1 R LEFT JOIN %2 G ON G.ID = R.Grupo "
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
        l.grupoId = rs.value(6).toLong();
        if (const auto q = quantidades.find(l.id); q != quantidades.end())
            l.quantidade = q->second;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::vector<TotalPrecoDirecto> TotaisPrecosDirectos(db::Database &o, TabelasOrcamento::Conjunto conjunto)
{
    std::vector<TotalPrecoDirecto> totais;
    db::Recordset rs = o.openRecordset(
        QStringLiteral("SELECT T1.ID, T1.Nome, (SELECT SUM(T2.Quantidade * T2.PrecoDirecto) FROM %1 T2 WHERE T2.TipoPrecoDirecto = T1.ID) "
                       "FROM %2 T1 ORDER BY T1.ID")
            .arg(recursosTabela(o, "Artigos", conjunto), recursosTabela(o, "PrecosDirectos", conjunto)));
    // SUM gives NULL when no article of the category has both a quantity and a direct price, and
    // that sets usada to false. A sum that comes to 0 still counts as used.
    for (; !rs.eof(); rs.moveNext())
        totais.push_back({rs.value(0).toLong(), rs.value(1).toText(), rs.value(2).toDouble(), !rs.value(2).isNull()});
    return totais;
}

} // namespace RecursosOrcamento
