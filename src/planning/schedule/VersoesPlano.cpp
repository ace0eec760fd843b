/*
 * Keeps the table Planeamentos and the table copies it numbers in step. A version's ID comes from
 * inserting its row, and copiaPlano then makes the tables named with that ID, so the row always
 * comes first. The functions that add or delete a version read the list, change the register and
 * copy within one transaction, and they rely on versoesPlano's ID order to find the newest at the
 * back.
 */
#include "planning/schedule/VersoesPlano.h"

#include "common/Linguagens2.h"
#include "platform/db/RowReader.h"

namespace planning {

namespace {

const QString kRegisto = QStringLiteral("Planeamentos");
constexpr int kVersaoJaNaoUltima = 7900;

// The others are switched off before the insert; done afterwards, the update would switch off the
// new row as well. The ID is read straight after the insert, before the copy inserts rows of its
// own.
qint64 acrescentaVersao(db::Database &orcamento, const QString &ref, const QString &nome)
{
    orcamento.execute(db::Replacement::batch("a new plan version becomes the only active one"), QStringLiteral("UPDATE Planeamentos SET Ativo = ?"), {false});
    orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Planeamentos (Ref, Nome, Ativo) VALUES (?, ?, ?)"), {ref, nome, true});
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
    // The copy below throws on a missing source table, so the live tables are completed first.
    garanteTabelas(orcamento);
    db::TableDef registo;
    registo.name = kRegisto;
    registo.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Ref")),
                      db::FieldDef::text(QStringLiteral("Nome")), db::FieldDef::boolean(QStringLiteral("Ativo"))};
    registo.indexes = {db::IndexDef{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    orcamento.createTable(registo);
    const qint64 id = acrescentaVersao(orcamento, QStringLiteral("PG-01"), QStringLiteral("Planeamento Geral"));
    copiaPlano(orcamento, 0, int(id));
    t.commit();
}

// The ID order is a rule the callers depend on, since they take back() as the newest version.
std::vector<VersaoPlano> versoesPlano(db::Database &orcamento)
{
    std::vector<VersaoPlano> l;
    if (!temRegistoVersoes(orcamento))
        return l;
    db::RowReader r(orcamento, QStringLiteral("SELECT ID, Ref, Nome, Ativo FROM Planeamentos ORDER BY ID"));
    // The record keeps the raw values, nulls included, while ref and nome turn null into empty
    // text: a later save has to compare with what the row really held.
    while (r.next())
        l.push_back({r.toLong(0), r.isNull(1) ? QString() : r.toText(1), r.isNull(2) ? QString() : r.toText(2),
                     !r.isNull(3) && r.toBool(3),
                     db::LoadedRecord::fromRead(kRegisto, QStringLiteral("ID"), r.toLong(0),
                                                {{QStringLiteral("Ref"), r.value(1)}, {QStringLiteral("Nome"), r.value(2)}})});
    return l;
}

// The register must already exist. Without it versoesPlano merely answers with an empty list, but
// the update in acrescentaVersao needs the table.
qint64 criaVersao(db::Database &orcamento)
{
    // The newest is looked for inside the copy's transaction: two users adding a version at once
    // each copy the one before theirs.
    db::Transaction t(orcamento);
    // Read before the new row goes in; afterwards back() would be the new version itself and
    // copiaPlano would refuse to copy it onto itself. With versions 1 and 4, the new one is copied
    // from 4.
    const std::vector<VersaoPlano> versoes = versoesPlano(orcamento);
    const qint64 id = acrescentaVersao(orcamento, QString(), nomeNovaVersao());
    copiaPlano(orcamento, versoes.empty() ? 0 : int(versoes.back().id), int(id));
    t.commit();
    return id;
}

db::SaveResult eliminaUltimaVersao(db::Database &orcamento, qint64 ultima)
{
    db::Transaction t(orcamento);
    const std::vector<VersaoPlano> versoes = versoesPlano(orcamento);
    db::SaveResult feito;
    bool existe = false;
    for (const VersaoPlano &v : versoes)
        existe = existe || v.id == ultima;
    // An empty register ends here too, which keeps the back() below valid.
    if (!existe) {
        feito.outcome = db::SaveResult::Outcome::Gone;
        return feito;
    }
    // Another user added a version after the one this window showed last: that one is no longer
    // the last, and the new one is not the user's to delete unseen.
    if (versoes.back().id != ultima) {
        feito.outcome = db::SaveResult::Outcome::Refused;
        feito.reason = Linguagens2::Traduz(kVersaoJaNaoUltima).arg(versoes.back().nome);
        return feito;
    }
    orcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Planeamentos WHERE ID = ?"), {versoes.back().id});
    // The list still holds the deleted version. With 2, 5 and 6, deleting 6 leaves size 3, and
    // index 1 makes 5 the active one.
    if (versoes.size() == 1) {
        const qint64 id = acrescentaVersao(orcamento, QString(), nomeNovaVersao());
        copiaPlano(orcamento, 0, int(id));
    } else {
        orcamento.execute(db::Replacement::batch("the version before a deleted one becomes active"), QStringLiteral("UPDATE Planeamentos SET Ativo = ?"), {false});
        orcamento.execute(db::Replacement::batch("the version before a deleted one becomes active"), QStringLiteral("UPDATE Planeamentos SET Ativo = ? WHERE ID = ?"), {true, versoes[versoes.size() - 2].id});
    }
    t.commit();
    return feito;
}

// Only the chosen field is set, so a change made elsewhere to the other one does not get in the
// way.
db::SaveResult gravaCampoVersao(db::Database &orcamento, db::LoadedRecord &versao, bool campoRef, const QString &texto)
{
    versao.set(campoRef ? QStringLiteral("Ref") : QStringLiteral("Nome"), texto);
    return versao.save(orcamento);
}

} // namespace planning
