#pragma once

// The sub-tasks of one task of a chapter plan as the sub-tasks dialog keeps them, and the task's
// payment profile. Every write is refused on a locked budget (Bloqueado) before anything is
// written; the others reach the caller as the layer's error. No widget.

#include "planning/schedule/TabelasPlano.h"

#include <QDate>
#include <QString>

#include <stdexcept>
#include <vector>

namespace planning {

struct SubTarefaLista
{
    qint64 id = 0;
    qint64 ordem = 0;
    QString texto; // empty when none was typed
    db::LoadedRecord registo; // the row as read (its text), which a save compares with
};

class RegistoSubTarefas
{
public:
    // The budget is locked for editing: nothing was written.
    class Bloqueado : public std::runtime_error
    {
    public:
        Bloqueado() : std::runtime_error("the budget is locked for editing") {}
    };

    RegistoSubTarefas(db::Database &orcamento, const TabelasPlano &tabelas, qint64 tarefaId);

    // Whether the task is a chapter of the plan (a sub-task of anything else would never show).
    bool tarefaValida() const;
    bool bloqueado() const;

    // The task's sub-tasks in their order (then by ID).
    std::vector<SubTarefaLista> lista() const;
    // A new sub-task at the end: ordem as given, the task's start, 20 working days, no text.
    qint64 insere(qint64 ordem, const QDate &inicio);
    // The same text into each of the sub-tasks as the list read them, in one transaction, only
    // while each still holds the text read: a sub-task another window changed (Conflict) or
    // deleted (Gone) meanwhile leaves all of them as stored. Texts longer than 250 characters are
    // cut there.
    db::SaveResult gravaTexto(std::vector<db::LoadedRecord> subTarefas, const QString &texto);
    // Deletes a sub-task with its links (either end), its resources and its purchase links, in
    // one transaction.
    void elimina(qint64 id);
    // The task's payment profile, 0 to 4, over the one the dialog showed (`mostrado`, as the plan
    // reads a stored code): Conflict, with nothing written, when the stored code now reads as
    // another; Gone when the task was deleted meanwhile.
    db::SaveResult gravaPerfil(int mostrado, int perfil);

    static constexpr int kComprimentoTexto = 250;

private:
    void verificaEscrita() const;

    db::Database &m_orcamento;
    TabelasPlano m_tabelas;
    qint64 m_tarefa = 0;
};

} // namespace planning
