/*
 * Checks the monthly table of supplier indicators, which joins evaluations from one file with
 * purchases from another, and the purchase figures the production report takes from it. Most tests
 * plant evaluations or purchases, call Calcula with a fixed date and compare the displayed cells
 * by year, month and column. The expected texts use a decimal comma, and an empty cell is kept
 * distinct from a zero. The report tests also set the control folder, the clock and at times the
 * language, which are shared by the whole program and are put back at the end.
 */
#include "costcontrol/FixtureAvaliacoes.h"
#include "costcontrol/FixtureEncomendas.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/registos/IndicadoresEmpresa.h"
#include "common/Relogio.h"
#include "suppliers/data/IndicadoresPS02.h"

using namespace IndicadoresPS02;

// The indicators over an evaluation file and a cost-control file, today 10/05/2024.
class IndicadoresPS02Test : public FixtureAvaliacoes
{
protected:
    void SetUp() override
    {
        FixtureAvaliacoes::SetUp();
        // The purchase helper needs the path of the cost-control file, so it is set after the base
        // SetUp.
        e.caminho = caminho();
    }

    Quadro calcula(bool apenasAnoActual = false) { return Calcula(avaliacao(), caminho(), apenasAnoActual, hoje()); }

    void avaliaEm(const QDate &dia, const Criterios &c) { avalia(1, db::Value(dia), c); }

    static QString celula(const Quadro &q, int ano, int mes, int coluna)
    {
        for (const LinhaMes &l : q.linhas)
            if (l.ano == ano && l.mes == mes)
                return l.celulas[std::size_t(coluna)].texto;
        // A month with no row gives this marker, so it cannot pass for a row whose cell is empty.
        return QStringLiteral("<no row>");
    }
    // Expected numbers go through the program's own formatting, so the tests do not fix how
    // thousands are separated.
    static QString n(double v, int casas) { return FuncoesPublicas::FormataNumero(v, casas); }

    EncomendasTeste e;
};

TEST_F(IndicadoresPS02Test, WithoutEvaluationsTheRowsRunFromJanuaryOfLastYearAndCountThePurchases)
{
    // The first purchase costs 1200 against a budget of 1500: a gain of 300 and an award ratio of
    // 80%. The second has no budget, so it adds 800 to the totals but takes no part in the gain or
    // the ratio.
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 3), 10, 1, 1200.0, 1500.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 9), 10, 2, 800.0, 0.0);
    e.encomenda(QStringLiteral("OB1"), QDate(2024, 3, 9), 10, 3); // no supply
    const Quadro q = calcula();
    EXPECT_TRUE(q.ilegiveis.isEmpty());
    // Twelve months of 2023 and five of 2024, January to May.
    ASSERT_EQ(q.linhas.size(), 17u);
    EXPECT_EQ(q.linhas.front().celulas[ColData].texto, QStringLiteral("jan/2023"));
    EXPECT_EQ(q.linhas.back().celulas[ColData].texto, QStringLiteral("mai/2024"));
    const LinhaMes &primeira = q.linhas.front();
    // With no evaluations the year's counts show 0, while averages, which would have nothing to
    // divide by, stay empty.
    for (const auto &[coluna, texto] : std::vector<std::pair<int, QString>>{
             {ColClassificacoesAno, QStringLiteral("0")}, {ColDesclassificadosMes, QStringLiteral("0")}, {ColMediaAno, QString()},
             {ColClassificacoesMes, QString()}, {ColMediaMes, QString()}, {ColAno, QStringLiteral("2023")}, {ColMes, QStringLiteral("1")}})
        EXPECT_EQ(primeira.celulas[std::size_t(coluna)].texto, texto) << coluna;
    for (const LinhaMes &l : q.linhas)
        for (int c : {ColComprasMes, ColTotalMes, ColTotalAno, ColVgnAno, ColVgnAnoPct, ColMediaMesAno, ColDesclassificadosAno})
            EXPECT_FALSE(l.celulas[std::size_t(c)].texto.isEmpty()) << l.ano << "/" << l.mes << " " << c;

    // February: two purchases, the gain and award ratio of the one with a budget.
    const QStringList fevereiro = {QStringLiteral("2"), n(2000, 0), n(2000, 0), QStringLiteral("300"), QStringLiteral("80"),
                                   QStringLiteral("300"), QStringLiteral("40,0")};
    // The expected texts follow the column order starting at ColComprasMes, so reordering those
    // columns breaks this loop. The last one, 40,0, is the year's award ratio: February's 80
    // shared over two months, as January counts with nothing.
    for (int k = 0; k < fevereiro.size(); ++k)
        EXPECT_EQ(celula(q, 2024, 2, ColComprasMes + k), fevereiro[k]) << ColComprasMes + k;
    // March: an order without a supply counts nothing, but the month counts in the averages.
    EXPECT_EQ(celula(q, 2024, 3, ColComprasMes), QStringLiteral("0"));
    EXPECT_EQ(celula(q, 2024, 3, ColVgnMes), QString());
    // The same 80 is now shared over three months: 80 / 3 = 26,7.
    EXPECT_EQ(celula(q, 2024, 3, ColVgnAnoPct), QStringLiteral("26,7"));
    EXPECT_EQ(celula(q, 2024, 3, ColTotalAno), n(2000, 0));
    // December closes the year in bold.
    EXPECT_TRUE(q.linhas[11].negrito);
    EXPECT_FALSE(q.linhas[12].negrito);
}

TEST_F(IndicadoresPS02Test, MonthsBetweenEvaluationsCarryOnlyTheirLabelPurchasesAndYearToDate)
{
    constexpr Criterios suficiente = {S, S, S, S, S};
    constexpr Criterios naoAceite = {N, N, N, N, N};
    avaliaEm(QDate(2023, 3, 14), suficiente);
    avaliaEm(QDate(2023, 6, 2), naoAceite);
    // Neither an evaluation with a criterion missing nor one dated after this month takes part.
    avaliaEm(QDate(2023, 6, 3), {B, B, B, B, std::nullopt});
    // Had this one counted, the rows would run past May 2024; had the incomplete one counted, June
    // would show two evaluations.
    avaliaEm(QDate(2025, 1, 3), suficiente);
    const Quadro q = calcula();
    // The rows start in the month of the first evaluation that counts: ten months from March 2023
    // and five of 2024.
    ASSERT_EQ(q.linhas.size(), 15u);
    EXPECT_EQ(q.linhas.front().celulas[ColData].texto, QStringLiteral("mar/2023"));
    EXPECT_EQ(q.linhas.back().celulas[ColData].texto, QStringLiteral("mai/2024"));

    struct Esperado
    {
        int mes;
        QStringList celulas; // columns 2, 3, 4, 18, 19, 20, 21
    };
    // Five S give 3,0 and five N give 2,0. The fifth text of each row spreads the monthly averages
    // over the months listed so far: 3,0 in March, 3 / 2 = 1,5 in April, 3 / 3 = 1,0 in May and (3
    // + 2) / 4 = 1,25, shown 1,3, in June. The second text weighs by evaluations instead, so June
    // has (3 + 2) / 2 = 2,50.
    const Esperado meses[] = {
        {3, {QStringLiteral("1"), QStringLiteral("3,00"), QStringLiteral("1"), QStringLiteral("3,0"), QStringLiteral("3,0"), QStringLiteral("0"), QStringLiteral("0")}},
        {4, {QString(), QString(), QString(), QString(), QStringLiteral("1,5"), QString(), QStringLiteral("0")}},
        {5, {QString(), QString(), QString(), QString(), QStringLiteral("1,0"), QString(), QStringLiteral("0")}},
        // the year's weighted average; all "Não Aceite" disqualifies
        {6, {QStringLiteral("2"), QStringLiteral("2,50"), QStringLiteral("1"), QStringLiteral("2,0"), QStringLiteral("1,3"), QStringLiteral("1"), QStringLiteral("1")}},
    };
    // These columns pair by position with the texts of Esperado, so both must keep the same order
    // and length.
    const int colunas[] = {ColClassificacoesAno, ColMediaAno, ColClassificacoesMes, ColMediaMes, ColMediaMesAno,
                           ColDesclassificadosMes, ColDesclassificadosAno};
    for (const Esperado &m : meses)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(celula(q, 2023, m.mes, colunas[k]), m.celulas[k]) << m.mes << " col " << colunas[k];
    // The year to date starts again in January.
    EXPECT_EQ(celula(q, 2024, 1, ColDesclassificadosAno), QStringLiteral("0"));
    EXPECT_EQ(celula(q, 2024, 1, ColMediaMesAno), QStringLiteral("0,0"));
}

TEST_F(IndicadoresPS02Test, JanuariesOfTwoYearsAreTwelveRowsApartAndTheBoxKeepsTwoYears)
{
    // An older file keeps the date as a text.
    criaAvaliacoes(avaliacao(), true);
    // The text dates are day first. The two evaluations lie in January of different years, which a
    // grouping by month alone would merge.
    avalia(1, db::Value(QStringLiteral("20/01/2021")), {B, B, B, B, B});
    avalia(1, db::Value(QStringLiteral("05/01/2022")), {B, B, B, B, B});
    const Quadro todos = calcula();
    // Row 12 is read below, so at least thirteen rows must exist.
    ASSERT_GE(todos.linhas.size(), 13u);
    EXPECT_EQ(todos.linhas[0].celulas[ColData].texto, QStringLiteral("jan/2021"));
    EXPECT_EQ(todos.linhas[12].celulas[ColData].texto, QStringLiteral("jan/2022"));
    EXPECT_EQ(todos.linhas[12].celulas[ColMediaMes].texto, QStringLiteral("4,0"));
    // July 2021 lies between the two evaluations and keeps its row, with no count.
    EXPECT_EQ(todos.linhas[6].celulas[ColClassificacoesMes].texto, QString());

    const Quadro doisAnos = calcula(true);
    // With the flag set the table still includes last year: it starts in January 2023 and leaves
    // out 2021 and 2022.
    EXPECT_EQ(doisAnos.linhas.front().celulas[ColData].texto, QStringLiteral("jan/2023"));
}

TEST_F(IndicadoresPS02Test, TheYearsAverageAddsTheMonthlyAveragesAsShown)
{
    // Four evaluations averaging 3.15, shown 3,2: the year's average follows the shown figure.
    for (const Criterios &c : {Criterios{S, S, S, S, B}, Criterios{S, S, S, S, B}, Criterios{S, S, S, S, B}, Criterios{S, S, S, S, S}})
        avaliaEm(QDate(2024, 4, 2), c);
    const Quadro q = calcula();
    EXPECT_EQ(celula(q, 2024, 4, ColMediaMes), QStringLiteral("3,2"));
    // Three averages of 3,2 and one of 3,0 make 3,15, shown as 3,2. The year multiplies that
    // rounded figure by the month's four evaluations and divides by four, giving 3,20; working
    // from the unrounded average would give 3,15.
    EXPECT_EQ(celula(q, 2024, 4, ColMediaAno), QStringLiteral("3,20"));
}

TEST_F(IndicadoresPS02Test, AFileThatCannotBeReadCountsAsEmptyAndIsNamed)
{
    // A missing evaluation file simply means no evaluations and is not reported; only one that
    // exists but cannot be read is named.
    QFile::remove(avaliacao());
    EXPECT_TRUE(calcula().ilegiveis.isEmpty());
    {
        QFile lixo(avaliacao());
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
    }
    // The purchases come from the other file, so they must still be counted: 110 - 100 = 10.
    e.compra(QStringLiteral("OB1"), QDate(2024, 5, 3), 10, 1, 100.0, 110.0);
    const Quadro q = calcula();
    EXPECT_EQ(q.ilegiveis, QStringList{avaliacao()});
    EXPECT_EQ(q.linhas.size(), 17u);
    EXPECT_EQ(q.linhas.back().celulas[ColVgnMes].texto, QStringLiteral("10"));
}

TEST_F(IndicadoresPS02Test, TheProductionReportTakesTheCurrentMonthsGainOfTheYear)
{
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 3), 10, 1, 1200.0, 1500.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 9), 10, 2, 800.0, 0.0);
    const QString pastaAntes = PastaControlo;
    PastaControlo = pasta;
    // The report passes no date, so the clock is set to the day that calcula() uses and both see
    // the same last month.
    Relogio::DefineAgora(QDateTime(hoje(), QTime(10, 0)));
    RegistaFigurasEmpresa();
    const std::optional<IndicadoresEmpresa::Compras> c = IndicadoresEmpresa::UltimoMesCompras();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->periodo, QStringLiteral("mai/2024"));
    EXPECT_EQ(c->vgnPercentagem, calcula().linhas.back().celulas[ColVgnAnoPct].numero);
    // Without this, the comparison above would also pass with both sides empty.
    ASSERT_TRUE(c->vgnPercentagem);
    // An evaluation file that cannot be read gives no figures, never a gain of 0.
    {
        QFile lixo(avaliacao());
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
    }
    // The figures are worked out when asked for, not when registered, so the damaged file shows at
    // once. Calcula would count it as empty; the report gets nothing instead.
    EXPECT_FALSE(IndicadoresEmpresa::UltimoMesCompras());
    // Unregisters the source, so that later tests do not get figures from this one's folder.
    IndicadoresEmpresa::DefineCompras({});
    Relogio::DefineAgora(std::nullopt);
    PastaControlo = pastaAntes;
}

// The production report prints the month of the gain in its own language, whatever the system's
// region: "févr/2024" in French.
TEST_F(IndicadoresPS02Test, TheProductionReportsMonthIsInTheLanguagePrinted)
{
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 3), 10, 1, 1200.0, 1500.0);
    const QString pastaAntes = PastaControlo;
    const float idiomaAntes = IdiomaActual;
    PastaControlo = pasta;
    Relogio::DefineAgora(QDateTime(QDate(2024, 2, 20), QTime(10, 0)));
    RegistaFigurasEmpresa();
    for (const auto &[idioma, mes] : {std::pair{1.0f, "fev/2024"}, std::pair{2.0f, "feb/2024"}, std::pair{3.0f, "feb/2024"},
                                      std::pair{4.0f, "févr/2024"}}) {
        IdiomaActual = idioma;
        // Registered once and asked once per language: the label must be made at each call, or the
        // first language would stick.
        const std::optional<IndicadoresEmpresa::Compras> c = IndicadoresEmpresa::UltimoMesCompras();
        EXPECT_EQ(c ? c->periodo : QStringLiteral("<no figures>"), QString::fromUtf8(mes)) << idioma;
    }
    IdiomaActual = idiomaAntes;
    IndicadoresEmpresa::DefineCompras({});
    Relogio::DefineAgora(std::nullopt);
    PastaControlo = pastaAntes;
}
