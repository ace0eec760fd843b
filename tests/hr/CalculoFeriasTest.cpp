#include "hr/FixtureRH.h"

#include "hr/data/CalculoFerias.h"

// Today is 10/05/2024 in the fixture: the year worked out is 2024, from the work of 2023. On both
// engines: the personnel database a file or on a server gives the same days.
class CalculoFeriasTest : public FixtureRH, public ::testing::WithParamInterface<Motor>
{
public:
    CalculoFeriasTest() { motor = GetParam(); }

protected:
    CalculoFerias::Ano ano(qint64 id, const QDate &admissao, int y = 2024)
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        return CalculoFerias::Calcula(base, id, y, admissao, Relogio::Hoje(), true);
    }
    void seguidos(qint64 id, const QDate &ultimo, int dias, const QString &horas)
    {
        for (int i = dias - 1; i >= 0; --i)
            registo(id, ultimo.addDays(-i), horas);
    }
};

TEST_P(CalculoFeriasTest, EarnedVacationFollowsAdmissionAndAbsences)
{
    // At work all of the year before: 12 months of 21 days earn 22.
    const qint64 ana = empregado({});
    CalculoFerias::Ano a = ano(ana, QDate(2010, 1, 4));
    EXPECT_DOUBLE_EQ(a.credito, 22);
    EXPECT_DOUBLE_EQ(a.feriasVencidas, 22);
    EXPECT_EQ(a.creditoSuspenso, 0);

    // 11 unjustified absences take off 22/12 x 11/21 days.
    seguidos(ana, QDate(2023, 3, 20), 11, QStringLiteral("Fin"));
    a = ano(ana, QDate(2010, 1, 4));
    EXPECT_EQ(a.faltas, 11);
    EXPECT_NEAR(a.feriasVencidas, 22 - 22.0 / 12 * 11 / 21, 1e-9);
    EXPECT_EQ(CalculoFerias::DiasMostrados(a.feriasVencidas), 21);

    struct Caso
    {
        QDate admissao;
        double vencidas;
        double suspensas;
    };
    const Caso casos[] = {
        // Half of the year before: 126 days earn 12, and the suspended 22 are held to 30 in all.
        {QDate(2023, 7, 1), 12, 18},
        // Admitted before June of the year: 12 days at once; from 31 May on, none.
        {QDate(2024, 4, 10), 12, 0},
        {QDate(2024, 5, 31), 0, 0},
        // Admitted on 10 April of the year before: 14 + 8 x 21 = 182 days earn 17.33, less the
        // 12 given that year; with the suspended 22 it stays under 30.
        {QDate(2023, 4, 10), 182.0 * 2 / 21 - 12, 22},
    };
    for (const Caso &c : casos) {
        const CalculoFerias::Ano r = ano(empregado({}), c.admissao);
        EXPECT_NEAR(r.feriasVencidas, c.vencidas, 1e-9) << c.admissao.toString().toStdString();
        EXPECT_NEAR(r.creditoSuspenso, c.suspensas, 1e-9) << c.admissao.toString().toStdString();
    }
}

TEST_P(CalculoFeriasTest, LongSickLeaveCountsOnlyWhenItReachesTheYearsEnd)
{
    struct Caso
    {
        QDate ultimo;
        int dias;
        int esperado;
    };
    for (const Caso &c : {Caso{QDate(2023, 12, 31), 30, 9}, Caso{QDate(2023, 12, 20), 30, 0}, Caso{QDate(2023, 12, 31), 21, 0}}) {
        const qint64 id = empregado({});
        seguidos(id, c.ultimo, c.dias, QStringLiteral("Bxa"));
        const CalculoFerias::Ano a = ano(id, QDate(2010, 1, 4));
        EXPECT_EQ(a.baixaProlongada, c.esperado) << c.ultimo.toString().toStdString() << " " << c.dias;
        EXPECT_NEAR(a.feriasVencidas, 22 - 22.0 / 12 * c.esperado / 21, 1e-9);
    }
    // Another record within the run starts it again.
    const qint64 id = empregado({});
    seguidos(id, QDate(2023, 12, 31), 30, QStringLiteral("Bxa"));
    registo(id, QDate(2023, 12, 15), QStringLiteral("8"));
    EXPECT_EQ(ano(id, QDate(2010, 1, 4)).baixaProlongada, 0);
}

TEST_P(CalculoFeriasTest, TakenDaysAndDaysAtWork)
{
    const qint64 id = empregado({});
    registo(id, QDate(2024, 2, 5), QStringLiteral("FER"));
    registo(id, QDate(2024, 2, 6), QStringLiteral("FER"));
    registo(id, QDate(2024, 2, 7), QStringLiteral("Cfe"));
    registo(id, QDate(2023, 8, 7), QStringLiteral("FER")); // the year before never counts
    const CalculoFerias::Ano a = ano(id, QDate(2010, 1, 4));
    EXPECT_EQ(a.totalDoAno, 1);
    EXPECT_EQ(a.meses[13].ferias, 2);
    EXPECT_EQ(a.meses[13].feriadosTrabalhados, 1);
    EXPECT_EQ(a.meses[7].ferias, 1);
    // January to April whole, May up to today (21 days less 21 x 21/30), nothing after.
    EXPECT_DOUBLE_EQ(a.meses[16].diasServico, 21 - 21 * 21.0 / 30);
    EXPECT_EQ(a.meses[17].diasServico, 0);
    EXPECT_EQ(a.diasQueTrabalhou, 4 * 21 + 6);

    // An exit on 31 January leaves February (29 days in 2024) 21 - 29 x 21/30.
    db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
    const CalculoFerias::Ano saiu = CalculoFerias::Calcula(base, id, 2024, QDate(2010, 1, 4), QDate(2024, 1, 31), true);
    EXPECT_NEAR(saiu.meses[13].diasServico, 21 - 29 * 21.0 / 30, 1e-9);
    EXPECT_EQ(saiu.meses[14].diasServico, 0);
}

TEST_P(CalculoFeriasTest, SummaryRunsFromAdmissionToNextYear)
{
    db::Database base = db::Database::open(rh());
    const qint64 novo = empregado({});
    CalculoFerias::Resumo r = CalculoFerias::CalculaAnos(base, novo, QDate(2024, 2, 1), Relogio::Hoje(), true, Relogio::Hoje(), {});
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(r.linhas[0].ano, 2024);
    EXPECT_EQ(r.linhas[1].ano, 2025);

    // Admitted 1 July of last year: 12 earned and 18 suspended this year, taken back next year.
    const qint64 julho = empregado({});
    r = CalculoFerias::CalculaAnos(base, julho, QDate(2023, 7, 1), Relogio::Hoje(), true, Relogio::Hoje(), {});
    ASSERT_EQ(r.linhas.size(), 3u);
    EXPECT_EQ(r.linhas[0].vencidas, 0);
    EXPECT_EQ(r.linhas[0].suspensas, 0);
    EXPECT_DOUBLE_EQ(r.linhas[1].vencidas, 12);
    EXPECT_DOUBLE_EQ(r.linhas[1].suspensas, 18);
    EXPECT_EQ(r.linhas[2].diasServico, 0);
    EXPECT_DOUBLE_EQ(r.linhas[2].suspensas, -18);
    EXPECT_NEAR(r.totalDireito, 12 + 18 - 18 + r.linhas[2].vencidas, 1e-9);

    // The days typed for before 2017 stand for 2016's count and add to the days taken.
    const qint64 antigo = empregado({});
    registo(antigo, QDate(2016, 3, 1), QStringLiteral("FER"));
    CalculoFerias::GravaDiasAntes2017(base, antigo, 10.4);
    ASSERT_EQ(CalculoFerias::DiasAntes2017(base, antigo), 10.0);
    r = CalculoFerias::CalculaAnos(base, antigo, QDate(2015, 1, 5), Relogio::Hoje(), true, Relogio::Hoje(),
                                   CalculoFerias::DiasAntes2017(base, antigo));
    EXPECT_EQ(r.linhas[1].ano, 2016);
    EXPECT_EQ(r.linhas[1].gozadas, 10);
    EXPECT_EQ(r.totalGozadas, 11);
}

BVX_NOS_DOIS_MOTORES(CalculoFeriasTest);
