/*
 * Checks how a budget file gets its planning tables and how whole plans are copied inside it.
 * garanteTabelas adds what is missing and returns the names of what it added; copiaPlano copies
 * one plan's set of tables to another number, with TabelasPlano giving the names for each number.
 * The tests work on the orcamento database of the fixture, change it through SQL or schema calls,
 * and then read back definitions, rows or the raw file. Most tests of rows call preparaPlano
 * first, because the tables must exist before chapters, subtasks and links can be added.
 */
#include "planning/FixturePlano.h"

#include "platform/db/RowReader.h"
#include "storage/EsquemaFicheiros.h"
#include "support/Fixture.h"

using planning::TabelasPlano;

namespace {

// Turns each field into one line of text, so that a failed comparison shows which field differs
// and in what. The list is left unsorted because field order is part of what is compared; names
// are lowered so that case is not.
QStringList planoCampos(const db::TableDef &def)
{
    QStringList r;
    for (const db::FieldDef &f : def.fields)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(f.name.toLower(), db::fieldTypeName(f.type))
                 .arg(f.effectiveSize())
                 .arg(f.required)
                 .arg(db::toDebugString(f.defaultValue));
    return r;
}

QStringList planoIndices(const db::TableDef &def)
{
    QStringList r;
    // Only the column list of an index is compared. The order of columns within an index counts,
    // the order of the indexes does not, hence the sort below.
    for (const db::IndexDef &i : def.indexes)
        r << i.fields.join(QLatin1Char(',')).toLower();
    r.sort();
    return r;
}

} // namespace

class PlanTablesTest : public FixturePlano
{
protected:
    // Every plan table stands as the description has it, fields in order.
    void esperaDescricao()
    {
        for (const db::TableDef &t : EsquemaFicheiros::TabelasPlaneamento()) {
            const std::optional<db::TableDef> def = orcamento.tableDef(t.name);
            // ASSERT guards the dereference below, but it leaves only this helper: the calling
            // test goes on after a missing table.
            ASSERT_TRUE(def) << t.name.toStdString();
            EXPECT_EQ(planoCampos(*def), planoCampos(t)) << t.name.toStdString();
            EXPECT_EQ(planoIndices(*def), planoIndices(t)) << t.name.toStdString();
        }
    }

    qint64 linhas(const QString &tabela) { return orcamento.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(orcamento.quotedTable(tabela))).toLong(); }
};

TEST_F(PlanTablesTest, ANewBudgetGetsTheSixTablesAndTheArticlesPlanningFieldsOnce)
{
    // A new budget is made with the articles' planning fields; only the six tables are missing.
    const QStringList seisTabelas({"SubTarefas", "RecursosPlaneamento", "TarefasRecursos", "Sucessoras", "ComprasPlaneamento",
                                   "TarefasCompras"});
    // The returned list is compared in order, so the sequence in which tables are created is fixed
    // here too.
    EXPECT_EQ(planning::garanteTabelas(orcamento), seisTabelas);
    esperaDescricao();

    // A budget from before the plan lacks the fields too: they are added after the tables.
    for (const char *campo : {"datainicio", "duracao", "datainiciomaistarde", "distribuicao_pagamentos", "distribuicao_recursos"})
        orcamento.execute(fixtureDoor(), QStringLiteral("ALTER TABLE Artigos DROP COLUMN %1").arg(QLatin1String(campo)));
    orcamento.execute(fixtureDoor(), QStringLiteral("DROP TABLE Sucessoras"));
    EXPECT_EQ(planning::garanteTabelas(orcamento),
              QStringList({"Sucessoras", "Artigos.datainicio", "Artigos.duracao", "Artigos.datainiciomaistarde",
                           "Artigos.distribuicao_pagamentos", "Artigos.distribuicao_recursos"}));
    esperaDescricao();

    // What the plan relies on, spelled out: links by either end, flags never Null, the counter.
    const db::TableDef sucessoras = *orcamento.tableDef(QStringLiteral("sucessoras"));
    EXPECT_EQ(planoIndices(sucessoras), QStringList({"sucessora,sucessora_subtarefa", "tarefa,tarefa_subtarefa"}));
    EXPECT_EQ(sucessoras.fields.front().type, db::FieldType::Counter);
    // Both flags are left out of the insert, so the false read next can only come from the column
    // default. The update after it must throw because the flag is required.
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Sucessoras (tarefa, sucessora, tipo, valor) VALUES (1, 2, 'CI', '0d')"));
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT tarefa_subtarefa FROM Sucessoras")), db::Value(false));
    EXPECT_THROW(orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Sucessoras SET sucessora_subtarefa = NULL")), db::DbError);
    EXPECT_EQ(orcamento.tableDef(QStringLiteral("Artigos"))->field(QStringLiteral("duracao"))->type, db::FieldType::Long);

    // A second call on a complete budget has to report nothing and write nothing, so calling it
    // again costs no change to the file.
    const qint64 antes = orcamento.totalChanges();
    EXPECT_TRUE(planning::garanteTabelas(orcamento).isEmpty());
    EXPECT_EQ(orcamento.totalChanges(), antes);
}

TEST_F(PlanTablesTest, AnOlderBudgetGetsWhatItLacksAndKeepsItsRows)
{
    preparaPlano();
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo) VALUES ('Grua', 4)"));
    // An older plan: no purchases, no links, assignments without their permanent flag.
    orcamento.dropTable(QStringLiteral("ComprasPlaneamento"));
    orcamento.dropTable(QStringLiteral("TarefasCompras"));
    orcamento.dropTable(QStringLiteral("Sucessoras"));
    db::TableDef antiga = *orcamento.tableDef(QStringLiteral("TarefasRecursos"));
    // The last field is permanente, as the check on fields.back() further down confirms. Taking it
    // off and rebuilding gives the table its older shape before the row goes in.
    antiga.fields.pop_back();
    orcamento.rebuildTable(antiga);
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, recurso, quantidade, tarefa_subtarefa) VALUES (7, 1, 3, 1)"));

    // Missing tables are reported by name alone and come before missing fields, which are reported
    // as table.field.
    EXPECT_EQ(planning::garanteTabelas(orcamento),
              QStringList({"Sucessoras", "ComprasPlaneamento", "TarefasCompras", "TarefasRecursos.permanente"}));
    esperaDescricao();
    EXPECT_EQ(orcamento.tableDef(QStringLiteral("TarefasRecursos"))->fields.back().name, QStringLiteral("permanente"));
    db::RowReader r(orcamento, QStringLiteral("SELECT tarefa, quantidade, tarefa_subtarefa, permanente FROM TarefasRecursos"));
    ASSERT_TRUE(r.next());
    // The row written before the upgrade keeps its 7, 3 and true, and the added permanente reads
    // false.
    EXPECT_EQ(r.toLong(0), 7);
    EXPECT_EQ(r.toLong(1), 3);
    EXPECT_TRUE(r.toBool(2));
    EXPECT_FALSE(r.toBool(3));
    EXPECT_EQ(linhas(QStringLiteral("RecursosPlaneamento")), 1);
}

TEST_F(PlanTablesTest, ALockedBudgetIsLeftAsItIs)
{
    // The lock is a property stored in the budget itself, so it still holds after the file is
    // closed and opened again below.
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    EXPECT_TRUE(planning::garanteTabelas(orcamento).isEmpty());
    EXPECT_FALSE(orcamento.hasTable(QStringLiteral("SubTarefas")));
    orcamento.close();
    // The bytes are read only while the database is closed, here and at the end, so that the
    // comparison sees the file at rest and not a connection's pending state.
    const QByteArray antes = bytes();
    orcamento = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    EXPECT_TRUE(planning::garanteTabelas(orcamento).isEmpty());
    orcamento.close();
    EXPECT_EQ(bytes(), antes);
}

TEST_F(PlanTablesTest, EachPlanHasItsOwnTableNames)
{
    // Number 0 is the live plan and uses the plain names. Any higher number puts PT in front and
    // the number behind, so 12 turns Artigos into PTArtigos12; a negative one throws.
    const TabelasPlano vivo = TabelasPlano::doPlaneamento(0);
    EXPECT_EQ(vivo.todas(), QStringList({"Artigos", "SubTarefas", "Sucessoras", "RecursosPlaneamento", "TarefasRecursos",
                                       "ComprasPlaneamento", "TarefasCompras"}));
    const TabelasPlano versao = TabelasPlano::doPlaneamento(12);
    EXPECT_EQ(versao.todas(), QStringList({"PTArtigos12", "PTSubTarefas12", "PTSucessoras12", "PTRecursosPlaneamento12",
                                         "PTTarefasRecursos12", "PTComprasPlaneamento12", "PTTarefasCompras12"}));
    EXPECT_THROW(TabelasPlano::doPlaneamento(-1), db::DbError);
}

TEST_F(PlanTablesTest, APlanVersionIsAWholeCopyWhoseNewRowsGetNewIds)
{
    preparaPlano();
    const IdNo a = capitulo(1, QStringLiteral("Estrutura"), QDate(2024, 3, 4), 5);
    const IdNo s = subtarefa(a.id, QStringLiteral("Cofragem"), QDate(2024, 3, 4), 3);
    const IdNo b = capitulo(1, QStringLiteral("Alvenarias"), QDate(2024, 3, 11), 10);
    const qint64 l = ligacao(a, b, QStringLiteral("CI"), QStringLiteral("2d"));
    // A deleted row leaves a gap the copy keeps.
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {b.id});
    const IdNo c = capitulo(1, QStringLiteral("Acabamentos"));

    // The link still names the deleted chapter b, and it is copied as it stands: its row is found
    // below under the same id with its 2d.
    planning::copiaPlano(orcamento, 0, 1);
    for (const QString &t : TabelasPlano::doPlaneamento(0).todas()) {
        const QString copia = QStringLiteral("PT%1%2").arg(t).arg(1);
        ASSERT_TRUE(orcamento.hasTable(copia)) << copia.toStdString();
        EXPECT_EQ(orcamento.tableDef(copia)->fields.size(), orcamento.tableDef(t)->fields.size()) << copia.toStdString();
        EXPECT_EQ(linhas(copia), linhas(t)) << copia.toStdString();
    }
    EXPECT_EQ(data(QStringLiteral("PTSubTarefas1"), QStringLiteral("datainicio"), s.id), QDate(2024, 3, 4));
    EXPECT_EQ(campo(QStringLiteral("PTSucessoras1"), QStringLiteral("valor"), l), db::Value("2d"));
    EXPECT_EQ(campo(QStringLiteral("PTArtigos1"), QStringLiteral("Descricao"), c.id), db::Value("Acabamentos"));

    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PTArtigos1 (Ordem, Descricao, Bold) VALUES (99, 'Novo', 1)"));
    // The copy must go on numbering above the ids it took over; a new row that reused one would be
    // mistaken for the copied row.
    EXPECT_GT(orcamento.lastInsertId(), c.id);
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PTSubTarefas1 (Subtarefa, IDArtigo) VALUES ('Nova', ?)"), {a.id});
    EXPECT_GT(orcamento.lastInsertId(), s.id);

    // A version copied from a version, and a stale copy made over from the live plan.
    planning::copiaPlano(orcamento, 1, 2);
    // Version 2 takes the extra rows of version 1 with it, which shows that the source was the
    // version and not the live plan.
    EXPECT_EQ(linhas(QStringLiteral("PTArtigos2")), linhas(QStringLiteral("PTArtigos1")));
    planning::copiaPlano(orcamento, 0, 1);
    EXPECT_EQ(linhas(QStringLiteral("PTArtigos1")), linhas(QStringLiteral("Artigos")));
    // Version 1 had two subtasks after the insert of Nova. Back at one, the copy has replaced the
    // old rows instead of adding to them.
    EXPECT_EQ(linhas(QStringLiteral("PTSubTarefas1")), 1);
}

TEST_F(PlanTablesTest, AFailedCopyLeavesTheFileAsItWas)
{
    preparaPlano();
    capitulo(1, QStringLiteral("Estrutura"));
    planning::copiaPlano(orcamento, 0, 1);
    // Version 1 was copied without subtasks. With this row in the live plan, a copy that stopped
    // halfway could leave 1 in PTSubTarefas1 instead of 0.
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO SubTarefas (Subtarefa, IDArtigo) VALUES ('Nova', 1)"));
    orcamento.dropTable(QStringLiteral("TarefasCompras"));
    const QStringList antes = orcamento.tableNames();

    EXPECT_THROW(planning::copiaPlano(orcamento, 0, 1), db::DbError);
    // Version 3 does not exist yet, so the table names compared below also show that no PT table
    // with a 3 is left behind.
    EXPECT_THROW(planning::copiaPlano(orcamento, 0, 3), db::DbError);
    // Version 1 was made before TarefasCompras was dropped and is complete; the refusal here is
    // for a plan copied onto itself.
    EXPECT_THROW(planning::copiaPlano(orcamento, 1, 1), db::DbError);
    EXPECT_EQ(orcamento.tableNames(), antes);
    EXPECT_EQ(linhas(QStringLiteral("PTSubTarefas1")), 0);
}
