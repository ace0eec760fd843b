/*
 * Keeps the sub-tasks of one task, and that task's payment profile, through direct SQL statements
 * on the tables named at construction. The writing methods pass verificaEscrita first, which
 * throws on a locked budget before anything is changed. Texts and the profile are written by row
 * id over whatever is stored, with no comparison with an earlier read. Changes that take several
 * statements run in one transaction.
 */
#include "planning/schedule/SubTasksStore.h"

#include "platform/db/RowReader.h"

namespace planning {

namespace {

QString tabela(const QString &nome)
{
    // Table names cannot be bound as SQL parameters, so they are quoted into the statement; the
    // values are bound.
    return db::Database::quoteIdentifier(nome);
}

} // namespace

SubTasksStore::SubTasksStore(db::Database &orcamento, const PlanTables &tabelas, qint64 tarefaId)
    : m_orcamento(orcamento)
    , m_tabelas(tabelas)
    , m_tarefa(tarefaId)
{
}

bool SubTasksStore::tarefaValida() const
{
    // The tables are checked before the count, which would otherwise name a table that may not
    // exist.
    if (m_tarefa <= 0 || !m_orcamento.hasTable(m_tabelas.artigos) || !m_orcamento.hasTable(m_tabelas.subTarefas))
        return false;
    return m_orcamento
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ? AND Bold <> 0").arg(tabela(m_tabelas.artigos)),
                       {m_tarefa})
               .toLong() > 0;
}

bool SubTasksStore::bloqueado() const
{
    return budgetIsLocked(m_orcamento);
}

void SubTasksStore::verificaEscrita() const
{
    if (bloqueado())
        throw Bloqueado();
}

std::vector<SubTarefaLista> SubTasksStore::lista() const
{
    std::vector<SubTarefaLista> l;
    // Without the table the list is empty instead of the query failing.
    if (!m_orcamento.hasTable(m_tabelas.subTarefas))
        return l;
    db::RowReader r(m_orcamento, QStringLiteral("SELECT ID, ordem, Subtarefa FROM %1 WHERE IDArtigo = ? ORDER BY ordem, ID")
                                     .arg(tabela(m_tabelas.subTarefas)),
                    {m_tarefa});
    // A null order is listed as 0 and a null text as empty.
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? 0 : r.toLong(1), r.isNull(2) ? QString() : r.toText(2)});
    return l;
}

qint64 SubTasksStore::insere(qint64 ordem, const QDate &inicio)
{
    verificaEscrita();
    // An invalid start date is stored as an empty value; the duration is fixed at 20.
    m_orcamento.execute(QStringLiteral("INSERT INTO %1 (IDArtigo, ordem, datainicio, duracao) VALUES (?, ?, ?, 20)")
                            .arg(tabela(m_tabelas.subTarefas)),
                        {m_tarefa, ordem, inicio.isValid() ? db::Value(inicio) : db::Value()});
    return m_orcamento.lastInsertId();
}

void SubTasksStore::gravaTexto(const std::vector<qint64> &ids, const QString &texto)
{
    verificaEscrita();
    db::Transaction t(m_orcamento);
    // The IDArtigo condition keeps the update within this task: an id that belongs to another task
    // matches no row and is passed over. The text is cut to kComprimentoTexto characters, and an
    // empty list of ids changes nothing.
    for (qint64 id : ids)
        m_orcamento.execute(QStringLiteral("UPDATE %1 SET Subtarefa = ? WHERE ID = ? AND IDArtigo = ?").arg(tabela(m_tabelas.subTarefas)),
                            {texto.left(kComprimentoTexto), id, m_tarefa});
    t.commit();
}

void SubTasksStore::elimina(qint64 id)
{
    verificaEscrita();
    db::Transaction t(m_orcamento);
    // Each end of a link is tested with its own flag, because a sub-task and a chapter may have
    // the same number. For id 7, a link from sub-task 7 to chapter 9 is deleted, but one from
    // chapter 7 to chapter 9 stays.
    if (m_orcamento.hasTable(m_tabelas.sucessoras))
        m_orcamento.execute(QStringLiteral("DELETE FROM %1 WHERE (tarefa = ? AND tarefa_subtarefa <> 0) OR "
                                           "(sucessora = ? AND sucessora_subtarefa <> 0)")
                                .arg(tabela(m_tabelas.sucessoras)),
                            {id, id});
    for (const QString &ligadas : {m_tabelas.tarefasRecursos, m_tabelas.tarefasCompras})
        if (m_orcamento.hasTable(ligadas))
            m_orcamento.execute(QStringLiteral("DELETE FROM %1 WHERE tarefa = ? AND tarefa_subtarefa <> 0").arg(tabela(ligadas)), {id});
    m_orcamento.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ? AND IDArtigo = ?").arg(tabela(m_tabelas.subTarefas)), {id, m_tarefa});
    t.commit();
}

void SubTasksStore::gravaPerfil(int perfil)
{
    verificaEscrita();
    // The code is stored as text, so profile 3 is written as "3". When the task's row is gone, the
    // update matches nothing and raises no error here.
    m_orcamento.execute(QStringLiteral("UPDATE %1 SET distribuicao_pagamentos = ? WHERE ID = ?").arg(tabela(m_tabelas.artigos)),
                        {QString::number(perfil), m_tarefa});
}

} // namespace planning
