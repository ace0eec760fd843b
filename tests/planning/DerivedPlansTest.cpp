/*
 * Tests three tables worked out from a plan: payments per month, resource units per week and
 * purchases with their deadlines. The payment and week tests hand made-up rows straight to the
 * functions: distribuiLinha spreads one task over the months, calculaTotais adds up such rows and
 * corrects them to the budget total, and tabelaPagamentos turns monthly totals into table rows.
 * The purchase tests insert purchases and task links into a budget and give planoCompras a lookup
 * for the task starts.
 */
#include "FixturePlano.h"

#include "common/FuncoesPublicasDatas.h"
#include "planning/schedule/DistribuicaoPagamentos.h"
#include "planning/schedule/ComprasPlaneadas.h"
#include "planning/schedule/SemanasRecursos.h"
#include "support/Fixture.h"

#include <numeric>

using namespace planning;

namespace {

const QDate kMarco(2024, 3, 1);

// Builds a row with a value, whose end is counted in working days from its start. With an invalid
// start the end stays unset, which gives the row without dates used further down. perfil picks the
// spread: "0" is even, "1" to "3" are weighted by thirds, and "4" covers the whole plan.
LinhaDistribuicao tarefa(double valor, const QDate &inicio, qint64 duracao, const QString &perfil)
{
    LinhaDistribuicao l;
    l.temValor = true;
    l.valor = valor;
    l.inicio = inicio;
    l.duracao = duracao;
    if (inicio.isValid())
        l.fim = FuncoesPublicas::SomaDiasUteis(duracao, inicio);
    l.perfil = perfil;
    return l;
}

double soma(const std::vector<double> &v)
{
    return std::accumulate(v.begin(), v.end(), 0.0);
}

} // namespace

TEST(PaymentDistributionTest, AUniformTaskInsideOneMonthPutsItsWholeValueThere)
{
    const std::vector<double> m =
        distribuiLinha(tarefa(1000, QDate(2024, 3, 4), 10, QStringLiteral("0")), kMarco, 6, QDate(2024, 3, 4), QDate(2024, 6, 28));
    ASSERT_EQ(m.size(), 6u);
    EXPECT_NEAR(m[0], 1000, 1e-9);
    EXPECT_EQ(soma(m), m[0]);
}

TEST(PaymentDistributionTest, ThirdsOfAThreeMonthTaskFollowTheProfileAndAddUpToTheValue)
{
    // June, July and August 2021 have 22 working days each: a 66-day task from 1 June fills them.
    const QDate junho(2021, 6, 1);
    struct Caso
    {
        const char *perfil;
        double p[3];
    } casos[] = {{"1", {5, 10, 85}}, {"2", {10, 20, 70}}, {"3", {20, 30, 50}}};
    for (const Caso &c : casos) {
        // The axis has four months for a three-month task, so the last one shows whether anything
        // spills past the end. On a value of 10000, dividing a month by 100 gives its percentage:
        // 500 / 100 = 5 for the first month of profile 1, with one point of tolerance.
        const std::vector<double> m = distribuiLinha(tarefa(10000, junho, 66, QString::fromLatin1(c.perfil)), junho, 4, {}, {});
        EXPECT_NEAR(soma(m), 10000, 1e-6) << c.perfil;
        EXPECT_EQ(m[3], 0) << c.perfil;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m[std::size_t(k)] / 100, c.p[k], 1.0) << c.perfil << " month " << k;
    }
}

TEST(PaymentDistributionTest, AllTheWorksSpreadsOverThePlanByWorkingDaysAndOddRowsGetNothing)
{
    // A ten-day task in March with "toda a obra" over a plan from 4 March to 28 June.
    const std::vector<double> m = distribuiLinha(tarefa(8700, QDate(2024, 3, 4), 10, QStringLiteral("4")), kMarco, 6,
                                                 QDate(2024, 3, 4), QDate(2024, 6, 28));
    EXPECT_NEAR(soma(m), 8700, 1e-6);
    // Months 0 to 3 are March to June, the span of the plan, although the task itself ends in
    // March. July, month 4, lies past the plan's end and stays at zero.
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(m[std::size_t(i)], 0) << i;
    EXPECT_EQ(m[4], 0);
    // April has more working days than June: it gets more.
    EXPECT_GT(m[1], m[3]);

    LinhaDistribuicao zero = tarefa(0, QDate(2024, 3, 4), 10, QStringLiteral("0"));
    LinhaDistribuicao sub = tarefa(500, QDate(2024, 3, 4), 10, QStringLiteral("0"));
    sub.subTarefa = true;
    LinhaDistribuicao semDatas = tarefa(500, QDate(), 10, QStringLiteral("0"));
    for (const LinhaDistribuicao &l : {zero, sub, semDatas})
        EXPECT_EQ(soma(distribuiLinha(l, kMarco, 6, {}, {})), 0);

    // A task before the axis or past it counts in its first or last month: nothing is lost.
    const std::vector<double> antes = distribuiLinha(tarefa(300, QDate(2024, 1, 8), 10, QStringLiteral("0")), kMarco, 3, {}, {});
    EXPECT_NEAR(antes[0], 300, 1e-9);
    const std::vector<double> depois = distribuiLinha(tarefa(300, QDate(2025, 1, 6), 10, QStringLiteral("0")), kMarco, 3, {}, {});
    EXPECT_NEAR(depois[2], 300, 1e-9);
}

TEST(PaymentDistributionTest, TotalsArePlainSumsAndTheCorrectedOnesAddUpToTheBudgetTotal)
{
    // Rows adding up to 1 000 while the budget is worth 1 090: the 90 go evenly over the months
    // from the first to the last with a total (here months 1 to 3).
    const std::vector<std::vector<double>> linhas = {{0, 100.004, 0, 200, 0}, {0, 300, 0, 399.996, 0}, {}};
    // The rows add up to 400.004 and 599.996, which come out as exactly 400 and 600, so the sums
    // are rounded. The gap of 90 is split as 30 for each of months 1 to 3, including month 2,
    // whose own total is zero. The empty third row is accepted and adds nothing.
    const TotaisDistribuicao t = calculaTotais(linhas, 5, 1090);
    EXPECT_EQ(t.somas, (std::vector<double>{0, 400, 0, 600, 0}));
    ASSERT_EQ(t.corrigidos.size(), 5u);
    EXPECT_NEAR(t.corrigidos[1], 430, 1e-9);
    EXPECT_NEAR(t.corrigidos[2], 30, 1e-9);
    EXPECT_NEAR(t.corrigidos[3], 630, 1e-9);
    EXPECT_EQ(t.corrigidos[4], 0);
    // 430 + 30 + 630 already make 1090, so this also shows that month 0, before the first total,
    // gets no share.
    EXPECT_NEAR(soma(t.corrigidos), 1090, 1e-9);
}

TEST(PaymentDistributionTest, PaymentTableHidesAZeroFirstMonthAndDropsTrailingZeros)
{
    const std::vector<QString> meses = {QStringLiteral("Mar/2024"), QStringLiteral("Abr/2024"), QStringLiteral("Mai/2024"),
                                        QStringLiteral("Jun/2024"), QStringLiteral("Jul/2024")};
    const TabelaPagamentos t = tabelaPagamentos({0, 250, 750, 0, 0}, meses);
    ASSERT_EQ(t.linhas.size(), 3u);
    // The first month is hidden rather than removed, so the row index still equals the month
    // index.
    EXPECT_TRUE(t.linhas[0].oculta);
    EXPECT_FALSE(t.linhas[1].oculta);
    EXPECT_EQ(t.total, 1000);
    EXPECT_EQ(t.maior, 750);
    EXPECT_NEAR(*t.linhas[1].percentagem, 25, 1e-9);
    EXPECT_NEAR(*t.linhas[2].percentagemAcumulada, 100, 1e-9);
    EXPECT_EQ(t.linhas[2].data, QStringLiteral("Mai/2024"));

    // Nothing to pay: one hidden month, no percentages; a negative month stays on the chart.
    const TabelaPagamentos vazia = tabelaPagamentos({0, 0, 0}, {meses[0], meses[1], meses[2]});
    ASSERT_EQ(vazia.linhas.size(), 1u);
    // With a total of zero a percentage would mean dividing by zero, so the field is left without
    // a value.
    EXPECT_FALSE(vazia.linhas[0].percentagem);
    const TabelaPagamentos negativa = tabelaPagamentos({100, -40}, {meses[0], meses[1]});
    EXPECT_EQ(negativa.menor, -40);
    EXPECT_EQ(negativa.linhas.size(), 2u);
}

TEST(ResourceWeeksTest, WeeksCountOverlapsPermanentResourcesAndNamesByTrimmedText)
{
    // Plan from Monday 4 March to Friday 29 March 2024: week 1 starts on 4 March (the first
    // Sunday of March is the 3rd) and the last Sunday of March is the 31st: four weeks.
    const QDate inicio(2024, 3, 4), fim(2024, 3, 29);
    const std::vector<UsoRecurso> usos = {
        {QStringLiteral("Pedreiro"), 1, QDate(2024, 3, 6), QDate(2024, 3, 12), 2, false},   // Wednesday to Tuesday
        {QStringLiteral("  Pedreiro "), 1, QDate(2024, 3, 11), QDate(2024, 3, 15), 3, false}, // same entry
        {QStringLiteral("pedreiro"), 1, QDate(2024, 3, 18), QDate(2024, 3, 19), 1, false},   // another entry
        {QStringLiteral("Ajudante"), 1, QDate(2024, 3, 25), QDate(2024, 3, 26), 2.5, true},  // permanent, 2 units
        {QStringLiteral("Grua"), 4, QDate(2024, 3, 4), QDate(2024, 3, 8), 1, false},
    };
    // The second argument keeps the uses whose second field matches it, so Grua is left out here.
    // unidades[0] is the column before week 1 and unidades[k] is week k, hence five entries for
    // four weeks.
    const PlanoSemanalRecursos p = planoSemanal(usos, 1, inicio, fim, inicio);
    EXPECT_EQ(p.primeiraSegunda, QDate(2024, 3, 4));
    ASSERT_EQ(p.semanas, 4);
    ASSERT_EQ(p.recursos.size(), 3u);
    EXPECT_EQ(p.recursos[0].nome, QStringLiteral("Pedreiro"));
    // A use counts in full in each week it touches: the first puts 2 units in weeks 1 and 2, the
    // second puts 3 in week 2, giving 2 and then 2 + 3 = 5.
    EXPECT_EQ(p.recursos[0].unidades, (std::vector<int>{0, 2, 5, 0, 0}));
    EXPECT_EQ(p.recursos[1].nome, QStringLiteral("pedreiro"));
    EXPECT_EQ(p.recursos[1].unidades, (std::vector<int>{0, 0, 0, 1, 0}));
    // A permanent resource fills weeks 1 to 4 although its use lasts only two days, but not the
    // leading column. Its 2.5 units count as 2.
    EXPECT_EQ(p.recursos[2].unidades, (std::vector<int>{0, 2, 2, 2, 2}));
    EXPECT_EQ(p.totais(), (std::vector<int>{0, 4, 7, 3, 2}));
    EXPECT_EQ(p.cabecalhos.size(), 5u);

    const PlanoSemanalRecursos eq = planoSemanal(usos, 4, inicio, fim, inicio);
    ASSERT_EQ(eq.recursos.size(), 1u);
    EXPECT_EQ(eq.recursos[0].unidades, (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_TRUE(planoSemanal(usos, 2, inicio, fim, inicio).recursos.empty());
}

TEST(ResourceWeeksTest, ATaskBeforeTheFirstFullWeekCountsInTheLeadingColumn)
{
    // A plan starting on Friday 1 March: week 1 is the one of Monday 4 March.
    const QDate inicio(2024, 3, 1), fim(2024, 4, 12);
    const PlanoSemanalRecursos p =
        planoSemanal({{QStringLiteral("Pedreiro"), 1, QDate(2024, 3, 1), QDate(2024, 3, 5), 2, false}}, 1, inicio, fim, inicio);
    EXPECT_EQ(p.primeiraSegunda, QDate(2024, 3, 4));
    // March and April up to Sunday 28 April: eight weeks.
    EXPECT_EQ(p.semanas, 8);
    ASSERT_EQ(p.recursos.size(), 1u);
    // The task runs from Friday 1 to Tuesday 5 March, partly before week 1 and partly in it, so
    // both columns get its 2 units.
    EXPECT_EQ(p.recursos[0].unidades[0], 2);
    EXPECT_EQ(p.recursos[0].unidades[1], 2);
    EXPECT_EQ(p.recursos[0].unidades[2], 0);
}

class PurchasePlanTest : public FixturePlano
{
protected:
    void SetUp() override
    {
        // GoogleTest runs only the overriding SetUp, so the base one has to be called here, before
        // the plan is prepared.
        FixturePlano::SetUp();
        preparaPlano();
    }

    qint64 compra(const QString &descricao, qint64 grupo, const db::Value &consulta, const db::Value &prazo,
                  bool consultada = false, bool adjudicada = false)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (descricao, grupo, prazoconsulta, prazocompra, "
                                         "consultaefetuada, compraefetuada) VALUES (?, ?, ?, ?, ?, ?)"),
                          {descricao, grupo, consulta, prazo, consultada, adjudicada});
        return orcamento.lastInsertId();
    }

    // A link names its task by id plus the sub-task flag, so task 7 and sub-task 7 are different
    // targets.
    void liga(const IdNo &tarefa, qint64 compraId)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasCompras (tarefa, tarefa_subtarefa, compra) VALUES (?, ?, ?)"),
                          {tarefa.id, tarefa.subTarefa, compraId});
    }

    // Task starts come from the given map. A task missing from it answers nullopt, which is how a
    // test stands for a task that is gone.
    std::vector<LinhaCompra> plano(const std::map<std::pair<qint64, bool>, QDate> &inicios)
    {
        return planoCompras(
            orcamento, TabelasPlano::doPlaneamento(0),
            [&](qint64 id, bool sub) -> std::optional<QDate> {
                const auto it = inicios.find({id, sub});
                return it == inicios.end() ? std::nullopt : std::optional<QDate>(it->second);
            },
            hoje());
    }
};

TEST_F(PurchasePlanTest, EachPurchaseOnceFromItsFirstTaskWithDeadlinesMarksAndGroups)
{
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) VALUES (101, 'Betões'), (105, 'Serralharias')"));
    const IdNo a{11, false}, b{12, false}, s{7, true}, gone{99, true};
    const qint64 betao = compra(QStringLiteral("Betão"), 101, qint64(14), qint64(14), true);
    const qint64 caixilhos = compra(QStringLiteral("Caixilhos"), 105, qint64(10), qint64(5));
    const qint64 pintura = compra(QStringLiteral("Pintura"), 103, db::Value(), db::Value());
    const qint64 orfa = compra(QStringLiteral("Sem tarefa"), 1, qint64(1), qint64(1));
    // Betão is linked to the later task first, so its start has to come from the earliest date, 20
    // March, and not from the first link.
    liga(b, betao);
    liga(a, betao);
    liga(s, caixilhos);
    liga(a, pintura);
    liga(gone, orfa);
    if (!orcamento.hasTable(QStringLiteral("MapasComparativos")))
        orcamento.execute(fixtureDoor(), QStringLiteral("CREATE TABLE MapasComparativos (ID INTEGER PRIMARY KEY, compraplaneada INTEGER)"));
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (compraplaneada) VALUES (?)"), {caixilhos});

    // Today is 1 March 2024.
    const std::vector<LinhaCompra> l =
        plano({{{11, false}, QDate(2024, 3, 20)}, {{12, false}, QDate(2024, 4, 15)}, {{7, true}, QDate(2024, 3, 11)}});
    ASSERT_EQ(l.size(), 3u) << "the purchase whose sub-task is gone is left out";
    // By consultation deadline: Betão 20 March − 28 = 21 Feb; Caixilhos 11 March − 15 = 25 Feb;
    // Pintura, no lead times, 20 March.
    EXPECT_EQ(l[0].id, betao);
    EXPECT_EQ(l[0].inicio, QDate(2024, 3, 20));
    EXPECT_EQ(l[0].limiteConsulta, QDate(2024, 2, 21));
    // The award deadline is the start less the purchase lead time, 20 March − 14 days = 6 March;
    // the consultation deadline lies a further 14 days back.
    EXPECT_EQ(l[0].limiteAdjudicacao, QDate(2024, 3, 6));
    EXPECT_EQ(l[0].grupo, QStringLiteral("Betões"));
    // The deadline of 21 February has passed, but a consultation already made is marked as done
    // whatever its date.
    EXPECT_EQ(l[0].marcaConsulta, MarcaCompra::Feita);
    EXPECT_EQ(l[0].marcaAdjudicacao, MarcaCompra::PorFazer);
    EXPECT_FALSE(l[0].temMapa);
    EXPECT_EQ(l[1].id, caixilhos);
    EXPECT_EQ(l[1].grupo, QStringLiteral("Serralharias"));
    EXPECT_EQ(l[1].marcaConsulta, MarcaCompra::Atrasada);
    EXPECT_TRUE(l[1].temMapa);
    EXPECT_EQ(l[2].id, pintura);
    EXPECT_EQ(l[2].limiteConsulta, QDate(2024, 3, 20));
    // A missing lead time reads as 0, so the deadline falls on the start itself.
    EXPECT_EQ(l[2].prazoConsulta, 0);
    EXPECT_EQ(l[2].grupo, QString()) << "group 103 does not exist";

    // A deadline of today is not late yet.
    EXPECT_EQ(marcaCompra(false, hoje(), hoje()), MarcaCompra::PorFazer);
    EXPECT_EQ(marcaCompra(false, hoje().addDays(-1), hoje()), MarcaCompra::Atrasada);
}

TEST_F(PurchasePlanTest, EqualDeadlinesGoByIdAndAFileWithoutMapsHasNone)
{
    if (orcamento.hasTable(QStringLiteral("MapasComparativos")))
        orcamento.execute(fixtureDoor(), QStringLiteral("DROP TABLE MapasComparativos"));
    // x is inserted first and gets the lower id, while y comes first by name and by link order.
    // With zero lead times both deadlines are 6 May, so x coming first shows that the id breaks
    // the tie.
    const qint64 x = compra(QStringLiteral("Zeta"), 1, qint64(0), qint64(0));
    const qint64 y = compra(QStringLiteral("Alfa"), 1, qint64(0), qint64(0));
    liga({1, false}, y);
    liga({1, false}, x);
    const std::vector<LinhaCompra> l = plano({{{1, false}, QDate(2024, 5, 6)}});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].id, x);
    EXPECT_EQ(l[1].id, y);
    EXPECT_FALSE(l[0].temMapa);
}
