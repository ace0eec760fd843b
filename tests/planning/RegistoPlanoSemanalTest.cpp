/*
 * Tests the store of the weekly plan's two tables, PlanoSemanasA and PlanoSemanaB, in the budget
 * database. They follow a row's life: the tables are created where missing, a week is loaded, and
 * rows are inserted or updated by ID. Most tests go through a store without a site; the last uses
 * one bound to a site and shows how its reads, writes and table creation differ. Contents are set
 * up and checked directly in the database, so the store is not its own witness.
 */
#include "FixturePlanoSemanal.h"

#include "platform/db/DbError.h"
#include "storage/EsquemaFicheiros.h"
#include "support/Fixture.h"

namespace {

using planosemanal::RegistoPlanoSemanal;
using Tabela = RegistoPlanoSemanal::Tabela;

class WeeklyPlanStoreTest : public FixturePlanoSemanal
{
protected:
    // Builds a new store on each call, bound to no site and with the policy under which
    // criaTabelasEmFalta creates tables.
    RegistoPlanoSemanal loja() { return RegistoPlanoSemanal(DbOrcamento, std::nullopt, RegistoPlanoSemanal::PoliticaEsquema::TabelasDoOrcamento); }
};

TEST_F(WeeklyPlanStoreTest, BudgetGetsBothTablesWithTheirFieldsInOrderAndNoRows)
{
    RegistoPlanoSemanal l = loja();
    EXPECT_FALSE(l.temTabelas());
    l.criaTabelasEmFalta();
    ASSERT_TRUE(l.temTabelas());
    QStringList a{"ID", "Obra", "Data", "Ordem", "Descricao"};
    // The second number runs fastest: a11, a12, a13, a21 and so on to a83, 24 fields in all. The
    // order counts, because the names are compared as a list.
    for (int k = 1; k <= 8; ++k)
        for (int t = 1; t <= 3; ++t)
            a << QStringLiteral("a%1%2").arg(k).arg(t);
    a << "Observacoes" << "Importado" << "Resultado";
    for (int k = 1; k <= 8; ++k)
        a << QStringLiteral("a%1c").arg(k);
    const QStringList b{"ID", "Obra", "Data", "Ordem", "Descricao", "Local", "a1", "a2", "a3", "a4", "a5",
                        "Equipa", "Observacoes", "ppc", "ppcobs"};
    for (const auto &[tabela, campos] : {std::pair{QStringLiteral("PlanoSemanasA"), a}, std::pair{QStringLiteral("PlanoSemanaB"), b}}) {
        SCOPED_TRACE(tabela.toStdString());
        const std::optional<db::TableDef> def = DbOrcamento.tableDef(tabela);
        ASSERT_TRUE(def);
        QStringList nomes;
        for (const db::FieldDef &f : def->fields) {
            nomes << f.name;
            // Required with a default of false, so a row inserted without its marks reads as
            // unmarked and not as null.
            if (f.type == db::FieldType::Boolean) {
                EXPECT_TRUE(f.required) << f.name.toStdString();
                EXPECT_EQ(f.defaultValue, db::Value(false)) << f.name.toStdString();
            }
        }
        EXPECT_EQ(nomes, campos);
        EXPECT_EQ(def->fields[0].type, db::FieldType::Counter);
        EXPECT_EQ(def->field(QStringLiteral("Ordem"))->type, db::FieldType::Long);
        // The date is a text field; the rows hold it as 03-03-2025.
        EXPECT_EQ(def->field(QStringLiteral("Data"))->effectiveSize(), 255);
        const db::IndexDef *id = def->index(QStringLiteral("ID"));
        ASSERT_TRUE(id);
        EXPECT_TRUE(id->primary);
        EXPECT_EQ(conta(tabela), 0);
    }
    // A file holding one of the two gets the other only.
    DbOrcamento.dropTable(QStringLiteral("PlanoSemanaB"));
    // This row shows that the surviving table is left alone: had it been created afresh, the count
    // below would be 0.
    linhaA(dia(3), 2, {{"Descricao", "Fica"}});
    l.criaTabelasEmFalta();
    EXPECT_TRUE(l.temTabelas());
    EXPECT_EQ(conta(QStringLiteral("PlanoSemanasA")), 1);
}

TEST_F(WeeklyPlanStoreTest, LoadsOneWeekInOrdemThenIdOrderWithoutWriting)
{
    comTabelas();
    // Inserted before another row with the same Ordem 5, so the lower ID must decide between them.
    // The row with Ordem 2 goes in third and must still come out first.
    const qint64 segundo = linhaA(dia(3), 5, {{"Descricao", "Segunda"}, {"a12", true}, {"a3c", 2}, {"Resultado", 1}});
    const qint64 primeiro = linhaA(dia(3), 5, {{"Descricao", "Primeira"}});
    linhaA(dia(3), 2, {{"Descricao", "Antes"}, {"Importado", true}});
    linhaA(dia(10), 1, {{"Descricao", "Outra semana"}});
    linhaB(dia(3), 3, {{"Descricao", "Betonar"}, {"a1", true}, {"a3", true}, {"ppc", "100%"}});
    linhaB(dia(3), 4, {{"Descricao", "Cofrar"}});
    // Rows another version wrote may hold no result and no reason.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET ppc = NULL, ppcobs = NULL WHERE Descricao = 'Cofrar'"));
    // The whole file's content is kept, to show at the end that loading, even of a week without
    // rows, changes no byte.
    const QByteArray antes = orcamento->conteudo();

    const planosemanal::LinhasSemana s = loja().carregaSemana(dia(3));
    ASSERT_EQ(s.antevisao.size(), 3u);
    EXPECT_EQ(s.antevisao[0].descricao, QStringLiteral("Antes"));
    EXPECT_TRUE(s.antevisao[0].importado);
    EXPECT_EQ(s.antevisao[1].id, segundo);
    EXPECT_EQ(s.antevisao[2].id, primeiro);
    // marca takes the numbers as they stand in the field name, a12 being (1, 2), whereas cores
    // counts from 0, so a3c is cores[2].
    EXPECT_TRUE(s.antevisao[1].marca(1, 2));
    EXPECT_FALSE(s.antevisao[1].marca(1, 1));
    EXPECT_EQ(s.antevisao[1].cores[2], 2);
    EXPECT_EQ(s.antevisao[1].cores[0], std::nullopt);
    EXPECT_EQ(s.antevisao[1].resultado, 1);
    EXPECT_EQ(s.antevisao[2].resultado, std::nullopt);
    ASSERT_EQ(s.plano.size(), 2u);
    EXPECT_EQ(s.plano[0].dias, (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(s.plano[0].ppc, QStringLiteral("100%"));
    // A null stays apart from an empty text: it comes back as no value.
    EXPECT_EQ(s.plano[1].ppc, std::nullopt);
    EXPECT_EQ(s.plano[1].ppcobs, std::nullopt);
    // A week without rows is an ordinary empty result, not an error.
    EXPECT_TRUE(loja().carregaSemana(dia(17)).antevisao.empty());
    EXPECT_EQ(orcamento->conteudo(), antes);
}

TEST_F(WeeklyPlanStoreTest, WritesByIdOnlyTheFieldsGivenAndCreatesABlankRowOnTheFirstWrite)
{
    comTabelas();
    RegistoPlanoSemanal l = loja();
    // Without an ID the store inserts a row for the week with Ordem 7 and returns its new ID,
    // which later writes need.
    const qint64 id = l.escreveLinha(Tabela::Plano, std::nullopt, dia(3), 7, {{"ppc", "0%"}, {"ppcobs", ""}});
    EXPECT_EQ(campo("PlanoSemanaB", id, "Data").toText(), QStringLiteral("03-03-2025"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "Ordem").toLong(), 7);
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppc").toText(), QStringLiteral("0%"));
    // No empty texts in these tables: a blank stands for nothing.
    for (const char *texto : {"ppcobs", "Descricao", "Local", "Equipa", "Observacoes"})
        EXPECT_EQ(campo("PlanoSemanaB", id, texto).toText(), QStringLiteral(" ")) << texto;
    EXPECT_FALSE(campo("PlanoSemanaB", id, "a3").toBool());
    // The site is the exception to the blanks: a store bound to none leaves it null.
    EXPECT_TRUE(campo("PlanoSemanaB", id, "Obra").isNull());

    // Changed behind the store's back, so that a write of ppc which also rewrote the other fields
    // would be noticed.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET Descricao = 'Alvenaria' WHERE ID = ?"), {id});
    // For an existing row the Ordem passed is ignored: 99 goes in and the row keeps 7.
    EXPECT_EQ(l.escreveLinha(Tabela::Plano, id, dia(3), 99, {{"ppc", "100%"}}), id);
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppc").toText(), QStringLiteral("100%"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "Descricao").toText(), QStringLiteral("Alvenaria"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "Ordem").toLong(), 7);

    const qint64 a = l.escreveLinha(Tabela::Antevisao, std::nullopt, dia(3), 2, {{"Descricao", "Estruturas:"}});
    EXPECT_FALSE(campo("PlanoSemanasA", a, "a83").toBool());
    EXPECT_EQ(campo("PlanoSemanasA", a, "Observacoes").toText(), QStringLiteral(" "));
    EXPECT_EQ(campo("PlanoSemanasA", a, "Descricao").toText(), QStringLiteral("Estruturas:"));

    // A row another user deleted meanwhile is reported, and nothing is written.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB WHERE ID = ?"), {id});
    // An ID that is gone must not turn into an insert, hence the count of 0 after the exception.
    EXPECT_THROW(l.escreveLinha(Tabela::Plano, id, dia(3), 7, {{"ppc", "0%"}}), db::DbError);
    EXPECT_EQ(conta(QStringLiteral("PlanoSemanaB")), 0);
    // A field the table does not have never reaches the SQL text.
    EXPECT_THROW(l.escreveLinha(Tabela::Plano, std::nullopt, dia(3), 7, {{"ppc = 1; --", "x"}}), db::DbError);
}

TEST_F(WeeklyPlanStoreTest, ASitesStoreReadsAndWritesItsOwnSiteOnly)
{
    comTabelas();
    // The two rows share week and Ordem and differ in their site, so the filter on Obra alone
    // decides which is loaded.
    linhaB(dia(3), 2, {{"Obra", "OB1"}, {"Descricao", "Da obra"}});
    linhaB(dia(3), 2, {{"Obra", "OB2"}, {"Descricao", "De outra"}});
    RegistoPlanoSemanal obra(DbOrcamento, QStringLiteral("OB1"), RegistoPlanoSemanal::PoliticaEsquema::Existentes);
    const planosemanal::LinhasSemana s = obra.carregaSemana(dia(3));
    ASSERT_EQ(s.plano.size(), 1u);
    EXPECT_EQ(s.plano[0].descricao, QStringLiteral("Da obra"));
    // Even an empty list of fields creates the row, and the store fills in its own site.
    const qint64 id = obra.escreveLinha(Tabela::Plano, std::nullopt, dia(3), 3, {});
    EXPECT_EQ(campo("PlanoSemanaB", id, "Obra").toText(), QStringLiteral("OB1"));
    // Its tables are the other database's upkeep's business.
    DbOrcamento.dropTable(QStringLiteral("PlanoSemanasA"));
    // Under the Existentes policy this call leaves the dropped table missing, where the budget's
    // store would create it.
    obra.criaTabelasEmFalta();
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("PlanoSemanasA")));
}

} // namespace
