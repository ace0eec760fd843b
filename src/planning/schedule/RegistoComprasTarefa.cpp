#include "planning/schedule/RegistoComprasTarefa.h"

#include "platform/db/RowReader.h"

#include <map>
#include <stdexcept>

namespace planning {

namespace {

const QString kComprasBase = QStringLiteral("ComprasPlaneamento");

QString nomeCompras(const QString &t)
{
    return db::Database::quoteIdentifier(t);
}

// The groups of a file by ID, read once.
std::map<qint64, QString> gruposPorId(db::Database &d)
{
    std::map<qint64, QString> g;
    if (!d.isOpen() || !d.hasTable(QStringLiteral("Grupos")))
        return g;
    db::RowReader r(d, QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
    while (r.next())
        g.emplace(r.toLong(0), r.isNull(1) ? QString() : r.toText(1));
    return g;
}

QString nomeGrupo(const std::map<qint64, QString> &grupos, const db::RowReader &r, int i)
{
    if (r.isNull(i))
        return {};
    const auto it = grupos.find(r.toLong(i));
    return it == grupos.end() ? QString() : it->second;
}

} // namespace

std::vector<CompraPlano> comprasBase(db::Database &base)
{
    std::vector<CompraPlano> l;
    if (!base.isOpen() || !base.hasTable(kComprasBase))
        return l;
    const std::map<qint64, QString> grupos = gruposPorId(base);
    db::RowReader r(base, QStringLiteral("SELECT ID, grupo, descricao, prazoconsulta, prazocompra FROM %1 ORDER BY grupo, descricao, ID").arg(nomeCompras(kComprasBase)));
    while (r.next())
        l.push_back({r.toLong(0), nomeGrupo(grupos, r, 1), r.isNull(2) ? QString() : r.toText(2), r.isNull(3) ? 0 : r.toLong(3),
                     r.isNull(4) ? 0 : r.toLong(4),
                     db::LoadedRecord::fromRead(kComprasBase, QStringLiteral("ID"), r.toLong(0),
                                                {{QStringLiteral("descricao"), r.value(2)}, {QStringLiteral("prazoconsulta"), r.value(3)},
                                                 {QStringLiteral("prazocompra"), r.value(4)}})});
    return l;
}

std::vector<CompraPlano> comprasTarefa(db::Database &orcamento, const TabelasPlano &tabelas, const IdNo &tarefa)
{
    std::vector<CompraPlano> l;
    if (!orcamento.hasTable(tabelas.tarefasCompras) || !orcamento.hasTable(tabelas.comprasPlaneamento))
        return l;
    const std::map<qint64, QString> grupos = gruposPorId(orcamento);
    db::RowReader r(orcamento,
                    QStringLiteral("SELECT c.ID, c.grupo, c.descricao, c.prazoconsulta, c.prazocompra FROM %1 t INNER JOIN %2 c ON t.compra = c.ID "
                                   "WHERE t.tarefa = ? AND t.tarefa_subtarefa = ? ORDER BY c.grupo, c.descricao, t.ID")
                        .arg(nomeCompras(tabelas.tarefasCompras), nomeCompras(tabelas.comprasPlaneamento)),
                    {tarefa.id, tarefa.subTarefa});
    while (r.next())
        l.push_back({r.toLong(0), nomeGrupo(grupos, r, 1), r.isNull(2) ? QString() : r.toText(2), r.isNull(3) ? 0 : r.toLong(3),
                     r.isNull(4) ? 0 : r.toLong(4),
                     db::LoadedRecord::fromRead(tabelas.comprasPlaneamento, QStringLiteral("ID"), r.toLong(0),
                                                {{QStringLiteral("descricao"), r.value(2)}, {QStringLiteral("prazoconsulta"), r.value(3)},
                                                 {QStringLiteral("prazocompra"), r.value(4)}})});
    return l;
}

bool anexaCompra(db::Database &orcamento, db::Database &base, const TabelasPlano &tabelas, const IdNo &tarefa, qint64 compra)
{
    const QString ligacoes = nomeCompras(tabelas.tarefasCompras);
    const QString copias = nomeCompras(tabelas.comprasPlaneamento);
    // Looked for inside the link's transaction, so that two windows attaching one purchase at
    // once give the task one link.
    db::Transaction t(orcamento);
    if (orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? AND compra = ?").arg(ligacoes),
                         {tarefa.id, tarefa.subTarefa, compra})
            .toLong() > 0)
        return false;
    orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (tarefa, tarefa_subtarefa, compra) VALUES (?, ?, ?)").arg(ligacoes),
                      {tarefa.id, tarefa.subTarefa, compra});
    if (orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(copias), {compra}).toLong() == 0) {
        db::RowReader r(base, QStringLiteral("SELECT grupo, descricao, prazoconsulta, prazocompra FROM %1 WHERE ID = ?").arg(nomeCompras(kComprasBase)),
                        {compra});
        if (r.next()) {
            // The budget's group of exactly the same name, letter case included; the lowest ID
            // when several share it; none when no group of the budget bears it.
            const std::map<qint64, QString> gruposBase = gruposPorId(base);
            const QString nome = nomeGrupo(gruposBase, r, 0);
            db::Value grupo;
            if (!nome.isEmpty())
                for (const auto &[id, n] : gruposPorId(orcamento))
                    if (n == nome) {
                        grupo = id;
                        break;
                    }
            orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (ID, descricao, grupo, prazoconsulta, prazocompra) VALUES (?, ?, ?, ?, ?)").arg(copias),
                              {compra, r.isNull(1) ? db::Value() : db::Value(r.toText(1)), grupo, r.isNull(2) ? db::Value() : db::Value(r.toLong(2)),
                               r.isNull(3) ? db::Value() : db::Value(r.toLong(3))});
        }
    }
    t.commit();
    return true;
}

void desanexaCompra(db::Database &orcamento, const TabelasPlano &tabelas, const IdNo &tarefa, qint64 compra)
{
    // The link's first row, found and deleted by its ID in one transaction.
    const QString ligacoes = nomeCompras(tabelas.tarefasCompras);
    db::Transaction t(orcamento);
    const db::Value id = orcamento.scalar(QStringLiteral("SELECT MIN(ID) FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? AND compra = ?").arg(ligacoes),
                                          {tarefa.id, tarefa.subTarefa, compra});
    if (!id.isNull())
        orcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(ligacoes), {id});
    t.commit();
}

db::SaveResult gravaCampoCompras(db::Database &orcamento, std::vector<db::LoadedRecord> compras, const QString &campo, const db::Value &valor)
{
    static const QStringList campos = {QStringLiteral("descricao"), QStringLiteral("prazoconsulta"), QStringLiteral("prazocompra")};
    if (!campos.contains(campo))
        throw std::invalid_argument("not an editable field of a plan's purchase");
    for (db::LoadedRecord &c : compras)
        c.set(campo, valor);
    return gravaRegistos(orcamento, compras);
}

std::vector<std::pair<qint64, QString>> gruposBase(db::Database &base)
{
    const std::map<qint64, QString> g = gruposPorId(base);
    return {g.begin(), g.end()};
}

qint64 criaCompraBase(db::Database &base, std::optional<qint64> grupo, const QString &nome, std::optional<qint64> prazoConsulta,
                      std::optional<qint64> prazoCompra)
{
    const auto valor = [](const std::optional<qint64> &v) { return v ? db::Value(*v) : db::Value(); };
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (grupo, descricao, prazoconsulta, prazocompra) VALUES (?, ?, ?, ?)").arg(nomeCompras(kComprasBase)),
                 {valor(grupo), nome.isEmpty() ? QStringLiteral(" ") : nome, valor(prazoConsulta), valor(prazoCompra)});
    return base.lastInsertId();
}

void eliminaCompraBase(db::Database &base, qint64 compra)
{
    base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(nomeCompras(kComprasBase)), {compra});
}

} // namespace planning
