/*
 * Copies an activity or a resource from the price database into a budget, reusing a row that
 * already has the name. An activity is copied depth first: its group, its own row, its resources,
 * then its sub-activities by recursion, and a link row is written only once both its ends have
 * budget IDs. IDs of the two databases are never interchangeable, so each helper takes price
 * database IDs and returns a budget one. No transaction is opened here: undoing a copy that throws
 * is left to the caller.
 */
#include "budget/pricedb/CopiaBaseDados.h"

#include "budget/engine/EscritaOrcamento.h"
#include "platform/db/Recordset.h"

#include <vector>

namespace CopiaBaseDados {

namespace {

// A table name cannot be a ? parameter, so the name for this conjunto is quoted and placed in the
// SQL text.
QString tabelaDestino(const Destino &destino, const char *tabela)
{
    return destino.orcamento.quotedTable(TabelasOrcamento::Nome(QLatin1String(tabela), destino.conjunto));
}

// The ID of the row of that name, 0 when there is none. Text columns compare without case.
qint64 procuraPorNome(const Destino &destino, const QString &tabela, const QString &nome)
{
    db::Database base = destino.orcamento;
    // When several rows share the name, the lowest ID is taken, so repeated copies link to the
    // same row.
    return base.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Nome = ? ORDER BY ID").arg(tabela), {nome}).toLong();
}

// Returns the budget ID of the activity. One already there by name is returned as it stands: its
// composition is neither compared nor completed.
qint64 copiaActividade(const Destino &destino, db::Database &baseDados, qint64 idBaseDados, qint64 grupoBaseDados,
                       const QString &nome, const QString &unidade, std::vector<qint64> &emCopia)
{
    // Must come before the search by name. If A contains B and B contains A, A's row is already in
    // the budget when B reaches it, so the search would find it and link the cycle instead of
    // throwing.
    for (qint64 id : emCopia)
        if (id == idBaseDados)
            throw CicloNaBaseDados(nome);
    const QString actividades = tabelaDestino(destino, "Actividades");
    if (const qint64 existente = procuraPorNome(destino, actividades, nome))
        return existente;

    db::Database orcamento = destino.orcamento;
    // Resolved before the insert, which needs the group's budget ID, and only for a new activity,
    // so one already there adds no group.
    const qint64 grupo = ProcuraGrupoOrcamento(destino, baseDados, grupoBaseDados);
    // Saved before its composition, so that the same name deeper in the tree finds it; with the
    // whole text the price database keeps beside its shorter name.
    const QString tabelaActividades = TabelasOrcamento::Nome(QStringLiteral("Actividades"), destino.conjunto);
    const QString textoLongo = QStringLiteral("TextoLongo");
    // Both databases need the field; otherwise the row is written without it. An empty unit or
    // text is stored as Null.
    if (orcamento.hasField(tabelaActividades, textoLongo) && baseDados.hasField(QStringLiteral("Actividades"), textoLongo)) {
        const QString texto = EscritaOrcamento::TextoLongoActividade(
            nome, baseDados.scalar(QStringLiteral("SELECT TextoLongo FROM Actividades WHERE ID = ?"), {idBaseDados}).toText());
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Grupo, Nome, Unidade, TextoLongo) VALUES (?, ?, ?, ?)").arg(actividades),
                          {grupo, nome, unidade.isEmpty() ? db::Value() : db::Value(unidade), texto.isEmpty() ? db::Value() : db::Value(texto)});
    } else {
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Grupo, Nome, Unidade) VALUES (?, ?, ?)").arg(actividades),
                          {grupo, nome, unidade.isEmpty() ? db::Value() : db::Value(unidade)});
    }
    // Read before anything else is inserted, because the resources and sub-activities below would
    // replace the last ID.
    const qint64 nova = orcamento.lastInsertId();
    // Holds the path from the root down to this activity, not all those visited. An activity used
    // under two branches is therefore no cycle: the second time it is found by name.
    emCopia.push_back(idBaseDados);

    const QString actvRecursos = tabelaDestino(destino, "ActvRecursos");
    // Ordered by the link's ID, so the budget's rows are inserted in the price database's order.
    // The inner join passes over a link whose resource does not exist.
    db::Recordset recursos = baseDados.openRecordset(
        QStringLiteral("SELECT T2.Tipo, T2.Grupo, T2.Nome, T2.Unidade, T2.PrecoUnitario, T2.Data, T1.QuantidadeRecurso "
                       "FROM ActvRecursos T1 INNER JOIN Recursos T2 ON T1.Recurso = T2.ID WHERE T1.Actividade = ? "
                       "ORDER BY T1.ID"),
        {idBaseDados});
    for (; !recursos.eof(); recursos.moveNext()) {
        const qint64 recurso = CopiaRecursoDaBaseDados(
            destino, baseDados, int(recursos.value(0).toLong()), recursos.value(1).toLong(), recursos.value(2).toText(),
            recursos.value(3).toText(), recursos.value(4).toDouble(), recursos.value(5).toText());
        // The quantity goes across as the value read, without conversion to a number.
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)").arg(actvRecursos),
                          {nova, recurso, recursos.value(6)});
    }

    const QString actvActv = tabelaDestino(destino, "ActvActv");
    db::Recordset subs = baseDados.openRecordset(
        QStringLiteral("SELECT T1.Actividade2, T2.Grupo, T2.Nome, T2.Unidade, T1.QuantidadeActividade "
                       "FROM ActvActv T1 INNER JOIN Actividades T2 ON T1.Actividade2 = T2.ID WHERE T1.Actividade1 = ? "
                       "ORDER BY T1.ID"),
        {idBaseDados});
    for (; !subs.eof(); subs.moveNext()) {
        // The recursion returns the budget ID that the link row below needs, whether the
        // sub-activity was copied now or already there.
        const qint64 sub = copiaActividade(destino, baseDados, subs.value(0).toLong(), subs.value(1).toLong(),
                                           subs.value(2).toText(), subs.value(3).toText(), emCopia);
        orcamento.execute(db::NewRecord{},
            QStringLiteral("INSERT INTO %1 (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)").arg(actvActv),
            {nova, sub, subs.value(4)});
    }
    // Taken off once its whole composition is copied, so that siblings may use it too. An
    // exception skips this, but the list belongs to that one call and goes with it.
    emCopia.pop_back();
    return nova;
}

} // namespace

// Gives the budget group with the same name as the price database's group, creating it if needed.
// A group ID the price database lacks throws, so nothing is filed under a missing group.
qint64 ProcuraGrupoOrcamento(const Destino &destino, db::Database &baseDados, qint64 grupoBaseDados)
{
    db::Recordset grupo = baseDados.openRecordset(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {grupoBaseDados});
    if (grupo.eof())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The price database has no group %1.").arg(grupoBaseDados));
    const QString nome = grupo.value(0).toText();
    db::Database orcamento = destino.orcamento;
    const QString grupos = orcamento.quotedTable(QStringLiteral("Grupos"));
    if (const qint64 existente = procuraPorNome(destino, grupos, nome))
        return existente;
    orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Nome) VALUES (?)").arg(grupos), {nome});
    const qint64 novo = orcamento.lastInsertId();
    // The new group is repeated under the same ID where this table exists, so both give the same
    // name for it. A group found by name returns earlier and leaves this table alone.
    if (orcamento.hasTable(QStringLiteral("ROGrupos")))
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (ID, Nome) VALUES (?, ?)").arg(orcamento.quotedTable(QStringLiteral("ROGrupos"))),
                          {novo, nome});
    return novo;
}

// The price, unit, type and date passed in are used only for a new row; a resource already in the
// budget under that name keeps its own.
qint64 CopiaRecursoDaBaseDados(const Destino &destino, db::Database &baseDados, int tipo, qint64 grupoBaseDados,
                               const QString &nome, const QString &unidade, double precoUnitario, const QString &data)
{
    const QString recursos = tabelaDestino(destino, "Recursos");
    if (const qint64 existente = procuraPorNome(destino, recursos, nome))
        return existente;
    const qint64 grupo = ProcuraGrupoOrcamento(destino, baseDados, grupoBaseDados);
    db::Database orcamento = destino.orcamento;
    // An empty unit or date was stored as Null, which the budget keeps as Null: no zero-length text.
    auto texto = [](const QString &t) { return t.isEmpty() ? db::Value() : db::Value(t); };
    orcamento.execute(db::NewRecord{},
        QStringLiteral("INSERT INTO %1 (Tipo, Grupo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ?, ?, ?, ?)").arg(recursos),
        {tipo, grupo, nome, texto(unidade), precoUnitario, texto(data)});
    return orcamento.lastInsertId();
}

qint64 CopiaActividadeDaBaseDados(const Destino &destino, db::Database &baseDados, qint64 idBaseDados,
                                  qint64 grupoBaseDados, const QString &nome, const QString &unidade)
{
    // Each call starts with an empty path, shared by reference through its recursion.
    std::vector<qint64> emCopia;
    return copiaActividade(destino, baseDados, idBaseDados, grupoBaseDados, nome, unidade, emCopia);
}

} // namespace CopiaBaseDados
