/*
 * Loads one link of a plan with the names of its two ends, saves its type and lag, and deletes it.
 * leLigacao produces the LigacaoEditada that the editor holds and later gives back to gravaLigacao
 * as the state to compare with. An empty text in memory stands for Null in the table in both
 * directions.
 */
#include "planning/schedule/RegistoLigacoes.h"

#include "platform/db/RowReader.h"

namespace planning {

namespace {

// A "?" means that the table or the row is missing, whereas an existing row with a Null name gives
// an empty text.
QString nomeLigacao(db::Database &orcamento, const TabelasPlano &tabelas, const IdNo &no)
{
    const QString tabela = no.subTarefa ? tabelas.subTarefas : tabelas.artigos;
    if (!orcamento.hasTable(tabela))
        return QStringLiteral("?");
    db::RowReader r(orcamento,
                    QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                        .arg(no.subTarefa ? QStringLiteral("Subtarefa") : QStringLiteral("Descricao"), db::Database::quoteIdentifier(tabela)),
                    {no.id});
    if (!r.next())
        return QStringLiteral("?");
    return r.isNull(0) ? QString() : r.toText(0).trimmed();
}

db::Value textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? db::Value() : db::Value(texto);
}

} // namespace

std::optional<LigacaoEditada> leLigacao(db::Database &orcamento, const TabelasPlano &tabelas, qint64 id)
{
    if (!orcamento.hasTable(tabelas.sucessoras))
        return std::nullopt;
    db::RowReader r(orcamento,
                    QStringLiteral("SELECT tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor FROM %1 WHERE ID = ?")
                        .arg(db::Database::quoteIdentifier(tabelas.sucessoras)),
                    {id});
    if (!r.next())
        return std::nullopt;
    LigacaoEditada l;
    l.id = id;
    l.de = {r.toLong(0), !r.isNull(1) && r.toBool(1)};
    l.para = {r.toLong(2), !r.isNull(3) && r.toBool(3)};
    l.tipo = r.isNull(4) ? QString() : r.toText(4);
    l.valor = r.isNull(5) ? QString() : r.toText(5);
    l.nomeDe = nomeLigacao(orcamento, tabelas, l.de);
    l.nomePara = nomeLigacao(orcamento, tabelas, l.para);
    return l;
}

// The record is rebuilt from what the dialog read, not from a new read, so that a change stored
// since then can be noticed. textoOuNulo turns the empty texts of leLigacao back into Nulls for
// that comparison.
db::SaveResult gravaLigacao(db::Database &orcamento, const TabelasPlano &tabelas, const LigacaoEditada &lida, const QString &tipo,
                            const QString &valor)
{
    db::LoadedRecord r = db::LoadedRecord::fromRead(tabelas.sucessoras, QStringLiteral("ID"), lida.id,
                                                  {{QStringLiteral("tipo"), textoOuNulo(lida.tipo)},
                                                   {QStringLiteral("valor"), textoOuNulo(lida.valor)}});
    // Only a field that differs is set: changing the lag from "2d" to "3d" leaves the type out of
    // the edit.
    if (tipo != lida.tipo)
        r.set(QStringLiteral("tipo"), textoOuNulo(tipo));
    if (valor != lida.valor)
        r.set(QStringLiteral("valor"), textoOuNulo(valor));
    return r.save(orcamento);
}

// The number of rows deleted tells whether the link was still there.
bool apagaLigacao(db::Database &orcamento, const TabelasPlano &tabelas, qint64 id)
{
    return orcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(db::Database::quoteIdentifier(tabelas.sucessoras)), {id}) > 0;
}

} // namespace planning
