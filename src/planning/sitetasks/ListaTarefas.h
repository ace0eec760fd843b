#pragma once

// The short task lists of the construction sites (table AcoesObras of the cost-control file):
// one load of one site, of a chosen set of sites or of every active site under planning control,
// with the site rows, the heading tasks and each open task's delay; and the writes the task
// windows make, each addressing its task by ID and writing only what changed with the stamp of
// who changed it. Both task windows and the task printouts read the same list.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ListaTarefas {

// The areas of work in their order; the first is a new task's.
const QStringList &Areas();

// Which tasks a load reads: every task of the active sites under planning control, or every
// task of the listed sites whatever their state.
struct Seleccao
{
    bool todas = false;
    QStringList obras;
    // The list of the requirements window: all sites means every task of the table, by site,
    // deadline and ID, open and done mixed; a site's by its open tasks first, then deadline.
    bool requisitos = false;

    static Seleccao Todas() { return {true, {}}; }
    static Seleccao Obras(QStringList codigos) { return {false, std::move(codigos)}; }
};

struct Tarefa
{
    qint64 id = 0;
    QString obra;
    std::optional<QDate> data;
    QString descricao;
    std::optional<QDate> datalimite;
    QString responsavel; // empty also when Null
    bool responsavelNulo = true;
    bool concluido = false;
    bool concluidoNulo = true;
    std::optional<qint64> conclusaoTipo; // 1 achieved, 2 partly, 3 not achieved
    std::optional<QDate> conclusaoData;
    QString area;
    QString observacoes; // initials of the last one who changed it
    std::optional<qint64> ordem;
    QString requisitos;
    std::optional<QDate> dataconclusao;

    // A description ending in ":" groups the tasks below it; an empty one is a heading too.
    bool cabecalho() const;
    // Today minus the deadline, in days, of an open task that is no heading and has one.
    std::optional<qint64> atraso(const QDate &hoje) const;
    // The order shown: the task's own, or its ID for the older rows that have none.
    qint64 ordemMostrada() const { return ordem.value_or(id); }
};

struct Linha
{
    enum class Tipo { Obra, Tarefa };
    Tipo tipo = Tipo::Tarefa;
    QString obra;
    int tarefa = -1; // index into Lista::tarefas on a task row
};

struct Lista
{
    bool todas = false;
    std::vector<Tarefa> tarefas; // in the list's order
    std::vector<Linha> linhas;   // the rows shown: in all-sites mode a site row before each site
    qint64 totalAtraso = 0;
    bool temAberta = false;      // an open task was read

    const Tarefa *tarefaDaLinha(std::size_t linha) const;
    // The task of that ID, or nothing.
    const Tarefa *tarefa(qint64 id) const;
};

// One query: open tasks first, then by order (none first), area, deadline and ID; in all-sites
// mode by site before all that.
Lista Carrega(const db::Database &base, const Seleccao &seleccao, const QDate &hoje);

// The fields a task window writes in place. Each save writes that field and the stamp.
enum class Campo { Obra, Data, Descricao, Datalimite, Responsavel, Area, ConclusaoData, Requisitos, DataConclusao };

// A field of a task as the list read it.
db::Value ValorLido(const Tarefa &tarefa, Campo campo);

// Writes one field of one task and the stamp (when iniciais is given): Gone when the task is gone.
// With `lido` (the field as the list showed it), only while the field still holds it or already
// the new value: Conflict otherwise, with nothing written. Throws the layer's error when the file
// refuses.
db::SaveResult GravaCampo(db::Database &base, qint64 id, Campo campo, const db::Value &valor, const std::optional<QString> &iniciais,
                          const std::optional<db::Value> &lido = std::nullopt);

// The done state of a task, as the task state dialog shows it; a type or date not given is left
// as stored.
struct Estado
{
    bool concluido = false;
    std::optional<qint64> tipo = 1;
    std::optional<QDate> data;
};
// Writes the done state the user changed from the task as the list read it (`lida`), and the
// stamp (when iniciais is given), as GravaCampo does: Gone, Conflict or Saved.
db::SaveResult GravaEstado(db::Database &base, const Tarefa &lida, const Estado &estado, const std::optional<QString> &iniciais);

// What a new task starts with.
struct NovaTarefa
{
    QString obra;
    QString responsavel; // " " when nobody is named
    QString iniciais;
    QDate hoje;
};
// A new task at the end of its site: order MAX(ordem) + 1 of the site, deadline in five days,
// the first area. Answers its ID.
qint64 Acrescenta(db::Database &base, const NovaTarefa &nova);
// A new task taking order k of its site, the site's tasks of order k and above one further down,
// in one transaction. Answers its ID.
qint64 InsereNaOrdem(db::Database &base, const NovaTarefa &nova, qint64 k);
// Deletes the task; false when it was already gone.
bool Elimina(db::Database &base, qint64 id);
// Exchanges the shown orders of two tasks as the list read them, in one transaction: Conflict or
// Gone, with nothing written, when another user moved or deleted either meanwhile.
db::SaveResult TrocaOrdem(db::Database &base, const Tarefa &a, const Tarefa &b);

// The user's initials: the first letter of the name of the person whose logon is the user's
// (matched ignoring case) and the letter after its first blank; empty when nobody matches.
QString Iniciais(const QString &nome);
QString IniciaisDoUtilizador(const db::Database &base, const QString &utilizador);

// A date typed into a task: day first ("31/01/2026"), then the short form of the regional
// settings. Nothing when it names no day.
std::optional<QDate> LeData(const QString &texto);

} // namespace ListaTarefas
