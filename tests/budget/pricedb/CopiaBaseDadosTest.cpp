/*
 * Checks the copying of resources and activity trees from the price database into the budget. Each
 * test adds rows to the price database, runs the copy and then queries the budget. What the budget
 * already has under a name is reused, and the rest is added along with its group. The copy writes
 * inside a transaction opened by the caller, so a copy that throws is undone when that transaction
 * ends without a commit. Row counts of the budget's tables, taken before and after, show that
 * nothing was added.
 */
#include "budget/pricedb/CopiaBaseDados.h"
#include "support/Fixture.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/MotorPrecos.h"

#include "common/Globais.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"

#include <gtest/gtest.h>

namespace {

using namespace EscritaOrcamento;
using CopiaBaseDados::Destino;

// The budget fixture is a member, so it is in place before SetUp writes to either database.
class CopiaBaseDadosTest : public ::testing::Test
{
protected:
    // Prepares two groups in the price database: Pinturas, which the copy has to create in the
    // budget, and one that bears the name of a group the budget already has. They test the two
    // ways a group is resolved, since IDs differ between the databases and the name is the link.
    void SetUp() override
    {
        grupoBD = NovoGrupo(DbBaseDados, QStringLiteral("Pinturas"));
        grupoComum = NovoGrupo(DbBaseDados, DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {f.grupo}).toText());
    }
    // A table name cannot be bound as a parameter, so it is put into the SQL text; callers pass
    // fixed names.
    static qint64 conta(const char *tabela)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLong();
    }
    // One line of row counts such as "1,3,3,4,2", in the order of the list. Grupos must stay
    // first, because the re-budgeting test cuts off the first field. Only added or removed rows
    // show here; a changed value does not.
    static QString estado()
    {
        QStringList v;
        for (const char *t : {"Grupos", "Recursos", "Actividades", "ActvRecursos", "ActvActv"})
            v << QString::number(conta(t));
        return v.join(QLatin1Char(','));
    }
    // Leaving the group out, or passing 0, puts the resource in Pinturas.
    qint64 recursoBD(const QString &nome, double preco, qint64 grupo = 0)
    {
        return NovoRecurso(DbBaseDados, grupo ? grupo : grupoBD, Materiais, nome, QStringLiteral("l"), preco, QStringLiteral("02-02-2025"));
    }
    // Passes the activity's stored name along with its ID, so the copy looks for exactly what the
    // price database holds. The destination is the budget's base tables unless a test names
    // another set.
    qint64 copiaActividade(qint64 id, Destino destino = {DbOrcamento, TabelasOrcamento::Conjunto::Base})
    {
        const QString nome = DbBaseDados.scalar(QStringLiteral("SELECT Nome FROM Actividades WHERE ID = ?"), {id}).toText();
        return CopiaBaseDados::CopiaActividadeDaBaseDados(destino, DbBaseDados, id, grupoBD, nome, QStringLiteral("m2"));
    }

    FixtureOrcamento f;
    qint64 grupoBD = 0, grupoComum = 0;
};

// Case is ignored when names are compared, but blanks count. A match returns the budget's own ID
// and writes nothing; a miss adds a resource and resolves its group by name.
TEST_F(CopiaBaseDadosTest, AResourceIsMatchedByNameInAnyCaseButAsTypedOtherwise)
{
    const Destino destino{DbOrcamento, TabelasOrcamento::Conjunto::Base};
    // The budget's Cimento is reused unchanged, whatever the price database says of it.
    EXPECT_EQ(CopiaBaseDados::CopiaRecursoDaBaseDados(destino, DbBaseDados, 1, grupoBD, QStringLiteral("CIMENTO"),
                                                      QStringLiteral("t"), 99, QStringLiteral("x")),
              f.R1);
    // Not the 99 passed in the call: a match does not update the budget's price.
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {f.R1}).toDouble(), 1000);
    EXPECT_EQ(conta("Recursos"), 3);

    // A trailing blank is another name: a new resource, in a new group named as the price
    // database's, with the price as stored (escudos).
    const qint64 novo = CopiaBaseDados::CopiaRecursoDaBaseDados(destino, DbBaseDados, 0, grupoBD, QStringLiteral("Cimento "),
                                                                QStringLiteral("kg"), 1403.374, QStringLiteral("02-02-2025"));
    EXPECT_NE(novo, f.R1);
    db::Recordset rs = DbOrcamento.openRecordset(
        QStringLiteral("SELECT R.Nome, R.PrecoUnitario, R.Data, G.Nome FROM Recursos R INNER JOIN Grupos G ON R.Grupo = G.ID WHERE R.ID = ?"),
        {novo});
    // Stops here if the row is missing, as the reads below need a current record.
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toText(), QStringLiteral("Cimento "));
    // The price arrives with all its decimals, 1403.374, not rounded to cents.
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 1403.374);
    EXPECT_EQ(rs.value(2).toText(), QStringLiteral("02-02-2025"));
    EXPECT_EQ(rs.value(3).toText(), QStringLiteral("Pinturas"));
    // A group the budget already has by name is reused.
    const qint64 outro = CopiaBaseDados::CopiaRecursoDaBaseDados(destino, DbBaseDados, 0, grupoComum, QStringLiteral("Gesso"),
                                                                 QStringLiteral("kg"), 10, QString());
    // The call passed the group's ID from the price database; the stored one is the budget's ID
    // for the same name.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM Recursos WHERE ID = ?"), {outro}).toLong(), f.grupo);
}

// A shared sub-activity must be added once and linked from each parent, and the cost must follow
// the whole tree.
TEST_F(CopiaBaseDadosTest, AnActivityTreeIsCopiedOnceAndPricedAsInThePriceDatabase)
{
    // X holds 2 x Y and 1 x Z; Z holds 3 x Y again; Y holds the budget's Cimento and a new Tinta.
    const qint64 tinta = recursoBD(QStringLiteral("Tinta"), 50);
    // Lower case and a price of 7, so a copy that missed the match, or took this price over, would
    // change the cost computed at the end.
    const qint64 cimento = recursoBD(QStringLiteral("cimento"), 7);
    const qint64 y = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Pintura"), QStringLiteral("m2"));
    const qint64 z = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Primário"), QStringLiteral("m2"));
    const qint64 x = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Pintura completa"), QStringLiteral("m2"));
    RecursoEmActividade(DbBaseDados, y, tinta, 0.25);
    RecursoEmActividade(DbBaseDados, y, cimento, 2);
    ActividadeEmActividade(DbBaseDados, x, y, 2);
    ActividadeEmActividade(DbBaseDados, x, z, 1);
    ActividadeEmActividade(DbBaseDados, z, y, 3);

    // The caller owns the transaction, and the rows remain only because of the commit after the
    // copy.
    db::Transaction t(DbOrcamento);
    const qint64 copia = copiaActividade(x);
    t.commit();
    // The budget's 3 activities and the copies of X, Y and Z. Y is reached twice in the tree but
    // counted once.
    EXPECT_EQ(conta("Actividades"), 6);
    EXPECT_EQ(conta("Recursos"), 4); // Tinta only: Cimento is the budget's own
    // The 2 lines of the fixture and the 3 of this tree: X to Y, X to Z and Z to Y.
    EXPECT_EQ(conta("ActvActv"), 2 + 3);
    const qint64 yCopia = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Actividades WHERE Nome = 'Pintura'")).toLong();
    // Both X and Z point to the same copy of Y.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade2 = ?"), {yCopia}).toLong(), 2);
    // Y = 0.25 x 50 + 2 x 1000 (the budget's Cimento), X = 2 Y + 3 Y.
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    // Y costs 12.5 + 2000 = 2012.5. X takes 2 Y directly and 3 Y through Z, so 5 x 2012.5 =
    // 10062.5. With the price database's 7 for Cimento, Y would be only 26.5.
    EXPECT_DOUBLE_EQ(motor.CustoActividade(copia), 5 * (12.5 + 2000));

    // Copied again, it is found by name and nothing more is added.
    const QString antes = estado();
    // The same ID comes back, and the equal counts show that neither the sub-activities nor their
    // lines were added again.
    EXPECT_EQ(copiaActividade(x), copia);
    EXPECT_EQ(estado(), antes);
}

// The whole text the price database keeps beside an activity's shorter name comes with it.
TEST_F(CopiaBaseDadosTest, AnActivityBringsItsLongText)
{
    // Over 300 characters, so the first 100, used as the name below, cannot stand for the whole.
    const QString texto = QStringLiteral("Impermeabilização de cobertura plana com duas telas betuminosas %1").arg(QString(300, QLatin1Char('t')));
    const qint64 x = NovaActividade(DbBaseDados, grupoBD, texto.left(100), QStringLiteral("m2"));
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET TextoLongo = ? WHERE ID = ?"), {texto, x});
    // A sub-activity with no long text, to see what the copy stores when there is none.
    const qint64 y = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Primário"), QStringLiteral("m2"));
    ActividadeEmActividade(DbBaseDados, x, y, 1);

    db::Transaction t(DbOrcamento);
    const qint64 copia = copiaActividade(x);
    t.commit();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Actividades WHERE ID = ?"), {copia}).toText(), texto.left(100));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT TextoLongo FROM Actividades WHERE ID = ?"), {copia}).toText(), texto);
    // The missing text stays NULL and is not turned into an empty string.
    EXPECT_TRUE(DbOrcamento.scalar(QStringLiteral("SELECT TextoLongo FROM Actividades WHERE Nome = 'Primário'")).isNull());
}

// Two ways for a copy to stop halfway, a tree that contains itself and a write that the database
// rejects. Both leave by an exception, and the transaction undoes what was already added.
TEST_F(CopiaBaseDadosTest, ALoopOrAFailureMidwayLeavesTheBudgetAsItWas)
{
    const qint64 tinta = recursoBD(QStringLiteral("Tinta"), 50);
    const qint64 y = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Pintura"), QStringLiteral("m2"));
    const qint64 x = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Pintura completa"), QStringLiteral("m2"));
    RecursoEmActividade(DbBaseDados, y, tinta, 1);
    ActividadeEmActividade(DbBaseDados, x, y, 1);
    // Closes the loop: X holds Y and Y holds X. Following the lines without a check would not end.
    ActividadeEmActividade(DbBaseDados, y, x, 1);
    const QString antes = estado();
    {
        // The inner block ends the transaction without a commit, which rolls it back. The counts
        // must be taken after that block, not inside it.
        db::Transaction t(DbOrcamento);
        try {
            copiaActividade(x);
            FAIL() << "a loop was copied";
        } catch (const CopiaBaseDados::CicloNaBaseDados &c) {
            // The exception names the activity that was met again, here X, where the copy began.
            EXPECT_EQ(c.nome, QStringLiteral("Pintura completa"));
        }
    }
    EXPECT_EQ(estado(), antes);

    // A write the budget refuses after the activity was added (the file stands in for a full disk).
    const qint64 w = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Estuque"), QStringLiteral("m2"));
    RecursoEmActividade(DbBaseDados, w, recursoBD(QStringLiteral("Gesso"), 5), 1);
    // The trigger rejects only the resource Gesso, so the activity Estuque can be added first and
    // there is something to roll back.
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Recursos WHEN NEW.Nome = 'Gesso' "
                                             "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;"));
    {
        db::Transaction t(DbOrcamento);
        EXPECT_THROW(copiaActividade(w), std::exception);
    }
    // The earlier counts still serve, because everything added since then went into the price
    // database.
    EXPECT_EQ(estado(), antes);
}

// With the re-budgeting set as destination, the copy goes to the tables with the RO prefix. Groups
// are the exception: a new one is added to the base table as well.
TEST_F(CopiaBaseDadosTest, ReBudgetingFillsTheCopiesAndBothGroupTables)
{
    // The tables have to exist before the budget's data can be copied into them.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    const qint64 tinta = recursoBD(QStringLiteral("Tinta"), 50);
    const qint64 y = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Pintura"), QStringLiteral("m2"));
    RecursoEmActividade(DbBaseDados, y, tinta, 2);
    const QString antes = estado();
    db::Transaction t(DbOrcamento);
    const qint64 copia = copiaActividade(y, {DbOrcamento, TabelasOrcamento::Conjunto::TrabalhosMais});
    t.commit();
    // Cuts off the count of Grupos, which rises by the new Pinturas, and compares the other four
    // tables.
    EXPECT_EQ(estado().section(QLatin1Char(','), 1), antes.section(QLatin1Char(','), 1)); // base set untouched
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROActividades WHERE ID = ?"), {copia}).toText(), QStringLiteral("Pintura"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM RORecursos WHERE Nome = 'Tinta'")).toLong(), 1);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ROActvRecursos WHERE Actividade = ?"), {copia}).toLong(), 1);
    const qint64 grupo = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Grupos WHERE Nome = 'Pinturas'")).toLong();
    // An ID of 0 would mean the group is missing from the base table, and the lookup below would
    // then prove nothing.
    ASSERT_GT(grupo, 0);
    // Looked up by the base table's ID, so the group must have the same ID in both tables.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROGrupos WHERE ID = ?"), {grupo}).toText(), QStringLiteral("Pinturas"));
}

} // namespace
