/*
 * Prices a small fixture budget with the engine and compares the results with sums worked out by
 * hand in escudos. Costs run upwards, from resource prices into activities, from sub-activities
 * into their parents, and from both into articles. The engine can load the whole budget or read on
 * demand, so many figures are asked of both readings and one checks the other. Where a test
 * changes stored rows it does so before building the engine, except at the end, where a link is
 * added under a live one.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/MotorPrecos.h"

#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace {

using Leitura = MotorPrecos::Leitura;

// The reading mode is the parameter, so each TEST_P body runs once per mode. GoogleTest builds a
// new object for each run, which gives it a fixture of its own and keeps one run's changed rows
// from the next.
class MotorPrecosTest : public ::testing::TestWithParam<Leitura>
{
protected:
    FixtureOrcamento f;
};

TEST_P(MotorPrecosTest, PricesNestedActivitiesAndArticlesFromTheStoredRows)
{
    // The sums rest on the fixture's composition: C is 2 x R1 (1000) + 1 x R3 (400) = 2400, B is
    // one R2 (2500) + 3 x C = 9700, and A is 0.5 x R1 + 2 x B = 19900.
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, GetParam());
    EXPECT_DOUBLE_EQ(motor.CustoProprioActividade(f.C), 2400);
    EXPECT_DOUBLE_EQ(motor.CustoActividade(f.C), 2400);
    // The own cost stops at the activity's resources, while the full cost goes down through the
    // sub-activities. B shows the difference: 2500 against 9700.
    EXPECT_DOUBLE_EQ(motor.CustoProprioActividade(f.B), 2500);
    EXPECT_DOUBLE_EQ(motor.CustoActividade(f.B), 2500 + 3 * 2400);
    EXPECT_DOUBLE_EQ(motor.CustoActividade(f.A), 500 + 2 * 9700);
    EXPECT_DOUBLE_EQ(motor.CustoArtigo(f.art1, 0.0), 4 * 19900);
    // A direct price is added to the composition and does not replace it: 50000 + one R2 at 2500.
    // A null Value, as for art3 below, adds nothing.
    EXPECT_DOUBLE_EQ(motor.CustoArtigo(f.art2, 50000.0), 52500);
    EXPECT_DOUBLE_EQ(motor.CustoArtigo(f.art3, db::Value()), 2400 + 800);
    EXPECT_DOUBLE_EQ(motor.CustoArtigo(f.capitulo, db::Value()), 0);
    EXPECT_TRUE(motor.Ciclos().empty());
}

TEST_P(MotorPrecosTest, SalePricesAndLineTotalsInEurosToTheCent)
{
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, GetParam());
    // 79600 x 1.25 / 200.482 = 496.3039..., 52500 x 1.25 / 200.482 = 327.3361..., 3200 x 1.25 / 200.482 = 19.9519...
    const double p1 = MotorPrecos::PrecoVenda(motor.CustoArtigo(f.art1, 0.0), 1.25);
    const double p2 = MotorPrecos::PrecoVenda(motor.CustoArtigo(f.art2, 50000.0), 1.25);
    const double p3 = MotorPrecos::PrecoVenda(motor.CustoArtigo(f.art3, db::Value()), 1.25);
    EXPECT_DOUBLE_EQ(p1, 496.30);
    EXPECT_DOUBLE_EQ(p2, 327.34);
    EXPECT_DOUBLE_EQ(p3, 19.95);
    // The line total multiplies the unit price already rounded to the cent: 10 x 496.30 = 4963.00,
    // where the unrounded price would give 4963.04. Rounding only at the end would break the
    // agreement between quantity, price and total as printed.
    EXPECT_DOUBLE_EQ(MotorPrecos::TotalLinha(10, p1), 4963.00);
    EXPECT_DOUBLE_EQ(MotorPrecos::TotalLinha(2.5, p2), 818.35);
    EXPECT_DOUBLE_EQ(MotorPrecos::TotalLinha(3, p3), 59.85);
}

// A composition line whose resource was removed, or names none, adds nothing: the whole load
// finds the resources apart from the lines, as a single article's reading joins them.
TEST_P(MotorPrecosTest, ALineWhoseResourceIsGoneAddsNothing)
{
    // With R3 gone, C falls to 2 x 1000 = 2000, B to 2500 + 6000 = 8500 and A to 500 + 17000 =
    // 17500. The seven units of a null resource then leave art1 at exactly 4 x 17500.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos WHERE ID = ?"), {f.R3});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, NULL, 7)"),
                        {f.art1});
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, GetParam());
    EXPECT_DOUBLE_EQ(motor.CustoProprioActividade(f.C), 2000);
    EXPECT_DOUBLE_EQ(motor.CustoActividade(f.A), 500 + 2 * (2500 + 3 * 2000));
    EXPECT_DOUBLE_EQ(motor.CustoArtigo(f.art1, 0.0), 4 * 17500);
    // art3 loses R3 twice, the 800 on its own line and the 400 inside C, so 3200 becomes 2000.
    EXPECT_DOUBLE_EQ(motor.CustoArtigo(f.art3, db::Value()), 2000);
}

INSTANTIATE_TEST_SUITE_P(BothReadings, MotorPrecosTest, ::testing::Values(Leitura::Completa, Leitura::APedido),
                         [](const ::testing::TestParamInfo<Leitura> &i) {
                             // This text becomes part of the test's name, where GoogleTest takes
                             // letters, digits and underscores, so the two values must also give
                             // different names.
                             return std::string(i.param == Leitura::Completa ? "Completa" : "APedido");
                         });

TEST(MotorPrecos, OneArticleOnItsOwnCostsExactlyWhatTheWholeLoadGives)
{
    FixtureOrcamento f;
    MotorPrecos tudo(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::Completa);
    for (qint64 artigo : {f.art1, f.art2, f.art3}) {
        // A new engine for each article, so nothing read for the one before can help it to the
        // right answer.
        MotorPrecos so(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::APedido);
        // EXPECT_EQ and not EXPECT_DOUBLE_EQ: the two readings must agree to the last bit, with no
        // rounding tolerance between them.
        EXPECT_EQ(so.CustoComposicaoArtigo(artigo), tudo.CustoComposicaoArtigo(artigo));
    }
}

// Rows typed in by hand or brought from elsewhere may carry any ID: a resource, an activity and
// an article far beyond the others, or below zero, price as the autonumbered ones do, and the
// articles met before them keep what they had.
TEST(MotorPrecos, IdsFarApartOrBelowZeroPriceAsTheOthers)
{
    // The three new rows take neighbouring IDs: resource 5000001, activity 5000002 and article
    // 5000000 in the first turn, and -2, -1 and -3 in the second. The fixture is built inside the
    // loop, so the turns do not see each other's rows.
    for (const qint64 longe : {qint64(5000000), qint64(-3)}) {
        SCOPED_TRACE(longe);
        FixtureOrcamento f;
        const auto executa = [](const char *sql, const db::Params &valores) {
            DbOrcamento.execute(fixtureDoor(), QString::fromLatin1(sql), valores);
        };
        executa("INSERT INTO Recursos (ID, Grupo, Tipo, Nome, Unidade, PrecoUnitario) VALUES (?, ?, 1, 'Longe', 'kg', 7.5)",
                {longe + 1, f.grupo});
        executa("INSERT INTO Actividades (ID, Grupo, Nome, Unidade) VALUES (?, ?, 'Longe', 'un')", {longe + 2, f.grupo});
        // The far activity costs 4 x 7.5 = 30, the figure used in the sums below.
        executa("INSERT INTO ActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, 4)", {longe + 2, longe + 1});
        executa("INSERT INTO Artigos (ID, Ordem, Art, Descricao) VALUES (?, 9, '9', 'Longe')", {longe});
        executa("INSERT INTO ArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 2)", {longe, longe + 2});
        executa("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 3)", {longe, longe + 1});
        // An ordinary article also holds the far activity, so art1 must come to 79600 + 5 x 30 =
        // 79750 and not lose what it had.
        executa("INSERT INTO ArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 5)", {f.art1, longe + 2});

        MotorPrecos tudo(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::Completa);
        EXPECT_EQ(tudo.CustoArtigo(longe, db::Value()), 2 * 30 + 3 * 7.5);
        EXPECT_EQ(tudo.CustoArtigo(f.art1, 0.0), 4 * 19900 + 5 * 30);
        // The list also holds a chapter without composition and, in the first turn, 5000007, an ID
        // that no row was given. Both readings must answer such an ID alike.
        for (qint64 artigo : {f.art1, f.art2, f.art3, f.capitulo, longe, longe + 7}) {
            MotorPrecos so(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::APedido);
            EXPECT_EQ(tudo.CustoComposicaoArtigo(artigo), so.CustoComposicaoArtigo(artigo)) << "article " << artigo;
        }
    }
}

TEST(MotorPrecos, ADescendantReachedByTwoPathsIsCountedOncePerPath)
{
    FixtureOrcamento f;
    // D holds C too: A = 0.5 x R1 + 2 x B + 1 x D, D = 1 x C.
    const qint64 d = EscritaOrcamento::NovaActividade(DbOrcamento, f.grupo, QStringLiteral("D"), QStringLiteral("un"));
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, d, f.C, 1);
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.A, d, 1);
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::Completa);
    // C counts 2 x 3 times through B and once more through D, seven in all, so A comes to 22300. A
    // search that skipped any activity already seen would lose the last 2400.
    EXPECT_DOUBLE_EQ(motor.CustoActividade(f.A), 500 + 2 * 9700 + 2400);
}

// Gives the newest link only when called straight after the insert, before another link is stored.
qint64 ultimaLigacao()
{
    return DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM ActvActv")).toLong();
}

// A -> B -> C -> A, closed either by a new link C -> A or, the link A -> B made again after it,
// by A -> B. Whatever activity or article the pricing starts from, the loop loses the link with
// the highest ID, and an engine asked for one thing gives what the whole load gives.
TEST(MotorPrecos, ALoopLosesItsHighestLinkWhateverActivityItIsEnteredFrom)
{
    // The fields a, b and c are the full costs expected of A, B and C once the loop has lost its
    // link.
    struct Caso
    {
        const char *nome;
        bool refazAB;
        double a, b, c;
    };
    // In the second case the link A -> B is dropped, so A falls to 500, C becomes 2400 + 500 =
    // 2900 and B becomes 2500 + 3 x 2900 = 11200.
    const Caso casos[] = {
        {"closed by C -> A", false, 500 + 2 * 9700, 2500 + 3 * 2400, 2400},
        // A keeps only its cement; C holds A; B holds three C.
        {"closed by A -> B", true, 500, 2500 + 3 * 2900, 2400 + 500},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FixtureOrcamento f;
        EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.C, f.A, 1);
        qint64 fora = ultimaLigacao();
        // A loop is listed from the activity the dropped link points to, round to that activity
        // again, so the last two entries are the dropped link itself: C -> A here, A -> B in the
        // other case.
        std::vector<qint64> ciclo = {f.A, f.B, f.C, f.A};
        if (caso.refazAB) {
            // Deleting the link and storing it again is what gives A -> B a higher ID than C -> A.
            // Its quantity stays 2, so only the order of the links differs.
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ActvActv WHERE Actividade1 = ? AND Actividade2 = ?"), {f.A, f.B});
            EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.A, f.B, 2);
            fora = ultimaLigacao();
            ciclo = {f.B, f.C, f.A, f.B};
        }
        const MotorPrecos::Ciclo esperado{ciclo, fora};

        MotorPrecos tudo(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::Completa);
        // The whole load must know its loops before any cost is asked for.
        ASSERT_EQ(tudo.Ciclos(), std::vector<MotorPrecos::Ciclo>{esperado});
        const std::pair<qint64, double> actividades[] = {{f.A, caso.a}, {f.B, caso.b}, {f.C, caso.c}};
        for (const auto &[entrada, custo] : actividades) {
            // Built anew for each entry. An engine that had already priced A would have met the
            // loop there, and the start from B or C would test nothing.
            MotorPrecos so(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::APedido);
            EXPECT_EQ(so.CustoActividade(entrada), custo) << "entered at " << entrada;
            EXPECT_EQ(tudo.CustoActividade(entrada), custo);
            EXPECT_EQ(so.Ciclos(), std::vector<MotorPrecos::Ciclo>{esperado});
        }
        // art1 enters the loop at A and art3 at C.
        for (qint64 artigo : {f.art1, f.art3}) {
            MotorPrecos so(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::APedido);
            EXPECT_EQ(so.CustoComposicaoArtigo(artigo), tudo.CustoComposicaoArtigo(artigo)) << "article " << artigo;
        }
    }
}

TEST(MotorPrecos, AnActivityInsideItselfIsALoopOfOne)
{
    FixtureOrcamento f;
    // The link of C to itself is the loop's only one and is dropped, so its quantity of 2 never
    // counts and A keeps its usual 19900.
    EscritaOrcamento::ActividadeEmActividade(DbOrcamento, f.C, f.C, 2);
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::APedido);
    // The cost is asked for first because this engine reads on demand: it meets the loop on its
    // way down from A to C.
    EXPECT_DOUBLE_EQ(motor.CustoActividade(f.A), 500 + 2 * 9700);
    ASSERT_EQ(motor.Ciclos().size(), 1u);
    EXPECT_EQ(motor.Ciclos().front().actividades, (std::vector<qint64>{f.C, f.C}));
    EXPECT_EQ(motor.Ciclos().front().ligacao, ultimaLigacao());
}

TEST(MotorPrecos, ReBudgetingReadsTheROCopies)
{
    FixtureOrcamento f;
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    // Only the copy changes, and only after the rows were copied. The base keeps C at 2400, while
    // the copy gives 2 x 2000 + 400 = 4400.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE RORecursos SET PrecoUnitario = 2000 WHERE ID = ?"), {f.R1});
    MotorPrecos base(DbOrcamento, TabelasOrcamento::Conjunto::Base, Leitura::Completa);
    MotorPrecos ro(DbOrcamento, TabelasOrcamento::Conjunto::Reorcamentacao, Leitura::Completa);
    EXPECT_DOUBLE_EQ(base.CustoActividade(f.C), 2400);
    EXPECT_DOUBLE_EQ(ro.CustoActividade(f.C), 4400);
    // Not every table has a copy: measurements and groups keep their plain name in both sets,
    // while articles take the RO prefix.
    EXPECT_EQ(TabelasOrcamento::Nome(QStringLiteral("Medicoes"), TabelasOrcamento::Conjunto::Reorcamentacao), QStringLiteral("Medicoes"));
    EXPECT_EQ(TabelasOrcamento::Nome(QStringLiteral("Grupos"), TabelasOrcamento::Conjunto::Reorcamentacao), QStringLiteral("Grupos"));
    EXPECT_EQ(TabelasOrcamento::Nome(QStringLiteral("Artigos"), TabelasOrcamento::Conjunto::Reorcamentacao), QStringLiteral("ROArtigos"));
}

TEST(MotorPrecos, NoMarginGivesAFixedTotalWhenQuantityOrCostIsZero)
{
    // The fixed total is in escudos: 20 euros.
    const double pvenda = 20 * 200.482;
    // Quantity times cost is the divisor, so a zero in either leaves no margin to find and the
    // result is empty. Callers must test it before using the value.
    EXPECT_FALSE(MotorPrecos::MargemParaTotal(pvenda, 0, 1000).has_value());
    EXPECT_FALSE(MotorPrecos::MargemParaTotal(pvenda, 3, 0).has_value());
    // 4009.64 / (3 x 1000) = 1.33654...
    EXPECT_DOUBLE_EQ(*MotorPrecos::MargemParaTotal(pvenda, 3, 1000), 1.337);
}

} // namespace

namespace {

TEST(MotorPrecos, APriceDatabaseIsPricedWithoutArticleTablesAndReachIsReadThroughLoops)
{
    using namespace EscritaOrcamento;
    FixtureOrcamento f;
    db::Database &bd = DbBaseDados;
    const qint64 g = bd.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    const qint64 r = NovoRecurso(bd, g, Materiais, QStringLiteral("Areia"), QStringLiteral("m3"), 100, QStringLiteral("01-01-2024"));
    const qint64 x = NovaActividade(bd, g, QStringLiteral("X"), QStringLiteral("un"));
    const qint64 y = NovaActividade(bd, g, QStringLiteral("Y"), QStringLiteral("un"));
    const qint64 z = NovaActividade(bd, g, QStringLiteral("Z"), QStringLiteral("un"));
    RecursoEmActividade(bd, z, r, 2);
    ActividadeEmActividade(bd, y, z, 3);
    ActividadeEmActividade(bd, x, y, 2);
    for (Leitura leitura : {Leitura::Completa, Leitura::APedido}) {
        MotorPrecos motor(bd, TabelasOrcamento::Conjunto::Base, leitura);
        // Z costs 2 x 100 = 200, Y 3 x 200 = 600 and X 2 x 600 = 1200.
        EXPECT_DOUBLE_EQ(motor.CustoActividade(x), 2 * 3 * 200);
        // An article asked of a price database costs 0 and raises no error.
        EXPECT_DOUBLE_EQ(motor.CustoArtigo(1, db::Value()), 0);
        const auto linhas = motor.LinhasActividade(y);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_TRUE(linhas[0].actividade);
        EXPECT_DOUBLE_EQ(linhas[0].preco, 200);
        EXPECT_EQ(linhas[0].utilizacoes, 2); // Y -> Z, and X above Y
    }
    // LigaDirectamente looks one link down, and AlcancaPorOutra asks whether there is a way with
    // at least one activity in between: X reaches Z through Y, but Y reaches Z only by its own
    // link.
    MotorPrecos motor(bd, TabelasOrcamento::Conjunto::Base);
    EXPECT_TRUE(motor.LigaDirectamente(x, y));
    EXPECT_FALSE(motor.LigaDirectamente(x, z));
    EXPECT_TRUE(motor.AlcancaPorOutra(x, z));
    EXPECT_FALSE(motor.AlcancaPorOutra(y, z)); // only the direct link
    ActividadeEmActividade(bd, z, x, 1);       // a stored loop: the search still ends
    // Y comes back to itself only by Y -> Z -> X -> Y, whose last step in the table was stored
    // after motor was built. The answer must therefore come from the rows as they stand at the
    // call.
    EXPECT_TRUE(motor.AlcancaPorOutra(y, y));
    // Nothing links to W, so the search has to go through the whole loop and still stop before it
    // can say no.
    EXPECT_FALSE(motor.AlcancaPorOutra(x, NovaActividade(bd, g, QStringLiteral("W"), QStringLiteral("un"))));
}

} // namespace
