/*
 * Checks how a plan's start date, deadline and lock are read from the budget's property rows, and
 * how a start is written back. Most cases pass a plain list of rows to dasLinhas, while the last
 * test goes through a budget with le and escreveInicioProjecto. Plan n keeps its start at list
 * index 16 + n, which is row 17 + n in the budget. A plan without a start takes the nearest one
 * before it, and today if there is none.
 */
#include "planning/FixturePlano.h"

#include "planning/schedule/DatasProjecto.h"

using planning::DatasProjecto;

namespace {

// Sixteen rows, as a new budget has them, then the given rows from row 17 on.
QStringList datasLinhas(const QStringList &depois = {})
{
    QStringList l;
    for (int i = 0; i < 16; ++i)
        l << QString();
    return l + depois;
}

} // namespace

TEST(ProjectDatesTest, TheStartIsReadInEitherFormOrFromThePlanBefore)
{
    // The clock is fixed because rows without a usable date fall back to today, which the table
    // expects to be 1 March 2024.
    Relogio::DefineAgora(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
    const QDate hoje(2024, 3, 1);
    const struct
    {
        const char *caso;
        QStringList linhas;
        int plano;
        QDate inicio;
        // True only when the plan's own row holds a readable date; a start taken from an earlier
        // plan or from today leaves it false.
        bool guardado;
    } casos[] = {
        {"a new budget", datasLinhas(), 0, hoje, false},
        {"ISO", datasLinhas({"2024-03-05"}), 0, QDate(2024, 3, 5), true},
        {"ISO with a time", datasLinhas({"2024-03-05 00:00:00"}), 0, QDate(2024, 3, 5), true},
        {"day first", datasLinhas({"05-03-2024"}), 0, QDate(2024, 3, 5), true},
        {"day first, two-digit year", datasLinhas({"5/3/24"}), 0, QDate(2024, 3, 5), true},
        {"day first, last century", datasLinhas({"31.12.99"}), 0, QDate(1999, 12, 31), true},
        {"no date", datasLinhas({"amanhã"}), 0, hoje, false},
        {"no such day", datasLinhas({"31-02-2024"}), 0, hoje, false},
        {"version 1 takes the budget's plan", datasLinhas({"2024-03-05"}), 1, QDate(2024, 3, 5), false},
        {"version 2 takes version 1", datasLinhas({"2024-03-05", "11-03-2024"}), 2, QDate(2024, 3, 11), false},
        {"an empty row before reaches further back", datasLinhas({"2024-03-05", ""}), 2, QDate(2024, 3, 5), false},
        {"more rows than the plan's, its own empty", datasLinhas({"2024-03-05", "", "2024-04-01"}), 1, QDate(2024, 3, 5), false},
        {"an older, shorter table", QStringList({"Obra"}), 0, hoje, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const DatasProjecto d = DatasProjecto::dasLinhas(c.linhas, c.plano);
        EXPECT_EQ(d.inicio, c.inicio);
        EXPECT_EQ(d.inicioGuardado, c.guardado);
    }
    Relogio::DefineAgora(std::nullopt);
}

TEST(ProjectDatesTest, TheDeadlineIsShownAsStoredAndTheLockIsRead)
{
    QStringList linhas = datasLinhas();
    // Index 13 holds the deadline as free text: the outer spaces and the semicolon must survive
    // the reading.
    linhas[13] = QStringLiteral("  12 meses; a contar da consignação ");
    linhas[11] = QStringLiteral("True");
    const DatasProjecto d = DatasProjecto::dasLinhas(linhas, 0);
    EXPECT_EQ(d.prazo, QStringLiteral("  12 meses; a contar da consignação "));
    EXPECT_TRUE(d.bloqueado);
    linhas[11] = QStringLiteral("False");
    EXPECT_FALSE(DatasProjecto::dasLinhas(linhas, 0).bloqueado);
}

class ProjectDatesFicheiroTest : public FixturePlano
{
};

TEST_F(ProjectDatesFicheiroTest, ReadingWritesNothingAndWritingFillsTheRowsUpToThePlansRow)
{
    // The change count catches a write made by le even if the number of rows stays at 16.
    const qint64 antes = orcamento.totalChanges();
    const DatasProjecto lido = DatasProjecto::le(orcamento, 2);
    EXPECT_EQ(lido.inicio, hoje());
    EXPECT_EQ(orcamento.totalChanges(), antes);
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(orcamento), 16);

    planning::escreveInicioProjecto(orcamento, 2, QDate(2024, 3, 11));
    // Plan 2 belongs in row 19, so rows 17 and 18 are added empty to keep the row number equal to
    // 17 plus the plan number.
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(orcamento), 19);
    EXPECT_EQ(PropriedadesOrcamento::Ler(orcamento, 17), db::Value(""));
    EXPECT_EQ(PropriedadesOrcamento::Ler(orcamento, 19), db::Value("2024-03-11"));
    const DatasProjecto relido = DatasProjecto::le(orcamento, 2);
    EXPECT_EQ(relido.inicio, QDate(2024, 3, 11));
    EXPECT_TRUE(relido.inicioGuardado);
    // The plan before it still reads as today, and is written where it stands.
    EXPECT_EQ(DatasProjecto::le(orcamento, 0).inicio, hoje());
    planning::escreveInicioProjecto(orcamento, 0, QDate(2024, 2, 26));
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(orcamento), 19);
    // Row 18 is still empty, so plan 1 now takes 26 February from row 17.
    EXPECT_EQ(DatasProjecto::le(orcamento, 1).inicio, QDate(2024, 2, 26));
}
