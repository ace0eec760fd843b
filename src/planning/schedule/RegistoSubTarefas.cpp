/*
 * Reads and writes the sub-tasks of one task, and that task's payment profile, with SQL built on
 * the table names given to the constructor. The writing methods call verificaEscrita first, so a
 * locked budget ends them with an exception before a table is touched. Text and profile changes go
 * through loaded records, which compare the stored row with the one read; inserting and deleting
 * are direct statements. A text change starts from the records that lista hands out.
 */
#include "planning/schedule/RegistoSubTarefas.h"

#include "platform/db/RowReader.h"

#include <optional>

namespace planning {

namespace {

QString tabela(const QString &nome)
{
    return db::Database::quoteIdentifier(nome);
}

} // namespace

// The database is held by reference and must outlive this object; the table names are copied.
RegistoSubTarefas::RegistoSubTarefas(db::Database &orcamento, const TabelasPlano &tabelas, qint64 tarefaId)
    : m_orcamento(orcamento)
    , m_tabelas(tabelas)
    , m_tarefa(tarefaId)
{
}

bool RegistoSubTarefas::tarefaValida() const
{
    if (m_tarefa <= 0 || !m_orcamento.hasTable(m_tabelas.artigos) || !m_orcamento.hasTable(m_tabelas.subTarefas))
        return false;
    // A chapter is a row with a non-zero Bold; a null Bold does not count, since the SQL
    // comparison is not true for it.
    return m_orcamento
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ? AND Bold <> 0").arg(tabela(m_tabelas.artigos)),
                       {m_tarefa})
               .toLong() > 0;
}

bool RegistoSubTarefas::bloqueado() const
{
    return orcamentoBloqueado(m_orcamento);
}

void RegistoSubTarefas::verificaEscrita() const
{
    if (bloqueado())
        throw Bloqueado();
}

std::vector<SubTarefaLista> RegistoSubTarefas::lista() const
{
    std::vector<SubTarefaLista> l;
    if (!m_orcamento.hasTable(m_tabelas.subTarefas))
        return l;
    db::RowReader r(m_orcamento, QStringLiteral("SELECT ID, ordem, Subtarefa FROM %1 WHERE IDArtigo = ? ORDER BY ordem, ID")
                                     .arg(tabela(m_tabelas.subTarefas)),
                    {m_tarefa});
    // A null text is listed as empty, while the record takes the column's raw value, the one a
    // later save compares with.
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? 0 : r.toLong(1), r.isNull(2) ? QString() : r.toText(2),
                     db::LoadedRecord::fromRead(m_tabelas.subTarefas, QStringLiteral("ID"), r.toLong(0),
                                                {{QStringLiteral("Subtarefa"), r.value(2)}})});
    return l;
}

qint64 RegistoSubTarefas::insere(qint64 ordem, const QDate &inicio)
{
    verificaEscrita();
    m_orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (IDArtigo, ordem, datainicio, duracao) VALUES (?, ?, ?, 20)")
                            .arg(tabela(m_tabelas.subTarefas)),
                        {m_tarefa, ordem, inicio.isValid() ? db::Value(inicio) : db::Value()});
    // Must directly follow the insert, as another insert on the same connection would change the
    // id returned.
    return m_orcamento.lastInsertId();
}

db::SaveResult RegistoSubTarefas::gravaTexto(std::vector<db::LoadedRecord> subTarefas, const QString &texto)
{
    verificaEscrita();
    // The vector is this method's own copy, so the caller's records keep the text they were read
    // with.
    for (db::LoadedRecord &r : subTarefas)
        r.set(QStringLiteral("Subtarefa"), texto.left(kComprimentoTexto));
    return gravaRegistos(m_orcamento, subTarefas);
}

void RegistoSubTarefas::elimina(qint64 id)
{
    verificaEscrita();
    // The deletes take effect together at the commit. Links and resources name their task by a
    // number plus a flag: with id 7, only rows whose flag marks 7 as a sub-task go, and those of a
    // chapter numbered 7 stay.
    db::Transaction t(m_orcamento);
    // Its links, from it and to it.
    if (m_orcamento.hasTable(m_tabelas.sucessoras))
        for (const char *lado : {"tarefa", "sucessora"})
            m_orcamento.execute(db::ConfirmedDelete{QLatin1String(lado)}, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %2_subtarefa <> 0")
                                                                              .arg(tabela(m_tabelas.sucessoras), QLatin1String(lado)),
                                {id});
    for (const QString &ligadas : {m_tabelas.tarefasRecursos, m_tabelas.tarefasCompras})
        if (m_orcamento.hasTable(ligadas))
            m_orcamento.execute(db::ConfirmedDelete{QStringLiteral("tarefa")}, QStringLiteral("DELETE FROM %1 WHERE tarefa = ? AND tarefa_subtarefa <> 0").arg(tabela(ligadas)), {id});
    m_orcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ? AND IDArtigo = ?").arg(tabela(m_tabelas.subTarefas)), {id, m_tarefa});
    t.commit();
}

db::SaveResult RegistoSubTarefas::gravaPerfil(int mostrado, int perfil)
{
    verificaEscrita();
    const QString campo = QStringLiteral("distribuicao_pagamentos");
    std::optional<db::LoadedRecord> tarefa = db::LoadedRecord::load(m_orcamento, m_tabelas.artigos, QStringLiteral("ID"), m_tarefa, {campo});
    db::SaveResult gravado;
    if (!tarefa) {
        gravado.outcome = db::SaveResult::Outcome::Gone;
        return gravado;
    }
    // The dialog showed the code as the plan reads it (no code, or none it knows, as 0): a stored
    // code that reads otherwise was changed since, and the save compares with the stored one.
    const db::Value guardado = tarefa->loaded(campo);
    // Text that is no number converts to 0, so a null or empty code matches a shown 0. With 1
    // shown and "3" stored, the result is a conflict that carries "3".
    if (guardado.toText().trimmed().toInt() != mostrado) {
        gravado.outcome = db::SaveResult::Outcome::Conflict;
        gravado.field = campo;
        gravado.stored = guardado;
        return gravado;
    }
    tarefa->set(campo, QString::number(perfil));
    return tarefa->save(m_orcamento);
}

} // namespace planning
