/*
 * Checks that TabelasPlaneamento::Verifica creates whichever planning tables a database lacks,
 * fills them with the standard catalogue and returns the names of those it made. Each test works
 * on a fresh database file, so row counts start from nothing. Calling Verifica again on a complete
 * database returns an empty list, and a failed call must leave no new table behind.
 */
#include "app/FixtureApp.h"

#include "app/startup/TabelasPlaneamento.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

namespace {

qint64 planeamentoLinhas(db::Database &base, const QString &tabela)
{
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + base.quotedTable(tabela)).toLong();
}

} // namespace

class PlaneamentoTest : public ::testing::Test
{
protected:
    void SetUp() override { base = db::Database::create(pasta.path(QStringLiteral("p.bdd"))); }
    // Declared before base so that it is destroyed after it: the database closes before its folder
    // is removed.
    TempDir pasta;
    db::Database base;
};

TEST_F(PlaneamentoTest, AnEmptyDatabaseGetsTheWholeCatalogue)
{
    EXPECT_EQ(TabelasPlaneamento::Verifica(base).size(), 4);
    EXPECT_EQ(planeamentoLinhas(base, QStringLiteral("RecursosPlaneamento")), 19);
    EXPECT_EQ(planeamentoLinhas(base, QStringLiteral("EquipasPlaneamento")), 9);
    EXPECT_EQ(planeamentoLinhas(base, QStringLiteral("EqRec")), 10) << "the row that repeated the first is gone";
    EXPECT_EQ(planeamentoLinhas(base, QStringLiteral("ComprasPlaneamento")), 0);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT tipo FROM RecursosPlaneamento WHERE descricao = ?"), {db::Value("Grua")}).toLong(), 4);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT ID FROM RecursosPlaneamento WHERE descricao = ?"), {db::Value("Betoneira")}).toLong(), 19);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM EqRec WHERE equipa = 1 AND recurso = 4")).toLong(), 1);
    // Resource 19 is the "Betoneira" looked up above, so this ties a crew's row to the catalogue's
    // IDs.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT quantidade FROM EqRec WHERE equipa = 2 AND recurso = 19")).toLong(), 1);
    EXPECT_TRUE(TabelasPlaneamento::Verifica(base).isEmpty()) << "a second run adds nothing";
}

TEST_F(PlaneamentoTest, EachMissingTableIsMadeOnItsOwnAndUserRowsStay)
{
    TabelasPlaneamento::Verifica(base);
    // One of the 19 rows goes, so the 18 counted later show that the catalogue was not refilled.
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM RecursosPlaneamento WHERE ID = 1"));
    base.dropTable(QStringLiteral("EqRec"));
    base.dropTable(QStringLiteral("ComprasPlaneamento"));

    EXPECT_EQ(TabelasPlaneamento::Verifica(base), (QStringList{"EqRec", "ComprasPlaneamento"}));
    EXPECT_EQ(planeamentoLinhas(base, QStringLiteral("RecursosPlaneamento")), 18);
    // The crews' make-up names resources by ID: beside an edited catalogue it starts empty.
    EXPECT_EQ(planeamentoLinhas(base, QStringLiteral("EqRec")), 0);
}

TEST_F(PlaneamentoTest, AFailureLeavesTheDatabaseAsItWas)
{
    // This table already exists with just an ID, so the failure has to come from the view holding
    // EqRec's name. Neither of the tables checked below may remain after it, whatever order they
    // are made in.
    base.createTable(db::TableDef{QStringLiteral("EquipasPlaneamento"), {db::FieldDef::counter(QStringLiteral("ID"))}, {}});
    base.execute(fixtureDoor(), QStringLiteral("CREATE VIEW EqRec AS SELECT 1 AS x")); // a name taken by something else
    EXPECT_ANY_THROW(TabelasPlaneamento::Verifica(base));
    EXPECT_FALSE(base.hasTable(QStringLiteral("RecursosPlaneamento")));
    EXPECT_FALSE(base.hasTable(QStringLiteral("ComprasPlaneamento")));
}
