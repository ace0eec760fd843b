#include "costcontrol/monthly/FixtureAnuais.h"
#include "support/Fixture.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using ResultadosAnuais::Fonte;
namespace RA = ResultadosAnuais;

// On both engines: a year's figures are the same whether the firm's databases are files or on a
// server.
class ResultadosAnuaisTest : public FixtureAnuais, public ::testing::WithParamInterface<Motor>
{
protected:
    ResultadosAnuaisTest() { motor = GetParam(); }

    void SetUp() override
    {
        FixtureAnuais::SetUp();
        if (IsSkipped())
            return;
        Relogio::DefineAgora(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    }

    void esvazia()
    {
        db::Database base = controlo();
        for (const char *t : {"Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes", "adiantamentos",
                              "correcaoclientes", "ObrasMensal", "Fornecimentos"})
            base.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }

    // The month whose figures hold something; -1 when none does, -2 when several do.
    static int mesCom(const RA::Obra &o, double RA::MesObra::*campo)
    {
        int mes = -1;
        for (int m = 0; m < 12; ++m)
            if (o.meses[std::size_t(m)].*campo != 0)
                mes = mes == -1 ? m : -2;
        return mes;
    }
};

// Each line counts in the month whose deferral window holds its own day, calendar days.
TEST_P(ResultadosAnuaisTest, LinesCountInTheMonthWhoseWindowHoldsTheirDay)
{
    struct Caso
    {
        int dc, df;
        bool cliente;
        QDate data;
        int mes; // -1: nowhere in 2025
    };
    const Caso casos[] = {
        {25, 7, true, QDate(2025, 2, 10), 0},   {25, 7, true, QDate(2025, 1, 20), -1}, {25, 7, true, QDate(2026, 1, 10), 11},
        {25, 7, false, QDate(2025, 3, 5), 1},   {25, 7, false, QDate(2025, 3, 8), 2},  {0, 0, true, QDate(2025, 1, 31), 0},
        {0, 0, true, QDate(2025, 2, 1), 1},     {0, 0, false, QDate(2025, 12, 31), 11},
    };
    for (const Caso &c : casos) {
        esvazia();
        DiferimentoClientes = c.dc;
        DiferimentoFornecedores = c.df;
        // A line in the middle of the year lists the work.
        linhaFornecedor(QStringLiteral("A1"), 1, 9, QDate(2025, 6, 15), 0.0);
        if (c.cliente)
            linhaCliente(QStringLiteral("A1"), 2, c.data, 100);
        else
            linhaFornecedor(QStringLiteral("A1"), 2, 9, c.data, 100);
        const RA::Resultado r = calcula(2025);
        ASSERT_EQ(r.obras.size(), 1u);
        EXPECT_EQ(mesCom(r.obras[0], c.cliente ? &RA::MesObra::creditos : &RA::MesObra::debitos), c.mes)
            << c.dc << " " << c.data.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(ResultadosAnuaisTest, CreditsIndirectCostsAdvancesAndLabourMakeTheMonth)
{
    DiferimentoClientes = 0;
    DiferimentoFornecedores = 0;
    obra(QStringLiteral("B2"), QString());
    linhaFornecedor(QStringLiteral("A1"), 1, 9, QDate(2025, 3, 10), 0.0);
    linhaCliente(QStringLiteral("A1"), 10, QDate(2025, 3, 12), 1000);
    // Gone: a cancelled invoice's line and a cancelled advance.
    linhaCliente(QStringLiteral("A1"), 11, QDate(2025, 3, 13), 5000, true);
    adiantamento(QStringLiteral("A1"), QDate(2025, 4, 2), 999, true);
    adiantamento(QStringLiteral("A1"), QDate(2025, 4, 3), 200, false);
    // Two lines of a labour supplier, one of a supplier whose first supply says otherwise.
    maoObraSub(QStringLiteral("A1"), 40, true);
    maoObraSub(QStringLiteral("A1"), 41, false);
    maoObraSub(QStringLiteral("A1"), 41, true);
    linhaFornecedor(QStringLiteral("A1"), 20, 40, QDate(2025, 5, 2), 300);
    linhaFornecedor(QStringLiteral("A1"), 21, 40, QDate(2025, 5, 3), 200);
    linhaFornecedor(QStringLiteral("A1"), 22, 41, QDate(2025, 5, 4), 50);
    linhaFornecedor(QStringLiteral("A1"), 23, 40, QDate(2025, 5, 5), 7000, true);
    // Labour and equipment of A1, and of another work that must not leak into it.
    mesObra(QDate(2025, 5, 1), 400, 60);
    mesObra(QDate(2025, 5, 1), 9999, 9999, QStringLiteral("B2"));

    const RA::Resultado r = calcula(2025);
    ASSERT_EQ(r.obras.size(), 1u);
    const RA::Obra &a1 = r.obras[0];
    const RA::MesObra &marco = a1.meses[2], &abril = a1.meses[3], &maio = a1.meses[4];
    EXPECT_DOUBLE_EQ(marco.creditos, 1000);
    EXPECT_DOUBLE_EQ(marco.indiretos, 100);
    EXPECT_DOUBLE_EQ(marco.debitos, 100);
    EXPECT_DOUBLE_EQ(*a1.celula[2], 900);
    // The advance's document counts nowhere, nor lowers anything.
    EXPECT_DOUBLE_EQ(abril.creditos, 0);
    EXPECT_DOUBLE_EQ(abril.indiretos, 0);
    EXPECT_DOUBLE_EQ(maio.maoObraSub, 500);
    EXPECT_DOUBLE_EQ(maio.maoObra, 460);
    EXPECT_DOUBLE_EQ(maio.debitos, 300 + 200 + 50 + 460);
    EXPECT_DOUBLE_EQ(*a1.celula[4], 900 - 1010);
    EXPECT_DOUBLE_EQ(*a1.celula[11], *a1.celula[4]);
    EXPECT_DOUBLE_EQ(r.totais[RA::MaoObra][4].value_or(-1), 460);
    EXPECT_DOUBLE_EQ(r.totais[RA::MaoObraSub][4].value_or(-1), 500);
}

TEST_P(ResultadosAnuaisTest, ListsWorksWithSupplierLinesFromJanuarysClientWindow)
{
    DiferimentoClientes = 25;
    DiferimentoFornecedores = 0;
    obra(QStringLiteral("A'1"), QStringLiteral("10"));
    // Only before 26 January: not listed, whatever else it has.
    linhaFornecedor(QStringLiteral("B2"), 1, 9, QDate(2025, 1, 20), 100);
    linhaCliente(QStringLiteral("B2"), 2, QDate(2025, 3, 1), 100);
    linhaFornecedor(QStringLiteral("A'1"), 3, 9, QDate(2025, 2, 10), 100);
    linhaCliente(QStringLiteral("A'1"), 4, QDate(2025, 3, 1), 1000);
    const RA::Resultado r = calcula(2025);
    ASSERT_EQ(r.obras.size(), 1u);
    EXPECT_EQ(r.obras[0].codigo, QStringLiteral("A'1"));
    EXPECT_DOUBLE_EQ(r.obras[0].meses[1].creditos, 1000);
    EXPECT_DOUBLE_EQ(r.obras[0].meses[1].indiretos, 100);

    // A year without supplier lines lists nothing and totals nothing.
    const RA::Resultado vazio = calcula(2023);
    EXPECT_TRUE(vazio.obras.empty());
    for (const auto &linha : vazio.totais)
        for (const auto &v : linha)
            EXPECT_FALSE(v.has_value());
}

TEST_P(ResultadosAnuaisTest, ASupplierLineCountsThroughTheDocumentOfItsOwnYear)
{
    DiferimentoClientes = 0;
    DiferimentoFornecedores = 0;
    // Numbers restart each year: FF 4 of 2025 was cancelled, FF 4 of 2024 stands. The 2025
    // line is its cancelled document's and debits nothing.
    linhaFornecedor(QStringLiteral("A1"), 1, 9, QDate(2025, 6, 15), 10);
    linhaFornecedor(QStringLiteral("A1"), 4, 9, QDate(2024, 6, 1), 0);
    linhaFornecedor(QStringLiteral("A1"), 4, 9, QDate(2025, 3, 10), 700, true);
    const RA::Resultado r = calcula(2025);
    ASSERT_EQ(r.obras.size(), 1u);
    EXPECT_DOUBLE_EQ(r.obras[0].meses[2].debitos, 0);
    EXPECT_DOUBLE_EQ(r.obras[0].meses[5].debitos, 10);
}

// A line's document is of its party, type and number, of the line's year or stored without a
// date (which fits every year); a line that fits several counts once, and a type left
// unset reads as an empty one. The lines are read with their documents, and no other document
// is read: the load asks the check of its database and one read of each table it takes.
TEST_P(ResultadosAnuaisTest, ALineCountsOnceThroughADocumentOfItsYearOrOfNone)
{
    DiferimentoClientes = 0;
    DiferimentoFornecedores = 0;
    const auto documento = [this](qint64 numero, const db::Value &tipo, const db::Value &data) {
        insere(QStringLiteral("Faturas"), {{"nfatura", numero}, {"tipo", tipo}, {"fornecedor", qint64(9)}, {"data", data}});
    };
    const auto linha = [this](qint64 numero, const db::Value &tipo, const QDate &data, double valor) {
        insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", numero}, {"fornecedor", qint64(9)}, {"obra", QStringLiteral("A1")},
                                                      {"tipodocumento", tipo}, {"data", dia(data)}, {"valorsemiva", valor}});
    };
    const db::Value ff(QStringLiteral("FF")), semData;
    linhaFornecedor(QStringLiteral("A1"), 1, 9, QDate(2025, 3, 10), 100);
    // FF 2 of 2025 and FF 2 without a date: once.
    linhaFornecedor(QStringLiteral("A1"), 2, 9, QDate(2025, 4, 10), 20);
    documento(2, ff, semData);
    // FF 3 only without a date; FF 4 only of 2024.
    documento(3, ff, semData);
    linha(3, ff, QDate(2025, 5, 10), 7);
    documento(4, ff, dia(QDate(2024, 6, 1)));
    linha(4, ff, QDate(2025, 6, 10), 1000);
    // Without a type, and in other letters.
    documento(5, db::Value(), dia(QDate(2025, 7, 1)));
    linha(5, db::Value(), QDate(2025, 7, 10), 3);
    documento(6, ff, dia(QDate(2025, 8, 1)));
    linha(6, QStringLiteral("ff"), QDate(2025, 8, 10), 4);
    documento(8, QString(), dia(QDate(2025, 10, 1)));
    linha(8, db::Value(), QDate(2025, 10, 10), 5);
    calcula(2025);
    const quint64 antes = db::serverExchanges();
    const RA::Resultado r = calcula(2025);
    const quint64 trocas = db::serverExchanges() - antes;
    ASSERT_EQ(r.obras.size(), 1u);
    const std::array<double, 12> debitos = {0, 0, 100, 20, 7, 0, 3, 4, 0, 5, 0, 0};
    for (int m = 0; m < 12; ++m)
        EXPECT_DOUBLE_EQ(r.obras[0].meses[std::size_t(m)].debitos, debitos[std::size_t(m)]) << m;
    // The check, the lines with their documents, the labour suppliers, the works, their months and
    // the credits' four reads.
    if (motores.noServidor()) {
        EXPECT_LE(trocas, 9u);
    }
}

TEST_P(ResultadosAnuaisTest, TotalsFollowTheCellsAsShown)
{
    DiferimentoClientes = 0;
    DiferimentoFornecedores = 0;
    obra(QStringLiteral("B2"), QString());
    // Nothing happens in January; February and March on two works, cells of ,4 each.
    linhaFornecedor(QStringLiteral("A1"), 1, 9, QDate(2025, 1, 10), 0.0);
    linhaFornecedor(QStringLiteral("B2"), 2, 9, QDate(2025, 1, 10), 0.0);
    linhaCliente(QStringLiteral("B2"), 10, QDate(2025, 2, 5), 1000.4);
    linhaCliente(QStringLiteral("B2"), 11, QDate(2025, 3, 5), 500);
    linhaFornecedor(QStringLiteral("B2"), 3, 9, QDate(2025, 3, 6), 300);
    mesObra(QDate(2025, 3, 1), 100, 0, QStringLiteral("B2"));
    const RA::Resultado r = calcula(2025);
    ASSERT_EQ(r.obras.size(), 2u);
    for (int t = 0; t < RA::NumTotais; ++t)
        EXPECT_FALSE(r.totais[std::size_t(t)][0].has_value()) << t;
    EXPECT_DOUBLE_EQ(*r.totais[RA::SaldoAcumulado][1], 1000);
    EXPECT_DOUBLE_EQ(*r.totais[RA::SaldoMes][1], 1000);
    EXPECT_DOUBLE_EQ(*r.totais[RA::SaldoAcumulado][2], 1100);
    EXPECT_DOUBLE_EQ(*r.totais[RA::SaldoMes][2], 100);
    // 100 of labour over 1.500,4 of credits.
    EXPECT_NEAR(*r.totais[RA::PercentagemMaoObra][2], 100 * 100 / 1500.4, 1e-9);
    EXPECT_EQ(RA::TextoTotal(RA::PercentagemMaoObra, *r.totais[RA::PercentagemMaoObra][2]), QStringLiteral("7%"));
    // April shows the same balance: its totals are written, at 0.
    EXPECT_DOUBLE_EQ(r.totais[RA::Creditos][3].value_or(-1), 0);
    EXPECT_DOUBLE_EQ(r.totais[RA::SaldoMes][3].value_or(-1), 0);
}

TEST_P(ResultadosAnuaisTest, MonthsStopAtTheFirstClientWindowStillToCome)
{
    const std::pair<QDate, int> casos[] = {{QDate(2026, 2, 10), 1}, {QDate(2026, 2, 26), 2}, {QDate(2026, 1, 25), 0}};
    for (const auto &[hoje, meses] : casos)
        EXPECT_EQ(RA::MesesCalculados(2026, 25, hoje), meses) << hoje.toString(Qt::ISODate).toStdString();
    Relogio::DefineAgora(QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
    linhaFornecedor(QStringLiteral("A1"), 1, 9, QDate(2026, 1, 27), 100);
    const RA::Resultado r = calcula(2026);
    ASSERT_EQ(r.obras.size(), 1u);
    EXPECT_TRUE(r.obras[0].celula[0].has_value());
    EXPECT_FALSE(r.obras[0].celula[1].has_value());
}

TEST_P(ResultadosAnuaisTest, OutsidePostingsCorrectionsAndAdvancesMakeTheCredits)
{
    DiferimentoClientes = 0;
    DiferimentoFornecedores = 0;
    linhaFornecedor(QStringLiteral("A1"), 1, 9, QDate(2025, 1, 10), 0.0);
    linhaFornecedor(QStringLiteral("B2"), 2, 9, QDate(2025, 1, 10), 0.0);
    obra(QStringLiteral("B2"), QStringLiteral("10"));
    // A1: a sale in March, a return in April; B2's postings are its own; own client lines count
    // nowhere in this mode.
    Posting venda{1, QDate(2025, 3, 10)};
    Posting devolucao{2, QDate(2025, 4, 10), "E"};
    Posting outra{3, QDate(2025, 3, 11)};
    outra.obra = "B2";
    outra.valor = 7;
    Posting fornecedor{4, QDate(2025, 3, 12)};
    fornecedor.cf = "F";
    Posting adiantado{5, QDate(2025, 6, 3)};
    adiantado.descr = QStringLiteral("Adiantamento de obra");
    escreve({venda, devolucao, outra, fornecedor, adiantado});
    linhaCliente(QStringLiteral("A1"), 10, QDate(2025, 3, 12), 5000);
    // A correction without a description counts; one about an advance does not.
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("A1")}, {"data", dia(2025, 5, 5)}, {"valor", 50.0}});
    correcao(dia(2025, 5, 4), 70, QStringLiteral("Acerto do ADIANTAMENTO"));
    adiantamento(QStringLiteral("A1"), QDate(2025, 6, 3), 200, false);

    const RA::Resultado r = calcula(2025, Fonte::Externa);
    const RA::Obra *a1 = obraDe(r, QStringLiteral("A1"));
    ASSERT_TRUE(a1);
    EXPECT_DOUBLE_EQ(a1->meses[2].creditos, 1000);
    EXPECT_DOUBLE_EQ(a1->meses[2].indiretos, 100);
    EXPECT_DOUBLE_EQ(*a1->celula[2], 900);
    EXPECT_DOUBLE_EQ(a1->meses[3].creditos, -1000);
    EXPECT_DOUBLE_EQ(a1->meses[3].indiretos, -100);
    EXPECT_DOUBLE_EQ(a1->meses[3].creditos - a1->meses[3].debitos, -900);
    EXPECT_DOUBLE_EQ(a1->meses[4].creditos, 50);
    EXPECT_DOUBLE_EQ(a1->meses[4].indiretos, 5);
    // The outside advance counts nowhere; the own document of one does not belong to this mode.
    EXPECT_DOUBLE_EQ(a1->meses[5].creditos, 0);
    EXPECT_DOUBLE_EQ(obraDe(r, QStringLiteral("B2"))->meses[2].creditos, 70);
    verificaIntactas();
}

BVX_NOS_DOIS_MOTORES(ResultadosAnuaisTest);

} // namespace
