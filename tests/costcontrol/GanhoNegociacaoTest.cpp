/*
 * Checks how purchase orders are read together with the award and budget of their supplies, and
 * the gain worked out from the two. The fixture prepares a cost-control database with one named
 * supplier; the tests store orders through a shared helper, read them through a database opened on
 * the same path, and compare text lines or counts. The last test does this on a server engine and
 * measures the exchanges one read takes.
 */
#include "costcontrol/FixtureEncomendas.h"

#include "costcontrol/data/GanhoNegociacao.h"
#include "support/Fixture.h"

class GanhoNegociacaoTest : public FixtureControlo
{
protected:
    void SetUp() override
    {
        FixtureControlo::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this check the lines
        // below would still run.
        if (IsSkipped())
            return;
        e.caminho = caminho();
        e.criaFornecedores();
        e.fornecedor(10, QStringLiteral("Cofragens do Norte"));
    }

    // "work day/month supply adjudication budget gain supplier" for each order read.
    static QStringList descreve(const std::vector<GanhoNegociacao::Encomenda> &lista)
    {
        QStringList linhas;
        for (const GanhoNegociacao::Encomenda &x : lista) {
            const std::optional<double> vgn = GanhoNegociacao::Vgn(x);
            // The first call fills %1 and %2 together and each later one takes the lowest markers
            // left, so the calls must keep this order. A missing number prints as -1; a missing
            // date, budget or gain prints as a dash, distinct from a real 0.
            linhas << QStringLiteral("%1 %2 #%3 %4 %5 %6 [%7]")
                          .arg(x.obra, x.data ? x.data->toString(QStringLiteral("dd/MM")) : QStringLiteral("-"))
                          .arg(x.encomenda.value_or(-1))
                          .arg(x.adjudicacao)
                          .arg(x.orcamento ? QString::number(*x.orcamento) : QStringLiteral("-"),
                               vgn ? QString::number(*vgn) : QStringLiteral("-"), x.nomeFornecedor);
        }
        return linhas;
    }

    db::Database controlo() { return db::Database::open(caminho()); }

    EncomendasTeste e;
};

TEST_F(GanhoNegociacaoTest, AMonthListsTheOrdersWithAnAwardedSupplyByWorkAndDate)
{
    // Stored first yet expected last, so insertion order cannot pass for sorting by work.
    e.compra(QStringLiteral("OB2"), QDate(2024, 2, 29), 10, 1, 1200.0, 1500.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 3, 1), 10, 7, 1.0, 2.0);
    e.compra(QStringLiteral("OB1"), QDate(2023, 2, 15), 10, 8, 1.0, 2.0);
    // The gain is budget less award, 1000 - 1250 = -250, and supplier 20 is not registered, hence
    // the empty name.
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 10), 20, 1, 1250.0, 1000.0);
    // Order 2 has no supply and order 3 no award, so neither is listed. An award of 0 (order 4) or
    // a budget of 0 (order 5) keeps the order but gives no gain.
    e.encomenda(QStringLiteral("OB1"), QDate(2024, 2, 12), 10, 2);
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 13), 10, 3, db::Value(), 500.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 14), 10, 4, 0.0, 500.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 15), 10, 5, 700.0, 0.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 16), 10, 6, 100.0, 150.0);
    // A second supply for order 6 must neither list it twice nor change its 100 and 150.
    e.fornecimento(QStringLiteral("OB1"), 10, 6, 999.0, 1.0);
    // An order missing its number matches no supply, even one missing it too.
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 17), 10, 9, 5.0, 6.0);
    controlo().execute(fixtureDoor(), QStringLiteral("UPDATE Encomendas SET NEncomenda = NULL WHERE NEncomenda = 9"));
    controlo().execute(fixtureDoor(), QStringLiteral("UPDATE Fornecimentos SET NEncomenda = NULL WHERE NEncomenda = 9"));

    db::Database base = controlo();
    const QStringList esperado = {
        QStringLiteral("OB1 10/02 #1 1250 1000 -250 []"), QStringLiteral("OB1 14/02 #4 0 500 - [Cofragens do Norte]"),
        QStringLiteral("OB1 15/02 #5 700 0 - [Cofragens do Norte]"), QStringLiteral("OB1 16/02 #6 100 150 50 [Cofragens do Norte]"),
        QStringLiteral("OB2 29/02 #1 1200 1500 300 [Cofragens do Norte]")};
    EXPECT_EQ(descreve(GanhoNegociacao::DoMes(base, 2024, 2)).join(u'\n').toStdString(), esperado.join(u'\n').toStdString());
    EXPECT_TRUE(GanhoNegociacao::DoMes(base, 2024, 1).empty());
    // One work by date, every month; every dated order for the indicators, without names.
    EXPECT_EQ(descreve(GanhoNegociacao::DaObra(base, QStringLiteral("OB2"))),
              QStringList{QStringLiteral("OB2 29/02 #1 1200 1500 300 [Cofragens do Norte]")});
    // Orders 1, 4, 5 and 6 of February 2024, plus 7 and 8 from other months.
    EXPECT_EQ(GanhoNegociacao::DaObra(base, QStringLiteral("OB1")).size(), 6u);
    EXPECT_EQ(GanhoNegociacao::Todas(base, QDate(2000, 1, 1), QDate(2100, 1, 1)).size(), 7u);
    // A range, and the work's code matched as the database matches it, ignoring case.
    controlo().execute(fixtureDoor(), QStringLiteral("UPDATE Encomendas SET obra = 'ob2' WHERE obra = 'OB2'"));
    // Only the order now says ob2; its supply still says OB2. The end date is exclusive, so order
    // 7 of 1 March stays out: four orders of OB1 and one of ob2.
    const std::vector<GanhoNegociacao::Encomenda> fevereiro = GanhoNegociacao::Todas(base, QDate(2024, 2, 1), QDate(2024, 3, 1));
    EXPECT_EQ(fevereiro.size(), 5u);
    EXPECT_EQ(std::count_if(fevereiro.begin(), fevereiro.end(), [](const auto &x) { return x.adjudicacao == 1200 && x.orcamento == 1500.0; }), 1);
}

TEST_F(GanhoNegociacaoTest, AFileWithoutTheSupplierRegisterListsEmptyNames)
{
    controlo().dropTable(QStringLiteral("Fornecedores"));
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 1), 10, 1, 900.0, 1000.0);
    db::Database base = controlo();
    EXPECT_EQ(descreve(GanhoNegociacao::DoMes(base, 2024, 2)), QStringList{QStringLiteral("OB1 01/02 #1 900 1000 100 []")});
}

// The same with the cost-control database on the server.
class GanhoNegociacaoServidorTest : public GanhoNegociacaoTest
{
protected:
    // GoogleTest constructs the fixture before calling SetUp, so the engine is already chosen when
    // the inherited SetUp runs.
    GanhoNegociacaoServidorTest() { motor = Motor::Servidor; }
};

TEST_F(GanhoNegociacaoServidorTest, ASpansSuppliesAndOrdersAreReadInOneExchange)
{
    e.compra(QStringLiteral("OB1"), QDate(2024, 2, 10), 10, 1, 1250.0, 1000.0);
    // Shares supplier and number with the order above, so only the work tells their supplies
    // apart.
    e.compra(QStringLiteral("OB2"), QDate(2024, 2, 29), 10, 1, 1200.0, 1500.0);
    e.compra(QStringLiteral("OB2"), QDate(2024, 4, 2), 10, 2, 100.0, 150.0);
    db::Database base = controlo();
    // The first read learns what the catalogue says of the tables; the next asks only its reads.
    GanhoNegociacao::Todas(base, QDate(2024, 1, 1), QDate(2024, 3, 1));
    const quint64 antes = db::serverExchanges();
    const std::vector<GanhoNegociacao::Encomenda> fevereiro = GanhoNegociacao::Todas(base, QDate(2024, 2, 1), QDate(2024, 3, 1));
    EXPECT_EQ(db::serverExchanges() - antes, 1u) << "the supplies and the orders, said ahead together";
    ASSERT_EQ(fevereiro.size(), 2u);
    EXPECT_EQ(std::count_if(fevereiro.begin(), fevereiro.end(), [](const auto &x) { return x.adjudicacao == 1200 && x.orcamento == 1500.0; }), 1);
}
