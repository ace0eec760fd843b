/*
 * Runs the SQL behind the fixture windows. Apart from the loaded record's own save, a write hands
 * the database a door that says what kind of write it is. Some doors are made in the call; others
 * are built before main and reached as a constant, a static member, a pointer or a registry entry.
 * Functions using those depend on this unit's initialisers having run.
 */
#include "layout/CaminhadaSala.h"

#include "platform/db/Database.h"
#include "platform/db/Doors.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"

#include <functional>
#include <map>
#include <vector>

namespace CaminhadaSala {

void acrescentaLinha(db::Database &db, const QString &descricao)
{
    db.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Linhas (Descricao) VALUES (?)"), {descricao});
}

void defineEstado(db::Database &db, db::LoadedRecord &registo, int estado)
{
    registo.set(QStringLiteral("Estado"), estado);
    registo.save(db);
}

void renomeia(db::Database &db, qint64 id, const QString &nome)
{
    db.execute(db::Replacement::batch("a name the user typed for the chosen row"),
               QStringLiteral("UPDATE Linhas SET Nome = ? WHERE ID = ?"), {nome, id});
}

void mudaGrupo(db::Database &db, const QString &grupo, qint64 desde, qint64 ate)
{
    // Built in two pieces, so no single literal holds the whole statement.
    QString sql = QStringLiteral("UPDATE Linhas ");
    sql += QStringLiteral("SET Grupo = ? WHERE ID BETWEEN ? AND ?");
    db.execute(db::Replacement::upkeep("the rows' group, recomputed"), sql, {grupo, desde, ate});
}

void retiraMapa(db::Database &db, qint64 id)
{
    constexpr auto kTabela = "Mapas";
    // A table name cannot be a bound parameter, so it is put into the text; the id is bound.
    db.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(QLatin1String(kTabela)), {id});
}

double conta(db::Database &db)
{
    // Row count and values go into one sum: two rows worth 3 and 4 give 2 + 7 = 9.
    double total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas")).toDouble();
    for (db::Recordset rs = db.openRecordset(QStringLiteral("SELECT Valor FROM Linhas")); !rs.eof(); rs.moveNext())
        total += rs.value(0).toDouble();
    return total;
}

namespace {

const db::Replacement kSalaArquiva = db::Replacement::batch("the rows the user chose, filed away");

struct SalaPortas
{
    static const db::Replacement limpeza;
};
const db::Replacement SalaPortas::limpeza = db::Replacement::upkeep("the filed rows' totals, cleared");

const std::map<QString, std::function<void(db::Database &)>> kSalaComandos = {
    {QStringLiteral("retira"),
     [](db::Database &db) { db.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Linhas WHERE ID = ?"), {1}); }},
};

// Set by the registrar's constructor, not by what builds the pointer itself (nothing does: it starts
// null).
const db::WriteDoor *salaPortaRegistada = nullptr;

struct SalaRegisto
{
    SalaRegisto()
    {
        // Static, so the door outlives the constructor and the pointer kept to it stays valid.
        static const db::Replacement porta = db::Replacement::upkeep("the rows' order, renumbered");
        salaPortaRegistada = &porta;
    }
};
const SalaRegisto salaRegisto;

std::vector<const db::WriteDoor *> &salaRegistoPortas()
{
    // Built on the first call, so it exists whenever an initialiser registers a door.
    static std::vector<const db::WriteDoor *> portas;
    return portas;
}
const db::Replacement salaPortaEsquece = db::Replacement::upkeep("the filed rows, forgotten");
// The comma expression lets push_back run as an initialiser. The door is defined above it because
// objects in a unit are built in order.
[[maybe_unused]] const bool salaEsqueceRegistada = (salaRegistoPortas().push_back(&salaPortaEsquece), true);

} // namespace

void arquiva(db::Database &db)
{
    db.execute(kSalaArquiva, QStringLiteral("UPDATE Linhas SET Arquivada = 1 WHERE Escolhida = 1"));
}

void limpa(db::Database &db)
{
    db.execute(SalaPortas::limpeza, QStringLiteral("UPDATE Linhas SET Total = NULL WHERE Arquivada = 1"));
}

void comanda(db::Database &db, const QString &comando)
{
    kSalaComandos.at(comando)(db);
}

void renumera(db::Database &db)
{
    // Needs the pointer that salaRegisto's constructor sets; until then it is null.
    db.execute(*salaPortaRegistada, QStringLiteral("UPDATE Linhas SET Ordem = ID"));
}

void esquece(db::Database &db)
{
    // One door is registered, so front is salaPortaEsquece; the registry must not be empty here.
    db.execute(*salaRegistoPortas().front(), QStringLiteral("DELETE FROM Linhas WHERE Arquivada = 1"));
}

namespace {

class CaminhadaMargens : public Operacao
{
public:
    explicit CaminhadaMargens(double margem) : m_margem(margem) {}
    void corre(db::Database &db) override
    {
        // A margin of 0.1 gives a factor of 1.1, so a cost of 50 becomes a price of 55.
        db.execute(db::Replacement::batch("the margin the user applies to every line"),
                   QStringLiteral("UPDATE Linhas SET Preco = Custo * ?"), {1.0 + m_margem});
    }

private:
    double m_margem;
};

} // namespace

std::unique_ptr<Operacao> margens(double margem)
{
    return std::make_unique<CaminhadaMargens>(margem);
}

} // namespace CaminhadaSala
