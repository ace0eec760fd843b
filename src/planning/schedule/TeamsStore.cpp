/*
 * Links two databases: the base of teams and resources that budgets share, and the budget whose
 * task receives them. A resource used by a task is first copied into the budget's own resource
 * table under the same ID and then assigned, so the plan can be read without the base. TeamsStore
 * works on the one task or subtask given to its constructor, and its methods that write to the
 * budget through importa, insereEquipa and the edits start with verificaEscrita. The free
 * functions further down maintain the base itself: its teams, their members and the resources.
 */
#include "planning/schedule/TeamsStore.h"

#include "platform/db/RowReader.h"

namespace planning {

namespace {

// These are the names used in the base. The budget's tables are named by m_tabelas instead, since
// they differ from one plan version to another.
const QString kTabelaEquipas = QStringLiteral("EquipasPlaneamento");
const QString kTabelaMembros = QStringLiteral("EqRec");
const QString kTabelaRecursos = QStringLiteral("RecursosPlaneamento");

} // namespace

// The task number alone does not identify the rows: tarefa and subTarefa are matched together in
// each query on the assignments, because a task and a subtask may carry the same number.
TeamsStore::TeamsStore(db::Database &orcamento, db::Database &baseDados, const PlanTables &tabelas, qint64 tarefa,
                       bool subTarefa)
    : m_orcamento(orcamento)
    , m_base(baseDados)
    , m_tabelas(tabelas)
    , m_tarefa(tarefa)
    , m_subTarefa(subTarefa)
{
}

bool TeamsStore::bloqueado() const
{
    return budgetIsLocked(m_orcamento);
}

// Throws rather than answering false, so that a writing method stops before it opens a
// transaction. copiaRecurso and atribui do not test the lock themselves and count on their caller
// having done so.
void TeamsStore::verificaEscrita() const
{
    if (bloqueado())
        throw Bloqueado();
}

// Teams come first, in ID order, then the resources by type and description. The two tables number
// their rows separately, so an ID means something only together with the flag that marks a team,
// the same flag eliminaDaBase takes. A closed base gives an empty list, and a missing table only
// leaves out its part.
std::vector<EntradaEquipaRecurso> TeamsStore::listaBase() const
{
    std::vector<EntradaEquipaRecurso> l;
    if (!m_base.isOpen())
        return l;
    if (m_base.hasTable(kTabelaEquipas)) {
        db::RowReader r(m_base, QStringLiteral("SELECT ID, descricao FROM %1 ORDER BY ID").arg(db::Database::quoteIdentifier(kTabelaEquipas)));
        while (r.next())
            l.push_back({r.toLong(0), true, 0, r.isNull(1) ? QString() : r.toText(1)});
    }
    if (m_base.hasTable(kTabelaRecursos)) {
        db::RowReader r(m_base, QStringLiteral("SELECT ID, tipo, descricao FROM %1 ORDER BY tipo, descricao, ID").arg(db::Database::quoteIdentifier(kTabelaRecursos)));
        while (r.next())
            l.push_back({r.toLong(0), false, r.isNull(1) ? 0 : int(r.toLong(1)), r.isNull(2) ? QString() : r.toText(2)});
    }
    return l;
}

// Reads the description and type from the budget's copy of the resource, not from the base, so
// this works with the base closed. The join leaves out an assignment whose resource has no copy.
std::vector<RecursoDaTarefa> TeamsStore::recursos() const
{
    std::vector<RecursoDaTarefa> l;
    // A budget that has not received its plan tables counts as a task without resources, not as an
    // error.
    if (!m_orcamento.hasTable(m_tabelas.tarefasRecursos) || !m_orcamento.hasTable(m_tabelas.recursosPlaneamento))
        return l;
    db::RowReader r(m_orcamento,
                    QStringLiteral("SELECT t.recurso, r.tipo, r.descricao, t.quantidade, t.permanente FROM %1 t "
                                   "JOIN %2 r ON r.ID = t.recurso WHERE t.tarefa = ? AND t.tarefa_subtarefa = ? "
                                   "ORDER BY r.tipo, r.descricao, t.recurso")
                        .arg(db::Database::quoteIdentifier(m_tabelas.tarefasRecursos), db::Database::quoteIdentifier(m_tabelas.recursosPlaneamento)),
                    {m_tarefa, m_subTarefa});
    // Null columns become 0, empty text or false, so callers need no null handling.
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? 0 : int(r.toLong(1)), r.isNull(2) ? QString() : r.toText(2),
                     r.isNull(3) ? 0 : r.toLong(3), !r.isNull(4) && r.toLong(4) != 0});
    return l;
}

// Answers whether the base has the resource, not whether a row was written: a copy already in the
// budget also gives true. That copy is left as it is, so a price or description changed in the
// budget survives a second import.
bool TeamsStore::copiaRecurso(qint64 recurso)
{
    if (!m_base.isOpen() || !m_base.hasTable(kTabelaRecursos))
        return false;
    db::RowReader r(m_base, QStringLiteral("SELECT descricao, tipo, unidade, preco FROM %1 WHERE ID = ?").arg(db::Database::quoteIdentifier(kTabelaRecursos)),
                    {recurso});
    if (!r.next())
        return false;
    const QString copias = db::Database::quoteIdentifier(m_tabelas.recursosPlaneamento);
    // The ID is written explicitly, because the assignments refer to the resource by the number it
    // has in the base. Nulls are passed on as nulls, unlike in the lists above.
    if (m_orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(copias), {recurso}).toLong() == 0)
        m_orcamento.execute(QStringLiteral("INSERT INTO %1 (ID, descricao, tipo, unidade, preco) VALUES (?, ?, ?, ?, ?)").arg(copias),
                            {recurso, r.isNull(0) ? db::Value() : db::Value(r.toText(0)),
                             r.isNull(1) ? db::Value() : db::Value(r.toLong(1)),
                             r.isNull(2) ? db::Value() : db::Value(r.toText(2)),
                             r.isNull(3) ? db::Value() : db::Value(r.toDouble(3))});
    return true;
}

// A resource is assigned to a task at most once. When it is already there the answer is false and
// the stored quantity stays: assigning resource 7 with 3 to a task that holds it with 2 leaves 2.
bool TeamsStore::atribui(qint64 recurso, qint64 quantidade)
{
    const QString atribuicoes = db::Database::quoteIdentifier(m_tabelas.tarefasRecursos);
    if (m_orcamento
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?").arg(atribuicoes),
                    {m_tarefa, m_subTarefa, recurso})
            .toLong() > 0)
        return false;
    m_orcamento.execute(QStringLiteral("INSERT INTO %1 (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) "
                                       "VALUES (?, ?, ?, ?, ?)")
                            .arg(atribuicoes),
                        {m_tarefa, m_subTarefa, recurso, quantidade, false});
    return true;
}

// The copy and the assignment share one transaction, so a failed assignment does not leave a lone
// copy in the budget. A resource the base lacks returns before anything has been written.
TeamsStore::Importacao TeamsStore::importa(qint64 recurso)
{
    verificaEscrita();
    db::Transaction t(m_orcamento);
    if (!copiaRecurso(recurso))
        return Importacao::SemRecurso;
    const bool novo = atribui(recurso, 1);
    t.commit();
    return novo ? Importacao::Atribuido : Importacao::JaExistia;
}

// Returns the number of member rows read from the base, not the number of new assignments. With
// members (7, 2), (7, 3) and (9, 1), all found in the base and none yet assigned, resource 7 gets
// quantity 2, its second row is passed over, 9 gets 1, and the answer is 3.
int TeamsStore::insereEquipa(qint64 equipa)
{
    verificaEscrita();
    // The members are read in full and the reader is closed before the budget's transaction
    // begins.
    std::vector<std::pair<qint64, qint64>> membros;
    if (m_base.isOpen() && m_base.hasTable(kTabelaMembros)) {
        db::RowReader r(m_base, QStringLiteral("SELECT recurso, quantidade FROM %1 WHERE equipa = ? ORDER BY ID").arg(db::Database::quoteIdentifier(kTabelaMembros)),
                        {equipa});
        while (r.next())
            membros.emplace_back(r.isNull(0) ? 0 : r.toLong(0), r.isNull(1) ? 0 : r.toLong(1));
    }
    // Zero covers a closed base, a missing member table and a team without members alike.
    if (membros.empty())
        return 0;
    db::Transaction t(m_orcamento);
    // A member whose resource no longer exists in the base is skipped, and the rest of the team
    // still goes in.
    for (const auto &[recurso, quantidade] : membros)
        if (copiaRecurso(recurso))
            atribui(recurso, quantidade);
    t.commit();
    return int(membros.size());
}

// Either all the selected resources get the quantity or, on an error, none does. A resource not
// assigned to the task matches no row and is passed over.
void TeamsStore::gravaQuantidade(const std::vector<qint64> &recursos, qint64 quantidade)
{
    verificaEscrita();
    db::Transaction t(m_orcamento);
    for (qint64 recurso : recursos)
        m_orcamento.execute(QStringLiteral("UPDATE %1 SET quantidade = ? WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?")
                                .arg(db::Database::quoteIdentifier(m_tabelas.tarefasRecursos)),
                            {quantidade, m_tarefa, m_subTarefa, recurso});
    t.commit();
}

void TeamsStore::gravaPermanente(qint64 recurso, bool permanente)
{
    verificaEscrita();
    m_orcamento.execute(QStringLiteral("UPDATE %1 SET permanente = ? WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?")
                            .arg(db::Database::quoteIdentifier(m_tabelas.tarefasRecursos)),
                        {permanente, m_tarefa, m_subTarefa, recurso});
}

void TeamsStore::retira(qint64 recurso)
{
    verificaEscrita();
    m_orcamento.execute(QStringLiteral("DELETE FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?")
                            .arg(db::Database::quoteIdentifier(m_tabelas.tarefasRecursos)),
                        {m_tarefa, m_subTarefa, recurso});
}

// Works on the base alone: the copies already in budgets and their assignments stay, and the
// budget's lock plays no part.
void TeamsStore::eliminaDaBase(qint64 id, bool equipa)
{
    m_base.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(db::Database::quoteIdentifier(equipa ? kTabelaEquipas : kTabelaRecursos)), {id});
}

namespace {

// Stands in for empty text with a single space, so that the name and unit written by the two
// functions below are never empty strings.
QString textoOuBranco(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

} // namespace

qint64 criaEquipaBase(db::Database &base, const QString &nome)
{
    base.execute(QStringLiteral("INSERT INTO %1 (descricao) VALUES (?)").arg(db::Database::quoteIdentifier(kTabelaEquipas)), {textoOuBranco(nome)});
    return base.lastInsertId();
}

// The unit is cut to five characters before the blank test: "metros" is stored as "metro" and an
// empty unit as one space. The name is not cut.
qint64 criaRecursoBase(db::Database &base, const QString &nome, int tipo, const QString &unidade, double preco)
{
    base.execute(QStringLiteral("INSERT INTO %1 (descricao, tipo, unidade, preco) VALUES (?, ?, ?, ?)").arg(db::Database::quoteIdentifier(kTabelaRecursos)),
                 {textoOuBranco(nome), qint64(tipo), textoOuBranco(unidade.left(5)), preco});
    return base.lastInsertId();
}

// The inner join hides members whose resource is gone from the base, the same ones insereEquipa
// skips. Order is by type and description, as in TeamsStore::recursos, with the member's own ID to
// settle ties.
std::vector<MembroEquipaBase> composicaoEquipa(db::Database &base, qint64 equipa)
{
    std::vector<MembroEquipaBase> l;
    if (!base.isOpen() || !base.hasTable(kTabelaMembros) || !base.hasTable(kTabelaRecursos))
        return l;
    db::RowReader r(base,
                    QStringLiteral("SELECT m.recurso, r.tipo, r.descricao, m.quantidade FROM %1 m INNER JOIN %2 r ON m.recurso = r.ID "
                                   "WHERE m.equipa = ? ORDER BY r.tipo, r.descricao, m.ID")
                        .arg(db::Database::quoteIdentifier(kTabelaMembros), db::Database::quoteIdentifier(kTabelaRecursos)),
                    {equipa});
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? 0 : int(r.toLong(1)), r.isNull(2) ? QString() : r.toText(2), r.isNull(3) ? 0 : r.toLong(3)});
    return l;
}

// A new member starts with quantity 1, as an imported resource does. One already in the team keeps
// its quantity and the answer is false.
bool acrescentaMembro(db::Database &base, qint64 equipa, qint64 recurso)
{
    const QString membros = db::Database::quoteIdentifier(kTabelaMembros);
    if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE equipa = ? AND recurso = ?").arg(membros), {equipa, recurso}).toLong() > 0)
        return false;
    base.execute(QStringLiteral("INSERT INTO %1 (equipa, recurso, quantidade) VALUES (?, ?, 1)").arg(membros), {equipa, recurso});
    return true;
}

void gravaQuantidadeMembros(db::Database &base, qint64 equipa, const std::vector<qint64> &recursos, qint64 quantidade)
{
    db::Transaction t(base);
    for (qint64 recurso : recursos)
        base.execute(QStringLiteral("UPDATE %1 SET quantidade = ? WHERE equipa = ? AND recurso = ?").arg(db::Database::quoteIdentifier(kTabelaMembros)),
                     {quantidade, equipa, recurso});
    t.commit();
}

void retiraMembro(db::Database &base, qint64 equipa, qint64 recurso)
{
    base.execute(QStringLiteral("DELETE FROM %1 WHERE equipa = ? AND recurso = ?").arg(db::Database::quoteIdentifier(kTabelaMembros)), {equipa, recurso});
}

std::vector<RecursoBase> recursosBase(db::Database &base, int tipo)
{
    std::vector<RecursoBase> l;
    if (!base.isOpen() || !base.hasTable(kTabelaRecursos))
        return l;
    db::RowReader r(base, QStringLiteral("SELECT ID, descricao, unidade, preco, tipo FROM %1 WHERE tipo = ? ORDER BY descricao, ID")
                              .arg(db::Database::quoteIdentifier(kTabelaRecursos)),
                    {qint64(tipo)});
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? QString() : r.toText(1), r.isNull(2) ? QString() : r.toText(2),
                     r.isNull(3) ? 0.0 : r.toDouble(3), r.isNull(4) ? 0 : int(r.toLong(4))});
    return l;
}

// The value is bound, but a column name cannot be, so campo goes into the statement as text and
// has to pass the list first. The comparison is case-sensitive: "Preco" throws.
void gravaCampoRecursoBase(db::Database &base, qint64 id, const QString &campo, const db::Value &valor)
{
    // Only the three fields the picker edits; anything else is no field of ours.
    static const QStringList campos = {QStringLiteral("descricao"), QStringLiteral("unidade"), QStringLiteral("preco")};
    if (!campos.contains(campo))
        throw std::invalid_argument("not an editable field of a planning resource");
    base.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(db::Database::quoteIdentifier(kTabelaRecursos), campo), {valor, id});
}

// The table test comes first, because a base without EqRec has no teams to hold the resource and
// the count would fail there.
bool recursoEmEquipas(db::Database &base, qint64 recurso)
{
    return base.hasTable(kTabelaMembros) &&
           base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE recurso = ?").arg(db::Database::quoteIdentifier(kTabelaMembros)), {recurso}).toLong() > 0;
}

// False means that a team still uses the resource and nothing was deleted. True does not prove
// that a row existed: an unknown ID gives it as well.
bool eliminaRecursoLivre(db::Database &base, qint64 recurso)
{
    if (recursoEmEquipas(base, recurso))
        return false;
    base.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(db::Database::quoteIdentifier(kTabelaRecursos)), {recurso});
    return true;
}

} // namespace planning
