/*
 * Checks how goals kept per area, column and year are graded, written into the top rows of a grid
 * and turned into cell shades. The grid tests put goals in the fixture's folder, load them with
 * GoalStore, and hand the resulting rows and tones to TonsGrelha, which writes and paints them.
 * The green part of an expected colour is the grade from Gradua: 0 at the minimum, 255 at the
 * goal. The last tests cover the OKR goals, the registry of column titles and a goals file that
 * cannot be read.
 */
#include "FixtureIndicadores.h"

#include "common/Cores.h"
#include "common/MesTexto.h"
#include "firm/Metas.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

namespace {

// tom is empty where no grade exists, which is the case when goal and minimum are equal.
struct CasoTom
{
    double meta, minimo, valor;
    std::optional<int> tom;
};

// The grid of an indicator window: header, six goal rows, then one row per month label.
void grelhaMeses(ui::FlexGrid &g, int colunas, const QStringList &meses)
{
    g.setCols(colunas);
    // With no month labels the grid still has rows 0 to 6 for the header and the goals.
    g.setRows(Metas::PrimeiraLinhaMes + int(meses.size()));
    for (int k = 0; k < meses.size(); ++k)
        g.setTextMatrix(Metas::PrimeiraLinhaMes + k, 1, meses.at(k));
}

int fundo(const ui::FlexGrid &g, int r, int c)
{
    // A cell without a style of its own gives null. Returning -1 for it keeps an unshaded cell
    // apart from a black one, whose colour is 0.
    const ui::FlexCellStyle *s = g.cellStyle(r, c);
    return s ? s->backColor : -1;
}

int texto(const ui::FlexGrid &g, int r, int c)
{
    const ui::FlexCellStyle *s = g.cellStyle(r, c);
    return s ? s->foreColor : -1;
}

} // namespace

TEST(Metas, GradesFromTheMinimumToTheGoalHalvesToEven)
{
    // Goal 90, minimum 60, value 75: 15/30 of 255 is 127.5, which becomes 128; value 65 gives
    // 42.5, which becomes 42 and not 43. A goal below the minimum turns the scale round: goal 5,
    // minimum 20, value 10 is 10/15 of 255, or 170.
    const CasoTom casos[] = {
        {90, 60, 95, 255}, {90, 60, 75, 128}, {90, 60, 65, 42}, {90, 60, 50, 0},
        {5, 20, 3, 255},   {5, 20, 10, 170},  {5, 20, 25, 0},   {50, 50, 10, std::nullopt},
    };
    for (const CasoTom &c : casos)
        EXPECT_EQ(Metas::Gradua(c.valor, c.meta, c.minimo), c.tom) << c.meta << " " << c.minimo << " " << c.valor;
}

TEST(Metas, MonthLabelsReadInEveryLanguageIsoAndDayFirst)
{
    // Whatever day the label holds, the result is the first of its month, so labels of one month
    // compare equal.
    for (const char *t : {"fev/2024", "feb/2024", "févr/2024", "2024-02-29", "2024-02-01 00:00:00", "29/02/2024", "1.2.2024"})
        EXPECT_EQ(FuncoesPublicas::LeMes(QString::fromUtf8(t)), QDate(2024, 2, 1)) << t;
    for (const char *t : {"META:", "", "13/13/2024", "fev/24"})
        EXPECT_FALSE(FuncoesPublicas::LeMes(QString::fromUtf8(t))) << t;
}

class MetasGrelha : public FixtureIndicadores
{
};

TEST_F(MetasGrelha, ShadesEachMonthAgainstItsOwnYearWithoutMovingTheCurrentCell)
{
    // Two years of goals for one column: a December 2024 value of 5 would grade 0 against these
    // 2025 figures, but 128 against those of 2024.
    meta(QStringLiteral("outros"), 2, 2025, 90.0, 60.0, 0, QStringLiteral("Média"));
    meta(QStringLiteral("outros"), 2, 2024, 10.0, 0.0, 0, QStringLiteral("Média"));
    meta(QStringLiteral("outros"), 3, 2025, 1200.0, 600.0, 0, QStringLiteral("Total do Ano"));
    meta(QStringLiteral("outros"), 4, 2025, 50.0, 10.0); // no type: not shaded
    linha(Base::Metas, QStringLiteral("tipometas"), {{"area", QStringLiteral("outros")}, {"coluna", 2}, {"tipometa", QStringLiteral("Média")}});
    // Lower case here, capitals in the goal row: column 3 must still be graded as a total for the
    // year.
    linha(Base::Metas, QStringLiteral("tipometas"), {{"area", QStringLiteral("outros")}, {"coluna", 3}, {"tipometa", QStringLiteral("total do ano")}});
    linha(Base::Metas, QStringLiteral("tipometas"), {{"area", QStringLiteral("outros")}, {"coluna", 4}, {"tipometa", QStringLiteral("  ")}});

    ui::FlexGrid g;
    grelhaMeses(g, 5, {QStringLiteral("dez/2024"), QStringLiteral("jan/2025"), QStringLiteral("mar/2025"), QStringLiteral("abr/2025"),
                       QStringLiteral("META:")});
    // Row 7 is Metas::PrimeiraLinhaMes; the labels above fill the rows from there in order.
    const int dez = 7, jan = 8, mar = 9, abr = 10, semMes = 11;
    g.setTextMatrix(dez, 2, QStringLiteral("5"));
    g.setTextMatrix(jan, 2, QStringLiteral("75"));
    g.setTextMatrix(mar, 2, QStringLiteral("65"));
    g.setTextMatrix(abr, 2, QStringLiteral("x"));
    g.setTextMatrix(semMes, 2, QStringLiteral("95"));
    g.setTextMatrix(mar, 3, QStringLiteral("300"));
    g.setTextMatrix(jan, 4, QStringLiteral("5"));
    // The current cell is put away from the cells to be shaded, so painting that moved it would
    // show in the last two checks.
    g.select(3, 1, 3, 1);

    const Metas::GoalStore metas = Metas::GoalStore::Carrega(pasta);
    TonsGrelha::EscreveLinhas(g, Metas::LinhasMetas(QStringLiteral("outros"), metas, 2025, g.Cols()));
    TonsGrelha::Pinta(g, Metas::TonsMetas(TonsGrelha::DaGrelha(g), QStringLiteral("outros"), metas));

    EXPECT_EQ(g.TextMatrix(1, 1).toStdString(), "METAS 2025");
    EXPECT_EQ(g.TextMatrix(5, 3).toStdString(), "Total do Ano");
    EXPECT_EQ(fundo(g, dez, 2), RGB(180, 128, 0)); // 2024's goal 10, minimum 0
    EXPECT_EQ(fundo(g, jan, 2), RGB(180, 128, 0));
    EXPECT_EQ(texto(g, jan, 2), RGB(0, 0, 0));
    EXPECT_EQ(fundo(g, mar, 2), RGB(180, 42, 0));
    EXPECT_EQ(texto(g, mar, 2), RGB(255, 255, 255));
    // A yearly total is graded against the part due by the month: 3/12 of 1200 and of 600. The
    // value 300 just reaches the goal.
    EXPECT_EQ(fundo(g, mar, 3), RGB(180, 255, 0)); // against 300 and 150 in March
    // In order: a text that is no number, a row whose label is no month, a column without a type,
    // and an empty cell in a year without a goal.
    for (const auto &[r, c] : {std::pair{abr, 2}, {semMes, 2}, {jan, 4}, {dez, 3}})
        EXPECT_EQ(fundo(g, r, c), -1) << r << "," << c;
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
}

TEST_F(MetasGrelha, GoalsGoToTheirOwnColumnAndAGoalOfMinusOneOrNullWritesNothing)
{
    meta(QStringLiteral("rh"), 1, 2025, -1.0, 0.0);
    meta(QStringLiteral("rh"), 3, 2025, 12.5, 8.0, 2, QStringLiteral("Média")); // no row for column 2
    meta(QStringLiteral("rh"), 4, 2025, db::Value(), 1.0);
    meta(QStringLiteral("rh"), 5, 2025, 7.0, 1.0, 40);
    ui::FlexGrid g;
    grelhaMeses(g, 6, {});
    // Text already in the cell shows that a null goal leaves it alone instead of clearing it.
    g.setTextMatrix(1, 4, QStringLiteral("antes"));
    // The area is stored as "rh" and asked for as "RH": case must not matter.
    TonsGrelha::EscreveLinhas(g, Metas::LinhasMetas(QStringLiteral("RH"), Metas::GoalStore::Carrega(pasta), 2025, g.Cols()));
    EXPECT_EQ(g.TextMatrix(1, 1).toStdString(), "METAS 2025");
    EXPECT_TRUE(g.TextMatrix(1, 2).isEmpty());
    EXPECT_EQ(g.TextMatrix(1, 3), FuncoesPublicas::FormataNumero(12.5, 2));
    EXPECT_EQ(g.TextMatrix(2, 3), FuncoesPublicas::FormataNumero(8, 2));
    EXPECT_EQ(g.TextMatrix(5, 3).toStdString(), "Média");
    EXPECT_EQ(g.TextMatrix(6, 3).toStdString(), "p1");
    EXPECT_EQ(g.TextMatrix(1, 4).toStdString(), "antes");
    // The 40 decimals asked for are cut down to the maximum.
    EXPECT_EQ(g.TextMatrix(1, 5), FuncoesPublicas::FormataNumero(7, Metas::MaximoCasasDecimais));
}

TEST_F(MetasGrelha, OneCellOfTheCompanyGridShadesAgainstItsHeadersYear)
{
    meta(QStringLiteral("obras"), 5, 2024, 1200.0, 600.0);
    ui::FlexGrid g;
    g.setCols(9);
    g.setRows(3);
    g.setTextMatrix(0, 8, QStringLiteral("mar/2024"));
    g.setTextMatrix(2, 6, QStringLiteral("Total do Ano"));
    g.setTextMatrix(2, 8, QStringLiteral("225"));
    // The goal is stored under column 5 while the cell stands in column 8. March's part of the
    // 2024 goal is 300, with 150 as minimum, so 225 lies halfway and gives 128.
    if (const auto tom = Metas::TomMetaColuna(TonsGrelha::DaGrelha(g), QStringLiteral("obras"), Metas::GoalStore::Carrega(pasta), 2, 8, 5))
        TonsGrelha::Pinta(g, {*tom});
    EXPECT_EQ(fundo(g, 2, 8), RGB(180, 128, 0));
}

TEST_F(MetasGrelha, OkrGoalsMissingFromTheTableStayEmpty)
{
    db::Database controlo = db::Database::open(caminho());
    // The values come back in the order they go in; positions past the third are empty, not zero.
    for (const double v : {1.5, 2.0, 3.0})
        controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO okrmetas (meta, valor) VALUES (?, ?)"), {QStringLiteral("m"), v});
    const auto okr = Metas::CarregaMetasOkr(controlo);
    EXPECT_EQ(okr[0], 1.5);
    EXPECT_EQ(okr[2], 3.0);
    EXPECT_FALSE(okr[3]);
    EXPECT_FALSE(okr[5]);
}

TEST_F(MetasGrelha, AnUnregisteredAreaHasNoTitles)
{
    // The registry outlives a test, so it is emptied before and after.
    Metas::EsqueceAreas();
    EXPECT_TRUE(Metas::TituloColuna(QStringLiteral("obras"), 2).isEmpty());
    Metas::RegistaArea(QStringLiteral("obras"), {[] { return QStringList{QStringLiteral("a"), QStringLiteral("b")}; }, {}});
    // Titles count from 0, so index 2 of a list of two is past its end and gives an empty title.
    EXPECT_EQ(Metas::TituloColuna(QStringLiteral("Obras"), 1).toStdString(), "b");
    EXPECT_TRUE(Metas::TituloColuna(QStringLiteral("obras"), 2).isEmpty());
    Metas::EsqueceAreas();
}

TEST_F(MetasGrelha, AWindowWithoutAReadableGoalsFileShowsNoGoals)
{
    meta(QStringLiteral("fornecedores"), 10, 2025, 5.0, 1.0);
    // Proves first that there are goals to read, so the empty results below come from the missing
    // folder, tables or file.
    EXPECT_FALSE(Metas::GoalStore::CarregaSeHouver(pasta).vazia());
    EXPECT_TRUE(Metas::GoalStore::CarregaSeHouver(QString()).vazia());
    // A goals file without its tables, then none at all.
    const QString caminho = ficheiro(Base::Metas);
    ASSERT_TRUE(QFile::remove(caminho));
    db::Database::create(caminho).close();
    EXPECT_TRUE(Metas::GoalStore::CarregaSeHouver(pasta).vazia());
    ASSERT_TRUE(QFile::remove(caminho));
    EXPECT_TRUE(Metas::GoalStore::CarregaSeHouver(pasta).vazia());
    // Carrega lets the failure through, where CarregaSeHouver turns it into an empty store.
    EXPECT_ANY_THROW(Metas::GoalStore::Carrega(pasta));
}
