/*
 * Checks the ABC curve, which ranks the resources and direct price categories of a budget by cost
 * and classes them by their running share of the total. One test feeds costs straight to Ordena
 * and Classifica; the others write articles to the fixture database and read the curve with Le.
 * Articles, prices and links go in before Le, whose result is then examined row by row. The set of
 * tables to read is passed to Le as an argument.
 */
#include "budget/engine/CurvaABC.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureResumo.h"

#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace EscritaOrcamento;
using Classe = CurvaABC::Classe;

// The fixture budget emptied of articles: its resources and categories stay, used by nothing.
class CurvaABCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ModoReorcamentacao = false;
        // The fixture's own articles would add rows and change every share, so each test starts
        // with none and its percentages follow from what it adds.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    }
    void TearDown() override { ModoReorcamentacao = false; }

    // Adds an article without components or direct price; the counter gives each one its own place
    // in the order.
    qint64 artigo(double quantidade)
    {
        Artigo a;
        a.ordem = ++m_ordem;
        a.quantidade = quantidade;
        return NovoArtigo(DbOrcamento, a);
    }
    // A resource at euros, used once by an article of quantity 1.
    qint64 recursoUsado(const QString &nome, double euros)
    {
        // The price is given in euros and stored in escudos. With quantity 1 in the article and 1
        // in the link, the cost of the row equals the price.
        const qint64 r = NovoRecurso(DbOrcamento, f.grupo, 0, nome, QStringLiteral("un"), euros * DivisorMoeda, QString());
        RecursoEmArtigo(DbOrcamento, artigo(1), r, 1);
        return r;
    }
    static std::vector<Classe> classes(const CurvaABC &c)
    {
        std::vector<Classe> v;
        for (const CurvaABC::Linha &l : c.Linhas())
            v.push_back(l.classe);
        return v;
    }

    RegionalPortugues regional;
    FixtureOrcamento f;
    int m_ordem = 0;
};

TEST_F(CurvaABCTest, SharesOfTheRealCostsGiveTheClasses)
{
    // Costs in escudos of euro prices: the shares of exactly 80 % and 95 % keep their class
    // though the sums are not exact in binary.
    struct Caso
    {
        std::vector<double> euros;
        std::vector<Classe> classes;
        int nA;
    };
    // The class depends on the running share including the row itself: up to 80 % is A, up to 95 %
    // is B, the rest C. 50, 30, 15, 5 run to 50, 80, 95 and 100, giving A, A, B, C. A first row of
    // 90 % is already B, and a single row stands at 100 %, so C. The last case is out of order and
    // needs the sort: 80, 95, 100.
    const Caso casos[] = {
        {{50, 30, 15, 5}, {Classe::A, Classe::A, Classe::B, Classe::C}, 2},
        {{90, 10}, {Classe::B, Classe::C}, 0},
        {{7}, {Classe::C}, 0},
        {{15, 80, 5}, {Classe::A, Classe::B, Classe::C}, 1},
    };
    for (const Caso &caso : casos) {
        std::vector<CurvaABC::Linha> linhas;
        double total = 0;
        for (std::size_t i = 0; i < caso.euros.size(); ++i) {
            CurvaABC::Linha l;
            l.id = qint64(i) + 1;
            l.custo = caso.euros[i] * 200.482;
            total += l.custo;
            linhas.push_back(l);
        }
        // Sorting comes first, because Classifica adds up the shares in the order of the rows.
        CurvaABC::Ordena(linhas);
        CurvaABC::Classifica(linhas, total);
        std::vector<Classe> obtidas;
        int nA = 0;
        for (const CurvaABC::Linha &l : linhas) {
            obtidas.push_back(l.classe);
            nA += l.classe == Classe::A;
        }
        EXPECT_EQ(obtidas, caso.classes) << caso.euros.size() << " rows from " << caso.euros.front();
        EXPECT_EQ(nA, caso.nA);
    }
}

TEST_F(CurvaABCTest, ReadsUsedResourcesAndCategoriesMostExpensiveFirst)
{
    recursoUsado(QStringLiteral("Quinze"), 15);
    const qint64 cinquenta = recursoUsado(QStringLiteral("Cinquenta"), 50);
    recursoUsado(QStringLiteral("Cinco"), 5);
    // A category used by a line of 30 euros, and one whose only article has quantity 0.
    Artigo a;
    a.ordem = 90;
    a.quantidade = 1.0;
    a.precoDirecto = 30 * DivisorMoeda;
    a.tipoPrecoDirecto = f.categoria;
    NovoArtigo(DbOrcamento, a);
    const qint64 parada = NovoPrecoDirecto(DbOrcamento, QStringLiteral("Parada"));
    // The same record is used again with its price of 30 euros still in it; quantity 0 makes the
    // cost 0.
    a.ordem = 91;
    a.quantidade = 0.0;
    a.tipoPrecoDirecto = parada;
    NovoArtigo(DbOrcamento, a);
    // Unused, or used at no price: no row.
    NovoRecurso(DbOrcamento, f.grupo, 0, QStringLiteral("Solto"), QStringLiteral("un"), 500, QString());
    recursoUsado(QStringLiteral("Gratis"), 0);

    const CurvaABC c = CurvaABC::Le(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    // The costs are 50, 30, 15, 5 and 0 euros, 100 in all. The category at quantity 0 keeps a row,
    // while the unused resource and the free one have none.
    ASSERT_EQ(c.Linhas().size(), 5u);
    EXPECT_EQ(c.Linhas()[0].id, cinquenta);
    EXPECT_EQ(c.Linhas()[0].nomeGrupo, DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {f.grupo}).toText());
    EXPECT_TRUE(c.Linhas()[1].precoDirecto);
    EXPECT_EQ(c.Linhas()[4].id, parada);
    EXPECT_EQ(c.Linhas()[4].custo, 0.0);
    // The running shares are 50, 80, 95, 100 and 100 %, so the row of cost 0 at the end is classed
    // C as well.
    EXPECT_EQ(classes(c), (std::vector<Classe>{Classe::A, Classe::A, Classe::B, Classe::C, Classe::C}));
    // NRegistos counts the class A rows, NRegistosTotais the classed ones.
    EXPECT_EQ(c.NRegistos(), 2);
    EXPECT_EQ(c.NRegistosTotais(), 5);
    EXPECT_NEAR(c.Total(), 100 * DivisorMoeda, 1e-6);
}

TEST_F(CurvaABCTest, QuantityUsedFollowsEveryNestingLevel)
{
    db::Database &o = DbOrcamento;
    const qint64 r = NovoRecurso(o, f.grupo, 1, QStringLiteral("Pedreiro"), QStringLiteral("h"), 1, QString());
    const qint64 aa = NovaActividade(o, f.grupo, QStringLiteral("AA"), QStringLiteral("un"));
    const qint64 bb = NovaActividade(o, f.grupo, QStringLiteral("BB"), QStringLiteral("un"));
    const qint64 cc = NovaActividade(o, f.grupo, QStringLiteral("CC"), QStringLiteral("un"));
    ActividadeEmActividade(o, aa, bb, 3);
    ActividadeEmActividade(o, bb, cc, 4);
    RecursoEmActividade(o, cc, r, 5);
    const qint64 art = artigo(10);
    ActividadeEmArtigo(o, art, aa, 2);
    // Directly in the same article too: the two uses add up.
    RecursoEmArtigo(o, art, r, 0.5);

    const CurvaABC c = CurvaABC::Le(o, TabelasOrcamento::Conjunto::Base);
    ASSERT_EQ(c.Linhas().size(), 1u);
    // The quantities multiply down the chain, 10 x 2 x 3 x 4 x 5 = 1200, and the direct use adds
    // 10 x 0.5 = 5, so the one row shows 1205.
    EXPECT_DOUBLE_EQ(c.Linhas()[0].quantidade, 10.0 * 2 * 3 * 4 * 5 + 5);
}

TEST_F(CurvaABCTest, ZeroTotalGivesNoClasses)
{
    // A category used at quantity 0 is the only row: the total is 0 and nothing is classed.
    Artigo a;
    a.ordem = 1;
    a.quantidade = 0.0;
    a.precoDirecto = 100.0;
    a.tipoPrecoDirecto = f.categoria;
    NovoArtigo(DbOrcamento, a);
    const CurvaABC c = CurvaABC::Le(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    ASSERT_EQ(c.Linhas().size(), 1u);
    // A share of a zero total cannot be worked out, so the row is listed without a class and both
    // counts stay 0 although there is one row.
    EXPECT_EQ(c.Linhas()[0].classe, Classe::Nenhuma);
    EXPECT_EQ(c.NRegistos(), 0);
    EXPECT_EQ(c.NRegistosTotais(), 0);
}

TEST_F(CurvaABCTest, ReBudgetingReadsTheCopiesButGroupsFromGrupos)
{
    const qint64 r = recursoUsado(QStringLiteral("Tijolo"), 10);
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    // Price and group name are changed after the copy, so the two sets differ: 10 euros in the
    // base tables, 40 in the re-budgeting ones. The new group name is written to Grupos alone, so
    // finding it in the re-budgeting curve shows where it was read.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE RORecursos SET PrecoUnitario = ? WHERE ID = ?"), {40 * DivisorMoeda, r});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Grupos SET Nome = 'Alvenarias' WHERE ID = ?"), {f.grupo});
    const CurvaABC base = CurvaABC::Le(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    const CurvaABC ro = CurvaABC::Le(DbOrcamento, TabelasOrcamento::Conjunto::Reorcamentacao);
    ASSERT_EQ(base.Linhas().size(), 1u);
    ASSERT_EQ(ro.Linhas().size(), 1u);
    EXPECT_NEAR(base.Linhas()[0].custo, 10 * DivisorMoeda, 1e-6);
    EXPECT_NEAR(ro.Linhas()[0].custo, 40 * DivisorMoeda, 1e-6);
    EXPECT_EQ(ro.Linhas()[0].nomeGrupo, QStringLiteral("Alvenarias"));
}

} // namespace
