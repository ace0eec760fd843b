/*
 * Covers the delay figures in two stages: the plain calculation from deadline, plan finishes and
 * current day, then the rows stored for it in registosatrasos. The database tests share a fixture
 * that seeds a control database in a temporary folder and points the global PastaControlo there
 * while a test runs. They register delays for chosen days, read the rows back in ID order and
 * compare them with worked figures. The last one uses the site-by-site call as the yardstick for
 * the call that takes many sites together.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/RegistoAtrasos.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using planosemanal::NumerosAtrasos;

// It is also the last day of that week: the tests below expect Wednesday the 5th to open the week
// stored as 10-03-2025, which still holds on Monday the 10th.
const QDate kHoje(2025, 3, 4); // a Tuesday: the planning week is the 3rd

TEST(DelayRegisterTest, FiguresFollowTheDaysLeftToTheDeadline)
{
    struct Caso
    {
        // prazo is the days left from kHoje, desvio the days from the deadline to the current
        // plan's finish, base the days from there to the base plan's finish.
        int prazo, desvio, base;
        double percentagem;
        qint64 atraso;
    };
    // The delay is both deviations over the days left, in per cent: (10 + 6) × 100 / 40 = 40. With
    // 5 days left the 320 is held at 100. A deadline 10 days past gives (30 + 5) × 100 / -10 =
    // -350 in atraso, while percentagemAtraso reads 100. On the deadline itself there is nothing
    // to divide by, and the pair is 0 and 100.
    for (const Caso &c : {Caso{40, 10, 6, 40, 40}, Caso{5, 10, 6, 100, 100}, Caso{-10, 30, 5, 100, -350}, Caso{0, 10, 6, 100, 0}}) {
        SCOPED_TRACE(c.prazo);
        const QDate prazo = kHoje.addDays(c.prazo);
        // Both finishes are built from the deadline, so the differences give back the case's
        // numbers. The second case has its deadline on 9 March, the plan's finish on the 19th and
        // the base plan's on the 25th.
        const NumerosAtrasos f = planosemanal::numerosAtrasos(prazo, prazo.addDays(c.desvio), prazo.addDays(c.desvio + c.base), kHoje);
        EXPECT_EQ(f.desvioPlanoActual, c.desvio);
        EXPECT_EQ(f.desvioPlanoBase, c.base);
        EXPECT_EQ(f.diasParaTerminarPrazo, c.prazo);
        EXPECT_EQ(f.percentagemAtraso, c.percentagem);
        EXPECT_EQ(f.atraso, c.atraso);
    }
    // Halves go to the even neighbour: 5 × 100 / 8 = 62.5.
    EXPECT_EQ(planosemanal::numerosAtrasos(kHoje.addDays(8), kHoje.addDays(13), std::nullopt, kHoje).atraso, 62);
    // No plan finish: no deviation, the indicators keep their markers.
    const NumerosAtrasos semPlano = planosemanal::numerosAtrasos(kHoje.addDays(40), std::nullopt, std::nullopt, kHoje);
    EXPECT_FALSE(semPlano.desvioPlanoActual);
    EXPECT_FALSE(semPlano.atraso);
    // The indicators mark a missing figure differently: -1 for the deviation, 0 for the
    // percentage.
    EXPECT_EQ(semPlano.indDesvioPlanoActual(), -1);
    EXPECT_EQ(semPlano.indPercentagemAtraso(), 0);
    // No deadline: nothing worked out from day 0.
    const NumerosAtrasos semPrazo = planosemanal::numerosAtrasos(std::nullopt, kHoje, kHoje, kHoje);
    EXPECT_FALSE(semPrazo.diasParaTerminarPrazo);
    EXPECT_FALSE(semPrazo.atraso);
}

// The seeded rows are traps for the sums: C3 has a large figure but is inactive, and B2's newest
// row has a date that cannot be read. A change to them changes the totals expected below.
class DelayRegisterDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        // Must be saved before the next line overwrites it, since TearDown restores from it.
        antes = PastaControlo;
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            // A1 and B2 active and planned, C3 inactive, D4 without a deadline.
            for (const auto &[obra, activa] : {std::pair{"A1", true}, {"B2", true}, {"C3", false}, {"D4", true}})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, datainicio, prazo, prazoprorrogacao) "
                                            "VALUES (?, ?, 1, ?, 30, 10)"),
                             {QString::fromLatin1(obra), activa, QString::fromLatin1(obra) == QLatin1String("D4") ? db::Value() : db::Value(kHoje)});
            // Insertion order matters: B2's row with 4 gets the higher ID and so counts as its
            // last one, although its date is unreadable.
            for (const auto &[obra, data, valor] : {std::tuple{"B2", "24-02-2025", 3.0}, {"B2", "lixo", 4.0}, {"C3", "24-02-2025", 50.0}})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO registosatrasos (Obra, Data, atrasoconsultascompras) VALUES (?, ?, ?)"),
                             {QString::fromLatin1(obra), QString::fromLatin1(data), valor});
        });
        base = BaseControlo::Abre(PastaControlo);
    }
    void TearDown() override { PastaControlo = antes; }

    // Gives a site's rows in the order they were created. The tests pick columns by position: 0
    // date, 1 delay, 2 deviation from the current plan, 3 purchase delay, 4 days left.
    std::vector<std::vector<db::Value>> linhas(const QString &obra)
    {
        std::vector<std::vector<db::Value>> l;
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT Data, atraso, desvioaoplanoatual, atrasoconsultascompras, "
                                                             "diasparaterminarprazo FROM registosatrasos WHERE Obra = ? ORDER BY ID"),
                                              {obra});
        for (; !rs.eof(); rs.moveNext())
            l.push_back({rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4)});
        return l;
    }

    // Declared before base, and so destroyed after it: the database handle goes before its folder.
    TempDir pasta;
    QString antes;
    db::Database base;
};

TEST_F(DelayRegisterDbTest, ASiteHasOneRowAWeekAndTheAllSitesRowSumsTheLastRows)
{
    // Start date kHoje plus the seeded 30 days and the extension of 10, which makes 13 April. It
    // has to match SetUp, because the call takes no deadline and works from the site's own record.
    const QDate prazo = kHoje.addDays(40);
    planosemanal::AtrasosCompras compras{2.0, QStringLiteral("Aço"), QString()};
    // Tuesday, then Wednesday: a new planning week, a new row.
    const planosemanal::NumerosAtrasos primeira =
        planosemanal::RegistarAtrasosObras(base, QStringLiteral("A1"), prazo.addDays(10), std::nullopt, compras, kHoje);
    EXPECT_EQ(primeira.indDesvioPlanoActual(), 10);
    // With no base plan finish, the current plan's deviation counts alone: 10 × 100 / 40 = 25.
    EXPECT_EQ(primeira.indPercentagemAtraso(), 25);
    compras.consultasCompras = 5.0;
    planosemanal::RegistarAtrasosObras(base, QStringLiteral("A1"), prazo.addDays(10), std::nullopt, compras, kHoje.addDays(1));
    ASSERT_EQ(linhas(QStringLiteral("A1")).size(), 2u);
    // Wednesday, then the next Monday: the same planning week, the row edited.
    compras.consultasCompras = 7.0;
    planosemanal::RegistarAtrasosObras(base, QStringLiteral("A1"), prazo.addDays(20), std::nullopt, compras, kHoje.addDays(6));
    const auto a1 = linhas(QStringLiteral("A1"));
    ASSERT_EQ(a1.size(), 2u);
    EXPECT_EQ(a1[1][0].toText(), QStringLiteral("10-03-2025"));
    EXPECT_EQ(a1[1][2].toDouble(), 20);
    EXPECT_EQ(a1[1][3].toDouble(), 7);

    // The all-sites row of each week: A1's 7 and B2's last row (4, its week unreadable), not C3's.
    const auto todas = linhas(QString::fromLatin1(planosemanal::ObraTodas));
    ASSERT_EQ(todas.size(), 2u);
    EXPECT_EQ(todas[0][0].toText(), QStringLiteral("03-03-2025"));
    // 7 + 4 = 11. Counting C3 would give 61, and taking B2's older, readable row would give 10.
    EXPECT_EQ(todas[1][3].toLong(), 11);
}

TEST_F(DelayRegisterDbTest, AnUnreadableDeadlineIsToldAndStoresNoFigureFromDayZero)
{
    // D4 has its 30 and 10 days but a null start date, so no deadline can be worked out even
    // though a plan finish is given.
    const planosemanal::NumerosAtrasos figuras =
        planosemanal::RegistarAtrasosObras(base, QStringLiteral("D4"), kHoje.addDays(30), std::nullopt, {}, kHoje);
    EXPECT_EQ(figuras.aviso, Linguagens2::Traduz(6562).arg(QStringLiteral("D4")));
    const auto d4 = linhas(QStringLiteral("D4"));
    // The week's row is still written; the figures that depend on the deadline are null in it
    // instead of 0.
    ASSERT_EQ(d4.size(), 1u);
    EXPECT_TRUE(d4[0][1].isNull()) << "atraso";
    EXPECT_TRUE(d4[0][2].isNull()) << "desvioaoplanoatual";
    EXPECT_TRUE(d4[0][4].isNull()) << "diasparaterminarprazo";
    EXPECT_EQ(figuras.indDesvioPlanoActual(), -1);
}

TEST_F(DelayRegisterDbTest, SeveralSitesAtOnceStoreWhatEachInTurnStores)
{
    // A1 twice (once as another program spells it), B2 whose last row's week is unreadable, D4
    // without a deadline.
    std::vector<planosemanal::PedidoAtrasos> pedidos;
    // The numbers are the plan finish in days past the 40-day deadline, then the purchase delay.
    // B2's -5 is a finish ahead of the deadline.
    const std::tuple<const char *, int, double> sitios[] = {{"A1", 10, 2}, {"B2", -5, 0}, {"D4", 3, 1}, {" a1", 12, 4}};
    for (const auto &[obra, desvio, compras] : sitios)
        pedidos.push_back({QString::fromLatin1(obra), kHoje.addDays(40 + desvio), kHoje.addDays(45 + desvio),
                           {compras, QStringLiteral("Aço"), QStringLiteral("Betão")}});
    // The snapshot leaves the ID out, as the two runs number their rows differently, and spells
    // nulls out so that they cannot pass for empty text or 0.
    const auto todasAsLinhas = [&] {
        std::vector<QStringList> l;
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT Obra, Data, atraso, desvioaoplanoatual, desvioaoplanobase, atrasoconsultascompras, "
                                                             "diasparaterminarprazo, nomedecomprasatrasadas FROM registosatrasos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList linha;
            for (int c = 0; c < 8; ++c)
                linha << (rs.value(c).isNull() ? QStringLiteral("null") : rs.value(c).toText());
            l.push_back(linha);
        }
        // The all-sites row is written once after the sites' rows, not after each: the same rows
        // in another order of their IDs.
        std::sort(l.begin(), l.end());
        return l;
    };
    // The highest seeded ID. Deleting what lies above it, after the first run, puts the second run
    // on the same starting rows. This local hides the fixture's antes, which TearDown still uses.
    const qint64 antes = base.scalar(QStringLiteral("SELECT MAX(ID) FROM registosatrasos")).toLong();

    std::vector<QString> umaAUma;
    for (const planosemanal::PedidoAtrasos &p : pedidos)
        umaAUma.push_back(planosemanal::RegistarAtrasosObras(base, p.obra, p.f1, p.f2, p.compras, kHoje).aviso);
    const auto esperadas = todasAsLinhas();
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM registosatrasos WHERE ID > ?"), {antes});

    const std::vector<NumerosAtrasos> juntas = planosemanal::RegistarAtrasosVarias(base, pedidos, kHoje);
    ASSERT_EQ(juntas.size(), pedidos.size());
    // Results come back in the order of the requests, so the messages can be compared by index.
    for (std::size_t i = 0; i < pedidos.size(); ++i)
        EXPECT_EQ(juntas[i].aviso, umaAUma[i]) << i;
    EXPECT_EQ(todasAsLinhas(), esperadas);
    // Again on the same day: the same rows, none added.
    planosemanal::RegistarAtrasosVarias(base, pedidos, kHoje);
    EXPECT_EQ(todasAsLinhas(), esperadas);
}

} // namespace
