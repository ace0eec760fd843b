/*
 * Tries a change to one field inside a transaction, prices the articles before and after it, and
 * answers whether the amounts it moves stay within the limit. Both pricings go through
 * montantesCustos, and articles are matched between them by ID.
 */
#include "budget/engine/MontantesArtigos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/DbError.h"
#include "platform/db/RowReader.h"

#include <unordered_map>

namespace MontantesArtigos {

namespace {

// custo is the cost of one unit; quantity and margin are applied only when the amounts are tested.
struct ArtigoCusto
{
    double quantidade = 0;
    double margem = 1;
    double custo = 0;
};

// Builds its own engine on each call, so the second pricing carries nothing over from the first
// and reads the tables with the trial change in place.
std::unordered_map<qint64, ArtigoCusto> montantesCustos(db::Database &base, TabelasOrcamento::Conjunto conjunto,
                                                        const QString &artigos)
{
    std::unordered_map<qint64, ArtigoCusto> custos;
    MotorPrecos motor(base, conjunto, MotorPrecos::Leitura::Completa);
    db::RowReader rs(base, QStringLiteral("SELECT ID, Quantidade, Margem, PrecoDirecto FROM %1").arg(base.quotedTable(artigos)));
    while (rs.next()) {
        // A chapter has no quantity and no amount.
        if (rs.isNull(1))
            continue;
        ArtigoCusto a;
        a.quantidade = rs.toDouble(1);
        a.margem = rs.toDouble(2);
        a.custo = motor.CustoArtigo(rs.toLong(0), rs.value(3));
        custos.emplace(rs.toLong(0), a);
    }
    return custos;
}

} // namespace

bool AlteracaoAceite(db::Database &base, TabelasOrcamento::Conjunto conjunto, const QString &tabela, qint64 id,
                     const QString &campo, const db::Value &valor)
{
    const QString artigos = TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto);
    if (!base.hasTable(artigos))
        return true;
    const QString nome = TabelasOrcamento::Nome(tabela, conjunto);
    const std::optional<db::TableDef> def = base.tableDef(nome);
    // campo goes into the UPDATE as plain text, so it must be a field the table really has.
    if (!def || !def->field(campo))
        throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("%1 has no field %2").arg(nome, campo));

    // Must be taken before the UPDATE, or there would be nothing to compare the new costs with.
    const std::unordered_map<qint64, ArtigoCusto> antes = montantesCustos(base, conjunto, artigos);
    db::Transaction t(base); // never committed: the change is only priced
    base.execute(db::Replacement::upkeep("a trial change priced and rolled back"), QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(base.quotedTable(nome), campo), {valor, id});
    const std::unordered_map<qint64, ArtigoCusto> depois = montantesCustos(base, conjunto, artigos);
    for (const auto &[artigo, a] : depois) {
        const auto era = antes.find(artigo);
        // An article the change leaves as it was is not this change's to judge.
        if (era != antes.end() && era->second.custo == a.custo)
            continue;
        // Quantity 10, unit cost 5 and margin 1.2 test 50 and 60. Both are needed, as a margin
        // below 1 makes the cost the larger one.
        const double custo = a.quantidade * a.custo;
        if (!FuncoesPublicas::MontanteAceite(custo) || !FuncoesPublicas::MontanteAceite(custo * a.margem))
            return false;
    }
    return true;
}

} // namespace MontantesArtigos
