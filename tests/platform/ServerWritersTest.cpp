// Many workstations saving at once on the server, each its own records: the saves wait for one
// another and pass, as they do on a file, and none told saved is lost.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace db;

constexpr int kEscritores = 16;
constexpr int kGravacoes = 40; // a writer's

class EscritoresServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        endereco = servidorteste::esquemaProprio(QStringLiteral("escritores"));
        Database base = Database::openServer(endereco);
        TableDef obras;
        obras.name = QStringLiteral("Obras");
        obras.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::longField(QStringLiteral("Contagem"))};
        obras.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        base.createTable(obras);
        // A day's entries by employee, found by a field without an index, as a register's are.
        TableDef dias;
        dias.name = QStringLiteral("Dias");
        dias.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::longField(QStringLiteral("Funcionario")),
                       FieldDef::longField(QStringLiteral("Dia"))};
        dias.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        base.createTable(dias);
        for (int w = 0; w < kEscritores; ++w)
            base.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Contagem) VALUES (0)"));
        primeiro = base.scalar(QStringLiteral("SELECT min(ID) FROM Obras")).toLong();
    }

    // Runs kEscritores writers, each on a connection of its own, each saving kGravacoes times with
    // grava(its database, its number, the save's number): what was told saved, refused as busy,
    // and refused otherwise.
    template <typename Grava>
    void corre(Grava grava)
    {
        std::vector<Database> ligacoes;
        for (int w = 0; w < kEscritores; ++w)
            ligacoes.push_back(Database::openServer(endereco));
        std::vector<std::thread> fios;
        for (int w = 0; w < kEscritores; ++w)
            fios.emplace_back([&, w] {
                for (int k = 0; k < kGravacoes; ++k) {
                    try {
                        if (grava(ligacoes[std::size_t(w)], w, k))
                            ++guardadas;
                        else
                            ++outras;
                    } catch (const DbError &e) {
                        ++(e.code() == ErrorCode::Busy ? ocupadas : outras);
                    }
                }
            });
        for (std::thread &f : fios)
            f.join();
    }

    ServerAddress endereco;
    qint64 primeiro = 0;
    std::atomic<int> guardadas{0};
    std::atomic<int> ocupadas{0};
    std::atomic<int> outras{0};
};

// An editor's save of its own record, whose rows that go with it are found by a field without an
// index (as a guarantee's year is): the save is begun again whole when the server ended it for
// another's write.
TEST_F(EscritoresServidor, SavesOfDifferentRecordsAllPassAndNoneIsLost)
{
    corre([&](Database &minha, int w, int k) {
        std::optional<LoadedRecord> r = LoadedRecord::load(minha, QStringLiteral("Obras"), QStringLiteral("ID"), primeiro + w,
                                                           {QStringLiteral("Contagem")});
        r->set(QStringLiteral("Contagem"), r->loaded(QStringLiteral("Contagem")).toLong() + 1);
        return r->save(minha, {}, [&](Database &db, const Value &) {
                    if (db.scalar(QStringLiteral("SELECT ID FROM Dias WHERE Funcionario = ? AND Dia = ?"), {w, k}).isNull())
                        db.execute(NewRecord(), QStringLiteral("INSERT INTO Dias (Funcionario, Dia) VALUES (?, ?)"), {w, k});
                })
            .saved();
    });
    EXPECT_EQ(outras.load(), 0);
    EXPECT_LT(ocupadas.load() * 100, kEscritores * kGravacoes) << ocupadas.load() << " refused as busy";
    Database base = Database::openServer(endereco);
    int somadas = 0;
    for (Recordset r = base.openRecordset(QStringLiteral("SELECT Contagem FROM Obras")); !r.eof(); r.moveNext())
        somadas += int(r.value(0).toLong());
    EXPECT_EQ(somadas, guardadas.load()) << "told saved and not stored";
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Dias")).toLong(), guardadas.load());
}

// A save of several statements of an area's own, which reads what it finds by a field without
// an index: begun again whole when the server ended it for another's write.
TEST_F(EscritoresServidor, AnAreasTransactionOfDifferentEmployeesIsBegunAgainWholeAndNoneIsLost)
{
    corre([&](Database &minha, int w, int k) {
        return retryingWriteConflicts(minha, [&] {
            Transaction t(minha);
            if (!minha.scalar(QStringLiteral("SELECT ID FROM Dias WHERE Funcionario = ? AND Dia = ?"), {w, k}).isNull())
                return false;
            minha.execute(NewRecord(), QStringLiteral("INSERT INTO Dias (Funcionario, Dia) VALUES (?, ?)"), {w, k});
            t.commit();
            return true;
        });
    });
    EXPECT_EQ(outras.load(), 0);
    EXPECT_LT(ocupadas.load() * 100, kEscritores * kGravacoes) << ocupadas.load() << " refused as busy";
    Database base = Database::openServer(endereco);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Dias")).toLong(), guardadas.load());
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(DISTINCT Funcionario * 1000 + Dia) FROM Dias")).toLong(), guardadas.load());
}

} // namespace
