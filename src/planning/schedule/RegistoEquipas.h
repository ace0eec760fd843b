#pragma once

// The planning resources of one task of a chapter plan as the teams dialog keeps them: the
// price database's teams and resources to choose from, the task's own assignments with their
// quantities and permanent flags, and the deletion of a team or a resource from the price
// database. A resource assigned for the first time is copied into the plan with the price
// database's ID, and that copy is never refreshed. Every write to the budget is refused on a
// locked budget (Bloqueado) before anything is written; the others reach the caller as the
// layer's error. No widget.

#include "planning/schedule/TabelasPlano.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace planning {

// A row of the price database's list: a team, or a planning resource (tipo 1 labour, 4 equipment).
struct EntradaEquipaRecurso
{
    qint64 id = 0;
    bool equipa = false;
    int tipo = 0;
    QString descricao;
};

// A resource assigned to the task, described by the plan's own copy.
struct RecursoDaTarefa
{
    qint64 recurso = 0;
    int tipo = 0;
    QString descricao;
    qint64 quantidade = 0;
    bool permanente = false;
    db::LoadedRecord registo; // the assignment row as read (quantity, permanent flag), which a save compares with
};

class RegistoEquipas
{
public:
    class Bloqueado : public std::runtime_error
    {
    public:
        Bloqueado() : std::runtime_error("the budget is locked for editing") {}
    };

    enum class Importacao { Atribuido, JaExistia, SemRecurso };

    RegistoEquipas(db::Database &orcamento, db::Database &baseDados, const TabelasPlano &tabelas, qint64 tarefa, bool subTarefa);

    bool bloqueado() const;

    // Every team in the order stored, then every resource by type and description.
    std::vector<EntradaEquipaRecurso> listaBase() const;
    // The task's resources by type and description; an assignment whose resource has no copy in
    // the plan is left out.
    std::vector<RecursoDaTarefa> recursos() const;

    // Assigns a resource of the price database to the task with quantity 1, unless the task has
    // it already; either way the plan gets its copy of the resource when it has none.
    Importacao importa(qint64 recurso);
    // Assigns each member of the team that the task lacks, at the member's quantity (the first
    // member row of a resource listed twice); members whose resource is gone are skipped. One
    // transaction. Answers the number of member rows: 0 is an empty team, nothing assigned.
    int insereEquipa(qint64 equipa);
    // The same quantity on each of the task's assignments as recursos() read them, in one
    // transaction, only while each still holds what was read: one another window changed
    // (Conflict) or took off (Gone) meanwhile leaves all of them as stored.
    db::SaveResult gravaQuantidade(std::vector<db::LoadedRecord> atribuicoes, qint64 quantidade);
    // The permanent flag of one assignment as read, on the same terms; saved, the record holds
    // the flag as read, for the next click to compare with.
    db::SaveResult gravaPermanente(db::LoadedRecord &atribuicao, bool permanente);
    // Takes the resource off the task; the plan's copy stays.
    void retira(qint64 recurso);

    // Deletes a team or a resource from the price database; its member rows, the tasks that use
    // it and the plan's copies stay.
    void eliminaDaBase(qint64 id, bool equipa);

private:
    void verificaEscrita() const;
    // The plan's copy of the price database's resource, when it lacks one; false when the price
    // database has no such resource.
    bool copiaRecurso(qint64 recurso);
    bool atribui(qint64 recurso, qint64 quantidade);

    db::Database &m_orcamento;
    db::Database &m_base;
    TabelasPlano m_tabelas;
    qint64 m_tarefa = 0;
    bool m_subTarefa = false;
};

// The price database's planning catalogue written by the dialogs that create its entries; the
// caller has checked the administrator mode. A name or unit left empty is stored as one blank, the
// unit cut to five characters. Each answers the new row's ID.
qint64 criaEquipaBase(db::Database &base, const QString &nome);

// A member of a team of the catalogue, described by the catalogue's resource.
struct MembroEquipaBase
{
    qint64 recurso = 0;
    int tipo = 0;
    QString descricao;
    qint64 quantidade = 0;
    db::LoadedRecord registo; // the member row as read (its quantity), which a save compares with
};
// The members of a team whose resource exists, labour first, each type by description.
std::vector<MembroEquipaBase> composicaoEquipa(db::Database &base, qint64 equipa);
// Adds the resource to the team with quantity 1; false when the team has it already.
bool acrescentaMembro(db::Database &base, qint64 equipa, qint64 recurso);
// The same quantity on each of the team's members as composicaoEquipa read them, in one
// transaction, only while each still holds what was read (Conflict, Gone: nothing written).
db::SaveResult gravaQuantidadeMembros(db::Database &base, std::vector<db::LoadedRecord> membros, qint64 quantidade);
void retiraMembro(db::Database &base, qint64 equipa, qint64 recurso);

// A planning resource of the catalogue.
struct RecursoBase
{
    qint64 id = 0;
    QString descricao;
    QString unidade;
    double preco = 0;
    int tipo = 0;
    db::LoadedRecord registo; // the row as read (description, unit, price), which a save compares with
};
// The catalogue's resources of one type by description.
std::vector<RecursoBase> recursosBase(db::Database &base, int tipo);
// One edited field of a resource as recursosBase read it: descricao, unidade (cut to five
// characters) or preco, only while it still holds what was read (Conflict, Gone: nothing written).
// Saved, the record holds the new value as read, for the next edit to compare with.
db::SaveResult gravaCampoRecursoBase(db::Database &base, db::LoadedRecord &recurso, const QString &campo, const db::Value &valor);
// Whether a team of the catalogue uses the resource.
bool recursoEmEquipas(db::Database &base, qint64 recurso);
// Deletes a resource no team uses; false, with nothing deleted, when a team uses it.
bool eliminaRecursoLivre(db::Database &base, qint64 recurso);
qint64 criaRecursoBase(db::Database &base, const QString &nome, int tipo, const QString &unidade, double preco);

} // namespace planning
