/*
 * Builds the SELECT statements over the works, monthly, purchase, order, people and check tables
 * and opens each as a recordset on the database handed in. Only fixed SQL fragments are spliced
 * into the text; codes, names and numbers travel as bound values, listed in the order of the
 * question marks. The condition on a work's code and its parameter come as a pair from the same
 * helper, so one must not change without the other. No state is kept between calls.
 */
#include "costcontrol/data/SelecoesControlo.h"

#include "common/RegraCodigoObra.h"
#include "costcontrol/data/CreditosObra.h"

namespace SelecoesControlo {

namespace {

// A work in execution: the works register writes Estado true while it runs.
const QString kObraActiva = QStringLiteral("Estado = ?");

// Fills the one placeholder of kObraActiva, so each statement with that condition binds it at the
// matching position. A row whose Estado is null fails the comparison and shows only in the
// unfiltered lists.
db::Value selecoesActiva()
{
    return db::Value(true);
}

} // namespace

db::Recordset Obra(db::Database &base, const QString &codigo)
{
    return base.openRecordset(QStringLiteral("SELECT * FROM obras WHERE %1 ORDER BY ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                              {CreditosObra::ParametroObra(codigo)});
}

db::Recordset Obras(db::Database &base, const QStringList &codigos)
{
    // SqlEm is told only how many codes there are, so exactly one value per code must follow. The
    // rows come back by ID, not in the order of codigos; the caller has to match them by code.
    db::Params valores;
    for (const QString &c : codigos)
        valores.push_back(RegraCodigoObra::Parametro(c));
    return base.openRecordset(QStringLiteral("SELECT * FROM obras WHERE %1 ORDER BY ID").arg(RegraCodigoObra::SqlEm(QStringLiteral("obra"), int(codigos.size()))),
                              valores);
}

db::Recordset ListaObras(db::Database &base, bool apenasEmExecucao)
{
    if (apenasEmExecucao)
        return base.openRecordset(QStringLiteral("SELECT * FROM obras WHERE %1 ORDER BY ID DESC").arg(kObraActiva), {selecoesActiva()});
    return base.openRecordset(QStringLiteral("SELECT * FROM obras ORDER BY ID DESC"));
}

db::Recordset ObrasPorCodigo(db::Database &base, bool apenasActivas)
{
    if (apenasActivas)
        return base.openRecordset(QStringLiteral("SELECT * FROM obras WHERE %1 ORDER BY obra, ID").arg(kObraActiva), {selecoesActiva()});
    return base.openRecordset(QStringLiteral("SELECT * FROM obras ORDER BY obra, ID"));
}

db::Recordset ObrasControladas(db::Database &base, bool porDirector, const QString &director)
{
    QString sql = QStringLiteral("SELECT * FROM obras WHERE %1 AND controleplaneamento = ?").arg(kObraActiva);
    db::Params valores = {selecoesActiva(), true};
    // An empty director drops the condition instead of looking for works with a blank donoobra.
    // The value is appended last because its placeholder is. porDirector changes the order alone,
    // never which rows are selected.
    if (!director.isEmpty()) {
        sql += QStringLiteral(" AND donoobra = ?");
        valores.emplace_back(director);
    }
    sql += porDirector ? QStringLiteral(" ORDER BY donoobra, obra") : QStringLiteral(" ORDER BY obra");
    return base.openRecordset(sql, valores);
}

db::Recordset MesesObra(db::Database &base, const QString &codigo)
{
    return base.openRecordset(QStringLiteral("SELECT * FROM obrasmensal WHERE %1 ORDER BY data, ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                              {CreditosObra::ParametroObra(codigo)});
}

db::Recordset MesObra(db::Database &base, const QString &codigo, const QDate &mes)
{
    // The month as a range of days, so any day of it, at any hour, belongs to it.
    const QDate primeiro(mes.year(), mes.month(), 1);
    // For 17 February 2024 the bounds are 1 February, included, and 1 March, excluded, so a row of
    // 29 February at 18:00 is found. addMonths also carries December into the next year.
    return base.openRecordset(QStringLiteral("SELECT * FROM obrasmensal WHERE %1 AND data >= ? AND data < ? "
                                             "ORDER BY data, ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                              {CreditosObra::ParametroObra(codigo), db::Value(primeiro), db::Value(primeiro.addMonths(1))});
}

db::Recordset ComprasObra(db::Database &base, const QString &codigo)
{
    return base.openRecordset(QStringLiteral("SELECT * FROM Fornecimentos WHERE %1 ORDER BY fornecedor, nencomenda, ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                              {CreditosObra::ParametroObra(codigo)});
}

db::Recordset NotaEncomenda(db::Database &base, const QString &codigo, qint64 fornecedor, qint64 encomenda)
{
    // The order number is matched together with work and supplier, so the same number under
    // another supplier is not returned.
    return base.openRecordset(
        QStringLiteral("SELECT * FROM Encomendas WHERE %1 AND fornecedor = ? AND nencomenda = ? ORDER BY ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {CreditosObra::ParametroObra(codigo), fornecedor, encomenda});
}

db::Recordset ResponsavelPorNome(db::Database &base, const QString &nome)
{
    return base.openRecordset(QStringLiteral("SELECT * FROM responsaveis WHERE nome = ? ORDER BY ID"), {nome});
}

db::Recordset ResponsavelPorUtilizador(db::Database &base, const QString &utilizador)
{
    return base.openRecordset(QStringLiteral("SELECT * FROM responsaveis WHERE computador = ? ORDER BY ID"), {utilizador});
}

db::Recordset Conferencia(db::Database &base, const QString &id, const QString &tipodoc, qint64 nrmov)
{
    return base.openRecordset(QStringLiteral("SELECT * FROM Conferencias WHERE id = ? AND tipodoc = ? AND nrmov = ?"),
                              {id, tipodoc, nrmov});
}

} // namespace SelecoesControlo
