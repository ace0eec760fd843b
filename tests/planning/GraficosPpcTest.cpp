/*
 * Checks the weekly PPC and delay charts at two levels. The first three tests feed in-memory plan
 * lines and delay records to the planosemanal calculations and compare points, running means and
 * axis limits. The window tests write rows for sites A1 and B2 to a temporary control database,
 * load the chart windows through WindowRegistry and read back their series and labels. The control
 * folder is a global that the fixture redirects and later restores, so a window must be loaded
 * between SetUp and TearDown to see these rows.
 */
#include "FixturePlanoSemanal.h"

#include "costcontrol/data/BaseControlo.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "planning/weeklyplan/GraficosPpc.h"
#include "planning/weeklyplan/windows/GraficosPlanoSemanal.h"
#include "platform/ui/Chart.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>

namespace {

using planosemanal::CalculoPpc::LinhaPpc;
using planosemanal::RegistoAtraso;

// A week's lines: planned tasks with these results.
std::vector<LinhaPpc> graficosSemana(std::initializer_list<const char *> resultados)
{
    std::vector<LinhaPpc> l;
    // A null pointer gives a line with no result at all, which differs from the " " used below,
    // where a result is present but blank.
    for (const char *r : resultados)
        l.push_back({{true, false, false, false, false}, r ? std::optional<QString>(QString::fromUtf8(r)) : std::nullopt});
    return l;
}

// Flattens chart points so that a whole series can be compared at once. It takes each point's own
// value, or its running mean when medias is true; an empty optional stands for a gap in the line.
std::vector<std::optional<double>> graficosValores(const std::vector<planosemanal::PontoSemana> &p, bool medias = false)
{
    std::vector<std::optional<double>> v;
    for (const auto &x : p)
        v.push_back(medias ? x.media : x.valor);
    return v;
}

using Serie = std::vector<std::optional<double>>;

TEST(PpcChartsTest, HistoryChartsBackToTheOldestWeekWithAPpcAndItsRunningMean)
{
    // Today Wednesday 5 March 2025: the week under planning is the 10th, the last complete one the 3rd.
    const QDate hoje(2025, 3, 5);
    const QDate s0(2025, 3, 3);
    std::map<QDate, std::vector<LinhaPpc>> linhas;
    linhas[s0.addDays(-14)] = graficosSemana({"100%"});
    linhas[s0.addDays(-7)] = graficosSemana({"100%", "0%"});
    linhas[s0] = graficosSemana({"0%"});
    // The walk goes back from 3 March one week at a time and stops at the first week without
    // lines. 10 February has none, so this week, 27 January, adds neither a point nor a share of
    // the mean.
    linhas[s0.addDays(-35)] = graficosSemana({"100%"}); // beyond a gap: not read
    planosemanal::HistoricoPpc h = planosemanal::historicoPpc(linhas, hoje);
    EXPECT_EQ(graficosValores(h.pontos), (Serie{100.0, 50.0, 0.0}));
    // Each mean covers the weeks from the oldest up to that point: 100, then (100 + 50) / 2 = 75,
    // then (100 + 50 + 0) / 3 = 50.
    EXPECT_EQ(graficosValores(h.pontos, true), (Serie{100.0, 75.0, 50.0}));
    EXPECT_EQ(h.pontos.front().rotulo(), QStringLiteral("17/02"));
    EXPECT_EQ(h.semanas, 3);
    EXPECT_EQ(h.media, 50.0);

    // The last week incomplete, the one before valid, then a gap: two rows, the recent one a gap
    // repeating the older mean.
    linhas.clear();
    // One blank result among the planned tasks leaves the whole week without a PPC, even though
    // the other task is at 100%.
    linhas[s0] = graficosSemana({"100%", " "});
    linhas[s0.addDays(-7)] = graficosSemana({"100%", "0%"});
    h = planosemanal::historicoPpc(linhas, hoje);
    EXPECT_EQ(graficosValores(h.pontos), (Serie{50.0, std::nullopt}));
    EXPECT_EQ(graficosValores(h.pontos, true), (Serie{50.0, 50.0}));
    EXPECT_EQ(h.ppcMaisAntiga, 50.0);

    // No line in the last complete week: nothing.
    linhas.erase(s0);
    // The week before still has its lines, but the walk starts at the last complete week and finds
    // nothing there, so it never reaches them.
    EXPECT_TRUE(planosemanal::historicoPpc(linhas, hoje).pontos.empty());
}

TEST(PpcChartsTest, DeviationWeeksFillTheGapsAndTheAxisTopsFiveDaysOverTheLargest)
{
    const QDate w1(2025, 1, 6);
    // Weeks 1, 2 and 5; a Null in week 1 charts 0, a later Null repeats the week before.
    std::vector<RegistoAtraso> r{{w1, std::nullopt, 2.0, 1.0},
                                 {w1.addDays(7), 3.0, std::nullopt, std::nullopt},
                                 {w1.addDays(28), 37.5, -4.0, 2.0}};
    planosemanal::DesviosObra d = planosemanal::desviosObra(r);
    ASSERT_EQ(d.atual.size(), 5u);
    EXPECT_EQ(graficosValores(d.atual), (Serie{0.0, 3.0, 3.0, 3.0, 37.5}));
    EXPECT_EQ(graficosValores(d.base), (Serie{2.0, 2.0, 2.0, 2.0, -4.0}));
    EXPECT_EQ(d.atual[2].semana, w1.addDays(14));
    // The largest deviation in either series is 37.5, and 37.5 + 5 gives the top of the axis.
    EXPECT_EQ(d.maximoEixo, 42.5);
    // With negative deviations the largest value is the base series' 0, so the axis tops at 0 + 5.
    EXPECT_EQ(planosemanal::desviosObra({{w1, -3.0, 0.0, {}}, {w1.addDays(7), -1.0, -2.0, {}}}).maximoEixo, 5);

    // A row out of order or twice for a week merges into the week not yet passed; the walk ends.
    std::vector<RegistoAtraso> desordem{{w1, 1.0, 1.0, {}}, {w1.addDays(14), 5.0, 5.0, {}}, {w1, 9.0, 9.0, {}}};
    const auto semanas = planosemanal::semanasRegistadas(desordem);
    ASSERT_EQ(semanas.size(), 3u);
    // The second row for week 1 arrives when the walk is already at week 3, so it joins that
    // week's row there. The later row wins, which is why the last point below is 9 and not 5.
    EXPECT_EQ(semanas[2].second.size(), 2u);
    EXPECT_EQ(planosemanal::desviosObra(desordem).atual.back().valor, 9.0);
}

TEST(PpcChartsTest, DelayChartsScaleTheirAxesAndCountTheEndWeekInTheMean)
{
    const QDate w1(2025, 1, 6);
    struct Caso
    {
        // Sum of both deviations for consecutive weeks; the loop puts it all in the first one and
        // leaves the second at 0.
        std::vector<double> totais;
        bool fixo;
    };
    // The fixed axis of 0 to 60 in six steps of 10 applies while the totals lie from 0 to below
    // 60. A total of exactly 60, or a negative one, leaves the axis to scale automatically.
    for (const Caso &c : {Caso{{0, 12, 59.5}, true}, Caso{{0, 60}, false}, Caso{{-1, 5}, false}}) {
        std::vector<RegistoAtraso> r;
        for (std::size_t i = 0; i < c.totais.size(); ++i)
            r.push_back({w1.addDays(7 * int(i)), c.totais[i], 0.0, double(i)});
        const planosemanal::GraficosAtrasos g = planosemanal::graficosAtrasos(r, {});
        EXPECT_EQ(g.eixoDesvio.has_value(), c.fixo) << c.totais.back();
        if (c.fixo) {
            EXPECT_EQ(g.eixoDesvio->maximo, 60);
            EXPECT_EQ(g.eixoDesvio->divisoes, 6);
        }
        EXPECT_TRUE(g.eixoCompras.has_value());
    }
    // One deviation Null gives an empty total; both Null repeat the week before.
    std::vector<RegistoAtraso> r{{w1, 4.0, 1.0, 10.0}, {w1.addDays(7), 4.0, std::nullopt, {}}, {w1.addDays(14), {}, {}, {}}};
    planosemanal::GraficosAtrasos g = planosemanal::graficosAtrasos(r, {});
    // Week 1 is 4 + 1 = 5. Week 2 lacks one deviation, so its total is empty, and week 3 repeats
    // that empty total rather than the 5.
    EXPECT_EQ(graficosValores(g.desvio), (Serie{5.0, std::nullopt, std::nullopt}));
    EXPECT_EQ(graficosValores(g.compras), (Serie{10.0, 10.0, 10.0}));
    EXPECT_FALSE(g.eixoCompras) << "10 late purchases scale automatically";

    // PPC 50, none, 100 and an end week without rows; then an end week of 0.
    std::map<QDate, std::vector<LinhaPpc>> linhas;
    linhas[w1] = graficosSemana({"100%", "0%"});
    linhas[w1.addDays(7)] = graficosSemana({" "});
    linhas[w1.addDays(14)] = graficosSemana({"100%"});
    g = planosemanal::graficosAtrasos(r, linhas);
    EXPECT_EQ(graficosValores(g.ppc), (Serie{50.0, std::nullopt, 100.0}));
    EXPECT_EQ(graficosValores(g.ppc, true), (Serie{50.0, 50.0, 75.0}));
    EXPECT_EQ(g.semanasPpc, 2);
    // The week without a PPC is left out of the divisor: (50 + 100) / 2 = 75.
    EXPECT_EQ(g.mediaPpc, 75.0);
    linhas[w1.addDays(21)] = graficosSemana({"0%"});
    g = planosemanal::graficosAtrasos(r, linhas);
    // The end week, one past the last delay record, gets no point of its own but enters the mean:
    // (50 + 100 + 0) / 3 = 50.
    EXPECT_EQ(g.ppc.size(), 3u);
    EXPECT_EQ(g.semanasPpc, 3);
    EXPECT_EQ(g.mediaPpc, 50.0);
}

// The windows on the cost-control and budget fixtures.
class PpcChartsWindowTest : public FixturePlanoSemanal
{
protected:
    void SetUp() override
    {
        FixturePlanoSemanal::SetUp();
        antesControlo = PastaControlo;
        // The trailing slash is added by hand because the path is kept as a folder prefix.
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            const QString s3 = planosemanal::chaveSemana(QDate(2025, 3, 3)), s2 = planosemanal::chaveSemana(QDate(2025, 2, 24));
            // A1 gets 0% and then 100%, a mean of 50, while B2 has a single week at 0%. The
            // different figures show up any mixing of sites.
            for (const auto &[obra, data, ppc] : {std::tuple{"A1", s3, "100%"}, std::tuple{"A1", s2, "0%"}, std::tuple{"B2", s3, "0%"}})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, a1, PPC) VALUES (?, ?, 2, 1, ?)"),
                             {QString::fromLatin1(obra), data, QString::fromLatin1(ppc)});
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO registosatrasos (Obra, Data, desvioaoplanoatual, desvioaoplanobase, "
                                        "atrasoconsultascompras) VALUES ('A1', ?, 2, 3, 1)"),
                         {s2});
        });
    }
    void TearDown() override
    {
        // The tests leave their chart windows open, so they are found by name and deleted here,
        // before the control folder and the base fixture go.
        for (const char *nome : {"frmPlanoSemanalPPC", "frmControleGraficoDesvios", "frmPlanoAtrasosGrafico"})
            for (ChildWindow *j : WindowRegistry::loaded(QString::fromLatin1(nome)))
                delete j;
        PastaControlo = antesControlo;
        FixturePlanoSemanal::TearDown();
    }
    template <typename J>
    J *abreGrafico(const char *nome, const QString &obra, bool doOrcamento = false)
    {
        auto *j = qobject_cast<J *>(WindowRegistry::create(QString::fromLatin1(nome)));
        if (!j)
            return nullptr;
        // Form_Load takes no arguments, so the site and the budget flag must be set as properties
        // before it runs.
        j->setProperty("obra", obra);
        if (doOrcamento)
            j->setProperty("DoOrcamento", true);
        j->Form_Load();
        return j;
    }
    TempDir pasta;
    QString antesControlo;
};

TEST_F(PpcChartsWindowTest, TheSiteHistoryChartsThatSiteWhateverBudgetIsOpen)
{
    comTabelas();
    // The open budget gets one 0% week of its own, which must not appear in A1's history.
    linhaB(dia(3), 2, {{QStringLiteral("a1"), true}, {QStringLiteral("ppc"), QStringLiteral("0%")}});
    auto *j = abreGrafico<frmPlanoSemanalPPC>("frmPlanoSemanalPPC", QStringLiteral("A1"));
    ASSERT_TRUE(j);
    ASSERT_EQ(j->MSChart1->series().size(), 2u);
    EXPECT_EQ(j->MSChart1->series()[0].values, (Serie{0.0, 100.0}));
    EXPECT_EQ(j->MSChart1->categories(), (std::vector<QString>{QStringLiteral("24/02"), QStringLiteral("03/03")}));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("PPC médio (2semanas): 50%"));

    // From the budget board: the budget's own plan.
    auto *o = abreGrafico<frmPlanoSemanalPPC>("frmPlanoSemanalPPC", QStringLiteral("Orçamento"), true);
    // A single value shows that the budget's row was charted and not A1's two weeks.
    EXPECT_EQ(o->MSChart1->series()[0].values, (Serie{0.0}));
}

TEST_F(PpcChartsWindowTest, TheBudgetBoardsPictureOpensTheHistoryOnlyWithAWeeklyPlan)
{
    frmPlanoSemanalObra *quadro = abre();
    ASSERT_TRUE(quadro);
    ASSERT_TRUE(quadro->Image1->isEnabled());
    // The table goes after the board has loaded with its picture enabled, so the click itself has
    // to notice that the plan is gone.
    DbOrcamento.dropTable(QStringLiteral("PlanoSemanaB"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6560));
    quadro->Image1_Click();
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmPlanoSemanalPPC")).isEmpty());
}

TEST_F(PpcChartsWindowTest, DelayWindowsChartTheRegisterOrSayItIsEmpty)
{
    auto *d = abreGrafico<frmControleGraficoDesvios>("frmControleGraficoDesvios", QStringLiteral("A1"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->MSChart1->series().size(), 2u);
    // A1's only record has deviations 2 and 3, so the axis tops at 3 + 5 = 8.
    EXPECT_EQ(d->MSChart1->effectiveValueAxis().maximum, 8);
    auto *a = abreGrafico<frmPlanoAtrasosGrafico>("frmPlanoAtrasosGrafico", QStringLiteral("A1"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Obra: A1"));
    EXPECT_EQ(a->MSChart1->series()[0].values, (Serie{5.0}));
    EXPECT_EQ(a->MSChart3->series()[0].values, (Serie{0.0}));
    // The PPC chart has one point, the 0% of 24 February, but the mean also takes in the 100% of 3
    // March.
    EXPECT_EQ(a->Label3->text(), QStringLiteral("PPC médio (2semanas): 50%")) << "the end week counts";

    // B2 has a plan line but no delay record. The message is scripted first because it appears
    // while the window loads.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("B2"));
    auto *vazia = abreGrafico<frmPlanoAtrasosGrafico>("frmPlanoAtrasosGrafico", QStringLiteral("B2"));
    EXPECT_TRUE(vazia->MSChart1->series().empty());
    EXPECT_EQ(vazia->Label3->text(), QStringLiteral("PPC médio:"));
}

TEST_F(PpcChartsWindowTest, TheAnalysisPrintsThePrintedSitesOwnWeekAndMean)
{
    db::Database base = BaseControlo::Abre(PastaControlo);
    const auto a1 = ImprimirPlanoSemanal::FigurasDaSemana(base, QStringLiteral("A1"), QDate(2025, 3, 3));
    EXPECT_EQ(a1.semana, 100);
    EXPECT_EQ(a1.media, 50);
    // B2's only line is a week later than the one asked for, so it counts for neither the week nor
    // the mean.
    const auto b2 = ImprimirPlanoSemanal::FigurasDaSemana(base, QStringLiteral("B2"), QDate(2025, 2, 24));
    EXPECT_FALSE(b2.semana);
    EXPECT_FALSE(b2.media);
    EXPECT_EQ(ImprimirPlanoSemanal::TextoPPC(b2.media), QStringLiteral("N/A"));
}

} // namespace
