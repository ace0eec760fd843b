/*
 * Checks the monthly results of a site against rows put in the test databases: which month a line
 * falls in, what counts as credit or debit, and how far the months run. A test first writes its
 * rows through the fixture's helpers; calcula() then works out the months, and documentos() lists
 * what makes up one of them, so that the two can be compared. The tests on advances also run
 * Adiantamentos::Regista, which writes the adiantamentos table, and read credits through
 * CreditosObra::Creditos. Deferral answers, month texts and the search for an invoice's PDF are
 * checked without any amounts.
 */
#include "costcontrol/monthly/FixtureMensal.h"

#include "common/MesTexto.h"
#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <tuple>
#include <vector>

namespace RM = ResultadosMensais;

namespace {

// On both engines: the figures are the same whether the firm's databases are files or on a server.
class ResultadosMensaisTest : public FixtureMensal, public ::testing::WithParamInterface<Motor>
{
protected:
    // Set here and not in a test body because gtest builds the fixture before it calls SetUp, so
    // the engine is already chosen when the set-up runs.
    ResultadosMensaisTest() { motor = GetParam(); }

    // Takes the deferrals from the two globals and the day from Relogio::Hoje() at the moment of
    // the call. The connection lives only for the call, so each calculation reads the rows as they
    // stand then, and a test may change them between two calls.
    RM::Resultado calcula(const QString &codigo = QStringLiteral("A1"))
    {
        db::Database base = controlo();
        return RM::Calcula(base, codigo, RM::ClientesProprios(), DiferimentoClientes, DiferimentoFornecedores, Relogio::Hoje());
    }

    // Asks for the list of one month already worked out by calcula(), with that month's own client
    // and supplier windows. Costs that have no document of their own go in with their sign turned:
    // indirect costs of 120 are passed as -120, and labour of 120 with equipment of 30 as -150.
    // The list's total can then be compared with credits less debits.
    RM::DocumentosMes documentos(const RM::Mes &m)
    {
        db::Database base = controlo();
        RM::PedidoMes p{QStringLiteral("A1"), m.clientes, m.fornecedores, -m.indiretosMes, -m.maoObra - m.equipamentos};
        return RM::Documentos(base, p, RM::ClientesProprios());
    }
};

TEST_P(ResultadosMensaisTest, LinesFallInTheDeferralWindowOfTheirOwnDay)
{
    // Each line sits on or beside the edge of a window. A window's last day counts whole, so the
    // line of 25 April at 18:00 still belongs to row 1, while the one of 26 April opens row 2.
    cliente(1, QStringLiteral("FT"), dia(2020, 3, 2), 1000);
    cliente(2, QStringLiteral("FT"), dia(2020, 4, 25, 18), 200);  // timed on row 1's last day
    cliente(3, QStringLiteral("FT"), dia(2020, 4, 26), 30);
    cliente(4, QStringLiteral("FT"), dia(2020, 4, 27), 5000, QStringLiteral("Auto"), true); // cancelled
    fornecedor(10, 1, dia(2020, 3, 2), 100);
    fornecedor(11, 1, dia(2020, 4, 7, 12), 10);
    fornecedor(12, 1, dia(2020, 4, 8), 1);

    // The first row runs from the 1st of its month to the 25th of the next for clients and to the
    // 7th for suppliers. The second starts on the day after, so no day is left out or counted
    // twice. Later rows therefore run from the 26th to the 25th for clients.
    const RM::Resultado r = calcula();
    ASSERT_TRUE(r.obraExiste);
    ASSERT_GE(r.meses.size(), 2u);
    const RM::Mes &m1 = r.meses[0], &m2 = r.meses[1];
    EXPECT_EQ(m1.primeiroDia, QDate(2020, 3, 1));
    EXPECT_EQ(m1.clientes.inicio, QDate(2020, 3, 1));
    EXPECT_EQ(m1.clientes.fim, QDate(2020, 4, 25));
    EXPECT_EQ(m2.clientes.inicio, QDate(2020, 4, 26));
    EXPECT_EQ(m2.clientes.fim, QDate(2020, 5, 25));
    EXPECT_EQ(m1.fornecedores.fim, QDate(2020, 4, 7));
    EXPECT_EQ(m2.fornecedores.inicio, QDate(2020, 4, 8));
    // Row 1 takes 1000 + 200 and row 2 takes 30. Had the cancelled 5000 counted, row 2 would show
    // 5030.
    EXPECT_DOUBLE_EQ(m1.creditosMes, 1200);
    EXPECT_DOUBLE_EQ(m2.creditosMes, 30);
    // Suppliers plus 10% of the credits.
    EXPECT_DOUBLE_EQ(m1.debitosMes, 110 + 120);
    // The supplier line of 8 April gives 1, and 10% of the 30 credited gives 3.
    EXPECT_DOUBLE_EQ(m2.debitosMes, 1 + 3);
    // Unlike creditosMes, creditos runs on from month to month, so the last row holds 1200 + 30
    // whatever the number of rows after the second.
    EXPECT_DOUBLE_EQ(r.meses.back().creditos, 1230);
}

TEST_P(ResultadosMensaisTest, LinesEnteredOutOfTheirDatesOrderAndDatesWithoutATimeFallInTheirMonths)
{
    // Entered latest first, and one of each kind kept as a bare day: the months are those of the
    // lines' own days.
    cliente(3, QStringLiteral("FT"), dia(2020, 4, 26), 30);
    // These are the lines of the test above in the opposite order, so the expected figures are the
    // same and only the order of storage differs.
    cliente(2, QStringLiteral("FT"), dia(2020, 4, 25, 18), 200);
    cliente(1, QStringLiteral("FT"), dia(2020, 3, 2), 1000);
    fornecedor(12, 1, dia(2020, 4, 8), 1);
    fornecedor(11, 1, dia(2020, 4, 7, 12), 10);
    fornecedor(10, 1, dia(2020, 3, 2), 100);
    // The first pass reads the rows as the helpers stored them. The second rewrites two dates
    // without a time and must reach the same figures.
    for (int diaSo = 0; diaSo < 2; ++diaSo) {
        SCOPED_TRACE(diaSo ? "with bare days" : "all stamped");
        if (diaSo) {
            db::Database base = controlo();
            // 26 April is the first day of row 2's window, so a bare day read as even slightly
            // earlier would move the 30 into row 1.
            base.execute(fixtureDoor(), QStringLiteral("UPDATE ListaFornecimentosClientes SET data = '2020-04-26' WHERE nfornecimento = 3"));
            base.execute(fixtureDoor(), QStringLiteral("UPDATE ListaFornecimentos SET data = '2020-03-02' WHERE nfornecimento = 10"));
        }
        const RM::Resultado r = calcula();
        ASSERT_GE(r.meses.size(), 2u);
        EXPECT_DOUBLE_EQ(r.meses[0].creditosMes, 1200);
        EXPECT_DOUBLE_EQ(r.meses[1].creditosMes, 30);
        EXPECT_DOUBLE_EQ(r.meses[0].debitosMes, 110 + 120);
        EXPECT_DOUBLE_EQ(r.meses[1].debitosMes, 1 + 3);
        // The month's list shows its lines in the order of their dates.
        std::vector<QDate> dias;
        // Only lines backed by a client or supplier document are compared, since the list may also
        // hold costs that carry no line's date.
        for (const RM::Documento &x : documentos(r.meses[0]).documentos)
            if (x.tipo == RM::Documento::Tipo::Cliente || x.tipo == RM::Documento::Tipo::Fornecedor)
                dias.push_back(x.data.date());
        // Dates rise within each kind, not over the whole list: the two client lines come first,
        // then the two supplier lines, which start again at 2 March.
        EXPECT_EQ(dias, (std::vector<QDate>{QDate(2020, 3, 2), QDate(2020, 4, 25), QDate(2020, 3, 2), QDate(2020, 4, 7)}));
    }
}

TEST_P(ResultadosMensaisTest, RangeEndsAMonthAfterTheLastSupplierLineAndKeepsTheLastMonthsLabour)
{
    // The client line sets the start, January, and the supplier line of June sets the end one
    // month later, July. The labour of July is thus in the last row, where a range cut at June
    // would lose it.
    cliente(1, QStringLiteral("FT"), dia(2021, 1, 10), 1000);
    fornecedor(10, 1, dia(2021, 6, 10), 100);
    mesObra(QDate(2021, 7, 1), 300, 40);
    mesObra(QDate(2021, 7, 1), 50, 0, QStringLiteral("B2")); // another site's month adds nothing
    mesObra(QDate(2021, 9, 1), 0, 0);                       // zero months never move the end

    const RM::Resultado r = calcula();
    // Stops the test before front() and back(), which must not be called on an empty vector.
    ASSERT_FALSE(r.meses.empty());
    EXPECT_EQ(r.meses.front().primeiroDia, QDate(2021, 1, 1));
    EXPECT_EQ(r.meses.back().primeiroDia, QDate(2021, 7, 1));
    // 350 here would mean that B2's 50 had been added to A1's month.
    EXPECT_DOUBLE_EQ(r.custoMaoObraTotal, 300);
    EXPECT_DOUBLE_EQ(r.custoEquipamentosTotal, 40);
    EXPECT_DOUBLE_EQ(r.meses.back().maoObraAcumulada, 300);
}

// Documents stored out of their numbers' order, a number stored twice, another party's or another
// year's document of a line's number, one stored without a date, and lines that go back to an
// earlier document: each line counts by the first standing document of its party, type, number
// and year, and takes that document's type and name.
TEST_P(ResultadosMensaisTest, EachLineFindsTheFirstStandingDocumentOfItsPartyTypeNumberAndYear)
{
    // Stores a document with no line, and linha below stores a line with no document. Kept apart
    // like this, a line and its document can disagree in number, type, client or year, which the
    // fixture's paired helper would not allow. An empty db::Value leaves the document undated.
    const auto documento = [&](qint64 numero, const QString &tipo, qint64 parte, const QString &nome, const db::Value &data) {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", numero}, {"tipo", tipo}, {"cliente", parte}, {"nomecliente", nome},
                                                    {"data", data}, {"anulada", false}});
    };
    const auto linha = [&](qint64 numero, const QString &tipo, const QDateTime &data, double valor) {
        insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", numero}, {"cliente", qint64(5)}, {"obra", QStringLiteral("A1")},
                                                              {"tipodocumento", tipo}, {"descricao", QStringLiteral("Auto")}, {"data", data},
                                                              {"valorsemiva", valor}, {"valoriva", 0.0}});
    };
    documento(30, QStringLiteral("FT"), 5, QStringLiteral("Primeiro"), dia(2020, 5, 1));
    documento(10, QStringLiteral("FT"), 5, QStringLiteral("Dono"), dia(2020, 3, 1));
    documento(30, QStringLiteral("FT"), 5, QStringLiteral("Segundo"), dia(2020, 6, 1));
    documento(20, QStringLiteral("FT"), 6, QStringLiteral("Outro"), dia(2020, 3, 1));
    documento(40, QStringLiteral("FT"), 5, QStringLiteral("Sem data"), db::Value());
    documento(50, QStringLiteral("FT"), 5, QStringLiteral("Antigo"), dia(2019, 12, 1));
    // The amounts have different digits, so the sum tells which lines counted: 4 + 1 + 100 + 20
    // gives 125. The 1000 and the 10000 would show up at once if the lines of 20 or 50 found a
    // document that is not theirs.
    linha(40, QStringLiteral("FT"), dia(2020, 3, 10), 4);     // the document without a date
    linha(10, QStringLiteral("FT"), dia(2020, 3, 5), 1);
    linha(30, QStringLiteral("ft"), dia(2020, 5, 2), 100);    // the first row of 30, its type as written there
    linha(20, QStringLiteral("FT"), dia(2020, 3, 6), 1000);   // only client 6 has a 20
    linha(50, QStringLiteral("FT"), dia(2020, 3, 7), 10000);  // 50 is of 2019
    linha(10, QStringLiteral("FT"), dia(2020, 3, 8), 20);
    // Suppliers: the first row of 7 cancelled, the second standing; 3 is another supplier's; 5 is
    // of another year.
    insere(QStringLiteral("Faturas"), {{"nfatura", qint64(7)}, {"tipo", QStringLiteral("FF")}, {"fornecedor", qint64(1)}, {"data", dia(2020, 3, 1)}, {"anulada", true}});
    // The cancelled row of 7 comes first in storage and must be passed over for this standing one,
    // so the 300 counts.
    fornecedor(7, 1, dia(2020, 3, 2), 300);
    insere(QStringLiteral("Faturas"), {{"nfatura", qint64(3)}, {"tipo", QStringLiteral("FF")}, {"fornecedor", qint64(2)}, {"data", dia(2020, 3, 1)}, {"anulada", false}});
    insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", qint64(3)}, {"fornecedor", qint64(1)}, {"obra", QStringLiteral("A1")},
                                                  {"tipodocumento", QStringLiteral("FF")}, {"data", dia(2020, 3, 3)}, {"valorsemiva", 5000.0}});
    insere(QStringLiteral("Faturas"), {{"nfatura", qint64(5)}, {"tipo", QStringLiteral("FF")}, {"fornecedor", qint64(1)}, {"data", dia(2019, 3, 1)}, {"anulada", false}});
    insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", qint64(5)}, {"fornecedor", qint64(1)}, {"obra", QStringLiteral("A1")},
                                                  {"tipodocumento", QStringLiteral("FF")}, {"data", dia(2020, 3, 4)}, {"valorsemiva", 70000.0}});

    const RM::Resultado r = calcula();
    ASSERT_FALSE(r.meses.empty());
    // Debits are the 300 of supplier document 7 plus 10% of the 125 credited. The 5000 and the
    // 70000 stay out because their documents belong to another supplier and to another year.
    EXPECT_DOUBLE_EQ(r.meses.back().creditos, 125);
    EXPECT_DOUBLE_EQ(r.meses.back().debitos, 300 + 12.5);

    db::Database base = controlo();
    // Reads the same credits entry by entry, to see which document each line was tied to and not
    // just the sum.
    const CreditosObra::Creditos c = CreditosObra::Creditos::Le(base, RM::ClientesProprios(), QStringLiteral("A1"));
    std::vector<std::tuple<qint64, QString, QString>> lidas;
    for (const CreditosObra::Credito &e : c.Entradas())
        lidas.emplace_back(e.fatura, e.tipo, e.nomeCliente);
    // Entries come in the order of the lines' dates: 5 March, 8 March, 10 March, 2 May. The last
    // was written as "ft" but shows its document's "FT", and it carries the name of the first row
    // of 30, "Primeiro", not that of the second.
    EXPECT_EQ(lidas, (std::vector<std::tuple<qint64, QString, QString>>{{10, QStringLiteral("FT"), QStringLiteral("Dono")},
                                                                       {10, QStringLiteral("FT"), QStringLiteral("Dono")},
                                                                       {40, QStringLiteral("FT"), QStringLiteral("Sem data")},
                                                                       {30, QStringLiteral("FT"), QStringLiteral("Primeiro")}}));
}

TEST_P(ResultadosMensaisTest, CorrectionsAddCreditAndIndirectCostUnlessTheyNameAnAdvance)
{
    // The invoice of 500 and the correction of 1000 make 1500, and 10% of that is the 150 of
    // indirect cost. The correction that names an advance, here in capitals, adds its 7000 to
    // neither figure.
    cliente(1, QStringLiteral("FT"), dia(2020, 3, 2), 500);
    correcao(dia(2020, 3, 10), 1000, QStringLiteral("Revisão de preços"));
    correcao(dia(2020, 3, 11), 7000, QStringLiteral("ADIANTAMENTO x"));

    const RM::Resultado r = calcula();
    ASSERT_EQ(r.meses.size(), 1u);
    EXPECT_DOUBLE_EQ(r.meses[0].creditos, 1500);
    EXPECT_DOUBLE_EQ(r.meses[0].debitos, 150);
    EXPECT_DOUBLE_EQ(r.meses[0].indiretosMes, 150);
}

TEST_P(ResultadosMensaisTest, NoSiteRowOrNoStartMonthGivesNoMonths)
{
    // The two empty results differ: an unknown site code gives obraExiste false, while a site with
    // no month to start from gives obraExiste true and an empty list. A caller has to look at both
    // before it takes a first or last month.
    EXPECT_FALSE(calcula(QStringLiteral("ZZ")).obraExiste);
    // Only a supplier line after today: the range has no start.
    fornecedor(10, 1, dia(2026, 3, 1), 100);
    const RM::Resultado r = calcula();
    EXPECT_TRUE(r.obraExiste);
    EXPECT_TRUE(r.meses.empty());
}

// The list of a month adds up to the month's credits less its debits, whatever it holds: two
// suppliers sharing an invoice number, an advance correction shown apart, labour, an advance.
TEST_P(ResultadosMensaisTest, MonthListTotalsTheMonthsResult)
{
    // Row 1 ends with credits of 1000, suppliers of 100 + 50 and indirect costs of 100, so its
    // list must total 750. The 400 is an advance: it is listed but not summed.
    cliente(1, QStringLiteral("FT"), dia(2020, 3, 2), 1000);
    cliente(2, QStringLiteral("FT"), dia(2020, 3, 20), 400, QStringLiteral("Adiantamento inicial"));
    cliente(3, QStringLiteral("FT"), dia(2020, 6, 2), 2000);
    fornecedor(7, 1, dia(2020, 3, 5), 100);
    fornecedor(7, 2, dia(2020, 3, 6), 50);
    fornecedor(8, 1, dia(2020, 5, 12), 300);
    correcao(dia(2020, 5, 28), 250, QStringLiteral("Acerto"));
    correcao(dia(2020, 5, 29), 900, QStringLiteral("Fatura de adiantamento"));
    // Dated before the site's first month: in no month's list, so in no month's row.
    correcao(dia(2019, 12, 15), 8500, QStringLiteral("Acerto antigo"));
    mesObra(QDate(2020, 5, 1), 120, 30);

    const RM::Resultado r = calcula();
    ASSERT_GE(r.meses.size(), 3u);
    EXPECT_EQ(r.meses[0].primeiroDia, QDate(2020, 3, 1));
    EXPECT_DOUBLE_EQ(r.meses[0].creditosMes, 1000);
    // Row 3 takes client lines from 26 May to 25 June and supplier lines from 8 May to 7 June. It
    // holds credits of 2000 + 250, and debits of 300 for the supplier, 225 of indirect costs and
    // 150 of labour and equipment, which leaves 1575. The advance correction of 900 must not
    // change that.
    for (std::size_t i : {0u, 2u}) {
        const RM::Mes &m = r.meses[i];
        const RM::DocumentosMes d = documentos(m);
        EXPECT_NEAR(d.total, m.creditosMes - m.debitosMes, 1e-6) << "row " << i + 1;
    }
    const RM::DocumentosMes d1 = documentos(r.meses[0]);
    int fornecedores = 0, adiantamentos = 0;
    for (const RM::Documento &x : d1.documentos) {
        fornecedores += x.tipo == RM::Documento::Tipo::Fornecedor;
        adiantamentos += x.adiantamento;
    }
    // Documents are told apart by supplier as well as by number, so the two invoices numbered 7
    // stay two entries.
    EXPECT_EQ(fornecedores, 2);
    EXPECT_EQ(adiantamentos, 1);
    const RM::DocumentosMes d3 = documentos(r.meses[2]);
    // The correction of 900 is in the list and flagged as an advance, which is how it can be shown
    // without being part of the total.
    EXPECT_TRUE(std::any_of(d3.documentos.begin(), d3.documentos.end(), [](const RM::Documento &x) {
        return x.tipo == RM::Documento::Tipo::Correcao && x.adiantamento;
    }));
}

TEST_P(ResultadosMensaisTest, SweepRecordsNamedAdvancesWithTheDocumentsStoredAmount)
{
    // A row already in the table, for a document 30 that is not among the client documents. It
    // carries the answer "not an advance", which the sweep must keep.
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(30)}, {"tipofatura", QStringLiteral("FT")}, {"obra", QStringLiteral("X9")},
                                              {"adiantamento", false}, {"valor", 10.0}, {"anulada", false}});
    // Case does not matter, and neither does the document type: the credit note's negative amount
    // is recorded as it stands. The shortened "adiantam." is still taken as an advance, but
    // "Adiant." is too short and gets no row.
    cliente(1, QStringLiteral("FT"), dia(2020, 3, 1), 100, QStringLiteral("Adiantamento da obra"));
    cliente(2, QStringLiteral("NC"), dia(2020, 3, 1), -100, QStringLiteral("Dedução do ADIANTAMENTO"));
    cliente(3, QStringLiteral("ND"), dia(2020, 3, 1), 100, QStringLiteral("adiantam."));
    cliente(4, QStringLiteral("FT"), dia(2020, 3, 1), 100, QStringLiteral("Adiant. 30%"));
    // Two lines, only the first naming the advance: the whole document is recorded.
    cliente(5, QStringLiteral("FT"), dia(2020, 3, 1), 600, QStringLiteral("Adiantamento"));
    insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", qint64(5)}, {"cliente", qint64(5)}, {"obra", QStringLiteral("A1")},
                                                          {"tipodocumento", QStringLiteral("FT")}, {"descricao", QStringLiteral("Resto")},
                                                          {"data", dia(2020, 3, 1)}, {"valorsemiva", 400.0}});
    // An amount means that exactly one row is expected, and std::nullopt that there must be none.
    // Document 5 is expected at 600 + 400 = 1000, though its second line does not name an advance.
    const std::pair<qint64, std::optional<double>> esperados[] = {{1, 100.0}, {2, -100.0}, {3, 100.0}, {4, std::nullopt}, {5, 1000.0}};
    // Looking writes nothing.
    calcula();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM adiantamentos")), 1);
    // The second sweep finds its own rows in place and must add none, so the counts stay at one.
    for (int vez = 0; vez < 2; ++vez) {
        db::Database base = controlo();
        Adiantamentos::Regista(base);
        for (const auto &[fatura, valor] : esperados) {
            const qint64 n = base.scalar(QStringLiteral("SELECT COUNT(*) FROM adiantamentos WHERE fatura = ?"), {fatura}).toLong();
            EXPECT_EQ(n, valor ? 1 : 0) << fatura;
            // The amount is read only where a row is expected, as there is nothing to compare for
            // document 4.
            if (valor) {
                EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT valor FROM adiantamentos WHERE fatura = ?"), {fatura}).toDouble(), *valor)
                    << fatura;
            }
        }
        // The user's "Não" stays; its document gone, the row is marked cancelled.
        EXPECT_FALSE(base.scalar(QStringLiteral("SELECT adiantamento FROM adiantamentos WHERE fatura = 30")).toBool());
        EXPECT_TRUE(base.scalar(QStringLiteral("SELECT anulada FROM adiantamentos WHERE fatura = 30")).toBool());
    }
}

TEST_P(ResultadosMensaisTest, SweepFollowsTheDocumentsCancellationAndChange)
{
    // Document 1 names an advance and document 2 does not, so the table must hold a single row
    // throughout.
    cliente(1, QStringLiteral("FT"), dia(2020, 3, 2), 500, QStringLiteral("Adiantamento"));
    cliente(2, QStringLiteral("FT"), dia(2020, 3, 3), 1000);
    // Opens and closes its own connection, so each sweep starts from what altera() has just
    // written and conta() then reads the finished result.
    const auto regista = [this] {
        db::Database base = controlo();
        Adiantamentos::Regista(base);
    };
    regista();
    EXPECT_FALSE(conta(QStringLiteral("SELECT anulada FROM adiantamentos WHERE fatura = 1")));
    // Only the document is changed, never the adiantamentos row. The row's own flag can therefore
    // change only through the next sweep.
    altera([](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("UPDATE FaturasClientes SET anulada = ? WHERE nfatura = 1"), {true}); });
    regista();
    EXPECT_TRUE(conta(QStringLiteral("SELECT anulada FROM adiantamentos WHERE fatura = 1")));
    // Brings the document back and changes its line from 500 to 450. The sweep must clear the flag
    // and refresh the amount on the same row, which the final count of 1 confirms.
    altera([](db::Database &b) {
        b.execute(fixtureDoor(), QStringLiteral("UPDATE FaturasClientes SET anulada = ? WHERE nfatura = 1"), {false});
        b.execute(fixtureDoor(), QStringLiteral("UPDATE ListaFornecimentosClientes SET valorsemiva = 450 WHERE nfornecimento = 1"));
    });
    regista();
    EXPECT_FALSE(conta(QStringLiteral("SELECT anulada FROM adiantamentos WHERE fatura = 1")));
    EXPECT_EQ(conta(QStringLiteral("SELECT valor FROM adiantamentos WHERE fatura = 1")), 450);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM adiantamentos")), 1);
}

// A plain TEST, run once, because no database is involved.
TEST(ResultadosMensaisTexto, DeferralAnswersAndMonthLabels)
{
    // The decimal comma in "12,6" is read under these settings. They are global to the program, so
    // the last line of the test takes them off again.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Both ends of the range, 0 and 25, are accepted, while 26 and -1 give no value. Fractions are
    // rounded to whole days, 12,6 to 13, but the half in 12,5 goes down to 12.
    const std::pair<const char *, std::optional<int>> diferimentos[] = {
        {"26", std::nullopt}, {"-1", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}, {"0", 0}, {"12,6", 13}, {"12,5", 12}, {"25", 25}};
    for (const auto &[texto, esperado] : diferimentos)
        EXPECT_EQ(RM::LeDiferimento(QString::fromLatin1(texto)), esperado) << texto;
    EXPECT_EQ(FuncoesPublicas::TextoMes(QDate(2020, 2, 14)), QStringLiteral("fev/2020"));
    EXPECT_EQ(FuncoesPublicas::TextoMes(QDate(2020, 2, 14), QLocale::English), QStringLiteral("feb/2020"));
    // Reading gives the 1st of the month, so the 14th written above does not come back. Capitals
    // are accepted, but the year needs its four digits.
    EXPECT_EQ(FuncoesPublicas::LeTextoMes(QStringLiteral("fev/2020")), QDate(2020, 2, 1));
    EXPECT_EQ(FuncoesPublicas::LeTextoMes(QStringLiteral("DEZ/2021")), QDate(2021, 12, 1));
    EXPECT_EQ(FuncoesPublicas::LeTextoMes(QStringLiteral("fev/20")), std::nullopt);
    EXPECT_EQ(FuncoesPublicas::LeTextoMes(QStringLiteral("x")), std::nullopt);
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

TEST_P(ResultadosMensaisTest, InvoicePdfIsTheNumberThenANonDigit)
{
    const QString ff = pasta + QStringLiteral("FF");
    ASSERT_TRUE(QDir().mkpath(ff));
    // Creates an empty file, closed when f goes out of scope. The ASSERT inside leaves only this
    // lambda, so a failed creation is reported and the test goes on to the searches.
    const auto cria = [&](const char *nome) {
        QFile f(ff + QLatin1Char('/') + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    for (const char *nome : {"12.pdf", "123.pdf", "12-b.pdf"})
        cria(nome);
    ASSERT_TRUE(QDir().mkpath(ff + QStringLiteral("/7x.pdf"))); // a folder never opens
    // With 12.pdf and 12-b.pdf both there, the plain name is the one returned. Once it is removed,
    // 12-b.pdf answers, and never 123.pdf, where a digit follows the 12.
    EXPECT_TRUE(RM::PdfFatura(pasta, QStringLiteral("12")).endsWith(QLatin1String("/12.pdf")));
    QFile::remove(ff + QStringLiteral("/12.pdf"));
    EXPECT_TRUE(RM::PdfFatura(pasta, QStringLiteral("12")).endsWith(QLatin1String("/12-b.pdf")));
    // Each file name starts with 1, but the next character is a digit, so number 1 has no PDF.
    EXPECT_TRUE(RM::PdfFatura(pasta, QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(RM::PdfFatura(pasta, QStringLiteral("7")).isEmpty());
    EXPECT_TRUE(RM::PdfFatura(pasta, QString()).isEmpty());
}


// FT 120002 of client 7 in 2024 is an advance; client 8's FT 120002 of 2024 and client 7's of 2023
// are invoicing, each on a work of its own.
TEST_P(ResultadosMensaisTest, AnAdvanceMarkIsItsClientsDocumentOfItsYear)
{
    // Stores one document and its single line under the shared number 120002. The line's "ft" has
    // to match the document's "FT". The parameter cliente hides the fixture's helper of that name
    // inside the lambda.
    const auto documento = [this](qint64 cliente, int ano, double valor, const char *obra) {
        const QDateTime data = dia(ano, 3, 1);
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", qint64(120002)}, {"tipo", QStringLiteral("FT")}, {"cliente", cliente},
                                                    {"nomecliente", QStringLiteral("Dono")}, {"data", data}, {"anulada", false}});
        insere(QStringLiteral("ListaFornecimentosClientes"),
               {{"nfornecimento", qint64(120002)}, {"cliente", cliente}, {"obra", QString::fromLatin1(obra)}, {"tipodocumento", QStringLiteral("ft")},
                {"descricao", QStringLiteral("Auto")}, {"data", data}, {"valorsemiva", valor}, {"valoriva", 0.0}});
    };
    documento(7, 2024, 500, "A1");
    documento(8, 2024, 2000, "B2");
    documento(7, 2023, 300, "C3");
    // The client is stored as text and the year comes from the date. Together they tie the mark to
    // client 7's document of 2024, so only A1's 500 stops being a credit.
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(120002)}, {"tipofatura", QStringLiteral("FT")}, {"cliente", QStringLiteral("7")},
                                              {"obra", QStringLiteral("A1")}, {"adiantamento", true}, {"valor", 500.0},
                                              {"data", dia(2024, 3, 1)}, {"anulada", false}});
    const RM::ClientesProprios fonte;
    // Checks three ways to the same total: the sums of all works at once, a reading of all works,
    // and a reading of one work. They must agree on A1 at 0, B2 at 2000 and C3 at 300. The
    // argument avisos is the number of warnings the full reading should give.
    const auto confere = [&](const char *caso, std::size_t avisos) {
        db::Database base = controlo();
        const QHash<QString, double> totais = CreditosObra::Creditos::TotaisDasObras(base, fonte);
        const CreditosObra::Creditos todas = CreditosObra::Creditos::Le(base, fonte);
        for (const auto &[obra, esperado] : {std::pair{"A1", 0.0}, std::pair{"B2", 2000.0}, std::pair{"C3", 300.0}}) {
            EXPECT_DOUBLE_EQ(CreditosObra::Creditos::Le(base, fonte, QString::fromLatin1(obra)).Total(QString::fromLatin1(obra)), esperado)
                << caso << ' ' << obra;
            EXPECT_DOUBLE_EQ(todas.Total(QString::fromLatin1(obra)), esperado) << caso << ' ' << obra;
            // The hash is keyed by Chave() of the code, not by the code itself. A missing key
            // yields 0.0, so for A1 this holds whether or not the work has an entry.
            EXPECT_DOUBLE_EQ(totais.value(CreditosObra::Chave(QString::fromLatin1(obra))), esperado) << caso << ' ' << obra;
        }
        EXPECT_EQ(todas.Avisos().size(), avisos) << caso;
    };
    confere("each mark its own document", 0);

    // A row an older program wrote names neither client nor year: it fits the three documents, so
    // it marks none of them and is said once.
    insere(QStringLiteral("adiantamentos"),
           {{"fatura", qint64(120002)}, {"tipofatura", QStringLiteral("FT")}, {"adiantamento", true}, {"valor", 2000.0}});
    // The totals stay as before: A1 is still 0 through its own mark, and B2 keeps its 2000 even
    // though the older row carries that very amount.
    confere("an older row that fits several", 1);
    {
        db::Database base = controlo();
        const MensagensUtilizador::Mensagens avisos = CreditosObra::Creditos::Le(base, fonte).Avisos();
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_TRUE(avisos[0].texto.contains(QStringLiteral("120002"))) << avisos[0].texto.toStdString();
        // A filled umaVezPorSessao accompanies the warning, and the text names the document's
        // number so that the user can find it.
        EXPECT_FALSE(avisos[0].umaVezPorSessao.isEmpty());
    }

    // One that fits a single document is that document's mark, as such rows always were.
    cliente(61, QStringLiteral("FT"), dia(2024, 4, 1), 900, QStringLiteral("Auto"), false, QStringLiteral("D4"));
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(61)}, {"tipofatura", QStringLiteral("FT")}, {"adiantamento", true}});
    db::Database base = controlo();
    // With no other document numbered 61, the mark needs neither client nor year, and the 900 is
    // not credited.
    EXPECT_DOUBLE_EQ(CreditosObra::Creditos::Le(base, fonte, QStringLiteral("D4")).Total(QStringLiteral("D4")), 0.0);
}

TEST_P(ResultadosMensaisTest, TheSweepRecordsTheNamedAdvanceOfEachClientAndYearOfOneNumber)
{
    // Three documents share type and number 300 and differ in client or year. The name cliente
    // hides the fixture's helper within the loop, so the rows are inserted by hand.
    for (const auto &[cliente, ano, valor] : {std::tuple{7, 2024, 500.0}, std::tuple{9, 2024, 700.0}, std::tuple{7, 2023, 900.0}}) {
        const QDateTime data = dia(ano, 3, 1);
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", qint64(300)}, {"tipo", QStringLiteral("FT")}, {"cliente", qint64(cliente)},
                                                    {"nomecliente", QStringLiteral("Dono")}, {"data", data}, {"anulada", false}});
        insere(QStringLiteral("ListaFornecimentosClientes"),
               {{"nfornecimento", qint64(300)}, {"cliente", qint64(cliente)}, {"obra", QStringLiteral("A1")}, {"tipodocumento", QStringLiteral("FT")},
                {"descricao", QStringLiteral("Adiantamento")}, {"data", data}, {"valorsemiva", valor}, {"valoriva", 0.0}});
    }
    for (int vez = 0; vez < 2; ++vez) {
        db::Database base = controlo();
        Adiantamentos::Regista(base);
        // The year is cut from the date's text form, giving "2024" or "2023". Ordering by ID lists
        // the rows as they were recorded.
        db::RowReader r(base, QStringLiteral("SELECT cliente, substr(CAST(data AS TEXT), 1, 4), valor FROM adiantamentos ORDER BY ID"));
        QStringList linhas;
        while (r.next())
            linhas << QStringLiteral("%1|%2|%3").arg(r.toText(0), r.toText(1)).arg(r.toDouble(2));
        // A sweep that told documents apart by number alone would leave fewer than three rows, and
        // one that did not know its own rows would have six on the second pass. A whole amount
        // prints without decimals, 500.0 as 500.
        EXPECT_EQ(linhas, (QStringList{"7|2024|500", "9|2024|700", "7|2023|900"})) << vez;
    }
}

// gtest runs a TEST_P body only for the parameters its suite is instantiated with, so the tests of
// the class above depend on this line.
BVX_NOS_DOIS_MOTORES(ResultadosMensaisTest);

} // namespace
