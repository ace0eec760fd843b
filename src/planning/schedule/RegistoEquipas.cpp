/*
 * Reads and writes the planning resources of one task through two databases: the price database is
 * the catalogue to choose from, and the budget holds the plan's copies and the assignments.
 * Importing goes from one to the other: copiaRecurso makes sure the plan has a copy under the same
 * ID, then atribui adds the assignment row, inside a transaction opened by the caller. Methods
 * that write to the budget call verificaEscrita first. Rows are handed out with a LoadedRecord of
 * their values as read, and the save methods take those records back. The free functions at the
 * end do the same kind of work on the catalogue alone, with the database passed in and no task
 * involved.
 */
#include "planning/schedule/RegistoEquipas.h"

#include "platform/db/RowReader.h"

namespace planning {

namespace {

// These table names are fixed because they belong to the price database; the plan's own tables are
// named by the TabelasPlano given to the constructor.
const QString kTabelaEquipas = QStringLiteral("EquipasPlaneamento");
const QString kTabelaMembros = QStringLiteral("EqRec");
const QString kTabelaRecursos = QStringLiteral("RecursosPlaneamento");

} // namespace

// Both databases are kept by reference and must outlive this object, while the table names are
// copied. The task is identified by its number together with the sub-task flag, so every query on
// the assignments needs both.
RegistoEquipas::RegistoEquipas(db::Database &orcamento, db::Database &baseDados, const TabelasPlano &tabelas, qint64 tarefa,
                       bool subTarefa)
    : m_orcamento(orcamento)
    , m_base(baseDados)
    , m_tabelas(tabelas)
    , m_tarefa(tarefa)
    , m_subTarefa(subTarefa)
{
}

bool RegistoEquipas::bloqueado() const
{
    return orcamentoBloqueado(m_orcamento);
}

// Throws instead of answering a flag, so a writing method is left at its first line, before it
// opens a transaction or changes a record.
void RegistoEquipas::verificaEscrita() const
{
    if (bloqueado())
        throw Bloqueado();
}

// Teams and resources come from two queries appended to one list, so their IDs may coincide and
// only the equipa flag tells them apart. Teams carry type 0. A missing table leaves out its half
// of the list, and a closed price database gives an empty list.
std::vector<EntradaEquipaRecurso> RegistoEquipas::listaBase() const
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

std::vector<RecursoDaTarefa> RegistoEquipas::recursos() const
{
    std::vector<RecursoDaTarefa> l;
    if (!m_orcamento.hasTable(m_tabelas.tarefasRecursos) || !m_orcamento.hasTable(m_tabelas.recursosPlaneamento))
        return l;
    // The join needs the plan's copy, not the price database, so the list can be read with the
    // price database closed. The assignment's own ID is selected last, because it identifies the
    // row for a later save and differs from the resource's ID.
    db::RowReader r(m_orcamento,
                    QStringLiteral("SELECT t.recurso, r.tipo, r.descricao, t.quantidade, t.permanente, t.ID FROM %1 t "
                                   "JOIN %2 r ON r.ID = t.recurso WHERE t.tarefa = ? AND t.tarefa_subtarefa = ? "
                                   "ORDER BY r.tipo, r.descricao, t.recurso")
                        .arg(db::Database::quoteIdentifier(m_tabelas.tarefasRecursos), db::Database::quoteIdentifier(m_tabelas.recursosPlaneamento)),
                    {m_tarefa, m_subTarefa});
    // A Null quantity is shown as 0 and a Null flag as false, but the record receives the raw
    // values. A later save therefore compares with the stored Null and not with the 0 on display.
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? 0 : int(r.toLong(1)), r.isNull(2) ? QString() : r.toText(2),
                     r.isNull(3) ? 0 : r.toLong(3), !r.isNull(4) && r.toLong(4) != 0,
                     db::LoadedRecord::fromRead(m_tabelas.tarefasRecursos, QStringLiteral("ID"), r.toLong(5),
                                                {{QStringLiteral("quantidade"), r.value(3)}, {QStringLiteral("permanente"), r.value(4)}})});
    return l;
}

// True means that the plan holds a copy when the call returns, whether it was made now or was
// there before. It opens no transaction itself, so callers wrap it together with atribui.
bool RegistoEquipas::copiaRecurso(qint64 recurso)
{
    if (!m_base.isOpen() || !m_base.hasTable(kTabelaRecursos))
        return false;
    db::RowReader r(m_base, QStringLiteral("SELECT descricao, tipo, unidade, preco FROM %1 WHERE ID = ?").arg(db::Database::quoteIdentifier(kTabelaRecursos)),
                    {recurso});
    if (!r.next())
        return false;
    const QString copias = db::Database::quoteIdentifier(m_tabelas.recursosPlaneamento);
    // The ID is inserted explicitly, since the assignments refer to the copy by the price
    // database's ID. Nulls are passed on as Nulls, so an unpriced resource does not become one
    // with price 0.
    if (m_orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(copias), {recurso}).toLong() == 0)
        m_orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (ID, descricao, tipo, unidade, preco) VALUES (?, ?, ?, ?, ?)").arg(copias),
                            {recurso, r.isNull(0) ? db::Value() : db::Value(r.toText(0)),
                             r.isNull(1) ? db::Value() : db::Value(r.toLong(1)),
                             r.isNull(2) ? db::Value() : db::Value(r.toText(2)),
                             r.isNull(3) ? db::Value() : db::Value(r.toDouble(3))});
    return true;
}

// False means that the task had the resource already; the quantity stored then stays as it is,
// whatever was asked for. The count and the insert are separate statements, so the caller's
// transaction has to span both.
bool RegistoEquipas::atribui(qint64 recurso, qint64 quantidade)
{
    const QString atribuicoes = db::Database::quoteIdentifier(m_tabelas.tarefasRecursos);
    if (m_orcamento
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?").arg(atribuicoes),
                    {m_tarefa, m_subTarefa, recurso})
            .toLong() > 0)
        return false;
    m_orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) "
                                       "VALUES (?, ?, ?, ?, ?)")
                            .arg(atribuicoes),
                        {m_tarefa, m_subTarefa, recurso, quantidade, false});
    return true;
}

RegistoEquipas::Importacao RegistoEquipas::importa(qint64 recurso)
{
    verificaEscrita();
    db::Transaction t(m_orcamento);
    // Leaving here without a commit loses nothing, because copiaRecurso writes only after it has
    // found the resource.
    if (!copiaRecurso(recurso))
        return Importacao::SemRecurso;
    const bool novo = atribui(recurso, 1);
    // The commit comes before the answer is chosen, so a copy the plan lacked is kept even when
    // the assignment existed already.
    t.commit();
    return novo ? Importacao::Atribuido : Importacao::JaExistia;
}

// The members are read to the end before the budget's transaction opens, so an empty team costs no
// transaction. With member rows (resource 7, quantity 2) and (resource 7, quantity 5), the first
// is assigned at 2, atribui turns down the second, and the answer is still 2.
int RegistoEquipas::insereEquipa(qint64 equipa)
{
    verificaEscrita();
    std::vector<std::pair<qint64, qint64>> membros;
    if (m_base.isOpen() && m_base.hasTable(kTabelaMembros)) {
        db::RowReader r(m_base, QStringLiteral("SELECT recurso, quantidade FROM %1 WHERE equipa = ? ORDER BY ID").arg(db::Database::quoteIdentifier(kTabelaMembros)),
                        {equipa});
        while (r.next())
            membros.emplace_back(r.isNull(0) ? 0 : r.toLong(0), r.isNull(1) ? 0 : r.toLong(1));
    }
    if (membros.empty())
        return 0;
    db::Transaction t(m_orcamento);
    // A member without a resource in the price database is passed over and the loop goes on, so
    // one deleted resource does not keep the rest of the team out.
    for (const auto &[recurso, quantidade] : membros)
        if (copiaRecurso(recurso))
            atribui(recurso, quantidade);
    t.commit();
    return int(membros.size());
}

// The records are taken by value, so the new quantity is set on copies and the caller's own
// records keep what was read. After a successful save the caller has to read the assignments again
// before the next edit.
db::SaveResult RegistoEquipas::gravaQuantidade(std::vector<db::LoadedRecord> atribuicoes, qint64 quantidade)
{
    verificaEscrita();
    for (db::LoadedRecord &a : atribuicoes)
        a.set(QStringLiteral("quantidade"), quantidade);
    return gravaRegistos(m_orcamento, atribuicoes);
}

// The record is taken by reference here, unlike in gravaQuantidade, so the caller's own record
// takes part in the save and can serve the next one.
db::SaveResult RegistoEquipas::gravaPermanente(db::LoadedRecord &atribuicao, bool permanente)
{
    verificaEscrita();
    atribuicao.set(QStringLiteral("permanente"), permanente);
    return atribuicao.save(m_orcamento);
}

// Deletes by task and resource, not by row ID, so if the resource is stored twice for the task
// both rows go.
void RegistoEquipas::retira(qint64 recurso)
{
    verificaEscrita();
    m_orcamento.execute(db::ConfirmedDelete{QStringLiteral("recurso")}, QStringLiteral("DELETE FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?")
                            .arg(db::Database::quoteIdentifier(m_tabelas.tarefasRecursos)),
                        {m_tarefa, m_subTarefa, recurso});
}

// The flag chooses the table, since a team and a resource can have the same ID; it has to come
// from the same list row as the ID. The budget's lock is not asked, as only the price database is
// written.
void RegistoEquipas::eliminaDaBase(qint64 id, bool equipa)
{
    m_base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(db::Database::quoteIdentifier(equipa ? kTabelaEquipas : kTabelaRecursos)), {id});
}

namespace {

// Only a text of length zero is replaced; one made of spaces passes through unchanged.
QString textoOuBranco(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

} // namespace

qint64 criaEquipaBase(db::Database &base, const QString &nome)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (descricao) VALUES (?)").arg(db::Database::quoteIdentifier(kTabelaEquipas)), {textoOuBranco(nome)});
    // The ID has to be read straight after the insert, on the same database object, before another
    // insert replaces it.
    return base.lastInsertId();
}

qint64 criaRecursoBase(db::Database &base, const QString &nome, int tipo, const QString &unidade, double preco)
{
    // The unit is cut before it is tested for emptiness: "metros" is stored as "metro", and an
    // empty unit as one blank.
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (descricao, tipo, unidade, preco) VALUES (?, ?, ?, ?)").arg(db::Database::quoteIdentifier(kTabelaRecursos)),
                 {textoOuBranco(nome), qint64(tipo), textoOuBranco(unidade.left(5)), preco});
    return base.lastInsertId();
}

std::vector<MembroEquipaBase> composicaoEquipa(db::Database &base, qint64 equipa)
{
    std::vector<MembroEquipaBase> l;
    if (!base.isOpen() || !base.hasTable(kTabelaMembros) || !base.hasTable(kTabelaRecursos))
        return l;
    // The inner join drops members whose resource was deleted, so this list can be shorter than
    // the number of rows insereEquipa counts for the same team.
    db::RowReader r(base,
                    QStringLiteral("SELECT m.recurso, r.tipo, r.descricao, m.quantidade, m.ID FROM %1 m INNER JOIN %2 r ON m.recurso = r.ID "
                                   "WHERE m.equipa = ? ORDER BY r.tipo, r.descricao, m.ID")
                        .arg(db::Database::quoteIdentifier(kTabelaMembros), db::Database::quoteIdentifier(kTabelaRecursos)),
                    {equipa});
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? 0 : int(r.toLong(1)), r.isNull(2) ? QString() : r.toText(2), r.isNull(3) ? 0 : r.toLong(3),
                     db::LoadedRecord::fromRead(kTabelaMembros, QStringLiteral("ID"), r.toLong(4), {{QStringLiteral("quantidade"), r.value(3)}})});
    return l;
}

bool acrescentaMembro(db::Database &base, qint64 equipa, qint64 recurso)
{
    const QString membros = db::Database::quoteIdentifier(kTabelaMembros);
    // Looked for inside the insert's transaction, so that two windows adding one resource at
    // once give the team one member.
    db::Transaction t(base);
    if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE equipa = ? AND recurso = ?").arg(membros), {equipa, recurso}).toLong() > 0)
        return false;
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (equipa, recurso, quantidade) VALUES (?, ?, 1)").arg(membros), {equipa, recurso});
    t.commit();
    return true;
}

// Works on copies of the records, as gravaQuantidade does for a task, so the members have to be
// read again before a further edit.
db::SaveResult gravaQuantidadeMembros(db::Database &base, std::vector<db::LoadedRecord> membros, qint64 quantidade)
{
    for (db::LoadedRecord &m : membros)
        m.set(QStringLiteral("quantidade"), quantidade);
    return gravaRegistos(base, membros);
}

void retiraMembro(db::Database &base, qint64 equipa, qint64 recurso)
{
    base.execute(db::ConfirmedDelete{QStringLiteral("recurso")}, QStringLiteral("DELETE FROM %1 WHERE equipa = ? AND recurso = ?").arg(db::Database::quoteIdentifier(kTabelaMembros)), {equipa, recurso});
}

std::vector<RecursoBase> recursosBase(db::Database &base, int tipo)
{
    std::vector<RecursoBase> l;
    if (!base.isOpen() || !base.hasTable(kTabelaRecursos))
        return l;
    db::RowReader r(base, QStringLiteral("SELECT ID, descricao, unidade, preco, tipo FROM %1 WHERE tipo = ? ORDER BY descricao, ID")
                              .arg(db::Database::quoteIdentifier(kTabelaRecursos)),
                    {qint64(tipo)});
    // A Null price is shown as 0.0 while the record keeps the Null for comparison. The type is
    // left out of the record, as it is not among the fields gravaCampoRecursoBase accepts.
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? QString() : r.toText(1), r.isNull(2) ? QString() : r.toText(2),
                     r.isNull(3) ? 0.0 : r.toDouble(3), r.isNull(4) ? 0 : int(r.toLong(4)),
                     db::LoadedRecord::fromRead(kTabelaRecursos, QStringLiteral("ID"), r.toLong(0),
                                                {{QStringLiteral("descricao"), r.value(1)}, {QStringLiteral("unidade"), r.value(2)},
                                                 {QStringLiteral("preco"), r.value(3)}})});
    return l;
}

db::SaveResult gravaCampoRecursoBase(db::Database &base, db::LoadedRecord &recurso, const QString &campo, const db::Value &valor)
{
    // Only the three fields the picker edits; anything else is no field of ours.
    static const QStringList campos = {QStringLiteral("descricao"), QStringLiteral("unidade"), QStringLiteral("preco")};
    // The check comes before the record is touched, so a refused field leaves it as read. The
    // names accepted are exactly those recursosBase loads into the record.
    if (!campos.contains(campo))
        throw std::invalid_argument("not an editable field of a planning resource");
    recurso.set(campo, valor);
    return recurso.save(base);
}

// Without a member table no team can use anything, so the answer is false and the count is not
// run.
bool recursoEmEquipas(db::Database &base, qint64 recurso)
{
    return base.hasTable(kTabelaMembros) &&
           base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE recurso = ?").arg(db::Database::quoteIdentifier(kTabelaMembros)), {recurso}).toLong() > 0;
}

// Unlike eliminaDaBase, this refuses while a member row still names the resource. The early return
// ends the transaction uncommitted, with nothing written.
bool eliminaRecursoLivre(db::Database &base, qint64 recurso)
{
    // Looked at in the delete's own transaction: a team another user gave it meanwhile keeps it.
    db::Transaction t(base);
    if (recursoEmEquipas(base, recurso))
        return false;
    base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(db::Database::quoteIdentifier(kTabelaRecursos)), {recurso});
    t.commit();
    return true;
}

} // namespace planning
