/*
 * Enters one client invoice and one supplier invoice through the ledger and checks that the
 * monthly results, the annual results, the works list and the cost sheet agree on the same
 * figures. The documents go in first, each over its own connection; the calculations then only
 * read. The fixed clock and the work OB1, set up beforehand, are shared by all of them.
 */
#include "FixtureComercial.h"

#include "commercial/data/RegistoDocumentos.h"
#include "common/Relogio.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/ResultadosAnuais.h"
#include "costcontrol/data/ResultadosMensais.h"

#include <gtest/gtest.h>

namespace {

namespace RD = RegistoDocumentos;

class ResultadosLedgerTest : public FixtureComercial, public ::testing::WithParamInterface<Motor>
{
protected:
    ResultadosLedgerTest() { motor = GetParam(); }

    void SetUp() override
    {
        FixtureComercial::SetUp();
        if (IsSkipped())
            return;
        // The monthly and annual calculations take today's date from this clock; held in December
        // 2024, the March documents stay in the current year whenever the test runs.
        Relogio::DefineAgora(QDateTime(QDate(2024, 12, 20), QTime(10, 0)));
        preparaJanelas();
        // The client documents' tables, as the works register makes them; the cost sheet looks
        // for the outside program's stock table before it reads the clients.
        escreve("STK01.DBF", {{QStringLiteral("CODIGO"), 'C', 10}}, {});
        DocumentosClientes::CriaEImporta(pasta, empresa);
        // The rate of indirect costs is stored as text, "10", and applies to the client's credits:
        // 10 % of 1000 gives 100.
        insere(QStringLiteral("Obras"), {{"obra", "OB1"}, {"Estado", true}, {"CustosIndiretos", "10"}});
    }
    void TearDown() override
    {
        // The clock is shared by the whole test program, so it goes back to real time here, or
        // later tests would still see December 2024.
        Relogio::DefineAgora(std::nullopt);
        WindowRegistry::clear();
        FixtureComercial::TearDown();
    }

    // A document of one line at OB1, typed positive as the ledger's editor takes it.
    void documento(bool cliente, const char *tipo, qint64 parte, double valor)
    {
        RD::NovoDocumento d;
        d.cliente = cliente;
        d.tipo = QString::fromLatin1(tipo);
        d.parte = parte;
        d.nome = QStringLiteral("Parte %1").arg(parte);
        d.data = QDate(2024, 3, 5);
        d.dataPagamento = QDate(2024, 5, 4);
        const qint64 centimos = qint64(valor * 100);
        // Net and total are equal and the line's VAT is 0, so the expected figures need no tax
        // worked out.
        d.semIvaCentimos = d.totalCentimos = centimos;
        d.linhas = {{QStringLiteral("OB1"), QStringLiteral("Auto"), valor, 0, centimos}};
        db::Database base = db::Database::open(caminho());
        RD::Grava(base, d);
    }
};

// A client invoice of 1 000,00, a supplier invoice of 500 and 10 % of indirect costs: every
// window and report gives March the credits 1 000, the indirect costs 100 and the result 400.
TEST_P(ResultadosLedgerTest, AnInvoiceEnteredThroughTheLedgerGivesOneMonthResultEverywhere)
{
    documento(true, "FT", 7, 1000);
    documento(false, "FF", 1, 500);
    const db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);

    const ResultadosMensais::ClientesProprios proprios;
    const ResultadosMensais::Resultado mensal = ResultadosMensais::Calcula(base, QStringLiteral("OB1"), proprios, 0, 0, Relogio::Hoje());
    ASSERT_FALSE(mensal.meses.empty());
    const ResultadosMensais::Mes &marco = mensal.meses.front();
    EXPECT_EQ(marco.primeiroDia, QDate(2024, 3, 1));
    // The credits are the client's 1000 alone; the result takes off the supplier's 500 and the
    // indirect 100, leaving 400.
    EXPECT_DOUBLE_EQ(marco.creditosMes, 1000);
    EXPECT_DOUBLE_EQ(marco.indiretosMes, 100);
    EXPECT_DOUBLE_EQ(marco.creditos - marco.debitos, 400);

    // The indirect costs go in with a minus sign because the documents' total is a plain sum: 1000
    // - 500 - 100 = 400.
    ResultadosMensais::PedidoMes pedido{QStringLiteral("OB1"), marco.clientes, marco.fornecedores, -marco.indiretosMes, 0};
    EXPECT_DOUBLE_EQ(ResultadosMensais::Documentos(base, pedido, proprios).total, 400);

    ResultadosAnuais::Pedido anual;
    anual.ano = 2024;
    anual.hoje = Relogio::Hoje();
    const ResultadosAnuais::Resultado ano = ResultadosAnuais::Calcula(base, anual);
    ASSERT_EQ(ano.obras.size(), 1u);
    // Months count from zero, so 2 is March. An empty cell reads as 0 and fails the comparison
    // instead of throwing.
    EXPECT_DOUBLE_EQ(ano.obras[0].celula[2].value_or(0), 400);
    EXPECT_DOUBLE_EQ(ano.totais[ResultadosAnuais::Creditos][2].value_or(0), 1000);
    EXPECT_DOUBLE_EQ(ano.totais[ResultadosAnuais::Indiretos][2].value_or(0), 100);

    ModeloObras lista(pasta);
    ASSERT_TRUE(lista.CarregaGestaoComercial(false));
    ASSERT_EQ(lista.linhas().size(), 1u);
    EXPECT_DOUBLE_EQ(lista.linhas()[0].celula(ModeloObras::ColunaFaturacao).valor.toDouble(), 1000);
    EXPECT_DOUBLE_EQ(lista.linhas()[0].celula(ModeloObras::ColunaMargem).valor.toDouble(), 400);

    FolhaCustos::Pedido folha;
    folha.obra = QStringLiteral("OB1");
    folha.pastaControlo = pasta;
    folha.pastaEmpresa = empresa;
    const FolhaCustos::Folha f = FolhaCustos::Calcula(folha);
    EXPECT_DOUBLE_EQ(f.totalClientes, 1000);
    // The difference is 400 only if the supplier side holds 600, that is, the invoice of 500
    // together with the 100 of indirect costs.
    EXPECT_DOUBLE_EQ(f.totalClientes - f.totalFornecedores, 400);
}

BVX_NOS_DOIS_MOTORES(ResultadosLedgerTest);

} // namespace
