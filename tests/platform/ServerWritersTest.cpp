// Many workstations saving at once on the server, each its own records: the saves wait for one
// another and pass, as they do on a file, and none told saved is lost.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
        primeiro = servidorteste::tabelasDeEscritores(base, kEscritores, {QStringLiteral("Contagem")});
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

    // A save of r on minha in a thread of its own, begun while another user's transaction is open,
    // followed until the server shows it waiting for a lock (esperou) or it has ended; acaba
    // waits for its end.
    struct GravacaoAoLado
    {
        GravacaoAoLado(Database &base, Database &minha, LoadedRecord &r)
        {
            const qint64 sessao = minha.scalar(QStringLiteral("SELECT pg_catalog.pg_backend_pid()")).toLong();
            fio = std::thread([this, &minha, &r] {
                try {
                    gravada = r.save(minha);
                } catch (const DbError &e) {
                    recusa = e.text();
                }
                acabou = true;
            });
            for (int k = 0; k < 2000 && !acabou && !esperou; ++k) {
                esperou = base.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_locks WHERE pid = ? AND NOT granted"), {sessao}).toLong() > 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        void acaba() { fio.join(); }

        std::optional<SaveResult> gravada;
        QString recusa;
        std::atomic<bool> acabou{false};
        bool esperou = false;
        std::thread fio;
    };

    ServerAddress endereco;
    qint64 primeiro = 0;
    std::atomic<int> guardadas{0};
    std::atomic<int> ocupadas{0};
    std::atomic<int> outras{0};
};

// An editor's save of its own record, whose rows that go with it are found by a field without an
// index (as a guarantee's year is): the saves wait for one another's and none is refused.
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
    EXPECT_EQ(ocupadas.load(), 0) << "refused as busy";
    Database base = Database::openServer(endereco);
    int somadas = 0;
    for (Recordset r = base.openRecordset(QStringLiteral("SELECT Contagem FROM Obras")); !r.eof(); r.moveNext())
        somadas += int(r.value(0).toLong());
    EXPECT_EQ(somadas, guardadas.load()) << "told saved and not stored";
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Dias")).toLong(), guardadas.load());
}

// A save of several statements of an area's own, which reads what it finds by a field without
// an index: the saves wait for one another's and none is refused.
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
    EXPECT_EQ(ocupadas.load(), 0) << "refused as busy";
    Database base = Database::openServer(endereco);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Dias")).toLong(), guardadas.load());
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(DISTINCT Funcionario * 1000 + Dia) FROM Dias")).toLong(), guardadas.load());
}

// A save of a record another user is writing waits for that write and then meets it only where
// it wrote a field the save writes too: of other fields it passes at its first try, on what the
// other left; of the same field it is begun again, and finds the other's value in the way.
TEST_F(EscritoresServidor, ASaveMeetsAnotherWriteToTheRecordOnlyInTheFieldsItWrites)
{
    Database base = Database::openServer(endereco);
    base.addField(QStringLiteral("Obras"), FieldDef::longField(QStringLiteral("Visitas")));
    struct Caso
    {
        const char *daOutra; // the field the other user's write sets to 5
        int espera;          // the busy timeout: 0 refuses a save that would begin again
        SaveResult::Outcome esperado;
        qint64 visitas, contagem;
    };
    const Caso casos[] = {{"Contagem", 0, SaveResult::Outcome::Saved, 3, 5}, {"Visitas", 5000, SaveResult::Outcome::Conflict, 5, 0}};
    for (int i = 0; i < 2; ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.daOutra);
        const qint64 id = primeiro + i;
        Database outra = Database::openServer(endereco);
        Database minha = Database::openServer(endereco);
        std::optional<LoadedRecord> r = LoadedRecord::load(minha, QStringLiteral("Obras"), QStringLiteral("ID"), id, {QStringLiteral("Visitas")});
        r->set(QStringLiteral("Visitas"), 3);
        setBusyTimeoutForTests(c.espera);
        std::optional<SaveResult> gravada;
        QString recusa;
        {
            Transaction escrita(outra);
            outra.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET %1 = 5 WHERE ID = ?").arg(QLatin1String(c.daOutra)), {id});
            GravacaoAoLado g(base, minha, *r);
            escrita.commit();
            g.acaba();
            gravada = g.gravada;
            recusa = g.recusa;
        }
        setBusyTimeoutForTests(5000);
        ASSERT_TRUE(gravada) << qPrintable(recusa);
        EXPECT_EQ(gravada->outcome, c.esperado);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Visitas FROM Obras WHERE ID = ?"), {id}).toLong(), c.visitas);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Contagem FROM Obras WHERE ID = ?"), {id}).toLong(), c.contagem);
    }
}

// Another user's transaction that has read a record and not yet written it holds the database as
// a file's writer does: a save of the record's field waits for that transaction's commit and then
// finds what it wrote, never slipping its own write in between.
TEST_F(EscritoresServidor, ASaveWaitsForAnotherUsersTransactionThatReadTheRecordBeforeWritingIt)
{
    Database base = Database::openServer(endereco);
    Database outra = Database::openServer(endereco);
    Database minha = Database::openServer(endereco);
    std::optional<LoadedRecord> r = LoadedRecord::load(minha, QStringLiteral("Obras"), QStringLiteral("ID"), primeiro, {QStringLiteral("Contagem")});
    r->set(QStringLiteral("Contagem"), 3);
    std::optional<SaveResult> gravada;
    QString recusa;
    bool esperou = false;
    {
        Transaction escrita(outra);
        const qint64 lida = outra.scalar(QStringLiteral("SELECT Contagem FROM Obras WHERE ID = ?"), {primeiro}).toLong();
        GravacaoAoLado g(base, minha, *r);
        esperou = g.esperou;
        try {
            outra.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Contagem = ? WHERE ID = ?"), {lida + 5, primeiro});
            escrita.commit();
        } catch (const DbError &e) {
            ADD_FAILURE() << "the other user's write was refused: " << qPrintable(e.text());
        }
        g.acaba();
        gravada = g.gravada;
        recusa = g.recusa;
    }
    EXPECT_TRUE(esperou);
    ASSERT_TRUE(gravada) << qPrintable(recusa);
    EXPECT_EQ(gravada->outcome, SaveResult::Outcome::Conflict);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Contagem FROM Obras WHERE ID = ?"), {primeiro}).toLong(), 5);
}

// A transaction that also writes another firm database of the server (a schema beside its own)
// follows that one's writers too, by the layer's doing: the other database attached to the
// connection, or named by a statement of the transaction, in any of the ordinary ways a statement
// names a table. While another user's transaction writes there, it waits, and is refused as busy
// past the busy timeout; once that one has committed it passes.
TEST_F(EscritoresServidor, ATransactionThatAlsoWritesAnotherDatabaseWaitsForThatOnesWriters)
{
    const ServerAddress outroEndereco = servidorteste::esquemaProprio(QStringLiteral("escritoresoutra"));
    Database outraBase = Database::openServer(outroEndereco);
    servidorteste::tabelasDeEscritores(outraBase, 1, {QStringLiteral("Contagem")});
    const QString outra = Database::quoteIdentifier(outroEndereco.schema);
    struct Caso
    {
        const char *nome;
        bool anexada;
        QString lida; // read inside the transaction before its own write; empty: none
    };
    const Caso casos[] = {
        {"attached, its tables not named", true, {}},
        {"named after FROM", false, QStringLiteral("SELECT count(*) FROM %1.Obras").arg(outra)},
        {"named in a FROM's list", false, QStringLiteral("SELECT count(*) FROM Obras a, %1.Obras b WHERE a.ID = b.ID").arg(outra)},
        {"named after JOIN, in brackets", false,
         QStringLiteral("SELECT count(*) FROM Obras a WHERE EXISTS (SELECT 1 FROM Obras b INNER JOIN %1.\"obras\" c ON c.ID = b.ID)").arg(outra)},
        {"written by INSERT INTO", false, QStringLiteral("INSERT INTO %1.Obras (Contagem) VALUES (7)").arg(outra)},
    };
    setBusyTimeoutForTests(200);
    qint64 esperado = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Database minha = Database::openServer(endereco);
        if (c.anexada) {
            EXPECT_EQ(minha.attach(outroEndereco.toText(), QStringLiteral("outra")), outroEndereco.schema);
        }
        const auto grava = [&] {
            Transaction t(minha);
            if (c.lida.startsWith(QLatin1String("INSERT")))
                minha.execute(fixtureDoor(), c.lida);
            else if (!c.lida.isEmpty())
                minha.scalar(c.lida);
            minha.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET Contagem = Contagem + 1 WHERE ID = ?"), {primeiro});
            t.commit();
        };
        {
            Transaction escrita(outraBase);
            outraBase.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Contagem) VALUES (0)"));
            try {
                grava();
                ADD_FAILURE() << "written while another user's transaction wrote the other database";
            } catch (const DbError &e) {
                EXPECT_EQ(e.code(), ErrorCode::Busy) << qPrintable(e.text());
            }
            escrita.commit();
        }
        EXPECT_NO_THROW(grava());
        EXPECT_EQ(Database::openServer(endereco).scalar(QStringLiteral("SELECT Contagem FROM Obras WHERE ID = ?"), {primeiro}).toLong(), esperado++);
    }
    setBusyTimeoutForTests(5000);
}

// A save inside a caller's transaction is that transaction's part: its write goes with the
// caller's commit, and the save is told saved before.
TEST_F(EscritoresServidor, ASaveInsideACallersTransactionIsWrittenAtItsCommit)
{
    Database minha = Database::openServer(endereco);
    std::optional<LoadedRecord> r = LoadedRecord::load(minha, QStringLiteral("Obras"), QStringLiteral("ID"), primeiro, {QStringLiteral("Contagem")});
    r->set(QStringLiteral("Contagem"), 4);
    Transaction t(minha);
    EXPECT_TRUE(r->save(minha).saved());
    t.commit();
    EXPECT_EQ(Database::openServer(endereco).scalar(QStringLiteral("SELECT Contagem FROM Obras WHERE ID = ?"), {primeiro}).toLong(), 4);
}

} // namespace
