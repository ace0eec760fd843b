/*
 * Builds the example budget and the test price database into a temporary folder and checks the
 * finished files from outside. The checks open the files read-only with plain SQL, and the budget
 * is also costed by the pricing engine, so that wrong links between articles, activities and
 * resources show up as a zero cost or a cycle. A further case proves that an existing file
 * survives a refused creation, and a last one checks the file names by language number.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/exemplo/OrcamentoExemplo.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "storage/PropriedadesOrcamento.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class OrcamentoExemploTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        UsaEuros();
    }
    // Members are built before SetUp runs, so this object already exists when the texts and the
    // currency are changed.
    EstadoGlobalGuardado estado;
    TempDir pasta;
};

TEST_F(OrcamentoExemploTest, TheExampleIsAWholePricedHouse)
{
    const QString caminho = pasta.path(Exemplo::NomeOrcamentoExemplo(1));
    Exemplo::CriaOrcamentoExemplo(caminho);
    EXPECT_TRUE(CaminhoOrcamento.isEmpty()) << "the globals are left alone";

    db::Database o = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    auto conta = [&](const char *sql) { return o.scalar(QLatin1String(sql)).toLong(); };
    // Of the 67 priced lines counted below, 37 sit at level 2, so the other 30 are at other
    // levels. The lower bounds further down leave room for more resources and direct prices.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Artigos WHERE Bold <> 0 AND Capitulo = 0"), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Artigos WHERE Bold <> 0 AND Capitulo = 1"), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Artigos WHERE Bold = 0 AND Capitulo = 2"), 37);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Artigos WHERE Bold = 0"), 67);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Actividades"), 41);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT Tipo) FROM Recursos"), 5);
    EXPECT_GE(conta("SELECT COUNT(*) FROM Recursos"), 80);
    EXPECT_GE(conta("SELECT COUNT(*) FROM Artigos WHERE PrecoDirecto > 0"), 3);
    EXPECT_TRUE(o.hasTable(QStringLiteral("Medicoes")));
    EXPECT_TRUE(o.hasTable(QStringLiteral("Notas")));
    EXPECT_TRUE(o.hasField(QStringLiteral("Artigos"), QStringLiteral("distribuicao_recursos")));
    EXPECT_EQ(PropriedadesOrcamento::Ler(o, PropriedadesOrcamento::LinhaObra).toText(),
              QStringLiteral("Moradia unifamiliar de dois pisos (exemplo)"));

    // Every article has a price, no activity holds itself, and a house of this size comes to a
    // plausible sum.
    MotorPrecos motor(o, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    double total = 0;
    db::Recordset rs = o.openRecordset(QStringLiteral("SELECT ID, Art, PrecoDirecto, Margem, Quantidade FROM Artigos WHERE Bold = 0"));
    for (; !rs.eof(); rs.moveNext()) {
        // The stored direct price goes in beside the ID because some lines carry one; the cost
        // must be above zero either way.
        const double custo = motor.CustoArtigo(rs.value(0).toLong(), rs.value(2));
        EXPECT_GT(custo, 0) << rs.value(1).toText().toStdString();
        total += MotorPrecos::TotalLinha(rs.value(4).toDouble(), MotorPrecos::PrecoVenda(custo, rs.value(3).toDouble()));
    }
    // Asked after the loop, when the engine has costed all the unbolded lines.
    EXPECT_TRUE(motor.Ciclos().empty());
    EXPECT_GT(total, 150000);
    EXPECT_LT(total, 400000);
}

TEST_F(OrcamentoExemploTest, TheTestPriceDatabaseHoldsTheExamplesCompositions)
{
    const QString caminho = pasta.path(Exemplo::NomeBaseDadosTeste(1));
    Exemplo::CriaBaseDadosTeste(caminho);
    db::Database bd = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    EXPECT_EQ(bd.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades")).toLong(), 41);
    EXPECT_GT(bd.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv")).toLong(), 20);
    EXPECT_EQ(bd.scalar(QStringLiteral("SELECT Cabecalho FROM Notas")).toText().left(16), QStringLiteral("Exmos. Senhores:"));
}

TEST_F(OrcamentoExemploTest, AnExistingFileIsRefusedAndKept)
{
    const QString caminho = pasta.path(QStringLiteral("x.bvx"));
    {
        // The inner block destroys the QFile, which flushes and closes it, so the four bytes are
        // on disk before the creation is tried.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    EXPECT_THROW(Exemplo::CriaOrcamentoExemplo(caminho), db::DbError);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

TEST(OrcamentoExemplo, FileNamesFollowTheLanguage)
{
    EXPECT_EQ(Exemplo::NomeOrcamentoExemplo(4), QStringLiteral("Construction Exemple.bvx"));
    EXPECT_EQ(Exemplo::NomeBaseDadosTeste(4), QStringLiteral("Base de données - TEST.bdd"));
    EXPECT_EQ(Exemplo::NomeBaseDadosTeste(2), QStringLiteral("Database - TEST.bdd"));
    // A language number without a name gives an empty string instead of falling back to another
    // language.
    EXPECT_TRUE(Exemplo::NomeOrcamentoExemplo(5).isEmpty());
}

} // namespace
