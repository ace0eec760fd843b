/*
 * Checks how a priced bill of lines is summed per chapter and overall for one report number. A
 * flat list of lines goes through a single calculation, and each resulting chapter is compared
 * with hand-worked figures by its line index. The fixture fixes the global currency divisor around
 * the test, since amounts depend on it.
 */
#include "reports/ResumoAutos.h"

#include "common/Globais.h"

#include <gtest/gtest.h>

namespace {

// Bold is what makes a line a heading; the level alone does not, as heading "1.1" and the ordinary
// lines directly under "1" both have level 1.
LinhaAuto resumoLinha(bool capitulo, int nivel, db::Value q, db::Value p, std::vector<db::Value> autos = {})
{
    LinhaAuto l;
    l.bold = capitulo;
    l.capitulo = nivel;
    l.quantidade = std::move(q);
    l.preco = std::move(p);
    l.autos = std::move(autos);
    return l;
}

class ResumoAutosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The divisor is global, so the old value is kept for TearDown to put back; otherwise
        // later tests would compute in this currency.
        divisor = DivisorMoeda;
        DivisorMoeda = 1;
    }
    void TearDown() override { DivisorMoeda = divisor; }
    double divisor = 1;
};

TEST_F(ResumoAutosTest, ChaptersSpanTheirSubChaptersAndCountTheirOwnValueOnce)
{
    const db::Value nulo;
    const std::vector<LinhaAuto> linhas = {
        resumoLinha(false, 0, 2.0, 10.0, {1.0}),          // before the first heading
        resumoLinha(true, 0, 1.0, 5.0),                   // "1", with a price of its own
        resumoLinha(false, 1, 3.0, 10.0, {1.0, 1.0}),
        resumoLinha(true, 1, nulo, nulo),                 // "1.1"
        resumoLinha(false, 2, 4.0, 2.0, {nulo, 4.0}),
        resumoLinha(true, 2, nulo, nulo),                 // "1.1.1"
        resumoLinha(false, 3, 1.0, 100.0, {0.5}),
        resumoLinha(true, 1, nulo, nulo),                 // "1.2" ends 1.1 and 1.1.1
        resumoLinha(false, 2, 2.0, 1.0),
        resumoLinha(true, 0, 2.0, 3.0),                   // "2", the last line
    };
    // For report 2, chapter "1" budgets 5 + 30 + 8 + 100 + 2 = 145, measures 10 + 8 = 18 and
    // accumulates 20 + 8 + 50 = 78.
    const ResumoAutos::Resumo r = ResumoAutos::Calcula(linhas, 2);
    struct Esperado
    {
        std::size_t linha;
        double orcamento, valorAuto, acumulado, saldo;
    };
    const Esperado esperados[] = {
        {1, 145, 18, 78, 67}, {3, 108, 8, 58, 50}, {5, 100, 0, 50, 50}, {7, 2, 0, 0, 2}, {9, 6, 0, 0, 6},
    };
    ASSERT_EQ(r.capitulos.size(), std::size(esperados));
    for (std::size_t i = 0; i < r.capitulos.size(); ++i) {
        SCOPED_TRACE(i);
        const ResumoAutos::Capitulo &c = r.capitulos[i];
        EXPECT_EQ(c.linha, esperados[i].linha);
        EXPECT_DOUBLE_EQ(c.orcamento, esperados[i].orcamento);
        EXPECT_DOUBLE_EQ(c.valorAuto, esperados[i].valorAuto);
        EXPECT_DOUBLE_EQ(c.acumulado, esperados[i].acumulado);
        EXPECT_DOUBLE_EQ(c.saldo(), esperados[i].saldo);
    }
    EXPECT_DOUBLE_EQ(r.PrecoTotal, 171);
    EXPECT_DOUBLE_EQ(r.PrecoTotalAuto, 18);
    EXPECT_DOUBLE_EQ(r.PrecoTotalAutoAcumulado, 88);
}

} // namespace
