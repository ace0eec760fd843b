/*
 * One ordered list of table names drives the presence check and the drops, while the schema module
 * supplies the definitions the tables are made from. Preparing runs in a fixed order: drop what is
 * there, create the tables, add their relations, copy the data, commit.
 */
#include "app/files/Reorcamentacao.h"

#include "common/Globais.h"
#include "storage/Ampulheta.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"

namespace Reorcamentacao {

const QStringList &Tabelas()
{
    static const QStringList tabelas = {
        QStringLiteral("ROActvActv"),   QStringLiteral("ROActvRecursos"),   QStringLiteral("ROArtgRecursos"),
        QStringLiteral("ROArtgActividades"), QStringLiteral("RORecursos"), QStringLiteral("ROActividades"),
        QStringLiteral("ROArtigos"),    QStringLiteral("ROPrecosDirectos"), QStringLiteral("ROGrupos"),
    };
    return tabelas;
}

bool ConjuntoPresente(db::Database &orcamento)
{
    for (const QString &t : Tabelas())
        if (!orcamento.hasTable(t))
            return false;
    return true;
}

void Preparar()
{
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly())
        throw db::DbError(db::ErrorCode::ReadOnly, QStringLiteral("The budget is locked."));
    Ampulheta ampulheta;
    // The tables are made on the budget's own connection, so that making, filling and pvenda are
    // one transaction.
    db::Transaction t(DbOrcamento);
    // A complete set is dropped just like a partial one, so calling this again discards whatever
    // was changed in the copies.
    for (const QString &tabela : Tabelas())
        if (DbOrcamento.hasTable(tabela))
            DbOrcamento.dropTable(tabela);
    for (const db::TableDef &tabela : EsquemaFicheiros::TabelasReorcamentacao())
        DbOrcamento.createTable(tabela);
    // A relation needs the tables at both its ends, so this waits until all of them exist; the
    // rows are then copied with the relations already in force.
    for (const db::RelationDef &relacao : EsquemaFicheiros::RelacoesReorcamentacao())
        DbOrcamento.createRelation(relacao);
    BasesDeDados::CopiarDadosReorcamentacao();
    t.commit();
}

void Eliminar(db::Database &orcamento)
{
    db::Transaction t(orcamento);
    for (const QString &tabela : Tabelas())
        if (orcamento.hasTable(tabela))
            orcamento.dropTable(tabela);
    t.commit();
}

} // namespace Reorcamentacao
