#include "planning/schedule/PlanVersions.h"

#include "platform/db/RowReader.h"

namespace planning {

namespace {

const QString kRegisto = QStringLiteral("Planeamentos");

qint64 acrescentaVersao(db::Database &orcamento, const QString &ref, const QString &nome)
{
    orcamento.execute(QStringLiteral("UPDATE Planeamentos SET Ativo = ?"), {false});
    orcamento.execute(QStringLiteral("INSERT INTO Planeamentos (Ref, Nome, Ativo) VALUES (?, ?, ?)"), {ref, nome, true});
    return orcamento.lastInsertId();
}

} // namespace

QString nomeNovaVersao()
{
    return QStringLiteral("Planeamento geral (nova versão)");
}

bool temRegistoVersoes(db::Database &orcamento)
{
    return orcamento.hasTable(kRegisto);
}

void criaRegistoVersoes(db::Database &orcamento)
{
    if (temRegistoVersoes(orcamento))
        return;
    db::Transaction t(orcamento);
    ensureTables(orcamento);
    db::TableDef registo;
    registo.name = kRegisto;
    registo.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Ref")),
                      db::FieldDef::text(QStringLiteral("Nome")), db::FieldDef::boolean(QStringLiteral("Ativo"))};
    registo.indexes = {db::IndexDef{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    orcamento.createTable(registo);
    const qint64 id = acrescentaVersao(orcamento, QStringLiteral("PG-01"), QStringLiteral("Planeamento Geral"));
    copyPlan(orcamento, 0, int(id));
    t.commit();
}

std::vector<VersaoPlano> versoesPlano(db::Database &orcamento)
{
    std::vector<VersaoPlano> l;
    if (!temRegistoVersoes(orcamento))
        return l;
    db::RowReader r(orcamento, QStringLiteral("SELECT ID, Ref, Nome, Ativo FROM Planeamentos ORDER BY ID"));
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? QString() : r.toText(1), r.isNull(2) ? QString() : r.toText(2),
                     !r.isNull(3) && r.toBool(3)});
    return l;
}

qint64 criaVersao(db::Database &orcamento)
{
    const std::vector<VersaoPlano> versoes = versoesPlano(orcamento);
    db::Transaction t(orcamento);
    const qint64 id = acrescentaVersao(orcamento, QString(), nomeNovaVersao());
    copyPlan(orcamento, versoes.empty() ? 0 : int(versoes.back().id), int(id));
    t.commit();
    return id;
}

void eliminaUltimaVersao(db::Database &orcamento)
{
    const std::vector<VersaoPlano> versoes = versoesPlano(orcamento);
    if (versoes.empty())
        return;
    db::Transaction t(orcamento);
    orcamento.execute(QStringLiteral("DELETE FROM Planeamentos WHERE ID = ?"), {versoes.back().id});
    if (versoes.size() == 1) {
        const qint64 id = acrescentaVersao(orcamento, QString(), nomeNovaVersao());
        copyPlan(orcamento, 0, int(id));
    } else {
        orcamento.execute(QStringLiteral("UPDATE Planeamentos SET Ativo = ?"), {false});
        orcamento.execute(QStringLiteral("UPDATE Planeamentos SET Ativo = ? WHERE ID = ?"), {true, versoes[versoes.size() - 2].id});
    }
    t.commit();
}

void gravaCampoVersao(db::Database &orcamento, qint64 id, bool campoRef, const QString &texto)
{
    orcamento.execute(QStringLiteral("UPDATE Planeamentos SET %1 = ? WHERE ID = ?").arg(campoRef ? QStringLiteral("Ref") : QStringLiteral("Nome")),
                      {texto, id});
}

} // namespace planning
