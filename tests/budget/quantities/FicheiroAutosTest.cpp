/*
 * Checks how a quantity file is created from the open budget and how article lines are appended to
 * it, from that budget or from another one on disk. The code under test works through shared
 * globals: DbOrcamento and CaminhoOrcamento stand for the open budget, CaminhoAutos for the target
 * file. FixtureOrcamento therefore comes first in every test, and CaminhoAutos is set before an
 * append. Results are read back through a separate read-only connection, so the assertions see
 * what reached the file.
 */
#include "budget/quantities/FicheiroAutos.h"
#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "platform/db/Recordset.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Quantity and price stay db::Value because a chapter line has a null price, which a double could
// not tell from 0.
struct LinhaAutos
{
    qint64 ordem;
    QString art;
    db::Value quantidade;
    db::Value preco;
};

// Reads in ID order, that is in the order of insertion, so the tests can address lines by
// position.
std::vector<LinhaAutos> linhasAutos(const QString &caminho)
{
    db::Database autos = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    std::vector<LinhaAutos> out;
    db::Recordset rs = autos.openRecordset(
        QStringLiteral("SELECT Ordem, Art, Quantidade, PrecoUnitario FROM Artigos ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0).toLong(), rs.value(1).toText(), rs.value(2), rs.value(3)});
    return out;
}

TEST(FicheiroAutos, ANewFileHoldsTheTwoTablesAndTheBudgetsProperties)
{
    FixtureOrcamento f;
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Moradia"));
    const QString caminho = f.pasta(QStringLiteral("Novo.aut"));
    BasesDeDados::CriarFicheiroAutos(caminho);

    db::Database autos = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    EXPECT_EQ(autos.tableNames().size(), 2);
    const auto artigos = autos.tableDef(QStringLiteral("Artigos"));
    ASSERT_TRUE(artigos);
    // Nine fields come before Auto1 at index 9, a hundred run from there to Selecao50 at 108, and
    // Obs closes the table: 9 + 100 + 1 = 110.
    EXPECT_EQ(artigos->fields.size(), 110u);
    EXPECT_EQ(artigos->fields[9].name, QStringLiteral("Auto1"));
    EXPECT_EQ(artigos->fields[108].name, QStringLiteral("Selecao50"));
    EXPECT_EQ(artigos->fields[109].name, QStringLiteral("Obs"));
    EXPECT_EQ(autos.scalar(QStringLiteral("SELECT COUNT(*) FROM Propriedades")).toLong(), 16);
    EXPECT_EQ(autos.scalar(QStringLiteral("SELECT Dados FROM Propriedades ORDER BY ID")).toText(), QStringLiteral("Moradia"));
    EXPECT_EQ(autos.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong(), 0);

    // A second creation on the same path must throw instead of replacing the file.
    EXPECT_THROW(BasesDeDados::CriarFicheiroAutos(caminho), db::DbError);
}

TEST(FicheiroAutos, AppendingTheBudgetStoresTheExactPricesShownAndShiftsALaterCopy)
{
    FixtureOrcamento f;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 1.23456 WHERE ID = ?"), {f.art3});
    // With no path set, the append derives one from the budget's path, swapping its last three
    // characters for "aut", and creates the file.
    CaminhoAutos.clear();
    BasesDeDados::AdicionarDadosOrcamento();
    const QString esperado = f.caminho().left(f.caminho().size() - 3) + QStringLiteral("aut");
    EXPECT_EQ(CaminhoAutos, esperado);
    ASSERT_TRUE(QFileInfo::exists(esperado));

    BasesDeDados::AdicionarDadosOrcamento();
    const auto linhas = linhasAutos(esperado);
    ASSERT_EQ(linhas.size(), 8u);
    const double precos[] = {496.30, 327.34, 19.95};
    for (int copia = 0; copia < 2; ++copia) {
        // Each copy has four lines, so the second starts at index 4 and its Ordem runs from 5 to
        // 8.
        const LinhaAutos *l = &linhas[std::size_t(copia) * 4];
        EXPECT_EQ(l[0].ordem, 1 + copia * 4);
        EXPECT_EQ(l[3].ordem, 4 + copia * 4);
        EXPECT_TRUE(l[0].preco.isNull()) << "a chapter line has no price";
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(l[i + 1].preco.toDouble(), precos[i] * 200.482) << l[i + 1].art.toStdString();
        // The open budget's quantity is rounded to four decimals: 1.23456 becomes 1.2346.
        EXPECT_DOUBLE_EQ(l[3].quantidade.toDouble(), 1.2346);
    }
}

TEST(FicheiroAutos, AppendingAnotherBudgetKeepsItsQuantitiesAndTheOpenBudget)
{
    FixtureOrcamento f;
    const QString outro = f.pasta(QStringLiteral("Outro.bvx"));
    DbOrcamento.backupTo(outro);
    {
        db::Database o = db::Database::open(outro);
        o.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 1.23456, Margem = 1 WHERE ID = ?"), {f.art3});
    }
    CaminhoAutos = f.pasta(QStringLiteral("Medicoes.aut"));
    BasesDeDados::CriarFicheiroAutos(CaminhoAutos);
    const QString aberto = CaminhoOrcamento;
    BasesDeDados::AdicionarDadosOutroOrcamento(outro);

    EXPECT_EQ(CaminhoOrcamento, aberto);
    EXPECT_EQ(DbOrcamento.path(), aberto);
    const auto linhas = linhasAutos(CaminhoAutos);
    ASSERT_EQ(linhas.size(), 4u);
    // Unlike the open budget's append, this one keeps all five decimals.
    EXPECT_DOUBLE_EQ(linhas[3].quantidade.toDouble(), 1.23456);
    // 3200 x 1 / 200.482 = 15.9615... shown as 15.96.
    EXPECT_DOUBLE_EQ(linhas[3].preco.toDouble(), 15.96 * 200.482);
}

TEST(FicheiroAutos, AppendingToAMissingFileFromAnotherBudgetChangesNothing)
{
    FixtureOrcamento f;
    CaminhoAutos = f.pasta(QStringLiteral("NaoExiste.aut"));
    // The source is the fixture's own budget, which exists, so the failure comes from the absent
    // target.
    EXPECT_THROW(BasesDeDados::AdicionarDadosOutroOrcamento(f.caminho()), db::DbError);
    EXPECT_FALSE(QFileInfo::exists(CaminhoAutos));
    EXPECT_EQ(CaminhoOrcamento, f.caminho());
}

} // namespace
