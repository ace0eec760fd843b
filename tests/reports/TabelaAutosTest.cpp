/*
 * Checks the report tables kept in the budget database and the arithmetic on the lines read from
 * them. A table is created and filled from a source that hands over one line at a time, then
 * widened with more reports and read back as lines. Those tests share the global budget
 * connection, so each builds its fixture before touching it. The last test needs no table: it
 * builds lines in memory and totals them in euros.
 */
#include "reports/FixtureAutos.h"

#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "reports/LinhasAutos.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TabelaAutos, OnlyExistingReportTablesPassTheCheck)
{
    FixtureAutos a;
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    // Letter case is ignored, but the whole name must match: text after the number, a missing
    // number or a negative one is refused. "Autos12" has the right form and fails because no such
    // table was created.
    const struct
    {
        const char *nome;
        bool valida;
    } casos[] = {{"Autos0", true},        {"autos0", true},          {"Autos12", false}, {"Artigos", false},
                 {"Autos0 x", false},     {"Autos0]; DROP", false},  {"Autos", false},   {"Autos-1", false}};
    for (const auto &c : casos)
        EXPECT_EQ(TabelaAutos::TabelaValida(DbOrcamento, QString::fromLatin1(c.nome)), c.valida) << c.nome;
    // Report numbers run from 1 to 50 in field names, so 50 is the last accepted value and 51 and
    // 0 fall just outside.
    EXPECT_EQ(TabelaAutos::CampoAuto(50), QStringLiteral("Auto50"));
    EXPECT_THROW(TabelaAutos::CampoAuto(51), std::out_of_range);
    EXPECT_THROW(TabelaAutos::CampoSelecao(0), std::out_of_range);
    EXPECT_THROW(TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Artigos"), 2), std::invalid_argument);
    EXPECT_EQ(TabelaAutos::Tipo(1000), TabelaAutos::TipoReferencia::Mapa);
    EXPECT_EQ(TabelaAutos::Tipo(1001), TabelaAutos::TipoReferencia::Proposta);
}

TEST(TabelaAutos, TheBudgetFillsANewTableAtTheEnginesSalePricesAndReportsAppendInOrder)
{
    FixtureAutos a;
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    const auto def = DbOrcamento.tableDef(QStringLiteral("Autos0"));
    ASSERT_TRUE(def);
    // Ten fixed fields ending in Obs, then an Auto and Selecao pair per report: 10 + 2 x 1 = 12
    // here, and 10 + 2 x 3 = 16 once there are three reports.
    ASSERT_EQ(def->fields.size(), 12u);
    EXPECT_EQ(def->fields[9].name, QStringLiteral("Obs"));
    EXPECT_EQ(def->fields[10].name, QStringLiteral("Auto1"));
    EXPECT_EQ(def->fields[11].name, QStringLiteral("Selecao1"));

    const std::vector<LinhaAuto> linhas = LinhasAutos::Le(DbOrcamento, QStringLiteral("Autos0"));
    ASSERT_EQ(linhas.size(), 7u);
    // Prices in euros, with 0 standing for a line whose price must be null. The table holds
    // escudos, hence the factor 200.482 below: 496.30 becomes 99499.2166.
    const double precos[] = {0, 496.30, 327.34, 19.95, 0, 15.59, 4.99};
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].ordem, qint64(i + 1));
        if (precos[i] == 0)
            EXPECT_TRUE(linhas[i].preco.isNull()) << i;
        else
            EXPECT_DOUBLE_EQ(linhas[i].preco.toDouble(), precos[i] * 200.482) << i;
    }
    EXPECT_DOUBLE_EQ(linhas[3].quantidadeValor(), 1.2346);
    EXPECT_EQ(linhas[0].unidade, QStringLiteral(" ")) << "no zero-length text";
    EXPECT_TRUE(linhas[0].bold);
    EXPECT_EQ(linhas[5].capitulo, 1);

    TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), 3);
    const auto mais = DbOrcamento.tableDef(QStringLiteral("Autos0"));
    ASSERT_EQ(mais->fields.size(), 16u);
    EXPECT_EQ(mais->fields[14].name, QStringLiteral("Auto3"));
    EXPECT_EQ(mais->fields[15].name, QStringLiteral("Selecao3"));
    EXPECT_EQ(TabelaAutos::NumeroAutos(DbOrcamento, QStringLiteral("Autos0")), 3);
}

TEST(TabelaAutos, AFillThatFailsLeavesNoTableAndAnEmptyBillLeavesItsStructure)
{
    FixtureAutos a;
    const QByteArray antes = a.f.conteudo();
    int lidas = 0;
    // The count goes up before the line is handed over, so a count of 1 shows that the source ran
    // and the failure came while its first line was being stored.
    const TabelaAutos::ReportLineSource falha = [&](const std::function<void(const TabelaAutos::LinhaFonte &)> &linha) {
        TabelaAutos::LinhaFonte l;
        l.ordem = 1;
        l.art = QString(31, QLatin1Char('9')); // longer than the field takes
        ++lidas;
        linha(l);
    };
    EXPECT_THROW(TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos3"), falha), db::DbError);
    EXPECT_EQ(lidas, 1);
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("Autos3")));
    // Comparing the whole file content also catches leftovers that a check for the table name
    // would miss.
    EXPECT_EQ(a.f.conteudo(), antes);

    // A source that gives no lines is not a failure: the table stays, with no rows and its first
    // report's fields.
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos4"), [](const auto &) {});
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Autos4")).toLong(), 0);
    EXPECT_EQ(TabelaAutos::NumeroAutos(DbOrcamento, QStringLiteral("Autos4")), 1);
}

TEST(LinhasAutos, TotalsAddTheTermsAsShownInWholeCents)
{
    UsaEuros();
    LinhaAuto l;
    l.preco = 496.30 * 200.482;
    l.quantidade = 10.0;
    // The null counts as zero and does not end the search for the last filled report: 10 - (4 + 0
    // + 7) = -1, while up to report 1 the balance is 10 - 4 = 6.
    l.autos = {4.0, db::Value(), 7.0};
    EXPECT_DOUBLE_EQ(l.saldo(), -1);
    EXPECT_DOUBLE_EQ(l.saldoAte(1), 6);
    EXPECT_EQ(l.ultimoAutoPreenchido(), 3);
    std::vector<LinhaAuto> linhas(3, l);
    linhas[1].preco = db::Value(); // unpriced: adds nothing
    // Two priced lines remain, each giving 4 x 496.30 = 1985.20 for report 1 and 6 x 496.30 =
    // 2977.80 still to measure after it.
    const LinhasAutos::Totais t = LinhasAutos::CalculaTotais(linhas, 1);
    EXPECT_DOUBLE_EQ(t.PrecoTotal, 2 * 4963.0);
    EXPECT_DOUBLE_EQ(t.PrecoAuto, 2 * 1985.2);
    EXPECT_DOUBLE_EQ(t.SaldoAuto, -2 * 496.3);
    EXPECT_DOUBLE_EQ(t.SaldoEsteAuto, 2 * 2977.8);
}

} // namespace
